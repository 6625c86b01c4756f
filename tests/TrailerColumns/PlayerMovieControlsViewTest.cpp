// What the trailer column shows and answers over its cover: the hover
// controls, the cover area's text and click, the "看正片" button, the
// mode-47 strip and the column's reactions to the host's topics.
#include "StoreTesting/TrailerColumnTestSupport.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "StoreTesting/ProgressTimeReports.h"
#include "basalt/RkTimer.h"
#include "basalt/testing/AssertRecorder.h"
#include "tallow/FileCoCreateInstance.h"
#include "vantor/ObserverService.h"
#include "pw/PwPaint.h"

namespace lx::testing {
namespace {

using TrailerView = TrailerFixture;

// Puts the cursor on the middle of the element (screen coordinates) or far
// away from it.
void PointAt(IPwElement* p, bool bInside) {
  // A null element leaves the rectangle all zero, so the cursor still goes to a defined place: (0,
  // 0) for inside, (500, 500) for away. For an element spanning 100 to 300 across and 50 to 150
  // down, inside is (200, 100) and away is (800, 650), past its lower right corner.
  RECT rc{};
  if (p) p->GetScreenRect(&rc);
  if (bInside)
    SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  else
    SetCursorPos(rc.right + 500, rc.bottom + 500);
}

LONG Alpha(IPwElement* p) {
  // -1 lies outside the 0 to 255 of a real alpha, so a missing element fails a comparison with 0
  // as well as one with 255. It would pass an upper bound such as "less than 255", which is why
  // the tests with such bounds assert the element first.
  LONG a = -1;
  if (p) p->GetAlpha(&a);
  return a;
}

// The rows rebuild the column with different ids and read back the type it gave the current item.
// A vbarid beside a pid still makes a VIDEO, and PID in capitals counts like a marker. The
// fallbacks differ: a pc_url without a marker is a VIDEO, a cid_vid_player without a videoid is an
// IMAGE.
TEST_F(TrailerView, EachItemIsTypedByItsPlayIds) {
  struct Case {
    const char* name;
    const wchar_t* pc;
    const wchar_t* sv;
    const wchar_t* cidvid;
    const wchar_t* type;
  } cases[] = {
      {"pc_url with videoid", L"mivo://sso/videoid=1", L"", L"", L"VIDEO"},
      {"pc_url with PID in capitals", L"mivo://sso/PID=7", L"", L"", L"PROGRAM"},
      {"pc_url with vbarid and pid", L"mivo://sso/vbarid=1&pid=2", L"", L"", L"VIDEO"},
      {"pc_url with tvid", L"mivo://sso/tvid=3", L"", L"", L"PROGRAM"},
      {"pc_url without a marker", L"https://x.test/a", L"", L"", L"VIDEO"},
      {"short_vid only", L"", L"s1", L"", L"VIDEO"},
      {"cid_vid_player with videoid", L"", L"", L"mivo://sso/videoid=9", L"VIDEO"},
      {"cid_vid_player without", L"", L"", L"mivo://sso/cid=9", L"IMAGE"},
      {"nothing", L"", L"", L"", L"IMAGE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroy has to come before reset, which leaves no object to call it on. The test allows for
    // there being no trailer yet in the first round.
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    const Case cc = c;
    ASSERT_TRUE(CreateTrailer(MakeList(8, [cc](int i, IRkData* p) {
      // The check below reads the current item right after creation, which is item 0, so the other
      // seven keep what MakeList gave them.
      if (i != 0) return;
      p->SetString(L"pc_url", cc.pc);
      p->SetString(L"short_vid", cc.sv);
      p->SetString(L"cid_vid_player", cc.cidvid);
    })));
    CComBSTR type;
    ASSERT_NE(m_trailer->GetCurItem(), nullptr);
    m_trailer->GetCurItem()->GetString(L"playtype", &type, L"");
    // An untouched CComBSTR holds a null pointer, from which a std::wstring must not be built; the
    // fallback turns it into an empty text that fails the comparison normally.
    EXPECT_EQ(std::wstring(type.m_str ? type.m_str : L""), c.type);
  }
}

// Only the value "1" hides the button here; "0" and an empty text both leave it shown.
// HasOfficialVideo must agree with the button, so both are checked for each value.
TEST_F(TrailerView, HideWatchOfficialPanelHidesTheButtonAfterBinding) {
  struct Case {
    const wchar_t* value;
    bool hidden;
  } cases[] = {{L"1", true}, {L"0", false}, {L"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.value));
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    const std::wstring v = c.value;
    ASSERT_TRUE(CreateTrailer(MakeList(8, [v](int, IRkData* p) { p->SetString(L"hidewatchofficialpanel", v.c_str()); })));
    EXPECT_EQ(Hidden(Find(L"button_PlayOfficial")), c.hidden ? TRUE : FALSE);
    EXPECT_EQ(m_trailer->HasOfficialVideo(), c.hidden ? 0 : 1);
  }
}

TEST_F(TrailerView, HoverFadesTheArrowsAndThePlayMaskInAndOut) {
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  IPwElement* prev = Find(L"PlayerPrev");
  IPwElement* next = Find(L"PlayerNext");
  ASSERT_TRUE(prev && next);
  EXPECT_EQ(Alpha(prev), 0);
  // The pointer starts away from the cover.
  PointAt(Find(L"imgMovie"), false);
  // A fade started by the cursor's earlier position has time to end here, so the steps begin from
  // settled arrows.
  Wait(1000);
  // The repeated inside step shows that staying on the cover leaves the controls fully shown. The
  // last step shows that the fade in works again after a fade out.
  struct Step {
    bool inside;
    LONG alpha;
  } steps[] = {{true, 255}, {true, 255}, {false, 0}, {true, 255}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.inside);
    PointAt(Find(L"imgMovie"), s.inside);
    Wait(1000);
    EXPECT_EQ(Alpha(prev), s.alpha);
    EXPECT_EQ(Alpha(next), s.alpha);
    // The first step is an inside one, so the mask has to exist from then on. The outside step
    // finds the same mask faded to 0, not removed.
    ASSERT_NE(m_trailer->GetPlayMask(), nullptr) << "made on the first hover";
    EXPECT_EQ(Alpha(m_trailer->GetPlayMask()), s.alpha);
    // The hidden flag is checked for the inside steps alone; after a leave the test asks for alpha
    // 0 and leaves the flag open.
    if (s.inside) {
      EXPECT_FALSE(Hidden(m_trailer->GetPlayMask())) << "made hidden, shown by the hover";
    }
    EXPECT_EQ(StyleOf(m_trailer->GetPlayMask()), L"playmaskImage_big");
  }
}

TEST_F(TrailerView, ItsPlayMaskIsTheFrameworksOwn) {
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  ExpectPlayMaskMadeBy(false);
}

// The hover fades are of kind 7, seven steps of the framework's clock.
TEST_F(TrailerView, TheHoverFadesTakeSevenClockSteps) {
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  IPwElement* prev = Find(L"PlayerPrev");
  IPwElement* area = Find(L"PlayerCtrlContainer");
  ASSERT_TRUE(prev && area);
  PointAt(Find(L"imgMovie"), false);
  Wait(1000);
  PointAt(Find(L"imgMovie"), true);
  // The hover is sent straight to the control area, so the fade starts here and the frames waited
  // for below are counted from this line.
  lx::testing::Hover(area);
  // The two waits enclose the duration from both sides: a fade of six steps would already be at
  // 255 and fail the upper bound, and one of eight would miss the 255 after the next frame.
  Wait(6 * PwAnimFrameMs);
  EXPECT_GT(Alpha(prev), 0);
  EXPECT_LT(Alpha(prev), 255) << "still on its way after six steps";
  Wait(PwAnimFrameMs);
  EXPECT_EQ(Alpha(prev), 255) << "there after seven";
}

TEST_F(TrailerView, AModalWindowKeepsTheHoverAsItWas) {
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  PointAt(Find(L"imgMovie"), false);
  Wait(1000);
  // The flag is set before the cursor moves, so the cover is never hovered without it. Afterwards
  // the cursor rests on the cover, and clearing the flag alone must bring the arrows in, with no
  // further movement.
  business::SetRunInModalWindow(TRUE);
  PointAt(Find(L"imgMovie"), true);
  Wait(1000);
  EXPECT_EQ(Alpha(Find(L"PlayerPrev")), 0);
  business::SetRunInModalWindow(FALSE);
  Wait(1000);
  EXPECT_EQ(Alpha(Find(L"PlayerPrev")), 255);
}

// A hidden page keeps its geometry: the pointer over another page at the
// place of its cover must not hover the column.
TEST_F(TrailerView, ACoverOfAHiddenPageIsNotHoveredByThePointerAtItsPlace) {
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  IPwElement* prev = Find(L"PlayerPrev");
  ASSERT_NE(prev, nullptr);
  PointAt(Find(L"imgMovie"), false);
  Wait(1000);
  // The cursor is put on the cover in all three steps and only the page's hidden flag changes. The
  // last step therefore shows that hiding the page takes back a hover that was already complete.
  struct Step {
    const char* name;
    BOOL pageHidden;
    LONG alpha;
    BOOL maskShown;
  } steps[] = {{"hidden page", TRUE, 0, FALSE},
               {"shown again", FALSE, 255, TRUE},
               {"hidden while hovered", TRUE, 0, FALSE}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    m_spParent->SetHidden(s.pageHidden);
    PointAt(Find(L"imgMovie"), true);
    Wait(1000);
    EXPECT_EQ(Alpha(prev), s.alpha);
    IPwElement* mask = m_trailer->GetPlayMask();
    // No mask need exist in the first step, as nothing has been hovered yet. The expression counts
    // a missing mask and a faded one alike as not shown.
    EXPECT_EQ(mask != nullptr && Alpha(mask) == 255, s.maskShown != FALSE);
  }
}

// Nor does the pointer there reach the player's controls: a hidden column
// (its place taken by what follows it) sends no hover report.
TEST_F(TrailerView, ThePointerAtTheCoverPlaceOfAHiddenColumnSendsNoHoverReport) {
  UseLongClip();
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  PointAt(Find(L"imgMovie"), false);
  Wait(3000);
  // Nothing clears the reports in this test, so this is a running total. It must stay 0 through
  // the first seven steps and become 1 at the eighth.
  auto hoverReports = [] {
    const auto texts = UserActions();
    return std::count(texts.begin(), texts.end(), std::wstring(L"hover小窗次数"));
  };
  struct Step {
    const char* name;
    BOOL hidden;
    bool inside;
    long reports;
  } steps[] = {{"hidden", TRUE, false, 0},          {"pointer at its place", TRUE, true, 0},
               {"pointer away", TRUE, false, 0},    {"pointer back", TRUE, true, 0},
               {"pointer away again", TRUE, false, 0}, {"pointer back once more", TRUE, true, 0},
               {"shown, pointer away", FALSE, false, 0}, {"shown, pointer on the cover", FALSE, true, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Both changes are made before the one wait. This matters at "shown, pointer away": the cursor
    // still lies on the cover from the step before, and it has to be moved off before the column
    // gets time to act on being shown.
    m_spParent->SetHidden(s.hidden);
    PointAt(Find(L"imgMovie"), s.inside);
    Wait(1000);
    EXPECT_EQ(hoverReports(), s.reports);
  }
}

TEST_F(TrailerView, TheCoverAreaNamesWhatAClickPlays) {
  struct Case {
    const char* name;
    bool video;
    const wchar_t* text;
  } cases[] = {{"video", true, L"播放 预告 1 完整版"}, {"picture only", false, L"播放 预告 1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    const bool video = c.video;
    ASSERT_TRUE(CreateTrailer(MakeList(8, [video](int i, IRkData* p) {
      // Emptying short_vid of item 0 turns it into a picture-only item, and the expected text then
      // loses its ending 完整版.
      if (i == 0 && !video) p->SetString(L"short_vid", L"");
    })));
    IPwElement* area = Find(L"PlayerCtrlContainer");
    ASSERT_NE(area, nullptr);
    // The text is read between a hover and its leave, and the leave ends the hover before the next
    // round destroys this column.
    lx::testing::Hover(area);
    CComBSTR text;
    CComQIPtr<IPwFrame>(area)->GetText(&text);
    EXPECT_EQ(std::wstring(text.m_str ? text.m_str : L""), c.text);
    lx::testing::Leave(area);
  }
}

TEST_F(TrailerView, ACoverClickBeforeTheContainerOpensTheGateThenTheFullVersion) {
  UseLongClip();
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  IPwElement* area = Find(L"PlayerCtrlContainer");
  ASSERT_NE(area, nullptr);
  // There is no player container yet at this click. It makes the container and sends one play
  // command, and must not open anything in the host; that is left to the second click.
  lx::testing::Click(area);
  ASSERT_NE(m_trailer->GetPlayerContainer(), nullptr) << "the click opened the creation gate";
  EXPECT_EQ(PlayCommands().size(), 1u);
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty() && m_host.opened.empty());
  // Dropping the first click's reports lets the exact comparison below see the second click alone.
  lx::plat::ClearStatisticReports();
  lx::testing::Click(area);
  EXPECT_EQ(UserActions(), std::vector<std::wstring>{L"停止后点封面播放"});
  bool fullVersion = false;
  // rfind with position 0 matches at the start of the text only, and the ampersand belongs to the
  // prefix: "cmd=2&x" counts, while "cmd=20&x" does not.
  for (const auto& t : Reports(12)) fullVersion |= t.rfind(L"cmd=2&", 0) == 0;
  EXPECT_TRUE(fullVersion) << "the full version's click report";
  // The item may open by either of two routes, a command or the host's own open call; the check
  // fails only when both lists are empty.
  EXPECT_FALSE(lx::plat::OpenMivoCommands().empty() && m_host.opened.empty()) << "the item opened in the host";
}

// Each play puts the item's full-version text, also an empty one, on the
// cover's button, on the strip's right button and into the control window.
TEST_F(TrailerView, EachPlayShowsThePlayedItemsFullVersionText) {
  lx::testing::ProgressTimeReports reports;  // the mode-47/48 windows made here
  UseLongClip();
  ASSERT_TRUE(CreateTrailer(MakeList(8, [](int i, IRkData* p) {
                              if (i == 0) p->SetString(L"OfficialOrMore", L"看全集");
                            }),
                            47));
  // A missing root, element or button gives an empty text, just like an empty caption. The first
  // step expects a real text in all three places and so proves that the names are found there.
  auto caption = [](IPwElement* pRoot, LPCWSTR szName) {
    CComPtr<IPwElement> sp;
    if (pRoot) pRoot->FindChild(szName, &sp);
    CComBSTR b;
    if (CComQIPtr<IPwButton> spButton{sp}) spButton->GetCaption(&b);
    return std::wstring(b.m_str ? b.m_str : L"");
  };
  const auto& buttons = m_trailer->GetTitleButtons();
  ASSERT_EQ(buttons.size(), 6u);
  lx::testing::Click(Find(L"PlayerCtrlContainer"));
  ASSERT_EQ(PlayCommands().size(), 1u);
  CColumnPlayerContainer* pContainer = m_trailer->GetPlayerContainer();
  ASSERT_TRUE(pContainer && pContainer->GetColumnCtrlWnd());
  struct Step {
    int index;
    const wchar_t* text;
  } steps[] = {{0, L"看全集"}, {1, L""}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.index);
    // Step 0 looks at what the cover click above started. Step 1 moves on with the arrow, and its
    // empty text must replace the caption left by item 0 on the shared button and in the control
    // window.
    if (st.index) lx::testing::Click(Find(L"PlayerNext"));
    ASSERT_EQ(m_trailer->GetCurIndex(), st.index);
    EXPECT_EQ(caption(m_trailer->GetElement(), L"button_PlayOfficial"), st.text);
    EXPECT_EQ(caption(buttons[st.index], L"rightWatchOfficial"), st.text);
    EXPECT_EQ(caption(pContainer->GetColumnCtrlWnd()->GetRoot(), L"button_PlayOfficial"), st.text);
  }
  EXPECT_EQ(caption(buttons[0], L"rightWatchOfficial"), L"看全集") << "the item before keeps its own";
}

TEST_F(TrailerView, WatchOfficialButtonReportsThenOpens) {
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  // Reports from creating the column are dropped first. The comparisons are with lists of exactly
  // one entry, so a report sent twice fails as well as a missing one.
  lx::plat::ClearStatisticReports();
  lx::testing::Click(Find(L"button_PlayOfficial"));
  EXPECT_EQ(UserActions(), std::vector<std::wstring>{L"点击封面图看正片"});
  EXPECT_EQ(Reports(2), std::vector<std::wstring>{L"cmd=190&actionid=307"});
  EXPECT_FALSE(lx::plat::OpenMivoCommands().empty() && m_host.opened.empty());
}

TEST_F(TrailerView, ArrowsAndStopReportTheirActions) {
  UseLongClip();
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  Wait(7000);
  lx::plat::ClearStatisticReports();
  // The cases run in order on one column, and each index builds on the one before: next goes from
  // 0 to 1, previous back to 0, and previous again wraps to 5. The wrap ends at the last of the
  // six titles, not at the end of the eight items. The stop leaves the index at 5.
  struct Case {
    std::function<void()> act;
    const wchar_t* action;
    const wchar_t* id;
    int index;
  } cases[] = {
      {[this] { lx::testing::Click(Find(L"PlayerNext")); }, L"下一个视频", L"cmd=190&actionid=308", 1},
      {[this] { lx::testing::Click(Find(L"PlayerPrev")); }, L"上一个视频", L"cmd=190&actionid=312", 0},
      {[this] { m_trailer->OnPrevVideoClick(0); }, L"上一个视频", L"cmd=190&actionid=312", 5},
      {[this] { m_trailer->OnStopClick(); }, L"停止", L"cmd=190&actionid=338", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.action));
    lx::plat::ClearStatisticReports();
    c.act();
    EXPECT_EQ(UserActions(), std::vector<std::wstring>{c.action});
    EXPECT_EQ(Reports(2), std::vector<std::wstring>{c.id});
    EXPECT_EQ(m_trailer->GetCurIndex(), c.index);
  }
  // Stopped: the stop starts no carousel step, and nothing plays by itself.
  const std::size_t played = PlayCommands().size();
  EXPECT_TRUE(m_trailer->IsStoppedByUser());
  EXPECT_FALSE(lx::plat::IsRkTimerArmed(m_trailer->GetTimerCallback(),
                                        CPlayerMovieControls::TIME_ID_DELAY_PLAYERCOLUMN_CYCLE));
  // This is twice the 7000 ms after which an undisturbed trailer plays by itself in the other
  // tests, so a start or a step that was merely late would show up.
  Wait(14000);
  EXPECT_EQ(m_trailer->GetCurIndex(), 5);
  EXPECT_EQ(PlayCommands().size(), played);
  m_trailer->Replay(0);
  EXPECT_EQ(PlayCommands().size(), played + 1) << "replay clears the stop";
}

TEST_F(TrailerView, TheModeFortySevenStripHoldsWatchOfficialTexts) {
  // The recorder has to exist before the column is created, or asserts raised during creation
  // would be missing from the list compared at the end.
  lx::testing::AssertRecorder asserts;
  ASSERT_TRUE(CreateTrailer(MakeList(8), 47));
  const auto& buttons = m_trailer->GetTitleButtons();
  const auto& texts = m_trailer->GetWatchOfficialTexts();
  ASSERT_EQ(buttons.size(), 6u);
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_NE(Find(L"PlayOfficialpic"), nullptr);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    CComBSTR text;
    CComQIPtr<IPwFrame>(texts[i])->GetText(&text);
    EXPECT_EQ(std::wstring(text.m_str ? text.m_str : L""), L"预告 " + std::to_wstring(i + 1));
    DWORD colour = 0;
    CComQIPtr<IPwStatic>(texts[i])->GetTextColor(&colour);
    // Colours are compared as whole values with their top byte. The first text, that of the
    // current item, has the accent colour, and the other five share the light one.
    EXPECT_EQ(colour, i == 0 ? 0xFFFF5C38u : 0xFFEEEEEEu);
  }
  // Hovering a text shows its "看正片"; a click there opens the full version.
  CComPtr<IPwElement> spRight;
  buttons[2]->FindChild(L"rightWatchOfficial", &spRight);
  ASSERT_TRUE(spRight);
  EXPECT_TRUE(Hidden(spRight));
  // The right button starts hidden and appears with the hover on its text, so the hover must come
  // before the click. The click also selects its own title, which moves the current index to 2.
  lx::testing::Hover(texts[2]);
  EXPECT_FALSE(Hidden(spRight));
  lx::plat::ClearStatisticReports();
  lx::testing::Click(spRight);
  EXPECT_EQ(m_trailer->GetCurIndex(), 2);
  EXPECT_EQ(UserActions(), std::vector<std::wstring>{L"六个标签看正片"});
  // Its official-animate control window has no play-time text: the wrapper
  // reports it once, and nothing else is reported.
  EXPECT_EQ(asserts.records, std::vector<lx::testing::AssertRecord>{lx::testing::ProgressTimeReports::Expected()});
}

TEST_F(TrailerView, TheWatchOfficialPicturePulsesOnlyInModeFortySeven) {
  struct Case {
    int mode;
    bool pulses;
  } cases[] = {{47, true}, {23, false}, {42, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    ASSERT_TRUE(CreateTrailer(MakeList(8), c.mode));
    PointAt(Find(L"imgMovie"), false);
    Wait(600);
    // The value is taken with the pointer away and the column at rest, so a later difference can
    // only come from the hover.
    const BYTE before = m_trailer->GetPlayOfficialAlpha();
    PointAt(Find(L"imgMovie"), true);
    Wait(2000);
    // In modes 23 and 42 the picture must be absent altogether, not just hidden, and the alpha
    // must keep its value through the same two seconds.
    IPwElement* pic = Find(L"PlayOfficialpic");
    EXPECT_EQ(pic != nullptr, c.pulses);
    if (c.pulses) {
      EXPECT_FALSE(Hidden(pic));
      EXPECT_NE(m_trailer->GetPlayOfficialAlpha(), before) << "the pulse stepped";
    } else {
      EXPECT_EQ(m_trailer->GetPlayOfficialAlpha(), before);
    }
    PointAt(Find(L"imgMovie"), false);
    Wait(600);
  }
}

// The picture shows in 14 clock steps (kind 14); each pulse step is one
// step (kind 1): its end raises the alpha by 5 and the next step by 5 more.
TEST_F(TrailerView, TheWatchOfficialPictureShowsInFourteenStepsAndPulsesOneStepAtATime) {
  ASSERT_TRUE(CreateTrailer(MakeList(8), 47));
  IPwElement* pic = Find(L"PlayOfficialpic");
  IPwElement* area = Find(L"PlayerCtrlContainer");
  ASSERT_TRUE(pic && area);
  PointAt(Find(L"imgMovie"), false);
  Wait(1000);
  PointAt(Find(L"imgMovie"), true);
  lx::testing::Hover(area);
  Wait(13 * PwAnimFrameMs);
  EXPECT_LT(Alpha(pic), 255) << "still showing after 13 steps";
  Wait(PwAnimFrameMs);
  // This reading, at the end of the fourteenth step, is the base for the pulse. It is kept in an
  // int, so adding 10 cannot wrap as it would in a byte. The five rounds together ask for a rise
  // of 50.
  int last = m_trailer->GetPlayOfficialAlpha();
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE(step);
    Wait(PwAnimFrameMs);
    EXPECT_EQ(m_trailer->GetPlayOfficialAlpha(), last + 10);
    last = m_trailer->GetPlayOfficialAlpha();
  }
}

// A picture the item hid stays hidden under the pointer and does not pulse.
TEST_F(TrailerView, AHiddenWatchOfficialPictureStaysHiddenUnderThePointer) {
  // The flag is set on all the items, so it holds whichever one is current. Mode 47 is needed
  // because its face is the one with the picture.
  ASSERT_TRUE(CreateTrailer(
      MakeList(8, [](int, IRkData* p) { p->SetString(L"hidewatchofficialpanel", L"1"); }), 47));
  IPwElement* pic = Find(L"PlayOfficialpic");
  ASSERT_NE(pic, nullptr);
  ASSERT_TRUE(Hidden(pic));
  PointAt(Find(L"imgMovie"), false);
  Wait(600);
  const BYTE before = m_trailer->GetPlayOfficialAlpha();
  PointAt(Find(L"imgMovie"), true);
  Wait(2000);
  EXPECT_TRUE(Hidden(pic));
  EXPECT_EQ(m_trailer->GetPlayOfficialAlpha(), before);
}

// Binding shows the watch-full-version picture with its button, also when
// the pointer is away from the column; "hidewatchofficialpanel" hides both.
TEST_F(TrailerView, BindingShowsTheWatchOfficialPictureWithItsButton) {
  struct Case {
    const wchar_t* value;
    bool hidden;
  } cases[] = {{L"0", false}, {L"1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.value));
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    ASSERT_TRUE(CreateTrailer(MakeList(8), 47));
    PointAt(Find(L"imgMovie"), false);
    Wait(600);
    // The picture is hidden before the new list arrives and the pointer stays away, so for "0"
    // only ResetChannelList can have shown it. Without this check a picture that was visible all
    // along would pass.
    ASSERT_TRUE(Hidden(Find(L"PlayOfficialpic")));
    const std::wstring v = c.value;
    CComPtr<IRkData> spList = MakeList(8, [v](int, IRkData* p) { p->SetString(L"hidewatchofficialpanel", v.c_str()); });
    m_trailer->ResetChannelList(spList, 6, FALSE, &m_panel, &m_page);
    EXPECT_EQ(Hidden(Find(L"button_PlayOfficial")), c.hidden ? TRUE : FALSE);
    EXPECT_EQ(Hidden(Find(L"PlayOfficialpic")), c.hidden ? TRUE : FALSE);
  }
}

TEST_F(TrailerView, TheMainPlayerStopsTheTrailerAndItResumesAfterTwoSeconds) {
  UseLongClip();
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  // After this wait the trailer has started by itself, without a click; the single play command
  // below confirms it.
  Wait(7000);
  ASSERT_EQ(PlayCommands().size(), 1u);
  NotifyTopic(L"MainPlayerPlayed");
  Pump();
  EXPECT_FALSE(m_trailer->IsPlayerPlaying()) << "the main player took over";
  // This stop starts the two-second delay, and the main player starts again after 1000 ms. The
  // next wait ends 2500 ms after the stop, past the moment the retry was due, so an unchanged
  // count shows that it was cancelled.
  NotifyTopic(L"MainPlayerStoped");
  Wait(1000);
  NotifyTopic(L"MainPlayerPlayed");
  Wait(1500);
  EXPECT_EQ(PlayCommands().size(), 1u) << "the second start erased the retry";
  NotifyTopic(L"MainPlayerStoped");
  // Waiting 1999 ms and then 1 ms pins the delay to the millisecond: an earlier retry fails the
  // first count, a later one the second.
  Wait(1999);
  EXPECT_EQ(PlayCommands().size(), 1u);
  Wait(1);
  EXPECT_EQ(PlayCommands().size(), 2u) << "two seconds after the main player stopped";
  EXPECT_TRUE(m_trailer->IsPlayerPlaying());
  NotifyTopic(L"LxLoginDlgWillAppear");
  Pump();
  EXPECT_TRUE(m_trailer->IsPlayerPlaying()) << "a login topic changes nothing";
  EXPECT_EQ(PlayCommands().size(), 2u);
}

TEST_F(TrailerView, ASystemCommandFromAnotherElementChangesNothing) {
  UseLongClip();
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  Wait(7000);
  ASSERT_TRUE(m_trailer->IsPlayerPlaying());
  CComPtr<IPwElement> spTop = m_spWindow.p;
  struct Case {
    // The cover image goes first because its command must leave the trailer playing. Once the
    // window's own command has stopped it, the other case could prove nothing.
    IPwElement* source;
    bool stops;
  } cases[] = {{Find(L"imgMovie"), false}, {spTop, true}};
  for (const Case& c : cases) {
    tagBaseArg arg;
    arg.uMsg = PwMsg::SysCommand;
    arg.nParam1 = 0xF020;
    CComQIPtr<IPwMessageSupporter> sp(c.source);
    ASSERT_TRUE(sp);
    LRESULT lr = 0;
    BOOL handled = FALSE;
    sp->SendPwMessage(&arg, &handled, &lr);
    Pump();
    EXPECT_EQ(m_trailer->IsPlayerPlaying(), c.stops ? FALSE : TRUE);
  }
}

// The trailers of one window cost its messages one listener however many
// there are (the window gives each listener every paint it sends); a
// minimize still stops the one that plays.
TEST_F(TrailerView, MoreTrailersAddNoListenersToTheWindow) {
  // -1 means that the window gave no count, which keeps a failed query apart from a window without
  // listeners.
  auto listeners = [this] {
    LONG n = -1;
    if (CComQIPtr<IPwMessageSupporter> sp{m_spWindow}) sp->GetMessageListenerCount(&n);
    return n;
  };
  UseLongClip();
  ASSERT_TRUE(CreateTrailer(MakeList(8)));
  // The reference is the count with one trailer in place, so its own listener is already included.
  const LONG nOne = listeners();
  std::vector<std::unique_ptr<CPlayerMovieControls>> vecMore;
  for (int i = 0; i < 3; ++i) {
    vecMore.push_back(std::make_unique<CPlayerMovieControls>());
    vecMore.back()->SetPlayerPool(&Pool());
    vecMore.back()->SetStag(L"tv.m3", L"tab0");
    ASSERT_TRUE(vecMore.back()->Create(m_spParent, MakeList(8), L"tv", &m_panel, &m_page, nullptr, 6));
  }
  EXPECT_EQ(listeners(), nOne) << "four trailers";
  // The three extra trailers go while m_trailer stays, so the shared listener must survive them.
  // The unchanged count and the minimize sent at the end both depend on that.
  for (auto& spMore : vecMore) spMore->Destroy();
  vecMore.clear();
  EXPECT_EQ(listeners(), nOne) << "one again";
  Wait(7000);
  ASSERT_TRUE(m_trailer->IsPlayerPlaying());
  tagBaseArg arg;
  arg.uMsg = PwMsg::SysCommand;
  arg.nParam1 = 0xF020;
  CComQIPtr<IPwMessageSupporter> sp(m_spWindow);
  sp->SendPwMessage(&arg, nullptr, nullptr);
  Pump();
  EXPECT_FALSE(m_trailer->IsPlayerPlaying());
}

// The first column of the strip button's rectangle (window picture pixels)
// holding a pixel near rgb (each byte within 40), scanning from the left;
// -1 when none.
int FirstInkColumn(cairo_surface_t* s, const RECT& rc, std::uint32_t rgb) {
  // cairo may still hold drawing back, and its pixels may be read directly only after a flush.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // Rows are stride bytes apart, which can be more than four bytes times the width, so the row
  // offset must use the stride.
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Columns are the outer loop, so the first hit is the leftmost one whatever its height. The
  // rectangle is cut to the picture, which keeps the reads inside the pixel data.
  for (int x = std::max<int>(0, rc.left); x < std::min<int>(w, rc.right); ++x)
    for (int y = std::max<int>(0, rc.top); y < std::min<int>(h, rc.bottom); ++y) {
      const std::uint32_t px = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
      bool near = true;
      // Only the three colour bytes are compared; the top byte is ignored. For 0xEEEEEE each byte
      // may lie between 198 and 255. For 0xFF5C38 the middle byte may be 52 to 132, so no pixel
      // can match both colours.
      for (int shift : {0, 8, 16})
        near = near && std::abs(int((px >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) <= 40;
      if (near) return x;
    }
  return -1;
}

// The chosen title keeps its play icon just before its caption; a title
// chosen before and left again paints no icon, and every other title starts
// in one column at the same place in its button.
TEST_F(TrailerView, TheChosenTitleHasItsIconBeforeItAndTheOthersKeepOneColumn) {
  ASSERT_TRUE(CreateTrailer(MakeList(10), 23, 6));
  m_spWindow->ShowWindow(SW_SHOW);
  const auto& buttons = m_trailer->GetTitleButtons();
  ASSERT_EQ(buttons.size(), 6u);
  // Title 0 was the chosen one until this click, so it becomes the title that was chosen and left
  // again, and the loop below checks it with the others.
  lx::testing::Click(buttons[3]);
  ASSERT_EQ(StyleOf(buttons[3]), L"MovieTitlebutton_Select");
  Pump();
  cairo_surface_t* s = lx::plat::PwWindowPicture(m_spWindow);
  ASSERT_TRUE(s);
  RECT rcWindow{};
  CComQIPtr<IPwElement>(m_spWindow)->GetScreenRect(&rcWindow);
  int othersAt = -1;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    RECT rc{};
    buttons[i]->GetScreenRect(&rc);
    // The button's rectangle is in screen coordinates and the picture starts at the window's
    // corner: a button at 340 in a window at 300 begins in picture column 40.
    OffsetRect(&rc, -rcWindow.left, -rcWindow.top);
    ASSERT_GT(rc.right - rc.left, 100);
    const int light = FirstInkColumn(s, rc, 0xEEEEEE), accent = FirstInkColumn(s, rc, 0xFF5C38);
    if (i == 3) {
      ASSERT_GE(accent, 0) << "the chosen caption";
      ASSERT_GE(light, 0) << "the play icon";
      EXPECT_LT(light, accent);
      EXPECT_LE(accent - light, 24 + 4 + 2) << "the icon just before its caption";
      EXPECT_GE(light - rc.left, 6) << "inside the padding";
      continue;
    }
    ASSERT_GE(light, 0);
    EXPECT_EQ(accent, -1);
    // The first unchosen title sets the reference and the later ones must equal it exactly. The
    // bounds below then place that column 22 to 24 pixels into the button.
    if (othersAt < 0) othersAt = light - rc.left;
    EXPECT_EQ(light - rc.left, othersAt) << "one column, the first chosen title (0) included";
    // The padding and the indent, the glyph's ink a pixel or two in.
    EXPECT_GE(light - rc.left, 6 + 16);
    EXPECT_LE(light - rc.left, 6 + 16 + 2);
  }
}

// A page move whose first item is the one chosen before gives the selected
// look to the first button, where that item now stands.
TEST_F(TrailerView, APageMoveOntoTheChosenItemMovesItsLookToTheFirstButton) {
  ASSERT_TRUE(CreateTrailer(MakeList(19), 42, 6));
  const auto& buttons = m_trailer->GetTitleButtons();
  ASSERT_EQ(buttons.size(), 6u);
  // With offset 7 the six buttons stand for items 7 to 12, so the click on button 5 chooses item
  // 12.
  m_trailer->SetOffsetIndex(7, TRUE);
  lx::testing::Click(buttons[5]);
  ASSERT_EQ(m_trailer->GetCurIndex(), 12);
  ASSERT_EQ(StyleOf(buttons[5]), L"MovieTitlebutton_Select");
  // Offset 12 puts item 12 on button 0 while the current index stays 12. The look must therefore
  // follow the button and not wait for a change of index; otherwise button 5 would keep it.
  m_trailer->SetOffsetIndex(12, TRUE);
  ASSERT_EQ(m_trailer->GetCurIndex(), 12);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(StyleOf(buttons[i]), i == 0 ? L"MovieTitlebutton_Select" : L"MovieTitlebutton");
  }
}

}  // namespace
}  // namespace lx::testing
