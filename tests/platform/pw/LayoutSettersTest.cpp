/*
 * Checks the layout setters in two ways: a hand-written element records which call a setter makes,
 * and real framework objects show which value ends up in them. The real objects come from
 * CreatePwObject, are often primed with a value the setter must replace, and are then read back
 * through their own getters. The recording element can take part because the setters it is passed
 * to are templates over the pointer type. The table loops make a new target for each case, so no
 * case sees what an earlier one left.
 */
#include "pw/layout/LayoutSetters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "basalt/RkData.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Takes the framework calls the element setters make, one line each.
struct CRecordingElement {
  ULONG AddRef() { return ++m_nRefs; }
  // Deletes nothing at zero: the element sits on the test's stack, and the count is there to be
  // compared.
  ULONG Release() { return --m_nRefs; }
  HRESULT SetSize(LONG cx, LONG cy) {
    m_calls.push_back("size " + std::to_string(cx) + "," + std::to_string(cy));
    return S_OK;
  }
  // An object is reduced to whether its pointer is set, as its address is not predictable;
  // SetElementFlag143(sp, 1) leaves "slot 143 1".
  HRESULT SetSlot(LONG nSlot, const PwSlotValue& v) {
    std::string value = v.kind == PwSlotValue::Int ? std::to_string(v.nValue)
                        : v.kind == PwSlotValue::Object ? (v.object ? "object" : "no object")
                                                        : "other";
    m_calls.push_back("slot " + std::to_string(nSlot) + " " + value);
    return S_OK;
  }
  // Starts at 1 for the test itself, the value the count must come back to.
  ULONG m_nRefs = 1;
  std::vector<std::string> m_calls;
};

using LayoutSettersTest = lx::plat::testing::PlatformFixture;

TEST_F(LayoutSettersTest, EachElementSetterMakesItsOneFrameworkCall) {
  // The grid cases need a real array, as an empty holder would be recorded as "no object".
  CComPtr<IRkArray> defs;
  ASSERT_TRUE(SUCCEEDED(Util::Data::CreateRkArray(&defs)) && defs);
  struct Case {
    const char* name;
    std::function<void(const CComPtr<CRecordingElement>&)> set;
    const char* call;
  };
  const Case cases[] = {
      {"SetElementSize", [](auto& sp) { SetElementSize(sp, SIZE{79, 30}); }, "size 79,30"},
      {"SetElementFlag143", [](auto& sp) { SetElementFlag143(sp, 1); }, "slot 143 1"},
      {"SetElementFlag176", [](auto& sp) { SetElementFlag176(sp, 1); }, "slot 176 1"},
      {"SetGridRows", [&](auto& sp) { SetGridRows(sp, defs); }, "slot 262 object"},
      {"SetGridColumns", [&](auto& sp) { SetGridColumns(sp, defs); }, "slot 264 object"},
      {"SetBrushSlot68", [](auto& sp) { SetBrushSlot68(sp, 0); }, "slot 68 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordingElement element;
    {
      // Raises the count to 2, and the inner scope drops it again before the checks; a setter that
      // kept a reference would leave it above 1.
      CComPtr<CRecordingElement> held(&element);
      c.set(held);
    }
    // Compares the whole list, so an extra call fails just as a wrong one does.
    EXPECT_EQ(element.m_calls, std::vector<std::string>{c.call});
    EXPECT_EQ(element.m_nRefs, 1u);
  }
}

TEST_F(LayoutSettersTest, TheAnchorGoesByItsNameInTheTable) {
  struct Case {
    int nAnchor;
    const char* name;
  };
  const Case cases[] = {{0, "BOTTOMLEFT"}, {6, "LEFTCENTER"}, {18, "TOPLEFT,BOTTOMRIGHT"}, {19, ""}, {-1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nAnchor);
    CComPtr<IPwFrame> frame;
    ASSERT_TRUE(CreatePwObject(frame));
    ASSERT_TRUE(frame);
    // An anchor set beforehand shows that 19 and -1, which have no name, clear the anchor instead
    // of leaving it alone.
    frame->SetAnchor(L"CENTER");
    SetElementAnchor(frame, c.nAnchor);
    CComBSTR anchor;
    frame->GetAnchor(&anchor);
    EXPECT_EQ(anchor.m_str ? lx::WideToUtf8(anchor.m_str) : std::string(), c.name);
  }
  // Both calls must return a reference to the same table, not to one built per call.
  EXPECT_EQ(&GetAnchorNameTable(), &GetAnchorNameTable());
}

TEST_F(LayoutSettersTest, TheWidthFlagGoesToTheElementsSlot97) {
  struct Case {
    int nFlag;
    bool bStack;
  };
  const Case cases[] = {{1, false}, {0, false}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nFlag) + (c.bStack ? " stack panel" : " static"));
    CComPtr<IPwElement> element;
    if (c.bStack) {
      CComPtr<IPwStackPanel> stack;
      ASSERT_TRUE(CreatePwObject(stack));
      // The base holder takes its own reference, so the element outlives the typed holder of this
      // block.
      element = stack.p;
    } else {
      CComPtr<IPwStatic> text;
      ASSERT_TRUE(CreatePwObject(text));
      element = text.p;
    }
    ASSERT_TRUE(element);
    // 7 is none of the flags in the table, so a setter that wrote nothing could not pass.
    element->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(7));
    EXPECT_EQ(SetElementFlag97(element, c.nFlag), S_OK);
    PwSlotValue v;
    element->GetSlot(PwSlot::AutoWidth, &v);
    EXPECT_EQ(v.kind, PwSlotValue::Int);
    EXPECT_EQ(v.nValue, c.nFlag);
  }
}

TEST_F(LayoutSettersTest, TheBackgroundIsTheBrushHandedOver) {
  CComPtr<IPwColorBrush> color;
  ASSERT_TRUE(CreatePwObject(color));
  CComPtr<IPwImageBrush> image;
  ASSERT_TRUE(CreatePwObject(image));
  struct Case {
    const char* name;
    // Not owned: the holders declared before the table keep the brushes alive through the loop.
    IUnknown* pBrush;
  };
  const Case cases[] = {{"colour", color.p}, {"picture", image.p}, {"none", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IPwFrame> frame;
    ASSERT_TRUE(CreatePwObject(frame));
    ASSERT_TRUE(frame);
    CComPtr<IPwColorBrush> before;
    ASSERT_TRUE(CreatePwObject(before));
    // Gives the frame a brush to lose, so the null case proves that the background is cleared.
    frame->SetBackground(before);
    EXPECT_EQ(SetElementBackground(frame, c.pBrush), S_OK);
    CComPtr<IUnknown> held;
    frame->GetBackground(&held);
    CComPtr<IUnknown> expected;
    // COM promises one fixed pointer per object only for the IUnknown that QueryInterface returns,
    // so that is what gets compared. With no brush, expected stays null.
    if (c.pBrush) c.pBrush->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&expected));
    EXPECT_EQ(held.p, expected.p);
  }
}

TEST_F(LayoutSettersTest, TheMainContentIsAStaticsTextOrAnImagesPicture) {
  struct Case {
    const char* kind;
    std::function<bool(CComPtr<IPwElement>&)> make;
    const char* text;
    const char* image;
  };
  // The argument carries only a type: it is null and never read. The returned lambda creates an
  // object of that type and hands it out as a plain element.
  const auto make = [](auto* pKind) {
    return [](CComPtr<IPwElement>& out) {
      CComPtr<std::remove_pointer_t<decltype(pKind)>> sp;
      if (!CreatePwObject(sp) || !sp) return false;
      out = sp.p;
      return true;
    };
  };
  const Case cases[] = {
      {"static", make(static_cast<IPwStatic*>(nullptr)), "标题", ""},
      {"image static", make(static_cast<IPwImageStatic*>(nullptr)), "", "@lumenkitres:a\\\\b.png"},
      {"frame", make(static_cast<IPwFrame*>(nullptr)), "标题", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CComPtr<IPwElement> element;
    ASSERT_TRUE(c.make(element));
    // Each case fills one of the two strings, and the other must read back empty, which catches
    // content sent to the wrong property.
    const std::string content = *c.text ? c.text : c.image;
    EXPECT_EQ(SetElementTextOrImage(element, CComBSTR(lx::Utf8ToWide(content).c_str())), S_OK);
    CComQIPtr<IPwFrame> frame(element);
    ASSERT_TRUE(frame);
    CComBSTR text, image;
    frame->GetText(&text);
    frame->GetImage(&image);
    EXPECT_EQ(text.m_str ? lx::WideToUtf8(text.m_str) : std::string(), c.text);
    EXPECT_EQ(image.m_str ? lx::WideToUtf8(image.m_str) : std::string(), c.image);
  }
  EXPECT_EQ(SetElementTextOrImageResult(nullptr, CComBSTR(L"x")), E_POINTER);
}

TEST_F(LayoutSettersTest, FontAndButtonSettersReachTheObject) {
  CComPtr<IPwFont> font;
  ASSERT_TRUE(CreatePwObject(font));
  ASSERT_TRUE(font);
  EXPECT_TRUE(SetFontIntSlot61(font, 2));
  PwSlotValue v;
  font->GetSlot(PwSlot::FontInt61, &v);
  EXPECT_EQ(v.kind, PwSlotValue::Int);
  EXPECT_EQ(v.nValue, 2);

  // An empty holder must give false, not a crash.
  const CComPtr<IPwFont> noFont;
  EXPECT_FALSE(SetFontIntSlot61(noFont, 2));

  CComPtr<IPwButton> button;
  ASSERT_TRUE(CreatePwObject(button));
  ASSERT_TRUE(button);
  SetPwButtonIntSlot350(button, 7);
  PwSlotValue b;
  button->GetSlot(PwSlot::ButtonInt350, &b);
  EXPECT_EQ(b.kind, PwSlotValue::Int);
  EXPECT_EQ(b.nValue, 7);
}

TEST_F(LayoutSettersTest, TheCreatorsFillTheHolderWithTheirKind) {
  CComPtr<IPwGridPanel> grid;
  ASSERT_TRUE(CreatePwObject(grid));
  EXPECT_TRUE(grid);
  CComPtr<IPwListView> list;
  ASSERT_TRUE(CreatePwObject(list));
  EXPECT_TRUE(list);
  // A filled holder gives up what it held (the leak check sees it).
  ASSERT_TRUE(CreatePwObject(list));
  EXPECT_TRUE(list);
}

}  // namespace
