// The channel page hosts the rank list page: "更多" of a rank column shows
// it over the columns, back hides it, refreshes reach it only while it
// shows, the page's layout reaches it and its teardown deletes it.
#include <gtest/gtest.h>

#include <string>

#include "basalt/RkDataJson.h"
#include "com/Text.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/RankListStore.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/OpenMivo.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "StoreTesting/ElementReaders.h"
#include "ChannelPages/RankChannelList/RankChannelListPage.h"

namespace {

using lx::testing::IsHidden;

// Holds a loaded channel page and a parsed list of three items, which gives three rows whenever
// ShowList() succeeds.
class ChannelPageRankListTest : public lx::testing::ChannelPageFixture {
 protected:
  void SetUp() override {
    ChannelPageFixture::SetUp();
    m_spPage = LoadedPage(2);
    CComPtr<IRkData> spParsed;
    ASSERT_EQ(lx::plat::ParseRkDataJson(R"({"@items":[{"cid":"a"},{"cid":"b"},{"cid":"c"}]})", &spParsed), S_OK);
    m_spList = spParsed;
  }
  void TearDown() override {
    // The page goes before the base fixture takes its surroundings down.
    m_spPage.reset();
    ChannelPageFixture::TearDown();
  }
  // The ename can vary, so a test can show a second, different list on the same page.
  void ShowList(const wchar_t* ename = L"rank_e") {
    m_spPage->ShowRankChannelList(m_spList, SysAllocString(L"m0"), SysAllocString(ename), SysAllocString(L"排行榜"), 1,
                                  SysAllocString(L""));
  }
  // Looked up afresh on each call, so no test holds on to the container.
  CComPtr<IPwElement> Container() { return lx::testing::FindByPath(m_spPage->GetPageRoot(), L"RankChannelListPageContainer"); }
  static RECT Margin(IPwElement* p) {
    // Starts at -1 on each side, so a missing element cannot pass for one with zero margins.
    RECT rc{-1, -1, -1, -1};
    if (p) p->GetMargin(&rc);
    return rc;
  }
  std::shared_ptr<CChannelPage> m_spPage;
  CComPtr<IRkData> m_spList;
};

TEST_F(ChannelPageRankListTest, MoreShowsTheRankListOverThePageAndMakesItOnce) {
  ASSERT_TRUE(IsHidden(Container()));
  CComPtr<IPwElement> spParentFrame;
  m_spPage->GetPageRoot()->GetParent(&spParentFrame);
  ASSERT_TRUE(spParentFrame);
  // Four different non-zero margins, so the zero sum expected below proves that showing the list
  // reset them.
  spParentFrame->SetMargin(5, 6, 7, 8);
  ShowList();
  CRankChannelListPage* pRank = m_spPage->GetRankChannelListPage();
  ASSERT_NE(pRank, nullptr);
  EXPECT_FALSE(IsHidden(Container()));
  const RECT rc = Margin(spParentFrame);
  EXPECT_EQ(rc.left + rc.top + rc.right + rc.bottom, 0) << "the page's parent frame loses its margins";
  EXPECT_EQ(pRank->GetRowCount(), 3u);
  EXPECT_EQ(pRank->GetColumnCount(), m_spPage->GetLayoutColumnCount());
  // Another list name must reuse the page object; the child count of 1 also rules out a second
  // element in the container.
  ShowList(L"other_e");
  EXPECT_EQ(m_spPage->GetRankChannelListPage(), pRank) << "one rank list page per channel page";
  LONG nChildren = 0;
  Container()->GetChildCount(&nChildren);
  EXPECT_EQ(nChildren, 1);
}

TEST_F(ChannelPageRankListTest, BackHidesTheContainerAndARankBackgroundChannelResetsItsMargins) {
  struct Case {
    const wchar_t* showRankPageBg;
    bool bMarginsReset;
  };
  // Both cases run on one channel page. The attribute is set before the list is shown and the
  // button clicked, and only "1" resets the margins.
  for (const Case& c : {Case{L"0", false}, Case{L"1", true}}) {
    SCOPED_TRACE(lx::WideToUtf8(c.showRankPageBg));
    lx::plat::SetChannelAttribute(L"tv", L"showRankPageBg", c.showRankPageBg);
    ShowList();
    // Set after the list is shown, so only the click on btn_return can bring these margins to
    // zero.
    m_spPage->GetPageRoot()->SetMargin(3, 3, 3, 3);
    ASSERT_EQ(lx::testing::Click(lx::testing::FindByPath(Container(), L"btn_return")), S_OK);
    EXPECT_TRUE(IsHidden(Container()));
    const RECT rc = Margin(m_spPage->GetPageRoot());
    EXPECT_EQ(rc.left == 0 && rc.top == 0, c.bMarginsReset);
    // Going back also empties the list: its rows drop from 3 to 0 while the page object stays.
    EXPECT_EQ(m_spPage->GetRankChannelListPage()->GetRowCount(), 0u);
  }
}

TEST_F(ChannelPageRankListTest, ARefreshReachesTheRankListOnlyWhileItShows) {
  CComPtr<IRkData> spMore;
  // Four items against the three of m_spList, so the row count tells which list was taken last.
  ASSERT_EQ(lx::plat::ParseRkDataJson(R"({"@items":[{"cid":"a"},{"cid":"b"},{"cid":"c"},{"cid":"d"}]})", &spMore), S_OK);
  m_spPage->RefreshRankChannelList(spMore, SysAllocString(L"m0"), SysAllocString(L"rank_e"), SysAllocString(L"x"),
                                      1, SysAllocString(L""));
  EXPECT_EQ(m_spPage->GetRankChannelListPage(), nullptr) << "a refresh makes no page";
  ShowList();
  m_spPage->RefreshRankChannelList(spMore, SysAllocString(L"m0"), SysAllocString(L"rank_e"), SysAllocString(L"x"),
                                      1, SysAllocString(L""));
  EXPECT_EQ(m_spPage->GetRankChannelListPage()->GetRowCount(), 4u);
  // Hiding through the page keeps the rows, unlike the return button. That lets the next check see
  // whether the three-item refresh got through: the count would fall from 4 to 3.
  m_spPage->HideRankChannelList();
  m_spPage->RefreshRankChannelList(m_spList, SysAllocString(L"m0"), SysAllocString(L"rank_e"), SysAllocString(L"x"),
                                      1, SysAllocString(L""));
  EXPECT_EQ(m_spPage->GetRankChannelListPage()->GetRowCount(), 4u) << "hidden: nothing changes";
}

TEST_F(ChannelPageRankListTest, ThePageLayoutReachesTheRankListWithItsColumnCount) {
  ShowList();
  // The scroll frame's new width sets the column count and lays the page out.
  CComPtr<IPwElement> spFrame = lx::testing::FindByPath(m_spPage->GetPageRoot(), L"ChannelScrollFrame");
  CComQIPtr<IPwMessageSupporter> spMsg(spFrame.p);
  // The two widths give different counts, 8 and then 4, so a rank list that kept its first count
  // would fail on the second pass.
  for (const auto& [width, columns] : {std::pair{2000, 8}, std::pair{900, 4}}) {
    SCOPED_TRACE(width);
    tagBaseArg arg{};
    arg.uMsg = PwMsg::SizeChanged;
    arg.nParam1 = width;
    arg.nParam2 = 800;
    arg.nParam3 = 1200;
    arg.nParam4 = 800;
    spMsg->SendPwMessage(&arg, nullptr, nullptr);
    EXPECT_EQ(m_spPage->GetLayoutColumnCount(), columns);
    // Compared with the table and not with the channel page, so both pages are held to the same
    // expected count.
    EXPECT_EQ(m_spPage->GetRankChannelListPage()->GetColumnCount(), columns);
  }
}

TEST_F(ChannelPageRankListTest, TeardownDeletesTheRankListAndALateAnswerReachesNobody) {
  ShowList();
  // Must come before the scroll event, or the request would be answered before the page is
  // destroyed.
  lx::plat::SetControlListHoldAnswers(true);
  CComQIPtr<IPwScrollView> spView(lx::testing::FindByPath(Container(), L"ListViewPanel").p);
  CComPtr<IPwScrollBar> spBar;
  spView->GetScrollBar(&spBar);
  CComQIPtr<IPwEventSupporter> spEvents(spBar.p);
  CComPtr<IRkData> spData;
  Util::Data::CreateRkData(&spData);
  // Reaching the bottom of the scroll bar makes the list ask for more records, which leaves one
  // request waiting.
  spEvents->FireEvent(PwEvent::ScrollBarBottom, spData);
  ASSERT_EQ(lx::plat::ControlListRequests().size(), 1u);
  m_spPage->Destroy();
  EXPECT_EQ(m_spPage->GetRankChannelListPage(), nullptr);
  lx::plat::SetControlListHoldAnswers(false);
  // The one held answer is released with its page already gone, and Settle() then runs what the
  // release queued.
  EXPECT_EQ(lx::plat::ReleaseControlListAnswers(), 1);
  Settle();  // under the sanitizers a call into the deleted page fails here
}

}  // namespace
