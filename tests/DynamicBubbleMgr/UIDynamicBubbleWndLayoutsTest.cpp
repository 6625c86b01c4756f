// The two bubble windows' layouts: each builds its window, which matches
// its golden dump with every setting of the layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "basalt/UiLoop.h"
#include "DynamicBubbleMgr/UIDynamicBubbleDoubleLineWnd.h"
#include "DynamicBubbleMgr/UIDynamicBubbleSingleLineWnd.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "UIElement.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/LayoutMaker.h"

namespace {

using lx::testing::LayoutPtr;

struct BubbleCase {
  const char* golden;
  // A factory rather than a finished layout, because the window must be made after the loop below
  // has reset the platform.
  std::function<LayoutPtr()> make;
};

TEST(UIDynamicBubbleWndLayoutsTest, EachWindowMatchesItsGoldenDump) {
  const BubbleCase cases[] = {
      {"UIDynamicBubbleSingleLineWnd.golden.txt",
       [] { return LayoutPtr(lx_meta::pw::MakeUIElement<ui::UIDynamicBubbleSingleLineWnd>()); }},
      {"UIDynamicBubbleDoubleLineWnd.golden.txt",
       [] { return LayoutPtr(lx_meta::pw::MakeUIElement<ui::UIDynamicBubbleDoubleLineWnd>()); }},
  };
  for (const BubbleCase& c : cases) {
    SCOPED_TRACE(c.golden);
    // Both resets come before make, so the second window's dump cannot pick up state from the
    // first.
    lx::plat::UiLoop::Instance().Reset(true);
    lx::plat::PwReset();
    LayoutPtr layout = c.make();
    ASSERT_EQ(layout->Create(nullptr), 1);
    ASSERT_NE(layout->GetRoot(), nullptr);
    // Runs the layout pass before the dump, which would otherwise record positions not yet worked
    // out.
    lx::plat::PwLayoutNow();
    lx::testing::PwDumpOptions all;
    // With all three options on, a changed text, picture or style alters the dump even when the
    // tree keeps its shape.
    all.bText = all.bPicture = all.bStyle = true;
    const std::string path = std::string(LX_SOURCE_DIR) + "/tests/DynamicBubbleMgr/" + c.golden;
    lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(layout->GetRoot(), all), path, {layout->GetLayoutName()});
  }
}

}  // namespace
