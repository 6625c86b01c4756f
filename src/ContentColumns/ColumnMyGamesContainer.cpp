/*
 * Keeps a stack of game rows in step with the bound module: the games are the children of the
 * module's first child, and row i shows game i. Create and the reset calls end in UpdateGameItems,
 * which adds or drops rows, binds them again and collapses the column. From there, and on a click
 * of the expand button, UpdateExpandState derives from the game count and the button's check mark
 * which rows are hidden and how high the column is. The two callback pointers are shared with the
 * rows, so a change has to reach them too.
 */
#include "ContentColumns/ColumnMyGamesContainer.h"
#include "com/ModuleNames.h"

#include <algorithm>

#include "basalt/RkData.h"
#include "keylo/LoginService.h"
#include "scrivo/KiroLog.h"
#include "tallow/FileCoCreateInstance.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "ContentColumns/ColumnPanelMyGameItem.h"

namespace {

constexpr LPCWSTR kLayout = L"@lumenkitxtml:VideoStorePanel.xml|MyGamesContainer";
constexpr LPCWSTR kLoginSinkName = L"CColumnMyGamesContainer::CMivoAppLoginEvent";

// A null parent or an index out of range gives an empty pointer, so lookups can be chained without
// a check at each step.
CComPtr<IRkData> Child(IRkData* p, int i) {
  CComPtr<IRkData> sp;
  if (p && i >= 0 && i < static_cast<int>(p->GetChildCount())) p->GetChildAt(i, &sp);
  return sp;
}

CComPtr<IPwElement> FindIn(IPwElement* pRoot, LPCWSTR szName) {
  CComPtr<IPwElement> sp;
  if (pRoot) pRoot->FindChild(szName, &sp);
  return sp;
}

}  // namespace

// The login service is optional: if it can't be made, m_spLogin stays empty and Destroy skips the
// disconnect.
CColumnMyGamesContainer::CColumnMyGamesContainer() : m_eventHelper(this) {
  m_nColumnCount = 1;
  CComPtr<IUnknown> sp;
  if (SUCCEEDED(FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL,
                                     __uuidof(IMivoLoginService), reinterpret_cast<void**>(&sp))) &&
      sp) {
    m_spLogin = sp;
    CMivoAppLoginEvent::Advise(m_spLogin, kLoginSinkName);
  }
}

CColumnMyGamesContainer::~CColumnMyGamesContainer() { Destroy(); }

// Counts grandchildren of the module, not its children: a module whose first child holds 5 games
// gives 5. No data or no first child gives 0.
int CColumnMyGamesContainer::_GameCount() const {
  CComPtr<IRkData> spEntry = Child(m_spData, 0);
  return spEntry ? static_cast<int>(spEntry->GetChildCount()) : 0;
}

// A missing button reads as collapsed.
bool CColumnMyGamesContainer::_IsExpanded() const {
  CComQIPtr<IPwButton> sp(m_spExpandBtn.p);
  BOOL b = FALSE;
  if (sp) sp->GetChecked(&b);
  return b != FALSE;
}

// The data is bound before any element is made, so a call without data fails early. An element
// that already exists is kept, and only then may the parent be null.
BOOL CColumnMyGamesContainer::Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID,
                                     int nColumnCount, LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                                     IColumnPanelCallBack* pColumnCallBack) {
  const wchar_t* szFunction = L"CColumnMyGamesContainer::Create";
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/ColumnMyGamesContainer", __LINE__,
                    szFunction, L"[%s] strChannelPageID = %s", szFunction, strChannelPageID.GetString());
  m_spParent = pParent;
  BindColumn(pModule, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  if (!m_spData) return FALSE;
  if (!GetElement() && (!pParent || !CreateByXtml(pParent, kLayout))) return FALSE;
  // Either lookup may come back empty and Create still succeeds. Without the button the column
  // stays collapsed; without the stack panel UpdateGameItems returns at once and no rows are made.
  m_spExpandBtn = FindIn(GetElement(), L"expandBtn");
  m_spGameStackPanel = FindIn(GetElement(), L"gameStackPanel");
  if (m_spExpandBtn)
    m_eventHelper.AddEventListenerFull(m_spExpandBtn, PwEvent::ButtonClick, &CColumnMyGamesContainer::OnExpandBtnEvent);
  UpdateGameItems();
  return TRUE;
}

// A null module leaves the former binding untouched. The callbacks are stored before the rows are
// updated because new rows receive them and the new height is reported through them.
BOOL CColumnMyGamesContainer::ResetChannelList(IRkData* pModule, IChannelPageCallBack* pPageCallBack,
                                               IColumnPanelCallBack* pColumnCallBack) {
  if (!pModule) return FALSE;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  if (pPageCallBack) m_strChannelPageID = pPageCallBack->GetChannelPageID();
  m_spData = pModule;
  UpdateGameItems();
  return TRUE;
}

// The page ID, column count and index passed in are ignored: the ID comes from the page callback,
// the count from Create or the last Layout.
BOOL CColumnMyGamesContainer::ResetColumnData(IRkData* pData, const CString&, int, LONG,
                                              IChannelPageCallBack* pPageCallBack,
                                              IColumnPanelCallBack* pColumnCallBack,
                                              IColumnPanelInformationProvider*) {
  return ResetChannelList(pData, pPageCallBack, pColumnCallBack);
}

void CColumnMyGamesContainer::UpdateGameItems() {
  if (!m_spData || !m_spGameStackPanel) return;
  const int n = _GameCount();
  CComPtr<IRkData> spEntry = Child(m_spData, 0);
  // Without games the panel is asked to hide, but the rows stay in the vector for a later binding;
  // Layout is what reports the column as shown again.
  if (n == 0) {
    if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->OnShowColumnPanel(FALSE);
  } else {
    // Existing rows are reused. With 3 rows and 5 games only rows 3 and 4 are made; with 5 rows
    // and 3 games the last two are destroyed below.
    const int c = static_cast<int>(m_vecItems.size());
    for (int i = c; i < n; ++i) {
      auto spItem = std::make_unique<CColumnPanelMyGameItem>();
      // The key has to be set first, because the row's Create hands it on to its movie grid.
      spItem->SetColumnKey(m_strColumnKey);
      spItem->Create(m_spGameStackPanel, Child(spEntry, i), m_strChannelPageID, m_nColumnCount, m_lColumnIndex,
                     m_pChannelPageCallBack, m_pColumnPanelCallBack);
      m_vecItems.push_back(std::move(spItem));
    }
    while (static_cast<int>(m_vecItems.size()) > n) {
      m_vecItems.back()->Destroy();
      m_vecItems.pop_back();
    }
  }
  for (int i = 0; i < static_cast<int>(m_vecItems.size()); ++i)
    m_vecItems[static_cast<size_t>(i)]->ResetChannelList(Child(spEntry, i), m_pChannelPageCallBack,
                                                         m_pColumnPanelCallBack);
  // Each new binding collapses the column. The mark must be cleared before UpdateExpandState,
  // which reads it back.
  if (CComQIPtr<IPwButton> sp{m_spExpandBtn.p}) sp->SetChecked(FALSE);
  UpdateExpandState();
}

// With 5 games and 3 columns, collapsed: w is 600 and r is 2, so the panel gets 2 * 240 + 80 =
// 560, the root 580 by 515 and the parent 600 by 515. Expanded, r is 5 and the heights become 1280
// and 1235.
void CColumnMyGamesContainer::UpdateExpandState() {
  const int w = m_nColumnCount * 200;
  const int n = m_spData ? _GameCount() : 0;
  const bool bExpanded = m_spExpandBtn && _IsExpanded();
  const int r = bExpanded ? n : std::min(n, 2);
  LONG nChildren = 0;
  if (m_spGameStackPanel) m_spGameStackPanel->GetChildCount(&nChildren);
  for (LONG i = 0; i < nChildren; ++i) {
    CComPtr<IPwElement> spChild;
    m_spGameStackPanel->GetChildAt(i, &spChild);
    if (spChild) spChild->SetHidden(bExpanded || i < r ? FALSE : TRUE);
  }
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->SetColumnHeight(r * kRowHeight + 80);
  if (GetElement()) SetSize(w - 20, r * kRowHeight + 35);
  if (m_spParent) m_spParent->SetSize(w, r * kRowHeight + 35);
  if (!bExpanded && m_pChannelPageCallBack) m_pChannelPageCallBack->UpdateVisibleArea(1, 0, 0, 0);
}

void CColumnMyGamesContainer::OnExpandBtnEvent(LONG nEventId, IPwElement*, IRkData*) {
  if (nEventId == PwEvent::ButtonClick) UpdateExpandState();
}

// The count is stored first, since UpdateExpandState takes the width from it.
void CColumnMyGamesContainer::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->OnShowColumnPanel(_GameCount() >= 1 ? TRUE : FALSE);
  UpdateExpandState();
  for (const auto& spItem : m_vecItems) spItem->Layout(nColumnCount);
}

// For 5 games this gives 2 * 240 + 20 = 500 collapsed and 1220 expanded.
int CColumnMyGamesContainer::GetContentHeight() const {
  if (!m_spData) return 100;
  const int n = _GameCount();
  if (n == 0) return 0;
  const int rows = m_spExpandBtn && _IsExpanded() ? n : std::min(n, 2);
  return rows * kRowHeight + 20;
}

void CColumnMyGamesContainer::ResetMovieTemplate(BOOL bVisible, BOOL bForce) {
  for (const auto& spItem : m_vecItems) spItem->ResetMovieTemplate(bVisible, bForce);
}

void CColumnMyGamesContainer::RecycleMovieTemplate() {
  for (const auto& spItem : m_vecItems) spItem->RecycleMovieTemplate();
}

// Each row holds its own copies of both pointers, so they are passed on; otherwise rows would go
// on calling the former page.
void CColumnMyGamesContainer::SetCallback(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  for (const auto& spItem : m_vecItems) spItem->SetCallback(pPageCallBack, pColumnCallBack);
}

void CColumnMyGamesContainer::ResetParentFrame(IChannelPageCallBack* pPageCallBack,
                                               IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider*) {
  SetCallback(pPageCallBack, pColumnCallBack);
}

// The callbacks are cleared first, so nothing in the teardown calls out through them. Listeners go
// before the button they hang on, and rows before the base class drops the root.
void CColumnMyGamesContainer::Destroy() {
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  if (m_spLogin) {
    CMivoAppLoginEvent::Unadvise(m_spLogin, kLoginSinkName);
    m_spLogin.Release();
  }
  m_eventHelper.RemoveAllListeners();
  for (const auto& spItem : m_vecItems) spItem->Destroy();
  m_vecItems.clear();
  m_spExpandBtn.Release();
  m_spGameStackPanel.Release();
  m_spParent.Release();
  CColumnContentFrame::Destroy();
}
