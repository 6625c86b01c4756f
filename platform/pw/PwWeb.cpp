// The webkit and WebView2 elements over the installed web engine.
#include "pw/PwWeb.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "basalt/PlatformResets.h"
#include "com/Text.h"
#include "pw/PwKindsImpl.h"
#include "pw/PwPaint.h"
#include "pw/PwPictures.h"
#include "pw/PwUtil.h"
#include "pw/PwWebEngine.h"

namespace lx::plat {
class CPwWebCore;
}
// The shared inside of a browser element (records for tests).
struct IPwWebCoreAccess : IUnknown {
  virtual lx::plat::CPwWebCore* GetWebCore() = 0;
};
LX_DECLARE_IID(IPwWebCoreAccess, "{C8F1D2A4-7B35-4E69-9A0C-5E4B3D2F1A87}");

namespace lx::plat {
template <> struct PwParentOf<IPwWebkit> { using type = IPwControl; };
template <> struct PwParentOf<IPwWebkit3> { using type = IPwControl; };

namespace {

std::shared_ptr<PwWebEngine>& Engine() {
  static auto* e = new std::shared_ptr<PwWebEngine>();
  return *e;
}

std::wstring& ScriptCaller() {
  static auto* s = new std::wstring();
  return *s;
}

std::map<std::wstring, std::wstring>& Webkit3Settings() {
  static auto* m = new std::map<std::wstring, std::wstring>();
  return *m;
}

std::wstring Bool01(bool b) { return b ? L"1" : L"0"; }

// Calls one member of the element core on a click of its retry button.
class CRetryListener : public lx::com::TComObject<CRetryListener, IPwEventListener> {
 public:
  explicit CRetryListener(std::function<void()> onClick) : m_onClick(std::move(onClick)) {}
  void Cut() { m_onClick = nullptr; }
  HRESULT GetTypeInfoCount(UINT* p) override { if (p) *p = 0; return S_OK; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT OnPwEvent(LONG nEventId, IPwElement*, IRkData*) override {
    if (nEventId == PwEvent::Click && m_onClick) {
      auto f = m_onClick;
      f();
    }
    return S_OK;
  }
  HRESULT OnPwNameEvent(LPCWSTR, IPwElement*, IRkData*) override { return S_OK; }

 private:
  std::function<void()> m_onClick;
};

void VariantFromValue(const PwWebValue& v, VARIANT* out) {
  VariantInit(out);
  switch (v.kind) {
    case PwWebValue::Text:
    case PwWebValue::Json:
      out->vt = VT_BSTR;
      out->bstrVal = SysAllocStringLen(v.text.data(), static_cast<UINT>(v.text.size()));
      break;
    case PwWebValue::Int:
      out->vt = VT_I4;
      out->lVal = static_cast<LONG>(v.n);
      break;
    case PwWebValue::Bool:
      out->vt = VT_BOOL;
      out->boolVal = v.n ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    default: break;
  }
}

// The answer a sink left in its result place. Yes/no comes as type 12
// holding -1 or 0 (or as a plain boolean).
PwWebValue ValueFromVariant(const VARIANT& v) {
  switch (v.vt) {
    case VT_BSTR: return PwWebValue::MakeText(std::wstring(lx::com::BstrView(v.bstrVal)));
    case VT_I4:
    case VT_INT: return PwWebValue::MakeInt(v.lVal);
    case VT_I2: return PwWebValue::MakeInt(v.iVal);
    case VT_UI4: return PwWebValue::MakeInt(v.ulVal);
    case VT_BOOL:
    case VT_VARIANT: return PwWebValue::MakeBool(v.boolVal != 0);
    default: return PwWebValue();
  }
}

// A value as the record shows it, its text cut to the length a line keeps.
std::wstring ValueText(const PwWebValue& v) {
  switch (v.kind) {
    case PwWebValue::Text: return L"\"" + v.text.substr(0, kPwWebCallLength) + L"\"";
    case PwWebValue::Json: return v.text.substr(0, kPwWebCallLength);
    case PwWebValue::Int: return std::to_wstring(v.n);
    case PwWebValue::Bool: return v.n ? L"true" : L"false";
    default: return L"null";
  }
}

}  // namespace

namespace {
PwWebAddressMap& AddressMap() {
  static PwWebAddressMap map;
  return map;
}
}  // namespace

void PwSetWebAddressMap(PwWebAddressMap map) { AddressMap() = std::move(map); }
std::wstring PwWebToServed(const std::wstring& url) {
  return AddressMap().toServed ? AddressMap().toServed(url) : url;
}
std::wstring PwWebFromServed(const std::wstring& url) {
  return AddressMap().fromServed ? AddressMap().fromServed(url) : url;
}

void PwSetWebEngine(std::shared_ptr<PwWebEngine> engine) { Engine() = std::move(engine); }
std::shared_ptr<PwWebEngine> PwGetWebEngine() { return Engine(); }

namespace {
std::int64_t g_nScriptCallGuardMs = kPwWebScriptCallGuardMs;
}  // namespace
void PwSetWebScriptCallGuard(std::int64_t ms) { g_nScriptCallGuardMs = ms > 0 ? ms : kPwWebScriptCallGuardMs; }

namespace {
bool g_bWebCallRecording = true;
}  // namespace

bool PwWebWaitIdle(std::int64_t deadlineMs) {
  auto engine = Engine();
  if (!engine) return true;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  for (;;) {
    UiLoop::Instance().PumpUntilIdle();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (!engine->Busy()) return true;
    if (left <= 0) return false;
    engine->WaitIdle(left);
  }
}

namespace {
// The elements that have a view, in the order the views were made, so that
// views follow moves the elements are not told of (an ancestor or the host
// window moved).
// Each is found by its element's node too: the painter asks for every
// element it draws.
// The idle pass measures only the views whose place may have changed: those
// at or below a node whose place, shown state or parent changed since their
// last measure (the nodes holding a view note it), and every view when a
// host window moved; a pass without a note does nothing.
struct FollowedCores {
  std::vector<CPwWebCore*> order;
  std::unordered_map<const CPwWebCore*, std::uint64_t> members;  // -> its place in order
  std::uint64_t nNext = 0;
  std::unordered_map<const CPwNode*, CPwWebCore*> byNode;
  // The views the next pass measures, each once.
  std::vector<CPwWebCore*> dirty;
  std::unordered_set<const CPwWebCore*> dirtySet;
  // The screen rectangles of the host windows views were measured in, as
  // the last pass or measure saw them.
  std::unordered_map<HWND, RECT> hosts;
};
FollowedCores& Followed() {
  static auto* f = new FollowedCores();
  return *f;
}
const std::vector<CPwWebCore*>& CoresWithView() { return Followed().order; }
bool IsFollowed(const CPwWebCore* c) { return Followed().members.count(c) != 0; }
void StartFollowing(CPwWebCore* c, CPwNode* pNode) {
  FollowedCores& f = Followed();
  if (!f.members.emplace(c, f.nNext).second) return;
  ++f.nNext;
  f.order.push_back(c);
  f.byNode.emplace(pNode, c);
  PwHoldView(pNode);
}
void StopFollowing(CPwWebCore* c, const CPwNode* pNode) {
  FollowedCores& f = Followed();
  if (!f.members.erase(c)) return;
  std::erase(f.order, c);
  if (auto it = f.byNode.find(pNode); it != f.byNode.end() && it->second == c) f.byNode.erase(it);
  if (f.dirtySet.erase(c)) std::erase(f.dirty, c);
}
void MarkDirty(CPwWebCore* c) {
  FollowedCores& f = Followed();
  if (f.dirtySet.insert(c).second) f.dirty.push_back(c);
}
std::uint64_t g_nMeasures = 0;
// The browser elements that got no view, as names from their window down
// (the element itself last), each once; bounded, as a long run may make many.
constexpr std::size_t kViewsNotMadeKept = 256;
std::vector<std::wstring>& ViewsNotMade() {
  static std::vector<std::wstring> paths;
  return paths;
}
const bool g_viewsNotMadeReset = AddPlatformReset("pw-web-views-not-made", [] { ViewsNotMade().clear(); });
void NoteViewNotMade(IPwElement* pElement) {
  std::wstring path;
  for (CComPtr<IPwElement> sp = pElement; sp;) {
    CComBSTR bstrName;
    sp->GetName(&bstrName);
    path = std::wstring(bstrName.m_str ? bstrName.m_str : L"") + (sp.p == pElement ? L"" : L"/") + path;
    CComPtr<IPwElement> spParent;
    sp->GetParent(&spParent);
    sp = spParent;
  }
  std::vector<std::wstring>& paths = ViewsNotMade();
  if (paths.size() < kViewsNotMadeKept && std::find(paths.begin(), paths.end(), path) == paths.end())
    paths.push_back(std::move(path));
}
// Visibility events told so far: a listener may do anything.
std::uint64_t g_nTold = 0;
// The host window's rectangle as the pass last read it.
struct HostRead {
  HWND h = nullptr;
  RECT rc{};
  bool bOk = false;
  std::uint64_t nTold = 0;
};
HostRead& PassHostRead() {
  static HostRead r;
  return r;
}
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// A view was measured in host window h: later passes watch it.
void WatchHost(HWND h) {
  if (!h) return;
  FollowedCores& f = Followed();
  if (f.hosts.count(h)) return;
  RECT rc{};
  if (::GetWindowRect(h, &rc)) f.hosts.emplace(h, rc);
}
void FollowAllViews();
}  // namespace

// The part both element kinds share: the view, the page state, the failure
// view, the bridge and the record of calls. The kinds map it to their own
// operations and event numbers.
class CPwWebCore : public PwWebViewEvents {
 public:
  struct Kind {
    bool bWebView2;
  };
  CPwWebCore(CPwNode* pNode, bool bWebView2) : m_pNode(pNode), m_bWebView2(bWebView2) {}
  ~CPwWebCore() override { DropView(); }

  void Note(std::wstring line) {
    if (!g_bWebCallRecording) return;
    if (line.size() > kPwWebCallLength) line.resize(kPwWebCallLength);
    if (m_calls.size() >= kPwWebCallsKept)
      m_calls.erase(m_calls.begin(), m_calls.begin() + static_cast<std::ptrdiff_t>(m_calls.size() - kPwWebCallsKept + 1));
    m_calls.push_back(std::move(line));
  }

  // Makes the view; false without an engine or when it cannot run.
  bool MakeView(IRkData* pProps) {
    auto engine = Engine();
    if (!engine) {
      Note(L"create failed: no web engine");
      NoteViewNotMade(m_pNode->Self());
      return false;
    }
    PwWebViewOptions o;
    o.bHostObject = m_bWebView2;
    if (m_bWebView2) {
      o.userAgentExtra = Webkit3Settings()[L"ua"];
      o.cachePath = Webkit3Settings()[L"cache"];
    } else if (pProps) {
      CComPtr<IRkData> props;
      if (SUCCEEDED(pProps->GetData(L"properties", &props)) && props) {
        CComBSTR ua, cache;
        props->GetString(L"UA", &ua);
        props->GetString(L"cachePath", &cache);
        o.userAgentExtra = ua.str();
        o.cachePath = cache.str();
        int windowless = 0, blend = 0;
        props->GetInt(L"windowless", &windowless);
        props->GetInt(L"blendnone", &blend);
        Note(L"create UA=" + o.userAgentExtra + L" cachePath=" + o.cachePath + L" windowless=" +
             std::to_wstring(windowless) + L" blendnone=" + std::to_wstring(blend));
      }
    }
    o.rect = ViewRect();
    o.bBackground = m_bBackground;
    o.argbBackground = m_argbBackground;
    m_options = o;
    m_spView = engine->CreateView(this, o);
    if (!m_spView) {
      Note(L"create failed: the engine cannot run");
      NoteViewNotMade(m_pNode->Self());
      return false;
    }
    m_spView->SetBridgeNames(m_names);
    // The engine shows a new view: place it as the element is now.
    m_bViewPlaced = false;
    m_bViewShown = m_pNode->VisibleChain();
    Follow(false);
    WatchMoves();
    return true;
  }
  void DropView() {
    StopFollowing(this, m_pNode);
    // The element goes: its look with it, nothing to tell the painter.
    m_spPicture.reset();
    m_spView.reset();
    if (m_spRetry) {
      m_spRetry->Cut();
      m_spRetry.Release();
    }
  }
  bool HasView() const { return m_spView != nullptr; }
  bool RunEditCommand(const std::wstring& name) { return m_spView && m_spView->RunEditCommand(name); }

  RECT ViewRect() {
    RECT rc = m_pNode->ScreenRect();
    if (rc.right - rc.left <= 0 || rc.bottom - rc.top <= 0) rc = {rc.left, rc.top, rc.left + 800, rc.top + 600};
    return rc;
  }

  // The view follows the element: on the element's screen rectangle and
  // shown only while the element and every ancestor are, as a child window
  // follows its parents. A change of the shown state is told as the WebView2
  // element's visibility event when bTell. Without bMeasure the view keeps
  // its last rectangle (no layout pass runs for it) and only its shown state
  // follows.
  void Follow(bool bTell, bool bMeasure = true) {
    if (!m_spView || m_bFollowing) return;
    m_bFollowing = true;
    const bool bMeasured = bMeasure || !m_bViewPlaced;
    const RECT rc = bMeasured ? ViewRect() : m_rcView;
    if (bMeasured) {
      Measured();
      WatchHost(m_pNode->HostWindow());
    }
    const bool shown = !m_pNode->Dead() && m_pNode->VisibleChain();
    m_bFollowing = false;
    Place(rc, shown, bTell);
  }
  // The idle pass's look at the view, in one walk up to the root: nothing
  // to do when neither the element nor an ancestor noted a change of its
  // place since the view's last measure (and !bForce); else the measure of
  // Follow when no layout is waiting, reading a host window's rectangle
  // once for the views of the pass it holds. false (nothing done) while
  // the root's layout is waiting.
  bool FollowInPass(bool bForce) {
    if (!m_spView || m_bFollowing) return true;
    LONG x = 0, y = 0;
    bool shown = !m_pNode->Dead();
    std::uint64_t nNewest = m_pNode->PlaceNote();
    CPwNode* n = m_pNode;
    for (; n->m_pParent; n = n->m_pParent) {
      x += n->LayoutRect().left;
      y += n->LayoutRect().top;
      shown = shown && !n->m_bHidden;
      nNewest = std::max(nNewest, n->m_pParent->PlaceNote());
    }
    if (n->LayoutPending()) return false;
    if (!bForce && nNewest <= m_nMeasuredAt) return true;
    shown = shown && !n->m_bHidden;
    if (!n->IsWindowKind()) {
      x += n->LayoutRect().left;
      y += n->LayoutRect().top;
    }
    const RECT& own = m_pNode->LayoutRect();
    RECT rc{x, y, x + own.right - own.left, y + own.bottom - own.top};
    if (HWND h = n->IsWindowKind() ? n->NativeWindow() : nullptr) {
      // Read again after anything a told event may have done.
      HostRead& r = PassHostRead();
      if (r.h != h || r.nTold != g_nTold) {
        WatchHost(h);
        r.h = h;
        r.nTold = g_nTold;
        r.bOk = ::GetWindowRect(h, &r.rc);
      }
      if (r.bOk) OffsetRect(&rc, r.rc.left, r.rc.top);
    }
    if (rc.right - rc.left <= 0 || rc.bottom - rc.top <= 0) rc = {rc.left, rc.top, rc.left + 800, rc.top + 600};
    Measured();
    Place(rc, shown, true);
    return true;
  }
  void Measured() {
    ++g_nMeasures;
    // What was noted until now is in this measure.
    m_nMeasuredAt = PwPlaceNoteCount();
  }
  // Gives the view its rectangle and shown state when either changed.
  void Place(const RECT& rc, bool shown, bool bTell) {
    if (!m_spView) return;
    const bool shownChanged = shown != m_bViewShown;
    const bool moved = !m_bViewPlaced || rc.left != m_rcView.left || rc.top != m_rcView.top ||
                       rc.right != m_rcView.right || rc.bottom != m_rcView.bottom;
    if (!moved && !shownChanged) return;
    m_bViewPlaced = true;
    m_rcView = rc;
    m_bViewShown = shown;
    m_spView->SetRect(rc, shown);
    if (shownChanged && bTell && m_bWebView2) {
      ++g_nTold;
      CComPtr<IRkData> rec = Record();
      rec->SetBool(L"bVisible", shown ? TRUE : FALSE);
      FireNoted(PwWebView2Event::Visibility, rec, Bool01(shown));
    }
  }
  // After a layout pass, or when the loop is idle: the rectangles are laid
  // out unless a pass is still waiting (it follows then).
  // false when a pass is waiting.
  bool FollowLaidOut() {
    if (m_pNode->Root()->LayoutPending()) return false;
    Follow(true);
    return true;
  }
  void WatchMoves() {
    StartFollowing(this, m_pNode);
    static const bool hooked = [] {
      UiLoop::Instance().AddIdleHook([] { FollowAllViews(); });
      return true;
    }();
    (void)hooked;
  }

  HRESULT Navigate(LPCWSTR url) {
    const std::wstring u = url ? url : L"";
    Note(L"Navigate " + u);
    if (!m_spView) return E_UNEXPECTED;
    Follow(true);
    m_lastUrl = u;
    SetState(L"loading");
    SetPicture(nullptr);
    ShowFailureView(false);
    m_spView->Navigate(PwWebToServed(u));
    return S_OK;
  }
  HRESULT Reload(bool bIgnoreCache) {
    Note(bIgnoreCache ? L"ReloadIgnoreCache" : L"Reload");
    if (!m_spView) return E_UNEXPECTED;
    SetState(L"loading");
    SetPicture(nullptr);
    ShowFailureView(false);
    m_spView->Reload(bIgnoreCache);
    return S_OK;
  }
  HRESULT GoBack() {
    Note(L"GoBack");
    if (!m_spView) return E_UNEXPECTED;
    return m_spView->GoBack() ? S_OK : S_FALSE;
  }
  HRESULT CopyUrl(BSTR* p) {
    const std::wstring u = m_spView ? PwWebFromServed(m_spView->Url()) : std::wstring();
    return PwCopyText(u, p);
  }
  void SetPageHidden(bool b) {
    Note(L"SetPageHidden " + Bool01(b));
    if (m_bPageHidden != b) {
      m_bPageHidden = b;
      PwLookChanged(m_pNode);
    }
    if (m_spView) m_spView->SetPageHidden(b);
  }

  // The page's picture as the view last showed it, drawn at the element's
  // place until the page changes (null: none).
  void SetPicture(PwWebView::Shot picture) {
    if (!picture && !m_spPicture) return;
    m_spPicture = std::move(picture);
    ++m_nPicture;
    PwLookChanged(m_pNode);
  }
  // The picture to draw now: none while the page is hidden or failed.
  cairo_surface_t* PictureShown(std::uint64_t* pSerial) const {
    if (pSerial) *pSerial = m_nPicture;
    return m_bPageHidden || m_state == L"failed" ? nullptr : m_spPicture.get();
  }
  // Asks the view for a fresh picture when it is shown: false when it is not
  // (nothing to draw), true when asked; done(got) tells whether the view gave
  // one (it arrives through SetPicture).
  bool TakePicture(std::function<void(bool)> done) {
    Follow(true);
    if (!m_spView || !m_bViewShown || m_bPageHidden || m_state == L"failed") {
      SetPicture(nullptr);
      return false;
    }
    m_spView->Snapshot([this, alive = m_alive, done = std::move(done)](PwWebView::Shot picture) {
      const bool bGot = picture != nullptr;
      if (*alive) SetPicture(std::move(picture));
      done(bGot);
    });
    return true;
  }
  void RegisterNames(LPCWSTR* ppNames, LONG n, LONG flag) {
    LONG added = 0;
    for (LONG i = 0; ppNames && i < n; ++i) {
      if (!ppNames[i] || !*ppNames[i]) continue;
      std::wstring name = ppNames[i];
      bool known = false;
      for (const auto& k : m_names) known = known || k == name;
      if (!known) {
        m_names.push_back(name);
        ++added;
      }
    }
    Note(L"RegisterJsMethods " + std::to_wstring(n) + L" flag " + std::to_wstring(flag) + L" added " +
         std::to_wstring(added));
    if (m_spView) m_spView->SetBridgeNames(m_names);
  }
  const std::vector<std::wstring>& Names() const { return m_names; }

  int CallFunction(LPCWSTR pszName, LONG nCount, BSTR* pArgs, VARIANT* pResult) {
    const std::wstring name = pszName ? pszName : L"";
    std::vector<std::wstring> args;
    std::wstring line = L"CallJsFunction " + name + L"(";
    for (LONG i = 0; pArgs && i < nCount; ++i) {
      args.emplace_back(lx::com::BstrView(pArgs[i]));
      if (line.size() < kPwWebCallLength) line += (i ? L"," : L"") + args.back().substr(0, kPwWebCallLength);
    }
    Note(line + L")");
    if (!m_spView || name.empty()) return 1;
    auto engine = Engine();
    if (!pResult) {
      // The answer is not waited for: the page's answer is never read; a
      // failure only shows in the record.
      m_spView->CallFunction(name, args, false, [this, name, alive = m_alive](bool ok, const PwWebValue&) {
        if (!*alive) return;
        if (!ok) Note(L"CallJsFunction " + name + L" failed");
      });
      return 0;
    }
    struct Answer {
      bool done = false, ok = false;
      PwWebValue value;
    };
    auto answer = std::make_shared<Answer>();
    m_spView->CallFunction(name, args, true, [answer](bool ok, const PwWebValue& v) {
      answer->done = true;
      answer->ok = ok;
      answer->value = v;
    });
    // The answer comes, or the call fails when the page's process ends.
    // The guard only ends the wait on a page whose script never returns.
    // On the virtual clock a call that failed at a wall-time guard would
    // change the run with the machine's load: there the wait goes on, and
    // only a page that hangs ends the run, loudly.
    if (engine) {
      const bool bVirtual = UiLoop::Instance().IsVirtual();
      const std::int64_t nBoundMs = bVirtual ? g_nScriptCallGuardMs * kPwWebScriptCallHangFactor : g_nScriptCallGuardMs;
      const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(nBoundMs);
      for (engine->Pump(); !answer->done && std::chrono::steady_clock::now() < end; engine->Pump())
        engine->WaitIdle(50);
      if (!answer->done && bVirtual) {
        std::fprintf(stderr, "lumenfold: the page's function %s did not answer within %lld ms: the page hangs\n",
                     lx::WideToUtf8(name).c_str(), static_cast<long long>(nBoundMs));
        std::abort();
      }
    }
    if (!answer->done || !answer->ok) {
      Note(L"CallJsFunction " + name + L" failed");
      return 1;
    }
    VariantClear(pResult);
    VariantFromValue(answer->value, pResult);
    return 0;
  }

  // The page state; the webkit element shows its loading view while a
  // page loads.
  void SetState(const std::wstring& state) {
    if (state == L"loading" && m_state != L"loading") m_stateBeforeLoad = m_state;
    m_state = state;
    ShowLoadingView(m_state == L"loading");
  }

  // --- loading view: the loading picture above the loading text ---
  void ShowLoadingView(bool bShow) {
    if (m_bWebView2) return;
    bShow = bShow && (!m_loadingImage.empty() || !m_loadingText.empty());
    if (!bShow && !m_spLoadPanel) return;
    if (bShow && !m_spLoadPanel) BuildLoadingView();
    if (!m_spLoadPanel) return;
    m_spLoadImage->SetSource(m_loadingImage.c_str());
    m_spLoadImage->SetHidden(m_loadingImage.empty());
    if (bShow) m_spLoadImage->Play();
    else m_spLoadImage->Stop();
    m_spLoadText->SetText(m_loadingText.c_str());
    m_spLoadText->SetHidden(m_loadingText.empty());
    if (m_bFailTextColor) m_spLoadText->SetTextColor(m_argbFailText);
    m_spLoadPanel->SetHidden(!bShow);
  }
  void BuildLoadingView() {
    IPwElement* self = m_pNode->Self();
    CComPtr<IPwStackPanel> panel;
    CComPtr<IPwGifAnimation> image;
    CComPtr<IPwStatic> text;
    if (FAILED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwStackPanel), reinterpret_cast<void**>(&panel))) ||
        FAILED(Util::Pw::CreateObject(__uuidof(IPwGifAnimation), __uuidof(IPwGifAnimation), reinterpret_cast<void**>(&image))) ||
        FAILED(Util::Pw::CreateObject(__uuidof(IPwStatic), __uuidof(IPwStatic), reinterpret_cast<void**>(&text)))) {
      Note(L"loading view not made");
      return;
    }
    panel->Create(self, nullptr);
    panel->SetName(L"LoadingPanel");
    panel->SetAnchor(L"CENTER");
    panel->SetOrientation(0);
    image->Create(panel, nullptr);
    image->SetName(L"LoadingImage");
    text->Create(panel, nullptr);
    text->SetName(L"LoadingText");
    text->SetMargin(0, 10, 0, 0);
    // One centred column, each part as wide as what it shows.
    for (IPwElement* part : {static_cast<IPwElement*>(image), static_cast<IPwElement*>(text)}) {
      part->SetAnchor(L"TOPCENTER");
      part->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
      part->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    }
    m_spLoadPanel = panel;
    m_spLoadImage = image;
    m_spLoadText = text;
  }

  // --- failure view: picture, text and the retry button in a stack panel ---
  void ShowFailureView(bool bShow) {
    if (!bShow && !m_spFailPanel) return;
    if (bShow && !m_spFailPanel) BuildFailureView();
    if (!m_spFailPanel) return;
    m_spFailImage->SetImage(m_failImage.c_str());
    m_spFailImage->SetHidden(m_failImage.empty());
    m_spFailText->SetText(m_failText.c_str());
    if (m_bFailTextColor) m_spFailText->SetTextColor(m_argbFailText);
    NameRetryButton();
    m_spFailPanel->SetHidden(!bShow);
  }
  // The retry button takes the look of the style its name names, when the
  // style sheet has one.
  void NameRetryButton() {
    if (!m_spRetryButton) return;
    m_spRetryButton->SetName(m_retryName.c_str());
    m_spRetryButton->SetStyle(m_retryName.c_str());
  }
  void BuildFailureView() {
    IPwElement* self = m_pNode->Self();
    CComPtr<IPwStackPanel> panel;
    CComPtr<IPwImageStatic> image;
    CComPtr<IPwStatic> text;
    CComPtr<IPwStackPanel> buttons;
    CComPtr<IPwButton> retry;
    if (FAILED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwStackPanel), reinterpret_cast<void**>(&panel))) ||
        FAILED(Util::Pw::CreateObject(__uuidof(IPwImageStatic), __uuidof(IPwImageStatic), reinterpret_cast<void**>(&image))) ||
        FAILED(Util::Pw::CreateObject(__uuidof(IPwStatic), __uuidof(IPwStatic), reinterpret_cast<void**>(&text))) ||
        FAILED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwStackPanel), reinterpret_cast<void**>(&buttons))) ||
        FAILED(Util::Pw::CreateObject(__uuidof(IPwButton), __uuidof(IPwButton), reinterpret_cast<void**>(&retry)))) {
      Note(L"failure view not made");
      return;
    }
    panel->Create(self, nullptr);
    panel->SetName(L"LoadFailPanel");
    panel->SetAnchor(L"CENTER");
    panel->SetOrientation(0);
    image->Create(panel, nullptr);
    image->SetName(L"LoadFailImage");
    text->Create(panel, nullptr);
    text->SetName(L"LoadFailText");
    buttons->Create(panel, nullptr);
    buttons->SetName(L"ErrorButtonContainer");
    buttons->SetOrientation(1);
    // One centred column: the picture, the text and the row of buttons, each
    // as wide as what it shows.
    for (IPwElement* part : {static_cast<IPwElement*>(image), static_cast<IPwElement*>(text),
                             static_cast<IPwElement*>(buttons)}) {
      part->SetAnchor(L"TOPCENTER");
      part->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
      part->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    }
    retry->Create(buttons, nullptr);
    retry->SetCaption(L"重试", 1);
    // Level with the buttons a page adds beside it, which keep 10 above them.
    retry->SetMargin(0, 10, 0, 0);
    m_spRetry.Attach(CRetryListener::CreateInstance([this, alive = m_alive] {
      if (!*alive) return;
      Note(L"retry");
      if (!m_lastUrl.empty()) Navigate(m_lastUrl.c_str());
    }));
    CComQIPtr<IPwEventSupporter> sup(retry);
    if (sup) sup->AddEventListener(PwEvent::Click, m_spRetry);
    m_spFailPanel = panel;
    m_spFailImage = image;
    m_spFailText = text;
    m_spRetryButton = retry;
  }

  // --- engine events, mapped by the kind ---
  bool OnNavigationStarting(const std::wstring& servedUrl, bool bMain, const std::wstring& frameUrl) override {
    const std::wstring url = PwWebFromServed(servedUrl);
    CComPtr<IRkData> rec = Record();
    rec->SetString(L"URL", url.c_str());
    rec->SetBool(L"bMain", bMain ? TRUE : FALSE);
    rec->SetString(L"frameURL", frameUrl.empty() ? L"" : PwWebFromServed(frameUrl).c_str());
    FireNoted(m_bWebView2 ? PwWebView2Event::BeforeNavigate : PwWebkitEvent::BeforeNavigate, rec,
              url + L" bMain=" + Bool01(bMain));
    int cancel = 0;
    rec->GetInt(L"bCancel", &cancel);
    if (cancel) {
      Note(L"cancelled " + url);
      // The top frame's load goes no further: the page stays as it was.
      if (bMain && m_state == L"loading") {
        SetState(m_stateBeforeLoad);
        if (m_state == L"failed" && !m_bWebView2) ShowFailureView(true);
      }
    } else if (bMain) {
      SetState(L"loading");
    }
    return cancel == 0;
  }
  bool OnNewWindowRequested(const std::wstring& servedUrl, const std::wstring& frameUrl) override {
    // Asked by a frame the engine could not name: nobody is known to ask.
    if (frameUrl.empty()) {
      OnRefused(L"new window", servedUrl);
      return false;
    }
    const std::wstring url = PwWebFromServed(servedUrl);
    CComPtr<IRkData> rec = Record();
    rec->SetString(L"URL", url.c_str());
    rec->SetString(L"frameURL", frameUrl.empty() ? L"" : PwWebFromServed(frameUrl).c_str());
    FireNoted(PwWebkitEvent::NewWindow, rec, url);
    int cancel = 0;
    rec->GetInt(L"bCancel", &cancel);
    if (cancel) return false;
    // Not taken by the owner: the element shows a web page in its own view;
    // any other scheme (file, data, script, client links) opens nothing.
    if (!lx::IsHttpAddress(url)) {
      Note(L"new window refused " + url);
      return false;
    }
    if (m_spView) Navigate(url.c_str());
    return false;
  }
  void OnLoadCommitted(const std::wstring& servedUrl) override {
    const std::wstring url = PwWebFromServed(servedUrl);
    SetPicture(nullptr);
    CComPtr<IRkData> rec = Record();
    rec->SetString(L"URL", url.c_str());
    rec->SetBool(L"bMain", TRUE);
    FireNoted(m_bWebView2 ? PwWebView2Event::NavigateComplete : PwWebkitEvent::NavigateComplete, rec, url);
  }
  void OnLoadFinished(const std::wstring& servedUrl) override {
    const std::wstring url = PwWebFromServed(servedUrl);
    if (m_state != L"failed") SetState(L"loaded");
    CComPtr<IRkData> rec = Record();
    rec->SetString(L"URL", url.c_str());
    if (!m_bWebView2) rec->SetBool(L"bMain", TRUE);
    FireNoted(m_bWebView2 ? PwWebView2Event::DocumentComplete : PwWebkitEvent::DocumentComplete, rec, url);
  }
  void OnLoadFailed(const std::wstring& servedUrl, int nCode, int nStatus, const std::wstring& message) override {
    const std::wstring url = PwWebFromServed(servedUrl);
    SetState(L"failed");
    SetPicture(nullptr);
    // The WebView2 frame shows its own error layout.
    if (!m_bWebView2) ShowFailureView(true);
    CComPtr<IRkData> rec = Record();
    rec->SetString(L"URL", url.c_str());
    rec->SetBool(L"bMain", TRUE);
    // WebView2 tells the failure as a web error status, webkit the engine's code.
    const int nErrCode = m_bWebView2 ? nStatus : nCode;
    rec->SetInt(L"ErrCode", nErrCode);
    FireNoted(m_bWebView2 ? PwWebView2Event::NavigateError : PwWebkitEvent::NavigateError, rec,
              url + L" ErrCode=" + std::to_wstring(nErrCode) + L" " + message);
  }
  void OnCertificateFailed(const std::wstring& servedUrl, int nCode) override {
    const std::wstring url = PwWebFromServed(servedUrl);
    SetState(L"failed");
    SetPicture(nullptr);
    // The WebView2 frame shows its own error layout.
    if (!m_bWebView2) ShowFailureView(true);
    CComPtr<IRkData> rec = Record();
    rec->SetInt(L"ErrCode", nCode);
    if (!m_bWebView2) rec->SetString(L"URL", url.c_str());
    FireNoted(m_bWebView2 ? PwWebView2Event::CertificateError : PwWebkitEvent::CertificateError, rec,
              url + L" ErrCode=" + std::to_wstring(nCode));
  }
  void OnProcessTerminated(int nStatus) override {
    SetState(L"failed");
    SetPicture(nullptr);
    const std::wstring url = m_spView ? PwWebFromServed(m_spView->Url()) : m_lastUrl;
    CComPtr<IRkData> rec = Record();
    rec->SetString(L"URL", url.c_str());
    rec->SetInt(L"status", nStatus);
    FireNoted(m_bWebView2 ? PwWebView2Event::ProcessCrash : PwWebkitEvent::Crash, rec,
              url + L" status=" + std::to_wstring(nStatus));
    int reopen = 0;
    rec->GetInt(L"bReopen", &reopen);
    if (m_bWebView2 && reopen && m_spView) {
      // A new process for the same page, on the next turn (we are inside the
      // engine's own notice).
      UiLoop::Instance().Post([this, alive = m_alive, url] {
        if (!*alive || !m_spView) return;
        Note(L"reopen " + url);
        m_spView.reset();
        if (MakeView(nullptr) && !url.empty()) Navigate(url.c_str());
      });
    }
  }
  void OnCloseRequested() override {
    if (m_bWebView2) FireNoted(PwWebView2Event::CloseRequest, nullptr, L"");
    else Note(L"close requested");
  }
  void OnFullscreenChanged(bool b) override {
    if (m_bWebView2) {
      Note(L"fullscreen " + Bool01(b));
      return;
    }
    CComPtr<IRkData> rec = Record();
    rec->SetBool(L"isFullscreen", b ? TRUE : FALSE);
    FireNoted(PwWebkitEvent::FullscreenChange, rec, Bool01(b));
  }
  void OnEscapeKey() override {
    if (!m_bWebView2) FireNoted(PwWebkitEvent::EscKey, nullptr, L"");
  }
  PwWebValue OnScriptCall(const std::wstring& method, const std::vector<PwWebValue>& args,
                          const std::wstring& frameUrl) override {
    if (g_bWebCallRecording) {
      std::wstring line = L"script " + method.substr(0, kPwWebCallLength) + L"(";
      for (size_t i = 0; i < args.size() && line.size() < kPwWebCallLength; ++i)
        line += (i ? L"," : L"") + ValueText(args[i]);
      Note(line + L")");
    }
    // The sinks take 32-bit integers: a larger one is a wrong argument, not
    // its low bits.
    for (size_t i = 0; i < args.size(); ++i) {
      if (args[i].kind == PwWebValue::Int && (args[i].n < INT32_MIN || args[i].n > INT32_MAX)) {
        Note(L"refused " + method + L": argument " + std::to_wstring(i + 1) + L" out of range");
        return PwWebValue();
      }
    }
    std::vector<VARIANT> v(args.size());
    for (size_t i = 0; i < args.size(); ++i) VariantFromValue(args[i], &v[i]);
    VARIANT result;
    VariantInit(&result);
    HRESULT hr = E_NOINTERFACE;
    // A sink may serve a call that makes another page call (a dialog's loop).
    const std::wstring outer = std::exchange(ScriptCaller(), PwWebFromServed(frameUrl));
    if (m_bWebView2 && m_spHost3) {
      CComPtr<IWebkit3JSHost> host = m_spHost3;
      hr = host->Invoke(method.c_str(), v.data(), static_cast<UINT>(v.size()), &result);
    } else if (!m_bWebView2 && m_spHost) {
      CComPtr<IWebJSHost> host = m_spHost;
      DISPPARAMS dp;
      dp.rgvarg = v.empty() ? nullptr : v.data();
      dp.cArgs = static_cast<UINT>(v.size());
      hr = host->Invoke(method.c_str(), &dp, &result);
    }
    ScriptCaller() = outer;
    PwWebValue answer = SUCCEEDED(hr) ? ValueFromVariant(result) : PwWebValue();
    VariantClear(&result);
    for (auto& a : v) VariantClear(&a);
    if (g_bWebCallRecording) Note(L"answer " + method.substr(0, kPwWebCallLength) + L" " + ValueText(answer));
    return answer;
  }

  // The webkit element hands the menu to its owner (event 66543) unless the
  // page menu is off; the WebView2 element has no such event.
  void OnContextMenu(const PwWebContextMenuFacts& f) override {
    if (m_bWebView2 || m_bPageMenuDisabled) {
      Note(L"context menu not shown");
      return;
    }
    CComPtr<IRkData> rec = Record();
    rec->SetInt(L"typeFlags", f.typeFlags);
    rec->SetInt(L"editStateFlags", f.editStateFlags);
    rec->SetInt(L"mediaStateType", f.mediaStateType);
    const std::wstring link = f.linkUrl.empty() ? f.linkUrl : PwWebFromServed(f.linkUrl);
    const std::wstring source = f.sourceUrl.empty() ? f.sourceUrl : PwWebFromServed(f.sourceUrl);
    rec->SetString(L"linkUrl", link.c_str());
    rec->SetString(L"sourceUrl", source.c_str());
    FireNoted(PwWebkitEvent::ContextMenu, rec,
              std::to_wstring(f.typeFlags) + L" " + std::to_wstring(f.editStateFlags) + L" " + link + L" " + source);
  }

  void OnRefused(const std::wstring& what, const std::wstring& servedUrl) override {
    // A page that asks in a loop leaves a count, not a line each time.
    if (m_refused.size() >= kRefusalsKept) {
      ++m_nRefusedMore;
      return;
    }
    const std::wstring line = what + L" " + PwWebFromServed(servedUrl);
    Note(L"refused " + line);
    m_refused.push_back(line);
  }
  static constexpr size_t kRefusalsKept = 16;
  std::vector<std::wstring> RefusedLines() const {
    std::vector<std::wstring> lines = m_refused;
    if (m_nRefusedMore) lines.push_back(std::to_wstring(m_nRefusedMore) + L" more");
    return lines;
  }

  void FireNoted(LONG id, IRkData* rec, const std::wstring& what) {
    Note(L"event " + std::to_wstring(id) + (what.empty() ? L"" : L" " + what));
    auto alive = m_alive;
    m_pNode->Fire(id, rec);
    (void)alive;
  }
  static CComPtr<IRkData> Record() {
    CComPtr<IRkData> d;
    Util::Data::CreateRkData(&d);
    return d;
  }

  CPwNode* m_pNode;
  bool m_bWebView2;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::unique_ptr<PwWebView> m_spView;
  // Where the view was last put and whether it was shown.
  RECT m_rcView{};
  bool m_bViewPlaced = false, m_bViewShown = false, m_bFollowing = false;
  std::uint64_t m_nMeasuredAt = 0;  // PwPlaceNoteCount() at the last measure
  PwWebViewOptions m_options;
  std::vector<std::wstring> m_calls;
  std::vector<std::wstring> m_refused;  // what the engine refused the pages ("download URL")
  std::uint64_t m_nRefusedMore = 0;     // refused beyond those kept
  std::vector<std::wstring> m_names;
  std::wstring m_state = L"idle";
  // The state a load began from: a load its owner cancels goes back to it.
  std::wstring m_stateBeforeLoad = L"idle";
  // The colour drawn where the page draws nothing, once the owner gives one.
  bool m_bBackground = false;
  DWORD m_argbBackground = 0;
  std::wstring m_loadingImage, m_loadingText;
  CComPtr<IPwStackPanel> m_spLoadPanel;
  CComPtr<IPwGifAnimation> m_spLoadImage;
  CComPtr<IPwStatic> m_spLoadText;
  bool m_bPageMenuDisabled = false;
  bool m_bPageHidden = false;
  PwWebView::Shot m_spPicture;
  std::uint64_t m_nPicture = 0;  // moves with every change of m_spPicture
  std::wstring m_lastUrl;
  std::wstring m_failImage, m_failText = L"", m_retryName = L"RetryButton";
  // The failure text's colour, once the owner gives one.
  bool m_bFailTextColor = false;
  DWORD m_argbFailText = 0;
  CComPtr<IWebJSHost> m_spHost;
  CComPtr<IWebkit3JSHost> m_spHost3;
  CComPtr<IPwStackPanel> m_spFailPanel;
  CComPtr<IPwImageStatic> m_spFailImage;
  CComPtr<IPwStatic> m_spFailText;
  CComPtr<IPwButton> m_spRetryButton;
  CComPtr<CRetryListener> m_spRetry;
};

namespace {
void FollowAllViews() {
  // Without the engine that made them the views are left alone.
  if (!Engine()) return;
  FollowedCores& f = Followed();
  // A host window moved, resized or gone moves every view.
  bool bAll = false;
  for (auto it = f.hosts.begin(); it != f.hosts.end();) {
    RECT now{};
    if (!::GetWindowRect(it->first, &now)) {
      bAll = true;
      it = f.hosts.erase(it);
      continue;
    }
    if (!SameRect(now, it->second)) {
      bAll = true;
      it->second = now;
    }
    ++it;
  }
  // A node holding a view noted a change: each view looks up its chain for
  // a note newer than its last measure.
  const bool bNoted = !PwTakePlaceChanges().empty();
  if (!bAll && !bNoted && f.dirty.empty()) return;
  PassHostRead() = HostRead();
  // In the order the views were made; a view whose layout pass is still
  // waiting is measured by a later pass.
  std::unordered_set<const CPwWebCore*> forced;
  forced.swap(f.dirtySet);
  f.dirty.clear();
  const std::vector<CPwWebCore*> cores = f.order;
  for (CPwWebCore* c : cores) {
    if (!IsFollowed(c)) continue;
    if (!c->FollowInPass(bAll || forced.count(c) != 0)) MarkDirty(c);
  }
}
}  // namespace

// What both element kinds are around their core: the records' access, the
// teardown, and a view that follows the element's show command, its layout
// and its ancestors.
template <class Derived, class IKind>
class TPwWebElement : public TPwElement<Derived, IKind>, public IPwWebCoreAccess {
  using Base = TPwElement<Derived, IKind>;

 public:
  explicit TPwWebElement(bool bWebView2) : m_core(this, bWebView2) {}
  ~TPwWebElement() override { *m_core.m_alive = false; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return Base::QueryInterface(riid, ppv); }
  ULONG AddRef() override { return Base::AddRef(); }
  ULONG Release() override { return Base::Release(); }
  void* QueryExtra(REFIID riid) {
    if (riid == __uuidof(IPwWebCoreAccess)) return static_cast<IPwWebCoreAccess*>(this);
    return nullptr;
  }
  CPwWebCore* GetWebCore() override { return &m_core; }

  void OnDestroying() override {
    *m_core.m_alive = false;
    m_core.DropView();
  }
  // A change of the shown state, here or by an ancestor, is told as the
  // WebView2 element's visibility event.
  HRESULT Show(int nCmd) override {
    PW_ENTER("IPwElement::Show");
    m_core.Note(L"Show " + std::to_wstring(nCmd));
    HRESULT hr = PwOps::SetHidden(this, nCmd == 0);
    m_core.Follow(true);
    return hr;
  }
  bool WantsGeometryMessages() const override { return true; }
  void OnLaidOut() override { m_core.FollowLaidOut(); }
  void OnVisibleChainChanged() override { m_core.Follow(true, false); }

 protected:
  CPwWebCore m_core;
};

// --- the webkit element ---
class CPwWebkitElement : public TPwWebElement<CPwWebkitElement, IPwWebkit> {
 public:
  static constexpr const wchar_t* kFamily = L"webkit";
  CPwWebkitElement() : TPwWebElement(false) {}

  HRESULT Create(IPwElement* pParent, IRkData* pProps) override {
    PW_ENTER("IPwWebkit::Create");
    HRESULT hr = PwOps::Create(this, pParent, pProps);
    if (FAILED(hr)) return hr;
    if (!m_core.MakeView(pProps)) {
      PwOps::Destroy(this);
      return E_FAIL;
    }
    return S_OK;
  }

  HRESULT Navigate(LPCWSTR p) override { PW_ENTER("IPwWebkit::Navigate"); return m_core.Navigate(p); }
  HRESULT GetDocumentUrl(BSTR* p) override { PW_OUT(p); *p = nullptr; PW_ENTER("IPwWebkit::GetDocumentUrl"); return m_core.CopyUrl(p); }
  HRESULT SetLoadingImage(LPCWSTR p) override {
    PW_ENTER("IPwWebkit::SetLoadingImage");
    m_core.m_loadingImage = p ? p : L"";
    m_core.Note(L"SetLoadingImage " + m_core.m_loadingImage);
    m_core.ShowLoadingView(m_core.m_state == L"loading");
    return S_OK;
  }
  HRESULT SetLoadingText(LPCWSTR p) override {
    PW_ENTER("IPwWebkit::SetLoadingText");
    m_core.m_loadingText = p ? p : L"";
    m_core.Note(L"SetLoadingText " + m_core.m_loadingText);
    m_core.ShowLoadingView(m_core.m_state == L"loading");
    return S_OK;
  }
  HRESULT SetLoadFailImage(LPCWSTR p) override {
    PW_ENTER("IPwWebkit::SetLoadFailImage");
    m_core.m_failImage = p ? p : L"";
    m_core.Note(L"SetLoadFailImage " + m_core.m_failImage);
    if (m_core.m_spFailPanel) m_core.ShowFailureView(m_core.m_state == L"failed");
    return S_OK;
  }
  HRESULT SetLoadFailText(LPCWSTR p) override {
    PW_ENTER("IPwWebkit::SetLoadFailText");
    m_core.m_failText = p ? p : L"";
    m_core.Note(L"SetLoadFailText " + m_core.m_failText);
    if (m_core.m_spFailPanel) m_core.ShowFailureView(m_core.m_state == L"failed");
    return S_OK;
  }
  HRESULT Reload() override { PW_ENTER("IPwWebkit::Reload"); return m_core.Reload(false); }
  HRESULT GoBack() override { PW_ENTER("IPwWebkit::GoBack"); return m_core.GoBack(); }
  HRESULT ReloadIgnoreCache() override { PW_ENTER("IPwWebkit::ReloadIgnoreCache"); return m_core.Reload(true); }
  HRESULT SetPageHidden(BOOL b) override { PW_ENTER("IPwWebkit::SetPageHidden"); m_core.SetPageHidden(b != FALSE); return S_OK; }
  HRESULT SetJSHost(IWebJSHost* p) override { PW_ENTER("IPwWebkit::SetJSHost"); m_core.m_spHost = p; m_core.Note(p ? L"SetJSHost" : L"SetJSHost null"); return S_OK; }
  HRESULT RegisterJsMethods(LPCWSTR* pp, LONG n, LONG flag) override {
    PW_ENTER("IPwWebkit::RegisterJsMethods");
    if (n < 0 || (n > 0 && !pp)) return E_INVALIDARG;
    m_core.RegisterNames(pp, n, flag);
    return S_OK;
  }
  int CallJsFunction(LPCWSTR name, LONG n, BSTR* args, VARIANT* result) override {
    PwAssertUi("IPwWebkit::CallJsFunction");
    if (m_bDead) return 1;
    return m_core.CallFunction(name, n, args, result);
  }
  HRESULT SetPageMenuDisabled(BOOL b) override { PW_ENTER("IPwWebkit::SetPageMenuDisabled"); m_core.Note(L"SetPageMenuDisabled " + Bool01(b != FALSE)); m_core.m_bPageMenuDisabled = b != FALSE; return S_OK; }
  HRESULT ClearCache() override {
    PW_ENTER("IPwWebkit::ClearCache");
    m_core.Note(L"ClearCache");
    if (!m_core.m_spView) return E_UNEXPECTED;
    m_core.m_spView->ClearCache();
    return S_OK;
  }
  HRESULT SetLoadingOver(LONG n) override {
    PW_ENTER("IPwWebkit::SetLoadingOver");
    m_core.Note(L"SetLoadingOver " + std::to_wstring(n));
    if (m_core.m_state == L"loading") m_core.SetState(L"loaded");
    return S_OK;
  }
  HRESULT ShowDevTools() override { PW_ENTER("IPwWebkit::ShowDevTools"); m_core.Note(L"ShowDevTools"); return S_OK; }
  HRESULT SetPageColor325(DWORD c) override { PW_ENTER("IPwWebkit::SetPageColor325"); m_slots.Set(325, PwSlotValue::MakeColor(c)); m_core.Note(L"SetPageColor325 " + Hex(c)); return S_OK; }
  // The text colour of the loading and failure views.
  HRESULT SetPageColor326(DWORD c) override {
    PW_ENTER("IPwWebkit::SetPageColor326");
    m_slots.Set(326, PwSlotValue::MakeColor(c));
    m_core.Note(L"SetPageColor326 " + Hex(c));
    m_core.m_bFailTextColor = true;
    m_core.m_argbFailText = c;
    if (m_core.m_spFailText) m_core.m_spFailText->SetTextColor(c);
    if (m_core.m_spLoadText) m_core.m_spLoadText->SetTextColor(c);
    return S_OK;
  }
  HRESULT SetRetryButtonName(LPCWSTR p) override {
    PW_ENTER("IPwWebkit::SetRetryButtonName");
    m_core.m_retryName = p && *p ? p : L"RetryButton";
    m_core.Note(L"SetRetryButtonName " + m_core.m_retryName);
    m_core.NameRetryButton();
    return S_OK;
  }
  HRESULT RunMenuCommand(IRkData* p) override {
    PW_ENTER("IPwWebkit::RunMenuCommand");
    CComBSTR name;
    if (p) p->GetString(L"name", &name);
    m_core.Note(L"RunMenuCommand " + name.str());
    // The engine has no view of a page's source: only the editing commands run.
    if (!m_core.HasView()) return E_UNEXPECTED;
    return m_core.RunEditCommand(name.str()) ? S_OK : E_NOTIMPL;
  }
  HRESULT ShowFailure() override {
    PW_ENTER("IPwWebkit::ShowFailure");
    m_core.Note(L"ShowFailure");
    m_core.SetState(L"failed");
    m_core.ShowFailureView(true);
    return S_OK;
  }

 private:
  static std::wstring Hex(DWORD c) {
    wchar_t buf[16];
    std::swprintf(buf, 16, L"0x%08X", static_cast<unsigned>(c));
    return buf;
  }
};

// --- the WebView2 element ---
class CPwWebkit3Element : public TPwWebElement<CPwWebkit3Element, IPwWebkit3> {
 public:
  static constexpr const wchar_t* kFamily = L"webkit3";
  CPwWebkit3Element() : TPwWebElement(true) {}

  // Creation always succeeds; an engine that cannot run is told as the
  // initialisation-failed event on the next turn.
  HRESULT Create(IPwElement* pParent, IRkData* pProps) override {
    PW_ENTER("IPwWebkit3::Create");
    HRESULT hr = PwOps::Create(this, pParent, pProps);
    if (FAILED(hr)) return hr;
    if (!m_core.MakeView(nullptr)) {
      UiLoop::Instance().Post([this, alive = m_core.m_alive] {
        if (!*alive) return;
        CComPtr<IRkData> rec = CPwWebCore::Record();
        rec->SetString(L"URL", L"");
        rec->SetString(L"info", L"no web engine");
        rec->SetString(L"ErrCode", L"-2147467259");
        m_core.FireNoted(PwWebView2Event::InitFailed, rec, L"no web engine");
      });
    }
    return S_OK;
  }

  HRESULT Navigate(LPCWSTR p) override { PW_ENTER("IPwWebkit3::Navigate"); return m_core.Navigate(p); }
  HRESULT GetCurrentUrl(BSTR* p) override {
    PW_OUT(p);
    *p = nullptr;
    PW_ENTER("IPwWebkit3::GetCurrentUrl");
    if (!m_core.m_spView) return E_FAIL;
    return m_core.CopyUrl(p);
  }
  // Kept for a view made again after a crash.
  HRESULT SetDefaultBackground(DWORD c) override {
    PW_ENTER("IPwWebkit3::SetDefaultBackground");
    m_slots.Set(281, PwSlotValue::MakeColor(c));
    m_core.Note(L"SetDefaultBackground " + std::to_wstring(c));
    m_core.m_bBackground = true;
    m_core.m_argbBackground = c;
    if (m_core.m_spView) m_core.m_spView->SetBackground(c);
    return S_OK;
  }
  HRESULT DisableSandbox(BOOL b) override { PW_ENTER("IPwWebkit3::DisableSandbox"); m_core.Note(L"DisableSandbox " + Bool01(b != FALSE)); return S_OK; }
  HRESULT SetLoadingLayout(BOOL b) override { PW_ENTER("IPwWebkit3::SetLoadingLayout"); m_core.Note(L"SetLoadingLayout " + Bool01(b != FALSE)); return S_OK; }
  HRESULT SetOption289(LONG n) override { PW_ENTER("IPwWebkit3::SetOption289"); m_slots.Set(289, PwSlotValue::MakeInt(n)); m_core.Note(L"SetOption289 " + std::to_wstring(n)); return S_OK; }
  HRESULT SetPageHidden(BOOL b) override { PW_ENTER("IPwWebkit3::SetPageHidden"); m_core.SetPageHidden(b != FALSE); return S_OK; }
  HRESULT GetBrowserProcessId(DWORD* p) override {
    PW_OUT(p);
    *p = 0;
    PW_ENTER("IPwWebkit3::GetBrowserProcessId");
    if (!m_core.m_spView) return E_FAIL;
    *p = m_core.m_spView->ProcessId();
    return S_OK;
  }
  HRESULT Op296() override { PW_ENTER("IPwWebkit3::Op296"); m_core.Note(L"Op296"); return S_OK; }
  HRESULT Op297() override { PW_ENTER("IPwWebkit3::Op297"); m_core.Note(L"Op297"); return S_OK; }
  HRESULT GoBack() override { PW_ENTER("IPwWebkit3::GoBack"); return m_core.GoBack(); }
  HRESULT Reload() override { PW_ENTER("IPwWebkit3::Reload"); return m_core.Reload(false); }
  HRESULT SetJSHost(IWebkit3JSHost* p) override { PW_ENTER("IPwWebkit3::SetJSHost"); m_core.m_spHost3 = p; m_core.Note(p ? L"SetJSHost" : L"SetJSHost null"); return S_OK; }
  int CallJsFunction(LPCWSTR name, LONG n, BSTR* args, VARIANT* result) override {
    PwAssertUi("IPwWebkit3::CallJsFunction");
    if (m_bDead) return 1;
    return m_core.CallFunction(name, n, args, result);
  }
  HRESULT SetContextMenu(BOOL b) override { PW_ENTER("IPwWebkit3::SetContextMenu"); m_core.Note(L"SetContextMenu " + Bool01(b != FALSE)); return S_OK; }
  HRESULT SetRemoteDebugging(BOOL b) override { PW_ENTER("IPwWebkit3::SetRemoteDebugging"); m_core.Note(L"SetRemoteDebugging " + Bool01(b != FALSE)); return S_OK; }
};

CPwWebCore* CoreOf(IUnknown* p) {
  CComQIPtr<IPwWebCoreAccess> a(p);
  return a ? a->GetWebCore() : nullptr;
}

const bool s_registered = [] {
  PwRegisterClass(__uuidof(IPwWebkit), L"Webkit", PwMakeElement<CPwWebkitElement>);
  PwRegisterClass(__uuidof(IPwWebkit3), L"Webkit3", PwMakeElement<CPwWebkit3Element>);
  return true;
}();

std::vector<std::wstring> PwWebCalls(IUnknown* p) {
  CPwWebCore* c = CoreOf(p);
  return c ? c->m_calls : std::vector<std::wstring>();
}
void PwClearWebCalls(IUnknown* p) {
  if (CPwWebCore* c = CoreOf(p)) c->m_calls.clear();
}
void SetWebCallRecording(bool bRecording) { g_bWebCallRecording = bRecording; }
std::wstring PwWebState(IUnknown* p) {
  CPwWebCore* c = CoreOf(p);
  return c ? c->m_state : std::wstring();
}
bool PwWebSnapshot(IUnknown* p, const std::string& pngPath, std::int64_t deadlineMs) {
  CPwWebCore* c = CoreOf(p);
  auto engine = Engine();
  if (!c || !c->m_spView || !engine) return false;
  auto result = std::make_shared<int>(-1);
  c->m_spView->Snapshot([result, pngPath](PwWebView::Shot picture) {
    *result = picture && PwWritePng(picture.get(), pngPath) ? 1 : 0;
  });
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  while (*result < 0 && std::chrono::steady_clock::now() < end) engine->WaitIdle(50);
  return *result == 1;
}
bool PwWebTakePictures(std::int64_t deadlineMs) {
  auto engine = Engine();
  if (!engine) return true;
  // Pages still loading finish first (one that does not is taken as it is),
  // and every view stands where its element is laid out.
  const bool bIdle = PwWebWaitIdle(deadlineMs);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  auto pending = std::make_shared<int>(0);
  auto missing = std::make_shared<int>(0);
  const std::vector<CPwWebCore*> cores = CoresWithView();
  for (CPwWebCore* c : cores) {
    if (!IsFollowed(c)) continue;
    ++*pending;
    const bool bAsked = c->TakePicture([pending, missing](bool bGot) {
      --*pending;
      if (!bGot) ++*missing;
    });
    if (!bAsked) --*pending;
  }
  while (*pending > 0 && std::chrono::steady_clock::now() < end) {
    engine->WaitIdle(50);
    // A view gone with its snapshot in flight answers never.
    if (!engine->Busy()) break;
  }
  UiLoop::Instance().PumpUntilIdle();
  return bIdle && *pending == 0 && *missing == 0;
}
cairo_surface_t* PwWebPictureOf(const CPwNode* pNode, std::uint64_t* pSerial) {
  // Every node with a view holds it (most nodes a painter asks of do not).
  if (!pNode->m_bHoldsView) return nullptr;
  const auto& byNode = Followed().byNode;
  auto it = byNode.find(pNode);
  return it == byNode.end() ? nullptr : it->second->PictureShown(pSerial);
}
bool PwWebTerminate(IUnknown* p) {
  CPwWebCore* c = CoreOf(p);
  if (!c || !c->m_spView) return false;
  c->m_spView->TerminateProcess();
  return true;
}
bool PwWebContextMenuAt(IUnknown* p, int x, int y, std::int64_t deadlineMs) {
  CPwWebCore* c = CoreOf(p);
  if (!c || !c->m_spView) return false;
  // The point is one of the page as it is placed and shown now.
  c->Follow(true);
  if (!PwWebWaitIdle(deadlineMs)) return false;
  c->m_spView->ContextMenuAt(x, y);
  return PwWebWaitIdle(deadlineMs);
}
std::vector<PwWebViewPlace> PwWebViewPlaces() {
  std::vector<PwWebViewPlace> places;
  for (CPwWebCore* c : CoresWithView()) {
    if (!c->m_spView || !c->m_bViewPlaced) continue;
    places.push_back({CComPtr<IPwElement>(c->m_pNode->Self()), c->m_bWebView2 ? L"webview2" : L"webkit", c->m_rcView,
                      c->m_bViewShown, c->RefusedLines()});
  }
  return places;
}
std::uint64_t PwWebViewMeasures() { return g_nMeasures; }
std::vector<std::wstring> PwWebViewsNotMade() { return ViewsNotMade(); }
std::wstring PwWebkit3Setting(const wchar_t* name) {
  auto it = Webkit3Settings().find(name ? name : L"");
  return it == Webkit3Settings().end() ? std::wstring() : it->second;
}

}  // namespace lx::plat

namespace Util::Pw {
void SetWebkit3BrowserExecutableFolder(LPCWSTR p) { lx::plat::Webkit3Settings()[L"folder"] = p ? p : L""; }
void SetWebkit3CachePath(LPCWSTR p) { lx::plat::Webkit3Settings()[L"cache"] = p ? p : L""; }
void SetWebkit3UserAgentExtra(LPCWSTR p) { lx::plat::Webkit3Settings()[L"ua"] = p ? p : L""; }
std::wstring GetScriptCallerUrl() { return lx::plat::ScriptCaller(); }
}  // namespace Util::Pw
