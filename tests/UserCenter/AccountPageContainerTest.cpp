// The account page container: the home answer's frames, captions and empty
// flags, answers of other requests and after Destroy, the retry, the history
// through the host's operations, the store's tab switch, the column count
// from the dock's width, and the header's counts, portrait and subscribe
// buttons.
#include "UserCenter/AccountPageContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "ColumnPanel/ColumnPanel.h"
#include "StoreCore/VideoStoreCallBack.h"
#include "PosterCards/FilterMoviesControls.h"
#include "PosterCards/MoviesControls.h"
#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "dromel/PictureService.h"
#include "dromel/SubscriptionMgr.h"
#include "ChannelData/ChannelDataLookups.h"
#include "ClientServices/PicDataNode.h"
#include "keylo/LoginService.h"
#include "lumenkit/KboAccountModel.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "scrivo/LogSink.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "tallow/CheckAdvise.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "UserCenter/AccountVidChannelList.h"
#include "vantor/ObserverService.h"

using lx::plat::UiLoop;

namespace {

using Texts = std::vector<std::wstring>;

const char* kAcc1 = R"({"strName": "创作者一号", "summary": "每天更新", "subscriptionNum": "12345",
  "videoCount": "95", "CidCount": "3", "playCount": "6343000", "@items": [{"@name": "m1"}]})";
const char* kAcc2 = R"({"strName": "二号", "videoCount": "0", "CidCount": "0", "@items": [{"@name": "m1"}]})";
const char* kBig = R"({"strName": "大号", "videoCount": "123456789", "CidCount": "9999", "@items": [{"@name": "m"}]})";
const char* kNameless = R"({"videoCount": "5", "@items": [{"@name": "m"}]})";
const char* kNoModules = R"({"strName": "空", "videoCount": "5"})";

class AccountPageContainerTest : public lx::testing::VideoStoreFixture {
 protected:
  void SetUp() override {
    VideoStoreFixture::SetUp();
    m_spHostFrame->SetSize(1280, 800);
    ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"acc1", kAcc1));
    ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"acc2", kAcc2));
    ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"big", kBig));
    ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"nameless", kNameless));
    ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"nomodules", kNoModules));
    ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"broken", R"({"resultCode": 5})"));
    m_spContainer = std::make_unique<CAccountPageContainer>();
    ASSERT_TRUE(m_spContainer->Create(m_spHostFrame, nullptr));
  }
  void TearDown() override {
    m_spContainer.reset();
    VideoStoreFixture::TearDown();
  }
  void Pump() {
    UiLoop::Instance().PumpUntilIdle();
    lx::plat::PwLayoutNow();
  }
  CComPtr<IPwElement> Find(const wchar_t* path) {
    return lx::testing::FindByPath(m_spHostFrame, std::wstring(L"AccountPageContainer/") + path);
  }
  bool Hidden(const wchar_t* path) {
    CComPtr<IPwElement> sp = Find(path);
    EXPECT_TRUE(sp) << path;
    BOOL b = FALSE;
    if (sp) sp->GetHidden(&b);
    return b != FALSE;
  }
  std::wstring Text(const wchar_t* path) {
    CComPtr<IPwElement> sp = Find(path);
    CComBSTR text;
    if (CComQIPtr<IPwButton> button = sp.p) button->GetCaption(&text);
    else if (CComQIPtr<IPwFrame> frame = sp.p) frame->GetText(&text);
    return text.m_str ? text.m_str : L"";
  }
  // Which of the state frames and the dock is shown: "loading", "error", "404", "dock" (joined by spaces).
  std::wstring Shown() {
    std::wstring out;
    const std::pair<const wchar_t*, const wchar_t*> parts[] = {
        {L"frm_loading", L"loading"}, {L"frm_error", L"error"}, {L"frm_error404", L"404"}, {L"accountDockpanel", L"dock"}};
    for (const auto& [path, name] : parts)
      if (!Hidden(path)) out += (out.empty() ? L"" : L" ") + std::wstring(name);
    return out;
  }
  static std::wstring Ids(const std::deque<CString>& ids) {
    std::wstring out;
    for (const CString& id : ids) out += (out.empty() ? L"" : L",") + id.str();
    return out;
  }
  Texts RequestedIds(std::size_t from = 0) {
    Texts out;
    const auto requests = lx::plat::AccountHomeRequests();
    for (std::size_t i = from; i < requests.size(); ++i) out.push_back(requests[i].accountId);
    return out;
  }
  std::unique_ptr<CAccountPageContainer> m_spContainer;
};

TEST_F(AccountPageContainerTest, HomeAnswersShowTheirFrameCaptionsAndEmptyFlags) {
  struct Case {
    const wchar_t* id;
    const wchar_t* shown;
    const wchar_t* video;
    const wchar_t* album;
    bool videoEmpty;
    bool albumEmpty;
    bool homeButton;  // the home button shown
  };
  const Case cases[] = {
      {L"acc1", L"dock", L"视频（95）", L"专辑（3）", false, false, true},
      {L"acc2", L"dock", L"视频", L"专辑", true, true, true},
      {L"big", L"dock", L"视频（1.2亿）", L"专辑（9999）", false, false, true},
      {L"nameless", L"dock", L"视频（5）", L"专辑", false, false, false},  // album caption kept from before
      {L"nomodules", L"dock", L"视频（5）", L"专辑", false, false, false},  // no home modules: no home tab
      {L"unknown", L"404", L"视频", L"专辑", false, false, true},
      {L"broken", L"error", L"视频", L"专辑", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id);
    // Each case on a fresh page, so the captions start from the layout's.
    m_spContainer = std::make_unique<CAccountPageContainer>();
    ASSERT_TRUE(m_spContainer->Create(m_spHostFrame, nullptr));
    if (std::wstring(c.id) == L"nameless") {
      ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
      Pump();
    }
    ASSERT_TRUE(m_spContainer->OpenAccountPage(c.id));
    EXPECT_EQ(Shown(), L"loading");
    Pump();
    EXPECT_EQ(Shown(), c.shown);
    const std::wstring album = std::wstring(c.id) == L"nameless" ? L"专辑（3）" : c.album;
    EXPECT_EQ(Text(L"accountDockpanel/AccountBtnContainer/spbtnLists/VideoBtn"), c.video);
    EXPECT_EQ(Text(L"accountDockpanel/AccountBtnContainer/spbtnLists/CidBtn"), album);
    EXPECT_EQ(m_spContainer->IsVideoEmpty() != FALSE, c.videoEmpty);
    EXPECT_EQ(m_spContainer->IsAlbumEmpty() != FALSE, c.albumEmpty);
    if (std::wstring(c.shown) == L"dock") {
      EXPECT_EQ(!Hidden(L"accountDockpanel/AccountBtnContainer/spbtnLists/HomeBtn"), c.homeButton);
    }
  }
}

TEST_F(AccountPageContainerTest, AnswersOfOtherRequestsAndAfterDestroyChangeNothing) {
  lx::plat::SetAccountHoldAnswers(true);
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"broken"));
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"unknown"));
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
  ASSERT_EQ(lx::plat::ReleaseAccountAnswers(), 3);
  Pump();
  // The failures of the two accounts opened before do not cover the one shown.
  EXPECT_EQ(Shown(), L"dock");
  EXPECT_EQ(Text(L"accountDockpanel/AccountBtnContainer/spbtnLists/VideoBtn"), L"视频（95）");

  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"broken"));
  m_spContainer->Destroy();
  EXPECT_EQ(lx::plat::ReleaseAccountAnswers(), 1);
  Pump();
  EXPECT_EQ(Find(L""), nullptr);
}

// A success of an older request still takes the data root and the account
// node again: a node gone from the tree is let go.
TEST_F(AccountPageContainerTest, AnOlderSuccessTakesTheAccountNodeAgain) {
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
  Pump();
  ASSERT_EQ(Shown(), L"dock");
  CComPtr<IRkData> spRoot, spNode;
  GetDromelInstance()->GetDataRoot(&spRoot);
  ASSERT_TRUE(spRoot);
  ASSERT_TRUE(SUCCEEDED(spRoot->GetChild(L"acc1", FALSE, &spNode)) && spNode);
  auto refs = [&] {
    spNode.p->AddRef();
    return spNode.p->Release();
  };
  ASSERT_TRUE(SUCCEEDED(spRoot->RemoveChild(spNode)));
  const ULONG before = refs();
  const CComBSTR stale(std::to_wstring(m_spContainer->GetHomeRequestId() + 1).c_str());
  EXPECT_EQ(m_spContainer->OnRequestFinish(0, 0, FALSE, nullptr, 0, stale), S_OK);
  EXPECT_EQ(refs(), before - 1) << "the container let the removed node go";
  EXPECT_EQ(Shown(), L"dock") << "nothing else changes";
}

// A success takes the child named by the current account id, an empty id
// too: it names the data root's unnamed child.
TEST_F(AccountPageContainerTest, ASuccessLooksTheNodeUpByTheCurrentIdAlsoWhenEmpty) {
  lx::plat::SetAccountHoldAnswers(true);
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
  const CComBSTR idText(std::to_wstring(m_spContainer->GetHomeRequestId()).c_str());
  m_spContainer->LeaveCurrentPage();
  CComPtr<IRkData> spRoot, spUnnamed, spModules;
  GetDromelInstance()->GetDataRoot(&spRoot);
  ASSERT_TRUE(spRoot);
  ASSERT_TRUE(SUCCEEDED(spRoot->GetChild(L"", TRUE, &spUnnamed)) && spUnnamed);
  ASSERT_TRUE(SUCCEEDED(spUnnamed->GetChild(L"modules", TRUE, &spModules)) && spModules);
  spModules->SetString(L"videoCount", L"7");
  EXPECT_EQ(m_spContainer->OnRequestFinish(0, 0, FALSE, nullptr, 0, idText), S_OK);
  EXPECT_EQ(Text(L"accountDockpanel/AccountBtnContainer/spbtnLists/VideoBtn"), L"视频（7）");
  spRoot->RemoveChild(spUnnamed);
  lx::plat::ReleaseAccountAnswers();
  lx::plat::SetAccountHoldAnswers(false);
  Pump();
}

// The home answer's request id is its last argument, as decimal text; the
// fifth is not read.
TEST_F(AccountPageContainerTest, TheHomeAnswerIsMatchedByItsRequestIdText) {
  lx::plat::SetAccountHoldAnswers(true);
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
  const LONG id = m_spContainer->GetHomeRequestId();
  ASSERT_NE(id, 0);
  const std::wstring text = std::to_wstring(id);
  struct Case {
    bool none;
    std::wstring idText;
    LONG fifth;
    std::wstring shown;
  } cases[] = {
      {true, L"", id, L"loading"},
      {false, L"", id, L"loading"},
      {false, L"x1", id, L"loading"},
      {false, L"0", id, L"loading"},
      {false, std::to_wstring(id + 1), id, L"loading"},
      {false, text, id + 5, L"error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.none ? "(null)" : lx::WideToUtf8(c.idText));
    const CComBSTR idText = c.none ? CComBSTR() : CComBSTR(c.idText.c_str());
    EXPECT_EQ(m_spContainer->OnRequestFinish(0, 5, FALSE, nullptr, c.fifth, idText), S_OK);
    EXPECT_EQ(Shown(), c.shown);
  }
  lx::plat::ReleaseAccountAnswers();
  lx::plat::SetAccountHoldAnswers(false);
  Pump();
}

// The account and request ids are logged for successes only, before the id
// check; failures log their code, and only for the request held.
TEST_F(AccountPageContainerTest, TheRequestIdLineIsLoggedForSuccessAnswersOnly) {
  lx::plat::SetAccountHoldAnswers(true);
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
  const LONG id = m_spContainer->GetHomeRequestId();
  ASSERT_NE(id, 0);
  struct Case {
    ULONG code;
    LONG idAnswered;
    std::size_t idLines;
    std::size_t codeLines;
  } cases[] = {
      {5, id + 1, 0, 0}, {1088, id + 1, 0, 0}, {0, id + 1, 1, 0},
      {5, id, 0, 1},     {1088, id, 0, 1},     {0, id, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " / " << (c.idAnswered - id));
    lx::plat::LogCapture log;
    const CComBSTR idText(std::to_wstring(c.idAnswered).c_str());
    EXPECT_EQ(m_spContainer->OnRequestFinish(0, c.code, FALSE, nullptr, 0, idText), S_OK);
    EXPECT_EQ(log.Count(L"[CAccountPageContainer::OnRequestFinish] m_oCurrentAccount.accountId = acc1，m_VhHomerequestID = " +
                        std::to_wstring(id) + L" lRequstId=" + std::to_wstring(c.idAnswered)),
              c.idLines);
    EXPECT_EQ(log.Count(L"[CAccountPageContainer::OnRequestFinish] uResultCode = " + std::to_wstring(c.code)),
              c.codeLines);
  }
  lx::plat::ReleaseAccountAnswers();
  lx::plat::SetAccountHoldAnswers(false);
  Pump();
}

TEST_F(AccountPageContainerTest, TheRetryAsksAgainWithoutTheLoadingFrame) {
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"broken"));
  Pump();
  ASSERT_EQ(Shown(), L"error");
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"broken", kAcc1));
  lx::plat::SetAccountHoldAnswers(true);
  ASSERT_EQ(lx::testing::Click(Find(L"frm_error/ErrorPanel/ButtonRetry")), S_OK);
  Pump();
  EXPECT_EQ(RequestedIds(), (Texts{L"broken", L"broken"}));
  EXPECT_EQ(Shown(), L"error");
  EXPECT_EQ(lx::plat::ReleaseAccountAnswers(), 1);
  Pump();
  EXPECT_EQ(Shown(), L"dock");
}

TEST_F(AccountPageContainerTest, TheHistoryReloadsOneAccountAStepAndATabSwitchLeavesThePage) {
  ASSERT_FALSE(m_spContainer->OpenAccountPage(nullptr));
  ASSERT_FALSE(m_spContainer->OpenAccountPage(L""));
  for (const wchar_t* id : {L"acc1", L"acc2", L"big"}) ASSERT_TRUE(m_spContainer->OpenAccountPage(id));
  Pump();
  const std::size_t nReports = lx::plat::StatisticReports().size();
  EXPECT_FALSE(m_spContainer->OpenAccountPage(L"big"));
  EXPECT_EQ(lx::plat::StatisticReports().size(), nReports);
  IExhibitionObject* pExhibition = m_spContainer->GetExhibitionObject();
  EXPECT_TRUE(pExhibition->CanGoBack());
  pExhibition->GoBack();
  EXPECT_EQ(m_spContainer->GetHistory().GetCurrentAccountId(), L"acc2");
  EXPECT_EQ(Shown(), L"loading");
  Pump();
  EXPECT_EQ(Text(L"accountDockpanel/AccountBtnContainer/spbtnLists/VideoBtn"), L"视频");
  pExhibition->GoBack();
  pExhibition->GoBack();
  EXPECT_EQ(m_spContainer->GetHistory().GetCurrentAccountId(), L"acc1");
  EXPECT_EQ(RequestedIds(3), (Texts{L"acc2", L"acc1"}));
  EXPECT_FALSE(pExhibition->CanGoBack());

  // Its own broadcast leaves it; another tab leaves the page.
  const auto topics = lx::plat::SentTopics();
  ASSERT_FALSE(topics.empty());
  EXPECT_EQ(topics.back().topic, L"OnVideoStoreTabSwitch");
  EXPECT_EQ(topics.back().param, L"account_page");
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"account_page");
  Pump();
  EXPECT_TRUE(m_spContainer->IsShown());
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"tv");
  Pump();
  EXPECT_FALSE(m_spContainer->IsShown());
  EXPECT_EQ(m_spContainer->GetHistory().GetCurrentAccountId(), L"");
  EXPECT_EQ(Ids(m_spContainer->GetHistory().GetAccountHistory()), L"");
  EXPECT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));

  // Yield and resume show the same account again.
  pExhibition->YieldBreak();
  EXPECT_EQ(m_spContainer->GetHistory().GetCurrentAccountId(), L"");
  pExhibition->ResumeBreak();
  EXPECT_EQ(m_spContainer->GetHistory().GetCurrentAccountId(), L"acc1");
  pExhibition->ClearHistory();
  EXPECT_FALSE(pExhibition->CanGoBack());
  EXPECT_EQ(m_spContainer->GetHistory().GetCurrentAccountId(), L"");
}

TEST_F(AccountPageContainerTest, TheDockWidthGivesTheColumnCountAndTheHeaderMargins) {
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
  Pump();
  struct Case {
    LONG dockWidth;
    int columns;
    LONG headerLeft;
    LONG headerWidth;
  };
  const Case cases[] = {{999, 4, 0, 800}, {1000, 5, 20, 1000}, {1800, 8, 20, 1600}, {2400, 8, 20, 1600}, {1200, 6, 20, 1200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dockWidth);
    ASSERT_EQ(lx::testing::Resize(m_spWindow, 175 + c.dockWidth, 800), S_OK);
    Pump();
    EXPECT_EQ(m_spContainer->GetColumnCount(), c.columns);
    CComPtr<IPwElement> spArea = Find(L"accountDockpanel/AccountUserContainer");
    RECT rc{};
    spArea->GetMargin(&rc);
    EXPECT_EQ(rc.left, c.headerLeft);
    CComPtr<IPwElement> spHeader = Find(L"accountDockpanel/AccountUserContainer/frmAccountUser");
    SIZE size{};
    spHeader->GetSize(&size);
    EXPECT_EQ(size.cx, c.headerWidth);
  }
}

// The tab buttons, both sort rows and the video grid keep the places their
// layouts give them whatever the page's width: nothing is centred.
TEST_F(AccountPageContainerTest, TheTabsSortRowsAndGridKeepTheirLayoutsPlaces) {
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
  Pump();
  auto WindowLeft = [&](const wchar_t* path) {
    CComPtr<IPwElement> sp = Find(path);
    EXPECT_TRUE(sp) << path;
    RECT rc{};
    if (sp) sp->GetWindowRect(&rc);
    return rc.left;
  };
  const wchar_t* const kPaths[] = {
      L"accountDockpanel/AccountBtnContainer/spbtnLists/HomeBtn",
      L"accountDockpanel/AccountMovieContainer/frmAccountVid/spbtnLists/LatestBtn",
      L"accountDockpanel/AccountMovieContainer/frmAccountCid/spbtnLists/LatestBtn",
  };
  std::vector<LONG> first;
  for (const LONG dockWidth : {1191L, 1000L, 999L, 1650L, 2400L}) {
    SCOPED_TRACE(dockWidth);
    ASSERT_EQ(lx::testing::Resize(m_spWindow, 175 + dockWidth, 800), S_OK);
    Pump();
    const LONG dockLeft = WindowLeft(L"accountDockpanel");
    std::vector<LONG> offsets;
    for (const wchar_t* path : kPaths) offsets.push_back(WindowLeft(path) - dockLeft);
    if (first.empty()) first = offsets;
    EXPECT_EQ(offsets, first);
  }
  ASSERT_EQ(first.size(), 3u);
}

TEST_F(AccountPageContainerTest, TheHeaderShowsTheCountsAndSubscribesAfterTheLogin) {
  lx::plat::SetLoginState(0, false);
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
  Pump();
  const std::wstring header = L"accountDockpanel/AccountUserContainer/frmAccountUser/";
  EXPECT_EQ(Text((header + L"rightVhStackpanel/subscribeCntStackpanel/subscribeCntText").c_str()), L"1.2万");
  EXPECT_EQ(Text((header + L"rightVhStackpanel/videoStackpanel/videoCntText").c_str()), L"95");
  EXPECT_EQ(Text((header + L"rightVhStackpanel/playCntStackpanel/playCntText").c_str()), L"634.3万");
  const std::wstring panel = header + L"frmProfile/frmUserInfoContainer/frmUserInfoPanel/";
  EXPECT_EQ(Text((panel + L"userName").c_str()), L"创作者一号");
  EXPECT_FALSE(Hidden((panel + L"btnSubscribe").c_str()));
  EXPECT_TRUE(Hidden((panel + L"btnSubscribed").c_str()));

  // Logged out: the report, the action id, the login command; the buttons stay.
  ASSERT_EQ(lx::testing::Click(Find((panel + L"btnSubscribe").c_str())), S_OK);
  Pump();
  const Texts lines = lx::plat::StatisticReportLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], L"useraction|channel_list_page|account_page|left_Player|订阅|click|account_page");
  EXPECT_EQ(lines.back(), L"2 cmd=190&actionid=426");
  EXPECT_EQ(lx::plat::OpenMivoCommands().back(), L"mivo://sso/login=1&parent=main");
  EXPECT_TRUE(lx::plat::SubscribedIds().empty());
  EXPECT_TRUE(Hidden((panel + L"btnSubscribed").c_str()));

  // The login subscribes the account remembered; its answer switches the buttons and the count.
  lx::plat::SetLoginState(3, true);
  Pump();
  EXPECT_EQ(lx::plat::SubscribedIds(), Texts{L"acc1"});
  EXPECT_TRUE(Hidden((panel + L"btnSubscribe").c_str()));
  EXPECT_FALSE(Hidden((panel + L"btnSubscribed").c_str()));
  EXPECT_EQ(m_spContainer->GetUserFrame().GetSubscribeCount(), CComBSTR(L"12346"));

  // Subscribed: a click unsubscribes.
  ASSERT_EQ(lx::testing::Click(Find((panel + L"btnSubscribed").c_str())), S_OK);
  Pump();
  EXPECT_FALSE(lx::plat::IsSubscribed(L"acc1"));
  EXPECT_FALSE(Hidden((panel + L"btnSubscribe").c_str()));
  EXPECT_EQ(m_spContainer->GetUserFrame().GetSubscribeCount(), CComBSTR(L"12345"));
}

// The header records only its login sink with the host; its subscription
// sink connects and disconnects without a record, and still hears answers.
TEST_F(AccountPageContainerTest, TheHeaderRecordsOnlyItsLoginSinkWithTheHost) {
  using Records = std::vector<std::pair<bool, std::wstring>>;
  const std::wstring kLogin = L"CSubscriptionMgr::CMivoAppLoginEvent";
  auto records = [] {
    Records out;
    for (const auto& r : lx::plat::AdviseRecords()) out.emplace_back(r.advise, r.name);
    return out;
  };
  lx::plat::SetLoginState(3, false);
  lx::plat::ResetAdviseRecords();
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
  Pump();
  EXPECT_EQ(records(), (Records{{true, kLogin}}));

  // The subscription sink is connected: the manager's answer reaches the header.
  const std::wstring panel =
      L"accountDockpanel/AccountUserContainer/frmAccountUser/frmProfile/frmUserInfoContainer/frmUserInfoPanel/";
  ASSERT_EQ(lx::testing::Click(Find((panel + L"btnSubscribe").c_str())), S_OK);
  Pump();
  EXPECT_EQ(lx::plat::SubscribedIds(), Texts{L"acc1"});
  EXPECT_TRUE(Hidden((panel + L"btnSubscribe").c_str()));
  EXPECT_FALSE(Hidden((panel + L"btnSubscribed").c_str()));
  EXPECT_EQ(m_spContainer->GetUserFrame().GetSubscribeCount(), CComBSTR(L"12346"));

  // A reload takes the header down and builds it again; the end of the page unadvises.
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc2"));
  Pump();
  EXPECT_EQ(records(), (Records{{true, kLogin}, {false, kLogin}, {true, kLogin}}));
  m_spContainer.reset();
  EXPECT_EQ(records(), (Records{{true, kLogin}, {false, kLogin}, {true, kLogin}, {false, kLogin}}));
  EXPECT_TRUE(lx::plat::UnbalancedAdvises().empty());
}

// A creator without a portrait address asks for no picture: the round
// portrait stays empty in its frame.
TEST_F(AccountPageContainerTest, ACreatorWithoutAPortraitAsksForNone) {
  lx::plat::ResetPictureService();
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc2"));
  Pump();
  EXPECT_FALSE(Find(L"accountDockpanel/AccountUserContainer/frmAccountUser/frmProfile/frmPortrait/"
                    L"imagestaticPortrait"))
      << "the header's layout has no holder of its own";
  ILxEllipseImageStatic* pPortrait = m_spContainer->GetUserFrame().GetPortrait();
  ASSERT_TRUE(pPortrait);
  CComPtr<IPwElement> spParent;
  CComQIPtr<IPwElement>(pPortrait)->GetParent(&spParent);
  EXPECT_EQ(spParent.p, Find(L"accountDockpanel/AccountUserContainer/frmAccountUser/frmProfile/frmPortrait").p);
  CComBSTR image;
  pPortrait->GetImagePath(&image);
  EXPECT_EQ(std::wstring(image.m_str ? image.m_str : L""), L"");
}

TEST_F(AccountPageContainerTest, SubscriptionAnswersMatchTheAccountIdExactly) {
  lx::plat::SetLoginState(3, false);
  lx::plat::SetSubscribed(L"ACC1", true);
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
  Pump();
  const std::wstring panel =
      L"accountDockpanel/AccountUserContainer/frmAccountUser/frmProfile/frmUserInfoContainer/frmUserInfoPanel/";
  // Logged in, not subscribed (the id in other letters is another account).
  EXPECT_FALSE(Hidden((panel + L"btnSubscribe").c_str()));
  EXPECT_TRUE(Hidden((panel + L"btnSubscribed").c_str()));
  CAccountUserFrame& header = m_spContainer->GetUserFrame();
  header.OnCheckSubscription(CComBSTR(L"ACC1"), 0, 1);
  EXPECT_TRUE(Hidden((panel + L"btnSubscribed").c_str()));
  header.OnSubscription(CComBSTR(L"acc1"), 5);
  EXPECT_TRUE(Hidden((panel + L"btnSubscribed").c_str()));
  header.OnCheckSubscription(CComBSTR(L"acc1"), 7, 1);
  EXPECT_FALSE(Hidden((panel + L"btnSubscribed").c_str()));
  EXPECT_EQ(header.GetSubscribeCount(), CComBSTR(L"12345"));
}

// The tab buttons: a click chooses its tab (colours, underline, checked
// face, report); a refresh asks again for the tab shown, without the loading
// frame; an account without a name gives the video tab the home tab's place.
TEST_F(AccountPageContainerTest, TabClicksChooseOneTabAndARefreshAsksForTheTabShown) {
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
  Pump();
  const std::wstring row = L"accountDockpanel/AccountBtnContainer/spbtnLists/";
  auto Chosen = [&]() {
    std::wstring out;
    for (const wchar_t* name : {L"HomeBtn", L"VideoBtn", L"CidBtn"}) {
      CComQIPtr<IPwButton> spButton = Find((row + name).c_str()).p;
      DWORD argb = 0;
      BOOL bChecked = FALSE;
      spButton->GetCaptionColor(PwButton_Normal, &argb);
      spButton->GetChecked(&bChecked);
      const bool bLine = !Hidden((row + name + L"/lineImage").c_str());
      if (argb == 0xFFFF5C38 || bChecked || bLine)
        out += std::wstring(out.empty() ? L"" : L" ") + name + (argb == 0xFFFF5C38 ? L"+colour" : L"") +
               (bChecked ? L"+checked" : L"") + (bLine ? L"+line" : L"");
    }
    return out;
  };
  EXPECT_EQ(Chosen(), L"HomeBtn+colour+checked+line");
  ASSERT_EQ(lx::testing::Click(Find((row + L"CidBtn").c_str())), S_OK);
  Pump();
  // The click flipped the album button to face 1, which clears its flag.
  EXPECT_EQ(Chosen(), L"CidBtn+colour+line");
  ASSERT_EQ(lx::testing::Click(Find((row + L"HomeBtn").c_str())), S_OK);
  Pump();
  EXPECT_EQ(Chosen(), L"HomeBtn+colour+checked+line");
  const Texts lines = lx::plat::StatisticReportLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], L"useraction|channel_page|account_page|account_cid|专辑页按钮点击|click|account_page");
  EXPECT_EQ(lines.back(), L"useraction|channel_page|account_page|account_home|首页按钮点击|click|account_page");

  // The home tab shown: a refresh sends the home request again; the page stays as it is.
  const std::size_t nAsked = RequestedIds().size();
  m_spContainer->RefreshPage();
  EXPECT_EQ(RequestedIds(nAsked), Texts{L"acc1"});
  EXPECT_EQ(Shown(), L"dock");
  Pump();
  EXPECT_EQ(Shown(), L"dock");
  // The album tab shown: no home request.
  ASSERT_EQ(lx::testing::Click(Find((row + L"CidBtn").c_str())), S_OK);
  Pump();
  m_spContainer->RefreshPage();
  EXPECT_EQ(RequestedIds(nAsked).size(), 1u);

  // No name: the home button goes and the video tab is chosen.
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"nameless"));
  Pump();
  EXPECT_TRUE(Hidden((row + L"HomeBtn").c_str()));
  EXPECT_EQ(Chosen(), L"VideoBtn+colour+line");
  EXPECT_EQ(m_spContainer->GetCurrentAccountRequest().nPage, 1);
  EXPECT_EQ(m_spContainer->GetCurrentAccountRequest().nPageSize, 40);
  EXPECT_EQ(std::wstring(m_spContainer->GetCurrentAccountRequest().accountId.m_str), L"nameless");
}

// A tab button's face event: "nFace" 0 checks the button, any other face
// clears it, whatever its flag was; the other two buttons are cleared.
TEST_F(AccountPageContainerTest, ATabButtonsFaceEventChecksItOnlyForFaceZero) {
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
  Pump();
  const std::wstring row = L"accountDockpanel/AccountBtnContainer/spbtnLists/";
  struct Case {
    const wchar_t* button;
    BOOL before;
    int nFace;
    BOOL checked;
  };
  const Case cases[] = {
      {L"VideoBtn", FALSE, 0, TRUE}, {L"VideoBtn", TRUE, 1, FALSE}, {L"VideoBtn", FALSE, 2, FALSE},
      {L"CidBtn", FALSE, 0, TRUE},   {L"CidBtn", TRUE, 1, FALSE},   {L"CidBtn", TRUE, 0, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.button, c.button + wcslen(c.button)) << " nFace " << c.nFace);
    CComQIPtr<IPwButton> spButton = Find((row + c.button).c_str()).p;
    ASSERT_TRUE(spButton);
    spButton->SetChecked(c.before);
    CComPtr<IRkData> spData;
    ASSERT_EQ(Util::Data::CreateRkData(&spData), S_OK);
    spData->SetInt(L"nFace", c.nFace);
    ASSERT_EQ(CComQIPtr<IPwEventSupporter>(spButton.p)->FireEvent(290, spData), S_OK);
    Pump();
    BOOL bChecked = !c.checked;
    spButton->GetChecked(&bChecked);
    EXPECT_EQ(bChecked, c.checked);
    for (const wchar_t* other : {L"HomeBtn", L"VideoBtn", L"CidBtn"}) {
      if (std::wstring(other) == c.button) continue;
      CComQIPtr<IPwButton> spOther = Find((row + other).c_str()).p;
      BOOL bOther = TRUE;
      spOther->GetChecked(&bOther);
      EXPECT_FALSE(bOther) << std::string(other, other + wcslen(other));
    }
  }
}

// The album tab: its first page asked when it is chosen (refresh flag 1 on
// a refresh), never for an account whose count is "0", whose empty frame
// shows instead; the other tabs hide it.
TEST_F(AccountPageContainerTest, TheAlbumTabAsksItsFirstPageOrShowsItsEmptyFrame) {
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"albums", R"({"strName": "专辑号", "videoCount": "1", "CidCount": "2",
    "@items": [{"@name": "m1"}], "@albums": [{"@name": "al1", "title": "一"}, {"@name": "al2", "title": "二"}]})"));
  const std::wstring row = L"accountDockpanel/AccountBtnContainer/spbtnLists/";
  CAccountCidPage& cid = m_spContainer->GetCidPage();
  auto Asked = [](std::size_t from) {
    Texts out;
    const auto requests = lx::plat::AccountCidListRequests();
    for (std::size_t i = from; i < requests.size(); ++i)
      out.push_back(requests[i].accountId + L" " + std::to_wstring(requests[i].lSort) + L" " +
                    std::to_wstring(requests[i].lPage) + L" " + std::to_wstring(requests[i].lValue) + L" " +
                    std::to_wstring(requests[i].lPageSize) + L" " + std::to_wstring(requests[i].lFlag));
    return out;
  };
  auto EmptyShown = [&]() {
    BOOL b = TRUE;
    if (cid.GetEmptyFrame()) cid.GetEmptyFrame()->GetHidden(&b);
    return b == FALSE;
  };
  struct Case {
    const wchar_t* id;
    bool refresh;
    Texts asked;
    std::size_t columns;
    bool empty;
  };
  const Case cases[] = {
      {L"albums", false, {L"albums 0 1 5 50 0"}, 2, false},
      {L"albums", true, {L"albums 0 1 5 50 1"}, 2, false},
      {L"acc2", false, {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << c.refresh);
    if (!c.refresh) {
      m_spContainer->OpenAccountPage(c.id);
      Pump();
      EXPECT_TRUE(cid.GetHidden());
      EXPECT_FALSE(EmptyShown());
    }
    const std::size_t nBefore = lx::plat::AccountCidListRequests().size();
    if (c.refresh)
      m_spContainer->RefreshPage();
    else
      ASSERT_EQ(lx::testing::Click(Find((row + L"CidBtn").c_str())), S_OK);
    EXPECT_EQ(Asked(nBefore), c.asked);
    Pump();
    EXPECT_EQ(cid.GetColumnCount(), c.columns);
    EXPECT_EQ(EmptyShown(), c.empty);
    EXPECT_EQ(cid.GetHidden() != FALSE, c.empty);
    EXPECT_TRUE(m_spContainer->GetHomePage().IsHidden());
    EXPECT_EQ(cid.GetLayoutColumnCount(), m_spContainer->GetColumnCount());
  }
  // The video button hides the tab and its empty frame.
  ASSERT_EQ(lx::testing::Click(Find((row + L"VideoBtn").c_str())), S_OK);
  Pump();
  EXPECT_TRUE(cid.GetHidden());
  EXPECT_FALSE(EmptyShown());
  // Leaving the page destroys the tab.
  m_spContainer->OpenAccountPage(L"albums");
  Pump();
  ASSERT_EQ(lx::testing::Click(Find((row + L"CidBtn").c_str())), S_OK);
  Pump();
  EXPECT_EQ(cid.GetColumnCount(), 2u);
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"tv");
  Pump();
  EXPECT_EQ(cid.GetColumnCount(), 0u);
  EXPECT_FALSE(cid.GetElement());
}

TEST_F(AccountPageContainerTest, TheVideoTabAsksItsFirstPageOrShowsItsEmptyFrame) {
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"videos", R"({"strName": "视频号", "videoCount": "3", "CidCount": "1",
    "@items": [{"@name": "m1"}], "@videos": [{"@name": "v1", "vid": "v1"}, {"@name": "v2", "vid": "v2"},
    {"@name": "v3", "vid": "v3"}]})"));
  const std::wstring row = L"accountDockpanel/AccountBtnContainer/spbtnLists/";
  CAccountVidPage& vid = m_spContainer->GetVidPage();
  auto Asked = [](std::size_t from) {
    Texts out;
    const auto requests = lx::plat::AccountVidListRequests();
    for (std::size_t i = from; i < requests.size(); ++i)
      out.push_back(requests[i].accountId + L" " + std::to_wstring(requests[i].lSort) + L" " +
                    std::to_wstring(requests[i].lPage) + L" " + std::to_wstring(requests[i].lPageSize) + L" " +
                    std::to_wstring(requests[i].lFlag));
    return out;
  };
  auto EmptyShown = [&]() {
    BOOL b = TRUE;
    if (vid.GetEmptyFrame()) vid.GetEmptyFrame()->GetHidden(&b);
    return b == FALSE;
  };
  auto Items = [&]() {
    CAccountVidChannelList* p = vid.GetChannelList();
    return p && p->GetListData() ? static_cast<int>(p->GetListData()->GetChildCount()) : -1;
  };
  struct Case {
    const wchar_t* id;
    bool refresh;
    Texts asked;
    int items;
    bool empty;
  };
  const Case cases[] = {
      {L"videos", false, {L"videos 0 1 40 0"}, 3, false},
      // The refresh makes the tab anew: the list starts over, not appended.
      {L"videos", true, {L"videos 0 1 40 1"}, 3, false},
      {L"acc2", false, {}, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << c.refresh);
    if (!c.refresh) {
      m_spContainer->OpenAccountPage(c.id);
      Pump();
      EXPECT_TRUE(vid.GetHidden());
      EXPECT_FALSE(EmptyShown());
    }
    const std::size_t nBefore = lx::plat::AccountVidListRequests().size();
    if (c.refresh)
      m_spContainer->RefreshPage();
    else
      ASSERT_EQ(lx::testing::Click(Find((row + L"VideoBtn").c_str())), S_OK);
    EXPECT_EQ(Asked(nBefore), c.asked);
    Pump();
    EXPECT_EQ(Items(), c.items);
    EXPECT_EQ(EmptyShown(), c.empty);
    EXPECT_EQ(vid.GetHidden() != FALSE, c.empty);
    EXPECT_TRUE(m_spContainer->GetHomePage().IsHidden());
    EXPECT_TRUE(m_spContainer->GetCidPage().GetHidden());
    EXPECT_EQ(vid.GetLayoutColumnCount(), m_spContainer->GetColumnCount());
  }
  // The album button hides the tab and its empty frame.
  ASSERT_EQ(lx::testing::Click(Find((row + L"CidBtn").c_str())), S_OK);
  Pump();
  EXPECT_TRUE(vid.GetHidden());
  EXPECT_FALSE(EmptyShown());
  // Leaving the page destroys the tab and its list.
  m_spContainer->OpenAccountPage(L"videos");
  Pump();
  ASSERT_EQ(lx::testing::Click(Find((row + L"VideoBtn").c_str())), S_OK);
  Pump();
  EXPECT_EQ(Items(), 3);
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"tv");
  Pump();
  EXPECT_FALSE(vid.GetChannelList());
  EXPECT_FALSE(vid.GetElement());
}

// The home tab under the tab row: made with each account, given its home
// modules, hidden by the other tabs and shown by the home button, rebuilt
// by a refresh, gone when the page is left.
TEST_F(AccountPageContainerTest, TheHomeTabShowsTheModulesAndFollowsTheTabs) {
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"modules", R"({"strName": "模块", "videoCount": "9", "CidCount": "1",
    "@items": [{"@name": "最受欢迎", "@items": [{"@name": "e", "@items": [{"cid": "c0"}, {"cid": "c1"}]}]},
               {"@name": "new", "@items": [{"@name": "e", "@items": [{"cid": "c2"}, {"cid": "c3"}]}]},
               {"@name": "city", "@items": [{"@name": "e", "@items": [{"cid": "c4"}]}]}]})"));
  CAccountHomePage& home = m_spContainer->GetHomePage();
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"modules"));
  EXPECT_EQ(home.GetColumnCount(), 0u) << "nothing before the answer";
  Pump();
  ASSERT_EQ(home.GetColumnCount(), 3u);
  ASSERT_TRUE(home.GetColumn(L"最受欢迎") && home.GetColumn(L"new") && home.GetColumn(L"city"));
  EXPECT_EQ(home.GetColumn(L"最受欢迎")->GetColumnTemplateMode(), 33);
  EXPECT_EQ(home.GetColumn(L"new")->GetColumnTemplateMode(), 4);
  // The grid holds the entry's items, one card each.
  CMoviesControls* pGrid = home.GetColumn(L"new")->GetMoviesControls();
  ASSERT_TRUE(pGrid);
  ASSERT_TRUE(pGrid->GetMoviesList());
  EXPECT_EQ(pGrid->GetMoviesList()->GetChildCount(), 2);
  EXPECT_EQ(pGrid->GetMovieTemplates().size(), 2u);
  EXPECT_FALSE(home.IsHidden());
  CComPtr<IPwElement> spParent;
  ASSERT_TRUE(home.GetElement());
  home.GetElement()->GetParent(&spParent);
  EXPECT_EQ(spParent.p, Find(L"accountDockpanel/AccountMovieContainer").p) << "in the tab page area";
  EXPECT_EQ(home.GetLayoutColumnCount(), m_spContainer->GetColumnCount());

  const std::wstring row = L"accountDockpanel/AccountBtnContainer/spbtnLists/";
  struct Case {
    const wchar_t* button;
    bool homeHidden;
  };
  const Case cases[] = {{L"VideoBtn", true}, {L"HomeBtn", false}, {L"CidBtn", true}, {L"HomeBtn", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button);
    ASSERT_EQ(lx::testing::Click(Find((row + c.button).c_str())), S_OK);
    Pump();
    EXPECT_EQ(home.IsHidden() != FALSE, c.homeHidden);
  }
  // A refresh of the home tab builds it again and fills it from the answer.
  IPwElement* pOldFrame = home.GetElement();
  m_spContainer->RefreshPage();
  EXPECT_EQ(home.GetColumnCount(), 0u);
  Pump();
  EXPECT_EQ(home.GetColumnCount(), 3u);
  EXPECT_NE(home.GetElement(), pOldFrame);
  CComPtr<IPwElement> spArea = Find(L"accountDockpanel/AccountMovieContainer");
  LONG nChildren = 0;
  spArea->GetChildCount(&nChildren);
  Texts names;
  for (LONG i = 0; i < nChildren; ++i) {
    CComPtr<IPwElement> spChild;
    CComBSTR name;
    if (SUCCEEDED(spArea->GetChildAt(i, &spChild)) && spChild) spChild->GetName(&name);
    names.push_back(name.m_str ? name.m_str : L"");
  }
  // The video tab's frame and empty frame, the album tab's frame, empty
  // frame and status row, and one home frame (made again last).
  EXPECT_EQ(names, Texts({L"frmAccountVid", L"AccountEmptyFrame", L"frmAccountCid", L"AccountEmptyFrame",
                          L"BottomListItem", L"frmAccountHome"}));
  // An account without modules hides the home tab.
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"nomodules"));
  Pump();
  EXPECT_EQ(home.GetColumnCount(), 0u);
  EXPECT_TRUE(home.IsHidden());
  // Leaving the page destroys the tab's columns.
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"modules"));
  Pump();
  ASSERT_EQ(home.GetColumnCount(), 3u);
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"tv");
  Pump();
  EXPECT_EQ(home.GetColumnCount(), 0u);
}

// Which tab switch gives which tab's cards back to the pool: the home button
// the video tab's, the album button both; the video button keeps the home
// tab's.
TEST_F(AccountPageContainerTest, TabSwitchesGiveTheHiddenTabsCardsBack) {
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"both", R"({"strName": "双", "videoCount": "2", "CidCount": "1",
    "@items": [{"@name": "new", "@items": [{"@name": "e", "@items": [{"cid": "c2"}, {"cid": "c3"}]}]}],
    "@videos": [{"@name": "v1", "vid": "v1"}, {"@name": "v2", "vid": "v2"}]})"));
  const std::wstring row = L"accountDockpanel/AccountBtnContainer/spbtnLists/";
  CAccountHomePage& home = m_spContainer->GetHomePage();
  CAccountVidPage& vid = m_spContainer->GetVidPage();
  auto HomeCards = [&]() -> int {
    CColumnPanel* p = home.GetColumn(L"new");
    return p && p->GetMoviesControls() ? static_cast<int>(p->GetMoviesControls()->GetMovieTemplates().size()) : -1;
  };
  auto VidCards = [&]() -> int {
    CAccountVidChannelList* p = vid.GetChannelList();
    return p && p->GetMoviesControls() ? static_cast<int>(p->GetMoviesControls()->GetCards().size()) : -1;
  };
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"both"));
  Pump();
  ASSERT_EQ(HomeCards(), 2);
  struct Case {
    const wchar_t* button;
    int home, videos;
  };
  const Case cases[] = {
      {L"VideoBtn", 2, 2},
      {L"HomeBtn", 2, 0},
      {L"VideoBtn", 2, 2},
      {L"CidBtn", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button);
    ASSERT_EQ(lx::testing::Click(Find((row + c.button).c_str())), S_OK);
    Pump();
    EXPECT_EQ(HomeCards(), c.home);
    EXPECT_EQ(VidCards(), c.videos);
  }
}

// A refresh reloads the tab that is shown, told by the tabs' hidden flags:
// an account whose home module list is empty shows no tab after its answer
// and asks for nothing again.
TEST_F(AccountPageContainerTest, ARefreshReloadsOnlyTheTabThatIsShown) {
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(L"modules", R"({"strName": "模块", "videoCount": "9", "CidCount": "1",
    "@items": [{"@name": "new", "@items": [{"@name": "e", "@items": [{"cid": "c2"}, {"cid": "c3"}]}]}]})"));
  const std::wstring row = L"accountDockpanel/AccountBtnContainer/spbtnLists/";
  struct Case {
    const wchar_t* account;
    const wchar_t* click;  // a tab button clicked before the refresh, or null
    std::size_t home, videos, albums;  // requests the refresh sends
  } cases[] = {
      {L"modules", nullptr, 1, 0, 0},
      {L"nomodules", nullptr, 0, 0, 0},
      {L"nomodules", L"VideoBtn", 0, 1, 0},
      {L"nomodules", L"CidBtn", 0, 0, 1},
      {L"modules", L"HomeBtn", 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.account << " " << (c.click ? c.click : L"-"));
    lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"tv");
    Pump();
    ASSERT_TRUE(m_spContainer->OpenAccountPage(c.account));
    Pump();
    if (c.click) {
      ASSERT_EQ(lx::testing::Click(Find((row + c.click).c_str())), S_OK);
    }
    Pump();
    const std::size_t nHome = lx::plat::AccountHomeRequests().size(),
                      nVideos = lx::plat::AccountVidListRequests().size(),
                      nAlbums = lx::plat::AccountCidListRequests().size();
    m_spContainer->RefreshPage();
    EXPECT_EQ(lx::plat::AccountHomeRequests().size() - nHome, c.home);
    EXPECT_EQ(lx::plat::AccountVidListRequests().size() - nVideos, c.videos);
    EXPECT_EQ(lx::plat::AccountCidListRequests().size() - nAlbums, c.albums);
    Pump();
  }
  // Left with the home tab shown last: it asks again for the current id,
  // now empty.
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"tv");
  Pump();
  const std::size_t nHome = RequestedIds().size();
  m_spContainer->RefreshPage();
  EXPECT_EQ(RequestedIds(nHome), (Texts{L""}));
  EXPECT_FALSE(m_spContainer->GetHidden()) << "the root frame shows";
  // After a break the home tab is still shown: it asks again for the
  // current id, now empty.
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"acc1"));
  Pump();
  IExhibitionObject* pExhibition = m_spContainer->GetExhibitionObject();
  ASSERT_TRUE(pExhibition);
  pExhibition->YieldBreak();
  const std::size_t nBefore = RequestedIds().size();
  m_spContainer->RefreshPage();
  EXPECT_EQ(RequestedIds(nBefore), (Texts{L""}));
}

// A portrait answer for another address: an empty file is deleted all the
// same, a good one is not taken; the record's own answer is taken whatever
// the letter case of its address.
TEST_F(AccountPageContainerTest, PortraitAnswersForAnotherAddressTakeNothing) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("lx-account-other-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(
      L"pic", R"({"strName": "n", "strHead": "http://pic.example/Head.png", "@items": [{"@name": "m"}]})"));
  lx::plat::ResetPictureService();
  lx::plat::SetPictureRefused(L"http://pic.example/Head.png", true);
  ASSERT_TRUE(m_spContainer->OpenAccountPage(L"pic"));
  Pump();
  CComPtr<IRkData> spRoot, spAccount, spHome;
  GetDromelInstance()->GetDataRoot(&spRoot);
  spRoot->GetChild(L"pic", FALSE, &spAccount);
  ASSERT_TRUE(spAccount);
  spAccount->GetChildAt(0, &spHome);
  ASSERT_TRUE(spHome);
  struct Case {
    const char* name;
    const wchar_t* url;
    bool emptyFile;
    bool kept;        // the file is still there afterwards
    bool taken;       // "ImagePath" names it
  };
  const Case cases[] = {
      {"other, empty", L"http://pic.example/old.png", true, false, false},
      {"other, good", L"http://pic.example/old.png", false, true, false},
      {"ours in other case, good", L"HTTP://PIC.EXAMPLE/head.png", false, true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir / ("f" + std::to_string(n++) + ".png");
    {
      std::ofstream out(file, std::ios::binary);
      if (!c.emptyFile) out << "png";
    }
    CComPtr<PicDataNode> spNode;
    CreatePicDataNode(spNode);
    ASSERT_TRUE(spNode);
    EXPECT_EQ(m_spContainer->GetUserFrame().OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), c.url,
                                                                 file.wstring().c_str(), 0),
              S_OK);
    EXPECT_EQ(std::filesystem::exists(file), c.kept);
    CComBSTR path;
    spHome->GetString(L"ImagePath", &path, L"");
    EXPECT_EQ(std::wstring(path.m_str ? path.m_str : L"") == file.wstring(), c.taken);
  }
  std::filesystem::remove_all(dir);
}

// The portrait's pending mark: set for every request the service takes,
// cleared by its answer whatever it brings and by Destroy before it; a good
// file is kept in the record and shown, an empty one deleted.
TEST_F(AccountPageContainerTest, ThePortraitMarkEndsWithEveryAnswerAndWithDestroy) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("lx-account-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::wstring good = (dir / "good.png").wstring(), empty = (dir / "empty.png").wstring();
  {
    std::ofstream(dir / "good.png", std::ios::binary) << "png";
    std::ofstream(dir / "empty.png", std::ios::binary);
  }
  const std::wstring url = L"http://pic.example/head.png";
  struct Case {
    const char* name;
    std::wstring file;   // what the service answers; empty: the URL fails
    bool refused;
    bool destroyFirst;   // the page goes before the answer
    int markWhileAsked;  // "ImageDLing" right after the request
    int markAtEnd;
    std::wstring path;   // "ImagePath" at the end
    std::wstring shown;  // the round portrait's picture at the end ("-": no portrait left)
    bool emptyDeleted;
  };
  const std::wstring dflt = L"@lumenkitres:HotSpots\\defaultImg.svg";
  const Case cases[] = {
      {"good", good, false, false, 1, 0, good, good, false},
      {"failed", L"", false, false, 1, 0, L"", dflt, false},
      {"refused", good, true, false, 0, 0, L"", dflt, false},
      {"empty file", empty, false, false, 1, 0, L"", dflt, true},
      {"destroyed", good, false, true, 1, 0, L"", L"-", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir / "empty.png", std::ios::binary);
    lx::plat::ResetPictureService();
    lx::plat::SetPictureFile(url, c.file);
    lx::plat::SetPictureRefused(url, c.refused);
    lx::plat::SetPictureDelay(url, 1000);
    const std::wstring id = lx::Utf8ToWide(c.name);
    ASSERT_TRUE(lx::plat::LoadAccountCatalogJson(
        id, R"({"strName": "n", "strHead": "http://pic.example/head.png", "@items": [{"@name": "m"}]})"));
    m_spContainer = std::make_unique<CAccountPageContainer>();
    ASSERT_TRUE(m_spContainer->Create(m_spHostFrame, nullptr));
    ASSERT_TRUE(m_spContainer->OpenAccountPage(id.c_str()));
    // The account answer comes first; the picture's a second later.
    Pump();
    CComPtr<IRkData> spRoot, spAccount, spHome;
    CComPtr<IDromelChannelData> spData = GetDromelInstance();
    spData->GetDataRoot(&spRoot);
    spRoot->GetChild(id.c_str(), FALSE, &spAccount);
    ASSERT_TRUE(spAccount);
    spAccount->GetChildAt(0, &spHome);
    ASSERT_TRUE(spHome);
    int nMark = -1;
    spHome->GetInt(L"ImageDLing", &nMark, 0);
    EXPECT_EQ(nMark, c.markWhileAsked);
    if (c.destroyFirst) m_spContainer->Destroy();
    UiLoop::Instance().Advance(1000);
    Pump();
    spHome->GetInt(L"ImageDLing", &nMark, 0);
    EXPECT_EQ(nMark, c.markAtEnd);
    CComBSTR path;
    spHome->GetString(L"ImagePath", &path, L"");
    EXPECT_EQ(std::wstring(path.m_str ? path.m_str : L""), c.path);
    std::wstring shown = L"-";
    if (ILxEllipseImageStatic* pPortrait = m_spContainer->GetUserFrame().GetPortrait()) {
      CComBSTR image;
      pPortrait->GetImagePath(&image);
      shown = image.m_str ? image.m_str : L"";
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(std::filesystem::exists(dir / "empty.png"), !c.emptyDeleted);
  }
  std::filesystem::remove_all(dir);
}

// The store the page was created for is the page's store callback.
TEST_F(AccountPageContainerTest, CreateKeepsTheStoreAsThePagesStoreCallback) {
  EXPECT_EQ(m_spContainer->m_pVideoStorePanel, nullptr) << "created without a store";
  lx::testing::CStoreCallbackDouble store;
  CAccountPageContainer container;
  ASSERT_TRUE(container.Create(m_spHostFrame, static_cast<IVideoStoreCallBack*>(&store)));
  EXPECT_EQ(container.m_pVideoStorePanel, &store);
  EXPECT_EQ(container.m_nChannelPageType, 6);
  container.Destroy();
}

// Builds a part of the page without a parent, stopped at its first button
// and without a root: only the last fails; a part build keeps szBefore and
// lacks szAfter (made after the first button). then(part) runs on a built one.
template <typename Part, typename Then>
void CheckPartBuilds(IPwFrame* pHost, const wchar_t* szBefore, const wchar_t* szAfter, Then then) {
  struct Case {
    const char* name;
    bool parent;
    bool failButton;
    bool failRoot;
    BOOL result;
  } cases[] = {{"no parent", false, false, false, TRUE},
               {"the first button fails", true, true, false, TRUE},
               {"the root fails", true, false, true, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.failButton) lx::plat::PwFailCreate(__uuidof(IPwButton), 0);
    if (c.failRoot) lx::plat::PwFailCreate(__uuidof(IPwFrame), 0);
    Part part;
    const BOOL bResult = part.Create(c.parent ? pHost : nullptr, nullptr);
    lx::plat::PwResetCreateFailures();
    EXPECT_EQ(bResult, c.result);
    EXPECT_EQ(part.GetElement() != nullptr, c.result != FALSE);
    if (part.GetElement()) {
      CComPtr<IPwElement> spUp, spBefore, spAfter;
      part.GetElement()->GetParent(&spUp);
      EXPECT_EQ(spUp != nullptr, c.parent);
      part.GetElement()->FindChild(szBefore, &spBefore);
      part.GetElement()->FindChild(szAfter, &spAfter);
      EXPECT_TRUE(spBefore) << "what came before the failure stays";
      EXPECT_EQ(spAfter != nullptr, !c.failButton);
      then(part);
    }
    part.Destroy();
  }
}

// The page is built without a parent too, and a build that stopped part way
// keeps what it made, its missing elements skipped where they are used.
TEST_F(AccountPageContainerTest, ThePageIsBuiltWithoutAParentAndKeepsAPartBuild) {
  CheckPartBuilds<CAccountPageContainer>(m_spHostFrame, L"frm_loading", L"accountDockpanel",
                                         [this](CAccountPageContainer& container) {
                                           // Opening an account skips what is missing.
                                           container.OpenAccountPage(L"acc1");
                                           Pump();
                                         });
}

// The header likewise.
TEST_F(AccountPageContainerTest, TheHeaderIsBuiltWithoutAParentAndKeepsAPartBuild) {
  CheckPartBuilds<CAccountUserFrame>(m_spHostFrame, L"userName", L"btnSubscribe", [](CAccountUserFrame&) {});
}

}  // namespace
