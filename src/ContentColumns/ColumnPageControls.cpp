/*
 * Hosts a web page inside a column and lets the page's own script steer the column. Create only
 * arms a timer; when it fires, OnTimer makes the browser and sends the stored item through
 * ResetChannelList, the one place that opens the URL. Script calls come back through OnJSInvoke
 * and change visibility or height, and _Place turns height and column count into geometry.
 * m_bOpenPending and m_bOpenAllowed record how far this start has come, so a binding that arrives
 * early is stored and opened later.
 */
#include "ContentColumns/ColumnPageControls.h"
#include "Records/RkRecord.h"

#include "basalt/RkTimer.h"
#include "UIElement.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "ContentColumns/UIColumnPagePanel.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "ContentColumns/WebColumnSupport.h"

// szFunction is passed twice, the second time as the first format argument, so every format given
// here has to begin with %s.
#define PAGE_LOG(szFunction, szFormat, ...)                                                                 \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ColumnPageControls", __LINE__, \
                    szFunction, szFormat, szFunction, ##__VA_ARGS__)

namespace {

constexpr DWORD kPageColour = 0xFF2C2D30;
constexpr int kEmbedType = 19;
constexpr int kMaxHeight = 999;

}  // namespace

CColumnPageControls::CColumnPageControls() : m_spTimerCallback(this), m_spMessageListener(this) {
  m_spTimerCallback->BindOnTimer(&CColumnPageControls::OnTimer);
  m_spMessageListener->BindPreMessage(&CColumnPageControls::OnPreMessage);
}

CColumnPageControls::~CColumnPageControls() {
  m_pColumnPanelCallBack = nullptr;
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 0);
  m_spTimerCallback->UnbindAll();
  // The browser is not destroyed here: the owner calls Destroy first. A late
  // call of the frame's listener is refused once its owner is gone.
  m_spLayout.reset();
  m_spItem.Release();
}

// An item without a URL still gives TRUE, as the result of the binding is not looked at. Without
// an item the answer is FALSE, yet the element exists and the timer runs, so an item bound later
// is still opened.
BOOL CColumnPageControls::Create(IPwElement* pParent, int nColumnCount, IRkData* pEntry,
                                 IColumnPanelCallBack* pColumnCallBack) {
  m_pColumnPanelCallBack = pColumnCallBack;
  m_lColumnCount = nColumnCount;
  m_nColumnCount = nColumnCount;
  m_spLayout = lx_meta::pw::MakeUIElement<ui::UIColumnPagePanel>();
  if (!m_spLayout) {
    LxVspLogText(L"CColumnPageControls::Create", L"Create UIColumnPagePanel failed", 3);
    return FALSE;
  }
  if (!pParent || !CreateByLayout(pParent, m_spLayout)) return FALSE;
  _Place();
  _SetTimer(TIME_ID_DELAY_OPENPAGE, 1000);
  // Has to be set before the binding below; otherwise ResetChannelList would take the browser for
  // lost and make it at once instead of after the delay.
  m_bOpenPending = TRUE;
  if (!pEntry) return FALSE;
  ResetChannelList(pEntry, pColumnCallBack);
  return TRUE;
}

// The item is stored before its URL is checked, so the timers can bind it again. While the first
// timer is pending nothing opens here, because m_bOpenAllowed is still FALSE.
BOOL CColumnPageControls::ResetChannelList(IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack) {
  if (!pEntry) return FALSE;
  m_spItem = pEntry;
  m_spData = pEntry;
  m_pColumnPanelCallBack = pColumnCallBack;
  CComBSTR bsUrl;
  pEntry->GetString(L"strUrl", &bsUrl, L"");
  if (!bsUrl.m_str || !*bsUrl.m_str) return FALSE;
  // A column released before its browser was made gets one now: only
  // creation arms the timer that makes it, so it would stay blank for good.
  if (!m_pWebkitBrowser && !m_bOpenPending) {
    _CreatePageBrowser();
    m_bOpenAllowed = TRUE;
  }
  if (m_bOpenAllowed && m_pWebkitBrowser) m_pWebkitBrowser->OpenUrl(bsUrl.m_str);
  return TRUE;
}

// Three columns at height 90 give left 20 and right 20 + 600 - 20 = 600, a width of 580; one
// column runs from 20 to 200.
void CColumnPageControls::_Place() {
  SetRect(RECT{20, 0, 20 + static_cast<LONG>(m_lColumnCount) * 200 - 20, m_nHeight});
  // The layout fixes the browser frame at 90 high; left so, a page that asks
  // for more would be cut at 90, so the frame follows the page's height.
  if (IPwElement* pBrowserFrame = m_spLayout ? m_spLayout->Get(ui::UIColumnPagePanel::ColumnPageBrowser) : nullptr)
    pBrowserFrame->SetSize(0, m_nHeight);
}

void CColumnPageControls::Layout(int nColumnCount) {
  m_lColumnCount = nColumnCount;
  m_nColumnCount = nColumnCount;
  if (GetElement()) _Place();
}

// The flag is kept even when the column is hidden or has no browser yet; a later ShowPagePanel
// uses it to make up for the missed script call.
void CColumnPageControls::OnViewPage() {
  m_bInView = TRUE;
  if (GetElement() && IsShown() && m_pWebkitBrowser) {
    CComBSTR name(L"Mivo_OnViewPage");
    m_pWebkitBrowser->CallJsFunction(name, 0, nullptr, nullptr);
  }
}

// The work is left to a timer, which reads m_bPageShown when it fires, so the last value set
// before then decides.
void CColumnPageControls::OnSwitchChannelPage(BOOL bShown) {
  CColumnContentFrame::OnSwitchChannelPage(bShown);
  m_bPageShown = bShown;
  _SetTimer(TIME_ID_DELAY_SHOWORHIDE_PAGE, 1);
}

// Stops the timers but keeps the browser. The pending flag must fall with its timer: only then
// does the next ResetChannelList make a browser that is still missing.
void CColumnPageControls::ReleaseParent(IColumnPanelCallBack* pColumnCallBack) {
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_SHOWORHIDE_PAGE);
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_OPENPAGE);
  m_bOpenPending = FALSE;
  m_pColumnPanelCallBack = pColumnCallBack;
}

void CColumnPageControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                           IColumnPanelInformationProvider* pProvider) {
  CColumnContentFrame::ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  // Only a call with both pointers null counts as a release; with one of them set, the timers go
  // on.
  if (!pPageCallBack && !pColumnCallBack) ReleaseParent(nullptr);
}

// Can be called repeatedly, as an existing browser is kept. Without a root element there is
// nothing to put it in, and the call fails.
BOOL CColumnPageControls::_CreatePageBrowser() {
  if (m_pWebkitBrowser) return TRUE;
  if (!GetElement()) return FALSE;
  m_pWebkitBrowser = std::make_unique<CWebkitBrowser>(this);
  // Without its frame "ColumnPageBrowser" the browser stays, without a web element.
  web_column::SetUpBrowser(
      *m_pWebkitBrowser, GetElement(), this,
      {L"ColumnPageBrowser", kEmbedType, kPageColour, {L"ShowPagePanel", L"HidePagePanel", L"ChangeHeight"}, SW_SHOW});
  if (CComQIPtr<IPwMessageSupporter> sp{m_pWebkitBrowser->GetElement()})
    sp->AddMessageListener(m_spMessageListener.Get());
  return TRUE;
}

// The timers go first, so none can make a new browser during the teardown. Only the constructor
// binds OnTimer, so once it is unbound here no timer reaches this object again.
void CColumnPageControls::Destroy() {
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), 0);
  m_spTimerCallback->UnbindAll();
  m_pColumnPanelCallBack = nullptr;
  m_spItem.Release();
  if (m_pWebkitBrowser) {
    // The listener stays on the browser frame; unbound, it calls nobody.
    m_spMessageListener->UnbindAll();
    if (m_pWebkitBrowser->GetElement()) m_pWebkitBrowser->Destroy();
    m_pWebkitBrowser.reset();
  }
}

void CColumnPageControls::_SetTimer(UINT nId, int nDelayMs) { web_column::Rearm(m_spTimerCallback.Get(), nId, nDelayMs); }

HRESULT CColumnPageControls::OnTimer(UINT nTimerId) {
  if (nTimerId == TIME_ID_DELAY_OPENPAGE) {
    // Cleared before the binding below, which by then finds the browser made and opening allowed,
    // and so opens the URL.
    m_bOpenPending = FALSE;
    _CreatePageBrowser();
    m_bOpenAllowed = TRUE;
    if (m_spItem) ResetChannelList(m_spItem, m_pColumnPanelCallBack);
  } else if (nTimerId == TIME_ID_DELAY_SHOWORHIDE_PAGE) {
    // Coming back to the page opens the URL again but does not show the column: that waits for the
    // page's script to call ShowPagePanel. Leaving hides it at once.
    if (m_bPageShown) {
      if (m_spItem) ResetChannelList(m_spItem, m_pColumnPanelCallBack);
    } else {
      Show(SW_HIDE);
      if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->OnShowColumnPanel(FALSE);
    }
  }
  return 0;
}

void CColumnPageControls::OnBeforeNavigate(IRkData* pData) {
  if (rk_record::Flag(pData, L"bMain"))
    PAGE_LOG(L"CColumnPageControls::OnBeforeNavigate", L"%s--> OnBeforeNavigate");
}

void CColumnPageControls::OnNavigateComplete(IRkData* pData) {
  if (rk_record::Flag(pData, L"bMain"))
    PAGE_LOG(L"CColumnPageControls::OnNavigateComplete", L"%s--> OnNavigateComplete");
}

long CColumnPageControls::OnJSInvoke(BSTR bstrMethod, DISPPARAMS* pParams, VARIANT*, BOOL*) {
  static const wchar_t* kFn = L"CColumnPageControls::OnJSInvoke";
  if (!bstrMethod) return 0;
  if (web_column::SameName(bstrMethod, L"ShowPagePanel")) {
    Show(SW_SHOW);
    if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->OnShowColumnPanel(TRUE);
    // Must follow Show, because OnViewPage calls the script only for a shown column.
    if (m_bInView) OnViewPage();
    PAGE_LOG(kFn, L"%s--> ShowPagePanel");
  } else if (web_column::SameName(bstrMethod, L"HidePagePanel")) {
    Show(SW_HIDE);
    if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->OnShowColumnPanel(FALSE);
  } else if (web_column::SameName(bstrMethod, L"ChangeHeight")) {
    // Exactly one integer argument is accepted. For example 250 passes, while -1 reads as
    // 4294967295 and is refused like 1000; 0 is allowed.
    const bool bInt = webkit_script::ArgCount(pParams) == 1 && webkit_script::ArgIsInt(pParams, 0);
    const LONG lValue = webkit_script::ArgInt(pParams, 0);
    // Read as unsigned, so a negative value is refused with the large ones.
    if (bInt && static_cast<ULONG>(lValue) <= static_cast<ULONG>(kMaxHeight)) {
      if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->SetColumnHeight(lValue);
      // Layout places the column by m_nHeight, so the height has to be stored before that call.
      // With 2 columns and 250 the rectangle becomes 20, 0, 400, 250.
      m_nHeight = lValue;
      Layout(m_lColumnCount);
    }
    PAGE_LOG(kFn, L"%s--> ColumnAD ChangeHeight Height = %d", static_cast<int>(lValue));
  }
  return 0;
}

HRESULT CColumnPageControls::OnPreMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR,
                                          LRESULT* plResult, LONG_PTR) {
  // Browser frame -> root -> the column's parent element -> its parent.
  web_column::ForwardWheelToAncestor(pElement, pMsg, pbHandled, plResult, 3);
  return 0;
}
