#pragma once
// IAccountPageCallback: what the account page container answers its header
// and its tabs. The container is the one implementer.
#include "com/Bstr.h"
#include "com/Types.h"
#include "ColumnInterfaces/LayoutInformationProvider.h"

class IAccountPageCallback : public ILayoutInformationProvider {
 public:
  // The account shown now, as a copy the caller frees.
  virtual BSTR GetCurrentAccountId() { return SysAllocString(L""); }
  // The header asks the home tab to be shown or hidden.
  virtual void SetHomeTabVisible(BOOL bVisible) {}

 protected:
  ~IAccountPageCallback() = default;
};
