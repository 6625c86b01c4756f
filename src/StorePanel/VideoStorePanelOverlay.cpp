// The pages the video store panel shows over its page area (tag pages and
// the creator account page), channel lists with a filter, and refresh.
#include "StorePanel/VideoStorePanel.h"

#include "StoreCore/VideoStorePanelLog.h"
#include "basalt/RkTimer.h"
#include "ledger/Business.h"

namespace {


// A container that was never made counts as not shown, so after TRUE the caller may use the member
// without a null test, as RefreshPage does.
template <typename Container>
BOOL IsContainerShown(const std::unique_ptr<Container>& spContainer) {
  return spContainer && spContainer->IsShown() ? TRUE : FALSE;
}

// Only hides the window and keeps the container for the next opening; unlike CloseContainer it
// does not call Return.
template <typename Container>
void HideContainer(const std::unique_ptr<Container>& spContainer) {
  if (spContainer) spContainer->Show(SW_HIDE);
}

// A hidden tag page would go on playing its feed videos with their sound
// and control windows: closing it stops and hides them, as its back button does.
template <typename Container>
void CloseContainer(const std::unique_ptr<Container>& spContainer) {
  if (spContainer) spContainer->Return();
}

}  // namespace

// Shared path of both kinds of tag page: hide what is shown, make the container on first use, note
// the tab it was opened from, then load the tag. Later openings reuse the same container.
template <typename Container>
void CVideoStorePanel::_OpenTagPageIn(LPCWSTR szFunction, std::unique_ptr<Container>& spContainer, LPCWSTR pszTagId,
                                      LPCWSTR pszTagName) {
  LxVspLogText(szFunction, fmt::format(L"Begin open account page strAccountId={}, strTagName={}", pszTagId ? pszTagId : L"",
                                pszTagName ? pszTagName : L""));
  _HideCurrentContent();
  if (!spContainer) spContainer = std::make_unique<Container>();
  // The window is tied to the container's root, not to the container object. If Create fails, the
  // object stays without a root and the next opening tries again.
  if (!spContainer->GetFrame() && GetFrame()) {
    spContainer->Create(GetFrame(), this);
    // One that made no root is not used; one that has its root but misses
    // the back bar still opens the page.
    if (!spContainer->GetFrame()) return;
  }
  CString strTab;
  GetCurTab(strTab);
  // The source tab is what _IsOverlaySourceTab later compares, so that OnDestroyChannelPage keeps
  // the page the overlay returns to.
  spContainer->SetFromTab(strTab);
  spContainer->OpenTagPage(pszTagId, pszTagName);
}

// Despite the name of the first argument, its value goes on as the tag id; the same holds for
// OpenNewFeedsTagPage.
void CVideoStorePanel::OpenTagPage(LPCWSTR pszAccountId, LPCWSTR pszTagName) {
  _OpenTagPageIn(L"CVideoStorePanel::OpenTagPage", m_pTagPageContainer, pszAccountId, pszTagName);
}

void CVideoStorePanel::OpenNewFeedsTagPage(LPCWSTR pszAccountId, LPCWSTR pszTagName) {
  _OpenTagPageIn(L"CVideoStorePanel::OpenNewFeedsTagPage", m_pNewFeedsTagPageContainer, pszAccountId, pszTagName);
}

long CVideoStorePanel::OpenAccountPage(LPCWSTR pszAccountId, int nMode, int nValue) {
  _HideCurrentContent();
  if (!m_pAccountPageProxy) m_pAccountPageProxy = std::make_unique<CAccountPageProxy>();
  if (!m_pAccountPageProxy) return 0;
  // The setup runs once, on the first opening with a frame. The order matters: the model is
  // created, then handed to the proxy, and only then is the proxy itself created.
  if (!m_pAccountPageProxy->IsCreated() && GetFrame()) {
    if (g_zrVideoStore.pModel) g_zrVideoStore.pModel->Create(m_spZrPanel, GetZrCallback());
    m_pAccountPageProxy->SetZrStoreModel(g_zrVideoStore.pModel);
    m_pAccountPageProxy->Create(GetFrame(), this);
  }
  CString strTab;
  GetCurTab(strTab);
  m_pAccountPageProxy->SetFromChannelPageID(strTab);
  // Mode 1 is passed on as 2 and every other value as 1, so nMode 0 and nMode 5 both open with 1.
  // The result of Open is returned unchanged.
  return m_pAccountPageProxy->Open(pszAccountId, nMode == 1 ? 2 : 1, nValue);
}

BOOL CVideoStorePanel::IsTagPageShown() { return IsContainerShown(m_pTagPageContainer); }

BOOL CVideoStorePanel::IsNewFeedsTagPageShown() { return IsContainerShown(m_pNewFeedsTagPageContainer); }

BOOL CVideoStorePanel::IsAccountPageShown() { return IsContainerShown(m_pAccountPageProxy); }

// Null until an account page has been opened, and again after the overlays have been destroyed.
IExhibitionObject* CVideoStorePanel::GetAccountPageExhibitionObject() {
  return m_pAccountPageProxy ? m_pAccountPageProxy->GetExhibitionObject() : nullptr;
}

// Refreshes one target, the first that applies: the Zr or Tq model, a shown tag page, a shown new
// feeds tag page, the account page, and last the tab list together with the current channel. The
// order of the tests is therefore the precedence.
void CVideoStorePanel::RefreshPage() {
  static const wchar_t* kFn = L"CVideoStorePanel::RefreshPage";
  LX_VSP_LOG(kFn, L"[%s]Enter");
  BOOL bZr = FALSE, bTq = FALSE;
  // This test comes before the overlays, so on such a tab they are not considered. Without a model
  // the call ends with nothing refreshed.
  if (_IsZrOrTqChannelPage(m_strCurTab, &bZr, &bTq, nullptr, nullptr)) {
    if (g_zrVideoStore.pModel) g_zrVideoStore.pModel->Refresh();
    return;
  }
  if (IsTagPageShown()) {
    m_pTagPageContainer->RefreshPage();
    return;
  }
  if (IsNewFeedsTagPageShown()) {
    m_pNewFeedsTagPageContainer->RefreshPage();
    return;
  }
  if (IsAccountPageShown()) {
    m_pAccountPageProxy->RefreshPage();
    return;
  }
  _RefreshTabList(2);
  if (m_strCurTab == L"live") {
    LX_VSP_LOG(kFn, L"[%s]刷新直播");
    // The live tab has its own frame and is not looked up in the page map; the return below
    // applies even when that frame is missing.
    if (m_spLiveListFrame && m_spLiveListFrame->GetFrameElement()) {
      m_spLiveListFrame->OnHideChannelPage(0);
      m_spLiveListFrame->SwitchLiveListTab(1);
      m_spCurPageElement = m_spLiveListFrame->GetFrameElement();
    }
    return;
  }
  // A sub tab wins over its tab: with tab "a" and sub tab "b" the page stored under "b" is
  // refreshed, and "a" only when no sub tab is set.
  auto it = m_mapChannelPage.find(m_strCurSubTab.IsEmpty() ? m_strCurTab : m_strCurSubTab);
  if (it != m_mapChannelPage.end() && it->second && it->second->spPage) it->second->spPage->RefreshChannelPage(1);
}

// Closes the overlays for good and goes back to the tab underneath, whereas HideTagPages only
// hides windows and leaves the tab list alone.
void CVideoStorePanel::HideOverlayPages() {
  CloseContainer(m_pTagPageContainer);
  CloseContainer(m_pNewFeedsTagPageContainer);
  if (m_pAccountPageProxy) {
    m_pAccountPageProxy->OnHide();
    m_pAccountPageProxy->Show(SW_HIDE);
  }
  if (m_spTabListCtrl && !m_strCurTab.IsEmpty()) {
    CString strSub, strExt1, strExt2;
    // Selects the current tab in the list again; with no current tab the selection is left as it
    // is.
    m_spTabListCtrl->SelectItemByID(m_strCurTab, strSub, strExt1, strExt2, TRUE);
  }
}

// The account page is hidden only on request, so a caller can clear the tag pages from beneath it.
void CVideoStorePanel::HideTagPages(BOOL bHideAccountPage) {
  HideContainer(m_pTagPageContainer);
  HideContainer(m_pNewFeedsTagPageContainer);
  if (bHideAccountPage && m_pAccountPageProxy) m_pAccountPageProxy->Show(SW_HIDE);
}

void CVideoStorePanel::GoZrStoreHome() {
  if (!g_zrVideoStore.pModel) return;
  ZrChannelPageParam param;
  param.strChannelId = L"100101";
  param.strChannelTabId = business::GetChoiceChannelName().str();
  param.strChannelName = L"首页";
  // The parameter block is a local, so the pointer is good only for the length of this call.
  g_zrVideoStore.pModel->OpenHome(&param);
}

void CVideoStorePanel::_DestroyOverlayPages() {
  // Each container is taken out of its member first: what it runs while it
  // goes may ask the panel about its overlays.
  std::unique_ptr<CAccountPageProxy> spAccount = std::move(m_pAccountPageProxy);
  std::unique_ptr<CTagPageContainer> spTag = std::move(m_pTagPageContainer);
  std::unique_ptr<CNewFeedsTagPageContainer> spFeedsTag = std::move(m_pNewFeedsTagPageContainer);
  // The explicit resets fix the order as account, tag, new feeds; left to the end of the scope,
  // the locals would go in the reverse order.
  spAccount.reset();
  spTag.reset();
  spFeedsTag.reset();
}

BOOL CVideoStorePanel::_IsOverlaySourceTab(const CString& strChannelPageID) {
  // An empty id is refused first, since it would otherwise equal the empty source tab of an
  // overlay that has none recorded.
  if (strChannelPageID.IsEmpty()) return FALSE;
  if (m_pTagPageContainer && m_pTagPageContainer->GetFromTab() == strChannelPageID) return TRUE;
  if (m_pNewFeedsTagPageContainer && m_pNewFeedsTagPageContainer->GetFromTab() == strChannelPageID) return TRUE;
  if (m_pAccountPageProxy) {
    CString strFrom;
    m_pAccountPageProxy->GetFromChannelPageID(strFrom);
    if (strFrom == strChannelPageID) return TRUE;
  }
  return FALSE;
}
