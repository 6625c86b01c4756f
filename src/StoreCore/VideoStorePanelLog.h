#pragma once
// Log lines of the video store panel's sources: level 1, the function name
// filling the leading "[%s]" of the format.
#include <fmt/format.h>
#include "com/ModuleNames.h"
#include <fmt/xchar.h>

#include <string>

#include "scrivo/KiroLog.h"

#define LX_VSP_LOG(szFunction, szFormat, ...)                                                                        \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/VideoStorePanel", __LINE__, szFunction, \
                    szFormat, szFunction, ##__VA_ARGS__)

// A made text, as "[function]text".
inline void LxVspLogText(LPCWSTR szFunction, const std::wstring& strText, int nLevel = 1) {
  std::wstring text = fmt::format(L"[{}]{}", szFunction, strText);
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, nLevel, "VideoStorePanel/VideoStorePanel", __LINE__,
                       szFunction, text.c_str());
}
