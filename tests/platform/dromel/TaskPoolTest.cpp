// Worker results reach the UI loop in the order their tasks were posted,
// whichever worker finishes first.
#include "dromel/TaskPool.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::plat::UiLoop;

// A one-shot gate one worker waits on and another opens.
class Gate {
 public:
  void Open() {
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_cv.notify_all();
  }
  void Wait() {
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [this] { return m_open; });
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_open = false;
};

class TaskPoolTest : public lx::plat::testing::PlatformFixture {
 protected:
  void TearDown() override {
    lx::plat::WaitAllIdle();
    PlatformFixture::TearDown();
  }
  void Record(const std::string& what) {
    UiLoop::Instance().Post([this, what] { m_order.push_back(what); });
  }
  std::vector<std::string> m_order;
};

TEST_F(TaskPoolTest, ResultsArriveInPostingOrderWhenTheLaterTaskFinishesFirst) {
  Gate gate;
  // The first task waits until the second has posted its result.
  lx::plat::PostToWorkerQueue(9101, [&] {
    gate.Wait();
    Record("first");
  });
  lx::plat::PostToWorkerQueue(9102, [&] {
    Record("second");
    gate.Open();
  });
  // Nothing of a worker reaches the loop before the workers are waited for.
  UiLoop::Instance().PumpUntilIdle();
  UiLoop::Instance().Advance(100);
  EXPECT_TRUE(m_order.empty());
  lx::plat::WaitAllIdle();
  EXPECT_EQ(m_order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TaskPoolTest, WorkHandedOnByAWorkerKeepsItsPlaceBehindItsParent) {
  Gate gate;
  lx::plat::PostToWorkerQueue(9101, [&] {
    // A child task on another queue, and a result of the parent after it.
    lx::plat::PostToWorkerQueue(9103, [&] {
      gate.Wait();
      Record("first's child");
    });
    Record("first");
  });
  lx::plat::PostToWorkerQueue(9102, [&] {
    Record("second");
    gate.Open();
  });
  // A result posted on the UI thread in between keeps the UI's own order.
  Record("ui");
  lx::plat::WaitAllIdle();
  EXPECT_EQ(m_order, (std::vector<std::string>{"ui", "first's child", "first", "second"}));
}

TEST_F(TaskPoolTest, RealClockDeliversAtOnce) {
  UiLoop::Instance().Reset(false);
  Gate done;
  lx::plat::PostToWorkerQueue(9101, [&] {
    Record("result");
    done.Open();
  });
  done.Wait();
  EXPECT_EQ(UiLoop::Instance().HeldCount(), 0u);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_order, (std::vector<std::string>{"result"}));
}

}  // namespace
