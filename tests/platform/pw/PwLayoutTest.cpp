// The layout pass: anchors and margins, content sizing,
// stacks, docks, grids, scroll extents, laziness and size messages.
#include "PwTestSupport.h"
#include "pw/PwInput.h"

using namespace pwtest;

namespace {

class PwLayoutTest : public PwFixture {
 protected:
  CComPtr<IPwFrame> Box(LONG cx, LONG cy) {
    auto root = Make<IPwFrame>(nullptr, L"box");
    root->SetSize(cx, cy);
    m_roots.push_back(root);
    return root;
  }
  void TearDown() override {
    for (auto& r : m_roots) r->Destroy();
    PwFixture::TearDown();
  }
  // The parents of the inset tests: a frame, a row or a column stack.
  enum Parent { kFrame, kRow, kColumn };
  CComPtr<IPwElement> InsetParent(IPwElement* pBox, Parent kind) {
    if (kind == kFrame) return CComPtr<IPwElement>(Make<IPwFrame>(pBox, L"parent").p);
    auto stack = Make<IPwStackPanel>(pBox, L"parent");
    stack->SetOrientation(kind == kRow ? PwStack_Horizontal : PwStack_Vertical);
    return CComPtr<IPwElement>(stack.p);
  }
  std::vector<CComPtr<IPwFrame>> m_roots;
};

TEST_F(PwLayoutTest, AnchorsPlaceAndStretchWithinMargins) {
  struct Case {
    const wchar_t* anchor;
    POINT pos;
    RECT expected;
  };
  const Case cases[] = {
      {L"TOPLEFT", {0, 0}, {5, 6, 25, 16}},
      {L"TOPLEFT", {3, 4}, {8, 10, 28, 20}},
      {L"TOPRIGHT", {0, 0}, {173, 6, 193, 16}},
      {L"BOTTOMLEFT", {0, 0}, {5, 82, 25, 92}},
      {L"BOTTOMRIGHT", {0, 0}, {173, 82, 193, 92}},
      {L"CENTER", {0, 0}, {89, 44, 109, 54}},
      {L"TOPCENTER", {0, 0}, {89, 6, 109, 16}},
      {L"LEFTCENTER", {0, 0}, {5, 44, 25, 54}},
      {L"TOPLEFT,RIGHT", {0, 0}, {5, 6, 193, 16}},
      {L"TOPLEFT,BOTTOM", {0, 0}, {5, 6, 25, 92}},
      {L"TOPLEFT,BOTTOMRIGHT", {0, 0}, {5, 6, 193, 92}},
      {L"BOTTOMLEFT,RIGHT", {0, 0}, {5, 82, 193, 92}},
      {L"TOPCENTER,RIGHT", {0, 0}, {105, 6, 193, 16}},
      {L"TOPCENTER,BOTTOM", {0, 0}, {89, 6, 109, 92}},
      {L"", {0, 0}, {5, 6, 25, 16}},
  };
  auto box = Box(200, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    auto child = Make<IPwFrame>(box, L"child");
    child->SetSize(20, 10);
    child->SetMargin(5, 6, 7, 8);
    child->SetPos(c.pos.x, c.pos.y);
    ASSERT_EQ(S_OK, child->SetAnchor(c.anchor));
    EXPECT_EQ(c.expected, RectOf(child));
    child->Destroy();
  }
}

// A centred child stands in the middle of what its margins leave: in a
// parent sized to it (margins plus size) it fits exactly.
TEST_F(PwLayoutTest, ACentredChildInAStackStandsInTheRoomItsMarginsLeave) {
  struct Case {
    const wchar_t* anchor;
    RECT margin;      // of the 40 x 24 child
    LONG sibling;     // height of a 10 px wide sibling without margins; 0: none
    LONG stackH;      // the auto-sized stack's height
    LONG top;         // the child's top
  };
  const Case cases[] = {
      {L"LEFTCENTER", {0, 10, 0, 0}, 0, 34, 10},
      {L"LEFTCENTER", {0, 0, 0, 10}, 0, 34, 0},
      {L"LEFTCENTER", {0, 6, 0, 4}, 0, 34, 6},
      {L"TOPLEFT", {0, 10, 0, 0}, 0, 34, 10},
      {L"BOTTOMLEFT", {0, 10, 0, 0}, 0, 34, 10},
      {L"LEFTCENTER", {0, 10, 0, 0}, 50, 50, 18},
      {L"LEFTCENTER", {0, 10, 0, 6}, 50, 50, 15},
      {L"LEFTCENTER", {0, 0, 0, 0}, 50, 50, 13},
      {L"TOPLEFT", {0, 10, 0, 6}, 50, 50, 10},
      {L"BOTTOMLEFT", {0, 10, 0, 6}, 50, 50, 20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << lx::WideToUtf8(k.anchor) << " margins " << k.margin.top << "/"
                                    << k.margin.bottom << " sibling " << k.sibling);
    auto box = Box(300, 100);
    auto stack = Make<IPwStackPanel>(box, L"stack");
    stack->SetOrientation(PwStack_Horizontal);
    stack->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    stack->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    auto child = Make<IPwFrame>(stack, L"child");
    child->SetSize(40, 24);
    child->SetMargin(k.margin.left, k.margin.top, k.margin.right, k.margin.bottom);
    child->SetAnchor(k.anchor);
    if (k.sibling > 0) Make<IPwFrame>(stack, L"sibling")->SetSize(10, k.sibling);
    EXPECT_EQ(k.stackH, RectOf(stack).bottom - RectOf(stack).top);
    EXPECT_EQ((RECT{0, k.top, 40, k.top + 24}), RectOf(child));
  }
}

TEST_F(PwLayoutTest, ACentredChildStandsInsideItsMarginsAcrossAVerticalStackAndInAFrame) {
  struct Case {
    bool bStack;   // a vertical stack, else a plain frame
    bool bAuto;    // the parent sized to its content, else 100 x 60
    RECT margin;   // of the 20 x 10 centred child
    RECT rc;
  };
  const Case cases[] = {
      // A vertical stack centres across (its main axis stacks).
      {true, true, {10, 0, 0, 0}, {10, 0, 30, 10}},
      {true, true, {0, 0, 10, 0}, {0, 0, 20, 10}},
      {true, false, {10, 0, 0, 0}, {45, 0, 65, 10}},
      {true, false, {10, 0, 30, 0}, {30, 0, 50, 10}},
      // A frame centres both ways.
      {false, true, {5, 6, 7, 8}, {5, 6, 25, 16}},
      {false, true, {12, 0, 0, 4}, {12, 0, 32, 10}},
      {false, false, {10, 20, 0, 0}, {45, 35, 65, 45}},
      {false, false, {0, 0, 10, 20}, {35, 15, 55, 25}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.bStack ? "stack" : "frame") << (k.bAuto ? " auto" : " fixed") << " margins "
                                    << k.margin.left << "," << k.margin.top << "," << k.margin.right << ","
                                    << k.margin.bottom);
    auto box = Box(300, 200);
    CComPtr<IPwElement> parent;
    if (k.bStack) {
      auto stack = Make<IPwStackPanel>(box, L"parent");
      stack->SetOrientation(PwStack_Vertical);
      parent = stack.p;
    } else {
      parent = Make<IPwFrame>(box, L"parent").p;
    }
    if (k.bAuto) {
      parent->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
      parent->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    } else {
      parent->SetSize(100, 60);
    }
    auto child = Make<IPwFrame>(parent, L"child");
    child->SetSize(20, 10);
    child->SetMargin(k.margin.left, k.margin.top, k.margin.right, k.margin.bottom);
    child->SetAnchor(k.bStack ? L"TOPCENTER" : L"CENTER");
    EXPECT_EQ(k.rc, RectOf(child));
    if (k.bAuto) {
      const RECT p = RectOf(parent);
      EXPECT_EQ(k.margin.left + 20 + k.margin.right, p.right - p.left);
    }
  }
}

TEST_F(PwLayoutTest, AutoSizedFrameTakesTheExtentOfItsChildrenAndAutoWidthWithASizeIsABound) {
  auto box = Box(400, 300);
  auto frame = Make<IPwFrame>(box, L"auto");
  frame->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  frame->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  auto a = Make<IPwFrame>(frame, L"a");
  a->SetSize(50, 10);
  a->SetMargin(4, 0, 6, 0);
  auto b = Make<IPwFrame>(frame, L"b");
  b->SetSize(20, 30);
  b->SetPos(0, 5);
  SIZE s{};
  frame->GetSize(&s);
  EXPECT_EQ((SIZE{60, 35}), s);
  // A text with auto width and a preset width of 30 is bounded by it.
  auto t = Make<IPwStatic>(box, L"t");
  t->SetSize(30, 16);
  t->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  t->SetText(L"abcdefghij");
  t->GetSize(&s);
  EXPECT_EQ((SIZE{30, 16}), s);
  t->SetText(L"ab");
  t->GetSize(&s);
  EXPECT_EQ((SIZE{lx::plat::PwMeasureText(L"ab", 9, 0, 1).cx, 16}), s);
  EXPECT_LT(s.cx, 30);
}

TEST_F(PwLayoutTest, StacksLineChildrenUpAndTheFillChildTakesTheRest) {
  auto box = Box(200, 100);
  auto stack = Make<IPwStackPanel>(box, L"stack");
  stack->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  auto a = Make<IPwFrame>(stack, L"a");
  a->SetSize(0, 10);
  a->SetMargin(2, 3, 4, 5);
  auto b = Make<IPwFrame>(stack, L"b");
  auto hidden = Make<IPwFrame>(stack, L"hidden");
  hidden->SetSize(0, 50);
  hidden->SetHidden(TRUE);
  auto c = Make<IPwFrame>(stack, L"c");
  c->SetSize(40, 20);
  c->SetAnchor(L"TOPRIGHT");
  // Vertical: a (stretched across), b (the fill child), c at the right edge.
  stack->SetSlot(PwSlot::StackFillChild, PwSlotValue::MakeInt(1));
  EXPECT_EQ((RECT{2, 3, 196, 13}), RectOf(a));
  EXPECT_EQ((RECT{0, 18, 200, 80}), RectOf(b));
  EXPECT_EQ((RECT{160, 80, 200, 100}), RectOf(c));
  // Horizontal: widths run along the row, heights stretch.
  stack->SetSlot(PwSlot::StackFillChild, PwSlotValue::MakeInt(-1));
  ASSERT_EQ(S_OK, stack->SetOrientation(PwStack_Horizontal));
  a->SetSize(30, 0);
  b->SetSize(25, 0);
  EXPECT_EQ((RECT{2, 3, 32, 95}), RectOf(a));
  EXPECT_EQ((RECT{36, 0, 61, 100}), RectOf(b));
  // c, anchored to the row's right end, stands at that end.
  EXPECT_EQ((RECT{160, 0, 200, 20}), RectOf(c));
}

TEST_F(PwLayoutTest, ChildrenAnchoredToTheRightOfARowStandAtItsRightEndInOrder) {
  // A 300 x 40 stack with spacing 2 and no fill child; each child is 50 x 20
  // with the anchor of its letter (L near, R far, C centre, S stretched
  // along, H a hidden far child, M a far child with margins 3 and 5 along).
  struct Case {
    bool bVert;
    const char* kids;
    std::vector<LONG> starts;  // each child's start along the main axis
  };
  const Case cases[] = {
      // Near then far: the far one at the end, the near one at the start.
      {false, "LR", {0, 250}},
      // A column keeps a bottom-anchored child under its sibling.
      {true, "LR", {0, 52}},
      {true, "LRR", {0, 52, 104}},
      // A run of far children at the end keeps its order and spacing.
      {false, "LRR", {0, 198, 250}},
      {false, "RR", {198, 250}},
      // A far child before a near one packs on after its sibling.
      {false, "RL", {0, 52}},
      {false, "RLR", {0, 52, 250}},
      // Hidden children take no room in the run.
      {false, "LRH", {0, 250, 300}},
      {false, "LHR", {0, 50, 250}},
      // Margins along the axis count in the run.
      {false, "LM", {0, 245}},
      // Centred children are not far children.
      {false, "LC", {0, 52}},
      // A child that fills takes the rest up to the children after it.
      {false, "LSR", {0, 52, 250}},
      {false, "LSRR", {0, 52, 198, 250}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.bVert ? "vertical " : "horizontal ") << k.kids);
    auto box = Box(k.bVert ? 40 : 300, k.bVert ? 300 : 40);
    auto stack = Make<IPwStackPanel>(box, L"stack");
    stack->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    stack->SetOrientation(k.bVert ? PwStack_Vertical : PwStack_Horizontal);
    stack->SetSlot(PwSlot::StackFillChild, PwSlotValue::MakeInt(-1));
    stack->SetSpacing(2);
    std::vector<CComPtr<IPwFrame>> kids;
    for (const char* p = k.kids; *p; ++p) {
      auto kid = Make<IPwFrame>(stack, L"kid");
      const bool bFar = *p == 'R' || *p == 'H' || *p == 'M';
      kid->SetAnchor(*p == 'C' ? L"CENTER" : *p == 'S' ? (k.bVert ? L"TOPLEFT,BOTTOM" : L"TOPLEFT,RIGHT")
                     : bFar   ? (k.bVert ? L"BOTTOMLEFT" : L"TOPRIGHT")
                              : L"TOPLEFT");
      if (*p != 'S') kid->SetSize(k.bVert ? 20 : 50, k.bVert ? 50 : 20);
      if (*p == 'M') kid->SetMargin(k.bVert ? 0 : 3, k.bVert ? 3 : 0, k.bVert ? 0 : 5, k.bVert ? 5 : 0);
      if (*p == 'H') kid->SetHidden(TRUE);
      kids.push_back(kid);
    }
    for (size_t i = 0; i < kids.size(); ++i) {
      const RECT rc = RectOf(kids[i]);
      EXPECT_EQ(k.starts[i], k.bVert ? rc.top : rc.left) << "child " << i;
    }
  }
}

TEST_F(PwLayoutTest, AFarChildMovesWhenASiblingIsAddedOrChangesAfterIt) {
  auto box = Box(300, 40);
  auto stack = Make<IPwStackPanel>(box, L"stack");
  stack->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  stack->SetOrientation(PwStack_Horizontal);
  stack->SetSlot(PwSlot::StackFillChild, PwSlotValue::MakeInt(-1));
  auto a = Make<IPwFrame>(stack, L"a");
  a->SetSize(50, 20);
  auto b = Make<IPwFrame>(stack, L"b");
  b->SetSize(50, 20);
  b->SetAnchor(L"TOPRIGHT");
  EXPECT_EQ(250, RectOf(b).left);
  // A near child after it: b packs on after a, c after b.
  auto c = Make<IPwFrame>(stack, L"c");
  c->SetSize(40, 20);
  EXPECT_EQ(50, RectOf(b).left);
  EXPECT_EQ(100, RectOf(c).left);
  // c goes to the far end too: b and c stand there together.
  c->SetAnchor(L"TOPRIGHT");
  EXPECT_EQ(210, RectOf(b).left);
  EXPECT_EQ(260, RectOf(c).left);
  // A longer a leaves less room; a run that does not fit packs on after it.
  a->SetSize(250, 20);
  EXPECT_EQ(250, RectOf(b).left);
  EXPECT_EQ(300, RectOf(c).left);
  c->SetHidden(TRUE);
  a->SetSize(50, 20);
  EXPECT_EQ(250, RectOf(b).left);
}

TEST_F(PwLayoutTest, ARowWiderThanItsParentEndsItsFarRunAtTheParentsEdge) {
  // A 220 wide row in a 180 wide frame (inset 0, 4, 6, 0): b stands at the
  // end of what the frame shows, and follows the frame's width.
  auto box = Box(180, 40);
  auto frame = Make<IPwFrame>(box, L"frame");
  frame->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  frame->SetSlot(PwSlot::Inset, PwSlotValue::MakeRect(0, 4, 6, 0));
  auto row = Make<IPwStackPanel>(frame, L"row");
  row->SetOrientation(PwStack_Horizontal);
  row->SetSlot(PwSlot::StackFillChild, PwSlotValue::MakeInt(-1));
  row->SetSize(220, 17);
  row->SetMargin(10, 0, 0, 0);
  auto a = Make<IPwFrame>(row, L"a");
  a->SetSize(60, 17);
  auto b = Make<IPwFrame>(row, L"b");
  b->SetSize(48, 11);
  b->SetMargin(0, 0, 10, 0);
  b->SetAnchor(L"TOPRIGHT");
  EXPECT_EQ(180 - 6 - 10 - 10 - 48, RectOf(b).left);
  box->SetSize(400, 40);
  EXPECT_EQ(220 - 10 - 48, RectOf(b).left);
}

TEST_F(PwLayoutTest, AChildStretchedAlongAStackTakesTheRestAndAnOnlyChildStandsByItsAnchor) {
  // A 140 x 34 stack: a 4 px strip first (when `strip`), then the child
  // under test with a 60 x 20 frame; no fill child is set.
  struct Case {
    bool bVert;
    bool bStrip;
    const wchar_t* anchor;
    bool bSized;   // the child has a 60 x 20 size, else it has none
    LONG fill;     // the stack's fill child; -1: none
    RECT expect;
    bool bFlag143 = false;  // the child fills its parent
  };
  const Case cases[] = {
      // Stretched to both ends of the main axis: the rest after the strip.
      {true, true, L"TOPLEFT,BOTTOMRIGHT", false, -1, {0, 4, 140, 34}},
      {true, false, L"TOPLEFT,BOTTOMRIGHT", false, -1, {0, 0, 140, 34}},
      {true, true, L"TOPLEFT,BOTTOM", false, -1, {0, 4, 140, 34}},
      {false, true, L"TOPLEFT,RIGHT", false, -1, {4, 0, 140, 34}},
      {false, true, L"TOPLEFT,BOTTOMRIGHT", false, -1, {4, 0, 140, 34}},
      // Stretched across only, or sized along: its own length (and the
      // stack's width, to which its anchor stretches it).
      {true, true, L"TOPLEFT,RIGHT", false, -1, {0, 4, 140, 4}},
      {true, true, L"TOPLEFT,BOTTOMRIGHT", true, -1, {0, 4, 140, 24}},
      // A fill child that is set wins over the stretched one.
      {true, true, L"TOPLEFT,BOTTOMRIGHT", false, 0, {0, 34, 140, 34}},
      // An only child along the main axis: centred, at the far end, at the start.
      {false, false, L"CENTER", true, -1, {40, 7, 100, 27}},
      {true, false, L"CENTER", true, -1, {40, 7, 100, 27}},
      {false, false, L"RIGHTCENTER", true, -1, {80, 7, 140, 27}},
      {true, false, L"BOTTOMLEFT", true, -1, {0, 14, 60, 34}},
      {false, false, L"LEFTCENTER", true, -1, {0, 7, 60, 27}},
      // With a sibling, children line up from the start.
      {false, true, L"CENTER", true, -1, {4, 7, 64, 27}},
      // Flag 143 without a size along the axis, whatever the anchor: the rest
      // after the strip; with a size, its own length; without the flag and
      // an anchor, its content's.
      {true, true, nullptr, false, -1, {0, 4, 140, 34}, true},
      {false, true, nullptr, false, -1, {4, 0, 140, 34}, true},
      {true, true, L"TOPLEFT,RIGHT", false, -1, {0, 4, 140, 34}, true},
      {true, true, nullptr, true, -1, {0, 4, 60, 24}, true},
      {true, true, nullptr, false, -1, {0, 4, 140, 4}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.bVert ? "vertical " : "horizontal ")
                                    << (k.anchor ? lx::WideToUtf8(k.anchor) : "no anchor")
                                    << (k.bStrip ? " after a strip" : "") << (k.bSized ? " sized" : "")
                                    << (k.bFlag143 ? " flag 143" : "") << " fill " << k.fill);
    auto box = Box(140, 34);
    auto stack = Make<IPwStackPanel>(box, L"stack");
    stack->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    stack->SetOrientation(k.bVert ? PwStack_Vertical : PwStack_Horizontal);
    stack->SetSlot(PwSlot::StackFillChild, PwSlotValue::MakeInt(k.fill));
    if (k.bStrip) Make<IPwFrame>(stack, L"strip")->SetSize(k.bVert ? 0 : 4, k.bVert ? 4 : 0);
    auto child = Make<IPwFrame>(stack, L"child");
    if (k.anchor) child->SetAnchor(k.anchor);
    if (k.bSized) child->SetSize(60, 20);
    if (k.bFlag143) child->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
    EXPECT_EQ(k.expect, RectOf(child));
  }
}

// A stack that keeps its own length along its axis centres the run of its
// shown children there when every one of them is centred along it; a stack
// filled from its parent, sized by its content or holding a child anchored
// otherwise lines them up from its start.
class PwCentredRunTest : public PwLayoutTest {
 protected:
  enum Sizing {
    kOwn,            // 140 along the axis, 30 across, anchored TOPLEFT
    kOwnCentred,     // the same, the stack itself anchored CENTER
    kOwnCrossAuto,   // 140 along the axis, its content's length across
    kStretched,      // 140 along the axis, but anchored to both sides
    kDefaultFill,    // no size and no anchor: it fills the box
    kContent,        // its content's length along the axis (140 a bound)
    kDocked,         // 140 along the axis, docked along it in a dock panel
  };
  // In a 200 x 200 box: the stack, a hidden child first when `hidden` is
  // set, then a (30 long, margin 4 before it) and b (20 long).
  struct Row {
    CComPtr<IPwStackPanel> stack;
    CComPtr<IPwFrame> hidden, a, b;
  };
  Row Build(bool bVert, Sizing sizing, const wchar_t* anchorA, const wchar_t* anchorB, const wchar_t* hidden) {
    Row r;
    auto box = Box(200, 200);
    CComPtr<IPwElement> parent(box.p);
    if (sizing == kDocked) {
      auto dock = Make<IPwDockPanel>(box, L"dock");
      dock->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
      parent = CComPtr<IPwElement>(dock.p);
    }
    r.stack = Make<IPwStackPanel>(parent, L"stack");
    r.stack->SetOrientation(bVert ? PwStack_Vertical : PwStack_Horizontal);
    auto along = [&](LONG main, LONG cross) { return bVert ? SIZE{cross, main} : SIZE{main, cross}; };
    const SIZE own = along(140, sizing == kOwnCrossAuto ? 0 : 30);
    if (sizing != kDefaultFill) r.stack->SetSize(own.cx, own.cy);
    if (sizing == kOwn || sizing == kOwnCrossAuto || sizing == kContent) r.stack->SetAnchor(L"TOPLEFT");
    if (sizing == kOwnCentred) r.stack->SetAnchor(L"CENTER");
    if (sizing == kStretched) r.stack->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    const LONG autoAlong = bVert ? PwSlot::AutoHeight : PwSlot::AutoWidth;
    const LONG autoAcross = bVert ? PwSlot::AutoWidth : PwSlot::AutoHeight;
    if (sizing == kContent) r.stack->SetSlot(autoAlong, PwSlotValue::MakeInt(1));
    if (sizing == kOwnCrossAuto) r.stack->SetSlot(autoAcross, PwSlotValue::MakeInt(1));
    if (sizing == kDocked)
      CComQIPtr<IPwDockPanel>(parent)->SetChildDock(r.stack, bVert ? PwDock_Left : PwDock_Top);
    auto child = [&](const wchar_t* name, LONG len, const wchar_t* anchor) {
      auto c = Make<IPwFrame>(r.stack, name);
      const SIZE s = along(len, 10);
      c->SetSize(s.cx, s.cy);
      c->SetAnchor(anchor);
      return c;
    };
    if (hidden) {
      r.hidden = child(L"hidden", 25, hidden);
      r.hidden->SetHidden(TRUE);
    }
    r.a = child(L"a", 30, anchorA);
    r.a->SetMargin(bVert ? 0 : 4, bVert ? 4 : 0, 0, 0);
    r.b = child(L"b", 20, anchorB);
    return r;
  }
  static LONG StartOf(IPwElement* e, bool bVert) { return bVert ? RectOf(e).top : RectOf(e).left; }
};

TEST_F(PwCentredRunTest, AStackOfItsOwnLengthCentresARunOfCentredChildren) {
  struct Case {
    bool bVert;
    Sizing sizing;
    const wchar_t* anchorA;
    const wchar_t* anchorB;
    const wchar_t* hidden;  // anchor of a hidden first child; null: none
    LONG startA, startB;    // along the axis, in the stack
  };
  // The run is 4 + 30 + 20 = 54 long: centred in 140 it starts at 43.
  const Case cases[] = {
      {false, kOwn, L"CENTER", L"CENTER", nullptr, 47, 77},
      {true, kOwn, L"CENTER", L"CENTER", nullptr, 47, 77},
      // Only the anchor along the axis counts.
      {false, kOwn, L"TOPCENTER", L"BOTTOMCENTER", nullptr, 47, 77},
      {true, kOwn, L"LEFTCENTER", L"RIGHTCENTER", nullptr, 47, 77},
      {false, kOwnCentred, L"CENTER", L"CENTER", nullptr, 47, 77},
      {true, kOwnCentred, L"CENTER", L"CENTER", nullptr, 47, 77},
      {false, kOwnCrossAuto, L"CENTER", L"CENTER", nullptr, 47, 77},
      {true, kOwnCrossAuto, L"CENTER", L"CENTER", nullptr, 47, 77},
      // A hidden child does not count, whatever its anchor.
      {false, kOwn, L"CENTER", L"CENTER", L"LEFTCENTER", 47, 77},
      {true, kOwn, L"CENTER", L"CENTER", L"TOPCENTER", 47, 77},
      // One shown child anchored otherwise along the axis: from the start.
      {false, kOwn, L"CENTER", L"LEFTCENTER", nullptr, 4, 34},
      {false, kOwn, L"TOPLEFT", L"CENTER", nullptr, 4, 34},
      {true, kOwn, L"CENTER", L"TOPCENTER", nullptr, 4, 34},
      {true, kOwn, L"BOTTOMCENTER", L"CENTER", L"CENTER", 4, 34},
      {false, kOwn, L"CENTER", L"LEFTCENTER", L"CENTER", 4, 34},
      // Its length not its own: filled, stretched, docked or its content's.
      {false, kStretched, L"CENTER", L"CENTER", nullptr, 4, 34},
      {true, kStretched, L"CENTER", L"CENTER", nullptr, 4, 34},
      {false, kDefaultFill, L"CENTER", L"CENTER", nullptr, 4, 34},
      {true, kDefaultFill, L"CENTER", L"CENTER", nullptr, 4, 34},
      {false, kDocked, L"CENTER", L"CENTER", nullptr, 4, 34},
      {true, kDocked, L"CENTER", L"CENTER", nullptr, 4, 34},
      {false, kContent, L"CENTER", L"CENTER", nullptr, 4, 34},
      {true, kContent, L"CENTER", L"CENTER", nullptr, 4, 34},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.bVert ? "vertical" : "horizontal") << " sizing " << k.sizing << " "
                                    << lx::WideToUtf8(k.anchorA) << "/" << lx::WideToUtf8(k.anchorB) << " hidden "
                                    << (k.hidden ? lx::WideToUtf8(k.hidden) : "none"));
    Row r = Build(k.bVert, k.sizing, k.anchorA, k.anchorB, k.hidden);
    EXPECT_EQ(k.startA, StartOf(r.a, k.bVert));
    EXPECT_EQ(k.startB, StartOf(r.b, k.bVert));
    // Across the stack each child keeps its own centred or edge place.
    const RECT rcA = RectOf(r.a);
    EXPECT_EQ(10, k.bVert ? rcA.right - rcA.left : rcA.bottom - rcA.top);
  }
}

TEST_F(PwCentredRunTest, TheRunStaysCentredWhenAChildOrTheStackChanges) {
  for (bool bVert : {false, true}) {
    SCOPED_TRACE(bVert ? "vertical" : "horizontal");
    Row r = Build(bVert, kOwn, L"CENTER", L"CENTER", L"CENTER");
    ASSERT_EQ(47, StartOf(r.a, bVert));
    auto along = [&](LONG main) { return bVert ? SIZE{10, main} : SIZE{main, 10}; };
    // b grows by 20: the run (74) starts at 33.
    const SIZE grown = along(40);
    r.b->SetSize(grown.cx, grown.cy);
    EXPECT_EQ(37, StartOf(r.a, bVert));
    EXPECT_EQ(67, StartOf(r.b, bVert));
    // The hidden child (25, first) shows: the run (99) starts at 20.
    r.hidden->SetHidden(FALSE);
    EXPECT_EQ(20, StartOf(r.hidden, bVert));
    EXPECT_EQ(49, StartOf(r.a, bVert));
    EXPECT_EQ(79, StartOf(r.b, bVert));
    // The stack grows to 160: 10 more before the run.
    const SIZE own = bVert ? SIZE{30, 160} : SIZE{160, 30};
    r.stack->SetSize(own.cx, own.cy);
    EXPECT_EQ(30, StartOf(r.hidden, bVert));
    // A child anchored to the start again: the run goes back to the start.
    r.hidden->SetAnchor(L"TOPLEFT");
    EXPECT_EQ(0, StartOf(r.hidden, bVert));
    EXPECT_EQ(29, StartOf(r.a, bVert));
  }
}

// Across a stack a child anchored to both sides spans the stack inside its
// margins, as it spans a frame, whatever length it was given: a section
// made wider than its panel ends at the panel's edge. Anchored to one side
// or centred, it keeps its own length.
TEST_F(PwLayoutTest, AChildAnchoredToBothSidesAcrossAStackSpansItInsideItsMargins) {
  struct Case {
    bool bVert;
    const wchar_t* anchor;
    SIZE size;     // of the child; 0 where nothing sizes it
    bool bAuto;    // its length across follows its 30 x 12 content
    RECT margin;
    RECT expect;   // in a 180 x 60 stack, after a 180 x 8 (8 x 60) strip
  };
  const Case cases[] = {
      // A column: the width across.
      {true, L"TOPLEFT,RIGHT", {220, 10}, false, {0, 0, 0, 0}, {0, 8, 180, 18}},
      {true, L"TOPLEFT,RIGHT", {220, 10}, false, {10, 2, 10, 0}, {10, 10, 170, 20}},
      {true, L"TOPLEFT,RIGHT", {100, 10}, false, {10, 0, 20, 0}, {10, 8, 160, 18}},
      {true, L"RIGHTCENTER,LEFT", {220, 10}, false, {10, 0, 10, 0}, {10, 8, 170, 18}},
      {true, L"BOTTOMLEFT,RIGHT", {220, 10}, false, {0, 0, 0, 0}, {0, 8, 180, 18}},
      {true, L"LEFTCENTER,RIGHT", {40, 10}, false, {5, 0, 5, 0}, {5, 8, 175, 18}},
      {true, L"TOPLEFT,BOTTOMRIGHT", {220, 10}, false, {0, 0, 0, 0}, {0, 8, 180, 18}},
      {true, L"TOPLEFT,RIGHT", {0, 10}, true, {10, 0, 10, 0}, {10, 8, 170, 18}},
      {true, L"TOPLEFT,RIGHT", {0, 10}, false, {10, 0, 10, 0}, {10, 8, 170, 18}},
      // One side, or the centre: its own width.
      {true, L"TOPLEFT", {220, 10}, false, {0, 0, 0, 0}, {0, 8, 220, 18}},
      {true, L"TOPRIGHT", {160, 10}, false, {10, 0, 10, 0}, {10, 8, 170, 18}},
      {true, L"TOPCENTER", {100, 10}, false, {0, 0, 0, 0}, {40, 8, 140, 18}},
      {true, L"TOPLEFT,BOTTOM", {100, 10}, false, {0, 0, 0, 0}, {0, 8, 100, 18}},
      {true, L"TOPLEFT", {0, 10}, true, {10, 0, 0, 0}, {10, 8, 40, 18}},
      // A row: the height across.
      {false, L"TOPLEFT,BOTTOM", {20, 90}, false, {0, 0, 0, 0}, {8, 0, 28, 60}},
      {false, L"TOPLEFT,BOTTOM", {20, 90}, false, {0, 5, 0, 7}, {8, 5, 28, 53}},
      {false, L"BOTTOMCENTER,TOP", {20, 40}, false, {0, 5, 0, 5}, {8, 5, 28, 55}},
      {false, L"TOPLEFT,BOTTOMRIGHT", {20, 90}, false, {0, 0, 0, 0}, {8, 0, 28, 60}},
      {false, L"TOPLEFT,RIGHT", {20, 90}, false, {0, 0, 0, 0}, {8, 0, 28, 90}},
      {false, L"BOTTOMLEFT", {20, 40}, false, {0, 0, 0, 5}, {8, 15, 28, 55}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.bVert ? "column " : "row ") << lx::WideToUtf8(k.anchor) << " size "
                                    << k.size.cx << "x" << k.size.cy << (k.bAuto ? " auto" : "") << " margins "
                                    << k.margin.left << "," << k.margin.top << "," << k.margin.right << ","
                                    << k.margin.bottom);
    auto box = Box(180, 60);
    auto stack = Make<IPwStackPanel>(box, L"stack");
    stack->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    stack->SetOrientation(k.bVert ? PwStack_Vertical : PwStack_Horizontal);
    Make<IPwFrame>(stack, L"strip")->SetSize(k.bVert ? 180 : 8, k.bVert ? 8 : 60);
    auto child = Make<IPwFrame>(stack, L"child");
    child->SetAnchor(k.anchor);
    child->SetSize(k.size.cx, k.size.cy);
    child->SetMargin(k.margin.left, k.margin.top, k.margin.right, k.margin.bottom);
    if (k.bAuto) {
      child->SetSlot(k.bVert ? PwSlot::AutoWidth : PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
      auto content = Make<IPwFrame>(child, L"content");
      content->SetSize(30, 12);
    }
    EXPECT_EQ(k.expect, RectOf(child));
    // What lies inside it follows: a line anchored to its right edge.
    auto line = Make<IPwFrame>(child, L"line");
    line->SetAnchor(L"TOPRIGHT");
    line->SetSize(4, 1);
    const RECT rc = RectOf(child);
    EXPECT_EQ(rc.right - rc.left - 4, RectOf(line).left);
  }
}

TEST_F(PwLayoutTest, AStretchedChildKeepsTakingTheRestWhenASiblingChanges) {
  auto box = Box(140, 34);
  auto stack = Make<IPwStackPanel>(box, L"stack");
  stack->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  stack->SetOrientation(PwStack_Vertical);
  stack->SetSlot(PwSlot::StackFillChild, PwSlotValue::MakeInt(-1));
  auto strip = Make<IPwFrame>(stack, L"strip");
  strip->SetSize(0, 4);
  auto rest = Make<IPwStackPanel>(stack, L"rest");
  rest->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  rest->SetOrientation(PwStack_Horizontal);
  auto name = Make<IPwFrame>(rest, L"name");
  name->SetSize(50, 10);
  name->SetAnchor(L"CENTER");
  EXPECT_EQ((RECT{0, 4, 140, 34}), RectOf(rest));
  EXPECT_EQ((RECT{45, 10, 95, 20}), RectOf(name));
  strip->SetSize(0, 0);
  EXPECT_EQ((RECT{0, 0, 140, 34}), RectOf(rest));
  EXPECT_EQ((RECT{45, 12, 95, 22}), RectOf(name));
  strip->SetSize(0, 10);
  EXPECT_EQ((RECT{0, 10, 140, 34}), RectOf(rest));
  name->SetSize(80, 10);
  EXPECT_EQ((RECT{30, 7, 110, 17}), RectOf(name));
  // Content longer than the rest: the stretched child keeps its content's length.
  name->SetSize(80, 40);
  EXPECT_EQ((RECT{0, 10, 140, 50}), RectOf(rest));
  EXPECT_EQ((RECT{30, 0, 110, 40}), RectOf(name));
}

// A child that fills its parent (flag 143, no size) follows the parent's
// size and gives it none: a card whose poster picture is taller than the
// card keeps the card's length when stretched along its stack, and so does
// one whose poster is fitted over it (flag 143 with a size of its own, the
// overflow split above and below), while a child of a size of its own and
// without the flag still lengthens it.
TEST_F(PwLayoutTest, AStretchedChildFillsItsStackWhateverTheFillingChildrenHold) {
  enum Poster { Filling, Fitted, Sized };
  struct Case {
    const char* name;
    bool bVert;
    Poster poster;
    RECT expect;
    RECT expectPoster;
  };
  const Case cases[] = {
      {"column, filling poster", true, Filling, {0, 0, 180, 75}, {0, 0, 180, 75}},
      {"row, filling poster", false, Filling, {0, 0, 180, 75}, {0, 0, 180, 75}},
      {"column, fitted poster", true, Fitted, {0, 0, 180, 75}, {0, -13, 180, 88}},
      {"row, fitted poster", false, Fitted, {0, 0, 180, 75}, {0, -13, 180, 88}},
      {"column, sized poster", true, Sized, {0, 0, 180, 270}, {0, 0, 180, 270}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto box = Box(400, 300);
    auto stack = Make<IPwStackPanel>(box, L"card");
    stack->SetAnchor(L"TOPLEFT");
    stack->SetSize(180, 75);
    stack->SetOrientation(k.bVert ? PwStack_Vertical : PwStack_Horizontal);
    stack->SetSlot(PwSlot::StackFillChild, PwSlotValue::MakeInt(-1));
    auto bg = Make<IPwFrame>(stack, L"imgMovieBg");
    bg->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    auto poster = Make<IPwFrame>(bg, L"imgMovie");
    if (k.poster == Filling) {
      poster->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
      Make<IPwFrame>(poster, L"picture")->SetSize(480, 270);
    } else if (k.poster == Fitted) {
      poster->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
      poster->SetAnchor(L"TOPLEFT");
      poster->SetSize(180, 101);
      poster->SetMargin(0, -13, 0, 0);
    } else {
      poster->SetSize(180, 270);
    }
    EXPECT_EQ(k.expect, RectOf(bg));
    EXPECT_EQ(k.expectPoster, RectOf(poster));
  }
}

TEST_F(PwLayoutTest, WrappedRowsContinueOnANewLineWhenThePanelIsFull) {
  auto box = Box(100, 100);
  auto stack = Make<IPwStackPanel>(box, L"rows");
  stack->SetSize(100, 0);
  stack->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  stack->SetSlot(PwSlot::StackOrientation, PwSlotValue::MakeInt(PwStack_HorizontalWrap));
  std::vector<CComPtr<IPwFrame>> cards;
  for (int i = 0; i < 5; ++i) {
    auto card = Make<IPwFrame>(stack, L"card");
    card->SetSize(40, 10);
    cards.push_back(card);
  }
  EXPECT_EQ((RECT{0, 0, 40, 10}), RectOf(cards[0]));
  EXPECT_EQ((RECT{40, 0, 80, 10}), RectOf(cards[1]));
  EXPECT_EQ((RECT{0, 10, 40, 20}), RectOf(cards[2]));
  EXPECT_EQ((RECT{0, 20, 40, 30}), RectOf(cards[4]));
  SIZE s{};
  stack->GetSize(&s);
  EXPECT_EQ((SIZE{100, 30}), s);
}

// Orientation 2 stacks top to bottom and starts a new column, right of the
// widest child of the last one, where the panel's height runs out.
TEST_F(PwLayoutTest, WrappedColumnsContinueInANewColumnWhenThePanelIsFull) {
  struct Card {
    SIZE size;
    RECT margin;
    RECT expect;
  };
  struct Case {
    const char* what;
    SIZE panel;
    std::vector<Card> cards;
  };
  const RECT big{14, 10, 0, 0}, small{14, 10, 0, 0}, across{-190, 471, 0, 0}, under{-190, 10, 0, 0};
  const Case cases[] = {
      {"plain cards, two to a column",
       {0, 30},
       {{{10, 12}, {}, {0, 0, 10, 12}},
        {{10, 12}, {}, {0, 12, 10, 24}},
        {{10, 12}, {}, {10, 0, 20, 12}},
        {{10, 12}, {}, {10, 12, 20, 24}},
        {{10, 12}, {}, {20, 0, 30, 12}}}},
      // A picture rank list: four large rows, then two columns of small ones,
      // the second pulled back under the first column's large rows.
      {"a rank list of ten",
       {380, 620},
       {{{380, 105}, big, {14, 10, 394, 115}},
        {{380, 105}, big, {14, 125, 394, 230}},
        {{380, 105}, big, {14, 240, 394, 345}},
        {{380, 105}, big, {14, 355, 394, 460}},
        {{180, 38}, small, {14, 470, 194, 508}},
        {{180, 38}, small, {14, 518, 194, 556}},
        {{180, 38}, small, {14, 566, 194, 604}},
        {{180, 38}, across, {204, 471, 384, 509}},
        {{180, 38}, under, {204, 519, 384, 557}},
        {{180, 38}, under, {204, 567, 384, 605}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto box = Box(400, 700);
    auto stack = Make<IPwStackPanel>(box, L"columns");
    stack->SetSize(c.panel.cx, c.panel.cy);
    if (c.panel.cx == 0) stack->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    ASSERT_EQ(S_OK, stack->SetOrientation(2));
    std::vector<CComPtr<IPwFrame>> frames;
    for (const Card& k : c.cards) {
      auto card = Make<IPwFrame>(stack, L"card");
      card->SetSize(k.size.cx, k.size.cy);
      card->SetMargin(k.margin.left, k.margin.top, k.margin.right, k.margin.bottom);
      frames.push_back(card);
    }
    for (std::size_t i = 0; i < c.cards.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(c.cards[i].expect, RectOf(frames[i]));
    }
    if (c.panel.cx == 0) {
      SIZE s{};
      stack->GetSize(&s);
      EXPECT_EQ((SIZE{30, 30}), s);
    }
  }
}

TEST_F(PwLayoutTest, DockPanelDocksChildrenByTheirAttachParameterInOrder) {
  auto box = Box(200, 100);
  auto dock = Make<IPwDockPanel>(box, L"dock");
  dock->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  auto attach = [&](const wchar_t* name, int where, LONG cx, LONG cy) {
    CComPtr<IRkData> props, param;
    Util::Data::CreateRkData(&props);
    Util::Data::CreateRkData(&param);
    param->SetInt(L"dock", where);
    props->SetData(L"attachParam", param);
    CComPtr<IPwFrame> e;
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &e);
    e->SetName(name);
    e->SetSize(cx, cy);
    EXPECT_EQ(S_OK, e->Create(dock, props));
    return e;
  };
  auto left = attach(L"left", PwDock_Left, 30, 0);
  auto top = attach(L"top", PwDock_Top, 0, 20);
  auto right = attach(L"right", PwDock_Right, 10, 0);
  auto bottom = attach(L"bottom", PwDock_Bottom, 0, 5);
  auto fill = attach(L"fill", PwDock_Fill, 0, 0);
  EXPECT_EQ((RECT{0, 0, 30, 100}), RectOf(left));
  EXPECT_EQ((RECT{30, 0, 200, 20}), RectOf(top));
  EXPECT_EQ((RECT{190, 20, 200, 100}), RectOf(right));
  EXPECT_EQ((RECT{30, 95, 190, 100}), RectOf(bottom));
  EXPECT_EQ((RECT{30, 20, 190, 95}), RectOf(fill));
  LONG where = -1;
  dock->GetChildDock(top, &where);
  EXPECT_EQ(PwDock_Top, where);
}

TEST_F(PwLayoutTest, TopAndBottomDocksPlaceANarrowChildByItsHorizontalAnchor) {
  struct Case {
    const wchar_t* anchor;  // null: none
    LONG dock;
    RECT rc;
  };
  // A 40 x 10 child in a 200 x 100 dock with margins 5 left and 7 right.
  const Case cases[] = {
      {nullptr, PwDock_Top, {5, 0, 193, 10}},
      {L"TOPLEFT", PwDock_Top, {5, 0, 193, 10}},
      {L"TOPRIGHT", PwDock_Top, {153, 0, 193, 10}},
      {L"TOPCENTER", PwDock_Top, {79, 0, 119, 10}},
      {L"TOPLEFT,RIGHT", PwDock_Top, {5, 0, 193, 10}},
      {L"BOTTOMRIGHT", PwDock_Bottom, {153, 90, 193, 100}},
      {L"TOPLEFT,BOTTOMRIGHT", PwDock_Bottom, {5, 90, 193, 100}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.anchor ? k.anchor : L"(none)");
    auto box = Box(200, 100);
    auto dock = Make<IPwDockPanel>(box, L"dock");
    dock->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    auto child = Make<IPwFrame>(dock, L"child");
    child->SetSize(40, 10);
    child->SetMargin(5, 0, 7, 0);
    if (k.anchor) child->SetAnchor(k.anchor);
    dock->SetChildDock(child, k.dock);
    EXPECT_EQ(k.rc, RectOf(child));
  }
}

TEST_F(PwLayoutTest, TopDockedRightAnchoredStackTakesItsContentWidth) {
  // The page switcher's shape: an auto-sized horizontal stack at the top right above a bottom row.
  auto box = Box(300, 180);
  auto dock = Make<IPwDockPanel>(box, L"dock");
  dock->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  auto row = Make<IPwStackPanel>(dock, L"row");
  row->SetSize(0, 150);
  dock->SetChildDock(row, PwDock_Bottom);
  auto strip = Make<IPwStackPanel>(dock, L"strip");
  strip->SetOrientation(PwStack_Horizontal);
  strip->SetAnchor(L"TOPRIGHT");
  strip->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  strip->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  dock->SetChildDock(strip, PwDock_Top);
  for (LONG w : {12L, 20L}) {
    auto b = Make<IPwFrame>(strip, L"b");
    b->SetSize(w, 16);
  }
  EXPECT_EQ((RECT{268, 0, 300, 16}), RectOf(strip));
  EXPECT_EQ((RECT{0, 30, 300, 180}), RectOf(row));
}

// In a frame, a dock panel without an anchor and with flag 143 fills the
// frame when its size leaves a side at 0; a full size, an anchor, no flag or
// another kind keep the size.
TEST_F(PwLayoutTest, AnUnanchoredDockPanelWithFlag143AndAHalfOpenSizeFillsItsFrame) {
  struct Case {
    const char* name;
    bool bDock;
    SIZE size;
    const wchar_t* anchor;
    bool bFlag143;
    RECT expect;
  };
  const Case cases[] = {
      {"dock panel 79 x 0", true, {79, 0}, nullptr, true, {0, 0, 300, 200}},
      {"dock panel 0 x 50", true, {0, 50}, nullptr, true, {0, 0, 300, 200}},
      {"dock panel 120 x 50", true, {120, 50}, nullptr, true, {0, 0, 120, 50}},
      {"dock panel 79 x 0 without the flag", true, {79, 0}, nullptr, false, {0, 0, 79, 200}},
      {"dock panel 79 x 0 anchored", true, {79, 0}, L"TOPLEFT", true, {0, 0, 79, 200}},
      {"frame 79 x 0", false, {79, 0}, nullptr, true, {0, 0, 79, 200}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto box = Box(300, 200);
    CComPtr<IPwElement> child;
    if (k.bDock) child = Make<IPwDockPanel>(box, L"child").p;
    else child = Make<IPwFrame>(box, L"child").p;
    child->SetSize(k.size.cx, k.size.cy);
    if (k.anchor) child->SetAnchor(k.anchor);
    if (k.bFlag143) child->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
    EXPECT_EQ(k.expect, RectOf(child));
  }
}

TEST_F(PwLayoutTest, GridFillsEqualColumnsRowByRow) {
  auto box = Box(310, 200);
  auto grid = Make<IPwGridPanel>(box, L"grid");
  grid->SetSize(310, 0);
  grid->SetColumns(3);
  grid->SetCellSpacing(5, 4);
  std::vector<CComPtr<IPwFrame>> cells;
  for (int i = 0; i < 4; ++i) {
    auto c = Make<IPwFrame>(grid, L"cell");
    c->SetSize(0, 10 + i);
    cells.push_back(c);
  }
  EXPECT_EQ((RECT{0, 0, 100, 10}), RectOf(cells[0]));
  EXPECT_EQ((RECT{210, 0, 310, 12}), RectOf(cells[2]));
  EXPECT_EQ((RECT{0, 16, 100, 29}), RectOf(cells[3]));  // the first row is 12 high
}

// A grid definition as the layouts hand it: records {"sizeMode", key}.
CComPtr<IRkArray> GridDefs(const wchar_t* key, const std::vector<std::pair<int, double>>& defs) {
  CComPtr<IRkArray> array;
  EXPECT_EQ(S_OK, Util::Data::CreateRkArray(&array));
  for (const auto& [mode, size] : defs) {
    CComPtr<IRkData> rec;
    EXPECT_EQ(S_OK, Util::Data::CreateRkData(&rec));
    rec->SetInt(L"sizeMode", mode);
    rec->SetDouble(key, size);
    array->AppendData(rec);
  }
  return array;
}

TEST_F(PwLayoutTest, GridDefinitionsGiveColumnSharesAndRowHeights) {
  using Defs = std::vector<std::pair<int, double>>;
  struct Case {
    const char* name;
    Defs columns;  // setting 264; empty: unset
    Defs rows;     // setting 262; empty: unset
    std::vector<RECT> cells;
  };
  // In a 400 x 90 grid of three equal columns: two cells that fill their row
  // and one 10 high.
  const Case cases[] = {
      {"unset", {}, {}, {{0, 0, 133, 10}, {133, 0, 266, 10}, {266, 0, 399, 10}}},
      {"shares 0.3 0.3 0.4", {{1, 0.3}, {1, 0.3}, {1, 0.4}}, {}, {{0, 0, 120, 10}, {120, 0, 240, 10}, {240, 0, 400, 10}}},
      {"shares 0.65 0.35, one shared row", {{1, 0.65}, {1, 0.35}}, {{1, 1.0}},
       {{0, 0, 260, 90}, {260, 0, 400, 90}, {0, 90, 260, 100}}},
      {"a 30-pixel row and a shared one", {{1, 0.5}, {1, 0.5}}, {{0, 30.0}, {1, 0.5}},
       {{0, 0, 200, 30}, {200, 0, 400, 30}, {0, 30, 200, 40}}},
      // Shares divide what the pixel columns leave, by their weights.
      {"100 pixels, then 1 to 3", {{0, 100.0}, {1, 1.0}, {1, 3.0}}, {},
       {{0, 0, 100, 10}, {100, 0, 175, 10}, {175, 0, 400, 10}}},
      {"weights 0.5 1.5 0.5", {{1, 0.5}, {1, 1.5}, {1, 0.5}}, {}, {{0, 0, 80, 10}, {80, 0, 320, 10}, {320, 0, 400, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto box = Box(400, 90);
    auto grid = Make<IPwGridPanel>(box, L"grid");
    grid->SetSize(400, 90);
    grid->SetColumns(3);
    if (!c.columns.empty()) grid->SetSlot(PwSlot::GridColumns, PwSlotValue::MakeObject(GridDefs(L"width", c.columns)));
    if (!c.rows.empty()) grid->SetSlot(PwSlot::GridRows, PwSlotValue::MakeObject(GridDefs(L"height", c.rows)));
    std::vector<CComPtr<IPwFrame>> cells;
    for (int i = 0; i < 3; ++i) {
      auto cell = Make<IPwFrame>(grid, L"cell");
      if (i == 2) cell->SetSize(0, 10);
      cells.push_back(cell);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(c.cells[i], RectOf(cells[i])) << "cell " << i;
  }
}

// A child attached with "row" and "column" takes that cell whatever its
// place among the children; a hidden child moves no other.
TEST_F(PwLayoutTest, GridChildrenTakeTheCellsTheirAttachRecordsName) {
  auto box = Box(400, 90);
  auto grid = Make<IPwGridPanel>(box, L"grid");
  grid->SetSize(400, 90);
  grid->SetSlot(PwSlot::GridColumns, PwSlotValue::MakeObject(GridDefs(L"width", {{1, 1.0}, {1, 1.0}})));
  grid->SetSlot(PwSlot::GridRows, PwSlotValue::MakeObject(GridDefs(L"height", {{0, 20.0}, {0, 30.0}})));
  struct Case {
    int row, column;
    bool bHidden;
    RECT expect;
  };
  const Case cases[] = {
      {1, 1, false, {200, 20, 400, 50}},
      {1, 0, true, {0, 0, 0, 0}},
      {0, 0, false, {0, 0, 200, 20}},
      {0, 1, false, {200, 0, 400, 20}},
  };
  std::vector<CComPtr<IPwFrame>> cells;
  for (const Case& k : cases) {
    CComPtr<IPwFrame> cell;
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &cell));
    CComPtr<IRkData> props, attach;
    ASSERT_EQ(S_OK, Util::Data::CreateRkData(&props));
    ASSERT_EQ(S_OK, Util::Data::CreateRkData(&attach));
    attach->SetInt(L"row", k.row);
    attach->SetInt(L"column", k.column);
    props->SetData(L"attachParam", attach);
    ASSERT_EQ(S_OK, cell->Create(grid, props));
    if (k.bHidden) cell->SetHidden(TRUE);
    cells.push_back(cell);
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(i);
    if (!cases[i].bHidden) {
      EXPECT_EQ(cases[i].expect, RectOf(cells[i]));
    }
  }
}

TEST_F(PwLayoutTest, ScrollViewExtentIsItsContentAndScrollingMovesTheContent) {
  auto box = Box(100, 100);
  auto view = Make<IPwScrollView>(box, L"view");
  view->SetSize(100, 100);
  auto content = Make<IPwStackPanel>(view, L"content");
  content->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  for (int i = 0; i < 5; ++i) Make<IPwFrame>(content, L"row")->SetSize(0, 100);
  SIZE extent{};
  view->GetScrollExtent(&extent);
  EXPECT_EQ((SIZE{100, 500}), extent);
  EXPECT_EQ(S_OK, view->ScrollToBottom());
  POINT pos{};
  view->GetScrollPos(&pos);
  EXPECT_EQ(400, pos.y);
  EXPECT_EQ((RECT{0, -400, 100, 100}), RectOf(content));
  EXPECT_EQ(S_FALSE, view->SetScrollPos(0, 9999));  // clamped: already at the bottom
  view->GetScrollPos(&pos);
  EXPECT_EQ(400, pos.y);
  CComPtr<IPwScrollBar> bar;
  ASSERT_EQ(S_OK, view->GetScrollBar(&bar));
  LONG range = 0, page = 0;
  bar->GetScrollRange(&range);
  bar->GetPageSize(&page);
  EXPECT_EQ(400, range);
  EXPECT_EQ(100, page);
  // Fewer rows: the extent shrinks and the position follows.
  CComPtr<IPwElement> last;
  content->GetChildAt(4, &last);
  last->Destroy();
  view->GetScrollPos(&pos);
  EXPECT_EQ(300, pos.y);
}

// A parent's inset is room inside its edges: its children stand by their
// anchors and margins in the box the inset leaves.
TEST_F(PwLayoutTest, ChildrenStandByAnchorAndMarginsInsideTheParentsInset) {
  struct Case {
    Parent parent;
    const wchar_t* anchor;  // of the 20 x 10 child, built first
    RECT margin;
    RECT child;
    RECT sibling;  // a 30 x 10 child without anchor or margins, built second
  };
  constexpr RECT m0{0, 0, 0, 0}, m{5, 6, 7, 8};
  // The 200 x 100 parent keeps 10, 20, 30, 5: its children's box is
  // (10, 20) to (170, 95).
  const Case cases[] = {
      {kFrame, L"TOPLEFT", m0, {10, 20, 30, 30}, {10, 20, 40, 30}},
      {kFrame, L"TOPLEFT", m, {15, 26, 35, 36}, {10, 20, 40, 30}},
      {kFrame, L"BOTTOMRIGHT", m, {143, 77, 163, 87}, {10, 20, 40, 30}},
      {kFrame, L"CENTER", m0, {80, 52, 100, 62}, {10, 20, 40, 30}},
      {kFrame, L"CENTER", m, {79, 51, 99, 61}, {10, 20, 40, 30}},
      {kFrame, L"TOPLEFT,BOTTOMRIGHT", m, {15, 26, 163, 87}, {10, 20, 40, 30}},
      {kFrame, L"TOPRIGHT,BOTTOM", m0, {150, 20, 170, 95}, {10, 20, 40, 30}},
      {kRow, L"TOPLEFT", m, {15, 26, 35, 36}, {42, 20, 72, 30}},
      {kRow, L"LEFTCENTER", m0, {10, 52, 30, 62}, {30, 20, 60, 30}},
      {kRow, L"BOTTOMLEFT", m, {15, 77, 35, 87}, {42, 20, 72, 30}},
      {kColumn, L"TOPLEFT", m, {15, 26, 35, 36}, {10, 44, 40, 54}},
      {kColumn, L"TOPCENTER", m0, {80, 20, 100, 30}, {10, 30, 40, 40}},
      {kColumn, L"TOPRIGHT", m, {143, 26, 163, 36}, {10, 44, 40, 54}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "parent " << k.parent << " " << lx::WideToUtf8(k.anchor) << " margins "
                                    << k.margin.left << "," << k.margin.top << "," << k.margin.right << ","
                                    << k.margin.bottom);
    CComPtr<IPwElement> parent = InsetParent(Box(300, 200), k.parent);
    parent->SetSize(200, 100);
    ASSERT_EQ(S_OK, parent->SetSlot(PwSlot::Inset, PwSlotValue::MakeRect(10, 20, 30, 5)));
    auto child = Make<IPwFrame>(parent, L"child");
    child->SetSize(20, 10);
    child->SetMargin(k.margin.left, k.margin.top, k.margin.right, k.margin.bottom);
    child->SetAnchor(k.anchor);
    Make<IPwFrame>(parent, L"sibling")->SetSize(30, 10);
    EXPECT_EQ(k.child, RectOf(child));
    CComPtr<IPwElement> sibling;
    parent->GetChildAt(1, &sibling);
    EXPECT_EQ(k.sibling, RectOf(sibling));
  }
}

// A parent whose size follows its content counts its inset around it, and
// so does a text around its text; a picture or a button keeps its own
// measure (the inset places only children there).
TEST_F(PwLayoutTest, AContentSizedParentCountsItsInsetAroundItsChildren) {
  struct Case {
    Parent parent;
    SIZE size;
  };
  // Children: 20 x 10 with margins 5, 6, 7, 8 (32 x 24 in all) and 30 x 10.
  const Case cases[] = {{kFrame, {72, 49}}, {kRow, {102, 49}}, {kColumn, {72, 59}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "parent " << k.parent);
    CComPtr<IPwElement> parent = InsetParent(Box(300, 200), k.parent);
    parent->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    parent->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    parent->SetSlot(PwSlot::Inset, PwSlotValue::MakeRect(10, 20, 30, 5));
    auto child = Make<IPwFrame>(parent, L"child");
    child->SetSize(20, 10);
    child->SetMargin(5, 6, 7, 8);
    child->SetAnchor(L"TOPLEFT");
    Make<IPwFrame>(parent, L"sibling")->SetSize(30, 10);
    const RECT rc = RectOf(parent);
    EXPECT_EQ(k.size, (SIZE{rc.right - rc.left, rc.bottom - rc.top}));
    EXPECT_EQ((RECT{15, 26, 35, 36}), RectOf(child));
  }
  auto box = Box(300, 200);
  auto text = Make<IPwStatic>(box, L"text");
  text->SetText(L"正在努力更新中...");
  auto button = Make<IPwButton>(box, L"button");
  button->SetCaption(L"刷新", 1);
  auto picture = Make<IPwImageStatic>(box, L"picture");
  picture->SetImage(L"@lumenkitres:VideoStorePanel/warning.svg");
  // A text keeps its text inside its inset and grows by it; a button and a
  // picture keep their measure.
  struct Leaf {
    IPwElement* element;
    SIZE growth;
  } leaves[] = {{text, {6, 2}}, {button, {0, 0}}, {picture, {0, 0}}};
  for (const Leaf& l : leaves) {
    IPwElement* leaf = l.element;
    SCOPED_TRACE(lx::WideToUtf8(NameOf(leaf)));
    leaf->SetAnchor(L"TOPLEFT");
    leaf->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    leaf->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    const RECT before = RectOf(leaf);
    EXPECT_GT(before.right - before.left, 0);
    leaf->SetSlot(PwSlot::Inset, PwSlotValue::MakeRect(6, 2, 0, 0));
    EXPECT_EQ((RECT{before.left, before.top, before.right + l.growth.cx, before.bottom + l.growth.cy}), RectOf(leaf));
  }
}

// A changed inset moves the children at the next pass, and the pointer
// finds them where they stand: on the inset itself it is over the parent.
TEST_F(PwLayoutTest, AChangedInsetMovesTheChildrenAndHitTestingFollows) {
  HWND hwnd = lx::plat::CreateHostWindow({L"host", RECT{0, 0, 400, 300}, nullptr, nullptr, true});
  auto wnd = Make<IPwWindow>();
  ASSERT_EQ(S_OK, wnd->BindNativeWindow(hwnd));
  auto parent = Make<IPwStackPanel>(wnd, L"parent");
  parent->SetOrientation(PwStack_Horizontal);
  parent->SetSize(200, 100);
  parent->SetPos(40, 30);
  auto child = Make<IPwFrame>(parent, L"child");
  child->SetSize(50, 0);
  child->SetAnchor(L"TOPLEFT");
  EXPECT_EQ((RECT{0, 0, 50, 100}), RectOf(child));
  parent->SetSlot(PwSlot::Inset, PwSlotValue::MakeRect(0, 20, 0, 0));
  EXPECT_EQ((RECT{0, 20, 50, 100}), RectOf(child));
  RECT rc{};
  child->GetWindowRect(&rc);
  EXPECT_EQ((RECT{40, 50, 90, 130}), rc);
  struct Probe {
    POINT pt;
    const wchar_t* deepest;
  };
  const Probe probes[] = {{{60, 40}, L"parent"}, {{60, 55}, L"child"}, {{100, 55}, L"parent"}};
  for (const Probe& p : probes) {
    SCOPED_TRACE(testing::Message() << p.pt.x << "," << p.pt.y);
    auto chain = lx::plat::PwHitTest(wnd, p.pt);
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(p.deepest, NameOf(chain.back()));
  }
  parent->SetSlot(PwSlot::Inset, PwSlotValue::MakeRect(0, 0, 0, 0));
  EXPECT_EQ((RECT{0, 0, 50, 100}), RectOf(child));
  wnd->Destroy();
}

TEST_F(PwLayoutTest, ScrollViewPlacesNarrowerContentByItsAnchor) {
  struct Case {
    const wchar_t* anchor;  // null: none
    SIZE size;
    RECT rc;
  };
  // Content with margins 10, 4, 30, 6 in a 300 x 200 view.
  const Case cases[] = {
      {nullptr, {100, 50}, {10, 4, 110, 54}},
      {L"TOPLEFT", {100, 50}, {10, 4, 110, 54}},
      {L"TOPCENTER", {100, 50}, {90, 4, 190, 54}},
      {L"TOPRIGHT", {100, 50}, {170, 4, 270, 54}},
      {L"CENTER", {100, 50}, {90, 74, 190, 124}},
      {L"BOTTOMCENTER", {100, 50}, {90, 144, 190, 194}},
      {L"BOTTOMRIGHT", {100, 50}, {170, 144, 270, 194}},
      {L"TOPLEFT,RIGHT", {100, 50}, {10, 4, 110, 54}},
      // As wide as the view or wider: from the margin, whatever the anchor.
      {L"TOPCENTER", {260, 50}, {10, 4, 270, 54}},
      {L"TOPCENTER", {500, 50}, {10, 4, 510, 54}},
      {L"CENTER", {100, 400}, {90, 4, 190, 404}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.anchor ? k.anchor : L"(none)");
    SCOPED_TRACE(k.size.cx);
    auto box = Box(300, 200);
    auto view = Make<IPwScrollView>(box, L"view");
    view->SetSize(300, 200);
    auto content = Make<IPwFrame>(view, L"content");
    content->SetSize(k.size.cx, k.size.cy);
    content->SetMargin(10, 4, 30, 6);
    if (k.anchor) content->SetAnchor(k.anchor);
    EXPECT_EQ(k.rc, RectOf(content));
    SIZE extent{};
    view->GetScrollExtent(&extent);
    EXPECT_EQ((SIZE{k.size.cx + 40, k.size.cy + 10}), extent);
  }
}

TEST_F(PwLayoutTest, CentredScrollContentScrollsItsFullRangeAndHitTestingFollowsIt) {
  HWND hwnd = lx::plat::CreateHostWindow({L"host", RECT{0, 0, 400, 300}, nullptr, nullptr, true});
  auto wnd = Make<IPwWindow>();
  ASSERT_EQ(S_OK, wnd->BindNativeWindow(hwnd));
  auto view = Make<IPwScrollView>(wnd, L"view");
  view->SetSize(300, 200);
  view->SetPos(20, 10);
  auto content = Make<IPwStackPanel>(view, L"content");
  content->SetAnchor(L"TOPCENTER");
  content->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  content->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  for (int i = 0; i < 5; ++i) Make<IPwFrame>(content, L"row")->SetSize(120, 100);
  // 120 wide in 300: 90 in from the view's left; 500 high: 300 to scroll.
  EXPECT_EQ((RECT{90, 0, 210, 500}), RectOf(content));
  EXPECT_EQ(S_OK, view->SetScrollPos(50, 9999));
  POINT pos{};
  view->GetScrollPos(&pos);
  EXPECT_EQ((POINT{0, 300}), pos);  // no room across, the whole range down
  EXPECT_EQ((RECT{90, -300, 210, 200}), RectOf(content));
  CComPtr<IPwScrollBar> bar;
  ASSERT_EQ(S_OK, view->GetScrollBar(&bar));
  LONG range = 0, barPos = 0;
  bar->GetScrollRange(&range);
  bar->GetScrollPos(&barPos);
  EXPECT_EQ(300, range);
  EXPECT_EQ(300, barPos);
  RECT rc{};
  content->GetWindowRect(&rc);
  EXPECT_EQ((RECT{110, -290, 230, 210}), rc);
  // 40 px into the view is left of the content; 130 px in it is on it.
  auto chain = lx::plat::PwHitTest(wnd, POINT{60, 50});
  ASSERT_FALSE(chain.empty());
  EXPECT_EQ(L"view", NameOf(chain.back()));
  CComPtr<IPwElement> row3;
  content->GetChildAt(3, &row3);
  row3->GetWindowRect(&rc);
  EXPECT_EQ((RECT{110, 10, 230, 110}), rc);
  chain = lx::plat::PwHitTest(wnd, POINT{150, 50});
  ASSERT_FALSE(chain.empty());
  EXPECT_EQ(row3.p, chain.back().p);
  // Wider than the view after all: from the left, and the range across opens.
  for (int i = 0; i < 5; ++i) {
    CComPtr<IPwElement> row;
    content->GetChildAt(i, &row);
    row->SetSize(400, 100);
  }
  EXPECT_EQ((RECT{0, -300, 400, 200}), RectOf(content));
  view->SetScrollPos(9999, 300);
  view->GetScrollPos(&pos);
  EXPECT_EQ((POINT{100, 300}), pos);
  EXPECT_EQ((RECT{-100, -300, 300, 200}), RectOf(content));
  wnd->Destroy();
}

TEST_F(PwLayoutTest, LayoutRunsLazilyAndSizeMessagesGoOnlyWhereASizeChanged) {
  std::vector<std::wstring> log;
  auto box = Box(200, 100);
  auto fills = Make<IPwFrame>(box, L"fills");
  fills->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  auto fixed = Make<IPwFrame>(box, L"fixed");
  fixed->SetSize(10, 10);
  auto rec = MakeStub<CMessageRecorder>(&log, L"m");
  rec->only = {PwMsg::SizeChanged};
  CComQIPtr<IPwMessageSupporter>(fills.p)->AddMessageListener(rec);
  CComQIPtr<IPwMessageSupporter>(fixed.p)->AddMessageListener(rec);
  lx::plat::UiLoop::Instance().PumpUntilIdle();  // the pass runs at idle
  EXPECT_EQ((std::vector<std::wstring>{L"m:pre:1101:fills", L"m:on:1101:fills", L"m:pre:1101:fixed",
                                       L"m:on:1101:fixed"}),
            log);
  log.clear();
  box->SetSize(300, 100);
  EXPECT_TRUE(log.empty());  // nothing until a query or idle
  RECT rc = RectOf(fills);
  EXPECT_EQ((RECT{0, 0, 300, 100}), rc);
  EXPECT_EQ((std::vector<std::wstring>{L"m:pre:1101:fills", L"m:on:1101:fills"}), log);
  // An open update batch on the root holds the idle pass back; a query does not wait.
  log.clear();
  box->BeginUpdate();
  box->SetSize(250, 100);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(log.empty());
  box->EndUpdate();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(2u, log.size());
}

TEST_F(PwLayoutTest, RectanglesRelativeToParentHostWindowAndScreen) {
  HWND hwnd = lx::plat::CreateHostWindow({L"host", RECT{100, 50, 500, 350}, nullptr, nullptr, true});
  auto wnd = Make<IPwWindow>();
  ASSERT_EQ(S_OK, wnd->BindNativeWindow(hwnd));
  auto panel = Make<IPwFrame>(wnd, L"panel");
  panel->SetSize(100, 100);
  panel->SetPos(10, 20);
  auto inner = Make<IPwFrame>(panel, L"inner");
  inner->SetSize(10, 10);
  inner->SetMargin(3, 4, 0, 0);
  EXPECT_EQ((RECT{3, 4, 13, 14}), RectOf(inner));
  RECT rc{};
  inner->GetWindowRect(&rc);
  EXPECT_EQ((RECT{13, 24, 23, 34}), rc);
  inner->GetScreenRect(&rc);
  EXPECT_EQ((RECT{113, 74, 123, 84}), rc);
  HWND host = nullptr;
  inner->GetHostWindow(&host);
  EXPECT_EQ(hwnd, host);
  RECT wrc = RectOf(wnd);
  EXPECT_EQ((RECT{0, 0, 400, 300}), wrc);
  wnd->Destroy();
  EXPECT_TRUE(IsWindow(hwnd));  // a bound native window is the host's
}

TEST_F(PwLayoutTest, DpiHelpersScaleAndUnscale) {
  EXPECT_EQ(96, Util::Pw::DPI::GetDPIX());
  EXPECT_FALSE(Util::Pw::DPI::GetDPIAdaptFlag());
  lx::plat::PwSetDpi(144);
  EXPECT_EQ(15, Util::Pw::DPI::ScaleX(10));
  EXPECT_EQ(10, Util::Pw::DPI::UnscaleY(15));
  RECT r{10, 20, 30, 40};
  Util::Pw::DPI::ScaleRECT(&r);
  EXPECT_EQ((RECT{15, 30, 45, 60}), r);
  SIZE s{30, 60};
  Util::Pw::DPI::UnscaleSIZE(&s);
  EXPECT_EQ((SIZE{20, 40}), s);
  {
    CDPIScaleIgnoreHelper ignore;
    EXPECT_TRUE(Util::Pw::DPI::IsScaleIgnore());
    {
      CDPIScaleIgnoreResetHelper reset;
      EXPECT_FALSE(Util::Pw::DPI::IsScaleIgnore());
    }
    EXPECT_TRUE(Util::Pw::DPI::IsScaleIgnore());
  }
  EXPECT_FALSE(Util::Pw::DPI::IsScaleIgnore());
}

}  // namespace
