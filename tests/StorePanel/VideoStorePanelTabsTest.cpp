// Tab switching: which page is shown, what the pages, the host and the Zr
// store are told, the broadcast and the follow-up timers.
#include <gtest/gtest.h>

#include "scrivo/LogSink.h"
#include "ChannelPages/ChannelPage.h"
#include "StoreTesting/PanelDoubles.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "GameWebBrowserDataMgr/GameWebBrowserDataMgr.h"
#include "com/Text.h"
#include "basalt/RkTimer.h"
#include "ledger/Business.h"
#include "ledger/PerformanceReports.h"
#include "pw/PwUtil.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/ElementReporter.h"
#include "tallow/Statistic.h"
#include "vantor/ObserverService.h"
#include "win/FileMapping.h"

namespace {

using lx::testing::AddChannel;
using lx::testing::PanelFixture;

using Calls = std::map<std::wstring, std::vector<std::wstring>>;

struct Step {
  const wchar_t* tab;
  const wchar_t* sub = L"";
};

struct Case {
  const char* name;
  std::vector<Step> before;
  Step step;
  BOOL bZrAccepts;
  const wchar_t* curId;  // GetCurChannelID after the step
  const wchar_t* curKey;
  const wchar_t* hostTab;               // Kiro_SetVideoStoreTab's last value, "-" when not called
  std::vector<std::wstring> topics;     // "OnVideoStoreTabSwitch" parameters sent by the step
  Calls pageCalls;                      // calls on pages and the live frame during the step
  std::vector<std::wstring> zrCalls;    // calls on the Zr store during the step
  size_t pagesMade;                     // pages the factory made in all
  bool bTimer3;                         // still armed after the step (armed before it)
  bool bTimers39And58;                  // erased before the step
  bool bZrAreaShown;
  size_t tabSwitchReports;              // statistics event 5 of the step
};

class TabSwitchTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    AddChannel(L"tv", 2);
    AddChannel(L"movie", 3);
    AddChannel(L"live", 1);
    AddChannel(L"nopage", 7);
    AddChannel(L"broken", 2);
    AddChannel(L"zrch", 2, {{L"ZrChannelId", L"z100"}, {L"strName", L"Zr"}});
    AddChannel(L"tqon", 2, {{L"TqChannelId", L"t1"}, {L"TqChannelSwitch", L"tq_on"}});
    AddChannel(L"tqoff", 2, {{L"TqChannelId", L"t2"}, {L"TqChannelSwitch", L"tq_off"}});
    lx::plat::SetRemoteConfig(L"tq_off", L"0");
    m_pFactory->strRefused = L"broken";
  }
};

TEST_F(TabSwitchTest, SwitchVideoStoreToTab) {
  const std::vector<std::wstring> kShowNew = {L"Visible 1", L"UpdatePage 1", L"OnSwitchChannelPage 1",
                                              L"OnShowChannelPage"};
  const std::vector<std::wstring> kLeave = {L"Visible 0", L"OnSwitchChannelPage 0", L"OnHideChannelPage 0"};
  const std::vector<std::wstring> kPageRoadZr = {L"Hide", L"SwitchOut"};
  const std::vector<std::wstring> kHiddenStaysCurrent = {L"Visible 0", L"OnSwitchChannelPage 1",
                                                         L"OnShowChannelPage"};
  const Case cases[] = {
      {"new page", {}, {L"tv"}, TRUE, L"tv", L"tv", L"tv", {L"tv"}, {{L"tv", kShowNew}}, kPageRoadZr, 1, true, true,
       false, 1},
      {"same page again", {{L"tv"}}, {L"tv"}, TRUE, L"tv", L"tv", L"-", {},
       {{L"tv", {L"Visible 1", L"SwitchTryRefreshList", L"OnSwitchChannelPage 1", L"OnShowChannelPage"}}},
       kPageRoadZr, 1, true, true, false, 0},
      {"another page", {{L"tv"}}, {L"movie"}, TRUE, L"movie", L"movie", L"movie", {L"movie"},
       {{L"tv", kLeave}, {L"movie", kShowNew}}, kPageRoadZr, 2, true, true, false, 1},
      {"sub-channel set", {{L"tv"}}, {L"tv", L"hot"}, TRUE, L"hot", L"tv_hot", L"hot", {L"hot"},
       {{L"tv", {L"Visible 1", L"OnHideChannelPage 0"}},
        {L"hot", {L"UpdatePage 0", L"OnSwitchChannelPage 1", L"OnShowChannelPage", L"SwitchTryRefreshList"}}},
       kPageRoadZr, 2, true, true, false, 0},
      {"sub-channel cleared by leaving", {{L"tv"}, {L"tv", L"hot"}}, {L"movie"}, TRUE, L"movie", L"movie", L"movie",
       {L"movie"},
       {{L"tv", kLeave}, {L"hot", {L"OnSwitchChannelPage 0", L"OnHideChannelPage 0"}}, {L"movie", kShowNew}},
       kPageRoadZr, 3, true, true, false, 1},
      {"refused: more", {{L"tv"}}, {L"更多"}, TRUE, L"tv", L"tv", L"-", {}, {}, {}, 1, true, false, false, 0},
      {"refused: user center", {{L"tv"}}, {L"UserCenterTab"}, TRUE, L"tv", L"tv", L"-", {}, {}, {}, 1, true, false,
       false, 0},
      {"refused: empty", {{L"tv"}}, {L""}, TRUE, L"tv", L"tv", L"-", {}, {}, {}, 1, true, false, false, 0},
      {"Zr road", {{L"tv"}}, {L"zrch"}, TRUE, L"zrch", L"zrch", L"-", {},
       {{L"tv", {L"OnSwitchChannelPage 0", L"OnHideChannelPage 0"}}},
       {L"Create", L"Open z100 0", L"SwitchIn", L"Show"}, 1, false, true, true, 0},
      {"Zr road refused: the tab is taken, the Zr area stays hidden, timer 3 stops", {{L"tv"}}, {L"zrch"}, FALSE,
       L"zrch", L"zrch", L"-", {}, {}, {L"Create", L"Open z100 0"}, 1, false, true, false, 0},
      {"Tq road, switch on", {{L"tv"}}, {L"tqon"}, TRUE, L"tqon", L"tqon", L"-", {},
       {{L"tv", {L"OnSwitchChannelPage 0", L"OnHideChannelPage 0"}}},
       {L"Create", L"Open t1 4", L"SwitchIn", L"Show"}, 1, false, true, true, 0},
      {"Tq road, switch off: a page of ours", {{L"tv"}}, {L"tqoff"}, TRUE, L"tqoff", L"tqoff", L"tqoff", {L"tqoff"},
       {{L"tv", kLeave}, {L"tqoff", kShowNew}}, kPageRoadZr, 2, true, true, false, 1},
      {"back from the Zr store: no new page", {{L"tv"}, {L"zrch"}}, {L"tv"}, TRUE, L"tv", L"tv", L"tv", {L"tv"},
       {{L"tv", {L"Visible 1", L"SwitchTryRefreshList", L"OnSwitchChannelPage 1", L"OnShowChannelPage"}}},
       kPageRoadZr, 1, true, true, false, 1},
      {"live page reuse", {{L"live"}, {L"tv"}}, {L"live"}, TRUE, L"live", L"live", L"live", {L"live"},
       {{L"tv", kLeave},
        {L"live", {L"Show 5", L"SwitchLiveListTab 1", L"SwitchTryRefreshList", L"OnSwitchChannelPage 1",
                   L"OnShowChannelPage"}}},
       kPageRoadZr, 1, true, true, false, 1},
      {"no page type: the tab is taken, the old page stays current behind its hidden element", {{L"tv"}},
       {L"nopage"}, TRUE, L"nopage", L"nopage", L"-", {L"nopage"}, {{L"tv", kHiddenStaysCurrent}}, kPageRoadZr, 1,
       true, true, false, 0},
      {"creation failure: the same", {{L"tv"}}, {L"broken"}, TRUE, L"broken", L"broken", L"-", {L"broken"},
       {{L"tv", kHiddenStaysCurrent}}, kPageRoadZr, 1, true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    m_zrStore.bAccept = c.bZrAccepts;
    for (const Step& s : c.before) Switch(s.tab, s.sub);
    if (!c.before.empty()) {
      ASSERT_EQ(CurId(), CString(c.before.back().sub[0] ? c.before.back().sub : c.before.back().tab));
    }
    for (auto& [id, spPage] : m_pages) spPage->calls.clear();
    if (m_spLive) m_spLive->calls.clear();
    m_zrStore.calls.clear();
    Kiro_SetVideoStoreTab(L"-");
    const size_t nTopicsBefore = lx::plat::SentTopics().size();
    lx::plat::ClearStatisticReports();
    RkTimer::SetTimeout(100000, m_spPanel->GetTimerCallback(), 3);
    RkTimer::EraseTimerCallback(m_spPanel->GetTimerCallback(), 39);
    RkTimer::EraseTimerCallback(m_spPanel->GetTimerCallback(), 58);

    Switch(c.step.tab, c.step.sub);

    EXPECT_EQ(CurId(), CString(c.curId));
    EXPECT_EQ(CurKey(), CString(c.curKey));
    EXPECT_EQ(Kiro_GetVideoStoreTab(), CString(c.hostTab));
    std::vector<std::wstring> topics;
    const auto sent = lx::plat::SentTopics();
    for (size_t i = nTopicsBefore; i < sent.size(); ++i) {
      if (sent[i].topic == L"OnVideoStoreTabSwitch") topics.push_back(sent[i].param);
    }
    EXPECT_EQ(topics, c.topics);
    Calls calls;
    for (auto& [id, spPage] : m_pages)
      if (!spPage->calls.empty()) calls[id] = spPage->calls;
    if (m_spLive && !m_spLive->calls.empty()) calls[L"live"] = m_spLive->calls;
    EXPECT_EQ(calls, c.pageCalls);
    EXPECT_EQ(m_zrStore.calls, c.zrCalls);
    EXPECT_EQ(m_pages.size(), c.pagesMade);
    EXPECT_EQ(Armed(3), c.bTimer3);
    EXPECT_EQ(Armed(39), c.bTimers39And58);
    EXPECT_EQ(Armed(58), c.bTimers39And58);
    EXPECT_EQ(Hidden(L"VideoStorePanel/ZrPanel") == FALSE, c.bZrAreaShown);
    EXPECT_EQ(Hidden(L"VideoStorePanel/ListPanel") == FALSE, !c.bZrAreaShown);
    size_t nReports = 0;
    for (const auto& r : lx::plat::StatisticReports()) {
      if (r.kind == lx::plat::StatisticReport::Typed && r.type == 5) {
        ++nReports;
        EXPECT_EQ(r.text, L"cmd=244&str_1=" + std::wstring(c.step.tab)) << "no \"&\" at the end";
      }
    }
    EXPECT_EQ(nReports, c.tabSwitchReports);
  }
}

// Timer 3, armed by the switch: the routine performance of the shown tab is
// reported, then again in the host's second interval, only while the store
// is seen and no player plays.
TEST_F(TabSwitchTest, RoutinePerformanceReportOfTheShownTab) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool bReported;
  };
  const Case cases[] = {
      {"shown", [] {}, true},
      {"window hidden", [&] { ShowWindow(m_hMainDialog, SW_HIDE); }, false},
      {"window minimised", [&] { ShowWindow(m_hMainDialog, SW_MINIMIZE); }, false},
      {"a player plays", [] { lx::plat::SetBusinessValue(L"ActivePlayerType", L"2"); }, false},
      {"panel frame hidden", [&] { m_spPanel->GetPanelElement()->SetHidden(TRUE); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    lx::plat::SetBusinessValue(L"DelayCheckRoutinePerformanceTime", L"1000");
    lx::plat::SetBusinessValue(L"DelayCheckRoutinePerformanceTime2", L"3000");
    lx::plat::SetBusinessValue(L"ActivePlayerType", L"0");
    ShowWindow(m_hMainDialog, SW_SHOW);
    Switch(L"tv");
    c.arrange();
    lx::plat::ResetPerformanceReports();
    lx::plat::UiLoop::Instance().Advance(1000);
    const std::vector<std::wstring> once = {L"ReportPageRoutinePerformance tv"};
    EXPECT_EQ(lx::plat::PerformanceReportCalls(), c.bReported ? once : std::vector<std::wstring>{});
    EXPECT_TRUE(Armed(3)) << "the timer goes on either way";
    lx::plat::ResetPerformanceReports();
    lx::plat::UiLoop::Instance().Advance(2999);
    EXPECT_TRUE(lx::plat::PerformanceReportCalls().empty());
    lx::plat::UiLoop::Instance().Advance(1);
    EXPECT_EQ(lx::plat::PerformanceReportCalls(), c.bReported ? once : std::vector<std::wstring>{});
  }
  ShowWindow(m_hMainDialog, SW_SHOW);
  // Without a tab there is nothing to report.
  TearDown();
  SetUp();
  lx::plat::ResetPerformanceReports();
  RkTimer::SetTimeout(1, m_spPanel->GetTimerCallback(), 3);
  lx::plat::UiLoop::Instance().Advance(1);
  EXPECT_TRUE(lx::plat::PerformanceReportCalls().empty());
}

// With grey scale on, only the choice channel is drawn in grey.
TEST_F(TabSwitchTest, GreyScaleFollowsTheChoiceChannel) {
  struct Case {
    const char* name;
    int configKind;  // where "EnableGrayscale" is on; -1 nowhere
    const wchar_t* partition;
    bool bFollows;
  };
  const Case cases[] = {
      {"server store", lx::plat::kConfigKindServer, L"1", true},
      {"client store", lx::plat::kConfigKindClient, L"1", true},
      {"configured off", -1, L"1", false},
      {"partition switch off", lx::plat::kConfigKindServer, L"0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    AddChannel(L"choice", 2);
    if (c.configKind >= 0) lx::plat::SetConfigValue(c.configKind, L"Common", L"EnableGrayscale", L"1");
    lx::plat::SetBusinessValue(L"EnablePartionGrayScale", c.partition);
    auto gray = [&] {
      BOOL b = FALSE;
      m_spWindow->GetGrayScale(&b);
      return b == TRUE;
    };
    Switch(L"choice");
    EXPECT_EQ(gray(), c.bFollows);
    Switch(L"tv");
    EXPECT_FALSE(gray());
    Switch(L"choice");
    EXPECT_EQ(gray(), c.bFollows);
  }
}

// Browser pages are handed the one game web-window list; other pages none.
TEST_F(TabSwitchTest, BrowserPagesShareTheGameWindowList) {
  class CSpecFactory : public IChannelPageFactory {
   public:
    std::map<std::wstring, std::shared_ptr<CGameWebBrowserDataMgr>> managers;
    std::shared_ptr<IChannelPageCtrl> CreatePage(const ChannelPageSpec& spec) override {
      managers[spec.strChannelID.str()] = spec.spGameDataMgr;
      auto spPage = std::make_shared<lx::testing::CPageDouble>();
      SetPageControlFields(*spPage, spec);
      return spPage;
    }
    std::shared_ptr<ILiveListFrameCtrl> CreateLiveListFrame() override { return nullptr; }
    void EndPage(const std::shared_ptr<IChannelPageCtrl>&, bool) override {}
  };
  auto pFactory = std::make_unique<CSpecFactory>();
  CSpecFactory* p = pFactory.get();
  m_spPanel->SetChannelPageFactory(std::move(pFactory));
  AddChannel(L"web1", 4, {{L"strPageUrl", L"https://example.org/a"}});
  AddChannel(L"web2", 4, {{L"strPageUrl", L"https://example.org/b"}});
  Switch(L"web1");
  Switch(L"web2");
  Switch(L"tv");
  ASSERT_EQ(p->managers.size(), 3u);
  EXPECT_TRUE(p->managers[L"web1"]);
  EXPECT_EQ(p->managers[L"web1"], p->managers[L"web2"]);
  EXPECT_FALSE(p->managers[L"tv"]);
}

// A sub-channel page's parent, by id and as a page callback.
TEST_F(TabSwitchTest, ParentOfASubChannelPage) {
  auto parentId = [&](const wchar_t* szId) {
    CComBSTR bstr;
    bstr.Attach(m_spPanel->GetParentChannelPageID(SysAllocString(szId)));
    return std::wstring(lx::com::BstrView(bstr));
  };
  // The recording pages are no page callbacks.
  Switch(L"tv", L"hot");
  EXPECT_EQ(parentId(L"hot"), L"tv");
  EXPECT_EQ(m_spPanel->GetParentChannelPageCallBack(SysAllocString(L"hot")), nullptr);
  // Channel pages are.
  TearDown();
  SetUp();
  m_spPanel->SetChannelPageFactory(CreateChannelPageFactory());
  Switch(L"tv", L"hot");
  ASSERT_TRUE(m_spPanel->HasChannelPage(L"hot"));
  IChannelPageCallBack* pParent = m_spPanel->GetParentChannelPageCallBack(SysAllocString(L"hot"));
  ASSERT_NE(pParent, nullptr);
  EXPECT_EQ(pParent->GetChannelPageID(), CString(L"tv"));
  for (const wchar_t* szId : {L"tv", L"nothing", L""}) {
    SCOPED_TRACE(lx::WideToUtf8(szId));
    EXPECT_EQ(parentId(szId), L"");
    EXPECT_EQ(m_spPanel->GetParentChannelPageCallBack(SysAllocString(szId)), nullptr);
  }
  EXPECT_EQ(m_spPanel->GetParentChannelPageCallBack(nullptr), nullptr);
}

// The page area holds one frame per page made; a page that was not made
// leaves nothing behind.
TEST_F(TabSwitchTest, PageFramesLiveInThePageArea) {
  Switch(L"tv");
  Switch(L"broken");
  Switch(L"movie");
  Switch(L"tv");
  CComPtr<IPwElement> spList = lx::testing::FindByPath(m_spHostFrame, L"VideoStorePanel/ListPanel");
  ASSERT_TRUE(spList);
  LONG n = 0;
  spList->GetChildCount(&n);
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(lx::testing::FindByPath(spList, L"tv"));
  EXPECT_TRUE(m_log.Contains(L"发生故障 strChannelName=broken"));
  BOOL bHidden = TRUE;
  lx::testing::FindByPath(spList, L"tv")->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
  lx::testing::FindByPath(spList, L"movie")->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
}

// A live frame that could not make its element is still the live page: the
// switch takes it as current without showing anything of it.
TEST_F(TabSwitchTest, ALiveFrameWithoutElementIsStillTheLivePage) {
  Switch(L"tv");
  m_pFactory->bLiveWithoutElement = true;
  m_pages[L"tv"]->calls.clear();
  Kiro_SetVideoStoreTab(L"-");
  Switch(L"live");
  ASSERT_TRUE(m_spLive);
  EXPECT_FALSE(m_spLive->GetFrameElement());
  EXPECT_TRUE(m_spPanel->HasChannelPage(L"live"));
  EXPECT_FALSE(m_log.Contains(L"发生故障 strChannelName=live"));
  EXPECT_EQ(CurId(), CString(L"live"));
  EXPECT_EQ(Kiro_GetVideoStoreTab(), CString(L"live"));
  for (const std::wstring& call : m_spLive->calls) {
    EXPECT_NE(call, L"Show 5");
    EXPECT_NE(call, L"SwitchLiveListTab 1");
  }
  EXPECT_EQ(m_pages[L"tv"]->calls,
            (std::vector<std::wstring>{L"Visible 0", L"OnSwitchChannelPage 0", L"OnHideChannelPage 0"}));
}

// After a channel the Zr store refused, the page left on screen is no longer
// current; the next switch still hides its element under the new page.
TEST_F(TabSwitchTest, TheNextSwitchHidesWhatARefusedZrChannelLeftOnScreen) {
  Switch(L"tv");
  m_zrStore.bAccept = FALSE;
  Switch(L"zrch");
  EXPECT_FALSE(Hidden(L"VideoStorePanel/ListPanel/tv"));
  EXPECT_TRUE(Hidden(L"VideoStorePanel/ZrPanel"));
  m_pages[L"tv"]->calls.clear();
  Switch(L"movie");
  EXPECT_TRUE(Hidden(L"VideoStorePanel/ListPanel/tv"));
  EXPECT_FALSE(Hidden(L"VideoStorePanel/ListPanel/movie"));
  EXPECT_EQ(CurId(), CString(L"movie"));
  EXPECT_EQ(Kiro_GetVideoStoreTab(), CString(L"movie"));
}

// A Tq channel whose remote switch is off is logged as closed.
TEST_F(TabSwitchTest, ClosedTqSwitchIsLogged) {
  Switch(L"tqoff");
  EXPECT_TRUE(m_log.Contains(L"TqChannelSwitchClose :[tq_off]"));
  EXPECT_TRUE(m_zrStore.lastParam.strChannelId.empty());
}

// The follow-up timers: memory trim of hidden native pages one per 350 ms
// while one gives something back; the current tab and other kinds are never asked.
TEST_F(TabSwitchTest, MinimizeMemoryWalksHiddenNativePages) {
  AddChannel(L"variety", 2);
  Switch(L"live");
  Switch(L"tv");
  Switch(L"movie");
  Switch(L"variety");
  for (auto& [id, spPage] : m_pages) {
    spPage->calls.clear();
    spPage->bMinimizes = TRUE;
  }
  m_spLive->bMinimizes = TRUE;
  m_spLive->calls.clear();
  auto& loop = lx::plat::UiLoop::Instance();
  loop.Advance(2999);
  EXPECT_TRUE(m_pages[L"movie"]->calls.empty());
  loop.Advance(1);
  // Key order: movie first, the first that answers ends the round.
  EXPECT_EQ(m_pages[L"movie"]->calls, std::vector<std::wstring>{L"OnMinimizeMemory"});
  EXPECT_TRUE(m_pages[L"tv"]->calls.empty());
  m_pages[L"movie"]->bMinimizes = FALSE;
  loop.Advance(350);
  EXPECT_EQ(m_pages[L"tv"]->calls, std::vector<std::wstring>{L"OnMinimizeMemory"});
  m_pages[L"tv"]->bMinimizes = FALSE;
  loop.Advance(350);
  EXPECT_FALSE(Armed(39));
  EXPECT_TRUE(m_pages[L"variety"]->calls.empty());
  EXPECT_TRUE(m_spLive->calls.empty());
}

}  // namespace

namespace {

// Sub-channel pages: switching through the page callback, hiding all of
// them and the frame each lives in.
TEST_F(TabSwitchTest, SubChannelPages) {
  AddChannel(L"feeds", 2, {{L"specialChannelType", L"channelNewFeeds"}});
  Switch(L"tv");
  m_spPanel->SwitchSubChannel(SysAllocString(L"hot"));
  m_spPanel->SwitchSubChannel(SysAllocString(L"feeds"));
  EXPECT_EQ(CurKey(), CString(L"tv_feeds"));
  // Both live in the page's frame, the new-feeds one lower.
  CComPtr<IPwElement> spTv = lx::testing::FindByPath(m_spHostFrame, L"VideoStorePanel/ListPanel/tv");
  ASSERT_TRUE(spTv);
  LONG nChildren = 0;
  spTv->GetChildCount(&nChildren);
  EXPECT_EQ(nChildren, 2);
  std::vector<LONG> tops;
  for (LONG i = 0; i < nChildren; ++i) {
    CComPtr<IPwElement> spChild;
    spTv->GetChildAt(i, &spChild);
    RECT rc{};
    spChild->GetMargin(&rc);
    tops.push_back(rc.top);
  }
  EXPECT_EQ(tops, (std::vector<LONG>{34, 124}));
  EXPECT_EQ(m_pages[L"hot"]->calls.back(), L"OnHideChannelPage 0");

  for (auto& [id, spPage] : m_pages) spPage->calls.clear();
  Kiro_SetVideoStoreTab(L"-");
  m_spPanel->ShowSubChannel(L"tv", L"", FALSE);
  EXPECT_EQ(m_pages[L"hot"]->calls, (std::vector<std::wstring>{L"OnSwitchChannelPage 0", L"OnHideChannelPage 0"}));
  EXPECT_EQ(m_pages[L"feeds"]->calls, (std::vector<std::wstring>{L"OnSwitchChannelPage 0", L"OnHideChannelPage 0"}));
  EXPECT_EQ(Kiro_GetVideoStoreTab(), CString(L"tv"));
  EXPECT_TRUE(m_pages[L"tv"]->GetSubChannelID().IsEmpty());

  // Without a shown page the callback only frees its text.
  Switch(L"zrch");
  const size_t nPages = m_pages.size();
  m_spPanel->SwitchSubChannel(SysAllocString(L"other"));
  EXPECT_EQ(m_pages.size(), nPages);
  EXPECT_EQ(CurId(), CString(L"zrch"));
}

// What a page asks of the panel through its callback interface reaches the
// panel's own operations.
TEST_F(TabSwitchTest, PagesReachTheSubChannelOperationsThroughTheirCallback) {
  m_spPanel->SetChannelPageFactory(CreateChannelPageFactory());
  IVideoStoreCallBack* pOwner = m_spPanel.get();
  pOwner->SwitchVideoStoreToTab(L"tv", L"", L"", L"", FALSE, FALSE);
  EXPECT_EQ(CurId(), CString(L"tv"));
  IChannelPageCallBack* pTv = pOwner->FindChannelPage(L"tv");
  ASSERT_NE(pTv, nullptr);
  EXPECT_EQ(pTv->GetChannelPageID(), CString(L"tv"));
  EXPECT_EQ(pOwner->FindChannelPage(L"movie"), nullptr);
  EXPECT_FALSE(pOwner->HasChannelPage(L"hot"));

  // A sub-channel page made for the asking page lands in that page's frame.
  auto* pTvPage = dynamic_cast<CChannelPage*>(pTv);
  ASSERT_NE(pTvPage, nullptr);
  std::shared_ptr<IChannelPageCtrl> spTv = pTvPage->shared_from_this();
  pOwner->OnCreateSubChannelPageUI(L"热播", L"hot", 2, spTv);
  EXPECT_TRUE(pOwner->HasChannelPage(L"hot"));
  CComPtr<IPwElement> spFrame = lx::testing::FindByPath(m_spHostFrame, L"VideoStorePanel/ListPanel/tv/SubChannel");
  EXPECT_TRUE(spFrame);
  // A page the panel does not keep gets nothing, and nothing is logged.
  {
    lx::plat::LogCapture log;
    pOwner->OnCreateSubChannelPageUI(L"x", L"other", 2, std::make_shared<lx::testing::CPageDouble>());
    EXPECT_FALSE(pOwner->HasChannelPage(L"other"));
    EXPECT_TRUE(log.Lines().empty());
  }

  pOwner->SwitchSubChannel(L"hot");
  EXPECT_EQ(CurKey(), CString(L"tv_hot"));
  pOwner->ShowSubChannel(L"tv", L"", FALSE);
  EXPECT_EQ(Kiro_GetVideoStoreTab(), CString(L"tv"));
}

// A sub-channel page opens under its parent's hot filter bar: its frame sits
// 34 pixels down, its own top filter bar and its column list are hidden and
// its content keeps a 12-pixel gap below the bar. The parent page keeps its
// own frames.
TEST_F(TabSwitchTest, SubChannelPageOpensBelowTheParentsBar) {
  m_spPanel->SetChannelPageFactory(CreateChannelPageFactory());
  IVideoStoreCallBack* pOwner = m_spPanel.get();
  pOwner->SwitchVideoStoreToTab(L"tv", L"", L"", L"", FALSE, FALSE);
  auto* pTvPage = dynamic_cast<CChannelPage*>(pOwner->FindChannelPage(L"tv"));
  ASSERT_NE(pTvPage, nullptr);
  CComPtr<IPwElement> spTvScroll = lx::testing::FindByPath(m_spHostFrame, L"VideoStorePanel/ListPanel/tv/ChannelScrollFrame");
  ASSERT_TRUE(spTvScroll);
  RECT tvBefore{};
  spTvScroll->GetMargin(&tvBefore);
  pOwner->OnCreateSubChannelPageUI(L"热播", L"hot", 5, pTvPage->shared_from_this());
  ASSERT_TRUE(pOwner->HasChannelPage(L"hot"));
  CComPtr<IPwElement> spSub = lx::testing::FindByPath(m_spHostFrame, L"VideoStorePanel/ListPanel/tv/SubChannel");
  ASSERT_TRUE(spSub);
  RECT rc{};
  spSub->GetMargin(&rc);
  EXPECT_EQ(rc.top, 34);
  struct Case {
    const wchar_t* path;
    LONG top;
  };
  for (const Case& c : {Case{L"ChannelScrollFrame", 12}, Case{L"ChannelStackPanelFrame", 12}}) {
    SCOPED_TRACE(lx::WideToUtf8(c.path));
    CComPtr<IPwElement> sp = lx::testing::FindByPath(spSub, c.path);
    ASSERT_TRUE(sp);
    RECT m{};
    sp->GetMargin(&m);
    EXPECT_EQ(m.top, c.top);
  }
  // Its own top filter bar and, until an answer shows it, its column list
  // are hidden; the parent's column list stays as it was.
  struct Shown {
    IPwElement* root;
    const wchar_t* path;
    BOOL hidden;
  };
  for (const Shown& c : {Shown{spSub, L"TopFilterScrollView", TRUE}, Shown{spSub, L"ChannelScrollView", TRUE},
                         Shown{spTvScroll, L"ChannelScrollView", FALSE}}) {
    SCOPED_TRACE(lx::WideToUtf8(c.path));
    CComPtr<IPwElement> sp = lx::testing::FindByPath(c.root, c.path);
    ASSERT_TRUE(sp);
    BOOL bHidden = !c.hidden;
    sp->GetHidden(&bHidden);
    EXPECT_EQ(bHidden, c.hidden);
  }
  RECT tvAfter{};
  spTvScroll->GetMargin(&tvAfter);
  EXPECT_EQ(tvAfter.top, tvBefore.top);
}

// Every page made inside a parent page, whatever its type, starts without its
// own top filter bar and column list. An id already kept keeps its node and
// its one frame, and the host still hears the id. A page whose frame could
// not be made is kept but never shown.
TEST_F(TabSwitchTest, SubChannelPagesMadeInsideTheirParent) {
  m_spPanel->SetChannelPageFactory(CreateChannelPageFactory());
  IVideoStoreCallBack* pOwner = m_spPanel.get();
  pOwner->SwitchVideoStoreToTab(L"tv", L"", L"", L"", FALSE, FALSE);
  auto* pTvPage = dynamic_cast<CChannelPage*>(pOwner->FindChannelPage(L"tv"));
  ASSERT_NE(pTvPage, nullptr);
  std::shared_ptr<IChannelPageCtrl> spTv = pTvPage->shared_from_this();
  CComPtr<IPwElement> spTvElement = lx::testing::FindByPath(m_spHostFrame, L"VideoStorePanel/ListPanel/tv");
  ASSERT_TRUE(spTvElement);
  auto subFrames = [&] {
    std::vector<CComPtr<IPwElement>> frames;
    LONG nCount = 0;
    spTvElement->GetChildCount(&nCount);
    for (LONG i = 0; i < nCount; ++i) {
      CComPtr<IPwElement> spChild;
      CComBSTR bstrName;
      if (SUCCEEDED(spTvElement->GetChildAt(i, &spChild)) && spChild && SUCCEEDED(spChild->GetName(&bstrName)) &&
          bstrName.m_str && std::wstring(bstrName.m_str) == L"SubChannel") {
        frames.push_back(spChild);
      }
    }
    return frames;
  };

  pOwner->OnCreateSubChannelPageUI(L"热播", L"hot", 2, spTv);
  ASSERT_TRUE(pOwner->HasChannelPage(L"hot"));
  ASSERT_EQ(subFrames().size(), 1u);
  for (const wchar_t* path : {L"TopFilterScrollView", L"ChannelScrollView"}) {
    SCOPED_TRACE(lx::WideToUtf8(path));
    CComPtr<IPwElement> sp = lx::testing::FindByPath(subFrames()[0], path);
    ASSERT_TRUE(sp);
    BOOL bHidden = FALSE;
    sp->GetHidden(&bHidden);
    EXPECT_TRUE(bHidden);
  }

  Kiro_SetVideoStoreTab(L"-");
  pOwner->OnCreateSubChannelPageUI(L"热播", L"hot", 5, spTv);
  EXPECT_EQ(subFrames().size(), 1u);
  EXPECT_EQ(Kiro_GetVideoStoreTab(), CString(L"hot"));

  lx::plat::PwFailCreate(__uuidof(IPwFrame));
  pOwner->OnCreateSubChannelPageUI(L"热播", L"noframe", 5, spTv);
  EXPECT_TRUE(pOwner->HasChannelPage(L"noframe"));
  EXPECT_EQ(subFrames().size(), 1u);
  EXPECT_EQ(Kiro_GetVideoStoreTab(), CString(L"noframe"));
  pOwner->ShowSubChannel(L"tv", L"noframe", TRUE);
  EXPECT_EQ(pTvPage->GetSubChannelID(), CString(L"noframe"));
  BOOL bHotHidden = FALSE;
  subFrames()[0]->GetHidden(&bHotHidden);
  EXPECT_TRUE(bHotHidden);

  // An empty id is made like any other.
  pOwner->OnCreateSubChannelPageUI(L"热播", L"", 2, spTv);
  EXPECT_TRUE(pOwner->HasChannelPage(L""));
  EXPECT_EQ(subFrames().size(), 2u);
}

// A page made inside a parent page is a channel page of the type asked for,
// kept by the panel before it is built: its root gets no statistics binding
// of its own, where a tab's page does. It is told its parent and loads.
TEST_F(TabSwitchTest, SubChannelPagesAreChannelPagesKeptBeforeTheyAreBuilt) {
  static DWORD next = 930000;
  lx::plat::SetCurrentProcessIdOverride(++next);
  ASSERT_TRUE(lx::plat::PublishHostElementReporter());
  lx::plat::ClearElementReports();
  m_spPanel->SetChannelPageFactory(CreateChannelPageFactory());
  IVideoStoreCallBack* pOwner = m_spPanel.get();
  pOwner->SwitchVideoStoreToTab(L"tv", L"", L"", L"", FALSE, FALSE);
  auto* pTvPage = dynamic_cast<CChannelPage*>(pOwner->FindChannelPage(L"tv"));
  ASSERT_NE(pTvPage, nullptr);
  auto pageBindings = [](CChannelPage* pPage) {
    int n = 0;
    for (const auto& r : lx::plat::ElementReportsFor(static_cast<IUnknown*>(pPage->GetPageRoot())))
      if (r.op == L"SetPage") ++n;
    return n;
  };
  EXPECT_EQ(pageBindings(pTvPage), 1);
  struct Case {
    const wchar_t* id;
    int type;
  };
  for (const Case& c : {Case{L"hot", 5}, Case{L"web", 4}, Case{L"odd", 7}}) {
    SCOPED_TRACE(c.type);
    pOwner->OnCreateSubChannelPageUI(L"tv", c.id, c.type, pTvPage->shared_from_this());
    auto* pSub = dynamic_cast<CChannelPage*>(pOwner->FindChannelPage(c.id));
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ(pSub->m_nChannelPageType, c.type);
    ASSERT_TRUE(pSub->GetPageRoot());
    EXPECT_EQ(pageBindings(pSub), 0);
    EXPECT_EQ(pSub->m_strParentChannelPageID, CString(L"tv"));
  }
}

}  // namespace
