// One reset of the platform runs every registered reset, the latest first,
// with the UI loop dropped around them; a scoped registration ends with its
// object.
#include "basalt/PlatformResets.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"

namespace {

using lx::plat::UiLoop;

TEST(PlatformResetsTest, LatestFirstScopedOnesEndWithTheirObjectAndTheLoopIsDropped) {
  std::vector<std::string> ran;
  std::optional<lx::plat::ScopedPlatformReset> first, second;
  first.emplace("first", [&] {
    ran.push_back("first");
    // Work a reset leaves behind does not survive it.
    UiLoop::Instance().Post([&] { ran.push_back("posted"); });
  });
  second.emplace("second", [&] { ran.push_back("second"); });
  UiLoop::Instance().Reset(true);
  UiLoop::Instance().AddTimer(10, [&] { ran.push_back("timer"); });
  UiLoop::Instance().Advance(5);

  lx::plat::ResetPlatform();
  UiLoop::Instance().Advance(100);
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(UiLoop::Instance().Now(), 100) << "the clock starts again at 0";

  const auto names = lx::plat::PlatformResetNames();
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "second");
  EXPECT_EQ(names[1], "first");

  second.reset();
  ran.clear();
  lx::plat::ResetPlatform();
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
  first.reset();
  ran.clear();
  lx::plat::ResetPlatform();
  EXPECT_TRUE(ran.empty());
  for (const auto& n : lx::plat::PlatformResetNames()) EXPECT_NE(n, "first");
}

}  // namespace
