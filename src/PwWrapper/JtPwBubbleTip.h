#pragma once
// CJtPwBubbleTip: a bubble tip that points at the notification-area icon of
// a window. The panel keeps one as a member and tears it down with itself;
// nothing in the plug-in builds or shows the bubble.
#include <string>

#include "InternalInclude/UnknownEventImpl.h"
#include "UtilMsgEvt.h"
#include "UtilPwSlot.h"
#include "basalt/RkTimer.h"
#include "pw/Pw.h"
#include "win/Windows.h"

class CJtPwBubbleTip : public IUnknownEventImpl<IRkTimerCallback> {
 public:
  CJtPwBubbleTip();
  ~CJtPwBubbleTip() override;
  CJtPwBubbleTip(const CJtPwBubbleTip&) = delete;
  CJtPwBubbleTip& operator=(const CJtPwBubbleTip&) = delete;

  HRESULT OnTimer(UINT nTimerId) override;

  // Destroys the bubble element and clears everything bound to it; nothing
  // to do while there is no bubble element.
  void Destroy();

  bool HasBubble() const { return m_pBubble.IsSet(); }

 private:
  CPwEventListenerHelper<CJtPwBubbleTip> m_eventHelper;
  lx_meta::TComSlot<IPwElement> m_pBubble;
  lx_meta::TComSlot<IPwElement> m_pArrow;
  lx_meta::TComSlot<IPwWindow> m_pWindow;
  lx_meta::TComSlot<IPwStatic> m_pText;
  lx_meta::TComSlot<IPwImageStatic> m_pIcon;
  HWND m_hWndBubble = nullptr;
  HWND m_hWndTray = nullptr;
  LONG m_nCloseResult = 0;
  std::wstring m_strText;
  LONG m_nState = 0;
};
