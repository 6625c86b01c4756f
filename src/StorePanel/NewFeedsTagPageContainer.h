#pragma once
// The feed tag page container the panel makes for "mivo://openNewFeedsTagPage/":
// the tag page container over the page area, with the tag's page marked as
// the feed channel's and the log lines under its own class name and source
// file.
#include "StorePanel/TagPageContainer.h"

class CNewFeedsTagPageContainer final : public CTagPageContainer {
 public:
  CNewFeedsTagPageContainer() : CTagPageContainer(TRUE) {}
};
