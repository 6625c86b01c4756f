// The hot-spots layouts (the column and the player's control overlay): their
// trees match the golden dumps with every setting, every element bound by
// name is there, and the elements that start hidden are hidden.
#include <gtest/gtest.h>

#include <string>

#include "pw/testing/PwTestDriver.h"
#include "UIElement.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/LayoutMaker.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "HotSpotsPlayerControls/UIHotSpotsMovieControls.h"
#include "HotSpotsPlayerControls/UIPlayCtrlFrame.h"

namespace {

using UIHotSpotsMovieControlsTest = lx::testing::VideoStoreFixture;

// Both layouts of the hot-spots player: the column and the control overlay.
TEST_F(UIHotSpotsMovieControlsTest, TreesMatchTheirGoldenDumps) {
  // The make member is a plain function pointer, so each row picks its own MakeLayout
  // instantiation and one loop can build layouts of different types.
  struct Case {
    const char* golden;
    lx::testing::LayoutPtr (*make)();
    const wchar_t* root;
  } cases[] = {
      {"UIHotSpotsMovieControls.golden.txt", lx::testing::MakeLayout<ui::UIHotSpotsMovieControls>,
       L"HotSpotsMovieControls"},
      {"UIPlayCtrlFrame.golden.txt", lx::testing::MakeLayout<ui::UIPlayCtrlFrame>, L"PlayCtrlFrame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    lx::testing::LayoutPtr layout = c.make();
    // GetRoot answers null until Create has run, so a caller must not touch the root before that.
    EXPECT_EQ(layout->GetRoot(), nullptr) << "no root before Create";
    // Create reports success as 1 and failure as 0; it is not an HRESULT, so S_OK would be the
    // wrong value to compare with.
    ASSERT_EQ(layout->Create(m_spHostFrame), 1);
    IPwElement* pRoot = layout->GetRoot();
    ASSERT_NE(pRoot, nullptr);
    CComBSTR name;
    pRoot->GetName(&name);
    EXPECT_EQ(std::wstring(name.m_str), c.root);
    // Layout is forced here so that the dump is taken of a tree that has been laid out.
    lx::plat::PwLayoutNow();
    lx::testing::PwDumpOptions all;
    // Text, pictures and styles are all switched on, so a change to any of them shows up as a
    // difference from the golden file.
    all.bText = all.bPicture = all.bStyle = true;
    const std::string path = std::string(LX_SOURCE_DIR) + "/tests/HotSpotsPlayerControls/" + c.golden;
    lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(pRoot, all), path, {layout->GetLayoutName()});
  }
}

TEST_F(UIHotSpotsMovieControlsTest, TheOverlayStartsWithItsPopUpErrorAndBufferingHiddenAndSoundOn) {
  lx::testing::LayoutPtr layout = lx::testing::MakeLayout<ui::UIPlayCtrlFrame>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  IPwElement* pRoot = layout->GetRoot();
  struct Case {
    const wchar_t* name;
    bool hidden;
  } cases[] = {{L"volume_frame", true}, {L"PlayerError", true}, {L"Static_Buffer_Info", true},
               {L"Btn_Play", false}, {L"button_mute", false}, {L"Frame_ProgressSliderBar", false},
               {L"Frame_VolumeSliderBar", false}, {L"Static_Progress_Time", false}, {L"Static_Total_Time", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    // A fresh smart pointer for each row: CComPtr's address operator expects an empty pointer, and
    // a kept one would leak its reference when overwritten.
    CComPtr<IPwElement> sp;
    // The comparison is with S_OK itself, because a missing name gives S_FALSE, which SUCCEEDED
    // would let through. ASSERT stops the test before the null pointer is used below.
    ASSERT_EQ(pRoot->FindChild(c.name, &sp), S_OK);
    BOOL bHidden = FALSE;
    sp->GetHidden(&bHidden);
    // BOOL is an int, so it is turned into a bool first; any nonzero value counts as hidden.
    EXPECT_EQ(bHidden != FALSE, c.hidden);
  }
  CComPtr<IPwElement> spMute;
  // The result is not checked again because button_mute is one of the rows the loop has just
  // asserted.
  pRoot->FindChild(L"button_mute", &spMute);
  // Starts as TRUE, the opposite of what is expected, so the check cannot pass unless GetChecked
  // really writes FALSE.
  BOOL bChecked = TRUE;
  CComQIPtr<IPwButton>(spMute.p)->GetChecked(&bChecked);
  EXPECT_FALSE(bChecked);
}

TEST_F(UIHotSpotsMovieControlsTest, EveryBoundNameIsThereAndStartsAsWritten) {
  lx::testing::LayoutPtr layout = lx::testing::MakeLayout<ui::UIHotSpotsMovieControls>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  CComBSTR rootName;
  pRoot->GetName(&rootName);
  EXPECT_EQ(std::wstring(rootName.m_str), L"HotSpotsMovieControls");
  // Only imgCaptureBG and imgUser are expected to start hidden. An element added to the layout and
  // looked up by name needs its own row here.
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
    // A missing name ends the whole test at that row, while a wrong hidden state below is recorded
    // and the loop goes on.
    ASSERT_EQ(pRoot->FindChild(c.name, &sp), S_OK);
    BOOL bHidden = FALSE;
    sp->GetHidden(&bHidden);
    EXPECT_EQ(bHidden != FALSE, c.hidden);
  }
}

// A picture brush that cannot be made in the middle of the tree ends the
// build with 0: the elements before it stay attached, nothing after it is made.
TEST_F(UIHotSpotsMovieControlsTest, APictureBrushThatCannotBeMadeEndsTheBuildWhereItHappens) {
  struct Case {
    const char* what;
    // With 0 the very first picture brush fails; with 9 nine brushes are made and the tenth fails.
    // Adding or moving a picture brush earlier in the layout shifts these numbers.
    int skip;  // picture brushes made before the one that fails
    const wchar_t* last;   // the last element made
    const wchar_t* first;  // the first element never made
  } cases[] = {
      {"the normal image of \"prevButton\"", 0, L"prevButton", L"CurNumText"},
      {"the background of \"Top_PlayerWrapperBG\"", 9, L"Top_PlayerWrapperBG", L"txtTitleName"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The failure has to be armed before Create, since the count of brushes to let through starts
    // here.
    lx::plat::PwFailCreate(__uuidof(IPwImageBrush), c.skip);
    lx::testing::LayoutPtr layout = lx::testing::MakeLayout<ui::UIHotSpotsMovieControls>();
    EXPECT_EQ(layout->Create(m_spHostFrame), 0);
    // Reset straight after the build, so that the failure does not carry over to later brushes or
    // to the next row.
    lx::plat::PwResetCreateFailures();
    IPwElement* pRoot = layout->GetRoot();
    // A failed Create still leaves a root behind, which is how the partly built tree can be
    // examined.
    ASSERT_NE(pRoot, nullptr);
    CComPtr<IPwElement> spParent;
    pRoot->GetParent(&spParent);
    EXPECT_EQ(spParent.p, m_spHostFrame.p) << "the root stays attached";
    CComPtr<IPwElement> sp;
    EXPECT_EQ(pRoot->FindChild(L"ColumnTitle", &sp), S_OK);
    // Release also sets the pointer to null, which makes it ready to be passed by address to the
    // next FindChild.
    sp.Release();
    EXPECT_EQ(pRoot->FindChild(c.last, &sp), S_OK);
    sp.Release();
    // S_FALSE means the search worked and found nothing, which tells a never-made element from a
    // failed call.
    EXPECT_EQ(pRoot->FindChild(c.first, &sp), S_FALSE);
    // The failed build leaves its root in the host frame, which both rows share, so it is taken
    // out before the next row builds there.
    m_spHostFrame->RemoveChild(pRoot);
  }
}

TEST_F(UIHotSpotsMovieControlsTest, TheTwoStateButtonsShowTheirHoverTextsUncheckedAndChecked) {
  lx::testing::LayoutPtr layout = lx::testing::MakeLayout<ui::UIHotSpotsMovieControls>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  struct Case {
    const wchar_t* name;
    // All rows work on the same layout, so each one sets the state it needs and does not rely on
    // what the row before left.
    BOOL checked;
    const wchar_t* tip;
  } cases[] = {
      {L"btn_subscribe", FALSE, L"订阅"}, {L"btn_subscribe", TRUE, L"取消订阅"},
      {L"btn_follow", FALSE, L""},        {L"btn_follow", TRUE, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name) + (c.checked ? " checked" : " unchecked"));
    CComPtr<IPwElement> sp;
    ASSERT_EQ(layout->GetRoot()->FindChild(c.name, &sp), S_OK);
    CComQIPtr<IPwButton> spButton(sp.p);
    // The query leaves the pointer null if the element is not a button; stopping here avoids a
    // call through null.
    ASSERT_TRUE(spButton);
    // The state is set before the tip is read, because the text depends on it: btn_subscribe
    // changes its tip when checked, while btn_follow has an empty one in both states.
    spButton->SetChecked(c.checked);
    CComBSTR tip;
    sp->GetToolTip(&tip);
    EXPECT_EQ(std::wstring(tip.str()), c.tip);
  }
}

}  // namespace
