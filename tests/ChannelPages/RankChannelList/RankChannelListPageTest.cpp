#include "ChannelPages/RankChannelList/RankChannelListPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChannelPages/RankChannelList/RankChannelListItemGame.h"
#include "ChannelPages/RankChannelList/RankChannelListItemHotsearch.h"
#include "ChannelPages/RankChannelList/RankChannelListItemTv.h"
#include "ChannelPages/RankChannelList/RankListTestSupport.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "mivobase/MivoBase.h"
#include "tallow/Config.h"

namespace {

using lx::plat::ControlListRequests;
using lx::testing::IsHidden;
using lx::testing::TextOf;

class RankChannelListPageTest : public lx::testing::RankListFixture {
 protected:
  void SetUp() override {
    RankListFixture::SetUp();
    m_pPage = std::make_unique<CRankChannelListPage>();
    ASSERT_EQ(m_pPage->Create(&m_owner, m_spContainer), TRUE);
  }
  void TearDown() override {
    m_pPage.reset();
    RankListFixture::TearDown();
  }
  void Show(IRkData* pList, int nItemType, const wchar_t* pszName = L"排行榜", const wchar_t* pszEname = L"rank_e",
            const wchar_t* pszContext = L"", int nColumns = 6) {
    m_pPage->SetListData(pList, B(L"choice_module_5"), B(pszEname), B(pszName), nItemType, nColumns, B(pszContext));
    lx::plat::PwLayoutNow();
  }
  IPwElement* Root() const { return m_pPage->GetElement(); }
  CComPtr<IPwElement> Find(const wchar_t* path) const { return lx::testing::FindByPath(Root(), path); }
  // The list view scrolled to its bottom (the scroll bar's 1133).
  void ScrollToBottom() {
    lx::plat::PwLayoutNow();
    ASSERT_EQ(lx::testing::ScrollToBottom(Find(L"ListViewPanel")), S_OK);
  }
  void FireBottom() {
    CComQIPtr<IPwScrollView> spView(Find(L"ListViewPanel").p);
    CComPtr<IPwScrollBar> spBar;
    spView->GetScrollBar(&spBar);
    CComQIPtr<IPwEventSupporter> spEvents(spBar.p);
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    spEvents->FireEvent(PwEvent::ScrollBarBottom, spData);
  }
  LONG StackChildren() const {
    CComPtr<IPwElement> sp = Find(L"ListStackPanel");
    LONG n = 0;
    if (sp) sp->GetChildCount(&n);
    return n;
  }
  std::unique_ptr<CRankChannelListPage> m_pPage;
};

TEST_F(RankChannelListPageTest, AListShowsOneRowPerRecordWithItsTitleAndTheHeadOnlyForHotSearch) {
  struct Case {
    int nItemType;
    int nRecords;
    const wchar_t* name;
    const wchar_t* title;  // what "leftName" shows
    bool bHeadShown;
    int nKind;  // the row kind made
  };
  const Case cases[] = {
      {1, 24, L"排行榜", L"排行榜", false, 1}, {2, 5, L"游戏榜", L"游戏榜", false, 2},
      {3, 3, L"热搜", L"热搜", true, 3},      {5, 3, L"热搜", L"热搜", true, 3},
      {0, 2, L"", L"节目", false, 1},          {9, 2, L"x", L"x", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nItemType);
    auto spList = MakeModule(L"choice", L"choice_module_5", c.nRecords);
    Show(spList, c.nItemType, c.name, L"rank_e");
    ASSERT_EQ(m_pPage->GetRowCount(), static_cast<std::size_t>(c.nRecords));
    EXPECT_EQ(StackChildren(), c.nRecords) << "each row's frame stands in the list";
    EXPECT_EQ(m_pPage->GetRow(0)->GetKind(), c.nKind);
    EXPECT_EQ(m_pPage->GetOffset(), c.nRecords);
    EXPECT_EQ(TextOf(Find(L"leftName")), c.title);
    EXPECT_EQ(!IsHidden(Find(L"ListHeadPanel")), c.bHeadShown);
    EXPECT_EQ(m_pPage->GetReportLabel(), std::wstring(c.name) + L"榜展开");
    // Back empties the rows for the next list.
    ASSERT_EQ(lx::testing::Click(Find(L"btn_return")), S_OK);
  }
}

TEST_F(RankChannelListPageTest, AnEmptyListMakesNoRowButSetsTheTitleAndHidesTheHeatAndTrendHeads) {
  auto spList = MakeModule(L"choice", L"choice_module_5", 0);
  Show(spList, 3, L"热搜");
  EXPECT_EQ(m_pPage->GetRowCount(), 0u);
  EXPECT_EQ(TextOf(Find(L"leftName")), L"热搜");
  EXPECT_TRUE(IsHidden(Find(L"HotText")));
  EXPECT_TRUE(IsHidden(Find(L"ChangeText")));
}

// The list view takes the height the rows above it leave: it ends at the
// page's bottom however many rows it holds, so it scrolls to its last row.
TEST_F(RankChannelListPageTest, TheListViewEndsAtThePageBottomAndScrollsItsRows) {
  auto spList = MakeModule(L"choice", L"choice_module_5", 24);
  Show(spList, 1);
  RECT rcPage{}, rcView{}, rcRows{};
  Root()->GetRect(&rcPage);
  Find(L"ListViewPanel")->GetRect(&rcView);
  Find(L"ListStackPanel")->GetRect(&rcRows);
  ASSERT_GT(rcRows.bottom - rcRows.top, rcPage.bottom - rcPage.top) << "the rows are longer than the page";
  EXPECT_EQ(rcView.bottom, rcPage.bottom - rcPage.top);
  EXPECT_EQ(lx::testing::ScrollToBottom(Find(L"ListViewPanel")), S_OK);
}

TEST_F(RankChannelListPageTest, ScrollingToTheBottomAsksOncePerPageAndTheAnswerAddsItsRows) {
  auto spList = MakeModule(L"choice", L"choice_module_5", 24);
  LoadRankCatalogue(L"rank_e", 2);
  Show(spList, 1);
  lx::plat::SetControlListHoldAnswers(true);
  ScrollToBottom();
  FireBottom();  // a second bottom before the answer
  auto requests = ControlListRequests();
  ASSERT_EQ(requests.size(), 1u) << "one request while one is under way";
  const auto& r = requests[0];
  EXPECT_EQ(r.lKind, 2);
  EXPECT_EQ(r.lPlatform, 2);
  EXPECT_EQ(r.pageId, L"choice");
  EXPECT_EQ(r.moduleName, L"choice_module_5");
  EXPECT_EQ(r.ename, L"rank_e");
  EXPECT_EQ(r.pageContext, L"offset=24&pagesize=20");
  EXPECT_EQ(r.extra, L"");
  EXPECT_EQ(r.lColumnMode, 58);
  EXPECT_TRUE(r.bHasCallback);
  EXPECT_EQ(r.query, L"sort=41");
  EXPECT_EQ(r.lTail, 2);
  EXPECT_TRUE(m_pPage->IsLoading());
  lx::plat::SetControlListHoldAnswers(false);
  EXPECT_EQ(lx::plat::ReleaseControlListAnswers(), 1);
  Settle();
  EXPECT_FALSE(m_pPage->IsLoading());
  ASSERT_EQ(m_pPage->GetRowCount(), 44u);
  EXPECT_EQ(StackChildren(), 44);
  EXPECT_EQ(m_pPage->GetOffset(), 44);
  EXPECT_TRUE(m_pPage->HasNext());
  CComBSTR bstrCid;
  m_pPage->GetRow(24)->GetItem()->GetString(L"cid", &bstrCid, L"");
  EXPECT_EQ(std::wstring(bstrCid.m_str), L"x0_0") << "the first record after the module's own";
  // The next page goes out with the answer's context as the whole text.
  FireBottom();
  requests = ControlListRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].pageContext, L"offset=44&pagesize=20");
  Settle();
  EXPECT_EQ(m_pPage->GetRowCount(), 64u);
  EXPECT_FALSE(m_pPage->HasNext()) << "the catalogue has no third page";
  FireBottom();
  EXPECT_EQ(ControlListRequests().size(), 2u) << "nothing is asked past the end";
}

TEST_F(RankChannelListPageTest, TheParametersFollowThePageKindTheContextAndTheSettings) {
  struct Case {
    const char* label;
    bool bHotSearchPage;
    const wchar_t* context;
    int nOversea;
    const wchar_t* wantParam;
    LONG wantPlatform;
  };
  const Case cases[] = {
      {"offset of the rows", false, L"", 0, L"offset=5&pagesize=20", 2},
      {"hot-search pages ask from 20", true, L"", 0, L"offset=20&pagesize=20", 2},
      {"a context is the whole text", false, L"ctx=abc&p=2", 0, L"ctx=abc&p=2", 2},
      {"a context wins on hot-search pages", true, L"ctx=1", 0, L"ctx=1", 2},
      {"overseas", false, L"", 1, L"offset=5&pagesize=20", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    lx::plat::ResetControlListModel();
    lx::plat::SetChannelAttribute(L"choice", L"IsHotSearchPage", c.bHotSearchPage ? L"1" : L"0");
    WriteConfigInt(L"Common", L"IsOverseaMode", c.nOversea, 0);
    auto spList = MakeModule(L"choice", L"choice_module_5", 5);
    Show(spList, c.bHotSearchPage ? 3 : 1, L"榜", L"rank_e", c.context);
    FireBottom();
    const auto requests = ControlListRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].pageContext, c.wantParam);
    EXPECT_EQ(requests[0].lPlatform, c.wantPlatform);
    Settle();
  }
  WriteConfigInt(L"Common", L"IsOverseaMode", 0, 0);
}

TEST_F(RankChannelListPageTest, TheSortParameterIsTheChosenRankType) {
  SetRankSortType(43);
  auto spList = MakeModule(L"choice", L"choice_module_5", 5);
  Show(spList, 1);
  FireBottom();
  SetRankSortType(41);
  ASSERT_EQ(ControlListRequests().size(), 1u);
  EXPECT_EQ(ControlListRequests()[0].query, L"sort=43");
}

TEST_F(RankChannelListPageTest, ARefusedRequestLeavesNothingPendingAndTheNextBottomTriesAgain) {
  auto spList = MakeModule(L"choice", L"choice_module_5", 24);
  LoadRankCatalogue(L"rank_e", 2);
  Show(spList, 1);
  lx::plat::SetControlListRequestResult(E_FAIL);
  FireBottom();
  EXPECT_FALSE(m_pPage->IsLoading());
  lx::plat::SetControlListRequestResult(S_OK);
  FireBottom();
  EXPECT_TRUE(m_pPage->IsLoading());
  Settle();
  EXPECT_EQ(m_pPage->GetRowCount(), 44u);
  EXPECT_EQ(ControlListRequests().size(), 2u);
}

TEST_F(RankChannelListPageTest, AFailedAnswerOnlyEndsTheWaitAndKeepsContextAndHasNext) {
  auto spList = MakeModule(L"choice", L"choice_module_5", 24);
  LoadRankCatalogue(L"rank_e", 2);
  Show(spList, 1, L"榜", L"rank_e", L"offset=24&pagesize=20");
  lx::plat::SetControlListForcedResult(1);
  FireBottom();
  Settle();
  EXPECT_FALSE(m_pPage->IsLoading());
  EXPECT_TRUE(m_pPage->HasNext());
  EXPECT_EQ(std::wstring(m_pPage->GetPageContext().m_str), L"offset=24&pagesize=20");
  EXPECT_EQ(m_pPage->GetRowCount(), 24u);
}

TEST_F(RankChannelListPageTest, AnAnswerOfAnotherRequestIsDroppedAndTheWaitGoesOn) {
  auto spList = MakeModule(L"choice", L"choice_module_5", 24);
  LoadRankCatalogue(L"rank_e", 2);
  Show(spList, 1);
  lx::plat::SetControlListStaleAnswers(true);
  FireBottom();
  Settle();
  EXPECT_EQ(m_pPage->GetRowCount(), 24u) << "a stale answer adds nothing";
  EXPECT_TRUE(m_pPage->IsLoading()) << "the page still waits for its own answer";
  EXPECT_EQ(ControlListRequests().size(), 1u);
}

TEST_F(RankChannelListPageTest, ALateAnswerForTheListBeforeDoesNotRewriteANewList) {
  auto spOld = MakeModule(L"choice", L"choice_module_5", 24);
  LoadRankCatalogue(L"rank_e", 2);
  Show(spOld, 1);
  lx::plat::SetControlListHoldAnswers(true);
  FireBottom();
  // Back, then another list while the answer is on its way.
  m_pPage->GetRow(0);
  lx::testing::Click(Find(L"btn_return"));
  EXPECT_EQ(m_owner.m_nHides, 1);
  auto spNew = MakeModule(L"choice", L"choice_module_6", 3, "n");
  m_pPage->SetListData(spNew, B(L"choice_module_6"), B(L"other_e"), B(L"新榜"), 1, 6, B(L""));
  lx::plat::SetControlListHoldAnswers(false);
  EXPECT_EQ(lx::plat::ReleaseControlListAnswers(), 1);
  Settle();
  EXPECT_EQ(m_pPage->GetRowCount(), 3u) << "the old list's records never join the new one";
  EXPECT_FALSE(m_pPage->IsLoading());
  CComBSTR bstrCid;
  m_pPage->GetRow(2)->GetItem()->GetString(L"cid", &bstrCid, L"");
  EXPECT_EQ(std::wstring(bstrCid.m_str), L"n2");
}

// Back closes the list: its answer, coming while the page is hidden, builds
// no rows there, so the next list does not inherit them.
TEST_F(RankChannelListPageTest, AnAnswerAfterBackBuildsNothingOnTheHiddenPage) {
  auto spOld = MakeModule(L"choice", L"choice_module_5", 24);
  LoadRankCatalogue(L"rank_e", 2);
  Show(spOld, 1);
  lx::plat::SetControlListHoldAnswers(true);
  FireBottom();
  lx::testing::Click(Find(L"btn_return"));
  lx::plat::SetControlListHoldAnswers(false);
  EXPECT_EQ(lx::plat::ReleaseControlListAnswers(), 1);
  Settle();
  EXPECT_EQ(m_pPage->GetRowCount(), 0u);
  EXPECT_FALSE(m_pPage->IsLoading());
  auto spNew = MakeModule(L"choice", L"choice_module_6", 3, "n");
  m_pPage->SetListData(spNew, B(L"choice_module_6"), B(L"other_e"), B(L"新榜"), 1, 6, B(L""));
  EXPECT_EQ(m_pPage->GetRowCount(), 3u) << "no row of the list before stands under the new title";
}

TEST_F(RankChannelListPageTest, AnAnswerAfterThePageIsGoneReachesNobody) {
  auto spList = MakeModule(L"choice", L"choice_module_5", 24);
  LoadRankCatalogue(L"rank_e", 2);
  Show(spList, 1);
  lx::plat::SetControlListHoldAnswers(true);
  FireBottom();
  m_pPage.reset();
  lx::plat::SetControlListHoldAnswers(false);
  EXPECT_EQ(lx::plat::ReleaseControlListAnswers(), 1);
  Settle();  // under the sanitizers a call into the deleted page fails here
  SUCCEED();
}

TEST_F(RankChannelListPageTest, BackDeletesTheRowsEmptiesTheStoreNodeAndAsksTheOwnerToHide) {
  auto spList = MakeModule(L"choice", L"choice_module_5", 24);
  LoadRankCatalogue(L"rank_e", 2);
  Show(spList, 1);
  FireBottom();
  Settle();
  IRkData* pNode = GetRankListStoreNode(L"choice");
  ASSERT_NE(pNode, nullptr);
  EXPECT_EQ(pNode->GetChildCount(), 1);
  lx::testing::Click(Find(L"btn_return"));
  EXPECT_EQ(m_pPage->GetRowCount(), 0u);
  EXPECT_EQ(StackChildren(), 0);
  EXPECT_EQ(pNode->GetChildCount(), 0);
  EXPECT_EQ(m_owner.m_nHides, 1);
  // The page stays for the next list.
  Show(spList, 1);
  EXPECT_EQ(m_pPage->GetRowCount(), 24u);
}

// A page with an empty id reads its further records from, and empties on
// back, the store's node of that empty id; the node "rankchannel" it keeps
// from its creation is not where they are read.
TEST_F(RankChannelListPageTest, AnEmptyPageIdReadsAndEmptiesTheNodeOfThatId) {
  auto putRecords = [](IRkData* pNode, int n, const std::string& prefix) {
    CComPtr<IRkData> spEntry, spList, spParsed;
    ASSERT_EQ(pNode->InsertChild(L"entry0", -1, &spEntry), S_OK);
    ASSERT_EQ(spEntry->InsertChild(L"list0", -1, &spList), S_OK);
    ASSERT_EQ(lx::plat::ParseRkDataJson("{\"@items\":" + RecordsJson(n, prefix) + "}", &spParsed), S_OK);
    while (spParsed->GetChildCount() > 0) {
      CComPtr<IRkData> spItem;
      spParsed->GetChildAt(0, &spItem);
      spList->AppendChild(spItem);
    }
  };
  m_pPage.reset();
  m_owner.m_strId = L"";
  m_pPage = std::make_unique<CRankChannelListPage>();
  ASSERT_EQ(m_pPage->Create(&m_owner, m_spContainer), TRUE);
  // The store's own nodes, read past the page.
  CComPtr<IRkData> spRoot, spEmpty, spDefault;
  ASSERT_EQ(lx::plat::GetRankListStoreRoot(&spRoot), S_OK);
  ASSERT_EQ(spRoot->GetChild(L"", TRUE, &spEmpty), S_OK);
  ASSERT_EQ(spRoot->GetChild(L"rankchannel", TRUE, &spDefault), S_OK);
  IRkData* pEmpty = spEmpty;
  IRkData* pDefault = spDefault;
  ASSERT_NE(pEmpty, pDefault);
  // A first list of the name, so that the second does not empty the store.
  auto spList = MakeModule(L"choice", L"choice_module_5", 2);
  Show(spList, 1);
  putRecords(pEmpty, 3, "e");
  putRecords(pDefault, 5, "d");
  Show(spList, 1);
  ASSERT_EQ(m_pPage->GetRowCount(), 5u) << "the module's 2 records and the 3 of the empty id's node";
  CComBSTR bstrCid;
  m_pPage->GetRow(2)->GetItem()->GetString(L"cid", &bstrCid, L"");
  EXPECT_EQ(std::wstring(bstrCid.m_str), L"e0");
  lx::testing::Click(Find(L"btn_return"));
  EXPECT_EQ(pEmpty->GetChildCount(), 0);
  EXPECT_EQ(pDefault->GetChildCount(), 1) << "back leaves the other node alone";
  // The control list writes a further page into the same node the page reads.
  LoadRankCatalogue(L"rank_e", 1);
  Show(MakeModule(L"", L"choice_module_5", 24), 1);
  ASSERT_EQ(m_pPage->GetRowCount(), 24u);
  FireBottom();
  Settle();
  EXPECT_EQ(m_pPage->GetRowCount(), 44u);
}

// Rows are reused whatever their kind: a shorter list leaves the surplus rows
// with what they showed, and another item type only makes the added rows of
// its kind.
TEST_F(RankChannelListPageTest, ASecondListReusesTheRowsThereWhateverTheirKind) {
  auto cidOf = [&](std::size_t i) {
    CComBSTR bstr;
    if (IRkData* p = m_pPage->GetRow(i)->GetItem()) p->GetString(L"cid", &bstr, L"");
    return std::wstring(bstr.m_str ? bstr.m_str : L"");
  };
  auto spList = MakeModule(L"choice", L"choice_module_5", 6);
  Show(spList, 1);
  ASSERT_EQ(m_pPage->GetRowCount(), 6u);
  auto spShort = MakeModule(L"choice", L"choice_module_7", 2, "s");
  m_pPage->SetListData(spShort, B(L"choice_module_7"), B(L"rank_e"), B(L"短榜"), 1, 6, B(L""));
  ASSERT_EQ(m_pPage->GetRowCount(), 6u) << "the surplus rows stay";
  EXPECT_EQ(StackChildren(), 6);
  EXPECT_EQ(m_pPage->GetOffset(), 2);
  EXPECT_EQ(cidOf(0), L"s0");
  EXPECT_EQ(cidOf(1), L"s1");
  EXPECT_EQ(cidOf(2), L"r2") << "a surplus row receives no record";
  EXPECT_EQ(cidOf(5), L"r5");
  auto spGames = MakeModule(L"choice", L"choice_module_8", 8, "g");
  m_pPage->SetListData(spGames, B(L"choice_module_8"), B(L"rank_e"), B(L"游戏榜"), 2, 6, B(L""));
  lx::plat::PwLayoutNow();
  ASSERT_EQ(m_pPage->GetRowCount(), 8u);
  EXPECT_EQ(StackChildren(), 8);
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m_pPage->GetRow(i)->GetKind(), i < 6 ? 1 : 2) << "only the added rows are of the new kind";
    EXPECT_EQ(cidOf(i), L"g" + std::to_wstring(i)) << "every row there takes its record";
  }
  auto spHot = MakeModule(L"choice", L"choice_module_9", 9, "h", ",\"hotLevel\":\"5\",\"trend\":\"1\"");
  m_pPage->SetListData(spHot, B(L"choice_module_9"), B(L"rank_e"), B(L"热搜"), 3, 7, B(L""));
  lx::plat::PwLayoutNow();
  ASSERT_EQ(m_pPage->GetRowCount(), 9u);
  EXPECT_EQ(m_pPage->GetRow(0)->GetKind(), 1);
  EXPECT_EQ(m_pPage->GetRow(7)->GetKind(), 2);
  EXPECT_EQ(m_pPage->GetRow(8)->GetKind(), 3);
  EXPECT_EQ(cidOf(0), L"h0");
  EXPECT_EQ(cidOf(8), L"h8");
}

TEST_F(RankChannelListPageTest, RefreshChangesOnlyTheListShown) {
  auto spList = MakeModule(L"choice", L"choice_module_5", 4);
  Show(spList, 1);
  auto spMore = MakeModule(L"choice", L"choice_module_9", 6, "m");
  m_pPage->RefreshListData(spMore, B(L"m"), nullptr, B(L"x"), 1, 6, B(L""));
  EXPECT_EQ(m_pPage->GetRowCount(), 4u);
  m_pPage->RefreshListData(spMore, B(L"m"), B(L"other_e"), B(L"x"), 1, 6, B(L""));
  EXPECT_EQ(m_pPage->GetRowCount(), 4u);
  m_pPage->RefreshListData(spMore, B(L"m"), B(L"rank_e"), B(L"新"), 1, 6, B(L""));
  EXPECT_EQ(m_pPage->GetRowCount(), 6u);
  EXPECT_EQ(TextOf(Find(L"leftName")), L"新");
}

TEST_F(RankChannelListPageTest, TheHeadWidthsFollowTheColumnCount) {
  struct Case {
    int nColumns;
    int nKeyword, nType, nTrend;
  };
  const Case cases[] = {{4, 199, 225, 68}, {5, 266, 292, 68}, {6, 333, 359, 68}, {7, 367, 409, 102}, {8, 433, 475, 102}};
  auto spList = MakeModule(L"choice", L"choice_module_5", 2, "h", ",\"hotLevel\":\"50\",\"trend\":\"1\"");
  Show(spList, 3, L"热搜");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nColumns);
    m_pPage->Layout(c.nColumns);
    lx::plat::PwLayoutNow();
    EXPECT_EQ(m_pPage->GetColumnCount(), c.nColumns);
    EXPECT_EQ(m_pPage->GetHeadColumnWidth(0), c.nKeyword);
    EXPECT_EQ(m_pPage->GetHeadColumnWidth(1), c.nType);
    EXPECT_EQ(m_pPage->GetHeadColumnWidth(2), 0);
    EXPECT_EQ(m_pPage->GetHeadColumnWidth(3), 68) << "the trend head keeps the width of its layout";
  }
  for (int n : {3, 9, 0}) {
    m_pPage->Layout(n);
    EXPECT_EQ(m_pPage->GetColumnCount(), 8) << n << " is ignored";
  }
}

TEST_F(RankChannelListPageTest, TheHeatAndTrendHeadsFollowTheFirstRecord) {
  struct Case {
    const char* extra;
    bool bHot, bTrend;
  };
  const Case cases[] = {
      {",\"hotLevel\":\"50\",\"trend\":\"1\"", true, true},
      {",\"hotLevel\":\"50\"", true, false},
      {",\"trend\":\"-2\"", false, true},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    auto spList = MakeModule(L"choice", L"choice_module_5", 2, "h", c.extra);
    Show(spList, 4, L"热搜");
    EXPECT_EQ(!IsHidden(Find(L"HotText")), c.bHot);
    EXPECT_EQ(!IsHidden(Find(L"ChangeText")), c.bTrend);
    for (std::size_t i = 0; i < m_pPage->GetRowCount(); ++i) {
      IPwElement* pRow = m_pPage->GetRow(i)->GetElement();
      EXPECT_EQ(!IsHidden(lx::testing::FindByPath(pRow, L"hotPanel")), c.bHot);
      EXPECT_EQ(!IsHidden(lx::testing::FindByPath(pRow, L"TrendPanel")), c.bTrend);
    }
  }
}

TEST_F(RankChannelListPageTest, APosterClickSendsTheClickReportThenOpensTheRecord) {
  auto spList = MakeModule(L"choice", L"choice_module_5", 3);
  Show(spList, 1);
  lx::plat::ClearOpenMivoCommands();
  ASSERT_EQ(lx::testing::Click(lx::testing::FindByPath(m_pPage->GetRow(1)->GetElement(), L"imgMovie")), S_OK);
  const auto reports = ReportLines();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), L"useraction|channel_page|paihang||排行榜榜展开||");
  const auto commands = Commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_NE(commands.back().find(L"r1"), std::wstring::npos) << "the record of the row opens: " << commands.back();
}

TEST_F(RankChannelListPageTest, ALoginEventReachesEveryRow) {
  auto spList = MakeModule(L"choice", L"choice_module_5", 3);
  Show(spList, 1);
  lx::plat::SetLoginState(3, true);
  Settle();
  const auto calls = lx::plat::FollowMgrCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), L"CheckFollow 2 r0"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), L"CheckFollow 2 r2"), 1);
}

TEST_F(RankChannelListPageTest, AnAnswerRefillsEveryRow) {
  lx::plat::SetLoginState(3, false);
  auto spList = MakeModule(L"choice", L"choice_module_5", 24);
  LoadRankCatalogue(L"rank_e", 2);
  Show(spList, 1);
  Settle();
  const std::size_t nBefore = lx::plat::FollowMgrCalls().size();
  EXPECT_EQ(nBefore, 24u);
  FireBottom();
  Settle();
  const auto calls = lx::plat::FollowMgrCalls();
  EXPECT_EQ(calls.size(), 24u + 44u) << "all 44 rows are filled again and ask for their follow state";
}

}  // namespace

namespace {

class RankRowFollowTest : public RankChannelListPageTest {};

// Each row asks a follow manager of its own; an answer reaches the row of its
// key only, and a row refilled with another record follows its new key.
TEST_F(RankRowFollowTest, EachRowFollowsItsOwnKey) {
  lx::plat::SetLoginState(3, false);
  lx::plat::SetFollowed(2, L"r1", true);
  auto spList = MakeModule(L"choice", L"choice_module_5", 3);
  Show(spList, 1);
  Settle();
  auto checked = [&](std::size_t i) {
    CComQIPtr<IPwButton> sp(lx::testing::FindByPath(m_pPage->GetRow(i)->GetElement(), L"btn_add").p);
    BOOL b = FALSE;
    sp->GetChecked(&b);
    return b != FALSE;
  };
  EXPECT_FALSE(checked(0));
  EXPECT_TRUE(checked(1));
  EXPECT_FALSE(checked(2));
  ASSERT_EQ(lx::testing::Click(lx::testing::FindByPath(m_pPage->GetRow(0)->GetElement(), L"btn_add")), S_OK);
  Settle();
  EXPECT_TRUE(checked(0)) << "the row's own manager brings its answer";
  EXPECT_TRUE(checked(1));
  EXPECT_FALSE(checked(2)) << "another key's answer leaves the row alone";
  auto spOther = MakeModule(L"choice", L"choice_module_6", 3, "o");
  m_pPage->SetListData(spOther, B(L"choice_module_6"), B(L"rank_e"), B(L"榜"), 1, 6, B(L""));
  Settle();
  EXPECT_FALSE(checked(0)) << "the new record is not followed";
  ASSERT_EQ(lx::testing::Click(lx::testing::FindByPath(m_pPage->GetRow(0)->GetElement(), L"btn_add")), S_OK);
  Settle();
  EXPECT_TRUE(checked(0));
  EXPECT_TRUE(lx::plat::IsFollowed(2, L"o0"));
  lx::testing::Click(Find(L"btn_return"));
}

}  // namespace
