// The short-to-long column's layout: its tree matches the golden dump with
// every setting, holds each element the column binds (found where the column
// looks for it) with its kind, hides only the error line, places the player
// frame, and leaves the tree in place when the layout object goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FeedColumns/FeedLayoutTestSupport.h"
#include "FeedColumns/UIShortToLongVideoControls.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;

using UIShortToLongVideoControlsTest = lx::testing::VideoStoreFixture;

TEST_F(UIShortToLongVideoControlsTest, TreeMatchesTheGoldenDump) {
  lx::testing::ExpectFeedLayoutGolden<ui::UIShortToLongVideoControls>(m_spHostFrame,
                                                                       "UIShortToLongVideoControls.golden.txt");
}

TEST_F(UIShortToLongVideoControlsTest, EveryElementIsThereWithItsKindAndOnlyTheErrorLineIsHidden) {
  LayoutPtr layout = MakeLayout<ui::UIShortToLongVideoControls>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  CComBSTR rootName;
  pRoot->GetName(&rootName);
  EXPECT_EQ(std::wstring(rootName.m_str), L"ShortToLongVideoControls");
  EXPECT_TRUE(CComQIPtr<IPwStackPanel>(pRoot));
  BOOL bRootHidden = TRUE;
  pRoot->GetHidden(&bRootHidden);
  EXPECT_FALSE(bRootHidden);
  // Each element searched in the element the column searches it in (the
  // root for the bands the column never looks up).
  struct Case {
    const wchar_t* name;
    const wchar_t* searchedIn;
    IID kind;
    bool hidden;
  } cases[] = {
      {L"PlayerFrame", nullptr, __uuidof(IPwFrame), false},
      {L"imgMovie", L"PlayerFrame", __uuidof(IPwImageStatic), false},
      {L"defaultpic", L"PlayerFrame", __uuidof(IPwImageStatic), false},
      {L"PlayerCtrlContainer", L"imgMovie", __uuidof(IPwControl), false},
      {L"PlayerError", L"PlayerCtrlContainer", __uuidof(IPwButton), true},
      {L"PlayerWrapperBG", nullptr, __uuidof(IPwFrame), false},
      {L"PlayerWrapper_Hover_bg", nullptr, __uuidof(IPwFrame), false},
      {L"__Frame_1", nullptr, __uuidof(IPwFrame), false},
  };
  for (const Case& c : cases) lx::testing::ExpectBoundElement(pRoot, c.name, c.searchedIn, c.kind, c.hidden);
  // The player frame stands 20 pixels in, at the six-column size.
  lx::testing::ExpectPlayerFrameAt(pRoot, 780, 438);
}

// Each element takes its name after every other setting of it.
TEST_F(UIShortToLongVideoControlsTest, EveryElementIsNamedAfterItsSettings) {
  const lx::plat::PwLayoutDesc* pDesc = lx_meta::pw::FindEmbeddedLayout(L"ShortToLongVideoControls");
  ASSERT_NE(pDesc, nullptr);
  int nElements = 0;
  std::function<void(const lx::plat::PwElementDesc&)> check = [&](const lx::plat::PwElementDesc& d) {
    SCOPED_TRACE(lx::WideToUtf8(d.strName));
    ++nElements;
    ASSERT_FALSE(d.settings.empty());
    EXPECT_EQ(d.settings.back().op, lx::plat::PwSettingOp::Name);
    EXPECT_EQ(d.settings.back().strText, d.strName);
    for (const lx::plat::PwElementDesc& child : d.children) check(child);
  };
  check(pDesc->root);
  EXPECT_EQ(nElements, 9);
}

TEST_F(UIShortToLongVideoControlsTest, WithoutAParentTheTreeIsWholeAndUnattached) {
  lx::testing::ExpectWholeWithoutParent<ui::UIShortToLongVideoControls>(L"PlayerError");
}

TEST_F(UIShortToLongVideoControlsTest, BuildingInsideABatchLeavesTheBatchOpen) {
  m_spHostFrame->BeginUpdate();
  LayoutPtr layout = MakeLayout<ui::UIShortToLongVideoControls>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  BOOL bUpdating = FALSE;
  m_spHostFrame->IsUpdating(&bUpdating);
  EXPECT_TRUE(bUpdating);
  EXPECT_EQ(m_spHostFrame->EndUpdate(), S_OK);
  m_spHostFrame->IsUpdating(&bUpdating);
  EXPECT_FALSE(bUpdating);
}

TEST_F(UIShortToLongVideoControlsTest, TheTreeOutlivesTheLayoutObject) {
  lx::testing::ExpectTreeOutlivesLayout<ui::UIShortToLongVideoControls>(m_spHostFrame, L"PlayerError",
                                                                         __uuidof(IPwButton));
}

}  // namespace
