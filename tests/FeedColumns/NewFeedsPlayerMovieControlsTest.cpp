// The feed column: the list it keeps, the play command of each item, the
// gates in front of playing, the step to the next item, the container it
// borrows and gives back.
#include "FeedColumns/FeedColumnTestSupport.h"

#include <algorithm>
#include <functional>

#include "ChannelData/ChannelDataLookups.h"
#include "ledger/PopupWindows.h"
#include "ledger/VideoFormats.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "Records/RkRecord.h"
#include "StoreTesting/LayoutAnswers.h"

namespace lx::testing {
namespace {

using Feed = FeedColumnFixture;

// The page was shown: the 1 ms show-control timer starts the play.
class FeedPlay : public FeedColumnFixture {
 protected:
  // Waiting 10 ms gets past the 1 ms timer but not past the delayed creation that follows 1 s
  // after a show. Tests that need the later step too wait about 1100 ms on top.
  void Show() {
    m_feed->OnSwitchChannelPage(TRUE);
    Wait(10);
  }
  // The returned lambda holds its own copy of the vids, so it can outlive the caller's vector.
  // Items past the end of the vector keep the vid MakeList gave them. The name hides the fixture's
  // Vids(), which reads the column's list back, so the tests below qualify both calls.
  FeedItemFiller Vids(std::vector<std::wstring> vids) {
    return [vids](int i, IRkData* p) {
      if (i < static_cast<int>(vids.size())) p->SetString(L"vid", vids[i].c_str());
    };
  }
};

// The cards' layout questions go to the provider of the column's last
// binding, Create's first; none once the panel lets the column go, and a
// binding without a list changes nothing.
TEST_F(Feed, TheLayoutQuestionsGoToTheProviderOfTheLastBinding) {
  CComPtr<IRkData> spList = MakeList(4);
  ASSERT_TRUE(CreateFeed(spList));
  EXPECT_EQ(m_feed->GetScrollPanelRect(), m_provider.GetScrollPanelRect());
  EXPECT_EQ(m_feed->GetScrollViewRect(), m_provider.view);
  ExpectLayoutAnswersFollowTheBindings(*m_feed, spList, &m_page, &m_panel, false);
}

TEST_F(FeedPlay, OnlyTheFirstOfEachModuleVidStaysAndDismissedModuleVidsLeaveLaterLists) {
  // In the first row "a" stands at places 0, 2 and 5 and the module names it, so only place 0
  // survives. "d" is not in the module and is left alone, which makes a, b, d, c out of six items.
  struct Case {
    const char* name;
    const wchar_t* vidlist;
    std::vector<std::wstring> vids;
    std::vector<std::wstring> kept;
  } cases[] = {
      {"module vids", L"a,b,c", {L"a", L"b", L"a", L"d", L"c", L"a"}, {L"a", L"b", L"d", L"c"}},
      {"repeats of other vids stay", L"a,b,c", {L"x", L"x"}, {L"x", L"x"}},
      {"no vidlist: nothing is a repeat", nullptr, {L"a", L"a"}, {L"a", L"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before left a column behind. It is destroyed before the fixture makes the next one;
    // on the first row there is none yet.
    if (m_feed) m_feed->Destroy();
    ASSERT_TRUE(CreateFeed(MakeList(static_cast<int>(c.vids.size()), FeedPlay::Vids(c.vids), c.vidlist)));
    EXPECT_EQ(FeedColumnFixture::Vids(), c.kept);
  }
  // A dismissed module vid leaves every later list; one outside the
  // module is not remembered.
  m_feed->Destroy();
  ASSERT_TRUE(CreateFeed(MakeList(3, FeedPlay::Vids({L"a", L"b", L"x"}), L"a,b")));
  m_feed->OnNoInterestEvent(L"b");
  m_feed->OnNoInterestEvent(L"x");
  // The new list has no vidlist, so repeats alone would drop nothing here. Both "b" entries go
  // because the dismissal was remembered, while "x" was dismissed too but lies outside "a,b" and
  // stays.
  ASSERT_TRUE(m_feed->ResetChannelList(MakeList(4, FeedPlay::Vids({L"b", L"a", L"x", L"b"})), 0, L"feeds", &m_page,
                                       &m_panel, &m_provider, 6, FALSE));
  EXPECT_EQ(FeedColumnFixture::Vids(), (std::vector<std::wstring>{L"a", L"x"}));
}

TEST_F(FeedPlay, TheCommandOfAnItemNamesItsIdsEncodedWithTheTagAndItsPlace) {
  // The definition is the user's favourite format of the main player.
  business::SetFavouriteFormat(1, L"shd");
  // The parameters shared by every expected command. CPListIndex counts from 1, so the item at
  // index 0 goes out as 1, and clearadcount is there because each row plays the first command of a
  // fresh column.
  const std::wstring tail = L"&defn=shd&CPListIndex=1&clearadcount=1";
  struct Case {
    const char* name;
    FeedItemFiller fill;
    std::wstring expected;  // empty: no command
  } cases[] = {
      {"vid and cid", {}, L"mivo://sso/vbarid=c0&videoid=v0&stag=feeds.m70.tab0.columnplay&trailer=1" + tail},
      {"cid only", [](int, IRkData* p) { p->SetString(L"vid", L""); },
       L"mivo://sso/vbarid=c0&stag=feeds.m70.tab0.columnplay&trailer=1" + tail},
      {"vid only", [](int, IRkData* p) { p->SetString(L"cid", L""); },
       L"mivo://sso/videoid=v0&stag=feeds.m70.tab0.columnplay&trailer=1" + tail},
      {"ids are encoded", [](int, IRkData* p) { p->SetString(L"vid", L"a&b=c#d"); },
       L"mivo://sso/vbarid=c0&videoid=a%26b%3Dc%23d&stag=feeds.m70.tab0.columnplay&trailer=1" + tail},
      {"neither", [](int, IRkData* p) {
         p->SetString(L"vid", L"");
         p->SetString(L"cid", L"");
       },
       L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_feed) m_feed->Destroy();
    // The log is cleared before the column is made, so the heads read below belong to this row
    // alone.
    lx::plat::ClearSorrelCallLog();
    auto fill = c.fill;
    // Only item 0 is altered, as it is the one the show plays. The first row has an empty filler,
    // which must be tested before the call because calling an empty std::function throws.
    ASSERT_TRUE(CreateFeed(MakeList(4, [fill](int i, IRkData* p) {
      if (i == 0 && fill) fill(i, p);
    })));
    Show();
    const auto heads = Heads();
    if (c.expected.empty()) {
      EXPECT_TRUE(heads.empty());
    } else {
      ASSERT_EQ(heads.size(), 1u);
      EXPECT_EQ(heads[0], c.expected);
      // The statistics text is form-encoded whole: it adds no parameter.
      const std::wstring stat = PlayCommands()[0].substr(heads[0].size());
      EXPECT_EQ(stat.find(L'&', 1), std::wstring::npos) << lx::WideToUtf8(stat);
    }
  }
}

// A page scroll is no show request: wherever the player area lies after it,
// the player is neither stopped nor sent its command again.
TEST_F(FeedPlay, AScrollNeitherStopsNorRestartsThePlayer) {
  ASSERT_TRUE(CreateFeed(MakeList(4)));
  Show();
  Wait(500);
  CColumnPlayerContainer* pContainer = m_feed->GetPlayerContainer();
  ASSERT_NE(pContainer, nullptr);
  ASSERT_EQ(pContainer->IsPlayerShown(), 1);
  RECT rcArea{};
  // The views below are built from the area's real screen position, so they keep their relation to
  // it whatever the layout yields: 100 pixels past its bottom, its last 10 rows, wholly above it,
  // and starting at its top.
  Find(L"PlayerFrame")->GetScreenRect(&rcArea);
  struct Case {
    const char* name;
    RECT view;
  } cases[] = {
      {"scrolled far down", RECT{0, rcArea.bottom + 100, 1220, rcArea.bottom + 900}},
      {"the area's last rows in view", RECT{0, rcArea.bottom - 10, 1220, rcArea.bottom + 790}},
      {"scrolled above the area", RECT{0, rcArea.top - 900, 1220, rcArea.top - 100}},
      {"the whole area", RECT{0, rcArea.top, 1220, rcArea.top + 800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ClearSorrelCallLog();
    // The view has to change before the scroll end is announced, so that the column meets the new
    // position if it asks the provider.
    m_provider.view = c.view;
    m_feed->OnPageScrollEnd();
    EXPECT_EQ(pContainer->IsPlayerShown(), 1);
    const auto calls = lx::plat::SorrelCallLog();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), L"Stop"), 0);
    EXPECT_TRUE(PlayCommands().empty());
  }
}

TEST_F(FeedPlay, ClearAdCountGoesOnceAndAgainAfterThePageWasLeft) {
  ASSERT_TRUE(CreateFeed(MakeList(6)));
  Show();
  // Indexes here count from 0: item 4 is sent as CPListIndex=5, and the step to the next one sends
  // 6. Neither carries clearadcount, since the show before them already did.
  m_feed->PlayItemAt(4, 1);
  m_feed->OnPlayerNextClick(1);
  CColumnPlayerContainer* pContainer = m_feed->GetPlayerContainer();
  ASSERT_NE(pContainer, nullptr);
  ASSERT_EQ(pContainer->IsPlayerShown(), 1);
  // The current tab is changed before the page is told it was left, as the switch handling can
  // depend on the tab. The way back below keeps the same order.
  Kiro_SetVideoStoreTab(L"tv");
  m_feed->OnSwitchChannelPage(FALSE);
  EXPECT_EQ(m_feed->GetPlayerContainer(), nullptr) << "the container goes back at once";
  EXPECT_EQ(pContainer->IsPlayerShown(), 0) << "its window does not stay over the page";
  Kiro_SetVideoStoreTab(L"feeds");
  m_feed->OnSwitchChannelPage(TRUE);
  // Long enough for both the 1 ms timer and the delayed creation after 1 s. Four heads in all then
  // prove that the return sent one command and not two.
  Wait(1100);
  const auto heads = Heads();
  ASSERT_EQ(heads.size(), 4u);
  // The last two rows have the same index: the return plays item 5 again, where the user left it,
  // but now with clearadcount, because leaving the page made the flag due once more.
  struct Case {
    const wchar_t* index;
    bool clearAd;
  } cases[] = {{L"&CPListIndex=1", true}, {L"&CPListIndex=5", false}, {L"&CPListIndex=6", false},
               {L"&CPListIndex=6", true}};
  for (size_t i = 0; i < heads.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(heads[i].find(cases[i].index), std::wstring::npos) << lx::WideToUtf8(heads[i]);
    EXPECT_EQ(heads[i].find(L"&clearadcount=1") != std::wstring::npos, cases[i].clearAd);
  }
}

// Switched away while playing: the check of the player area and the hide
// each stop and hide the player, then the pool takes the container back
// and stops it once more.
TEST_F(FeedPlay, APageSwitchedAwayStopsAndHidesThePlayerBeforeItGoesBack) {
  ASSERT_TRUE(CreateFeed(MakeList(4)));
  Show();
  Wait(1500);
  CColumnPlayerContainer* pContainer = m_feed->GetPlayerContainer();
  ASSERT_NE(pContainer, nullptr);
  ASSERT_EQ(pContainer->IsPlayerShown(), 1);
  lx::plat::ClearSorrelCallLog();
  Kiro_SetVideoStoreTab(L"tv");
  m_feed->OnSwitchChannelPage(FALSE);
  // The whole log is compared, so a missing call, a changed order or an extra call fails the test.
  EXPECT_EQ(lx::plat::SorrelCallLog(),
            (std::vector<std::wstring>{L"Stop", L"ShowPlayer(0)", L"Stop", L"ShowPlayer(0)", L"Stop"}));
  EXPECT_EQ(pContainer->IsPlayerShown(), 0);
  EXPECT_EQ(m_feed->GetPlayerContainer(), nullptr);
}

// An item the user carried here from another page waits in the temporary
// page list; when the page shows again it heads the list and plays. One
// without an address takes nobody's place.
TEST_F(FeedPlay, AnItemCarriedFromAnotherPageHeadsTheListAndPlaysWhenThePageShows) {
  struct Case {
    const char* name;
    bool address;
    const wchar_t* kept;
  } cases[] = {{"with its address", true, L"mivo://sso/vbarid=tc9&videoid=tv9"}, {"without an address", false, L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_feed) m_feed->Destroy();
    // The entry below carries its pc_url in both rows; only this setting differs. With it empty,
    // pc_url_temp stays empty, yet the item still heads the list and its command is still made
    // from vid and cid.
    business::SetCommonInfo(L"pc_url", c.address ? L"pc_url" : L"");
    Kiro_SetVideoStoreTab(L"feeds");
    ASSERT_TRUE(CreateFeed(MakeList(4)));
    Show();
    Kiro_SetVideoStoreTab(L"tv");
    m_feed->OnSwitchChannelPage(FALSE);
    CComPtr<IRkData> spTemp(GetDromelDataByName(CComBSTR(L"TempChannelPageList")));
    ASSERT_TRUE(spTemp);
    CComPtr<IRkData> spEntry;
    spTemp->GetChild(L"feeds", TRUE, &spEntry);
    ASSERT_TRUE(spEntry);
    spEntry->SetString(L"title", L"带来的短片");
    spEntry->SetString(L"vid", L"tv9");
    spEntry->SetString(L"cid", L"tc9");
    spEntry->SetString(L"pc_url", L"mivo://sso/vbarid=tc9&videoid=tv9");
    lx::plat::ClearSorrelCallLog();
    // The tab must be current again before the show, or the gate for another tab would keep the
    // player from starting.
    Kiro_SetVideoStoreTab(L"feeds");
    m_feed->OnSwitchChannelPage(TRUE);
    Wait(1100);
    // The carried item is put in front of the list and replaces nothing: four items become five.
    EXPECT_EQ(FeedColumnFixture::Vids(), (std::vector<std::wstring>{L"tv9", L"v0", L"v1", L"v2", L"v3"}));
    CComPtr<IRkData> spHead;
    m_feed->GetData()->GetChildAt(0, &spHead);
    EXPECT_EQ(rk_record::Number(spHead, L"IsTemporaryData", 0), 1);
    EXPECT_EQ(rk_record::Text(spHead, L"pc_url_temp"), c.kept);
    const auto heads = Heads();
    ASSERT_FALSE(heads.empty());
    // rfind from position 0 tests for a prefix only. The closing & makes sure that the video id
    // ends after tv9. The last head is taken because it belongs to the latest start.
    EXPECT_EQ(heads.back().rfind(L"mivo://sso/vbarid=tc9&videoid=tv9&", 0), 0u) << lx::WideToUtf8(heads.back());
    CComPtr<IRkData> spLeft;
    spTemp->GetChild(L"feeds", FALSE, &spLeft);
    EXPECT_FALSE(spLeft) << "the entry is used once";
  }
}

TEST_F(FeedPlay, ThePlayStartIsReportedOncePerItemAlsoWhenNoCommandGoes) {
  ASSERT_TRUE(CreateFeed(MakeList(4, [](int i, IRkData* p) {
    // Item 3 loses both ids, so it can be selected and reported but has nothing to name in a
    // command.
    if (i == 3) {
      p->SetString(L"vid", L"");
      p->SetString(L"cid", L"");
    }
  })));
  Show();
  // Counts the reports of kind 5 that begin with cmd=286, whatever else is reported under that
  // kind. They must keep step with the kind 12 reports checked beside them.
  const auto Steps = [this] {
    std::size_t n = 0;
    for (const auto& t : Reports(5))
      if (t.rfind(L"cmd=286&", 0) == 0) ++n;
    return n;
  };
  // Item 0 already plays from the show. A direct play sends its command again, which makes two,
  // but the start report belongs to the item and stays at one. This is unlike a show request,
  // which leaves a playing item alone.
  m_feed->PlayItemAt(0, 1);
  EXPECT_EQ(PlayCommands().size(), 2u);
  EXPECT_EQ(Reports(12).size(), 1u) << "the same item again reports nothing";
  m_feed->PlayItemAt(1, 1);
  EXPECT_EQ(Reports(12).size(), 2u);
  EXPECT_EQ(Steps(), 2u);
  // Offline no command goes, the start is still reported, and once.
  lx::plat::SetOnLine(false);
  m_feed->PlayItemAt(2, 1);
  EXPECT_EQ(PlayCommands().size(), 3u);
  EXPECT_EQ(Reports(12).size(), 3u);
  EXPECT_EQ(Steps(), 3u);
  lx::plat::SetOnLine(true);
  // The item was reported while offline, so going back online adds only the command that could not
  // go before: commands rise from 3 to 4, reports stay at 3.
  m_feed->PlayItemAt(2, 1);
  EXPECT_EQ(PlayCommands().size(), 4u);
  EXPECT_EQ(Reports(12).size(), 3u) << "back online the same item reports nothing";
  // An item without vid and cid gets no command but its report.
  m_feed->PlayItemAt(3, 1);
  EXPECT_EQ(PlayCommands().size(), 4u);
  EXPECT_EQ(Reports(12).size(), 4u);
  EXPECT_EQ(Steps(), 4u);
}

// A show request that finds the item playing sends no second command: the
// player would start the video over.
TEST_F(FeedPlay, AShowRequestLeavesAPlayingVideoWhereItIs) {
  ASSERT_TRUE(CreateFeed(MakeList(4)));
  Show();
  Wait(2500);
  EXPECT_EQ(PlayCommands().size(), 1u) << "the delayed creation 1 s after the show finds it playing";
  // Gives the position of the player that has v0 in state 1, or -1 if there is none. A video that
  // stopped or gave way to another thus falls below any earlier position and fails the comparison
  // in the loop.
  const auto position = [] {
    for (const auto& s : lx::plat::SorrelPlayerStates())
      if (s.videoId == L"v0" && s.state == 1) return s.position;
    return -1.0;
  };
  EXPECT_GE(position(), 2.0) << "2.5 s after the show";
  CComQIPtr<IPwMessageSupporter> spWindow(m_spWindow);
  ASSERT_TRUE(spWindow);
  const auto sysCommand = [&](UINT nCommand) {
    tagBaseArg arg;
    arg.uMsg = PwMsg::SysCommand;
    arg.nParam1 = nCommand;
    spWindow->SendPwMessage(&arg, nullptr, nullptr);
  };
  struct Step {
    const char* what;
    std::function<void()> run;
    int waitMs;
  } steps[] = {
      {"page shown again", [this] { m_feed->OnSwitchChannelPage(TRUE); }, 1100},
      {"window maximized", [&] { sysCommand(0xF030); }, 10},
      {"window restored", [&] { sysCommand(0xF120); }, 10},
      {"main player stopped", [this] { m_feed->Observe(CComBSTR(L"MainPlayerStoped"), nullptr, 0); }, 2100},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The video must be well under way before each step, or a restart could pass unseen. Before
    // the first step it stands at about 4.5 s; had it started over, it would be at about 1.1 s
    // after the wait and fail the check.
    Wait(2000);
    const double before = position();
    step.run();
    Wait(step.waitMs);
    EXPECT_EQ(PlayCommands().size(), 1u);
    EXPECT_GE(position(), before) << "the video goes on where it was";
  }
}

TEST_F(FeedPlay, AShowRequestWhilePlayingStillRefreshesTheBottomBar) {
  // The list is kept here so that the test can change an item's tag after the column was bound to
  // it.
  CComPtr<IRkData> spList = MakeList(4);
  ASSERT_TRUE(CreateFeed(spList));
  Show();
  ASSERT_EQ(PlayCommands().size(), 1u);
  CComPtr<IRkData> spItem, spTag;
  spList->GetChildAt(0, &spItem);
  ASSERT_TRUE(spItem);
  spItem->GetChild(L"tag", FALSE, &spTag);
  ASSERT_TRUE(spTag);
  spTag->SetString(L"text", L"新标签");
  // The second show finds the video playing and sends no command, so the new caption can only come
  // from the refresh of the bar. The changed record alone announces nothing in this test.
  m_feed->OnSwitchChannelPage(TRUE);
  Wait(1100);
  CComBSTR caption;
  Find<IPwButton>(L"btn_recTag")->GetCaption(&caption);
  EXPECT_STREQ(caption.m_str, L"新标签");
  EXPECT_EQ(PlayCommands().size(), 1u);
}

TEST_F(FeedPlay, TheGatesKeepThePlayerFromStarting) {
  struct Case {
    const char* name;
    std::function<void()> close;
  } cases[] = {
      {"host refuses", [this] { m_host.permission = FALSE; }},
      {"in a modal window", [] { business::SetRunInModalWindow(TRUE); }},
      {"page list not visible", [this] { m_page.listVisible = FALSE; }},
      {"another tab", [] { Kiro_SetVideoStoreTab(L"tv"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_feed) m_feed->Destroy();
    lx::plat::ClearSorrelCallLog();
    // Every row closes one gate and leaves it closed, so all four are opened again before the next
    // column is made. Otherwise a later row could pass because of an earlier row's gate.
    m_host.permission = TRUE;
    m_page.listVisible = TRUE;
    business::SetRunInModalWindow(FALSE);
    Kiro_SetVideoStoreTab(L"feeds");
    ASSERT_TRUE(CreateFeed(MakeList(4)));
    // The gate closes only after the column exists, so it is the show that meets it and not the
    // creation.
    c.close();
    Show();
    // Waits past the delayed creation as well, since that second way to start the player must be
    // held back by the same gate.
    Wait(1100);
    EXPECT_TRUE(PlayCommands().empty());
  }
  business::SetRunInModalWindow(FALSE);
  Kiro_SetVideoStoreTab(L"feeds");
  m_host.permission = TRUE;
  m_page.listVisible = TRUE;
  // A warning keeps the show paths closed; a direct play still goes.
  m_feed->Destroy();
  lx::plat::ClearSorrelCallLog();
  ASSERT_TRUE(CreateFeed(MakeList(4)));
  m_feed->OnPlayerWarning();
  Show();
  EXPECT_TRUE(PlayCommands().empty());
  m_feed->PlayItemAt(1, 1);
  EXPECT_EQ(PlayCommands().size(), 1u);
  EXPECT_EQ(m_feed->CanShowPlayer(), 1) << "the command cleared the warning";
}

TEST_F(FeedPlay, TheEndOfAVideoMovesOnAndTheEndOfTheListStopsAtTheFirst) {
  ASSERT_TRUE(CreateFeed(MakeList(3)));
  Show();
  // Three items have the indexes 0 to 2, so 3 is refused and the index stays where it was.
  m_feed->PlayItemAt(3, 1);  // no such item
  EXPECT_EQ(m_feed->GetPlayIndex(), 0);
  m_feed->OnPlayerNextClick(1);
  EXPECT_EQ(m_feed->GetPlayIndex(), 1);
  m_feed->PlayItemAt(2, 1);
  // Counted once the last item was started, so the comparison below covers only the step off the
  // end of the list.
  const size_t nBefore = PlayCommands().size();
  m_feed->OnPlayerNextClick(1);
  EXPECT_EQ(m_feed->GetPlayIndex(), 0);
  EXPECT_EQ(PlayCommands().size(), nBefore) << "the first item is selected, not started";
  CComBSTR vid;
  m_feed->GetCurrentItem()->GetString(L"vid", &vid);
  EXPECT_EQ(std::wstring(vid.m_str), L"v0");
  // While the column's request runs nothing moves.
  m_panel.loading = TRUE;
  m_feed->OnPlayerNextClick(1);
  m_feed->PlayItemAt(2, 1);
  EXPECT_EQ(m_feed->GetPlayIndex(), 0);
}

TEST_F(FeedPlay, DismissingAnItemKeepsThePlayOnItsItem) {
  struct Case {
    // Item 3 of six plays in every row. Dropping 1 moves v3 down to index 2 without a new command.
    // Dropping 3 takes the playing item itself, so v4 slides into index 3 and needs a command.
    // Dropping 4 lies behind the play and touches neither index nor video.
    int drop;
    int indexAfter;
    const wchar_t* playingAfter;
    size_t newCommands;
  } cases[] = {{1, 2, L"v3", 0}, {3, 3, L"v4", 1}, {4, 3, L"v3", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drop);
    if (m_feed) m_feed->Destroy();
    ASSERT_TRUE(CreateFeed(MakeList(6)));
    Show();
    m_feed->PlayItemAt(3, 1);
    const size_t nBefore = PlayCommands().size();
    m_feed->OnNoInterestItem(c.drop);
    EXPECT_EQ(m_feed->GetItemCount(), 5);
    EXPECT_EQ(m_feed->GetPlayIndex(), c.indexAfter);
    CComBSTR vid;
    m_feed->GetCurrentItem()->GetString(L"vid", &vid);
    EXPECT_EQ(std::wstring(vid.m_str), c.playingAfter);
    EXPECT_EQ(PlayCommands().size() - nBefore, c.newCommands);
  }
}

// The right-hand list dismisses an item; a column built without it keeps
// its list as it is.
TEST_F(FeedPlay, WithoutTheRightHandListADismissalChangesNoItem) {
  lx::plat::PwFailCreate(__uuidof(IPwStackPanel), 0);  // "RightMoviesScrollPanel"
  ASSERT_TRUE(CreateFeed(MakeList(6)));
  // The failure is lifted as soon as the column is made, so it cannot reach elements created later
  // on. The check after it confirms that the list is really absent and the test does not pass for
  // another reason.
  lx::plat::PwResetCreateFailures();
  ASSERT_FALSE(m_feed->GetRightList());
  m_feed->OnNoInterestItem(1);
  EXPECT_EQ(m_feed->GetItemCount(), 6);
}

TEST_F(Feed, TheContainerIsBorrowedOnTheCurrentTabAndGivenBack) {
  struct Case {
    const char* name;
    std::function<void()> act;
  } cases[] = {
      {"page hidden", [this] { m_feed->OnSwitchChannelPage(FALSE); }},
      {"released by the panel", [this] { m_feed->ResetParentFrame(nullptr, nullptr, nullptr); }},
      {"rebound", [this] {
         // The tab is moved away first because a column on the current tab may borrow a container
         // when it is bound. Off the tab, the rebinding has to end with none.
         Kiro_SetVideoStoreTab(L"tv");
         m_feed->ResetChannelList(MakeList(3), 0, L"feeds", &m_page, &m_panel, &m_provider, 6, FALSE);
       }},
      {"page hides its feed columns", [this] { m_feed->ReleasePlayerContainer(); }},
  };
  const auto windowsShown = [] {
    int n = 0;
    for (const auto& s : lx::plat::SorrelPlayerStates()) n += s.windowShown ? 1 : 0;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_feed) m_feed->Destroy();
    // The rebound row leaves the tab on "tv", and without the right tab Create would borrow
    // nothing.
    Kiro_SetVideoStoreTab(L"feeds");
    ASSERT_TRUE(CreateFeed(MakeList(4)));
    // The pointer is kept because the column no longer names the container after the act, while
    // the pool must still be asked about it.
    CColumnPlayerContainer* p = m_feed->GetPlayerContainer();
    ASSERT_NE(p, nullptr) << "borrowed while the page is the current tab";
    EXPECT_TRUE(Pool().IsInUse(p));
    m_feed->OnSwitchChannelPage(TRUE);
    Wait(500);
    ASSERT_EQ(windowsShown(), 1) << "playing";
    c.act();
    EXPECT_EQ(m_feed->GetPlayerContainer(), nullptr);
    EXPECT_FALSE(Pool().IsInUse(p));
    // The pool stops a returned player but leaves its window where it was.
    EXPECT_EQ(windowsShown(), 0) << "no player picture stays over the page";
  }
  // Another tab borrows nothing; Destroy gives a borrowed one back to the pool.
  m_feed->Destroy();
  Kiro_SetVideoStoreTab(L"tv");
  ASSERT_TRUE(CreateFeed(MakeList(4)));
  EXPECT_EQ(m_feed->GetPlayerContainer(), nullptr);
  m_feed->Destroy();
  Kiro_SetVideoStoreTab(L"feeds");
  ASSERT_TRUE(CreateFeed(MakeList(4)));
  CColumnPlayerContainer* p = m_feed->GetPlayerContainer();
  m_feed->Destroy();
  // One instance after all these columns shows that the pool handed the returned container out
  // again and did not build one for each borrower.
  EXPECT_EQ(Pool().GetInstanceCount(), 1);
  EXPECT_FALSE(Pool().IsInUse(p));
}

// Destroy takes the bound elements out of the tree and lets them go; the
// default picture and the game tag's elements stay held, in their places,
// until the column is deleted.
TEST_F(Feed, DestroyTakesOutTheBoundElementsButKeepsTheDefaultPictureAndTheGameTag) {
  ASSERT_TRUE(CreateFeed(MakeList(4)));
  // COM promises a stable pointer only for IUnknown; other interfaces of one object may differ in
  // address. Elements are therefore compared by their IUnknown, and a null element gives a null
  // identity.
  auto identity = [](IPwElement* p) {
    CComPtr<IUnknown> sp;
    if (p) p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&sp));
    return sp;
  };
  // The getters are stored as member pointers so that the same three can be asked before and after
  // Destroy and matched by index.
  IPwElement* (CNewFeedsPlayerMovieControls::*const kept[])() const = {
      &CNewFeedsPlayerMovieControls::GetDefaultPic, &CNewFeedsPlayerMovieControls::GetGameJumpTag,
      &CNewFeedsPlayerMovieControls::GetGameIconButton};
  std::vector<CComPtr<IUnknown>> keptElements, keptParents;
  for (auto get : kept) {
    IPwElement* p = (m_feed.get()->*get)();
    ASSERT_NE(p, nullptr);
    keptElements.push_back(identity(p));
    CComPtr<IPwElement> spParent;
    p->GetParent(&spParent);
    ASSERT_NE(spParent, nullptr);
    keptParents.push_back(identity(spParent));
  }
  // The elements are looked up and held before Destroy, because afterwards they cannot be found by
  // name in the tree. The references held here keep them alive so that their parents can still be
  // asked for.
  std::vector<CComPtr<IPwElement>> removed;
  for (const wchar_t* name : {L"PlayerFrame", L"imgMovie", L"btn_follow", L"BottomFrame"}) {
    removed.push_back(Find(name));
    ASSERT_NE(removed.back(), nullptr);
  }
  m_feed->Destroy();
  for (size_t i = 0; i < std::size(kept); ++i) {
    SCOPED_TRACE(i);
    IPwElement* p = (m_feed.get()->*kept[i])();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(identity(p), keptElements[i]);
    CComPtr<IPwElement> spParent;
    p->GetParent(&spParent);
    EXPECT_EQ(identity(spParent), keptParents[i]);
  }
  for (const auto& sp : removed) {
    CComPtr<IPwElement> spParent;
    sp->GetParent(&spParent);
    EXPECT_EQ(spParent, nullptr);
  }
}

// Destroy lets the feed list go; the content frame the column was made in,
// the current item and its creator stay held until the column is deleted.
TEST_F(Feed, TheParentTheCurrentItemAndItsCreatorGoWithTheColumnItself) {
  CComPtr<IRkData> spList = MakeList(4);
  ASSERT_TRUE(CreateFeed(spList));
  CComPtr<IRkData> spItem, spCreator;
  spList->GetChildAt(0, &spItem);
  ASSERT_NE(spItem, nullptr);
  ASSERT_EQ(m_feed->GetCurrentItem(), spItem.p);
  spItem->GetChildAt(0, &spCreator);
  ASSERT_NE(spCreator, nullptr);
  // Release returns the count that is left, so an AddRef and Release pair reads the number of
  // references without changing it. The tests compare such counts only with each other, never with
  // a fixed number.
  auto refs = [](IUnknown* p) {
    p->AddRef();
    return p->Release();
  };
  struct Held {
    const char* what;
    IUnknown* p;
    ULONG nAfterDestroy;
  } held[] = {{"content frame", m_spParent.p, 0}, {"current item", spItem.p, 0}, {"creator", spCreator.p, 0}};
  const ULONG nList = refs(spList);
  m_feed->Destroy();
  EXPECT_LT(refs(spList), nList) << "Destroy lets the feed list go";
  EXPECT_EQ(m_feed->GetCurrentItem(), spItem.p);
  // The baseline is taken after Destroy, so the drop measured below comes from deleting the column
  // object alone. It must be exactly one reference for each of the three.
  for (Held& h : held) h.nAfterDestroy = refs(h.p);
  const ULONG nListAfterDestroy = refs(spList);
  m_feed.reset();
  // The column gave up its hold on the list in Destroy, so deleting it must not release the list a
  // second time.
  EXPECT_EQ(refs(spList), nListAfterDestroy);
  for (const Held& h : held) {
    SCOPED_TRACE(h.what);
    EXPECT_EQ(refs(h.p), h.nAfterDestroy - 1);
  }
}

// The right-hand list's scroll bar also has its drag end and its moves up
// and down listened to, each once.
TEST_F(Feed, TheScrollBarListensToItsMovesAndDragEnd) {
  ASSERT_TRUE(CreateFeed(MakeList(4)));
  CComPtr<IPwScrollBar> spBar;
  CComQIPtr<IPwScrollView> spView{Find(L"RightMoviesScrollView")};
  ASSERT_TRUE(spView);
  ASSERT_TRUE(SUCCEEDED(spView->GetScrollBar(&spBar)) && spBar);
  CComQIPtr<IPwEventSupporter> spEvents{spBar.p};
  ASSERT_TRUE(spEvents);
  for (LONG id : {PwEvent::ScrollBarDragEnd, PwEvent::ScrollBarUp, PwEvent::ScrollBarDown, PwEvent::ScrollBarEnd,
                  PwEvent::ScrollBarBottom}) {
    SCOPED_TRACE(id);
    // Starting from 0 makes a failed query show up as a wrong count. A count of 2 would mean that
    // the column had registered twice and would handle each event twice.
    LONG n = 0;
    spEvents->GetEventListenerCount(id, &n);
    EXPECT_EQ(n, 1);
  }
}

TEST_F(Feed, LayoutSizesTheRootAndThePlayerByThePageHeightOnEveryCall) {
  ASSERT_TRUE(CreateFeed(MakeList(4)));
  // The second row repeats the first to show that sizes are worked out anew and do not add up over
  // calls. In the expected values the root is 200 pixels a column less 20, so 4 give 780 and 6
  // give 1180, and the player is 276 narrower and 95 lower than the root in every row.
  struct Case {
    int columns;
    int content;
    SIZE root, player;
  } cases[] = {{4, 700, {780, 578}, {504, 483}}, {4, 700, {780, 578}, {504, 483}}, {6, 768, {1180, 646}, {904, 551}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    m_page.content = c.content;
    m_page.listArea = 0;
    m_feed->Layout(c.columns);
    m_feed->OnPageSizeChanged();
    // The layout is run at once, so the sizes read below are the new ones and not those of the
    // previous row.
    lx::plat::PwLayoutNow();
    SIZE root{}, player{};
    m_feed->GetElement()->GetSize(&root);
    Find(L"PlayerFrame")->GetSize(&player);
    EXPECT_EQ(root.cx, c.root.cx);
    EXPECT_EQ(root.cy, c.root.cy);
    EXPECT_EQ(player.cx, c.player.cx);
    EXPECT_EQ(player.cy, c.player.cy);
  }
}


TEST_F(Feed, CreateSetsTheRightListScrollViewSlots) {
  ASSERT_TRUE(CreateFeed(MakeList(4)));
  IPwElement* pView = Find(L"RightMoviesScrollView");
  ASSERT_NE(pView, nullptr);
  struct Case {
    LONG slot;
    PwSlotValue::Kind kind;
    LONG value;
    SIZE pair;
  } cases[] = {{320, PwSlotValue::Int, 1, {}}, {321, PwSlotValue::Int, 1, {}}, {304, PwSlotValue::Pair, 0, {15, 15}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    PwSlotValue v;
    ASSERT_EQ(pView->GetSlot(c.slot, &v), S_OK);
    // The kind is asserted before a value is read, since it decides whether the number or the pair
    // is the part to compare.
    ASSERT_EQ(v.kind, c.kind);
    if (c.kind == PwSlotValue::Int) {
      EXPECT_EQ(v.nValue, c.value);
    }
    if (c.kind == PwSlotValue::Pair) {
      EXPECT_EQ(v.pair.cx, c.pair.cx);
      EXPECT_EQ(v.pair.cy, c.pair.cy);
    }
  }
}

// The feed columns of one window cost its messages one listener however
// many there are (the window gives each listener every paint it sends); a
// minimize still stops the one that plays.
TEST_F(FeedPlay, MoreFeedColumnsAddNoListenersToTheWindow) {
  // Starts at -1 so that a window without message support cannot be mistaken for one that has no
  // listeners.
  auto listeners = [this] {
    LONG n = -1;
    if (CComQIPtr<IPwMessageSupporter> sp{m_spWindow}) sp->GetMessageListenerCount(&n);
    return n;
  };
  const LONG nNone = listeners();
  ASSERT_TRUE(CreateFeed(MakeList(4)));
  const LONG nOne = listeners();
  EXPECT_GT(nOne, nNone) << "the column hears the window";
  // On another tab the others borrow no container (whose own listeners
  // follow the frames above it).
  Kiro_SetVideoStoreTab(L"tv");
  std::vector<std::unique_ptr<CNewFeedsPlayerMovieControls>> vecMore;
  for (int i = 0; i < 3; ++i) {
    vecMore.push_back(std::make_unique<CNewFeedsPlayerMovieControls>());
    // These columns are made without the fixture's CreateFeed, so the pool and the tag have to be
    // handed over here before Create.
    vecMore.back()->SetPlayerPool(&Pool());
    vecMore.back()->SetStag(L"feeds.m70", L"tab0");
    ASSERT_TRUE(vecMore.back()->Create(m_spParent, MakeList(4), L"feeds", &m_panel, &m_page, &m_provider, 6, 0));
  }
  EXPECT_EQ(listeners(), nOne) << "four columns";
  // The first column stays alive meanwhile. If one of the others took the shared listener away
  // when it went, the count below would drop and the minimize further down would go unheard.
  for (auto& spMore : vecMore) spMore->Destroy();
  vecMore.clear();
  EXPECT_EQ(listeners(), nOne) << "one again";
  Kiro_SetVideoStoreTab(L"feeds");
  Show();
  ASSERT_EQ(PlayCommands().size(), 1u);
  auto stops = [] {
    const auto calls = lx::plat::SorrelCallLog();
    return std::count(calls.begin(), calls.end(), L"Stop");
  };
  CComQIPtr<IPwMessageSupporter> sp(m_spWindow);
  // The command that must not stop the player comes first, while it still plays; after the
  // minimize there would be nothing left to stop.
  struct Case {
    UINT command;
    bool stopped;
  } cases[] = {{0xF010, false}, {0xF020, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    lx::plat::ClearSorrelCallLog();
    tagBaseArg arg;
    arg.uMsg = PwMsg::SysCommand;
    arg.nParam1 = c.command;
    sp->SendPwMessage(&arg, nullptr, nullptr);
    Wait(1);
    EXPECT_EQ(stops() > 0, c.stopped) << "a minimize reaches the column";
  }
  m_feed->Destroy();
  EXPECT_EQ(listeners(), nNone) << "the last column takes the window's listener away";
}

}  // namespace
}  // namespace lx::testing
