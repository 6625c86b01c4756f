#include "ColumnSupport/LayoutPropertySetters.h"

#include <gtest/gtest.h>

#include "basalt/UiLoop.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class LayoutPropertySettersTest : public lx::plat::testing::PlatformFixture {
 protected:

  template <typename I>
  CComPtr<I> Make() {
    CComPtr<I> p;
    EXPECT_EQ(Util::Pw::CreateObject(__uuidof(I), __uuidof(I), &p), S_OK);
    return p;
  }
  static std::wstring Text(HRESULT (IPwElement::*get)(BSTR*), IPwElement* e) {
    CComBSTR b;
    (e->*get)(&b);
    return b.str();
  }
};

TEST_F(LayoutPropertySettersTest, AnchorAndCursorByTable) {
  CComPtr<IPwFrame> frame = Make<IPwFrame>();
  struct Case {
    int value;
    const wchar_t* anchor;
    const wchar_t* cursor;
  };
  const Case cases[] = {
      {0, L"BOTTOMLEFT", L"appStarting"}, {3, L"CENTER", L"hand"}, {13, L"TOPLEFT", L"wait"},
      {14, L"TOPRIGHT", L""},             {18, L"TOPLEFT,BOTTOMRIGHT", L""}, {19, L"", L""},
      {-1, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    frame->SetAnchor(L"CENTER");
    frame->SetCursor(L"arrow");
    SetElementAnchor(frame, c.value);
    EXPECT_EQ(SetElementCursor(frame, c.value), S_OK);
    EXPECT_EQ(Text(&IPwElement::GetAnchor, frame), c.anchor);
    EXPECT_EQ(Text(&IPwElement::GetCursor, frame), c.cursor);
  }
}

TEST_F(LayoutPropertySettersTest, OnePropertyEach) {
  CComPtr<IPwButton> button = Make<IPwButton>();
  SetElementStyle(button, CComBSTR(L"play_pause_button"));
  EXPECT_EQ(SetElementName(button, CComBSTR(L"PlayerPrev")), S_OK);
  SetElementToolTip(button, CComBSTR(L"播放"));
  SetElementFlagSlot273(button, 1);
  const SIZE pair{310, 28};
  SetElementSizePair(button, &pair);

  EXPECT_EQ(Text(&IPwElement::GetStyle, button), L"play_pause_button");
  EXPECT_EQ(Text(&IPwElement::GetName, button), L"PlayerPrev");
  EXPECT_EQ(Text(&IPwElement::GetToolTip, button), L"播放");
  PwSlotValue flag;
  button->GetSlot(PwSlot::ElementFlagSlot273, &flag);
  EXPECT_EQ(flag.AsInt(), 1);
  SIZE max{};
  button->GetSizePair(&max);
  EXPECT_EQ(max.cx, 310);
  EXPECT_EQ(max.cy, 28);
}

TEST_F(LayoutPropertySettersTest, FontFlagNeedsAFont) {
  EXPECT_FALSE(SetFontFlagSlot79(nullptr, 0));
  CComPtr<IPwFont> font;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFont), __uuidof(IPwFont), &font), S_OK);
  EXPECT_TRUE(SetFontFlagSlot79(font, 1));
  PwSlotValue flag;
  font->GetSlot(PwSlot::FontFlag79, &flag);
  EXPECT_EQ(flag.AsInt(), 1);
}

TEST_F(LayoutPropertySettersTest, SliderAndColours) {
  CComPtr<IPwSliderBar> slider;
  EXPECT_TRUE(CreateSliderBarElement(slider));
  EXPECT_TRUE(slider);
  lx::plat::PwFailCreate(__uuidof(IPwSliderBar));
  CComPtr<IPwSliderBar> refused;
  EXPECT_FALSE(CreateSliderBarElement(refused));
  EXPECT_FALSE(refused);

  EXPECT_EQ(MakeOpaqueColor(0xEDEDED), 0xFFEDEDEDu);
  EXPECT_EQ(MakeOpaqueColor(0x12AAAAAA), 0xFFAAAAAAu) << "bits above the colour are dropped";
}

}  // namespace
