/*
 * Keeps one maker of browser filter lists, which can be replaced at run time; until one is set,
 * asking for a list gives null.
 */
#include "Filters/ChannelListBrowserControlsCtrl.h"

#include <utility>

namespace {

ChannelListBrowserControlsFactory& Factory() {
  static ChannelListBrowserControlsFactory factory;
  return factory;
}

}  // namespace

void SetChannelListBrowserControlsFactory(ChannelListBrowserControlsFactory factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<IChannelListBrowserControls> MakeChannelListBrowserControls(
    IChannelListBrowserControlsCallback* pCallback) {
  return Factory() ? Factory()(pCallback) : nullptr;
}
