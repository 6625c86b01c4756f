/*
 * Tracks the main dialog's pop-ups, a modal flag and the common-info values set through this
 * interface, and logs each changing call as text. All of it sits in one State behind one mutex,
 * and the query functions return copies. Values set here are also passed on to the table in
 * CommonInfo.cpp, which has its own lock.
 */
#include "ledger/PopupWindows.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "ledger/CommonInfo.h"

namespace {

struct State {
  std::mutex mutex;
  std::vector<HWND> popups;
  std::vector<std::wstring> calls;
  std::map<std::wstring, std::wstring> values;
  BOOL bInModal = FALSE;
};

State& Get() {
  static auto* s = new State();
  return *s;
}

}  // namespace

namespace business {

void AddMivoDlgPopupWindow(HWND hWnd) {
  State& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.calls.push_back(L"AddMivoDlgPopupWindow");
  // The call is logged in any case, but null and windows already listed are not added, so a single
  // removal is enough after repeated adds.
  if (hWnd && std::find(s.popups.begin(), s.popups.end(), hWnd) == s.popups.end()) s.popups.push_back(hWnd);
}

void RemoveMivoDlgPopupWindow(HWND hWnd) {
  State& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.calls.push_back(L"RemoveMivoDlgPopupWindow");
  // Removing a window that is not listed changes nothing except the log.
  std::erase(s.popups, hWnd);
}

void SetRunInModalWindow(BOOL bRun) {
  State& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A plain flag, not a depth: after TRUE, TRUE, FALSE it is FALSE.
  s.bInModal = bRun ? TRUE : FALSE;
  s.calls.push_back(std::wstring(L"SetRunInModalWindow ") + (bRun ? L"1" : L"0"));
}

BOOL IsInModalWindow() {
  State& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.bInModal;
}

// Null texts are treated as empty. An empty value stays here as an entry with an empty text, while
// the two-argument overload called at the end removes the template of that name. The inner block
// ends first, so this mutex is not held while the other table is locked.
void SetCommonInfo(LPCWSTR szKey, LPCWSTR szValue, int nFlag, IUnknown*) {
  const std::wstring key = szKey ? szKey : L"";
  const std::wstring value = szValue ? szValue : L"";
  {
    State& s = Get();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.values[key] = value;
    s.calls.push_back(L"SetCommonInfo " + key + L"=" + value + L" (" + std::to_wstring(nFlag) + L")");
  }
  // The value lands in the table that GetCommonInfoRef reads.
  SetCommonInfo(key, value);
}

}  // namespace business

namespace lx::plat {

std::vector<HWND> MivoDlgPopupWindows() {
  State& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.popups;
}

std::vector<std::wstring> PopupWindowCalls() {
  State& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.calls;
}

std::wstring CommonInfoValue(const std::wstring& key) {
  State& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.values.find(key);
  // An unknown key and a key set to an empty text give the same result.
  return it == s.values.end() ? std::wstring() : it->second;
}

// Clears only this record; templates already passed on stay until ResetCommonInfo runs, which the
// platform reset also calls.
void ResetPopupWindows() {
  State& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.popups.clear();
  s.calls.clear();
  s.values.clear();
  s.bInModal = FALSE;
}

}  // namespace lx::plat
