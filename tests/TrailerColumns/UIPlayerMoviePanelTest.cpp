// The trailer column's three layouts: each builds its tree, which matches
// its golden dump with every setting of the layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "pw/testing/PwTestDriver.h"
#include "UIElement.h"
#include "StoreTesting/GoldenFile.h"
#include "TrailerColumns/UIOfficialAnimatePlayerMoviePanel.h"
#include "TrailerColumns/UIPlayerMoviePanel.h"
#include "TrailerColumns/UIWatchOfficialStackPanel.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "StoreTesting/LayoutMaker.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;

// A case carries a function that makes the layout, not the layout itself, because GoogleTest
// collects the parameters before any fixture is set up. The golden name is a file in this test's
// own directory.
struct TrailerLayoutCase {
  const char* golden;
  std::function<LayoutPtr()> make;
};

// The first base supplies the host frame that a layout is created in, the second gives the test
// its case through GetParam.
class UITrailerLayoutTest : public lx::testing::VideoStoreFixture,
                            public ::testing::WithParamInterface<TrailerLayoutCase> {};

TEST_P(UITrailerLayoutTest, TreeMatchesTheGoldenDump) {
  LayoutPtr layout = GetParam().make();
  EXPECT_EQ(layout->GetRoot(), nullptr) << "no root before Create";
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  EXPECT_EQ(layout->GetRoot(), pRoot) << "the same root every time";
  // The layout pass has to run before the dump, so that the dumped tree has its final geometry.
  lx::plat::PwLayoutNow();
  // Texts, pictures and styles are all switched on, so a change to any of them in a layout shows
  // up as a difference from the golden file.
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/TrailerColumns/" + GetParam().golden;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(pRoot, all), path, {layout->GetLayoutName()});
}

INSTANTIATE_TEST_SUITE_P(
    Trailer, UITrailerLayoutTest,
    ::testing::Values(TrailerLayoutCase{"UIPlayerMoviePanel.golden.txt", MakeLayout<ui::UIPlayerMoviePanel>},
                      TrailerLayoutCase{"UIOfficialAnimatePlayerMoviePanel.golden.txt",
                                        MakeLayout<ui::UIOfficialAnimatePlayerMoviePanel>},
                      TrailerLayoutCase{"UIWatchOfficialStackPanel.golden.txt", MakeLayout<ui::UIWatchOfficialStackPanel>}),
    [](const ::testing::TestParamInfo<TrailerLayoutCase>& info) {
      // GoogleTest allows only letters, digits and underscores in a parameter name, so the text is
      // cut at the first dot: "UIPlayerMoviePanel.golden.txt" becomes "UIPlayerMoviePanel". The
      // part before the dot must differ between cases, as test names have to be unique.
      std::string name = info.param.golden;
      return name.substr(0, name.find('.'));
    });

// Both faces hold every element the column binds by name; only the mode-47
// face has the watch-full-version picture, and its button sits in a frame.
using UITrailerFacesTest = lx::testing::VideoStoreFixture;

TEST_F(UITrailerFacesTest, BothFacesHoldTheBoundNames) {
  struct Case {
    LayoutPtr layout;
    bool officialPic;
    const wchar_t* officialParent;
  } cases[] = {{MakeLayout<ui::UIPlayerMoviePanel>(), false, L"PlayerCtrlContainer"},
               {MakeLayout<ui::UIOfficialAnimatePlayerMoviePanel>(), true, L"PlayOfficialFrame"}};
  for (Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.layout->GetLayoutName()));
    ASSERT_EQ(c.layout->Create(m_spHostFrame), 1);
    IPwElement* pRoot = c.layout->GetRoot();
    for (const wchar_t* name : {L"imgMovie", L"defaultpic", L"imgCapture", L"imgCaptureBG", L"PlayerPrev", L"PlayerNext",
                                L"mutilMovieNamePanel", L"button_PlayOfficial", L"PlayerError", L"PlayerCtrlContainer"}) {
      CComPtr<IPwElement> sp;
      EXPECT_EQ(pRoot->FindChild(name, &sp), S_OK) << lx::WideToUtf8(name);
    }
    CComPtr<IPwElement> spPic, spButton, spParent;
    // The lookup's result is compared with the expected flag, so a picture that turns up in the
    // plain face fails just like one missing from the mode-47 face.
    EXPECT_EQ(pRoot->FindChild(L"PlayOfficialpic", &spPic) == S_OK, c.officialPic);
    // A missing button ends the test here, because the pointer is used on the next line.
    ASSERT_EQ(pRoot->FindChild(L"button_PlayOfficial", &spButton), S_OK);
    // The direct parent tells the faces apart: the plain one puts the button straight into
    // PlayerCtrlContainer, the other into PlayOfficialFrame.
    spButton->GetParent(&spParent);
    CComBSTR parentName;
    spParent->GetName(&parentName);
    EXPECT_EQ(std::wstring(parentName.m_str), c.officialParent);
  }
}

}  // namespace
