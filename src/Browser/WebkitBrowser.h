#pragma once
// CWebkitBrowser: one page of the framework's webkit element inside a named
// frame of its owner's layout. It opens checked URLs, hands client links to
// the client while the page is trusted, follows and reports every load and
// tells its owner through IWebkitCallBack.
#include <memory>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "basalt/RkData.h"
#include "mivobase/ProcessMetrics.h"
#include "pw/PwWeb.h"
#include "kestle/UserData.h"
#include "mivomain/WatchRecordService.h"
#include "vantor/ClientInformation.h"
#include "vantor/ObserverService.h"
#include "Browser/BrowserMessageWindow.h"
#include "PwWrapper/JtPwFrame.h"
#include "PwWrapper/JtPwWindow.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "InternalInclude/UnknownImpl.h"
#include "UtilMsgEvt.h"

// The owner's callback; every operation has a default body.
class IWebkitCallBack {
 public:
  virtual void OnBeforeNavigate(IRkData*) {}
  virtual void OnDocumentComplete(IRkData*) {}
  virtual void OnNavigateComplete(IRkData*) {}
  virtual void OnNavigateError(IRkData*, int* pnHandled) {
    if (pnHandled) *pnHandled = 0;
  }
  virtual void OnNewWindow(IRkData*, BOOL*) {}
  virtual long OnJSInvoke(BSTR, DISPPARAMS*, VARIANT*, BOOL* pbHandled) {
    if (pbHandled) *pbHandled = FALSE;
    return 0;
  }
  virtual void OnCrash(BSTR, BOOL) {}
  virtual void OnPluginDownloadComplete(IRkData*) {}
  virtual void OnReady() {}
  virtual void OnNotify(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) {}
  virtual int OnCertificateError() { return 1; }

 protected:
  ~IWebkitCallBack() = default;
};

struct IWebPaintCallback : IUnknown {
  STDMETHOD(OnPaint)(LONG_PTR a, LONG_PTR b, LONG_PTR c, LONG_PTR d) = 0;
};
LX_DECLARE_IID(IWebPaintCallback, "{E4C7746D-E181-432E-BA3C-C74C30F0F777}");

namespace webkit_bridge {
class WebkitScriptFrame;
}

class CWebkitBrowser : public CJtPwFrame, public IUnknownEventImpl<IObserver>, public IUnknownImpl<IWebPaintCallback> {
  friend class webkit_bridge::WebkitScriptFrame;

 public:
  explicit CWebkitBrowser(IWebkitCallBack* pCallBack);
  ~CWebkitBrowser() override;

  void Destroy() override;
  virtual void OpenUrl(LPCWSTR szUrl);
  virtual void Refresh();
  virtual void OnPwEvent_OnBeforeNavigate(IRkData* pData);
  virtual void OnPwEvent_OnDocumentComplete(IRkData* pData);
  virtual void OnPwEvent_OnNavigateComplete(IRkData* pData);
  virtual void OnPwEvent_OnNavigateError(IRkData* pData);
  virtual void OnPwEvent_OnNewWindow(IRkData* pData);
  virtual void OnPwEvent_OnContextMenu(IRkData* pData);
  // A menu pick: acts on event 102 with a record naming the command and the
  // element present; answers 0.
  HRESULT OnContextMenuCommand(LONG nEventId, IPwElement* pElement, IRkData* pData);
  // The sheets of the page, the picture and the link of the last menu;
  // nothing for an empty address.
  void _ShowPageProperties();
  void _ShowImageProperties();
  void _ShowLinkProperties();
  virtual void OnPwEvent_OnCrash(IRkData* pData);
  virtual void OnPwEvent_OnPluginDownloadComplete(IRkData* pData);
  virtual void OnPwEvent_OnFullscreenModeChange(IRkData* pData);
  virtual void OnPwEvent_OnEscKeyDown(IRkData* pData);
  virtual void OnPwEvent_OnCertificateError(IRkData* pData);
  virtual HRESULT OnJSInvoke(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult);

  // 1 when the element was made, 0 without a frame or when it failed.
  BOOL CreateWebkit();
  BOOL IsWebkitCreated() const { return m_pWebkit != nullptr; }
  void SetNewWindowInPlace(BOOL bInPlace);
  CComBSTR GetCurrentUrl() const;
  CComBSTR GetElementUrl() const;
  int CallJsFunction(BSTR bsName, int nCount, BSTR* pArgs, VARIANT* pResult);
  void SetPageStyle(int nStyle);
  void ReloadIgnoreCache();
  BOOL ShowWindow(int nCmdShow);
  void SetCallBack(IWebkitCallBack* pCallBack);
  void SetTimeOutDetection(int bOn) { m_bTimeOutDetection = bOn; }
  void SetPageHidden(BOOL bHidden);
  void RegisterJsMethods(LPCWSTR* ppNames, int nCount);
  void SetLoadFailImage(LPCWSTR szPath);
  HRESULT OnTimer(UINT nTimerId);
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast);

  // IObserver: every topic the page registered goes to "Mivo_OnObserve".
  STDMETHOD(Observe)(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;
  STDMETHOD(OnPaint)(LONG_PTR a, LONG_PTR b, LONG_PTR c, LONG_PTR d) override;

  // Page-facing operations of the host integration.
  void _NotifyPageVisibility(BOOL bShow);
  BOOL _IsViewVisible();
  CComBSTR _GetTopWindowName();
  void _OnReady();
  void _Play(BSTR bsVbarId, BSTR bsVideoId, DWORD dwDefSrc);
  void _OpenHintBrowseDlg(const std::wstring& strUrl, DWORD dwWidth, DWORD dwHeight, const std::wstring& strTitle,
                          BOOL bModal, BOOL bNoBorder);
  void _OnFullscreenModeChange(BOOL bIsFullScreen, BOOL bIsFix);
  void _CreateErrorImage();
  // Script methods of this frame: 1 when the name is one of them.
  int _OnJsAddObserver(DISPPARAMS* pParams, VARIANT* pResult);
  int _OnJsRemoveObserver(DISPPARAMS* pParams, VARIANT* pResult);
  // Trust of the page now shown, for the script bridge.
  BOOL IsInWhiteList() const { return m_bInWhiteList; }
  // The address of the page now shown (empty before the first).
  std::wstring GetLastUrl() const { return m_bsLastUrl.m_str ? m_bsLastUrl.m_str : L""; }
  // The address the page's trust was last decided for: the web interface
  // checks it again before serving the page.
  std::wstring GetPageUrl() const { return m_bsPageUrl.m_str ? m_bsPageUrl.m_str : L""; }
  BOOL _EnsureObserverService();
  BOOL _EnsureClientInfo();

  IPwWebkit* GetWebkit() const { return m_pWebkit; }
  IClientInformation* GetClientInfo() const { return m_spClientInfo; }

  // The 69 names the frame registers with its element.
  static const std::vector<LPCWSTR>& RegisteredScriptNames();

 protected:
  void _ReportStatus(int nKind, const CComBSTR& url, int nCode, LONGLONG llValue, float fMemDelta, BYTE bCertError);
  DWORD _LoadTime() const;
  float _WorkingSetMB() const;
  bool _ObserverRegister(bool bAdd, LPCWSTR szTopic, HRESULT* phr);

  CRkTimerCallbackPtr<CWebkitBrowser> m_spTimerCallback;
  CComPtr<IPwWebkit> m_pWebkit;
  CComPtr<IPwImageStatic> m_pLoadFailImage;
  IWebkitCallBack* m_pCallBack = nullptr;
  CComBSTR m_bsLastUrl;
  int m_bLoadFailed = 0;

 public:
  // Written by the owner before CreateWebkit.
  int m_emEmbedType = 0;

 protected:
  BYTE m_bNewWindowInPlace = 0;
  int m_bWindowless = 1;

 public:
  // Written by the owner before CreateWebkit.
  int m_bBlendNone = 0;

 protected:
  int m_bInWhiteList = 0;
  // The address the page's trust was decided for (the committed one, or the
  // unlisted one that took the trust away): the web interface checks a call
  // against it when the engine names no calling frame.
  CComBSTR m_bsPageUrl;
  int m_nLoadCount = 0;
  int m_bLoadCountExceptionReported = 0;
  int m_bPluginReloaded = 0;
  std::wstring m_strLoadFailImage;
  int m_nLoadFailImageMinHeight = 50;
  LONGLONG m_llNavigateStartTicks = 0;
  float m_fNavigateStartMemMB = 0.0f;
  CComPtr<IMivoUserData> m_spUserData;
  CComPtr<IClientInformation> m_spClientInfo;
  CComPtr<IObserverService> m_spObserverService;
  CComPtr<IMivoWatchRecord> m_spMainModule;
  CPwEventListenerHelper<CWebkitBrowser> m_eventHelper;
  CWebJSHostSinkPtr<CWebkitBrowser> m_spJSHostSink;
  CPwMessageListenerPtr<CWebkitBrowser> m_spMessageListener;
  CJtPwWindow m_wndFullscreen;
  CComBSTR m_bsMenuLinkUrl, m_bsMenuSourceUrl;
  // Hears the context menu's command event; bound while the element lives.
  CPwEventListenerPtr<CWebkitBrowser> m_spMenuEventListener;
  Helpers::GUI::MessageWindow m_wndAutoRun;
  base::ProcessMetrics m_processMetrics;
  Helpers::GUI::MessageWindow m_wndCommonInfo;
  int m_bTimeOutDetection = 0;

 private:
  // Counts this frame's loads: past the configured limit, logged and
  // reported once.
  void _CheckLoadCountException();
  // Whether the page may have the user's data: the address last asked for
  // is listed, or none was asked for yet.
  BOOL _IsLastUrlInWhiteList() const;
  // The message listener leaves the frame, which an owner may hand to a new
  // browser each time it shows its page again.
  void _RemoveMessageListener();
};

// Script arguments in page order and the type-12 true/false answer.
namespace webkit_script {
bool ArgIsText(DISPPARAMS* p, UINT i);
bool ArgIsInt(DISPPARAMS* p, UINT i);
std::wstring ArgText(DISPPARAMS* p, UINT i);
LONG ArgInt(DISPPARAMS* p, UINT i);
UINT ArgCount(DISPPARAMS* p);
void AnswerBool(VARIANT* pResult, bool b);
// The start-with-Windows request of the page (on: 1, off: 0).
void RequestAutoRun(Helpers::GUI::MessageWindow& window, BOOL bOn);
// Makes the frame's start-with-Windows window (its timers 1 to 4 write the
// switch) and its common-information window (message 2025 stores a pair).
void CreateAutoRunWindow(Helpers::GUI::MessageWindow& window);
// The load-failure picture of a page style (1 to 7); null for another.
const wchar_t* PageStyleFailImage(int nStyle);
void CreateCommonInfoWindow(Helpers::GUI::MessageWindow& window);
// Hands SetInfo's pair to message 2025 of the window.
BOOL PostCommonInfo(Helpers::GUI::MessageWindow& window, const std::wstring& key, const std::wstring& value);
// Builds the client commands of the page's requests, every value encoded.
std::wstring MakePlayCommand(BSTR bsVbarId, BSTR bsVideoId, DWORD dwDefSrc);
std::wstring MakeOutsideSourceCommand(const std::wstring& name, const std::wstring& id, const std::wstring& picurl,
                                      const std::wstring& portalurl, LONG copyrightowner, LONG type);
std::wstring MakeHintBrowseCommand(DWORD dwWidth, DWORD dwHeight, const std::wstring& title, BOOL bModal,
                                   BOOL bNoBorder, const std::wstring& url);
// Whether a URL starts with a client command scheme ("mivo:" or "mivoex:",
// any letter case), and with "app:".
bool IsClientScheme(const std::wstring& url);
bool IsAppScheme(const std::wstring& url);
// An address that a client command taking one may open: a web page (http or
// https with something after the scheme) without control characters, NUL
// included; files, scripts, data, other schemes and UNC paths are not.
bool IsOpenableWebAddress(const std::wstring& url);
// The trust of a frame's top page, the same for both frames: set from the
// committed address only (after redirects; an empty address is not trusted),
// dropped when the frame opens an address that is not listed or the top
// frame goes ahead with a navigation to one (a cancelled one changes
// nothing). Each returns whether the page is trusted.
bool TrustCommittedPage(BSTR bsUrl, int& bInWhiteList, CComBSTR& bsPageUrl);
bool TrustStartingPage(BSTR bsUrl, int& bInWhiteList, CComBSTR& bsPageUrl);
// The script methods' own test of a frame's address last asked for, before
// they give the user's data: true when none was asked for yet, else whether
// it is listed.
bool LastUrlTrusted(BSTR bsLastUrl);
// A page's script call comes from a frame: its own address must be listed
// too, whatever the top page is (true for a call that comes from no page).
bool CallerFrameTrusted();
// The address a script call came from: the calling frame's, else the page's.
std::wstring CallerAddress(BSTR bsPageUrl);
// Whether the frame that starts a navigation or asks for a window (the
// record's "frameURL") may speak for the client: the top page is trusted and
// that frame's own address is listed too (an unknown address is not).
bool NavigatingFrameTrusted(IRkData* pData, bool bPageTrusted);
// What a frame does with a navigation about to start (the record's
// "bCancel" is written here): a client link is cancelled and handed to the
// client only from a trusted frame of a trusted top page; an "app:" link is
// cancelled; the rest goes on to the frame's own bookkeeping.
enum class StartingNavigation { ClientLink, RefusedClientLink, AppLink, Page };
StartingNavigation SortStartingNavigation(IRkData* pData, const std::wstring& url, bool bPageTrusted);
// Cancels a navigation to an unlisted address while the host restricts
// redirects to the white list; true when cancelled.
bool CancelUnlistedRedirect(IRkData* pData, BSTR bsUrl);
// The five window and tab topics.
extern const wchar_t* const kWindowTopics[5];
bool IsWindowTopic(BSTR topic);
// "main", "player" or "movieTheaterPlayer" for the client window a window
// is or belongs to; empty for any other.
CComBSTR ClientWindowNameOf(HWND hWnd);
// Registers (or removes) an observer for a page's topic; the page's
// visibility topics also bring (or take) the window and tab topics. False
// without the service.
bool RegisterPageTopic(IObserverService* pService, IObserver* pSelf, bool bAdd, LPCWSTR szTopic, HRESULT* phr);
// Milliseconds since the navigation started (0 without a start), and the
// process working set in MB.
DWORD LoadTimeSince(LONGLONG llStartTicks);
float WorkingSetMB(const base::ProcessMetrics& metrics);
// Hands a page-open status of either frame to the host's business module.
struct OpenUrlStatus {
  int nKind = 0;
  std::wstring url, detail, extra;
  int nCode = 0;
  LONGLONG llValue = 0;
  float fMemDelta = 0.0f;
  BYTE bCertError = 0;
  BYTE bWebView2 = 0;
  int nEmbedType = 0;
};
void ReportOpenUrlStatus(const OpenUrlStatus& status);
}  // namespace webkit_script
