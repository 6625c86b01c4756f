// The poster card's clicks: the dispatcher's decision table, the cover and
// title report tables with the album rule, the guess-chase selection, the
// commands with hostile values, not-interested, the brief window's
// callbacks, tickets, creators and the show-more tile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/TaskPool.h"
#include "mivobase/MivoBase.h"
#include "pw/PwInput.h"
#include "scrivo/LogSink.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "PosterCards/CardRecorders.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "StoreTesting/VideoStoreTestSupport.h"

using lx::testing::MakeItem;
using lx::testing::RecordingColumn;
using lx::testing::RecordingPage;
using lx::testing::StartsWith;
using lx::testing::TypedReports;
using lx::testing::UserActions;

namespace {

// Builds real cards against a recording page and column, clicks them through the pointer helpers
// or by calling the card's handlers directly, and compares what came out: calls on the two
// recorders, opened commands, statistics reports and configuration values. Most tests walk a table
// of cases, with a trace naming the failing row. The commands, reports and play sources are
// process-wide records, so they carry over from card to card unless they are cleared or read from
// a remembered position. Some reports leave from a worker, so a test that expects them, or clears
// them, has to settle first. A card takes its page id and mode from the recorders, which is why
// these are set before the card is built.
std::vector<std::wstring> Commands() { return lx::plat::OpenMivoCommands(); }

// Waits for the workers first and pumps the UI loop second, so that whatever a finishing worker
// has posted to the UI is also handled. In the opposite order such a message would still be queued
// when the test reads its results.
void Settle() {
  lx::plat::WaitAllIdle();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
}

// Owns the page and column recorders that the cards of a test share, and keeps the data trees
// behind the items alive. Googletest builds a new fixture for each test, so a changed page id,
// mode or selection does not reach the next one.
class MovieTemplateClicksTest : public lx::testing::CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    // Items double as the source of the common report fields, so a "cid" or "vid" written on an
    // item comes back in the poster report as "cid=c1&vid=v1".
    lx::testing::UseItemKeysAsCommonInfo({L"cid", L"vid", L"room_id", L"title"});
  }
  // The mode goes on the column before Create, because the card is built for the mode it finds
  // there. Create has to answer 1, so a card without an item cannot be made here. The check is an
  // EXPECT because a googletest ASSERT cannot be used in a function that returns a value.
  std::shared_ptr<CMovieTemplate> Make(int nKind, IRkData* pItem, int nMode = 1, LONG lIndex = 0) {
    m_col.mode = nMode;
    auto sp = MakeSharedMovieTemplate();
    EXPECT_EQ(sp->Create(m_parent, pItem, nKind, &m_rpage, &m_col, TRUE, 0, lIndex), 1) << "kind " << nKind;
    // Drops what building the card made the recorders note down, so the lists compared later begin
    // with the click.
    m_col.m_calls.clear();
    m_rpage.m_calls.clear();
    // Reports of the cards before go out from a worker: let them first.
    Settle();
    lx::plat::ClearStatisticReports();
    lx::plat::ClearOpenMivoCommands();
    return sp;
  }
  // An item placed as child nIndex of a list of a control of a column.
  CComPtr<IRkData> PlacedItem(const wchar_t* szCid, int nIndex = 0) {
    // Builds the levels an item has in real data: column, control, list, item. The item is the
    // last of nIndex + 1 children, so for nIndex 2 the children 0, 1 and 2 are inserted and the
    // one at 2 is returned.
    CComPtr<IRkData> spColumn = MakeItem(nullptr);
    CComPtr<IRkData> spControl, spList, spItem;
    spColumn->InsertChild(nullptr, 0, &spControl);
    spControl->InsertChild(nullptr, 0, &spList);
    for (int i = 0; i <= nIndex; ++i) {
      // Taking the address of a CComPtr needs it empty: a pointer still held would be overwritten
      // without a release, and debug builds assert on it.
      spItem.Release();
      spList->InsertChild(nullptr, i, &spItem);
    }
    spItem->SetString(L"cid", szCid);
    // The caller gets only the leaf. Holding the root keeps the tree above it alive for the whole
    // test, which the parent and list index lookups depend on.
    m_keep.push_back(spColumn);
    return spItem;
  }
  // A missing element ends this helper only, since a fatal googletest assertion returns from the
  // function it stands in; the calling test is marked failed but goes on.
  void Click(CMovieTemplate& card, CardElement e) {
    ASSERT_NE(card.GetElement(e), nullptr);
    EXPECT_EQ(lx::plat::PwPointerClick(card.GetElement(e)), S_OK);
  }
  // One command beginning with the prefix was opened, or none without one.
  static void ExpectOneCommandOrNone(const wchar_t* szPrefix) {
    // Exactly one command may be open, so a click that opens the right command twice fails as
    // well. A null prefix demands that none was opened.
    const auto cmds = Commands();
    if (!szPrefix) {
      EXPECT_TRUE(cmds.empty());
      return;
    }
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_TRUE(StartsWith(cmds[0], szPrefix)) << lx::WideToUtf8(cmds[0]);
  }
  // Falls back to the background image for kinds whose layout has no CE_imgMovie element.
  void ClickCover(CMovieTemplate& card) { Click(card, card.GetElement(CE_imgMovie) ? CE_imgMovie : CE_imgMovieBg); }

  RecordingPage m_rpage{L"tv"};
  RecordingColumn m_col;
  std::vector<CComPtr<IRkData>> m_keep;
};

// Calls the handler directly, without a pointer click, because the play flag is an input of the
// decision. A row says where the click must go: to the column, to the page recorder, into a
// command, or into a report together with a play source.
TEST_F(MovieTemplateClicksTest, DispatcherDecidesByKindModeAndPlayFlag) {
  struct Case {
    int kind;
    int mode;
    BOOL playFlag;
    const wchar_t* page;
    std::vector<std::wstring> column;  // calls on the column
    std::vector<std::wstring> page_calls;
    const wchar_t* commandPrefix;  // null: no command
    int type12;                    // poster reports sent as statistics
    std::vector<int> sources;      // play sources set
  };
  // Kind 55 in mode 74 shows the flag at work: with FALSE the column gets "PlayItemAt 2 1" and one
  // poster report goes out, with TRUE a command is opened and no poster report is sent. Kind 3
  // shows the play source changing with page and mode: 1 for "tv" in mode 1, 14 for "kvt" in mode
  // 3.
  const Case kCases[] = {
      {52, 1, TRUE, L"tv", {L"PlayItemAt 2 1"}, {}, nullptr, 1, {}},
      {53, 1, TRUE, L"tv", {L"PlayItemAt 2 1"}, {}, nullptr, 1, {}},
      {55, 74, FALSE, L"tv", {L"PlayItemAt 2 1"}, {}, nullptr, 1, {}},
      {1, 77, TRUE, L"tv", {L"PlayItemAt 2 1"}, {}, nullptr, 1, {}},
      {1, 78, TRUE, L"tv", {L"PlayItemAt 2 1"}, {}, nullptr, 1, {}},
      {30, 1, TRUE, L"tv", {L"OnUserHotSpotsPlayer 2"}, {}, nullptr, 1, {}},
      {46, 1, TRUE, L"tv", {}, {L"CloseVideoBriefWnd 1 0"}, L"mivo://sso/roomid=r9&channelname=tv&", 0, {}},
      // Kind 55 has no poster image: the brief window is left alone.
      {55, 74, TRUE, L"tv", {}, {}, L"mivo://sso/vbarid=c1&stag=s1&playstatisic=", 0, {}},
      {3, 1, TRUE, L"tv", {}, {L"CloseVideoBriefWnd 1 0"}, L"mivo://sso/vbarid=c1&videoid=v1&stag=s1", 1, {1}},
      {3, 3, TRUE, L"kvt", {}, {L"CloseVideoBriefWnd 1 0"}, L"mivo://sso/vbarid=c1&videoid=v1&stag=s1", 1, {14}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode << " flag " << c.playFlag);
    m_rpage.m_strId = c.page;
    CComPtr<IRkData> item = PlacedItem(L"c1", 2);
    item->SetString(L"vid", L"v1");
    item->SetString(L"room_id", L"r9");
    auto card = Make(c.kind, item, c.mode, 2);
    card->SetStag(L"s1");
    lx::plat::SetUserCenterEmptyDataPage(false);
    // The list of play sources grows over all cases, and Make does not clear it. The size before
    // the click marks where this case's entries begin.
    const std::size_t nSourcesBefore = lx::plat::LastOpenMainPlayerSources().size();
    card->OnMovieClick(nullptr, c.playFlag);
    Settle();
    EXPECT_EQ(m_col.m_calls, c.column);
    EXPECT_EQ(m_rpage.m_calls, c.page_calls);
    ExpectOneCommandOrNone(c.commandPrefix);
    // Poster reports are sent from a worker, so they can be counted only after the Settle above.
    const auto reports = TypedReports(12);
    ASSERT_EQ(static_cast<int>(reports.size()), c.type12);
    for (const auto& r : reports) EXPECT_TRUE(StartsWith(r, L"cmd=2&cid=c1&vid=v1&")) << lx::WideToUtf8(r);
    const auto sources = lx::plat::LastOpenMainPlayerSources();
    // Compares only the entries added since the click. In the last case the list already holds the
    // 1 of the case before, and the part looked at is just {14}.
    EXPECT_EQ(std::vector<int>(sources.begin() + static_cast<long>(nSourcesBefore), sources.end()), c.sources);
    card->Destroy();
  }
}

// The short-to-long card's two titles: the hover colours them (a playing
// card keeps its colour when the pointer leaves), a click reports its title
// and plays: the long video's title through the host, the short video's in
// the column.
TEST_F(MovieTemplateClicksTest, TheShortToLongTitlesColourOnHoverAndPlayOnClick) {
  // Answers 0 for an element that is not a static text. No expected colour is 0, so a wrong
  // element fails the comparison.
  auto Colour = [](IPwElement* p) {
    DWORD argb = 0;
    if (CComQIPtr<IPwStatic> sp{p}) sp->GetTextColor(&argb);
    return argb;
  };
  struct Case {
    CardElement title;
    const wchar_t* element;  // the click report's element text
    std::vector<std::wstring> column;
    const wchar_t* commandPrefix;  // null: no command
  } cases[] = {
      {CE_TitleNameStatic, L"点击长视频标题播放", {}, L"mivo://sso/vbarid=c1&stag=s1&playstatisic="},
      {CE_TitleDescStatic, L"点击短视频标题播放", {L"PlayItemAt 2 1"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.element));
    CComPtr<IRkData> item = PlacedItem(L"c1", 2);
    item->SetString(L"vid", L"v1");
    auto card = Make(55, item, 74, 2);
    card->SetStag(L"s1");
    IPwElement* pTitle = card->GetElement(c.title);
    ASSERT_NE(pTitle, nullptr);
    lx::plat::PwPointerHover(pTitle);
    EXPECT_EQ(Colour(pTitle), 0xFFFF5C38u);
    lx::plat::PwPointerLeave(pTitle);
    EXPECT_EQ(Colour(pTitle), 0xFFEEEEEEu);
    // The same hover and leave are repeated in the playing state, where the leave must not restore
    // 0xFFEEEEEE. The state is taken back before the click, so the click is tested on a card that
    // is not playing.
    card->ShowPlayingState();
    lx::plat::PwPointerHover(pTitle);
    lx::plat::PwPointerLeave(pTitle);
    EXPECT_EQ(Colour(pTitle), 0xFFFF5C38u) << "a playing card keeps its title's colour";
    card->HidePlayingState();
    // Hovering and the playing state may have left calls on the column; the list compared below
    // must hold only those of the click.
    m_col.m_calls.clear();
    Click(*card, c.title);
    Settle();
    const auto actions = UserActions();
    ASSERT_FALSE(actions.empty());
    // The title's own report has to be the first one; reports that playing adds may follow it.
    EXPECT_EQ(actions.front(), L"channel_page|tv|热门|" + std::wstring(c.element) + L"|click|tv");
    EXPECT_EQ(m_col.m_calls, c.column);
    ExpectOneCommandOrNone(c.commandPrefix);
    card->Destroy();
  }
}

TEST_F(MovieTemplateClicksTest, HotSpotsClickRemembersThePageWasPlayedByHand) {
  auto card = Make(30, PlacedItem(L"c1", 1), 1, 1);
  EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", L"tv", 0, 0), 0);
  card->OnMovieClick(nullptr, TRUE);
  // Read without Settle: the flag is written during the click itself, while the click's report is
  // left to a worker.
  EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", L"tv", 0, 0), 1);
  // Without a column nothing is played, reported or written.
  auto lone = MakeSharedMovieTemplate();
  ASSERT_EQ(lone->Create(m_parent, PlacedItem(L"c2"), 30, &m_rpage, nullptr, TRUE, 0, 0), 1);
  // The first card's click report goes out from a worker: let it.
  Settle();
  lx::plat::ClearStatisticReports();
  // The first card has already set this page's flag to 1. Without the reset the last check would
  // read that value and not what the card without a column did.
  WriteConfigInt(L"HotSpotsActiveClick", L"tv", 0, 0);
  lone->OnMovieClick(nullptr, TRUE);
  Settle();
  EXPECT_TRUE(TypedReports(12).empty());
  EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", L"tv", 0, 0), 0);
  card->Destroy();
  lone->Destroy();
}

// The page id is the server's: it is a key of the configuration only
// encoded, so one holding "=" or "]" is remembered under its encoded key too.
TEST_F(MovieTemplateClicksTest, HotSpotsClickKeepsThePageIdEncodedAsItsKey) {
  // "tv" encodes to itself, so plain ids keep their readable key. "a=b" becomes "a%3Db" and "x]y"
  // becomes "x%5Dy", which leaves no character that the configuration format would take for its
  // own syntax.
  for (const wchar_t* szId : {L"tv", L"a=b", L"x]y", L"新闻 news"}) {
    SCOPED_TRACE(lx::WideToUtf8(szId));
    m_rpage.m_strId = szId;
    auto card = Make(30, PlacedItem(L"c1", 1), 1, 1);
    const CString strKey = base::FormUrlEncode(szId, 65001);
    // Writing 0 under the encoded key first means that a 1 read afterwards can come only from this
    // click.
    WriteConfigInt(L"HotSpotsActiveClick", strKey, 0, 0);
    card->OnMovieClick(nullptr, TRUE);
    EXPECT_EQ(GetConfigInt(L"HotSpotsActiveClick", strKey, 0, 0), 1);
    card->Destroy();
  }
  m_rpage.m_strId = L"tv";
}

// The play goes with the card's play-statistics text, which is never filled:
// the host's source text is emptied, and the command's statistics are empty,
// while the card keeps the text of its play report.
TEST_F(MovieTemplateClicksTest, MainPlayerPlayGoesWithAnEmptyStatisticsText) {
  CComPtr<IRkData> item = PlacedItem(L"c1", 0);
  item->SetString(L"vid", L"v1");
  auto card = Make(3, item);
  card->OnMovieClick(nullptr, TRUE);
  Settle();
  // Two texts are compared here: the card keeps the source text of its own report, while the text
  // handed to the host for the play must be empty.
  EXPECT_TRUE(StartsWith(card->GetSourceInfo().GetString(), L"controlname=tv_&pagename=tv&"))
      << lx::WideToUtf8(card->GetSourceInfo().GetString());
  EXPECT_EQ(std::wstring(Kiro_GetSourceInfo().GetString()), L"");
  const auto cmds = Commands();
  ASSERT_EQ(cmds.size(), 1u);
  const std::wstring tail = L"&playstatisic=";
  // Guards the unsigned subtraction below: for a command shorter than the tail it would wrap to a
  // huge offset, and substr would throw instead of reporting a failed check.
  ASSERT_GE(cmds[0].size(), tail.size());
  // The command must end right after "playstatisic=", which shows that the parameter is present
  // but has an empty value.
  EXPECT_EQ(cmds[0].substr(cmds[0].size() - tail.size()), tail) << lx::WideToUtf8(cmds[0]);
  card->Destroy();
}

// Each value holds characters that have a meaning in a command. Left raw, "r&x=1" would end the
// room id at "r" and add a parameter x; encoded it stays one value, "r%26x%3D1". The page id "t#v"
// and the stag "s&t" are checked in the same way.
TEST_F(MovieTemplateClicksTest, CommandValuesAreEncoded) {
  struct Case {
    int kind;
    int mode;
    BOOL playFlag;
    const wchar_t* key;
    const wchar_t* command;
  };
  const Case kCases[] = {
      {46, 1, TRUE, L"room_id",
       L"mivo://sso/roomid=r%26x%3D1&channelname=t%23v&openMovieTheaterPlayer=1&SkipAD=1&fromChannelPage=1"},
      {55, 74, TRUE, L"cid", L"mivo://sso/vbarid=r%26x%3D1&stag=s%26t&playstatisic="},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.kind);
    m_rpage.m_strId = L"t#v";
    // The cid starts empty and is filled only in the row whose key is "cid", so the tested value
    // enters the command through one field.
    CComPtr<IRkData> item = PlacedItem(L"", 0);
    item->SetString(c.key, L"r&x=1");
    auto card = Make(c.kind, item, c.mode);
    card->SetStag(L"s&t");
    card->OnMovieClick(nullptr, c.playFlag);
    EXPECT_EQ(Commands(), std::vector<std::wstring>{c.command});
    card->Destroy();
  }
  // A kind-55 card without a cid opens nothing.
  auto card = Make(55, PlacedItem(L""), 74);
  card->OnMovieClick(nullptr, TRUE);
  EXPECT_TRUE(Commands().empty());
  card->Destroy();
}

// A click on the tab that is already selected must not select, notify or report again. The card
// sits at index 2, so a selection of 2 is the repeated click, while 0 and -1 are a change.
TEST_F(MovieTemplateClicksTest, GuessChaseClickSelectsOnceAndReports) {
  struct Case {
    int kind;
    int mode;
    int selected;  // of the page or, in mode 71, of the column
    std::vector<std::wstring> page;
    std::vector<std::wstring> column;
    size_t reports;
  };
  // Outside mode 71 the page is told in a fixed order: select, notify, then the item click, whose
  // last number is 0 for kind 48 and 1 for kind 51. In mode 71 the column is told instead. There a
  // repeated click still sends SetSelectedItem, and only the filter click is dropped. The page
  // gets the cid encoded as "c%26d", the filter gets its value "v&1" as it is.
  const Case kCases[] = {
      {48, 1, 0, {L"SetGuessChaseSelectedItem 2", L"NotifyGuessChaseSelected 1 2", L"OnGuessChaseItemClick cid=c%26d 0"},
       {}, 1},
      {51, 1, -1, {L"SetGuessChaseSelectedItem 2", L"NotifyGuessChaseSelected 1 2", L"OnGuessChaseItemClick cid=c%26d 1"},
       {}, 1},
      {48, 1, 2, {}, {}, 0},
      {51, 71, 0, {}, {L"SetSelectedItem 2", L"OnTopFilterItemClick 全部|k|v&1|1"}, 0},
      {51, 71, 2, {}, {L"SetSelectedItem 2"}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.mode << " " << c.selected);
    CComPtr<IRkData> item = PlacedItem(L"c&d", 2);
    item->SetString(L"display_name", L"全部");
    item->SetString(L"key", L"k");
    item->SetString(L"value", L"v&1");
    auto card = Make(c.kind, item, c.mode, 2);
    // Both recorders get the same selection, set after the card is built. The mode then decides
    // which of the two the card asks.
    m_rpage.m_nGuessSelected = c.selected;
    m_col.m_nSelected = c.selected;
    card->OnMovieClick(nullptr, TRUE);
    EXPECT_EQ(m_rpage.m_calls, c.page);
    EXPECT_EQ(m_col.m_calls, c.column);
    const auto actions = UserActions();
    ASSERT_EQ(actions.size(), c.reports);
    if (c.reports) { EXPECT_EQ(actions[0], L"channel_page|tv|顶部导航|切换追剧tab|click|tv"); }
    card->Destroy();
  }
}

// A card with no item still asks the page or the column, with empty values.
TEST_F(MovieTemplateClicksTest, GuessChaseClickWithoutItemPassesEmptyValues) {
  struct Case {
    int kind;
    int mode;
    std::vector<std::wstring> page;
    std::vector<std::wstring> column;
  };
  // An empty value shows up as two spaces in a row, or as bars with nothing between them. The page
  // still gets the card's index 2, but in mode 71 the column is told 0, since there is no item
  // with a place in a list.
  const Case kCases[] = {
      {48, 1, {L"SetGuessChaseSelectedItem 2", L"NotifyGuessChaseSelected 1 2", L"OnGuessChaseItemClick  0"}, {}},
      {51, 1, {L"SetGuessChaseSelectedItem 2", L"NotifyGuessChaseSelected 1 2", L"OnGuessChaseItemClick  1"}, {}},
      {51, 71, {}, {L"SetSelectedItem 0", L"OnTopFilterItemClick |||1"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.mode);
    // Binding no item answers 0, but the card is built.
    m_col.mode = c.mode;
    auto card = MakeSharedMovieTemplate();
    // Make cannot be used here because it expects Create to answer 1. The root is checked below
    // instead, to be sure there is a card to click.
    card->Create(m_parent, nullptr, c.kind, &m_rpage, &m_col, TRUE, 0, 2);
    ASSERT_NE(card->GetRootByKind(), nullptr);
    m_col.m_calls.clear();
    m_rpage.m_calls.clear();
    // A selection of -1 differs from both indexes that can be sent here, 2 and 0, so the click is
    // not taken for a repeated one.
    m_rpage.m_nGuessSelected = -1;
    m_col.m_nSelected = -1;
    card->OnMovieClick(nullptr, TRUE);
    EXPECT_EQ(m_rpage.m_calls, c.page);
    EXPECT_EQ(m_col.m_calls, c.column);
    card->Destroy();
  }
}

TEST_F(MovieTemplateClicksTest, CoverClickReportsByKindModeAndPage) {
  struct Case {
    int kind;
    int mode;
    const wchar_t* page;
    const wchar_t* report;
  };
  // The rows fix which input wins. Kinds 21, 23 and 24 have texts of their own, while kind 30
  // changes with the page: "tv|封面图" on tv, but "首页|封面图" on the account page. Kind 2 in mode 3 also
  // depends on the page: "视频页" on the account page, "content_area" on tv.
  const Case kCases[] = {
      {23, 1, L"tv", L"channel_page|tv|cycle_image|排行榜模块-点击封面图播放|click|tv"},
      {21, 1, L"tv", L"channel_page|tv|cycle_image|继续观看模块-点击封面图播放|click|tv"},
      {24, 1, L"tv", L"channel_page|tv|cycle_image|大家都在看模块-点击封面图播放|click|tv"},
      {30, 1, L"tv", L"channel_page|tv|tv|封面图|click|tv"},
      {54, 1, L"tv", L"channel_page|tv|game_recommend_column|点击封面_g7|click|游戏推荐通栏曝光"},
      {2, 75, L"tv", L"channel_page|tv|game_recommend_column|点击视频封面_g7|click|游戏推荐通栏曝光"},
      {2, 50, L"account_page", L"channel_page|account_page|专辑页|封面图|click|account_page"},
      {2, 4, L"account_page", L"channel_page|account_page|首页|封面图|click|account_page"},
      {30, 1, L"account_page", L"channel_page|account_page|首页|封面图|click|account_page"},
      {2, 3, L"account_page", L"channel_page|account_page|视频页|封面图|click|account_page"},
      {35, 1, L"tv", L"channel_page|tv|cycle_image|收起态-点击视频播放|click|tv"},
      {36, 1, L"tv", L"channel_page|tv|cycle_image|展开态-点击视频播放|click|tv"},
      {2, 3, L"tv", L"channel_page|tv|content_area|点击封面图播放|click|tv"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.mode << " " << lx::WideToUtf8(c.page));
    m_rpage.m_strId = c.page;
    CComPtr<IRkData> item = PlacedItem(L"c1");
    // The game rows end their element text with this id, as in "点击封面_g7"; the other rows leave it
    // out.
    item->SetString(L"FId", L"g7");
    auto card = Make(c.kind, item, c.mode);
    ClickCover(*card);
    const auto actions = UserActions();
    ASSERT_FALSE(actions.empty());
    // Playing may add reports after the click's own, so only the first is compared.
    EXPECT_EQ(actions[0], c.report);
    card->Destroy();
  }
}

TEST_F(MovieTemplateClicksTest, TitleClickReportsByKindModeAndPage) {
  struct Case {
    int kind;
    int mode;
    const wchar_t* page;
    const wchar_t* report;
  };
  // The titles follow the cover's rules with one difference: in mode 75 the title reports the
  // channel as "choice", where the cover reports the page id "tv".
  const Case kCases[] = {
      {23, 1, L"tv", L"channel_page|tv|cycle_image|排行榜模块-点击标题播放|click|tv"},
      {21, 1, L"tv", L"channel_page|tv|cycle_image|继续观看模块-点击标题播放|click|tv"},
      {24, 1, L"tv", L"channel_page|tv|cycle_image|大家都在看模块-点击标题播放|click|tv"},
      {30, 1, L"tv", L"channel_page|tv|tv|标题|click|tv"},
      {2, 50, L"account_page", L"channel_page|account_page|专辑页|标题|click|account_page"},
      {2, 4, L"account_page", L"channel_page|account_page|首页|标题|click|account_page"},
      {2, 3, L"account_page", L"channel_page|account_page|视频页|标题|click|account_page"},
      {2, 75, L"tv", L"channel_page|choice|game_recommend_column|点击视频标题_g7|click|游戏推荐通栏曝光"},
      {2, 3, L"tv", L"channel_page|tv|content_area|点击标题播放|click|tv"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.mode << " " << lx::WideToUtf8(c.page));
    m_rpage.m_strId = c.page;
    CComPtr<IRkData> item = PlacedItem(L"c1");
    item->SetString(L"FId", L"g7");
    auto card = Make(c.kind, item, c.mode);
    Click(*card, CE_txtTitle);
    const auto actions = UserActions();
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions[0], c.report);
    card->Destroy();
  }
}

// Album items: the cover plays and opens (or on kind 28 closes) the album,
// the title only opens or closes it; kinds 31 and 47 do not open by cover.
TEST_F(MovieTemplateClicksTest, AlbumItemsOpenAndCloseByCoverAndTitle) {
  struct Case {
    int kind;
    bool cover;
    bool plays;
    const wchar_t* albumCall;    // null: none
    const wchar_t* albumReport;  // null: none
  };
  // Kind 2 opens the album and kind 28 closes it. Cover and title send the same album report, so
  // the two differ only in whether a play command is opened. Kinds 31 and 47 play from the cover
  // without touching the album.
  const Case kCases[] = {
      {2, true, true, L"ExpandAlbum 1 1", L"channel_page|tv|movie_album|展开前，点击影集封面图进入|click|tv"},
      {2, false, false, L"ExpandAlbum 1 1", L"channel_page|tv|movie_album|展开前，点击影集封面图进入|click|tv"},
      {28, true, true, L"RecoverAlbum", L"channel_page|tv|movie_album|展开后，点封面图收起|click|tv"},
      {28, false, false, L"RecoverAlbum", L"channel_page|tv|movie_album|展开后，点封面图收起|click|tv"},
      {31, true, true, nullptr, nullptr},
      {47, true, true, nullptr, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.kind << (c.cover ? " cover" : " title"));
    CComPtr<IRkData> item = PlacedItem(L"c1", 1);
    item->SetString(L"album_id", L"a1");
    item->SetInt(L"IsAlbumStyle", 1);
    auto card = Make(c.kind, item, 7, 1);
    // The fill shows an album item's own title line.
    card->RefreshContent(TRUE);
    lx::plat::ClearOpenMivoCommands();
    if (c.cover) {
      ClickCover(*card);
    } else if (c.kind == 28) {
      // An open album row shows its title above the cards.
      card->SetAlbumExpandState(TRUE);
      Click(*card, CE_AlbumTitle);
    } else {
      // The album title line is clicked if this layout has one, otherwise the ordinary title.
      Click(*card, card->GetElement(CE_txtAlbumTitle) ? CE_txtAlbumTitle : CE_txtTitle);
    }
    std::vector<std::wstring> album;
    // Keeps only the two album calls, because building the content, hovering and playing may leave
    // others on the column.
    for (const auto& call : m_col.m_calls)
      if (StartsWith(call, L"ExpandAlbum") || call == L"RecoverAlbum") album.push_back(call);
    EXPECT_EQ(album, c.albumCall ? std::vector<std::wstring>{c.albumCall} : std::vector<std::wstring>{});
    const auto actions = UserActions();
    // The album report comes after the cover's own, so the last action is the one compared. Where
    // no album report is expected, the comparison is with an empty text and has to come out
    // unequal.
    EXPECT_EQ(actions.back() == std::wstring(c.albumReport ? c.albumReport : L""), c.albumReport != nullptr);
    // In these cases an opened command is the sign that the card played.
    const bool bPlayed = !Commands().empty();
    EXPECT_EQ(bPlayed, c.plays);
    card->Destroy();
  }
}

TEST_F(MovieTemplateClicksTest, AlbumButtonsReportTheirOwnTexts) {
  CComPtr<IRkData> item = PlacedItem(L"c1", 1);
  item->SetString(L"album_id", L"a1");
  auto card = Make(28, item, 7, 1);
  ASSERT_NE(card->GetElement(CE_button_recoverAlbum), nullptr);
  // Makes the button visible before it is clicked. Its report text, "点击收起影集", differs from the one
  // sent when the cover closes the album, though both lead to the same RecoverAlbum call.
  CComQIPtr<IPwElement>(card->GetElement(CE_button_recoverAlbum))->SetHidden(FALSE);
  Click(*card, CE_button_recoverAlbum);
  EXPECT_EQ(UserActions().back(), L"channel_page|tv|movie_album|点击收起影集|click|tv");
  EXPECT_EQ(m_col.m_calls, std::vector<std::wstring>{L"RecoverAlbum"});
  card->Destroy();
}

TEST_F(MovieTemplateClicksTest, NotInterestedDropsTheItemOnceAndAsksForFeedback) {
  struct Case {
    const wchar_t* recItem;
    const wchar_t* request;
  };
  // Without a "_rec_item_id" the item leaves the data and no request goes out.
  const Case kCases[] = {{L"r1", L"OnFeedbackVideoRequest t|g|r1|z9"}, {L"", nullptr}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.recItem));
    CComPtr<IRkData> item = PlacedItem(L"c1", 1);
    item->SetString(L"_rec_item_id", c.recItem);
    item->SetString(L"_rec_item_type", L"t");
    item->SetString(L"_rec_tag_id", L"g");
    item->SetString(L"ztid", L"z9");
    CComPtr<IRkData> spList;
    // The list is fetched before the click, because afterwards the item no longer has a parent to
    // ask.
    item->GetParent(&spList);
    auto card = Make(2, item, 3, 1);
    card->OnBriefWndNoInterest();
    // The item was placed at index 1, so the list began with two children; one left means that
    // exactly one was removed.
    EXPECT_EQ(spList->GetChildCount(), 1);
    const std::vector<std::wstring> expected =
        c.request ? std::vector<std::wstring>{c.request} : std::vector<std::wstring>{};
    EXPECT_EQ(m_col.m_calls, expected);
    EXPECT_EQ(UserActions(), std::vector<std::wstring>{L"hover_brief|||不感兴趣|click|hover_brief"});
    // A second click finds the item outside any list: nothing more happens.
    card->OnBriefWndNoInterest();
    EXPECT_EQ(spList->GetChildCount(), 1);
    EXPECT_EQ(m_col.m_calls, expected);
    card->Destroy();
  }
}

// A feed card's own button asks the column to drop the item at the item's
// list index (not the card's index); the data and reports stay as they are.
TEST_F(MovieTemplateClicksTest, AFeedCardsNotInterestedButtonAsksTheColumnToDropItsItem) {
  for (int kind : {52, 53}) {
    SCOPED_TRACE(kind);
    CComPtr<IRkData> item = PlacedItem(L"c1", 2);
    // The item is at list index 2 and the card at index 5, so the expected "RemoveNoInterestItem
    // 2" can come only from the item's place in its list.
    auto card = Make(kind, item, 70, 5);
    IPwElement* pButton = card->GetElement(CE_btn_NoInsterest);
    ASSERT_NE(pButton, nullptr);
    pButton->SetHidden(FALSE);
    lx::plat::ClearStatisticReports();
    Click(*card, CE_btn_NoInsterest);
    // The pointer on its way in is a hover of the card as well.
    std::vector<std::wstring> calls = m_col.m_calls;
    std::erase(calls, L"UpdateFeedsRightCards");
    EXPECT_EQ(calls, std::vector<std::wstring>{L"RemoveNoInterestItem 2"});
    CComPtr<IRkData> spList;
    // The parent must still be there: the removal is left to the column, and the recording column
    // only notes the call.
    item->GetParent(&spList);
    EXPECT_TRUE(spList) << "the column drops the item, not the card";
    EXPECT_TRUE(UserActions().empty());
    card->Destroy();
  }
}

TEST_F(MovieTemplateClicksTest, BriefWindowClickCountsOnlyWithItsKeyAtTheStart) {
  struct Case {
    const wchar_t* text;
    const wchar_t* report;  // null: none
  };
  // The text after "=" becomes the report's element. In the second row the key is present but
  // starts at position 1, so a plain search for it would wrongly count the click.
  const Case kCases[] = {
      {L"CGameRecommendBriefWnd=点击下载", L"channel_page|tv|game_hover_brief|点击下载|click|游戏hover浮层页曝光"},
      {L"xCGameRecommendBriefWnd=点击下载", nullptr},
      {L"点击下载", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text));
    auto card = Make(54, PlacedItem(L"c1"));
    // The temporary CComBSTR lives until the call has returned and then frees its string, so the
    // test keeps ownership of the text.
    card->OnBriefWndClick(CComBSTR(c.text));
    EXPECT_EQ(UserActions(), c.report ? std::vector<std::wstring>{c.report} : std::vector<std::wstring>{});
    card->Destroy();
  }
}

TEST_F(MovieTemplateClicksTest, TicketOpensOnlyWebLinksWithTheChannelTag) {
  // Every click sends action report 248 and the "[fn]url" line.
  struct Case {
    const wchar_t* url;
    const wchar_t* opened;  // null: nothing opened
    bool bRefused;
  };
  // The tag is joined with "&" if the link already holds a "?", otherwise with "?". A link that
  // ends in a bare "?" therefore gets "?&ptag=". The scheme is compared without regard to case. An
  // empty link is neither opened nor logged as refused.
  const Case kCases[] = {
      {L"https://t.example/buy?a=1", L"5 https://t.example/buy?a=1&ptag=pc.client.channel", false},
      {L"http://t.example/buy", L"5 http://t.example/buy?ptag=pc.client.channel", false},
      {L"HTTPS://t.example/?", L"5 HTTPS://t.example/?&ptag=pc.client.channel", false},
      {L"javascript:alert(1)?x", nullptr, true},
      {L"file:///etc/passwd", nullptr, true},
      {L"", nullptr, false},
  };
  const std::wstring kLine = L"[CMovieTemplate::OnBtnExtend1Click]";
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.url));
    // Make clears reports and commands but not the navigated links, so these are reset for each
    // case.
    lx::plat::ResetMivoBase();
    CComPtr<IRkData> item = PlacedItem(L"c1");
    item->SetString(L"buy_url", c.url);
    item->SetString(L"cover_id", L"cv&1");
    auto card = Make(16, item);
    ASSERT_NE(card->GetTicketButton(), nullptr);
    // Capturing starts after the card is built, so only lines written by the click are counted.
    lx::plat::LogCapture log;
    EXPECT_EQ(lx::plat::PwPointerClick(card->GetTicketButton()), S_OK);
    EXPECT_EQ(lx::plat::NavigatedUrls(), c.opened ? std::vector<std::wstring>{c.opened} : std::vector<std::wstring>{});
    const auto action = TypedReports(2);
    EXPECT_EQ(action, std::vector<std::wstring>{L"cmd=190&actionid=248&actionstr=cv%261"});
    std::vector<std::wstring> lines;
    for (const auto& line : log.Lines()) {
      // Picks the lines that begin with the function's tag, and leaves out the refusal message,
      // which is counted separately below.
      if (line.text.rfind(kLine, 0) == 0 && line.text.find(L"not a web link") == std::wstring::npos)
        lines.push_back(line.text);
    }
    // Opened links are recorded as "5 " followed by the link, and substr(2) cuts off these two
    // characters. For an opened link the log shows the final address with the tag; otherwise it
    // shows the link as it came.
    const std::wstring logged = c.opened ? std::wstring(c.opened).substr(2) : std::wstring(c.url);
    EXPECT_EQ(lines, std::vector<std::wstring>{kLine + logged});
    EXPECT_EQ(log.Count(L"not a web link, refused"), c.bRefused ? 1u : 0u);
    card->Destroy();
  }
}

TEST_F(MovieTemplateClicksTest, CreatorHeadOpensTheAccountPageWithTheIdEncoded) {
  struct Case {
    const wchar_t* vh;
    const wchar_t* upload;
    const wchar_t* command;  // null: none
  };
  // "_vh_info" wins over "upload_kiro", which is used only when the first is empty, and its "u&2"
  // is sent as "u%262". With both empty nothing is opened, yet the click is still reported.
  const Case kCases[] = {{L"u1", L"u2", L"mivo://openAccountPage/accountId=u1"},
                         {L"", L"u&2", L"mivo://openAccountPage/accountId=u%262"},
                         {L"", L"", nullptr}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(lx::WideToUtf8(c.upload));
    CComPtr<IRkData> item = PlacedItem(L"c1");
    item->SetString(L"_vh_info", c.vh);
    item->SetString(L"upload_kiro", c.upload);
    auto card = Make(38, item);
    Click(*card, CE_txtVhName);
    EXPECT_EQ(Commands(), c.command ? std::vector<std::wstring>{c.command} : std::vector<std::wstring>{});
    EXPECT_EQ(UserActions(), std::vector<std::wstring>{L"channel_page|tv|内容区|账号头像点击|click|tv"});
    card->Destroy();
  }
}

TEST_F(MovieTemplateClicksTest, ShowMoreTileOpensItsCommandAndReportsClickAndPlay) {
  auto card = Make(2, PlacedItem(L"c1"), 3);
  card->SetShowMore(TRUE, L"mivo://openchannel/tab=tv");
  ASSERT_NE(card->GetElement(CE_button_showmore), nullptr);
  Click(*card, CE_button_showmore);
  Settle();
  EXPECT_EQ(Commands(), std::vector<std::wstring>{L"mivo://openchannel/tab=tv"});
  EXPECT_EQ(UserActions(), std::vector<std::wstring>{L"channel_page|tv|column_area|最后一页看更多_热门|click|tv"});
  // The poster report of the tile comes from a worker, so it is read after the Settle above, like
  // those of a played card.
  const auto reports = TypedReports(12);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(StartsWith(reports[0], L"cmd=2&"));
  // Unlike a play from the cover, which empties the host's source text, the tile leaves a filled
  // one that begins with "controlname=".
  EXPECT_TRUE(StartsWith(Kiro_GetSourceInfo().GetString(), L"controlname="));
  card->Destroy();
}

// The tile's link is the module's: only a web page or an allowed client
// command reaches the host callback or the opener; any other is logged.
TEST_F(MovieTemplateClicksTest, ShowMoreTileHandsOnlyAllowedLinksToTheHost) {
  lx::testing::CCommandRecordingHost host;
  ASSERT_TRUE(m_hMainDialog);
  const HANDLE hHost = lx_videostore::RegisterHostCallback(&host);
  // The card finds the host through this window property, so the handle has to be registered first
  // and then set on the main dialog.
  SetPropW(m_hMainDialog, kVideoStoreCallbackProp, hHost);
  struct Case {
    const wchar_t* link;
    bool bOpened;
  };
  // The client scheme alone is not enough: the command name must be an allowed one, and it is
  // compared whole, so "ssox" does not pass for "sso".
  const Case cases[] = {
      {L"javascript:alert(1)", false},
      {L"file:///etc/passwd", false},
      {L"mivo://unknowncmd/x=1", false},
      {L"mivo://download/vbarid=c1", false},
      {L"mivo://ssox/a=1", false},
      {L"", false},
      {L"https://v.example.com/more?id=1", true},
      {L"mivo://openchannel/tab=tv", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.link));
    auto card = Make(2, PlacedItem(L"c1"), 3);
    card->SetShowMore(TRUE, c.link);
    host.opened.clear();
    m_log.Clear();
    // The element may be missing for some links, the empty one for instance, so the click is
    // conditional; the Click helper would fail the test.
    if (CComPtr<IPwElement> e = card->GetElement(CE_button_showmore)) lx::plat::PwPointerClick(e);
    Settle();
    const std::vector<std::wstring> expected = c.bOpened ? std::vector<std::wstring>{c.link} : std::vector<std::wstring>{};
    EXPECT_EQ(host.opened, expected);
    // An allowed link reaches both the registered host and the opener, and any other link reaches
    // neither.
    EXPECT_EQ(Commands(), expected);
    // The empty link is dropped silently; only a link that has text and is turned away leaves this
    // line in the log.
    EXPECT_EQ(m_log.Contains(L"[CMovieTemplate::OnShowMoreClick] refused command = "), !c.bOpened && *c.link);
    card->Destroy();
  }
  // The property is removed before the handle is unregistered, so the dialog does not point to a
  // handle that is no longer valid. Both must happen before the host, a local object, goes out of
  // scope.
  SetPropW(m_hMainDialog, kVideoStoreCallbackProp, nullptr);
  lx_videostore::UnregisterHostCallback(hHost);
}

TEST_F(MovieTemplateClicksTest, PreviewButtonMarksTheCardAndTellsTheColumn) {
  // Column mode 48 keeps the start button shown and the subtitle's colour.
  // Outside it (a pooled card that kept its button, bound again in mode 41
  // and shown by its playing look) the button goes away, as it does while
  // playing, and the subtitle takes the highlight too.
  struct Case {
    int rebindMode;  // 0: stays in mode 48
    DWORD title;
    bool subtitleColoured;
    bool hiddenAfter;
  };
  // A colour unlike either highlight, so that an untouched subtitle can be told from a coloured
  // one.
  const DWORD kSubtitleBefore = 0xFF123456;
  const Case kCases[] = {
      {0, 0xFFFF5C38, false, false},
      {41, 0xFFFF3150, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "rebound in mode " << c.rebindMode);
    auto card = Make(1, PlacedItem(L"c1", 3), 48, 3);
    ASSERT_NE(card->GetStartMovieButton(), nullptr);
    CComQIPtr<IPwElement> spStartElement(card->GetStartMovieButton());
    if (c.rebindMode) {
      // As in Make, the mode has to be on the column before the card is bound again, because
      // binding reads it.
      m_col.mode = c.rebindMode;
      ASSERT_EQ(card->ResetChannelList(PlacedItem(L"c2", 3), -1, 3, &m_rpage, &m_col, TRUE), 1);
      BOOL bHidden = FALSE;
      spStartElement->GetHidden(&bHidden);
      EXPECT_TRUE(bHidden) << "bound outside modes 48 and 41 with kind 28";
      // Binding in mode 41 has hidden the button; this call brings it back, so that there is
      // something to click.
      card->SetPlayingHighlight(FALSE);
      m_col.m_calls.clear();
      lx::plat::ClearStatisticReports();
    }
    // Despite its name this receives the hidden flag, so FALSE means that the button is visible.
    // It starts as TRUE, so a call that fails to set it stops the test.
    BOOL bShown = TRUE;
    spStartElement->GetHidden(&bShown);
    ASSERT_FALSE(bShown);
    CComQIPtr<IPwStatic> spSubtitle(card->GetElement(CE_txtSubtitle));
    ASSERT_TRUE(spSubtitle);
    spSubtitle->SetTextColor(kSubtitleBefore);
    EXPECT_EQ(lx::plat::PwPointerClick(spStartElement), S_OK);
    EXPECT_EQ(m_col.m_calls, std::vector<std::wstring>{L"OnStartMoviePreview 3"});
    EXPECT_EQ(UserActions(), std::vector<std::wstring>{L"channel_page|tv|movie_album|点击焦点图预览button|click|tv"});
    CComQIPtr<IPwStatic> spTitle(card->GetElement(CE_txtTitle));
    DWORD argb = 0;
    if (spTitle) spTitle->GetTextColor(&argb);
    EXPECT_EQ(argb, c.title);
    argb = 0;
    spSubtitle->GetTextColor(&argb);
    // In mode 48 the subtitle must still have the colour set before the click; after binding in
    // mode 41 it must have the title's highlight, 0xFFFF3150.
    EXPECT_EQ(argb, c.subtitleColoured ? c.title : kSubtitleBefore);
    BOOL bHidden = FALSE;
    spStartElement->GetHidden(&bHidden);
    EXPECT_EQ(bHidden != FALSE, c.hiddenAfter);
    ASSERT_NE(card->GetElement(CE_rectPanel), nullptr);
    BOOL bRectHidden = TRUE;
    card->GetElement(CE_rectPanel)->GetHidden(&bRectHidden);
    EXPECT_FALSE(bRectHidden);
    // The button keeps its pressed look, checked.
    CComPtr<IPwButton> spStart(card->GetStartMovieButton());
    ASSERT_TRUE(spStart);
    // Both results start with values that fail the checks below, so a getter that sets nothing
    // does not pass for a pressed and checked button.
    LONG nState = -1;
    BOOL bChecked = FALSE;
    spStart->GetState(&nState);
    spStart->GetChecked(&bChecked);
    EXPECT_EQ(nState, PwButton_Pressed);
    EXPECT_TRUE(bChecked);
    card->Destroy();
  }
}

// The expanded album of mode 41 shows its layout's own trailer button; the
// preview button is attached to kind 1 only, so it has none to click.
TEST_F(MovieTemplateClicksTest, ExpandedAlbumInModeFortyOneHasNoPreviewButton) {
  // Kind 28 is what matters here, not the mode: the kind 1 card of the test before keeps its
  // button even when it is bound again in mode 41.
  auto card = Make(28, PlacedItem(L"c1", 3), 41, 3);
  EXPECT_EQ(card->GetStartMovieButton(), nullptr);
  card->Destroy();
}

}  // namespace
