/*
 * Keeps the user-center pages by id in one process-wide manager, to which the store model's calls
 * are passed on. CreatePage has to come first for an id, because SwitchPage and UpdatePage only
 * look pages up. Creating a page does not make it current; SwitchPage does that. The current page
 * is held apart from the map, so it can outlive its entry.
 */
#include "UserCenter/UserCenterStoreModel.h"

#include "Reports/ReportUserAction.h"
#include "basalt/KeptForProcess.h"
#include "UtilPw.h"
#include "UIElement.h"
#include "UserCenter/UIUserCenterStorePanel.h"
#include "UserCenter/UserCenterEmptyPage.h"

// One per process, made on first use and never freed: the model's
// destructor destroys its pages at unload, and what it still holds (the
// last layout object and the last current page) stays with the process.
CUserCenterPageManager* CUserCenterPageManager::GetInstance() {
  // A static local is initialized once, even when several threads make the first call together.
  static CUserCenterPageManager* s_pManager = [] {
    auto* pManager = new CUserCenterPageManager;
    lx::plat::KeepForProcess(pManager);
    return pManager;
  }();
  return s_pManager;
}

BOOL CUserCenterPageManager::AddPage(const CString& strPageId, const std::shared_ptr<stUserCenterPageNode>& spNode) {
  if (!spNode || m_mapPageNodes.count(strPageId)) return FALSE;
  m_mapPageNodes[strPageId] = spNode;
  return TRUE;
}

CUserCenterPage* CUserCenterPageManager::GetPage(const CString& strPageId) const {
  auto found = m_mapPageNodes.find(strPageId);
  return found != m_mapPageNodes.end() && found->second ? found->second->spPage.get() : nullptr;
}

void CUserCenterPageManager::CreatePage(IPwElement* pParent, const CString& strPageId) {
  // A known id is turned away before any interface is built, so a repeated call leaves the first
  // page and its tree alone.
  if (!pParent || strPageId.IsEmpty() || m_mapPageNodes.count(strPageId)) return;
  // The earlier layout object goes; its tree stays where it was built.
  m_spStorePanelLayout = lx_meta::pw::MakeUIElement<ui::UIUserCenterStorePanel>();
  if (!m_spStorePanelLayout) return;
  m_spStorePanelLayout->Create(pParent);
  IPwElement* pRoot = m_spStorePanelLayout->GetRoot();
  CComPtr<IPwFrame> spListPanel;
  // Leaving here adds no entry, so a later call with the same id can try again.
  if (!pRoot || !FindChild<IPwFrame>(pRoot, L"ListPanel", spListPanel) || !spListPanel) return;
  auto spPage = std::make_shared<CUserCenterPage>();
  spPage->SetChannelPageID(strPageId);
  // The page is kept even when its Create fails: its operations then do nothing.
  spPage->Create(spListPanel);
  spPage->SetPageID(strPageId);
  auto spNode = std::make_shared<stUserCenterPageNode>();
  spNode->spListPanel = spListPanel;
  spNode->spPage = spPage;
  AddPage(strPageId, spNode);
}

// For an unknown id the current page is told it is switched off but remains the current one.
// Switching to the page already current only sends it TRUE again.
void CUserCenterPageManager::SwitchPage(const CString& strPageId) {
  auto found = m_mapPageNodes.find(strPageId);
  if (found == m_mapPageNodes.end() || !found->second) {
    if (m_spCurPage) m_spCurPage->OnSwitchChannelPage(FALSE);
    return;
  }
  // This copy keeps the old page alive until it has been told, after m_spCurPage has moved on.
  std::shared_ptr<CUserCenterPage> spPrevious = m_spCurPage;
  m_spCurPage = found->second->spPage;
  if (spPrevious && spPrevious != m_spCurPage) spPrevious->OnSwitchChannelPage(FALSE);
  if (m_spCurPage) m_spCurPage->OnSwitchChannelPage(TRUE);
}

void CUserCenterPageManager::UpdatePage(const CString& strPageId) {
  auto found = m_mapPageNodes.find(strPageId);
  if (found == m_mapPageNodes.end() || !found->second) return;
  // The exposure is reported only for an id found in the map, and before the page refreshes.
  ReportUserAction(CComBSTR(L"channel_page"), CComBSTR(L""), CComBSTR(L""), CComBSTR(strPageId.GetString()),
                   CComBSTR(L"exposure"), CComBSTR(L""));
  if (found->second->spPage) found->second->spPage->UpdatePage(TRUE);
}

void CUserCenterPageManager::DestroyAllPages() {
  for (auto& [id, spNode] : m_mapPageNodes) {
    if (!spNode || !spNode->spPage) continue;
    // Destroy is called explicitly because dropping the pointer may not end the page: m_spCurPage
    // can still hold it.
    spNode->spPage->Destroy();
    spNode->spPage.reset();
  }
  // The current page stays alive, destroyed, until a later switch.
  m_mapPageNodes.clear();
}

CUserCenterStoreModel::CUserCenterStoreModel() : m_pManager(CUserCenterPageManager::GetInstance()) {}

CUserCenterStoreModel::~CUserCenterStoreModel() {
  // The manager is shared, so the end of any one model destroys the pages of the whole process.
  if (m_pManager) m_pManager->DestroyAllPages();
  m_pManager = nullptr;
}

void CUserCenterStoreModel::DestroyAllPages() {
  if (m_pManager) m_pManager->DestroyAllPages();
}

void CUserCenterStoreModel::UpdatePage(LPCWSTR lpszPageID) {
  // A null id becomes an empty one, which CreatePage refuses to register.
  if (m_pManager) m_pManager->UpdatePage(CString(lpszPageID ? lpszPageID : L""));
}

void CUserCenterStoreModel::SwitchPage(LPCWSTR lpszPageID) {
  if (m_pManager) m_pManager->SwitchPage(CString(lpszPageID ? lpszPageID : L""));
}

void CUserCenterStoreModel::CreatePage(IPwElement* pParent, LPCWSTR lpszPageID) {
  if (m_pManager) m_pManager->CreatePage(pParent, CString(lpszPageID ? lpszPageID : L""));
}
