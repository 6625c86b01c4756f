// The browser frames' layouts built by the one builder: the full-screen
// window, the WebView2 close button window and the information sheets, each
// dumped whole with its settings as written.
#include <gtest/gtest.h>

#include "Browser/UIImagePropertySheet.h"
#include "Browser/UILinkPropertySheet.h"
#include "Browser/UIPagePropertySheet.h"
#include "Browser/UIWebkitBrowser3CloseBtnDlg.h"
#include "Browser/UIWebkitFullscreenDlg.h"
#include "StoreTesting/GoldenFile.h"
#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"

namespace {

template <typename Layout>
void ExpectLayoutGolden(const char* file, const wchar_t* name) {
  lx::plat::UiLoop::Instance().Reset(true);
  lx::plat::PwReset();
  auto layout = lx_meta::pw::MakeUIElement<Layout>();
  ASSERT_EQ(1, layout->Create(nullptr));
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions options;
  options.bText = true;
  options.bPicture = true;
  options.bStyle = true;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(layout->GetRoot(), options),
                                std::string(LX_SOURCE_DIR) + "/tests/Browser/" + file, {name});
}

TEST(BrowserLayoutsTest, FullscreenWindow) {
  ExpectLayoutGolden<ui::UIWebkitFullscreenDlg>("UIWebkitFullscreenDlg.golden.txt", L"WebkitFullscreenDlg");
}

TEST(BrowserLayoutsTest, CloseButtonWindow) {
  ExpectLayoutGolden<ui::UIWebkitBrowser3CloseBtnDlg>("UIWebkitBrowser3CloseBtnDlg.golden.txt",
                                                      L"WebkitBrowser3CloseBtnDlg");
}

// The three information sheets of the webkit frame's context menu.
TEST(BrowserLayoutsTest, PageInformationSheet) {
  ExpectLayoutGolden<ui::UIPagePropertySheet>("UIPagePropertySheet.golden.txt", L"PagePropertySheet");
}

TEST(BrowserLayoutsTest, PictureInformationSheet) {
  ExpectLayoutGolden<ui::UIImagePropertySheet>("UIImagePropertySheet.golden.txt", L"ImagePropertySheet");
}

TEST(BrowserLayoutsTest, LinkInformationSheet) {
  ExpectLayoutGolden<ui::UILinkPropertySheet>("UILinkPropertySheet.golden.txt", L"LinkPropertySheet");
}

}  // namespace
