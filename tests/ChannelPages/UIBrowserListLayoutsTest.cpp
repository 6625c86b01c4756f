// The two layouts of the browser-hosted channel page: the frame its browser
// lives in and the brief pop-up, each against its golden dump.
#include <gtest/gtest.h>

#include <string>

#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ParentFrameFixture.h"
#include "ChannelPages/UIBrowserListBriefWnd.h"
#include "ChannelPages/UIBrowserListCtrlFrame.h"

using lx::plat::UiLoop;

namespace {

const std::string kDir = std::string(LX_SOURCE_DIR) + "/tests/ChannelPages/";

lx::testing::PwDumpOptions Everything() {
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  return all;
}

class UIBrowserListLayoutsTest : public lx::testing::ParentFrameFixture {
 protected:
  UIBrowserListLayoutsTest() : ParentFrameFixture(1191, 768) {}
};

TEST_F(UIBrowserListLayoutsTest, TheBrowserFrameFillsThePageFrame) {
  auto layout = lx_meta::pw::MakeUIElement<ui::UIBrowserListCtrlFrame>();
  ASSERT_EQ(layout->Create(m_parent), 1);
  ASSERT_EQ(layout->GetElementCount(), 1u);
  CComQIPtr<IPwFrame> spFrame(static_cast<IUnknown*>(layout->GetRoot()));
  EXPECT_TRUE(spFrame) << "the browser is attached to a frame";
  lx::plat::PwLayoutNow();
  SIZE size{};
  layout->GetRoot()->GetSize(&size);
  EXPECT_EQ(size.cx, 1191);
  EXPECT_EQ(size.cy, 768);
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(layout->GetRoot(), Everything()),
                                kDir + "UIBrowserListCtrlFrame.golden.txt", {layout->GetLayoutName()});
}

TEST_F(UIBrowserListLayoutsTest, TheBriefIsAPopUpWithItsBrowserFrameInside) {
  auto layout = lx_meta::pw::MakeUIElement<ui::UIBrowserListBriefWnd>();
  ASSERT_EQ(layout->Create(nullptr), 1);
  ASSERT_EQ(layout->GetElementCount(), 2u);
  CComQIPtr<IPwPopup> spPopup(static_cast<IUnknown*>(layout->GetRoot()));
  ASSERT_TRUE(spPopup);
  HWND hWnd = nullptr;
  spPopup->GetNativeWindow(&hWnd);
  EXPECT_NE(hWnd, nullptr) << "a window of its own";
  lx::plat::PwLayoutNow();
  CComPtr<IPwElement> spFrame = layout->Get(ui::UIBrowserListBriefWnd::BrowserListBriefFrame);
  ASSERT_TRUE(spFrame);
  RECT rc{};
  spFrame->GetRect(&rc);
  EXPECT_EQ(rc.left, 1);
  EXPECT_EQ(rc.top, 1);
  EXPECT_EQ(rc.right - rc.left, 327);
  EXPECT_EQ(rc.bottom - rc.top, 596);
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(layout->GetRoot(), Everything()),
                                kDir + "UIBrowserListBriefWnd.golden.txt", {layout->GetLayoutName()});
  layout->GetRoot()->Destroy();
}

}  // namespace
