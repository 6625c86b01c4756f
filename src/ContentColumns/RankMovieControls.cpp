/*
 * Fills a column with a stack of five poster cards, or with a reload panel when there is nothing
 * to show. Create builds a background panel with the card panel inside it and then hands over to
 * ResetChannelList, which later rebinds also go through. That method stores the binding in
 * members, counts the items and picks between the two views. Card sizes come from the column count
 * and mode through _Metrics and _CardSize, so Layout can resize existing cards without binding
 * them again.
 */
#include "ContentColumns/RankMovieControls.h"
#include "com/ModuleNames.h"

#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/LayoutPropertySetters.h"
#include "PosterCards/TemplateSize.h"
#include "scrivo/KiroLog.h"
#include "UtilPw.h"
#include "StoreCore/ColumnModeHeights.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/MovieTemplate.h"

namespace {

constexpr DWORD kPanelBackground = 0xFF1F1F1F;

// Gives an empty pointer when the object can't be made or created, so callers must test the result
// before they use it.
CComPtr<IPwElement> MakeStackPanel(LPCWSTR szName) {
  CComPtr<IPwElement> sp;
  if (FAILED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &sp)) || !sp) return {};
  if (FAILED(sp->Create(nullptr, nullptr))) return {};
  sp->SetName(szName);
  if (CComQIPtr<IPwStackPanel> spStack{sp.p}) spStack->SetOrientation(PwStack_Vertical);
  return sp;
}

// The range test guards the table index: modes 0 to 82 are looked up, and a negative mode or one
// from 83 on gives height 0.
int ModeHeight(int nMode) { return nMode >= 0 && nMode < 83 ? g_nColumnModeHeights[nMode] : 0; }

// Has the stack panel lay its children out again.
void ArrangeChildren(IPwElement* pPanel) {
  if (CComQIPtr<IPwFrame> spFrame{pPanel}) spFrame->UpdateLayout();
}

}  // namespace

CRankMovieControls::CRankMovieControls() : m_eventHelper(this) {}

CRankMovieControls::~CRankMovieControls() {
  Destroy();
  // Destroy takes the reload panel out first; the layout object behind it is let go after that.
  m_spReloadLayout.reset();
}

// The first place has its own kind: an original movie gives 43 at index 0 and 44 at index 3, other
// lists give 41 and 42.
int CRankMovieControls::CardKindAt(int nIndex, BOOL bOriginalMovie) {
  if (bOriginalMovie) return nIndex == 0 ? 43 : 44;
  return nIndex == 0 ? 41 : 42;
}

BOOL CRankMovieControls::Create(IPwElement* pParent, IRkData* pList, int nRows, int nColumnCount, LONG lColumnIndex,
                                IChannelPageCallBack* pPageCallBack, int nOffsetIndex,
                                IColumnPanelCallBack* pColumnCallBack, int emColumnMode, BOOL bOriginalMovie) {
  // The base frame has to exist first, because the panels below are added to its element.
  if (!pParent || !CJtPwFrame::Create(pParent, RECT{})) return FALSE;
  m_spParent = pParent;
  m_lOffsetIndex = nOffsetIndex;
  m_nRows = nRows;
  m_emColumnMode = emColumnMode;
  m_bOriginalMovie = bOriginalMovie;
  BindColumn(pList, CString(), nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);

  m_spStackPanel = MakeStackPanel(L"m_spStackPanel");
  if (!m_spStackPanel) return FALSE;
  m_spStackPanel->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  if (CComQIPtr<IPwStackPanel> spStack{m_spStackPanel.p}) SetPwStackPanelValue(spStack.p, -1);
  CComPtr<IPwColorBrush> spBrush;
  if (CreatePwObject<IPwColorBrush>(&spBrush.p) && spBrush) {
    spBrush->SetColor(kPanelBackground);
    m_spStackPanel->SetBackground(spBrush);
  }
  SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  GetElement()->AddChild(m_spStackPanel, -1);

  m_spMoviesStackPanel = MakeStackPanel(L"m_spMoviesStackPanel");
  if (!m_spMoviesStackPanel) return FALSE;
  m_spMoviesStackPanel->SetMargin(13, 0, 0, 0);
  m_spMoviesStackPanel->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  m_spStackPanel->AddChild(m_spMoviesStackPanel, -1);

  // The offset was stored above, so -1 leaves it alone. This call has to follow the creation of
  // the card panel, without which ResetChannelList returns FALSE.
  return ResetChannelList(m_spData, m_lColumnIndex, -1, pPageCallBack, pColumnCallBack, emColumnMode, nColumnCount,
                          nRows);
}

// An index outside the list gives an empty pointer instead of an error. With three items, the
// cards at positions 3 and 4 are therefore bound to no item.
CComPtr<IRkData> CRankMovieControls::_ItemAt(int nIndex) const {
  CComPtr<IRkData> sp;
  if (m_spData && nIndex >= 0 && nIndex < static_cast<int>(m_spData->GetChildCount()))
    m_spData->GetChildAt(nIndex, &sp);
  return sp;
}

// Five columns use a fixed narrow panel; other counts use the wider one, whose height follows the
// column mode.
CRankMovieControls::PanelMetrics CRankMovieControls::_Metrics() const {
  if (m_nColumnCount == 5) return {317, 512, 10};
  return {380, ModeHeight(m_emColumnMode), 13};
}

// Besides returning the size it sets m_nCardKind, which the height lookup uses. With five columns
// the width is 317 - 2 * 10 = 297 and the height 94 or 72; otherwise the width is 380 - 2 * 13 =
// 354 and the height comes from the template table.
SIZE CRankMovieControls::_CardSize(int nIndex) {
  const PanelMetrics m = _Metrics();
  m_nCardKind = CardKindAt(nIndex, m_bOriginalMovie);
  const LONG cy = m_nColumnCount == 5 ? (nIndex == 0 ? 94 : 72) : g_szTemplateSize[m_nCardKind].cy;
  return SIZE{m.nWidth - 2 * m.nSideMargin, cy};
}

void CRankMovieControls::_MakeCard(int nIndex) {
  std::shared_ptr<CMovieTemplate> spCard = MakeSharedMovieTemplate();
  // Must run before Create, which is passed the m_nCardKind that _CardSize has just set for this
  // position.
  const SIZE size = _CardSize(nIndex);
  spCard->Create(m_spMoviesStackPanel, _ItemAt(nIndex), m_nCardKind, m_pChannelPageCallBack, m_pColumnPanelCallBack,
                 TRUE, m_lColumnIndex, nIndex);
  spCard->SetSize(size.cx, size.cy);
  spCard->RefreshContent(0);
  spCard->SetRect(RECT{0, nIndex == 0 ? 0 : 16, 0, 0});
  m_vecCards.push_back(spCard);
  spCard->SetShowMore(FALSE, CString());
}

// Keeps the current offset by passing -1. ResetChannelList returns TRUE or FALSE, so the mask with
// 1 leaves its result unchanged.
BOOL CRankMovieControls::ResetColumnList(const ColumnListBinding& binding) {
  return ResetChannelList(binding.spTabItems, binding.lColumnIndex, -1, binding.pPageCallBack, binding.pColumnCallBack,
                          binding.emTemplateMode, binding.nColumnCount, binding.nRowCount) &
         1;
}

BOOL CRankMovieControls::ResetChannelList(IRkData* pList, LONG lColumnIndex, int nOffsetIndex,
                                          IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                          int emColumnMode, int nColumnCount, int nRows) {
  // Callbacks, mode and counts are kept even if the card panel is missing and the call ends with
  // FALSE; the list is not taken in that case.
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_emColumnMode = emColumnMode;
  m_nColumnCount = nColumnCount;
  m_lColumnIndex = lColumnIndex;
  m_nRows = nRows;
  if (nOffsetIndex != -1) m_lOffsetIndex = nOffsetIndex;
  if (!m_spMoviesStackPanel) return FALSE;
  if (pList != m_spData) m_spData = pList;
  m_lMovieCnt = m_spData ? static_cast<int>(m_spData->GetChildCount()) : 0;

  // An offset at or past the end counts as empty: five items with offset 5 show the reload panel,
  // six items with offset 5 show cards.
  if (m_lMovieCnt <= 0 || m_lMovieCnt <= m_lOffsetIndex) {
    // The cards are kept for the next bind but lose their item and callbacks, so they no longer
    // hold on to the old list.
    for (auto& spCard : m_vecCards)
      if (spCard) spCard->ResetChannelList(nullptr, -1, -1, nullptr, nullptr, FALSE);
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/RankMovieControls", __LINE__,
                      L"CRankMovieControls::ResetChannelList", L"[%s]m_lMovieCnt=%d m_lOffsetIndex=%d",
                      L"CRankMovieControls::ResetChannelList", m_lMovieCnt, m_lOffsetIndex);
    ShowReloadPanel(TRUE);
    Layout(m_nColumnCount);
    return TRUE;
  }
  ShowReloadPanel(FALSE);

  if (m_vecCards.empty()) {
    // Makes the full set even for a shorter list, so a longer list bound later finds its cards
    // ready.
    for (int i = 0; i < kCardLimit; ++i) _MakeCard(i);
  } else {
    // The cards keep the kinds they were made with.
    for (int i = 0; i < static_cast<int>(m_vecCards.size()); ++i) {
      const auto& spCard = m_vecCards[static_cast<std::size_t>(i)];
      if (!spCard) continue;
      const SIZE size = _CardSize(i);
      spCard->ResetChannelList(_ItemAt(i), m_lColumnIndex, i, m_pChannelPageCallBack, m_pColumnPanelCallBack, FALSE);
      spCard->RefreshContent(0);
      spCard->SetSize(size.cx, size.cy);
      spCard->SetShowMore(FALSE, CString());
    }
  }
  ArrangeChildren(m_spMoviesStackPanel);
  Layout(m_nColumnCount);
  // Told last, once the cards are bound and laid out. The empty path above returns without this
  // call.
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->UpdateRankChannelList();
  return TRUE;
}

// The new count has to be stored first, since _Metrics and _CardSize read it from the member.
void CRankMovieControls::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  const PanelMetrics m = _Metrics();
  if (m_spMoviesStackPanel) m_spMoviesStackPanel->SetMargin(m.nSideMargin, 0, m.nSideMargin, 0);
  rank_reload_panel::SizeReloadPanel(m_spReloadPanel, m.nWidth, m.nHeight);
  for (int i = 0; i < static_cast<int>(m_vecCards.size()); ++i) {
    const auto& spCard = m_vecCards[static_cast<std::size_t>(i)];
    if (!spCard) continue;
    const SIZE size = _CardSize(i);
    spCard->SetSize(size.cx, size.cy);
    spCard->RefreshContent(0);
  }
  ArrangeChildren(m_spMoviesStackPanel);
}

void CRankMovieControls::ShowReloadPanel(BOOL bShow) {
  rank_reload_panel::ShowReloadPanel(GetElement(), bShow, m_spReloadLayout, m_spReloadPanel, m_spReloadBtn,
                                     m_eventHelper, &CRankMovieControls::OnReloadClick);
  // A shown panel takes the column's full size.
  if (bShow) Layout(m_nColumnCount);
}

// Loads nothing itself: the request goes to the page with this column's index, and new data comes
// back as a rebind.
void CRankMovieControls::OnReloadClick(IRkData*) {
  rank_reload_panel::ReloadColumn(m_pChannelPageCallBack, m_lColumnIndex);
}

// Cards already made get the new callbacks here; cards made later take them from the members in
// _MakeCard.
void CRankMovieControls::SetCallback(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  for (auto& spCard : m_vecCards)
    if (spCard) spCard->SetCallback(pPageCallBack, pColumnCallBack);
}

void CRankMovieControls::ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                          IColumnPanelInformationProvider*) {
  SetCallback(pPageCallBack, pColumnCallBack);
}

// The column frame stays until the destructor: the frame's own destructor
// takes it out of the column.
void CRankMovieControls::Destroy() {
  // The destructor runs this again after an earlier call, so each step has to work on members that
  // are already cleared. Cards go before the panel that holds them, and the card panel before the
  // background panel around it.
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  m_eventHelper.RemoveAllListeners();
  m_vecCards.clear();
  RemoveFromParentAndRelease(m_spMoviesStackPanel);
  RemoveFromParentAndRelease(m_spStackPanel);
  rank_reload_panel::RemoveReloadPanel(m_spReloadPanel, m_spReloadBtn);
  m_spParent.Release();
  ForgetColumn();
}
