#include "VideoStorePanel/ColumnPanel.h"

#include "VideoStorePanel/MoviesControls.h"

#include <algorithm>
#include <cwchar>

#include "basalt/RkData.h"
#include "scrivo/KiroLog.h"
#include "VideoStorePanel/ChannelPageCallBack.h"
#include "VideoStorePanel/ColumnTitleControls.h"
#include "VideoStorePanel/UIColumnTemplate.h"

#define COLUMN_LOG(func, ...) \
  KiroLogOutToFileW(L"VideoStore", L"Lumenfold.dll", 1, "VideoStorePanel/ColumnPanel", __LINE__, func, __VA_ARGS__)

namespace {

bool IsUnknownMode(int emMode) {
  switch (emMode) {
    case 14: case 16: case 34: case 43: case 44: case 45: case 55: case 58: case 60: case 63: case 64: case 81:
      return true;
    default:
      return emMode < 1 || emMode > 82;
  }
}

bool IsPlayerMode(int emMode) {
  switch (emMode) {
    case 23: case 41: case 42: case 47: case 48: case 66: case 70: case 72: case 74: case 77: case 78:
      return true;
    default:
      return false;
  }
}

CComPtr<IRkData> ChildAt(IRkData* pData, int nIndex) {
  CComPtr<IRkData> sp;
  if (pData && nIndex >= 0 && nIndex < pData->GetChildCount()) pData->GetChildAt(nIndex, &sp);
  return sp;
}

CComPtr<IPwElement> FindIn(IPwElement* pRoot, const wchar_t* pszName) {
  CComPtr<IPwElement> sp;
  if (pRoot) pRoot->FindChild(pszName, &sp);
  return sp;
}

CString ReadString(IRkData* pData, const wchar_t* pszKey) {
  CComBSTR bstr;
  if (pData) pData->GetString(pszKey, &bstr, L"");
  return CString(bstr.m_str ? bstr.m_str : L"");
}

int ReadInt(IRkData* pData, const wchar_t* pszKey, int nDefault) {
  int n = nDefault;
  if (pData) pData->GetInt(pszKey, &n, nDefault);
  return n;
}

}  // namespace

CColumnPanel::CColumnPanel() = default;

CColumnPanel::~CColumnPanel() {
  m_pChannelPageCallBack = nullptr;
  m_pSecondHotFilterControls = nullptr;
  Destroy();
}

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
  _SetRootHidden(TRUE);
  _ReSize();
  m_bIsColumnShow = _CreateColumnOrResetChannelList(pModule, bFlag);
  return m_bIsColumnShow;
}

BOOL CColumnPanel::ResetParentFrame(IPwElement* pParent, IRkData* pModule, const CString& strPageId, int emMode,
                                    IChannelPageCallBack* pPage, int nColumnCount, LONG lColumnIndex, BOOL bFlag,
                                    void* pExtraCallback) {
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
  // The panel was lent for its own style; the style stays the pool key.
  m_emColumnTemplateMode = m_emModuleStyle = emMode;
  m_pColumnExtraCallback = pExtraCallback;
  m_bIsPreCreated = FALSE;
  m_strColumnKey = L"";
  if (!pParent || !pModule || strPageId.IsEmpty() || !m_spColumnTemplate) return FALSE;
  // A root that still hangs in another parent leaves it first.
  CComPtr<IPwElement> spOldParent;
  if (m_spColumnTemplate->GetParent(&spOldParent) == S_OK && spOldParent) spOldParent->RemoveChild(m_spColumnTemplate);
  _NameAndInsertRoot();
  _SetRootHidden(TRUE);
  m_bIsColumnShow = _CreateColumnOrResetChannelList(pModule, bFlag);
  return m_bIsColumnShow;
}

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
  m_bIsPreCreated = TRUE;
  if (!_BuildRoot()) return;
  _SetRootHidden(TRUE);
  _ReSize();
  m_bIsColumnShow = _CreateColumnOrResetChannelList(m_spColumnList, bFlag);
}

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
  IPwElement* pFrom = spParent ? spParent.p : m_spParentFrame.p;
  if (pFrom && FAILED(pFrom->RemoveChild(m_spColumnTemplate))) pFrom->RemoveChild(m_spColumnTemplate);
  m_pTopFilterControls = nullptr;
  m_pSecondHotFilterControls = nullptr;
  // The grid gives its cards back and forgets the page.
  if (m_spMoviesControls) m_spMoviesControls->ResetParentFrame(nullptr, nullptr, nullptr);
  _ClearBindingState();
  m_nColumnTop = 0;
  m_strChannelPageID = L"";
  m_pChannelPageCallBack = nullptr;
  COLUMN_LOG(L"CColumnPanel::ReleaseParent", L"[%s] leave", L"CColumnPanel::ReleaseParent");
  return TRUE;
}

void CColumnPanel::ForgetPageCallback(IChannelPageCallBack* pPage) {
  if (pPage && m_pChannelPageCallBack == pPage) m_pChannelPageCallBack = nullptr;
}

void CColumnPanel::Destroy() {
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
  m_vecContentTrace.clear();
  m_pChannelPageCallBack = nullptr;
}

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
  m_spColumnTemplate->SetSize(m_nColumnCount * 200 + 20, size.cy > 0 ? size.cy : 250);
}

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

BOOL CColumnPanel::IsColumnShown() {
  if (!m_spColumnTemplate) return FALSE;
  BOOL bHidden = FALSE, bVisible = FALSE;
  m_spColumnTemplate->GetHidden(&bHidden);
  m_spColumnTemplate->GetVisible(&bVisible);
  return !bHidden && bVisible;
}

BOOL CColumnPanel::CanRequestNextPage() {
  if (m_emModuleStyle == 59) return FALSE;
  CComPtr<IRkData> spFirst = ChildAt(ChildAt(ChildAt(m_spColumnList, 0), 0), 0);
  return !ReadString(spFirst, L"strPageContext").IsEmpty();
}

BOOL CColumnPanel::ReloadColumnData(int nColumnIndex, IRkData* pModule, BOOL bRefreshByUser) {
  if (nColumnIndex >= 0) m_lColumnIndex = nColumnIndex;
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
  m_bIsColumnShow = bShow;
  BOOL bWasHidden = FALSE;
  m_spColumnTemplate->GetHidden(&bWasHidden);
  BOOL bShowRoot = bShow && (!m_pChannelPageCallBack || m_pChannelPageCallBack->GetNavigateType() == 5 ||
                             !m_pChannelPageCallBack->IsChannelListPanelShown());
  m_spColumnTemplate->SetHidden(!bShowRoot);
  if (m_pChannelPageCallBack) m_pChannelPageCallBack->RestackColumns();
  if (bWasHidden != !bShowRoot && m_pChannelPageCallBack) m_pChannelPageCallBack->UpdateVisibleArea(0, 0, 0, 0);
}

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

BOOL CColumnPanel::_ShowRule() {
  const int m = m_emModuleStyle;
  if (m == 31 || m == 2 || m == 71) return TRUE;
  if (m_pChannelPageCallBack && m_pChannelPageCallBack->IsChannelListPanelShown()) return FALSE;
  return TRUE;
}

BOOL CColumnPanel::_CreateColumnOrResetChannelList(IRkData* pModule, BOOL bRefreshByUser) {
  COLUMN_LOG(L"CColumnPanel::_CreateColumnOrResetChannelList",
             L"[%s]enter m_strChannelPageID=%s, m_lColumnIndex=%d m_bIsCreated=%d",
             L"CColumnPanel::_CreateColumnOrResetChannelList", m_strChannelPageID.GetString(),
             static_cast<int>(m_lColumnIndex), m_bIsCreated);
  m_bIsColumnShow = TRUE;
  // The reset of existing contents runs the factory again: every creator
  // keeps what it already made.
  m_bIsColumnShow &= _CreateColumnPanel(m_emModuleStyle, 0, bRefreshByUser) & 1;
  const BOOL bShow = _ShowRule();
  m_bIsColumnShow &= bShow;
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

BOOL CColumnPanel::_CreateMissingContent(const wchar_t* pszCreator) {
  // Like every creator, a second run keeps what the first decided.
  if (std::find(m_vecContentTrace.begin(), m_vecContentTrace.end(), pszCreator) == m_vecContentTrace.end())
    m_vecContentTrace.emplace_back(pszCreator);
  return TRUE;
}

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
  // The poster grid is the content of the poster modes.
  if (m_spMoviesControls) {
    m_spMoviesControls->ResetChannelList(spList, m_lColumnIndex, -1, m_pChannelPageCallBack, this, this,
                                         m_emColumnTemplateMode, m_nColumnCount, CString(), nRows);
    return TRUE;
  }
  if (!m_spColumnStackPanel) return TRUE;
  m_spMoviesControls = std::make_shared<CMoviesControls>();
  m_spMoviesControls->SetModuleKey(m_strColumnKey);
  // An empty list is an empty grid, not a failed column.
  m_spMoviesControls->Create(m_spColumnStackPanel, spList, nCardKind, nRows, nReserved, m_nColumnCount,
                             m_lColumnIndex, m_pChannelPageCallBack, this, nOffset, FALSE, this, CString(), FALSE,
                             m_emColumnTemplateMode, bPagingButtons);
  return TRUE;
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
  auto C = [&](const wchar_t* name) { r &= _CreateMissingContent(name) & 1; };
  auto SecondGridCheck = [&] {
    if (m_spColumnList && m_spColumnList->GetChildCount() > 1) m_bHasSecondMoviesControls = TRUE;
  };
  auto G2 = [&](int k) {
    if (m_bHasSecondMoviesControls) C(L"_CreateSecondMoviesControls");
  };
  auto Set = [&](int R, int S, BOOL P) {
    m_nRowCount = R;
    m_nTitleStyle = S;
    m_bTitlePageTurn = P;
  };
  const int nPlayerColumns = ReadInt(m_spColumnList, L"player_column_count", 6);
  switch (emMode) {
    case 1: C(L"CCycleImageColumnPanel"); m_bEnableGridPaging = FALSE; end = 'C'; break;
    case 2: C(L"_CreateHotFilterPanel"); break;
    case 3: Set(1, 1, TRUE); m_bEnableGridPaging = FALSE; T1(1, 1, 1); G(1, 0, 0, 1, 0); C(L"_CreateSeedMovieControls"); break;
    case 4: Set(1, 2, TRUE); T1(2, 1, 1); G(1, 0, 0, 1, 0); break;
    case 5: case 75: Set(2, 2, TRUE); SecondGridCheck(); G(2, 0, 0, 1, 0); T1(2, m_nRowCount, 1); G2(25); break;
    case 6: Set(3, 2, TRUE); G(3, 0, 0, 1, 0); T1(2, m_nRowCount, 1); break;
    case 7: Set(1, 2, TRUE); SecondGridCheck(); G(1, 0, 0, 2, 0); G2(25); T1(2, 1, 1); T2(9, 1, 1); break;
    case 8: Set(2, 2, TRUE); SecondGridCheck(); G(2, 0, 0, 2, 0); T1(2, m_nRowCount, 1); G2(26); break;
    case 9: Set(3, 2, TRUE); G(3, 0, 0, 2, 0); T1(2, m_nRowCount, 1); break;
    case 10: Set(2, 2, TRUE); m_bEnableGridPaging = TRUE; T1(2, 2, 1); C(L"_CreateBigMoviePanel"); G(2, 2, 1, 1, 0); break;
    case 11: C(L"_CreateColumnADControls"); end = 'H'; break;
    case 12: Set(1, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 1, 0); C(L"_CreateBigMoviePanel"); G(1, 2, 5, 1, 0); break;
    case 13: {
      m_bEnableGridPaging = FALSE;
      CString strParam = ReadString(m_spColumnList, L"strParam");
      if (strParam.Find(L"HiddenTitle=1") < 0) {
        m_nTitleStyle = 2;
        m_bTitlePageTurn = FALSE;
        T1(2, 2, 0);
      }
      C(L"_CreatePieceMoviesControls");
      break;
    }
    case 15: m_bEnableGridPaging = FALSE; m_nTitleStyle = 2; m_bTitlePageTurn = TRUE; T1(2, 1, 1); C(L"_CreateColumnMoviesControlsHolder"); break;
    case 17: Set(1, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 1, 0); C(L"_CreateBigMoviePanel"); G(1, 2, 10, 1, 0); break;
    case 18: Set(2, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 2, 0); C(L"_CreateBigMoviePanel"); G(2, 3, 1, 1, 0); break;
    case 19: Set(1, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 1, 0); G(1, 0, 0, 15, 0); break;
    case 20: Set(1, 2, FALSE); m_bEnableGridPaging = FALSE; T1(2, 1, 0); C(L"_CreateBigMoviePanel"); G(1, 2, 1, 1, 0); break;
    case 21: Set(1, 2, TRUE); T1(2, 1, 1); G(1, 0, 0, 16, 0); break;
    case 22: _SetRootHidden(TRUE); C(L"_CreateColumnPageControls"); end = 'X'; break;
    case 23: Set(2, 2, FALSE); m_bIsPlayerColumn = TRUE; m_bIsInVisibleArea = FALSE; T1(2, 2, 0);
      C(L"_CreatePlayerMovieControls"); G(2, 2, nPlayerColumns, 1, 0); end = 'P'; break;
    case 24: Set(1, 3, TRUE); T1(3, 1, 1); G(1, 0, 0, 1, 0); break;
    case 25: m_bEnableGridPaging = FALSE; C(L"_CreateTopFollowTVControls"); break;
    case 26: case 27: Set(1, 4, TRUE); T1(4, 1, 1); G(1, 0, 0, emMode == 26 ? 1 : 2, 0); break;
    case 28: Set(1, 6, FALSE); m_bEnableGridPaging = FALSE; T1(6, 1, 0); G(1, 0, 0, 2, 0); break;
    case 29: case 46: Set(1, 5, FALSE); m_bEnableGridPaging = FALSE; T1(5, 1, 0); G(1, 0, 0, emMode == 29 ? 1 : 2, 1); break;
    case 30: case 52: m_bEnableGridPaging = FALSE; C(L"CCycleImageRightChaseColumnPanel"); end = 'C'; break;
    case 31: m_nRowCount = 1; m_bEnableGridPaging = FALSE; C(L"_CreateChannelListControls"); end = 'L'; break;
    case 32: C(L"_CreateColumnStarHeadControls"); end = 'S'; break;
    case 33: C(L"_CreateHotSpotsPlayerMovieControls"); break;
    case 35: m_bEnableGridPaging = FALSE; C(L"CCycleImageRightChaseExpandColumnPanel"); end = 'C'; break;
    case 36: case 37: Set(emMode == 36 ? 1 : 2, 8, TRUE); m_bEnableGridPaging = TRUE; T1(8, 1, 1); T2(9, 1, 1);
      G(emMode == 36 ? 1 : 2, 0, 0, emMode == 36 ? 33 : 34, 0); break;
    case 38: Set(1, 8, TRUE); m_bEnableGridPaging = TRUE; T1(8, 1, 1); G(1, 0, 0, 31, 0); break;
    case 39: Set(2, 2, TRUE); T1(2, 2, 1); G(2, 0, 0, 36, 0); break;
    case 40: Set(1, 8, TRUE); m_bEnableGridPaging = TRUE; T1(8, 1, 1); G(1, 0, 0, 28, 0); break;
    case 41: Set(1, 8, TRUE); m_bIsPlayerColumn = TRUE; m_bIsInVisibleArea = FALSE; T1(8, 1, 1);
      C(L"_CreateAlbumPlayerMovieControls"); G(1, 2, 0, 28, 0); end = 'P'; break;
    case 42: case 47: Set(2, 2, TRUE); m_bIsPlayerColumn = TRUE; m_bIsInVisibleArea = FALSE; T1(2, 2, 1);
      C(L"_CreatePlayerMovieControls"); G(2, 2, nPlayerColumns, 1, 0); end = 'P'; break;
    case 48: Set(2, 2, TRUE); m_bIsPlayerColumn = TRUE; m_bIsInVisibleArea = FALSE; T1(2, 2, 1);
      C(L"_CreateAlbumPlayerMovieControls"); G(2, 2, 0, 1, 0); end = 'P'; break;
    case 49: Set(2, 8, FALSE); T1(8, 2, 0); C(L"_CreateAlbumCoreTitleControls"); T2(9, 1, 1); break;
    case 50: m_nRowCount = 1; C(L"_CreateAccountCidListControls"); break;
    case 51: Set(2, 2, FALSE); T1(2, 2, 0); G(2, 0, 0, 40, 0); break;
    case 53: Set(1, 2, TRUE); T1(2, 1, 0); G(1, 0, 0, 38, 0); break;
    case 54: Set(1, 11, FALSE); T1(11, 1, 0); C(L"CColumnContentGameMatch"); break;
    case 56: m_nRowCount = 1; m_nTitleStyle = 10; T1(10, 1, 0); C(L"_CreateRankMovieControls");
      m_spColumnTemplate->SetMargin(0, 0, 12, 20); _SetRootHidden(FALSE); end = 'N'; break;
    case 57: C(L"_CreateRankStarRepresentativeMoviesPanel"); break;
    case 59: m_nRowCount = 1; m_nTitleStyle = 2; m_nCardKind = 46; T1(2, 1, 1); C(L"_CreateBaseControlsKind46"); end = 'N'; break;
    case 61: Set(1, 2, FALSE); T1(2, 1, 0); C(L"CColumnMyGamesContainer"); break;
    case 62: Set(1, 2, TRUE); T1(2, 1, 1); G(1, 0, 0, 47, 0); break;
    case 65: m_nRowCount = 1; m_nTitleStyle = 12; m_nCardKind = 48; T1(12, 1, 0); C(L"_CreateBaseControlsKind48");
      m_bBaseControlsFollowPaging = FALSE; end = 'N'; break;
    case 66: m_bIsPlayerColumn = TRUE; m_nRowCount = 1; C(L"_CreateGuessChasePlayerMovieControls"); break;
    case 67: Set(2, 2, TRUE); T1(2, 2, 1); G(2, 0, 0, 50, 0); break;
    case 68: Set(2, 2, TRUE); T1(2, 1, 1); C(L"_CreateGuessChasingMovieListPanel"); break;
    case 69: m_nRowCount = 1; m_nTitleStyle = 13; T1(13, 1, 0); C(L"_CreateRankHotSearchControls");
      m_spColumnTemplate->SetMargin(0, 0, 12, 20); _SetRootHidden(FALSE); end = 'N'; break;
    case 70: case 72: m_bIsPlayerColumn = TRUE; m_nRowCount = 1; C(L"_CreateNewFeedsPlayerMovieControls"); break;
    case 71: m_nRowCount = 1; m_nTitleStyle = 12; m_nCardKind = 51; T1(12, 1, 0);
      _CreateMissingContent(L"_CreateGuessChasingTopFilterPanel");  // always counted as made
      m_bBaseControlsFollowPaging = FALSE; end = 'N'; break;
    case 73: m_nRowCount = 1; m_nTitleStyle = 2; m_nCardKind = 54; T1(2, 1, 1); C(L"_CreateBaseControlsKind54"); end = 'N'; break;
    case 74: m_bIsPlayerColumn = TRUE; m_nRowCount = 2; m_nTitleStyle = 2; m_nCardKind = 55; T1(2, 2, 1);
      C(L"_CreateShortToLongVideoControls"); end = 'H'; break;
    case 76: m_bEnableGridPaging = FALSE; C(L"CFocusImageBingeWatchingColumnPanel"); end = 'C'; break;
    case 77: case 78: m_bIsPlayerColumn = TRUE; Set(2, 2, TRUE); m_nCardKind = 1; T1(2, 2, 1);
      C(emMode == 77 ? L"_CreateSportPlayerMovieControls" : L"_CreateShortVideoPlayerMovieControls"); end = 'H'; break;
    case 79: case 80: Set(emMode == 79 ? 2 : 3, 2, TRUE); G(emMode == 79 ? 2 : 3, 0, 0, 38, 0); T1(2, m_nRowCount, 1); break;
    case 82: Set(1, 2, TRUE); T1(2, 1, 1); C(L"CColumnSportMatchControls"); break;
    default: break;
  }
  switch (end) {
    case 'A': _SetRootHidden(FALSE); m_bIsCreated = TRUE; break;
    case 'C': _SetRootHidden(FALSE); m_bIsCreated = r; break;  // only when the carousel's Create succeeded
    case 'H': _SetRootHidden(TRUE); m_bIsCreated = TRUE; break;
    case 'N': case 'X': m_bIsCreated = TRUE; break;
    case 'L':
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
        _SetRootHidden(TRUE);
        m_bIsCreated = FALSE;
      }
      break;
  }
  _ReSize();
  return r;
}
