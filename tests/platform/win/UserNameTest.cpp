/*
 * Checks the count that GetUserNameW takes and gives back: the buffer size in characters going in,
 * and the name's length with its zero coming out.
 */
#include "win/UserName.h"

#include <gtest/gtest.h>

namespace {

TEST(UserNameTest, TheBufferMustHoldTheNameAndItsZero) {
  lx::plat::SetProcessUserName(L"admin");
  struct Case {
    DWORD cch;
    BOOL ok;
    DWORD after;
  };
  // "admin" needs 5 characters and a zero, so 6 just fits. With 5 or 0 the call fails but still
  // reports 6, the size to retry with.
  const Case cases[] = {{257, TRUE, 6}, {6, TRUE, 6}, {5, FALSE, 6}, {0, FALSE, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cch);
    wchar_t buffer[257] = {L'x'};
    DWORD cch = c.cch;
    EXPECT_EQ(c.ok, GetUserNameW(buffer, &cch));
    EXPECT_EQ(c.after, cch);
    if (c.ok) {
      EXPECT_EQ(std::wstring(L"admin"), buffer);
    }
  }
  EXPECT_FALSE(GetUserNameW(nullptr, nullptr));
  lx::plat::SetProcessUserName(L"");
  wchar_t own[257] = {};
  DWORD cch = 256;
  EXPECT_TRUE(GetUserNameW(own, &cch)) << "the process's own account";
  EXPECT_NE(std::wstring(L"admin"), own);
}

}  // namespace
