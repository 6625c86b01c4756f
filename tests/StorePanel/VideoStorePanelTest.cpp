// Create and Destroy of the video store panel: what each road publishes,
// registers, advises and arms, and that nothing of it remains after Destroy.
#include "StorePanel/VideoStorePanel.h"

#include <gtest/gtest.h>

#include "PwMivo/BrowserWatchHistory.h"

#include "MovieTemplateManager/MovieTemplateManager.h"
#include "StoreCore/ExhibitionObject.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "StorePanel/VideoStoreModel.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "basalt/RkTimer.h"
#include "com/AdviseRefusal.h"
#include "com/ModuleNames.h"
#include "ledger/Business.h"
#include "pavise/SetupShell.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/MivoCommand.h"
#include "tallow/Tallow.h"
#include "vantor/ObserverService.h"
#include "dromel/ChannelData.h"
#include "win/Modules.h"

namespace {

using lx::testing::CNotAFrameElement;
using lx::testing::CQuietHostCallback;

// Key under which the panel's advise and unadvise of this sink are recorded. It has to match the
// text the panel reports, since AdviseBalance and the records lambda select by name alone.
constexpr const wchar_t* kCommandSink = L"CVideoStorePanel::CMivoCommandEvent";
constexpr const wchar_t* kSetupShellSink = L"CVideoStorePanel::CSetupShellEvent";

// Each value changes one input of Create and leaves the others good, so a failure can be traced to
// that input.
enum class Road { Success, AlreadyCreated, NullCallback, NotAFrame, NoDataService };

struct Case {
  const char* name;
  Road road;
  // AlreadyCreated expects FALSE here while created stays true: the refused second Create must
  // leave the store of the first one standing.
  BOOL expectedResult;    // of the (last) Create
  // Can be true although Create failed, because the callback is published before the parent and
  // the data service are checked. Destroy therefore has to withdraw it on failed roads too.
  bool propertyPublished;
  bool commandAdvised;    // and the top frame's message listener added
  bool created;           // observers, set-up shell sink, timer 1, tree, report
  int stages;             // "stage ..." lines logged by the last Create
};

class VideoStorePanelTest : public lx::testing::VideoStoreFixture {
 protected:
  // Returns -1 when the window does not give the interface, so a failed query can match neither
  // the 0 nor the 1 the tests expect.
  LONG TopFrameListeners() const {
    CComPtr<IPwMessageSupporter> spSupporter;
    m_spWindow->QueryInterface(__uuidof(IPwMessageSupporter), reinterpret_cast<void**>(&spSupporter));
    LONG n = -1;
    if (spSupporter) spSupporter->GetMessageListenerCount(&n);
    return n;
  }
  // The store's exposure reports: the remark "all_channel" moved to the target.
  size_t ExposureReports() const {
    // All six texts must match, in this order. A report that differs in one text is not counted
    // here, which is why the roads test also checks the total number of reports.
    const std::vector<std::wstring> expected = {L"channel_page", L"", L"", L"", L"exposure", L"all_channel"};
    size_t n = 0;
    for (const auto& report : lx::plat::StatisticReports())
      if (report.kind == lx::plat::StatisticReport::UserAction && report.texts == expected) ++n;
    return n;
  }
};

TEST_F(VideoStorePanelTest, CreateAndDestroyRoads) {
  // The rows show how far Create gets before it stops. A null callback fails before anything is
  // published; a parent that is not a frame fails after publishing but before the command advice;
  // a missing data service fails after the command advice, with 3 stage lines logged instead of 6.
  // The already created row logs 1 line, since the log is cleared after its first Create.
  const Case cases[] = {
      {"success", Road::Success, TRUE, true, true, true, 6},
      {"already created", Road::AlreadyCreated, FALSE, true, true, true, 1},
      {"null callback", Road::NullCallback, FALSE, false, false, false, 1},
      {"parent not a frame", Road::NotAFrame, FALSE, true, false, false, 1},
      {"no data service", Road::NoDataService, FALSE, true, true, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has run SetUp once before the body and runs TearDown once after it. Calling them in
    // this order for each case keeps the pairs balanced and gives each road a fresh fixture.
    TearDown();
    SetUp();
    m_log.Clear();
    // Declared before the panel and the model, so it is destroyed after them and the published
    // pointer stays valid for as long as they live.
    CQuietHostCallback callback;
    CNotAFrameElement notAFrame;
    auto spPanel = std::make_shared<CVideoStorePanel>();
    CVideoStoreModel model(spPanel);
    IVideoStoreInterface* pModel = &model;
    IPwElement* pParent = c.road == Road::NotAFrame ? static_cast<IPwElement*>(&notAFrame) : m_spHostFrame.p;
    IVideoStoreHostCallBack* pCallback = c.road == Road::NullCallback ? nullptr : &callback;
    if (c.road == Road::NoDataService) lx::com::ClassRegistry::Instance().SetModuleAbsent(kDromelModuleName, true);
    if (c.road == Road::AlreadyCreated) {
      // The UI loop is not pumped between the two Creates, so the report of this first one is
      // still waiting. It is the single report counted below, and the second Create must add none.
      ASSERT_TRUE(pModel->Create(pParent, pCallback));
      m_log.Clear();
    }
    // The report is sent on the UI thread: its sender is not for other threads.
    lx::plat::UiLoop::Instance().SetThreadCheck(true);
    EXPECT_EQ(pModel->Create(pParent, pCallback), c.expectedResult);
    // The exposure report goes out on a later turn of the UI loop, not from inside Create.
    EXPECT_TRUE(lx::plat::StatisticReports().empty());
    lx::plat::UiLoop::Instance().PumpUntilIdle();

    // What the store put in place.
    EXPECT_EQ(StageLines().size(), static_cast<size_t>(c.stages));
    // Kept in a local because Destroy removes the property. The handle is resolved again
    // afterwards to show that the registry entry is gone as well, not just the property.
    HANDLE hProp = GetPropW(business::GetMivoDlgHwnd(), kVideoStoreCallbackProp);
    EXPECT_EQ(lx_videostore::GetPublishedHostCallback(), c.propertyPublished ? &callback : nullptr);
    // The property is an in-process handle, never the callback's address.
    EXPECT_NE(hProp, static_cast<HANDLE>(&callback));
    // The balance comes from the host's record of attempts, while the hub state on the next line
    // counts sinks really connected. Both are checked because a refused advice makes them differ.
    EXPECT_EQ(lx::plat::AdviseBalance(kCommandSink), c.commandAdvised ? 1 : 0);
    EXPECT_EQ(lx::plat::GetCommandHubState().commandSinks, c.commandAdvised ? 1u : 0u);
    EXPECT_EQ(TopFrameListeners(), c.commandAdvised ? 1 : 0);
    EXPECT_EQ(lx::plat::AdviseBalance(kSetupShellSink), c.created ? 1 : 0);
    EXPECT_EQ(lx::plat::SettingSinkCount(), c.created ? 1u : 0u);
    // The cast yields the address of the IObserver base, which is the pointer the observer service
    // knows the panel by. The comparison below is between vectors, so the order of the topics
    // counts too.
    std::vector<std::wstring> topics = lx::plat::ObserverTopics(static_cast<IObserver*>(spPanel.get()));
    EXPECT_EQ(topics, c.created ? CVideoStorePanel::ObservedTopics() : std::vector<std::wstring>{});
    EXPECT_EQ(lx::plat::IsRkTimerArmed(spPanel->GetTimerCallback(), 1), c.created);
    EXPECT_EQ(HostChildCount(), c.created ? 1 : 0);
    // Together with the total on the next line this proves that the one report sent is the
    // exposure report and that no other went out.
    EXPECT_EQ(ExposureReports(), c.created ? 1u : 0u);
    EXPECT_EQ(lx::plat::StatisticReports().size(), c.created ? 1u : 0u);
    EXPECT_EQ(pModel->IsCreated(), c.created ? TRUE : FALSE);
    if (c.road == Road::Success) {
      // The list logged as "tv;movie;variety" is split at the semicolons into three pages, kept in
      // the same order.
      EXPECT_EQ(spPanel->GetHotChannelPages(), (std::vector<CString>{L"tv", L"movie", L"variety"}));
      EXPECT_TRUE(m_log.Contains(L"strChannelList = tv;movie;variety"));
    }
    if (c.road == Road::NoDataService) { EXPECT_TRUE(m_log.Contains(L"CVideoStorePanel::Create-->获取数据接口失败")); }

    // Nothing remains after Destroy, and every later operation answers its default.
    ASSERT_TRUE(CMovieTemplateManager::GetInstance());
    pModel->Destroy();
    EXPECT_FALSE(CMovieTemplateManager::IsCreated());
    // Work queued before Destroy gets its turn now, so anything that put a timer, a sink or an
    // element back would show up in the checks below.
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
    // The host's child count sees only what is still attached to the tree. This count also catches
    // elements that were detached but are still held by a leftover reference.
    EXPECT_EQ(lx::plat::PwLiveElementCount(), m_nBaseElements);
    // The arguments are good ones, so on the success road only the earlier Destroy can explain the
    // refusal: a destroyed store is not created a second time.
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
  // Timer 32 is the retry of the tab list. Seeing it armed here shows that the event does have an
  // effect while the panel is created, which gives the check after Destroy its meaning.
  EXPECT_TRUE(lx::plat::IsRkTimerArmed(spPanel->GetTimerCallback(), 32));
  spPanel->Destroy();
  lx::plat::SetNetConnected(true, true);
  // Lets the loop run on, so work delayed by the event would also come to light. The count below
  // covers all timers of the panel, not just number 32.
  lx::plat::UiLoop::Instance().Advance(5000);
  EXPECT_EQ(lx::plat::RkTimerCount(spPanel->GetTimerCallback()), 0);
}

// A refused advice is reported as attempted and Destroy reports its
// counterpart: the host's record of each sink stays in pairs.
TEST_F(VideoStorePanelTest, RefusedAdvicesAreReportedAndUnadvisedInPairs) {
  // Selects which of the two sinks the host turns down; false means that the advice goes through.
  struct Refused {
    const char* name;
    bool command;
    bool setupShell;
  };
  const Refused cases[] = {
      {"both advised", false, false},
      {"command events refused", true, false},
      {"setting events refused", false, true},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    // The records pile up across panels. Each case compares the full list for a sink, so it must
    // start from an empty record.
    lx::plat::ResetAdviseRecords();
    lx::com::SetAdviseRefused(DIID__IMivoCommandEvents, c.command);
    lx::com::SetAdviseRefused(DIID__IMivoSettingEvents, c.setupShell);
    // Gives the history of one sink in order, true for an advise and false for an unadvise. The
    // records are read anew at each call, so the same lambda serves before and after Destroy.
    auto records = [](const wchar_t* name) {
      std::vector<bool> out;
      for (const auto& r : lx::plat::AdviseRecords())
        if (r.name == name) out.push_back(r.advise);
      return out;
    };
    CQuietHostCallback callback;
    auto spPanel = std::make_shared<CVideoStorePanel>();
    // Create succeeds in all three cases: a refused sink costs the panel its events but does not
    // stop the store from coming up.
    EXPECT_TRUE(spPanel->Create(m_spHostFrame, &callback));
    EXPECT_EQ(lx::plat::GetCommandHubState().commandSinks, c.command ? 0u : 1u);
    EXPECT_EQ(lx::plat::SettingSinkCount(), c.setupShell ? 0u : 1u);
    // Holds for a refused sink too, although its live count above is 0, since the attempt is what
    // gets recorded.
    EXPECT_EQ(records(kCommandSink), std::vector<bool>{true});
    EXPECT_EQ(records(kSetupShellSink), std::vector<bool>{true});
    spPanel->Destroy();
    // The second Destroy must add nothing. If it reported the unadvise again, the lists below
    // would read true, false, false.
    spPanel->Destroy();
    EXPECT_EQ(records(kCommandSink), (std::vector<bool>{true, false}));
    EXPECT_EQ(records(kSetupShellSink), (std::vector<bool>{true, false}));
    EXPECT_EQ(lx::plat::GetCommandHubState().commandSinks, 0u);
    EXPECT_EQ(lx::plat::SettingSinkCount(), 0u);
    // The refusal is a setting outside the panel and would outlast this case, so both are switched
    // off before the next panel or test advises.
    lx::com::SetAdviseRefused(DIID__IMivoCommandEvents, false);
    lx::com::SetAdviseRefused(DIID__IMivoSettingEvents, false);
  }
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

// A set-up shell sink that is advised already is an error: Create stops
// there and fails, the store is not created and sends no exposure report.
TEST_F(VideoStorePanelTest, AlreadyAdvisedSettingSinkFailsCreate) {
  CComPtr<IUnknown> spShell;
  ASSERT_TRUE(SUCCEEDED(FileCoCreateInstance(kPaviseModuleName, CLSID_MivoSetupShell, nullptr, CLSCTX_ALL,
                                             __uuidof(ISetupShell), reinterpret_cast<void**>(&spShell))));
  CQuietHostCallback callback;
  auto spPanel = std::make_shared<CVideoStorePanel>();
  // The test connects the panel's own sink by hand, so that the panel's Advise inside Create meets
  // one that is already connected.
  ASSERT_TRUE(SUCCEEDED(spPanel->CSetupShellEvent::Advise(spShell, nullptr)));
  // Clears the record after the manual advice, so the balance checked below covers only what
  // Create itself reported.
  lx::plat::ResetAdviseRecords();
  EXPECT_FALSE(spPanel->Create(m_spHostFrame, &callback));
  EXPECT_FALSE(spPanel->IsCreated());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(ExposureReports(), 0u);
  // The one sink left is the test's own connection. The failed Create neither added a second one
  // nor took this one away.
  EXPECT_EQ(lx::plat::SettingSinkCount(), 1u);
  EXPECT_EQ(lx::plat::AdviseBalance(kSetupShellSink), 0);
  // The test made this connection and so undoes it itself, with the same shell object and while
  // the panel is still alive.
  spPanel->CSetupShellEvent::Unadvise(spShell, nullptr);
  spPanel->Destroy();
  EXPECT_EQ(lx::plat::SettingSinkCount(), 0u);
}

// An empty hot-page list leaves the list as it was and logs nothing.
TEST_F(VideoStorePanelTest, EmptyHotChannelListKeepsTheList) {
  // Set before Create, because that is when the panel reads the hot-page list.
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
  // Plants the raw address of a live callback. The lookup must still answer null, because a
  // property value counts only if the registry issued it as a handle and is never cast to a
  // pointer.
  SetPropW(business::GetMivoDlgHwnd(), kVideoStoreCallbackProp, static_cast<HANDLE>(&callback));
  EXPECT_EQ(lx_videostore::GetPublishedHostCallback(), nullptr);
  HANDLE h = lx_videostore::RegisterHostCallback(&callback);
  SetPropW(business::GetMivoDlgHwnd(), kVideoStoreCallbackProp, h);
  EXPECT_EQ(lx_videostore::GetPublishedHostCallback(), &callback);
  // The property still holds h at this point. The null answer below therefore comes from the
  // registry having dropped the handle, not from an empty property.
  lx_videostore::UnregisterHostCallback(h);
  EXPECT_EQ(lx_videostore::GetPublishedHostCallback(), nullptr);
}

// The browsers' watch-history question reaches the callback the panel
// publishes, and nothing once it is withdrawn.
class CWatchHistoryHostCallback : public CQuietHostCallback {
 public:
  CString QueryWatchHistory(LPCWSTR lpszText) override {
    // A null text is stored as "(null)", because a std::wstring must not be built from a null
    // pointer.
    asked.push_back(lpszText ? lpszText : L"(null)");
    return CString((L"seen " + asked.back()).c_str());
  }
  // Questions in the order they arrived. It lets the test show that the one asked after Destroy
  // never got here.
  std::vector<std::wstring> asked;
};

TEST_F(VideoStorePanelTest, BrowsersAskThePublishedCallbackForWatchHistory) {
  CWatchHistoryHostCallback callback;
  auto spPanel = std::make_shared<CVideoStorePanel>();
  ASSERT_TRUE(spPanel->Create(m_spHostFrame, &callback));
  // The "seen " prefix is added only by this callback, so the answer proves that the question
  // travelled through the published handle to it and back.
  EXPECT_EQ(L"seen cid-3", lx_mivo::QueryWatchHistory(L"cid-3"));
  spPanel->Destroy();
  EXPECT_EQ(L"", lx_mivo::QueryWatchHistory(L"cid-4"));
  EXPECT_EQ(std::vector<std::wstring>{L"cid-3"}, callback.asked);
}

// Destroy followed by the destructor logs only the "will destroy" line.
TEST_F(VideoStorePanelTest, DestructorAfterDestroyLogsOnlyWillDestroy) {
  // Lives outside the block so that it outlasts the panel. The block itself drops the last
  // reference, which runs the destructor before the log is checked.
  CQuietHostCallback callback;
  {
    auto spPanel = std::make_shared<CVideoStorePanel>();
    ASSERT_TRUE(spPanel->Create(m_spHostFrame, &callback));
    spPanel->Destroy();
    // Removes what Create and Destroy logged, so the lines counted below come from the destructor
    // alone.
    m_log.Clear();
  }
  EXPECT_EQ(m_log.Count(L"will destroy, observer pointer is"), 1u);
  EXPECT_FALSE(m_log.Contains(L"UI元素还在"));
}

// Destroy of a panel that was never created still drops the card pool and
// every topic held for the panel, each time it is called.
TEST_F(VideoStorePanelTest, DestroyWithoutCreateReleasesThePoolAndEveryTopic) {
  auto spPanel = std::make_shared<CVideoStorePanel>();
  auto* pObserver = static_cast<IObserver*>(spPanel.get());
  // Pool and topics are put back in each round. The second round shows that Destroy does this
  // cleaning every time and does not return early because it has run before.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    CComPtr<IObserverService> spService;
    ASSERT_EQ(FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, 0x17,
                                   __uuidof(IObserverService), reinterpret_cast<void**>(&spService)),
              S_OK);
    // Added by the test under the panel's observer pointer, not by Create. Destroy must therefore
    // remove whatever the service holds for that pointer, not just the topics the panel remembers
    // adding.
    spService->AddObserver(L"OnWindowHide", pObserver);
    spService->AddObserver(L"OnWindowShow", pObserver);
    ASSERT_TRUE(CMovieTemplateManager::GetInstance());
    spPanel->Destroy();
    EXPECT_FALSE(CMovieTemplateManager::IsCreated());
    EXPECT_TRUE(lx::plat::ObserverTopics(pObserver).empty());
  }
}

}  // namespace

namespace {

// The host shows and hides the whole store through the exposure interface
// the model hands out.
TEST_F(VideoStorePanelTest, ExposureInterfaceShowsAndHidesThePageArea) {
  CQuietHostCallback callback;
  auto spPanel = std::make_shared<CVideoStorePanel>();
  CVideoStoreModel model(spPanel);
  // Fetched before Create and used until after Destroy. The same object follows the state of the
  // panel, although the model itself stops handing it out once destroyed.
  IExhibitionObject* pExhibition = model.GetExhibitionObject();
  ASSERT_NE(pExhibition, nullptr);
  EXPECT_FALSE(pExhibition->IsPageCreated());
  ASSERT_TRUE(model.Create(m_spHostFrame, &callback));
  EXPECT_TRUE(pExhibition->IsPageCreated());
  CComPtr<IPwElement> spPages = lx::testing::FindByPath(m_spHostFrame, L"VideoStorePanel/RootPanel");
  ASSERT_TRUE(spPages);
  // Before each read the variable holds the opposite of the value expected, so a GetHidden that
  // writes nothing fails the test.
  BOOL bHidden = FALSE;
  pExhibition->SetExhibitionVisible(FALSE);
  spPages->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
  // Hiding the store stops timer 3, the routine check, and showing it below arms the timer again.
  EXPECT_FALSE(lx::plat::IsRkTimerArmed(spPanel->GetTimerCallback(), 3));
  pExhibition->SetExhibitionVisible(TRUE);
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

namespace {

// A tab list that records what the panel asks of it.
class CTabListDouble : public ITabListCtrl {
 public:
  // Call names with their arguments, in order. Tests compare the whole vector, so an extra,
  // missing or swapped call fails them.
  std::vector<std::wstring> calls;
  // Handed back by SelectItemByID. With 0 the panel treats the tab as selected, with E_INVALIDARG
  // as not selectable.
  long nSelectAnswer = 0;

  void RedrawListCtrl() override { calls.push_back(L"RedrawListCtrl"); }
  // Leaves no entry in calls, as do the other methods here without a push_back, so the tests
  // cannot notice when the panel starts or stops calling them.
  void ClearSelection() override {}
  BOOL IsCurItemSelected() override { return FALSE; }
  void SetItemIndent(int) override {}
  void ReloadItems() override { calls.push_back(L"ReloadItems"); }
  void GetItemID(int, CString&) override {}
  int GetItemKind(int) override { return 0; }
  int GetItemCount() override { return 0; }
  void SetCurItemSelected(BOOL b) override { calls.push_back(L"SetCurItemSelected " + std::to_wstring(b)); }
  BOOL SetVipMode(BOOL b) override {
    calls.push_back(L"SetVipMode " + std::to_wstring(b));
    return b;
  }
  long SelectItemByID(CString strID, CString& strSub, CString& strExt1, CString& strExt2, BOOL bForce) override {
    // The fields are id, sub text, two extra texts and the force flag. Id "tv", an empty sub text,
    // "a", "b" and TRUE give "SelectItemByID tv||a|b|1".
    calls.push_back(L"SelectItemByID " + strID.str() + L"|" + strSub.str() + L"|" + strExt1.str() + L"|" +
                    strExt2.str() + L"|" + std::to_wstring(bForce));
    return nSelectAnswer;
  }
  long SelectItem(int, CString&, CString&, CString&) override { return 0; }
  void StartBubble() override {}
  void RefreshBubblePos() override {}
  void OnListResized() override { calls.push_back(L"OnListResized"); }
  void ShowBubble(BOOL, BOOL) override {}
  BOOL GetListRect(RECT*) override { return FALSE; }
  void ShowScrollBar(BOOL) override {}
  void SetListHidden(BOOL) override {}
};

// A shown page that records the filter calls.
class CPageDouble : public IChannelPageCtrl {
 public:
  std::vector<std::wstring> calls;
  void UpdateFirstColumnData() override { calls.push_back(L"UpdateFirstColumnData"); }
  void SetHotFilterIndex(BSTR b) override {
    calls.push_back(L"SetHotFilterIndex " + std::wstring(lx::com::BstrView(b)));
    // The page takes ownership of the string and frees it, so the caller has to pass a copy of its
    // own. The methods below that take BSTR pointers only read them.
    SysFreeString(b);
  }
  void SetHotFilterText(BSTR b) override {
    calls.push_back(L"SetHotFilterText " + std::wstring(lx::com::BstrView(b)));
    SysFreeString(b);
  }
  void ShowFilterResultList(BSTR* n, BSTR* v, BSTR* k, int nValue) override {
    calls.push_back(L"ShowFilterResultList " + Join({*n, *v, *k}) + L"|" + std::to_wstring(nValue));
  }
  void OnHotFilterButtonClick(BSTR* n, BSTR* v, BSTR* k, int nValue, BSTR* i) override {
    calls.push_back(L"OnHotFilterButtonClick " + Join({*n, *v, *k}) + L"|" + std::to_wstring(nValue) + L"|" +
                    std::wstring(lx::com::BstrView(*i)));
  }

 private:
  static std::wstring Join(std::initializer_list<BSTR> texts) {
    std::wstring out;
    // The separator is left out while the result is still empty. "all", "-1" and an empty text
    // give "all|-1|", whereas an empty first text would leave no trace at all.
    for (BSTR b : texts) out += (out.empty() ? L"" : L"|") + std::wstring(lx::com::BstrView(b));
    return out;
  }
};

// The panel with a tab list and a shown page put in place, as tab switching
// would leave them.
class CPanelWithList : public CVideoStorePanel {
 public:
  // Reaches members of the base class that tests cannot set from outside. The tab name matters as
  // well as the two objects: the channel attributes are looked up under it.
  void Put(std::shared_ptr<ITabListCtrl> spList, std::shared_ptr<IChannelPageCtrl> spPage, const wchar_t* szTab) {
    m_spTabListCtrl = std::move(spList);
    m_pCurShowPage = std::move(spPage);
    m_strCurTab = szTab;
  }
};

class VideoStorePanelListTest : public VideoStorePanelTest {
 protected:
  void SetUp() override {
    VideoStorePanelTest::SetUp();
    m_spPanel = std::make_shared<CPanelWithList>();
    // The base SetUp must have run, as the host frame comes from that fixture. The doubles are put
    // in only after Create has succeeded.
    ASSERT_TRUE(m_spPanel->Create(m_spHostFrame, &m_callback));
    m_spList = std::make_shared<CTabListDouble>();
    m_spPage = std::make_shared<CPageDouble>();
    m_spPanel->Put(m_spList, m_spPage, L"tv");
  }
  void TearDown() override {
    // Runs while the base fixture is still up. A test may have destroyed the panel already, since
    // a repeated Destroy is allowed.
    if (m_spPanel) m_spPanel->Destroy();
    VideoStorePanelTest::TearDown();
  }
  LONG ColumnWidth() {
    CComPtr<IPwElement> sp = lx::testing::FindByPath(m_spHostFrame, L"videoPanel");
    // Starts at zero, so a missing column gives width 0, which matches none of the expected
    // widths.
    SIZE size{};
    if (sp) sp->GetSize(&size);
    return size.cx;
  }

  // Declared before the panel and so destroyed after it, because the panel was given its address.
  CQuietHostCallback m_callback;
  std::shared_ptr<CPanelWithList> m_spPanel;
  std::shared_ptr<CTabListDouble> m_spList;
  std::shared_ptr<CPageDouble> m_spPage;
};

TEST_F(VideoStorePanelListTest, TabListWidthFollowsTheScreenWidth) {
  struct Case {
    const char* name;
    int nScreenWidth;
    bool bNewList;
    bool bMaximised;
    LONG expectedWidth;
    bool bRedraw;
  };
  // Each row starts from a column of 175. A width of 1366 gives 160 and a redraw; 1367 leaves 175
  // and needs none. The script list gives 168 even on a 1920 screen. In a maximised window 1366
  // changes nothing, yet OnListResized is still called, as in every row.
  const Case cases[] = {
      {"1366 is narrow", 1366, false, false, 160, true},
      {"1367 is wide", 1367, false, false, 175, false},
      {"script list", 1920, true, false, 168, true},
      {"maximised: relayout only", 1366, false, true, 175, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetBusinessValue(L"UseNewChannelList", c.bNewList ? L"1" : L"0");
    ShowWindow(business::GetMivoDlgHwnd(), c.bMaximised ? SW_SHOWMAXIMIZED : SW_RESTORE);
    CComPtr<IPwElement> spColumn = lx::testing::FindByPath(m_spHostFrame, L"videoPanel");
    spColumn->SetSize(175, 0);
    // Cleared after the window and the column have been changed, so calls caused by that
    // preparation are not counted.
    m_spList->calls.clear();
    m_spPanel->SetTabListWidth(c.nScreenWidth, 0);
    EXPECT_EQ(ColumnWidth(), c.expectedWidth);
    std::vector<std::wstring> expected;
    if (c.bRedraw) expected.push_back(L"RedrawListCtrl");
    expected.push_back(L"OnListResized");
    EXPECT_EQ(m_spList->calls, expected);
  }
}

TEST_F(VideoStorePanelListTest, SelectTabByNameAsksTheList) {
  CComBSTR bstrTv(L"tv"), bstrA(L"a"), bstrB(L"b"), bstrEmpty(L"");
  // An empty name is turned down before the list is asked, which the empty call record on the next
  // line confirms.
  EXPECT_EQ(m_spPanel->SelectTabByName(bstrEmpty, bstrA, bstrB, 0), 0);
  EXPECT_TRUE(m_spList->calls.empty());
  EXPECT_EQ(m_spPanel->SelectTabByName(bstrTv, bstrA, bstrB, 0), 1);
  m_spList->nSelectAnswer = E_INVALIDARG;
  EXPECT_EQ(m_spPanel->SelectTabByName(bstrTv, bstrA, bstrB, 0), 0);
  // Both named calls reached the list, the refused one included. The sub text stays empty, "a" and
  // "b" go in as the extra texts, and the force flag is 1 when the last argument is 0.
  EXPECT_EQ(m_spList->calls, (std::vector<std::wstring>{L"SelectItemByID tv||a|b|1", L"SelectItemByID tv||a|b|1"}));
}

TEST_F(VideoStorePanelListTest, OpenChannelListAppliesTheFilterToTheShownPage) {
  struct Case {
    const char* name;
    const wchar_t *szFilterName, *szFilterValue, *sz4, *sz6;
    long nSelectAnswer;
    std::vector<std::wstring> expected;
  };
  // The first column is refreshed before any filter is applied. An empty filter becomes "all" with
  // value "-1". A given sz6 selects the filter by index, here 3, even though sz4 holds a key; with
  // sz6 empty the key is used as text. If the tab cannot be selected, the page is not touched at
  // all.
  const Case cases[] = {
      {"empty filter is all", L"", L"", L"", L"", 0,
       {L"UpdateFirstColumnData", L"ShowFilterResultList all|-1||5"}},
      {"index wins", L"area", L"1", L"key", L"3", 0,
       {L"UpdateFirstColumnData", L"SetHotFilterIndex 3", L"OnHotFilterButtonClick area|1|key|5|3"}},
      {"name by key", L"area", L"1", L"key", L"", 0,
       {L"UpdateFirstColumnData", L"SetHotFilterText key", L"OnHotFilterButtonClick area|1|key|5|"}},
      {"tab not selectable", L"area", L"1", L"", L"", E_INVALIDARG, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_spPage->calls.clear();
    m_spList->nSelectAnswer = c.nSelectAnswer;
    // Create or the previous case may have left timer 3 armed. Erasing it first means the check at
    // the end can only be met by this call.
    RkTimer::EraseTimerCallback(m_spPanel->GetTimerCallback(), 3);
    // These objects own their strings and free them at the end of the case. The page double frees
    // what it is given, so the panel must pass it copies and not these strings themselves. The "5"
    // arrives at the page as the number 5.
    CComBSTR n(L"tv"), fn(c.szFilterName), fv(c.szFilterValue), t4(c.sz4), t5(L"5"), t6(c.sz6);
    m_spPanel->OpenChannelList(&n.m_str, &fn.m_str, &fv.m_str, &t4.m_str, &t5.m_str, &t6.m_str);
    EXPECT_EQ(m_spPage->calls, c.expected);
    // The routine check is armed again in every case.
    EXPECT_TRUE(lx::plat::IsRkTimerArmed(m_spPanel->GetTimerCallback(), 3));
  }
}

TEST_F(VideoStorePanelListTest, VipModeReachesTheListOnlyWhenItChanges) {
  m_spPanel->SetTabListVipMode(TRUE);  // TRUE at construction
  EXPECT_TRUE(m_spList->calls.empty());
  m_spPanel->SetTabListVipMode(FALSE);
  // The new mode goes in before the items are reloaded, and "choice" is selected only after the
  // reload. The current item is marked as not selected last, after the redraw.
  EXPECT_EQ(m_spList->calls,
            (std::vector<std::wstring>{L"SetVipMode 0", L"ReloadItems", L"SelectItemByID choice||||0", L"RedrawListCtrl",
                                       L"SetCurItemSelected 0"}));
}

TEST_F(VideoStorePanelListTest, ChannelAttributesComeFromTheChannelRecord) {
  EXPECT_FALSE(m_spPanel->IsCurPageDisableReturn());
  // Stored under "tv", the current tab set by the fixture. The answer changes without a new
  // Create, so the record is read when asked and not kept from earlier.
  lx::plat::SetChannelAttribute(L"tv", L"page_disable_return", L"1");
  EXPECT_TRUE(m_spPanel->IsCurPageDisableReturn());
  EXPECT_FALSE(m_spPanel->IsCurChannelNeedUnVip());
  lx::plat::SetChannelAttribute(L"tv", L"needunvip", L"1");
  EXPECT_TRUE(m_spPanel->IsCurChannelNeedUnVip());
}

TEST_F(VideoStorePanelListTest, DestroyDropsTheList) {
  m_spPanel->Destroy();
  // The test's own pointer is the only owner left, so the panel holds no hidden reference to the
  // list after Destroy.
  EXPECT_EQ(m_spList.use_count(), 1);
}

}  // namespace

namespace {

// A plain global, because the export is called through a bare function pointer that carries no
// object to count in.
int g_nChannelComponentChecks = 0;
int CountChannelComponentCheck() { return ++g_nChannelComponentChecks; }

// The data plug-in is asked about channel components when it is there; its
// absence does not stop Create. The export is looked up once per process,
// so each case starts from a table not yet filled.
TEST_F(VideoStorePanelTest, DataPluginIsAskedWhenPresent) {
  struct Case {
    const char* name;
    bool bPresent;
    int nExpectedChecks;
  };
  const Case cases[] = {{"present", true, 1}, {"absent", false, 0}};
  lx::plat::RegisterModuleExport(L"ZrDataPlugin.dll", "CheckChannelComponent",
                                 reinterpret_cast<FARPROC>(&CountChannelComponentCheck));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetModuleFileAbsent(L"ZrDataPlugin.dll", !c.bPresent);
    // Goes with the next line, which empties the kept table so that this case looks the export up
    // anew. Otherwise the absent case would still call the function found by the present one.
    g_nChannelComponentChecks = 0;
    *GetZrDataPluginModule() = ZrDataPluginModule{};
    CQuietHostCallback callback;
    auto spPanel = std::make_shared<CVideoStorePanel>();
    EXPECT_TRUE(spPanel->Create(m_spHostFrame, &callback));
    EXPECT_EQ(g_nChannelComponentChecks, c.nExpectedChecks);
    spPanel->Destroy();
    // A later panel asks the table kept from the first, whatever the module
    // file does meanwhile.
    lx::plat::SetModuleFileAbsent(L"ZrDataPlugin.dll", c.bPresent);
    auto spLater = std::make_shared<CVideoStorePanel>();
    EXPECT_TRUE(spLater->Create(m_spHostFrame, &callback));
    // The file state was reversed just before, yet the later panel behaves like the first: 1 + 1 =
    // 2 checks when the module was there at first, and 0 when it was not.
    EXPECT_EQ(g_nChannelComponentChecks, 2 * c.nExpectedChecks);
    spLater->Destroy();
  }
  *GetZrDataPluginModule() = ZrDataPluginModule{};
  lx::plat::ResetModules();
}

int g_nStrategyCalls = 0;
IZrGlobalThroughoutStrategy* CountStrategyCall() {
  ++g_nStrategyCalls;
  // Create has to cope with a null strategy: the test expects it to succeed although the export
  // was called.
  return nullptr;
}

// The strategy export is looked up on the first Create and kept: a later
// Create calls it again whatever the module file does meanwhile; without
// the module at the first look-up it is never called.
TEST_F(VideoStorePanelTest, TheStrategyExportIsLookedUpOnceAndKept) {
  struct Case {
    const char* name;
    bool bPresent;
    int nExpectedCalls;
  };
  const Case cases[] = {{"present", true, 1}, {"absent", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Registered inside the loop, because ResetModules further down runs in every round.
    lx::plat::RegisterModuleExport(L"ZrDataPlugin.dll", "GetGlobalThroughoutStrategy",
                                   reinterpret_cast<FARPROC>(&CountStrategyCall));
    lx::plat::SetModuleFileAbsent(L"ZrDataPlugin.dll", !c.bPresent);
    g_nStrategyCalls = 0;
    *GetZrStrategyModule() = ZrStrategyModule{};
    CQuietHostCallback callback;
    auto spPanel = std::make_shared<CVideoStorePanel>();
    EXPECT_TRUE(spPanel->Create(m_spHostFrame, &callback));
    EXPECT_EQ(g_nStrategyCalls, c.nExpectedCalls);
    spPanel->Destroy();
    // Takes the fake module set-up away while the first look-up is still kept. The later panel can
    // then reach the counter only through the function pointer stored earlier.
    lx::plat::ResetModules();
    lx::plat::SetModuleFileAbsent(L"ZrDataPlugin.dll", c.bPresent);
    auto spLater = std::make_shared<CVideoStorePanel>();
    EXPECT_TRUE(spLater->Create(m_spHostFrame, &callback));
    // Present at first gives 2 calls, one for each panel. Absent at first stays at 0, because the
    // failed look-up is kept as well and not tried again.
    EXPECT_EQ(g_nStrategyCalls, 2 * c.nExpectedCalls);
    spLater->Destroy();
  }
  *GetZrStrategyModule() = ZrStrategyModule{};
  lx::plat::ResetModules();
}

}  // namespace
