#pragma once
// The plug-in's own creator account page, as the video store drives it. The
// account pages themselves are built with their own subsystem; until a
// maker is installed (SetAccountPageContainerMaker) none can be made and
// the store uses the Zr store's account page alone.
#include <functional>
#include <memory>

#include "com/String.h"
#include "com/Types.h"

struct IPwFrame;
class IExhibitionObject;

class IAccountPageContainer {
 public:
  virtual ~IAccountPageContainer() = default;
  // Builds the page under pParent; pOwner is the store's IVideoStoreCallBack.
  // FALSE when it could not.
  virtual BOOL Create(IPwFrame* pParent, void* pOwner) = 0;
  // Whether the container holds its frame element.
  virtual BOOL HasFrameElement() = 0;
  virtual BOOL IsShown() = 0;
  virtual void Show(int nCmd) = 0;
  // Stops what plays in the page before it is hidden.
  virtual void OnHide() = 0;
  // Shows the container for the account; FALSE when it is the one shown.
  virtual BOOL OpenAccountPage(const wchar_t* accountId) = 0;
  virtual void RefreshPage() = 0;
  virtual CString GetChannelPageID() = 0;
  // The channel page the account page was opened from.
  virtual CString GetFromChannelPageID() = 0;
  virtual void SetFromChannelPageID(const CString& strID) = 0;
  virtual IExhibitionObject* GetExhibitionObject() = 0;
};

using AccountPageContainerMaker = std::function<std::unique_ptr<IAccountPageContainer>()>;

// Installs how containers are made (an empty maker removes it).
void SetAccountPageContainerMaker(AccountPageContainerMaker maker);
// A new container; null while no maker is installed.
std::unique_ptr<IAccountPageContainer> MakeAccountPageContainer();
