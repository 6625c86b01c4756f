// The hot-spots player manager: the play command of a card, each player
// event's effect (error texts, buffering text, half way, the watchdog), the
// move to the next card at the end, the host's topics and the pool.
#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

#include "StoreTesting/ElementReaders.h"
#include "com/Text.h"

#include "basalt/RkData.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerManager.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ledger/CommonInfo.h"
#include "mivobase/MivoBase.h"
#include "sorrel/MediaCatalog.h"
#include "sorrel/VortaPlayer.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "StoreTesting/PlayerHostTestSupport.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "scrivo/LogSink.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/Statistic.h"

namespace {

using namespace LxPlayer;

// An event of the kit, made by the test.
class TestEvent : public ICoreEvent {
 public:
  TestEvent(int type, std::vector<std::int32_t> payload, int code = 0) : m_type(type), m_payload(payload), m_code(code) {}
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The count is fixed because the event is a local of Feed and ends when Feed returns, whatever
  // references were taken. A handler has to read what it needs during the call.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  int GetType() override { return m_type; }
  ErrorRecord GetErrorRecord() override { return ErrorRecord{0, m_code, 0}; }
  // Gives the payload only to a reader that asks for exactly its size in bytes: a progress event
  // holds one 32-bit number, so n must be 4, and a download event with five numbers needs 20. For
  // any other n it returns 1 and leaves p untouched; 0 means success.
  int ReadPayload(void* p, int n) override {
    if (n != static_cast<int>(m_payload.size() * 4)) return 1;
    std::memcpy(p, m_payload.data(), m_payload.size() * 4);
    return 0;
  }

 private:
  int m_type;
  std::vector<std::int32_t> m_payload;
  int m_code;
};

class PageDouble : public IChannelPageCallBack {
 public:
  std::function<void(int, int)> onSetPlayerIndex;
  std::vector<std::wstring> calls;
  IPwElement* pFrame = nullptr;
  int offset = -1;
  int count = 10;
  IPwElement* GetPageFrame() override { return pFrame; }
  BOOL IsChannelListPageVisibleEx() override { return TRUE; }
  void OnSetPlayerIndex(int c, int m, int a, BOOL) override {
    calls.push_back(L"OnSetPlayerIndex " + std::to_wstring(c) + L" " + std::to_wstring(m) + L" " +
                    std::to_wstring(a));
    if (onSetPlayerIndex) onSetPlayerIndex(c, m);
  }
  void SetHotSpotsTopWrapperVisible(BOOL b) override { calls.push_back(L"TopWrapper " + std::to_wstring(b)); }
  void ResetHotSpotsPlayStateExcept(int n) override { calls.push_back(L"ResetPlayState " + std::to_wstring(n)); }
  // The string belongs to the page from here on: its text is copied into the record first and the
  // BSTR freed after that. A null string is recorded without a vid.
  void RequestHotSpotsInsertColumn(BSTR bstrVid, int n) override {
    calls.push_back(L"RequestInsert " + std::wstring(bstrVid ? bstrVid : L"") + L" " + std::to_wstring(n));
    SysFreeString(bstrVid);
  }
  int GetHotSpotsIndexOffset(int) override { return offset; }
  int GetHotSpotsItemCount(int) override { return count; }
  void SetHotSpotsPlayerPos(int n) override { calls.push_back(L"Pos " + std::to_wstring(n)); }
  int Count(const std::wstring& prefix) const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
};

class HostDouble : public lx::testing::CQuietHostCallback {
 public:
  // Set to FALSE, it keeps an opened video at Prepared, so a test can hold a new video before it
  // starts to play.
  BOOL permission = TRUE;
  BOOL CanColumnPlay() override { return permission; }
};

class HotSpotsPlayerManagerTest : public lx::testing::PlayerHostFixture {
 protected:
  void SetUp() override {
    PlayerHostFixture::SetUp();
    Kiro_SetVideoStoreTab(L"hotspots");
    // The display attributes the manager reads, as the catalogue maps them.
    for (const wchar_t* name : {L"vid", L"cid", L"title"}) business::SetCommonInfo(name, name);
    m_hHost = lx_videostore::RegisterHostCallback(&m_host);
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, m_hHost);
    m_page.pFrame = m_spColumn;
    // The clock that spaces out progress events belongs to the class and not to one manager, so a
    // time left by an earlier test could get this test's first event dropped.
    CHotSpotsPlayerManager::ResetProgressClock();
    for (const wchar_t* id : {L"v0", L"v1", L"v2"}) {
      lx::plat::MediaEntry e;
      e.id = id;
      e.timeline = true;
      e.duration = 3600.0;
      lx::plat::SetMediaEntry(e);
    }
    m_spCard = MakeCard(L"card");
  }
  void TearDown() override {
    // The manager goes first, while the dialog, the host callback and the column still exist. The
    // property comes off the dialog before the handle is unregistered, so the window does not
    // carry a handle that is no longer registered.
    m_manager.reset();
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, nullptr);
    lx_videostore::UnregisterHostCallback(m_hHost);
    PlayerHostFixture::TearDown();
  }
  // A card frame in the column with its video surface.
  CComPtr<IPwElement> MakeCard(LPCWSTR szName) {
    CComPtr<IPwFrame> spCard, spSurface;
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spCard.p);
    spCard->Create(m_spColumn, nullptr);
    spCard->SetName(szName);
    spCard->SetSize(580, 326);
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spSurface.p);
    spSurface->Create(spCard, nullptr);
    spSurface->SetName(L"imgMovieLx");
    return CComPtr<IPwElement>(spSurface.p);
  }
  // A null vid and a negative duration leave their keys out of the item. That differs from a
  // duration of 0, which is stored: only without "duration" does the manager turn to
  // "video_duration".
  static CComPtr<IRkData> Item(LPCWSTR szVid, int nDuration) {
    CComPtr<IRkData> sp;
    Util::Data::CreateRkData(&sp);
    if (szVid) sp->SetString(L"vid", szVid);
    sp->SetString(L"title", L"热点");
    if (nDuration >= 0) sp->SetInt(L"duration", nDuration);
    return sp;
  }
  // A manager bound to the page with item on its card nMovie, played.
  void Bind(IRkData* pItem, int nMovie = 1) {
    // Card 1 is the default because card 0 waits a second before it plays. When a test binds
    // again, this assignment builds the new manager before it destroys the old one, and Init runs
    // after both. The Pump at the end lets the queued start go through, so the play command is in
    // the log when Bind returns.
    m_manager = std::make_unique<CHotSpotsPlayerManager>();
    m_manager->Init(L"hotspots", &m_page);
    m_manager->OnSetPlayerFrame(m_spCard, pItem, 0, nMovie, 0);
    Pump();
  }
  static std::vector<std::wstring> Opens() {
    std::vector<std::wstring> out;
    for (const auto& c : lx::plat::VortaCallLog())
      if (c.rfind(L"Open(", 0) == 0) out.push_back(c);
    return out;
  }
  // The "startpos" of the last play command; "" without one.
  static std::wstring LastStartPos() {
    const std::vector<std::wstring> opens = Opens();
    if (opens.empty()) return L"";
    const std::wstring& s = opens.back();
    const std::size_t at = s.find(L"&startpos=");
    if (at == std::wstring::npos) return L"";
    // "&startpos=" has 10 characters, so the value begins at at + 10 and runs to the first
    // character that is no digit: "&startpos=42" gives "42".
    std::size_t end = at + 10;
    while (end < s.size() && iswdigit(s[end])) ++end;
    return s.substr(at + 10, end - at - 10);
  }
  static int Event12Count() {
    int n = 0;
    for (const auto& r : lx::plat::StatisticReports())
      n += r.kind == lx::plat::StatisticReport::Typed && r.type == 12 ? 1 : 0;
    return n;
  }
  std::wstring ErrorCaption() {
    CComPtr<IPwElement> sp;
    m_manager->GetPlayCtrlWnd()->GetRoot()->FindChild(L"PlayerError", &sp);
    BOOL hidden = TRUE;
    sp->GetHidden(&hidden);
    if (hidden) return L"(hidden)";
    CComQIPtr<IPwFrame> spFrame{sp.p};
    CComBSTR b;
    spFrame->GetText(&b);
    return b.m_str ? b.m_str : L"";
  }
  void Feed(int type, std::vector<std::int32_t> payload = {}, int code = 0) {
    TestEvent e(type, std::move(payload), code);
    m_manager->OnHandleEvent(&e);
  }

  PageDouble m_page;
  HostDouble m_host;
  HANDLE m_hHost = nullptr;
  CComPtr<IPwElement> m_spCard;
  std::unique_ptr<CHotSpotsPlayerManager> m_manager;
};

TEST_F(HotSpotsPlayerManagerTest, ACardPlaysItsEncodedCommandAndEveryTryIsReported) {
  Bind(Item(nullptr, 60));
  EXPECT_TRUE(Opens().empty()) << "an item without a vid plays nothing";
  EXPECT_EQ(Event12Count(), 1) << "but its statistics event goes out";
  // The id is percent-encoded: the space becomes %20 and the & becomes %26, so "v0 &x" stays one
  // value and x does not turn into a parameter of its own. The comparison below ends at defn=,
  // because the value after it comes from the configuration.
  m_manager->OnSetPlayerFrame(m_spCard, Item(L"v0 &x", 60), 0, 1, 0);
  Pump();
  ASSERT_EQ(Opens().size(), 1u);
  EXPECT_EQ(Opens()[0].rfind(L"Open(mivo://sso/videoid=v0%20%26x&stag=ChannelPage.columnplay&trailer=1&SkipAD=1&defn=", 0),
            0u)
      << Opens()[0];
  EXPECT_EQ(Event12Count(), 2);
  EXPECT_EQ(m_manager->GetPlayerStatus(), VORTA_PLAYER_STATUS_Playing);
  EXPECT_TRUE(m_manager->IsPlayerActive());
}

// The configured definition is a value from outside: it is encoded.
TEST_F(HotSpotsPlayerManagerTest, TheConfiguredDefinitionIsEncodedInTheCommand) {
  // Has to be set before Bind, which builds the command. Left raw, the & in this value would add a
  // startpos parameter to the command; encoded, the whole text stays the value of defn.
  lx::plat::SetConfigOverride(1, L"PlayerControls", L"Defn", L"hd&startpos=9");
  Bind(Item(L"v0", 60));
  Pump();
  ASSERT_EQ(Opens().size(), 1u);
  EXPECT_NE(Opens()[0].find(L"&SkipAD=1&defn=hd%26startpos%3D9&playstatisic="), std::wstring::npos) << Opens()[0];
}

// A card's seconds start its play, also the lead video's after its wait;
// the progress goes back to the page in rounded seconds while the page is
// the current tab.
TEST_F(HotSpotsPlayerManagerTest, TheCardsSecondsStartItsPlayAndTheProgressGoesBackInSeconds) {
  m_manager = std::make_unique<CHotSpotsPlayerManager>();
  m_manager->Init(L"hotspots", &m_page);
  m_manager->OnSetPlayerFrame(m_spCard, Item(L"v0", 600), 0, 1, 42);
  Pump();
  EXPECT_EQ(LastStartPos(), L"42");
  m_manager->OnSetPlayerFrame(m_spCard, Item(L"v1", 600), 0, 0, 17);
  Wait(1000);
  Pump();
  ASSERT_EQ(Opens().size(), 2u);
  EXPECT_EQ(LastStartPos(), L"17");

  m_manager->SetPlayStatus(VORTA_PLAYER_STATUS_Paused);
  // Positions are rounded to the nearest second: 12499 + 500 is 12999 and gives 12, 12500 + 500 is
  // 13000 and gives 13. The percentage is a whole-number division, 13 * 100 / 600 = 2. In the last
  // row the current tab is not the manager's page, so nothing is reported, and the null in last
  // keeps back() away from an empty list.
  struct Case {
    std::int32_t ms;
    const wchar_t* tab;
    int reported;
    const wchar_t* last;
  } cases[] = {{12499, L"hotspots", 1, L"Pos 12"}, {12500, L"hotspots", 1, L"Pos 13"}, {0, L"hotspots", 1, L"Pos 0"},
               {30000, L"tv", 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    Kiro_SetVideoStoreTab(c.tab);
    m_page.calls.clear();
    Wait(1000);
    lx::plat::LogCapture log;
    Feed(VORTA_PLAYER_EVENT_Progress, {c.ms});
    EXPECT_EQ(m_page.Count(L"Pos "), c.reported);
    if (c.reported) {
      // The percentage is logged as a whole number.
      const std::wstring pos = std::to_wstring((c.ms + 500) / 1000);
      EXPECT_EQ(log.Count(L"VORTA_PLAYER_EVENT_Progress, pos = " + pos + L", total = 600, fPencent=" +
                          std::to_wstring((c.ms + 500) / 1000 * 100 / 600)),
                1u);
    }
    if (c.last) {
      EXPECT_EQ(m_page.calls.back(), c.last);
    }
  }
}

TEST_F(HotSpotsPlayerManagerTest, TheLeadVideoWaitsASecondWithItsFrameHidden) {
  m_manager = std::make_unique<CHotSpotsPlayerManager>();
  m_manager->Init(L"hotspots", &m_page);
  m_manager->OnSetPlayerFrame(m_spCard, Item(L"v0", 60), 0, 0, 0);
  Pump();
  EXPECT_TRUE(Opens().empty());
  EXPECT_EQ(m_page.calls.back(), L"TopWrapper 1");
  Wait(999);
  EXPECT_TRUE(Opens().empty());
  Wait(1);
  Pump();
  EXPECT_EQ(Opens().size(), 1u);
  EXPECT_EQ(m_page.calls.back(), L"TopWrapper 0");
}

TEST_F(HotSpotsPlayerManagerTest, ErrorCodesShowTheirTexts) {
  Bind(Item(L"v0", 60));
  // The rows near -19600 mark the ends of a range: -19699 to -19600 share one text, while the
  // neighbours -19700 and -19599 fall back to 播放器错误, as does 12, which has no text of its own.
  struct Case {
    int code;
    const wchar_t* text;
  } cases[] = {{-19202, L"格式错误，请重试。"}, {-19010, L"我的内存不足，请重启后再试。"},
               {-14500, L"网络不佳，请重试"},   {-19500, L"播放器错误"},
               {12, L"播放器错误"},            {-19650, L"米沃影音暂不支持播放该格式文件"},
               {-19699, L"米沃影音暂不支持播放该格式文件"}, {-19600, L"米沃影音暂不支持播放该格式文件"},
               {-19700, L"播放器错误"},          {-19599, L"播放器错误"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    m_manager->GetPlayCtrlWnd()->HideError();
    Feed(VORTA_PLAYER_EVENT_Error, {}, c.code);
    EXPECT_EQ(ErrorCaption(), c.text);
  }
}

TEST_F(HotSpotsPlayerManagerTest, TheBufferingTextCountsBytesBelow1024AndKilobytesFrom1024) {
  Bind(Item(L"v0", 60));
  // Kilobytes are whole and cut off: 2047 / 1024 gives 1, not 2. A negative speed counts as 0. The
  // speed is the first of five numbers in the payload, and a reader gets them only by asking for
  // all 20 bytes.
  struct Case {
    int speed;
    const wchar_t* text;
  } cases[] = {{1023, L"缓冲中，1023B/S"}, {1024, L"缓冲中，1KB/S"}, {2047, L"缓冲中，1KB/S"},
               {4096, L"缓冲中，4KB/S"},   {-5, L"缓冲中，0B/S"}};
  Feed(VORTA_PLAYER_EVENT_BufferingStart);
  for (const Case& c : cases) {
    Feed(VORTA_PLAYER_EVENT_DownloadInfo, {c.speed, 0, 0, 100, 50});
    EXPECT_EQ(std::wstring(m_manager->GetBufferInfoText().GetString()), c.text);
  }
}

// The half way asks once for a column to insert. Without a length (none
// given, or 0) a positive position is past half way at once and a position
// of 0 never is.
TEST_F(HotSpotsPlayerManagerTest, HalfWayAsksOnce) {
  // Half of 60 s is 30 s: 10000 ms asks for nothing, and the three positions up to 45000 give one
  // request together, not one for each position past the half. A duration of -1 leaves the key out
  // and acts like 0, where the first 1000 ms are enough. Each row binds a new manager, so the one
  // request of the row before does not count against it.
  struct Case {
    int duration;
    std::vector<int> positions;
    int requests;
  } cases[] = {{-1, {1000, 30000, 90000}, 1}, {0, {5000, 6000}, 1}, {0, {0, 0}, 0},
               {60, {29000, 30000, 45000}, 1}, {60, {10000}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    m_page.calls.clear();
    Bind(Item(L"v0", c.duration));
    // Paused, the player itself sends no progress: only the test's count.
    m_manager->SetPlayStatus(VORTA_PLAYER_STATUS_Paused);
    for (int pos : c.positions) {
      Wait(1000);
      Feed(VORTA_PLAYER_EVENT_Progress, {pos});
    }
    EXPECT_EQ(m_page.Count(L"RequestInsert v0 0"), c.requests);
  }
}

// The length of "video_duration" ("ss", "mm:ss", "h:mm:ss") is read part by
// part with the number parser and held to what an int of seconds holds.
TEST_F(HotSpotsPlayerManagerTest, TheVideoDurationTextIsReadWithinItsRange) {
  // The cap is 2147483647 s, the largest int, which is 596523 * 3600 + 14 * 60 + 7. The last row
  // passes it only with its third part: 35791394 * 60 + 7 is exactly that number, and one more
  // step in sixties goes beyond it. Parts that are no number count as 0, so "x:y" shows 00:00.
  struct Case {
    const wchar_t* text;
    const wchar_t* shown;
  } cases[] = {
      {L"01:05", L" / 01:05"},
      {L"1:00:00", L" / 01:00:00"},
      {L"45", L" / 00:45"},
      {L"", L" / 00:00"},
      {L"x:y", L" / 00:00"},
      {L"99999999999:99999999999", L" / 596523:14:07"},
      {L"35791394:07:60", L" / 596523:14:07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text));
    CComPtr<IRkData> item = Item(L"v0", -1);
    item->SetString(L"video_duration", c.text);
    Bind(item);
    CComPtr<IPwElement> sp;
    m_manager->GetPlayCtrlWnd()->GetRoot()->FindChild(L"Static_Total_Time", &sp);
    EXPECT_EQ(lx::testing::TextOf(sp), c.shown);
  }
}

// A "duration" text is read as a decimal number of seconds, as wcstol reads
// it: "1:35" is 1 second, not a clock time; "video_duration" is then not read.
TEST_F(HotSpotsPlayerManagerTest, TheDurationTextIsADecimalNumber) {
  // Leading blanks are skipped and reading ends at the first character that is no digit: " 42s"
  // gives 42, and "1:35" stops at the colon. "x" gives 0; the 10:00 put into "video_duration"
  // below would show here if the manager fell back on it.
  struct Case {
    const wchar_t* text;
    const wchar_t* shown;
  } cases[] = {{L"95", L" / 01:35"}, {L"1:35", L" / 00:01"}, {L" 42s", L" / 00:42"}, {L"x", L" / 00:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text));
    CComPtr<IRkData> item = Item(L"v0", -1);
    item->SetString(L"duration", c.text);
    item->SetString(L"video_duration", L"10:00");
    Bind(item);
    CComPtr<IPwElement> sp;
    m_manager->GetPlayCtrlWnd()->GetRoot()->FindChild(L"Static_Total_Time", &sp);
    EXPECT_EQ(lx::testing::TextOf(sp), c.shown);
  }
}

TEST_F(HotSpotsPlayerManagerTest, ProgressEventsCloserThanASecondAreDropped) {
  Bind(Item(L"v0", 60));
  m_manager->SetPlayStatus(VORTA_PLAYER_STATUS_Paused);
  Wait(1000);
  Feed(VORTA_PLAYER_EVENT_Progress, {12000});
  // Counted from the accepted event, the next ones come at 500 and 1000 ms. The third gets
  // through, so a dropped event does not restart the second; otherwise the third, 500 ms after it,
  // would be dropped too. 12 s of 60 lies before the half and 40 s past it, so the request shows
  // whether an event was handled.
  Wait(500);
  Feed(VORTA_PLAYER_EVENT_Progress, {40000});
  EXPECT_EQ(m_page.Count(L"RequestInsert"), 0) << "the second came 500 ms later";
  Wait(500);
  Feed(VORTA_PLAYER_EVENT_Progress, {40000});
  EXPECT_EQ(m_page.Count(L"RequestInsert"), 1);
}

TEST_F(HotSpotsPlayerManagerTest, TheEndMovesToTheNextCardOrEndsThePlay) {
  // The next card is movie + 1. The page double counts 10 cards, so card 9 is the last: on
  // hotspots the manager still hands 10 to the page, while on the account page it ends the play
  // with ResetPlayState -1. AutoPlay 0 ends the play even in the middle of the column. An offset
  // of -1 gives the same next card as 0.
  struct Case {
    const char* name;
    int autoPlay;
    int movie;
    int offset;
    const wchar_t* page;
    const wchar_t* expect;
  } cases[] = {
      {"end of the lead", 1, 0, 0, L"hotspots", L"OnSetPlayerIndex 0 1 1"},
      {"a middle card", 1, 2, 0, L"hotspots", L"OnSetPlayerIndex 0 3 1"},
      {"no offset", 1, 2, -1, L"hotspots", L"OnSetPlayerIndex 0 3 1"},
      {"the column's last card goes to the page", 1, 9, 0, L"hotspots", L"OnSetPlayerIndex 0 10 1"},
      {"AutoPlay 0", 0, 2, 0, L"hotspots", L"ResetPlayState -1"},
      {"the last card on the account page", 1, 9, 0, L"account_page", L"ResetPlayState -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteConfigInt(L"HotSpotsAutoPlay", L"AutoPlay", c.autoPlay, 0);
    Kiro_SetVideoStoreTab(c.page);
    m_page.offset = c.offset;
    m_page.calls.clear();
    m_manager = std::make_unique<CHotSpotsPlayerManager>();
    m_manager->Init(c.page, &m_page);
    m_manager->OnSetPlayerFrame(m_spCard, Item(L"v0", 60), 0, c.movie, 0);
    // Needed for the lead's row, whose video opens only after a second; without it the end would
    // reach a manager that has not opened anything yet.
    Wait(1000);
    Pump();
    Feed(VORTA_PLAYER_EVENT_Complete);
    EXPECT_EQ(m_page.calls.back(), c.expect);
  }
}

// The end erases the watchdog after it moved play on: with the new video
// stuck before playing, timer 48 does not fire.
TEST_F(HotSpotsPlayerManagerTest, TheNextPlayHasNoWatchdogAfterAnEnd) {
  Bind(Item(L"v0", 60));
  CComPtr<IRkData> spNext = Item(L"v1", 60);
  CComPtr<IPwElement> spCard2 = MakeCard(L"card2");
  // The page double calls this while Complete is still being handled, so the next card is bound
  // and opened before Feed returns; that is why two opens are there without a Pump. Permission
  // goes only after the frame is set, and the video then stops at Prepared.
  m_page.onSetPlayerIndex = [&](int c, int m) {
    m_manager->OnSetPlayerFrame(spCard2, spNext, c, m, 0);
    m_host.permission = FALSE;  // the new video never starts playing
  };
  Feed(VORTA_PLAYER_EVENT_Complete);
  ASSERT_EQ(Opens().size(), 2u);
  Pump();
  EXPECT_EQ(m_manager->GetPlayerStatus(), VORTA_PLAYER_STATUS_Prepared);
  const auto before = LogTexts(L"[CHotSpotsPlayerManager::OnTimer] TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT").size();
  Wait(70000);
  EXPECT_EQ(LogTexts(L"[CHotSpotsPlayerManager::OnTimer] TIME_ID_BUFFERFAIL_DELAY_PLAYNEXT").size(), before);
}

// Hiding the window pauses; showing it starts the pause-then-play timer
// (46), which leaves a paused video paused and pauses one still playing.
TEST_F(HotSpotsPlayerManagerTest, WindowAndTabTopicsPauseAndResume) {
  Bind(Item(L"v0", 60));
  ASSERT_EQ(m_manager->GetPlayerStatus(), VORTA_PLAYER_STATUS_Playing);
  m_manager->Observe(CComBSTR(L"OnWindowHide"), CComBSTR(L""), 0);
  EXPECT_EQ(m_manager->GetPlayerStatus(), VORTA_PLAYER_STATUS_Paused);
  const auto before = LogTexts(L"[CHotSpotsPlayerManager::OnTimer] TIME_ID_DELAY_PLAYERCOLUMN_PAUSETHENPLAY").size();
  m_manager->Observe(CComBSTR(L"OnWindowShow"), CComBSTR(L""), 0);
  Wait(100);
  EXPECT_EQ(LogTexts(L"[CHotSpotsPlayerManager::OnTimer] TIME_ID_DELAY_PLAYERCOLUMN_PAUSETHENPLAY").size(), before + 1);
  Wait(2000);
  EXPECT_EQ(m_manager->GetPlayerStatus(), VORTA_PLAYER_STATUS_Paused) << "the window's return resumes nothing";
  EXPECT_TRUE(LogTexts(L"[CHotSpotsPlayerManager::OnTimer] TIME_ID_DELAY_KEEPSTATUS").empty());
  m_manager->SetPlayStatus(VORTA_PLAYER_STATUS_Playing);
  m_manager->Observe(CComBSTR(L"OnVideoStoreTabSwitch"), CComBSTR(L"tv"), 0);
  EXPECT_EQ(m_manager->GetPlayerStatus(), VORTA_PLAYER_STATUS_Paused);
  // Paused by the user: showing the window again leaves it paused.
  m_manager->SetPlayStatus(VORTA_PLAYER_STATUS_Playing);
  CComPtr<IRkData> spFace;
  Util::Data::CreateRkData(&spFace);
  m_manager->GetPlayCtrlWnd()->OnPlayButtonClick(spFace);
  ASSERT_EQ(m_manager->GetPlayerStatus(), VORTA_PLAYER_STATUS_Paused);
  m_manager->Observe(CComBSTR(L"OnWindowShow"), CComBSTR(L""), 0);
  Wait(2000);
  EXPECT_EQ(m_manager->GetPlayerStatus(), VORTA_PLAYER_STATUS_Paused);
}

// Minimising pauses a playing video and its watchdog; restoring resumes it
// a second later; the user's own pause survives both.
TEST_F(HotSpotsPlayerManagerTest, MinimiseAndRestoreOfTheTopFramePauseAndResume) {
  Bind(Item(L"v0", 60));
  auto command = [&](UINT n) {
    tagBaseArg a;
    a.uMsg = 930;
    // The added 0x0002 changes the low bits of every command. The rows still have their effect, so
    // the handler has to leave those bits out when it compares; a plain equality with 0xF120 would
    // miss the message.
    a.nParam1 = static_cast<INT_PTR>(n | 0x0002);
    BOOL handled = FALSE;
    LRESULT r = 0;
    EXPECT_EQ(m_manager->OnPreMessageTopFrame(nullptr, &a, &handled, 0, &r, 0), S_OK);
    EXPECT_FALSE(handled) << "the message goes on";
  };
  // The rows build on each other. 0xF020 pauses the playing video and leaves it so; 0xF120 finds
  // it paused and has it playing 1000 ms later; 0xF060 pauses it again without a resume, and
  // 0xF030 ends with it playing. The last row sends 0xF120 after a pause by the button, and the
  // second then brings no resume. A new order would change the state a row starts from.
  struct Case {
    UINT command;
    bool userPaused;
    int now;
    int second;
  } cases[] = {
      {0xF020, false, VORTA_PLAYER_STATUS_Paused, VORTA_PLAYER_STATUS_Paused},
      {0xF120, false, VORTA_PLAYER_STATUS_Paused, VORTA_PLAYER_STATUS_Playing},
      {0xF060, false, VORTA_PLAYER_STATUS_Paused, VORTA_PLAYER_STATUS_Paused},
      {0xF030, false, VORTA_PLAYER_STATUS_Paused, VORTA_PLAYER_STATUS_Playing},
      {0xF120, true, VORTA_PLAYER_STATUS_Paused, VORTA_PLAYER_STATUS_Paused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.command << (c.userPaused ? " paused by the user" : ""));
    if (c.userPaused) {
      // The button toggles, so the video has to be playing before the click; on a paused one the
      // click would start it, and the row would not begin with a pause by the user.
      if (m_manager->GetPlayerStatus() != VORTA_PLAYER_STATUS_Playing) m_manager->SetPlayStatus(4);
      CComPtr<IRkData> spFace;
      Util::Data::CreateRkData(&spFace);
      m_manager->GetPlayCtrlWnd()->OnPlayButtonClick(spFace);
    }
    command(c.command);
    EXPECT_EQ(m_manager->GetPlayerStatus(), c.now);
    Wait(1000);
    EXPECT_EQ(m_manager->GetPlayerStatus(), c.second);
  }
}

TEST_F(HotSpotsPlayerManagerTest, ThePoolLendsOneManagerAndMakesANewOneWhileItIsInUse) {
  CHotSpotsPlayerInstanceManager pool;
  EXPECT_EQ(pool.ReleasePlayerInstance(), 0) << "nothing to release yet";
  EXPECT_EQ(pool.GetPooled(), nullptr);
  CHotSpotsPlayerManager* a = nullptr;
  CHotSpotsPlayerManager* b = nullptr;
  CHotSpotsPlayerManager* c = nullptr;
  // The first call makes a and lends it. It is still in use at the second call, so b is made and
  // takes its place in the pool. The release further down therefore frees b and not a, and the
  // third call lends b again, while a keeps the page that Init gave it.
  EXPECT_EQ(pool.ReferenceUnusedInstance(&a), 0);
  EXPECT_EQ(pool.ReferenceUnusedInstance(&b), 0);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(a, b) << "the first is in use";
  EXPECT_EQ(a->Init(L"hotspots", &m_page), 1);
  EXPECT_EQ(pool.ReleasePlayerInstance(), 0);
  EXPECT_EQ(pool.ReferenceUnusedInstance(&c), 0) << "the free one again";
  EXPECT_EQ(c, b);
  EXPECT_EQ(std::wstring(a->GetChannelPageID().GetString()), L"hotspots") << "the replaced one stays with its holder";
  pool.ResetForTests();
}

// The manager's teardown leaves the overlay to its own destructor, which
// tears it down once.
TEST_F(HotSpotsPlayerManagerTest, TheOverlayIsTornDownOnceWithTheManager) {
  Bind(Item(L"v1", 60));
  ASSERT_TRUE(m_manager->GetPlayCtrlWnd());
  // The capture starts after Bind, so the count covers only what the reset below logs.
  lx::plat::LogCapture log;
  m_manager.reset();
  EXPECT_EQ(log.Count(L"[CHotSpotsPlayCtrlWnd::Destroy]enter"), 1u);
}

}  // namespace
