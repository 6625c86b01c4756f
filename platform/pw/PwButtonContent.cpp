#include "pw/PwButtonContent.h"

#include <algorithm>

namespace lx::plat {

namespace {

bool HasCaption(const PwButtonContentInput& in) { return in.caption.cx > 0; }
bool HasIcon(const PwButtonContentInput& in) { return in.icon.cx > 0 && in.icon.cy > 0; }
bool HasFace(const PwButtonContentInput& in) { return in.face.cx > 0 && in.face.cy > 0; }
bool FromLeft(const PwButtonContentInput& in) {
  return in.nCaptionPlace == kPwButtonIconThenCaptionFromLeft || in.nCaptionPlace == kPwButtonCaptionFromLeft;
}
// Laid from the left for the caption alone, the icon is left out.
bool DrawsIcon(const PwButtonContentInput& in) { return HasIcon(in) && in.nCaptionPlace != kPwButtonCaptionFromLeft; }
LONG Indent(const PwButtonContentInput& in) { return FromLeft(in) ? std::max<LONG>(0, in.nIndent) : 0; }
bool FaceAfterCaption(const PwButtonContentInput& in) {
  return HasFace(in) && HasCaption(in) && in.nPlacement == kPwButtonFaceAfterCaption;
}
// An icon and a caption on a plate: the caption ends as far from the plate's
// right edge as it starts from the icon, instead of running into the edge.
LONG CaptionEndGap(const PwButtonContentInput& in) {
  return DrawsIcon(in) && HasCaption(in) && HasFace(in) && !FaceAfterCaption(in) ? kPwButtonIconGap : 0;
}

// A caption alone, centred on a plate stretched under it, that leaves less
// than the plate gap at either end of the plate as it was drawn (as wide as
// the plate, or wider): the plate grows to keep the gap at both ends instead
// of running its edges into the caption's first and last glyphs. A caption
// that leaves the gap keeps the plate's width; a face as tall as it is wide
// or taller is an icon or a strip made to stretch under any caption, not a
// plate; the padding of slot 348, where a layout sets one, decides instead.
bool CaptionOutgrowsPlate(const PwButtonContentInput& in) {
  return HasFace(in) && HasCaption(in) && !DrawsIcon(in) && !FaceAfterCaption(in) && !FromLeft(in) && !in.bPad &&
         in.face.cx > in.face.cy && in.caption.cx + 2 * PwButtonPlateGap(in.face) > in.face.cx;
}

// The button's rectangle less its padding when it pads.
RECT PaddedBox(const RECT& rc, const PwButtonContentInput& in) {
  RECT box = rc;
  if (in.bPad) {
    box.left += in.pad.left;
    box.top += in.pad.top;
    box.right -= in.pad.right;
    box.bottom -= in.pad.bottom;
  }
  return box;
}

// The icon (when drawn) and the caption from the padded left edge plus the
// indent, the caption after the icon and its gap: captions of one indent
// start in one column whatever their lengths.
void PlanFromLeft(const RECT& rc, const PwButtonContentInput& in, PwButtonContentPlan* plan) {
  const RECT box = PaddedBox(rc, in);
  const LONG cyBox = std::max<LONG>(0, box.bottom - box.top);
  LONG x = std::min<LONG>(box.left + Indent(in), std::max(box.left, box.right));
  if (DrawsIcon(in)) {
    const LONG w = std::max<LONG>(0, std::min<LONG>(in.icon.cx, rc.right - x)), h = std::min<LONG>(in.icon.cy, cyBox);
    const LONG y = box.top + (cyBox - h) / 2;
    plan->icon = RECT{x, y, x + w, y + h};
    x += w + (HasCaption(in) ? kPwButtonIconGap : 0);
  }
  plan->caption.left = x;
  plan->caption.top = box.top;
  plan->caption.bottom = box.bottom;
  plan->caption.right = std::max<LONG>(x, std::min(box.right, plan->caption.right - (in.bPad ? in.pad.right : 0)) -
                                              CaptionEndGap(in));
  plan->bCaptionCentred = false;
}

// The caption first, the gap, then the icon, the two centred together in the
// padded box. On a plate the caption starts the gap away from the plate's
// edge before it (the same room the icon-first order keeps after it). A box
// too narrow for both keeps the caption whole and cuts the icon.
void PlanIconAfterCaption(const RECT& rc, const PwButtonContentInput& in, PwButtonContentPlan* plan) {
  const RECT box = PaddedBox(rc, in);
  const LONG cxBox = std::max<LONG>(0, box.right - box.left), cyBox = std::max<LONG>(0, box.bottom - box.top);
  const LONG lead = std::min<LONG>(CaptionEndGap(in), cxBox);
  const LONG cxCaption = std::min<LONG>(in.caption.cx, cxBox - lead);
  const LONG w = std::clamp<LONG>(cxBox - lead - cxCaption - kPwButtonIconGap, 0, in.icon.cx);
  const LONG h = std::min<LONG>(in.icon.cy, cyBox);
  const LONG cxGroup = lead + cxCaption + (w > 0 ? kPwButtonIconGap + w : 0);
  const LONG x = box.left + (cxBox - cxGroup) / 2;
  const LONG xIcon = x + cxGroup - w, y = box.top + (cyBox - h) / 2;
  plan->icon = w > 0 ? RECT{xIcon, y, xIcon + w, y + h} : RECT{};
  plan->caption = RECT{x + lead, box.top, x + lead + cxCaption, box.bottom};
  plan->bCaptionCentred = false;
}

}  // namespace

LONG PwButtonPlateGap(SIZE face) { return std::max<LONG>(kPwButtonIconGap, face.cy * 3 / 10); }

SIZE PwButtonContentSize(const PwButtonContentInput& in) {
  SIZE t = HasCaption(in) ? in.caption : SIZE{0, in.caption.cy};
  if (DrawsIcon(in)) {
    t.cx = HasCaption(in) ? in.icon.cx + kPwButtonIconGap + t.cx + CaptionEndGap(in) : in.icon.cx;
    t.cy = std::max(t.cy, in.icon.cy);
  }
  if (t.cx > 0) t.cx += Indent(in);
  if (CaptionOutgrowsPlate(in)) t.cx += 2 * PwButtonPlateGap(in.face);
  if (FaceAfterCaption(in)) {
    t.cx += kPwButtonFaceGap + in.face.cx;
    t.cy = std::max(t.cy, in.face.cy);
  }
  if (in.bPad && t.cx > 0) {
    t.cx = std::max<LONG>(0, t.cx + in.pad.left + in.pad.right);
    t.cy = std::max<LONG>(0, t.cy + in.pad.top + in.pad.bottom);
  }
  return t;
}

PwButtonContentPlan PwPlanButtonContent(const RECT& rc, const PwButtonContentInput& in) {
  PwButtonContentPlan plan;
  plan.caption = rc;
  plan.face = rc;
  const LONG cxBox = rc.right - rc.left, cyBox = rc.bottom - rc.top;
  if (FaceAfterCaption(in)) {
    const LONG w = std::min<LONG>(in.face.cx, cxBox), h = std::min<LONG>(in.face.cy, cyBox);
    const LONG x = rc.right - w, y = rc.top + (cyBox - h) / 2;
    plan.face = RECT{x, y, x + w, y + h};
    plan.caption.right = std::max<LONG>(rc.left, x - kPwButtonFaceGap);
    plan.bCaptionCentred = false;
  }
  if (FromLeft(in)) {
    PlanFromLeft(rc, in, &plan);
    return plan;
  }
  if (HasIcon(in) && HasCaption(in) && in.nPlacement == kPwButtonIconAfterCaption) {
    PlanIconAfterCaption(rc, in, &plan);
    return plan;
  }
  if (HasIcon(in)) {
    const LONG w = std::min<LONG>(in.icon.cx, cxBox), h = std::min<LONG>(in.icon.cy, cyBox);
    LONG x = HasCaption(in) ? rc.left : rc.left + (cxBox - w) / 2;
    const bool bBeside = HasCaption(in) && in.nPlacement == kPwButtonIconBesideCaption;
    if (bBeside) {
      const LONG cxGroup = std::min<LONG>(w + kPwButtonIconGap + in.caption.cx + CaptionEndGap(in), cxBox);
      x = rc.left + (cxBox - cxGroup) / 2;
      plan.bCaptionCentred = false;
    }
    const LONG y = rc.top + (cyBox - h) / 2;
    plan.icon = RECT{x, y, x + w, y + h};
    plan.caption.left = x + w + kPwButtonIconGap;
    plan.caption.right = std::max<LONG>(plan.caption.left, plan.caption.right - CaptionEndGap(in));
  }
  if (in.bPad) {
    plan.caption.left += in.pad.left;
    plan.caption.top += in.pad.top;
    plan.caption.right -= in.pad.right;
    plan.caption.bottom -= in.pad.bottom;
  }
  return plan;
}

}  // namespace lx::plat
