/*
 * Hosts a web page as an advertisement strip in a poster column and ties the browser's life to the
 * state of the channel page. Create, ResetColumnData and _Rebind all lead to ResetChannelList,
 * which stores the data first and then, if the tab is current and no player is in front, makes the
 * browser and opens the first item's address. The page answers through OnJSInvoke, which shows or
 * hides the strip and opens an address that had to wait. m_bJSInvoked and m_bNavigateComplete
 * decide whether a new address may replace the loaded page yet.
 */
#include "ContentColumns/ColumnADControls.h"
#include "Records/RkRecord.h"

#include "basalt/RkTimer.h"
#include "com/Text.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "tallow/ClientInfo.h"
#include "UIElement.h"
#include "ChannelData/ColumnModes.h"
#include "StoreCore/ColumnModeHeights.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "ContentColumns/UIColumnADPanel.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "ContentColumns/WebColumnSupport.h"

// The macro passes szFunction a second time as the first format argument, so a format must begin
// with a %s for it; the caller's own arguments fill the places after that.
#define AD_LOG(szFunction, szFormat, ...)                                                                            \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ColumnADControls", __LINE__, szFunction, \
                    szFormat, szFunction, ##__VA_ARGS__)

namespace {

constexpr DWORD kPanelColour = 0xFF29292F;
constexpr int kEmbedType = 13;
constexpr LONG kMaxColumns = 8;

// A missing item or a missing text both give an empty string, which ResetChannelList takes as
// nothing to open.
CString ReadUrl(IRkData* pItem) {
  CComBSTR bstr;
  if (pItem) pItem->GetString(L"strUrl", &bstr, L"");
  return CString(bstr.m_str ? bstr.m_str : L"");
}

// A player dialog in front of the main window.
bool PlayerOnTop() {
  // Without this test a null top window would equal the null handle of a player that does not
  // exist, and the strip would wait for no reason.
  HWND hTop = business::GetMivoTopWindow();
  if (!hTop) return false;
  return hTop == business::GetMivoPlayerDlgHwnd() || hTop == business::GetMivoMovieTheaterPlayerDlgHwnd();
}

}  // namespace

CColumnADControls::CColumnADControls() : m_spTimerCallback(this), m_spMessageListener(this) {
  m_spTimerCallback->BindOnTimer(&CColumnADControls::OnTimer);
  m_spMessageListener->BindPreMessage(&CColumnADControls::OnPreMessage);
}

// m_spLayout goes after Destroy because the browser taken down there sits inside the layout's
// elements.
CColumnADControls::~CColumnADControls() {
  Destroy();
  web_column::RemoveFromEveryTopic(m_spObserverService, static_cast<IObserver*>(this));
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 0);
  m_spLayout.reset();
}

// FALSE does not mean that nothing was built: when the tab is not current or a player is in front,
// the elements, the data and the observers are all in place and a later rebind finishes the work.
BOOL CColumnADControls::Create(IPwElement* pParent, int nColumnCount, IRkData* pColumnList,
                               const CString& strChannelPageID, IColumnPanelCallBack* pColumnCallBack,
                               IChannelPageCallBack* pPageCallBack) {
  static const wchar_t* kFn = L"CColumnADControls::Create";
  // Kept as the column's, not otherwise used.
  m_pChannelPageCallBack = pPageCallBack;
  m_pParent = pParent;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_strChannelPageID = strChannelPageID;
  AD_LOG(kFn, L"[%s] m_strChannelPageID=%s", m_strChannelPageID.GetString());
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIColumnADPanel>();
  if (!m_spLayout) {
    LxVspLogText(kFn, L"Create UIColumnADPanel failed", 3);
    return FALSE;
  }
  if (!pParent || !CreateByLayout(pParent, m_spLayout)) return FALSE;
  m_pADPanel = m_spLayout->Get(ui::UIColumnADPanel::ADPanel);
  if (!m_pADPanel) return FALSE;
  // The topics are joined before the data is looked at, so a column that could not bind now still
  // hears the tab switch or window change that lets it try again.
  if (web_column::EnsureObserverService(m_spObserverService)) {
    m_spObserverService->AddObserver(L"OnVideoStoreTabSwitch", static_cast<IObserver*>(this));
    m_spObserverService->AddObserver(L"OnMainProcessTopWindowChange", static_cast<IObserver*>(this));
  }
  if (!pColumnList) return FALSE;
  return ResetChannelList(pColumnList, nColumnCount, strChannelPageID, pColumnCallBack);
}

// The data is stored before the tab and player tests, since _Rebind later repeats the call from
// these members. A null list changes nothing; a list without a first item is kept, but returns
// FALSE.
BOOL CColumnADControls::ResetChannelList(IRkData* pColumnList, int nColumnCount, const CString& strChannelPageID,
                                         IColumnPanelCallBack* pColumnCallBack) {
  if (!pColumnList) return FALSE;
  m_strChannelPageID = strChannelPageID;
  m_spColumnList = pColumnList;
  m_spData = pColumnList;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_spFirstItem.Release();
  if (pColumnList->GetChildCount() > 0) pColumnList->GetChildAt(0, &m_spFirstItem);
  if (!m_spFirstItem) return FALSE;
  if (m_strChannelPageID != Kiro_GetVideoStoreTab()) return FALSE;
  if (PlayerOnTop()) return FALSE;
  _CreateADBrowser();
  const CString strUrl = ReadUrl(m_spFirstItem);
  if (!strUrl.IsEmpty() && m_pWebkitBrowser && m_pWebkitBrowser->IsWebkitCreated()) {
    // A loaded page is replaced only after it has called its script or had its time to do so.
    // Otherwise the address waits in m_strUrl, and m_bUrlChanged lets OnJSInvoke open it when the
    // page answers.
    if (m_bJSInvoked) {
      m_pWebkitBrowser->OpenUrl(strUrl.GetString());
      m_bNavigateComplete = FALSE;
      m_bJSInvoked = FALSE;
    } else {
      m_bUrlChanged = TRUE;
    }
    m_strUrl = strUrl;
    return TRUE;
  }
  Layout(nColumnCount);
  return FALSE;
}

// Hands the members back as arguments, the page id by reference, so ResetChannelList must not
// clear them before it has read its parameters.
BOOL CColumnADControls::_Rebind() {
  if (!m_spColumnList) return FALSE;
  return ResetChannelList(m_spColumnList, m_lColumnCount, m_strChannelPageID, m_pColumnPanelCallBack);
}

// Can be called on every binding: an existing browser is kept. A new one starts hidden and is
// shown when the page calls ShowADPanel.
BOOL CColumnADControls::_CreateADBrowser() {
  static const wchar_t* kFn = L"CColumnADControls::_CreateADBrowser";
  AD_LOG(kFn, L"[%s] m_strChannelPageID=%s", m_strChannelPageID.GetString());
  if (m_pWebkitBrowser) return TRUE;
  if (!GetElement()) return FALSE;
  m_pWebkitBrowser = std::make_unique<CWebkitBrowser>(this);
  // Without its frame "ColumnADBrowser" the browser stays, without a web element.
  web_column::SetUpBrowser(*m_pWebkitBrowser, GetElement(), this,
                           {L"ColumnADBrowser", kEmbedType, kPanelColour, {L"ShowADPanel", L"HideADPanel"}, SW_HIDE});
  if (CComQIPtr<IPwMessageSupporter> sp{m_pWebkitBrowser->GetElement()})
    sp->AddMessageListener(m_spMessageListener.Get());
  AD_LOG(kFn, L"[%s] success, leave, m_strChannelPageID=%s", m_strChannelPageID.GetString());
  return TRUE;
}

// The listener is taken off the element while the browser still has one. A browser without an
// element is left in place, so m_pWebkitBrowser may still be set afterwards.
void CColumnADControls::_DestroyADBrowser(bool bLater) {
  static const wchar_t* kFn = L"CColumnADControls::_DestroyADBrowser";
  if (!m_pWebkitBrowser || !m_pWebkitBrowser->GetElement() || !m_spMessageListener.Get()) return;
  AD_LOG(kFn, L"[%s] m_strChannelPageID=%s", m_strChannelPageID.GetString());
  if (CComQIPtr<IPwMessageSupporter> sp{m_pWebkitBrowser->GetElement()})
    sp->RemoveMessageListener(m_spMessageListener.Get());
  if (bLater) {
    // Asked from the browser's own script call: it goes once that returned.
    web_column::DestroyBrowserLater(std::move(m_pWebkitBrowser));
  } else {
    m_pWebkitBrowser->Destroy();
    m_pWebkitBrowser.reset();
  }
}

// The width is 200 per column less 20, with at most 8 columns counted: 6 columns give 1180, and 10
// give 1580 like 8. The capped number is also what _Rebind passes on.
void CColumnADControls::Layout(int nColumnCount) {
  if (!GetElement() || !m_pADPanel) return;
  const LONG n = std::min<LONG>(nColumnCount, kMaxColumns);
  m_lColumnCount = n;
  m_nColumnCount = n;
  SetSize(n * 200 - 20, 90);
  m_pADPanel->SetSize(n * 200 - 20, 90);
}

// The range excludes its top and includes its bottom. With a column height of 100 and a top of 450
// the middle is 500: it is in view for 0 to 500, but not for 500 to 900.
BOOL CColumnADControls::OnColumnInView(int nColumnTop, int nViewTop, int nViewBottom) {
  const int nMiddle = nColumnTop + g_nColumnModeHeights[kColumnModeAd] / 2;
  if (nMiddle <= nViewTop || nMiddle > nViewBottom) return FALSE;
  InVisibleArea(TRUE);
  return TRUE;
}

void CColumnADControls::InVisibleArea(BOOL bVisible) {
  static const wchar_t* kFn = L"CColumnADControls::InVisibleArea";
  m_bInVisibleArea = bVisible;
  // The mark is stored even when the report cannot go out yet, for instance while the strip is
  // still hidden. TIME_ID_DELAY_CHECKVIEWAD then repeats the call with the stored value.
  if (!bVisible || !GetElement() || !IsShown() || !m_pWebkitBrowser || !m_pWebkitBrowser->IsWebkitCreated() ||
      m_bViewReported)
    return;
  m_bViewReported = TRUE;
  AD_LOG(kFn, L"[%s] Mivo_OnViewAD");
  CComBSTR name(L"Mivo_OnViewAD");
  m_pWebkitBrowser->CallJsFunction(name, 0, nullptr, nullptr);
}

// Showing and hiding share one timer id, and OnTimer reads m_bPageShown only when it fires, so
// after quick switching the last state decides.
void CColumnADControls::OnSwitchChannelPage(BOOL bShown) {
  CColumnContentFrame::OnSwitchChannelPage(bShown);
  m_bPageShown = bShown;
  _SetTimer(TIME_ID_DELAY_SHOWORHIDE_AD, bShown ? 500 : 7000);
}

// The erased timers would otherwise still make, drop or report to the browser for a column that
// has no page.
void CColumnADControls::ReleaseParent(IColumnPanelCallBack* pColumnCallBack, int) {
  m_pColumnPanelCallBack = pColumnCallBack;
  for (UINT id : {TIME_ID_DELAY_SHOWORHIDE_AD, TIME_ID_DELAY_RESETJSINVOKE, TIME_ID_DELAY_CHECKVIEWAD})
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), id);
}

BOOL CColumnADControls::ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG,
                                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                        IColumnPanelInformationProvider* pProvider) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pInformationProvider = pProvider;
  // The result is ignored because ResetChannelList also returns FALSE when the tab is merely not
  // current.
  ResetChannelList(pData, nColumnCount, strChannelPageID, pColumnCallBack);
  // The column stays even when nothing could be bound now.
  return GetElement() ? TRUE : FALSE;
}

void CColumnADControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                         IColumnPanelInformationProvider* pProvider) {
  CColumnContentFrame::ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  // Two null callbacks mean that the column is being detached from its page, so its timers must
  // stop as well.
  if (!pPageCallBack && !pColumnCallBack) ReleaseParent(nullptr, 0);
}

void CColumnADControls::Destroy() {
  static const wchar_t* kFn = L"CColumnADControls::Destroy";
  AD_LOG(kFn, L"[%s] m_strChannelPageID=%s", m_strChannelPageID.GetString());
  web_column::RemoveFromEveryTopic(m_spObserverService, static_cast<IObserver*>(this));
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 0);
  // The bindings are made in the constructor alone, so after Destroy this object's timers and
  // message listener do not work again.
  m_spTimerCallback->UnbindAll();
  m_pColumnPanelCallBack = nullptr;
  m_spFirstItem.Release();
  // A browser without its frame element is left to the object's end.
  _DestroyADBrowser();
  m_spMessageListener->UnbindAll();
  // The root stays in the column's tree: the object's end takes it out.
}

void CColumnADControls::_SetTimer(UINT nId, int nDelayMs) { web_column::Rearm(m_spTimerCallback.Get(), nId, nDelayMs); }

HRESULT CColumnADControls::OnTimer(UINT nTimerId) {
  switch (nTimerId) {
    case TIME_ID_DELAY_SHOWORHIDE_AD:
      AD_LOG(L"CColumnADControls::OnTimer", L"[%s] TIME_ID_DELAY_SHOWORHIDE_AD");
      if (m_bPageShown) {
        if (m_spColumnList) _Rebind();
      } else {
        _DestroyADBrowser();
      }
      break;
    case TIME_ID_DELAY_RESETJSINVOKE:
      AD_LOG(L"CColumnADControls::OnTimer", L"[%s] TIME_ID_DELAY_RESETJSINVOKE");
      // Frees a page that never calls its script, so that it cannot block later addresses. The
      // flag is tested again because a rebind within the 5 seconds may have opened another
      // address, which is still loading.
      if (m_bNavigateComplete) m_bJSInvoked = TRUE;
      break;
    case TIME_ID_DELAY_CHECKVIEWAD: InVisibleArea(m_bInVisibleArea); break;
    default: break;
  }
  return 0;
}

HRESULT CColumnADControls::Observe(BSTR bstrTopic, BSTR bstrParam, int) {
  if (web_column::SameName(bstrTopic, L"OnVideoStoreTabSwitch")) {
    m_bPageShown = m_strChannelPageID == Kiro_GetVideoStoreTab() ? TRUE : FALSE;
    _SetTimer(TIME_ID_DELAY_SHOWORHIDE_AD, m_bPageShown ? 500 : 7000);
  } else if (web_column::SameName(bstrTopic, L"OnMainProcessTopWindowChange")) {
    // When the main window comes back to the front, only a column without a browser is bound
    // again; a strip that already has one keeps its page.
    if (web_column::SameName(bstrParam, L"main") && !m_pWebkitBrowser) _Rebind();
  }
  return 0;
}

// A new main page has not been told about the view yet, so the report is due again. Navigations
// without bMain do not count.
void CColumnADControls::OnBeforeNavigate(IRkData* pData) {
  if (!rk_record::Flag(pData, L"bMain")) return;
  AD_LOG(L"CColumnADControls::OnBeforeNavigate", L"[%s] OnBeforeNavigate");
  m_bViewReported = FALSE;
}

void CColumnADControls::OnNavigateComplete(IRkData* pData) {
  if (!rk_record::Flag(pData, L"bMain")) return;
  AD_LOG(L"CColumnADControls::OnNavigateComplete", L"[%s] OnNavigateComplete");
  m_bNavigateComplete = TRUE;
  _SetTimer(TIME_ID_DELAY_RESETJSINVOKE, 5000);
}

long CColumnADControls::OnJSInvoke(BSTR bstrMethod, DISPPARAMS*, VARIANT*, BOOL*) {
  static const wchar_t* kFn = L"CColumnADControls::OnJSInvoke";
  if (!bstrMethod) return 0;
  if (web_column::SameName(bstrMethod, L"ShowADPanel")) {
    m_bJSInvoked = TRUE;
    // The flag is set before the panel is called, so a panel that asks IsHaveAD during the call
    // gets the new answer.
    m_bADShown = TRUE;
    if (m_pWebkitBrowser) m_pWebkitBrowser->ShowWindow(SW_SHOW);
    if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->OnShowColumnPanel(TRUE);
    // While the column was hidden InVisibleArea could not report, so the check is repeated shortly
    // after the panel has been told to show it.
    _SetTimer(TIME_ID_DELAY_CHECKVIEWAD, 1);
    AD_LOG(kFn, L"[%s] ColumnAD ShowADPanel");
  } else if (web_column::SameName(bstrMethod, L"HideADPanel")) {
    m_bJSInvoked = TRUE;
    m_bADShown = FALSE;
    if (m_pWebkitBrowser) m_pWebkitBrowser->ShowWindow(SW_HIDE);
    if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->OnShowColumnPanel(FALSE);
    // The browser is inside this call and goes on with it once we return:
    // deleted now, it would run on freed memory, so it goes on the next turn.
    _DestroyADBrowser(true);
    AD_LOG(kFn, L"[%s] ColumnAD HideADPanel");
  }
  // Opens the address that ResetChannelList had to hold back, now that the page has answered.
  // After HideADPanel the browser has normally been handed away, and the test of the pointer ends
  // it here.
  if (m_pWebkitBrowser && m_pWebkitBrowser->IsWebkitCreated() && m_bJSInvoked && m_bUrlChanged &&
      web_column::ShowsOtherUrl(m_pWebkitBrowser.get(), m_strUrl.GetString())) {
    m_pWebkitBrowser->OpenUrl(m_strUrl.GetString());
    m_bUrlChanged = FALSE;
  }
  return 0;
}

// The count of 3 follows the nesting of the elements: a level added between the browser frame and
// the column's parent needs a new count.
HRESULT CColumnADControls::OnPreMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR,
                                        LRESULT* plResult, LONG_PTR) {
  // Browser frame -> "ADPanel" -> root -> the column's parent element.
  web_column::ForwardWheelToAncestor(pElement, pMsg, pbHandled, plResult, 3);
  return 0;
}
