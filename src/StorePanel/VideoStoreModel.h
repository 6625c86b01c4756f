/*
 * Declares the adapter between the host interface and the panel: two constructors choose the
 * panel, one shared pointer carries the state, and the overrides pass calls through it. Destroy
 * lets go of that pointer, which ends the object's use.
 */
#pragma once
// CVideoStoreModel: the static object behind Lx_GetVideoStoreModel. It holds
// nothing but the panel and forwards every host call to it; without a panel
// each operation does nothing and answers its default.
#include <memory>

#include "StoreCore/UnknownObjectImpl.h"
#include "Public/VideoStoreInterface.h"

// A forward declaration is enough for the shared_ptr member, since the deleter is fixed where the
// panel is created; code that calls the panel needs the full type.
class CVideoStorePanel;

class CVideoStoreModel : public Lumenkit::UnknownObjectImpl<CVideoStoreModel, IVideoStoreInterface> {
 public:
  // Takes the process-wide panel.
  CVideoStoreModel();
  // Shares ownership of the given panel. A null pointer is accepted and gives an object that
  // answers defaults.
  explicit CVideoStoreModel(std::shared_ptr<CVideoStorePanel> spPanel);
  ~CVideoStoreModel();
  CVideoStoreModel(const CVideoStoreModel&) = delete;
  CVideoStoreModel& operator=(const CVideoStoreModel&) = delete;

  BOOL Create(IPwElement* pParent, IVideoStoreHostCallBack* pCallback) override;
  BOOL IsCreated() override;
  BOOL IsShown() override;
  // Meant for the end of use: Create cannot succeed on this object afterwards.
  void Destroy() override;
  void SelectTabByName(LPCWSTR lpszChannelID, LPCWSTR lpszExt1, LPCWSTR lpszExt2) override;
  void OpenChannelList(LPCWSTR lpszName, LPCWSTR lpszFilterName, LPCWSTR lpszFilterValue, LPCWSTR lpszFilterKey,
                       LPCWSTR lpszValue, LPCWSTR lpszIndex) override;
  BOOL IsCurChannelListPageVisible() override;
  void GetCurChannelID(CString& strChannelID) override;
  void GetCurTabKey(CString& strTabKey) override;
  void RefreshTabBubblePos() override;
  void SetTabListWidth(int nWndWidth, int nReserved) override;
  void ShowTabBubble(BOOL bShow) override;
  void HideCurrentContent() override;
  void SetTabListItemSelected(BOOL bSelected) override;
  IPwFrame* GetPanelElement() override;
  IExhibitionObject* GetExhibitionObject() override;
  IExhibitionObject* GetAccountPageExhibitionObject() override;
  void RefreshPage() override;
  void UpdateTabListSelection(BOOL bHideSelection) override;
  void HideOverlayPages() override;
  long GetCurPageReservedValue() override;
  void OpenTagPage(LPCWSTR lpszAccountId, LPCWSTR lpszTagName) override;
  void OpenNewFeedsTagPage(LPCWSTR lpszAccountId, LPCWSTR lpszTagName) override;
  long OpenAccountPage(LPCWSTR lpszAccountId, int nMode, int nValue) override;
  BOOL IsTagPageShown() override;
  BOOL IsNewFeedsTagPageShown() override;
  BOOL IsAccountPageShown() override;
  // The returned long is 0 in every case, as it is for RefreshTabList.
  long ForwardPreLoadChannelPage() override;
  long RefreshTabList() override;
  void HideTagPages(BOOL bHideAccountPage) override;
  BOOL IsCurPageDisableReturn() override;
  void SetTabListVipMode(BOOL bVip) override;
  void GoZrStoreHome() override;

 private:
  // Null after Destroy or when constructed from null, so the methods test it first.
  std::shared_ptr<CVideoStorePanel> m_spPanel;
};
