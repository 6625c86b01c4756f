/*
 * Answers the browser frames' questions from configuration and keeps their reports, calls and
 * codes in one state behind a mutex. The white-list check is the involved part: OriginOf cuts the
 * URL into scheme, host and port, and EntryMatches parses each list entry with the same
 * SplitAuthority, so both sides are normalised alike before HostMatches compares them. Whatever
 * cannot be parsed, in the URL or in an entry, counts as no match. The accessors of the state take
 * the mutex for their whole body, and it is not recursive, so none of them may call another while
 * holding it.
 */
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
  bool recording = true;  // reports are kept in reports
  std::vector<std::wstring> greenCalls;
  bool bSandboxDisabled = false;
  std::wstring lastInitFailedCode;
};

// Built on first use, so it exists however early in static initialisation a caller or the reset
// hook needs it.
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

// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::wstring& s, const wchar_t* prefix) {
  const std::wstring p = prefix;
  return s.size() >= p.size() && Lower(s.substr(0, p.size())) == p;
}

// An http(s) address as the white list compares it: scheme, host (lower
// case, without a trailing dot) and port (the scheme's own when none is
// written); no host when it is none. The authority ends at the first "/",
// "\", "?" or "#"; user information ends at its last "@"; a port follows the
// last ":" (after a bracketed address).
struct Origin {
  std::wstring scheme;
  std::wstring host;
  long port = 0;
};

long DefaultPort(const std::wstring& scheme) { return scheme == L"https" ? 443 : 80; }

// A port of digits only, 1..65535; 0 otherwise.
long PortOf(const std::wstring& text) {
  // The length limit keeps the sum at 99999 or less, so it cannot overflow; it also refuses
  // zero-padded forms such as "000080".
  if (text.empty() || text.size() > 5) return 0;
  long port = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return 0;
    port = port * 10 + (c - L'0');
  }
  return port <= 65535 ? port : 0;
}

// Host and port of an authority; false when either is malformed.
bool SplitAuthority(std::wstring authority, Origin& o) {
  std::wstring port;
  // A bracketed address holds colons of its own, so the port is looked for only after the "]". The
  // brackets stay part of the host, on the URL's side and the entry's alike.
  if (!authority.empty() && authority[0] == L'[') {
    const size_t close = authority.find(L']');
    if (close == std::wstring::npos) return false;
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != L':') return false;
      port = authority.substr(close + 2);
    }
    o.host = Lower(authority.substr(0, close + 1));
  } else {
    // Cutting at the first colon leaves a second one in the port text, where PortOf refuses it;
    // "::1" without brackets is therefore malformed.
    const size_t colon = authority.find(L':');
    if (colon != std::wstring::npos) {
      port = authority.substr(colon + 1);
      authority = authority.substr(0, colon);
    }
    // A trailing dot names the same host.
    while (!authority.empty() && authority.back() == L'.') authority.pop_back();
    // Percent escapes, spaces, slashes and "@" make the authority malformed here rather than being
    // compared as host text.
    for (wchar_t c : authority) {
      if (!(std::iswalnum(c) || c == L'.' || c == L'-' || c == L'_')) return false;
    }
    o.host = Lower(authority);
  }
  if (port.empty()) o.port = DefaultPort(o.scheme);
  else if ((o.port = PortOf(port)) == 0) return false;
  return !o.host.empty();
}

bool OriginOf(const std::wstring& url, Origin& o) {
  size_t start;
  if (StartsWithNoCase(url, L"http://")) o.scheme = L"http", start = 7;
  else if (StartsWithNoCase(url, L"https://")) o.scheme = L"https", start = 8;
  else return false;
  size_t end = url.find_first_of(L"/\\?#", start);
  std::wstring authority = url.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
  const size_t at = authority.rfind(L'@');
  if (at != std::wstring::npos) authority = authority.substr(at + 1);
  return SplitAuthority(authority, o);
}

// Both names must already be in lower case, as SplitAuthority leaves them.
bool HostMatches(const std::wstring& host, std::wstring entry) {
  while (!entry.empty() && entry[0] == L'.') entry.erase(0, 1);
  if (entry.empty() || host.empty()) return false;
  if (host == entry) return true;
  // The character before the suffix must be a dot. With entry "a.com", "x.a.com" has "." at index
  // 7 - 5 - 1 = 1 and matches; "bba.com" has "b" there and does not.
  return host.size() > entry.size() + 1 && host.compare(host.size() - entry.size(), entry.size(), entry) == 0 &&
         host[host.size() - entry.size() - 1] == L'.';
}

// An entry of the list: "[scheme://]host[:port]"; without a scheme it takes
// http and https, each on its own port unless the entry names one.
bool EntryMatches(const Origin& url, std::wstring entry) {
  entry = lx::Trim(entry);
  Origin want;
  // Starting from the URL's scheme makes an entry without one take that scheme's default port:
  // "a.com" wants 80 for an http URL and 443 for an https one.
  want.scheme = url.scheme;
  bool bAnyScheme = true;
  if (StartsWithNoCase(entry, L"http://")) want.scheme = L"http", entry.erase(0, 7), bAnyScheme = false;
  else if (StartsWithNoCase(entry, L"https://")) want.scheme = L"https", entry.erase(0, 8), bAnyScheme = false;
  // One closing slash is tolerated and leading dots are dropped, so ".a.com/" acts as "a.com". An
  // entry with a path, such as "a.com/x", fails in SplitAuthority and matches nothing, as does the
  // empty entry left by ";;".
  if (!entry.empty() && entry.back() == L'/') entry.pop_back();
  while (!entry.empty() && entry[0] == L'.') entry.erase(0, 1);
  if (!SplitAuthority(entry, want)) return false;
  if (!bAnyScheme && want.scheme != url.scheme) return false;
  return url.port == want.port && HostMatches(url.host, want.host);
}

}  // namespace

namespace business {

BOOL CheckURLIsInWhiteList(LPCWSTR szUrl) {
  if (!szUrl || !*szUrl) return FALSE;
  Origin origin;
  if (!OriginOf(szUrl, origin)) return FALSE;
  // Looked up on each call, with "" as default, so without a configured list no URL passes.
  const CString list = GetConfigString(L"WhiteList", L"Hosts", L"", lx::plat::kConfigKindServer);
  for (const auto& entry : lx::Split(list.GetString(), L';')) {
    if (EntryMatches(origin, entry)) return TRUE;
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
  if (S().recording) S().reports.push_back(info);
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
    // Only the configured code is trimmed; szCode must match it exactly, letter case included.
    // Blank entries are skipped.
    if (!lx::Trim(c).empty() && lx::Trim(c) == szCode) return TRUE;
  }
  return FALSE;
}

// Records the call and reports success; no installation is started here.
BOOL StartInstallGreenWebView2() {
  std::lock_guard g(S().mutex);
  S().greenCalls.push_back(L"StartInstallGreenWebView2");
  return TRUE;
}

CString GetGreenWebView2InstalledVer() { return GetConfigString(L"WebView2", L"GreenVersion", L""); }

// The version asked for is ignored: one configured path answers for all versions.
CString GetGreenWebView2InstalledExecPath(LPCWSTR) { return GetConfigString(L"WebView2", L"GreenExecPath", L""); }

BOOL IsChannelBrowserUseWebView2() {
  return GetConfigInt(lx::plat::kBusinessSection, L"ChannelBrowserUseWebView2", 0) != 0 ? TRUE : FALSE;
}

}  // namespace business

namespace lx::plat {

std::vector<business::WebOpenUrlInfo> H5OpenUrlReports() {
  std::lock_guard g(S().mutex);
  // Returns a copy made under the lock, so the caller can walk it while frames go on reporting.
  return S().reports;
}

std::vector<std::wstring> GreenWebView2Calls() {
  std::lock_guard g(S().mutex);
  return S().greenCalls;
}

void SetH5OpenUrlRecording(bool recording) {
  std::lock_guard g(S().mutex);
  S().recording = recording;
  if (!recording) S().reports = {};
}

// Leaves the recording switch as it is, so a host that turned recording off keeps it off across
// resets of the UI loop.
void ResetWebBrowserServices() {
  std::lock_guard g(S().mutex);
  S().reports.clear();
  S().greenCalls.clear();
  S().bSandboxDisabled = false;
  S().lastInitFailedCode.clear();
}

}  // namespace lx::plat
