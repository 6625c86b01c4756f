// The sport column: its player area beside a two-row poster grid, the
// bindings of a pooled column, the playing card the grid marks and the
// panel's page steps that come back to the column.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "FeedColumns/SportPlayerMovieControls.h"
#include "Include/ChannelPageCallBack.h"
#include "Include/ColumnPanelInformationProvider.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/MovieTemplate.h"
#include "PosterCards/MoviesControls.h"
#include "ledger/CommonInfo.h"
#include "mivobase/MivoBase.h"
#include "pw/testing/PwTestDriver.h"
#include "sorrel/SorrelPlayer.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "StoreTesting/PlayerHostTestSupport.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "tallow/ClientInfo.h"
#include "tallow/Statistic.h"

namespace lx::testing {
namespace {

class SportPanelDouble : public IColumnPanelCallBack {
 public:
  int mode = 77;
  CString name = L"体育通栏";
  std::vector<BOOL> turns;  // bBack of every page turn asked
  BOOL ReloadColumnData(int, IRkData*, BOOL) override { return FALSE; }
  int GetColumnTemplateMode() override { return mode; }
  CString GetColumnName() override { return name; }
  std::vector<BOOL> shows;
  void OnShowColumnPanel(BOOL b) override { shows.push_back(b); }
  BOOL loading = FALSE;
  BOOL IsColumnLoading() override { return loading; }
  LONG GetColumnIndex() override { return 3; }
  CString GetChannelPageID() override { return L"choice"; }
  int GetRowCount() override { return 2; }
  int GetColumnCount() override { return 6; }
  BOOL IsColumnShown() override { return TRUE; }
  BOOL OnIsInVisibleArea() override { return TRUE; }
  int GetColumnHeight() override { return 400; }
  void SetColumnIndex(LONG) override {}
  void TurnColumnPage(BOOL bBack, BOOL) override { turns.push_back(bBack); }
};

class SportPageDouble : public IChannelPageCallBack {
 public:
  CString id = L"choice";
  BOOL listVisible = TRUE;
  CString GetChannelPageID() override { return id; }
  CString GetChannelName() override { return L"精选"; }
  BOOL IsPageShown() override { return TRUE; }
  BOOL IsTopPanelShown() override { return FALSE; }
  BOOL IsChannelListPageVisibleEx() override { return listVisible; }
};

class SportProvider : public IColumnPanelInformationProvider {
 public:
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
  std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
};

class SportHostDouble : public CQuietHostCallback {
 public:
  BOOL permission = TRUE;
  BOOL QueryPlayPermission() override { return permission; }
};

class SportColumn : public PlayerHostFixture {
 protected:
  void SetUp() override {
    PlayerHostFixture::SetUp();
    Kiro_SetVideoStoreTab(L"choice");
    // The display attributes the column reads, as the catalogue maps them.
    for (const wchar_t* name : {L"cid", L"hidewatchofficialpanel"}) business::SetCommonInfo(name, name);
    m_hHost = lx_videostore::RegisterHostCallback(&m_host);
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, m_hHost);
    CComPtr<IPwFrame> spFrame = MakeColumnFrame(L"ColumnRoot", 0, 0);
    spFrame->SetSize(1400, 500);
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &m_spParent.p)));
    m_spParent->Create(spFrame, nullptr);
    m_spParentFrame = spFrame;
  }
  void TearDown() override {
    if (m_sport) m_sport->Destroy();
    m_sport.reset();
    m_spParent.Release();
    m_spParentFrame.Release();
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, nullptr);
    lx_videostore::UnregisterHostCallback(m_hHost);
    PlayerHostFixture::TearDown();
  }
  static CComPtr<IRkData> MakeList(int n, LPCWSTR szPrefix = L"cid") {
    CComPtr<IRkData> spList;
    Util::Data::CreateRkData(&spList);
    for (int i = 0; i < n; ++i) {
      CComPtr<IRkData> spItem;
      spList->InsertChild(nullptr, -1, &spItem);
      spItem->SetString(L"cid", (std::wstring(szPrefix) + std::to_wstring(i)).c_str());
      spItem->SetString(L"title", (L"比赛 " + std::to_wstring(i + 1)).c_str());
    }
    return spList;
  }
  BOOL Create(IRkData* pList, int nColumns = 6) {
    m_sport = std::make_unique<CSportPlayerMovieControls>();
    m_sport->SetPlayerPool(&Pool());
    const BOOL b = m_sport->Create(m_spParent, pList, L"elsewhere", 3, &m_panel, &m_page, &m_provider, nColumns, 0);
    m_sport->SetStag(L"choice.m7", L"tab0");
    return b;
  }
  static bool Hidden(IPwElement* p) {
    BOOL b = TRUE;
    if (p) p->GetHidden(&b);
    return b != FALSE;
  }
  // Indexes (in the grid's page) of the cards that show the playing mark.
  std::vector<int> MarkedCards() const {
    std::vector<int> out;
    const auto& cards = m_sport->GetMoviesControls()->GetMovieTemplates();
    for (size_t i = 0; i < cards.size(); ++i)
      if (IPwElement* p = cards[i]->GetElement(CE_rectPanel); p && !Hidden(p)) out.push_back(static_cast<int>(i));
    return out;
  }
  std::wstring Name(IPwElement* p) const {
    CComBSTR b;
    if (p) p->GetName(&b);
    return b.m_str ? b.m_str : L"";
  }

  // The commands handed to the players, in order.
  static std::vector<std::wstring> PlayCommands() {
    std::vector<std::wstring> out;
    for (const auto& c : lx::plat::SorrelCallLog())
      if (c.rfind(L"Play(", 0) == 0 && c.size() > 6) out.push_back(c.substr(5, c.size() - 6));
    return out;
  }
  static std::wstring Head(const std::wstring& cmd) { return cmd.substr(0, cmd.find(L"&playstatisic=")); }
  static std::wstring Tail(const std::wstring& cmd) {
    const size_t n = cmd.find(L"&playstatisic=");
    return n == std::wstring::npos ? L"" : cmd.substr(n + 14);
  }
  static size_t PlayStartReports() {
    size_t n = 0;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind == lx::plat::StatisticReport::Typed && r.type == 12 && r.text.rfind(L"cmd=1&", 0) == 0) ++n;
    return n;
  }

  SportHostDouble m_host;
  HANDLE m_hHost = nullptr;
  SportPanelDouble m_panel;
  SportPageDouble m_page;
  SportProvider m_provider;
  CComPtr<IPwElement> m_spParent;
  CComPtr<IPwFrame> m_spParentFrame;
  std::unique_ptr<CSportPlayerMovieControls> m_sport;
};

TEST_F(SportColumn, CreateShowsThePlayerAreaBeforeATwoRowGrid) {
  CComPtr<IRkData> spList = MakeList(12);
  ASSERT_EQ(Create(spList), TRUE);
  IPwElement* pRoot = m_sport->GetElement();
  ASSERT_NE(pRoot, nullptr);
  EXPECT_EQ(Name(pRoot), L"SportPlayerMovieControls");
  CComPtr<IPwElement> spFirst, spSecond;
  pRoot->GetChildAt(0, &spFirst);
  pRoot->GetChildAt(1, &spSecond);
  EXPECT_EQ(Name(spFirst), L"PlayerFrame");
  ASSERT_NE(m_sport->GetMoviesControls(), nullptr);
  EXPECT_EQ(spSecond.p, m_sport->GetMoviesControls()->GetElement()) << "the grid stands after the player area";
  EXPECT_EQ(m_sport->GetMoviesControls()->GetRow(), 2);

  SIZE size{};
  m_sport->GetPlayerFrame()->GetSize(&size);
  EXPECT_EQ(size.cx, 580);
  EXPECT_EQ(size.cy, 326);
  EXPECT_FALSE(Hidden(m_sport->GetDefaultPic()));
  CComBSTR bstrImage;
  CComQIPtr<IPwFrame>(m_sport->GetDefaultPic())->GetImage(&bstrImage);
  EXPECT_EQ(std::wstring(bstrImage.m_str), L"@lumenkitres:VideoStorePanel\\newFeeds\\default_bg.png");

  EXPECT_EQ(m_sport->GetPlayIndex(), 0);
  CComPtr<IRkData> spItem0;
  spList->GetChildAt(0, &spItem0);
  EXPECT_EQ(m_sport->GetCurItem(), spItem0.p);
  EXPECT_EQ(m_sport->GetChannelPageID(), CString(L"choice")) << "the page's id wins over the argument";
  EXPECT_EQ(m_sport->GetColumnMode(), 77);
  EXPECT_EQ(m_sport->GetBoundColumnName(), CString(L"体育通栏"));
  EXPECT_EQ(m_sport->GetStag(), CString(L"choice.m7.tab0"));
}

TEST_F(SportColumn, APageOfTheGridLeavesThreeColumnsToThePlayer) {
  struct Case {
    int columns;
    size_t cards;
  } cases[] = {{6, 6}, {7, 8}, {8, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    if (m_sport) m_sport->Destroy();
    ASSERT_EQ(Create(MakeList(20), c.columns), TRUE);
    EXPECT_EQ(m_sport->GetMoviesControls()->GetMovieTemplates().size(), c.cards);
    EXPECT_EQ(m_sport->GetColumnCount(), c.columns);
  }
}

TEST_F(SportColumn, ABindingNeedsAListWithAFirstItem) {
  ASSERT_EQ(Create(MakeList(8)), TRUE);
  CComPtr<IRkData> spKept = m_sport->GetCurItem();
  EXPECT_EQ(m_sport->ResetChannelList(nullptr, 0, L"choice", &m_page, &m_panel, &m_provider, 6, FALSE), FALSE);
  EXPECT_EQ(m_sport->GetCurItem(), spKept.p) << "a null list changes nothing";
  EXPECT_EQ(m_sport->GetPlayIndex(), 0);

  EXPECT_EQ(m_sport->ResetChannelList(MakeList(0), 0, L"choice", &m_page, &m_panel, &m_provider, 6, FALSE), FALSE);
  Wait(3000);
  EXPECT_TRUE(m_panel.shows.empty()) << "without an item the column stays hidden";
  EXPECT_EQ(m_sport->GetCurItem(), nullptr);
  EXPECT_EQ(m_sport->GetPlayIndex(), -1);
}

TEST_F(SportColumn, APooledColumnIsLetGoAndBoundAgain) {
  ASSERT_EQ(Create(MakeList(8)), TRUE);
  const size_t nCards = m_sport->GetMoviesControls()->GetMovieTemplates().size();
  m_sport->ResetParentFrame(nullptr, nullptr, nullptr);
  EXPECT_EQ(m_sport->GetPlayIndex(), -1);
  EXPECT_EQ(m_sport->GetColumnMode(), 0);
  EXPECT_TRUE(m_sport->GetBoundColumnName().IsEmpty());
  EXPECT_TRUE(m_sport->GetColumnName().IsEmpty());
  EXPECT_EQ(m_sport->GetColumnPanelCallBack(), nullptr);

  SportPageDouble other;
  other.id = L"sports";
  m_panel.name = L"赛事回看";
  CComPtr<IRkData> spNew = MakeList(9, L"new");
  ASSERT_EQ(m_sport->ResetChannelList(spNew, 0, L"x", &other, &m_panel, &m_provider, 6, FALSE), TRUE);
  CComPtr<IRkData> spFirst;
  spNew->GetChildAt(0, &spFirst);
  EXPECT_EQ(m_sport->GetCurItem(), spFirst.p);
  EXPECT_EQ(m_sport->GetPlayIndex(), 0);
  EXPECT_EQ(m_sport->GetChannelPageID(), CString(L"sports"));
  EXPECT_EQ(m_sport->GetBoundColumnName(), CString(L"赛事回看"));
  EXPECT_EQ(m_sport->GetMoviesControls()->GetMoviesList(), spNew.p);
  EXPECT_EQ(m_sport->GetMoviesControls()->GetMovieTemplates().size(), nCards) << "the grid fills its page again";
}

// A page of six cards: the mark follows the play index relative to the
// grid's offset; past the page it turns the panel's page when asked to.
TEST_F(SportColumn, TheGridMarksThePlayingCard) {
  struct Case {
    const char* name;
    int play;
    int offset;
    BOOL mark;
    std::vector<int> marked;
    size_t turns;
  } cases[] = {
      {"first item on the first page", 0, 0, TRUE, {0}, 0},
      {"on the second page", 7, 6, TRUE, {1}, 0},
      {"past the page, followed", 7, 0, TRUE, {}, 1},
      {"past the page, previous step", 7, 0, FALSE, {}, 0},
      {"before the page", 1, 6, TRUE, {}, 0},
  };
  ASSERT_EQ(Create(MakeList(14)), TRUE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_panel.turns.clear();
    m_sport->SetPlayIndex(c.play);
    m_sport->SetOffsetIndex(c.offset, c.mark);
    EXPECT_EQ(m_sport->GetOffsetIndex(), c.offset);
    EXPECT_EQ(m_sport->GetMoviesControls()->GetOffsetIndex(), c.offset);
    EXPECT_EQ(MarkedCards(), c.marked);
    EXPECT_EQ(m_panel.turns.size(), c.turns);
  }
}

TEST_F(SportColumn, SetPlayIndexMovesOnlyTheIndex) {
  ASSERT_EQ(Create(MakeList(14)), TRUE);
  m_sport->SetOffsetIndex(0, TRUE);
  ASSERT_EQ(MarkedCards(), std::vector<int>{0});
  m_sport->SetPlayIndex(3);
  EXPECT_EQ(m_sport->GetPlayIndex(), 3);
  EXPECT_EQ(MarkedCards(), std::vector<int>{0}) << "the mark waits for the next offset";
  m_sport->SetOffsetIndex(0, TRUE);
  EXPECT_EQ(MarkedCards(), std::vector<int>{3});
}

TEST_F(SportColumn, PagingPastTheItemsStartsOverAtTheFirst) {
  ASSERT_EQ(Create(MakeList(14)), TRUE);
  m_sport->SetPlayIndex(13);
  m_sport->SetOffsetIndex(8, TRUE);
  m_sport->ResetFirstPage(14);
  EXPECT_EQ(m_sport->GetPlayIndex(), 0);
  EXPECT_EQ(m_sport->GetOffsetIndex(), 0);
  EXPECT_EQ(MarkedCards(), std::vector<int>{0});
  EXPECT_EQ(m_sport->GetPlayItem(), 0) << "item 0 is asked to play";
}

TEST_F(SportColumn, ThePageIsVisibleOnItsOwnTabWithItsListShown) {
  struct Case {
    const wchar_t* tab;
    BOOL listVisible;
    bool visible;
  } cases[] = {{L"choice", TRUE, true}, {L"tv", TRUE, false}, {L"choice", FALSE, false}};
  ASSERT_EQ(Create(MakeList(8)), TRUE);
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.tab));
    Kiro_SetVideoStoreTab(c.tab);
    m_page.listVisible = c.listVisible;
    EXPECT_EQ(m_sport->IsChannelPageVisibleEx(), c.visible);
  }
}

TEST_F(SportColumn, DestroyTakesTheColumnOutAndMayRunTwice) {
  ASSERT_EQ(Create(MakeList(8)), TRUE);
  LONG n = -1;
  m_spParent->GetChildCount(&n);
  EXPECT_EQ(n, 1);
  m_sport->Destroy();
  m_spParent->GetChildCount(&n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(m_sport->GetElement(), nullptr);
  EXPECT_EQ(m_sport->GetMoviesControls(), nullptr);
  m_sport->Destroy();
  EXPECT_EQ(m_sport->ResetChannelList(MakeList(3), 0, L"choice", &m_page, &m_panel, &m_provider, 6, FALSE), FALSE);
}

constexpr wchar_t kHead0[] =
    L"mivo://sso/vbarid=cid0&stag=choice.m7.tab0.columnplay&trailer=1&defn=hd&CPListIndex=1&clearadcount=1";

TEST_F(SportColumn, TwoSecondsAfterTheBindingItBorrowsAPlayerAndPlaysTheFirstItem) {
  ASSERT_EQ(Create(MakeList(8)), TRUE);
  Wait(1999);
  EXPECT_EQ(m_sport->GetPlayerContainer(), nullptr);
  EXPECT_TRUE(PlayCommands().empty());
  EXPECT_TRUE(m_panel.shows.empty());
  Wait(1);
  EXPECT_EQ(m_panel.shows, std::vector<BOOL>{TRUE}) << "the panel built the column hidden; it shows now";
  ASSERT_NE(m_sport->GetPlayerContainer(), nullptr);
  EXPECT_TRUE(Pool().IsInUse(m_sport->GetPlayerContainer()));
  EXPECT_EQ(m_sport->GetPlayerContainer()->GetColumnMode(), 77);
  const auto cmds = PlayCommands();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(Head(cmds[0]), kHead0);
  const std::wstring tail = Tail(cmds[0]);
  EXPECT_NE(tail.find(L"is_auto_play%3D1%26auto_type%3Dfocus%26play_scene%3Dcolumn_player"), std::wstring::npos)
      << lx::WideToUtf8(tail);
  EXPECT_EQ(MarkedCards(), std::vector<int>{0});
  EXPECT_EQ(PlayStartReports(), 1u);
}

TEST_F(SportColumn, NoPlayerIsTakenWhereTheColumnMayNotPlay) {
  struct Case {
    const char* name;
    const wchar_t* tab;
    BOOL permission;
    BOOL online;
    bool borrowed;
  } cases[] = {{"another tab", L"tv", TRUE, TRUE, false},
               {"the host refuses", L"choice", FALSE, TRUE, true},
               {"offline", L"choice", TRUE, FALSE, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_sport) m_sport->Destroy();
    lx::plat::ClearSorrelCallLog();
    Kiro_SetVideoStoreTab(c.tab);
    m_host.permission = c.permission;
    lx::plat::SetOnLine(c.online);
    const size_t nReports = PlayStartReports();
    ASSERT_EQ(Create(MakeList(8)), TRUE);
    Wait(2000);
    EXPECT_EQ(m_sport->GetPlayerContainer() != nullptr, c.borrowed);
    EXPECT_TRUE(PlayCommands().empty());
    EXPECT_EQ(PlayStartReports(), nReports) << "nothing played, nothing reported";
  }
  lx::plat::SetOnLine(true);
}

TEST_F(SportColumn, TheEndOfAProgramPlaysTheNextItemAndTheLastTurnsThePage) {
  ASSERT_EQ(Create(MakeList(3)), TRUE);
  Wait(2000);
  ASSERT_EQ(PlayCommands().size(), 1u);
  struct Case {
    int kind;
    int index;
    const wchar_t* head;
  } cases[] = {
      {1, 1, L"mivo://sso/vbarid=cid1&stag=choice.m7.tab0.columnplay&trailer=1&defn=hd&CPListIndex=2"},
      {0, 1, L"mivo://sso/vbarid=cid1&stag=choice.m7.tab0.columnplay&trailer=1&defn=hd&CPListIndex=2"},
      {1, 2, L"mivo://sso/vbarid=cid2&stag=choice.m7.tab0.columnplay&trailer=1&defn=hd&CPListIndex=3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    lx::plat::ClearSorrelCallLog();
    m_sport->OnPlayerNextClick(c.kind);
    EXPECT_EQ(m_sport->GetPlayIndex(), c.index);
    const auto cmds = PlayCommands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(Head(cmds[0]), c.head);
    EXPECT_NE(Tail(cmds[0]).find(L"auto_type%3Dnext_video"), std::wstring::npos);
  }
  EXPECT_EQ(PlayStartReports(), 3u) << "playing the same item again is not reported again";
  lx::plat::ClearSorrelCallLog();
  m_panel.turns.clear();
  m_sport->OnPlayerNextClick(1);
  EXPECT_TRUE(PlayCommands().empty());
  EXPECT_EQ(m_panel.turns.size(), 1u) << "past the last item the grid turns the panel's page";
  m_sport->ResetFirstPage(0);
  ASSERT_EQ(PlayCommands().size(), 1u);
  EXPECT_EQ(Head(PlayCommands()[0]),
            L"mivo://sso/vbarid=cid0&stag=choice.m7.tab0.columnplay&trailer=1&defn=hd&CPListIndex=1");
}

TEST_F(SportColumn, APickedItemPlaysWithoutTheAutomaticParts) {
  ASSERT_EQ(Create(MakeList(8)), TRUE);
  Wait(2000);
  struct Case {
    int pick;
    bool automatic;
  } cases[] = {{1, false}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    lx::plat::ClearSorrelCallLog();
    m_sport->PlayItemAt(4, c.pick);
    ASSERT_EQ(PlayCommands().size(), 1u);
    EXPECT_EQ(Head(PlayCommands()[0]),
              L"mivo://sso/vbarid=cid4&stag=choice.m7.tab0.columnplay&trailer=1&defn=hd&CPListIndex=5");
    EXPECT_EQ(Tail(PlayCommands()[0]).find(L"is_auto_play") != std::wstring::npos, c.automatic);
  }
  lx::plat::ClearSorrelCallLog();
  m_panel.loading = TRUE;
  m_sport->PlayItemAt(2, 1);
  m_sport->PlayItemAt(99, 1);
  EXPECT_TRUE(PlayCommands().empty()) << "not while the column loads, not outside the list";
}

TEST_F(SportColumn, OutsideValuesAreEncodedInTheCommand) {
  CComPtr<IRkData> spList = MakeList(2);
  CComPtr<IRkData> spItem;
  spList->GetChildAt(0, &spItem);
  spItem->SetString(L"cid", L"c&trailer=0#x");
  ASSERT_EQ(Create(spList), TRUE);
  m_sport->SetStag(L"choice&defn=4k", L"");
  Wait(2000);
  ASSERT_EQ(PlayCommands().size(), 1u);
  EXPECT_EQ(Head(PlayCommands()[0]),
            L"mivo://sso/vbarid=c%26trailer%3D0%23x&stag=choice%26defn%3D4k.columnplay&trailer=1&defn=hd"
            L"&CPListIndex=1&clearadcount=1");
}

TEST_F(SportColumn, ThePlayerGoesBackToThePoolAndIsNeverFreedByTheColumn) {
  struct Case {
    const char* name;
    bool destroy;
  } cases[] = {{"let go", false}, {"destroyed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_sport) m_sport->Destroy();
    ASSERT_EQ(Create(MakeList(8)), TRUE);
    Wait(2000);
    CColumnPlayerContainer* p = m_sport->GetPlayerContainer();
    ASSERT_NE(p, nullptr);
    if (c.destroy)
      m_sport->Destroy();
    else
      m_sport->ResetParentFrame(nullptr, nullptr, nullptr);
    EXPECT_EQ(m_sport->GetPlayerContainer(), nullptr);
    EXPECT_FALSE(Pool().IsInUse(p));
    EXPECT_EQ(Pool().GetInstanceCount(), 1) << "the pool keeps it";
    lx::plat::ClearSorrelCallLog();
    Wait(3000);
    EXPECT_TRUE(PlayCommands().empty()) << "no timer of the column runs on";
  }
}

TEST_F(SportColumn, AHiddenPageGivesThePlayerBackAndAShownOneAsksAgain) {
  ASSERT_EQ(Create(MakeList(8)), TRUE);
  Wait(2000);
  CColumnPlayerContainer* p = m_sport->GetPlayerContainer();
  ASSERT_NE(p, nullptr);
  Kiro_SetVideoStoreTab(L"tv");
  lx::plat::ClearSorrelCallLog();
  m_sport->OnSwitchChannelPage(FALSE);
  EXPECT_EQ(m_sport->GetPlayerContainer(), nullptr);
  EXPECT_FALSE(Pool().IsInUse(p));
  const auto calls = lx::plat::SorrelCallLog();
  EXPECT_NE(std::find(calls.begin(), calls.end(), L"Stop"), calls.end()) << "the play stops";
  Kiro_SetVideoStoreTab(L"choice");
  lx::plat::ClearSorrelCallLog();
  m_sport->OnSwitchChannelPage(TRUE);
  Wait(1999);
  EXPECT_TRUE(PlayCommands().empty());
  Wait(1);
  ASSERT_EQ(PlayCommands().size(), 1u);
  EXPECT_EQ(Head(PlayCommands()[0]), kHead0) << "back from another tab the command clears the ad count again";
}

}  // namespace
}  // namespace lx::testing
