// The card pool: the same item's card first, priorities and aging, trimming,
// the minimized state driven by the main media control, and its reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "PosterCards/CardTestSupport.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "dromel/TaskPool.h"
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
  // Given back twice again, beside another card: two takers get two cards.
  auto card2 = MakeCard(1, MakeItem(L"b"));
  pool->RecycleTemplate(card, TRUE);
  pool->RecycleTemplate(card, TRUE);
  pool->RecycleTemplate(card2, TRUE);
  auto first = pool->FetchTemplate(1, 0, -1);
  auto second = pool->FetchTemplate(1, 0, -1);
  EXPECT_NE(first, second) << "one card lent to two columns";
  EXPECT_TRUE(m_log.Contains(L"card already pooled"));
}

TEST_F(MovieTemplateManagerTest, FetchBelowTheMinimumSizeIsRefused) {
  auto pool = std::make_shared<CMovieTemplateManager>();
  for (int i = 0; i < 3; ++i) pool->RecycleTemplate(MakeCard(2, MakeItem(L"x")), TRUE);
  EXPECT_EQ(pool->FetchTemplate(2, 0, 5), nullptr);
  EXPECT_EQ(pool->GetPooledCount(2), 3u);
  EXPECT_NE(pool->FetchTemplate(2, 0, 3), nullptr);
  EXPECT_NE(pool->FetchTemplate(2, 0, -1), nullptr);
}

// Two cards of one item: only the first is indexed, and whichever of them
// leaves by heap order takes the item's entry with it.
TEST_F(MovieTemplateManagerTest, TakingAnUnindexedTwinErasesTheIndexedCardsEntry) {
  auto pool = std::make_shared<CMovieTemplateManager>();
  CComPtr<IRkData> item = MakeItem(L"same");
  auto indexed = MakeCard(1, item, &m_choice);  // 19, indexed
  auto twin = MakeCard(1, item);                // 20, same item: not indexed
  pool->RecycleTemplate(indexed, TRUE);
  pool->RecycleTemplate(twin, TRUE);
  pool->AgeTemplates(1);
  pool->AgeTemplates(1);  // twin 18: on top
  ASSERT_EQ(pool->FetchTemplate(1, 0, -1), twin);
  EXPECT_FALSE(m_log.Contains(L"Fatal Error!!!! Memory leak")) << "one entry erased";
  auto other = MakeCard(1, MakeItem(L"other"));
  pool->RecycleTemplate(other, TRUE);
  pool->AgeTemplates(1);
  pool->AgeTemplates(1);  // other 18, below the indexed card's 19
  // The item's entry is gone: heap order answers, not the item.
  EXPECT_EQ(pool->FetchTemplate(1, reinterpret_cast<std::uintptr_t>(item.p), -1), other);
  EXPECT_EQ(pool->GetMatchHashCount(), 0u);
  EXPECT_FALSE(m_log.Contains(L"Fatal Error!!!! Memory leak"));
  // The formerly indexed card leaves with no entry left to erase.
  EXPECT_EQ(pool->FetchTemplate(1, 0, -1), indexed);
  EXPECT_TRUE(m_log.Contains(L"Fatal Error!!!! Memory leak"));
}

// A pooled card is only re-homed, never created again: one without a tree
// lent out would leave its taker's slot empty where a new card would build.
TEST_F(MovieTemplateManagerTest, CardWithoutLayoutIsNeverPooled) {
  struct Case {
    const char* name;
    int nKind;
    bool bFailPanel;  // the root panel's creation fails
  };
  const Case cases[] = {
      {"an unknown kind", 12, false},
      {"a kind whose root could not be made", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pool = std::make_shared<CMovieTemplateManager>();
    auto card = MakeSharedMovieTemplate();
    if (c.bFailPanel) lx::plat::PwFailCreate(__uuidof(IPwStackPanel));
    EXPECT_EQ(card->Create(m_parent, MakeItem(L"x"), c.nKind, &m_page, &m_column, TRUE, 0, 0), 0);
    lx::plat::PwResetCreateFailures();
    ASSERT_EQ(card->GetRootByKind(), nullptr);
    pool->RecycleTemplate(card, TRUE);
    EXPECT_EQ(pool->GetTotalPooledCount(), 0u);
    // The kind's heap was found (made empty) before the card was looked at.
    EXPECT_FALSE(pool->OnMinimizeMemory(FALSE));
    EXPECT_TRUE(m_log.Contains(L"emMode=" + std::to_wstring(c.nKind) + L" current size=0 recycled size=0"));
    EXPECT_EQ(pool->FetchTemplate(c.nKind, reinterpret_cast<std::uintptr_t>(card->GetItem()), -1), nullptr);
    EXPECT_EQ(pool->FetchTemplate(c.nKind, 0, -1), nullptr);
    EXPECT_TRUE(m_log.Contains(L"card of kind " + std::to_wstring(c.nKind) + L" without layout dropped"));
  }
  EXPECT_TRUE(m_log.Contains(L"CMovieTemplate::Create 未知的模板类型:12"));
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

// The advance-creation task arms the trim timer again: the timers are the UI
// thread's, so the task service runs it there.
TEST_F(MovieTemplateManagerTest, TheAdvanceCreationTaskTrimsAgainTenSecondsAfterItRan) {
  UiLoop::Instance().SetThreadCheck(true);
  auto pool = CMovieTemplateManager::GetInstance();
  for (int i = 0; i < 3; ++i) pool->RecycleTemplate(MakeCard(9, MakeItem(L"x")), TRUE);
  UiLoop::Instance().Advance(2000);
  lx::plat::WaitAllIdle();
  EXPECT_EQ(pool->GetPooledCount(9), 2u) << "the first trim at 2 s";
  pool->RecycleTemplate(MakeCard(9, MakeItem(L"y")), TRUE);
  UiLoop::Instance().Advance(9999);
  lx::plat::WaitAllIdle();
  EXPECT_EQ(pool->GetPooledCount(9), 3u);
  UiLoop::Instance().Advance(1);
  lx::plat::WaitAllIdle();
  EXPECT_EQ(pool->GetPooledCount(9), 2u) << "the next trim 10 s after the task";
  pool.reset();
  CMovieTemplateManager::DestroyInstance();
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
  pool->RecycleTemplates(1, none.begin(), none.end(), TRUE);
  pool->RecycleTemplates(1, none.begin(), none.end(), TRUE);
  EXPECT_EQ(pool->GetPooledCount(1), 2u) << "an empty range only ages";
  EXPECT_EQ(pool->FetchTemplate(1, 0, -1), aged) << "aged to 18, below the choice card";

  std::vector<std::shared_ptr<CMovieTemplate>> range{MakeCard(2, MakeItem(L"c")), MakeCard(2, MakeItem(L"d"))};
  pool->RecycleTemplates(2, range.begin(), range.end(), TRUE);
  EXPECT_EQ(pool->GetPooledCount(2), 2u);
  EXPECT_EQ(range.size(), 2u) << "the caller's list is left as it was";
}

// The pool against a plain model of what it must do, step by step: one
// binary heap per kind (lowest priority on top, the standard heap
// operations), a return pushes 20 (19 for a card of the "choice" page),
// every aging lowers the others by one down to 0 and rebuilds the heap at
// once, a take without a same-item hit pops the top and erases the item's
// index entry, whichever card it names. Sequences of takes,
// returns, ranges, agings and trims; after every step the card taken, the
// counts, and which cards still live must agree, ties included.
class PoolModel {
 public:
  struct Pooled {
    int nCard;
    int nKind;
    int nPriority;
    bool bFixed;
  };
  std::map<int, std::vector<Pooled>> heaps;
  std::map<std::uintptr_t, int> index;  // hash -> card
  unsigned nFetch = 0, nAllocate = 0, nMatch = 0;

  static bool Above(const Pooled& a, const Pooled& b) { return a.nPriority > b.nPriority; }
  bool Holds(int nCard) const {
    for (const auto& [nKind, heap] : heaps)
      for (const Pooled& p : heap)
        if (p.nCard == nCard) return true;
    return false;
  }
  std::size_t Count(int nKind) const {
    auto it = heaps.find(nKind);
    return it == heaps.end() ? 0 : it->second.size();
  }
  void Give(int nCard, int nKind, bool bChoice, std::uintptr_t nHash) {
    std::vector<Pooled>& heap = heaps[nKind];
    if (Holds(nCard)) return;
    heap.push_back({nCard, nKind, bChoice ? 19 : 20, bChoice});
    std::push_heap(heap.begin(), heap.end(), Above);
    if (nHash != 0) index.emplace(nHash, nCard);
  }
  void Age(int nKind) {
    std::vector<Pooled>& heap = heaps[nKind];
    for (Pooled& p : heap)
      if (!p.bFixed && p.nPriority > 0) --p.nPriority;
    std::make_heap(heap.begin(), heap.end(), Above);
  }
  // -1: nothing handed out.
  int PopLowest(int nKind, const std::vector<std::uintptr_t>& hashes) {
    std::vector<Pooled>& heap = heaps[nKind];
    if (heap.empty()) return -1;
    std::pop_heap(heap.begin(), heap.end(), Above);
    const int nCard = heap.back().nCard;
    heap.pop_back();
    // The item's entry goes whichever card of that item it holds.
    if (hashes[nCard] != 0) index.erase(hashes[nCard]);
    return nCard;
  }
  int Take(int nKind, std::uintptr_t nHash, int nMin, const std::vector<int>& kinds,
           const std::vector<std::uintptr_t>& hashes) {
    ++nFetch;
    if (Count(nKind) == 0) {
      ++nAllocate;
      return -1;
    }
    auto itIndex = index.find(nHash);
    if (itIndex != index.end() && kinds[itIndex->second] == nKind) {
      ++nMatch;
      const int nCard = itIndex->second;
      std::vector<Pooled>& heap = heaps[nKind];
      heap.erase(std::find_if(heap.begin(), heap.end(), [&](const Pooled& p) { return p.nCard == nCard; }));
      index.erase(itIndex);
      std::make_heap(heap.begin(), heap.end(), Above);
      return nCard;
    }
    if (nMin != -1 && Count(nKind) < static_cast<std::size_t>(nMin)) return -1;
    return PopLowest(nKind, hashes);
  }
  // The cards dropped.
  std::vector<int> Trim(bool bMinimized, const std::vector<std::uintptr_t>& hashes) {
    std::vector<int> dropped;
    for (int nKind : {1, 2, 9}) {
      const std::size_t nKeep = bMinimized ? 0 : (nKind == 9 ? 2 : 8);
      const std::size_t nSize = Count(nKind);
      if (nSize <= nKeep) continue;
      const std::size_t n = bMinimized ? nSize - nKeep : std::max<std::size_t>(1, nSize * 2 / 5);
      for (std::size_t i = 0; i < n; ++i) dropped.push_back(PopLowest(nKind, hashes));
    }
    return dropped;
  }
};

TEST_F(MovieTemplateManagerTest, TakesAgingAndTrimsFollowThePlainModel) {
  struct Case {
    const char* name;
    std::uint32_t nSeed;
    int nSteps;
    int nChoicePercent;  // of the cards made
    int nAgePercent;     // of the steps: an aging alone
    int nTrimPercent;
    int nSharedItems;    // cards made share this many items (0: one item each)
  };
  const Case kCases[] = {
      {"one kind, no choice cards, long stays", 1, 400, 0, 25, 0, 0},
      {"choice cards among aging ones", 2, 400, 30, 20, 2, 0},
      {"mostly choice, frequent trims", 3, 300, 70, 15, 8, 0},
      {"items shared by several cards", 4, 400, 25, 20, 3, 3},
      {"few agings, many ties", 5, 400, 20, 2, 2, 0},
      {"many agings, all at the floor", 6, 300, 20, 60, 1, 4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::uint32_t nRand = c.nSeed * 2654435761u + 1;
    auto next = [&](int n) {
      nRand = nRand * 1664525u + 1013904223u;
      return static_cast<int>((nRand >> 8) % static_cast<std::uint32_t>(n));
    };
    std::vector<CComPtr<IRkData>> items;
    for (int i = 0; i < std::max(c.nSharedItems, 1); ++i) items.push_back(MakeItem(L"item"));
    std::vector<std::shared_ptr<CMovieTemplate>> inUse;  // empty while pooled or gone
    std::vector<std::weak_ptr<CMovieTemplate>> cards;
    std::vector<int> kinds;
    std::vector<std::uintptr_t> hashes;
    std::vector<bool> choice, dead;
    auto pool = std::make_shared<CMovieTemplateManager>();
    PoolModel model;
    auto make = [&] {
      const int nKind = next(3) == 0 ? 9 : 1 + next(2);
      const bool bChoice = next(100) < c.nChoicePercent;
      CComPtr<IRkData> item = c.nSharedItems ? items[next(c.nSharedItems)] : MakeItem(L"own");
      if (!c.nSharedItems) items.push_back(item);
      inUse.push_back(MakeCard(nKind, item, bChoice ? &m_choice : nullptr));
      cards.push_back(inUse.back());
      kinds.push_back(nKind);
      hashes.push_back(inUse.back()->GetDataHash());
      choice.push_back(bChoice);
      dead.push_back(false);
    };
    auto give = [&](int nCard) {
      pool->RecycleTemplate(inUse[nCard], TRUE);
      model.Give(nCard, kinds[nCard], choice[nCard], hashes[nCard]);
      inUse[nCard].reset();
    };
    auto someInUse = [&]() {
      std::vector<int> v;
      for (int i = 0; i < static_cast<int>(inUse.size()); ++i)
        if (inUse[i]) v.push_back(i);
      return v;
    };
    for (int i = 0; i < 6; ++i) make();
    for (int nStep = 0; nStep < c.nSteps; ++nStep) {
      SCOPED_TRACE(testing::Message() << "step " << nStep);
      const int r = next(100);
      const std::vector<int> held = someInUse();
      if (r < c.nAgePercent) {
        const int nKind = next(3) == 0 ? 9 : 1 + next(2);
        pool->AgeTemplates(nKind);
        model.Age(nKind);
      } else if (r < c.nAgePercent + c.nTrimPercent) {
        const bool bMinimized = next(4) == 0;
        pool->OnMinimizeMemory(bMinimized);
        for (int nCard : model.Trim(bMinimized, hashes)) dead[nCard] = true;
      } else if (held.empty() || r < c.nAgePercent + c.nTrimPercent + (100 - c.nAgePercent - c.nTrimPercent) / 3) {
        // A take: by a card's item (pooled, lent or gone) or by none.
        const int nKind = next(3) == 0 ? 9 : 1 + next(2);
        const std::uintptr_t nHash = next(4) == 0 ? 0 : hashes[next(static_cast<int>(hashes.size()))];
        const int nMin = next(5) == 0 ? 3 : -1;
        std::shared_ptr<IMovieTemplate> spGot = pool->FetchTemplate(nKind, nHash, nMin);
        const int nWant = model.Take(nKind, nHash, nMin, kinds, hashes);
        if (nWant < 0) {
          ASSERT_EQ(spGot, nullptr);
          if (next(2) == 0 && cards.size() < 60) make();
        } else {
          ASSERT_EQ(spGot.get(), cards[nWant].lock().get()) << "card " << nWant << " expected";
          inUse[nWant] = std::static_pointer_cast<CMovieTemplate>(spGot);
        }
      } else if (next(2) == 0) {
        give(held[next(static_cast<int>(held.size()))]);
        if (next(8) == 0) {  // the same card again
          const int nCard = static_cast<int>(inUse.size()) - 1;
          if (cards[nCard].lock() && !inUse[nCard]) {
            auto sp = cards[nCard].lock();
            pool->RecycleTemplate(sp, TRUE);
          }
        }
      } else {
        // A column's cards at once, after one aging of its kind.
        const int nKind = 1 + next(2);
        std::vector<std::shared_ptr<CMovieTemplate>> range;
        for (int nCard : held)
          if (next(2) == 0) range.push_back(inUse[nCard]);
        pool->RecycleTemplates(nKind, range.begin(), range.end(), TRUE);
        model.Age(nKind);
        for (int nCard : held)
          if (std::find(range.begin(), range.end(), inUse[nCard]) != range.end()) {
            model.Give(nCard, kinds[nCard], choice[nCard], hashes[nCard]);
            inUse[nCard].reset();
          }
      }
      for (int nKind : {1, 2, 9}) ASSERT_EQ(pool->GetPooledCount(nKind), model.Count(nKind)) << "kind " << nKind;
      ASSERT_EQ(pool->GetFetchCount(), model.nFetch);
      ASSERT_EQ(pool->GetAllocateCount(), model.nAllocate);
      ASSERT_EQ(pool->GetMatchHashCount(), model.nMatch);
      for (std::size_t i = 0; i < cards.size(); ++i) {
        const bool bAlive = inUse[i] || model.Holds(static_cast<int>(i));
        ASSERT_EQ(!cards[i].expired(), bAlive) << "card " << i;
        ASSERT_EQ(dead[i], !bAlive) << "card " << i;
      }
    }
    EXPECT_FALSE(m_log.Contains(L"wtf?????"));
  }
}

}  // namespace
