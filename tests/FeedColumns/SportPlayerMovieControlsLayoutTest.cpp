// The sport column's player area: its tree matches the golden dump with
// every setting of the layout, and it holds the names the column binds.
#include <gtest/gtest.h>

#include <string>

#include "FeedColumns/UISportPlayerMovieControls.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/LayoutMaker.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "UIElement.h"

namespace {

using SportLayoutTest = lx::testing::VideoStoreFixture;

TEST_F(SportLayoutTest, TreeMatchesTheGoldenDump) {
  lx::testing::LayoutPtr layout = lx::testing::MakeLayout<ui::UISportPlayerMovieControls>();
  EXPECT_EQ(layout->GetRoot(), nullptr) << "no root before Create";
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(pRoot, all),
                                std::string(LX_SOURCE_DIR) + "/tests/FeedColumns/UISportPlayerMovieControls.golden.txt",
                                {layout->GetLayoutName()});
}

// The column looks each name up under the one before it; only the error
// line starts hidden.
TEST_F(SportLayoutTest, TheBoundNamesLieWhereTheColumnLooksThemUp) {
  lx::testing::LayoutPtr layout = lx::testing::MakeLayout<ui::UISportPlayerMovieControls>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  struct Case {
    const wchar_t* under;
    const wchar_t* name;
    BOOL hidden;
  } cases[] = {{nullptr, L"PlayerFrame", FALSE},
               {L"PlayerFrame", L"imgMovie", FALSE},
               {L"PlayerFrame", L"defaultpic", FALSE},
               {L"imgMovie", L"PlayerCtrlContainer", FALSE},
               {L"PlayerCtrlContainer", L"PlayerError", TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    CComPtr<IPwElement> spUnder = layout->GetRoot();
    if (c.under) {
      spUnder.Release();
      ASSERT_EQ(layout->GetRoot()->FindChild(c.under, &spUnder), S_OK);
    }
    CComPtr<IPwElement> sp;
    ASSERT_EQ(spUnder->FindChild(c.name, &sp), S_OK);
    BOOL bHidden = FALSE;
    sp->GetHidden(&bHidden);
    EXPECT_EQ(bHidden, c.hidden);
  }
}

}  // namespace
