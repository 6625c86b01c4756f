#include "ContentColumns/BaseControls.h"

#include <json/json.h>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <algorithm>
#include <memory>

#include "basalt/RkDataJson.h"
#include "com/Text.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "Reports/ReportUserAction.h"
#include "PosterCards/TemplateSize.h"
#include "mivobase/MivoBase.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "tallow/FileCoCreateInstance.h"
#include "UtilPw.h"
#include "StoreCore/ColumnContentCallBacks.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/MovieTemplate.h"
#include "ContentColumns/UIGuessChasingPanel.h"
#include "PosterCards/UIVideoEmptyPanel.h"
#include "StoreCore/VideoStorePanelLog.h"
#include "Records/OutsideJson.h"

#define BC_LOG(szFunction, szFormat, ...)                                                                          \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/BaseControls", __LINE__, szFunction, \
                    szFormat, szFunction, ##__VA_ARGS__)

namespace {

constexpr int kModeScreeningRoom = 59;
constexpr int kModeGuessChasing = 65;
constexpr int kModeGameRecommend = 73;
constexpr const wchar_t* kSinkName = L"CBaseControls::CGeneralFileDownloadMgrEvent";
constexpr const wchar_t* kGameDataTopic = L"onGameDataChanged";

void BcLogText(LPCWSTR szFunction, const std::wstring& strText, int nLevel) {
  const std::wstring text = fmt::format(L"[{}]{}", szFunction, strText);
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, nLevel, "VideoStorePanel/BaseControls", __LINE__,
                       szFunction, text.c_str());
}

// Cards per row and card width of modes 59 and 73 by layout column count 4 to 8.
constexpr int kCardsPerRow[5] = {2, 3, 3, 4, 4};
constexpr int kRowCardWidth[5] = {380, 313, 380, 330, 380};
int ByColumns(const int (&table)[5], int n) { return n >= 4 && n <= 8 ? table[n - 4] : 0; }
int RowCardHeight(int emMode) { return emMode == kModeScreeningRoom ? 248 : emMode == kModeGameRecommend ? 192 : 0; }

SIZE CardSizeOf(int nKind) { return nKind >= 0 && nKind < kTemplateTypeCount ? g_szTemplateSize[nKind] : SIZE{}; }

CComPtr<IRkData> ChildOf(IRkData* p, LONG i) {
  CComPtr<IRkData> sp;
  if (p && i >= 0) p->GetChildAt(static_cast<int>(i), &sp);
  return sp;
}

struct TaskFields {
  CString strKeyId;
  CString strShowFileName;
  LONG lType = 0;
  LONG lOrigin = 0;
};

TaskFields ReadTask(IDispatch* pTask) {
  TaskFields f;
  CComQIPtr<IGeneralFileDownloadTask> spTask(static_cast<IUnknown*>(pTask));
  if (!spTask) return f;
  CComBSTR bstr;
  if (SUCCEEDED(spTask->get_KeyId(&bstr)) && bstr.m_str) f.strKeyId = bstr.m_str;
  bstr.Empty();
  if (SUCCEEDED(spTask->get_ShowFileName(&bstr)) && bstr.m_str) f.strShowFileName = bstr.m_str;
  spTask->get_Type(&f.lType);
  spTask->get_Origin(&f.lOrigin);
  return f;
}

void SetButtonEnabled(IPwButton* p, BOOL bEnabled) {
  if (p) p->SetEnabled(bEnabled);
}

}  // namespace

CBaseControls::CBaseControls(IGuessChaseControlCallback* pGuessChaseCallBack)
    : m_eventHelper(this), m_pGuessChaseCallBack(pGuessChaseCallBack) {}

CBaseControls::~CBaseControls() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  m_pGuessChaseCallBack = nullptr;
  Destroy();
}

CComPtr<IRkData> CBaseControls::_Unwrap(IRkData* pList) {
  if (!pList) return {};
  if (pList->GetChildCount() == 1) return ChildOf(pList, 0);
  return CComPtr<IRkData>(pList);
}

CComPtr<IRkData> CBaseControls::_CardRecordAt(LONG nIndex) const {
  CComPtr<IRkData> spItem = ChildOf(m_spItemList, nIndex);
  if (spItem && spItem->GetChildCount() > 0) return ChildOf(spItem, 0);
  return spItem;
}

LONG CBaseControls::_ItemCount() const { return m_spItemList ? m_spItemList->GetChildCount() : 0; }

std::shared_ptr<CMovieTemplateManager> CBaseControls::_GetPool() const {
  return m_pColumnPanelInfomationProvider ? m_pColumnPanelInfomationProvider->GetMovieTemplateManager().lock()
                                          : nullptr;
}

int CBaseControls::_CardLoopEnd() const {
  return std::min(m_nLayoutColumn + 1, static_cast<int>(m_vecMovieTemplates.size()));
}

std::shared_ptr<CMovieTemplate> CBaseControls::GetCard(std::size_t i) const {
  return i < m_vecMovieTemplates.size() ? m_vecMovieTemplates[i] : nullptr;
}

// ------------------------------------------------------------------ creation

BOOL CBaseControls::CreateFrame(IPwElement* pParent, IRkData* pList, int nRows, int nColumnCount, LONG lColumnIndex,
                                IChannelPageCallBack* pPageCallBack, int nOffset,
                                IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider,
                                int emColumnMode, int, int nCardKind) {
  if (!CreateContentFrame(pParent)) return FALSE;
  m_spParentContainer = pParent;
  m_spMoviesList = pList;
  m_nRow = nRows;
  m_nLayoutColumn = std::max(0, nColumnCount);
  m_nColumnCount = m_nLayoutColumn;
  m_lColumnIndex = lColumnIndex;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_lOffsetIndex = nOffset;
  SetColumnPanelInfomationProvider(pProvider);
  m_emColumnMode = emColumnMode;
  m_nCardKind = nCardKind;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  switch (emColumnMode) {
    case kModeGameRecommend:
      ReportUserAction(L"channel_page", L"choice", L"game_recommend_column", L"游戏通栏曝光", L"exposure",
                       L"游戏推荐通栏曝光");
      if (!_BuildRowPanels()) return FALSE;
      _ConnectGameServices();
      break;
    case kModeScreeningRoom:
      if (!_BuildRowPanels()) return FALSE;
      break;
    case kModeGuessChasing:
      if (!_BuildGuessChasingPanel()) return FALSE;
      break;
    default:
      break;
  }
  return ResetChannelList(pList, lColumnIndex, -1, pPageCallBack, pColumnCallBack, pProvider, emColumnMode,
                          nColumnCount, nRows, nCardKind);
}

bool CBaseControls::_BuildRowPanels() {
  CComPtr<IPwStackPanel> spRoot;
  if (!CreateCoreObject<IPwStackPanel>(&spRoot) || !spRoot) return false;
  spRoot->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
  spRoot->SetName(L"m_spStackPanel");
  spRoot->SetOrientation(PwStack_Vertical);
  spRoot->Create(GetElement(), nullptr);
  m_spRoot = static_cast<IPwElement*>(spRoot.p);
  CComPtr<IPwStackPanel> spMovies;
  if (!CreateCoreObject<IPwStackPanel>(&spMovies) || !spMovies) return false;
  spMovies->SetName(L"m_spMoviesStackPanel");
  spMovies->SetOrientation(PwStack_HorizontalWrap);
  spMovies->SetMargin(20, 0, 0, 0);
  spMovies->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
  spMovies->Create(spRoot, nullptr);
  m_spMoviesStackPanel = spMovies;
  return true;
}

bool CBaseControls::_BuildGuessChasingPanel() {
  if (!m_spGuessChasingPanel) {
    m_spGuessChasingPanel = lx_meta::pw::MakeUIElement<ui::UIGuessChasingPanel>();
    if (m_spGuessChasingPanel) m_spGuessChasingPanel->Create(GetElement());
  }
  IPwElement* pRoot = m_spGuessChasingPanel ? m_spGuessChasingPanel->GetRoot() : nullptr;
  if (!pRoot) return false;
  m_spRoot = pRoot;
  FindChild<IPwFrame>(GetElement(), L"GuessChasingFrame", m_spGuessChasingFrame);
  FindChild<IPwStackPanel>(GetElement(), L"MovieListStackPanel", m_spMoviesStackPanel);
  const struct {
    CComPtr<IPwButton>* pButton;
    const wchar_t* style;
    const wchar_t* anchor;
    RECT margin;
    void (CBaseControls::*pmf)(IRkData*);
  } buttons[] = {
      {std::addressof(m_spPrevButton), L"GuessChasePrevButton", L"LEFTCENTER", {20, 16, 0, 0}, &CBaseControls::OnPrevPageClick},
      {std::addressof(m_spNextButton), L"GuessChaseNextButton", L"RIGHTCENTER", {0, 16, 16, 0}, &CBaseControls::OnNextPageClick},
  };
  for (const auto& b : buttons) {
    CComPtr<IPwButton> sp;
    if (!CreateCoreObject<IPwButton>(&sp) || !sp) continue;
    if (m_spGuessChasingFrame) sp->Create(m_spGuessChasingFrame, nullptr);
    sp->SetStyle(b.style);
    sp->SetAnchor(b.anchor);
    sp->SetMargin(b.margin.left, b.margin.top, b.margin.right, b.margin.bottom);
    sp->SetCursor(L"hand");
    m_eventHelper.AddEventListener(sp, kEventClick, b.pmf);
    *b.pButton = sp;
  }
  return true;
}

// --------------------------------------------------------------- data reset

BOOL CBaseControls::ResetChannelList(IRkData* pList, LONG lColumnIndex, int nOffset,
                                     IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                     IColumnPanelInformationProvider* pProvider, int emColumnMode, int nColumnCount,
                                     int nRows, int nCardKind) {
  m_pColumnPanelCallBack = pColumnCallBack;
  SetColumnPanelInfomationProvider(pProvider);
  m_emColumnMode = emColumnMode;
  m_nLayoutColumn = std::max(0, nColumnCount);
  m_nColumnCount = m_nLayoutColumn;
  m_nRow = nRows;
  m_pChannelPageCallBack = pPageCallBack;
  m_nCardKind = nCardKind;
  bool bCidChanged = false;
  if (pPageCallBack) {
    m_strChannelPageID = pPageCallBack->GetChannelPageID();
    const CString strCid = pPageCallBack->GetGuessChaseCid();
    if (strCid != m_strGuessChaseCid) {
      m_strGuessChaseCid = strCid;
      bCidChanged = true;
    }
  }
  if (nOffset != -1) m_lOffsetIndex = nOffset;
  if (m_nSelectedIndex == 0 && bCidChanged) m_lOffsetIndex = 0;
  m_lColumnIndex = lColumnIndex;
  if (!m_spMoviesStackPanel) return FALSE;
  m_spMoviesList = pList;
  m_spData = pList;
  m_spItemList = _Unwrap(pList);
  if (m_spItemList) m_lChildCount = m_spItemList->GetChildCount();
  if (m_lOffsetIndex == 0) SetButtonEnabled(m_spPrevButton, FALSE);
  ResetMovieTemplate(TRUE, TRUE, FALSE);
  return TRUE;
}

BOOL CBaseControls::ResetColumnData(IRkData* pData, const CString&, int nColumnCount, LONG lColumnIndex,
                                    IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                    IColumnPanelInformationProvider* pProvider) {
  return ResetChannelList(pData, lColumnIndex, -1, pPageCallBack, pColumnCallBack, pProvider, m_emColumnMode,
                          nColumnCount, 1, m_nCardKind);
}

// --------------------------------------------------------------- reset pass

void CBaseControls::ResetMovieTemplate(BOOL bResetReuse, BOOL bForce, BOOL bIgnoreVisibility) {
  static const wchar_t* const kFn = L"CBaseControls::ResetMovieTemplate";
  if (!m_pColumnPanelInfomationProvider) {
    BcLogText(kFn, L"m_pColumnPanelInfomationProvider is nullptr", 2);
    return;
  }
  if (!m_spMoviesList) {
    BcLogText(kFn, L"m_spMoviesList is nullptr", 2);
    return;
  }
  const std::shared_ptr<CMovieTemplateManager> spPool = _GetPool();
  m_spItemList = _Unwrap(m_spMoviesList);
  const LONG lCount = _ItemCount();
  if (lCount == 0 || lCount <= m_lOffsetIndex) {
    BC_LOG(kFn, L"[%s] lRealDataChildCount=%d m_lOffsetIndex=%d", static_cast<int>(lCount), m_lOffsetIndex);
    // The cards go back before the panel shows: its layout may align the
    // guess-chasing row to its last page and bind the cards of that page,
    // which giving the cards back afterwards would leave blank.
    RecycleMovieTemplate();
    ShowEmptyPanel(TRUE);
    return;
  }
  if (m_spEmptyPanelRoot) m_spEmptyPanelRoot->SetHidden(TRUE);
  std::set<const CMovieTemplate*> rebound;
  BOOL bChanged = FALSE;
  const bool bInView = m_bInVisibleArea || bIgnoreVisibility;
  if (!bInView) {
    if (bForce)
      for (const auto& sp : m_vecMovieTemplates)
        if (sp) sp->SetRebindPending(TRUE);
  } else {
    const int n = std::max(0, m_nLayoutColumn * m_nRow);
    int p = 0;
    for (; p < static_cast<int>(m_vecMovieTemplates.size()) && p < n && m_lOffsetIndex + p < lCount; ++p) {
      const auto spCard = m_vecMovieTemplates[p];
      if (_UpdateMovieTemplate(p, bResetReuse, spCard, bForce)) {
        bChanged = TRUE;
        rebound.insert(spCard.get());
      }
    }
    if (p < static_cast<int>(m_vecMovieTemplates.size())) {
      // The row shrank: the cards past it go back to the pool, in order.
      std::vector<std::shared_ptr<CMovieTemplate>> past(m_vecMovieTemplates.begin() + p, m_vecMovieTemplates.end());
      m_vecMovieTemplates.resize(static_cast<std::size_t>(p));
      if (spPool)
        for (const auto& sp : past)
          if (sp) spPool->RecycleTemplate(sp, TRUE);
    } else {
      for (; p < n && m_lOffsetIndex + p < lCount; ++p)
        if (ResetMovieTemplateByIndex(p, bResetReuse, spPool, bForce, &rebound)) bChanged = TRUE;
    }
  }
  _RefreshSelectedHighlight();
  _RetryPendingCardContent(rebound);
  if (bInView && (bChanged || bForce)) {
    Layout(m_nLayoutColumn);
    if (m_spMoviesStackPanel) m_spMoviesStackPanel->SetSlot(PwSlot::FrameSlot198, PwSlotValue::MakeInt(0));
  }
}

BOOL CBaseControls::_UpdateMovieTemplate(int nPosition, BOOL bResetReuse,
                                         const std::shared_ptr<CMovieTemplate>& spCard, BOOL bForce) {
  if (!spCard) return FALSE;
  const SIZE size = CardSizeOf(m_nCardKind);
  const LONG lIndex = m_lOffsetIndex + nPosition;
  CComPtr<IRkData> spRecord = _CardRecordAt(lIndex);
  const BOOL bKeep = spCard->KeepsItem(spRecord, bForce);
  if (bResetReuse) spCard->ResetReuseFlag();
  BOOL bChanged = FALSE;
  if (bKeep) {
    spCard->SetCallback(m_pChannelPageCallBack, m_pColumnPanelCallBack);
    spCard->UpdateVisibility(TRUE);
    if (spCard->IsImageNotShown()) spCard->ReloadImage();
    if (spCard->IsSubTextPending()) spCard->RefreshSubTexts();
    if (spCard->IsScorePanelPending()) spCard->UpdateScorePanel();
    if (spCard->IsTagImagePending()) spCard->LoadTagImage();
  } else {
    spCard->ResetChannelList(spRecord, m_lColumnIndex, lIndex, m_pChannelPageCallBack, m_pColumnPanelCallBack, FALSE);
    spCard->SetSize(size.cx, size.cy);
    spCard->SetRebindPending(FALSE);
    bChanged = TRUE;
  }
  spCard->LayoutTheaterTemplate();
  spCard->SetShowMore(FALSE, CString());
  spCard->SetRect(nPosition > 0 ? RECT{20, 0, 0, 0} : RECT{0, 0, 0, 0});
  if (!spCard->IsContentFilled()) {
    spCard->RefreshContent(FALSE);
    bChanged = TRUE;
  }
  return bChanged;
}

BOOL CBaseControls::ResetMovieTemplateByIndex(int nPosition, BOOL bResetReuse,
                                              const std::shared_ptr<CMovieTemplateManager>& spPool, BOOL bForce,
                                              std::set<const CMovieTemplate*>* pRebound) {
  static const wchar_t* const kFn = L"CBaseControls::ResetMovieTemplateByIndex";
  // The pool is asked by the child of the list as given, before unwrapping.
  CComPtr<IRkData> spHash = ChildOf(m_spMoviesList, m_lOffsetIndex + nPosition);
  std::shared_ptr<CMovieTemplate> spCard;
  if (spPool) {
    spCard = std::dynamic_pointer_cast<CMovieTemplate>(
        spPool->FetchTemplate(m_nCardKind, reinterpret_cast<std::uintptr_t>(spHash.p), -1));
  } else {
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 3, "VideoStorePanel/BaseControls", __LINE__, kFn,
                      L"[%s]spManager is nullptr!!!!!!!!!!!!", kFn);
  }
  BOOL bChanged = FALSE;
  if (!spCard) {
    BC_LOG(kFn, L"[%s]CreateMoviesTemplate emMode=%d", m_nCardKind);
    spCard = CreateMoviesTemplate(m_spMoviesStackPanel, nPosition);
    bChanged = TRUE;
  } else {
    spCard->SetParent(m_spMoviesStackPanel);
  }
  if (_UpdateMovieTemplate(nPosition, bResetReuse, spCard, bForce)) bChanged = TRUE;
  // Kept at its place even when it could not be made, so that every card
  // stays at the position of its item.
  m_vecMovieTemplates.push_back(spCard);
  if (bChanged && pRebound && spCard) pRebound->insert(spCard.get());
  return bChanged;
}

std::shared_ptr<CMovieTemplate> CBaseControls::CreateMoviesTemplate(IPwElement* pParent, int nPosition) {
  std::shared_ptr<CMovieTemplate> spCard = MakeSharedMovieTemplate();
  if (!spCard) return nullptr;
  spCard->SetStag(m_strColumnKey);
  // Made for its place in the row; the bind that follows moves it to the offset.
  CComPtr<IRkData> spRecord = _CardRecordAt(nPosition);
  // A card whose layout could not be built is kept without a tree; the pool
  // drops it when it is given back.
  spCard->Create(pParent, spRecord, m_nCardKind, m_pChannelPageCallBack, m_pColumnPanelCallBack, TRUE,
                 m_lColumnIndex, nPosition);
  return spCard;
}

void CBaseControls::_RetryPendingCardContent(const std::set<const CMovieTemplate*>& rebound) {
  for (const auto& sp : std::vector<std::shared_ptr<CMovieTemplate>>(m_vecMovieTemplates)) {
    if (!sp || rebound.count(sp.get())) continue;
    if (sp->IsImageNotShown()) sp->ReloadImage();
    if (sp->IsTagImagePending()) sp->LoadTagImage();
  }
}

// -------------------------------------------------------------------- layout

void CBaseControls::Layout(int nColumnCount) {
  if (!m_spMoviesList) return;
  m_nLayoutColumn = std::max(0, nColumnCount);
  m_nColumnCount = m_nLayoutColumn;
  if (m_emColumnMode == kModeScreeningRoom || m_emColumnMode == kModeGameRecommend) {
    m_nCardHeight = RowCardHeight(m_emColumnMode);
    m_nCardWidth = ByColumns(kRowCardWidth, m_nLayoutColumn);
    const LONG cx = (m_nCardWidth + 20) * ByColumns(kCardsPerRow, m_nLayoutColumn) + 1;
    if (m_spMoviesStackPanel) m_spMoviesStackPanel->SetSize(cx, m_nCardHeight);
    SetSize(cx, m_nCardHeight);
    if (m_spRoot) m_spRoot->SetSize(cx, m_nCardHeight);
    if (m_spGuessChasingFrame) m_spGuessChasingFrame->SetSize(cx, m_nCardHeight);
  } else if (m_emColumnMode == kModeGuessChasing) {
    const SIZE size = CardSizeOf(m_nCardKind);
    m_nCardWidth = size.cx;
    m_nCardHeight = size.cy;
    const LONG b = (m_nCardWidth + 20) * m_nLayoutColumn;
    SetSize(b + 16, m_nCardHeight + 10);
    if (m_spRoot) m_spRoot->SetSize(b + 16, m_nCardHeight + 10);
    if (m_spGuessChasingFrame) m_spGuessChasingFrame->SetSize(b + 16, m_nCardHeight + 10);
    if (m_spMoviesStackPanel) m_spMoviesStackPanel->SetSize(b - 20, m_nCardHeight + 10);
    if (m_spNextButton) m_spNextButton->SetHidden(m_lChildCount <= m_nLayoutColumn);
    _AlignOffsetToPage();
  }
  bool bFirst = true;
  for (const auto& sp : m_vecMovieTemplates) {
    if (!sp) continue;
    if (!sp->IsHidden()) {
      sp->SetRect(bFirst ? RECT{0, 0, 0, 0} : RECT{20, 0, 0, 0});
      bFirst = false;
    }
    sp->SetSize(m_nCardWidth, m_nCardHeight);
    sp->LayoutTheaterTemplate();
  }
}

// -------------------------------------------------------------------- paging

void CBaseControls::SetOffsetIndex(int nOffset, BOOL bByUser) {
  m_lOffsetIndex = nOffset > -1 ? nOffset : 0;
  m_bOffsetByUser = bByUser;
  EnableNextPageButton();
  ResetChannelList(m_spMoviesList, m_lColumnIndex, m_lOffsetIndex, m_pChannelPageCallBack, m_pColumnPanelCallBack,
                   m_pColumnPanelInfomationProvider, m_emColumnMode, m_nLayoutColumn, m_nRow, m_nCardKind);
}

void CBaseControls::StoreOffsetIndex(int nOffset) { m_lOffsetIndex = nOffset > -1 ? nOffset : 0; }

void CBaseControls::FollowColumnPaging(ColumnPagingMove emMove, int nOffset, const ColumnPaging& paging) {
  switch (emMove) {
    case ColumnPagingMove::kSet:
      if (paging.bGridPaging && !paging.bAlbumExpanded && paging.bFollowGrid) SetOffsetIndex(nOffset);
      return;
    case ColumnPagingMove::kUserFlip: case ColumnPagingMove::kAutoFlip:
      if (paging.bFollowGrid) SetOffsetIndex(nOffset);
      return;
    case ColumnPagingMove::kStart:
      if (!paging.bAlbumExpanded) SetOffsetIndex(0);
      return;
    case ColumnPagingMove::kHighlight: return;
  }
}

BOOL CBaseControls::EnableNextPageButton() {
  static const wchar_t* const kFn = L"CBaseControls::EnableNextPageButton";
  if (!m_pColumnPanelCallBack) return FALSE;
  // The items, not the wrapper of a one-child list: counting the wrapper
  // would keep the button disabled with items still behind it.
  const LONG c = _Unwrap(m_spMoviesList) ? _Unwrap(m_spMoviesList)->GetChildCount() : 0;
  const int nPerRow = ByColumns(kCardsPerRow, m_nLayoutColumn);
  if (nPerRow * m_nRow + m_lOffsetIndex < c) {
    m_pColumnPanelCallBack->EnableTitleNextPageButton(TRUE);
    return TRUE;
  }
  m_pColumnPanelCallBack->EnableTitleNextPageButton(FALSE);
  BC_LOG(kFn, L"[%s] enterm_lOffsetIndex=%d m_nRow * m_nLayoutColumn=%d", m_lOffsetIndex, m_nRow * m_nLayoutColumn);
  return FALSE;
}

// ---------------------------------------------------------- scroll and pool

int CBaseControls::ResetMovieTemplate(BOOL bInVisibleArea, BOOL bForce, BOOL bIgnoreVisibility, int) {
  if (m_bInVisibleArea == (bInVisibleArea != FALSE) && !bForce) return 0;
  if (!bInVisibleArea) {
    m_bInVisibleArea = false;
    return 0;
  }
  m_bInVisibleArea = true;
  ResetMovieTemplate(FALSE, bForce, bIgnoreVisibility);
  return 0;
}

void CBaseControls::RecycleMovieTemplate() {
  if (!m_pColumnPanelInfomationProvider) {
    BcLogText(L"CBaseControls::RecycleMovieTemplate", L"m_pColumnPanelInfomationProvider is empty", 3);
    return;
  }
  if (auto spPool = _GetPool())
    spPool->RecycleTemplates(m_nCardKind, m_vecMovieTemplates.begin(), m_vecMovieTemplates.end(), TRUE);
  m_vecMovieTemplates.clear();
}

void CBaseControls::SetCallbacks(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                 IColumnPanelInformationProvider* pProvider) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  SetColumnPanelInfomationProvider(pProvider);
  m_nSelectedIndex = 0;
  for (const auto& sp : m_vecMovieTemplates)
    if (sp) sp->SetCallback(pPageCallBack, pColumnCallBack);
}

// ---------------------------------------------------------------- empty state

void CBaseControls::ShowEmptyPanel(BOOL bShow) {
  if (bShow && !m_spEmptyPanel && GetElement()) {
    m_spEmptyPanel = lx_meta::pw::MakeUIElement<ui::UIVideoEmptyPanel>();
    if (m_spEmptyPanel) {
      m_spEmptyPanel->Create(GetElement());
      m_spEmptyPanelRoot = m_spEmptyPanel->GetRoot();
      if (m_spEmptyPanelRoot && FindChild<IPwButton>(m_spEmptyPanelRoot, L"btnReload", m_spReloadButton))
        m_eventHelper.AddEventListener(m_spReloadButton, kEventClick, &CBaseControls::OnReloadClick);
    }
  }
  if (!m_spEmptyPanelRoot) return;
  m_spEmptyPanelRoot->SetHidden(bShow ? FALSE : TRUE);
  if (bShow) Layout(m_nLayoutColumn);
}

void CBaseControls::OnReloadClick(IRkData*) {
  if (m_lColumnIndex >= 0 && m_pChannelPageCallBack)
    m_pChannelPageCallBack->ReloadColumnByIndex(static_cast<int>(m_lColumnIndex));
}

// ------------------------------------------------- guess-chasing row paging

void CBaseControls::_StorePages() {
  const LONG c = _ItemCount();
  const int n = m_nLayoutColumn;
  m_nPageCount = n > 0 ? static_cast<int>((c + n - 1) / n) : 0;
  m_nCurrentPage = (m_lOffsetIndex == 0 || n <= 0) ? 1 : (m_lOffsetIndex + n + n - 1) / n;
}

void CBaseControls::OnPrevPageClick(IRkData*) {
  ReportUserAction(L"channel_page", m_strChannelPageID.GetString(), L"", L"上一页", L"click",
                   m_strChannelPageID.GetString());
  if (!m_spItemList) return;
  const LONG c = _ItemCount();
  const int o = m_lOffsetIndex - m_nLayoutColumn;
  m_lOffsetIndex = (o > 0 && o < c) ? o : 0;
  _AfterPageClick();
}

void CBaseControls::OnNextPageClick(IRkData*) {
  ReportUserAction(L"channel_page", m_strChannelPageID.GetString(), L"", L"下一页", L"click",
                   m_strChannelPageID.GetString());
  if (!m_spItemList) return;
  const LONG c = _ItemCount();
  if (m_lOffsetIndex >= c) {
    m_lOffsetIndex = static_cast<int>(c);
  } else {
    const int o = m_lOffsetIndex + m_nLayoutColumn;
    m_lOffsetIndex = o < c ? o : static_cast<int>(c) - m_nLayoutColumn;
  }
  _AfterPageClick();
}

void CBaseControls::_AfterPageClick() {
  _UpdatePageButtons();
  _FlagCardsHighlighted();
  _ResetWithOffset(m_lOffsetIndex);
  SelectItemByIndex(TRUE, m_nSelectedIndex);
  if (m_pGuessChaseCallBack) m_pGuessChaseCallBack->SetOffsetIndexOf(m_lOffsetIndex, 0);
}

void CBaseControls::_ResetWithOffset(int nOffset) {
  ResetChannelList(m_spMoviesList, m_lColumnIndex, nOffset, m_pChannelPageCallBack, m_pColumnPanelCallBack,
                   m_pColumnPanelInfomationProvider, m_emColumnMode, m_nLayoutColumn, 1, m_nCardKind);
}

void CBaseControls::_UpdatePageButtons() {
  if (!m_spItemList) return;
  _StorePages();
  SetButtonEnabled(m_spNextButton, m_nCurrentPage != m_nPageCount);
  SetButtonEnabled(m_spPrevButton, m_nCurrentPage != 1);
}

void CBaseControls::_AlignOffsetToPage() {
  if (!m_spItemList) return;
  _StorePages();
  const LONG c = _ItemCount();
  const int n = m_nLayoutColumn;
  const LONG aligned = static_cast<LONG>(m_nCurrentPage) * n >= c ? c - n : static_cast<LONG>(m_nCurrentPage - 1) * n;
  if (aligned != m_lOffsetIndex && aligned >= 0) {
    _ResetWithOffset(static_cast<int>(aligned));
    SelectItemByIndex(TRUE, m_nSelectedIndex);
  }
  m_lOffsetIndex = aligned >= 0 ? static_cast<int>(aligned) : 0;
  SetButtonEnabled(m_spPrevButton, m_lOffsetIndex > 0);
  SetButtonEnabled(m_spNextButton, m_nCurrentPage != m_nPageCount);
}

// ----------------------------------------------------------------- selection

void CBaseControls::SelectItemByIndex(BOOL bActive, int nIndex) {
  const int nEnd = _CardLoopEnd();
  for (int p = 0; p < nEnd; ++p) {
    const auto& sp = m_vecMovieTemplates[p];
    if (!sp) continue;
    const bool bFirst = p == 0;
    const bool bLast = p == m_nLayoutColumn - 1;
    if (sp->GetItemIndex() == nIndex) {
      sp->Highlight(bActive);
      if (bFirst && m_spPrevButton) m_spPrevButton->SetMargin(20, 0, 0, 0);
      if (bLast && m_spNextButton) m_spNextButton->SetMargin(0, 0, 16, 0);
    } else {
      if (sp->IsRaised()) sp->Unhighlight(TRUE);
      if (bFirst && m_spPrevButton) m_spPrevButton->SetMargin(20, 16, 0, 0);
      if (bLast && m_spNextButton) m_spNextButton->SetMargin(0, 16, 16, 0);
    }
  }
}

void CBaseControls::_FlagCardsHighlighted() {
  const int nEnd = _CardLoopEnd();
  for (int p = 0; p < nEnd; ++p)
    if (m_vecMovieTemplates[p]) m_vecMovieTemplates[p]->SetHighlightedFlag(TRUE);
}

void CBaseControls::_RefreshSelectedHighlight() {
  if (m_nCardKind != 48) return;
  for (std::size_t p = 0; p < m_vecMovieTemplates.size(); ++p) {
    const auto& sp = m_vecMovieTemplates[p];
    if (!sp) continue;
    if (m_lOffsetIndex + static_cast<int>(p) == m_nSelectedIndex)
      sp->Highlight(TRUE);
    else
      sp->Unhighlight(TRUE);
  }
}

CString CBaseControls::GetGuessChaseStrParam() {
  static const wchar_t* const kFn = L"CBaseControls::GetGuessChaseStrParam";
  CComPtr<IRkData> spItem = ChildOf(m_spItemList, m_nSelectedIndex);
  if (!m_spItemList || !spItem) {
    BC_LOG(kFn, L"[%s]!spItem");
    return CString();
  }
  CComBSTR bstrCid;
  GetItemCid(spItem, bstrCid);
  CString strParam;
  // The cid goes into a query as a value: encoded, so that "&" or "=" in it
  // cannot add parameters.
  if (bstrCid.Length() > 0)
    strParam = fmt::format(L"cid={}", base::FormUrlEncode(bstrCid.m_str).GetString()).c_str();
  BC_LOG(kFn, L"[%s] bstrParam=%s", strParam.GetString());
  return strParam;
}

// ------------------------------------------------- downloads and game data

void CBaseControls::_ConnectGameServices() {
  static const wchar_t* const kFn = L"CBaseControls::CreateFrame";
  if (!m_spDownloadManager) {
    CComPtr<IUnknown> spService;
    if (SUCCEEDED(FileCoCreateInstance(kMivoDownloadModuleName, CLSID_GeneralFileDownloadManager, nullptr, CLSCTX_ALL,
                                       __uuidof(IGeneralFileDownloadManager),
                                       reinterpret_cast<void**>(&spService))) &&
        spService) {
      m_spDownloadManager = spService;
      CGeneralFileDownloadMgrEvent::Advise(m_spDownloadManager, kSinkName);
    }
  }
  if (!_GetObserverService()) return;
  m_spObserverService->AddObserver(kGameDataTopic, static_cast<IObserver*>(this));
  // The whole pointer: a 32-bit "%x" would cut it in two on this platform.
  BC_LOG(kFn, L"%s-->observer pointer is %p", static_cast<const void*>(static_cast<IObserver*>(this)));
}

bool CBaseControls::_GetObserverService() {
  if (!m_spObserverService)
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&m_spObserverService));
  return m_spObserverService != nullptr;
}

void CBaseControls::_DisconnectGameServices() {
  if (m_spDownloadManager) CGeneralFileDownloadMgrEvent::Unadvise(m_spDownloadManager, kSinkName);
  if (_GetObserverService()) {
    m_spObserverService->RemoveObserver(L"*", static_cast<IObserver*>(this));
    m_spObserverService.Release();
  }
}

#define LX_GAME_EVENT(name)                                                                                     \
  void CBaseControls::name(IDispatch* pTask) {                                                                  \
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/BaseControls", __LINE__,         \
                      L"CBaseControls::" #name, L"[%s] Enter", L"CBaseControls::" #name);                      \
    NotifyGameStateChange(pTask, 0);                                                                            \
  }
LX_GAME_EVENT(OnGeneralFileDownloadStart)
LX_GAME_EVENT(OnGeneralFileDownloadStop)
LX_GAME_EVENT(OnGeneralFileDownloadDelete)
LX_GAME_EVENT(OnGeneralFileDownloadStatusChange)
LX_GAME_EVENT(OnGeneralFileInstallStart)
LX_GAME_EVENT(OnGeneralFileInstallFail)
LX_GAME_EVENT(OnGeneralFileInstallComplete)
LX_GAME_EVENT(OnGeneralFileUninstallComplete)
LX_GAME_EVENT(OnGeneralFileInstalling)
#undef LX_GAME_EVENT

void CBaseControls::OnGeneralFileDownloadComplete(IDispatch* pTask) {
  BC_LOG(L"CBaseControls::OnGeneralFileDownloadComplete", L"[%s] Enter");
  NotifyGameStateChange(pTask, 0);
  _ReportDownloadResult(pTask, true);
}

void CBaseControls::OnGeneralFileDownloadErr(IDispatch* pTask) {
  BC_LOG(L"CBaseControls::OnGeneralFileDownloadErr", L"[%s] Enter");
  NotifyGameStateChange(pTask, 0);
  _ReportDownloadResult(pTask, false);
}

void CBaseControls::OnGeneralFileDownloadSpeed(IDispatch* pTask, LONG lSpeed) {
  BC_LOG(L"CBaseControls::OnGeneralFileDownloadSpeed", L"[%s] Enter");
  NotifyGameStateChange(pTask, lSpeed);
}

void CBaseControls::_ReportDownloadResult(IDispatch* pTask, bool bSuccess) {
  if (!pTask) return;
  const TaskFields f = ReadTask(pTask);
  // The game id goes into a report text: encoded like every outside value.
  const std::wstring strId = base::FormUrlEncode(f.strKeyId.GetString()).GetString();
  const CString strText =
      (bSuccess ? fmt::format(L"游戏下载成功_{}", strId) : fmt::format(L"游戏下载失败_{}", strId)).c_str();
  if (f.lOrigin == 2)
    ReportUserAction(L"channel_page", L"choice", L"game_recommend_column", strText.GetString(), L"click",
                     L"游戏推荐通栏曝光");
  else if (f.lOrigin == 3)
    ReportUserAction(L"channel_page", L"choice", L"game_hover_brief", strText.GetString(), L"click",
                     L"游戏hover浮层页曝光");
}

void CBaseControls::NotifyGameStateChange(IDispatch* pTask, LONG) {
  static const wchar_t* const kFn = L"CBaseControls::NotifyGameStateChange";
  const TaskFields f = ReadTask(pTask);
  BC_LOG(kFn, L"[%s] KeyId=%s, ShowFileName=%s, Type=%ld", f.strKeyId.GetString(), f.strShowFileName.GetString(),
         f.lType);
  _RefreshGameCard(f.strKeyId);
}

void CBaseControls::_RefreshGameCard(const CString& strGameId) {
  const int nEnd = _CardLoopEnd();
  for (int p = 0; p < nEnd; ++p) {
    const auto& sp = m_vecMovieTemplates[p];
    if (sp && sp->GetGameId() == strGameId) {
      sp->SetGameRecommendButtonState();
      return;
    }
  }
}

HRESULT CBaseControls::Observe(BSTR bstrTopic, BSTR bstrParam, int) {
  static const wchar_t* const kFn = L"CBaseControls::Observe";
  BC_LOG(kFn, L"[%s]Observe Enter, bTopic=%s bData=%s", bstrTopic ? bstrTopic : L"", bstrParam ? bstrParam : L"");
  if (bstrTopic && std::wstring_view(bstrTopic) == kGameDataTopic)
    _OnGameDataChanged(CString(bstrParam ? bstrParam : L""));
  return 0;
}

void CBaseControls::_OnGameDataChanged(const CString& strData) {
  if (strData.IsEmpty()) return;
  const std::string text = lx::WideToUtf8(std::wstring(strData.GetString()));
  Json::Value root;
  if (!rk_json::Read(text, root, L"CBaseControls::_OnGameDataChanged")) return;
  if (!root.isObject() || !root.isMember("id")) return;
  const Json::Value& id = root["id"];
  if (id.isNull() || id.empty() || !id.isInt()) return;
  _RefreshGameCard(CString(std::to_wstring(id.asInt()).c_str()));
}

// ------------------------------------------------------------------- ending

void CBaseControls::Destroy() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  m_eventHelper.RemoveAllListeners();
  // The cards were taken out of the pool: they end with the row.
  m_vecMovieTemplates.clear();
  const auto release = [](auto& sp) {
    if (!sp) return;
    sp->Destroy();
    sp.Release();
  };
  release(m_spMoviesStackPanel);
  release(m_spRoot);
  release(m_spGuessChasingFrame);
  release(m_spEmptyPanelRoot);
  release(m_spReloadButton);
  release(m_spParentContainer);
  release(m_spPrevButton);
  release(m_spNextButton);
  m_spMoviesList.Release();
  m_spItemList.Release();
  _DisconnectGameServices();
  CColumnContentFrame::Destroy();
}
