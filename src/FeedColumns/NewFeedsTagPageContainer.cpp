/*
 * Keeps one process-wide maker and calls it for each new tag page container, giving null while the
 * maker is empty.
 */
#include "FeedColumns/NewFeedsTagPageContainer.h"

namespace {

NewFeedsTagPageContainerMaker& Maker() {
  static NewFeedsTagPageContainerMaker s_maker;
  return s_maker;
}

}  // namespace

void SetNewFeedsTagPageContainerMaker(NewFeedsTagPageContainerMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<INewFeedsTagPageContainer> MakeNewFeedsTagPageContainer() {
  return Maker() ? Maker()() : nullptr;
}
