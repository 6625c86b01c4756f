// The channel list column's layout: its twenty elements in build order, the
// tree's shape (filter area docked on top, the result frame filling the
// rest), what starts hidden, the margins its users rely on, the fold button's
// two states, and its reviewed dump
// (tests/Filters/FilterLayouts/UIChannelListPage.golden.txt).
#include "Filters/UIChannelListPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pw/PwInput.h"
#include "PosterCards/CardLayoutDump.h"
#include "PosterCards/CardTestSupport.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/LayoutMaker.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;
using lx::testing::NameOf;
using lx::testing::TextOf;

std::vector<std::wstring> ChildNames(IPwElement* e) {
  std::vector<std::wstring> names;
  LONG n = 0;
  if (e) e->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> child;
    e->GetChildAt(i, &child);
    names.push_back(NameOf(child));
  }
  return names;
}

const std::vector<std::wstring> kElements = {
    L"ChannelListPage",        L"FilterDockPanel",      L"FilterOptionDockPanel", L"FilterOptionPanel",
    L"nametext",               L"FilterOptionFrame",    L"FilterSortPanel",       L"text",
    L"TopItem_Btn1",           L"TopItem_Btn2",         L"TopItem_Btn3",          L"TopItem_Btn4",
    L"stretch_filter_panel",   L"FilterSelectedPanel",  L"FilterResultRichStatic", L"FilterTypePanel",
    L"FilterResultStackPanel", L"FilterResultFrame",    L"ChannelListEmptyStackPanelHolder",
    L"FilterResultPanel"};

class UIChannelListPageTest : public lx::testing::CardLayoutFixture {
 protected:
  void SetUp() override {
    lx::testing::CardLayoutFixture::SetUp();
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_frame), S_OK);
    m_frame->Create(m_parent, nullptr);
    m_frame->SetSize(1180, 700);
    m_layout = MakeLayout<ui::UIChannelListPage>();
    ASSERT_EQ(m_layout->Create(m_frame), 1);
    ASSERT_EQ(m_layout->GetElementCount(), kElements.size());
  }
  void TearDown() override {
    m_layout.reset();
    m_frame->Destroy();
    lx::testing::CardLayoutFixture::TearDown();
  }
  IPwElement* At(const wchar_t* name) {
    for (std::size_t i = 0; i < kElements.size(); ++i)
      if (kElements[i] == name) return m_layout->GetElement(i);
    ADD_FAILURE() << lx::WideToUtf8(name);
    return nullptr;
  }
  CComPtr<IPwElement> m_frame;
  LayoutPtr m_layout;
};

TEST_F(UIChannelListPageTest, BuildsTheTwentyElementsInOrderAndMatchesItsDump) {
  for (std::size_t i = 0; i < kElements.size(); ++i) EXPECT_EQ(NameOf(m_layout->GetElement(i)), kElements[i]) << i;
  EXPECT_EQ(lx::testing::CountCardElements(m_layout->GetRoot()), 20);
  EXPECT_TRUE(lx::testing::OpenCardElements(m_frame).empty()) << "every update and suspension is closed";
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/Filters/FilterLayouts/UIChannelListPage.golden.txt";
  lx::testing::ExpectGoldenFile(lx::testing::DumpCardLayout(m_layout->GetRoot()), path,
                                {m_layout->GetLayoutName()});
}

TEST_F(UIChannelListPageTest, TheTreeHasTheFilterAreaOverTheResultFrame) {
  struct Children {
    const wchar_t* parent;
    std::vector<std::wstring> children;
  } cases[] = {
      {L"ChannelListPage", {L"FilterDockPanel"}},
      {L"FilterDockPanel", {L"FilterOptionDockPanel", L"FilterResultStackPanel"}},
      {L"FilterOptionPanel", {L"nametext", L"FilterOptionFrame", L"FilterTypePanel"}},
      {L"FilterOptionFrame", {L"FilterSortPanel", L"FilterResultRichStatic"}},
      {L"FilterSortPanel",
       {L"text", L"TopItem_Btn1", L"TopItem_Btn2", L"TopItem_Btn3", L"TopItem_Btn4", L"stretch_filter_panel",
        L"FilterSelectedPanel"}},
      {L"FilterResultFrame", {L"ChannelListEmptyStackPanelHolder", L"FilterResultPanel"}},
  };
  for (const Children& c : cases) EXPECT_EQ(ChildNames(At(c.parent)), c.children) << lx::WideToUtf8(c.parent);
  CComQIPtr<IPwDockPanel> spDock(At(L"FilterDockPanel"));
  ASSERT_TRUE(spDock);
  struct Dock {
    const wchar_t* name;
    LONG dock;
  } docks[] = {{L"FilterOptionDockPanel", 2}, {L"FilterResultStackPanel", 4}};
  for (const Dock& d : docks) {
    LONG n = -1;
    spDock->GetChildDock(At(d.name), &n);
    EXPECT_EQ(n, d.dock) << lx::WideToUtf8(d.name);
  }
  EXPECT_EQ(TextOf(At(L"text")), L"排  序");
  LONG nLayer = 0;
  At(L"ChannelListEmptyStackPanelHolder")->GetLayer(&nLayer);
  EXPECT_EQ(nLayer, 11);
}

TEST_F(UIChannelListPageTest, HiddenElementsAndMarginsAreAsTheirUsersExpect) {
  struct Case {
    const wchar_t* name;
    bool hidden;
    RECT margin;
  } cases[] = {
      {L"ChannelListPage", true, {0, 0, 0, 0}},
      {L"FilterOptionDockPanel", false, {20, 0, 20, 0}},
      {L"nametext", true, {18, 10, 0, 0}},
      {L"FilterSortPanel", false, {0, 10, 130, 4}},
      {L"text", false, {14, -1, 16, 0}},
      {L"TopItem_Btn1", true, {9, 0, 0, 0}},
      {L"TopItem_Btn2", true, {0, 0, 0, 0}},
      {L"TopItem_Btn4", true, {0, 0, 0, 0}},
      {L"stretch_filter_panel", false, {0, 1, 10, 0}},
      {L"FilterResultRichStatic", false, {0, 14, 10, 0}},
      {L"ChannelListEmptyStackPanelHolder", true, {0, 0, 0, 0}},
      {L"FilterResultPanel", false, {0, 26, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    BOOL b = FALSE;
    At(c.name)->GetHidden(&b);
    EXPECT_EQ(b != FALSE, c.hidden);
    RECT rc{-7, -7, -7, -7};
    At(c.name)->GetMargin(&rc);
    EXPECT_EQ(std::vector<LONG>({rc.left, rc.top, rc.right, rc.bottom}),
              std::vector<LONG>({c.margin.left, c.margin.top, c.margin.right, c.margin.bottom}));
  }
}

TEST_F(UIChannelListPageTest, TheFoldButtonTogglesBetweenItsTwoImageSets) {
  CComQIPtr<IPwButton> spFold(At(L"stretch_filter_panel"));
  ASSERT_TRUE(spFold);
  CComBSTR bstrTip;
  spFold->GetToolTip(&bstrTip);
  EXPECT_EQ(bstrTip, L"收起选项");
  CComBSTR bstrCaption;
  spFold->GetCaption(&bstrCaption);
  EXPECT_EQ(bstrCaption.Length(), 0u);
  struct Image {
    LONG state;
    BOOL checked;
    const wchar_t* path;
  } images[] = {
      {0, FALSE, L"@lumenkitres:FilterList\\\\\\\\collapse_normal.svg"},
      {1, FALSE, L"@lumenkitres:FilterList\\\\\\\\collapse_hover.svg"},
      {2, FALSE, L"@lumenkitres:FilterList\\\\\\\\collapse_down.svg"},
      {0, TRUE, L"@lumenkitres:FilterList\\\\\\\\expand_normal.svg"},
      {1, TRUE, L"@lumenkitres:FilterList\\\\\\\\expand_hover.svg"},
      {2, TRUE, L"@lumenkitres:FilterList\\\\\\\\expand_down.svg"},
  };
  for (const Image& i : images) {
    CComBSTR bstr;
    spFold->GetStateImage(i.state, i.checked, &bstr);
    EXPECT_EQ(std::wstring(bstr.m_str ? bstr.m_str : L""), i.path) << i.state << " " << i.checked;
  }
  m_layout->GetRoot()->SetHidden(FALSE);
  BOOL bChecked = TRUE;
  spFold->GetChecked(&bChecked);
  EXPECT_FALSE(bChecked);
  ASSERT_EQ(lx::plat::PwPointerClick(At(L"stretch_filter_panel")), S_OK);
  spFold->GetChecked(&bChecked);
  EXPECT_TRUE(bChecked) << "a two-state button";
  ASSERT_EQ(lx::plat::PwPointerClick(At(L"stretch_filter_panel")), S_OK);
  spFold->GetChecked(&bChecked);
  EXPECT_FALSE(bChecked);
}

TEST_F(UIChannelListPageTest, RenamedElementsAreNoLongerFoundByTheirLayoutNames) {
  IPwElement* root = m_layout->GetRoot();
  CComPtr<IPwElement> spFound;
  m_frame->FindChild(CComBSTR(L"ChannelListPage"), &spFound);
  EXPECT_EQ(spFound.p, root);
  root->SetName(L"m_pFrame");
  spFound.Release();
  m_frame->FindChild(CComBSTR(L"ChannelListPage"), &spFound);
  EXPECT_FALSE(spFound);
  CComPtr<IPwElement> spOption;
  root->FindChild(CComBSTR(L"FilterOptionPanel"), &spOption);
  ASSERT_TRUE(spOption);
  spOption->SetName(L"m_pFilterFrame");
  spOption.Release();
  root->FindChild(CComBSTR(L"FilterOptionPanel"), &spOption);
  EXPECT_FALSE(spOption);
}

TEST_F(UIChannelListPageTest, BuildsWithoutAParent) {
  LayoutPtr layout = MakeLayout<ui::UIChannelListPage>();
  ASSERT_EQ(layout->Create(nullptr), 1);
  CComPtr<IPwElement> spRoot(layout->GetRoot());
  ASSERT_TRUE(spRoot);
  CComPtr<IPwElement> spParent;
  spRoot->GetParent(&spParent);
  EXPECT_FALSE(spParent);
  layout.reset();
  spRoot->Destroy();
}

}  // namespace
