/*
 * Runs one column of a page: a root frame built from a template, its contents, and the hidden
 * state of that root. Create builds and fills a panel in one go. PreCreateColumn builds one
 * without a parent, and ResetParentFrame later binds it, or a panel given back through
 * ReleaseParent, to a page. All three end in _CreateColumnOrResetChannelList, which runs the
 * factory for m_emModuleStyle and decides whether the root must stay hidden. The page is reached
 * through m_pChannelPageCallBack, which is not owned here and has to be cleared before the page
 * goes away.
 */
#include "VideoStorePanel/ColumnPanel.h"

#include "VideoStorePanel/MoviesControls.h"

#include <algorithm>
#include <cwchar>

#include "basalt/RkData.h"
#include "scrivo/KiroLog.h"
#include "VideoStorePanel/ChannelPageCallBack.h"
#include "VideoStorePanel/ColumnPanelInternal.h"
#include "VideoStorePanel/ColumnTitleControls.h"
#include "VideoStorePanel/UIColumnTemplate.h"

// Has to stay a macro: __LINE__ expands where it is used, so the log carries the caller's line.
#define COLUMN_LOG(func, ...) \
  KiroLogOutToFileW(L"VideoStore", L"Lumenfold.dll", 1, "VideoStorePanel/ColumnPanel", __LINE__, func, __VA_ARGS__)

using namespace column_panel_internal;

CColumnPanel::CColumnPanel() = default;

CColumnPanel::~CColumnPanel() {
  // The page callback goes first, so the teardown in Destroy finds no page to call back into.
  m_pChannelPageCallBack = nullptr;
  m_pSecondHotFilterControls = nullptr;
  Destroy();
}

// The template is made once and kept, so a repeated call only looks the named parts up again.
// FALSE means there is no root at all; a single part that is not found does not fail the build.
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

// Needs m_spColumnList, m_lColumnIndex and the start of m_strColumnKey to be set, because the key
// is appended to and not replaced. With the key "choice", iId 7 and strName "Hot" it becomes
// "choice.module_id_7|Hot"; after ResetParentFrame, which empties the key, it is
// ".module_id_7|Hot". Column index 2 is passed to AddChild as 3 and so lands at position 2, while
// a negative index appends.
void CColumnPanel::_NameAndInsertRoot() {
  CString strName;
  if (m_emModuleStyle == 31) strName = L"ChannelList";
  else strName.Format(L"%d", ReadInt(m_spColumnList, L"iId", 0));
  m_spColumnTemplate->SetName(strName);
  // AddChild: 0 appends, n inserts at index n - 1.
  if (m_spParentFrame) m_spParentFrame->AddChild(m_spColumnTemplate, m_lColumnIndex < 0 ? 0 : m_lColumnIndex + 1);
  m_strColumnKey += L".module_id_";
  m_strColumnKey += strName;
  m_strColumnKey += L"|";
  m_strColumnKey += ReadString(m_spColumnList, L"strName");
}

// Shared by ResetParentFrame and ReleaseParent. The root, the movie grid and the module style are
// left alone, since they are what makes a pooled panel worth keeping.
void CColumnPanel::_ClearBindingState() {
  // Everything that belonged to the previous binding of a pooled panel.
  m_strRequestParam = L"";
  m_bIsInVisibleArea = FALSE;
  m_nAlbumPreloadIndex = 0;
  m_bIsColumnLoading = FALSE;
  m_bIsMovieTheaterColumnLoading = FALSE;
  m_strHotFilterKey = L"";
  m_nSelectedPosition = -1;
}

BOOL CColumnPanel::Create(IPwElement* pParent, IRkData* pModule, const CString& strPageId, int emMode,
                          IChannelPageCallBack* pPage, int nColumnCount, LONG lColumnIndex,
                          const CString& strChannelId, BOOL bFlag, void* pExtraCallback) {
  COLUMN_LOG(L"CColumnPanel::Create", L"[%s] begin", L"CColumnPanel::Create");
  // The values are stored before they are checked, so a FALSE return still leaves the panel bound
  // to this page and module.
  m_spParentFrame = pParent;
  m_spColumnList = pModule;
  m_spOriginColumnList = pModule;
  m_nColumnCount = nColumnCount;
  m_pChannelPageCallBack = pPage;
  m_strChannelPageID = strPageId;
  m_lColumnIndex = lColumnIndex;
  m_emModuleStyle = emMode;
  m_emColumnTemplateMode = emMode;
  m_strColumnKey = strChannelId;
  m_pColumnExtraCallback = pExtraCallback;
  m_bIsPreCreated = FALSE;
  if (!pParent || !pModule || strPageId.IsEmpty()) return FALSE;
  if (!_BuildRoot()) return FALSE;
  _NameAndInsertRoot();
  // The root stays hidden while its contents are made; OnShowColumnPanel is the place that can
  // unhide it.
  _SetRootHidden(TRUE);
  _ReSize();
  m_bIsColumnShow = _CreateColumnOrResetChannelList(pModule, bFlag);
  return m_bIsColumnShow;
}

// Binds an already built panel to a new page. Unlike Create it does not build the root, so Create
// or PreCreateColumn must have succeeded before; without a root it returns FALSE, with the new
// values already stored.
BOOL CColumnPanel::ResetParentFrame(IPwElement* pParent, IRkData* pModule, const CString& strPageId, int emMode,
                                    IChannelPageCallBack* pPage, int nColumnCount, LONG lColumnIndex, BOOL bFlag,
                                    void* pExtraCallback) {
  COLUMN_LOG(L"CColumnPanel::ResetParentFrame", L"[%s] begin", L"CColumnPanel::ResetParentFrame");
  m_spParentFrame.Release();
  m_spColumnList.Release();
  m_spOriginColumnList.Release();
  m_pColumnExtraCallback = nullptr;
  // Must run before the new values are stored and the factory runs, or loading flags and the
  // selection of the previous column would carry over.
  _ClearBindingState();
  m_spParentFrame = pParent;
  m_spColumnList = pModule;
  m_spOriginColumnList = pModule;
  m_nColumnCount = nColumnCount;
  m_pChannelPageCallBack = pPage;
  m_strChannelPageID = strPageId;
  m_lColumnIndex = lColumnIndex;
  // The panel was lent for its own style; the style stays the pool key.
  m_emColumnTemplateMode = m_emModuleStyle = emMode;
  m_pColumnExtraCallback = pExtraCallback;
  m_bIsPreCreated = FALSE;
  m_strColumnKey = L"";
  if (!pParent || !pModule || strPageId.IsEmpty() || !m_spColumnTemplate) return FALSE;
  // A root that still hangs in another parent leaves it first.
  CComPtr<IPwElement> spOldParent;
  // GetParent is asked instead of m_spParentFrame, which by now already names the new parent.
  if (m_spColumnTemplate->GetParent(&spOldParent) == S_OK && spOldParent) spOldParent->RemoveChild(m_spColumnTemplate);
  _NameAndInsertRoot();
  _SetRootHidden(TRUE);
  m_bIsColumnShow = _CreateColumnOrResetChannelList(pModule, bFlag);
  return m_bIsColumnShow;
}

// Prepares a panel ahead of its data: the root is built, sized and filled but gets no name and no
// parent. ResetParentFrame does both later and clears m_bIsPreCreated.
void CColumnPanel::PreCreateColumn(const CString& strPageId, int emMode, IChannelPageCallBack* pPage,
                                   int nColumnCount, LONG lColumnIndex, BOOL bFlag, void* pExtraCallback) {
  COLUMN_LOG(L"CColumnPanel::PreCreateColumn", L"[%s] begin", L"CColumnPanel::PreCreateColumn");
  m_pChannelPageCallBack = pPage;
  m_nColumnCount = nColumnCount;
  m_strChannelPageID = strPageId;
  m_lColumnIndex = lColumnIndex;
  m_emColumnTemplateMode = m_emModuleStyle = emMode;
  m_pColumnExtraCallback = pExtraCallback;
  m_strColumnKey = L"";
  // Set before the factory runs, so that creators can tell a panel made in advance from a bound
  // one.
  m_bIsPreCreated = TRUE;
  if (!_BuildRoot()) return;
  _SetRootHidden(TRUE);
  _ReSize();
  m_bIsColumnShow = _CreateColumnOrResetChannelList(m_spColumnList, bFlag);
}

// Takes the panel off its page but keeps the root and the movie grid for a later ResetParentFrame.
// Without a root there is nothing to keep, so it only forgets the page and returns FALSE.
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
  // The real parent is preferred; the stored one is the fallback when the root reports none. A
  // failed removal is tried once more.
  IPwElement* pFrom = spParent ? spParent.p : m_spParentFrame.p;
  if (pFrom && FAILED(pFrom->RemoveChild(m_spColumnTemplate))) pFrom->RemoveChild(m_spColumnTemplate);
  // Both filter pointers are dropped without delete, here and in Destroy, because the panel does
  // not own them through these members.
  m_pTopFilterControls = nullptr;
  m_pSecondHotFilterControls = nullptr;
  // The grid gives its cards back and forgets the page.
  if (m_spMoviesControls) m_spMoviesControls->ResetParentFrame(nullptr, nullptr, nullptr);
  _ReleaseContents();
  _ClearBindingState();
  m_nColumnTop = 0;
  m_strChannelPageID = L"";
  m_pChannelPageCallBack = nullptr;
  COLUMN_LOG(L"CColumnPanel::ReleaseParent", L"[%s] leave", L"CColumnPanel::ReleaseParent");
  return TRUE;
}

// Compares first, because a pooled panel may by now serve another page whose callback must
// survive.
void CColumnPanel::ForgetPageCallback(IChannelPageCallBack* pPage) {
  if (pPage && m_pChannelPageCallBack == pPage) m_pChannelPageCallBack = nullptr;
}

// Contents and grid go before the frames they were built in, and the root leaves its parent before
// the last references are released. The two title bars are owned by raw pointer, so they are
// deleted and set to null, which makes a second call harmless for them.
void CColumnPanel::Destroy() {
  _DestroyContents();
  if (m_spMoviesControls) m_spMoviesControls->Destroy();
  m_spMoviesControls.reset();
  m_pSecondHotFilterControls = nullptr;
  m_pTopFilterControls = nullptr;
  m_spColumnList.Release();
  m_spOriginColumnList.Release();
  delete m_pColumnTitleControls;
  m_pColumnTitleControls = nullptr;
  delete m_pSecondColumnTitleControls;
  m_pSecondColumnTitleControls = nullptr;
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
  m_bIsCreated = FALSE;
  m_pChannelPageCallBack = nullptr;
}

// The new count has to be stored first, since _ReSize computes the width from the member.
void CColumnPanel::Layout(int nColumnCount) {
  if (!m_spColumnTemplate) return;
  m_nColumnCount = nColumnCount;
  _ReSize();
  if (m_spMoviesControls) m_spMoviesControls->Layout(nColumnCount);
}

void CColumnPanel::UpdateChannelListSize(BOOL bListFlag) {}

void CColumnPanel::_ReSize() {
  // Column width follows the page's poster columns; heights come with the
  // contents.
  if (!m_spColumnTemplate) return;
  SIZE size{};
  m_spColumnTemplate->GetSizePair(&size);
  // Each poster column takes 200 and the margin 20, so 5 columns give 1020. An existing height is
  // kept; a root without one gets 250.
  m_spColumnTemplate->SetSize(m_nColumnCount * 200 + 20, size.cy > 0 ? size.cy : 250);
}

// A hidden column takes up no height: with top 300 and height 250 the result is 550 when shown and
// 300 when hidden, so a column placed below it moves up.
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
  m_spColumnTemplate->GetSizePair(&size);
  return size.cy;
}

void CColumnPanel::InVisibleArea(int nTop, int nBottom, BOOL bIgnored, BOOL bListFlag) {
  if (m_emModuleStyle == 31) {
    UpdateChannelListSize(bListFlag);
    return;
  }
  if (m_bIsInVisibleArea || !m_spColumnTemplate) return;
  BOOL bHidden = FALSE;
  m_spColumnTemplate->GetHidden(&bHidden);
  // The contents that would refresh their cards here are not made yet.
  (void)bHidden;
  (void)nTop;
  (void)nBottom;
}

BOOL CColumnPanel::IsColumnVisible() { return IsColumnShown(); }

// Hidden and visible are separate states of the element, and both must agree. The starting values
// make the answer FALSE if GetVisible writes nothing.
BOOL CColumnPanel::IsColumnShown() {
  if (!m_spColumnTemplate) return FALSE;
  BOOL bHidden = FALSE, bVisible = FALSE;
  m_spColumnTemplate->GetHidden(&bHidden);
  m_spColumnTemplate->GetVisible(&bVisible);
  return !bHidden && bVisible;
}

// The paging text is read from the first grandchild's first child of the module, three levels
// down. An empty text means there is no further page; style 59 does not page at all.
BOOL CColumnPanel::CanRequestNextPage() {
  if (m_emModuleStyle == 59) return FALSE;
  CComPtr<IRkData> spFirst = ChildAt(ChildAt(ChildAt(m_spColumnList, 0), 0), 0);
  return !ReadString(spFirst, L"strPageContext").IsEmpty();
}

// A negative index keeps the current position. A null module keeps the current data and just runs
// the creators again.
BOOL CColumnPanel::ReloadColumnData(int nColumnIndex, IRkData* pModule, BOOL bRefreshByUser) {
  if (nColumnIndex >= 0) m_lColumnIndex = nColumnIndex;
  // Written before the rebuild, so that the creators read the module from page context 0 again.
  if (pModule) pModule->SetString(L"nPageContext", L"0");
  if (pModule && pModule != m_spColumnList.p) {
    m_spColumnList = pModule;
    m_spOriginColumnList = pModule;
  }
  return _CreateColumnOrResetChannelList(pModule, bRefreshByUser);
}

CString CColumnPanel::GetColumnName() { return ReadString(m_spColumnList, L"strName"); }

void CColumnPanel::OnShowColumnPanel(BOOL bShow) {
  if (!m_spColumnTemplate) return;
  // Stores what was asked for, not what results: with the channel list panel open and a navigate
  // type other than 5, a show request leaves this TRUE while the root stays hidden.
  m_bIsColumnShow = bShow;
  BOOL bWasHidden = FALSE;
  m_spColumnTemplate->GetHidden(&bWasHidden);
  BOOL bShowRoot = bShow && (!m_pChannelPageCallBack || m_pChannelPageCallBack->GetNavigateType() == 5 ||
                             !m_pChannelPageCallBack->IsChannelListPanelShown());
  m_spColumnTemplate->SetHidden(!bShowRoot);
  // Restacking comes before the visible area update, because hiding or showing this root moves
  // other columns. The second call is made only when the hidden state really changed.
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->RestackColumns();
  if (bWasHidden != !bShowRoot && m_pChannelPageCallBack) m_pChannelPageCallBack->UpdateVisibleArea(0, 0, 0, 0);
}

// A column also counts as loading while its page loads, even if its own flag is clear.
BOOL CColumnPanel::IsColumnLoading() {
  if (m_bIsColumnLoading) return TRUE;
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->IsPageLoading() : FALSE;
}

// This and the next queries are passed on to the page. A panel without a page, as after
// ReleaseParent, answers with a zero rectangle, FALSE or an empty weak pointer, so callers must
// cope with those.
RECT CColumnPanel::GetScrollPanelRect() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetScrollPanelRect() : RECT{};
}
RECT CColumnPanel::GetScrollViewRect() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetScrollViewRect() : RECT{};
}
BOOL CColumnPanel::IsElementInVisibleArea(IPwElement* pElement) {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->IsElementInVisibleArea(pElement) : FALSE;
}
std::weak_ptr<CMovieTemplateManager> CColumnPanel::GetMovieTemplateManager() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->GetMovieTemplateManager()
                                : std::weak_ptr<CMovieTemplateManager>();
}
BOOL CColumnPanel::IsColumnPanelInVisibleArea() {
  return m_pChannelPageCallBack ? m_pChannelPageCallBack->IsElementInVisibleArea(m_spColumnTemplate) : FALSE;
}

void CColumnPanel::_SetRootHidden(BOOL bHidden) {
  if (m_spColumnTemplate) m_spColumnTemplate->SetHidden(bHidden);
}

// Styles 31, 2 and 71 may show whatever the page displays; the other styles give way while the
// channel list panel is open.
BOOL CColumnPanel::_ShowRule() {
  const int m = m_emModuleStyle;
  if (m == 31 || m == 2 || m == 71) return TRUE;
  if (m_pChannelPageCallBack && m_pChannelPageCallBack->IsChannelListPanelShown()) return FALSE;
  return TRUE;
}

// The creators are handed no module, so m_spColumnList must be up to date before this is called.
BOOL CColumnPanel::_CreateColumnOrResetChannelList(IRkData* pModule, BOOL bRefreshByUser) {
  COLUMN_LOG(L"CColumnPanel::_CreateColumnOrResetChannelList",
             L"[%s]enter m_strChannelPageID=%s, m_lColumnIndex=%d m_bIsCreated=%d",
             L"CColumnPanel::_CreateColumnOrResetChannelList", m_strChannelPageID.GetString(),
             static_cast<int>(m_lColumnIndex), m_bIsCreated);
  // Starts at 1 so that the two and-steps below work as logical ands. Only the lowest bit of the
  // factory's result counts.
  m_bIsColumnShow = TRUE;
  // The reset of existing contents runs the factory again: every creator
  // keeps what it already made.
  m_bIsColumnShow &= _CreateColumnPanel(m_emModuleStyle, 0, bRefreshByUser) & 1;
  const BOOL bShow = _ShowRule();
  m_bIsColumnShow &= bShow;
  // A title of style 2 carries tabs, so a column whose contents failed is not hidden for that
  // reason and its tabs stay in reach. The function still returns FALSE then, and a refusal by
  // _ShowRule hides the root even with tabs.
  const bool bMultiTab = m_pColumnTitleControls && m_pColumnTitleControls->GetTitleStyle() == 2;
  if (!m_bIsColumnShow && !bMultiTab) {
    CString strText;
    strText.Format(L"[%s]通栏创建失败，隐藏通栏 m_strChannelPageID=%s, m_lColumnIndex=%ld, isMutilTabColumn=%d",
                   L"CColumnPanel::_CreateColumnOrResetChannelList", m_strChannelPageID.GetString(),
                   static_cast<long>(m_lColumnIndex), bMultiTab ? 1 : 0);
    KiroLogOutToFileFMTW(L"VideoStore", L"Lumenfold.dll", 1, "VideoStorePanel/ColumnPanel", __LINE__,
                         L"CColumnPanel::_CreateColumnOrResetChannelList", strText);
    _SetRootHidden(TRUE);
  } else if (!bShow) {
    _SetRootHidden(TRUE);
  }
  return m_bIsColumnShow;
}

int CColumnPanel::_GetTitleTabIndex() { return 0; }
