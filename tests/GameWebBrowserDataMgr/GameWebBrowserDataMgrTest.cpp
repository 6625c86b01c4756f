/*
 * Runs CGameWebBrowserDataMgr against a loopback HTTP server and checks the list of game records
 * it builds. FlushData requests a JSON document, workers read it, and the finished list goes to
 * the UI thread; FindGameJumpWndIndex then looks a URL up in it and GetGameJumpWndInfo returns the
 * record at that index. The tests let both sides come to rest with WaitAllIdle before they look at
 * the list, and use server hits, log lines and status reports to see what happened on the way.
 */
#include "GameWebBrowserDataMgr/GameWebBrowserDataMgr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "tallow/testing/PlatformFixture.h"
#include "zr/loopback/LoopbackHttpServer.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/TaskPool.h"
#include "scrivo/LogSink.h"
#include "tallow/Config.h"
#include "tallow/Tallow.h"
#include "win/Windows.h"
#include "ledger/HttpCgiRequestStatus.h"

using lx::plat::UiLoop;
using lx::plat::LoopbackHttpServer;

namespace {

// Start of the line logged for a retry; counting it tells how many retries took place.
const char* const kRetryLine = "游戏内嵌页请求失败，发起重试请求。";

std::string Record(const std::string& addr, const std::string& name, const std::string& extra = "") {
  // addr and name go into the JSON unescaped, so they must not hold quotes or backslashes. extra
  // follows the last field inside the object and therefore brings its own leading comma.
  return R"({"is_open_in_pc_client":1,"game_addr":")" + addr + R"(","game_name":")" + name + "\"" + extra + "}";
}
std::string Doc(const std::vector<std::string>& records) {
  std::string s = R"({"data":[)";
  // Joins the parts without looking at them, so a caller can also pass null or 7 as a record.
  for (size_t i = 0; i < records.size(); ++i) s += (i ? "," : "") + records[i];
  return s + "]}";
}

class GameWebBrowserDataMgrTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // The dialogs and URLs have to be there before a request, which is refused without a visible
    // main dialog.
    lx::plat::CreateHostDialogs();
    lx::plat::SetLiveServerUrl(L"URL_PC_GAME_JUMP_INFO", m_server.WideUrl("/game"));
    lx::plat::SetLiveServerUrl(L"URL_PC_GAME_JUMP_INFO_TEST", m_server.WideUrl("/game-test"));
    m_spMgr = std::make_shared<CGameWebBrowserDataMgr>();
  }
  void TearDown() override {
    // Work under way ends while the manager still exists; the second wait takes in whatever its
    // destruction leaves behind, before the platform is torn down.
    lx::plat::WaitAllIdle();
    m_spMgr.reset();
    lx::plat::WaitAllIdle();
    PlatformFixture::TearDown();
  }

  void Flush() {
    m_spMgr->FlushData();
    // A new list can be found only after the step posted to the UI thread has run, so the wait
    // covers more than the HTTP answer.
    lx::plat::WaitAllIdle();
  }
  std::wstring NameAt(const std::wstring& url) {
    // A miss gives -1, for which GetGameJumpWndInfo returns null, so the caller reads "-".
    const int n = m_spMgr->FindGameJumpWndIndex(url);
    auto info = m_spMgr->GetGameJumpWndInfo(n);
    return info ? info->game_name : L"-";
  }
  size_t Count(const std::string& part) { return m_log.Count(lx::Utf8ToWide(part)); }

  LoopbackHttpServer m_server;
  lx::plat::LogCapture m_log;
  std::shared_ptr<CGameWebBrowserDataMgr> m_spMgr;
};

TEST_F(GameWebBrowserDataMgrTest, TheLongestAddressInTheUrlWins) {
  const std::string shortRec = Record("game.test/play", "short");
  const std::string longRec = Record("game.test/play/lobby", "long");
  // Both document orders must give the same result. The lobby URL contains both addresses, so the
  // search depends on the list being sorted by address length and not on the order received.
  for (const auto& doc : {Doc({shortRec, longRec}), Doc({longRec, shortRec})}) {
    SCOPED_TRACE(doc);
    m_server.Serve("/game", LoopbackHttpServer::Json(doc));
    Flush();
    EXPECT_EQ(L"long", NameAt(L"https://game.test/play/lobby?id=1"));
    EXPECT_EQ(L"short", NameAt(L"https://game.test/play/other"));
    EXPECT_EQ(-1, m_spMgr->FindGameJumpWndIndex(L"https://GAME.test/play"));  // case-sensitive
    EXPECT_EQ(-1, m_spMgr->FindGameJumpWndIndex(L"https://news.test/"));
  }
}

// A record without an address occurs in every URL: it sorts last and takes
// the URLs that no other record matches.
TEST_F(GameWebBrowserDataMgrTest, RecordsKeepTheirFieldsClosedOnesAreDroppedAddresslessOnesTakeTheRest) {
  EXPECT_EQ(-1, m_spMgr->FindGameJumpWndIndex(L"https://game.test/a"));  // no list yet
  EXPECT_FALSE(m_spMgr->GetGameJumpWndInfo(0));
  // Five of these eight records are kept: bb with 12 characters at index 0, a with 11 at index 1,
  // and the three without an address at 2 to 4. The closed one, the one without the flag and the
  // null are dropped.
  m_server.Serve("/game", LoopbackHttpServer::Json(Doc({
      Record("game.test/a", "\xE6\xB8\xB8\xE6\x88\x8F",
             R"(,"enable_min_limit":1,"min_width":800,"min_height":600,"default_width":1280,"default_height":720,"is_corner":2)"),
      Record("game.test/bb", "two", R"(,"enable_min_limit":2)"),
      R"({"is_open_in_pc_client":0,"game_addr":"game.test/closed","game_name":"closed"})",
      R"({"game_addr":"game.test/noflag","game_name":"absent"})",
      "null",  // no flag to read: skipped like a closed one
      R"({"is_open_in_pc_client":1,"game_name":"no address"})",
      R"({"is_open_in_pc_client":1,"game_addr":null,"game_name":"null address"})",
      R"({"is_open_in_pc_client":1,"game_addr":"","game_name":"empty address"})",
  })));
  Flush();
  auto a = m_spMgr->GetGameJumpWndInfo(m_spMgr->FindGameJumpWndIndex(L"https://game.test/a?x"));
  ASSERT_TRUE(a);
  EXPECT_EQ(L"\u6E38\u620F", a->game_name);
  EXPECT_EQ(1, a->enable_min_limit);
  EXPECT_EQ(800, a->min_width);
  EXPECT_EQ(600, a->min_height);
  EXPECT_EQ(1280, a->default_width);
  EXPECT_EQ(720, a->default_height);
  EXPECT_EQ(2, a->is_corner);
  auto bb = m_spMgr->GetGameJumpWndInfo(0);  // longest first
  ASSERT_TRUE(bb);
  EXPECT_EQ(L"two", bb->game_name);
  // The document says 2, which reads as 0, while the 1 of the other record stays 1. is_corner, by
  // contrast, keeps its 2.
  EXPECT_EQ(0, bb->enable_min_limit);
  EXPECT_EQ(0, bb->min_width);
  for (int n : {2, 3, 4}) {
    auto rest = m_spMgr->GetGameJumpWndInfo(n);
    ASSERT_TRUE(rest);
    EXPECT_TRUE(rest->game_addr.empty());
  }
  // One past the end and -1 both give null, so the result of a failed search can be passed
  // straight on.
  EXPECT_FALSE(m_spMgr->GetGameJumpWndInfo(5));
  EXPECT_FALSE(m_spMgr->GetGameJumpWndInfo(-1));
  for (const wchar_t* url : {L"https://game.test/closed", L"https://game.test/noflag", L"https://elsewhere.test/"}) {
    SCOPED_TRACE(lx::WideToUtf8(url));
    // Index 2 is the first record without an address. Among records of equal address length the
    // document's order holds, so "no address" comes before the two after it.
    EXPECT_EQ(2, m_spMgr->FindGameJumpWndIndex(url));
    EXPECT_EQ(L"no address", NameAt(url));
  }
  EXPECT_EQ(L"two", NameAt(L"https://game.test/bb"));
  // The copy handed out is the caller's own.
  a->game_name = L"changed";
  EXPECT_EQ(L"\u6E38\u620F", NameAt(L"https://game.test/a"));
}

TEST_F(GameWebBrowserDataMgrTest, BrokenDocumentsNeverReplaceTheList) {
  m_server.Serve("/game", LoopbackHttpServer::Json(Doc({Record("game.test/a", "good")})));
  Flush();
  ASSERT_EQ(L"good", NameAt(L"https://game.test/a"));

  // Many of the broken documents are built around a usable record for game.test/b, so one that was
  // taken in part would show up as a match for that address.
  const std::string valid = Doc({Record("game.test/b", "bad")});
  // A single wrong value refuses the whole document: a text for min_width, 99999999999 as a
  // height, which is beyond 32 bits, or the number 7 in the place of a record. Cutting three
  // characters off the valid document removes its closing brackets.
  const std::string cases[] = {
      "",
      "{",
      valid.substr(0, valid.size() - 3),
      "[]",
      "null",
      "\"data\"",
      R"({"data":{}})",
      R"({"data":"x"})",
      R"({"Data":[]})",
      R"({"data":[1]})",
      R"({"data":[[]]})",
      Doc({Record("game.test/b", "bad", R"(,"min_width":"wide")")}),
      Doc({Record("game.test/b", "bad", R"(,"is_corner":{})")}),
      Doc({Record("game.test/b", "bad", R"(,"default_height":99999999999)")}),
      Doc({R"({"is_open_in_pc_client":"1","game_addr":"game.test/b"})"}),
      Doc({R"({"is_open_in_pc_client":1,"game_addr":["game.test/b"]})"}),
      Doc({Record("game.test/b", "bad"), "7"}),
      std::string("\xFF\xFE\x00\x01", 4),
      std::string(5000, '[') + std::string(5000, ']'),
  };
  size_t n = 0;
  for (const auto& body : cases) {
    SCOPED_TRACE(testing::Message() << "case " << n << ": " << body.substr(0, 60));
    m_server.Serve("/game", LoopbackHttpServer::Json(body));
    Flush();
    ++n;
    // The log is not cleared between the cases, so the totals grow by one with each. The error
    // codes below are 0 because the transfer went well and just the reading failed.
    EXPECT_EQ(n, Count("GameWebBrowserDataMgr json parse failed!"));
    EXPECT_EQ(n, Count("CGameWebBrowserDataMgr error major[0] other[0]"));
    EXPECT_EQ(L"good", NameAt(L"https://game.test/a"));
    EXPECT_EQ(-1, m_spMgr->FindGameJumpWndIndex(L"https://game.test/b"));
  }
  EXPECT_EQ(0u, Count(kRetryLine));  // an answer that arrived is not retried
  // An empty list is a list.
  m_server.Serve("/game", LoopbackHttpServer::Json(R"({"data":[]})"));
  // Unlike the refused documents, this one replaces the good list, so the old match is gone.
  Flush();
  EXPECT_EQ(-1, m_spMgr->FindGameJumpWndIndex(L"https://game.test/a"));
}

TEST_F(GameWebBrowserDataMgrTest, AListBeyondItsBoundsIsRefusedAndLongTextsAreCut) {
  m_server.Serve("/game", LoopbackHttpServer::Json(Doc({Record("game.test/a", "good")})));
  Flush();
  ASSERT_EQ(L"good", NameAt(L"https://game.test/a"));
  // The case that can be read stands last because it replaces the list, while after a refusal
  // game.test/a must still be found. Its name of 1 << 20 = 1048576 characters is cut to 4096.
  struct Case {
    const char* what;
    std::string body;
    std::string logged;       // the refusal's reason; empty: read
    std::wstring nameOfB;     // the name the list holds for game.test/b
  } cases[] = {
      {"too many records", Doc(std::vector<std::string>(530000, "{}")),
       "more than 1048576 values", L"-"},
      {"nested too deep", R"({"data":[)" + std::string(600, '[') + std::string(600, ']') + "]}",
       "nested deeper than 512 levels", L"-"},
      {"a name of a megabyte", Doc({Record("game.test/b", std::string(1 << 20, 'n'))}), "", std::wstring(4096, L'n')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so that the count below covers this case alone.
    m_log.Clear();
    m_server.Serve("/game", LoopbackHttpServer::Json(c.body));
    Flush();
    EXPECT_EQ(c.nameOfB, NameAt(L"https://game.test/b"));
    // With no reason given the text ends after the size, so it would match a refusal of that
    // document for whatever reason, and none may be found.
    const std::string line = "[CGameWebBrowserDataMgr::_parseJsonData] JSON refused (" +
                             std::to_string(c.body.size()) + " bytes): " + c.logged;
    EXPECT_EQ(c.logged.empty() ? 0u : 1u, Count(line));
    if (!c.logged.empty()) { EXPECT_EQ(L"good", NameAt(L"https://game.test/a")); }
  }
}

// Calls the parser directly, without server or manager, on 3000 damaged copies of a valid
// document. Whatever the damage, it must either return a sorted list or fail and leave the output
// as it was.
TEST(GameWebBrowserDataParseTest, MutatedDocumentsParseOrFailWhole) {
  const std::string valid = Doc({Record("game.test/play/lobby", "long", R"(,"min_width":800,"is_corner":1)"),
                                 Record("game.test/play", "short", R"(,"enable_min_limit":1)")});
  std::vector<GameJumpWndInfo> records;
  ASSERT_TRUE(CGameWebBrowserDataMgr::_parseJsonData(valid.data(), valid.size(), &records));
  ASSERT_EQ(2u, records.size());
  EXPECT_FALSE(CGameWebBrowserDataMgr::_parseJsonData(valid.data(), valid.size(), nullptr));
  EXPECT_FALSE(CGameWebBrowserDataMgr::_parseJsonData(nullptr, 0, &records));

  // The fixed seed gives the same documents in each run, since the C++ standard fixes the output
  // of mt19937.
  std::mt19937 rng(20241226);
  // Mostly JSON punctuation, digits and letters of its keywords, so that some edits still leave a
  // document that can be read. Where it is used, sizeof alphabet - 1 leaves out the closing zero
  // byte.
  const char alphabet[] = "{}[]\":,01-9e.\\u nulltruefalse\xC3\xA9\xFF";
  int parsed = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string doc = valid;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      // Needs a document that is not empty, as a remainder by 0 is undefined; an emptied one is
      // therefore refilled before the next edit.
      const size_t at = rng() % doc.size();
      switch (rng() % 3) {
        case 0: doc[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
        // Asks for 1 to 8 bytes; erase stops at the end of the string when fewer are left.
        case 1: doc.erase(at, 1 + rng() % 8); break;
        default: doc.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
      }
      if (doc.empty()) doc = "{";
    }
    // Prefilled, so that a failing parse which had already cleared or extended the output would be
    // noticed.
    std::vector<GameJumpWndInfo> out = {GameJumpWndInfo{L"old", L"old"}};
    if (CGameWebBrowserDataMgr::_parseJsonData(doc.data(), doc.size(), &out)) {
      ++parsed;
      for (size_t k = 0; k < out.size(); ++k) {
        // Longest address first is what lets a search that stops at the first match return the
        // longest one.
        if (k) {
          EXPECT_GE(out[k - 1].game_addr.size(), out[k].game_addr.size()) << doc;
        }
      }
    } else {
      ASSERT_EQ(1u, out.size()) << doc;  // a failed parse leaves the output alone
      EXPECT_EQ(L"old", out[0].game_addr);
    }
  }
  // Shows that the order check above was reached at all and that the edits do not spoil every
  // document.
  EXPECT_GT(parsed, 0);
}

TEST_F(GameWebBrowserDataMgrTest, FailedRequestsAreRetriedTwicePerManagerLife) {
  m_server.Serve("/game", LoopbackHttpServer::Json("busy", 500));
  Flush();
  // One request and two retries. Each attempt sends its own status report, while the error step is
  // logged once, after the last attempt.
  EXPECT_EQ(3, m_server.Hits("/game"));
  EXPECT_EQ(2u, Count(kRetryLine + std::string(": nErrorCode[5] subErrorCode[500]")));
  EXPECT_EQ(1u, Count("CGameWebBrowserDataMgr error major[5] other[500]"));
  const auto reports = lx::plat::CgiHttpRequestStatusReports();
  ASSERT_EQ(3u, reports.size());
  for (const auto& r : reports) EXPECT_EQ(500, r.nStatus);
  EXPECT_EQ(3u, Count("url=127.0.0.1/game, status=500, errcode.major=5,errcode.other=500"));

  // The count is never reset: later failures go straight to the error step.
  Flush();
  // One more hit than before, as both retries are used up.
  EXPECT_EQ(4, m_server.Hits("/game"));
  EXPECT_EQ(2u, Count(kRetryLine));
  EXPECT_EQ(2u, Count("CGameWebBrowserDataMgr error major[5] other[500]"));

  m_server.Serve("/game", LoopbackHttpServer::Json(Doc({Record("game.test/a", "good")})));
  // Used-up retries do not keep the manager from loading: a first attempt that succeeds still
  // brings the list.
  Flush();
  EXPECT_EQ(L"good", NameAt(L"https://game.test/a"));
}

TEST_F(GameWebBrowserDataMgrTest, ARetryThatSucceedsLoadsTheList) {
  LoopbackHttpServer::Reply cut = LoopbackHttpServer::Json(Doc({Record("game.test/a", "cut")}));
  // The first reply breaks off and the second is whole. The name "cut" would appear if the partial
  // body were read.
  cut.truncate = true;
  m_server.Serve("/game", {cut, LoopbackHttpServer::Json(Doc({Record("game.test/a", "whole")}))});
  Flush();
  EXPECT_EQ(2, m_server.Hits("/game"));
  EXPECT_EQ(1u, Count(kRetryLine + std::string(": nErrorCode[2] subErrorCode[18]")));
  EXPECT_EQ(L"whole", NameAt(L"https://game.test/a"));
  const auto reports = lx::plat::CgiHttpRequestStatusReports();
  ASSERT_EQ(2u, reports.size());
  // An attempt that broke off reports its sub error code in the place of an HTTP status.
  EXPECT_EQ(18, reports[0].nStatus);
  EXPECT_EQ(200, reports[1].nStatus);
}

TEST_F(GameWebBrowserDataMgrTest, OnlyTheLastRequestCounts) {
  LoopbackHttpServer::Reply slow = LoopbackHttpServer::Json(Doc({Record("game.test/a", "first")}));
  // The second answer is in long before this one, so a manager that took answers as they arrive
  // would end up with "first".
  slow.delayMs = 800;
  m_server.Serve("/game", slow);
  m_server.Serve("/game2", LoopbackHttpServer::Json(Doc({Record("game.test/a", "second")})));
  m_spMgr->FlushData();
  // Takes effect with the next FlushData; the request already started keeps its own URL, as the
  // one hit on each path shows.
  lx::plat::SetLiveServerUrl(L"URL_PC_GAME_JUMP_INFO", m_server.WideUrl("/game2"));
  m_spMgr->FlushData();
  lx::plat::WaitAllIdle();
  EXPECT_EQ(1, m_server.Hits("/game"));
  EXPECT_EQ(1, m_server.Hits("/game2"));
  EXPECT_EQ(L"second", NameAt(L"https://game.test/a"));
  // Both transfers run to their end; the older answer is dropped after it has arrived.
  EXPECT_EQ(2u, Count("Request success"));
}

// The first answer has been read and its list is on its way to the UI
// thread when the second request starts.
TEST_F(GameWebBrowserDataMgrTest, AListReadBeforeANewerRequestStartedIsShownUntilANewerListComes) {
  struct Case {
    const char* name;
    LoopbackHttpServer::Reply second;
    // 3 means one request and two retries, 1 a request that succeeds at once.
    int secondHits;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"newer request fails", LoopbackHttpServer::Json("busy", 500), 3, L"first"},
      {"newer request brings a list", LoopbackHttpServer::Json(Doc({Record("game.test/a", "second")})), 1, L"second"},
  };
  // Turns on the log line that the wait below looks for.
  lx::plat::SetConfigValue(0, L"GameWebBrowserWnd", L"PrintJson", L"1");
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string first = "/first" + std::to_string(n), second = "/second" + std::to_string(n);
    ++n;
    // A new manager has both retries left and no list yet; the expected hits and names depend on
    // that.
    m_spMgr = std::make_shared<CGameWebBrowserDataMgr>();
    m_log.Clear();
    lx::plat::SetLiveServerUrl(L"URL_PC_GAME_JUMP_INFO", m_server.WideUrl(first));
    m_server.Serve(first, LoopbackHttpServer::Json(Doc({Record("game.test/a", "first")})));
    m_server.Serve(second, c.second);

    m_spMgr->FlushData();
    // The list is logged once the answer passed the last-request check; the
    // UI thread does not run what the workers post until WaitAllIdle.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The log line shows that the answer passed the check, and idle workers that nothing is left
    // to be posted. Starting the second request earlier could make the first answer outdated; the
    // deadline turns a hang into a failure.
    while (!(Count("GameWebBrowserWnd json is") == 1 && lx::plat::WorkersIdle())) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    lx::plat::SetLiveServerUrl(L"URL_PC_GAME_JUMP_INFO", m_server.WideUrl(second));
    m_spMgr->FlushData();
    // Now the UI thread takes the first list. It stays on show when the second request fails and
    // is replaced when that one brings its own.
    lx::plat::WaitAllIdle();

    EXPECT_EQ(1, m_server.Hits(first));
    EXPECT_EQ(c.secondHits, m_server.Hits(second));
    EXPECT_EQ(c.shown, NameAt(L"https://game.test/a"));
  }
}

TEST_F(GameWebBrowserDataMgrTest, NothingIsRequestedWithoutAVisibleDialogOrAUrl) {
  ShowWindow(lx::plat::GetHostMainDialog(), SW_HIDE);
  Flush();
  EXPECT_EQ(1u, Count("mivodlg is not visible"));
  // Shown again, or the next steps would stop at the visibility check and prove nothing about the
  // URL.
  ShowWindow(lx::plat::GetHostMainDialog(), SW_SHOW);

  lx::plat::SetLiveServerUrl(L"URL_PC_GAME_JUMP_INFO", L"");
  Flush();
  EXPECT_EQ(1u, Count("Request failed"));
  EXPECT_EQ(1u, Count("CGameWebBrowserDataMgr error major[3] other[0]"));
  EXPECT_EQ(0, m_server.Hits("/game"));

  // The test switch picks the test endpoint.
  lx::plat::SetConfigValue(0, L"GameWebBrowserWnd", L"TestURL", L"1");
  m_server.Serve("/game-test", LoopbackHttpServer::Json(Doc({Record("game.test/t", "test")})));
  Flush();
  EXPECT_EQ(L"test", NameAt(L"https://game.test/t"));
  // One report in all: the two attempts before never reached the server, so they had nothing to
  // report.
  EXPECT_TRUE(lx::plat::CgiHttpRequestStatusReports().size() == 1u);
}

TEST_F(GameWebBrowserDataMgrTest, TheNetworkComingBackReloadsTheList) {
  m_server.Serve("/game", LoopbackHttpServer::Json(Doc({Record("game.test/a", "good")})));
  // Losing the network starts no request. The change back to connected does, without a call to
  // FlushData.
  lx::plat::SetNetConnected(false, true);
  lx::plat::WaitAllIdle();
  EXPECT_EQ(0, m_server.Hits("/game"));
  lx::plat::SetNetConnected(true, true);
  lx::plat::WaitAllIdle();
  EXPECT_EQ(1, m_server.Hits("/game"));
  EXPECT_EQ(L"good", NameAt(L"https://game.test/a"));

  // Gone managers hear nothing, and their answers in flight change nothing.
  LoopbackHttpServer::Reply slow = LoopbackHttpServer::Json(Doc({Record("game.test/a", "late")}));
  slow.delayMs = 300;
  m_server.Serve("/game", slow);
  m_spMgr->FlushData();
  // The answer takes 300 ms, so the manager goes while it is still under way. The wait after this
  // lets it arrive before the network event is raised.
  m_spMgr.reset();
  lx::plat::WaitAllIdle();
  lx::plat::SetNetConnected(true, true);
  lx::plat::WaitAllIdle();
  // Serving the path again started its count anew, so the hit from the first half of the test is
  // not included.
  EXPECT_EQ(1, m_server.Hits("/game"));  // the request in flight, and no new one
}

}  // namespace
