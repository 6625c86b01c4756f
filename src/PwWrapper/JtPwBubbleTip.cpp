#include "PwWrapper/JtPwBubbleTip.h"

CJtPwBubbleTip::CJtPwBubbleTip() : m_eventHelper(this) {}

CJtPwBubbleTip::~CJtPwBubbleTip() {
  RkTimer::EraseTimerCallback(this, 0);
  m_pText.MarkReleased();
  m_pIcon.MarkReleased();
  m_pBubble.MarkReleased();
  m_pArrow.MarkReleased();
  m_pWindow.MarkReleased();
}

// Nothing arms the bubble's tracking timer.
HRESULT CJtPwBubbleTip::OnTimer(UINT) { return S_OK; }

void CJtPwBubbleTip::Destroy() {
  if (!m_pBubble.IsSet()) return;
  m_pBubble->Destroy();
  m_pBubble.Release();
  m_hWndBubble = nullptr;
  RkTimer::EraseTimerCallback(this, 0);
  m_eventHelper.RemoveAllListeners();
  m_pText.Release();
  m_pIcon.Release();
  if (m_pWindow.IsSet()) {
    m_nCloseResult = 0;
    m_pWindow->Close(&m_nCloseResult);
  }
  m_pWindow.Release();
  m_pArrow.Release();
}
