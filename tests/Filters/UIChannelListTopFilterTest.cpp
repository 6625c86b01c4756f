// The top filter bar's layout: its named elements in build order, what starts
// hidden, the sort row's order (label, four sort buttons, fold button, tags)
// with the option rows after it, the docked panel, and its reviewed dump
// (tests/Filters/FilterLayouts/UIChannelListTopFilter.golden.txt).
#include "Filters/UIChannelListTopFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Filters/ChannelListLayoutFixture.h"

namespace {

using lx::testing::ChildNames;
using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;
using lx::testing::NameOf;
using lx::testing::TextOf;

using UIChannelListTopFilterTest = lx::testing::CardLayoutFixture;

// Builds the top bar under a temporary 1200 by 200 frame and compares the result with an expected
// list, a few child lists, hidden flags, a dock value and the reviewed dump. The kept-element list
// drives the test: its positions serve as indices for the later lookups. Success of Create and the
// element count are therefore checked fatally before anything is indexed.
TEST_F(UIChannelListTopFilterTest, BuildsTheBarsTreeAndMatchesItsDump) {
  CComPtr<IPwElement> parent;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent), S_OK);
  parent->Create(m_parent, nullptr);
  parent->SetSize(1200, 200);
  LayoutPtr layout = MakeLayout<ui::UIChannelListTopFilter>();
  ASSERT_EQ(layout->Create(parent), 1);
  // Inserting or moving a name shifts the indices used below: 1 is FilterDockPanel, 3 is
  // FilterOptionPanel, 5 is FilterSortPanel and 6 is the label.
  const std::vector<std::wstring> kept = {
      L"ChannelListTopFilter", L"FilterDockPanel",      L"FilterOptionDockPanel", L"FilterOptionPanel",
      L"nametext",             L"FilterSortPanel",      L"text",                  L"TopItem_Btn1",
      L"TopItem_Btn2",         L"TopItem_Btn3",         L"TopItem_Btn4",          L"stretch_filter_panel",
      L"FilterSelectedPanel",  L"FilterTypePanel",      L"FilterResultRichStatic"};
  ASSERT_EQ(layout->GetElementCount(), kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(NameOf(layout->GetElement(i)), kept[i]) << i;
  IPwElement* root = layout->GetRoot();
  EXPECT_EQ(ChildNames(root), (std::vector<std::wstring>{L"FilterDockPanel", L"FilterResultRichStatic"}));
  EXPECT_EQ(ChildNames(layout->GetElement(3)),
            (std::vector<std::wstring>{L"nametext", L"FilterSortPanel", L"FilterTypePanel"}));
  EXPECT_EQ(ChildNames(layout->GetElement(5)),
            (std::vector<std::wstring>{L"text", L"TopItem_Btn1", L"TopItem_Btn2", L"TopItem_Btn3", L"TopItem_Btn4",
                                       L"stretch_filter_panel", L"FilterSelectedPanel"}));
  EXPECT_EQ(TextOf(layout->GetElement(6)), L"排  序");
  struct Hidden {
    std::size_t index;
    bool hidden;
  };
  // Indices into kept: the root, nametext, TopItem_Btn1 and TopItem_Btn4 start hidden, while the
  // fold button (11) and FilterResultRichStatic (14) do not, even though their root is hidden.
  for (const Hidden& h : {Hidden{0, true}, Hidden{4, true}, Hidden{7, true}, Hidden{10, true}, Hidden{11, false},
                          Hidden{14, false}}) {
    BOOL b = FALSE;
    layout->GetElement(h.index)->GetHidden(&b);
    EXPECT_EQ(b != FALSE, h.hidden) << lx::WideToUtf8(kept[h.index]);
  }
  CComQIPtr<IPwDockPanel> spDock(layout->GetElement(1));
  ASSERT_TRUE(spDock);
  // Starts at a value other than the expected 2, so a call that writes nothing cannot pass.
  LONG nDock = -1;
  spDock->GetChildDock(layout->GetElement(2), &nDock);
  EXPECT_EQ(nDock, 2);
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/Filters/FilterLayouts/UIChannelListTopFilter.golden.txt";
  lx::testing::ExpectGoldenFile(lx::testing::DumpCardLayout(root), path, {layout->GetLayoutName()});
  // Comes last because the dump and the lookups above read the tree under this parent.
  parent->Destroy();
}

}  // namespace
