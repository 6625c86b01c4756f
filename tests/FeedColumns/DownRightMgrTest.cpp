/*
 * Checks how CDownRightMgr turns a question about a column, cid and vid into a platform request,
 * and the answer into a callback. A test asks through Ask, finds the request in the pending list,
 * answers it by its id and reads what Requester recorded. The manager keeps answers in a cache and
 * passes on a fresh one only while its question is still the latest. The tests of the process-wide
 * manager entry run in child processes, since that entry is made once.
 */
#include "FeedColumns/DownRightMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <thread>
#include <vector>

#include "tallow/testing/PlatformFixture.h"
#include "win/Modules.h"

namespace {

struct Answer {
  std::wstring columnId, cid, vid;
  LONG right;
  std::wstring message;
  // The defaulted comparison covers all five fields, so one EXPECT_EQ also checks the right and
  // the message.
  bool operator==(const Answer&) const = default;
};

class Requester : public IDownRightMgrCallback {
 public:
  // Copies the strings, because the tests read them after the callback has returned. A null id
  // becomes an empty string; for the message both the pointer and the string behind it may be
  // null.
  void OnGetDownRight(BSTR* columnId, BSTR* cid, BSTR* vid, LONG right, BSTR* message) override {
    answers.push_back({*columnId ? *columnId : L"", *cid ? *cid : L"", *vid ? *vid : L"", right,
                       (message && *message) ? *message : L""});
  }
  std::vector<Answer> answers;
};

class DownRightMgrTest : public lx::plat::testing::PlatformFixture {
 protected:
  void Ask(CDownRightMgr& mgr, const wchar_t* column, const wchar_t* cid, const wchar_t* vid) {
    // These strings are freed when Ask returns, before a pending request is answered, so the
    // manager has to keep copies of its own.
    CComBSTR c(column), i(cid), v(vid);
    mgr.GetDownRightInfo(c, i, v);
  }
  Requester requester;
};

TEST_F(DownRightMgrTest, RepeatedQuestionIsAnsweredFromTheCache) {
  CDownRightMgr mgr(&requester);
  Ask(mgr, L"col", L"c1", L"v1");
  auto pending = lx::plat::PendingDownInfoRequests();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].vid, L"v1");
  EXPECT_TRUE(requester.answers.empty());

  ASSERT_TRUE(lx::plat::AnswerDownInfoRequest(pending[0].id, 1, L""));
  ASSERT_EQ(requester.answers.size(), 1u);
  EXPECT_EQ(requester.answers[0], (Answer{L"col", L"c1", L"v1", 1, L""}));

  // The repeat is answered inside the call itself: no request is pending afterwards, yet the
  // second answer is already there.
  Ask(mgr, L"col", L"c1", L"v1");
  EXPECT_TRUE(lx::plat::PendingDownInfoRequests().empty());
  ASSERT_EQ(requester.answers.size(), 2u);
  EXPECT_EQ(requester.answers[1], requester.answers[0]);

  // Another column asks on its own.
  Ask(mgr, L"col2", L"c1", L"v1");
  EXPECT_EQ(lx::plat::PendingDownInfoRequests().size(), 1u);
}

// The answer for c1 arrives when c2 is the current question, so the requester hears nothing. It is
// stored all the same: asking for c1 again yields right 0 with its message, which shows that
// refusals are cached along with permissions.
TEST_F(DownRightMgrTest, LateAnswerIsCachedNotPassedOn) {
  CDownRightMgr mgr(&requester);
  Ask(mgr, L"col", L"c1", L"v1");
  Ask(mgr, L"col", L"c2", L"v2");
  const auto pending = lx::plat::PendingDownInfoRequests();
  ASSERT_EQ(pending.size(), 2u);
  lx::plat::AnswerDownInfoRequest(pending[0].id, 0, L"版权限制");
  EXPECT_TRUE(requester.answers.empty());
  lx::plat::AnswerDownInfoRequest(pending[1].id, 1, L"");
  ASSERT_EQ(requester.answers.size(), 1u);
  EXPECT_EQ(requester.answers[0].vid, L"v2");

  Ask(mgr, L"col", L"c1", L"v1");
  ASSERT_EQ(requester.answers.size(), 2u);
  EXPECT_EQ(requester.answers[1], (Answer{L"col", L"c1", L"v1", 0, L"版权限制"}));
}

// Joined with underscores, both questions would give the key a_b_c_v, and the second would wrongly
// get the first one's answer. A second pending request shows that the cache keeps them apart.
TEST_F(DownRightMgrTest, IdsWithSeparatorsDoNotShareAnEntry) {
  CDownRightMgr mgr(&requester);
  Ask(mgr, L"a_b", L"c", L"v");
  lx::plat::AnswerDownInfoRequest(lx::plat::PendingDownInfoRequests()[0].id, 1, L"");
  Ask(mgr, L"a", L"b_c", L"v");
  EXPECT_EQ(lx::plat::PendingDownInfoRequests().size(), 1u);
  EXPECT_EQ(requester.answers.size(), 1u);
}

// The manager dies with its request unanswered. Its destructor has to withdraw the request, or a
// later answer would reach an object that no longer exists.
TEST_F(DownRightMgrTest, DestroyedRequesterGetsNoAnswer) {
  {
    CDownRightMgr mgr(&requester);
    Ask(mgr, L"col", L"c1", L"v1");
  }
  EXPECT_TRUE(lx::plat::PendingDownInfoRequests().empty());
  EXPECT_TRUE(requester.answers.empty());
}

TEST_F(DownRightMgrTest, NoManagerMeansNoRequestAndNoAnswer) {
  // The manager entry is made once per process: check it in a fresh one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The threadsafe style runs the test binary anew for the child, so the entry has not been made
  // yet when the module is marked absent. The child reports its result through the exit code, 0
  // for success.
  EXPECT_EXIT(
      {
        lx::plat::SetModuleFileAbsent(L"Dromel.dll", true);
        CDownRightMgr mgr(&requester);
        Ask(mgr, L"col", L"c1", L"v1");
        const bool ok = lx::plat::PendingDownInfoRequests().empty() && requester.answers.empty() &&
                        GetDownloadInfoMgrEntry()->pfnGetDownloadInfoMgr == nullptr;
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(DownRightMgrTest, ConcurrentFirstUsesShareOneEntry) {
  // The first use must happen here: a fresh process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Eight threads race for the first use. Each writes its own slot of a vector sized beforehand,
  // so no lock is needed, and the joins come before the slots are read. They must all hold one
  // non-null pointer, which a later call returns too.
  EXPECT_EXIT(
      {
        constexpr int kThreads = 8;
        std::vector<const DownloadInfoMgrEntry*> seen(kThreads, nullptr);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
          threads.emplace_back([&seen, i] { seen[i] = GetDownloadInfoMgrEntry(); });
        for (auto& t : threads) t.join();
        bool ok = seen[0] != nullptr && seen[0]->pfnGetDownloadInfoMgr != nullptr;
        for (const DownloadInfoMgrEntry* p : seen) ok = ok && p == seen[0];
        ok = ok && GetDownloadInfoMgrEntry() == seen[0];
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
