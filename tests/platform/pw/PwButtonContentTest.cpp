// A button's content plan: the size the content measure asks for holds every
// place the paint gives the icon, the caption and the state picture.
#include "pw/PwButtonContent.h"

#include <gtest/gtest.h>

#include <string>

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
    LONG nCaptionPlace = -1;  // slot 294, -1 unset
    LONG nIndent = 0;         // pair 298's first value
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
      // Slot 294: from the left at the indent; 1 leaves the icon out.
      {"caption alone from the left, indented", {}, {48, 16}, {}, 0, true, {6, 0, 19, 0}, {89, 16}, 19, 1, 16},
      {"icon left out of an indented caption", {24, 24}, {48, 16}, {}, 0, true, {6, 0, 19, 0}, {89, 16}, 19, 1, 16},
      {"icon then caption from the left", {24, 24}, {48, 16}, {}, 0, true, {6, 0, 19, 0}, {101, 24}, 19, 0, 0},
      {"icon then caption at an indent", {24, 24}, {48, 16}, {}, 0, false, {}, {86, 24}, 0, 0, 10},
      {"icon then caption on a plate", {24, 24}, {48, 16}, {24, 24}, 0, false, {}, {80, 24}, 4, 0, 0},
      {"a state picture after a caption from the left", {}, {48, 16}, {24, 24}, 2, false, {}, {82, 24}, 26, 1, 8},
      {"a negative indent counts as none", {}, {48, 16}, {}, 0, false, {}, {48, 16}, 0, 1, -7},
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
    in.nCaptionPlace = c.nCaptionPlace;
    in.nIndent = c.nIndent;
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
    if (c.icon.cx > 0 && c.nCaptionPlace == 1) {
      EXPECT_EQ(Width(plan.icon), 0) << "no place for the icon left out";
    } else if (c.icon.cx > 0) {
      EXPECT_GE(plan.icon.left, rc.left);
      EXPECT_LE(plan.icon.right, rc.right);
      EXPECT_EQ(Width(plan.icon), c.icon.cx);
      if (c.caption.cx > 0) {
        EXPECT_LE(plan.icon.right + 4, plan.caption.left) << "the gap before the caption";
      }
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

// Slot 294 over the strip's 185 x 26 row with its 6, 0, 19, 0 padding: unset
// (or a value it does not know) the caption is centred in what the icon at
// the left edge leaves; 1 sets the caption alone at the indent of pair 298;
// 0 sets the icon at the indent and the caption after it.
TEST(PwButtonContentTest, SlotTwoNinetyFourLaysTheContentFromTheLeftAtTheIndent) {
  struct Case {
    const char* name;
    SIZE icon, caption;
    LONG nCaptionPlace, nIndent;
    RECT icon_;  // where the icon goes, empty when it is left out
    LONG captionLeft, captionRight;
    bool bCentred;
  };
  const RECT rc{100, 0, 285, 26};
  const Case cases[] = {
      {"unset: icon at the edge, caption centred in the rest", {24, 24}, {80, 16}, -1, 16, {100, 1, 124, 25}, 134,
       266, true},
      {"unset without an icon: the whole padded row", {}, {80, 16}, -1, 16, {}, 106, 266, true},
      {"an unknown value counts as unset", {24, 24}, {80, 16}, 2, 16, {100, 1, 124, 25}, 134, 266, true},
      {"1: the caption alone at the indent", {}, {80, 16}, 1, 16, {}, 122, 266, false},
      {"1: an icon it holds is left out", {24, 24}, {80, 16}, 1, 16, {}, 122, 266, false},
      {"1 without an indent", {24, 24}, {80, 16}, 1, 0, {}, 106, 266, false},
      {"0: icon at the padding, caption after its gap", {24, 24}, {80, 16}, 0, 0, {106, 1, 130, 25}, 134, 266, false},
      {"0: the indent moves both", {12, 12}, {80, 16}, 0, 16, {122, 7, 134, 19}, 138, 266, false},
      {"0 without an icon: the caption at the indent", {}, {80, 16}, 0, 16, {}, 122, 266, false},
      {"0 with an icon and no caption", {24, 24}, {}, 0, 0, {106, 1, 130, 25}, 130, 266, false},
      {"an indent past the row stops at its end", {}, {80, 16}, 1, 400, {}, 266, 266, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PwButtonContentInput in;
    in.icon = c.icon;
    in.caption = c.caption;
    in.bPad = true;
    in.pad = RECT{6, 0, 19, 0};
    in.nCaptionPlace = c.nCaptionPlace;
    in.nIndent = c.nIndent;
    const auto plan = PwPlanButtonContent(rc, in);
    if (c.icon_.right > c.icon_.left) {
      EXPECT_EQ(plan.icon.left, c.icon_.left);
      EXPECT_EQ(plan.icon.top, c.icon_.top);
      EXPECT_EQ(plan.icon.right, c.icon_.right);
      EXPECT_EQ(plan.icon.bottom, c.icon_.bottom);
    } else {
      EXPECT_EQ(Width(plan.icon), 0);
    }
    EXPECT_EQ(plan.caption.left, c.captionLeft);
    EXPECT_EQ(plan.caption.right, c.captionRight);
    EXPECT_EQ(plan.caption.top, 0);
    EXPECT_EQ(plan.caption.bottom, 26);
    EXPECT_EQ(plan.bCaptionCentred, c.bCentred);
  }
}

// A caption after an icon of width w (slot 294 at 0, no indent) starts in the
// column of captions indented by w and the gap (slot 294 at 1), whatever the
// captions' lengths: a chosen title with its icon keeps its column.
TEST(PwButtonContentTest, ACaptionAfterItsIconStartsInTheColumnOfIndentedCaptions) {
  for (LONG w : {12L, 16L, 24L}) {
    for (LONG cxCaption : {30L, 80L, 150L}) {
      SCOPED_TRACE("icon " + std::to_string(w) + ", caption " + std::to_string(cxCaption));
      const RECT rc{281, 677, 466, 703};
      PwButtonContentInput chosen, other;
      chosen.bPad = other.bPad = true;
      chosen.pad = other.pad = RECT{6, 0, 19, 0};
      chosen.icon = other.icon = SIZE{w, w};
      chosen.caption = SIZE{cxCaption, 16};
      other.caption = SIZE{cxCaption / 2 + 7, 16};
      chosen.nCaptionPlace = 0;
      other.nCaptionPlace = 1;
      other.nIndent = w + lx::plat::kPwButtonIconGap;
      const auto a = PwPlanButtonContent(rc, chosen), b = PwPlanButtonContent(rc, other);
      EXPECT_EQ(a.caption.left, b.caption.left);
      EXPECT_EQ(a.icon.right + lx::plat::kPwButtonIconGap, a.caption.left) << "the icon just before its caption";
      EXPECT_EQ(a.icon.left, rc.left + 6);
      EXPECT_EQ(Width(b.icon), 0);
    }
  }
}

// Slot 320 at 4: the caption, the gap, then the icon, centred together in the
// padded box; the content size is the one of the icon-first order. A button
// narrower than the two keeps its caption whole and cuts the icon, and an
// icon without a caption stays centred.
TEST(PwButtonContentTest, SlotThreeTwentyAtFourSetsTheIconAfterTheCaption) {
  struct Case {
    const char* name;
    SIZE icon, caption, face;
    bool bPad;
    RECT pad;
    RECT rc;  // empty: the measured content size at 10, 5
    RECT icon_, caption_;
  };
  const Case cases[] = {
      {"auto-sized, no plate", {12, 12}, {30, 16}, {}, false, {}, {}, {44, 7, 56, 19}, {10, 5, 40, 21}},
      {"wider than the two: centred together", {12, 12}, {48, 16}, {}, false, {}, {0, 0, 75, 16}, {57, 2, 69, 14},
       {5, 0, 53, 16}},
      {"on a plate: the gap before the caption", {16, 16}, {60, 18}, {24, 24}, false, {}, {}, {78, 6, 94, 22},
       {14, 5, 74, 23}},
      {"padded", {12, 12}, {30, 16}, {}, true, {6, 2, 8, 2}, {}, {50, 9, 62, 21}, {16, 7, 46, 23}},
      // The right-chase panel's 48 wide "更多": the caption stays whole.
      {"narrower than the two: the icon is cut", {12, 12}, {48, 16}, {}, false, {}, {0, 0, 60, 16}, {52, 2, 60, 14},
       {0, 0, 48, 16}},
      {"narrower than the caption: no icon", {12, 12}, {48, 16}, {}, false, {}, {0, 0, 30, 16}, {}, {0, 0, 30, 16}},
      {"an icon without a caption", {12, 12}, {0, 16}, {}, false, {}, {0, 0, 40, 20}, {14, 4, 26, 16}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PwButtonContentInput in;
    in.icon = c.icon;
    in.caption = c.caption;
    in.face = c.face;
    in.nPlacement = lx::plat::kPwButtonIconAfterCaption;
    in.bPad = c.bPad;
    in.pad = c.pad;
    PwButtonContentInput before = in;
    before.nPlacement = lx::plat::kPwButtonIconBesideCaption;
    const SIZE size = PwButtonContentSize(in), sizeBefore = PwButtonContentSize(before);
    EXPECT_EQ(size.cx, sizeBefore.cx);
    EXPECT_EQ(size.cy, sizeBefore.cy);
    const RECT rc = c.rc.right > c.rc.left ? c.rc : RECT{10, 5, 10 + size.cx, 5 + size.cy};
    const auto plan = PwPlanButtonContent(rc, in);
    EXPECT_EQ(plan.icon.left, c.icon_.left);
    EXPECT_EQ(plan.icon.top, c.icon_.top);
    EXPECT_EQ(plan.icon.right, c.icon_.right);
    EXPECT_EQ(plan.icon.bottom, c.icon_.bottom);
    if (c.caption.cx > 0) {
      EXPECT_EQ(plan.caption.left, c.caption_.left);
      EXPECT_EQ(plan.caption.top, c.caption_.top);
      EXPECT_EQ(plan.caption.right, c.caption_.right);
      EXPECT_EQ(plan.caption.bottom, c.caption_.bottom);
      EXPECT_FALSE(plan.bCaptionCentred) << "drawn from the left of its box, next to the icon";
      if (Width(plan.icon) > 0) {
        EXPECT_LE(plan.caption.right + lx::plat::kPwButtonIconGap, plan.icon.left);
      }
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
