#pragma once
// Texts out of the Zr data adapters' string holder.
#include <string>

#include "zr/ZrStringAdapter.h"

// A copy of the adapter's text.
std::wstring ZrStringToWString(const UtilZr::Data::ZrStringAdapterProxy& adapter);
// The adapter's text as UTF-8.
std::string ZrStringToUtf8(const UtilZr::Data::ZrStringAdapterProxy& adapter);
