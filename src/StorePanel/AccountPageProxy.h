#pragma once
// CAccountPageProxy: the panel's one creator account page, shown either by
// the plug-in's own container or by the Zr store's account page. Which one
// is chosen by configuration at every Create; afterwards an existing own
// container is preferred by every operation, then the Zr page; without
// either each operation does nothing and answers its default.
#include <memory>

#include "AccountPage/AccountPageContainer.h"
#include "com/String.h"
#include "com/Types.h"

struct IPwFrame;
struct IZrVideoStoreModel;
struct IZrAccountPage;
class IExhibitionObject;
class IVideoStoreCallBack;

class CAccountPageProxy {
 public:
  CAccountPageProxy() = default;
  ~CAccountPageProxy();
  CAccountPageProxy(const CAccountPageProxy&) = delete;
  CAccountPageProxy& operator=(const CAccountPageProxy&) = delete;

  BOOL Create(IPwFrame* pParent, IVideoStoreCallBack* pOwner);
  IExhibitionObject* GetExhibitionObject();
  void GetChannelPageID(CString& strID);
  void GetFromChannelPageID(CString& strID);
  void SetFromChannelPageID(const CString& strID);
  BOOL IsCreated();
  BOOL IsShown();
  void Show(int nCmd);
  void OnHide();
  long Open(LPCWSTR pszAccountId, int nMode, int nValue);
  void RefreshPage();
  void SetZrStoreModel(IZrVideoStoreModel* pModel) { m_pZrStoreModel = pModel; }

 private:
  BOOL m_bUseNativePage = FALSE;
  IZrVideoStoreModel* m_pZrStoreModel = nullptr;
  IZrAccountPage* m_pZrAccountPage = nullptr;
  std::unique_ptr<IAccountPageContainer> m_pContainer;
};
