// The channel page's error panel, its doors to the load-state manager and
// the load-state answers it gives the strips.
#include <algorithm>
#include "com/ModuleNames.h"

#include "basalt/RkData.h"
#include "lumenkit/PageStateService.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "PwMivo/NetRepairAdvisor.h"
#include "ChannelPages/ChannelPage.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ChannelPages/RankPageBackground.h"
#include "ChannelPages/UIChannnelPageErrorPanel.h"
#include "StoreCore/VideoStoreCallBack.h"

// A macro rather than a function, so that __LINE__ is the line of the logging call.
#define STATE_LOG(func, ...)                                                                                        \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ChannelPageLoadState", __LINE__, func, \
                    __VA_ARGS__)

namespace {

// _HideStatusPanel compares incoming text with this one exactly, so a change here must be matched
// wherever the text is sent from.
constexpr const wchar_t* kUpdateFailedText = L"更新数据失败，请稍后重试";

// The process's one service object, shared with the browsers' error pages.
CComPtr<IKboPageStateService> PageStateService() { return CComPtr<IKboPageStateService>(lx_mivo::GetNetRepairAdvisor()); }

void SetPageState(const CString& strPageId, LONG lState) { CChannelPage::ReportPageState(strPageId, lState); }

// A null element counts as not hidden, so callers that need an existing element must test for it
// themselves, as _IsShowErrorPanel does.
bool IsHiddenElement(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetHidden(&b);
  return b != FALSE;
}

void Hide(IPwElement* p, BOOL b) {
  if (p) p->SetHidden(b);
}

CComPtr<IPwElement> FindIn(IPwElement* pFrom, const wchar_t* pszName) {
  CComPtr<IPwElement> sp;
  if (pFrom) pFrom->FindChild(pszName, &sp);
  return sp;
}

// The page's channel record says "IsStarRankPage" is "1".
bool IsStarRankChannel(IRkData* pChannel) {
  CComBSTR bstr;
  if (pChannel) pChannel->GetString(L"IsStarRankPage", &bstr, L"");
  // The null test comes first because a std::wstring must not be built from a null pointer.
  return bstr.m_str && std::wstring(bstr.m_str) == L"1";
}

}  // namespace

BOOL CChannelPage::IsNetRepairEnabled() {
  CComPtr<IKboPageStateService> spService = PageStateService();
  if (!spService) return FALSE;
  BOOL bEnabled = FALSE;
  spService->IsNetRepairNeeded(&bEnabled);
  return bEnabled != 0;
}

void CChannelPage::ReportPageState(const CString& strPageId, LONG lState) {
  if (CComPtr<IKboPageStateService> sp = PageStateService()) sp->ReportChannelPageLoad(CComBSTR(strPageId.GetString()), lState);
}

// An empty pointer comes back for a null parent or when Create answers anything but 1. The caller
// can pass it on to FindIn and Hide, which accept null.
CComPtr<IPwElement> CChannelPage::CreateErrorPanelLayout(IPwElement* pParent) {
  CComPtr<IPwElement> spRoot;
  if (!pParent) return spRoot;
  auto layout = lx_meta::pw::MakeUIElement<ui::UIChannnelPageErrorPanel>();
  if (layout->Create(pParent) == 1) spRoot = layout->GetRoot();
  return spRoot;
}

// Answers whether the page has nothing to show. The checks run from missing data to hidden
// columns, and one visible column is enough for FALSE. It changes no panel itself; _ShowErrorPanel
// does that.
BOOL CChannelPage::_IsShowErrorPanel() {
  static const wchar_t* kFn = L"CChannelPage::_IsShowErrorPanel";
  const wchar_t* pszId = m_strChannelPageID.GetString();
  STATE_LOG(kFn, L"[%s] enter, %s", kFn, pszId);
  const bool bHasNode = _GetChannelList() != FALSE;
  // A short-video page may have no columns yet and still pass, while other pages need at least
  // one.
  if (m_bShowShortVideo) {
    if (!bHasNode || m_vecColumnState.empty()) {
      STATE_LOG(kFn, L"[%s] 1 leave TRUE, %s", kFn, pszId);
      return TRUE;
    }
  } else if (m_mapColumnPanel.empty() || !bHasNode || m_vecColumnState.empty()) {
    STATE_LOG(kFn, L"[%s] 2 leave TRUE, %s", kFn, pszId);
    return TRUE;
  }
  STATE_LOG(kFn, L"[%s] enter", kFn);
  // Using m_spChannelList without a null test relies on bHasNode, which is true on each path that
  // gets here.
  if (!m_bShowShortVideo && m_spChannelList->GetChildCount() == 0) {
    STATE_LOG(kFn, L"[%s] 3 leave TRUE, %s", kFn, pszId);
    return TRUE;
  }
  if (!m_mapColumnPanel.empty()) {
    for (auto& entry : m_mapColumnPanel) {
      // Columns without a root frame are passed over like hidden ones. If three columns exist and
      // all are hidden, the loop ends and the answer is TRUE.
      if (entry.second && entry.second->GetRootFrame() && !IsHiddenElement(entry.second->GetRootFrame())) {
        STATE_LOG(kFn, L"[%s] leave FALSE, %s", kFn, pszId);
        return FALSE;
      }
    }
    STATE_LOG(kFn, L"[%s] 4 leave TRUE, %s", kFn, pszId);
    return TRUE;
  }
  STATE_LOG(kFn, L"[%s] leave FALSE, %s", kFn, pszId);
  // Reached by a short-video page that has its channel list and column states but no column
  // panels.
  return FALSE;
}

void CChannelPage::_ShowErrorPanel(BOOL bShow) {
  STATE_LOG(L"CChannelPage::_ShowErrorPanel", L"[%s]Enter, bErrorPanel = %d", L"CChannelPage::_ShowErrorPanel", bShow);
  // A page that is not the current tab changes nothing here, and m_bIsErrorPanelShown keeps its
  // old value too.
  if (!_IsCurrentTab()) return;
  if (bShow) {
    // The panel is built on first showing and kept, so the click listeners are added once per
    // panel and not at each showing. If creation fails, m_spErrorPanel stays empty and the next
    // showing tries again.
    if (!m_spErrorPanel && m_spPageFrame) {
      if (!m_spErrorPanelHolder) m_spErrorPanelHolder = FindIn(m_spPageFrame, L"ErrorPanelHolder");
      if (m_spErrorPanelHolder) {
        m_spErrorPanel = CreateErrorPanelLayout(m_spErrorPanelHolder);
        m_spButtonRetry = FindIn(m_spErrorPanel, L"ButtonRetry");
        m_spButtonNetRepair = FindIn(m_spErrorPanel, L"ButtonNetRepair");
        if (m_spButtonRetry)
          m_eventHelper.AddEventListener(m_spButtonRetry, 4099, &CChannelPage::OnRetryButtonClick);
        if (m_spButtonNetRepair)
          m_eventHelper.AddEventListener(m_spButtonNetRepair, 4099, &CChannelPage::OnNetRepairButtonClick);
      }
    }
    SetPageState(m_strChannelPageID, 0);
    // Asked again at each showing, because the service's answer may have changed while the panel
    // was kept.
    Hide(m_spButtonNetRepair, IsNetRepairEnabled() ? FALSE : TRUE);
    Hide(m_spErrorPanelHolder, FALSE);
    Hide(m_spErrorPanel, FALSE);
    // The scroll view and the error panel take turns: whichever is shown, the other is hidden.
    Hide(m_spChannelScrollView, TRUE);
  } else {
    Hide(m_spButtonNetRepair, TRUE);
    Hide(m_spErrorPanelHolder, TRUE);
    Hide(m_spErrorPanel, TRUE);
    Hide(m_spChannelScrollView, FALSE);
  }
  m_bIsErrorPanelShown = bShow;
}

void CChannelPage::OnRetryButtonClick(IRkData* pData) {
  // Set before _UpdatePage so that the update already runs with the retry flag on.
  m_bIsRetryRequested = TRUE;
  _UpdatePage();
}

void CChannelPage::OnNetRepairButtonClick(IRkData* pData) { lx_mivo::OpenNetRepairFeedback(); }

// Acts on one text alone: kUpdateFailedText is passed on as a failed update, and other texts are
// just logged. The remaining parameters are not used.
void CChannelPage::_HideStatusPanel(const CString& strText, int nDuration, int nReserved, int bFlag) {
  STATE_LOG(L"CChannelPage::_HideStatusPanel", L"[%s]", L"CChannelPage::_HideStatusPanel");
  if (strText == kUpdateFailedText) OnChannelPageUpdateFailed();
}

void CChannelPage::HideStatusPanel(BSTR bstrText, int nDuration, int nReserved, int bFlag) {
  // The caller keeps its text.
  _HideStatusPanel(CString(bstrText ? bstrText : L""), nDuration, nReserved, bFlag);
}

void CChannelPage::_ShowStatusPanel(int nFlag) {
  STATE_LOG(L"CChannelPage::_ShowStatusPanel", L"[%s]", L"CChannelPage::_ShowStatusPanel");
  if (m_nPageContext < 1)
    STATE_LOG(L"CChannelPage::_ShowTopStatusPanel", L"[%s]", L"CChannelPage::_ShowTopStatusPanel");
}

BOOL CChannelPage::_EnsureLoadStateMgr() {
  // A page being torn down makes no load states again.
  if (!m_pLoadStateMgr && !m_bDestroyed) {
    m_pLoadStateMgr = std::make_unique<CChannelPageLoadStateMgr>();
    // Init comes before SetColumnCount, so the manager has its frame and page first. It is made on
    // first use, and the callers test the result because a destroyed page without a manager gets
    // FALSE.
    m_pLoadStateMgr->Init(m_spPageFrame, m_strChannelPageID, this, 0);
    m_pLoadStateMgr->SetColumnCount(m_nLayoutColumnCount);
  }
  return m_pLoadStateMgr ? TRUE : FALSE;
}

CChannelPage* CChannelPage::_GetRegisteredChannelPageObject() {
  // Gives null when no page is registered under this ID and also when the registered one is not a
  // CChannelPage.
  return dynamic_cast<CChannelPage*>(GetRegisteredChannelPage());
}

IChannelPageCallBack* CChannelPage::GetRegisteredChannelPage() {
  return m_pVideoStorePanel ? m_pVideoStorePanel->FindChannelPage(m_strChannelPageID) : nullptr;
}

void CChannelPage::_ResetOwnerPageLoadState() {
  CChannelPage* pOwner = _GetRegisteredChannelPageObject();
  // The test against this prevents endless recursion, because ShowLoadState comes back here
  // through _ShowLoadState.
  if (pOwner && pOwner != this) pOwner->ShowLoadState(0);
}

void CChannelPage::_ShowLoadState(int nState) {
  // Remembered here but not in _ShowLoadingState or _ResetRegisteredPageLoadState, so loading and
  // a reset leave the last state readable.
  m_nLastLoadState = nState;
  _ResetOwnerPageLoadState();
  if (_EnsureLoadStateMgr()) m_pLoadStateMgr->ShowState(nState);
}

void CChannelPage::_ShowLoadingState() {
  _ResetOwnerPageLoadState();
  if (_EnsureLoadStateMgr()) m_pLoadStateMgr->ShowLoading();
}

void CChannelPage::_ResetRegisteredPageLoadState() {
  _ResetOwnerPageLoadState();
  if (_EnsureLoadStateMgr()) m_pLoadStateMgr->ShowState(0);
}

void CChannelPage::ShowLoadState(int nState) { _ShowLoadState(nState); }

void CChannelPage::ShowLoadingState() { _ShowLoadingState(); }

void CChannelPage::OnChannelListLoading(const CString& /*strValue*/, int /*b*/) { _ShowLoadingState(); }

void CChannelPage::OnChannelListLoadingState(const CString& /*strValue*/) { _ShowLoadingState(); }

void CChannelPage::ShowPageLoading() { _ShowLoadingState(); }

void CChannelPage::ShowPageLoadState(int nState) { _ShowLoadState(nState); }

// The holder is kept. With m_spErrorPanel empty, the next _ShowErrorPanel(TRUE) builds a new panel
// in it and looks up the buttons again.
void CChannelPage::_ReleaseErrorPanel() {
  m_spButtonRetry.Release();
  m_spButtonNetRepair.Release();
  m_spErrorPanel.Release();
}

int CChannelPage::GetBottomStateWidth() {
  if (!IsChannelShowRankPageBg(m_strChannelPageID) || IsStarRankChannel(GetChannelRecord(m_strChannelPageID))) return 0;
  // Five layout columns give 3 per row where halving would give 2; otherwise 4 gives 2 and 6 gives
  // 3. One layout column gives 0, which must return before the remainder below.
  const int nPerRow = m_nLayoutColumnCount == 5 ? 3 : m_nLayoutColumnCount / 2;
  if (nPerRow == 0) return 0;
  int nCount = static_cast<int>(m_mapColumnPanel.size());
  if (m_nChannelPageType == 2) --nCount;
  // A full last row gets the grid's width, a partly filled one a fixed width. With 5 layout
  // columns and page type 2, 7 panels count as 6 and 6 % 3 is 0, so the grid width is returned; 8
  // count as 7, which leaves 1 and gives 317.
  if (nCount % nPerRow == 0) return _CalcRankGridWidth(m_nLayoutColumnCount, 317, 380);
  return m_nLayoutColumnCount == 5 ? 317 : 380;
}

void CChannelPage::_ShowEndOfListState() {
  // Also when the kept page is this one: its strips go back to 0 first.
  if (CChannelPage* pOwner = _GetRegisteredChannelPageObject()) pOwner->ShowLoadState(0);
  // State 3 goes straight to the manager, so m_nLastLoadState does not become 3; if the kept page
  // is this one, the call above has set it to 0.
  if (_EnsureLoadStateMgr()) m_pLoadStateMgr->ShowState(3);
}

void CChannelPage::ShowEndOfListState(const CString&, int, int, BOOL) { _ShowEndOfListState(); }

void CChannelPage::ShowEndOfListState(const CString&, int, int) { _ShowEndOfListState(); }
