// The short-video column's bar (hidden, shown here to click it): the
// creator's follow by login state and answer code, the favourite, the look
// that follows the answers only, the login that brings a pending follow,
// and the commands of the bar's clicks with their values encoded.
#include <memory>
#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "dromel/SubscriptionMgr.h"
#include "FeedColumns/FeedColumnTestSupport.h"
#include "FeedColumns/ShortVideoPlayerMovieControls.h"
#include "pw/PwElement.h"
#include "pw/PwKinds.h"
#include "scrivo/LogSink.h"

namespace lx::testing {
namespace {

// Drives a short-video column through its bar's buttons and its answer handlers, then reads back
// the calls, commands and reports that lx::plat recorded. Create builds a fresh column on item 0
// and shows the bar; ClickOn presses a button by name and pumps, so the answers have arrived when
// the test looks. Login state, follow state and class availability are set before Create, because
// the binding already asks for the creator and the favourite. The records live outside the
// fixture, so a test clears them at the point from which it wants to count.
class ShortVideoBar : public FeedColumnFixture {
 protected:
  // Runs the base set-up first, then drops recorded calls, commands and reports left by an earlier
  // test; otherwise exact comparisons such as the one on UserActions would see them.
  void SetUp() override {
    FeedColumnFixture::SetUp();
    m_panel.mode = 78;
    lx::plat::ResetSubscriptions();
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
  }
  void TearDown() override {
    // The column goes before the base fixture does, because Create handed it the addresses of
    // m_panel, m_page and m_provider.
    if (m_sv) m_sv->Destroy();
    m_sv.reset();
    // The answer code is set outside the fixture, so a failing code such as 5 would otherwise
    // outlive the test that set it.
    lx::plat::SetSubscriptionErrorCode(0);
    FeedColumnFixture::TearDown();
  }
  // Created with item 0's creator "u0", the bar shown so that it can be clicked.
  void Create(const FeedItemFiller& fill = {}) {
    // A test may call Create repeatedly. make_unique builds the new column before the assignment
    // frees the old one, so without this Destroy two live columns would answer the same events for
    // a while.
    if (m_sv) m_sv->Destroy();
    m_sv = std::make_unique<CShortVideoPlayerMovieControls>();
    m_sv->SetPlayerPool(&Pool());
    // An ASSERT that fails in here ends this helper and not the calling test, which then goes on
    // with the column as it stands.
    ASSERT_TRUE(m_sv->Create(m_spParent, MakeList(3, [fill](int i, IRkData* p) {
      CComPtr<IRkData> spUser;
      p->GetChildAt(0, &spUser);
      if (i == 0) spUser->SetString(L"vuid", L"u0");
      // The caller's filler runs after the default vuid is set, so it can replace "u0", as the
      // encoding test does with "u&0".
      if (fill) fill(i, p);
    }), L"feeds", 0, &m_panel, &m_page, &m_provider, 6, 0));
    // The two parts are joined with a dot: the full programme's command further down carries
    // stag=feeds.m78.tab0.
    m_sv->SetStag(L"feeds.m78", L"tab0");
    ASSERT_TRUE(Hidden(m_sv->GetBottomPlayerFrame())) << "the column never shows its bar";
    m_sv->GetBottomPlayerFrame()->SetHidden(FALSE);
    Pump();
  }
  // Looked up anew on each call, so no test keeps a button of a column that a later Create has
  // replaced.
  IPwButton* Button(const wchar_t* name) { return m_sv->GetBarButton(name); }
  void ClickOn(const wchar_t* name) {
    ASSERT_NE(Button(name), nullptr) << lx::WideToUtf8(name);
    lx::testing::Click(Button(name));
    Pump();
  }
  // Matches at position 0 only. "FollowUser" therefore finds "FollowUser u0" but neither
  // "UnfollowUser u0" nor "CheckFollowUser u0", and the three requests can be counted apart.
  static std::vector<std::wstring> CallsOf(const std::wstring& prefix) {
    std::vector<std::wstring> out;
    for (const auto& c : lx::plat::SubscriptionCalls())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  std::unique_ptr<CShortVideoPlayerMovieControls> m_sv;
};

// A click sends the request that is the opposite of the known state, and the look changes when a
// successful answer comes. Code 5 leaves it alone: a failed follow stays unchecked, a failed
// unfollow stays checked. Without a login no request goes out and the login command is opened
// instead.
TEST_F(ShortVideoBar, TheCreatorIsFollowedByLoginStateAndAnswerCode) {
  struct Case {
    const char* name;
    bool loggedIn;
    bool followedBefore;
    LONG code;
    const wchar_t* call;  // the request, empty: none
    bool checkedAfter;
    bool loginCommand;
    const wchar_t* report;  // the user action, empty: none
  } cases[] = {
      {"follow", true, false, 0, L"FollowUser u0", true, false, L"Z+标签订阅"},
      {"follow, failed answer", true, false, 5, L"FollowUser u0", false, false, L"Z+标签订阅"},
      {"unfollow", true, true, 0, L"UnfollowUser u0", false, false, L"取消Z+标签订阅"},
      {"unfollow, failed answer", true, true, 5, L"UnfollowUser u0", true, false, L"取消Z+标签订阅"},
      {"logged out", false, false, 0, L"", false, true, L""},
  };
  // The steps after the loop go on with the last case's column and its pending follow, so the
  // logged-out case has to stay last.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetSubscriptions();
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    lx::plat::SetSubscriptionErrorCode(0);
    lx::plat::SetLoginState(c.loggedIn ? 3 : 0, false);
    lx::plat::SetFollowedUser(L"u0", c.followedBefore);
    Create();
    EXPECT_EQ(CallsOf(L"CheckFollowUser").back(), L"CheckFollowUser u0") << "the binding asks for the state";
    EXPECT_EQ(Checked(Button(L"btn_subscribe")) != FALSE, c.followedBefore && c.loggedIn);
    // Set after Create, so the binding's own query still succeeds and the failing code meets the
    // click's request alone.
    lx::plat::SetSubscriptionErrorCode(c.code);
    ClickOn(L"btn_subscribe");
    const auto requests = CallsOf(c.followedBefore ? L"UnfollowUser" : L"FollowUser");
    if (*c.call)
      EXPECT_EQ(requests, std::vector<std::wstring>{c.call});
    else
      EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Checked(Button(L"btn_subscribe")) != FALSE, c.checkedAfter);
    const auto opened = lx::plat::OpenMivoCommands();
    // The emptiness test comes first because back() needs an element; with nothing opened the left
    // side is false, as the four logged-in cases expect.
    EXPECT_EQ(!opened.empty() && opened.back() == L"mivo://sso/login=1&parent=main", c.loginCommand);
    if (*c.report)
      EXPECT_EQ(UserActions(), std::vector<std::wstring>{c.report});
    else
      EXPECT_TRUE(UserActions().empty());
  }
  // The login brings the follow the user asked for, once.
  lx::plat::SetLoginState(3, true);
  Pump();
  // Counted since the last case's reset. The logged-out click sent nothing, so the single entry is
  // the follow sent by the login.
  EXPECT_EQ(CallsOf(L"FollowUser"), std::vector<std::wstring>{L"FollowUser u0"});
  EXPECT_TRUE(Checked(Button(L"btn_subscribe")));
  // Logging out enables and unchecks.
  lx::plat::SetLoginState(0, true);
  Pump();
  EXPECT_FALSE(Checked(Button(L"btn_subscribe")));
}

// The handlers are called directly, so ids, codes and states can be combined freely. The arguments
// of OnCheckFollowUser are the id, the code and the state.
TEST_F(ShortVideoBar, AnAnswerMovesTheLookOnlyForTheShownCreator) {
  lx::plat::SetLoginState(3, false);
  Create();
  // Code 0 is a success, so the id "u9" is the one thing that can keep the button unchecked here.
  m_sv->OnFollowUser(CComBSTR(L"u9"), 0);
  EXPECT_FALSE(Checked(Button(L"btn_subscribe")));
  m_sv->OnCheckFollowUser(CComBSTR(L"u0"), 0, 7);
  EXPECT_FALSE(Checked(Button(L"btn_subscribe"))) << "an unknown state changes nothing";
  m_sv->OnCheckFollowUser(CComBSTR(L"u0"), 0, 2);
  EXPECT_TRUE(Checked(Button(L"btn_subscribe")));
  // The button has to be checked by now: state 0 would uncheck it if the handler ignored the code
  // 3.
  m_sv->OnCheckFollowUser(CComBSTR(L"u0"), 3, 0);
  EXPECT_TRUE(Checked(Button(L"btn_subscribe"))) << "a failed query leaves it";
  m_sv->OnUnfollowUser(CComBSTR(L"u0"), 0);
  EXPECT_FALSE(Checked(Button(L"btn_subscribe")));
}

TEST_F(ShortVideoBar, TheFavouriteFollowsItsAnswers) {
  lx::plat::SetLoginState(3, false);
  Create();
  const auto calls = lx::plat::FollowMgrCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), L"CheckFollow 2 c0") << "the item's cid is its key";
  ClickOn(L"btn_follow");
  EXPECT_EQ(lx::plat::FollowMgrCalls().back(), L"Follow 2 c0");
  EXPECT_TRUE(Checked(Button(L"btn_follow")));
  EXPECT_EQ(Tip(Button(L"btn_follow")), L"取消收藏");
  // More calls may follow the click's own request, so the test remembers the log's length and
  // reads the entry at that index, the first new one.
  const size_t before = lx::plat::FollowMgrCalls().size();
  ClickOn(L"btn_follow");
  const auto after = lx::plat::FollowMgrCalls();
  ASSERT_GT(after.size(), before);
  EXPECT_EQ(after[before], L"Unfollow 2 c0");
  EXPECT_FALSE(Checked(Button(L"btn_follow")));
  EXPECT_EQ(Tip(Button(L"btn_follow")), L"收藏");
  EXPECT_EQ(UserActions(), (std::vector<std::wstring>{L"收藏按钮", L"取消收藏按钮"}));
}

// The click's "nFace" (the face the flip shows, default 0) puts back the look
// the button had, and that look decides; without an event argument the
// button's look is taken as it is.
TEST_F(ShortVideoBar, TheEventsFacePutsBackTheLookThatDecides) {
  lx::plat::SetLoginState(3, false);
  Create();
  // With nFace 1 the flip now shows checked, so the button was unchecked and the click means
  // Follow. With nFace 0 it was checked, which gives Unfollow. An argument without nFace counts as
  // 0 and gives Unfollow even for an unchecked button.
  struct Case {
    const char* name;
    BOOL checkedBefore;
    bool withData;
    int nFace;  // -1: not in the argument
    const wchar_t* call;
  } cases[] = {
      {"flipped to checked", FALSE, true, 1, L"Follow 2 c0"},
      {"flipped to unchecked", TRUE, true, 0, L"Unfollow 2 c0"},
      {"no face: taken as 0", TRUE, true, -1, L"Unfollow 2 c0"},
      {"no face, unchecked: taken as 0", FALSE, true, -1, L"Unfollow 2 c0"},
      {"no argument", TRUE, false, 0, L"Unfollow 2 c0"},
      {"no argument, unchecked", FALSE, false, 0, L"Follow 2 c0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IPwButton* pButton = Button(L"btn_follow");
    ASSERT_NE(pButton, nullptr);
    // One column serves all cases, and the answers of the previous one have moved the look, so
    // each case sets its own starting look.
    pButton->SetChecked(c.checkedBefore);
    const size_t before = lx::plat::FollowMgrCalls().size();
    // Stays null in the cases without an argument, which the column treats differently from a
    // record that lacks nFace.
    CComPtr<IRkData> spData;
    if (c.withData) {
      Util::Data::CreateRkData(&spData);
      if (c.nFace >= 0) spData->SetInt(L"nFace", c.nFace);
    }
    CComQIPtr<IPwEventSupporter> spSupporter(pButton);
    ASSERT_TRUE(spSupporter);
    // The event is fired by hand and not through ClickOn, so that the test decides what argument
    // it carries.
    spSupporter->FireEvent(290, spData);
    Pump();
    const auto after = lx::plat::FollowMgrCalls();
    ASSERT_GT(after.size(), before);
    EXPECT_EQ(after[before], c.call);
  }
}

// The favourite answers are logged as the bare text.
TEST_F(ShortVideoBar, TheFavouriteAnswersAreLoggedAsTheBareText) {
  lx::plat::SetLoginState(3, false);
  Create();
  // Capturing starts after Create, which keeps the lines of the binding out of it.
  lx::plat::LogCapture log;
  // The type, id and code reach the line; the first argument does not. Success is logged with the
  // same "[error]" prefix as a failure.
  m_sv->OnFollow(0, 2, CComBSTR(L"c0"), 0);
  m_sv->OnUnfollow(0, 2, CComBSTR(L"c0"), 5);
  std::vector<std::wstring> lines;
  for (const auto& line : log.Lines())
    if (line.function == L"CShortVideoPlayerMovieControls::OnFollow" ||
        line.function == L"CShortVideoPlayerMovieControls::OnUnfollow")
      lines.push_back(line.function + L" " + line.text);
  EXPECT_EQ(lines, (std::vector<std::wstring>{
                       L"CShortVideoPlayerMovieControls::OnFollow [error] type=2, id=c0, errCode=0",
                       L"CShortVideoPlayerMovieControls::OnUnfollow [error] type=2, id=c0, errCode=5"}));
}

TEST_F(ShortVideoBar, TheBarsClicksSendTheirCommandsWithEncodedValues) {
  // The values hold characters that would break a command apart: "u&0" must arrive as u%260, "t=7"
  // as t%3D7 and "c#0" as c%230. The tag's text is encoded as UTF-8 bytes.
  Create([](int i, IRkData* p) {
    if (i != 0) return;
    CComPtr<IRkData> spUser, spTag, spFull;
    p->GetChildAt(0, &spUser);
    p->GetChildAt(1, &spTag);
    p->GetChildAt(2, &spFull);
    spUser->SetString(L"vuid", L"u&0");
    spTag->SetString(L"text", L"萌宠&猫");
    spTag->SetString(L"tagid", L"t=7");
    spFull->SetString(L"TvText", L"看正片");
    spFull->SetString(L"value", L"tv 1");
    p->SetString(L"cid", L"c#0");
  });
  struct Case {
    const wchar_t* button;
    const wchar_t* command;  // the command sent, empty: none
    const wchar_t* report;
  } cases[] = {
      {L"btn_vhImageText", L"mivo://openAccountPage/accountId=u%260", L"Z+标签内容"},
      {L"btn_recTag", L"mivo://openNewFeedsTagPage/tagid=t%3D7&tagname=%E8%90%8C%E5%AE%A0%26%E7%8C%AB", L"普通标签"},
      {L"btn_download", L"mivo://download/vbarid=c%230", L"下载按钮"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.button));
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    ClickOn(c.button);
    EXPECT_EQ(lx::plat::OpenMivoCommands(), std::vector<std::wstring>{c.command});
    ASSERT_FALSE(UserActions().empty());
    // The first report is the one compared, so a click may add further ones after it.
    EXPECT_EQ(UserActions().front(), c.report);
  }
  // The full programme: its own id, the tag and the poster statistics.
  lx::plat::ClearOpenMivoCommands();
  ClickOn(L"btn_watchOfficial");
  const auto opened = lx::plat::OpenMivoCommands();
  ASSERT_EQ(opened.size(), 1u);
  // The id comes from the third child's value "tv 1", not from the item's cid "c#0". The
  // statistics are not compared word for word; the size check below asks that something follows
  // the prefix.
  EXPECT_EQ(opened[0].rfind(L"mivo://sso/vbarid=tv%201&stag=feeds.m78.tab0&playstatisic=", 0), 0u)
      << lx::WideToUtf8(opened[0]);
  EXPECT_GT(opened[0].size(), std::wstring(L"mivo://sso/vbarid=tv%201&stag=feeds.m78.tab0&playstatisic=").size());
}

// A subscription manager that Create could not make is made again only by
// the creator click: the login's user query needs one already there.
TEST_F(ShortVideoBar, OnlyTheCreatorClickMakesAMissingSubscriptionManager) {
  auto& registry = lx::com::ClassRegistry::Instance();
  // The class has to be missing before Create, so that the column's own attempt to make the
  // manager fails.
  registry.SetClassAbsent(L"Dromel.dll", CLSID_MivoSubscriptionMgr, true);
  lx::plat::SetLoginState(0, false);
  Create();
  // Available again before the login, so the missing query shows that the login does not try to
  // make the manager, and not that it could not. It also leaves the shared registry as it was.
  registry.SetClassAbsent(L"Dromel.dll", CLSID_MivoSubscriptionMgr, false);
  lx::plat::SetLoginState(0, true);  // the logout unchecks the button
  lx::plat::SetLoginState(3, true);
  Pump();
  EXPECT_TRUE(CallsOf(L"CheckFollowUser").empty()) << "no manager, no query";
  ClickOn(L"btn_subscribe");
  EXPECT_EQ(CallsOf(L"FollowUser"), std::vector<std::wstring>{L"FollowUser u0"});
}

TEST_F(ShortVideoBar, ACreatorWithoutAccountOpensNoAccountPage) {
  Create([](int i, IRkData* p) {
    CComPtr<IRkData> spUser;
    // The user record is the item's first child, the same place the fixture has just filled with
    // "u0".
    p->GetChildAt(0, &spUser);
    if (i == 0) spUser->SetString(L"vuid", L"");
  });
  lx::plat::ClearOpenMivoCommands();
  ClickOn(L"btn_vhImageText");
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  EXPECT_TRUE(CallsOf(L"CheckFollowUser").empty()) << "no vuid, no query";
}

}  // namespace
}  // namespace lx::testing
