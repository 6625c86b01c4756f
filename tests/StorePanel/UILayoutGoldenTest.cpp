// Layouts of the panel's pages and columns that no other test dumps: each
// builds its tree, which matches its golden dump with every setting of the
// layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "pw/testing/PwTestDriver.h"
#include "UIElement.h"
#include "StoreTesting/GoldenFile.h"
#include "ColumnPanel/UIAlbumLoadingPanel.h"
#include "ColumnPanel/UIColumnTemplate.h"
#include "StorePanel/UIOxChannelListFrame.h"
#include "StorePanel/UITagPageContainer.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "StoreTesting/LayoutMaker.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;

// Runs one parameterised test over a table of layout types. Each case pairs the name of a golden
// file with a factory; the test body calls the factory, creates the layout under the fixture's
// host frame, lets it lay out, dumps the tree as text and compares that with the named file.
// Covering another layout takes only one more pair in the instantiation list and its golden file.
struct LayoutCase {
  const char* golden;
  std::function<LayoutPtr()> make;
};

class UILayoutGoldenTest : public lx::testing::VideoStoreFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UILayoutGoldenTest, TreeMatchesTheGoldenDump) {
  // The table holds only the factory, so the layout is first made here, after the fixture's SetUp
  // has run.
  LayoutPtr layout = GetParam().make();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  ASSERT_NE(layout->GetRoot(), nullptr);
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/StorePanel/" + GetParam().golden;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(layout->GetRoot(), all), path, {layout->GetLayoutName()});
}

INSTANTIATE_TEST_SUITE_P(Layouts, UILayoutGoldenTest,
                         ::testing::Values(LayoutCase{"UIAlbumLoadingPanel.golden.txt", MakeLayout<ui::UIAlbumLoadingPanel>},
                                           LayoutCase{"UITagPageContainer.golden.txt", MakeLayout<ui::UITagPageContainer>},
                                           LayoutCase{"UIOxChannelListFrame.golden.txt",
                                                      MakeLayout<ui::UIOxChannelListFrame>},
                                           LayoutCase{"UIColumnTemplate.golden.txt", MakeLayout<ui::UIColumnTemplate>}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in a case
                           // name, so the text is cut at the first dot:
                           // UITagPageContainer.golden.txt gives UITagPageContainer.
                           std::string name = info.param.golden;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
