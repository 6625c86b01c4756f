// The notice panels of the poster grid: each builds its whole tree, keeps its
// named elements and matches its reviewed dump
// (tests/PosterCards/MoviesControlsPanels/<class>.golden.txt).
#include "PosterCards/UIUpdataEmptyBigPanel.h"
#include "PosterCards/UIUpdataEmptySmallPanel.h"
#include "PosterCards/UIVideoEmptyPanel.h"
#include "PosterCards/UIVideoEmptyPanel_nba_match_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PosterCards/CardLayoutDump.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/LayoutMaker.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;
using lx::testing::NameOf;

// These dumps lie in a folder of their own, so the path is put together here from LX_SOURCE_DIR
// and the panel's file name instead of going through ExpectCardGolden.
void ExpectPanelGolden(const std::string& dump, const std::string& file, const wchar_t* layout) {
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/PosterCards/MoviesControlsPanels/" + file;
  lx::testing::ExpectGoldenFile(dump, path, {layout});
}

class UIMoviesControlsPanelsTest : public lx::testing::CardLayoutFixture {};

TEST_F(UIMoviesControlsPanelsTest, EveryPanelBuildsItsTreeAndMatchesItsDump) {
  struct Case {
    const char* file;
    std::function<LayoutPtr()> make;
    const wchar_t* root;
    // Compared with GetElement index by index, so the order counts as well as the names.
    std::vector<std::wstring> kept;  // the named elements the layout keeps, root first
    // The whole tree, including elements the layout does not keep: the big panel keeps 3 of its 4.
    long elements;
  };
  const Case cases[] = {
      {"UIUpdataEmptyBigPanel", MakeLayout<ui::UIUpdataEmptyBigPanel>, L"UpdataEmptyBigPanel",
       {L"UpdataEmptyBigPanel", L"stackpanel", L"EmptyBigpic"}, 4},
      {"UIUpdataEmptySmallPanel", MakeLayout<ui::UIUpdataEmptySmallPanel>, L"UpdataEmptySmallPanel",
       {L"UpdataEmptySmallPanel", L"stackpanel", L"EmptySmallpic"}, 4},
      {"UIVideoEmptyPanel_nba_match_list", MakeLayout<ui::UIVideoEmptyPanel_nba_match_list>,
       L"VideoEmptyPanel_nba_match_list", {L"VideoEmptyPanel_nba_match_list", L"txtTitle"}, 3},
      {"UIVideoEmptyPanel", MakeLayout<ui::UIVideoEmptyPanel>, L"VideoEmptyPanel",
       {L"VideoEmptyPanel", L"txtTitle", L"btnReload"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A separate frame per panel, destroyed at the end of the turn, so no panel is built beside
    // the remains of another.
    CComPtr<IPwElement> parent;
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent), S_OK);
    parent->Create(m_parent, nullptr);
    // The same size for all four panels, so whatever they derive from their parent starts from 600
    // by 320.
    parent->SetSize(600, 320);
    LayoutPtr layout = c.make();
    ASSERT_EQ(layout->Create(parent), 1);
    IPwElement* root = layout->GetRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(NameOf(root), c.root);
    EXPECT_EQ(lx::testing::CountCardElements(root), c.elements);
    // Begins at the parent, so an update left open on it is reported too.
    EXPECT_TRUE(lx::testing::OpenCardElements(parent).empty());
    // Asserted before the loop, since that uses one index on both lists.
    ASSERT_EQ(layout->GetElementCount(), c.kept.size());
    for (std::size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(NameOf(layout->GetElement(i)), c.kept[i]) << i;
    ExpectPanelGolden(lx::testing::DumpCardLayout(root), std::string(c.file) + ".golden.txt", layout->GetLayoutName());
    parent->Destroy();
  }
}

}  // namespace
