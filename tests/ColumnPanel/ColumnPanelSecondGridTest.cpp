// The second grid of a two-grid column: the side list the factory builds
// keeps its size and cards when the column is laid out again.
#include "ColumnPanel/ColumnPanel.h"

#include <gtest/gtest.h>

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
  // A column made small drops to one row, where the list takes the height of
  // a list outside a two-row column.
  const Case cases[] = {
      {"30 items, laid out at its width", 30, 6, 315},
      {"30 items, laid out wider", 30, 8, 315},
      {"made small", 4, 6, 620},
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

}  // namespace
