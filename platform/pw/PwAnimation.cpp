// Alpha and rectangle animations on the UI loop's clock.
#include <algorithm>
#include <cmath>
#include <set>

#include "pw/PwElementT.h"
#include "pw/PwPaint.h"
#include "pw/PwObjectsImpl.h"

namespace lx::plat {
namespace {

constexpr std::int64_t kStepMs = PwAnimFrameMs;
constexpr LONG kMaxDurationMs = 600000;

class CPwAnimation;
// Entries are plain pointers, kept valid by the reference Start takes; Drop and Finish erase the
// entry before they release it.
std::set<CPwAnimation*>& Running() {
  static auto* s = new std::set<CPwAnimation*>();
  return *s;
}

class CPwAnimation : public lx::com::TComObject<CPwAnimation, IPwAnimation> {
 public:
  ~CPwAnimation() override { Cancel(); }

  HRESULT GetTypeInfoCount(UINT* p) override { if (p) *p = 0; return S_OK; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

  HRESULT SetTarget(IPwElement* p) override {
    PwAssertUi("IPwAnimation::SetTarget");
    if (m_bRunning) return E_UNEXPECTED;
    m_spTarget = p;
    return S_OK;
  }
  HRESULT SetAlpha(LONG a, LONG b) override {
    PwAssertUi("IPwAnimation::SetAlpha");
    if (m_bRunning) return E_UNEXPECTED;
    m_nKind = PwAnim_Alpha;
    m_nFrom = std::clamp<LONG>(a, 0, 255);
    m_nTo = std::clamp<LONG>(b, 0, 255);
    return S_OK;
  }
  HRESULT SetRect(const RECT* a, const RECT* b) override {
    PwAssertUi("IPwAnimation::SetRect");
    if (!a || !b) return E_POINTER;
    if (m_bRunning) return E_UNEXPECTED;
    m_nKind = PwAnim_Rect;
    m_rcFrom = *a;
    m_rcTo = *b;
    return S_OK;
  }
  HRESULT SetDuration(LONG ms) override {
    PwAssertUi("IPwAnimation::SetDuration");
    if (ms < 0) return E_INVALIDARG;
    m_nDuration = ms;
    return S_OK;
  }
  // The kind or length a caller gives an animation is its count of steps
  // (kind 7: seven steps of 16 ms).
  HRESULT SetFrames(LONG n) override {
    PwAssertUi("IPwAnimation::SetFrames");
    if (n < 0 || n > kMaxDurationMs / kStepMs) return E_INVALIDARG;
    return SetDuration(static_cast<LONG>(n * kStepMs));
  }
  HRESULT SetEasing(LONG e) override {
    PwAssertUi("IPwAnimation::SetEasing");
    if (e != PwEase_Linear && e != PwEase_In) return E_INVALIDARG;
    if (m_bRunning) return E_UNEXPECTED;
    m_nEasing = e;
    return S_OK;
  }
  HRESULT SetEventSink(IPwAnimationEvent* s) override {
    PwAssertUi("IPwAnimation::SetEventSink");
    m_spSink = s;
    return S_OK;
  }
  HRESULT Start() override {
    PwAssertUi("IPwAnimation::Start");
    if (!m_spTarget || m_nKind == 0) return E_UNEXPECTED;
    CPwNode* n = NodeOf(m_spTarget);
    if (!n || n->m_bDead) return E_UNEXPECTED;
    Cancel();
    m_bRunning = true;
    m_start = UiLoop::Instance().Now();
    Running().insert(this);
    AddRef();  // held while running
    // Shows the start value at once instead of one step later; a zero duration also passes through
    // here and ends on the first timer step.
    Apply(0.0);
    Arm();
    return S_OK;
  }
  HRESULT Stop() override {
    PwAssertUi("IPwAnimation::Stop");
    if (!m_bRunning) return S_FALSE;
    Finish(PwAnimEvent_Stopped, false);
    return S_OK;
  }
  HRESULT IsRunning(BOOL* p) override {
    if (!p) return E_POINTER;
    *p = m_bRunning ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetKind(LONG* p) override {
    if (!p) return E_POINTER;
    *p = m_nKind;
    return S_OK;
  }

  CPwNode* TargetNode() const { return m_spTarget ? NodeOf(m_spTarget) : nullptr; }
  LONG Duration() const { return m_nDuration; }
  // The target died or the loop was reset: stop without a word.
  void Drop() {
    if (!m_bRunning) return;
    Cancel();
    m_bRunning = false;
    Running().erase(this);
    // Last, because this may be the final reference and the object may be gone afterwards.
    Release();
  }
  // Clearing the id first makes Drop skip CancelTimer, for use when the loop itself has been
  // reset.
  void DropWithoutTimer() {
    m_timer = 0;
    Drop();
  }
  // The end value is applied, the running state cleared and the sink called last, so a sink may
  // call Start again from OnEvent. keep holds the object through the release and the callback; a
  // target that is dead by then is reported as null.
  void Finish(LONG nEvent, bool bApplyEnd) {
    CComPtr<IPwAnimation> keep(this);
    Cancel();
    if (bApplyEnd) Apply(1.0);
    m_bRunning = false;
    Running().erase(this);
    CComPtr<IPwAnimationEvent> sink = m_spSink;
    CPwNode* n = TargetNode();
    CComPtr<IPwElement> pub(n && !n->m_bDead ? n->Public() : nullptr);
    Release();  // the running reference
    if (sink) sink->OnEvent(this, nEvent, pub);
  }

 private:
  // Each timer fires once, and Step arms the next. The captured self keeps the object alive while
  // the loop holds the callback; m_timer is cleared before Step so that Cancel does not pass on a
  // spent id.
  void Arm() {
    CComPtr<IPwAnimation> self(this);
    m_timer = UiLoop::Instance().AddTimer(kStepMs, [this, self] {
      m_timer = 0;
      Step();
    });
  }
  void Cancel() {
    if (m_timer) UiLoop::Instance().CancelTimer(m_timer);
    m_timer = 0;
  }
  void Step() {
    if (!m_bRunning) return;
    CPwNode* n = TargetNode();
    if (!n || n->m_bDead) {
      Drop();
      return;
    }
    // Progress comes from the clock, not from a count of steps, so a late tick skips ahead instead
    // of lengthening the run. With a duration of 112 ms, 56 ms gives t = 0.5, and 112 ms or more
    // ends it at exactly 1.0.
    const std::int64_t elapsed = UiLoop::Instance().Now() - m_start;
    if (m_nDuration <= 0 || elapsed >= m_nDuration) {
      Finish(PwAnimEvent_End, true);
      return;
    }
    Apply(static_cast<double>(elapsed) / m_nDuration);
    Arm();
  }
  static LONG Lerp(LONG a, LONG b, double t) { return static_cast<LONG>(std::lround(a + (b - a) * t)); }
  void Apply(double t) {
    CPwNode* n = TargetNode();
    if (!n || n->m_bDead) return;
    // Squaring keeps 0 and 1 in place and slows the start: halfway, 0.5 becomes 0.25, and a fade
    // from 0 to 255 stands at 64.
    if (m_nEasing == PwEase_In) t *= t;
    if (m_nKind == PwAnim_Alpha) {
      const LONG nOld = n->m_nAlpha;
      n->m_nAlpha = Lerp(m_nFrom, m_nTo, t);
      PwAlphaChanged(n, nOld);
      PwLookChanged(n);
    } else {
      // The edges round separately and the size is their difference: left 0 to 10 and right 100 to
      // 200 give 5 and 150 at t = 0.5, so a width of 145.
      RECT r{Lerp(m_rcFrom.left, m_rcTo.left, t), Lerp(m_rcFrom.top, m_rcTo.top, t), Lerp(m_rcFrom.right, m_rcTo.right, t),
             Lerp(m_rcFrom.bottom, m_rcTo.bottom, t)};
      m_spTarget->SetPos(r.left, r.top);
      m_spTarget->SetSize(r.right - r.left, r.bottom - r.top);
    }
  }

  CComPtr<IPwElement> m_spTarget;
  CComPtr<IPwAnimationEvent> m_spSink;
  LONG m_nKind = 0;
  LONG m_nFrom = 0, m_nTo = 255;
  RECT m_rcFrom{}, m_rcTo{};
  LONG m_nDuration = 0;
  LONG m_nEasing = PwEase_Linear;
  std::int64_t m_start = 0;
  UiLoop::TimerId m_timer = 0;
  bool m_bRunning = false;
};

// The Util::Pw slides and fades of each element, so a new one replaces the old.
std::map<std::pair<CPwNode*, LONG>, CComPtr<IPwAnimation>>& Effects() {
  static auto* m = new std::map<std::pair<CPwNode*, LONG>, CComPtr<IPwAnimation>>();
  return *m;
}

HRESULT StartEffect(IPwElement* pElement, LONG kind, const std::function<void(IPwAnimation*)>& setup, LONG nFrames,
                    LONG nInterval, IPwAnimationEvent* pSink) {
  PwAssertUi("Util::Pw effect");
  CPwNode* n = NodeOf(pElement);
  if (!n || n->m_bDead) return E_INVALIDARG;
  auto key = std::make_pair(n, kind);
  auto& effects = Effects();
  if (auto it = effects.find(key); it != effects.end()) {
    CComPtr<IPwAnimation> old = it->second;
    // Out of the map before Stop, whose event can reach a sink that starts or stops effects itself
    // and so changes the map.
    effects.erase(it);
    old->Stop();
  }
  CComPtr<IPwAnimation> anim;
  HRESULT hr = PwMakeAnimation(__uuidof(IPwAnimation), reinterpret_cast<void**>(&anim));
  if (FAILED(hr)) return hr;
  anim->SetTarget(pElement);
  setup(anim);
  // Only the product counts: 10 frames of 20 ms make a 200 ms run, still stepped every kStepMs.
  // Multiplied in 64 bits so large values meet the cap instead of wrapping; negative ones count as
  // 0.
  const std::int64_t ms = static_cast<std::int64_t>(std::max<LONG>(0, nFrames)) * std::max<LONG>(0, nInterval);
  anim->SetDuration(static_cast<LONG>(std::min<std::int64_t>(ms, kMaxDurationMs)));
  anim->SetEventSink(pSink);
  effects[key] = anim;
  return anim->Start();
}

HRESULT StopEffect(IPwElement* pElement, LONG kind) {
  PwAssertUi("Util::Pw effect stop");
  CPwNode* n = NodeOf(pElement);
  if (!n) return E_INVALIDARG;
  auto& effects = Effects();
  auto it = effects.find(std::make_pair(n, kind));
  if (it == effects.end()) return S_FALSE;
  CComPtr<IPwAnimation> anim = it->second;
  // Erased first: a sink told of the stop may start a new effect under the same key, and a later
  // erase would take that one away.
  effects.erase(it);
  return anim->Stop();
}

}  // namespace

HRESULT PwMakeAnimation(REFIID iid, void** ppv) {
  CPwAnimation* p = CPwAnimation::CreateInstance();
  HRESULT hr = p->QueryInterface(iid, ppv);
  p->Release();
  return hr;
}

void PwStopAnimationsOf(CPwNode* pNode) {
  // Walks a copy, since Drop erases from the set; the count check keeps a pointer already removed
  // from being followed. No event is sent.
  for (CPwAnimation* a : std::set<CPwAnimation*>(Running()))
    if (Running().count(a) && a->TargetNode() == pNode) a->Drop();
  auto& effects = Effects();
  std::vector<CComPtr<IPwAnimation>> dropped;
  for (auto it = effects.begin(); it != effects.end();) {
    if (it->first.first == pNode) {
      dropped.push_back(it->second);
      it = effects.erase(it);
    } else {
      ++it;
    }
  }
}

LONG PwRunningAnimationDuration(IPwElement* pElement) {
  CPwNode* n = pElement ? NodeOf(pElement) : nullptr;
  if (!n) return -1;
  // With a slide and a fade both running, the answer is the one the set orders first, by address
  // and not by kind.
  for (CPwAnimation* a : Running())
    if (a->TargetNode() == n) return a->Duration();
  return -1;
}

void PwResetAnimations() {
  for (CPwAnimation* a : std::set<CPwAnimation*>(Running()))
    if (Running().count(a)) a->DropWithoutTimer();
  std::map<std::pair<CPwNode*, LONG>, CComPtr<IPwAnimation>> dropped;
  dropped.swap(Effects());
}

}  // namespace lx::plat

namespace Util::Pw {

// The unnamed arguments are ignored. The lambda may capture by reference because StartEffect calls
// it before returning.
HRESULT SlideFrame(IPwElement* pElement, const RECT& rcFrom, const RECT& rcTo, LONG nFrames, LONG nIntervalMs, LONG,
                   LONG, LONG, LONG, IPwAnimationEvent* pSink) {
  return lx::plat::StartEffect(pElement, PwAnim_Rect, [&](IPwAnimation* a) { a->SetRect(&rcFrom, &rcTo); }, nFrames,
                               nIntervalMs, pSink);
}
HRESULT StopSlideFrame(IPwElement* pElement) { return lx::plat::StopEffect(pElement, PwAnim_Rect); }
HRESULT LightInLightOut(IPwElement* pElement, LONG nFrom, LONG nTo, LONG nFrames, LONG nIntervalMs, LONG, LONG, LONG,
                        LONG, IPwAnimationEvent* pSink) {
  return lx::plat::StartEffect(pElement, PwAnim_Alpha, [&](IPwAnimation* a) { a->SetAlpha(nFrom, nTo); }, nFrames,
                               nIntervalMs, pSink);
}
HRESULT StopLightInLightOut(IPwElement* pElement) { return lx::plat::StopEffect(pElement, PwAnim_Alpha); }

}  // namespace Util::Pw
