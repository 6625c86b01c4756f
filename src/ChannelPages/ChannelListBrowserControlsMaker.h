#pragma once
// Installs the maker of the browser pages' native filter lists, with the
// page's load-state rows and the top status strip they take from here.
#include <memory>

class CChannelListBrowserControls;
class IChannelListBrowserControlsCallback;

void InstallChannelListBrowserControlsMaker();
// One list, as the installed maker makes it.
std::unique_ptr<CChannelListBrowserControls> MakeChannelListBrowserControlsWithParts(
    IChannelListBrowserControlsCallback* pCallback);
