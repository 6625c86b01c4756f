// The guess-chase strips' page rules: button steps forth and back, offsets
// aligned to their page, the last page that always shows the last n items,
// offsets past the end, short and empty lists and the button states.
#include "FocusImages/GuessChasePaging.h"

#include <gtest/gtest.h>

#include <vector>

namespace gcp = guess_chase_paging;

namespace {

std::vector<long> Walk(long c, long n, long start, bool bNext, int steps) {
  std::vector<long> offsets{start};
  long o = start;
  for (int i = 0; i < steps; ++i) {
    o = gcp::AlignOffset(bNext ? gcp::NextTarget(o, n, c) : gcp::PrevTarget(o, n, c), n, c);
    offsets.push_back(o);
  }
  return offsets;
}

TEST(GuessChasePagingTest, ButtonStepsForthAndBack) {
  struct Case {
    long c, n, start;
    bool bNext;
    std::vector<long> offsets;
  };
  const Case cases[] = {
      {10, 4, 0, true, {0, 4, 6, 6}},   {10, 4, 6, false, {6, 4, 0, 0}},
      {20, 4, 0, true, {0, 4, 8, 12, 16, 16}}, {20, 4, 16, false, {16, 12, 8, 4, 0, 0}},
      {12, 6, 0, true, {0, 6, 6}},      {13, 6, 0, true, {0, 6, 7, 7}},
      {13, 6, 7, false, {7, 6, 0}},     {3, 4, 0, true, {0, 0}},
      {0, 4, 0, true, {0, 0}},          {8, 8, 0, true, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.c << " items, " << c.n << " a page, from " << c.start);
    EXPECT_EQ(Walk(c.c, c.n, c.start, c.bNext, static_cast<int>(c.offsets.size()) - 1), c.offsets);
  }
}

TEST(GuessChasePagingTest, AnOffsetAlignsToItsPageAndNeverPastTheLastItems) {
  struct Case {
    long k, n, c, aligned, page;
  };
  const Case cases[] = {
      {5, 4, 20, 8, 3},  {5, 4, 10, 6, 3},  {4, 4, 20, 4, 2},   {0, 4, 20, 0, 1},  {1, 4, 20, 4, 2},
      {12, 4, 10, 6, 4}, {40, 4, 10, 6, 11}, {2, 4, 3, 0, 2},   {6, 6, 13, 6, 2},  {9, 6, 13, 7, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.k << " at " << c.n << " over " << c.c);
    EXPECT_EQ(gcp::PageOfOffset(c.k, c.n), c.page);
    EXPECT_EQ(gcp::AlignOffset(c.k, c.n, c.c), c.aligned);
  }
  // Unraised, a list shorter than a page starts before its first item.
  EXPECT_EQ(gcp::OffsetOfPage(1, 4, 3), -1);
  EXPECT_EQ(gcp::OffsetOfPage(1, 4, 0), -4);
}

TEST(GuessChasePagingTest, ButtonStates) {
  struct Case {
    long o, n, c;
    long pages;
    bool prev, next;
  };
  const Case cases[] = {
      {0, 4, 10, 3, false, true}, {4, 4, 10, 3, true, true}, {6, 4, 10, 3, true, false},
      {0, 4, 3, 1, false, false}, {0, 4, 4, 1, false, false},
      // An empty list has no page: next stays enabled and moves nothing.
      {0, 4, 0, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.o << " at " << c.n << " over " << c.c);
    EXPECT_EQ(gcp::TotalPages(c.c, c.n), c.pages);
    EXPECT_EQ(gcp::IsPrevEnabled(c.o), c.prev);
    EXPECT_EQ(gcp::IsNextEnabled(c.o, c.n, c.c), c.next);
  }
}

}  // namespace
