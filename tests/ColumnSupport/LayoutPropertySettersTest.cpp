/*
 * Checks the small setters and readers that layouts use on elements, fonts and colours. Values go
 * in through a helper and come back through the element's own getter or its numbered slot, so a
 * value landing in the wrong property is noticed. Integer anchors and cursors pass through name
 * tables, where the index is the value. Readers return a value with a validity flag and fall back
 * to the caller's default for an empty holder. The fixtures build on the platform fixture, and
 * OneValueSettersTest also inherits the Make helper.
 */
#include "ColumnSupport/LayoutPropertySetters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "PwWrapper/JtPwFrame.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

class LayoutPropertySettersTest : public lx::plat::testing::PlatformFixture {
 protected:

  // Uses the interface's own id both as the class to create and as the interface to ask for. A
  // failure is only recorded by EXPECT_EQ, so the caller would go on with an empty pointer.
  template <typename I>
  CComPtr<I> Make() {
    CComPtr<I> p;
    EXPECT_EQ(Util::Pw::CreateObject(__uuidof(I), __uuidof(I), &p), S_OK);
    return p;
  }
  // Takes the getter as a member pointer, so one helper reads any string property. The getter's
  // result is not checked; a property that gives no text reads as an empty string.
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
  // Each number is tried as an anchor and as a cursor. The cursor table ends at 13 and the anchor
  // table at 18, so 14 is still TOPRIGHT but no cursor, while 19 and -1 miss both tables and give
  // empty names.
  const Case cases[] = {
      {0, L"BOTTOMLEFT", L"appStarting"}, {3, L"CENTER", L"hand"}, {13, L"TOPLEFT", L"wait"},
      {14, L"TOPRIGHT", L""},             {18, L"TOPLEFT,BOTTOMRIGHT", L""}, {19, L"", L""},
      {-1, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Both properties start filled, which tells a number outside the table apart from one that is
    // ignored: the old name must be replaced by an empty one.
    frame->SetAnchor(L"CENTER");
    frame->SetCursor(L"arrow");
    SetElementAnchor(frame, c.value);
    EXPECT_EQ(SetElementCursor(frame, c.value), S_OK);
    EXPECT_EQ(Text(&IPwElement::GetAnchor, frame), c.anchor);
    EXPECT_EQ(Text(&IPwElement::GetCursor, frame), c.cursor);
  }
}

// The tables themselves: every pair in order, its value its place.
TEST_F(LayoutPropertySettersTest, NameTablesHoldThePairsInOrder) {
  struct Case {
    const char* table;
    const PwNameTable& pairs;
    std::vector<std::wstring> names;
  };
  const Case cases[] = {
      {"cursor", GetCursorNameTable(),
       {L"appStarting", L"arrow", L"cross", L"hand", L"help", L"iBeam", L"no", L"sizeAll", L"sizeNESW", L"sizeNS",
        L"sizeNWSE", L"sizeWE", L"upArrow", L"wait"}},
      {"anchor", GetAnchorNameTable(),
       {L"BOTTOMLEFT", L"BOTTOMRIGHT", L"BOTTOMLEFT,RIGHT", L"CENTER", L"TOPCENTER", L"BOTTOMCENTER", L"LEFTCENTER",
        L"RIGHTCENTER", L"TOPCENTER,BOTTOM", L"BOTTOMCENTER,TOP", L"TOPCENTER,RIGHT", L"LEFTCENTER,RIGHT",
        L"RIGHTCENTER,LEFT", L"TOPLEFT", L"TOPRIGHT", L"TOPLEFT,RIGHT", L"TOPLEFT,BOTTOM", L"TOPRIGHT,BOTTOM",
        L"TOPLEFT,BOTTOMRIGHT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // The sizes must agree before the loop indexes both lists, so a mismatch ends the test here.
    ASSERT_EQ(c.pairs.size(), c.names.size());
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(c.pairs[i].nValue, static_cast<int>(i));
      EXPECT_EQ(c.pairs[i].bstrName.str(), c.names[i]);
    }
  }
  // Built once: the same table every time.
  EXPECT_EQ(&GetAnchorNameTable(), &GetAnchorNameTable());
  // Comparing the string pointers, not the text, shows that the second call did not build the name
  // again.
  EXPECT_EQ(GetCursorNameTable()[3].bstrName.m_str, GetCursorNameTable()[3].bstrName.m_str);
}

TEST_F(LayoutPropertySettersTest, AnchorResultIsTheElementsAnswer) {
  CComPtr<IPwFrame> frame = Make<IPwFrame>();
  EXPECT_EQ(SetElementAnchorResult(frame, 18), S_OK);
  EXPECT_EQ(Text(&IPwElement::GetAnchor, frame), L"TOPLEFT,BOTTOMRIGHT");
  // A number past the table is no failure: the element accepts the empty anchor and its S_OK is
  // passed on. Only the missing element below gives E_POINTER.
  EXPECT_EQ(SetElementAnchorResult(frame, 19), S_OK);
  EXPECT_EQ(Text(&IPwElement::GetAnchor, frame), L"");
  EXPECT_EQ(SetElementAnchorResult(nullptr, 3), E_POINTER);
}

TEST_F(LayoutPropertySettersTest, OnePropertyEach) {
  CComPtr<IPwButton> button = Make<IPwButton>();
  SetElementStyle(button, CComBSTR(L"play_pause_button"));
  EXPECT_EQ(SetElementName(button, CComBSTR(L"PlayerPrev")), S_OK);
  SetElementToolTip(button, CComBSTR(L"播放"));
  SetElementFlagSlot273(button, 1);
  // Width and height differ so that a swapped pair would be seen.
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
  // Makes creation of this interface fail from here on, so it has to come after the slider that is
  // meant to succeed.
  lx::plat::PwFailCreate(__uuidof(IPwSliderBar));
  CComPtr<IPwSliderBar> refused;
  EXPECT_FALSE(CreateSliderBarElement(refused));
  EXPECT_FALSE(refused);

  // The low 24 bits are kept and the top byte becomes FF: 0x12AAAAAA loses its 12 and gives
  // 0xFFAAAAAA.
  EXPECT_EQ(MakeOpaqueColor(0xEDEDED), 0xFFEDEDEDu);
  EXPECT_EQ(MakeOpaqueColor(0x12AAAAAA), 0xFFAAAAAAu) << "bits above the colour are dropped";
}

}  // namespace

namespace {

class ElementValueReadersTest : public lx::plat::testing::PlatformFixture {};

TEST_F(ElementValueReadersTest, ColoursWithAlphaKeepTheLowBytes) {
  struct Case {
    DWORD rgb;
    BYTE alpha;
    DWORD argb;
  };
  // The alpha argument replaces whatever stood in the top byte. In the last row AB is dropped and
  // 80 takes its place; an alpha of 0 leaves the top byte empty.
  const Case cases[] = {{0xFF5C38, 0xFF, 0xFFFF5C38}, {0xEAEAEA, 0xFF, 0xFFEAEAEA}, {0x123456, 0, 0x00123456},
                        {0xAB123456, 0x80, 0x80123456}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rgb);
    EXPECT_EQ(MakeColorWithAlpha(c.rgb, c.alpha), c.argb);
  }
}

TEST_F(ElementValueReadersTest, EmptyHoldersGiveTheDefaultAndFilledOnesTheirValue) {
  // Four different sides, so that reading back 3 as the right side shows the caller's own default
  // coming through.
  const RECT rcDefault{1, 2, 3, 4};
  auto rect = GetPwElementRectOrDefault(CComPtr<IPwElement>(), rcDefault);
  EXPECT_FALSE(rect.bValid);
  EXPECT_EQ(rect.value.right, 3);
  auto state = GetPwButtonValue(CComPtr<IPwButton>(), 7);
  EXPECT_FALSE(state.bValid);
  EXPECT_EQ(state.value, 7);
  auto hidden = GetPwElementHidden(CComPtr<IPwElement>(), TRUE);
  EXPECT_FALSE(hidden.bValid);
  EXPECT_EQ(hidden.value, TRUE);

  CComPtr<IPwButton> spButton;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwButton), __uuidof(IPwButton), &spButton), S_OK);
  ASSERT_EQ(spButton->Create(nullptr, nullptr), S_OK);
  spButton->SetHidden(TRUE);
  SetPwButtonValue(spButton, PwButton_Pressed);
  state = GetPwButtonValue(spButton, 7);
  EXPECT_TRUE(state.bValid);
  EXPECT_EQ(state.value, PwButton_Pressed);
  SetPwButtonValue(spButton, 9);  // refused: the state stays
  EXPECT_EQ(GetPwButtonValue(spButton, 7).value, PwButton_Pressed);
  // The default is FALSE here, so TRUE can only have come from the button.
  hidden = GetPwElementHidden(CComPtr<IPwElement>(spButton), FALSE);
  EXPECT_TRUE(hidden.bValid);
  EXPECT_EQ(hidden.value, TRUE);
  spButton->SetPos(5, 6);
  spButton->SetSize(10, 20);
  // The position and size are laid out before the rectangle is read. The expected width of 10 also
  // differs from the default's, which is 3 - 1 = 2.
  lx::plat::PwLayoutNow();
  rect = GetPwElementRectOrDefault(CComPtr<IPwElement>(spButton), rcDefault);
  EXPECT_TRUE(rect.bValid);
  EXPECT_EQ(rect.value.right - rect.value.left, 10);
  spButton->Destroy();
}

}  // namespace

namespace {

class OneValueSettersTest : public LayoutPropertySettersTest {
 protected:
  // Reads a numbered slot as a typed value, so one comparison serves integers, texts, pairs and
  // rectangles.
  static PwSlotValue Slot(IPwElement* p, LONG nSlot) {
    PwSlotValue v;
    p->GetSlot(nSlot, &v);
    return v;
  }
};

// Each setter lands in its one property, and nowhere else among those read.
TEST_F(OneValueSettersTest, EachSetterSetsItsPropertyAsTheLayoutsPassIt) {
  CComPtr<IPwFrame> frame = Make<IPwFrame>();
  CComPtr<IPwStackPanel> stack = Make<IPwStackPanel>();
  CComPtr<IPwStatic> text = Make<IPwStatic>();
  CComPtr<IPwButton> button = Make<IPwButton>();
  const CComPtr<IPwElement> frameElement(frame.p);
  struct Case {
    const char* name;
    // Held as a function so that building the table sets nothing; the loop can first look at the
    // untouched slot. The lambdas capture the holders above by reference, so those must outlive
    // the table.
    std::function<void()> set;
    IPwElement* element;
    LONG slot;
    PwSlotValue expected;
  };
  // Some setters are called with more than one kind of argument. SetPwTextColor with a text fills
  // StaticText282, but with a number it sets the colour checked further down; SetPwStaticMaxWidth
  // puts either 350 or a text into StaticLineWidth.
  const Case cases[] = {
      {"auto height", [&] { SetPwElementAutoHeight(frameElement, 1); }, frame, PwSlot::AutoHeight, PwSlotValue::MakeInt(1)},
      {"level", [&] { SetPwFrameLevel(frameElement, 9); }, frame, PwSlot::FrameSlot162, PwSlotValue::MakeInt(9)},
      {"orientation", [&] { SetPwStackPanelOrientation(stack, 1); }, stack, PwSlot::StackOrientation, PwSlotValue::MakeInt(1)},
      {"stack value", [&] { SetPwStackPanelValue(stack, -1); }, stack, PwSlot::StackFillChild, PwSlotValue::MakeInt(-1)},
      {"max width", [&] { SetPwStaticMaxWidth(text, 350); }, text, PwSlot::StaticLineWidth, PwSlotValue::MakeInt(350)},
      {"single line", [&] { SetPwStaticSingleLine(text, 1); }, text, PwSlot::StaticFlag296, PwSlotValue::MakeInt(1)},
      {"text option", [&] { SetPwStaticOptionFlag(text, 1); }, text, PwSlot::StaticFlag298, PwSlotValue::MakeInt(1)},
      {"checked caption", [&] { SetPwTextColor(button, CString(L"暂停")); }, button, PwSlot::StaticText282,
       PwSlotValue::MakeText(L"暂停")},
      {"checked tooltip", [&] { SetPwStaticMaxWidth(button, CString(L"取消订阅")); }, button,
       PwSlot::StaticLineWidth, PwSlotValue::MakeText(L"取消订阅")},
      {"mode", [&] { SetPwButtonMode(button, 2); }, button, PwSlot::ButtonInt324, PwSlotValue::MakeInt(2)},
      {"pair", [&] { SetPwButtonPairValue(button, SIZE{0, 0}); }, button, PwSlot::ButtonPair300, PwSlotValue::MakePair(0, 0)},
      {"rect", [&] { SetPwButtonRectValue(button, RECT{10, 0, 10, 0}); }, button, PwSlot::ButtonRect348,
       PwSlotValue::MakeRect(10, 0, 10, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this check a setter that does nothing could pass on a value that was already there.
    // It holds for the 0,0 pair too: a slot not yet set does not equal a zero pair.
    EXPECT_FALSE(Slot(c.element, c.slot) == c.expected) << "not set before";
    c.set();
    EXPECT_TRUE(Slot(c.element, c.slot) == c.expected);
  }

  SetPwElementPos(frameElement, POINT{79, 6});
  POINT pos{};
  frame->GetPos(&pos);
  EXPECT_EQ(pos.x, 79);
  EXPECT_EQ(pos.y, 6);
  SetPwTextColor(text, 0xFF888888);
  DWORD argb = 0;
  text->GetTextColor(&argb);
  EXPECT_EQ(argb, 0xFF888888u);
  SetPwButtonTextColor(button, 0xFFFF5C38);
  // The colour is read back for the normal state only.
  button->GetCaptionColor(PwButton_Normal, &argb);
  EXPECT_EQ(argb, 0xFFFF5C38u);
  SetPwButtonChecked(button, TRUE);
  BOOL bChecked = FALSE;
  button->GetChecked(&bChecked);
  EXPECT_TRUE(bChecked);
  // Switched off again, since a setter that ignored its argument and always checked the button
  // would pass the first half.
  SetPwButtonChecked(button, FALSE);
  button->GetChecked(&bChecked);
  EXPECT_FALSE(bChecked);
}

TEST_F(OneValueSettersTest, FontSettersRefuseAnEmptyHolderAndTheHiddenFlagOfAnEmptyWrapperIs0) {
  CComPtr<IPwFont> none;
  // With no font to work on, each setter reports FALSE, and with a real one TRUE.
  EXPECT_FALSE(SetPwFontFaceName(none, CString(L"Tahoma")));
  EXPECT_FALSE(SetPwFontSize(none, 10.5));
  EXPECT_FALSE(SetPwFontWeight(none, 500));
  CComPtr<IPwFont> font = Make<IPwFont>();
  EXPECT_TRUE(SetPwFontFaceName(font, CString(L"Tahoma")));
  EXPECT_TRUE(SetPwFontSize(font, 10.5));
  EXPECT_TRUE(SetPwFontWeight(font, 500));
  CComBSTR face;
  double dSize = 0;
  LONG nWeight = 0;
  font->GetFaceName(&face);
  font->GetFontSize(&dSize);
  font->GetWeight(&nWeight);
  EXPECT_EQ(std::wstring(face.m_str), L"Tahoma");
  EXPECT_EQ(dSize, 10.5);
  EXPECT_EQ(nWeight, 500);

  // No frame has been created in this wrapper, and the flag still reads as 0.
  CJtPwFrame empty;
  EXPECT_EQ(GetFrameHiddenFlag(empty), 0);
  CComPtr<IPwFrame> root = Make<IPwFrame>();
  root->Create(nullptr, nullptr);
  CJtPwFrame wrapper;
  // Must succeed before going on, because GetFrame() is dereferenced right below.
  ASSERT_TRUE(wrapper.Create(root, RECT{0, 0, 10, 10}));
  wrapper.GetFrame()->SetHidden(TRUE);
  EXPECT_EQ(GetFrameHiddenFlag(wrapper), TRUE);
  wrapper.GetFrame()->SetHidden(FALSE);
  EXPECT_EQ(GetFrameHiddenFlag(wrapper), FALSE);
  // The wrapper's frame goes before the root it was created in.
  wrapper.Destroy();
  root->Destroy();
}

}  // namespace
