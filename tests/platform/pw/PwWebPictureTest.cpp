// A browser element draws its page's picture in the window picture: at its
// place and size, under its children, and never a page it no longer shows.
#include <gtest/gtest.h>

#include <functional>

#include "PwPaintSupport.h"
#include "PwTestSupport.h"
#include "basalt/UiLoop.h"
#include "pw/PwPaint.h"
#include "pw/PwWeb.h"
#include "pw/testing/PwScriptedWebEngine.h"

using namespace pwtest;
using lx::plat::UiLoop;
using lx::plat::testing::ScopedScriptedWebEngine;
using lx::plat::testing::ScriptedWebView;

namespace {

// Checks the window picture pixel by pixel to see where a browser element's page is drawn and when
// it must vanish. A scripted view stands in for the engine: a test puts a two-coloured surface
// into the view, PwWebTakePictures fetches it, and At reads the colour from the window's picture.
// The fixture keeps one window for a test and one browser at a time. The order matters: the page
// is loaded first, then the picture is set and taken, and only then is the element changed and the
// loop pumped before the pixels are read.
constexpr DWORD kWindow = 0xFF102030;
constexpr DWORD kLeft = 0xFFFF0000;   // the page's left half
constexpr DWORD kRight = 0xFF0000FF;  // the page's right half
// Used for the child frame in the first test and for the repainted page in the second.
constexpr DWORD kChild = 0xFF00FF00;

// A page picture of cx x cy: left half red, right half blue.
ScriptedWebView::Shot PagePicture(int cx, int cy) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 0, 0, cx / 2, cy);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 1);
  // The right part takes what the halving leaves, so an odd width is still covered: 5 splits into
  // 2 and 3.
  cairo_rectangle(cr, cx / 2, 0, cx - cx / 2, cy);
  cairo_fill(cr);
  cairo_destroy(cr);
  // The Shot owns the surface and frees it with cairo_surface_destroy, so callers never destroy it
  // themselves.
  return ScriptedWebView::Shot(s, cairo_surface_destroy);
}

// Holds the window and the browser under test. Make is brought into the public part because the
// case lambdas call it through a fixture pointer.
class PwWebPictureTest : public PwFixture {
 public:
  using PwFixture::Make;
  void SetUp() override {
    PwFixture::SetUp();
    m_spWindow = Make<IPwWindow>();
    ASSERT_EQ(S_OK, m_spWindow->Create(nullptr, nullptr));
    m_spWindow->SetName(L"wnd");
    m_spWindow->SetSize(200, 100);
    // The ground colour differs from both page halves and the child, so a pixel that reads kWindow
    // had nothing drawn over it.
    SetColor(m_spWindow, kWindow);
    m_spWindow->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // The browser goes before the window it was created in; it is already null when the loop of
    // cases has released it.
    if (m_spBrowser) m_spBrowser->Destroy();
    m_spBrowser.Release();
    m_spWindow->Destroy();
    m_spWindow.Release();
    PwFixture::TearDown();
  }
  // A browser element of the kind at (20,10) 80x40, its page loaded.
  ScriptedWebView* MakeBrowser(const CLSID& kind) {
    // EXPECT and a null return are used because ASSERT works only in functions returning void;
    // callers must check the pointer.
    EXPECT_EQ(S_OK, Util::Pw::CreateObject(kind, __uuidof(IPwElement), reinterpret_cast<void**>(&m_spBrowser)));
    if (!m_spBrowser) return nullptr;
    m_spBrowser->SetName(L"browser");
    EXPECT_EQ(S_OK, m_spBrowser->Create(m_spWindow, nullptr));
    m_spBrowser->SetAnchor(L"TOPLEFT");
    m_spBrowser->SetPos(20, 10);
    m_spBrowser->SetSize(80, 40);
    // Creating the element made the view, so the engine's last view is this browser's.
    ScriptedWebView* view = m_engine->Last();
    if (!view) return nullptr;
    Navigate(L"http://a/page");
    // Navigate is only the element's request; the scripted view has to play the load itself, with
    // the same address.
    view->Load(L"http://a/page");
    UiLoop::Instance().PumpUntilIdle();
    return view;
  }
  void Navigate(const wchar_t* url) {
    // Each kind has its own interface, so the query that succeeds chooses the call.
    if (CComQIPtr<IPwWebkit> w = m_spBrowser.p) w->Navigate(url);
    else if (CComQIPtr<IPwWebkit3> w3 = m_spBrowser.p) w3->Navigate(url);
  }
  DWORD At(LONG x, LONG y) { return PixelAt(lx::plat::PwWindowPicture(m_spWindow), x, y); }

  // Declared before the COM pointers, so it is destroyed after them.
  ScopedScriptedWebEngine m_engine;
  CComPtr<IPwWindow> m_spWindow;
  CComPtr<IPwElement> m_spBrowser;
};

// Points of the window: (x, y) and the colour expected there.
struct Probe {
  LONG x, y;
  DWORD argb;
};

TEST_F(PwWebPictureTest, ThePagesPictureIsDrawnAtTheElementsPlaceAndOnlyWhileItShowsThatPage) {
  struct Case {
    const char* what;
    CLSID kind;
    int cx, cy;                                // the picture the view gives
    // before runs once the view has its picture but ahead of the first painting; after runs
    // between taking the pictures and reading the pixels.
    std::function<void(PwWebPictureTest*, ScriptedWebView*)> before, after;  // around taking the pictures
    // False only where the engine has no picture to give; a hidden element still answers true.
    bool bTaken;                               // PwWebTakePictures answers true
    std::vector<Probe> probes;
  };
  // The element covers x 20 to 99 and y 10 to 49, so the halves meet at 20 + 40 = 60: x 59 is
  // still left, x 60 is right, and x 100 and y 50 are outside.
  const std::vector<Probe> shown = {
      {19, 30, kWindow}, {21, 11, kLeft}, {59, 48, kLeft}, {60, 11, kRight}, {98, 48, kRight},
      {100, 30, kWindow}, {60, 9, kWindow}, {60, 50, kWindow},
  };
  // A 160x20 picture squeezed into 80x40 still changes colour at x 60; the probes at 50 and 70
  // keep clear of the seam, where scaling may blend the colours.
  const std::vector<Probe> fitted = {
      {19, 30, kWindow}, {21, 11, kLeft}, {50, 48, kLeft}, {70, 11, kRight}, {98, 48, kRight}, {100, 30, kWindow},
  };
  const std::vector<Probe> none = {{21, 11, kWindow}, {59, 30, kWindow}, {60, 30, kWindow}, {98, 48, kWindow}};
  // The moved element covers x 110 to 189 and y 50 to 89, so its probes sit near opposite corners
  // and its old place must read as window again.
  const Case cases[] = {
      {"webkit: the page at its place", __uuidof(IPwWebkit), 80, 40, nullptr, nullptr, true, shown},
      {"webview2: the page at its place", __uuidof(IPwWebkit3), 80, 40, nullptr, nullptr, true, shown},
      {"a picture of another size is fitted to the element", __uuidof(IPwWebkit), 160, 20, nullptr, nullptr, true,
       fitted},
      {"the element moved after the picture: the page moves with it", __uuidof(IPwWebkit), 80, 40, nullptr,
       [](PwWebPictureTest* t, ScriptedWebView*) { t->m_spBrowser->SetPos(110, 50); }, true,
       {{111, 51, kLeft}, {189, 89, kRight}, {21, 11, kWindow}, {98, 48, kWindow}}},
      {"a child of the element lies over the page", __uuidof(IPwWebkit), 80, 40,
       [](PwWebPictureTest* t, ScriptedWebView*) {
         // The child covers x 20 to 29 and y 10 to 19 of the window, so (21,11) shows it and
         // (31,21) shows the page beside it.
         CComPtr<IPwFrame> f = t->Make<IPwFrame>(t->m_spBrowser, L"over");
         f->SetAnchor(L"TOPLEFT");
         f->SetPos(0, 0);
         f->SetSize(10, 10);
         SetColor(f, kChild);
       },
       nullptr, true, {{21, 11, kChild}, {31, 21, kLeft}, {98, 48, kRight}}},
      {"navigated elsewhere: the old page is not drawn", __uuidof(IPwWebkit), 80, 40, nullptr,
       [](PwWebPictureTest* t, ScriptedWebView*) { t->Navigate(L"http://a/other"); }, true, none},
      {"reloaded: the old picture is not drawn", __uuidof(IPwWebkit), 80, 40, nullptr,
       [](PwWebPictureTest* t, ScriptedWebView*) {
         // The address stays the same here, so comparing addresses would not be enough to drop the
         // old picture.
         CComQIPtr<IPwWebkit>(t->m_spBrowser.p)->Reload();
       },
       true, none},
      {"the page hidden", __uuidof(IPwWebkit), 80, 40, nullptr,
       [](PwWebPictureTest* t, ScriptedWebView*) { CComQIPtr<IPwWebkit>(t->m_spBrowser.p)->SetPageHidden(TRUE); },
       true, none},
      {"the page's process ended", __uuidof(IPwWebkit3), 80, 40, nullptr,
       [](PwWebPictureTest*, ScriptedWebView* v) { v->Crash(1); }, true, none},
      {"the next load failed", __uuidof(IPwWebkit3), 80, 40, nullptr,
       [](PwWebPictureTest*, ScriptedWebView* v) { v->Fail(L"http://a/down", 39); }, true, none},
      {"the engine gives no picture", __uuidof(IPwWebkit), 0, 0, nullptr, nullptr, false, none},
      {"the element is hidden when the pictures are taken", __uuidof(IPwWebkit), 80, 40,
       [](PwWebPictureTest* t, ScriptedWebView*) { t->m_spBrowser->Show(0); },
       [](PwWebPictureTest* t, ScriptedWebView*) { t->m_spBrowser->Show(1); }, true, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedWebView* view = MakeBrowser(c.kind);
    ASSERT_NE(nullptr, view);
    // A width of 0 leaves the view without a picture, which is the case where taking pictures
    // answers false.
    if (c.cx > 0) view->m_picture = PagePicture(c.cx, c.cy);
    if (c.before) c.before(this, view);
    UiLoop::Instance().PumpUntilIdle();
    // Painted once before, so that the page must come in as a change of look.
    ASSERT_NE(nullptr, lx::plat::PwWindowPicture(m_spWindow));
    EXPECT_EQ(c.bTaken, lx::plat::PwWebTakePictures(1000));
    if (c.after) c.after(this, view);
    UiLoop::Instance().PumpUntilIdle();
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
      EXPECT_EQ(p.argb, At(p.x, p.y));
    }
    m_spBrowser->Destroy();
    // The pointer must be empty before the next round, since MakeBrowser has the new element
    // written straight into it.
    m_spBrowser.Release();
    UiLoop::Instance().PumpUntilIdle();
  }
}

TEST_F(PwWebPictureTest, OnlyShownViewsAreAskedAndAFreshPictureReplacesTheLast) {
  ScriptedWebView* view = MakeBrowser(__uuidof(IPwWebkit));
  ASSERT_NE(nullptr, view);
  view->m_picture = PagePicture(80, 40);
  ASSERT_TRUE(lx::plat::PwWebTakePictures(1000));
  EXPECT_EQ(kLeft, At(30, 20));
  // Counts the requests the view itself noted, so a second, needless snapshot would show even if
  // the pixels were right.
  EXPECT_EQ(1, std::count(view->m_asked.begin(), view->m_asked.end(), L"snapshot"));

  // The page changed its look: the next picture step shows the new one.
  ScriptedWebView::Shot next = PagePicture(80, 40);
  cairo_t* cr = cairo_create(next.get());
  cairo_set_source_rgb(cr, 0, 1, 0);
  // Paints the whole surface green, so (30,20), which was in the red half, must change once this
  // picture is taken.
  cairo_paint(cr);
  cairo_destroy(cr);
  view->m_picture = next;
  EXPECT_EQ(kLeft, At(30, 20)) << "a picture changes only when one is taken";
  ASSERT_TRUE(lx::plat::PwWebTakePictures(1000));
  EXPECT_EQ(kChild, At(30, 20));

  m_spWindow->ShowWindow(SW_HIDE);
  UiLoop::Instance().PumpUntilIdle();
  // Having no shown view to ask is not a failure: the answer is true and the count below stays at
  // 2.
  ASSERT_TRUE(lx::plat::PwWebTakePictures(1000));
  EXPECT_EQ(2, std::count(view->m_asked.begin(), view->m_asked.end(), L"snapshot")) << "a hidden window's view is not asked";
}

}  // namespace
