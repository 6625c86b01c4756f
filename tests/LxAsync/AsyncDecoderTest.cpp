// The token and decoder pattern on a task service the test pumps by hand.
#include "LxAsync/AsyncDecoder.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// Tasks wait per thread kind until the test runs them.
class CHandPumpedTaskService : public lx::com::TComObject<CHandPumpedTaskService, IDromelDataManager> {
 public:
  HRESULT PostToThread(IAsyncTask* pTask, int nThreadKind) override {
    if (!pTask) return E_POINTER;
    if (m_onPost) m_onPost(nThreadKind);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queues[nThreadKind].push_back(CComPtr<IAsyncTask>(pTask));
    return S_OK;
  }
  HRESULT RunTaskAsync(IAsyncTask* pTask) override { return PostToThread(pTask, DromelThread_Background); }
  // Runs the oldest task of a kind; false when there is none.
  bool RunNext(int nThreadKind) {
    CComPtr<IAsyncTask> spTask;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      auto& q = m_queues[nThreadKind];
      if (q.empty()) return false;
      spTask = q.front();
      q.pop_front();
    }
    spTask->Run();
    return true;
  }
  // Runs the task at a place of a kind's queue (0 the oldest).
  bool RunAt(int nThreadKind, std::size_t nIndex) {
    CComPtr<IAsyncTask> spTask;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      auto& q = m_queues[nThreadKind];
      if (nIndex >= q.size()) return false;
      spTask = q[nIndex];
      q.erase(q.begin() + static_cast<std::ptrdiff_t>(nIndex));
    }
    spTask->Run();
    return true;
  }
  std::size_t Waiting(int nThreadKind) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queues[nThreadKind].size();
  }
  // Called on the posting thread before a task is queued.
  std::function<void(int)> m_onPost;

 private:
  std::mutex m_mutex;
  std::map<int, std::deque<CComPtr<IAsyncTask>>> m_queues;
};

struct PictureResults {
  std::shared_ptr<std::string> spPicture;
};

class CDecodeListener {
 public:
  void OnDecodeFinished(bool bSuccess) { m_calls.push_back(bSuccess); }
  std::vector<bool> m_calls;
};

// A decoder of the tests' own kind that says where it died.
class CTestPictureDecoder : public lx_async::CAsyncDecoder<PictureResults, CDecodeListener> {
 public:
  ~CTestPictureDecoder() override {
    if (s_pDiedOn) *s_pDiedOn = std::this_thread::get_id();
  }
  static inline std::thread::id* s_pDiedOn = nullptr;
};

using Decoder = CTestPictureDecoder;
// The kind that lets the results go before it posts.
using PlainDecoder = lx_async::CAsyncDecoder<PictureResults, CDecodeListener, lx_async::DecoderKind::Picture>;

// A work that makes "picture:<text>".
template <class D = Decoder>
typename D::Work MakePicture(const std::string& text, bool bSuccess = true) {
  return [text, bSuccess](const typename D::Token&, PictureResults& r) -> std::optional<bool> {
    r.spPicture = std::make_shared<std::string>("picture:" + text);
    return bSuccess;
  };
}

template <class D>
std::string PictureOf(D& d) {
  auto r = d.TryGetResults();
  if (!r) return "<busy>";
  return r->spPicture ? *r->spPicture : "<none>";
}

class AsyncDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override { m_spService.Attach(CHandPumpedTaskService::CreateInstance()); }
  void TearDown() override { Decoder::s_pDiedOn = nullptr; }

  CComPtr<CHandPumpedTaskService> m_spService;
  CDecodeListener m_listener;
};

TEST_F(AsyncDecoderTest, OneRequestRunsOnTheWorkerKindAndCompletesOnTheUiKind) {
  std::shared_ptr<Decoder> spDecoder;
  lx_async::RenewDecoder(spDecoder, &m_listener)->Decode(MakePicture("a"), m_spService.p);
  EXPECT_EQ(m_spService->Waiting(DromelThread_Decode), 1u);
  EXPECT_EQ(PictureOf(*spDecoder), "<none>");
  ASSERT_TRUE(m_spService->RunNext(DromelThread_Decode));
  EXPECT_EQ(PictureOf(*spDecoder), "picture:a");
  EXPECT_TRUE(m_listener.m_calls.empty()) << "told before the completion ran on the UI thread";
  ASSERT_TRUE(m_spService->RunNext(DromelThread_UI));
  EXPECT_EQ(m_listener.m_calls, std::vector<bool>{true});
  EXPECT_FALSE(m_spService->RunNext(DromelThread_UI));
}

TEST_F(AsyncDecoderTest, FailureIsReportedAndAStoppedWorkPostsNothing) {
  std::shared_ptr<Decoder> spDecoder;
  lx_async::RenewDecoder(spDecoder, &m_listener)->Decode(MakePicture("bad", false), m_spService.p);
  m_spService->RunNext(DromelThread_Decode);
  m_spService->RunNext(DromelThread_UI);
  EXPECT_EQ(m_listener.m_calls, std::vector<bool>{false});

  spDecoder->Decode([](const Decoder::Token&, PictureResults&) -> std::optional<bool> { return std::nullopt; },
                    m_spService.p);
  m_spService->RunNext(DromelThread_Decode);
  EXPECT_EQ(m_spService->Waiting(DromelThread_UI), 0u);
}

// Two requests in quick succession: only the second reaches the element,
// whether the first work finds its decoder gone, stops at its token check
// or posts a completion that finds no callback.
TEST_F(AsyncDecoderTest, TwoRequestsQuicklyOnlyTheSecondReachesTheElement) {
  enum Order { kFirstWorkFirst, kSecondWorkFirst, kFirstPostsBeforeSecondRequest, kSecondRequestDuringFirstWork };
  struct Case {
    const char* name;
    Order order;
    std::size_t nFirstCompletions;  // completions the first work posted
  };
  const Case cases[] = {
      {"first work runs after the second request: decoder gone", kFirstWorkFirst, 0},
      {"second work runs first", kSecondWorkFirst, 0},
      {"first completion waits: no callback any more", kFirstPostsBeforeSecondRequest, 1},
      {"second request while the first work computes: token cancelled", kSecondRequestDuringFirstWork, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<CHandPumpedTaskService> spService;
    spService.Attach(CHandPumpedTaskService::CreateInstance());
    CDecodeListener listener;
    std::shared_ptr<Decoder> spSlot;
    auto requestSecond = [&] { lx_async::RenewDecoder(spSlot, &listener)->Decode(MakePicture("second"), spService.p); };
    std::weak_ptr<Decoder> wpFirst = lx_async::RenewDecoder(spSlot, &listener);
    if (c.order == kSecondRequestDuringFirstWork) {
      spSlot->Decode(
          [&](const Decoder::Token& token, PictureResults& r) -> std::optional<bool> {
            requestSecond();
            r.spPicture = std::make_shared<std::string>("picture:first");
            return token.IsCancelled() ? std::nullopt : std::optional<bool>(true);
          },
          spService.p);
    } else {
      spSlot->Decode(MakePicture("first"), spService.p);
    }
    switch (c.order) {
      case kFirstWorkFirst:
        requestSecond();
        EXPECT_TRUE(wpFirst.expired());
        ASSERT_TRUE(spService->RunNext(DromelThread_Decode));
        EXPECT_EQ(spService->Waiting(DromelThread_UI), 0u);
        ASSERT_TRUE(spService->RunNext(DromelThread_Decode));
        break;
      case kSecondWorkFirst:
        requestSecond();
        ASSERT_TRUE(spService->RunAt(DromelThread_Decode, 1));
        ASSERT_TRUE(spService->RunNext(DromelThread_Decode));
        break;
      case kFirstPostsBeforeSecondRequest:
        ASSERT_TRUE(spService->RunNext(DromelThread_Decode));
        EXPECT_EQ(spService->Waiting(DromelThread_UI), c.nFirstCompletions);
        requestSecond();
        EXPECT_FALSE(wpFirst.expired()) << "the posted completion keeps the first decoder";
        ASSERT_TRUE(spService->RunNext(DromelThread_Decode));
        break;
      case kSecondRequestDuringFirstWork:
        ASSERT_TRUE(spService->RunNext(DromelThread_Decode));
        EXPECT_EQ(spService->Waiting(DromelThread_UI), 0u);
        ASSERT_TRUE(spService->RunNext(DromelThread_Decode));
        break;
    }
    while (spService->RunNext(DromelThread_UI)) {
    }
    EXPECT_TRUE(wpFirst.expired());
    EXPECT_EQ(listener.m_calls, std::vector<bool>{true});
    EXPECT_EQ(PictureOf(*spSlot), "picture:second");
    lx_async::DropDecoder(spSlot);
  }
}

// The work checks its token between steps and once more before storing;
// a cancel at any of those points drops the result and posts nothing.
TEST_F(AsyncDecoderTest, CancelAtEachCheckDropsTheResult) {
  struct Case {
    int nCancelAt;  // 0 before the work runs, 1 and 2 between its steps, 3 after its last check, -1 never
    bool bStored;
  };
  const Case cases[] = {{0, false}, {1, false}, {2, false}, {3, false}, {-1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nCancelAt);
    CDecodeListener listener;
    std::shared_ptr<Decoder> spDecoder;
    lx_async::RenewDecoder(spDecoder, &listener);
    std::vector<std::string> steps;
    auto cancelIf = [&](int point) {
      if (point == c.nCancelAt) spDecoder->Cancel();
    };
    spDecoder->Decode(
        [&](const Decoder::Token& token, PictureResults& r) -> std::optional<bool> {
          for (int step = 1; step <= 3; ++step) {
            if (step < 3) cancelIf(step);
            if (token.IsCancelled()) return std::nullopt;
            steps.push_back("step" + std::to_string(step));
          }
          r.spPicture = std::make_shared<std::string>("done");
          cancelIf(3);
          return true;
        },
        m_spService.p);
    cancelIf(0);
    m_spService->RunNext(DromelThread_Decode);
    EXPECT_EQ(m_spService->Waiting(DromelThread_UI), c.bStored ? 1u : 0u);
    EXPECT_EQ(PictureOf(*spDecoder), c.bStored ? "done" : "<none>");
    EXPECT_EQ(steps.size(), c.nCancelAt < 0 || c.nCancelAt == 3 ? 3u : static_cast<std::size_t>(c.nCancelAt == 0 ? 0 : c.nCancelAt - 1));
    while (m_spService->RunNext(DromelThread_UI)) {
    }
    EXPECT_EQ(listener.m_calls.size(), c.bStored ? 1u : 0u);
    EXPECT_TRUE(spDecoder->CurrentToken()->IsCancelled() == !c.bStored);
  }
}

// A completion already posted when the element lets go finds no callback.
TEST_F(AsyncDecoderTest, CompletionAfterTheElementLetGoTellsNobody) {
  std::shared_ptr<Decoder> spDecoder;
  lx_async::RenewDecoder(spDecoder, &m_listener)->Decode(MakePicture("late"), m_spService.p);
  m_spService->RunNext(DromelThread_Decode);
  std::weak_ptr<Decoder> wp = spDecoder;
  lx_async::DropDecoder(spDecoder);
  EXPECT_FALSE(wp.expired()) << "the posted completion keeps the decoder";
  m_spService->RunNext(DromelThread_UI);
  EXPECT_TRUE(m_listener.m_calls.empty());
  EXPECT_TRUE(wp.expired());
}

// The element is destroyed while its work runs on a worker: the work ends
// without touching it, and the decoder dies on the worker, which held it last.
TEST_F(AsyncDecoderTest, DestroyedWhileTheWorkRunsTheDecoderDiesOnTheWorker) {
  std::thread::id diedOn;
  Decoder::s_pDiedOn = &diedOn;
  std::mutex m;
  std::condition_variable cv;
  bool bWorkStarted = false, bElementGone = false;
  {
    auto spListener = std::make_unique<CDecodeListener>();
    std::shared_ptr<Decoder> spDecoder;
    lx_async::RenewDecoder(spDecoder, spListener.get())
        ->Decode(
            [&](const Decoder::Token& token, PictureResults& r) -> std::optional<bool> {
              std::unique_lock<std::mutex> lock(m);
              bWorkStarted = true;
              cv.notify_all();
              cv.wait(lock, [&] { return bElementGone; });
              r.spPicture = std::make_shared<std::string>("unwanted");
              return token.IsCancelled() ? std::nullopt : std::optional<bool>(true);
            },
            m_spService.p);
    std::thread worker([&] { m_spService->RunNext(DromelThread_Decode); });
    {
      std::unique_lock<std::mutex> lock(m);
      cv.wait(lock, [&] { return bWorkStarted; });
    }
    lx_async::DropDecoder(spDecoder);
    spListener.reset();
    {
      std::lock_guard<std::mutex> lock(m);
      bElementGone = true;
    }
    cv.notify_all();
    const std::thread::id workerId = worker.get_id();
    worker.join();
    EXPECT_EQ(diedOn, workerId);
  }
  EXPECT_EQ(m_spService->Waiting(DromelThread_UI), 0u);
}

// A paint while the work stores its results: the try-lock finds the mutex
// busy, answers nothing at once and the paint goes on; the next paint after
// the completion sees the result.
// A paint while the work posts its completion: the blur kind still holds
// the results (nothing new, no wait), the picture kind has let them go.
template <class D>
std::string PaintWhileThePostIsMade(CHandPumpedTaskService* pService, CDecodeListener* pListener) {
  std::shared_ptr<D> spDecoder;
  lx_async::RenewDecoder(spDecoder, pListener)->Decode(MakePicture<D>("fresh"), pService);
  std::mutex m;
  std::condition_variable cv;
  bool bPosting = false, bPainted = false;
  pService->m_onPost = [&](int kind) {
    if (kind != DromelThread_UI) return;
    std::unique_lock<std::mutex> lock(m);
    bPosting = true;
    cv.notify_all();
    cv.wait(lock, [&] { return bPainted; });
  };
  std::thread worker([&] { pService->RunNext(DromelThread_Decode); });
  std::string seenWhilePosting;
  {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return bPosting; });
    seenWhilePosting = PictureOf(*spDecoder);
    bPainted = true;
  }
  cv.notify_all();
  worker.join();
  pService->m_onPost = nullptr;
  pService->RunNext(DromelThread_UI);
  EXPECT_EQ(pListener->m_calls, std::vector<bool>{true});
  EXPECT_EQ(PictureOf(*spDecoder), "picture:fresh");
  return seenWhilePosting;
}

TEST_F(AsyncDecoderTest, PaintDuringTheStoreDrawsNothingNewAndDoesNotWait) {
  EXPECT_EQ(PaintWhileThePostIsMade<Decoder>(m_spService, &m_listener), "<busy>");
}

TEST_F(AsyncDecoderTest, PaintDuringThePostOfThePictureKindDrawsTheNewResult) {
  EXPECT_EQ(PaintWhileThePostIsMade<PlainDecoder>(m_spService, &m_listener), "picture:fresh");
}

TEST_F(AsyncDecoderTest, TokenCancelsForGoodAndFromAnyThread) {
  int owner = 0;
  auto spToken = lx_async::TaskToken<int>::Create(&owner);
  EXPECT_FALSE(spToken->IsCancelled());
  std::thread other([&] { spToken->Cancel(); });
  other.join();
  EXPECT_TRUE(spToken->IsCancelled());
  spToken->Cancel();
  EXPECT_TRUE(spToken->IsCancelled());
  EXPECT_EQ(spToken->shared_from_this(), spToken);
}

template <class D>
bool NullCallbackCancels(CHandPumpedTaskService* pService, CDecodeListener* pListener) {
  std::shared_ptr<D> spDecoder;
  lx_async::RenewDecoder(spDecoder, pListener)->Decode(MakePicture<D>("x"), pService);
  auto spToken = spDecoder->CurrentToken();
  spDecoder->SetCallback(nullptr);
  const bool bCancelled = spToken->IsCancelled();
  pService->RunNext(DromelThread_Decode);
  // Cancelled or not, a completion finds nobody to tell.
  pService->RunNext(DromelThread_UI);
  EXPECT_TRUE(pListener->m_calls.empty());
  EXPECT_EQ(pService->Waiting(DromelThread_UI), 0u);
  return bCancelled;
}

// A null callback cancels the current request, whichever way the work posts.
TEST_F(AsyncDecoderTest, NullCallbackCancelsTheCurrentRequest) {
  EXPECT_TRUE(NullCallbackCancels<Decoder>(m_spService, &m_listener));
  EXPECT_TRUE(NullCallbackCancels<PlainDecoder>(m_spService, &m_listener));
}

}  // namespace
