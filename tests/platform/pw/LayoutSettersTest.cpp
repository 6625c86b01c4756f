#include "pw/layout/LayoutSetters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Takes the framework calls the element setters make, one line each.
struct CRecordingElement {
  ULONG AddRef() { return ++m_nRefs; }
  ULONG Release() { return --m_nRefs; }
  HRESULT SetSize(LONG cx, LONG cy) {
    m_calls.push_back("size " + std::to_string(cx) + "," + std::to_string(cy));
    return S_OK;
  }
  HRESULT SetSlot(LONG nSlot, const PwSlotValue& v) {
    std::string value = v.kind == PwSlotValue::Int ? std::to_string(v.nValue)
                        : v.kind == PwSlotValue::Object ? (v.object ? "object" : "no object")
                                                        : "other";
    m_calls.push_back("slot " + std::to_string(nSlot) + " " + value);
    return S_OK;
  }
  ULONG m_nRefs = 1;
  std::vector<std::string> m_calls;
};

using LayoutSettersTest = lx::plat::testing::PlatformFixture;

TEST_F(LayoutSettersTest, EachElementSetterMakesItsOneFrameworkCall) {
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
      CComPtr<CRecordingElement> held(&element);
      c.set(held);
    }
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
    frame->SetAnchor(L"CENTER");
    SetElementAnchor(frame, c.nAnchor);
    CComBSTR anchor;
    frame->GetAnchor(&anchor);
    EXPECT_EQ(anchor.m_str ? lx::WideToUtf8(anchor.m_str) : std::string(), c.name);
  }
  EXPECT_EQ(&GetAnchorNameTable(), &GetAnchorNameTable());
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
