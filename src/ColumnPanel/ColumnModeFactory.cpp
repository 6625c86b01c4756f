#include "ColumnPanel/ColumnPanel.h"
#include "HotSpotsPlayerControls/HotSpotsCardStrip.h"
#include "com/ModuleNames.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "AccountPage/AccountCidListControls.h"
#include "basalt/RkData.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"
#include "ledger/PopupWindows.h"
#include "scrivo/KiroLog.h"
#include "UtilPw.h"
#include "ContentColumns/AlbumControls.h"
#include "ContentColumns/AlbumCoreTitleControls.h"
#include "TrailerColumns/AlbumPlayerMovieControls.h"
#include "ContentColumns/BaseControls.h"
#include "ContentColumns/BigMoviePanelWrapper.h"
#include "Include/ChannelItemAttributes.h"
#include "Filters/ChannelListControls.h"
#include "Include/ChannelPageCallBack.h"
#include "ContentColumns/ColumnADControls.h"
#include "ContentColumns/ColumnContentGameMatch.h"
#include "ContentColumns/ColumnMoviesControlsHolder.h"
#include "ContentColumns/ColumnMyGamesContainer.h"
#include "ContentColumns/ColumnPageControls.h"
#include "ColumnPanel/ColumnPanelInternal.h"
#include "ContentColumns/ColumnSportMatchControls.h"
#include "ContentColumns/ColumnStarHeadControls.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "FocusImages/CycleImageColumnPanel.h"
#include "FocusImages/CycleImageRightChaseColumnPanel.h"
#include "FocusImages/CycleImageRightChaseExpandColumnPanel.h"
#include "FocusImages/FocusImageBingeWatchingColumnPanel.h"
#include "TrailerColumns/GuessChasePlayerMovieControls.h"
#include "Filters/GuessChasingMovieListPanel.h"
#include "Filters/HotFilterControls.h"
#include "PosterCards/MoviesControls.h"
#include "FeedColumns/NewFeedsPlayerMovieControls.h"
#include "ContentColumns/PieceMoviesControls.h"
#include "TrailerColumns/PlayerMovieControls.h"
#include "ContentColumns/RankHotSearchControls.h"
#include "ContentColumns/RankMovieControls.h"
#include "ContentColumns/RankStarRepresentativeMoviesPanel.h"
#include "ContentColumns/SeedMovieControls.h"
#include "FeedColumns/ShortToLongVideoControls.h"
#include "FeedColumns/ShortVideoPlayerMovieControls.h"
#include "FeedColumns/SportPlayerMovieControls.h"
#include "FocusImages/TopFollowTVControls.h"
#include "Filters/TopFilterControls.h"
#include "FocusImages/TopGuessChaseFilterControls.h"

#define COLUMN_LOG(func, ...) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ColumnPanel", __LINE__, func, __VA_ARGS__)

using namespace column_panel_internal;

namespace {

// Takes a content's root out of the column stack panel.
void RemoveFromStack(IPwElement* pStack, IPwElement* pRoot) {
  if (pStack && pRoot) pStack->RemoveChild(pRoot);
}

// A plain colour background (second property 0); the element keeps the brush.
void SetColorBackground(IPwElement* pElement, DWORD argb) {
  CComPtr<IPwColorBrush> spBrush;
  if (!pElement || !CreatePwObject<IPwColorBrush>(&spBrush.p) || !spBrush) return;
  spBrush->SetColor(argb);
  spBrush->SetIntProp(1, 0);
  pElement->SetBackground(spBrush);
}

void SetImageBackground(IPwElement* pElement, const wchar_t* pszPicture) {
  CComPtr<IPwImageBrush> spBrush;
  if (!pElement || !CreatePwObject<IPwImageBrush>(&spBrush.p) || !spBrush) return;
  spBrush->SetPath(pszPicture);
  spBrush->SetImageFlag(0);
  pElement->SetBackground(spBrush);
}

template <typename T>
void DestroyOwned(T*& p) {
  if (!p) return;
  p->Destroy();
  delete p;
  p = nullptr;
}

template <typename T>
void DestroyShared(std::shared_ptr<T>& sp) {
  if (!sp) return;
  sp->Destroy();
  sp.reset();
}

}  // namespace

BOOL CColumnPanel::_CreateColumnTitle(int nStyle, int nRows, BOOL bPageTurn) {
  if (m_pColumnTitleControls) return TRUE;
  if (!m_spColumnTemplate) return TRUE;
  m_pColumnTitleControls = new CColumnTitleControls();
  return m_pColumnTitleControls->Create(m_spColumnTemplate.p, static_cast<LPCWSTR>(L"ColumnTitleWrapper"), nStyle,
                                        m_emColumnTemplateMode)
             ? TRUE
             : FALSE;
}

BOOL CColumnPanel::_CreateSecondColumnTitle(int nStyle, int nRows, BOOL bPageTurn) {
  if (m_pSecondColumnTitleControls) return TRUE;
  if (!m_spColumnMaskFrame) return TRUE;
  m_pSecondColumnTitleControls = new CColumnTitleControls();
  return m_pSecondColumnTitleControls->Create(m_spColumnMaskFrame.p, static_cast<LPCWSTR>(L"ColumnMaskTitleWrapper"), nStyle,
                                              m_emColumnTemplateMode)
             ? TRUE
             : FALSE;
}

BOOL CColumnPanel::_CreateMoviesControls(int nRows, int nReserved, int nOffset, int nCardKind, int nIgnored,
                                         BOOL bPagingButtons) {
  CComPtr<IRkData> spList = m_strChannelPageID == L"account_page" ? ChildAt(m_spColumnList, 0)
                                                                  : ChildAt(ChildAt(m_spColumnList, 0), _GetTitleTabIndex());
  if (spList && nRows > 1) {
    const int m = m_emColumnTemplateMode;
    const int n = spList->GetChildCount();
    // Fewer items drop rows; the layout mode follows, the module's style
    // (the pool key) stays, and no step lands on a player mode.
    if ((m == 5 || m == 6 || m == 9) && n > 0) {
      while (nRows > 1 && n < 7 * nRows) {
        --nRows;
        if (!IsPlayerMode(m_emColumnTemplateMode - 1)) --m_emColumnTemplateMode;
      }
    } else if ((m == 79 || m == 80) && n > 0) {
      while (nRows > 1 && n < 7 * nRows) {
        m_emColumnTemplateMode = nRows == 2 ? 53 : 79;
        --nRows;
      }
    }
    m_nRowCount = nRows;
  }
  // The poster grid is the content of the poster modes; a made grid stays
  // (the reset path rebinds it).
  if (m_spMoviesControls) return TRUE;
  if (!m_spColumnStackPanel) return TRUE;
  m_spMoviesControls = std::make_shared<CMoviesControls>();
  m_spMoviesControls->SetModuleKey(m_strColumnKey);
  // A second grid beside it takes two poster columns.
  const int nColumns = m_bHasSecondMoviesControls ? m_nColumnCount - 2 : m_nColumnCount;
  // A grid with nothing to show fails its column: the column is not shown.
  return m_spMoviesControls->Create(m_spColumnStackPanel, spList, nCardKind, nRows, nReserved, nColumns, m_lColumnIndex,
                             m_pChannelPageCallBack, this, nOffset, FALSE, this,
                             rk_record::Text(ChildAt(m_spColumnList, 0), L"strMore"), FALSE, m_emColumnTemplateMode,
                             bPagingButtons) &
         1;
}

BOOL CColumnPanel::_CreateSecondMoviesControls(int nCardKind) {
  if (m_spSecondMoviesControls) return TRUE;
  if (!m_spColumnStackPanel) return TRUE;
  m_spSecondMoviesControls = std::make_shared<CMoviesControls>();
  m_spSecondMoviesControls->SetModuleKey(m_strColumnKey);
  // Five rows two poster columns wide, entry 1's list, beside the first grid.
  return m_spSecondMoviesControls->Create(m_spColumnStackPanel, GetChannelListSubItem(m_spColumnList, 1, 0),
                                          nCardKind, 5, m_nColumnCount - 2, m_nColumnCount, m_lColumnIndex,
                                          m_pChannelPageCallBack, this, 0, FALSE, this, CString(), TRUE, 0, FALSE) &
         1;
}

BOOL CColumnPanel::_CreateBigMoviePanel(int nCardKind) {
  if (m_pBigMoviePanelWrapper) return TRUE;
  m_pBigMoviePanelWrapper = new CBigMoviePanelWrapper();
  m_pBigMoviePanelWrapper->SetColumnKey(m_strColumnKey);
  m_pBigMoviePanelWrapper->SetStag(m_strColumnKey);
  return m_pBigMoviePanelWrapper->Create(m_spColumnStackPanel,
                                         GetNestedDataItem(m_spColumnList, 0, _GetTitleTabIndex(), 0), nCardKind,
                                         m_pChannelPageCallBack, this, this, 1, -1, -1) &
         1;
}

BOOL CColumnPanel::_CreateHotFilterPanel() {
  if (m_pHotFilterControls) return TRUE;
  m_pHotFilterControls = new CHotFilterControls(this);
  const BOOL bOk = m_pHotFilterControls->CreateFrame(m_spColumnStackPanel, m_spColumnList, m_strChannelPageID,
                                                     m_nColumnCount, 1, this, m_pChannelPageCallBack, 2);
  m_pHotFilterControls->SetChannelPageID(SysAllocString(m_strChannelPageID.GetString()));
  if (m_pChannelPageCallBack) {
    const int nIndex = m_pChannelPageCallBack->GetHotFilterButtonIndex();
    COLUMN_LOG(L"CColumnPanel::_CreateHotFilterPanel", L"[%s] CHotFilterControls m_strChannelPageID= %s   iIndex=%d",
               L"CColumnPanel::_CreateHotFilterPanel", m_strChannelPageID.GetString(), nIndex);
    if (nIndex != -1) m_pHotFilterControls->OnSetButtonClick(nIndex);
    const CString strName = m_pChannelPageCallBack->GetHotFilterButtonName();
    COLUMN_LOG(L"CColumnPanel::_CreateHotFilterPanel",
               L"[%s] CHotFilterControls m_strChannelPageID= %s   bstrBtnName=%s",
               L"CColumnPanel::_CreateHotFilterPanel", m_strChannelPageID.GetString(), strName.GetString());
    if (!strName.IsEmpty()) m_pHotFilterControls->OnSetButtonClickByName(CComBSTR(strName.GetString()));
  }
  return bOk & 1;
}

BOOL CColumnPanel::_CreateGuessChasingTopFilterPanel() {
  if (m_pTopGuessChaseFilterControls) return TRUE;
  m_nCardKind = 51;
  m_pTopGuessChaseFilterControls = new CTopGuessChaseFilterControls();
  m_pTopGuessChaseFilterControls->Create(m_spColumnStackPanel, ChildAt(m_spColumnList, 0), 1, m_nColumnCount,
                                         m_lColumnIndex, m_pChannelPageCallBack, this, 0, 71, 8, 51);
  if (m_pChannelPageCallBack) {
    const int nIndex = m_pChannelPageCallBack->GetHotFilterButtonIndex();
    COLUMN_LOG(L"CColumnPanel::_CreateGuessChasingTopFilterPanel",
               L"[%s] CHotFilterControls m_strChannelPageID= %s   iIndex=%d",
               L"CColumnPanel::_CreateGuessChasingTopFilterPanel", m_strChannelPageID.GetString(), nIndex);
    const CString strName = m_pChannelPageCallBack->GetHotFilterButtonName();
    COLUMN_LOG(L"CColumnPanel::_CreateGuessChasingTopFilterPanel",
               L"[%s] CHotFilterControls m_strChannelPageID= %s   bstrBtnName=%s",
               L"CColumnPanel::_CreateGuessChasingTopFilterPanel", m_strChannelPageID.GetString(),
               strName.GetString());
    if (!strName.IsEmpty()) m_pTopGuessChaseFilterControls->ClickItemById(CComBSTR(strName.GetString()));
  }
  // Counted as made whatever its creation answered.
  return TRUE;
}

BOOL CColumnPanel::_CreateChannelListControls() {
  if (m_pChannelListControls) return TRUE;
  m_pChannelListControls = new CChannelListControls(this, this);
  CString strText;
  if (m_pChannelPageCallBack) {
    m_pChannelListControls->SetScrollPanel(m_pChannelPageCallBack->GetChannelScrollPanel());
    m_pChannelListControls->SetScrollView(m_pChannelPageCallBack->GetChannelScrollView());
    m_pChannelListControls->SetScrollBar(m_pChannelPageCallBack->GetChannelScrollBar());
    strText = m_pChannelPageCallBack->GetChannelListKey();
  }
  m_pChannelListControls->SetChannelPageID(m_strChannelPageID);
  const BOOL bOk = m_pChannelListControls->Create(m_spColumnTemplate, m_strChannelPageID, strText);
  if (!bOk) return FALSE;
  if (m_pChannelPageCallBack) {
    m_pTopFilterControls = m_pChannelPageCallBack->GetTopFilterControls(this);
    m_pChannelPageCallBack->OnShowChannelListPanel();
  }
  return bOk & 1;
}

BOOL CColumnPanel::_CreateColumnADControls() {
  if (m_pColumnADControls) return TRUE;
  m_pColumnADControls = new CColumnADControls();
  const BOOL bOk = m_pColumnADControls->Create(m_spColumnStackPanel, m_nColumnCount, m_spColumnList,
                                               m_strChannelPageID, this, m_pChannelPageCallBack) &
                   1;
  // The strip takes the column's width from the start.
  m_pColumnADControls->Layout(m_nColumnCount);
  return bOk;
}

BOOL CColumnPanel::_CreateColumnPageControls() {
  if (m_pColumnPageControls) return TRUE;
  m_pColumnPageControls = new CColumnPageControls();
  return m_pColumnPageControls->Create(m_spColumnStackPanel, m_nColumnCount, ChildAt(m_spColumnList, 0), this) & 1;
}

BOOL CColumnPanel::_CreatePieceMoviesControls() {
  if (m_pPieceMoviesControls) return TRUE;
  m_pPieceMoviesControls = new CPieceMoviesControls();
  m_pPieceMoviesControls->SetColumnKey(m_strColumnKey);
  return m_pPieceMoviesControls->Create(m_spColumnStackPanel, _GetTitleTabList(), m_nColumnCount,
                                        m_pChannelPageCallBack) &
         1;
}

BOOL CColumnPanel::_CreateColumnMoviesControlsHolder() {
  if (m_pColumnMoviesControlsHolder) return TRUE;
  m_pColumnMoviesControlsHolder = new ColumnMoviesControlsHolder();
  m_pColumnMoviesControlsHolder->SetColumnKey(m_strColumnKey);
  return m_pColumnMoviesControlsHolder->Create(m_spColumnStackPanel, m_spColumnList, m_nColumnCount,
                                               m_pChannelPageCallBack, this, this) &
         1;
}

BOOL CColumnPanel::_CreateTopFollowTVControls() {
  if (m_pTopFollowTVControls) return TRUE;
  m_pTopFollowTVControls = new CTopFollowTVControls();
  m_pTopFollowTVControls->SetColumnKey(m_strColumnKey);
  return m_pTopFollowTVControls->Create(m_spColumnStackPanel, m_strChannelPageID, m_spColumnList, m_nColumnCount,
                                        this) &
         1;
}

BOOL CColumnPanel::_CreateColumnStarHeadControls() {
  if (m_pColumnStarHeadControls) return TRUE;
  m_pColumnStarHeadControls = new CColumnStarHeadControls();
  m_pColumnStarHeadControls->SetColumnKey(m_strColumnKey);
  return m_pColumnStarHeadControls->Create(m_spColumnStackPanel, m_spColumnList, m_nColumnCount, m_lColumnIndex,
                                           m_pChannelPageCallBack, this) &
         1;
}

BOOL CColumnPanel::_CreateHotSpotsPlayerMovieControls(BOOL bRefreshByUser) {
  if (m_spHotSpotsPlayerMovieControls) return TRUE;
  m_spHotSpotsPlayerMovieControls = std::make_shared<CHotSpotsPlayerMovieControls>();
  m_spHotSpotsPlayerMovieControls->SetColumnPanelInfomationProvider(this);
  m_spHotSpotsPlayerMovieControls->SetStag(m_strColumnKey, CString());
  m_spHotSpotsPlayerMovieControls->SetCardStrip(std::make_shared<CHotSpotsCardStrip>(this));
  if (CComPtr<IRkData> spEntry = ChildAt(m_spColumnList, 0))
    m_spHotSpotsPlayerMovieControls->Create(m_spColumnStackPanel, spEntry, m_strChannelPageID, this,
                                            m_pChannelPageCallBack, this, m_lColumnIndex, m_nColumnCount,
                                            bRefreshByUser);
  return TRUE;
}

void CColumnPanel::_SetPlayerColumnCommonInfo() {
  const CString strControlsId = rk_record::Text(ChildAt(m_spColumnList, 0), L"strControlsId");
  if (strControlsId.IsEmpty()) return;
  const CString strKey = CString(L"officia_ignore_vid&type=&template=12&cname=") + strControlsId;
  business::SetCommonInfo(strKey.GetString(), L"1", 1, nullptr);
}

BOOL CColumnPanel::_CreatePlayerMovieControls(int nPlayerColumnCount) {
  if (m_pPlayerMovieControls) return TRUE;
  m_pPlayerMovieControls = new CPlayerMovieControls();
  _SetPlayerColumnCommonInfo();
  m_pPlayerMovieControls->SetStag(m_strColumnKey, column_panel_internal::GetFirstListName(m_spColumnList));
  return m_pPlayerMovieControls->Create(m_spColumnStackPanel, _GetTitleTabList(), m_strChannelPageID, this,
                                        m_pChannelPageCallBack, this, nPlayerColumnCount) &
         1;
}

BOOL CColumnPanel::_CreateAlbumPlayerMovieControls() {
  if (m_pAlbumPlayerMovieControls) return TRUE;
  m_pAlbumPlayerMovieControls = new CAlbumPlayerMovieControls();
  _SetPlayerColumnCommonInfo();
  m_pAlbumPlayerMovieControls->SetStag(m_strColumnKey, column_panel_internal::GetFirstListName(m_spColumnList));
  return m_pAlbumPlayerMovieControls->Create(m_spColumnStackPanel, _GetTitleTabList(), m_strChannelPageID, this,
                                             m_pChannelPageCallBack, 0, m_nRowCount) &
         1;
}

BOOL CColumnPanel::_CreateAlbumCoreTitleControls() {
  if (m_pAlbumCoreTitleControls) return TRUE;
  m_pAlbumCoreTitleControls = new CAlbumCoreTitleControls();
  m_pAlbumCoreTitleControls->SetColumnKey(m_strColumnKey);
  return m_pAlbumCoreTitleControls->Create(m_spColumnStackPanel, GetChannelListSubItem(m_spColumnList, 0, 0),
                                           m_strChannelPageID, m_nColumnCount, m_pChannelPageCallBack, this) &
         1;
}

BOOL CColumnPanel::_CreateAccountCidListControls() {
  if (m_pAccountCidListControls) return TRUE;
  m_pAccountCidListControls = new CAccountCidListControls();
  m_pAccountCidListControls->SetColumnKey(m_strColumnKey);
  if (CComPtr<IRkData> spEntry = ChildAt(m_spColumnList, 0)) {
    m_pAccountCidListControls->SetColumnPanelInfomationProvider(this);
    m_pAccountCidListControls->Create(m_spColumnStackPanel, spEntry, m_strChannelPageID, this, m_pChannelPageCallBack,
                                      m_lColumnIndex, m_nColumnCount, 0);
  }
  return TRUE;
}

void CColumnPanel::_SetRankStackPanel() {
  if (CComQIPtr<IPwStackPanel> sp{m_spColumnStackPanel.p}) sp->SetOrientation(PwStack_Vertical);
}

BOOL CColumnPanel::_CreateRankMovieControls() {
  if (m_pRankMovieControls) return TRUE;
  m_pRankMovieControls = new CRankMovieControls();
  const BOOL bOriginalMovie = rk_record::Number(m_spColumnList, L"isOriginalMovie", 0) == 1 ? TRUE : FALSE;
  _SetRankStackPanel();
  return m_pRankMovieControls->Create(m_spColumnStackPanel, _GetTitleTabList(), m_nRowCount, m_nColumnCount,
                                      m_lColumnIndex, m_pChannelPageCallBack, 0, this, m_emColumnTemplateMode,
                                      bOriginalMovie) &
         1;
}

BOOL CColumnPanel::_CreateRankHotSearchControls() {
  if (m_pRankHotSearchControls) return TRUE;
  m_pRankHotSearchControls = new CRankHotSearchControls();
  _SetRankStackPanel();
  return m_pRankHotSearchControls->CreateFrame(m_spColumnStackPanel, _GetTitleTabList(), m_nRowCount, m_nColumnCount,
                                               m_lColumnIndex, m_pChannelPageCallBack, 0, this,
                                               m_emColumnTemplateMode) &
         1;
}

BOOL CColumnPanel::_CreateRankStarRepresentativeMoviesPanel() {
  if (m_pRankStarRepresentativeMoviesPanel) return TRUE;
  m_pRankStarRepresentativeMoviesPanel = new CRankStarRepresentativeMoviesPanel(this);
  return m_pRankStarRepresentativeMoviesPanel->CreateFrame(m_spColumnStackPanel, m_spColumnList, m_nColumnCount,
                                                           m_pChannelPageCallBack, this) &
         1;
}

BOOL CColumnPanel::_CreateBaseControls(int nVisibleCount, int nCardKind) {
  if (m_spBaseControls) return TRUE;
  m_nCardKind = nCardKind;
  // Only the guess-chasing row talks to the column's guess-chase interface.
  m_spBaseControls = std::make_shared<CBaseControls>(
      m_emColumnTemplateMode == kColumnModeGuessChasing ? static_cast<IGuessChaseControlCallback*>(this) : nullptr);
  m_spBaseControls->SetColumnKey(m_strColumnKey);
  return m_spBaseControls->CreateFrame(m_spColumnStackPanel, ChildAt(m_spColumnList, 0), m_nRowCount, m_nColumnCount,
                                       m_lColumnIndex, m_pChannelPageCallBack, 0, this, this, m_emColumnTemplateMode,
                                       nVisibleCount, nCardKind) &
         1;
}

BOOL CColumnPanel::_CreateBaseControlsKind46() { return _CreateBaseControls(4, 46); }
BOOL CColumnPanel::_CreateBaseControlsKind48() { return _CreateBaseControls(8, 48); }
BOOL CColumnPanel::_CreateBaseControlsKind54() { return _CreateBaseControls(4, 54); }

BOOL CColumnPanel::_CreateGuessChasePlayerMovieControls() {
  if (m_pGuessChasePlayerMovieControls) return TRUE;
  m_pGuessChasePlayerMovieControls = new CGuessChasePlayerMovieControls();
  m_pGuessChasePlayerMovieControls->SetStag(m_strColumnKey, column_panel_internal::GetFirstListName(m_spColumnList));
  return m_pGuessChasePlayerMovieControls->Create(m_spColumnStackPanel, GetChannelListSubItem(m_spColumnList, 0, 0),
                                                  m_strChannelPageID, this, m_pChannelPageCallBack,
                                                  rk_record::Number(m_spColumnList, L"player_column_count", 6)) &
         1;
}

BOOL CColumnPanel::_CreateGuessChasingMovieListPanel() {
  if (m_pGuessChasingMovieListPanel) return TRUE;
  m_pGuessChasingMovieListPanel = new CGuessChasingMovieListPanel(this);
  m_pGuessChasingMovieListPanel->SetPageStackPanel(m_spParentFrame);
  return m_pGuessChasingMovieListPanel->CreateFrame(m_spColumnStackPanel, m_spColumnList, m_nColumnCount, this,
                                                    m_pChannelPageCallBack) &
         1;
}

BOOL CColumnPanel::_CreateNewFeedsPlayerMovieControls() {
  if (m_pNewFeedsPlayerMovieControls) return TRUE;
  m_pNewFeedsPlayerMovieControls = new CNewFeedsPlayerMovieControls();
  m_pNewFeedsPlayerMovieControls->SetStag(m_strColumnKey, column_panel_internal::GetFirstListName(m_spColumnList));
  return m_pNewFeedsPlayerMovieControls->Create(m_spColumnStackPanel, GetChannelListSubItem(m_spColumnList, 0, 0),
                                                m_strChannelPageID, this, m_pChannelPageCallBack, this,
                                                m_nColumnCount, 0) &
         1;
}

// The three feed players share one creator: Create first, then the tag.
template <typename T>
BOOL CColumnPanel::_CreateFeedPlayer(std::shared_ptr<T>& sp) {
  if (sp) return TRUE;
  sp = std::make_shared<T>();
  const BOOL bOk = sp->Create(m_spColumnStackPanel, GetChannelListSubItem(m_spColumnList, 0, 0), m_strChannelPageID,
                              m_lColumnIndex, this, m_pChannelPageCallBack, this, m_nColumnCount, 0);
  sp->SetStag(m_strColumnKey, column_panel_internal::GetFirstListName(m_spColumnList));
  return bOk & 1;
}

BOOL CColumnPanel::_CreateShortToLongVideoControls() { return _CreateFeedPlayer(m_spShortToLongVideoControls); }
BOOL CColumnPanel::_CreateSportPlayerMovieControls() { return _CreateFeedPlayer(m_spSportPlayerMovieControls); }
BOOL CColumnPanel::_CreateShortVideoPlayerMovieControls() {
  return _CreateFeedPlayer(m_spShortVideoPlayerMovieControls);
}

BOOL CColumnPanel::_CreateSeedMovieControls() {
  if (m_pSeedMovieControls) return TRUE;
  m_pSeedMovieControls = new CSeedMovieControls();
  return m_pSeedMovieControls->Create(m_spColumnStackPanel, RECT{0, 0, 180, 150}, ChildAt(m_spColumnList, 1), this,
                                      m_strChannelPageID) &
         1;
}

// The contents the factory makes itself (carousels, game and sport columns):
// an existing member is reused; Create, then Layout.
template <typename T, typename Holder, typename... Args>
BOOL CColumnPanel::_CreateOwnContent(Holder& holder, Args&&... args) {
  if (!holder) {
    if constexpr (std::is_pointer_v<Holder>)
      holder = new T();
    else
      holder = std::make_shared<T>();
  }
  holder->SetColumnKey(m_strColumnKey);
  const BOOL bOk = holder->Create(std::forward<Args>(args)...);
  holder->Layout(m_nColumnCount);
  return bOk & 1;
}

CComPtr<IRkData> CColumnPanel::_GetTitleTabList() {
  return GetChannelListSubItem(m_spColumnList, 0, _GetTitleTabIndex());
}

BOOL CColumnPanel::_DestroyPlayerColumnContents() {
  if (!m_bIsPlayerColumn) return TRUE;
  if (m_pPlayerMovieControls) {
    RemoveFromStack(m_spColumnStackPanel, m_pPlayerMovieControls->GetElement());
    DestroyOwned(m_pPlayerMovieControls);
  }
  if (m_pAlbumPlayerMovieControls) {
    RemoveFromStack(m_spColumnStackPanel, m_pAlbumPlayerMovieControls->GetElement());
    DestroyOwned(m_pAlbumPlayerMovieControls);
  }
  if (m_spMoviesControls) {
    RemoveFromStack(m_spColumnStackPanel, m_spMoviesControls->GetElement());
    m_spMoviesControls->Destroy();
    m_spMoviesControls.reset();
  }
  _SetRootHidden(TRUE);
  m_bIsCreated = FALSE;
  return TRUE;
}

// Every content control that the factory made, in the order of its members.
std::vector<CColumnContentFrame*> CColumnPanel::GetContentControls() const {
  CColumnContentFrame* const all[] = {
      m_pBigMoviePanelWrapper, m_pSeedMovieControls, m_pColumnADControls, m_pColumnPageControls,
      m_pPieceMoviesControls, m_pPlayerMovieControls, m_pTopFollowTVControls, m_pChannelListControls,
      m_pColumnStarHeadControls, m_spHotSpotsPlayerMovieControls.get(), m_pAlbumPlayerMovieControls,
      m_pAlbumCoreTitleControls, m_pAccountCidListControls, m_pColumnContentGameMatch, m_pRankMovieControls,
      m_pRankStarRepresentativeMoviesPanel, m_spBaseControls.get(), m_pColumnMyGamesContainer,
      m_pGuessChasePlayerMovieControls, m_pGuessChasingMovieListPanel, m_pRankHotSearchControls,
      m_pNewFeedsPlayerMovieControls, m_pTopGuessChaseFilterControls, m_pHotFilterControls,
      m_spShortToLongVideoControls.get(), m_spSportPlayerMovieControls.get(), m_spShortVideoPlayerMovieControls.get(),
      m_pColumnSportMatchControls, m_pCycleImageColumnPanel, m_pCycleImageRightChaseColumnPanel,
      m_pCycleImageRightChaseExpandColumnPanel, m_spFocusImageBingeWatchingColumnPanel.get(), m_pAlbumControls};
  std::vector<CColumnContentFrame*> vec;
  for (CColumnContentFrame* p : all)
    if (p) vec.push_back(p);
  return vec;
}

void CColumnPanel::_ReleaseContents() {
  for (CColumnContentFrame* p : GetContentControls()) p->ResetParentFrame(nullptr, nullptr, nullptr);
  if (m_spSecondMoviesControls) m_spSecondMoviesControls->ResetParentFrame(nullptr, nullptr, nullptr);
  if (m_pColumnMoviesControlsHolder) m_pColumnMoviesControlsHolder->ResetParentFrame(nullptr, nullptr, nullptr);
}

void CColumnPanel::_DestroyContents() {
  if (m_spSecondMoviesControls) m_spSecondMoviesControls->Destroy();
  m_spSecondMoviesControls.reset();
  if (m_pColumnMoviesControlsHolder) RemoveFromStack(m_spColumnStackPanel, m_pColumnMoviesControlsHolder->GetStackPanel());
  delete m_pColumnMoviesControlsHolder;
  m_pColumnMoviesControlsHolder = nullptr;
  DestroyOwned(m_pBigMoviePanelWrapper);
  DestroyOwned(m_pSeedMovieControls);
  DestroyOwned(m_pColumnADControls);
  DestroyOwned(m_pColumnPageControls);
  DestroyOwned(m_pPieceMoviesControls);
  DestroyOwned(m_pPlayerMovieControls);
  DestroyOwned(m_pTopFollowTVControls);
  DestroyOwned(m_pChannelListControls);
  DestroyOwned(m_pColumnStarHeadControls);
  DestroyShared(m_spHotSpotsPlayerMovieControls);
  DestroyOwned(m_pAlbumPlayerMovieControls);
  DestroyOwned(m_pAlbumControls);
  DestroyOwned(m_pAlbumCoreTitleControls);
  DestroyOwned(m_pAccountCidListControls);
  DestroyOwned(m_pColumnContentGameMatch);
  DestroyOwned(m_pRankMovieControls);
  DestroyOwned(m_pRankStarRepresentativeMoviesPanel);
  DestroyShared(m_spBaseControls);
  DestroyOwned(m_pColumnMyGamesContainer);
  DestroyOwned(m_pGuessChasePlayerMovieControls);
  DestroyOwned(m_pGuessChasingMovieListPanel);
  DestroyOwned(m_pRankHotSearchControls);
  DestroyOwned(m_pNewFeedsPlayerMovieControls);
  DestroyOwned(m_pTopGuessChaseFilterControls);
  DestroyOwned(m_pHotFilterControls);
  DestroyShared(m_spShortToLongVideoControls);
  DestroyShared(m_spSportPlayerMovieControls);
  DestroyShared(m_spShortVideoPlayerMovieControls);
  DestroyOwned(m_pColumnSportMatchControls);
  DestroyOwned(m_pCycleImageColumnPanel);
  DestroyOwned(m_pCycleImageRightChaseColumnPanel);
  DestroyOwned(m_pCycleImageRightChaseExpandColumnPanel);
  DestroyShared(m_spFocusImageBingeWatchingColumnPanel);
}

BOOL CColumnPanel::_CreateColumnPanel(int emMode, int nGetMethod, BOOL bRefreshByUser) {
  COLUMN_LOG(L"CColumnPanel::_CreateColumnPanel", L"%s--->enter 通栏索引(%ld), emColumnTemplateMode(%d), lGetMethod(%d)",
             L"CColumnPanel::_CreateColumnPanel", static_cast<long>(m_lColumnIndex), emMode, nGetMethod);
  m_emColumnTemplateMode = emMode;
  if (!m_bIsPreCreated && !m_spColumnList) return FALSE;
  if (IsUnknownMode(emMode)) {
    _SetRootHidden(TRUE);
    COLUMN_LOG(L"CColumnPanel::_CreateColumnPanel", L"%s 未知的通栏类型:%d", L"CColumnPanel::_CreateColumnPanel", emMode);
    return FALSE;
  }
  BOOL r = TRUE;
  char end = 'A';
  auto T1 = [&](int s, int rows, BOOL p) { r &= _CreateColumnTitle(s, rows, p) & 1; };
  auto T2 = [&](int s, int rows, BOOL p) { r &= _CreateSecondColumnTitle(s, rows, p) & 1; };
  auto G = [&](int rows, int res, int off, int k, BOOL pb) { r &= _CreateMoviesControls(rows, res, off, k, 0, pb) & 1; };
  auto C = [&](BOOL bCreated) { r &= bCreated & 1; };
  auto SecondGridCheck = [&] {
    if (m_spColumnList && m_spColumnList->GetChildCount() > 1) m_bHasSecondMoviesControls = TRUE;
  };
  auto G2 = [&](int k) {
    if (m_bHasSecondMoviesControls) C(_CreateSecondMoviesControls(k));
  };
  auto Set = [&](int R, int S, BOOL P) {
    m_nRowCount = R;
    m_nTitleStyle = S;
    m_bTitlePageTurn = P;
  };
  const int nPlayerColumns = rk_record::Number(m_spColumnList, L"player_column_count", 6);
  switch (emMode) {
    case 1:
      m_bEnableGridPaging = FALSE;
      C(_CreateOwnContent<CCycleImageColumnPanel>(m_pCycleImageColumnPanel, m_spColumnTemplate.p, m_spColumnList.p,
                                                 m_strChannelPageID, m_nColumnCount, m_pChannelPageCallBack, this));
      end = 'C';
      break;
    case 2: C(_CreateHotFilterPanel()); break;
    case 3: Set(1, 1, TRUE); m_bEnableGridPaging = FALSE; T1(1, 1, 1); G(1, 0, 0, 1, 0); C(_CreateSeedMovieControls()); break;
    case 4: Set(1, 2, TRUE); T1(2, 1, 1); G(1, 0, 0, 1, 0); break;
    case 5: case 75: Set(2, 2, TRUE); SecondGridCheck(); G(2, 0, 0, 1, 0); T1(2, m_nRowCount, 1); G2(25); break;
    case 6: Set(3, 2, TRUE); G(3, 0, 0, 1, 0); T1(2, m_nRowCount, 1); break;
    case 7: Set(1, 2, TRUE); SecondGridCheck(); G(1, 0, 0, 2, 0); G2(25); T1(2, 1, 1); T2(9, 1, 1); break;
    case 8: Set(2, 2, TRUE); SecondGridCheck(); G(2, 0, 0, 2, 0); T1(2, m_nRowCount, 1); G2(26); break;
    case 9: Set(3, 2, TRUE); G(3, 0, 0, 2, 0); T1(2, m_nRowCount, 1); break;
    case 10: Set(2, 2, TRUE); m_bEnableGridPaging = TRUE; T1(2, 2, 1); C(_CreateBigMoviePanel(3)); G(2, 2, 1, 1, 0); break;
    case 11: C(_CreateColumnADControls()); end = 'H'; break;
    case 12: Set(1, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 1, 0); C(_CreateBigMoviePanel(4)); G(1, 2, 5, 1, 0); break;
    case 13: {
      m_bEnableGridPaging = FALSE;
      CString strParam = rk_record::Text(m_spColumnList, L"strParam");
      if (strParam.Find(L"HiddenTitle=1") < 0) {
        m_nTitleStyle = 2;
        m_bTitlePageTurn = FALSE;
        T1(2, 2, 0);
      }
      C(_CreatePieceMoviesControls());
      break;
    }
    case 15: m_bEnableGridPaging = FALSE; m_nTitleStyle = 2; m_bTitlePageTurn = TRUE; T1(2, 1, 1); C(_CreateColumnMoviesControlsHolder()); break;
    case 17: Set(1, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 1, 0); C(_CreateBigMoviePanel(9)); G(1, 2, 10, 1, 0); break;
    case 18: Set(2, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 2, 0); C(_CreateBigMoviePanel(11)); G(2, 3, 1, 1, 0); break;
    case 19: Set(1, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 1, 0); G(1, 0, 0, 15, 0); break;
    case 20: Set(1, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 1, 0); C(_CreateBigMoviePanel(15)); G(1, 2, 1, 1, 0); break;
    case 21: Set(1, 2, TRUE); T1(2, 1, 1); G(1, 0, 0, 16, 0); break;
    case 22: _SetRootHidden(TRUE); C(_CreateColumnPageControls()); end = 'X'; break;
    case 23: Set(2, 2, FALSE); m_bIsPlayerColumn = TRUE; m_bIsInVisibleArea = FALSE; T1(2, 2, 0);
      C(_CreatePlayerMovieControls(nPlayerColumns)); G(2, 2, nPlayerColumns, 1, 0); end = 'P'; break;
    case 24: Set(1, 3, TRUE); T1(3, 1, 1); G(1, 0, 0, 1, 0); break;
    case 25: m_bEnableGridPaging = FALSE; C(_CreateTopFollowTVControls()); break;
    case 26: case 27:
      Set(1, 4, TRUE);
      T1(4, 1, 1);
      G(1, 0, 0, emMode == 26 ? 1 : 2, 0);
      SetColorBackground(m_spColumnStackPanel, 0xFF1F1F1F);
      break;
    case 28: Set(1, 6, FALSE); m_bEnableGridPaging = FALSE; T1(6, 1, 0); G(1, 0, 0, 2, 0); break;
    case 29: case 46:
      Set(1, 5, FALSE);
      m_bEnableGridPaging = FALSE;
      T1(5, 1, 0);
      G(1, 0, 0, emMode == 29 ? 1 : 2, 1);
      if (m_pColumnTitleControls) m_pColumnTitleControls->SelectTodayTab();
      break;
    case 30: case 52:
      m_bEnableGridPaging = FALSE;
      C(_CreateOwnContent<CCycleImageRightChaseColumnPanel>(m_pCycleImageRightChaseColumnPanel, m_spColumnTemplate.p,
                                                           m_spColumnList.p, m_strChannelPageID, m_nColumnCount,
                                                           m_pChannelPageCallBack, this));
      end = 'C';
      break;
    case 31: m_nRowCount = 1; m_bEnableGridPaging = FALSE; C(_CreateChannelListControls()); end = 'L'; break;
    case 32: C(_CreateColumnStarHeadControls()); end = 'S'; break;
    case 33: C(_CreateHotSpotsPlayerMovieControls(bRefreshByUser)); break;
    case 35:
      m_bEnableGridPaging = FALSE;
      C(_CreateOwnContent<CCycleImageRightChaseExpandColumnPanel>(
          m_pCycleImageRightChaseExpandColumnPanel, m_spColumnTemplate.p, m_spColumnList.p, m_strChannelPageID,
          m_nColumnCount, m_pChannelPageCallBack, this));
      end = 'C';
      break;
    case 36: case 37: Set(emMode == 36 ? 1 : 2, 8, TRUE); m_bEnableGridPaging = TRUE; T1(8, 1, 1); T2(9, 1, 1);
      G(emMode == 36 ? 1 : 2, 0, 0, emMode == 36 ? 33 : 34, 0); break;
    case 38: Set(1, 8, TRUE); m_bEnableGridPaging = TRUE; T1(8, 1, 1); G(1, 0, 0, 31, 0); break;
    case 39: Set(2, 2, TRUE); T1(2, 2, 1); G(2, 0, 0, 36, 0); break;
    case 40: Set(1, 8, TRUE); m_bEnableGridPaging = TRUE; T1(8, 1, 1); G(1, 0, 0, 28, 0); break;
    case 41: Set(1, 8, TRUE); m_bIsPlayerColumn = TRUE; m_bIsInVisibleArea = FALSE; T1(8, 1, 1);
      C(_CreateAlbumPlayerMovieControls()); G(1, 2, 0, 28, 0); end = 'P'; break;
    case 42: case 47: Set(2, 2, TRUE); m_bIsPlayerColumn = TRUE; m_bIsInVisibleArea = FALSE; T1(2, 2, 1);
      C(_CreatePlayerMovieControls(nPlayerColumns)); G(2, 2, nPlayerColumns, 1, 0); end = 'P'; break;
    case 48: Set(2, 2, TRUE); m_bIsPlayerColumn = TRUE; m_bIsInVisibleArea = FALSE; T1(2, 2, 1);
      C(_CreateAlbumPlayerMovieControls()); G(2, 2, 0, 1, 0); end = 'P'; break;
    case 49: Set(2, 8, FALSE); T1(8, 2, 0); C(_CreateAlbumCoreTitleControls()); T2(9, 1, 1); break;
    case 50: m_nRowCount = 1; C(_CreateAccountCidListControls()); break;
    case 51: Set(2, 2, FALSE); T1(2, 2, 0); G(2, 0, 0, 40, 0); break;
    case 53: Set(1, 2, TRUE); T1(2, 1, 0); G(1, 0, 0, 38, 0); break;
    case 54:
      Set(1, 11, FALSE);
      T1(11, 1, 0);
      C(_CreateOwnContent<CColumnContentGameMatch>(m_pColumnContentGameMatch, m_spColumnStackPanel.p,
                                                  m_spColumnList.p, m_strChannelPageID, m_nColumnCount,
                                                  m_lColumnIndex, m_pChannelPageCallBack, this));
      break;
    case 56:
      m_nRowCount = 1;
      m_nTitleStyle = 10;
      T1(10, 1, 0);
      C(_CreateRankMovieControls());
      SetImageBackground(m_spColumnTemplate, L"@lumenkitres:VideoStorePanel\\RankPage\\column_bg.svg");
      m_spColumnTemplate->SetMargin(0, 0, 12, 20);
      _SetRootHidden(FALSE);
      end = 'N';
      break;
    case 57: C(_CreateRankStarRepresentativeMoviesPanel()); break;
    case 59: m_nRowCount = 1; m_nTitleStyle = 2; m_nCardKind = 46; T1(2, 1, 1); C(_CreateBaseControlsKind46()); end = 'N'; break;
    case 61:
      Set(1, 2, FALSE);
      T1(2, 1, 0);
      C(_CreateOwnContent<CColumnMyGamesContainer>(m_pColumnMyGamesContainer, m_spColumnStackPanel.p,
                                                  m_spColumnList.p, m_strChannelPageID, m_nColumnCount,
                                                  m_lColumnIndex, m_pChannelPageCallBack, this));
      break;
    case 62: Set(1, 2, TRUE); T1(2, 1, 1); G(1, 0, 0, 47, 0); break;
    case 65: m_nRowCount = 1; m_nTitleStyle = 12; m_nCardKind = 48; T1(12, 1, 0); C(_CreateBaseControlsKind48());
      if (m_spColumnTemplate) m_spColumnTemplate->SetSlot(184, PwSlotValue::MakeInt(1));
      m_bBaseControlsFollowPaging = FALSE; end = 'N'; break;
    case 66: m_bIsPlayerColumn = TRUE; m_nRowCount = 1; C(_CreateGuessChasePlayerMovieControls()); break;
    case 67: Set(2, 2, TRUE); T1(2, 2, 1); G(2, 0, 0, 50, 0); break;
    case 68: Set(2, 2, TRUE); T1(2, 1, 1); C(_CreateGuessChasingMovieListPanel()); break;
    case 69:
      m_nRowCount = 1;
      m_nTitleStyle = 13;
      T1(13, 1, 0);
      C(_CreateRankHotSearchControls());
      SetColorBackground(m_spColumnTemplate, 0x8044444F);
      m_spColumnTemplate->SetMargin(0, 0, 12, 20);
      _SetRootHidden(FALSE);
      end = 'N';
      break;
    case 70: case 72: m_bIsPlayerColumn = TRUE; m_nRowCount = 1; C(_CreateNewFeedsPlayerMovieControls()); break;
    case 71: m_nRowCount = 1; m_nTitleStyle = 12; m_nCardKind = 51; T1(12, 1, 0);
      _CreateGuessChasingTopFilterPanel();
      if (m_spColumnTemplate) m_spColumnTemplate->SetSlot(184, PwSlotValue::MakeInt(1));
      m_bBaseControlsFollowPaging = FALSE; end = 'N'; break;
    case 73: m_nRowCount = 1; m_nTitleStyle = 2; m_nCardKind = 54; T1(2, 1, 1); C(_CreateBaseControlsKind54()); end = 'N'; break;
    case 74: m_bIsPlayerColumn = TRUE; m_nRowCount = 2; m_nTitleStyle = 2; m_nCardKind = 55; T1(2, 2, 1);
      C(_CreateShortToLongVideoControls()); end = 'H'; break;
    case 76:
      m_bEnableGridPaging = FALSE;
      C(_CreateOwnContent<CFocusImageBingeWatchingColumnPanel>(
          m_spFocusImageBingeWatchingColumnPanel, m_spColumnTemplate.p, m_spColumnList.p, m_strChannelPageID,
          m_nColumnCount, m_pChannelPageCallBack, this, this));
      end = 'C';
      break;
    case 77: case 78: m_bIsPlayerColumn = TRUE; Set(2, 2, TRUE); m_nCardKind = 1; T1(2, 2, 1);
      C(emMode == 77 ? _CreateSportPlayerMovieControls() : _CreateShortVideoPlayerMovieControls()); end = 'H'; break;
    case 79: case 80: Set(emMode == 79 ? 2 : 3, 2, TRUE); G(emMode == 79 ? 2 : 3, 0, 0, 38, 0); T1(2, m_nRowCount, 1); break;
    case 82:
      Set(1, 2, TRUE);
      T1(2, 1, 1);
      C(_CreateOwnContent<CColumnSportMatchControls>(m_pColumnSportMatchControls, m_spColumnStackPanel.p,
                                                    _GetTitleTabList().p, m_strChannelPageID, m_nColumnCount,
                                                    m_lColumnIndex, m_pChannelPageCallBack, this));
      break;
    default: break;
  }
  switch (end) {
    case 'A': _SetRootHidden(FALSE); m_bIsCreated = TRUE; break;
    case 'C': _SetRootHidden(FALSE); m_bIsCreated = r; break;  // only when the carousel's Create succeeded
    case 'H': _SetRootHidden(TRUE); m_bIsCreated = TRUE; break;
    case 'N': case 'X': m_bIsCreated = TRUE; break;
    case 'L':
      if (m_pChannelListControls) m_pChannelListControls->Show(5);
      _SetRootHidden(FALSE);
      m_bIsCreated = TRUE;
      if (m_pChannelPageCallBack) m_pChannelPageCallBack->RestackColumns();
      break;
    case 'S': _SetRootHidden(FALSE); m_bIsCreated = TRUE; r = TRUE; break;
    case 'P':
      if (r) {
        _SetRootHidden(FALSE);
        m_bIsCreated = TRUE;
      } else {
        // A player column that failed keeps neither its player nor its grid.
        _DestroyPlayerColumnContents();
        _SetRootHidden(TRUE);
        m_bIsCreated = FALSE;
      }
      break;
  }
  _ReSize();
  return r;
}
