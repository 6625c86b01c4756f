#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "dromel/DromelDataManager.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ChannelPages/ChannelPage.h"
#include "FocusImages/TopGuessChaseControls.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "ColumnPanel/ColumnPanel.h"

namespace {

// Modules named by the given keys, each with one entry, one tab, two items;
// of the given style unless styles names another for the key.
std::string NamedModulesJson(const std::vector<std::string>& names, int style = 33,
                             const std::map<std::string, int>& styles = {}) {
  std::string out = "{\"modules\":[";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) out += ",";
    auto it = styles.find(names[i]);
    out += "{\"@name\":\"" + names[i] + "\",\"strName\":\"M\",\"iStyle\":" +
           std::to_string(it != styles.end() ? it->second : style) +
           ",\"@items\":[{\"@name\":\"e0\",\"@items\":[{\"@name\":\"t0\",\"@items\":[{\"cid\":\"c0\"},{\"cid\":\"c1\"}]}]}]}";
  }
  return out + "]}";
}

class ChannelPageEditsTest : public lx::testing::ChannelPageFixture {
 protected:
  std::shared_ptr<CChannelPage> PageOf(const std::vector<std::string>& names,
                                       const std::map<std::string, int>& styles = {}) {
    return PageOfCatalog(NamedModulesJson(names, 33, styles), names.size());
  }
  // A shown page of the catalogue given, paged until it holds nModules.
  std::shared_ptr<CChannelPage> PageOfCatalog(const std::string& json, std::size_t nModules) {
    lx::plat::LoadModuleCatalogJson(L"tv", json);
    auto page = MakePage();
    EXPECT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    for (int i = 0; i < 20 && page->_GetChannelListCount() < static_cast<int>(nModules); ++i) {
      page->_RequestNextPage(TRUE, FALSE, TRUE);
      Settle();
    }
    return page;
  }
  std::vector<std::wstring> ModuleNames(CChannelPage& page) {
    std::vector<std::wstring> out;
    for (int i = 0; i < page._GetChannelListCount(); ++i) {
      CComPtr<IRkData> sp;
      CComPtr<IRkData> spRoot;
      GetDromelInstance()->GetDataRoot(&spRoot);
      CComPtr<IRkData> spList;
      spRoot->GetChild(L"tv", FALSE, &spList);
      spList->GetChildAt(i, &sp);
      CComBSTR bstr;
      sp->GetName(&bstr);
      out.push_back(bstr.m_str ? bstr.m_str : L"");
    }
    return out;
  }
};

TEST_F(ChannelPageEditsTest, NewModuleRequestKeepsOnlyTheGuessChaseHeader) {
  struct Case {
    std::vector<std::string> names;
  };
  for (const Case& c : {Case{{"head_iStyle_65", "a", "b", "c"}}, Case{{"a", "head_iStyle_65", "b"}}}) {
    SCOPED_TRACE(c.names[0]);
    lx::plat::ResetModuleListModel();
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    auto page = PageOf(c.names);
    ASSERT_EQ(page->_GetChannelListCount(), static_cast<int>(c.names.size()));
    lx::plat::SetModuleListHoldAnswers(true);
    const std::size_t nRequests = Requests().size();
    const std::size_t nTopLines = m_log.Count(L"[CChannelPage::_ShowTopStatusPanel]");
    page->RequestNewModuleByCid(SysAllocString(L"cid=777"), FALSE);
    ASSERT_EQ(Requests().size(), nRequests + 1);
    EXPECT_EQ(m_log.Count(L"[CChannelPage::_ShowTopStatusPanel]"), nTopLines + 1)
        << "the paging starts over, so the status panel writes its top line too";
    EXPECT_EQ(Requests().back().params, L"cid=777");
    EXPECT_EQ(Requests().back().pageContext, L"0");
    EXPECT_EQ(ModuleNames(*page), std::vector<std::wstring>{L"head_iStyle_65"});
    EXPECT_TRUE(page->GetColumnPanels().empty()) << "the old columns left at once (none of them is of mode 65)";
    lx::plat::SetModuleListHoldAnswers(false);
    lx::plat::ReleaseModuleListAnswers();
    Settle();
    page->Destroy();
  }
}

// A request from a card of another kind than the guess-chase one hides the
// page's top strip, whatever the scroll position showed.
TEST_F(ChannelPageEditsTest, AnotherCardsNewModuleRequestHidesTheTopStrip) {
  auto page = PageOf({"head_iStyle_65", "a"});
  CTopGuessChaseControls* pStrip = page->GetTopGuessChaseControls(nullptr, nullptr, 0, 0, 0);
  ASSERT_NE(pStrip, nullptr);
  ASSERT_NE(pStrip->GetElement(), nullptr);
  pStrip->GetElement()->SetHidden(FALSE);
  lx::plat::SetModuleListHoldAnswers(true);
  page->RequestNewModuleByCid(SysAllocString(L"cid=9"), FALSE);
  BOOL bHidden = FALSE;
  pStrip->GetElement()->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
  lx::plat::SetModuleListHoldAnswers(false);
  lx::plat::ReleaseModuleListAnswers();
  Settle();
  page->Destroy();
}

TEST_F(ChannelPageEditsTest, EmptyCidChangesNothingAndALoadingGuessChasePageSendsOnlyTheLastClick) {
  lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"channelGuessChase");
  auto page = PageOf({"head_iStyle_65", "a"});
  const std::size_t nRequests = Requests().size();
  page->RequestNewModuleByCid(SysAllocString(L""), TRUE);
  EXPECT_EQ(Requests().size(), nRequests);
  EXPECT_TRUE(m_log.Contains(L"[CChannelPage::RequestNewModuleByCidIntenal] invalid cid"));
  lx::plat::SetModuleListHoldAnswers(true);
  page->ReloadColumnByIndex(0);
  ASSERT_TRUE(page->IsPageLoading());
  page->RequestNewModuleByCid(SysAllocString(L"cid=1"), FALSE);
  page->RequestNewModuleByCid(SysAllocString(L"cid=2"), FALSE);
  const std::size_t nWhileLoading = Requests().size();
  lx::plat::ReleaseModuleListAnswers();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  auto requests = Requests();
  ASSERT_EQ(requests.size(), nWhileLoading + 1) << "one deferred request after the running answer";
  EXPECT_EQ(requests.back().params, L"cid=2");
  lx::plat::SetModuleListHoldAnswers(false);
  lx::plat::ReleaseModuleListAnswers();
  Settle();
}

TEST_F(ChannelPageEditsTest, RankSortRequestsOnlyWhenTheRankTypeChanged) {
  lx::plat::SetChannelAttribute(L"tv", L"showRankPageBg", L"1");
  SetRankSortType(41);
  auto page = PageOf({"a", "b"});
  ASSERT_FALSE(Requests().empty());
  EXPECT_EQ(Requests().back().params, L"sort=41");
  const std::size_t nRequests = Requests().size();
  page->UpdateChannelPageByRankSort();
  EXPECT_EQ(Requests().size(), nRequests) << "unchanged";
  SetRankSortType(42);
  const std::size_t nStatusLines = m_log.Count(L"[CChannelPage::_ShowStatusPanel]");
  const std::size_t nTopLines = m_log.Count(L"[CChannelPage::_ShowTopStatusPanel]");
  const bool bAtStart = page->GetPageContext() < 1;
  page->UpdateChannelPageByRankSort();
  ASSERT_EQ(Requests().size(), nRequests + 1);
  EXPECT_EQ(m_log.Count(L"[CChannelPage::_ShowStatusPanel]"), nStatusLines + 1);
  EXPECT_EQ(m_log.Count(L"[CChannelPage::_ShowTopStatusPanel]"), nTopLines + (bAtStart ? 1 : 0));
  EXPECT_EQ(Requests().back().params, L"sort=42");
  EXPECT_EQ(Requests().back().lIsGetNewPage, 0);
  Settle();
  SetRankSortType(41);
}

// The trim of a feed without ordinary columns: the first ten modules go
// (the hot-spots player module stays, first), the columns of their keys go
// with them, and every column left keeps the index of its module's place.
TEST_F(ChannelPageEditsTest, HotSpotsTrimRemovesOneSetFromModulesColumnsAndIndexes) {
  struct Case {
    const char* name;
    std::vector<std::string> names;
    std::map<std::string, int> styles;
    int modules;  // modules removed
    int columns;  // columns removed
    bool lastByIndex;  // the last column is found by its index after the trim
    bool hotFilter = false;  // the channel has a hot filter: the columns count from the module after it
  };
  std::vector<std::string> feed, withPlayer;
  for (int i = 0; i < 14; ++i) feed.push_back("f" + std::to_string(i) + "_iStyle_33");
  withPlayer = feed;
  withPlayer.insert(withPlayer.begin() + 3, "top_iStyle_2");
  // "iStyle_23" is not the player module.
  std::vector<std::string> lookalike = feed;
  lookalike[0] = "x_iStyle_23";
  std::vector<std::string> playerFirst = feed;
  playerFirst.insert(playerFirst.begin(), "top_iStyle_2");
  const Case cases[] = {
      {"feed only", feed, {}, 10, 10, true},
      // The player module's column is the page's top column, outside the map.
      {"player module kept", withPlayer, {{"top_iStyle_2", 2}}, 9, 9, false},
      // Keyed as the player module but built as a feed column: its column is
      // one of the ten that go, its module stays.
      {"player key on a feed column", withPlayer, {}, 9, 10, false},
      {"look-alike key", lookalike, {}, 10, 10, true},
      // With the hot filter the top column's place is not counted.
      {"player module on a hot-filter page", playerFirst, {{"top_iStyle_2", 2}}, 9, 9, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartFeedChannel();
    if (c.hotFilter) lx::plat::SetChannelAttribute(L"tv", L"IsHaveHotFilter", L"1");
    auto page = PageOf(c.names, c.styles);
    ASSERT_EQ(page->_GetChannelListCount(), static_cast<int>(c.names.size()));
    const std::size_t nColumns = page->GetColumnPanels().size();
    CColumnPanel* pLast = page->GetColumnPanels().at(L"f13_iStyle_33");
    const LONG lLast = pLast->GetColumnIndex();
    lx::plat::LogCapture log;
    page->_DeleteHotSpotColumnData();
    EXPECT_EQ(log.Count(L"iNewColumnIndex="), 0u) << "this trim names no moved column";
    EXPECT_EQ(page->_GetChannelListCount(), static_cast<int>(c.names.size()) - c.modules);
    EXPECT_EQ(page->GetColumnPanels().size(), nColumns - c.columns);
    EXPECT_EQ(page->GetColumnStates().size(), static_cast<std::size_t>(page->_GetChannelListCount()));
    EXPECT_EQ(pLast->GetColumnIndex(), lLast - c.modules) << "shifted by the number of modules removed";
    if (c.lastByIndex) {
      ASSERT_GT(pLast->GetHotSpotsItemCount(), 0);
      EXPECT_EQ(page->GetHotSpotsItemCount(static_cast<int>(pLast->GetColumnIndex())), pLast->GetHotSpotsItemCount())
          << "the last column is still found by its index";
    }
    const std::vector<std::wstring> left = ModuleNames(*page);
    for (std::size_t i = 0; i < left.size(); ++i) {
      SCOPED_TRACE(i);
      if (left[i] == L"top_iStyle_2") {
        EXPECT_EQ(i, 0u) << "the player module stays first";
        continue;
      }
      auto it = page->GetColumnPanels().find(left[i]);
      ASSERT_NE(it, page->GetColumnPanels().end()) << "a module left keeps its column";
      EXPECT_EQ(it->second->GetColumnIndex(), static_cast<LONG>(i) - (c.hotFilter ? 1 : 0));
    }
    page->Destroy();
  }
}

// After ordinary columns the trim takes the feed's run from the module after
// the feed's start: it ends at a module of another style, and the modules
// and columns go together, so what is left keeps its column at its place.
TEST_F(ChannelPageEditsTest, FeedRunTrimAfterOrdinaryColumnsEndsAtAnotherStyle) {
  struct Case {
    const char* name;
    int other;    // position of a module of another style in the feed, or -1
    int removed;  // modules and columns
  };
  for (const Case& c : {Case{"whole run", -1, 10}, Case{"run cut short", 6, 2}}) {
    SCOPED_TRACE(c.name);
    StartFeedChannel();
    lx::plat::SetChannelAttribute(L"tv", L"IsHaveHotFilter", L"1");
    // The hot filter on top, two ordinary rows, the feed's first module
    // (position 3) and its run.
    std::vector<std::pair<std::string, int>> modules = {{"hf_iStyle_2", 2}, {"o1", 4}, {"o2", 4}, {"start_iStyle_33", 33}};
    for (int i = 0; i < 14; ++i) modules.push_back({"f" + std::to_string(i) + "_iStyle_33", 33});
    if (c.other >= 0) modules[c.other] = {"ad", 4};
    std::string json = "{\"modules\":[";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < modules.size(); ++i) {
      names.push_back(modules[i].first);
      json += std::string(i ? "," : "") + "{\"@name\":\"" + modules[i].first + "\",\"strName\":\"M\",\"iStyle\":" +
              std::to_string(modules[i].second) + (i == 3 ? ",\"FeedStreamStart\":1" : "") +
              ",\"@items\":[{\"@name\":\"e0\",\"@items\":[{\"@name\":\"t0\",\"@items\":[{\"cid\":\"c0\"},{\"cid\":"
              "\"c1\"}]}]}]}";
    }
    auto page = PageOfCatalog(json + "]}", names.size());
    ASSERT_EQ(page->_GetChannelListCount(), static_cast<int>(names.size()));
    const std::size_t nColumns = page->GetColumnPanels().size();
    lx::plat::LogCapture log;
    page->_DeleteHotSpotColumnDataWhenHaveNormalColumn();
    EXPECT_EQ(page->_GetChannelListCount(), static_cast<int>(names.size()) - c.removed);
    EXPECT_EQ(page->GetColumnPanels().size(), nColumns - c.removed);
    const std::vector<std::wstring> left = ModuleNames(*page);
    for (std::size_t i = 1; i < left.size(); ++i) {
      SCOPED_TRACE(i);
      auto it = page->GetColumnPanels().find(left[i]);
      ASSERT_NE(it, page->GetColumnPanels().end()) << "a module left keeps its column";
      EXPECT_EQ(it->second->GetColumnIndex(), static_cast<LONG>(i) - 1) << "below the hot filter";
    }
    EXPECT_GT(log.Count(L"iNewColumnIndex="), 0u);
    page->Destroy();
  }
}

// A column inserted into a feed of 40 columns makes it one too long: the
// feed loses one set of hot-spots columns, as after a page of the list.
TEST_F(ChannelPageEditsTest, AnInsertedColumnBeyondFortyTrimsTheFeed) {
  struct Case {
    int feed;       // feed columns before the insertion
    std::size_t after;  // columns after it
  } cases[] = {{40, 31}, {39, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feed);
    StartFeedChannel();
    std::vector<std::string> names;
    for (int i = 0; i < c.feed; ++i) names.push_back("f" + std::to_string(i) + "_iStyle_33");
    auto page = PageOf(names);
    ASSERT_EQ(page->GetColumnPanels().size(), static_cast<std::size_t>(c.feed));
    page->OnInsetNewColumn(InsertReply(L"x1"), 20, SysAllocString(L"f19_iStyle_33"));
    EXPECT_EQ(page->GetColumnPanels().size(), c.after);
    EXPECT_EQ(page->_GetChannelListCount(), static_cast<int>(c.after)) << "the modules went with their columns";
    page->Destroy();
  }
}

}  // namespace
