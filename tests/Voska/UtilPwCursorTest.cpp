// Whether the cursor is over an element: inside its screen rectangle, and
// only while the element and every ancestor are shown.
#include "UtilPw.h"

#include <gtest/gtest.h>

#include "pw/Pw.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Each table row gets its own three-level tree of frames: a root, a parent inside it and the
// element inside that. MakeFrame builds one level and hangs it under the element it is given, so
// hiding the parent or the root tests an ancestor of the element. The cursor is placed relative to
// the element's screen rectangle, one level is hidden if the row asks for it, and the answer is
// compared with the row.
class UtilPwCursorTest : public lx::plat::testing::PlatformFixture {};

CComPtr<IPwElement> MakeFrame(IPwElement* pParent, LONG x, LONG y, LONG cx, LONG cy) {
  CComPtr<IPwElement> sp;
  EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &sp.p));
  if (!sp) return sp;
  sp->Create(pParent, nullptr);
  sp->SetPos(x, y);
  sp->SetSize(cx, cy);
  return sp;
}

TEST_F(UtilPwCursorTest, TheCursorIsOverAnElementOnlyInsideItAndWhileItIsShown) {
  enum class Hide { None, Element, Parent, Root };
  struct Case {
    const char* name;
    LONG dx, dy;  // cursor from the element's top left corner
    Hide hide;
    bool bOver;
  };
  // The element is 60 by 40, so the left and top edges count as inside and the right and bottom
  // edges do not: dx 60 or dy 40 is already out.
  const Case cases[] = {
      {"inside", 10, 10, Hide::None, true},
      {"top left corner", 0, 0, Hide::None, true},
      {"right edge", 60, 10, Hide::None, false},
      {"below", 10, 40, Hide::None, false},
      {"left of it", -1, 10, Hide::None, false},
      {"inside, element hidden", 10, 10, Hide::Element, false},
      {"inside, parent hidden", 10, 10, Hide::Parent, false},
      {"inside, root hidden", 10, 10, Hide::Root, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IPwElement> root = MakeFrame(nullptr, 0, 0, 800, 600);
    CComPtr<IPwElement> parent = MakeFrame(root, 100, 50, 300, 200);
    CComPtr<IPwElement> element = MakeFrame(parent, 20, 30, 60, 40);
    RECT rc{};
    ASSERT_EQ(element->GetScreenRect(&rc), S_OK);
    ASSERT_EQ(rc.right - rc.left, 60);
    // The rectangle is read and the cursor placed before anything is hidden, so the hidden rows
    // differ from "inside" by visibility alone.
    SetCursorPos(rc.left + c.dx, rc.top + c.dy);
    if (c.hide == Hide::Element) element->SetHidden(TRUE);
    if (c.hide == Hide::Parent) parent->SetHidden(TRUE);
    if (c.hide == Hide::Root) root->SetHidden(TRUE);
    EXPECT_EQ(IsCursorOverElement(element), c.bOver);
  }
  EXPECT_FALSE(IsCursorOverElement(nullptr));
}

}  // namespace
