// The second grid of a two-grid column: the side list the factory builds
// keeps its size and cards when the column is laid out again, and shows
// inside the column.
#include "ColumnPanel/ColumnPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "PosterCards/MovieTemplate.h"
#include "PosterCards/MoviesControls.h"

namespace {

class PageDouble : public IChannelPageCallBack {};

class ColumnPanelSecondGridTest : public lx::testing::ColumnPanelFixture {
 protected:
  PageDouble m_page;
};

TEST_F(ColumnPanelSecondGridTest, TheSideListKeepsItsSizeAndCardsWhenTheColumnIsLaidOut) {
  struct Case {
    const char* name;
    int nItems;
    int nLayout;
    LONG cy;  // height of the list as built
  };
  // A column made with few items keeps its two rows beside the list.
  const Case cases[] = {
      {"30 items, laid out at its width", 30, 6, 315},
      {"30 items, laid out wider", 30, 8, 315},
      {"made with few items", 4, 6, 315},
  };
  auto marginOf = [](CMoviesControls* grid, int i) {
    RECT margin{-1, -1, -1, -1};
    auto spCard = grid->GetMovieTemplateAt(i).lock();
    if (spCard && spCard->GetRootByKind()) spCard->GetRootByKind()->GetMargin(&margin);
    return margin;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CColumnPanel panel;
    ASSERT_TRUE(panel.Create(m_spStack, lx::testing::MakeColumnModule(1, L"独播", 2, c.nItems), L"tv", 5, &m_page, 6, 0,
                             L"tv", 0, nullptr));
    CMoviesControls* second = panel.GetSecondMoviesControls();
    ASSERT_TRUE(second);
    ASSERT_EQ(static_cast<std::size_t>(c.nItems), second->GetMovieTemplateCount());
    SIZE built{};
    second->GetSize(built);
    EXPECT_EQ(380, built.cx);
    EXPECT_EQ(c.cy, built.cy);
    const RECT first = marginOf(second, 0), other = marginOf(second, 1);
    panel.Layout(c.nLayout);
    SIZE size{};
    second->GetSize(size);
    EXPECT_EQ(built.cx, size.cx);
    EXPECT_EQ(built.cy, size.cy);
    EXPECT_EQ(static_cast<std::size_t>(c.nItems), second->GetMovieTemplateCount());
    // The list's rows keep their rank-list places, not a poster row's.
    for (const auto& [i, want] : {std::pair{0, first}, std::pair{1, other}}) {
      SCOPED_TRACE(i);
      const RECT got = marginOf(second, i);
      EXPECT_EQ(want.left, got.left);
      EXPECT_EQ(want.top, got.top);
      EXPECT_EQ(want.right, got.right);
      EXPECT_EQ(want.bottom, got.bottom);
    }
    EXPECT_EQ(14, other.left);
  }
}

// A two-entry column with too few items for two rows of posters keeps them:
// the list's two columns of five ranks need that height, and every rank the
// list shows lies inside the column, made so or reset or reattached so.
TEST_F(ColumnPanelSecondGridTest, EveryRankOfTheSideListLiesInsideTheColumn) {
  struct Case {
    const char* name;
    int nBuiltItems;  // items of the record the column is made with
    int nItems;       // items of the record it shows (a reset's, when they differ)
    bool bReattach;
  };
  const Case cases[] = {
      {"made with 4 items", 4, 4, false},    {"made with 10 items", 10, 10, false},
      {"reset to 10 items", 30, 10, false},  {"reattached with 10 items", 30, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CColumnPanel panel;
    ASSERT_TRUE(panel.Create(m_spStack, lx::testing::MakeColumnModule(1, L"独播", 2, c.nBuiltItems), L"tv", 5, &m_page,
                             6, 0, L"tv", 0, nullptr));
    if (c.nItems != c.nBuiltItems) {
      CComPtr<IRkData> record = lx::testing::MakeColumnModule(2, L"新", 2, c.nItems);
      if (c.bReattach) {
        ASSERT_TRUE(panel.ReleaseParent());
        panel.ResetParentFrame(m_spStack, record, L"tv", 5, &m_page, 6, 0, 0, nullptr);
        panel.InVisibleArea(0, 1000, FALSE, FALSE);  // the page shows it: its cards are made
      } else {
        panel.ResetColumnList(record, FALSE, FALSE);
      }
    }
    EXPECT_EQ(kColumnModeHoriTwoRows, panel.GetColumnTemplateMode());
    EXPECT_EQ(2, panel.GetRowCount());
    EXPECT_EQ(2, panel.GetMoviesControls()->GetRow());
    CMoviesControls* second = panel.GetSecondMoviesControls();
    ASSERT_TRUE(second);
    ASSERT_LE(static_cast<std::size_t>(c.nItems), second->GetMovieTemplateCount());
    RECT column{};
    panel.GetRootFrame()->GetWindowRect(&column);
    for (int i = 0; i < c.nItems; ++i) {
      SCOPED_TRACE("rank " + std::to_string(i + 1));
      auto spCard = second->GetMovieTemplateAt(i).lock();
      ASSERT_TRUE(spCard && spCard->GetRootByKind());
      RECT rank{};
      spCard->GetRootByKind()->GetWindowRect(&rank);
      EXPECT_LE(column.left, rank.left);
      EXPECT_LE(column.top, rank.top);
      EXPECT_GE(column.right, rank.right);
      EXPECT_GE(column.bottom, rank.bottom);
    }
  }
}

}  // namespace
