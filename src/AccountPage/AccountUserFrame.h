#pragma once
// CAccountUserFrame: the header of the creator account page: the round
// portrait, the name with its badge, the description, the counts of fans,
// videos and plays, and the pair "btnSubscribe" / "btnSubscribed", of which
// the subscription state shows one. It downloads the portrait, asks the
// subscription manager for the account's state and subscribes or
// unsubscribes on a click, asking a logged-out user to log in first.
//
// The file also holds the one-number action report many columns use.
#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "com/Types.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "dromel/PictureService.h"
#include "dromel/SubscriptionMgr.h"
#include "ClientServices/LoginAndSubscription.h"
#include "HostEvents/MivoAppLoginEvent.h"
#include "HostEvents/SubscriptionMgrEvent.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "keylo/LoginService.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"

class IAccountPageCallback;

// The one-number action report: statistics type 2 with
// "cmd=190&actionid=<id>"; nothing without the statistics object.
void ReportActionId(ULONG nActionId);
// The same report with "&actionstr=" and the action text (encoded).
void ReportAction(ULONG nActionId, const CString& strActionText);

class CAccountUserFrame : public CJtPwFrame,
                          public IUnknownEventImpl<IPicDataCallback>,
                          public CSubscriptionMgrEvent,
                          public CMivoAppLoginEvent {
 public:
  CAccountUserFrame();
  ~CAccountUserFrame() override;

  // Builds the header under pParent; TRUE at once when it is built already.
  BOOL Create(IPwElement* pParent, IAccountPageCallback* pCallback);
  // Tears the elements down and lets the services go; the account id and
  // the subscriber count are kept.
  void Destroy() override;
  void Layout(int nColumnCount);
  // Fills the header from the account's home record; FALSE for a null one.
  // Takes over the caller's reference and text and releases both.
  BOOL ResetChannelItem(IRkData* pAccountHomeModuleList, BSTR bstrVhUserId);

  // The portrait's answer (IPicDataCallback).
  HRESULT OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG lFlag) override;
  // The subscription manager's and the login service's events.
  void OnSubscription(BSTR bstrId, LONG lError) override;
  void OnUnSubscription(BSTR bstrId, LONG lError) override;
  void OnCheckSubscription(BSTR bstrId, LONG lError, LONG lState) override;
  void OnLoginApp(ULONG ulStatus, VARIANT* pvarRef) override;

  const CComBSTR& GetSubscribeCount() const { return m_bstrSubscribeCount; }
  ILxEllipseImageStatic* GetPortrait() const { return m_spEllipse; }

 private:
  void _BindElements();
  void _ReleaseElements();
  BOOL _TryShowUserImage();
  // A portrait download of this header is no longer awaited.
  void _ClearPendingImage();
  void _InitSubscriptionMgr();
  void _InitLogin();
  // Each asks the manager for the account id; nothing without a manager or an id.
  void _CheckSubscription(const CComBSTR& bstrId);
  void _Subscribe(const CComBSTR& bstrId);
  void _UnSubscribe(const CComBSTR& bstrId);
  void _UpdateSubscribeCount(BOOL bAdd);
  void _ShowSubscribed(BOOL bSubscribed);
  void OnSubscribeBtnClick(IRkData* pData);

  CComPtr<IPwFrame> m_spProfile;
  CComPtr<IPwFrame> m_spPortraitFrame;
  CComPtr<IPwFrame> m_spUserInfoContainer;
  CComPtr<IPwFrame> m_spVhInfoContainer;
  CComPtr<ILxEllipseImageStatic> m_spEllipse;
  CComPtr<IPwImageStatic> m_spPortraitHolder;
  CComPtr<IPwStatic> m_spUserName;
  CComPtr<IPwStackPanel> m_spUserInfoPanel;
  CComPtr<IPwStackPanel> m_spVhInfoPanel;
  CComPtr<IPwImageStatic> m_spLoginTypeIcon;
  CComPtr<IPwButton> m_spSubscribe;
  CComPtr<IPwButton> m_spSubscribed;
  CComPtr<IPwStatic> m_spVhInfoText;
  CComPtr<IPwStackPanel> m_spRightPanel;
  CComPtr<IPwStackPanel> m_spPlayCntPanel;
  CComPtr<IPwStatic> m_spSubscribeCntText;
  CComPtr<IPwStatic> m_spVideoCntText;
  CComPtr<IPwStatic> m_spPlayCntText;
  CComPtr<IPicDownloadService> m_spPicService;
  CComPtr<IRkData> m_spAccountHomeModuleList;
  CPwEventListenerHelper<CAccountUserFrame> m_eventHelper;
  CComPtr<IMivoSubscriptionMgr> m_spSubscriptionMgr;
  CComBSTR m_bstrVhUserId;
  IAccountPageCallback* m_pCallback = nullptr;
  CComBSTR m_bstrSummary;
  CComPtr<IMivoLoginService> m_spLogin;
  int m_nColumnCount = 6;
  CLoginAndSubscription m_loginAndSubscription;
  CComBSTR m_bstrSubscribeCount;
  // The record whose "ImageDLing" this header set and whose answer it awaits.
  CComPtr<IRkData> m_spPendingImageRecord;
};
