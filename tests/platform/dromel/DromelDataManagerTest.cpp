/*
 * Checks a task service that runs posted tasks on the UI loop or on worker threads. A task is a
 * counted object around a function; the posting helpers hand it over and drop their own reference,
 * so a flag set by its destructor shows when the service lets go. UI tasks wait until the loop is
 * pumped. WaitAllIdle sees both the loop and the workers through to the end, so it comes before a
 * test reads what worker tasks wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "dromel/TaskPool.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::plat::UiLoop;

class Task : public lx::com::TComObject<Task, IAsyncTask> {
 public:
  Task(std::function<void()> fn, std::atomic<bool>* destroyed = nullptr) : m_fn(std::move(fn)), m_destroyed(destroyed) {}
  ~Task() override {
    if (m_destroyed) *m_destroyed = true;
  }
  STDMETHODIMP Run() override {
    m_fn();
    return S_OK;
  }

 private:
  std::function<void()> m_fn;
  // Not owned, and null when a test does not ask for it. It is atomic because the last Release may
  // come on a worker thread, and it has to outlive the task.
  std::atomic<bool>* m_destroyed;
};

// Posts fn with the given kind and gives up the caller's reference at once,
// as the plug-in's posting helpers do.
HRESULT Post(IDromelDataManager* m, int kind, std::function<void()> fn, std::atomic<bool>* destroyed = nullptr) {
  Task* t = Task::CreateInstance(std::move(fn), destroyed);
  HRESULT hr = m->PostToThread(t, kind);
  t->Release();
  return hr;
}

// The same through RunTaskAsync.
HRESULT RunAsync(IDromelDataManager* m, std::function<void()> fn, std::atomic<bool>* destroyed = nullptr) {
  Task* t = Task::CreateInstance(std::move(fn), destroyed);
  HRESULT hr = m->RunTaskAsync(t);
  t->Release();
  return hr;
}

class DromelDataManagerTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(lx::com::ClassRegistry::Instance().Create(kDromelModuleName, CLSID_DromelDataManager,
                                                        __uuidof(IDromelDataManager), reinterpret_cast<void**>(&m)),
              S_OK);
  }
  void TearDown() override {
    // Lets queued work finish before the base fixture takes the platform down.
    lx::plat::WaitAllIdle();
    PlatformFixture::TearDown();
  }
  CComPtr<IDromelDataManager> m;
};

// The object outlives its registry entry: creating it fails after the registry is reset, and
// registering again hands out the same object, not a new one.
TEST_F(DromelDataManagerTest, OneObjectPerProcessRegisteredAgainAfterARegistryReset) {
  CComPtr<IDromelDataManager> again;
  auto& registry = lx::com::ClassRegistry::Instance();
  registry.Create(L"dromel.dll", CLSID_DromelDataManager, __uuidof(IDromelDataManager), reinterpret_cast<void**>(&again));
  EXPECT_EQ(again.p, m.p);
  registry.Reset();
  // Create writes straight into the raw pointer, so a reference still held there would be
  // overwritten without being released.
  again.Release();
  EXPECT_NE(registry.Create(kDromelModuleName, CLSID_DromelDataManager, __uuidof(IDromelDataManager),
                            reinterpret_cast<void**>(&again)),
            S_OK);
  lx::plat::RegisterDromelDataManager();
  EXPECT_EQ(registry.Create(kDromelModuleName, CLSID_DromelDataManager, __uuidof(IDromelDataManager),
                            reinterpret_cast<void**>(&again)),
            S_OK);
  EXPECT_EQ(again.p, m.p);
}

TEST_F(DromelDataManagerTest, UiTasksRunOnTheUiThreadOnlyWhenTheLoopPumps) {
  std::vector<int> order;
  std::atomic<bool> destroyed{false};
  ASSERT_EQ(Post(m, DromelThread_UI, [&] { order.push_back(1); }, &destroyed), S_OK);
  Post(m, DromelThread_UI, [&] {
    EXPECT_TRUE(UiLoop::Instance().IsUiThread());
    order.push_back(2);
  });
  // The test itself runs on the UI thread, yet posting does not run the task on the spot; both
  // wait for the pump.
  EXPECT_TRUE(order.empty());
  EXPECT_FALSE(destroyed);  // the service keeps its reference until the task ran
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_TRUE(destroyed);
}

// Posts 20 tasks for each of three kinds, 60 in all, and notes kind and sequence under one lock.
// Order is checked only within a kind, as nothing here orders one kind against another.
TEST_F(DromelDataManagerTest, WorkerKindsRunAwayFromTheUiThreadInPostingOrder) {
  const auto ui = std::this_thread::get_id();
  std::mutex lock;
  std::vector<std::pair<int, int>> ran;  // (kind, sequence)
  std::vector<std::thread::id> threads;
  for (int kind : {DromelThread_Work, DromelThread_Background, DromelThread_Decode})
    for (int seq = 0; seq < 20; ++seq)
      ASSERT_EQ(Post(m, kind,
                     [&, kind, seq] {
                       std::lock_guard g(lock);
                       ran.emplace_back(kind, seq);
                       threads.push_back(std::this_thread::get_id());
                       EXPECT_TRUE(lx::plat::IsWorkerThread());
                     }),
                S_OK);
  lx::plat::WaitAllIdle();
  ASSERT_EQ(ran.size(), 60u);
  for (auto id : threads) EXPECT_NE(id, ui);
  // Decodes start in posting order but run side by side.
  for (int kind : {DromelThread_Work, DromelThread_Background}) {
    // Picks one kind out of the mixed list and expects 0, 1, 2 and so on up to 19; next moves on
    // only when the kind matches.
    int next = 0;
    for (auto [k, seq] : ran)
      if (k == kind) { EXPECT_EQ(seq, next++) << "kind " << kind; }
  }
  // Decodes are only counted: those running side by side may take the lock in any order.
  EXPECT_EQ(std::count_if(ran.begin(), ran.end(), [](auto r) { return r.first == DromelThread_Decode; }), 20);
}

// A decode that takes long holds back no later decode; the serial kinds keep
// theirs behind it.
TEST_F(DromelDataManagerTest, ASlowDecodeHoldsBackNoOtherDecode) {
  struct Case {
    int kind;
    bool bOvertaken;
  };
  const Case cases[] = {{DromelThread_Decode, true}, {DromelThread_Work, false}, {DromelThread_Background, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::mutex lock;
    std::condition_variable cv;
    // The first task waits for the second one to run. A decode sees it and ends early, with 10
    // seconds as the outer limit. On a serial kind the second cannot start before the first
    // returns, so the wait has to run out after 300 ms.
    bool bLaterRan = false, bSawLater = false;
    ASSERT_EQ(Post(m, c.kind,
                   [&] {
                     // wait_for gives the lock up while it waits; otherwise the later task could
                     // never set its flag, whatever the kind.
                     std::unique_lock g(lock);
                     // Real time: a serial queue never lets the later one in.
                     bSawLater = cv.wait_for(g, std::chrono::milliseconds(c.bOvertaken ? 10000 : 300),
                                             [&] { return bLaterRan; });
                   }),
              S_OK);
    ASSERT_EQ(Post(m, c.kind,
                   [&] {
                     std::lock_guard g(lock);
                     bLaterRan = true;
                     cv.notify_all();
                   }),
              S_OK);
    lx::plat::WaitAllIdle();
    // The later task did run in the end, so a false bSawLater means that it was held back and not
    // lost.
    EXPECT_TRUE(bLaterRan);
    EXPECT_EQ(c.bOvertaken, bSawLater);
  }
}

// RunTaskAsync queues on the background kind's own queue: a task of that
// kind posted before holds it back, and it holds back one posted after it.
TEST_F(DromelDataManagerTest, RunTaskAsyncQueuesBehindTheBackgroundKind) {
  const auto ui = std::this_thread::get_id();
  // Tries both posting orders, so that neither way of posting can get ahead of the other.
  for (bool bRunAsyncFirst : {false, true}) {
    SCOPED_TRACE(bRunAsyncFirst ? "RunTaskAsync first" : "background kind first");
    std::mutex lock;
    std::condition_variable cv;
    bool bLaterRan = false, bSawLater = false;
    std::thread::id firstOn, laterOn;
    std::atomic<bool> destroyed{false};
    auto first = [&] {
      std::unique_lock g(lock);
      firstOn = std::this_thread::get_id();
      // Real time: a serial queue never lets the later one in.
      bSawLater = cv.wait_for(g, std::chrono::milliseconds(300), [&] { return bLaterRan; });
    };
    auto later = [&] {
      std::lock_guard g(lock);
      laterOn = std::this_thread::get_id();
      bLaterRan = true;
      cv.notify_all();
    };
    if (bRunAsyncFirst) {
      // The flag follows the task given to RunTaskAsync, which is the first one here and the later
      // one in the other branch.
      ASSERT_EQ(RunAsync(m, first, &destroyed), S_OK);
      ASSERT_EQ(Post(m, DromelThread_Background, later), S_OK);
    } else {
      ASSERT_EQ(Post(m, DromelThread_Background, first), S_OK);
      ASSERT_EQ(RunAsync(m, later, &destroyed), S_OK);
    }
    lx::plat::WaitAllIdle();
    EXPECT_TRUE(bLaterRan);
    EXPECT_FALSE(bSawLater);
    EXPECT_EQ(firstOn, laterOn) << "one thread runs the queue";
    EXPECT_NE(firstOn, ui);
    EXPECT_TRUE(destroyed) << "the service's reference goes once the task ran";
  }
  EXPECT_EQ(m->RunTaskAsync(nullptr), E_POINTER);
}

TEST_F(DromelDataManagerTest, RefusedTasksAreNotKept) {
  // None of these is an accepted kind. The service must keep no reference, so the Release inside
  // Post is the last one and the flag is already set before any waiting.
  for (int kind : {0, 5, -1}) {
    SCOPED_TRACE(kind);
    std::atomic<bool> destroyed{false};
    bool ran = false;
    EXPECT_EQ(Post(m, kind, [&] { ran = true; }, &destroyed), E_INVALIDARG);
    EXPECT_TRUE(destroyed);
    // Nothing should be queued, but a task kept by mistake would get its chance to run here and be
    // noticed.
    lx::plat::WaitAllIdle();
    EXPECT_FALSE(ran);
  }
  EXPECT_EQ(m->PostToThread(nullptr, DromelThread_UI), E_POINTER);
}

TEST_F(DromelDataManagerTest, WaitAllIdleFollowsWorkBetweenTheUiAndTheWorkers) {
  // worker -> UI -> worker -> UI, each step posted by the one before.
  std::vector<std::string> steps;
  std::mutex lock;
  auto note = [&](const char* s) {
    std::lock_guard g(lock);
    steps.push_back(s);
  };
  // Copied by value into each lambda that posts again: the outer task may be destroyed before the
  // inner one runs, and a reference to its copy would then dangle. The fixture's pointer keeps the
  // service alive.
  IDromelDataManager* svc = m;
  Post(svc, DromelThread_Background, [&, svc] {
    note("work1");
    Post(svc, DromelThread_UI, [&, svc] {
      note("ui1");
      Post(svc, DromelThread_Work, [&, svc] {
        note("work2");
        Post(svc, DromelThread_UI, [&] { note("ui2"); });
      });
    });
  });
  // A single wait has to cover all four steps, although the test itself posts only the first and
  // the others appear while it waits.
  lx::plat::WaitAllIdle();
  EXPECT_EQ(steps, (std::vector<std::string>{"work1", "ui1", "work2", "ui2"}));
}

}  // namespace

namespace {

// Goes from the data manager to the channel data interface and back through QueryInterface, and
// ends at the same pointer.
TEST_F(DromelDataManagerTest, AnswersForTheRecordStoreAsTheSameObject) {
  lx::plat::ResetDromelChannelData();
  CComQIPtr<IDromelChannelData> records(static_cast<IUnknown*>(m));
  ASSERT_TRUE(records);
  CComQIPtr<IDromelDataManager> back(static_cast<IUnknown*>(records));
  EXPECT_EQ(back.p, m.p);
  lx::plat::SetChannelAttribute(L"tv", L"strName", L"电视剧");
  CComPtr<IRkData> list, tv;
  ASSERT_EQ(records->GetChannelListRoot(&list), S_OK);
  list->GetChild(L"tv", FALSE, &tv);
  ASSERT_TRUE(tv);
  lx::plat::SetDromelChannelListAbsent(true);
  // Emptied first, so the check below shows that the getter handed out nothing, not the root from
  // before.
  list.Release();
  EXPECT_EQ(records->GetChannelListRoot(&list), S_FALSE);
  EXPECT_FALSE(list);
  lx::plat::ResetDromelChannelData();
}

}  // namespace
