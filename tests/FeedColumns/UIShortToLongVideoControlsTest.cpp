// The short-to-long column's layout: its tree matches the golden dump with
// every setting, holds each element the column binds (found where the column
// looks for it) with its kind, hides only the error line, places the player
// frame, and leaves the tree in place when the layout object goes.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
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

// Each kept reference is the element of its name in the tree, of its kind;
// one released answers null while the tree keeps the element.
TEST_F(UIShortToLongVideoControlsTest, EachKeptReferenceIsTheElementOfItsName) {
  using UI = ui::UIShortToLongVideoControls;
  LayoutPtr spLayout = MakeLayout<UI>();
  ASSERT_EQ(spLayout->Create(m_spHostFrame), 1);
  auto& layout = static_cast<UI&>(*spLayout);
  IPwElement* pRoot = layout.GetRoot();
  ASSERT_NE(pRoot, nullptr);
  EXPECT_EQ(layout.Get(UI::ShortToLongVideoControls), pRoot);
  struct Case {
    UI::Element element;
    const wchar_t* name;
    IID kind;
  } cases[] = {
      {UI::PlayerFrame, L"PlayerFrame", __uuidof(IPwFrame)},
      {UI::imgMovie, L"imgMovie", __uuidof(IPwImageStatic)},
      {UI::defaultpic, L"defaultpic", __uuidof(IPwImageStatic)},
      {UI::PlayerCtrlContainer, L"PlayerCtrlContainer", __uuidof(IPwControl)},
      {UI::PlayerWrapperBG, L"PlayerWrapperBG", __uuidof(IPwFrame)},
      {UI::PlayerWrapper_Hover_bg, L"PlayerWrapper_Hover_bg", __uuidof(IPwFrame)},
      {UI::PlayerError, L"PlayerError", __uuidof(IPwButton)},
  };
  ASSERT_EQ(std::size(cases) + 1, std::size_t(UI::ElementCount));
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    CComPtr<IPwElement> spFound;
    ASSERT_EQ(pRoot->FindChild(c.name, &spFound), S_OK);
    EXPECT_EQ(layout.Get(c.element), spFound.p);
    CComPtr<IUnknown> spKind;
    EXPECT_EQ(spFound->QueryInterface(c.kind, reinterpret_cast<void**>(&spKind)), S_OK);
  }
  EXPECT_EQ(layout.GetElement(UI::ElementCount), nullptr);
  layout.ReleaseElement(UI::PlayerError);
  EXPECT_EQ(layout.Get(UI::PlayerError), nullptr);
  CComPtr<IPwElement> spError;
  EXPECT_EQ(pRoot->FindChild(L"PlayerError", &spError), S_OK);
  EXPECT_NE(layout.Get(UI::PlayerFrame), nullptr);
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
