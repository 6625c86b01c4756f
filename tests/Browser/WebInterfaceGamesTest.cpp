#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientServices/GameOperations.h"
#include "Browser/WebInterface.h"
#include "com/ClassRegistry.h"
#include "com/Text.h"
#include "mivodownload/GameTaskService.h"
#include "scrivo/LogSink.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/PortingAppBusiness.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using lx::plat::GameTaskRecord;

class WebInterfaceGamesTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // The test pages' own addresses are listed.
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"127.0.0.1;127.0.0.1:8080");
  }
  void TearDown() override {
    lx::com::ClassRegistry::Instance().SetClassAbsent(kMivoDownloadModuleName, CLSID_MivoGameDownloadService, false);
    EXPECT_EQ(lx::plat::OutstandingGameTaskReferences(), 0u);
    PlatformFixture::TearDown();
  }
  static std::string Oper(const std::wstring& params) {
    const CComBSTR answer = webinterface::callHandler(CComBSTR(L"gameOper"), CComBSTR(params.c_str()),
                                                      webinterface::CallerPage{L"http://127.0.0.1:8080/game.html"});
    return answer.m_str ? lx::WideToUtf8(answer.m_str) : std::string("(null)");
  }
  // What the service was asked to do, without the reads.
  static std::vector<std::wstring> Actions() {
    std::vector<std::wstring> out;
    for (const auto& line : lx::plat::GameTaskServiceCalls())
      if (line.rfind(L"GetTask ", 0) != 0 && line.rfind(L"HasTask ", 0) != 0 && line != L"GetAllTasks")
        out.push_back(line);
    return out;
  }
  static GameTaskRecord Task(const wchar_t* id, LONG kind, LONG state) {
    GameTaskRecord t;
    t.gameId = id;
    t.kind = kind;
    t.stateCode = state;
    return t;
  }
};

const std::wstring kDownload =
    LR"({"oper":"DownLoad","gameId":"g1","url":"https://cdn.invalid/g1.exe","md5":"abc","gameName":"三国&x=1",)"
    LR"("gamePic":"https://p.invalid/1.png","ExistRootkey":"HKCU","ExistSubKey":"Software\\G1","ExistKeyName":"Path",)"
    LR"("OpenRootkey":"HKCU","OpenSubKey":"Software\\G1","OpenKeyName":"Exe","OpenAppendPath":"bin\\g1.exe",)"
    LR"("gamePackageName":"g1pkg","Ext1":"e1","Ext2":"e2","Ext3":"e3","gamesrc":7})";

const std::string kNeutralStatus =
    R"({"code":0,"downloadProgress":0.0,"downloadState":0,"enable":1,"errorCode":"","errorMsg":"","gameName":"",)"
    R"("gamePic":"","installState":0})";

const std::wstring kRequestTail =
    L" url=https://cdn.invalid/g1.exe file=exe name=三国&x=1 pic=https://p.invalid/1.png md5=abc "
    L"exist=HKCU|Software\\G1|Path open=HKCU|Software\\G1|Exe append=bin\\g1.exe package=g1pkg";

TEST_F(WebInterfaceGamesTest, DownloadOpensTheListOnlyForANewGameThenStarts) {
  EXPECT_EQ(Oper(kDownload), R"({"code":0})");
  EXPECT_EQ(lx::plat::OpenMivoCommands(),
            std::vector<std::wstring>{L"mivo://GameDownloadList/gamename=%E4%B8%89%E5%9B%BD%26x%3D1"});
  const std::vector<std::wstring> first = {L"StartDownload id=g1" + kRequestTail + L" type=3 src=7 ext=e1|e2|e3"};
  EXPECT_EQ(Actions(), first);
  EXPECT_TRUE(m_log.Contains(L"webinterface::gameOper-->uGameType=3, uGameSrc=7, strGameId=g1, strMd5=abc"));
  EXPECT_TRUE(m_log.Contains(L"[callers][webinterface::gameOper]params={\"code\":0}"));

  // The same game again: its task exists, so no list.
  lx::plat::ClearOpenMivoCommands();
  EXPECT_EQ(Oper(kDownload), R"({"code":0})");
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  EXPECT_EQ(Actions().size(), 2u);
}

TEST_F(WebInterfaceGamesTest, GameTypeAndSourceOfDownloadAndRefresh) {
  struct Case {
    const char* what;
    std::wstring params;
    std::wstring action;
  } cases[] = {
      {"type absent", LR"({"oper":"download","gameId":"a","url":"http://x.invalid/a","md5":"m"})",
       L"StartDownload id=a url=http://x.invalid/a file=exe name= pic= md5=m exist=|| open=|| append= package= "
       L"type=3 src=0 ext=||"},
      {"type 0", LR"({"oper":"download","gametype":0,"gamesrc":2,"gameId":"a","url":"http://x.invalid/a","md5":"m"})",
       L"StartDownload id=a url=http://x.invalid/a file=exe name= pic= md5=m exist=|| open=|| append= package= "
       L"type=3 src=2 ext=||"},
      {"type 2", LR"({"oper":"download","gametype":2,"gameId":"a","url":"http://x.invalid/a","md5":"m"})",
       L"StartDownload id=a url=http://x.invalid/a file=exe name= pic= md5=m exist=|| open=|| append= package= "
       L"type=2 src=0 ext=||"},
      {"refresh ignores gamesrc",
       LR"({"oper":"REFRESH","gametype":2,"gamesrc":5,"gameId":"a","url":"https://x.invalid/a","md5":"m"})",
       L"RefreshDownload id=a url=https://x.invalid/a file=exe name= pic= md5=m exist=|| open=|| append= package= "
       L"type=2 src=0 ext=||"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetGameTaskService();
    EXPECT_EQ(Oper(c.params), R"({"code":0})");
    EXPECT_EQ(Actions(), std::vector<std::wstring>{c.action});
  }
}

TEST_F(WebInterfaceGamesTest, HostileDownloadRequestsAreRefused) {
  struct Case {
    const char* what;
    std::wstring url, md5, append;
  } cases[] = {
      {"file address", L"file:///c:/evil.exe", L"m", L""},
      {"no scheme", L"cdn.invalid/evil.exe", L"m", L""},
      {"bare scheme", L"https://", L"m", L""},
      {"smuggled command", L"mivo://sso/x", L"m", L""},
      {"no checksum", L"https://cdn.invalid/a.exe", L"", L""},
      {"parent folder", L"https://cdn.invalid/a.exe", L"m", L"..\\\\..\\\\cmd.exe"},
      {"parent folder inside", L"https://cdn.invalid/a.exe", L"m", L"bin/../../x.exe"},
      {"absolute path", L"https://cdn.invalid/a.exe", L"m", L"\\\\Windows\\\\x.exe"},
      {"drive path", L"https://cdn.invalid/a.exe", L"m", L"C:\\\\x.exe"},
      // The whole text is read: what follows a NUL counts.
      {"parent folder after a NUL", L"https://cdn.invalid/a.exe", L"m", L"bin\\u0000\\\\..\\\\..\\\\x.exe"},
      {"NUL in the address", L"https://cdn.invalid/a.exe\\u0000file:///c:/evil.exe", L"m", L""},
      // Trailing dots and spaces are dropped by the file system.
      {"parent folder with a space", L"https://cdn.invalid/a.exe", L"m", L".. \\\\x.exe"},
      {"parent folder with spaces inside", L"https://cdn.invalid/a.exe", L"m", L"bin/. . /../x.exe"},
      {"dots only", L"https://cdn.invalid/a.exe", L"m", L"bin/.../x.exe"},
  };
  for (const std::wstring oper : {L"download", L"refresh"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(lx::WideToUtf8(oper) + " " + c.what);
      lx::plat::ResetGameTaskService();
      lx::plat::ClearOpenMivoCommands();
      const std::wstring params = L"{\"oper\":\"" + oper + L"\",\"gameId\":\"g\",\"url\":\"" + c.url +
                                  L"\",\"md5\":\"" + c.md5 + L"\",\"OpenAppendPath\":\"" + c.append + L"\"}";
      lx::plat::LogCapture log;
      EXPECT_EQ(Oper(params), R"({"code":-1,"msg":"invalid request"})");
      EXPECT_EQ(log.Count(L"[webinterface::gameOper] " + oper + L" refused: "), 1u) << "the log says so";
      EXPECT_TRUE(Actions().empty());
      EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
    }
  }
  // A name of a sub-folder that merely starts with dots is fine.
  EXPECT_EQ(Oper(LR"({"oper":"download","gameId":"g","url":"HTTPS://cdn.invalid/a","md5":"m","OpenAppendPath":"..bin\\a.exe"})"),
            R"({"code":0})");
  EXPECT_EQ(Actions().size(), 1u);
}

TEST_F(WebInterfaceGamesTest, PlainActionsReachTheService) {
  struct Case {
    std::wstring params;
    std::vector<std::wstring> actions;
  } cases[] = {
      {LR"({"oper":"pause","gameId":"g1"})", {L"PauseDownload g1"}},
      {LR"({"oper":"Resume","gameId":"g1"})", {L"ResumeDownload g1"}},
      {LR"({"oper":"install","gameId":"g1"})", {L"InstallGame g1"}},
      {LR"({"oper":"open","gameId":"g1"})", {L"OpenGame g1"}},
      {LR"({"oper":"cancel","gameId":"g1","removeTask":1})", {L"CancelDownload g1 1 1"}},
      {LR"({"oper":"cancel","gameId":"g1"})", {L"CancelDownload g1 0 1"}},
      {LR"({"oper":"pause"})", {L"PauseDownload "}},
      {LR"({"oper":"fly","gameId":"g1"})", {}},
      {LR"({oper)", {}},
      {L"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.params));
    lx::plat::ResetGameTaskService();
    EXPECT_EQ(Oper(c.params), R"({"code":0})");
    EXPECT_EQ(Actions(), c.actions);
  }
  EXPECT_EQ(Oper(LR"({"oper":"pause","gameId":{"a":1}})"), R"({"code":-1,"msg":"exception!"})");
  EXPECT_EQ(Oper(LR"({"oper":"cancel","gameId":"g","removeTask":"yes"})"), R"({"code":-1,"msg":"exception!"})");
}

TEST_F(WebInterfaceGamesTest, RefreshResumesOnlyAfterTheRetryError) {
  struct Case {
    std::wstring errorCode;
    bool resumed;
  } cases[] = {{L"-19904", true}, {L"e:-19904;x", true}, {L"-1990", false}, {L"", false}, {L"19904", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.errorCode));
    lx::plat::ResetGameTaskService();
    GameTaskRecord t = Task(L"g", 3, 5);
    t.errorCode = c.errorCode;
    lx::plat::SetGameTask(t);
    m_log.Clear();
    EXPECT_EQ(Oper(LR"({"oper":"refresh","gameId":"g","url":"https://x.invalid/g","md5":"m"})"), R"({"code":0})");
    const auto actions = Actions();
    ASSERT_EQ(actions.size(), c.resumed ? 2u : 1u);
    if (c.resumed) {
      EXPECT_EQ(actions[1], L"ResumeDownload g");
    }
    EXPECT_TRUE(m_log.Contains(L"[webinterface::gameOper] strErrorCode=" + c.errorCode));
  }
}

TEST_F(WebInterfaceGamesTest, StatusFollowsTheTaskRules) {
  struct Case {
    const char* what;
    GameTaskRecord task;
    bool exists;
    LONG download, install, enable;
  };
  auto with = [](GameTaskRecord t, auto change) {
    change(t);
    return t;
  };
  const Case cases[] = {
      {"no task", Task(L"g", 3, 1), false, 0, 0, 1},
      {"flag A wins", with(Task(L"g", 3, 1), [](auto& t) { t.flagA = 1; }), true, 2, 2, 1},
      {"check value 1", with(Task(L"g", 3, 1), [](auto& t) { t.checkValue = 1; }), true, 0, 0, 1},
      {"kind 3 held", with(Task(L"g", 3, 1), [](auto& t) { t.held = 1; }), true, 2, 0, 1},
      {"kind 3 state 1", Task(L"g", 3, 1), true, 3, 0, 1},
      {"kind 3 state 5", Task(L"g", 3, 5), true, 4, 0, 1},
      {"kind 3 state 0", Task(L"g", 3, 0), true, 4, 0, 1},
      {"kind 3 state 14", Task(L"g", 3, 14), true, 4, 0, 1},
      {"kind 3 state 6", Task(L"g", 3, 6), true, 1, 0, 1},
      {"kind 3 flag B installs", with(Task(L"g", 3, 6), [](auto& t) { t.flagB = 1; }), true, 1, 1, 1},
      {"kind 2 state 7", Task(L"g", 2, 7), true, 2, 1, 0},
      {"kind 2 state 4 held", Task(L"g", 2, 4), true, 2, 0, 1},
      {"kind 2 state 3 blocked", with(Task(L"g", 2, 3), [](auto& t) { t.errorNumber = 2029; }), true, 1, 0, 0},
      {"kind 2 state 3 other error", with(Task(L"g", 2, 3), [](auto& t) { t.errorNumber = 2031; }), true, 1, 0, 1},
      {"kind 2 state 12", Task(L"g", 2, 12), true, 4, 0, 1},
      {"kind 1 never held", with(Task(L"g", 1, 1), [](auto& t) { t.held = 1; }), true, 3, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetGameTaskService();
    if (c.exists) lx::plat::SetGameTask(c.task);
    const CComBSTR id(L"g");
    EXPECT_EQ(game_oper::GetGameDownloadState(id), c.download);
    EXPECT_EQ(game_oper::GetGameInstallState(id), c.install);
    EXPECT_EQ(game_oper::IsGameEntryEnabled(id), c.enable);
  }
}

TEST_F(WebInterfaceGamesTest, ProgressStaysBetweenZeroAndOne) {
  struct Case {
    const char* what;
    LONG kind;
    ULONGLONG total, done, x, y;
    ULONG s, e;
    double progress;
  } cases[] = {
      {"kind 3 half", 3, 200, 100, 0, 0, 0, 0, 0.5},
      {"kind 3 no total", 3, 0, 100, 0, 0, 0, 0, 0.0},
      {"kind 3 more done than total", 3, 100, 250, 0, 0, 0, 0, 1.0},
      {"kind 2 phase 40 to 80 half", 2, 0, 0, 1, 2, 40, 80, 0.6},
      {"kind 2 truncated", 2, 0, 0, 1, 3, 0, 100, 0.33},
      {"kind 2 no phase total", 2, 0, 0, 5, 0, 40, 80, 0.4},
      {"kind 2 end before start", 2, 0, 0, 1, 2, 80, 40, 0.8},
      {"kind 2 x past y", 2, 0, 0, 9, 2, 40, 80, 0.8},
      {"kind 2 start past 100", 2, 0, 0, 0, 1, 250, 300, 1.0},
      {"kind 2 huge amounts", 2, 0, 0, ~0ull / 2, ~0ull, 0, 100, 0.49},
      {"other kind", 1, 200, 100, 1, 2, 40, 80, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetGameTaskService();
    GameTaskRecord t = Task(L"g", c.kind, 2);
    t.totalAmount = c.total;
    t.doneAmount = c.done;
    t.phaseDone = c.x;
    t.phaseTotal = c.y;
    t.phaseStart = c.s;
    t.phaseEnd = c.e;
    lx::plat::SetGameTask(t);
    EXPECT_DOUBLE_EQ(game_oper::GetGameDownloadProgress(CComBSTR(L"g")), c.progress);
  }
}

TEST_F(WebInterfaceGamesTest, StatusAndAllStatusAnswerEveryMember) {
  GameTaskRecord a = Task(L"a", 3, 1);
  a.gameName = L"甲";
  a.picUrl = L"https://p.invalid/a.png";
  a.totalAmount = 4;
  a.doneAmount = 1;
  a.errorCode = L"e1";
  a.errorMsg = L"bad";
  lx::plat::SetGameTask(a);
  lx::plat::SetGameTask(Task(L"b", 2, 7));
  // Members in byte order of their names; text beyond ASCII as escapes.
  EXPECT_EQ(Oper(LR"({"oper":"status","gameId":"a"})"),
            R"({"code":0,"downloadProgress":0.25,"downloadState":3,"enable":1,"errorCode":"e1","errorMsg":"bad",)"
            R"("gameName":"\u7532","gamePic":"https://p.invalid/a.png","installState":0})");
  EXPECT_EQ(Oper(LR"({"oper":"status","gameId":"none"})"), kNeutralStatus);
  EXPECT_EQ(Oper(LR"({"oper":"AllStatus"})"),
            R"({"allstatus":[)"
            R"({"code":0,"downloadProgress":0.25,"downloadState":3,"enable":1,"errorCode":"e1","errorMsg":"bad",)"
            R"("gameId":"a","gameName":"\u7532","gamePic":"https://p.invalid/a.png","installState":0},)"
            R"({"code":0,"downloadProgress":0.0,"downloadState":2,"enable":0,"errorCode":"","errorMsg":"",)"
            R"("gameId":"b","gameName":"","gamePic":"","installState":1}],"code":0})");
  lx::plat::ResetGameTaskService();
  EXPECT_EQ(Oper(LR"({"oper":"allstatus"})"), R"({"allstatus":null,"code":0})");
}

TEST_F(WebInterfaceGamesTest, WithoutTheServiceNothingActsAndStatusIsNeutral) {
  lx::plat::SetGameTask(Task(L"g", 2, 7));
  lx::com::ClassRegistry::Instance().SetClassAbsent(kMivoDownloadModuleName, CLSID_MivoGameDownloadService, true);
  EXPECT_EQ(Oper(LR"({"oper":"status","gameId":"g"})"), kNeutralStatus);
  EXPECT_EQ(Oper(LR"({"oper":"allstatus"})"), R"({"allstatus":null,"code":0})");
  EXPECT_EQ(Oper(kDownload), R"({"code":0})");
  EXPECT_TRUE(lx::plat::GameTaskServiceCalls().empty());
}

TEST_F(WebInterfaceGamesTest, CertificationModeStartsInstallsAndOpensNothing) {
  struct Case {
    bool pack, certification, acts;
  } cases[] = {{true, true, false}, {true, false, true}, {false, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pack) + std::to_string(c.certification));
    lx::plat::ResetGameTaskService();
    lx::plat::ClearOpenMivoCommands();
    lx::plat::SetPortingAppPack(c.pack);
    lx::plat::SetCertificationMode(c.certification);
    EXPECT_EQ(Oper(kDownload), R"({"code":0})");
    EXPECT_EQ(Oper(LR"({"oper":"install","gameId":"g1"})"), R"({"code":0})");
    EXPECT_EQ(Oper(LR"({"oper":"open","gameId":"g1"})"), R"({"code":0})");
    EXPECT_EQ(Oper(LR"({"oper":"pause","gameId":"g1"})"), R"({"code":0})");
    // The list still opens for a game without a task.
    EXPECT_EQ(lx::plat::OpenMivoCommands().size(), 1u);
    const auto actions = Actions();
    ASSERT_EQ(actions.size(), c.acts ? 4u : 1u);
    EXPECT_EQ(actions.back(), L"PauseDownload g1");
  }
}

}  // namespace
