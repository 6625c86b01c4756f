#pragma once
// CUserCenterStoreModel: the static object behind Lx_GetUserCenterStoreModel.
// It keeps nothing but the process-wide page manager, which owns the
// user-center pages by page id; each operation forwards to it.
#include <map>
#include <memory>

#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "StoreCore/UnknownObjectImpl.h"
#include "Public/UserCenterStoreInterface.h"

class CUserCenterPage;
namespace ui {
class UIUserCenterStorePanel;
}

struct stUserCenterPageNode {
  ~stUserCenterPageNode() {
    spPage.reset();
    spListPanel.Release();
  }
  CComPtr<IPwFrame> spListPanel;
  std::shared_ptr<CUserCenterPage> spPage;
};

class CUserCenterPageManager {
 public:
  // Made on the first call; never freed.
  static CUserCenterPageManager* GetInstance();

  void CreatePage(IPwElement* pParent, const CString& strPageId);
  void SwitchPage(const CString& strPageId);
  void UpdatePage(const CString& strPageId);
  void DestroyAllPages();
  // FALSE for an empty node or an id already present.
  BOOL AddPage(const CString& strPageId, const std::shared_ptr<stUserCenterPageNode>& spNode);

  // What tests read.
  CUserCenterPage* GetPage(const CString& strPageId) const;
  CUserCenterPage* GetCurrentPage() const { return m_spCurPage.get(); }
  std::size_t GetPageCount() const { return m_mapPageNodes.size(); }

 private:
  CUserCenterPageManager() = default;

  std::map<CString, std::shared_ptr<stUserCenterPageNode>> m_mapPageNodes;
  std::shared_ptr<ui::UIUserCenterStorePanel> m_spStorePanelLayout;
  std::shared_ptr<CUserCenterPage> m_spCurPage;
};

class CUserCenterStoreModel : public Lumenkit::UnknownObjectImpl<CUserCenterStoreModel, IUserCenterStoreInterface> {
 public:
  CUserCenterStoreModel();
  ~CUserCenterStoreModel();
  CUserCenterStoreModel(const CUserCenterStoreModel&) = delete;
  CUserCenterStoreModel& operator=(const CUserCenterStoreModel&) = delete;

  void DestroyAllPages() override;
  void UpdatePage(LPCWSTR lpszPageID) override;
  void SwitchPage(LPCWSTR lpszPageID) override;
  void CreatePage(IPwElement* pParent, LPCWSTR lpszPageID) override;

 private:
  CUserCenterPageManager* m_pManager = nullptr;  // not owned
};
