// The user-center model: its operations as call tables (creating,
// switching, updating and destroying pages by id) and its reference count.
#include "UserCenter/UserCenterStoreModel.h"

#include "StoreTesting/UserCenterTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lx::testing::Modules;
using lx::testing::Texts;
using lx::testing::UserCenterTest;

// Drives one store model through creating, switching, updating and destroying pages, and reads the
// outcome from the page manager, the host frame's child count, the log and the recorded requests
// and reports. The manager is shared: it outlives a model, and the end of a second model empties
// the pages that the first one made. Destroying pages clears the map of ids but not the manager's
// current page, which still hears the next switch. Log lines and counters add up during a test, so
// a check either takes a mark first or compares the full total.
TEST_F(UserCenterTest, CreatingTwiceBuildsOnePageAndAnotherIdAnotherTree) {
  m_model.CreatePage(m_spHostFrame, L"A");
  m_model.CreatePage(m_spHostFrame, L"A");
  EXPECT_EQ(Manager()->GetPageCount(), 1u);
  EXPECT_EQ(HostChildCount(), 1);
  ASSERT_NE(Manager()->GetPage(L"A"), nullptr);
  m_model.CreatePage(m_spHostFrame, L"B");
  EXPECT_EQ(Manager()->GetPageCount(), 2u);
  EXPECT_EQ(HostChildCount(), 2);
  // Nothing is made without a parent or an id.
  m_model.CreatePage(nullptr, L"C");
  m_model.CreatePage(m_spHostFrame, L"");
  m_model.CreatePage(m_spHostFrame, nullptr);
  EXPECT_EQ(Manager()->GetPageCount(), 2u);
  EXPECT_EQ(HostChildCount(), 2);
  // Each page stands in its own "ListPanel" tree with the header in it.
  for (const wchar_t* id : {L"A", L"B"}) {
    CUserCenterPage* p = Manager()->GetPage(id);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->GetHeaderRoot(), nullptr);
    CComBSTR bstrName;
    p->GetHeaderRoot()->GetName(&bstrName);
    EXPECT_EQ(std::wstring(bstrName.str()), L"empty_page_holder");
    EXPECT_FALSE(p->IsVisible());
  }
}

TEST_F(UserCenterTest, SwitchingTellsThePagesInOrder) {
  struct Case {
    const char* name;
    std::vector<const wchar_t*> switches;
    Texts expected;
  };
  // A repeated switch to the current page logs its "=1" again without a "=0" before it. An unknown
  // id hides the current page and leaves none, so in the third case the last switch to A logs only
  // "A=1".
  const Case cases[] = {
      {"A twice", {L"A", L"A"}, {L"A=1", L"A=1"}},
      {"A then B", {L"A", L"B"}, {L"A=1", L"A=0", L"B=1"}},
      {"unknown while A is current", {L"A", L"X", L"A"}, {L"A=1", L"A=0", L"A=1"}},
      {"B, A, B", {L"B", L"A", L"B"}, {L"B=1", L"B=0", L"A=1", L"A=0", L"B=1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_model.DestroyAllPages();
    m_model.CreatePage(m_spHostFrame, L"A");
    m_model.CreatePage(m_spHostFrame, L"B");
    // A fresh current page: the previous case's current page is not in the map.
    m_model.SwitchPage(L"A");
    m_model.SwitchPage(L"B");
    // The mark comes after the two setup switches, so their lines stay out of the comparison. B is
    // current at this point: "A then B" therefore logs B=0, A=1, A=0, B=1, while "B, A, B" needs
    // no extra line in front.
    const std::size_t from = m_log.Lines().size();
    Texts expected = c.expected;
    for (const wchar_t* id : c.switches) m_model.SwitchPage(id);
    // The first switch also hides the current page B when it is not B.
    if (std::wstring(c.switches[0]) != L"B") expected.insert(expected.begin(), L"B=0");
    EXPECT_EQ(Switches(from), expected);
  }
}

TEST_F(UserCenterTest, UpdatingReportsTheExposureAndUnknownIdsNothing) {
  lx::plat::LoadModuleCatalogJson(L"persion_info", Modules(3));
  m_model.CreatePage(m_spHostFrame, L"A");
  m_model.UpdatePage(L"X");
  Pump();
  // The loop is pumped before this check, so queued work has had its turn. The single exposure and
  // request further down then belong to A alone.
  EXPECT_TRUE(Exposures().empty());
  EXPECT_EQ(Requests(), 0u);
  m_model.UpdatePage(L"A");
  Pump();
  EXPECT_EQ(Exposures(), Texts{L"useraction#0|channel_page|||A|exposure|"});
  EXPECT_EQ(Requests(), 1u);
}

TEST_F(UserCenterTest, AfterDestroyingAllPagesNothingIsFoundAndAnIdIsBuiltAnew) {
  CUserCenterPage* pA = LoadedPage(L"A", 3);
  ASSERT_NE(pA, nullptr);
  EXPECT_EQ(pA->GetColumnPanelCount(), 3u);
  m_model.DestroyAllPages();
  EXPECT_EQ(Manager()->GetPageCount(), 0u);
  // Loading the page leaves its own requests and reports behind, so the later checks compare with
  // these marks and not with zero.
  const std::size_t nRequests = Requests(), nReports = lx::plat::StatisticReports().size(),
                    nLines = m_log.Lines().size();
  m_model.UpdatePage(L"A");
  m_model.SwitchPage(L"A");
  Pump();
  EXPECT_EQ(Requests(), nRequests);
  EXPECT_EQ(lx::plat::StatisticReports().size(), nReports);
  // The destroyed current page hears the unknown id's switch, and nothing more.
  EXPECT_EQ(Switches(nLines), Texts{L"A=0"});
  m_model.CreatePage(m_spHostFrame, L"A");
  ASSERT_NE(Manager()->GetPage(L"A"), nullptr);
  // The destroyed page had 3 column panels. Zero here shows that the id got a new page and not the
  // old contents.
  EXPECT_EQ(Manager()->GetPage(L"A")->GetColumnPanelCount(), 0u);
}

TEST_F(UserCenterTest, AModelGoingAwayDestroysThePagesAndTheManagerKeepsItsCurrentPage) {
  CUserCenterPage* pA = LoadedPage(L"A", 2);
  ASSERT_NE(pA, nullptr);
  EXPECT_EQ(pA->GetColumnPanelCount(), 2u);
  CUserCenterPageManager* pManager = Manager();
  { CUserCenterStoreModel unloading; }
  EXPECT_EQ(Manager(), pManager);
  EXPECT_EQ(pManager->GetPageCount(), 0u);
  EXPECT_EQ(pManager->GetCurrentPage(), pA);
  // pA is read after its page has left the map. This works only as long as the manager keeps the
  // object of its current page alive.
  EXPECT_EQ(pA->GetColumnPanelCount(), 0u);
}

TEST_F(UserCenterTest, ReleasingToZeroLeavesTheModelUsable) {
  IUserCenterStoreInterface* p = &m_model;
  // The count starts at 1, so this takes it to zero. The model must not delete itself then,
  // because the test goes on using the same object.
  EXPECT_EQ(p->Release(), 0u);
  EXPECT_EQ(p->AddRef(), 1u);
  IUnknown* pOut = nullptr;
  EXPECT_EQ(p->QueryInterface(__uuidof(IUserCenterStoreInterface), reinterpret_cast<void**>(&pOut)), S_OK);
  EXPECT_EQ(pOut, static_cast<IUnknown*>(p));
  // QueryInterface took a reference of its own, from 1 to 2, so this release returns 1.
  EXPECT_EQ(p->Release(), 1u);
  EXPECT_EQ(p->QueryInterface(__uuidof(IUnknown), nullptr), E_POINTER);
  m_model.CreatePage(m_spHostFrame, L"A");
  EXPECT_NE(Manager()->GetPage(L"A"), nullptr);
}

}  // namespace
