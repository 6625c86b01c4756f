// The picture service's requests with a record: the record comes back with
// its answer, levels order the answers, headers and priority changes are
// recorded, delays follow the loop clock and a reset leaves nothing stuck.
#include "dromel/PictureService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basalt/testing/TempPath.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "dromel/DromelDataManager.h"
#include "platform/dromel/PictureServiceTestSupport.h"

namespace {

// A request record: only its identity matters to the service.
class Node : public lx::com::TComObject<Node, IUnknown> {};

class NodeCallback : public lx::com::TComObject<NodeCallback, IPicDataCallback> {
 public:
  STDMETHODIMP OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszPath, LONG) override {
    answers.push_back({pNode, pszUrl, pszPath});
    return S_OK;
  }
  // pNode is a plain pointer that adds no reference, so recording an answer does not disturb the
  // DebugRefCount checks; it is only compared with records the test still holds. The strings are
  // copied, as the arguments need not outlive the call.
  struct Answer {
    IUnknown* pNode;
    std::wstring url, path;
  };
  std::vector<Answer> answers;
};

class PictureServiceNodeTest : public lx::testing::PictureServiceFixture<NodeCallback> {
 protected:
  // Returns only the status and drops the path, so a test that needs the path handed over at once
  // calls RequestPicture itself.
  LONG Request(IUnknown* pNode, const wchar_t* url, LONG nLevel, const wchar_t* header = L"") {
    LONG nStatus = -1;
    CComBSTR bstrPath;
    m_spService->RequestPicture(pNode, url, m_spCallback, &nStatus, &bstrPath, nLevel, header);
    return nStatus;
  }
};

TEST_F(PictureServiceNodeTest, RecordsComeBackWithTheirAnswersByLevel) {
  CComPtr<Node> spLow, spHigh, spFail;
  spLow.Attach(Node::CreateInstance());
  spHigh.Attach(Node::CreateInstance());
  spFail.Attach(Node::CreateInstance());
  // An empty file name scripts a failure: the request is still accepted as pending and fails only
  // in its answer.
  lx::plat::SetPictureFile(L"https://pic.test/broken.png", L"");
  EXPECT_EQ(PicRequest_Pending, Request(spLow, L"https://pic.test/a.png", 3));
  EXPECT_EQ(PicRequest_Pending, Request(spHigh, L"https://pic.test/b.png?imagetype=webp", 10, L"Accept:image/webp"));
  EXPECT_EQ(PicRequest_Pending, Request(spFail, L"https://pic.test/broken.png", 3));
  // One reference is the test's own and the other the service's; the count is back to 1 once the
  // answer is out.
  EXPECT_EQ(2u, spLow->DebugRefCount()) << "the service holds the record until it answers";
  lx::plat::UiLoop::Instance().PumpUntilIdle();

  ASSERT_EQ(3u, m_spCallback->answers.size());
  // Level 10 overtakes the earlier request of level 3, and the two requests of level 3 keep the
  // order they were made in.
  EXPECT_EQ(spHigh.p, m_spCallback->answers[0].pNode);
  // The query "?imagetype=webp" plays no part in finding the file.
  EXPECT_EQ(PathOf("b.png"), m_spCallback->answers[0].path);
  EXPECT_EQ(spLow.p, m_spCallback->answers[1].pNode);
  EXPECT_EQ(spFail.p, m_spCallback->answers[2].pNode);
  EXPECT_EQ(L"", m_spCallback->answers[2].path) << "a failing picture answers no file";
  EXPECT_EQ(1u, spLow->DebugRefCount());

  // The log keeps the order of the requests, not of the answers, so level 3 comes before level 10
  // here.
  auto log = lx::plat::PictureRequestLog();
  ASSERT_EQ(3u, log.size());
  EXPECT_EQ(3, log[0].level);
  EXPECT_EQ(L"", log[0].header);
  EXPECT_EQ(10, log[1].level);
  EXPECT_EQ(L"Accept:image/webp", log[1].header);
}

// A picture fetched before is handed over at once, and its record still
// comes back with the same path on a later turn; a cancel drops that too.
TEST_F(PictureServiceNodeTest, AReadyPictureIsAnsweredOnALaterTurnToo) {
  CComPtr<Node> spFirst, spReady, spCancelled;
  spFirst.Attach(Node::CreateInstance());
  spReady.Attach(Node::CreateInstance());
  spCancelled.Attach(Node::CreateInstance());
  lx::plat::SetPictureDelay(L"https://pic.test/a.png", 5000);
  Request(spFirst, L"https://pic.test/a.png", 10);
  // Moving the clock by the whole delay delivers the first answer, which makes a.png ready for the
  // requests below.
  lx::plat::UiLoop::Instance().Advance(5000);
  ASSERT_EQ(1u, m_spCallback->answers.size());

  LONG nStatus = -1;
  CComBSTR bstrPath;
  m_spService->RequestPicture(spReady, L"https://pic.test/a.png", m_spCallback, &nStatus, &bstrPath, 10, L"");
  EXPECT_EQ(PicRequest_Ready, nStatus);
  EXPECT_EQ(PathOf("a.png"), lx::com::BstrView(bstrPath));
  EXPECT_EQ(1u, m_spCallback->answers.size()) << "never inside the request";
  // The delay of 5000 is still set for this address, but pumping without moving the clock is
  // enough for a ready picture.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(2u, m_spCallback->answers.size()) << "no delay for a ready picture";
  EXPECT_EQ(spReady.p, m_spCallback->answers[1].pNode);
  EXPECT_EQ(L"https://pic.test/a.png", m_spCallback->answers[1].url);
  EXPECT_EQ(PathOf("a.png"), m_spCallback->answers[1].path);

  EXPECT_EQ(PicRequest_Ready, Request(spCancelled, L"https://pic.test/a.png", 10));
  // The status was already Ready, yet the answer for the record is still waiting, and the cancel
  // drops it: the count stays at 2.
  m_spService->CancelPictures(m_spCallback);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(2u, m_spCallback->answers.size());
}

TEST_F(PictureServiceNodeTest, DelaysFollowTheLoopClockAndPrioritiesAreRecorded) {
  CComPtr<Node> spNode;
  spNode.Attach(Node::CreateInstance());
  lx::plat::SetPictureDelay(L"https://pic.test/a.png", 5000);
  Request(spNode, L"https://pic.test/a.png", 10);
  // b.png has no delay and must not be held up behind a.png, which was asked for first at the same
  // level.
  Request(spNode, L"https://pic.test/b.png", 10);
  m_spService->SetPicturePriority(L"https://pic.test/a.png", 0);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(1u, m_spCallback->answers.size());
  EXPECT_EQ(L"https://pic.test/b.png", m_spCallback->answers[0].url);
  // 4999 is one short of the delay and the next step of 1 completes it, so the answer must come at
  // exactly 5000.
  lx::plat::UiLoop::Instance().Advance(4999);
  EXPECT_EQ(1u, m_spCallback->answers.size());
  lx::plat::UiLoop::Instance().Advance(1);
  ASSERT_EQ(2u, m_spCallback->answers.size());
  EXPECT_EQ(PathOf("a.png"), m_spCallback->answers[1].path);
  // The extra parentheses keep the macro from splitting its argument at the commas inside the
  // template and the braces.
  EXPECT_EQ((std::vector<std::pair<std::wstring, long>>{{L"https://pic.test/a.png", 0}}),
            lx::plat::PicturePriorityChanges());
}

TEST_F(PictureServiceNodeTest, RemovedCallbacksHearNothingAndAResetLeavesNothingStuck) {
  CComPtr<Node> spNode;
  spNode.Attach(Node::CreateInstance());
  Request(spNode, L"https://pic.test/a.png", 10);
  m_spService->CancelPictures(m_spCallback);
  // The count is checked before the loop is pumped, so the record must be released within
  // CancelPictures itself.
  EXPECT_EQ(1u, spNode->DebugRefCount()) << "a dropped request lets its record go";
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_spCallback->answers.empty());

  // A drain posted before a reset of the loop never runs; the service still answers.
  Request(spNode, L"https://pic.test/a.png", 10);
  // The loop drops its posted work and the service its waiting request of a.png, so the one answer
  // expected below belongs to b.png.
  lx::plat::UiLoop::Instance().Reset(true);
  lx::plat::ResetPictureService();
  lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
  Request(spNode, L"https://pic.test/b.png", 10);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(1u, m_spCallback->answers.size());
  EXPECT_EQ(L"https://pic.test/b.png", m_spCallback->answers[0].url);
}

}  // namespace
