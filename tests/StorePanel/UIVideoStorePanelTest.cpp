// The panel layout and the tab list's load states, as the user sees them:
// the element trees against their golden dumps and the geometry they give.
#include "StorePanel/UIVideoStorePanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "StoreTesting/GoldenFile.h"
#include "StorePanel/UIChannelListState.h"
#include "StorePanel/UIChannelListState_failed_state.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace {

// The golden dump beside this test, with the settings of its layout.
void ExpectGolden(const char* name, const std::string& dump, const wchar_t* layout) {
  lx::testing::ExpectGoldenFile(dump, std::string(LX_SOURCE_DIR) + "/tests/StorePanel/" + name, {layout});
}

// A path that finds nothing gives the all-zero rectangle, so a missing element fails the
// comparison of its size instead of ending the run with a null access.
RECT RectOf(IPwElement* pRoot, const wchar_t* path) {
  RECT rc{};
  CComPtr<IPwElement> sp = lx::testing::FindByPath(pRoot, path);
  if (sp) sp->GetRect(&rc);
  return rc;
}

// A path that finds nothing answers FALSE, just as a shown element does. A caller that expects
// FALSE has to know from elsewhere that the element exists.
BOOL HiddenOf(IPwElement* pRoot, const wchar_t* path) {
  BOOL b = FALSE;
  CComPtr<IPwElement> sp = lx::testing::FindByPath(pRoot, path);
  if (sp) sp->GetHidden(&b);
  return b;
}

class UIVideoStorePanelTest : public lx::testing::VideoStoreFixture {};

TEST_F(UIVideoStorePanelTest, PanelTreeMatchesItsDump) {
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UIVideoStorePanel>();
  ASSERT_EQ(spLayout->Create(m_spHostFrame), 1);
  ASSERT_NE(spLayout->GetRoot(), nullptr);
  lx::plat::PwLayoutNow();
  // Only text and pictures are switched on here and bStyle keeps its default, so the golden file
  // has to be written with these same switches.
  lx::testing::PwDumpOptions options;
  options.bText = true;
  options.bPicture = true;
  const std::string dump = lx::testing::DumpTreeUtf8(spLayout->GetRoot(), options);
  ExpectGolden("UIVideoStorePanel.golden.txt", dump, spLayout->GetLayoutName());
  // Every named element is kept, in build order.
  EXPECT_EQ(spLayout->GetElementCount(), static_cast<size_t>(ui::UIVideoStorePanel::ElementCount));
  // The smart pointer releases whatever GetElement writes through its raw member when the test
  // ends.
  CComPtr<IPwListView> spList;
  EXPECT_TRUE(spLayout->GetElement(ui::UIVideoStorePanel::TabListView, &spList.p));
}

// Only 175 and 40 are fixed numbers; the rest is worked out from the host's size. In a host of
// 1000 by 600 the page area would be 825 wide, the list would end at 560 and the strip would reach
// from 560 to 600.
TEST_F(UIVideoStorePanelTest, ColumnIs175WideAndThePageAreaTakesTheRest) {
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UIVideoStorePanel>();
  ASSERT_EQ(spLayout->Create(m_spHostFrame), 1);
  IPwElement* pRoot = spLayout->GetRoot();
  // The rectangles of the host and of its children are read after the same layout pass, so they
  // can be compared with each other.
  lx::plat::PwLayoutNow();
  RECT rcHost{};
  m_spHostFrame->GetRect(&rcHost);
  const LONG cxHost = rcHost.right - rcHost.left;
  const LONG cyHost = rcHost.bottom - rcHost.top;
  RECT rcColumn = RectOf(pRoot, L"videoPanel");
  RECT rcPages = RectOf(pRoot, L"RootPanel");
  EXPECT_EQ(rcColumn.right - rcColumn.left, 175);
  EXPECT_EQ(rcColumn.bottom - rcColumn.top, cyHost);
  EXPECT_EQ(rcPages.left, 175);
  EXPECT_EQ(rcPages.right - rcPages.left, cxHost - 175);
  // Shown, the list leaves the lowest 40 units free, the height of the button strip.
  lx::testing::FindByPath(pRoot, L"videoPanel/TabListView")->SetHidden(FALSE);
  lx::testing::FindByPath(pRoot, L"videoPanel/channelMgrBtnContainer")->SetHidden(FALSE);
  // The two elements have just been unhidden; a second pass is needed before their rectangles show
  // the new state.
  lx::plat::PwLayoutNow();
  RECT rcList = RectOf(pRoot, L"videoPanel/TabListView");
  RECT rcStrip = RectOf(pRoot, L"videoPanel/channelMgrBtnContainer");
  EXPECT_EQ(rcList.bottom, cyHost - 40);
  EXPECT_EQ(rcStrip.bottom - rcStrip.top, 40);
  // The strip's top is the same value as the list's bottom above, so the two touch without a gap
  // or an overlap.
  EXPECT_EQ(rcStrip.top, cyHost - 40);
  struct Case {
    const wchar_t* path;
    BOOL hidden;
  };
  // Nothing in this test has touched these five, so the table states how the build leaves them.
  // The two FALSE rows are known to exist from the widths checked above.
  const Case cases[] = {{L"OxChannelList", TRUE}, {L"ListPanel", TRUE}, {L"ZrPanel", TRUE},
                        {L"videoPanel", FALSE},   {L"RootPanel", FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.path));
    EXPECT_EQ(HiddenOf(pRoot, c.path), c.hidden);
  }
}

TEST_F(UIVideoStorePanelTest, LoadStatesMatchTheirDumps) {
  struct Case {
    const char* name;
    // Held by the common base, so that two different layout types fit in one table.
    std::shared_ptr<lx_meta::pw::UILayoutElement> spLayout;
    const char* golden;
    const wchar_t* hiddenPath;  // hidden right after building; null: the root
  };
  // Both layouts are made here but get their elements only in the loop, when Create is called on
  // each.
  const Case cases[] = {
      {"loading", lx_meta::pw::MakeUIElement<ui::UIChannelListState>(), "UIChannelListState.golden.txt",
       L"loading_state"},
      {"failed", lx_meta::pw::MakeUIElement<ui::UIChannelListState_failed_state>(),
       "UIChannelListState_failed_state.golden.txt", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.spLayout->Create(m_spHostFrame), 1);
    IPwElement* pRoot = c.spLayout->GetRoot();
    ASSERT_NE(pRoot, nullptr);
    lx::plat::PwLayoutNow();
    lx::testing::PwDumpOptions options;
    options.bText = true;
    options.bPicture = true;
    const std::string dump = lx::testing::DumpTreeUtf8(pRoot, options);
    ExpectGolden(c.golden, dump, c.spLayout->GetLayoutName());
    BOOL bHidden = FALSE;
    if (c.hiddenPath)
      bHidden = HiddenOf(pRoot, c.hiddenPath);
    else
      pRoot->GetHidden(&bHidden);
    EXPECT_TRUE(bHidden);
    // The tree is taken down before the next row builds its own in the same host frame.
    pRoot->Destroy();
  }
}

// A parent already inside a batch update is neither begun nor ended again.
TEST_F(UIVideoStorePanelTest, BuildingInsideABatchLeavesTheBatchOpen) {
  // Opens the batch by hand, so that Create meets a parent that is already updating.
  m_spHostFrame->BeginUpdate();
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UIVideoStorePanel>();
  ASSERT_EQ(spLayout->Create(m_spHostFrame), 1);
  BOOL bUpdating = FALSE;
  m_spHostFrame->IsUpdating(&bUpdating);
  EXPECT_TRUE(bUpdating);
  // One EndUpdate answers the one BeginUpdate above. Its S_OK and the FALSE read after it show
  // that Create left no begin of its own open and did not close this one.
  EXPECT_EQ(m_spHostFrame->EndUpdate(), S_OK);
  m_spHostFrame->IsUpdating(&bUpdating);
  EXPECT_FALSE(bUpdating);
}

}  // namespace
