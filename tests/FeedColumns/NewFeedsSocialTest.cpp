// The feed column's bar: the creator by account kind, follow and subscribe
// by account kind, login state and answer code (a click's flip stays
// until a success answer), the avatar's answers, the favourite button, the download right's texts and the
// commands of the bar's clicks.
#include "FeedColumns/FeedColumnTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ClientServices/PicDataNode.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "CustomControls/LxImageStatic.h"
#include "Records/RkRecord.h"
#include "scrivo/LogSink.h"

namespace lx::testing {
namespace {

// Drives the player bar of the feed column through its elements and through the answer handlers of
// m_feed, while the lx::plat services record what the bar asks of them. A test builds an item
// list, sets login state and answer codes, creates the column, then clicks or hands in an answer
// and reads captions, tips, checked looks and recorded calls back. The service state lives outside
// the column, so cases that count calls reset it first, and each table case destroys the column of
// the case before. Order matters: creation already asks for the creator's state, so whatever
// should shape that answer is set before CreateFeed.
class FeedSocial : public FeedColumnFixture {
 protected:
  // Item 0's creator: a user account, or a creator-platform account.
  CComPtr<IRkData> CreatorList(bool bVcuid, LPCWSTR szName = L"小橙") {
    // Only item 0, the one shown first, gets this creator; its user record is child 0 of the item.
    // The name is captured as a bare pointer, so it has to outlive the building of the list;
    // callers pass literals.
    return MakeList(3, [bVcuid, szName](int i, IRkData* p) {
      if (i != 0) return;
      CComPtr<IRkData> spUser;
      p->GetChildAt(0, &spUser);
      spUser->SetString(L"vuid", L"u0");
      // For a creator-platform account the plain name is left empty, so a caption that shows the
      // name can only have come from creater_nick.
      spUser->SetString(L"text", bVcuid ? L"" : szName);
      // vuid stays u0 beside vcuid, so the tests also show that vcuid decides the account kind
      // when a record carries both.
      if (bVcuid) {
        spUser->SetString(L"vcuid", L"vc0");
        spUser->SetString(L"creater_nick", szName);
      }
    });
  }
  // Pump delivers the queued answer, so callers can check the button right after this returns. A
  // failed ASSERT_TRUE leaves only this helper; the calling test goes on.
  void ClickSubscribe() {
    CComPtr<IPwButton> sp = Find<IPwButton>(L"btn_subscribe");
    ASSERT_TRUE(sp);
    lx::testing::Click(sp);
    Pump();
  }
  // Keeps the calls that start with the prefix, in call order and with their account. "FollowUser"
  // finds "FollowUser u0" but not "CheckFollowUser u0", so state queries are never counted as
  // follow requests.
  static std::vector<std::wstring> CallsOf(const std::wstring& prefix) {
    std::vector<std::wstring> out;
    for (const auto& c : lx::plat::SubscriptionCalls())
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
};

TEST_F(FeedSocial, TheCreatorShowsByItsAccountKind) {
  struct Case {
    bool vcuid;
    const wchar_t* name;
    const wchar_t* tip;
    bool rectangle;
  } cases[] = {{false, L"小橙", L"关注", false}, {true, L"橙子工作室", L"订阅", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vcuid);
    if (m_feed) m_feed->Destroy();
    lx::plat::LogCapture log;
    ASSERT_TRUE(CreateFeed(CreatorList(c.vcuid, c.name)));
    EXPECT_GE(log.Count(L"[CNewFeedsPlayerMovieControls::_TryShowUserImage]m_bstrVuid=u0"), 1u);
    EXPECT_GE(log.Count(c.vcuid ? L"[CNewFeedsPlayerMovieControls::_TryShowUserImage]m_bstrVcuid=vc0"
                                : L"[CNewFeedsPlayerMovieControls::_TryShowUserImage]m_bstrVcuid="),
              1u);
    EXPECT_EQ(Caption(Find<IPwButton>(L"btn_vhImageText")), c.name);
    EXPECT_EQ(Tip(Find(L"btn_subscribe")), c.tip);
    EXPECT_FALSE(Hidden(Find(L"btn_subscribe")));
    // Exactly one avatar shape shows: the rectangle for a creator-platform account, the ellipse
    // with its background for a user account.
    EXPECT_EQ(Hidden(Find(L"imgMovieRectangle")), !c.rectangle);
    EXPECT_EQ(Hidden(Find(L"imgMovieEllipse")), c.rectangle);
    EXPECT_EQ(Hidden(Find(L"imgUserBG")), c.rectangle);
    // The state of that account is asked for.
    EXPECT_EQ(CallsOf(c.vcuid ? L"CheckVcuid" : L"CheckFollowUser").back(),
              c.vcuid ? L"CheckVcuid vc0" : L"CheckFollowUser u0");
  }
  // The two avatars' framework settings.
  struct SlotCase {
    const wchar_t* element;
    LONG slot;
    LONG value;
  } slots[] = {{L"imgMovieEllipse", PwSlot::ElementFlag143, 0},
               {L"imgMovieEllipse", PwSlot::FrameSlot162, 10},
               {L"imgMovieRectangle", PwSlot::ElementFlag176, 1},
               {L"imgMovieRectangle", PwSlot::FrameSlot162, 10}};
  // These read the column left by the last case, the creator-platform one. Its ellipse is hidden
  // there, so the settings have to hold whether or not an avatar is on show.
  for (const SlotCase& c : slots) {
    SCOPED_TRACE(::testing::Message() << lx::WideToUtf8(c.element) << " " << c.slot);
    CComPtr<IPwElement> sp = Find(c.element);
    ASSERT_TRUE(sp);
    PwSlotValue v;
    EXPECT_EQ(sp->GetSlot(c.slot, &v), S_OK);
    EXPECT_EQ(v.AsInt(), c.value);
  }
  CComQIPtr<ILxImageStatic> spRectangle(Find(L"imgMovieRectangle"));
  ASSERT_TRUE(spRectangle);
  int nMethod = 0;
  spRectangle->GetPaintResizeMethod(&nMethod);
  EXPECT_EQ(nMethod, 4);
  SIZE radius{};
  spRectangle->GetCornerRadius(&radius);
  EXPECT_EQ(radius.cx, 5);
  EXPECT_EQ(radius.cy, 5);
  // Without a name the creator's button and its follow button go.
  m_feed->Destroy();
  // Same user account as in the first case but with an empty name, so the missing name alone
  // accounts for both buttons being hidden.
  ASSERT_TRUE(CreateFeed(CreatorList(false, L"")));
  EXPECT_TRUE(Hidden(Find(L"btn_vhImageText")));
  EXPECT_TRUE(Hidden(Find(L"btn_subscribe")));
}

TEST_F(FeedSocial, SubscribeFollowsTheAnswerByAccountKindLoginAndCode) {
  struct Case {
    const char* name;
    bool vcuid;
    bool loggedIn;
    LONG code;
    const wchar_t* call;  // the request, empty: none
    bool checkedAfter;
    bool loginCommand;
  } cases[] = {
      {"user, logged in", false, true, 0, L"FollowUser u0", true, false},
      {"user, failed answer", false, true, 5, L"FollowUser u0", false, false},
      {"vcuid, logged in", true, true, 0, L"SubscribeVcuid vc0", true, false},
      {"vcuid, failed answer", true, true, 5, L"SubscribeVcuid vc0", false, false},
      {"user, logged out", false, false, 0, L"", false, true},
      {"vcuid, logged out", true, false, 0, L"", false, true},
  };
  for (const Case& c : cases) {
    // The resets come before CreateFeed because the new column queries the account at once; calls
    // or commands left from the previous case would otherwise be counted with this one's.
    SCOPED_TRACE(c.name);
    if (m_feed) m_feed->Destroy();
    lx::plat::ResetSubscriptions();
    lx::plat::ClearOpenMivoCommands();
    lx::plat::SetLoginState(c.loggedIn ? 3 : 0, false);
    lx::plat::SetSubscriptionErrorCode(c.code);
    ASSERT_TRUE(CreateFeed(CreatorList(c.vcuid)));
    Pump();
    ClickSubscribe();
    std::vector<std::wstring> requests = CallsOf(c.vcuid ? L"SubscribeVcuid" : L"FollowUser");
    if (*c.call) {
      // Comparing the whole vector also proves that one click sends one request and no more.
      EXPECT_EQ(requests, std::vector<std::wstring>{c.call});
    } else {
      EXPECT_TRUE(requests.empty());
    }
    // With code 5 the request has gone out, yet the button must end unchecked; only an answer with
    // code 0 leaves it checked.
    EXPECT_EQ(Checked(Find<IPwButton>(L"btn_subscribe")) != FALSE, c.checkedAfter);
    const auto opened = lx::plat::OpenMivoCommands();
    const bool bLogin = !opened.empty() && opened.back() == L"mivo://sso/login=1&parent=main";
    EXPECT_EQ(bLogin, c.loginCommand);
    if (!c.loggedIn) {
      // The login brings the request of the account's own kind.
      lx::plat::SetSubscriptionErrorCode(0);
      // Here the column already exists and has to react to the login. The click made while logged
      // out sent nothing but was remembered, so the login sends exactly one request of the right
      // kind, and its answer checks the button and turns the tip into the undo text.
      lx::plat::SetLoginState(3, true);
      Pump();
      EXPECT_EQ(CallsOf(c.vcuid ? L"SubscribeVcuid" : L"FollowUser"),
                std::vector<std::wstring>{c.vcuid ? L"SubscribeVcuid vc0" : L"FollowUser u0"});
      EXPECT_TRUE(Checked(Find<IPwButton>(L"btn_subscribe")));
      EXPECT_EQ(Tip(Find(L"btn_subscribe")), c.vcuid ? L"取消订阅" : L"取消关注");
    }
  }
}

TEST_F(FeedSocial, AQueryAnswerSetsTheCreatorStateOfTheShownAccountOnly) {
  lx::plat::SetLoginState(3, false);
  // Set before CreateFeed, so the column's own first query finds u0 followed and the button starts
  // out checked. The steps below need that start: an answer wrongly taken would show as an
  // uncheck.
  lx::plat::SetFollowedUser(L"u0", true);
  ASSERT_TRUE(CreateFeed(CreatorList(false)));
  Pump();
  EXPECT_TRUE(Checked(Find<IPwButton>(L"btn_subscribe")));
  // Another account's answer changes nothing.
  m_feed->OnUnfollowUser(CComBSTR(L"u9"), 0);
  EXPECT_TRUE(Checked(Find<IPwButton>(L"btn_subscribe")));
  // The arguments are account, code and state. Code 0 with state 7 and code 3 with state 0 both
  // leave the button checked, while code 0 with state 0 unchecks it, so the state counts only
  // after a successful query and only if it is known.
  m_feed->OnCheckFollowUser(CComBSTR(L"u0"), 0, 7);
  EXPECT_TRUE(Checked(Find<IPwButton>(L"btn_subscribe"))) << "an unknown state changes nothing";
  m_feed->OnCheckFollowUser(CComBSTR(L"u0"), 3, 0);
  EXPECT_TRUE(Checked(Find<IPwButton>(L"btn_subscribe"))) << "a failed user query leaves it";
  m_feed->OnCheckFollowUser(CComBSTR(L"u0"), 0, 0);
  EXPECT_FALSE(Checked(Find<IPwButton>(L"btn_subscribe")));
  // Logging out enables and unchecks.
  m_feed->OnCheckFollowUser(CComBSTR(L"u0"), 0, 2);
  // The button must be checked again here, or the logout below would have nothing to change.
  EXPECT_TRUE(Checked(Find<IPwButton>(L"btn_subscribe")));
  // No Pump follows, so the uncheck has to happen while the login change is being announced, not
  // in a later message.
  lx::plat::SetLoginState(0, true);
  EXPECT_FALSE(Checked(Find<IPwButton>(L"btn_subscribe")));
}

TEST_F(FeedSocial, TheFavouriteButtonFollowsItsAnswers) {
  struct Case {
    const char* name;
    bool loggedIn;
    LONG code;
    const wchar_t* call;
    bool checkedAfter;
  } cases[] = {{"logged in", true, 0, L"Follow 2 c0", true},
               {"failed answer", true, 4, L"Follow 2 c0", false},
               {"logged out", false, 0, L"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_feed) m_feed->Destroy();
    lx::plat::ResetFollowMgr();
    lx::plat::ClearOpenMivoCommands();
    // The host belongs to the fixture and outlives the column, so an entry from an earlier case
    // would still be in this list.
    m_host.followAfterLogin.clear();
    lx::plat::SetLoginState(c.loggedIn ? 3 : 0, false);
    lx::plat::SetFollowErrorCode(c.code);
    ASSERT_TRUE(CreateFeed(MakeList(3)));
    Pump();
    CComPtr<IPwButton> sp = Find<IPwButton>(L"btn_follow");
    ASSERT_TRUE(sp);
    EXPECT_EQ(Tip(sp), L"收藏");
    // Capturing starts after the column is built and pumped, so the lines belong to the click and
    // its answer.
    lx::plat::LogCapture log;
    lx::testing::Click(sp);
    Pump();
    // The answer is logged whatever its code, as the bare text.
    std::vector<std::wstring> answers;
    for (const auto& line : log.Lines())
      if (line.function == L"CNewFeedsPlayerMovieControls::OnFollow") answers.push_back(line.text);
    // Success is logged in the same form as failure: code 0 gives "[error] type=2, id=c0,
    // errCode=0" and code 4 ends in "errCode=4". Logged out, no request goes out and no answer is
    // logged.
    EXPECT_EQ(answers, *c.call ? std::vector<std::wstring>{L"[error] type=2, id=c0, errCode=" + std::to_wstring(c.code)}
                               : std::vector<std::wstring>{});
    std::vector<std::wstring> follows;
    // The space in "Follow " keeps out other recorded calls whose names merely begin with the same
    // letters.
    for (const auto& call : lx::plat::FollowMgrCalls())
      if (call.rfind(L"Follow ", 0) == 0) follows.push_back(call);
    if (*c.call) {
      EXPECT_EQ(follows, std::vector<std::wstring>{c.call});
    } else {
      EXPECT_TRUE(follows.empty());
      // When logged out, the column hands type and key to the host as "2 c0" to be followed after
      // login, and opens the login command instead of calling the service.
      EXPECT_EQ(m_host.followAfterLogin, std::vector<std::wstring>{L"2 c0"});
      EXPECT_EQ(lx::plat::OpenMivoCommands().back(), L"mivo://sso/login=1&parent=main");
    }
    EXPECT_EQ(Checked(sp) != FALSE, c.checkedAfter);
  }
}

// The favourite button's hover texts in both states, swapped for an item
// without favourite key.
TEST_F(FeedSocial, TheFavouriteButtonsHoverTextsFollowItsKey) {
  struct Case {
    const char* name;
    bool key;
    const wchar_t* tip;
    const wchar_t* checkedTip;
  } cases[] = {{"with key", true, L"收藏", L"取消收藏"}, {"without key", false, L"取消收藏", L"收藏"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_feed) m_feed->Destroy();
    const bool bKey = c.key;
    // Item 0 loses both cid and vid, which leaves it no favourite key; the other items keep
    // theirs. Without a key the button is disabled and its two tips change places.
    ASSERT_TRUE(CreateFeed(MakeList(3, [bKey](int i, IRkData* p) {
      if (i != 0 || bKey) return;
      p->SetString(L"cid", L"");
      p->SetString(L"vid", L"");
    })));
    Pump();
    CComPtr<IPwButton> sp = Find<IPwButton>(L"btn_follow");
    ASSERT_TRUE(sp);
    BOOL bEnabled = FALSE;
    sp->GetEnabled(&bEnabled);
    EXPECT_EQ(bEnabled != FALSE, c.key);
    // The checked look is set directly rather than by a click, because the keyless button is
    // disabled and a click on the other one would send a request.
    sp->SetChecked(FALSE);
    EXPECT_EQ(Tip(sp), c.tip);
    sp->SetChecked(TRUE);
    EXPECT_EQ(Tip(sp), c.checkedTip);
  }
}

// A favourite answer moves only the checked look: the hover texts stay as
// the item's key set them, so the button a logout unchecks hovers "收藏".
TEST_F(FeedSocial, AFavouriteAnswerLeavesTheHoverTextsToTheKey) {
  struct Case {
    const char* name;
    bool follow;  // OnFollow, else OnCheck
    LONG state;
    bool checked;
  } cases[] = {{"followed", true, 0, true}, {"checked as favourite", false, 1, true}, {"checked as not", false, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_feed) m_feed->Destroy();
    lx::plat::ResetFollowMgr();
    lx::plat::SetLoginState(3, false);
    ASSERT_TRUE(CreateFeed(MakeList(3)));
    Pump();
    CComPtr<IPwButton> sp = Find<IPwButton>(L"btn_follow");
    ASSERT_TRUE(sp);
    // The answers are handed straight to the column, with no click before them, so any change of
    // the button comes from the handler alone. The state matters to OnCheck only: 1 checks the
    // button, 0 unchecks it.
    if (c.follow) m_feed->OnFollow(0, 2, CComBSTR(L"c0"), 0);
    else m_feed->OnCheck(0, 2, CComBSTR(L"c0"), 0, c.state);
    EXPECT_EQ(Checked(sp) != FALSE, c.checked);
    EXPECT_EQ(Tip(sp), c.checked ? L"取消收藏" : L"收藏");
    lx::plat::SetLoginState(0, true);
    Pump();
    EXPECT_FALSE(Checked(sp));
    EXPECT_EQ(Tip(sp), L"收藏") << "an unchecked button offers to add the favourite";
    // Checking the button by hand after the logout shows that the text for the checked state is
    // still in place.
    sp->SetChecked(TRUE);
    EXPECT_EQ(Tip(sp), L"取消收藏");
  }
}

// Any avatar answer ends the record's pending mark; a good one counts only
// for the shown creator's URL (in any letter case) and is kept, a bad file is
// deleted whatever its URL. Shown again, only a record without a kept avatar
// asks for it again.
TEST_F(FeedSocial, AnAvatarAnswerForTheShownCreator) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("feed-avatar-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* name;
    const wchar_t* answeredUrl;
    const char* bytes;
    int pendingAfter;
    bool stored;
    bool fileKept;
  } cases[] = {
      {"good", L"https://pic.test/u0.jpg", "PNG", 0, true, true},
      {"letter case differs", L"HTTPS://PIC.TEST/U0.JPG", "PNG", 0, true, true},
      {"empty file", L"https://pic.test/u0.jpg", "", 0, false, false},
      {"another URL, empty file", L"https://pic.test/other.jpg", "", 0, false, false},
      {"another URL, good file", L"https://pic.test/other.jpg", "PNG", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_feed) m_feed->Destroy();
    CComPtr<IRkData> spList = MakeList(3, [](int i, IRkData* p) {
      if (i != 0) return;
      CComPtr<IRkData> spUser;
      p->GetChildAt(0, &spUser);
      spUser->SetString(L"vuid", L"u0");
      spUser->SetString(L"text", L"小橙");
      spUser->SetString(L"avatar", L"https://pic.test/u0.jpg");
    });
    ASSERT_TRUE(CreateFeed(spList));
    CComPtr<IRkData> spItem, spUser;
    spList->GetChildAt(0, &spItem);
    ASSERT_TRUE(spItem);
    spItem->GetChildAt(0, &spUser);
    // Done after CreateFeed because showing the item may itself touch the record. Each case thus
    // starts with no stored path and a pending mark of 1, and what is read later was written by
    // the answer.
    spUser->SetString(L"ImagePath", L"");
    spUser->SetInt(L"ImageDLing", 1);
    const std::filesystem::path file = dir / "avatar.png";
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the handler looks at it. It is written anew for each case, since a case with an empty file
    // ends with the file deleted.
    std::ofstream(file, std::ios::binary) << c.bytes;
    CComPtr<PicDataNode> spNode;
    CreatePicDataNode(spNode);
    spNode->m_nPicType = 1;
    // The node carries the creator's record, which is how the handler finds the pending mark to
    // clear even when the answered URL is another one.
    spNode->m_spItem = spUser;
    m_feed->OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), c.answeredUrl, file.wstring().c_str(), 0);
    EXPECT_EQ(rk_record::Number(spUser, L"ImageDLing"), c.pendingAfter);
    EXPECT_EQ(!rk_record::Text(spUser, L"ImagePath").IsEmpty(), c.stored);
    EXPECT_EQ(std::filesystem::exists(file), c.fileKept);
    // Counts requests for the creator's own URL. The service's record also holds requests from
    // earlier cases, so only the difference around the second showing is compared.
    const auto asked = [] {
      size_t n = 0;
      for (const auto& u : lx::plat::PictureRequests()) n += u == L"https://pic.test/u0.jpg";
      return n;
    };
    const size_t before = asked();
    // Binding the same list again shows item 0 anew. With a stored path the count stays as it was;
    // after "another URL, good file" the file exists but the record has no path, so the count
    // rises by one.
    ASSERT_TRUE(m_feed->ResetChannelList(spList, 0, L"feeds", &m_page, &m_panel, &m_provider, 6, FALSE));
    Pump();
    EXPECT_EQ(asked(), before + (c.stored ? 0 : 1)) << "shown again";
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// A picture the service has at hand (the avatar, the game icon) is stored
// and shown at once; the record keeps the mark of every request the service
// took, so it is not asked for again.
TEST_F(FeedSocial, PicturesAtHandAreStoredAndShownAtOnce) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("feed-at-hand-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::wstring avatar = (dir / "avatar.png").wstring(), icon = (dir / "icon.png").wstring();
  std::ofstream(std::filesystem::path(avatar), std::ios::binary) << "PNG";
  std::ofstream(std::filesystem::path(icon), std::ios::binary) << "PNG";
  lx::plat::SetPictureFile(L"https://pic.test/at-hand-u0.jpg", avatar);
  lx::plat::SetPictureFile(L"https://pic.test/at-hand-icon.png", icon);
  // Builds a fresh list whose records hold no paths or marks, so whatever is found in them later
  // was written by the showing under test. The game tag's fields go on the module, not on an item,
  // and are set once MakeList has run.
  const auto make = [this] {
    CComPtr<IRkData> spList = MakeList(3, [](int i, IRkData* p) {
      if (i != 0) return;
      CComPtr<IRkData> spUser;
      p->GetChildAt(0, &spUser);
      spUser->SetString(L"avatar", L"https://pic.test/at-hand-u0.jpg");
    });
    m_spModule->SetString(L"iconText_GameTag", L"去玩游戏");
    m_spModule->SetString(L"iconURL_GameTag", L"https://pic.test/at-hand-icon.png");
    return spList;
  };
  // A missing element and an element without an image both read as an empty text, so neither can
  // match the expected path.
  const auto imageOf = [this](LPCWSTR name) {
    CComBSTR b;
    if (CComQIPtr<IPwImageStatic> sp{Find(name)}) sp->GetImage(&b);
    return std::wstring(b.m_str ? b.m_str : L"");
  };
  // The first showing downloads both pictures.
  ASSERT_TRUE(CreateFeed(make()));
  Pump();
  // If a download were still under way, the second showing would wait for it and would not test a
  // picture at hand.
  ASSERT_EQ(lx::plat::PendingPictureCount(), 0u);
  // A new module with the same addresses: the service answers at once.
  m_feed->Destroy();
  CComPtr<IRkData> spList = make();
  // There is no Pump after this, so the paths, marks and images checked below must be in place
  // when creation returns.
  ASSERT_TRUE(CreateFeed(spList));
  CComPtr<IRkData> spItem, spUser;
  spList->GetChildAt(0, &spItem);
  ASSERT_TRUE(spItem);
  spItem->GetChildAt(0, &spUser);
  ASSERT_TRUE(spUser);
  EXPECT_EQ(rk_record::Text(spUser, L"ImagePath").GetString(), avatar);
  // The mark stays at 1 although the path is already stored. It is cleared by a later answer
  // through OnGetPicDataFinished, and none is involved here.
  EXPECT_EQ(rk_record::Number(spUser, L"ImageDLing"), 1);
  CComQIPtr<ILxEllipseImageStatic> spEllipse(Find(L"imgMovieEllipse"));
  ASSERT_TRUE(spEllipse);
  CComBSTR shown;
  spEllipse->GetImagePath(&shown);
  EXPECT_EQ(std::wstring(shown.m_str ? shown.m_str : L""), avatar);
  EXPECT_TRUE(Hidden(Find(L"imgUserHeadDefault")));
  EXPECT_EQ(rk_record::Text(m_spModule, L"iconURL_GameTag_Path").GetString(), icon);
  EXPECT_EQ(rk_record::Number(m_spModule, L"iconURL_GameTag_Ding"), 1);
  EXPECT_EQ(imageOf(L"iconImage"), icon);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST_F(FeedSocial, TheDownloadRightSetsTheButtonForTheShownVideoOnly) {
  ASSERT_TRUE(CreateFeed(MakeList(3)));
  CComPtr<IPwButton> sp = Find<IPwButton>(L"btn_download");
  ASSERT_TRUE(sp);
  // The rows run in order on one column and build on each other. The last one allows the download
  // for v1 while v0 is shown; had it been taken, the button would be enabled with "下载", but it
  // keeps the disabled state and tip of the row before.
  struct Case {
    const wchar_t* vid;
    LONG right;
    const wchar_t* tip;
    BOOL enabled;
    const wchar_t* shownTip;
  } cases[] = {{L"v0", 1, L"", TRUE, L"下载"},
               {L"v0", 0, L"", FALSE, L"此节目暂不支持下载"},
               {L"v0", 0, L"仅会员可下载", FALSE, L"仅会员可下载"},
               {L"v1", 1, L"", FALSE, L"仅会员可下载"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.shownTip));
    CComBSTR column, cid(L"c0"), vid(c.vid), tip(c.tip);
    // A tip in the answer wins over the built-in text; with an empty one, right 1 shows "下载" and
    // right 0 the text that the programme cannot be downloaded.
    m_feed->OnGetDownRight(&column.m_str, &cid.m_str, &vid.m_str, c.right, &tip.m_str);
    BOOL bEnabled = FALSE;
    sp->GetEnabled(&bEnabled);
    EXPECT_EQ(bEnabled, c.enabled);
    EXPECT_EQ(Tip(sp), c.shownTip);
  }
}

TEST_F(FeedSocial, TheBarsClicksRunTheirEncodedCommands) {
  // The tag's text and id hold characters that would break the command if copied as they are: the
  // space in "t 7" has to become %20 and the "&" in the name %26, or the name would be cut off at
  // a new parameter.
  ASSERT_TRUE(CreateFeed(MakeList(3, [](int i, IRkData* p) {
    if (i != 0) return;
    CComPtr<IRkData> spTag;
    p->GetChildAt(1, &spTag);
    spTag->SetString(L"text", L"猫&狗");
    spTag->SetString(L"tagid", L"t 7");
    p->SetInt(L"type", 10);
    p->SetInt(L"column_id", 0);
  })));
  struct Case {
    const wchar_t* button;
    const wchar_t* command;
    const wchar_t* report;
  } cases[] = {
      {L"btn_recTag", L"mivo://openNewFeedsTagPage/tagid=t%207&tagname=%E7%8C%AB%26%E7%8B%97", L"普通标签"},
      {L"btn_vhImageText", L"mivo://openAccountPage/accountId=u0&type=vuid", L"Z+标签内容"},
      {L"btn_download", L"mivo://download/vbarid=c0", L"下载按钮"},
  };
  // The download button waits for the video's download right.
  CComBSTR column, cid(L"c0"), vid(L"v0"), tip;
  m_feed->OnGetDownRight(&column.m_str, &cid.m_str, &vid.m_str, 1, &tip.m_str);
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.button));
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    CComPtr<IPwElement> sp = Find(c.button);
    ASSERT_TRUE(sp);
    lx::plat::LogCapture log;
    lx::testing::Click(sp);
    EXPECT_EQ(lx::plat::OpenMivoCommands(), std::vector<std::wstring>{c.command});
    // The account click logs both ids, including the empty vcuid of a user account; the command
    // then uses the vuid.
    if (std::wstring(c.button) == L"btn_vhImageText") {
      EXPECT_EQ(log.Count(L"[CNewFeedsPlayerMovieControls::OnVhAccountPageClick]m_bstrVcuid="), 1u);
      EXPECT_EQ(log.Count(L"[CNewFeedsPlayerMovieControls::OnVhAccountPageClick]m_bstrVuid=u0"), 1u);
    }
    const auto actions = UserActions();
    ASSERT_FALSE(actions.empty());
    // The first report is compared, so a click may send further ones after it.
    EXPECT_EQ(actions.front(), c.report);
  }
}

TEST_F(FeedSocial, TheGameEntryRunsOnlyAllowedLinks) {
  // The scheme alone does not decide: the second link is also a mivo command and is refused, just
  // like the file link.
  struct Case {
    const wchar_t* link;
    bool opened;
  } cases[] = {{L"mivo://opengame/id=9", true}, {L"mivo://WebCallHandler/handleName=x", false},
               {L"file:///etc/passwd", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.link));
    if (m_feed) m_feed->Destroy();
    lx::plat::ClearOpenMivoCommands();
    CComPtr<IRkData> spList = MakeList(3);
    // The text is what makes the entry visible, so it shows in all three cases, whatever the link.
    // Both fields are set before CreateFeed, which reads them while building the bar.
    m_spModule->SetString(L"iconText_GameTag", L"去玩游戏");
    m_spModule->SetString(L"jumpLink_GameTag", c.link);
    ASSERT_TRUE(CreateFeed(spList));
    EXPECT_FALSE(Hidden(Find(L"gameJumpTag")));
    lx::testing::Click(Find(L"iconBtn"));
    EXPECT_EQ(!lx::plat::OpenMivoCommands().empty(), c.opened);
    // The click is reported even when its link is refused; the report is a fixed prefix followed
    // by the entry's text.
    EXPECT_EQ(UserActions().back(), L"游戏标签_去玩游戏");
  }
}

}  // namespace
}  // namespace lx::testing
