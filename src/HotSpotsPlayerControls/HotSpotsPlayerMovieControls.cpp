#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"

#include <algorithm>

#include "Include/ChannelPageCallBack.h"

namespace {

constexpr LONG kStripRows = 2;
constexpr LONG kCardGap = 20;

}  // namespace

BOOL CHotSpotsPlayerMovieControls::Create(IPwElement* pParent, IRkData* pEntry, const CString& strChannelPageID,
                                          IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                          IColumnPanelInformationProvider* pProvider, LONG lColumnIndex,
                                          int nColumnCount, BOOL bRefreshByUser) {
  BindColumn(pEntry, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, pProvider);
  if (!CreateContentFrame(pParent)) return FALSE;
  if (!m_spStripPanel) {
    CComPtr<IPwStackPanel> spPanel;
    if (SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwStackPanel), &spPanel)) && spPanel &&
        SUCCEEDED(spPanel->Create(GetElement(), nullptr))) {
      spPanel->SetName(L"RecomMovieStackPanel");
      spPanel->SetOrientation(3);  // rows that wrap
      // The strip starts where the cards of the other columns start.
      spPanel->SetMargin(kCardGap, 0, 0, 0);
      m_spStripPanel = static_cast<IPwElement*>(spPanel.p);
    }
  }
  _ResetItems();
  return TRUE;
}

BOOL CHotSpotsPlayerMovieControls::ResetChannelList(IRkData* pEntry, BOOL bRefreshByUser,
                                                    const CString& strChannelPageID,
                                                    IChannelPageCallBack* pPageCallBack,
                                                    IColumnPanelCallBack* pColumnCallBack,
                                                    IColumnPanelInformationProvider* pProvider, int nColumnCount) {
  m_strChannelPageID = strChannelPageID;
  m_nColumnCount = nColumnCount;
  const BOOL bRoot = RebindData(pEntry, pPageCallBack, pColumnCallBack, pProvider);
  _ResetItems();
  return bRoot;
}

void CHotSpotsPlayerMovieControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                                    IColumnPanelCallBack* pColumnCallBack,
                                                    IColumnPanelInformationProvider* pProvider) {
  if (!pPageCallBack) RecycleMovieTemplate();
  CColumnPlayerContentFrame::ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
}

void CHotSpotsPlayerMovieControls::Destroy() {
  RecycleMovieTemplate();
  m_spStrip.reset();
  m_spStripPanel.Release();
  CColumnPlayerContentFrame::Destroy();
}

void CHotSpotsPlayerMovieControls::RecycleMovieTemplate() {
  if (m_spStrip) m_spStrip->KeepCards(0);
}

IRkData* CHotSpotsPlayerMovieControls::_ItemList() const {
  if (!m_spData) return nullptr;
  // On a creator's account page the record itself is the list.
  if (m_strChannelPageID == L"account_page") return m_spData;
  CComPtr<IRkData> spList;
  if (m_spData->GetChildCount() > 0) m_spData->GetChildAt(0, &spList);
  return spList;  // the record keeps its child alive
}

void CHotSpotsPlayerMovieControls::_ResetItems() {
  IRkData* pList = _ItemList();
  if (!m_spStrip || !m_spStripPanel || !pList) {
    RecycleMovieTemplate();
    return;
  }
  m_nOffsetIndex = 0;
  if (m_strChannelPageID != L"account_page") {
    CComPtr<IRkData> spHead;
    CComBSTR bstrType;
    if (SUCCEEDED(pList->GetChildAt(0, &spHead)) && spHead) spHead->GetString(L"strType", &bstrType);
    // A list that starts with a head that is not a video shows it on the player only.
    m_nOffsetIndex = bstrType.str() == L"vid" ? 0 : 1;
  }
  const int nCount = static_cast<int>(pList->GetChildCount());
  const int nPerRow = std::max(1, m_nColumnCount - 3);
  const int nLimit = kStripRows * std::max(0, m_nColumnCount);
  // The rows wrap after nPerRow cards of the 200-pixel layout columns.
  m_spStripPanel->SetSize(nPerRow * 200 - kCardGap, 0);
  int i = 0;
  for (; i < nLimit && m_nOffsetIndex + i < nCount; ++i) {
    CComPtr<IRkData> spItem;
    pList->GetChildAt(m_nOffsetIndex + i, &spItem);
    const RECT rcMargin{i % nPerRow ? kCardGap : 0, i / nPerRow ? kCardGap : 0, 0, 0};
    if (!m_spStrip->ShowItemAt(i, m_spStripPanel, spItem, m_nOffsetIndex + i, rcMargin, m_strStag,
                               m_pChannelPageCallBack, m_pColumnPanelCallBack))
      break;
  }
  m_spStrip->KeepCards(i);
  HighlightPlayingCard(m_nHighlightedCard);
}

void CHotSpotsPlayerMovieControls::HighlightPlayingCard(int nIndex) {
  m_nHighlightedCard = nIndex;
  if (m_spStrip) m_spStrip->MarkPlaying(nIndex < 0 ? -1 : nIndex - m_nOffsetIndex);
}
