// The focus-image column's four layouts: golden dumps, what is hidden after
// a build, the names the layouts do not keep, and what hiding the card area
// takes with it.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "com/Text.h"
#include "pw/Pw.h"
#include "pw/PwInput.h"
#include "pw/PwPaint.h"
#include "pw/testing/PwTestDriver.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "FocusImages/UICycleImageColumnPanel.h"
#include "FocusImages/UICycleImageRightChaseColumnPanel.h"
#include "FocusImages/UICycleImageRightChaseExpandColumnPanel.h"
#include "FocusImages/UIFocusGuessScrollFrm.h"
#include "FocusImages/UIFocusImageBingeWatchingColumnPanel.h"
#include "FocusImages/UIFocusImageBingeWatchingPanel.h"
#include "FocusImages/UIFocusImageBingeWatchingPanel_ErrorPanel.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ElementReaders.h"

using lx::testing::FindIn;
using lx::testing::HiddenOrMissing;

namespace {

// Builds the path from the source tree's root, so the dumps are found whatever directory the test
// is started from.
std::string GoldenPath(const char* name) { return std::string(LX_SOURCE_DIR) + "/tests/FocusImages/" + name; }

// Runs a layout pass first, so the answer reflects changes made just before the call. A null
// element counts as not visible, since b keeps its FALSE; a false result alone therefore does not
// prove that the element exists.
bool Visible(IPwElement* p) {
  lx::plat::PwLayoutNow();
  BOOL b = FALSE;
  if (p) p->GetVisible(&b);
  return b != FALSE;
}

// Adds nothing to the shared fixture, which supplies m_spStack and m_spHostFrame; it only gives
// these tests a suite name of their own.
class FocusImageLayoutsTest : public lx::testing::ContentColumnFixture {};

// The colour of one pixel of a rendered picture (0xRRGGBB).
unsigned PixelAt(cairo_surface_t* s, int x, int y) {
  // Cairo may still hold pending drawing, so it has to be flushed before the pixel memory is read
  // directly.
  cairo_surface_flush(s);
  // The stride is the length of a row in bytes and may include padding, so rows are stepped by it
  // and not by width times four.
  const unsigned char* row = cairo_image_surface_get_data(s) + std::size_t(y) * cairo_image_surface_get_stride(s);
  std::uint32_t v = 0;
  // Each pixel is a 32-bit word in native byte order. For x = 500 the word starts 2000 bytes into
  // the row. The mask below drops the top byte, so 0xFFFF0000 is returned as 0xFF0000.
  std::memcpy(&v, row + std::size_t(x) * 4, 4);
  return v & 0xFFFFFFu;
}

// Gives an element a solid background, so that a rendered pixel tells which element was drawn
// there. The top byte of color is the alpha; the callers pass 0xFF for opaque.
void Fill(IPwElement* p, DWORD color) {
  CComPtr<IPwColorBrush> spBrush;
  Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &spBrush);
  spBrush->SetColor(color);
  p->SetBackground(spBrush);
}

// A shown advertisement covers the carousel: its wrapper, made after the
// carousel's over the same area, draws above it.
TEST_F(FocusImageLayoutsTest, TheShownAdvertisementCoversTheCarousel) {
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UICycleImageColumnPanel>();
  ASSERT_TRUE(spLayout->Create(m_spStack));
  CComPtr<IPwElement> spCarousel = FindIn(spLayout->GetRoot(), L"CycleImagePanelWrapper");
  CComPtr<IPwElement> spAD = FindIn(spLayout->GetRoot(), L"PopFloatADPanelWrapper");
  ASSERT_TRUE(spCarousel && spAD);
  Fill(spCarousel, 0xFF00FF00);
  Fill(spAD, 0xFFFF0000);
  spAD->SetHidden(FALSE);
  lx::plat::PwLayoutNow();
  cairo_surface_t* s = lx::plat::PwRenderElement(spLayout->GetRoot());
  ASSERT_TRUE(s);
  // Both fills are opaque, so the upper one decides the colour: 0x00FF00 here would mean that the
  // carousel was drawn on top.
  EXPECT_EQ(PixelAt(s, 500, 160), 0xFF0000u) << "the advertisement, not the carousel";
  EXPECT_EQ(PixelAt(s, 10, 160), 0x000000u) << "the strip on the left stays empty";
  // The caller owns the rendered surface. The EXPECT checks above do not leave the function, so
  // this line is reached even when a colour is wrong.
  cairo_surface_destroy(s);
}

TEST_F(FocusImageLayoutsTest, LayoutsMatchTheirGoldenDumps) {
  // One layout with its dump file and the names to check after the build: hidden and shown are
  // looked up from the host frame, unkept from the layout's own root.
  struct Case {
    const char* golden;
    std::shared_ptr<lx_meta::pw::UILayoutElement> layout;
    std::vector<const wchar_t*> hidden, shown, unkept;
  };
  const Case cases[] = {
      {"UIFocusImageBingeWatchingColumnPanel.golden.txt",
       lx_meta::pw::MakeUIElement<ui::UIFocusImageBingeWatchingColumnPanel>(), {L"PopFloatADPanelWrapper"},
       {L"FocusImageBingeWatchingPanelWrapper"}, {}},
      {"UIFocusImageBingeWatchingPanel.golden.txt", lx_meta::pw::MakeUIElement<ui::UIFocusImageBingeWatchingPanel>(),
       {}, {L"FocusImageWrapper", L"GuessImageWrapper", L"FocusTitleWrapper"}, {}},
      {"UIFocusGuessScrollFrm.golden.txt", lx_meta::pw::MakeUIElement<ui::UIFocusGuessScrollFrm>(), {},
       {L"previousPageBtn", L"FocusGuessCtrl", L"FocusGuessScrollView", L"FocusGuessStackPanel",
        L"FocusGuessRightCover", L"nextPageBtn"},
       {L"__Frame_1", L"__IPwStackPanel_1", L"__StackPanel_1"}},
      {"UIFocusImageBingeWatchingPanel_ErrorPanel.golden.txt",
       lx_meta::pw::MakeUIElement<ui::UIFocusImageBingeWatchingPanel_ErrorPanel>(),
       {L"FocusImageBingeWatchingPanel_ErrorPanel"}, {L"text", L"ButtonRetry"}, {L"__ImageStatic_1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    EXPECT_EQ(c.layout->GetRoot(), nullptr) << "empty before the build";
    // An ASSERT, because everything below needs the built root. A failure ends the whole test, so
    // the remaining cases are not run.
    ASSERT_EQ(c.layout->Create(m_spHostFrame), 1);
    lx::plat::PwLayoutNow();
    lx::testing::PwDumpOptions all;
    all.bText = all.bPicture = all.bStyle = true;
    lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(c.layout->GetRoot(), all), GoldenPath(c.golden),
                                  {c.layout->GetLayoutName()});
    IPwElement* pRoot = c.layout->GetRoot();
    for (const wchar_t* name : c.hidden) EXPECT_TRUE(HiddenOrMissing(FindIn(m_spHostFrame, name))) << lx::WideToUtf8(name);
    for (const wchar_t* name : c.shown) EXPECT_FALSE(HiddenOrMissing(FindIn(m_spHostFrame, name))) << lx::WideToUtf8(name);
    // Elements the layout does not keep are still found by their names.
    for (const wchar_t* name : c.unkept) EXPECT_NE(FindIn(pRoot, name), nullptr) << lx::WideToUtf8(name);
    // All cases share one host frame and look names up from it, so a tree left behind could answer
    // for the next layout.
    m_spHostFrame->RemoveChild(pRoot);
  }
}

// The floating advertisement of each carousel column, once shown, lies in
// front of everything it covers: the pointer meets its wrapper at its centre
// and near its right edge (over the right panels), not the column's parts.
TEST_F(FocusImageLayoutsTest, TheShownAdvertisementWrapperLiesInFrontOfTheColumn) {
  const std::shared_ptr<lx_meta::pw::UILayoutElement> layouts[] = {
      lx_meta::pw::MakeUIElement<ui::UICycleImageColumnPanel>(),
      lx_meta::pw::MakeUIElement<ui::UICycleImageRightChaseColumnPanel>(),
      lx_meta::pw::MakeUIElement<ui::UICycleImageRightChaseExpandColumnPanel>(),
      lx_meta::pw::MakeUIElement<ui::UIFocusImageBingeWatchingColumnPanel>(),
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout->GetLayoutName());
    ASSERT_EQ(layout->Create(m_spHostFrame), 1);
    IPwElement* pRoot = layout->GetRoot();
    CComPtr<IPwElement> spWrapper = FindIn(pRoot, L"PopFloatADPanelWrapper");
    ASSERT_NE(spWrapper, nullptr);
    spWrapper->SetHidden(FALSE);
    lx::plat::PwLayoutNow();
    RECT rc{};
    spWrapper->GetWindowRect(&rc);
    // The width must exceed 20 for the second point, 10 in from the right edge, to lie right of
    // the centre. With edges at 100 and 900 the points are at x = 500 and x = 890.
    ASSERT_LT(rc.left + 20, rc.right);
    for (const POINT pt : {POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2},
                           POINT{rc.right - 10, (rc.top + rc.bottom) / 2}}) {
      const auto chain = lx::plat::PwHitTest(pRoot, pt);
      ASSERT_FALSE(chain.empty());
      // Compares the last entry of the chain, so it is not enough for the hit to pass through the
      // wrapper: it has to end there.
      EXPECT_EQ(chain.back().p, spWrapper.p) << pt.x << "," << pt.y;
    }
    m_spHostFrame->RemoveChild(pRoot);
  }
}

// "previousPageBtn" is a child of the root, "nextPageBtn" and the mask of
// the card area: hiding the card area takes those two along only.
TEST_F(FocusImageLayoutsTest, HidingTheCardAreaTakesTheNextButtonAndTheMaskAlong) {
  auto layout = lx_meta::pw::MakeUIElement<ui::UIFocusGuessScrollFrm>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  IPwElement* pRoot = layout->GetRoot();
  // Establishes the starting state. Visible is also false for a name that is not found, so without
  // this the checks after the hiding could pass for a missing element.
  for (const wchar_t* name : {L"previousPageBtn", L"nextPageBtn", L"FocusGuessRightCover"})
    EXPECT_TRUE(Visible(FindIn(pRoot, name))) << lx::WideToUtf8(name);
  FindIn(pRoot, L"FocusGuessCtrl")->SetHidden(TRUE);
  EXPECT_FALSE(Visible(FindIn(pRoot, L"nextPageBtn")));
  EXPECT_FALSE(Visible(FindIn(pRoot, L"FocusGuessRightCover")));
  // Still visible, which shows that only the card area's subtree was affected and not the root.
  EXPECT_TRUE(Visible(FindIn(pRoot, L"previousPageBtn")));
  CComPtr<IPwElement> spParent;
  FindIn(pRoot, L"FocusGuessStackPanel")->GetParent(&spParent);
  EXPECT_EQ(spParent.p, FindIn(pRoot, L"FocusGuessScrollView").p) << "the cards' row scrolls in the view";
  m_spHostFrame->RemoveChild(pRoot);
}

}  // namespace
