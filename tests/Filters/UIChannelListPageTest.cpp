// The channel list column's layout: its twenty elements in build order, the
// tree's shape (filter area docked on top, the result frame filling the
// rest), what starts hidden, the margins its users rely on, the fold button's
// two states, and its reviewed dump
// (tests/Filters/FilterLayouts/UIChannelListPage.golden.txt).
#include "Filters/UIChannelListPage.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pw/PwInput.h"
#include "pw/PwPaint.h"
#include "Filters/ChannelListLayoutFixture.h"

namespace {

using lx::testing::NameOf;
using lx::testing::TextOf;

// Builds one column layout through the shared fixture and reads the finished tree back. The names
// below go to the fixture and are also the keys by which the tests fetch elements with At. Some
// tests compare structure, docking, margins and the dump, while others add coloured boxes, click
// the fold button or rename elements and read the outcome. The root starts hidden, so a test that
// draws, hit-tests or clicks has to show it first. The order of the names is part of the check: it
// is a depth-first walk of the tree.
const std::vector<std::wstring> kElements = {
    L"ChannelListPage",        L"FilterDockPanel",      L"FilterOptionDockPanel", L"FilterOptionPanel",
    L"nametext",               L"FilterOptionFrame",    L"FilterSortPanel",       L"text",
    L"TopItem_Btn1",           L"TopItem_Btn2",         L"TopItem_Btn3",          L"TopItem_Btn4",
    L"stretch_filter_panel",   L"FilterSelectedPanel",  L"FilterResultRichStatic", L"FilterTypePanel",
    L"FilterResultStackPanel", L"FilterResultFrame",    L"ChannelListEmptyStackPanelHolder",
    L"FilterResultPanel"};

class UIChannelListPageTest : public lx::testing::ChannelListLayoutFixture<ui::UIChannelListPage> {
 protected:
  // GoogleTest constructs a new fixture object for each test, so state kept in its members, such
  // as a root that one test has shown, is not carried into the next.
  UIChannelListPageTest() : ChannelListLayoutFixture(1180, 700, kElements) {}
};

TEST_F(UIChannelListPageTest, BuildsTheTwentyElementsInOrderAndMatchesItsDump) {
  // The 20 has to change together with kElements, which holds twenty names.
  ExpectKeptInOrderAndDump(20, "UIChannelListPage.golden.txt");
}

TEST_F(UIChannelListPageTest, TheTreeHasTheFilterAreaOverTheResultFrame) {
  // Sibling order counts here. FilterTypePanel comes late in kElements because the whole
  // FilterOptionFrame branch is built before it, yet it is a direct child of FilterOptionPanel.
  ExpectChildren(
      {
      {L"ChannelListPage", {L"FilterDockPanel"}},
      {L"FilterDockPanel", {L"FilterOptionDockPanel", L"FilterResultStackPanel"}},
      {L"FilterOptionPanel", {L"nametext", L"FilterOptionFrame", L"FilterTypePanel"}},
      {L"FilterOptionFrame", {L"FilterSortPanel", L"FilterResultRichStatic"}},
      {L"FilterSortPanel",
       {L"text", L"TopItem_Btn1", L"TopItem_Btn2", L"TopItem_Btn3", L"TopItem_Btn4", L"stretch_filter_panel",
        L"FilterSelectedPanel"}},
      {L"FilterResultFrame", {L"ChannelListEmptyStackPanelHolder", L"FilterResultPanel"}},
      },
      ByKeptName());
  ExpectDocks(At(L"FilterDockPanel"), {{L"FilterOptionDockPanel", 2}, {L"FilterResultStackPanel", 4}}, ByKeptName());
  EXPECT_EQ(TextOf(At(L"text")), L"排  序");
  // The empty state stands in front of the results: z-order 11.
  PwSlotValue zOrder;
  At(L"ChannelListEmptyStackPanelHolder")->GetSlot(PwSlot::FrameSlot162, &zOrder);
  EXPECT_EQ(zOrder, PwSlotValue::MakeInt(11));
}

// Premultiplied ARGB of one pixel of a rendered surface.
std::uint32_t PixelOf(cairo_surface_t* s, LONG x, LONG y) {
  // Cairo may still hold pending drawing; without the flush the bytes read below could be stale.
  cairo_surface_flush(s);
  // The stride is in bytes and may include padding, so the row is found in bytes and only then
  // indexed in 32-bit pixels. With a stride of 4720, pixel (3, 2) starts at byte 9440 + 12 = 9452.
  // There is no bounds check: x and y must lie inside the surface.
  const unsigned char* row = cairo_image_surface_get_data(s) + std::size_t(y) * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// The shown empty or failed state stands in front of the result panel: it is
// drawn over what the panel still holds and its button takes the pointer.
TEST_F(UIChannelListPageTest, TheShownEmptyStateStandsInFrontOfTheResults) {
  // Both colours have alpha 0xFF, so premultiplying leaves them unchanged and the pixels can be
  // compared exactly.
  constexpr DWORD kResults = 0xFF3060C0, kState = 0xFFC03020;
  // Makes a solid-coloured frame under a parent, standing in for real content so that one pixel
  // tells which layer is in front.
  auto box = [](IPwElement* pParent, const wchar_t* name, const wchar_t* anchor, SIZE size, DWORD argb) {
    CComPtr<IPwElement> sp;
    // EXPECT rather than ASSERT, because a fatal GoogleTest assertion needs a function returning
    // void and this lambda returns the element.
    EXPECT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &sp), S_OK);
    sp->Create(pParent, nullptr);
    sp->SetName(name);
    sp->SetAnchor(anchor);
    sp->SetSize(size.cx, size.cy);
    CComPtr<IPwColorBrush> spBrush;
    Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &spBrush);
    spBrush->SetColor(argb);
    sp->SetBackground(spBrush);
    return sp;
  };
  // Root and holder both start hidden; each must be shown, or the state box would be neither drawn
  // nor hit.
  Root()->SetHidden(FALSE);
  box(At(L"FilterResultPanel"), L"cards", L"TOPLEFT", SIZE{1180, 600}, kResults);
  At(L"ChannelListEmptyStackPanelHolder")->SetHidden(FALSE);
  CComPtr<IPwElement> spState = box(At(L"ChannelListEmptyStackPanelHolder"), L"state", L"CENTER", SIZE{120, 60}, kState);
  // The boxes were only just added, so their rectangles are read after a layout pass has placed
  // them.
  lx::plat::PwLayoutNow();
  RECT rcState{}, rcRoot{};
  spState->GetWindowRect(&rcState);
  Root()->GetWindowRect(&rcRoot);
  // An empty rectangle would make the centre below meaningless, so the test stops here.
  ASSERT_GT(rcState.right - rcState.left, 0);
  // Window coordinates, as the hit test takes them. A state box from 530 to 650 gives a centre x
  // of 590.
  const POINT centre{(rcState.left + rcState.right) / 2, (rcState.top + rcState.bottom) / 2};
  const std::vector<CComPtr<IPwElement>> chain = lx::plat::PwHitTest(Root(), centre);
  // Calling back() on an empty vector is undefined, hence the fatal check first.
  ASSERT_FALSE(chain.empty());
  EXPECT_EQ(NameOf(chain.back()), L"state");
  cairo_surface_t* picture = lx::plat::PwRenderElement(Root());
  ASSERT_TRUE(picture);
  // The picture starts at the root's own corner, so the root's window position is subtracted from
  // the point.
  EXPECT_EQ(PixelOf(picture, centre.x - rcRoot.left, centre.y - rcRoot.top), kState);
  // Twenty pixels left of the state box is still within the results. For a box starting at 530 the
  // sample is at 510. The holder fills its parent, so this also shows that the holder itself
  // paints nothing over the cards.
  EXPECT_EQ(PixelOf(picture, rcState.left - rcRoot.left - 20, centre.y - rcRoot.top), kResults)
      << "beside the state the results show";
  // Released only after the last pixel is read, since PixelOf reads the surface's own memory.
  cairo_surface_destroy(picture);
}

TEST_F(UIChannelListPageTest, HiddenElementsAndMarginsAreAsTheirUsersExpect) {
  // Each row gives a name, whether the element starts hidden, and its margins. The hidden flag is
  // the element's own: FilterOptionDockPanel is expected as not hidden although it lies below the
  // hidden ChannelListPage.
  ExpectLooks(
      {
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
      },
      ByKeptName());
}

// The page, its dock panel and the empty-state holder take their parents'
// whole area; the docked and anchored elements do not.
TEST_F(UIChannelListPageTest, ThePageTheDockPanelAndTheEmptyHolderFillTheirParents) {
  // The false rows matter as much as the true ones: the holder and FilterResultPanel share a
  // parent, but only the holder may cover it entirely.
  ExpectFillsParent({{L"ChannelListPage", true},
                     {L"FilterDockPanel", true},
                     {L"ChannelListEmptyStackPanelHolder", true},
                     {L"FilterOptionDockPanel", false},
                     {L"FilterResultStackPanel", false},
                     {L"FilterResultFrame", false},
                     {L"FilterResultPanel", false}});
}

TEST_F(UIChannelListPageTest, TheFoldButtonTogglesBetweenItsTwoImageSets) {
  // The query yields null if the element is not a button, which the next line catches before any
  // call through it.
  CComQIPtr<IPwButton> spFold(At(L"stretch_filter_panel"));
  ASSERT_TRUE(spFold);
  CComBSTR bstrTip;
  spFold->GetToolTip(&bstrTip);
  EXPECT_EQ(bstrTip, L"收起选项");
  CComBSTR bstrCaption;
  spFold->GetCaption(&bstrCaption);
  EXPECT_EQ(bstrCaption.Length(), 0u);
  // The state number selects the normal, hover or down picture, and the checked flag switches from
  // the collapse set to the expand set. Paths are compared exactly; the eight backslashes in each
  // literal are four in the string.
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
    // A null BSTR counts as empty text, but building a std::wstring from a null pointer is
    // undefined, hence the fallback.
    EXPECT_EQ(std::wstring(bstr.m_str ? bstr.m_str : L""), i.path) << i.state << " " << i.checked;
  }
  m_layout->GetRoot()->SetHidden(FALSE);
  // Starts as the opposite of the expected value, so a GetChecked that writes nothing fails the
  // test. The same holds after each click, as the variable still has the previous state.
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

// A folded panel checks its fold button: the hover text then offers to open it.
TEST_F(UIChannelListPageTest, TheFoldButtonsHoverTextFollowsItsState) {
  CComQIPtr<IPwButton> spFold(At(L"stretch_filter_panel"));
  ASSERT_TRUE(spFold);
  m_layout->GetRoot()->SetHidden(FALSE);
  // The third row goes back to unchecked to show that the text follows the state both ways instead
  // of changing once.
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
  // The loop ends unchecked, so this one click checks the button. The text must therefore follow a
  // pointer click as well as SetChecked.
  ASSERT_EQ(lx::plat::PwPointerClick(At(L"stretch_filter_panel")), S_OK);
  CComBSTR bstrTip;
  spFold->GetToolTip(&bstrTip);
  EXPECT_EQ(std::wstring(bstrTip.m_str ? bstrTip.m_str : L""), L"展开选项") << "after a click that folds";
}

TEST_F(UIChannelListPageTest, RenamedElementsAreNoLongerFoundByTheirLayoutNames) {
  IPwElement* root = m_layout->GetRoot();
  CComPtr<IPwElement> spFound;
  m_frame->FindChild(CComBSTR(L"ChannelListPage"), &spFound);
  EXPECT_EQ(spFound.p, root);
  root->SetName(L"m_pFrame");
  // CComPtr expects to be empty when its address is taken, and a leftover pointer could be
  // mistaken for a found element.
  spFound.Release();
  m_frame->FindChild(CComBSTR(L"ChannelListPage"), &spFound);
  EXPECT_FALSE(spFound);
  CComPtr<IPwElement> spOption;
  // This element lies below FilterOptionDockPanel, so the search has to reach past the root's
  // direct children.
  root->FindChild(CComBSTR(L"FilterOptionPanel"), &spOption);
  ASSERT_TRUE(spOption);
  spOption->SetName(L"m_pFilterFrame");
  spOption.Release();
  root->FindChild(CComBSTR(L"FilterOptionPanel"), &spOption);
  EXPECT_FALSE(spOption);
}

TEST_F(UIChannelListPageTest, BuildsWithoutAParent) { ExpectBuildsWithoutAParent(); }

}  // namespace
