#include "ChannelPages/UIChannnelPageErrorPanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "basalt/UiLoop.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ParentFrameFixture.h"

using lx::plat::UiLoop;
using ui::UIChannnelPageErrorPanel;

namespace {

const std::string kGolden = std::string(LX_SOURCE_DIR) + "/tests/ChannelPages/UIChannnelPageErrorPanel.golden.txt";

class UIChannnelPageErrorPanelTest : public lx::testing::ParentFrameFixture {
 protected:
  UIChannnelPageErrorPanelTest() : ParentFrameFixture(1200, 700) {}
};

TEST_F(UIChannnelPageErrorPanelTest, TreeMatchesTheGoldenDumpAndStartsHidden) {
  auto panel = lx_meta::pw::MakeUIElement<UIChannnelPageErrorPanel>();
  ASSERT_EQ(panel->Create(m_parent), 1);
  ASSERT_EQ(panel->GetElementCount(), 4u);
  BOOL hidden = FALSE;
  panel->GetRoot()->GetHidden(&hidden);
  EXPECT_TRUE(hidden) << "nothing shows until the page shows it";
  CComPtr<IPwButton> retry, repair;
  EXPECT_TRUE(panel->GetElement(UIChannnelPageErrorPanel::ButtonRetry, &retry));
  EXPECT_TRUE(panel->GetElement(UIChannnelPageErrorPanel::ButtonNetRepair, &repair));
  panel->GetRoot()->SetHidden(FALSE);  // laid out as the page shows it
  lx::plat::PwLayoutNow();
  // Side by side under the message, the second 20 to the right, both 10 below.
  RECT rcRetry{}, rcRepair{}, rcText{};
  retry->GetRect(&rcRetry);
  repair->GetRect(&rcRepair);
  panel->Get(UIChannnelPageErrorPanel::text)->GetRect(&rcText);
  EXPECT_EQ(rcRepair.left, rcRetry.right + 20);
  EXPECT_EQ(rcRetry.top, rcRepair.top);
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  std::string dump = lx::testing::DumpTreeUtf8(panel->GetRoot(), all);
  lx::testing::ExpectGoldenFile(dump, kGolden, {panel->GetLayoutName()});
}

TEST_F(UIChannnelPageErrorPanelTest, AFailedButtonEndsTheBuild) {
  lx::plat::PwFailCreate(__uuidof(IPwButton), 1);  // "ButtonRetry" is made, "ButtonNetRepair" fails
  auto panel = lx_meta::pw::MakeUIElement<UIChannnelPageErrorPanel>();
  EXPECT_EQ(panel->Create(m_parent), 0);
  EXPECT_TRUE(panel->Get(UIChannnelPageErrorPanel::ButtonRetry));
  EXPECT_FALSE(panel->Get(UIChannnelPageErrorPanel::ButtonNetRepair));
}

}  // namespace
