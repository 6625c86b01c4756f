#pragma once
// CReportSucceededTips: the tip "举报已收到，我们会尽快处理" the feed column
// shows centred over its player area for five seconds after the host said a
// report was received; while shown it follows the player area every 100 ms.
// A pop-up owned by the host's main window. UI thread only.
#include "com/ComPtr.h"
#include "PwWrapper/JtPwWindow.h"
#include "UtilMsgEvt.h"

struct IPwElement;

class CReportSucceededTips {
 public:
  enum : UINT { TIME_ID_HIDE = 1, TIME_ID_FOLLOW = 2 };
  static constexpr int kShowMs = 5000;
  static constexpr int kFollowMs = 100;

  CReportSucceededTips();
  ~CReportSucceededTips();
  CReportSucceededTips(const CReportSucceededTips&) = delete;
  CReportSucceededTips& operator=(const CReportSucceededTips&) = delete;

  // The element the tip is centred on; the tip is enabled from then on and
  // its window made (hidden).
  void SetAnchor(IPwElement* pAnchor);
  // Shown for five seconds from the last call.
  void Show();
  // Hidden at once (a tab switch).
  void Hide();
  void Update();
  HRESULT OnTimer(UINT nTimerId);

  BOOL IsShown() const;
  HWND GetHwnd() const { return m_wndTips.GetHwnd(); }
  void GetRect(RECT* pRect) const { m_wndTips.GetRect(pRect); }

 private:
  void EnsureWindow();
  void UpdatePosition(bool thenUpdate);
  void _StopHideTimer();

  CRkTimerCallbackPtr<CReportSucceededTips> m_spTimerCallback;
  BOOL m_bHideTimerSet = FALSE;
  BOOL m_bMoveTimerSet = FALSE;
  BOOL m_bEnabled = FALSE;
  BOOL m_bShowRequested = FALSE;
  CComPtr<IPwElement> m_spAnchorFrame;
  CJtPwWindow m_wndTips;
};
