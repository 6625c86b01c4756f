#pragma once
// The two browser element kinds: the webkit element and the WebView2
// element. Both show one web page through the installed web engine
// (PwWebEngine.h); each keeps its own operations and event numbers.
// The slot numbers the callers know them by stand beside each operation.
#include <cairo.h>

#include <cstddef>

#include "pw/PwKinds.h"

// A page's call on its external object (webkit element). rgvarg[0] is the
// first script argument (page order, unlike COM's own order).
struct IWebJSHost : IUnknown {
  STDMETHOD(Invoke)(LPCWSTR pszMethod, DISPPARAMS* pParams, VARIANT* pResult) = 0;
};
LX_DECLARE_IID(IWebJSHost, "{0D6C4B1E-5A77-4F0E-9C3B-7E2A41D8B613}");

// A page's call on its host object (WebView2 element): the arguments in page
// order.
struct IWebkit3JSHost : IUnknown {
  STDMETHOD(Invoke)(LPCWSTR pszMethod, const VARIANT* pArgs, UINT cArgs, VARIANT* pResult) = 0;
};
LX_DECLARE_IID(IWebkit3JSHost, "{6A0E93B2-1F4C-4B6D-8E25-C3D71A9F0E48}");

// Events of the webkit element.
namespace PwWebkitEvent {
// "frameURL": the address of the document that navigates or asks (empty:
// the engine cannot tell).
constexpr LONG NewWindow = 66536;        // "URL", "frameURL"; "bCancel" 1 suppresses it
constexpr LONG BeforeNavigate = 66537;   // "URL", "bMain", "frameURL"; "bCancel" 1 cancels
constexpr LONG DocumentComplete = 66539; // "URL", "bMain"
constexpr LONG NavigateComplete = 66540; // "URL", "bMain"
constexpr LONG NavigateError = 66541;    // "bMain", "ErrCode", "URL"
constexpr LONG ContextMenu = 66543;      // "typeFlags", "editStateFlags", "mediaStateType", "linkUrl", "sourceUrl"
constexpr LONG PluginDownloadComplete = 66544;
constexpr LONG EscKey = 66546;
constexpr LONG Crash = 66548;            // "URL", "status": 1 crashed, 2 out of memory, 3 ended
constexpr LONG FullscreenChange = 66552; // "isFullscreen"
constexpr LONG CertificateError = 66553; // "ErrCode" (-201 date error), "URL"
}  // namespace PwWebkitEvent

// Events of the WebView2 element.
namespace PwWebView2Event {
constexpr LONG NewWindow = 66536;        // "URL", "frameURL"; "bCancel"
constexpr LONG CloseRequest = 66537;
constexpr LONG BeforeNavigate = 66538;   // "URL", "bMain", "frameURL"; "bCancel"
constexpr LONG NavigateComplete = 66539; // "URL", "bMain"
constexpr LONG NavigateError = 66540;    // "URL", "bMain", "ErrCode"
constexpr LONG CertificateError = 66541; // "ErrCode"
constexpr LONG DocumentComplete = 66542; // "URL"
constexpr LONG ProcessCrash = 66543;     // "URL", "status"; "bReopen" 1 reopens
constexpr LONG InitFailed = 66544;       // "URL", "info", "ErrCode"
constexpr LONG PointerFirst = 66545;     // 66545..66549: "URL", "X", "Y"
constexpr LONG Visibility = 66552;       // "bVisible"
}  // namespace PwWebView2Event

// The webkit element, kind {2E9028FA-E320-4F46-BF87-1CF3FA04EE8A}. Its
// creation record may carry "properties" ("UA", "cachePath", "windowless",
// "blendnone"). Flags 94, 143 and 305 are plain slots.
struct IPwWebkit : IPwControl {
  STDMETHOD(Navigate)(LPCWSTR pszUrl) = 0;                 // 279
  STDMETHOD(GetDocumentUrl)(BSTR* pUrl) = 0;               // 280
  STDMETHOD(SetLoadingImage)(LPCWSTR pszPath) = 0;         // 281
  STDMETHOD(SetLoadingText)(LPCWSTR pszText) = 0;          // 282
  STDMETHOD(SetLoadFailImage)(LPCWSTR pszPath) = 0;        // 283, "" for none
  STDMETHOD(SetLoadFailText)(LPCWSTR pszText) = 0;         // 284
  STDMETHOD(Reload)() = 0;                                 // 286
  STDMETHOD(GoBack)() = 0;                                 // 288
  STDMETHOD(ReloadIgnoreCache)() = 0;                      // 289
  STDMETHOD(SetPageHidden)(BOOL bHidden) = 0;              // 295
  STDMETHOD(SetJSHost)(IWebJSHost* pHost) = 0;             // 298
  STDMETHOD(RegisterJsMethods)(LPCWSTR* ppNames, LONG nCount, LONG nFlag) = 0;  // 300
  // 301: calls window.NAME(args...); the answer is 0 when the call was made
  // (with a result place: when it returned), nonzero when it failed.
  STDMETHOD_(int, CallJsFunction)(LPCWSTR pszName, LONG nCount, BSTR* pArgs, VARIANT* pResult) = 0;
  STDMETHOD(SetPageMenuDisabled)(BOOL bDisabled) = 0;      // 306
  STDMETHOD(ClearCache)() = 0;                             // 310
  STDMETHOD(SetLoadingOver)(LONG nValue) = 0;              // 313
  STDMETHOD(ShowDevTools)() = 0;                           // 323
  STDMETHOD(SetPageColor325)(DWORD argb) = 0;              // 325
  STDMETHOD(SetPageColor326)(DWORD argb) = 0;              // 326
  STDMETHOD(SetRetryButtonName)(LPCWSTR pszName) = 0;      // 327
  STDMETHOD(RunMenuCommand)(IRkData* pCommand) = 0;        // 330, "name": Cut, Copy, Paste, SelectAll, PageSource
  STDMETHOD(ShowFailure)() = 0;                            // 339
};
LX_DECLARE_IID(IPwWebkit, "{2E9028FA-E320-4F46-BF87-1CF3FA04EE8A}");

// The WebView2 element, kind {9F722CEF-F8C1-4DBA-B4C8-FB29CE0DB953}. Flags
// 94, 143 and 182 are plain slots.
struct IPwWebkit3 : IPwControl {
  STDMETHOD(Navigate)(LPCWSTR pszUrl) = 0;                 // 279
  STDMETHOD(GetCurrentUrl)(BSTR* pUrl) = 0;                // 280, negative without a page
  STDMETHOD(SetDefaultBackground)(DWORD argb) = 0;         // 281
  STDMETHOD(DisableSandbox)(BOOL bDisable) = 0;            // 285
  STDMETHOD(SetLoadingLayout)(BOOL bOn) = 0;               // 287
  STDMETHOD(SetOption289)(LONG nValue) = 0;                // 289
  STDMETHOD(SetPageHidden)(BOOL bHidden) = 0;              // 291
  STDMETHOD(GetBrowserProcessId)(DWORD* pdwPid) = 0;       // 293
  STDMETHOD(Op296)() = 0;                                  // 296
  STDMETHOD(Op297)() = 0;                                  // 297
  STDMETHOD(GoBack)() = 0;                                 // 298
  STDMETHOD(Reload)() = 0;                                 // 299
  STDMETHOD(SetJSHost)(IWebkit3JSHost* pHost) = 0;         // 300
  STDMETHOD_(int, CallJsFunction)(LPCWSTR pszName, LONG nCount, BSTR* pArgs, VARIANT* pResult) = 0;  // 302
  STDMETHOD(SetContextMenu)(BOOL bOn) = 0;                 // 303
  STDMETHOD(SetRemoteDebugging)(BOOL bOn) = 0;             // 304
};
LX_DECLARE_IID(IPwWebkit3, "{9F722CEF-F8C1-4DBA-B4C8-FB29CE0DB953}");

namespace Util::Pw {
// Process-wide settings of the WebView2 element, read at its creation.
void SetWebkit3BrowserExecutableFolder(LPCWSTR pszFolder);
void SetWebkit3CachePath(LPCWSTR pszPath);
void SetWebkit3UserAgentExtra(LPCWSTR pszText);
// While an element passes a page's script call to its sink: the address of
// the frame the call came from (as the page sees it), which may be a frame
// inside the page. Empty outside such a call.
std::wstring GetScriptCallerUrl();
}  // namespace Util::Pw

namespace lx::plat {
// What a browser element was asked and what it did, one line each
// ("Navigate http://...", "SetLoadingOver 0", "event 66537 ..."): the
// latest kPwWebCallsKept lines, each cut to kPwWebCallLength characters (a
// page's calls and their arguments come from the page). Nothing is kept
// while recording is off (the host, which shows none of it).
inline constexpr std::size_t kPwWebCallsKept = 1024;
inline constexpr std::size_t kPwWebCallLength = 512;
std::vector<std::wstring> PwWebCalls(IUnknown* pElement);
void PwClearWebCalls(IUnknown* pElement);
void SetWebCallRecording(bool bRecording);
// The page state the element shows: "idle", "loading", "loaded", "failed".
std::wstring PwWebState(IUnknown* pElement);
// Writes what the element's view shows as a PNG, waiting (real time) at most
// deadlineMs; false without a view or when the engine could not.
bool PwWebSnapshot(IUnknown* pElement, const std::string& pngPath, std::int64_t deadlineMs);
// Asks every shown view for what it shows now, waiting (real time) at most
// deadlineMs; each browser element then draws its page's picture at its
// place and size in the window pictures, until its page changes. false when
// a page was still loading or a view gave no picture in time.
bool PwWebTakePictures(std::int64_t deadlineMs);
// The page's picture a browser element draws now (null: none) and a number
// that moves whenever it changes; for the painter.
class CPwNode;
cairo_surface_t* PwWebPictureOf(const CPwNode* pNode, std::uint64_t* pSerial);
// A right-click at (x, y) of the element's page (page pixels): the page's
// context menu as the user would ask for it, waiting (real time) at most
// deadlineMs for the page's answer; false without a view or when it did not come.
bool PwWebContextMenuAt(IUnknown* pElement, int x, int y, std::int64_t deadlineMs);
// Ends the element's page process as a crash would.
bool PwWebTerminate(IUnknown* pElement);
// Where each browser element's view is, in the order the views were made:
// the element, its kind ("webkit", "webview2"), the screen rectangle the
// view was last given and whether it is shown.
struct PwWebViewPlace {
  CComPtr<IPwElement> element;
  std::wstring kind;
  RECT rect{};
  bool shown = false;
  // What the engine refused its pages, in order: "download URL", "alert URL", …
  std::vector<std::wstring> refused;
};
std::vector<PwWebViewPlace> PwWebViewPlaces();
// The browser elements whose view the engine could not make (none
// installed, or one that cannot run), each as the names from its window
// down to it ("MainDialog/.../game/BrowserListCtrlFrame/"; the element's own
// name last, empty when it has none), in the order they were made, each once.
std::vector<std::wstring> PwWebViewsNotMade();
// How many times a view's rectangle was measured so far (tests count the
// work of the passes that follow the views).
std::uint64_t PwWebViewMeasures();
// The process-wide WebView2 settings as last set ("" when not).
std::wstring PwWebkit3Setting(const wchar_t* pszName);  // "folder", "cache", "ua"
}  // namespace lx::plat
