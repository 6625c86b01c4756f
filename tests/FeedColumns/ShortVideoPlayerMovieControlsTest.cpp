// The short-video column: its first container only after the delayed
// creation, the play command of each item, what it reports and when, the
// items it accepts, the end of its list, the cover and avatar pictures, the
// control window's main-player button and giving the container back.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "basalt/testing/AssertRecorder.h"
#include "FeedColumns/FeedColumnTestSupport.h"
#include "FeedColumns/ShortVideoPlayerMovieControls.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "Reports/SharedReportInstance.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/MoviesControls.h"
#include "scrivo/LogSink.h"
#include "StoreTesting/LayoutAnswers.h"
#include "tallow/ElementReporter.h"

namespace lx::testing {
namespace {

class ShortVideo : public FeedColumnFixture {
 protected:
  void SetUp() override {
    FeedColumnFixture::SetUp();
    m_panel.mode = 78;
    m_panel.name = L"短视频精选";
    lx::plat::ClearSorrelCallLog();
    lx::plat::ClearStatisticReports();
    CShortVideoPlayerMovieControls::ResetDefinition();
  }
  void TearDown() override {
    if (m_sv) m_sv->Destroy();
    m_sv.reset();
    FeedColumnFixture::TearDown();
  }
  BOOL Create(IRkData* pList) {
    m_sv = std::make_unique<CShortVideoPlayerMovieControls>();
    m_sv->SetPlayerPool(&Pool());
    const BOOL b = m_sv->Create(m_spParent, pList, L"feeds", 0, &m_panel, &m_page, &m_provider, 6, 0);
    m_sv->SetStag(L"feeds.m78", L"tab0");
    return b;
  }
  // Created and past the delayed creation: the first item plays.
  void CreateAndPlay(IRkData* pList) {
    ASSERT_TRUE(Create(pList));
    Wait(2100);
    ASSERT_NE(m_sv->GetPlayerContainer(), nullptr);
  }
  // The statistics text of a command, decoded.
  static std::wstring Statistics(const std::wstring& cmd) {
    const size_t at = cmd.find(L"&playstatisic=");
    return at == std::wstring::npos ? std::wstring() : std::wstring(base::UrlDecode(cmd.substr(at + 14).c_str(), 65001).GetString());
  }
  static bool EndsWith(const std::wstring& s, const std::wstring& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
  static std::wstring Text(IRkData* p, LPCWSTR key) {
    CComBSTR b;
    if (p) p->GetString(key, &b);
    return b.m_str ? b.m_str : L"";
  }
  static int Number(IRkData* p, LPCWSTR key) {
    int n = 0;
    if (p) p->GetInt(key, &n);
    return n;
  }
  std::unique_ptr<CShortVideoPlayerMovieControls> m_sv;
};

// The cards' layout questions go to the provider of the column's last
// binding, Create's first, also of a binding without a list; none once the
// panel lets the column go.
TEST_F(ShortVideo, TheLayoutQuestionsGoToTheProviderOfTheLastBinding) {
  CComPtr<IRkData> spList = MakeList(8);
  ASSERT_TRUE(Create(spList));
  EXPECT_EQ(m_sv->GetScrollPanelRect(), m_provider.GetScrollPanelRect());
  ExpectLayoutAnswersFollowTheBindings(*m_sv, spList, &m_page, &m_panel, true);
}

TEST_F(ShortVideo, TheFirstContainerComesFromTheDelayedCreationAfterTheBinding) {
  struct Case {
    const char* name;
    bool rebind;  // bound again 1 s after Create
    int firstMs;  // no container yet
    int thenMs;   // then the first play
    size_t plays;  // the try-play of the second binding sends item 1 again
  } cases[] = {{"created", false, 1900, 200, 1}, {"bound again before the timer", true, 1900, 200, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_sv) m_sv->Destroy();
    m_sv.reset();
    lx::plat::ClearSorrelCallLog();
    ASSERT_TRUE(Create(MakeList(6)));
    EXPECT_FALSE(m_sv->IsDelayCreateDone());
    if (c.rebind) {
      Wait(1000);
      ASSERT_TRUE(m_sv->ResetChannelList(m_sv->GetData(), 0, L"feeds", &m_page, &m_panel, &m_provider, 6, TRUE));
      EXPECT_TRUE(PlayCommands().empty()) << "the play flag is not used";
    }
    Wait(c.firstMs);
    EXPECT_EQ(m_sv->GetPlayerContainer(), nullptr);
    EXPECT_TRUE(PlayCommands().empty());
    // The timer passes its gate, borrows and plays item 1.
    Wait(c.thenMs);
    EXPECT_TRUE(m_sv->IsDelayCreateDone());
    ASSERT_NE(m_sv->GetPlayerContainer(), nullptr);
    ASSERT_EQ(Heads().size(), c.plays);
    for (const std::wstring& head : Heads()) EXPECT_NE(head.find(L"&CPListIndex=1&"), std::wstring::npos);
  }
}

// The column leaves its showing to the page: neither the delayed creation
// after Create nor the one after a binding tells the panel to show it.
TEST_F(ShortVideo, TheDelayedCreationDoesNotShowTheColumn) {
  ASSERT_TRUE(Create(MakeList(6)));
  Wait(2100);
  ASSERT_NE(m_sv->GetPlayerContainer(), nullptr) << "the delayed creation ran";
  ASSERT_TRUE(m_sv->ResetChannelList(m_sv->GetData(), 0, L"feeds", &m_page, &m_panel, &m_provider, 6, FALSE));
  m_sv->OnSwitchChannelPage(FALSE);
  m_sv->OnSwitchChannelPage(TRUE);
  Wait(2100);
  EXPECT_TRUE(m_panel.shows.empty());
}

TEST_F(ShortVideo, TheCommandOfAnItemNamesItsVidTagAndSeqnumEncoded) {
  const std::wstring tail = L"&trailer=1&defn=hd&CPListIndex=1&clearadcount=1&SkipAD=1";
  struct Case {
    const char* name;
    FeedItemFiller fill;
    std::wstring expected;  // empty: no command
  } cases[] = {
      {"seqnum", [](int, IRkData* p) { p->SetString(L"seqnum", L"12"); },
       L"mivo://sso/vid=v0&stag=feeds.m78.tab0|12|.columnplay" + tail},
      {"no seqnum", {}, L"mivo://sso/vid=v0&stag=feeds.m78.tab0||.columnplay" + tail},
      {"values are encoded",
       [](int, IRkData* p) {
         p->SetString(L"vid", L"a&b=c");
         p->SetString(L"seqnum", L"1|2&x");
       },
       L"mivo://sso/vid=a%26b%3Dc&stag=feeds.m78.tab0|1%7C2%26x|.columnplay" + tail},
      {"no vid", [](int, IRkData* p) { p->SetString(L"vid", L""); }, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_sv) m_sv->Destroy();
    m_sv.reset();
    lx::plat::ClearSorrelCallLog();
    auto fill = c.fill;
    ASSERT_TRUE(Create(MakeList(4, [fill](int i, IRkData* p) {
      if (i == 0 && fill) fill(i, p);
    })));
    Wait(2100);
    const auto heads = Heads();
    if (c.expected.empty()) {
      EXPECT_TRUE(heads.empty());
      continue;
    }
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0], c.expected);
    // The statistics text is form-encoded whole: it adds no parameter.
    const std::wstring stat = PlayCommands()[0].substr(heads[0].size() + 14);
    EXPECT_EQ(stat.find(L'&'), std::wstring::npos) << lx::WideToUtf8(stat);
  }
}

TEST_F(ShortVideo, EachPlayTellsHowItStartedAndOnlyTheFirstClearsTheAdCount) {
  CreateAndPlay(MakeList(6));
  m_sv->SetPlayStatisticParams(L"from=card");
  m_sv->PlayItemAt(3, 1);       // a card click: the user's pick
  m_sv->OnPlayerNextClick(1);   // the video ended
  m_sv->PlayItemAt(2, 0);       // the panel's paging or the cover
  const auto cmds = PlayCommands();
  ASSERT_EQ(cmds.size(), 4u);
  struct Case {
    const wchar_t* index;
    bool clearAd;
    const wchar_t* statTail;
  } cases[] = {
      {L"&CPListIndex=1&", true, L"&is_auto_play=1&auto_type=focus&play_scene=column_player"},
      {L"&CPListIndex=4&", false, L"&from=card&play_scene=column_player"},
      {L"&CPListIndex=5&", false, L"&from=card&is_auto_play=1&auto_type=next_video&play_scene=column_player"},
      {L"&CPListIndex=3&", false, L"&from=card&is_auto_play=1&auto_type=focus&play_scene=column_player"},
  };
  for (size_t i = 0; i < cmds.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(cmds[i].find(cases[i].index), std::wstring::npos) << lx::WideToUtf8(cmds[i]);
    EXPECT_EQ(cmds[i].find(L"&clearadcount=1") != std::wstring::npos, cases[i].clearAd);
    EXPECT_NE(cmds[i].find(L"&SkipAD=1&playstatisic="), std::wstring::npos);
    EXPECT_TRUE(EndsWith(Statistics(cmds[i]), cases[i].statTail)) << lx::WideToUtf8(Statistics(cmds[i]));
  }
  // Away from the tab and back: the next command clears the count again.
  Kiro_SetVideoStoreTab(L"tv");
  m_sv->OnSwitchChannelPage(FALSE);
  EXPECT_EQ(m_sv->GetPlayerContainer(), nullptr) << "the container goes back at once";
  Kiro_SetVideoStoreTab(L"feeds");
  m_sv->OnSwitchChannelPage(TRUE);
  Wait(2100);
  ASSERT_EQ(PlayCommands().size(), 5u);
  EXPECT_NE(PlayCommands()[4].find(L"&clearadcount=1"), std::wstring::npos);
}

TEST_F(ShortVideo, ThePlayStartIsReportedOncePerItemEvenWhenNoCommandGoes) {
  CreateAndPlay(MakeList(4));
  EXPECT_EQ(Reports(12).size(), 1u);
  m_sv->PlayItemAt(0, 1);
  EXPECT_EQ(PlayCommands().size(), 2u);
  EXPECT_EQ(Reports(12).size(), 1u) << "the same item again reports nothing";
  m_sv->PlayItemAt(1, 1);
  EXPECT_EQ(Reports(12).size(), 2u);
  std::vector<std::wstring> steps;
  for (const auto& t : Reports(5))
    if (t.rfind(L"cmd=286&", 0) == 0) steps.push_back(t);
  EXPECT_EQ(steps.size(), 2u);
  // Offline the command cannot go; its play start was reported before.
  lx::plat::SetOnLine(false);
  m_sv->PlayItemAt(2, 1);
  EXPECT_EQ(PlayCommands().size(), 3u);
  EXPECT_EQ(Reports(12).size(), 3u);
  lx::plat::SetOnLine(true);
}

TEST_F(ShortVideo, OnlyPositionsOfTheListArePlayed) {
  CreateAndPlay(MakeList(5));
  struct Case {
    int index;
    bool plays;
  } cases[] = {{-1, false}, {5, false}, {6, false}, {4, true}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const size_t before = PlayCommands().size();
    m_sv->PlayItemAt(c.index, 1);
    EXPECT_EQ(PlayCommands().size(), before + (c.plays ? 1 : 0));
    if (c.plays) {
      EXPECT_EQ(m_sv->GetPlayIndex(), c.index);
    }
  }
  // While the panel loads nothing plays.
  m_panel.loading = TRUE;
  const size_t before = PlayCommands().size();
  m_sv->PlayItemAt(2, 1);
  EXPECT_EQ(PlayCommands().size(), before);
  m_panel.loading = FALSE;
}

TEST_F(ShortVideo, EveryCheckOfThePlayerAreaSendsTheCurrentItemAgainEvenWhilePlaying) {
  CreateAndPlay(MakeList(4));
  ASSERT_EQ(PlayCommands().size(), 1u);
  const std::wstring first = PlayCommands()[0];
  CComPtr<IPwElement> spTop = m_sv->GetElement();
  for (CComPtr<IPwElement> spUp; SUCCEEDED(spTop->GetParent(&spUp)) && spUp; spUp.Release()) spTop = spUp;
  auto restore = [&] {
    tagBaseArg arg;
    arg.uMsg = PwMsg::SysCommand;
    arg.nParam1 = 0xF120;
    CComQIPtr<IPwMessageSupporter> sp(spTop);
    ASSERT_TRUE(sp);
    LRESULT lr = 0;
    BOOL handled = FALSE;
    sp->SendPwMessage(&arg, &handled, &lr);
  };
  // The page shown again, the window restored and the try-play after the
  // main player stopped each find the item playing and send it again.
  struct Step {
    const char* what;
    std::function<void()> run;
    int waitMs;
  };
  const Step steps[] = {
      {"page shown", [&] { m_sv->OnSwitchChannelPage(TRUE); }, 10},
      {"window restored", restore, 10},
      {"main player stopped", [&] { m_sv->Observe(CComBSTR(L"MainPlayerStoped"), nullptr, 0); }, 2100},
  };
  size_t n = 1;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.run();
    Wait(s.waitMs);
    ASSERT_GT(PlayCommands().size(), n);
    n = PlayCommands().size();
    EXPECT_EQ(PlayCommands().back().substr(0, 40), first.substr(0, 40));
  }
}

TEST_F(ShortVideo, EachHandledTopicIsLoggedByItsNameAndTheLoginDialogTopicsAreNot) {
  CreateAndPlay(MakeList(4));
  struct Case {
    const wchar_t* topic;
    bool logged;
  } cases[] = {{L"OnVideoStoreTabSwitch", true},       {L"MainPlayerPlayed", true},
               {L"MainPlayerStoped", true},            {L"OnMainProcessTopWindowChange", true},
               {L"OnMainPlayerFormatChange", true},    {L"LxLoginDlgWillAppear", false},
               {L"LxLoginDlgWillDisapper", false},     {L"SomeOtherTopic", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.topic)));
    lx::plat::LogCapture log;
    m_sv->Observe(CComBSTR(c.topic), nullptr, 0);
    EXPECT_EQ(log.Count(std::wstring(L"[CShortVideoPlayerMovieControls::Observe] ") + c.topic), c.logged ? 1u : 0u);
    if (!c.logged) {
      EXPECT_EQ(log.Count(L"CShortVideoPlayerMovieControls::Observe"), 0u);
    }
  }
}

TEST_F(ShortVideo, TheListIsPlayedOnceAndItsEndClearsThePlayingMark) {
  CreateAndPlay(MakeList(3));
  m_sv->OnPlayerNextClick(1);
  m_sv->OnPlayerNextClick(1);
  ASSERT_EQ(Heads().size(), 3u);
  EXPECT_NE(Heads()[2].find(L"&CPListIndex=3&"), std::wstring::npos);
  m_sv->OnPlayerNextClick(1);
  EXPECT_EQ(Heads().size(), 3u) << "no wrap-around";
  EXPECT_EQ(m_sv->GetPlayIndex(), 3);
  // Past the end nothing more happens.
  m_sv->OnPlayerNextClick(1);
  EXPECT_EQ(Heads().size(), 3u);
}

TEST_F(ShortVideo, TheBarStaysHiddenAndThePlayerFrameKeepsItsSize) {
  CreateAndPlay(MakeList(3));
  for (int n : {4, 6, 8}) {
    SCOPED_TRACE(n);
    m_sv->Layout(n);
    lx::plat::PwLayoutNow();
    RECT rc{};
    m_sv->GetPlayerFrame()->GetRect(&rc);
    EXPECT_EQ(rc.right - rc.left, 580);
    EXPECT_EQ(rc.bottom - rc.top, 376);
  }
  EXPECT_TRUE(Hidden(m_sv->GetBottomPlayerFrame()));
  // The bar still follows the shown item: its creator's name.
  CComPtr<IPwElement> spName;
  ASSERT_EQ(m_sv->GetElement()->FindChild(L"btn_vhImageText", &spName), S_OK);
  EXPECT_EQ(Caption(CComQIPtr<IPwButton>(spName)), L"创作者 0");
  m_sv->PlayItemAt(2, 1);
  EXPECT_EQ(Caption(CComQIPtr<IPwButton>(spName)), L"创作者 2");
}

// A good cover answer is kept on the item that asked, whichever shows, and is
// not asked for again; a failed one ends the item's mark, so the item asks
// again when it plays next.
TEST_F(ShortVideo, ACoverIsTakenFromTheItemOrItsOwnAnswer) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("lx-short-video-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::wstring good = (dir / "cover-good.png").wstring();
  std::ofstream(dir / "cover-good.png") << "not empty";
  lx::plat::SetPictureFile(L"http://pic.example/c1.jpg", good);
  lx::plat::SetPictureFile(L"http://pic.example/bad.jpg", L"");
  lx::plat::SetPictureDelay(L"http://pic.example/c1.jpg", 50);
  lx::plat::SetPictureDelay(L"http://pic.example/bad.jpg", 50);
  ASSERT_TRUE(Create(MakeList(3, [&](int i, IRkData* p) {
    if (i == 0) p->SetString(L"ImagePath_playerbg", good.c_str());
    if (i == 1) p->SetString(L"hall_new_pic_hz", L"http://pic.example/c1.jpg");
    if (i == 2) p->SetString(L"hall_new_pic_hz", L"http://pic.example/bad.jpg");
  })));
  Wait(2100);
  const size_t asked = lx::plat::PictureRequests().size();
  // A stored cover is shown without a download.
  m_sv->OnSwitchChannelPage(FALSE);
  EXPECT_EQ(lx::plat::PictureRequests().size(), asked);
  CComPtr<IRkData> sp1, sp2;
  m_sv->GetData()->GetChildAt(1, &sp1);
  m_sv->GetData()->GetChildAt(2, &sp2);
  // Item 2's answer arrives after item 3 took its place: stored on its item,
  // the mark cleared, nothing shown.
  m_sv->PlayItemAt(1, 1);
  EXPECT_EQ(Number(sp1, L"ImageDLing_playerbg"), 1);
  m_sv->PlayItemAt(2, 1);
  Wait(100);
  EXPECT_EQ(Number(sp1, L"ImageDLing_playerbg"), 0);
  EXPECT_EQ(Text(sp1, L"ImagePath_playerbg"), good);
  // A failed answer ends the mark, so the cover is asked for again.
  EXPECT_EQ(Number(sp2, L"ImageDLing_playerbg"), 0);
  EXPECT_TRUE(Text(sp2, L"ImagePath_playerbg").empty());
  const size_t before = lx::plat::PictureRequests().size();
  m_sv->PlayItemAt(2, 1);
  EXPECT_EQ(lx::plat::PictureRequests().size(), before + 1);
  // Item 2 shown again: item 1's stored answer shows without a download.
  m_sv->PlayItemAt(1, 1);
  EXPECT_EQ(lx::plat::PictureRequests().size(), before + 1);
  CComPtr<IPwElement> spMovie;
  ASSERT_EQ(m_sv->GetElement()->FindChild(L"imgMovie", &spMovie), S_OK);
  CComBSTR shown;
  if (CComQIPtr<IPwFrame> sp{spMovie.p}) sp->GetImage(&shown);
  EXPECT_EQ(std::wstring(shown.m_str ? shown.m_str : L""), good);
}

TEST_F(ShortVideo, ACoverAnsweredAtOnceIsShownAndMarkedAsAsked) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("lx-short-video-ready-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::wstring good = (dir / "cover.png").wstring();
  std::ofstream(dir / "cover.png") << "not empty";
  lx::plat::SetPictureFile(L"http://pic.example/same.jpg", good);
  ASSERT_TRUE(Create(MakeList(3, [&](int i, IRkData* p) {
    if (i > 0) p->SetString(L"hall_new_pic_hz", L"http://pic.example/same.jpg");
  })));
  Wait(2100);
  CComPtr<IRkData> sp1, sp2;
  m_sv->GetData()->GetChildAt(1, &sp1);
  m_sv->GetData()->GetChildAt(2, &sp2);
  m_sv->PlayItemAt(1, 1);
  Wait(100);
  ASSERT_EQ(Text(sp1, L"ImagePath_playerbg"), good) << "the first one is downloaded";
  // The second asks for a picture the service has: the answer comes at once.
  m_sv->PlayItemAt(2, 1);
  EXPECT_EQ(Text(sp2, L"ImagePath_playerbg"), good);
  EXPECT_EQ(Number(sp2, L"ImageDLing_playerbg"), 1) << "every served request leaves the mark";
  std::filesystem::remove_all(dir);
}

// A failed avatar ends the record's pending mark: it is asked for again when
// the record is shown next, the default meanwhile.
TEST_F(ShortVideo, AFailedAvatarIsAskedForAgainWhenShownNext) {
  lx::plat::SetPictureFile(L"http://pic.example/a0.png", L"");
  lx::plat::SetPictureDelay(L"http://pic.example/a0.png", 20);
  ASSERT_TRUE(Create(MakeList(2, [](int i, IRkData* p) {
    CComPtr<IRkData> spUser;
    p->GetChildAt(0, &spUser);
    if (i == 0) spUser->SetString(L"avatar", L"http://pic.example/a0.png");
  })));
  CComPtr<IRkData> spItem, spUser;
  m_sv->GetData()->GetChildAt(0, &spItem);
  spItem->GetChildAt(0, &spUser);
  EXPECT_EQ(Number(spUser, L"ImageDLing"), 1);
  Wait(50);
  EXPECT_EQ(Number(spUser, L"ImageDLing"), 0);
  EXPECT_TRUE(Text(spUser, L"ImagePath").empty());
  ASSERT_NE(m_sv->GetUserHeadEllipse(), nullptr);
  const auto asked = [] {
    size_t n = 0;
    for (const auto& u : lx::plat::PictureRequests()) n += u == L"http://pic.example/a0.png";
    return n;
  };
  const size_t before = asked();
  ASSERT_TRUE(m_sv->ResetChannelList(m_sv->GetData(), 0, L"feeds", &m_page, &m_panel, &m_provider, 6, FALSE));
  Wait(50);
  EXPECT_EQ(asked(), before + 1);
}

// An avatar the service has at hand is stored and shown at once; the record
// keeps the mark of every request the service took.
TEST_F(ShortVideo, AnAvatarAtHandIsStoredAndShownAtOnce) {
  const std::wstring file = (std::filesystem::temp_directory_path() /
                             ("lx-sv-avatar-" + std::to_string(::getpid()) + ".png")).wstring();
  std::ofstream(std::filesystem::path(file), std::ios::binary) << "PNG";
  lx::plat::SetPictureFile(L"http://pic.example/same.png", file);
  ASSERT_TRUE(Create(MakeList(2, [](int, IRkData* p) {
    CComPtr<IRkData> spUser;
    p->GetChildAt(0, &spUser);
    spUser->SetString(L"avatar", L"http://pic.example/same.png");
  })));
  Wait(2100);
  ASSERT_NE(m_sv->GetPlayerContainer(), nullptr);
  CComPtr<IRkData> spItem0, spItem1, spUser0, spUser1;
  m_sv->GetData()->GetChildAt(0, &spItem0);
  m_sv->GetData()->GetChildAt(1, &spItem1);
  spItem0->GetChildAt(0, &spUser0);
  spItem1->GetChildAt(0, &spUser1);
  ASSERT_EQ(Text(spUser0, L"ImagePath"), file) << "the first one is downloaded";
  m_sv->PlayItemAt(1, 1);
  EXPECT_EQ(Text(spUser1, L"ImagePath"), file);
  EXPECT_EQ(Number(spUser1, L"ImageDLing"), 1);
  ASSERT_NE(m_sv->GetUserHeadEllipse(), nullptr);
  CComQIPtr<ILxEllipseImageStatic> spEllipse(m_sv->GetUserHeadEllipse());
  ASSERT_TRUE(spEllipse);
  CComBSTR shown;
  spEllipse->GetImagePath(&shown);
  EXPECT_EQ(std::wstring(shown.m_str ? shown.m_str : L""), file);
  std::filesystem::remove(std::filesystem::path(file));
}

// The creator's avatar carries the framework settings it is made with.
TEST_F(ShortVideo, TheAvatarIsMadeWithItsFrameworkSettings) {
  ASSERT_TRUE(Create(MakeList(2)));
  IPwElement* pAvatar = m_sv->GetUserHeadEllipse();
  ASSERT_NE(pAvatar, nullptr);
  struct Case {
    LONG slot;
    LONG value;
  } cases[] = {{PwSlot::ElementFlag143, 0}, {PwSlot::FrameSlot162, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    PwSlotValue v;
    EXPECT_EQ(pAvatar->GetSlot(c.slot, &v), S_OK);
    EXPECT_EQ(v.AsInt(), c.value);
  }
}

// The play background and the play mask are made by the platform core: the
// background a dark frame over the whole cover (flag 143 on), the mask a
// button; without a core neither is made and the absent core is reported.
TEST_F(ShortVideo, ThePlayBackgroundAndTheMaskComeFromThePlatformCore) {
  struct Case {
    const char* name;
    bool coreAbsent;
    bool made;
  } cases[] = {{"with a core", false, true}, {"without a core", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Create(MakeList(2)));
    CComPtr<IPwElement> spCover;
    ASSERT_EQ(m_sv->GetElement()->FindChild(L"imgMovie", &spCover), S_OK);
    RECT cover{};
    spCover->GetScreenRect(&cover);
    SetCursorPos((cover.left + cover.right) / 2, (cover.top + cover.bottom) / 2);
    lx::testing::AssertRecorder asserts;
    lx::plat::PwSetPlatformCoreAbsent(c.coreAbsent);
    Wait(2100);
    lx::plat::PwSetPlatformCoreAbsent(false);
    ASSERT_NE(m_sv->GetPlayerContainer(), nullptr);
    EXPECT_EQ(m_sv->GetPlayMask() != nullptr, c.made);
    EXPECT_EQ(asserts.records.empty(), c.made) << "an absent core is reported";
    IPwElement* pBackground = m_sv->GetPlayBackground();
    EXPECT_EQ(pBackground != nullptr, c.made);
    if (pBackground) {
      PwSlotValue flag;
      EXPECT_EQ(pBackground->GetSlot(PwSlot::ElementFlag143, &flag), S_OK);
      EXPECT_EQ(flag.AsInt(), 1);
      Wait(100);
      RECT background{};
      spCover->GetScreenRect(&cover);
      ASSERT_EQ(pBackground->GetScreenRect(&background), S_OK);
      ASSERT_LT(cover.left, cover.right);
      EXPECT_TRUE(EqualRect(&cover, &background) != FALSE);
    }
    SetCursorPos(-500, -500);
    m_sv->Destroy();
    m_sv.reset();
  }
}

class ShortVideoMainPlayer : public ShortVideo {
 protected:
  void SetUp() override {
    ShortVideo::SetUp();
    lx::plat::PublishHostElementReporter();
    m_pShared = GetSharedReportInstance();
    ASSERT_NE(m_pShared, nullptr);
    m_pBefore = m_pShared->pElementReporter;
    m_pShared->pElementReporter = lx::plat::HostElementReporter();
    lx::plat::ClearElementReports();
  }
  void TearDown() override {
    if (m_pShared) m_pShared->pElementReporter = m_pBefore;
    ShortVideo::TearDown();
  }
  SharedReportInstance* m_pShared = nullptr;
  IElementReporter* m_pBefore = nullptr;
};

TEST_F(ShortVideoMainPlayer, TheControlWindowsButtonIsTaggedWithTheColumnAndTheItemOfEachPlay) {
  CreateAndPlay(MakeList(3));
  CComPtr<IPwElement> spButton;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwButton), __uuidof(IPwElement), &spButton.p)));
  m_sv->BindMainPlayerButtonReport(spButton);
  std::vector<std::wstring> lines;
  for (const auto& r : lx::plat::ElementReportsFor(spButton.p)) lines.push_back(r.Line());
  const std::vector<std::wstring> expected = {
      L"SetElementId open_main_player_btn", L"SetElementParam pgid=page_home_channel",
      L"SetElementParam ztid=feeds",        L"SetElementParam mod_id=短视频精选",
      L"SetElementParam mod_title=短视频精选", L"SetElementParam mod_idx=0",
      L"SetElementParam cid=c0",            L"SetElementParam vid=v0",
      L"SetElementSwitch 1"};
  EXPECT_EQ(lines, expected);
  // Each play tags it again with the item that plays.
  lx::plat::ClearElementReports();
  m_sv->PlayItemAt(2, 1);
  std::vector<std::wstring> ids;
  for (const auto& r : lx::plat::ElementReportsFor(spButton.p))
    if (r.key == L"cid" || r.key == L"vid") ids.push_back(r.Line());
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"SetElementParam cid=c2", L"SetElementParam vid=v2"}));
  // The button's click then opens the item its report names.
  lx::plat::ClearOpenMivoCommands();
  m_sv->OnOpenMainPlayerClick();
  std::map<std::wstring, std::wstring> tagged;
  for (const auto& r : lx::plat::ElementReportsFor(spButton.p)) tagged[r.key] = r.Line();
  const auto opened = lx::plat::OpenMivoCommands();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find(L"c2"), std::wstring::npos) << lx::WideToUtf8(opened[0]);
  EXPECT_EQ(tagged[L"cid"], L"SetElementParam cid=c2");
  // Without a reporter nothing is set.
  m_pShared->pElementReporter = nullptr;
  CComPtr<IPwElement> spOther;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwButton), __uuidof(IPwElement), &spOther.p)));
  CShortVideoPlayerMovieControls fresh;
  fresh.BindMainPlayerButtonReport(spOther);
  EXPECT_TRUE(lx::plat::ElementReportsFor(spOther.p).empty());
}

TEST_F(ShortVideoMainPlayer, ItsClickReportsAndPlaysTheCurrentItemInTheMainPlayer) {
  CreateAndPlay(MakeList(3));
  m_sv->PlayItemAt(1, 1);
  m_sv->SetPlayStatisticParams(L"from=column");
  lx::plat::ClearStatisticReports();
  lx::plat::ClearOpenMivoCommands();
  m_sv->OnOpenMainPlayerClick();
  EXPECT_EQ(UserActions(), std::vector<std::wstring>{L"播放器按钮"});
  const auto opened = lx::plat::OpenMivoCommands();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find(L"c1"), std::wstring::npos) << lx::WideToUtf8(opened[0]);
}

TEST_F(ShortVideo, AClickOnThePlayAreaOpensTheProgrammeWithEncodedValues) {
  CreateAndPlay(MakeList(2, [](int i, IRkData* p) {
    if (i == 0) p->SetString(L"cid", L"c&1");
  }));
  lx::plat::ClearOpenMivoCommands();
  lx::plat::ClearStatisticReports();
  m_sv->OnWatchOfficialClick(2);
  EXPECT_EQ(lx::plat::OpenMivoCommands(),
            std::vector<std::wstring>{L"mivo://sso/vbarid=c%261&stag=feeds.m78.tab0&playstatisic="});
  EXPECT_EQ(UserActions(), std::vector<std::wstring>{L"点击播放区域开始播放"});
}

TEST_F(ShortVideo, ThePlayerShowsBelowTheHostsLimit) {
  class LimitHost : public FeedHostDouble {
   public:
    LONG top = 0;
    void GetPlayerLimitRect(RECT* p) override { *p = RECT{0, top, 100, top + 10}; }
  } host;
  class TopPanelPage : public FeedPageDouble {
   public:
    BOOL topPanel = FALSE;
    BOOL HasTopPanelOffset() override { return topPanel; }
  } page;
  HANDLE h = lx_videostore::RegisterHostCallback(&host);
  SetPropW(m_hMainDialog, kVideoStoreCallbackProp, h);
  m_sv = std::make_unique<CShortVideoPlayerMovieControls>();
  m_sv->SetPlayerPool(&Pool());
  ASSERT_TRUE(m_sv->Create(m_spParent, MakeList(2), L"feeds", 0, &m_panel, &page, &m_provider, 6, 0));
  struct Case {
    LONG top;
    BOOL topPanel;
    int limit;
  } cases[] = {{0, FALSE, 94}, {50, FALSE, 94}, {51, FALSE, 54}, {99, FALSE, 102}, {99, TRUE, 142},
               {100, TRUE, 94}, {70, TRUE, 113}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    host.top = c.top;
    page.topPanel = c.topPanel;
    EXPECT_EQ(m_sv->GetTopLimit(), c.limit);
  }
  m_sv->Destroy();
  m_sv.reset();
  SetPropW(m_hMainDialog, kVideoStoreCallbackProp, m_hHost);
  lx_videostore::UnregisterHostCallback(h);
}

// The hover is the cursor over the cover; the control container's enter and
// leave only make the column look again.
TEST_F(ShortVideo, ThePlayMaskFadesInWhileTheCursorIsOverTheCover) {
  CreateAndPlay(MakeList(2));
  CComPtr<IPwElement> spInside;
  ASSERT_EQ(m_sv->GetElement()->FindChild(L"PlayerCtrlContainer", &spInside), S_OK);
  CComPtr<IPwElement> spCover;
  ASSERT_EQ(m_sv->GetElement()->FindChild(L"imgMovie", &spCover), S_OK);
  RECT rc{};
  spCover->GetScreenRect(&rc);
  auto alpha = [this] {
    LONG a = -1;
    if (m_sv->GetPlayMask()) m_sv->GetPlayMask()->GetAlpha(&a);
    return a;
  };
  SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  lx::testing::Hover(spInside);
  Wait(600);
  ASSERT_NE(m_sv->GetPlayMask(), nullptr);
  EXPECT_FALSE(Hidden(m_sv->GetPlayMask()));
  EXPECT_EQ(alpha(), 255);
  // The 500 ms poll keeps the hover while the pointer stays.
  Wait(1100);
  EXPECT_EQ(alpha(), 255);
  SetCursorPos(rc.right + 40, rc.bottom + 40);
  lx::testing::Leave(spInside);
  Wait(600);
  EXPECT_EQ(alpha(), 0);
  // An enter on the container with the cursor away from the cover is no
  // hover, whether or not its leave ever comes.
  lx::testing::Hover(spInside);
  SetCursorPos(rc.right + 40, rc.bottom + 40);
  Wait(1100);
  EXPECT_EQ(std::max<LONG>(alpha(), 0), 0);
}

// A page not shown keeps its geometry: the cursor at the place of its
// cover is over another page.
TEST_F(ShortVideo, TheCursorAtTheCoverOfAHiddenPageIsNoHover) {
  CreateAndPlay(MakeList(2));
  CComPtr<IPwElement> spCover;
  ASSERT_EQ(m_sv->GetElement()->FindChild(L"imgMovie", &spCover), S_OK);
  RECT rc{};
  spCover->GetScreenRect(&rc);
  SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  auto alpha = [this] {
    LONG a = -1;
    if (m_sv->GetPlayMask()) m_sv->GetPlayMask()->GetAlpha(&a);
    return a;
  };
  struct Step {
    const char* name;
    BOOL pageHidden;
    LONG alpha;
  } steps[] = {{"hidden page", TRUE, 0}, {"shown", FALSE, 255}, {"hidden while hovered", TRUE, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    m_spParent->SetHidden(s.pageHidden);
    Wait(1000);
    EXPECT_EQ(std::max<LONG>(alpha(), 0), s.alpha);
  }
}

TEST_F(ShortVideo, TheMainPlayerStopsTheColumnAndItsStopPlaysAgainInView) {
  CreateAndPlay(MakeList(3));
  auto state = [this] {
    LONG l = -1;
    if (m_sv->GetPlayerContainer() && m_sv->GetPlayerContainer()->GetPlayer())
      m_sv->GetPlayerContainer()->GetPlayer()->GetPlayState(&l);
    return l;
  };
  ASSERT_EQ(state(), 1);
  m_sv->Observe(CComBSTR(L"MainPlayerPlayed"), nullptr, 0);
  EXPECT_NE(state(), 1) << "the main player took over";
  EXPECT_NE(m_sv->GetPlayerContainer(), nullptr) << "the container stays";
  // Out of view the stop of the main player plays nothing.
  m_provider.inView = FALSE;
  m_sv->Observe(CComBSTR(L"MainPlayerStoped"), nullptr, 0);
  Wait(2100);
  EXPECT_EQ(PlayCommands().size(), 1u);
  // In view it plays the current item again after 2 s.
  m_provider.inView = TRUE;
  m_sv->Observe(CComBSTR(L"MainPlayerStoped"), nullptr, 0);
  Wait(1900);
  EXPECT_EQ(PlayCommands().size(), 1u);
  Wait(200);
  ASSERT_EQ(PlayCommands().size(), 2u);
  EXPECT_EQ(state(), 1);
  // A tab switch to another tab gives the container back.
  Kiro_SetVideoStoreTab(L"tv");
  m_sv->Observe(CComBSTR(L"OnVideoStoreTabSwitch"), CComBSTR(L"tv"), 0);
  EXPECT_EQ(m_sv->GetPlayerContainer(), nullptr);
}

TEST_F(ShortVideo, AWarningKeepsThePlayerHiddenUntilTheNextPlay) {
  CreateAndPlay(MakeList(3));
  EXPECT_EQ(m_sv->CanShowPlayer(), 1);
  m_sv->OnPlayerWarning();
  EXPECT_EQ(m_sv->CanShowPlayer(), 0);
  m_sv->PlayItemAt(1, 1);
  EXPECT_EQ(m_sv->CanShowPlayer(), 1) << "the play command clears the warning";
}

TEST_F(ShortVideo, DestroyTearsTheContainerDownAndGivesItBack) {
  CreateAndPlay(MakeList(3));
  CColumnPlayerContainer* p = m_sv->GetPlayerContainer();
  ASSERT_NE(m_sv->GetMoviesControls(), nullptr);
  m_sv->Destroy();
  EXPECT_EQ(m_sv->GetPlayerContainer(), nullptr);
  EXPECT_NE(m_sv->GetMoviesControls(), nullptr) << "the grid lives until the column is deleted";
  // The pool lends the same container again: it was given back, not lost.
  CColumnPlayerContainer* pAgain = nullptr;
  Pool().ReferenceUnusedInstance(&pAgain);
  EXPECT_EQ(pAgain, p);
  if (pAgain) Pool().ReleaseInstance(pAgain);
}

}  // namespace
}  // namespace lx::testing

namespace lx::testing {
namespace {

// A provider whose card pool the grid takes its cards from.
class PooledProvider : public FeedProviderDouble {
 public:
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
  std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
};

// A panel that counts the page turns the grid asks for.
class TurningPanel : public FeedColumnPanelDouble {
 public:
  int turns = 0;
  void TurnColumnPage(BOOL, BOOL) override { ++turns; }
};

class ShortVideoGrid : public ShortVideo {
 protected:
  void SetUp() override {
    ShortVideo::SetUp();
    m_turning.mode = 78;
  }
  BOOL CreatePooled(IRkData* pList, int nColumns) {
    m_sv = std::make_unique<CShortVideoPlayerMovieControls>();
    m_sv->SetPlayerPool(&Pool());
    const BOOL b = m_sv->Create(m_spParent, pList, L"feeds", 0, &m_turning, &m_page, &m_pooled, nColumns, 0);
    m_sv->SetStag(L"feeds.m78", L"tab0");
    return b;
  }
  PooledProvider m_pooled;
  TurningPanel m_turning;
};

TEST_F(ShortVideoGrid, TheEndOfTheListTurnsNoPage) {
  ASSERT_TRUE(CreatePooled(MakeList(6), 6));
  Wait(2100);
  ASSERT_EQ(m_sv->GetMoviesControls()->GetMovieTemplates().size(), 6u);
  for (int i = 0; i < 5; ++i) m_sv->OnPlayerNextClick(1);
  ASSERT_EQ(Heads().size(), 6u);
  EXPECT_EQ(m_turning.turns, 0) << "every item has its card on the page";
  m_sv->OnPlayerNextClick(1);
  EXPECT_EQ(m_turning.turns, 0) << "past the last item the page stays, so nothing starts over";
  EXPECT_EQ(Heads().size(), 6u);
}

TEST_F(ShortVideoGrid, TwoRowsOfCardsBesideThePlayerComeBackAfterTheColumnRecycledThem) {
  struct Case {
    int columns;
    size_t cards;
  } cases[] = {{4, 2}, {6, 6}, {8, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    if (m_sv) m_sv->Destroy();
    m_sv.reset();
    ASSERT_TRUE(CreatePooled(MakeList(12), c.columns));
    Wait(2100);
    ASSERT_NE(m_sv->GetMoviesControls(), nullptr);
    EXPECT_EQ(m_sv->GetMoviesControls()->GetMovieTemplates().size(), c.cards);
    // The panel recycles the column's cards when it leaves the view and
    // resets them when it comes back: the grid fills its page again.
    m_sv->RecycleMovieTemplate();
    EXPECT_TRUE(m_sv->GetMoviesControls()->GetMovieTemplates().empty());
    m_sv->ResetCards(TRUE, TRUE, FALSE, 0);
    EXPECT_EQ(m_sv->GetMoviesControls()->GetMovieTemplates().size(), c.cards);
  }
}

}  // namespace
}  // namespace lx::testing
