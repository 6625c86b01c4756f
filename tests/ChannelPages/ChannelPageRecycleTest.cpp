#include <gtest/gtest.h>

#include <string>

#include "com/ClassRegistry.h"
#include "dromel/PageAgeClock.h"
#include "tallow/Config.h"
#include "ChannelPages/ChannelPage.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "ColumnPanel/ColumnPanel.h"

namespace {

using lx::testing::ModulesJson;

TEST(ChannelPageRecyclePolicy, TableOfModesPoolSizesAndIdlePanels) {
  struct Case {
    int mode;
    std::size_t pool;
    int idle;
    bool keep;
  };
  const Case cases[] = {
      {3, 8, 0, true},    // rank 60, cap 1: a small pool keeps it
      {3, 8, 1, true},    // as many idle panels as its cap: kept
      {3, 8, 2, false},   // more idle panels than its cap
      {3, 9, 0, false},   // rank above 30 with more than 8 pooled
      {4, 50, 3, true},   // rank 1, cap 3
      {4, 50, 4, false},
      {12, 4, 0, true},   // cap 0: kept only while none is idle
      {12, 4, 1, false},
      {2, 1, 0, false},   // always destroyed modes
      {11, 1, 0, false},
      {31, 1, 0, false},
      {62, 1, 0, false},
      {65, 1, 0, false},
      {68, 1, 0, false},
      {71, 1, 0, false},
      {60, 4, 0, true},   // in the cap table only
      {60, 9, 0, false},
      {61, 1, 0, false},  // modes outside the tables are destroyed
      {82, 1, 0, false},
      {83, 1, 0, false},
      {-1, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " pool " + std::to_string(c.pool) + " idle " +
                 std::to_string(c.idle));
    EXPECT_EQ(ShouldPoolColumn(c.mode, c.pool, c.idle), c.keep);
  }
}

using ChannelPageRecycleTest = lx::testing::ChannelPageFixture;

TEST_F(ChannelPageRecycleTest, ReleaseGivesKeptColumnsBackAndLeavesNothingRegistered) {
  // Modes 33 (kept) and 31 (always destroyed).
  auto page = LoadedPage(4, {33, 31});
  ASSERT_EQ(page->GetColumnPanels().size(), 4u);
  CColumnInstanceManager* pPool = GetColumnInstanceManager();
  const std::size_t nBefore = pPool->GetInstanceCount();
  std::vector<CColumnPanel*> kept;
  for (auto& entry : page->GetColumnPanels())
    if (entry.second->GetColumnMode() == 33) kept.push_back(entry.second);
  ASSERT_EQ(kept.size(), 2u);
  page->ReleaseInstance();
  EXPECT_TRUE(page->GetColumnPanels().empty());
  EXPECT_EQ(pPool->GetInstanceCount(), nBefore - 2) << "the two mode-31 columns were destroyed";
  for (CColumnPanel* p : kept) EXPECT_FALSE(pPool->IsInUse(p)) << "kept columns wait idle in the pool";
  EXPECT_EQ(lx::plat::ObserverCount(L"MainPlayerStartPlay"), 0u);
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), 0u);
  EXPECT_EQ(lx::plat::LoginSinkCount(), kept.size()) << "only the idle hot-spots columns listen, until destroyed";
  const std::size_t nRequests = Requests().size();
  lx::plat::UiLoop::Instance().Advance(60000);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(Requests().size(), nRequests) << "no timer of the released page runs";
  EXPECT_TRUE(m_panel.destroyed.empty());
  page->ReleaseInstance();  // a second release finds everything empty
  // The next page of the same modes borrows the idle panels again.
  auto next = MakePage(L"tv");
  ASSERT_EQ(next->Init(m_spHostFrame), 1);
  next->UpdatePage(TRUE);
  next->OnShowChannelPage();
  Settle();
  int reused = 0;
  for (auto& entry : next->GetColumnPanels())
    for (CColumnPanel* p : kept) reused += entry.second == p;
  EXPECT_EQ(reused, 2);
}

// A release logs each column it destroys rather than pools; a page that is
// destroyed takes all its columns with it and logs none of them.
TEST_F(ChannelPageRecycleTest, OnlyAReleaseLogsTheColumnsItDestroys) {
  struct Case {
    const char* what;
    void (CChannelPage::*end)();
    std::size_t logged;
  } cases[] = {
      {"release", &CChannelPage::ReleaseInstance, 2},
      {"destroy", &CChannelPage::Destroy, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Modes 33 (kept) and 31 (always destroyed).
    auto page = LoadedPage(4, {33, 31});
    ASSERT_EQ(page->GetColumnPanels().size(), 4u);
    lx::plat::LogCapture log;
    ((*page).*c.end)();
    EXPECT_TRUE(page->GetColumnPanels().empty());
    EXPECT_EQ(log.Count(L"[CChannelPage::RecycleColumnPanel]destroy column, coluumnId="), c.logged);
  }
}

bool IsAlive(IPwElement* p) {
  CComBSTR bstrName;
  return p && SUCCEEDED(p->GetName(&bstrName));
}

// The released page destroys its frame and named parts; the columns it gave
// back to the pool had left them and stay usable.
TEST_F(ChannelPageRecycleTest, ReleaseDestroysThePageElementsButNotThePooledColumns) {
  lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(4, {33, 31}));
  auto page = MakePage();
  CComPtr<IPwFrame> spParent = NewPageFrame();
  ASSERT_EQ(page->Init(spParent), 1);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  CComPtr<IPwElement> spScrollPanel(page->GetChannelScrollPanel());
  ASSERT_TRUE(IsAlive(spParent));
  ASSERT_TRUE(IsAlive(spScrollPanel));
  std::vector<CComPtr<IPwElement>> keptRoots;
  for (auto& entry : page->GetColumnPanels())
    if (entry.second->GetColumnMode() == 33) keptRoots.emplace_back(entry.second->GetRootFrame());
  ASSERT_EQ(keptRoots.size(), 2u);
  page->ReleaseInstance();
  EXPECT_FALSE(IsAlive(spParent)) << "the page's parent element is destroyed";
  EXPECT_FALSE(IsAlive(spScrollPanel)) << "\"ChannelScrollPanel\" is destroyed";
  for (auto& spRoot : keptRoots) {
    EXPECT_TRUE(IsAlive(spRoot)) << "a pooled column keeps its frame";
    CComPtr<IPwElement> spOwner;
    spRoot->GetParent(&spOwner);
    EXPECT_EQ(spOwner, nullptr);
  }
  page->ReleaseInstance();
}

TEST_F(ChannelPageRecycleTest, HidingKeepsTheColumnsAndTheCacheTimeEndsInDestruction) {
  auto page = LoadedPage(4, {33});
  const std::size_t nColumns = page->GetColumnPanels().size();
  ASSERT_GT(nColumns, 0u);
  lx::plat::SetPageAgeLimit(5000);
  WriteConfigInt(L"PreLoad", L"ChannelPageCacheTimeS", 3);
  Kiro_SetVideoStoreTab(L"movie");
  page->OnHideChannelPage(FALSE);
  EXPECT_EQ(page->GetColumnPanels().size(), nColumns) << "a hidden page keeps its columns";
  lx::plat::UiLoop::Instance().Advance(10000);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(m_panel.destroyed.size(), 1u) << "the cache time ran out";
  EXPECT_EQ(m_panel.destroyed[0], L"tv");
}

// The framework may hold the page's animation sink, as it holds a sink it
// was given with an animation: while the page lives the sink answers 0; a
// released page deletes it (a late call is refused), a destroyed one only
// unbinds it.
TEST_F(ChannelPageRecycleTest, TheReleaseDeletesTheAnimationSinkAndDestroyUnbindsIt) {
  struct Case {
    bool release;
    HRESULT late;
    bool kept;
  } cases[] = {{true, E_UNEXPECTED, false}, {false, E_NOTIMPL, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.release ? "ReleaseInstance" : "Destroy");
    auto page = LoadedPage(2, {33});
    CComPtr<IPwAnimationEvent> spSink = page->GetAnimationEvent();
    ASSERT_TRUE(spSink);
    EXPECT_EQ(spSink->OnEvent(nullptr, 2, nullptr), S_OK);
    if (c.release)
      page->ReleaseInstance();
    else
      page->Destroy();
    EXPECT_EQ(spSink->OnEvent(nullptr, 2, nullptr), c.late);
    EXPECT_EQ(page->GetAnimationEvent() != nullptr, c.kept);
  }
}

// Poster-grid columns of a hidden page give their cards back when the page
// ends; nothing of a card outlives it.
TEST_F(ChannelPageRecycleTest, HiddenPosterColumnsAreReleasedCleanly) {
  auto page = LoadedPage(4, {4});
  ASSERT_GT(page->GetColumnPanels().size(), 0u);
  Kiro_SetVideoStoreTab(L"movie");
  page->OnHideChannelPage(FALSE);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  page->Destroy();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(page->GetColumnPanels().empty());
}

TEST_F(ChannelPageRecycleTest, WithoutAPageAgeEntryTheHiddenPageIsKeptAndReleasedCleanly) {
  lx::com::ClassRegistry::Instance().SetClassAbsent(L"Dromel.dll", CLSID_PageAgeClock, true);
  auto page = LoadedPage(4, {33});
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), 0u) << "no entry: the page's id stays none";
  Kiro_SetVideoStoreTab(L"movie");
  page->OnHideChannelPage(FALSE);
  lx::plat::UiLoop::Instance().Advance(120000);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_panel.destroyed.empty()) << "an id of none is never asked about";
  page->ReleaseInstance();
  EXPECT_TRUE(page->GetColumnPanels().empty());
  lx::com::ClassRegistry::Instance().SetClassAbsent(L"Dromel.dll", CLSID_PageAgeClock, false);
}

// A grid column with too few items for its rows lays out as a mode of fewer
// rows, but the pool keeps it, and lends it again, under its module's style:
// the idle cap is counted on that style. Mode 6 (cap 1) laid out as mode 4
// (cap 3): of three such columns two wait idle and the third is destroyed.
TEST_F(ChannelPageRecycleTest, TheIdleCapCountsThePanelsOfTheStyleThePoolKeepsTheColumnUnder) {
  CColumnInstanceManager* pPool = GetColumnInstanceManager();
  ASSERT_EQ(pPool->CountUnusedInstances(6), 0);
  auto page = LoadedPage(3, {6});
  const int nIdleOfFour = pPool->CountUnusedInstances(4);
  ASSERT_EQ(page->GetColumnPanels().size(), 3u);
  for (auto& entry : page->GetColumnPanels()) {
    ASSERT_EQ(entry.second->GetColumnMode(), 6);
    ASSERT_EQ(entry.second->GetColumnTemplateMode(), 4) << "ten items fill one row";
  }
  const std::size_t nBefore = pPool->GetInstanceCount();
  page->ReleaseInstance();
  EXPECT_EQ(pPool->CountUnusedInstances(6), 2) << "no more idle panels of the style than one over its cap";
  EXPECT_EQ(pPool->CountUnusedInstances(4), nIdleOfFour) << "none goes where the pool never looks for it";
  EXPECT_EQ(pPool->GetInstanceCount(), nBefore - 1);
  // A page of the same style borrows them again.
  auto next = LoadedPage(2, {6});
  EXPECT_EQ(pPool->CountUnusedInstances(6), 0);
  next->ReleaseInstance();
}

}  // namespace
