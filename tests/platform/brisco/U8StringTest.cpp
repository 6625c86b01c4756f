/*
 * Looks up the two string exports of the already loaded Brisco.dll by name, then checks through
 * the live count that a copy is released and that releasing null changes nothing.
 */
#include "brisco/U8String.h"

#include <gtest/gtest.h>

TEST(U8String, ExportsAllocateAndFree) {
  HMODULE module = GetModuleHandleW(L"Brisco.dll");
  ASSERT_NE(module, nullptr);
  auto alloc = reinterpret_cast<PFN_AllocU8String>(GetProcAddress(module, "AllocU8String"));
  auto release = reinterpret_cast<PFN_FreeU8String>(GetProcAddress(module, "FreeU8String"));
  ASSERT_NE(alloc, nullptr);
  ASSERT_NE(release, nullptr);
  char* s = alloc("\xE4\xB8\xAD");
  EXPECT_STREQ(s, "\xE4\xB8\xAD");
  EXPECT_EQ(lx::plat::LiveU8StringCount(), 1u);
  release(s);
  release(nullptr);
  EXPECT_EQ(lx::plat::LiveU8StringCount(), 0u);
}
