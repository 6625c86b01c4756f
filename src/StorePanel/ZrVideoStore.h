#pragma once
// The second video store of ZrVideoStore.dll, which shows the channels of
// the Zr and Tq technologies in the panel's "ZrPanel", and the callback the
// panel hands it. The module is loaded once, at load of the plug-in.
#include "com/String.h"
#include "com/Types.h"
#include "com/Unknown.h"
#include "win/Windows.h"

struct IPwElement;
struct ZrChannelPageParam;
class IExhibitionObject;

// What the Zr store may ask of the panel.
struct IZrVideoStorePanelCallBack : IUnknown {
  // Whether the host shows the video store.
  virtual BOOL IsVideoStoreShown() = 0;
  // Whether the Zr store may act now (nothing lies over the store).
  virtual BOOL CanZrStoreActNow() = 0;
  // The host's play-refusal query, answered for the store.
  virtual BOOL QueryPlayRefusal() = 0;
  virtual void GetHostRect(RECT* pRect) = 0;
};
LX_DECLARE_IID(IZrVideoStorePanelCallBack, "{763D2B55-C096-4782-A158-925F8954743D}");

// The Zr store's creator account page, as the account-page proxy drives it.
struct IZrAccountPage {
  virtual IExhibitionObject* GetExhibitionObject() = 0;
  virtual void GetChannelPageID(CString& strID) = 0;
  virtual void GetFromChannelPageID(CString& strID) = 0;
  virtual void SetFromChannelPageID(const CString& strID) = 0;
  virtual BOOL IsCreated() = 0;
  virtual BOOL IsShown() = 0;
  virtual void Show(int nCmd) = 0;
  virtual void OnHide() = 0;
  virtual long Open(LPCWSTR pszAccountId, int nMode, int nValue) = 0;
  virtual void RefreshPage() = 0;

 protected:
  ~IZrAccountPage() = default;
};

// The model the module's export Lx_GetZrVideoStoreModel returns.
struct IZrVideoStoreModel : IUnknown {
  virtual void Create(IPwElement* pArea, IZrVideoStorePanelCallBack* pCallback) = 0;
  virtual BOOL IsCreated() = 0;
  virtual void Reserved3() = 0;
  // TRUE when the store took the page.
  virtual BOOL Open(ZrChannelPageParam* pParam, int nFlag) = 0;
  virtual void Refresh() = 0;
  virtual void Reserved6() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Before the Zr area is shown on a tab switch / after the page area is shown again.
  virtual void SwitchIn() = 0;
  virtual void SwitchOut() = 0;
  // The store's own creator account page: made under pParent (TRUE on
  // success), handed out (null before it was made) and destroyed.
  virtual BOOL CreateAccountPage(IPwElement* pParent) = 0;
  virtual void Reserved12() = 0;
  virtual IZrAccountPage* GetAccountPage() = 0;
  virtual void DestroyAccountPage() = 0;
  virtual void Preload(ZrChannelPageParam* pParam) = 0;
  virtual void OpenHome(ZrChannelPageParam* pParam) = 0;
};

using PFN_Lx_GetZrVideoStoreModel = IZrVideoStoreModel* (*)();

// The process-wide pair of the module and its model; the model is null when
// the module or its export is missing.
struct ZrVideoStoreHolder {
  HMODULE hModule = nullptr;
  IZrVideoStoreModel* pModel = nullptr;
};
extern ZrVideoStoreHolder g_zrVideoStore;

// Loads the module from the host executable's folder and takes its model,
// unless a model is held or the module is loaded already.
void LoadZrVideoStore();
