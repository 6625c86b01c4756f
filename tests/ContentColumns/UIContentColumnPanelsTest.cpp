// The panels the album row and the guess-chase row build themselves: each
// builds its whole tree, keeps its named elements, matches its reviewed dump
// (tests/ContentColumns/ContentColumnPanels/<class>.golden.txt) and stops
// with only its root when its stack panel cannot be made.
#include "ContentColumns/UIAlbumEmptyPanel.h"
#include "ContentColumns/UIGuessChasingPanel.h"
#include "PosterCards/UIVideoEmptyPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pw/PwUtil.h"
#include "PosterCards/CardLayoutDump.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/LayoutMaker.h"

namespace {

using lx::testing::ChildNames;
using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;
using lx::testing::NameOf;

// Builds three panels through their own factories and checks them twice: as whole trees, and as
// what is left when a stack panel cannot be created. The tables hold a factory instead of a
// finished layout, so a pass makes a new layout under a parent of its own. Create has to run
// first; the root, the kept elements and the tree are then read back from the layout. A last test
// reads a pointer flag from elements of the album panel.
struct PanelCase {
  const char* file;
  std::function<LayoutPtr()> make;
  std::vector<std::wstring> kept;  // root first
  // Counted from the root, itself included: the album panel has the root, one stack panel and its
  // three children, 1 + 1 + 3 = 5, while the guess-chasing panel is a chain of three.
  long elements;
  // Children of the root, and of its first child.
  std::vector<std::wstring> rootChildren;
  std::vector<std::wstring> innerChildren;
};

const PanelCase kPanels[] = {
    {"UIAlbumEmptyPanel", MakeLayout<ui::UIAlbumEmptyPanel>, {L"AlbumEmptyPanel", L"EmptySmallpic", L"btnReload"}, 5,
     {L"__IPwStackPanel_1"}, {L"EmptySmallpic", L"__Static_1", L"btnReload"}},
    {"UIGuessChasingPanel", MakeLayout<ui::UIGuessChasingPanel>,
     {L"GuessChasingPanel", L"GuessChasingFrame", L"MovieListStackPanel"}, 3, {L"GuessChasingFrame"},
     {L"MovieListStackPanel"}},
    {"UIVideoEmptyPanel", MakeLayout<ui::UIVideoEmptyPanel>, {L"VideoEmptyPanel", L"txtTitle", L"btnReload"}, 4,
     {L"__IPwStackPanel_1"}, {L"txtTitle", L"btnReload"}},
};

class UIContentColumnPanelsTest : public lx::testing::CardLayoutFixture {
 protected:
  // Hands out a new 1000 x 300 frame under m_parent, so the frame's child list holds nothing but
  // what the layout under test adds.
  CComPtr<IPwElement> MakeParent() {
    CComPtr<IPwElement> parent;
    EXPECT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent), S_OK);
    parent->Create(m_parent, nullptr);
    parent->SetSize(1000, 300);
    return parent;
  }
};

TEST_F(UIContentColumnPanelsTest, EveryPanelBuildsItsTreeAndMatchesItsDump) {
  for (const PanelCase& c : kPanels) {
    SCOPED_TRACE(c.file);
    CComPtr<IPwElement> parent = MakeParent();
    LayoutPtr layout = c.make();
    ASSERT_EQ(layout->Create(parent), 1);
    IPwElement* root = layout->GetRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(ChildNames(parent), std::vector<std::wstring>{c.kept[0]});
    EXPECT_EQ(lx::testing::CountCardElements(root), c.elements);
    EXPECT_TRUE(lx::testing::OpenCardElements(parent).empty());
    ASSERT_EQ(layout->GetElementCount(), c.kept.size());
    for (std::size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(NameOf(layout->GetElement(i)), c.kept[i]) << i;
    EXPECT_EQ(ChildNames(root), c.rootChildren);
    CComPtr<IPwElement> first;
    root->GetChildAt(0, &first);
    EXPECT_EQ(ChildNames(first), c.innerChildren);
    const std::string path =
        std::string(LX_SOURCE_DIR) + "/tests/ContentColumns/ContentColumnPanels/" + c.file + ".golden.txt";
    lx::testing::ExpectGoldenFile(lx::testing::DumpCardLayout(root), path, {layout->GetLayoutName()});
    parent->Destroy();
  }
}

TEST_F(UIContentColumnPanelsTest, WithoutItsStackPanelAPanelStopsWithOnlyItsRoot) {
  const struct {
    const char* file;
    std::function<LayoutPtr()> make;
    int skip;  // stack panels made before the one that fails
  } cases[] = {
      {"UIAlbumEmptyPanel", MakeLayout<ui::UIAlbumEmptyPanel>, 0},
      {"UIVideoEmptyPanel", MakeLayout<ui::UIVideoEmptyPanel>, 0},
      // The root is the first stack panel; the second one fails.
      {"UIGuessChasingPanel", MakeLayout<ui::UIGuessChasingPanel>, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CComPtr<IPwElement> parent = MakeParent();
    // Set after MakeParent and before Create, so the count runs over the layout's own stack
    // panels. With a skip of 1 the guess-chasing root is still made and the next stack panel
    // fails.
    lx::plat::PwFailCreate(__uuidof(IPwStackPanel), c.skip);
    LayoutPtr layout = c.make();
    EXPECT_EQ(layout->Create(parent), 0);
    // Lifted before the next pass, whose own skip count has to start afresh.
    lx::plat::PwResetCreateFailures();
    IPwElement* root = layout->GetRoot();
    // Create has answered 0, yet the root must still be reachable through the layout.
    ASSERT_TRUE(root);
    CComPtr<IPwElement> reload;
    root->FindChild(L"btnReload", &reload);
    EXPECT_FALSE(reload);
    parent->Destroy();
  }
}

TEST_F(UIContentColumnPanelsTest, OnlyTheReloadButtonOfTheAlbumPanelTakesThePointer) {
  CComPtr<IPwElement> parent = MakeParent();
  LayoutPtr layout = MakeLayout<ui::UIAlbumEmptyPanel>();
  ASSERT_EQ(layout->Create(parent), 1);
  const struct {
    const wchar_t* name;
    // 1 lets the pointer pass through the element, 0 makes the element take it.
    LONG through;
  } cases[] = {{L"EmptySmallpic", 1}, {L"__Static_1", 1}, {L"btnReload", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << lx::WideToUtf8(c.name));
    CComPtr<IPwElement> e;
    layout->GetRoot()->FindChild(c.name, &e);
    ASSERT_TRUE(e);
    PwSlotValue v;
    e->GetSlot(PwSlot::ElementFlag176, &v);
    EXPECT_EQ(v.AsInt(), c.through);
  }
  parent->Destroy();
}

}  // namespace
