#pragma once
// Whether the host draws parts of its windows in grey (the choice channel
// of the video store among them): section "Business" key
// "EnablePartionGrayScale" of the client store (kind 0), off by default.
#include "com/Types.h"

namespace business {

BOOL IsEnablePartionGrayScale();

}  // namespace business
