// The live list base: refresh rules on virtual time (timers 2, 3, 5, 6 and
// the configured intervals), the start timer past 32 bits of milliseconds,
// and the favourite flags the follow answers set by pid.
#include "LiveLists/LiveListCtrlBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "basalt/RkTime.h"
#include "basalt/UiLoop.h"
#include "com/Bstr.h"
#include "LiveLists/LiveCommonInterface.h"
#include "LiveLists/LiveKboRequestHelper.h"
#include "LiveLists/LiveTestSupport.h"
#include "mivobase/MivoBase.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "StoreTesting/ParentFrameFixture.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "win/Windows.h"
#include "pw/PwLayout.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/Config.h"
#include "tallow/Statistic.h"

namespace {

using lx::plat::UiLoop;
using lx::testing::RecordOf;

// 2026-12-27 12:00:00 in UTC+8.
constexpr std::int64_t kNoon = 1798344000;

// Records what the base asks of it instead of drawing. Draws and binds share one vector, so their
// order can be compared as well as their number, while UpdatePage still runs the base's code and
// with it the real timers.
class CountingList : public CLiveListCtrlBase {
 public:
  void DrawItem(int nIndex, int nValue, IPwElement*) override {
    m_calls.push_back(L"draw " + std::to_wstring(nIndex) + L" " + std::to_wstring(nValue));
  }
  void BindItem(int nIndex, int nValue, IPwElement*) override {
    m_calls.push_back(L"bind " + std::to_wstring(nIndex) + L" " + std::to_wstring(nValue));
  }
  std::vector<std::wstring> m_calls;
  int LiveKind() const override { return CLiveKboRequestHelper::kKindSports; }
  void OnLiveRequestFinish(std::uint32_t) override {}
  // Counts first and then hands on to the base, so refreshes started by a timer are counted like
  // direct calls. A call qualified with CLiveListCtrlBase:: bypasses the counter.
  void UpdatePage(BOOL b) override {
    ++m_nUpdates;
    CLiveListCtrlBase::UpdatePage(b);
  }
  // Swaps the rows directly in m_vecItems: no refresh runs and no timer is armed, so a test that
  // needs either calls it itself afterwards.
  void SetRecords(const std::vector<std::string>& json) {
    m_vecItems.clear();
    for (const auto& j : json) {
      LiveListItem item;
      item.m_nStyle = LiveStyle_TwoPlayers;
      item.SetItemData(RecordOf(j), 0);
      m_vecItems.push_back(item);
    }
  }
  // No range check: i must lie within the records last set.
  IRkData* Data(int i) { return m_vecItems[i].ItemData(); }
  void SetPending(int n) { m_nPendingItem = n; }
  STDMETHODIMP OnGetPicDataFinished(IUnknown*, LPCWSTR, LPCWSTR, LONG) override {
    ++m_nPictureAnswers;
    return S_OK;
  }
  IPicDownloadService* PicService() const { return m_spPicService; }
  // The last scroll position is static, so a value left by an earlier list would still count in a
  // later test of the same process.
  static void ForgetScrollPos() { s_nLastScrollPos = 0; }
  int m_nUpdates = 0;
  int m_nPictureAnswers = 0;
};

// Joins the text without escaping, so the arguments must hold no quotes or backslashes. The status
// is written as a string: Record("p1", 3, "") gives
// {"pid":"p1","playing_status":"3","start_time":""}.
std::string Record(const char* pid, int status, const char* start) {
  return std::string("{\"pid\":\"") + pid + "\",\"playing_status\":\"" + std::to_string(status) +
         "\",\"start_time\":\"" + start + "\"}";
}

// Answers IsFollowed from a set of pids and counts the list updates.
class FollowHost : public lx::testing::CQuietHostCallback {
 public:
  void UpdateFollowList() override { ++m_nUpdates; }
  // Compares whole pids, case included; szPid must not be null, because it is compared with a
  // std::wstring.
  BOOL IsFollowed(LPCWSTR szPid) override {
    for (const auto& p : m_followed)
      if (p == szPid) return TRUE;
    return FALSE;
  }
  std::vector<std::wstring> m_followed;
  int m_nUpdates = 0;
};

std::wstring TextOf(IPwElement* pRoot, LPCWSTR szName) {
  CComPtr<IPwElement> sp;
  if (!pRoot || FAILED(pRoot->FindChild(szName, &sp)) || !sp) return L"<none>";
  CComQIPtr<IPwFrame> spFrame(static_cast<IUnknown*>(sp.p));
  CComBSTR bstr;
  if (spFrame) spFrame->GetText(&bstr);
  return bstr ? std::wstring(bstr) : L"";
}

class LiveListCtrlBaseTest : public lx::testing::ParentFrameFixture {
 protected:
  void SetUp() override {
    ParentFrameFixture::SetUp();
    // Ties the clock to the loop's virtual time, so that one Advance moves timers and wall clock
    // together. The division drops part seconds: 1999 ms on, the clock has moved by one second.
    lx::plat::SetRkTimeClock([] { return kNoon + UiLoop::Instance().Now() / 1000; });
    lx::plat::SetOnLine(true);
  }
  void TearDown() override {
    // The list goes before the parent frame it was created under, and while the test clock is
    // still in place.
    m_list.Destroy();
    lx::plat::SetRkTimeClock({});
    ParentFrameFixture::TearDown();
  }
  // Advances virtual time and answers how many refreshes it brought.
  int UpdatesAfter(std::int64_t ms) {
    // Works with a difference, so refreshes made before the call, such as a direct UpdatePage, are
    // left out of the answer.
    const int n = m_list.m_nUpdates;
    UiLoop::Instance().Advance(ms);
    return m_list.m_nUpdates - n;
  }
  // Declared before the list and therefore destroyed after it. The records' start times carry no
  // zone and agree with kNoon only when read as UTC+8.
  lx::testing::PinnedZone m_zone;
  CountingList m_list;
};

TEST_F(LiveListCtrlBaseTest, ForcedAndShowIntervalsApplyOnlyAboveOneMinute) {
  struct Case {
    const char* name;
    int forcedMs;  // 0: not configured
    int showMs;
    std::int64_t waitMs;
    int forcedRefreshes;  // timer 6 within the wait
    int switchRefreshes;  // SwitchTryRefreshList after the wait
  };
  // The show interval must be exceeded, not just reached: 900001 ms refresh, 900000 do not. A
  // setting of 60000 is not above a minute, so 200000 ms bring nothing, while 60001 is used. In
  // the last case timer 6 fires at 60001 ms and restarts the count, so the switch straight after
  // finds no time passed.
  const Case cases[] = {
      {"defaults, 15 min passed", 0, 0, 900001, 0, 1},
      {"defaults, exactly 15 min", 0, 0, 900000, 0, 0},
      {"one minute is too short", 60000, 60000, 200000, 0, 0},
      {"just above a minute", 0, 60001, 60002, 0, 1},
      {"a forced refresh counts as the last one", 60001, 60001, 60001, 1, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // A 0 in the table means the key is not written, so the settings of the case before must be
    // gone for the default to apply.
    lx::plat::ResetConfig();
    if (k.forcedMs) WriteConfigInt(L"TimingUpdateList", L"ForcedUpdateIntervalMS", k.forcedMs, 1);
    if (k.showMs) WriteConfigInt(L"TimingUpdateList", L"ShowUpdateIntervalMS", k.showMs, 1);
    // Hiding stops the forced timer of the case before; the UpdatePage that follows then sets the
    // moment from which both intervals are measured.
    m_list.OnHideChannelPage(FALSE);
    m_list.UpdatePage(FALSE);
    EXPECT_EQ(UpdatesAfter(k.waitMs), k.forcedRefreshes);
    m_list.OnHideChannelPage(FALSE);
    // Taken after the wait, so that a refresh forced during it is not put down to the switch.
    const int n = m_list.m_nUpdates;
    m_list.SwitchTryRefreshList();
    EXPECT_EQ(m_list.m_nUpdates - n, k.switchRefreshes);
    m_list.OnHideChannelPage(FALSE);
  }
}

TEST_F(LiveListCtrlBaseTest, ForcedRefreshNeedsConnectionAndOnlineAndStopsWhenHidden) {
  WriteConfigInt(L"TimingUpdateList", L"ForcedUpdateIntervalMS", 100000, 1);
  // One record keeps the list from being empty. An empty list refreshes one second after a
  // reconnection, which the 1000 ms wait below would count.
  m_list.SetRecords({Record("p1", 1, "")});
  m_list.OnShowChannelPage();
  EXPECT_EQ(UpdatesAfter(100000), 1);
  m_list.OnNetConnectionChanged(VARIANT_FALSE);
  EXPECT_EQ(UpdatesAfter(100000), 0) << "disconnected";
  m_list.OnNetConnectionChanged(VARIANT_TRUE);
  EXPECT_EQ(UpdatesAfter(1000), 0) << "with records a reconnection does not retry";
  lx::plat::SetOnLine(false);
  // With the 1000 ms before it this makes up one whole interval of 100000 ms, so a tick due at
  // 300000 ms falls in the offline stretch and must bring nothing.
  EXPECT_EQ(UpdatesAfter(99000), 0) << "offline";
  lx::plat::SetOnLine(true);
  m_list.OnHideChannelPage(FALSE);
  EXPECT_EQ(UpdatesAfter(300000), 0) << "hidden";
}

TEST_F(LiveListCtrlBaseTest, ReconnectingAnEmptyListRetriesOnceAfterOneSecond) {
  m_list.OnNetConnectionChanged(VARIANT_TRUE);
  EXPECT_EQ(UpdatesAfter(999), 0);
  // The refresh comes at exactly 1000 ms, and the ten further seconds show that the timer does not
  // repeat.
  EXPECT_EQ(UpdatesAfter(1), 1);
  EXPECT_EQ(UpdatesAfter(10000), 0);
}

TEST_F(LiveListCtrlBaseTest, EmptyStateShowsFiveSecondsAfterARefreshOnlyWhenBuiltAndStillEmpty) {
  EXPECT_FALSE(m_list.CreateEmptyFrame()) << "no list view to stand in";
  ASSERT_TRUE(m_list.Create(m_parent));
  m_list.UpdatePage(FALSE);
  // The five seconds pass with no frame built: the timer shows an existing frame but does not
  // create one.
  UiLoop::Instance().Advance(5000);
  EXPECT_FALSE(m_list.EmptyFrame().GetElement()) << "never built: nothing shown";
  ASSERT_TRUE(m_list.CreateEmptyFrame());
  IPwElement* pFirst = m_list.EmptyFrame().GetElement();
  ASSERT_TRUE(m_list.CreateEmptyFrame());
  EXPECT_EQ(m_list.EmptyFrame().GetElement(), pFirst) << "built once";
  EXPECT_FALSE(m_list.EmptyFrame().IsShown());
  m_list.UpdatePage(FALSE);
  UiLoop::Instance().Advance(4999);
  EXPECT_FALSE(m_list.EmptyFrame().IsShown());
  UiLoop::Instance().Advance(1);
  EXPECT_TRUE(m_list.EmptyFrame().IsShown());
  // Hidden again by hand, since the frame is still showing from the step before and the last check
  // could not otherwise tell whether the timer showed it.
  m_list.EmptyFrame().Show(0);
  m_list.SetRecords({Record("p0", 1, "")});
  m_list.OnHideChannelPage(FALSE);
  m_list.CLiveListCtrlBase::UpdatePage(FALSE);
  UiLoop::Instance().Advance(5000);
  EXPECT_FALSE(m_list.EmptyFrame().IsShown()) << "the list has records";
}

TEST_F(LiveListCtrlBaseTest, StartTimerFollowsTheFirstUpcomingRecordInListOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> records;
    std::int64_t firesAfterMs;  // -1: never within 70 days
  };
  // The first case waits 600000 ms for 12:10:00 although a later row starts in ten seconds. Sixty
  // days are 5184000000 ms, more than 32 bits hold: cut to 32 bits they would fire after 889032704
  // ms, about ten days, so the wait is capped at 0xFFFFFFFF, nearly fifty days. In the last case
  // both starts lie ahead, but neither status 1 nor 0 counts as upcoming.
  const Case cases[] = {
      {"first upcoming in list order, not the soonest",
       {Record("live", 1, "2026-12-27 11:00:00"), Record("later", 3, "2026-12-27 12:10:00"),
        Record("sooner", 3, "2026-12-27 12:00:10")},
       600000},
      {"past and empty starts are passed over",
       {Record("past", 3, "2026-12-27 11:59:59"), Record("none", 3, ""), Record("next", 3, "2026-12-27 12:00:10")},
       10000},
      {"60 days ahead waits as long as the timer counts, without wrapping",
       {Record("far", 3, "2027-02-25 12:00:00")},
       0xFFFFFFFFLL},
      {"no upcoming record", {Record("live", 1, "2026-12-27 12:30:00"), Record("bad", 0, "2026-12-27 12:30:00")}, -1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Sets the clock back to noon for each case by subtracting the loop time already used. Earlier
    // cases advance by weeks, after which the fixed start dates would lie in the past.
    lx::plat::SetRkTimeClock([start = UiLoop::Instance().Now()] {
      return kNoon + (UiLoop::Instance().Now() - start) / 1000;
    });
    m_list.SetRecords(k.records);
    m_list.SetReFreshListTimer();
    if (k.firesAfterMs < 0) {
      EXPECT_EQ(UpdatesAfter(70LL * 24 * 3600 * 1000), 0);
    } else {
      // Checks both sides of the due moment: nothing one millisecond early, one refresh on time.
      EXPECT_EQ(UpdatesAfter(k.firesAfterMs - 1), 0);
      EXPECT_EQ(UpdatesAfter(1), 1);
    }
    m_list.OnHideChannelPage(FALSE);
    UiLoop::Instance().Advance(6000);  // the refresh's timer 3
  }
}

TEST_F(LiveListCtrlBaseTest, FollowAnswersSetTheRowOfTheirPidOnlyOnSuccess) {
  struct Case {
    const char* name;
    bool follow;
    const wchar_t* id;
    LONG error;
    std::vector<int> before;  // rows 0 to 2
    std::vector<int> after;
  };
  const Case cases[] = {
      {"follow of row 1 while row 2 is pending", true, L"p1", 0, {0, 0, 0}, {0, 1, 0}},
      {"failed follow", true, L"p1", 5, {0, 0, 0}, {0, 0, 0}},
      {"unknown pid", true, L"px", 0, {0, 0, 0}, {0, 0, 0}},
      {"unfollow of row 0 while row 2 is pending", false, L"p0", 0, {1, 0, 1}, {0, 0, 1}},
      {"failed unfollow", false, L"p2", 1, {1, 0, 1}, {1, 0, 1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    m_list.SetRecords({Record("p0", 3, ""), Record("p1", 3, ""), Record("p2", 3, "")});
    for (int i = 0; i < 3; ++i) liveInterfaceHelper::SetIsFavorite(m_list.Data(i), k.before[i]);
    // Row 2 is pending in every case, yet the answers for p1 and p0 change rows 1 and 0: the row
    // is found by the pid in the answer, not by the pending index.
    m_list.SetPending(2);
    CComBSTR id(k.id);
    if (k.follow)
      m_list.OnFollow(0, 4, id, k.error);
    else
      m_list.OnUnfollow(0, 4, id, k.error);
    std::vector<int> got;
    for (int i = 0; i < 3; ++i) got.push_back(liveInterfaceHelper::GetIsFavorite(m_list.Data(i)));
    EXPECT_EQ(got, k.after);
  }
}

TEST_F(LiveListCtrlBaseTest, FollowListUpdateAsksTheHostForEveryRowNotLive) {
  struct Case {
    const char* name;
    LONG error;
    bool host;
    std::vector<std::wstring> followed;
    std::vector<int> after;  // rows 0 to 3
    int hostUpdates;
  };
  // Row 0 is live (status 1), row 3 has no readable status; rows 1 and 2
  // start out favourite and not.
  const Case cases[] = {
      {"host follows p2 only", 0, true, {L"p2", L"p0", L"p3"}, {1, 0, 1, 0}, 1},
      {"host follows both", 0, true, {L"p1", L"p2"}, {1, 1, 1, 0}, 1},
      {"error code", 7, true, {L"p2"}, {1, 1, 0, 0}, 0},
      {"no host callback", 0, false, {L"p2"}, {1, 1, 0, 0}, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    FollowHost host;
    host.m_followed = k.followed;
    HANDLE h = lx_videostore::RegisterHostCallback(&host);
    // The list finds its host through this window property. Leaving it unset gives the case
    // without a host, even though the callback is registered.
    if (k.host) SetPropW(m_hMainDialog, kVideoStoreCallbackProp, h);
    m_list.SetRecords({Record("p0", 1, ""), Record("p1", 3, ""), Record("p2", 2, ""), "{\"pid\":\"p3\"}"});
    liveInterfaceHelper::SetIsFavorite(m_list.Data(0), 1);
    liveInterfaceHelper::SetIsFavorite(m_list.Data(1), 1);
    m_list.OnFollowMgrEvent1(4, k.error);
    std::vector<int> got;
    for (int i = 0; i < 4; ++i) got.push_back(liveInterfaceHelper::GetIsFavorite(m_list.Data(i)));
    // Row 0 keeps its 1 in the second case, where the host does not follow p0, and row 3 keeps its
    // 0 in the first, where the host does follow p3. Neither row takes the host's answer.
    EXPECT_EQ(got, k.after);
    EXPECT_EQ(host.m_nUpdates, k.hostUpdates);
    // The property goes before the registration ends, so the window never carries a handle that is
    // no longer registered; the host itself lives only for this pass of the loop.
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, nullptr);
    lx_videostore::UnregisterHostCallback(h);
  }
}

TEST_F(LiveListCtrlBaseTest, UserDataDrawsFillsAndBindsThenDrawsNewRows) {
  struct Case {
    const char* name;
    int flags;
    bool element;
    std::vector<std::wstring> calls;
  };
  // The two bits are handled one after the other: fill draws, new row binds and then draws. With
  // both set the row is therefore drawn twice, with the bind in between.
  const Case cases[] = {
      {"fill", PwListUserData_Fill, true, {L"draw 3 9"}},
      {"new row", PwListUserData_NewRow, true, {L"bind 3 9", L"draw 3 9"}},
      {"both", PwListUserData_Fill | PwListUserData_NewRow, true, {L"draw 3 9", L"bind 3 9", L"draw 3 9"}},
      {"no row element", PwListUserData_Fill | PwListUserData_NewRow, false, {}},
      {"neither bit", 0, true, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    m_list.m_calls.clear();
    CComPtr<IRkData> d = RecordOf("{\"index\":3,\"value\":9,\"flags\":" + std::to_string(k.flags) + "}");
    // Any element serves, because the overrides ignore it; what matters is whether the record
    // carries one. Without it nothing is drawn or bound, but the call still answers 0, and only a
    // null record gives E_FAIL.
    if (k.element) d->SetInterface(L"element", __uuidof(IPwElement), m_parent);
    EXPECT_EQ(m_list.OnListViewUserData(d), 0);
    EXPECT_EQ(m_list.m_calls, k.calls);
  }
  EXPECT_EQ(m_list.OnListViewUserData(nullptr), E_FAIL);
}

TEST_F(LiveListCtrlBaseTest, BottomRowStandsAtTheBottomEdgeWhileRefreshingThenSlidesOutAndHides) {
  EXPECT_TRUE(m_list.CreateBottomTip()) << "true whenever the animation sink exists";
  EXPECT_FALSE(m_list.BottomTip().GetElement()) << "no list view to build under";
  ASSERT_TRUE(m_list.Create(m_parent));
  m_list.GetListView()->SetPos(10, 20);
  m_list.GetListView()->SetSize(400, 300);
  lx::plat::PwLayoutNow();
  ASSERT_TRUE(m_list.CreateBottomTip());
  IPwElement* pTip = m_list.BottomTip().GetElement();
  ASSERT_TRUE(pTip);
  // Never initialised, so it has no model and sends nothing: the refresh shows the bottom row, and
  // no answer arrives to disturb it.
  CLiveKboRequestHelper helper;
  m_list.SetRequestHelper(&helper);
  m_list.SetSettingUp(TRUE);
  m_list.UpdatePage(FALSE);
  EXPECT_FALSE(m_list.BottomTip().IsShown()) << "no request while setting up";
  m_list.SetSettingUp(FALSE);
  m_list.UpdatePage(FALSE);
  EXPECT_TRUE(m_list.BottomTip().IsShown());
  RECT rc{};
  lx::plat::PwLayoutNow();
  pTip->GetRect(&rc);
  // The rectangle is relative to the list view, so the view's own position of 10, 20 does not
  // appear in it. The row is 26 high and ends at the view's height of 300, which puts its top at
  // 274; its right edge lies 40 beyond the view's width of 400.
  EXPECT_EQ(rc.left, 0);
  EXPECT_EQ(rc.top, 300 - 26);
  EXPECT_EQ(rc.right, 440);
  EXPECT_EQ(rc.bottom, 300);
  m_list.SlideOutBottomTip(L"正在更新数据...");
  EXPECT_EQ(TextOf(pTip, L"text"), L"正在更新数据...");
  EXPECT_TRUE(m_list.BottomTip().IsShown());
  UiLoop::Instance().Advance(2000);
  EXPECT_FALSE(m_list.BottomTip().IsShown()) << "hidden when the slide ended";
  lx::plat::PwLayoutNow();
  pTip->GetRect(&rc);
  // The slide moves the row down by its full height, from 274 to 300, so it ends just below the
  // visible area before it is hidden.
  EXPECT_EQ(rc.top, 300);
  EXPECT_EQ(rc.bottom, 326);
  // The helper is a local and dies before the fixture's list does, so the list must let go of its
  // pointer here.
  m_list.SetRequestHelper(nullptr);
}

// COM promises one and the same IUnknown pointer per object, while pointers to its other
// interfaces may differ. Equality therefore has to hold between spA and the IUnknown asked from
// it; two empty pointers are equal too, and one empty pointer equals no object.
TEST(IsEqualComObjectTest, ComparesTheObjectsIdentities) {
  CComPtr<IPwColorBrush> spA, spB;
  Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &spA);
  Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &spB);
  ASSERT_TRUE(spA && spB);
  CComPtr<IUnknown> spAsUnknown;
  spA->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&spAsUnknown));
  struct Case {
    const char* name;
    IUnknown* pSlot;
    IUnknown* pOther;
    bool equal;
  };
  const Case cases[] = {
      {"both empty", nullptr, nullptr, true},     {"slot empty", nullptr, spA, false},
      {"other empty", spA, nullptr, false},       {"the same object", spA, spA, true},
      {"the same object by IUnknown", spA, spAsUnknown, true}, {"two objects", spA, spB, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(IsEqualComObject(k.pSlot, k.pOther), k.equal);
  }
}

TEST_F(LiveListCtrlBaseTest, ListViewEventsSetUpWithoutAListViewStillMakeThePictureService) {
  std::vector<std::wstring> asserts;
  // The handler writes to a local vector by reference, so the old one must be back in place before
  // this test returns.
  lx::plat::RkAssertHandler old =
      lx::plat::SetRkAssertHandler([&asserts](const std::wstring& e, const std::wstring&, int) {
        asserts.push_back(e);
        return 0;
      });
  // Answers true even though all four registrations fail: a failure is reported by an assert and
  // does not stop the steps after it, among them the making of the picture service.
  EXPECT_TRUE(m_list.InitListViewEvents());
  lx::plat::SetRkAssertHandler(std::move(old));
  EXPECT_TRUE(m_list.PicService());
  EXPECT_EQ(asserts, std::vector<std::wstring>(4, L"!\"监听事件失败\"")) << "each failed registration is reported";
}

TEST_F(LiveListCtrlBaseTest, BaseDestroyTakesTheListsPictureRequestsAway) {
  ASSERT_TRUE(m_list.Create(m_parent));
  ASSERT_TRUE(m_list.InitListViewEvents());
  ASSERT_TRUE(m_list.PicService());
  // Drops whatever is already waiting, so that the count of one below can only be the request made
  // here.
  lx::plat::ResetPictureService();
  LONG lStatus = 0;
  CComBSTR bstrPath;
  m_list.PicService()->RequestPicture(nullptr, L"http://pics.example/logo.png", &m_list, &lStatus, &bstrPath, 0,
                                      nullptr);
  ASSERT_EQ(lx::plat::PendingPictureCount(), 1u);
  // The fixture's TearDown calls Destroy again, so it has to bear being run twice.
  m_list.CLiveListCtrlBase::Destroy();
  EXPECT_EQ(lx::plat::PendingPictureCount(), 0u) << "the list hears no picture answer after Destroy";
  UiLoop::Instance().Advance(5000);
  EXPECT_EQ(m_list.m_nPictureAnswers, 0);
  lx::plat::ResetPictureService();
}

TEST_F(LiveListCtrlBaseTest, DragReportsCompareWithOneLastPositionSharedByTheLists) {
  CountingList::ForgetScrollPos();
  CountingList other;
  CComPtr<lx::testing::ListRowFactory> factory;
  // Attach takes over the reference that CreateInstance returns without adding another, so the
  // factory is released once, by the CComPtr.
  factory.Attach(lx::testing::ListRowFactory::CreateInstance());
  struct Setup {
    CountingList* list;
    const wchar_t* pageId;
    LONG x;
  };
  // The lists are 300 wide and stand at 0 and 400, so they do not overlap.
  for (const Setup& k : {Setup{&m_list, L"sportlive", 0}, Setup{&other, L"gamelive", 400}}) {
    ASSERT_TRUE(k.list->Create(m_parent));
    k.list->GetListView()->SetPos(k.x, 0);
    k.list->GetListView()->SetSize(300, 200);
    k.list->GetListView()->SetItemTemplate(-1, 1, nullptr, nullptr, factory);
    ASSERT_TRUE(k.list->InitListViewEvents());
    k.list->SetChannelPageID(k.pageId);
    // Twenty rows make the content taller than the 200 high view; without that there would be
    // nothing to scroll.
    k.list->SetRecords(std::vector<std::string>(20, Record("p", 3, "")));
    k.list->RefreshBrowser();
  }
  lx::plat::PwLayoutNow();
  struct Step {
    const char* name;
    CountingList* list;
    LONG dy;
    std::vector<std::wstring> report;  // empty: none
  };
  // The shared position runs 0, 100, 40, 40, 0, 0. The second list moves down from 0 to 40 but
  // reports an upward drag, because 40 is below the 100 left by the first. The first list then
  // goes from 100 to 40, equal to the shared value, and reports nothing. A drag of -400 stops at
  // 0, so the last step changes nothing.
  const Step steps[] = {
      {"first drag down", &m_list, 100, {L"channel_page", L"sportlive", L"content_area", L"向下拖动", L"click", L"sportlive"}},
      {"the other list compares with where the first was left", &other, 40,
       {L"channel_page", L"gamelive", L"content_area", L"向上拖动", L"click", L"gamelive"}},
      {"the first list lands on the shared position", &m_list, -60, {}},
      {"back to the top", &other, -400, {L"channel_page", L"gamelive", L"content_area", L"向上拖动", L"click", L"gamelive"}},
      {"already at the top", &other, -10, {}},
  };
  for (const auto& k : steps) {
    SCOPED_TRACE(k.name);
    // Cleared for each step, so that a report can only come from the scroll that follows.
    lx::plat::ClearStatisticReports();
    lx::testing::ScrollBy(k.list->GetListView(), k.dy);
    const auto reports = lx::plat::StatisticReports();
    if (k.report.empty()) {
      EXPECT_TRUE(reports.empty());
    } else {
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].texts, k.report);
    }
  }
  // This list is a local, so the fixture's TearDown does not reach it; it has to go while the
  // parent frame still exists.
  other.Destroy();
}

TEST_F(LiveListCtrlBaseTest, ValidIndexAndHotFavorite) {
  EXPECT_FALSE(m_list.IsValidItemIndex(0)) << "empty list";
  m_list.SetRecords({Record("p0", 3, ""), Record("p1", 3, "")});
  EXPECT_FALSE(m_list.IsValidItemIndex(-1));
  EXPECT_FALSE(m_list.IsValidItemIndex(2));
  EXPECT_TRUE(m_list.IsValidItemIndex(1));
  // With no hot row the answer is 0 rather than a lookup at index -1.
  EXPECT_EQ(m_list.IsHotItemFavorite(), 0) << "no hot row";
  liveInterfaceHelper::SetIsFavorite(m_list.Data(1), 1);
  CComPtr<IRkData> arg = RecordOf(R"({"nItem":1})");
  m_list.OnHotItemChanged(arg);
  EXPECT_EQ(m_list.HotItem(), 1);
  EXPECT_EQ(m_list.IsHotItemFavorite(), 1);
  CComPtr<IRkData> none = RecordOf(R"({"nItem":-1})");
  m_list.OnHotItemChanged(none);
  EXPECT_EQ(m_list.HotItem(), -1);
  CComPtr<IRkData> handled = RecordOf("{}");
  m_list.OnSetHandledFlag(handled);
  int n = 0;
  // The record starts out empty and the default is 0, so a 1 can only have been written by
  // OnSetHandledFlag.
  handled->GetInt(L"bHandle", &n, 0);
  EXPECT_EQ(n, 1);
}

}  // namespace

// The bar is part of the list view, so InitScrollBar fails until Create has run. The style and the
// slot are read back from the bar itself, and the slot's kind is checked before its number because
// nValue is meaningful only for an Int.
TEST_F(LiveListCtrlBaseTest, TheScrollBarTakesTheChannelStyleAndItsPaintLevel) {
  EXPECT_FALSE(m_list.InitScrollBar()) << "no list view";
  ASSERT_TRUE(m_list.Create(m_parent));
  EXPECT_TRUE(m_list.InitScrollBar());
  CComPtr<IPwElement> spBar;
  ASSERT_EQ(m_list.GetListView()->GetPart(1, &spBar), S_OK);
  ASSERT_TRUE(spBar);
  CComBSTR bstrStyle;
  spBar->GetStyle(&bstrStyle);
  EXPECT_EQ(std::wstring(bstrStyle ? bstrStyle.m_str : L""), L"channel_scrollbar");
  PwSlotValue level;
  EXPECT_EQ(spBar->GetSlot(162, &level), S_OK);
  EXPECT_EQ(level.kind, PwSlotValue::Int);
  EXPECT_EQ(level.nValue, 8);
}
