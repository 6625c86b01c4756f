#pragma once
// MoreWnd: the small pop-up that hangs under a "more" button and offers
// "反馈" (feedback) and "侵权/投诉" (infringement report) for one video. It
// opens while the pointer rests on its anchor, closes by itself once the
// pointer is neither over the anchor nor inside it, and turns a click on an
// item into the host command of that item.
#include <string>

#include "PwWrapper/JtPwButton.h"
#include "PwWrapper/JtPwWindow.h"
#include "UtilMsgEvt.h"
#include "basalt/RkTimer.h"

// The host commands of the two items, for one video. Every value is
// percent-encoded, so an id can neither end its parameter nor add one of its
// own; plain ids read as before.
// "mivo://repaircomplain/[parent=player&]vid=<vid>&pid=<pid>"
std::wstring MakeMoreWndFeedbackCommand(bool bInPlayer, const wchar_t* szVid, const wchar_t* szPid);
// "mivo://sso/login=1&[parent=player&]redirect=<report command>": the report
// command "mivo://report/reportType=1&id=<vid>", encoded as a whole, is the
// redirect target of a login command.
std::wstring MakeMoreWndReportCommand(bool bInPlayer, const wchar_t* szVid);

class MoreWnd {
 public:
  MoreWnd();
  ~MoreWnd();
  MoreWnd(const MoreWnd&) = delete;
  MoreWnd& operator=(const MoreWnd&) = delete;

  // 1: the pop-up belongs to the player window, 0: to the main window. Binds
  // the timer and message handlers; until then the pop-up hears nothing.
  void SetInPlayer(BOOL bInPlayer);
  // The button the pop-up hangs under (owned by the caller); null: none.
  void SetAnchor(CJtPwButton* pAnchor);
  void Enable() { m_bEnabled = TRUE; }
  // The video the two commands are for.
  void SetReportId(const wchar_t* szId) { m_strReportId = szId ? szId : L""; }

  void OnAnchorHover(IRkData* pData);
  void OnAnchorLeave(IRkData* pData);
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast);
  HRESULT OnTimer(UINT nTimerId);
  void OnFeedbackClick(IRkData* pData);
  void OnReportClick(IRkData* pData);

 private:
  void Show();
  void Hide();
  bool EnsureWindow();
  void PlaceUnderAnchor();
  void CheckPointer(int x, int y);
  void BindItemReport(IPwElement* pElement, LPCWSTR szRef, LPCWSTR szTitle, LPCWSTR szStatus, LPCWSTR szRemark,
                      int nFlag);

  CRkTimerCallbackPtr<MoreWnd> m_timerCallback;
  // The anchor's events and, while shown, the items' clicks.
  CPwEventListenerHelper<MoreWnd> m_eventHelper;
  CPwMessageListenerPtr<MoreWnd> m_msgListener;
  CJtPwButton* m_pAnchor = nullptr;
  CJtPwWindow m_wnd;
  CJtPwButton m_btnFeedback;
  CJtPwButton m_btnReport;
  // Where the message listener was added, to take it off again.
  CComPtr<IPwMessageSupporter> m_spMsgSupporter;
  BOOL m_bTimerRunning = FALSE;
  BOOL m_bInPlayer = FALSE;
  BOOL m_bEnabled = FALSE;
  BOOL m_bAnchorHover = FALSE;
  BOOL m_bShown = FALSE;
  BOOL m_bUseOldReport = FALSE;
  std::wstring m_strReportId;
  // Nothing sets the programme id: the feedback command carries it empty.
  std::wstring m_strPid;
};
