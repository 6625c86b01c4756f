// The rows of the rank list page, driven as the page drives them: made for
// an item type, created in the list, filled with records, clicked.
#include "basalt/testing/ParsedRecord.h"
#include "ChannelPages/RankChannelList/RankChannelListItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basalt/RkAssert.h"
#include "ChannelPages/RankChannelList/RankChannelListItemGame.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "ChannelPages/RankChannelList/RankChannelListItemHotsearch.h"
#include "ChannelPages/RankChannelList/RankChannelListItemTv.h"
#include "ChannelPages/RankChannelList/RankListTestSupport.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "platform/pw/PwTestSupport.h"
#include "mivobase/MivoBase.h"
#include "scrivo/LogSink.h"
#include "tallow/Config.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "tallow/CheckAdvise.h"

namespace {

using lx::testing::ParsedRecord;

using lx::testing::BackgroundColorOf;
using lx::testing::ImageOf;
using lx::testing::IsHidden;
using lx::testing::TextColorOf;
using lx::testing::TextOf;

// The page as a row sees it: head widths and click reports.
class RankRowPageDouble : public IRankChannelListPageCallback {
 public:
  void OnItemClick() override { ++m_nClicks; }
  // Widths exist for head columns 0, 1 and 3; any other index, 2 included, gives 0.
  int GetHeadColumnWidth(int nIndex) override { return nIndex == 0 ? m_nKeyword : nIndex == 1 ? m_nType : nIndex == 3 ? m_nTrend : 0; }
  int m_nClicks = 0;
  // Tests may change these widths after a row is made; the row reads them again when its column
  // count is set.
  int m_nKeyword = 333, m_nType = 359, m_nTrend = 68;
};

const std::wstring kPictures = lx::Utf8ToWide(std::string(LX_SOURCE_DIR) + "/host/catalog/pictures/");
// Three different files, so a test can tell by the path alone which picture an element shows.
const std::wstring kPoster = kPictures + L"1.jpg";
const std::wstring kAvatar1 = kPictures + L"tv_normal.png";
const std::wstring kAvatar2 = kPictures + L"tv_select.png";

// Gives each test a stack panel to put rows in and a page double to report to. The rows belong to
// the fixture and the tests work with plain pointers.
class RankRowTest : public lx::testing::RankListFixture {
 protected:
  void SetUp() override {
    RankListFixture::SetUp();
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwStackPanel), &m_spList.p)));
    ASSERT_TRUE(SUCCEEDED(m_spList->Create(m_spContainer, nullptr)));
    m_spList->SetAnchor(L"TOPLEFT,RIGHT");
  }
  void TearDown() override {
    // The rows go first, while their list still exists, because deleting a row takes its frame out
    // of the list.
    m_rows.clear();
    m_spList.Release();
    RankListFixture::TearDown();
  }
  // Makes a row, creates it in the list and keeps it. The returned pointer stays good when more
  // rows are added, since the vector moves its owners and not the rows; it ends with
  // m_rows.clear().
  template <typename Row>
  Row* MakeRow(int nItemType) {
    auto row = std::make_unique<Row>();
    Row* p = row.get();
    EXPECT_EQ(p->Create(m_spList, &m_page, nItemType), 1);
    m_rows.push_back(std::move(row));
    return p;
  }
  static CComPtr<IPwElement> In(CRankChannelListItem* pRow, const wchar_t* path) {
    return lx::testing::FindByPath(pRow->GetElement(), path);
  }
  // A missing element, or one that is not a button, reads as unchecked.
  static BOOL Checked(IPwElement* p) {
    CComQIPtr<IPwButton> sp(p);
    BOOL b = FALSE;
    if (sp) sp->GetChecked(&b);
    return b;
  }
  static LONG Width(IPwElement* p) {
    // Runs a layout pass first, so a width set just before the call is already applied.
    lx::plat::PwLayoutNow();
    SIZE size{};
    if (p) p->GetSize(&size);
    return size.cx;
  }

  CComPtr<IPwStackPanel> m_spList;
  RankRowPageDouble m_page;
  // Declared after m_page and the list, so rows that are still left are destroyed before both.
  std::vector<std::unique_ptr<CRankChannelListItem>> m_rows;
};

// The key is chosen in a fixed order. A type "10" record with a column_id gives that id with kind
// 3, else the cid gives kind 2, else the vid kind 1. In the third case the type is "1", so
// column_id 77 is passed over and the key is c1.
TEST_F(RankRowTest, TheFollowKeyIsTheColumnIdTheCidOrTheVid) {
  struct Case {
    const char* json;
    bool bHas;
    const wchar_t* key;
    int nType;
  };
  const Case cases[] = {
      {R"({"type":"10","column_id":"77","cid":"c1","vid":"v1"})", true, L"77", 3},
      {R"({"type":"10","cid":"c1","vid":"v1"})", true, L"c1", 2},
      {R"({"type":"1","column_id":"77","cid":"c1","vid":"v1"})", true, L"c1", 2},
      {R"({"vid":"v1"})", true, L"v1", 1},
      {R"({"title":"t"})", false, L"", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    CComBSTR key;
    // Starts at a value that no case expects, so the kind must be written even when there is no
    // key: the last case returns false and still sets 1.
    int nType = -1;
    EXPECT_EQ(CRankChannelListItem::GetFollowKey(ParsedRecord(c.json), key, nType), c.bHas);
    EXPECT_EQ(std::wstring(key.m_str ? key.m_str : L""), c.key);
    EXPECT_EQ(nType, c.nType);
  }
}

// The command uses the same order of ids as the follow key, with one parameter name for each kind
// of id.
TEST_F(RankRowTest, TheDownloadButtonSendsTheCommandOfTheRecordAndNothingForARecordWithoutIds) {
  struct Case {
    const char* json;
    const wchar_t* command;  // empty: nothing is sent
  };
  // A column_id of 0 counts as none, so the second record falls back to its cid. The id is
  // percent-encoded: "a&b=c#d" becomes "a%26b%3Dc%23d", or its "&" and "=" would read as further
  // parameters of the command.
  const Case cases[] = {
      {R"({"type":10,"column_id":12,"cid":"c1"})", L"mivo://download/columnid=12"},
      {R"({"type":10,"column_id":0,"cid":"c1"})", L"mivo://download/vbarid=c1"},
      {R"({"type":1,"column_id":12,"cid":"c1"})", L"mivo://download/vbarid=c1"},
      {R"({"vid":"v9"})", L"mivo://download/videoid=v9"},
      {R"({"cid":"a&b=c#d"})", L"mivo://download/vbarid=a%26b%3Dc%23d"},
      {R"({"vid":"v 1%"})", L"mivo://download/videoid=v%201%25"},
      {R"({"title":"none"})", L""},
  };
  auto* pRow = MakeRow<CRankChannelListItem_Tv>(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // One row serves all cases, so the commands of the case before are dropped before the next
    // click.
    lx::plat::ClearOpenMivoCommands();
    pRow->SetItemData(ParsedRecord(c.json), 1, 7, &m_owner);
    ASSERT_EQ(lx::testing::Click(In(pRow, L"btn_download")), S_OK);
    const auto commands = Commands();
    if (*c.command) {
      ASSERT_EQ(commands.size(), 1u);
      EXPECT_EQ(commands[0], c.command);
    } else {
      // A record without ids still takes the click, as the assertion on Click shows, but sends no
      // command.
      EXPECT_TRUE(commands.empty());
    }
  }
}

TEST_F(RankRowTest, FollowAnswersForTheRowsKeyCheckItsButton) {
  // Logged in before the record is set, so that setting it asks for the follow state at once.
  lx::plat::SetLoginState(3, false);
  auto* pRow = MakeRow<CRankChannelListItem_Tv>(1);
  pRow->SetItemData(ParsedRecord(R"({"cid":"c1"})"), 1, 0, &m_owner);
  Settle();
  // The 2 is the key kind that GetFollowKey gives for a cid.
  EXPECT_EQ(lx::plat::FollowMgrCalls(), std::vector<std::wstring>{L"CheckFollow 2 c1"});
  EXPECT_FALSE(Checked(In(pRow, L"btn_add")));
  struct Case {
    const char* label;
    std::function<void()> act;
    BOOL bWant;
  };
  // The cases run in order, each from the look the one before left. In a check answer, state 1
  // means followed and 2 does not. The answer for c2 and the one with error 5 come while the
  // button is checked, so the TRUE they expect shows that they were ignored.
  const Case cases[] = {
      {"follow answer", [&] { pRow->OnFollow(0, 2, CComBSTR(L"c1"), 0); }, TRUE},
      {"check with state 2", [&] { pRow->OnCheck(0, 2, CComBSTR(L"c1"), 0, 2); }, FALSE},
      {"check with state 1", [&] { pRow->OnCheck(0, 2, CComBSTR(L"c1"), 0, 1); }, TRUE},
      {"another key", [&] { pRow->OnUnfollow(0, 2, CComBSTR(L"c2"), 0); }, TRUE},
      {"an error", [&] { pRow->OnUnfollow(0, 2, CComBSTR(L"c1"), 5); }, TRUE},
      {"unfollow answer", [&] { pRow->OnUnfollow(0, 2, CComBSTR(L"c1"), 0); }, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.act();
    EXPECT_EQ(Checked(In(pRow, L"btn_add")), c.bWant);
  }
}

TEST_F(RankRowTest, TheAddButtonFollowsUnfollowsOrAsksALoggedOutUserToLogIn) {
  auto* pRow = MakeRow<CRankChannelListItem_Tv>(1);
  pRow->SetItemData(ParsedRecord(R"({"cid":"c1"})"), 1, 0, &m_owner);
  ASSERT_EQ(lx::testing::Click(In(pRow, L"btn_add")), S_OK);
  // The test starts logged out, so the click opens the login dialog instead of sending a follow
  // request.
  EXPECT_EQ(Commands(), std::vector<std::wstring>{L"mivo://sso/login=1&parent=main"});
  EXPECT_TRUE(lx::plat::FollowMgrCalls().empty()) << "no follow request while logged out";
  lx::plat::SetLoginState(3, false);
  // The login notice makes the row ask for the state of the key it already shows. That is the
  // CheckFollow at the head of the list of calls below.
  pRow->OnLoginChange(3);
  Settle();
  // A failed answer leaves the look as it was: the click alone changes nothing.
  lx::plat::SetFollowErrorCode(7);
  ASSERT_EQ(lx::testing::Click(In(pRow, L"btn_add")), S_OK);
  EXPECT_FALSE(Checked(In(pRow, L"btn_add"))) << "the look waits for a successful answer";
  lx::plat::SetFollowErrorCode(0);
  ASSERT_EQ(lx::testing::Click(In(pRow, L"btn_add")), S_OK);
  EXPECT_TRUE(Checked(In(pRow, L"btn_add")));
  // The same failure again, now from the checked side: an unfollow that fails must leave the
  // button checked.
  lx::plat::SetFollowErrorCode(7);
  ASSERT_EQ(lx::testing::Click(In(pRow, L"btn_add")), S_OK);
  EXPECT_TRUE(Checked(In(pRow, L"btn_add"))) << "a two-state click is put back until the answer";
  lx::plat::SetFollowErrorCode(0);
  ASSERT_EQ(lx::testing::Click(In(pRow, L"btn_add")), S_OK);
  EXPECT_FALSE(Checked(In(pRow, L"btn_add")));
  // A failed request is listed like a successful one: one check, two follows and two unfollows,
  // the first of each pair having failed.
  EXPECT_EQ(lx::plat::FollowMgrCalls(), (std::vector<std::wstring>{L"CheckFollow 2 c1", L"Follow 2 c1", L"Follow 2 c1",
                                                                    L"Unfollow 2 c1", L"Unfollow 2 c1"}));
  // Logging out clears the look.
  lx::plat::SetFollowed(2, L"c1", true);
  // c1 is marked as followed in the manager first, so the refresh started here checks the button
  // again.
  pRow->OnLoginChange(3);
  Settle();
  EXPECT_TRUE(Checked(In(pRow, L"btn_add")));
  lx::plat::SetLoginState(0, false);
  // The look is read with no Settle() in between, so the row must clear the button within this
  // call.
  pRow->OnLoginChange(0);
  EXPECT_FALSE(Checked(In(pRow, L"btn_add")));
}

// The manager is made by the follow-state refresh only: while it is missing
// a click sends nothing, and the next refresh makes it.
// Only 0 is logged out: a state between counts as logged in.
TEST_F(RankRowTest, ALoginStateBetweenOutAndInFollowsOnTheClick) {
  // State 1 lies between logged out (0) and the 3 used elsewhere. The click must send Follow and
  // not open the login dialog.
  lx::plat::SetLoginState(1, false);
  auto* pRow = MakeRow<CRankChannelListItem_Tv>(1);
  pRow->SetItemData(ParsedRecord(R"({"cid":"c1"})"), 1, 0, &m_owner);
  Settle();
  ASSERT_EQ(lx::testing::Click(In(pRow, L"btn_add")), S_OK);
  Settle();
  EXPECT_TRUE(Commands().empty()) << "no login dialog";
  EXPECT_EQ(lx::plat::FollowMgrCalls(), (std::vector<std::wstring>{L"CheckFollow 2 c1", L"Follow 2 c1"}));
  EXPECT_TRUE(Checked(In(pRow, L"btn_add")));
}

TEST_F(RankRowTest, WithoutAFollowManagerTheAddButtonDoesNothingUntilTheNextRefresh) {
  lx::plat::SetLoginState(3, false);
  // With the class absent, the refresh that SetItemData starts cannot make the manager.
  lx::com::ClassRegistry::Instance().SetClassAbsent(kDromelModuleName, CLSID_FollowMgr, true);
  auto* pRow = MakeRow<CRankChannelListItem_Tv>(1);
  pRow->SetItemData(ParsedRecord(R"({"cid":"c1"})"), 1, 0, &m_owner);
  Settle();
  // The class is back before the click, so the empty list of calls shows that the click did not
  // try to make a manager, not that it tried and failed.
  lx::com::ClassRegistry::Instance().SetClassAbsent(kDromelModuleName, CLSID_FollowMgr, false);
  ASSERT_EQ(lx::testing::Click(In(pRow, L"btn_add")), S_OK);
  Settle();
  EXPECT_TRUE(lx::plat::FollowMgrCalls().empty()) << "the click makes no manager";
  EXPECT_FALSE(Checked(In(pRow, L"btn_add")));
  EXPECT_TRUE(Commands().empty());
  // No manager was made, so no sink may be left advised.
  EXPECT_EQ(lx::plat::AdviseBalance(L"CRankChannelListItem::CFollowMgrEvent"), 0);
  // A login notice is a refresh too. This one makes the manager and checks c1, and the same click
  // that did nothing before now follows.
  pRow->OnLoginChange(3);
  Settle();
  ASSERT_EQ(lx::testing::Click(In(pRow, L"btn_add")), S_OK);
  Settle();
  EXPECT_EQ(lx::plat::FollowMgrCalls(), (std::vector<std::wstring>{L"CheckFollow 2 c1", L"Follow 2 c1"}));
  EXPECT_TRUE(Checked(In(pRow, L"btn_add")));
}

TEST_F(RankRowTest, ARecordWithoutAKeyIsNeverShownFollowedAndItsClicksDoNothing) {
  lx::plat::SetLoginState(3, false);
  auto* pRow = MakeRow<CRankChannelListItem_Tv>(1);
  pRow->SetItemData(ParsedRecord(R"({"cid":"c1"})"), 1, 0, &m_owner);
  // The answer is handed to the row directly, to get a checked button that the next record must
  // clear.
  pRow->OnFollow(0, 2, CComBSTR(L"c1"), 0);
  ASSERT_TRUE(Checked(In(pRow, L"btn_add")));
  pRow->SetItemData(ParsedRecord(R"({"title":"x"})"), 1, 0, &m_owner);
  // Checked before Settle(), so it is SetItemData that clears the look and not a later answer.
  EXPECT_FALSE(Checked(In(pRow, L"btn_add"))) << "the look of the record before goes";
  Settle();
  // The first record has already caused a call, so the test compares counts instead of expecting
  // an empty list.
  const std::size_t nCalls = lx::plat::FollowMgrCalls().size();
  ASSERT_EQ(lx::testing::Click(In(pRow, L"btn_add")), S_OK);
  Settle();
  EXPECT_EQ(lx::plat::FollowMgrCalls().size(), nCalls);
  EXPECT_TRUE(Commands().empty());
}

// A row with no record asks the play helper all the same: it logs the
// missing record and sends nothing.
TEST_F(RankRowTest, AClickOnARowWithoutARecordSendsNothingAndTheHelperSaysWhy) {
  // The row is created but never given a record.
  auto* pRow = MakeRow<CRankChannelListItem_Tv>(1);
  lx::plat::LogCapture log;
  ASSERT_EQ(lx::testing::Click(In(pRow, L"titletxt")), S_OK);
  // The click report does not depend on a record: the page is told even though nothing opens.
  EXPECT_EQ(m_page.m_nClicks, 1);
  EXPECT_TRUE(Commands().empty());
  std::vector<std::wstring> texts;
  // Other code may log during the click, so only the lines of the play helper are kept.
  for (const lx::plat::LogLine& line : log.Lines())
    if (line.function == L"Kiro_PlayChannelItem") texts.push_back(line.text);
  EXPECT_EQ(texts, std::vector<std::wstring>{L"[Kiro_PlayChannelItem] leave, pItem == NULL "});
}

TEST_F(RankRowTest, HoverColoursTheRowExceptHotSearchRowsAndTheTitle) {
  struct Case {
    int nItemType;
    bool bColours;
  };
  // Kinds 3 and 5 are both hot-search rows, and neither changes its colour under the mouse.
  const Case cases[] = {{1, true}, {2, true}, {3, false}, {5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nItemType);
    // The casts give the branches a common type, because pointers to two different row classes do
    // not convert to each other.
    CRankChannelListItem* pRow = c.nItemType == 2   ? static_cast<CRankChannelListItem*>(MakeRow<CRankChannelListItem_Game>(2))
                                 : c.nItemType == 1 ? static_cast<CRankChannelListItem*>(MakeRow<CRankChannelListItem_Tv>(1))
                                                    : MakeRow<CRankChannelListItem_Hotsearch>(c.nItemType);
    pRow->SetItemData(ParsedRecord(R"({"cid":"c1","title":"t"})"), c.nItemType, 1, &m_owner);
    // Hot-search rows are compared with this colour, both while the mouse is over them and after
    // it has left.
    const DWORD before = BackgroundColorOf(pRow->GetElement());
    CComQIPtr<IPwMessageSupporter> spMsg(pRow->GetElement());
    tagBaseArg enter{};
    enter.uMsg = PwMsg::MouseEnter;
    spMsg->SendPwMessage(&enter, nullptr, nullptr);
    EXPECT_EQ(BackgroundColorOf(pRow->GetElement()), c.bColours ? 0xFF292929u : before);
    tagBaseArg leave{};
    leave.uMsg = PwMsg::MouseLeave;
    spMsg->SendPwMessage(&leave, nullptr, nullptr);
    // A colouring row leaves with a fixed colour, 0xFF1F1F1F, and not with the one it had before
    // the hover.
    EXPECT_EQ(BackgroundColorOf(pRow->GetElement()), c.bColours ? 0xFF1F1F1Fu : before);
  }
  auto* pTv = MakeRow<CRankChannelListItem_Tv>(1);
  pTv->SetItemData(ParsedRecord(R"({"cid":"c1","title":"t"})"), 1, 0, &m_owner);
  CComPtr<IPwElement> spTitle = In(pTv, L"titletxt");
  ASSERT_EQ(lx::testing::Hover(spTitle), S_OK);
  // The title has a hover colour of its own, which it drops again on leaving.
  EXPECT_EQ(TextColorOf(spTitle), 0xFFFF5C38u);
  ASSERT_EQ(lx::testing::Leave(spTitle), S_OK);
  EXPECT_EQ(TextColorOf(spTitle), 0xFFEEEEEEu);
}

TEST_F(RankRowTest, APosterHoverAsksTheChannelPageForTheBriefAndClicksOpenAfterTheReport) {
  auto* pRow = MakeRow<CRankChannelListItem_Tv>(1);
  pRow->SetItemData(ParsedRecord(R"({"cid":"c1","vid":"v1","title":"t"})"), 1, 0, &m_owner);
  ASSERT_EQ(lx::testing::Hover(In(pRow, L"imgMovie")), S_OK);
  // The brief request names the hovered element and the cid first.
  EXPECT_EQ(m_owner.m_briefs, std::vector<std::wstring>{L"imgMovie|c1|test|1|0|0"});
  ASSERT_EQ(lx::testing::Click(In(pRow, L"titletxt")), S_OK);
  EXPECT_EQ(m_page.m_nClicks, 1);
  ASSERT_EQ(Commands().size(), 1u);
  // A row without a channel page shows no brief and still opens.
  auto* pLone = MakeRow<CRankChannelListItem_Tv>(1);
  // A null channel page is allowed: the poster hover is then dropped, while the click still opens
  // the record.
  pLone->SetItemData(ParsedRecord(R"({"cid":"c2","title":"t"})"), 1, 0, nullptr);
  ASSERT_EQ(lx::testing::Hover(In(pLone, L"imgMovie")), S_OK);
  EXPECT_EQ(m_owner.m_briefs.size(), 1u);
  ASSERT_EQ(lx::testing::Click(In(pLone, L"imgMovie")), S_OK);
  // Commands are not cleared in this test, so 2 is one for each of the two clicks.
  EXPECT_EQ(Commands().size(), 2u);
}

// The index counts from 0 and the badge from 1: index 4 shows picture and number 5, and index 5 is
// the first place without either.
TEST_F(RankRowTest, TheFirstFivePlacesShowTheirBadgeAndTheRestNone) {
  struct Case {
    int nIndex;
    const wchar_t* picture;
    const wchar_t* number;
    double dSize;
    RECT margin;
  };
  // Only the first place has the larger number, size 21 with margins of 11 instead of 12 with 5.
  // The table ends at index 0 again, so a row that lost its badge at 5 and 30 must get it back in
  // full.
  const Case cases[] = {
      {0, L"@lumenkitres:videostorepanel\\RankPage\\1.svg", L"1", 21, {11, 0, 0, 11}},
      {1, L"@lumenkitres:videostorepanel\\RankPage\\2.svg", L"2", 12, {5, 0, 0, 5}},
      {4, L"@lumenkitres:videostorepanel\\RankPage\\5.svg", L"5", 12, {5, 0, 0, 5}},
      {5, L"", L"", 0, {}},
      {30, L"", L"", 0, {}},
      {0, L"@lumenkitres:videostorepanel\\RankPage\\1.svg", L"1", 21, {11, 0, 0, 11}},
  };
  auto* pTv = MakeRow<CRankChannelListItem_Tv>(1);
  auto* pGame = MakeRow<CRankChannelListItem_Game>(2);
  // Both row kinds go through the same table, as they share the badge.
  for (CRankChannelListItem* pRow : {static_cast<CRankChannelListItem*>(pTv), static_cast<CRankChannelListItem*>(pGame)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(pRow->GetKind()) + " index " + std::to_string(c.nIndex));
      pRow->SetItemData(ParsedRecord(R"({"cid":"c1","title":"t"})"), pRow->GetKind(), c.nIndex, &m_owner);
      EXPECT_EQ(ImageOf(In(pRow, L"rankpic")), c.picture);
      EXPECT_EQ(TextOf(In(pRow, L"rankNum")), c.number);
      // A size of 0 marks a place without a badge, where font and margin are not looked at.
      if (c.dSize == 0) continue;
      CComQIPtr<IPwStatic> spNum(In(pRow, L"rankNum").p);
      CComPtr<IPwFont> spFont;
      spNum->GetFont(&spFont);
      ASSERT_TRUE(spFont);
      CComBSTR face;
      double dSize = 0;
      LONG nWeight = 0;
      spFont->GetFaceName(&face);
      spFont->GetFontSize(&dSize);
      spFont->GetWeight(&nWeight);
      EXPECT_EQ(std::wstring(face.m_str), L"NumberOnly Bold");
      EXPECT_DOUBLE_EQ(dSize, c.dSize);
      EXPECT_EQ(nWeight, 400);
      RECT m{};
      In(pRow, L"rankNum")->GetMargin(&m);
      EXPECT_EQ(m.left, c.margin.left);
      EXPECT_EQ(m.bottom, c.margin.bottom);
    }
  }
}

TEST_F(RankRowTest, TheTvRowShowsTitleUpdateTextAndThePosterWhenItArrives) {
  auto* pRow = MakeRow<CRankChannelListItem_Tv>(1);
  // Ties the picture address to a local file, so the download ends with a known path.
  lx::plat::SetPictureFile(L"https://pic.lumenfold.test/rank/p1.jpg", kPoster);
  pRow->SetItemData(ParsedRecord(R"({"cid":"c1","title":"长歌行","second_title":"更新至3集","new_pic_hz_fixsize":"https://pic.lumenfold.test/rank/p1.jpg"})"),
                    1, 0, &m_owner);
  EXPECT_EQ(TextOf(In(pRow, L"titletxt")), L"长歌行");
  EXPECT_EQ(TextOf(In(pRow, L"subtitletxt")), L"更新至3集");
  EXPECT_EQ(ImageOf(In(pRow, L"imgMovie")), L"") << "the default picture shows until the poster is there";
  // The poster arrives only here; the check above ran before the answer could come in.
  Settle();
  EXPECT_EQ(ImageOf(In(pRow, L"imgMovie")), kPoster);
  // An empty title keeps the text shown.
  pRow->SetItemData(ParsedRecord(R"({"cid":"c2"})"), 1, 1, &m_owner);
  EXPECT_EQ(TextOf(In(pRow, L"titletxt")), L"长歌行");
}

TEST_F(RankRowTest, TheGameRowKeepsOnlyTheAccountOfItsRecord) {
  auto* pRow = static_cast<CRankChannelListItem_Game*>(MakeRow<CRankChannelListItem_Game>(2));
  struct Case {
    const char* json;
    const wchar_t* account;
    bool bSubscribeShown;
  };
  // "_vh_info" is preferred and "upload_kiro" is used when it is missing. The last record has both
  // and gives acc4. The third has neither, which must clear acc2 from the record before and hide
  // the button.
  const Case cases[] = {
      {R"({"cid":"g1","_vh_info":"acc1","nick":"小明"})", L"acc1", true},
      {R"({"cid":"g2","upload_kiro":"acc2"})", L"acc2", true},
      {R"({"cid":"g3"})", L"", false},
      {R"({"cid":"g4","_vh_info":"acc4","upload_kiro":"acc5"})", L"acc4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    pRow->SetItemData(ParsedRecord(c.json), 2, 3, &m_owner);
    EXPECT_EQ(std::wstring(pRow->GetAccountId().m_str ? pRow->GetAccountId().m_str : L""), c.account);
    EXPECT_EQ(!IsHidden(In(pRow, L"btn_subscribe")), c.bSubscribeShown);
    lx::plat::ClearOpenMivoCommands();
    // The head icon opens the page of the account the row holds now, or sends nothing when it
    // holds none.
    ASSERT_EQ(lx::testing::Click(In(pRow, L"headicon")), S_OK);
    if (*c.account)
      EXPECT_EQ(Commands(), std::vector<std::wstring>{std::wstring(L"mivo://openAccountPage/accountId=") + c.account});
    else
      EXPECT_TRUE(Commands().empty());
  }
  // The nickname came with the first record only and is still shown three records later, unlike
  // the account, which is replaced each time.
  EXPECT_EQ(TextOf(In(pRow, L"subtitletxt")), L"小明") << "an empty nickname keeps the one shown";
}

// The account goes with the record the row keeps: a later record naming
// none, or one the row does not take (item type 0), never subscribes an
// account other than the shown record's.
TEST_F(RankRowTest, TheSubscribeButtonActsOnlyOnTheShownRecordsAccount) {
  lx::plat::SetLoginState(3, false);
  auto* pRow = static_cast<CRankChannelListItem_Game*>(MakeRow<CRankChannelListItem_Game>(2));
  pRow->SetItemData(ParsedRecord(R"({"cid":"g1","_vh_info":"acc1"})"), 2, 0, &m_owner);
  // The row held acc1 until this record, so a row that kept the old account would subscribe it on
  // the click below.
  pRow->SetItemData(ParsedRecord(R"({"cid":"g3"})"), 2, 0, &m_owner);
  Settle();
  EXPECT_TRUE(IsHidden(In(pRow, L"btn_subscribe")));
  // The button is hidden, so the result of the click is not checked, only that no subscription
  // follows.
  lx::testing::Click(In(pRow, L"btn_subscribe"));
  Settle();
  EXPECT_TRUE(lx::plat::SubscribedIds().empty()) << "the row shows g3, which names no account";

  pRow->SetItemData(ParsedRecord(R"({"cid":"g1","_vh_info":"acc1"})"), 2, 0, &m_owner);
  // Item type 0 makes the row refuse the record: it goes on showing g1, and the account must stay
  // acc1 along with it.
  pRow->SetItemData(ParsedRecord(R"({"cid":"g9","_vh_info":"acc9"})"), 0, 0, &m_owner);
  Settle();
  EXPECT_EQ(std::wstring(pRow->GetAccountId().m_str ? pRow->GetAccountId().m_str : L""), L"acc1");
  ASSERT_EQ(lx::testing::Click(In(pRow, L"btn_subscribe")), S_OK);
  Settle();
  EXPECT_EQ(lx::plat::SubscribedIds(), std::vector<std::wstring>{L"acc1"}) << "the row still shows g1";
}

TEST_F(RankRowTest, ALoggedOutSubscribeAsksForTheLoginAndSubscribesAfterIt) {
  auto* pRow = static_cast<CRankChannelListItem_Game*>(MakeRow<CRankChannelListItem_Game>(2));
  pRow->SetItemData(ParsedRecord(R"({"cid":"g1","_vh_info":"acc1"})"), 2, 0, &m_owner);
  // The test starts logged out, so this click may only open the login; the account waits for the
  // login to succeed.
  ASSERT_EQ(lx::testing::Click(In(pRow, L"btn_subscribe")), S_OK);
  EXPECT_EQ(Commands(), std::vector<std::wstring>{L"mivo://sso/login=1&parent=main"});
  EXPECT_TRUE(lx::plat::SubscribedIds().empty());
  // OnLoginChange is not called here. The login must reach the waiting subscription without help
  // from the test.
  lx::plat::SetLoginState(3, true);
  Settle();
  EXPECT_EQ(lx::plat::SubscribedIds(), std::vector<std::wstring>{L"acc1"}) << "no second click needed";
  EXPECT_TRUE(Checked(In(pRow, L"btn_subscribe")));
}

// A logged-out click hands the login helper whatever account the row has,
// an empty one too: the helper starts listening to logins either way.
TEST_F(RankRowTest, ALoggedOutSubscribeWithoutAnAccountStillGoesToTheLoginHelper) {
  auto* pRow = static_cast<CRankChannelListItem_Game*>(MakeRow<CRankChannelListItem_Game>(2));
  pRow->SetItemData(ParsedRecord(R"({"cid":"g3"})"), 2, 0, &m_owner);
  CComPtr<IPwElement> spButton = In(pRow, L"btn_subscribe");
  ASSERT_TRUE(IsHidden(spButton));
  // The row hides the button for a record without an account, so the test shows it by hand before
  // clicking.
  spButton->SetHidden(FALSE);
  const auto nAdvised = lx::plat::LoginSinkCount();
  ASSERT_EQ(lx::testing::Click(spButton), S_OK);
  EXPECT_EQ(Commands(), std::vector<std::wstring>{L"mivo://sso/login=1&parent=main"});
  // One more login sink proves that the helper was called and is now waiting, even with an empty
  // account.
  EXPECT_EQ(lx::plat::LoginSinkCount(), nAdvised + 1);
  // The login wakes the helper, which then has no account to send.
  lx::plat::SetLoginState(3, true);
  Settle();
  EXPECT_TRUE(lx::plat::SubscribedIds().empty()) << "no account to subscribe";
}

TEST_F(RankRowTest, SubscribeAnswersSetTheButtonAndItsColours) {
  lx::plat::SetLoginState(3, false);
  auto* pRow = static_cast<CRankChannelListItem_Game*>(MakeRow<CRankChannelListItem_Game>(2));
  pRow->SetItemData(ParsedRecord(R"({"cid":"g1","_vh_info":"acc1"})"), 2, 0, &m_owner);
  Settle();
  // Setting a record while logged in asks once for the state of its account.
  EXPECT_EQ(lx::plat::SubscriptionCalls(), std::vector<std::wstring>{L"CheckSubscription acc1"});
  CComQIPtr<IPwButton> spButton(In(pRow, L"btn_subscribe").p);
  // Reads the caption colours for the normal, hover and pressed looks, in that order.
  auto colours = [&] {
    DWORD n = 0, h = 0, p = 0;
    spButton->GetCaptionColor(PwButton_Normal, &n);
    spButton->GetCaptionColor(PwButton_Hover, &h);
    spButton->GetCaptionColor(PwButton_Pressed, &p);
    return std::vector<DWORD>{n, h, p};
  };
  // The two sets are mirror images: the colour that a checked button has at rest is the one an
  // unchecked button has under the mouse and when pressed.
  const std::vector<DWORD> kChecked{0xFFFF5C38, 0xFFFFFFFF, 0xFFFFFFFF}, kUnchecked{0xFFFFFFFF, 0xFFFF5C38, 0xFFFF5C38};
  lx::plat::SetSubscriptionErrorCode(3);
  ASSERT_EQ(lx::testing::Click(spButton), S_OK);
  EXPECT_FALSE(Checked(spButton)) << "the look waits for a successful answer";
  lx::plat::SetSubscriptionErrorCode(0);
  ASSERT_EQ(lx::testing::Click(spButton), S_OK);
  EXPECT_TRUE(Checked(spButton));
  EXPECT_EQ(colours(), kChecked);
  // The list holds each request that was sent, so acc1 is there twice: once for the answer with
  // error 3 and once for the one that succeeded.
  EXPECT_EQ(lx::plat::SubscribedIds(), (std::vector<std::wstring>{L"acc1", L"acc1"}));
  // Checked: the click unsubscribes; the colours stay until the next hover.
  ASSERT_EQ(lx::testing::Leave(spButton), S_OK);
  // The answer is handed over directly, with the mouse already away from the button. It unchecks
  // the button at once but leaves the colours of the checked look.
  pRow->OnUnSubscription(CComBSTR(L"acc1"), 0);
  EXPECT_FALSE(Checked(spButton));
  EXPECT_EQ(colours(), kChecked) << "kept until the next hover";
  // The hover brings the colours into step with the unchecked look.
  ASSERT_EQ(lx::testing::Hover(spButton), S_OK);
  EXPECT_EQ(colours(), kUnchecked);
  pRow->OnSubscription(CComBSTR(L"acc2"), 0);
  EXPECT_FALSE(Checked(spButton)) << "another account's answer";
  // The last argument is the state, and 1 means subscribed. Unlike the unsubscribe answer, this
  // one sets look and colours together.
  pRow->OnCheckSubscription(CComBSTR(L"acc1"), 0, 1);
  EXPECT_TRUE(Checked(spButton));
  EXPECT_EQ(colours(), kChecked);
  ASSERT_EQ(lx::testing::Click(spButton), S_OK);
  EXPECT_FALSE(Checked(spButton));
  // Subscribe requests are kept in SubscribedIds, so here only the first check and the click on
  // the checked button appear.
  EXPECT_EQ(lx::plat::SubscriptionCalls(),
            (std::vector<std::wstring>{L"CheckSubscription acc1", L"Unsubscribe acc1"}));
  // Logged out: unchecked on the next refresh, whatever the manager says.
  pRow->OnCheckSubscription(CComBSTR(L"acc1"), 0, 1);
  lx::plat::SetLoginState(0, false);
  // Read without Settle(): the button is unchecked within the call, although the answer before had
  // reported a subscription.
  pRow->OnLoginChange(0);
  EXPECT_FALSE(Checked(spButton));
}

// A subscribed row reads "已订阅", an unsubscribed one "订阅".
TEST_F(RankRowTest, ASubscribedRowReadsSubscribed) {
  lx::plat::SetLoginState(3, false);
  auto* pRow = static_cast<CRankChannelListItem_Game*>(MakeRow<CRankChannelListItem_Game>(2));
  pRow->SetItemData(ParsedRecord(R"({"cid":"g1","_vh_info":"acc1"})"), 2, 0, &m_owner);
  Settle();
  CComQIPtr<IPwButton> spButton(In(pRow, L"btn_subscribe").p);
  ASSERT_TRUE(spButton);
  auto caption = [&] {
    CComBSTR text;
    spButton->GetCaption(&text);
    return std::wstring(text.m_str ? text.m_str : L"");
  };
  struct Case {
    LONG nSubscribed;
    const wchar_t* caption;
  };
  // Goes to unsubscribed and back on one row, so the caption has to change in both directions.
  const Case cases[] = {{1, L"已订阅"}, {0, L"订阅"}, {1, L"已订阅"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nSubscribed);
    // The caption follows the answer at once, with no hover needed.
    pRow->OnCheckSubscription(CComBSTR(L"acc1"), 0, c.nSubscribed);
    EXPECT_EQ(Checked(spButton), c.nSubscribed == 1);
    EXPECT_EQ(caption(), c.caption);
  }
}

TEST_F(RankRowTest, TheAvatarShowsOnlyForARecordWithAnAvatarAndReusesItsElement) {
  lx::plat::SetPictureFile(L"https://pic.lumenfold.test/head/a1.png", kAvatar1);
  lx::plat::SetPictureFile(L"https://pic.lumenfold.test/head/a2.png", kAvatar2);
  auto* pRow = static_cast<CRankChannelListItem_Game*>(MakeRow<CRankChannelListItem_Game>(2));
  // Settle() has to follow, since the avatar element is looked for only after its picture has
  // arrived.
  pRow->SetItemData(ParsedRecord(R"({"cid":"g1","avatar":"https://pic.lumenfold.test/head/a1.png"})"), 2, 0, &m_owner);
  Settle();
  // The avatar is a picture cut to a circle of 19 x 19, two pixels into the head icon.
  CComPtr<IPwElement> spFirst = lx::testing::FindByPath(pRow->GetElement(), L"headicon/imgMovieEllipse");
  // The query succeeds only for the round image control; a plain image element would leave
  // spEllipse empty.
  CComQIPtr<ILxEllipseImageStatic> spEllipse(spFirst.p);
  ASSERT_TRUE(spEllipse) << "a round avatar, not a square picture";
  auto pathOf = [](ILxEllipseImageStatic* p) {
    CComBSTR bstr;
    p->GetImagePath(&bstr);
    return std::wstring(bstr.m_str ? bstr.m_str : L"");
  };
  EXPECT_EQ(pathOf(spEllipse), kAvatar1);
  SIZE size{};
  spFirst->GetSize(&size);
  EXPECT_EQ(size.cx, 19);
  EXPECT_EQ(size.cy, 19);
  pRow->SetItemData(ParsedRecord(R"({"cid":"g2","avatar":"https://pic.lumenfold.test/head/a2.png"})"), 2, 1, &m_owner);
  Settle();
  // spFirst keeps the first element alive, so an equal pointer means the same element and not a
  // new one at a reused address.
  EXPECT_EQ(lx::testing::FindByPath(pRow->GetElement(), L"headicon/imgMovieEllipse").p, spFirst.p) << "the same element";
  // Read through the control taken earlier: the second record changes its picture and does not add
  // another.
  EXPECT_EQ(pathOf(spEllipse), kAvatar2);
}

TEST_F(RankRowTest, HotSearchRowsColourTheirPlaceAndAlternateTheirBackground) {
  struct Case {
    int nIndex;
    const wchar_t* number;
    DWORD colour, background;
  };
  // The first three places each have a colour of their own, and from the fourth on it is
  // 0xFF666666. The background goes by the index: even ones get 0xFF292929, odd ones 0xFF1F1F1F,
  // so index 10 reads "11" on 0xFF292929.
  const Case cases[] = {{0, L"1", 0xFFFF183E, 0xFF292929}, {1, L"2", 0xFFFF920B, 0xFF1F1F1F},
                        {2, L"3", 0xFFFFB821, 0xFF292929}, {3, L"4", 0xFF666666, 0xFF1F1F1F},
                        {10, L"11", 0xFF666666, 0xFF292929}};
  auto* pRow = MakeRow<CRankChannelListItem_Hotsearch>(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nIndex);
    pRow->SetItemData(ParsedRecord(R"({"title":"关键词"})"), 3, c.nIndex, &m_owner);
    EXPECT_EQ(TextOf(In(pRow, L"numberText")), c.number);
    EXPECT_EQ(TextColorOf(In(pRow, L"numberText")), c.colour);
    EXPECT_EQ(BackgroundColorOf(In(pRow, L"rootContainer")), c.background);
  }
}

TEST_F(RankRowTest, TheHeatBarIsFilledToTheHeatOfTheRecord) {
  struct Case {
    int nColumns;
    const char* extra;
    LONG bar, fill;
  };
  // The fill is the bar width times the level over 100, cut to a whole number: 231 * 50 / 100 is
  // 115.5 and gives 115. A missing level counts as 60 (138), while text, a negative number or one
  // too large gives 0. " 20%" reads as 20 (46). A level of 150 is not capped and gives 346, wider
  // than the bar.
  const Case cases[] = {
      {6, R"(,"hotLevel":"50")", 231, 115}, {4, R"(,"hotLevel":"50")", 231, 115},
      {7, R"(,"hotLevel":"50")", 454, 227}, {8, R"(,"hotLevel":"50")", 454, 227},
      {6, "", 231, 138},                    {6, R"(,"hotLevel":"0")", 231, 0},
      {6, R"(,"hotLevel":"150")", 231, 346}, {6, R"(,"hotLevel":"-30")", 231, 0},
      {6, R"(,"hotLevel":"abc")", 231, 0},  {6, R"(,"hotLevel":"99999999999")", 231, 0},
      {6, R"(,"hotLevel":" 20%")", 231, 46},
  };
  auto* pRow = MakeRow<CRankChannelListItem_Hotsearch>(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nColumns) + c.extra);
    pRow->ShowHotLevel(TRUE);
    pRow->SetItemData(ParsedRecord(std::string(R"({"title":"k")") + c.extra + "}"), 3, 0, &m_owner);
    // Set after the record, so the fill has to be worked out again for the new bar: 231 wide at 4
    // and 6 columns, 454 at 7 and 8.
    pRow->SetColumnCount(c.nColumns);
    EXPECT_EQ(Width(In(pRow, L"hotBg")), c.bar);
    // A fill of 0 hides the element, so its width is compared only when it is shown.
    EXPECT_EQ(IsHidden(In(pRow, L"hotFront")), c.fill == 0) << "an empty bar shows no fill";
    if (c.fill > 0) { EXPECT_EQ(Width(In(pRow, L"hotFront")), c.fill); }
  }
  // Counts outside 4 to 8 change nothing.
  pRow->SetColumnCount(9);
  EXPECT_EQ(Width(In(pRow, L"hotBg")), 231);
}

TEST_F(RankRowTest, TheRowSizesItsColumnsToTheHeads) {
  auto* pRow = MakeRow<CRankChannelListItem_Hotsearch>(3);
  pRow->SetItemData(ParsedRecord(R"({"title":"k","hotLevel":"50"})"), 3, 0, &m_owner);
  // The heads change after the row was made and filled, so the row must read them again when the
  // column count is set.
  m_page.m_nKeyword = 433;
  m_page.m_nType = 475;
  m_page.m_nTrend = 102;
  pRow->SetColumnCount(8);
  // The text gives up 62 of its head's width, 433 - 62 = 371, and part of that space is the right
  // margin of 35 checked below. The type column gives up 35, 475 - 35 = 440, and the trend column
  // takes its head's 102 unchanged.
  EXPECT_EQ(Width(In(pRow, L"titleText")), 433 - 62);
  EXPECT_EQ(Width(In(pRow, L"typeContainer")), 475 - 35);
  EXPECT_EQ(Width(In(pRow, L"TrendPanel")), 102);
  RECT m{};
  In(pRow, L"titleText")->GetMargin(&m);
  EXPECT_EQ(m.right, 35);
}

TEST_F(RankRowTest, TheTrendArrowFollowsTheSignOfTheTrend) {
  struct Case {
    const char* extra;
    const wchar_t* picture;
  };
  const wchar_t* kZero = L"@lumenkitres:VideoStorePanel\\RankPage\\chaneImg0.svg";
  // One row runs through the list, so each picture must also replace the one before. A missing
  // trend shows the zero picture, but an empty text keeps what is there: the last case shows the
  // up picture only because " +7x" set it. Leading blanks, a plus sign and trailing letters do not
  // disturb the sign, and "-0" is zero.
  const Case cases[] = {
      {R"(,"trend":"12")", L"@lumenkitres:VideoStorePanel\\RankPage\\chaneImg1.svg"},
      {R"(,"trend":"-3")", L"@lumenkitres:VideoStorePanel\\RankPage\\chaneImg-1.svg"},
      {R"(,"trend":"0")", kZero},
      {R"(,"trend":"12")", L"@lumenkitres:VideoStorePanel\\RankPage\\chaneImg1.svg"},
      {R"(,"trend":"abc")", kZero},
      {R"(,"trend":"-1")", L"@lumenkitres:VideoStorePanel\\RankPage\\chaneImg-1.svg"},
      {"", kZero},
      {R"(,"trend":"5")", L"@lumenkitres:VideoStorePanel\\RankPage\\chaneImg1.svg"},
      // Past the 32-bit range the sign still counts.
      {R"(,"trend":"99999999999")", L"@lumenkitres:VideoStorePanel\\RankPage\\chaneImg1.svg"},
      {R"(,"trend":"-99999999999")", L"@lumenkitres:VideoStorePanel\\RankPage\\chaneImg-1.svg"},
      {R"(,"trend":"2147483648")", L"@lumenkitres:VideoStorePanel\\RankPage\\chaneImg1.svg"},
      {R"(,"trend":"-0")", kZero},
      {R"(,"trend":" +7x")", L"@lumenkitres:VideoStorePanel\\RankPage\\chaneImg1.svg"},
      {R"(,"trend":"")", L"@lumenkitres:VideoStorePanel\\RankPage\\chaneImg1.svg"},  // empty keeps
  };
  auto* pRow = MakeRow<CRankChannelListItem_Hotsearch>(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    // The extra text goes in front of the closing brace, so each case is one record with or
    // without a trend.
    pRow->SetItemData(ParsedRecord(std::string(R"({"title":"k")") + c.extra + "}"), 3, 0, &m_owner);
    EXPECT_EQ(ImageOf(In(pRow, L"changeImg")), c.picture);
  }
}

TEST_F(RankRowTest, AKeywordClickOpensTheEncodedSearchPage) {
  // The keyword goes into the first of the three places and the other two are left empty, as the
  // end "&from=&t=" shows.
  lx::plat::SetLiveServerUrl(L"URL_SEARCH_RESULT_PAGE_NEW", L"https://so.lumenfold.test/search?q=%s&from=%s&t=%s");
  auto* pRow = MakeRow<CRankChannelListItem_Hotsearch>(3);
  // Holds a blank and an "&", which must become %20 and %26 or the "&" would end the q parameter.
  pRow->SetItemData(ParsedRecord(R"({"title":"长歌 & 行"})"), 3, 0, &m_owner);
  CComPtr<IPwElement> spTitle = In(pRow, L"titleText");
  ASSERT_EQ(lx::testing::Click(spTitle), S_OK);
  const std::wstring url = L"https://so.lumenfold.test/search?q=%E9%95%BF%E6%AD%8C%20%26%20%E8%A1%8C&from=&t=";
  // The finished address is encoded a second time, because it is itself a parameter of the
  // command. 65001 is the UTF-8 code page.
  EXPECT_EQ(Commands(), std::vector<std::wstring>{L"mivo://openWebpage/url=" +
                                                  std::wstring(base::FormUrlEncode(url.c_str(), 65001).GetString())});
  // Unlike the title of a TV row, which does report its click to the page.
  EXPECT_EQ(m_page.m_nClicks, 0) << "a keyword click sends no click report";
  ASSERT_EQ(lx::testing::Hover(spTitle), S_OK);
  EXPECT_EQ(TextColorOf(spTitle), 0xFFFF5C38u);
  ASSERT_EQ(lx::testing::Leave(spTitle), S_OK);
  EXPECT_EQ(TextColorOf(spTitle), 0xFFEEEEEEu);
  // An empty keyword opens nothing.
  lx::plat::ClearOpenMivoCommands();
  // The click goes by the new record, so the earlier keyword must not open again.
  pRow->SetItemData(ParsedRecord(R"({"title":""})"), 3, 0, &m_owner);
  ASSERT_EQ(lx::testing::Click(spTitle), S_OK);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(RankRowTest, TheSearchTemplateTakesOneToThreePlacesForTheKeyword) {
  struct Case {
    const wchar_t* templ;
    const wchar_t* url;  // null: nothing opens
  };
  // One to three "%s" are accepted, the first for the keyword and the others left empty. With none
  // there is no place for the keyword, and four are too many, so neither template opens a page.
  // "%d" stays in the address as it is.
  const Case cases[] = {
      {L"https://so.example/search?keyword=%s", L"https://so.example/search?keyword=%E5%89%A7"},
      {L"https://so.example/search?keyword=%s&from=%s", L"https://so.example/search?keyword=%E5%89%A7&from="},
      {L"https://so.example/s?k=%s&f=%s&c=%s", L"https://so.example/s?k=%E5%89%A7&f=&c="},
      // Any other "%" is text, never a format.
      {L"https://so.example/s?k=%s&x=%d", L"https://so.example/s?k=%E5%89%A7&x=%d"},
      {L"https://so.example/search", nullptr},
      {L"https://so.example/s?a=%s&b=%s&c=%s&d=%s", nullptr},
  };
  auto* pRow = MakeRow<CRankChannelListItem_Hotsearch>(3);
  // The record is set once, before any template, so the row must read the template at the click
  // and not when it is filled.
  pRow->SetItemData(ParsedRecord(R"({"title":"剧"})"), 3, 0, &m_owner);
  CComPtr<IPwElement> spTitle = In(pRow, L"titleText");
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.templ));
    lx::plat::ClearOpenMivoCommands();
    lx::plat::SetLiveServerUrl(L"URL_SEARCH_RESULT_PAGE_NEW", c.templ);
    ASSERT_EQ(lx::testing::Click(spTitle), S_OK);
    // Stays empty for a template that is refused, so one comparison covers both outcomes.
    std::vector<std::wstring> expected;
    if (c.url)
      expected.push_back(L"mivo://openWebpage/url=" + std::wstring(base::FormUrlEncode(c.url, 65001).GetString()));
    EXPECT_EQ(Commands(), expected);
  }
}

TEST_F(RankRowTest, DeletingARowThatNeverFollowedTakesItsFrameOutOfTheList) {
  // None of these rows gets a record, so no follow manager is involved when they are deleted.
  MakeRow<CRankChannelListItem_Tv>(1);
  MakeRow<CRankChannelListItem_Game>(2);
  MakeRow<CRankChannelListItem_Hotsearch>(3);
  LONG n = 0;
  m_spList->GetChildCount(&n);
  EXPECT_EQ(n, 3);
  const auto nAdvised = lx::plat::LoginSinkCount();
  // The destructor alone has to take the frames out, as Destroy() is not called.
  m_rows.clear();
  m_spList->GetChildCount(&n);
  EXPECT_EQ(n, 0);
  // Deleting the rows may remove login sinks but must not add any.
  EXPECT_LE(lx::plat::LoginSinkCount(), nAdvised);
}

// A row kind that keeps the base Destroy: a plain frame with a follow button.
class CBareRankRow : public CRankChannelListItem {
 public:
  CBareRankRow() : CRankChannelListItem(kRankItemTv) {}
  // The frame and its button are built and handed over with TakeRowFrame before the base Create
  // runs, so the base finds btn_add in place. Any failure on the way returns 0 and the base part
  // is skipped.
  int Create(IPwElement* pParent, IRankChannelListPageCallback* pCallback, int nItemType) override {
    // Like the three real row kinds, it reports 0 without a parent.
    if (!pParent) return 0;
    CComPtr<IPwElement> spFrame, spButton;
    if (FAILED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spFrame)) ||
        FAILED(spFrame->Create(pParent, nullptr)) ||
        FAILED(Util::Pw::CreateObject(__uuidof(IPwButton), __uuidof(IPwElement), &spButton)) ||
        FAILED(spButton->Create(spFrame, nullptr)) || FAILED(spButton->SetName(L"btn_add")) ||
        !TakeRowFrame(spFrame))
      return 0;
    return CRankChannelListItem::Create(pParent, pCallback, nItemType);
  }
};

// The base Destroy takes the row frame out of the list and unadvises the
// follow sink, once; the three row kinds leave it to their destructor, which
// undoes the same once.
TEST_F(RankRowTest, TheBaseDestroyUndoesTheRowAndTheRowKindsLeaveItToTheirDestructor) {
  struct Case {
    const char* label;
    // A function and not a finished row, so each row is made inside the loop, after the one before
    // is gone.
    std::function<CRankChannelListItem*()> make;
    bool bDestroyUndoes;
    int nAdvised;  // the hot-search row has no follow button
  };
  // Only the base kind is undone by Destroy(). The hot-search row expects no advised sink, which
  // makes its check on the list the telling one.
  const Case cases[] = {
      {"base", [this] { return MakeRow<CBareRankRow>(1); }, true, 1},
      {"tv", [this] { return MakeRow<CRankChannelListItem_Tv>(1); }, false, 1},
      {"game", [this] { return MakeRow<CRankChannelListItem_Game>(2); }, false, 1},
      {"hot search", [this] { return MakeRow<CRankChannelListItem_Hotsearch>(3); }, false, 0},
  };
  const std::wstring kSink = L"CRankChannelListItem::CFollowMgrEvent";
  // Needed for the sink counts: setting the record while logged in is what makes a row with a
  // follow button advise its sink.
  lx::plat::SetLoginState(3, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CRankChannelListItem* pRow = c.make();
    pRow->SetItemData(ParsedRecord(R"({"cid":"c1"})"), pRow->GetKind(), 0, &m_owner);
    Settle();
    LONG n = 0;
    m_spList->GetChildCount(&n);
    // Each pass ends with an empty list, so the one child is the row of this case.
    ASSERT_EQ(n, 1);
    ASSERT_EQ(lx::plat::AdviseBalance(kSink), c.nAdvised);
    pRow->Destroy();
    // The second call checks that nothing is undone twice: a repeated unadvise would take the
    // balance below zero.
    pRow->Destroy();
    m_spList->GetChildCount(&n);
    EXPECT_EQ(n, c.bDestroyUndoes ? 0 : 1);
    EXPECT_EQ(lx::plat::AdviseBalance(kSink), c.bDestroyUndoes ? 0 : c.nAdvised);
    // For the base kind the destructor comes after Destroy() has done the work and must not repeat
    // it. For the others it does the work itself.
    m_rows.clear();
    m_spList->GetChildCount(&n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(lx::plat::AdviseBalance(kSink), 0) << "unadvised once";
  }
}

// The TV row's own button holders take their buttons down while the row is
// still in the list, before the base row's teardown; the game row has only
// the base's holders, which let them go: they go with the row frame.
TEST_F(RankRowTest, ATvRowsOwnButtonHoldersDestroyTheButtonsBeforeTheBaseTeardown) {
  struct Case {
    int nItemType;
    // The number is 1 when the button dies with the row still in the list, and 0 when the row was
    // out already. The order differs as well: the TV row destroys btn_download first, the game row
    // btn_add.
    std::vector<std::wstring> destroyed;  // with the list's row count at that time
  } cases[] = {{1, {L"destroy:btn_download 1", L"destroy:btn_add 1"}},
               {2, {L"destroy:btn_add 0", L"destroy:btn_download 0"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nItemType);
    CRankChannelListItem* pRow =
        c.nItemType == 1 ? static_cast<CRankChannelListItem*>(MakeRow<CRankChannelListItem_Tv>(1))
                         : MakeRow<CRankChannelListItem_Game>(2);
    // Declared before the recorder that points to it, and it has to last until the rows are
    // deleted below.
    std::vector<std::wstring> log;
    auto recorder = pwtest::MakeStub<pwtest::CDestroyRecorder>(&log);
    recorder->onDestroy = [this, &log](IPwElement*) {
      LONG n = 0;
      m_spList->GetChildCount(&n);
      // The recorder has already added its entry when this runs, so the row count is appended to
      // the last line of the log.
      log.back() += L" " + std::to_wstring(n);
    };
    for (const wchar_t* name : {L"btn_add", L"btn_download"}) {
      CComPtr<IPwElement> sp = In(pRow, name);
      ASSERT_TRUE(sp);
      sp->AddDestroyListener(recorder);
    }
    // Runs both teardowns in full: the holders of the row kind first, then the base part with the
    // row frame.
    m_rows.clear();
    EXPECT_EQ(log, c.destroyed);
  }
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only groups these tests under a name of their own.
class RankRowEdgeTest : public RankRowTest {};

TEST_F(RankRowEdgeTest, AnAvatarFileForARecordWithoutAnAvatarTextIsNotShown) {
  // "Avatar" also reads "user_pic", so the picture is asked for; the file is
  // shown only for a record whose "avatar" text is set.
  lx::plat::SetPictureFile(L"https://pic.lumenfold.test/head/u1.png", kAvatar1);
  auto* pRow = static_cast<CRankChannelListItem_Game*>(MakeRow<CRankChannelListItem_Game>(2));
  pRow->SetItemData(ParsedRecord(R"({"cid":"g1","user_pic":"https://pic.lumenfold.test/head/u1.png"})"), 2, 0, &m_owner);
  Settle();
  // The request is checked first, so the missing avatar below cannot be explained by a picture
  // that was never asked for.
  const auto requests = lx::plat::PictureRequests();
  EXPECT_NE(std::find(requests.begin(), requests.end(), L"https://pic.lumenfold.test/head/u1.png"), requests.end());
  EXPECT_EQ(pRow->GetRoundAvatar(), nullptr);
}

// The hot-search layout has none of the seven standard children: each
// binding asserts in its wrapper and leaves its holder empty; the TV and game
// layouts have them all.
TEST_F(RankRowEdgeTest, EveryStandardChildMissingFromTheLayoutAssertsOnce) {
  struct Case {
    int nItemType;
    std::vector<std::wstring> files;
  };
  // The list is in the order the children are bound, so a change in that order fails the
  // comparison just as a missing assert does.
  const std::vector<std::wstring> kSeven = {L"PwWrapper/JtPwStatic",      L"PwWrapper/JtPwStatic",
                                            L"PwWrapper/JtPwImageStatic", L"PwWrapper/JtPwStatic",
                                            L"PwWrapper/JtPwImageStatic", L"PwWrapper/JtPwButton",
                                            L"PwWrapper/JtPwButton"};
  const Case cases[] = {{1, {}}, {2, {}}, {3, kSeven}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nItemType);
    std::vector<std::wstring> files;
    // Collects the file of each assert and returns 0 so that the code goes on. The handler refers
    // to a local list, so the old one must be back before the pass ends.
    auto old = lx::plat::SetRkAssertHandler([&files](const std::wstring&, const std::wstring& f, int) {
      files.push_back(f);
      return 0;
    });
    CRankChannelListItem* pRow = nullptr;
    if (c.nItemType == 1) pRow = MakeRow<CRankChannelListItem_Tv>(1);
    if (c.nItemType == 2) pRow = MakeRow<CRankChannelListItem_Game>(2);
    // MakeRow also expects Create to return 1, so seven missing children do not stop the row from
    // being built.
    if (c.nItemType == 3) pRow = MakeRow<CRankChannelListItem_Hotsearch>(3);
    // Put back before the checks that can leave the test early.
    lx::plat::SetRkAssertHandler(std::move(old));
    EXPECT_EQ(files, c.files);
    ASSERT_NE(pRow, nullptr);
    EXPECT_NE(pRow->GetElement(), nullptr);
  }
}

TEST_F(RankRowEdgeTest, ARowWithoutAParentIsNotBuiltAndStaysHarmless) {
  // Kept apart from m_rows, because MakeRow expects Create to succeed and here it has to return 0.
  std::vector<std::unique_ptr<CRankChannelListItem>> rows;
  rows.push_back(std::make_unique<CRankChannelListItem_Tv>());
  rows.push_back(std::make_unique<CRankChannelListItem_Game>());
  rows.push_back(std::make_unique<CRankChannelListItem_Hotsearch>());
  for (auto& row : rows) {
    SCOPED_TRACE(row->GetKind());
    EXPECT_EQ(row->Create(nullptr, &m_page, row->GetKind()), 0);
    EXPECT_EQ(row->GetElement(), nullptr);
    // These calls reach a row with no frame and no bound children. None of them may depend on
    // Create having worked.
    row->SetItemData(ParsedRecord(R"({"cid":"c1","title":"t","hotLevel":"50"})"), row->GetKind(), 0, &m_owner);
    row->SetColumnCount(6);
    row->ShowHotLevel(TRUE);
    row->OnLoginChange(3);
  }
  // Runs what the calls above may have queued while the rows still exist; after that the rows are
  // deleted without ever having had a frame.
  Settle();
  rows.clear();
  EXPECT_TRUE(Commands().empty());
}

}  // namespace
