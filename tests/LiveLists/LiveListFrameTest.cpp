// The live page with its lists over one "live" page: tab switches and their
// reports, the request cycle the forced switch starts, rows under day
// headers, row events and the commands they run, follow answers, logo
// results after the rows changed, the empty and failed states, the cache
// timer and the teardown reports.
#include "LiveLists/LiveListFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "basalt/RkAssert.h"
#include "basalt/RkTime.h"
#include "basalt/UiLoop.h"
#include "dromel/FollowMgr.h"
#include "dromel/PageAgeClock.h"
#include "ClientServices/PicDataNode.h"
#include "com/Text.h"
#include "keylo/LoginService.h"
#include "scrivo/LogSink.h"
#include "LiveLists/LiveCommonInterface.h"
#include "LiveLists/LiveTestSupport.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "pw/PwIds.h"
#include "pw/PwUtil.h"
#include "StoreCore/VideoStoreCallBack.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "StoreTesting/ParentFrameFixture.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "tabora/StatService.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "pw/testing/PwTestDriver.h"
#include "UtilPw.h"
#include "win/Windows.h"

namespace {

using lx::plat::UiLoop;

// Seconds since the epoch. The start times in the tests are written around this moment: 11:30:00
// lies half an hour back and 12:00:10 ten seconds ahead. Moving it means moving those times and
// the expected day header titles as well.
constexpr std::int64_t kNoon = 1798344000;  // 2026-12-27 12:00:00 in UTC+8

// Builds one programme record whose ids all derive from pid: "p1" gives the stream id "sp1", the
// video id "vp1" and the title "tp1". The extend and player values are JSON texts held inside JSON
// strings, hence the double escaping. In these tests status "1" is a playing programme and "3" an
// upcoming one.
std::string Item(const std::string& pid, const char* status, const char* start, const char* teams) {
  std::string s = "{\"@name\":\"" + pid + "\",\"pid\":\"" + pid + "\",\"live_id\":\"" + pid +
                  "\",\"stream_id\":\"s" + pid + "\",\"title\":\"t" + pid + "\",\"start_time\":\"" + start +
                  "\",\"playing_status\":\"" + status + "\",\"extend\":\"{\\\"vid\\\":\\\"v" + pid + "\\\"}\"";
  if (teams) {
    // The first letter of teams makes both names: "X" gives "XA" and "XB". With a null teams the
    // record has no player fields at all, as the game programmes use it.
    s += std::string(",\"player1\":\"{\\\"name\\\":\\\"") + teams[0] + "A" +
         "\\\",\\\"logo\\\":\\\"https://pic.test/" + pid + "_1.png\\\"}\"";
    s += std::string(",\"player2\":\"{\\\"name\\\":\\\"") + teams[0] + "B" +
         "\\\",\\\"logo\\\":\\\"https://pic.test/" + pid + "_2.png\\\"}\"";
  }
  return s + "}";
}

// Wraps the items in the nesting the catalog uses: the module, its "e" entry, then the "l" list.
// An empty vector still yields valid JSON with an empty inner list, which the tests of empty lists
// rely on.
std::string Module(const char* name, const std::vector<std::string>& items) {
  std::string s = std::string("{\"@name\":\"live_") + name + "\",\"@items\":[{\"@name\":\"e\",\"strEname\":\"live_" +
                  name + "\",\"@items\":[{\"@name\":\"l\",\"@items\":[";
  for (std::size_t i = 0; i < items.size(); ++i) s += (i ? "," : "") + items[i];
  return s + "]}]}]}";
}

// The sports and game items vary by test, while the TV module holds one fixed channel. That is why
// the TV list is expected to have exactly one row wherever it is checked.
std::string LivePage(const std::vector<std::string>& sports, const std::vector<std::string>& games) {
  const std::string tv =
      "{\"@name\":\"cctv1\",\"title\":\"台1\",\"tv_data\":\"{\\\"current_program\\\":{\\\"title\\\":\\\"新闻\\\","
      "\\\"start_time\\\":\\\"2026-12-27 19:30:00\\\"}}\"}";
  return "{\"modules\":[" + Module("sports", sports) + "," + Module("game", games) + "," + Module("tv", {tv}) + "]}";
}

// The owner the page asks to be dropped; it drops the page inside the call.
class DroppingOwner : public IVideoStoreCallBack {
 public:
  // The id is recorded before the reset, because the reset may destroy the page that is making
  // this call. While m_spPage is empty the reset does nothing, and the same class then plays an
  // owner that keeps the page and merely counts the requests.
  BOOL OnDestroyChannelPage(CString strId) override {
    m_ids.push_back(strId.GetString());
    m_spPage.reset();
    return TRUE;
  }
  void NotifyHostFromPage() override {}
  void BeginScrollingProfile() override {}
  void EndScrollingProfile() override {}
  std::shared_ptr<CLiveListFrame> m_spPage;
  std::vector<std::wstring> m_ids;
};

class RowsHost : public lx::testing::CQuietHostCallback {
 public:
  void OnLiveListRowsArrived() override { ++m_nArrived; }
  int m_nArrived = 0;
};

// Texts of the typed reports of one type, in the order they were sent. Reports pile up until
// ClearStatisticReports, so a test clears them before the step it wants to measure.
std::vector<std::wstring> Typed(LONG type) {
  std::vector<std::wstring> out;
  for (const auto& r : lx::plat::StatisticReports())
    if (r.kind == lx::plat::StatisticReport::Typed && r.type == type) out.push_back(r.text);
  return out;
}

// The counterpart of Typed: it returns the reports of the other kinds as whole lines with their
// fields divided by bars.
std::vector<std::wstring> Actions() {
  std::vector<std::wstring> out;
  for (const auto& r : lx::plat::StatisticReports())
    if (r.kind != lx::plat::StatisticReport::Typed) out.push_back(r.Line());
  return out;
}

bool Contains(const std::vector<std::wstring>& v, const std::wstring& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

class LiveListFrameTest : public lx::testing::ParentFrameFixture {
 protected:
  void SetUp() override {
    ParentFrameFixture::SetUp();
    // The wall clock follows the loop's clock: Now() counts milliseconds and the result is in
    // seconds, so Advance(10000) moves the time from 12:00:00 to 12:00:10. A test can thus reach a
    // match start without waiting. TearDown has to take this clock away again, since it is set
    // outside the fixture object.
    lx::plat::SetRkTimeClock([] { return kNoon + UiLoop::Instance().Now() / 1000; });
    m_hHost = lx_videostore::RegisterHostCallback(&m_host);
    // The main dialog carries the host callback's handle as a window property. It is set before
    // the page is created, and TearDown removes the property before it unregisters the handle, so
    // the window never names a handle that is gone.
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, m_hHost);
    // The rows this gives in the sports list are 0 header of the 27th, 1 p1, 2 p2, 3 header of the
    // 28th, 4 p3. In the game list they are 0 header, 1 g1, 2 g2. The row numbers in the tests
    // refer to this layout unless a test loads its own data.
    Load({Item("p1", "1", "2026-12-27 11:30:00", "X"), Item("p2", "3", "2026-12-27 12:00:10", "Y"),
          Item("p3", "3", "2026-12-28 19:00:00", "Z")},
         {Item("g1", "1", "2026-12-27 10:00:00", nullptr), Item("g2", "3", "2026-12-27 20:00:00", nullptr)});
    Kiro_SetVideoStoreTab(L"live");
    m_spPage = std::make_shared<CLiveListFrame>();
    CComQIPtr<IPwFrame> spParent(m_parent);
    m_spPage->Create(spParent, 1);
    ASSERT_TRUE(m_spPage->GetFrameElement());
    m_spPage->SetChannelPageID(CString(L"live"));
    // The owner is set but holds no reference to the page yet. A test that wants the page dropped
    // must first store it in m_owner.m_spPage.
    m_spPage->m_pVideoStorePanel = &m_owner;
  }
  void TearDown() override {
    // Both references go first, so the page is torn down while the host callback and the test
    // clock are still in place.
    m_owner.m_spPage.reset();
    m_spPage.reset();
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, nullptr);
    lx_videostore::UnregisterHostCallback(m_hHost);
    lx::plat::SetRkTimeClock({});
    ParentFrameFixture::TearDown();
  }
  void Load(const std::vector<std::string>& sports, const std::vector<std::string>& games) {
    ASSERT_TRUE(lx::plat::LoadModuleCatalogJson(L"live", LivePage(sports, games)));
  }
  // The panel's switch to the live tab, answered.
  void ShowPage() {
    m_spPage->Show(5);
    m_spPage->SwitchLiveListTab(TRUE);
    UiLoop::Instance().Advance(100);
  }
  CComPtr<IPwElement> Row(CLiveListCtrlBase& list, int i) {
    CComPtr<IPwElement> sp;
    list.GetListView()->GetItemElement(i, &sp);
    return sp;
  }
  // Looks the name up below the row's element. The names end in the design's suffix: the sports
  // rows of style 5 use "_style_1", the game rows of style 6 use "_style_2".
  CComPtr<IPwElement> Child(IPwElement* pRow, const wchar_t* szName) {
    CComPtr<IPwElement> sp;
    FindChild<IPwElement>(pRow, szName, sp);
    return sp;
  }
  // Whether row i's style-1 favourite button shows booked.
  bool FavouriteChecked(CLiveListCtrlBase& list, int i) {
    BOOL b = FALSE;
    CComQIPtr<IPwButton>(Child(Row(list, i), L"btnFavorite_style_1"))->GetChecked(&b);
    return b != FALSE;
  }
  // Tells the list which row is hot by calling its handler directly, without moving a pointer. An
  // index of -1 means that no row is hovered.
  void Hover(CLiveListCtrlBase& list, int i) {
    CComPtr<IRkData> sp;
    Util::Data::CreateRkData(&sp);
    sp->SetInt(L"nItem", i);
    list.OnHotItemChanged(sp);
  }
  // The row's element raises the event while the row is hovered.
  template <class List>
  HRESULT Raise(List& list, int i, LONG nEvent, const wchar_t* szElement) {
    Hover(list, i);
    return list.OnItemElementEvent(nEvent, Child(Row(list, i), szElement), nullptr);
  }
  // The picture service's node of a first-player logo asked for row nIndex.
  static CComPtr<PicDataNode> Player1LogoNode(const wchar_t* szPid, int nIndex) {
    CComPtr<PicDataNode> spNode;
    CreatePicDataNode(spNode);
    spNode->m_nPicType = LivePic_Player1Logo;
    spNode->m_nIndex = nIndex;
    spNode->SetText(szPid);
    spNode->m_strText = (std::wstring(L"https://pic.test/") + szPid + L"_1.png").c_str();
    return spNode;
  }
  // The picture a row shows as its first player's logo; "<none>" without one.
  std::wstring Player1Logo(IPwElement* pRow) {
    CComQIPtr<IPwFrame> spImage(Child(pRow, L"imgPlayer1_style_1").p);
    if (!spImage) return L"<none>";
    CComBSTR bstr;
    spImage->GetImage(&bstr);
    return bstr ? std::wstring(bstr.m_str) : L"";
  }
  // The style numbers show the row layout at a glance: 7 is a day header, 5 a sports row and 6 a
  // game row.
  std::vector<int> Styles(const CLiveListCtrlBase& list) {
    std::vector<int> out;
    for (const auto& item : list.Items()) out.push_back(item.m_nStyle);
    return out;
  }
  lx::testing::PinnedZone m_zone;
  RowsHost m_host;
  HANDLE m_hHost = nullptr;
  DroppingOwner m_owner;
  std::shared_ptr<CLiveListFrame> m_spPage;
};

TEST_F(LiveListFrameTest, TheForcedSwitchFetchesAllThreeListsAndShowsTheSportsTab) {
  ShowPage();
  std::vector<std::wstring> contexts;
  for (const auto& r : lx::plat::ModuleListRequests()) contexts.push_back(r.pageContext);
  // One request goes out per list, told apart by its page context, and the order 0, 1, 2 is part
  // of what is checked. The empty case further down scripts context "1" for the game list.
  EXPECT_EQ(contexts, (std::vector<std::wstring>{L"0", L"1", L"2"}));
  // Two programmes on the 27th and one on the 28th give header, row, row, header, row. A header is
  // put in where the day changes, so the three records become five items.
  EXPECT_EQ(Styles(m_spPage->SportsList()), (std::vector<int>{7, 5, 5, 7, 5}));
  EXPECT_EQ(std::wstring(m_spPage->SportsList().Items()[0].m_bstrTitle), L"周日12月27日");
  EXPECT_EQ(std::wstring(m_spPage->SportsList().Items()[3].m_bstrTitle), L"周一12月28日");
  EXPECT_EQ(Styles(m_spPage->GameList()), (std::vector<int>{7, 6, 6}));
  ASSERT_EQ(m_spPage->TVList().Items().size(), 1u);
  EXPECT_EQ(m_spPage->CurrentList(), static_cast<IChannelPageCtrl*>(&m_spPage->SportsList()));
  BOOL bChecked = FALSE;
  CComPtr<IPwButton> spSports;
  FindChild<IPwButton>(m_spPage->GetElement(), L"btn_Sports", spSports);
  spSports->GetChecked(&bChecked);
  EXPECT_TRUE(bChecked);
  DWORD argb = 0;
  spSports->GetCaptionColor(PwButton_Normal, &argb);
  EXPECT_EQ(argb, CLiveListFrame::kSelectedCaption);
  EXPECT_EQ(m_host.m_nArrived, 2) << "the sports and the game list got rows";
  // The live row shows its button and the texts of both teams.
  CComPtr<IPwElement> spRow = Row(m_spPage->SportsList(), 1);
  CComBSTR bstrName;
  CComQIPtr<IPwFrame>(Child(spRow, L"txtPlayer1_style_1"))->GetText(&bstrName);
  EXPECT_EQ(std::wstring(bstrName), L"XA");
  BOOL bHidden = TRUE;
  Child(spRow, L"btnPlaying_style_1")->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
}

// The counts rest on real changes of the tab, starting from sports. The clicks run game, game,
// sports, game, sports, sports. The second click in each pair changes nothing, which leaves two
// switches to each tab. The forced switch in ShowPage is not counted, or one of the two values
// would be 3.
TEST_F(LiveListFrameTest, TabClicksReportSwitchOnceAndTheTeardownCountsThem) {
  ShowPage();
  lx::plat::ClearStatisticReports();
  m_spPage->OnGameTabClick(nullptr);
  EXPECT_EQ(m_spPage->CurrentList(), static_cast<IChannelPageCtrl*>(&m_spPage->GameList()));
  EXPECT_TRUE(Contains(Typed(12), L"cmd=1&scene=CHANNELPAGE&pagename=live&columnname=live_Game&controlindex=2"));
  EXPECT_TRUE(Contains(Actions(), L"useraction|channel_page|channel_page_live||游戏直播Tab|click|channel_page_live"));
  const auto actions = Actions();
  // The comparison starts at the first bar, so the leading field may hold anything. The exposure
  // line is thereby matched without fixing that field's value.
  EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](const std::wstring& a) {
    return a.size() > 10 && a.substr(a.find(L'|')) == L"|channel_list_page|||live_channel_game|exposure|";
  }));
  lx::plat::ClearStatisticReports();
  m_spPage->OnGameTabClick(nullptr);
  EXPECT_EQ(Typed(12).size(), 1u) << "the current tab: its two reports and nothing else";
  EXPECT_EQ(Actions().size(), 1u);
  m_spPage->OnSportsTabClick(nullptr);
  m_spPage->OnGameTabClick(nullptr);
  m_spPage->OnSportsTabClick(nullptr);
  m_spPage->OnSportsTabClick(nullptr);
  lx::plat::ClearStatisticReports();
  lx::plat::LogCapture log(1);
  // Destroy sends the two counts and resets them. The second Destroy below finds nothing to send,
  // so a page that is destroyed explicitly and then released does not report twice.
  m_spPage->Destroy();
  EXPECT_EQ(Typed(2), (std::vector<std::wstring>{L"cmd=190&actionid=219&actionvalue=2",
                                                  L"cmd=190&actionid=220&actionvalue=2"}));
  std::vector<std::wstring> logged;
  for (const auto& line : log.Lines())
    if (line.function == L"ReportLiveActionStat") logged.push_back(line.text);
  EXPECT_EQ(logged, (std::vector<std::wstring>{L"[ReportLiveActionStat] cmd=190&actionid=219&actionvalue=2",
                                               L"[ReportLiveActionStat] cmd=190&actionid=220&actionvalue=2"}));
  lx::plat::ClearStatisticReports();
  log.Clear();
  m_spPage->Destroy();
  EXPECT_TRUE(Typed(2).empty()) << "counted once";
  EXPECT_FALSE(log.Contains(L"ReportLiveActionStat"));
}

// The switch counts' text is logged as it is sent; without a statistics
// instance nothing is sent and nothing logged.
TEST_F(LiveListFrameTest, TheTeardownCountsAreLoggedOnlyWhenSent) {
  // One expected number serves three checks: the reports sent, the lines logged and the lines that
  // carry a count of 1. With statistics available each is 1, without them each is 0.
  struct Case {
    bool available;
    std::size_t lines;
  };
  const Case cases[] = {{true, 1}, {false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.available);
    // One switch to the other tab: one count to send.
    if (m_spPage->CurrentTab() == 0)
      m_spPage->OnGameTabClick(nullptr);
    else
      m_spPage->OnSportsTabClick(nullptr);
    lx::plat::ClearStatisticReports();
    lx::plat::SetStatisticAvailable(c.available);
    lx::plat::LogCapture log(1);
    m_spPage->Destroy();
    // Switched back on before the checks, so that a failing expectation cannot leave statistics
    // off for later tests.
    lx::plat::SetStatisticAvailable(true);
    EXPECT_EQ(Typed(2).size(), c.lines);
    EXPECT_EQ(log.Count(L"[ReportLiveActionStat] cmd=190&actionid="), c.lines);
    EXPECT_EQ(log.Count(L"actionvalue=1"), c.lines);
    CComQIPtr<IPwFrame> spParent(m_parent);
    // The same object is built again after its Destroy, because the next case needs a live page to
    // click on.
    m_spPage->Create(spParent, 1);
    ASSERT_TRUE(m_spPage->GetFrameElement());
  }
}

TEST_F(LiveListFrameTest, CacheTimeIsConfiguredWithATenSecondFloor) {
  struct Case {
    int configured;  // -1: not configured
    std::int64_t ms;
  };
  // Values below ten seconds, zero and negative ones included, are raised to 10000 ms: 5 gives
  // 10000 and -3 gives 10000. A value of 30 is taken as it is, and a missing entry gives the
  // default of 20000 ms, which the other timer tests build on.
  const Case cases[] = {{0, 10000}, {5, 10000}, {-3, 10000}, {30, 30000}, {-1, 20000},
                        // x 1000 would wrap to 704 ms in 32 bits: held to the timer's range
                        {4294968, 0x7FFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configured);
    // Clears the value of the case before, without which the "not configured" case would still
    // read the 30 written earlier.
    lx::plat::ResetConfig();
    if (c.configured != -1) WriteConfigInt(L"PreLoad", L"ChannelPageCacheTimeS", c.configured, 1);
    // With a limit of 0 the page is due at once, so the first tick already asks the owner and the
    // moment of the request equals the timer's interval. The check one millisecond earlier pins
    // that interval exactly.
    lx::plat::SetPageAgeLimit(0);
    m_owner.m_ids.clear();
    Kiro_SetVideoStoreTab(L"tv");
    m_spPage->OnHideChannelPage(FALSE);
    UiLoop::Instance().Advance(c.ms - 1);
    EXPECT_TRUE(m_owner.m_ids.empty());
    UiLoop::Instance().Advance(1);
    EXPECT_EQ(m_owner.m_ids, (std::vector<std::wstring>{L"live"}));
    m_spPage->ArmCacheTimer();
  }
}

TEST_F(LiveListFrameTest, TheCacheTimerAsksOnlyWhileHiddenAndDueAndTheOwnerMayDropThePage) {
  // The timer ticks at the default 20 s. The ticks at 20 s and 40 s find a page younger than the
  // 60 s limit and leave the timer running. The next tick, at 60 s, finds the live tab current and
  // stops it, so hiding the page again is needed to start it anew.
  lx::plat::SetPageAgeLimit(60000);
  Kiro_SetVideoStoreTab(L"tv");
  m_spPage->OnHideChannelPage(FALSE);
  UiLoop::Instance().Advance(40000);
  EXPECT_TRUE(m_owner.m_ids.empty()) << "not due yet: asked again later";
  Kiro_SetVideoStoreTab(L"live");
  UiLoop::Instance().Advance(40000);
  EXPECT_TRUE(m_owner.m_ids.empty()) << "the live tab is current: the timer stops";
  Kiro_SetVideoStoreTab(L"tv");
  m_spPage->OnHideChannelPage(FALSE);
  // The owner holds the last reference and drops it inside the call.
  m_owner.m_spPage = m_spPage;
  m_spPage.reset();
  // Long enough for several ticks, yet one request is expected: the owner drops the page during
  // the first one that is due, and the timer and the cache entry go with it.
  UiLoop::Instance().Advance(120000);
  EXPECT_EQ(m_owner.m_ids, (std::vector<std::wstring>{L"live"}));
  EXPECT_FALSE(m_owner.m_spPage);
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), 0u);
}

// A due timer asks the owner within its own call, and the owner may drop
// the page there; the live tab shown again stops the timer instead.
TEST_F(LiveListFrameTest, ADueTimerAsksTheOwnerWithinItsCallUnlessTheLiveTabIsShown) {
  lx::plat::SetPageAgeLimit(0);
  struct Case {
    const wchar_t* tab;
    std::vector<std::wstring> asked;
    bool bPageLives;
  };
  // The order of the cases matters. The "live" case leaves the page alive, so it can be taken back
  // for the next round. The "tv" case destroys it and must come last, since there is no page left
  // to hide after it.
  const Case cases[] = {{L"live", {}, true}, {L"tv", {L"live"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.tab));
    Kiro_SetVideoStoreTab(L"tv");
    m_spPage->OnHideChannelPage(FALSE);
    Kiro_SetVideoStoreTab(c.tab);
    m_owner.m_ids.clear();
    m_owner.m_spPage = m_spPage;
    std::weak_ptr<CLiveListFrame> wpPage = m_spPage;
    // A plain pointer makes the call, so that the call itself keeps no reference. The owner then
    // holds the last one, and in the "tv" case the object can be destroyed while OnTimer is still
    // running. Code in OnTimer that follows the request must not use the page unless something
    // there keeps it alive.
    CLiveListFrame* pPage = m_spPage.get();
    m_spPage.reset();
    EXPECT_EQ(pPage->OnTimer(CLiveListFrame::kPageCacheTimer), 0);
    EXPECT_EQ(m_owner.m_ids, c.asked) << "asked before the timer's call returns";
    // The weak pointer tells whether the page outlived the call without touching an object that
    // may be gone.
    EXPECT_EQ(!wpPage.expired(), c.bPageLives);
    m_spPage = wpPage.lock();
    if (m_spPage) {
      // Six default intervals. A timer still running would have asked by now, as the current tab
      // is "live" only for the stop and the age limit of 0 makes the page due at every tick.
      UiLoop::Instance().Advance(120000);
      EXPECT_TRUE(m_owner.m_ids.empty()) << "the timer was stopped";
    }
  }
}

TEST_F(LiveListFrameTest, AnOwnerThatKeepsTheDuePageIsAskedAgainEachInterval) {
  lx::plat::SetPageAgeLimit(0);
  Kiro_SetVideoStoreTab(L"tv");
  m_spPage->OnHideChannelPage(FALSE);
  struct Case {
    std::int64_t advanceMs;
    std::size_t asks;
  };
  // The steps add up to 20000, 39999, 40000 and 60000 ms. The second one stops one millisecond
  // short of the next tick, so the count stays at 1 and then becomes 2. The owner holds no
  // reference here, so its reset drops nothing and the timer goes on.
  const Case cases[] = {{20000, 1}, {19999, 1}, {1, 2}, {20000, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asks);
    UiLoop::Instance().Advance(c.advanceMs);
    EXPECT_EQ(m_owner.m_ids.size(), c.asks);
  }
}

TEST_F(LiveListFrameTest, APlayingRowPlaysWithItsValuesEncodedAndOthersDoNot) {
  // The pid carries "&" and "=" on purpose. Put into the command unencoded, "p&stag=x" would end
  // the pid early and add a second stag value to the command. It also passes into the stream and
  // video ids, so all three values have to be encoded.
  Load({Item("p&stag=x", "1", "2026-12-27 11:30:00", "X"), Item("p2", "3", "2026-12-27 12:00:10", "Y")}, {});
  ShowPage();
  CSportsLiveListCtrl& list = m_spPage->SportsList();
  lx::plat::ClearOpenMivoCommands();
  lx::plat::ClearStatisticReports();
  EXPECT_EQ(Raise(list, 2, PwEvent::Click, L"BlankPanel_style_1"), S_OK);
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty()) << "an upcoming row does not play";
  EXPECT_TRUE(Typed(12).empty());
  // Row 1 is a playing row of the first design, so a click that comes from the second design's
  // panel is not a click on its own panel and plays nothing. The call still returns S_OK.
  EXPECT_EQ(Raise(list, 1, PwEvent::Click, L"BlankPanel_style_2"), S_OK);
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty()) << "the other design's panel";
  EXPECT_EQ(Raise(list, 1, PwEvent::Click, L"BlankPanel_style_1"), S_OK);
  const auto commands = lx::plat::OpenMivoCommands();
  ASSERT_EQ(commands.size(), 1u);
  const std::wstring prefix = L"mivo://sso/sid=sp%26stag%3Dx&tvid=vp%26stag%3Dx&pid=p%26stag%3Dx&stag=channel.live.sport.new&playstatisic=";
  EXPECT_EQ(commands[0].substr(0, prefix.size()), prefix);
  EXPECT_EQ(commands[0].find(L"&stag=x"), std::wstring::npos);
  const auto reports = Typed(12);
  // Their order is fixed: first the play report, then the source text that begins with
  // "controlname=". That second text is also kept in the list and handed on as the current source
  // info, and all three must be equal.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].rfind(L"cmd=2&", 0), 0u);
  EXPECT_NE(reports[0].find(L"pagename=sportlive"), std::wstring::npos);
  EXPECT_EQ(reports[1].rfind(L"controlname=", 0), 0u);
  EXPECT_EQ(list.PlayStatistic2(), CString(reports[1].c_str()));
  EXPECT_EQ(std::wstring(Kiro_GetSourceInfo().GetString()), reports[1]);
  EXPECT_TRUE(Contains(Actions(), L"useraction|channel_page|channel_page_live||体育视频播放|click|live_channel_sport"));
  // The element belongs to the playable row 1 while the hot row is the header. The list goes by
  // the hot row, so the result is S_FALSE. With no hot row at all it is E_FAIL, so a caller can
  // tell the two apart.
  Hover(list, 0);
  EXPECT_EQ(list.OnItemElementEvent(PwEvent::Click, Child(Row(list, 1), L"BlankPanel_style_1"), nullptr), S_FALSE)
      << "a day header has no record";
  Hover(list, -1);
  EXPECT_EQ(list.OnItemElementEvent(PwEvent::Click, Child(Row(list, 1), L"BlankPanel_style_1"), nullptr), E_FAIL);
}

TEST_F(LiveListFrameTest, RemindAsksForTheLoginFirstThenFollowsAndTheAnswerBooksTheRow) {
  ShowPage();
  CSportsLiveListCtrl& list = m_spPage->SportsList();
  // In state 0 the click asks for the login and the follow is not sent. The click is not
  // remembered either: after the login the button has to be clicked again to follow.
  lx::plat::SetLoginState(0, false);
  lx::plat::ClearOpenMivoCommands();
  Raise(list, 2, PwEvent::ButtonClick, L"btnFavorite_style_1");
  EXPECT_EQ(lx::plat::OpenMivoCommands(), (std::vector<std::wstring>{L"mivo://sso/login=1&parent=main"}));
  EXPECT_TRUE(lx::plat::FollowMgrCalls().empty());
  lx::plat::SetLoginState(3, false);
  lx::plat::ClearStatisticReports();
  Raise(list, 2, PwEvent::ButtonClick, L"btnFavorite_style_1");
  EXPECT_EQ(lx::plat::FollowMgrCalls(), (std::vector<std::wstring>{L"Follow 4 p2"}));
  EXPECT_TRUE(Contains(Actions(), L"useraction|channel_page|channel_page_live|live_channel_sport|赛前提醒我|click|live_channel_sport"));
  // In this report int_1 is the direction: 1 when the programme is followed and 0 when it is
  // unfollowed, as the second click below shows. It is sent with the click and does not wait for
  // the answer.
  EXPECT_TRUE(Contains(Typed(5), L"type=4&int_1=1&int_2=4&cmd=243&str_1=p2"));
  EXPECT_EQ(liveInterfaceHelper::GetIsFavorite(list.Items()[2].ItemData()), 0) << "not before the answer";
  // The pointer moves to another row before the answer comes.
  Hover(list, 4);
  UiLoop::Instance().Advance(100);
  EXPECT_EQ(liveInterfaceHelper::GetIsFavorite(list.Items()[2].ItemData()), 1);
  EXPECT_EQ(liveInterfaceHelper::GetIsFavorite(list.Items()[4].ItemData()), 0);
  EXPECT_TRUE(FavouriteChecked(list, 2)) << "redrawn booked";
  lx::plat::ClearStatisticReports();
  // The row is booked by now, so the same button takes the other direction and sends an unfollow.
  Raise(list, 2, PwEvent::ButtonClick, L"btnFavorite_style_1");
  EXPECT_TRUE(Contains(Typed(5), L"type=4&int_1=0&int_2=4&cmd=243&str_1=p2"));
  EXPECT_EQ(lx::plat::FollowMgrCalls().back(), L"Unfollow 4 p2");
}

// A row event on another row moves the pending row before the answer
// comes: the answer still books its own programme's row, and a failed one
// books nothing.
TEST_F(LiveListFrameTest, AFollowAnswerBooksItsOwnRowAfterThePointerMovedOnAndAFailedOneNone) {
  ShowPage();
  CSportsLiveListCtrl& list = m_spPage->SportsList();
  lx::plat::SetLoginState(3, false);
  Raise(list, 2, PwEvent::ButtonClick, L"btnFavorite_style_1");
  // Unlike a plain hover, this is a row event, and it goes through the list's event handler while
  // the answer for p2 is still on its way. A row remembered in the handler would now be 4, so the
  // answer has to be matched by its programme.
  Raise(list, 4, PwEvent::PointerEnter, L"BlankPanel_style_1");
  UiLoop::Instance().Advance(100);
  EXPECT_EQ(lx::plat::FollowMgrCalls(), (std::vector<std::wstring>{L"Follow 4 p2"}));
  EXPECT_EQ(liveInterfaceHelper::GetIsFavorite(list.Items()[2].ItemData()), 1);
  EXPECT_TRUE(FavouriteChecked(list, 2));
  EXPECT_EQ(liveInterfaceHelper::GetIsFavorite(list.Items()[4].ItemData()), 0);

  lx::plat::SetFollowErrorCode(5);
  Raise(list, 4, PwEvent::ButtonClick, L"btnFavorite_style_1");
  UiLoop::Instance().Advance(100);
  // Set back after the loop has run, because the error has to be in force when the answer is made.
  // Resetting it right after the click could let the follow succeed.
  lx::plat::SetFollowErrorCode(0);
  EXPECT_EQ(lx::plat::FollowMgrCalls().back(), L"Follow 4 p3");
  EXPECT_FALSE(lx::plat::IsFollowed(4, L"p3"));
  EXPECT_EQ(liveInterfaceHelper::GetIsFavorite(list.Items()[4].ItemData()), 0) << "a failed follow books nothing";
  EXPECT_FALSE(FavouriteChecked(list, 4));
}

// The host no longer holds a booked programme: its row shows the reminder
// again, and its button follows it anew.
TEST_F(LiveListFrameTest, AFollowListWithoutABookedProgrammeRedrawsItsRowUnbooked) {
  ShowPage();
  CSportsLiveListCtrl& list = m_spPage->SportsList();
  lx::plat::SetLoginState(3, false);
  Raise(list, 2, PwEvent::ButtonClick, L"btnFavorite_style_1");
  UiLoop::Instance().Advance(100);
  ASSERT_TRUE(FavouriteChecked(list, 2));
  // No row is hovered when the change arrives, so the redraw cannot lean on the hot row. The list
  // has to find the row of p2 among its records.
  Hover(list, -1);
  lx::plat::RaiseFollowListChanged(4);
  UiLoop::Instance().Advance(100);
  EXPECT_EQ(liveInterfaceHelper::GetIsFavorite(list.Items()[2].ItemData()), 0);
  EXPECT_FALSE(FavouriteChecked(list, 2)) << "the row no longer shows the booking";
  Raise(list, 2, PwEvent::PointerEnter, L"btnFavorite_style_1");
  PwSlotValue v;
  Child(Row(list, 2), L"btnFavorite_style_1")->GetSlot(282, &v);
  // Entering the button gives it the cancel wording although the row is unbooked. The booking is
  // therefore read from the checked state and the record, not from this text.
  EXPECT_EQ(v.text, L"取消提醒");
  EXPECT_FALSE(FavouriteChecked(list, 2));
  Raise(list, 2, PwEvent::ButtonClick, L"btnFavorite_style_1");
  // The last call is a follow and not an unfollow, which proves that the click goes by the
  // record's refreshed state.
  EXPECT_EQ(lx::plat::FollowMgrCalls().back(), L"Follow 4 p2");
}

TEST_F(LiveListFrameTest, GameFavouriteReportsAndHoverCaptions) {
  ShowPage();
  m_spPage->OnGameTabClick(nullptr);
  // Gives the game list, which has just become the current one, time to build its rows before
  // their elements are looked up.
  UiLoop::Instance().Advance(100);
  CGameLiveListCtrl& list = m_spPage->GameList();
  lx::plat::SetLoginState(3, false);
  lx::plat::ClearStatisticReports();
  Raise(list, 2, PwEvent::ButtonClick, L"btnFavorite_style_2");
  EXPECT_EQ(lx::plat::FollowMgrCalls(), (std::vector<std::wstring>{L"Follow 4 g2"}));
  EXPECT_TRUE(Contains(Actions(), L"useraction|channel_page|channel_page_live|live_channel_game|收藏|click|live_channel_game"));
  EXPECT_TRUE(Typed(5).empty()) << "no remind statistics for games";
  // The loop has not run since the click, so the follow's answer is still pending. The caption for
  // entering and the one for leaving are set by the pointer events alone and do not wait for it.
  Raise(list, 2, PwEvent::PointerEnter, L"btnFavorite_style_2");
  PwSlotValue v;
  Child(Row(list, 2), L"btnFavorite_style_2")->GetSlot(282, &v);
  EXPECT_EQ(v.text, L"取消收藏");
  Raise(list, 2, PwEvent::PointerLeave, L"btnFavorite_style_2");
  Child(Row(list, 2), L"btnFavorite_style_2")->GetSlot(282, &v);
  EXPECT_EQ(v.text, L"已加入收藏");
}

TEST_F(LiveListFrameTest, EachListLogsARefusedPlayUnderItsOwnNameAndTheSportsListABadRow) {
  ShowPage();
  struct Case {
    const wchar_t* panel;
    const wchar_t* name;
    const wchar_t* report;
    std::size_t invalidLines;  // the game list clicks no row in silence
  };
  // A generic lambda, because the two lists are of different classes and Raise is a template over
  // them. Row 1 is a playing programme in both, p1 and g1, so the click gets as far as the
  // command.
  const auto check = [&](auto& list, const Case& c) {
    SCOPED_TRACE(c.name);
    lx::plat::LogCapture log;
    lx::plat::ClearStatisticReports();
    lx::plat::ClearOpenMivoCommands();
    // The command is recorded but answered with a failure. The list must then log the error under
    // its own class name and leave out the report of a played video.
    lx::plat::SetOpenMivoDefaultResult(FALSE);
    EXPECT_EQ(Raise(list, 1, PwEvent::Click, c.panel), S_OK);
    lx::plat::SetOpenMivoDefaultResult(TRUE);
    EXPECT_EQ(lx::plat::OpenMivoCommands().size(), 1u);
    EXPECT_EQ(log.Count(std::wstring(L"[") + c.name + L"::PlayChannelItem]OpenMivo error"), 1u);
    for (const auto& line : Actions()) EXPECT_EQ(line.find(c.report), std::wstring::npos) << line;
    Hover(list, -1);
    list.OnListItemClick();
    // The index -1 appears as 4294967295 because it is logged as an unsigned 32-bit number. The
    // second count leaves out the class name and so also catches a line logged under another
    // list's name.
    EXPECT_EQ(log.Count(std::wstring(L"[") + c.name + L"::OnListItemClick]Invalid item index 4294967295"),
              c.invalidLines);
    EXPECT_EQ(log.Count(L"Invalid item index"), c.invalidLines);
    EXPECT_EQ(lx::plat::OpenMivoCommands().size(), 1u) << "no play without a row";
  };
  check(m_spPage->SportsList(), {L"BlankPanel_style_1", L"CSportsLiveListCtrl", L"体育视频播放", 1});
  check(m_spPage->GameList(), {L"BlankPanel_style_2", L"CGameLiveListCtrl", L"游戏视频播放", 0});
}

TEST_F(LiveListFrameTest, ALogoGoesToItsOwnRecordAfterTheRowsChanged) {
  // Holds the real logo back for 5 s while the test runs for about 200 ms. The one result that
  // reaches p2's record is the one handed in by hand below, with the old row index.
  lx::plat::SetPictureDelay(L"https://pic.test/p2_1.png", 5000);
  ShowPage();
  // p2 was row 2 when its logo was asked; now p1 is gone and p2 is row 1.
  Load({Item("p2", "3", "2026-12-27 12:00:10", "Y"), Item("p9", "3", "2026-12-27 13:00:00", "W")}, {});
  m_spPage->SwitchLiveListTab(TRUE);
  UiLoop::Instance().Advance(100);
  CSportsLiveListCtrl& list = m_spPage->SportsList();
  ASSERT_EQ(std::wstring(liveInterfaceHelper::GetPid(list.Items()[1].ItemData())), L"p2");
  // The index says row 2, where p9 now stands, and the text says p2, which is now row 1. The logo
  // has to follow the pid.
  CComPtr<PicDataNode> spNode = Player1LogoNode(L"p2", 2);
  list.OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), L"https://pic.test/p2_1.png", L"/pics/p2_1.png", 0);
  EXPECT_EQ(std::wstring(liveInterfaceHelper::GetPlayer1LogoLocalPath(list.Items()[1].ItemData())), L"/pics/p2_1.png");
  EXPECT_EQ(std::wstring(liveInterfaceHelper::GetPlayer1LogoLocalPath(list.Items()[2].ItemData())), L"")
      << "the record now at the old index is another programme's";
  // A pid that no row has. The index 2 is still a valid row, so falling back to it would give p9 a
  // stranger's logo. The result is dropped instead.
  spNode->SetText(L"p404");
  list.OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), L"https://pic.test/p404_1.png", L"/pics/x.png", 0);
  EXPECT_EQ(std::wstring(liveInterfaceHelper::GetPlayer1LogoLocalPath(list.Items()[2].ItemData())), L"");
}

// A layout that gives no root leaves the elements unbound; the lists are
// still fed and the page still registers its cache entry, once, however
// often the panel builds it again.
TEST_F(LiveListFrameTest, ABuildWithoutARootStillWiresTheListsAndTheCacheEntry) {
  // The fixture's own page is already registered, so the checks compare with this starting number
  // and not with fixed values.
  const std::size_t nEntries = lx::plat::PageAgeEntryCount();
  auto spPage = std::make_shared<CLiveListFrame>();
  CComQIPtr<IPwFrame> spParent(m_parent);
  std::vector<std::wstring> asserts;
  // Collects the asserts in place of the usual handling and returns 0, so that the build runs on
  // past the missing root. The handler refers to the local vector and is put back before the
  // function goes on to its checks.
  auto old = lx::plat::SetRkAssertHandler([&](const std::wstring& e, const std::wstring& f, int) {
    asserts.push_back(e + L" " + f);
    return 0;
  });
  lx::plat::PwFailCreate(__uuidof(IPwFrame));
  spPage->Create(spParent, 1);
  lx::plat::PwResetCreateFailures();
  lx::plat::SetRkAssertHandler(old);
  // The exact order follows the order in which the build binds its parts: the root frame, the two
  // tab buttons and their events, the two list views and the frame after them. Reordering these
  // steps in the page changes this list.
  EXPECT_EQ(asserts, (std::vector<std::wstring>{
                         L"m_pFrame PwWrapper/JtPwFrame", L"pParent PwWrapper/JtPwButton",
                         L"pParent PwWrapper/JtPwButton", L"!\"监听事件失败\" Voska/Pw/Include/UtilMsgEvt",
                         L"!\"监听事件失败\" Voska/Pw/Include/UtilMsgEvt", L"pParent PwWrapper/JtPwListView",
                         L"pParent PwWrapper/JtPwListView", L"pParent PwWrapper/JtPwFrame"}));
  EXPECT_FALSE(spPage->GetFrameElement());
  EXPECT_FALSE(spPage->SportsList().GetListView());
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), nEntries + 1);
  spPage->TVList().UpdatePage(FALSE);
  UiLoop::Instance().Advance(100);
  EXPECT_EQ(spPage->TVList().Items().size(), 1u) << "the TV list has its request helper";
  // Building the same object again, now with a root, binds the elements that were missing. The
  // entry count stays at one more than before, so the second build registers no second entry.
  spPage->Create(spParent, 1);
  ASSERT_TRUE(spPage->GetFrameElement());
  EXPECT_TRUE(spPage->SportsList().GetListView());
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), nEntries + 1);
  spPage.reset();
  EXPECT_EQ(lx::plat::PageAgeEntryCount(), nEntries);
}

TEST_F(LiveListFrameTest, EmptyAndFailedResultsWithoutRowsShowTheEmptyText) {
  struct Case {
    const char* name;
    int code;  // scripted for context "1"
    const wchar_t* text;
  };
  // Both ways of having no rows lead to the same text: an answer without items, and a request that
  // fails with code 3. The value -1 stands for no scripted code, and the loop puts it back at its
  // end so that later requests are answered normally.
  const Case cases[] = {{"nothing to show", -1, L"暂无游戏直播，小编也在努力寻找中~"},
                        {"failed", 3, L"暂无游戏直播，小编也在努力寻找中~"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load({Item("p1", "1", "2026-12-27 11:30:00", "X")}, {});
    lx::plat::SetModuleListContextResult(L"live", L"1", c.code);
    auto spPage = std::make_shared<CLiveListFrame>();
    CComQIPtr<IPwFrame> spParent(m_parent);
    spPage->Create(spParent, 1);
    ASSERT_TRUE(spPage->GetFrameElement());
    spPage->Show(5);
    // The tab is opened by a click here and not by a forced switch, so the click alone has to
    // start the request whose result is then shown.
    spPage->OnGameTabClick(nullptr);
    UiLoop::Instance().Advance(100);
    CJtPwFrame& empty = spPage->GameList().EmptyFrame();
    ASSERT_TRUE(empty.GetElement());

    EXPECT_TRUE(empty.IsShown());
    CComBSTR bstr;
    CComPtr<IPwFrame> spText;
    FindChild<IPwFrame>(empty.GetElement(), L"text", spText);
    spText->GetText(&bstr);
    EXPECT_EQ(std::wstring(bstr), c.text);
    RECT rc{};
    empty.GetMargin(&rc);
    EXPECT_EQ(rc.top, -90);
    lx::plat::SetModuleListContextResult(L"live", L"1", -1);
  }
}

// The sports list's page-load milestones go once per process for each kind
// of answer: a live page built again sends none.
TEST_F(LiveListFrameTest, SportsMilestonesGoOncePerProcessEvenAfterTheFrameIsRebuilt) {
  // Counts the records of the live page with the given flag: 0 for a failed answer and 1 for a
  // loaded one. Each comparison adds 0 or 1 to the sum.
  auto milestones = [](int nFlag) {
    int n = 0;
    for (const auto& r : lx::plat::StatRecords()) n += r.pageId == L"live" && r.a == nFlag;
    return n;
  };
  auto answer = [](CSportsLiveListCtrl& list, std::uint32_t uCode) {
    list.OnLiveRequestFinish(uCode);
    UiLoop::Instance().Advance(100);
  };
  ShowPage();
  // Earlier tests of this process may have set the marks; from here both are set.
  answer(m_spPage->SportsList(), 3);
  answer(m_spPage->SportsList(), 0);
  // Clears the records but not the process's marks. What is counted afterwards comes from the
  // rebuilt pages alone, and the result is the same whether this test runs by itself or after
  // others.
  lx::plat::ResetTaboraStat();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto spPage = std::make_shared<CLiveListFrame>();
    CComQIPtr<IPwFrame> spParent(m_parent);
    spPage->Create(spParent, 1);
    ASSERT_TRUE(spPage->GetFrameElement());
    answer(spPage->SportsList(), 3);
    answer(spPage->SportsList(), 0);
    EXPECT_EQ(milestones(0), 0) << "the failure mark is the process's";
    EXPECT_EQ(milestones(1), 0) << "the load mark is the process's";
  }
}

TEST_F(LiveListFrameTest, TheMatchStartRefreshesTheListsAndPageEventsFollowTheTab) {
  ShowPage();
  const std::size_t n = lx::plat::ModuleListRequests().size();
  // ShowPage has used 100 ms, so this step ends at 9.1 s, before the start of p2 at 12:00:10. The
  // next one ends at 10.6 s and passes it. The three extra requests show that all lists are
  // refreshed, not just the one with the match.
  UiLoop::Instance().Advance(9000);
  EXPECT_EQ(lx::plat::ModuleListRequests().size(), n);
  UiLoop::Instance().Advance(1500);
  EXPECT_EQ(lx::plat::ModuleListRequests().size(), n + 3) << "p2 starts at 12:00:10";
  lx::plat::ClearStatisticReports();
  m_spPage->OnNetConnectionChanged(VARIANT_FALSE);
  EXPECT_EQ(m_spPage->SportsList().m_nNetConnectionState, VARIANT_FALSE);
  EXPECT_EQ(m_spPage->GameList().m_nNetConnectionState, VARIANT_FALSE);
  EXPECT_EQ(m_spPage->TVList().m_nNetConnectionState, VARIANT_TRUE) << "the TV list has no list view";
  EXPECT_TRUE(m_spPage->HasColumnData());
}

}  // namespace
namespace {

// Each cycle files a new "live" object: a refresh shows what the server
// sends now in every list, and a later visit of the tab finds that data
// current and asks for nothing.
TEST_F(LiveListFrameTest, TheMatchStartRefreshShowsTheNewPageDataInEveryList) {
  ShowPage();
  // Replaces the page data while the old rows are still shown. Nothing asks for it until p2's
  // start time passes, so rows with p7 and g5 can have come only from that refresh.
  Load({Item("p2", "1", "2026-12-27 12:00:10", "Y"), Item("p7", "3", "2026-12-27 21:00:00", "W")},
       {Item("g5", "3", "2026-12-27 22:00:00", nullptr)});
  UiLoop::Instance().Advance(10500);
  // Day headers are left out because they have no record from which a pid could be read. What
  // remains is the order of the programmes.
  const auto pids = [](const CLiveListCtrlBase& list) {
    std::vector<std::wstring> out;
    for (const auto& item : list.Items())
      if (item.m_nStyle != LiveStyle_DayHeader) out.emplace_back(liveInterfaceHelper::GetPid(item.ItemData()));
    return out;
  };
  EXPECT_EQ(pids(m_spPage->SportsList()), (std::vector<std::wstring>{L"p2", L"p7"}));
  EXPECT_EQ(pids(m_spPage->GameList()), (std::vector<std::wstring>{L"g5"}));
  const std::size_t n = lx::plat::ModuleListRequests().size();
  // The switch is not forced, so it asks only for data that is out of date. The lists have just
  // been refreshed, which is why the number of requests must not change.
  m_spPage->SwitchLiveListTab(FALSE);
  UiLoop::Instance().Advance(100);
  EXPECT_EQ(lx::plat::ModuleListRequests().size(), n) << "the lists hold the current data";
  EXPECT_EQ(pids(m_spPage->SportsList()), (std::vector<std::wstring>{L"p2", L"p7"}));
}

TEST_F(LiveListFrameTest, ARefillKeepsTheHoveredRowForTheButtonsOfThePointer) {
  ShowPage();
  CSportsLiveListCtrl& list = m_spPage->SportsList();
  // Logged out, a click on the favourite button has one plain effect, the login command. That
  // makes it an easy sign that the button still finds its row.
  lx::plat::SetLoginState(0, false);
  CComPtr<IPwElement> spButton = Child(Row(list, 2), L"btnFavorite_style_1");
  // This moves the test pointer over the real element, unlike the fixture's own Hover, which calls
  // the list's handler. The refill has to keep a hot row that came from the pointer, as no new
  // move follows to set it again.
  lx::testing::Hover(spButton);
  ASSERT_EQ(list.HotItem(), 2);
  // A refresh replaces the rows while the pointer stays.
  m_spPage->SwitchLiveListTab(TRUE);
  UiLoop::Instance().Advance(100);
  EXPECT_EQ(list.HotItem(), 2);
  lx::plat::ClearOpenMivoCommands();
  // The element was fetched before the refill and is clicked after it. The command arrives only if
  // the element is still in use and the list still has its hot row; with the hot row lost, the
  // click would end without a command.
  lx::testing::Click(spButton);
  EXPECT_EQ(lx::plat::OpenMivoCommands(), (std::vector<std::wstring>{L"mivo://sso/login=1&parent=main"}));
}

}  // namespace

TEST_F(LiveListFrameTest, ALogoForARowScrolledOutOfViewGoesToThatRowAlone) {
  std::vector<std::string> sports;
  for (int i = 1; i <= 12; ++i)
    sports.push_back(Item("m" + std::to_string(i), "3", "2026-12-27 20:00:00", "Q"));
  // The logos would need 5 s and the test runs for some 300 ms, so no picture arrives by itself.
  // The only logo in play is the one handed in for m1.
  for (int i = 1; i <= 12; ++i) lx::plat::SetPictureDelay(L"https://pic.test/m" + std::to_wstring(i) + L"_1.png", 5000);
  Load(sports, {});
  ShowPage();
  CSportsLiveListCtrl& list = m_spPage->SportsList();
  ASSERT_EQ(13u, list.Items().size());  // the day header and twelve matches
  LONG nBuilt = 0;
  // An element exists for each of the 13 items, whether it is in view or not. If rows shared their
  // elements, a logo set on m1's element could turn up on the row that had taken it over.
  for (int i = 0; i < 13; ++i) nBuilt += Row(list, i) ? 1 : 0;
  EXPECT_EQ(nBuilt, 13) << "every row keeps its own element";
  ASSERT_TRUE(Row(list, 1));
  CComQIPtr<IPwElement> spView(list.GetListView());
  lx::testing::ScrollToBottom(spView);
  UiLoop::Instance().Advance(100);
  // m1's logo arrives after its row scrolled out of view.
  CComPtr<PicDataNode> spNode = Player1LogoNode(L"m1", 1);
  // The result must reach the record even though the row is out of view. It is checked in the
  // record first, then on the other rows' elements, and at last on m1's own row after scrolling
  // back.
  list.OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), L"https://pic.test/m1_1.png", L"/pics/m1_1.png", 0);
  EXPECT_EQ(std::wstring(liveInterfaceHelper::GetPlayer1LogoLocalPath(list.Items()[1].ItemData())), L"/pics/m1_1.png");
  for (int i = 2; i < 13; ++i)
    if (CComPtr<IPwElement> spRow = Row(list, i)) {
      EXPECT_NE(Player1Logo(spRow), L"/pics/m1_1.png") << "row " << i << " shows m1's logo";
    }
  // Back at the top, m1's row shows its own logo again.
  lx::testing::ScrollBy(spView, -100000);
  UiLoop::Instance().Advance(100);
  EXPECT_EQ(Player1Logo(Row(list, 1)), L"/pics/m1_1.png");
}
