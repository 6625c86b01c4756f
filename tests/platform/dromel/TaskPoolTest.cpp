// Worker results reach the UI loop in the order their tasks were posted,
// whichever worker finishes first.
#include "dromel/TaskPool.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "basalt/PlatformResets.h"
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

// A queue given several threads runs a later task while an earlier one
// waits; its results still reach the loop in posting order.
TEST_F(TaskPoolTest, AQueueWithMoreThreadsRunsTasksSideBySide) {
  struct Case {
    int queue;
    int nThreads;
    bool bSet;
    bool bSideBySide;
  };
  const Case cases[] = {
      {9201, 1, true, false}, {9202, 2, true, true}, {9203, 16, true, true},
      {9204, 0, false, false}, {9205, 17, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nThreads);
    EXPECT_EQ(c.bSet, lx::plat::SetWorkerQueueThreads(c.queue, c.nThreads));
    std::mutex lock;
    std::condition_variable cv;
    bool bSecondRan = false, bFirstSawSecond = false;
    m_order.clear();
    lx::plat::PostToWorkerQueue(c.queue, [&] {
      {
        std::unique_lock g(lock);
        bFirstSawSecond = cv.wait_for(g, std::chrono::milliseconds(c.bSideBySide ? 10000 : 300), [&] { return bSecondRan; });
      }
      Record("first");
    });
    lx::plat::PostToWorkerQueue(c.queue, [&] {
      {
        std::lock_guard g(lock);
        bSecondRan = true;
        cv.notify_all();
      }
      Record("second");
    });
    lx::plat::WaitAllIdle();
    EXPECT_EQ(c.bSideBySide, bFirstSawSecond);
    EXPECT_EQ(m_order, (std::vector<std::string>{"first", "second"}));
  }
}

// Held until waited for: a task leaves a result for the UI thread to read
// (as a picture decoder leaves the decoded size for the next layout). The
// UI thread reads it at every turn of its own, giving the worker real time
// to finish in between; what it reads must be the same turn by turn whether
// the task would finish at once or late, and the result must come with the
// wait for the workers.
TEST_F(TaskPoolTest, HeldTasksLeaveTheirResultsAtTheWaitHoweverFastTheyRun) {
  struct Case {
    const char* name;
    bool bLate;  // the task waits for one on another queue before it stores
  };
  const Case cases[] = {{"finishes at once", false}, {"finishes late", true}};
  lx::plat::SetWorkersWaitForIdleWait(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mutex lock;
    std::condition_variable cv;
    bool bStarted = false;
    int nStored = 0;
    auto tryRead = [&] {
      std::unique_lock g(lock, std::try_to_lock);
      return g.owns_lock() ? nStored : -1;
    };
    Gate gate;
    lx::plat::PostToWorkerQueue(9301, [&] {
      {
        std::lock_guard g(lock);
        bStarted = true;
        cv.notify_all();
      }
      if (c.bLate) gate.Wait();
      std::lock_guard g(lock);
      nStored = 42;
    });
    if (c.bLate) lx::plat::PostToWorkerQueue(9302, [&] { gate.Open(); });
    std::vector<int> seen;
    for (int turn = 0; turn < 3; ++turn) {
      UiLoop::Instance().PumpUntilIdle();
      UiLoop::Instance().Advance(16);
      {
        // Time enough for a free worker to start and store.
        std::unique_lock g(lock);
        cv.wait_for(g, std::chrono::milliseconds(150), [&] { return bStarted; });
      }
      seen.push_back(tryRead());
    }
    lx::plat::WaitAllIdle();
    seen.push_back(tryRead());
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 42}));
  }
  lx::plat::SetWorkersWaitForIdleWait(false);
}

// While held, the wait still runs what tasks hand on and lets a queue's
// threads run side by side; results keep their posting order.
TEST_F(TaskPoolTest, HeldTasksStillHandOnAndRunSideBySideInTheWait) {
  lx::plat::SetWorkersWaitForIdleWait(true);
  ASSERT_TRUE(lx::plat::SetWorkerQueueThreads(9311, 2));
  std::mutex lock;
  std::condition_variable cv;
  bool bSecondRan = false, bFirstSawSecond = false;
  lx::plat::PostToWorkerQueue(9311, [&] {
    {
      std::unique_lock g(lock);
      bFirstSawSecond = cv.wait_for(g, std::chrono::milliseconds(10000), [&] { return bSecondRan; });
    }
    Record("first");
    lx::plat::PostToWorkerQueue(9312, [&] { Record("first's child"); });
  });
  lx::plat::PostToWorkerQueue(9311, [&] {
    {
      std::lock_guard g(lock);
      bSecondRan = true;
      cv.notify_all();
    }
    Record("second");
  });
  UiLoop::Instance().Advance(100);
  EXPECT_TRUE(m_order.empty());
  lx::plat::WaitAllIdle();
  EXPECT_TRUE(bFirstSawSecond);
  EXPECT_EQ(m_order, (std::vector<std::string>{"first", "first's child", "second"}));
  lx::plat::SetWorkersWaitForIdleWait(false);
}

// Off by default and after a reset of the platform: a task starts at once
// and a test of its own may wait for it.
TEST_F(TaskPoolTest, TasksStartAtOnceUnlessHeld) {
  EXPECT_FALSE(lx::plat::WorkersWaitForIdleWait());
  lx::plat::SetWorkersWaitForIdleWait(true);
  EXPECT_TRUE(lx::plat::WorkersWaitForIdleWait());
  lx::plat::ResetPlatform();
  EXPECT_FALSE(lx::plat::WorkersWaitForIdleWait());
  std::mutex lock;
  std::condition_variable cv;
  bool bRan = false;
  lx::plat::PostToWorkerQueue(9321, [&] {
    std::lock_guard g(lock);
    bRan = true;
    cv.notify_all();
  });
  {
    std::unique_lock g(lock);
    EXPECT_TRUE(cv.wait_for(g, std::chrono::seconds(10), [&] { return bRan; })) << "the task waited for the wait";
  }
  lx::plat::WaitAllIdle();
}

// Times the other threads of the process gave up the processor to wait.
long OtherThreadsWaits() {
  long n = 0;
  const std::string self = std::to_string(::gettid());
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self) continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) n += std::stol(line.substr(24));
  }
  return n;
}

// A wait with nothing to run wakes no worker: a long scenario wait runs one
// before each timer, and idle workers woken each time cost the run real
// time for every virtual second waited.
TEST_F(TaskPoolTest, AWaitWithNothingToRunWakesNoWorker) {
  lx::plat::SetWorkersWaitForIdleWait(true);
  ASSERT_TRUE(lx::plat::SetWorkerQueueThreads(9341, 4));
  for (int queue = 9342; queue < 9346; ++queue) lx::plat::PostToWorkerQueue(queue, [] {});
  lx::plat::WaitAllIdle();
  const long before = OtherThreadsWaits();
  for (int i = 0; i < 2000; ++i) lx::plat::WaitAllIdle();
  const long woken = OtherThreadsWaits() - before;
  EXPECT_LT(woken, 100) << "8 idle workers, 2000 waits";
  lx::plat::SetWorkersWaitForIdleWait(false);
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

// Work handed to the workers before a reset (a test's last card report still
// running, one queued behind it, one it hands on) finishes after it: what it
// posts belongs to the loop before the reset and never reaches the new one;
// work posted after the reset arrives as ever, on either clock.
TEST_F(TaskPoolTest, WhatWorkFromBeforeAResetPostsAfterItIsDropped) {
  for (bool bVirtual : {true, false}) {
    SCOPED_TRACE(bVirtual ? "virtual clock" : "real clock");
    UiLoop::Instance().Reset(bVirtual);
    m_order.clear();
    Gate gate, done;
    lx::plat::PostToWorkerQueue(9101, [&] {
      gate.Wait();
      Record("running");
      lx::plat::PostToWorkerQueue(9102, [&] {
        Record("handed on");
        done.Open();
      });
    });
    lx::plat::PostToWorkerQueue(9101, [&] { Record("queued"); });
    lx::plat::ResetPlatform();
    UiLoop::Instance().Reset(bVirtual);
    gate.Open();
    done.Wait();
    lx::plat::PostToWorkerQueue(9101, [&] { Record("after the reset"); });
    lx::plat::WaitAllIdle();
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(m_order, (std::vector<std::string>{"after the reset"}));
    EXPECT_EQ(UiLoop::Instance().HeldCount(), 0u);
  }
}

}  // namespace
