// The album column: its faces by mode, the bar of the current item, the
// steps over the whole list, its reports, the play cache and the pages it
// asks ahead of the panel's grid.
#include "StoreTesting/TrailerColumnTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "StoreTesting/ProgressTimeReports.h"
#include "basalt/RkTimer.h"
#include "pw/PwUtil.h"
#include "dromel/ChannelData.h"
#include "Records/RkRecord.h"
#include "TrailerColumns/AlbumPlayerMovieControls.h"
#include "TrailerColumns/GuessChasePlayerMovieControls.h"
#include "mivobase/MivoBase.h"
#include "scrivo/LogSink.h"
#include "sorrel/MediaEngine.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/ClientInfo.h"
#include "vantor/ObserverService.h"
#include "win/CrtRandom.h"
#include "win/PrivateProfile.h"

namespace lx::testing {
namespace {

class AlbumFixture : public TrailerFixture {
 protected:
  void SetUp() override {
    TrailerFixture::SetUp();
    for (const wchar_t* name : {L"score", L"second_title"}) business::SetCommonInfo(name, name);
    m_panel.name = L"精选专辑";
    m_panel.index = 2;
  }
  BOOL CreateAlbum(IRkData* pList, int nMode = 41) {
    m_panel.mode = nMode;
    auto sp = std::make_unique<CAlbumPlayerMovieControls>();
    m_album = sp.get();
    sp->SetPlayerPool(&Pool());
    sp->SetStag(L"movie.m3", L"tab0");
    m_trailer = std::move(sp);
    return m_album->Create(m_spParent, pList, L"tv", &m_panel, &m_page, 0, nMode == 48 ? 2 : 1, nullptr);
  }
  CString Text(LPCWSTR name) {
    CComBSTR b;
    if (CComQIPtr<IPwFrame> sp{Find(name)}) sp->GetText(&b);
    return b.m_str ? b.m_str : L"";
  }
  static BOOL Enabled(IPwElement* p) {
    BOOL b = FALSE;
    if (p) p->GetEnabled(&b);
    return b;
  }
  // No column and a cache file holding only this entry for the album.
  void StartWithCachedVideo(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& stored) {
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
    CComPtr<IRkData> spCached;
    Util::Data::CreateRkData(&spCached);
    for (const auto& [k, v] : stored) spCached->SetString(k, v);
    ASSERT_TRUE(WriteColumnPlayCacheItem(L"tv", L"精选专辑", spCached));
  }
  // A column made for the given mode, its pool and stag set.
  template <typename T>
  std::unique_ptr<T> Made(std::unique_ptr<T> sp, int nMode) {
    m_panel.mode = nMode;
    sp->SetPlayerPool(&Pool());
    sp->SetStag(L"movie.m3", L"tab0");
    return sp;
  }
  // How many of nCalls show requests armed the create-and-play retry timer.
  template <typename T>
  static int ArmedRetries(T& column, int nCalls) {
    int n = 0;
    for (int i = 0; i < nCalls; ++i) {
      column._OnShowControl(TRUE);
      IRkTimerCallback* cb = column.GetTimerCallback();
      if (lx::plat::IsRkTimerArmed(cb, CPlayerMovieControls::TIME_ID_DELAY_PLAYERCOLUMN_CREATEANDPLAY)) ++n;
      RkTimer::EraseTimerCallback(cb, CPlayerMovieControls::TIME_ID_DELAY_PLAYERCOLUMN_CREATEANDPLAY);
    }
    return n;
  }
  CAlbumPlayerMovieControls* m_album = nullptr;
};

using Album = AlbumFixture;

TEST_F(Album, OnlyModes41And48HaveAFace) {
  struct Case {
    int mode;
    BOOL made;
    const wchar_t* root;
  } cases[] = {{41, TRUE, L"AlbumPlayerMoviePanel"}, {48, TRUE, L"PreviewPlayerMoviePanel"}, {23, FALSE, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    if (m_trailer) m_trailer->Destroy();
    EXPECT_EQ(CreateAlbum(MakeList(6), c.mode), c.made);
    if (!c.root) {
      EXPECT_EQ(m_album->GetElement(), nullptr);
      continue;
    }
    CComBSTR name;
    ASSERT_NE(m_album->GetElement(), nullptr);
    m_album->GetElement()->GetName(&name);
    EXPECT_EQ(std::wstring(name.m_str), c.root);
  }
}

// A face whose build stopped half-way is the column's all the same: it
// takes the root and binds what was built.
TEST_F(Album, APartlyBuiltFaceIsTakenAsItStands) {
  for (int mode : {41, 48}) {
    SCOPED_TRACE(mode);
    if (m_trailer) m_trailer->Destroy();
    lx::plat::PwFailCreate(__uuidof(IPwStatic), 1);  // the bar's second text is not made
    CreateAlbum(MakeList(6), mode);
    ASSERT_NE(m_album->GetElement(), nullptr);
    EXPECT_NE(Find(L"title"), nullptr);
    EXPECT_EQ(Find(L"PlayerNext"), nullptr) << "nothing after the failed text";
  }
}

TEST_F(Album, TheBarShowsTitleSubtitleScoreAndYear) {
  struct Case {
    const char* name;
    const wchar_t* type;
    const wchar_t* score;
    const wchar_t* date;
    const wchar_t* whole;
    const wchar_t* tenth;
    bool scoreShown;
    const wchar_t* year;
  } cases[] = {
      {"8.5", L"1", L"8.5", L"2019-08-01", L"8.", L"5", true, L"2019"},
      {"8.2 keeps its decimal", L"9", L"8.2", L"2019", L"8.", L"2", true, L"2019"},
      {"above 9.9", L"1", L"10", L"2019", L"9.", L"9", true, L"2019"},
      {"zero", L"1", L"0", L"2019", L"", L"", true, L"2019"},
      {"negative", L"1", L"-3", L"2019", L"", L"", true, L"2019"},
      {"empty", L"1", L"", L"2019", L"", L"", true, L"2019"},
      {"type 2 hides the score", L"2", L"8.5", L"2019", L"9.", L"9", false, L"2019"},
      {"three characters", L"1", L"8.5", L"999", L"8.", L"5", true, L""},
      {"below 1000", L"1", L"8.5", L"0999-01-01", L"8.", L"5", true, L""},
      {"not a number", L"1", L"8.5", L"abcd", L"8.", L"5", true, L""},
      // "type" is a text: the number 1 is no known type.
      {"the number 1", nullptr, L"8.5", L"2019", L"9.", L"9", false, L"2019"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    const Case k = c;
    ASSERT_TRUE(CreateAlbum(MakeList(6, [k](int i, IRkData* p) {
      if (i != 0) return;
      if (k.type)
        p->SetString(L"type", k.type);
      else
        p->SetInt(L"type", 1);
      p->SetString(L"score", k.score);
      p->SetString(L"publish_date", k.date);
      p->SetString(L"second_title", L"更新至12集");
    })));
    EXPECT_EQ(Text(L"title"), L"预告 1");
    EXPECT_EQ(Text(L"subtitle"), L"更新至12集");
    EXPECT_EQ(Text(L"txtScore1"), c.whole) << "the layout's 9. stays where the score is hidden";
    EXPECT_EQ(Text(L"txtScore2"), c.tenth);
    EXPECT_EQ(Hidden(Find(L"txtScore1")), c.scoreShown ? FALSE : TRUE);
    EXPECT_EQ(Hidden(Find(L"txtScore2")), c.scoreShown ? FALSE : TRUE);
    EXPECT_EQ(Text(L"txtyear"), c.year);
  }
}

// Without an update line the title may wrap into the subtitle's row, in
// either face; a title that fits one line moves down to the middle.
TEST_F(Album, TheTitleTakesTwoLinesWithoutAnUpdateLine) {
  const std::wstring strLong(60, L'长');
  struct Case {
    const char* name;
    int mode;
    const wchar_t* update;
    std::wstring title;
    LONG lines, top, lineWidth, ellipsis;
  } cases[] = {
      {"album, update line", 41, L"更新至12集", L"短", 1, 2, 210, 1},
      {"album, short title alone", 41, L"", L"短", 1, 10, 320, 0},
      {"album, long title alone", 41, L"", strLong, 2, 2, 320, 0},
      {"preview, update line", 48, L"更新至12集", L"短", 1, 2, 320, 1},
      {"preview, short title alone", 48, L"", L"短", 1, 10, 320, 0},
      {"preview, long title alone", 48, L"", strLong, 2, 2, 320, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropColumn();
    const Case k = c;
    ASSERT_TRUE(CreateAlbum(MakeList(6, [&k](int i, IRkData* p) {
      if (i != 0) return;
      p->SetString(L"title", k.title.c_str());
      p->SetString(L"second_title", k.update);
    }), c.mode));
    IPwStatic* pTitle = m_album->GetTitleText();
    ASSERT_NE(pTitle, nullptr);
    auto slot = [pTitle](LONG n) {
      PwSlotValue v;
      pTitle->GetSlot(n, &v);
      return v.AsInt();
    };
    RECT margin{};
    pTitle->GetMargin(&margin);
    EXPECT_EQ(slot(PwSlot::StaticLines), c.lines);
    EXPECT_EQ(margin.top, c.top);
    EXPECT_EQ(slot(PwSlot::StaticLineWidth), c.lineWidth);
    EXPECT_EQ(slot(PwSlot::StaticEllipsis), c.ellipsis);
    EXPECT_EQ(slot(PwSlot::AutoWidth), 1);
  }
}

TEST_F(Album, StartsItsPlayerAfterThreeSecondsForTheFirstFourColumns) {
  struct Case {
    LONG index;
    int wait;
  } cases[] = {{0, 3000}, {3, 3000}, {4, 7000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    lx::plat::ClearSorrelCallLog();
    m_panel.index = c.index;
    ASSERT_TRUE(CreateAlbum(MakeList(6)));
    Wait(c.wait - 1);
    EXPECT_TRUE(PlayCommands().empty());
    Wait(1);
    ASSERT_EQ(Heads().size(), 1u);
    EXPECT_EQ(Heads()[0],
              L"mivo://sso/videoid=sv0&stag=movie.m3.tab0.columnplay&trailer=1&defn=auto&clearadcount=1&CPListIndex=1");
  }
}

// Unlike the trailer and guess-chase columns, the album does not wait for its
// page and panel elements to report themselves shown.
TEST_F(Album, AutoPlayDoesNotWaitForThePageOrPanelElementToShow) {
  struct Case {
    const char* name;
    std::function<void()> set;
    bool plays;
  } cases[] = {
      {"all open", [] {}, true},
      {"page element hidden", [this] { m_page.pageShown = FALSE; }, true},
      {"panel element hidden", [this] { m_panel.shown = FALSE; }, true},
      {"channel list hidden", [this] { m_page.listVisible = FALSE; }, false},
      {"another tab", [] { Kiro_SetVideoStoreTab(L"movie"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    lx::plat::ClearSorrelCallLog();
    m_page.pageShown = TRUE;
    m_page.listVisible = TRUE;
    m_panel.shown = TRUE;
    Kiro_SetVideoStoreTab(L"tv");
    ASSERT_TRUE(CreateAlbum(MakeList(6)));
    c.set();
    Wait(3000);
    EXPECT_EQ(!Heads().empty(), c.plays);
  }
  Kiro_SetVideoStoreTab(L"tv");
}

// A faceless mode fails quietly; a binding, whether it takes the list or
// not, logs only its end.
TEST_F(Album, CreateAndTheBindingLogOnlyTheBindingsEnd) {
  struct Case {
    int mode;
    int items;
    BOOL made;
    std::vector<std::wstring> lines;
  } cases[] = {{23, 6, FALSE, {}},
               {41, 3, FALSE, {L"[CAlbumPlayerMovieControls::ResetChannelList] leave"}},
               {41, 6, TRUE, {L"[CAlbumPlayerMovieControls::ResetChannelList] leave"}},
               {48, 6, TRUE, {L"[CAlbumPlayerMovieControls::ResetChannelList] leave"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << c.items);
    if (m_trailer) m_trailer->Destroy();
    lx::plat::LogCapture log;
    EXPECT_EQ(CreateAlbum(MakeList(c.items), c.mode), c.made);
    std::vector<std::wstring> lines;
    for (const auto& line : log.Lines())
      if (line.text.find(L"[CAlbumPlayerMovieControls::Create]") != std::wstring::npos ||
          line.text.find(L"[CAlbumPlayerMovieControls::ResetChannelList]") != std::wstring::npos)
        lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines);
    if (c.mode == 23) {
      EXPECT_EQ(log.Count(L"[error]"), 0u);
      EXPECT_EQ(m_album->GetColumnMode(), 23) << "the panel's mode is stored before it is tried";
    }
  }
}

TEST_F(Album, ItsConstructorLogLineNamesItsOwnClass) {
  lx::plat::SetConfigValue(lx::plat::kConfigKindClient, lx::plat::kBusinessSection, L"MasterChannel", L"PAMBA");
  lx::plat::LogCapture log;
  CAlbumPlayerMovieControls album;
  lx::plat::SetConfigValue(lx::plat::kConfigKindClient, lx::plat::kBusinessSection, L"MasterChannel", L"");
  EXPECT_EQ(log.Count(L"CAlbumPlayerMovieControls::CAlbumPlayerMovieControls pamba Channel Not Auto Play"), 1u);
  EXPECT_EQ(log.Count(L"CPlayerMovieControls::"), 0u);
}

TEST_F(Album, StepsOverTheWholeListOnePlayPerStep) {
  UseLongClip();
  ASSERT_TRUE(CreateAlbum(MakeList(5)));
  Wait(3000);
  ASSERT_EQ(Heads().size(), 1u);
  struct Step {
    int kind;
    int index;
  } steps[] = {{0, 4}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 0}, {7, 0}};
  size_t n = 1;
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << "kind " << s.kind << " to " << s.index);
    m_album->OnPlayerNextClick(s.kind);
    EXPECT_EQ(m_album->GetCurIndex(), s.index);
    ASSERT_EQ(Heads().size(), ++n) << "one command per step";
    EXPECT_NE(Heads().back().find(L"videoid=sv" + std::to_wstring(s.index) + L"&"), std::wstring::npos);
  }
  EXPECT_EQ(m_panel.highlighted.back(), 0) << "the panel marks the playing card";
}

// Every play writes the item's full-version text onto the button and into
// the control window; an item without one leaves them empty, not with the
// item before's text.
TEST_F(Album, TheFullVersionButtonShowsThePlayedItemsText) {
  UseLongClip();
  ASSERT_TRUE(CreateAlbum(MakeList(5, [](int i, IRkData* p) {
    if (i == 0) p->SetString(L"OfficialOrMore", L"看全集");
  })));
  Wait(3000);
  ASSERT_EQ(Heads().size(), 1u);
  auto caption = [this] {
    CComBSTR b;
    if (CComQIPtr<IPwButton> sp{Find(L"button_PlayOfficial")}) sp->GetCaption(&b);
    return CString(b.m_str ? b.m_str : L"");
  };
  EXPECT_EQ(caption(), L"看全集");
  m_album->OnPlayerNextClick(1);
  ASSERT_EQ(Heads().size(), 2u);
  EXPECT_EQ(caption(), L"") << "item 1 has no text of its own";
}

TEST_F(Album, EveryPlayMarksItsCardAndTellsTheHostTheItemsOwnReportText) {
  UseLongClip();
  ASSERT_TRUE(CreateAlbum(MakeList(5)));
  Wait(3000);
  ASSERT_EQ(Heads().size(), 1u);
  const std::wstring source = Kiro_GetSourceInfo().GetString();
  EXPECT_FALSE(source.empty());
  EXPECT_EQ(source.find(L"first_source"), std::wstring::npos) << "the report text alone";
  EXPECT_EQ(source.find(L"%26"), std::wstring::npos) << "not encoded";
  // The same item played again marks its card again.
  m_panel.highlighted.clear();
  m_album->OnPlayerNextClick(7);
  ASSERT_EQ(Heads().size(), 2u);
  EXPECT_EQ(m_panel.highlighted, (std::vector<int>{0, 0, 0}))
      << "the new current item, its play, then the show request after it";
}

TEST_F(Album, AJumpPlaysThePickedItem) {
  UseLongClip();
  ASSERT_TRUE(CreateAlbum(MakeList(8)));
  Wait(3000);
  lx::plat::LogCapture log;
  m_album->SelectItemAt(6);
  EXPECT_EQ(m_album->GetCurIndex(), 6);
  EXPECT_GE(log.Count(L"[CAlbumPlayerMovieControls::_TryShowImage] iItemIndex=6, bstr_short_vid=sv6, "), 1u);
  EXPECT_NE(Heads().back().find(L"videoid=sv6&"), std::wstring::npos);
  EXPECT_EQ(UserActions().back(), L"为你精选左侧6个标签点击");
  const size_t n = Heads().size();
  for (int bad : {-1, 8}) m_album->SelectItemAt(bad);
  EXPECT_EQ(Heads().size(), n) << "an index outside the list changes nothing";
}

TEST_F(Album, TheCircleLimitTurnsToTheCarouselAtTheWrap) {
  lx::plat::SetConfigValue(1, L"VideoStore", L"AnimationAutoCircleTimes", L"1");
  UseLongClip();
  ASSERT_TRUE(CreateAlbum(MakeList(4)));
  Wait(3000);
  for (int i = 0; i < 3; ++i) m_album->OnPlayerNextClick(1);
  EXPECT_FALSE(m_album->IsCarousel());
  const size_t n = Heads().size();
  m_album->OnPlayerNextClick(1);
  EXPECT_TRUE(m_album->IsCarousel());
  EXPECT_EQ(m_album->GetCurIndex(), 0);
  EXPECT_EQ(Heads().size(), n) << "the wrap plays nothing";
  // Each later step hands the player its item, which the auto-play test
  // stops at once: the column shows covers and nothing stays playing.
  Wait(m_album->GetCycleImageShowTime());
  EXPECT_EQ(m_album->GetCurIndex(), 1);
  ASSERT_EQ(Heads().size(), n + 1);
  EXPECT_NE(Heads().back().find(L"videoid=sv1&"), std::wstring::npos);
  Wait(1000);
  EXPECT_EQ(m_album->IsPlayerPlaying(), 0);
  EXPECT_EQ(m_album->CanShowPlayer(), 0);
}

// An item without a playable source falls back to the carousel, which
// leaves it again with the next item that plays.
TEST_F(Album, TheCarouselOfAnItemThatCannotPlayEndsWithTheNextThatCan) {
  UseLongClip();
  ASSERT_TRUE(CreateAlbum(MakeList(6, [](int i, IRkData* p) {
    if (i == 1) p->SetString(L"short_vid", L"");
  })));
  Wait(3000);
  m_album->OnPlayerNextClick(1);
  EXPECT_TRUE(m_album->IsCarousel());
  ASSERT_EQ(Heads().size(), 1u);
  Wait(m_album->GetCycleImageShowTime());
  EXPECT_FALSE(m_album->IsCarousel());
  EXPECT_EQ(m_album->GetCurIndex(), 2);
  ASSERT_EQ(Heads().size(), 2u) << "one play for the step";
  EXPECT_NE(Heads().back().find(L"videoid=sv2&"), std::wstring::npos);
}

TEST_F(Album, ArrowsTitleAndFullVersionReport) {
  UseLongClip();
  ASSERT_TRUE(CreateAlbum(MakeList(6)));
  Wait(3000);
  lx::plat::ClearStatisticReports();
  struct Case {
    const char* name;
    std::function<void()> act;
    const wchar_t* module;
    const wchar_t* text;
  } cases[] = {
      {"next", [this] { m_album->OnNextVideoClick(0); }, L"movie_album", L"点击焦点图小窗左右切换button"},
      {"previous", [this] { m_album->OnPrevVideoClick(0); }, L"movie_album", L"点击焦点图小窗左右切换button"},
      {"full version", [this] { m_album->OnWatchOfficialClick(2); }, L"column_player", L"看正片"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ClearStatisticReports();
    c.act();
    bool found = false;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind != lx::plat::StatisticReport::Typed && r.texts.size() > 3 && r.texts[2] == c.module &&
          r.texts[3] == c.text)
        found = true;
    EXPECT_TRUE(found);
  }
  const auto actions = Reports(2);
  EXPECT_NE(std::find(actions.begin(), actions.end(), L"cmd=190&actionid=307"), actions.end())
      << "看正片 sends action 307";
}

// A stopped video replays in place from its cover; a picture-only item opens
// in the host's player, and the cover's tooltip says which.
TEST_F(Album, TheCoverReplaysAVideoAndOpensAPictureOnlyItem) {
  UseLongClip();
  business::SetCommonInfo(L"cid", L"cid");
  const CoverCase cases[] = {{"video", true, L"播放 预告 1", nullptr},
                             {"picture only", false, L"播放 预告 1 完整版", L"mivo://sso/vbarid=album1&"}};
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.name);
    DropColumn();
    const bool video = c.video;
    ASSERT_TRUE(CreateAlbum(MakeList(6, [video](int i, IRkData* p) {
      if (i != 0) return;
      p->SetString(L"cid", L"album1");
      if (!video) p->SetString(L"short_vid", L"");
    })));
    Wait(3000);
    ASSERT_NE(m_album->GetPlayerContainer(), nullptr);
    ExpectStoppedCoverClick(c.tooltip, c.opens);
  }
}

// The full version opens with the album's own settings, not those of the
// template numbered 12.
TEST_F(Album, TheFullVersionOpensWithoutATemplateNumber) {
  for (const wchar_t* name : {L"cid", L"vid"}) business::SetCommonInfo(name, name);
  struct Case {
    const char* name;
    const wchar_t* key;  // where "officia_ignore_vid" is configured
    const wchar_t* opens;
  } cases[] = {{"set for template 12 only", L"officia_ignore_vid&type=&template=12&cname=",
                L"mivo://sso/vbarid=album1&videoid=v1&"},
               {"set for every template", L"officia_ignore_vid", L"mivo://sso/vbarid=album1&stag="}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropColumn();
    business::SetCommonInfo(L"officia_ignore_vid", L"");
    business::SetCommonInfo(L"officia_ignore_vid&type=&template=12&cname=", L"");
    business::SetCommonInfo(c.key, L"ignore");
    ASSERT_TRUE(CreateAlbum(MakeList(6, [](int i, IRkData* p) {
      if (i != 0) return;
      p->SetString(L"cid", L"album1");
      p->SetString(L"vid", L"v1");
      p->SetString(L"ignore", L"1");
    })));
    m_album->OnPlayerOfficiaClick();
    const auto opened = Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back().rfind(c.opens, 0), 0u) << lx::WideToUtf8(opened.back());
  }
}

// The album asks whether the page's top element shows, not the top-panel
// answer that sub-channel pages reverse.
TEST_F(Album, TheTopLimitKeepsThePlayerBelowTheTopElement) {
  ASSERT_TRUE(CreateAlbum(MakeList(6)));
  ExpectTopLimits({{50, FALSE, 94, TRUE},
                   {51, FALSE, 54, FALSE},
                   {99, FALSE, 142, TRUE},
                   {100, FALSE, 94, TRUE},
                   {99, TRUE, 102, FALSE},
                   {60, TRUE, 103, TRUE}});
}

// The album listens to the watch-full-version button's click and to the
// pointer entering it.
TEST_F(Album, TheFullVersionButtonListensToItsClickAndEnter) {
  ASSERT_TRUE(CreateAlbum(MakeList(6)));
  CComQIPtr<IPwEventSupporter> sp(Find(L"button_PlayOfficial"));
  ASSERT_TRUE(sp);
  for (const auto& [nEvent, nExpected] : {std::pair<LONG, LONG>{4099, 1}, {4103, 1}}) {
    SCOPED_TRACE(nEvent);
    LONG n = -1;
    ASSERT_EQ(sp->GetEventListenerCount(nEvent, &n), S_OK);
    EXPECT_EQ(n, nExpected);
  }
}

TEST_F(Album, ThePlatformCoreMakesItsPlayMask) {
  ASSERT_TRUE(CreateAlbum(MakeList(8)));
  ExpectPlayMaskMadeBy(true);
}

TEST_F(Album, TheTitleColourFollowsThePointerByMode) {
  struct Case {
    int mode;
    DWORD hover;
  } cases[] = {{41, 0xFFFF3150}, {48, 0xFFFF5C38}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    if (m_trailer) m_trailer->Destroy();
    ASSERT_TRUE(CreateAlbum(MakeList(6), c.mode));
    IPwStatic* pTitle = m_album->GetTitleText();
    ASSERT_NE(pTitle, nullptr);
    DWORD argb = 0;
    lx::testing::Hover(pTitle);
    pTitle->GetTextColor(&argb);
    EXPECT_EQ(argb, c.hover);
    lx::testing::Leave(pTitle);
    pTitle->GetTextColor(&argb);
    EXPECT_EQ(argb, 0xFFEEEEEEu);
  }
}

TEST_F(Album, ThePreviewFaceEnablesItsBackArrowAwayFromTheFirstItem) {
  ASSERT_TRUE(CreateAlbum(MakeList(10), 48));
  EXPECT_FALSE(Enabled(Find(L"PlayerPrev")));
  m_album->SetOffsetIndex(8);
  m_album->ResetChannelList(m_album->GetData(), 0, FALSE, &m_panel, &m_page);
  EXPECT_EQ(m_album->GetCurIndex(), 8);
  EXPECT_TRUE(Enabled(Find(L"PlayerPrev")));
}

// The back arrow follows the steps that play and the bindings; the stop at
// the circle limit shows the carousel and leaves it as it was.
TEST_F(Album, TheBackArrowFollowsPlayedStepsNotTheCircleStop) {
  lx::testing::ProgressTimeReports reports;  // the mode-48 window made here
  lx::plat::SetConfigValue(1, L"VideoStore", L"AnimationAutoCircleTimes", L"1");
  UseLongClip();
  ASSERT_TRUE(CreateAlbum(MakeList(4), 48));
  Wait(3000);
  IPwElement* pPrev = Find(L"PlayerPrev");
  m_album->OnPlayerNextClick(1);
  EXPECT_TRUE(Enabled(pPrev));
  m_album->OnPlayerNextClick(0);
  EXPECT_FALSE(Enabled(pPrev)) << "a step back to the first item";
  for (int i = 0; i < 3; ++i) m_album->OnPlayerNextClick(1);
  ASSERT_EQ(m_album->GetCurIndex(), 3);
  m_album->OnPlayerNextClick(1);
  ASSERT_TRUE(m_album->IsCarousel());
  EXPECT_EQ(m_album->GetCurIndex(), 0);
  EXPECT_TRUE(Enabled(pPrev)) << "the circle stop leaves the arrow";
  Wait(m_album->GetCycleImageShowTime());
  EXPECT_EQ(m_album->GetCurIndex(), 1);
  EXPECT_TRUE(Enabled(pPrev));
}

TEST_F(Album, ObservesTheSevenHostTopicsOfItsBinding) {
  struct Case {
    int nMode;
  };
  const std::vector<std::wstring> kExpected = {L"OnVideoStoreTabSwitch",  L"MainPlayerPlayed",
                                               L"MainPlayerStoped",       L"OnMainProcessTopWindowChange",
                                               L"OnMainPlayerFormatChange", L"LxLoginDlgWillAppear",
                                               L"LxLoginDlgWillDisapper"};
  for (const Case& c : {Case{41}, Case{48}}) {
    SCOPED_TRACE(c.nMode);
    ASSERT_TRUE(CreateAlbum(MakeList(6), c.nMode));
    EXPECT_EQ(lx::plat::ObserverTopics(static_cast<IObserver*>(m_album)), kExpected);
    m_trailer.reset();
  }
}

// The teardown takes the column off every topic even when it holds no
// service: a list too short registers nothing, yet a registration made for
// the column elsewhere goes.
TEST_F(Album, TheTeardownLeavesNoTopicWithoutAServiceOfItsOwn) {
  ASSERT_FALSE(CreateAlbum(MakeList(3)));
  ASSERT_TRUE(lx::plat::ObserverTopics(static_cast<IObserver*>(m_album)).empty());
  CComPtr<IObserverService> spService;
  FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                       reinterpret_cast<void**>(&spService));
  ASSERT_TRUE(spService);
  spService->AddObserver(L"MainPlayerPlayed", static_cast<IObserver*>(m_album));
  m_album->Destroy();
  EXPECT_TRUE(lx::plat::ObserverTopics(static_cast<IObserver*>(m_album)).empty());
}

// An item that may only play a short video it lacks waits three seconds
// and moves on; the carousel's own step is not started.
TEST_F(Album, AShortVideoOnlyItemWithoutItWaitsThreeSecondsOnly) {
  lx::testing::ProgressTimeReports reports;  // the mode-47/48 windows made here
  struct Case {
    int nMode;
  };
  for (const Case& c : {Case{41}, Case{48}}) {
    SCOPED_TRACE(c.nMode);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    UseLongClip();
    const size_t nBefore = Heads().size();
    ASSERT_TRUE(CreateAlbum(MakeList(6, [](int i, IRkData* p) {
      if (i != 0) return;
      p->SetString(L"short_vid", L"");
      p->SetString(L"OnlyUseShortVid", L"1");
    }), c.nMode));
    Wait(3000);
    ASSERT_NE(m_album->GetPlayerContainer(), nullptr);
    EXPECT_EQ(Heads().size(), nBefore) << "nothing to play";
    EXPECT_TRUE(m_album->IsCarousel());
    EXPECT_FALSE(lx::plat::IsRkTimerArmed(m_album->GetTimerCallback(),
                                          CPlayerMovieControls::TIME_ID_DELAY_PLAYERCOLUMN_CYCLE));
    // The album's wait is timer 52; 53 is the other columns'.
    EXPECT_TRUE(lx::plat::IsRkTimerArmed(m_album->GetTimerCallback(), 52));
    EXPECT_FALSE(lx::plat::IsRkTimerArmed(m_album->GetTimerCallback(), 53));
    Wait(3000);
    EXPECT_EQ(m_album->GetCurIndex(), 1) << "the wait stepped on";
  }
}

// The panel going back to the pool takes the column out of its page and
// lets it go: no callbacks, mode 0 and none of its timers left, and the
// video it played does not play on: the container goes back to the pool.
TEST_F(Album, APooledReleaseStopsThePlayerAndTheTimers) {
  UseLongClip();
  ASSERT_TRUE(CreateAlbum(MakeList(6)));
  Wait(3000);
  CColumnPlayerContainer* const pLent = m_album->GetPlayerContainer();
  ASSERT_NE(pLent, nullptr);
  ASSERT_EQ(Heads().size(), 1u);
  m_spParent->RemoveChild(m_album->GetElement());
  m_album->ResetParentFrame(nullptr, nullptr, nullptr);
  EXPECT_EQ(m_album->GetColumnMode(), 0);
  for (UINT id : {11u, 17u, 18u, 19u, 22u, 23u, 35u, 43u, 51u, 52u}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(lx::plat::IsRkTimerArmed(m_album->GetTimerCallback(), id));
  }
  Wait(20000);
  LONG nState = 0;
  if (ISorrelPlayer* pPlayer = pLent->GetPlayer()) pPlayer->GetPlayState(&nState);
  EXPECT_NE(nState, 1) << "the let-go column's video plays on";
  EXPECT_FALSE(Pool().IsInUse(pLent));
  EXPECT_EQ(Heads().size(), 1u) << "nothing plays anew while the column is let go";
}

// SetCallBacks takes the page's id and the panel's mode, or empties both,
// and stops the column's timers; a held container stays held.
TEST_F(Album, SetCallBacksTakesTheIdsAndStopsTheTimersOnly) {
  UseLongClip();
  ASSERT_TRUE(CreateAlbum(MakeList(6)));
  Wait(3000);
  CColumnPlayerContainer* const pLent = m_album->GetPlayerContainer();
  ASSERT_NE(pLent, nullptr);
  ASSERT_TRUE(lx::plat::IsRkTimerArmed(m_album->GetTimerCallback(), 43));
  m_album->SetCallBacks(nullptr, nullptr);
  EXPECT_EQ(m_album->GetChannelPageID(), L"");
  EXPECT_EQ(m_album->GetColumnMode(), 0);
  for (UINT id : {11u, 17u, 18u, 19u, 22u, 23u, 35u, 43u, 51u, 52u}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(lx::plat::IsRkTimerArmed(m_album->GetTimerCallback(), id));
  }
  EXPECT_EQ(m_album->GetPlayerContainer(), pLent) << "a held container stays held";
  EXPECT_TRUE(Pool().IsInUse(pLent));
  m_page.id = L"movie";
  m_panel.mode = 48;
  m_album->SetCallBacks(&m_panel, &m_page);
  EXPECT_EQ(m_album->GetChannelPageID(), L"movie");
  EXPECT_EQ(m_album->GetColumnMode(), 48);
}

// Back on its page the album takes a container and plays at once; the
// trailer waits 3 s for it.
TEST_F(Album, ShownAgainItPlaysAtOnce) {
  UseLongClip();
  ASSERT_TRUE(CreateAlbum(MakeList(6)));
  Wait(3000);
  ASSERT_EQ(Heads().size(), 1u);
  Kiro_SetVideoStoreTab(L"movie");
  m_album->OnSwitchChannelPage(FALSE);
  EXPECT_EQ(m_album->GetPlayerContainer(), nullptr);
  Kiro_SetVideoStoreTab(L"tv");
  m_album->OnSwitchChannelPage(TRUE);
  ASSERT_NE(m_album->GetPlayerContainer(), nullptr);
  const auto heads = Heads();
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_EQ(heads[1],
            L"mivo://sso/videoid=sv0&stag=movie.m3.tab0.columnplay&trailer=1&defn=auto&clearadcount=1&CPListIndex=1");
  Wait(5000);
  EXPECT_EQ(Heads().size(), 2u) << "one play for the return";
}

// Hidden and shown again before its first delay ended, the album keeps that
// delay: the page switch neither stops nor re-arms it. Its log line names
// the visible flag alone.
TEST_F(Album, APageSwitchKeepsTheFirstDelay) {
  UseLongClip();
  lx::plat::LogCapture log;
  ASSERT_TRUE(CreateAlbum(MakeList(6)));
  Wait(1000);
  Kiro_SetVideoStoreTab(L"movie");
  m_album->OnSwitchChannelPage(FALSE);
  Wait(500);
  Kiro_SetVideoStoreTab(L"tv");
  m_album->OnSwitchChannelPage(TRUE);
  EXPECT_EQ(m_album->GetPlayerContainer(), nullptr) << "the gate is still closed";
  Wait(1499);
  EXPECT_TRUE(Heads().empty());
  Wait(1);
  EXPECT_EQ(Heads().size(), 1u) << "3 s after Create, as first armed";
  EXPECT_EQ(log.Count(L"] OnSwitchChannelPage bVisible=0"), 1u);
  EXPECT_EQ(log.Count(L"] OnSwitchChannelPage bVisible=1"), 1u);
  EXPECT_EQ(log.Count(L"OnSwitchChannelPage m_strChannelPageID="), 0u);
}

// The play report and the column's step 286 go out for the item as soon as
// it may play here, also when it then only shows its cover (off line, or no
// source to play).
TEST_F(Album, AnItemShownAsACoverIsReportedToo) {
  struct Case {
    const char* name;
    std::function<void()> set;
    ItemFiller fill;
  } cases[] = {
      {"off line", [] { lx::plat::SetOnLine(false); }, {}},
      {"no source", [] {}, [](int i, IRkData* p) {
         if (i == 1) p->SetString(L"short_vid", L"");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DropColumn();
    lx::plat::SetOnLine(true);
    ASSERT_TRUE(CreateAlbum(MakeList(6, c.fill)));
    Wait(3000);
    ASSERT_EQ(Heads().size(), 1u);
    lx::plat::ClearStatisticReports();
    lx::plat::ClearSorrelCallLog();
    c.set();
    m_album->OnNextVideoClick(0);
    EXPECT_TRUE(Heads().empty());
    ASSERT_EQ(ClickReports().size(), 1u);
    EXPECT_NE(ClickReports()[0].find(L"itemindex=1&"), std::wstring::npos);
    EXPECT_EQ(StepReports(286).size(), 1u);
  }
  lx::plat::SetOnLine(true);
}

// While the page scrolls the album plays on; each scroll's end is told to
// the player once, with 1. The carousel is left alone by the scrolling.
TEST_F(Album, ScrollingKeepsThePlayAndTellsThePlayerItsEnd) {
  UseLongClip();
  ASSERT_TRUE(CreateAlbum(MakeList(6)));
  Wait(3000);
  ASSERT_EQ(Heads().size(), 1u);
  lx::plat::ClearSorrelCallLog();
  auto calls = [](const wchar_t* szCall) {
    const auto log = lx::plat::SorrelCallLog();
    return std::count(log.begin(), log.end(), std::wstring(szCall));
  };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // The channel-list panel shown on an ordinary page does not hold the
    // album's calls back.
    ColumnPageScroll listShown;
    listShown.bChannelListShown = TRUE;
    m_album->OnColumnPageScrolling(listShown);
    EXPECT_TRUE(lx::plat::IsRkTimerArmed(m_album->GetTimerCallback(), CPlayerMovieControls::TIME_ID_DELAY_FixLocationRolled));
    EXPECT_FALSE(lx::plat::IsRkTimerArmed(m_album->GetTimerCallback(), CPlayerMovieControls::TIME_ID_DELAY_CREATEAD));
    m_album->OnColumnPageScrollEnd(listShown);
    m_album->OnColumnPageScrollEnd(round == 1 ? listShown : ColumnPageScroll{});
    EXPECT_EQ(calls(L"OnScrollEnd(1)"), round);
    Wait(600);
  }
  EXPECT_EQ(calls(L"Stop"), 0);
  EXPECT_TRUE(m_album->IsColumnPlayerPlaying());
  EXPECT_TRUE(PlayCommands().empty());

  lx::plat::SetOnLine(false);
  m_album->OnNextVideoClick(0);
  lx::plat::SetOnLine(true);
  ASSERT_TRUE(m_album->IsCarousel());
  RkTimer::EraseTimerCallback(m_album->GetTimerCallback(), CPlayerMovieControls::TIME_ID_DELAY_FixLocationRolled);
  m_album->OnColumnPageScrolling(ColumnPageScroll{});
  EXPECT_FALSE(lx::plat::IsRkTimerArmed(m_album->GetTimerCallback(), CPlayerMovieControls::TIME_ID_DELAY_FixLocationRolled));
  m_album->OnColumnPageScrollEnd(ColumnPageScroll{});
  EXPECT_EQ(calls(L"OnScrollEnd(1)"), 2);
}

// The capture file's path, as a column that kept one holds it.
template <class T>
class Capturing : public T {
 public:
  using T::m_strCaptureFile;
};
using CapturingAlbum = Capturing<CAlbumPlayerMovieControls>;

// The teardown deletes the column's capture file when it exists and
// empties the path; an empty path or a missing file deletes nothing.
TEST_F(Album, TheTeardownDeletesTheCaptureFile) {
  const std::filesystem::path kept = std::filesystem::temp_directory_path() / "lx-album-capture-kept.png";
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "lx-album-capture.png";
  const std::filesystem::path missing = std::filesystem::temp_directory_path() / "lx-album-capture-missing.png";
  std::filesystem::remove(missing);
  struct Case {
    const char* name;
    std::filesystem::path path;  // empty: no capture file
    bool exists;
    const wchar_t* pathAfter;  // null: the path as it was
  } cases[] = {
      {"a capture file", file, true, L""},
      {"no path", {}, false, L""},
      {"a missing file", missing, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    { std::ofstream(kept) << "x"; }
    if (c.exists) std::ofstream(c.path) << "png";
    auto sp = Made(std::make_unique<CapturingAlbum>(), 41);
    ASSERT_TRUE(sp->Create(m_spParent, MakeList(6), L"tv", &m_panel, &m_page, 0, 1, nullptr));
    const CString strPath = lx::Utf8ToWide(c.path.string()).c_str();
    sp->m_strCaptureFile = strPath;
    sp->Destroy();
    EXPECT_FALSE(std::filesystem::exists(c.path));
    EXPECT_EQ(sp->m_strCaptureFile, c.pathAfter ? CString(c.pathAfter) : strPath);
    EXPECT_TRUE(std::filesystem::exists(kept)) << "no other file goes";
  }
  std::filesystem::remove(kept);
}

// The first play of the album and guess-chase columns deletes the capture
// file, forgets its path (also when the file is gone already) and clears
// "imgCapture"; the trailer column keeps all three until its teardown.
TEST_F(Album, APlayDropsTheCaptureFile) {
  UseLongClip();
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "lx-album-capture-play.png";
  const std::filesystem::path missing = std::filesystem::temp_directory_path() / "lx-album-capture-play-missing.png";
  std::filesystem::remove(missing);
  struct Case {
    const char* name;
    int mode;
    std::filesystem::path path;
    bool exists;
    bool drops;
  } cases[] = {
      {"album", 41, file, true, true},
      {"album, the file gone already", 41, missing, false, true},
      {"guess-chase", 66, file, true, true},
      {"trailer", 23, file, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    if (c.exists) std::ofstream(c.path) << "png";
    if (c.mode == 66) {
      auto sp = Made(std::make_unique<Capturing<CGuessChasePlayerMovieControls>>(), c.mode);
      ASSERT_TRUE(sp->Create(m_spParent, MakeList(6), L"tv", &m_panel, &m_page, 6, nullptr));
      sp->m_strCaptureFile = lx::Utf8ToWide(c.path.string()).c_str();
      m_trailer = std::move(sp);
    } else if (c.mode == 23) {
      auto sp = Made(std::make_unique<Capturing<CPlayerMovieControls>>(), c.mode);
      ASSERT_TRUE(sp->Create(m_spParent, MakeList(6), L"tv", &m_panel, &m_page, nullptr, 6));
      sp->m_strCaptureFile = lx::Utf8ToWide(c.path.string()).c_str();
      m_trailer = std::move(sp);
    } else {
      auto sp = Made(std::make_unique<CapturingAlbum>(), c.mode);
      ASSERT_TRUE(sp->Create(m_spParent, MakeList(6), L"tv", &m_panel, &m_page, 0, 1, nullptr));
      sp->m_strCaptureFile = lx::Utf8ToWide(c.path.string()).c_str();
      m_trailer = std::move(sp);
    }
    auto capturePath = [this, &c]() -> std::wstring {
      if (c.mode == 66)
        return static_cast<Capturing<CGuessChasePlayerMovieControls>*>(m_trailer.get())->m_strCaptureFile.GetString();
      if (c.mode == 23) return static_cast<Capturing<CPlayerMovieControls>*>(m_trailer.get())->m_strCaptureFile.GetString();
      return static_cast<CapturingAlbum*>(m_trailer.get())->m_strCaptureFile.GetString();
    };
    CComQIPtr<IPwImageStatic> spCapture{Find(L"imgCapture")};
    ASSERT_TRUE(spCapture);
    spCapture->SetImage(L"captured.png");
    auto image = [&spCapture] {
      CComBSTR b;
      spCapture->GetImage(&b);
      return std::wstring(b.m_str ? b.m_str : L"");
    };
    const size_t nBefore = Heads().size();
    EXPECT_EQ(std::filesystem::exists(c.path), c.exists) << "nothing goes before a play";
    Wait(20000);  // the latest first creation of the three
    ASSERT_GT(Heads().size(), nBefore) << "the column played";
    EXPECT_EQ(std::filesystem::exists(c.path), c.exists && !c.drops);
    EXPECT_EQ(capturePath(), c.drops ? std::wstring() : lx::Utf8ToWide(c.path.string()));
    EXPECT_EQ(image(), c.drops ? std::wstring() : std::wstring(L"captured.png"));
  }
  m_trailer->Destroy();
  std::filesystem::remove(file);
}

// The show decision's exposure for the retry count.
template <class T>
class ShowingColumn : public T {
 public:
  using T::_OnShowControl;
};

// Without a container the show decision retries 3 s later, ten times for
// all album columns of the process together, and a binding does not start
// the count over; the guess-chase class counts its own ten.
TEST_F(Album, TheCreateRetriesAreTenForTheWholeClass) {
  Kiro_SetVideoStoreTab(L"movie");  // no column takes a container
  auto spFirst = Made(std::make_unique<ShowingColumn<CAlbumPlayerMovieControls>>(), 41);
  ASSERT_TRUE(spFirst->Create(m_spParent, MakeList(6), L"tv", &m_panel, &m_page, 0, 1, nullptr));
  auto spSecond = Made(std::make_unique<ShowingColumn<CAlbumPlayerMovieControls>>(), 41);
  ASSERT_TRUE(spSecond->Create(m_spParent, MakeList(6), L"tv", &m_panel, &m_page, 0, 1, nullptr));
  auto spGuess = Made(std::make_unique<ShowingColumn<CGuessChasePlayerMovieControls>>(), 66);
  ASSERT_TRUE(spGuess->Create(m_spParent, MakeList(6), L"tv", &m_panel, &m_page, 6, nullptr));
  EXPECT_EQ(ArmedRetries(*spFirst, 7), 7);
  EXPECT_EQ(ArmedRetries(*spSecond, 5), 3);
  EXPECT_EQ(ArmedRetries(*spFirst, 1), 0);
  ASSERT_TRUE(spFirst->ResetChannelList(MakeList(6), 6, TRUE, &m_panel, &m_page));
  EXPECT_EQ(ArmedRetries(*spFirst, 1), 0) << "a binding keeps the count";
  EXPECT_EQ(ArmedRetries(*spGuess, 12), 10);
  for (CPlayerMovieControlsBase* p :
       {static_cast<CPlayerMovieControlsBase*>(spFirst.get()), static_cast<CPlayerMovieControlsBase*>(spSecond.get()),
        static_cast<CPlayerMovieControlsBase*>(spGuess.get())})
    p->Destroy();
  Kiro_SetVideoStoreTab(L"tv");
}

// The full-version picture pulses while the pointer rests on the cover in
// the two-row face; the one-row face has no such picture.
TEST_F(Album, OnlyTheTwoRowFacePulsesItsFullVersionPicture) {
  lx::testing::ProgressTimeReports reports;  // the mode-48 window made here
  auto point = [this](bool bInside) {
    RECT rc{};
    if (IPwElement* p = Find(L"imgMovie")) p->GetScreenRect(&rc);
    if (bInside)
      SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    else
      SetCursorPos(rc.right + 500, rc.bottom + 500);
  };
  struct Case {
    int mode;
    bool pulses;
  } cases[] = {{48, true}, {41, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    ASSERT_TRUE(CreateAlbum(MakeList(6), c.mode));
    point(false);
    Wait(600);
    const BYTE before = m_album->GetPlayOfficialAlpha();
    point(true);
    Wait(2000);
    IPwElement* pic = Find(L"PlayOfficialpic");
    EXPECT_EQ(pic != nullptr, c.pulses);
    if (c.pulses) {
      EXPECT_FALSE(Hidden(pic));
      EXPECT_NE(m_album->GetPlayOfficialAlpha(), before) << "the pulse stepped";
    } else {
      EXPECT_EQ(m_album->GetPlayOfficialAlpha(), before);
    }
    point(false);
    Wait(600);
  }
}

// The pointer over the cover while a modal window runs: the trailer column
// waits for the window to close, the album and guess-chase columns answer
// the hover at once.
TEST_F(Album, OnlyTheTrailerLeavesTheHoverToAModalWindow) {
  struct Case {
    const char* name;
    int mode;
    LONG alpha;
  } cases[] = {{"trailer", 23, 0}, {"album", 41, 255}, {"guess-chase", 66, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    BOOL bMade = FALSE;
    if (c.mode == 23) {
      auto sp = Made(std::make_unique<CPlayerMovieControls>(), c.mode);
      bMade = sp->Create(m_spParent, MakeList(8), L"tv", &m_panel, &m_page, nullptr, 6);
      m_trailer = std::move(sp);
    } else if (c.mode == 41) {
      auto sp = Made(std::make_unique<CAlbumPlayerMovieControls>(), c.mode);
      bMade = sp->Create(m_spParent, MakeList(6), L"tv", &m_panel, &m_page, 0, 1, nullptr);
      m_trailer = std::move(sp);
    } else {
      auto sp = Made(std::make_unique<CGuessChasePlayerMovieControls>(), c.mode);
      bMade = sp->Create(m_spParent, MakeList(6), L"tv", &m_panel, &m_page, 6, nullptr);
      m_trailer = std::move(sp);
    }
    ASSERT_TRUE(bMade);
    IPwElement* pCover = Find(L"imgMovie");
    ASSERT_NE(pCover, nullptr);
    SetCursorPos(-500, -500);
    Wait(1000);
    ASSERT_NE(m_trailer->GetPlayMask(), nullptr);
    LONG a = -1;
    m_trailer->GetPlayMask()->GetAlpha(&a);
    EXPECT_EQ(a, 0) << "away from the cover";
    business::SetRunInModalWindow(TRUE);
    RECT rc{};
    pCover->GetScreenRect(&rc);
    SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    Wait(1000);
    business::SetRunInModalWindow(FALSE);
    m_trailer->GetPlayMask()->GetAlpha(&a);
    EXPECT_EQ(a, c.alpha) << "on the cover while the modal window runs";
    Wait(1000);
    m_trailer->GetPlayMask()->GetAlpha(&a);
    EXPECT_EQ(a, 255) << "on the cover after the modal window";
    SetCursorPos(-500, -500);
  }
}

// Columns that take one pooled container in turn: the control window's
// "看正片" follows each column's own item, not the one before.
TEST_F(Album, ThePooledControlWindowsFullVersionButtonFollowsEachColumn) {
  UseLongClip();
  struct Case {
    const wchar_t* value;
    BOOL hidden;
  } cases[] = {{L"1", TRUE}, {L"0", FALSE}, {L"1", TRUE}, {L"", FALSE}};
  CColumnPlayerContainer* pFirst = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.value));
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    const std::wstring v = c.value;
    ASSERT_TRUE(CreateAlbum(MakeList(6, [v](int, IRkData* p) { p->SetString(L"hidewatchofficialpanel", v.c_str()); })));
    Wait(3500);
    CColumnPlayerContainer* pContainer = m_album->GetPlayerContainer();
    ASSERT_NE(pContainer, nullptr);
    if (!pFirst) pFirst = pContainer;
    EXPECT_EQ(pContainer, pFirst) << "the one pooled container";
    ColumnPlayCtrlWnd* pWnd = pContainer->GetColumnCtrlWnd();
    ASSERT_TRUE(pWnd && pWnd->GetRoot());
    CComPtr<IPwElement> spButton;
    pWnd->GetRoot()->FindChild(L"button_PlayOfficial", &spButton);
    ASSERT_TRUE(spButton);
    EXPECT_EQ(Hidden(spButton), c.hidden);
  }
}

// A show request while the item plays sends no second command (the player
// would start it over) but marks the item's card and sets its full-version
// text again.
TEST_F(Album, AShowRequestWhilePlayingRefreshesTheCardAndText) {
  UseLongClip();
  m_panel.mode = 41;
  auto sp = std::make_unique<ShowingColumn<CAlbumPlayerMovieControls>>();
  ShowingColumn<CAlbumPlayerMovieControls>* pAlbum = sp.get();
  m_album = pAlbum;
  sp->SetPlayerPool(&Pool());
  sp->SetStag(L"movie.m3", L"tab0");
  m_trailer = std::move(sp);
  ASSERT_TRUE(pAlbum->Create(m_spParent, MakeList(5, [](int i, IRkData* p) {
    if (i == 0) p->SetString(L"OfficialOrMore", L"看全集");
  }), L"tv", &m_panel, &m_page, 0, 1, nullptr));
  Wait(3000);
  ASSERT_EQ(Heads().size(), 1u);
  CComQIPtr<IPwButton> spButton{Find(L"button_PlayOfficial")};
  ASSERT_TRUE(spButton);
  spButton->SetCaption(L"stale", 1);
  m_panel.highlighted.clear();
  const std::wstring kPlay = L"[CAlbumPlayerMovieControls::_OnShowControl]Play";
  const std::size_t nPlayLogs = LogTexts(kPlay).size();
  EXPECT_TRUE(pAlbum->_OnShowControl(TRUE)) << "handled";
  EXPECT_EQ(Heads().size(), 1u) << "no second command";
  const std::vector<std::wstring> plays = LogTexts(kPlay);
  ASSERT_EQ(plays.size(), nPlayLogs + 1);
  EXPECT_EQ(plays.back(), kPlay) << "logged as every show request";
  EXPECT_EQ(m_panel.highlighted, (std::vector<int>{0}));
  CComBSTR b;
  spButton->GetCaption(&b);
  EXPECT_EQ(std::wstring(b.m_str ? b.m_str : L""), L"看全集");
  pAlbum->Destroy();
  EXPECT_FALSE(pAlbum->_OnShowControl(TRUE)) << "nothing to show after the teardown";
}

// Where the user sought to in the playing video stays: a later request to
// show the column (a direct one, the main player's stop, the column coming
// into the visible area) gives the player no new command for that item.
TEST_F(Album, TheUsersSeekSurvivesALaterShowRequest) {
  struct Case {
    const char* name;
    std::function<void(ShowingColumn<CAlbumPlayerMovieControls>*)> request;
  };
  const std::vector<Case> kCases = {
      {"show request", [](ShowingColumn<CAlbumPlayerMovieControls>* p) { p->_OnShowControl(TRUE); }},
      {"main player stopped", [](ShowingColumn<CAlbumPlayerMovieControls>*) { NotifyTopic(L"MainPlayerStoped"); }},
      {"visible area", [](ShowingColumn<CAlbumPlayerMovieControls>* p) { p->InVisibleArea(); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    UseLongClip();
    auto sp = Made(std::make_unique<ShowingColumn<CAlbumPlayerMovieControls>>(), 41);
    ShowingColumn<CAlbumPlayerMovieControls>* const pAlbum = sp.get();
    m_album = pAlbum;
    m_trailer = std::move(sp);
    ASSERT_TRUE(pAlbum->Create(m_spParent, MakeList(5), L"tv", &m_panel, &m_page, 0, 1, nullptr));
    Wait(3000);
    ASSERT_EQ(Heads().size(), 1u);
    ISorrelPlayer* const pPlayer = SeekLentPlayerToTheMiddle(*pAlbum);
    ASSERT_NE(pPlayer, nullptr);
    Wait(100);
    c.request(pAlbum);
    Wait(2500);
    EXPECT_EQ(Heads().size(), 1u) << "no second command for the playing item";
    LONG nState = 0;
    pPlayer->GetPlayState(&nState);
    EXPECT_EQ(nState, 1);
    EXPECT_GE(PlayingPosition(), 1800.0) << "the video goes on from where the user sought to";
    m_trailer.reset();
    lx::plat::ClearSorrelCallLog();
  }
}

// The trailer columns count their ten retries together too, apart from the
// album columns, and a binding does not start the count over.
TEST_F(Album, TheTrailerCreateRetriesAreTenForAllTrailerColumns) {
  Kiro_SetVideoStoreTab(L"movie");  // no column takes a container
  auto spFirst = Made(std::make_unique<ShowingColumn<CPlayerMovieControls>>(), 23);
  ASSERT_TRUE(spFirst->Create(m_spParent, MakeList(8), L"tv", &m_panel, &m_page, nullptr, 6));
  auto spSecond = Made(std::make_unique<ShowingColumn<CPlayerMovieControls>>(), 23);
  ASSERT_TRUE(spSecond->Create(m_spParent, MakeList(8), L"tv", &m_panel, &m_page, nullptr, 6));
  auto spAlbum = Made(std::make_unique<ShowingColumn<CAlbumPlayerMovieControls>>(), 41);
  ASSERT_TRUE(spAlbum->Create(m_spParent, MakeList(6), L"tv", &m_panel, &m_page, 0, 1, nullptr));
  EXPECT_EQ(ArmedRetries(*spFirst, 6), 6);
  EXPECT_EQ(ArmedRetries(*spSecond, 6), 4);
  ASSERT_TRUE(spSecond->ResetChannelList(MakeList(8), 6, TRUE, &m_panel, &m_page));
  EXPECT_EQ(ArmedRetries(*spSecond, 1), 0) << "a binding keeps the count";
  EXPECT_EQ(ArmedRetries(*spFirst, 1), 0);
  EXPECT_EQ(ArmedRetries(*spAlbum, 12), 10);
  for (CPagedPlayerMovieControls* p : {static_cast<CPagedPlayerMovieControls*>(spFirst.get()),
                                       static_cast<CPagedPlayerMovieControls*>(spSecond.get()),
                                       static_cast<CPagedPlayerMovieControls*>(spAlbum.get())})
    p->Destroy();
  Kiro_SetVideoStoreTab(L"tv");
}

// Each column class reads the definition on its own first play and keeps it;
// a later configuration reaches only a class that has not played yet.
TEST_F(Album, EachColumnClassReadsItsOwnDefinition) {
  auto defn = [this]() {
    const auto heads = Heads();
    EXPECT_FALSE(heads.empty());
    if (heads.empty()) return std::wstring();
    const std::wstring& cmd = heads.back();
    const size_t at = cmd.find(L"&defn=");
    return at == std::wstring::npos ? std::wstring() : cmd.substr(at + 6, cmd.find(L'&', at + 6) - at - 6);
  };
  // Among the first four columns the album plays 3 s after its creation,
  // the trailer column 20 s after.
  auto play = [&](auto make, int nWaitMs) {
    DropColumn();
    lx::plat::ClearSorrelCallLog();
    EXPECT_TRUE(make());
    Wait(nWaitMs);
    return defn();
  };
  auto config = [](const wchar_t* value) {
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"PlayerControls", L"Defn", value);
  };
  config(L"hd");
  EXPECT_EQ(play([&] { return CreateAlbum(MakeList(6)); }, 3000), L"hd");
  config(L"sd");
  EXPECT_EQ(play([&] { return CreateAlbum(MakeList(6)); }, 3000), L"hd") << "the album class keeps its reading";
  EXPECT_EQ(play([&] { return CreateTrailer(MakeList(6)); }, 20000), L"sd") << "the trailer class reads its own";
  config(L"fhd");
  EXPECT_EQ(play([&] { return CreateTrailer(MakeList(6)); }, 20000), L"sd");
  EXPECT_EQ(play([&] { return CreateAlbum(MakeList(6)); }, 3000), L"hd");
}

// The cache written by the control window on the first visit puts its item
// first on the next one, which plays without advertisement.
TEST_F(Album, TheCachedItemComesFirstAndSkipsTheAdvertisement) {
  CComPtr<IRkData> spCached;
  Util::Data::CreateRkData(&spCached);
  spCached->SetString(L"title", L"预告 4");
  spCached->SetString(L"short_vid", L"sv3");
  ASSERT_TRUE(WriteColumnPlayCacheItem(L"tv", L"精选专辑", spCached));
  UseLongClip();
  CComPtr<IRkData> spList = MakeList(8);
  ASSERT_TRUE(CreateAlbum(spList));
  EXPECT_EQ(m_album->GetCacheVideo(), 1);
  EXPECT_EQ(m_album->CanSaveCacheVideo(), 1) << "slot 17: the reader moved the item";
  Wait(3000);
  ASSERT_FALSE(Heads().empty());
  EXPECT_EQ(Heads()[0],
            L"mivo://sso/videoid=sv3&stag=movie.m3.tab0.columnplay&trailer=1&defn=auto&SkipAD=1&clearadcount=1"
            L"&CPListIndex=1");
}

// An entry serves for one day, whatever validity the trailer column is
// configured with.
TEST_F(Album, TheCacheEntryServesOneDay) {
  struct Case {
    const wchar_t* days;
    long long age;
    bool used;
  } cases[] = {
      {nullptr, 86400, true}, {nullptr, 86401, false}, {nullptr, -100, true},
      {L"3", 2 * 86400, false}, {L"3", 86400, true},
  };
  const long long kNow = 1800000000;
  lx::plat::SetCrtClock([kNow] { return kNow; });
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.days ? lx::WideToUtf8(c.days) : "none") << " " << c.age);
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
    if (c.days) lx::plat::SetConfigValue(1, L"ColumnPlayerCacheValidityDays", L"ValidityDays", c.days);
    CComPtr<IRkData> spCached;
    Util::Data::CreateRkData(&spCached);
    spCached->SetString(L"short_vid", L"sv3");
    ASSERT_TRUE(WriteColumnPlayCacheItem(L"tv", L"精选专辑", spCached));
    const CString strTime = [&] {
      CString s;
      s.Format(L"%lld", kNow - c.age);
      return s;
    }();
    WritePrivateProfileStringW(ColumnPlayCacheSection(L"tv", L"精选专辑"), L"CacheTime", strTime,
                               ColumnPlayCachePath());
    CComPtr<IRkData> spList = MakeList(8);
    ASSERT_TRUE(CreateAlbum(spList));
    EXPECT_EQ(m_album->GetCacheVideo(), c.used ? 1 : 0);
    CComPtr<IRkData> spFirst;
    spList->GetChildAt(0, &spFirst);
    EXPECT_EQ(rk_record::Text(spFirst, L"short_vid"), c.used ? L"sv3" : L"sv0");
    wchar_t buf[64] = {};
    GetPrivateProfileStringW(ColumnPlayCacheSection(L"tv", L"精选专辑"), L"short_vid", L"", buf, 64,
                             ColumnPlayCachePath());
    EXPECT_EQ(std::wstring(buf), c.used ? L"sv3" : L"") << "an expired section is deleted";
  }
  lx::plat::SetCrtClock({});
}

// The marks on the first item answer both questions, whoever set them.
TEST_F(Album, TheFirstItemsMarksAnswerTheCacheQuestions) {
  struct Case {
    const wchar_t* cacheVideo;
    const wchar_t* positionChange;
    int isCache;
    int changed;
  } cases[] = {
      {L"1", nullptr, 1, 1}, {L"1", L"", 1, 1}, {L"1", L"1", 1, 1}, {L"1", L"0", 1, 0}, {nullptr, nullptr, 0, 0},
      {L"0", L"1", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.cacheVideo ? lx::WideToUtf8(c.cacheVideo) : "none") << " "
                                      << (c.positionChange ? lx::WideToUtf8(c.positionChange) : "none"));
    if (m_trailer) m_trailer->Destroy();
    m_trailer.reset();
    std::filesystem::remove(lx::WideToUtf8(ColumnPlayCachePath().GetString()));
    const Case cc = c;
    ASSERT_TRUE(CreateAlbum(MakeList(8, [cc](int i, IRkData* p) {
      if (i != 0) return;
      if (cc.cacheVideo) p->SetString(L"CacheVideo", cc.cacheVideo);
      if (cc.positionChange) p->SetString(L"CacheVideoPositionChange", cc.positionChange);
    })));
    EXPECT_EQ(m_album->GetCacheVideo(), c.isCache);
    EXPECT_EQ(m_album->CanSaveCacheVideo(), c.changed);
  }
}

// An item of the first six is the cached video when any one of its
// "pc_url", "short_vid" or "title" equals the cached one, whatever the
// others hold: it moves to the front and no video leaves the list.
TEST_F(Album, AnyOneOfTheThreeKeysFindsTheCachedVideo) {
  struct Case {
    const char* name;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> stored;
    const wchar_t* item3PcUrl;  // item 3's own "pc_url", null: none
  } cases[] = {
      {"short video beside another pc_url", {{L"pc_url", L"mivo://sso/videoid=pcX"}, {L"short_vid", L"sv3"}},
       L"mivo://sso/videoid=pc3"},
      {"title beside another short video", {{L"short_vid", L"svX"}, {L"title", L"预告 4"}}, nullptr},
      {"pc_url", {{L"pc_url", L"mivo://sso/videoid=pc3"}}, L"mivo://sso/videoid=pc3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWithCachedVideo(c.stored);
    const wchar_t* pc3 = c.item3PcUrl;
    CComPtr<IRkData> spList = MakeList(8, [pc3](int i, IRkData* p) {
      if (i == 3 && pc3) p->SetString(L"pc_url", pc3);
    });
    ASSERT_TRUE(CreateAlbum(spList));
    EXPECT_EQ(m_album->GetCacheVideo(), 1);
    EXPECT_EQ(spList->GetChildCount(), 8);
    std::vector<std::wstring> order;
    for (int i = 0; i < spList->GetChildCount(); ++i) {
      CComPtr<IRkData> sp;
      spList->GetChildAt(i, &sp);
      order.push_back(rk_record::Text(sp, L"short_vid").GetString());
    }
    EXPECT_EQ(order, (std::vector<std::wstring>{L"sv3", L"sv0", L"sv1", L"sv2", L"sv4", L"sv5", L"sv6", L"sv7"}));
  }
}

// A cached video not among the first six takes the sixth item's place; a
// "pc_url" or a "short_vid" identifies it, with or without its title.
TEST_F(Album, ACachedVideoBeyondTheFirstSixTakesTheSixthPlace) {
  struct Case {
    const char* name;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> stored;
    const wchar_t* key;
    const wchar_t* value;
    bool used;
  } cases[] = {
      {"short video and title", {{L"title", L"别的预告"}, {L"short_vid", L"svX"}}, L"short_vid", L"svX", true},
      {"short video alone", {{L"short_vid", L"svX"}}, L"short_vid", L"svX", true},
      {"pc_url alone", {{L"pc_url", L"mivo://sso/videoid=pcX"}}, L"pc_url", L"mivo://sso/videoid=pcX", true},
      {"title alone", {{L"title", L"别的预告"}}, L"title", L"预告 1", false},
      {"cid_vid_player and title", {{L"title", L"别的预告"}, {L"cid_vid_player", L"mivo://sso/videoid=c"}}, L"title",
       L"预告 1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWithCachedVideo(c.stored);
    CComPtr<IRkData> spList = MakeList(8, [](int i, IRkData* p) {
      if (i == 5) p->SetString(L"leading_actor", L"第六位");
    });
    CreateAlbum(spList);
    EXPECT_EQ(spList->GetChildCount(), 8) << "the list keeps its count";
    EXPECT_EQ(m_album->GetCacheVideo(), c.used ? 1 : 0);
    CComPtr<IRkData> spFirst, spSeventh;
    spList->GetChildAt(0, &spFirst);
    spList->GetChildAt(6, &spSeventh);
    EXPECT_EQ(rk_record::Text(spFirst, c.key), c.value);
    EXPECT_EQ(rk_record::Text(spSeventh, L"title"), L"预告 7");
    bool sixthKept = false;
    for (int i = 0; i < spList->GetChildCount(); ++i) {
      CComPtr<IRkData> sp;
      spList->GetChildAt(i, &sp);
      sixthKept |= rk_record::Text(sp, L"short_vid") == L"sv5";
    }
    EXPECT_EQ(sixthKept, !c.used) << "the sixth video gave its place";
    if (c.used) {
      EXPECT_TRUE(rk_record::Text(spFirst, L"leading_actor").IsEmpty()) << "nothing of the sixth video stays";
      EXPECT_EQ(m_album->CanSaveCacheVideo(), 1);
    }
  }
}

// Every item's clip is really a picture: the play fails with the error
// the control window takes, and the column moves on only after the delay
// the window asks for, instead of going round its list at once.
TEST_F(Album, ClipsThatArePicturesAreErrorsAndTheColumnDoesNotSpin) {
  lx::plat::MediaEntry e;
  e.id = L"picture";
  e.uri = std::string(LX_SOURCE_DIR) + "/host/catalog/pictures/go_60.png";
  e.duration = 6.0;
  lx::plat::SetMediaEntry(e);
  lx::plat::SetDefaultMediaEntry(L"picture");
  // A column that plays again at each end never lets the clock move: after
  // twenty ends the picture becomes an hour-long clip, so the test ends and
  // its counts show the spin.
  struct SpinBreaker : lx::plat::ILogSink {
    SpinBreaker() { lx::plat::AddLogSink(this); }
    ~SpinBreaker() { lx::plat::RemoveLogSink(this); }
    void Write(const lx::plat::LogLine& line) override {
      if (line.text.find(L"nID=LIVE_OCX_EVENT_ONMSG_FLV_PROGRAM_END") == std::wstring::npos || ++ends != 20) return;
      lx::plat::MediaEntry hour;
      hour.id = L"picture";
      hour.timeline = true;
      hour.duration = 3600.0;
      lx::plat::SetMediaEntry(hour);
    }
    int ends = 0;
  } breaker;
  ASSERT_TRUE(CreateAlbum(MakeList(6)));
  Wait(3000);
  ASSERT_EQ(Heads().size(), 1u);
  EXPECT_EQ(lx::plat::SorrelPlayerStates().front().lastError, lx::plat::kNotAClipError);
  EXPECT_EQ(LogTexts(L"[ColumnPlayCtrlWnd::OnMsg]nID=LIVE_OCX_EVENT_ERROR, lErrorCode = 3005").size(), 1u);
  // The items played, each once however many commands it took.
  auto played = [] {
    std::vector<std::wstring> items;
    for (const std::wstring& h : Heads()) items.push_back(h.substr(0, h.find(L'&')));
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
  };
  Wait(13 * 1000);
  EXPECT_EQ(played(), std::vector<std::wstring>{L"mivo://sso/videoid=sv0"}) << "the failed item's delay runs";
  Wait(47 * 1000);
  EXPECT_EQ(played(), (std::vector<std::wstring>{L"mivo://sso/videoid=sv0", L"mivo://sso/videoid=sv1",
                                                 L"mivo://sso/videoid=sv2"}))
      << "the next items play in turn after the growing delays";
  EXPECT_EQ(breaker.ends, 0);
}

class AlbumPaging : public AlbumFixture {
 protected:
  void SetUp() override {
    AlbumFixture::SetUp();
    std::string pages = "{\"pages\": [";
    for (int b = 0; b < 4; ++b) {
      pages += b ? ",[" : "[";
      for (int i = 0; i < 30; ++i) pages += std::string(i ? "," : "") + "{\"title\": \"p" + std::to_string(b) + "\"}";
      pages += "]";
    }
    pages += "]}";
    ASSERT_TRUE(lx::plat::LoadControlListCatalogJson(L"tv_3", pages));
    m_spList = MakeList(40, {}, 1);
    CComPtr<IDromelChannelData> spData;
    CComPtr<IRkData> spRoot, spPage;
    ASSERT_TRUE(SUCCEEDED(lx::plat::GetDromelChannelData(&spData)) && spData);
    spData->GetDataRoot(&spRoot);
    spRoot->GetChild(L"tv", TRUE, &spPage);
    ASSERT_TRUE(spPage && SUCCEEDED(spPage->AppendChild(m_spModule)));
    ASSERT_TRUE(CreateAlbum(m_spList, 48));
  }
  std::vector<std::wstring> Contexts() const {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::ControlListRequests()) out.push_back(r.pageContext);
    return out;
  }
  CComPtr<IRkData> m_spList;
};

TEST_F(AlbumPaging, AsksTheNextPageWhenFewerThanTwentyFiveItemsRemain) {
  m_album->SetOffsetIndex(15);
  EXPECT_TRUE(Contexts().empty()) << "25 items remain";
  m_album->SetOffsetIndex(16);
  ASSERT_EQ(Contexts(), std::vector<std::wstring>{L"1"});
  EXPECT_EQ(lx::plat::ControlListRequests().front().lColumnMode, 48);
  Pump();
  EXPECT_EQ(m_spList->GetChildCount(), 70) << "the page went into the list";
  EXPECT_EQ(m_album->GetCurPageIndex(), 1);
}

TEST_F(AlbumPaging, OneRequestAtATimeAndAFailedPageIsAskedAgain) {
  lx::plat::SetControlListHoldAnswers(true);
  lx::plat::SetControlListForcedResult(1);
  m_album->SetOffsetIndex(16);
  m_album->SetOffsetIndex(18);
  EXPECT_EQ(Contexts(), std::vector<std::wstring>{L"1"});
  lx::plat::ReleaseControlListAnswers();
  Pump();
  EXPECT_EQ(m_album->GetCurPageIndex(), 0);
  lx::plat::SetControlListForcedResult(-1);
  lx::plat::SetControlListHoldAnswers(false);
  m_album->SetOffsetIndex(20);
  EXPECT_EQ(Contexts(), (std::vector<std::wstring>{L"1", L"1"})) << "the failed page is asked on the next move";
}

// Without the data model the list is still looked at: a list with no
// control entry above it says so, and nothing is asked.
TEST_F(AlbumPaging, WithoutTheModelAListWithoutItsEntryIsStillLogged) {
  lx::com::ClassRegistry::Instance().SetClassAbsent(L"Lumenkit.dll", CLSID_KboCHControlListModel, true);
  CComPtr<IRkData> spLoose = MakeList(40, {}, 1);
  CComPtr<IRkData> spEntry;
  ASSERT_TRUE(SUCCEEDED(spLoose->GetParent(&spEntry)) && spEntry);
  spEntry->RemoveChild(spLoose);
  m_album->ResetChannelList(spLoose, 0, TRUE, &m_panel, &m_page);
  lx::plat::LogCapture log;
  m_album->SetOffsetIndex(16);
  EXPECT_EQ(log.Count(L"[CAlbumPlayerMovieControls::_PreLoadNextPageData] !spControlList"), 1u);
  EXPECT_TRUE(Contexts().empty());
  lx::com::ClassRegistry::Instance().SetClassAbsent(L"Lumenkit.dll", CLSID_KboCHControlListModel, false);
}

TEST_F(AlbumPaging, ARebindDuringARequestDropsItsAnswer) {
  lx::plat::SetControlListHoldAnswers(true);
  m_album->SetOffsetIndex(16);
  m_album->ResetChannelList(MakeList(40, {}, 1), 0, TRUE, &m_panel, &m_page);
  lx::plat::ReleaseControlListAnswers();
  Pump();
  EXPECT_EQ(m_album->GetCurPageIndex(), 0);
  lx::plat::SetControlListHoldAnswers(false);
}

TEST_F(AlbumPaging, TheLastPageMarksTheListWhole) {
  {
    lx::plat::LogCapture log;
    for (int nOffset : {16, 46, 76}) {
      m_album->SetOffsetIndex(nOffset);
      Pump();
    }
    EXPECT_EQ(log.Count(L"CAlbumPlayerMovieControls::OnRequestFinish"), 0u) << "the answers log nothing";
    EXPECT_EQ(log.Count(L"CAlbumPlayerMovieControls::EnableNextPageButton"), 0u);
  }
  ASSERT_EQ(Contexts(), (std::vector<std::wstring>{L"1", L"2", L"3"}));
  EXPECT_TRUE(m_album->IsLastPage());
  EXPECT_EQ(rk_record::Text(m_spList, L"isHaveTotalData"), L"1");
  {
    lx::plat::LogCapture log;
    EXPECT_EQ(m_album->GetRealTotalNum(), 130);
    EXPECT_EQ(log.Count(L"[CAlbumPlayerMovieControls::GetRealTotalNum]  m_bLastPage=1 lChildCnt=130"), 1u);
  }
  // A list marked whole asks nothing, even after going back to the start.
  m_album->SetOffsetIndex(0);
  m_album->SetOffsetIndex(120);
  EXPECT_EQ(Contexts().size(), 3u);
}

// A pooled column bound to another module's list without a paging reset
// asks that list's pages from the first: the last page of the list before
// is not the new list's.
TEST_F(AlbumPaging, AnotherListWithoutAPagingResetAsksItsOwnPages) {
  for (int nOffset : {16, 46, 76}) {
    m_album->SetOffsetIndex(nOffset);
    Pump();
  }
  ASSERT_TRUE(m_album->IsLastPage());
  const size_t nAsked = Contexts().size();
  CComPtr<IRkData> spOther = MakeList(40, {}, 1);
  ASSERT_TRUE(m_album->ResetChannelList(spOther, 0, FALSE, &m_panel, &m_page));
  EXPECT_FALSE(m_album->IsLastPage());
  m_album->SetOffsetIndex(16);
  ASSERT_EQ(Contexts().size(), nAsked + 1);
  EXPECT_EQ(Contexts().back(), L"1") << "its first further page";
}

}  // namespace
}  // namespace lx::testing
