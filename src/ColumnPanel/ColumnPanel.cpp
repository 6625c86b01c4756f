/*
 * Runs one column of a channel page: it makes the root element, fills it with the contents, grids
 * and title bars of its mode, binds them to a data record and sizes the result. Create,
 * ResetParentFrame and PreCreateColumn store page, mode and index first and then meet in
 * _CreateColumnOrResetChannelList, which builds an uncreated column and rebinds a created one
 * through ResetColumnList. Answers to list requests come back through OnRequestFinish and run the
 * same rebind; the request id and the loading flags tie an answer to the binding that asked.
 * _ReSize derives sizes from mode, column count and title height, so it must run again once one of
 * them changes. ReleaseParent takes the panel off its page and keeps the root for another binding,
 * while Destroy gives the root up.
 */
#include "Records/RkRecord.h"
#include "ColumnPanel/ColumnPanel.h"
#include "com/ModuleNames.h"
#include "ChannelData/ColumnModes.h"
#include "ContentColumns/ColumnADControls.h"

#include "PosterCards/MoviesControls.h"

#include <algorithm>
#include <initializer_list>
#include <cwchar>
#include <span>

#include "basalt/RkData.h"
#include "basalt/RkTimer.h"
#include "glint32/Glint32.h"
#include "UtilPw.h"
#include "DataPreLoadAlbumList.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "Reports/ReportUserAction.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/KboFeedbackModel.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnPanel/ColumnPanelInternal.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "ColumnInterfaces/ColumnContentFrame.h"
#include "ContentColumns/ColumnMoviesControlsHolder.h"
#include "ColumnPanel/ExpandOrRecoverAlbum.h"
#include "FocusImages/TopGuessChaseControls.h"
#include "FocusImages/TopGuessChaseFilterControls.h"
#include "FeedColumns/SportPlayerMovieControls.h"
#include "FeedColumns/ShortVideoPlayerMovieControls.h"
#include "FeedColumns/ShortToLongVideoControls.h"
#include "ContentColumns/SeedMovieControls.h"
#include "ContentColumns/RankMovieControls.h"
#include "TrailerColumns/PlayerMovieControls.h"
#include "FeedColumns/NewFeedsPlayerMovieControls.h"
#include "TrailerColumns/GuessChasePlayerMovieControls.h"
#include "FeedColumns/FeedPlayerContentFrame.h"
#include "ContentColumns/ColumnPageControls.h"
#include "ContentColumns/BigMoviePanelWrapper.h"
#include "ContentColumns/BaseControls.h"
#include "TrailerColumns/AlbumPlayerMovieControls.h"
#include "ContentColumns/AlbumControls.h"
#include "ContentColumns/AlbumCoreTitleControls.h"
#include "Filters/ChannelListControls.h"
#include "Filters/TopFilterControls.h"
#include "ContentColumns/ColumnContentGameMatch.h"
#include "ContentColumns/ColumnMyGamesContainer.h"
#include "ContentColumns/ColumnSportMatchControls.h"
#include "ContentColumns/ColumnStarHeadControls.h"
#include "FocusImages/CycleImageColumnPanel.h"
#include "FocusImages/CycleImageRightChaseColumnPanel.h"
#include "FocusImages/CycleImageRightChaseExpandColumnPanel.h"
#include "FocusImages/FocusImageBingeWatchingColumnPanel.h"
#include "Filters/GuessChasingMovieListPanel.h"
#include "Filters/HotFilterControls.h"
#include "ContentColumns/PieceMoviesControls.h"
#include "ContentColumns/RankHotSearchControls.h"
#include "ContentColumns/RankStarRepresentativeMoviesPanel.h"
#include "FocusImages/TopFollowTVControls.h"
#include "ContentColumns/AccountCidListControls.h"
#include "ColumnPanel/UIColumnTemplate.h"

// A macro rather than a function, so that __LINE__ gives the line of the logging call. The
// variadic part starts with the format string and cannot be left out.
#define COLUMN_LOG(func, ...) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ColumnPanel", __LINE__, func, __VA_ARGS__)

using namespace column_panel_internal;

namespace {

// Tolerates a missing element and raises a negative height to 0, so callers may subtract without
// checking: a page height of 0 less 122 gives -122 and ends as 0. The width is passed on as it is.
void SizeOf(IPwElement* p, int cx, int cy) {
  if (p) p->SetSize(cx, std::max(0, cy));
}

// Tolerates a missing element like SizeOf, but does not clamp: _ResizeRankColumn passes a right
// margin of -2 for the last column of a row.
void MarginOf(IPwElement* p, int l, int t, int r, int b) {
  if (p) p->SetMargin(l, t, r, b);
}

}  // namespace

// Takes ownership and keeps two rules the lookups rely on: one content per kind, and the list
// sorted by kind. A null or a second content of a kind is refused with FALSE, and the refused
// object is deleted together with the parameter.
BOOL CColumnPanel::AddContent(std::unique_ptr<IColumnContent> spContent) {
  if (!spContent) return FALSE;
  const ColumnContentKind emKind = spContent->GetContentKind();
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
    if (sp->GetContentKind() == emKind) return FALSE;
  // Finds the first content of a higher kind, the place to insert before. With kinds numbered 2, 5
  // and 9 in the list, a 7 goes in front of the 9; a 10 finds nothing and goes to the end.
  auto it = std::find_if(m_vecContents.begin(), m_vecContents.end(),
                         [emKind](const std::unique_ptr<IColumnContent>& sp) { return sp->GetContentKind() > emKind; });
  m_vecContents.insert(it, std::move(spContent));
  // The revision also moves when Create, ResetParentFrame or PreCreateColumn sets a mode, so a
  // number that has not changed speaks for both the added contents and the mode.
  ++s_nContentsRevision;
  return TRUE;
}

// The pointer is borrowed from m_vecContents and dies with the content. Code that rebinds or
// destroys contents in between has to look the kind up again, as _ResetContents does.
IColumnContent* CColumnPanel::_FindContent(ColumnContentKind emKind) const {
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
    if (sp->GetContentKind() == emKind) return sp.get();
  return nullptr;
}

CColumnContentFrame* CColumnPanel::_ContentOfKind(ColumnContentKind emKind) const {
  IColumnContent* const pContent = _FindContent(emKind);
  return pContent ? pContent->GetContentFrame() : nullptr;
}

void CColumnPanel::_DestroyContent(ColumnContentKind emKind) {
  auto it =
      std::find_if(m_vecContents.begin(), m_vecContents.end(),
                   [emKind](const std::unique_ptr<IColumnContent>& sp) { return sp->GetContentKind() == emKind; });
  if (it == m_vecContents.end()) return;
  // The content leaves the list before its Destroy runs. A lookup made from inside Destroy then no
  // longer finds it, and a change to the list at that time cannot upset an iterator still in use
  // here.
  std::unique_ptr<IColumnContent> sp = std::move(*it);
  m_vecContents.erase(it);
  sp->Destroy();
}

// This and GetHotFilterControls hand out the same content. The second filter bar,
// m_pSecondHotFilterControls, is reached by neither.
CHotFilterControls* CColumnPanel::GetLeadHotFilterControls() { return _Content<CHotFilterControls>(); }
CHotFilterControls* CColumnPanel::GetHotFilterControls() { return _Content<CHotFilterControls>(); }
CAlbumControls* CColumnPanel::GetAlbumControls() const { return _Content<CAlbumControls>(); }

// The proxy stands between the models and the panel: it holds this panel as its owner until
// Destroy sets the owner to null, so an answer that outlives the panel has nobody to call. The
// preload helper is a plain pointer that Destroy deletes.
CColumnPanel::CColumnPanel() {
  m_spKboModelCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(static_cast<IKboModelCallback*>(this)));
  m_pDataPreLoadsAlbumList = new CDataPreLoadsAlbumList();
  m_spTimer->BindOnTimer(&CColumnPanel::OnTimer);
}

// The page pointer goes first, so teardown steps that test it leave the page alone. Destroy may
// already have run by then: the pointers it deletes are set to null, and deleting null does
// nothing.
CColumnPanel::~CColumnPanel() {
  m_pChannelPageCallBack = nullptr;
  m_pSecondHotFilterControls = nullptr;
  Destroy();
}

// A root that exists is kept, and the named parts are looked up in it again. FALSE means there is
// no root at all; a missing part does not fail the build, which is why later code tests the parts
// one by one.
BOOL CColumnPanel::_BuildRoot() {
  if (!m_spColumnTemplate) {
    auto layout = lx_meta::pw::MakeUIElement<ui::UIColumnTemplate>();
    layout->Create(nullptr);
    m_spColumnTemplate = layout->GetRoot();
  }
  if (!m_spColumnTemplate) return FALSE;
  m_spColumnMaskFrame = FindIn(m_spColumnTemplate, L"ColumnMaskFrame");
  m_spColumnMask = FindIn(m_spColumnTemplate, L"ColumnMask");
  m_spColumnStackPanel = FindIn(m_spColumnTemplate, L"ColumnStackPanel");
  m_spColumnMaskStackPanel = FindIn(m_spColumnTemplate, L"ColumnMaskStackPanel");
  m_spLineFrm = FindIn(m_spColumnTemplate, L"LineFrm");
  m_spChannelScrollViewBg = FindIn(m_spColumnTemplate, L"ChannelScrollViewBg");
  m_spChannelScrollViewBgPanel = FindIn(m_spColumnTemplate, L"ChannelScrollViewBgPanel");
  return TRUE;
}

// Names the root after the module id and completes the column key. With the key preset to "tv", an
// iId of 12 and the name "New" it becomes "tv.module_id_12|New". The key is appended to, so a
// caller must set it to its start value before each call, or the parts of two bindings would run
// together.
void CColumnPanel::_NameAndInsertRoot() {
  CString strName;
  if (m_emModuleStyle == kColumnModeChannelList)
    strName = L"ChannelList";
  else strName.Format(L"%d", rk_record::Number(m_spColumnList, L"iId", 0));
  m_spColumnTemplate->SetName(strName);
  // AddChild: 0 appends, n inserts at index n - 1.
  if (m_spParentFrame) m_spParentFrame->AddChild(m_spColumnTemplate, m_lColumnIndex < 0 ? 0 : m_lColumnIndex + 1);
  m_strColumnKey += L".module_id_";
  m_strColumnKey += strName;
  m_strColumnKey += L"|";
  m_strColumnKey += rk_record::Text(m_spColumnList, L"strName");
  // A grid made earlier (pre-created, or lent by another module) reports for
  // this module from now on.
  if (m_pMoviesControls) m_pMoviesControls->SetModuleKey(m_strColumnKey);
  if (m_pSecondMoviesControls) m_pSecondMoviesControls->SetModuleKey(m_strColumnKey);
}

void CColumnPanel::_ClearBindingState() {
  // Everything that belonged to the previous binding of a pooled panel.
  m_strRequestParam = L"";
  // InVisibleArea stops at this flag once the cards are filled. Left set, it would keep the next
  // binding's grids from getting theirs.
  m_bIsInVisibleArea = FALSE;
  m_bIsColumnLoading = FALSE;
  m_bIsMovieTheaterColumnLoading = FALSE;
  // An answer to a request of the previous binding is dropped.
  m_lRequestId = 0;
  // OnTimer knows the deadline by its timer id alone, so one left over from the old binding would
  // count against a request of the new one.
  RkTimer::EraseTimerCallback(m_spTimer, kRequestDeadlineTimer);
  m_bIsAlbumRow = FALSE;
}

// Binds a panel to page, parent and record and builds its root. The members are stored before the
// arguments are checked, so a call that returns FALSE for a null parent, a null record or an empty
// page id still leaves the panel with the new values. The root goes in before the contents are
// made, and _ReSize runs again later when titles or contents change the height.
BOOL CColumnPanel::Create(IPwElement* pParent, IRkData* pModule, const CString& strPageId, int emMode,
                          IChannelPageCallBack* pPage, int nColumnCount, LONG lColumnIndex,
                          const CString& strChannelId, BOOL bFlag,
                          ICCycleImageExpandColumnPanelCallback* pExtraCallback) {
  COLUMN_LOG(L"CColumnPanel::Create", L"[%s] begin", L"CColumnPanel::Create");
  m_spParentFrame = pParent;
  m_spColumnList = pModule;
  m_spOriginColumnList = pModule;
  m_nColumnCount = nColumnCount;
  m_pChannelPageCallBack = pPage;
  m_strChannelPageID = strPageId;
  m_lColumnIndex = lColumnIndex;
  m_emModuleStyle = emMode;
  ++s_nContentsRevision;
  // The two modes start equal but may part: m_emModuleStyle stays what the page asked for, while
  // the template mode is lowered when a short list needs fewer grid rows. Sizes and bindings
  // follow the template mode; the show rule and the channel-list checks follow the module style.
  m_emColumnTemplateMode = emMode;
  m_strColumnKey = strChannelId;
  m_pColumnExtraCallback = pExtraCallback;
  m_bIsPreCreated = FALSE;
  if (!pParent || !pModule || strPageId.IsEmpty()) return FALSE;
  if (!_BuildRoot()) return FALSE;
  _NameAndInsertRoot();
  // The root is already in the page here, so it is hidden until its contents stand and the show
  // rule has been applied.
  _SetRootHidden(TRUE);
  _EnsureAlbumExpand();
  _ReSize();
  return _CreateColumnOrResetChannelList(pModule, bFlag);
}

// Binds a panel that already has a root to another page and record; without a root it returns
// FALSE after the members are stored. It makes no root and does no sizing of its own: a created
// column is sized at the end of ResetColumnList. Old references and request state go first, so
// nothing of the last binding is mixed into the new one.
BOOL CColumnPanel::ResetParentFrame(IPwElement* pParent, IRkData* pModule, const CString& strPageId, int emMode,
                                    IChannelPageCallBack* pPage, int nColumnCount, LONG lColumnIndex, BOOL bFlag,
                                    ICCycleImageExpandColumnPanelCallback* pExtraCallback) {
  COLUMN_LOG(L"CColumnPanel::ResetParentFrame", L"[%s] begin", L"CColumnPanel::ResetParentFrame");
  m_spParentFrame.Release();
  m_spColumnList.Release();
  m_spOriginColumnList.Release();
  m_pColumnExtraCallback = nullptr;
  _ClearBindingState();
  m_spParentFrame = pParent;
  m_spColumnList = pModule;
  m_spOriginColumnList = pModule;
  m_nColumnCount = nColumnCount;
  m_pChannelPageCallBack = pPage;
  m_strChannelPageID = strPageId;
  m_lColumnIndex = lColumnIndex;
  // A small record of the last binding lowered the mode together with the
  // grid's rows: the style comes back with its own rows.
  if (m_emColumnTemplateMode != emMode)
    if (const ColumnModeRow* pRow = FindColumnModeRow(emMode); pRow && pRow->nRows != ColumnModeRow::kKeep)
      m_nRowCount = pRow->nRows;
  // The panel was lent for its own style; the style stays the pool key.
  m_emColumnTemplateMode = m_emModuleStyle = emMode;
  ++s_nContentsRevision;
  m_pColumnExtraCallback = pExtraCallback;
  m_bIsPreCreated = FALSE;
  m_strColumnKey = L"";
  if (!pParent || !pModule || strPageId.IsEmpty() || !m_spColumnTemplate) return FALSE;
  _NameAndInsertRoot();
  _SetRootHidden(TRUE);
  _EnsureAlbumExpand();
  return _CreateColumnOrResetChannelList(pModule, bFlag);
}

// Builds the column before its parent is known. The root is neither named nor inserted here;
// ResetParentFrame does both later, and titles made without a record then receive it through
// _BindNewTitles. Nothing is returned, so a failed root shows up as the FALSE of that later
// ResetParentFrame.
void CColumnPanel::PreCreateColumn(const CString& strPageId, int emMode, IChannelPageCallBack* pPage,
                                   int nColumnCount, LONG lColumnIndex, BOOL bFlag,
                                   ICCycleImageExpandColumnPanelCallback* pExtraCallback) {
  COLUMN_LOG(L"CColumnPanel::PreCreateColumn", L"[%s] begin", L"CColumnPanel::PreCreateColumn");
  m_pChannelPageCallBack = pPage;
  m_nColumnCount = nColumnCount;
  m_strChannelPageID = strPageId;
  m_lColumnIndex = lColumnIndex;
  m_emColumnTemplateMode = m_emModuleStyle = emMode;
  ++s_nContentsRevision;
  m_pColumnExtraCallback = pExtraCallback;
  m_strColumnKey = L"";
  m_bIsPreCreated = TRUE;
  if (!_BuildRoot()) return;
  _SetRootHidden(TRUE);
  _EnsureAlbumExpand();
  _ReSize();
  _CreateColumnOrResetChannelList(m_spColumnList, bFlag);
}

// Takes the column off its page but keeps the root, the titles and the first grid for the next
// binding. Without a root just the page is forgotten and the answer is FALSE. The page pointer is
// cleared last, so the contents and titles released before it can still reach the page through
// this panel.
BOOL CColumnPanel::ReleaseParent() {
  COLUMN_LOG(L"CColumnPanel::ReleaseParent", L"[%s] enter, strChannelPageID=%s  m_lColumnIndex:%d",
             L"CColumnPanel::ReleaseParent", m_strChannelPageID.GetString(), static_cast<int>(m_lColumnIndex));
  if (!m_spColumnTemplate) {
    m_strChannelPageID = L"";
    m_pChannelPageCallBack = nullptr;
    COLUMN_LOG(L"CColumnPanel::ReleaseParent", L"[%s] leave, !m_spColumnTemplate", L"CColumnPanel::ReleaseParent");
    return FALSE;
  }
  CComPtr<IPwElement> spParent;
  m_spColumnTemplate->GetParent(&spParent);
  // The element the root really sits in comes first; the remembered parent serves when the root
  // reports none.
  IPwElement* pFrom = spParent ? spParent.p : m_spParentFrame.p;
  if (pFrom && FAILED(pFrom->RemoveChild(m_spColumnTemplate))) pFrom->RemoveChild(m_spColumnTemplate);
  // The top filter, like the second hot filter below, is just forgotten here, not destroyed.
  m_pTopFilterControls = nullptr;
  _ForgetTopGuessChaseControls();
  m_pSecondHotFilterControls = nullptr;
  // The grid gives its cards back and forgets the page.
  if (m_pMoviesControls) m_pMoviesControls->ResetParentFrame(nullptr, nullptr, nullptr);
  _ReleaseContents();
  if (m_pExpandOrRecoverAlbum) m_pExpandOrRecoverAlbum->DetachCallBack(nullptr);
  if (m_pColumnTitleControls) m_pColumnTitleControls->ReleaseParent(nullptr);
  if (m_pSecondColumnTitleControls) m_pSecondColumnTitleControls->ReleaseParent(nullptr);
  _ClearBindingState();
  m_strChannelPageID = L"";
  m_pChannelPageCallBack = nullptr;
  COLUMN_LOG(L"CColumnPanel::ReleaseParent", L"[%s] leave", L"CColumnPanel::ReleaseParent");
  return TRUE;
}

// The comparison matters: a page that is closing must not cut off a panel which has meanwhile been
// bound to another page.
void CColumnPanel::ForgetPageCallback(IChannelPageCallBack* pPage) {
  if (pPage && m_pChannelPageCallBack == pPage) m_pChannelPageCallBack = nullptr;
}

// Ends the column. Answers are cut off first, then the contents, the grid, the album expander and
// the titles go while the elements they were built in are still held; the timers follow, and the
// element references come last. Each deleted pointer is set to null, so a second call finds
// nothing left to delete.
void CColumnPanel::Destroy() {
  m_pSecondHotFilterControls = nullptr;
  // A request answer that arrives later reaches nobody.
  if (m_spKboModelCallbackProxy) m_spKboModelCallbackProxy->SetOwner(nullptr);
  m_spColumnList.Release();
  m_spOriginColumnList.Release();
  _DestroyContents();
  if (m_pMoviesControls) m_pMoviesControls->Destroy();
  m_pMoviesControls.reset();
  // The page's strip outlives the column: it must not call it back.
  _ForgetTopGuessChaseControls();
  if (m_pExpandOrRecoverAlbum) {
    m_pExpandOrRecoverAlbum->Destroy();
    delete m_pExpandOrRecoverAlbum;
    m_pExpandOrRecoverAlbum = nullptr;
  }
  if (m_pColumnTitleControls) m_pColumnTitleControls->Destroy();
  delete m_pColumnTitleControls;
  m_pColumnTitleControls = nullptr;
  if (m_pSecondColumnTitleControls) m_pSecondColumnTitleControls->Destroy();
  delete m_pSecondColumnTitleControls;
  m_pSecondColumnTitleControls = nullptr;
  delete m_pDataPreLoadsAlbumList;
  m_pDataPreLoadsAlbumList = nullptr;
  RkTimer::EraseTimerCallback(m_spTimer, 0);
  m_spTimer->UnbindAll();
  // A page takes a column out of the panel it keeps its rows in; a top
  // column sits elsewhere and would stay in the page's tree.
  if (m_spColumnTemplate) {
    CComPtr<IPwElement> spParent;
    if (m_spColumnTemplate->GetParent(&spParent) == S_OK && spParent) spParent->RemoveChild(m_spColumnTemplate);
  }
  m_spChannelScrollViewBgPanel.Release();
  m_spChannelScrollViewBg.Release();
  m_spLineFrm.Release();
  m_spColumnMaskStackPanel.Release();
  m_spColumnMask.Release();
  m_spColumnMaskFrame.Release();
  m_spColumnStackPanel.Release();
  m_spColumnTemplate.Release();
  m_spParentFrame.Release();
  m_pChannelPageCallBack = nullptr;
}

// Passes a new column count to the parts and then sizes the column itself. The title bars are laid
// out before _ReSize because it reads their height. Nothing happens without a root, and the old
// count then stays.
void CColumnPanel::Layout(int nColumnCount) {
  if (!m_spColumnTemplate) return;
  m_nColumnCount = nColumnCount;
  using K = ColumnContentKind;
  // Looks the kinds up in the order written in each call, not in the sorted order of the list, and
  // skips those the column does not have.
  auto LayOut = [this, nColumnCount](std::initializer_list<K> kinds) {
    for (K emKind : kinds)
      if (IColumnContent* const pContent = _FindContent(emKind)) pContent->Layout(nColumnCount);
  };
  // With a second grid beside it the first one gives up two columns: of 6 it lays out 4.
  if (m_pMoviesControls) m_pMoviesControls->Layout(m_bHasSecondMoviesControls ? nColumnCount - 2 : nColumnCount);
  LayOut({K::kAlbumRow, K::kShortToLongVideo, K::kSportPlayer, K::kShortVideoPlayer});
  if (m_pColumnTitleControls) m_pColumnTitleControls->LayoutForColumnCount(nColumnCount);
  if (m_pSecondColumnTitleControls) m_pSecondColumnTitleControls->LayoutForColumnCount(nColumnCount);
  LayOut({K::kPieceMovies});
  if (m_pColumnMoviesControlsHolder) m_pColumnMoviesControlsHolder->Layout(nColumnCount);
  LayOut({K::kAd, K::kCycleImage, K::kBingeWatching, K::kRightChase, K::kRightChaseExpand});
  // The grid took the full width again: the seed panel keeps its column.
  if (m_emColumnTemplateMode == kColumnModeSeed && _Content<CSeedMovieControls>()) ShowSeedPanel(m_bIsShowSeedPanel);
  LayOut({K::kTrailerPlayer, K::kPageControls, K::kHotFilter, K::kRank, K::kBaseControls, K::kGuessChasePlayer,
          K::kNewFeedsPlayer, K::kGuessChasingList, K::kTopFollowTV});
  if (m_pSecondMoviesControls) m_pSecondMoviesControls->Layout(nColumnCount);
  LayOut({K::kChannelList});
  if (m_pTopFilterControls) m_pTopFilterControls->Layout(nColumnCount);
  if (m_pSecondHotFilterControls) m_pSecondHotFilterControls->Layout(nColumnCount);
  LayOut({K::kStarHead, K::kHotSpotsPlayer});
  if (m_pExpandOrRecoverAlbum) m_pExpandOrRecoverAlbum->Layout(nColumnCount);
  LayOut({K::kAlbumPlayer, K::kAccountCidList, K::kGameMatch, K::kMyGames});
  if (m_pTopGuessChaseControls) m_pTopGuessChaseControls->Layout(nColumnCount);
  LayOut({K::kTopGuessChaseFilter});
  _ReSize();
  // These take the column's new size.
  LayOut({K::kRankStar, K::kAlbumCoreTitle, K::kSportMatch});
}

// Sizes the channel-list column by its results. For 5 columns and 12 results there are (12 + 4) /
// 5 = 3 rows; at 320 a row that makes 3 * 320 + 40 = 1000, or 550 at 170 a row for result style 1,
// plus the filter panel while its options are shown. The width is 5 * 200 + 20 = 1020.
void CColumnPanel::UpdateChannelListSize(BOOL bListFlag) {
  if (m_emModuleStyle != kColumnModeChannelList || !m_spColumnTemplate) return;
  const int w = m_nColumnCount * 200 + 20;
  CChannelListControls* const pList = _Content<CChannelListControls>();
  if (pList) pList->NotifySortPanel(bListFlag);
  const int nResults = pList ? pList->GetResultCount() : 0;
  int h = 0;
  // A result count above zero also proves that pList is set, so the branch may use it unchecked;
  // the test of the column count guards the division.
  if (nResults > 0 && m_nColumnCount > 0) {
    const int nRows = (nResults + m_nColumnCount - 1) / m_nColumnCount;
    h = nRows * (pList->GetResultStyle() == 1 ? 170 : 320) + 40;
    if (!pList->IsFilterOptionsHidden()) h += pList->GetFilterPanelHeight();
  } else {
    // Without results the list takes the page's list area.
    h = GetListAreaHeight();
    // Room of 84 is left free while no state view is shown: a list area of 700 gives 616. A small
    // area could go below zero, which the clamp after this turns into 0.
    if (!pList || !pList->IsStateViewShown()) h -= 84;
  }
  // The height is the column's own, never its top.
  m_nChannelListHeight = std::max(0, h);
  SizeOf(m_spColumnTemplate, w, m_nChannelListHeight);
  CComPtr<IPwElement> spStack, spFrame;
  m_spColumnTemplate->FindChild(L"FilterResultStackPanel", &spStack);
  m_spColumnTemplate->FindChild(L"FilterResultFrame", &spFrame);
  if (spStack && spFrame) {
    SIZE size{};
    spFrame->GetSize(&size);
    spStack->SetSize(size.cx, size.cy);
  }
}

// Stretches the column to the page less 122: a page height of 800 gives 678. Without a page the
// result is -122, which SizeOf turns into 0. The feeds player is told last, when root and stack
// have their new size.
void CColumnPanel::FitColumnToPageHeight() {
  const int w = m_nColumnCount * 200 + 20;
  const int h = (m_pChannelPageCallBack ? m_pChannelPageCallBack->GetPageContentHeight() : 0) - 122;
  SizeOf(m_spColumnTemplate, w, h);
  SizeOf(m_spColumnStackPanel, w, h);
  if (CNewFeedsPlayerMovieControls* const p = _Content<CNewFeedsPlayerMovieControls>()) p->OnPageSizeChanged();
}

// A hidden column ends where it begins, so it takes up no height. With a top of 300 and a height
// of 250 the answer is 550 while shown and 300 while hidden.
int CColumnPanel::GetColumnBottom() {
  if (!m_spColumnTemplate) return m_nColumnTop;
  BOOL bHidden = FALSE;
  m_spColumnTemplate->GetHidden(&bHidden);
  if (bHidden) return m_nColumnTop;
  return m_nColumnTop + GetColumnHeight();
}

int CColumnPanel::GetColumnHeight() {
  if (!m_spColumnTemplate) return 0;
  SIZE size{};
  m_spColumnTemplate->GetSize(&size);
  return size.cy;
}

SIZE CColumnPanel::GetColumnSize() {
  SIZE size{};
  if (m_spColumnTemplate) m_spColumnTemplate->GetSize(&size);
  return size;
}

void CColumnPanel::SetColumnSize(int cx, int cy) {
  if (m_spColumnTemplate) m_spColumnTemplate->SetSize(cx, cy);
}

// Takes each change of the visible range. The channel list uses it to move its filter bar and to
// size itself, and leaves before the card logic; for other columns it decides when the cards are
// filled.
void CColumnPanel::InVisibleArea(int nTop, int nBottom, BOOL bIgnored, BOOL bListFlag) {
  if (m_emModuleStyle == kColumnModeChannelList) {
    _FollowTopFilterBar(nTop);
    UpdateChannelListSize(bListFlag);
    return;
  }
  // The guess-chase list follows every change of the visible range.
  if (CGuessChasingMovieListPanel* const pGuess = _Content<CGuessChasingMovieListPanel>())
    pGuess->InVisibleArea(FALSE, bListFlag);
  // The cards are filled once per binding, so later calls end here. A hidden column leaves without
  // setting the flag and therefore gets its turn when it is shown and the range is reported again.
  if (m_bIsInVisibleArea || !m_spColumnTemplate) return;
  BOOL bHidden = FALSE;
  m_spColumnTemplate->GetHidden(&bHidden);
  if (bHidden) return;
  // The first time the column comes within reach of the visible bottom its
  // grids fill their cards; never again. Each content has its own rule.
  if (CColumnContentFrame::IsNearView(m_nColumnTop, nBottom)) {
    // A grid built while the column was hidden has no cards yet: its binding
    // pass runs now.
    if (m_pMoviesControls) {
      // Set before the cards are made, so that an InVisibleArea call coming from inside the grid
      // stops at the flag instead of starting a second pass.
      m_bIsInVisibleArea = TRUE;
      m_pMoviesControls->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
    }
    if (m_pSecondMoviesControls) {
      m_bIsInVisibleArea = TRUE;
      m_pSecondMoviesControls->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
    }
    if (m_pColumnMoviesControlsHolder) {
      m_bIsInVisibleArea = TRUE;
      m_pColumnMoviesControlsHolder->ResetMovieTemplate(TRUE, FALSE);
    }
  }
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
    if (sp->OnColumnInView(m_nColumnTop, nTop, nBottom)) m_bIsInVisibleArea = TRUE;
}

// Swaps the list's own filter options for the page's folded bar, so that one of the two is shown
// at a time. With an offset of 200 the bar takes over from nTop 190 on; at nTop 0 it stays away
// even if the offset is 10 or less. The margin and sort-panel settings at the end apply on both
// paths.
void CColumnPanel::_FollowTopFilterBar(int nTop) {
  CChannelListControls* pList = _Content<CChannelListControls>();
  if (!m_pTopFilterControls || !m_pChannelPageCallBack || !pList) return;
  const BOOL bPanelShown = m_pChannelPageCallBack->IsShowingChannelList();
  const int nPageType = m_pChannelPageCallBack->GetNavigateType();
  const int nThreshold = m_pChannelPageCallBack->GetChannelListTopOffset();
  // Scrolled past the list's own filters: the page's bar stands in, folded.
  if (nTop >= nThreshold - 10 && nTop != 0 && (bPanelShown || nPageType == 5)) {
    m_pTopFilterControls->ShowBar(TRUE);
    m_pTopFilterControls->SetFilterFolded(TRUE);
    pList->ShowFilterOptions(FALSE);
    m_pTopFilterControls->Layout(m_nColumnCount);
  } else {
    m_pTopFilterControls->ShowBar(FALSE);
    pList->ShowFilterOptions(TRUE);
  }
  if (nPageType == 5 && bPanelShown && pList->IsFilterOptionPanelTall()) pList->ExpandFilterPanel(TRUE);
  pList->SetResultPanelMargin(RECT{});
  pList->SetSortPanelFlag(FALSE);
}

void CColumnPanel::RecycleMovieTemplate() {
  if (m_pMoviesControls) m_pMoviesControls->RecycleMovieTemplate();
  if (m_pSecondMoviesControls) m_pSecondMoviesControls->RecycleMovieTemplate();
  if (m_pColumnMoviesControlsHolder) m_pColumnMoviesControlsHolder->RecycleMovieTemplate();
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
    if (sp->RecyclesWithColumn()) sp->RecycleMovieTemplate();
}

// Tells whether InVisibleArea has something to do for this column. It has to name the same
// receivers: a grid served there but missing here would look like a column that need not be told.
bool CColumnPanel::HearsVisibleArea() const {
  if (m_emModuleStyle == kColumnModeChannelList || m_pMoviesControls || m_pSecondMoviesControls ||
      m_pColumnMoviesControlsHolder)
    return true;
  return std::any_of(m_vecContents.begin(), m_vecContents.end(),
                     [](const std::unique_ptr<IColumnContent>& sp) { return sp->HearsVisibleArea() != FALSE; });
}

void CColumnPanel::ResetMovieTemplate(BOOL bVisible, int a, int b, int c) {
  if (m_pMoviesControls) m_pMoviesControls->ResetMovieTemplate(bVisible, a, b, c);
  if (m_pSecondMoviesControls) m_pSecondMoviesControls->ResetMovieTemplate(bVisible, a, b, c);
  if (m_pColumnMoviesControlsHolder) m_pColumnMoviesControlsHolder->ResetMovieTemplate(bVisible, a);
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents) sp->ResetCards(bVisible, a, b, c);
}

// Restarts the refresh of a movie-theater list. The running timer is erased even when the new
// record names no interval, so a record without one switches the refresh off.
void CColumnPanel::StartMovieTheaterRefreshTimer() {
  const int nSeconds = rk_record::Number(m_spColumnList, L"TimingUpdateMovieTheater", 0);
  RkTimer::EraseTimerCallback(m_spTimer, kMovieTheaterRefreshTimer);
  // Less than 60 seconds counts as no refresh. The product is made in 64 bits and capped at
  // 0x7FFFFFFF: 300 seconds give 300000 ms, while 2147484 seconds or more would pass the limit and
  // stay at 2147483647.
  if (nSeconds >= 60)
    RkTimer::SetInterval(static_cast<UINT>(std::min<long long>(nSeconds * 1000LL, 0x7FFFFFFF)), m_spTimer,
                         kMovieTheaterRefreshTimer);
}

void CColumnPanel::StopColumnTimers() { RkTimer::EraseTimerCallback(m_spTimer, kMovieTheaterRefreshTimer); }

BOOL CColumnPanel::IsColumnVisible() { return IsColumnShown(); }

// Reads the root's own state, not its scroll position; QueryColumnPanelIsInVisibleArea asks the
// page for that. Both flags start as FALSE, so a root that fails to report its visibility counts
// as not shown.
BOOL CColumnPanel::IsColumnShown() {
  if (!m_spColumnTemplate) return FALSE;
  BOOL bHidden = FALSE, bVisible = FALSE;
  m_spColumnTemplate->GetHidden(&bHidden);
  m_spColumnTemplate->GetVisible(&bVisible);
  return !bHidden && bVisible;
}

// The three steps lead from the record to its first entry, the entry's first list and that list's
// first item; an empty context there means there is no further page.
BOOL CColumnPanel::CanRequestNextPage() {
  if (m_emModuleStyle == kColumnModeMovieTheater) return FALSE;
  CComPtr<IRkData> spFirst = ChildAt(ChildAt(ChildAt(m_spColumnList, 0), 0), 0);
  return !rk_record::Text(spFirst, L"strPageContext").IsEmpty();
}

// Gives the column new data, or the same record once more. A negative index keeps the present
// place. An opened album row is closed first, because it belongs to the data about to be replaced.
// With a null record a built column drops its record in ResetColumnList and ends up hidden unless
// its title has tabs.
BOOL CColumnPanel::ReloadColumnData(int nColumnIndex, IRkData* pModule, BOOL bRefreshByUser) {
  if (nColumnIndex >= 0) m_lColumnIndex = nColumnIndex;
  if (IsAlbumExpanded()) RecoverAlbum();
  if (pModule) pModule->SetString(L"nPageContext", L"0");
  if (pModule && pModule != m_spColumnList.p) {
    m_spColumnList = pModule;
    m_spOriginColumnList = pModule;
  }
  return _CreateColumnOrResetChannelList(pModule, bRefreshByUser);
}

CString CColumnPanel::GetColumnName() { return rk_record::Text(m_spColumnList, L"strName"); }

// Keeps the wish and the result apart: m_bIsColumnShow takes bShow as given, while the root also
// stays hidden when the page is showing its channel list, except on a page of type 5. The visible
// range is reported again just when the hidden state really changed, as a column that comes back
// may still need its cards.
void CColumnPanel::OnShowColumnPanel(BOOL bShow) {
  if (!m_spColumnTemplate) return;
  m_bIsColumnShow = bShow;
  BOOL bWasHidden = FALSE;
  m_spColumnTemplate->GetHidden(&bWasHidden);
  BOOL bShowRoot = bShow && (!m_pChannelPageCallBack || m_pChannelPageCallBack->GetNavigateType() == 5 ||
                             !m_pChannelPageCallBack->IsShowingChannelList());
  m_spColumnTemplate->SetHidden(!bShowRoot);
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->RestackColumns();
  if (bWasHidden != !bShowRoot && m_pChannelPageCallBack) m_pChannelPageCallBack->UpdateVisibleArea(0, 0, 0, 0);
}

// A page that is loading counts as well, so RequestNextPageData sends nothing for a column while
// its page is being filled.
BOOL CColumnPanel::IsColumnLoading() {
  if (m_bIsColumnLoading) return TRUE;
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->IsPageLoading() : FALSE;
}

RECT CColumnPanel::GetScrollPanelRect() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetScrollPanelRect() : RECT{};
}
RECT CColumnPanel::GetScrollViewRect() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetScrollViewRect() : RECT{};
}
BOOL CColumnPanel::IsElementInVisibleArea(IPwElement* pElement) {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->IsElementInVisibleArea(pElement) : FALSE;
}
// Without a page the answer is an empty weak_ptr, so callers must test what lock() gives them.
std::weak_ptr<CMovieTemplateManager> CColumnPanel::GetMovieTemplateManager() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetMovieTemplateManager()
                                : std::weak_ptr<CMovieTemplateManager>();
}
BOOL CColumnPanel::QueryColumnPanelIsInVisibleArea() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->IsElementInVisibleArea(m_spColumnTemplate) : FALSE;
}

void CColumnPanel::_SetRootHidden(BOOL bHidden) {
  if (m_spColumnTemplate) m_spColumnTemplate->SetHidden(bHidden);
}

// Three modes stay shown in the channel-list view too: the list itself and the two filter columns.
// The others need their own rule and a page that is not showing its channel list.
BOOL CColumnPanel::_ShowRule() {
  const int m = m_emModuleStyle;
  if (m == kColumnModeChannelList || m == kColumnModeHotFilter || m == kColumnModeGuessChaseTopFilter) return TRUE;
  if (!_OwnShowRule()) return FALSE;
  if (m_pChannelPageCallBack && m_pChannelPageCallBack->IsShowingChannelList()) return FALSE;
  return TRUE;
}

// Refuses just an advertisement column whose content exists and has no advertisement. While that
// content has not been made the answer is TRUE, so the missing content alone does not hide the
// column.
BOOL CColumnPanel::_OwnShowRule() {
  return m_emModuleStyle == kColumnModeAd && _Content<CColumnADControls>() &&
                 !_Content<CColumnADControls>()->IsHaveAD()
             ? FALSE
             : TRUE;
}

// The common end of creating, rebinding and reloading. It builds or rebinds, decides whether the
// root is hidden, and leaves in m_bIsColumnShow what the page later shows the column by.
BOOL CColumnPanel::_CreateColumnOrResetChannelList(IRkData* pModule, BOOL bRefreshByUser) {
  COLUMN_LOG(L"CColumnPanel::_CreateColumnOrResetChannelList",
             L"[%s]enter m_strChannelPageID=%s, m_lColumnIndex=%d m_bIsCreated=%d",
             L"CColumnPanel::_CreateColumnOrResetChannelList", m_strChannelPageID.GetString(),
             static_cast<int>(m_lColumnIndex), m_bIsCreated);
  m_bIsColumnShow = TRUE;
  // Read once before the work, so the steps below still know which path was taken if the build
  // changes m_bIsCreated.
  const BOOL bReset = m_bIsCreated;
  if (bReset) {
    // Existing contents are rebound to the record, not built again.
    m_bIsColumnShow &= ResetColumnList(pModule, bRefreshByUser, FALSE) & 1;
  } else {
    m_bIsColumnShow &= _CreateColumnPanel(m_emColumnTemplateMode, 0, bRefreshByUser) & 1;
    _BindNewTitles(true);
    m_bIsColumnShow &= _ShowRule();
    if (m_pChannelPageCallBack) {
      if (_Content<CColumnADControls>()) {
        _Content<CColumnADControls>()->InVisibleArea(FALSE);
        // With the flag cleared the InVisibleArea call below does not stop early, so an
        // advertisement column gets its full first pass.
        m_bIsInVisibleArea = FALSE;
      }
      // A column built inside the visible range gets its cards now, without waiting for the next
      // scroll.
      InVisibleArea(m_pChannelPageCallBack->GetVisibleAreaTop(), m_pChannelPageCallBack->GetVisibleAreaBottom(), FALSE,
                    FALSE);
    }
  }
  // Read after the build or rebind: the contents made or rebound just now
  // take part.
  const BOOL bShow = _ShowRule();
  const bool bMultiTab = m_pColumnTitleControls && m_pColumnTitleControls->GetTitleStyle() == 2;
  if (!m_bIsColumnShow && !bMultiTab) {
    CString strText;
    strText.Format(L"[%s]通栏创建失败，隐藏通栏 m_strChannelPageID=%s, m_lColumnIndex=%ld, isMutilTabColumn=%d",
                   L"CColumnPanel::_CreateColumnOrResetChannelList", m_strChannelPageID.GetString(),
                   static_cast<long>(m_lColumnIndex), bMultiTab ? 1 : 0);
    KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ColumnPanel", __LINE__,
                         L"CColumnPanel::_CreateColumnOrResetChannelList", strText);
    _SetRootHidden(TRUE);
  } else if (bReset) {
    // A rebind sets the root either way, as an earlier record may have left it hidden. After a
    // fresh build the root is at most hidden here, never shown, because the mode's builder has
    // already decided how to leave it.
    _SetRootHidden(!bShow);
  } else if (!bShow) {
    _SetRootHidden(TRUE);
  }
  // The shown flag is the column's own choice, apart from the channel-list
  // view: the page shows the columns by it after each load. A multi-tab
  // column stays after a failed build, unless the build left a new column
  // hidden (a player column undone, contents with nothing to show); an
  // advertisement column without its advertisement does not stay.
  const BOOL bResult = m_bIsColumnShow;
  BOOL bHidden = FALSE;
  if (m_spColumnTemplate) m_spColumnTemplate->GetHidden(&bHidden);
  const bool bKeepTabColumn = bMultiTab && (bReset || !bShow || !bHidden);
  m_bIsColumnShow = (bResult || bKeepTabColumn) && _OwnShowRule() ? TRUE : FALSE;
  // The plain answer of the build or rebind, not the flag set above. A tabbed column whose rebind
  // failed returns FALSE and still keeps m_bIsColumnShow at TRUE.
  return bResult;
}

void CColumnPanel::_BindNewTitles(bool bContentsBuilt) {
  // A title built without the column's record gets it now, with the rows
  // and page turn its mode built it with. One built with it counts its pages
  // again once the contents exist: built before its grid, it counted them
  // without the grid's offset and reserved columns.
  if (!m_spColumnList) return;
  bool bBound = false;
  for (CColumnTitleControls* pTitle : {m_pColumnTitleControls, m_pSecondColumnTitleControls}) {
    if (!pTitle) continue;
    if (!pTitle->GetModuleData())
      bBound |= pTitle->BindColumn(m_spColumnList, this, m_nColumnCount, pTitle->GetRowCount(), 0,
                                   pTitle->GetEnablePageTurn()) != 0;
    else if (bContentsBuilt)
      bBound |= pTitle->UpdateForColumnContents() != 0;
  }
  // Title height is part of the column's height, so one resize follows after both titles have been
  // handled, and none if neither changed.
  if (bBound) _ReSize();
}

// Without a title bar the first tab counts as selected, so the list lookups end at list 0.
int CColumnPanel::_GetTitleTabIndex() {
  return m_pColumnTitleControls ? m_pColumnTitleControls->m_nSelectedTabIndex : 0;
}

// Resizing -------------------------------------------------------------------

void CColumnPanel::_CheckLayoutHeight(int nHeight) {
  // Tells the page when a focus-image column changes height, say from 260 to 310 after a new
  // column count. The first height is just recorded, since 0 means that the column has not been
  // sized before.
  if (nHeight == m_nLastLayoutHeight) return;
  // The column was placed once with another height: the page places again.
  if (m_nLastLayoutHeight != 0 && m_pChannelPageCallBack) m_pChannelPageCallBack->RestackColumns();
  m_nLastLayoutHeight = nHeight;
}

// The line is hidden while an album row is open. The mask stack is sized before the test because a
// template without the line needs it as well.
void CColumnPanel::_PlaceAlbumLine(int w, int nTop) {
  SizeOf(m_spColumnMaskStackPanel, w, 300);
  if (!m_spLineFrm) return;
  m_spLineFrm->SetHidden(IsAlbumExpanded());
  m_spLineFrm->SetMargin(0, nTop, 0, 0);
  m_spLineFrm->SetSize(w, 1);
}

// Sizes one rank column and finds its place in the row. With 5 columns there are 3 to a row, 317
// wide and 15 apart; with 6 there are also 3, with 4 there are 2, both 380 wide and 12 apart.
void CColumnPanel::_ResizeRankColumn(int H, int t) {
  // Rank columns stand side by side, p to a row.
  const int n = m_nColumnCount;
  int rw = 380, rh = H;
  if (n == 5) {
    rw = 317;
    rh = m_emColumnTemplateMode == kColumnModeRank ? 512 : 545;
  }
  const int p = n == 5 ? 3 : n / 2;
  // A count of 1 gives 1 / 2 = 0 to a row, and the remainders below would divide by zero.
  if (p == 0) return;
  const int b = n == 5 ? 15 : 12;
  int m = b;
  if (m_pChannelPageCallBack) {
    // The last column of a row has no right spacing.
    const bool bLast = m_pChannelPageCallBack->GetNavigateType() == 2 ? m_lColumnIndex % p == 0
                                                                       : (m_lColumnIndex + 1) % p == 0;
    if (bLast) m = 0;
  }
  SizeOf(m_spColumnTemplate, rw, rh);
  MarginOf(m_spColumnTemplate, 0, 0, m - 2, 20);
  MarginOf(m_spColumnStackPanel, 0, t, 0, 0);
  SizeOf(m_spColumnStackPanel, rw, rh - t);
}

// Gives root and stack their place and size by mode. For 6 columns W is 1200 and w is 1220. g is
// the gap above the column, 0 for the page's first and 10 for others, t is the title height, and H
// comes from the table for modes 0 to 82 and is 0 outside that range, which keeps the index valid.
// The title must have its final height before this runs.
void CColumnPanel::_ReSize() {
  if (!m_spColumnTemplate || !m_spColumnStackPanel) return;
  IPwElement* R = m_spColumnTemplate;
  IPwElement* S = m_spColumnStackPanel;
  const int n = m_nColumnCount;
  const int W = n * 200, w = W + 20;
  const int g = IsFirstColumnOfPage() ? 0 : 10;
  const int mode = m_emColumnTemplateMode;
  const int H = mode >= 0 && mode <= 82 ? g_nColumnModeHeights[mode] : 0;
  const int t = GetTitleHeight();
  const int A = ByColumns(n, 260, 260, 310, 400, 400);
  const int B = ByColumns(n, 261, 261, 310, 400, 400);
  // The usual case: the root has no margin, and the stack is pushed down to leave room for title
  // and gap. Heights pass through SizeOf, so a negative one becomes 0.
  auto Rows = [&](int rootH, int stackTop, int stackW, int stackH, int stackLeft = 0, int stackRight = 0) {
    MarginOf(R, 0, 0, 0, 0);
    SizeOf(R, w, rootH);
    MarginOf(S, stackLeft, stackTop, stackRight, 0);
    SizeOf(S, stackW, stackH);
  };
  // The same with the stack sized before its margin is set.
  auto RowsSizeFirst = [&](int rootH, int stackTop, int stackW, int stackH, int stackLeft = 0) {
    MarginOf(R, 0, 0, 0, 0);
    SizeOf(R, w, rootH);
    SizeOf(S, stackW, stackH);
    MarginOf(S, stackLeft, stackTop, 0, 0);
  };
  switch (mode) {
    case kColumnModeCycleImage: case kColumnModeCycleImageRightChase: case kColumnModeCycleImageRightChaseExpand:
      MarginOf(R, 0, 0, 0, 0);
      SizeOf(R, w, A + g + 14);
      // The height passed on leaves out the gap. A column that just becomes the first on its page
      // therefore does not make the page restack from here.
      _CheckLayoutHeight(A);
      break;
    case kColumnModeFocusImageBingeWatching:
      MarginOf(R, 0, 0, 0, 0);
      SizeOf(R, w, B + g + 14);
      _CheckLayoutHeight(B);
      break;
    case kColumnModeCycleRightExpand: {
      // Without a title bar 72 is kept free all the same, so that a height of 260 leaves the stack
      // 260 - 72 = 188.
      const int t2 = m_pColumnTitleControls ? t : 72;
      RowsSizeFirst(A, t2, w, A - t2);
      _CheckLayoutHeight(A);
      break;
    }
    case kColumnModeCycleImageRightChaseAd:
      MarginOf(R, 0, 10, 0, 14);
      SizeOf(R, w, 310);
      MarginOf(S, 0, 0, 0, 0);
      SizeOf(S, w, 310);
      _CheckLayoutHeight(310);
      break;
    case kColumnModeHotFilter:
      SizeOf(R, W, 34);
      MarginOf(S, 0, 0, 0, 0);
      SizeOf(S, W, 34);
      break;
    case kColumnModeSeed: case kColumnModeHoriOneRow: case kColumnModeHoriTwoRows: case kColumnModeHoriThreeRows:
    case kColumnModeVertOneRow: case kColumnModeVertTwoRows: case kColumnModeVertThreeRows: case kColumnModeBigMovie:
    case kColumnModeAd: case kColumnModeHeightenBigMovie: case kColumnModePieceMovies: case kColumnModeMoviesHolder:
    case kColumnModeMusicBigMovie:
    case kColumnModeMVBigMovie: case kColumnModeDetailMovie: case kColumnModeDetailBigMovie:
    case kColumnModeTicketsMovie: case kColumnModePlayer: case kColumnModeLabelFilter: case kColumnModeTopFollowTV:
    case kColumnModeAttentionVert: case kColumnModeScheduleHori: case kColumnModePlayerPaged:
    case kColumnModeScheduleVert: case kColumnModeOfficialPlayer:
    case kColumnModeAlbumPlayerTwoRows: case kColumnModeGameHot: case kColumnModeGameMatch:
    case kColumnModeMovieTheater: case kColumnModeAdTwo: case kColumnModeGuessChasingRankingVert:
    case kColumnModeGuessChasingList: case kColumnModeGameRecommend: case kColumnModeHoriTwoRowsAlbum:
    case kColumnModeGameHotTwoRows: case kColumnModeGameHotThreeRows:
      // With H 300, a title of 40 and a gap of 10 the root becomes 364 high and the stack starts
      // at 50, which leaves 14 below it. For the page's first column the same numbers give 354 and
      // 40.
      Rows(H + t + g + 14, t + g, w, H);
      break;
    case kColumnModeDarkHori: case kColumnModeDarkVert:
      Rows(H + t + g + 14, t + g - 1, W - 20, H);
      break;
    case kColumnModePageControls:
      SizeOf(R, w, 0);
      // The web-page column has no title: its page starts at the top, or
      // the height it asks for would be cut by the title's room.
      MarginOf(S, 0, 0, 0, 0);
      break;
    case kColumnModeChannelList:
      UpdateChannelListSize(FALSE);
      COLUMN_LOG(L"CColumnPanel::_ReSize", L"[%s] wt=%d", L"CColumnPanel::_ReSize", w);
      break;
    case kColumnModeStarHead:
      RowsSizeFirst(H + 24, 10, w, H, 36);
      break;
    case kColumnModeHotSpotsPlayer: {
      const int h = m_strChannelPageID == L"account_page" ? 393 : 441;
      Rows(h, 0, w, h);
      break;
    }
    case kColumnModeAlbumAnnualCheck: case kColumnModeAlbumCoreTitleGrid: case kColumnModeAlbumStar:
      Rows(H + t + 44, t + 10, w, H);
      _PlaceAlbumLine(w, H + t + 29);
      break;
    case kColumnModeExpandAlbum:
      Rows(H + t + 44, t + 10, w, H);
      // The line moves with the gap here: a gap of 10 gives H + t + 29, the same as in the case
      // above, and the page's first column gets H + t + 19.
      _PlaceAlbumLine(w, H + t + g + 19);
      break;
    case kColumnModeAlbumPlayer:
      Rows(H + t + g + 14, t + g, w, H);
      _PlaceAlbumLine(w, H + t + g + 33);
      break;
    case kColumnModeAlbumCoreTitle:
      Rows(500, t + 10, w, 500);
      SizeOf(m_spColumnMaskStackPanel, w, 300);
      // The album grid sizes the column by its rows: two rows of titles
      // need 570 and the fixed 500 would cut the second one.
      if (CAlbumCoreTitleControls* const pContent = _Content<CAlbumCoreTitleControls>()) pContent->Layout(n);
      break;
    case kColumnModeAccountCidList:
      SizeOf(R, w, H + 35);
      MarginOf(S, 0, 0, 0, 0);
      SizeOf(S, w, H + 35);
      break;
    case kColumnModeSingleGame: {
      const int t4 = m_pColumnTitleControls ? t + 4 : 0;
      SizeOf(R, w, H + t4);
      MarginOf(S, 0, t4, 0, 0);
      SizeOf(S, w, H);
      break;
    }
    case kColumnModeRank: case kColumnModeRankHotSearch:
      _ResizeRankColumn(H, t);
      break;
    case kColumnModeRankStarRepresentative:
      MarginOf(S, 0, 0, 0, 0);
      break;
    case kColumnModeMyGames: {
      // Without the my-games content the column takes no room; its games
      // give it their height.
      const int h = _Content<CColumnMyGamesContainer>() ? _Content<CColumnMyGamesContainer>()->GetContentHeight() : 0;
      if (h > 0)
        Rows(h + t + 24, t + 10, w, h);
      else
        Rows(0, t, w, 0);
      break;
    }
    case kColumnModeGuessChasing:
      // The height is kept in a member because _ResetContents sets the root to it before the list
      // of this mode is bound; _ReSize must have run in this mode by then.
      m_nFixedColumnHeight = H + 10 + t;
      Rows(m_nFixedColumnHeight, t + 10, w, H);
      break;
    case kColumnModeGuessChaseTopFilter:
      m_nFixedColumnHeight = H + 9 + t;
      Rows(m_nFixedColumnHeight, t + 10, w, H);
      break;
    case kColumnModeGuessChasePlayer:
      RowsSizeFirst(H + 14, 0, w, H);
      break;
    case kColumnModeNewFeedsPlayer: case kColumnModeNewFeedsPlayerTwo: {
      // Without a page the area is 0 and the height -122, which SizeOf turns into 0: a column
      // built ahead of its page takes no room until it is sized again.
      const int a = m_pChannelPageCallBack ? m_pChannelPageCallBack->GetColumnAreaHeight() : 0;
      RowsSizeFirst(a - 122, 0, w, a - 122);
      break;
    }
    case kColumnModeShortToLongVideo: case kColumnModeSportPlayer:
      Rows(H + t + 24, t + 10, w, H);
      break;
    case kColumnModeShortVideoPlayer:
      Rows(t + 398, t + 10, w, 374);
      break;
    case kColumnModeSportMatch:
      m_nFixedColumnHeight = 220 + 10 + t;
      Rows(m_nFixedColumnHeight, t + 10, W, 220, 10, 10);
      break;
    default:
      // A mode without a case collapses its root to nothing, so a new mode needs a case here
      // before it can be seen.
      SizeOf(R, 0, 0);
      break;
  }
}

// Page answers ---------------------------------------------------------------

int CColumnPanel::_GetPageColumnAreaHeight() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetColumnAreaHeight() : 0;
}

BOOL CColumnPanel::_PageHasLeadColumn() {
  return m_pChannelPageCallBack && m_pChannelPageCallBack->HasLeadColumn() ? TRUE : FALSE;
}

void CColumnPanel::_ShowChannelListTip(const CString& strText, int nDuration, int nValue) {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->ShowEndOfListState(strText, nDuration, nValue);
}

void CColumnPanel::_ShowChannelListBottom(int nValue) {
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->MoveBottomStateToLast(nValue, CString());
}

int CColumnPanel::GetListAreaHeight() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetListAreaHeight() : 0;
}

// Decides on the gap above the column. On a page of type 2 that has a lead column, index 1 is the
// first and index 0 is not. Without a page no column is the first, so the gap of 10 is kept.
BOOL CColumnPanel::IsFirstColumnOfPage() {
  if (!m_pChannelPageCallBack) return FALSE;
  if (m_pChannelPageCallBack->GetNavigateType() == 2) return m_lColumnIndex == (_PageHasLeadColumn() ? 1 : 0);
  return m_lColumnIndex == 0;
}

// Requests and answers -------------------------------------------------------

BOOL CColumnPanel::RequestNextPageData(BOOL bRequest, BOOL bFromStart, CString& strParam) {
  static const wchar_t* const kFunc = L"CColumnPanel::RequestNextPageData";
  COLUMN_LOG(kFunc, L"[%s] enter", kFunc);
  // One request at a time: m_lRequestId has room for a single id, and a second request would
  // overwrite the one OnRequestFinish is waiting for.
  if (IsColumnLoading()) {
    COLUMN_LOG(kFunc, L"[%s] leave m_bIsColumnLoading=1", kFunc);
    return FALSE;
  }
  if (m_bIsMovieTheaterColumnLoading) {
    COLUMN_LOG(kFunc, L"[%s] leave m_bIsMovieTheaterColumnLoading=1", kFunc);
    return FALSE;
  }
  _EnsureControlListModel();
  CComPtr<IRkData> spEntry = ChildAt(m_spColumnList, 0);
  if (!m_spKboCHControlListModel || !spEntry || !m_spColumnList) {
    COLUMN_LOG(kFunc, L"[%s] leave not init", kFunc);
    return FALSE;
  }
  const CString strEname = rk_record::Text(spEntry, L"strEname");
  CString strContext;
  if (bFromStart) {
    // Starting over sends an empty context and marks the record with 0, the mark ReloadColumnData
    // sets too; a following page sends the entry's context and marks it with 1. The mark is
    // written after the test for a next page, so a refused call leaves the record alone.
    m_spColumnList->SetString(L"nPageContext", L"0");
  } else {
    if (rk_record::Number(spEntry, L"bHasNextPagea", 0) == 0) {
      COLUMN_LOG(kFunc, L"[%s] 没有下一页", kFunc);
      return FALSE;
    }
    strContext = rk_record::Text(spEntry, L"strPageContext");
    m_spColumnList->SetString(L"nPageContext", L"1");
  }
  // Usually the ids gathered by OnFeedbackVideoRequest go along. In the label-filter mode the tags
  // clicked in the title take their place, or nothing if there is no title.
  CString strExtra = m_strRequestParam;
  if (m_emColumnTemplateMode == kColumnModeLabelFilter)
    strExtra = m_pColumnTitleControls ? m_pColumnTitleControls->GetClickedTagIds() : CString();
  // The parameter goes in and out: an empty one is filled with the sort text, and the caller sees
  // it filled.
  if (strParam.IsEmpty()) strParam.Format(L"sort=%d", GetRankSortType());
  if (_SendControlListRequest(kFunc, strEname, strContext, strExtra, bRequest ? TRUE : FALSE, strParam))
    m_bIsMovieTheaterColumnLoading = TRUE;
  // TRUE says that the conditions for a request were met, not that it went out. A failed send
  // shows in the loading flags, which stay clear.
  return TRUE;
}

// The model is made on first use and kept. If that fails the pointer stays null,
// RequestNextPageData gives up, and the next request tries again.
void CColumnPanel::_EnsureControlListModel() {
  if (!m_spKboCHControlListModel)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHControlListModel, nullptr, CLSCTX_ALL,
                         __uuidof(IKboCHControlListModel), reinterpret_cast<void**>(&m_spKboCHControlListModel.p));
}

// Sends one list request and starts the wait for its answer. The caller must have checked the
// model and the record, as both are used here without a test.
BOOL CColumnPanel::_SendControlListRequest(const wchar_t* pszFunc, const CString& strEname, const CString& strContext,
                                           const CString& strExtra, BOOL bFlag, const CString& strQuery) {
  CComBSTR bstrName;
  m_spColumnList->GetName(&bstrName);
  const LONG lPlatform = GetConfigInt(L"Common", L"IsOverseaMode", 0) != 0 ? 5 : 2;
  auto* pModel = static_cast<IKboCHControlListModel*>(static_cast<IUnknown*>(m_spKboCHControlListModel));
  LONG lRequestId = 0;
  const HRESULT hr = pModel->RequestControlList(
      2, lPlatform, CComBSTR(m_strChannelPageID.GetString()), bstrName, CComBSTR(strEname.GetString()),
      CComBSTR(strContext.GetString()), CComBSTR(strExtra.GetString()), m_emColumnTemplateMode, bFlag,
      m_spKboModelCallbackProxy, 1, &lRequestId, CComBSTR(strQuery.GetString()), 2);
  // Success codes other than S_OK count as failure too, so no wait begins for them.
  if (hr != S_OK) {
    COLUMN_LOG(pszFunc, L"[%s] Request failed", pszFunc);
    return FALSE;
  }
  COLUMN_LOG(pszFunc, L"[%s] Request success", pszFunc);
  // Loading flag, id and deadline begin together, and they end together in OnRequestFinish,
  // OnTimer and _ClearBindingState. A new way out has to end all of them, or the column would keep
  // refusing requests.
  m_bIsColumnLoading = TRUE;
  m_lRequestId = lRequestId;
  RkTimer::SetTimeout(kRequestDeadlineMs, m_spTimer, kRequestDeadlineTimer);
  return TRUE;
}

HRESULT CColumnPanel::OnTimer(UINT nTimerId) {
  if (nTimerId == kMovieTheaterRefreshTimer) {
    // The column's list again from its start.
    CString strParam;
    // The empty parameter makes the request use the current sort type. A tick that meets a running
    // request is turned away there and changes nothing.
    RequestNextPageData(TRUE, TRUE, strParam);
    return S_OK;
  }
  if (nTimerId != kRequestDeadlineTimer || m_lRequestId == 0) return S_OK;
  // No answer came: the column stops waiting and shows the failure; a late
  // answer for that request is dropped.
  COLUMN_LOG(L"CColumnPanel::OnTimer", L"[%s] request %d timed out", L"CColumnPanel::OnTimer",
             static_cast<int>(m_lRequestId));
  m_lRequestId = 0;
  m_bIsColumnLoading = FALSE;
  m_bIsMovieTheaterColumnLoading = FALSE;
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->ShowPageLoadState(2);
  return S_OK;
}

HRESULT CColumnPanel::OnRequestFinish(int emGetMethod, ULONG uResultCode, BOOL bHasNext, BSTR bstrContext,
                                      LONG lRequestId, BSTR bstrName) {
  static const wchar_t* const kFunc = L"CColumnPanel::OnRequestFinish";
  // The feedback request uses the same proxy, so its answer arrives here as well. It is told apart
  // by name and must leave before the id test, as it says nothing about the list.
  if (bstrName && std::wcscmp(bstrName, kFeedbackActionRequest) == 0) {
    COLUMN_LOG(kFunc, L"[%s] enter, kbo.FeedbackActionRequest", kFunc);
    return S_OK;
  }
  // Only the answer of the request in flight counts: not an older one, nor
  // one that comes after the panel left its page.
  if (m_lRequestId == 0 || lRequestId != m_lRequestId) {
    COLUMN_LOG(kFunc, L"[%s] leave, request id %d is not %d", kFunc, static_cast<int>(lRequestId),
               static_cast<int>(m_lRequestId));
    return S_OK;
  }
  COLUMN_LOG(kFunc, L"[%s] enter", kFunc);
  RkTimer::EraseTimerCallback(m_spTimer, kRequestDeadlineTimer);
  // The wait ends before the rebind below. With the flags still set, a request made during
  // ResetColumnList would be refused.
  m_lRequestId = 0;
  m_bIsColumnLoading = FALSE;
  m_bIsMovieTheaterColumnLoading = FALSE;
  if (uResultCode != 0) {
    // The record is unchanged: nothing to rebind, and no "updated" tip.
    COLUMN_LOG(kFunc, L"[%s] leave, uResultCode = %d", kFunc, uResultCode);
    if (m_pChannelPageCallBack) m_pChannelPageCallBack->ShowPageLoadState(2);
    return S_OK;
  }
  const BOOL ok = ResetColumnList(m_spColumnList, FALSE, FALSE);
  const int mode = m_emColumnTemplateMode;
  if (!ok && emGetMethod == 2 && mode != kColumnModeCycleImageRightChaseExpand &&
      mode != kColumnModeFocusImageBingeWatching && m_pChannelPageCallBack)
    m_pChannelPageCallBack->ReloadColumnByIndex(m_lColumnIndex);
  _ShowChannelListTip(L"已经到底了", 500, 0);
  return S_OK;
}

namespace {

// The rebinds whose failure makes the page reload the column.
bool CountsInResetResult(ColumnContentKind emKind) {
  switch (emKind) {
    case ColumnContentKind::kGridHolder:
    case ColumnContentKind::kPageControls:
    case ColumnContentKind::kTopFollowTV:
    case ColumnContentKind::kHotSpotsPlayer:
    case ColumnContentKind::kSportMatch:
    case ColumnContentKind::kRankStar:
      return true;
    // A new kind lands here: its failed rebind is left out of the answer, and the page does not
    // reload the column for it. It has to be listed above if an empty content should count.
    default:
      return false;
  }
}

using K = ColumnContentKind;

// The order in which the contents take a new record, phase by phase: the
// grids take it after the first group, the title bars after the second, the
// grid holder after the third.
constexpr K kBeforeGridsOrder[] = {K::kTrailerPlayer,    K::kAlbumPlayer,      K::kGuessChasePlayer,
                                   K::kNewFeedsPlayer,   K::kShortToLongVideo, K::kSportPlayer,
                                   K::kShortVideoPlayer, K::kBigMovie};
constexpr K kBeforeTitlesOrder[] = {K::kSeed,          K::kAd,         K::kCycleImage,
                                    K::kBingeWatching, K::kRightChase, K::kRightChaseExpand};
constexpr K kBeforeGridHolderOrder[] = {K::kPieceMovies};
constexpr K kAfterTitlesOrder[] = {
    K::kPageControls, K::kTopFollowTV,         K::kHotSpotsPlayer, K::kStarHead,         K::kHotFilter,
    K::kRank,         K::kGameMatch,           K::kBaseControls,   K::kTopGuessChaseFilter, K::kAlbumCoreTitle,
    K::kMyGames,      K::kGuessChasingList,    K::kRankHotSearch,  K::kSportMatch,       K::kRankStar};

// A place in the four tables: the phase is the table, the rank the position in it. The
// advertisement content stands second in the second table and so gets phase 1 and rank 1.
struct ResetPlace {
  int nPhase;
  int nRank;
};

// Where a content takes the record; a kind not listed comes last, by kind.
ResetPlace ResetPlaceOf(ColumnContentKind emKind) {
  // The phase number is compared with the value of ResetPhase in _ResetContents, so the tables
  // must be walked in the order of that enum. A table added or moved here needs the same change
  // there.
  int nPhase = 0;
  for (std::span<const K> order : {std::span<const K>(kBeforeGridsOrder), std::span<const K>(kBeforeTitlesOrder),
                                   std::span<const K>(kBeforeGridHolderOrder), std::span<const K>(kAfterTitlesOrder)}) {
    const auto it = std::find(order.begin(), order.end(), emKind);
    if (it != order.end()) return {nPhase, static_cast<int>(it - order.begin())};
    ++nPhase;
  }
  // After four tables the count stands at 4, so an unlisted kind gets phase 3, the last one. Its
  // rank starts behind the 15 listed kinds: kind number 4 gets 15 + 4 = 19.
  return {nPhase - 1, static_cast<int>(std::size(kAfterTitlesOrder)) + static_cast<int>(emKind)};
}

}  // namespace

// Binds the existing parts to a record, in an order that matters: the grids may lower mode and
// rows, and the titles then take those values. bKeepTitle spares the first title, as after a tab
// change that came from it; the second title is bound either way. A null record is stored and
// answered with FALSE, and the parts keep what they showed.
BOOL CColumnPanel::ResetColumnList(IRkData* pModule, BOOL bResetPlayers, BOOL bKeepTitle) {
  m_spColumnList = pModule;
  if (!m_spColumnList) return FALSE;
  // Titles of a column pre-created without a record get it first: the
  // rebind alone leaves them without the record's more link.
  _BindNewTitles();
  if (bResetPlayers) _ResetPagingToStart();
  // Only the contents that can come back empty decide the answer: an empty
  // one makes the page reload the column. Absent ones count as done.
  BOOL bResult = _ResetContents(ResetPhase::kBeforeGrids, bResetPlayers);
  if (m_pMoviesControls) _ResetMoviesControls();
  // Also when the record's shape gains or loses the second entry.
  _ResetSecondMoviesControls();
  bResult &= _ResetContents(ResetPhase::kBeforeTitles, bResetPlayers);
  if (m_pColumnTitleControls && !bKeepTitle)
    m_pColumnTitleControls->SetData(m_spColumnList, TRUE, m_nTitleStyle, m_bTitlePageTurn, this, m_nColumnCount,
                                    m_nRowCount);
  if (m_pSecondColumnTitleControls)
    m_pSecondColumnTitleControls->SetData(m_spColumnList, TRUE, 9, m_bTitlePageTurn, this, m_nColumnCount,
                                          m_nRowCount);
  bResult &= _ResetContents(ResetPhase::kBeforeGridHolder, bResetPlayers);
  // The grid holder builds its grids again when the release took them.
  if (m_pColumnMoviesControlsHolder)
    bResult &= m_pColumnMoviesControlsHolder->SetData(m_spColumnList, m_pChannelPageCallBack, this, this) & 1;
  bResult &= _ResetContents(ResetPhase::kAfterTitles, bResetPlayers);
  _UpdateColumnBackground();
  // Comes last, when the titles have their height and the grids may have lowered the mode; both
  // decide the column's size.
  _ReSize();
  return bResult;
}

// Collects what a content needs to take the record. It is a picture of the moment: mode, rows and
// tab are copied, and changes made later do not reach it.
ColumnListBinding CColumnPanel::_MakeListBinding(BOOL bResetPlayers) {
  ColumnListBinding binding;
  binding.spColumnList = m_spColumnList;
  binding.spFirstEntry = ChildAt(m_spColumnList, 0);
  binding.spSecondEntry = ChildAt(m_spColumnList, 1);
  binding.spFirstItem = GetChannelListSubItem(m_spColumnList, 0, 0);
  binding.spTabList = _GetTitleTabList();
  binding.spTabItems = _GetColumnListItems();
  binding.nTitleTabIndex = _GetTitleTabIndex();
  binding.strChannelPageID = m_strChannelPageID;
  binding.strColumnKey = m_strColumnKey;
  binding.strFirstListName = column_panel_internal::GetFirstListName(m_spColumnList);
  binding.emTemplateMode = m_emColumnTemplateMode;
  binding.nColumnCount = m_nColumnCount;
  binding.nRowCount = m_nRowCount;
  binding.nCardKind = m_nCardKind;
  // One default for the player column count, the factory's: the strip shows
  // at most six items, and a grid 7 items ahead of it would leave one out.
  binding.nPlayerColumnCount = rk_record::Number(m_spColumnList, L"player_column_count", kDefaultPlayerColumnCount);
  binding.lColumnIndex = m_lColumnIndex;
  binding.bResetPlayers = bResetPlayers;
  binding.pPageCallBack = m_pChannelPageCallBack;
  binding.pColumnCallBack = this;
  binding.pProvider = this;
  return binding;
}

BOOL CColumnPanel::_ResetContents(ResetPhase emPhase, BOOL bResetPlayers) {
  // By kind: a content made or destroyed by another's rebind is looked up
  // afresh.
  std::vector<ColumnContentKind> vecKinds;
  for (const std::unique_ptr<IColumnContent>& sp : m_vecContents)
    if (ResetPlaceOf(sp->GetContentKind()).nPhase == static_cast<int>(emPhase))
      vecKinds.push_back(sp->GetContentKind());
  // A phase without contents counts as done, so it cannot turn the answer of ResetColumnList to
  // FALSE.
  if (vecKinds.empty()) return TRUE;
  std::stable_sort(vecKinds.begin(), vecKinds.end(), [](ColumnContentKind a, ColumnContentKind b) {
    return ResetPlaceOf(a).nRank < ResetPlaceOf(b).nRank;
  });
  // Made anew for each phase, because the grids bound between two phases may have lowered the mode
  // and the row count.
  const ColumnListBinding binding = _MakeListBinding(bResetPlayers);
  BOOL bResult = TRUE;
  for (ColumnContentKind emKind : vecKinds) {
    IColumnContent* pContent = _FindContent(emKind);
    // A content that an earlier rebind in this loop removed is passed over and does not lower the
    // answer.
    if (!pContent) continue;
    // The guess-chasing column has its width before its list is bound.
    if (emKind == ColumnContentKind::kBaseControls && m_emColumnTemplateMode == kColumnModeGuessChasing)
      SizeOf(m_spColumnTemplate, m_nColumnCount * 200 + 20, m_nFixedColumnHeight);
    const BOOL bDone = pContent->ResetColumnList(binding) & 1;
    if (CountsInResetResult(emKind)) bResult &= bDone;
    // On a guess-chase channel the page's top strip follows the row's list.
    if (emKind == ColumnContentKind::kBaseControls && m_pTopGuessChaseControls &&
        GetSpecialChannelType(m_strChannelPageID) == L"channelGuessChase")
      m_pTopGuessChaseControls->ResetChannelList(m_lColumnIndex, -1, m_pChannelPageCallBack, this,
                                                 m_emColumnTemplateMode, m_nColumnCount, 1, 51);
  }
  return bResult;
}

// Refreshes the column after feedback on some videos and passes the feedback on. The grids and the
// title take the record again first; if the first grid then has free card slots, the next page is
// asked for to fill them. Empty ids end the call at once.
void CColumnPanel::OnFeedbackVideoRequest(const CString& strIds, const CString& strExtra) {
  static const wchar_t* const kFunc = L"CColumnPanel::OnFeedbackVideoRequest";
  COLUMN_LOG(kFunc, L"[%s] enter", kFunc);
  if (strIds.IsEmpty()) return;
  CString strMore;
  _GetMoreText(strMore);
  if (m_pMoviesControls)
    m_pMoviesControls->ResetChannelList(_GetColumnListItems(), m_lColumnIndex, -1, m_pChannelPageCallBack, this,
                                         this, m_emColumnTemplateMode, m_nColumnCount, strMore, m_nRowCount);
  if (m_pSecondMoviesControls)
    m_pSecondMoviesControls->ResetChannelList(GetChannelListSubItem(m_spColumnList, 1, _GetTitleTabIndex()),
                                               m_lColumnIndex, -1, m_pChannelPageCallBack, this, this,
                                               m_emColumnTemplateMode, m_nColumnCount, strMore, m_nRowCount);
  if (m_pColumnTitleControls)
    m_pColumnTitleControls->SetData(m_spColumnList, TRUE, m_nTitleStyle, m_bTitlePageTurn, this, m_nColumnCount,
                                    m_nRowCount);
  // The ids add up: "a" and then "b" give "a;b;". They are added before the request below so that
  // it already carries them, and later list requests send them too until _ClearBindingState
  // empties the text.
  m_strRequestParam += strIds;
  m_strRequestParam += L";";
  if (m_pMoviesControls && m_pMoviesControls->HasFreeCardSlots()) {
    CString strParam;
    RequestNextPageData(FALSE, FALSE, strParam);
  }
  if (!m_spKboFeedbackModel)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboFeedbackModel, nullptr, CLSCTX_ALL, __uuidof(IKboFeedbackModel),
                         reinterpret_cast<void**>(&m_spKboFeedbackModel.p));
  if (!m_spKboFeedbackModel) return;
  auto* pModel = static_cast<IKboFeedbackModel*>(static_cast<IUnknown*>(m_spKboFeedbackModel));
  if (pModel->FeedbackActionRequest(0, CComBSTR(strIds.GetString()), CComBSTR(strExtra.GetString()),
                                    m_spKboModelCallbackProxy) == S_OK)
    COLUMN_LOG(kFunc, L"[%s] Request success", kFunc);
}

// Answers a click on the title's change button. If the entry has another page, that page is
// requested and the answer is TRUE whether or not the request went out; otherwise the first grid
// may step through the items it already has.
BOOL CColumnPanel::OnTitleChangeDataClick(BOOL bRequest) {
  static const wchar_t* const kFunc = L"CColumnPanel::OnTitleChangeDataClick";
  COLUMN_LOG(kFunc, L"[%s]Enter", kFunc);
  const CComBSTR bstrPage(m_strChannelPageID.GetString());
  ReportUserAction(L"channel_page", bstrPage, L"column_area", L"换一换", L"click", bstrPage);
  if (!m_spColumnList) {
    COLUMN_LOG(kFunc, L"[%s] !m_spColumnList Leave", kFunc);
    return FALSE;
  }
  // The opened row hangs on an item that may be about to change, so it is closed before other data
  // comes in.
  if (m_emColumnTemplateMode == kColumnModeAlbumCoreTitleGrid && IsAlbumExpanded()) RecoverAlbum();
  if (rk_record::Number(ChildAt(m_spColumnList, 0), L"bHasNextPagea", 0) == 1) {
    COLUMN_LOG(kFunc, L"[%s] UpdatePage() Leave", kFunc);
    ShowChannelListLoading(L"正在努力更新中...");
    CString strParam;
    RequestNextPageData(bRequest, FALSE, strParam);
    return TRUE;
  }
  _ShowChannelListBottom(1);
  if (!m_pMoviesControls) {
    COLUMN_LOG(kFunc, L"[%s] !m_pMoviesControls Leave", kFunc);
    return FALSE;
  }
  CComPtr<IRkData> spList = ChildAt(ChildAt(m_spColumnList, 0), 0);
  const int nItems = spList ? spList->GetChildCount() : 0;
  if (rk_record::Text(m_spColumnList, L"strParam").Find(L"DataChange=1") >= 0 && nItems > 24) {
    const int offset = m_pMoviesControls->GetOffsetIndex();
    // Moves on by one row and starts again near the end. With 30 items and 6 columns the offsets
    // run 0, 6, 12, 18, 24 and back to 0, since 24 + 12 = 36 is not below 33.
    m_pMoviesControls->SetOffsetIndex(offset + 2 * m_nColumnCount < nItems + 3 ? offset + m_nColumnCount : 0);
  }
  return TRUE;
}

void CColumnPanel::OnAlbumDataFinish(int nResult) {
  COLUMN_LOG(L"CColumnPanel::OnAlbumDataFinish", L"[%s] enter, uResultCode = %d", L"CColumnPanel::OnAlbumDataFinish",
             nResult);
  if (m_pExpandOrRecoverAlbum) m_pExpandOrRecoverAlbum->OnAlbumDataFinish(nResult);
}

void CColumnPanel::OnChangeBatchClick() {
  if (!m_pColumnTitleControls) return;
  const CComBSTR bstrPage(m_strChannelPageID.GetString());
  const CString strRemark = GetColumnName() + L"_" + m_pColumnTitleControls->GetSelectedTabText();
  ReportUserAction(L"channel_page", bstrPage, L"column_area", CComBSTR(strRemark.GetString()), L"click", bstrPage);
  // Both grids go back to their first item before the rebind, which then lists from there. The
  // title is kept, as the click came from it.
  if (m_pMoviesControls) m_pMoviesControls->SetOffsetIndexOnly(0);
  if (m_pSecondMoviesControls) m_pSecondMoviesControls->SetOffsetIndexOnly(0);
  ResetColumnList(m_spColumnList, FALSE, TRUE);
}

void CColumnPanel::RefreshGuessChasePlayerColumn(const CString& strParam) {
  COLUMN_LOG(L"CColumnPanel::RefreshGuessChasePlayerColumn", L"[%s]Enter",
             L"CColumnPanel::RefreshGuessChasePlayerColumn");
  if (!m_spColumnList) {
    COLUMN_LOG(L"CColumnPanel::RefreshGuessChasePlayerColumn", L"[%s] !m_spColumnList Leave",
               L"CColumnPanel::RefreshGuessChasePlayerColumn");
    return;
  }
  // RequestNextPageData writes into its parameter when it is empty, so it gets a copy and the
  // caller's text stays as it was.
  CString strCopy = strParam;
  RequestNextPageData(TRUE, TRUE, strCopy);
}

// The title bar, the grid and the album row ---------------------------------

void CColumnPanel::OnTitleTabChanged() {
  // The selected tab's list from its first item.
  if (m_pMoviesControls) m_pMoviesControls->SetOffsetIndexOnly(0);
  // The title is kept: it holds the tab just selected, and _GetTitleTabIndex reads that tab from
  // it during this rebind.
  ResetColumnList(m_spColumnList, FALSE, TRUE);
}

void CColumnPanel::OnTitleTagClick(int nTagIndex) {
  // The tag's id is among the title's clicked tags: the list starts over.
  (void)nTagIndex;
  CString strParam;
  RequestNextPageData(TRUE, TRUE, strParam);
}

BOOL CColumnPanel::IsAlbumExpanded() {
  return m_pExpandOrRecoverAlbum ? m_pExpandOrRecoverAlbum->IsExpanded() : FALSE;
}

void CColumnPanel::RecoverAlbum() {
  if (m_pExpandOrRecoverAlbum) m_pExpandOrRecoverAlbum->Recover();
}

BOOL CColumnPanel::ExpandAlbum(int nAlbumIndex, int nValue) {
  if (!m_pExpandOrRecoverAlbum || !base::GetOnLine()) return FALSE;
  m_pExpandOrRecoverAlbum->Expand(nAlbumIndex, nValue);
  return TRUE;
}

LONG CColumnPanel::GetColumnTotalMovieCount() {
  return m_pColumnTitleControls ? m_pColumnTitleControls->GetTotalMovieCount() : 0;
}

void CColumnPanel::EnableTitleNextPageButton(BOOL bEnabled) {
  if (m_pColumnTitleControls) m_pColumnTitleControls->SetAlbumNextEnabled(bEnabled);
  if (m_pSecondColumnTitleControls) m_pSecondColumnTitleControls->SetAlbumNextEnabled(bEnabled);
}

void CColumnPanel::LayoutTitle() {
  if (m_pColumnTitleControls) m_pColumnTitleControls->LayoutForColumnCount(m_nColumnCount);
}

// The height of the first title alone; the second one does not count. Without a title it is 0, and
// _ReSize then starts the contents right below the gap.
int CColumnPanel::GetTitleHeight() {
  return m_pColumnTitleControls ? m_pColumnTitleControls->GetTitleHeight() : 0;
}

// Handles one album per call. The index moves on only past the busy test, so a tick that meets a
// running request does not skip an album.
void CColumnPanel::PreloadNextAlbum() {
  if (IsColumnLoading() || !m_pDataPreLoadsAlbumList || m_pDataPreLoadsAlbumList->IsRequesting()) return;
  // The tick runs as far as the first list reaches, over the selected tab's albums.
  CComPtr<IRkData> spFirstList = ChildAt(ChildAt(m_spColumnList, 0), 0);
  const int nCount = spFirstList ? spFirstList->GetChildCount() : 0;
  CComPtr<IRkData> spItem = GetNestedDataItem(m_spColumnList, 0, _GetTitleTabIndex(), m_nAlbumPreloadIndex);
  if ((!spItem || m_nAlbumPreloadIndex > nCount) && m_pExpandOrRecoverAlbum)
    m_pExpandOrRecoverAlbum->StopPreloadTimer();
  m_pDataPreLoadsAlbumList->Preload(spItem, m_nAlbumPreloadIndex);
  ++m_nAlbumPreloadIndex;
}

// Limited to the five modes whose case in _ReSize places the line. In others it has been given
// neither place nor size, so this does nothing.
void CColumnPanel::ShowColumnLine(BOOL bShow) {
  const int m = m_emColumnTemplateMode;
  if (m_spLineFrm && (m == kColumnModeAlbumAnnualCheck || m == kColumnModeAlbumCoreTitleGrid ||
                      m == kColumnModeAlbumStar || m == kColumnModeExpandAlbum || m == kColumnModeAlbumPlayer))
    m_spLineFrm->SetHidden(!bShow);
}

void CColumnPanel::ShowColumnStackPanel(BOOL bShow) {
  if (m_spColumnStackPanel) m_spColumnStackPanel->SetHidden(!bShow);
}

void CColumnPanel::ShowTitle(BOOL bShow) {
  if (m_pColumnTitleControls) m_pColumnTitleControls->ShowTitle(bShow);
}

void CColumnPanel::ShowSecondTitle(BOOL bShow) {
  if (m_pSecondColumnTitleControls) m_pSecondColumnTitleControls->ShowTitle(bShow);
}

void CColumnPanel::UpdateSecondTitleSize(BOOL bFirstRow, int nValue) {
  (void)bFirstRow;
  (void)nValue;
  if (m_pSecondColumnTitleControls) m_pSecondColumnTitleControls->UpdateTitleSize();
}

void CColumnPanel::ShowTitleButtons(BOOL bShow) {
  if (m_pColumnTitleControls) m_pColumnTitleControls->ShowFlipPanels(bShow);
  if (m_pSecondColumnTitleControls) m_pSecondColumnTitleControls->ShowFlipPanels(bShow);
}

void CColumnPanel::SetTitleValueA(int nValue) {
  // Locks the album page buttons of both titles while the row waits.
  if (m_pColumnTitleControls) m_pColumnTitleControls->SetAlbumBusy(nValue != 0);
  if (m_pSecondColumnTitleControls) m_pSecondColumnTitleControls->SetAlbumBusy(nValue != 0);
}

void CColumnPanel::SetTitleValueB(int nValue) {
  if (m_pColumnTitleControls) m_pColumnTitleControls->SetExpandAlbumIndex(nValue);
  if (m_pSecondColumnTitleControls) m_pSecondColumnTitleControls->SetExpandAlbumIndex(nValue);
}

void CColumnPanel::UpdateTitleButtonChange(BOOL bValue) {
  if (m_pColumnTitleControls) m_pColumnTitleControls->SetChangeAndFlipHidden(bValue);
}

// The flag goes to the mask title as the album panel's hidden state: the
// album's expander passes 0 once the row opens (and while it loads), so the
// paging and collapse buttons stay reachable.
void CColumnPanel::ShowSecondTitleParts(BOOL bHidden) {
  if (m_pSecondColumnTitleControls) m_pSecondColumnTitleControls->SetAlbumPanelHidden(bHidden);
}

void CColumnPanel::UpdateTitlePaging() {
  if (m_pColumnTitleControls) m_pColumnTitleControls->ApplyPageToContent();
  if (m_pSecondColumnTitleControls) m_pSecondColumnTitleControls->ApplyPageToContent();
}

void CColumnPanel::ResetTitleCurrentPage() {
  if (m_pColumnTitleControls) m_pColumnTitleControls->UpdateCurrentPage(0);
}

void CColumnPanel::UpdateTitleTotalPages() {
  if (m_pColumnTitleControls) m_pColumnTitleControls->UpdateTotalPages();
}

// Prepares the album expander if the first item of the selected tab has an album_id; otherwise
// nothing is made, and an expander from an earlier binding is left as it is. An existing one is
// initialised again with the current mask elements and then given the new item. Destroy deletes
// it.
void CColumnPanel::_EnsureAlbumExpand() {
  CComPtr<IRkData> spItem = GetNestedDataItem(m_spColumnList, 0, _GetTitleTabIndex(), 0);
  if (rk_record::Text(spItem, L"album_id").IsEmpty()) return;
  if (!m_pExpandOrRecoverAlbum) m_pExpandOrRecoverAlbum = new CExpandOrRecoverAlbum();
  CComQIPtr<IPwFrame> spMaskFrame(m_spColumnMaskFrame);
  CComQIPtr<IPwStackPanel> spMaskStack(m_spColumnMaskStackPanel);
  CComQIPtr<IPwImageStatic> spMask(m_spColumnMask);
  m_pExpandOrRecoverAlbum->Init(spMaskFrame, spMaskStack, spMask, this);
  if (m_emColumnTemplateMode == kColumnModeVertOneRow) m_pExpandOrRecoverAlbum->StartPreloadTimer();
  m_pExpandOrRecoverAlbum->SetAlbumData(spItem);
}

// Reset and paging helpers ---------------------------------------------------

CComPtr<IRkData> CColumnPanel::_GetColumnListItems() {
  // On the account page the items lie directly below the entry, without the level of tabs in
  // between, so the selected tab plays no part.
  if (m_strChannelPageID == L"account_page") return ChildAt(m_spColumnList, 0);
  return ChildAt(ChildAt(m_spColumnList, 0), _GetTitleTabIndex());
}

// Drops grid rows that a short list could not fill. The mode is lowered by one for each row, which
// relies on the modes with fewer rows having the numbers just below. A null or empty list changes
// nothing, so a column still waiting for data keeps its rows.
void CColumnPanel::_ReduceGridRows(IRkData* pList, int nRows) {
  const int m = m_emColumnTemplateMode;
  // Mode 75 keeps the two rows the factory gives it: the mode below it is a
  // player column, and its own height is that of two rows.
  if (!(m == kColumnModeHoriTwoRows || m == kColumnModeHoriThreeRows || m == kColumnModeVertTwoRows ||
        m == kColumnModeVertThreeRows) ||
      !pList || nRows <= 1)
    return;
  // A record with a second entry keeps the two rows its second grid needs:
  // in one row the side list's ranks would lie below the column, cut off.
  if (m == kColumnModeHoriTwoRows && m_spColumnList && m_spColumnList->GetChildCount() > 1) return;
  const int n = pList->GetChildCount();
  if (n <= 0) return;
  // A row counts as needed from 7 items each: 15 items in three rows are fewer than 21, so one row
  // goes, and since 15 is not below 14 two rows stay. With 7 items the count ends at one row.
  while (nRows > 1 && n < 7 * nRows) {
    --nRows;
    --m_emColumnTemplateMode;
  }
  m_nRowCount = nRows;
}

// Does the same for the game modes, but names each lower mode instead of counting down. With 10
// items in three rows, 10 is below 21 and gives the two-row mode, then below 14 and gives the
// one-row mode. The mode is chosen before nRows drops, so a value of 2 means the step from two
// rows to one.
void CColumnPanel::_ReduceGridRows79(IRkData* pList, int nRows) {
  const int m = m_emColumnTemplateMode;
  if (!(m == kColumnModeGameHotTwoRows || m == kColumnModeGameHotThreeRows) || !pList || nRows <= 1) return;
  const int n = pList->GetChildCount();
  if (n <= 0) return;
  while (nRows > 1 && n < 7 * nRows) {
    m_emColumnTemplateMode = nRows == 2 ? kColumnModeGameHot : kColumnModeGameHotTwoRows;
    --nRows;
  }
  m_nRowCount = nRows;
}

void CColumnPanel::_GetMoreText(CString& strMore) {
  strMore = rk_record::Text(ChildAt(m_spColumnList, 0), L"strMore");
}

BOOL CColumnPanel::_ResetMoviesControls() {
  if (!m_pMoviesControls) return TRUE;
  const int mode = m_emColumnTemplateMode;
  // In this mode the grid shows the first list of the second entry in a single row, and the row
  // reduction does not apply.
  if (mode == kColumnModeCycleRightExpand)
    return m_pMoviesControls->ResetChannelList(ChildAt(ChildAt(m_spColumnList, 1), 0), m_lColumnIndex, 0,
                                                m_pChannelPageCallBack, this, this, mode, m_nColumnCount, CString(), 1);
  CComPtr<IRkData> spList = _GetColumnListItems();
  _ReduceGridRows(spList, m_nRowCount);
  _ReduceGridRows79(spList, m_nRowCount);
  CString strMore;
  _GetMoreText(strMore);
  // Runs after the row reduction and before the grid is filled, so the column already has the
  // height of the rows that remain.
  _ReSize();
  // Read again because the reductions above may have lowered it. The narrow test and the grid need
  // the new mode.
  const int m = m_emColumnTemplateMode;
  const bool bNarrow = (m == kColumnModeHoriTwoRows || m == kColumnModeVertOneRow || m == kColumnModeVertTwoRows ||
                        m == kColumnModeHoriTwoRowsAlbum) &&
                       m_spColumnList->GetChildCount() > 1;
  return m_pMoviesControls->ResetChannelList(spList, m_lColumnIndex, -1, m_pChannelPageCallBack, this, this, m,
                                              bNarrow ? m_nColumnCount - 2 : m_nColumnCount, strMore, m_nRowCount);
}

// Keeps the second grid in step with the record, which has one when it holds more than one entry.
// If that changes, the title is dropped, the grid is dropped if it is no longer wanted, and the
// factory is run once more for this column. Without a second grid afterwards the answer is TRUE.
BOOL CColumnPanel::_ResetSecondMoviesControls() {
  const int m = m_emColumnTemplateMode;
  // A record that loses its second entry can take a mode-5 column down to
  // one row, below its second-grid mode: the second grid still goes.
  if (!(m == kColumnModeHoriTwoRows || m == kColumnModeVertOneRow || m == kColumnModeVertTwoRows ||
        m == kColumnModeHoriTwoRowsAlbum || m_pSecondMoviesControls) ||
      !m_spColumnList)
    return TRUE;
  const BOOL bHasSecond = m_spColumnList->GetChildCount() > 1;
  if (bHasSecond != m_bHasSecondMoviesControls) {
    // Set before the factory runs, so that a Layout or a title made during the build already sees
    // the new shape.
    m_bHasSecondMoviesControls = bHasSecond;
    // The title pages differently with a second grid beside the first: the
    // factory builds it again, with whatever the new shape lacks.
    if (m_pColumnTitleControls) m_pColumnTitleControls->Destroy();
    delete m_pColumnTitleControls;
    m_pColumnTitleControls = nullptr;
    // The lost grid goes before the factory runs, so the title is made for a column with one grid.
    if (!bHasSecond && m_pSecondMoviesControls) {
      m_pSecondMoviesControls->Destroy();
      m_pSecondMoviesControls.reset();
    }
    _CreateColumnPanel(m, 0, FALSE);
    _ReSize();
  }
  if (!m_pSecondMoviesControls) return TRUE;
  // The second grid stands in the same column as the first: its index.
  return m_pSecondMoviesControls->ResetChannelList(ChildAt(ChildAt(m_spColumnList, 1), 0), m_lColumnIndex, -1,
                                                    m_pChannelPageCallBack, this, this, m, m_nColumnCount, CString(),
                                                    m_nRowCount);
}

void CColumnPanel::_UpdateColumnBackground() { _ShowColumnBackground(m_bShowColumnBg); }

// Switches the background panel in every mode, but sets a picture just in the album-player mode.
// The brush is stored after its path is set; if it cannot be made the member stays empty, and the
// next call tries again.
void CColumnPanel::_ShowColumnBackground(BOOL bShow) {
  if (m_spChannelScrollViewBgPanel) m_spChannelScrollViewBgPanel->SetHidden(!bShow);
  if (!bShow || m_emColumnTemplateMode != kColumnModeAlbumPlayer || !m_spChannelScrollViewBg) return;
  // The album page's background picture, made once.
  if (!m_spColumnBgImage) {
    CComPtr<IPwImageBrush> spImage;
    if (!CreatePwObject<IPwImageBrush>(&spImage) || !spImage) return;
    spImage->SetPath(L"@lumenkitres:videostorepanel\\MovieAlbum\\albumPageBg.png");
    CComQIPtr<IGlTextureSource> spSource(static_cast<IUnknown*>(spImage.p));
    HGLTEXTURE hTexture = nullptr;
    // The texture mode is set just when the brush yields a texture. If it does not, the brush is
    // still kept and used as the background.
    if (spSource && SUCCEEDED(spSource->GetTexture(&hTexture)) && hTexture) SetTextureMode(hTexture, 2, 0, 0, 0, 0);
    m_spColumnBgImage = static_cast<IUnknown*>(spImage.p);
  }
  m_spChannelScrollViewBg->SetBackground(m_spColumnBgImage);
}

