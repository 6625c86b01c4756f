// The browser-page channel list's layout: its sixteen kept elements in build
// order, the tree (filter area docked on top, the scroll view filling the
// rest, the failure frame over the page), what starts hidden, margins, the
// names the shared filter code looks for and does not find here, and its
// reviewed dump (tests/Filters/FilterLayouts/UIChannelListBrowserPage.golden.txt).
#include "Filters/UIChannelListBrowserPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Filters/ChannelListLayoutFixture.h"

namespace {

using lx::testing::NameOf;
using lx::testing::TextOf;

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

class UIChannelListBrowserPageTest : public lx::testing::ChannelListLayoutFixture<ui::UIChannelListBrowserPage> {
 protected:
  UIChannelListBrowserPageTest() : ChannelListLayoutFixture(1200, 700, kKept) {}
};

TEST_F(UIChannelListBrowserPageTest, BuildsItsElementsInOrderAndMatchesItsDump) {
  ExpectKeptInOrderAndDump(20, "UIChannelListBrowserPage.golden.txt");
}

TEST_F(UIChannelListBrowserPageTest, TheTreeAndTheNamesTheFilterCodeFinds) {
  ExpectChildren(
      {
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
      },
      ByTreeName());
  ExpectDocks(Named(L"__DockPanel_1"), {{L"__StackPanel_1", 2}, {L"FilterScrollView", 4}}, ByTreeName());
  // The column's names that this tree does not have: no name line, sort label or count here.
  for (const wchar_t* name : {L"nametext", L"FilterResultRichStatic", L"FilterOptionFrame"})
    EXPECT_FALSE(Find(Root(), name)) << lx::WideToUtf8(name);
  EXPECT_FALSE(Find(Find(Root(), L"FilterSortPanel"), L"text")) << "no sort label in the sort row";
  EXPECT_EQ(TextOf(m_layout->GetElement(14)), L"很抱歉，加载失败了");
  PwSlotValue zOrder;
  m_layout->GetElement(13)->GetSlot(PwSlot::FrameSlot162, &zOrder);
  EXPECT_EQ(zOrder, PwSlotValue::MakeInt(9));
}

TEST_F(UIChannelListBrowserPageTest, HiddenElementsAndMargins) {
  ExpectLooks(
      {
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
      },
      ByTreeName());
  CComQIPtr<IPwButton> spFold(m_layout->GetElement(7));
  ASSERT_TRUE(spFold);
  CComBSTR bstrImage;
  spFold->GetStateImage(0, TRUE, &bstrImage);
  EXPECT_EQ(std::wstring(bstrImage.m_str ? bstrImage.m_str : L""), L"@lumenkitres:FilterList\\\\\\\\expand_normal.svg");
}

// The page, its dock panel and the failure frame take their parents' whole
// area; the docked and anchored elements do not.
TEST_F(UIChannelListBrowserPageTest, ThePageTheDockPanelAndTheFailureFrameFillTheirParents) {
  ExpectFillsParent({{L"ChannelListBrowserPage", true},
                     {L"__DockPanel_1", true},
                     {L"EmptyFrame", true},
                     {L"__StackPanel_1", false},
                     {L"FilterScrollView", false},
                     {L"FilterResultPanel", false},
                     {L"__StackPanel_2", false}});
}

// The fold button has no caption; its hover text says what a click does.
TEST_F(UIChannelListBrowserPageTest, TheFoldButtonsHoverTextFollowsItsState) {
  CComQIPtr<IPwButton> spFold(m_layout->GetElement(7));
  ASSERT_TRUE(spFold);
  const struct {
    BOOL checked;
    const wchar_t* tip;
  } states[] = {{FALSE, L"收起选项"}, {TRUE, L"展开选项"}, {FALSE, L"收起选项"}};
  for (const auto& st : states) {
    spFold->SetChecked(st.checked);
    CComBSTR bstrTip;
    spFold->GetToolTip(&bstrTip);
    EXPECT_EQ(std::wstring(bstrTip.m_str ? bstrTip.m_str : L""), st.tip) << "checked " << st.checked;
    CComBSTR bstrCaption;
    spFold->GetCaption(&bstrCaption);
    EXPECT_EQ(bstrCaption.Length(), 0u) << "no caption in either state";
  }
}

TEST_F(UIChannelListBrowserPageTest, BuildsWithoutAParent) { ExpectBuildsWithoutAParent(); }

}  // namespace
