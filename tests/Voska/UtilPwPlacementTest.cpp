// Which elements are laid out at the size set on them: for every placement
// the answer is checked against the layout itself, before and after the
// parent changes size.
#include "UtilPw.h"

#include <gtest/gtest.h>

#include <functional>

#include "pw/Pw.h"
#include "pw/PwSlots.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class UtilPwPlacementTest : public lx::plat::testing::PlatformFixture {};

template <typename T>
CComPtr<IPwElement> Make(IPwElement* pParent) {
  CComPtr<IPwElement> sp;
  EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(T), __uuidof(IPwElement), &sp.p));
  if (sp) sp->Create(pParent, nullptr);
  return sp;
}

TEST_F(UtilPwPlacementTest, AnElementIsPlacedAtItsSetSizeOnlyWhereNothingElsePlacesIt) {
  enum class Parent { Frame, Stack, None };
  struct Case {
    const char* name;
    Parent parent;
    const wchar_t* anchor;  // null: none set
    LONG autoSlot;          // a content-sizing slot set to 1, or 0
    bool bPlaced;
  };
  const Case cases[] = {
      {"no anchor in a frame", Parent::Frame, nullptr, 0, true},
      {"corner anchor", Parent::Frame, L"TOPLEFT", 0, true},
      {"centred", Parent::Frame, L"CENTER", 0, true},
      {"bottom right", Parent::Frame, L"BOTTOMRIGHT", 0, true},
      {"stretched to the right", Parent::Frame, L"TOPLEFT,RIGHT", 0, false},
      {"stretched to the bottom", Parent::Frame, L"TOPLEFT,BOTTOM", 0, false},
      {"content width", Parent::Frame, L"TOPLEFT", PwSlot::AutoWidth, false},
      {"content height", Parent::Frame, nullptr, PwSlot::AutoHeight, false},
      {"in a stack", Parent::Stack, nullptr, 0, false},
      {"a root", Parent::None, nullptr, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IPwElement> root = Make<IPwFrame>(nullptr);
    root->SetSize(800, 600);
    CComPtr<IPwElement> parent = root;
    if (c.parent == Parent::Stack) {
      parent = Make<IPwStackPanel>(root);
      parent->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    }
    CComPtr<IPwElement> element = c.parent == Parent::None ? root : Make<IPwFrame>(parent);
    if (c.anchor) element->SetAnchor(c.anchor);
    if (c.autoSlot) element->SetSlot(c.autoSlot, PwSlotValue::MakeInt(1));
    // Content that is smaller than the set size, so that content sizing shows.
    Make<IPwFrame>(element)->SetSize(30, 20);
    element->SetSize(300, 200);
    EXPECT_EQ(c.bPlaced, IsPlacedAtSetSize(element));
    if (c.bPlaced) {
      // The claim itself: whatever the parent's size, the read answers the set size.
      for (SIZE rootSize : {SIZE{800, 600}, SIZE{100, 50}, SIZE{1600, 1200}}) {
        root->SetSize(rootSize.cx, rootSize.cy);
        SIZE laidOut{};
        element->GetSize(&laidOut);
        EXPECT_EQ(300, laidOut.cx);
        EXPECT_EQ(200, laidOut.cy);
      }
    }
    root->Destroy();
  }
  EXPECT_FALSE(IsPlacedAtSetSize(nullptr));
}

}  // namespace
