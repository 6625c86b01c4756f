// Hot-page preload: the loading count, the 7000 ms retry and the skip rules.
#include <gtest/gtest.h>

#include "StoreTesting/PanelEventDoubles.h"
#include "basalt/UiLoop.h"
#include "ledger/Business.h"
#include "tallow/Config.h"

using lx::plat::UiLoop;

namespace lx::testing {
namespace {

// The Zr store that records what it is asked to preload.
class CPreloadingZrStore : public CZrStoreDouble {
 public:
  std::vector<std::wstring> preloaded;
  void Preload(ZrChannelPageParam* p) override { preloaded.push_back(p->strChannelTabId + L"=" + p->strChannelId); }
};

class VideoStorePanelPreloadTest : public EventPanelFixture {
 protected:
  void SetUp() override {
    EventPanelFixture::SetUp();
    g_zrVideoStore.pModel = &m_zrPreload;
  }
  void TearDown() override {
    EventPanelFixture::TearDown();
    g_zrVideoStore.pModel = nullptr;
  }
  // A new panel that reads the hot list from configuration.
  void Recreate(const wchar_t* szHotList) {
    m_spPanel->Destroy();
    lx::plat::SetConfigValue(1, L"PreLoad", L"HotChannelPageList", szHotList);
    m_spPanel = std::make_shared<CTestPanel>();
    m_spPanel->SetChannelPageFactory(std::make_unique<CEventPageFactory>(m_pages, m_spLive, m_ended));
    ASSERT_TRUE(m_spPanel->Create(m_spHostFrame, &m_callback));
    m_spTabList->pPanel = m_spPanel.get();
    m_spPanel->PutTabList(m_spTabList);
  }
  void Step() { Topic(L"OnPreLoadChannelPage", L""); }
  // Pages made, in id order, and how each was loaded.
  std::vector<std::wstring> Made() {
    std::vector<std::wstring> out;
    for (const auto& [id, spPage] : m_pages) {
      const auto& calls = spPage->calls;
      const bool bLoaded = std::find(calls.begin(), calls.end(), L"UpdatePage 1") != calls.end();
      out.push_back(id + (bLoaded ? L" loaded" : L""));
    }
    return out;
  }

  CPreloadingZrStore m_zrPreload;
};

TEST_F(VideoStorePanelPreloadTest, TheFirstFinishedPageStartsThePreloadOfTheOthersHidden) {
  Switch(L"tv");  // one page loading
  EXPECT_EQ((std::vector<std::wstring>{L"tv loaded"}), Made());
  Step();
  EXPECT_EQ((std::vector<std::wstring>{L"movie loaded", L"tv loaded", L"variety loaded"}), Made());
  EXPECT_TRUE(m_spPanel->GetHotChannelPages().empty());
  EXPECT_EQ(CString(L"tv"), CurId());
  EXPECT_TRUE(Hidden(L"VideoStorePanel/ListPanel/movie"));
  EXPECT_FALSE(Armed(CVideoStorePanel::TIMER_ID_DELAY_PRELOADCHANNELPAGE));
  // The page shown was taken out of the list, not built twice.
  EXPECT_FALSE(m_log.Contains(L"频道页已经创建, strChannelId=tv"));
}

TEST_F(VideoStorePanelPreloadTest, WhilePagesStillLoadTheStepWaitsSevenSeconds) {
  Switch(L"tv");
  Switch(L"movie");  // two pages loading
  Step();
  EXPECT_EQ((std::vector<std::wstring>{L"movie loaded", L"tv loaded"}), Made());
  EXPECT_TRUE(Armed(CVideoStorePanel::TIMER_ID_DELAY_PRELOADCHANNELPAGE));
  EXPECT_EQ(3u, m_spPanel->GetHotChannelPages().size());
  UiLoop::Instance().Advance(6999);
  EXPECT_EQ(2u, Made().size());
  UiLoop::Instance().Advance(1);
  EXPECT_EQ((std::vector<std::wstring>{L"movie loaded", L"tv loaded", L"variety loaded"}), Made());
  EXPECT_TRUE(m_log.Contains(L"[CVideoStorePanel::OnTimer] TIMER_ID_DELAY_PRELOADCHANNELPAGE enter"));
  // tv was in the list and has a page already.
  EXPECT_TRUE(m_log.Contains(L"频道页已经创建, strChannelId=tv"));
}

// A switch to a channel whose page cannot be made counts as a page loading
// too: the step after it waits, as after two pages made.
TEST_F(VideoStorePanelPreloadTest, AFailedPageCreationCountsAsLoading) {
  Switch(L"tv");
  Switch(L"nochannel");
  EXPECT_FALSE(m_spPanel->HasChannelPage(L"nochannel"));
  Step();
  EXPECT_EQ((std::vector<std::wstring>{L"tv loaded"}), Made());
  EXPECT_TRUE(Armed(CVideoStorePanel::TIMER_ID_DELAY_PRELOADCHANNELPAGE));
  UiLoop::Instance().Advance(7000);
  EXPECT_EQ((std::vector<std::wstring>{L"movie loaded", L"tv loaded", L"variety loaded"}), Made());
}

TEST_F(VideoStorePanelPreloadTest, TheLoadingCountStaysWithinZeroToFour) {
  for (const wchar_t* id : {L"a", L"b", L"c", L"d", L"e", L"f"}) {
    AddChannel(id, 2);
    m_spTabList->items.push_back(id);
  }
  Recreate(L"tv");
  // Six pages loading: the first step counts 4, not 5.
  for (const wchar_t* id : {L"a", L"b", L"c", L"d", L"e", L"f"}) Switch(id);
  Step();
  UiLoop::Instance().Advance(3 * 7000);
  EXPECT_FALSE(m_spPanel->HasChannelPage(L"tv"));
  UiLoop::Instance().Advance(7000);
  EXPECT_TRUE(m_spPanel->HasChannelPage(L"tv"));
  // Below zero it does not go: steps without loading pages preload at once.
  Recreate(L"movie");
  Step();
  Step();
  Step();
  EXPECT_TRUE(m_spPanel->HasChannelPage(L"movie"));
  EXPECT_FALSE(Armed(CVideoStorePanel::TIMER_ID_DELAY_PRELOADCHANNELPAGE));
}

TEST_F(VideoStorePanelPreloadTest, LiveBrowserPagesAndSwitchedOffTqChannelsAreSkipped) {
  AddChannel(L"LIVE", 1);
  AddChannel(L"web", 4, {{L"strPageUrl", L"https://example.com/"}});
  AddChannel(L"tqoff", 2, {{L"TqChannelId", L"q1"}, {L"TqChannelPreloadSwitch", L"tq_off"}});
  AddChannel(L"tqon", 2, {{L"TqChannelId", L"q2"}, {L"TqChannelPreloadSwitch", L"tq_on"}});
  AddChannel(L"zr", 2, {{L"ZrChannelId", L"z1"}});
  lx::plat::SetRemoteConfig(L"tq_on", L"1");
  Recreate(L"LIVE;web;tqoff;tqon;zr;nochannel;tv");
  Step();
  EXPECT_EQ((std::vector<std::wstring>{L"tv loaded"}), Made());
  EXPECT_EQ((std::vector<std::wstring>{L"tqon=q2", L"zr=z1"}), m_zrPreload.preloaded);
  EXPECT_TRUE(m_log.Contains(L"不能预加载的频道页, strChannelId = LIVE"));
  EXPECT_TRUE(m_log.Contains(L"不能预加载的频道页, strChannelId = web"));
  EXPECT_FALSE(m_log.Contains(L"不能预加载的频道页, strChannelId = tqoff"));
  EXPECT_TRUE(m_log.Contains(L"strChannelId=web, type=4"));
  EXPECT_TRUE(m_spPanel->GetHotChannelPages().empty());
}

// The preload's list line: every item, empty ones too, with "," between.
TEST(VideoStorePanelJoinTest, JoinCStringVectorPutsACommaBetweenEveryTwoItems) {
  struct Case {
    std::vector<CString> items;
    std::wstring joined;
  };
  const Case cases[] = {
      {{}, L""},
      {{L"tv"}, L"tv"},
      {{L"tv", L"movie", L"variety"}, L"tv,movie,variety"},
      {{L"", L"tv"}, L",tv"},
      {{L"tv", L"", L"movie"}, L"tv,,movie"},
      {{L"", L""}, L","},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.joined));
    EXPECT_EQ(CVideoStorePanel::JoinCStringVector(c.items), c.joined);
  }
}

}  // namespace
}  // namespace lx::testing
