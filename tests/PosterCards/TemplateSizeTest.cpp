/*
 * Checks selected entries of g_szTemplateSize, which is indexed by card type, against literal
 * widths and heights, and then the strip height.
 */
#include "PosterCards/TemplateSize.h"

#include <gtest/gtest.h>

TEST(TemplateSize, SharedAndEmptySizes) {
  for (int type : {0, 12, 13, 29, 32, 45, 49}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(g_szTemplateSize[type].cx, 0);
    EXPECT_EQ(g_szTemplateSize[type].cy, 0);
  }
  // Types listed together must each measure cx by cy: 21, 23 and 24 are all 180 by 54.
  struct Case {
    std::initializer_list<int> types;
    LONG cx, cy;
  } shared[] = {
      {{21, 23, 24}, 180, 54}, {{41, 43}, 380, 110}, {{42, 44}, 380, 78}, {{55, 56, 57, 58}, 180, 179},
      {{1}, 180, 150},         {{2}, 180, 300},      {{17}, 114, 34},     {{34}, 180, 266},
  };
  for (const auto& c : shared)
    for (int type : c.types) {
      SCOPED_TRACE(type);
      EXPECT_EQ(g_szTemplateSize[type].cx, c.cx);
      EXPECT_EQ(g_szTemplateSize[type].cy, c.cy);
    }
  EXPECT_EQ(g_nTemplateStripHeight, 34);
}
