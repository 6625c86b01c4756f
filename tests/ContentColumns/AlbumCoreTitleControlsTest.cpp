// The album grid of mode 49: one core-title card per item, rows of as many
// cards as the column has positions, the column's frame sized to the grid
// and the title above it; a new list rebinds, trims or empties the cards.
#include "ContentColumns/AlbumCoreTitleControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pw/PwUtil.h"
#include "PosterCards/CardRecorders.h"
#include "PosterCards/MovieTemplate.h"

using lx::testing::MakeItem;
using lx::testing::MarginOf;
using lx::testing::SizeOf;

namespace {

// Keeps a hot-filter call as one string with its five arguments split by bars, so an empty
// argument shows as two bars in a row.
class CoreTitlePage : public lx::testing::FakePageCallBack {
 public:
  CoreTitlePage() : FakePageCallBack(L"movie") {}
  void OnHotFilterButtonClick(BSTR a, BSTR b, BSTR c, BSTR d, int n) override {
    calls.push_back(std::wstring(L"OnHotFilterButtonClick |") + a + L"|" + b + L"|" + c + L"|" + d + L"|" +
                    std::to_wstring(n));
    // The strings belong to the receiver, so they are freed here; the text in calls is already a
    // copy and outlives them.
    SysFreeString(a), SysFreeString(b), SysFreeString(c), SysFreeString(d);
  }
  std::vector<std::wstring> calls;
};

// A column frame holds a stack panel, and the grid is created in the panel. The grid is handed
// just that inner panel, yet the tests expect the outer frame to take its size too, so the nesting
// matters.
class AlbumCoreTitleControlsTest : public lx::testing::CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_spColumn);
    m_spColumn->Create(m_parent, nullptr);
    m_spColumn->SetName(L"ColumnTemplate");
    Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &m_spStack);
    m_spStack->Create(m_spColumn, nullptr);
    m_spStack->SetName(L"ColumnStackPanel");
  }
  // The grid goes first because its destructor takes its frame out of the stack panel, which must
  // still be there.
  void TearDown() override {
    m_grid.reset();
    m_spStack.Release();
    m_spColumn.Release();
    CardFixture::TearDown();
  }
  // MakeList(3, L"n") holds n0, n1 and n2. Zero gives an empty record, not null, and the grid
  // tells the two apart: an empty list clears the cards, a null one makes Create fail.
  CComPtr<IRkData> MakeList(int nItems, const wchar_t* szPrefix = L"a") {
    CComPtr<IRkData> spList;
    Util::Data::CreateRkData(&spList);
    for (int i = 0; i < nItems; ++i) spList->AppendChild(MakeItem((szPrefix + std::to_wstring(i)).c_str()));
    return spList;
  }
  CComPtr<IRkData> ChildOf(IRkData* p, int i) {
    CComPtr<IRkData> sp;
    p->GetChildAt(i, &sp);
    return sp;
  }
  // The key is set before Create so that it is there when the cards are first bound. Assigning
  // m_grid destroys the previous grid, whose frame thus leaves the stack panel before the new one
  // is created in it.
  BOOL MakeGrid(IRkData* pList, int nColumns) {
    m_grid = std::make_unique<CAlbumCoreTitleControls>();
    m_grid->SetColumnKey(L"movie.core");
    return m_grid->Create(m_spStack, pList, L"movie", nColumns, &m_corePage, &m_column);
  }

  CComPtr<IPwElement> m_spColumn;
  CComPtr<IPwElement> m_spStack;
  CoreTitlePage m_corePage;
  std::unique_ptr<CAlbumCoreTitleControls> m_grid;
};

TEST_F(AlbumCoreTitleControlsTest, GridGeometryByItemsAndPositions) {
  struct Case {
    int items, positions;
    int rows;
    LONG cx, cy;
  };
  // A position takes 200, a card of 180 and its left margin of 20, and the panel adds 20 more: 6
  // positions give 6 x 200 + 20 = 1220. A row takes 285, so 12 items in 4 positions fill 3 rows
  // and 855. A short list does not narrow the grid: 1 item in 8 positions still gets 1620.
  const Case cases[] = {
      {7, 6, 2, 1220, 570}, {7, 5, 2, 1020, 570}, {6, 6, 1, 1220, 285}, {12, 4, 3, 820, 855}, {1, 8, 1, 1620, 285},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items, " << c.positions << " positions");
    CComPtr<IRkData> list = MakeList(c.items);
    ASSERT_EQ(MakeGrid(list, c.positions), TRUE);
    EXPECT_EQ(m_grid->GetCardCount(), static_cast<std::size_t>(c.items));
    EXPECT_EQ(m_grid->GetRowCount(), c.rows);
    EXPECT_EQ(SizeOf(m_grid->GetCardStackPanel()).cx, c.cx);
    EXPECT_EQ(SizeOf(m_grid->GetCardStackPanel()).cy, c.cy);
    EXPECT_EQ(SizeOf(m_grid->GetElement()).cy, c.cy);
    EXPECT_EQ(SizeOf(m_spStack).cx, c.cx);
    EXPECT_EQ(SizeOf(m_spColumn).cx, c.cx);
    EXPECT_EQ(SizeOf(m_spColumn).cy, c.cy + 62) << "the column keeps room for its title";
    for (int i = 0; i < c.items; ++i) {
      auto card = m_grid->GetCard(i);
      ASSERT_TRUE(card);
      EXPECT_EQ(card->GetTemplateType(), 34);
      EXPECT_EQ(card->GetItem(), ChildOf(list, i).p) << i;
      const RECT rc = MarginOf(card->GetRootByKind());
      EXPECT_EQ(rc.left, 20) << i;
      // The first row has no top margin and later rows have 19, yet the height counts 266 + 19 =
      // 285 per row, so two rows leave 19 free below them.
      EXPECT_EQ(rc.top, i < c.positions ? 0 : 19) << i;
      EXPECT_EQ(SizeOf(card->GetRootByKind()).cx, 180) << i;
      EXPECT_EQ(SizeOf(card->GetRootByKind()).cy, 266) << i;
    }
    m_grid->Destroy();
  }
}

TEST_F(AlbumCoreTitleControlsTest, ANewListRebindsTrimsOrEmptiesTheCards) {
  CComPtr<IRkData> first = MakeList(7);
  ASSERT_EQ(MakeGrid(first, 6), TRUE);
  struct Case {
    const char* name;
    int items;
    LONG columnHeight;
  };
  // The cases run in turn on the same grid, so the counts go 7, 3, 9, 0. Height follows the rows:
  // 9 items need two, 2 x 285 + 62 = 632, and no items leave the 62 of the title.
  const Case cases[] = {{"3 after 7", 3, 285 + 62}, {"grown to 9", 9, 570 + 62}, {"empty", 0, 62}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> list = MakeList(c.items, L"n");
    ASSERT_EQ(m_grid->ResetChannelList(list, &m_corePage, &m_column), TRUE);
    ASSERT_EQ(m_grid->GetCardCount(), static_cast<std::size_t>(c.items));
    // Starting at -1 keeps a failed count from passing as the zero children of the empty case.
    LONG nChildren = -1;
    m_grid->GetCardStackPanel()->GetChildCount(&nChildren);
    EXPECT_EQ(nChildren, c.items) << "cards past the list leave the panel";
    for (int i = 0; i < c.items; ++i) EXPECT_EQ(m_grid->GetCard(i)->GetItem(), ChildOf(list, i).p) << i;
    EXPECT_EQ(m_grid->GetRowCount(), (c.items + 5) / 6);
    EXPECT_EQ(SizeOf(m_spColumn).cy, c.columnHeight);
  }
}

TEST_F(AlbumCoreTitleControlsTest, AGrowingListKeepsTheCardsOfItemsItAlreadyShows) {
  CComPtr<IRkData> list = MakeList(4);
  ASSERT_EQ(MakeGrid(list, 6), TRUE);
  std::vector<std::shared_ptr<CMovieTemplate>> before;
  // Holding the cards here keeps their addresses in use, so a card created later cannot equal one
  // of these by chance.
  for (int i = 0; i < 4; ++i) before.push_back(m_grid->GetCard(i));
  for (int i = 0; i < 3; ++i) list->AppendChild(MakeItem((L"b" + std::to_wstring(i)).c_str()));
  CComPtr<IRkData> replaced;
  list->RemoveChildAt(1);
  // Inserting null makes a fresh record at index 1 and hands it back. Removal and insertion cancel
  // out in the numbering, so items 2 and 3 keep their places.
  list->InsertChild(nullptr, 1, &replaced);
  replaced->SetString(L"cid", L"r1");
  ASSERT_EQ(m_grid->ResetChannelList(list, &m_corePage, &m_column), TRUE);
  ASSERT_EQ(m_grid->GetCardCount(), 7u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m_grid->GetCard(i), before[i]) << "cards are the grid's own, kept";
  EXPECT_EQ(m_grid->GetCard(1)->GetItem(), ChildOf(list, 1).p) << "the replaced item is bound";
  EXPECT_EQ(m_grid->GetCard(2)->GetItem(), ChildOf(list, 2).p);
  EXPECT_EQ(m_grid->GetCard(6)->GetItem(), ChildOf(list, 6).p);
}

TEST_F(AlbumCoreTitleControlsTest, WithoutParentListOrCardPanelNothingIsBuilt) {
  m_grid = std::make_unique<CAlbumCoreTitleControls>();
  EXPECT_EQ(m_grid->Create(nullptr, MakeList(3), L"movie", 6, &m_corePage, &m_column), FALSE);
  m_grid = std::make_unique<CAlbumCoreTitleControls>();
  EXPECT_EQ(m_grid->Create(m_spStack, nullptr, L"movie", 6, &m_corePage, &m_column), FALSE);
  // This is the grid whose Create has just failed on the null list. A reset does not make up for
  // that: without a card panel it returns FALSE even for a good list.
  EXPECT_EQ(m_grid->ResetChannelList(MakeList(3), &m_corePage, &m_column), FALSE) << "no card panel yet";
  EXPECT_EQ(m_grid->GetCardCount(), 0u);
  m_grid = std::make_unique<CAlbumCoreTitleControls>();
  // Creating stack panels fails from here until the reset below. It is switched on after the
  // fixture has built its own stack panel, which the grid needs as its parent.
  lx::plat::PwFailCreate(__uuidof(IPwStackPanel));
  EXPECT_EQ(m_grid->Create(m_spStack, MakeList(3), L"movie", 6, &m_corePage, &m_column), FALSE);
  lx::plat::PwResetCreateFailures();
  EXPECT_EQ(m_grid->GetCardCount(), 0u);
}

TEST_F(AlbumCoreTitleControlsTest, AHotFilterChoiceReachesThePageOnlyWithAPage) {
  ASSERT_EQ(MakeGrid(MakeList(2), 6), TRUE);
  m_grid->OnHotFilterButtonClick(CString(L"2"), CString(L"5"));
  // The two choices land in the second and third arguments; the first is empty, the fourth is "0"
  // and the number is 0.
  EXPECT_EQ(m_corePage.calls, std::vector<std::wstring>{L"OnHotFilterButtonClick ||2|5|0|0"});
  m_grid->SetCallbacks(nullptr, nullptr);
  m_grid->OnHotFilterButtonClick(CString(L"3"), CString(L"4"));
  EXPECT_EQ(m_corePage.calls.size(), 1u);
}

// As a column callback the grid answers whether its column lies in view
// with the column's own answer; its cards' layout questions get the empty
// answers, since the column gives the grid no provider.
TEST_F(AlbumCoreTitleControlsTest, AsACallbackItAnswersTheColumnsViewAndEmptyLayoutQuestions) {
  ASSERT_EQ(MakeGrid(MakeList(7), 6), TRUE);
  IColumnPanelCallBack& asColumn = *m_grid;
  struct Case {
    const char* name;
    bool withColumn;
    BOOL columnInView;
    BOOL answer;
  };
  // The last case leaves the column's flag TRUE yet expects FALSE: without a column there is
  // nobody to ask, and the answer is out of view.
  const Case cases[] = {
      {"column in view", true, TRUE, TRUE}, {"column out of view", true, FALSE, FALSE}, {"no column", false, TRUE, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_grid->SetCallbacks(&m_corePage, c.withColumn ? &m_column : nullptr);
    m_column.panelInView = c.columnInView;
    EXPECT_EQ(asColumn.QueryColumnPanelIsInVisibleArea(), c.answer);
  }
  m_column.shown = TRUE;
  EXPECT_EQ(asColumn.IsColumnShown(), FALSE) << "every other question keeps its neutral answer";
  EXPECT_EQ(asColumn.GetColumnTemplateMode(), 0);
  EXPECT_EQ(asColumn.GetRowCount(), 2) << "the one row count the column also reads";

  AbstractChannelControl& asLayout = *m_grid;
  const RECT rcNone{};
  EXPECT_EQ(asLayout.GetScrollPanelRect(), rcNone);
  EXPECT_EQ(asLayout.GetScrollViewRect(), rcNone);
  EXPECT_FALSE(asLayout.IsElementInVisibleArea(m_grid->GetCardStackPanel()));
  EXPECT_TRUE(asLayout.GetMovieTemplateManager().expired());
  EXPECT_EQ(asLayout.GetReservedValue1(), 0);
  EXPECT_EQ(asLayout.GetReservedValue2(), 0);
}

// Destroy takes the card panel out and lets go of the page and the column;
// the grid's own frame stays in the column until the grid is deleted.
TEST_F(AlbumCoreTitleControlsTest, DestroyTakesTheCardPanelOutAndTheFrameGoesWithTheGrid) {
  ASSERT_EQ(MakeGrid(MakeList(7), 6), TRUE);
  // References of the test's own keep both elements alive, so their parents can still be read
  // after the grid has let go of them.
  CComPtr<IPwElement> panel(m_grid->GetCardStackPanel());
  CComPtr<IPwElement> frame(m_grid->GetElement());
  m_grid->Destroy();
  CComPtr<IPwElement> parent;
  panel->GetParent(&parent);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(m_grid->GetCardStackPanel());
  EXPECT_EQ(m_grid->GetChannelPageCallBack(), nullptr);
  EXPECT_EQ(m_grid->GetColumnPanelCallBack(), nullptr);
  EXPECT_EQ(m_grid->GetCardCount(), 7u) << "the cards stay until the destructor";
  EXPECT_EQ(m_grid->GetElement(), frame.p);
  LONG n = -1;
  m_spStack->GetChildCount(&n);
  EXPECT_EQ(n, 1);
  CComPtr<IPwElement> frameParent;
  frame->GetParent(&frameParent);
  EXPECT_EQ(frameParent.p, m_spStack.p);
  // Without its card panel the grid lays nothing out; the rows are kept.
  m_grid->Layout(4);
  EXPECT_EQ(m_grid->GetRowCount(), 2);
  // Four positions would give 4 x 200 + 20 = 820, so an unchanged 1220 shows that Layout did
  // nothing. The row count cannot show it, as 7 items fill two rows with four positions as well as
  // with six.
  EXPECT_EQ(SizeOf(m_spColumn).cx, 1220);
  EXPECT_EQ(SizeOf(frame).cy, 570);
  m_grid->OnHotFilterButtonClick(CString(L"2"), CString(L"5"));
  EXPECT_TRUE(m_corePage.calls.empty());
  m_grid.reset();
  m_spStack->GetChildCount(&n);
  EXPECT_EQ(n, 0) << "the grid's frame leaves the column with the grid";
}

}  // namespace

// The list is changed in place and handed in again with a new key: same size, grown from 4 to 6,
// cut from 5 to 2. A card that keeps its record must still be bound again, or it would go on
// carrying movie.core.
TEST_F(AlbumCoreTitleControlsTest, EveryCardIsBoundAgainWithTheCurrentTagOnNewData) {
  struct Case {
    int before, after;
  };
  for (const Case c : {Case{4, 4}, Case{4, 6}, Case{5, 2}}) {
    CComPtr<IRkData> list = MakeList(c.before);
    ASSERT_EQ(MakeGrid(list, 6), TRUE);
    for (int i = c.before; i < c.after; ++i) list->AppendChild(MakeItem((L"b" + std::to_wstring(i)).c_str()));
    while (list->GetChildCount() > c.after) list->RemoveChildAt(list->GetChildCount() - 1);
    m_grid->SetColumnKey(L"movie.core2");
    ASSERT_EQ(m_grid->ResetChannelList(list, &m_corePage, &m_column), TRUE);
    ASSERT_EQ(m_grid->GetCardCount(), static_cast<std::size_t>(c.after));
    for (int i = 0; i < c.after; ++i) {
      EXPECT_EQ(std::wstring(m_grid->GetCard(i)->GetStag().GetString()), L"movie.core2") << c.before << ">" << i;
      EXPECT_EQ(m_grid->GetCard(i)->GetItem(), ChildOf(list, i).p) << c.before << ">" << i;
    }
  }
}
