/*
 * Drives a window to repaint without pause and turns its paint notices into a frames-per-second
 * figure. Construction finds the window and starts two timers and a message listener. The listener
 * adds to a shared counter, the one-second timer moves that counter into a list, and GetFrameRate
 * reads the list. Stop ends the timers, the listener and the frame notices but keeps the seconds
 * collected so far, so a later Start adds to the same list.
 */
#include "StorePanel/DetectFrameRateHelper.h"

#include <algorithm>

#include "basalt/RkTimer.h"
#include "pw/PwRepaint.h"
#include "win/Time.h"

namespace LxZrLogic {

namespace {

// The root of the element's tree: its top-level frame.
CComPtr<IPwElement> TopFrameOf(IPwElement* pElement) {
  CComPtr<IPwElement> spCur(pElement);
  while (spCur) {
    CComPtr<IPwElement> spParent;
    // The first element without an obtainable parent is taken as the root; a null argument skips
    // the loop and gives null.
    if (FAILED(spCur->GetParent(&spParent)) || !spParent) break;
    spCur = spParent;
  }
  return spCur;
}

}  // namespace

DetectFrameRateHelper::DetectFrameRateHelper(IPwElement* pMeasured)
    : m_msgListener(this), m_timerCallback(this), m_spMeasured(pMeasured) {
  m_msgListener->BindOnMessage(&DetectFrameRateHelper::OnMessage);
  m_timerCallback->BindOnTimer(&DetectFrameRateHelper::OnTimer);
  CComPtr<IPwWindow> spWindow;
  if (CComPtr<IPwElement> spTop = TopFrameOf(pMeasured))
    spTop->QueryInterface(__uuidof(IPwWindow), reinterpret_cast<void**>(&spWindow));
  Start(spWindow);
}

DetectFrameRateHelper::~DetectFrameRateHelper() {
  // Must run before m_spWindow is released, because Stop needs that pointer to remove the listener
  // and switch the frame notices off.
  Stop();
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  m_msgListener->UnbindAll();
  m_timerCallback->UnbindAll();
  m_vecFramesPerSecond.clear();
  m_spWindow.Release();
  m_spMeasured.Release();
}

void DetectFrameRateHelper::Start(IPwWindow* pWindow) {
  // On a change of window the listener has to leave the old one while m_spWindow still points to
  // it.
  if (m_spWindow != pWindow) Stop();
  m_spWindow = pWindow;
  RkTimer::SetInterval(1, m_timerCallback.Get(), TIMER_ID_INVALIDATE);
  RkTimer::SetInterval(1000, m_timerCallback.Get(), TIMER_ID_SECOND);
  m_nStartTime = lx::plat::MonotonicNanoseconds();
  m_nFrameCount = 0;
  if (!m_spWindow) return;
  CComQIPtr<IPwMessageSupporter> spSupporter(m_spWindow);
  // The flag records a successful registration, so a restart on the same window does not add the
  // listener a second time.
  if (spSupporter && !m_bListening && SUCCEEDED(spSupporter->AddMessageListener(m_msgListener.Get())))
    m_bListening = true;
  Util::Pw::SetWindowFrameNotify(m_spWindow, TRUE);
}

void DetectFrameRateHelper::Stop() {
  RkTimer::EraseTimerCallback(m_timerCallback.Get(), 0);
  m_nFrameCount = 0;
  if (!m_spWindow) return;
  CComQIPtr<IPwMessageSupporter> spSupporter(m_spWindow);
  if (spSupporter && m_bListening) spSupporter->RemoveMessageListener(m_msgListener.Get());
  m_bListening = false;
  Util::Pw::SetWindowFrameNotify(m_spWindow, FALSE);
}

int DetectFrameRateHelper::GetFrameRate() {
  m_nEndTime = lx::plat::MonotonicNanoseconds();
  if (m_vecFramesPerSecond.empty()) {
    const std::int64_t nElapsedUs = (m_nEndTime - m_nStartTime) / 1000;
    if (nElapsedUs <= 0) return 0;
    // Before the first full second the rate comes from the part second: 30 repaints in 500,000,000
    // ns are 500,000 us, or 0.5 s, which gives 60.
    const float fSeconds = static_cast<float>(nElapsedUs) / 1000.0f / 1000.0f;
    return static_cast<int>(static_cast<float>(m_nFrameCount) / fSeconds);
  }
  std::vector<int> vecSorted = m_vecFramesPerSecond;
  std::sort(vecSorted.begin(), vecSorted.end());
  // The median keeps one stalled second from pulling the result down: 58, 12, 60 sorts to 12, 58,
  // 60 and index 1 gives 58. With an even count it is the upper of the middle two.
  return vecSorted[vecSorted.size() / 2];
}

HRESULT DetectFrameRateHelper::OnMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*,
                                         LONG_PTR) {
  if (!pArg || pArg->uMsg != PwMsg::FramePainted || !m_spWindow || !m_spMeasured) return S_OK;
  if (lx_meta::PwElementIdentity(pElement) != lx_meta::PwElementIdentity(m_spWindow)) return S_OK;
  const RECT* pRect = reinterpret_cast<const RECT*>(pArg->nParam1);
  if (!pRect) return S_OK;
  RECT rc = *pRect;
  Util::Pw::DPI::UnscaleRECT(&rc);
  SIZE size{};
  m_spMeasured->GetSize(&size);
  // A repaint smaller than the element in either direction is not a frame: for an 800 by 600
  // element, an 800 by 40 strip is left out.
  if (rc.right - rc.left >= size.cx && rc.bottom - rc.top >= size.cy) ++m_nFrameCount;
  return S_OK;
}

HRESULT DetectFrameRateHelper::OnTimer(UINT nTimerId) {
  switch (nTimerId) {
    case TIMER_ID_INVALIDATE:
      if (m_spWindow) Util::Pw::InvalidateWindow(m_spWindow, 0);
      break;
    case TIMER_ID_SECOND:
      m_vecFramesPerSecond.push_back(m_nFrameCount);
      m_nFrameCount = 0;
      break;
    default:
      break;
  }
  return S_OK;
}

}  // namespace LxZrLogic
