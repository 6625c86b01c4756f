// The poster grid: geometry and paging by kind, columns, rows and the
// special column modes; the binding pass (same item kept, surplus cards
// pooled, hidden grids marking cards for rebind, the show-more tile); cards
// whose layout cannot be made.
#include <gtest/gtest.h>
#include "com/Text.h"
#include "basalt/testing/TempPath.h"
#include <fstream>
#include <filesystem>

#include <memory>
#include <vector>

#include "basalt/UiLoop.h"
#include "dromel/PictureService.h"
#include "dromel/TaskPool.h"
#include "keylo/LoginService.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/CardRecorders.h"
#include "PosterCards/CardTestSupport.h"
#include "ColumnPanel/ColumnPanel.h"
#include "PosterCards/MoviesControls.h"

using lx::testing::FakeColumnProvider;
using lx::testing::MakeItem;

namespace {

// Stands in for the column that owns a grid: it answers a total the test chooses and records the
// last state the grid asked for the title's next button.
class GridColumn : public lx::testing::FakeColumnCallBack {
 public:
  LONG GetColumnTotalMovieCount() override { return m_lTotal; }
  void EnableTitleNextPageButton(BOOL b) override { m_nNextEnabled = b ? 1 : 0; }
  LONG m_lTotal = 0;
  // -1 means the grid has not spoken yet, which keeps a missing call apart from an explicit 0
  // (disabled) or 1 (enabled).
  int m_nNextEnabled = -1;
};

// Holds one grid together with the page, provider and column it is given by address. These are
// members because the grid goes on using them between calls, so they must live longer than it
// does.
class MoviesControlsTest : public lx::testing::CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    lx::plat::RegisterLoginService();
    // State 3 lets a list that carries strPageContext be bound; the empty-list test switches to
    // state 0 to see the same list refused.
    lx::plat::SetLoginState(3, false);
  }
  void TearDown() override {
    // The order matters: Destroy hands the cards back to the provider's pool, so the grid goes
    // first, then the pool, then the base fixture. The grid is null here when a test has already
    // reset it, and still set when a failed ASSERT left a test early.
    if (m_grid) m_grid->Destroy();
    m_grid.reset();
    m_provider.m_spPool.reset();
    CardFixture::TearDown();
  }

  // The items are keyed "0", "1" and so on by position, so two lists made here carry the same keys
  // from the start. Zero items give a valid but empty list.
  CComPtr<IRkData> MakeList(int nItems) {
    CComPtr<IRkData> spList;
    Util::Data::CreateRkData(&spList);
    for (int i = 0; i < nItems; ++i) spList->AppendChild(MakeItem(std::to_wstring(i).c_str()));
    return spList;
  }

  // Writes the mode to the column and also passes it to Create, so the two agree. It replaces
  // m_grid without calling Destroy, so a test that makes grids in a loop must destroy the old one
  // first. The result is Create's own: FALSE is the expected answer for some lists.
  BOOL MakeGrid(IRkData* pList, int nKind, int nRows, int nColumns, int nColumnMode, const wchar_t* szMore = L"",
                BOOL bPageButtons = FALSE) {
    m_column.mode = nColumnMode;
    m_grid = std::make_shared<CMoviesControls>();
    return m_grid->Create(m_parent, pList, nKind, nRows, 0, nColumns, 0, &m_page, &m_provider, 0, FALSE, &m_column,
                          CString(szMore), FALSE, nColumnMode, bPageButtons);
  }

  // Measures the inner panel that holds the cards, not the grid's outer element. For list kinds
  // the two can be set separately, so tests read the outer size through GetElement.
  SIZE PanelSize() const {
    SIZE size{};
    m_grid->GetMoviesStackPanel()->GetSize(&size);
    return size;
  }
  // The element must not be null. The flag starts as FALSE, so a call that writes nothing reads as
  // shown.
  BOOL Hidden(IPwElement* p) const {
    BOOL b = FALSE;
    p->GetHidden(&b);
    return b;
  }

  FakeColumnProvider m_provider;
  GridColumn m_column;
  std::shared_ptr<CMoviesControls> m_grid;
};

// The grid maker fills the pointer with a new grid and answers it; a grid
// the pointer held before is let go.
TEST_F(MoviesControlsTest, NewMoviesControlsReplacesTheHeldGridWithANewOne) {
  std::shared_ptr<CMoviesControls> spGrid;
  CMoviesControls* const pFirst = NewMoviesControls(spGrid);
  ASSERT_TRUE(pFirst);
  EXPECT_EQ(pFirst, spGrid.get());
  // The shared pointer is the only owner; the raw pointer handed back does not count and is valid
  // only while spGrid holds the grid.
  EXPECT_EQ(1, spGrid.use_count());
  // A weak pointer tells whether the first grid was released without keeping it alive. Comparing
  // addresses would not do, because the second grid may be allocated where the first one was.
  const std::weak_ptr<CMoviesControls> wpFirst = spGrid;
  CMoviesControls* const pSecond = NewMoviesControls(spGrid);
  ASSERT_TRUE(pSecond);
  EXPECT_EQ(pSecond, spGrid.get());
  EXPECT_TRUE(wpFirst.expired()) << "the grid held before is gone";
  EXPECT_EQ(nullptr, spGrid->GetMoviesList()) << "a new grid, not yet made";
}

TEST_F(MoviesControlsTest, GeometryByKindColumnsRowsAndSpecialModes) {
  struct Case {
    const char* name;
    int kind, mode, columns, rows, items;
    // perRow is what Layout answers, rowsAfter the rows in force afterwards, which a special mode
    // may change, and cards the number bound. Cards need not equal perRow times rows: mode 38 with
    // six columns puts four in a row but holds six.
    int perRow, cx, cy, cardW, cardH, rowsAfter, cards;
  };
  // A plain layout column is 200 wide: a 180 card and a gap of 20. Rows are 19 apart, so two rows
  // of 150 make 319 and three make 488. Special modes divide the same width: mode 38 with four
  // columns gives 800 / 3 = 266 per cell, so a 246 card and a 798 panel. Mode 39 sets its own
  // rows: seven columns become three rows and 21 cards.
  const Case kCases[] = {
      {"kind 1, 5 columns, 1 row", 1, 4, 5, 1, 40, 5, 1000, 150, 180, 150, 1, 5},
      {"kind 1, 5 columns, 2 rows", 1, 8, 5, 2, 40, 5, 1000, 319, 180, 150, 2, 10},
      {"kind 2, 6 columns", 2, 4, 6, 1, 40, 6, 1200, 300, 180, 300, 1, 6},
      {"kind 3 spans two columns", 3, 4, 6, 1, 40, 3, 1200, 320, 380, 320, 1, 6},
      {"last 6 items narrow to 3 per row", 1, 8, 5, 2, 6, 3, 600, 319, 180, 150, 2, 6},
      {"narrowing never reaches 0 per row", 1, 6, 5, 3, 1, 1, 200, 488, 180, 150, 3, 1},
      // A sport-match page holds the cards of its row.
      {"mode 82, 5 columns", 1, 82, 5, 1, 40, 3, 999, 220, 333, 220, 1, 3},
      {"mode 82, 8 columns", 1, 82, 8, 1, 40, 4, 1600, 220, 400, 220, 1, 4},
      {"mode 38, 6 columns", 38, 38, 6, 1, 40, 4, 1200, 178, 280, 178, 1, 6},
      {"mode 38, 4 columns", 38, 38, 4, 1, 40, 3, 798, 178, 246, 178, 1, 4},
      {"mode 36, 4 columns", 36, 36, 4, 1, 40, 2, 800, 112, 380, 112, 1, 4},
      {"mode 62, 7 columns", 36, 62, 7, 1, 40, 3, 1398, 112, 446, 112, 1, 7},
      {"mode 39, 6 columns", 1, 39, 6, 1, 40, 3, 1200, 219, 380, 100, 2, 12},
      {"mode 39, 7 columns", 1, 39, 7, 1, 40, 3, 1398, 338, 446, 100, 3, 21},
      {"mode 74, 4 columns", 55, 74, 4, 1, 40, 1, 200, 382, 180, 179, 2, 2},
      {"mode 74, 6 columns", 55, 74, 6, 1, 40, 2, 400, 438, 180, 197, 2, 4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spList = MakeList(c.items);
    ASSERT_TRUE(MakeGrid(spList, c.kind, c.rows, c.columns, c.mode));
    // Lays out again with the count the grid was created with; the sizes read below are those
    // after this pass, so repeating it must not make them drift.
    EXPECT_EQ(m_grid->Layout(c.columns), c.perRow);
    const SIZE size = PanelSize();
    EXPECT_EQ(size.cx, c.cx);
    EXPECT_EQ(size.cy, c.cy);
    EXPECT_EQ(m_grid->GetCardWidth(), c.cardW);
    EXPECT_EQ(m_grid->GetCardHeight(), c.cardH);
    EXPECT_EQ(m_grid->GetRow(), c.rowsAfter);
    EXPECT_EQ(m_grid->GetMovieTemplateCount(), static_cast<std::size_t>(c.cards));
    // Destroy returns the cards to the pool shared by all the cases, so the next grid may borrow
    // them; sizes must come from its own kind and mode and not from what a card had before.
    m_grid->Destroy();
    m_grid.reset();
  }
}

TEST_F(MoviesControlsTest, PagingByOneColumnCount) {
  struct Case {
    const char* name;
    LONG start;
    int step;  // 1 next, -1 previous, 0 SetOffsetIndex(start) only
    LONG offset;
    BOOL prevHidden, nextHidden;
  };
  // A page moves by the five columns. The next button hides once offset + 5 reaches the 20 items,
  // so at 15 but not at 5. The previous button hides only at 0, and 3 - 5 is held at 0 instead of
  // going negative.
  const Case kCases[] = {
      {"next from the first page", 0, 1, 5, FALSE, FALSE},
      {"next onto the last page", 10, 1, 15, FALSE, TRUE},
      {"previous below one step lands on 0", 3, -1, 0, TRUE, FALSE},
      {"previous by one step", 10, -1, 5, FALSE, FALSE},
      {"a negative offset moves to 0", -5, 0, 0, TRUE, FALSE},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spList = MakeList(20);
    ASSERT_TRUE(MakeGrid(spList, 1, 1, 5, 4, L"", TRUE));
    // The start goes through SetOffsetIndex in every case, so the click works from a page that is
    // already bound, and the -5 case tests the clamp on its own.
    m_grid->SetOffsetIndex(c.start);
    if (c.step > 0) m_grid->OnMovieMenuPrevORNextClick(TRUE);
    if (c.step < 0) m_grid->OnMovieMenuPrevORNextClick(FALSE);
    EXPECT_EQ(m_grid->GetOffsetIndex(), c.offset);
    EXPECT_EQ(Hidden(m_grid->GetPrevButton()), c.prevHidden);
    EXPECT_EQ(Hidden(m_grid->GetNextButton()), c.nextHidden);
    // The cards show the page's items.
    auto first = m_grid->GetMovieTemplateAt(0).lock();
    ASSERT_TRUE(first);
    CComPtr<IRkData> spExpected;
    spList->GetChildAt(static_cast<int>(c.offset), &spExpected);
    // Compares the item objects themselves and not their texts, so a card still bound to the
    // previous page cannot pass.
    EXPECT_EQ(first->GetItem(), spExpected.p);
    m_grid->Destroy();
    m_grid.reset();
  }
}

TEST_F(MoviesControlsTest, TitleNextButtonFollowsTheRemainingItems) {
  struct Case {
    LONG total, offset;
    int enabled;
  };
  // Offset 15 is the last page of the 20 items in the list. There the button is disabled when the
  // column reports 40, but stays enabled when it reports 0, so the column's total takes part and
  // not just the list.
  const Case kCases[] = {{20, 0, 1}, {40, 10, 1}, {40, 15, 0}, {0, 15, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "total " << c.total << " offset " << c.offset);
    CComPtr<IRkData> spList = MakeList(20);
    m_column.m_lTotal = c.total;
    ASSERT_TRUE(MakeGrid(spList, 1, 1, 5, 4));
    m_grid->SetOffsetIndex(c.offset);
    EXPECT_EQ(m_column.m_nNextEnabled, c.enabled);
    m_grid->Destroy();
    m_grid.reset();
  }
}

TEST_F(MoviesControlsTest, SameItemIsNotRefilledAndANewItemReusesTheSlotsCard) {
  CComPtr<IRkData> spList = MakeList(5);
  ASSERT_TRUE(MakeGrid(spList, 1, 1, 5, 4));
  ASSERT_EQ(m_grid->GetMovieTemplateCount(), 5u);
  // GetMovieTemplateAt gives a weak pointer. Locking it keeps the card alive, so its identity can
  // be compared after the pass.
  auto second = m_grid->GetMovieTemplateAt(1).lock();

  EXPECT_FALSE(m_grid->ResetMovieTemplatePass(FALSE, FALSE, FALSE, 0)) << "nothing to refill, nothing laid out";

  // Removing and inserting at the same index keeps the count at five, so slot 1 is the only one
  // whose item differs, and the TRUE below comes from that one refill.
  spList->RemoveChildAt(1);
  CComPtr<IRkData> spInserted;
  spList->InsertChild(L"", 1, &spInserted);
  EXPECT_TRUE(m_grid->ResetMovieTemplatePass(FALSE, FALSE, FALSE, 0));
  EXPECT_EQ(m_grid->GetMovieTemplateAt(1).lock(), second) << "the slot keeps its card";
  EXPECT_EQ(second->GetItem(), spInserted.p);
}

TEST_F(MoviesControlsTest, SurplusCardsGoBackToThePoolAndComeBackForTheSameItems) {
  CComPtr<IRkData> spList = MakeList(5);
  ASSERT_TRUE(MakeGrid(spList, 1, 1, 5, 4));
  auto last = m_grid->GetMovieTemplateAt(4).lock();
  // Removes from the end backwards: taking index 3 first would shift the last item down and leave
  // index 4 invalid.
  spList->RemoveChildAt(4);
  spList->RemoveChildAt(3);
  EXPECT_FALSE(m_grid->ResetMovieTemplatePass(FALSE, FALSE, FALSE, 0)) << "dropping tail cards lays nothing out";
  EXPECT_EQ(m_grid->GetMovieTemplateCount(), 3u);
  // The two cards without an item go to the pool instead of being destroyed. The pool counts by
  // kind, hence the argument 1.
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(1), 2u);

  m_grid->RecycleMovieTemplate();
  EXPECT_EQ(m_grid->GetMovieTemplateCount(), 0u);
  // The three cards still bound join the two returned before.
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(1), 5u);
  // Back in view: the pool lends the cards again, none is made.
  m_grid->ResetMovieTemplate(FALSE, FALSE, FALSE, 0);
  // Hides the grid and then shows it again. Three cards are taken out of the five pooled, which
  // leaves two, so nothing new had to be made.
  m_grid->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  EXPECT_EQ(m_grid->GetMovieTemplateCount(), 3u);
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(1), 2u);
}

// A card the pool lends to another grid reports for that grid's module:
// the poster report names the new column, never the one it came from.
TEST_F(MoviesControlsTest, APooledCardReportsForTheModuleOfTheGridThatTookIt) {
  CComPtr<IRkData> spFirst = MakeList(3);
  // Uses two local grids instead of m_grid, because the first one must still exist, with its own
  // key, while the second reports.
  auto spGridA = std::make_shared<CMoviesControls>();
  // The key is set before Create, since Create already binds the cards.
  spGridA->SetModuleKey(L"keyA");
  m_column.mode = 4;
  ASSERT_TRUE(spGridA->Create(m_parent, spFirst, 1, 1, 0, 5, 0, &m_page, &m_provider, 0, FALSE, &m_column, CString(),
                              FALSE, 4, FALSE));
  spGridA->RecycleMovieTemplate();
  // The pool's count of cards made so far; if it is the same after the second grid is filled,
  // every card in that grid was borrowed.
  const UINT nMade = m_provider.m_spPool->GetAllocateCount();
  ASSERT_EQ(m_provider.m_spPool->GetPooledCount(1), 3u);

  CComPtr<IRkData> spSecond;
  Util::Data::CreateRkData(&spSecond);
  // Keys that do not occur in the first list, so the pool has to lend cards last used for other
  // items.
  for (const wchar_t* cid : {L"b0", L"b1", L"b2"}) spSecond->AppendChild(MakeItem(cid));
  auto spGridB = std::make_shared<CMoviesControls>();
  spGridB->SetModuleKey(L"keyB");
  ASSERT_TRUE(spGridB->Create(m_parent, spSecond, 1, 1, 0, 5, 0, &m_page, &m_provider, 0, FALSE, &m_column, CString(),
                              FALSE, 4, FALSE));
  ASSERT_EQ(spGridB->GetMovieTemplateCount(), 3u);
  EXPECT_EQ(m_provider.m_spPool->GetAllocateCount(), nMade) << "the cards came from the pool";
  for (std::size_t i = 0; i < spGridB->GetMovieTemplateCount(); ++i) {
    SCOPED_TRACE(i);
    // Cleared for each card, so that the single report expected below can only come from this one.
    lx::plat::ClearStatisticReports();
    spGridB->GetMovieTemplateAt(i).lock()->_ReportCardStat(1, CString());
    // Background work is waited for first and the UI loop is drained after it, so that anything
    // the work posts to the loop has also run before the reports are read.
    lx::plat::WaitAllIdle();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    const auto reports = lx::testing::TypedReports(12);
    ASSERT_EQ(reports.size(), 1u);
    // The separators around the key are part of the search, so a longer key that merely contains
    // keyB would not match.
    EXPECT_NE(reports[0].find(L"_keyB&"), std::wstring::npos) << lx::WideToUtf8(reports[0]);
    EXPECT_EQ(reports[0].find(L"keyA"), std::wstring::npos);
  }
  spGridB->Destroy();
  spGridA->Destroy();
}

TEST_F(MoviesControlsTest, HiddenForcedGridMarksItsCardsAndRebindsThemWhenShown) {
  CComPtr<IRkData> spList = MakeList(3);
  ASSERT_TRUE(MakeGrid(spList, 1, 1, 5, 4));
  auto first = m_grid->GetMovieTemplateAt(0).lock();
  // The first argument is the visibility. The grid is hidden before the forced pass, because only
  // a hidden grid puts the binding off.
  m_grid->ResetMovieTemplate(FALSE, FALSE, FALSE, 0);
  ASSERT_FALSE(m_grid->IsVisible());

  EXPECT_FALSE(m_grid->ResetMovieTemplatePass(FALSE, TRUE, FALSE, 0)) << "a hidden grid lays nothing out";
  // The forced pass leaves a mark on each card instead of binding it. The mark is kept by card
  // pointer, so the lock held in first also keeps that address from being reused.
  EXPECT_TRUE(m_grid->IsRebindPending(first.get()));
  EXPECT_EQ(m_grid->GetMovieTemplateCount(), 3u) << "hidden grids keep their cards";

  // Showing the grid is enough to do the postponed work: the force argument is FALSE, yet the mark
  // is gone afterwards.
  m_grid->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  EXPECT_FALSE(m_grid->IsRebindPending(first.get()));
  EXPECT_EQ(m_grid->GetMovieTemplateAt(0).lock(), first);
}

TEST_F(MoviesControlsTest, ShowMoreTileTakesTheSlotAfterTheLastItemOnItsPage) {
  struct Case {
    const char* name;
    int items;
    LONG offset;
    // Counted from the start of the page; -1 means this page has no tile.
    int slot;
  };
  // The slot is items minus offset, as long as it falls within the five cells: 3 - 0 = 3 and 7 - 5
  // = 2. With seven items at offset 0 the page is full and more items follow, so there is no tile.
  const Case kCases[] = {
      {"last item on this page", 3, 0, 3},
      {"last item on a later page", 7, 0, -1},
      {"last page", 7, 5, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spList = MakeList(c.items);
    // A non-empty address is what asks for the tile; the grids made with MakeGrid's default text
    // have none.
    ASSERT_TRUE(MakeGrid(spList, 1, 1, 5, 4, L"mivo://more"));
    m_grid->SetOffsetIndex(c.offset);
    EXPECT_EQ(m_grid->GetShowMoreSlot(), c.slot);
    m_grid->Destroy();
    m_grid.reset();
  }
}

// The tile's slot has no item: a further pass keeps its binding, lays
// nothing out and the tile stays.
TEST_F(MoviesControlsTest, ShowMoreTileIsNotRefilledByAnUnforcedPass) {
  CComPtr<IRkData> spList = MakeList(3);
  ASSERT_TRUE(MakeGrid(spList, 1, 1, 5, 4, L"mivo://more"));
  // Three items plus the tile: the tile is a card of the grid like the others, reached by its slot
  // index and included in the count.
  ASSERT_EQ(m_grid->GetMovieTemplateCount(), 4u);
  auto tile = m_grid->GetMovieTemplateAt(3).lock();
  EXPECT_FALSE(m_grid->ResetMovieTemplatePass(FALSE, FALSE, FALSE, 0));
  EXPECT_EQ(m_grid->GetMovieTemplateAt(3).lock(), tile);
  EXPECT_EQ(m_grid->GetShowMoreSlot(), 3);
  EXPECT_TRUE(m_grid->ResetMovieTemplatePass(FALSE, TRUE, FALSE, 0)) << "a forced pass binds the tile again";
  EXPECT_EQ(m_grid->GetShowMoreSlot(), 3);
}

// The information line's icon is placed by value 4; the frame's
// property-setting bracket is closed when Create ends.
TEST_F(MoviesControlsTest, InfoLineIconPlacementAndTheClosedPropertyBracket) {
  CComPtr<IRkData> spList = MakeList(3);
  m_column.mode = 4;
  // Calls Create directly because MakeGrid passes FALSE for the argument before the column, and
  // the information line is made only when that argument is TRUE.
  m_grid = std::make_shared<CMoviesControls>();
  ASSERT_TRUE(m_grid->Create(m_parent, spList, 1, 1, 0, 5, 0, &m_page, &m_provider, 0, TRUE, &m_column, CString(),
                             FALSE, 4, FALSE));
  ASSERT_TRUE(m_grid->GetInfoIcon());
  PwSlotValue placement, bracket;
  m_grid->GetInfoIcon()->GetSlot(PwSlot::ImageInt284, &placement);
  EXPECT_EQ(placement, PwSlotValue::MakeInt(4));
  m_grid->GetElement()->GetSlot(PwSlot::PropertyBracket172, &bracket);
  EXPECT_EQ(bracket, PwSlotValue::MakeInt(0));
}

// The outer stack panel always carries flag 143; the card panel only for
// the right-hand list kinds and the album kind.
TEST_F(MoviesControlsTest, StackPanelsCarryFlag143ByCardKind) {
  struct Case {
    int kind, mode;
    bool cardsFlagged;
  };
  // Being a list is not enough for the flag: the rank lists of kinds 25 and 26 leave the card
  // panel unflagged, just as the plain posters of kinds 1 and 2 do.
  const Case kCases[] = {
      {21, 4, true}, {23, 4, true}, {24, 4, true}, {28, 4, true}, {35, 4, true},
      {1, 4, false}, {2, 4, false}, {25, 4, false}, {26, 4, false}, {36, 36, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.kind);
    CComPtr<IRkData> spList = MakeList(3);
    MakeGrid(spList, c.kind, 1, 6, c.mode);
    CComPtr<IPwElement> spOuter;
    // There are two stack panels, one inside the grid's element and found by name, the other
    // holding the cards and given by the getter. Testing one in place of the other would hide a
    // flag set on the wrong panel.
    m_grid->GetElement()->FindChild(L"m_spStackPanel", &spOuter);
    ASSERT_TRUE(spOuter);
    ASSERT_TRUE(m_grid->GetMoviesStackPanel());
    PwSlotValue outer, cards;
    spOuter->GetSlot(PwSlot::ElementFlag143, &outer);
    m_grid->GetMoviesStackPanel()->GetSlot(PwSlot::ElementFlag143, &cards);
    EXPECT_EQ(outer.AsInt(), 1);
    EXPECT_EQ(cards.AsInt(), c.cardsFlagged ? 1 : 0);
    m_grid->Destroy();
    m_grid.reset();
  }
}

TEST_F(MoviesControlsTest, EmptyListsShowTheEmptyPanelAndPageContextNeedsALogin) {
  CComPtr<IRkData> spList = MakeList(1);
  // The list does hold an item. It is the page context together with the missing login that makes
  // the grid treat it as empty.
  spList->SetString(L"strPageContext", L"next");
  lx::plat::SetLoginState(0, false);
  EXPECT_FALSE(MakeGrid(spList, 1, 1, 5, 4));
  EXPECT_TRUE(m_grid->IsEmptyShown());
  EXPECT_EQ(m_grid->GetMovieTemplateCount(), 0u);

  lx::plat::SetLoginState(3, false);
  // A grid whose Create answered FALSE stays usable: once the login state is back, the same grid
  // takes the same list and replaces its empty panel with the card.
  EXPECT_TRUE(m_grid->ResetChannelList(spList, 0, 0, &m_page, &m_column, &m_provider, 4, 5, CString(), 1));
  EXPECT_FALSE(m_grid->IsEmptyShown());
  EXPECT_EQ(m_grid->GetMovieTemplateCount(), 1u);
}

TEST_F(MoviesControlsTest, CardWhoseLayoutCannotBeMadeIsDroppedAndLogged) {
  // Kind 14 has a size but no layout.
  CComPtr<IRkData> spList = MakeList(3);
  // Cleared just before the grid is made, so the message found below belongs to this Create.
  m_log.Clear();
  MakeGrid(spList, 14, 1, 5, 4);
  EXPECT_EQ(m_grid->GetMovieTemplateCount(), 0u);
  // A card that failed to build must not reach the pool, or a later grid would borrow one without
  // a layout.
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(14), 0u);
  EXPECT_TRUE(m_log.Contains(L"Create failed emMode=14"));
}

TEST_F(MoviesControlsTest, InfoLineIconFromADeadAddressIsAskedForOnceMore) {
  lx::plat::RegisterPicDownloadService();
  lx::plat::ResetPictureService();
  const std::wstring kUrl = L"http://pic.example/dead.png";
  // An empty file for the address makes the picture service answer without a picture, which is
  // what leads to the retry.
  lx::plat::SetPictureFile(kUrl, L"");
  CComPtr<IRkData> spList = MakeList(3);
  spList->SetString(L"strName", L"热播");
  spList->SetString(L"strControlPicUrl", kUrl.c_str());
  m_column.mode = 4;
  m_grid = std::make_shared<CMoviesControls>();
  ASSERT_TRUE(m_grid->Create(m_parent, spList, 1, 1, 0, 5, 0, &m_page, &m_provider, 0, TRUE, &m_column, CString(),
                             FALSE, 4, FALSE));
  CComBSTR bstrName;
  // The getter returns a plain element; text, colour and image are read through other interfaces
  // of the same object, so each read queries for the one it needs.
  CComQIPtr<IPwFrame>(m_grid->GetInfoText())->GetText(&bstrName);
  EXPECT_STREQ(bstrName.m_str, L"热播");
  // The name is grey and takes its natural size within 200 x 20; the icon
  // takes its natural size too.
  DWORD argb = 0;
  CComQIPtr<IPwStatic>(m_grid->GetInfoText())->GetTextColor(&argb);
  EXPECT_EQ(argb, 0xFFAAAAAAu);
  SIZE limit{};
  // The limit is a pair apart from the element's own size. Together with the automatic width and
  // height checked below, it lets a short name take only the room it needs.
  m_grid->GetInfoText()->GetSizePair(&limit);
  EXPECT_EQ(limit.cx, 200);
  EXPECT_EQ(limit.cy, 20);
  for (IPwElement* p : {m_grid->GetInfoText(), m_grid->GetInfoIcon()}) {
    ASSERT_TRUE(p);
    PwSlotValue w, h;
    p->GetSlot(PwSlot::AutoWidth, &w);
    p->GetSlot(PwSlot::AutoHeight, &h);
    EXPECT_EQ(w, PwSlotValue::MakeInt(1));
    EXPECT_EQ(h, PwSlotValue::MakeInt(1));
  }
  // The second request can be made only after the first answer has been handled, so one pass is
  // not enough. The further passes give an unwanted third request the chance to appear.
  for (int i = 0; i < 5; ++i) lx::plat::UiLoop::Instance().PumpUntilIdle();
  std::size_t n = 0;
  // Counts only the icon's address, since the cards may ask for pictures of their own.
  for (const auto& url : lx::plat::PictureRequests()) n += url == kUrl ? 1 : 0;
  EXPECT_EQ(n, 2u) << "the first request and one retry";
  EXPECT_EQ(lx::plat::PendingPictureCount(), 0u);
  // The service's state is global, so it is put back for the tests that follow.
  lx::plat::ResetPictureService();
}

TEST_F(MoviesControlsTest, InfoLineIconTakesAnAnswerWhoseFileExists) {
  lx::plat::RegisterPicDownloadService();
  lx::plat::ResetPictureService();
  const std::wstring kUrl = L"http://pic.example/icon.png";
  // The long delay keeps the service's own answer away, so the only answer the grid gets is the
  // one handed to it below.
  lx::plat::SetPictureDelay(kUrl, 60000);
  const std::filesystem::path file = lx::testing::UniqueTempPath("info-icon.png");
  { std::ofstream(file) << "png"; }
  struct Case {
    const char* name;
    std::wstring path;
    std::wstring shown;
  };
  const Case cases[] = {
      {"a file that exists", file.wstring(), file.wstring()},
      {"a path naming no file", L"/no/such/icon.png", L""},
      {"no path", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spList = MakeList(3);
    spList->SetString(L"strName", L"热播");
    spList->SetString(L"strControlPicUrl", kUrl.c_str());
    m_column.mode = 4;
    m_grid = std::make_shared<CMoviesControls>();
    ASSERT_TRUE(m_grid->Create(m_parent, spList, 1, 1, 0, 5, 0, &m_page, &m_provider, 0, TRUE, &m_column,
                               CString(), FALSE, 4, FALSE));
    // Plays the part of the picture service: the address is the one the grid asked for, and only
    // the path differs between the cases. The path must name an existing file to be shown;
    // otherwise the icon stays without an image.
    m_grid->OnGetPicDataFinished(nullptr, kUrl.c_str(), c.path.c_str(), 0);
    CComBSTR bstr;
    CComQIPtr<IPwFrame>(m_grid->GetInfoIcon())->GetImage(&bstr);
    // An unset image may come back as a null string, which is read as empty here because building
    // a wstring from null is undefined.
    EXPECT_EQ(std::wstring(bstr.m_str ? bstr.m_str : L""), c.shown);
    m_grid->Destroy();
    m_grid.reset();
  }
  std::filesystem::remove(file);
  lx::plat::ResetPictureService();
}

// Records the index of each column it is asked to reload, so a test can check both how often and
// for which column.
class ReloadPage : public lx::testing::FakePageCallBack {
 public:
  ReloadPage() : FakePageCallBack(L"tv") {}
  void ReloadColumnByIndex(int nIndex) override { m_vecReloads.push_back(nIndex); }
  std::vector<int> m_vecReloads;
};

// A missing root, child or text interface gives an empty string in place of a crash, so a caller
// expecting an empty text cannot tell it from a missing element.
std::wstring TextIn(IPwElement* pRoot, const wchar_t* szName) {
  CComPtr<IPwElement> sp;
  if (pRoot) pRoot->FindChild(szName, &sp);
  CComQIPtr<IPwFrame> spFrame(sp.p);
  CComBSTR bstr;
  if (spFrame) spFrame->GetText(&bstr);
  return bstr.m_str ? bstr.m_str : L"";
}

TEST_F(MoviesControlsTest, EmptyPanelOfTheSportColumnHasNoReloadOthersReloadTheColumn) {
  struct Case {
    int mode;
    const wchar_t* title;
    std::size_t reloads;
  };
  // Mode 54 has its own title and no reload button. For mode 4 the empty title means that the text
  // is not checked.
  const Case kCases[] = {{54, L"无更多内容，敬请关注", 0}, {4, L"", 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    ReloadPage page;
    CComPtr<IRkData> spList = MakeList(0);
    m_column.mode = c.mode;
    m_grid = std::make_shared<CMoviesControls>();
    // The 3 before the page is the column's index. The grid has to hand this number back on
    // reload, so a value other than 0 shows that it was really passed through.
    EXPECT_FALSE(m_grid->Create(m_parent, spList, 1, 1, 0, 5, 3, &page, &m_provider, 0, FALSE, &m_column,
                                CString(), FALSE, c.mode, FALSE));
    IPwElement* pEmpty = m_grid->GetEmptyPanel();
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_FALSE(Hidden(pEmpty));
    if (*c.title) { EXPECT_EQ(TextIn(pEmpty, L"txtTitle"), c.title); }
    CComPtr<IPwElement> spReload;
    pEmpty->FindChild(L"btnReload", &spReload);
    EXPECT_EQ(spReload != nullptr, c.reloads == 1);
    // Raises the button's event directly, so no window input is needed. Without a button nothing
    // is fired, and the reload count stays at the expected 0.
    if (spReload) CComQIPtr<IPwEventSupporter>(spReload.p)->FireEvent(4099, nullptr);
    EXPECT_EQ(page.m_vecReloads.size(), c.reloads);
    if (c.reloads) { EXPECT_EQ(page.m_vecReloads[0], 3) << "the column's own index"; }

    EXPECT_TRUE(m_grid->ResetChannelList(MakeList(2), 3, 0, &page, &m_column, &m_provider, c.mode, 5, CString(), 1));
    // The panel is hidden, not removed, which is why the pointer taken before the refill can still
    // be used.
    EXPECT_TRUE(Hidden(pEmpty)) << "items hide the empty panel";
    // Destroyed within the round because the page is a local of this iteration and the grid was
    // given its address.
    m_grid->Destroy();
    m_grid.reset();
  }
}

TEST_F(MoviesControlsTest, UpdatePanelFillsTheFreeCellsOfTheLastPage) {
  struct Case {
    const char* name;
    int kind, items;
    bool shown, big;
    LONG cx, cy, left;
  };
  // The row is six cells wide. Two cards of 200 leave 1200 - 400 = 800 and put the frame at 400;
  // four leave 400, which still takes the big form; five leave 200 and take the small one. Kind 6
  // has cells of 181, so five cards reach 905 and the last cell is too narrow for either form.
  const Case kCases[] = {
      {"2 left of 6: big form", 1, 2, true, true, 800, 170, 400},
      {"4 left: free width 400, big form", 1, 4, true, true, 400, 170, 800},
      {"5 left: free width 200, small form", 1, 5, true, false, 200, 170, 1000},
      {"narrow cards leave less than 200 free", 6, 5, false, false, 181, 208, 905},
      {"a full page shows none", 1, 6, false, false, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spList = MakeList(c.items);
    ASSERT_TRUE(MakeGrid(spList, c.kind, 1, 6, 4, L"", TRUE));
    IPwElement* pCenter = m_grid->GetCenterFrame();
    EXPECT_EQ(!Hidden(pCenter), c.shown);
    IPwElement* pForm = c.big ? m_grid->GetBigUpdatePanel() : m_grid->GetSmallUpdatePanel();
    IPwElement* pOther = c.big ? m_grid->GetSmallUpdatePanel() : m_grid->GetBigUpdatePanel();
    if (c.shown) {
      ASSERT_NE(pForm, nullptr);
      EXPECT_FALSE(Hidden(pForm));
      // The other form is built only when it is first needed, so it may be null; if it exists, it
      // must be hidden, as both share the centre frame.
      if (pOther) { EXPECT_TRUE(Hidden(pOther)); }
      SIZE size{};
      pForm->GetSize(&size);
      EXPECT_EQ(size.cx, c.cx);
      EXPECT_EQ(size.cy, c.cy);
      RECT margin{};
      // The free cells are reached by a left margin on the centre frame and not on the form, so
      // the offset is the same whichever form is in it.
      pCenter->GetMargin(&margin);
      EXPECT_EQ(margin.left, c.left);
      EXPECT_EQ(TextIn(pForm, L"__Static_1"), L"今日更新内容就这些啦");
    }
    m_grid->Destroy();
    m_grid.reset();
  }
}

// The direct children of pParent with that name.
std::vector<CComPtr<IPwElement>> ChildrenNamed(IPwElement* pParent, const wchar_t* szName) {
  // Looks at one level only, so an element of that name deeper in the tree is not counted. A null
  // parent leaves the count at 0 and gives an empty result.
  std::vector<CComPtr<IPwElement>> out;
  LONG n = 0;
  if (pParent) pParent->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> sp;
    pParent->GetChildAt(i, &sp);
    if (lx::testing::NameOf(sp) == szName) out.push_back(sp);
  }
  return out;
}

// A panel whose stack panel cannot be made still has its root: the grid keeps
// that root, hides and shows it, and never builds the panel a second time.
TEST_F(MoviesControlsTest, APartlyBuiltEmptyPanelIsKeptAndHidden) {
  ASSERT_TRUE(MakeGrid(MakeList(2), 1, 1, 5, 4));
  // Set only after the grid exists: the grid needs stack panels of its own, and from here on
  // creating one fails.
  lx::plat::PwFailCreate(__uuidof(IPwStackPanel));
  // The second show is the one that matters: a grid that took the incomplete panel for a missing
  // one would build another there.
  const BOOL steps[] = {TRUE, FALSE, TRUE, FALSE};
  for (BOOL bShow : steps) {
    SCOPED_TRACE(testing::Message() << "show " << bShow);
    m_grid->ShowEmptyPanel(bShow);
    // Searches the tree afresh at each step, because a second panel would show up only there; the
    // getter returns just the one the grid remembers.
    const std::vector<CComPtr<IPwElement>> panels = ChildrenNamed(m_grid->GetElement(), L"VideoEmptyPanel");
    ASSERT_EQ(panels.size(), 1u) << "built once";
    EXPECT_EQ(panels[0].p, m_grid->GetEmptyPanel());
    EXPECT_EQ(Hidden(panels[0]), !bShow);
  }
}

TEST_F(MoviesControlsTest, APartlyBuiltUpdatePanelIsKeptAndHidden) {
  // A full page of 6; 8 layout columns leave 400 free (big form), 7 leave 200 (small form).
  ASSERT_TRUE(MakeGrid(MakeList(6), 1, 1, 6, 4, L"", TRUE));
  IPwElement* pCenter = m_grid->GetCenterFrame();
  ASSERT_NE(pCenter, nullptr);
  lx::plat::PwFailCreate(__uuidof(IPwStackPanel));
  struct Step {
    int columns;
    bool shown, big;  // the centre frame shown, and in it the big form
  };
  // Going back to 8 columns after 6 asks for the big form again once it has been hidden, so a
  // rebuild would appear there. The last step keeps the centre frame shown but changes to the
  // small form, so the big one has to be hidden by itself.
  const Step steps[] = {{8, true, true}, {6, false, false}, {8, true, true}, {7, true, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.columns << " columns");
    m_grid->Layout(s.columns);
    EXPECT_EQ(ChildrenNamed(pCenter, L"UpdataEmptyBigPanel").size(), 1u) << "built once";
    ASSERT_NE(m_grid->GetBigUpdatePanel(), nullptr);
    EXPECT_EQ(!Hidden(pCenter), s.shown);
    // The form's own state is read only while the centre frame shows; a hidden frame covers its
    // children whatever their flags are.
    if (s.shown) { EXPECT_EQ(!Hidden(m_grid->GetBigUpdatePanel()), s.big); }
  }
}

TEST_F(MoviesControlsTest, ListKindsTakeTheirOwnSizes) {
  struct Case {
    const char* name;
    int kind, mode, rows, items, columns;
    LONG cx, cy;
    int rowsAfter;
    std::size_t cards;
  };
  // Rows of the top-right and cycle lists are 46 high: five make 230, three make 138 and eight
  // make 368. The top-right list shrinks to its items, so five rows asked for with three items
  // become three. The new-add lists take a fixed height by mode instead and bind six cards
  // although one row is asked for.
  const Case kCases[] = {
      {"top-right list of 5 rows", 24, 4, 5, 10, 6, 180, 230, 5, 5},
      {"top-right list with fewer items than rows", 24, 4, 5, 3, 6, 180, 138, 3, 3},
      // Outside 4..8 layout columns the list is not laid out, but sized.
      {"top-right list in a 3-column column", 24, 4, 5, 3, 3, -1, -1, 3, 3},
      {"new-add rank list, mode 7", 25, 7, 1, 6, 6, 380, 295, 1, 6},
      {"new-add rank list, mode 75", 26, 75, 1, 6, 6, 380, 315, 1, 6},
      {"new-add rank list, other modes", 26, 4, 1, 6, 6, 380, 620, 1, 6},
      {"cycle right list, 7 columns", 35, 4, 1, 10, 7, 180, 368, 1, 8},
      {"cycle right list, 5 columns", 35, 4, 1, 10, 5, 180, 230, 1, 5},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spList = MakeList(c.items);
    // The column reports the same count that is passed to the grid, so both sources agree.
    m_column.columns = c.columns;
    ASSERT_TRUE(MakeGrid(spList, c.kind, c.rows, c.columns, c.mode));
    SIZE size{};
    m_grid->GetElement()->GetSize(&size);
    // A width of -1 marks the case whose size is not checked; its rows and cards still are.
    if (c.cx >= 0) {
      EXPECT_EQ(size.cx, c.cx);
      EXPECT_EQ(size.cy, c.cy);
    }
    EXPECT_EQ(m_grid->GetRow(), c.rowsAfter);
    EXPECT_EQ(m_grid->GetMovieTemplateCount(), c.cards);
    // A top-right list's card panel has no fixed size: it is as high as its cards.
    PwSlotValue autoHeight;
    m_grid->GetMoviesStackPanel()->GetSlot(PwSlot::AutoHeight, &autoHeight);
    EXPECT_EQ(autoHeight == PwSlotValue::MakeInt(1), c.kind == 24);
    m_grid->Destroy();
    m_grid.reset();
  }
}

// Rank lists give each card its badge picture and rank text.
TEST_F(MoviesControlsTest, RankListsGiveTheirCardsBadgesAndRankTexts) {
  struct Case {
    const char* name;
    int kind, rows;
    std::vector<std::wstring> pictures;  // per card, in order
  };
  const std::wstring top = L"@lumenkitres:VideoStorePanel\\TopRightRanking\\";
  const std::wstring add = L"@lumenkitres:VideoStorePanel\\NewAddTopRightRanking\\";
  // In the top-right list ranks 4 and 5 share ranking04.svg. The new-add list has a picture for
  // each rank, but the file names change form after the fourth: Poster4.svg is followed by 5.svg.
  const Case kCases[] = {
      {"top-right rank list", 23, 5,
       {top + L"ranking01.svg", top + L"ranking02.svg", top + L"ranking03.svg", top + L"ranking04.svg",
        top + L"ranking04.svg"}},
      {"new-add rank list", 26, 1,
       {add + L"Poster1.svg", add + L"Poster2.svg", add + L"Poster3.svg", add + L"Poster4.svg", add + L"5.svg",
        add + L"6.svg"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spList = MakeList(static_cast<int>(c.pictures.size()));
    ASSERT_TRUE(MakeGrid(spList, c.kind, c.rows, 6, 4));
    ASSERT_EQ(m_grid->GetMovieTemplateCount(), c.pictures.size());
    for (std::size_t i = 0; i < c.pictures.size(); ++i) {
      SCOPED_TRACE(i);
      auto spCard = m_grid->GetMovieTemplateAt(static_cast<int>(i)).lock();
      ASSERT_TRUE(spCard);
      IPwElement* pRoot = spCard->GetRootByKind();
      // Slots count from 0 and ranks from 1, so the card in slot 0 must show 1.
      EXPECT_EQ(TextIn(pRoot, L"rankingNum"), std::to_wstring(i + 1));
      CComPtr<IPwElement> spImage;
      ASSERT_TRUE(pRoot && SUCCEEDED(pRoot->FindChild(L"rankingImg", &spImage)) && spImage);
      EXPECT_EQ(lx::testing::ImageOf(spImage), c.pictures[i]);
    }
    m_grid->Destroy();
    m_grid.reset();
  }
}

// A rank list beside a grid, made as a two-grid column makes it (reserved
// columns, side-list flag), keeps its list size and card places when the
// column lays it out for any width.
TEST_F(MoviesControlsTest, RankListsKeepTheirSizeAndCardPlacesWhenLaidOut) {
  struct Case {
    const char* name;
    int kind, mode, columns, layout;
    LONG cy;
    // A margin is the gap to the neighbour and not a position. In the text list with mode 5 a card
    // is 45 high, so a top margin of 18 puts the ranks 63 apart.
    RECT second;  // margin of the second card
  };
  const Case kCases[] = {
      {"text rank list of a two-grid column", 25, 5, 6, 6, 315, {14, 18, 10, 0}},
      {"text rank list laid out wider", 25, 5, 6, 8, 315, {14, 18, 10, 0}},
      {"text rank list laid out narrower", 25, 7, 5, 4, 295, {14, 14, 10, 0}},
      {"picture rank list", 26, 75, 6, 6, 315, {14, 10, 0, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spList = MakeList(6);
    m_column.mode = c.mode;
    m_column.columns = c.columns;
    m_grid = std::make_shared<CMoviesControls>();
    // Reserves all but two of the columns for the grid beside the list, 4 of 6 for example. Two
    // columns of 200 less the gap of 20 give the list its width of 380.
    ASSERT_TRUE(m_grid->Create(m_parent, spList, c.kind, 5, c.columns - 2, c.columns, 0, &m_page, &m_provider, 0,
                               FALSE, &m_column, CString(), TRUE, 0, FALSE));
    ASSERT_EQ(m_grid->GetMovieTemplateCount(), 6u);
    // Given a column count that can differ from the one at creation; neither the list's size nor
    // its margins may follow it.
    m_grid->Layout(c.layout);
    SIZE size{};
    m_grid->GetElement()->GetSize(&size);
    EXPECT_EQ(size.cx, 380);
    EXPECT_EQ(size.cy, c.cy);
    EXPECT_EQ(PanelSize().cx, 380);
    EXPECT_EQ(PanelSize().cy, c.cy);
    for (int i : {0, 1}) {
      SCOPED_TRACE(i);
      auto spCard = m_grid->GetMovieTemplateAt(i).lock();
      ASSERT_TRUE(spCard && spCard->GetRootByKind());
      RECT margin{};
      spCard->GetRootByKind()->GetMargin(&margin);
      // The first card has its own top margin, since no rank stands above it: 4 in the text list
      // and 10 in the picture list. Only the text list has a right margin.
      const RECT want = i == 0 ? RECT{14, c.kind == 25 ? 4 : 10, c.kind == 25 ? 10 : 0, 0} : c.second;
      EXPECT_EQ(margin.left, want.left);
      EXPECT_EQ(margin.top, want.top);
      EXPECT_EQ(margin.right, want.right);
      EXPECT_EQ(margin.bottom, want.bottom);
    }
    m_grid->Destroy();
    m_grid.reset();
  }
}

// A rank list stands its ranks top to bottom and goes on in a second column
// where the list's height runs out, so that its first ten ranks show inside
// the 380-pixel list.
TEST_F(MoviesControlsTest, RankListsShowTheirRanksInColumnsInsideTheList) {
  struct Place {
    int card;
    POINT topLeft;  // of the card in the card panel
  };
  struct Case {
    const char* name;
    int kind, mode;
    LONG cy;
    std::vector<Place> places;
  };
  // In the text list with mode 5 the ranks are 63 apart from 4, so card 4 is at 4 + 4*63 = 256.
  // Card 5 would start at 319, below the height of 315, and goes to the second column at 208. Mode
  // 7 has a step of 59 and puts card 4 at 240. The picture list's cards are of unequal height, so
  // its first column takes seven.
  const Case kCases[] = {
      {"picture rank list", 26, 4, 620, {{0, {14, 10}}, {4, {14, 470}}, {6, {14, 566}}, {7, {204, 471}}, {9, {204, 567}}}},
      {"text rank list of a two-row column", 25, 5, 315, {{0, {14, 4}}, {4, {14, 256}}, {5, {208, 4}}, {9, {208, 256}}}},
      {"text rank list of a screening column", 25, 7, 295, {{4, {14, 240}}, {5, {208, 4}}, {9, {208, 240}}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spList = MakeList(10);
    m_column.mode = c.mode;
    m_column.columns = 6;
    m_grid = std::make_shared<CMoviesControls>();
    ASSERT_TRUE(m_grid->Create(m_parent, spList, c.kind, 5, 4, 6, 0, &m_page, &m_provider, 0, FALSE, &m_column,
                               CString(), TRUE, 0, FALSE));
    ASSERT_EQ(m_grid->GetMovieTemplateCount(), 10u);
    EXPECT_EQ(PanelSize().cy, c.cy);
    auto rectOf = [this](int i) {
      // Starts at -1 on each side, so a card that is gone or has no root fails the check for being
      // inside the list instead of passing as a rectangle at 0.
      RECT rc{-1, -1, -1, -1};
      auto spCard = m_grid->GetMovieTemplateAt(i).lock();
      if (spCard && spCard->GetRootByKind()) spCard->GetRootByKind()->GetRect(&rc);
      return rc;
    };
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(i);
      const RECT rc = rectOf(i);
      // The bottom edge may touch the list's height but not pass it, so a rank cut off at the end
      // counts as not shown.
      EXPECT_TRUE(rc.left >= 0 && rc.left < 380 && rc.top >= 0 && rc.bottom <= c.cy) << "rank " << i + 1 << " shows";
    }
    for (const Place& p : c.places) {
      SCOPED_TRACE(p.card);
      const RECT rc = rectOf(p.card);
      EXPECT_EQ(rc.left, p.topLeft.x);
      EXPECT_EQ(rc.top, p.topLeft.y);
    }
    m_grid->Destroy();
    m_grid.reset();
  }
}

// A page switch reaches every card: a poster still on its way is raised while
// the page shows and lowered while it is hidden.
TEST_F(MoviesControlsTest, PageSwitchReachesEveryCardsPictureDownload) {
  const std::filesystem::path dir = lx::testing::UniqueTempPath("grid_pictures");
  std::filesystem::create_directories(dir);
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the service can read it.
  std::ofstream(dir / "p.png") << "picture";
  lx::plat::ResetPictureService();
  lx::plat::SetPictureFolder(lx::Utf8ToWide(dir.string()));
  const std::wstring url = L"https://pic.lumenfold.test/p.png";
  // Keeps both downloads under way during the page switches; a finished one would have no priority
  // left to change.
  lx::plat::SetPictureDelay(url, 1000);
  lx::testing::UseItemKeysAsCommonInfo({L"cid", L"vid"});
  CComPtr<IRkData> spList = MakeList(2);
  for (int i = 0; i < 2; ++i) {
    CComPtr<IRkData> spItem;
    spList->GetChildAt(i, &spItem);
    spItem->SetString(L"new_pic_hz", url.c_str());
  }
  ASSERT_TRUE(MakeGrid(spList, 1, 1, 6, 4));
  ASSERT_EQ(m_grid->GetMovieTemplateCount(), 2u);
  // Starts the downloads explicitly, so that both cards have a request open before the first
  // switch.
  for (int i = 0; i < 2; ++i) m_grid->GetMovieTemplateAt(i).lock()->ReloadImage();
  m_grid->OnSwitchChannelPage(FALSE);
  m_grid->OnSwitchChannelPage(TRUE);
  // The picture address may carry a format query.
  std::vector<long> levels;
  for (const auto& [strUrl, nLevel] : lx::plat::PicturePriorityChanges())
    if (strUrl.rfind(url, 0) == 0) levels.push_back(nLevel);
  // Hiding sets both cards to 2 and showing sets both to 0, so the lower number is the more urgent
  // one. Two entries for each switch prove that it reached both cards and not just the first.
  EXPECT_EQ(levels, (std::vector<long>{2, 2, 0, 0}));
  m_grid->Destroy();
  m_grid.reset();
  lx::plat::ResetPictureService();
  std::error_code ec;
  // Given an error code, so a folder that cannot be removed does not throw and fail the test.
  std::filesystem::remove_all(dir, ec);
}

TEST_F(MoviesControlsTest, WatchMoreOfAContinueWatchingListReportsAndOpensTheHistory) {
  CComPtr<IPwElement> spButton;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwButton), __uuidof(IPwElement), &spButton), S_OK);
  spButton->Create(m_parent, nullptr);
  // The grid does not make this button. It is placed in the parent under this name before the grid
  // is created, so that the grid can find and show it.
  spButton->SetName(L"WatchMore");
  lx::plat::ClearStatisticReports();
  lx::plat::ClearOpenMivoCommands();
  // Eight items against the five rows asked for below, so the list has more than it can show,
  // which is what brings the button up.
  CComPtr<IRkData> spList = MakeList(8);
  ASSERT_TRUE(MakeGrid(spList, 21, 5, 6, 4));
  EXPECT_FALSE(Hidden(spButton)) << "more items than rows";
  CComQIPtr<IPwEventSupporter>(spButton.p)->FireEvent(4105, nullptr);
  const auto commands = lx::plat::OpenMivoCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0], L"mivo://openchannel/tab=watchhistory&from=external");
  const auto reports = lx::plat::StatisticReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].Line(), L"useraction|channel_page|tv|cycle_image|继续观看模块-点击查看更多|click|tv");
}

TEST_F(MoviesControlsTest, APosterColumnShowsItsItemsInAGridAndGivesThemBackWhenDetached) {
  CComPtr<IRkData> spModule;
  Util::Data::CreateRkData(&spModule);
  spModule->SetInt(L"iId", 7);
  spModule->SetString(L"strName", L"Hot");
  CComPtr<IRkData> spEntry, spTab;
  // The items sit two levels below the module, in a tab inside an entry; items added straight to
  // the module would not have this shape.
  spModule->InsertChild(L"entry0", -1, &spEntry);
  spEntry->InsertChild(L"tab0", -1, &spTab);
  for (int i = 0; i < 30; ++i) spTab->AppendChild(MakeItem(std::to_wstring(i).c_str()));
  // Answers that every element is in view, so the column fills its grid without a real scroll
  // position. The page owns the pool and hands out only a weak pointer, so the cards can be given
  // back for as long as the page lives.
  struct VisiblePage : lx::testing::FakePageCallBack {
    VisiblePage() : FakePageCallBack(L"tv") {}
    BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
    std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
    std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
  } page;
  // Declared after the page and therefore destroyed before it, as the panel is given the page's
  // address.
  CColumnPanel panel;
  panel.Create(m_parent, spModule, L"tv", 4, &page, 6, 0, L"tv", 0, nullptr);
  CMoviesControls* pGrid = panel.GetMoviesControls();
  ASSERT_NE(pGrid, nullptr);
  EXPECT_EQ(pGrid->GetMovieTemplateCount(), 6u) << "one row of six layout columns";
  CComPtr<IRkData> spFirst;
  spTab->GetChildAt(0, &spFirst);
  auto spCard = pGrid->GetMovieTemplateAt(0).lock();
  ASSERT_TRUE(spCard);
  EXPECT_EQ(spCard->GetItem(), spFirst.p);
  // Lets go of the card before the column is detached, so the test holds no reference while the
  // cards return to the pool.
  spCard.reset();
  panel.ReleaseParent();
  // ReleaseParent empties the grid but keeps the grid object, so pGrid is still valid here; the
  // panel owns it until Destroy.
  EXPECT_EQ(pGrid->GetMovieTemplateCount(), 0u);
  EXPECT_EQ(page.m_spPool->GetPooledCount(1), 6u) << "the cards went back to the page's pool";
  panel.Destroy();
}

// Destroy gives the cards back first: with a provider they go to the pool,
// without one (a detached grid) the give-back logs that it has none.
TEST_F(MoviesControlsTest, DestroyGivesTheCardsBackOrLogsTheMissingProvider) {
  // Compared as a whole text, so it has to match the logged line letter for letter, spelling
  // included.
  const std::wstring kNoProvider = L"[CMoviesControls::RecycleMovieTemplate]m_pColumnPanelInfomationProvider is empty";
  for (const bool bDetached : {false, true}) {
    SCOPED_TRACE(bDetached ? "detached" : "attached");
    ASSERT_TRUE(MakeGrid(MakeList(4), 1, 1, 5, 4));
    ASSERT_EQ(m_grid->GetMovieTemplateCount(), 4u);
    // Passing null for all three takes the provider away while the cards are still bound, so
    // Destroy has nowhere to return them.
    if (bDetached) m_grid->ResetParentFrame(nullptr, nullptr, nullptr);
    // Read just before Destroy and compared as a difference, because the pool is shared by both
    // rounds and may already have lent or received cards.
    const std::size_t nPooled = m_provider.m_spPool->GetPooledCount(1);
    // Cleared after the detaching, so that only what Destroy itself logs is counted: one line
    // without a provider, none with one.
    m_log.Clear();
    m_grid->Destroy();
    // The grid lets go of its cards in both rounds; the provider only decides where they end up.
    EXPECT_EQ(m_grid->GetMovieTemplateCount(), 0u);
    EXPECT_EQ(m_provider.m_spPool->GetPooledCount(1), bDetached ? nPooled : nPooled + 4);
    std::size_t nLines = 0;
    for (const lx::plat::LogLine& line : m_log.Lines())
      if (line.text == kNoProvider && line.level == 3) ++nLines;
    EXPECT_EQ(nLines, bDetached ? 1u : 0u);
    m_grid.reset();
  }
}

}  // namespace
