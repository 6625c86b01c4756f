// The framework button's display state as a program sets it: kept, painted
// as the pointer's state of the same value, refused outside the three
// states, and taken over again by the pointer.
#include <algorithm>
#include <functional>
#include <cairo.h>

#include "PwPaintSupport.h"
#include "PwTestSupport.h"
#include "com/Text.h"
#include "pw/PwPaint.h"
#include "pw/PwButtonContent.h"
#include "pw/PwNode.h"
#include "pw/Resources.h"
#include "pw/testing/PwTestDriver.h"

using namespace pwtest;
using lx::plat::UiLoop;

namespace {

class PwButtonStateTest : public PwFixture {
 protected:
  // A window with one button whose three states each paint a colour of their own.
  struct Scene {
    CComPtr<IPwWindow> w;
    CComPtr<IPwButton> b;
  };
  Scene Build() {
    Scene s;
    s.w = Make<IPwWindow>();
    EXPECT_EQ(S_OK, s.w->Create(nullptr, nullptr));
    s.w->SetSize(60, 30);
    SetColor(s.w, 0xFF000000);
    s.b = Make<IPwButton>(s.w, L"btn");
    s.b->SetAnchor(L"TOPLEFT");
    s.b->SetPos(0, 0);
    s.b->SetSize(60, 30);
    s.b->SetCaption(L"\x2588\x2588\x2588", 1);
    s.b->SetCaptionColor(PwButton_Normal, 0xFF0000FF);
    s.b->SetCaptionColor(PwButton_Hover, 0xFF00FF00);
    s.b->SetCaptionColor(PwButton_Pressed, 0xFFFF0000);
    s.w->ShowWindow(SW_SHOW);
    UiLoop::Instance().PumpUntilIdle();
    return s;
  }
  static void Send(IPwButton* b, UINT uMsg) {
    tagBaseArg arg;
    arg.uMsg = uMsg;
    CComQIPtr<IPwMessageSupporter>(b)->SendPwMessage(&arg, nullptr, nullptr);
  }
  // The painted window as bytes, for comparing two pictures exactly.
  static std::string Picture(IPwWindow* w) {
    UiLoop::Instance().PumpUntilIdle();
    cairo_surface_t* s = lx::plat::PwWindowPicture(w);
    if (!s) return std::string();
    cairo_surface_flush(s);
    const auto* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(s));
    return std::string(data, std::size_t(cairo_image_surface_get_stride(s)) * cairo_image_surface_get_height(s));
  }
};

TEST_F(PwButtonStateTest, ASetStateIsKeptAndPaintsAsThePointersStateOfThatValue) {
  struct Case {
    const char* name;
    LONG nState;
    std::vector<UINT> pointer;  // what brings the same state by the pointer
  } cases[] = {
      {"normal", PwButton_Normal, {}},
      {"hover", PwButton_Hover, {PwMsg::MouseEnter}},
      {"pressed", PwButton_Pressed, {PwMsg::MouseEnter, PwMsg::LButtonDown}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene byPointer = Build();
    for (UINT m : c.pointer) Send(byPointer.b, m);
    Scene byProgram = Build();
    // From another state, so that the change itself is what repaints.
    byProgram.b->SetState(c.nState == PwButton_Pressed ? PwButton_Normal : PwButton_Pressed);
    Picture(byProgram.w);
    ASSERT_EQ(S_OK, byProgram.b->SetState(c.nState));
    LONG nState = -1;
    ASSERT_EQ(S_OK, byProgram.b->GetState(&nState));
    EXPECT_EQ(c.nState, nState);
    const std::string strExpected = Picture(byPointer.w);
    ASSERT_FALSE(strExpected.empty());
    EXPECT_EQ(strExpected, Picture(byProgram.w));
    byPointer.w->Destroy();
    byProgram.w->Destroy();
  }
}

TEST_F(PwButtonStateTest, TheThreeStatesPaintDifferently) {
  Scene s = Build();
  std::string pictures[3];
  for (LONG n = PwButton_Normal; n <= PwButton_Pressed; ++n) {
    s.b->SetState(n);
    pictures[n] = Picture(s.w);
  }
  EXPECT_NE(pictures[0], pictures[1]);
  EXPECT_NE(pictures[1], pictures[2]);
  EXPECT_NE(pictures[0], pictures[2]);
  s.w->Destroy();
}

TEST_F(PwButtonStateTest, AValueOutsideTheStatesIsRefusedAndChangesNothing) {
  Scene s = Build();
  ASSERT_EQ(S_OK, s.b->SetState(PwButton_Hover));
  for (LONG nBad : {-1L, 3L, 290L}) {
    SCOPED_TRACE(nBad);
    EXPECT_EQ(E_INVALIDARG, s.b->SetState(nBad));
    LONG nState = -1;
    s.b->GetState(&nState);
    EXPECT_EQ(PwButton_Hover, nState);
  }
  s.w->Destroy();
}

TEST_F(PwButtonStateTest, ThePointerTakesTheStateOverAndTheCheckedFlagStaysApart) {
  struct Case {
    const char* name;
    LONG nSet;
    UINT uPointer;
    LONG nAfter;
  } cases[] = {
      {"pressed then leave", PwButton_Pressed, PwMsg::MouseLeave, PwButton_Normal},
      {"hover then leave", PwButton_Hover, PwMsg::MouseLeave, PwButton_Normal},
      {"normal then enter", PwButton_Normal, PwMsg::MouseEnter, PwButton_Hover},
      {"pressed then up", PwButton_Pressed, PwMsg::LButtonUp, PwButton_Hover},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s = Build();
    s.b->SetChecked(TRUE);
    s.b->SetState(c.nSet);
    Send(s.b, c.uPointer);
    LONG nState = -1;
    s.b->GetState(&nState);
    EXPECT_EQ(c.nAfter, nState);
    BOOL bChecked = FALSE;
    s.b->GetChecked(&bChecked);
    EXPECT_TRUE(bChecked);
    s.w->Destroy();
  }
}

TEST_F(PwButtonStateTest, AChangedStateAsksForARepaintAndTheSameStateDoesNot) {
  Scene s = Build();
  const long nBefore = lx::plat::PwRepaintRequestCount();
  s.b->SetState(PwButton_Hover);
  const long nAfterChange = lx::plat::PwRepaintRequestCount();
  EXPECT_EQ(nBefore + 1, nAfterChange);
  s.b->SetState(PwButton_Hover);
  EXPECT_EQ(nAfterChange, lx::plat::PwRepaintRequestCount());
  s.b->SetState(7);
  EXPECT_EQ(nAfterChange, lx::plat::PwRepaintRequestCount());
  s.w->Destroy();
}

// A button hidden or taken out of the tree under a still pointer has lost
// the pointer: it drops its hover look and is told the pointer left, once,
// so it shows its normal look when it stands again, wherever it stands.
// Hiding something beside it leaves its hover alone.
TEST_F(PwButtonStateTest, AButtonHiddenOrTakenOutUnderTheStillPointerLeavesItsHoverLook) {
  struct Case {
    const char* name;
    std::function<void(IPwFrame* holder, IPwButton* b, IPwFrame* other)> change, undo;
    LONG nAfter;
    size_t nLeaves;
  } cases[] = {
      {"the button hidden", [](IPwFrame*, IPwButton* b, IPwFrame*) { b->SetHidden(TRUE); },
       [](IPwFrame*, IPwButton* b, IPwFrame*) { b->SetHidden(FALSE); }, PwButton_Normal, 1},
      {"its holder hidden", [](IPwFrame* h, IPwButton*, IPwFrame*) { h->SetHidden(TRUE); },
       [](IPwFrame* h, IPwButton*, IPwFrame*) { h->SetHidden(FALSE); }, PwButton_Normal, 1},
      {"its holder taken out", [](IPwFrame* h, IPwButton*, IPwFrame*) {
         CComPtr<IPwElement> parent;
         h->GetParent(&parent);
         CComQIPtr<IPwFrame>(parent)->RemoveChild(h);
       },
       nullptr, PwButton_Normal, 1},
      {"a sibling of its holder hidden", [](IPwFrame*, IPwButton*, IPwFrame* o) { o->SetHidden(TRUE); },
       [](IPwFrame*, IPwButton*, IPwFrame* o) { o->SetHidden(FALSE); }, PwButton_Hover, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IPwWindow> w = Make<IPwWindow>();
    ASSERT_EQ(S_OK, w->Create(nullptr, nullptr));
    w->SetSize(120, 30);
    CComPtr<IPwFrame> holder = Make<IPwFrame>(w, L"holder");
    holder->SetAnchor(L"TOPLEFT");
    holder->SetSize(60, 30);
    CComPtr<IPwFrame> other = Make<IPwFrame>(w, L"other");
    other->SetAnchor(L"TOPLEFT");
    other->SetPos(60, 0);
    other->SetSize(60, 30);
    CComPtr<IPwButton> b = Make<IPwButton>(holder, L"btn");
    b->SetAnchor(L"TOPLEFT");
    b->SetSize(60, 30);
    w->ShowWindow(SW_SHOW);
    UiLoop::Instance().PumpUntilIdle();
    std::vector<std::wstring> log;
    auto l = MakeStub<CEventRecorder>(&log, L"l");
    CComQIPtr<IPwEventSupporter>(b)->AddEventListener(PwEvent::PointerLeave, l);
    ASSERT_EQ(S_OK, lx::testing::Hover(b));
    LONG nState = -1;
    b->GetState(&nState);
    ASSERT_EQ(PwButton_Hover, nState);
    c.change(holder, b, other);
    if (c.undo) c.undo(holder, b, other);
    UiLoop::Instance().PumpUntilIdle();
    b->GetState(&nState);
    EXPECT_EQ(c.nAfter, nState);
    EXPECT_EQ(c.nLeaves, log.size());
    // The pointer moving on does not tell it a second time.
    lx::testing::HoverAt(w, POINT{90, 15});
    EXPECT_EQ(1u, log.size());
    if (!c.undo) holder->Destroy();
    w->Destroy();
  }
}

TEST_F(PwButtonStateTest, ADestroyedButtonRefusesTheCall) {
  CComPtr<IPwButton> b = Make<IPwButton>(nullptr, L"gone");
  b->Destroy();
  EXPECT_EQ(E_UNEXPECTED, b->SetState(PwButton_Hover));
}

TEST_F(PwButtonStateTest, TheCaptionPaddingWidensTheButtonAndMovesTheCaption) {
  struct Case {
    const char* name;
    RECT pad;
    LONG extraWidth;
  } cases[] = {{"room for an avatar on the left", {40, 0, 10, 0}, 50}, {"none", {0, 0, 0, 0}, 0}};
  Scene plain = Build();
  const std::string strPlain = Picture(plain.w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s = Build();
    s.b->SetSlot(PwSlot::ButtonRect348, PwSlotValue::MakeRect(c.pad.left, c.pad.top, c.pad.right, c.pad.bottom));
    SIZE natural{}, padded{};
    plain.b->Measure(0, 0, &natural);
    s.b->Measure(0, 0, &padded);
    EXPECT_EQ(padded.cx - natural.cx, c.extraWidth);
    EXPECT_EQ(Picture(s.w) == strPlain, c.extraWidth == 0) << "the caption moves only with a padding";
    s.w->Destroy();
  }
  plain.w->Destroy();
}

}  // namespace

namespace {

std::wstring CaptionOf(IPwButton* b) {
  CComBSTR text;
  b->GetCaption(&text);
  return std::wstring(lx::com::BstrView(text));
}

// The shipped player styles: a content-sized button that takes one has the
// size of its faces, and a checked play button shows another face.
class PwPlayerButtonStyleTest : public PwButtonStateTest {};

TEST_F(PwPlayerButtonStyleTest, ThePlayAndStopStylesGiveContentSizedButtonsTheirFaces) {
  lx::plat::CResources::Instance().Reset();
  auto w = Make<IPwWindow>();
  ASSERT_EQ(S_OK, w->Create(nullptr, nullptr));
  w->SetSize(80, 30);
  SetColor(w, 0xFF000000);
  auto stack = Make<IPwStackPanel>(w, L"stack");
  stack->SetSlot(PwSlot::StackOrientation, PwSlotValue::MakeInt(1));
  stack->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  stack->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  struct Case {
    const wchar_t* style;
    CComPtr<IPwButton> b;
  } cases[] = {{L"column_stop_button", nullptr}, {L"play_pause_button", nullptr}, {L"play_stop_button", nullptr}};
  for (Case& c : cases) {
    c.b = Make<IPwButton>(stack, c.style);
    c.b->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    c.b->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    c.b->SetAnchor(L"CENTER");
    ASSERT_EQ(S_OK, c.b->SetStyle(c.style));
  }
  w->ShowWindow(SW_SHOW);
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.style));
    RECT rc{};
    c.b->GetWindowRect(&rc);
    EXPECT_EQ(rc.right - rc.left, 16);
    EXPECT_EQ(rc.bottom - rc.top, 16);
  }
  // Stop, play, play: the two play buttons look alike until checked, and
  // then show pause and stop, which differ from each other.
  const std::string plain = Picture(w);
  cases[1].b->SetChecked(TRUE);
  const std::string pause = Picture(w);
  cases[1].b->SetChecked(FALSE);
  cases[2].b->SetChecked(TRUE);
  const std::string stop = Picture(w);
  EXPECT_TRUE(plain != pause) << "the checked play button shows pause";
  EXPECT_TRUE(plain != stop) << "the checked live button shows stop";
  EXPECT_TRUE(pause != stop);
  w->Destroy();
}

// Buttons whose look the code leaves to their style alone: each draws
// something over the plain ground of an unstyled button.
TEST_F(PwPlayerButtonStyleTest, AButtonLookedByItsStyleAloneIsDrawn) {
  lx::plat::CResources::Instance().Reset();
  auto picture = [this](const wchar_t* style) {
    auto w = Make<IPwWindow>();
    EXPECT_EQ(S_OK, w->Create(nullptr, nullptr));
    w->SetSize(68, 24);
    SetColor(w, 0xFF000000);
    auto b = Make<IPwButton>(w, L"btn");
    b->SetAnchor(L"TOPLEFT");
    b->SetSize(68, 24);
    if (style) {
      EXPECT_EQ(S_OK, b->SetStyle(style));
    }
    w->ShowWindow(SW_SHOW);
    const std::string shot = Picture(w);
    w->Destroy();
    return shot;
  };
  const std::string plain = picture(nullptr);
  for (const wchar_t* style : {L"AlbumPrevButton", L"AlbumNextButton", L"RecoverAlbumButton", L"play_pause_button",
                               L"column_stop_button"}) {
    SCOPED_TRACE(lx::WideToUtf8(style));
    EXPECT_TRUE(picture(style) != plain) << "drawn as the plain ground";
  }
}

class PwButtonSelectedLookTest : public PwFixture {};

// Slot 290 of a button: the hover text while checked ("暂停" over a playing
// player's play button); unchecked, or without it, the plain one.
TEST_F(PwButtonSelectedLookTest, TheCheckedTooltipShowsWhileChecked) {
  auto w = Make<IPwWindow>();
  ASSERT_EQ(S_OK, w->Create(nullptr, nullptr));
  auto b = Make<IPwButton>(w, L"Btn_Play");
  b->SetToolTip(L"播放");
  auto tip = [&] {
    CComBSTR text;
    b->GetToolTip(&text);
    return std::wstring(text.m_str ? text.m_str : L"");
  };
  struct Case {
    const wchar_t* checkedTip;  // null: none set
    BOOL bChecked;
    const wchar_t* expected;
  };
  const Case cases[] = {{nullptr, TRUE, L"播放"}, {L"暂停", TRUE, L"暂停"}, {L"暂停", FALSE, L"播放"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.checkedTip ? "with" : "without") << " a checked tip, checked " << c.bChecked);
    if (c.checkedTip) b->SetSlot(290, PwSlotValue::MakeText(c.checkedTip));
    b->SetChecked(c.bChecked);
    EXPECT_EQ(tip(), c.expected);
  }
  w->Destroy();
}

TEST_F(PwButtonSelectedLookTest, ANewSelectedCaptionShowsAtOnceWhileSelected) {
  auto w = Make<IPwWindow>();
  ASSERT_EQ(S_OK, w->Create(nullptr, nullptr));
  auto b = Make<IPwButton>(w, L"btn");
  b->SetCaption(L"A", 1);
  b->SetCheckable(TRUE);
  b->SetChecked(TRUE);
  EXPECT_EQ(CaptionOf(b), L"A") << "no selected caption yet";
  b->SetSlot(282, PwSlotValue::MakeText(L"Sel"));
  EXPECT_EQ(CaptionOf(b), L"Sel");
  b->SetSlot(282, PwSlotValue::MakeText(L"Sel2"));
  EXPECT_EQ(CaptionOf(b), L"Sel2");
  b->SetChecked(FALSE);
  EXPECT_EQ(CaptionOf(b), L"A");
  b->SetSlot(282, PwSlotValue::MakeText(L"Sel3"));
  EXPECT_EQ(CaptionOf(b), L"A") << "not selected: the caption stays";
  b->SetChecked(TRUE);
  EXPECT_EQ(CaptionOf(b), L"Sel3");
  w->Destroy();
}

TEST_F(PwButtonSelectedLookTest, TheSelectedCaptionShowsWhileSelectedAndTheCaptionComesBack) {
  struct Case {
    const char* name;
    bool bSelectedCaption;     // setting 282 set
    bool bRecaptionSelected;   // SetCaption("B") while selected
    bool bClickToggles;        // a click instead of SetChecked
    std::wstring whileSelected, afterwards;
  };
  const Case cases[] = {
      {"with a selected caption", true, false, false, L"Sel", L"A"},
      {"without one", false, false, false, L"A", L"A"},
      {"recaptioned while selected", true, true, false, L"Sel", L"B"},
      {"toggled by clicks", true, false, true, L"Sel", L"A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = Make<IPwWindow>();
    ASSERT_EQ(S_OK, w->Create(nullptr, nullptr));
    w->SetSize(100, 30);
    auto b = Make<IPwButton>(w, L"btn");
    b->SetSize(100, 30);
    b->SetCaption(L"A", 1);
    if (c.bSelectedCaption) b->SetSlot(282, PwSlotValue::MakeText(L"Sel"));
    b->SetCheckable(TRUE);
    w->ShowWindow(SW_SHOW);
    UiLoop::Instance().PumpUntilIdle();
    if (c.bClickToggles) {
      ASSERT_EQ(S_OK, lx::testing::Click(b));
    } else {
      b->SetChecked(TRUE);
    }
    EXPECT_EQ(CaptionOf(b), c.whileSelected);
    if (c.bRecaptionSelected) {
      b->SetCaption(L"B", 1);
      EXPECT_EQ(CaptionOf(b), c.whileSelected) << "still selected";
    }
    if (c.bClickToggles) {
      ASSERT_EQ(S_OK, lx::testing::Click(b));
    } else {
      b->SetChecked(FALSE);
    }
    EXPECT_EQ(CaptionOf(b), c.afterwards);
    w->Destroy();
  }
}

}  // namespace

namespace {

class PwButtonIconPlacementTest : public PwFixture {
 protected:
  // The width a button sizing to its content takes in a 300 x 40 window,
  // with szCaption and the picture at szPath as its normal icon (bIcon) or
  // its normal state picture, after tune has set its slots.
  LONG AutoSizedWidth(const wchar_t* szCaption, const wchar_t* szPath, bool bIcon,
                      const std::function<void(IPwButton*)>& tune) {
    auto w = Make<IPwWindow>();
    if (w->Create(nullptr, nullptr) != S_OK) {
      ADD_FAILURE() << "no window";
      return 0;
    }
    w->SetSize(300, 40);
    auto b = Make<IPwButton>(w, L"btn");
    b->SetAnchor(L"TOPLEFT");
    b->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
    b->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    b->SetCaption(szCaption, 1);
    CComPtr<IPwImageBrush> brush;
    EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &brush));
    if (brush) {
      brush->SetPath(szPath);
      if (bIcon) {
        b->SetStateIcon(PwButton_Normal, brush);
      } else {
        b->SetStateImage(PwButton_Normal, brush);
      }
    }
    tune(b);
    w->ShowWindow(SW_SHOW);
    UiLoop::Instance().PumpUntilIdle();
    SIZE sz{};
    CComQIPtr<IPwElement>(b)->GetSize(&sz);
    w->Destroy();
    return sz.cx;
  }
  // A 120 x 28 button on black with a blue caption of two blocks and the
  // picture at szPath as its normal icon (bIcon) or its normal state
  // picture, slot 320 set to nSlot320 unless that is 0, shown and painted.
  // The window (null on failure), its picture in *ppPicture.
  CComPtr<IPwWindow> PaintButton(const wchar_t* szPath, bool bIcon, int nSlot320, cairo_surface_t** ppPicture) {
    *ppPicture = nullptr;
    auto w = Make<IPwWindow>();
    if (w->Create(nullptr, nullptr) != S_OK) {
      ADD_FAILURE() << "no window";
      return nullptr;
    }
    w->SetSize(120, 28);
    SetColor(w, 0xFF000000);
    auto b = Make<IPwButton>(w, L"btn");
    b->SetAnchor(L"TOPLEFT");
    b->SetPos(0, 0);
    b->SetSize(120, 28);
    b->SetCaption(L"\x2588\x2588", 1);
    b->SetCaptionColor(PwButton_Normal, 0xFF0000FF);
    CComPtr<IPwImageBrush> brush;
    EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &brush));
    if (!brush) return w;
    brush->SetPath(szPath);
    if (bIcon)
      b->SetStateIcon(PwButton_Normal, brush);
    else
      b->SetStateImage(PwButton_Normal, brush);
    if (nSlot320) b->SetSlot(PwSlot::ButtonInt320, PwSlotValue::MakeInt(nSlot320));
    w->ShowWindow(SW_SHOW);
    UiLoop::Instance().PumpUntilIdle();
    *ppPicture = lx::plat::PwWindowPicture(w);
    return w;
  }
};

// The columns of the painted window that hold a pixel of the colour (its
// red, green and blue bytes each within 60), as [first, last]; {-1, -1} when
// none.
std::pair<int, int> InkColumns(cairo_surface_t* s, std::uint32_t rgb) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int first = -1, last = -1;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const std::uint32_t px = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
      bool near = true;
      for (int shift : {0, 8, 16})
        near = near && std::abs(int((px >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) <= 60;
      if (!near) continue;
      if (first < 0) first = x;
      last = x;
      break;
    }
  return {first, last};
}

// Slot 320 at 3 sets the icon just left of the caption and centres the two;
// without it the icon keeps the left edge and the caption the middle of the
// rest (the subscribe button of the account header is 120 wide).
TEST_F(PwButtonIconPlacementTest, TheIconStandsBesideTheCaptionWhenSlot320SaysSo) {
  struct Case {
    const char* name;
    bool bBeside;
  };
  for (const Case& c : {Case{"beside the caption", true}, Case{"at the left edge", false}}) {
    SCOPED_TRACE(c.name);
    cairo_surface_t* s = nullptr;
    auto w =
        PaintButton(L"@lumenkitres:HotSpots\\\\accountPage\\\\btn_sub_hover_icon.svg", true, c.bBeside ? 3 : 0, &s);
    ASSERT_TRUE(w);
    ASSERT_TRUE(s);
    const auto icon = InkColumns(s, 0xFF5C38), caption = InkColumns(s, 0x0000FF);
    ASSERT_GE(icon.first, 0);
    ASSERT_GE(caption.first, icon.second);
    const int gap = caption.first - icon.second;
    const int leftRoom = icon.first, rightRoom = 119 - caption.second;
    if (c.bBeside) {
      EXPECT_LE(gap, 12);
      EXPECT_LE(std::abs(leftRoom - rightRoom), 8) << leftRoom << " " << rightRoom;
    } else {
      EXPECT_LE(leftRoom, 8);
      EXPECT_GT(gap, 20);
    }
    w->Destroy();
  }
}

// Slot 320 at 4 sets the icon just right of the caption, the two centred
// together ("更多" and its arrow); at 3 the icon stands just before it.
TEST_F(PwButtonIconPlacementTest, TheIconFollowsTheCaptionWhenSlot320IsFour) {
  struct Case {
    const char* name;
    int nSlot320;
  };
  for (const Case& c : {Case{"after the caption", 4}, Case{"before the caption", 3}}) {
    SCOPED_TRACE(c.name);
    cairo_surface_t* s = nullptr;
    auto w = PaintButton(L"@lumenkitres:HotSpots\\accountPage\\btn_sub_hover_icon.svg", true, c.nSlot320, &s);
    ASSERT_TRUE(w);
    ASSERT_TRUE(s);
    const auto icon = InkColumns(s, 0xFF5C38), caption = InkColumns(s, 0x0000FF);
    ASSERT_GE(icon.first, 0);
    ASSERT_GE(caption.first, 0);
    const bool bAfter = c.nSlot320 == 4;
    const auto& first = bAfter ? caption : icon;
    const auto& second = bAfter ? icon : caption;
    EXPECT_GT(second.first, first.second) << "the second part starts after the first ends";
    EXPECT_LE(second.first - first.second, 12);
    const int leftRoom = first.first, rightRoom = 119 - second.second;
    EXPECT_LE(std::abs(leftRoom - rightRoom), 8) << leftRoom << " " << rightRoom;
    w->Destroy();
  }
}

// Slot 320 at 2 sets the state picture at its own size right of the caption,
// the caption at the left; without it the caption keeps the middle over the
// stretched picture.
TEST_F(PwButtonIconPlacementTest, TheFaceFollowsTheCaptionWhenSlot320IsTwo) {
  struct Case {
    const char* name;
    bool bAfter;
  };
  for (const Case& c : {Case{"after the caption", true}, Case{"under the caption", false}}) {
    SCOPED_TRACE(c.name);
    cairo_surface_t* s = nullptr;
    auto w = PaintButton(L"@lumenkitres:FilterList\\\\collapse_normal.svg", false, c.bAfter ? 2 : 0, &s);
    ASSERT_TRUE(w);
    ASSERT_TRUE(s);
    const auto face = InkColumns(s, 0xEEEEEE), caption = InkColumns(s, 0x0000FF);
    ASSERT_GE(caption.first, 0);
    if (c.bAfter) {
      ASSERT_GE(face.first, 0);
      EXPECT_GT(face.first, caption.second);
      EXPECT_LE(caption.first, 4);
      EXPECT_GE(face.second, 110);
      EXPECT_LE(face.second - face.first, 24);
    } else {
      // Stretched over the whole button, never a chevron of its own size
      // standing after the caption.
      EXPECT_TRUE(face.first < 0 || face.first <= caption.second) << face.first << " " << caption.second;
      EXPECT_GE(caption.first, 40);
    }
    w->Destroy();
  }
}

// A button sizing to its content on a plate (a face wider than tall) keeps
// the plate's width while the plate holds its caption with the plate gap at
// both ends (three tenths of the plate's height), and grows to keep that gap
// for a caption that would leave less: three glyphs on the game card's
// plate ("安装中"), one as wide as the plate ("继续下载") or wider ("已下载0%");
// a face as tall as wide or taller (an icon, the account tabs' strip)
// stretches under any caption without a gap.
TEST_F(PwButtonIconPlacementTest, AnAutoSizedPlateGrowsForACaptionThatLeavesItNoGap) {
  const wchar_t* szPlate = L"@lumenkitres:VideoStorePanel\\GameRecommend\\game_normal.svg";
  const wchar_t* szStrip = L"@lumenkitres:HotSpots\\accountPage\\bg_tag_normal.pwt";
  const wchar_t* szIcon = L"@lumenkitres:VideoStorePanel\\GuseeChasing\\play_icon_btn.svg";
  const SIZE plate = lx::plat::PwPictureSize(szPlate), strip = lx::plat::PwPictureSize(szStrip),
             square = lx::plat::PwPictureSize(szIcon);
  ASSERT_GT(plate.cx, plate.cy);
  ASSERT_LT(strip.cx, strip.cy);
  ASSERT_EQ(square.cx, square.cy);
  struct Case {
    const char* name;
    const wchar_t* caption;
    const wchar_t* face;
    bool bGrows;  // the caption and the gap at both ends, else the wider of caption and face
  };
  const Case cases[] = {
      {"a short caption on the plate", L"下载", szPlate, false},
      {"another short caption on the plate", L"安装", szPlate, false},
      {"a caption of three glyphs", L"安装中", szPlate, true},
      {"a caption as wide as the plate", L"继续下载", szPlate, true},
      {"another caption as wide as the plate", L"重新下载", szPlate, true},
      {"a caption wider than the plate", L"已下载0%", szPlate, true},
      {"a caption far wider than the plate", L"重新下载游戏", szPlate, true},
      {"a long caption on a strip", L"视频（95）", szStrip, false},
      {"a long caption on a square face", L"看正片看正片", szIcon, false},
  };
  // The game card's caption font.
  CComPtr<IPwFont> font;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFont), __uuidof(IPwFont), &font));
  font->SetFaceName(L"Microsoft YaHei");
  font->SetFontSize(10.5);
  font->SetWeight(500);
  const auto withFont = [&](IPwButton* b) { b->SetButtonFont(font); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LONG cxCaption = AutoSizedWidth(c.caption, L"", false, withFont);
    const SIZE face = lx::plat::PwPictureSize(c.face);
    ASSERT_GT(cxCaption, 0);
    ASSERT_GT(face.cx, 0);
    const LONG gap = lx::plat::PwButtonPlateGap(face);
    const LONG expected = c.bGrows ? cxCaption + 2 * gap : std::max(cxCaption, face.cx);
    if (c.bGrows) {
      EXPECT_GT(cxCaption + 2 * gap, face.cx) << "the case leaves no gap";
    } else if (c.face == szPlate) {
      EXPECT_LE(cxCaption + 2 * gap, face.cx) << "the case leaves the gap";
    }
    EXPECT_EQ(expected, AutoSizedWidth(c.caption, c.face, false, withFont));
  }
}

// The button that sizes to its content makes room for the picture after the
// caption, and only when slot 320 is 2.
TEST_F(PwButtonIconPlacementTest, AnAutoSizedButtonMakesRoomForTheFaceAfterTheCaption) {
  LONG widths[2] = {};
  for (int i = 0; i < 2; ++i)
    widths[i] = AutoSizedWidth(L"收起选项", L"@lumenkitres:FilterList\\\\collapse_normal.svg", false, [&](IPwButton* b) {
      if (i == 1) b->SetSlot(PwSlot::ButtonInt320, PwSlotValue::MakeInt(2));
    });
  EXPECT_GT(widths[0], 24);
  EXPECT_EQ(widths[1], widths[0] + 2 + 24);
}

}  // namespace

namespace {

// A button sized to its content with an icon, a caption and a plate (the
// live rows' "赛前提醒我"): the caption is painted whole inside the plate,
// with room before the right edge.
TEST_F(PwButtonIconPlacementTest, AnAutoSizedPlateHoldsItsIconAndCaptionWhole) {
  auto w = Make<IPwWindow>();
  ASSERT_EQ(S_OK, w->Create(nullptr, nullptr));
  w->SetSize(300, 40);
  SetColor(w, 0xFF000000);
  auto b = Make<IPwButton>(w, L"btn");
  b->SetAnchor(L"TOPLEFT");
  b->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  b->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  b->SetCaption(L"\x2588\x2588\x2588", 1);
  b->SetCaptionColor(PwButton_Normal, 0xFF0000FF);
  CComPtr<IPwImageBrush> face, icon;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &face));
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &icon));
  face->SetPath(L"@lumenkitres:VideoStorePanel\\live\\btn_sport_follow_normal.svg");
  icon->SetPath(L"@lumenkitres:VideoStorePanel\\live\\btn_sport_follow_normal_icon.svg");
  b->SetStateImage(PwButton_Normal, face);
  b->SetStateIcon(PwButton_Normal, icon);
  w->ShowWindow(SW_SHOW);
  UiLoop::Instance().PumpUntilIdle();
  SIZE sz{};
  CComQIPtr<IPwElement>(b)->GetSize(&sz);
  cairo_surface_t* s = lx::plat::PwWindowPicture(w);
  ASSERT_TRUE(s);
  const auto caption = InkColumns(s, 0x0000FF);
  ASSERT_GE(caption.first, 0);
  EXPECT_GE(caption.first, 24 + 4) << "after the icon and its gap";
  EXPECT_LE(caption.second, sz.cx - 1 - 4) << "room before the plate's right edge; width " << sz.cx;
  w->Destroy();
}

}  // namespace

namespace {

// Slot 294 painted: at 0 the icon stands after the padding and the caption
// just after it; at 1 with the indent of the icon and its gap (pair 298) the
// icon it still holds is left out and the caption starts in the same column.
TEST_F(PwButtonIconPlacementTest, SlotTwoNinetyFourPaintsTheChosenCaptionInTheColumnOfTheOthers) {
  const wchar_t* szIcon = L"@lumenkitres:HotSpots\\\\accountPage\\\\btn_sub_hover_icon.svg";
  const LONG cxIcon = lx::plat::PwPictureSize(szIcon).cx;
  ASSERT_GT(cxIcon, 0);
  struct Case {
    const char* name;
    LONG n294, nIndent;
    bool bIconPainted;
  };
  const Case cases[] = {{"0: icon then caption", 0, 0, true}, {"1: caption at the indent", 1, cxIcon + 4, false}};
  int captionFirst[2] = {-1, -1};
  for (int i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    cairo_surface_t* s = nullptr;
    auto w = PaintButton(szIcon, true, 0, &s);
    ASSERT_TRUE(w);
    CComPtr<IPwElement> b;
    ASSERT_EQ(S_OK, w->FindChild(L"btn", &b));
    b->SetSlot(PwSlot::ButtonRect348, PwSlotValue::MakeRect(6, 0, 19, 0));
    b->SetSlot(PwSlot::ButtonInt294, PwSlotValue::MakeInt(c.n294));
    b->SetSlot(PwSlot::ButtonPair298, PwSlotValue::MakePair(c.nIndent, 0));
    UiLoop::Instance().PumpUntilIdle();
    s = lx::plat::PwWindowPicture(w);
    ASSERT_TRUE(s);
    const auto icon = InkColumns(s, 0xFF5C38), caption = InkColumns(s, 0x0000FF);
    ASSERT_GE(caption.first, 0);
    // From the left after the padding, the icon's width and its gap; never
    // centred in the 120-wide button.
    EXPECT_GE(caption.first, 6 + cxIcon + 4);
    EXPECT_LE(caption.first, 6 + cxIcon + 4 + 2);
    captionFirst[i] = caption.first;
    if (c.bIconPainted) {
      EXPECT_GE(icon.first, 6) << "after the padding";
      EXPECT_LT(icon.second, 6 + cxIcon) << "within its own width before the caption's gap";
    } else {
      EXPECT_EQ(icon.first, -1) << "the icon is left out";
    }
    w->Destroy();
  }
  EXPECT_EQ(captionFirst[0], captionFirst[1]);
}

// The content measure takes the indent of slot 294's placement: an auto-sized
// button is as much wider as the indent, and the icon it leaves out takes no
// room.
TEST_F(PwButtonIconPlacementTest, AnAutoSizedButtonCountsTheIndentAndNotTheIconLeftOut) {
  struct Case {
    LONG n294, nIndent;
  };
  const Case cases[] = {{-1, 0}, {1, 16}, {0, 16}, {0, 0}};
  LONG widths[4] = {};
  for (int i = 0; i < 4; ++i)
    widths[i] = AutoSizedWidth(L"\x2588\x2588", L"@lumenkitres:HotSpots\\\\accountPage\\\\btn_sub_hover_icon.svg", true,
                               [&](IPwButton* b) {
                                 if (cases[i].n294 >= 0)
                                   b->SetSlot(PwSlot::ButtonInt294, PwSlotValue::MakeInt(cases[i].n294));
                                 b->SetSlot(PwSlot::ButtonPair298, PwSlotValue::MakePair(cases[i].nIndent, 0));
                               });
  const LONG cxIcon = lx::plat::PwPictureSize(L"@lumenkitres:HotSpots\\\\accountPage\\\\btn_sub_hover_icon.svg").cx;
  EXPECT_EQ(widths[3], widths[0]) << "icon then caption, no indent: the unset size";
  EXPECT_EQ(widths[2], widths[0] + 16);
  EXPECT_EQ(widths[1], widths[0] - cxIcon - 4 + 16) << "the icon left out";
}

// A menu's items carry their state in slot 294 and their icon size in pair
// 298: an item measures the same with them as without, while a button
// outside a menu with the same values leaves its icon out and takes the
// indent.
TEST_F(PwButtonIconPlacementTest, AMenuItemKeepsItsStateAndIconSizeApartFromThePlacement) {
  CComPtr<IPwMenuEx> menu = Make<IPwMenuEx>();
  ASSERT_TRUE(menu);
  auto MakeItem = [&](bool bSlots, bool bInMenu) {
    CComPtr<IPwButton> b;
    if (bInMenu) {
      EXPECT_EQ(S_OK, menu->CreateItem(&b));
    } else {
      b = Make<IPwButton>();
    }
    if (!b) return SIZE{};
    b->SetCaption(L"\x2588\x2588", 1);
    CComPtr<IPwImageBrush> icon;
    EXPECT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &icon));
    icon->SetPath(L"@lumenkitres:HotSpots\\\\accountPage\\\\btn_sub_hover_icon.svg");
    b->SetStateIcon(PwButton_Normal, icon);
    if (bSlots) {
      b->SetSlot(PwSlot::ButtonPair298, PwSlotValue::MakePair(16, 30));
      b->SetSlot(PwSlot::ButtonInt294, PwSlotValue::MakeInt(1));
    }
    if (bInMenu) {
      EXPECT_EQ(S_OK, menu->AppendItem(b, FALSE));
    }
    SIZE size{};
    b->Measure(0, 0, &size);
    return size;
  };
  const SIZE plainItem = MakeItem(false, true), item = MakeItem(true, true);
  const SIZE plainButton = MakeItem(false, false), button = MakeItem(true, false);
  ASSERT_GT(plainItem.cx, 0);
  EXPECT_EQ(item.cx, plainItem.cx);
  EXPECT_EQ(item.cy, plainItem.cy);
  EXPECT_EQ(plainButton.cx, plainItem.cx);
  EXPECT_NE(button.cx, plainButton.cx) << "outside a menu the values place the caption";
}

}  // namespace
