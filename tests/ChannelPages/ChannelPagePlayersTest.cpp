// A channel page's player columns: what hiding the page releases and whether
// the page may go. The columns are pooled panels that record what the page
// asks of them and answer whether they play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ColumnInstanceManager.h"
#include "ChannelPages/ChannelPage.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "ColumnPanel/ColumnPanel.h"

using lx::testing::ModulesJson;

namespace {

class RecordingColumn : public CColumnPanel {
 public:
  BOOL IsPlayerPlaying() const override { return bPlaying; }
  int NotifyPlayerContents() override {
    ++nNotified;
    return nNotifyAnswer;
  }
  CString GetBaseControlsGuessChaseParam() override { return strGuessChaseParam; }
  void RecycleFeedsCards() override {
    ++nFeedsRecycles;
    CColumnPanel::RecycleFeedsCards();
  }
  void RecycleShortToLongCards() override {
    ++nShortToLongRecycles;
    CColumnPanel::RecycleShortToLongCards();
  }
  BOOL bPlaying = FALSE;
  int nNotifyAnswer = 0;
  int nNotified = 0;
  CString strGuessChaseParam;
  int nFeedsRecycles = 0;
  int nShortToLongRecycles = 0;
};

class ChannelPagePlayersTest : public lx::testing::ChannelPageFixture {
 protected:
  // An idle pre-made panel of the mode in the pool: the page's next column of
  // that mode is lent it.
  RecordingColumn* SeedColumn(int nMode, IChannelPageCallBack* pPage) {
    IColumnInstance* pInstance = nullptr;
    GetColumnInstanceManager()->ReferenceUnusedInstance(&pInstance, nMode, L"tv", 1,
                                                         []() -> IColumnInstance* { return new RecordingColumn(); });
    auto* pColumn = dynamic_cast<RecordingColumn*>(pInstance);
    if (pColumn) pColumn->PreCreateColumn(L"tv", nMode, pPage, 4, 6, FALSE, nullptr);
    return pColumn;
  }
  // A shown page of one module per style, each column lent a recording panel.
  std::shared_ptr<CChannelPage> PageOf(const std::vector<int>& styles, std::vector<RecordingColumn*>& columns) {
    lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(static_cast<int>(styles.size()), styles));
    auto page = MakePage();
    for (int nMode : styles) columns.push_back(SeedColumn(nMode, page.get()));
    EXPECT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    return page;
  }
  static bool Holds(const CChannelPage& page, const CColumnPanel* pColumn) {
    for (auto& entry : page.GetColumnPanels())
      if (entry.second == pColumn) return true;
    return false;
  }
};

TEST_F(ChannelPagePlayersTest, HidingThePageReleasesTheFeedsAndShortToLongPlayers) {
  struct Case {
    int nMode;
    int nFeeds;
    int nShortToLong;
  };
  const Case cases[] = {{70, 1, 0}, {72, 1, 0}, {74, 0, 1}, {33, 0, 0}, {23, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nMode);
    std::vector<RecordingColumn*> columns;
    auto page = PageOf({c.nMode}, columns);
    ASSERT_TRUE(columns[0]);
    ASSERT_TRUE(Holds(*page, columns[0])) << "the page took the pooled panel";
    ASSERT_EQ(columns[0]->GetColumnMode(), c.nMode);
    EXPECT_EQ(columns[0]->nFeedsRecycles, 0) << "nothing released while shown";
    EXPECT_EQ(columns[0]->nShortToLongRecycles, 0);
    page->OnHideChannelPage(FALSE);
    EXPECT_EQ(columns[0]->nFeedsRecycles, c.nFeeds);
    EXPECT_EQ(columns[0]->nShortToLongRecycles, c.nShortToLong);
    page->Destroy();
    EmptyColumnPool();
  }
}

// The page may go unless a player column's notification answers non-zero:
// the player columns are asked in map order up to the first such answer;
// whether a player plays does not count (the page stops its players when
// it goes).
TEST_F(ChannelPagePlayersTest, PlayerColumnNotificationsDecideWhetherThePageMayGo) {
  struct Case {
    const char* name;
    std::vector<int> styles;
    std::vector<BOOL> playing;
    std::vector<int> answers;
    BOOL bCanDestroy;
    std::vector<int> notified;
  };
  const Case cases[] = {
      {"nothing plays", {70, 74}, {FALSE, FALSE}, {0, 0}, TRUE, {1, 1}},
      {"the feeds player plays", {70, 74}, {TRUE, FALSE}, {0, 0}, TRUE, {1, 1}},
      {"an inline player column plays", {23}, {TRUE}, {0}, TRUE, {1}},
      {"the first player column answers", {70, 74}, {FALSE, FALSE}, {1, 1}, FALSE, {1, 0}},
      {"the last player column answers", {33, 74}, {FALSE, FALSE}, {0, 2}, FALSE, {0, 1}},
      {"a poster column is not asked", {33}, {TRUE}, {1}, TRUE, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RecordingColumn*> columns;
    auto page = PageOf(c.styles, columns);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      ASSERT_TRUE(columns[i]);
      ASSERT_TRUE(Holds(*page, columns[i]));
      columns[i]->bPlaying = c.playing[i];
      columns[i]->nNotifyAnswer = c.answers[i];
    }
    EXPECT_EQ(page->NotifyPlayerColumns(), c.bCanDestroy);
    std::vector<int> notified;
    for (RecordingColumn* pColumn : columns) notified.push_back(pColumn->nNotified);
    EXPECT_EQ(notified, c.notified);
    page->Destroy();
    EmptyColumnPool();
  }
}

// A guess-chase page that has no cid of its own refreshes by the cid its
// header column (mode 65) was asked with.
TEST_F(ChannelPagePlayersTest, GuessChaseRefreshTakesItsCidFromTheHeaderColumn) {
  struct Case {
    const char* name;
    int nFirstMode;
    const wchar_t* param;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {"header column knows its cid", 65, L"cid=g7", L"cid=g7"},
      {"header column without a cid", 65, L"", L""},
      {"another column's cid is not used", 33, L"cid=g7", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetModuleListModel();
    lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"channelGuessChase");
    // The first module's items carry no cid, so the page has none.
    lx::plat::LoadModuleCatalogJson(
        L"tv", std::string(R"({"modules":[{"@name":"m0","strName":"M","iStyle":)") + std::to_string(c.nFirstMode) +
                   R"(,"@items":[{"@name":"e0","@items":[{"@name":"t0","@items":[{"title":"a"},{"title":"b"}]}]}]},)"
                   R"({"@name":"m1","strName":"N","iStyle":33,"@items":[{"@name":"e0","@items":[)"
                   R"({"@name":"t0","@items":[{"cid":"c1"}]}]}]}]})");
    auto page = MakePage();
    RecordingColumn* pHeader = SeedColumn(c.nFirstMode, page.get());
    ASSERT_TRUE(pHeader);
    pHeader->strGuessChaseParam = c.param;
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    ASSERT_TRUE(Holds(*page, pHeader));
    ASSERT_EQ(page->GetColumnPanels().size(), 2u);
    const std::size_t nBefore = Requests().size();
    page->UpdatePage(FALSE);
    Settle();
    auto requests = Requests();
    ASSERT_GT(requests.size(), nBefore) << "the refresh asked again";
    const auto& refresh = requests[nBefore];
    EXPECT_EQ(refresh.emGetMethod, 2);
    EXPECT_EQ(refresh.pageContext, L"0");
    EXPECT_EQ(refresh.lModuleCount, 4);
    EXPECT_EQ(refresh.params, c.expected);
    page->Destroy();
    EmptyColumnPool();
  }
}

}  // namespace
