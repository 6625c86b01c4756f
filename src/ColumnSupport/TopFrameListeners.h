#pragma once
// The player columns of one top frame hear it through one listener: the
// frame gives each of its listeners every message it sends (a paint on
// every scroll), and the columns act on its system commands and hidden
// changes only. UI thread only.
#include "pw/Pw.h"

namespace top_frame_listeners {

// The listener hears the frame's system commands and hidden changes, after
// those that joined before it; joining twice changes nothing.
void Join(IPwElement* pTop, IPwMessageListener* pListener);
// Leaving a frame not joined changes nothing; the last to leave takes the
// frame's listener away.
void Leave(IPwElement* pTop, IPwMessageListener* pListener);

}  // namespace top_frame_listeners
