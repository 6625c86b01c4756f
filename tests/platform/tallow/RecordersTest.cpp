/*
 * Checks the platform recorders that stand in for the host: opened commands, statistic reports,
 * advise records and small client states. Calls go through the same functions the client uses, and
 * the tests then read back what was kept. The state belongs to the platform and not to the test
 * object, so a later step sees what earlier steps left until a reset. Reports sent from worker
 * threads are the exception to immediate recording: they join the list when the UI loop runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "basalt/UiLoop.h"
#include "tallow/Tallow.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class RecordersTest : public lx::plat::testing::PlatformFixture {};

TEST_F(RecordersTest, OpenMivoRecordsInOrderAndRoutes) {
  EXPECT_TRUE(OpenMivo(L"mivo://sso/videoid=1"));
  EXPECT_FALSE(OpenMivo(nullptr));
  EXPECT_FALSE(OpenMivo(L""));
  // Without a router this value is what OpenMivo returns. It does not affect recording, so the
  // refused address still appears in the list.
  lx::plat::SetOpenMivoDefaultResult(FALSE);
  EXPECT_FALSE(OpenMivo(L"https://example.com/"));

  // The router may run a command back into the host, which opens another.
  lx::plat::SetCommandRouter([](const std::wstring& cmd) -> BOOL {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (cmd.rfind(L"mivo://openchannel/", 0) == 0) {
      // The nested command is listed after the one that caused it, so a command is recorded before
      // the router runs. The router answers FALSE for the nested one, and that result is dropped
      // here.
      OpenMivo(L"mivo://selected");
      return TRUE;
    }
    return FALSE;
  });
  EXPECT_TRUE(OpenMivo(L"mivo://openchannel/tab=tv"));
  EXPECT_FALSE(OpenMivo(L"mivo://other"));
  EXPECT_EQ(lx::plat::OpenMivoCommands(),
            (std::vector<std::wstring>{L"mivo://sso/videoid=1", L"https://example.com/", L"mivo://openchannel/tab=tv",
                                       L"mivo://selected", L"mivo://other"}));
}

TEST_F(RecordersTest, StatisticReportsInOrder) {
  CComPtr<IStatistic> stat;
  ASSERT_EQ(GetStatisticInst(&stat), S_OK);
  ASSERT_TRUE(stat);
  CComBSTR text(L"cmd=190&actionid=7");
  stat->SendStatistic(2, text);
  // A null text counts as an empty one, and its line keeps the space after the number: "5 ".
  stat->SendStatistic(5, nullptr);
  CComBSTR page(L"channel_page"), id(L"choice"), mod(L"column_area"), remark(L"点击反馈"), action(L"click"),
      target(L""), seq(L"0");
  stat->ReportUserAction(page, id, mod, remark, action, target);
  stat->ReportUserActionWithSeq(page, id, mod, nullptr, action, target, seq);
  auto reports = lx::plat::StatisticReports();
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0].Line(), L"2 cmd=190&actionid=7");
  EXPECT_EQ(reports[1].Line(), L"5 ");
  EXPECT_EQ(reports[2].kind, lx::plat::StatisticReport::UserAction);
  EXPECT_EQ(reports[2].texts,
            (std::vector<std::wstring>{L"channel_page", L"choice", L"column_area", L"点击反馈", L"click", L""}));
  // The sequence text follows the "#", and the null remark leaves an empty field between two bars,
  // so the later fields keep their places.
  EXPECT_EQ(reports[3].Line(), L"useraction#0|channel_page|choice|column_area||click|");

  lx::plat::SetStatisticAvailable(false);
  CComPtr<IStatistic> none;
  EXPECT_EQ(GetStatisticInst(&none), E_FAIL);
  EXPECT_FALSE(none);
  EXPECT_EQ(GetStatisticInst(nullptr), E_POINTER);
}

// A recorder switched off keeps nothing (and forgets what it kept) while the
// reports still reach the instance and are counted as sent; a platform reset
// switches it on again and starts the count afresh.
TEST_F(RecordersTest, TheStatisticRecorderKeepsReportsOnlyWhileRecording) {
  CComPtr<IStatistic> stat;
  ASSERT_EQ(GetStatisticInst(&stat), S_OK);
  // The rows run in order on shared state, so each expectation builds on the rows before it. The
  // sent count goes 1, 1, 2, 3 and falls to 1 only after the reset.
  struct Case {
    const char* step;
    std::function<void()> act;
    std::vector<std::wstring> kept;
    std::size_t sent;
  };
  const Case cases[] = {
      {"recording", [&] { stat->SendStatistic(1, CComBSTR(L"a")); }, {L"1 a"}, 1},
      {"switched off", [&] { lx::plat::SetStatisticRecording(false); }, {}, 1},
      {"sent while off", [&] { EXPECT_EQ(stat->SendStatistic(2, CComBSTR(L"b")), S_OK); }, {}, 2},
      {"switched on", [&] {
         lx::plat::SetStatisticRecording(true);
         // Report 2, sent while recording was off, does not come back when recording is switched
         // on; only this one is kept.
         stat->SendStatistic(3, CComBSTR(L"c"));
       }, {L"3 c"}, 3},
      {"off, then a reset", [&] {
         lx::plat::SetStatisticRecording(false);
         // The reset alone has to switch recording on again, as nothing else does so before the
         // next report.
         lx::plat::ResetStatistic();
         stat->SendStatistic(4, CComBSTR(L"d"));
       }, {L"4 d"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.act();
    EXPECT_EQ(lx::plat::StatisticReportLines(), c.kept);
    EXPECT_EQ(lx::plat::StatisticReportsSent(), c.sent);
  }
}

// Switched off, the advise records keep nothing (and forget what they
// kept); a reset switches them on again.
TEST_F(RecordersTest, AdviseRecordsAreKeptOnlyWhileRecording) {
  struct Case {
    const char* step;
    std::function<void()> act;
    std::size_t kept;
  };
  const Case cases[] = {
      {"recording", [] { CheckAdvise(L"CChannelPage::CMivoAppLoginEvent"); }, 1},
      {"switched off", [] { lx::plat::SetAdviseRecording(false); }, 0},
      {"advised while off", [] { CheckAdvise(L"CChannelPage::CMivoAppLoginEvent"); }, 0},
      {"off, then a reset", [] {
         lx::plat::ResetAdviseRecords();
         // An unadvise is a record of its own, so one entry is kept although no advise is left to
         // match it.
         CheckUnadvise(L"CChannelPage::CMivoAppLoginEvent");
       }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.act();
    EXPECT_EQ(lx::plat::AdviseRecords().size(), c.kept);
  }
}

TEST_F(RecordersTest, AdviseRecordsBalanceByName) {
  CheckAdvise(L"CVideoStorePanel::CMivoCommandEvent");
  CheckAdvise(L"CChannelPage::CMivoAppLoginEvent");
  CheckAdvise(L"CChannelPage::CMivoAppLoginEvent");
  CheckUnadvise(L"CChannelPage::CMivoAppLoginEvent");
  CheckUnadvise(L"CVideoStorePanel::CMivoCommandEvent");
  EXPECT_EQ(lx::plat::AdviseBalance(L"CVideoStorePanel::CMivoCommandEvent"), 0);
  // The balance is advises minus unadvises for one name: two minus one leaves 1.
  EXPECT_EQ(lx::plat::AdviseBalance(L"CChannelPage::CMivoAppLoginEvent"), 1);
  EXPECT_EQ(lx::plat::UnbalancedAdvises(), (std::vector<std::wstring>{L"CChannelPage::CMivoAppLoginEvent"}));
  CheckUnadvise(L"CChannelPage::CMivoAppLoginEvent");
  EXPECT_TRUE(lx::plat::UnbalancedAdvises().empty());
  // Balancing a name removes nothing from the history, so three advises and three unadvises give 6
  // records.
  ASSERT_EQ(lx::plat::AdviseRecords().size(), 6u);
  EXPECT_TRUE(lx::plat::AdviseRecords()[0].advise);
  EXPECT_FALSE(lx::plat::AdviseRecords()[5].advise);
}

TEST_F(RecordersTest, ClientStates) {
  Kiro_SetSourceInfo(L"sourcevid=1&sourcecid=2");
  EXPECT_EQ(Kiro_GetSourceInfo(), L"sourcevid=1&sourcecid=2");
  Kiro_SetVideoStoreTab(L"tv");
  EXPECT_EQ(Kiro_GetVideoStoreTab(), L"tv");
  EXPECT_EQ(Kiro_GetLastVideoStoreTab(), L"");
  Kiro_SetVideoStoreTab(L"movie");
  // The last tab is the one shown before the current one, and it moves only when the tab really
  // changes.
  EXPECT_EQ(Kiro_GetLastVideoStoreTab(), L"tv");
  Kiro_SetVideoStoreTab(L"movie");
  EXPECT_EQ(Kiro_GetLastVideoStoreTab(), L"tv") << "the same tab again";
  // Going back to "tv" leaves both tab values non-empty, so the reset below has something to
  // clear.
  Kiro_SetVideoStoreTab(L"tv");
  EXPECT_EQ(GetMiniModeGStatus(), 0);
  lx::plat::SetMiniModeGStatus(1);
  EXPECT_EQ(GetMiniModeGStatus(), 1);
  lx::plat::SetCurPageContinusPlayNum(3);
  EXPECT_EQ(Kiro_getcurPageContinusPlayNum(), 3);
  Lx_SetPlayerSubWindow(10, reinterpret_cast<HWND>(0x10000));
  EXPECT_EQ(lx::plat::GetPlayerSubWindow(10), reinterpret_cast<HWND>(0x10000));
  Lx_SetPlayerSubWindow(10, nullptr);
  EXPECT_EQ(lx::plat::GetPlayerSubWindow(10), nullptr);
  Kiro_SetColumnPlayTopWindow(reinterpret_cast<HWND>(0x20000));
  EXPECT_EQ(lx::plat::GetColumnPlayTopWindow(), reinterpret_cast<HWND>(0x20000));
  lx::plat::SetUserGuid("0123456789abcdef");
  char buf[8];
  // The size goes in as the buffer's capacity. Of the 16 characters set above, 7 fit into 8 bytes
  // with the closing zero.
  int nSize = sizeof buf;
  EXPECT_EQ(GetUserGuid(buf, &nSize), 7);
  EXPECT_STREQ(buf, "0123456");
  EXPECT_EQ(nSize, 7) << "the size comes back as the characters copied";
  lx::plat::ResetTallow();
  EXPECT_EQ(Kiro_GetVideoStoreTab(), L"");
  EXPECT_EQ(Kiro_GetLastVideoStoreTab(), L"");
  EXPECT_EQ(GetMiniModeGStatus(), 0);
  EXPECT_EQ(Kiro_getcurPageContinusPlayNum(), 0);
  EXPECT_EQ(lx::plat::GetColumnPlayTopWindow(), nullptr);
}

TEST_F(RecordersTest, WorkerReportsJoinOnTheUiLoopInTheirTasksOrder) {
  auto& loop = lx::plat::UiLoop::Instance();
  loop.Reset(true);
  CComPtr<IStatistic> stat;
  ASSERT_EQ(GetStatisticInst(&stat), S_OK);
  // Two worker tasks keyed first and second finish in the other order.
  const auto first = loop.NextOrderKey();
  const auto second = loop.NextOrderKey();
  auto send = [&](lx::plat::UiLoop::OrderKey key, const wchar_t* text) {
    // Each thread is joined at once, so the two never overlap and "b" is surely sent before "a".
    // The join also keeps the captured references valid; the key and the text are captured by
    // value.
    std::thread([&, key, text] {
      // The scope ties the reports sent within it to the task's key, which later decides their
      // place.
      lx::plat::UiLoop::OrderedTaskScope scope(key);
      stat->SendStatistic(12, CComBSTR(text));
    }).join();
  };
  send(second, L"b");
  send(first, L"a");
  stat->SendStatistic(5, CComBSTR(L"ui"));
  // Only the report from the UI thread is in the list by now, which is why it stays ahead of both
  // worker reports at the end.
  EXPECT_EQ(lx::plat::StatisticReports().size(), 1u) << "worker reports wait for the loop";
  loop.ReleaseHeld();
  loop.PumpUntilIdle();
  // The worker reports follow their keys and not the time they were sent: "a" has the first key,
  // although it was sent second.
  EXPECT_EQ(lx::plat::StatisticReportLines(), (std::vector<std::wstring>{L"5 ui", L"12 a", L"12 b"}));
}

}  // namespace
