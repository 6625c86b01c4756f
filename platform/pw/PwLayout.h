#pragma once
// Layout helpers shared by the kinds.
#include "pw/PwNode.h"

namespace lx::plat {

struct PwAnchorSpec {
  char h = 'L';  // L, C, R: where the element stands horizontally
  char v = 'T';  // T, C, B
  bool toRight = false, toLeft = false, toBottom = false, toTop = false;  // stretched to that edge
};
PwAnchorSpec PwParseAnchor(int nAnchor);
// Where a centred length starts in an extent: centred in the room its
// margins leave, so that an auto size of margins plus length fits it.
inline LONG PwCentredStart(LONG extent, LONG mNear, LONG mFar, LONG len) { return mNear + (extent - mNear - mFar - len) / 2; }
// The child's rectangle in a W x H box by its anchor, margins and position.
RECT PwPlaceAnchored(CPwNode* pChild, LONG W, LONG H);
void PwArrangeCanvas(CPwNode* pNode, LONG W, LONG H);

}  // namespace lx::plat
