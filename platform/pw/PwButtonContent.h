#pragma once
// Where a button's icon, caption and state picture go. The content measure
// and the paint both take their places from this one plan, so a button sized
// to its content holds everything it paints.
#include "win/Windows.h"

namespace lx::plat {

// Slot 320's values: the state picture at its own size right of the
// caption; the icon just left of the caption, the two centred together; the
// icon just right of the caption, the two centred together.
constexpr LONG kPwButtonFaceAfterCaption = 2;
constexpr LONG kPwButtonIconBesideCaption = 3;
constexpr LONG kPwButtonIconAfterCaption = 4;
// Between an icon and its caption, and between a caption and a state
// picture after it.
constexpr LONG kPwButtonIconGap = 4;
// Slot 294's values: the content laid from the left at the indent of pair
// 298 (its first value), either the caption alone, the icon left out, or the
// icon first and the caption after it. Unset, the caption is centred.
constexpr LONG kPwButtonIconThenCaptionFromLeft = 0;
constexpr LONG kPwButtonCaptionFromLeft = 1;
constexpr LONG kPwButtonCaptionCentred = -1;
constexpr LONG kPwButtonFaceGap = 2;
// What a caption alone keeps of its plate at either end when the plate
// would hold it with less (a face wider than it is tall): three tenths of
// the plate's height (10 px on a 34 px plate), never less than the gap an
// icon keeps before its caption, so a grown plate reads as the narrow one
// does instead of running its edges into the caption.
LONG PwButtonPlateGap(SIZE face);

struct PwButtonContentInput {
  SIZE icon{};     // the icon's own size; 0 x 0 without one
  SIZE caption{};  // the caption's measured size; 0 wide without one
  SIZE face{};     // the state picture's own size; 0 x 0 without one
  LONG nPlacement = 0;  // slot 320
  LONG nCaptionPlace = kPwButtonCaptionCentred;  // slot 294
  LONG nIndent = 0;     // pair 298's first value, with slot 294 set
  bool bPad = false;    // slot 348 set
  RECT pad{};
};

struct PwButtonContentPlan {
  RECT icon{};           // empty without an icon or when it is left out
  RECT caption{};        // the box the caption is drawn in
  bool bCaptionCentred = true;  // across its box; else from its left
  RECT face{};           // where the state picture goes
};

// The content size the button needs (before its own size and any limit).
SIZE PwButtonContentSize(const PwButtonContentInput& in);
// The places in the button's rectangle rc.
PwButtonContentPlan PwPlanButtonContent(const RECT& rc, const PwButtonContentInput& in);

}  // namespace lx::plat
