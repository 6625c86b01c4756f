// The notice panels of the poster grid: each builds its whole tree, keeps its
// named elements and matches its reviewed dump
// (tests/VideoStorePanel/MoviesControlsPanels/<class>.golden.txt).
#include "VideoStorePanel/UIUpdataEmptyBigPanel.h"
#include "VideoStorePanel/UIUpdataEmptySmallPanel.h"
#include "VideoStorePanel/UIVideoEmptyPanel.h"
#include "VideoStorePanel/UIVideoEmptyPanel_nba_match_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VideoStorePanel/MovieTemplate/CardLayoutDump.h"
#include "VideoStorePanel/GoldenFile.h"

namespace {

using LayoutPtr = std::shared_ptr<lx_meta::pw::UILayoutElement>;

// Builds four layout classes from one case table, each under its own new 600 by 320 frame, and
// checks the root name, the element count, the kept elements and the text dump. Make turns a
// layout class into a plain function returning LayoutPtr, so that unrelated classes fit the same
// std::function column. Each tree is checked and dumped while its parent is alive; the parent is
// destroyed last in each round.
template <typename T>
LayoutPtr Make() {
  return lx_meta::pw::MakeUIElement<T>();
}

// The CComBSTR owns the string GetName hands out and frees it on return. A null element or a null
// BSTR gives an empty string, so a missing element shows up as a name mismatch and not as a crash.
std::wstring NameOf(IPwElement* e) {
  CComBSTR name;
  if (e) e->GetName(&name);
  return name.m_str ? std::wstring(name.m_str) : L"";
}

void ExpectPanelGolden(const std::string& dump, const std::string& file, const wchar_t* layout) {
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/VideoStorePanel/MoviesControlsPanels/" + file;
  lx::testing::ExpectGoldenFile(dump, path, {layout});
}

class UIMoviesControlsPanelsTest : public lx::testing::CardLayoutFixture {};

TEST_F(UIMoviesControlsPanelsTest, EveryPanelBuildsItsTreeAndMatchesItsDump) {
  struct Case {
    const char* file;
    std::function<LayoutPtr()> make;
    const wchar_t* root;
    std::vector<std::wstring> kept;  // the named elements the layout keeps, root first
    // Counted from the root over the tree, so it can exceed the kept list: UIUpdataEmptyBigPanel
    // has 4 elements and keeps 3.
    long elements;
  };
  const Case cases[] = {
      {"UIUpdataEmptyBigPanel", Make<ui::UIUpdataEmptyBigPanel>, L"UpdataEmptyBigPanel",
       {L"UpdataEmptyBigPanel", L"stackpanel", L"EmptyBigpic"}, 4},
      {"UIUpdataEmptySmallPanel", Make<ui::UIUpdataEmptySmallPanel>, L"UpdataEmptySmallPanel",
       {L"UpdataEmptySmallPanel", L"stackpanel", L"EmptySmallpic"}, 4},
      {"UIVideoEmptyPanel_nba_match_list", Make<ui::UIVideoEmptyPanel_nba_match_list>,
       L"VideoEmptyPanel_nba_match_list", {L"VideoEmptyPanel_nba_match_list", L"txtTitle"}, 3},
      {"UIVideoEmptyPanel", Make<ui::UIVideoEmptyPanel>, L"VideoEmptyPanel",
       {L"VideoEmptyPanel", L"txtTitle", L"btnReload"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CComPtr<IPwElement> parent;
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent), S_OK);
    parent->Create(m_parent, nullptr);
    parent->SetSize(600, 320);
    LayoutPtr layout = c.make();
    ASSERT_EQ(layout->Create(parent), 1);
    IPwElement* root = layout->GetRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(NameOf(root), c.root);
    EXPECT_EQ(lx::testing::CountCardElements(root), c.elements);
    EXPECT_TRUE(lx::testing::OpenCardElements(parent).empty());
    // Has to stop the test on a mismatch, because the loop below indexes GetElement by the
    // expected size.
    ASSERT_EQ(layout->GetElementCount(), c.kept.size());
    for (std::size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(NameOf(layout->GetElement(i)), c.kept[i]) << i;
    ExpectPanelGolden(lx::testing::DumpCardLayout(root), std::string(c.file) + ".golden.txt", layout->GetLayoutName());
    parent->Destroy();
  }
}

}  // namespace
