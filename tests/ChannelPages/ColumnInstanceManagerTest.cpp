#include "ColumnInstanceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnPanel/ColumnPanel.h"
#include "StoreTesting/ColumnModuleSupport.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace {

class QuietPage : public IChannelPageCallBack {};

// The pool is process-wide: each test destroys what it took, and uses modes
// that channel pages do not make ahead of need (4, 5, 7, 8, 10).
class ColumnInstanceManagerTest : public lx::testing::VideoStoreFixture {
 protected:
  void TearDown() override {
    for (CColumnPanel* p : m_taken) m_pool->DestroyInstance(p);
    VideoStoreFixture::TearDown();
  }
  // A lent panel built for a mode (without a record the factory builds nothing).
  CColumnPanel* Take(int mode, const wchar_t* page = L"tv", int* pResult = nullptr) {
    CColumnPanel* p = nullptr;
    int r = m_pool->ReferenceUnusedInstance(&p, mode, page, 0);
    if (pResult) *pResult = r;
    if (r == 1) p->PreCreateColumn(page, mode, nullptr, 6, 6, 0, nullptr);
    Remember(p);
    return p;
  }
  void Remember(CColumnPanel* p) {
    if (std::find(m_taken.begin(), m_taken.end(), p) == m_taken.end()) m_taken.push_back(p);
  }
  CColumnInstanceManager* m_pool = GetColumnInstanceManager();
  std::vector<CColumnPanel*> m_taken;
};

TEST_F(ColumnInstanceManagerTest, ReusesAFreePanelOfTheSameModeFromAnyPage) {
  const std::size_t base = m_pool->GetInstanceCount();
  int r1 = -1, r2 = -1, r3 = -1, r4 = -1;
  CColumnPanel* a = Take(62, L"tv", &r1);
  CColumnPanel* b = Take(62, L"tv", &r2);
  EXPECT_EQ(r1, 1);
  EXPECT_EQ(r2, 1);
  EXPECT_NE(a, b);
  EXPECT_EQ(m_pool->GetInstanceCount(), base + 2);
  m_pool->ReleaseInstance(a);
  EXPECT_FALSE(m_pool->IsInUse(a));
  CColumnPanel* c = Take(62, L"movie", &r3);
  EXPECT_EQ(r3, 0) << "the released panel is lent to another page";
  EXPECT_EQ(c, a);
  CColumnPanel* d = Take(67, L"tv", &r4);
  EXPECT_EQ(r4, 1) << "no free panel of mode 67";
  EXPECT_NE(d, a);
}

// The panels, lent or free, are elements of the platform they were made on:
// a platform brought up again (the next test) starts with an empty pool.
TEST_F(ColumnInstanceManagerTest, APlatformBroughtUpAgainStartsWithAnEmptyPool) {
  CColumnPanel* pLent = nullptr;
  CColumnPanel* pFree = nullptr;
  ASSERT_EQ(m_pool->ReferenceUnusedInstance(&pLent, 4, L"tv", 0), 1);
  ASSERT_EQ(m_pool->ReferenceUnusedInstance(&pFree, 5, L"tv", 0), 1);
  pLent->PreCreateColumn(L"tv", 4, nullptr, 6, 6, 0, nullptr);
  pFree->PreCreateColumn(L"tv", 5, nullptr, 6, 6, 0, nullptr);
  m_pool->ReleaseInstance(pFree);
  ASSERT_GE(m_pool->GetInstanceCount(), 2u);
  TearDown();
  SetUp();
  EXPECT_EQ(m_pool->GetInstanceCount(), 0u);
  EXPECT_EQ(m_pool->CountUnusedInstances(5), 0);
  CColumnPanel* pNew = nullptr;
  EXPECT_EQ(m_pool->ReferenceUnusedInstance(&pNew, 5, L"tv", 0), 1) << "made anew";
  Remember(pNew);
}

TEST_F(ColumnInstanceManagerTest, PreCreationAlwaysMakesAFreePanel) {
  const int before = m_pool->CountUnusedInstances(5);
  CColumnPanel* p = nullptr;
  EXPECT_EQ(m_pool->ReferenceUnusedInstance(&p, 5, L"tv", 1), 1);
  Remember(p);
  p->PreCreateColumn(L"tv", 5, nullptr, 6, 6, 0, nullptr);
  EXPECT_EQ(m_pool->CountUnusedInstances(5), before + 1);
  CColumnPanel* q = nullptr;
  EXPECT_EQ(m_pool->ReferenceUnusedInstance(&q, 5, L"tv", 1), 1) << "pre-creation never reuses";
  Remember(q);
  EXPECT_NE(p, q);
}

TEST_F(ColumnInstanceManagerTest, DoubleReleaseLendsOnceAndDestroyRemovesForGood) {
  CColumnPanel* a = Take(51);
  m_pool->ReleaseInstance(a);
  m_pool->ReleaseInstance(a);
  EXPECT_EQ(m_pool->CountUnusedInstances(51), 1);
  int r = -1;
  EXPECT_EQ(Take(51, L"tv", &r), a);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(m_pool->CountUnusedInstances(51), 0) << "handed out once";
  const std::size_t n = m_pool->GetInstanceCount();
  m_pool->DestroyInstance(a);
  m_taken.erase(std::find(m_taken.begin(), m_taken.end(), a));
  EXPECT_EQ(m_pool->GetInstanceCount(), n - 1);
  // Null and foreign panels are ignored; the release log names the panel's
  // own mode.
  CColumnPanel foreign;
  EXPECT_EQ(m_pool->ReleaseInstance(nullptr), 0);
  {
    lx::plat::LogCapture log;
    EXPECT_EQ(m_pool->ReleaseInstance(&foreign), 0);
    EXPECT_EQ(log.Count(L"[CColumnInstanceManager::ReleaseInstance]enter, ColumnInstance count = " +
                        std::to_wstring(n - 1) + L" emMode=0"),
              1u);
  }
  EXPECT_EQ(m_pool->DestroyInstance(&foreign), 0);
  EXPECT_EQ(m_pool->GetInstanceCount(), n - 1);
}

TEST_F(ColumnInstanceManagerTest, IdlePanelsForgetTheirMakerPage) {
  QuietPage page;
  CColumnPanel* p = nullptr;
  m_pool->ReferenceUnusedInstance(&p, 8, L"tv", 1);
  Remember(p);
  p->PreCreateColumn(L"tv", 8, &page, 6, 6, 0, nullptr);
  ASSERT_EQ(p->GetPageCallback(), &page);
  m_pool->ForgetPageCallback(&page);
  EXPECT_EQ(p->GetPageCallback(), nullptr);
}

// Free panels are found by their mode among many of other modes, lent or
// free; a panel made ahead of need counts under the mode its maker gave it.
TEST_F(ColumnInstanceManagerTest, FreePanelsAreKeptByMode) {
  std::vector<CColumnPanel*> fours, sevens;
  for (int i = 0; i < 3; ++i) fours.push_back(Take(4));
  for (int i = 0; i < 2; ++i) sevens.push_back(Take(7));
  CColumnPanel* ten = Take(10);
  for (CColumnPanel* p : fours) m_pool->ReleaseInstance(p);
  m_pool->ReleaseInstance(sevens[1]);
  CColumnPanel* ahead = nullptr;
  ASSERT_EQ(m_pool->ReferenceUnusedInstance(&ahead, 5, L"tv", 1), 1);
  Remember(ahead);
  ahead->PreCreateColumn(L"tv", 8, nullptr, 6, 6, 0, nullptr);

  struct Case {
    int nMode;
    int nFree;
  };
  const Case cases[] = {{4, 3}, {7, 1}, {10, 0}, {8, 1}, {5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.nMode));
    EXPECT_EQ(c.nFree, m_pool->CountUnusedInstances(c.nMode));
  }
  int r = -1;
  EXPECT_EQ(sevens[1], Take(7, L"tv", &r));
  EXPECT_EQ(0, r);
  EXPECT_EQ(ahead, Take(8, L"tv", &r));
  EXPECT_EQ(0, r);
  CColumnPanel* four = Take(4, L"movie", &r);
  EXPECT_EQ(0, r);
  EXPECT_NE(fours.end(), std::find(fours.begin(), fours.end(), four));
  EXPECT_EQ(2, m_pool->CountUnusedInstances(4));
  EXPECT_EQ(0, m_pool->CountUnusedInstances(7));
  EXPECT_TRUE(m_pool->IsInUse(ten));
  Take(10, L"tv", &r);
  EXPECT_EQ(1, r) << "the lent one is not free";
  // A destroyed free panel leaves its bucket.
  m_pool->DestroyInstance(fours[0] == four ? fours[1] : fours[0]);
  m_taken.erase(std::find(m_taken.begin(), m_taken.end(), fours[0] == four ? fours[1] : fours[0]));
  EXPECT_EQ(1, m_pool->CountUnusedInstances(4));
}

// A mode-9 column of three items is built as one row, mode 7, but without the
// mask title bar that mode 7 builds for its album rows (an open album shows
// its close and paging buttons there). It waits under mode 9, so a mode-7
// module never borrows a column whose open album has no buttons.
TEST_F(ColumnInstanceManagerTest, AColumnThatDroppedRowsIsFreeUnderTheModeItWasMadeFor) {
  QuietPage page;
  const int nFreeOfNine = m_pool->CountUnusedInstances(9);
  const int nFreeOfSeven = m_pool->CountUnusedInstances(7);
  CColumnPanel* p = nullptr;
  ASSERT_EQ(m_pool->ReferenceUnusedInstance(&p, 9, L"tv", 1), 1);
  Remember(p);
  ASSERT_TRUE(p->Create(m_spHostFrame, lx::testing::MakeColumnModule(1, L"专辑", 1, 3), L"tv", 9, &page, 6, 0,
                        L"tv", 0, nullptr));
  ASSERT_EQ(p->GetColumnTemplateMode(), 7);
  ASSERT_FALSE(p->GetSecondTitleControls());
  EXPECT_EQ(m_pool->CountUnusedInstances(9), nFreeOfNine + 1);
  EXPECT_EQ(m_pool->CountUnusedInstances(7), nFreeOfSeven);
  // Gone before the page it was built under.
  m_pool->DestroyInstance(p);
  m_taken.clear();
}

// A panel the pool owns and deletes; it only tells its mode.
class OrderPanel : public IColumnInstance {
 public:
  int GetColumnMode() override { return 9; }
  BOOL ReleaseParent() override { return TRUE; }
  void Destroy() override {}
  void ForgetPageCallback(IChannelPageCallBack*) override {}
};

// Panels the maker hands out, at falling addresses: the first made lies
// highest in memory.
std::vector<IColumnInstance*>& MadeNext() {
  static std::vector<IColumnInstance*> s_next;
  return s_next;
}
IColumnInstance* MakeFromList() {
  std::vector<IColumnInstance*>& next = MadeNext();
  if (next.empty()) return nullptr;
  IColumnInstance* p = next.front();
  next.erase(next.begin());
  return p;
}

// Which free panel is lent follows the order the panels were made, whatever
// the order they came back in and wherever the allocator put them.
TEST_F(ColumnInstanceManagerTest, FreePanelsAreLentInTheOrderTheyWereMadeNotByAddress) {
  struct Case {
    const char* name;
    bool bPreCreate;
    std::vector<int> release;  // by place in the making order
  };
  const Case cases[] = {{"released in order", false, {0, 1, 2}},
                        {"released backwards", false, {2, 1, 0}},
                        {"released mixed", false, {1, 2, 0}},
                        {"made ahead of need", true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<IColumnInstance*> made;
    for (int i = 0; i < 3; ++i) made.push_back(new OrderPanel());
    std::sort(made.begin(), made.end(), std::greater<>());
    MadeNext() = made;
    for (int i = 0; i < 3; ++i) {
      IColumnInstance* p = nullptr;
      ASSERT_EQ(1, m_pool->ReferenceUnusedInstance(&p, 9, L"tv", c.bPreCreate ? 1 : 0, &MakeFromList));
      ASSERT_EQ(made[i], p);
    }
    for (int i : c.release) m_pool->ReleaseInstance(made[i]);
    ASSERT_EQ(3, m_pool->CountUnusedInstances(9));
    for (int i = 0; i < 3; ++i) {
      IColumnInstance* p = nullptr;
      EXPECT_EQ(0, m_pool->ReferenceUnusedInstance(&p, 9, L"tv", 0, &MakeFromList));
      EXPECT_EQ(made[i], p) << "lent " << i;
    }
    for (IColumnInstance* p : made) m_pool->DestroyInstance(p);
    EXPECT_EQ(0, m_pool->CountUnusedInstances(9));
  }
}

}  // namespace
