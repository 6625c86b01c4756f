// The album column's two layouts and the guess-chase column's two: each builds its tree, which matches its
// golden dump with every setting of the layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "pw/testing/PwTestDriver.h"
#include "UIElement.h"
#include "StoreTesting/GoldenFile.h"
#include "TrailerColumns/UIAlbumPlayerMoviePanel.h"
#include "TrailerColumns/UIGuessChasingPlayerBtn.h"
#include "TrailerColumns/UIGuessChasingPlayerPanel.h"
#include "TrailerColumns/UIPreviewPlayerMoviePanel.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "StoreTesting/LayoutMaker.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;

struct AlbumLayoutCase {
  const char* golden;
  std::function<LayoutPtr()> make;
};

class UIAlbumLayoutTest : public lx::testing::VideoStoreFixture,
                          public ::testing::WithParamInterface<AlbumLayoutCase> {};

TEST_P(UIAlbumLayoutTest, TreeMatchesTheGoldenDump) {
  LayoutPtr layout = GetParam().make();
  EXPECT_EQ(layout->GetRoot(), nullptr) << "no root before Create";
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/TrailerColumns/" + GetParam().golden;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(pRoot, all), path, {layout->GetLayoutName()});
}

INSTANTIATE_TEST_SUITE_P(
    Album, UIAlbumLayoutTest,
    ::testing::Values(AlbumLayoutCase{"UIAlbumPlayerMoviePanel.golden.txt", MakeLayout<ui::UIAlbumPlayerMoviePanel>},
                      AlbumLayoutCase{"UIPreviewPlayerMoviePanel.golden.txt",
                                      MakeLayout<ui::UIPreviewPlayerMoviePanel>},
                      AlbumLayoutCase{"UIGuessChasingPlayerPanel.golden.txt",
                                      MakeLayout<ui::UIGuessChasingPlayerPanel>},
                      AlbumLayoutCase{"UIGuessChasingPlayerBtn.golden.txt", MakeLayout<ui::UIGuessChasingPlayerBtn>}),
    [](const ::testing::TestParamInfo<AlbumLayoutCase>& info) {
      std::string name = info.param.golden;
      return name.substr(0, name.find('.'));
    });

// What each face holds of the names the column binds: the score and year
// only in mode 41, the pulsing picture only in mode 48, and neither has a
// title strip.
using UIAlbumFacesTest = lx::testing::VideoStoreFixture;

TEST_F(UIAlbumFacesTest, EachFaceHoldsItsOwnBoundNames) {
  struct Case {
    LayoutPtr layout;
    bool score;
    bool officialPic;
  } cases[] = {{MakeLayout<ui::UIAlbumPlayerMoviePanel>(), true, false},
               {MakeLayout<ui::UIPreviewPlayerMoviePanel>(), false, true}};
  for (Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.layout->GetLayoutName()));
    ASSERT_EQ(c.layout->Create(m_spHostFrame), 1);
    IPwElement* pRoot = c.layout->GetRoot();
    auto has = [pRoot](LPCWSTR name) {
      CComPtr<IPwElement> sp;
      return pRoot->FindChild(name, &sp) == S_OK;
    };
    for (const wchar_t* name : {L"imgMovie", L"defaultpic", L"imgCapture", L"imgCaptureBG", L"PlayerPrev", L"PlayerNext",
                                L"title", L"subtitle", L"button_PlayOfficial", L"PlayerError", L"PlayerCtrlContainer"})
      EXPECT_TRUE(has(name)) << lx::WideToUtf8(name);
    EXPECT_FALSE(has(L"mutilMovieNamePanel"));
    for (const wchar_t* name : {L"txtScore1", L"txtScore2", L"txtyear"})
      EXPECT_EQ(has(name), c.score) << lx::WideToUtf8(name);
    EXPECT_EQ(has(L"PlayOfficialpic"), c.officialPic);
  }
}

// A picture that cannot be made leaves its element as it is; the guess-chase
// layouts are built to their last element all the same.
TEST_F(UIAlbumFacesTest, TheGuessChaseLayoutsGoOnPastAPictureThatCannotBeMade) {
  struct Case {
    const char* what;
    std::function<LayoutPtr()> make;
    int skip;              // picture brushes made before the one that fails
    const wchar_t* last;   // the last element of the tree
  } cases[] = {
      {"panel, its first picture", MakeLayout<ui::UIGuessChasingPlayerPanel>, 0, L"moreButton"},
      {"panel, a later picture", MakeLayout<ui::UIGuessChasingPlayerPanel>, 4, L"moreButton"},
      {"button, its first picture", MakeLayout<ui::UIGuessChasingPlayerBtn>, 0, L"mainPlayer"},
      {"button, a later picture", MakeLayout<ui::UIGuessChasingPlayerBtn>, 2, L"mainPlayer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::PwFailCreate(__uuidof(IPwImageBrush), c.skip);
    LayoutPtr layout = c.make();
    EXPECT_EQ(layout->Create(m_spHostFrame), 1);
    lx::plat::PwResetCreateFailures();
    IPwElement* pRoot = layout->GetRoot();
    ASSERT_NE(pRoot, nullptr);
    CComPtr<IPwElement> sp;
    EXPECT_EQ(pRoot->FindChild(c.last, &sp), S_OK);
    m_spHostFrame->RemoveChild(pRoot);
  }
}

}  // namespace
