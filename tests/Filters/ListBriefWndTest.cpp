// Whether a card shows enough of itself in the list's view for the brief
// window: whole in mode 1, at most 30 % of its height outside otherwise.
#include "Filters/ListBriefWnd.h"

#include <gtest/gtest.h>

namespace {

struct ShownCase {
  const char* name;
  LONG top, bottom;  // the card's, in a view from 100 to 600
  int mode;
  bool shown;
};

TEST(ListBriefWndTest, CardShownAtTheViewsEdges) {
  const RECT view{0, 100, 900, 600};
  const ShownCase cases[] = {
      {"mode 1 whole inside", 200, 300, 1, true},
      {"mode 1 on both edges", 100, 600, 1, true},
      {"mode 1 one pixel above", 99, 199, 1, false},
      {"mode 1 one pixel below", 501, 601, 1, false},
      {"mode 0 whole inside", 200, 300, 0, true},
      {"mode 0 30 px above", 70, 170, 0, true},
      {"mode 0 31 px above", 69, 169, 0, false},
      {"mode 0 30 px below", 530, 630, 0, true},
      {"mode 0 31 px below", 531, 631, 0, false},
      {"mode 2 31 px above", 69, 169, 2, false},
      {"mode 2 taller card, 60 px above", 40, 240, 2, true},
      {"mode 2 taller card, 61 px above", 39, 239, 2, false},
  };
  for (const auto& c : cases) {
    const RECT card{10, c.top, 210, c.bottom};
    EXPECT_EQ(CListBriefWnd::CardShown(card, view, c.mode), c.shown) << c.name;
  }
}

TEST(ListBriefWndTest, NoWindowNoTagAndNothingShown) {
  CListBriefWnd wnd;
  EXPECT_TRUE(wnd.GetStag().IsEmpty());
  EXPECT_EQ(wnd.Get(), nullptr);
  EXPECT_FALSE(wnd.AnchorIfShown(nullptr, 1, nullptr));
}

}  // namespace
