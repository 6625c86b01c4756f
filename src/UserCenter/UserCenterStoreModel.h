#pragma once
// CUserCenterStoreModel: the static object behind Lx_GetUserCenterStoreModel.
// The pages it drives come with the user-center page manager; until then
// every operation does nothing.
#include "StoreCore/UnknownObjectImpl.h"
#include "Public/UserCenterStoreInterface.h"

class CUserCenterStoreModel : public Lumenkit::UnknownObjectImpl<CUserCenterStoreModel, IUserCenterStoreInterface> {
 public:
  CUserCenterStoreModel() = default;
  ~CUserCenterStoreModel() = default;
  CUserCenterStoreModel(const CUserCenterStoreModel&) = delete;
  CUserCenterStoreModel& operator=(const CUserCenterStoreModel&) = delete;

  void DestroyAllPages() override {}
  void UpdatePage(LPCWSTR lpszPageID) override {}
  void SwitchPage(LPCWSTR lpszPageID) override {}
  void CreatePage(IPwElement* pParent, LPCWSTR lpszPageID) override {}
};
