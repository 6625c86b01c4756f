// Golden pictures of each element kind and state, at 96 dots per inch with
// the project's fonts only. Rewrite them with LUMENFOLD_UPDATE_GOLDEN=1 and
// look at them before committing.
#include <functional>

#include "PwPaintSupport.h"
#include "PwTestSupport.h"
#include "com/Text.h"
#include "pw/PwPaint.h"

using namespace pwtest;
using lx::plat::UiLoop;

namespace {

// Draws small 160 x 60 windows and compares each with a stored picture. The three tests follow one
// path: create a window, give it a dark background, add elements, show it, pump the UI loop until
// idle, compare, destroy. The fixture's methods make the fonts, picture brushes and placed
// elements that the cases are built from. A case's name is also the file name of its golden, so
// renaming a case means renaming its picture.
std::wstring Catalogue(const char* file) {
  return lx::Utf8ToWide(std::string(LX_SOURCE_DIR) + "/host/catalog/pictures/" + file);
}

class PwPaintGoldenTest : public PwFixture {
 protected:
  // The DPI is set by a free function and not held by the fixture, so it is put back to 96 for
  // whatever test runs next.
  void TearDown() override {
    lx::plat::PwSetDpi(96);
    PwFixture::TearDown();
  }
  CComPtr<IPwFont> Font(const wchar_t* face, double size, LONG weight) {
    CComPtr<IPwFont> f;
    Util::Pw::CreateObject(__uuidof(IPwFont), __uuidof(IPwFont), &f);
    f->SetFaceName(face);
    f->SetFontSize(size);
    f->SetWeight(weight);
    return f;
  }
  CComPtr<IPwImageBrush> Picture(const std::wstring& path) {
    CComPtr<IPwImageBrush> b;
    Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &b);
    b->SetPath(path.c_str());
    return b;
  }
  // Takes a rectangle in the parent's coordinates and turns it into a position and a size: {8, 8,
  // 152, 52} becomes 8, 8 and 144 x 44. Some cases drop the returned pointer at once and rely on
  // the parent to keep the element.
  template <typename I>
  CComPtr<I> Place(IPwElement* parent, const wchar_t* name, RECT rc) {
    CComPtr<I> e = Make<I>(parent, name);
    e->SetAnchor(L"TOPLEFT");
    e->SetPos(rc.left, rc.top);
    e->SetSize(rc.right - rc.left, rc.bottom - rc.top);
    return e;
  }
  CComPtr<IPwStatic> Text(IPwElement* parent, RECT rc, const wchar_t* text, LONG align, LONG lines = 1) {
    CComPtr<IPwStatic> s = Place<IPwStatic>(parent, L"text", rc);
    s->SetText(text);
    s->SetTextColor(0xFFFFFFFF);
    s->SetFont(Font(L"Microsoft YaHei", 10.5, 400));
    s->SetSlot(PwSlot::StaticInt284, PwSlotValue::MakeInt(align));
    s->SetSlot(PwSlot::StaticLines, PwSlotValue::MakeInt(lines));
    // The box is lighter than the window's 0xFF1F1F1F, so the picture shows where the box ends as
    // well as where the text stands in it.
    SetColor(s, 0xFF35353C);
    return s;
  }
};

// A build function only adds elements to the window it is given; the loop below creates, shows and
// destroys that window, so the cases share no elements.
TEST_F(PwPaintGoldenTest, EachKindAndStateLooksAsItsGolden) {
  using Build = std::function<void(IPwWindow*)>;
  struct Case {
    const char* name;
    Build build;
  };
  const Case cases[] = {
      {"text_align_0", [&](IPwWindow* w) { Text(w, {8, 8, 152, 52}, L"频道 Text", 0); }},
      {"text_align_1", [&](IPwWindow* w) { Text(w, {8, 8, 152, 52}, L"频道 Text", 1); }},
      {"text_align_2", [&](IPwWindow* w) { Text(w, {8, 8, 152, 52}, L"频道 Text", 2); }},
      {"text_align_4", [&](IPwWindow* w) { Text(w, {8, 8, 152, 52}, L"频道 Text", 4); }},
      {"text_align_8", [&](IPwWindow* w) { Text(w, {8, 8, 152, 52}, L"频道 Text", 8); }},
      {"text_align_10", [&](IPwWindow* w) { Text(w, {8, 8, 152, 52}, L"频道 Text", 10); }},
      {"text_cut_at_its_box", [&](IPwWindow* w) { Text(w, {8, 8, 60, 52}, L"一段很长的文字 long text", 0); }},
      {"text_two_lines",
       [&](IPwWindow* w) { Text(w, {8, 4, 110, 56}, L"两行文字的标题 wraps onto a second line and more", 0, 2); }},
      {"gradient",
       [&](IPwWindow* w) {
         CComPtr<IPwFrame> f = Place<IPwFrame>(w, L"g", {0, 0, 160, 60});
         CComPtr<IPwColorBrush> b;
         Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &b);
         b->SetColor(0xFFFF5C38);
         // The second colour is the first with alpha 0, and slot 68 set to 1 makes the brush a
         // gradient. The fill therefore fades from opaque at the top to the window's background at
         // the bottom.
         b->SetSlot(PwSlot::BrushColor64, PwSlotValue::MakeColor(0x00FF5C38));
         b->SetSlot(PwSlot::BrushSlot68, PwSlotValue::MakeInt(1));
         f->SetBackground(b);
       }},
      {"alpha_group",
       [&](IPwWindow* w) {
         CComPtr<IPwFrame> f = Place<IPwFrame>(w, L"a", {10, 10, 110, 50});
         SetColor(f, 0xFFFFFFFF);
         // Reaches 20 past its parent's right edge: it starts at 20 and is 100 wide in a parent
         // 100 wide, so the picture also shows the cut.
         CComPtr<IPwFrame> c = Place<IPwFrame>(f, L"c", {20, 10, 120, 30});
         SetColor(c, 0xFF0000FF);
         // Set on the parent alone, yet it blends parent and child as one group: the blue mixes
         // with the window behind, not with the white it covers.
         f->SetAlpha(128);
       }},
      {"image_static",
       [&](IPwWindow* w) {
         CComPtr<IPwImageStatic> i = Place<IPwImageStatic>(w, L"poster", {20, 4, 124, 56});
         CComQIPtr<IPwFrame>(i)->SetImage(Catalogue("0.jpg").c_str());
       }},
      {"image_background",
       [&](IPwWindow* w) {
         CComPtr<IPwFrame> f = Place<IPwFrame>(w, L"bg", {8, 8, 56, 56});
         // Here the picture is a background brush, while the case above sets it as the element's
         // image, so each way of drawing has its own golden.
         f->SetBackground(Picture(Catalogue("tv_select.png")));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IPwWindow> w = Make<IPwWindow>();
    ASSERT_EQ(S_OK, w->Create(nullptr, nullptr));
    w->SetName(L"golden");
    w->SetSize(160, 60);
    SetColor(w, 0xFF1F1F1F);
    c.build(w);
    // A hidden window has no picture, so it must be shown before the comparison; pumping until
    // idle then lets pending repaints finish.
    w->ShowWindow(SW_SHOW);
    UiLoop::Instance().PumpUntilIdle();
    const lx::testing::GoldenResult r = CompareGolden(lx::plat::PwWindowPicture(w), "platform/pw", c.name);
    // An EXPECT, so one differing picture neither stops the remaining cases nor skips the Destroy
    // below.
    EXPECT_TRUE(r.bOk) << r.strMessage;
    w->Destroy();
  }
}

TEST_F(PwPaintGoldenTest, ButtonFacesFollowTheirState) {
  struct Case {
    const char* name;
    // Sent in this order; the pressed case enters the button before it presses.
    std::vector<UINT> messages;  // what the pointer did
    bool bChecked;
  } cases[] = {
      {"button_normal", {}, false},
      {"button_hover", {PwMsg::MouseEnter}, false},
      {"button_pressed", {PwMsg::MouseEnter, PwMsg::LButtonDown}, false},
      {"button_checked", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IPwWindow> w = Make<IPwWindow>();
    ASSERT_EQ(S_OK, w->Create(nullptr, nullptr));
    w->SetSize(160, 60);
    SetColor(w, 0xFF1F1F1F);
    CComPtr<IPwButton> b = Place<IPwButton>(w, L"btn", {10, 10, 150, 50});
    b->SetCaption(L"电视剧", 1);
    b->SetButtonFont(Font(L"Microsoft YaHei", 12, 500));
    b->SetCaptionColor(PwButton_Normal, 0xFFFFFFFF);
    b->SetCaptionColor(PwButton_Hover, 0xFFFF5C38);
    // Alpha 0x99 is 153 of 255, so the pressed caption is the hover colour at 60 percent.
    b->SetCaptionColor(PwButton_Pressed, 0x99FF5C38);
    // Only the normal and hover states get an icon, and only hover an unchecked image, so the
    // pressed golden also records what a button shows for a state with no picture of its own.
    b->SetStateIcon(PwButton_Normal, Picture(Catalogue("tv_normal.png")));
    b->SetStateIcon(PwButton_Hover, Picture(Catalogue("tv_select.png")));
    b->SetStateImage(PwButton_Hover, Picture(Catalogue("1.jpg")));
    b->SetCheckedStateImage(PwButton_Normal, Picture(Catalogue("4.jpg")));
    b->SetChecked(c.bChecked);
    // The messages go straight to the button, so its state does not depend on a pointer position
    // or on the window being shown yet.
    for (UINT m : c.messages) {
      tagBaseArg arg;
      arg.uMsg = m;
      CComQIPtr<IPwMessageSupporter>(b)->SendPwMessage(&arg, nullptr, nullptr);
    }
    w->ShowWindow(SW_SHOW);
    UiLoop::Instance().PumpUntilIdle();
    const lx::testing::GoldenResult r = CompareGolden(lx::plat::PwWindowPicture(w), "platform/pw", c.name);
    EXPECT_TRUE(r.bOk) << r.strMessage;
    w->Destroy();
  }
}

TEST_F(PwPaintGoldenTest, AScrolledViewAndAGreyWindow) {
  // Each case changes one setting and leaves the other at rest, so a difference points to either
  // scrolling or greying.
  struct Case {
    const char* name;
    LONG scroll;
    bool bGrey;
  } cases[] = {{"scrolled_view", 30, false}, {"grey_window", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IPwWindow> w = Make<IPwWindow>();
    ASSERT_EQ(S_OK, w->Create(nullptr, nullptr));
    w->SetSize(160, 60);
    SetColor(w, 0xFF1F1F1F);
    CComPtr<IPwScrollView> view = Place<IPwScrollView>(w, L"view", {10, 5, 150, 55});
    CComPtr<IPwStackPanel> rows = Make<IPwStackPanel>(view, L"rows");
    const DWORD colours[] = {0xFFFF5C38, 0xFF2E7D32, 0xFF1565C0, 0xFF6A1B9A};
    for (int i = 0; i < 4; ++i) {
      CComPtr<IPwStatic> row = Make<IPwStatic>(rows, L"row");
      // Four rows of 20 make 80 of content in a view 50 high, so some rows must lie outside it;
      // each is as wide as the view.
      row->SetSize(140, 20);
      // The number in the text tells which rows the picture shows.
      row->SetText((L"第" + std::to_wstring(i + 1) + L"行 row").c_str());
      row->SetTextColor(0xFFFFFFFF);
      row->SetSlot(PwSlot::StaticInt284, PwSlotValue::MakeInt(4));
      SetColor(row, colours[i]);
    }
    // At 30 the view shows 30 to 80 of the content: the lower half of row 2, then rows 3 and 4
    // whole. At 0 it shows rows 1 and 2 and the upper half of row 3.
    view->SetScrollPos(0, c.scroll);
    w->SetGrayScale(c.bGrey);
    w->ShowWindow(SW_SHOW);
    UiLoop::Instance().PumpUntilIdle();
    const lx::testing::GoldenResult r = CompareGolden(lx::plat::PwWindowPicture(w), "platform/pw", c.name);
    EXPECT_TRUE(r.bOk) << r.strMessage;
    w->Destroy();
  }
}

}  // namespace
