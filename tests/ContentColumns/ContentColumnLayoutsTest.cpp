// The layouts of the content columns, built by the one builder: each tree
// matches its golden dump, which lists every setting of the layout as
// written. Host layout files are dumped the same way from their file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "pw/layout/LayoutDesc.h"
#include "pw/Resources.h"
#include "pw/testing/PwTestDriver.h"
#include "UIElement.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "StoreTesting/GoldenFile.h"
#include "ContentColumns/UIColumnContentGameMatch.h"
#include "ContentColumns/UIColumnPanelMyGameItem.h"
#include "ContentColumns/UIRankStarMovieControls.h"
#include "ContentColumns/UIColumnStarHeadPanel.h"
#include "ContentColumns/UIGameMatchListTemplate.h"
#include "ContentColumns/UIRankColumnEmptyPanel.h"
#include "ContentColumns/UIRankHotSearchColumnItem.h"
#include "ContentColumns/UIColumnADPanel.h"
#include "ContentColumns/UIColumnPagePanel.h"
#include "ContentColumns/UISeedMoviePanel.h"
#include "ContentColumns/UIPopFloatADPanel.h"
#include "StoreTesting/LayoutMaker.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;

struct LayoutCase {
  const char* golden;
  std::function<LayoutPtr()> make;
};

std::string GoldenPath(const char* name) {
  return std::string(LX_SOURCE_DIR) + "/tests/ContentColumns/golden/" + name;
}

lx::testing::PwDumpOptions AllSettings() {
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  return all;
}

class ContentColumnLayoutTest : public lx::testing::VideoStoreFixture,
                                public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ContentColumnLayoutTest, TreeMatchesTheGoldenDump) {
  LayoutPtr layout = GetParam().make();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  ASSERT_NE(layout->GetRoot(), nullptr);
  lx::plat::PwLayoutNow();
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(layout->GetRoot(), AllSettings()),
                                GoldenPath(GetParam().golden), {layout->GetLayoutName()});
}

INSTANTIATE_TEST_SUITE_P(Layouts, ContentColumnLayoutTest,
                         ::testing::Values(LayoutCase{"UIRankColumnEmptyPanel.golden.txt",
                                                      MakeLayout<ui::UIRankColumnEmptyPanel>},
                                           LayoutCase{"UIRankHotSearchColumnItem.golden.txt",
                                                      MakeLayout<ui::UIRankHotSearchColumnItem>},
                                           LayoutCase{"UIColumnStarHeadPanel.golden.txt",
                                                      MakeLayout<ui::UIColumnStarHeadPanel>},
                                           LayoutCase{"UIColumnContentGameMatch.golden.txt",
                                                      MakeLayout<ui::UIColumnContentGameMatch>},
                                           LayoutCase{"UIGameMatchListTemplate.golden.txt",
                                                      MakeLayout<ui::UIGameMatchListTemplate>},
                                           LayoutCase{"UIColumnPanelMyGameItem.golden.txt",
                                                      MakeLayout<ui::UIColumnPanelMyGameItem>},
                                           LayoutCase{"UIRankStarMovieControls.golden.txt",
                                                      MakeLayout<ui::UIRankStarMovieControls>},
                                           LayoutCase{"UIColumnADPanel.golden.txt", MakeLayout<ui::UIColumnADPanel>},
                                           LayoutCase{"UIColumnPagePanel.golden.txt", MakeLayout<ui::UIColumnPagePanel>},
                                           LayoutCase{"UISeedMoviePanel.golden.txt", MakeLayout<ui::UISeedMoviePanel>},
                                           LayoutCase{"UIPopFloatADPanel.golden.txt", MakeLayout<ui::UIPopFloatADPanel>}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           std::string name = info.param.golden;
                           return name.substr(0, name.find('.'));
                         });

struct HostLayoutCase {
  const wchar_t* reference;  // "<prefix>File.xml|Name"
  const char* golden;
};

class ContentColumnHostLayoutTest : public lx::testing::VideoStoreFixture,
                                    public ::testing::WithParamInterface<HostLayoutCase> {};

TEST_P(ContentColumnHostLayoutTest, HostFileTreeMatchesTheGoldenDump) {
  const std::wstring ref = GetParam().reference;
  CComPtr<IPwElement> spRoot;
  ASSERT_EQ(Util::Pw::RawCreatePwElementByXtml(ref.c_str(), &spRoot, m_spHostFrame, nullptr, 0), S_OK);
  ASSERT_NE(spRoot, nullptr);
  lx::plat::PwLayoutNow();
  const std::size_t bar = ref.find(L'|');
  std::string text, error;
  ASSERT_TRUE(lx::plat::CResources::Instance().ReadResourceText(ref.substr(0, bar), &text));
  lx::plat::PwLayoutDesc desc;
  ASSERT_TRUE(lx::plat::ParsePwLayout(text, ref.substr(bar + 1), &desc, &error)) << error;
  const std::string dump = lx::testing::DumpTreeUtf8(spRoot, AllSettings()) + "\n" + lx::testing::DumpLayoutSettings(desc);
  lx::testing::ExpectGoldenFile(dump, GoldenPath(GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(
    HostLayouts, ContentColumnHostLayoutTest,
    ::testing::Values(HostLayoutCase{L"@lumenkitxtml:VideoStorePanel.xml|MyGamesContainer",
                                     "MyGamesContainer.golden.txt"}),
    [](const ::testing::TestParamInfo<HostLayoutCase>& info) {
      std::string name = info.param.golden;
      return name.substr(0, name.find('.'));
    });

}  // namespace
