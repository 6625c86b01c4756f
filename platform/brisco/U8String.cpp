/*
 * Allocates the module's strings on the C++ heap, registers both functions as exports during
 * static initialisation, and counts the strings still out in one atomic.
 */
#include "brisco/U8String.h"
#include "com/ModuleNames.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<std::size_t> g_live{0};

const bool g_registered = [] {
  lx::plat::RegisterModuleExport(kBriscoModuleName, "AllocU8String", reinterpret_cast<FARPROC>(&AllocU8String));
  lx::plat::RegisterModuleExport(kBriscoModuleName, "FreeU8String", reinterpret_cast<FARPROC>(&FreeU8String));
  return true;
}();

}  // namespace

extern "C" char* AllocU8String(const char* text) {
  // A null text still yields an allocated empty string, which the caller must free.
  if (!text) text = "";
  const std::size_t n = std::strlen(text);
  char* copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  ++g_live;
  return copy;
}

extern "C" void FreeU8String(char* text) {
  if (!text) return;
  delete[] text;
  --g_live;
}

namespace lx::plat {

std::size_t LiveU8StringCount() { return g_live.load(); }

}  // namespace lx::plat
