// The card pool: the same item's card first, priorities and aging, trimming,
// the minimized state driven by the main media control, and its reports.
#include <gtest/gtest.h>

#include <vector>

#include "PosterCards/CardTestSupport.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "tallow/CheckAdvise.h"
#include "tallow/Statistic.h"

using lx::plat::UiLoop;
using lx::testing::ChildCount;
using lx::testing::FakePageCallBack;
using lx::testing::MakeItem;

namespace {

class MovieTemplateManagerTest : public lx::testing::CardFixture {
 protected:
  std::wstring ReportOf(int nCmd) const {
    const std::wstring key = L"cmd=" + std::to_wstring(nCmd) + L"&";
    for (const auto& r : lx::plat::StatisticReports())
      if (r.text.find(key) != std::wstring::npos) return r.Line();
    return L"";
  }

  FakePageCallBack m_choice{L"choice"};
};

TEST_F(MovieTemplateManagerTest, SameKindHashHitReturnsThatCardAndAnotherKindsIsIgnored) {
  auto pool = std::make_shared<CMovieTemplateManager>();
  CComPtr<IRkData> a = MakeItem(L"a"), b = MakeItem(L"b"), c = MakeItem(L"c");
  auto cardA = MakeCard(1, a), cardB = MakeCard(1, b), cardC = MakeCard(2, c);
  pool->RecycleTemplate(cardA, TRUE);
  pool->RecycleTemplate(cardB, TRUE);
  pool->RecycleTemplate(cardC, TRUE);
  EXPECT_EQ(ChildCount(m_parent), 0) << "recycled cards leave their parent";

  // A's item asked with kind 2: the kind-2 card, not A.
  EXPECT_EQ(pool->FetchTemplate(2, reinterpret_cast<std::uintptr_t>(a.p), -1), cardC);
  // B was pooled after A; its hash picks it against the heap order.
  EXPECT_EQ(pool->FetchTemplate(1, reinterpret_cast<std::uintptr_t>(b.p), -1), cardB);
  EXPECT_EQ(pool->FetchTemplate(1, reinterpret_cast<std::uintptr_t>(a.p), -1), cardA);
  EXPECT_EQ(pool->GetTotalPooledCount(), 0u);
  pool.reset();
  // 3 fetches, 2 by hash, none allocated.
  EXPECT_EQ(ReportOf(291), L"5 int_1=0&int_2=3&int_3=2&int_4=0&int_5=0&cmd=291&str_1=MovieTemplateDetail&");
}

// The process-wide pool holds elements of the platform its cards were made
// on: a platform brought up again (the next test) starts without it, and
// the cards it kept are gone with it.
TEST_F(MovieTemplateManagerTest, APlatformBroughtUpAgainStartsWithoutTheProcessPool) {
  std::shared_ptr<CMovieTemplateManager> pool = CMovieTemplateManager::GetInstance();
  std::weak_ptr<CMovieTemplate> wpCard;
  {
    auto card = MakeCard(1, MakeItem(L"a"));
    wpCard = card;
    pool->RecycleTemplate(card, TRUE);
  }
  pool.reset();
  ASSERT_EQ(CMovieTemplateManager::GetInstance()->GetTotalPooledCount(), 1u);
  ASSERT_FALSE(wpCard.expired());
  TearDown();
  SetUp();
  EXPECT_FALSE(CMovieTemplateManager::IsCreated());
  EXPECT_TRUE(wpCard.expired()) << "the pooled card went with its pool";
  EXPECT_EQ(CMovieTemplateManager::GetInstance()->GetTotalPooledCount(), 0u);
}

TEST_F(MovieTemplateManagerTest, ChoiceCardsKeepPriority19WhileOthersAge) {
  auto pool = std::make_shared<CMovieTemplateManager>();
  auto choice = MakeCard(1, MakeItem(L"a"), &m_choice);
  auto other = MakeCard(1, MakeItem(L"b"));
  pool->RecycleTemplate(other, TRUE);   // 20
  pool->RecycleTemplate(choice, TRUE);  // 19
  pool->AgeTemplates(1);
  pool->AgeTemplates(1);  // other 18; choice would be 17 if it aged
  EXPECT_EQ(pool->FetchTemplate(1, 0, -1), other);
  for (int i = 0; i < 30; ++i) pool->AgeTemplates(1);
  // A fresh card (20) and the choice card (still 19): the choice card first.
  auto fresh = MakeCard(1, MakeItem(L"c"));
  pool->RecycleTemplate(fresh, TRUE);
  EXPECT_EQ(pool->FetchTemplate(1, 0, -1), choice);
  EXPECT_EQ(pool->FetchTemplate(1, 0, -1), fresh);
}

TEST_F(MovieTemplateManagerTest, TrimmingRemovesFortyPercentAboveTheKeepCount) {
  struct Case {
    int nKind;
    int nCards;
    std::size_t nLeft;
  };
  const Case kCases[] = {
      {1, 10, 6}, {1, 8, 8}, {2, 20, 12}, {2, 9, 6}, {9, 3, 2}, {9, 2, 2}, {42, 5, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.nKind << ", " << c.nCards << " cards");
    auto pool = std::make_shared<CMovieTemplateManager>();
    for (int i = 0; i < c.nCards; ++i) pool->RecycleTemplate(MakeCard(c.nKind, MakeItem(L"x")), TRUE);
    EXPECT_EQ(pool->OnMinimizeMemory(FALSE), c.nLeft < static_cast<std::size_t>(c.nCards));
    EXPECT_EQ(pool->GetPooledCount(c.nKind), c.nLeft);
  }
  EXPECT_EQ(CMovieTemplateManager::GetKeepCount(1, TRUE), 0);
  EXPECT_EQ(CMovieTemplateManager::GetKeepCount(2, FALSE), 8);
  EXPECT_EQ(CMovieTemplateManager::GetKeepCount(7, FALSE), 2);
}

TEST_F(MovieTemplateManagerTest, ACardGivenBackTwiceIsPooledOnce) {
  auto pool = std::make_shared<CMovieTemplateManager>();
  auto card = MakeCard(1, MakeItem(L"a"));
  pool->RecycleTemplate(card, TRUE);
  pool->RecycleTemplate(card, TRUE);
  EXPECT_EQ(pool->GetPooledCount(1), 1u);
  EXPECT_EQ(pool->FetchTemplate(1, 0, -1), card);
  EXPECT_EQ(pool->FetchTemplate(1, 0, -1), nullptr);
}

TEST_F(MovieTemplateManagerTest, FetchBelowTheMinimumSizeIsRefused) {
  auto pool = std::make_shared<CMovieTemplateManager>();
  for (int i = 0; i < 3; ++i) pool->RecycleTemplate(MakeCard(2, MakeItem(L"x")), TRUE);
  EXPECT_EQ(pool->FetchTemplate(2, 0, 5), nullptr);
  EXPECT_EQ(pool->GetPooledCount(2), 3u);
  EXPECT_NE(pool->FetchTemplate(2, 0, 3), nullptr);
  EXPECT_NE(pool->FetchTemplate(2, 0, -1), nullptr);
}

TEST_F(MovieTemplateManagerTest, TakingAnUnindexedTwinKeepsTheIndexedCardsEntry) {
  auto pool = std::make_shared<CMovieTemplateManager>();
  CComPtr<IRkData> item = MakeItem(L"same");
  auto indexed = MakeCard(1, item, &m_choice);  // 19, indexed
  auto twin = MakeCard(1, item);                // 20, same item: not indexed
  pool->RecycleTemplate(indexed, TRUE);
  pool->RecycleTemplate(twin, TRUE);
  pool->AgeTemplates(1);
  pool->AgeTemplates(1);  // twin 18: on top
  ASSERT_EQ(pool->FetchTemplate(1, 0, -1), twin);
  auto other = MakeCard(1, MakeItem(L"other"));
  pool->RecycleTemplate(other, TRUE);
  pool->AgeTemplates(1);
  pool->AgeTemplates(1);  // other 18, below the indexed card's 19
  EXPECT_EQ(pool->FetchTemplate(1, reinterpret_cast<std::uintptr_t>(item.p), -1), indexed);
  EXPECT_FALSE(m_log.Contains(L"Fatal Error!!!! Memory leak"));
}

TEST_F(MovieTemplateManagerTest, CardWithoutLayoutIsNeverPooled) {
  auto pool = std::make_shared<CMovieTemplateManager>();
  auto card = MakeSharedMovieTemplate();
  EXPECT_EQ(card->Create(m_parent, MakeItem(L"x"), 12, &m_page, &m_column, TRUE, 0, 0), 0);
  EXPECT_TRUE(m_log.Contains(L"CMovieTemplate::Create 未知的模板类型:12"));
  pool->RecycleTemplate(card, TRUE);
  EXPECT_EQ(pool->GetTotalPooledCount(), 0u);
  EXPECT_EQ(pool->FetchTemplate(12, reinterpret_cast<std::uintptr_t>(card->GetItem()), -1), nullptr);
}

TEST_F(MovieTemplateManagerTest, ReportsOfAPoolThatNeverFetchedOrAllocatedAreZero) {
  {
    auto pool = std::make_shared<CMovieTemplateManager>();
  }
  EXPECT_EQ(ReportOf(291), L"5 int_1=0&int_2=0&int_3=0&int_4=0&int_5=0&cmd=291&str_1=MovieTemplateDetail&");
  EXPECT_EQ(ReportOf(292), L"5 int_1=0&int_2=0&int_3=0&cmd=292&str_1=MovieTemplateMultiplexRatio&");
  lx::plat::ClearStatisticReports();
  {
    auto pool = std::make_shared<CMovieTemplateManager>();
    EXPECT_EQ(pool->FetchTemplate(1, 0, -1), nullptr);  // allocate 1, fetch 1
    pool->RecycleTemplate(MakeCard(1, MakeItem(L"x")), TRUE);
  }
  EXPECT_EQ(ReportOf(292), L"5 int_1=100&int_2=0&int_3=100&cmd=292&str_1=MovieTemplateMultiplexRatio&");
}

TEST_F(MovieTemplateManagerTest, MinimizedStateEmptiesThePoolUntilTheControlSaysOtherwise) {
  auto pool = CMovieTemplateManager::GetInstance();
  for (int i = 0; i < 4; ++i) pool->RecycleTemplate(MakeCard(1, MakeItem(L"x")), TRUE);
  for (int i = 0; i < 3; ++i) pool->RecycleTemplate(MakeCard(9, MakeItem(L"y")), TRUE);
  UiLoop::Instance().Advance(5000);  // the sink is advised
  EXPECT_EQ(lx::plat::MainMediaCtrlSinkCount(), 1u);
  EXPECT_EQ(lx::plat::AdviseBalance(L"CMovieTemplateManager::CCtrlEvent"), 1);
  EXPECT_EQ(pool->GetPooledCount(9), 2u) << "the first trim ran at 2 s";

  lx::plat::SetMainMediaCtrlState(1);
  lx::plat::FireMainMediaCtrlEvent(17, {CComVariant(LONG(1))});
  UiLoop::Instance().Advance(29999);
  EXPECT_FALSE(pool->IsMinimized());
  UiLoop::Instance().Advance(1);
  EXPECT_TRUE(pool->IsMinimized());
  EXPECT_EQ(pool->GetTotalPooledCount(), 0u);

  // While minimized a returned card is gone again at the next trim (20 s).
  pool->RecycleTemplate(MakeCard(1, MakeItem(L"z")), TRUE);
  UiLoop::Instance().Advance(20000);
  EXPECT_EQ(pool->GetTotalPooledCount(), 0u);

  lx::plat::FireMainMediaCtrlEvent(22, {CComVariant(LONG(11252)), CComVariant(LONG(0))});
  EXPECT_FALSE(pool->IsMinimized());
  for (int i = 0; i < 3; ++i) pool->RecycleTemplate(MakeCard(1, MakeItem(L"w")), TRUE);
  UiLoop::Instance().Advance(30000);
  EXPECT_EQ(pool->GetPooledCount(1), 3u) << "kind 1 keeps 8 again";

  pool.reset();
  CMovieTemplateManager::DestroyInstance();
  EXPECT_EQ(lx::plat::MainMediaCtrlSinkCount(), 0u);
  EXPECT_EQ(lx::plat::AdviseBalance(L"CMovieTemplateManager::CCtrlEvent"), 0);
}

TEST_F(MovieTemplateManagerTest, EventSeventeenWithOtherValuesOrAStateOtherThanOneChangesNothing) {
  auto pool = CMovieTemplateManager::GetInstance();
  UiLoop::Instance().Advance(5000);
  pool->RecycleTemplate(MakeCard(9, MakeItem(L"x")), TRUE);
  lx::plat::FireMainMediaCtrlEvent(17, {CComVariant(LONG(0))});
  lx::plat::SetMainMediaCtrlState(1);
  UiLoop::Instance().Advance(30000);
  EXPECT_FALSE(pool->IsMinimized());
  lx::plat::SetMainMediaCtrlState(2);
  lx::plat::FireMainMediaCtrlEvent(17, {CComVariant(LONG(1))});
  UiLoop::Instance().Advance(30000);
  EXPECT_FALSE(pool->IsMinimized());
  EXPECT_EQ(pool->GetPooledCount(9), 1u);
  pool.reset();
  CMovieTemplateManager::DestroyInstance();
}


TEST_F(MovieTemplateManagerTest, ARangeAgesTheKindOnceThenReturnsItsCardsInOrder) {
  auto pool = std::make_shared<CMovieTemplateManager>();
  auto choice = MakeCard(1, MakeItem(L"a"), &m_choice);
  auto aged = MakeCard(1, MakeItem(L"b"));
  pool->RecycleTemplate(choice, TRUE);  // 19, never ages
  pool->RecycleTemplate(aged, TRUE);    // 20
  std::vector<std::shared_ptr<CMovieTemplate>> none;
  pool->RecycleTemplateRange(1, none.begin(), none.end(), TRUE);
  pool->RecycleTemplateRange(1, none.begin(), none.end(), TRUE);
  EXPECT_EQ(pool->GetPooledCount(1), 2u) << "an empty range only ages";
  EXPECT_EQ(pool->FetchTemplate(1, 0, -1), aged) << "aged to 18, below the choice card";

  std::vector<std::shared_ptr<CMovieTemplate>> range{MakeCard(2, MakeItem(L"c")), MakeCard(2, MakeItem(L"d"))};
  pool->RecycleTemplateRange(2, range.begin(), range.end(), TRUE);
  EXPECT_EQ(pool->GetPooledCount(2), 2u);
  EXPECT_EQ(range.size(), 2u) << "the caller's list is left as it was";
}

}  // namespace
