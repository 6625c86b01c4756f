#pragma once
// The device identifier pages may read and the mini-game switch, both read
// from section "Business" of the client store: "Zentic36" (the identifier,
// ASCII, default empty) and "YpMiniGameEnable" (default 0).
#include <string>

#include "com/Types.h"

namespace business {

// The identifier as a narrow text; non-ASCII characters are dropped.
std::string GetZentic36();
BOOL IsYpMiniGameEnable();

}  // namespace business
