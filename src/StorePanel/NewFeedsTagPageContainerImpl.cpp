/*
 * Hands the maker setter a function that builds a new container per call.
 */
#include "StorePanel/NewFeedsTagPageContainerImpl.h"

void InstallNewFeedsTagPageContainer() {
  SetNewFeedsTagPageContainerMaker([]() -> std::unique_ptr<INewFeedsTagPageContainer> {
    return std::make_unique<CNewFeedsTagPageContainer>();
  });
}
