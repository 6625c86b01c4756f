// Who may call the web interface: the caller's address against the white
// list, before any handler runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Browser/WebInterface.h"
#include "com/Text.h"
#include "mivodownload/GameTaskService.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/testing/PlatformFixture.h"
#include "vantor/ObserverService.h"

namespace {

const std::string kRefused = R"({"code":-1,"msg":"not allowed"})";

struct Caller {
  const char* what;
  const wchar_t* url;
  bool listed;
};

const Caller kCallers[] = {
    {"listed host", L"https://pages.lumenfold.test/game/index.html", true},
    {"listed subdomain", L"https://m.pages.lumenfold.test/a?b=1", true},
    // Being local earns nothing: the host's server maps its pages to their listed addresses.
    {"local server", L"http://127.0.0.1:8080/web/page.html", false},
    {"listed host on another port", L"https://pages.lumenfold.test:35357/a", false},
    {"empty address", L"", false},
    {"unlisted host", L"https://elsewhere.example/page.html", false},
    {"listed name as a prefix", L"https://pages.lumenfold.test.elsewhere.example/", false},
    {"listed name in the path", L"https://elsewhere.example/pages.lumenfold.test/", false},
    {"listed name as user information", L"https://pages.lumenfold.test@elsewhere.example/", false},
    {"file address", L"file:///pages.lumenfold.test/index.html", false},
    {"script address", L"javascript:alert('pages.lumenfold.test')", false},
    {"blank page", L"about:blank", false},
};

// What a handler can change: commands sent, topics broadcast, the ad
// switch, the game service's calls.
struct Effects {
  std::size_t commands = 0;
  std::size_t topics = 0;
  int adSwitch = 0;
  std::size_t gameCalls = 0;
};

Effects Now() {
  Effects e;
  e.commands = lx::plat::OpenMivoCommands().size();
  e.topics = lx::plat::SentTopics().size();
  e.adSwitch = GetConfigInt(L"NoLoginPersonalAd", L"PersonalAdLocalSwitch", -5, 0);
  e.gameCalls = lx::plat::GameTaskServiceCalls().size();
  return e;
}

class WebInterfaceCallerTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"pages.lumenfold.test");
    lx::plat::SetLiveServerUrl(L"URL_MINIPAY_PAGE", L"https://pay.invalid/mini");
  }
  static std::string Call(const wchar_t* name, const wchar_t* params, const wchar_t* url) {
    const CComBSTR answer =
        webinterface::callHandler(CComBSTR(name), CComBSTR(params), webinterface::CallerPage{url});
    return answer.m_str ? lx::WideToUtf8(answer.m_str) : std::string("(null)");
  }
};

TEST_F(WebInterfaceCallerTest, HandlersThatActRunOnlyForAListedPage) {
  struct Case {
    const wchar_t* name;
    const wchar_t* params;
    std::string answer;  // for a listed page
    std::size_t commands, topics;
    int adSwitch;  // 7: left as it was
    bool callsGames;
  } cases[] = {
      {L"play", LR"({"cid":"c1"})", R"({"code":0})", 1, 0, 7, false},
      {L"login", LR"({"parent":"p"})", R"({"code":0})", 1, 0, 7, false},
      {L"logout", LR"({"parent":"p"})", R"({"code":0})", 1, 0, 7, false},
      {L"switchAccount", LR"({"parent":"p","silent":1})", R"({"code":0})", 1, 0, 7, false},
      {L"search", LR"({"keyword":"k","qs":"q"})", R"({"code":0})", 1, 0, 7, false},
      {L"vipPurchase", L"{}", R"({"code":0})", 1, 0, 7, false},
      {L"setAdRecommendationSwitch", LR"({"device":false})", R"({"code":0})", 0, 1, 0, false},
      {L"MainPlayerReplay", L"{}", "", 0, 1, 7, false},
      {L"gameOper", LR"({"oper":"DownLoad","gameId":"g1","url":"https://cdn.invalid/g1.exe","md5":"abc"})",
       R"({"code":0})", 1, 0, 7, true},
  };
  for (const auto& caller : kCallers) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(caller.what) + " calls " + lx::WideToUtf8(c.name));
      lx::plat::ClearOpenMivoCommands();
      lx::plat::ResetGameTaskService();
      WriteConfigInt(L"NoLoginPersonalAd", L"PersonalAdLocalSwitch", 7, 0);
      m_log.Clear();
      const Effects before = Now();
      const std::string answer = Call(c.name, c.params, caller.url);
      const Effects after = Now();
      if (caller.listed) {
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(after.commands, before.commands + c.commands);
        EXPECT_EQ(after.topics, before.topics + c.topics);
        EXPECT_EQ(after.adSwitch, c.adSwitch);
        EXPECT_EQ(after.gameCalls > before.gameCalls, c.callsGames);
        EXPECT_EQ(m_log.Count(L"refused"), 0u);
      } else {
        EXPECT_EQ(answer, kRefused);
        EXPECT_EQ(after.commands, before.commands);
        EXPECT_EQ(after.topics, before.topics);
        EXPECT_EQ(after.adSwitch, before.adSwitch);
        EXPECT_EQ(after.gameCalls, before.gameCalls);
        EXPECT_EQ(m_log.Count(L"refused name=" + std::wstring(c.name) + L",url=" + caller.url), 1u);
      }
    }
  }
}

TEST_F(WebInterfaceCallerTest, ReadOnlyHandlersAnswerNothingToAnUnlistedPage) {
  const wchar_t* names[] = {L"getSystemInfo",    L"getNetworkInfo",       L"getLoginStatus", L"getUserType",
                            L"getPlayingVideoInfo", L"getMyVideoNum",     L"getCurrentCid",  L"getCurrentVid",
                            L"getCurrentTitle",  L"getTraceInfo",         L"getAdRecommendationSwitch",
                            L"isYpMiniGameEnable", L"getZentic",          L"getUserInfo",    L"close",
                            L"NoSuchHandler",    L""};
  for (const auto& caller : kCallers) {
    for (const wchar_t* name : names) {
      SCOPED_TRACE(std::string(caller.what) + " calls " + lx::WideToUtf8(name));
      const Effects before = Now();
      const std::string answer = Call(name, L"{}", caller.url);
      if (caller.listed) {
        EXPECT_NE(answer, kRefused);
      } else {
        EXPECT_EQ(answer, kRefused);
      }
      const Effects after = Now();
      EXPECT_EQ(after.commands, before.commands);
      EXPECT_EQ(after.topics, before.topics);
    }
  }
  // A listed page still tells an unknown name from one without behaviour.
  EXPECT_EQ(Call(L"NoSuchHandler", L"{}", kCallers[0].url), R"({"code":-1,"msg":"not found"})");
  EXPECT_EQ(Call(L"close", L"{}", kCallers[0].url), R"({"code":-1,"msg":"not implement"})");
  EXPECT_EQ(Call(L"getMyVideoNum", L"{}", kCallers[0].url), R"({"code":0})");
}

TEST_F(WebInterfaceCallerTest, TheRefusalIsLoggedAfterTheEntryLine) {
  m_log.Clear();
  EXPECT_EQ(Call(L"play", LR"({"cid":"c1"})", L"https://elsewhere.example/x"), kRefused);
  const auto lines = m_log.Lines();
  std::vector<std::wstring> texts;
  for (const auto& l : lines)
    if (l.function == L"webinterface::callHandler") texts.push_back(l.text);
  const std::vector<std::wstring> expected = {
      LR"([info][webinterface::callHandler]name=play,param={"cid":"c1"})",
      L"[warning][webinterface::callHandler]refused name=play,url=https://elsewhere.example/x",
  };
  EXPECT_EQ(texts, expected);
  EXPECT_TRUE(webinterface::CallerIsTrusted(webinterface::CallerPage{L"https://pages.lumenfold.test/"}));
  EXPECT_FALSE(webinterface::CallerIsTrusted(webinterface::CallerPage{}));
}

}  // namespace
