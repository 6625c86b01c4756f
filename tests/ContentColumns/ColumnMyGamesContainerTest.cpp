// The my-games column of mode 61: two games collapsed and all expanded with
// the column's heights, games added and taken away, the video strip's pages
// and the gift link.
#include <gtest/gtest.h>

#include "com/Text.h"
#include "tallow/OpenMivo.h"
#include "pw/testing/PwTestDriver.h"
#include "ContentColumns/ColumnMyGamesContainer.h"
#include "ContentColumns/ColumnPanelMyGameItem.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "PosterCards/MovieTemplate.h"
#include "PosterCards/MoviesControls.h"

namespace {

using namespace lx::testing;

// module -> entry 0 -> game i (record, then its videos).
CComPtr<IRkData> MakeGames(const std::vector<int>& videos) {
  // Builds a module with a single entry, then a game per number in videos. MakeGames({3, 3}) gives
  // two games with four children each, the record and three videos; an empty vector gives an entry
  // without games.
  CComPtr<IRkData> spModule = MakeRecord(nullptr);
  CComPtr<IRkData> spEntry = MakeRecord(spModule);
  for (size_t i = 0; i < videos.size(); ++i) {
    CComPtr<IRkData> spGame = MakeRecord(spEntry);
    const std::wstring n = std::to_wstring(i);
    // The record goes in before the videos, so it is child 0 of the game and the videos run from
    // child 1; paging counts from 1 for this reason. The c_str() pointers live only to the end of
    // this statement, so the list cannot be moved into a variable above it.
    MakeRecord(spGame, {{L"strName", (L"game" + n).c_str()},
                        {L"strIntroduction", L"intro"},
                        {L"strGiftNum", L"3"},
                        {L"strGiftLink", L"https://game.example.test/gift"}});
    for (int v = 0; v < videos[i]; ++v) MakeRecord(spGame, {{L"cid", (L"g" + n + L"v" + std::to_wstring(v)).c_str()}});
  }
  return spModule;
}

class ColumnMyGamesContainerTest : public ContentColumnFixture {
 protected:
  void SetUp() override {
    ContentColumnFixture::SetUp();
  }
  // Creates the container at column index 3, which the callback test reads back. At the default of
  // 8 columns its width is 8 * 200 - 20 = 1580.
  void Make(IRkData* pModule, int nColumns = 8) {
    m_games = std::make_unique<CColumnMyGamesContainer>();
    m_games->Create(m_spStack, pModule, L"esports", nColumns, 3, &m_page, &m_column);
    m_games->Layout(nColumns);
  }
  std::vector<bool> Shown() {
    std::vector<bool> v;
    for (LONG i = 0; i < ChildCount(m_games->GetGameStackPanel()); ++i)
      v.push_back(!IsHidden(ChildAt(m_games->GetGameStackPanel(), i)));
    return v;
  }
  // A failed ASSERT_TRUE leaves only this helper; the calling test goes on with the click not
  // made.
  void ToggleExpand() {
    CComQIPtr<IPwButton> sp(m_games->GetExpandButton());
    ASSERT_TRUE(sp);
    lx::testing::Click(m_games->GetExpandButton());
  }
  CContentPageDouble m_page{L"esports"};
  CContentColumnDouble m_column{61};
  // Declared after the page and column doubles, so it is destroyed before them and the callbacks
  // it was given outlive it.
  std::unique_ptr<CColumnMyGamesContainer> m_games;
};

TEST_F(ColumnMyGamesContainerTest, TwoGamesCollapsedAllExpandedAndNewDataCollapses) {
  CComPtr<IRkData> spModule = MakeGames({3, 3, 3, 3, 3});
  Make(spModule);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false}));
  // The column heights in these tests fit 240 per shown game plus 80: 2 * 240 + 80 = 560 here, 5 *
  // 240 + 80 = 1280 once expanded. The content height is 60 less in both states, 500 and 1220.
  EXPECT_EQ(m_column.heights.back(), 560);
  EXPECT_EQ(m_games->GetContentHeight(), 500);
  EXPECT_EQ(SizeOf(m_games->GetElement()).cx, 1580);
  EXPECT_EQ(SizeOf(m_games->GetElement()).cy, 515);
  ToggleExpand();
  EXPECT_EQ(Shown(), (std::vector<bool>(5, true)));
  EXPECT_EQ(m_column.heights.back(), 1280);
  EXPECT_EQ(m_games->GetContentHeight(), 1220);
  // The same module object is bound again, so the collapse comes from the binding itself and not
  // from a change in the data.
  ASSERT_TRUE(m_games->ResetChannelList(spModule, &m_page, &m_column));
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(m_column.heights.back(), 560);
  // Collapsing asks the page to rebuild the cards in view.
  EXPECT_FALSE(m_page.viewUpdates.empty());
  EXPECT_EQ(m_page.viewUpdates.back(), (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(ColumnMyGamesContainerTest, GamesComeAndGoWithTheData) {
  CComPtr<IRkData> spFour = MakeGames({2, 2, 2, 2});
  Make(spFour);
  ASSERT_EQ(m_games->GetGameItems().size(), 4u);
  // Kept for comparison only: the same address after the next binding shows that the remaining
  // game kept its item and did not get a new one.
  const CColumnPanelMyGameItem* pFirst = m_games->GetGameItems()[0].get();
  CComPtr<IRkData> spTwo = MakeGames({2, 2});
  ASSERT_TRUE(m_games->ResetChannelList(spTwo, &m_page, &m_column));
  ASSERT_EQ(m_games->GetGameItems().size(), 2u);
  EXPECT_EQ(m_games->GetGameItems()[0].get(), pFirst);
  EXPECT_EQ(ChildCount(m_games->GetGameStackPanel()), 2);
  EXPECT_EQ(TextOf(m_games->GetGameItems()[1]->Element(L"gamename")), L"game1");
  // No games: the column hides, the items stay.
  CComPtr<IRkData> spNone = MakeGames({});
  ASSERT_TRUE(m_games->ResetChannelList(spNone, &m_page, &m_column));
  EXPECT_EQ(m_games->GetGameItems().size(), 2u);
  EXPECT_GE(m_column.Count(L"OnShowColumnPanel 0"), 1);
  EXPECT_EQ(m_games->GetContentHeight(), 0);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));
  // Expanded shows every item the panel holds, the stale ones too.
  ToggleExpand();
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));
  // The data has no games, so 0 * 240 + 80 = 80 is asked for although two stale items are on show.
  EXPECT_EQ(m_column.heights.back(), 80);
  // Without module data nothing changes.
  EXPECT_FALSE(m_games->ResetChannelList(nullptr, &m_page, &m_column));
  CColumnMyGamesContainer empty;
  // A container that was never created answers 100, unlike the 0 of one bound to a module without
  // games.
  EXPECT_EQ(empty.GetContentHeight(), 100);
}

TEST_F(ColumnMyGamesContainerTest, VideoPagesAtEightColumns) {
  struct Case {
    int nVideos;
    int nPages;
    int nFirstAfterNext;
    const wchar_t* pageAfterNext;
  };
  // With six videos to a page, 11 videos make two pages and the second starts at 1 + 6 = 7,
  // holding five. With 9, a start at 7 would hold three; the expected start is 4, so that 4 to 9
  // fill the page. Six videos are a single page and the start stays at 1.
  const Case cases[] = {{11, 2, 7, L"2"}, {9, 2, 4, L"2"}, {6, 1, 1, L"1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nVideos);
    CComPtr<IRkData> spModule = MakeGames({c.nVideos});
    Make(spModule);
    CColumnPanelMyGameItem* pItem = m_games->GetGameItems()[0].get();
    EXPECT_EQ(pItem->GetPageSize(), 6);
    EXPECT_EQ(pItem->GetPageCount(), c.nPages);
    EXPECT_EQ(pItem->GetFirstIndex(), 1);
    EXPECT_EQ(TextOf(pItem->Element(L"CurNumText")), L"1");
    EXPECT_EQ(TextOf(pItem->Element(L"TotalNumText")), std::to_wstring(c.nPages));
    EXPECT_FALSE(EnabledOf(pItem->Element(L"prevButton")));
    EXPECT_EQ(EnabledOf(pItem->Element(L"nextButton")), c.nPages > 1);
    // The handler is called directly, past the button's disabled state, so in the six-video row it
    // has to hold the limit itself.
    pItem->OnNextPage(nullptr);
    EXPECT_EQ(pItem->GetFirstIndex(), c.nFirstAfterNext);
    EXPECT_EQ(pItem->GetMoviesControls()->GetOffsetIndex(), c.nFirstAfterNext);
    EXPECT_EQ(TextOf(pItem->Element(L"CurNumText")), c.pageAfterNext);
    EXPECT_FALSE(EnabledOf(pItem->Element(L"nextButton")));
    pItem->OnPrevPage(nullptr);
    // Going back from 4 by a whole page would give -2, so the start has to stop at the first
    // video, child 1.
    EXPECT_EQ(pItem->GetFirstIndex(), 1);
    m_games.reset();
  }
}

TEST_F(ColumnMyGamesContainerTest, TheGiftLinkOpensOnlyAsAPageOrAnAllowedCommand) {
  struct Case {
    const wchar_t* link;  // null: no "strGiftLink"
    bool opened;
  };
  const Case cases[] = {{L"https://game.example.test/gift?id=1", true},
                        {L"mivo://opengame/gid=7", true},
                        {L"mivo://WebCallHandler/handleName=download", false},
                        {L"mivo://playlocal/file=c:\\x.exe", false},
                        {nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link ? lx::WideToUtf8(c.link) : "none");
    CComPtr<IRkData> spModule = MakeGames({2});
    CComPtr<IRkData> spEntry, spGame, spRecord;
    spModule->GetChildAt(0, &spEntry);
    spEntry->GetChildAt(0, &spGame);
    spGame->GetChildAt(0, &spRecord);
    // The key is removed first so that the null row leaves a record with no link at all. This
    // happens before Make, the one binding in this test, so the item sees the changed record.
    spRecord->RemoveKey(L"strGiftLink");
    if (c.link) spRecord->SetString(L"strGiftLink", c.link);
    Make(spModule);
    lx::plat::ClearOpenMivoCommands();
    m_games->GetGameItems()[0]->OnGiftBtnClick(nullptr);
    std::vector<std::wstring> expected;
    if (c.opened) expected.push_back(c.link);
    EXPECT_EQ(lx::plat::OpenMivoCommands(), expected);
    m_games.reset();
  }
}

// The container and each game item, asked as column callbacks, answer
// whether the page shows their own root, 0 once let go; every other
// question keeps its neutral answer. Their login connections last as long
// as they do.
TEST_F(ColumnMyGamesContainerTest, AsCallbacksTheyAnswerTheirViewAndTheirLoginSinksLiveWithThem) {
  Make(MakeGames({3, 3}));
  ASSERT_EQ(m_games->GetGameItems().size(), 2u);
  CColumnPanelMyGameItem& item = *m_games->GetGameItems()[1];
  struct Target {
    const char* name;
    IColumnPanelCallBack& asColumn;
    IColumnPanelInformationProvider& asProvider;
    IPwElement* pRoot;
  };
  const Target targets[] = {{"container", *m_games, *m_games, m_games->GetElement()},
                            {"game item", item, item, item.GetElement()}};
  struct Case {
    const char* name;
    bool withPage;
    bool rootInView;
    BOOL answer;
  };
  // The "let go" row keeps the root in the visible set, so its FALSE can come only from the
  // missing callbacks.
  const Case cases[] = {
      {"root in view", true, true, TRUE}, {"root out of view", true, false, FALSE}, {"let go", false, true, FALSE}};
  for (const Target& t : targets) {
    SCOPED_TRACE(t.name);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Callbacks are set on the container alone, yet the game item's answers follow, so the
      // container has to hand the change on to its items.
      m_games->SetCallback(c.withPage ? &m_page : nullptr, c.withPage ? &m_column : nullptr);
      m_page.bAllVisible = false;
      m_page.visible.clear();
      if (c.rootInView) m_page.visible.insert(t.pRoot);
      EXPECT_EQ(t.asColumn.QueryColumnPanelIsInVisibleArea(), c.answer);
      EXPECT_EQ(t.asProvider.QueryColumnPanelIsInVisibleArea(), c.answer) << "the provider's answer is the same";
    }
    EXPECT_EQ(t.asColumn.GetColumnIndex(), 0);
    EXPECT_EQ(t.asColumn.GetColumnCount(), 0);
    EXPECT_TRUE(t.asColumn.GetChannelPageID().IsEmpty());
  }
  // Called on the container's own type, this gives the 3 passed to Create, while the same name
  // through IColumnPanelCallBack gave 0. The two answers must stay separate.
  EXPECT_EQ(m_games->GetColumnIndex(), 3) << "the frame keeps the column's index";

  CMivoAppLoginEvent& containerLogin = *m_games;
  CMivoAppLoginEvent& itemLogin = item;
  EXPECT_TRUE(containerLogin.IsAdvised());
  EXPECT_TRUE(itemLogin.IsAdvised());
  item.Destroy();
  EXPECT_FALSE(itemLogin.IsAdvised());
  // This empties the item list, and the item behind itemLogin goes with it, so from here only
  // containerLogin may be read.
  m_games->Destroy();
  EXPECT_FALSE(containerLogin.IsAdvised());
}

TEST_F(ColumnMyGamesContainerTest, DetachedAndDestroyed) {
  CComPtr<IRkData> spModule = MakeGames({3, 3});
  Make(spModule);
  m_games->ResetParentFrame(nullptr, nullptr, nullptr);
  EXPECT_FALSE(m_games->QueryColumnPanelIsInVisibleArea());
  EXPECT_EQ(m_games->GetChannelPageCallBack(), nullptr);
  m_games->Destroy();
  EXPECT_EQ(ChildCount(m_spStack), 0);
  EXPECT_TRUE(m_games->GetGameItems().empty());
}

}  // namespace

TEST_F(ColumnMyGamesContainerTest, DestroyReleasesTheGameElementsAndKeepsThePager) {
  CComPtr<IRkData> spModule = MakeGames({3});
  Make(spModule);
  CColumnPanelMyGameItem& item = *m_games->GetGameItems()[0];
  struct Case {
    const wchar_t* name;
    bool bKeptAfterDestroy;
  };
  const Case cases[] = {{L"giftBtn", false},    {L"bgImg", false},        {L"gameicon", false},
                        {L"gamename", false},   {L"gameDes", false},      {L"giftCount", false},
                        {L"ControlsArea", false}, {L"bg", false},         {L"prevButton", true},
                        {L"CurNumText", true},  {L"TotalNumText", true},  {L"nextButton", true}};
  // Checks first that the names resolve; otherwise a misspelt name would pass below as a released
  // element.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(item.Element(c.name), nullptr);
  }
  item.Destroy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(item.Element(c.name) != nullptr, c.bKeptAfterDestroy);
  }
  // A second Destroy finds nothing left to release.
  item.Destroy();
  EXPECT_EQ(item.Element(L"bg"), nullptr);
}
