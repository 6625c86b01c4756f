#pragma once
// The user's favourite video format per player type, kept in the client
// configuration (section "VideoFormat", key "Favourite<type>"), and the
// display names of the format names.
#include "com/String.h"

namespace business {

// Empty when none was saved.
CString GetFavouriteFormat(int nPlayerType);
void SetFavouriteFormat(int nPlayerType, LPCWSTR szFormat);
// "sd" 标清, "hd" 高清, "shd" 超清, "fhd" 蓝光; empty for any other name.
CString GetVFormatChineseName(LPCWSTR szFormat);

}  // namespace business
