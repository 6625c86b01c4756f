// The game-recommend card: the button's text and state by release, game
// type and the download service's task of the game; what a click does and
// reports and what the card shows at its next fill; the card and the game
// pages reading the same task; the booking-state answers, the token and the
// server URL template.
#include <gtest/gtest.h>

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "basalt/RkDataJson.h"
#include "Browser/WebInterface.h"
#include "com/ClassRegistry.h"
#include "com/Text.h"
#include "keylo/LoginService.h"
#include "mivobase/MivoBase.h"
#include "pw/PwInput.h"
#include "mivodownload/GameTaskService.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/PortingAppBusiness.h"
#include "PosterCards/CardRecorders.h"
#include "basalt/UiLoop.h"
#include "dromel/TaskPool.h"
#include "kestle/UserData.h"
#include "zr/loopback/LoopbackHttpServer.h"

using lx::plat::GameTaskRecord;
using lx::testing::MakeItem;
using lx::testing::UserActions;

namespace {

// The service's task of game "g&1", changed by one step.
GameTaskRecord GameTask(LONG kind, LONG state, const std::function<void(GameTaskRecord&)>& change = nullptr) {
  // The defaults give 456 of 1000 done, which the card rounds from 45.6 to "46%" and the game page
  // reports unrounded as 0.456.
  GameTaskRecord t;
  t.gameId = L"g&1";
  t.kind = kind;
  t.stateCode = state;
  t.totalAmount = 1000;
  t.doneAmount = 456;
  // The change runs last, so it can override a default as well as add a flag; a later test uses it
  // to raise doneAmount to 900.
  if (change) change(t);
  return t;
}
// Running transfer 45.6 percent done.
GameTaskRecord Running() { return GameTask(3, lx::plat::kGameTaskRunning); }
// Differs from Running() in the state code alone; the amounts stay at 456 of 1000, so a resumed
// task shows 46 percent again.
GameTaskRecord Paused() { return GameTask(3, lx::plat::kGameTaskPaused); }
// The state code still says running and the amounts still say 45.6 percent. It is held that makes
// both the card and the page treat the task as downloaded, so the flag has to win over state and
// progress.
GameTaskRecord Downloaded() { return GameTask(3, lx::plat::kGameTaskRunning, [](auto& t) { t.held = 1; }); }
// Needs both flags: held alone reads as downloaded and offers the install, while flagB on top of
// it marks the install as under way.
GameTaskRecord Installing() {
  return GameTask(3, lx::plat::kGameTaskRunning, [](auto& t) { t.held = t.flagB = 1; });
}
// flagA alone is enough to read as installed: held stays unset here, yet the page is expected to
// answer 2 for the download state and 2 for the install state.
GameTaskRecord Installed() { return GameTask(3, lx::plat::kGameTaskRunning, [](auto& t) { t.flagA = 1; }); }
GameTaskRecord Failed() { return GameTask(3, 5); }
// Kind 2 installing (state 7): its entry is off.
GameTaskRecord Kind2Installing() { return GameTask(2, 7); }
// Kind 2 in its 40 to 80 percent phase, half done, stopped by an error
// that turns the entry off.
GameTaskRecord Kind2Blocked() {
  // The percent comes from the phase and not from the 456 of 1000 set by default: 40 + (80 - 40) *
  // 1 / 2 = 60.
  return GameTask(2, 3, [](auto& t) {
    t.phaseStart = 40;
    t.phaseEnd = 80;
    t.phaseDone = 1;
    t.phaseTotal = 2;
    t.errorNumber = 2029;
  });
}

// The game page's "gameOper" for game "g&1".
std::string PageOper(const wchar_t* szOper) {
  // The operation name is pasted into the JSON text as it is, so it must hold no quote or
  // backslash. The ampersand in the game id needs no escaping in JSON.
  const std::wstring params = std::wstring(LR"({"oper":")") + szOper + LR"(","gameId":"g&1"})";
  // The handler is told which page calls. Its host and port are among the hosts SetUp puts on the
  // white list, so a change to one needs the same change in the other.
  const CComBSTR answer = webinterface::callHandler(CComBSTR(L"gameOper"), CComBSTR(params.c_str()),
                                                    webinterface::CallerPage{L"http://127.0.0.1:8080/game.html"});
  // A null answer becomes an empty string, so a caller sees a failed comparison or a failed parse
  // instead of a crash.
  return answer.m_str ? lx::WideToUtf8(answer.m_str) : std::string();
}

// The query gives null for a null element and for one without the button interface; then no
// caption is read.
std::wstring CaptionOf(IPwElement* p) {
  CComQIPtr<IPwButton> sp(p);
  CComBSTR bstr;
  if (sp) sp->GetCaption(&bstr);
  return bstr.str();
}

// A null element counts as disabled. A row that expects a disabled button could therefore pass
// without any button, which is why most callers assert that the element exists first.
bool EnabledOf(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetEnabled(&b);
  return b != FALSE;
}

// Cards come from MakeGame bound but not filled: a test calls SetGameRecommendButtonState to set
// the button, or clicks straight away. Server addresses, login state and the service's tasks live
// outside the card, so a test sets them before the step that reads them.
class MovieTemplateGameTest : public lx::testing::CardFixture {
 protected:
  // The centre and page-host addresses set here come back, percent-encoded or as a prefix, in the
  // expected commands and opened pages of the tests below; changing one means changing those texts
  // too.
  void SetUp() override {
    CardFixture::SetUp();
    // The test pages' own addresses are listed.
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"127.0.0.1;127.0.0.1:8080");
    SetLiveServerUrl(L"URL_GAMECENTER_PAGE", L"https://gc.example/");
    // Differs from the live centre address, so a card that picked this one would fail the
    // comparison of the open-page command.
    SetLiveServerUrl(L"URL_GAMECENTER_PAGE_TEST", L"https://gc-test.example/");
    SetLiveServerUrl(L"URL_GAME_PAGE_HOST", L"https://game.example");
  }
  // The count is taken before the base fixture tears down, so a task reference that only that
  // later step would release still fails the test. Cards are destroyed inside the tests for the
  // same reason.
  void TearDown() override {
    EXPECT_EQ(lx::plat::OutstandingGameTaskReferences(), 0u);
    CardFixture::TearDown();
  }
  // The qualified call matters: inside the class the plain name finds this member first, and the
  // function would call itself.
  static void SetLiveServerUrl(const wchar_t* szKey, const wchar_t* szUrl) { lx::plat::SetLiveServerUrl(szKey, szUrl); }
  // Builds the item of game "g&1" and a card bound to it. The ampersand is there on purpose of the
  // expectations: an address that carried the id unencoded would split it into two parameters.
  std::shared_ptr<CMovieTemplate> MakeGame(const wchar_t* szType, bool bOnline) {
    CComPtr<IRkData> item = MakeItem(nullptr);
    item->SetString(L"FId", L"g&1");
    item->SetString(L"GameType", szType);
    item->SetString(L"androidIsOnline", bOnline ? L"1" : L"0");
    // Holds a question mark, an ampersand and equals signs, each of which must be encoded once
    // this address becomes a parameter value of another one.
    item->SetString(L"FStartGame", L"https://play.example/?a=1&b=2");
    item->SetString(L"FGameName", L"游戏");
    auto card = MakeCard(54, item);
    // Cleared after the card is made, so that a test sees just the commands and reports its own
    // steps cause.
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    return card;
  }
};

// Each row goes through four stages on one card: set the state, click, look at what the click
// itself wrote, then set the state again from the service's task as the click left it.
TEST_F(MovieTemplateGameTest, ButtonFollowsTheGameTaskAndItsClickActs) {
  struct Case {
    const char* what;
    const wchar_t* type;
    bool online;
    std::optional<GameTaskRecord> task;  // none: the game has no task
    bool enabled;
    const wchar_t* text;
    const wchar_t* report;  // label after the click, null: none
    std::vector<std::wstring> commands;
    std::vector<std::wstring> service;
    // Can differ from the text at the next fill. A resume click leaves "继续下载" standing although
    // the task runs again, and the next fill turns it into "已下载46%"; a pause click writes its new
    // text at once.
    const wchar_t* textAfter;
    const wchar_t* textAtNextFill;  // what the service's task then gives
  };
  // The id is encoded twice: "g&1" becomes "g%261" as a parameter of the centre's address, and
  // that whole address is encoded again as the url parameter, which turns the percent sign into
  // "%25" and gives "g%25261".
  const wchar_t* kOpenCentre = L"mivo://openWebpage/url=https%3A%2F%2Fgc.example%2Fgame%3Fid%3Dg%2526"
                               L"1%26src%3Dgamerecommend";
  // The download click opens the same page with one more parameter, "&download=1", encoded along
  // with the rest of the address.
  const std::wstring kDownload = std::wstring(kOpenCentre) + L"%26download%3D1";
  // In the rows that keep "old", the card writes no caption: an installing task gets the text
  // "安装中" for type "2" but none for type "0". A web game lists no command because its page is
  // opened by another route, which has a test of its own below.
  const Case kCases[] = {
      {"web game", L"1", false, std::nullopt, true, L"直接玩", L"点击游戏按钮直接玩_g&1", {}, {}, L"直接玩", L"直接玩"},
      {"no task", L"0", true, std::nullopt, true, L"下载", L"点击游戏按钮下载_g&1", {kDownload}, {}, L"下载", L"下载"},
      {"task checked as none", L"0", true, GameTask(3, 2, [](auto& t) { t.checkValue = 1; }), true, L"下载",
       L"点击游戏按钮下载_g&1", {kDownload}, {}, L"下载", L"下载"},
      {"running", L"3", false, Running(), true, L"已下载46%", nullptr, {}, {L"PauseDownload g&1"}, L"继续下载",
       L"继续下载"},
      {"downloaded", L"0", true, Downloaded(), true, L"安装", L"点击游戏按钮安装_g&1", {}, {L"InstallGame g&1"},
       L"安装", L"安装"},
      {"downloaded, type 2", L"2", true, Downloaded(), true, L"安装", L"点击游戏按钮安装_g&1", {},
       {L"InstallGame g&1"}, L"安装中", L"安装中"},
      {"installing, type 2", L"2", true, Installing(), true, L"安装中", nullptr, {}, {}, L"安装中", L"安装中"},
      {"installing", L"0", true, Installing(), true, L"old", nullptr, {}, {}, L"old", L"old"},
      {"installed", L"0", true, Installed(), true, L"打开", L"点击游戏按钮打开_g&1", {}, {L"OpenGame g&1"}, L"打开",
       L"打开"},
      {"paused", L"0", true, Paused(), true, L"继续下载", nullptr, {}, {L"ResumeDownload g&1"}, L"继续下载",
       L"已下载46%"},
      {"failed", L"0", true, Failed(), true, L"重新下载", nullptr, {kOpenCentre}, {}, L"重新下载", L"重新下载"},
      {"kind 2 installing", L"0", true, Kind2Installing(), false, L"old", nullptr, {}, {}, L"old", L"old"},
      {"kind 2 installing, type 2", L"2", true, Kind2Installing(), false, L"安装中", nullptr, {}, {}, L"安装中",
       L"安装中"},
      {"kind 2 blocked", L"0", true, Kind2Blocked(), false, L"已下载60%", nullptr, {}, {L"PauseDownload g&1"},
       L"继续下载", L"已下载60%"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetGameTaskService();
    // Set before the card exists. Without a record the service knows no task for the game, which
    // is the "no task" row and differs from a record that is checked as none.
    if (c.task) lx::plat::SetGameTask(*c.task);
    auto card = MakeGame(c.type, c.online);
    IPwElement* pButton = card->GetElement(CE_btnGameRecommendDownload);
    ASSERT_NE(pButton, nullptr);
    // A marker text no state produces, so a row can tell a caption that was written from one that
    // was left alone.
    CComQIPtr<IPwButton>(pButton)->SetCaption(L"old", 1);
    card->SetGameRecommendButtonState();
    EXPECT_EQ(CaptionOf(pButton), c.text);
    EXPECT_EQ(EnabledOf(pButton), c.enabled);
    // Rows with a disabled button are enabled by hand, so that their click reaches the card too.
    // The "kind 2 blocked" row then shows that the click asks the service to pause although the
    // button had been off.
    pButton->SetEnabled(TRUE);
    lx::plat::PwPointerClick(pButton);
    EXPECT_EQ(lx::plat::OpenMivoCommands(), c.commands);
    EXPECT_EQ(lx::plat::GameTaskActionCalls(), c.service);
    // A null label expects an empty list, so a click that should stay silent fails the row if it
    // reports anything at all.
    const std::vector<std::wstring> reports =
        c.report ? std::vector<std::wstring>{std::wstring(L"channel_page|choice|game_recommend_column|") + c.report +
                                             L"|click|游戏推荐通栏曝光"}
                 : std::vector<std::wstring>{};
    EXPECT_EQ(UserActions(), reports);
    // Compared before the state is set again; after the next call the caption comes from the task
    // and no longer shows what the click wrote.
    EXPECT_EQ(CaptionOf(pButton), c.textAfter);
    card->SetGameRecommendButtonState();
    EXPECT_EQ(CaptionOf(pButton), c.textAtNextFill);
    card->Destroy();
  }
}

// Every look the card gives its button keeps the caption readable on the
// plate of each state: gold on the dark plate at rest and pressed, dark on
// the gold hover plate (the layout's own colours), grey on the booked plate;
// a disabled button paints its resting look.
std::vector<DWORD> CaptionColoursOf(IPwElement* p) {
  // Starts with three zeros, so a missing button, or a state whose colour is not read, yields a
  // colour that matches none of the expected ones.
  std::vector<DWORD> colours(3);
  CComQIPtr<IPwButton> sp(p);
  for (LONG s = 0; s < 3 && sp; ++s) sp->GetCaptionColor(s, &colours[s]);
  return colours;
}

// Gives all three states a colour that no look uses. A look that forgets to set one of them leaves
// it behind, and the comparison shows it.
void PaintOtherColours(IPwElement* p) {
  CComQIPtr<IPwButton> sp(p);
  for (LONG s = 0; s < 3 && sp; ++s) sp->SetCaptionColor(s, 0xFF123456);
}

// In the order of the button's states: at rest, under the pointer, pressed.
const std::vector<DWORD> kPlateColours = {0xFFFFDC14, 0xFF000000, 0xFFFFDC14};

TEST_F(MovieTemplateGameTest, EachLookGivesTheCaptionColoursOfItsPlates) {
  struct Case {
    const char* what;
    const wchar_t* type;
    bool online;
    std::optional<GameTaskRecord> task;
    const wchar_t* caption;
    bool enabled;
  };
  // The blocked row is disabled and still expects the same three colours, since the enabled state
  // and the caption colours are checked apart from each other. The grey of a booked game is
  // checked with the server's answers further down.
  const Case kCases[] = {
      {"no task", L"0", true, std::nullopt, L"下载", true},
      {"running", L"3", false, Running(), L"已下载46%", true},
      {"downloaded", L"0", true, Downloaded(), L"安装", true},
      {"paused", L"0", true, Paused(), L"继续下载", true},
      {"failed", L"0", true, Failed(), L"重新下载", true},
      {"kind 2 blocked", L"0", true, Kind2Blocked(), L"已下载60%", false},
      {"web game", L"1", false, std::nullopt, L"直接玩", true},
      {"unreleased, logged out", L"0", false, std::nullopt, L"预约", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetGameTaskService();
    if (c.task) lx::plat::SetGameTask(*c.task);
    auto card = MakeGame(c.type, c.online);
    IPwElement* pButton = card->GetElement(CE_btnGameRecommendDownload);
    ASSERT_NE(pButton, nullptr);
    // Painted before the state is set, so the colours read below can only come from that call and
    // not from the layout.
    PaintOtherColours(pButton);
    card->SetGameRecommendButtonState();
    EXPECT_EQ(CaptionOf(pButton), c.caption);
    EXPECT_EQ(EnabledOf(pButton), c.enabled);
    EXPECT_EQ(CaptionColoursOf(pButton), kPlateColours);
    card->Destroy();
  }
}

// One record is read twice, first through the page's "status" operation and then by a card, so a
// rule changed for one reader and not for the other fails here.
TEST_F(MovieTemplateGameTest, CardAndGamePageReadTheSameTask) {
  struct Case {
    const char* what;
    GameTaskRecord task;
    // As the rows show, download is 1 while running, 2 once downloaded or installed, 3 when paused
    // and 4 when failed; install turns 2 for an installed game; enable is 0 when the entry is off.
    int download, install, enable;  // the page's "status"
    // A fraction from 0 to 1, unrounded, where the card shows whole percents. The downloaded and
    // installed rows keep 0.456 because their records change flags and not amounts.
    double progress;
    const wchar_t* text;  // the card of a game of type "0"
    bool enabled;
  };
  const Case kCases[] = {
      {"running", Running(), 1, 0, 1, 0.456, L"已下载46%", true},
      {"paused", Paused(), 3, 0, 1, 0.456, L"继续下载", true},
      {"downloaded", Downloaded(), 2, 0, 1, 0.456, L"安装", true},
      {"installed", Installed(), 2, 2, 1, 0.456, L"打开", true},
      {"failed", Failed(), 4, 0, 1, 0.456, L"重新下载", true},
      {"kind 2 blocked", Kind2Blocked(), 1, 0, 0, 0.6, L"已下载60%", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetGameTaskService();
    lx::plat::SetGameTask(c.task);
    Json::Value status;
    std::string error;
    // Stops the test on an unreadable answer, since the fields compared below would otherwise be
    // defaults.
    ASSERT_TRUE(lx::plat::ParseJson(PageOper(L"status"), status, error)) << error;
    EXPECT_EQ(status["downloadState"].asInt(), c.download);
    EXPECT_EQ(status["installState"].asInt(), c.install);
    EXPECT_EQ(status["enable"].asInt(), c.enable);
    EXPECT_DOUBLE_EQ(status["downloadProgress"].asDouble(), c.progress);
    auto card = MakeGame(L"0", true);
    IPwElement* pButton = card->GetElement(CE_btnGameRecommendDownload);
    card->SetGameRecommendButtonState();
    EXPECT_EQ(CaptionOf(pButton), c.text);
    EXPECT_EQ(EnabledOf(pButton), c.enabled);
    card->Destroy();
  }
}

// The page and the card share nothing but the service's task. The page's change therefore reaches
// the card at the next call that sets the button, and the card's click reaches the page's task in
// the same way.
TEST_F(MovieTemplateGameTest, PagesPauseAndResumeShowOnTheCardAtItsNextFill) {
  lx::plat::SetGameTask(Running());
  auto card = MakeGame(L"0", true);
  IPwElement* pButton = card->GetElement(CE_btnGameRecommendDownload);
  card->SetGameRecommendButtonState();
  ASSERT_EQ(CaptionOf(pButton), L"已下载46%");
  EXPECT_EQ(PageOper(L"pause"), R"({"code":0})");
  EXPECT_EQ(CaptionOf(pButton), L"已下载46%") << "the card reads the task when it fills";
  card->SetGameRecommendButtonState();
  EXPECT_EQ(CaptionOf(pButton), L"继续下载");
  // The card's click now resumes, as the page's task says.
  lx::plat::PwPointerClick(pButton);
  // One list holds the calls of both sides in order: the pause came from the page, the resume from
  // the card's click.
  EXPECT_EQ(lx::plat::GameTaskActionCalls(),
            (std::vector<std::wstring>{L"PauseDownload g&1", L"ResumeDownload g&1"}));
  card->SetGameRecommendButtonState();
  EXPECT_EQ(CaptionOf(pButton), L"已下载46%");
  EXPECT_EQ(PageOper(L"pause"), R"({"code":0})");
  // Replaces the task paused just before with one that is also paused but has 900 of 1000 done.
  // After the resume, 90 percent shows that the card reads the amount afresh and does not keep the
  // 46 of its earlier fill.
  lx::plat::SetGameTask(GameTask(3, lx::plat::kGameTaskPaused, [](auto& t) { t.doneAmount = 900; }));
  EXPECT_EQ(PageOper(L"resume"), R"({"code":0})");
  card->SetGameRecommendButtonState();
  EXPECT_EQ(CaptionOf(pButton), L"已下载90%");
  card->Destroy();
}

// Certification mode stops the action but not the report: the click is still counted with the same
// label as in normal mode.
TEST_F(MovieTemplateGameTest, InstallAndOpenReachNoServiceInCertificationMode) {
  struct Case {
    const char* what;
    GameTaskRecord task;
    const wchar_t* report;
  };
  const Case kCases[] = {
      {"install", Downloaded(), L"点击游戏按钮安装_g&1"},
      {"open", Installed(), L"点击游戏按钮打开_g&1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetGameTaskService();
    lx::plat::SetGameTask(c.task);
    // The mode is set together with the porting pack before the card is made, and both are
    // switched off at the end of each round because they outlive the card.
    lx::plat::SetPortingAppPack(true);
    lx::plat::SetCertificationMode(true);
    auto card = MakeGame(L"0", true);
    card->SetGameRecommendButtonState();
    lx::plat::PwPointerClick(card->GetElement(CE_btnGameRecommendDownload));
    EXPECT_TRUE(lx::plat::GameTaskActionCalls().empty());
    // Installing() marks a running install by flagB, so an unchanged flagB shows that the task did
    // not move on. Asking for element 0 throws if the service has lost the record.
    EXPECT_EQ(lx::plat::GameTasks().at(0).flagB, c.task.flagB) << "nothing installs";
    EXPECT_EQ(UserActions(), std::vector<std::wstring>{std::wstring(L"channel_page|choice|game_recommend_column|") +
                                                       c.report + L"|click|游戏推荐通栏曝光"});
    card->Destroy();
    lx::plat::SetPortingAppPack(false);
    lx::plat::SetCertificationMode(false);
  }
}

// The button is clicked without setting its state first, so the click must decide by the item's
// own type. The name goes out as the percent-encoded UTF-8 bytes of its two characters, three
// bytes each.
TEST_F(MovieTemplateGameTest, WebGameOpensItsPageWithTheValuesEncoded) {
  auto card = MakeGame(L"1", false);
  lx::plat::ResetMivoBase();
  lx::plat::PwPointerClick(card->GetElement(CE_btnGameRecommendDownload));
  EXPECT_EQ(lx::plat::OpenedUrls(),
            std::vector<std::wstring>{L"https://game.example/wgl/html/index.html?gameUrl=https%3A%2F%2Fplay.example%2F%3Fa%3D1"
                                      L"%26b%3D2&title=%E6%B8%B8%E6%88%8F"});
  card->Destroy();
}

// The login command is no booking, so the logged-out row expects no report, while the logged-in
// row expects exactly one together with the dialog command.
TEST_F(MovieTemplateGameTest, UnreleasedGameBooksWhenLoggedInAndLogsInOtherwise) {
  struct Case {
    LONG login;
    const wchar_t* command;
    size_t reports;
  };
  const Case kCases[] = {
      {0, L"mivo://sso/login=1", 0},
      {3, L"mivo://openhintbrowsedlg/noborder=1&hintbrowseurl=https%3A%2F%2Fgame.example%2Fgamepc%2Faction%3Ftype%3Dbook"
          L"%26gameId%3Dg%2526"
          L"1&parent=main&width=1&height=1&domodal=0",
       1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.login);
    lx::plat::SetLoginState(c.login, false);
    auto card = MakeGame(L"0", false);
    // Cleared after the card is made, so the count of 2 belongs to the single call that follows.
    m_log.Clear();
    card->SetGameRecommendButtonState();
    // Once on entry, once more on the branch taken.
    EXPECT_EQ(m_log.Count(L"Game Not Online"), 2u);
    lx::plat::PwPointerClick(card->GetElement(CE_btnGameRecommendDownload));
    EXPECT_EQ(lx::plat::OpenMivoCommands(), std::vector<std::wstring>{c.command});
    EXPECT_EQ(UserActions().size(), c.reports);
    card->Destroy();
  }
}

// The report is sent in both modes; only the opening of the centre depends on the mode.
TEST_F(MovieTemplateGameTest, IconAndNameOpenTheCentreExceptInCertificationMode) {
  auto card = MakeGame(L"0", true);
  lx::plat::PwPointerClick(card->GetElement(CE_GameName));
  EXPECT_EQ(lx::plat::OpenMivoCommands().size(), 1u);
  EXPECT_EQ(UserActions(), std::vector<std::wstring>{L"channel_page|choice|game_recommend_column|点击游戏名_g&1|click|"
                                                     L"游戏推荐通栏曝光"});
  lx::plat::SetPortingAppPack(true);
  lx::plat::SetCertificationMode(true);
  // The commands are cleared between the two clicks but the reports are not, hence the expected
  // total of 2 reports at the end.
  lx::plat::ClearOpenMivoCommands();
  lx::plat::PwPointerClick(card->GetElement(CE_GameName));
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  EXPECT_EQ(UserActions().size(), 2u);
  card->Destroy();
}

// The button's progress text reads the progress of the game id it is given.
TEST_F(MovieTemplateGameTest, DownloadProgressShowsThePercentOfTheGivenGame) {
  struct Case {
    const char* what;
    GameTaskRecord task;
    const wchar_t* id;
    const wchar_t* text;
  };
  // Rounding goes to the nearest percent, so 999 of 1000 reads as 100 although the transfer still
  // runs. The last row asks for another id than the card's own and gets 0, not the 46 of the
  // card's game.
  const Case kCases[] = {
      {"running", Running(), L"g&1", L"已下载46%"},
      {"kind 2 half through its phase", Kind2Blocked(), L"g&1", L"已下载60%"},
      {"nearly done", GameTask(3, lx::plat::kGameTaskRunning, [](auto& t) { t.doneAmount = 999; }), L"g&1",
       L"已下载100%"},
      {"a game without a task", Running(), L"g2", L"已下载0%"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    lx::plat::ResetGameTaskService();
    lx::plat::SetGameTask(c.task);
    auto card = MakeGame(L"0", true);
    IPwElement* pButton = card->GetElement(CE_btnGameRecommendDownload);
    ASSERT_NE(pButton, nullptr);
    CComQIPtr<IPwButton>(pButton)->SetCaption(L"old", 1);
    card->ShowDownloadProgress(CComBSTR(c.id));
    EXPECT_EQ(CaptionOf(pButton), c.text);
    // Showing progress is a pure read: it must not pause, resume or start anything at the service.
    EXPECT_TRUE(lx::plat::GameTaskActionCalls().empty());
    card->Destroy();
  }
}

// Both readers give the item's "FId"; without an item one is empty, the
// other null.
TEST_F(MovieTemplateGameTest, GameIdReadersGiveTheItemsFId) {
  // Three cards are compared: an item with an id, an item without one, and no item at all. The two
  // readers part in the last case, where ReadGameId gives a null pointer that a caller must
  // expect.
  auto card = MakeGame(L"0", true);
  EXPECT_EQ(std::wstring(card->GetGameId().GetString()), L"g&1");
  const CComBSTR bstrId = card->ReadGameId();
  ASSERT_NE(bstrId.m_str, nullptr);
  EXPECT_EQ(bstrId.str(), L"g&1");
  card->Destroy();
  auto withoutId = MakeCard(54, MakeItem(nullptr));
  EXPECT_TRUE(withoutId->GetGameId().IsEmpty());
  EXPECT_TRUE(withoutId->ReadGameId().IsEmpty());
  withoutId->Destroy();
  auto unbound = MakeSharedMovieTemplate();
  EXPECT_TRUE(unbound->GetGameId().IsEmpty());
  EXPECT_EQ(unbound->ReadGameId().m_str, nullptr);
}

// Each call makes a login object of its own: a login module that cannot
// make one answers "not logged in" at once, and logged in again once it
// can.
TEST_F(MovieTemplateGameTest, LoginIsAskedOfALoginObjectMadeForTheCall) {
  // One card serves all rows, so an object kept from the first row would show up as a wrong answer
  // in the third.
  auto card = MakeGame(L"0", false);
  auto& registry = lx::com::ClassRegistry::Instance();
  struct Case {
    const char* what;
    LONG login;
    bool absent;
    bool complete;
  };
  const Case kCases[] = {
      {"logged in", 3, false, true},
      {"logged out", 0, false, false},
      {"logged in, no login object", 3, true, false},
      {"logged in, the object made again", 3, false, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    lx::plat::SetLoginState(c.login, false);
    // Set in every row, not just where the class is absent, so the fourth row undoes what the
    // third one did.
    registry.SetClassAbsent(kKeyloModuleName, CLSID_MivoLoginService, c.absent);
    EXPECT_EQ(card->IsLoginComplete(), c.complete);
  }
  // The registry is shared by the whole process; leaving the class absent would make later tests
  // see a user who is not logged in.
  registry.SetClassAbsent(kKeyloModuleName, CLSID_MivoLoginService, false);
  lx::plat::SetLoginState(0, false);
  card->Destroy();
}

TEST_F(MovieTemplateGameTest, BookStateAnswers) {
  struct Case {
    const wchar_t* android;
    const wchar_t* ios;
    const char* body;
    int state;
  };
  // The android id is used whenever it is set and the ios id only when it is empty: with both set,
  // an answer that holds just "i1" counts as not booked. The value "0" counts as booked because it
  // is a string and not false. With no id at all the result is 0, even if the answer has an entry
  // under the empty name.
  const Case kCases[] = {
      {L"a1", L"", R"({"data":{"a1":true}})", 1},
      {L"a1", L"", R"({"data":{"a1":false}})", 0},
      {L"a1", L"", R"({"data":{"a1":"0"}})", 1},
      {L"", L"i1", R"({"data":{"i1":true,"a1":false}})", 1},
      {L"a1", L"i1", R"({"data":{"i1":true}})", 0},
      {L"a1", L"", R"({"data":{}})", 0},
      {L"a1", L"", R"({"other":1})", 0},
      {L"a1", L"", R"(not json)", 0},
      {L"", L"", R"({"data":{"":true}})", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.body);
    CComPtr<IRkData> item = MakeItem(nullptr);
    item->SetString(L"androidGid", c.android);
    item->SetString(L"iosGid", c.ios);
    auto card = MakeCard(54, item);
    EXPECT_EQ(card->GetBookStateFromResponseJson(c.body), c.state);
    card->Destroy();
  }
}

// A game not released yet, the user logged in: its fill asks the game
// server whether it is booked and the button shows the answer; a failed
// request shows the state the card knew before.
TEST_F(MovieTemplateGameTest, AnUnreleasedGameShowsItsBookStateFromTheServer) {
  lx::plat::LoopbackHttpServer server;
  server.Serve("/book", lx::plat::LoopbackHttpServer::Json(R"({"data":{"a1":true}})"));
  server.Serve("/notbooked", lx::plat::LoopbackHttpServer::Json(R"(callback({"data":{"a1":false}}))"));
  // These two values end up in the request: the login type "kiro" is sent as the platform
  // "kirothirdauth", and the key is turned into the numeric token.
  lx::plat::UserDataValues user;
  user.mainLoginType = L"kiro";
  user.userKey = L"key";
  lx::plat::SetUserData(user);
  lx::plat::SetLoginState(3, false);
  CComPtr<IRkData> item = MakeItem(nullptr);
  for (const auto& [szKey, szValue] : {std::pair{L"FId", L"g1"}, std::pair{L"GameType", L"0"},
                                       std::pair{L"androidIsOnline", L"0"}, std::pair{L"androidGid", L"a1"}})
    item->SetString(szKey, szValue);
  auto card = MakeCard(54, item);
  IPwElement* pButton = card->GetElement(CE_btnGameRecommendDownload);
  ASSERT_NE(pButton, nullptr);
  // The order of the rows matters, since one card runs through all of them. Each failing address
  // follows a server answer and must keep that answer's look: booked stays booked, and later not
  // booked stays not booked.
  struct Case {
    std::wstring url;  // the template of "URL_GAME_BOOK_STATE"
    const wchar_t* caption;
    bool enabled;
    std::vector<DWORD> colours;
  } cases[] = {
      {server.WideUrl("/book?gid=%s&platform=%s&token=%d"), L"已预约", false, {0xFF999999, 0xFF999999, 0xFF999999}},
      {L"http://127.0.0.1:1/book?gid=%s&platform=%s&token=%d", L"已预约", false,
       {0xFF999999, 0xFF999999, 0xFF999999}},
      {server.WideUrl("/notbooked?gid=%s&platform=%s&token=%d"), L"预约", true, kPlateColours},
      {L"http://127.0.0.1:1/book?gid=%s&platform=%s&token=%d", L"预约", true, kPlateColours},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.url));
    // The template is changed under the living card, so it has to be read again for each request.
    SetLiveServerUrl(L"URL_GAME_BOOK_STATE", c.url.c_str());
    card->SetGameRecommendButtonState();
    // The request completes away from the UI loop and its answer is then handled on it, so waiting
    // and pumping take turns; several rounds cover work that one side starts for the other.
    for (int i = 0; i < 5; ++i) {
      lx::plat::WaitAllIdle();
      lx::plat::UiLoop::Instance().PumpUntilIdle();
    }
    EXPECT_EQ(CaptionOf(pButton), c.caption);
    EXPECT_EQ(EnabledOf(pButton), c.enabled);
    EXPECT_EQ(CaptionColoursOf(pButton), c.colours);
    // Repainted after the checks, so the next row, even the one whose request fails, has to set
    // its colours itself.
    PaintOtherColours(pButton);
    // The request is logged with its whole address before it goes out.
    const std::wstring strSent =
        FillBookStateUrl(c.url, L"a1", L"kirothirdauth", GameBookToken("key"));
    EXPECT_TRUE(m_log.Contains(L"[CMovieTemplate::SendBookStateRequest] strUrl=" + strSent)) << lx::WideToUtf8(strSent);
  }
  // No server address: the request still goes out, with the empty address.
  SetLiveServerUrl(L"URL_GAME_BOOK_STATE", L"");
  // Without this the address lines logged by the rows above would satisfy the prefix searched for
  // below.
  m_log.Clear();
  card->SetGameRecommendButtonState();
  lx::plat::WaitAllIdle();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(m_log.Contains(L"[CMovieTemplate::SendBookStateRequest] strUrl="));
  EXPECT_FALSE(m_log.Contains(L"does not take gid"));
  card->Destroy();
  lx::plat::SetLoginState(0, false);
}

// Unlike MakeGame it leaves the id open and adds "androidGid", the name under which the test
// servers answer whether the game is booked.
CComPtr<IRkData> GameItem(const wchar_t* szId, const wchar_t* szType, bool bOnline) {
  CComPtr<IRkData> item = MakeItem(nullptr);
  item->SetString(L"FId", szId);
  item->SetString(L"GameType", szType);
  item->SetString(L"androidIsOnline", bOnline ? L"1" : L"0");
  item->SetString(L"androidGid", L"a1");
  return item;
}

// The fill sets the button of the game it binds: a new card leaves the
// layout's caption, a pooled card re-bound to another game leaves the last
// game's caption and enabled state.
TEST_F(MovieTemplateGameTest, EachFillGivesTheButtonTheStateOfTheBoundGame) {
  // The task belongs to "g&1" alone. The rows return to that game in between, so both directions
  // are covered: a blocked button must come back enabled for the next game, and an enabled one
  // must turn off again.
  lx::plat::SetGameTask(Kind2Blocked());
  struct Case {
    const char* what;
    const wchar_t* id;
    const wchar_t* type;
    bool online;
    const wchar_t* caption;
    bool enabled;
  };
  const Case kCases[] = {
      {"web game, first fill", L"w1", L"1", false, L"直接玩", true},
      {"download blocked", L"g&1", L"0", true, L"已下载60%", false},
      {"game without a task", L"g2", L"0", true, L"下载", true},
      {"download blocked again", L"g&1", L"0", true, L"已下载60%", false},
      {"unreleased, logged out", L"g3", L"0", false, L"预约", true},
      {"web game", L"w1", L"1", false, L"直接玩", true},
  };
  std::shared_ptr<CMovieTemplate> card;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CComPtr<IRkData> item = GameItem(c.id, c.type, c.online);
    // Making the card only binds the item, which the layout's caption proves, so the first row
    // needs RefreshContent. In the later rows ResetChannelList binds and fills in one call.
    if (!card) {
      card = MakeCard(54, item);
      ASSERT_EQ(CaptionOf(card->GetElement(CE_btnGameRecommendDownload)), L"下载") << "the layout's caption";
      card->RefreshContent(FALSE);
    } else {
      card->ResetChannelList(item, -1, -1, &m_page, &m_column, FALSE);
    }
    IPwElement* pButton = card->GetElement(CE_btnGameRecommendDownload);
    EXPECT_EQ(CaptionOf(pButton), c.caption);
    EXPECT_EQ(EnabledOf(pButton), c.enabled);
  }
  card->Destroy();
}

// A game not released yet, the user logged in: the fill itself asks the
// game server for the book state; the next game bound to the card does not
// keep the booked look.
TEST_F(MovieTemplateGameTest, FillAsksTheBookStateOfAnUnreleasedGame) {
  lx::plat::LoopbackHttpServer server;
  server.Serve("/book", lx::plat::LoopbackHttpServer::Json(R"({"data":{"a1":true}})"));
  SetLiveServerUrl(L"URL_GAME_BOOK_STATE", server.WideUrl("/book?gid=%s&platform=%s&token=%d").c_str());
  lx::plat::UserDataValues user;
  user.mainLoginType = L"kiro";
  user.userKey = L"key";
  lx::plat::SetUserData(user);
  lx::plat::SetLoginState(3, false);
  // No call sets the button's state directly here; the request counted below can only come from
  // the fill.
  auto card = MakeCard(54, GameItem(L"g1", L"0", false));
  card->RefreshContent(FALSE);
  for (int i = 0; i < 5; ++i) {
    lx::plat::WaitAllIdle();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  IPwElement* pButton = card->GetElement(CE_btnGameRecommendDownload);
  // Exactly one request per fill: a second hit would mean that the card asks twice for the same
  // bound game.
  EXPECT_EQ(server.Hits("/book"), 1);
  EXPECT_EQ(CaptionOf(pButton), L"已预约");
  EXPECT_FALSE(EnabledOf(pButton));
  card->ResetChannelList(GameItem(L"g2", L"0", true), -1, -1, &m_page, &m_column, FALSE);
  EXPECT_EQ(server.Hits("/book"), 1) << "a released game asks nothing";
  // Checked without waiting, because the look of a released game is set within the bind. Caption,
  // enabled state and colours are compared one by one, as the booked look had changed all three.
  EXPECT_EQ(CaptionOf(pButton), L"下载");
  EXPECT_TRUE(EnabledOf(pButton));
  EXPECT_EQ(CaptionColoursOf(pButton), kPlateColours);
  card->Destroy();
  lx::plat::SetLoginState(0, false);
}

// The booking request reads the user's texts from the one user-data
// object of the process: a module that can no longer make one does not
// stop the next card's request.
TEST_F(MovieTemplateGameTest, TheBookStateRequestKeepsTheUserDataServiceOfTheProcess) {
  lx::plat::LoopbackHttpServer server;
  // Room for more lines than the two expected, so a surplus request shows up in the size check
  // below.
  server.KeepRequestLines(4);
  server.Serve("/book", lx::plat::LoopbackHttpServer::Json(R"({"data":{"a1":true}})"));
  SetLiveServerUrl(L"URL_GAME_BOOK_STATE", server.WideUrl("/book?gid=%s&platform=%s&token=%d").c_str());
  lx::plat::UserDataValues user;
  // Another login type than in the tests above; it is sent as the platform "yapperx".
  user.mainLoginType = L"yp";
  user.userKey = L"key";
  lx::plat::SetUserData(user);
  lx::plat::SetLoginState(3, false);
  auto settle = [] {
    for (int i = 0; i < 5; ++i) {
      lx::plat::WaitAllIdle();
      lx::plat::UiLoop::Instance().PumpUntilIdle();
    }
  };
  auto card = MakeCard(54, GameItem(L"g1", L"0", false));
  card->RefreshContent(FALSE);
  settle();
  ASSERT_EQ(server.Hits("/book"), 1);
  auto& registry = lx::com::ClassRegistry::Instance();
  // The class is taken away only after the first request, when the user-data object already
  // exists. The second request must carry the same platform and token without making a new object.
  registry.SetClassAbsent(kKestleModuleName, CLSID_MivoUserData, true);
  card->ResetChannelList(GameItem(L"g2", L"0", false), -1, -1, &m_page, &m_column, FALSE);
  settle();
  EXPECT_EQ(server.Hits("/book"), 2);
  const std::string token = std::to_string(GameBookToken("key"));
  const std::vector<std::string> lines = server.RequestLines();
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    // The blank after the token is the one that ends the address in an HTTP request line, so the
    // match also proves that nothing follows the number.
    EXPECT_NE(line.find("platform=yapperx&token=" + token + " "), std::string::npos);
  }
  // Put back for later tests, since the registry outlives this one.
  registry.SetClassAbsent(kKestleModuleName, CLSID_MivoUserData, false);
  card->Destroy();
  lx::plat::SetLoginState(0, false);
}

TEST_F(MovieTemplateGameTest, TokenTakesAtMostTenBytesAndTheTemplateItsThreePlaceholders) {
  // An empty key leaves the hash at its start value. The next two checks fix the limit from both
  // sides: an eleventh byte changes nothing, the tenth still does.
  EXPECT_EQ(GameBookToken(""), 5381);
  EXPECT_EQ(GameBookToken("abcdefghij"), GameBookToken("abcdefghijXYZ"));
  EXPECT_NE(GameBookToken("abcdefghi"), GameBookToken("abcdefghij"));
  // Bytes above 127 count as negative values.
  std::uint32_t h = 5381;
  // Whether plain char is signed depends on the platform, so the cast states it. Traced: 5381 * 33
  // - 26 = 177547 for the first byte, then 177547 * 33 - 72 = 5858979 for the second. Unsigned
  // arithmetic makes the wrap on longer keys well defined.
  for (char ch : std::string("\xE6\xB8")) h = h * 33u + static_cast<std::uint32_t>(static_cast<signed char>(ch));
  // The mask clears the top bit, so the token is never negative when it is written with %d.
  EXPECT_EQ(GameBookToken("\xE6\xB8"), static_cast<int>(h & 0x7FFFFFFFu));
  struct Case {
    const wchar_t* tmpl;
    const wchar_t* url;
  };
  // The template must hold exactly two %s and then one %d; one too few, one too many or another
  // order gives an empty address. "%%" becomes a single percent sign, while other percent
  // sequences such as "%7E" or "%n" are copied as they stand and take no argument. The id is
  // encoded on the way in, "g&1" to "g%261".
  const Case kCases[] = {
      {L"http://h/s?gid=%s&p=%s&t=%d", L"http://h/s?gid=g%261&p=kirothirdauth&t=42"},
      {L"http://h/s?x=100%%&gid=%s&p=%s&t=%d", L"http://h/s?x=100%&gid=g%261&p=kirothirdauth&t=42"},
      {L"http://h/%7E?gid=%s&p=%s&t=%d", L"http://h/%7E?gid=g%261&p=kirothirdauth&t=42"},
      {L"http://h/s?gid=%s&p=%s", L""},
      {L"http://h/s?gid=%s&p=%s&t=%d&x=%s", L""},
      {L"http://h/s?gid=%d&p=%s&t=%s", L""},
      {L"http://h/s?gid=%n%s&p=%s&t=%d", L"http://h/s?gid=%ng%261&p=kirothirdauth&t=42"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.tmpl));
    EXPECT_EQ(FillBookStateUrl(c.tmpl, L"g&1", L"kirothirdauth", 42), c.url);
  }
}

}  // namespace
