// The window pictures: what is drawn where, which region a change repaints
// and which elements hear the paint message.
#include "pw/PwPaint.h"

#include <gif_lib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PwPaintSupport.h"
#include "PwTestSupport.h"
#include "glint32/Glint32.h"
#include "pw/PwCanvas.h"
#include "pw/PwNode.h"
#include "pw/PwRepaint.h"
#include "pw/PwSlots.h"
#include "com/Text.h"

using namespace pwtest;
using lx::plat::UiLoop;

namespace {

class PwPaintTest : public PwFixture {
 protected:
  void SetUp() override {
    PwFixture::SetUp();
    m_spWindow = Make<IPwWindow>();
    ASSERT_EQ(S_OK, m_spWindow->Create(nullptr, nullptr));
    m_spWindow->SetName(L"wnd");
    m_spWindow->SetSize(200, 100);
    SetColor(m_spWindow, 0xFF102030);
    m_spWindow->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    m_spWindow->Destroy();
    m_spWindow.Release();
    lx::plat::PwSetDpi(96);
    PwFixture::TearDown();
  }
  CComPtr<IPwFrame> Box(IPwElement* parent, const wchar_t* name, RECT rc, DWORD argb) {
    CComPtr<IPwFrame> f = Make<IPwFrame>(parent, name);
    f->SetAnchor(L"TOPLEFT");
    f->SetPos(rc.left, rc.top);
    f->SetSize(rc.right - rc.left, rc.bottom - rc.top);
    if (argb) SetColor(f, argb);
    return f;
  }
  DWORD At(LONG x, LONG y) { return PixelAt(lx::plat::PwWindowPicture(m_spWindow), x, y); }

  CComPtr<IPwWindow> m_spWindow;
};

TEST_F(PwPaintTest, BackgroundsFillTheirElementsClippedToTheParent) {
  CComPtr<IPwFrame> outer = Box(m_spWindow, L"outer", {10, 10, 110, 60}, 0xFFFF0000);
  // Reaches out of its parent on the right and at the bottom.
  Box(outer, L"inner", {80, 30, 180, 90}, 0xFF00FF00);
  UiLoop::Instance().PumpUntilIdle();
  struct Case {
    LONG x, y;
    DWORD argb;
  } cases[] = {
      {5, 5, 0xFF102030},    // the window's own background
      {12, 12, 0xFFFF0000},  // outer
      {100, 50, 0xFF00FF00}, // inner inside outer
      {150, 50, 0xFF102030}, // inner beyond outer's right edge: cut
      {100, 65, 0xFF102030}, // beyond outer's bottom edge: cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(c.argb, At(c.x, c.y));
  }
}

TEST_F(PwPaintTest, AGradientRunsFromTheFirstColourAtTheTopToTheSecondAtTheBottom) {
  CComPtr<IPwFrame> f = Box(m_spWindow, L"grad", {0, 0, 10, 100}, 0);
  CComPtr<IPwColorBrush> brush;
  Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &brush);
  brush->SetColor(0xFF000000);
  brush->SetSlot(PwSlot::BrushColor64, PwSlotValue::MakeColor(0xFFFFFFFF));
  brush->SetSlot(PwSlot::BrushSlot68, PwSlotValue::MakeInt(1));
  f->SetBackground(brush);
  UiLoop::Instance().PumpUntilIdle();
  const DWORD top = At(5, 0), middle = At(5, 50), bottom = At(5, 99);
  EXPECT_LE(top & 0xFF, 3u);
  EXPECT_NEAR(double(middle & 0xFF), 128.0, 4.0);
  EXPECT_GE(bottom & 0xFF, 252u);
}

// A colour brush's rounding (slots 74 and 76, layout units) cuts its corners
// as quarter ellipses, no more than half the element round; the straight
// edges and the middle stay filled, for plain colours and gradients alike and
// at any DPI.
TEST_F(PwPaintTest, ABrushWithRoundingFillsARoundedRectangle) {
  constexpr DWORD kWindow = 0xFF102030, kBrush = 0xFFFF0000;
  struct Point {
    LONG x, y;  // layout units inside the 80 x 50 element
    bool bFilled;
  };
  struct Case {
    const char* what;
    LONG rx, ry;
    bool bGradient;
    int dpi;
    std::vector<Point> points;
  };
  const Case cases[] = {
      {"square", 0, 0, false, 96, {{0, 0, true}, {79, 49, true}, {79, 0, true}}},
      {"17 round",
       17,
       17,
       false,
       96,
       {{1, 1, false}, {78, 1, false}, {1, 48, false}, {78, 48, false}, {17, 0, true}, {0, 25, true},
        {79, 25, true}, {40, 49, true}, {8, 8, true}, {40, 25, true}}},
      {"wider than tall", 30, 6, false, 96, {{3, 1, false}, {1, 12, true}, {30, 0, true}}},
      {"more than half", 100, 100, false, 96, {{40, 2, true}, {2, 25, true}, {6, 6, false}, {73, 43, false}}},
      {"gradient", 17, 17, true, 96, {{1, 1, false}, {78, 48, false}, {40, 25, true}}},
      // At twice the DPI the radii double with the element.
      {"17 round at 192", 17, 17, false, 192, {{3, 3, false}, {8, 8, true}, {40, 25, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::PwSetDpi(c.dpi);
    CComPtr<IPwFrame> f = Box(m_spWindow, L"round", {40, 10, 120, 60}, 0);
    CComPtr<IPwColorBrush> brush;
    Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &brush);
    brush->SetColor(kBrush);
    if (c.bGradient) {
      brush->SetSlot(PwSlot::BrushColor64, PwSlotValue::MakeColor(kBrush));
      brush->SetSlot(PwSlot::BrushSlot68, PwSlotValue::MakeInt(1));
    }
    brush->SetSlot(PwSlot::BrushSlot74, PwSlotValue::MakeInt(c.rx));
    brush->SetSlot(PwSlot::BrushSlot76, PwSlotValue::MakeInt(c.ry));
    f->SetBackground(brush);
    UiLoop::Instance().PumpUntilIdle();
    const double s = c.dpi / 96.0;
    for (const Point& p : c.points) {
      SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
      // The middle of the layout unit's device pixels.
      const LONG x = LONG((40 + p.x) * s + s / 2), y = LONG((10 + p.y) * s + s / 2);
      EXPECT_EQ(p.bFilled ? kBrush : kWindow, At(x, y)) << std::hex << At(x, y);
    }
    f->Destroy();
  }
}

// Giving an element a brush that differs only in its rounding repaints it.
TEST_F(PwPaintTest, AChangeOfRoundingAloneRepaintsTheElement) {
  CComPtr<IPwFrame> f = Box(m_spWindow, L"round", {40, 10, 120, 60}, 0xFFFF0000);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0xFFFF0000u, At(41, 11));
  CComPtr<IPwColorBrush> brush;
  Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &brush);
  brush->SetColor(0xFFFF0000);
  brush->SetSlot(PwSlot::BrushSlot74, PwSlotValue::MakeInt(17));
  brush->SetSlot(PwSlot::BrushSlot76, PwSlotValue::MakeInt(17));
  f->SetBackground(brush);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0xFF102030u, At(41, 11));
}

TEST_F(PwPaintTest, OneChangedElementRepaintsOnlyItsRectangle) {
  Box(m_spWindow, L"a", {0, 0, 50, 50}, 0xFFFF0000);
  CComPtr<IPwFrame> b = Box(m_spWindow, L"b", {100, 20, 140, 60}, 0xFF0000FF);
  UiLoop::Instance().PumpUntilIdle();
  const lx::plat::PwPaintReport first = lx::plat::PwLastPaint(m_spWindow);
  ASSERT_EQ(1u, first.dirty.size());
  EXPECT_EQ((RECT{0, 0, 200, 100}), first.dirty[0]);

  SetColor(b, 0xFF00FF00);
  UiLoop::Instance().PumpUntilIdle();
  const lx::plat::PwPaintReport second = lx::plat::PwLastPaint(m_spWindow);
  EXPECT_EQ(first.nRepaints + 1, second.nRepaints);
  ASSERT_EQ(1u, second.dirty.size());
  EXPECT_EQ((RECT{100, 20, 140, 60}), second.dirty[0]);
  // Only what lies in that rectangle hears 901: the window and b.
  EXPECT_EQ((std::vector<std::wstring>{L"wnd", L"b"}), second.painted);
  EXPECT_EQ(0xFF00FF00u, At(120, 40));

  // Nothing changed: nothing is repainted.
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(second.nRepaints, lx::plat::PwLastPaint(m_spWindow).nRepaints);

  // A move repaints where it was and where it is.
  b->SetPos(100, 30);
  UiLoop::Instance().PumpUntilIdle();
  const lx::plat::PwPaintReport moved = lx::plat::PwLastPaint(m_spWindow);
  ASSERT_EQ(1u, moved.dirty.size());
  EXPECT_EQ((RECT{100, 20, 140, 70}), moved.dirty[0]);
}

// A repaint turn looks at what changed: reads cost nothing, a look that
// keeps its place is looked at alone, a move walks the tree once and keeps
// every other look, and a change to an object many elements may share looks
// at every element again.
TEST_F(PwPaintTest, ARepaintTurnLooksOnlyAtWhatChanged) {
  std::vector<CComPtr<IPwStatic>> texts;
  CComPtr<IPwColorBrush> shared;
  Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &shared);
  shared->SetColor(0xFF203040);
  for (int c = 0; c < 3; ++c) {
    CComPtr<IPwFrame> column = Box(m_spWindow, L"column", {c * 60, 0, c * 60 + 50, 100}, 0);
    column->SetBackground(shared);
    for (int i = 0; i < 8; ++i) {
      CComPtr<IPwStatic> t = Make<IPwStatic>(column, L"text");
      t->SetAnchor(L"TOPLEFT");
      t->SetPos(0, i * 12);
      t->SetSize(50, 12);
      t->SetText(L"x");
      texts.push_back(t);
    }
  }
  UiLoop::Instance().PumpUntilIdle();
  const int visible = 1 + 3 + 24;  // the window, the columns, the texts
  struct Case {
    const wchar_t* what;
    std::function<void()> act;
    long walks, looks;
    int repaints;
    std::vector<RECT> dirty;  // the repainted region when repaints is 1
  };
  const Case cases[] = {
      {L"reads only", [&] {
         for (auto& t : texts) {
           SIZE s;
           RECT rc;
           CComBSTR text;
           CComPtr<IPwElement> none;
           t->GetSize(&s);
           t->GetRect(&rc);
           t->GetText(&text);
           t->FindChild(L"nothing", &none);
         }
       }, 0, 0, 0, {}},
      {L"a text of a fixed-size static", [&] { texts[9]->SetText(L"y"); }, 0, 1, 1, {{60, 12, 110, 24}}},
      {L"a text set again as it was", [&] { texts[9]->SetText(L"y"); }, 0, 1, 0, {}},
      {L"a move", [&] { texts[0]->SetPos(0, 2); }, 1, 1, 1, {{0, 0, 50, 14}}},
      {L"a shared brush", [&] { shared->SetColor(0xFF405060); }, 1, visible, 1, {{0, 0, 50, 100}, {60, 0, 110, 100}, {120, 0, 170, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const lx::plat::PwPaintWork before = lx::plat::PwPaintWorkDone();
    const int repaints = lx::plat::PwLastPaint(m_spWindow).nRepaints;
    c.act();
    UiLoop::Instance().PumpUntilIdle();
    const lx::plat::PwPaintWork after = lx::plat::PwPaintWorkDone();
    EXPECT_EQ(c.walks, after.nWalks - before.nWalks);
    EXPECT_EQ(c.looks, after.nLooks - before.nLooks);
    const lx::plat::PwPaintReport report = lx::plat::PwLastPaint(m_spWindow);
    ASSERT_EQ(repaints + c.repaints, report.nRepaints);
    if (c.repaints == 1) {
      EXPECT_EQ(c.dirty, report.dirty);
    }
  }
}

// A running loading picture is looked at on each tick of the clock, alone.
TEST_F(PwPaintTest, ATickOfALoadingPictureLooksAtItAlone) {
  for (int i = 0; i < 10; ++i) Box(m_spWindow, L"box", {i * 10, 0, i * 10 + 8, 8}, 0xFF00FF00);
  CComPtr<IPwLoadingImage> loading = Make<IPwLoadingImage>(m_spWindow, L"loading");
  loading->SetAnchor(L"TOPLEFT");
  loading->SetPos(100, 50);
  loading->SetSize(20, 20);
  const std::string file = std::string(LX_BINARY_DIR) + "/test-output-tick.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\"><rect width=\"20\" "
                         "height=\"10\" fill=\"#ff0000\"/></svg>";
  CComQIPtr<IPwFrame>(loading)->SetImage(lx::Utf8ToWide(file).c_str());
  loading->Start();
  UiLoop::Instance().PumpUntilIdle();
  for (int tick = 0; tick < 3; ++tick) {
    SCOPED_TRACE(tick);
    const lx::plat::PwPaintWork before = lx::plat::PwPaintWorkDone();
    UiLoop::Instance().Advance(40);
    UiLoop::Instance().PumpUntilIdle();
    const lx::plat::PwPaintWork after = lx::plat::PwPaintWorkDone();
    EXPECT_EQ(0, after.nWalks - before.nWalks);
    EXPECT_EQ(1, after.nLooks - before.nLooks);
    const lx::plat::PwPaintReport report = lx::plat::PwLastPaint(m_spWindow);
    ASSERT_EQ(1u, report.dirty.size());
    EXPECT_EQ((RECT{100, 50, 120, 70}), report.dirty[0]);
  }
}

// The paint work counts the elements the repaints drew: each element told
// to paint, once per repaint, and nothing on a turn that repaints nothing.
TEST_F(PwPaintTest, ThePaintWorkCountsTheElementsEachRepaintDrew) {
  CComPtr<IPwFrame> a = Box(m_spWindow, L"a", {0, 0, 40, 40}, 0xFFFF0000);
  Box(m_spWindow, L"b", {60, 0, 100, 40}, 0xFF00FF00);
  CComPtr<IPwFrame> c = Box(m_spWindow, L"c", {120, 0, 160, 40}, 0xFF0000FF);
  Box(c, L"c1", {5, 5, 15, 15}, 0xFFFFFFFF);
  UiLoop::Instance().PumpUntilIdle();
  struct Step {
    const char* what;
    std::function<void()> act;
    long nPainted;  // elements the turn drew
    int nRepaints;
  };
  const Step steps[] = {
      {"the whole window", [&] { Util::Pw::InvalidateWindow(m_spWindow, 0); }, 5, 1},
      {"nothing changed", [] {}, 0, 0},
      {"one box's colour", [&] { SetColor(a, 0xFF808080); }, 2, 1},
      {"a box and its child", [&] { SetColor(c, 0xFF404040); }, 3, 1},
      {"a box moved", [&] { c->SetPos(122, 0); }, 3, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const long before = lx::plat::PwPaintWorkDone().nPainted;
    const int repaints = lx::plat::PwLastPaint(m_spWindow).nRepaints;
    step.act();
    UiLoop::Instance().PumpUntilIdle();
    const lx::plat::PwPaintReport report = lx::plat::PwLastPaint(m_spWindow);
    ASSERT_EQ(repaints + step.nRepaints, report.nRepaints);
    EXPECT_EQ(step.nPainted, lx::plat::PwPaintWorkDone().nPainted - before);
    if (step.nRepaints) {
      EXPECT_EQ(size_t(step.nPainted), report.painted.size());
    }
  }
}

// The counts run on across a reset of the loop, as the layout's do: a
// program that resets it before it reads them (a host unloading its
// plug-in) still finds what its repaints did.
TEST_F(PwPaintTest, ThePaintWorkOutlivesAResetOfTheLoop) {
  Box(m_spWindow, L"a", {0, 0, 40, 40}, 0xFFFF0000);
  Box(m_spWindow, L"b", {60, 0, 100, 40}, 0xFF00FF00);
  UiLoop::Instance().PumpUntilIdle();
  Util::Pw::InvalidateWindow(m_spWindow, 0);
  UiLoop::Instance().PumpUntilIdle();
  const lx::plat::PwPaintWork painted = lx::plat::PwPaintWorkDone();
  ASSERT_GT(painted.nPainted, 0);
  ASSERT_GT(painted.nWindows, 0);
  UiLoop::Instance().Reset(true);
  const lx::plat::PwPaintWork after = lx::plat::PwPaintWorkDone();
  EXPECT_EQ(painted.nPainted, after.nPainted);
  EXPECT_EQ(painted.nWindows, after.nWindows);
  EXPECT_EQ(painted.nWalks, after.nWalks);
  EXPECT_EQ(painted.nLooks, after.nLooks);
}

TEST_F(PwPaintTest, InvalidateWindowRepaintsTheWholeWindowAndRedrawItsElement) {
  CComPtr<IPwFrame> b = Box(m_spWindow, L"b", {100, 20, 140, 60}, 0xFF0000FF);
  UiLoop::Instance().PumpUntilIdle();
  b->Redraw();
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(1u, lx::plat::PwLastPaint(m_spWindow).dirty.size());
  EXPECT_EQ((RECT{100, 20, 140, 60}), lx::plat::PwLastPaint(m_spWindow).dirty[0]);
  Util::Pw::InvalidateWindow(m_spWindow, 0);
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(1u, lx::plat::PwLastPaint(m_spWindow).dirty.size());
  EXPECT_EQ((RECT{0, 0, 200, 100}), lx::plat::PwLastPaint(m_spWindow).dirty[0]);
}

TEST_F(PwPaintTest, AHiddenWindowHasNoPictureAndPaintsNothing) {
  std::vector<std::wstring> log;
  CComPtr<CMessageRecorder> rec = new CMessageRecorder(&log, L"w");
  rec->only = {PwMsg::Paint};
  CComQIPtr<IPwMessageSupporter>(m_spWindow)->AddMessageListener(rec);
  m_spWindow->ShowWindow(SW_HIDE);
  UiLoop::Instance().PumpUntilIdle();
  log.clear();
  SetColor(m_spWindow, 0xFFFFFFFF);
  Util::Pw::InvalidateWindow(m_spWindow, 0);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(nullptr, lx::plat::PwWindowPicture(m_spWindow));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(lx::plat::PwPaintedWindows().empty());
  m_spWindow->ShowWindow(SW_SHOW);
  EXPECT_EQ(0xFFFFFFFFu, At(1, 1));
  EXPECT_FALSE(log.empty());
  CComQIPtr<IPwMessageSupporter>(m_spWindow)->RemoveMessageListener(rec);
}

// A repaint turn looks at the windows that have or had a picture only: many
// windows never shown cost nothing, a window hidden again still has its
// picture dropped, and one shown later is drawn.
TEST_F(PwPaintTest, ARepaintTurnLeavesWindowsNeverShownAlone) {
  std::vector<CComPtr<IPwWindow>> windows;
  for (int i = 0; i < 40; ++i) {
    windows.push_back(Make<IPwWindow>());
    ASSERT_EQ(S_OK, windows.back()->Create(nullptr, nullptr));
    windows.back()->SetSize(50, 40);
    SetColor(windows.back(), 0xFF00FF00);
  }
  struct Step {
    const char* what;
    std::function<void()> run;
    long nWindows;  // windows the next turn looks at
    size_t nPainted;  // windows with a picture after it
  };
  const Step steps[] = {
      {"forty never shown", [] {}, 1, 1},
      {"one shown", [&] { windows[7]->ShowWindow(SW_SHOW); }, 2, 2},
      {"hidden again", [&] { windows[7]->ShowWindow(SW_HIDE); }, 2, 1},
      {"destroyed", [&] { windows[7]->Destroy(); }, 1, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    UiLoop::Instance().PumpUntilIdle();
    SetColor(m_spWindow, 0xFF405060);
    const lx::plat::PwPaintWork before = lx::plat::PwPaintWorkDone();
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(step.nWindows, lx::plat::PwPaintWorkDone().nWindows - before.nWindows);
    EXPECT_EQ(step.nPainted, lx::plat::PwPaintedWindows().size());
  }
  EXPECT_EQ(0xFF405060u, At(1, 1));
  for (size_t i = 0; i < windows.size(); ++i)
    if (i != 7) windows[i]->Destroy();
}

TEST_F(PwPaintTest, PaintReachesOnlyElementsInTheScrollViewport) {
  CComPtr<IPwScrollView> view = Make<IPwScrollView>(m_spWindow, L"view");
  view->SetAnchor(L"TOPLEFT");
  view->SetSize(100, 50);
  CComPtr<IPwStackPanel> content = Make<IPwStackPanel>(view, L"content");
  Box(content, L"row0", {0, 0, 100, 40}, 0xFFFF0000);
  Box(content, L"row1", {0, 0, 100, 40}, 0xFF00FF00);
  Box(content, L"row2", {0, 0, 100, 40}, 0xFF0000FF);
  Util::Pw::InvalidateWindow(m_spWindow, 0);
  UiLoop::Instance().PumpUntilIdle();
  auto painted = lx::plat::PwLastPaint(m_spWindow).painted;
  EXPECT_EQ((std::vector<std::wstring>{L"wnd", L"view", L"content", L"row0", L"row1"}),
            std::vector<std::wstring>(painted.begin(), painted.begin() + std::min<size_t>(5, painted.size())));
  EXPECT_EQ(painted.end(), std::find(painted.begin(), painted.end(), L"row2"));
  view->SetScrollPos(0, 60);
  UiLoop::Instance().PumpUntilIdle();
  painted = lx::plat::PwLastPaint(m_spWindow).painted;
  EXPECT_EQ(painted.end(), std::find(painted.begin(), painted.end(), L"row0"));
  EXPECT_NE(painted.end(), std::find(painted.begin(), painted.end(), L"row2"));
  // Row 1 stands at -20..20 in the view, row 2 at 20..60, cut at 50.
  EXPECT_EQ(0xFF00FF00u, At(50, 10));
  EXPECT_EQ(0xFF0000FFu, At(50, 45));
  EXPECT_EQ(0xFF102030u, At(50, 55));
}

// A long stack in a scroll view: at every scroll position the rows painted
// are exactly those whose rectangles meet the view, found from the layout
// (rows of mixed heights, a tall hidden one, an empty one; and a row pulled back
// by a negative margin, which the stack does not keep in order).
TEST_F(PwPaintTest, AScrolledLongStackPaintsExactlyTheRowsMeetingTheView) {
  for (const bool bPulledBack : {false, true}) {
    SCOPED_TRACE(bPulledBack ? "a row pulled back" : "rows in order");
    CComPtr<IPwScrollView> view = Make<IPwScrollView>(m_spWindow, L"view");
    view->SetAnchor(L"TOPLEFT");
    view->SetSize(100, 50);
    CComPtr<IPwStackPanel> content = Make<IPwStackPanel>(view, L"content");
    std::vector<CComPtr<IPwFrame>> rows;
    for (int i = 0; i < 40; ++i) {
      const LONG height = i == 11 ? 0 : 3 + (i * 7) % 23;
      rows.push_back(Box(content, (L"row" + std::to_wstring(i)).c_str(), {0, 0, 100, height},
                         0xFF000000u | DWORD(0x010305 * (i + 1))));
    }
    // A tall hidden row ends below the rows after it, and starts above the
    // end of the one before it.
    rows[17]->SetSize(100, 60);
    rows[17]->SetMargin(0, -4, 0, 0);
    rows[17]->SetHidden(TRUE);
    if (bPulledBack) rows[25]->SetMargin(0, -30, 0, 0);
    UiLoop::Instance().PumpUntilIdle();
    // In order the painter looks the rows up; pulled back it walks them all.
    EXPECT_EQ(bPulledBack ? 0 : 1, lx::plat::NodeOf(content)->m_nStackedAxis);
    RECT rcContent{};
    content->GetRect(&rcContent);
    const LONG maxScroll = rcContent.bottom - rcContent.top - 50;
    ASSERT_GT(maxScroll, 300);
    for (const LONG pos : std::vector<LONG>{0, 1, 37, 100, 101, 222, maxScroll / 2, maxScroll - 1, maxScroll}) {
      SCOPED_TRACE(pos);
      view->SetScrollPos(0, pos);
      Util::Pw::InvalidateWindow(m_spWindow, 0);
      UiLoop::Instance().PumpUntilIdle();
      const auto painted = lx::plat::PwLastPaint(m_spWindow).painted;
      for (int i = 0; i < 40; ++i) {
        RECT rc{};
        rows[size_t(i)]->GetRect(&rc);
        BOOL bHidden = FALSE;
        rows[size_t(i)]->GetHidden(&bHidden);
        const LONG top = std::max<LONG>(rc.top - pos, 0), bottom = std::min<LONG>(rc.bottom - pos, 50);
        const bool bMeets = !bHidden && top < bottom;
        const std::wstring name = L"row" + std::to_wstring(i);
        EXPECT_EQ(bMeets, std::find(painted.begin(), painted.end(), name) != painted.end()) << "row " << i;
      }
    }
    view->Destroy();
  }
}

TEST_F(PwPaintTest, AlphaBlendsTheElementWithItsChildrenAsOneGroup) {
  CComPtr<IPwFrame> parent = Box(m_spWindow, L"p", {0, 0, 100, 100}, 0xFFFFFFFF);
  CComPtr<IPwFrame> half = Box(parent, L"half", {0, 0, 50, 50}, 0xFFFF0000);
  // A child that covers its parent: as a group, only the child's colour blends.
  Box(half, L"cover", {0, 0, 50, 50}, 0xFF0000FF);
  half->SetAlpha(128);
  UiLoop::Instance().PumpUntilIdle();
  const DWORD c = At(25, 25);
  EXPECT_NEAR(double((c >> 16) & 0xFF), 127.0, 2.0);  // white's red halved, no red of "half" seen
  EXPECT_NEAR(double(c & 0xFF), 255.0, 2.0);
  half->SetAlpha(0);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0xFFFFFFFFu, At(25, 25));
}

// A fade step changes only how the element and its children blend: the
// repaint turn walks no tree, repaints only them and draws what a whole
// repaint draws. Hidden by the last step, the element leaves through a walk.
TEST_F(PwPaintTest, AFadeStepRepaintsTheFadedElementWithoutAWalk) {
  auto& loop = UiLoop::Instance();
  for (int i = 0; i < 6; ++i) Box(m_spWindow, L"box", {i * 30, 70, i * 30 + 20, 90}, 0xFF00FF00);
  CComPtr<IPwFrame> parent = Box(m_spWindow, L"parent", {10, 10, 110, 60}, 0xFF808080);
  parent->SetAlpha(200);  // a chain's alpha above the faded element
  CComPtr<IPwFrame> fading = Box(parent, L"fading", {20, 5, 80, 45}, 0xFFFF0000);
  Box(fading, L"child", {10, 10, 30, 30}, 0xFF0000FF);
  loop.PumpUntilIdle();
  CComPtr<IPwAnimation> anim;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwAnimation), __uuidof(IPwAnimation), &anim));
  anim->SetTarget(fading);
  anim->SetAlpha(255, 0);
  anim->SetDuration(160);
  ASSERT_EQ(S_OK, anim->Start());
  loop.PumpUntilIdle();  // the start's own repaint turn
  int nBlended = 0;
  for (int step = 0; step < 12; ++step) {
    SCOPED_TRACE(step);
    LONG nBefore = 0, nNow = 0;
    fading->GetAlpha(&nBefore);
    const lx::plat::PwPaintWork before = lx::plat::PwPaintWorkDone();
    loop.Advance(16);
    loop.PumpUntilIdle();
    const lx::plat::PwPaintWork after = lx::plat::PwPaintWorkDone();
    fading->GetAlpha(&nNow);
    if (nNow == nBefore) continue;
    if (nNow > 0) {
      ++nBlended;
      EXPECT_EQ(0, after.nWalks - before.nWalks);
      EXPECT_EQ((std::vector<RECT>{{30, 15, 90, 55}}), lx::plat::PwLastPaint(m_spWindow).dirty);
    } else {
      EXPECT_EQ(1, after.nWalks - before.nWalks);
      EXPECT_EQ(At(20, 20), At(80, 20)) << "only the parent shows where the element was";
    }
    cairo_surface_t* whole = lx::plat::PwRenderElement(m_spWindow);
    ASSERT_NE(nullptr, whole);
    int nDiffering = 0;
    for (LONG y = 0; y < 100; ++y)
      for (LONG x = 0; x < 200; ++x) nDiffering += At(x, y) != PixelAt(whole, x, y);
    cairo_surface_destroy(whole);
    EXPECT_EQ(0, nDiffering) << "pixels differ from a whole repaint";
  }
  EXPECT_GE(nBlended, 5);
  LONG nEnd = -1;
  fading->GetAlpha(&nEnd);
  EXPECT_EQ(0, nEnd);
}

TEST_F(PwPaintTest, SiblingsPaintInOrderOfSlot162AndLayer) {
  constexpr LONG kUnset = -1;  // the sibling keeps the layer it was made with
  struct Case {
    LONG z1, z2, layer1, layer2;
    DWORD top;
  } cases[] = {
      {0, 0, 0, 0, 0xFF0000FF},    // later sibling above
      {5, 0, 0, 0, 0xFFFF0000},    // a bigger slot 162 above
      {0, 0, 0, 3, 0xFFFF0000},    // a bigger layer below
      // Unset, a sibling lies on layer 10: below 9, level with 10, above 11.
      {0, 0, 9, kUnset, 0xFFFF0000},
      {0, 0, kUnset, 10, 0xFF0000FF},
      {0, 0, kUnset, 11, 0xFFFF0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.z1 << " " << c.z2 << " " << c.layer1 << " " << c.layer2);
    CComPtr<IPwFrame> a = Box(m_spWindow, L"a", {0, 0, 50, 50}, 0xFFFF0000);
    CComPtr<IPwFrame> b = Box(m_spWindow, L"b", {0, 0, 50, 50}, 0xFF0000FF);
    a->SetSlot(PwSlot::FrameSlot162, PwSlotValue::MakeInt(c.z1));
    b->SetSlot(PwSlot::FrameSlot162, PwSlotValue::MakeInt(c.z2));
    if (c.layer1 != kUnset) a->SetLayer(c.layer1);
    if (c.layer2 != kUnset) b->SetLayer(c.layer2);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(c.top, At(25, 25));
    a->Destroy();
    b->Destroy();
  }
}

TEST_F(PwPaintTest, AGreyWindowIsDrawnDesaturated) {
  Box(m_spWindow, L"red", {0, 0, 50, 50}, 0xFFFF0000);
  m_spWindow->SetGrayScale(TRUE);
  UiLoop::Instance().PumpUntilIdle();
  const DWORD c = At(25, 25);
  EXPECT_EQ((c >> 16) & 0xFF, (c >> 8) & 0xFF);
  EXPECT_EQ((c >> 8) & 0xFF, c & 0xFF);
  EXPECT_NEAR(double(c & 0xFF), 77.0, 2.0);  // red's luma
}

TEST_F(PwPaintTest, AnElementPaintsOnThe901CanvasAtItsCornerAndTheDrawIsRecorded) {
  CComPtr<IPwFrame> b = Box(m_spWindow, L"b", {40, 20, 100, 80}, 0);
  std::vector<lx::plat::PwCanvasDraw> draws;
  float opacity = -1;
  CComPtr<CPaintOnCanvas> painter = new CPaintOnCanvas([&](IPwCanvas* canvas) {
    CComPtr<IPwColorBrush> brush;
    Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &brush);
    brush->SetColor(0xFF00FF00);
    const RECT rc{0, 0, 10, 10};
    canvas->FillRectangle(brush, &rc, 255);
    EXPECT_EQ(0, canvas->GetRenderKind());
    void* native = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, canvas->QueryNative(__uuidof(IUnknown), &native));
    EXPECT_EQ(nullptr, native);
    opacity = canvas->GetOpacity();
    draws = lx::plat::PwCanvasDraws(canvas);
  });
  CComQIPtr<IPwMessageSupporter>(b)->AddMessageListener(painter);
  m_spWindow->SetAlpha(255);
  b->SetAlpha(51);
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(1u, draws.size());
  EXPECT_EQ(lx::plat::PwCanvasDraw::Fill, draws[0].kind);
  EXPECT_FLOAT_EQ(0.2f, opacity);
  b->SetAlpha(255);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0xFF00FF00u, At(45, 25));
  EXPECT_EQ(0xFF102030u, At(55, 35));
  CComQIPtr<IPwMessageSupporter>(b)->RemoveMessageListener(painter);
}

// A GIF of w x h with up to 8 palette colours, frames of 100 ms each; the
// pixel function gives each pixel's palette index in a frame.
std::string WriteGifFrames(const std::string& path, int w, int h, const std::vector<std::uint32_t>& palette,
                           std::size_t nFrames, const std::function<int(std::size_t, int, int)>& pixel) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (!gif) return "";
  std::vector<GifColorType> colours(8, GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < palette.size() && i < 8; ++i)
    colours[i] = GifColorType{GifByteType(palette[i] >> 16), GifByteType(palette[i] >> 8), GifByteType(palette[i])};
  ColorMapObject* map = GifMakeMapObject(8, colours.data());
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, w, h, 3, 0, map);
  for (std::size_t f = 0; f < nFrames; ++f) {
    GraphicsControlBlock gcb{};
    gcb.DelayTime = 10;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
    EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr);
    std::vector<GifByteType> line(std::size_t(w), 0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) line[std::size_t(x)] = GifByteType(pixel(f, x, y));
      EGifPutLine(gif, line.data(), w);
    }
  }
  GifFreeMapObject(map);
  EGifCloseFile(gif, &error);
  return path;
}

// A GIF of 4 x 4 whose frames are the given colours, 100 ms each.
std::string WriteGif(const std::string& path, const std::vector<std::uint32_t>& colours) {
  return WriteGifFrames(path, 4, 4, colours, colours.size(), [](std::size_t f, int, int) { return int(f); });
}

TEST_F(PwPaintTest, APlayingGifShowsTheFrameOfTheLoopClock) {
  const std::string file = WriteGif(std::string(LX_BINARY_DIR) + "/test-output-frames.gif", {0xFF0000, 0x0000FF, 0x00FF00});
  ASSERT_FALSE(file.empty());
  std::string error;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  lx::plat::PwPictureRef picture = lx::plat::PwDecodePicture(bytes, 0, 0, &error);
  ASSERT_TRUE(picture) << error;
  ASSERT_EQ(3u, picture->FrameCount());
  EXPECT_EQ(300, picture->Duration());

  CComPtr<IPwGifAnimation> gif = Make<IPwGifAnimation>(m_spWindow, L"gif");
  gif->SetAnchor(L"TOPLEFT");
  gif->SetSize(20, 20);
  gif->SetSource(lx::Utf8ToWide(file).c_str());
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0xFFFF0000u, At(10, 10));  // stopped: the first frame
  gif->Play();
  struct Step {
    std::int64_t advance;
    DWORD argb;
  } steps[] = {{0, 0xFFFF0000}, {100, 0xFF0000FF}, {150, 0xFF00FF00}, {50, 0xFFFF0000}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.advance);
    UiLoop::Instance().Advance(s.advance);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(s.argb, At(10, 10));
  }
  gif->Stop();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0xFFFF0000u, At(10, 10));
}

// A play stopped and started again before any paint begins at the first
// frame: the start of a play belongs to the GIF, not to its address.
TEST_F(PwPaintTest, AGifPlayedAgainStartsAtItsFirstFrame) {
  const std::string file = WriteGif(std::string(LX_BINARY_DIR) + "/test-output-again.gif", {0xFF0000, 0x0000FF, 0x00FF00});
  ASSERT_FALSE(file.empty());
  CComPtr<IPwGifAnimation> gif = Make<IPwGifAnimation>(m_spWindow, L"gif");
  gif->SetAnchor(L"TOPLEFT");
  gif->SetSize(20, 20);
  gif->SetSource(lx::Utf8ToWide(file).c_str());
  gif->Play();
  UiLoop::Instance().PumpUntilIdle();
  UiLoop::Instance().Advance(100);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0xFF0000FFu, At(10, 10));
  gif->Stop();
  gif->Play();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0xFFFF0000u, At(10, 10)) << "the first frame again";
  UiLoop::Instance().Advance(100);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0xFF0000FFu, At(10, 10));
}

// A tick of the clock looks at a playing GIF again only when its frame
// changes, and then repaints it alone.
TEST_F(PwPaintTest, AGifIsLookedAtAgainOnlyWhenItsFrameChanges) {
  const std::string file = WriteGif(std::string(LX_BINARY_DIR) + "/test-output-ticks.gif", {0xFF0000, 0x0000FF, 0x00FF00});
  ASSERT_FALSE(file.empty());
  for (int i = 0; i < 5; ++i) Box(m_spWindow, L"box", {i * 10, 60, i * 10 + 8, 68}, 0xFF00FF00);
  CComPtr<IPwGifAnimation> gif = Make<IPwGifAnimation>(m_spWindow, L"gif");
  gif->SetAnchor(L"TOPLEFT");
  gif->SetPos(30, 10);
  gif->SetSize(20, 20);
  gif->SetSource(lx::Utf8ToWide(file).c_str());
  gif->Play();
  UiLoop::Instance().PumpUntilIdle();
  struct Step {
    std::int64_t advance;  // frames of 100 ms
    long looks;
    int repaints;
    DWORD argb;
  } steps[] = {{30, 0, 0, 0xFFFF0000}, {30, 0, 0, 0xFFFF0000}, {45, 1, 1, 0xFF0000FF}, {50, 0, 0, 0xFF0000FF},
               {50, 1, 1, 0xFF00FF00}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.advance);
    const lx::plat::PwPaintWork before = lx::plat::PwPaintWorkDone();
    const int repaints = lx::plat::PwLastPaint(m_spWindow).nRepaints;
    UiLoop::Instance().Advance(s.advance);
    UiLoop::Instance().PumpUntilIdle();
    const lx::plat::PwPaintWork after = lx::plat::PwPaintWorkDone();
    EXPECT_EQ(0, after.nWalks - before.nWalks);
    EXPECT_EQ(s.looks, after.nLooks - before.nLooks);
    const lx::plat::PwPaintReport report = lx::plat::PwLastPaint(m_spWindow);
    EXPECT_EQ(repaints + s.repaints, report.nRepaints);
    if (s.repaints) {
      EXPECT_EQ((std::vector<RECT>{{30, 10, 50, 30}}), report.dirty);
    }
    EXPECT_EQ(s.argb, At(40, 20));
  }
  gif->Stop();
}

// A GIF of w x h whose frames are three bands along one axis (the first
// and last 7/24 of it, the middle between), each frame its own three
// colours, 100 ms each.
std::string WriteBandedGif(const std::string& path, int w, int h, bool bAcross,
                           const std::vector<std::vector<std::uint32_t>>& frames) {
  std::vector<std::uint32_t> palette;
  for (const auto& bands : frames) palette.insert(palette.end(), bands.begin(), bands.end());
  const int n = bAcross ? w : h;
  return WriteGifFrames(path, w, h, palette, frames.size(), [=](std::size_t f, int x, int y) {
    const int v = bAcross ? x : y;
    return int(f * 3) + (v < n * 7 / 24 ? 0 : v < n * 17 / 24 ? 1 : 2);
  });
}

// A GIF fills its rectangle as the cards' still posters do: scaled to
// cover it, the axis that overflows cut evenly at both ends, so its middle
// band reaches both edges; a GIF of the rectangle's shape shows whole. Every
// frame is placed alike.
TEST_F(PwPaintTest, AGifCoversItsRectangleShowingTheMiddleOfEachFrame) {
  const std::uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
  const std::uint32_t yellow = 0xFFFF00, white = 0xFFFFFF, magenta = 0xFF00FF;
  struct Case {
    const char* name;
    int picW, picH;
    SIZE area;
    bool bWhole;  // the frame's shape: every band shows
  };
  const Case cases[] = {
      {"wide frame, square area", 48, 16, SIZE{40, 40}, false},
      {"wide frame, portrait area", 48, 16, SIZE{30, 60}, false},
      {"very wide frame, landscape area", 96, 16, SIZE{60, 40}, false},
      {"tall frame, landscape area", 16, 48, SIZE{60, 30}, false},
      {"tall frame, square area", 16, 48, SIZE{40, 40}, false},
      {"square frame, portrait area", 24, 24, SIZE{20, 60}, false},
      {"frame of the area's shape, enlarged", 48, 16, SIZE{90, 30}, true},
      {"frame of the area's shape, reduced", 16, 48, SIZE{10, 30}, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bands along the axis that overflows (along x for a frame of the area's shape).
    const bool bAcross =
        c.bWhole || double(c.picW) / c.picH > double(c.area.cx) / c.area.cy;
    const std::string file =
        WriteBandedGif(std::string(LX_BINARY_DIR) + "/test-output-cover-" + std::to_string(n++) + ".gif", c.picW,
                       c.picH, bAcross, {{red, green, blue}, {yellow, white, magenta}});
    ASSERT_FALSE(file.empty());
    CComPtr<IPwGifAnimation> gif = Make<IPwGifAnimation>(m_spWindow, L"gif");
    gif->SetAnchor(L"TOPLEFT");
    gif->SetPos(10, 5);
    gif->SetSize(c.area.cx, c.area.cy);
    gif->SetSource(lx::Utf8ToWide(file).c_str());
    const LONG left = 10, top = 5, right = 10 + c.area.cx, bottom = 5 + c.area.cy;
    const POINT mid{(left + right) / 2, (top + bottom) / 2};
    const POINT first = bAcross ? POINT{left + 1, mid.y} : POINT{mid.x, top + 1};
    const POINT last = bAcross ? POINT{right - 2, mid.y} : POINT{mid.x, bottom - 2};
    struct Frame {
      std::int64_t advance;
      std::uint32_t start, middle, end;
    };
    const Frame frames[] = {{0, red, green, blue}, {100, yellow, white, magenta}};
    gif->Play();
    for (const Frame& f : frames) {
      SCOPED_TRACE(f.advance);
      UiLoop::Instance().Advance(f.advance);
      UiLoop::Instance().PumpUntilIdle();
      EXPECT_EQ(0xFF000000 | (c.bWhole ? f.start : f.middle), At(first.x, first.y)) << "start edge";
      EXPECT_EQ(0xFF000000 | f.middle, At(mid.x, mid.y)) << "middle";
      EXPECT_EQ(0xFF000000 | (c.bWhole ? f.end : f.middle), At(last.x, last.y)) << "end edge";
    }
    // Nothing is drawn outside the rectangle.
    EXPECT_EQ(0xFF102030u, At(left - 1, mid.y));
    EXPECT_EQ(0xFF102030u, At(right, mid.y));
    EXPECT_EQ(0xFF102030u, At(mid.x, bottom));
    gif->Stop();
    gif->Destroy();
    UiLoop::Instance().PumpUntilIdle();
  }
}

TEST_F(PwPaintTest, ARunningLoadingPictureTurnsWithTheLoopClock) {
  const std::string file = std::string(LX_BINARY_DIR) + "/test-output-half.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\"><rect width=\"20\" "
                         "height=\"10\" fill=\"#ff0000\"/></svg>";
  CComPtr<IPwLoadingImage> loading = Make<IPwLoadingImage>(m_spWindow, L"loading");
  loading->SetAnchor(L"TOPLEFT");
  loading->SetSize(20, 20);
  CComQIPtr<IPwFrame>(loading)->SetImage(lx::Utf8ToWide(file).c_str());
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0xFFFF0000u, At(10, 3));   // red on top
  EXPECT_EQ(0xFF102030u, At(10, 16));  // the window below
  loading->Start();
  UiLoop::Instance().Advance(500);  // half a turn: red at the bottom
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0xFF102030u, At(10, 3));
  EXPECT_EQ(0xFFFF0000u, At(10, 16));
  loading->Stop();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(0xFFFF0000u, At(10, 3));
}



TEST_F(PwPaintTest, TexturesAndImageObjectsDrawOnThe901Canvas) {
  // A picture red on its left half, blue on its right.
  const std::string file = std::string(LX_BINARY_DIR) + "/test-output-halves.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\"><rect width=\"10\" "
                         "height=\"10\" fill=\"#ff0000\"/><rect x=\"10\" width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>";
  CComPtr<IPwImageBrush> brush;
  Util::Pw::CreateObject(__uuidof(IPwImageBrush), __uuidof(IPwImageBrush), &brush);
  brush->SetPath(lx::Utf8ToWide(file).c_str());
  HGLTEXTURE hPart = nullptr;
  CComQIPtr<IGlTextureSource>(brush)->GetTexture(&hPart);
  ASSERT_NE(nullptr, hPart);
  // A texture of the drawing library, filled green through its pixels.
  HGLTEXTURE hGreen = CreateTexture(4, 4);
  void* pBits = nullptr;
  int nPitch = 0;
  SIZE size{};
  ASSERT_TRUE(LockTextureBitsEx(hGreen, &pBits, &nPitch, &size));
  EXPECT_EQ((SIZE{4, 4}), size);
  void* pAgain = reinterpret_cast<void*>(1);
  EXPECT_FALSE(LockTextureBitsEx(hGreen, &pAgain, nullptr, nullptr));  // already locked
  EXPECT_EQ(nullptr, pAgain);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(pBits) + y * nPitch)[x] = 0xFF00FF00;
  ASSERT_TRUE(UnlockTextureBits(hGreen, 0, 1));

  CComPtr<IPwFrame> b = Box(m_spWindow, L"b", {20, 20, 120, 60}, 0);
  CComPtr<CPaintOnCanvas> painter = new CPaintOnCanvas([&](IPwCanvas* canvas) {
    brush->Draw(canvas, 0, 0);                      // the whole picture at the corner
    SetTextureMode(hPart, 4, 10, 0, 20, 10);        // then only its right half
    brush->Draw(canvas, 40, 0);
    SetTextureMode(hPart, 0, 0, 0, 0, 0);
    const RECT rc{70, 0, 90, 20};
    EXPECT_EQ(S_OK, canvas->DrawTexture(&rc, hGreen, 255, 1, 0));
    EXPECT_EQ(E_INVALIDARG, canvas->DrawTexture(&rc, nullptr, 255, 1, 0));
  });
  CComQIPtr<IPwMessageSupporter>(b)->AddMessageListener(painter);
  UiLoop::Instance().PumpUntilIdle();
  struct Case {
    LONG x, y;
    DWORD argb;
  } cases[] = {
      {25, 25, 0xFFFF0000},  // left half of the whole picture
      {35, 25, 0xFF0000FF},  // its right half
      {65, 25, 0xFF0000FF},  // the part alone: blue from its first column
      {75, 25, 0xFF102030},  // beyond the part's width
      {100, 30, 0xFF00FF00}, // the texture, stretched into its rectangle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(c.argb, At(c.x, c.y));
  }
  CComQIPtr<IPwMessageSupporter>(b)->RemoveMessageListener(painter);
  ReleaseTexture(hGreen);
}

TEST_F(PwPaintTest, ACanvasOfTheDrawingLibraryDrawsIntoItsTexture) {
  HGLCANVAS hCanvas = CreateCanvas(8, 8);
  ASSERT_NE(nullptr, hCanvas);
  EXPECT_EQ(nullptr, CreateCanvas(0, 8));
  auto* cr = static_cast<cairo_t*>(GetCanvasHandle(hCanvas));
  ASSERT_NE(nullptr, cr);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 0, 0, 4, 8);
  cairo_fill(cr);
  HGLTEXTURE hTexture = GetTexture(hCanvas);
  cairo_surface_t* pixels = lx::plat::GlTextureSurface(hTexture);
  EXPECT_EQ(0xFFFF0000u, PixelAt(pixels, 1, 1));
  EXPECT_EQ(0x00000000u, PixelAt(pixels, 6, 1));
  ReleaseTexture(hTexture);  // the canvas's own texture stays with it
  EXPECT_EQ(hTexture, GetTexture(hCanvas));
  DeleteCanvas(hCanvas);
  EXPECT_EQ(nullptr, GetCanvasHandle(hCanvas));
  SIZE size{};
  EXPECT_FALSE(GetTextureSize(hTexture, &size));
}

}  // namespace

namespace {

// Row 0 draws a red band that reaches `reach` pixels below the row.
class CReachingRowSink : public TDispatchStub<IPwListViewEvent> {
 public:
  explicit CReachingRowSink(LONG reach) : m_reach(reach) {}
  HRESULT OnCustomDraw(IRkData* d) override {
    CComPtr<IPwCanvas> canvas;
    d->GetInterface(L"canvas", __uuidof(IPwCanvas), reinterpret_cast<void**>(&canvas));
    int i = -1, left = 0, top = 0, right = 0, bottom = 0;
    d->GetInt(L"index", &i);
    d->GetInt(L"left", &left);
    d->GetInt(L"top", &top);
    d->GetInt(L"right", &right);
    d->GetInt(L"bottom", &bottom);
    if (!canvas || i != 0) return S_OK;
    CComPtr<IPwColorBrush> brush;
    Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &brush);
    brush->SetColor(0xFFFF0000);
    const RECT rc{left, bottom - 4, right, bottom + m_reach};
    canvas->FillRectangle(brush, &rc, 255);
    return S_OK;
  }
  HRESULT OnUserData(IRkData*) override { return S_OK; }

 private:
  LONG m_reach;
};

}  // namespace

// A row's custom drawing may reach beyond the row (cut at the list): a
// repaint of what lies there paints that row again, so the window shows what
// a whole repaint shows, whichever repaints came before.
TEST_F(PwPaintTest, ARowDrawingBeyondItsRowIsKeptByARepaintOfItsNeighbour) {
  for (LONG reach : {1L, 4L, 12L}) {
    SCOPED_TRACE(reach);
    CComPtr<IPwListView> list = Make<IPwListView>(m_spWindow, L"list");
    list->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    CComPtr<CRowFactory> factory;
    factory.Attach(CRowFactory::CreateInstance());
    auto sink = MakeStub<CReachingRowSink>(reach);
    ASSERT_EQ(S_OK, list->SetItemTemplate(-1, 1, nullptr, nullptr, factory));
    list->SetListViewEvent(sink);
    list->SetItemCount(2);
    lx::plat::PwLayoutNow();
    list->RefreshAll();
    UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(0xFFFF0000u, At(20, 30 + reach - 1)) << "the band below row 0";
    ASSERT_EQ(0xFF102030u, At(20, 30 + reach)) << "the window below the band";

    // Row 1 changes a look that paints nothing: its rectangle is repainted.
    CComPtr<IPwElement> row1;
    ASSERT_EQ(S_OK, list->GetItemElement(1, &row1));
    SetColor(row1, 0x00FFFFFF);
    UiLoop::Instance().PumpUntilIdle();
    const lx::plat::PwPaintReport report = lx::plat::PwLastPaint(m_spWindow);
    ASSERT_FALSE(report.dirty.empty());
    EXPECT_EQ(0xFFFF0000u, At(20, 30)) << "the band's first row below row 0";
    EXPECT_EQ(0xFFFF0000u, At(20, 30 + reach - 1));
    EXPECT_EQ(0xFF102030u, At(20, 30 + reach));
    list->Destroy();
    UiLoop::Instance().PumpUntilIdle();
  }
}

// A repaint turn that meets part of a text leaves the window as a repaint of
// the whole window does: an element over the lower part of a translucent
// title changes, on the window and inside a parent with alpha.
TEST_F(PwPaintTest, ARepaintOfPartOfATextLeavesTheWindowAsAWholeRepaint) {
  SetColor(m_spWindow, 0xFF1F1F1F);
  CComPtr<IPwFont> font;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFont), __uuidof(IPwFont), &font));
  font->SetFontSize(10);
  for (BYTE alpha : {BYTE(255), BYTE(200)}) {
    SCOPED_TRACE(int(alpha));
    CComPtr<IPwFrame> holder = Box(m_spWindow, L"holder", {0, 0, 200, 100}, 0);
    holder->SetAlpha(alpha);
    CComPtr<IPwStatic> title = Make<IPwStatic>(holder, L"title");
    title->SetAnchor(L"TOPLEFT");
    title->SetPos(16, 12);
    title->SetFont(font);
    title->SetSize(117, 20);
    title->SetSlot(PwSlot::StaticText282, PwSlotValue::MakeInt(static_cast<LONG>(0x99FFFFFF)));
    title->SetText(L"时光列车：穿越之旅");
    CComPtr<IPwFrame> over = Box(m_spWindow, L"over", {16, 18, 56, 32}, 0x00FFFFFF);
    UiLoop::Instance().PumpUntilIdle();

    cairo_surface_t* picture = lx::plat::PwWindowPicture(m_spWindow);
    ASSERT_TRUE(picture);
    const int cx = cairo_image_surface_get_width(picture), cy = cairo_image_surface_get_height(picture);
    std::vector<DWORD> whole;
    int ink = 0;
    for (LONG y = 0; y < cy; ++y)
      for (LONG x = 0; x < cx; ++x) {
        whole.push_back(At(x, y));
        if (x >= 16 && x < 56 && y >= 18 && y < 32 && whole.back() != At(0, 0)) ++ink;
      }
    ASSERT_GT(ink, 10) << "the title shows under the element";

    SetColor(over, 0x00000000);
    UiLoop::Instance().PumpUntilIdle();
    const lx::plat::PwPaintReport report = lx::plat::PwLastPaint(m_spWindow);
    ASSERT_EQ(1u, report.dirty.size());
    EXPECT_EQ((RECT{16, 18, 56, 32}), report.dirty[0]);
    int differ = 0;
    std::string first;
    for (LONG y = 0; y < cy; ++y)
      for (LONG x = 0; x < cx; ++x)
        if (At(x, y) != whole[std::size_t(y) * cx + x] && !differ++) first = std::to_string(x) + "," + std::to_string(y);
    EXPECT_EQ(0, differ) << "first at " << first;
    over->Destroy();
    holder->Destroy();
    UiLoop::Instance().PumpUntilIdle();
  }
}
