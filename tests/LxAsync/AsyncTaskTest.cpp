// Task helpers over the data manager's task service.
#include "LxAsync/AsyncTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "dromel/TaskPool.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class AsyncTaskTest : public lx::plat::testing::PlatformFixture {};

TEST_F(AsyncTaskTest, MainThreadTaskRunsOnALaterTurnOfTheUiLoop) {
  int nRuns = 0;
  std::thread::id ranOn;
  ASSERT_TRUE(lx_async::PostToMainThread([&] {
    ++nRuns;
    ranOn = std::this_thread::get_id();
  }));
  EXPECT_EQ(nRuns, 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(nRuns, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(AsyncTaskTest, BackgroundTaskRunsAwayFromTheUiThread) {
  std::atomic<bool> bOnWorker{false};
  ASSERT_TRUE(lx_async::PostTask([&] { bOnWorker = lx::plat::IsWorkerThread(); }));
  lx::plat::WaitAllIdle();
  EXPECT_TRUE(bOnWorker);
}

TEST_F(AsyncTaskTest, RefusedModeIsReportedAndTheTaskIsNotKept) {
  auto spFlag = std::make_shared<int>(0);
  std::weak_ptr<int> wpFlag = spFlag;
  EXPECT_FALSE(lx_async::PostTaskWithMode([spFlag] { ++*spFlag; }, 99));
  spFlag.reset();
  EXPECT_TRUE(wpFlag.expired());
}

// Two threads asking for the service at once get the same holder, made once
// and filled; later calls answer it again.
TEST_F(AsyncTaskTest, ServiceHolderIsOneObjectForConcurrentFirstUse) {
  CComPtr<IDromelDataManager>* p1 = nullptr;
  CComPtr<IDromelDataManager>* p2 = nullptr;
  std::thread a([&] { p1 = lx_async::GetTaskService(); });
  std::thread b([&] { p2 = lx_async::GetTaskService(); });
  a.join();
  b.join();
  ASSERT_NE(p1, nullptr);
  EXPECT_EQ(p1, p2);
  EXPECT_NE(p1->p, nullptr);
  EXPECT_EQ(lx_async::GetTaskService(), p1);
  EXPECT_EQ(lx_async::GetTaskService()->p, p1->p);
}

}  // namespace

namespace {

// A first creation that fails leaves the holder empty for the process's
// life: the same holder is answered and the creation is not tried again (a
// fresh process each).
TEST(AsyncTaskServiceTest, AFailedFirstCreationIsNotTriedAgain) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        lx::com::ClassRegistry::Instance().SetModuleAbsent(kDromelModuleName, true);
        CComPtr<IDromelDataManager>* pFirst = lx_async::GetTaskService();
        const bool bFirstEmpty = pFirst && !pFirst->p;
        const bool bPostRefused = !lx_async::PostToMainThread([] {});
        lx::com::ClassRegistry::Instance().SetModuleAbsent(kDromelModuleName, false);
        const bool bSameAndEmpty = lx_async::GetTaskService() == pFirst && !pFirst->p;
        const bool bStillRefused = !lx_async::PostTask([] {});
        std::_Exit(bFirstEmpty && bPostRefused && bSameAndEmpty && bStillRefused ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        const bool bMade = lx_async::GetTaskService()->p != nullptr;
        std::_Exit(bMade ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// A task answers only its own interface; an empty callable runs as nothing.
TEST(AsyncTaskObjectTest, QueryInterfaceAndEmptyCallable) {
  int nRuns = 0;
  CComPtr<IAsyncTask> spTask = lx_async::CreateAsyncTask([&] { ++nRuns; });
  struct Case {
    IID iid;
    HRESULT hr;
  };
  const Case cases[] = {{__uuidof(IAsyncTask), S_OK},
                        {__uuidof(IUnknown), E_NOINTERFACE},
                        {__uuidof(IDromelDataManager), E_NOINTERFACE}};
  for (const Case& c : cases) {
    void* pv = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(spTask->QueryInterface(c.iid, &pv), c.hr);
    if (c.hr == S_OK) {
      EXPECT_EQ(pv, static_cast<void*>(spTask.p));
      EXPECT_EQ(static_cast<IUnknown*>(pv)->Release(), 1u);
    } else {
      EXPECT_EQ(pv, nullptr);
    }
  }
  EXPECT_EQ(spTask->Run(), S_OK);
  EXPECT_EQ(spTask->Run(), S_OK);
  EXPECT_EQ(nRuns, 2) << "each Run calls the callable again";
  CComPtr<IAsyncTask> spEmpty = lx_async::CreateAsyncTask(std::function<void()>());
  EXPECT_EQ(spEmpty->Run(), S_OK);
}

// The task is made from the caller's callable by constant reference: it runs
// a copy, and the caller's callable and what it holds stay as they were.
static_assert(std::is_same_v<decltype(&lx_async::CreateAsyncTask),
                             CComPtr<IAsyncTask> (*)(const std::function<void()>&)>);
TEST(AsyncTaskObjectTest, TheTaskRunsACopyOfTheCallable) {
  auto spHeld = std::make_shared<int>(0);
  const std::function<void()> fn = [spHeld] { ++*spHeld; };
  CComPtr<IAsyncTask> spTask = lx_async::CreateAsyncTask(fn);
  EXPECT_EQ(spHeld.use_count(), 3) << "the caller's callable and the task's copy";
  EXPECT_EQ(spTask->Run(), S_OK);
  EXPECT_EQ(*spHeld, 1);
  spTask.Release();
  EXPECT_EQ(spHeld.use_count(), 2) << "the copy goes with the task";
  ASSERT_TRUE(fn);
  fn();
  EXPECT_EQ(*spHeld, 2);
}

}  // namespace
