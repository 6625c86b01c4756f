// The right-hand card panels of the right-chase columns: which lists show,
// their cards, margins and sizes by column count, login and chase count;
// the retractable list's title, place and open button.
#include "FocusImages/TopRightPanelControls.h"
#include "FocusImages/TopRightPanelControlsRetract.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "keylo/LoginService.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "FocusImages/CycleImageRightChaseExpandColumnPanel.h"
#include "FocusImages/UICycleImageRightChaseColumnPanel.h"
#include "FocusImages/UICycleImageRightChaseExpandColumnPanel.h"
#include "pw/PwUtil.h"
#include "PosterCards/CardTestSupport.h"
#include "PosterCards/MovieTemplate.h"
#include "PosterCards/MoviesControls.h"
#include "StoreTesting/PanelDoubles.h"

using lx::testing::CContentColumnDouble;
using lx::testing::CContentPageDouble;
using lx::testing::FakeColumnProvider;
using lx::testing::MakeRecord;

namespace {

// module: entry 0 (carousel), entry 1 -> list of nList items, entry 2 ->
// list of nChase items.
CComPtr<IRkData> MakeModule(int nList, int nChase, const wchar_t* szName = nullptr) {
  CComPtr<IRkData> spModule = MakeRecord(nullptr);
  // Entry 0 stays empty, but it has to be made first: Sub and the panels find the two lists by
  // position, 1 and 2.
  MakeRecord(spModule);
  CComPtr<IRkData> spEntry1 = MakeRecord(spModule);
  // A null name leaves "strName" absent, while L"" stores an empty one; the title test passes both
  // a filled and an empty name.
  if (szName) spEntry1->SetString(L"strName", szName);
  // Each list sits one level below its entry, so the path is module, entry, list, item.
  CComPtr<IRkData> spList = MakeRecord(spEntry1);
  // The items of one list are alike. The title tells an entry 1 item (大家) from an entry 2 item
  // (追剧) but says nothing about order, so the title test builds its own numbered items.
  for (int i = 0; i < nList; ++i) MakeRecord(spList, {{L"cid", L"e"}, {L"title", L"大家"}});
  CComPtr<IRkData> spEntry2 = MakeRecord(spModule);
  CComPtr<IRkData> spChase = MakeRecord(spEntry2);
  for (int i = 0; i < nChase; ++i) MakeRecord(spChase, {{L"cid", L"c"}, {L"title", L"追剧"}});
  return spModule;
}

// Returns the list record inside entry i, or null when there is no such entry. Tests compare it
// with GetMoviesList() by pointer, so a match means the grid is bound to that very record and not
// to one with equal contents.
CComPtr<IRkData> Sub(IRkData* p, int i) {
  CComPtr<IRkData> spEntry, spList;
  p->GetChildAt(i, &spEntry);
  if (spEntry) spEntry->GetChildAt(0, &spList);
  return spList;
}

// Counts the cards whose root exists and is not hidden. The length of GetMovieTemplates() would
// not do, since a grid can also hold hidden cards. A null grid counts as 0.
int ShownCards(CMoviesControls* p) {
  int n = 0;
  if (!p) return 0;
  for (const auto& sp : p->GetMovieTemplates())
    if (sp && sp->GetRootByKind() && !lx::testing::IsHidden(sp->GetRootByKind())) ++n;
  return n;
}

// The column with the page's column count the grids lay out for.
class CColumnWithCount : public CContentColumnDouble {
 public:
  using CContentColumnDouble::CContentColumnDouble;
  int GetColumnCount() override { return nColumns; }
  // Make and Relayout overwrite this before laying out, so the grids that ask the column and the
  // panel that is handed n work with the same count.
  int nColumns = 6;
};

// Runs TopRightPanelControls inside the real column layout. A test sets the channel switch and the
// login state first, then calls Make, which creates the panel and lays it out once; later changes
// show through Relayout, with ResetChannelList before it where the data is refreshed.
class TopRightPanelTest : public lx::testing::ContentColumnFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first because it supplies m_spHostFrame, the parent of the layout
    // created next.
    ContentColumnFixture::SetUp();
    m_spLayout = lx_meta::pw::MakeUIElement<ui::UICycleImageRightChaseColumnPanel>();
    ASSERT_EQ(m_spLayout->Create(m_spHostFrame), 1);
    m_spWrapper = Find(L"TopRightPanelWrapper");
    ASSERT_TRUE(m_spWrapper);
  }
  void TearDown() override {
    // The panel goes before the wrapper and layout it was built in. The login state is shared by
    // the whole process, so it is put back to logged out for the next test.
    m_panel.reset();
    lx::plat::SetLoginState(0, false);
    m_spWrapper.Release();
    m_spLayout.reset();
    ContentColumnFixture::TearDown();
  }
  CComPtr<IPwElement> Find(const wchar_t* szName) {
    CComPtr<IPwElement> sp;
    m_spLayout->GetRoot()->FindChild(szName, &sp);
    return sp;
  }
  // Registers the channel whose id Make passes to Create. Null leaves the switch out altogether,
  // which is a different case from the value "0".
  void Channel(const wchar_t* szRecommend) {
    if (szRecommend)
      lx::testing::AddChannel(L"cartoon", 1, {{L"column30_showRecommend", szRecommend}});
    else
      lx::testing::AddChannel(L"cartoon", 1);
  }
  void Make(IRkData* pModule, int n) {
    m_column.nColumns = n;
    // The assignment destroys any earlier panel before Create runs, so a test may call Make
    // repeatedly on the one wrapper.
    m_panel = std::make_unique<TopRightPanelControls>(&m_provider);
    EXPECT_EQ(m_panel->Create(m_spWrapper, pModule, L"cartoon", &m_page, n, &m_column), TRUE);
    Relayout(n);
  }
  // As the column lays out: the panel, then its cards.
  void Relayout(int n) {
    // Set before Layout, because the grids can ask the column for its count while the panel lays
    // out.
    m_column.nColumns = n;
    m_panel->Layout(n);
    m_panel->ResetMovieTemplate(TRUE, TRUE, FALSE);
  }

  std::shared_ptr<ui::UICycleImageRightChaseColumnPanel> m_spLayout;
  CComPtr<IPwElement> m_spWrapper;
  CContentPageDouble m_page{L"cartoon"};
  CColumnWithCount m_column{30};
  FakeColumnProvider m_provider;
  // Takes the addresses of the page, column and provider above. Declared last, it is destroyed
  // before them.
  std::unique_ptr<TopRightPanelControls> m_panel;
};

// The plan is worked out from plain values, so this test needs no elements, channel or login
// state; the fixture tests below check that the panel applies it.
TEST(TopRightPanelPlanTest, CardsAndMarginsFollowModeLoginChaseCountAndColumns) {
  struct Case {
    int n, mode;
    bool recommend, login;
    LONG chase;
    int height, ranking, chaseCards, everybody, top, titleTop;
    bool line;
  };
  // Room by columns is 5 cards at 4 or 5, 6 at 6 and 8 at 7 or 8; mode 52 holds 8 columns to
  // height 310 and 5 cards. The chase list takes its cards first and the everybody list gets the
  // rest if at least two remain: at 8 columns, 6 chase items leave 2, which show, while 7 leave 1,
  // which is dropped. Twenty chase items at 4 columns are cut to 5.
  const Case cases[] = {
      {6, 30, false, true, 3, 310, 6, 0, 0, 0, 8, false},   // ranking also when logged in
      {4, 30, false, false, 0, 260, 5, 0, 0, 0, 8, false},
      {8, 30, false, false, 0, 400, 8, 0, 0, 0, 8, false},
      {6, 30, true, false, 4, 310, 0, 0, 6, 28, 8, false},  // logged out: chase ignored
      {7, 30, true, true, 2, 400, 0, 2, 6, 47, 15, true},
      {8, 30, true, true, 7, 400, 0, 7, 0, 0, 15, true},    // one card of room: hidden
      {8, 30, true, true, 6, 400, 0, 6, 2, 47, 15, true},   // two cards of room: shown
      {4, 30, true, true, 20, 260, 0, 5, 0, 0, 15, true},   // cut to the limit
      {5, 30, true, true, 0, 260, 0, 0, 5, 28, 8, false},
      {8, 52, true, false, 0, 310, 0, 0, 5, 28, 8, false},  // mode 52 caps
      {8, 52, false, false, 0, 310, 5, 0, 0, 0, 8, false},
      {3, 30, false, false, 0, 0, 0, 0, 0, 0, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " mode " << c.mode << " rec " << c.recommend << " login " << c.login
                                    << " chase " << c.chase);
    const TopRightPanelPlan p = PlanTopRightPanel(c.n, c.mode, c.recommend, c.login, c.chase);
    EXPECT_EQ(p.nHeight, c.height);
    // The flag depends on the switch alone: at 3 columns no card fits and the height is 0, yet the
    // ranking flag is still set.
    EXPECT_EQ(p.bRanking, !c.recommend);
    EXPECT_EQ(p.nRankingCards, c.ranking);
    EXPECT_EQ(p.nChaseCards, c.chaseCards);
    EXPECT_EQ(p.nEverybodyCards, c.everybody);
    // The top is compared only when the list has cards; the 0 in the other rows is a filler. It is
    // 28 when the list stands alone and 47 when it follows the chase list.
    if (c.everybody) {
      EXPECT_EQ(p.nEverybodyTop, c.top);
    }
    // The title margin is 15 when chase cards show and 8 otherwise, so a logged-in user with no
    // chase items gets the same plan as a logged-out one.
    EXPECT_EQ(p.nTitleTopMargin, c.titleTop);
    // The line goes with the chase list, not with the everybody list: 7 chase items at 8 columns
    // hide the latter and still set the line.
    EXPECT_EQ(p.bSeparator, c.line);
  }
}

TEST_F(TopRightPanelTest, WithoutTheRecommendSwitchOnlyTheRankingListShowsAlsoLoggedIn) {
  // Only the exact value "1" turns the switch on; "11" shows that a matching first character is
  // not enough. The cast gives the braced list a single element type, since a bare nullptr would
  // not deduce as const wchar_t*.
  for (const wchar_t* value : {static_cast<const wchar_t*>(nullptr), L"0", L"11"}) {
    SCOPED_TRACE(value ? lx::WideToUtf8(value) : "absent");
    Channel(value);
    // Logged in and with three chase items, so the chase list stays hidden because of the switch
    // and not for want of a user or data.
    lx::plat::SetLoginState(3, false);
    CComPtr<IRkData> spModule = MakeModule(10, 3);
    Make(spModule, 6);
    EXPECT_TRUE(lx::testing::IsHidden(Find(L"TopRightChaseFrame")));
    EXPECT_TRUE(lx::testing::IsHidden(Find(L"TopRightEverybodyWatchFrame")));
    EXPECT_FALSE(lx::testing::IsHidden(Find(L"TopRightRankingFrame")));
    EXPECT_EQ(lx::testing::SizeOf(m_spWrapper).cy, 310);
    // The ranking grid reads entry 1, the same list the everybody grid shows when the switch is
    // on.
    EXPECT_EQ(m_panel->GetRankingControls()->GetMoviesList(), Sub(spModule, 1));
    EXPECT_EQ(ShownCards(m_panel->GetRankingControls()), 6);
  }
}

TEST_F(TopRightPanelTest, RecommendLoggedOutShowsTheEverybodyListWithoutSeparator) {
  Channel(L"1");
  CComPtr<IRkData> spModule = MakeModule(10, 3);
  // The module has three chase items, but logged out they take no room: the everybody list gets
  // the full six cards of six columns.
  Make(spModule, 6);
  EXPECT_TRUE(lx::testing::IsHidden(Find(L"TopRightChaseFrame")));
  EXPECT_FALSE(lx::testing::IsHidden(Find(L"TopRightEverybodyWatchFrame")));
  EXPECT_TRUE(lx::testing::IsHidden(Find(L"TopRightRankingFrame")));
  EXPECT_TRUE(lx::testing::IsHidden(Find(L"TopRightEverybodyWatchFrameLine")));
  EXPECT_EQ(lx::testing::MarginOf(Find(L"TopRightEverybodyStackPanel")).top, 8);
  EXPECT_EQ(ShownCards(m_panel->GetEverybodyControls()), 6);
  // The chase grid was not bound for a logged-out user.
  EXPECT_NE(m_panel->GetChaseControls()->GetMoviesList(), Sub(spModule, 2));
  EXPECT_EQ(m_panel->GetEverybodyControls()->GetMoviesList(), Sub(spModule, 1));
}

// Every shown card of a list carries its own item's title, in list order.
TEST_F(TopRightPanelTest, ShownCardsCarryTheirItemsTitles) {
  struct Case {
    const wchar_t* recommend;
    bool loggedIn;
  };
  const Case cases[] = {{L"1", false}, {L"1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loggedIn);
    Channel(c.recommend);
    lx::plat::SetLoginState(c.loggedIn ? 3 : 0, false);
    CComPtr<IRkData> spModule = MakeRecord(nullptr);
    MakeRecord(spModule);
    // The inner call makes the entry and the outer one the list inside it; the entry is reached
    // afterwards only through the module.
    CComPtr<IRkData> spEvery = MakeRecord(MakeRecord(spModule));
    // Eight items against at most six cards, so a wrong cut or a wrong starting item would show up
    // in the titles.
    for (int i = 0; i < 8; ++i) {
      const std::wstring cid = L"e" + std::to_wstring(i), title = L"大家" + std::to_wstring(i);
      MakeRecord(spEvery, {{L"cid", cid.c_str()}, {L"title", title.c_str()}});
    }
    CComPtr<IRkData> spChase = MakeRecord(MakeRecord(spModule));
    for (int i = 0; i < 2; ++i) {
      const std::wstring cid = L"c" + std::to_wstring(i), title = L"追剧" + std::to_wstring(i);
      MakeRecord(spChase, {{L"cid", cid.c_str()}, {L"title", title.c_str()}});
    }
    Make(spModule, 6);
    auto titles = [](CMoviesControls* pGrid) {
      std::vector<std::wstring> v;
      for (const auto& sp : pGrid->GetMovieTemplates()) {
        // Hidden cards are skipped so that leftovers beyond the shown ones do not enter the list.
        if (!sp || !sp->GetRootByKind() || lx::testing::IsHidden(sp->GetRootByKind())) continue;
        CComPtr<IPwElement> spTitle;
        sp->GetRootByKind()->FindChild(L"txtTitle", &spTitle);
        std::wstring t = lx::testing::TextOf(spTitle);
        // Drops trailing spaces. For a text that is empty or only spaces, find_last_not_of returns
        // npos, npos + 1 wraps to 0 and the whole text is erased, which leaves an empty string.
        t.erase(t.find_last_not_of(L' ') + 1);
        v.push_back(t);
      }
      return v;
    };
    // Six columns hold six cards: logged in, the two chase items leave four for the everybody
    // list; logged out, it gets all six.
    if (c.loggedIn) {
      EXPECT_EQ(titles(m_panel->GetChaseControls()), (std::vector<std::wstring>{L"追剧0", L"追剧1"}));
      EXPECT_EQ(titles(m_panel->GetEverybodyControls()),
                (std::vector<std::wstring>{L"大家0", L"大家1", L"大家2", L"大家3"}));
    } else {
      EXPECT_EQ(titles(m_panel->GetEverybodyControls()),
                (std::vector<std::wstring>{L"大家0", L"大家1", L"大家2", L"大家3", L"大家4", L"大家5"}));
    }
    // Dropped here so that no panel of one case is alive while the next case changes the channel
    // and login state.
    m_panel.reset();
  }
}

// A login after the binding: the next layout shows the chase list with its
// own items, not cards of no item.
TEST_F(TopRightPanelTest, ALoginShowsTheChaseListAtTheNextLayout) {
  Channel(L"1");
  CComPtr<IRkData> spModule = MakeModule(10, 2);
  Make(spModule, 7);
  EXPECT_TRUE(lx::testing::IsHidden(Find(L"TopRightChaseFrame")));
  EXPECT_NE(m_panel->GetChaseControls()->GetMoviesList(), Sub(spModule, 2));
  lx::plat::SetLoginState(3, false);
  // Only a layout, with no ResetChannelList in between: the layout itself has to bind the chase
  // list that was skipped while logged out.
  Relayout(7);
  EXPECT_EQ(m_panel->GetChaseControls()->GetMoviesList(), Sub(spModule, 2));
  EXPECT_FALSE(lx::testing::IsHidden(Find(L"TopRightChaseFrame")));
  EXPECT_EQ(ShownCards(m_panel->GetChaseControls()), 2);
  // Seven columns hold eight cards, and the two chase cards now take their share.
  EXPECT_EQ(ShownCards(m_panel->GetEverybodyControls()), 6);
  for (const auto& sp : m_panel->GetChaseControls()->GetMovieTemplates()) {
    if (!sp || !sp->GetRootByKind() || lx::testing::IsHidden(sp->GetRootByKind())) continue;
    CComPtr<IPwElement> spTitle;
    sp->GetRootByKind()->FindChild(L"txtTitle", &spTitle);
    // A card bound to no item would not have this prefix, so the check covers the contents as well
    // as the number of cards.
    EXPECT_EQ(lx::testing::TextOf(spTitle).substr(0, 2), L"追剧");
  }
}

TEST_F(TopRightPanelTest, RecommendLoggedInSplitsTheRoomBetweenChaseAndEverybody) {
  Channel(L"1");
  lx::plat::SetLoginState(3, false);
  CComPtr<IRkData> spModule = MakeModule(10, 2);
  Make(spModule, 7);
  EXPECT_FALSE(lx::testing::IsHidden(Find(L"TopRightChaseFrame")));
  EXPECT_FALSE(lx::testing::IsHidden(Find(L"TopRightEverybodyWatchFrame")));
  EXPECT_FALSE(lx::testing::IsHidden(Find(L"TopRightEverybodyWatchFrameLine")));
  const RECT rcLine = lx::testing::MarginOf(Find(L"TopRightEverybodyWatchFrameLine"));
  EXPECT_EQ(rcLine.left, 10);
  EXPECT_EQ(rcLine.top, 13);
  // The title moves from 8 down to 15 because the separator line now stands above it; after the
  // logout below it returns to 8.
  EXPECT_EQ(lx::testing::MarginOf(Find(L"TopRightEverybodyStackPanel")).top, 15);
  EXPECT_EQ(ShownCards(m_panel->GetChaseControls()), 2);
  EXPECT_EQ(m_panel->GetChaseControls()->GetMoviesList(), Sub(spModule, 2));
  EXPECT_EQ(ShownCards(m_panel->GetEverybodyControls()), 6);
  EXPECT_EQ(lx::testing::SizeOf(m_spWrapper).cy, 400);

  // A logout shows after the next refresh: the chase list goes.
  lx::plat::SetLoginState(0, false);
  // The same module is handed over again; what changed is the login state, which takes effect
  // through this refresh and the layout after it.
  m_panel->ResetChannelList(spModule, 7, &m_page, &m_column);
  Relayout(7);
  EXPECT_TRUE(lx::testing::IsHidden(Find(L"TopRightChaseFrame")));
  EXPECT_TRUE(lx::testing::IsHidden(Find(L"TopRightEverybodyWatchFrameLine")));
  EXPECT_EQ(lx::testing::MarginOf(Find(L"TopRightEverybodyStackPanel")).top, 8);
}

TEST_F(TopRightPanelTest, ManyChaseItemsLeaveNoRoomForTheEverybodyList) {
  struct Case {
    int nChase, n, cards;
    bool more;  // "WatchMore" shown: more chase items than cards
  };
  // Seven items at 8 columns all fit, but the one place left is too little for the everybody list.
  // Twenty items at 4 columns show 5 cards, and the other 15 are why "WatchMore" appears.
  const Case cases[] = {{7, 8, 7, false}, {20, 4, 5, true}};
  Channel(L"1");
  lx::plat::SetLoginState(3, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nChase);
    CComPtr<IRkData> spModule = MakeModule(10, c.nChase);
    Make(spModule, c.n);
    EXPECT_EQ(ShownCards(m_panel->GetChaseControls()), c.cards);
    EXPECT_TRUE(lx::testing::IsHidden(Find(L"TopRightEverybodyWatchFrame")));
    EXPECT_EQ(!lx::testing::IsHidden(Find(L"WatchMore")), c.more);
  }
}

TEST_F(TopRightPanelTest, ThePanelIsDrivenDirectly) {
  Channel(nullptr);
  TopRightPanelControls panel(&m_provider);
  CComPtr<IRkData> spModule = MakeModule(10, 0);
  // Make is not used here, so the count the grids ask for is set by hand to match the 8 passed to
  // Create and Layout.
  m_column.nColumns = 8;
  EXPECT_EQ(panel.Create(m_spWrapper, spModule, L"cartoon", &m_page, 8, &m_column), TRUE);
  panel.Layout(8);
  panel.ResetMovieTemplate(TRUE, TRUE, FALSE);
  EXPECT_EQ(ShownCards(panel.GetRankingControls()), 8);
  EXPECT_EQ(lx::testing::SizeOf(m_spWrapper).cy, 400);
  // Comes before Destroy: the cards leave while their grid still exists, so the grid can be asked
  // how many it shows.
  panel.RecycleMovieTemplate();
  EXPECT_EQ(ShownCards(panel.GetRankingControls()), 0) << "the cards went back to the pool";
  panel.Destroy();
}

TEST_F(TopRightPanelTest, CreateGivesTheListFramesTheirFillSetting) {
  Channel(L"1");
  Make(MakeModule(4, 0), 6);
  struct Case {
    const wchar_t* frame;
    LONG fill;
  };
  // The ranking list, which has the panel to itself, gets 1; the two lists that can share the
  // panel get 0. The values are set whichever list shows: the switch is on here and the ranking
  // frame still has its 1.
  const Case cases[] = {{L"TopRightChaseFrame", 0}, {L"TopRightEverybodyWatchFrame", 0}, {L"TopRightRankingFrame", 1}};
  for (const Case& c : cases) {
    // The reference c points into the array, so the subtraction gives the case's index.
    SCOPED_TRACE(testing::Message() << "frame " << (&c - cases));
    PwSlotValue v;
    ASSERT_EQ(Find(c.frame)->GetSlot(PwSlot::ElementFlag143, &v), S_OK);
    EXPECT_EQ(v.kind, PwSlotValue::Int);
    EXPECT_EQ(v.nValue, c.fill);
  }
}

TEST_F(TopRightPanelTest, ResetBeforeCreateAndReleaseParent) {
  Channel(L"1");
  TopRightPanelControls panel(&m_provider);
  CComPtr<IRkData> spModule = MakeModule(4, 0);
  // Before Create the call reports TRUE but builds no grid and touches no element, although the
  // switch is on and would otherwise hide the ranking frame.
  EXPECT_EQ(panel.ResetChannelList(spModule, 6, &m_page, &m_column), TRUE);
  EXPECT_EQ(panel.GetEverybodyControls(), nullptr);
  EXPECT_FALSE(lx::testing::IsHidden(Find(L"TopRightRankingFrame"))) << "nothing changed on screen";

  Make(spModule, 6);
  CContentPageDouble other(L"other");
  CColumnWithCount otherColumn(30);
  // The page and column passed here are not taken over: both callbacks end up null. The
  // retractable panel behaves differently, as its own ReleaseParent test shows.
  m_panel->ReleaseParent(&other, &otherColumn, &m_provider);
  EXPECT_EQ(m_panel->GetPageCallBack(), nullptr);
  EXPECT_EQ(m_panel->GetColumnCallBack(), nullptr);
  // The panel's elements went with Destroy.
  CComPtr<IPwElement> spGrid = m_panel->GetRankingControls()->GetElement();
  ASSERT_TRUE(spGrid);
  // spGrid holds its own reference, so the element outlives the panel's grid and can still be
  // asked for its parent.
  m_panel->Destroy();
  EXPECT_EQ(m_panel->GetRankingControls(), nullptr);
  CComPtr<IPwElement> spParent;
  spGrid->GetParent(&spParent);
  EXPECT_EQ(spParent.p, nullptr) << "the grid's frame left the tree";
}

// The expandable column as the retractable list sees it.
class CExpandDouble : public ICCycleImageExpandColumnPanelCallback {
 public:
  void ExpandColumnPanel(BOOL bExpand, BOOL bAnimate, BOOL bForce, BOOL bReport) override {
    // Writes the four flags as digits in parameter order, so "1110" reads as expand, animate and
    // force set, report not set.
    calls.push_back(std::to_wstring(bExpand) + std::to_wstring(bAnimate) + std::to_wstring(bForce) +
                    std::to_wstring(bReport));
  }
  std::vector<std::wstring> calls;
};

// Builds by hand just the elements of the ranking list: wrapper, ranking frame, a row, and in it
// the title and the open button. There are no chase or everybody frames here, so the panel has to
// work without them.
class TopRightRetractTest : public lx::testing::ContentColumnFixture {
 protected:
  void SetUp() override {
    ContentColumnFixture::SetUp();
    // Reports and open commands are collected for the whole process; clearing them lets a test
    // count from zero.
    lx::plat::ClearStatisticReports();
    lx::plat::ClearOpenMivoCommands();
    m_spWrapper = Make(__uuidof(IPwFrame), m_spHostFrame, L"TopRightPanelWrapper");
    m_spRanking = Make(__uuidof(IPwStackPanel), m_spWrapper, L"TopRightRankingFrame");
    CComPtr<IPwElement> spRow = Make(__uuidof(IPwStackPanel), m_spRanking, L"TopRightRankingStackPanel");
    m_spTitle = Make(__uuidof(IPwStatic), spRow, L"TopRightTitle");
    // This is also the fallback title, so a test that must tell "written" from "left alone" first
    // sets another text.
    CComQIPtr<IPwStatic>(m_spTitle.p)->SetText(L"猜你在追");
    m_spOpen = Make(__uuidof(IPwButton), spRow, L"BtnOpenRightPanel");
  }
  void TearDown() override {
    m_panel.reset();
    m_spOpen.Release();
    m_spTitle.Release();
    m_spRanking.Release();
    m_spWrapper.Release();
    ContentColumnFixture::TearDown();
  }
  static CComPtr<IPwElement> Make(REFIID iid, IPwElement* pParent, const wchar_t* szName) {
    CComPtr<IPwElement> sp;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(SUCCEEDED(Util::Pw::CreateObject(iid, __uuidof(IPwElement), &sp.p)));
    sp->Create(pParent, nullptr);
    sp->SetName(szName);
    return sp;
  }
  // Same steps as Make and Relayout in the other fixture, plus the expand callback that the open
  // button calls when the module names no tab.
  void Build(IRkData* pModule, int n = 6) {
    m_panel = std::make_unique<CTopRightPanelControlsRetract>(&m_provider);
    EXPECT_EQ(m_panel->Create(m_spWrapper, pModule, L"cartoon", &m_page, n, &m_column, &m_expand), TRUE);
    m_panel->Layout(n);
    m_panel->ResetMovieTemplate(TRUE, TRUE, FALSE);
  }
  std::wstring Title() const {
    CComBSTR b;
    CComQIPtr<IPwStatic>(m_spTitle.p)->GetText(&b);
    // An empty text may come back as a null BSTR, and a std::wstring cannot be built from null.
    return b.m_str ? b.m_str : L"";
  }

  CComPtr<IPwElement> m_spWrapper, m_spRanking, m_spTitle, m_spOpen;
  CContentPageDouble m_page{L"cartoon"};
  CContentColumnDouble m_column{35};
  FakeColumnProvider m_provider;
  CExpandDouble m_expand;
  std::unique_ptr<CTopRightPanelControlsRetract> m_panel;
};

TEST(TopRightOpenCommandTest, OnlyTheValueAfterTheEqualSignIsTakenAndEncoded) {
  struct Case {
    const wchar_t* param;
    const wchar_t* command;
  };
  // Everything up to the first equal sign is replaced by "tab=", so "channel=" also becomes
  // "tab=". The rest is percent-encoded as UTF-8: in "tab=x&logout=1" the & and the second =
  // become %26 and %3D and stay part of the one value. Without an equal sign the text follows
  // "tab" directly, and an empty text gives no command.
  const Case cases[] = {
      {L"tab=42", L"mivo://openchannel/tab=42"},
      {L"42", L"mivo://openchannel/tab42"},
      {L"", L""},
      {L"tab=x&logout=1", L"mivo://openchannel/tab=x%26logout%3D1"},
      {L"channel=动漫 频道", L"mivo://openchannel/tab=%E5%8A%A8%E6%BC%AB%20%E9%A2%91%E9%81%93"},
      {L"=", L"mivo://openchannel/tab="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.param));
    EXPECT_EQ(std::wstring(TopRightOpenCommand(c.param).GetString()), c.command);
  }
}

TEST_F(TopRightRetractTest, OpenClickOpensTheTabOrExpandsTheColumn) {
  struct Case {
    const wchar_t* param;  // null: no "strParam"
    const wchar_t* opened;
    bool expands;
  };
  const Case cases[] = {
      {L"tab=42", L"mivo://openchannel/tab=42", false},
      {L"42", L"mivo://openchannel/tab42", false},
      {L"tab=x&logout=1", L"mivo://openchannel/tab=x%26logout%3D1", false},
      {nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param ? lx::WideToUtf8(c.param) : "none");
    lx::plat::ClearStatisticReports();
    lx::plat::ClearOpenMivoCommands();
    // The cases share one test, so what the previous click left behind is cleared before the next.
    m_expand.calls.clear();
    CComPtr<IRkData> spModule = MakeModule(8, 0);
    // The parameter belongs to the module record itself, not to one of its entries.
    if (c.param) spModule->SetString(L"strParam", c.param);
    Build(spModule);
    lx::testing::Click(m_spOpen);
    const auto reports = lx::plat::StatisticReports();
    // Exactly one report per click, whether it opens a tab or expands the column. The button is
    // reused between cases, so a handler left over from an earlier panel would show as a second
    // report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].texts, (std::vector<std::wstring>{L"channel_page", L"cartoon", L"cycle_image", L"手动点击展开",
                                                           L"click", L"cartoon"}));
    const auto opened = lx::plat::OpenMivoCommands();
    if (c.opened) {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0], c.opened);
      EXPECT_TRUE(m_expand.calls.empty());
    } else {
      EXPECT_TRUE(opened.empty());
      // Without a parameter no command is sent; the column is asked once to expand, animated and
      // forced, with its own report off, as the click has already been reported.
      EXPECT_EQ(m_expand.calls, std::vector<std::wstring>{L"1110"});
    }
  }
}

TEST_F(TopRightRetractTest, TitleComesFromTheSecondEntryName) {
  struct Case {
    const wchar_t* name;  // null: a module of one entry
    const wchar_t* title;
  };
  const Case cases[] = {{L"继续追", L"继续追"}, {L"", L"猜你在追"}, {nullptr, L"猜你在追"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? lx::WideToUtf8(c.name) : "one entry");
    // A text that no case writes, so an untouched title can be recognised.
    CComQIPtr<IPwStatic>(m_spTitle.p)->SetText(L"旧");
    CComPtr<IRkData> spModule;
    if (c.name) {
      spModule = MakeModule(8, 0, c.name);
    } else {
      spModule = MakeRecord(nullptr);
      MakeRecord(spModule);
    }
    Build(spModule);
    // There are three outcomes: a filled name is shown, an empty name gives the fallback, and a
    // module without a second entry leaves the text as it was. In that last case 旧 is compared,
    // not the table's title.
    EXPECT_EQ(Title(), c.name ? c.title : L"旧") << "one entry keeps the text";
  }
}

TEST_F(TopRightRetractTest, PlaceSizeAndCardsByColumnCount) {
  struct Case {
    int n;
    LONG x, cy;
    int cards;
  };
  // x: the offset from the layout's right-end anchor.
  const Case cases[] = {{4, 0, 260, 5}, {6, 0, 310, 6}, {7, 0, 400, 8}, {8, 0, 400, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    CComPtr<IRkData> spModule = MakeModule(10, 0);
    Build(spModule, c.n);
    POINT pt{};
    m_spWrapper->GetPos(&pt);
    EXPECT_EQ(pt.x, c.x);
    EXPECT_EQ(pt.y, 0);
    EXPECT_EQ(lx::testing::SizeOf(m_spWrapper).cx, 180);
    // Heights and card counts match the ranking rows of the plan: 260 with 5 cards at 4 columns,
    // 310 with 6 at 6, 400 with 8 at 8. The ten items are more than any of these, so the room sets
    // the count.
    EXPECT_EQ(lx::testing::SizeOf(m_spWrapper).cy, c.cy);
    EXPECT_EQ(ShownCards(m_panel->GetRankingControls()), c.cards);
  }
}

// In the expandable column's own layout the list stays inside the column,
// against its right end, at every column count.
TEST_F(TopRightRetractTest, InTheColumnLayoutTheListSitsAtTheRightEndOfTheColumn) {
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UICycleImageRightChaseExpandColumnPanel>();
  ASSERT_EQ(spLayout->Create(m_spHostFrame), 1);
  auto find = [&](const wchar_t* szName) {
    CComPtr<IPwElement> sp;
    spLayout->GetRoot()->FindChild(szName, &sp);
    return sp;
  };
  CComPtr<IPwElement> spWrapper = find(L"TopRightPanelWrapper");
  CComPtr<IPwElement> spRetract = find(L"CycleImageRightChaseColumnRetract");
  CComPtr<IPwElement> spFrame = find(L"CycleImageRightChaseColumnFrame");
  ASSERT_TRUE(spWrapper && spRetract && spFrame);
  for (int n = 4; n <= 8; ++n) {
    SCOPED_TRACE(n);
    // Sized as the column sizes them.
    spLayout->GetRoot()->SetSize(n * 200 + 20, 400);
    // At 4 columns the root is 820 wide and the frame 780; each further column adds 200 to both.
    spFrame->SetSize(n * 200 - 20, 400);
    m_panel = std::make_unique<CTopRightPanelControlsRetract>(&m_provider);
    EXPECT_EQ(m_panel->Create(spWrapper, MakeModule(10, 0), L"cartoon", &m_page, n, &m_column, &m_expand), TRUE);
    m_panel->Layout(n);
    // Sizes and positions were only set so far; the layout pass has to run before the rectangles
    // are read.
    lx::plat::PwLayoutNow();
    RECT rcWrapper{}, rcRetract{};
    spWrapper->GetRect(&rcWrapper);
    spRetract->GetRect(&rcRetract);
    EXPECT_EQ(rcWrapper.right - rcWrapper.left, 180);
    // The wrapper's right edge is compared with the width of the retract element, not with its
    // right edge, so the wrapper's rectangle is taken as counted from that element's left side.
    EXPECT_EQ(rcWrapper.right, rcRetract.right - rcRetract.left);
    EXPECT_EQ(rcWrapper.top, 0);
    // spLayout is local to this test and is gone before TearDown runs, so the panel built in it
    // has to be dropped here.
    m_panel.reset();
  }
}

TEST_F(TopRightRetractTest, ReleaseParentKeepsTheGivenPageCallbackAndTheColumnCallback) {
  CComPtr<IRkData> spModule = MakeModule(4, 0);
  Build(spModule);
  m_panel->ReleaseParent(nullptr, nullptr, &m_provider);
  EXPECT_EQ(m_panel->GetPageCallBack(), nullptr);
  // The page callback becomes the null that was passed, but the column callback keeps the column
  // given to Create, although null was passed for it too.
  EXPECT_EQ(m_panel->GetColumnCallBack(), &m_column);
  // Without a parent frame nothing is built.
  CTopRightPanelControlsRetract bare(&m_provider);
  EXPECT_EQ(bare.Create(nullptr, spModule, L"cartoon", &m_page, 6, &m_column, &m_expand), FALSE);
  EXPECT_EQ(bare.GetRankingControls(), nullptr);
}

}  // namespace
