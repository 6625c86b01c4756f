/*
 * Shows a small status strip at the top of a channel page and slides it away after a delay.
 * ShowState sets the text and icon, brings the strip on screen and arms one of two timers. OnTimer
 * starts the slide, and the end of the slide reaches OnAnimationEvent, which hides the strip. The
 * hidden flag of the root element is the record of whether the strip is on screen. Create has to
 * supply the root first, and after Destroy ShowState does nothing.
 */
#include "FocusImages/TopStateControl.h"
#include "com/ModuleNames.h"

#include "StoreCore/ElementQueries.h"

#include "basalt/RkTimer.h"
#include "scrivo/KiroLog.h"
#include "FocusImages/UITopStatusPanel.h"

#define TOP_STATE_LOG(func, ...)                                                                               \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/TopStateControl", __LINE__, func, \
                    __VA_ARGS__)

namespace {

constexpr UINT kResultTimer = 100;    // 1,000 ms after a result
constexpr UINT kUpdatingTimer = 101;  // 60,000 ms after the updating state
constexpr LONG kStripWidth = 216;
constexpr LONG kStripHeight = 48;
// At rest the strip covers 15 to 63 from the parent's top.
constexpr LONG kRestTop = 15;

using element_queries::FindIn;
using element_queries::IsHidden;

void PlaceAt(IPwElement* p, const RECT& rc) {
  p->SetPos(rc.left, rc.top);
  p->SetSize(rc.right - rc.left, rc.bottom - rc.top);
}

}  // namespace

CTopStateControl::CTopStateControl() : m_timer(this), m_slideListener(this) {
  m_timer->BindOnTimer(&CTopStateControl::OnTimer);
  m_slideListener->BindOnEvent(&CTopStateControl::OnAnimationEvent);
}

// Destroy cuts off the timers and the slide listener before the elements go. The layout object is
// released last, after the root that came from it.
CTopStateControl::~CTopStateControl() {
  Destroy();
  m_spRoot.Release();
  m_spParent.Release();
  m_spLayout.reset();
}

// pTopCallBack may be null here; the parent, the page id and pCallBack are required. If the layout
// yields no root, the other members are already stored, but ShowState returns at once and IsShown
// reports FALSE.
BOOL CTopStateControl::Create(IPwFrame* pParent, const CString& strChannelPageID, int /*nColumnCount*/,
                              ILoadStateMgrCallBack* pCallBack, ITopStateControlCallback* pTopCallBack) {
  static const wchar_t* kFn = L"CTopStateControl::Create";
  TOP_STATE_LOG(kFn, L"[%s] strChannelPageID = %s", kFn, strChannelPageID.GetString());
  if (!pParent || strChannelPageID.IsEmpty() || !pCallBack) return FALSE;
  m_strChannelPageID = strChannelPageID;
  m_pCallBack = pCallBack;
  m_pTopCallBack = pTopCallBack;
  m_spParent = pParent;
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UITopStatusPanel>();
  m_spLayout->Create(m_spParent);
  m_spRoot = m_spLayout->GetRoot();
  if (!m_spRoot) {
    TOP_STATE_LOG(kFn, L"[%s] createUI fail strChannelPageID:%s", kFn, strChannelPageID.GetString());
    return FALSE;
  }
  // The layout anchors the root "TOPCENTER"; here a position is an offset
  // from the anchor, so the rectangles in the parent's coordinates need the
  // top left.
  m_spRoot->SetAnchor(L"TOPLEFT");
  return TRUE;
}

// 0 hides the strip at once, 1 shows the updating text for up to a minute, and 2 and 3 show a
// failure or a success for one second.
void CTopStateControl::ShowState(int nState) {
  // After Destroy a state would arm a timer that no handler answers.
  if (!m_spRoot || m_bDestroyed) return;
  RkTimer::EraseTimerCallback(m_timer.Get(), kUpdatingTimer);
  // The end of a slide hides the root, so one still running from an earlier state would take away
  // the strip that the new state shows.
  Util::Pw::StopSlideFrame(m_spRoot);
  // A new state replaces the hide timer. Cancelling timer 100 only for
  // states 2 and 3 would let an earlier result's timer slide out the
  // updating text, or bring a strip hidden by state 0 back.
  if (nState >= 0 && nState <= 3) RkTimer::EraseTimerCallback(m_timer.Get(), kResultTimer);
  switch (nState) {
    case 0:
      m_spRoot->SetHidden(TRUE);
      return;
    case 1:
      _SetStateText(L"正在努力更新中...");
      _UpdateIcon(1);
      _ShowStrip();
      // An upper bound: if no other state follows within 60 seconds, the strip slides out by
      // itself.
      RkTimer::SetTimeout(60000, m_timer.Get(), kUpdatingTimer);
      return;
    case 2:
    case 3:
      _SetStateText(nState == 2 ? L"更新数据失败，请稍后重试" : L"已为您更新到最新内容");
      _UpdateIcon(nState);
      _ShowStrip();
      RkTimer::SetTimeout(1000, m_timer.Get(), kResultTimer);
      return;
    default:
      return;
  }
}

// Stays TRUE while the strip slides out, since the root is hidden only at the end of the slide.
BOOL CTopStateControl::IsShown() const { return m_spRoot && !IsHidden(m_spRoot) ? TRUE : FALSE; }

void CTopStateControl::_SetStateText(const wchar_t* pszText) {
  CComPtr<IPwElement> spText = FindIn(m_spRoot, L"text");
  CComQIPtr<IPwFrame> spStatic(spText.p);
  if (spStatic) spStatic->SetText(pszText);
}

// State 3 shows neither icon, because both conditions hide theirs.
void CTopStateControl::_UpdateIcon(int nState) {
  if (nState < 1 || nState > 3) return;
  if (CComPtr<IPwElement> spLoading = FindIn(m_spRoot, L"loading")) spLoading->SetHidden(nState != 1);
  if (CComPtr<IPwElement> spWarning = FindIn(m_spRoot, L"warning")) spWarning->SetHidden(nState != 2);
}

// Centres the strip by the parent's width alone: a parent 1,000 wide gives (1000 - 216) / 2 = 392.
// Callers check m_spParent first.
LONG CTopStateControl::_StripLeft() const {
  RECT rc{};
  m_spParent->GetRect(&rc);
  return (rc.right - rc.left - kStripWidth) / 2;
}

void CTopStateControl::_ShowStrip() {
  if (!m_spParent || !m_spRoot) return;
  // A strip already on screen keeps its place.
  if (!IsHidden(m_spRoot)) return;
  // A finished slide leaves the strip above the parent's top edge, so it is placed anew before it
  // is shown.
  const LONG x = _StripLeft();
  PlaceAt(m_spRoot, RECT{x, kRestTop, x + kStripWidth, kRestTop + kStripHeight});
  m_spRoot->SetHidden(FALSE);
}

void CTopStateControl::_SlideOut() {
  if (!m_spParent || !m_spRoot) return;
  Util::Pw::StopSlideFrame(m_spRoot);
  const LONG x = _StripLeft();
  RECT rcFrom{x, kRestTop, x + kStripWidth, kRestTop + kStripHeight};
  if (!IsHidden(m_spRoot)) {
    // Go on from where the strip stands.
    POINT pos{};
    m_spRoot->GetPos(&pos);
    // Taking the current top avoids a jump: a strip standing at 5 slides from 5 to -48. The left
    // edge is worked out again, which centres the strip after a change of the parent's width.
    rcFrom = RECT{x, pos.y, x + kStripWidth, pos.y + kStripHeight};
  }
  PlaceAt(m_spRoot, rcFrom);
  m_spRoot->SetHidden(FALSE);
  // Ends with the strip's bottom edge at 0, just above the parent's visible area.
  const RECT rcHidden{x, -kStripHeight, x + kStripWidth, 0};
  Util::Pw::SlideFrame(m_spRoot, rcFrom, rcHidden, 20, 30, 0, 0, 1, 1, m_slideListener.Get());
}

HRESULT CTopStateControl::OnTimer(UINT nTimerId) {
  if (nTimerId != kResultTimer && nTimerId != kUpdatingTimer) return S_OK;
  // Erased on its first tick, so that one ShowState leads to one slide.
  RkTimer::EraseTimerCallback(m_timer.Get(), nTimerId);
  _SlideOut();
  return S_OK;
}

// Hiding the root here matters for the next state: _ShowStrip returns early for a strip that is
// not hidden and would leave it above the edge.
HRESULT CTopStateControl::OnAnimationEvent(IPwAnimation* /*pAnimation*/, LONG nKind, IPwElement* pElement) {
  if (nKind == PwAnimEvent_End && m_spRoot && pElement && m_spRoot.IsEqualObject(pElement))
    m_spRoot->SetHidden(TRUE);
  return S_OK;
}

// The flag makes the destructor's call do nothing after an explicit Destroy. The elements stay
// held until the destructor releases them.
void CTopStateControl::Destroy() {
  if (m_bDestroyed) return;
  m_bDestroyed = true;
  m_pCallBack = nullptr;
  m_pTopCallBack = nullptr;
  m_slideListener->UnbindAll();
  RkTimer::EraseTimerCallback(m_timer.Get(), 0);
  m_timer->UnbindAll();
}
