#pragma once
// What the business module offers the browser frames: the URL white list,
// the URL kind tests, the page-open status record, the WebView2 sandbox
// switch, its version and the private runtime, and the engine choice of the
// browser-hosted channel page.
//
// The white list: a URL passes when it is an http or https address whose
// scheme, host and port are those of an entry of the configured list,
// section "WhiteList", key "Hosts" of the server store (kind 1), split at
// ";". An entry is "[scheme://]host[:port]": "a.com" takes "a.com" and every
// host ending in ".a.com", over http on port 80 and https on 443; a scheme
// or a port written in the entry must be the URL's. No host is trusted for
// being local: the host's own loopback server maps the pages it serves back
// to their listed addresses. Hosts compare without regard to letter case;
// user information before "@" is never taken for the host.
// The restriction switch is the remote switch "RestirctRedirectInWhiteList".
#include <string>
#include <vector>

#include "com/String.h"
#include "com/Types.h"

namespace business {

// The page-open status record the browser frames send.
struct WebOpenUrlInfo {
  CString url;
  CString detail;
  CString extra;
  int code = 0;
  LONGLONG value = 0;
  int embedType = 0;
  float memDeltaMB = 0.0f;
  BYTE isWebView2 = 0;
  BYTE isCertError = 0;
  int kind = 0;  // 1 init failure, 2 navigation error, 3 navigate complete, 4 document complete, 5 crash
};

BOOL CheckURLIsInWhiteList(LPCWSTR szUrl);
BOOL RestirctRedirectInWhiteList();
// "about:blank" in any letter case.
BOOL IsUrlIsAboutBlank(LPCWSTR szUrl);
// Begins with "http://" or "https://" in any letter case.
BOOL IsHttpProtocol(LPCWSTR szUrl);
void ReportH5OpenUrlStatus(const WebOpenUrlInfo& info);

// The sandbox switch of every WebView2 browser made afterwards.
BOOL IsDisableSanboxWebView2();
void DisableSanboxWebView2();
// Section "WebView2", key "Version" of the client store; "" when not set.
CString GetWebView2Ver();
void StoreLastWebview2InitFailedErrCode(LPCWSTR szCode);
CString GetLastWebview2InitFailedErrCode();
// Codes of section "WebView2", key "GreenRuntimeErrCodes" (split at ";").
BOOL IsNeedUseGreenWebview2ErrCode(LPCWSTR szCode);
BOOL StartInstallGreenWebView2();
// Section "WebView2", keys "GreenVersion" and "GreenExecPath".
CString GetGreenWebView2InstalledVer();
CString GetGreenWebView2InstalledExecPath(LPCWSTR szVersion);
// Section "Business", key "ChannelBrowserUseWebView2" (0 by default).
BOOL IsChannelBrowserUseWebView2();

}  // namespace business

namespace lx::plat {

// The page-open status records sent while recording, in order.
std::vector<business::WebOpenUrlInfo> H5OpenUrlReports();
// Whether they are kept (on unless switched off; switching off forgets the
// kept ones). A host that never reads them keeps none, so a long run does
// not grow by its page loads.
void SetH5OpenUrlRecording(bool recording);
// The calls the frames made of the private runtime ("StartInstallGreenWebView2").
std::vector<std::wstring> GreenWebView2Calls();
// Also done by every reset of the UI loop.
void ResetWebBrowserServices();

}  // namespace lx::plat
