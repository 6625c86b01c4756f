// The trailer column: settings, binding, the play command, its gates and
// the next-item step.
#include "StoreTesting/TrailerColumnTestSupport.h"

#include <cstdlib>
#include <type_traits>

#include "scrivo/LogSink.h"
#include "StoreTesting/LayoutAnswers.h"
#include "TrailerColumns/AlbumPlayerMovieControls.h"

namespace lx::testing {
namespace {

using Trailer = TrailerFixture;

// The first creation waits 7 s for a column from index 4 on (the
// double's column is the sixth); then it plays.
constexpr int kFirstPlayWaitMs = 7000;

// The period is held between 5000 and 12000: 3000 is raised to 5000, 20000 is cut to 12000, and a
// missing key gives 7000. The circle limit passes through unclamped and reads -1 when no value is
// set.
TEST_F(Trailer, CarouselPeriodIsClampedAndTheCircleLimitReadAsGiven) {
  struct Case {
    const wchar_t* period;
    int expected;
  } cases[] = {{nullptr, 7000}, {L"3000", 5000}, {L"5000", 5000}, {L"8000", 8000}, {L"12000", 12000}, {L"20000", 12000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.period ? lx::WideToUtf8(c.period) : "none");
    // The configuration outlives the column, so it is emptied on each pass. The column is built
    // after the value is set, so the test holds whether the key is read in the constructor or in
    // the getter.
    lx::plat::ResetConfig();
    if (c.period) lx::plat::SetConfigValue(1, L"VideoStore", L"PlayerCycleImageShowTimeMS", c.period);
    CPlayerMovieControls column;
    EXPECT_EQ(column.GetCycleImageShowTime(), c.expected);
    EXPECT_EQ(column.GetAutoCircleTimes(), -1);
  }
  lx::plat::SetConfigValue(1, L"VideoStore", L"AnimationAutoCircleTimes", L"2");
  CPlayerMovieControls limited;
  EXPECT_EQ(limited.GetAutoCircleTimes(), 2);
}

// The cards' layout questions go to the provider the column keeps: Create's,
// still after a rebinding that gives none (a page move's), none once the
// panel lets the column go, the next panel's after that. The album column,
// built on the same paging column, is no such control.
TEST_F(Trailer, TheLayoutQuestionsGoToTheProviderTheColumnKeeps) {
  DistinctLayoutProvider provider;
  CComPtr<IRkData> spList = MakeList(8);
  ASSERT_TRUE(CreateTrailer(spList, 23, 6, &provider));
  AbstractChannelControl& asLayout = *Paged();
  IPwElement* pRoot = m_trailer->GetElement();
  ExpectLayoutAnswersOf(asLayout, provider, pRoot);
  // This overload passes a page and a panel but no layout provider, so the answers checked next
  // can only come from the one given at creation.
  ASSERT_TRUE(m_trailer->ResetChannelList(spList, 6, FALSE, &m_panel, &m_page));
  ExpectLayoutAnswersOf(asLayout, provider, pRoot);
  m_trailer->ResetParentFrame(nullptr, nullptr, nullptr);
  {
    SCOPED_TRACE("let go");
    ExpectEmptyLayoutAnswers(asLayout, pRoot);
  }
  DistinctLayoutProvider next;
  m_trailer->ResetParentFrame(&m_page, &m_panel, &next);
  ExpectLayoutAnswersOf(asLayout, next, pRoot);
  // next is a local of this test while m_trailer belongs to the fixture, so the column is
  // destroyed here, before the provider it was given goes out of scope.
  m_trailer->Destroy();
  // The extra parentheses keep the comma of the template arguments from splitting the macro's
  // argument in two.
  EXPECT_FALSE((std::is_base_of_v<AbstractChannelControl, CAlbumPlayerMovieControls>));
}

// The border lies between 3 and 4 items. A refused list still leaves a column with its elements,
// only without a current item, so callers must be ready for a null GetCurItem() after a refused
// binding.
TEST_F(Trailer, BindsOnlyListsOfMoreThanThreeItems) {
  struct Case {
    int items;
    BOOL bound;
  } cases[] = {{3, FALSE}, {4, TRUE}, {0, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    if (m_trailer) m_trailer->Destroy();
    EXPECT_EQ(CreateTrailer(MakeList(c.items)), c.bound);
    ASSERT_NE(Find(L"defaultpic"), nullptr);
    if (!c.bound) {
      EXPECT_FALSE(Hidden(Find(L"defaultpic"))) << "the placeholder shows";
    }
    EXPECT_EQ(m_trailer->GetCurItem() != nullptr, c.bound == TRUE);
  }
}

// Every binding logs its start and its end, whether it takes the list or not.
TEST_F(Trailer, EveryBindingLogsItsStartAndItsEnd) {
  for (int nItems : {0, 3, 6}) {
    SCOPED_TRACE(nItems);
    if (m_trailer) m_trailer->Destroy();
    // The capture opens after the old column is gone and closes with the pass, so it holds the
    // lines of one creation only.
    lx::plat::LogCapture log;
    // The result is left unchecked on purpose: lists of 0 and 3 items are refused, and the log
    // lines are due all the same.
    CreateTrailer(MakeList(nItems));
    std::vector<std::wstring> lines;
    for (const auto& line : log.Lines())
      if (line.text.find(L"[CPlayerMovieControls::ResetChannelList]") != std::wstring::npos) lines.push_back(line.text);
    const std::vector<std::wstring> expected = {L"[CPlayerMovieControls::ResetChannelList] enter",
                                                L"[CPlayerMovieControls::ResetChannelList] leave"};
    // Comparing whole vectors also fixes the order and the number of lines: a second binding
    // during creation, or an early return that skips the leave line, would fail here.
    EXPECT_EQ(lines, expected);
  }
}

// Without its cover the column shows the default picture where its layout
// puts it: centred in the cover area at its own size, in each layout of the
// trailer kinds.
TEST_F(Trailer, TheDefaultPictureKeepsItsLayoutPlace) {
  for (int nMode : {23, 47}) {
    SCOPED_TRACE(nMode);
    if (m_trailer) m_trailer->Destroy();
    ASSERT_TRUE(CreateTrailer(MakeList(6), nMode));
    IPwElement* pDefault = Find(L"defaultpic");
    IPwElement* pCover = Find(L"imgMovie");
    ASSERT_NE(pDefault, nullptr);
    ASSERT_NE(pCover, nullptr);
    EXPECT_FALSE(Hidden(pDefault)) << "no cover yet";
    // The rectangles are read right after creation, so the layout is forced first; otherwise they
    // might not be computed yet.
    lx::plat::PwLayoutNow();
    RECT rcCover{}, rcDefault{};
    pCover->GetRect(&rcCover);
    pDefault->GetRect(&rcDefault);
    const LONG cx = rcCover.right - rcCover.left, cy = rcCover.bottom - rcCover.top;
    EXPECT_LT(rcDefault.right - rcDefault.left, cx) << "not stretched over the cover";
    // Left plus right is twice the centre, so a tolerance of 1 means half a pixel, the rounding of
    // an odd difference. In a cover 300 wide, a picture 101 wide may lie from 99 to 200: the sum
    // is 299, off by 1. The cover's own left edge is not added, so the picture's rectangle is
    // taken as relative to the cover.
    EXPECT_LE(std::abs((rcDefault.left + rcDefault.right) - cx), 1);
    EXPECT_LE(std::abs((rcDefault.top + rcDefault.bottom) - cy), 1);
  }
}

// There are six buttons whatever count is asked for: 4 hides the last two, 9 is cut to six. The
// ten items are enough for each case, so the count alone decides what shows.
TEST_F(Trailer, FillsSixTitleButtonsAndSelectsTheCurrentOne) {
  struct Case {
    int count;
    int shown;
  } cases[] = {{6, 6}, {4, 4}, {9, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    if (m_trailer) m_trailer->Destroy();
    ASSERT_TRUE(CreateTrailer(MakeList(10), 23, c.count));
    const auto& buttons = m_trailer->GetTitleButtons();
    // An assertion that ends the test, because the loop below indexes up to 5.
    ASSERT_EQ(buttons.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Hidden(buttons[i]), i >= c.shown);
      // Declared inside the loop so that each GetCaption writes into an empty string; writing
      // through the address of a filled CComBSTR would leak the old one.
      CComBSTR caption;
      buttons[i]->GetCaption(&caption);
      if (i < c.shown) {
        EXPECT_EQ(std::wstring(caption.m_str), L"预告 " + std::to_wstring(i + 1));
      }
      // Checked for hidden buttons too: they carry the unselected style, and only button 0, the
      // current item after creation, is selected.
      EXPECT_EQ(StyleOf(buttons[i]), i == 0 ? L"MovieTitlebutton_Select" : L"MovieTitlebutton");
    }
  }
}

// Plays the first item once the creation gate opened and returns the
// command handed to the player (empty when none went).
class TrailerPlay : public TrailerFixture {
 protected:
  std::wstring PlayFirst(const ItemFiller& fill) {
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value. After a failed creation the test goes on and gets whatever the log holds.
    EXPECT_TRUE(CreateTrailer(MakeList(8, fill)));
    Wait(kFirstPlayWaitMs);
    const auto cmds = Heads();
    return cmds.empty() ? std::wstring() : cmds.front();
  }
};

// A pc_url counts only with the mivo scheme and a pid or videoid; otherwise short_vid is tried. A
// URL taken from the item keeps its own parameters, and stag is added only where it has none.
// Whole strings are compared, so the order of the parameters is part of the check.
TEST_F(TrailerPlay, TheCommandComesFromTheFirstUsableId) {
  // Used only for commands built from short_vid. There trailer=1 stands before defn, while
  // commands built from a URL have it after defn, which is why those are written out in full.
  const std::wstring tail = L"&defn=auto&clearadcount=1&CPListIndex=1";
  struct Case {
    const char* name;
    ItemFiller fill;
    std::wstring expected;  // empty: no command, the carousel
  } cases[] = {
      {"pc_url with pid", [](int, IRkData* p) { p->SetString(L"pc_url", L"mivo://sso/pid=p1&x=1"); },
       L"mivo://sso/pid=p1&x=1&stag=tv.m3.tab0.columnplay&defn=auto&trailer=1&clearadcount=1&CPListIndex=1"},
      {"pc_url with its own stag", [](int, IRkData* p) { p->SetString(L"pc_url", L"mivo://sso/videoid=v1&stag=own"); },
       L"mivo://sso/videoid=v1&stag=own&defn=auto&trailer=1&clearadcount=1&CPListIndex=1"},
      {"pc_url of another scheme falls through to short_vid",
       [](int, IRkData* p) { p->SetString(L"pc_url", L"https://x.test/?videoid=1"); },
       L"mivo://sso/videoid=sv0&stag=tv.m3.tab0.columnplay&trailer=1" + tail},
      {"pc_url without an id falls through",
       [](int, IRkData* p) { p->SetString(L"pc_url", L"mivo://sso/cid=1"); },
       L"mivo://sso/videoid=sv0&stag=tv.m3.tab0.columnplay&trailer=1" + tail},
      {"short_vid is encoded", [](int, IRkData* p) { p->SetString(L"short_vid", L"a&b=c#d"); },
       L"mivo://sso/videoid=a%26b%3Dc%23d&stag=tv.m3.tab0.columnplay&trailer=1" + tail},
      {"cid_vid_player with videoid",
       [](int, IRkData* p) {
         // Emptied so that cid_vid_player is the only usable source left: the items of MakeList
         // come with a short_vid, such as sv0 for the first.
         p->SetString(L"short_vid", L"");
         p->SetString(L"cid_vid_player", L"mivo://sso/videoid=v9");
       },
       L"mivo://sso/videoid=v9&stag=tv.m3.tab0.columnplay&defn=auto&trailer=1&clearadcount=1&CPListIndex=1"},
      {"cid_vid_player without an id",
       [](int, IRkData* p) {
         // With short_vid empty and neither pid nor videoid in the URL, no source is left, so no
         // command goes out and the column turns to the carousel.
         p->SetString(L"short_vid", L"");
         p->SetString(L"cid_vid_player", L"mivo://sso/cid=c9");
       },
       L""},
      {"nothing usable", [](int, IRkData* p) { p->SetString(L"short_vid", L""); }, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    // PlayFirst returns the front of the recorded commands, so one left from the case before would
    // be taken for this case's result.
    lx::plat::ClearSorrelCallLog();
    // The definition is kept for the process, not for the column, so a new column alone would not
    // read it again. The cache file removed next outlives the column as well.
    CPlayerMovieControls::ResetDefinition();
    std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
    auto fill = c.fill;
    // Only the first item is altered. The others keep a usable short_vid, so an empty result shows
    // that the column did not skip ahead to play one of them.
    const std::wstring cmd = PlayFirst([fill](int i, IRkData* p) {
      if (i == 0) fill(i, p);
    });
    EXPECT_EQ(cmd, c.expected);
    EXPECT_EQ(m_trailer->IsCarousel(), c.expected.empty() ? TRUE : FALSE);
  }
}

// The definition is read once for the process; a platform brought up again
// (the next test) reads its own configuration.
TEST_F(TrailerPlay, TheDefinitionIsReadOnceAndAgainOnANewPlatform) {
  lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"PlayerControls", L"Defn", L"hd");
  EXPECT_NE(PlayFirst({}).find(L"&defn=hd&"), std::wstring::npos);
  lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"PlayerControls", L"Defn", L"sd");
  // The step builds a second command after the setting changed to sd; it must still say hd.
  m_trailer->OnNextVideoClick(0);
  ASSERT_EQ(Heads().size(), 2u);
  EXPECT_NE(Heads().back().find(L"&defn=hd&"), std::wstring::npos) << "read once";
  // The fixture is taken down and brought up by hand to get a second platform within one test. The
  // framework's own TearDown at the end then pairs with this SetUp.
  TearDown();
  SetUp();
  EXPECT_NE(PlayFirst({}).find(L"&defn=auto&"), std::wstring::npos);
}

TEST_F(TrailerPlay, OnlyUseShortVidWithoutShortIdMovesOnAfterThreeSeconds) {
  PlayFirst([](int i, IRkData* p) {
    if (i == 0) {
      p->SetString(L"short_vid", L"");
      p->SetString(L"OnlyUseShortVid", L"1");
    }
  });
  EXPECT_TRUE(PlayCommands().empty());
  EXPECT_TRUE(m_trailer->IsCarousel());
  EXPECT_EQ(m_trailer->GetCurIndex(), 0);
  // Three seconds is less than the shortest carousel period of 5000, so this step can't be the
  // carousel's own.
  Wait(3000);
  EXPECT_EQ(m_trailer->GetCurIndex(), 1) << "timer 53 stepped on";
}

// CPListIndex counts from 1, so item 0 is sent as 1 and two steps later item 2 as 3. The
// clearadcount flag goes with the first command only; giving the container back arms it again, as
// the last test shows.
TEST_F(TrailerPlay, ClearAdCountGoesOnceAndTheListIndexFollowsTheItem) {
  PlayFirst({});
  m_trailer->OnNextVideoClick(0);
  m_trailer->OnNextVideoClick(0);
  const auto heads = Heads();
  ASSERT_EQ(heads.size(), 3u);
  EXPECT_NE(heads[0].find(L"&clearadcount=1&CPListIndex=1"), std::wstring::npos);
  EXPECT_EQ(heads[1].find(L"clearadcount"), std::wstring::npos);
  EXPECT_NE(heads[1].find(L"&CPListIndex=2"), std::wstring::npos);
  EXPECT_NE(heads[2].find(L"&CPListIndex=3"), std::wstring::npos);
  // The play statistics are one encoded value: no "&" of their own.
  const std::wstring cmd = PlayCommands().front();
  // 14 is the length of "&playstatisic=". The rest of the command is taken as the value, so the
  // statistics have to stay the last parameter: one appended after them would bring an "&" into
  // this string.
  const std::wstring stats = cmd.substr(cmd.find(L"&playstatisic=") + 14);
  EXPECT_EQ(stats.find(L'&'), std::wstring::npos);
  EXPECT_NE(base::URLDecodeUTF8(stats.c_str()).Find(L"first_source=channel_page&second_source=tv&third_source="), -1);
}

// The play report goes out before the source is looked for: an item that
// only shows its cover is reported too, and the same item only once.
TEST_F(TrailerPlay, PlayReportsGoOncePerItemWhetherItPlaysOrNot) {
  struct Case {
    const char* name;
    bool usable;
  } cases[] = {{"usable", true}, {"nothing usable", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    lx::plat::ClearStatisticReports();
    lx::plat::ClearSorrelCallLog();
    std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
    const bool usable = c.usable;
    PlayFirst([usable](int, IRkData* p) {
      // Every item loses its id here, so no item of the list could play in place of the first.
      if (!usable) p->SetString(L"short_vid", L"");
    });
    EXPECT_EQ(Heads().size(), usable ? 1u : 0u);
    EXPECT_EQ(ClickReports().size(), 1u);
    EXPECT_EQ(StepReports(286).size(), 1u);
    // Replay starts the same item over; both report counts must stay at 1, in the playing case as
    // in the cover-only case.
    m_trailer->Replay(0);  // the same item again
    EXPECT_EQ(ClickReports().size(), 1u);
    EXPECT_EQ(StepReports(286).size(), 1u);
  }
}

// Each case starts with all gates open and closes a single one, so a failing case names the gate
// that was ignored. The first case proves that the starting state does play.
TEST_F(TrailerPlay, AutoPlayNeedsEveryGate) {
  struct Case {
    const char* name;
    std::function<void()> set;
    bool plays;
  } cases[] = {
      {"all open", [] {}, true},
      {"no permission", [this] { m_host.permission = FALSE; }, false},
      {"refused", [this] { m_host.refusal = TRUE; }, false},
      {"page hidden", [this] { m_page.pageShown = FALSE; }, false},
      {"channel list shown", [this] { m_page.listVisible = FALSE; }, false},
      {"column hidden", [this] { m_panel.shown = FALSE; }, false},
      {"another tab", [] { Kiro_SetVideoStoreTab(L"movie"); }, false},
      {"minimised", [this] { ShowWindow(m_hMainDialog, SW_MINIMIZE); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    lx::plat::ClearSorrelCallLog();
    std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
    m_host = TrailerHostDouble{};
    m_page = TrailerPageDouble{};
    m_panel = TrailerColumnPanelDouble{};
    Kiro_SetVideoStoreTab(L"tv");
    ShowWindow(m_hMainDialog, SW_SHOW);
    ASSERT_TRUE(CreateTrailer(MakeList(8)));
    // The gate is closed after creation and before the wait, so what counts is its state when the
    // play is due, not when the column was created.
    c.set();
    // The extra 4000 covers one retry of the creation gate, so a closed gate has to hold beyond
    // the first attempt.
    Wait(kFirstPlayWaitMs + 4000);
    EXPECT_EQ(!PlayCommands().empty(), c.plays);
  }
  // The last case leaves the dialog minimised, so it is shown again.
  ShowWindow(m_hMainDialog, SW_SHOW);
}

TEST_F(TrailerPlay, TheCreationGateRetriesEveryFourSeconds) {
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  // The theatre's player dialog is the host's top window.
  lx::plat::SetMivoMovieTheaterPlayerDlg(m_hMainDialog);
  lx::plat::SetMivoTopWindow(m_hMainDialog);
  // The attempts fall at 7000, 11000 and 15000. The dialog is cleared after the second, and
  // clearing it triggers nothing by itself: at 14999 there is still no container, at 15000 there
  // is one.
  Wait(kFirstPlayWaitMs);
  EXPECT_EQ(m_trailer->GetPlayerContainer(), nullptr) << "the player dialog is on top";
  Wait(4000);
  EXPECT_EQ(m_trailer->GetPlayerContainer(), nullptr);
  lx::plat::SetMivoTopWindow(nullptr);
  lx::plat::SetMivoMovieTheaterPlayerDlg(nullptr);
  Wait(3999);
  EXPECT_EQ(m_trailer->GetPlayerContainer(), nullptr);
  Wait(1);
  EXPECT_NE(m_trailer->GetPlayerContainer(), nullptr);
  EXPECT_EQ(PlayCommands().size(), 1u);
}

// Coming within 400 pixels below the visible bottom the column counts as in
// view and puts its cover up again.
TEST_F(TrailerPlay, ComingNearTheViewCountsAsInViewAndShowsTheCover) {
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  lx::plat::LogCapture log;
  // The column's top is at 1500. A visible bottom of 1099 reaches 1499 with the 400 pixels added
  // and misses it; 1100 reaches exactly 1500, and the border counts as in view.
  EXPECT_FALSE(m_trailer->OnColumnInView(1500, 0, 1099));
  EXPECT_EQ(log.Count(L"[CPlayerMovieControls::_TryShowImage]"), 0u);
  EXPECT_TRUE(m_trailer->OnColumnInView(1500, 0, 1100));
  EXPECT_GE(log.Count(L"[CPlayerMovieControls::_TryShowImage]"), 1u);
}

TEST_F(TrailerPlay, TheNextItemStepStaysInsideTheStrip) {
  ASSERT_TRUE(CreateTrailer(MakeList(24)));
  Wait(kFirstPlayWaitMs);
  // The strip now holds items 12 to 17. Kind 0 steps back and kind 1 forward, both wrapping inside
  // the strip: back from 12 gives 17, forward from 17 gives 12. Any other kind, here 7, leaves the
  // index alone.
  m_trailer->SetOffsetIndex(12);
  ASSERT_EQ(m_trailer->GetCurIndex(), 12);
  struct Case {
    int kind;
    int expected;
  } steps[] = {{0, 17}, {1, 12}, {1, 13}, {0, 12}, {7, 12}, {1, 13}};
  for (const Case& s : steps) {
    SCOPED_TRACE(s.kind);
    m_trailer->OnPlayerNextClick(s.kind);
    EXPECT_EQ(m_trailer->GetCurIndex(), s.expected);
  }
  // A chosen title button: its item.
  lx::testing::Click(m_trailer->GetTitleButtons()[4]);
  // Buttons count from the strip's start, so button 4 is item 12 + 4 = 16, not item 4 of the list.
  EXPECT_EQ(m_trailer->GetCurIndex(), 16);
  EXPECT_EQ(StyleOf(m_trailer->GetTitleButtons()[4]), L"MovieTitlebutton_Select");
  EXPECT_EQ(StyleOf(m_trailer->GetTitleButtons()[0]), L"MovieTitlebutton");
}

// With four items the wrap comes after index 3, not after the sixth title button; a step to index
// 4 would find no item.
TEST_F(TrailerPlay, AShortListCirclesThroughTheItemsItHas) {
  ASSERT_TRUE(CreateTrailer(MakeList(4)));
  Wait(kFirstPlayWaitMs);
  const int expected[] = {1, 2, 3, 0, 1};
  for (int e : expected) {
    m_trailer->OnPlayerNextClick(1);
    EXPECT_EQ(m_trailer->GetCurIndex(), e);
    ASSERT_NE(m_trailer->GetCurItem(), nullptr) << "never a step to an item that is not there";
  }
  // The first play and the five steps.
  EXPECT_EQ(Heads().size(), 6u) << "one play per step";
}

// A step sends the play of the next item in any case: a warning gives way
// to it, a stop by the user turns it into the carousel and stops the player.
TEST_F(TrailerPlay, AStepPlaysTheNextItemUnlessTheUserStopped) {
  struct Case {
    const char* name;
    std::function<void(CPlayerMovieControlsBase&)> before;
    bool plays;
    bool carousel;
  } cases[] = {
      {"after a player warning", [](CPlayerMovieControlsBase& c) { c.OnPlayerWarning(); }, true, false},
      {"stopped by the user", [](CPlayerMovieControlsBase& c) { c.OnStopClick(); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    UseLongClip();
    ASSERT_TRUE(CreateTrailer(MakeList(8)));
    Wait(kFirstPlayWaitMs);
    c.before(*m_trailer);
    // The counts are taken after the case's own action, so anything a warning or a stop sends or
    // logs by itself is not put down to the step.
    const std::size_t n = Heads().size();
    const std::size_t nCarousel = LogTexts(L"[error][CPlayerMovieControls::_PlayChannelItem] 不能自动播放，只做轮播").size();
    const std::size_t nStop = LogTexts(L"[CPlayerMovieControls::_OnShowControl]Stop").size();
    m_trailer->OnPlayerNextClick(1);
    EXPECT_EQ(m_trailer->GetCurIndex(), 1);
    ASSERT_EQ(Heads().size(), n + (c.plays ? 1 : 0));
    if (c.plays) {
      EXPECT_NE(Heads().back().find(L"videoid=sv1&"), std::wstring::npos) << lx::WideToUtf8(Heads().back());
    }
    EXPECT_EQ(m_trailer->IsCarousel() != FALSE, c.carousel);
    EXPECT_EQ(LogTexts(L"[error][CPlayerMovieControls::_PlayChannelItem] 不能自动播放，只做轮播").size(),
              nCarousel + (c.carousel ? 1 : 0));
    EXPECT_EQ(LogTexts(L"[CPlayerMovieControls::_OnShowControl]Stop").size(), nStop + (c.plays ? 0 : 1));
  }
}

// A circle is six steps, back to item 0. With a limit of 2 the first wrap still plays. In the
// second circle five steps play, and the sixth, which wraps to 0 and reaches the limit, starts the
// carousel instead.
TEST_F(TrailerPlay, TheCircleLimitEndsInTheCarousel) {
  lx::plat::SetConfigValue(1, L"VideoStore", L"AnimationAutoCircleTimes", L"2");
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  Wait(kFirstPlayWaitMs);
  for (int i = 0; i < 6; ++i) m_trailer->OnPlayerNextClick(1);
  EXPECT_FALSE(m_trailer->IsCarousel()) << "the first circle";
  const std::size_t played = PlayCommands().size();
  for (int i = 0; i < 6; ++i) m_trailer->OnPlayerNextClick(1);
  EXPECT_TRUE(m_trailer->IsCarousel());
  EXPECT_EQ(m_trailer->GetCurIndex(), 0);
  EXPECT_EQ(PlayCommands().size(), played + 5) << "the wrap plays nothing";
  // Past the limit a step still hands the player its item and reports the
  // play; the auto-play test then stops it, so the column stays on covers.
  struct Step {
    const char* name;
    std::function<void()> act;
    int index;
    const wchar_t* item;
  } steps[] = {
      {"next", [this] { m_trailer->OnNextVideoClick(0); }, 1, L"videoid=sv1&"},
      {"previous", [this] { m_trailer->OnPrevVideoClick(0); }, 0, L"videoid=sv0&"},
      {"the carousel's timer", [this] { Wait(m_trailer->GetCycleImageShowTime()); }, 1, L"videoid=sv1&"},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    // Cleared for each step, so the counts of 1 below belong to this step alone.
    lx::plat::ClearStatisticReports();
    const std::size_t n = PlayCommands().size();
    const std::size_t nStop = LogTexts(L"[CPlayerMovieControls::_OnShowControl]Stop").size();
    st.act();
    EXPECT_EQ(m_trailer->GetCurIndex(), st.index);
    ASSERT_EQ(PlayCommands().size(), n + 1);
    EXPECT_NE(Heads().back().find(st.item), std::wstring::npos) << lx::WideToUtf8(Heads().back());
    EXPECT_EQ(ClickReports().size(), 1u);
    EXPECT_EQ(StepReports(286).size(), 1u);
    EXPECT_EQ(LogTexts(L"[CPlayerMovieControls::_OnShowControl]Stop").size(), nStop + 1);
    EXPECT_EQ(m_trailer->CanShowPlayer(), 0);
    // Time for a player that starts late to show itself: the command did go out, so the stop has
    // to hold afterwards too.
    Wait(1000);
    EXPECT_EQ(m_trailer->IsPlayerPlaying(), 0) << "no player is left playing";
  }
}

TEST_F(TrailerPlay, DelayedNextIgnoresAMinuteOrMore) {
  // The index has to stay at 0 through waits of about a minute, so no clip may end in that time
  // and step on by itself.
  UseLongClip();
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  Wait(kFirstPlayWaitMs);
  // A delay of exactly 60000 is dropped, not shortened: nothing happens even when the time is up.
  // 59999 is the longest delay accepted, and it fires on the very millisecond.
  m_trailer->PlayNextDelayed(60000);
  Wait(60000);
  EXPECT_EQ(m_trailer->GetCurIndex(), 0);
  m_trailer->PlayNextDelayed(59999);
  Wait(59998);
  EXPECT_EQ(m_trailer->GetCurIndex(), 0);
  Wait(1);
  EXPECT_EQ(m_trailer->GetCurIndex(), 1);
}

TEST_F(Trailer, TopLimitFollowsTheHostRectangle) {
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  // A first value strictly between 50 and 100 gives itself plus 3: 51 gives 54, 99 gives 102. At
  // 50 or 100 the limit falls back to 94. The second value adds 40 to a value in range, 60 + 3 +
  // 40 = 103, but nothing to the fallback. The last entry's extra TRUE leaves 63 as it is.
  ExpectTopLimits({{50, FALSE, 94}, {51, FALSE, 54}, {60, FALSE, 63}, {99, FALSE, 102},
                   {100, FALSE, 94}, {60, TRUE, 103}, {50, TRUE, 94}, {60, FALSE, 63, TRUE}});
}

TEST_F(Trailer, TopLimitWithoutHostCallbackIs94) {
  // Removed before the column is created, so it has no callback to ask from the start and ends at
  // the same 94 as a value out of range.
  SetPropW(m_hMainDialog, kVideoStoreCallbackProp, nullptr);
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  EXPECT_EQ(m_trailer->GetTopLimit(), 94);
}

TEST_F(TrailerPlay, TeardownGivesTheContainerBackToThePool) {
  PlayFirst({});
  CColumnPlayerContainer* p = m_trailer->GetPlayerContainer();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Pool().IsInUse(p));
  m_trailer->Destroy();
  // The pool keeps the container after the column lets it go, so p can still be asked about and
  // compared, and the instance count stays at 1.
  EXPECT_FALSE(Pool().IsInUse(p));
  EXPECT_EQ(Pool().GetInstanceCount(), 1);
  CColumnPlayerContainer* again = Borrow();
  EXPECT_EQ(again, p) << "the pool lends it again";
}

TEST_F(TrailerPlay, AHiddenPageGivesTheContainerBackAndClearsTheAdCountAgain) {
  PlayFirst({});
  CColumnPlayerContainer* p = m_trailer->GetPlayerContainer();
  ASSERT_NE(p, nullptr);
  // The tab is one of the auto-play gates, so it is switched before the page is told, both when
  // leaving and when coming back.
  Kiro_SetVideoStoreTab(L"movie");
  m_trailer->OnSwitchChannelPage(FALSE);
  EXPECT_EQ(m_trailer->GetPlayerContainer(), nullptr);
  EXPECT_FALSE(Pool().IsInUse(p));
  Kiro_SetVideoStoreTab(L"tv");
  m_trailer->OnSwitchChannelPage(TRUE);
  Wait(3000);
  ASSERT_NE(m_trailer->GetPlayerContainer(), nullptr);
  const auto heads = Heads();
  ASSERT_EQ(heads.size(), 2u);
  // An ordinary second play carries no clearadcount. Here the column gave its container back and
  // got one anew, so the flag goes out once more.
  EXPECT_NE(heads[1].find(L"&clearadcount=1"), std::wstring::npos);
}

}  // namespace
}  // namespace lx::testing
