// The host's asynchronous opener, the play-source record and the small
// client switches the poster cards read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "tallow/ClientInfo.h"
#include "tallow/OpenMivo.h"
#include "tallow/PortingAppBusiness.h"
#include "tallow/Tallow.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class HostOpenersTest : public lx::plat::testing::PlatformFixture {};

TEST_F(HostOpenersTest, AsynOpenSsoRecordsAtOnceAndRoutesOnTheNextTurn) {
  std::vector<std::wstring> routed;
  lx::plat::SetCommandRouter([&routed](const std::wstring& c) {
    routed.push_back(c);
    return TRUE;
  });
  EXPECT_TRUE(AsynOpenSSO(L"mivo://openchannel/tab=tv"));
  // Empty and null commands are refused before they are recorded, so the list below holds only the
  // accepted one.
  EXPECT_FALSE(AsynOpenSSO(L""));
  EXPECT_FALSE(AsynOpenSSO(nullptr));
  EXPECT_EQ(lx::plat::OpenMivoCommands(), std::vector<std::wstring>{L"mivo://openchannel/tab=tv"});
  // The record is made inside the call, but the router has to wait for the loop to turn. A caller
  // can therefore not count on the command having run when AsynOpenSSO returns.
  EXPECT_TRUE(routed.empty());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(routed, std::vector<std::wstring>{L"mivo://openchannel/tab=tv"});
}

TEST_F(HostOpenersTest, SwitchesAnswerWhatWasSetAndResetPutsThemBack) {
  SetLastOpenMainPlayerSource(14);
  SetLastOpenMainPlayerSource(1);
  // Sources are kept as a history in call order, so 14 and then 1 read back as both values.
  EXPECT_EQ(lx::plat::LastOpenMainPlayerSources(), (std::vector<int>{14, 1}));
  EXPECT_FALSE(Kiro_IsUserCenterEmptyDataPage());
  lx::plat::SetUserCenterEmptyDataPage(true);
  EXPECT_TRUE(Kiro_IsUserCenterEmptyDataPage());
  EXPECT_EQ(GetKboEnv(), 1);
  // The start value is 1, so 0 is the value that shows a change here and lets the check after the
  // reset prove something.
  lx::plat::SetKboEnv(0);
  EXPECT_EQ(GetKboEnv(), 0);
  EXPECT_FALSE(IsPortingAppPack());
  EXPECT_FALSE(PortingAppBusiness::GetInstance()->CheckCertification());
  lx::plat::SetPortingAppPack(true);
  lx::plat::SetCertificationMode(true);
  EXPECT_TRUE(IsPortingAppPack());
  EXPECT_TRUE(PortingAppBusiness::GetInstance()->CheckCertification());
  // One reset covers the source history and the four switches changed above.
  lx::plat::ResetTallow();
  EXPECT_TRUE(lx::plat::LastOpenMainPlayerSources().empty());
  EXPECT_FALSE(Kiro_IsUserCenterEmptyDataPage());
  EXPECT_EQ(GetKboEnv(), 1);
  EXPECT_FALSE(IsPortingAppPack());
  EXPECT_FALSE(PortingAppBusiness::GetInstance()->CheckCertification());
}

}  // namespace
