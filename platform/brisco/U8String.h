#pragma once
// The player module's UTF-8 strings: it hands out strings it allocated and
// takes them back through its exports "AllocU8String" and "FreeU8String".
#include <cstddef>

#include "win/Modules.h"

using PFN_AllocU8String = char* (*)(const char* text);
using PFN_FreeU8String = void (*)(char* text);

extern "C" char* AllocU8String(const char* text);
extern "C" void FreeU8String(char* text);

namespace lx::plat {

// Strings allocated and not yet freed.
std::size_t LiveU8StringCount();

}  // namespace lx::plat
