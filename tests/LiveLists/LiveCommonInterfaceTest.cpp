// Live items to rows: grouping under day headers, the row style and the
// derived keys, the JSON readers of players, logos and the play id, the time
// texts and the record accessors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "LiveLists/LiveCommonInterface.h"
#include "LiveLists/LiveTestSupport.h"
#include "basalt/RkDataJson.h"
#include "com/Text.h"
#include "pw/PwUtil.h"
#include "Records/RkRecord.h"

namespace {

using namespace lx::testing;
namespace lih = liveInterfaceHelper;

std::wstring W(const CComBSTR& b) { return b.str(); }
std::wstring W(const CStringW& s) { return std::wstring(s.GetString()); }

std::string Quote(const std::string& json) {
  std::string out = "\"";
  for (char c : json) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// One row as "style|title|derived keys" for comparing whole results.
std::wstring Describe(const LiveListItem& row) {
  IRkData* p = row.ItemData();
  std::wstring s = fmt::format(L"{}|{}", row.m_nStyle, W(row.m_bstrTitle));
  if (!p) return s + L"|-";
  if (row.m_nStyle == LiveStyle_TwoPlayers)
    s += fmt::format(L"|{} {} {} {} st{} {} fav{} path'{}{}'", W(lih::GetPlayer1Name(p)), W(lih::GetPlayer2Name(p)),
                     W(lih::GetPlayer1LogoUrl(p)), W(lih::GetPlayer2LogoUrl(p)),
                     lih::GetPlayer1LogoDownloadingStatus(p), lih::GetPlayer2LogoDownloadingStatus(p),
                     lih::GetIsFavorite(p), W(lih::GetPlayer1LogoLocalPath(p)), W(lih::GetPlayer2LogoLocalPath(p)));
  else
    s += fmt::format(L"|logo'{}' st{} fav{} path'{}' names'{}{}'", W(lih::GetStyle2LogoUrl(p)),
                     lih::GetStyle2LogoDownloadingStatus(p), lih::GetIsFavorite(p), W(lih::GetStyle2LogoLocalPath(p)),
                     W(lih::GetPlayer1Name(p)), W(lih::GetPlayer2Name(p)));
  return s;
}

std::string Item(const std::string& start, const std::string& title, const std::string& extra = "") {
  std::string s = "{\"title\":" + Quote(title);
  if (!start.empty()) s += ",\"start_time\":" + Quote(start);
  return s + extra + "}";
}

std::string Player(int n, const std::string& name, const std::string& logo) {
  return ",\"player" + std::to_string(n) + "\":" + Quote("{\"name\":\"" + name + "\",\"logo\":\"" + logo + "\"}");
}

CComPtr<IRkData> ListOf(const std::vector<std::string>& items) {
  std::string json = "{\"@items\":[";
  for (std::size_t i = 0; i < items.size(); ++i) json += (i ? "," : "") + items[i];
  return RecordOf(json + "]}");
}

class LiveCommonInterfaceTest : public LiveFixture {
 protected:
  LiveCommonInterfaceTest() { m_spPics.Attach(RecordingPicService::CreateInstance()); }
  void TearDown() override {
    lx::plat::PwSetDpi(96);
    LiveFixture::TearDown();
  }
  std::vector<std::wstring> Rows(IRkData* pList) {
    std::vector<std::wstring> v;
    for (const auto& row : lih::ParseVideoListItem2LiveCommonStyle(pList, m_spPics)) v.push_back(Describe(row));
    return v;
  }
  CComPtr<RecordingPicService> m_spPics;
};

TEST_F(LiveCommonInterfaceTest, GroupsByDateAscendingKeepingListOrderWithinADay) {
  const std::string d1 = "2026-12-27 20:00:00", d2 = "2026-12-28 09:00:00", d2late = "2026-12-28 23:30:00";
  struct Case {
    const char* name;
    std::vector<std::string> items;
    std::vector<std::wstring> rows;
  };
  const std::wstring a = L"6|A|logo'' st-1 fav0 path'' names''", b = L"6|B|logo'' st-1 fav0 path'' names''",
                     c = L"6|C|logo'' st-1 fav0 path'' names''";
  const Case cases[] = {
      {"D2, D1, D2", {Item(d2, "A"), Item(d1, "B"), Item(d2, "C")}, {L"7|周日12月27日|-", b, L"7|周一12月28日|-", a, c}},
      {"one day, later hour first", {Item(d2late, "A"), Item(d2, "B")}, {L"7|周一12月28日|-", a, b}},
      {"no start time drops the item", {Item("", "A"), Item(d1, "B"), Item("", "C")}, {L"7|周日12月27日|-", b}},
      {"no item has a start time", {Item("", "A"), Item("", "B")}, {}},
      {"empty list", {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Rows(ListOf(k.items)), k.rows);
  }
}

TEST_F(LiveCommonInterfaceTest, StyleAndDerivedKeysFollowThePlayerNames) {
  const std::string day = "2026-12-27 20:00:00";
  const std::string images = ",\"images\":" + Quote(R"({"30x30":{"url":"http://p/30"},"60x60":{"url":"http://p/60"}})");
  struct Case {
    const char* name;
    std::string extra;
    std::wstring row;
    std::vector<std::wstring> prefetched;
  };
  const Case cases[] = {
      {"two names and logos", Player(1, "队A", "http://l/a") + Player(2, "队B", "http://l/b"),
       L"5|T|队A 队B http://l/a http://l/b st-1 -1 fav0 path''", {L"http://l/a", L"http://l/b"}},
      {"two names, no logos", Player(1, "队A", "") + Player(2, "队B", ""), L"5|T|队A 队B   st-1 -1 fav0 path''", {}},
      {"only player 1 named: its logo", Player(1, "队A", "http://l/a") + Player(2, "", "http://l/b"),
       L"6|T|logo'http://l/a' st-1 fav0 path'' names''", {L"http://l/a", L"http://l/b"}},
      {"only player 2 named, player 1 without logo", Player(1, "", "") + Player(2, "队B", "http://l/b"),
       L"6|T|logo'http://l/b' st-1 fav0 path'' names''", {L"http://l/b"}},
      {"only one name: images are not read", Player(1, "队A", "") + images,
       L"6|T|logo'' st-1 fav0 path'' names''", {}},
      {"no names: the logo from images", images, L"6|T|logo'http://p/60' st-1 fav0 path'' names''", {L"http://p/60"}},
      {"players not JSON", ",\"player1\":\"{oops\",\"player2\":\"[1,\"", L"6|T|logo'' st-1 fav0 path'' names''", {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    m_spPics->m_urls.clear();
    m_spPics->m_withCallback.clear();
    m_spPics->m_withNode.clear();
    const auto rows = Rows(ListOf({Item(day, "T", k.extra)}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], k.row);
    EXPECT_EQ(m_spPics->m_urls, k.prefetched);
    for (bool b : m_spPics->m_withCallback) EXPECT_FALSE(b) << "a prefetch waits for no answer";
    for (bool b : m_spPics->m_withNode) EXPECT_FALSE(b) << "a prefetch has no request record";
  }
}

TEST_F(LiveCommonInterfaceTest, RowsHoldTheItemsOwnRecord) {
  CComPtr<IRkData> spList = ListOf({Item("2026-12-27 20:00:00", "T", Player(1, "A", "") + Player(2, "B", ""))});
  CComPtr<IRkData> spItem;
  ASSERT_EQ(spList->GetChildAt(0, &spItem), S_OK);
  const auto rows = lih::ParseVideoListItem2LiveCommonStyle(spList, nullptr);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].m_vecItemData.empty());
  EXPECT_EQ(rows[1].ItemData(), spItem.p);
  EXPECT_EQ(W(lih::GetPlayer1Name(spItem)), L"A");
}

TEST_F(LiveCommonInterfaceTest, NullListGivesNoRowsAndSaysSo) {
  EXPECT_TRUE(lih::ParseVideoListItem2LiveCommonStyle(nullptr, m_spPics).empty());
  EXPECT_TRUE(m_log.Contains(L"[liveInterfaceHelper::ParseVideoListItem2LiveCommonStyle]spDataRoot is empty"));
}

TEST_F(LiveCommonInterfaceTest, PlayerSegmentReaderResults) {
  struct Case {
    const char* name;
    std::string player1;  // empty: no key
    BOOL result;
    std::wstring nameOut, logoOut;
    const wchar_t* logged;
  };
  const Case cases[] = {
      {"object", R"({"name":"队A","logo":"http://l/a"})", TRUE, L"队A", L"http://l/a", nullptr},
      {"missing members", R"({"x":1})", TRUE, L"", L"", nullptr},
      {"numeric name", R"({"name":7})", TRUE, L"7", L"", nullptr},
      {"no key", "", FALSE, L"keep", L"keep", nullptr},
      {"not JSON", "{name", FALSE, L"keep", L"keep", nullptr},
      {"array", "[1,2]", TRUE, L"keep", L"keep", L"_PrasePlayerSegment failed"},
      {"name an object, logo not read", R"({"name":{"a":1},"logo":"u"})", TRUE, L"keep", L"keep",
       L"_PrasePlayerSegment failed"},
      {"logo an array, name kept", R"({"name":"N","logo":[1]})", TRUE, L"N", L"keep", L"_PrasePlayerSegment failed"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    m_log.Clear();
    CComPtr<IRkData> sp = RecordOf(k.player1.empty() ? "{}" : "{\"player1\":" + Quote(k.player1) + "}");
    CStringW name(L"keep"), logo(L"keep");
    EXPECT_EQ(lih::ParsePlayerSegment(sp, 1, name, logo), k.result);
    EXPECT_EQ(W(name), k.nameOut);
    EXPECT_EQ(W(logo), k.logoOut);
    if (k.logged) {
      EXPECT_TRUE(m_log.Contains(k.logged));
    }
  }
  CStringW name(L"keep"), logo(L"keep");
  EXPECT_EQ(lih::ParsePlayerSegment(nullptr, 1, name, logo), TRUE);
  EXPECT_EQ(W(name), L"keep");
}

TEST_F(LiveCommonInterfaceTest, Style2LogoBySizeAndResolution) {
  struct Case {
    const char* name;
    std::string images;
    int dpi;
    BOOL result;
    std::wstring logo;
  };
  const std::string all =
      R"({"120x120":{"url":"u120"},"30x30":{"url":"u30"},"90x90":{"url":"u90"},"60x60":{"url":"u60"}})";
  const Case cases[] = {
      {"normal resolution: smallest from 40 below 120", all, 96, TRUE, L"u60"},
      {"96 DPI, 30 60 120", R"({"30x30":{"url":"a"},"60x60":{"url":"b"},"120x120":{"url":"c"}})", 96, TRUE, L"b"},
      {"144 DPI: only 120", all, 144, TRUE, L"u120"},
      {"144 DPI without 120 keeps the input", R"({"60x60":{"url":"b"}})", 144, TRUE, L"keep"},
      {"40 is usable", R"({"40x40":{"url":"f"},"60x60":{"url":"s"}})", 96, TRUE, L"f"},
      {"only 150 and a non-square", R"({"150x150":{"url":"a"},"60x40":{"url":"b"}})", 96, TRUE, L"keep"},
      {"names that are not sizes", R"({"big":{"url":"a"},"x60":{"url":"b"}})", 96, TRUE, L"keep"},
      {"not JSON", "{", 96, FALSE, L"keep"},
      {"url an object", R"({"60x60":{"url":{}}})", 96, TRUE, L"keep"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    lx::plat::PwSetDpi(k.dpi);
    CComPtr<IRkData> sp = RecordOf("{\"images\":" + Quote(k.images) + "}");
    CStringW logo(L"keep");
    EXPECT_EQ(lih::ParseStyle2LogoImageSegment(sp, logo), k.result);
    EXPECT_EQ(W(logo), k.logo);
  }
}

TEST_F(LiveCommonInterfaceTest, VidFromExtend) {
  struct Case {
    const char* name;
    std::string record;
    BOOL found;
    std::wstring vid;
  };
  const Case cases[] = {
      {"text vid", "{\"extend\":" + Quote(R"({"vid":"v123"})") + "}", TRUE, L"v123"},
      {"numeric vid", "{\"extend\":" + Quote(R"({"vid":123})") + "}", TRUE, L"123"},
      {"no vid member", "{\"extend\":" + Quote(R"({"a":1})") + "}", TRUE, L""},
      {"no extend", "{}", FALSE, L""},
      {"extend not JSON", "{\"extend\":\"vid=1\"}", FALSE, L""},
      {"vid an object", "{\"extend\":" + Quote(R"({"vid":{"x":1}})") + "}", TRUE, L""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const auto [found, vid] = lih::ParseVid(RecordOf(k.record));
    EXPECT_EQ(found, k.found);
    EXPECT_EQ(W(vid), k.vid);
  }
  EXPECT_TRUE(m_log.Contains(L"GetTVId failed"));
}

// Without a JSON reader each segment reader ends at once: FALSE, outputs
// untouched, the reader's absence logged under the reader's own name.
TEST_F(LiveCommonInterfaceTest, NoJsonReaderEndsEachSegmentReaderAndSaysSo) {
  CComPtr<IRkData> sp = RecordOf("{\"player1\":" + Quote(R"({"name":"A","logo":"u"})") +
                                 ",\"images\":" + Quote(R"({"60x60":{"url":"u60"}})") +
                                 ",\"extend\":" + Quote(R"({"vid":"v1"})") + "}");
  lx::plat::RefuseJsonReaders(true);
  struct Case {
    const char* name;
    std::function<BOOL()> read;
    const wchar_t* logged;
  };
  CStringW name(L"keep"), logo(L"keep"), style2(L"keep");
  CComBSTR vid(L"keep");
  const Case cases[] = {
      {"player", [&] { return lih::ParsePlayerSegment(sp, 1, name, logo); },
       L"[liveInterfaceHelper::ParsePlayerSegment]reader is nullptr"},
      {"style-2 logo", [&] { return lih::ParseStyle2LogoImageSegment(sp, style2); },
       L"[liveInterfaceHelper::ParseStyle2LogoImageSegment]reader is nullptr"},
      {"vid",
       [&] {
         auto [found, v] = lih::ParseVid(sp);
         vid = v;
         return found;
       },
       L"[liveInterfaceHelper::ParseVid]reader is nullptr"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    m_log.Clear();
    EXPECT_EQ(k.read(), FALSE);
    EXPECT_EQ(m_log.Count(k.logged), 1u);
    EXPECT_FALSE(m_log.Contains(L"failed"));
  }
  EXPECT_EQ(W(name), L"keep");
  EXPECT_EQ(W(logo), L"keep");
  EXPECT_EQ(W(style2), L"keep");
  EXPECT_EQ(W(vid), L"");
  lx::plat::RefuseJsonReaders(false);
  EXPECT_EQ(lih::ParsePlayerSegment(sp, 1, name, logo), TRUE);
  EXPECT_EQ(W(name), L"A");
}

TEST_F(LiveCommonInterfaceTest, TimeTextsAndDayTexts) {
  struct Case {
    const wchar_t* text;
    int date[3];   // year, month, day; 0 0 0: invalid
    int clock[3];  // hour, minute, second of StringToTime
    const wchar_t* day;
  };
  const Case cases[] = {
      {L"2024-03-05 20:00:00", {2024, 3, 5}, {20, 0, 0}, L"周二3月5日"},
      {L"2023-12-31 08:00:00", {2023, 12, 31}, {8, 0, 0}, L"周日12月31日"},
      {L"2024-03-05", {2024, 3, 5}, {0, 0, 0}, L"周二3月5日"},
      {L"2026-12-28 09:05:07 extra", {2026, 12, 28}, {9, 5, 7}, L"周一12月28日"},
      {L"2026/01/03T23:59:58", {2026, 1, 3}, {23, 59, 58}, L"周六1月3日"},
      {L"2024-02", {0, 0, 0}, {0, 0, 0}, L"0月0日"},
      {L"abc", {0, 0, 0}, {0, 0, 0}, L"0月0日"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::string(lx::WideToUtf8(k.text)));
    const CRkTime date = lih::StringToDate(k.text), time = lih::StringToTime(k.text);
    EXPECT_EQ(date.IsValid(), k.date[0] != 0);
    EXPECT_EQ((std::vector<int>{date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute()}),
              (std::vector<int>{k.date[0], k.date[1], k.date[2], 0, 0}));
    EXPECT_EQ((std::vector<int>{time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute(),
                                time.GetSecond()}),
              (std::vector<int>{k.date[0], k.date[1], k.date[2], k.clock[0], k.clock[1], k.clock[2]}));
    EXPECT_EQ(W(lih::FormatDayText(CStringW(k.text))), k.day);
  }
}

// A missing text is null for every text getter but "start_time" and "title",
// which give an empty text; a text written empty stays an empty text.
TEST_F(LiveCommonInterfaceTest, MissingTextsGiveNullOrEmpty) {
  using Getter = CComBSTR (*)(CComPtr<IRkData>);
  struct Case {
    const char* key;
    Getter get;
    bool bNullWhenMissing;
  };
  const Case cases[] = {
      {"playing_status", lih::GetPlayingStatusText, true},
      {"pid", lih::GetPid, true},
      {"stream_id", lih::GetStreamId, true},
      {"player1_name", lih::GetPlayer1Name, true},
      {"player2_name", lih::GetPlayer2Name, true},
      {"player1_logo_url", lih::GetPlayer1LogoUrl, true},
      {"player2_logo_url", lih::GetPlayer2LogoUrl, true},
      {"player1_logo_local_path", lih::GetPlayer1LogoLocalPath, true},
      {"player2_logo_local_path", lih::GetPlayer2LogoLocalPath, true},
      {"tyle2_logo_url", lih::GetStyle2LogoUrl, true},
      {"style2_logo_local_path", lih::GetStyle2LogoLocalPath, true},
      {"start_time", lih::GetStartTime, false},
      {"title", lih::GetTitle, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.key);
    CComPtr<IRkData> spMissing = RecordOf("{}");
    const CComBSTR missing = k.get(spMissing);
    EXPECT_EQ(missing.m_str == nullptr, k.bNullWhenMissing);
    EXPECT_EQ(missing.Length(), 0u);
    const CComBSTR noRecord = k.get(nullptr);
    EXPECT_EQ(noRecord.m_str == nullptr, k.bNullWhenMissing);
    CComPtr<IRkData> spEmpty = RecordOf("{\"" + std::string(k.key) + "\":\"\"}");
    const CComBSTR empty = k.get(spEmpty);
    EXPECT_NE(empty.m_str, nullptr);
    EXPECT_EQ(empty.Length(), 0u);
    CComPtr<IRkData> spSet = RecordOf("{\"" + std::string(k.key) + "\":\"v\"}");
    EXPECT_EQ(W(k.get(spSet)), L"v");
  }
}

TEST_F(LiveCommonInterfaceTest, AccessorsReadWriteAndDefault) {
  CComPtr<IRkData> sp = RecordOf(R"({"pid":"p1","stream_id":"s1","title":"T","start_time":"2026-12-27 12:00:00"})");
  EXPECT_EQ(W(lih::GetPid(sp)), L"p1");
  EXPECT_EQ(W(lih::GetStreamId(sp)), L"s1");
  EXPECT_EQ(W(lih::GetTitle(sp)), L"T");
  EXPECT_EQ(W(lih::GetStartTime(sp)), L"2026-12-27 12:00:00");
  EXPECT_EQ(lih::GetIsFavorite(sp), 0);
  lih::SetIsFavorite(sp, 1);
  EXPECT_EQ(lih::GetIsFavorite(sp), 1);
  lih::SetStyle2LogoUrl(sp, CComBSTR(L"u"));
  lih::SetStyle2LogoLocalPath(sp, CComBSTR(L"/p"));
  lih::SetStyle2LogoDownloadingStatus(sp, 3);
  EXPECT_EQ(rk_record::Text(sp, L"tyle2_logo_url"), CString(L"u"));
  EXPECT_EQ(W(lih::GetStyle2LogoLocalPath(sp)), L"/p");
  EXPECT_EQ(lih::GetStyle2LogoDownloadingStatus(sp), 3);
  lih::SetPlayer2LogoLocalPath(sp, CComBSTR(L"/b"));
  lih::SetPlayer1LogoDownloadingStatus(sp, 0);
  EXPECT_EQ(W(lih::GetPlayer2LogoLocalPath(sp)), L"/b");
  EXPECT_EQ(W(lih::GetPlayer1LogoLocalPath(sp)), L"");
  EXPECT_EQ(lih::GetPlayer1LogoDownloadingStatus(sp), 0);

  // Without a record: defaults, nothing written, no crash.
  lih::SetIsFavorite(nullptr, 1);
  lih::SetPlayer1Name(nullptr, CComBSTR(L"x"));
  EXPECT_EQ(lih::GetIsFavorite(nullptr), 0);
  EXPECT_EQ(W(lih::GetPid(nullptr)), L"");
  int n = 9;
  EXPECT_EQ(lih::GetPlayingStatus(nullptr, n), FALSE);
  EXPECT_EQ(n, 9);
}

TEST_F(LiveCommonInterfaceTest, PlayingStatusNumbers) {
  struct Case {
    const char* text;  // nullptr: no key
    BOOL result;
    int status;  // 99: untouched
  };
  const Case cases[] = {
      {"1", TRUE, 1}, {"3", TRUE, 3}, {"5", TRUE, 5},  {"0", TRUE, 0},      {"6", TRUE, 0},
      {"-2", TRUE, 0}, {" 4", TRUE, 4}, {"2x", TRUE, 2}, {"live", FALSE, 99}, {"", FALSE, 99},
      {nullptr, FALSE, 99},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text ? k.text : "(none)");
    CComPtr<IRkData> sp = RecordOf(k.text ? std::string("{\"playing_status\":") + Quote(k.text) + "}" : "{}");
    int n = 99;
    EXPECT_EQ(lih::GetPlayingStatus(sp, n), k.result);
    EXPECT_EQ(n, k.status);
  }
}

TEST_F(LiveCommonInterfaceTest, WideToMultiByteIsUtf8Only) {
  EXPECT_EQ(std::string(lih::WideToMultiByte(L"队A", lih::kCodePageUtf8).GetString()), "\xE9\x98\x9F" "A");
  EXPECT_EQ(std::string(lih::WideToMultiByte(nullptr, lih::kCodePageUtf8).GetString()), "");
  EXPECT_EQ(std::string(lih::WideToMultiByte(L"a", 936).GetString()), "");
}

TEST_F(LiveCommonInterfaceTest, PrefetchAsksOnlyForAUrlWithAService) {
  CComPtr<IRkData> sp = RecordOf("{}");
  EXPECT_EQ(lih::PrefetchPicture(m_spPics, sp, CComBSTR(L"")), TRUE);
  EXPECT_EQ(lih::PrefetchPicture(nullptr, sp, CComBSTR(L"http://x")), TRUE);
  EXPECT_TRUE(m_spPics->m_urls.empty());
  EXPECT_EQ(lih::PrefetchPicture(m_spPics, sp, CComBSTR(L"http://x")), TRUE);
  EXPECT_EQ(m_spPics->m_urls, std::vector<std::wstring>{L"http://x"});
}

// The service is taken by value: the request runs with the call's own
// reference on it beside the caller's.
TEST_F(LiveCommonInterfaceTest, PrefetchHoldsTheServiceForTheCall) {
  CComPtr<IRkData> sp = RecordOf("{}");
  lih::PrefetchPicture(m_spPics, sp, CComBSTR(L"http://x"));
  EXPECT_EQ(m_spPics->m_refsAtRequest, std::vector<ULONG>{2u});
}

}  // namespace
