#pragma once
// The user-center model interface the host drives. Self-contained: the host
// includes this header too.
#include "com/Types.h"
#include "com/Unknown.h"

struct IPwElement;

struct IUserCenterStoreInterface : public IUnknown {
  virtual void DestroyAllPages() = 0;
  virtual void UpdatePage(LPCWSTR lpszPageID) = 0;
  virtual void SwitchPage(LPCWSTR lpszPageID) = 0;
  virtual void CreatePage(IPwElement* pParent, LPCWSTR lpszPageID) = 0;
};
LX_DECLARE_IID(IUserCenterStoreInterface, "{D7DFF784-B268-4B8C-BF50-14104D5416BE}");
