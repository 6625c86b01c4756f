#pragma once
// The web engine behind the browser elements. The framework holds no engine
// of its own: the host (or a test) installs one, the real WebKitGTK engine
// (platform/webkitgtk) or the scripted one of pw/testing. One view per
// element; the view reports to the element through PwWebViewEvents, always
// on the UI thread.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win/Windows.h"

namespace lx::plat {

// A value crossing the script bridge.
struct PwWebValue {
  enum Kind { Null = 0, Text, Int, Bool, Json };
  Kind kind = Null;
  std::wstring text;  // Text, Json
  std::int64_t n = 0; // Int, Bool (0 or 1)
  static PwWebValue MakeText(std::wstring t) { PwWebValue v; v.kind = Text; v.text = std::move(t); return v; }
  static PwWebValue MakeInt(std::int64_t i) { PwWebValue v; v.kind = Int; v.n = i; return v; }
  static PwWebValue MakeBool(bool b) { PwWebValue v; v.kind = Bool; v.n = b ? 1 : 0; return v; }
};

// Crash statuses of a web process.
enum PwWebTermination { PwWebCrashed = 1, PwWebOutOfMemory = 2, PwWebEnded = 3 };

// Why a load failed, numbered as the WebView2 element tells it ("ErrCode"
// of its navigate error).
enum PwWebErrorStatus {
  PwWebErrorUnknown = 0,
  PwWebErrorCertificateCommonNameIsIncorrect = 1,
  PwWebErrorCertificateExpired = 2,
  PwWebErrorClientCertificateContainsErrors = 3,
  PwWebErrorCertificateRevoked = 4,
  PwWebErrorCertificateIsInvalid = 5,
  PwWebErrorServerUnreachable = 6,
  PwWebErrorTimeout = 7,
  PwWebErrorHttpInvalidServerResponse = 8,
  PwWebErrorConnectionAborted = 9,
  PwWebErrorConnectionReset = 10,
  PwWebErrorDisconnected = 11,
  PwWebErrorCannotConnect = 12,
  PwWebErrorHostNameNotResolved = 13,
  PwWebErrorOperationCanceled = 14,
  PwWebErrorRedirectFailed = 15,
  PwWebErrorUnexpectedError = 16,
  PwWebErrorValidAuthenticationCredentialsRequired = 17,
  PwWebErrorValidProxyAuthenticationRequired = 18,
};

// What is under the mouse where the page's context menu was asked for: the
// flags of the browser element's context-menu record (0x04 link, 0x08
// picture, 0x10 selection, 0x20 editable field; edit: 0x04 cut, 0x08 copy,
// 0x10 paste, 0x40 select all) and the link's and picture's addresses.
struct PwWebContextMenuFacts {
  std::int32_t typeFlags = 0;
  std::int32_t editStateFlags = 0;
  std::int32_t mediaStateType = 0;
  std::wstring linkUrl;
  std::wstring sourceUrl;
};

struct PwWebViewEvents {
  virtual ~PwWebViewEvents() = default;
  // A navigation is about to start (bMain: in the top frame) or a page asks
  // for a new window; false cancels it. frameUrl is the address of the
  // document that navigates or asks (empty when the engine cannot tell). A
  // new window whose asking document the engine cannot tell is refused
  // ("new window").
  virtual bool OnNavigationStarting(const std::wstring& url, bool bMain, const std::wstring& frameUrl) = 0;
  virtual bool OnNewWindowRequested(const std::wstring& url, const std::wstring& frameUrl) = 0;
  // The top frame's load: committed (URL after redirects), finished, failed
  // (code and message of the engine's error, and the error as a
  // PwWebErrorStatus; a failure is followed by no finish), a certificate
  // failure (-201 for a date error, -202 otherwise).
  virtual void OnLoadCommitted(const std::wstring& url) = 0;
  virtual void OnLoadFinished(const std::wstring& url) = 0;
  virtual void OnLoadFailed(const std::wstring& url, int nCode, int nStatus, const std::wstring& message) = 0;
  virtual void OnCertificateFailed(const std::wstring& url, int nCode) = 0;
  virtual void OnProcessTerminated(int nStatus) = 0;  // PwWebTermination
  virtual void OnCloseRequested() = 0;
  virtual void OnFullscreenChanged(bool bFullscreen) = 0;
  virtual void OnEscapeKey() = 0;
  // A page's call on its bridge object, with the address of the frame that
  // made it (the top page's or a frame's inside it); the answer goes back to
  // the page.
  virtual PwWebValue OnScriptCall(const std::wstring& method, const std::vector<PwWebValue>& args,
                                  const std::wstring& frameUrl) = 0;
  // The user asked for the page's context menu; the engine shows none of its own.
  virtual void OnContextMenu(const PwWebContextMenuFacts& facts) = 0;
  // The engine refused what the page asked that the host has no place for:
  // what ("download", "alert", "confirm", "prompt", "beforeunload",
  // "print", "new window") and the address it is of (the download's or the
  // new window's, else the page's).
  virtual void OnRefused(const std::wstring& what, const std::wstring& url) = 0;
};

struct PwWebViewOptions {
  // Appended to the engine's own user agent, after a blank unless it
  // begins with one.
  std::wstring userAgentExtra;
  std::wstring cachePath;       // recorded; the engine keeps its data where it can
  RECT rect{};                  // screen rectangle of the element
  bool bHostObject = false;     // WebView2: a host object taking any name
  // The colour (ARGB) drawn where the page draws nothing; without it the
  // engine's own.
  bool bBackground = false;
  DWORD argbBackground = 0;
};

class PwWebView {
 public:
  virtual ~PwWebView() = default;
  virtual void Navigate(const std::wstring& url) = 0;
  virtual void Reload(bool bIgnoreCache) = 0;
  virtual bool GoBack() = 0;
  virtual std::wstring Url() const = 0;
  // Names of the external object (webkit); the WebView2 host object takes any.
  virtual void SetBridgeNames(const std::vector<std::wstring>& names) = 0;
  // Calls window.NAME(args...). done(ok, result) comes later on the UI thread
  // (an exception or a missing function is not ok, nor an answer longer than
  // kPwWebAnswerLength characters, which is dropped in the page before it
  // is converted). Without bAnswerRead nobody waits for the answer: it is
  // never read, and result is null.
  using ScriptDone = std::function<void(bool bOk, const PwWebValue& result)>;
  virtual void CallFunction(const std::wstring& name, const std::vector<std::wstring>& args, bool bAnswerRead,
                            ScriptDone done) = 0;
  virtual void SetRect(const RECT& rc, bool bVisible) = 0;
  virtual void SetPageHidden(bool bHidden) = 0;
  virtual std::uint32_t ProcessId() const = 0;
  // Ends the page's process as a crash would (tests and the page menu).
  virtual void TerminateProcess() = 0;
  // What the view shows, in view pixels: done(picture) later on the UI
  // thread, picture null when the engine could not take one.
  using Shot = std::shared_ptr<cairo_surface_t>;
  virtual void Snapshot(std::function<void(Shot picture)> done) = 0;
  // A right-click at (x, y) of the view (view pixels): what the page has
  // there is told as OnContextMenu, later on the UI thread; nothing when the
  // point is off the page.
  virtual void ContextMenuAt(int x, int y) = 0;
  // "Cut", "Copy", "Paste" or "SelectAll" run as the engine's editing
  // command on the page; false for any other name.
  virtual bool RunEditCommand(const std::wstring& name) = 0;
  // The colour (ARGB) drawn where the page draws nothing, from now on.
  virtual void SetBackground(DWORD argb) = 0;
  // Drops the resources kept from earlier loads, so that the next loads
  // fetch them again; the view is busy until it is done.
  virtual void ClearCache() = 0;
};

class PwWebEngine {
 public:
  virtual ~PwWebEngine() = default;
  // Null when the engine cannot run (no display): the element's creation fails.
  virtual std::unique_ptr<PwWebView> CreateView(PwWebViewEvents* pEvents, const PwWebViewOptions& options) = 0;
  // Loads, script calls or snapshots still in flight.
  virtual bool Busy() const = 0;
  // Runs the engine's pending work without waiting.
  virtual void Pump() = 0;
  // Runs the engine (real time) until nothing is in flight or the deadline
  // passes; true when idle.
  virtual bool WaitIdle(std::int64_t deadlineMs) = 0;
};

// Addresses served elsewhere than they say (the reference host serves its
// catalogue's pages on loopback): a view is asked for ToServed(url), and
// the element reports FromServed of what the view tells, so that the pages
// see their own addresses. Empty functions leave addresses as they are.
struct PwWebAddressMap {
  std::function<std::wstring(const std::wstring&)> toServed;
  std::function<std::wstring(const std::wstring&)> fromServed;
};
void PwSetWebAddressMap(PwWebAddressMap map);
std::wstring PwWebToServed(const std::wstring& url);
std::wstring PwWebFromServed(const std::wstring& url);

// The installed engine (null: none, browser elements cannot be created).
void PwSetWebEngine(std::shared_ptr<PwWebEngine> engine);
std::shared_ptr<PwWebEngine> PwGetWebEngine();
// Waits (real time, at most deadlineMs) until the engine has nothing in
// flight, pumping the UI loop on the way; true at once without an engine.
bool PwWebWaitIdle(std::int64_t deadlineMs);
// The longest answer of a page's function (its text, or its JSON) a call
// takes; the store's own calls are answered with short texts.
inline constexpr std::size_t kPwWebAnswerLength = std::size_t(1) << 20;
// A script call whose answer is awaited fails when it has not come within
// this long (real time): only a script that never returns reaches it.
// On the virtual clock the answer is awaited however long a loaded machine
// takes: past kPwWebScriptCallHangFactor times the guard the page counts
// as hung and the process ends with a message, so a run's result never
// depends on the machine's speed.
inline constexpr std::int64_t kPwWebScriptCallGuardMs = 60000;
inline constexpr std::int64_t kPwWebScriptCallHangFactor = 10;
// Another guard (tests); 0 puts the usual one back.
void PwSetWebScriptCallGuard(std::int64_t ms);

}  // namespace lx::plat
