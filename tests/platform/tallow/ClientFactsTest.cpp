/*
 * Checks that the statistic text, the net bar privilege and the A3 value answer what was last set,
 * and that one reset undoes the changes.
 */
#include "tallow/ClientFacts.h"
#include "tallow/testing/PlatformFixture.h"

#include <gtest/gtest.h>

namespace {

class ClientFacts : public lx::plat::testing::PlatformFixture {};

TEST_F(ClientFacts, AnswerWhatWasSetAndComeBackOnReset) {
  // Read at the start instead of written out, so the check after the reset holds whatever the
  // default is.
  const std::string fixedA3 = SonderClient::GetA3();
  EXPECT_FALSE(fixedA3.empty());
  EXPECT_EQ(Kiro_GetStaisicBasicInfo().GetLength(), 0);
  EXPECT_FALSE(Lx_GetIsPrivilegeOfNetBar());
  lx::plat::SetStatisticBasicInfo(L"a=1&b=2");
  lx::plat::SetPrivilegeOfNetBar(true);
  lx::plat::SetA3("other");
  EXPECT_STREQ(Kiro_GetStaisicBasicInfo().GetString(), L"a=1&b=2");
  EXPECT_TRUE(Lx_GetIsPrivilegeOfNetBar());
  EXPECT_EQ(SonderClient::GetA3(), "other");
  lx::plat::ResetClientFacts();
  EXPECT_EQ(SonderClient::GetA3(), fixedA3);
  EXPECT_FALSE(Lx_GetIsPrivilegeOfNetBar());
}

}  // namespace
