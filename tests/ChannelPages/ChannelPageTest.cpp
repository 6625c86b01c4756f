#include "ChannelPages/ChannelPage.h"
#include "ChannelPages/ChannelPageFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basalt/RkTimer.h"
#include "ColumnInstanceManager.h"
#include "dromel/PageAgeClock.h"
#include "keylo/LoginService.h"
#include "lumenkit/FilterContentModel.h"
#include "lumenkit/FilterDefinitionModel.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "lumenkit/PageStateService.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "com/ClassRegistry.h"
#include "vantor/ObserverService.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/ElementReporter.h"
#include "ChannelPages/LoadStateMgr.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "Filters/ChannelListControls.h"
#include "PosterCards/MoviesControls.h"
#include "StoreCore/VideoStoreCallBack.h"
#include "ChannelPages/BottomStateControl.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "StoreTesting/ElementReaders.h"
#include "scrivo/LogSink.h"
#include "win/CrtRandom.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "win/FileMapping.h"
#include "TheaterEntry.h"
#include "tallow/testing/TableSlots.h"

using lx::plat::ModuleListRequest;
using lx::plat::UiLoop;
using lx::testing::ModulesJson;

namespace {

using ChannelPageTest = lx::testing::ChannelPageFixture;

TEST_F(ChannelPageTest, ColumnCountFollowsTheScrollFrameWidth) {
  struct Case {
    LONG width;
    int columns;
  };
  for (const Case& c : {Case{799, 4}, Case{1000, 5}, Case{1200, 6}, Case{2000, 8}}) {
    SCOPED_TRACE("width " + std::to_string(c.width));
    m_spWindow->SetSize(c.width, 800);
    m_spHostFrame->SetSize(c.width, 800);
    lx::plat::PwLayoutNow();
    auto page = MakePage();
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    EXPECT_EQ(page->GetLayoutColumnCount(), c.columns);
    page->Destroy();
  }
}

// The host's play-site panel follows the page's own column count (the one
// the page last worked out from its width), whatever count a layout is run
// with; a page without one lays out as before.
TEST_F(ChannelPageTest, ALayoutGivesThePlaySitePanelThePagesColumnCount) {
  struct PlaySitePanel : IPlaySitePanel {
    void SetColumnCount(int n) override { counts.push_back(n); }
    std::vector<int> counts;
  } panel;
  m_spWindow->SetSize(1000, 800);
  m_spHostFrame->SetSize(1000, 800);
  lx::plat::PwLayoutNow();
  auto page = MakePage();
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  ASSERT_EQ(page->GetLayoutColumnCount(), 5);
  page->SetPlaySitePanel(&panel);
  page->Layout(7);
  page->Layout(4);
  EXPECT_EQ(panel.counts, (std::vector<int>{5, 5}));
  page->SetPlaySitePanel(nullptr);
  page->Layout(6);
  EXPECT_EQ(panel.counts.size(), 2u);
  page->Destroy();
}

class ChannelPageInitTest : public lx::testing::ChannelPageFixture {
 protected:
  void SetUp() override {
    ChannelPageFixture::SetUp();
    static DWORD next = 920000;
    lx::plat::SetCurrentProcessIdOverride(++next);
    ASSERT_TRUE(lx::plat::PublishHostElementReporter());
    lx::plat::ClearElementReports();
    // The single-level definition model serves the channel.
    lx::plat::SetChannelAttribute(L"tv", L"sourcetype", L"1");
    lx::plat::SetChannelAttribute(L"tv", L"filterVersion", L"v3");
  }
  // The definition requests sent, as "channel|query|version".
  static std::vector<std::wstring> FilterRequests() {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::FilterDefinitionRequests())
      out.push_back(r.channelId + L"|" + r.query + L"|" + r.filterVersion + (r.bMulti ? L"|multi" : L""));
    return out;
  }
};

// What Init sets on the page, step by step, for the kinds of page.
TEST_F(ChannelPageInitTest, WhatInitSets) {
  struct Case {
    const char* name;
    int navigateType;
    bool registeredBefore;  // a sub-channel page is kept before its Init
    std::vector<std::wstring> rootReports;
    std::vector<std::wstring> filterRequests;
  };
  const std::vector<std::wstring> kBound{L"SetPage page_home_channel", L"SetPageParam ztid=tv", L"SetElementIdentity tv"};
  const Case cases[] = {
      {"tab page", 3, false, kBound, {}},
      {"filtered channel-list channel asks its filter data ahead", 2, false, kBound, {L"tv||v3"}},
      {"sub-channel page gets no report binding", NAVIGATE_TYPE_SUBCHANNEL, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ClearElementReports();
    lx::plat::ResetFilterDefinitionModels();
    auto owner = MakePage(L"tv");
    m_panel.registered = c.registeredBefore ? owner.get() : nullptr;
    auto page = MakePage(L"tv");
    page->SetNavigateType(c.navigateType);
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    // The card pool is the process's one.
    EXPECT_EQ(page->GetMovieTemplateManager().lock(), CMovieTemplateManager::GetInstance());
    std::vector<std::wstring> lines;
    for (const auto& r : lx::plat::ElementReportsFor(static_cast<IUnknown*>(page->GetPageRoot())))
      lines.push_back(r.Line());
    EXPECT_EQ(lines, c.rootReports);
    CComPtr<IPwElement> spRank = lx::testing::FindByPath(page->GetPageRoot(), L"RankChannelListPageContainer");
    ASSERT_TRUE(spRank);
    PwSlotValue value;
    EXPECT_EQ(spRank->GetSlot(184, &value), S_OK);
    EXPECT_EQ(value.kind, PwSlotValue::Int);
    EXPECT_EQ(value.nValue, 1);
    EXPECT_EQ(FilterRequests(), c.filterRequests);
    m_panel.registered = nullptr;
    page->Destroy();
    owner->Destroy();
  }
}

// The factory keeps a native page whatever its Init answered; the page is
// ended like any other.
TEST_F(ChannelPageInitTest, TheFactoryKeepsANativePageWhoseInitMadeNothing) {
  auto factory = CreateChannelPageFactory();
  ChannelPageSpec spec;
  spec.nPageType = 2;
  spec.strChannelID = L"tv";
  auto spPage = factory->CreatePage(spec);  // no element to build in
  ASSERT_TRUE(spPage);
  EXPECT_EQ(spPage->m_nChannelPageType, 2);
  EXPECT_EQ(std::dynamic_pointer_cast<CChannelPage>(spPage)->GetPageRoot(), nullptr);
  factory->EndPage(spPage, true);
}

// The scroll panel stacks its columns by the channel's "vertColumn", and
// the rank channel list page always as a vertical-column page.
TEST_F(ChannelPageInitTest, TheScrollPanelFollowsTheChannelsVertColumn) {
  struct Case {
    const wchar_t* id;
    const wchar_t* vertColumn;  // null: the channel has none
    int setting;
  };
  for (const Case& c : {Case{L"tv", L"1", 3}, Case{L"tv", L"0", 0}, Case{L"tv", nullptr, 0},
                        Case{L"rank_channel_list", nullptr, 3}, Case{L"rank_channel_list", L"0", 3},
                        Case{L"rank_channel_list", L"1", 3}}) {
    SCOPED_TRACE(testing::Message() << CString(c.id).GetString() << L" vertColumn "
                                    << (c.vertColumn ? c.vertColumn : L"(none)"));
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(c.id, L"strID", c.id);
    if (c.vertColumn) lx::plat::SetChannelAttribute(c.id, L"vertColumn", c.vertColumn);
    auto page = MakePage(c.id);
    ASSERT_EQ(page->Init(NewPageFrame()), 1);
    CComPtr<IPwElement> spPanel = lx::testing::FindByPath(page->GetPageRoot(), L"ChannelScrollPanel");
    ASSERT_TRUE(spPanel);
    PwSlotValue value;
    ASSERT_EQ(spPanel->GetSlot(250, &value), S_OK);
    EXPECT_EQ(value.kind, PwSlotValue::Int);
    EXPECT_EQ(value.nValue, c.setting);
    page->Destroy();
  }
}

// The screening-room entry is set up with the elements, before the page
// asks its filter definitions: its hall request goes out first.
TEST_F(ChannelPageInitTest, TheEntryAsksForTheHallBeforeTheFilterDataIsAsked) {
  int nHallAtFilterRequest = -1;
  auto hallRequests = [] {
    int n = 0;
    for (auto& r : lx::plat::ModuleListRequests()) n += r.pageId == L"channel_video_hall";
    return n;
  };
  // The definition model notes how many hall requests went out before it was asked.
  class OrderModel : public lx::com::TComObject<OrderModel, IKboFilterListModel> {
   public:
    static std::function<void()>& OnRequest() {
      static std::function<void()> fn;
      return fn;
    }
    STDMETHODIMP RequestFilterList(int, BSTR, BSTR, BSTR, IKboModelCallback*) override {
      if (OnRequest()) OnRequest()();
      return S_OK;
    }
  };
  OrderModel::OnRequest() = [&] { nHallAtFilterRequest = hallRequests(); };
  lx::com::ClassRegistry::Instance().Register(L"Lumenkit.dll", CLSID_KboFilterListModel, []() -> IUnknown* {
    return static_cast<IKboFilterListModel*>(OrderModel::CreateInstance());
  });
  lx::plat::ResetDromelChannelData();
  lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
  lx::plat::SetChannelAttribute(L"tv", L"TheaterRoomID", L"1001");
  lx::plat::SetChannelAttribute(L"tv", L"sourcetype", L"1");
  CTheaterEntry::ResetHallRequested();
  const int nBefore = hallRequests();
  auto page = MakePage(L"tv");
  page->SetNavigateType(2);
  ASSERT_EQ(page->Init(NewPageFrame()), 1);
  EXPECT_EQ(hallRequests(), nBefore + 1);
  EXPECT_EQ(nHallAtFilterRequest, nBefore + 1) << "the hall request precedes the filter-data request";
  page->Destroy();
  OrderModel::OnRequest() = nullptr;
  CTheaterEntry::ResetHallRequested();
}

// At the end of the list the channel-list column closes the page, unless
// the channel turns it off; it comes once.
TEST_F(ChannelPageTest, TheListEndAddsTheChannelListColumn) {
  struct Case {
    const wchar_t* attribute;  // null: the channel has none
    bool column;
  };
  for (const Case& c : {Case{L"0", false}, Case{L"1", true}, Case{nullptr, true}}) {
    SCOPED_TRACE(c.attribute ? c.attribute : L"(none)");
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    if (c.attribute) lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", c.attribute);
    auto page = LoadedPage(2);
    const auto& columns = page->GetColumnPanels();
    auto it = columns.find(L"ChannelList");
    EXPECT_EQ(it != columns.end(), c.column);
    EXPECT_EQ(columns.size(), c.column ? 3u : 2u);
    if (it != columns.end()) { EXPECT_EQ(it->second->GetColumnMode(), 31); }
    page->Destroy();
  }
}

// The channel-list column that closes the list asks for the first page of
// the whole channel when it comes; a channel that wants no such column asks
// for nothing.
TEST_F(ChannelPageTest, TheListEndsChannelListColumnAsksForTheWholeChannel) {
  struct Case {
    const wchar_t* attribute;
    std::size_t firstPages;
  };
  for (const Case& c : {Case{L"1", 1}, Case{L"0", 0}}) {
    SCOPED_TRACE(c.attribute);
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", c.attribute);
    lx::plat::SetChannelAttribute(L"tv", L"sourcetype", L"1");
    lx::plat::SetChannelAttribute(L"tv", L"filtername", L"tv");
    lx::plat::ResetFilterContentModel();
    // The requests are counted; their answers wait.
    lx::plat::SetFilterContentHoldAnswers(true);
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"tv", R"({"definitions": {"rows": [
      {"id": "area", "caption": "地区", "default": "-1",
       "options": [{"id": "-1", "caption": "全部"}, {"id": "5", "caption": "内地"}]}]}})"));
    auto page = LoadedPage(3, {4});
    EXPECT_EQ(page->GetChannelListColumn() != nullptr, c.firstPages > 0);
    std::size_t n = 0;
    for (const auto& r : lx::plat::FilterContentRequests()) n += r.nPage == 0 ? 1 : 0;
    EXPECT_EQ(n, c.firstPages);
    page->Destroy();
    lx::plat::ResetFilterContentModel();
  }
}

// While the channel-list view shows, a refresh reloads the list's results;
// the page's own modules are not asked for.
TEST_F(ChannelPageTest, InTheChannelListViewARefreshReloadsTheList) {
  lx::plat::ResetDromelChannelData();
  lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
  lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"1");
  lx::plat::SetChannelAttribute(L"tv", L"sourcetype", L"1");
  lx::plat::SetChannelAttribute(L"tv", L"filtername", L"tv");
  lx::plat::ResetFilterContentModel();
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"tv", R"({"definitions": {"rows": [
    {"id": "area", "caption": "地区", "default": "-1",
     "options": [{"id": "-1", "caption": "全部"}, {"id": "5", "caption": "内地"}]}]}})"));
  auto page = LoadedPage(3, {4});
  ASSERT_TRUE(page->GetChannelListColumn());
  page->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(L"all"), SysAllocString(L"all"),
                               SysAllocString(L"0"), 0);
  page->OnShowChannelListPanel();
  Settle();
  const std::size_t nFilter = lx::plat::FilterContentRequests().size();
  const std::size_t nModules = Requests().size();
  page->RefreshChannelPage(TRUE);
  Settle();
  EXPECT_GT(lx::plat::FilterContentRequests().size(), nFilter) << "the list asks again";
  EXPECT_EQ(Requests().size(), nModules);
  page->Destroy();
  lx::plat::ResetFilterContentModel();
}

// The page answers the poster count of its channel-list view's grid, -1
// while it holds no channel-list column.
TEST_F(ChannelPageTest, FilterMovieCountIsThePosterCountOfTheChannelListGrid) {
  lx::plat::ResetDromelChannelData();
  lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
  lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"0");
  {
    auto page = LoadedPage(3, {4});
    ASSERT_FALSE(page->GetChannelListColumn());
    EXPECT_EQ(page->GetFilterMovieCount(), -1) << "no channel-list view";
    page->Destroy();
  }
  lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"1");
  lx::plat::SetChannelAttribute(L"tv", L"sourcetype", L"1");
  lx::plat::SetChannelAttribute(L"tv", L"filtername", L"tv");
  lx::plat::ResetFilterContentModel();
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"tv", R"({"definitions": {"rows": [
    {"id": "area", "caption": "地区", "default": "-1",
     "options": [{"id": "-1", "caption": "全部"}, {"id": "5", "caption": "内地"}]}]},
    "items": [{"cid": "a"}, {"cid": "b"}, {"cid": "c"}, {"cid": "d"}, {"cid": "e"}]})"));
  auto page = LoadedPage(3, {4});
  ASSERT_TRUE(page->GetChannelListColumn());
  page->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(L"all"), SysAllocString(L"all"),
                               SysAllocString(L"0"), 0);
  page->OnShowChannelListPanel();
  Settle();
  EXPECT_EQ(page->GetFilterMovieCount(), 5);
  page->Destroy();
  lx::plat::ResetFilterContentModel();
}

// The names of the shown children of the page's scroll panel, in order.
std::vector<std::wstring> ShownColumns(CChannelPage* page) {
  std::vector<std::wstring> names;
  IPwElement* pPanel = page->GetChannelScrollPanel();
  LONG n = 0;
  pPanel->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> sp;
    pPanel->GetChildAt(i, &sp);
    BOOL bHidden = FALSE;
    sp->GetHidden(&bHidden);
    CComBSTR bstrName;
    sp->GetName(&bstrName);
    if (!bHidden) names.push_back(bstrName.m_str ? bstrName.m_str : L"");
  }
  return names;
}

// The channel-list column that closes a list comes below the last column
// and the columns stay shown: after the answer, after the page is hidden and
// shown again, and after a filter choice that opened the channel-list view
// is left again. Only the filter choice shows the list in their place.
TEST_F(ChannelPageTest, APageEndingWithTheChannelListColumnStillShowsItsColumns) {
  struct Case {
    const wchar_t* attribute;  // null: the channel has none
    std::vector<std::wstring> shown;
  };
  const std::vector<std::wstring> kColumns{L"100", L"101", L"102"};
  const std::vector<std::wstring> kWithList{L"100", L"101", L"102", L"ChannelList"};
  for (const Case& c : {Case{L"1", kWithList}, Case{nullptr, kWithList}, Case{L"0", kColumns}}) {
    SCOPED_TRACE(c.attribute ? c.attribute : L"(none)");
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    if (c.attribute) lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", c.attribute);
    auto page = LoadedPage(3, {4});
    EXPECT_EQ(ShownColumns(page.get()), c.shown) << "after the last answer";
    EXPECT_FALSE(page->IsShowingChannelList());
    const auto& columns = page->GetColumnPanels();
    CMoviesControls* pGrid = columns.at(L"m0")->GetMoviesControls();
    ASSERT_TRUE(pGrid);
    EXPECT_FALSE(pGrid->GetMovieTemplates().empty()) << "the first column shows its cards";

    page->OnHideChannelPage(FALSE);
    page->OnShowChannelPage();
    Settle();
    EXPECT_EQ(ShownColumns(page.get()), c.shown) << "shown again";
    EXPECT_FALSE(pGrid->GetMovieTemplates().empty());

    // A filter inside the channel shows the channel list alone; the own
    // channel brings the columns back.
    page->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(L"all"), SysAllocString(L"all"),
                                 SysAllocString(L"0"), 0);
    page->OnShowChannelListPanel();
    EXPECT_TRUE(page->IsShowingChannelList());
    EXPECT_EQ(ShownColumns(page.get()), std::vector<std::wstring>{L"ChannelList"}) << "the channel-list view";
    page->OnHotFilterButtonClick(SysAllocString(L"全部"), SysAllocString(L"all"), SysAllocString(L"tv"),
                                 SysAllocString(L"1"), 0);
    EXPECT_FALSE(page->IsShowingChannelList());
    EXPECT_EQ(ShownColumns(page.get()), c.shown) << "the view left";

    // A login reloads the page: every column, the channel-list one too,
    // goes back to the pool and comes again.
    lx::plat::SetLoginState(3, true);
    Settle();
    EXPECT_EQ(ShownColumns(page.get()), c.shown) << "after the reload from the pool";
    lx::plat::SetLoginState(0, true);
    Settle();
    page->Destroy();
  }
}

// The page's own next page ends the list with the end strip, not its
// loading, whether or not a filter choice made the channel-list column
// before (now hidden again).
TEST_F(ChannelPageTest, TheListEndReplacesThePagesLoadingBesideAHiddenChannelListColumn) {
  struct Case {
    const char* name;
    bool filtered;
  };
  for (const Case& c : {Case{"no channel-list column", false}, Case{"a hidden channel-list column", true}}) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"0");
    auto page = LoadedPage(12);
    ASSERT_FALSE(page->IsListEnd());
    if (c.filtered) {
      page->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(L"all"), SysAllocString(L"all"),
                                   SysAllocString(L"0"), 0);
      page->OnShowChannelListPanel();
      page->OnHotFilterButtonClick(SysAllocString(L"全部"), SysAllocString(L"all"), SysAllocString(L"tv"),
                                   SysAllocString(L"1"), 0);
      ASSERT_TRUE(page->GetChannelListColumn());
      EXPECT_FALSE(page->IsShowingChannelList());
    }
    for (int i = 0; i < 4 && !page->IsListEnd(); ++i) {
      page->_RequestNextPage(TRUE, FALSE, TRUE);
      Settle();
    }
    ASSERT_TRUE(page->IsListEnd());
    ASSERT_TRUE(page->GetLoadStateMgr() && page->GetLoadStateMgr()->GetBottomStateControl());
    CBottomStateControl* pStrip = page->GetLoadStateMgr()->GetBottomStateControl();
    EXPECT_NE(pStrip->GetState(), 1) << "still loading";
    page->Destroy();
  }
}

// Leaving the channel-list view shows each column by its shown flag, also
// when its contents changed it while the view was open: a column hidden by
// its contents stays hidden, one they showed in the meantime comes back.
TEST_F(ChannelPageTest, LeavingTheChannelListViewShowsTheColumnsByTheirShownFlag) {
  struct Case {
    const char* name;
    int before;  // the contents' OnShowColumnPanel before the view: -1 none
    int during;  // and while the view is open
    std::vector<std::wstring> shown;
  };
  const Case cases[] = {
      {"hidden by its contents before", 0, -1, {L"100", L"102"}},
      {"shown by its contents while the view was open", 0, 1, {L"100", L"101", L"102"}},
      {"hidden by its contents while the view was open", -1, 0, {L"100", L"102"}},
      {"left alone", -1, -1, {L"100", L"101", L"102"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = LoadedPage(3, {4});
    CColumnPanel* pColumn = page->GetColumnPanels().at(L"m1");
    ASSERT_TRUE(pColumn->IsColumnShow());
    if (c.before >= 0) pColumn->OnShowColumnPanel(c.before);
    page->OnHotFilterButtonClick(SysAllocString(L""), SysAllocString(L"all"), SysAllocString(L"all"),
                                 SysAllocString(L"0"), 0);
    page->OnShowChannelListPanel();
    EXPECT_EQ(ShownColumns(page.get()), std::vector<std::wstring>{L"ChannelList"});
    if (c.during >= 0) pColumn->OnShowColumnPanel(c.during);
    EXPECT_EQ(ShownColumns(page.get()), std::vector<std::wstring>{L"ChannelList"}) << "the view stays alone";
    page->OnHotFilterButtonClick(SysAllocString(L"全部"), SysAllocString(L"all"), SysAllocString(L"tv"),
                                 SysAllocString(L"1"), 0);
    EXPECT_EQ(ShownColumns(page.get()), c.shown);
    // Shown again later, the page keeps it so.
    page->OnHideChannelPage(FALSE);
    page->OnShowChannelPage();
    Settle();
    EXPECT_EQ(ShownColumns(page.get()), c.shown);
    page->Destroy();
  }
}

// A column whose contents keep it hidden until they have something to show
// (the web page of mode 22, without a page to load here) and an
// advertisement column without its advertisement stay hidden after the
// page's load, also when a reload of the page rebinds them.
TEST_F(ChannelPageTest, ColumnsTheirContentsKeepHiddenStayHiddenAfterTheLoadAndAReload) {
  for (int nMode : {22, 11}) {
    SCOPED_TRACE(nMode);
    auto page = LoadedPage(3, {4, nMode});
    CColumnPanel* pColumn = page->GetColumnPanels().at(L"m1");
    ASSERT_TRUE(pColumn->IsCreated());
    EXPECT_FALSE(pColumn->IsColumnShow());
    EXPECT_EQ(ShownColumns(page.get()), (std::vector<std::wstring>{L"100", L"102"})) << "after the load";
    page->UpdatePage(TRUE);
    Settle();
    ASSERT_EQ(page->GetColumnPanels().at(L"m1"), pColumn) << "rebound, not built again";
    EXPECT_EQ(ShownColumns(page.get()), (std::vector<std::wstring>{L"100", L"102"})) << "after the reload";
    page->Destroy();
  }
}

// A column with tabs stays on screen when some of its contents could not be
// made: its shown flag stays set, so the page keeps it after its loads,
// while the column still reports the failed build.
TEST_F(ChannelPageTest, AColumnWithTabsWhoseContentsFailedStaysShownAfterTheLoad) {
  // The middle column groups six grids, one for each entry of its module;
  // with a single entry the other five have nothing to show.
  const std::string json = ModulesJson(3, {4, 15});
  lx::plat::LoadModuleCatalogJson(L"tv", json);
  auto page = MakePage();
  ASSERT_EQ(page->Init(NewPageFrame()), 1);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  CColumnPanel* pColumn = page->GetColumnPanels().at(L"m1");
  ASSERT_TRUE(pColumn->GetTitleControls() && pColumn->GetTitleControls()->GetTitleStyle() == 2) << "a column with tabs";
  ASSERT_EQ(page->GetColumnStates().at(1), 3) << "its build failed and it stayed on screen";
  EXPECT_TRUE(pColumn->IsColumnShow());
  page->OnHideChannelListPanel();
  EXPECT_EQ(ShownColumns(page.get()), (std::vector<std::wstring>{L"100", L"101", L"102"}));
  page->Destroy();
}

// The chosen filter of the channel-list column that closes the list, as its
// option rows show it.
std::wstring ClosingListChoice(CChannelPage* page) {
  CColumnPanel* pList = page->GetChannelListColumn();
  if (!pList) return L"(no list)";
  for (CColumnContentFrame* pContent : pList->GetContentControls())
    if (auto* pControls = dynamic_cast<CChannelListControls*>(pContent)) {
      FilterMap names;
      pControls->GetFilterPanel().GetSelectedFilterNames(names);
      std::wstring s;
      for (const auto& [key, value] : names) s += std::wstring(key.m_str) + L"=" + value.m_str + L";";
      return s;
    }
  return L"(no filter list)";
}

// "tv" as a multi-level channel ending with its channel-list column: two
// types ("动画" first) of one age row each.
bool LoadTwoTypeChannelList() {
  lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"1");
  lx::plat::SetChannelAttribute(L"tv", L"mulfilter", L"1");
  return lx::plat::LoadFilterContentJson(L"tv", R"({"definitions": {"caption": "类型", "default": "1", "types": [
    {"id": "1", "caption": "动画", "rows": [{"id": "age", "caption": "年龄", "default": "-1",
      "options": [{"id": "-1", "caption": "全部"}, {"id": "3", "caption": "3岁"}]}]},
    {"id": "2", "caption": "儿歌", "rows": [{"id": "age", "caption": "年龄", "default": "-1",
      "options": [{"id": "-1", "caption": "全部"}, {"id": "3", "caption": "3岁"}]}]}]}})");
}

// A filter choice shows in the channel-list view; leaving the view, the
// column that stays to close the page shows the whole channel again, the
// type a multi-level channel arrived with included.
TEST_F(ChannelPageTest, TheListClosingThePageShowsTheWholeChannelAfterTheViewIsLeft) {
  lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
  ASSERT_TRUE(LoadTwoTypeChannelList());
  auto page = LoadedPage(3, {4});
  ASSERT_TRUE(page->GetChannelListColumn());
  const std::wstring kWhole = L"age=全部;type=动画;";
  struct Step {
    const char* name;
    const wchar_t *button, *filterName, *filterId, *kind;
    const wchar_t* choice;
  };
  const Step kSteps[] = {
      {"the list's end", nullptr, nullptr, nullptr, nullptr, kWhole.c_str()},
      {"a type chosen", L"儿歌", L"type", L"2", L"0", L"age=全部;type=儿歌;"},
      {"the view left", L"推荐", L"all", L"tv", L"1", kWhole.c_str()},
      {"a type and an age chosen", L"儿歌", L"type;age;", L"2;3;", L"0", L"age=3岁;type=儿歌;"},
      {"the view left again", L"推荐", L"all", L"tv", L"1", kWhole.c_str()},
      {"the own channel once more", L"推荐", L"all", L"tv", L"1", kWhole.c_str()},
  };
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.name);
    if (step.button) {
      page->OnHotFilterButtonClick(SysAllocString(step.button), SysAllocString(step.filterName),
                                   SysAllocString(step.filterId), SysAllocString(step.kind), 0);
      if (std::wstring(step.kind) == L"0") page->OnShowChannelListPanel();
    }
    EXPECT_EQ(ClosingListChoice(page.get()), step.choice);
  }
  page->Destroy();
}

// Each way into the channel-list view lays the page out a few times and then
// rests: no layout feeds the next one through the scroll view.
TEST_F(ChannelPageTest, TheChannelListViewSettles) {
  ASSERT_TRUE(LoadTwoTypeChannelList());
  auto page = LoadedPage(3, {4});
  ASSERT_TRUE(page->GetChannelListColumn());
  struct Step {
    const char* name;
    const wchar_t *button, *filterName, *filterId, *kind;
    bool showList;
  };
  const Step kSteps[] = {
      {"a type chosen", L"儿歌", L"type", L"2", L"0", true},
      {"the view left", L"推荐", L"all", L"tv", L"1", false},
      {"a type and an age chosen", L"儿歌", L"type;age;", L"2;3;", L"0", true},
      {"the list shown again", nullptr, nullptr, nullptr, nullptr, true},
      {"the view left again", L"推荐", L"all", L"tv", L"1", false},
  };
  // Tasks, timers and idle turns a step may take to rest; time moves only
  // once the loop is idle.
  constexpr std::size_t kRuns = 200;
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.name);
    if (step.button)
      page->OnHotFilterButtonClick(SysAllocString(step.button), SysAllocString(step.filterName),
                                   SysAllocString(step.filterId), SysAllocString(step.kind), 0);
    if (step.showList) page->OnShowChannelListPanel();
    for (int round = 0; round < 5; ++round) {
      ASSERT_TRUE(UiLoop::Instance().PumpUntilIdleWithin(kRuns)) << "round " << round;
      UiLoop::Instance().Advance(300);
    }
    std::size_t ran = 0;
    ASSERT_TRUE(UiLoop::Instance().PumpUntilIdleWithin(kRuns, &ran));
    EXPECT_EQ(ran, 0u) << "a page at rest runs nothing more";
  }
  page->Destroy();
}

// A column added to the panel after a sub-channel page's filter list (a
// pooled one goes to the end) is stacked above it again; the channel-list
// column that ends another page is left where it is. Neither list is a
// module of the page: restacking leaves its top as it is.
TEST_F(ChannelPageTest, RestackingKeepsTheFilterListBelowTheLastColumn) {
  struct Case {
    const char* what;
    int navigateType;
    std::vector<std::wstring> restacked;
  } cases[] = {
      {"sub-channel page", NAVIGATE_TYPE_SUBCHANNEL, {L"101", L"102", L"100", L"ChannelList"}},
      {"channel page", 2, {L"101", L"102", L"ChannelList", L"100"}},
  };
  // The columns in the panel's order, the bottom strip left out.
  auto columnsOf = [](CChannelPage* page) {
    std::vector<std::wstring> out = ShownColumns(page);
    out.erase(std::remove(out.begin(), out.end(), L"ChannelPageBottomStatePanel"), out.end());
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"1");
    lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(3, {4}));
    auto page = MakePage();
    page->SetNavigateType(c.navigateType);
    ASSERT_EQ(page->Init(NewPageFrame()), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    CColumnPanel* pList = c.navigateType == NAVIGATE_TYPE_SUBCHANNEL ? page->GetFilterListColumn()
                                                                      : page->GetChannelListColumn();
    ASSERT_TRUE(pList);
    IPwElement* pPanel = page->GetChannelScrollPanel();
    IPwElement* pFirst = page->GetColumnPanels().at(L"m0")->GetRootFrame();
    pPanel->RemoveChild(pFirst);
    pPanel->AddChild(pFirst, 0);
    EXPECT_EQ(columnsOf(page.get()), (std::vector<std::wstring>{L"101", L"102", L"ChannelList", L"100"}));
    pList->m_nColumnTop = 7;
    page->RestackColumns();
    EXPECT_EQ(columnsOf(page.get()), c.restacked);
    EXPECT_EQ(pList->m_nColumnTop, 7) << "no module of the list: its top is left as it is";
    page->Destroy();
  }
}

// A sub-channel page closes its list with its filter list (a channel-list
// column for the page's filter) below its last column; a page of another
// kind ends with its channel-list column, a channel that wants none with
// neither.
TEST_F(ChannelPageTest, ASubChannelPageEndsWithItsFilterList) {
  struct Case {
    int navigateType;
    const wchar_t* attribute;
    bool filterList, channelList;
  } cases[] = {{5, L"1", true, false}, {2, L"1", false, true}, {5, L"0", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.navigateType << " showsubchannellist " << c.attribute);
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", c.attribute);
    lx::plat::LoadModuleCatalogJson(L"tv", lx::testing::ModulesJson(3, {4}));
    auto page = MakePage();
    page->SetNavigateType(c.navigateType);
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    CColumnPanel* pList = page->GetFilterListColumn();
    EXPECT_EQ(pList != nullptr, c.filterList);
    EXPECT_EQ(page->GetChannelListColumn() != nullptr, c.channelList);
    if (pList) {
      EXPECT_EQ(page->GetColumnPanels().at(L"ChannelList"), pList);
      EXPECT_EQ(pList->GetColumnMode(), 31);
      std::vector<std::wstring> shown = ShownColumns(page.get());
      shown.resize(std::min<std::size_t>(shown.size(), 4));
      EXPECT_EQ(shown, (std::vector<std::wstring>{L"100", L"101", L"102", L"ChannelList"})) << "below the columns";
      bool bListMade = false;
      for (CColumnContentFrame* pContent : pList->GetContentControls())
        bListMade = bListMade || dynamic_cast<CChannelListControls*>(pContent) != nullptr;
      EXPECT_TRUE(bListMade) << "the filter click made the list";
      EXPECT_TRUE(static_cast<IChannelPageCallBack*>(page.get())->HasChannelListColumn());
    }
    page->Destroy();
  }
}

// The channel list is made with the text the page's owner keeps for the
// page's id, and answers it to its cards in the page's place.
TEST_F(ChannelPageTest, TheChannelListTakesTheTextTheOwnerKeepsForThePage) {
  struct Case {
    const wchar_t* kept;
  } cases[] = {{L"tv_sub"}, {L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept[0] ? "a text kept" : "none kept");
    m_panel.secondName = c.kept;
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"1");
    auto page = LoadedPage(3, {4});
    CColumnPanel* pColumn = page->GetChannelListColumn();
    ASSERT_TRUE(pColumn);
    CChannelListControls* pList = nullptr;
    for (CColumnContentFrame* pContent : pColumn->GetContentControls())
      if (auto* p = dynamic_cast<CChannelListControls*>(pContent)) pList = p;
    ASSERT_TRUE(pList);
    EXPECT_EQ(std::wstring(pList->GetText().GetString()), c.kept);
    EXPECT_EQ(std::wstring(pList->GetPageAnswers()->GetRegisteredPageText().GetString()), c.kept);
    EXPECT_EQ(std::wstring(pList->GetPageAnswers()->GetChannelPageID().GetString()), L"tv");
    page->Destroy();
  }
}

// What the channel list's filter bar tells, and what its cards ask of the
// list in the page's place, reach the page: a new selection scrolls the page
// to its top, a chosen option keeps the scroll view clear of the page's top
// filter bar's panel, and the scroll frame's height is the page's.
TEST_F(ChannelPageTest, TheChannelListsFilterCallsAndQuestionsReachThePage) {
  lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"1");
  auto page = LoadedPage(3, {4});
  CColumnPanel* pColumn = page->GetChannelListColumn();
  ASSERT_TRUE(pColumn);
  CChannelListControls* pList = nullptr;
  for (CColumnContentFrame* pContent : pColumn->GetContentControls())
    if (auto* p = dynamic_cast<CChannelListControls*>(pContent)) pList = p;
  ASSERT_TRUE(pList);
  CTopFilterControls* pBar = page->GetTopFilterControls(nullptr);
  ASSERT_TRUE(pBar) << "the list's column made the page's top filter bar";
  IPwScrollView* pView = page->GetChannelScrollView();
  IFilterPanelCallback* pFilterBarCalls = pList;
  IChannelPageCallBack* pAnswers = pList->GetPageAnswers();
  FilterMap values, texts;
  values[CComBSTR(L"year")] = CComBSTR(L"2020");
  texts[CComBSTR(L"year")] = CComBSTR(L"2020");

  enum Margin { kKept, kBarHeight, kNone };
  struct Case {
    const char* name;
    std::function<void()> call;
    BOOL barShown;  // the page's top filter bar shows over the view
    bool toTop;     // the page scrolled to its top
    Margin margin;  // the scroll view's top margin after the call
  } cases[] = {
      {"the bar's new selection", [&] { pFilterBarCalls->OnFilterQueryChanged(&values, &texts); }, FALSE, true, kKept},
      {"a card's new selection", [&] { pAnswers->FocusChannelListFilter(&values, &texts); }, FALSE, true, kKept},
      {"the bar's option under the top bar", [&] { pFilterBarCalls->OnFilterPanelNotify(0); }, TRUE, false,
       kBarHeight},
      {"a card's option under the top bar", [&] { pAnswers->AdjustScrollViewForTopFilter(false); }, TRUE, false,
       kBarHeight},
      {"the bar's option, the top bar hidden", [&] { pFilterBarCalls->OnFilterPanelNotify(0); }, FALSE, false,
       kBarHeight},
      {"a card's option, the top bar hidden", [&] { pAnswers->AdjustScrollViewForTopFilter(false); }, FALSE, false,
       kBarHeight},
      {"a card's option with the margin dropped", [&] { pAnswers->AdjustScrollViewForTopFilter(true); }, TRUE, false,
       kNone},
  };
  constexpr LONG kOldMargin = 33;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pView->SetMargin(0, kOldMargin, 0, 0);
    pView->SetScrollPos(0, 200);
    lx::plat::PwLayoutNow();
    pBar->ShowBar(c.barShown);  // after the scroll, which shows or hides it by the place
    POINT before{};
    pView->GetScrollPos(&before);
    ASSERT_GT(before.y, 0) << "the page can scroll";
    const LONG nBar = pBar->GetFilterPanelHeight();
    ASSERT_GT(nBar, 0);
    ASSERT_NE(nBar, kOldMargin);
    ASSERT_EQ(pBar->IsBarShown(), c.barShown);
    c.call();
    lx::plat::PwLayoutNow();
    POINT after{};
    pView->GetScrollPos(&after);
    EXPECT_EQ(after.y, c.toTop ? 0 : before.y);
    RECT margin{};
    pView->GetMargin(&margin);
    EXPECT_EQ(margin.top, c.margin == kKept ? kOldMargin : c.margin == kBarHeight ? nBar : 0);
  }
  pBar->ShowBar(FALSE);

  // The scroll frame's height, asked of the list, is the page's.
  CComPtr<IPwElement> spFrame = lx::testing::FindIn(page->GetPageFrame(), L"ChannelScrollFrame");
  ASSERT_TRUE(spFrame);
  SIZE frame{};
  spFrame->GetSize(&frame);
  ASSERT_GT(frame.cy, 0);
  EXPECT_EQ(pAnswers->GetChannelScrollFrameHeight(), frame.cy);
  CChannelListControls bare(nullptr, nullptr);
  EXPECT_EQ(bare.GetPageAnswers()->GetChannelScrollFrameHeight(), 0) << "no column, no height";
  page->Destroy();
}

// The channel-list view answers as open only on a channel of the old filter
// type; the page's filter-data helper reads it from the channel list it took
// when the page was made.
TEST_F(ChannelPageTest, ChannelListPageVisibleOnlyOnTheOldFilterType) {
  struct Case {
    bool shown;
    const wchar_t* oldType;
    bool listGoneAfterLoad;  // the data manager gives no channel list any more
    BOOL expected;
  };
  for (const Case& c : {Case{false, L"1", false, FALSE}, Case{true, L"0", false, FALSE},
                        Case{true, L"1", false, TRUE}, Case{true, L"1", true, TRUE}}) {
    SCOPED_TRACE(testing::Message() << c.shown << " " << c.oldType << " " << c.listGoneAfterLoad);
    lx::plat::SetChannelAttribute(L"tv", L"isOldType", c.oldType);
    auto page = LoadedPage(2);
    if (c.shown) page->OnShowChannelListPanel();
    lx::plat::SetDromelChannelListAbsent(c.listGoneAfterLoad);
    EXPECT_EQ(page->IsChannelListPageVisible(), c.expected);
    lx::plat::SetDromelChannelListAbsent(false);
    page->Destroy();
  }
}

// The page's grids take their cards from the card pool and give them back:
// hiding the page pools every card shown, showing it again takes them back
// instead of making new ones; scrolling away and back does the same.
TEST_F(ChannelPageTest, GridsTakeCardsFromThePoolAndGiveThemBack) {
  auto spPool = CMovieTemplateManager::GetInstance();
  auto page = LoadedPage(3, {4});
  auto Shown = [&] {
    std::size_t n = 0;
    for (auto& entry : page->GetColumnPanels())
      if (CMoviesControls* pGrid = entry.second->GetMoviesControls()) n += pGrid->GetMovieTemplates().size();
    return n;
  };
  const std::size_t nShown = Shown();
  ASSERT_GT(nShown, 0u) << "the visible grids hold cards";
  const std::size_t nPooled = spPool->GetTotalPooledCount();
  const UINT nMade = spPool->GetAllocateCount();

  page->OnHideChannelPage(FALSE);
  EXPECT_EQ(Shown(), 0u);
  EXPECT_EQ(spPool->GetTotalPooledCount(), nPooled + nShown) << "every card went back";

  page->OnShowChannelPage();
  Settle();
  EXPECT_EQ(Shown(), nShown);
  EXPECT_EQ(spPool->GetTotalPooledCount(), nPooled) << "the same cards came back";
  EXPECT_EQ(spPool->GetAllocateCount(), nMade) << "no card was made again";

  // Scrolling the columns out of view and back.
  CComPtr<IPwElement> spView = lx::testing::FindByPath(page->GetPageRoot(), L"ChannelScrollView");
  ASSERT_TRUE(spView);
  lx::testing::ScrollToBottom(spView);
  Settle();
  lx::testing::ScrollToTop(spView);
  Settle();
  EXPECT_EQ(Shown(), nShown);
  EXPECT_EQ(spPool->GetAllocateCount(), nMade) << "scrolling back reuses pooled cards";
}

// The page is the current tab exactly when the store's tab is its id; an
// empty id is compared like any other.
TEST_F(ChannelPageTest, ThePageIsTheCurrentTabWhenTheStoresTabIsItsId) {
  struct Case {
    const wchar_t* page;
    const wchar_t* tab;
    bool current;
  } cases[] = {{L"tv", L"tv", true}, {L"tv", L"movie", false}, {L"", L"", true}, {L"", L"tv", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(std::wstring(c.page) + L"/" + c.tab));
    auto page = MakePage(c.page, false);
    Kiro_SetVideoStoreTab(c.tab);
    m_log.Clear();
    page->IsChannelListPageVisibleEx();
    bool bNotCurrent = false;
    for (const auto& line : m_log.Lines())
      bNotCurrent |= line.text.find(L"m_strChannelPageID != Kiro_GetVideoStoreTab()") != std::wstring::npos;
    EXPECT_EQ(!bNotCurrent, c.current);
  }
}

// A card's poster that keeps failing tells the page, which runs its
// failed-picture retry 7 s later, once for the failures of that time; a
// page that is not the current tab waits for its show.
TEST_F(ChannelPageTest, PictureFailuresRunTheFailedPictureRetryOnce) {
  auto page = LoadedPage(2, {4});
  UiLoop::Instance().Advance(10000);  // the retry of the show itself
  auto Retries = [&] {
    int n = 0;
    for (const auto& line : m_log.Lines())
      if (line.text.find(L"TIME_ID_DELAY_CheckFailImageRetry") != std::wstring::npos) ++n;
    return n;
  };
  const int nBefore = Retries();
  IChannelPageCallBack* pPage = page.get();
  pPage->OnMovieImageLoadFailed();
  UiLoop::Instance().Advance(3000);
  pPage->OnMovieImageLoadFailed();
  UiLoop::Instance().Advance(6999);
  EXPECT_EQ(Retries(), nBefore) << "the second failure moved the retry on";
  UiLoop::Instance().Advance(1);
  EXPECT_EQ(Retries(), nBefore + 1);
  Kiro_SetVideoStoreTab(L"movie");
  pPage->OnMovieImageLoadFailed();
  UiLoop::Instance().Advance(8000);
  EXPECT_EQ(Retries(), nBefore + 1) << "not the current tab";
}

TEST_F(ChannelPageTest, InitFailsWithoutModelOrParent) {
  auto page = MakePage();
  EXPECT_EQ(page->Init(nullptr), 0);
  lx::com::ClassRegistry::Instance().SetModuleAbsent(L"Lumenkit.dll", true);
  auto other = MakePage();
  EXPECT_EQ(other->Init(m_spHostFrame), 0);
  EXPECT_EQ(other->_KboModuleListRequest(1, L"0", 4, 1, 1, 1, 1, L"", L""), -2) << "no model";
  lx::com::ClassRegistry::Instance().SetModuleAbsent(L"Lumenkit.dll", false);
}

// Every new-page answer tells the page-state service "page id, 1"; all pages
// share one service object, made on first use.
TEST_F(ChannelPageTest, NewPageAnswersReportToOneServiceObject) {
  auto& registry = lx::com::ClassRegistry::Instance();
  registry.SetRequestRecording(true);
  registry.ClearRequests();
  const auto Made = [&registry] {
    int n = 0;
    for (const auto& request : registry.Requests()) n += request.clsid == CLSID_KboPageStateService;
    return n;
  };
  const auto Answered = [] {
    int n = 0;
    for (const auto& call : lx::plat::PageStateCalls()) n += call == std::pair<std::wstring, LONG>{L"tv", 1};
    return n;
  };
  lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(4));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const int nBefore = Answered();
    auto page = MakePage();
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    ASSERT_TRUE(page->HasColumnData());
    EXPECT_GT(Answered(), nBefore);
    EXPECT_LE(Made(), 1);
    registry.ClearRequests();
    page->Destroy();
    m_pages.clear();
  }
  EXPECT_EQ(Made(), 0) << "the object is kept";
  registry.SetRequestRecording(false);
}

TEST_F(ChannelPageTest, DestroyLeavesNothingRegisteredAndDropsALateAnswer) {
  lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(6));
  auto page = MakePage();
  CComPtr<IPwFrame> spFrame = NewPageFrame();
  ASSERT_EQ(page->Init(spFrame), 1);
  CComPtr<IPwElement> spScrollFrame;
  page->GetPageRoot()->FindChild(L"ChannelScrollFrame", &spScrollFrame);
  ASSERT_TRUE(spScrollFrame);
  EXPECT_EQ(lx::plat::ObserverCount(L"MainPlayerStartPlay"), 1u);
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), 1u);
  EXPECT_EQ(lx::plat::LoginSinkCount(), 1u);
  lx::plat::SetModuleListHoldAnswers(true);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  UiLoop::Instance().Advance(100);  // the reload UpdatePage put off
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(Requests().size(), 1u);
  page->Destroy();
  page->Destroy();
  EXPECT_EQ(lx::plat::ObserverCount(L"MainPlayerStartPlay"), 0u);
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), 0u);
  EXPECT_EQ(lx::plat::LoginSinkCount(), 0u);
  EXPECT_EQ(HostChildCount(), 0) << "the page's frame left the host frame";
  CComPtr<IPwElement> spParent;
  spScrollFrame->GetParent(&spParent);
  EXPECT_FALSE(spParent) << "and its named parts their parents";
  EXPECT_EQ(lx::plat::ReleaseModuleListAnswers(), 1);
  Settle();
  EXPECT_TRUE(page->GetColumnPanels().empty()) << "the late answer built nothing";
  EXPECT_EQ(Requests().size(), 1u) << "and asked for nothing more";
  EXPECT_EQ(GetColumnInstanceManager()->GetInstanceCount(), m_nPoolBase);
}

// An observer service the page could not make at Init is made by its next
// broadcast, when the host has it by then.
TEST_F(ChannelPageTest, AnObserverServiceMissingAtInitIsMadeByTheNextBroadcast) {
  struct Case {
    const char* name;
    bool backBeforeTheLoad;
    size_t preloadTopics;
  };
  for (const Case& c : {Case{"back before the load", true, 1u}, Case{"still missing", false, 0u}}) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetModuleListModel();
    lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(4));
    lx::com::ClassRegistry::Instance().SetModuleAbsent(kVantorModuleName, true);
    auto page = MakePage();
    ASSERT_EQ(page->Init(NewPageFrame()), 1);
    EXPECT_EQ(lx::plat::ObserverCount(L"MainPlayerStartPlay"), 0u);
    if (c.backBeforeTheLoad) lx::com::ClassRegistry::Instance().SetModuleAbsent(kVantorModuleName, false);
    lx::plat::ClearSentTopics();
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    UiLoop::Instance().Advance(4000);  // the delayed first-page broadcast
    UiLoop::Instance().PumpUntilIdle();
    size_t preloads = 0;
    for (const auto& t : lx::plat::SentTopics()) preloads += t.topic == L"OnPreLoadChannelPage";
    EXPECT_EQ(preloads, c.preloadTopics);
    page->Destroy();
    lx::com::ClassRegistry::Instance().SetModuleAbsent(kVantorModuleName, false);
  }
}

TEST_F(ChannelPageTest, CachedAnswerIsFollowedByExactlyOneOnlineRequest) {
  auto page = LoadedPage(4);
  auto requests = Requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0].emGetMethod, 1);
  EXPECT_EQ(requests[0].pageContext, L"0");
  EXPECT_EQ(requests[0].lModuleCount, 4);
  EXPECT_EQ(requests[0].lIsGetNewPage, 1);
  EXPECT_EQ(requests[0].bIsAppend, TRUE);
  EXPECT_EQ(requests[1].emGetMethod, 2);
  EXPECT_EQ(requests[1].pageContext, L"0");
  EXPECT_EQ(requests[1].bIsNoCache, FALSE) << "the cached answer succeeded";
  int online = 0;
  for (auto& r : requests) online += r.emGetMethod == 2 && r.pageContext == L"0";
  EXPECT_EQ(online, 1);
  EXPECT_EQ(page->GetColumnPanels().size(), 4u);
  EXPECT_TRUE(page->IsListEnd());
}

TEST_F(ChannelPageTest, FailedCachedAnswerMakesTheOnlineRequestBypassTheCache) {
  lx::plat::SetModuleListForcedResult(1, 5);
  auto page = LoadedPage(4);
  auto requests = Requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[1].emGetMethod, 2);
  EXPECT_EQ(requests[1].bIsNoCache, TRUE);
  EXPECT_EQ(page->GetColumnPanels().size(), 4u) << "the online answer built the columns";
}

TEST_F(ChannelPageTest, StaleAnswerChangesNothing) {
  lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(4));
  lx::plat::SetModuleListStaleAnswers(true);
  auto page = MakePage();
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  EXPECT_TRUE(page->GetColumnPanels().empty());
  EXPECT_TRUE(page->IsPageLoading()) << "still waiting for its own answer";
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_EQ(page->_KboModuleListRequest(2, L"0", 4, 1, 1, 0, 1, L"", L""), -1) << "a request runs";
}

TEST_F(ChannelPageTest, FailedOnlineAnswerKeepsCachedColumnsAndErrorOnlyOnEmptyCurrentPage) {
  struct Case {
    const char* name;
    int cachedResult;  // -1 normal
    bool current;
    size_t columns;
    bool error;
  };
  const Case cases[] = {{"cached columns stay", -1, true, 4, false},
                        {"empty current page shows the error", 5, true, 0, true},
                        {"empty page of another tab shows none", 5, false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetModuleListModel();
    lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(4));
    lx::plat::SetModuleListForcedResult(1, c.cachedResult);
    lx::plat::SetModuleListForcedResult(2, 7);
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    Kiro_SetVideoStoreTab(c.current ? L"tv" : L"movie");
    auto page = std::make_shared<CChannelPage>();
    page->SetChannelPageID(L"tv");
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    // A page of another tab loads in the background, without being shown.
    page->UpdatePage(0);
    if (c.current) page->OnShowChannelPage();
    Settle();
    EXPECT_EQ(page->GetColumnPanels().size(), c.columns);
    EXPECT_EQ(page->IsErrorPanelShown() ? true : false, c.error);
    page->Destroy();
  }
}

TEST_F(ChannelPageTest, RefreshSendsOldPageRequestsOfFourAndRebuilds) {
  auto page = LoadedPage(9);
  // Scrolling to the end loads the remaining pages.
  for (int i = 0; i < 3 && page->GetColumnPanels().size() < 9; ++i) {
    page->_RequestNextPage(TRUE, FALSE, TRUE);
    Settle();
  }
  ASSERT_EQ(page->GetColumnPanels().size(), 9u);
  const std::size_t before = Requests().size();
  page->RefreshChannelPage(TRUE);
  Settle();
  auto requests = Requests();
  std::vector<std::wstring> contexts;
  for (std::size_t i = before; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].lIsGetNewPage, 0);
    EXPECT_EQ(requests[i].emGetMethod, 2);
    EXPECT_EQ(requests[i].bIsAppend, FALSE);
    contexts.push_back(requests[i].pageContext);
  }
  const std::size_t modules = page->GetColumnPanels().size();
  std::vector<std::wstring> expected;
  for (std::size_t i = 0; i < (modules + 3) / 4; ++i) expected.push_back(std::to_wstring(i));
  EXPECT_EQ(contexts, expected);
  EXPECT_EQ(page->GetColumnPanels().size(), modules) << "repeated keys rebind their columns";
}

TEST_F(ChannelPageTest, RequestParametersFlagsAndRegion) {
  struct Case {
    const char* name;
    bool rankBg;
    const wchar_t* tagId;
    const wchar_t* cid;
    int oversea;
    std::wstring params;
    LONG flag;
    LONG region;
    int rankType = 41;  // the rank type chosen last, on any page
  };
  const Case cases[] = {{"sort wins", true, L"77", L"cid=5", 0, L"sort=41", 1, 2},
                        {"the rank type chosen last", true, L"", L"", 0, L"sort=45", 1, 2, 45},
                        {"tag before cid", false, L"77", L"cid=5", 0, L"tag_id=77", 1, 2},
                        {"a tag id cannot add a key", false, L"a&sort=1", L"", 0, L"tag_id=a%26sort%3D1", 1, 2},
                        {"cid clears the flag", false, L"", L"cid=5", 1, L"cid=5", 0, 5},
                        {"nothing", false, L"", L"", 0, L"", 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRankSortType(c.rankType);
    lx::plat::ResetModuleListModel();
    lx::plat::SetChannelAttribute(L"tv", L"showRankPageBg", c.rankBg ? L"1" : L"0");
    WriteConfigInt(L"Common", L"IsOverseaMode", c.oversea);
    auto page = std::make_shared<CChannelPage>();
    page->SetChannelPageID(L"tv");
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    if (*c.tagId) page->SetTagInfo(c.tagId, L"tag");
    EXPECT_EQ(page->_KboModuleListRequest(2, L"3", 4, 1, 1, 0, 1, L"41", c.cid), 1);
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].params, c.params);
    EXPECT_EQ(requests[0].lParamFlag, c.flag);
    EXPECT_EQ(requests[0].lRegionCode, c.region);
    EXPECT_EQ(requests[0].pageContext, L"3");
    EXPECT_EQ(requests[0].lReserved, 0);
    EXPECT_TRUE(requests[0].bHasCallback);
    page->Destroy();
  }
  SetRankSortType(41);
  lx::plat::ResetModuleListModel();
  lx::plat::SetModuleListRequestResult(E_FAIL);
  auto page = MakePage();
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  EXPECT_EQ(page->_KboModuleListRequest(2, L"0", 4, 1, 1, 0, 1, L"", L""), 0) << "the model refused";
  EXPECT_FALSE(page->IsPageLoading());
}

TEST_F(ChannelPageTest, CachedFirstBatchBuildsHalfThenTheRestAfterTimer13) {
  lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(3));
  lx::plat::SetModuleListHoldAnswers(true);
  auto page = MakePage();
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  UiLoop::Instance().Advance(100);  // the reload UpdatePage put off
  UiLoop::Instance().PumpUntilIdle();
  lx::plat::SetModuleListHoldAnswers(false);
  lx::plat::LogCapture log;
  lx::plat::ReleaseModuleListAnswers();
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(page->GetColumnPanels().size(), 1u) << "first half of a cached answer of 3";
  EXPECT_EQ(Requests().size(), 1u) << "the online request waits for the rest";
  // The cached answer asks for the online page at once and is refused.
  EXPECT_EQ(log.Count(L"[CChannelPage::_RequestNextPage] bIsScroll=0"), 1u);
  EXPECT_EQ(log.Count(L"[CChannelPage::_KboModuleListRequest] leave m_bIsPageLoading=1"), 1u);
  UiLoop::Instance().Advance(150);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(page->GetColumnPanels().size(), 3u);
  EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(ChannelPageTest, TopModuleOfAHotFilterPageGoesIntoTheTopPanel) {
  lx::plat::SetChannelAttribute(L"tv", L"IsHaveHotFilter", L"1");
  auto page = LoadedPage(4, {2, 33});
  auto& columns = page->GetColumnPanels();
  ASSERT_EQ(columns.size(), 4u);
  CComPtr<IPwElement> spTop, spScroll, spParent;
  page->GetPageRoot()->FindChild(L"TopFilterScrollPanel", &spTop);
  page->GetPageRoot()->FindChild(L"ChannelScrollPanel", &spScroll);
  columns.at(L"m0")->GetRootFrame()->GetParent(&spParent);
  EXPECT_EQ(spParent.p, spTop.p);
  EXPECT_EQ(columns.at(L"m0")->GetColumnIndex(), 0);
  EXPECT_EQ(columns.at(L"m1")->GetColumnIndex(), 0) << "the hot filter takes position 0";
  spParent.Release();
  columns.at(L"m1")->GetRootFrame()->GetParent(&spParent);
  EXPECT_EQ(spParent.p, spScroll.p);
}

// A reload numbers every column of a hot-filter page one less than its
// module, the top module's too.
TEST_F(ChannelPageTest, AReloadedTopColumnOfAHotFilterPageTakesTheOneLessIndex) {
  lx::plat::SetChannelAttribute(L"tv", L"IsHaveHotFilter", L"1");
  auto page = LoadedPage(3, {4, 2});
  CColumnPanel* pTop = page->GetColumnPanels().at(L"m1");
  page->UpdatePage(TRUE);
  Settle();
  ASSERT_EQ(page->GetColumnPanels().at(L"m1"), pTop) << "rebound, not built again";
  EXPECT_EQ(pTop->GetColumnIndex(), 0);
  EXPECT_EQ(page->GetColumnPanels().at(L"m2")->GetColumnIndex(), 1);
  page->Destroy();
}

TEST_F(ChannelPageTest, HiddenPageAsksThePanelToDestroyItOnALaterTurn) {
  auto page = LoadedPage(2);
  lx::plat::SetPageAgeLimit(5000);
  WriteConfigInt(L"PreLoad", L"ChannelPageCacheTimeS", 3);
  Kiro_SetVideoStoreTab(L"movie");
  page->OnHideChannelPage(FALSE);
  UiLoop::Instance().Advance(9999);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_panel.destroyed.empty()) << "the 10 s floor";
  // The panel destroys the page it is asked about: the page's own timer
  // handler has returned by then (the request is posted).
  m_panel.onDestroy = [&] { page.reset(); m_pages.clear(); };
  UiLoop::Instance().Advance(1);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_panel.destroyed, std::vector<std::wstring>{L"tv"});
  EXPECT_EQ(page, nullptr);
}

// A cache time past the timer's range does not wrap round to a short one.
TEST_F(ChannelPageTest, AHugeCacheTimeWaitsAsLongAsTheTimerCan) {
  auto page = LoadedPage(2);
  lx::plat::SetPageAgeLimit(1);
  WriteConfigInt(L"PreLoad", L"ChannelPageCacheTimeS", 4294968);  // x 1000 wraps to 672704 in 32 bits
  Kiro_SetVideoStoreTab(L"movie");
  page->OnHideChannelPage(FALSE);
  UiLoop::Instance().Advance(700000);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_panel.destroyed.empty());
}

// Shown again, the page stops polling its cache age; an empty page hidden in
// its error state has already asked to be dropped 1 ms later, and that ask
// still reaches the owner, which keeps the page it shows.
TEST_F(ChannelPageTest, ShowingAgainStopsTheCachePollButNotTheErrorStateDrop) {
  struct Case {
    const char* what;
    int modules;
    std::vector<std::wstring> destroyed;
  } cases[] = {
      {"page with columns", 2, {}},
      {"page in its error state", 0, {L"tv"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_panel.destroyed.clear();
    lx::plat::SetPageAgeLimit(1);
    WriteConfigInt(L"PreLoad", L"ChannelPageCacheTimeS", 10);
    auto page = LoadedPage(c.modules);
    Kiro_SetVideoStoreTab(L"movie");
    page->OnHideChannelPage(FALSE);
    page->OnShowChannelPage();
    UiLoop::Instance().Advance(10000);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(m_panel.destroyed, c.destroyed);
    page->Destroy();
  }
}

TEST_F(ChannelPageTest, PooledColumnsAreSharedAcrossPages) {
  auto first = LoadedPage(4);
  const std::size_t made = GetColumnInstanceManager()->GetInstanceCount();
  std::vector<CColumnPanel*> lent;
  for (auto& entry : first->GetColumnPanels()) lent.push_back(entry.second);
  first->ReleaseInstance();
  EXPECT_EQ(GetColumnInstanceManager()->GetInstanceCount(), made) << "mode 33 is worth keeping: back to the pool";
  for (CColumnPanel* p : lent) EXPECT_FALSE(GetColumnInstanceManager()->IsInUse(p));
  auto second = LoadedPage(4);
  int reused = 0;
  for (auto& entry : second->GetColumnPanels())
    reused += std::count(lent.begin(), lent.end(), entry.second) > 0;
  EXPECT_EQ(reused, 4) << "the next page borrows them again";
}

// A destroyed page is gone for good: its columns, even those worth keeping,
// leave the pool with it, lent or not, and a second Destroy finds none.
TEST_F(ChannelPageTest, DestroyTakesTheColumnsOutOfThePool) {
  auto page = LoadedPage(4);
  CColumnInstanceManager* pPool = GetColumnInstanceManager();
  const std::size_t nColumns = page->GetColumnPanels().size();
  ASSERT_EQ(nColumns, 4u);
  const std::size_t made = pPool->GetInstanceCount();
  const int idleBefore = pPool->CountUnusedInstances(33);
  page->Destroy();
  EXPECT_TRUE(page->GetColumnPanels().empty());
  EXPECT_EQ(pPool->GetInstanceCount(), made - nColumns);
  EXPECT_EQ(pPool->CountUnusedInstances(33), idleBefore) << "none of them waits idle";
  page->Destroy();
  EXPECT_EQ(pPool->GetInstanceCount(), made - nColumns);
}

TEST_F(ChannelPageTest, RemovingAColumnKeepsPositionsAndThePlayerIndexInStep) {
  auto page = LoadedPage(4);
  auto columns = page->GetColumnPanels();
  CColumnPanel* pSecond = columns.at(L"m1");
  page->OnRemoveNointerestColumnPanelFromUI(1, pSecond->GetColumnList());
  auto after = page->GetColumnPanels();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after.at(L"m0")->GetColumnIndex(), 0);
  EXPECT_EQ(after.at(L"m2")->GetColumnIndex(), 1);
  EXPECT_EQ(after.at(L"m3")->GetColumnIndex(), 2);
  EXPECT_EQ(page->GetColumnStates().size(), 4u) << "a removal leaves the build states as they are";
  EXPECT_EQ(page->OnGetColumnIndex(SysAllocString(L"m3")), 2);
  EXPECT_EQ(page->OnGetColumnIndex(SysAllocString(L"nope")), -1);
}

TEST_F(ChannelPageTest, MemoryTrimDropsColumnsAndModulesTogether) {
  auto page = LoadedPage(12);
  // Scroll to the end twice to load all three pages.
  for (int i = 0; i < 3 && page->GetColumnPanels().size() < 12; ++i) {
    page->_RequestNextPage(TRUE, FALSE, TRUE);
    Settle();
  }
  ASSERT_EQ(page->GetColumnPanels().size(), 12u);
  const int keep = page->GetMinMemoryColumnCount();
  ASSERT_EQ(keep, 8);
  EXPECT_TRUE(page->OnMinimizeMemory());
  EXPECT_EQ(page->GetColumnPanels().size(), 8u);
  EXPECT_EQ(page->_GetChannelListCount(), 8);
  EXPECT_EQ(page->GetColumnStates().size(), 12u) << "the build states are rewritten as columns are built again";
  EXPECT_EQ(page->GetPageContext(), 2);
  EXPECT_FALSE(page->OnMinimizeMemory()) << "nothing above the minimum";
}

}  // namespace

namespace {

TEST_F(ChannelPageTest, RemovingAColumnBeforeThePlayerMovesThePlayerIndexDown) {
  auto page = LoadedPage(4);
  page->OnSetPlayerIndex(3, 1, 0, TRUE);
  page->OnRemoveNointerestColumnPanelFromUI(1, page->GetColumnPanels().at(L"m1")->GetColumnList());
  EXPECT_EQ(page->GetHotSpotPlayerIndex(), 2) << "the player's column is now at position 2";
  // Removing the player's own column then finds the player on it and does
  // not leave it on a position past the last column.
  page->OnRemoveNointerestColumnPanelFromUI(2, page->GetColumnPanels().at(L"m3")->GetColumnList());
  EXPECT_LT(page->GetHotSpotPlayerIndex(), static_cast<int>(page->GetColumnPanels().size()));
}

TEST_F(ChannelPageTest, InsertedColumnTakesItsPositionAndItsStateInStep) {
  auto page = LoadedPage(4);
  CComPtr<IRkData> spReply = InsertReply(L"x1");
  lx::plat::SetCrtRandomSource([] { return 4711; });
  lx::plat::SetCrtClock([] { return 1766836800LL; });
  page->OnInsetNewColumn(spReply, 2, SysAllocString(L"m1"));
  ASSERT_EQ(page->_GetChannelListCount(), 5);
  // The new module's id: the module's, the runtime's random number and time.
  EXPECT_EQ(page->GetColumnPanels().count(L"m1_4711_1766836800"), 1u);
  EXPECT_EQ(page->GetColumnPanels().size(), 5u);
  EXPECT_EQ(page->GetColumnStates().size(), 5u) << "one state per module";
  EXPECT_EQ(page->GetColumnPanels().at(L"m2")->GetColumnIndex(), 3) << "later columns move down";
  // A reply of one child inserts nothing; the build states have already
  // grown by one.
  CComPtr<IRkData> spShort, spOnly;
  Util::Data::CreateRkData(&spShort);
  spShort->InsertChild(L"only", -1, &spOnly);
  page->OnInsetNewColumn(spShort, 1, SysAllocString(L"m0"));
  EXPECT_EQ(page->_GetChannelListCount(), 5);
  EXPECT_EQ(page->GetColumnStates().size(), 6u);
}

TEST_F(ChannelPageTest, TopColumnOfAShortVideoPageIsLookedUpNotMadeAgain) {
  lx::plat::SetChannelAttribute(L"tv", L"showShortVideo", L"1");
  auto page = LoadedPage(3, {2, 33});
  CColumnPanel* pTop = page->GetShortVideoTopColumn();
  ASSERT_NE(pTop, nullptr);
  EXPECT_EQ(page->GetColumnPanels().count(L"m0"), 0u) << "kept outside the map";
  EXPECT_EQ(page->GetColumnStates().at(0), -1) << "a column outside the map keeps its build state";
  // The refresh may take fresh panels for the other modules; the top column
  // must stay the one it was, with no second one of its mode made or idle.
  const int idleTop = GetColumnInstanceManager()->CountUnusedInstances(2);
  page->RefreshChannelPage(TRUE);
  Settle();
  EXPECT_EQ(page->GetShortVideoTopColumn(), pTop);
  EXPECT_EQ(page->GetColumnPanels().count(L"m0"), 0u);
  EXPECT_EQ(GetColumnInstanceManager()->CountUnusedInstances(2), idleTop) << "no second top column";
}

}  // namespace

#include "tabora/StatService.h"

namespace {

TEST_F(ChannelPageTest, LoadMilestonesAreReportedOncePerPage) {
  lx::plat::ResetTaboraStat();
  auto page = LoadedPage(4);
  page->RefreshChannelPage(TRUE);
  Settle();
  int firstShow = 0, onlineFirst = 0;
  for (auto& r : lx::plat::StatRecords()) {
    EXPECT_EQ(r.pageId, L"tv");
    firstShow += r.nOperation == 8;
    onlineFirst += r.nOperation == 9;
    if (r.nOperation == 8) { EXPECT_EQ(r.a, 1); }
  }
  EXPECT_EQ(firstShow, 1);
  EXPECT_EQ(onlineFirst, 1);
  EXPECT_EQ(lx::plat::TaboraStatObjectsAlive(), 0) << "each object is released after its call";
}

}  // namespace

namespace {

TEST_F(ChannelPageTest, GuessChasePageAsksForOneModuleThenFourByItsFirstCid) {
  lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"channelGuessChase");
  auto page = LoadedPage(6);
  auto requests = Requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0].emGetMethod, 2) << "online from the start";
  EXPECT_EQ(requests[0].lModuleCount, 1);
  EXPECT_EQ(requests[0].lParamFlag, 0);
  EXPECT_EQ(requests[1].lModuleCount, 4);
  EXPECT_EQ(requests[1].params, L"cid=c0");
  EXPECT_EQ(requests[1].lParamFlag, 0);
}

// The first item's cid goes into the module query encoded.
TEST_F(ChannelPageTest, GuessChaseCidIsEncoded) {
  lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"channelGuessChase");
  lx::plat::LoadModuleCatalogJson(
      L"tv", R"({"modules":[{"@name":"m0","strName":"M","iStyle":33,"@items":[{"@name":"e0","@items":[)"
             R"({"@name":"t0","@items":[{"cid":"c&sort=1"}]}]}]},)"
             R"({"@name":"m1","strName":"N","iStyle":33,"@items":[{"@name":"e0","@items":[)"
             R"({"@name":"t0","@items":[{"cid":"c1"}]}]}]}]})");
  auto page = MakePage();
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  auto requests = Requests();
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[1].params, L"cid=c%26sort%3D1");
}

// The cid the next modules are asked with comes from the first item of the
// first module; the log tells what was found.
TEST_F(ChannelPageTest, GuessChaseFirstCidIsLoggedAsFound) {
  struct Case {
    const char* what;
    const char* firstModuleItems;
    const wchar_t* params;
    const wchar_t* logged;
  };
  const Case cases[] = {
      {"item with a cid", R"([{"@name":"e0","@items":[{"@name":"t0","@items":[{"cid":"c7"}]}]}])", L"cid=c7",
       L"CChannelPage::_GetGuessChasingPageFirstCidOrLid] bstrParam=cid=c7"},
      {"item without a cid", R"([{"@name":"e0","@items":[{"@name":"t0","@items":[{"vid":"v7"}]}]}])", L"",
       L"CChannelPage::_GetGuessChasingPageFirstCidOrLid] bstrParam="},
      {"no item at all", R"([{"@name":"e0"}])", L"", L"CChannelPage::_GetGuessChasingPageFirstCidOrLid]!spDataList"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetModuleListModel();
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"channelGuessChase");
    lx::plat::LoadModuleCatalogJson(
        L"tv", std::string(R"({"modules":[{"@name":"m0","strName":"M","iStyle":33,"@items":)") + c.firstModuleItems +
                   R"(},{"@name":"m1","strName":"N","iStyle":33,"@items":[{"@name":"e0","@items":[)"
                   R"({"@name":"t0","@items":[{"cid":"c1"}]}]}]}]})");
    lx::plat::LogCapture log;
    const std::size_t before = Requests().size();
    auto page = MakePage();
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    auto requests = Requests();
    ASSERT_GE(requests.size(), before + 2);
    EXPECT_EQ(requests[before + 1].lModuleCount, 4);
    EXPECT_EQ(requests[before + 1].params, c.params);
    EXPECT_TRUE(log.Contains(c.logged));
    page->Destroy();
  }
}

// A login on the shown page asks each column that pages its own items for
// its first page again; the others are left alone.
TEST_F(ChannelPageTest, LoginAsksThePagingColumnsForTheirFirstPageAgain) {
  lx::plat::LoadModuleCatalogJson(
      L"tv", R"({"modules":[{"@name":"m0","strName":"M","iStyle":33,"@items":[{"@name":"e0","strEname":"E0","@items":[)"
             R"({"@name":"t0","@items":[{"strPageContext":"p1","cid":"c0"}]}]}]},)"
             R"({"@name":"m1","strName":"N","iStyle":33,"@items":[{"@name":"e0","strEname":"E1","@items":[)"
             R"({"@name":"t0","@items":[{"cid":"c1"}]}]}]}]})");
  auto page = MakePage();
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  ASSERT_EQ(page->GetColumnPanels().size(), 2u);
  lx::plat::ResetControlListModel();
  lx::plat::SetLoginState(3, true);
  Settle();
  const auto asked = lx::plat::ControlListRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].moduleName, L"m0");
  EXPECT_EQ(asked[0].ename, L"E0");
  EXPECT_EQ(asked[0].pageContext, L"") << "from the start";
}

// The login sink and the topic observer are the page's own bases: the host
// reaches the page's login handler at position 9 of its login sink (after
// the dispatch operations, the function-information lookup and the
// destructor), the other login events keep their empty bodies, and the
// observer service holds the page's IObserver.
TEST_F(ChannelPageTest, TheLoginSinkAndTheObserverAreBasesOfThePage) {
  lx::plat::LoadModuleCatalogJson(
      L"tv", R"({"modules":[{"@name":"m0","strName":"M","iStyle":33,"@items":[{"@name":"e0","strEname":"E0","@items":[)"
             R"({"@name":"t0","@items":[{"strPageContext":"p1","cid":"c0"}]}]}]}]})");
  auto page = MakePage();
  CMivoAppLoginEvent* pSink = page.get();
  IObserver* pObserver = page.get();
  EXPECT_FALSE(pSink->IsAdvised());
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  EXPECT_TRUE(pSink->IsAdvised());
  EXPECT_EQ(lx::plat::ObserverTopics(pObserver), std::vector<std::wstring>{L"MainPlayerStartPlay"});
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  ASSERT_EQ(page->GetColumnPanels().size(), 1u);
  lx::plat::ResetControlListModel();
  for (DISPID id : {2, 3, 4}) EXPECT_EQ(lx::plat::FireLoginEvent(id, 3), S_OK);
  Settle();
  EXPECT_TRUE(lx::plat::ControlListRequests().empty()) << "only the login state event reloads";
  using LoginFn = void (*)(CMivoAppLoginEvent*, ULONG, VARIANT*);
  void** vtable = *reinterpret_cast<void***>(pSink);
  const std::ptrdiff_t nLookup = lx::plat::testing::TableEntry(&CMivoDispEventSink::GetFuncInfoFromId);
  reinterpret_cast<LoginFn>(vtable[nLookup + 1])(pSink, 3, nullptr);
  Settle();
  const auto asked = lx::plat::ControlListRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].moduleName, L"m0");
  page->Destroy();
  EXPECT_FALSE(pSink->IsAdvised());
  EXPECT_TRUE(lx::plat::ObserverTopics(pObserver).empty());
}

// A login on a shown guess-chase page starts the strip again at its first item.
TEST_F(ChannelPageTest, LoginOnAGuessChasePageSelectsTheFirstItemAgain) {
  lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"channelGuessChase");
  auto page = LoadedPage(4);
  ASSERT_NE(page->GetTopGuessChaseControls(nullptr, nullptr, 0, 0, 0), nullptr);
  page->SetGuessChaseSelectedIndex(2);
  ASSERT_EQ(page->GetTopGuessChaseSelectedItem(), 2);
  lx::plat::SetLoginState(3, true);
  Settle();
  EXPECT_EQ(page->GetTopGuessChaseSelectedItem(), 0);
}

// A hidden page leaves no load state behind: its strips show nothing.
TEST_F(ChannelPageTest, HidingClearsTheLoadState) {
  auto page = LoadedPage(4);
  page->ShowLoadState(1);
  ASSERT_TRUE(page->GetLoadStateMgr());
  ASSERT_TRUE(page->GetLoadStateMgr()->GetBottomStateControl());
  ASSERT_EQ(page->GetLoadStateMgr()->GetBottomStateControl()->GetState(), 1);
  Kiro_SetVideoStoreTab(L"movie");
  page->OnHideChannelPage(FALSE);
  EXPECT_EQ(page->GetLoadStateMgr()->GetBottomStateControl()->GetState(), 0);
}

// A feed page puts its columns in "ChannelStackPanelFrame", shown when the
// store's current channel (its sub-channel when one is set) is the page,
// whatever the host's tab; both logs name the feed page.
TEST_F(ChannelPageTest, FeedPageShowsItsStackFrameByTheStoresCurrentChannel) {
  struct Case {
    const char* name;
    const wchar_t* storeChannel;
    const wchar_t* hostTab;
    bool shown;
  };
  for (const Case& c : {Case{"sub-channel of another tab", L"tv", L"feeds", true},
                        Case{"another sub-channel", L"other", L"tv", false}}) {
    SCOPED_TRACE(c.name);
    lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"channelNewFeeds");
    lx::plat::LoadModuleCatalogJson(L"tv", ModulesJson(2, {4}));
    lx::plat::LogCapture log;
    auto page = MakePage(L"tv", false);
    Kiro_SetVideoStoreTab(c.hostTab);
    m_panel.curChannel = c.storeChannel;
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(TRUE);
    Settle();
    ASSERT_EQ(page->GetColumnPanels().size(), 2u);
    CComPtr<IPwElement> spFrame;
    page->GetPageRoot()->FindChild(L"ChannelStackPanelFrame", &spFrame);
    ASSERT_TRUE(spFrame);
    BOOL bHidden = TRUE;
    spFrame->GetHidden(&bHidden);
    EXPECT_EQ(bHidden == FALSE, c.shown);
    EXPECT_EQ(log.Count(L"[CChannelPage::_UpdateColumnPanelByIndex] m_bIsFeedsSpecialChannel "), 2u);
    EXPECT_EQ(log.Count(L"[CChannelPage::_UpdateColumnPanelByIndex] CreateColumn "), 0u);
    EXPECT_EQ(log.Count(L"[CChannelPage::_UpdateColumnPanelByIndex] ResetParentFrame "), 0u);
    page->Destroy();
    lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"");
  }
}

// Refreshing a feed page asks for its feed from the start: the player's
// columns and their modules go first. A pure feed page then asks for a new
// first page; a page of feeds and columns refreshes what is left.
TEST_F(ChannelPageTest, RefreshingAFeedPageDropsItsHotSpotColumnsFirst) {
  struct Case {
    const char* name;
    const wchar_t* feedsAndColumn;
    std::size_t columnsLeft;
    LONG newPage;
  };
  for (const Case& c : {Case{"feed only", L"0", 0u, 1}, Case{"feeds and columns", L"1", 1u, 0}}) {
    SCOPED_TRACE(c.name);
    lx::plat::SetChannelAttribute(L"tv", L"showShortVideo", L"1");
    lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"channelNewFeeds");
    lx::plat::SetChannelAttribute(L"tv", L"IsFeedsAndColumn", c.feedsAndColumn);
    std::string json = R"({"modules":[)";
    const char* names[] = {"a_iStyle_33_1", "b_iStyle_33_2", "plain"};
    const int styles[] = {33, 33, 4};
    for (int i = 0; i < 3; ++i) {
      if (i) json += ",";
      json += std::string(R"({"@name":")") + names[i] + R"(","strName":"M","iStyle":)" + std::to_string(styles[i]) +
              R"(,"@items":[{"@name":"e0","@items":[{"@name":"t0","@items":[{"cid":"c0"},{"cid":"c1"}]}]}]})";
    }
    json += "]}";
    // A pure feed has only its feed.
    if (c.feedsAndColumn[0] == L'0') json = json.substr(0, json.rfind(R"(,{"@name":"plain")")) + "]}";
    lx::plat::LoadModuleCatalogJson(L"tv", json);
    auto page = MakePage();
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    ASSERT_GE(page->GetColumnPanels().size(), 2u);
    lx::plat::SetModuleListHoldAnswers(true);
    const std::size_t before = Requests().size();
    page->UpdatePage(TRUE);
    UiLoop::Instance().Advance(150);
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(page->GetColumnPanels().size(), c.columnsLeft);
    for (auto& entry : page->GetColumnPanels()) EXPECT_NE(entry.second->GetColumnMode(), 33);
    const auto requests = Requests();
    ASSERT_GT(requests.size(), before);
    EXPECT_EQ(requests[before].lIsGetNewPage, c.newPage);
    EXPECT_EQ(requests[before].pageContext, L"0");
    lx::plat::ReleaseModuleListAnswers();
    lx::plat::SetModuleListHoldAnswers(false);
    page->Destroy();
    m_pages.clear();
  }
}

// Hiding stops the screening-room column's timed update; showing the page
// again starts it anew.
TEST_F(ChannelPageTest, ShowingThePageAgainRestartsTheScreeningRoomUpdate) {
  lx::plat::LoadModuleCatalogJson(
      L"tv", R"({"modules":[{"@name":"m0","strName":"M","iStyle":59,"TimingUpdateMovieTheater":60,)"
             R"("@items":[{"@name":"e0","strEname":"E0","@items":[{"@name":"t0","@items":[{"cid":"c0"}]}]}]}]})");
  auto page = MakePage();
  ASSERT_EQ(page->Init(m_spHostFrame), 1);
  page->UpdatePage(TRUE);
  page->OnShowChannelPage();
  Settle();
  ASSERT_EQ(page->GetColumnPanels().size(), 1u);
  Kiro_SetVideoStoreTab(L"movie");
  page->OnHideChannelPage(FALSE);
  lx::plat::ResetControlListModel();
  UiLoop::Instance().Advance(120000);
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_TRUE(lx::plat::ControlListRequests().empty()) << "stopped while hidden";
  page->OnShowChannelPage();
  UiLoop::Instance().PumpUntilIdle();
  lx::plat::ResetControlListModel();
  UiLoop::Instance().Advance(60000);
  UiLoop::Instance().PumpUntilIdle();
  const auto asked = lx::plat::ControlListRequests();
  ASSERT_FALSE(asked.empty()) << "the room's list is asked for again after its 60 s";
  EXPECT_EQ(asked.back().moduleName, L"m0");
}

TEST_F(ChannelPageTest, LoginOnAHiddenPageOnlyMarksAGuessChasePage) {
  lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"channelGuessChase");
  auto page = LoadedPage(4);
  const std::size_t before = Requests().size();
  Kiro_SetVideoStoreTab(L"movie");
  lx::plat::SetLoginState(3, true);
  Settle();
  EXPECT_EQ(Requests().size(), before) << "only the visible page reacts";
  Kiro_SetVideoStoreTab(L"tv");
  lx::plat::SetLoginState(0, true);
  Settle();
  ASSERT_GT(Requests().size(), before) << "the guess-chase page reloads from the start";
  EXPECT_EQ(Requests()[before].pageContext, L"0");
  EXPECT_EQ(Requests()[before].lModuleCount, 1) << "its node was emptied";
}

}  // namespace

namespace {

TEST_F(ChannelPageTest, AfterARemovalTheBottomStripFollowsTheListNotTheLoading) {
  struct Case {
    const char* what;
    int modules;
    std::vector<const wchar_t*> removed;
    const wchar_t* channelList;  // "1": the list ends with the channel's list
    const wchar_t* shortVideo;   // "1": a channel of short-video feeds
  };
  const Case cases[] = {
      {"complete list of three, one removed", 3, {L"m1"}, L"0", L"0"},
      {"complete list of four, two removed", 4, {L"m1", L"m2"}, L"0", L"0"},
      {"list with a further page, two removed", 6, {L"m1", L"m2"}, L"0", L"0"},
      {"complete list closed by the channel list", 3, {L"m1"}, L"1", L"0"},
      {"short-video channel, one removed", 3, {L"m1"}, L"0", L"1"},
      {"short-video channel with a further page, two removed", 6, {L"m1", L"m2"}, L"0", L"1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", c.channelList);
    lx::plat::SetChannelAttribute(L"tv", L"showShortVideo", c.shortVideo);
    auto page = LoadedPage(c.modules, {4});
    for (const wchar_t* id : c.removed) {
      auto columns = page->GetColumnPanels();
      ASSERT_EQ(columns.count(id), 1u);
      CColumnPanel* pPanel = columns.at(id);
      page->OnRemoveNointerestColumnPanelFromUI(static_cast<int>(pPanel->GetColumnIndex()), pPanel->GetColumnList());
      Settle();
    }
    // A short-video channel's strip comes only with the next page its
    // removals ask for, and goes with the answer.
    const bool bStrip = page->GetLoadStateMgr() && page->GetLoadStateMgr()->GetBottomStateControl();
    if (std::wstring(c.shortVideo) != L"1") {
      EXPECT_TRUE(bStrip);
    } else if (bStrip) {
      EXPECT_FALSE(page->GetLoadStateMgr()->GetBottomStateControl()->IsShown());
    }
    if (bStrip) {
      EXPECT_NE(1, page->GetLoadStateMgr()->GetBottomStateControl()->GetState()) << "no loading text once answered";
    }
    EXPECT_GE(page->GetColumnStates().size(), static_cast<std::size_t>(page->_GetChannelListCount()));
    EXPECT_EQ(0u, page->GetColumnPanels().count(c.removed.back()));
  }
}

}  // namespace

namespace {

// A feed channel never reaches its list end: each answer to a request made
// at the end of its list, or after a removal, must settle the bottom strip.
TEST_F(ChannelPageTest, AFeedChannelsAnswerEndsTheBottomStripsLoading) {
  struct Case {
    const char* what;
    int modules;
    bool reachEnd;  // the scroll bar reaches the end of the list first
    std::vector<const wchar_t*> removed;
  };
  const Case cases[] = {
      {"the list's end reached", 2, true, {}},
      {"the list's end reached, then a column removed", 2, true, {L"m1"}},
      {"a column removed", 2, false, {L"m1"}},
      {"two columns removed", 3, false, {L"m1", L"m2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetModuleListModel();
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"0");
    lx::plat::SetChannelAttribute(L"tv", L"showShortVideo", L"1");
    auto page = LoadedPage(c.modules, {33});
    // Showing the tab refreshes the page; its result strip goes after a second.
    page->RefreshChannelPage(TRUE);
    Settle();
    Settle();
    CChannelPageLoadStateMgr* pMgr = page->GetLoadStateMgr();
    ASSERT_TRUE(pMgr && pMgr->GetBottomStateControl());
    CBottomStateControl* pStrip = pMgr->GetBottomStateControl();
    ASSERT_FALSE(pStrip->IsShown());
    ASSERT_FALSE(pMgr->GetTopStateControl() && pMgr->GetTopStateControl()->IsShown());
    const std::size_t nRequests = Requests().size();
    if (c.reachEnd) {
      CComQIPtr<IPwEventSupporter> spEvents(page->GetChannelScrollBar());
      ASSERT_TRUE(spEvents);
      CComPtr<IRkData> spData;
      Util::Data::CreateRkData(&spData);
      spEvents->FireEvent(1133, spData);
      EXPECT_EQ(1, pStrip->GetState()) << "loading while the request runs";
      Settle();
    }
    for (const wchar_t* id : c.removed) {
      auto columns = page->GetColumnPanels();
      ASSERT_EQ(columns.count(id), 1u);
      CColumnPanel* pPanel = columns.at(id);
      page->OnRemoveNointerestColumnPanelFromUI(static_cast<int>(pPanel->GetColumnIndex()), pPanel->GetColumnList());
      Settle();
    }
    ASSERT_GT(Requests().size(), nRequests) << "the next page was asked for";
    EXPECT_FALSE(page->IsPageLoading());
    EXPECT_NE(1, pStrip->GetState()) << "still loading once answered";
    EXPECT_FALSE(pStrip->IsShown());
    page->Destroy();
  }
}

}  // namespace

namespace {

// A feed channel asks for its first page again for more: the answer
// replaces the same-named modules, so a column removed afterwards still
// holds the record it was built from.
TEST_F(ChannelPageTest, RemovingAFeedColumnAfterAFurtherAnswerTakesItsModuleOut) {
  struct Case {
    const char* what;
    int furtherPages;  // answers before the removal
  };
  const Case cases[] = {
      {"no further answer", 0},
      {"one further answer", 1},
      {"two further answers", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetModuleListModel();
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"0");
    lx::plat::SetChannelAttribute(L"tv", L"showShortVideo", L"1");
    auto page = LoadedPage(3, {33});
    for (int i = 0; i < c.furtherPages; ++i) {
      page->_RequestNextPage(TRUE, FALSE, TRUE);
      Settle();
    }
    ASSERT_EQ(page->_GetChannelListCount(), 3);
    ASSERT_EQ(page->GetColumnPanels().size(), 3u);
    CColumnPanel* pPanel = page->GetColumnPanels().at(L"m1");
    page->OnRemoveNointerestColumnPanelFromUI(static_cast<int>(pPanel->GetColumnIndex()), pPanel->GetColumnList());
    EXPECT_EQ(page->GetColumnPanels().size(), 2u);
    EXPECT_EQ(page->_GetChannelListCount(), 2) << "one module per column";
    EXPECT_EQ(page->GetColumnStates().size(), 3u) << "a removal leaves the build states as they are";
    EXPECT_EQ(page->OnGetColumnIndex(SysAllocString(L"m2")), 1);
    Settle();
    EXPECT_EQ(page->GetColumnStates().size(), static_cast<std::size_t>(page->_GetChannelListCount()));
    page->Destroy();
  }
}

// A feed channel's answer ends the updating text at the top as well: on a
// first load that no refresh follows, and after a removal leaves a single
// module, whose loading goes to the top.
TEST_F(ChannelPageTest, AFeedChannelsAnswerEndsTheTopStripsUpdating) {
  struct Case {
    const char* what;
    bool refresh;  // showing the tab refreshes the page first
    std::vector<const wchar_t*> removed;
  };
  const Case cases[] = {
      {"first load", false, {}},
      {"refreshed, then a column removed", true, {L"m1"}},
      {"first load, then a column removed", false, {L"m1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetModuleListModel();
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"0");
    lx::plat::SetChannelAttribute(L"tv", L"showShortVideo", L"1");
    auto page = LoadedPage(2, {33});
    if (c.refresh) {
      page->RefreshChannelPage(TRUE);
      Settle();
      Settle();
    }
    const std::size_t nRequests = Requests().size();
    for (const wchar_t* id : c.removed) {
      CColumnPanel* pPanel = page->GetColumnPanels().at(id);
      page->OnRemoveNointerestColumnPanelFromUI(static_cast<int>(pPanel->GetColumnIndex()), pPanel->GetColumnList());
      Settle();
    }
    if (!c.removed.empty()) {
      ASSERT_GT(Requests().size(), nRequests) << "the next page was asked for";
    }
    EXPECT_FALSE(page->IsPageLoading());
    CChannelPageLoadStateMgr* pMgr = page->GetLoadStateMgr();
    ASSERT_TRUE(pMgr && pMgr->GetTopStateControl()) << "the loading went to the top";
    EXPECT_FALSE(pMgr->GetTopStateControl()->IsShown()) << "still updating once answered";
    page->Destroy();
  }
}

// A page entered from another tab looks again at its failed pictures 7 s
// later, also when the panel made its tab current before showing it.
TEST_F(ChannelPageTest, APageEnteredFromAnotherTabRetriesItsPicturesSevenSecondsLater) {
  auto page = LoadedPage(4);
  Kiro_SetVideoStoreTab(L"movie");
  Kiro_SetVideoStoreTab(L"tv");
  ASSERT_EQ(Kiro_GetLastVideoStoreTab(), L"movie");
  lx::plat::LogCapture log;
  page->OnShowChannelPage();
  lx::plat::UiLoop::Instance().Advance(6999);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(log.Contains(L"TIME_ID_DELAY_CheckFailImageRetry"));
  lx::plat::UiLoop::Instance().Advance(1);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(log.Contains(L"TIME_ID_DELAY_CheckFailImageRetry"));
}

// Asked to reload while it has no module, the page passes "正在努力更新中..."
// to its status hook; a page with modules does not.
TEST_F(ChannelPageTest, UpdatingAnEmptyPagePassesTheUpdatingTextToTheStatusHook) {
  struct Case {
    const char* name;
    int modules;
    bool hooked;
  };
  for (const Case& c : {Case{"empty page", 0, true}, Case{"page with modules", 4, false}}) {
    SCOPED_TRACE(c.name);
    lx::plat::LoadModuleCatalogJson(L"tv", c.modules ? lx::testing::ModulesJson(c.modules) : "{\"modules\":[]}");
    auto page = MakePage();
    ASSERT_EQ(page->Init(m_spHostFrame), 1);
    if (c.modules) {
      page->UpdatePage(TRUE);
      page->OnShowChannelPage();
      Settle();
      ASSERT_TRUE(page->HasColumnData());
    }
    lx::plat::LogCapture log;
    page->UpdatePage(0);
    EXPECT_EQ(log.Contains(L"CChannelPage::_HideStatusPanel"), c.hooked);
    page->Destroy();
    m_pages.clear();
  }
}

}  // namespace

namespace {

// The new-page text of an answer: only "0" takes the refresh path; any other
// text, none included, is a new page.
TEST_F(ChannelPageTest, OnlyTheNewPageTextZeroTakesTheRefreshPath) {
  auto page = LoadedPage(2, {4});
  const auto requests = Requests();
  ASSERT_FALSE(requests.empty());
  const LONG id = requests.back().lRequestId;
  struct Case {
    bool none;
    const wchar_t* text;
    bool refresh;
  } cases[] = {
      {true, L"", false}, {false, L"", false}, {false, L"1", false}, {false, L"00", false}, {false, L"0", true},
  };
  auto Count = [&](const wchar_t* what) {
    int n = 0;
    for (const auto& line : m_log.Lines())
      if (line.text.find(what) != std::wstring::npos) ++n;
    return n;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.none ? "(null)" : lx::WideToUtf8(c.text));
    const int nRefresh = Count(L"] bsIsGetNewPage = 0");
    const int nNew = Count(L"] bsIsGetNewPage = 1");
    const CComBSTR text = c.none ? CComBSTR() : CComBSTR(c.text);
    EXPECT_EQ(page->OnRequestFinish(2, 1, FALSE, nullptr, id, text), 0);
    EXPECT_EQ(Count(L"] bsIsGetNewPage = 0"), nRefresh + (c.refresh ? 1 : 0));
    EXPECT_EQ(Count(L"] bsIsGetNewPage = 1"), nNew + (c.refresh ? 0 : 1));
  }
}

}  // namespace

namespace {

// Panels of the pool still lent to a page.
std::size_t LentColumnPanels() {
  CColumnInstanceManager* pPool = GetColumnInstanceManager();
  std::size_t nFree = 0;
  for (int nMode = 0; nMode <= 83; ++nMode) nFree += static_cast<std::size_t>(pPool->CountUnusedInstances(nMode));
  return pPool->GetInstanceCount() - nFree;
}

// A short-video page that goes for good lends nothing any more, its top
// column included: pages opened and closed one after another leave no
// panel bound to a page that is gone.
TEST_F(ChannelPageTest, ADestroyedShortVideoPageLeavesNoPanelLent) {
  for (int nTopMode : {2, 71}) {
    SCOPED_TRACE("top mode " + std::to_string(nTopMode));
    for (int nRound = 0; nRound < 3; ++nRound) {
      SCOPED_TRACE("round " + std::to_string(nRound));
      lx::plat::ResetDromelChannelData();
      lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
      lx::plat::SetChannelAttribute(L"tv", L"showShortVideo", L"1");
      auto page = LoadedPage(3, {nTopMode, 33});
      ASSERT_NE(page->GetShortVideoTopColumn(), nullptr);
      ASSERT_GT(LentColumnPanels(), 0u);
      page->Destroy();
      EXPECT_EQ(page->GetShortVideoTopColumn(), nullptr);
      EXPECT_EQ(LentColumnPanels(), 0u);
    }
  }
}

}  // namespace

namespace {

// The second page's milestone logs its load time once, with the count 4; the
// first page's delay timer logs the page four seconds after the first page.
TEST_F(ChannelPageTest, TheSecondPageAndTheDelayTimerAreLoggedOnce) {
  lx::plat::LogCapture log;
  auto page = LoadedPage(4);
  page->RefreshChannelPage(TRUE);
  Settle();
  EXPECT_EQ(log.Count(L"[CChannelPage::_OnFirstPageLoaded] szChannelName=tv, 加载耗时="), 1u);
  EXPECT_EQ(log.Count(L"[CChannelPage::_OnSecondPageLoaded] szChannelName=tv, 加载耗时="), 1u);
  EXPECT_EQ(log.Count(L"ms, 加载个数=4"), 1u);
  lx::plat::UiLoop::Instance().Advance(4000);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(log.Count(L"[CChannelPage::_OnFirstPageLoadedDelayTimer] ChannelPage=tv"), 1u);
}

// A login that arrives while the shown page loads is handled once the
// answer is in: the paging column asks for its first page again.
TEST_F(ChannelPageTest, ALoginDuringTheLoadIsHandledAfterTheAnswer) {
  const char* kModules =
      R"({"modules":[{"@name":"m0","strName":"M","iStyle":33,"@items":[{"@name":"e0","strEname":"E0","@items":[)"
      R"({"@name":"t0","@items":[{"strPageContext":"p1","cid":"c0"}]}]}]},)"
      R"({"@name":"m1","strName":"N","iStyle":33,"@items":[{"@name":"e0","strEname":"E1","@items":[)"
      R"({"@name":"t0","@items":[{"cid":"c1"}]}]}]}]})";
  std::size_t baseline = 0;
  for (bool login : {false, true}) {
    SCOPED_TRACE(login ? "login during the load" : "no login");
    lx::plat::SetLoginState(0, false);
    lx::plat::LoadModuleCatalogJson(L"tv", kModules);
    lx::plat::ResetControlListModel();
    lx::plat::SetModuleListHoldAnswers(true);
    auto page = MakePage();
    ASSERT_EQ(page->Init(NewPageFrame()), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    ASSERT_TRUE(page->IsPageLoading());
    if (login) lx::plat::SetLoginState(3, true);
    while (lx::plat::ReleaseModuleListAnswers() > 0) Settle();
    lx::plat::SetModuleListHoldAnswers(false);
    ASSERT_EQ(page->GetColumnPanels().size(), 2u);
    const auto asked = lx::plat::ControlListRequests();
    if (!login) {
      baseline = asked.size();
    } else {
      ASSERT_EQ(asked.size(), baseline + 1);
      EXPECT_EQ(asked.back().moduleName, L"m0");
      EXPECT_EQ(asked.back().pageContext, L"") << "from the start";
    }
    page->Destroy();
  }
}

// A start of the main player with the cid the guess-chase page last asked
// modules for has its player column reload with that cid ten minutes later;
// another cid, or a page that is not the current tab, starts nothing.
TEST_F(ChannelPageTest, MainPlayerStartWithTheRequestedCidReloadsThePlayerColumnLater) {
  struct Case {
    const char* what;
    const wchar_t* started;
    bool current;
    bool reloads;
  };
  const Case cases[] = {
      {"the requested cid", L"cid=777", true, true},
      {"another cid", L"cid=778", true, false},
      {"not the current tab", L"cid=777", false, false},
  };
  const wchar_t* kEnter = L"[CColumnPanel::RefreshGuessChasePlayerColumn]Enter";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetModuleListModel();
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"0");
    lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", L"channelGuessChase");
    auto page = LoadedPage(4, {65, 66});
    page->RequestNewModuleByCid(SysAllocString(L"cid=777"), FALSE);
    Settle();
    EXPECT_STREQ(page->GetGuessChaseParam().GetString(), L"cid=777");
    ASSERT_TRUE(std::any_of(page->GetColumnPanels().begin(), page->GetColumnPanels().end(), [](const auto& entry) {
      return entry.second->GetColumnMode() == kColumnModeGuessChasePlayer;
    }));
    if (!c.current) Kiro_SetVideoStoreTab(L"movie");
    lx::plat::LogCapture log;
    EXPECT_EQ(page->Observe(CComBSTR(L"MainPlayerStartPlay"), CComBSTR(c.started), 0), 0);
    Kiro_SetVideoStoreTab(L"tv");
    lx::plat::UiLoop::Instance().Advance(599999);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_FALSE(log.Contains(kEnter));
    lx::plat::UiLoop::Instance().Advance(1);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(log.Count(kEnter), c.reloads ? 1u : 0u);
    page->Destroy();
  }
}

}  // namespace

namespace {

// A filter-tile column at the top of an ordinary or a guess-chase page gets
// a top frame tall enough for its tile row: the tiles lie inside the top
// list's view, where a click reaches them, and the page's columns start
// below them. The hot filter bar keeps the page's own short frame.
TEST_F(ChannelPageTest, TheTopFrameHoldsTheFilterTilesOfATopColumn) {
  struct Case {
    const char* name;
    const wchar_t* specialType;
    int topMode;
    LONG frameHeight;
    LONG scrollTop;
  } cases[] = {
      {"filter tiles, ordinary page", L"", 71, 122, 122},
      {"filter tiles, guess-chase page", L"channelGuessChase", 71, 122, 122},
      {"hot filter bar, ordinary page", L"", 2, 34, 46},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"0");
    if (*c.specialType) lx::plat::SetChannelAttribute(L"tv", L"specialChannelType", c.specialType);
    auto page = LoadedPage(3, {c.topMode, 33});
    lx::plat::PwLayoutNow();
    CComPtr<IPwElement> root = page->GetPageRoot();
    CComPtr<IPwElement> topFrame = lx::testing::FindIn(root, L"TopFilterFrame"), topView = lx::testing::FindIn(root, L"TopFilterScrollView");
    CComPtr<IPwElement> scrollFrame = lx::testing::FindIn(root, L"ChannelScrollFrame");
    ASSERT_TRUE(topFrame && topView && scrollFrame);
    EXPECT_FALSE(lx::testing::IsHidden(topFrame));
    SIZE top{};
    topFrame->GetSize(&top);
    EXPECT_EQ(top.cy, c.frameHeight);
    RECT rcFrame{}, rcScroll{};
    topFrame->GetWindowRect(&rcFrame);
    scrollFrame->GetWindowRect(&rcScroll);
    EXPECT_EQ(rcScroll.top - rcFrame.top, c.scrollTop);
    if (c.topMode == 71) {
      CComPtr<IPwElement> tiles = lx::testing::FindIn(topView, L"MovieListStackPanel");
      ASSERT_TRUE(tiles);
      RECT rcView{}, rcTiles{};
      topView->GetWindowRect(&rcView);
      tiles->GetWindowRect(&rcTiles);
      ASSERT_GT(rcTiles.bottom, rcTiles.top);
      EXPECT_GE(rcTiles.top, rcView.top);
      EXPECT_LE(rcTiles.bottom, rcView.bottom) << "the tile row is inside the top list's view";
      EXPECT_LE(rcTiles.bottom, rcScroll.top) << "the page's columns start below the tiles";
    }
    page->Destroy();
  }
}

}  // namespace
