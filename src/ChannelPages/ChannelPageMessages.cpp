// The channel page's element messages (scroll bar, frames and panels), the
// return-to-top click and the geometry answers it gives its columns.
#include <algorithm>

#include "basalt/RkData.h"
#include "ChannelData/ColumnModes.h"
#include "Reports/ReportUserAction.h"
#include "ChannelPages/ChannelPage.h"
#include "ChannelPages/RankPageBackground.h"
#include "ColumnPanel/ColumnPanel.h"
#include "FocusImages/TopGuessChaseControls.h"
#include "PosterCards/MovieTemplate.h"

namespace {

constexpr UINT kMsgMouseMove = 101;
constexpr UINT kMsgWheel = 104;
constexpr UINT kMsgClick = 109;
constexpr UINT kMsgHoverIn = 105;
constexpr UINT kMsgHoverOut = 106;
constexpr UINT kMsgNotify = 203;
constexpr UINT kMsgSizeChanged = 1101;

bool Same(IUnknown* a, IUnknown* b) {
  if (!a || !b) return false;
  CComPtr<IUnknown> ua, ub;
  a->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&ua.p));
  b->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&ub.p));
  return ua && ua == ub;
}

LONG HeightOf(IPwElement* p) { return GetPwElementSize(p).cy; }

}  // namespace

void CChannelPage::_AttachPageMessages() {
  IPwElement* elements[] = {m_spChannelScrollBar, m_spChannelStackPanel, m_spChannelStackPanelFrame,
                            m_spTopFilterScrollPanel, m_spChannelScrollFrame};
  for (IPwElement* p : elements) {
    if (!p || FAILED(m_messageHelper.AddMessageListener(p))) continue;
    for (UINT id : {kMsgMouseMove, kMsgWheel, kMsgHoverIn, kMsgHoverOut, kMsgNotify, kMsgSizeChanged})
      m_messageHelper.AddMessageHandler(p, id, &CChannelPage::OnPageElementMessage);
  }
  CComQIPtr<IPwMessageSupporter> spSupporter(m_spChannelScrollView.p);
  if (spSupporter && !m_spPreMessageSupporter) {
    m_preMessageListener->BindPreMessage(&CChannelPage::OnPagePreMessage);
    if (SUCCEEDED(spSupporter->AddMessageListener(m_preMessageListener.Get()))) m_spPreMessageSupporter = spSupporter;
  }
}

void CChannelPage::_DetachPageMessages() {
  if (m_spPreMessageSupporter) {
    m_spPreMessageSupporter->RemoveMessageListener(m_preMessageListener.Get());
    m_spPreMessageSupporter.Release();
  }
  m_preMessageListener->UnbindAll();
  m_pTopFilterBar = nullptr;
  m_messageHelper.RemoveAllListeners();
}

HRESULT CChannelPage::OnPagePreMessage(IPwElement* pSender, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR /*lParam*/,
                                 LRESULT* plResult, LONG_PTR /*lLast*/) {
  if (pArg && pArg->uMsg == kMsgWheel) OnPreScrollViewMessage(pSender, pArg, pbHandled, plResult);
  // A click in the list gives the scroll view the focus (control operation 252).
  if (pArg && pArg->uMsg == kMsgClick && m_spChannelScrollView) m_spChannelScrollView->SetFocus();
  return 0;
}

void CChannelPage::OnPreScrollViewMessage(IPwElement* pSender, tagBaseArg* pArg, BOOL* pbHandled,
                                           LRESULT* plResult) {
  if (!Same(pSender, m_spChannelScrollView) || !m_pTopFilterBar) return;
  if (!m_bIsShowingChannelList && m_nChannelPageType != NAVIGATE_TYPE_SUBCHANNEL) return;
  // The wheel delta: positive when turned up.
  if (pArg->nParam1 <= 0 || !m_pTopFilterBar->IsFilterOptionPanelTall()) return;
  m_pTopFilterBar->ShowFilterOptions(FALSE);
  if (pbHandled) *pbHandled = TRUE;
  if (plResult) *plResult = 1;
}

HRESULT CChannelPage::OnPageElementMessage(IPwElement* pElement, tagBaseArg* pArg, BOOL* pbHandled, LONG_PTR lParam,
                                           LRESULT* plResult) {
  if (!pArg) return 0;
  const bool bBar = Same(pElement, m_spChannelScrollBar);
  switch (pArg->uMsg) {
    case kMsgMouseMove:
      if (m_bIsScrollBarHover && bBar) _OnChannelScroll(FALSE, FALSE, FALSE);
      break;
    case kMsgWheel:
      OnScrollViewMessage104();
      break;
    case kMsgHoverIn:
      if (bBar) m_bIsScrollBarHover = TRUE;
      break;
    case kMsgHoverOut:
      if (bBar) m_bIsScrollBarHover = FALSE;
      break;
    case kMsgNotify:
      OnScrollBarNotify(static_cast<int>(pArg->nParam1));
      break;
    case kMsgSizeChanged:
      OnFrameSizeChanged(pElement, pArg);
      break;
    default:
      break;
  }
  switch (pArg->uMsg) {
    case kMsgMouseMove:
    case kMsgWheel:
    case kMsgHoverIn:
    case kMsgHoverOut:
    case kMsgSizeChanged:
      // The channel lists live in the page's scroll view: they hear its
      // messages through their columns.
      for (CColumnPanel* pList : {m_pChannelListColumn, m_pSubChannelListColumn})
        if (pList) pList->OnChannelListPageMessage(pElement, pArg);
      break;
    default:
      break;
  }
  return 0;
}

void CChannelPage::OnScrollBarNotify(int nCode) {
  if (nCode == 33 || nCode == 34) {
    // A drag of the bar moves the list as a scroll of the view does.
    m_bIsScrollBarDragging = TRUE;
    _OnPageScrolling(0, nullptr, nullptr);
  } else if (nCode == 36) {
    ScrollToTop();
    if (m_spReturnTopPanel) m_spReturnTopPanel->SetHidden(TRUE);
    _OnChannelScroll(FALSE, TRUE, FALSE);
  }
}

void CChannelPage::OnScrollViewMessage104() {
  if (m_nPageContext > 2 || !m_spChannelScrollBar || !m_spChannelScrollView || !m_spChannelScrollFrame ||
      m_bShowShortVideo)
    return;
  BOOL bVisible = FALSE;
  m_spChannelScrollBar->GetVisible(&bVisible);
  // A page that cannot scroll reaches its end with the wheel.
  if (!bVisible || HeightOf(m_spChannelScrollPanel) <= HeightOf(m_spChannelScrollBar))
    _OnScrollToEnd(0, m_spChannelScrollBar, nullptr);
}

void CChannelPage::OnFrameSizeChanged(IPwElement* pElement, tagBaseArg* pArg) {
  if (!Same(pElement, m_spChannelScrollFrame) && !Same(pElement, m_spChannelStackPanel) &&
      !Same(pElement, m_spChannelStackPanelFrame) && !Same(pElement, m_spTopFilterScrollPanel))
    return;
  CloseVideoBriefWnd(1, 0);
  // The page's width, whichever of the watched elements changed: the
  // content-sized panels are as wide as what they hold (an emptied top
  // panel is 0 wide), the scroll frame is as wide as the page.
  const LONG nPageWidth = m_spChannelScrollFrame && !Same(pElement, m_spChannelScrollFrame)
                              ? GetPwElementSize(m_spChannelScrollFrame).cx
                              : static_cast<LONG>(pArg->nParam1);
  m_nLayoutColumnCount = std::clamp(static_cast<int>(nPageWidth) / 200, 4, 8);
  if (m_pTopGuessChaseControls) m_pTopGuessChaseControls->Layout(m_nLayoutColumnCount);
  if (m_spTopFilterScrollPanel) m_spTopFilterScrollPanel->BeginUpdate();
  if (m_bIsFeedsSpecialChannel) _LayoutFeedsColumns();
  if (m_nLayoutColumnCount != m_nLastLayoutColumnCount) {
    m_nLastLayoutColumnCount = m_nLayoutColumnCount;
    Layout(m_nLayoutColumnCount);
  }
  if (m_spTopFilterScrollPanel) m_spTopFilterScrollPanel->EndUpdate();
  _LayoutRankPageBackground(IsChannelShowRankPageBg(m_strChannelPageID), IsStarRankPage(m_strChannelPageID));
  // The top bars stand over the columns: the top frame is as wide as the page.
  if (m_spTopFilterFrame) m_spTopFilterFrame->SetSize(nPageWidth, m_nTopFilterFrameHeight);
  // Taller: the newly visible columns are filled.
  if (pArg->nParam4 < pArg->nParam2) _OnChannelScroll(FALSE, FALSE, FALSE);
}

// The feed columns fit the page's height, which a resize may change without
// changing the column count.
void CChannelPage::_LayoutFeedsColumns() {
  for (CColumnPanel* pColumn : _ColumnsOfModes({kColumnModeNewFeedsPlayer, kColumnModeNewFeedsPlayerTwo}))
    pColumn->FitColumnToPageHeight();
}

void CChannelPage::OnReturnTopClick(IRkData* pData) {
  ReportUserAction(CComBSTR(L"channel_page"), CComBSTR(m_strChannelPageID.GetString()), CComBSTR(L"内容区"),
                   CComBSTR(L"右下角挂件点击回到顶部"), CComBSTR(L"exposure"),
                   CComBSTR(m_strChannelPageID.GetString()));
  if (m_spChannelScrollView) m_spChannelScrollView->SetScrollPos(0, 0);
  if (m_spReturnTopPanel) m_spReturnTopPanel->SetHidden(TRUE);
  _OnChannelScroll(FALSE, TRUE, FALSE);
}

int CChannelPage::GetScrollPos() {
  POINT pos{};
  if (m_spChannelScrollView) m_spChannelScrollView->GetScrollPos(&pos);
  return static_cast<int>(pos.y);
}

int CChannelPage::GetVisibleBottom() { return GetScrollPos() + static_cast<int>(HeightOf(m_spChannelScrollView)); }

int CChannelPage::GetTopAreaHeight() {
  if (m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL) {
    // Only a columns' height of exactly 0 gives way to the frame's.
    const int nHeight = _GetColumnsHeight();
    return nHeight != 0 ? nHeight : static_cast<int>(HeightOf(m_spChannelScrollFrame));
  }
  return m_bIsGuessChaseSpecialChannel ? 110 : 0;
}

int CChannelPage::GetChannelScrollFrameHeight() { return static_cast<int>(HeightOf(m_spChannelScrollFrame)); }

int CChannelPage::GetPageContentHeight() {
  int nHeight = static_cast<int>(HeightOf(m_spPageFrame));
  if (m_nChannelPageType == NAVIGATE_TYPE_SUBCHANNEL) nHeight += 122;
  if (m_strChannelPageID == L"tag_page") nHeight += 80;
  return nHeight;
}

CString CChannelPage::GetTagId() { return m_strTagId; }

CString CChannelPage::GetTagName() { return m_strTagName; }
