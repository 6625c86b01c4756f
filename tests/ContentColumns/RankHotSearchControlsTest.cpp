// The hot-search chart of mode 69: twelve rows at most, their places,
// colours and trend marks, the search command of a term (hostile terms
// included), the hover tint and the reload panel.
#include <gtest/gtest.h>

#include "mivobase/MivoBase.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "ContentColumns/RankHotSearchControls.h"

namespace {

using namespace lx::testing;

class RankHotSearchControlsTest : public ContentColumnFixture {
 protected:
  void SetUp() override {
    ContentColumnFixture::SetUp();
    m_spStack->SetSize(400, 600);
    lx::plat::SetLiveServerUrl(L"URL_SEARCH_RESULT_PAGE_NEW", L"https://so.example.test/search?q=%s&from=%s&x=%s");
  }
  void Make(IRkData* pList) {
    ASSERT_TRUE(m_chart.CreateFrame(m_spStack, pList, 1, 6, 3, &m_page, 0, &m_column, 69));
    lx::plat::PwLayoutNow();
  }
  CComPtr<IPwElement> Row(int i) {
    CComPtr<IPwElement> sp;
    if (m_chart.GetListView()) m_chart.GetListView()->GetItemElement(i, &sp);
    return sp;
  }
  CContentPageDouble m_page;
  CContentColumnDouble m_column{69};
  CRankHotSearchControls m_chart;
};

// The chart answers the cards' six layout questions as every content
// control does: through the panel's provider, empty while it has none.
TEST_F(RankHotSearchControlsTest, TheLayoutQuestionsAreTheProvidersOrEmpty) {
  AbstractChannelControl& chart = m_chart;
  const RECT rcNone{};
  EXPECT_TRUE(EqualRect(&rcNone, &static_cast<const RECT&>(chart.GetScrollViewRect())));
  EXPECT_TRUE(EqualRect(&rcNone, &static_cast<const RECT&>(chart.GetScrollPanelRect())));
  EXPECT_FALSE(chart.IsElementInVisibleArea(m_spStack));
  EXPECT_EQ(chart.GetReservedValue1(), 0);
  EXPECT_EQ(chart.GetReservedValue2(), 0);
}

TEST_F(RankHotSearchControlsTest, TwentyTermsShowTwelveNumberedColouredRows) {
  CComPtr<IRkData> spList = MakeItemList(20);
  Make(spList);
  LONG nRows = 0;
  m_chart.GetListView()->GetItemCount(&nRows);
  EXPECT_EQ(nRows, 12);
  struct Case {
    int row;
    DWORD number;
    DWORD background;
  };
  const Case cases[] = {{0, 0xFFFF183E, 0xFF1F1F1F}, {1, 0xFFFF920B, 0xFF292929}, {2, 0xFFFFB821, 0xFF1F1F1F},
                        {3, 0xFF666666, 0xFF292929}, {11, 0xFF666666, 0xFF292929}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    CComPtr<IPwElement> spRow = Row(c.row);
    ASSERT_NE(spRow, nullptr);
    EXPECT_EQ(TextOf(FindIn(spRow, L"numberText")), std::to_wstring(c.row + 1));
    EXPECT_EQ(TextColorOf(FindIn(spRow, L"numberText")), c.number);
    EXPECT_EQ(BackgroundColorOf(FindIn(spRow, L"FrameBg")), c.background);
    EXPECT_EQ(TextOf(FindIn(spRow, L"titleText")), L"t" + std::to_wstring(c.row));
  }
  EXPECT_EQ(m_column.Count(L"UpdateRankChannelList"), 1);
}

TEST_F(RankHotSearchControlsTest, TrendMarksReadTheSignOfTheTrend) {
  struct Case {
    const wchar_t* trend;  // null: no "trend" key
    const wchar_t* picture;
  };
  const Case cases[] = {{L"3", L"chaneImg1.svg"}, {L"0", L"chaneImg0.svg"}, {L"-7", L"chaneImg-1.svg"},
                        {L"abc", L"chaneImg0.svg"}, {nullptr, L"chaneImg0.svg"}};
  CComPtr<IRkData> spList = MakeItemList(0);
  for (const Case& c : cases) {
    CComPtr<IRkData> sp = MakeRecord(spList, {{L"title", L"x"}});
    if (c.trend) sp->SetString(L"trend", c.trend);
  }
  Make(spList);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ImageOf(FindIn(Row(i), L"changeImg")),
              std::wstring(L"@lumenkitres:VideoStorePanel\\RankPage\\") + cases[i].picture);
  }
}

// A row whose item has no title at all opens nothing; an empty title still
// searches, with an empty term.
TEST_F(RankHotSearchControlsTest, ATermWithoutATitleOpensNothing) {
  CComPtr<IRkData> spList = MakeItemList(0);
  MakeRecord(spList, {{L"name", L"no title"}});
  MakeRecord(spList, {{L"title", L""}});
  Make(spList);
  lx::plat::ClearOpenMivoCommands();
  lx::testing::Click(FindIn(Row(0), L"titleText"));
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  lx::testing::Click(FindIn(Row(1), L"titleText"));
  EXPECT_EQ(lx::plat::OpenMivoCommands().size(), 1u);
}

TEST_F(RankHotSearchControlsTest, ATermOpensItsSearchPageEncodedInsideAndOut) {
  struct Case {
    const wchar_t* title;
    const wchar_t* inner;  // the search page as it should be addressed
  };
  const Case cases[] = {
      {L"abc", L"https://so.example.test/search?q=abc&from=&x="},
      // A hostile term stays one value: it can add no parameter to either URL.
      {L"a&from=evil#x", L"https://so.example.test/search?q=a%26from%3Devil%23x&from=&x="},
      {L"剧集", L"https://so.example.test/search?q=%E5%89%A7%E9%9B%86&from=&x="},
  };
  CComPtr<IRkData> spList = MakeItemList(0);
  for (const Case& c : cases) MakeRecord(spList, {{L"title", c.title}});
  Make(spList);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    lx::plat::ClearOpenMivoCommands();
    ASSERT_EQ(lx::testing::Click(FindIn(Row(i), L"titleText")), S_OK);
    const std::wstring expected =
        std::wstring(L"mivo://openWebpage/url=") + base::FormUrlEncode(cases[i].inner).str();
    EXPECT_EQ(lx::plat::OpenMivoCommands(), (std::vector<std::wstring>{expected}));
  }
  // The term takes the template's first place; a template without a place
  // opens as it is, an empty one opens an empty address, one with more than
  // three places opens nothing.
  struct Template {
    const wchar_t* templ;
    const wchar_t* inner;  // null: nothing opens
  };
  const Template templates[] = {
      {L"https://so.example/search?keyword=%s", L"https://so.example/search?keyword=abc"},
      {L"https://so.example/search?keyword=%s&from=%s", L"https://so.example/search?keyword=abc&from="},
      {L"https://so.example.test/search", L"https://so.example.test/search"},
      {L"", L""},
      {L"https://so.example/s?a=%s&b=%s&c=%s", L"https://so.example/s?a=abc&b=&c="},
      {L"https://so.example/s?a=%s&b=%s&c=%s&d=%s", nullptr},
  };
  for (const Template& t : templates) {
    SCOPED_TRACE(lx::WideToUtf8(t.templ));
    lx::plat::SetLiveServerUrl(L"URL_SEARCH_RESULT_PAGE_NEW", t.templ);
    lx::plat::ClearOpenMivoCommands();
    lx::testing::Click(FindIn(Row(0), L"titleText"));
    std::vector<std::wstring> expected;
    if (t.inner) expected.push_back(std::wstring(L"mivo://openWebpage/url=") + base::FormUrlEncode(t.inner).str());
    EXPECT_EQ(lx::plat::OpenMivoCommands(), expected);
  }
}

TEST_F(RankHotSearchControlsTest, HoveringATermTintsItUntilThePointerLeaves) {
  CComPtr<IRkData> spList = MakeItemList(4);
  Make(spList);
  for (int i : {0, 3}) {
    SCOPED_TRACE(i);
    CComPtr<IPwElement> spTitle = FindIn(Row(i), L"titleText");
    lx::testing::Hover(spTitle);
    EXPECT_EQ(TextColorOf(spTitle), 0xFFFF5C38u);
    lx::testing::Leave(spTitle);
    EXPECT_EQ(TextColorOf(spTitle), 0xFFEEEEEEu);
  }
}

TEST_F(RankHotSearchControlsTest, EmptyListShowsTheReloadPanelAndReloads) {
  CComPtr<IRkData> spEmpty = MakeItemList(0);
  Make(spEmpty);
  ASSERT_NE(m_chart.GetReloadPanel(), nullptr);
  EXPECT_FALSE(IsHidden(m_chart.GetReloadPanel()));
  EXPECT_EQ(TextOf(FindIn(m_chart.GetReloadPanel(), L"txtTitle")), L"很抱歉，加载失败了");
  lx::testing::Click(FindIn(m_chart.GetReloadPanel(), L"btnReload"));
  EXPECT_EQ(m_page.reloads, (std::vector<int>{3}));
  // Rows come back and the panel goes; a bind without a list brings it back.
  CComPtr<IRkData> spList = MakeItemList(2);
  ASSERT_TRUE(m_chart.ResetChannelList(spList, 3, 0, &m_page, &m_column, 69, 6, 1));
  EXPECT_TRUE(IsHidden(m_chart.GetReloadPanel()));
  ASSERT_TRUE(m_chart.ResetChannelList(nullptr, 3, 0, &m_page, &m_column, 69, 6, 1));
  EXPECT_FALSE(IsHidden(m_chart.GetReloadPanel()));
  LONG nRows = -1;
  m_chart.GetListView()->GetItemCount(&nRows);
  EXPECT_EQ(nRows, 0);
  // Every bind tells the column, the empty ones too.
  EXPECT_EQ(m_column.Count(L"UpdateRankChannelList"), 3);
  // Detached, a reload click asks nobody.
  m_chart.SetCallback(nullptr, nullptr);
  lx::testing::Click(FindIn(m_chart.GetReloadPanel(), L"btnReload"));
  EXPECT_EQ(m_page.reloads.size(), 1u);
}

// Destroy lets the callbacks, the data and the reload panel go; the list
// view and the column frame stay until the control is deleted.
TEST_F(RankHotSearchControlsTest, TheListViewAndTheFrameGoWithTheControlNotWithDestroy) {
  auto spChart = std::make_unique<CRankHotSearchControls>();
  CComPtr<IRkData> spEmpty = MakeItemList(0);
  ASSERT_TRUE(spChart->CreateFrame(m_spStack, spEmpty, 1, 6, 3, &m_page, 0, &m_column, 69));
  CComPtr<IPwElement> spFrame = spChart->GetElement();
  CComPtr<IPwElement> spReload = spChart->GetReloadPanel();
  ASSERT_NE(spReload, nullptr);
  CComPtr<IPwElement> spList(static_cast<IPwElement*>(spChart->GetListView()));
  ASSERT_NE(spList, nullptr);
  auto Parent = [](IPwElement* p) {
    CComPtr<IPwElement> sp;
    if (p) p->GetParent(&sp);
    return sp;
  };
  spChart->Destroy();
  EXPECT_EQ(Parent(spReload), nullptr);
  EXPECT_EQ(Parent(spFrame), m_spStack);
  EXPECT_EQ(Parent(spList), spFrame);
  EXPECT_EQ(spChart->GetListView(), spList.p);
  spChart.reset();
  EXPECT_EQ(Parent(spFrame), nullptr);
  EXPECT_EQ(Parent(spList), nullptr);
}

}  // namespace
