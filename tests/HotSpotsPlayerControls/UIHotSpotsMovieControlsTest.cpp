// The hot-spots column's layout: its tree matches the golden dump with every
// setting, the column finds every element it binds, and the elements that
// start hidden are hidden.
#include <gtest/gtest.h>

#include <string>

#include "pw/testing/PwTestDriver.h"
#include "UIElement.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/LayoutMaker.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "HotSpotsPlayerControls/UIHotSpotsMovieControls.h"

namespace {

using UIHotSpotsMovieControlsTest = lx::testing::VideoStoreFixture;

TEST_F(UIHotSpotsMovieControlsTest, TreeMatchesTheGoldenDump) {
  lx::testing::LayoutPtr layout = lx::testing::MakeLayout<ui::UIHotSpotsMovieControls>();
  EXPECT_EQ(layout->GetRoot(), nullptr) << "no root before Create";
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/HotSpotsPlayerControls/UIHotSpotsMovieControls.golden.txt";
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(pRoot, all), path, {layout->GetLayoutName()});
}

TEST_F(UIHotSpotsMovieControlsTest, EveryBoundNameIsThereAndStartsAsWritten) {
  lx::testing::LayoutPtr layout = lx::testing::MakeLayout<ui::UIHotSpotsMovieControls>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  CComBSTR rootName;
  pRoot->GetName(&rootName);
  EXPECT_EQ(std::wstring(rootName.m_str), L"HotSpotsMovieControls");
  struct Case {
    const wchar_t* name;
    bool hidden;
  } cases[] = {
      {L"HotSpotsMovieFrame", false}, {L"HotSpotsTopPanel", false}, {L"AutoPlayPanel", false},
      {L"titlePlayPanel", false}, {L"ColumnTitle", false}, {L"__IPwStackPanel_1", false},
      {L"PrevNextPanel", false}, {L"prevButton", false}, {L"CurNumText", false}, {L"Numimg", false},
      {L"TotalNumText", false}, {L"nextButton", false}, {L"btn_noInsterest", false},
      {L"HotSpotsPlayerMoviePanel", false}, {L"PlayerMovieFrame", false}, {L"imgMovieBG", false},
      {L"imgCaptureBG", true}, {L"imgCapture", false}, {L"defaultpic", false}, {L"imgCoverWrapper", false},
      {L"Top_PlayerWrapperBG", false}, {L"txtTitleName", false}, {L"PlayerCtrlContainer", false},
      {L"BottomPlayerFrame", false}, {L"BottomPlayerLeftPanel", false}, {L"__StackPanel_1", false},
      {L"vhImageTextStackPanel", false}, {L"btn_vhImageText", false}, {L"VhImageFrame", false},
      {L"imgUserBG", false}, {L"imgUser", true}, {L"btn_subscribe", false}, {L"btn_recTag", false},
      {L"btn_watchOfficial", false}, {L"BottomPlayerRightPanel", false}, {L"btn_mainPlayer", false},
      {L"btn_follow", false}, {L"btn_download", false}, {L"PlayerRightFrame", false},
      {L"PlayerRightPanel", false}, {L"RecomMovieStackPanel", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    CComPtr<IPwElement> sp;
    ASSERT_EQ(pRoot->FindChild(c.name, &sp), S_OK);
    BOOL bHidden = FALSE;
    sp->GetHidden(&bHidden);
    EXPECT_EQ(bHidden != FALSE, c.hidden);
  }
}

}  // namespace
