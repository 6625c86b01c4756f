// The browser-page channel list's layout: its sixteen kept elements in build
// order, the tree (filter area docked on top, the scroll view filling the
// rest, the failure frame over the page), what starts hidden, margins, the
// names the shared filter code looks for and does not find here, and its
// reviewed dump (tests/Filters/FilterLayouts/UIChannelListBrowserPage.golden.txt).
#include "Filters/UIChannelListBrowserPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

CComPtr<IPwElement> Find(IPwElement* from, const wchar_t* name) {
  CComPtr<IPwElement> sp;
  from->FindChild(name, &sp);
  return sp;
}

const std::vector<std::wstring> kKept = {
    L"ChannelListBrowserPage", L"FilterOptionPanel", L"FilterSortPanel",     L"TopItem_Btn1",
    L"TopItem_Btn2",           L"TopItem_Btn3",      L"TopItem_Btn4",        L"stretch_filter_panel",
    L"FilterSelectedPanel",    L"FilterTypePanel",   L"FilterScrollView",    L"FilterScrollPanel",
    L"FilterResultPanel",      L"EmptyFrame",        L"text",                L"ButtonRetry"};

class UIChannelListBrowserPageTest : public lx::testing::CardLayoutFixture {
 protected:
  void SetUp() override {
    lx::testing::CardLayoutFixture::SetUp();
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_frame), S_OK);
    m_frame->Create(m_parent, nullptr);
    m_frame->SetSize(1200, 700);
    m_layout = MakeLayout<ui::UIChannelListBrowserPage>();
    ASSERT_EQ(m_layout->Create(m_frame), 1);
    ASSERT_EQ(m_layout->GetElementCount(), kKept.size());
  }
  void TearDown() override {
    m_layout.reset();
    m_frame->Destroy();
    lx::testing::CardLayoutFixture::TearDown();
  }
  IPwElement* Root() { return m_layout->GetRoot(); }
  CComPtr<IPwElement> m_frame;
  LayoutPtr m_layout;
};

TEST_F(UIChannelListBrowserPageTest, BuildsItsElementsInOrderAndMatchesItsDump) {
  for (std::size_t i = 0; i < kKept.size(); ++i) EXPECT_EQ(NameOf(m_layout->GetElement(i)), kKept[i]) << i;
  EXPECT_EQ(lx::testing::CountCardElements(Root()), 20);
  EXPECT_TRUE(lx::testing::OpenCardElements(m_frame).empty());
  const std::string path =
      std::string(LX_SOURCE_DIR) + "/tests/Filters/FilterLayouts/UIChannelListBrowserPage.golden.txt";
  lx::testing::ExpectGoldenFile(lx::testing::DumpCardLayout(Root()), path, {m_layout->GetLayoutName()});
}

TEST_F(UIChannelListBrowserPageTest, TheTreeAndTheNamesTheFilterCodeFinds) {
  struct Children {
    const wchar_t* parent;
    std::vector<std::wstring> children;
  } cases[] = {
      {L"ChannelListBrowserPage", {L"__DockPanel_1", L"EmptyFrame"}},
      {L"__DockPanel_1", {L"__StackPanel_1", L"FilterScrollView"}},
      {L"FilterOptionPanel", {L"FilterSortPanel", L"FilterTypePanel"}},
      {L"FilterSortPanel",
       {L"TopItem_Btn1", L"TopItem_Btn2", L"TopItem_Btn3", L"TopItem_Btn4", L"stretch_filter_panel",
        L"FilterSelectedPanel"}},
      {L"FilterScrollView", {L"FilterScrollPanel"}},
      {L"FilterScrollPanel", {L"FilterResultPanel"}},
      {L"EmptyFrame", {L"__StackPanel_2"}},
      {L"__StackPanel_2", {L"__ImageStatic_1", L"text", L"ButtonRetry"}},
  };
  for (const Children& c : cases) {
    CComPtr<IPwElement> sp = std::wstring(c.parent) == L"ChannelListBrowserPage" ? CComPtr<IPwElement>(Root())
                                                                                 : Find(Root(), c.parent);
    ASSERT_TRUE(sp) << lx::WideToUtf8(c.parent);
    EXPECT_EQ(ChildNames(sp), c.children) << lx::WideToUtf8(c.parent);
  }
  CComQIPtr<IPwDockPanel> spDock(Find(Root(), L"__DockPanel_1"));
  ASSERT_TRUE(spDock);
  struct Dock {
    const wchar_t* name;
    LONG dock;
  } docks[] = {{L"__StackPanel_1", 2}, {L"FilterScrollView", 4}};
  for (const Dock& d : docks) {
    LONG n = -1;
    spDock->GetChildDock(Find(Root(), d.name), &n);
    EXPECT_EQ(n, d.dock) << lx::WideToUtf8(d.name);
  }
  // The column's names that this tree does not have: no name line, sort label or count here.
  for (const wchar_t* name : {L"nametext", L"FilterResultRichStatic", L"FilterOptionFrame"})
    EXPECT_FALSE(Find(Root(), name)) << lx::WideToUtf8(name);
  EXPECT_FALSE(Find(Find(Root(), L"FilterSortPanel"), L"text")) << "no sort label in the sort row";
  EXPECT_EQ(TextOf(m_layout->GetElement(14)), L"很抱歉，加载失败了");
  LONG nLayer = 0;
  m_layout->GetElement(13)->GetLayer(&nLayer);
  EXPECT_EQ(nLayer, 9);
}

TEST_F(UIChannelListBrowserPageTest, HiddenElementsAndMargins) {
  struct Case {
    const wchar_t* name;
    bool hidden;
    RECT margin;
  } cases[] = {
      {L"ChannelListBrowserPage", true, {0, 0, 0, 0}},
      {L"__StackPanel_1", false, {0, 0, 0, 0}},
      {L"FilterSortPanel", false, {0, 0, 0, 0}},
      {L"TopItem_Btn1", true, {0, 0, 0, 0}},
      {L"TopItem_Btn4", true, {0, 0, 0, 0}},
      {L"stretch_filter_panel", false, {2, 1, 10, 0}},
      {L"FilterScrollView", false, {0, 5, 0, 0}},
      {L"FilterResultPanel", false, {0, 0, 20, 0}},
      {L"EmptyFrame", true, {0, 0, 0, 0}},
      {L"ButtonRetry", false, {0, 10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    CComPtr<IPwElement> sp = std::wstring(c.name) == L"ChannelListBrowserPage" ? CComPtr<IPwElement>(Root())
                                                                               : Find(Root(), c.name);
    ASSERT_TRUE(sp);
    BOOL b = FALSE;
    sp->GetHidden(&b);
    EXPECT_EQ(b != FALSE, c.hidden);
    RECT rc{-7, -7, -7, -7};
    sp->GetMargin(&rc);
    EXPECT_EQ(std::vector<LONG>({rc.left, rc.top, rc.right, rc.bottom}),
              std::vector<LONG>({c.margin.left, c.margin.top, c.margin.right, c.margin.bottom}));
  }
  CComQIPtr<IPwButton> spFold(m_layout->GetElement(7));
  ASSERT_TRUE(spFold);
  CComBSTR bstrImage;
  spFold->GetStateImage(0, TRUE, &bstrImage);
  EXPECT_EQ(std::wstring(bstrImage.m_str ? bstrImage.m_str : L""), L"@lumenkitres:FilterList\\\\\\\\expand_normal.svg");
}

TEST_F(UIChannelListBrowserPageTest, BuildsWithoutAParent) {
  LayoutPtr layout = MakeLayout<ui::UIChannelListBrowserPage>();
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
