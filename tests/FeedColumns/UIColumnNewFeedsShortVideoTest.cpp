// The feed column's layout: its tree matches the golden dump with every
// setting, holds each element the column binds with its kind, fills the
// column's width exactly and starts with the error line and the avatars
// hidden.
#include <gtest/gtest.h>

#include <string>

#include "FeedColumns/FeedLayoutTestSupport.h"
#include "FeedColumns/UIColumnNewFeedsShortVideo.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;

using UIColumnNewFeedsShortVideoTest = lx::testing::VideoStoreFixture;

TEST_F(UIColumnNewFeedsShortVideoTest, TreeMatchesTheGoldenDump) {
  lx::testing::ExpectFeedLayoutGolden<ui::UIColumnNewFeedsShortVideo>(m_spHostFrame,
                                                                       "UIColumnNewFeedsShortVideo.golden.txt");
}

// The checks run in order on one tree: root, name table, hover text, measured places. The ASSERT
// lines end the test before a null root or a missing button would be used.
TEST_F(UIColumnNewFeedsShortVideoTest, EveryBoundNameIsThereWithItsKindAndStartState) {
  LayoutPtr layout = MakeLayout<ui::UIColumnNewFeedsShortVideo>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  CComBSTR rootName;
  pRoot->GetName(&rootName);
  EXPECT_EQ(std::wstring(rootName.m_str), L"ColumnNewFeedsShortVideo");
  EXPECT_TRUE(CComQIPtr<IPwDockPanel>(pRoot));
  // The kind is the interface the element must answer, and hidden is its state straight after
  // Create, before a column has bound or filled anything.
  struct Case {
    const wchar_t* name;
    IID kind;
    bool hidden;
  } cases[] = {
      {L"RightMoviesFrame", __uuidof(IPwFrame), false},        {L"PlayerFrame", __uuidof(IPwFrame), false},
      {L"defaultpic", __uuidof(IPwImageStatic), false},         {L"BottomFrame", __uuidof(IPwFrame), false},
      {L"RightMoviesScrollView", __uuidof(IPwScrollView), false},
      {L"RightMoviesScrollPanel", __uuidof(IPwStackPanel), false},
      {L"BottomPlayerLeftPanel", __uuidof(IPwStackPanel), false},
      {L"BottomPlayerRightPanel", __uuidof(IPwStackPanel), false},
      {L"vhImageTextStackPanel", __uuidof(IPwStackPanel), false}, {L"btn_vhImageText", __uuidof(IPwButton), false},
      {L"VhImageFrame", __uuidof(IPwFrame), false},             {L"imgUserHeadFrame", __uuidof(IPwFrame), true},
      {L"imgUserHeadDefault", __uuidof(IPwImageStatic), true},  {L"imgUserBG", __uuidof(IPwImageStatic), false},
      {L"btn_subscribe", __uuidof(IPwButton), false},           {L"btn_recTag", __uuidof(IPwButton), false},
      {L"btn_watchOfficial", __uuidof(IPwButton), false},       {L"btn_mainPlayer", __uuidof(IPwButton), false},
      {L"btn_follow", __uuidof(IPwButton), false},              {L"btn_download", __uuidof(IPwButton), false},
      {L"imgMovie", __uuidof(IPwImageStatic), false},           {L"PlayerCtrlContainer", __uuidof(IPwControl), false},
      {L"PlayerError", __uuidof(IPwButton), true},              {L"gameJumpTag", __uuidof(IPwFrame), false},
      {L"iconText", __uuidof(IPwStatic), false},                {L"iconImage", __uuidof(IPwPicture), false},
      {L"iconBtn", __uuidof(IPwButton), false},                 {L"btn_more", __uuidof(IPwButton), false},
  };
  // The count pins the table, so a row dropped by accident fails here. A newly bound name needs
  // its row and this number changed together.
  EXPECT_EQ(std::size(cases), 28u);
  // The null third argument makes the root the place searched, so each name is looked up from the
  // top of the tree.
  for (const Case& c : cases) lx::testing::ExpectBoundElement(pRoot, c.name, nullptr, c.kind, c.hidden);
  // The subscribe button's hover text follows its state.
  CComPtr<IPwElement> spSubscribe;
  ASSERT_EQ(pRoot->FindChild(L"btn_subscribe", &spSubscribe), S_OK);
  CComQIPtr<IPwButton> spButton(spSubscribe);
  ASSERT_TRUE(spButton);
  // Both states are set on the same button, FALSE first, so the second pass proves that SetChecked
  // alone swaps the hover text, with no layout pass or mouse move between.
  for (BOOL bChecked : {FALSE, TRUE}) {
    SCOPED_TRACE(bChecked);
    spButton->SetChecked(bChecked);
    CComBSTR bstrTip;
    spSubscribe->GetToolTip(&bstrTip);
    // A wstring can't be built from a null pointer, so a missing tip becomes an empty text and
    // fails the comparison instead of crashing the test.
    EXPECT_EQ(std::wstring(bstrTip.m_str ? bstrTip.m_str : L""), bChecked ? L"取消订阅" : L"订阅");
  }
  // The right strip (10 + 266) and the player area share the 1200 pixels;
  // the player (522) and the bar (95, in the width the strip leaves) stack
  // under the top.
  lx::plat::PwLayoutNow();
  // Across: 924 for the player, a gap of 10 from 924 to 934, then 266 to 1200. Down: the player
  // ends at 522 and the bar at 522 + 95 = 617, one pixel above the strip's end at 618.
  struct Place {
    const wchar_t* name;
    RECT rc;
  } places[] = {{L"RightMoviesFrame", {934, 0, 1200, 618}},
                {L"PlayerFrame", {0, 0, 924, 522}},
                {L"BottomFrame", {0, 522, 924, 617}}};
  for (const Place& p : places) {
    SCOPED_TRACE(lx::WideToUtf8(p.name));
    CComPtr<IPwElement> sp;
    ASSERT_EQ(pRoot->FindChild(p.name, &sp), S_OK);
    // Starting from zeros means a GetRect that fills nothing leaves right and bottom at 0, which
    // no row expects.
    RECT rc{};
    sp->GetRect(&rc);
    // Each side is compared by itself, so a failure names the edge that moved, and the trace above
    // names the element.
    EXPECT_EQ(rc.left, p.rc.left);
    EXPECT_EQ(rc.top, p.rc.top);
    EXPECT_EQ(rc.right, p.rc.right);
    EXPECT_EQ(rc.bottom, p.rc.bottom);
  }
}

TEST_F(UIColumnNewFeedsShortVideoTest, WithoutAParentTheTreeIsWholeAndUnattached) {
  lx::testing::ExpectWholeWithoutParent<ui::UIColumnNewFeedsShortVideo>(L"btn_more");
}

}  // namespace
