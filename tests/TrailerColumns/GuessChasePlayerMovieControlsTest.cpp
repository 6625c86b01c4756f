// The guess-chase column: its panel for one item or several, the watch
// lines, the episode buttons with their tag marks, the start at the
// watched video, its play rights and its steps.
#include "StoreTesting/TrailerColumnTestSupport.h"

#include <algorithm>
#include <fstream>
#include <tuple>

#include "basalt/RkTimer.h"
#include "dromel/PictureService.h"
#include "ClientServices/PicDataNode.h"
#include "ColumnInterfaces/ColumnListBinding.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "kestle/UserData.h"
#include "ledger/Business.h"
#include "pw/PwUtil.h"
#include "TrailerColumns/AlbumPlayerMovieControls.h"
#include "TrailerColumns/GuessChasePlayerMovieControls.h"
#include "scrivo/LogSink.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "vantor/ObserverService.h"

namespace lx::testing {
namespace {

// The page's answer whether the column stands in the visible area.
class GuessProviderDouble : public IColumnPanelInformationProvider {
 public:
  BOOL inView = FALSE;
  RECT GetScrollPanelRect() override { return RECT{0, 0, 1220, 4000}; }
  RECT GetScrollViewRect() override { return RECT{0, 0, 1220, 700}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return inView; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return {}; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return inView; }
};

class GuessFixture : public TrailerFixture {
 protected:
  void SetUp() override {
    TrailerFixture::SetUp();
    for (const wchar_t* name : {L"second_title", L"cid", L"vid"}) business::SetCommonInfo(name, name);
    m_panel.name = L"剧集相关通栏";
    m_panel.index = 5;
  }
  // The show first, then n videos "第1集" ... each with a tag record; the
  // show was watched at its first video.
  CComPtr<IRkData> MakeShow(int nVideos, const ItemFiller& fill = {}) {
    return MakeList(nVideos + 1, [fill](int i, IRkData* p) {
      FillShowItem(i, p);
      if (fill) fill(i, p);
    });
  }
  static void FillShowItem(int i, IRkData* p) {
    if (i == 0) {
      p->SetString(L"title", L"追剧 A");
      p->SetString(L"_watched_vid", L"v1");
      p->SetString(L"cid", L"show1");
      p->SetString(L"type", L"2");
      p->SetString(L"second_title", L"更新至12期");
      p->SetString(L"_watched", L"看到第3集");
      p->SetString(L"description", L"一部连续剧。");
      p->SetString(L"short_vid", L"");
    } else {
      p->SetString(L"title", (L"第" + std::to_wstring(i) + L"集").c_str());
      p->SetString(L"vid", (L"v" + std::to_wstring(i)).c_str());
      CComPtr<IRkData> spFirst, spTag;
      p->InsertChild(L"relation", -1, &spFirst);
      p->InsertChild(L"tag", -1, &spTag);
      spTag->SetString(L"url", (L"https://pic.test/tag" + std::to_wstring(i) + L".png").c_str());
      spTag->SetDouble(L"originalScale", 0.5);
    }
  }
  BOOL CreateGuess(IRkData* pList, IColumnPanelInformationProvider* pProvider = nullptr) {
    m_panel.mode = 66;
    auto sp = std::make_unique<CGuessChasePlayerMovieControls>();
    m_guess = sp.get();
    sp->SetPlayerPool(&Pool());
    sp->SetStag(L"tv.m3", L"tab0");
    m_trailer = std::move(sp);
    return m_guess->Create(m_spParent, pList, L"tv", &m_panel, &m_page, 6, pProvider);
  }
  CString Text(LPCWSTR name) {
    CComBSTR b;
    if (CComQIPtr<IPwFrame> sp{Find(name)}) sp->GetText(&b);
    return b.m_str ? b.m_str : L"";
  }
  static CString TextOf(IPwElement* p) {
    CComBSTR b;
    if (CComQIPtr<IPwFrame> sp{p}) sp->GetText(&b);
    return b.m_str ? b.m_str : L"";
  }
  IPwElement* ButtonPart(int i, LPCWSTR name) {
    CComPtr<IPwElement> sp;
    if (i < static_cast<int>(m_guess->GetEpisodeButtons().size())) m_guess->GetEpisodeButtons()[i]->FindChild(name, &sp);
    return sp.p;
  }
  int ShownButtons() {
    int n = 0;
    for (const auto& sp : m_guess->GetEpisodeButtons()) n += Hidden(sp) ? 0 : 1;
    return n;
  }
  // The pointer rests on the element's middle, the cursor with it, as a
  // user's would; nullptr takes both off the screen.
  static void PointerOn(IPwElement* p) {
    RECT rc{};
    if (p && SUCCEEDED(p->GetScreenRect(&rc))) {
      SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
      lx::testing::Hover(p);
    }
  }
  void PointerAway() {
    SetCursorPos(-1, -1);
    lx::testing::Leave(m_guess->GetElement());
  }
  static DWORD TitleColor(IPwElement* p) {
    DWORD argb = 0;
    if (CComQIPtr<IPwStatic> sp{p}) sp->GetTextColor(&argb);
    return argb;
  }
  static bool HasBackground(IPwButton* p) {
    CComBSTR b;
    if (p) p->GetStateImage(PwButton_Normal, FALSE, &b);
    return b.Length() > 0;
  }
  LONG LeftWidth(int i) {
    SIZE sz{};
    if (IPwElement* p = ButtonPart(i, L"leftPanel")) p->GetSize(&sz);
    return sz.cx;
  }
  CGuessChasePlayerMovieControls* m_guess = nullptr;
  GuessProviderDouble m_provider;
};

using Guess = GuessFixture;

// The player waits 20 s in the first four columns of a page, 7 s further
// down; the binding that Create runs does not cancel the wait.
TEST_F(Guess, StartsItsPlayerAfterTwentySecondsForTheFirstFourColumns) {
  struct Case {
    LONG index;
    int wait;
  } cases[] = {{0, 20000}, {2, 20000}, {3, 20000}, {4, 7000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    lx::plat::ClearSorrelCallLog();
    m_panel.index = c.index;
    ASSERT_TRUE(CreateGuess(MakeShow(3)));
    Wait(c.wait - 1);
    EXPECT_EQ(m_guess->GetPlayerContainer(), nullptr);
    EXPECT_TRUE(PlayCommands().empty());
    Wait(1);
    EXPECT_NE(m_guess->GetPlayerContainer(), nullptr);
    ASSERT_EQ(Heads().size(), 1u);
    EXPECT_EQ(Heads()[0],
              L"mivo://sso/videoid=sv1&stag=tv.m3.tab0.columnplay&trailer=1&defn=auto&clearadcount=1&CPListIndex=2")
        << "the watched video";
  }
}

// A layout whose build stopped half-way is the column's all the same: it
// takes the root, binds what was built and binds its list.
TEST_F(Guess, APartlyBuiltLayoutIsTakenAsItStands) {
  lx::plat::PwFailCreate(__uuidof(IPwStatic), 1);  // "updateTitle" is not made
  EXPECT_TRUE(CreateGuess(MakeShow(3)));
  ASSERT_NE(m_guess->GetElement(), nullptr);
  EXPECT_NE(Find(L"imgMovie"), nullptr);
  EXPECT_EQ(Text(L"txtTitle"), L"追剧 A");
  EXPECT_EQ(Find(L"updateTitle"), nullptr);
  EXPECT_EQ(Find(L"moreButton"), nullptr) << "nothing after the failed text";
  CComPtr<IPwElement> spRootParent;
  m_guess->GetElement()->GetParent(&spRootParent);
  EXPECT_TRUE(spRootParent.IsEqualObject(m_spParent)) << "built under the column's parent";
}

TEST_F(Guess, OneItemShowsItsDescriptionSeveralShowTheirEpisodes) {
  struct Case {
    int videos;
    bool description;
    int buttons;
    int offset;
    int first;
  } cases[] = {{0, true, 0, 0, 0}, {2, false, 2, 1, 1}, {9, false, 6, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.videos);
    if (m_trailer) m_trailer->Destroy();
    ASSERT_TRUE(CreateGuess(MakeShow(c.videos)));
    EXPECT_EQ(Hidden(Find(L"defaultMovieInfoPanel")), c.description ? FALSE : TRUE);
    EXPECT_EQ(Hidden(Find(L"mutilMovieBtnPanel")), c.description ? TRUE : FALSE);
    EXPECT_EQ(Hidden(Find(L"moreButton")), c.description ? TRUE : FALSE);
    EXPECT_EQ(m_guess->GetEpisodeButtons().size(), 6u) << "made once, six of them";
    EXPECT_EQ(ShownButtons(), c.buttons);
    EXPECT_EQ(m_guess->GetButtonItemOffset(), c.offset);
    EXPECT_EQ(m_guess->GetCurIndex(), c.first);
    if (c.description) {
      EXPECT_EQ(Text(L"movieInfoTitle"), L"一部连续剧。");
    }
    for (int i = 0; i < c.buttons; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(TextOf(ButtonPart(i, L"btnTitle")), L"第" + std::to_wstring(i + 1) + L"集");
    }
  }
}

// Without a watched video among the episodes a new column stands on the
// show (item 0) and new data keeps the current item; a watched one becomes
// current.
TEST_F(Guess, NewDataKeepsTheCurrentItemUnlessAWatchedVideoIsListed) {
  UseLongClip();
  ASSERT_TRUE(CreateGuess(MakeShow(6, [](int i, IRkData* p) {
    if (i == 0) p->SetString(L"_watched_vid", L"");
  })));
  EXPECT_EQ(m_guess->GetCurIndex(), 0);
  m_guess->Destroy();
  ASSERT_TRUE(CreateGuess(MakeShow(6)));
  ASSERT_EQ(m_guess->GetCurIndex(), 1);
  Wait(7000);
  m_guess->OnPlayerNextClick(1);
  m_guess->OnPlayerNextClick(1);
  const int nCur = m_guess->GetCurIndex();
  ASSERT_GT(nCur, 0);
  struct Case {
    const char* name;
    const wchar_t* watched;
    int blankVid;  // the episode whose "vid" is empty, -1: none
    int index;
  } cases[] = {{"nothing watched", L"", -1, nCur},
               {"a vid not in the list", L"x9", -1, nCur},
               {"episode v4", L"v4", -1, 4},
               {"nothing watched, episode 3 has no vid", L"", 3, 3},
               {"v2 watched, episode 3 has no vid", L"v2", 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring watched = c.watched;
    const int blankVid = c.blankVid;
    ASSERT_TRUE(m_guess->ResetChannelList(MakeShow(6, [watched, blankVid](int i, IRkData* p) {
      if (i == 0) p->SetString(L"_watched_vid", watched.c_str());
      if (i == blankVid) p->SetString(L"vid", L"");
    }), 7, 0, &m_panel, &m_page));
    EXPECT_EQ(m_guess->GetCurIndex(), c.index);
  }
}

TEST_F(Guess, ObservesTheFivePlayTopicsOfItsBinding) {
  ASSERT_TRUE(CreateGuess(MakeShow(3)));
  const std::vector<std::wstring> kExpected = {L"OnVideoStoreTabSwitch", L"MainPlayerPlayed", L"MainPlayerStoped",
                                               L"OnMainProcessTopWindowChange", L"OnMainPlayerFormatChange"};
  EXPECT_EQ(lx::plat::ObserverTopics(static_cast<IObserver*>(m_guess)), kExpected);
}

TEST_F(Guess, TheTopicsAreRegisteredByCreateAloneNotByEveryBinding) {
  ASSERT_TRUE(CreateGuess(MakeShow(3)));
  lx::plat::ResetObserverService();
  m_guess->ResetChannelList(MakeShow(4), 7, FALSE, &m_panel, &m_page);
  EXPECT_TRUE(lx::plat::ObserverTopics(static_cast<IObserver*>(m_guess)).empty());
}

TEST_F(Guess, ItsLogLinesNameItsOwnClass) {
  lx::plat::SetConfigValue(lx::plat::kConfigKindClient, lx::plat::kBusinessSection, L"MasterChannel", L"PAMBA");
  lx::plat::LogCapture log;
  ASSERT_TRUE(CreateGuess(MakeShow(3)));
  lx::plat::SetConfigValue(lx::plat::kConfigKindClient, lx::plat::kBusinessSection, L"MasterChannel", L"");
  EXPECT_EQ(log.Count(L"CGuessChasePlayerMovieControls::CGuessChasePlayerMovieControls pamba Channel Not Auto Play"),
            1u);
  EXPECT_EQ(m_guess->IsStoppedByUser(), 1);
  m_guess->ResetChannelList(MakeShow(4), 7, FALSE, &m_panel, &m_page);
  EXPECT_GE(log.Count(L"[CGuessChasePlayerMovieControls::ResetChannelList] enter"), 2u);
  EXPECT_GE(log.Count(L"[CGuessChasePlayerMovieControls::ResetChannelList] leave"), 2u);
  EXPECT_EQ(log.Count(L"[CPlayerMovieControls::"), 0u) << "no line names the trailer column";
}

// Only the columns that page their lists themselves take the model's answers:
// the guess-chase column's panel hands it every list.
TEST_F(Guess, OnlyTheSelfPagingColumnsAreModelCallbacks) {
  struct Case {
    const char* name;
    std::unique_ptr<CPlayerMovieControlsBase> column;
    bool callback;
  } cases[] = {{"trailer", std::make_unique<CPlayerMovieControls>(), true},
               {"album", std::make_unique<CAlbumPlayerMovieControls>(), true},
               {"guess-chase", std::make_unique<CGuessChasePlayerMovieControls>(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dynamic_cast<IKboModelCallback*>(c.column.get()) != nullptr, c.callback);
  }
}

TEST_F(Guess, MovingItsOffsetAsksNoPage) {
  ASSERT_TRUE(CreateGuess(MakeShow(9)));
  const size_t nBefore = lx::plat::ControlListRequests().size();
  for (int nOffset : {1, 4, 8}) m_guess->SetOffsetIndex(nOffset);
  EXPECT_EQ(lx::plat::ControlListRequests().size(), nBefore);
}

TEST_F(Guess, TheFirstItemsMarksAnswerTheCacheQuestions) {
  struct Case {
    const wchar_t* positionChange;
    int changed;
  } cases[] = {{nullptr, 1}, {L"1", 1}, {L"0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.positionChange ? lx::WideToUtf8(c.positionChange) : "none");
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    const Case cc = c;
    ASSERT_TRUE(CreateGuess(MakeShow(3, [cc](int i, IRkData* p) {
      if (i != 0) return;
      p->SetString(L"CacheVideo", L"1");
      if (cc.positionChange) p->SetString(L"CacheVideoPositionChange", cc.positionChange);
    })));
    EXPECT_EQ(m_guess->GetCacheVideo(), 1);
    EXPECT_EQ(m_guess->CanSaveCacheVideo(), c.changed);
  }
}

TEST_F(Guess, AnEmptyListIsNotBound) {
  EXPECT_FALSE(CreateGuess(MakeList(0)));
  EXPECT_FALSE(Hidden(Find(L"defaultpic")));
}

TEST_F(Guess, TheWatchLinesFollowTheShowsTypeAndProgress) {
  struct Case {
    const char* name;
    const wchar_t* type;
    const wchar_t* watched;
    const wchar_t* director;
    const wchar_t* actor;
    const wchar_t* update;
    bool updateShown;
    const wchar_t* history;
    bool line;
  } cases[] = {
      {"a series", L"2", L"看到第3集", L"", L"", L"更新至12期", true, L"看到第3集", true},
      {"a film hardly watched", L"1", L"观看不足1%", L"张导", L"李演", L"导演:张导", true, L"演员：李演", true},
      {"a film without actors", L"1", L"观看不足1%", L"张导", L"", L"导演:张导", true, L"", false},
      {"a film watched to the end", L"1", L"已看完", L"张导", L"李演", nullptr, false, L"已看完", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    const Case k = c;
    ASSERT_TRUE(CreateGuess(MakeShow(3, [k](int i, IRkData* p) {
      if (i != 0) return;
      p->SetString(L"type", k.type);
      p->SetString(L"_watched", k.watched);
      p->SetString(L"director", k.director);
      p->SetString(L"leading_actor", k.actor);
    })));
    EXPECT_EQ(Text(L"txtTitle"), L"追剧 A");
    if (c.update) {
      EXPECT_EQ(Text(L"updateTitle"), c.update);
    }
    EXPECT_EQ(Hidden(Find(L"updateTitle")), c.updateShown ? FALSE : TRUE);
    EXPECT_EQ(Text(L"watchHistoryTitle"), c.history);
    EXPECT_EQ(Hidden(Find(L"lineImage")), c.line ? FALSE : TRUE);
  }
}

// "type" is a text: the number 1 is no known type, like "3".
TEST_F(Guess, ATypeGivenAsANumberIsNoKnownType) {
  const auto look = [this](const std::function<void(IRkData*)>& setType) {
    if (m_trailer) m_trailer->Destroy();
    EXPECT_TRUE(CreateGuess(MakeShow(3, [&setType](int i, IRkData* p) {
      if (i != 0) return;
      setType(p);
      p->SetString(L"_watched", L"观看不足1%");
      p->SetString(L"director", L"张导");
      p->SetString(L"leading_actor", L"李演");
    })));
    return std::wstring(Text(L"updateTitle").GetString()) + L"|" + Text(L"watchHistoryTitle").GetString() + L"|" +
           std::to_wstring(Hidden(Find(L"lineImage")));
  };
  const std::wstring film = look([](IRkData* p) { p->SetString(L"type", L"1"); });
  const std::wstring other = look([](IRkData* p) { p->SetString(L"type", L"3"); });
  ASSERT_NE(film, other);
  EXPECT_EQ(look([](IRkData* p) { p->SetInt(L"type", 1); }), other);
}

TEST_F(Guess, StartsAtTheWatchedVideoWithItsPosition) {
  UseLongClip();
  ASSERT_TRUE(CreateGuess(MakeShow(5, [](int i, IRkData* p) {
    if (i == 0) {
      p->SetString(L"_watched_vid", L"v3");
      p->SetString(L"_watched_position", L"620&x=1");
    }
    if (i == 3) p->SetString(L"pc_url", L"mivo://sso/videoid=v3");
  })));
  EXPECT_EQ(m_guess->GetCurIndex(), 3);
  Wait(7000);
  ASSERT_EQ(Heads().size(), 1u);
  EXPECT_EQ(Heads()[0], L"mivo://sso/videoid=v3&startpos=620%26x%3D1&stag=tv.m3.tab0.columnplay&defn=auto&trailer=1"
                        L"&clearadcount=1&CPListIndex=4")
      << "the position is one encoded value";
  m_guess->OnPlayerNextClick(1);
  EXPECT_EQ(Heads().back().find(L"startpos"), std::wstring::npos) << "only the watched video";
}

// Where the user sought to in the playing episode stays when the main
// player stops or the column comes into the visible area again: no new
// command restarts it.
TEST_F(Guess, TheUsersSeekSurvivesALaterShowRequest) {
  for (const bool bTopic : {true, false}) {
    SCOPED_TRACE(bTopic ? "main player stopped" : "visible area");
    UseLongClip();
    ASSERT_TRUE(CreateGuess(MakeShow(5)));
    Wait(7000);
    ASSERT_EQ(Heads().size(), 1u);
    ASSERT_NE(SeekLentPlayerToTheMiddle(*m_guess), nullptr);
    Wait(100);
    if (bTopic) {
      NotifyTopic(L"MainPlayerStoped");
    } else {
      m_guess->InVisibleArea();
    }
    Wait(2500);
    EXPECT_EQ(Heads().size(), 1u) << "no second command for the playing item";
    EXPECT_GE(PlayingPosition(), 1800.0) << "the video goes on from where the user sought to";
    m_trailer.reset();
    lx::plat::ClearSorrelCallLog();
  }
}

// The watched position goes to the watched video alone: a ready command
// whose video id after "videoid=" is the watched one, or the watched short
// video, whose position comes after the clear-ad mark.
TEST_F(Guess, TheWatchedPositionGoesToTheWatchedVideoAlone) {
  UseLongClip();
  struct Case {
    const wchar_t* name;
    const wchar_t* position;
    const wchar_t* pcUrl;
    const wchar_t* shortVid;
    const wchar_t* head;
  } cases[] = {
      {L"ready command of the watched video", L"620", L"mivo://sso/videoid=v3&x=2", L"",
       L"mivo://sso/videoid=v3&x=2&startpos=620&stag=tv.m3.tab0.columnplay&defn=auto&trailer=1&clearadcount=1"
       L"&CPListIndex=4"},
      {L"the watched id is only a prefix", L"620", L"mivo://sso/videoid=v33", L"",
       L"mivo://sso/videoid=v33&stag=tv.m3.tab0.columnplay&defn=auto&trailer=1&clearadcount=1&CPListIndex=4"},
      {L"the command ends after videoid=", L"620", L"mivo://sso/pid=1&videoid=", L"",
       L"mivo://sso/pid=1&videoid=&stag=tv.m3.tab0.columnplay&defn=auto&trailer=1&clearadcount=1&CPListIndex=4"},
      {L"no watched position", L"", L"mivo://sso/videoid=v3", L"",
       L"mivo://sso/videoid=v3&stag=tv.m3.tab0.columnplay&defn=auto&trailer=1&clearadcount=1&CPListIndex=4"},
      {L"the watched short video", L"620", L"", L"v3",
       L"mivo://sso/videoid=v3&stag=tv.m3.tab0.columnplay&trailer=1&defn=auto&clearadcount=1&startpos=620"
       L"&CPListIndex=4"},
      {L"another short video", L"620", L"", L"v9",
       L"mivo://sso/videoid=v9&stag=tv.m3.tab0.columnplay&trailer=1&defn=auto&clearadcount=1&CPListIndex=4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    const size_t n = Heads().size();
    ASSERT_TRUE(CreateGuess(MakeShow(5, [&c](int i, IRkData* p) {
      if (i == 0) {
        p->SetString(L"_watched_vid", L"v3");
        p->SetString(L"_watched_position", c.position);
      }
      if (i == 3) {
        p->SetString(L"pc_url", c.pcUrl);
        p->SetString(L"short_vid", c.shortVid);
      }
    })));
    ASSERT_EQ(m_guess->GetCurIndex(), 3);
    Wait(7000);
    ASSERT_EQ(Heads().size(), n + 1);
    EXPECT_EQ(Heads().back(), c.head);
  }
}

// Back to the pool: the column holds no container, no page and no timer;
// nothing plays until it is bound again.
TEST_F(Guess, SetCallBacksWithoutAPanelLeavesTheColumnIdle) {
  UseLongClip();
  ASSERT_TRUE(CreateGuess(MakeShow(3)));
  Wait(7000);
  CColumnPlayerContainer* pContainer = m_guess->GetPlayerContainer();
  ASSERT_NE(pContainer, nullptr);
  const size_t n = PlayCommands().size();
  m_guess->SetCallBacks(nullptr, nullptr);
  EXPECT_EQ(m_guess->GetPlayerContainer(), nullptr);
  EXPECT_FALSE(Pool().IsInUse(pContainer));
  EXPECT_EQ(m_guess->GetColumnMode(), 0);
  Wait(60000);
  EXPECT_EQ(PlayCommands().size(), n) << "no timer takes a container or plays";
  EXPECT_EQ(m_guess->GetPlayerContainer(), nullptr);
}

TEST_F(Guess, TheHostIsToldTheWholeEncodedStatisticsOfAPlay) {
  UseLongClip();
  ASSERT_TRUE(CreateGuess(MakeShow(3)));
  Wait(7000);
  ASSERT_EQ(PlayCommands().size(), 1u);
  const std::wstring cmd = PlayCommands()[0];
  const size_t at = cmd.find(L"&playstatisic=");
  ASSERT_NE(at, std::wstring::npos);
  const std::wstring statistics = cmd.substr(at + 14);
  EXPECT_NE(statistics.find(L"first_source%3Dchannel_page"), std::wstring::npos);
  EXPECT_EQ(std::wstring(Kiro_GetSourceInfo().GetString()), statistics);
}

TEST_F(Guess, TheCoverIsLeftAloneOnAnotherTab) {
  ASSERT_TRUE(CreateGuess(MakeShow(3)));
  struct Case {
    const wchar_t* tab;
    BOOL bVisible;
    bool bRefused;
  } cases[] = {{L"movie", FALSE, true}, {L"tv", TRUE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.tab)));
    Kiro_SetVideoStoreTab(c.tab);
    lx::plat::LogCapture log;
    m_guess->OnSwitchChannelPage(c.bVisible);
    const size_t n = log.Count(L"[error][CGuessChasePlayerMovieControls::_TryShowImage] m_strChannelPageID =tv");
    if (c.bRefused)
      EXPECT_GE(n, 1u);
    else
      EXPECT_EQ(n, 0u);
  }
}

// The buttons keep the play icon their layout gives them until a cover
// shows: then only the current item's button keeps it.
TEST_F(Guess, TheCoverShownMarksTheCurrentEpisodeAlone) {
  auto icons = [this] {
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i)
      if (!Hidden(ButtonPart(i, L"playIconImage"))) shown.push_back(i);
    return shown;
  };
  Kiro_SetVideoStoreTab(L"movie");
  ASSERT_TRUE(CreateGuess(MakeShow(5)));
  EXPECT_EQ(icons(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "no cover on another tab";
  Kiro_SetVideoStoreTab(L"tv");
  m_guess->OnSwitchChannelPage(TRUE);
  ASSERT_EQ(m_guess->GetCurIndex(), 1);
  EXPECT_EQ(icons(), (std::vector<int>{0}));
}

TEST_F(Guess, StepsOverTheShownEpisodesOnly) {
  UseLongClip();
  ASSERT_TRUE(CreateGuess(MakeShow(9)));
  Wait(7000);
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) {
    m_guess->OnPlayerNextClick(1);
    seen.push_back(m_guess->GetCurIndex());
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 1, 2})) << "items 1 to 6: the show itself is not played";
  m_guess->OnPlayerNextClick(0);
  m_guess->OnPlayerNextClick(0);
  EXPECT_EQ(m_guess->GetCurIndex(), 6);
  EXPECT_EQ(UserActions().back(), L"自动切换右侧小窗视频");
}

TEST_F(Guess, AnEpisodeButtonPlaysItsEpisode) {
  UseLongClip();
  ASSERT_TRUE(CreateGuess(MakeShow(8)));
  Wait(7000);
  lx::testing::Click(ButtonPart(2, L"btnTitle"));
  EXPECT_EQ(m_guess->GetCurIndex(), 3);
  EXPECT_NE(Heads().back().find(L"videoid=sv3&"), std::wstring::npos);
  EXPECT_EQ(UserActions().back(), L"手动切换右侧小窗视频");
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Hidden(ButtonPart(i, L"playIconImage")), i == 2 ? FALSE : TRUE);
    DWORD argb = 0;
    CComQIPtr<IPwStatic>(ButtonPart(i, L"btnTitle"))->GetTextColor(&argb);
    if (i != 2) {
      EXPECT_EQ(argb, 0xFF999999u);
    }
  }
  // The open button of a button opens the show in the main player.
  lx::plat::ClearStatisticReports();
  PointerOn(ButtonPart(0, L"btnPanel"));
  ASSERT_FALSE(Hidden(ButtonPart(0, L"mainPlayer"))) << "the open button shows under the pointer";
  lx::testing::Click(ButtonPart(0, L"mainPlayer"));
  EXPECT_EQ(m_guess->GetCurIndex(), 1);
  const auto actions = UserActions();
  EXPECT_NE(std::find(actions.begin(), actions.end(), L"六个标签看正片"), actions.end());
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(actions.back(), L"点击看正片");
  // The show itself (item 0) opens, by its cid.
  auto opened = lx::plat::OpenMivoCommands();
  opened.insert(opened.end(), m_host.opened.begin(), m_host.opened.end());
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().rfind(L"mivo://sso/vbarid=show1&", 0), 0u) << "the show, by its cid";
  EXPECT_NE(opened.back().find(L"sourcevid%3Dv1%26"), std::wstring::npos) << "reported for the picked video";
}

// The pointer over a button shows its open button in a narrower left panel
// and, unless it is the selected one, the selected background; its title
// lights while the pointer is on it. Moving on or away takes all of it back.
TEST_F(Guess, TheHoverLookFollowsThePointerAndTheTitleLightsWhileOnIt) {
  UseLongClip();
  ASSERT_TRUE(CreateGuess(MakeShow(8)));
  Wait(7000);
  lx::testing::Click(ButtonPart(2, L"btnTitle"));
  ASSERT_FALSE(Hidden(ButtonPart(2, L"playIconImage")));
  const LONG w = CGuessChasePlayerMovieControls::ButtonWidth(6);
  struct Case {
    const char* what;
    int nPointed;  // the button under the pointer, -1 none
  };
  const Case cases[] = {{"an unselected button", 0}, {"the selected button", 2}, {"another one", 4},
                        {"the pointer gone", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.nPointed >= 0)
      PointerOn(ButtonPart(c.nPointed, L"btnTitle"));
    else
      PointerAway();
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      const bool bHover = i == c.nPointed;
      const bool bSelected = i == 2;
      EXPECT_EQ(Hidden(ButtonPart(i, L"mainPlayer")), bHover ? FALSE : TRUE);
      EXPECT_EQ(LeftWidth(i), bHover ? w - 35 : w);
      EXPECT_EQ(HasBackground(m_guess->GetEpisodeButtons()[i]), bHover || bSelected);
      EXPECT_EQ(TitleColor(ButtonPart(i, L"btnTitle")), bHover || bSelected ? 0xFFFF5C38u : 0xFF999999u);
    }
  }
}

// The watch-full-version button answers its click only; the pointer
// entering it is not listened to.
TEST_F(Guess, TheFullVersionButtonListensToItsClickAlone) {
  ASSERT_TRUE(CreateGuess(MakeShow(3)));
  CComQIPtr<IPwEventSupporter> sp(Find(L"button_PlayOfficial"));
  ASSERT_TRUE(sp);
  for (const auto& [nEvent, nExpected] : {std::pair<LONG, LONG>{4099, 1}, {4103, 0}}) {
    SCOPED_TRACE(nEvent);
    LONG n = -1;
    ASSERT_EQ(sp->GetEventListenerCount(nEvent, &n), S_OK);
    EXPECT_EQ(n, nExpected);
  }
}

TEST_F(Guess, ThePlatformCoreMakesItsPlayMask) {
  ASSERT_TRUE(CreateGuess(MakeShow(8)));
  ExpectPlayMaskMadeBy(true);
}

// A wheel turned over the column looks again where the cursor is: the
// button now under it takes the hover look, the one it left loses it.
TEST_F(Guess, AWheelReadsTheHoverLookFromTheCursor) {
  UseLongClip();
  ASSERT_TRUE(CreateGuess(MakeShow(8)));
  Wait(7000);
  ASSERT_TRUE(Hidden(ButtonPart(2, L"playIconImage")));
  ASSERT_TRUE(Hidden(ButtonPart(3, L"playIconImage")));
  PointerOn(ButtonPart(2, L"btnPanel"));
  ASSERT_FALSE(Hidden(ButtonPart(2, L"mainPlayer")));
  RECT rc{};
  ButtonPart(3, L"btnPanel")->GetScreenRect(&rc);
  SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  lx::testing::Wheel(ButtonPart(2, L"btnPanel"), -120);
  EXPECT_TRUE(Hidden(ButtonPart(2, L"mainPlayer")));
  EXPECT_FALSE(HasBackground(m_guess->GetEpisodeButtons()[2]));
  EXPECT_FALSE(Hidden(ButtonPart(3, L"mainPlayer")));
  EXPECT_TRUE(HasBackground(m_guess->GetEpisodeButtons()[3]));
}

// The arrows step through the episodes; every way to the full version
// (the control window's button, the title, the play and more buttons)
// opens the show by its cid.
TEST_F(Guess, TheArrowsStepAndEveryFullVersionClickOpensTheShow) {
  UseLongClip();
  ASSERT_TRUE(CreateGuess(MakeShow(4)));
  Wait(7000);
  ASSERT_EQ(m_guess->GetCurIndex(), 1);
  auto fire = [this](LPCWSTR szName) {
    IPwElement* p = Find(szName);
    ASSERT_NE(p, nullptr) << lx::WideToUtf8(szName);
    CComQIPtr<IPwEventSupporter>(p)->FireEvent(4099, nullptr);
    Pump();
  };
  struct Case {
    const char* name;
    std::function<void()> act;
    int index;                          // the current item after it
    const wchar_t* played;              // the command's video; nullptr: none
    std::vector<std::wstring> actions;  // user actions
    bool opens;
  } cases[] = {
      {"next", [&] { fire(L"PlayerNext"); }, 2, L"videoid=sv2&", {L"自动切换右侧小窗视频", L"点击小窗左右切换button"}, false},
      {"previous", [&] { fire(L"PlayerPrev"); }, 1, L"videoid=sv1&", {L"自动切换右侧小窗视频", L"点击小窗左右切换button"},
       false},
      {"previous before the first episode", [&] { fire(L"PlayerPrev"); }, 4, L"videoid=sv4&",
       {L"自动切换右侧小窗视频", L"点击小窗左右切换button"}, false},
      {"the control window's full version", [&] { m_guess->OnWatchOfficialClick(2); }, 4, nullptr,
       {L"看正片", L"点击看正片"}, true},
      {"the title", [&] { fire(L"txtTitle"); }, 4, nullptr, {L"点击看正片"}, true},
      {"the play button", [&] { fire(L"PlayButton"); }, 4, nullptr, {L"点击看正片"}, true},
      {"more episodes", [&] { fire(L"moreButton"); }, 4, nullptr, {L"点击看正片"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ClearStatisticReports();
    lx::plat::ClearOpenMivoCommands();
    m_host.opened.clear();
    const size_t n = Heads().size();
    c.act();
    EXPECT_EQ(m_guess->GetCurIndex(), c.index);
    if (c.played) {
      ASSERT_EQ(Heads().size(), n + 1);
      EXPECT_NE(Heads().back().find(c.played), std::wstring::npos) << lx::WideToUtf8(Heads().back());
    } else {
      EXPECT_EQ(Heads().size(), n);
    }
    EXPECT_EQ(UserActions(), c.actions);
    const auto opened = Opened();
    ASSERT_EQ(opened.size(), c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_EQ(opened[0].rfind(L"mivo://sso/vbarid=show1&", 0), 0u) << lx::WideToUtf8(opened[0]);
      EXPECT_NE(opened[0].find(L"sourcevid%3Dv4%26"), std::wstring::npos) << "reported for the current episode";
    }
  }
}

TEST_F(Guess, PlayRightsDecideBetweenThePlayerAndTheCarousel) {
  UseLongClip();
  struct Case {
    const char* name;
    const wchar_t* pay;
    const wchar_t* drm;
    LONG level;
    bool plays;
  } cases[] = {
      {"free", L"", L"", 0, true},     {"pay 5, no member", L"5", L"", 0, false}, {"pay 5, member", L"5", L"", 1, true},
      {"pay 4, member", L"4", L"", 1, false}, {"pay 7, member", L"7", L"", 1, false}, {"drm 2, no member", L"", L"2", 0, false},
      {"drm 2, member", L"", L"2", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    lx::plat::ClearSorrelCallLog();
    lx::plat::UserDataValues user;
    user.membershipLevel = c.level;
    lx::plat::SetUserData(user);
    const Case k = c;
    ASSERT_TRUE(CreateGuess(MakeShow(3, [k](int i, IRkData* p) {
      if (i == 0) return;
      p->SetString(L"pay_status", k.pay);
      p->SetString(L"drm", k.drm);
    })));
    Wait(7000);
    EXPECT_EQ(!PlayCommands().empty(), c.plays);
    EXPECT_EQ(m_guess->IsCarousel(), c.plays ? FALSE : TRUE);
  }
}

// The cover replays an episode in place and opens a picture-only one (the
// show, by its cid) in the host's player; the tooltip says which.
TEST_F(Guess, TheCoverReplaysAnEpisodeAndOpensAPictureOnlyOne) {
  UseLongClip();
  const CoverCase cases[] = {{"video", true, L"播放 第1集", nullptr},
                             {"picture only", false, L"播放 第1集 完整版", L"mivo://sso/vbarid=show1&"}};
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    DropColumn();
    const bool video = c.video;
    ASSERT_TRUE(CreateGuess(MakeShow(3, [video](int i, IRkData* p) {
      if (i == 1 && !video) p->SetString(L"short_vid", L"");
    })));
    Wait(7000);
    ASSERT_NE(m_guess->GetPlayerContainer(), nullptr);
    ASSERT_EQ(m_guess->GetCurIndex(), 1);
    ExpectStoppedCoverClick(c.tooltip, c.opens);
  }
}

// The column always has a full version to offer: an item's mark that hides
// "看正片" elsewhere does not reach it.
// A play leaves "看正片" on the cover's button and on the control window's:
// the items' full-version texts are not the column's to show.
TEST_F(Guess, APlayKeepsTheLayoutsFullVersionCaptions) {
  UseLongClip();
  ASSERT_TRUE(CreateGuess(MakeShow(3, [](int i, IRkData* p) {
    if (i == 2) p->SetString(L"OfficialOrMore", L"看全集");
  })));
  auto caption = [](IPwElement* pRoot) {
    CComPtr<IPwElement> sp;
    if (pRoot) pRoot->FindChild(L"button_PlayOfficial", &sp);
    CComBSTR b;
    if (CComQIPtr<IPwButton> spButton{sp}) spButton->GetCaption(&b);
    return lx::WideToUtf8(b.m_str ? b.m_str : L"");
  };
  Wait(7000);
  ASSERT_EQ(PlayCommands().size(), 1u);
  CColumnPlayerContainer* pContainer = m_guess->GetPlayerContainer();
  ASSERT_TRUE(pContainer && pContainer->GetColumnCtrlWnd());
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(caption(m_guess->GetElement()), "看正片");
    EXPECT_EQ(caption(pContainer->GetColumnCtrlWnd()->GetRoot()), "看正片");
    m_guess->OnPlayerNextClick(1);
  }
  EXPECT_EQ(PlayCommands().size(), 3u);
}

TEST_F(Guess, AlwaysOffersTheFullVersion) {
  CComPtr<IRkData> spList = MakeShow(3, [](int, IRkData* p) { p->SetString(L"hidewatchofficialpanel", L"1"); });
  ASSERT_TRUE(CreateGuess(spList));
  EXPECT_EQ(m_guess->HasOfficialVideo(), 1);
  EXPECT_EQ(Hidden(Find(L"button_PlayOfficial")), FALSE);
}

// A binding neither shows nor hides the "看正片" over the cover.
TEST_F(Guess, ABindingLeavesTheFullVersionButtonAsItIs) {
  CComPtr<IRkData> spList = MakeShow(3);
  ASSERT_TRUE(CreateGuess(spList));
  ASSERT_EQ(lx::testing::SetHidden(Find(L"button_PlayOfficial"), true), S_OK);
  ASSERT_TRUE(m_guess->ResetChannelList(spList, 6, FALSE, &m_panel, &m_page));
  EXPECT_TRUE(Hidden(Find(L"button_PlayOfficial")));
  EXPECT_EQ(m_guess->HasOfficialVideo(), 1);
}

// New data stops the column and gives its container back; the binding takes
// one again only while the column stands in view.
TEST_F(Guess, EveryBindingGivesTheContainerBack) {
  UseLongClip();
  CComPtr<IRkData> spList = MakeShow(3);
  ASSERT_TRUE(CreateGuess(spList));
  Wait(7000);
  CColumnPlayerContainer* pFirst = m_guess->GetPlayerContainer();
  ASSERT_NE(pFirst, nullptr);
  struct Case {
    const char* name;
    BOOL inView;
    bool holds;
  } cases[] = {{"in view", TRUE, true}, {"out of view", FALSE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_panel.inView = c.inView;
    m_guess->ResetChannelList(spList, 6, FALSE, &m_panel, &m_page);
    EXPECT_EQ(m_guess->GetPlayerContainer() != nullptr, c.holds);
    if (!c.holds) {
      EXPECT_FALSE(Pool().IsInUse(pFirst)) << "back in the pool";
    }
  }
}

// Going back to the pool, the column stops and hides its player before the
// container goes: the player's windows do not stay on the screen.
TEST_F(Guess, LeavingItsPageHidesThePlayerBeforeTheContainerGoes) {
  UseLongClip();
  ASSERT_TRUE(CreateGuess(MakeShow(3)));
  Wait(7000);
  CColumnPlayerContainer* pContainer = m_guess->GetPlayerContainer();
  ASSERT_NE(pContainer, nullptr);
  ASSERT_EQ(pContainer->IsCtrlWndVisible(), 1) << "the column plays";
  ASSERT_EQ(pContainer->GetCanShow(), 1);
  m_guess->ResetParentFrame(nullptr, nullptr, nullptr);
  EXPECT_EQ(m_guess->GetPlayerContainer(), nullptr);
  EXPECT_FALSE(Pool().IsInUse(pContainer));
  EXPECT_EQ(pContainer->GetCanShow(), 0);
  EXPECT_EQ(pContainer->IsCtrlWndVisible(), 0);
}

TEST_F(Guess, TheTopLimitFollowsTheHostAreaAlone) {
  ASSERT_TRUE(CreateGuess(MakeShow(3)));
  ExpectTopLimits({{50, TRUE, 94}, {51, FALSE, 54}, {99, TRUE, 102}, {100, FALSE, 94}, {99, TRUE, 102, TRUE}});
}

TEST_F(Guess, TagPicturesMarkTheirButtons) {
  const std::wstring png = (m_dir / "tag.png").wstring();
  { std::ofstream(m_dir / "tag.png") << "x"; }
  for (int i = 1; i <= 3; ++i) {
    const std::wstring url = L"https://pic.test/tag" + std::to_wstring(i) + L".png";
    lx::plat::SetPictureFile(url, png);
    lx::plat::SetPictureDelay(url, 500);
  }
  CComPtr<IRkData> spList = MakeShow(3);
  ASSERT_TRUE(CreateGuess(spList));
  CComPtr<IRkData> spItem, spTag;
  spList->GetChildAt(2, &spItem);
  spItem->GetChildAt(1, &spTag);
  int dl = 0;
  spTag->GetInt(L"ImageDLing", &dl, 0);
  EXPECT_EQ(dl, 1) << "asked and marked";
  Wait(500);
  spTag->GetInt(L"ImageDLing", &dl, 0);
  EXPECT_EQ(dl, 0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    CComBSTR image;
    CComQIPtr<IPwFrame>(ButtonPart(i, L"subscriptImage"))->GetImage(&image);
    EXPECT_EQ(std::wstring(image.m_str ? image.m_str : L""), png);
  }
}

// A button whose new episode has no tag picture, or one not to be had now,
// loses the picture of its last episode.
TEST_F(Guess, ATagWithoutAPictureClearsItsButton) {
  const std::wstring png = (m_dir / "tag.png").wstring();
  { std::ofstream(m_dir / "tag.png") << "x"; }
  lx::plat::SetPictureFile(L"https://pic.test/tag1.png", png);
  ASSERT_TRUE(CreateGuess(MakeShow(1)));
  Wait(100);
  auto image = [this]() {
    CComBSTR b;
    CComQIPtr<IPwFrame>(ButtonPart(0, L"subscriptImage"))->GetImage(&b);
    return std::wstring(b.m_str ? b.m_str : L"");
  };
  ASSERT_EQ(image(), png);
  struct Case {
    const char* name;
    const wchar_t* url;
  } cases[] = {{"no address", L""}, {"refused address", L"file:///tmp/tag.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const wchar_t* url = c.url;
    CComPtr<IRkData> spList = MakeShow(1, [url](int i, IRkData* p) {
      CComPtr<IRkData> spTag;
      if (i == 1 && SUCCEEDED(p->GetChildAt(1, &spTag)) && spTag) spTag->SetString(L"url", url);
    });
    m_guess->ResetChannelList(spList, 6, TRUE, &m_panel, &m_page);
    EXPECT_EQ(image(), L"");
    m_guess->ResetChannelList(MakeShow(1), 6, TRUE, &m_panel, &m_page);
    Wait(100);
    ASSERT_EQ(image(), png);
  }
}

// The episode mark follows the cover: away from its tab the column leaves
// both alone, and the next cover shown marks the current episode.
TEST_F(Guess, TheEpisodeMarkMovesWithTheCover) {
  UseLongClip();
  ASSERT_TRUE(CreateGuess(MakeShow(3)));
  Wait(7000);
  ASSERT_EQ(m_guess->GetCurIndex(), 1);
  auto marked = [this]() {
    std::vector<int> out;
    for (int i = 0; i < 3; ++i)
      if (!Hidden(ButtonPart(i, L"playIconImage"))) out.push_back(i);
    return out;
  };
  EXPECT_EQ(marked(), std::vector<int>{0});
  Kiro_SetVideoStoreTab(L"movie");
  m_guess->OnPlayerNextClick(1);
  EXPECT_EQ(m_guess->GetCurIndex(), 2);
  EXPECT_EQ(marked(), std::vector<int>{0}) << "not on its tab";
  Kiro_SetVideoStoreTab(L"tv");
  lx::plat::LogCapture log;
  m_guess->InVisibleArea();
  EXPECT_EQ(marked(), std::vector<int>{1});
  EXPECT_GE(log.Count(L"[CGuessChasePlayerMovieControls::_TryShowImage] iItemIndex=2, "), 1u);
}

TEST_F(Guess, AFailedTagPictureMayBeAskedAgain) {
  // No file for the address: the picture fails.
  lx::plat::SetPictureDelay(L"https://pic.test/tag1.png", 500);
  CComPtr<IRkData> spList = MakeShow(1);
  ASSERT_TRUE(CreateGuess(spList));
  CComPtr<IRkData> spItem, spTag;
  spList->GetChildAt(1, &spItem);
  spItem->GetChildAt(1, &spTag);
  Wait(1000);
  int dl = 1;
  spTag->GetInt(L"ImageDLing", &dl, 0);
  EXPECT_EQ(dl, 0) << "the mark goes with the failure";
}

// A tag picture the service hands over at once is marked like any other
// until its answer comes; a failed answer leaves the tag without a path.
TEST_F(Guess, ATagPictureIsMarkedUntilItsAnswerAndAFailureLeavesNoPath) {
  const std::wstring png = (m_dir / "tag.png").wstring();
  { std::ofstream(m_dir / "tag.png") << "x"; }
  lx::plat::SetPictureFile(L"https://pic.test/tag1.png", png);
  lx::plat::SetPictureFile(L"https://pic.test/tag2.png", png);
  {
    CComPtr<IRkData> spWarm = MakeShow(2);
    ASSERT_TRUE(CreateGuess(spWarm));
    Wait(100);  // both files are in the service's cache now
  }
  CComPtr<IRkData> spList = MakeShow(2, [](int i, IRkData* p) {
    CComPtr<IRkData> spTag;
    // The second episode's stored file is gone, and its picture fails now.
    if (i == 2 && SUCCEEDED(p->GetChildAt(1, &spTag)) && spTag) {
      spTag->SetString(L"ImagePath", L"/nonexistent/tag.png");
      spTag->SetString(L"url", L"https://pic.test/missing.png");
    }
  });
  m_guess->ResetChannelList(spList, 6, TRUE, &m_panel, &m_page);
  CComPtr<IRkData> spItem, spTag;
  spList->GetChildAt(1, &spItem);
  spItem->GetChildAt(1, &spTag);
  int dl = 0;
  spTag->GetInt(L"ImageDLing", &dl, 0);
  EXPECT_EQ(dl, 1) << "handed over at once, still marked";
  Wait(100);
  spTag->GetInt(L"ImageDLing", &dl, 0);
  EXPECT_EQ(dl, 0) << "the answer clears it";
  CComPtr<IRkData> spItem2, spTag2;
  spList->GetChildAt(2, &spItem2);
  spItem2->GetChildAt(1, &spTag2);
  CComBSTR path;
  spTag2->GetString(L"ImagePath", &path, L"");
  EXPECT_EQ(std::wstring(path.m_str ? path.m_str : L""), L"") << "the failed answer's empty path is stored";
}

// Only the two kinds of picture the column asks for are taken: an answer
// of any other kind, even one naming the current item and its cover's
// address, changes nothing.
TEST_F(Guess, AnAnswerOfAnotherKindIsIgnored) {
  const std::wstring png = (m_dir / "cover.png").wstring();
  { std::ofstream(m_dir / "cover.png") << "x"; }
  const wchar_t* kCover = L"https://pic.test/cover.png";
  // The service refuses the cover: only the answers below can bring it.
  lx::plat::SetPictureRefused(kCover, true);
  Kiro_SetVideoStoreTab(L"tv");
  struct Case {
    LONG kind;
    bool taken;
  } cases[] = {{0, true}, {2, false}, {-1, false}, {7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    DropColumn();
    CComPtr<IRkData> spList = MakeShow(3, [kCover](int, IRkData* p) { p->SetString(L"pic496x280", kCover); });
    ASSERT_TRUE(CreateGuess(spList));
    ASSERT_EQ(m_guess->GetCurIndex(), 1);
    CComPtr<PicDataNode> spNode;
    CreatePicDataNode(spNode);
    spNode->m_nPicType = c.kind;
    spNode->m_nIndex = 1;
    EXPECT_EQ(m_guess->OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), kCover, png.c_str(), 0), S_OK);
    CComBSTR shown, stored;
    CComQIPtr<IPwFrame>(Find(L"imgMovie"))->GetImage(&shown);
    m_guess->GetCurItem()->GetString(L"ImagePath", &stored, L"");
    EXPECT_EQ(std::wstring(shown.m_str ? shown.m_str : L""), c.taken ? png : L"");
    EXPECT_EQ(std::wstring(stored.m_str ? stored.m_str : L""), c.taken ? png : L"");
    EXPECT_EQ(Hidden(Find(L"defaultpic")), c.taken ? TRUE : FALSE);
  }
}

// A tag picture that comes while the column has no current item is not
// taken: no path is stored and no button shows it. Its mark goes all the
// same, so the next layout of the buttons asks for it again.
TEST_F(Guess, ATagPictureWithoutACurrentItemIsAskedAgainLater) {
  const std::wstring png = (m_dir / "tag.png").wstring();
  { std::ofstream(m_dir / "tag.png") << "x"; }
  for (int i = 1; i <= 2; ++i) {
    const std::wstring url = L"https://pic.test/tag" + std::to_wstring(i) + L".png";
    lx::plat::SetPictureFile(url, png);
    lx::plat::SetPictureDelay(url, 500);
  }
  // Bound to an empty list, which the show's items fill later in place.
  CComPtr<IRkData> spList = MakeList(0);
  EXPECT_FALSE(CreateGuess(spList));
  for (int i = 0; i <= 2; ++i) {
    CComPtr<IRkData> spItem;
    spList->InsertChild(nullptr, -1, &spItem);
    FillShowItem(i, spItem);
  }
  ASSERT_EQ(m_guess->GetCurItem(), nullptr);
  m_guess->Layout(6);
  auto state = [&](int nItem) {
    CComPtr<IRkData> spItem, spTag;
    spList->GetChildAt(nItem, &spItem);
    spItem->GetChildAt(1, &spTag);
    int dl = -1;
    spTag->GetInt(L"ImageDLing", &dl, 0);
    CComBSTR path, image;
    spTag->GetString(L"ImagePath", &path, L"");
    CComQIPtr<IPwFrame>(ButtonPart(nItem - 1, L"subscriptImage"))->GetImage(&image);
    return std::make_tuple(dl, std::wstring(path.m_str ? path.m_str : L""), std::wstring(image.m_str ? image.m_str : L""));
  };
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::get<0>(state(i)), 1) << "asked";
  }
  Wait(500);
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(state(i), std::make_tuple(0, std::wstring(), std::wstring())) << "answered, not taken";
  }
  m_guess->ResetChannelList(spList, 6, TRUE, &m_panel, &m_page);
  ASSERT_NE(m_guess->GetCurItem(), nullptr);
  Wait(500);
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(state(i), std::make_tuple(0, png, png)) << "asked again and shown";
  }
}

// The column panel's scrolling passes the column by; the scroll end reaches
// it whether the channel-list panel shows or not.
TEST_F(Guess, ThePanelsScrollEndReachesTheColumnAndItsScrollingDoesNot) {
  ASSERT_TRUE(CreateGuess(MakeShow(5), &m_provider));
  ColumnPageScroll listShown;
  listShown.bChannelListShown = TRUE;
  for (const ColumnPageScroll& scroll : {ColumnPageScroll{}, listShown}) {
    SCOPED_TRACE(scroll.bChannelListShown);
    RkTimer::EraseTimerCallback(m_guess->GetTimerCallback(), CPlayerMovieControls::TIME_ID_DELAY_FixLocationRolled);
    m_guess->OnColumnPageScrolling(scroll);
    EXPECT_FALSE(m_guess->IsPageScrolling());
    EXPECT_FALSE(lx::plat::IsRkTimerArmed(m_guess->GetTimerCallback(), CPlayerMovieControls::TIME_ID_DELAY_FixLocationRolled));
    m_guess->OnPageScrolling();
    ASSERT_TRUE(m_guess->IsPageScrolling());
    m_guess->OnColumnPageScrollEnd(scroll);
    EXPECT_FALSE(m_guess->IsPageScrolling());
  }
}

// The page's scrolling neither starts nor stops the column's player: the
// end of a scroll takes no container, in view or not (the first delay,
// 7 s, does), and a playing column scrolled out of view plays on.
TEST_F(Guess, ScrollingNeitherStartsNorStopsThePlayer) {
  UseLongClip();
  for (BOOL inViewAtEnd : {TRUE, FALSE}) {
    SCOPED_TRACE(inViewAtEnd);
    lx::plat::ClearSorrelCallLog();
    m_provider.inView = FALSE;
    ASSERT_TRUE(CreateGuess(MakeShow(5), &m_provider));
    Wait(1000);
    m_guess->OnPageScrolling();
    EXPECT_TRUE(lx::plat::IsRkTimerArmed(m_guess->GetTimerCallback(), CPlayerMovieControls::TIME_ID_DELAY_FixLocationRolled));
    m_provider.inView = inViewAtEnd;
    m_guess->OnColumnPageScrollEnd(ColumnPageScroll{});
    Wait(2100);
    EXPECT_TRUE(Heads().empty());
    EXPECT_EQ(m_guess->GetPlayerContainer(), nullptr);
    Wait(4000);
    ASSERT_EQ(Heads().size(), 1u) << "the first delay";
    m_provider.inView = FALSE;
    m_guess->OnPageScrolling();
    m_guess->OnColumnPageScrollEnd(ColumnPageScroll{});
    Wait(2600);
    const auto log = lx::plat::SorrelCallLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), std::wstring(L"Stop")), 0);
    EXPECT_TRUE(m_guess->IsColumnPlayerPlaying());
    EXPECT_EQ(Heads().size(), 1u);
    m_guess->Destroy();
    m_trailer.reset();
    m_guess = nullptr;
  }
}

// The teardown takes the episode buttons and every bound element out of
// the column's tree; the description and its button stay in their block
// until the column is deleted.
TEST_F(Guess, TheTeardownTakesItsElementsOutOfTheTree) {
  ASSERT_TRUE(CreateGuess(MakeShow(3)));
  Wait(200);
  PointerOn(Find(L"imgMovie"));
  Wait(600);
  PointerAway();
  CComPtr<IPwElement> spRoot = m_guess->GetElement();
  CComPtr<IPwElement> spBlock = Find(L"defaultMovieInfoPanel");
  ASSERT_TRUE(spRoot && spBlock);
  ASSERT_NE(m_guess->GetPlayMask(), nullptr);
  m_guess->Destroy();
  EXPECT_TRUE(m_guess->GetEpisodeButtons().empty());
  EXPECT_EQ(m_guess->GetPlayMask(), nullptr);
  for (const wchar_t* name :
       {L"imgMovie", L"defaultpic", L"imgCapture", L"imgCaptureBG", L"PlayerCtrlContainer", L"button_PlayOfficial",
        L"PlayerPrev", L"PlayerNext", L"PlayerError", L"movieInfoPanel", L"subTitlePanel", L"txtTitle", L"updateTitle",
        L"watchHistoryTitle", L"mutilMovieBtnPanel", L"PlayerRightFrame", L"lineImage", L"defaultMovieInfoPanel",
        L"moreButton", L"btnPanel"}) {
    SCOPED_TRACE(name);
    CComPtr<IPwElement> sp;
    spRoot->FindChild(name, &sp);
    EXPECT_EQ(sp, nullptr);
  }
  for (const wchar_t* name : {L"movieInfoTitle", L"PlayButton"}) {
    SCOPED_TRACE(name);
    CComPtr<IPwElement> sp;
    spBlock->FindChild(name, &sp);
    EXPECT_NE(sp, nullptr);
  }
}

TEST_F(Guess, TheButtonsAndThePanelFollowTheColumnCount) {
  ASSERT_TRUE(CreateGuess(MakeShow(8)));
  struct Case {
    int columns;
    LONG button;
    LONG panel;
    LONG right;
  } cases[] = {{4, 119, 357, 370}, {5, 190, 570, 570}, {6, 252, 756, 770}, {8, 252, 756, 1170}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    m_guess->Layout(c.columns);
    SIZE size{};
    m_guess->GetEpisodeButtons()[0]->GetSize(&size);
    EXPECT_EQ(size.cx, c.button);
    EXPECT_EQ(size.cy, 30);
    Find(L"mutilMovieBtnPanel")->GetSize(&size);
    EXPECT_EQ(size.cx, c.panel);
    Find(L"PlayerRightFrame")->GetSize(&size);
    EXPECT_EQ(size.cx, c.right);
    m_guess->GetElement()->GetSize(&size);
    EXPECT_EQ(size.cx, c.columns * 200 - 20);
    EXPECT_EQ(size.cy, 242);
  }
}

// Without a column panel the column is laid out with the column count it
// had (6 at first), whatever player column count Create and the binding
// are handed; a panel gives its own count and its mode's height.
TEST_F(Guess, WithoutAPanelTheColumnKeepsTheColumnCountItHad) {
  auto sp = std::make_unique<CGuessChasePlayerMovieControls>();
  m_guess = sp.get();
  sp->SetPlayerPool(&Pool());
  m_trailer = std::move(sp);
  const auto frameSize = [this] {
    SIZE size{};
    m_guess->GetElement()->GetSize(&size);
    return size;
  };
  ASSERT_TRUE(m_guess->Create(m_spParent, MakeShow(3), L"tv", nullptr, nullptr, 4));
  EXPECT_EQ(frameSize().cx, 1180) << "six columns, not the player column count";
  m_guess->Layout(8);
  ASSERT_TRUE(m_guess->ResetChannelList(MakeShow(3), 4, FALSE, nullptr, nullptr));
  EXPECT_EQ(frameSize().cx, 1580) << "the count it had";
  m_panel.mode = 66;
  m_panel.columns = 5;
  ASSERT_TRUE(m_guess->ResetChannelList(MakeShow(3), 4, FALSE, &m_panel, &m_page));
  EXPECT_EQ(frameSize().cx, 980) << "the panel's count";
  EXPECT_EQ(frameSize().cy, 242);
}

// Create bounds the cycle by its list before the binding: no list, or an
// empty one, leaves no item to cycle.
TEST_F(Guess, CreateBoundsTheCycleByItsList) {
  struct Case {
    const char* name;
    int items;  // -1: no list
    int cycle;
  } cases[] = {{"no list", -1, 0}, {"an empty list", 0, 0}, {"the show and two videos", 3, 3},
               {"the show and eight videos", 9, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    CComPtr<IRkData> spList;
    if (c.items == 0) spList = MakeList(0);
    if (c.items > 0) spList = MakeShow(c.items - 1);
    EXPECT_EQ(CreateGuess(spList), c.items > 0 ? TRUE : FALSE);
    EXPECT_EQ(m_guess->GetCycleItemCount(), c.cycle);
  }
}

}  // namespace
}  // namespace lx::testing
