#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "basalt/UiLoop.h"

namespace {

using lx::plat::UiLoop;

class UiLoopTest : public testing::Test {
 protected:
  void SetUp() override { UiLoop::Instance().Reset(true); }
  void TearDown() override { UiLoop::Instance().Reset(true); }
};

TEST_F(UiLoopTest, WorkPostedFromAnotherThreadRunsOnTheUiThreadWhenPumped) {
  const auto ui = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  std::vector<int> order;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      UiLoop::Instance().Post([&, i] {
        ranOn.push_back(std::this_thread::get_id());
        order.push_back(i);
      });
  });
  worker.join();
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(UiLoop::Instance().PumpUntilIdle(), 3u);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  for (auto id : ranOn) EXPECT_EQ(id, ui);
}

TEST_F(UiLoopTest, AdvanceRunsPostedWorkBetweenTimersInDueOrder) {
  auto& loop = UiLoop::Instance();
  std::vector<std::string> log;
  loop.AddTimer(200, [&] { log.push_back("t200@" + std::to_string(loop.Now())); });
  loop.AddTimer(100, [&] {
    log.push_back("t100@" + std::to_string(loop.Now()));
    loop.Post([&] { log.push_back("posted@" + std::to_string(loop.Now())); });
  });
  const auto cancelled = loop.AddTimer(150, [&] { log.push_back("cancelled"); });
  EXPECT_TRUE(loop.CancelTimer(cancelled));
  EXPECT_FALSE(loop.CancelTimer(cancelled));
  loop.Advance(250);
  EXPECT_EQ(log, (std::vector<std::string>{"t100@100", "posted@100", "t200@200"}));
  EXPECT_EQ(loop.Now(), 250);
}

// Work that posts more of itself a given number of times, through a task
// or through an idle hook (-1: for ever); the bounded pump answers whether
// the loop went idle within its bound and stops there when it did not.
TEST_F(UiLoopTest, ABoundedPumpStopsWorkThatFeedsItself) {
  struct Case {
    const char* name;
    bool viaIdleHook;
    int reposts;
    std::size_t bound;
    bool idle;
    int runs;  // what ran of the work
  };
  const Case kCases[] = {
      {"tasks that end within the bound", false, 5, 20, true, 6},
      {"tasks that end exactly at the bound", false, 9, 11, true, 10},
      {"tasks for ever", false, -1, 50, false, 50},
      {"an idle hook that ends", true, 3, 20, true, 4},
      {"an idle hook for ever", true, -1, 50, false, 25},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto& loop = UiLoop::Instance();
    loop.Reset(true);
    int runs = 0, left = c.reposts;
    std::function<void()> work = [&] {
      ++runs;
      if (!c.viaIdleHook && left != 0) {
        if (left > 0) --left;
        loop.Post(work);
      }
    };
    std::uint64_t hook = 0;
    if (c.viaIdleHook) {
      hook = loop.AddIdleHook([&] {
        if (left == 0) return;
        if (left > 0) --left;
        loop.Post(work);
      });
    }
    loop.Post(work);
    std::size_t ran = 0;
    EXPECT_EQ(loop.PumpUntilIdleWithin(c.bound, &ran), c.idle);
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(ran, static_cast<std::size_t>(runs));
    if (hook) loop.RemoveIdleHook(hook);
  }
}

TEST_F(UiLoopTest, ResetDropsWorkAndRunsResetHooks) {
  auto& loop = UiLoop::Instance();
  int ran = 0, hooks = 0;
  const auto hook = loop.AddResetHook([&] { ++hooks; });
  loop.Post([&] { ++ran; });
  loop.AddTimer(10, [&] { ++ran; });
  loop.Advance(5);
  loop.Reset(true);
  loop.RemoveResetHook(hook);
  loop.Reset(true);
  loop.Advance(100);
  EXPECT_EQ(ran, 1);  // only the posted task, run by the first Advance
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(loop.ArmedTimerCount(), 0u);
}

// The check one test turns on ends with the reset the next test starts from,
// whichever clock that reset chooses; until then a call off the UI thread
// aborts.
TEST_F(UiLoopTest, ResetTurnsTheThreadCheckOff) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto offUiThread = [] {
    std::thread worker([] { UiLoop::Instance().AssertUiThread("probe"); });
    worker.join();
  };
  for (const bool virtualClock : {true, false}) {
    SCOPED_TRACE(virtualClock ? "virtual clock" : "real clock");
    UiLoop::Instance().SetThreadCheck(true);
    EXPECT_DEATH(offUiThread(), "probe called off the UI thread");
    EXPECT_EXIT(
        {
          UiLoop::Instance().SetThreadCheck(true);
          UiLoop::Instance().Reset(virtualClock);
          offUiThread();
          std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    UiLoop::Instance().Reset(true);
  }
}

}  // namespace
