#pragma once
// CAccountPageContainer: the plug-in's own creator account page, page id
// "account_page". One account is shown at a time: a loading frame while its
// home data comes, then the header and the row of tab buttons with their
// counts, or the error frame (with its retry button) or the not-found frame.
// The accounts opened are kept as a history the host goes back through
// (CAccountPageHistory); a switch of the store to another tab leaves the
// page. InstallAccountPageContainerMaker makes the store use it.
#include <memory>

#include "AccountPage/AccountPageCallback.h"
#include "AccountPage/AccountPageContainer.h"
#include "AccountPage/AccountRequestRecord.h"
#include "AccountPage/AccountUserFrame.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "dromel/KboModel.h"
#include "Public/ExhibitionObject.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "lumenkit/KboAccountModel.h"
#include "PwWrapper/JtPwFrame.h"
#include "StoreCore/ChannelPageCtrl.h"
#include "UserCenter/AccountCidPage.h"
#include "UserCenter/AccountHomePage.h"
#include "UserCenter/AccountPageHistory.h"
#include "UserCenter/AccountVidPage.h"
#include "UtilMsgEvt.h"
#include "vantor/ObserverService.h"

struct IRkData;

class CAccountPageContainer : public CJtPwFrame,
                              public IUnknownEventImpl<IKboModelCallback>,
                              public IAccountPageCallback,
                              public IChannelPageCtrl,
                              public IExhibitionObject,
                              public IAccountPageContainer {
 public:
  CAccountPageContainer();
  ~CAccountPageContainer() override;

  // IAccountPageContainer
  BOOL Create(IPwFrame* pParent, void* pOwner) override;
  BOOL HasFrameElement() override { return GetFrame() ? TRUE : FALSE; }
  BOOL IsShown() override { return CJtPwFrame::IsShown() ? TRUE : FALSE; }
  void Show(int nCmd) override { CJtPwFrame::Show(nCmd); }
  void OnHide() override;
  // FALSE for the account shown now (a null id reads as empty, so with
  // no account shown a null or empty id opens nothing).
  BOOL OpenAccountPage(const wchar_t* accountId) override;
  void RefreshPage() override;
  CString GetChannelPageID() override { return m_strChannelPageID; }
  CString GetFromChannelPageID() override { return m_strFromChannelPageID; }
  void SetFromChannelPageID(const CString& strID) override { m_strFromChannelPageID = strID; }
  IExhibitionObject* GetExhibitionObject() override { return this; }

  void Destroy() override;

  // IKboModelCallback: the home answer; the request id is the last argument.
  HRESULT OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext, LONG lRequestId,
                          BSTR bsIsGetNewPage) override;
  // The store switched tabs (the observer topic "OnVideoStoreTabSwitch").
  void OnTabSwitch(BSTR bstrParam);

  // IAccountPageCallback
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return FALSE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spMovieTemplateManager; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BSTR GetCurrentAccountId() override;
  void SetHomeTabVisible(BOOL bVisible) override;

  // IChannelPageCtrl
  void Back() override;
  void LeaveCurrentPage() override { m_history.LeaveCurrentPage(); }

  // IExhibitionObject
  void SetExhibitionVisible(BOOL bShow) override { CJtPwFrame::Show(bShow ? SW_SHOWNOACTIVATE : SW_HIDE); }
  void LeavePage() override { LeaveCurrentPage(); }
  BOOL IsPageCreated() override { return GetFrame() ? TRUE : FALSE; }
  void GoBack() override { Back(); }
  BOOL CanGoBack() override { return m_history.CanGoBack(); }
  void YieldBreak() override;
  void ResumeBreak() override;
  void ClearHistory() override { m_history.ClearHistory(); }

  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lReserved);

  const CAccountPageHistory& GetHistory() const { return m_history; }
  int GetColumnCount() const { return m_nColumnCount; }
  BOOL IsVideoEmpty() const { return m_bVideoEmpty; }
  BOOL IsAlbumEmpty() const { return m_bAlbumEmpty; }
  const AccountRequestRecord& GetCurrentAccountRequest() const { return m_oCurrentAccount; }
  CAccountUserFrame& GetUserFrame() { return m_userFrame; }
  CAccountHomePage& GetHomePage() { return m_homePage; }
  CAccountCidPage& GetCidPage() { return m_cidPage; }
  CAccountVidPage& GetVidPage() { return m_vidPage; }
  LONG GetHomeRequestId() const { return m_VhHomerequestID; }

 private:
  class CObserverProxy;

  void _BindElements();
  void _ReleaseElements();
  void _ReloadAccount();
  void _CreatePagesAndRequest();
  void _SendHomeRequest();
  void _ResetOnLeave();
  void _UpdateColumnCount();
  void _UpdateTabCounts();
  BOOL _UpdateTabCount(LPCWSTR szKey, IPwButton* pButton, BOOL& bEmpty, LPCWSTR szEmptyCaption, LPCWSTR szFormat);
  void Layout(int nColumnCount);
  void _SelectTab(IPwButton* pSelected);
  void _SetVidClickStatus(IRkData* pData);
  void _LoadVidTab(BOOL bFlag);
  void _SetCidClickStatus(IRkData* pData);
  void _LoadCidTab(BOOL bFlag);
  void OnRetryClick(IRkData* pData);
  void OnHomeBtnClick(IRkData* pData);
  void OnVidBtnClick(IRkData* pData);
  void OnCidBtnClick(IRkData* pData);

  CString m_strFromChannelPageID;
  CComPtr<IObserverService> m_spObserverService;
  CComPtr<CObserverProxy> m_spObserverProxy;
  CComPtr<IPwFrame> m_spDock;
  CComPtr<IPwFrame> m_spUserArea;
  CComPtr<IPwFrame> m_spBtnRow;
  CComPtr<IPwFrame> m_spMovieArea;
  CComPtr<IPwFrame> m_spLoading;
  CComPtr<IPwFrame> m_spError;
  CComPtr<IPwFrame> m_spError404;
  CComPtr<IPwButton> m_spRetry;
  CComPtr<IPwButton> m_spHomeBtn;
  CComPtr<IPwButton> m_spVidBtn;
  CComPtr<IPwButton> m_spCidBtn;
  CComPtr<IPwImageStatic> m_spHomeLine;
  CComPtr<IPwImageStatic> m_spVidLine;
  CComPtr<IPwImageStatic> m_spCidLine;
  CAccountPageHistory m_history;
  CPwEventListenerHelper<CAccountPageContainer> m_eventHelper;
  CAccountUserFrame m_userFrame;
  CAccountHomePage m_homePage;
  CAccountVidPage m_vidPage;
  CAccountCidPage m_cidPage;
  CComPtr<IKboAccountModel> m_spAccountModel;
  CComPtr<Dromel::CKboModelCallbakProxy> m_spCallbackProxy;
  CComPtr<IRkData> m_spDataRoot;
  CComPtr<IRkData> m_spAccountNode;
  LONG m_VhHomerequestID = 0;
  AccountRequestRecord m_oCurrentAccount;
  CPwMessageListenerPtr<CAccountPageContainer> m_msgListener;
  BOOL m_bListening = FALSE;
  int m_nLayoutColumnCount = 0;
  int m_nColumnCount = 6;
  BOOL m_bAlbumEmpty = FALSE;
  BOOL m_bVideoEmpty = FALSE;
  BOOL m_bIsHomeClick = FALSE;
};

// Makes the store open its account pages in a CAccountPageContainer.
void InstallAccountPageContainerMaker();
