#pragma once
// The host callback is published on the main dialog as the window property
// "MIVOOBJECT_VIDEO_STORE_CALLBACK". The property never carries the pointer
// itself: it carries a handle that only this process's registry maps back
// to the callback, so a value planted from outside resolves to nothing.
#include "Public/VideoStoreInterface.h"
#include "win/Windows.h"

inline constexpr wchar_t kVideoStoreCallbackProp[] = L"MIVOOBJECT_VIDEO_STORE_CALLBACK";

namespace lx_videostore {

// Makes the registry now; whoever withdraws a handle while statics go makes
// it first, so that it outlives them.
void InitHostCallbackRegistry();
// A new handle for pCallback (null for a null callback). Handles are never
// reused within the process.
HANDLE RegisterHostCallback(IVideoStoreHostCallBack* pCallback);
// Forgets the handle; later lookups of it answer null.
void UnregisterHostCallback(HANDLE hCallback);
// The callback behind a handle; null for an unknown or withdrawn handle.
IVideoStoreHostCallBack* ResolveHostCallback(HANDLE hCallback);

// The callback published on the host's main dialog; null when there is none.
IVideoStoreHostCallBack* GetPublishedHostCallback();

}  // namespace lx_videostore
