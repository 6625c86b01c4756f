// The two hot-category bar layouts: each builds its whole tree under its
// parent, keeps its named elements in build order, matches its reviewed dump
// (tests/Filters/FilterLayouts/<class>.golden.txt) and stops at the first
// element that cannot be made; only the column bar has the rank sorts.
#include "Filters/UIHotFilterPanel.h"
#include "Filters/UITopHotFilterPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pw/PwSlots.h"
#include "pw/PwUtil.h"
#include "PosterCards/CardLayoutDump.h"
#include "PosterCards/CardTestSupport.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/LayoutMaker.h"
#include "UtilPw.h"

namespace {

using lx::testing::LayoutPtr;
using lx::testing::MakeLayout;
using lx::testing::NameOf;

// Runs the same checks over two related bar layouts, driven by a table of expectations. Each row
// supplies a factory, the kept names and the flags in which the layouts differ, and its file name
// also selects the reviewed dump. One test builds both normally, one reads the checked captions of
// the rank buttons, and one injects a creation failure and inspects the partial tree. Every build
// gets its own parent, destroyed when its checks are done.
struct LayoutCase {
  const char* file;
  // A factory rather than an instance, so each test builds from a new layout object.
  std::function<LayoutPtr()> make;
  std::vector<std::wstring> kept;  // root first
  bool rankSorts;
  bool rootHidden;
};

// The two rows share their first five elements apart from the root's name. The first layout then
// adds six for the rank sorts, giving 11 against 5.
const LayoutCase kLayouts[] = {
    {"UIHotFilterPanel", MakeLayout<ui::UIHotFilterPanel>,
     {L"HotFilterPanel", L"TopHotFilterStackPanel", L"TopHotFilterResFrame", L"TopHotFilterFrame",
      L"HotFilterStackPanel", L"RankSortStackPanel", L"hot_rank", L"Separator0", L"week_rank", L"Separator1",
      L"day_rank"},
     true, false},
    {"UITopHotFilterPanel", MakeLayout<ui::UITopHotFilterPanel>,
     {L"TopHotFilterPanel", L"TopHotFilterStackPanel", L"TopHotFilterResFrame", L"TopHotFilterFrame",
      L"HotFilterStackPanel"},
     false, true},
};

class UIHotFilterPanelsTest : public lx::testing::CardLayoutFixture {
 protected:
  CComPtr<IPwElement> MakeParent() {
    CComPtr<IPwElement> parent;
    // Non-fatal because this helper returns a value, which GoogleTest's fatal assertions do not
    // allow.
    EXPECT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent), S_OK);
    parent->Create(m_parent, nullptr);
    parent->SetSize(1000, 100);
    return parent;
  }
};

TEST_F(UIHotFilterPanelsTest, EachLayoutBuildsItsTreeAndMatchesItsDump) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.file);
    CComPtr<IPwElement> parent = MakeParent();
    LayoutPtr layout = c.make();
    ASSERT_EQ(layout->Create(parent), 1);
    IPwElement* root = layout->GetRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(NameOf(root), c.kept[0]);
    // Counts the elements in the tree, not the kept ones; both numbers must agree, so an extra
    // element that was not kept would show up here.
    EXPECT_EQ(lx::testing::CountCardElements(root), static_cast<long>(c.kept.size()));
    EXPECT_TRUE(lx::testing::OpenCardElements(parent).empty()) << "an update left open";
    // Fatal, since the loop below indexes the layout by position.
    ASSERT_EQ(layout->GetElementCount(), c.kept.size());
    for (std::size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(NameOf(layout->GetElement(i)), c.kept[i]) << i;
    BOOL bHidden = FALSE;
    root->GetHidden(&bHidden);
    EXPECT_EQ(bHidden != FALSE, c.rootHidden);
    // The rank sorts come as a whole: all four names must be found in the first layout and none of
    // them in the second.
    for (const wchar_t* name : {L"RankSortStackPanel", L"hot_rank", L"week_rank", L"day_rank"}) {
      CComPtr<IPwElement> e;
      root->FindChild(name, &e);
      EXPECT_EQ(e != nullptr, c.rankSorts) << lx::WideToUtf8(name);
    }
    const std::string path = std::string(LX_SOURCE_DIR) + "/tests/Filters/FilterLayouts/" + c.file + ".golden.txt";
    lx::testing::ExpectGoldenFile(lx::testing::DumpCardLayout(root), path, {layout->GetLayoutName()});
    parent->Destroy();
  }
}

TEST_F(UIHotFilterPanelsTest, EachRankSortButtonShowsItsCaptionWhenChecked) {
  struct Case {
    const wchar_t* name;
    const wchar_t* caption;
  };
  const Case kCases[] = {{L"hot_rank", L"热度榜"}, {L"week_rank", L"播放榜"}, {L"day_rank", L"新上榜"}};
  CComPtr<IPwElement> parent = MakeParent();
  LayoutPtr layout = MakeLayout<ui::UIHotFilterPanel>();
  ASSERT_EQ(layout->Create(parent), 1);
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    CComPtr<IPwButton> button;
    ASSERT_TRUE(FindChild<IPwButton>(layout->GetRoot(), c.name, &button));
    PwSlotValue checked;
    // Reads the stored caption for the checked state directly, before the state is changed. The
    // later GetCaption call then shows that the button really displays it.
    ASSERT_EQ(button->GetSlot(282, &checked), S_OK) << "no caption for the checked state";
    EXPECT_EQ(checked, PwSlotValue::MakeText(c.caption));
    // The test makes the button checkable itself, so it does not depend on the layout having done
    // so.
    button->SetCheckable(TRUE);
    button->SetChecked(TRUE);
    CComBSTR caption;
    button->GetCaption(&caption);
    EXPECT_EQ(std::wstring(lx::com::BstrView(caption.m_str)), c.caption);
  }
  parent->Destroy();
}

TEST_F(UIHotFilterPanelsTest, AFailedElementStopsTheBuild) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.file);
    CComPtr<IPwElement> parent = MakeParent();
    // The category stack panel is the first stack panel of both.
    lx::plat::PwFailCreate(__uuidof(IPwStackPanel), 0);
    LayoutPtr layout = c.make();
    // TopHotFilterStackPanel comes earlier in the build but is not hit by the failure: despite its
    // name, it is not created as an IPwStackPanel.
    EXPECT_EQ(layout->Create(parent), 0);
    // Must be lifted inside the loop, before the next round makes its parent and layout.
    lx::plat::PwResetCreateFailures();
    ASSERT_TRUE(layout->GetRoot());
    CComPtr<IPwElement> e;
    layout->GetRoot()->FindChild(L"HotFilterStackPanel", &e);
    EXPECT_FALSE(e);
    // The pointer can be reused without a release because the check above expects it to be empty.
    // The second layout has no day_rank even when it builds fully, so this search tells something
    // only for the first.
    layout->GetRoot()->FindChild(L"day_rank", &e);
    EXPECT_FALSE(e) << "nothing after the failure";
    // The failed panel's ancestors stay open.
    EXPECT_EQ(lx::testing::OpenCardElements(parent),
              (std::vector<std::string>{lx::WideToUtf8(c.kept[0]), "TopHotFilterStackPanel", "TopHotFilterResFrame"}));
    // TopHotFilterFrame was made before the failure but is not in the open list: it was already
    // closed and is not an ancestor of the failed panel.
    parent->Destroy();
  }
}

}  // namespace
