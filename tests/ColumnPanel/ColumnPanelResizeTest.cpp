// Column sizes per mode, and the paging of a column by its title buttons.
#include "ColumnPanel/ColumnPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "ContentColumns/BigMoviePanelWrapper.h"
#include "ContentColumns/ColumnMyGamesContainer.h"
#include "ContentColumns/RankHotSearchControls.h"
#include "ContentColumns/SeedMovieControls.h"
#include "PosterCards/MoviesControls.h"
#include "StoreCore/ColumnContent.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "StoreTesting/ElementReaders.h"

namespace {

class PageDouble : public IChannelPageCallBack {
 public:
  int nType = 0;
  int nRestacks = 0;
  int nColumnArea = 0;
  int nPageContent = 0;
  int GetNavigateType() override { return nType; }
  int GetColumnAreaHeight() override { return nColumnArea; }
  int GetPageContentHeight() override { return nPageContent; }
  void RestackColumns() override { ++nRestacks; }
};

struct Box {
  SIZE size{};
  RECT margin{};
};

Box BoxOf(IPwElement* p) {
  Box b;
  if (p) {
    p->GetSize(&b.size);
    p->GetMargin(&b.margin);
  }
  return b;
}

class ColumnPanelResizeTest : public lx::testing::ColumnPanelFixture {
 protected:
  std::unique_ptr<CColumnPanel> Make(int nMode, int nColumns, LONG lIndex, const CString& strPage = L"tv",
                                     int nItems = 30) {
    auto panel = std::make_unique<CColumnPanel>();
    panel->Create(m_spStack, lx::testing::MakeColumnModule(1, L"Hot", 1, nItems), strPage, nMode, &m_page, nColumns,
                  lIndex, L"tv", 0, nullptr);
    return panel;
  }
  CComPtr<IPwElement> Find(CColumnPanel& panel, const wchar_t* name) {
    CComPtr<IPwElement> sp;
    panel.GetRootFrame()->FindChild(name, &sp);
    return sp;
  }

  PageDouble m_page;
};

TEST_F(ColumnPanelResizeTest, RootAndStackSizesPerMode) {
  struct Case {
    int mode;
    int columns;
    LONG index;  // 0 is the first column of the page
    const wchar_t* page;
    int rootW, rootH;  // rootH -1: H + t + g + 14 with the title height t
    int rootRight;     // the root's right margin
    int stackTop;      // -1: t + g; -2: t
    int stackW, stackH;  // stackH -2: the root's height less t
  };
  const Case cases[] = {
      {4, 6, 1, L"tv", 1220, -1, 0, -1, 1220, 150},
      {4, 6, 0, L"tv", 1220, -1, 0, -1, 1220, 150},
      {2, 6, 1, L"tv", 1200, 34, 0, 0, 1200, 34},
      {33, 6, 1, L"tv", 1220, 441, 0, 0, 1220, 441},
      {33, 6, 1, L"account_page", 1220, 393, 0, 0, 1220, 393},
      {56, 5, 0, L"tv", 317, 512, 13, -2, 317, -2},
      {56, 5, 2, L"tv", 317, 512, -2, -2, 317, -2},
      {56, 6, 1, L"tv", 380, 550, 10, -2, 380, -2},
      {56, 6, 2, L"tv", 380, 550, -2, -2, 380, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " columns " + std::to_string(c.columns) + " index " +
                 std::to_string(c.index));
    auto panel = Make(c.mode, c.columns, c.index, c.page);
    const int title = panel->GetTitleHeight();
    const int g = c.index == 0 ? 0 : 10;
    const int H = g_nColumnModeHeights[c.mode];
    Box root = BoxOf(panel->GetRootFrame());
    Box stack = BoxOf(Find(*panel, L"ColumnStackPanel"));
    EXPECT_EQ(root.size.cx, c.rootW);
    EXPECT_EQ(root.size.cy, c.rootH == -1 ? H + title + g + 14 : c.rootH);
    EXPECT_EQ(root.margin.right, c.rootRight);
    EXPECT_EQ(stack.margin.top, c.stackTop == -1 ? title + g : c.stackTop == -2 ? title : c.stackTop);
    EXPECT_EQ(stack.size.cx, c.stackW);
    EXPECT_EQ(stack.size.cy, c.stackH == -2 ? root.size.cy - title : c.stackH);
  }
}

// A rank column's right spacing is left off on the last column of a row of p:
// on a page of type 2 the index is a multiple of p, on any other the index + 1;
// without a page every column keeps it.
TEST_F(ColumnPanelResizeTest, RankSpacingEndsARowByTheColumnIndex) {
  struct Case {
    int type;  // -1: no page callback
    int columns;
    LONG index;
    int right;
  };
  const Case cases[] = {
      {0, 5, 2, -2}, {0, 5, 3, 13}, {0, 5, 5, -2}, {0, 8, 3, -2}, {0, 8, 4, 10},
      {2, 5, 3, -2}, {2, 5, 2, 13}, {2, 5, 0, -2}, {2, 6, 1, 10}, {-1, 5, 2, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " columns " + std::to_string(c.columns) + " index " +
                 std::to_string(c.index));
    m_page.nType = c.type;
    auto panel = std::make_unique<CColumnPanel>();
    panel->Create(m_spStack, lx::testing::MakeColumnModule(1, L"Hot", 1, 30), L"tv", 56,
                  c.type < 0 ? nullptr : &m_page, c.columns, c.index, L"tv", 0, nullptr);
    Box root = BoxOf(panel->GetRootFrame());
    EXPECT_EQ(root.margin.right, c.right);
    EXPECT_EQ(root.margin.bottom, 20);
  }
}

// The my-games column takes its games' height c under its title: the root
// c + t + 24 high, the stack 10 below the title.
TEST_F(ColumnPanelResizeTest, MyGamesTakesItsGamesHeightUnderTheTitle) {
  for (int nColumns : {5, 7}) {
    SCOPED_TRACE(nColumns);
    auto panel = Make(61, nColumns, 1);
    CColumnMyGamesContainer* pGames = nullptr;
    for (CColumnContentFrame* p : panel->GetContentControls())
      if (auto* q = dynamic_cast<CColumnMyGamesContainer*>(p)) pGames = q;
    ASSERT_NE(pGames, nullptr);
    const int c = pGames->GetContentHeight();
    const int t = panel->GetTitleHeight();
    ASSERT_GT(c, 0);
    ASSERT_GT(t, 0);
    Box root = BoxOf(panel->GetRootFrame());
    Box stack = BoxOf(Find(*panel, L"ColumnStackPanel"));
    EXPECT_EQ(root.size.cy, c + t + 24);
    EXPECT_EQ(stack.margin.top, t + 10);
    EXPECT_EQ(stack.size.cy, c);
  }
}

TEST_F(ColumnPanelResizeTest, ACarouselRestacksThePageOnlyWhenItsHeightChanges) {
  auto panel = Make(1, 7, 1);
  EXPECT_EQ(BoxOf(panel->GetRootFrame()).size.cy, 424);
  EXPECT_EQ(BoxOf(panel->GetRootFrame()).size.cx, 1420);
  EXPECT_EQ(m_page.nRestacks, 0) << "the first placement restacks nothing";
  panel->Layout(8);
  EXPECT_EQ(m_page.nRestacks, 0) << "same carousel height at 8 columns";
  panel->Layout(6);
  EXPECT_EQ(BoxOf(panel->GetRootFrame()).size.cy, 310 + 10 + 14);
  EXPECT_EQ(m_page.nRestacks, 1);
}

TEST_F(ColumnPanelResizeTest, AlbumColumnsPlaceTheirLine) {
  auto panel = Make(37, 6, 1);
  const int title = panel->GetTitleHeight();
  Box line = BoxOf(Find(*panel, L"LineFrm"));
  EXPECT_EQ(line.margin.top, 570 + title + 29);
  EXPECT_EQ(line.size.cx, 1220);
  EXPECT_EQ(line.size.cy, 1);
  EXPECT_EQ(BoxOf(panel->GetRootFrame()).size.cy, 570 + title + 44);
}

// The web-page column (mode 22) has no title: once its page shows it at the
// height it asks for, the whole page fits below the stack's top.
TEST_F(ColumnPanelResizeTest, TheWebPageColumnFitsThePageItShows) {
  for (int asked : {90, 300}) {
    SCOPED_TRACE(asked);
    auto panel = Make(22, 6, 1);
    panel->OnShowColumnPanel(TRUE);
    panel->SetColumnHeight(asked);
    const Box root = BoxOf(panel->GetRootFrame());
    const Box stack = BoxOf(Find(*panel, L"ColumnStackPanel"));
    EXPECT_EQ(root.size.cy, asked + 10);
    EXPECT_GE(root.size.cy - stack.margin.top, asked) << "the page is cut at the root's bottom";
  }
}

// The feed columns (modes 70 and 72) take their height from the page's
// column area, 122 less, whatever the page's content height is.
TEST_F(ColumnPanelResizeTest, TheFeedColumnsFollowThePagesColumnArea) {
  m_page.nColumnArea = 900;
  m_page.nPageContent = 500;
  for (int mode : {70, 72}) {
    SCOPED_TRACE(mode);
    auto panel = Make(mode, 6, 1);
    const Box root = BoxOf(panel->GetRootFrame());
    const Box stack = BoxOf(Find(*panel, L"ColumnStackPanel"));
    EXPECT_EQ(root.size.cx, 1220);
    EXPECT_EQ(root.size.cy, 778);
    EXPECT_EQ(stack.size.cx, 1220);
    EXPECT_EQ(stack.size.cy, 778);
    EXPECT_EQ(stack.margin.top, 0);
  }
}

// The title's previous and next buttons page the grid by the column's own
// rules: a plain poster row by its cards per page, the big-poster column
// around its big poster.
TEST_F(ColumnPanelResizeTest, TitlePagingMovesTheGrid) {
  struct Case {
    int mode;
    int items;
    std::vector<int> next;  // offsets after each "next", then after each "previous"
    std::vector<int> prev;
  };
  const Case cases[] = {
      {4, 20, {6, 12, 14}, {8, 2, 0}},
      {10, 40, {9, 21}, {9, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    auto panel = Make(c.mode, 6, 1, L"tv", c.items);
    CMoviesControls* grid = panel->GetMoviesControls();
    ASSERT_TRUE(grid);
    for (int offset : c.next) {
      panel->TurnColumnPage(FALSE, FALSE);
      EXPECT_EQ(grid->GetOffsetIndex(), offset);
    }
    for (int offset : c.prev) {
      panel->TurnColumnPage(TRUE, FALSE);
      EXPECT_EQ(grid->GetOffsetIndex(), offset);
    }
  }
}

// The album title grid (mode 49) sizes its column by its rows of 285 with 62
// for the title; the mode's fixed 500 must not cut a second row, neither
// after creation nor after a layout or a new module.
TEST_F(ColumnPanelResizeTest, TheAlbumTitleGridKeepsEveryRowOfItsColumn) {
  struct Case {
    int items;
    int columns;
    int rows;
  };
  const Case cases[] = {{7, 5, 2}, {7, 6, 2}, {5, 5, 1}, {12, 4, 3}, {1, 8, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.items) + " items at " + std::to_string(c.columns) + " columns");
    auto panel = Make(49, c.columns, 1, L"doco", c.items);
    const int w = c.columns * 200 + 20;
    const int title = panel->GetTitleHeight();
    auto expectRows = [&](int rows, const char* when) {
      SCOPED_TRACE(when);
      Box root = BoxOf(panel->GetRootFrame());
      Box stack = BoxOf(Find(*panel, L"ColumnStackPanel"));
      EXPECT_EQ(root.size.cx, w);
      EXPECT_EQ(root.size.cy, 285 * rows + 62);
      EXPECT_EQ(stack.size.cx, w);
      EXPECT_EQ(stack.size.cy, 285 * rows);
      EXPECT_EQ(stack.margin.top, title + 10);
      EXPECT_EQ(panel->GetAlbumTitleRowCount(), rows);
    };
    expectRows(c.rows, "created");
    panel->Layout(c.columns);
    expectRows(c.rows, "laid out");
    panel->ResetColumnList(lx::testing::MakeColumnModule(1, L"Hot", 1, c.items), FALSE, FALSE);
    expectRows(c.rows, "a new module of as many items");
    panel->ResetColumnList(lx::testing::MakeColumnModule(1, L"Hot", 1, c.columns + 1), FALSE, FALSE);
    expectRows(2, "a new module one item longer than a row");
  }
}

}  // namespace

// A seed-video column keeps its seed panel's poster column when the page
// width changes: the grid stays one column narrower and the panel beside it.
TEST_F(ColumnPanelResizeTest, ASeedColumnKeepsItsSeedPanelThroughALayout) {
  struct Case {
    BOOL bShown;
    int nColumns;
    int gridW;  // -1: the grid's own width for the count
    int seedX;
  };
  const Case cases[] = {{TRUE, 7, 1200, 1220}, {TRUE, 5, 800, 820}, {FALSE, 7, -1, 1420}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bShown) + " " + std::to_string(c.nColumns));
    auto panel = std::make_unique<CColumnPanel>();
    panel->Create(m_spStack, lx::testing::MakeColumnModule(1, L"Hot", 2, 30), L"tv", 3, &m_page, 6, 1, L"tv", 0,
                  nullptr);
    CSeedMovieControls* pSeed = nullptr;
    for (CColumnContentFrame* p : panel->GetContentControls()) {
      if (auto* q = dynamic_cast<CSeedMovieControls*>(p)) pSeed = q;
    }
    ASSERT_NE(pSeed, nullptr);
    ASSERT_NE(panel->GetMoviesControls(), nullptr);
    panel->ShowSeedPanel(c.bShown);
    panel->Layout(c.nColumns);
    SIZE grid{};
    panel->GetMoviesControls()->GetSize(grid);
    POINT pos{};
    pSeed->GetElement()->GetPos(&pos);
    if (c.gridW >= 0) {
      EXPECT_EQ(grid.cx, c.gridW);
    }
    EXPECT_EQ(pos.x, c.seedX);
  }
}

// The big poster and the rank hot-search list size themselves by the column:
// after the page's count changes they stand where a column made at that
// count has them, inside it.
TEST_F(ColumnPanelResizeTest, TheBigPosterAndTheHotSearchListFollowACountChange) {
  const auto Own = [](CColumnPanel& panel) -> IPwElement* {
    for (CColumnContentFrame* p : panel.GetContentControls())
      if (dynamic_cast<CBigMoviePanelWrapper*>(p) || dynamic_cast<CRankHotSearchControls*>(p)) return p->GetElement();
    return nullptr;
  };
  for (int nMode : {kColumnModeBigMovie, kColumnModeHeightenBigMovie, kColumnModeMVBigMovie, kColumnModeRankHotSearch}) {
    for (int n : {4, 5, 7, 8}) {
      SCOPED_TRACE("mode " + std::to_string(nMode) + ", n = " + std::to_string(n));
      auto changed = Make(nMode, 6, 1);
      changed->Layout(n);
      auto made = Make(nMode, n, 1);
      ASSERT_NE(Own(*changed), nullptr);
      const lx::testing::ElementSpan got = lx::testing::SpanWithin(Own(*changed), changed->GetRootFrame());
      const lx::testing::ElementSpan want = lx::testing::SpanWithin(Own(*made), made->GetRootFrame());
      EXPECT_EQ(got.left, want.left);
      EXPECT_EQ(got.right, want.right);
      EXPECT_GE(got.left, 0);
      EXPECT_LE(got.right, changed->GetColumnSize().cx);
      EXPECT_EQ(changed->GetColumnSize().cx, made->GetColumnSize().cx);
    }
  }
}

// The rank star panel, the album core title and the sport-match column lay
// out on the column's new size; the other contents before it changes.
TEST_F(ColumnPanelResizeTest, LateContentsLayOutAfterTheColumnsResize) {
  struct Probe : lx::testing::PlantedContent {
    Probe(ColumnContentKind k, CColumnPanel* p, std::vector<std::pair<ColumnContentKind, LONG>>* pSeen)
        : PlantedContent(k), pPanel(p), pSeen(pSeen) {}
    void Layout(int) override { pSeen->emplace_back(m_emKind, pPanel->GetColumnSize().cx); }
    CColumnPanel* pPanel;
    std::vector<std::pair<ColumnContentKind, LONG>>* pSeen;
  };
  using K = ColumnContentKind;
  std::vector<std::pair<K, LONG>> seen;
  auto panel = Make(4, 6, 1);
  for (K k : {K::kAd, K::kRankStar, K::kAlbumCoreTitle, K::kHotFilter, K::kSportMatch})
    ASSERT_TRUE(panel->AddContent(std::make_unique<Probe>(k, panel.get(), &seen)));
  ASSERT_EQ(panel->GetColumnSize().cx, 1220);
  panel->Layout(7);
  const std::vector<std::pair<K, LONG>> want = {
      {K::kAd, 1220}, {K::kHotFilter, 1220}, {K::kRankStar, 1420}, {K::kAlbumCoreTitle, 1420}, {K::kSportMatch, 1420}};
  EXPECT_EQ(seen, want);
}
