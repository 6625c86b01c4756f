#include <gtest/gtest.h>

#include <string>

#include "Browser/WebInterface.h"
#include "Browser/WebInterfaceServices.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "brisco/U8String.h"
#include "com/Text.h"
#include "dromel/DetailInfoMgr.h"
#include "ledger/Business.h"
#include "ledger/CurrentVideoIds.h"
#include "mordant/MediaCtrl.h"
#include "tallow/Config.h"
#include "tallow/PlayerInfo.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/Modules.h"

namespace {

class WebInterfacePlayingTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // The test pages' own addresses are listed.
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"127.0.0.1;127.0.0.1:8080");
    lx::plat::RegisterMediaCtrl();
  }
  void TearDown() override {
    lx::com::ClassRegistry::Instance().SetClassAbsent(kMordantModuleName, CLSID_MivoMediaCtrl, false);
    PlatformFixture::TearDown();
  }
  static std::string Call(const wchar_t* name) {
    const CComBSTR answer =
        webinterface::callHandler(CComBSTR(name), CComBSTR(L"{}"), webinterface::CallerPage{L"http://127.0.0.1/p.html"});
    return answer.m_str ? lx::WideToUtf8(answer.m_str) : std::string("(null)");
  }
  static void Play(LONG kind, std::wstring cid, std::wstring vid, std::wstring def, ULONG seconds) {
    lx::plat::MainPlayerVideo v;
    v.available = true;
    v.hasVideo = true;
    v.kind = kind;
    v.cid = cid;
    v.vid = vid;
    v.definition = def;
    v.durationSeconds = seconds;
    lx::plat::SetMainPlayerVideo(v);
    lx::plat::SetCurrentVideoId(L"cid", cid);
    lx::plat::SetCurrentVideoId(L"vid", vid);
  }
};

TEST_F(WebInterfacePlayingTest, PlayingVideoInfoAnswersByTheKindOfVideo) {
  struct Case {
    const char* what;
    LONG kind;  // 0 nothing plays
    std::wstring cid, vid, def;
    ULONG seconds;
    std::wstring detailId;
    DetailInfoRecord detail;
    std::wstring first, second;  // what the media control plays
    std::string answer;
  } cases[] = {
      {"nothing plays", 0, L"", L"", L"", 0, L"", {}, L"", L"", R"({"code":0})"},
      {"on demand", 1, L"c1", L"v1", L"超清", 2700, L"", {}, L"", L"",
       R"({"cid":"c1","code":0,"def":"\u8d85\u6e05","long":2700,"vid":"v1"})"},
      {"vid equal to cid is left out", 1, L"c1", L"c1", L"", 10, L"", {}, L"", L"",
       R"({"cid":"c1","code":0,"def":"","long":10,"vid":""})"},
      {"detail of the album playing", 1, L"c1", L"v1", L"hd", 5, L"d9", {1, L"c1", L"", L"", L""}, L"c1", L"v1",
       R"({"cid":"c1","code":0,"def":"hd","long":5,"pid":"d9","vid":"v1"})"},
      {"detail of another album", 1, L"c1", L"v1", L"hd", 5, L"d9", {1, L"c2", L"", L"", L""}, L"c1", L"v1",
       R"({"cid":"c1","code":0,"def":"hd","long":5,"vid":"v1"})"},
      {"detail without cid matched by vid", 1, L"c1", L"v1", L"", 5, L"d9", {1, L"", L"v1", L"", L""}, L"c1",
       L"v1", R"({"cid":"c1","code":0,"def":"","long":5,"pid":"d9","vid":"v1"})"},
      {"live detail matched by pid", 1, L"c1", L"v1", L"", 5, L"d9", {3, L"", L"", L"p1", L""}, L"p1", L"s1",
       R"({"cid":"c1","code":0,"def":"","long":5,"pid":"d9","vid":"v1"})"},
      {"empty detail record never matches", 1, L"c1", L"v1", L"", 5, L"d9", {1, L"", L"", L"", L""}, L"", L"",
       R"({"cid":"c1","code":0,"def":"","long":5,"vid":"v1"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.kind) Play(c.kind, c.cid, c.vid, c.def, c.seconds);
    lx::plat::SetMediaCtrlDetailId(c.detailId);
    lx::plat::SetMediaCtrlPlayingIds(c.first, c.second);
    if (!c.detailId.empty()) lx::plat::SetDetailInfoRecord(c.detailId, c.detail);
    EXPECT_EQ(Call(L"getPlayingVideoInfo"), c.answer);
  }
}

TEST_F(WebInterfacePlayingTest, PlayingVideoInfoOfALiveStreamNamesProgrammeAndStream) {
  Play(2, L"", L"", L"", 0);
  lx::plat::SetCurrentVideoId(L"pid", L"p&1");
  lx::plat::SetCurrentVideoId(L"sid", L"s1");
  EXPECT_EQ(Call(L"getPlayingVideoInfo"), R"({"code":0,"pid":"p&1","sid":"s1"})");
}

TEST_F(WebInterfacePlayingTest, IsPlayingDetailComparesTheRecordWithWhatPlays) {
  struct Case {
    const char* what;
    DetailInfoRecord record;
    std::wstring first, second;
    bool playing;
  } cases[] = {
      {"kind 1 cid equal", {1, L"c1", L"v9", L"", L""}, L"c1", L"v1", true},
      {"kind 1 cid differs, vid not consulted", {1, L"c2", L"v1", L"", L""}, L"c1", L"v1", false},
      {"kind 1 no cid, vid equal", {1, L"", L"v1", L"", L""}, L"c1", L"v1", true},
      {"kind 1 no cid, vid differs", {1, L"", L"v2", L"", L""}, L"c1", L"v1", false},
      {"kind 3 pid equal", {3, L"", L"", L"p1", L""}, L"p1", L"s1", true},
      {"kind 3 no pid, sid equal", {3, L"", L"", L"", L"s1"}, L"p1", L"s1", true},
      {"kind 3 does not read cid", {3, L"p1", L"", L"", L""}, L"p1", L"s1", false},
      {"kind 2 never", {2, L"c1", L"v1", L"c1", L"v1"}, L"c1", L"v1", false},
      {"case matters", {1, L"C1", L"", L"", L""}, L"c1", L"", false},
      // The locale's comparison: equal only as the same text; forms it
      // orders alike (composed and decomposed letters) stay apart.
      {"accented cid equal", {1, L"caf\u00e9", L"", L"", L""}, L"caf\u00e9", L"", true},
      {"composed cid against decomposed", {1, L"caf\u00e9", L"", L"", L""}, L"cafe\u0301", L"", false},
      {"composed sid against decomposed", {3, L"", L"", L"", L"s\u00e9"}, L"p1", L"se\u0301", false},
      {"Chinese pid equal", {3, L"", L"", L"\u5b89", L""}, L"\u5b89", L"s1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::SetDetailInfoRecord(L"d", c.record);
    lx::plat::SetMediaCtrlPlayingIds(c.first, c.second);
    EXPECT_EQ(webinterface::IsPlayingDetail(CComBSTR(L"d")), c.playing);
  }
  EXPECT_FALSE(webinterface::IsPlayingDetail(CComBSTR(L"unknown")));
  EXPECT_FALSE(webinterface::IsPlayingDetail(nullptr));
}

TEST_F(WebInterfacePlayingTest, TraceInfoComesFromTheCurrentPlayCommand) {
  struct Case {
    const char* what;
    bool service;
    std::wstring command;
    std::string answer;
    bool logged;
  } cases[] = {
      {"no service", false, L"mivo://sso/vid=1&trace_id=T&scene_id=S", R"({"code":0})", false},
      {"no command", true, L"", R"({"code":0})", false},
      {"both ids", true, L"mivo://sso/vid=1&trace_id=T1&scene_id=S2", R"({"code":0,"scene_id":"S2","trace_id":"T1"})",
       true},
      {"no trace id", true, L"mivo://sso/vid=1&scene_id=S2", R"({"code":0,"scene_id":"S2","trace_id":""})", true},
      {"escaped NUL elsewhere", true, L"mivo://sso/vid=1&file=a%00b&trace_id=T3&scene_id=S4",
       R"({"code":0,"scene_id":"S4","trace_id":"T3"})", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_log.Clear();
    lx::com::ClassRegistry::Instance().SetClassAbsent(kMordantModuleName, CLSID_MivoMediaCtrl, !c.service);
    lx::plat::SetCurrentPlayCommand(c.command);
    const std::string answer = Call(L"getTraceInfo");
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(m_log.Count(L"[callers][webinterface::getTraceInfo]params=" + lx::Utf8ToWide(c.answer)),
              c.logged ? 1u : 0u);
  }
}

}  // namespace

namespace {

// On the player kit the kit's object is asked: its UTF-8 texts are converted
// and each handed back once; its length is milliseconds.
TEST_F(WebInterfacePlayingTest, OnThePlayerKitTheKitsObjectIsAsked) {
  lx::plat::SetBusinessValue(L"EnablePlxPlayer", L"1");
  struct Case {
    const char* what;
    std::wstring cid, vid, title, def;
    LONGLONG ms;
    ULONG seconds;
  } cases[] = {
      {"texts and a length", L"c7", L"v7", L"标题 7", L"蓝光", 90999, 90},
      {"no definition, under a second", L"c8", L"", L"", L"", 999, 0},
      {"a negative length truncates towards zero", L"c9", L"v9", L"t", L"hd", -1999, static_cast<ULONG>(-1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::MainPlayerVideo v;
    v.available = true;
    v.hasVideo = true;
    v.kind = 1;
    v.bscKind = 1;
    v.cid = c.cid;
    v.vid = c.vid;
    v.title = c.title;
    v.definition = c.def;
    v.durationSeconds = 12345;  // the host's value is not the one read
    v.kitDurationMs = c.ms;
    lx::plat::SetMainPlayerVideo(v);
    const std::size_t live = lx::plat::LiveU8StringCount();
    EXPECT_EQ(webinterface::GetCurrentVideoCid().str(), c.cid);
    EXPECT_EQ(webinterface::GetCurrentVideoVid().str(), c.vid);
    EXPECT_EQ(webinterface::GetCurrentVideoTitle().str(), c.title);
    EXPECT_EQ(webinterface::GetCurrentVideoDefinition().str(), c.def);
    EXPECT_EQ(webinterface::GetCurrentVideoDuration(), c.seconds);
    EXPECT_EQ(lx::plat::LiveU8StringCount(), live) << "every kit text is handed back";
  }
  lx::plat::SetMainPlayerVideo({});
  EXPECT_EQ(webinterface::GetCurrentVideoCid().str(), L"");
  EXPECT_EQ(webinterface::GetCurrentVideoDuration(), 0u);
  lx::plat::SetBusinessValue(L"EnablePlxPlayer", L"0");
}

}  // namespace
