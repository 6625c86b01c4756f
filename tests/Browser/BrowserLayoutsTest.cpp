// The browser frames' layouts built by the one builder: the full-screen
// window, the WebView2 close button window and the information sheets, each
// dumped whole with its settings as written.
#include <gtest/gtest.h>

#include "Browser/UIBrowserPropertySheet.h"
#include "Browser/UIImagePropertyPage.h"
#include "Browser/UILinkPropertyPage.h"
#include "Browser/UIPagePropertyPage.h"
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

// The information sheet of the webkit frame's context menu and its three pages.
TEST(BrowserLayoutsTest, InformationSheet) {
  ExpectLayoutGolden<ui::UIBrowserPropertySheet>("UIBrowserPropertySheet.golden.txt", L"BrowserPropertySheet");
}

TEST(BrowserLayoutsTest, PageInformationPage) {
  ExpectLayoutGolden<ui::UIPagePropertyPage>("UIPagePropertyPage.golden.txt", L"PagePropertyPage");
}

TEST(BrowserLayoutsTest, PictureInformationPage) {
  ExpectLayoutGolden<ui::UIImagePropertyPage>("UIImagePropertyPage.golden.txt", L"ImagePropertyPage");
}

TEST(BrowserLayoutsTest, LinkInformationPage) {
  ExpectLayoutGolden<ui::UILinkPropertyPage>("UILinkPropertyPage.golden.txt", L"LinkPropertyPage");
}

}  // namespace
