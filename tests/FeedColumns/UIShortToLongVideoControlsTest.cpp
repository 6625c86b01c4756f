// The short-to-long column's layout: its tree matches the golden dump with
// every setting, holds each element the column binds (found where the column
// looks for it) with its kind, hides only the error line, places the player
// frame, and leaves the tree in place when the layout object goes.
#include <gtest/gtest.h>

#include <string>

#include "FeedColumns/UIShortToLongVideoControls.h"
#include "pw/PwKinds.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/LayoutMaker.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "UIElement.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;

using UIShortToLongVideoControlsTest = lx::testing::VideoStoreFixture;

TEST_F(UIShortToLongVideoControlsTest, TreeMatchesTheGoldenDump) {
  LayoutPtr layout = MakeLayout<ui::UIShortToLongVideoControls>();
  EXPECT_EQ(layout->GetRoot(), nullptr);
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/FeedColumns/UIShortToLongVideoControls.golden.txt";
  lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(pRoot, all), path, {layout->GetLayoutName()});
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
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    CComPtr<IPwElement> spIn = pRoot;
    if (c.searchedIn) {
      spIn.Release();
      ASSERT_EQ(pRoot->FindChild(c.searchedIn, &spIn), S_OK);
    }
    CComPtr<IPwElement> sp;
    ASSERT_EQ(spIn->FindChild(c.name, &sp), S_OK);
    CComPtr<IUnknown> spKind;
    EXPECT_EQ(sp->QueryInterface(c.kind, reinterpret_cast<void**>(&spKind)), S_OK);
    BOOL bHidden = FALSE;
    sp->GetHidden(&bHidden);
    EXPECT_EQ(bHidden != FALSE, c.hidden);
  }
  // The player frame stands 20 pixels in, at the six-column size.
  lx::plat::PwLayoutNow();
  CComPtr<IPwElement> spFrame;
  ASSERT_EQ(pRoot->FindChild(L"PlayerFrame", &spFrame), S_OK);
  RECT rc{};
  spFrame->GetRect(&rc);
  EXPECT_EQ(rc.left, 20);
  EXPECT_EQ(rc.top, 0);
  EXPECT_EQ(rc.right - rc.left, 780);
  EXPECT_EQ(rc.bottom - rc.top, 438);
}

TEST_F(UIShortToLongVideoControlsTest, WithoutAParentTheTreeIsWholeAndUnattached) {
  LayoutPtr layout = MakeLayout<ui::UIShortToLongVideoControls>();
  ASSERT_EQ(layout->Create(nullptr), 1);
  IPwElement* pRoot = layout->GetRoot();
  ASSERT_NE(pRoot, nullptr);
  CComPtr<IPwElement> spParent;
  pRoot->GetParent(&spParent);
  EXPECT_EQ(spParent, nullptr);
  CComPtr<IPwElement> sp;
  EXPECT_EQ(pRoot->FindChild(L"PlayerError", &sp), S_OK);
  pRoot->Destroy();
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
  CComPtr<IPwElement> spRoot;
  {
    LayoutPtr layout = MakeLayout<ui::UIShortToLongVideoControls>();
    ASSERT_EQ(layout->Create(m_spHostFrame), 1);
    spRoot = layout->GetRoot();
  }
  ASSERT_NE(spRoot, nullptr);
  CComPtr<IPwElement> spParent;
  spRoot->GetParent(&spParent);
  EXPECT_EQ(spParent, CComPtr<IPwElement>(m_spHostFrame));
  CComPtr<IPwElement> spError;
  ASSERT_EQ(spRoot->FindChild(L"PlayerError", &spError), S_OK);
  CComQIPtr<IPwButton> spButton(spError);
  EXPECT_TRUE(spButton);
}

}  // namespace
