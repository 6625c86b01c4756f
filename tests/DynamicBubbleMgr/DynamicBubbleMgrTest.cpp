#include "DynamicBubbleMgr/DynamicBubbleMgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <thread>

#include "DynamicBubbleMgr/BubbleTestSupport.h"
#include "tallow/testing/PlatformFixture.h"
#include "zr/loopback/LoopbackHttpServer.h"
#include "StorePanel/TabListCtrl.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/TaskPool.h"
#include "ledger/PopupWindows.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "scrivo/LogSink.h"
#include "tallow/Config.h"
#include "tallow/ElementReporter.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "tallow/Tallow.h"
#include "win/CrtRandom.h"
#include "win/PrivateProfile.h"
#include "win/ShellFolder.h"
#include "win/Windows.h"

using lx::plat::UiLoop;
using lx::plat::LoopbackHttpServer;
using lx::testing::Utc;

namespace {

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::string Bubble(int id, int level, int sleepDay, const std::string& text, const std::string& extra = "") {
  return "{\"f_enable\":1,\"f_id\":" + std::to_string(id) + ",\"f_level\":" + std::to_string(level) +
         ",\"f_channel_eng_name\":\"tv\",\"f_channel_chn_name\":\"x\",\"f_bubble_name\":\"new\",\"f_text\":\"" + text +
         "\",\"f_bubble_type\":1,\"f_sleep_day\":" + std::to_string(sleepDay) + ",\"f_start_time\":\"" +
         Utc(Now() - 3600) + "\",\"f_stop_time\":\"" + Utc(Now() + 3600) + "\"" + extra + "}";
}
std::string Doc(const std::vector<std::string>& items) {
  std::string s = R"({"data":[)";
  for (size_t i = 0; i < items.size(); ++i) s += (i ? "," : "") + items[i];
  return s + "]}";
}

DynamicBubbleInfo Record(int id, int level, int sleepDay, std::int64_t start, std::int64_t stop) {
  DynamicBubbleInfo info;
  info.nId = id;
  info.nLevel = level;
  info.nSleepDay = sleepDay;
  info.llStartTime = start;
  info.llStopTime = stop;
  info.bstrText = L"text";
  return info;
}

class FakeTabList : public ITabListInfo {
 public:
  IPwElement* GetItemFrame(int) override { return nullptr; }
  void SetBubbleChannel(BSTR bstrChannel) override {
    calls.push_back(bstrChannel ? bstrChannel : L"");
    SysFreeString(bstrChannel);
  }
  std::vector<std::wstring> calls;
};

class DynamicBubbleMgrTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Requests, retries among them, go out from the UI thread only.
    UiLoop::Instance().SetThreadCheck(true);
    m_hDlg = m_hMainDialog;
    SetForegroundWindow(m_hDlg);
    m_dir = std::filesystem::temp_directory_path() / ("bubble-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    lx::plat::SetAppDataFolder(m_dir.string());
    lx::plat::SetLiveServerUrl(L"URL_PC_PAGE_BUBBLE", m_server.WideUrl("/bubble"));
    lx::plat::SetLiveServerUrl(L"URL_PC_PAGE_BUBBLE_TEST", m_server.WideUrl("/bubble-test"));
  }
  void TearDown() override {
    lx::plat::WaitAllIdle();
    m_spMgr.reset();
    lx::plat::WaitAllIdle();
    UiLoop::Instance().Reset(true);
    std::filesystem::remove_all(m_dir);
    PlatformFixture::TearDown();
  }

  void Start() {
    m_spMgr = std::make_shared<CDynamicBubbleMgr>();
    m_spMgr->Init(&m_tabs);
    m_spMgr->SwitchTimerFlush(TRUE);
    Settle();
  }
  // Network, workers and the UI loop until all are quiet.
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      lx::plat::WaitAllIdle();
      UiLoop::Instance().PumpUntilIdle();
    }
  }
  // What the tab list does on a channel: place and show.
  void PlaceAndShow() {
    m_spMgr->SetBubblePos(100, 200);
    m_spMgr->ShowBubble(TRUE);
    Settle();
  }
  std::wstring LastShow(int id) {
    wchar_t sz[64] = {};
    GetPrivateProfileStringW((L"ID_" + std::to_wstring(id)).c_str(), L"LastShowTime", L"", sz, 64,
                             CDynamicBubbleMgr::GetBubbleIniPath().c_str());
    return sz;
  }
  bool Visible(int layout) { return m_spMgr->GetBubbleWnd(layout)->IsVisible() != FALSE; }
  size_t Count(const std::string& part) { return m_log.Count(lx::Utf8ToWide(part)); }

  LoopbackHttpServer m_server;
  lx::plat::LogCapture m_log;
  FakeTabList m_tabs;
  HWND m_hDlg = nullptr;
  std::filesystem::path m_dir;
  std::shared_ptr<CDynamicBubbleMgr> m_spMgr;
};

TEST_F(DynamicBubbleMgrTest, UtcTimeTextParsesOnlyTheWholeForm) {
  struct Case {
    const char* text;
    std::int64_t expected;
  } cases[] = {
      {"2024-05-01T08:00:00Z", 1714550400}, {"1970-01-01T00:00:00Z", 0},   {"2030-01-01T00:00:00Z", 1893456000},
      {"2024-05-01T08:00:00", -1},          {"2024-05-01T08:00:00Zx", -1}, {"2024-05-01 08:00:00Z", -1},
      {"", -1},                             {"2024-13-01T08:00:00Z", -1},  {"yesterday", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.expected, CDynamicBubbleMgr::ParseUtcTimeText(c.text));
  }
}

TEST_F(DynamicBubbleMgrTest, BrokenDocumentsFailAndLeaveTheRecordsAlone) {
  const char* docs[] = {
      "",
      "not json",
      R"({"data":)",
      R"({"data":[{"f_enable":1,"f_id":1)",
      R"([1,2])",
      R"({"nodata":[]})",
      R"({"data":{}})",
      R"({"data":"x"})",
      R"({"data":[1]})",
      R"({"data":[{"f_enable":"yes","f_id":1}]})",
      R"({"data":[{"f_enable":1,"f_id":"one","f_start_time":"2024-05-01T08:00:00Z"}]})",
      R"({"data":[{"f_enable":1,"f_id":1,"f_text":[5],"f_start_time":"2024-05-01T08:00:00Z"}]})",
      R"({"data":[{"f_enable":1,"f_id":1,"f_start_time":{"t":7}}]})",
      R"({"data":[{"f_enable":1,"f_id":1,"f_sleep_day":1e40,"f_start_time":"2024-05-01T08:00:00Z"}]})",
  };
  for (const char* doc : docs) {
    SCOPED_TRACE(doc);
    std::vector<DynamicBubbleInfo> records(1);
    records[0].nId = 77;
    EXPECT_FALSE(CDynamicBubbleMgr::_parseJsonData(doc, std::strlen(doc), &records));
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(77, records[0].nId);
  }
}

// A bubble list from the server keeps to the bounds of an outside document:
// a long text is cut where it comes in, a list past them is refused and
// logged under the reader's name.
TEST_F(DynamicBubbleMgrTest, AListBeyondItsBoundsIsRefusedAndLongTextsAreCut) {
  const std::string bubble = R"({"f_enable":1,"f_id":3,"f_start_time":"2024-05-01T08:00:00Z","f_text":")";
  struct Case {
    const char* what;
    std::string doc;
    bool bRead;
    std::size_t textChars;  // of the first record's text, when read
    const wchar_t* logged;
  } cases[] = {
      {"a text of a megabyte", Doc({bubble + std::string(1 << 20, 't') + "\"}"}), true, 4096, nullptr},
      {"a short text", Doc({bubble + "tea\"}"}), true, 3, nullptr},
      {"too many values", Doc(std::vector<std::string>(530000, "{}")), false, 0, L"more than 1048576 values"},
      {"too large", Doc({bubble + std::string(17 << 20, 't') + "\"}"}), false, 0, L"larger than 16777216 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::LogCapture log;
    std::vector<DynamicBubbleInfo> records;
    EXPECT_EQ(c.bRead, CDynamicBubbleMgr::_parseJsonData(c.doc.data(), c.doc.size(), &records));
    if (c.bRead) {
      ASSERT_EQ(1u, records.size());
      EXPECT_EQ(c.textChars, records[0].bstrText.Length());
    }
    EXPECT_EQ(c.logged ? 1u : 0u,
              log.Count(std::wstring(L"[CDynamicBubbleMgr::_parseJsonData] JSON refused (") +
                        std::to_wstring(c.doc.size()) + L" bytes): " + (c.logged ? c.logged : L"")));
  }
}

// A number or a bool where a text is expected reads as its text: the odd
// record is kept or dropped on its own and the list stands.
TEST_F(DynamicBubbleMgrTest, NumbersAndBoolsInTextFieldsReadAsTheirText) {
  const std::string doc = Doc({
      R"({"f_enable":1,"f_id":1,"f_text":5,"f_bubble_name":true,"f_channel_eng_name":12,"f_channel_chn_name":3.5,"f_jump_addr":false,"f_start_time":"2024-05-01T08:00:00Z"})",
      R"({"f_enable":1,"f_id":2,"f_start_time":7})",
      R"({"f_enable":1,"f_id":3,"f_text":"tea","f_start_time":"2024-05-01T08:00:00Z","f_stop_time":20240502})",
  });
  std::vector<DynamicBubbleInfo> records;
  ASSERT_TRUE(CDynamicBubbleMgr::_parseJsonData(doc.data(), doc.size(), &records));
  ASSERT_EQ(2u, records.size());
  EXPECT_EQ(1, records[0].nId);
  EXPECT_EQ(std::wstring(L"5"), records[0].bstrText.m_str);
  EXPECT_EQ(std::wstring(L"true"), records[0].bstrBubbleName.m_str);
  EXPECT_EQ(std::wstring(L"12"), records[0].bstrChannel.m_str);
  EXPECT_EQ(std::wstring(L"false"), records[0].bstrJumpAddr.m_str);
  EXPECT_EQ(3, records[1].nId);
  EXPECT_EQ(std::wstring(L"tea"), records[1].bstrText.m_str);
  EXPECT_EQ(-1, records[1].llStopTime);
}

TEST_F(DynamicBubbleMgrTest, RecordsKeepTheirFieldsAndDisabledOrUntimedOnesAreDropped) {
  const std::string doc = Doc({
      R"({"f_enable":1,"f_id":5,"f_level":2,"f_channel_eng_name":"tv","f_bubble_name":"\u65b0","f_text":"hello","f_bubble_type":3,"f_jump_addr":"https://a.test/x","f_sleep_day":4,"f_start_time":"2024-05-01T08:00:00Z","f_stop_time":"2024-05-02T08:00:00Z"})",
      "null",
      R"({"f_enable":1,"f_id":6,"f_jump_addr":null,"f_start_time":"2024-05-01T08:00:00Z"})",
      R"({"f_enable":0,"f_id":7,"f_start_time":"2024-05-01T08:00:00Z"})",
      R"({"f_id":8,"f_start_time":"2024-05-01T08:00:00Z"})",
      R"({"f_enable":1,"f_id":9,"f_start_time":""})",
      R"({"f_enable":1,"f_id":10,"f_start_time":"1970-01-01T00:00:00Z"})",
      R"({"f_enable":1,"f_id":11})",
  });
  std::vector<DynamicBubbleInfo> records;
  ASSERT_TRUE(CDynamicBubbleMgr::_parseJsonData(doc.data(), doc.size(), &records));
  ASSERT_EQ(2u, records.size());
  EXPECT_EQ(5, records[0].nId);
  EXPECT_EQ(2, records[0].nLevel);
  EXPECT_EQ(4, records[0].nSleepDay);
  EXPECT_EQ(3, records[0].nBubbleType);
  EXPECT_EQ(std::wstring(L"tv"), records[0].bstrChannel.m_str);
  EXPECT_EQ(std::wstring(L"\u65B0"), records[0].bstrBubbleName.m_str);
  EXPECT_EQ(std::wstring(L"https://a.test/x"), records[0].bstrJumpAddr.m_str);
  EXPECT_EQ(1714550400, records[0].llStartTime);
  EXPECT_EQ(1714636800, records[0].llStopTime);
  EXPECT_EQ(6, records[1].nId);
  EXPECT_EQ(0u, records[1].bstrJumpAddr.Length());
  const std::string empty = R"({"data":[]})";
  EXPECT_TRUE(CDynamicBubbleMgr::_parseJsonData(empty.data(), empty.size(), &records));
  EXPECT_TRUE(records.empty());
}

TEST_F(DynamicBubbleMgrTest, ChoiceFollowsTimeWindowSleepDaysAndLevel) {
  const std::int64_t now = 2000000000;
  const std::wstring ini = (m_dir / "choice.ini").wstring();
  auto lastShow = [&](int id, std::int64_t t) {
    WritePrivateProfileStringW((L"ID_" + std::to_wstring(id)).c_str(), L"LastShowTime", std::to_wstring(t).c_str(),
                               ini.c_str());
  };
  lastShow(20, now - 86399);  // one sleep day not yet over
  lastShow(21, now - 86400);  // just over
  lastShow(22, now - 1);      // 30000 days: the 32-bit product is negative
  lastShow(23, now - 1);
  lastShow(29, now + 86400);  // a clock put back: the last show lies ahead
  lastShow(30, now + 86401);
  lastShow(24, now);
  WritePrivateProfileStringW(L"ID_25", L"LastShowTime", L"garbage", ini.c_str());
  lastShow(26, INT64_MIN);  // now minus it is past 64 bits
  lastShow(27, INT64_MIN + 1);
  lastShow(28, INT64_MAX);
  struct Case {
    const char* name;
    std::vector<DynamicBubbleInfo> records;
    BOOL bSwitch;
    int expected;
  } cases[] = {
      {"none", {}, TRUE, -1},
      {"inside the window, bounds inclusive", {Record(1, 1, 1, now, now)}, FALSE, 0},
      {"not started", {Record(1, 1, 1, now + 1, now + 100)}, TRUE, -1},
      {"stopped", {Record(1, 1, 1, now - 100, now - 1)}, TRUE, -1},
      {"no sleep days on a timer flush", {Record(1, 1, 0, now - 1, now + 1)}, FALSE, -1},
      {"no sleep days on the switch flush", {Record(1, 1, 0, now - 1, now + 1)}, TRUE, 0},
      {"sleep day not over", {Record(20, 1, 1, now - 1, now + 1)}, FALSE, -1},
      {"sleep day over", {Record(21, 1, 1, now - 1, now + 1)}, FALSE, 0},
      {"24855 days hold it back", {Record(22, 1, 24855, now - 1, now + 1)}, FALSE, -1},
      {"30000 days wrap to a negative product", {Record(22, 1, 30000, now - 1, now + 1)}, FALSE, 0},
      {"negative sleep days", {Record(23, 1, -5, now - 1, now + 1)}, FALSE, 0},
      {"negative sleep days allow a last show ahead by as many days", {Record(29, 1, -1, now - 1, now + 1)}, FALSE, 0},
      {"a last show further ahead than the negative days", {Record(30, 1, -1, now - 1, now + 1)}, FALSE, -1},
      {"no sleep days and a last show ahead", {Record(29, 1, 0, now - 1, now + 1)}, TRUE, -1},
      {"unreadable last show counts as never", {Record(25, 1, 3, now - 1, now + 1)}, FALSE, 0},
      {"the least 64-bit last show is long ago", {Record(26, 1, 3, now - 1, now + 1)}, FALSE, 0},
      {"one above the least is long ago", {Record(27, 1, 3, now - 1, now + 1)}, FALSE, 0},
      {"a last show far ahead holds it back", {Record(28, 1, 3, now - 1, now + 1)}, FALSE, -1},
      {"smaller level wins", {Record(1, 2, 1, now - 1, now + 1), Record(2, 1, 1, now - 1, now + 1)}, FALSE, 1},
      {"smaller level first", {Record(1, 1, 1, now - 1, now + 1), Record(2, 2, 1, now - 1, now + 1)}, FALSE, 0},
      {"equal levels: the later", {Record(1, 1, 1, now - 1, now + 1), Record(2, 1, 1, now - 1, now + 1)}, FALSE, 1},
      {"ineligible best skipped",
       {Record(1, 3, 1, now - 1, now + 1), Record(24, 1, 1, now - 1, now + 1)}, FALSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, CDynamicBubbleMgr::_ChooseBubble(c.records, c.bSwitch, now, ini));
  }
}

TEST_F(DynamicBubbleMgrTest, AShownBubbleIsRememberedReportedAndClosedAfterFiveSeconds) {
  m_server.Serve("/bubble", LoopbackHttpServer::Json(Doc({Bubble(1024, 1, 1, "0123456789", R"(,"f_jump_addr":"https://a.test/j")")})));
  Start();
  ASSERT_EQ(std::vector<std::wstring>{L"tv"}, m_tabs.calls);
  EXPECT_EQ(1, m_server.Hits("/bubble"));
  EXPECT_FALSE(Visible(0));
  PlaceAndShow();
  EXPECT_TRUE(Visible(0));
  EXPECT_FALSE(Visible(1));
  RECT rc{};
  GetWindowRect(m_spMgr->GetBubbleWnd(0)->GetHwnd(), &rc);
  EXPECT_EQ(105, rc.left);
  EXPECT_EQ(162, rc.top);
  const std::int64_t shown = std::stoll(LastShow(1024));
  EXPECT_LE(std::abs(shown - Now()), 5);
  const auto reports = lx::plat::StatisticReports();
  ASSERT_EQ(1u, reports.size());
  EXPECT_EQ((std::vector<std::wstring>{L"channel_page", L"channel_public_page", L"left_navigation", L"new", L"click",
                                       L"choice"}),
            reports[0].texts);

  // A second show of the same bubble reports and writes nothing more.
  WritePrivateProfileStringW(L"ID_1024", L"LastShowTime", L"1", CDynamicBubbleMgr::GetBubbleIniPath().c_str());
  m_spMgr->ShowBubble(TRUE);
  Settle();
  EXPECT_EQ(L"1", LastShow(1024));
  EXPECT_EQ(1u, lx::plat::StatisticReports().size());

  UiLoop::Instance().Advance(4999);
  EXPECT_TRUE(Visible(0));
  UiLoop::Instance().Advance(1);
  EXPECT_FALSE(Visible(0));
  EXPECT_EQ((std::vector<std::wstring>{L"tv", L""}), m_tabs.calls);
}

// The time window and the last show are read on the C runtime's clock,
// which a host run fixes: a bubble of that day shows whatever the real date.
TEST_F(DynamicBubbleMgrTest, TheTimeWindowAndTheLastShowFollowTheRuntimesClock) {
  constexpr std::int64_t kNoon = 1714564800;  // 2024-05-01 12:00 UTC
  lx::plat::SetCrtClock([] { return kNoon; });
  const std::string record = "{\"f_enable\":1,\"f_id\":7,\"f_level\":1,\"f_channel_eng_name\":\"tv\","
                             "\"f_bubble_name\":\"new\",\"f_text\":\"short\",\"f_bubble_type\":1,\"f_sleep_day\":1,"
                             "\"f_start_time\":\"" + Utc(kNoon - 3600) + "\",\"f_stop_time\":\"" + Utc(kNoon + 3600) + "\"}";
  m_server.Serve("/bubble", LoopbackHttpServer::Json(Doc({record})));
  Start();
  PlaceAndShow();
  EXPECT_TRUE(Visible(0));
  EXPECT_EQ(LastShow(7), std::to_wstring(kNoon));
}

TEST_F(DynamicBubbleMgrTest, TheBubbleStaysWhileHoveredAndClosesAtTheNextTickAfter) {
  m_server.Serve("/bubble", LoopbackHttpServer::Json(Doc({Bubble(1, 1, 1, "0123456789abcdefghijk")})));
  Start();
  PlaceAndShow();
  ASSERT_TRUE(Visible(1));
  IPwElement* pWnd = m_spMgr->GetBubbleWnd(1)->GetElement();
  lx::testing::Hover(lx::testing::FindByPath(pWnd, L"bubble_type"));
  UiLoop::Instance().Advance(10000);
  EXPECT_TRUE(Visible(1));
  lx::testing::Leave(pWnd);
  UiLoop::Instance().Advance(4999);
  EXPECT_TRUE(Visible(1));
  UiLoop::Instance().Advance(1);
  EXPECT_FALSE(Visible(1));
  EXPECT_EQ((std::vector<std::wstring>{L"tv", L""}), m_tabs.calls);
}

TEST_F(DynamicBubbleMgrTest, NotInTheForegroundNothingShowsAndNothingIsWritten) {
  m_server.Serve("/bubble", LoopbackHttpServer::Json(Doc({Bubble(3, 1, 1, "short")})));
  Start();
  SetForegroundWindow(lx::plat::GetHostPlayerDialog());
  PlaceAndShow();
  EXPECT_FALSE(Visible(0));
  EXPECT_EQ(L"", LastShow(3));
}

TEST_F(DynamicBubbleMgrTest, SleepDaysHoldABubbleBackAcrossManagers) {
  m_server.Serve("/bubble", LoopbackHttpServer::Json(Doc({Bubble(7, 1, 1, "short")})));
  Start();
  PlaceAndShow();
  ASSERT_NE(L"", LastShow(7));
  m_spMgr.reset();
  Settle();
  m_tabs.calls.clear();
  Start();  // a new run reads the same bubble.ini
  EXPECT_TRUE(m_tabs.calls.empty());
  EXPECT_EQ(2, m_server.Hits("/bubble"));
}

TEST_F(DynamicBubbleMgrTest, ANoSleepBubbleShowsOnlyOnTheSwitchFlush) {
  m_server.Serve("/bubble", LoopbackHttpServer::Json(Doc({Bubble(9, 1, 0, "short")})));
  lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"Bubble", L"Timer", L"60000");
  Start();
  EXPECT_EQ(std::vector<std::wstring>{L"tv"}, m_tabs.calls);
  m_tabs.calls.clear();
  UiLoop::Instance().Advance(60000);
  Settle();
  EXPECT_EQ(2, m_server.Hits("/bubble"));
  EXPECT_TRUE(m_tabs.calls.empty());
}

TEST_F(DynamicBubbleMgrTest, TheFlushPeriodIsTheConfiguredOneAndTheDefaultForNone) {
  m_server.Serve("/bubble", LoopbackHttpServer::Json(Doc({})));
  struct Case {
    const wchar_t* timer;
    UINT advance;
    int hits;  // requests after the switch flush and the advance
  };
  const Case cases[] = {{L"500", 499, 1},   {L"500", 500, 2},       {L"500", 1500, 4},
                        {L"0", 1000, 1},    {L"0", 3600000, 2},     {L"-5", 3600000, 1},
                        {L"-1", 4294967294u, 1}, {L"-1", 4294967295u, 2},
                        {L"60000", 59999, 1}, {L"60000", 60000, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.timer) + " " + std::to_string(c.advance));
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"Bubble", L"Timer", c.timer);
    const int before = m_server.Hits("/bubble");
    Start();
    UiLoop::Instance().Advance(c.advance);
    Settle();
    EXPECT_EQ(c.hits, m_server.Hits("/bubble") - before);
    m_spMgr.reset();
    Settle();
  }
}

TEST_F(DynamicBubbleMgrTest, FailedRequestsAreRetriedTwiceInTheManagersLife) {
  m_server.Serve("/bubble", LoopbackHttpServer::Json("{}", 500));
  Start();
  EXPECT_EQ(3, m_server.Hits("/bubble"));
  EXPECT_EQ(2u, Count("频道气泡失败，发起重试请求。"));
  EXPECT_EQ(1u, Count("CDynamicBubbleMgr error major["));
  m_spMgr->FlushBubbleData(FALSE);
  Settle();
  EXPECT_EQ(4, m_server.Hits("/bubble"));
  EXPECT_EQ(2u, Count("频道气泡失败，发起重试请求。"));
  EXPECT_TRUE(m_tabs.calls.empty());
}

// A bubble already chosen is shown even when a newer request starts before
// its show step reaches the UI thread; the newer answer chooses nothing.
TEST_F(DynamicBubbleMgrTest, AChosenBubbleShowsThoughANewerRequestStartedSince) {
  m_server.Serve("/bubble", {LoopbackHttpServer::Json(Doc({Bubble(1024, 1, 1, "0123456789")})),
                              LoopbackHttpServer::Json(Doc({}))});
  m_spMgr = std::make_shared<CDynamicBubbleMgr>();
  m_spMgr->Init(&m_tabs);
  m_spMgr->SwitchTimerFlush(TRUE);
  // The show step stays held for the UI loop until the workers are waited for.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!(Count("bubble type is 1") == 1 && lx::plat::WorkersIdle())) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(m_tabs.calls.empty());
  m_spMgr->FlushBubbleData(FALSE);
  Settle();
  EXPECT_EQ(2, m_server.Hits("/bubble"));
  EXPECT_EQ(std::vector<std::wstring>{L"tv"}, m_tabs.calls);
}

TEST_F(DynamicBubbleMgrTest, AMalformedAnswerShowsNothingAndLogsTheFailure) {
  m_server.Serve("/bubble", LoopbackHttpServer::Json(R"({"data":[{"f_enable":1,"f_id":)"));
  Start();
  EXPECT_EQ(1u, Count("bubble json parse failed!"));
  EXPECT_TRUE(m_tabs.calls.empty());
}

TEST_F(DynamicBubbleMgrTest, AClickRunsTheJumpAddressAndTheCloseButtonDoesNot) {
  struct Case {
    const char* target;
    const char* extra;
    std::vector<std::wstring> commands;
  } cases[] = {
      {"bubble_info", R"(,"f_jump_addr":"https://a.test/j")", {L"https://a.test/j"}},
      {"btn_close", R"(,"f_jump_addr":"https://a.test/j")", {}},
      {"bubble_info", "", {}},
      {"bubble_info", R"(,"f_jump_addr":"mivo://openchannel/tab=tv")", {L"mivo://openchannel/tab=tv"}},
      // The server's address opens only as a web page or an allowed command.
      {"bubble_info", R"x(,"f_jump_addr":"javascript:alert(1)")x", {}},
      {"bubble_info", R"(,"f_jump_addr":"file:///etc/passwd")", {}},
      {"bubble_info", R"(,"f_jump_addr":"mivo://unknowncmd/x=1")", {}},
      {"bubble_info", R"(,"f_jump_addr":"mivoex://download/x=1")", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + c.extra);
    m_log.Clear();
    lx::plat::ResetOpenMivo();
    m_tabs.calls.clear();
    std::filesystem::remove(CDynamicBubbleMgr::GetBubbleIniPath());
    m_server.Serve("/bubble", LoopbackHttpServer::Json(Doc({Bubble(11, 1, 1, "short", c.extra)})));
    Start();
    PlaceAndShow();
    ASSERT_TRUE(Visible(0));
    lx::testing::Click(lx::testing::FindByPath(m_spMgr->GetBubbleWnd(0)->GetElement(), lx::Utf8ToWide(c.target)));
    Settle();
    EXPECT_EQ(c.commands, lx::plat::OpenMivoCommands());
    const bool bRefused = c.commands.empty() && std::string(c.target) == "bubble_info" && *c.extra;
    EXPECT_EQ(bRefused, m_log.Contains(L"[CDynamicBubbleWnd::OnMessage] refused command = "));
    EXPECT_EQ((std::vector<std::wstring>{L"tv", L""}), m_tabs.calls);
    EXPECT_FALSE(m_spMgr->GetBubbleWnd(0)->IsVisible());
    m_spMgr.reset();
    Settle();
  }
}

// Both windows go with the manager: out of the host's popup list and torn
// down, no element of theirs left.
TEST_F(DynamicBubbleMgrTest, TheWindowsLeaveTheHostsPopupListWithTheManager) {
  const long nElements = lx::plat::PwLiveElementCount();
  m_spMgr = std::make_shared<CDynamicBubbleMgr>();
  m_spMgr->Init(&m_tabs);
  EXPECT_EQ(2u, lx::plat::MivoDlgPopupWindows().size());
  EXPECT_GT(lx::plat::PwLiveElementCount(), nElements);
  m_spMgr.reset();
  EXPECT_TRUE(lx::plat::MivoDlgPopupWindows().empty());
  EXPECT_EQ(nElements, lx::plat::PwLiveElementCount());
}

// A click closes the bubble's window; a later flush shows its bubble in the
// window made again.
TEST_F(DynamicBubbleMgrTest, AfterAClickALaterBubbleShowsAgain) {
  m_server.Serve("/bubble", LoopbackHttpServer::Json(Doc({Bubble(11, 1, 1, "short")})));
  Start();
  PlaceAndShow();
  ASSERT_TRUE(Visible(0));
  lx::testing::Click(lx::testing::FindByPath(m_spMgr->GetBubbleWnd(0)->GetElement(), L"bubble_info"));
  Settle();
  EXPECT_FALSE(Visible(0));
  m_server.Serve("/bubble", LoopbackHttpServer::Json(Doc({Bubble(12, 1, 1, "other")})));
  m_spMgr->OnTimer(11);
  Settle();
  EXPECT_EQ((std::vector<std::wstring>{L"tv", L"", L"tv"}), m_tabs.calls);
  PlaceAndShow();
  EXPECT_TRUE(Visible(0));
  CComQIPtr<IPwFrame> spText(lx::testing::FindByPath(m_spMgr->GetBubbleWnd(0)->GetElement(), L"bubble_info").p);
  ASSERT_TRUE(spText);
  CComBSTR bstrText;
  spText->GetText(&bstrText);
  EXPECT_EQ(std::wstring(L"other"), std::wstring(bstrText.m_str ? bstrText.m_str : L""));
}

}  // namespace
