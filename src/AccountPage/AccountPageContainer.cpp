/*
 * Keeps one replaceable factory in a function-local static, built on first use, and calls it for
 * each container requested.
 */
#include "AccountPage/AccountPageContainer.h"

namespace {

AccountPageContainerMaker& Maker() {
  static AccountPageContainerMaker s_maker;
  return s_maker;
}

}  // namespace

void SetAccountPageContainerMaker(AccountPageContainerMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<IAccountPageContainer> MakeAccountPageContainer() {
  return Maker() ? Maker()() : nullptr;
}
