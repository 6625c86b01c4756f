#include "ColumnInstanceManager.h"

#include <gtest/gtest.h>

#include "Include/ChannelPageCallBack.h"
#include "ColumnPanel/ColumnPanel.h"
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
  // Null and foreign panels are ignored.
  CColumnPanel foreign;
  EXPECT_EQ(m_pool->ReleaseInstance(nullptr), 0);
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

}  // namespace
