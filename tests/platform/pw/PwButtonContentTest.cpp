// A button's content plan: the size the content measure asks for holds every
// place the paint gives the icon, the caption and the state picture.
#include "pw/PwButtonContent.h"

#include <gtest/gtest.h>

namespace {

using lx::plat::PwButtonContentInput;
using lx::plat::PwButtonContentSize;
using lx::plat::PwPlanButtonContent;

LONG Width(const RECT& r) { return r.right - r.left; }

TEST(PwButtonContentTest, TheMeasuredSizeHoldsWhatIsPainted) {
  struct Case {
    const char* name;
    SIZE icon, caption, face;
    LONG nPlacement;
    bool bPad;
    RECT pad;
    SIZE expected;     // the content size
    LONG nRightRoom;   // between the caption's box and the right edge
  };
  const Case cases[] = {
      {"caption alone", {}, {48, 16}, {}, 0, false, {}, {48, 16}, 0},
      {"caption on a plate", {}, {48, 16}, {24, 24}, 0, false, {}, {48, 16}, 0},
      {"icon alone", {24, 24}, {}, {24, 24}, 0, false, {}, {24, 24}, 0},
      {"icon and caption, no plate", {24, 24}, {48, 16}, {}, 0, false, {}, {76, 24}, 0},
      // The live rows' "正在直播": the caption ends the gap away from the edge.
      {"icon and caption on a plate", {24, 24}, {48, 16}, {24, 24}, 0, false, {}, {80, 24}, 4},
      {"icon beside the caption on a plate", {16, 16}, {60, 18}, {24, 24}, 3, false, {}, {84, 18}, 4},
      {"state picture after the caption", {}, {48, 16}, {24, 24}, 2, false, {}, {74, 24}, 26},
      {"icon, caption, state picture after", {12, 12}, {48, 16}, {24, 24}, 2, false, {}, {90, 24}, 26},
      {"padded caption on a plate with icon", {24, 24}, {48, 16}, {24, 24}, 0, true, {6, 2, 8, 2}, {94, 28}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PwButtonContentInput in;
    in.icon = c.icon;
    in.caption = c.caption;
    in.face = c.face;
    in.nPlacement = c.nPlacement;
    in.bPad = c.bPad;
    in.pad = c.pad;
    const SIZE size = PwButtonContentSize(in);
    EXPECT_EQ(size.cx, c.expected.cx);
    EXPECT_EQ(size.cy, c.expected.cy);
    const RECT rc{10, 5, 10 + size.cx, 5 + size.cy};
    const auto plan = PwPlanButtonContent(rc, in);
    if (c.caption.cx > 0) {
      EXPECT_GE(Width(plan.caption), c.caption.cx) << "the caption's box holds the measured caption";
      EXPECT_GE(plan.caption.left, rc.left);
      EXPECT_EQ(rc.right - plan.caption.right, c.nRightRoom);
    }
    if (c.icon.cx > 0) {
      EXPECT_GE(plan.icon.left, rc.left);
      EXPECT_LE(plan.icon.right, rc.right);
      EXPECT_EQ(Width(plan.icon), c.icon.cx);
      if (c.caption.cx > 0) EXPECT_LE(plan.icon.right + 4, plan.caption.left) << "the gap before the caption";
    }
    if (c.nPlacement == 2 && c.caption.cx > 0) {
      EXPECT_EQ(plan.face.right, rc.right);
      EXPECT_EQ(Width(plan.face), c.face.cx);
      EXPECT_LE(plan.caption.right + 2, plan.face.left);
      EXPECT_FALSE(plan.bCaptionCentred);
    } else if (c.face.cx > 0) {
      EXPECT_EQ(plan.face.left, rc.left) << "the plate covers the button";
      EXPECT_EQ(plan.face.right, rc.right);
    }
  }
}

// A button narrower than its content (a limit or a fixed size): the icon is
// cut to the button, the caption's box never starts left of the icon's end.
TEST(PwButtonContentTest, ANarrowButtonKeepsItsPlacesInside) {
  PwButtonContentInput in;
  in.icon = {24, 24};
  in.caption = {48, 16};
  in.face = {24, 24};
  const RECT rc{0, 0, 20, 24};
  const auto plan = PwPlanButtonContent(rc, in);
  EXPECT_EQ(plan.icon.right, 20);
  EXPECT_GE(plan.caption.right, plan.caption.left);
}

}  // namespace
