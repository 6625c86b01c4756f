#pragma once
// The ids of the video the main player shows now ("cid", "vid", "pid",
// "sid", ...), as the host's all-video information gives them.
#include <string>

#include "com/String.h"

namespace business {
// The id of that kind; empty when there is no video or no such id.
CString Lx_GetIDFromIAllVideoInfo(LPCWSTR szKey);
}  // namespace business

namespace lx::plat {
// Sets (or, with an empty value, removes) one id of the current video.
void SetCurrentVideoId(const std::wstring& key, const std::wstring& value);
void ResetCurrentVideoIds();
}  // namespace lx::plat
