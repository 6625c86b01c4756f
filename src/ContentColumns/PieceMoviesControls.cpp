#include "ContentColumns/PieceMoviesControls.h"

#include <algorithm>

#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "PosterCards/MovieTemplate.h"

namespace {

constexpr int kBigWidth = 323;
constexpr int kTallHeight = 377;

struct PiecePosition {
  int nItemIndex;
  bool bBig;
  int nShownAbove;  // shown while the effective column count exceeds this
};

// Positions 1 to 12 of the mosaic: the first row of the inner panel, then
// the second; positions k and k + 7 form a column pair.
constexpr PiecePosition kInnerPositions[12] = {
    {1, false, 3}, {2, false, 4}, {7, false, 5}, {9, false, 6}, {11, false, 7}, {3, true, 0},
    {4, true, 0},  {5, false, 3}, {6, false, 4}, {8, false, 5}, {10, false, 6}, {12, false, 7},
};

CComPtr<IPwElement> MakeStackPanel() {
  CComPtr<IPwElement> sp;
  if (FAILED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &sp)) || !sp) return {};
  return sp;
}

}  // namespace

CPieceMoviesControls::~CPieceMoviesControls() { Destroy(); }

BOOL CPieceMoviesControls::Create(IPwElement* pParent, IRkData* pList, int nColumnCount,
                                  IChannelPageCallBack* pPageCallBack) {
  if (!pParent) return FALSE;
  m_spOuterPanel = MakeStackPanel();
  if (!m_spOuterPanel) return FALSE;
  m_nSmallKind = 6;
  m_nBigKind = 7;
  m_nTallKind = 8;
  m_nColumnCount = nColumnCount;
  if (FAILED(m_spOuterPanel->Create(pParent, nullptr))) return FALSE;
  if (CComQIPtr<IPwStackPanel> sp{m_spOuterPanel.p}) sp->SetOrientation(PwStack_Horizontal);
  m_spOuterPanel->SetMargin(20, 0, 0, 0);
  // The outer panel is the control's root in the column.
  CComQIPtr<IPwFrame> spRoot(m_spOuterPanel.p);
  CComPtr<IPwFrame> spFrame(spRoot.p);
  m_pFrame.Exchange(spFrame);
  m_bAttached = TRUE;
  m_pChannelPageCallBack = pPageCallBack;
  if (!pList) return FALSE;
  return ResetChannelList(pList, pPageCallBack);
}

IRkData* CPieceMoviesControls::GetItemAt(int nIndex) const {
  if (!m_spData || nIndex < 0 || nIndex >= static_cast<int>(m_spData->GetChildCount())) return nullptr;
  CComPtr<IRkData> sp;
  m_spData->GetChildAt(nIndex, &sp);
  // The list holds the item; no reference is handed out.
  return sp.p;
}

void CPieceMoviesControls::_AddCard(IPwElement* pParent, int nItemIndex, int nKind) {
  auto spCard = MakeSharedMovieTemplate();
  spCard->SetStag(m_strColumnKey);
  spCard->Create(pParent, GetItemAt(nItemIndex), nKind, m_pChannelPageCallBack, nullptr, TRUE, -1, -1);
  m_vecCards.push_back(spCard);
  m_vecItemIndexes.push_back(nItemIndex);
}

BOOL CPieceMoviesControls::ResetChannelList(IRkData* pList, IChannelPageCallBack* pPageCallBack) {
  if (!pList) return FALSE;
  const int nCount = static_cast<int>(pList->GetChildCount());
  m_pChannelPageCallBack = pPageCallBack;
  if (nCount < 6) return FALSE;
  m_spData = pList;

  if (m_spInnerPanel) {
    const std::size_t n = std::min(m_vecCards.size(), m_vecItemIndexes.size());
    for (std::size_t i = 0; i < n; ++i) {
      std::shared_ptr<CMovieTemplate> spCard = m_vecCards[i];
      // The page the column gave, not null: nothing hands the cards a page
      // later, and without one they open no hover brief.
      if (spCard)
        spCard->ResetChannelList(GetItemAt(m_vecItemIndexes[i]), -1, -1, m_pChannelPageCallBack, nullptr, FALSE);
    }
    Layout(m_nColumnCount);
    return TRUE;
  }

  if (GetItemAt(0)) _AddCard(m_spOuterPanel, 0, m_nTallKind);
  m_spInnerPanel = MakeStackPanel();
  if (!m_spInnerPanel) return FALSE;
  m_spInnerPanel->SetSize(2 * kBigWidth + 3, kTallHeight);
  if (CComQIPtr<IPwStackPanel> sp{m_spInnerPanel.p}) sp->SetOrientation(PwStack_HorizontalWrap);
  m_spInnerPanel->Create(m_spOuterPanel, nullptr);
  for (int p = 0; p < 12; ++p) {
    const PiecePosition& pos = kInnerPositions[p];
    _AddCard(m_spInnerPanel, pos.nItemIndex, pos.bBig ? m_nBigKind : m_nSmallKind);
    if (p >= 6) m_vecCards.back()->SetRect(RECT{1, 1, 0, 0});
  }
  Layout(m_nColumnCount);
  return TRUE;
}

BOOL CPieceMoviesControls::ResetColumnData(IRkData* pData, const CString&, int, LONG,
                                           IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack*,
                                           IColumnPanelInformationProvider*) {
  return ResetChannelList(pData, pPageCallBack);
}

bool CPieceMoviesControls::_HasItem(int nPosition) const {
  std::shared_ptr<CMovieTemplate> sp = m_vecCards[static_cast<std::size_t>(nPosition)];
  return sp && sp->GetItem();
}

void CPieceMoviesControls::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  int m = std::min(nColumnCount, 8);
  if (static_cast<int>(m_vecCards.size()) < kCardCount) return;
  // A column pair shows only when both of its cards have an item.
  if (!_HasItem(12) || !_HasItem(5)) m = std::min(m, 7);
  if (!_HasItem(11) || !_HasItem(4)) m = std::min(m, 6);
  if (!_HasItem(10) || !_HasItem(3)) m = std::min(m, 5);
  for (int p = 0; p < 12; ++p) {
    const PiecePosition& pos = kInnerPositions[p];
    if (pos.bBig) continue;
    std::shared_ptr<CMovieTemplate> spCard = m_vecCards[static_cast<std::size_t>(p + 1)];
    if (spCard) spCard->UpdateVisibility(m > pos.nShownAbove ? TRUE : FALSE);
  }
  if (m_spInnerPanel) m_spInnerPanel->SetSize(std::max(0, (m / 2) * kBigWidth - 2 + m), kTallHeight);
  if (m_spOuterPanel) m_spOuterPanel->SetSize(m * 200, kTallHeight + 20);
}

void CPieceMoviesControls::RefreshMovieTemplates() {
  for (const auto& spEntry : m_vecCards) {
    std::shared_ptr<CMovieTemplate> spCard = spEntry;
    if (spCard) spCard->RefreshContent(0);
  }
}

void CPieceMoviesControls::OnSwitchChannelPage(BOOL bShow) {
  CColumnContentFrame::OnSwitchChannelPage(bShow);
  for (const auto& spEntry : m_vecCards) {
    std::shared_ptr<CMovieTemplate> spCard = spEntry;
    if (spCard) spCard->OnVisibilityChanged(bShow != FALSE);
  }
}

void CPieceMoviesControls::SetCallback(IChannelPageCallBack* pPageCallBack) {
  m_pChannelPageCallBack = pPageCallBack;
  for (const auto& spEntry : m_vecCards) {
    std::shared_ptr<CMovieTemplate> spCard = spEntry;
    if (spCard) spCard->SetCallback(pPageCallBack, nullptr);
  }
}

void CPieceMoviesControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack*,
                                            IColumnPanelInformationProvider*) {
  SetCallback(pPageCallBack);
}

void CPieceMoviesControls::Destroy() {
  m_pChannelPageCallBack = nullptr;
  for (const auto& spEntry : m_vecCards) {
    std::shared_ptr<CMovieTemplate> spCard = spEntry;
    if (spCard) spCard->Destroy();
  }
  m_vecCards.clear();
  m_vecItemIndexes.clear();
  m_spData.Release();
  if (m_spInnerPanel) {
    CComPtr<IPwElement> spParent;
    if (SUCCEEDED(m_spInnerPanel->GetParent(&spParent)) && spParent) spParent->RemoveChild(m_spInnerPanel);
    m_spInnerPanel.Release();
  }
  // The outer panel goes with the column's element tree.
  m_spOuterPanel.Release();
  Detach();
  CColumnContentFrame::Destroy();
}
