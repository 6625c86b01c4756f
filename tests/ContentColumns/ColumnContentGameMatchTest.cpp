// The game match column of mode 54: where the row opens, the state buttons,
// the selection by hover and its poster row, tabs, the page buttons, the
// three button commands with hostile data, and the badge downloads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "dromel/PictureService.h"
#include "mivobase/MivoBase.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/OpenMivo.h"
#include "ContentColumns/ColumnContentGameMatch.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "PosterCards/MovieTemplate.h"
#include "PosterCards/MoviesControls.h"

namespace {

using namespace lx::testing;

// A null state or liveType leaves that key out of the record, while an empty string writes the key
// with no text. The two are different input for the column, and the state button cases use both.
struct MatchSpec {
  const wchar_t* state;
  const wchar_t* liveType = nullptr;  // null: no key
};

// module -> tab -> match item (record, then nVideos videos).
void AddTab(IRkData* pModule, const std::vector<MatchSpec>& matches, int nVideos = 3) {
  // Each call adds one more tab behind the tabs the module already has, so the first call fills
  // tab 0 and the next one tab 1.
  CComPtr<IRkData> spTab = MakeRecord(pModule);
  for (size_t j = 0; j < matches.size(); ++j) {
    CComPtr<IRkData> spItem = MakeRecord(spTab);
    // The match index goes into names and video ids, so a text tells which match it came from:
    // match 2 has the names L2 and R2 and the videos m2v0, m2v1 and so on. Numbering starts again
    // at 0 in each tab.
    const std::wstring n = std::to_wstring(j);
    CComPtr<IRkData> spRecord = MakeRecord(spItem, {{L"left_name", (L"L" + n).c_str()},
                                                    {L"right_name", (L"R" + n).c_str()},
                                                    {L"left_score", L"1"},
                                                    {L"right_score", L"2"},
                                                    {L"start_time", L"20:00"}});
    if (matches[j].state) spRecord->SetString(L"state", matches[j].state);
    if (matches[j].liveType) spRecord->SetString(L"liveType", matches[j].liveType);
    // The record must be made before the videos. It is child 0 of the item, where RecordOf looks
    // for it, and the videos follow from child 1, which is the offset the poster row is expected
    // to use.
    for (int v = 0; v < nVideos; ++v) MakeRecord(spItem, {{L"cid", (L"m" + n + L"v" + std::to_wstring(v)).c_str()}});
  }
}

CComPtr<IRkData> MakeModule(const std::vector<MatchSpec>& matches, int nVideos = 3) {
  CComPtr<IRkData> spModule = MakeRecord(nullptr);
  AddTab(spModule, matches, nVideos);
  return spModule;
}

// Returns the record inside the module, not a copy, so a test can change a bound match through it.
// Both the tab and the match must exist, since the children are followed without a check.
CComPtr<IRkData> RecordOf(IRkData* pModule, int tab, int match) {
  CComPtr<IRkData> spTab, spItem, spRecord;
  pModule->GetChildAt(tab, &spTab);
  spTab->GetChildAt(match, &spItem);
  spItem->GetChildAt(0, &spRecord);
  return spRecord;
}

class ColumnContentGameMatchTest : public ContentColumnFixture {
 protected:
  void SetUp() override {
    ContentColumnFixture::SetUp();
  }
  void TearDown() override {
    // The column was created inside m_spStack, so it goes while the base fixture is still set up.
    m_game.reset();
    ContentColumnFixture::TearDown();
  }
  // Creates, binds and lays out a column in one go. The key has to be set before Create; it comes
  // back as stag=stag1 in the play command. The forced layout at the end gives the elements their
  // sizes, so tests can read widths and scroll positions straight away. The result of Create is
  // not checked here, so a test about failed bindings calls Create itself.
  void Make(IRkData* pModule, int nColumns = 4) {
    m_game = std::make_unique<CColumnContentGameMatch>();
    m_game->SetColumnKey(L"stag1");
    m_game->Create(m_spStack, pModule, L"esports", nColumns, 2, &m_page, &m_column);
    m_game->Layout(nColumns);
    lx::plat::PwLayoutNow();
  }
  CComPtr<IPwElement> Item(int k) { return ChildAt(m_game->GetMatchList(), k); }
  CComPtr<IPwElement> In(int k, const wchar_t* name) { return FindIn(Item(k), name); }
  // The one state button shown, or "" when none.
  std::wstring ShownButton(int k) {
    // The names of all visible buttons are joined, so two shown at once give a text such as
    // btnLivebtnOrder that equals no expected name. Comparing with one name therefore also checks
    // that the other three are hidden.
    std::wstring shown;
    for (const wchar_t* name : {L"btnReback", L"btnLive", L"btnLiveWenzi", L"btnOrder"})
      if (!IsHidden(In(k, name))) shown += name;
    return shown;
  }
  // The index of the card whose LinesPanel is visible, or -1 when no card is marked. It reads the
  // elements rather than the column's own index, so the two can be compared.
  int Highlighted() {
    int n = -1;
    for (int k = 0; k < ChildCount(m_game->GetMatchList()); ++k)
      if (!IsHidden(In(k, L"LinesPanel"))) n = k;
    return n;
  }
  // The pointer has to enter the btnPanel inside the card, not the card itself. A failed ASSERT
  // leaves only this helper, so the calling test still runs on and checks the selection.
  void HoverMatch(int k) {
    CComPtr<IPwElement> spPanel = In(k, L"btnPanel");
    CComQIPtr<IPwEventSupporter> sp(spPanel.p);
    ASSERT_TRUE(sp);
    sp->FireEvent(PwEvent::PointerEnter, nullptr);
  }
  // Without a scroll view this gives 0, 0, the same as a row that has not been scrolled.
  POINT ScrollPos() {
    CComQIPtr<IPwScrollView> sp(m_game->GetScrollView());
    POINT pt{};
    if (sp) sp->GetScrollPos(&pt);
    return pt;
  }
  CContentPageDouble m_page{L"esports"};
  CContentColumnDouble m_column{54};
  // Declared after the two doubles, so it is destroyed before them. The column was given their
  // addresses in Create and must not outlive them.
  std::unique_ptr<CColumnContentGameMatch> m_game;
};

TEST_F(ColumnContentGameMatchTest, TheRowOpensAtTheLiveOrLatestFinishedMatch) {
  struct Case {
    std::vector<const wchar_t*> states;
    int index;
  };
  const Case cases[] = {
      {{L"2", L"2", L"0", L"0"}, 1}, {{L"2", L"1", L"0"}, 1}, {{L"0", L"0"}, 0},
      {{L"2", L"2", L"2"}, 2},       {{L"2", L"2", L"0", L"1"}, 1}, {{L"x", L"1"}, 1},
  };
  // A live match does not win everywhere: with 2, 2, 0, 1 the row opens at 1, the last finished
  // match before the one not started, although match 3 is live. With 0, 0 nothing has been played
  // and it opens at 0. The unknown state x is passed over for the live match after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.index));
    std::vector<MatchSpec> matches;
    for (const wchar_t* s : c.states) matches.push_back({s});
    CComPtr<IRkData> spModule = MakeModule(matches);
    Make(spModule);
    EXPECT_EQ(m_game->GetSelectedIndex(), c.index);
    EXPECT_EQ(Highlighted(), c.index);
    EXPECT_FALSE(m_game->IsLocatePending());
    m_game.reset();
  }
}

TEST_F(ColumnContentGameMatchTest, LocatingScrollsTheRowAndThePageButtonsFollow) {
  std::vector<MatchSpec> matches(10, MatchSpec{L"0"});
  for (int i = 0; i < 3; ++i) matches[static_cast<size_t>(i)].state = L"2";
  CComPtr<IRkData> spModule = MakeModule(matches);
  Make(spModule);
  // Four layout columns: the column is 820 x 300; match 2 opens the row.
  EXPECT_EQ(SizeOf(m_game->GetElement()).cx, 820);
  EXPECT_EQ(SizeOf(m_game->GetElement()).cy, 300);
  EXPECT_EQ(m_game->GetSelectedIndex(), 2);
  // 570 is two steps of 285, the distance one click on a page button moves the row.
  EXPECT_EQ(ScrollPos().x, 570);
  EXPECT_TRUE(EnabledOf(m_game->GetPreviousButton()));
  // Two clicks go from 570 over 285 to 0. At 0 nothing is left of the view, so the previous button
  // goes off while the next one stays on.
  lx::testing::Click(m_game->GetPreviousButton());
  lx::testing::Click(m_game->GetPreviousButton());
  EXPECT_EQ(ScrollPos().x, 0);
  EXPECT_FALSE(EnabledOf(m_game->GetPreviousButton()));
  EXPECT_TRUE(EnabledOf(m_game->GetNextButton()));
  lx::testing::Click(m_game->GetNextButton());
  EXPECT_EQ(ScrollPos().x, 285);
  // Cards after the first are 23 apart; the last has no margin.
  EXPECT_EQ(MarginOf(Item(0)).right, 23);
  EXPECT_EQ(MarginOf(Item(9)).right, 0);
  // Two matches fit the row: both buttons are off.
  m_game.reset();
  // With a step of 285 and no margin after the last card, two cards take 2 x 285 - 23 = 547, less
  // than the 820 of the column.
  CComPtr<IRkData> spTwo = MakeModule({{L"0"}, {L"0"}});
  Make(spTwo);
  EXPECT_FALSE(EnabledOf(m_game->GetPreviousButton()));
  EXPECT_FALSE(EnabledOf(m_game->GetNextButton()));
}

TEST_F(ColumnContentGameMatchTest, StateButtonsByStateAndLiveType) {
  struct Case {
    MatchSpec spec;
    const wchar_t* shown;
  };
  // A fresh card shows the replay button; the cases that change nothing keep it.
  const Case cases[] = {
      {{L"0"}, L"btnOrder"},       {{L"1"}, L"btnLive"},          {{L"1", L"1"}, L"btnLiveWenzi"},
      {{L"1", L"3"}, L"btnLive"},  {{L"1", L""}, L"btnLive"},     {{L"1", L"2"}, L"btnReback"},
      {{L"2"}, L"btnReback"},      {{L"3"}, L"btnLiveWenzi"},     {{L"abc"}, L"btnOrder"},
      {{L"7"}, L""},               {{L""}, L"btnReback"},
  };
  // The cases become the matches of one tab, so case k is card k. Text that is no number, abc,
  // acts like state 0, but an empty state does not: it changes nothing. State 7 hides all four
  // buttons instead of keeping the one shown before.
  std::vector<MatchSpec> matches;
  for (const Case& c : cases) matches.push_back(c.spec);
  CComPtr<IRkData> spModule = MakeModule(matches);
  Make(spModule);
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(ShownButton(static_cast<int>(k)), cases[k].shown);
  }
  CComQIPtr<IPwButton> spOrder(In(0, L"btnOrder").p);
  CComBSTR bstrCaption;
  ASSERT_TRUE(spOrder);
  spOrder->GetCaption(&bstrCaption);
  EXPECT_EQ(bstrCaption.str(), L"未开始");
  // Not started: a two-state button switched off, its on-state icon the
  // hover picture.
  BOOL bEnabled = TRUE;
  spOrder->GetEnabled(&bEnabled);
  EXPECT_FALSE(bEnabled);
  PwSlotValue kind, onIcon;
  spOrder->GetSlot(324, &kind);
  spOrder->GetSlot(314, &onIcon);
  EXPECT_EQ(kind.AsInt(), 2);
  EXPECT_EQ(onIcon.text, L"@lumenkitres:VideoStorePanel\\\\gamematch\\\\orderhover.svg");
  // A rebind to an undecided state leaves the button the match showed.
  RecordOf(spModule, 0, 1)->SetString(L"liveType", L"2");
  m_game->ResetChannelList(spModule, &m_page, &m_column, FALSE);
  // Case 5 has the same data, state 1 with live type 2, and shows btnReback because its card was
  // fresh. Here the card already showed btnLive, so for undecided data the result depends on what
  // the card showed before.
  EXPECT_EQ(ShownButton(1), L"btnLive");
}

TEST_F(ColumnContentGameMatchTest, HoverSelectsAMatchAndItsVideosFillThePosterRow) {
  CComPtr<IRkData> spModule = MakeModule({{L"2"}, {L"1"}, {L"0"}});
  Make(spModule);
  ASSERT_EQ(m_game->GetSelectedIndex(), 1);
  // White means opposite things in the two texts: an unselected card has a white score, a selected
  // card a white time. Each colour is therefore checked on a selected and on an unselected card.
  EXPECT_EQ(TextColorOf(In(1, L"leftScore")), 0xFFFF5938u);
  EXPECT_EQ(TextColorOf(In(0, L"leftScore")), 0xFFFFFFFFu);
  EXPECT_EQ(TextColorOf(In(1, L"txttime")), 0xFFFFFFFFu);
  EXPECT_EQ(TextColorOf(In(0, L"txttime")), 0xFF636363u);
  EXPECT_EQ(BackgroundColorOf(Item(1)), 0xFF393036u);
  EXPECT_EQ(BackgroundColorOf(Item(0)), 0xFF3D3D49u);
  EXPECT_EQ(TextOf(In(2, L"leftName")), L"L2");
  CComPtr<IRkData> spTab, spItem2;
  spModule->GetChildAt(0, &spTab);
  spTab->GetChildAt(2, &spItem2);
  HoverMatch(2);
  EXPECT_EQ(m_game->GetSelectedIndex(), 2);
  EXPECT_EQ(Highlighted(), 2);
  // The pointers are compared: the poster row gets the match item itself, with the record still in
  // it as child 0. That is why it needs an offset of 1.
  EXPECT_EQ(m_game->GetMoviesControls()->GetMoviesList(), spItem2.p);
  // The grid shows the videos after the match record.
  EXPECT_EQ(m_game->GetMoviesControls()->GetOffsetIndex(), 1);
}

// Every match item, also those a later tab adds, gets score texts that are
// cut without an ellipsis.
TEST_F(ColumnContentGameMatchTest, ScoreTextsOfEveryMadeItemHaveTheEllipsisSwitchedOff) {
  CComPtr<IRkData> spModule = MakeModule({{L"0"}, {L"2"}});
  // The second tab has four matches and the first only two, so at least two cards are made during
  // the switch and not in Create.
  AddTab(spModule, {{L"0"}, {L"0"}, {L"1"}, {L"2"}});
  Make(spModule);
  m_game->SetOffsetIndex(1, 0);
  ASSERT_EQ(ChildCount(m_game->GetMatchList()), 4);
  for (int k = 0; k < 4; ++k) {
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(::testing::Message() << "item " << k << (side ? " right" : " left"));
      CComPtr<IPwElement> spScore = In(k, side ? L"rightScore" : L"leftScore");
      ASSERT_TRUE(spScore);
      PwSlotValue value;
      spScore->GetSlot(PwSlot::StaticEllipsis, &value);
      EXPECT_EQ(value.kind, PwSlotValue::Int);
      EXPECT_EQ(value.nValue, 0);
    }
  }
}

TEST_F(ColumnContentGameMatchTest, TabsKeepTheSelectionAndAnIndexPastTheMatchesShowsNothing) {
  std::vector<MatchSpec> ten(10, MatchSpec{L"0"});
  CComPtr<IRkData> spModule = MakeModule(ten);
  AddTab(spModule, {{L"0"}, {L"0"}, {L"0"}});
  AddTab(spModule, {});
  Make(spModule);
  HoverMatch(7);
  ASSERT_EQ(m_game->GetSelectedIndex(), 7);
  m_game->SetOffsetIndex(1, 0);
  EXPECT_EQ(m_game->GetTabIndex(), 1);
  EXPECT_EQ(ChildCount(m_game->GetMatchList()), 3);
  // The selected index is not cut down to the new tab: it stays 7 with only three matches there.
  // Code that uses it must compare it with the number of matches first; here the outcome is no
  // marked card and no poster list.
  EXPECT_EQ(m_game->GetSelectedIndex(), 7);
  EXPECT_EQ(Highlighted(), -1);
  EXPECT_EQ(m_game->GetMoviesControls()->GetMoviesList(), nullptr);
  // A tab without matches empties the row.
  m_game->SetOffsetIndex(2, 0);
  EXPECT_EQ(ChildCount(m_game->GetMatchList()), 0);
}

// A row that could not be bound fails the binding, even with the poster row
// filled.
TEST_F(ColumnContentGameMatchTest, WithoutTheMatchRowEveryBindingFails) {
  CComPtr<IRkData> spModule = MakeModule({{L"0"}, {L"1"}});
  m_game = std::make_unique<CColumnContentGameMatch>();
  ASSERT_TRUE(m_game->Create(m_spStack, spModule, L"esports", 4, 2, &m_page, &m_column));
  // Both calls succeed before the rename, so the failures below can only come from the missing
  // row.
  ASSERT_TRUE(m_game->ResetChannelList(spModule, &m_page, &m_column, FALSE));
  CComPtr<IPwElement> spRow = FindIn(m_game->GetElement(), L"MatchListStackPanel");
  ASSERT_TRUE(spRow);
  // The row stays in the tree with its children; only the lookup by name no longer finds it.
  spRow->SetName(L"renamed");
  // The tree already built is searched again: the row is not found.
  EXPECT_FALSE(m_game->Create(m_spStack, spModule, L"esports", 4, 2, &m_page, &m_column));
  // The second Create does not keep the row found by the first one: the pointer is null, and the
  // rebind below fails for want of it.
  EXPECT_EQ(m_game->GetMatchList(), nullptr);
  EXPECT_NE(m_game->GetMoviesControls()->GetMoviesList(), nullptr) << "the poster row is bound all the same";
  EXPECT_FALSE(m_game->ResetChannelList(spModule, &m_page, &m_column, FALSE));
}

TEST_F(ColumnContentGameMatchTest, ButtonsPlayOpenAndRefuseByTheirData) {
  CComPtr<IRkData> spModule = MakeModule({{L"1"}});
  Make(spModule);
  // The loops below change this record without a rebind, so the buttons must read the ids and the
  // link at the moment of the click.
  CComPtr<IRkData> spRecord = RecordOf(spModule, 0, 0);
  struct Case {
    const wchar_t* sid;
    const wchar_t* pid;
    const wchar_t* command;  // "" none
  };
  const Case cases[] = {
      {L"100", L"200", L"mivo://sso/sid=100&pid=200&stag=stag1"},
      // Hostile ids stay one value each.
      {L"1&cmd=x", L"2#y", L"mivo://sso/sid=1%26cmd%3Dx&pid=2%23y&stag=stag1"},
      {L"", L"", L""},
  };
  for (const Case& c : cases) {
    // Unescaped, the sid 1&cmd=x would add a parameter cmd of its own to the command. Escaped as
    // 1%26cmd%3Dx it stays the value of sid, and the # in the pid becomes %23. With both ids empty
    // no command is sent at all.
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.sid)));
    spRecord->SetString(L"sid", c.sid);
    spRecord->SetString(L"pid", c.pid);
    lx::plat::ClearOpenMivoCommands();
    lx::testing::Click(In(0, L"btnLive"));
    std::vector<std::wstring> expected;
    if (*c.command) expected.push_back(c.command);
    EXPECT_EQ(lx::plat::OpenMivoCommands(), expected);
  }
  struct LinkCase {
    const wchar_t* link;
    bool opened;
  };
  const LinkCase links[] = {{L"https://live.example.test/text?id=1", true},
                            {L"http://live.example.test/t", true},
                            {L"mivo://WebCallHandler/handleName=x", false},
                            {L"file:///etc/passwd", false},
                            {L"javascript:alert(1)", false}};
  // Only the http and https links are passed on. The mivo, file and javascript links lead to no
  // navigation, so the scheme decides, not whether the link is empty.
  for (const LinkCase& l : links) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(l.link)));
    lx::plat::ResetMivoBase();
    spRecord->SetString(L"link_addr", l.link);
    // The text-live button of a live match: its click, whatever it shows now.
    CComQIPtr<IPwEventSupporter> spWenzi(In(0, L"btnLiveWenzi").p);
    ASSERT_TRUE(spWenzi);
    spWenzi->FireEvent(PwEvent::Click, nullptr);
    std::vector<std::wstring> expected;
    if (l.opened) expected.push_back(std::wstring(L"5 ") + l.link);
    EXPECT_EQ(lx::plat::NavigatedUrls(), expected);
  }
  // Not started: nothing at all.
  lx::plat::ClearOpenMivoCommands();
  lx::plat::ResetMivoBase();
  CComQIPtr<IPwEventSupporter> spOrder(In(0, L"btnOrder").p);
  ASSERT_TRUE(spOrder);
  // The match is live, so this button is hidden. Both kinds of event are fired at it directly, so
  // the result does not depend on a mouse reaching it.
  spOrder->FireEvent(PwEvent::ButtonClick, nullptr);
  spOrder->FireEvent(PwEvent::Click, nullptr);
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  EXPECT_TRUE(lx::plat::NavigatedUrls().empty());
}

// As a column callback the column answers whether the page shows its root,
// 0 once let go; every other question keeps its neutral answer. Its login
// and follow connections last as long as the column.
// A narrower column leaves matches beyond the row's end: the next button
// must work without a scroll first.
TEST_F(ColumnContentGameMatchTest, ANarrowerColumnEnablesTheNextButton) {
  // Three cards take 3 x 285 - 23 = 832. That fits the eight columns of this layout but not the
  // two set below, so the button has to change through Layout alone.
  Make(MakeModule({{L"0"}, {L"0"}, {L"0"}}), 8);
  ASSERT_FALSE(EnabledOf(m_game->GetNextButton()));
  m_game->Layout(2);
  lx::plat::PwLayoutNow();
  EXPECT_TRUE(EnabledOf(m_game->GetNextButton()));
  lx::testing::Click(m_game->GetNextButton());
  EXPECT_EQ(ScrollPos().x, 285);
}

TEST_F(ColumnContentGameMatchTest, AsACallbackItAnswersItsViewAndItsEventSinksLiveWithIt) {
  // The module pointer passed here is a temporary that ends with this statement, so the column
  // must hold its own reference. GetData at the end of the test relies on that.
  Make(MakeModule({{L"1"}}));
  // The questions go through references to the base interfaces, because the class answers
  // GetColumnIndex differently when it is asked directly.
  IColumnPanelCallBack& asColumn = *m_game;
  IColumnPanelInformationProvider& asProvider = *m_game;
  struct Case {
    const char* name;
    bool withPage;
    bool rootInView;
    BOOL answer;
  };
  const Case cases[] = {
      {"root in view", true, true, TRUE}, {"root out of view", true, false, FALSE}, {"let go", false, true, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the last case the root is in the visible set but the page is taken away, so FALSE can
    // only come from the missing page. The column stays without its page for the rest of the test.
    m_game->ResetParent(c.withPage ? &m_page : nullptr, c.withPage ? &m_column : nullptr);
    m_page.bAllVisible = false;
    m_page.visible.clear();
    if (c.rootInView) m_page.visible.insert(m_game->GetElement());
    EXPECT_EQ(asColumn.QueryColumnPanelIsInVisibleArea(), c.answer);
    EXPECT_EQ(asProvider.QueryColumnPanelIsInVisibleArea(), c.answer) << "the provider's answer is the same";
  }
  EXPECT_EQ(asColumn.GetColumnIndex(), 0) << "the column's index stays the frame's: " << m_game->GetColumnIndex();
  EXPECT_EQ(asColumn.GetColumnCount(), 0);
  EXPECT_TRUE(asColumn.GetChannelPageID().IsEmpty());
  EXPECT_EQ(asColumn.GetColumnTemplateMode(), 0);

  CMivoAppLoginEvent& asLogin = *m_game;
  CFollowMgrEvent& asFollow = *m_game;
  // Both connections still stand although the loop has let the column go: losing its parent does
  // not end them, Destroy does.
  EXPECT_TRUE(asLogin.IsAdvised());
  EXPECT_TRUE(asFollow.IsAdvised());
  // A timer armed on the column's sink is gone after Destroy.
  RkTimer::SetInterval(1000, m_game->GetTimerCallback(), 7);
  // Shows that the timer was really armed; without this the 0 after Destroy would prove nothing.
  ASSERT_EQ(lx::plat::RkTimerCount(m_game->GetTimerCallback()), 1);
  m_game->Destroy();
  EXPECT_FALSE(asLogin.IsAdvised());
  EXPECT_FALSE(asFollow.IsAdvised());
  EXPECT_EQ(lx::plat::RkTimerCount(m_game->GetTimerCallback()), 0);
  // The elements and the module stay until the column goes.
  ASSERT_NE(m_game->GetElement(), nullptr);
  CComPtr<IPwElement> spParent;
  m_game->GetElement()->GetParent(&spParent);
  EXPECT_NE(spParent.p, nullptr);
  EXPECT_NE(m_game->GetData(), nullptr);
}

// Picture answers arrive only in Pump. Between Make and Pump a download is still under way, and
// the tests use that gap to rebind, change the address or destroy the column.
class GameMatchBadgeTest : public ColumnContentGameMatchTest {
 protected:
  void SetUp() override {
    ColumnContentGameMatchTest::SetUp();
    // The process id keeps test programs running side by side out of each other's folder.
    m_dir = std::filesystem::temp_directory_path() / ("lx_badges_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override {
    // With an error code a folder that cannot be removed does not throw, so the base teardown
    // still runs.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    ColumnContentGameMatchTest::TearDown();
  }
  std::wstring File(const char* name, const char* content) {
    const std::filesystem::path p = m_dir / name;
    // The stream is a temporary and closes at the end of this statement, so the content is written
    // before the path is handed out.
    std::ofstream(p) << content;
    return p.wstring();
  }
  int RequestsOf(const std::wstring& url) {
    int n = 0;
    for (const auto& u : lx::plat::PictureRequests()) n += u == url ? 1 : 0;
    return n;
  }
  void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }
  std::filesystem::path m_dir;
};

TEST_F(GameMatchBadgeTest, ABadgeIsAskedOnceWhileItDownloadsAndPlacedWhenItArrives) {
  const std::wstring url = L"https://img.example.test/badge_a.png";
  lx::plat::SetPictureFile(url, File("badge_a.png", "png"));
  CComPtr<IRkData> spModule = MakeModule({{L"1"}});
  RecordOf(spModule, 0, 0)->SetString(L"left_badge", url.c_str());
  Make(spModule);
  m_game->ResetChannelList(spModule, &m_page, &m_column, FALSE);
  EXPECT_EQ(RequestsOf(url), 1);
  EXPECT_EQ(m_game->GetPendingBadgeCount(), 1u);
  Pump();
  // No rebind is needed here: match 0 is the selected one, so its badge is placed as soon as the
  // answer arrives.
  EXPECT_EQ(ImageOf(In(0, L"leftImage")), (m_dir / "badge_a.png").wstring());
  EXPECT_EQ(m_game->GetPendingBadgeCount(), 0u);
}

TEST_F(GameMatchBadgeTest, AFailedBadgeIsAskedAgainAtEveryNextBinding) {
  const std::wstring url = L"https://img.example.test/missing.png";
  lx::plat::SetPictureFile(url, L"");
  CComPtr<IRkData> spModule = MakeModule({{L"1"}});
  RecordOf(spModule, 0, 0)->SetString(L"right_badge", url.c_str());
  Make(spModule);
  // Make asks once and each of the eight rebinds once more, which gives 9. Pump has to come before
  // the rebind: while a request is waiting, a rebind does not ask again.
  for (int i = 0; i < 8; ++i) {
    Pump();
    m_game->ResetChannelList(spModule, &m_page, &m_column, FALSE);
  }
  Pump();
  // Past the fifth online failure too.
  EXPECT_EQ(RequestsOf(url), 9);
  EXPECT_EQ(m_game->GetPendingBadgeCount(), 0u);
  EXPECT_EQ(ImageOf(In(0, L"rightImage")), L"@lumenkitres:videostorepanel\\\\gamematch\\\\defaultRightPanel.png");
}

TEST_F(GameMatchBadgeTest, OfflineFailuresAreNotCountedButDoNotBlockTheBadge) {
  const std::wstring url = L"https://img.example.test/offline.png";
  lx::plat::SetPictureFile(url, L"");
  lx::plat::SetOnLine(false);
  CComPtr<IRkData> spModule = MakeModule({{L"1"}});
  RecordOf(spModule, 0, 0)->SetString(L"left_badge", url.c_str());
  Make(spModule);
  // One request from Make and seven from the rebinds make 8. The last one is still waiting when
  // the count is read.
  for (int i = 0; i < 7; ++i) {
    Pump();
    m_game->ResetChannelList(spModule, &m_page, &m_column, FALSE);
  }
  EXPECT_EQ(RequestsOf(url), 8);
}

TEST_F(GameMatchBadgeTest, ANewBadgeAddressAfterARebindIsAskedAtOnce) {
  const std::wstring oldUrl = L"https://img.example.test/old.png", newUrl = L"https://img.example.test/new.png";
  lx::plat::SetPictureFile(oldUrl, File("old.png", "o"));
  lx::plat::SetPictureFile(newUrl, File("new.png", "n"));
  CComPtr<IRkData> spModule = MakeModule({{L"1"}});
  RecordOf(spModule, 0, 0)->SetString(L"left_badge", oldUrl.c_str());
  Make(spModule);
  // The old download is still under way when the data changes.
  RecordOf(spModule, 0, 0)->SetString(L"left_badge", newUrl.c_str());
  m_game->ResetChannelList(spModule, &m_page, &m_column, FALSE);
  // The waiting request for the old address does not hold back the new one: what blocks a second
  // request is the same address, not the same image place.
  EXPECT_EQ(RequestsOf(newUrl), 1);
  Pump();
  // The late answer for the old address does not overwrite the new badge.
  EXPECT_EQ(ImageOf(In(0, L"leftImage")), (m_dir / "new.png").wstring());
}

TEST_F(GameMatchBadgeTest, ABadgeOfAMatchNotSelectedWaitsForTheNextBinding) {
  const std::wstring url = L"https://img.example.test/other.png";
  lx::plat::SetPictureFile(url, File("other.png", "x"));
  CComPtr<IRkData> spModule = MakeModule({{L"1"}, {L"0"}});
  RecordOf(spModule, 0, 1)->SetString(L"left_badge", url.c_str());
  Make(spModule);
  Pump();
  EXPECT_EQ(ImageOf(In(1, L"leftImage")), L"@lumenkitres:videostorepanel\\\\gamematch\\\\defaultLeftPanel.png");
  // Match 0 is live and selected, so the answer for match 1 left its default picture in place.
  // This rebind puts in the downloaded file at once, without another Pump.
  m_game->ResetChannelList(spModule, &m_page, &m_column, FALSE);
  EXPECT_EQ(ImageOf(In(1, L"leftImage")), (m_dir / "other.png").wstring());
}

TEST_F(GameMatchBadgeTest, NoAnswerReachesADestroyedColumn) {
  const std::wstring url = L"https://img.example.test/late.png";
  lx::plat::SetPictureFile(url, File("late.png", "x"));
  CComPtr<IRkData> spModule = MakeModule({{L"1"}});
  RecordOf(spModule, 0, 0)->SetString(L"left_badge", url.c_str());
  Make(spModule);
  ASSERT_EQ(m_game->GetPendingBadgeCount(), 1u);
  m_game->Destroy();
  EXPECT_EQ(m_game->GetPendingBadgeCount(), 1u) << "the waiting badges go with the column, not with Destroy";
  // Only the destructor drops the waiting badge. Pump then runs with the column gone, and an
  // answer still aimed at it would reach a deleted object.
  m_game.reset();
  Pump();
  EXPECT_EQ(lx::plat::PendingPictureCount(), 0u);
}

}  // namespace
