#pragma once
// What a browser page's native filter list takes from the channel pages:
// the page's load-state rows over the list's scroll panel and the top
// status strip.
#include "Filters/ChannelListBrowserControls.h"

ChannelListBrowserParts MakeChannelListBrowserParts();
