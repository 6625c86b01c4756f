// Create and Destroy of the video store panel: what each road publishes,
// registers, advises and arms, and that nothing of it remains after Destroy.
#include "VideoStorePanel/VideoStorePanel.h"

#include <gtest/gtest.h>

#include "MovieTemplateManager/MovieTemplateManager.h"
#include "VideoStorePanel/ExhibitionObject.h"
#include "VideoStorePanel/VideoStoreCallbackRegistry.h"
#include "VideoStorePanel/VideoStoreModel.h"
#include "VideoStorePanel/VideoStoreTestSupport.h"
#include "basalt/RkTimer.h"
#include "ledger/Business.h"
#include "tallow/Tallow.h"
#include "vantor/ObserverService.h"

namespace {

using lx::testing::CNotAFrameElement;
using lx::testing::CQuietHostCallback;

constexpr const wchar_t* kCommandSink = L"CVideoStorePanel::CMivoCommandEvent";
constexpr const wchar_t* kSetupShellSink = L"CVideoStorePanel::CSetupShellEvent";

enum class Road { Success, AlreadyCreated, NullCallback, NotAFrame, NoDataService };

struct Case {
  const char* name;
  Road road;
  BOOL expectedResult;    // of the (last) Create
  bool propertyPublished;
  bool commandAdvised;    // and the top frame's message listener added
  bool created;           // observers, set-up shell sink, timer 1, tree, report
  int stages;             // "stage ..." lines logged by the last Create
};

class VideoStorePanelTest : public lx::testing::VideoStoreFixture {
 protected:
  LONG TopFrameListeners() const {
    CComPtr<IPwMessageSupporter> spSupporter;
    m_spWindow->QueryInterface(__uuidof(IPwMessageSupporter), reinterpret_cast<void**>(&spSupporter));
    LONG n = -1;
    if (spSupporter) spSupporter->GetMessageListenerCount(&n);
    return n;
  }
  // The store's exposure reports: the remark "all_channel" moved to the target.
  size_t ExposureReports() const {
    const std::vector<std::wstring> expected = {L"channel_page", L"", L"", L"", L"exposure", L"all_channel"};
    size_t n = 0;
    for (const auto& report : lx::plat::StatisticReports())
      if (report.kind == lx::plat::StatisticReport::UserAction && report.texts == expected) ++n;
    return n;
  }
};

TEST_F(VideoStorePanelTest, CreateAndDestroyRoads) {
  const Case cases[] = {
      {"success", Road::Success, TRUE, true, true, true, 6},
      {"already created", Road::AlreadyCreated, FALSE, true, true, true, 1},
      {"null callback", Road::NullCallback, FALSE, false, false, false, 1},
      {"parent not a frame", Road::NotAFrame, FALSE, true, false, false, 1},
      {"no data service", Road::NoDataService, FALSE, true, true, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    m_log.Clear();
    CQuietHostCallback callback;
    CNotAFrameElement notAFrame;
    auto spPanel = std::make_shared<CVideoStorePanel>();
    CVideoStoreModel model(spPanel);
    IVideoStoreInterface* pModel = &model;
    IPwElement* pParent = c.road == Road::NotAFrame ? static_cast<IPwElement*>(&notAFrame) : m_spHostFrame.p;
    IVideoStoreHostCallBack* pCallback = c.road == Road::NullCallback ? nullptr : &callback;
    if (c.road == Road::NoDataService) lx::com::ClassRegistry::Instance().SetModuleAbsent(kDromelModuleName, true);
    if (c.road == Road::AlreadyCreated) {
      ASSERT_TRUE(pModel->Create(pParent, pCallback));
      m_log.Clear();
    }
    EXPECT_EQ(pModel->Create(pParent, pCallback), c.expectedResult);
    // The exposure report goes out on a later turn of the UI loop, not from inside Create.
    EXPECT_TRUE(lx::plat::StatisticReports().empty());
    lx::plat::UiLoop::Instance().PumpUntilIdle();

    // What the store put in place.
    EXPECT_EQ(StageLines().size(), static_cast<size_t>(c.stages));
    HANDLE hProp = GetPropW(business::GetMivoDlgHwnd(), kVideoStoreCallbackProp);
    EXPECT_EQ(lx_videostore::GetPublishedHostCallback(), c.propertyPublished ? &callback : nullptr);
    // The property is an in-process handle, never the callback's address.
    EXPECT_NE(hProp, static_cast<HANDLE>(&callback));
    EXPECT_EQ(lx::plat::AdviseBalance(kCommandSink), c.commandAdvised ? 1 : 0);
    EXPECT_EQ(lx::plat::GetCommandHubState().commandSinks, c.commandAdvised ? 1u : 0u);
    EXPECT_EQ(TopFrameListeners(), c.commandAdvised ? 1 : 0);
    EXPECT_EQ(lx::plat::AdviseBalance(kSetupShellSink), c.created ? 1 : 0);
    EXPECT_EQ(lx::plat::SettingSinkCount(), c.created ? 1u : 0u);
    std::vector<std::wstring> topics = lx::plat::ObserverTopics(static_cast<IObserver*>(spPanel.get()));
    EXPECT_EQ(topics, c.created ? CVideoStorePanel::ObservedTopics() : std::vector<std::wstring>{});
    EXPECT_EQ(lx::plat::IsRkTimerArmed(spPanel->GetTimerCallback(), 1), c.created);
    EXPECT_EQ(HostChildCount(), c.created ? 1 : 0);
    EXPECT_EQ(ExposureReports(), c.created ? 1u : 0u);
    EXPECT_EQ(lx::plat::StatisticReports().size(), c.created ? 1u : 0u);
    EXPECT_EQ(pModel->IsCreated(), c.created ? TRUE : FALSE);
    if (c.road == Road::Success) {
      EXPECT_EQ(spPanel->GetHotChannelPages(), (std::vector<CString>{L"tv", L"movie", L"variety"}));
      EXPECT_TRUE(m_log.Contains(L"strChannelList = tv;movie;variety"));
    }
    if (c.road == Road::NoDataService) EXPECT_TRUE(m_log.Contains(L"CVideoStorePanel::Create-->获取数据接口失败"));

    // Nothing remains after Destroy, and every later operation answers its default.
    ASSERT_TRUE(CMovieTemplateManager::GetInstance());
    pModel->Destroy();
    EXPECT_FALSE(CMovieTemplateManager::IsCreated());
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(GetPropW(business::GetMivoDlgHwnd(), kVideoStoreCallbackProp), nullptr);
    EXPECT_EQ(lx_videostore::ResolveHostCallback(hProp), nullptr);
    EXPECT_EQ(lx::plat::AdviseBalance(kCommandSink), 0);
    EXPECT_EQ(lx::plat::AdviseBalance(kSetupShellSink), 0);
    EXPECT_EQ(lx::plat::GetCommandHubState().commandSinks, 0u);
    EXPECT_EQ(lx::plat::GetCommandHubState().registrations, 0u);
    EXPECT_EQ(lx::plat::SettingSinkCount(), 0u);
    EXPECT_EQ(TopFrameListeners(), 0);
    EXPECT_TRUE(lx::plat::ObserverTopics(static_cast<IObserver*>(spPanel.get())).empty());
    EXPECT_EQ(lx::plat::RkTimerCount(spPanel->GetTimerCallback()), 0);
    EXPECT_EQ(HostChildCount(), 0);
    EXPECT_EQ(lx::plat::PwLiveElementCount(), m_nBaseElements);
    EXPECT_FALSE(pModel->Create(m_spHostFrame, &callback));
    EXPECT_FALSE(pModel->IsCreated());
    EXPECT_EQ(pModel->GetPanelElement(), nullptr);
  }
}

// A network event after Destroy reaches nobody: while created, the restored
// connection (without channel data) asks for the tab list again.
TEST_F(VideoStorePanelTest, NetworkEventAfterDestroyReachesNothing) {
  CQuietHostCallback callback;
  auto spPanel = std::make_shared<CVideoStorePanel>();
  ASSERT_TRUE(spPanel->Create(m_spHostFrame, &callback));
  lx::plat::SetNetConnected(true, true);
  EXPECT_TRUE(lx::plat::IsRkTimerArmed(spPanel->GetTimerCallback(), 32));
  spPanel->Destroy();
  lx::plat::SetNetConnected(true, true);
  lx::plat::UiLoop::Instance().Advance(5000);
  EXPECT_EQ(lx::plat::RkTimerCount(spPanel->GetTimerCallback()), 0);
}

// Without a network at stage 1 the panel takes the network-change road at
// once, before its layout exists, and still comes up.
TEST_F(VideoStorePanelTest, OfflineAtCreateArmsTheTabListRetry) {
  lx::plat::SetNetConnected(false, false);
  CQuietHostCallback callback;
  auto spPanel = std::make_shared<CVideoStorePanel>();
  ASSERT_TRUE(spPanel->Create(m_spHostFrame, &callback));
  // Disconnected: no retry of the tab list.
  EXPECT_FALSE(lx::plat::IsRkTimerArmed(spPanel->GetTimerCallback(), 32));
  lx::plat::SetNetConnected(true, true);
  // Connected again with no channel data: the tab list is asked again.
  EXPECT_TRUE(lx::plat::IsRkTimerArmed(spPanel->GetTimerCallback(), 32));
  spPanel->Destroy();
}

// An empty hot-page list leaves the list as it was and logs nothing.
TEST_F(VideoStorePanelTest, EmptyHotChannelListKeepsTheList) {
  lx::plat::SetConfigValue(1, L"PreLoad", L"HotChannelPageList", L"");
  CQuietHostCallback callback;
  auto spPanel = std::make_shared<CVideoStorePanel>();
  ASSERT_TRUE(spPanel->Create(m_spHostFrame, &callback));
  EXPECT_TRUE(spPanel->GetHotChannelPages().empty());
  EXPECT_FALSE(m_log.Contains(L"PreLoadChannelPage, init hot channel page"));
  spPanel->Destroy();
}

// A value planted in the window property from outside resolves to nothing.
TEST_F(VideoStorePanelTest, PlantedPropertyResolvesToNothing) {
  CQuietHostCallback callback;
  SetPropW(business::GetMivoDlgHwnd(), kVideoStoreCallbackProp, static_cast<HANDLE>(&callback));
  EXPECT_EQ(lx_videostore::GetPublishedHostCallback(), nullptr);
  HANDLE h = lx_videostore::RegisterHostCallback(&callback);
  SetPropW(business::GetMivoDlgHwnd(), kVideoStoreCallbackProp, h);
  EXPECT_EQ(lx_videostore::GetPublishedHostCallback(), &callback);
  lx_videostore::UnregisterHostCallback(h);
  EXPECT_EQ(lx_videostore::GetPublishedHostCallback(), nullptr);
}

// Destroy followed by the destructor logs only the "will destroy" line.
TEST_F(VideoStorePanelTest, DestructorAfterDestroyLogsOnlyWillDestroy) {
  CQuietHostCallback callback;
  {
    auto spPanel = std::make_shared<CVideoStorePanel>();
    ASSERT_TRUE(spPanel->Create(m_spHostFrame, &callback));
    spPanel->Destroy();
    m_log.Clear();
  }
  EXPECT_EQ(m_log.Count(L"will destroy, observer pointer is"), 1u);
  EXPECT_FALSE(m_log.Contains(L"UI元素还在"));
}

}  // namespace

namespace {

// The host shows and hides the whole store through the exposure interface
// the model hands out.
TEST_F(VideoStorePanelTest, ExposureInterfaceShowsAndHidesThePageArea) {
  CQuietHostCallback callback;
  auto spPanel = std::make_shared<CVideoStorePanel>();
  CVideoStoreModel model(spPanel);
  IExhibitionObject* pExhibition = model.GetExhibitionObject();
  ASSERT_NE(pExhibition, nullptr);
  EXPECT_FALSE(pExhibition->IsPageCreated());
  ASSERT_TRUE(model.Create(m_spHostFrame, &callback));
  EXPECT_TRUE(pExhibition->IsPageCreated());
  CComPtr<IPwElement> spPages = lx::testing::FindByPath(m_spHostFrame, L"VideoStorePanel/RootPanel");
  ASSERT_TRUE(spPages);
  BOOL bHidden = FALSE;
  pExhibition->ShowPage(FALSE);
  spPages->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
  EXPECT_FALSE(lx::plat::IsRkTimerArmed(spPanel->GetTimerCallback(), 3));
  pExhibition->ShowPage(TRUE);
  spPages->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
  EXPECT_TRUE(lx::plat::IsRkTimerArmed(spPanel->GetTimerCallback(), 3));
  // Nothing to go back to without a shown page.
  EXPECT_FALSE(pExhibition->CanGoBack());
  model.Destroy();
  EXPECT_FALSE(pExhibition->IsPageCreated());
  EXPECT_EQ(model.GetExhibitionObject(), nullptr);
}

}  // namespace
