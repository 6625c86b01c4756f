// The layouts of the rank list page and its rows: each builds its tree,
// which matches its golden dump with every setting of the layout, and keeps
// the elements the page and the rows bind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AccountPage/UIBottomListItem.h"
#include "pw/testing/PwTestDriver.h"
#include "UIElement.h"
#include "StoreTesting/GoldenFile.h"
#include "ChannelPages/RankChannelList/UIRankChannelListPage.h"
#include "ChannelPages/RankChannelList/UIRankChannelListPage_GameItem.h"
#include "ChannelPages/RankChannelList/UIRankChannelListPage_HotSearchItem.h"
#include "ChannelPages/RankChannelList/UIRankChannelListPage_TvItem.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "StoreTesting/LayoutMaker.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;

// One row per layout. The golden field does double duty: it names the dump file in this directory
// and, cut at its first dot, the test itself.
struct RankLayoutCase {
  const char* golden;
  std::function<LayoutPtr()> make;
  // The order counts as well as the names: entry i is compared with GetElement(i), so moving an
  // element in a layout's build order fails the test even when the tree still looks the same.
  std::vector<std::wstring> kept;  // every kept element, in build order
  bool bHidden;                    // the root starts hidden
};

class UIRankChannelListLayoutsTest : public lx::testing::VideoStoreFixture,
                                     public ::testing::WithParamInterface<RankLayoutCase> {};

// Builds one layout under the fixture's host frame and checks it in three passes: the kept
// elements by index and name, the root's hidden flag, then the whole tree against the golden text.
TEST_P(UIRankChannelListLayoutsTest, TreeMatchesTheGoldenDumpAndKeepsTheBoundElements) {
  const RankLayoutCase& c = GetParam();
  LayoutPtr layout = c.make();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  ASSERT_NE(layout->GetRoot(), nullptr);
  // The count is asserted before the loop, so an extra kept element is caught too and the loop
  // does not index past what the layout holds.
  ASSERT_EQ(layout->GetElementCount(), c.kept.size());
  for (std::size_t i = 0; i < c.kept.size(); ++i) {
    CComBSTR name;
    ASSERT_NE(layout->GetElement(i), nullptr) << i;
    layout->GetElement(i)->GetName(&name);
    EXPECT_EQ(std::wstring(name.m_str ? name.m_str : L""), c.kept[i]);
  }
  // Starting from FALSE, a GetHidden that wrote nothing would read as shown, which the one case
  // with a hidden root would then report.
  BOOL bHidden = FALSE;
  layout->GetRoot()->GetHidden(&bHidden);
  EXPECT_EQ(bHidden != FALSE, c.bHidden);
  // The layout pass has to run before the dump, so that the text is taken from a tree that has
  // been laid out.
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions all;
  // Text, picture and style are all switched on, so a change to any of these settings shows up as
  // a difference from the golden file.
  all.bText = all.bPicture = all.bStyle = true;
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/ChannelPages/RankChannelList/" + c.golden;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(layout->GetRoot(), all), path, {layout->GetLayoutName()});
}

// A new layout needs a row here with its complete kept list and a golden file of the given name.
const RankLayoutCase kCases[] = {
    {"UIRankChannelListPage.golden.txt", MakeLayout<ui::UIRankChannelListPage>,
     {L"RankChannelListPage", L"backbuttonFrame", L"btn_return", L"titlePanel", L"leftName", L"ListHeadPanel",
      L"keywordText", L"typeText", L"HotText", L"ChangeText", L"ListViewPanel", L"ListStackPanel"},
     false},
    {"UIRankChannelListPage_TvItem.golden.txt", MakeLayout<ui::UIRankChannelListPage_TvItem>,
     {L"RankChannelListPage_TvItem", L"imgMovieBg", L"defaultpic", L"imgMovie", L"imgMovieGifWrapper", L"rankpic",
      L"rankNum", L"tagWrapper", L"ScorePanel", L"txtScore1", L"txtScore2", L"titletxt", L"subtitletxt", L"btn_add",
      L"btn_download"},
     false},
    {"UIRankChannelListPage_GameItem.golden.txt", MakeLayout<ui::UIRankChannelListPage_GameItem>,
     {L"RankChannelListPage_GameItem", L"imgMovieBg", L"defaultpic", L"imgMovie", L"imgMovieGifWrapper", L"rankpic",
      L"rankNum", L"tagWrapper", L"ScorePanel", L"txtScore1", L"txtScore2", L"titletxt", L"headPanel", L"headicon",
      L"headiconMask", L"subtitletxt", L"btn_subscribe", L"btn_add", L"btn_download"},
     false},
    {"UIRankChannelListPage_HotSearchItem.golden.txt", MakeLayout<ui::UIRankChannelListPage_HotSearchItem>,
     {L"RankChannelListPage_HotSearchItem", L"rootContainer", L"numberText", L"titleText", L"typeContainer",
      L"works_0", L"works_1", L"works_2", L"works_3", L"works_4", L"hotPanel", L"hotBg", L"hotFront", L"TrendPanel",
      L"changeImg"},
     false},
    {"UIBottomListItem.golden.txt", MakeLayout<ui::UIBottomListItem>,
     {L"BottomListItem", L"loading", L"warning", L"text"},
     true},
};

INSTANTIATE_TEST_SUITE_P(Layouts, UIRankChannelListLayoutsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RankLayoutCase>& info) {
                           // Googletest accepts only letters, digits and underscores in a
                           // parameter name, and the names must differ. Cutting at the first dot
                           // turns "UIBottomListItem.golden.txt" into "UIBottomListItem".
                           std::string name = info.param.golden;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
