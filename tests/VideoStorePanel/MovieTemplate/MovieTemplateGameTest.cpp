// The game-recommend card: the button's text and state by release, game
// type, download and install state; what a click does and reports; the
// booking-state answers, the token and the server URL template.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "com/Text.h"
#include "keylo/LoginService.h"
#include "mivobase/MivoBase.h"
#include "pw/PwInput.h"
#include "mivodownload/GameDownloadService.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/PortingAppBusiness.h"
#include "VideoStorePanel/MovieTemplate/CardRecorders.h"

using lx::testing::MakeItem;
using lx::testing::UserActions;

namespace {

// Builds game cards from a small record, sets the state of the recording download service, clicks
// the card's elements and compares the commands, service calls, opened pages and reports that come
// out. The service state has to be in place before the button state is refreshed, because the
// caption and the enabled flag follow from it. The recorders are global to the process, so the
// fixture and the card helper clear them. The last tests call the booking answer parser, the token
// and the URL template directly, without a click.
std::wstring CaptionOf(IPwElement* p) {
  CComQIPtr<IPwButton> sp(p);
  CComBSTR bstr;
  if (sp) sp->GetCaption(&bstr);
  return bstr.str();
}

// A null element also gives false, so a caller that expects a disabled button has to check the
// pointer first.
bool EnabledOf(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetEnabled(&b);
  return b != FALSE;
}

class MovieTemplateGameTest : public lx::testing::CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    lx::plat::ResetGameDownloadService();
    SetLiveServerUrl(L"URL_GAMECENTER_PAGE", L"https://gc.example/");
    SetLiveServerUrl(L"URL_GAMECENTER_PAGE_TEST", L"https://gc-test.example/");
    SetLiveServerUrl(L"URL_GAME_PAGE_HOST", L"https://game.example");
  }
  void TearDown() override {
    lx::plat::ResetGameDownloadService();
    // The booking test leaves the login state at 3, so it is set back here for the tests that
    // follow.
    lx::plat::SetLoginState(0, false);
    CardFixture::TearDown();
  }
  static void SetLiveServerUrl(const wchar_t* szKey, const wchar_t* szUrl) { lx::plat::SetLiveServerUrl(szKey, szUrl); }
  std::shared_ptr<CMovieTemplate> MakeGame(const wchar_t* szType, bool bOnline) {
    CComPtr<IRkData> item = MakeItem(nullptr);
    // The ampersand in the id, and the one in the start address below, make a missing encoding
    // step visible: raw, either would split the query it is placed in.
    item->SetString(L"FId", L"g&1");
    item->SetString(L"GameType", szType);
    item->SetString(L"androidIsOnline", bOnline ? L"1" : L"0");
    item->SetString(L"FStartGame", L"https://play.example/?a=1&b=2");
    item->SetString(L"FGameName", L"游戏");
    auto card = MakeCard(54, item);
    // Cleared after the card is made, so that only what the test itself triggers is in the lists,
    // which are compared as a whole.
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    return card;
  }
};

TEST_F(MovieTemplateGameTest, ButtonFollowsTheGameStateAndItsClickActs) {
  struct Case {
    const wchar_t* type;
    bool online;
    LONG download;
    LONG install;
    bool enabled;
    const wchar_t* text;
    const wchar_t* report;  // label after the click, null: none
    std::vector<std::wstring> commands;
    std::vector<std::wstring> service;
    const wchar_t* textAfter;
  };
  // The id is encoded twice. As a value in the centre's address g&1 becomes g%261, and as part of
  // the command's url value its percent sign becomes %25, which gives g%25261.
  const wchar_t* kOpenCentre = L"mivo://openWebpage/url=https%3A%2F%2Fgc.example%2Fgame%3Fid%3Dg%2526"
                               L"1%26src%3Dgamerecommend";
  // Type 1 can be played at once, even when it is not online. With download 2 and install 0 both
  // types 0 and 2 offer the installation, but only type 2 changes its caption after the click.
  // With install 1 type 2 shows the running installation, while type 0 leaves the caption alone
  // and its click does nothing. Download 7 has no caption of its own and also leaves everything as
  // it is.
  const Case kCases[] = {
      {L"1", false, 0, 0, true, L"直接玩", L"点击游戏按钮直接玩_g&1", {}, {}, L"直接玩"},
      {L"0", true, 0, 0, true, L"下载", L"点击游戏按钮下载_g&1", {std::wstring(kOpenCentre) + L"%26download%3D1"}, {},
       L"下载"},
      {L"3", false, 1, 0, true, L"已下载46%", nullptr, {}, {L"PauseGameDownload g&1"}, L"继续下载"},
      {L"0", true, 2, 0, true, L"安装", L"点击游戏按钮安装_g&1", {}, {L"InstallGame g&1"}, L"安装"},
      {L"2", true, 2, 0, true, L"安装", L"点击游戏按钮安装_g&1", {}, {L"InstallGame g&1"}, L"安装中"},
      {L"2", true, 2, 1, true, L"安装中", nullptr, {}, {}, L"安装中"},
      {L"0", true, 2, 1, true, L"old", nullptr, {}, {}, L"old"},
      {L"0", true, 2, 2, true, L"打开", L"点击游戏按钮打开_g&1", {}, {L"OpenGame g&1"}, L"打开"},
      {L"0", true, 3, 0, false, L"继续下载", nullptr, {}, {L"ResumeGameDownload g&1"}, L"继续下载"},
      {L"0", true, 4, 0, true, L"重新下载", nullptr, {kOpenCentre}, {}, L"重新下载"},
      {L"0", true, 7, 0, true, L"old", nullptr, {}, {}, L"old"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << lx::WideToUtf8(c.type) << " " << c.download << "/" << c.install);
    lx::plat::GameDownloadState state;
    state.download = c.download;
    state.install = c.install;
    // The progress is rounded and not cut off: 0.456 shows as 46%, where cutting would give 45%.
    state.progress = 0.456;
    state.entryEnabled = c.enabled ? TRUE : FALSE;
    lx::plat::ResetGameDownloadService();
    lx::plat::SetGameDownloadState(L"g&1", state);
    auto card = MakeGame(c.type, c.online);
    IPwElement* pButton = card->GetElement(CE_btnGameRecommendDownload);
    ASSERT_NE(pButton, nullptr);
    // The marker text tells a state that leaves the caption alone from one that writes it.
    CComQIPtr<IPwButton>(pButton)->SetCaption(L"old", 1);
    card->SetGameRecommendButtonState();
    EXPECT_EQ(CaptionOf(pButton), c.text);
    EXPECT_EQ(EnabledOf(pButton), c.enabled);
    // The case with download 3 leaves the button disabled. It is enabled by hand so that its click
    // can be tested as well.
    pButton->SetEnabled(TRUE);
    lx::plat::PwPointerClick(pButton);
    EXPECT_EQ(lx::plat::OpenMivoCommands(), c.commands);
    EXPECT_EQ(lx::plat::GameDownloadCalls(), c.service);
    // A case without a label expects an empty list, so an unwanted report fails the test too.
    const std::vector<std::wstring> reports =
        c.report ? std::vector<std::wstring>{std::wstring(L"channel_page|choice|game_recommend_column|") + c.report +
                                             L"|click|游戏推荐通栏曝光"}
                 : std::vector<std::wstring>{};
    EXPECT_EQ(UserActions(), reports);
    EXPECT_EQ(CaptionOf(pButton), c.textAfter);
    card->Destroy();
  }
}

TEST_F(MovieTemplateGameTest, WebGameOpensItsPageWithTheValuesEncoded) {
  auto card = MakeGame(L"1", false);
  lx::plat::ResetMivoBase();
  lx::plat::PwPointerClick(card->GetElement(CE_btnGameRecommendDownload));
  // Both values are percent-encoded as UTF-8. The start address keeps its own b=2 inside gameUrl
  // because its ampersand becomes %26; left raw, b would turn into a parameter of the outer page.
  EXPECT_EQ(lx::plat::OpenedUrls(),
            std::vector<std::wstring>{L"https://game.example/wgl/html/index.html?gameUrl=https%3A%2F%2Fplay.example%2F%3Fa%3D1"
                                      L"%26b%3D2&title=%E6%B8%B8%E6%88%8F"});
  card->Destroy();
}

TEST_F(MovieTemplateGameTest, UnreleasedGameBooksWhenLoggedInAndLogsInOtherwise) {
  struct Case {
    LONG login;
    const wchar_t* command;
    size_t reports;
  };
  // Without a login the click only opens the login and reports nothing. With one it opens the
  // booking page in a 1 by 1 window. The ampersands inside the booking address are encoded, while
  // those before parent, width, height and domodal stay raw, as they separate the command's own
  // parameters.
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
    card->SetGameRecommendButtonState();
    lx::plat::PwPointerClick(card->GetElement(CE_btnGameRecommendDownload));
    EXPECT_EQ(lx::plat::OpenMivoCommands(), std::vector<std::wstring>{c.command});
    EXPECT_EQ(UserActions().size(), c.reports);
    card->Destroy();
  }
}

TEST_F(MovieTemplateGameTest, IconAndNameOpenTheCentreExceptInCertificationMode) {
  auto card = MakeGame(L"0", true);
  lx::plat::PwPointerClick(card->GetElement(CE_GameName));
  EXPECT_EQ(lx::plat::OpenMivoCommands().size(), 1u);
  EXPECT_EQ(UserActions(), std::vector<std::wstring>{L"channel_page|choice|game_recommend_column|点击游戏名_g&1|click|"
                                                     L"游戏推荐通栏曝光"});
  lx::plat::SetPortingAppPack(true);
  lx::plat::SetCertificationMode(true);
  // Only the commands are cleared here, not the reports. The second click must open nothing but
  // still be reported, so the reports go from 1 to 2.
  lx::plat::ClearOpenMivoCommands();
  lx::plat::PwPointerClick(card->GetElement(CE_GameName));
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  EXPECT_EQ(UserActions().size(), 2u);
  card->Destroy();
}

TEST_F(MovieTemplateGameTest, BookStateAnswers) {
  struct Case {
    const wchar_t* android;
    const wchar_t* ios;
    const char* body;
    int state;
  };
  // The Android id is used whenever there is one: with both ids set and only i1 in the answer the
  // result is 0, without a fallback to the iOS id. The text "0" counts as booked, unlike the value
  // false. A missing entry, missing data or a body that is not JSON gives 0.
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

TEST_F(MovieTemplateGameTest, TokenTakesAtMostTenBytesAndTheTemplateItsThreePlaceholders) {
  EXPECT_EQ(GameBookToken(""), 5381);
  // The eleventh byte and those after it do not change the token; the next check shows that the
  // tenth still does.
  EXPECT_EQ(GameBookToken("abcdefghij"), GameBookToken("abcdefghijXYZ"));
  EXPECT_NE(GameBookToken("abcdefghi"), GameBookToken("abcdefghij"));
  // Bytes above 127 count as negative values.
  std::uint32_t h = 5381;
  // Each step is h * 33 plus the signed byte. 0xE6 counts as -26, so 5381 * 33 - 26 = 177547; 0xB8
  // counts as -72, so 177547 * 33 - 72 = 5858979. The unsigned type makes an overflow wrap, and
  // the mask below keeps the result from being negative as an int.
  for (char ch : std::string("\xE6\xB8")) h = h * 33u + static_cast<std::uint32_t>(static_cast<signed char>(ch));
  EXPECT_EQ(GameBookToken("\xE6\xB8"), static_cast<int>(h & 0x7FFFFFFFu));
  struct Case {
    const wchar_t* tmpl;
    const wchar_t* url;
  };
  // The template needs exactly %s, %s and %d in this order; one too few, one too many or a
  // different order gives an empty URL. %% becomes a single percent sign, while other sequences
  // such as %7E and %n are copied as plain text. The id is encoded as it is filled in, so g&1
  // arrives as g%261.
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
