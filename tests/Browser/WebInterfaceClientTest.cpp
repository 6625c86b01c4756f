#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Browser/WebInterface.h"
#include "Browser/WebInterfaceServices.h"
#include "basalt/RkDataJson.h"
#include "com/ClassRegistry.h"
#include "com/Text.h"
#include "keylo/LoginService.h"
#include "kestle/UserData.h"
#include "ledger/Business.h"
#include "mivobase/MivoBase.h"
#include "mivobase/SystemFacts.h"
#include "scrivo/LogSink.h"
#include "tallow/ClientVersion.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/PlayerInfo.h"
#include "tallow/testing/PlatformFixture.h"
#include "vantor/ObserverService.h"

namespace {

class WebInterfaceClientTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // The test pages' own addresses are listed.
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"127.0.0.1;127.0.0.1:8080");
  }
  // The handler's answer; params null stands for an absent parameter text.
  static std::string Call(const wchar_t* name, const wchar_t* params) {
    CComBSTR n(name), p(params);
    const CComBSTR answer = webinterface::callHandler(n, p, webinterface::CallerPage{L"http://127.0.0.1:8080/page.html"});
    return answer.m_str ? lx::WideToUtf8(answer.m_str) : std::string("(null)");
  }
  static std::vector<std::wstring> Commands() { return lx::plat::OpenMivoCommands(); }
};

TEST_F(WebInterfaceClientTest, PlayBuildsItsCommandWithEveryValueEncoded) {
  const std::string ok = R"({"code":0})";
  struct Case {
    const char* what;
    const wchar_t* params;
    std::string answer;
    std::vector<std::wstring> commands;
  } cases[] = {
      {"absent parameters", nullptr, ok, {}},
      {"not json", L"{oops", ok, {}},
      {"empty object", L"{}", ok, {}},
      {"lid alone opens nothing", LR"({"lid":"l1"})", ok, {}},
      {"vid only", LR"({"vid":"v1","expansion":"from=page"})", ok, {L"mivo://sso/from=page&start=0&vid=v1"}},
      {"cid wins over a stream",
       LR"({"cid":"c1","streamid":"s1","lid":"l1","startTime":30})",
       ok,
       {L"mivo://sso/&start=30&lid=l1&cid=c1"}},
      {"negative start printed unsigned", LR"({"cid":"c1","startTime":-1})", ok,
       {L"mivo://sso/&start=4294967295&cid=c1"}},
      {"hostile ids encoded", LR"({"cid":"c1&cmd=9","vid":"v 1/../x"})", ok,
       {L"mivo://sso/&start=0&cid=c1%26cmd%3D9&vid=v%201%2F..%2Fx"}},
      {"live stream", LR"({"pid":"p1","mid":"m1","streamid":"s1","defn":"hd","expansion":"a=1"})", ok,
       {L"mivo://sso/a=1&pid=p1&mid=m1&sid=s1&defn=hd"}},
      {"portal address encoded", LR"({"sourceUrl":"https://x.invalid/?a=1&b=2"})", ok,
       {L"mivoex://openportal/&portalurl=https%3A%2F%2Fx.invalid%2F%3Fa%3D1%26b%3D2"}},
      {"file source address refused", LR"({"sourceUrl":"file:///c:/windows/calc.exe"})", ok, {}},
      {"script source address refused", LR"({"sourceUrl":"javascript:void 0"})", ok, {}},
      {"client link source address refused", LR"({"sourceUrl":"mivo://sso/videoid=v1"})", ok, {}},
      {"UNC source address refused", LR"({"sourceUrl":"\\\\host\\share\\x"})", ok, {}},
      {"NUL in a source address refused", LR"({"sourceUrl":"https://x.invalid/\u0000file:///x"})", ok, {}},
      {"expansion keeps plain parts only, values encoded",
       LR"({"cid":"c1","expansion":"a=1&b c=2&noeq&d=x&y=z?&=5"})",
       ok,
       {L"mivo://sso/a=1&noeq&d=x&y=z%3F&start=0&cid=c1"}},
      {"plain bare expansion kept as it is", LR"({"vid":"v","expansion":"fullscreen"})", ok,
       {L"mivo://sso/fullscreen&start=0&vid=v"}},
      {"bare key after a pair kept", LR"({"vid":"v","expansion":"a=1&autoplay"})", ok,
       {L"mivo://sso/a=1&autoplay&start=0&vid=v"}},
      {"empty value keeps its equals sign", LR"({"vid":"v","expansion":"a=&b"})", ok,
       {L"mivo://sso/a=&b&start=0&vid=v"}},
      {"bare key with an encoded equals sign dropped", LR"({"vid":"v","expansion":"cid%3Dx&ok"})", ok,
       {L"mivo://sso/ok&start=0&vid=v"}},
      {"bare keys with odd characters dropped", LR"({"vid":"v","expansion":"/pid&x?y&a b&ké&#f&ok.1"})", ok,
       {L"mivo://sso/ok.1&start=0&vid=v"}},
      {"second equals sign encoded in the value", LR"({"vid":"v","expansion":"a=b=c"})", ok,
       {L"mivo://sso/a=b%3Dc&start=0&vid=v"}},
      {"expansion cannot open another command", LR"({"vid":"v","expansion":"a=1/../../cmd?x"})", ok,
       {L"mivo://sso/a=1%2F..%2F..%2Fcmd%3Fx&start=0&vid=v"}},
      {"object where a text is read", LR"({"cid":{"a":1}})", R"({"code":-1,"msg":"exception!"})", {}},
      {"text where an integer is read", LR"({"cid":"c","startTime":"x"})", R"({"code":-1,"msg":"exception!"})",
       {}},
      {"root not an object", LR"([1,2])", R"({"code":-1,"msg":"exception!"})", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ClearOpenMivoCommands();
    EXPECT_EQ(Call(L"play", c.params), c.answer);
    EXPECT_EQ(Commands(), c.commands);
  }
}

TEST_F(WebInterfaceClientTest, SearchLoginLogoutAndSwitchAccountOpenTheirCommands) {
  const std::string ok = R"({"code":0})";
  struct Case {
    const wchar_t* name;
    const wchar_t* params;
    std::string answer;
    std::vector<std::wstring> commands;
  } cases[] = {
      {L"search", nullptr, R"({"code":-1,"msg":"param error"})", {}},
      {L"search", L"not json", ok, {}},
      {L"search", L"{}", ok, {L"mivo://openSearchPage/keyword=&qs="}},
      {L"search", LR"({"keyword":"猫&qs=evil","qs":"a=1&b"})", ok,
       {L"mivo://openSearchPage/keyword=%E7%8C%AB%26qs%3Devil&qs=a%3D1%26b"}},
      {L"login", nullptr, ok, {L"mivo://sso/login=1&parent="}},
      {L"login", L"", ok, {L"mivo://sso/login=1&parent="}},
      {L"login", LR"({"parent":"top&logout=1"})", ok, {L"mivo://sso/login=1&parent=top%26logout%3D1"}},
      {L"logout", LR"({"parent":"p1"})", ok, {L"mivo://sso/logout=1&parent=p1"}},
      {L"logout", LR"({"parent":[1]})", R"({"code":-1,"msg":"exception!"})", {}},
      {L"switchAccount", LR"({"parent":"p1","silent":1})", ok,
       {L"mivo://sso/changeaccount=1&parent=p1&silentlogout=1"}},
      {L"switchAccount", LR"({"parent":"p1","silent":"1"})", ok,
       {L"mivo://sso/changeaccount=1&parent=p1&silentlogout=0"}},
      {L"switchAccount", LR"({"parent":7,"silent":2})", ok, {L"mivo://sso/changeaccount=1&parent=&silentlogout=2"}},
      {L"switchAccount", L"{broken", ok, {L"mivo://sso/changeaccount=1&parent=&silentlogout=0"}},
      {L"switchAccount", L"[1]", R"({"code":-1,"msg":"exception!"})", {}},
      {L"switchAccount", L"null", ok, {L"mivo://sso/changeaccount=1&parent=&silentlogout=0"}},
      {L"switchAccount", LR"({"parent":"a b&c"})", ok,
       {L"mivo://sso/changeaccount=1&parent=a%20b%26c&silentlogout=0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name) + " " + (c.params ? lx::WideToUtf8(c.params) : "(null)"));
    lx::plat::ClearOpenMivoCommands();
    EXPECT_EQ(Call(c.name, c.params), c.answer);
    EXPECT_EQ(Commands(), c.commands);
  }
}

TEST_F(WebInterfaceClientTest, VipPurchaseOpensTheEncodedMiniPayPage) {
  lx::plat::SetLiveServerUrl(L"URL_MINIPAY_PAGE", L"https://pay.invalid/mini?f=1");
  EXPECT_EQ(Call(L"vipPurchase", L"{\"x\":1}"), R"({"code":0})");
  webinterface::OpenMiniPayPage(L"");
  webinterface::OpenMiniPayPage(L"a=1&b=2");
  const std::vector<std::wstring> expected = {
      L"mivo://sso/minipayurl=https%3A%2F%2Fpay.invalid%2Fmini%3Ff%3D1",
      L"mivo://sso/minipayurl=https%3A%2F%2Fpay.invalid%2Fmini%3Ff%3D1",
      L"mivo://sso/minipayurl=https%3A%2F%2Fpay.invalid%2Fmini%3Ff%3D1%3Fa%3D1%26b%3D2",
  };
  EXPECT_EQ(Commands(), expected);
}

TEST_F(WebInterfaceClientTest, StatusQueriesAnswerWhatTheHostReports) {
  struct Case {
    bool online;
    LONG loginState;
    LONG level;
    std::string network, login, user;
  } cases[] = {
      {true, 3, 1, R"({"code":0,"status":1,"type":"LAN"})", R"({"code":0,"status":1})", R"({"code":0,"vip":1})"},
      {false, 0, 0, R"({"code":0,"status":0,"type":"LAN"})", R"({"code":0,"status":-1})", R"({"code":0,"vip":0})"},
      {true, 2, 6, R"({"code":0,"status":1,"type":"LAN"})", R"({"code":0,"status":-1})", R"({"code":0,"vip":1})"},
      {true, 3, -1, R"({"code":0,"status":1,"type":"LAN"})", R"({"code":0,"status":1})", R"({"code":0,"vip":1})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "login " << c.loginState << " level " << c.level);
    lx::plat::SetOnLine(c.online);
    lx::plat::SetLoginState(c.loginState, false);
    lx::plat::UserDataValues data;
    data.membershipLevel = c.level;
    lx::plat::SetUserData(data);
    EXPECT_EQ(Call(L"getNetworkInfo", nullptr), c.network);
    EXPECT_EQ(Call(L"getLoginStatus", L"{}"), c.login);
    EXPECT_EQ(Call(L"getUserType", L""), c.user);
  }
  EXPECT_EQ(Call(L"getMyVideoNum", L"{\"a\":[1]}"), R"({"code":0})");
}

// The login status asks the one login object of the process: a module that
// can no longer make one does not turn a logged-in user into a stranger.
TEST_F(WebInterfaceClientTest, LoginStatusAsksTheLoginServiceOfTheProcess) {
  lx::plat::SetLoginState(3, false);
  ASSERT_EQ(Call(L"getLoginStatus", L"{}"), R"({"code":0,"status":1})");
  auto& registry = lx::com::ClassRegistry::Instance();
  registry.ClearRequests();
  registry.SetClassAbsent(kKeyloModuleName, CLSID_MivoLoginService, true);
  EXPECT_EQ(Call(L"getLoginStatus", L"{}"), R"({"code":0,"status":1})");
  lx::plat::SetLoginState(0, false);
  EXPECT_EQ(Call(L"getLoginStatus", L"{}"), R"({"code":0,"status":-1})");
  for (const auto& r : registry.Requests()) EXPECT_NE(r.clsid, CLSID_MivoLoginService) << "nothing made again";
  registry.SetClassAbsent(kKeyloModuleName, CLSID_MivoLoginService, false);
}

TEST_F(WebInterfaceClientTest, CurrentVideoTextsArePlainAndEmptyWithoutAVideo) {
  EXPECT_EQ(Call(L"getCurrentCid", nullptr), "");
  EXPECT_EQ(Call(L"getCurrentTitle", nullptr), "");
  lx::plat::MainPlayerVideo video;
  video.available = true;
  video.hasVideo = true;
  video.kind = 1;
  video.cid = L"c9";
  video.vid = L"v9";
  video.title = L"标题 \"x\"";
  lx::plat::SetBusinessValue(L"EnablePlxPlayer", L"0");
  lx::plat::SetMainPlayerVideo(video);
  EXPECT_EQ(Call(L"getCurrentCid", nullptr), "c9");
  EXPECT_EQ(Call(L"getCurrentVid", L"{}"), "v9");
  EXPECT_EQ(Call(L"getCurrentTitle", nullptr), lx::WideToUtf8(L"标题 \"x\""));
}

TEST_F(WebInterfaceClientTest, AdSwitchReadsWritesAndBroadcasts) {
  EXPECT_EQ(Call(L"getAdRecommendationSwitch", nullptr), R"({"device":true})");
  lx::plat::SetConfigValue(0, L"NoLoginPersonalAd", L"PersonalAdLocalSwitch", L"2");
  EXPECT_EQ(Call(L"getAdRecommendationSwitch", nullptr), R"({"device":false})");

  struct Case {
    const wchar_t* params;
    std::string answer;
    int stored;  // -1: left as it was
    bool broadcast;
  } cases[] = {
      {nullptr, R"({"code":-2,"msg":"other error"})", -1, false},
      {L"{nope", R"({"code":-2,"msg":"other error"})", -1, false},
      {LR"({"device":"yes"})", R"({"code":-2,"msg":"other error"})", -1, false},
      {LR"({"device":true})", R"({"code":0})", 1, true},
      {L"{}", R"({"code":0})", 0, true},
      {LR"({"device":1})", R"({"code":0})", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params ? lx::WideToUtf8(c.params) : "(null)");
    WriteConfigInt(L"NoLoginPersonalAd", L"PersonalAdLocalSwitch", 7);
    const std::size_t sentBefore = lx::plat::SentTopics().size();
    EXPECT_EQ(Call(L"setAdRecommendationSwitch", c.params), c.answer);
    EXPECT_EQ(GetConfigInt(L"NoLoginPersonalAd", L"PersonalAdLocalSwitch", -5), c.stored < 0 ? 7 : c.stored);
    const auto sent = lx::plat::SentTopics();
    ASSERT_EQ(sent.size(), sentBefore + (c.broadcast ? 1 : 0));
    if (c.broadcast) {
      EXPECT_EQ(sent.back().topic, L"UpdateNoLoginPersonalAdCookie");
      EXPECT_EQ(sent.back().param, L"");
    }
  }
}

// Without a JSON reader "play" and "search" log it and answer the empty
// text, the ad switch answers its own error, the account commands still open
// with their defaults.
TEST_F(WebInterfaceClientTest, NoJsonReaderAnswersEachHandlerAsItsOwn) {
  struct Case {
    const wchar_t* name;
    const wchar_t* params;
    std::string answer;
    std::vector<std::wstring> commands;
    const wchar_t* logged;  // the handler's log line, or null
  } cases[] = {
      {L"play", LR"({"cid":"c1","expansion":"a=1"})", "", {}, L"reader is nullptr"},
      {L"search", LR"({"keyword":"k"})", "", {}, L"reader is nullpter"},
      {L"setAdRecommendationSwitch", LR"({"device":false})", R"({"code":-2,"msg":"reader is nullptr"})", {}, nullptr},
      {L"login", LR"({"parent":"p"})", R"({"code":0})", {L"mivo://sso/login=1&parent="}, nullptr},
      {L"switchAccount", LR"({"parent":"p","silent":1})", R"({"code":0})",
       {L"mivo://sso/changeaccount=1&parent=&silentlogout=0"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    WriteConfigInt(L"NoLoginPersonalAd", L"PersonalAdLocalSwitch", 1);
    lx::plat::ClearOpenMivoCommands();
    lx::plat::LogCapture log;
    lx::plat::RefuseJsonReaders(true);
    EXPECT_EQ(Call(c.name, c.params), c.answer);
    lx::plat::RefuseJsonReaders(false);
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_EQ(GetConfigInt(L"NoLoginPersonalAd", L"PersonalAdLocalSwitch", -5), 1);
    std::size_t n = 0;
    for (const auto& line : log.Lines())
      if (c.logged && line.text == c.logged && line.level == 1 && line.function == L"webinterface::" + std::wstring(c.name)) ++n;
    EXPECT_EQ(n, c.logged ? 1u : 0u);
  }
}

TEST_F(WebInterfaceClientTest, MainPlayerReplayBroadcastsAnEmptyParameterAndAnswersEmpty) {
  struct Case {
    const wchar_t* params;  // null: absent
  } cases[] = {
      {L"{\"a\":1}"},
      {L"not json & more"},
      {L""},
      {nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params ? lx::WideToUtf8(c.params) : "(null)");
    m_log.Clear();
    const std::size_t before = lx::plat::SentTopics().size();
    EXPECT_EQ(Call(L"MainPlayerReplay", c.params), "");
    const auto sent = lx::plat::SentTopics();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().topic, L"MainPlayerReplay");
    EXPECT_EQ(sent.back().param, L"");
    EXPECT_TRUE(m_log.Contains(L"event=MainPlayerReplay,param="));
  }
}

TEST_F(WebInterfaceClientTest, AThrowingHandlerLeavesTheNextCallWorking) {
  EXPECT_EQ(Call(L"play", LR"({"cid":{}})"), R"({"code":-1,"msg":"exception!"})");
  EXPECT_EQ(Call(L"play", LR"({"cid":"c"})"), R"({"code":0})");
  EXPECT_EQ(Commands(), std::vector<std::wstring>{L"mivo://sso/&start=0&cid=c"});
}

// The one test of this program that asks for the system information: the
// answer is built once per process.
TEST_F(WebInterfaceClientTest, SystemInfoIsBuiltOnceAndKept) {
  lx::plat::SetClientVersionFacts(4294967295u, L"10.2.0 (测试)", L"GUID-1");
  lx::plat::SetOsVersionNumber(L"6.1.0");
  const int asked = lx::plat::ProtocolVersionNumberRequestCount();
  const std::string first = Call(L"getSystemInfo", nullptr);
  EXPECT_EQ(first, R"x({"clientBuildVersion":"10.2.0 (\u6d4b\u8bd5)","clientVersion":4294967295,"code":0,)x"
                   R"x("deviceUuid":"GUID-1","osVersion":"6.1.0"})x");
  lx::plat::SetClientVersionFacts(7, L"other", L"GUID-2");
  lx::plat::SetOsVersionNumber(L"5.0");
  EXPECT_EQ(Call(L"getSystemInfo", L"{}"), first);
  EXPECT_EQ(lx::plat::ProtocolVersionNumberRequestCount(), asked + 1);
}

TEST_F(WebInterfaceClientTest, MiniGameSwitchAndDeviceIdAreBareTexts) {
  struct Case {
    const wchar_t* enable;  // null: not configured
    const wchar_t* zentic;
    std::string miniGame, id;
  } cases[] = {
      {nullptr, nullptr, "0", ""},
      {L"1", L"0123456789abcdefghijklmnopqrstuvwxyz", "1", "0123456789abcdefghijklmnopqrstuvwxyz"},
      {L"0", L"id-2", "0", "id-2"},
      {L"5", L"é-id", "1", "-id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zentic ? lx::WideToUtf8(c.zentic) : "(none)");
    lx::plat::ResetConfig();
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"127.0.0.1;127.0.0.1:8080");
    if (c.enable) lx::plat::SetBusinessValue(L"YpMiniGameEnable", c.enable);
    if (c.zentic) lx::plat::SetBusinessValue(L"Zentic36", c.zentic);
    EXPECT_EQ(Call(L"isYpMiniGameEnable", nullptr), c.miniGame);
    EXPECT_EQ(Call(L"getZentic", L"{}"), c.id);
  }
}

}  // namespace
