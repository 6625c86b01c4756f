// WebKitGTK behind the browser elements.
#include "webkitgtk/WebKitGtkEngine.h"

#include <dlfcn.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit/webkit.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/FileBytes.h"
#include "com/Text.h"
#include "scrivo/KiroLog.h"
#include "scrivo/LoggedText.h"
#include "webkitgtk/ShownSchemes.h"

namespace lx::plat {
namespace {

std::uint64_t g_nWindowPlacements = 0;
std::uint64_t g_nIterations = 0;
WebKitGtkPaintAnswers g_paintAnswers;
// Something may have changed what the engine's GLib sources wait for since
// its last turn: a call into GTK or WebKit (which may add a source without
// waking the context) or a turn run elsewhere.
bool g_bTouched = true;
void Touch() { g_bTouched = true; }

std::string U8(const std::wstring& w) { return lx::WideToUtf8(w); }
std::wstring W(const char* s) { return s ? lx::Utf8ToWide(s) : std::wstring(); }

// A string as a script literal (JSON string rules).
std::string JsString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  // U+2028 and U+2029 end a line inside older script parsers.
  for (size_t p; (p = out.find("\xE2\x80\xA8")) != std::string::npos;) out.replace(p, 3, "\\u2028");
  for (size_t p; (p = out.find("\xE2\x80\xA9")) != std::string::npos;) out.replace(p, 3, "\\u2029");
  return out + "\"";
}

using webkitgtk::IsShownScheme;

// An address as a refusal tells it: a web address whole (a page of the
// catalogue is named by it), any other only by its scheme (a data: or blob:
// address holds the content or a name made for it).
std::wstring RefusedAddress(const char* uri) {
  if (!uri) return {};
  if (g_str_has_prefix(uri, "http://") || g_str_has_prefix(uri, "https://")) return W(uri);
  const char* colon = std::strchr(uri, ':');
  return colon ? W(std::string(uri, static_cast<size_t>(colon - uri + 1)).c_str()) : std::wstring();
}

// The same for the log: a web address without its query, user or port,
// cut as every logged address is.
std::wstring LoggedAddress(const char* uri) {
  if (!uri) return {};
  if (GUri* u = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr)) {
    const char* scheme = g_uri_get_scheme(u);
    std::string out = std::string(scheme ? scheme : "") + ":";
    if (g_strcmp0(scheme, "http") == 0 || g_strcmp0(scheme, "https") == 0)
      out += std::string("//") + (g_uri_get_host(u) ? g_uri_get_host(u) : "") + g_uri_get_path(u);
    g_uri_unref(u);
    return LoggedText(W(out.c_str()));
  }
  return LoggedText(RefusedAddress(uri));
}

// The view's data that leads its resources' signals back to it, while it lives.
constexpr const char* kViewKey = "lx-view";

// The folder of the extension the page processes load: beside this library.
std::string ExtensionFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&WebKitGtkEngine), &info) || !info.dli_fname) return {};
  return (std::filesystem::path(info.dli_fname).parent_path() / webkitgtk::kExtensionFolder).string();
}

// The bridge's message handler lives in a world of its own, which the page's
// scripts cannot reach: the page's object hands each call over the document
// to that world's script of the same frame, which posts it with the frame's
// own address. A frame inside the page can only ever speak for itself.
constexpr const char* kBridgeWorld = "lxbridge";

// Page world, top frame only: the external (or host) object; each call is a
// promise of the answer. Numbers JSON cannot carry travel tagged.
std::string BridgeScript(bool bHostObject, const std::vector<std::wstring>& names) {
  std::string s =
      "(function(){if(window.top!==window)return;var n=0,w={};"
      "document.addEventListener('lxbridge:answer',function(e){var d;"
      "try{d=JSON.parse(String(e.detail));}catch(x){return;}"
      "var p=d&&w[d.i];if(!p)return;delete w[d.i];if(d.ok)p[0](d.v);else p[1](new Error(String(d.v)));});"
      "function tag(k,v){return typeof v==='number'&&!isFinite(v)?{lxnum:String(v)}:v;}"
      "function call(m,a){return new Promise(function(ok,no){var i=++n,t;"
      "try{t=JSON.stringify({i:i,m:String(m),a:Array.prototype.slice.call(a)},tag);}"
      "catch(x){no(x);return;}w[i]=[ok,no];"
      "document.dispatchEvent(new CustomEvent('lxbridge:call',{detail:t}));});}";
  if (bHostObject) {
    s +=
        "var o=new Proxy({},{get:function(t,k){if(typeof k!=='string'||k==='then')return undefined;"
        "return function(){return call(k,arguments);};}});"
        "window.chrome=window.chrome||{};window.chrome.webview=window.chrome.webview||{};"
        "window.chrome.webview.hostObjects={external:o,sync:{external:o}};"
        "try{Object.defineProperty(window,'external',{value:o,configurable:true});}catch(e){}";
  } else {
    s += "var o={};";
    for (const auto& n : names) {
      const std::string q = JsString(U8(n));
      s += "o[" + q + "]=function(){return call(" + q + ",arguments);};";
    }
    s += "try{Object.defineProperty(window,'external',{value:o,configurable:true});}catch(e){}";
  }
  s += "})();";
  return s;
}

// Bridge world, every frame: posts the calls of its frame's document with
// the frame's address, and hands the answers back.
constexpr const char* kRelayScript =
    "(function(){var h=window.webkit&&window.webkit.messageHandlers&&window.webkit.messageHandlers.lxbridge;"
    "if(!h)return;"
    "function untag(k,v){return v&&typeof v==='object'&&typeof v.lxnum==='string'&&Object.keys(v).length===1?"
    "Number(v.lxnum):v;}"
    "document.addEventListener('lxbridge:call',function(e){var d;"
    "try{d=JSON.parse(String(e.detail),untag);}catch(x){return;}if(!d||typeof d!=='object')return;"
    "function back(ok,v){var t;try{t=JSON.stringify({i:d.i,ok:ok,v:v});}"
    "catch(x){t=JSON.stringify({i:d.i,ok:false,v:'bad answer'});}"
    "document.dispatchEvent(new CustomEvent('lxbridge:answer',{detail:t}));}"
    "h.postMessage({m:String(d.m),a:Array.isArray(d.a)?d.a:[],u:String(location.href)})"
    ".then(function(v){back(true,v);},function(x){back(false,x&&x.message?x.message:String(x));});});})();";

// A script value as the bridge carries it. A number is an integer when it is
// whole and within 64 bits, else its JSON text; NaN, an infinity or a whole
// number beyond 64 bits sets *pbOutOfRange and reads as null.
PwWebValue ValueOf(JSCValue* v, bool* pbOutOfRange = nullptr) {
  if (!v || jsc_value_is_undefined(v) || jsc_value_is_null(v)) return PwWebValue();
  if (jsc_value_is_string(v)) {
    char* s = jsc_value_to_string(v);
    PwWebValue r = PwWebValue::MakeText(W(s));
    g_free(s);
    return r;
  }
  if (jsc_value_is_boolean(v)) return PwWebValue::MakeBool(jsc_value_to_boolean(v));
  if (jsc_value_is_number(v)) {
    const double d = jsc_value_to_double(v);
    const bool bWhole = std::isfinite(d) && d == std::trunc(d);
    // 2^63 is exact as a double; every whole double below it fits.
    if (!std::isfinite(d) || (bWhole && (d < -9223372036854775808.0 || d >= 9223372036854775808.0))) {
      if (pbOutOfRange) *pbOutOfRange = true;
      return PwWebValue();
    }
    if (bWhole) return PwWebValue::MakeInt(static_cast<std::int64_t>(d));
    char* s = jsc_value_to_json(v, 0);
    PwWebValue r;
    r.kind = PwWebValue::Json;
    r.text = W(s);
    g_free(s);
    return r;
  }
  char* s = jsc_value_to_json(v, 0);
  PwWebValue r;
  r.kind = PwWebValue::Json;
  r.text = W(s ? s : "null");
  g_free(s);
  return r;
}

std::wstring TextProperty(JSCValue* o, const char* name) {
  JSCValue* v = jsc_value_object_get_property(o, name);
  std::wstring text;
  if (v && jsc_value_is_string(v)) text = ValueOf(v).text;
  if (v) g_object_unref(v);
  return text;
}

JSCValue* JsValue(JSCContext* ctx, const PwWebValue& v) {
  switch (v.kind) {
    case PwWebValue::Text: return jsc_value_new_string(ctx, U8(v.text).c_str());
    case PwWebValue::Int: return jsc_value_new_number(ctx, static_cast<double>(v.n));
    case PwWebValue::Bool: return jsc_value_new_boolean(ctx, v.n != 0);
    case PwWebValue::Json: {
      JSCValue* j = jsc_value_new_from_json(ctx, U8(v.text).c_str());
      return j ? j : jsc_value_new_string(ctx, U8(v.text).c_str());
    }
    default: return jsc_value_new_undefined(ctx);
  }
}

// What the engine writes beside its pages stays out of the user's home:
// settings read through GLib stay in memory (no dconf database under
// ~/.cache), and the sandbox's notes on its page processes
// (.flatpak/webkit-PID-N/) go to the session's runtime folder, or, when
// there is none and GLib would take ~/.cache, to a private folder of the
// run, removed when the process ends. The page processes are given no
// accessibility bus (an empty address): the host runs without one, and the
// sandbox would hand them one to a bus that is not there. Set before GTK
// starts: GLib and the engine read each once.
std::string g_runtimeFolder;
struct RuntimeFolderRemover {
  ~RuntimeFolderRemover() {
    std::error_code ec;
    if (!g_runtimeFolder.empty()) std::filesystem::remove_all(g_runtimeFolder, ec);
  }
} g_runtimeFolderRemover;

// The run's private folder, made on first use; empty when none can be made.
const std::string& PrivateRunFolder() {
  if (g_runtimeFolder.empty()) g_runtimeFolder = lx::MakePrivateTempFolder("lumenfold-web");
  return g_runtimeFolder;
}

void KeepEngineFilesOutOfHome() {
  ::setenv("GSETTINGS_BACKEND", "memory", 1);
  ::setenv("WEBKIT_A11Y_BUS_ADDRESS", "", 1);
  // The engine's sandbox resolves the home folder and crashes on one that
  // does not exist: the run's private folder stands in for a missing home.
  std::error_code ec;
  const char* home = ::getenv("HOME");
  if ((!home || !*home || !std::filesystem::is_directory(home, ec)) && !PrivateRunFolder().empty())
    ::setenv("HOME", PrivateRunFolder().c_str(), 1);
  if (const char* runtime = ::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return;
  if (!PrivateRunFolder().empty()) ::setenv("XDG_RUNTIME_DIR", PrivateRunFolder().c_str(), 1);
}

// The page processes and the network process are each held to
// kWebKitGtkProcessMemoryLimitMB: past it a process first frees what it can,
// and one still past it is ended (a page's tells its element so).
WebKitMemoryPressureSettings* ProcessMemoryBound() {
  WebKitMemoryPressureSettings* s = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(s, kWebKitGtkProcessMemoryLimitMB);
  // Each threshold is checked against the others as it is set: the kill
  // first, then the strict one below it, then the conservative one.
  webkit_memory_pressure_settings_set_kill_threshold(s, 1.0);
  webkit_memory_pressure_settings_set_strict_threshold(s, 0.75);
  webkit_memory_pressure_settings_set_conservative_threshold(s, 0.5);
  // Often enough that a page growing fast is caught within a few hundred megabytes.
  webkit_memory_pressure_settings_set_poll_interval(s, 0.25);
  return s;
}

// A page keeps no store the engine would hold in memory without a bound
// (the session is ephemeral and takes no quota): IndexedDB, the cache of
// answers and the service workers that fill it are off. Its local and
// session storage stay, held to the engine's quota of 5 MB an origin.
void TurnOffUnboundedStores(WebKitSettings* s) {
  static const char* const kOff[] = {"IndexedDBAPI", "CacheAPI", "ServiceWorkers"};
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* f = webkit_feature_list_get(features, i);
    for (const char* id : kOff)
      if (g_strcmp0(webkit_feature_get_identifier(f), id) == 0) webkit_settings_set_feature_enabled(s, f, FALSE);
  }
  webkit_feature_list_unref(features);
}

class CGtkEngine;

class CGtkView : public PwWebView {
 public:
  CGtkView(CGtkEngine* engine, PwWebViewEvents* events, const PwWebViewOptions& o);
  ~CGtkView() override;
  bool Ok() const { return m_view != nullptr; }

  void Navigate(const std::wstring& url) override {
    Load([this, u = U8(url)] { webkit_web_view_load_uri(m_view, u.c_str()); }, url);
  }
  void Reload(bool bIgnoreCache) override {
    Load([this, bIgnoreCache] {
      if (bIgnoreCache) webkit_web_view_reload_bypass_cache(m_view);
      else webkit_web_view_reload(m_view);
    });
  }
  bool GoBack() override {
    if (!webkit_web_view_can_go_back(m_view)) return false;
    Load([this] { webkit_web_view_go_back(m_view); });
    return true;
  }
  // A load still waiting for its turn answers with the address it was asked for.
  std::wstring Url() const override {
    return m_queuedLoad && !m_strQueuedUrl.empty() ? m_strQueuedUrl : W(webkit_web_view_get_uri(m_view));
  }
  void SetBridgeNames(const std::vector<std::wstring>& names) override {
    Touch();
    WebKitUserContentManager* m = webkit_web_view_get_user_content_manager(m_view);
    webkit_user_content_manager_remove_all_scripts(m);
    WebKitUserScript* s = webkit_user_script_new(BridgeScript(m_bHostObject, names).c_str(),
                                                 WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(m, s);
    webkit_user_script_unref(s);
    WebKitUserScript* relay =
        webkit_user_script_new_for_world(kRelayScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld, nullptr, nullptr);
    webkit_user_content_manager_add_script(m, relay);
    webkit_user_script_unref(relay);
  }
  void CallFunction(const std::wstring& name, const std::vector<std::wstring>& args, bool bAnswerRead,
                    ScriptDone done) override;
  void SetRect(const RECT& rc, bool bVisible) override {
    const int cx = std::max<int>(1, rc.right - rc.left), cy = std::max<int>(1, rc.bottom - rc.top);
    // A page shown at a new size or shown again is drawn anew.
    if (cx != m_cx || cy != m_cy || (bVisible && !m_bVisible)) {
      m_bPaintDue = true;
      Wake();
    }
    // The offscreen window has a size and a shown state, no place: a hidden
    // view moved at its size (every hidden view of a scrolled page) is left
    // as it is; a shown one is given its size again (its window may have
    // taken another), and a view shown again takes everything.
    if (m_bPlaced && !bVisible && !m_bVisible && cx == m_cx && cy == m_cy) return;
    // A hidden page runs no animation frames: a question out is never
    // answered. It is asked again when the page shows.
    if (!bVisible) DropPaintQuestion();
    m_bPlaced = true;
    ++g_nWindowPlacements;
    Touch();
    m_cx = cx;
    m_cy = cy;
    m_bVisible = bVisible;
    gtk_window_set_default_size(GTK_WINDOW(m_window), cx, cy);
    gtk_widget_set_size_request(GTK_WIDGET(m_view), cx, cy);
    gtk_widget_set_visible(m_window, bVisible);
  }
  void SetPageHidden(bool bHidden) override {
    if (m_bPageHidden && !bHidden) {
      m_bPaintDue = true;
      Wake();
    }
    Touch();
    if (bHidden) DropPaintQuestion();
    m_bPageHidden = bHidden;
    gtk_widget_set_visible(GTK_WIDGET(m_view), !bHidden);
  }
  std::uint32_t ProcessId() const override { return static_cast<std::uint32_t>(::getpid()); }
  void TerminateProcess() override {
    Wake();
    webkit_web_view_terminate_web_process(m_view);
  }
  void Snapshot(std::function<void(Shot)> done) override;
  void ContextMenuAt(int x, int y) override;
  bool RunEditCommand(const std::wstring& name) override {
    // The engine's own command names are these texts.
    if (name != L"Cut" && name != L"Copy" && name != L"Paste" && name != L"SelectAll") return false;
    Wake();
    webkit_web_view_execute_editing_command(m_view, U8(name).c_str());
    return true;
  }
  void SetBackground(DWORD argb) override {
    const GdkRGBA rgba{((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                       ((argb >> 24) & 0xFF) / 255.0f};
    Touch();
    webkit_web_view_set_background_color(m_view, &rgba);
    // What is shown now is drawn anew on it.
    m_bPaintDue = true;
    Wake();
  }
  void ClearCache() override;

  // Among the views the engine's turns look at: a view becomes busy only
  // after one of its calls, a change of its window or page, or a load the
  // page began itself, each of which wakes it.
  void Wake();
  // Loading or waiting to, running a call, or shown with a page not yet
  // drawn at its size.
  bool Busy() const {
    return m_bPending || webkit_web_view_is_loading(m_view) || m_queuedLoad || m_nCalls > 0 || m_bPaintAsked ||
           PaintAwaited() || m_bEchoDue || LinkAwaited() || m_nClears > 0;
  }
  bool Loading() const { return m_bPending || webkit_web_view_is_loading(m_view); }
  // The engine's turn: a shown page whose drawing is due is asked for it.
  void PumpPaint();
  // A load past its deadline is stopped and told as failed: the page shows
  // its failure view, however long the server would have gone on.
  void EnforceLoadDeadline(std::chrono::steady_clock::time_point now);
  // Loading, not yet stopped, and quiet or past its guard at now.
  bool DeadlinePassed(std::chrono::steady_clock::time_point now) const;

 private:
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* d, WebKitPolicyDecisionType t, gpointer self);
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent e, gpointer self);
  static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self);
  static gboolean OnTlsFailed(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags f, gpointer self);
  static void OnTerminated(WebKitWebView*, WebKitWebProcessTerminationReason r, gpointer self);
  static gboolean OnUserMessage(WebKitWebView*, WebKitUserMessage* message, gpointer self);
  // A client link passed on to the engine has been told: it is no longer awaited.
  void Told(const std::wstring& url) {
    if (auto it = FindPassed(url); it != m_passed.end()) m_passed.erase(it);
  }
  static void OnClose(WebKitWebView*, gpointer self);
  static gboolean OnEnterFullscreen(WebKitWebView*, gpointer self);
  static gboolean OnLeaveFullscreen(WebKitWebView*, gpointer self);
  static gboolean OnScriptMessage(WebKitUserContentManager*, JSCValue* v, WebKitScriptMessageReply* reply,
                                  gpointer self);
  static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, WebKitHitTestResult* hit, gpointer self);
  static gboolean OnKey(GtkEventControllerKey*, guint keyval, guint, GdkModifierType, gpointer self);
  static gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self);
  static gboolean OnPrint(WebKitWebView*, WebKitPrintOperation*, gpointer self);
  static gboolean OnFileChooser(WebKitWebView*, WebKitFileChooserRequest*, gpointer self);
  // The host has no place for what the page asked: it is refused, logged
  // and told to the element.
  void Refuse(const char* what, const char* uri);
  static constexpr std::uint64_t kRefusalsLogged = 16;
  std::uint64_t m_nRefused = 0;

  friend class CGtkEngine;
  CGtkEngine* m_engine;
  PwWebViewEvents* m_events;
  bool m_bHostObject;
  GtkWidget* m_window = nullptr;
  WebKitWebView* m_view = nullptr;
  bool m_bPending = false;  // asked to load, the engine has not begun yet
  bool m_bFailed = false;   // the current load failed: its finish is not told
  bool m_bTimedOut = false;  // the current load was stopped at its deadline
  bool m_bEndedAtDeadline = false;  // its process ended then: the failure is told already
  // Stopped at its deadline, and the engine has not ended that load yet:
  // what it still tells of it (its answer, commit, failure) is not passed on.
  bool m_bStopping = false;
  std::chrono::steady_clock::time_point m_stoppedAt;
  std::chrono::steady_clock::time_point m_loadStartedAt;
  std::chrono::steady_clock::time_point m_lastProgress;  // the page's loads last made progress
  void NoteProgress() { m_lastProgress = std::chrono::steady_clock::now(); }
  static void NoteProgressOf(gpointer webView) {
    if (auto* self = static_cast<CGtkView*>(g_object_get_data(G_OBJECT(webView), kViewKey))) self->NoteProgress();
  }
  static void OnResourceStarted(WebKitWebView*, WebKitWebResource* r, WebKitURIRequest*, gpointer self);
  // A load asked for (url: its address, for a navigation) starts now, or
  // waits its turn while another view's load is in flight.
  void Load(std::function<void()> start, const std::wstring& url = std::wstring());
  void BeginLoad(const std::function<void()>& start) {
    m_bPending = true;
    StartLoadClock();
    Wake();
    start();
  }
  std::function<void()> m_queuedLoad;  // waiting for its turn
  std::wstring m_strQueuedUrl;
  void StartLoadClock() {
    m_loadStartedAt = std::chrono::steady_clock::now();
    m_lastProgress = m_loadStartedAt;
    m_bTimedOut = false;
    m_bStopping = false;
  }
  std::wstring m_strCommitted;  // the top document's address (its last committed load)
  // Client links let through to the engine, until the frame that loads
  // them is told: by the page process for a frame inside the page, by the
  // failed load for the top frame.
  // One not told within the limit (its frame went before its load began,
  // so the page process never tells it) is no longer awaited; it is still
  // told should it come.
  struct PassedLink {
    std::wstring url;
    std::chrono::steady_clock::time_point at;
    bool bAwaited = true;
  };
  std::vector<PassedLink> m_passed;
  static constexpr size_t kPassedKept = 64;  // a page that asks for ever keeps the latest
  std::vector<PassedLink>::iterator FindPassed(const std::wstring& url) {
    return std::find_if(m_passed.begin(), m_passed.end(), [&](const PassedLink& l) { return l.url == url; });
  }
  void Pass(std::wstring url) {
    if (m_passed.size() >= kPassedKept) m_passed.erase(m_passed.begin());
    m_passed.push_back({std::move(url), std::chrono::steady_clock::now()});
  }
  bool LinkAwaited() const {
    return std::any_of(m_passed.begin(), m_passed.end(), [](const PassedLink& l) { return l.bAwaited; });
  }
  // The engine's turn: links past their limit are no longer awaited.
  void ExpireLinks(std::chrono::steady_clock::time_point now);
  // The engine's turn: a page whose process has answered none of its calls
  // within the limit (a script that never returns) has its process ended:
  // the calls fail, and the element tells the ended process.
  void EnforceCallLimit(std::chrono::steady_clock::time_point now);
  bool m_bFailedBefore = false;  // m_bFailed when the current load began
  int m_nCalls = 0;         // script calls and snapshots in flight
  // When a call last began or ended: calls in flight with no answer for the
  // limit mean a page process that runs no more of what it is asked.
  std::chrono::steady_clock::time_point m_callProgress;
  void CallStarted() {
    if (m_nCalls++ == 0) m_callProgress = std::chrono::steady_clock::now();
  }
  void CallEnded() {
    --m_nCalls;
    m_callProgress = std::chrono::steady_clock::now();
  }
  bool m_bCallsEnded = false;  // its process was ended for them
  int m_nClears = 0;  // cache clears in flight
  std::uint64_t m_nSeq = 0;  // the order the engine made its views in
  // A loaded page is drawn before it counts as idle: the page answers after
  // two animation frames with its size, which must be the size asked for.
  // A view of a pixel shows nothing to wait for (the engine may never draw it).
  // A view that has loaded nothing has no document to ask: its first
  // load's finish asks.
  bool PaintAwaited() const {
    return m_bPaintDue && m_bVisible && !m_bPageHidden && !m_bFailed && m_cx > 1 && m_cy > 1 &&
           webkit_web_view_get_uri(m_view) != nullptr;
  }
  // A question sent to the document a load replaces is never answered (its
  // promise goes with the document): it is dropped, and the load's finish
  // asks the new one.
  void DropPaintQuestion() {
    if (!m_bPaintAsked) return;
    ++m_nPaintAsk;
    m_bPaintAsked = false;
  }
  int m_cx = 0, m_cy = 0;
  bool m_bVisible = false;
  bool m_bPlaced = false;  // the window took a size and a shown state
  bool m_bPageHidden = false;
  bool m_bPaintDue = false;
  bool m_bPaintAsked = false;
  // An answer went back to the page: a question sent after it comes back
  // only after what the page posted on receiving it.
  bool m_bEchoDue = false;
  int m_nPaintTries = 0;
  // The last question was not answered within the limit: the page's process
  // is taken as dead and the view gives no picture until a page answers.
  bool m_bPaintLost = false;
  std::uint64_t m_nPaintAsk = 0;  // the question an answer belongs to
  std::chrono::steady_clock::time_point m_paintAskedAt;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class CGtkEngine : public PwWebEngine, public std::enable_shared_from_this<CGtkEngine> {
 public:
  bool Start() {
    if (m_bTried) return m_bStarted;
    m_bTried = true;
    KeepEngineFilesOutOfHome();
    if (!gtk_init_check()) {
      KiroLogOutToFileW(L"web", L"Lumenfold.dll", 1, __FILE__, __LINE__, L"CGtkEngine::Start",
                        L"[%s] gtk cannot start: no display", L"CGtkEngine::Start");
      m_offReason = "no display";
      return false;
    }
    // Before the first session: it applies to the network processes made after it.
    WebKitMemoryPressureSettings* memory = ProcessMemoryBound();
    webkit_network_session_set_memory_pressure_settings(memory);
    m_context = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "memory-pressure-settings", memory, nullptr));
    webkit_memory_pressure_settings_free(memory);
    // Each page process loads the extension that tells which frame loads a
    // client link; without it such a link of a frame inside a page is
    // never told, so never runs.
    const std::string folder = ExtensionFolder();
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_directory(folder, ec))
      // A sandboxed page process sees only the folders it is given.
      webkit_web_context_add_path_to_sandbox(m_context, folder.c_str(), TRUE);
    else
      KiroLogOutToFileW(L"web", L"Lumenfold.dll", 1, __FILE__, __LINE__, L"CGtkEngine::Start",
                        L"[%s] no frame extension in [%s]", L"CGtkEngine::Start", W(folder.c_str()).c_str());
    m_extensionFolder = folder;
    g_signal_connect(m_context, "initialize-web-process-extensions",
                     G_CALLBACK(+[](WebKitWebContext* c, gpointer self) {
                       webkit_web_context_set_web_process_extensions_directory(
                           c, static_cast<CGtkEngine*>(self)->m_extensionFolder.c_str());
                     }),
                     this);
    m_session = webkit_network_session_new_ephemeral();
    // The host has nowhere to put a download, whatever started it.
    g_signal_connect(m_session, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
    m_bStarted = true;
    m_hook = UiLoop::Instance().AddIdleHook([this] { Pump(); });
    return true;
  }
  std::unique_ptr<PwWebView> CreateView(PwWebViewEvents* events, const PwWebViewOptions& o) override {
    if (!Start()) return nullptr;
    auto v = std::make_unique<CGtkView>(this, events, o);
    if (!v->Ok()) return nullptr;
    v->m_nSeq = ++m_nViews;
    m_views.insert(v.get());
    m_active.insert(v.get());
    Touch();
    return v;
  }
  // Only a view with work can be busy.
  bool Busy() const override {
    if (!m_finished.empty()) return true;
    for (auto* v : m_active)
      if (v->Busy()) return true;
    return false;
  }
  void Wake(CGtkView* v) {
    Touch();
    if (m_views.count(v)) m_active.insert(v);
  }
  // Loads finished while others ran are told once none is loading, in the
  // order the views were made: which page finished first in real time
  // decides nothing.
  void HoldFinish(CGtkView* v, std::wstring url) { m_finished[{v->m_nSeq, ++m_nFinished}] = {v, std::move(url)}; }
  void TellFinished();
  // Loads asked of views begin one at a time, in the order they were asked:
  // a view's load waits while another view's is in flight (a view already
  // loading goes on at once, its load replaced), so that no page answers
  // before another only because its server or process was faster.
  void Load(CGtkView* v, std::function<void()> start, const std::wstring& url) {
    Touch();
    std::erase(m_waiting, v);
    v->m_queuedLoad = nullptr;
    if (v->Loading() || !AnotherLoading(v)) {
      v->BeginLoad(start);
      return;
    }
    v->m_queuedLoad = std::move(start);
    v->m_strQueuedUrl = url;
    m_waiting.push_back(v);
    Wake(v);
  }
  bool AnotherLoading(const CGtkView* v) const {
    for (auto* w : m_active)
      if (w != v && w->Loading()) return true;
    return false;
  }
  void BeginWaitingLoads() {
    while (!m_waiting.empty() && !AnotherLoading(m_waiting.front())) {
      CGtkView* v = m_waiting.front();
      m_waiting.pop_front();
      const std::function<void()> start = std::move(v->m_queuedLoad);
      v->m_queuedLoad = nullptr;
      v->m_strQueuedUrl.clear();
      v->BeginLoad(start);
    }
  }
  // Every GLib turn looks at every source of the context, and each view
  // keeps a few dozen of the engine's timers there, armed or not: a turn
  // runs only when one may have something to do (a view with work, a call
  // into the engine, a file ready, a timer due). The views' own turns are
  // those of the views with work.
  void Pump() override {
    if (!m_bStarted) return;
    if (MayDispatch()) {
      bool more = true;
      for (int i = 0; i < 200 && more; ++i) more = Iterate();
      if (more) Touch();
    }
    // A view a paint's answer dropped is passed over.
    const std::vector<CGtkView*> views(m_active.begin(), m_active.end());
    const auto now = std::chrono::steady_clock::now();
    // A load is judged on what the engine has read: what came while this
    // process was not running is read first.
    if (std::any_of(views.begin(), views.end(), [&](CGtkView* v) { return m_views.count(v) && v->DeadlinePassed(now); }))
      for (int i = 0; i < 200 && Iterate(); ++i) {
      }
    for (auto* v : views)
      if (m_views.count(v)) v->EnforceLoadDeadline(now);
    for (auto* v : views)
      if (m_views.count(v)) v->ExpireLinks(now);
    for (auto* v : views)
      if (m_views.count(v)) v->EnforceCallLimit(now);
    for (auto* v : views)
      if (m_views.count(v)) v->PumpPaint();
    TellFinished();
    // A finish told may have asked for another load, which comes first.
    BeginWaitingLoads();
    for (auto* v : views)
      if (m_views.count(v) && !v->Busy()) m_active.erase(v);
  }
  bool WaitIdle(std::int64_t deadlineMs) override {
    if (!m_bStarted) return true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (Busy()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      // Wakes the blocking iteration at least every 10 ms.
      bool fired = false;
      const guint id = g_timeout_add(
          10, [](gpointer f) -> gboolean { *static_cast<bool*>(f) = true; return G_SOURCE_REMOVE; }, &fired);
      g_main_context_iteration(nullptr, TRUE);
      ++g_nIterations;
      Touch();
      if (!fired) g_source_remove(id);
      Pump();
    }
    return true;
  }
  void Forget(CGtkView* v) {
    Touch();
    m_views.erase(v);
    m_active.erase(v);
    std::erase(m_waiting, v);
    std::erase_if(m_finished, [v](const auto& e) { return e.second.first == v; });
  }
  WebKitWebContext* Context() const { return m_context; }
  WebKitNetworkSession* Session() const { return m_session; }
  const std::string& OffReason() const { return m_offReason; }

 private:
  static void OnDownloadStarted(WebKitNetworkSession*, WebKitDownload* download, gpointer);
  bool m_bTried = false, m_bStarted = false;
  std::string m_offReason;  // why Start failed
  std::string m_extensionFolder;
  WebKitWebContext* m_context = nullptr;
  WebKitNetworkSession* m_session = nullptr;
  std::uint64_t m_hook = 0;
  // One turn of the context as g_main_context_iteration(FALSE) runs it,
  // keeping what it waits for: its files and when its next timer is due.
  bool Iterate() {
    GMainContext* ctx = g_main_context_default();
    if (!g_main_context_acquire(ctx)) {
      Touch();
      ++g_nIterations;
      return g_main_context_iteration(ctx, FALSE);
    }
    ++g_nIterations;
    const gint64 start = g_get_monotonic_time();
    gint maxPriority = G_MAXINT;
    g_main_context_prepare(ctx, &maxPriority);
    gint timeout = -1;
    gint n = g_main_context_query(ctx, maxPriority, &timeout, m_fds.data(), static_cast<gint>(m_fds.size()));
    if (n > static_cast<gint>(m_fds.size())) {
      m_fds.resize(static_cast<size_t>(n));
      n = g_main_context_query(ctx, maxPriority, &timeout, m_fds.data(), n);
    }
    m_fds.resize(static_cast<size_t>(n));
    if (n > 0) g_main_context_get_poll_func(ctx)(m_fds.data(), static_cast<guint>(n), 0);
    const bool some = g_main_context_check(ctx, maxPriority, m_fds.data(), n);
    if (some) g_main_context_dispatch(ctx);
    g_main_context_release(ctx);
    // A millisecond early: the context rounds its wait up.
    m_nDue = timeout < 0 ? -1 : start + (static_cast<gint64>(timeout) - 1) * 1000;
    g_bTouched = false;
    return some;
  }
  // A turn of the context may dispatch something.
  bool MayDispatch() {
    if (g_bTouched || !m_active.empty() || !m_finished.empty()) return true;
    if (m_nDue >= 0 && g_get_monotonic_time() >= m_nDue) return true;
    if (m_fds.empty()) return m_nDue >= 0;
    for (GPollFD& f : m_fds) f.revents = 0;
    const bool r = g_main_context_get_poll_func(g_main_context_default())(m_fds.data(), static_cast<guint>(m_fds.size()), 0) != 0;
    return r;
  }

  std::set<CGtkView*> m_views;
  // The views that may be busy (every busy one), in the order of m_views.
  std::set<CGtkView*> m_active;
  std::vector<GPollFD> m_fds;
  gint64 m_nDue = -1;  // monotonic time the next timer is due; -1: none
  std::uint64_t m_nViews = 0;
  std::uint64_t m_nFinished = 0;
  // (view, finish) -> the view and its address; a view's finishes in order.
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<CGtkView*, std::wstring>> m_finished;
  std::deque<CGtkView*> m_waiting;  // views whose load waits its turn, in the order asked
};

void CGtkView::Wake() { m_engine->Wake(this); }

// Cancelled before it has a destination: nothing of it is written. Should
// the engine still ask for one, it is given none.
void CGtkEngine::OnDownloadStarted(WebKitNetworkSession*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination",
                   G_CALLBACK(+[](WebKitDownload* d, gchar*, gpointer) -> gboolean {
                     webkit_download_cancel(d);
                     return TRUE;
                   }),
                   nullptr);
  WebKitURIRequest* request = webkit_download_get_request(download);
  const char* uri = request ? webkit_uri_request_get_uri(request) : nullptr;
  WebKitWebView* view = webkit_download_get_web_view(download);
  auto* self = view ? static_cast<CGtkView*>(g_object_get_data(G_OBJECT(view), kViewKey)) : nullptr;
  webkit_download_cancel(download);
  if (self) {
    self->Refuse("download", uri);
    return;
  }
  KiroLogOutToFileW(L"web", L"Lumenfold.dll", 2, __FILE__, __LINE__, L"CGtkEngine::OnDownloadStarted",
                    L"[%s] download of [%s] refused", L"CGtkEngine::OnDownloadStarted", LoggedAddress(uri).c_str());
}

void CGtkView::Refuse(const char* what, const char* uri) {
  // A page that asks in a loop does not fill the log.
  if (++m_nRefused <= kRefusalsLogged)
    KiroLogOutToFileW(L"web", L"Lumenfold.dll", 2, __FILE__, __LINE__, L"CGtkView::Refuse",
                      m_nRefused < kRefusalsLogged ? L"[%s] %s of [%s] refused"
                                                   : L"[%s] %s of [%s] refused; further refusals are not logged",
                      L"CGtkView::Refuse", W(what).c_str(), LoggedAddress(uri).c_str());
  Wake();
  m_events->OnRefused(W(what), RefusedAddress(uri));
}

// No dialog is shown: the host answers each as a user who declines (an
// alert is closed, a confirm and a prompt cancelled), and lets a page that
// asks before it is left go.
gboolean CGtkView::OnScriptDialog(WebKitWebView* v, WebKitScriptDialog* dialog, gpointer p) {
  const char* what = "alert";
  switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      what = "confirm";
      webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
      break;
    case WEBKIT_SCRIPT_DIALOG_PROMPT: what = "prompt"; break;  // its text stays null
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      what = "beforeunload";
      webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
      break;
    default: break;
  }
  static_cast<CGtkView*>(p)->Refuse(what, webkit_web_view_get_uri(v));
  return TRUE;
}

// The engine's print dialog would run a loop of its own until a user
// answers it.
gboolean CGtkView::OnPrint(WebKitWebView* v, WebKitPrintOperation*, gpointer p) {
  static_cast<CGtkView*>(p)->Refuse("print", webkit_web_view_get_uri(v));
  return TRUE;
}
// Nor a file chooser: the host has no files to give a page.
gboolean CGtkView::OnFileChooser(WebKitWebView* v, WebKitFileChooserRequest* request, gpointer p) {
  webkit_file_chooser_request_cancel(request);
  static_cast<CGtkView*>(p)->Refuse("file chooser", webkit_web_view_get_uri(v));
  return TRUE;
}

void CGtkView::Load(std::function<void()> start, const std::wstring& url) {
  m_engine->Load(this, std::move(start), url);
}

std::int64_t g_nLoadDeadlineMs = kWebKitGtkLoadDeadlineMs;
std::int64_t g_nLoadGuardMs = kWebKitGtkLoadGuardMs;
std::int64_t g_nFrameLinkLimitMs = kWebKitGtkFrameLinkLimitMs;

void CGtkView::ExpireLinks(std::chrono::steady_clock::time_point now) {
  for (PassedLink& l : m_passed) {
    if (!l.bAwaited || now - l.at < std::chrono::milliseconds(g_nFrameLinkLimitMs)) continue;
    l.bAwaited = false;
    KiroLogOutToFileW(L"web", L"Lumenfold.dll", 2, __FILE__, __LINE__, L"CGtkView::ExpireLinks",
                      L"[%s] the page did not tell which frame loads [%s] within %d ms", L"CGtkView::ExpireLinks",
                      LoggedAddress(U8(l.url).c_str()).c_str(), static_cast<int>(g_nFrameLinkLimitMs));
  }
}

bool CGtkView::DeadlinePassed(std::chrono::steady_clock::time_point now) const {
  if (m_bTimedOut || !(m_bPending || webkit_web_view_is_loading(m_view))) return false;
  return now - m_lastProgress >= std::chrono::milliseconds(g_nLoadDeadlineMs) ||
         now - m_loadStartedAt >= std::chrono::milliseconds(g_nLoadGuardMs);
}

void CGtkView::EnforceLoadDeadline(std::chrono::steady_clock::time_point now) {
  if (!(m_bPending || webkit_web_view_is_loading(m_view))) return;
  if (m_bTimedOut) {
    // Still loading a while after its stop: the page's process is stuck in
    // what it was sent. It is ended; the next load starts another. What the
    // page shows was decided at the stop.
    if (!m_bEndedAtDeadline && now - m_stoppedAt >= std::chrono::milliseconds(2000)) {
      m_bEndedAtDeadline = true;
      webkit_web_view_terminate_web_process(m_view);
    }
    return;
  }
  if (!DeadlinePassed(now)) return;
  const bool bQuiet = now - m_lastProgress >= std::chrono::milliseconds(g_nLoadDeadlineMs);
  m_bTimedOut = true;
  m_bStopping = true;
  m_stoppedAt = now;
  m_bPending = false;
  m_bFailed = true;
  const std::wstring url = W(webkit_web_view_get_uri(m_view));
  if (bQuiet)
    KiroLogOutToFileW(L"web", L"Lumenfold.dll", 2, __FILE__, __LINE__, L"CGtkView::EnforceLoadDeadline",
                      L"[%s] the page's load made no progress for %d ms", L"CGtkView::EnforceLoadDeadline",
                      static_cast<int>(g_nLoadDeadlineMs));
  else
    KiroLogOutToFileW(L"web", L"Lumenfold.dll", 2, __FILE__, __LINE__, L"CGtkView::EnforceLoadDeadline",
                      L"[%s] the page did not load within %d ms", L"CGtkView::EnforceLoadDeadline",
                      static_cast<int>(g_nLoadGuardMs));
  // The cancel this makes is not told as a failure of its own.
  webkit_web_view_stop_loading(m_view);
  m_events->OnLoadFailed(url, WEBKIT_NETWORK_ERROR_FAILED, PwWebErrorTimeout, L"the page did not load in time");
}

// Each resource of the page tells its start and its end as progress (the
// engine's resources tell no data; the load's estimated progress does). Its
// signals go to the web view, and end with it.
void CGtkView::OnResourceStarted(WebKitWebView* v, WebKitWebResource* r, WebKitURIRequest*, gpointer p) {
  static_cast<CGtkView*>(p)->NoteProgress();
  g_signal_connect_object(r, "finished", G_CALLBACK(+[](WebKitWebResource*, gpointer w) { NoteProgressOf(w); }), v,
                          G_CONNECT_DEFAULT);
  g_signal_connect_object(r, "failed",
                          G_CALLBACK(+[](WebKitWebResource*, GError*, gpointer w) { NoteProgressOf(w); }), v,
                          G_CONNECT_DEFAULT);
}

void CGtkEngine::TellFinished() {
  if (m_finished.empty()) return;
  // A view that is not among those with work is not loading.
  for (auto* v : m_active)
    if (v->m_bPending || webkit_web_view_is_loading(v->m_view)) return;
  while (!m_finished.empty()) {
    auto [pView, url] = std::move(m_finished.begin()->second);
    m_finished.erase(m_finished.begin());
    // A view gone while its finish was held was forgotten with it.
    pView->m_events->OnLoadFinished(url);
  }
}

CGtkView::CGtkView(CGtkEngine* engine, PwWebViewEvents* events, const PwWebViewOptions& o)
    : m_engine(engine), m_events(events), m_bHostObject(o.bHostObject) {
  m_view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", engine->Context(), "network-session",
                                        engine->Session(), nullptr));
  if (!m_view) return;
  g_object_ref_sink(m_view);
  g_object_set_data(G_OBJECT(m_view), kViewKey, this);
  WebKitSettings* s = webkit_web_view_get_settings(m_view);
  webkit_settings_set_enable_developer_extras(s, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(s, TRUE);
  TurnOffUnboundedStores(s);
  if (!o.userAgentExtra.empty()) {
    const std::string extra = U8(o.userAgentExtra);
    const std::string ua = std::string(webkit_settings_get_user_agent(s)) + (extra[0] == ' ' ? "" : " ") + extra;
    webkit_settings_set_user_agent(s, ua.c_str());
    // The engine keeps its own for a text that is no header value it takes
    // (a product of two versions, "Name/1/2").
    if (ua != webkit_settings_get_user_agent(s))
      KiroLogOutToFileW(L"web", L"Lumenfold.dll", 1, __FILE__, __LINE__, L"CGtkView::CGtkView",
                        L"[%s] the engine refused the user agent [%s]", L"CGtkView::CGtkView", W(ua.c_str()).c_str());
  }
  if (o.bBackground) SetBackground(o.argbBackground);
  m_window = gtk_window_new();
  gtk_window_set_decorated(GTK_WINDOW(m_window), FALSE);
  gtk_window_set_child(GTK_WINDOW(m_window), GTK_WIDGET(m_view));
  SetRect(o.rect, true);
  gtk_window_present(GTK_WINDOW(m_window));

  g_signal_connect(m_view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(m_view, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(m_view, "resource-load-started", G_CALLBACK(OnResourceStarted), this);
  g_signal_connect_swapped(m_view, "notify::estimated-load-progress", G_CALLBACK(+[](CGtkView* self) {
                             self->NoteProgress();
                           }),
                           this);
  g_signal_connect(m_view, "load-failed", G_CALLBACK(OnLoadFailed), this);
  g_signal_connect(m_view, "load-failed-with-tls-errors", G_CALLBACK(OnTlsFailed), this);
  g_signal_connect(m_view, "web-process-terminated", G_CALLBACK(OnTerminated), this);
  g_signal_connect(m_view, "user-message-received", G_CALLBACK(OnUserMessage), this);
  g_signal_connect(m_view, "close", G_CALLBACK(OnClose), this);
  g_signal_connect(m_view, "enter-fullscreen", G_CALLBACK(OnEnterFullscreen), this);
  g_signal_connect(m_view, "leave-fullscreen", G_CALLBACK(OnLeaveFullscreen), this);
  g_signal_connect(m_view, "context-menu", G_CALLBACK(OnContextMenu), this);
  g_signal_connect(m_view, "script-dialog", G_CALLBACK(OnScriptDialog), this);
  g_signal_connect(m_view, "print", G_CALLBACK(OnPrint), this);
  g_signal_connect(m_view, "run-file-chooser", G_CALLBACK(OnFileChooser), this);
  WebKitUserContentManager* m = webkit_web_view_get_user_content_manager(m_view);
  g_signal_connect(m, "script-message-with-reply-received::lxbridge", G_CALLBACK(OnScriptMessage), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(m, "lxbridge", kBridgeWorld);
  GtkEventController* keys = gtk_event_controller_key_new();
  g_signal_connect(keys, "key-pressed", G_CALLBACK(OnKey), this);
  gtk_widget_add_controller(GTK_WIDGET(m_view), keys);
  SetBridgeNames({});
}

CGtkView::~CGtkView() {
  *m_alive = false;
  Touch();
  m_engine->Forget(this);
  if (!m_view) return;
  g_signal_handlers_disconnect_by_data(m_view, this);
  g_object_set_data(G_OBJECT(m_view), kViewKey, nullptr);
  WebKitUserContentManager* m = webkit_web_view_get_user_content_manager(m_view);
  g_signal_handlers_disconnect_by_data(m, this);
  webkit_user_content_manager_unregister_script_message_handler(m, "lxbridge", kBridgeWorld);
  gtk_window_destroy(GTK_WINDOW(m_window));
  g_object_unref(m_view);
}

// A response the server asks to be saved rather than shown.
bool IsAttachment(WebKitURIResponse* response) {
  SoupMessageHeaders* h = response ? webkit_uri_response_get_http_headers(response) : nullptr;
  const char* disposition = h ? soup_message_headers_get_one(h, "Content-Disposition") : nullptr;
  if (!disposition) return false;
  while (g_ascii_isspace(*disposition)) ++disposition;
  return g_ascii_strncasecmp(disposition, "attachment", 10) == 0;
}

// The origin of an address ("http://host:port"), empty for an address of
// no origin of its own (data:, about:).
std::string OriginOf(const char* uri) {
  if (!uri || !*uri) return {};
  WebKitSecurityOrigin* o = webkit_security_origin_new_for_uri(uri);
  if (!o) return {};
  gchar* text = webkit_security_origin_to_string(o);
  std::string out = text ? text : "";
  g_free(text);
  webkit_security_origin_unref(o);
  return out;
}

// Whether the top document asked for the request. Its referrer is the only
// word of the asking document the engine passes on: the engine writes it
// from that document's address (its origin at least; a document can leave
// it out, never choose it). A document of the top document's origin speaks
// as the top document (it can reach into the top document anyway); a frame
// of another origin, one that gives no referrer, and a request before any
// document are not known to be the top document.
bool AskedByTopDocument(WebKitURIRequest* request, const std::wstring& topUrl) {
  SoupMessageHeaders* h = webkit_uri_request_get_http_headers(request);
  const char* referrer = h ? soup_message_headers_get_one(h, "Referer") : nullptr;
  const std::string asking = OriginOf(referrer);
  return !asking.empty() && asking == OriginOf(U8(topUrl).c_str());
}

gboolean CGtkView::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* d, WebKitPolicyDecisionType t, gpointer p) {
  auto* self = static_cast<CGtkView*>(p);
  auto alive = self->m_alive;
  self->Wake();
  if (t == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    WebKitNavigationAction* a = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(d));
    WebKitURIRequest* request = webkit_navigation_action_get_request(a);
    const char* uri = webkit_uri_request_get_uri(request);
    // The element opens what it lets through itself; the engine never makes
    // a window of its own. The engine does not tell which frame asked: only
    // a request known to come from the top document is passed on, with its
    // address; any other is refused.
    webkit_policy_decision_ignore(d);
    if (!AskedByTopDocument(request, self->m_strCommitted)) {
      self->Refuse("new window", uri);
      return TRUE;
    }
    self->m_events->OnNewWindowRequested(W(uri), self->m_strCommitted);
    return TRUE;
  }
  // The stopped load goes no further (a redirect, its answer).
  if (self->m_bStopping &&
      (t == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION || t == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)) {
    webkit_policy_decision_ignore(d);
    return TRUE;
  }
  if (t == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    WebKitNavigationAction* a = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(d));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(a));
    const std::string url = uri ? uri : "";
    // Web loads are told at their response, where the engine knows the frame.
    // Here the engine does not tell which frame navigates: any other scheme
    // (a client link) is let through, and told where the engine knows the
    // frame that loads it: by the page process for a frame inside the page
    // (which speaks with its own document's address), at its failed load for
    // the top frame (with the top document's). The engine shows none of them.
    if (IsShownScheme(url.c_str())) return FALSE;
    self->Pass(W(url.c_str()));
    webkit_policy_decision_use(d);
    return TRUE;
  }
  if (t == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* r = WEBKIT_RESPONSE_POLICY_DECISION(d);
    const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(r));
    const std::wstring url = W(uri);
    const bool bMain = webkit_response_policy_decision_is_main_frame_main_resource(r);
    // What the engine cannot show, or is sent as an attachment, would be
    // saved as a download.
    if (!webkit_response_policy_decision_is_mime_type_supported(r) ||
        IsAttachment(webkit_response_policy_decision_get_response(r))) {
      webkit_policy_decision_ignore(d);
      if (bMain) self->m_bPending = false;
      self->Refuse("download", uri);
      return TRUE;
    }
    // The top document navigates itself; a frame inside it is not named by
    // the engine.
    const bool go = self->m_events->OnNavigationStarting(url, bMain, bMain ? self->m_strCommitted : std::wstring());
    if (!*alive) return TRUE;
    if (go) webkit_policy_decision_use(d);
    else {
      webkit_policy_decision_ignore(d);
      if (bMain) self->m_bPending = false;
    }
    return TRUE;
  }
  return FALSE;
}

void CGtkView::OnLoadChanged(WebKitWebView* v, WebKitLoadEvent e, gpointer p) {
  auto* self = static_cast<CGtkView*>(p);
  self->NoteProgress();
  if (self->m_bStopping) {
    // The stopped load's own steps: its failure was told at the stop. One
    // the engine begins only now (it was stopped before it began) is
    // stopped again.
    if (e == WEBKIT_LOAD_STARTED) webkit_web_view_stop_loading(v);
    if (e == WEBKIT_LOAD_FINISHED) {
      self->m_bStopping = false;
      self->m_bPending = false;
    }
    return;
  }
  switch (e) {
    case WEBKIT_LOAD_STARTED:
      // A load the page began itself is work too, with a deadline of its own.
      self->Wake();
      self->DropPaintQuestion();
      if (!self->m_bPending) self->StartLoadClock();
      self->m_bPending = false;
      self->m_bFailedBefore = self->m_bFailed;
      self->m_bFailed = false;
      break;
    case WEBKIT_LOAD_COMMITTED:
      self->m_passed.clear();  // what frames of the page before had asked is gone with them
      self->m_strCommitted = W(webkit_web_view_get_uri(v));
      self->m_events->OnLoadCommitted(self->m_strCommitted);
      break;
    case WEBKIT_LOAD_FINISHED:
      self->m_bPending = false;
      if (!self->m_bFailed) {
        self->m_bPaintDue = true;
        self->Wake();
        self->m_nPaintTries = 0;
        self->m_engine->HoldFinish(self, W(webkit_web_view_get_uri(v)));
      }
      break;
    default: break;
  }
}

gboolean CGtkView::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer p) {
  auto* self = static_cast<CGtkView*>(p);
  self->m_bPending = false;
  if (self->m_bStopping) return TRUE;  // told at the stop
  // The top frame's client link, let through: told now, by the top document.
  // Taken by the element, the page stays as it was; else it fails as a page
  // the engine cannot show.
  if (const std::wstring url = W(uri); self->FindPassed(url) != self->m_passed.end()) {
    self->Told(url);
    const auto alive = self->m_alive;
    const bool go = self->m_events->OnNavigationStarting(url, true, self->m_strCommitted);
    if (!*alive) return TRUE;
    if (!go) {
      self->m_bFailed = self->m_bFailedBefore;
      return TRUE;
    }
  }
  // A load we or the page stopped (cancelled, replaced by a policy answer)
  // is not a failure of the page.
  if (error && ((error->domain == WEBKIT_NETWORK_ERROR && error->code == WEBKIT_NETWORK_ERROR_CANCELLED) ||
                (error->domain == WEBKIT_POLICY_ERROR &&
                 error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)))
    return TRUE;
  self->m_bFailed = true;
  self->m_events->OnLoadFailed(W(uri), error ? error->code : -1,
                               error ? WebKitGtkErrorStatus(error->domain, error->code) : PwWebErrorUnknown,
                               W(error ? error->message : ""));
  return TRUE;  // the element shows its own failure view
}

gboolean CGtkView::OnTlsFailed(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags f, gpointer p) {
  auto* self = static_cast<CGtkView*>(p);
  self->m_bPending = false;
  self->m_bFailed = true;
  const bool bDate = (f & (G_TLS_CERTIFICATE_EXPIRED | G_TLS_CERTIFICATE_NOT_ACTIVATED)) != 0;
  self->m_events->OnCertificateFailed(W(uri), bDate ? -201 : -202);
  return TRUE;
}

void CGtkView::OnTerminated(WebKitWebView*, WebKitWebProcessTerminationReason r, gpointer p) {
  auto* self = static_cast<CGtkView*>(p);
  self->m_bPending = false;
  self->m_passed.clear();
  if (self->m_bEndedAtDeadline) {
    self->m_bEndedAtDeadline = false;
    self->m_bStopping = false;
    return;
  }
  const int status = r == WEBKIT_WEB_PROCESS_CRASHED                 ? PwWebCrashed
                     : r == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? PwWebOutOfMemory
                                                                     : PwWebEnded;
  self->m_events->OnProcessTerminated(status);
}

// A frame inside the page loads a client link; the page process tells its
// document's address (empty when it cannot tell which frame it was).
gboolean CGtkView::OnUserMessage(WebKitWebView*, WebKitUserMessage* message, gpointer p) {
  if (g_strcmp0(webkit_user_message_get_name(message), webkitgtk::kFrameNavigationMessage) != 0) return FALSE;
  GVariant* params = webkit_user_message_get_parameters(message);
  if (!params || !g_variant_is_of_type(params, G_VARIANT_TYPE("(ss)"))) return TRUE;
  const char* url = nullptr;
  const char* frameUrl = nullptr;
  g_variant_get(params, "(&s&s)", &url, &frameUrl);
  auto* self = static_cast<CGtkView*>(p);
  self->Told(W(url));
  self->Wake();
  if (self->m_bStopping) return TRUE;
  self->m_events->OnNavigationStarting(W(url), false, W(frameUrl));
  return TRUE;
}

void CGtkView::OnClose(WebKitWebView*, gpointer p) { static_cast<CGtkView*>(p)->m_events->OnCloseRequested(); }
gboolean CGtkView::OnEnterFullscreen(WebKitWebView*, gpointer p) {
  static_cast<CGtkView*>(p)->m_events->OnFullscreenChanged(true);
  return FALSE;
}
gboolean CGtkView::OnLeaveFullscreen(WebKitWebView*, gpointer p) {
  static_cast<CGtkView*>(p)->m_events->OnFullscreenChanged(false);
  return FALSE;
}
// The engine's own menu never shows: the element's owner builds its menu
// from what is under the mouse. The engine does not tell whether the
// clipboard holds anything: an editable field offers paste.
gboolean CGtkView::OnContextMenu(WebKitWebView*, WebKitContextMenu*, WebKitHitTestResult* hit, gpointer p) {
  PwWebContextMenuFacts f;
  if (hit) {
    const bool bSelection = webkit_hit_test_result_context_is_selection(hit);
    if (webkit_hit_test_result_context_is_link(hit)) {
      f.typeFlags |= 0x04;
      f.linkUrl = W(webkit_hit_test_result_get_link_uri(hit));
    }
    if (webkit_hit_test_result_context_is_image(hit)) {
      f.typeFlags |= 0x08;
      f.sourceUrl = W(webkit_hit_test_result_get_image_uri(hit));
    }
    if (bSelection) f.typeFlags |= 0x10;
    if (webkit_hit_test_result_context_is_editable(hit)) {
      f.typeFlags |= 0x20;
      f.editStateFlags = 0x10 | 0x40 | (bSelection ? 0x04 | 0x08 : 0);
    }
  }
  static_cast<CGtkView*>(p)->m_events->OnContextMenu(f);
  return TRUE;
}

gboolean CGtkView::OnKey(GtkEventControllerKey*, guint keyval, guint, GdkModifierType, gpointer p) {
  if (keyval == GDK_KEY_Escape) static_cast<CGtkView*>(p)->m_events->OnEscapeKey();
  return FALSE;
}

gboolean CGtkView::OnScriptMessage(WebKitUserContentManager*, JSCValue* v, WebKitScriptMessageReply* reply,
                                   gpointer p) {
  auto* self = static_cast<CGtkView*>(p);
  std::wstring method, frameUrl;
  std::vector<PwWebValue> args;
  bool bOutOfRange = false;
  if (v && jsc_value_is_object(v)) {
    JSCValue* m = jsc_value_object_get_property(v, "m");
    if (m && jsc_value_is_string(m)) method = ValueOf(m).text;
    if (m) g_object_unref(m);
    frameUrl = TextProperty(v, "u");
    JSCValue* a = jsc_value_object_get_property(v, "a");
    if (a && jsc_value_is_array(a)) {
      JSCValue* len = jsc_value_object_get_property(a, "length");
      const int n = len ? jsc_value_to_int32(len) : 0;
      if (len) g_object_unref(len);
      for (int i = 0; i < n && i < 64; ++i) {
        JSCValue* e = jsc_value_object_get_property_at_index(a, static_cast<guint>(i));
        args.push_back(ValueOf(e, &bOutOfRange));
        if (e) g_object_unref(e);
      }
    }
    if (a) g_object_unref(a);
  }
  if (method.empty()) {
    webkit_script_message_reply_return_error_message(reply, "no method");
    return TRUE;
  }
  if (bOutOfRange) {
    webkit_script_message_reply_return_error_message(reply, "wrong argument");
    return TRUE;
  }
  const std::shared_ptr<bool> alive = self->m_alive;
  const PwWebValue answer = self->m_events->OnScriptCall(method, args, frameUrl);
  JSCValue* out = JsValue(jsc_value_get_context(v), answer);
  webkit_script_message_reply_return_value(reply, out);
  g_object_unref(out);
  // What the page does with the answer counts as its work in flight.
  if (*alive) {
    self->m_bEchoDue = true;
    self->Wake();
  }
  return TRUE;
}

struct CallData {
  CGtkView* self;
  std::shared_ptr<bool> alive;
  PwWebView::ScriptDone done;
  bool bAnswerRead;
  std::wstring name;
};

void CGtkView::CallFunction(const std::wstring& name, const std::vector<std::wstring>& args, bool bAnswerRead,
                            ScriptDone done) {
  std::string script = "(function(){var r=window[";
  script += JsString(U8(name));
  script += "](";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) script += ',';
    script += JsString(U8(args[i]));
  }
  // An answer nobody reads stays in the page. Values the engine cannot hand
  // back (objects) come back as their JSON; a text longer than the limit is
  // told by its length only, so that it never leaves the page. The page's
  // own functions (JSON's included) may be anything: only the type and the
  // length of what they give are trusted.
  if (!bAnswerRead) {
    script += ");return null;})()";
  } else {
    script +=
        ");if(r===undefined||r===null)return null;var t=typeof r;"
        "if(t==='number'||t==='boolean')return r;"
        "if(t!=='string'){r=JSON.stringify(r);if(typeof r!=='string')return null;}"
        "return r.length>" +
        std::to_string(kPwWebAnswerLength) + "?{lxlength:r.length}:r;})()";
  }
  CallStarted();
  Wake();
  auto* data = new CallData{this, m_alive, std::move(done), bAnswerRead, name};
  webkit_web_view_evaluate_javascript(
      m_view, script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* src, GAsyncResult* res, gpointer p) {
        std::unique_ptr<CallData> d(static_cast<CallData*>(p));
        GError* error = nullptr;
        JSCValue* v = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(src), res, &error);
        bool ok = error == nullptr;
        PwWebValue value;
        // The script answers an object only for a text past the limit.
        if (ok && v && jsc_value_is_object(v)) {
          ok = false;
          KiroLogOutToFileW(L"web", L"Lumenfold.dll", 2, __FILE__, __LINE__, L"CGtkView::CallFunction",
                            L"[%s] the answer of %s is longer than %d characters: dropped", L"CGtkView::CallFunction",
                            d->name.substr(0, 64).c_str(), static_cast<int>(kPwWebAnswerLength));
        } else if (ok && v && d->bAnswerRead) {
          value = ValueOf(v);
        }
        if (v) g_object_unref(v);
        if (error) g_error_free(error);
        if (!*d->alive) return;
        d->self->CallEnded();
        if (d->done) d->done(ok, value);
      },
      data);
}

// What the page has at a point, as the engine's hit test would tell it:
// the innermost link around the element, a picture, an editable field (what
// editing it allows) and a selection.
constexpr const char* kHitTestScript =
    "(function(x,y){var e=document.elementFromPoint(x,y);if(!e)return null;"
    "var t=0,ed=0,link='',src='';var sel=window.getSelection();"
    "var hasSel=!!(sel&&!sel.isCollapsed&&String(sel).length>0);"
    "for(var n=e;n;n=n.parentElement){if(n.tagName==='A'&&n.href){link=n.href;break;}}"
    "if(link)t|=0x04;"
    "if(e.tagName==='IMG'&&(e.currentSrc||e.src)){t|=0x08;src=e.currentSrc||e.src;}"
    "var field=(e.tagName==='INPUT'||e.tagName==='TEXTAREA')&&!e.readOnly&&!e.disabled;"
    "if(field||e.isContentEditable){t|=0x20;"
    "var v=field?String(e.value||''):String(e.textContent||'');"
    "var part=field&&e.selectionStart!==null&&e.selectionEnd>e.selectionStart;"
    "if(part||hasSel)ed|=0x0C;ed|=0x10;if(v.length)ed|=0x40;}"
    "if(hasSel)t|=0x10;return {t:t,e:ed,m:0,l:link,s:src};})";

std::int32_t IntProperty(JSCValue* o, const char* name) {
  JSCValue* v = jsc_value_object_get_property(o, name);
  const std::int32_t n = v && jsc_value_is_number(v) ? jsc_value_to_int32(v) : 0;
  if (v) g_object_unref(v);
  return n;
}


struct HitData {
  CGtkView* self;
  std::shared_ptr<bool> alive;
};

void CGtkView::ContextMenuAt(int x, int y) {
  const std::string script = std::string(kHitTestScript) + "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  CallStarted();
  Wake();
  webkit_web_view_evaluate_javascript(
      m_view, script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* src, GAsyncResult* res, gpointer p) {
        std::unique_ptr<HitData> d(static_cast<HitData*>(p));
        GError* error = nullptr;
        JSCValue* v = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(src), res, &error);
        if (error) g_error_free(error);
        const bool bFound = v && jsc_value_is_object(v);
        PwWebContextMenuFacts f;
        if (bFound) {
          f.typeFlags = IntProperty(v, "t");
          f.editStateFlags = IntProperty(v, "e");
          f.mediaStateType = IntProperty(v, "m");
          f.linkUrl = TextProperty(v, "l");
          f.sourceUrl = TextProperty(v, "s");
        }
        if (v) g_object_unref(v);
        if (!*d->alive) return;
        d->self->CallEnded();
        if (bFound) d->self->m_events->OnContextMenu(f);
      },
      new HitData{this, m_alive});
}

struct SnapData {
  CGtkView* self;
  std::shared_ptr<bool> alive;
  std::function<void(PwWebView::Shot)> done;
};

// The texture's pixels as a cairo picture: the default memory layout of GDK
// is cairo's premultiplied ARGB32.
PwWebView::Shot PictureOfTexture(GdkTexture* t) {
  const int cx = gdk_texture_get_width(t), cy = gdk_texture_get_height(t);
  if (cx <= 0 || cy <= 0 || std::int64_t(cx) * cy > (std::int64_t(1) << 26)) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  gdk_texture_download(t, cairo_image_surface_get_data(s), static_cast<gsize>(cairo_image_surface_get_stride(s)));
  cairo_surface_mark_dirty(s);
  return PwWebView::Shot(s, cairo_surface_destroy);
}

// Two animation frames after the question the page has been laid out and
// drawn at the size it tells; asked in a world of its own, so the page's
// scripts cannot answer for it.
constexpr const char* kPaintedScript =
    "return await new Promise(function(r){requestAnimationFrame(function(){"
    "requestAnimationFrame(function(){r(innerWidth+'x'+innerHeight);});});});";
constexpr const char* kPaintWorld = "lxpaint";
struct EchoData {
  CGtkView* self;
  std::shared_ptr<bool> alive;
};
// A page that keeps another size than asked (it cannot be laid out at it)
// counts as drawn after this many answers.
constexpr int kPaintTries = 20;
std::int64_t g_nPaintAnswerLimitMs = kWebKitGtkPaintAnswerLimitMs;

// The answer limit as it applies now. On the virtual clock a page's answer
// that came past the limit would change the run with the machine's load:
// there it is awaited kPwWebScriptCallHangFactor times longer, and a page
// still silent then hangs, which ends the run with a message.
std::int64_t AnswerLimitMs() {
  return UiLoop::Instance().IsVirtual() ? g_nPaintAnswerLimitMs * kPwWebScriptCallHangFactor : g_nPaintAnswerLimitMs;
}

[[noreturn]] void PageHangs(const char* what, std::int64_t ms) {
  std::fprintf(stderr, "lumenfold: the page %s within %lld ms: the page hangs\n", what, static_cast<long long>(ms));
  std::abort();
}

void CGtkView::EnforceCallLimit(std::chrono::steady_clock::time_point now) {
  if (m_nCalls == 0) {
    m_bCallsEnded = false;
    return;
  }
  const std::int64_t nLimitMs = AnswerLimitMs();
  if (m_bCallsEnded || now - m_callProgress < std::chrono::milliseconds(nLimitMs)) return;
  if (UiLoop::Instance().IsVirtual()) PageHangs("answered none of its calls", nLimitMs);
  m_bCallsEnded = true;
  KiroLogOutToFileW(L"web", L"Lumenfold.dll", 2, __FILE__, __LINE__, L"CGtkView::EnforceCallLimit",
                    L"[%s] the page answered none of %d call(s) within %d ms: its process is ended",
                    L"CGtkView::EnforceCallLimit", m_nCalls, static_cast<int>(g_nPaintAnswerLimitMs));
  webkit_web_view_terminate_web_process(m_view);
}

void CGtkView::PumpPaint() {
  if (m_bEchoDue) {
    m_bEchoDue = false;
    CallStarted();
    Touch();
    webkit_web_view_evaluate_javascript(
        m_view, "0", -1, kPaintWorld, nullptr, nullptr,
        [](GObject* src, GAsyncResult* res, gpointer p) {
          std::unique_ptr<EchoData> d(static_cast<EchoData*>(p));
          GError* error = nullptr;
          JSCValue* v = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(src), res, &error);
          if (v) g_object_unref(v);
          if (error) g_error_free(error);
          if (*d->alive) d->self->CallEnded();
        },
        new EchoData{this, m_alive});
  }
  if (m_bPaintAsked && std::chrono::steady_clock::now() - m_paintAskedAt >= std::chrono::milliseconds(AnswerLimitMs())) {
    if (UiLoop::Instance().IsVirtual()) PageHangs("did not tell it was drawn", AnswerLimitMs());
    DropPaintQuestion();  // its answer, if it comes, is dropped
    m_bPaintDue = false;
    m_bPaintLost = true;
    ++g_paintAnswers.atLimit;
    KiroLogOutToFileW(L"web", L"Lumenfold.dll", 1, __FILE__, __LINE__, L"CGtkView::PumpPaint",
                      L"[%s] the page did not tell it was drawn within %d ms", L"CGtkView::PumpPaint",
                      static_cast<int>(g_nPaintAnswerLimitMs));
  }
  if (m_bPaintAsked || !PaintAwaited() || webkit_web_view_is_loading(m_view) || m_bPending) return;
  // Animation frames run only for a page on screen.
  if (!gtk_widget_get_mapped(GTK_WIDGET(m_view))) return;
  m_bPaintAsked = true;
  Touch();
  m_paintAskedAt = std::chrono::steady_clock::now();
  struct PaintData {
    CGtkView* self;
    std::shared_ptr<bool> alive;
    std::string size;
    std::uint64_t nAsk;
  };
  auto* data = new PaintData{this, m_alive, std::to_string(m_cx) + "x" + std::to_string(m_cy), ++m_nPaintAsk};
  webkit_web_view_call_async_javascript_function(
      m_view, kPaintedScript, -1, nullptr, kPaintWorld, nullptr, nullptr,
      [](GObject* src, GAsyncResult* res, gpointer p) {
        std::unique_ptr<PaintData> d(static_cast<PaintData*>(p));
        GError* error = nullptr;
        JSCValue* v = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(src), res, &error);
        std::string told;
        if (v && jsc_value_is_string(v)) {
          char* t = jsc_value_to_string(v);
          told = t ? t : "";
          g_free(t);
        }
        if (v) g_object_unref(v);
        if (error) g_error_free(error);
        if (!*d->alive || d->nAsk != d->self->m_nPaintAsk) return;
        CGtkView* self = d->self;
        self->m_bPaintAsked = false;
        if (!told.empty()) {
          self->m_bPaintLost = false;
          ++g_paintAnswers.fromPage;
        }
        // Asked again when the size changed meanwhile or the page is not yet
        // at it; a load started meanwhile asks on its own finish.
        const bool bAtSize = told == d->size && told == std::to_string(self->m_cx) + "x" + std::to_string(self->m_cy);
        if (bAtSize || ++self->m_nPaintTries >= kPaintTries || told.empty()) {
          self->m_bPaintDue = false;
          self->m_nPaintTries = 0;
        }
      },
      data);
}

// The cache is the session's, which every view loads through: the
// resources the engine keeps in memory (and on disk, were there a disk
// cache) are dropped for all of them.
void CGtkView::ClearCache() {
  WebKitWebsiteDataManager* m = webkit_network_session_get_website_data_manager(m_engine->Session());
  if (!m) return;
  ++m_nClears;
  Wake();
  struct ClearData {
    CGtkView* self;
    std::shared_ptr<bool> alive;
  };
  webkit_website_data_manager_clear(
      m, static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE), 0,
      nullptr,
      [](GObject* src, GAsyncResult* res, gpointer p) {
        std::unique_ptr<ClearData> d(static_cast<ClearData*>(p));
        GError* error = nullptr;
        if (!webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(src), res, &error) && error) {
          KiroLogOutToFileW(L"web", L"Lumenfold.dll", 1, __FILE__, __LINE__, L"CGtkView::ClearCache",
                            L"[%s] the cache was not cleared: %s", L"CGtkView::ClearCache", W(error->message).c_str());
          g_error_free(error);
        }
        if (!*d->alive) return;
        --d->self->m_nClears;
        d->self->Wake();
      },
      new ClearData{this, m_alive});
}

void CGtkView::Snapshot(std::function<void(Shot)> done) {
  // What a page that never told its drawing would give is not its picture.
  if (m_bPaintLost) {
    if (done) done(nullptr);
    return;
  }
  CallStarted();
  Wake();
  auto* data = new SnapData{this, m_alive, std::move(done)};
  webkit_web_view_get_snapshot(
      m_view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* src, GAsyncResult* res, gpointer p) {
        std::unique_ptr<SnapData> d(static_cast<SnapData*>(p));
        GError* error = nullptr;
        GdkTexture* t = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(src), res, &error);
        Shot picture;
        if (t) {
          picture = PictureOfTexture(t);
          g_object_unref(t);
        }
        if (error) g_error_free(error);
        if (!*d->alive) return;
        d->self->CallEnded();
        if (d->done) d->done(std::move(picture));
      },
      data);
}

}  // namespace

std::shared_ptr<PwWebEngine> WebKitGtkEngine() {
  static auto* engine = new std::shared_ptr<CGtkEngine>(std::make_shared<CGtkEngine>());
  return *engine;
}

void UseWebKitGtkEngine() { PwSetWebEngine(WebKitGtkEngine()); }

std::string WebKitGtkEngineOff() { return std::static_pointer_cast<CGtkEngine>(WebKitGtkEngine())->OffReason(); }

void SetWebKitGtkLoadDeadline(std::int64_t quietMs, std::int64_t guardMs) {
  g_nLoadDeadlineMs = quietMs > 0 ? quietMs : kWebKitGtkLoadDeadlineMs;
  g_nLoadGuardMs = guardMs > 0 ? guardMs : kWebKitGtkLoadGuardMs;
}

void SetWebKitGtkFrameLinkLimit(std::int64_t ms) {
  g_nFrameLinkLimitMs = ms > 0 ? ms : kWebKitGtkFrameLinkLimitMs;
}

void SetWebKitGtkPaintAnswerLimit(std::int64_t ms) {
  g_nPaintAnswerLimitMs = ms > 0 ? ms : kWebKitGtkPaintAnswerLimitMs;
}
WebKitGtkPaintAnswers WebKitGtkPaintAnswerCounts() { return g_paintAnswers; }

int WebKitGtkErrorStatus(std::uint32_t domain, int code) {
  if (domain == G_RESOLVER_ERROR) return PwWebErrorHostNameNotResolved;
  if (domain == G_IO_ERROR) {
    switch (code) {
      case G_IO_ERROR_TIMED_OUT: return PwWebErrorTimeout;
      case G_IO_ERROR_CONNECTION_REFUSED:
      case G_IO_ERROR_PROXY_FAILED: return PwWebErrorCannotConnect;
      case G_IO_ERROR_HOST_NOT_FOUND: return PwWebErrorHostNameNotResolved;
      case G_IO_ERROR_HOST_UNREACHABLE:
      case G_IO_ERROR_NETWORK_UNREACHABLE: return PwWebErrorServerUnreachable;
      case G_IO_ERROR_CONNECTION_CLOSED: return PwWebErrorConnectionReset;
      case G_IO_ERROR_NOT_CONNECTED: return PwWebErrorDisconnected;
      case G_IO_ERROR_PROXY_AUTH_FAILED:
      case G_IO_ERROR_PROXY_NEED_AUTH: return PwWebErrorValidProxyAuthenticationRequired;
      case G_IO_ERROR_CANCELLED: return PwWebErrorOperationCanceled;
      default: return PwWebErrorUnknown;
    }
  }
  if (domain == G_TLS_ERROR) {
    switch (code) {
      case G_TLS_ERROR_BAD_CERTIFICATE: return PwWebErrorCertificateIsInvalid;
      case G_TLS_ERROR_CERTIFICATE_REQUIRED: return PwWebErrorClientCertificateContainsErrors;
      case G_TLS_ERROR_EOF: return PwWebErrorConnectionReset;
      default: return PwWebErrorUnknown;
    }
  }
  if (domain == SOUP_SESSION_ERROR) {
    switch (code) {
      case SOUP_SESSION_ERROR_PARSING:
      case SOUP_SESSION_ERROR_ENCODING: return PwWebErrorHttpInvalidServerResponse;
      case SOUP_SESSION_ERROR_TOO_MANY_REDIRECTS:
      case SOUP_SESSION_ERROR_REDIRECT_NO_LOCATION:
      case SOUP_SESSION_ERROR_REDIRECT_BAD_URI: return PwWebErrorRedirectFailed;
      default: return PwWebErrorUnknown;
    }
  }
  if (domain == WEBKIT_NETWORK_ERROR) {
    switch (code) {
      case WEBKIT_NETWORK_ERROR_TRANSPORT: return PwWebErrorDisconnected;
      case WEBKIT_NETWORK_ERROR_CANCELLED: return PwWebErrorOperationCanceled;
      default: return PwWebErrorUnknown;
    }
  }
  if (domain == WEBKIT_POLICY_ERROR) {
    switch (code) {
      case WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT: return PwWebErrorCannotConnect;
      case WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE: return PwWebErrorOperationCanceled;
      default: return PwWebErrorUnknown;
    }
  }
  return PwWebErrorUnknown;
}

std::uint64_t WebKitGtkWindowPlacements() { return g_nWindowPlacements; }
std::uint64_t WebKitGtkContextTurns() { return g_nIterations; }

}  // namespace lx::plat
