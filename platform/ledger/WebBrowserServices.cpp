#include "ledger/WebBrowserServices.h"

#include <algorithm>
#include <cwctype>
#include <mutex>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "ledger/Business.h"
#include "tallow/Config.h"

namespace {

struct State {
  std::mutex mutex;
  std::vector<business::WebOpenUrlInfo> reports;
  std::vector<std::wstring> greenCalls;
  bool bSandboxDisabled = false;
  std::wstring lastInitFailedCode;
};

State& S() {
  static State s;
  return s;
}

const bool g_resetHooked =
    (lx::plat::UiLoop::Instance().AddResetHook([] { lx::plat::ResetWebBrowserServices(); }), true);

std::wstring Lower(std::wstring s) {
  for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

bool StartsWithNoCase(const std::wstring& s, const wchar_t* prefix) {
  const std::wstring p = prefix;
  return s.size() >= p.size() && Lower(s.substr(0, p.size())) == p;
}

// The host of an http(s) URL, lower case; "" when it is none. The
// authority ends at the first "/", "\", "?" or "#"; user information ends at
// its last "@"; a port follows the last ":" (after a bracketed address).
std::wstring HostOf(const std::wstring& url) {
  size_t start;
  if (StartsWithNoCase(url, L"http://")) start = 7;
  else if (StartsWithNoCase(url, L"https://")) start = 8;
  else return L"";
  size_t end = url.find_first_of(L"/\\?#", start);
  std::wstring authority = url.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
  const size_t at = authority.rfind(L'@');
  if (at != std::wstring::npos) authority = authority.substr(at + 1);
  if (!authority.empty() && authority[0] == L'[') {
    const size_t close = authority.find(L']');
    return close == std::wstring::npos ? L"" : Lower(authority.substr(0, close + 1));
  }
  const size_t colon = authority.find(L':');
  if (colon != std::wstring::npos) authority = authority.substr(0, colon);
  // A trailing dot names the same host.
  while (!authority.empty() && authority.back() == L'.') authority.pop_back();
  for (wchar_t c : authority) {
    if (!(std::iswalnum(c) || c == L'.' || c == L'-' || c == L'_')) return L"";
  }
  return Lower(authority);
}

bool HostMatches(const std::wstring& host, std::wstring entry) {
  entry = Lower(lx::Trim(entry));
  while (!entry.empty() && entry[0] == L'.') entry.erase(0, 1);
  if (entry.empty() || host.empty()) return false;
  if (host == entry) return true;
  return host.size() > entry.size() + 1 && host.compare(host.size() - entry.size(), entry.size(), entry) == 0 &&
         host[host.size() - entry.size() - 1] == L'.';
}

}  // namespace

namespace business {

BOOL CheckURLIsInWhiteList(LPCWSTR szUrl) {
  if (!szUrl || !*szUrl) return FALSE;
  const std::wstring host = HostOf(szUrl);
  if (host.empty()) return FALSE;
  if (host == L"127.0.0.1") return TRUE;
  const CString list = GetConfigString(L"WhiteList", L"Hosts", L"", lx::plat::kConfigKindServer);
  for (const auto& entry : lx::Split(list.GetString(), L';')) {
    if (HostMatches(host, entry)) return TRUE;
  }
  return FALSE;
}

BOOL RestirctRedirectInWhiteList() {
  return GetRemoteConfigBoolean(L"RestirctRedirectInWhiteList", false) ? TRUE : FALSE;
}

BOOL IsUrlIsAboutBlank(LPCWSTR szUrl) { return szUrl && Lower(szUrl) == L"about:blank"; }

BOOL IsHttpProtocol(LPCWSTR szUrl) {
  if (!szUrl) return FALSE;
  const std::wstring u = szUrl;
  return StartsWithNoCase(u, L"http://") || StartsWithNoCase(u, L"https://");
}

void ReportH5OpenUrlStatus(const WebOpenUrlInfo& info) {
  std::lock_guard g(S().mutex);
  S().reports.push_back(info);
}

BOOL IsDisableSanboxWebView2() {
  std::lock_guard g(S().mutex);
  return S().bSandboxDisabled ? TRUE : FALSE;
}

void DisableSanboxWebView2() {
  std::lock_guard g(S().mutex);
  S().bSandboxDisabled = true;
}

CString GetWebView2Ver() { return GetConfigString(L"WebView2", L"Version", L""); }

void StoreLastWebview2InitFailedErrCode(LPCWSTR szCode) {
  std::lock_guard g(S().mutex);
  S().lastInitFailedCode = szCode ? szCode : L"";
}

CString GetLastWebview2InitFailedErrCode() {
  std::lock_guard g(S().mutex);
  return CString(S().lastInitFailedCode.c_str());
}

BOOL IsNeedUseGreenWebview2ErrCode(LPCWSTR szCode) {
  if (!szCode || !*szCode) return FALSE;
  const CString codes = GetConfigString(L"WebView2", L"GreenRuntimeErrCodes", L"");
  for (const auto& c : lx::Split(codes.GetString(), L';')) {
    if (!lx::Trim(c).empty() && lx::Trim(c) == szCode) return TRUE;
  }
  return FALSE;
}

BOOL StartInstallGreenWebView2() {
  std::lock_guard g(S().mutex);
  S().greenCalls.push_back(L"StartInstallGreenWebView2");
  return TRUE;
}

CString GetGreenWebView2InstalledVer() { return GetConfigString(L"WebView2", L"GreenVersion", L""); }

CString GetGreenWebView2InstalledExecPath(LPCWSTR) { return GetConfigString(L"WebView2", L"GreenExecPath", L""); }

BOOL IsChannelBrowserUseWebView2() {
  return GetConfigInt(lx::plat::kBusinessSection, L"ChannelBrowserUseWebView2", 0) != 0 ? TRUE : FALSE;
}

}  // namespace business

namespace lx::plat {

std::vector<business::WebOpenUrlInfo> H5OpenUrlReports() {
  std::lock_guard g(S().mutex);
  return S().reports;
}

std::vector<std::wstring> GreenWebView2Calls() {
  std::lock_guard g(S().mutex);
  return S().greenCalls;
}

void ResetWebBrowserServices() {
  std::lock_guard g(S().mutex);
  S().reports.clear();
  S().greenCalls.clear();
  S().bSandboxDisabled = false;
  S().lastInitFailedCode.clear();
}

}  // namespace lx::plat
