/*
 * Holds a map from id kind to id text, written by the host side through SetCurrentVideoId and read
 * by business code, with one mutex around each access.
 */
#include "ledger/CurrentVideoIds.h"

#include <map>
#include <mutex>

namespace {

struct Ids {
  std::mutex mutex;
  std::map<std::wstring, std::wstring> values;
};

Ids& Get() {
  static auto* s = new Ids();
  return *s;
}

}  // namespace

namespace business {

CString Lx_GetIDFromIAllVideoInfo(LPCWSTR szKey) {
  if (!szKey) return CString();
  Ids& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.values.find(szKey);
  // The text is copied into the result while the lock is held, so a later change cannot touch it.
  return it == s.values.end() ? CString() : CString(it->second.c_str());
}

}  // namespace business

namespace lx::plat {

void SetCurrentVideoId(const std::wstring& key, const std::wstring& value) {
  Ids& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (value.empty()) {
    s.values.erase(key);
  } else {
    s.values[key] = value;
  }
}

void ResetCurrentVideoIds() {
  Ids& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.values.clear();
}

}  // namespace lx::plat
