/*
 * Runs a web advertisement over a column, from a delayed start to a deferred deletion. Create
 * builds the frame and arms a 4 s timer; when it fires, the browser is made at once or, if the
 * moment is wrong, a flag is set that lets a page switch or a change of the top window make it
 * later. After that the loaded page is in charge: its script calls arrive in OnJSInvoke, which
 * shows or hides the frame and tells the column through m_pCallBack. Showing also arms the 10 s
 * timer that reports the hide.
 */
#include "ContentColumns/PopFloatADPanel.h"

#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "pw/PwSlots.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "UIElement.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "ContentColumns/UIPopFloatADPanel.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "ContentColumns/WebColumnSupport.h"

// Passes szFunction as the first format argument, so each format has to start with a %s for it and
// callers list only the values after that.
#define POP_LOG(szFunction, szFormat, ...)                                                                \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/PopFloatADPanel", __LINE__, \
                    szFunction, szFormat, szFunction, ##__VA_ARGS__)

namespace {

constexpr DWORD kPanelColour = 0xFF2C2D30;
constexpr int kEmbedType = 12;

}  // namespace

CPopFloatADPanel::CPopFloatADPanel() : m_spTimerCallback(this), m_spMessageListener(this), m_browser(this) {}

// Destroy has to bear a second run: the deleter in DestroyLater calls it, then deletes the panel,
// which calls it again here.
CPopFloatADPanel::~CPopFloatADPanel() { Destroy(); }

// The callback, parent and page id are stored before the layout is tried, so they are set even
// when this returns FALSE; the timer and the observer are not.
BOOL CPopFloatADPanel::Create(IPwElement* pParent, IColumnPanelCallBack* pCallBack, const CString& strChannelPageID) {
  static const wchar_t* kFn = L"CPopFloatADPanel::Create";
  POP_LOG(kFn, L"[%s] strChannelPageID = %s", strChannelPageID.GetString());
  m_pCallBack = pCallBack;
  m_spParent = pParent;
  m_strChannelPageID = strChannelPageID;
  // The layout object goes at once; its elements stay in the wrapper.
  if (!pParent || !CreateByLayout(pParent, lx_meta::pw::MakeUIElement<ui::UIPopFloatADPanel>()) || !GetElement())
    return FALSE;
  // Until this fires m_bIsNeedCreateBrowser is still FALSE, so neither a page switch nor a top
  // window notice can make the browser earlier.
  _SetTimer(TIME_ID_CREATE_BROWSER, 4000);
  m_spMessageListener->BindPreMessage(&CPopFloatADPanel::OnPreMessage);
  m_spTimerCallback->BindOnTimer(&CPopFloatADPanel::OnTimer);
  // Without the service Create still succeeds; a postponed browser then depends on the next page
  // switch alone.
  if (web_column::EnsureObserverService(m_spObserverService)) {
    m_spObserverService->AddObserver(L"MivoTopWindowChanged", static_cast<IObserver*>(this));
    POP_LOG(kFn, L"[%s] AddObserver MivoTopWindowChanged, observer pointer is %p",
            static_cast<void*>(static_cast<IObserver*>(this)));
  }
  return TRUE;
}

bool CPopFloatADPanel::_CanCreateBrowser() const {
  return business::GetMivoTopWindow() == business::GetMivoDlgHwnd() &&
         Kiro_GetVideoStoreTab() == m_strChannelPageID;
}

HRESULT CPopFloatADPanel::OnTimer(UINT nTimerId) {
  static const wchar_t* kFn = L"CPopFloatADPanel::OnTimer";
  if (nTimerId == TIME_ID_CREATE_BROWSER) {
    if (_CanCreateBrowser()) {
      POP_LOG(kFn, L"[%s] _CreateADBrowser() strChannelPageID = %s", m_strChannelPageID.GetString());
      _CreateADBrowser();
    } else {
      POP_LOG(kFn,
              L"[%s] business::GetMivoTopWindow() != business::GetMivoDlgHwnd(), strChannelPageID = %s, "
              L"m_bIsNeedCreateBrowser = TRUE",
              m_strChannelPageID.GetString());
      // Example: another window is on top when the 4 s are over. The flag goes up, and the first
      // later OnSwitchChannelPage(TRUE) or MivoTopWindowChanged that finds both conditions met
      // makes the browser.
      m_bIsNeedCreateBrowser = TRUE;
    }
  } else if (nTimerId == TIME_ID_HIDE_AD) {
    // Only the column is told here; the panel does not hide its own frame. The column may give the
    // panel up during this call, which is why deletion goes through DestroyLater.
    if (m_pCallBack) m_pCallBack->OnShowColumnPanel(FALSE);
  }
  return 0;
}

void CPopFloatADPanel::OnSwitchChannelPage(BOOL bVisible) {
  static const wchar_t* kFn = L"CPopFloatADPanel::OnSwitchChannelPage";
  POP_LOG(kFn, L"[%s] strChannelPageID = %s, bVisible=%d", m_strChannelPageID.GetString(), bVisible);
  if (bVisible && m_bIsNeedCreateBrowser && _CanCreateBrowser()) {
    POP_LOG(kFn, L"[%s] _CreateADBrowser() strChannelPageID = %s", m_strChannelPageID.GetString());
    _CreateADBrowser();
  }
}

HRESULT CPopFloatADPanel::Observe(BSTR bstrTopic, BSTR, int) {
  static const wchar_t* kFn = L"CPopFloatADPanel::Observe";
  if (!web_column::SameName(bstrTopic, L"MivoTopWindowChanged")) return 0;
  if (m_bIsNeedCreateBrowser && _CanCreateBrowser()) {
    POP_LOG(kFn, L"[%s] _CreateADBrowser() strChannelPageID = %s", m_strChannelPageID.GetString());
    _CreateADBrowser();
  }
  return 0;
}

BOOL CPopFloatADPanel::_CreateADBrowser() {
  static const wchar_t* kFn = L"CPopFloatADPanel::_CreateADBrowser";
  // Cleared before any work, so one postponement leads to one attempt, even when the attempt ends
  // early below.
  m_bIsNeedCreateBrowser = FALSE;
  POP_LOG(kFn, L"[%s] enter, m_strChannelPageID = %s", m_strChannelPageID.GetString());
  if (m_browser.IsWebkitCreated() || !GetElement()) return TRUE;
  // The browser starts hidden and stays so until the page asks. The two names are the script calls
  // OnJSInvoke answers, so a new call has to be added in both places.
  if (!web_column::SetUpBrowser(m_browser, GetElement(), this,
                                {L"PopFloatADBrowser", kEmbedType, kPanelColour, {L"ShowADPanel", L"HideADPanel"}, SW_HIDE}))
    return TRUE;
  POP_LOG(kFn, L"%s-->browser pointer is %p, observer pointer is %p", static_cast<void*>(&m_browser),
          static_cast<void*>(static_cast<IObserver*>(&m_browser)));
  // The server template takes the page id in its one placeholder, encoded;
  // any other "%" stays text.
  const std::wstring strTemplate = GetLiveServerUrl(L"URL_DAKANBAN_PAGE").GetString();
  const std::wstring strUrl = FillUrlTemplate(strTemplate, {m_strChannelPageID.GetString()}, 0);
  m_browser.OpenUrl(strUrl.c_str());
  // Hooked to the browser's own element, which exists only after SetUpBrowser, so that wheel
  // messages over the page reach OnPreMessage.
  if (CComQIPtr<IPwMessageSupporter> sp{m_browser.GetElement()}) sp->AddMessageListener(m_spMessageListener.Get());
  return TRUE;
}

// The page's arguments are ignored and other method names do nothing. On show, the browser and the
// frame are made visible before the column is told to reveal them.
long CPopFloatADPanel::OnJSInvoke(BSTR bstrMethod, DISPPARAMS*, VARIANT*, BOOL*) {
  if (!bstrMethod) return 0;
  if (web_column::SameName(bstrMethod, L"ShowADPanel")) {
    m_browser.ShowWindow(SW_SHOW);
    if (IPwElement* pFrame = m_browser.GetElement()) {
      // Filling wins over the 1 x 1 it was built with.
      pFrame->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
      pFrame->SetSize(0, 0);
      pFrame->SetSlot(PwSlot::PropertyBracket172, PwSlotValue::MakeInt(0));
    }
    Show(SW_SHOW);
    if (m_pCallBack) m_pCallBack->OnShowColumnPanel(TRUE);
    // The 10 s count from the page's own call, not from the creation of the browser, so slow
    // loading does not shorten the display.
    _SetTimer(TIME_ID_HIDE_AD, 10000);
  } else if (web_column::SameName(bstrMethod, L"HideADPanel")) {
    Show(SW_HIDE);
    if (m_pCallBack) m_pCallBack->OnShowColumnPanel(FALSE);
  }
  return 0;
}

HRESULT CPopFloatADPanel::OnPreMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR,
                                       LRESULT* plResult, LONG_PTR) {
  // The channel page keeps scrolling under the advertisement.
  web_column::ForwardWheelToScrollViews(pElement, pMsg, pbHandled, plResult, m_browser.IsWebkitCreated());
  return 0;
}

// Both timers go first, so no tick reports to the new callback or tries a browser for the emptied
// page id. The observer and an existing browser stay until Destroy.
void CPopFloatADPanel::ReleaseParent(IColumnPanelCallBack* pCallBack) {
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_HIDE_AD);
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_CREATE_BROWSER);
  m_pCallBack = pCallBack;
  m_strChannelPageID = L"";
}

// Notices, timers and listeners are cut off before the browser goes, so none of them calls into
// the panel while it is being torn down.
void CPopFloatADPanel::Destroy() {
  web_column::RemoveFromEveryTopic(m_spObserverService, static_cast<IObserver*>(this));
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 0);
  m_spTimerCallback->UnbindAll();
  // The listener stays on the browser's frame; unbound, it calls nobody.
  m_spMessageListener->UnbindAll();
  if (m_browser.GetElement()) m_browser.Destroy();
  m_pCallBack = nullptr;
}

void CPopFloatADPanel::DestroyLater(std::unique_ptr<CPopFloatADPanel> spPanel) {
  if (!spPanel) return;
  // Nothing reaches the column from now on.
  spPanel->m_pCallBack = nullptr;
  // A shared_ptr lets the lambda be copied, which a unique_ptr would not. Its deleter also runs if
  // the task is dropped unrun, so the panel is destroyed either way.
  std::shared_ptr<CPopFloatADPanel> spHeld(spPanel.release(), [](CPopFloatADPanel* p) {
    if (!p) return;
    p->Destroy();
    delete p;
  });
  // Example: the hide tick calls the column, the column calls DestroyLater, and OnTimer returns;
  // the panel goes afterwards, once the last copy of spHeld lets go.
  lx::plat::UiLoop::Instance().Post([spHeld]() mutable { spHeld.reset(); });
}

void CPopFloatADPanel::_SetTimer(UINT nId, int nDelayMs) { web_column::Rearm(m_spTimerCallback.Get(), nId, nDelayMs); }
