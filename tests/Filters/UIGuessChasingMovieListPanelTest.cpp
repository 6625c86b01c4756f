// The guess-chase list's layout: its ten named elements in build order, the
// sort and filter rows with their titles and the result count, the results
// panel below, its reviewed dump
// (tests/Filters/FilterLayouts/UIGuessChasingMovieListPanel.golden.txt), and
// a build stopped by an element that cannot be made.
#include "Filters/UIGuessChasingMovieListPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pw/PwUtil.h"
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

// Builds the guess-chase list under a fresh 1200 by 400 frame, once normally and once with an
// injected creation failure. The normal run compares names, texts and the dump, and expects no
// element left open for update. The failure run checks what a stopped build leaves behind: earlier
// elements remain, later ones are absent, and the ancestors of the failed one are still open. Each
// test destroys its own parent at the end.
class UIGuessChasingMovieListPanelTest : public lx::testing::CardLayoutFixture {
 protected:
  CComPtr<IPwElement> MakeParent() {
    CComPtr<IPwElement> parent;
    // Not a fatal assertion, since GoogleTest allows those only in functions returning void.
    EXPECT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &parent), S_OK);
    parent->Create(m_parent, nullptr);
    parent->SetSize(1200, 400);
    return parent;
  }
};

TEST_F(UIGuessChasingMovieListPanelTest, BuildsItsTreeAndMatchesItsDump) {
  CComPtr<IPwElement> parent = MakeParent();
  LayoutPtr layout = MakeLayout<ui::UIGuessChasingMovieListPanel>();
  ASSERT_EQ(layout->Create(parent), 1);
  const std::vector<std::wstring> kept = {L"GuessChasingMovieListPanel", L"filterPanel",   L"sortPanel",
                                          L"sortTitle",                  L"sortButtonStackPanel",
                                          L"selectPanel",                L"selectTitle", L"selectButtonStackPanel",
                                          L"totalMovieNum",              L"GuessChasingFilterResultPanel"};
  ASSERT_EQ(layout->GetElementCount(), kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(NameOf(layout->GetElement(i)), kept[i]) << i;
  // Equal to the number of kept names, so the tree holds no further element that the layout does
  // not keep.
  EXPECT_EQ(lx::testing::CountCardElements(layout->GetRoot()), 10);
  EXPECT_EQ(TextOf(layout->GetElement(3)), L"排序：");
  EXPECT_EQ(TextOf(layout->GetElement(6)), L"筛选：");
  EXPECT_EQ(TextOf(layout->GetElement(8)), L"");
  EXPECT_TRUE(lx::testing::OpenCardElements(parent).empty());
  const std::string path =
      std::string(LX_SOURCE_DIR) + "/tests/Filters/FilterLayouts/UIGuessChasingMovieListPanel.golden.txt";
  lx::testing::ExpectGoldenFile(lx::testing::DumpCardLayout(layout->GetRoot()), path, {layout->GetLayoutName()});
  parent->Destroy();
}

TEST_F(UIGuessChasingMovieListPanelTest, AFailedElementStopsTheBuild) {
  CComPtr<IPwElement> parent = MakeParent();
  // The fifth stack panel is "selectPanel".
  lx::plat::PwFailCreate(__uuidof(IPwStackPanel), 4);
  LayoutPtr layout = MakeLayout<ui::UIGuessChasingMovieListPanel>();
  // The failure index counts from zero: with 4, four stack panels are made and the fifth fails, so
  // Create reports 0.
  EXPECT_EQ(layout->Create(parent), 0);
  // Lifted straight after the build so that the injected failure cannot affect elements made
  // later.
  lx::plat::PwResetCreateFailures();
  ASSERT_TRUE(layout->GetRoot());
  // selectPanel is the failed element itself; the other three follow it in build order and must
  // not have been attempted.
  for (const wchar_t* name : {L"selectPanel", L"selectTitle", L"totalMovieNum", L"GuessChasingFilterResultPanel"}) {
    CComPtr<IPwElement> e;
    layout->GetRoot()->FindChild(name, &e);
    EXPECT_FALSE(e) << lx::WideToUtf8(name);
  }
  // sortButtonStackPanel precedes the failure, so it is kept. Its branch was already finished,
  // which is why sortPanel is missing from the open list below.
  CComPtr<IPwElement> e;
  layout->GetRoot()->FindChild(L"sortButtonStackPanel", &e);
  EXPECT_TRUE(e) << "what came before stays";
  // The failed panel's ancestors stay open.
  EXPECT_EQ(lx::testing::OpenCardElements(parent),
            (std::vector<std::string>{"GuessChasingMovieListPanel", "filterPanel"}));
  parent->Destroy();
}

}  // namespace
