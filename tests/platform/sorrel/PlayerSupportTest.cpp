// What both players share: the call log and its switch.
#include "sorrel/PlayerSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "basalt/PlatformResets.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class PlayerCallLogTest : public lx::plat::testing::PlatformFixture {};

// Switched off, the call logs keep nothing (the module's logs forget what
// they kept); a reset of the platform switches them on again.
TEST_F(PlayerCallLogTest, CallsAreKeptOnlyWhileRecording) {
  lx::plat::PlayerCallLog log;
  struct Case {
    const char* step;
    std::function<void()> act;
    std::vector<std::wstring> kept;
  };
  const Case cases[] = {
      {"recording", [&] { log.Add(L"Play(a)"); }, {L"Play(a)"}},
      {"switched off", [&] {
         lx::plat::SetPlayerCallRecording(false);
         log.Clear();
         log.Add(L"Play(b)");
       }, {}},
      {"off, then a reset", [&] {
         lx::plat::ResetPlatform();
         log.Add(L"Stop()");
       }, {L"Stop()"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.act();
    EXPECT_EQ(log.Calls(), c.kept);
  }
  lx::plat::SetPlayerCallRecording(false);
  EXPECT_TRUE(lx::plat::SorrelCallLog().empty());
  EXPECT_FALSE(lx::plat::PlayerCallRecording());
}

}  // namespace
