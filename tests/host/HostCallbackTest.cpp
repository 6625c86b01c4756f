/*
 * Calls CHostCallback through its IVideoStoreHostCallBack interface and checks both the answer and
 * the line each call leaves in the record. Answers come from values set with SetAnswer, from the
 * follow manager and watch records, or from a function the test installs. The follow and watch
 * stores lie outside the callback object, so the tests that fill them reset them before and after.
 */
#include "HostCallback.h"

#include <gtest/gtest.h>

#include "com/Text.h"
#include "dromel/FollowMgr.h"
#include "mivomain/WatchRecordService.h"

namespace lx::host {
namespace {

TEST(HostCallbackTest, RecordsCallsByPositionWithTheirAnswers) {
  CHostCallback cb;
  IVideoStoreHostCallBack& host = cb;
  EXPECT_EQ(host.CanColumnPlay(), TRUE);
  EXPECT_EQ(host.IsCurTabSelectable(), TRUE);
  // Answers are set by the operation's number, the same one the record prints after "op".
  ASSERT_TRUE(cb.SetAnswer(16, FALSE));
  EXPECT_EQ(host.IsCurTabSelectable(), FALSE);
  host.OnCurTabNotSelected();
  host.OnTabListLoaded(7);
  host.OnPageNotify(1);
  host.OnChannelListPageOpening();
  host.OnChannelListPageOpened();
  // Lines stand in call order, not by number: 22 comes before 21. Calls that return nothing have
  // no "->" part.
  EXPECT_EQ(cb.CallLines(), (std::vector<std::string>{
                                "op 1 CanColumnPlay() -> 1",
                                "op 16 IsCurTabSelectable() -> 1",  // the answer given then
                                "op 16 IsCurTabSelectable() -> 0",
                                "op 20 OnCurTabNotSelected()",
                                "op 22 OnTabListLoaded(7)",
                                "op 21 OnPageNotify(1)",
                                "op 3 OnChannelListPageOpening()",
                                "op 2 OnChannelListPageOpened()",
                            }));
}

TEST(HostCallbackTest, AProgrammeIsFollowedWhenTheFollowManagerHoldsIt) {
  lx::plat::ResetFollowMgr();
  lx::plat::SetFollowed(4, L"p1004", true);
  // Held by the manager, yet IsFollowed answers FALSE for it below: an id alone is not enough, the
  // type has to match too.
  lx::plat::SetFollowed(2, L"p1005", true);  // another type
  CHostCallback cb;
  IVideoStoreHostCallBack& host = cb;
  EXPECT_EQ(host.IsFollowed(L"p1004"), TRUE);
  EXPECT_EQ(host.IsFollowed(L"p1005"), FALSE);
  EXPECT_EQ(host.IsFollowed(nullptr), FALSE);
  // A set answer wins over the lookup: p9 was never put in the manager and still answers TRUE.
  ASSERT_TRUE(cb.SetAnswer(6, TRUE));  // host.ini: everything followed
  EXPECT_EQ(host.IsFollowed(L"p9"), TRUE);
  EXPECT_EQ(cb.CallLines(), (std::vector<std::string>{
                                "op 6 IsFollowed(\"p1004\") -> 1",
                                "op 6 IsFollowed(\"p1005\") -> 0",
                                "op 6 IsFollowed(null) -> 0",
                                "op 6 IsFollowed(\"p9\") -> 1",
                            }));
  lx::plat::ResetFollowMgr();
}

TEST(HostCallbackTest, WatchHistoryIsTheMainModulesRecordOfTheVideo) {
  lx::plat::ResetWatchRecords();
  lx::plat::SetWatchRecord(L"cid-7", {L"看到 12:05", true, 725});
  CHostCallback cb;
  IVideoStoreHostCallBack& host = cb;
  struct Case {
    const wchar_t* text;
    std::wstring answer;
  };
  // Unknown, empty and null ids all answer an empty string, but the record keeps the last two
  // apart as "" and null.
  const Case cases[] = {{L"cid-7", L"看到 12:05"}, {L"cid-8", L""}, {L"", L""}, {nullptr, L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? lx::WideToUtf8(c.text) : "null");
    EXPECT_EQ(c.answer, std::wstring(host.QueryWatchHistory(c.text).GetString()));
  }
  EXPECT_EQ(cb.CallLines(), (std::vector<std::string>{"op 23 QueryWatchHistory(\"cid-7\")",
                                                      "op 23 QueryWatchHistory(\"cid-8\")",
                                                      "op 23 QueryWatchHistory(\"\")", "op 23 QueryWatchHistory(null)"}));
  lx::plat::ResetWatchRecords();
}

TEST(HostCallbackTest, OnlyQueriesTakeAnswers) {
  CHostCallback cb;
  // The refused numbers include 23, QueryWatchHistory, whose answer is text taken from the watch
  // records.
  for (int op : {1, 4, 6, 7, 13, 15, 16}) EXPECT_TRUE(cb.SetAnswer(op, 5)) << op;
  for (int op : {0, 2, 8, 14, 20, 21, 22, 23}) EXPECT_FALSE(cb.SetAnswer(op, 5)) << op;
}

TEST(HostCallbackTest, HandledCommandsGoToTheHostAndRefusedOnesDoNot) {
  CHostCallback cb;
  std::vector<std::wstring> ran;
  cb.SetCommandSink([&](const std::wstring& c) { ran.push_back(c); });
  IVideoStoreHostCallBack& host = cb;
  EXPECT_EQ(host.OpenCommand(L"mivo://openchannel/tab=tv"), TRUE);
  // A null command is answered TRUE and recorded, but never reaches the sink, as the single entry
  // in ran shows.
  EXPECT_EQ(host.OpenCommand(nullptr), TRUE);
  // With FALSE set for OpenCommand the sink is skipped, while the call still counts among the
  // three recorded.
  cb.SetAnswer(4, FALSE);
  EXPECT_EQ(host.OpenCommand(L"mivo://sso/vid=9"), FALSE);
  EXPECT_EQ(ran, std::vector<std::wstring>{L"mivo://openchannel/tab=tv"});
  ASSERT_EQ(cb.Calls().size(), 3u);
  EXPECT_EQ(cb.Calls()[0].args, "\"mivo://openchannel/tab=tv\"");
  EXPECT_EQ(cb.Calls()[1].args, "null");
}

TEST(HostCallbackTest, FillsThePlayerLimitRect) {
  CHostCallback cb;
  // Starts non-zero so that the zeros expected next prove the call wrote to it.
  RECT got{1, 1, 1, 1};
  static_cast<IVideoStoreHostCallBack&>(cb).GetPlayerLimitRect(&got);
  EXPECT_EQ(got, RECT{}) << "all zero without a source";
  RECT set{10, 20, 1290, 820};
  // Captures by reference, so the later change of right from 1290 to 1000 shows in the next
  // answer.
  cb.SetPlayerLimitRectSource([&] { return set; });
  set.right = 1000;  // asked when called, not when set
  static_cast<IVideoStoreHostCallBack&>(cb).GetPlayerLimitRect(&got);
  EXPECT_EQ(got, (RECT{10, 20, 1000, 820}));
  // The null call is recorded as well, which makes the count three.
  static_cast<IVideoStoreHostCallBack&>(cb).GetPlayerLimitRect(nullptr);  // tolerated
  EXPECT_EQ(cb.Calls().size(), 3u);
}

}  // namespace
}  // namespace lx::host
