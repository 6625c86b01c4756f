/*
 * Holds the version, brand and model texts that SetDeviceFacts supplies, and logs the addresses
 * given to OpenURLUsingIEW. Both sit in one mutex-guarded state made on first use. The getters
 * build their CString while the lock is held, so a concurrent SetDeviceFacts cannot change the
 * text halfway through the copy.
 */
#include "mivobase/DeviceFacts.h"

#include <mutex>

namespace {

struct State {
  std::mutex lock;
  lx::plat::DeviceFacts facts;
  std::vector<std::wstring> urls;
};

State& S() {
  static State* s = new State();
  return *s;
}

}  // namespace

namespace base {

CString GetMivoFriendlyVersion() {
  std::lock_guard guard(S().lock);
  return CString(S().facts.friendlyVersion);
}

CString GetDevBrand() {
  std::lock_guard guard(S().lock);
  return CString(S().facts.brand);
}

CString GetDevModel() {
  std::lock_guard guard(S().lock);
  return CString(S().facts.model);
}

HRESULT OpenURLUsingIEW(const wchar_t* url) {
  if (!url || !*url) return E_INVALIDARG;
  std::lock_guard guard(S().lock);
  S().urls.emplace_back(url);
  return S_OK;
}

}  // namespace base

namespace lx::plat {

void SetDeviceFacts(const DeviceFacts& facts) {
  std::lock_guard guard(S().lock);
  // Replaces all three texts together; a field the caller left unset becomes empty.
  S().facts = facts;
}

std::vector<std::wstring> SystemBrowserUrls() {
  std::lock_guard guard(S().lock);
  return S().urls;
}

void ResetDeviceFacts() {
  std::lock_guard guard(S().lock);
  S().facts = {};
  S().urls.clear();
}

}  // namespace lx::plat
