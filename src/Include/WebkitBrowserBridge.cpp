/*
 * Records the browser's reports and callbacks as text lines in one process-wide list that callers
 * can read and clear. A mutex guards the list, so calls may come from several threads. The list
 * grows until it is cleared.
 */
#include "Include/WebkitBrowserBridge.h"

#include <mutex>

namespace {

// As a function-local static it is built on first use, so it is ready even for calls made during
// static initialisation.
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

std::vector<std::wstring>& Calls() {
  static std::vector<std::wstring> calls;
  return calls;
}

void Record(std::wstring line) {
  std::lock_guard g(Mutex());
  Calls().push_back(std::move(line));
}

std::wstring Text(LPCWSTR s) { return s ? s : L""; }

}  // namespace

void ReportWebkitLoadStart(LPCWSTR szUrl, int nEmbedType) {
  Record(L"ReportWebkitLoadStart " + Text(szUrl) + L" " + std::to_wstring(nEmbedType));
}

void ReportWebkitLoadFail(LPCWSTR szUrl, int nEmbedType) {
  Record(L"ReportWebkitLoadFail " + Text(szUrl) + L" " + std::to_wstring(nEmbedType));
}

void ReportWebkitLoadFinish(LPCWSTR szUrl, int nEmbedType, DWORD dwLoadTimeMs) {
  Record(L"ReportWebkitLoadFinish " + Text(szUrl) + L" " + std::to_wstring(nEmbedType) + L" " +
         std::to_wstring(dwLoadTimeMs));
}

void ReportWebkitCrash(LPCWSTR szUrl, int nEmbedType) {
  Record(L"ReportWebkitCrash " + Text(szUrl) + L" " + std::to_wstring(nEmbedType));
}

namespace webkit_bridge {

// The result is false for every name, and neither the arguments nor the result variant are
// touched.
bool DispatchWebkitMethod(CWebkitBrowser*, LPCWSTR szName, DISPPARAMS*, VARIANT*) {
  Record(L"DispatchWebkitMethod " + Text(szName));
  return false;
}

bool DispatchWebkit3Method(CWebkitBrowser3*, LPCWSTR szName, DISPPARAMS*, VARIANT*) {
  Record(L"DispatchWebkit3Method " + Text(szName));
  return false;
}

void OnWebkitContextMenu(CWebkitBrowser*, IRkData*) { Record(L"OnWebkitContextMenu"); }

void CheckLoadCountException(CWebkitBrowser*) { Record(L"CheckLoadCountException"); }

// The flag starts as FALSE, so a GetVisible that fails without writing it counts as hidden.
BOOL IsElementShown(IPwElement* pElement) {
  if (!pElement) return FALSE;
  BOOL bVisible = FALSE;
  pElement->GetVisible(&bVisible);
  return bVisible;
}

// Returns a copy made under the lock, so the caller can walk it while new lines are being added.
std::vector<std::wstring> WebkitBridgeCalls() {
  std::lock_guard g(Mutex());
  return Calls();
}

void ClearWebkitBridgeCalls() {
  std::lock_guard g(Mutex());
  Calls().clear();
}

}  // namespace webkit_bridge
