/*
 * Keeps one atomic count in step with the heap: a copy made raises it, a non-null free lowers it,
 * on whichever thread either runs.
 */
#include "zr/ZrString.h"

#include <atomic>
#include <cstring>

#include "com/Text.h"

namespace {
std::atomic<long> g_liveStrings{0};
}

char* ZrAllocUtf8String(const char* text) {
  if (!text) return nullptr;
  const std::size_t n = std::strlen(text);
  // The extra byte is for the ending zero, so "abc" takes 4 bytes and "" still takes 1.
  char* copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  ++g_liveStrings;
  return copy;
}

void ZrFreeUtf8String(char* text) {
  if (!text) return;
  delete[] text;
  --g_liveStrings;
}

namespace UtilZr::Base {

std::string Utf16ToUtf8(const wchar_t* text) { return text ? lx::WideToUtf8(text) : std::string(); }

std::string Utf16ToUtf8(const std::wstring& text) { return lx::WideToUtf8(text); }

}  // namespace UtilZr::Base

namespace lx::plat {
long LiveZrUtf8StringCount() { return g_liveStrings.load(); }
}  // namespace lx::plat
