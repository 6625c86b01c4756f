#pragma once
// CTheaterEntry: the screening-room entry in the bottom right corner of a
// channel page whose channel names a screening room. It makes sure the room
// is in the hall's room list (paging through it when needed), asks for the
// room's current programme, shows the room's name with the title scrolling
// when it is too wide, collapses to a logo after five seconds and opens the
// room's player on a click. UI thread only.
#include <map>
#include <memory>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/KboModel.h"
#include "pw/Pw.h"
#include "AccountPage/UserActionReporter.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "PwWrapper/JtPwButton.h"
#include "PwWrapper/JtPwFrame.h"
#include "PwWrapper/JtPwImageStatic.h"
#include "PwWrapper/JtPwStatic.h"
#include "UtilMsgEvt.h"
#include "vantor/ObserverService.h"

class IChannelPageCallBack;
struct IKboCHModuleListModel;
struct IKboCHControlListModel;
struct IKboRoomInfoModel;
struct IRkData;

// The entry observes no topic: Observe answers S_OK and does nothing.
class CTheaterEntry : public CJtPwFrame, public IUnknownEventImpl<IObserver> {
 public:
  STDMETHODIMP Observe(BSTR, BSTR, int) override { return S_OK; }
  // Kinds of the requests the entry sends.
  enum RequestKind { kHallRequest = 0, kRoomListRequest = 1, kRoomInfoRequest = 2 };

  CTheaterEntry();
  ~CTheaterEntry() override;

  // Binds "TheaterEntryPanel" and the elements under it; 0 without a panel.
  BOOL Init(IChannelPageCallBack* pCallBack, IPwElement* pPanel);
  void ShowEntry(BOOL bShow);
  void SetExpanded(BOOL bExpanded);
  HRESULT OnRequestFinish(int nKind, int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext,
                          LONG lRequestId);
  HRESULT OnTimer(UINT nTimerId);
  // Stops timers and listeners and lets late answers go nowhere (the page's release).
  void Shutdown();

  // Read by tests.
  const CString& GetRoomId() const { return m_strRoomId; }
  BOOL IsWanted() const { return m_bWanted; }

  // The process-wide mark: the hall request went out.
  static bool IsHallRequested();
  static void ResetHallRequested();

 private:
  class CKindCallback;

  void OnEntryBtnClk(IRkData* pData);
  void OnEntryBtnMouseEnter(IRkData* pData);
  void OnEntryBtnMouseLeave(IRkData* pData);
  void OnCollapsedEntryMouseEnter(IRkData* pData);

  IRkData* _GetHallRoomList();
  IRkData* _GetChannelRecord();
  bool _HasHallRooms();
  bool _IsRoomInHallList();
  void _ReqHallData();
  void _ReqRoomInfo();
  void _ReqRoomList();
  void _UpdateIsHaveNextPage();
  void _UpdatePageContext();
  void _UpdateRoomTitle();
  void _ReadTexts(CString* pName);
  void _Expand();
  void _Collapse();
  void _StartTitleScroll();
  void _StepTitleScroll();
  Dromel::CKboModelCallbakProxy* _Proxy(int nKind);

  CPwEventListenerHelper<CTheaterEntry> m_eventHelper;
  CRkTimerCallbackPtr<CTheaterEntry> m_timer;
  CUserActionReporter m_reporter;
  IChannelPageCallBack* m_pCallBack = nullptr;
  std::unique_ptr<CKindCallback> m_callbacks[3];
  CComPtr<Dromel::CKboModelCallbakProxy> m_spProxies[3];
  CComPtr<IKboRoomInfoModel> m_spRoomInfoModel;
  CComPtr<IKboCHModuleListModel> m_spModuleListModel;
  CComPtr<IKboCHControlListModel> m_spControlListModel;
  // Pending request ids of each kind (each model numbers its own).
  std::map<LONG, bool> m_mapPending[3];

  CComPtr<IPwElement> m_spPanel;
  CJtPwFrame m_expandPanel;
  CJtPwStatic m_roomName, m_roomName2;
  CJtPwFrame m_collapsePanel;
  CJtPwButton m_expandEntryBtn, m_collapseEntryBtn;
  CJtPwFrame m_titlePanel;
  CJtPwStatic m_title, m_title2;
  CJtPwImageStatic m_logo;

  CString m_strPageId;
  CString m_strRoomId;
  CComBSTR m_bstrHallName{L"channel_video_hall"};
  CComBSTR m_bstrPlayingTitle;
  int m_nTitleAreaWidth = 0;
  int m_nTitleTop = 0;
  int m_nFirstX = 0, m_nSecondX = 0, m_nTitleWidth = 0;
  BOOL m_bWanted = FALSE;
  BOOL m_bHasPrevious = FALSE, m_bHasNext = FALSE;
  CString m_strNextContext, m_strPreviousContext;
  BOOL m_bNextContextPresent = TRUE, m_bPreviousContextPresent = TRUE;
  // The context of the room-list page last asked for: an answer that leaves
  // it unchanged ends the paging.
  CString m_strLastRequestedContext;
};
