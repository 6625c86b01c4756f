#pragma once
// The tag page opened from a feed, as the panel drives it. The container is
// built with the feed player columns; until a maker is installed
// (SetNewFeedsTagPageContainerMaker) none can be made and the panel's
// feed tag-page operations do nothing.
#include <functional>
#include <memory>

#include "com/String.h"
#include "com/Types.h"

struct IPwFrame;
class CVideoStorePanel;

class INewFeedsTagPageContainer {
 public:
  virtual ~INewFeedsTagPageContainer() = default;
  // Builds the container in the panel's frame element; called once, while
  // it has no element.
  virtual BOOL Create(IPwFrame* pParent, CVideoStorePanel* pPanel) = 0;
  virtual BOOL HasFrameElement() = 0;
  virtual BOOL IsShown() = 0;
  virtual void Show(int nCmd) = 0;
  // The tab the tag page is opened from.
  virtual void SetFromTab(const CString& strTab) = 0;
  virtual CString GetFromTab() = 0;
  // Opens the tag page inside the container and shows it; FALSE before
  // Create.
  virtual BOOL OpenTagPage(LPCWSTR pszTagId, LPCWSTR pszTagName) = 0;
  virtual void RefreshPage() = 0;
  // Closes the tag page: hides the container and destroys the page with
  // what it plays.
  virtual void Return() = 0;
};

using NewFeedsTagPageContainerMaker = std::function<std::unique_ptr<INewFeedsTagPageContainer>()>;

void SetNewFeedsTagPageContainerMaker(NewFeedsTagPageContainerMaker maker);
// A new container; null while no maker is installed.
std::unique_ptr<INewFeedsTagPageContainer> MakeNewFeedsTagPageContainer();
