#pragma once
// CWebkitBrowser3: one page of the framework's WebView2 element inside a
// frame of its owner. It opens checked URLs, hands client links to the
// client while the page is trusted, covers the page with its own loading and
// error layout when asked, recovers from browser crashes and tells its owner
// through IWebkit3CallBack.
#include <memory>

#include "com/Bstr.h"
#include "com/String.h"
#include "com/ComPtr.h"
#include "basalt/RkData.h"
#include "mivobase/ProcessMetrics.h"
#include "pw/PwWeb.h"
#include "vantor/ClientInformation.h"
#include "kestle/UserData.h"
#include "mivomain/WatchRecordService.h"
#include "vantor/ObserverService.h"
#include "Browser/BrowserMessageWindow.h"
#include "Browser/WebkitBrowser3CloseBtn.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"

class IWebkit3CallBack {
 public:
  virtual void OnBeforeNavigate(IRkData*) {}
  virtual void OnDocumentComplete(IRkData*) {}
  virtual void OnNavigateComplete(IRkData*) {}
  virtual void OnNavigateError(IRkData*, int* pn) {
    if (pn) *pn = 0;
  }
  virtual void OnNewWindow(IRkData*, BOOL*) {}
  virtual void OnClose() {}
  virtual void OnCrash(BSTR, int, int) {}
  virtual void OnInitFailed(BSTR, BSTR, BSTR) {}
  virtual void OnReserved9() {}
  virtual void OnPointerEvent1(BSTR, int, int) {}
  virtual void OnPointerEvent2(BSTR, int, int) {}
  virtual void OnPointerEvent3(BSTR, int, int) {}
  virtual void OnPointerEvent4(BSTR, int, int) {}
  virtual void OnPointerEvent5(BSTR, int, int) {}
  virtual long OnJSInvoke(BSTR, DISPPARAMS*, VARIANT*, BOOL* pbHandled) {
    if (pbHandled) *pbHandled = FALSE;
    return 0;
  }
  virtual void OnCookieUpdate() {}
  virtual void OnReserved17(LONG_PTR) {}
  virtual void OnReady() {}
  virtual void OnReserved19(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) {}
  virtual void OnCloseBtnClick() {}

 protected:
  ~IWebkit3CallBack() = default;
};

class IWebkitBrowser3CloseBtnCallback {
 public:
  virtual ~IWebkitBrowser3CloseBtnCallback() = default;
  virtual void OnWebkitBrowser3CloseBtnClick() = 0;
};

// The windows of the process below hParent (all levels) that have no
// window of that process below them, in enumeration order.
std::vector<HWND> FindProcessLeafWindows(HWND hParent, DWORD dwProcessId);
// The path with the folder after "\Users\" replaced by user (either
// separator); a path without one, or without a separator after the folder,
// is unchanged.
std::wstring ReplaceUserFolderInPath(const std::wstring& path, const std::wstring& user);

// The WebView2 frame's launch texts: as GetLaunchArguments, GetLaunchTag and
// GetLaunchCallType, from a text of their own kept for the process.
std::wstring GetCallExtraText();
std::wstring GetCallFromText();
std::wstring GetCallTypeText();
// The main login's open id when its type is "kiro" (or "yp"); empty
// otherwise.
CComBSTR GetKiroOpenid();
CComBSTR GetYpOpenid();
// The A3 text, from UTF-8.
CString GetSonderA3Text();

namespace webkit_bridge {
class Webkit3ScriptFrame;
}

class CWebkitBrowser3 : public CJtPwFrame, public IWebkitBrowser3CloseBtnCallback, public IUnknownEventImpl<IObserver> {
  friend class webkit_bridge::Webkit3ScriptFrame;

 public:
  explicit CWebkitBrowser3(IWebkit3CallBack* pCallBack);
  ~CWebkitBrowser3() override;

  void Destroy() override;
  virtual BOOL CreateWebkit();
  virtual void SetFrameBackground(BOOL bShowLayout, DWORD argbBackdrop);
  virtual void OpenUrl(LPCWSTR szUrl);
  virtual void Refresh();
  virtual void GoBack();
  virtual void InvokeElementOp297();
  virtual void ReloadOnCookieUpdate();
  virtual HRESULT OnJSInvoke(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult);
  // The frame's method list; names it lacks go to the web interface.
  void DispatchJSMethod(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult);
  virtual void OnPwEvent_OnInitFailed(IRkData* pData);
  virtual void OnPwEvent_OnBeforeNavigate(IRkData* pData);
  virtual void OnPwEvent_OnNavigateComplete(IRkData* pData);
  virtual void OnPwEvent_OnNavigateError(IRkData* pData);
  virtual void OnPwEvent_OnDocumentComplete(IRkData* pData);
  virtual void OnPwEvent_OnNewWindow(IRkData* pData);
  virtual void OnPwEvent_OnCloseRequest(IRkData* pData);
  virtual void OnPwEvent_OnCrash(IRkData* pData);
  virtual void OnPwEvent_OnCertificateError(IRkData* pData);
  virtual void OnPwEvent_OnVisibleChange(IRkData* pData);
  virtual void OnPwEvent_OnPointerEvent1(IRkData* pData);
  virtual void OnPwEvent_OnPointerEvent2(IRkData* pData);
  virtual void OnPwEvent_OnPointerEvent3(IRkData* pData);
  virtual void OnPwEvent_OnPointerEvent4(IRkData* pData);
  virtual void OnPwEvent_OnPointerEvent5(IRkData* pData);
  virtual void OnRetryClick(IRkData* pData);
  virtual void OnNetRepairClick(IRkData* pData);
  virtual HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                            LRESULT* plResult, LONG_PTR lLast);
  virtual void _OnMessageUpdateCloseBtn();

  void OnWebkitBrowser3CloseBtnClick() override;
  STDMETHOD(Observe)(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;

  int CallJsFunction(BSTR bsName, int nCount, BSTR* pArgs, VARIANT* pResult);
  CString GetCurrentUrl() const;
  BOOL IsWebkitCreated() const { return m_pWebView != nullptr; }
  void SetPageStyle(int nStyle);
  void SetCallBack(IWebkit3CallBack* pCallBack) { m_pCallBack = pCallBack; }
  void SetPageHidden(BOOL bHidden);
  void SetDefaultBackgroundColor(DWORD argb);
  void SetVisualTimer(BOOL bEnable, BOOL bWhenInactive);
  BOOL ShowWindow(int nCmdShow);
  BOOL IsLastUrlInWhiteList() const;
  BOOL IsInWhiteList() const { return m_bInWhiteList; }
  BOOL _EnsureObserverService();
  HRESULT OnTimer(UINT nTimerId);

  // The loading and error layout.
  BOOL _CreateLoadingLayout();
  void _ShowLoadingState(BOOL bShow);
  void _ShowErrorState(BOOL bShow, BOOL bRepair);
  void _SetErrorText(LPCWSTR szText);
  void _SetErrorImage(BSTR bsPath);
  void _SetErrorTextColor(DWORD argb);
  void _SetLoadingTextColor(DWORD argb);
  // The layout's parts; null until built or when one could not be made.
  enum LoadingPart { LoadingStack, LoadingIcon, LoadingText, ErrorImg, ErrorText, ErrorRetryBtn, NetRepairBtn };
  IPwElement* GetLoadingPart(LoadingPart ePart) const;

  // Host integration.
  void _NotifyPageVisibility(BOOL bShow);
  BOOL _IsViewVisible();
  void _OnReady();
  void _OnClose();
  void _Play(BSTR bsVbarId, BSTR bsVideoId, DWORD dwDefSrc);
  int _OnJsInvokeWebInterface(LPCWSTR szName, DISPPARAMS* pParams, VARIANT* pResult);
  void _OnWebview2VisualChange(BOOL bVisible);
  // Timer 265, Windows 7 and 8 only.
  void _FixWebview2Focus();
  // The process-wide cache folder of the WebView2 pages.
  static std::wstring _GetWebkit3CachePath();
  void _InitWebview2BrowserExecPath(BOOL bReset);
  void _CheckErrInstallGreenWebview2();

  IPwWebkit3* GetWebView() const { return m_pWebView; }
  WebkitBrowser3CloseBtn& CloseButton() { return m_closeBtn; }

 protected:
  void _ReportStatus(int nKind, const CComBSTR& url, const CComBSTR& detail, const CComBSTR& extra, int nCode,
                     LONGLONG llValue, float fMemDelta, BYTE bCertError);
  DWORD _LoadTime() const;
  float _WorkingSetMB() const;
  bool _ObserverRegister(bool bAdd, LPCWSTR szTopic, HRESULT* phr);
  HRESULT _InvokeFromHost(LPCWSTR szMethod, const VARIANT* pArgs, UINT cArgs, VARIANT* pResult);

  Helpers::GUI::MessageWindow m_commonInfoWindow;
  WebkitBrowser3CloseBtn m_closeBtn;
  CComPtr<IPwWebkit3> m_pWebView;
  CWebkit3JSHostSinkPtr<CWebkitBrowser3> m_jsHostSink;
  CComPtr<IMivoUserData> m_pUserData;
  CComPtr<IClientInformation> m_pHostApi;
  CComPtr<IObserverService> m_pObserverService;
  CComPtr<IMivoWatchRecord> m_pMainModule;
  CComBSTR m_bsLastUrl;
  IWebkit3CallBack* m_pCallBack = nullptr;
  CPwMessageListenerPtr<CWebkitBrowser3> m_msgListener;
  CComPtr<IPwMessageSupporter> m_spMsgSupporter;
  CPwEventListenerHelper<CWebkitBrowser3> m_eventHelper;
  CRkTimerCallbackPtr<CWebkitBrowser3> m_timerCallback;
  LONGLONG m_llNavigateStartTicks = 0;
  float m_fNavigateStartMemMB = 0.0f;
  base::ProcessMetrics m_processMetrics;

 public:
  // Written by the owner before CreateWebkit.
  int m_emEmbedType = 30000;

 protected:
  Helpers::GUI::MessageWindow m_systemStart;
  int m_bInitFailed = 0;
  CString m_strBrowserExecFolder;
  int m_bVisualTimer = 0;
  int m_bVisualCheckWhenInactive = 0;
  int m_bShowLoadingLayout = 0;
  int m_bLoadingShown = 0;
  int m_bErrorShown = 0;
  DWORD m_argbLoadingBackground = 0;
  DWORD m_argbDefaultBackground = 0xFF000000;
  int m_bPageHidden = 0;
  CComPtr<IPwStackPanel> m_frmLoadingStack;
  CComPtr<IPwGifAnimation> m_frmLoadingIcon;
  CComPtr<IPwStatic> m_frmLoadingText;
  CComPtr<IPwImageStatic> m_frmErrorImg;
  CComPtr<IPwStatic> m_frmErrorText;
  CComPtr<IPwButton> m_frmErrorRetryBtn;
  CComPtr<IPwButton> m_frmNetRepairBtn;
  DWORD m_dwLastCrashTick = 0;
  DWORD m_nCrashCount = 0;
  int m_nLastCertError = 0;
  // Trust of the page now shown (the script bridge serves trusted pages only).
  int m_bInWhiteList = 0;
  // The address that trust was last decided for (the web interface checks it).
  CComBSTR m_bsPageUrl;
};
