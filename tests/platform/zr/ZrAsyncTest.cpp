/*
 * Checks that tasks run on the right thread and that UTF-8 string copies are counted and freed.
 * Work goes to a pool thread through Zr_WorkThread_Dispatch, and from there back to the UI loop
 * through Zr_MainThread_Dispatch, where it runs once the loop is pumped. WaitAllIdle covers both
 * sides, so results are read after it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "basalt/UiLoop.h"
#include "dromel/TaskPool.h"
#include "tallow/testing/PlatformFixture.h"
#include "zr/ZrAsync.h"
#include "zr/ZrString.h"

namespace {

using lx::plat::UiLoop;

class ZrAsyncTest : public lx::plat::testing::PlatformFixture {
 protected:
  // Tasks may capture a test's data, so waiting comes before the fixture takes the platform down.
  void TearDown() override {
    lx::plat::WaitAllIdle();
    PlatformFixture::TearDown();
  }
};

TEST_F(ZrAsyncTest, WorkThenMainThreadDispatch) {
  const auto ui = std::this_thread::get_id();
  std::atomic<int> step{0};
  std::thread::id workOn, mainOn;
  {
    auto task = UtilZr::Async::CreateTask([&] {
      workOn = std::this_thread::get_id();
      step = 1;
      auto back = UtilZr::Async::CreateTask([&] {
        mainOn = std::this_thread::get_id();
        step = 2;
      });
      // Runs on the worker. back leaves scope when this lambda ends, before the UI loop need have
      // run it.
      EXPECT_EQ(Zr_MainThread_Dispatch(back), S_OK);
    });
    ASSERT_EQ(Zr_WorkThread_Dispatch(task, 1), S_OK);
  }  // the dispatch keeps the task alive
  lx::plat::WaitAllIdle();
  EXPECT_EQ(step, 2);
  EXPECT_NE(workOn, ui);
  EXPECT_EQ(mainOn, ui);
}

TEST_F(ZrAsyncTest, MainThreadTaskWaitsForThePumpAndNullIsRefused) {
  int ran = 0;
  Zr_MainThread_Dispatch(UtilZr::Async::CreateTask([&] { ++ran; }));
  Zr_MainThread_Dispatch(UtilZr::Async::CreateTask(nullptr));  // runs, does nothing
  EXPECT_EQ(ran, 0);
  // The count is 2 because the task without a function is also run; ran rises by just one.
  EXPECT_EQ(UiLoop::Instance().PumpUntilIdle(), 2u);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Zr_MainThread_Dispatch(nullptr), E_POINTER);
  EXPECT_EQ(Zr_WorkThread_Dispatch(nullptr, 1), E_POINTER);
}

TEST(ZrStringTest, AllocatedCopiesAreFreedAndConverted) {
  // The count is shared by the process, so the checks compare with this starting value.
  const long live = lx::plat::LiveZrUtf8StringCount();
  const std::string url = UtilZr::Base::Utf16ToUtf8(L"https://example.com/气泡?a=1");
  EXPECT_EQ(url, "https://example.com/\xE6\xB0\x94\xE6\xB3\xA1?a=1");
  char* copy = ZrAllocUtf8String(url.c_str());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, url.c_str());
  EXPECT_EQ(std::string(copy), url);
  EXPECT_EQ(lx::plat::LiveZrUtf8StringCount(), live + 1);
  ZrFreeUtf8String(copy);
  EXPECT_EQ(lx::plat::LiveZrUtf8StringCount(), live);
  // Null gives null and allocates nothing, and freeing null is allowed.
  EXPECT_EQ(ZrAllocUtf8String(nullptr), nullptr);
  ZrFreeUtf8String(nullptr);
  EXPECT_EQ(UtilZr::Base::Utf16ToUtf8(static_cast<const wchar_t*>(nullptr)), "");
}

}  // namespace
