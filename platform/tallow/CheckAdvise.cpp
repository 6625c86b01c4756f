/*
 * Logs event-sink connections and disconnections by name and works out which names are out of
 * balance. The free functions append to one mutex-guarded list while recording is on; the balance
 * functions count over a copy of it, so they hold no lock while counting.
 */
#include "tallow/CheckAdvise.h"

#include <map>
#include <mutex>

namespace {

struct Records {
  std::mutex mutex;
  bool recording = true;
  std::vector<lx::plat::AdviseRecord> list;
};

Records& A() {
  static Records* records = new Records;
  return *records;
}

void Record(bool advise, LPCWSTR szName) {
  auto& a = A();
  std::lock_guard lock(a.mutex);
  if (a.recording) a.list.push_back({advise, szName ? szName : L""});
}

}  // namespace

void CheckAdvise(LPCWSTR szName) { Record(true, szName); }
void CheckUnadvise(LPCWSTR szName) { Record(false, szName); }

namespace lx::plat {

std::vector<AdviseRecord> AdviseRecords() {
  auto& a = A();
  std::lock_guard lock(a.mutex);
  return a.list;
}

int AdviseBalance(const std::wstring& name) {
  int n = 0;
  for (const auto& r : AdviseRecords())
    if (r.name == name) n += r.advise ? 1 : -1;
  return n;
}

std::vector<std::wstring> UnbalancedAdvises() {
  // Two advises and one unadvise of a name leave 1, one of each leaves 0; a negative sum is also
  // reported. The map gives the names in sorted order.
  std::map<std::wstring, int> balance;
  for (const auto& r : AdviseRecords()) balance[r.name] += r.advise ? 1 : -1;
  std::vector<std::wstring> out;
  for (const auto& [name, n] : balance)
    if (n != 0) out.push_back(name);
  return out;
}

void ResetAdviseRecords() {
  auto& a = A();
  std::lock_guard lock(a.mutex);
  a.list.clear();
  a.recording = true;
}

void SetAdviseRecording(bool recording) {
  auto& a = A();
  std::lock_guard lock(a.mutex);
  a.recording = recording;
  if (!recording) a.list = {};
}

}  // namespace lx::plat
