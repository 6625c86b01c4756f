// The star avatar row of mode 32: avatars per page by width, paging by the
// arrows, a resize keeping the offset, rebinds and the callbacks the cards
// keep.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "pw/testing/PwTestDriver.h"
#include "ContentColumns/ColumnStarHeadControls.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "PosterCards/CardTestSupport.h"
#include "PosterCards/MovieTemplate.h"
#include "Reports/SharedReportInstance.h"
#include "tallow/ElementReporter.h"

namespace {

using namespace lx::testing;

// module -> entry 0 -> sub-list 0 -> n avatars "s0", "s1", ...
CComPtr<IRkData> MakeStarModule(int n) {
  CComPtr<IRkData> spModule = MakeRecord(nullptr);
  CComPtr<IRkData> spEntry = MakeRecord(spModule);
  CComPtr<IRkData> spSub = MakeRecord(spEntry);
  for (int i = 0; i < n; ++i) MakeRecord(spSub, {{L"cid", (L"s" + std::to_wstring(i)).c_str()}});
  return spModule;
}

class ColumnStarHeadControlsTest : public ContentColumnFixture {
 protected:
  void Make(IRkData* pModule, int nColumns) {
    ASSERT_TRUE(m_stars.Create(m_spStack, pModule, nColumns, 1, &m_page, &m_column));
  }
  std::vector<std::wstring> Shown() const {
    std::vector<std::wstring> v;
    for (const auto& sp : m_stars.GetCards()) {
      if (sp->IsHidden() || !sp->GetItem()) continue;
      CComBSTR bstr;
      sp->GetItem()->GetString(L"cid", &bstr, L"");
      v.push_back(bstr.str());
    }
    return v;
  }
  std::wstring First() const { return Shown().empty() ? L"" : Shown().front(); }
  void Prev() { lx::testing::Click(m_stars.GetPreviousButton()); }
  void Next() { lx::testing::Click(m_stars.GetNextButton()); }
  CContentPageDouble m_page;
  CContentColumnDouble m_column{32};
  CColumnStarHeadControls m_stars;
};

TEST_F(ColumnStarHeadControlsTest, AvatarsPerPageAndTheirWidthFollowTheColumns) {
  struct Case {
    int nColumns;
    int nPerPage;
    int nCardWidth;
  };
  const Case cases[] = {{4, 7, 91}, {5, 9, 90}, {6, 11, 89}, {7, 13, 89}, {8, 15, 88}};
  CComPtr<IRkData> spModule = MakeStarModule(40);
  Make(spModule, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nColumns);
    m_stars.Layout(c.nColumns);
    EXPECT_EQ(m_stars.GetCardsPerPage(), c.nPerPage);
    EXPECT_EQ(static_cast<int>(Shown().size()), c.nPerPage);
    EXPECT_EQ(SizeOf(m_stars.GetCards()[0]->GetRootByKind()).cx, c.nCardWidth);
    EXPECT_EQ(SizeOf(m_stars.GetElement()).cx, c.nColumns * 200 - 20);
    EXPECT_EQ(SizeOf(m_stars.GetElement()).cy, 96);
  }
  // Cards are never taken away when the page shrinks.
  m_stars.Layout(4);
  EXPECT_EQ(m_stars.GetCards().size(), 15u);
  EXPECT_EQ(Shown().size(), 7u);
}

TEST_F(ColumnStarHeadControlsTest, ArrowsPageThroughFortyAvatarsAtEightColumns) {
  CComPtr<IRkData> spModule = MakeStarModule(40);
  Make(spModule, 8);
  EXPECT_EQ(First(), L"s0");
  EXPECT_FALSE(EnabledOf(m_stars.GetPreviousButton()));
  EXPECT_TRUE(EnabledOf(m_stars.GetNextButton()));
  Next();
  EXPECT_EQ(First(), L"s15");
  Next();
  EXPECT_EQ(First(), L"s30");
  EXPECT_EQ(Shown().size(), 10u);
  EXPECT_FALSE(EnabledOf(m_stars.GetNextButton()));
  Next();
  EXPECT_EQ(First(), L"s30");
  Prev();
  EXPECT_EQ(First(), L"s15");
  Prev();
  Prev();
  EXPECT_EQ(First(), L"s0");
}

TEST_F(ColumnStarHeadControlsTest, AResizeKeepsTheOffsetAndPreviousStopsAtZero) {
  CComPtr<IRkData> spModule = MakeStarModule(10);
  Make(spModule, 4);
  Next();
  EXPECT_EQ(First(), L"s7");
  m_stars.Layout(8);
  EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"s7", L"s8", L"s9"}));
  Prev();
  EXPECT_EQ(First(), L"s0");
  EXPECT_EQ(m_stars.GetOffsetIndex(), 0);
}

TEST_F(ColumnStarHeadControlsTest, ARebindAsLongAsTheOffsetShowsAnEmptyPage) {
  CComPtr<IRkData> spModule = MakeStarModule(10);
  Make(spModule, 4);
  Next();
  CComPtr<IRkData> spShort = MakeStarModule(7);
  ASSERT_TRUE(m_stars.ResetChannelList(spShort, 0, &m_page, &m_column));
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(EnabledOf(m_stars.GetPreviousButton()));
  EXPECT_FALSE(EnabledOf(m_stars.GetNextButton()));
  // A shorter list than the offset starts again at 0.
  CComPtr<IRkData> spShorter = MakeStarModule(3);
  ASSERT_TRUE(m_stars.ResetChannelList(spShorter, 0, &m_page, &m_column));
  EXPECT_EQ(Shown(), (std::vector<std::wstring>{L"s0", L"s1", L"s2"}));
}

TEST_F(ColumnStarHeadControlsTest, ColumnCountsOutsideFourToEight) {
  CComPtr<IRkData> spModule = MakeStarModule(20);
  Make(spModule, 10);
  // No avatar until the column panel lays the row out; then 10 counts as 8.
  EXPECT_TRUE(m_stars.GetCards().empty());
  m_stars.Layout(10);
  EXPECT_EQ(m_stars.GetCardsPerPage(), 15);
  EXPECT_EQ(m_stars.GetColumnCount(), 8);
  m_stars.Layout(0);
  EXPECT_EQ(m_stars.GetColumnCount(), 8);
  // Detached, a layout changes nothing.
  m_stars.SetCallback(nullptr, nullptr);
  m_stars.Layout(4);
  EXPECT_EQ(m_stars.GetCardsPerPage(), 15);
}

TEST_F(ColumnStarHeadControlsTest, ShownAvatarsKeepThePageAndTheColumn) {
  CComPtr<IRkData> spModule = MakeStarModule(20);
  Make(spModule, 4);
  Next();
  // The cards were bound with the stored callbacks: each asked the column
  // for its mode and wrote it into its item.
  for (const auto& sp : m_stars.GetCards()) {
    if (sp->IsHidden()) continue;
    int nMode = 0;
    sp->GetItem()->GetInt(L"ColumnTemplateType", &nMode, 0);
    EXPECT_EQ(nMode, 32);
  }
  EXPECT_EQ(First(), L"s7");
}

// The avatars of a later page are tagged for exposure with the page and the
// column, as those of the first page.
TEST_F(ColumnStarHeadControlsTest, AvatarsOfALaterPageAreTaggedWithThePageAndTheColumn) {
  lx::plat::PublishHostElementReporter();
  SharedReportInstance* pShared = GetSharedReportInstance();
  ASSERT_NE(pShared, nullptr);
  IElementReporter* pBefore = pShared->pElementReporter;
  pShared->pElementReporter = lx::plat::HostElementReporter();
  m_column.name = L"明星";
  CComPtr<IRkData> spModule = MakeStarModule(20);
  Make(spModule, 4);
  for (int nPage = 1; nPage <= 2; ++nPage) {
    SCOPED_TRACE(nPage);
    lx::plat::ClearElementReports();
    Next();
    std::set<std::wstring> pgids, titles;
    for (const auto& r : lx::plat::ElementReports()) {
      if (r.op != L"SetElementParam") continue;
      if (r.key == L"pgid") pgids.insert(r.value);
      if (r.key == L"mod_title") titles.insert(r.value);
    }
    EXPECT_EQ(pgids, (std::set<std::wstring>{L"page_home_channel"}));
    EXPECT_EQ(titles, (std::set<std::wstring>{L"明星"}));
  }
  pShared->pElementReporter = pBefore;
}

TEST_F(ColumnStarHeadControlsTest, WithoutModuleOrParentCreateFails) {
  CComPtr<IRkData> spModule = MakeStarModule(3);
  CColumnStarHeadControls other;
  EXPECT_FALSE(other.Create(m_spStack, nullptr, 4, 1, &m_page, &m_column));
  EXPECT_FALSE(other.Create(nullptr, spModule, 4, 1, &m_page, &m_column));
  EXPECT_EQ(ChildCount(m_spStack), 0);
}

// Destroy cuts the data-model proxy off and lets the cards go with their
// last reference; the row's frame stays in the column until the row goes.
TEST_F(ColumnStarHeadControlsTest, DestroyCutsTheProxyOffAndLetsTheCardsGo) {
  auto spStars = std::make_unique<CColumnStarHeadControls>();
  CColumnStarHeadControls& stars = *spStars;
  Dromel::CKboModelCallbakProxy* pProxy = stars.GetModelCallbackProxy();
  ASSERT_NE(pProxy, nullptr);
  EXPECT_EQ(pProxy->GetOwner(), static_cast<IKboModelCallback*>(&stars));
  CComPtr<Dromel::CKboModelCallbakProxy> spKeep(pProxy);
  ASSERT_TRUE(stars.Create(m_spStack, MakeStarModule(10), 4, 1, &m_page, &m_column));
  ASSERT_FALSE(stars.GetCards().empty());
  std::vector<std::weak_ptr<CMovieTemplate>> cards(stars.GetCards().begin(), stars.GetCards().end());
  stars.Destroy();
  EXPECT_EQ(spKeep->GetOwner(), nullptr);
  EXPECT_EQ(spKeep->OnRequestFinish(0, 0, FALSE, nullptr, 1, 0), S_FALSE) << "a late answer is refused";
  for (const auto& wp : cards) EXPECT_TRUE(wp.expired());
  EXPECT_EQ(ChildCount(m_spStack), 1) << "the frame stays until the row is deleted";
  EXPECT_EQ(stars.GetPreviousButton(), nullptr);
  EXPECT_EQ(stars.GetNextButton(), nullptr);
  EXPECT_EQ(stars.GetCardContainer(), nullptr);
  spStars.reset();
  EXPECT_EQ(ChildCount(m_spStack), 0);
}

// The column gives the row no layout provider, not even when it rebinds the
// row with its own: the cards' layout questions keep the empty answers.
TEST_F(ColumnStarHeadControlsTest, TheLayoutQuestionsKeepTheEmptyAnswersThroughARebind) {
  CComPtr<IRkData> spModule = MakeStarModule(12);
  Make(spModule, 6);
  lx::testing::FakeColumnProvider provider(TRUE);
  AbstractChannelControl& asLayout = m_stars;
  m_stars.ResetColumnData(spModule, L"page", 6, 1, &m_page, &m_column, &provider);
  m_stars.ResetParentFrame(&m_page, &m_column, &provider);
  lx::testing::ExpectEmptyLayoutAnswers(asLayout, m_stars.GetNextButton());
}

}  // namespace
