// The short-to-long column's share of its layout: the strip's card columns
// and the player frame's size per column count, counts outside 4 to 8 taking
// the nearest.
#include <gtest/gtest.h>

#include "FeedColumns/ShortToLongVideoControls.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace {

using ShortToLongGeometry = lx::testing::VideoStoreFixture;

TEST_F(ShortToLongGeometry, StripColumnsAndPlayerSizePerColumnCount) {
  struct Case {
    int nColumnCount;
    int nStripColumns;
    int nPlayerWidth;
    int nPlayerHeight;
  } cases[] = {
      {4, 1, 580, 382},  {5, 2, 580, 382},  {6, 2, 780, 438},  {7, 3, 780, 438},
      {8, 4, 780, 438},  {3, 1, 580, 382},  {0, 1, 580, 382},  {-1, 1, 580, 382},
      {9, 4, 780, 438},  {100, 4, 780, 438},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nColumnCount);
    const CShortToLongVideoControls::Geometry g = CShortToLongVideoControls::GetGeometry(c.nColumnCount);
    EXPECT_EQ(g.nStripColumns, c.nStripColumns);
    EXPECT_EQ(g.nPlayerWidth, c.nPlayerWidth);
    EXPECT_EQ(g.nPlayerHeight, c.nPlayerHeight);
  }
}

}  // namespace
