// The sport column: its player area beside a two-row poster grid, the
// bindings of a pooled column, the playing card the grid marks and the
// panel's page steps that come back to the column.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "ClientServices/PicDataNode.h"
#include "Records/RkRecord.h"
#include "com/ClassRegistry.h"
#include "dromel/FollowMgr.h"
#include "dromel/PictureService.h"
#include "dromel/SubscriptionMgr.h"
#include "keylo/LoginService.h"
#include "tallow/OpenMivo.h"
#include "vantor/ObserverService.h"
#include "FeedColumns/SportPlayerMovieControls.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/MovieTemplate.h"
#include "PosterCards/MoviesControls.h"
#include "ledger/CommonInfo.h"
#include "mivobase/MivoBase.h"
#include "pw/PwPaint.h"
#include "pw/testing/PwTestDriver.h"
#include "sorrel/MediaCatalog.h"
#include "sorrel/SorrelPlayer.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/testing/ColumnCallbackDouble.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "StoreTesting/PlayerHostTestSupport.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/LayoutAnswers.h"
#include "tallow/ClientInfo.h"
#include "tallow/Statistic.h"

namespace lx::testing {
namespace {

// Runs a sport column against doubles for its panel, page, provider and host, and judges it by
// what the platform recorded: player calls, reports, picture requests and observers. SportColumn
// registers the host and builds the parent, Create binds a list, and Wait moves time on so that
// the timers fire. A player is borrowed and the first play command sent two seconds after a
// binding, which is why many tests wait 2000 before they act. SportColumnEvents adds picture files
// and checks what happens when answers, topics and pointer events arrive late or in an unusual
// order. The column holds the addresses of the doubles, so it is taken down before them.
class SportPanelDouble : public lx::testing::ColumnCallbackDouble {
 public:
  SportPanelDouble() : ColumnCallbackDouble(77, L"体育通栏", L"choice", 2) {
    index = 3;
    height = 400;
  }
};

// The id and the report text differ on purpose: the id is compared with the current tab and the
// report text goes into the play-start report, so a mix-up of the two shows.
class SportPageDouble : public IChannelPageCallBack {
 public:
  CString id = L"choice";
  BOOL listVisible = TRUE;
  // When TRUE, it moves the top limit down by 40 wherever the host's rectangle is used; see
  // TheTopLimitFollowsTheHostsRectangle.
  BOOL topPanel = FALSE;
  BOOL HasTopPanelOffset() override { return topPanel; }
  CString GetChannelPageID() override { return id; }
  CString GetChannelReportText() override { return L"精选"; }
  BOOL IsPageVisible() override { return TRUE; }
  BOOL IsChannelListPageVisibleEx() override { return listVisible; }
};

// The provider owns the card manager and hands out a weak pointer, so the column has to lock it
// and does not keep it alive through this answer.
class SportProvider : public IColumnPanelInformationProvider {
 public:
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{}; }
  // Tests turn this off to act as if the column were scrolled out of view; the scroll handlers
  // then stop the play.
  BOOL inView = TRUE;
  BOOL IsElementInVisibleArea(IPwElement*) override { return inView; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
  std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
};

// CanColumnPlay gates the play command, while IsColumnPlayBlocked has no effect on this column.
// The double answers both separately so that a test can prove it.
class SportHostDouble : public CQuietHostCallback {
 public:
  BOOL permission = TRUE;
  BOOL refusal = FALSE;
  LONG limitTop = 0;
  BOOL CanColumnPlay() override { return permission; }
  BOOL IsColumnPlayBlocked() override { return refusal; }
  void GetPlayerLimitRect(RECT* pRect) override {
    if (pRect) *pRect = RECT{0, limitTop, 100, limitTop + 100};
  }
};

class SportColumn : public PlayerHostFixture {
 protected:
  void SetUp() override {
    PlayerHostFixture::SetUp();
    // The tab has the page double's id, so the column counts as visible. Tests switch to "tv" to
    // hide it.
    Kiro_SetVideoStoreTab(L"choice");
    // The display attributes the column reads, as the catalogue maps them.
    for (const wchar_t* name : {L"cid", L"hidewatchofficialpanel"}) business::SetCommonInfo(name, name);
    // The handle is registered first and then put on the main dialog as a property, both before
    // any test creates its column.
    m_hHost = lx_videostore::RegisterHostCallback(&m_host);
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, m_hHost);
    CComPtr<IPwFrame> spFrame = MakeColumnFrame(L"ColumnRoot", 0, 0);
    spFrame->SetSize(1400, 500);
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &m_spParent.p)));
    m_spParent->Create(spFrame, nullptr);
    m_spParentFrame = spFrame;
  }
  // Undone in the reverse order: the column leaves its parent before the parent is released, and
  // the host's callback is still registered while the column goes.
  void TearDown() override {
    if (m_sport) m_sport->Destroy();
    m_sport.reset();
    m_spParent.Release();
    m_spParentFrame.Release();
    // The property is cleared before the handle is unregistered, so the window does not carry a
    // handle that is no longer valid.
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, nullptr);
    lx_videostore::UnregisterHostCallback(m_hHost);
    PlayerHostFixture::TearDown();
  }
  // Item i gets the prefix followed by i as its cid, so MakeList(3, L"new") holds new0, new1 and
  // new2 and a test can tell two lists apart. With n = 0 the list exists but has no items, which
  // is a different case from a null list.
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
  // Passes "elsewhere" as the page id so that a test can see the page's own id win. A test that
  // calls this again calls Destroy on the old column first, since the new one is built before the
  // assignment frees the old.
  BOOL Create(IRkData* pList, int nColumns = 6) {
    m_sport = std::make_unique<CSportPlayerMovieControls>();
    m_sport->SetPlayerPool(&Pool());
    const BOOL b = m_sport->Create(m_spParent, pList, L"elsewhere", 3, &m_panel, &m_page, &m_provider, nColumns, 0);
    // Set even when Create fails, and before any Wait, so the first play command already carries
    // choice.m7.tab0.
    m_sport->SetStag(L"choice.m7", L"tab0");
    return b;
  }
  static bool Hidden(IPwElement* p) {
    // Starts as TRUE, so a missing element counts as hidden and a check for a shown one fails on
    // null.
    BOOL b = TRUE;
    if (p) p->GetHidden(&b);
    return b != FALSE;
  }
  // Indexes (in the grid's page) of the cards that show the playing mark.
  std::vector<int> MarkedCards() const {
    std::vector<int> out;
    const auto& cards = m_sport->GetMoviesControls()->GetMovieTemplates();
    for (size_t i = 0; i < cards.size(); ++i)
      if (cards[i]->IsPlayingMarked()) out.push_back(static_cast<int>(i));
    return out;
  }
  std::wstring Name(IPwElement* p) const {
    CComBSTR b;
    if (p) p->GetName(&b);
    return b.m_str ? b.m_str : L"";
  }

  // The commands handed to the players, in order.
  static std::vector<std::wstring> PlayCommands() {
    // A log entry reads "Play(" + command + ")". Five characters go at the front and one at the
    // end: "Play(abc)" has 9, and substr(5, 3) leaves "abc". An entry without a command is
    // skipped.
    std::vector<std::wstring> out;
    for (const auto& c : lx::plat::SorrelCallLog())
      if (c.rfind(L"Play(", 0) == 0 && c.size() > 6) out.push_back(c.substr(5, c.size() - 6));
    return out;
  }
  // The part up to the statistics can be compared exactly. If the marker is missing, find gives
  // npos and the whole command is returned.
  static std::wstring Head(const std::wstring& cmd) { return cmd.substr(0, cmd.find(L"&playstatisic=")); }
  static std::wstring Tail(const std::wstring& cmd) {
    const size_t n = cmd.find(L"&playstatisic=");
    // 14 is the length of "&playstatisic=", so the result begins right behind the equals sign.
    return n == std::wstring::npos ? L"" : cmd.substr(n + 14);
  }
  // Counts from the whole record and not from the last command, so a test that creates several
  // columns has to compare with the count it took before.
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
  // Declared last and so destroyed first, ahead of the doubles above whose addresses it was given.
  std::unique_ptr<CSportPlayerMovieControls> m_sport;
};

// The cards' layout questions go to the provider of the column's last
// binding, Create's first, also of a binding without a list; none once the
// panel lets the column go.
TEST_F(SportColumn, TheLayoutQuestionsGoToTheProviderOfTheLastBinding) {
  CComPtr<IRkData> spList = MakeList(8);
  ASSERT_TRUE(Create(spList));
  EXPECT_EQ(m_sport->GetMovieTemplateManager().lock(), m_provider.m_spPool);
  ExpectLayoutAnswersFollowTheBindings(*m_sport, spList, &m_page, &m_panel, true);
}

TEST_F(SportColumn, CreateShowsThePlayerAreaBeforeATwoRowGrid) {
  CComPtr<IRkData> spList = MakeList(12);
  ASSERT_EQ(Create(spList), TRUE);
  IPwElement* pRoot = m_sport->GetElement();
  ASSERT_NE(pRoot, nullptr);
  EXPECT_EQ(Name(pRoot), L"SportPlayerMovieControls");
  CComPtr<IPwElement> spFirst, spSecond;
  // Child order is screen order in the root: the player area is child 0 and the grid child 1.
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
  // Compared by pointer: the current item is the list's own record and not a copy, so what a test
  // writes to that record is what the column reads.
  EXPECT_EQ(m_sport->GetCurItem(), spItem0.p);
  EXPECT_EQ(m_sport->GetChannelPageID(), CString(L"choice")) << "the page's id wins over the argument";
  EXPECT_EQ(m_sport->GetColumnMode(), 77);
  EXPECT_EQ(m_sport->GetBoundColumnName(), CString(L"体育通栏"));
  EXPECT_EQ(m_sport->GetStag(), CString(L"choice.m7.tab0"));
}

// The grid gets two rows of the columns that are left: (6 - 3) * 2 = 6 cards, (7 - 3) * 2 = 8 and
// (8 - 3) * 2 = 10. Twenty items fill each of these pages, so the list does not limit the count.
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

// Both bindings return FALSE but leave different states. A null list is refused before anything
// changes; an empty one is taken and leaves no current item and the play index -1.
TEST_F(SportColumn, ABindingNeedsAListWithAFirstItem) {
  ASSERT_EQ(Create(MakeList(8)), TRUE);
  // The smart pointer holds a reference, so the comparison below cannot meet a new record at a
  // freed address.
  CComPtr<IRkData> spKept = m_sport->GetCurItem();
  EXPECT_EQ(m_sport->ResetChannelList(nullptr, 0, L"choice", &m_page, &m_panel, &m_provider, 6, FALSE), FALSE);
  EXPECT_EQ(m_sport->GetCurItem(), spKept.p) << "a null list changes nothing";
  EXPECT_EQ(m_sport->GetPlayIndex(), 0);

  EXPECT_EQ(m_sport->ResetChannelList(MakeList(0), 0, L"choice", &m_page, &m_panel, &m_provider, 6, FALSE), FALSE);
  // Well past the two seconds after which a bound column shows itself.
  Wait(3000);
  EXPECT_TRUE(m_panel.shows.empty()) << "without an item the column stays hidden";
  EXPECT_EQ(m_sport->GetCurItem(), nullptr);
  EXPECT_EQ(m_sport->GetPlayIndex(), -1);
}

TEST_F(SportColumn, APooledColumnIsLetGoAndBoundAgain) {
  ASSERT_EQ(Create(MakeList(8)), TRUE);
  const size_t nCards = m_sport->GetMoviesControls()->GetMovieTemplates().size();
  // Null arguments let the column go: index, mode, names and panel fall back to their unbound
  // values, while the object and its grid stay for the next binding.
  m_sport->ResetParentFrame(nullptr, nullptr, nullptr);
  EXPECT_EQ(m_sport->GetPlayIndex(), -1);
  EXPECT_EQ(m_sport->GetColumnMode(), 0);
  EXPECT_TRUE(m_sport->GetBoundColumnName().IsEmpty());
  EXPECT_TRUE(m_sport->GetColumnName().IsEmpty());
  EXPECT_EQ(m_sport->GetColumnPanelCallBack(), nullptr);

  SportPageDouble other;
  other.id = L"sports";
  // Changed while the column is unbound, so the new name can reach it only if the binding asks the
  // panel again.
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
  // The marked card is the play index minus the offset, when that lies within 0 to 5. 7 - 6 marks
  // card 1. 7 - 0 lies past the page and turns it if mark is TRUE. 1 - 6 lies before the page and
  // neither marks nor turns.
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
    // The panel records turns over its whole life, so each case starts its own count.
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
  // Moving the index alone leaves the grid as it is; whoever calls it has to follow with
  // SetOffsetIndex to bring the mark along, as the next steps do.
  m_sport->SetPlayIndex(3);
  EXPECT_EQ(m_sport->GetPlayIndex(), 3);
  EXPECT_EQ(MarkedCards(), std::vector<int>{0}) << "the mark waits for the next offset";
  m_sport->SetOffsetIndex(0, TRUE);
  EXPECT_EQ(MarkedCards(), std::vector<int>{3});
}

TEST_F(SportColumn, PagingPastTheItemsStartsOverAtTheFirst) {
  ASSERT_EQ(Create(MakeList(14)), TRUE);
  // Starts from the last of the 14 items and a non-zero offset, so index, offset and mark all have
  // to move for the checks to pass.
  m_sport->SetPlayIndex(13);
  m_sport->SetOffsetIndex(8, TRUE);
  m_sport->ResetFirstPage(14);
  EXPECT_EQ(m_sport->GetPlayIndex(), 0);
  EXPECT_EQ(m_sport->GetOffsetIndex(), 0);
  EXPECT_EQ(MarkedCards(), std::vector<int>{0});
  EXPECT_EQ(m_sport->GetPlayItem(), 0) << "item 0 is asked to play";
}

// Both conditions have to hold: the current tab is the page's id, and the page says that its list
// is shown. Each of the last two cases breaks one of them.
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

// Destroy takes the player area out and lets the item list go; the grid,
// the default picture, the top frame, the current item and the root go with
// the column itself.
TEST_F(SportColumn, DestroyTakesThePlayerAreaOutAndTheDestructorTheRest) {
  ASSERT_EQ(Create(MakeList(8)), TRUE);
  LONG n = -1;
  m_spParent->GetChildCount(&n);
  EXPECT_EQ(n, 1);
  // Holds its own reference, so the frame can still be examined after the column is gone.
  const CComPtr<IPwElement> spTop = feed_columns_internal::TopFrameOf(m_sport->GetElement());
  ASSERT_NE(spTop, nullptr);
  // AddRef followed by Release changes nothing in the end, and Release returns the count that
  // remains, which is how the current number of references is read.
  auto refs = [](IPwElement* p) {
    p->AddRef();
    return p->Release();
  };
  m_sport->Destroy();
  EXPECT_EQ(m_sport->GetPlayerFrame(), nullptr);
  EXPECT_EQ(m_sport->GetMovieImage(), nullptr);
  EXPECT_NE(m_sport->GetDefaultPic(), nullptr);
  EXPECT_NE(m_sport->GetMoviesControls(), nullptr);
  EXPECT_NE(m_sport->GetElement(), nullptr);
  EXPECT_NE(m_sport->GetCurItem(), nullptr);
  // A second Destroy must do no harm, and a binding afterwards is refused with FALSE.
  m_sport->Destroy();
  EXPECT_EQ(m_sport->ResetChannelList(MakeList(3), 0, L"choice", &m_page, &m_panel, &m_provider, 6, FALSE), FALSE);
  // Taken after Destroy, so the drop by one below is the reference released by the destructor
  // alone.
  const ULONG nDestroyed = refs(spTop);
  m_sport.reset();
  EXPECT_EQ(refs(spTop), nDestroyed - 1) << "the column held the top frame until it went";
  m_spParent->GetChildCount(&n);
  EXPECT_EQ(n, 0);
}

// Create observes five host topics, each binding seven: a column whose
// list is missing still hears the five.
TEST_F(SportColumn, CreateObservesFiveTopicsEvenWithoutAList) {
  // The first five topics are observed in Create itself, before the list is looked at. The two
  // login dialog topics come with the binding, so a column without a list has none of them.
  struct Case {
    const wchar_t* topic;
    std::size_t withoutList;
    std::size_t bound;
  } cases[] = {{L"OnVideoStoreTabSwitch", 1, 1},  {L"MainPlayerPlayed", 1, 1},
               {L"MainPlayerStoped", 1, 1},       {L"OnMainProcessTopWindowChange", 1, 1},
               {L"OnMainPlayerFormatChange", 1, 1}, {L"LxLoginDlgWillAppear", 0, 1},
               {L"LxLoginDlgWillDisapper", 0, 1}};
  EXPECT_EQ(Create(nullptr), FALSE);
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.topic));
    EXPECT_EQ(lx::plat::ObserverCount(c.topic), c.withoutList);
  }
  // Deleted without Destroy, so the destructor has to take the observers out. If it left them, the
  // five topics would count 2 in the next round instead of 1.
  m_sport.reset();
  ASSERT_EQ(Create(MakeList(3)), TRUE);
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.topic));
    EXPECT_EQ(lx::plat::ObserverCount(c.topic), c.bound);
  }
}

// Each sink's advise is told to the host under its name, a manager's also
// when the manager could not be made (its advise fails); the login sink only
// at a login service that could be made.
TEST_F(SportColumn, TheHostIsToldEveryManagersAdviseEvenWithoutTheManager) {
  // The names are those the host is told at the advise. They are compared as they stand, although
  // they name other classes than the sport column.
  const std::wstring kSub = L"CNewFeedsPlayerMovieControls::CSubscriptionMgrEvent";
  const std::wstring kFollow = L"CNewFeedsPlayerMovieControls::CFollowMgrEvent";
  const std::wstring kLogin = L"CSubscriptionMgr::CMivoAppLoginEvent";
  struct Case {
    const char* name;
    const wchar_t* module;
    CLSID clsid;
    std::vector<std::wstring> told;
    std::vector<bool> advised;  // subscription, follow, login
  } cases[] = {
      {"every service", nullptr, CLSID{}, {kSub, kFollow, kLogin}, {true, true, true}},
      {"no subscription manager", L"Dromel.dll", CLSID_MivoSubscriptionMgr, {kSub, kFollow, kLogin},
       {false, true, true}},
      {"no follow manager", L"Dromel.dll", CLSID_FollowMgr, {kSub, kFollow, kLogin}, {true, false, true}},
      {"no login service", L"Keylo.dll", CLSID_MivoLoginService, {kSub, kFollow}, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& registry = lx::com::ClassRegistry::Instance();
    // Has to come before Create, which is where the column tries to make its managers.
    if (c.module) registry.SetClassAbsent(c.module, c.clsid, true);
    lx::plat::ResetAdviseRecords();
    ASSERT_EQ(Create(MakeList(3)), TRUE);
    std::vector<std::wstring> told;
    for (const auto& r : lx::plat::AdviseRecords())
      if (r.advise && (r.name == kSub || r.name == kFollow || r.name == kLogin)) told.push_back(r.name);
    EXPECT_EQ(told, c.told);
    // The cast picks one of the three sink bases; each has its own IsAdvised, which tells whether
    // the advise succeeded and not merely whether the host was told about it.
    EXPECT_EQ(static_cast<CSubscriptionMgrEvent*>(m_sport.get())->IsAdvised(), c.advised[0]);
    EXPECT_EQ(static_cast<CFollowMgrEvent*>(m_sport.get())->IsAdvised(), c.advised[1]);
    EXPECT_EQ(static_cast<CMivoAppLoginEvent*>(m_sport.get())->IsAdvised(), c.advised[2]);
    m_sport->Destroy();
    m_sport.reset();
    // The registry is shared, so the class is made available again for the next case and for later
    // tests.
    if (c.module) registry.SetClassAbsent(c.module, c.clsid, false);
  }
}

// Teardown lets go of the follow manager, then the subscription manager,
// then the login service, each told to the host under its advise name.
TEST_F(SportColumn, DestroyUnadvisesFollowThenSubscriptionThenLogin) {
  const std::wstring kSub = L"CNewFeedsPlayerMovieControls::CSubscriptionMgrEvent";
  const std::wstring kFollow = L"CNewFeedsPlayerMovieControls::CFollowMgrEvent";
  const std::wstring kLogin = L"CSubscriptionMgr::CMivoAppLoginEvent";
  ASSERT_EQ(Create(MakeList(3)), TRUE);
  // Cleared after Create, so every record left is from the teardown and the complete order can be
  // compared.
  lx::plat::ResetAdviseRecords();
  m_sport->Destroy();
  std::vector<std::wstring> untold;
  for (const auto& r : lx::plat::AdviseRecords())
    if (!r.advise) untold.push_back(r.name);
  EXPECT_EQ(untold, (std::vector<std::wstring>{kFollow, kSub, kLogin}));
  // Destroy leaves the object itself alive, so its sinks can still be asked.
  EXPECT_FALSE(static_cast<CSubscriptionMgrEvent*>(m_sport.get())->IsAdvised());
  EXPECT_FALSE(static_cast<CFollowMgrEvent*>(m_sport.get())->IsAdvised());
  EXPECT_FALSE(static_cast<CMivoAppLoginEvent*>(m_sport.get())->IsAdvised());
}

// The command of the first play after a binding or after a return from another tab. CPListIndex
// counts from 1, so item 0 gives 1. The closing clearadcount=1 is absent when the column plays on
// within the same page.
constexpr wchar_t kHead0[] =
    L"mivo://sso/vbarid=cid0&stag=choice.m7.tab0.columnplay&trailer=1&defn=hd&CPListIndex=1&clearadcount=1";

TEST_F(SportColumn, TwoSecondsAfterTheBindingItBorrowsAPlayerAndPlaysTheFirstItem) {
  ASSERT_EQ(Create(MakeList(8)), TRUE);
  // One millisecond short of the start: no player is borrowed, nothing is sent and the panel has
  // not been told to show the column.
  Wait(1999);
  EXPECT_EQ(m_sport->GetPlayerContainer(), nullptr);
  EXPECT_TRUE(PlayCommands().empty());
  EXPECT_TRUE(m_panel.shows.empty());
  Wait(1);
  EXPECT_EQ(m_panel.shows, std::vector<BOOL>{TRUE}) << "the panel built the column hidden; it shows now";
  ASSERT_NE(m_sport->GetPlayerContainer(), nullptr);
  EXPECT_TRUE(Pool().IsInUse(m_sport->GetPlayerContainer()));
  // The borrowed container takes over the panel's mode, 77.
  EXPECT_EQ(m_sport->GetPlayerContainer()->GetColumnMode(), 77);
  const auto cmds = PlayCommands();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(Head(cmds[0]), kHead0);
  const std::wstring tail = Tail(cmds[0]);
  // The statistics are themselves encoded inside the command: %3D stands for = and %26 for &, so
  // this reads is_auto_play=1&auto_type=focus&play_scene=column_player.
  EXPECT_NE(tail.find(L"is_auto_play%3D1%26auto_type%3Dfocus%26play_scene%3Dcolumn_player"), std::wstring::npos)
      << lx::WideToUtf8(tail);
  EXPECT_EQ(MarkedCards(), std::vector<int>{0});
  EXPECT_EQ(PlayStartReports(), 1u);
}

// The play start names the page by its report text, the page's channel
// name, not by the page id.
TEST_F(SportColumn, ThePlayStartNamesThePageByItsReportText) {
  ASSERT_EQ(Create(MakeList(8)), TRUE);
  Wait(2000);
  std::vector<std::wstring> starts;
  for (const auto& r : lx::plat::StatisticReports())
    if (r.kind == lx::plat::StatisticReport::Typed && r.type == 12 && r.text.rfind(L"cmd=1&", 0) == 0)
      starts.push_back(r.text);
  ASSERT_EQ(starts.size(), 1u);
  // These bytes are the UTF-8 form of the page double's report text 精选, encoded once.
  EXPECT_NE(starts[0].find(L"&pagename=%E7%B2%BE%E9%80%89&"), std::wstring::npos) << lx::WideToUtf8(starts[0]);
  const std::wstring tail = Tail(PlayCommands().at(0));
  EXPECT_EQ(tail.find(L"pagename%253Dchoice"), std::wstring::npos) << lx::WideToUtf8(tail);
  // In the command's tail the same name is encoded three times: E7 is first %E7, then %25E7 and
  // then %2525E7. The equals sign before it has been encoded twice, hence %253D.
  EXPECT_NE(tail.find(L"pagename%253D%2525E7%2525B2%2525BE"), std::wstring::npos) << lx::WideToUtf8(tail);
}

// The gates lie at different depths. A wrong tab stops the column before it borrows a player, a
// host without permission stops it after that but before the report, and being offline stops it
// after the report.
TEST_F(SportColumn, NoPlayerIsTakenWhereTheColumnMayNotPlay) {
  // Offline the play start is reported before the command is given up; the
  // host's refusal of inline play is no gate of this column.
  struct Case {
    const char* name;
    const wchar_t* tab;
    BOOL permission;
    BOOL refusal;
    BOOL online;
    bool borrowed;
    size_t commands;
    size_t reports;
  } cases[] = {{"another tab", L"tv", TRUE, FALSE, TRUE, false, 0, 0},
               {"the host refuses", L"choice", FALSE, FALSE, TRUE, true, 0, 0},
               {"offline", L"choice", TRUE, FALSE, FALSE, true, 0, 1},
               {"the host's refusal is not asked", L"choice", TRUE, TRUE, TRUE, true, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_sport) m_sport->Destroy();
    lx::plat::ClearSorrelCallLog();
    Kiro_SetVideoStoreTab(c.tab);
    m_host.permission = c.permission;
    m_host.refusal = c.refusal;
    lx::plat::SetOnLine(c.online);
    // The reports are not cleared between the cases, so each one compares the growth.
    const size_t nReports = PlayStartReports();
    ASSERT_EQ(Create(MakeList(8)), TRUE);
    Wait(2000);
    EXPECT_EQ(m_sport->GetPlayerContainer() != nullptr, c.borrowed);
    EXPECT_EQ(PlayCommands().size(), c.commands);
    EXPECT_EQ(PlayStartReports() - nReports, c.reports);
  }
  m_host.refusal = FALSE;
  // The online flag belongs to the platform and not to the fixture, so it is put back for the
  // tests that follow.
  lx::plat::SetOnLine(true);
}

TEST_F(SportColumn, TheEndOfAProgramPlaysTheNextItemAndTheLastTurnsThePage) {
  ASSERT_EQ(Create(MakeList(3)), TRUE);
  Wait(2000);
  ASSERT_EQ(PlayCommands().size(), 1u);
  // Kind 1 moves on to the next item, while kind 0 plays the current one again and leaves the
  // index at 1. None of these commands carries clearadcount.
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
  // Item 0 from the start, then items 1 and 2. The replay of item 1 sent a command but no report.
  EXPECT_EQ(PlayStartReports(), 3u) << "playing the same item again is not reported again";
  lx::plat::ClearSorrelCallLog();
  m_panel.turns.clear();
  // The index moves from 2 to 3, equal to the item count, so there is nothing to play and the
  // panel is asked to turn its page instead.
  m_sport->OnPlayerNextClick(1);
  EXPECT_TRUE(PlayCommands().empty());
  EXPECT_EQ(m_panel.turns.size(), 1u) << "past the last item the grid turns the panel's page";
  EXPECT_EQ(m_sport->GetPlayIndex(), 3);
  // A second end before the restart lies past the count: nothing more.
  m_sport->OnPlayerNextClick(1);
  EXPECT_TRUE(PlayCommands().empty());
  EXPECT_EQ(m_panel.turns.size(), 1u);
  EXPECT_EQ(m_sport->GetPlayIndex(), 4);
  // Brings the index back from 4 to item 0 and plays it at once, without another two-second wait.
  m_sport->ResetFirstPage(0);
  ASSERT_EQ(PlayCommands().size(), 1u);
  EXPECT_EQ(Head(PlayCommands()[0]),
            L"mivo://sso/vbarid=cid0&stag=choice.m7.tab0.columnplay&trailer=1&defn=hd&CPListIndex=1");
}

// The second argument tells a pick by the user (1) from an automatic play (0). Both send the same
// head, and the statistics name an automatic play only for 0. Playing the same item twice still
// sends a command each time.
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
  // While the panel reports that it is loading, the column refuses to play even an item that
  // exists.
  m_panel.loading = TRUE;
  m_sport->PlayItemAt(2, 1);
  m_sport->PlayItemAt(99, 1);
  EXPECT_TRUE(PlayCommands().empty()) << "not while the column loads, not outside the list";
}

TEST_F(SportColumn, OutsideValuesAreEncodedInTheCommand) {
  CComPtr<IRkData> spList = MakeList(2);
  CComPtr<IRkData> spItem;
  spList->GetChildAt(0, &spItem);
  // Unencoded, this cid would add a second trailer parameter and cut the command at the #. The
  // expected head holds it as a single value, c%26trailer%3D0%23x.
  spItem->SetString(L"cid", L"c&trailer=0#x");
  ASSERT_EQ(Create(spList), TRUE);
  // Replaces the stag that the helper set; it counts because the command is put together at the
  // end of the two seconds and not at the binding.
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
    // A plain pointer without ownership. It serves below to ask the pool about the player, after
    // the column has given it back.
    CColumnPlayerContainer* p = m_sport->GetPlayerContainer();
    ASSERT_NE(p, nullptr);
    if (c.destroy)
      m_sport->Destroy();
    else
      m_sport->ResetParentFrame(nullptr, nullptr, nullptr);
    EXPECT_EQ(m_sport->GetPlayerContainer(), nullptr);
    EXPECT_FALSE(Pool().IsInUse(p));
    // The second case expects 1 as well, so its column got the same instance again instead of a
    // new one.
    EXPECT_EQ(Pool().GetInstanceCount(), 1) << "the pool keeps it";
    lx::plat::ClearSorrelCallLog();
    // Longer than the two-second delay, so a timer that outlived the column would show up as a
    // play command.
    Wait(3000);
    EXPECT_TRUE(PlayCommands().empty()) << "no timer of the column runs on";
  }
}

TEST_F(SportColumn, AHiddenPageGivesThePlayerBackAndAShownOneAsksAgain) {
  ASSERT_EQ(Create(MakeList(8)), TRUE);
  Wait(2000);
  CColumnPlayerContainer* p = m_sport->GetPlayerContainer();
  ASSERT_NE(p, nullptr);
  // The tab changes before the page is told, as IsChannelPageVisibleEx compares the current tab
  // with the page's id.
  Kiro_SetVideoStoreTab(L"tv");
  lx::plat::ClearSorrelCallLog();
  m_sport->OnSwitchChannelPage(FALSE);
  // Checked without any Wait: the player has to be back in the pool as soon as the page is left,
  // so that another column can borrow it.
  EXPECT_EQ(m_sport->GetPlayerContainer(), nullptr);
  EXPECT_FALSE(Pool().IsInUse(p));
  const auto calls = lx::plat::SorrelCallLog();
  EXPECT_NE(std::find(calls.begin(), calls.end(), L"Stop"), calls.end()) << "the play stops";
  Kiro_SetVideoStoreTab(L"choice");
  lx::plat::ClearSorrelCallLog();
  m_sport->OnSwitchChannelPage(TRUE);
  // The return runs through the whole delay again, checked to the millisecond as at the first
  // binding.
  Wait(1999);
  EXPECT_TRUE(PlayCommands().empty());
  Wait(1);
  ASSERT_EQ(PlayCommands().size(), 1u);
  EXPECT_EQ(Head(PlayCommands()[0]), kHead0) << "back from another tab the command clears the ad count again";
}

// The sport column's background, topics, clicks and creator record.
class SportColumnEvents : public SportColumn {
 protected:
  void SetUp() override {
    SportColumn::SetUp();
    lx::plat::ResetPictureService();
    // The process id keeps test processes that run at the same time out of each other's files.
    m_dir = std::filesystem::temp_directory_path() / ("sport_pictures_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override {
    // The column is taken down first, while the files and the picture service it may still refer
    // to are there.
    SportColumn::TearDown();
    lx::plat::ResetPictureService();
    // With an error code remove_all does not throw, so a leftover file cannot make the teardown
    // fail.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  // A picture file of some bytes; the URL answers with it.
  std::wstring Picture(const std::wstring& url, const char* name, std::int64_t delayMs = 0) {
    const std::filesystem::path path = m_dir / name;
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the service learns its path.
    std::ofstream(path, std::ios::binary) << "picture";
    lx::plat::SetPictureFile(url, path.wstring());
    if (delayMs) lx::plat::SetPictureDelay(url, delayMs);
    return path.wstring();
  }
  // Gives an empty text for a null element, for one that is no image and for one without a
  // picture, so a check for "no picture" covers all three.
  static std::wstring ImageOf(IPwElement* p) {
    CComBSTR b;
    if (CComQIPtr<IPwImageStatic> sp{p}) sp->GetImage(&b);
    return b.m_str ? b.m_str : L"";
  }
  // The action's name is the fourth text of a report; the size check keeps shorter reports from
  // being read past their end.
  static std::vector<std::wstring> UserActions() {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind != lx::plat::StatisticReport::Typed && r.texts.size() > 3) out.push_back(r.texts[3]);
    return out;
  }
  // Returns the list's own record, so a value set on it before Create is what the binding finds.
  static CComPtr<IRkData> ItemAt(IRkData* pList, int n) {
    CComPtr<IRkData> sp;
    pList->GetChildAt(n, &sp);
    return sp;
  }
  // Counts over the whole test, so an expected 2 means one request more than before.
  static size_t Requests(const std::wstring& url) {
    const auto all = lx::plat::PictureRequests();
    return static_cast<size_t>(std::count(all.begin(), all.end(), url));
  }
  static bool Called(const wchar_t* szCall) {
    const auto calls = lx::plat::SorrelCallLog();
    return std::find(calls.begin(), calls.end(), szCall) != calls.end();
  }
  std::filesystem::path m_dir;
};

// A host top strictly between 50 and 100 gives top + 3: 51 gives 54 and 99 gives 102. A top panel
// adds 40, so 99 gives 142. At 50, at 100 and at 0 the limit is the fixed 94, with or without the
// top panel.
TEST_F(SportColumnEvents, TheTopLimitFollowsTheHostsRectangle) {
  ASSERT_EQ(Create(MakeList(4)), TRUE);
  struct Case {
    LONG top;
    BOOL topPanel;
    int limit;
  } cases[] = {{50, FALSE, 94}, {51, FALSE, 54},  {51, TRUE, 94},  {99, FALSE, 102},
               {99, TRUE, 142}, {100, FALSE, 94}, {100, TRUE, 94}, {0, FALSE, 94}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    m_host.limitTop = c.top;
    m_page.topPanel = c.topPanel;
    EXPECT_EQ(m_sport->GetTopLimit(), c.limit);
  }
}

TEST_F(SportColumnEvents, ThePlayerAreaShowsTheItemsBackgroundOrTheDefault) {
  const std::wstring kDefault = L"@lumenkitres:VideoStorePanel\\newFeeds\\default_bg.png";
  // A stored path wins over the URL: it is shown without a request and without a look at whether
  // the file exists. In the other cases the default picture stays until a download has succeeded.
  struct Case {
    const char* name;
    const wchar_t* storedPath;
    const wchar_t* url;
    bool fileAnswers;
    bool requested;
    bool showsPicture;
    int pending;  // the item's mark once answered
  } cases[] = {
      {"a stored path shows at once, even gone", L"/gone/bg.png", L"http://pic.test/a.jpg", true, false, true, 0},
      {"no landscape picture", nullptr, nullptr, false, false, false, 0},
      {"downloaded", nullptr, L"http://pic.test/b.jpg", true, true, true, 0},
      {"the download fails", nullptr, L"http://pic.test/c.jpg", false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (m_sport) m_sport->Destroy();
    CComPtr<IRkData> spList = MakeList(3);
    CComPtr<IRkData> spItem = ItemAt(spList, 0);
    std::wstring file;
    if (c.url) {
      spItem->SetString(L"hall_new_pic_hz", c.url);
      if (c.fileAnswers)
        file = Picture(c.url, "bg.png");
      else
        lx::plat::SetPictureFile(c.url, L"");
    }
    // Written before Create, because the binding already decides between showing the stored path
    // and asking for the URL.
    if (c.storedPath) spItem->SetString(L"ImagePath_playerbg", c.storedPath);
    ASSERT_EQ(Create(spList), TRUE);
    Wait(1);
    EXPECT_EQ(c.url ? Requests(c.url) : 0u, c.requested ? 1u : 0u);
    const std::wstring shown = ImageOf(m_sport->GetMovieImage());
    if (c.showsPicture) {
      EXPECT_EQ(shown, c.storedPath ? std::wstring(c.storedPath) : file);
      EXPECT_TRUE(Hidden(m_sport->GetDefaultPic()));
    } else {
      EXPECT_EQ(shown, L"");
      EXPECT_FALSE(Hidden(m_sport->GetDefaultPic()));
      EXPECT_EQ(ImageOf(m_sport->GetDefaultPic()), kDefault);
    }
    // The mark is back to 0 after a failure as well as after a success; a mark left behind would
    // pass for a request that is still running.
    EXPECT_EQ(rk_record::Number(spItem, L"ImageDLing_playerbg"), c.pending);
  }
}

TEST_F(SportColumnEvents, ALateBackgroundNeverLandsOnAnotherItem) {
  // Both lists have an item 0, so an answer matched by its index alone would land on the wrong
  // record. The prefixes make the two records distinguishable.
  CComPtr<IRkData> spOld = MakeList(3, L"old");
  CComPtr<IRkData> spOldItem = ItemAt(spOld, 0);
  spOldItem->SetString(L"hall_new_pic_hz", L"http://pic.test/old.jpg");
  // Item 0's answer is late.
  const std::wstring oldFile = Picture(L"http://pic.test/old.jpg", "old.png", 500);
  ASSERT_EQ(Create(spOld), TRUE);
  Wait(1);
  ASSERT_EQ(Requests(L"http://pic.test/old.jpg"), 1u);
  EXPECT_EQ(rk_record::Number(spOldItem, L"ImageDLing_playerbg"), 1);
  // The pooled column is bound to another module before the answer.
  CComPtr<IRkData> spNew = MakeList(3, L"new");
  m_sport->ResetChannelList(spNew, 0, L"choice", &m_page, &m_panel, &m_provider, 6, FALSE);
  // Passes the 500 ms delay, so the old answer has arrived while the new list is bound.
  Wait(600);
  EXPECT_EQ(ImageOf(m_sport->GetMovieImage()), L"") << "the new item 0 keeps the default";
  EXPECT_FALSE(Hidden(m_sport->GetDefaultPic()));
  EXPECT_EQ(rk_record::Text(spOldItem, L"ImagePath_playerbg"), L"") << "the answer is dropped";
  EXPECT_EQ(rk_record::Number(spOldItem, L"ImageDLing_playerbg"), 0) << "and so is the old item's mark";
  // Dropping the answer leaves the file alone; it was a good picture that simply came too late.
  EXPECT_TRUE(std::filesystem::exists(oldFile));
}

// An item left before its background arrives drops the answer and its mark:
// shown again, it asks for the picture again and shows it.
TEST_F(SportColumnEvents, AnItemLeftBeforeItsBackgroundArrivesAsksAgainWhenShown) {
  CComPtr<IRkData> spList = MakeList(3);
  CComPtr<IRkData> spFirst = ItemAt(spList, 0);
  spFirst->SetString(L"hall_new_pic_hz", L"http://pic.test/first.jpg");
  const std::wstring file = Picture(L"http://pic.test/first.jpg", "first.png", 500);
  ASSERT_EQ(Create(spList), TRUE);
  Wait(1);
  ASSERT_EQ(Requests(L"http://pic.test/first.jpg"), 1u);
  // Leaves item 0 while its picture is still 500 ms away.
  m_sport->PlayItemAt(1, 1);
  Wait(600);
  EXPECT_EQ(rk_record::Text(spFirst, L"ImagePath_playerbg"), L"");
  EXPECT_EQ(rk_record::Number(spFirst, L"ImageDLing_playerbg"), 0);
  EXPECT_EQ(ImageOf(m_sport->GetMovieImage()), L"") << "the second item keeps the default";
  m_sport->PlayItemAt(0, 1);
  Wait(600);
  // The second request is possible because the first answer left neither a path nor a mark on the
  // record.
  EXPECT_EQ(Requests(L"http://pic.test/first.jpg"), 2u);
  EXPECT_EQ(rk_record::Text(spFirst, L"ImagePath_playerbg"), file.c_str());
  EXPECT_EQ(ImageOf(m_sport->GetMovieImage()), file);
}

// A failed background ends the item's mark: the default shows and the
// picture is asked for again when the item is shown next.
TEST_F(SportColumnEvents, AFailedBackgroundIsAskedForAgainWhenShownNext) {
  CComPtr<IRkData> spList = MakeList(3);
  ItemAt(spList, 0)->SetString(L"hall_new_pic_hz", L"http://pic.test/broken.jpg");
  lx::plat::SetPictureFile(L"http://pic.test/broken.jpg", L"");
  ASSERT_EQ(Create(spList), TRUE);
  Wait(1);
  ASSERT_EQ(Requests(L"http://pic.test/broken.jpg"), 1u);
  // Showing the page again shows the current item again, which is the occasion for the new
  // request.
  m_sport->OnSwitchChannelPage(TRUE);
  Wait(1);
  EXPECT_EQ(Requests(L"http://pic.test/broken.jpg"), 2u);
  EXPECT_EQ(rk_record::Number(ItemAt(spList, 0), L"ImageDLing_playerbg"), 0);
  EXPECT_EQ(ImageOf(m_sport->GetMovieImage()), L"");
  EXPECT_FALSE(Hidden(m_sport->GetDefaultPic()));
}

// A picture the service already holds answers at once: it is shown and stored,
// the record is marked like any request the service took, and the answer that
// follows clears the mark and keeps the same picture.
TEST_F(SportColumnEvents, APictureTheServiceHoldsIsShownAtOnceAndItsAnswerClearsTheMark) {
  const std::wstring bgFile = Picture(L"http://pic.test/held.jpg", "held.png");
  const std::wstring avatarFile = Picture(L"http://pic.test/held-avatar.png", "held-avatar.png");
  // Builds a new list and column with the same two URLs and hands out the item and its creator
  // record. New records hold no stored path, so the second call has to go through the picture
  // service again.
  auto bind = [&](CComPtr<IRkData>& spItem, CComPtr<IRkData>& spCreator) {
    if (m_sport) m_sport->Destroy();
    CComPtr<IRkData> spList = MakeList(3);
    spItem = ItemAt(spList, 0);
    spItem->SetString(L"hall_new_pic_hz", L"http://pic.test/held.jpg");
    spItem->InsertChild(nullptr, -1, &spCreator);
    spCreator->SetString(L"vuid", L"u5");
    spCreator->SetString(L"avatar", L"http://pic.test/held-avatar.png");
    ASSERT_EQ(Create(spList), TRUE);
  };
  CComPtr<IRkData> spFirst, spFirstCreator;
  bind(spFirst, spFirstCreator);  // downloads both into the service's cache
  Wait(1);
  CComPtr<IRkData> spItem, spCreator;
  bind(spItem, spCreator);
  // Checked before any Wait: the mark is set even though the picture was there at once, because an
  // answer still follows and has to clear it.
  EXPECT_EQ(rk_record::Number(spItem, L"ImageDLing_playerbg"), 1);
  EXPECT_EQ(rk_record::Number(spCreator, L"ImageDLing"), 1);
  Wait(1);
  // One request for each binding; a picture from the service's cache counts as a request too.
  EXPECT_EQ(Requests(L"http://pic.test/held.jpg"), 2u);
  EXPECT_EQ(rk_record::Text(spItem, L"ImagePath_playerbg"), bgFile.c_str());
  EXPECT_EQ(rk_record::Number(spItem, L"ImageDLing_playerbg"), 0);
  EXPECT_EQ(ImageOf(m_sport->GetMovieImage()), bgFile);
  EXPECT_EQ(rk_record::Text(spCreator, L"ImagePath"), avatarFile.c_str());
  EXPECT_EQ(rk_record::Number(spCreator, L"ImageDLing"), 0);
  CComBSTR bstrShown;
  m_sport->GetUserImage()->GetImagePath(&bstrShown);
  EXPECT_EQ(std::wstring(bstrShown.m_str ? bstrShown.m_str : L""), avatarFile);
}

TEST_F(SportColumnEvents, TheMainPlayerStopsTheColumnAndItsEndPlaysItAgain) {
  ASSERT_EQ(Create(MakeList(4)), TRUE);
  Wait(2000);
  ASSERT_EQ(PlayCommands().size(), 1u);
  lx::plat::ClearSorrelCallLog();
  lx::plat::SendTopic(L"MainPlayerPlayed", L"");
  // Topics are handled on a later turn of the loop, so the stop is looked for only after a short
  // wait.
  Wait(1);
  EXPECT_TRUE(Called(L"Stop"));
  EXPECT_TRUE(PlayCommands().empty());
  lx::plat::SendTopic(L"MainPlayerStoped", L"");
  Wait(1999);
  EXPECT_TRUE(PlayCommands().empty());
  Wait(2);
  ASSERT_EQ(PlayCommands().size(), 1u) << "two seconds after the main player stopped";
  // No clearadcount here: the column stayed on its page, so the play goes on and does not start
  // over as after a return from another tab.
  EXPECT_EQ(Head(PlayCommands()[0]),
            L"mivo://sso/vbarid=cid0&stag=choice.m7.tab0.columnplay&trailer=1&defn=hd&CPListIndex=1");
}

// A shown page whose stopped player may not show yet only re-checks the
// cover's click layer: the container keeps the show state it was given, and
// the play resumes on the next turn.
TEST_F(SportColumnEvents, AResumeThatCannotShowThePlayerYetLeavesTheContainersShowState) {
  ASSERT_EQ(Create(MakeList(4)), TRUE);
  Wait(2000);
  CColumnPlayerContainer* p = m_sport->GetPlayerContainer();
  ASSERT_NE(p, nullptr);
  lx::plat::SendTopic(L"MainPlayerPlayed", L"");
  Wait(1);
  ASSERT_EQ(p->GetCanShow(), 1);
  // With the container at 1 and the column's own answer at 0 the two differ, so a resume that
  // passed the column's answer on would be caught by the check after the switch.
  ASSERT_EQ(m_sport->CanShowPlayer(), 0) << "the player is stopped";
  lx::plat::ClearSorrelCallLog();
  m_sport->OnSwitchChannelPage(TRUE);
  EXPECT_EQ(p->GetCanShow(), 1);
  Wait(1);
  EXPECT_EQ(PlayCommands().size(), 1u);
}

// Each check of the cover's click layer redraws it, even when its hidden
// flag stays as it was.
TEST_F(SportColumnEvents, TheEndOfAScrollRedrawsTheCoversClickLayer) {
  // The entry has item 0's cid and is registered before Create. The tests that need
  // IsColumnPlayerPlaying to be TRUE all set one up this way.
  lx::plat::MediaEntry e;
  e.id = L"cid0";
  e.timeline = true;
  e.duration = 3600.0;
  lx::plat::SetMediaEntry(e);
  ASSERT_EQ(Create(MakeList(4)), TRUE);
  // Two seconds until the play command, and 100 ms more for the player to get into the playing
  // state.
  Wait(2100);
  ASSERT_EQ(m_sport->IsColumnPlayerPlaying(), TRUE);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // Flushes what the start of the play left to paint, so the baseline below does not miss a
  // repaint that would later be counted for the scroll.
  lx::plat::PwPaintPending();
  const lx::plat::PwPaintReport before = lx::plat::PwLastPaint(m_spWindow);
  m_sport->OnPageScrollEnd();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  lx::plat::PwPaintPending();
  const lx::plat::PwPaintReport after = lx::plat::PwLastPaint(m_spWindow);
  EXPECT_EQ(after.nRepaints, before.nRepaints + 1);
  EXPECT_NE(std::find(after.painted.begin(), after.painted.end(), L"PlayerCtrlContainer"), after.painted.end());
}

TEST_F(SportColumnEvents, AFormatChangePausesOnlyAColumnThatMayNotPlayNow) {
  struct Case {
    BOOL permission;
    bool paused;
  } cases[] = {{TRUE, false}, {FALSE, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.permission);
    if (m_sport) m_sport->Destroy();
    // Permission is given for the start in both cases, since without it no play would begin. It is
    // changed once the column is playing, just before the topic.
    m_host.permission = TRUE;
    lx::plat::MediaEntry e;
    e.id = L"cid0";
    e.timeline = true;
    e.duration = 3600.0;
    lx::plat::SetMediaEntry(e);
    ASSERT_EQ(Create(MakeList(4)), TRUE);
    Wait(2000);
    Wait(100);
    ASSERT_EQ(m_sport->IsColumnPlayerPlaying(), TRUE);
    lx::plat::ClearSorrelCallLog();
    m_host.permission = c.permission;
    lx::plat::SendTopic(L"OnMainPlayerFormatChange", L"");
    Wait(1);
    EXPECT_EQ(Called(L"Pause"), c.paused);
  }
  m_host.permission = TRUE;
}

TEST_F(SportColumnEvents, ScrolledOutOfViewTheColumnStopsAndBackInViewPlaysAgain) {
  ASSERT_EQ(Create(MakeList(4)), TRUE);
  Wait(2000);
  lx::plat::ClearSorrelCallLog();
  m_provider.inView = FALSE;
  m_sport->OnPageScrolling();
  // Stop is in the log without a Wait, so the scroll handler stops the player directly and not
  // through a timer.
  EXPECT_TRUE(Called(L"Stop"));
  m_provider.inView = TRUE;
  lx::plat::ClearSorrelCallLog();
  m_sport->OnPageScrolling();
  // Coming back into view takes both calls, and the play then waits the usual two seconds from the
  // end of the scroll.
  m_sport->OnPageScrollEnd();
  Wait(2000);
  ASSERT_EQ(PlayCommands().size(), 1u);
}

// The sport columns of one window cost its messages one listener however
// many there are (the window gives each listener every paint it sends); a
// minimize still stops the one that plays.
TEST_F(SportColumnEvents, MoreSportColumnsAddNoListenersToTheWindow) {
  auto listeners = [this] {
    LONG n = -1;
    if (CComQIPtr<IPwMessageSupporter> sp{m_spWindow}) sp->GetMessageListenerCount(&n);
    return n;
  };
  // The baseline is taken before the column exists, since the window may already have listeners of
  // its own.
  const LONG nNone = listeners();
  lx::plat::MediaEntry e;
  e.id = L"cid0";
  e.timeline = true;
  e.duration = 3600.0;
  lx::plat::SetMediaEntry(e);
  ASSERT_EQ(Create(MakeList(4)), TRUE);
  const LONG nOne = listeners();
  EXPECT_GT(nOne, nNone) << "the column hears the window";
  // Three further columns in the same window, with the same panel, page and provider as the first.
  std::vector<std::unique_ptr<CSportPlayerMovieControls>> vecMore;
  for (int i = 0; i < 3; ++i) {
    vecMore.push_back(std::make_unique<CSportPlayerMovieControls>());
    vecMore.back()->SetPlayerPool(&Pool());
    ASSERT_TRUE(
        vecMore.back()->Create(m_spParent, MakeList(4), L"elsewhere", 3, &m_panel, &m_page, &m_provider, 6, 0));
  }
  EXPECT_EQ(listeners(), nOne) << "four columns";
  for (auto& spMore : vecMore) spMore->Destroy();
  vecMore.clear();
  // The shared listener has to outlive the three, because m_sport still depends on it.
  EXPECT_EQ(listeners(), nOne) << "one again";
  Wait(2000);
  Wait(100);
  ASSERT_EQ(m_sport->IsColumnPlayerPlaying(), TRUE);
  tagBaseArg arg;
  arg.uMsg = PwMsg::SysCommand;
  arg.nParam1 = 0xF020;
  CComQIPtr<IPwMessageSupporter> sp(m_spWindow);
  // Sent to the window and not to the column, so the column can learn of it only through the
  // shared listener.
  sp->SendPwMessage(&arg, nullptr, nullptr);
  Wait(1);
  EXPECT_EQ(m_sport->IsColumnPlayerPlaying(), FALSE) << "the minimize reached the column";
  m_sport->Destroy();
  EXPECT_EQ(listeners(), nNone) << "the last column takes the window's listener away";
}

// The hover poll runs on a hidden page too, whose cover keeps its place
// under a pointer that is over another page.
TEST_F(SportColumnEvents, TheCoverOfAHiddenPageIsNotHovered) {
  ASSERT_EQ(Create(MakeList(4)), TRUE);
  Wait(2000);
  IPwElement* pCover = m_sport->GetMovieImage();
  ASSERT_NE(pCover, nullptr);
  RECT rc{};
  pCover->GetScreenRect(&rc);
  // The pointer is put in the middle of the cover and left there. Between the steps only the
  // page's hidden state changes, so a change of the alpha comes from that.
  SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  auto alpha = [this] {
    // Stays at -1 while the play mask does not exist; the comparison below lifts it to 0, so a
    // mask not yet made counts as invisible.
    LONG a = -1;
    if (m_sport->GetPlayMask()) m_sport->GetPlayMask()->GetAlpha(&a);
    return a;
  };
  struct Step {
    const char* name;
    BOOL pageHidden;
    LONG alpha;
  } steps[] = {{"hidden page", TRUE, 0}, {"shown", FALSE, 255}, {"hidden while hovered", TRUE, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    m_spParentFrame->SetHidden(s.pageHidden);
    // Gives the hover poll time to run and the mask time to reach its final alpha.
    Wait(1000);
    EXPECT_EQ(std::max<LONG>(alpha(), 0), s.alpha);
  }
}

TEST_F(SportColumnEvents, ThePlayShadesTheCoverWithAnUnnamedFrame) {
  ASSERT_EQ(Create(MakeList(4)), TRUE);
  Wait(2000);
  IPwElement* pShade = m_sport->GetShadeMask();
  ASSERT_TRUE(pShade) << "made at the play";
  CComPtr<IPwElement> spParent;
  pShade->GetParent(&spParent);
  EXPECT_EQ(spParent.p, m_sport->GetMovieImage());
  EXPECT_EQ(Name(pShade), L"");
  EXPECT_EQ(lx::testing::BackgroundColorOf(pShade), 0xFF303038u);
}

TEST_F(SportColumnEvents, TheMasksLieUnderTheCoversClickLayer) {
  ASSERT_EQ(Create(MakeList(4)), TRUE);
  Wait(2000);
  // The play mask is made at the first hover, while the shade came with the play. Both must exist
  // before their order can be checked.
  m_sport->OnPlayerAreaHover(0, nullptr, nullptr);
  ASSERT_TRUE(m_sport->GetPlayMask());
  ASSERT_TRUE(m_sport->GetShadeMask()) << "made at the play";
  IPwElement* pCover = m_sport->GetMovieImage();
  LONG n = 0;
  pCover->GetChildCount(&n);
  // Children that come later lie above earlier ones. The loop counts the masks it has passed, and
  // when it reaches PlayerCtrlContainer the count has to be 2; a mask added after it would cover
  // the click layer.
  int nMasks = 0;
  bool bSeen = false;
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> sp;
    pCover->GetChildAt(i, &sp);
    if (sp == m_sport->GetPlayMask() || sp == m_sport->GetShadeMask()) ++nMasks;
    if (Name(sp) == L"PlayerCtrlContainer") {
      bSeen = true;
      EXPECT_EQ(nMasks, 2) << "both masks come before the click layer";
    }
  }
  // The check of the order sits inside the loop and would be skipped if the click layer were
  // missing, so its presence is checked separately.
  EXPECT_TRUE(bSeen);
}

TEST_F(SportColumnEvents, TheCoverAndTheFullVersionReportAndOpen) {
  ASSERT_EQ(Create(MakeList(4)), TRUE);
  Wait(2000);
  lx::plat::ClearSorrelCallLog();
  m_sport->OnPlayerAreaClick(nullptr);
  EXPECT_EQ(UserActions().back(), L"点击封面图进行播放");
  ASSERT_EQ(PlayCommands().size(), 1u);
  EXPECT_NE(Tail(PlayCommands()[0]).find(L"is_auto_play%3D1%26auto_type%3Dfocus"), std::wstring::npos)
      << "a click on the cover plays as an automatic play";
  // Kinds 2 and 3 each have a report of their own. Another kind such as 7 reports nothing, yet the
  // full version opens in all three cases with the same command, whose stag has no ".columnplay"
  // ending.
  struct Case {
    int kind;
    const wchar_t* report;
  } cases[] = {{2, L"点击播放区域开始播放"}, {3, L"点击播放区正片按钮"}, {7, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    lx::plat::ClearOpenMivoCommands();
    const size_t nBefore = UserActions().size();
    m_sport->OnWatchOfficialClick(c.kind);
    EXPECT_EQ(UserActions().size(), nBefore + (c.report ? 1 : 0));
    if (c.report) {
      EXPECT_EQ(UserActions().back(), c.report);
    }
    EXPECT_EQ(lx::plat::OpenMivoCommands(),
              std::vector<std::wstring>{L"mivo://sso/vbarid=cid0&stag=choice.m7.tab0&playstatisic="});
  }
}

TEST_F(SportColumnEvents, TheCreatorsAvatarIsFetchedOnceAndALoginChecksTheCreator) {
  CComPtr<IRkData> spList = MakeList(3);
  CComPtr<IRkData> spCreator;
  ItemAt(spList, 0)->InsertChild(nullptr, -1, &spCreator);
  spCreator->SetString(L"vuid", L"u77");
  spCreator->SetString(L"avatar", L"http://pic.test/Avatar.png");
  spCreator->SetString(L"text", L"解说");
  // The answer's address differs from the record's in case only.
  const std::wstring file = Picture(L"http://pic.test/Avatar.png", "avatar.png");
  lx::plat::ResetSubscriptions();
  // Logged out at the binding, so the login later in the test is a real change of state.
  lx::plat::SetLoginState(0, false);
  ASSERT_EQ(Create(spList), TRUE);
  // Read before any Wait: the request has been taken and its answer has not arrived yet.
  EXPECT_EQ(rk_record::Number(spCreator, L"ImageDLing"), 1);
  Wait(1);
  EXPECT_EQ(Requests(L"http://pic.test/Avatar.png"), 1u);
  EXPECT_EQ(rk_record::Text(spCreator, L"ImagePath"), file.c_str());
  EXPECT_EQ(rk_record::Number(spCreator, L"ImageDLing"), 0);
  CComBSTR bstrShown;
  m_sport->GetUserImage()->GetImagePath(&bstrShown);
  EXPECT_EQ(std::wstring(bstrShown.m_str ? bstrShown.m_str : L""), file);
  EXPECT_EQ(std::wstring(m_sport->GetCreatorId().m_str), L"u77");
  const auto before = lx::plat::SubscriptionCalls();
  // The binding asks for the creator's state even without a login.
  EXPECT_EQ(std::count(before.begin(), before.end(), L"CheckFollowUser u77"), 1) << "asked at the binding";
  lx::plat::SetLoginState(3, true);
  Wait(1);
  const auto after = lx::plat::SubscriptionCalls();
  EXPECT_EQ(std::count(after.begin(), after.end(), L"CheckFollowUser u77"), 2) << "and again after a login";
  // Shown again, the stored avatar is not fetched again: neither when the
  // borrowed player shows the item nor when the list is bound again, the two
  // ways that ask for an avatar not yet stored.
  Wait(2000);
  ASSERT_NE(m_sport->GetPlayerContainer(), nullptr) << "the item is shown through the player";
  const size_t nPlays = PlayCommands().size();
  m_sport->PlayItemAt(0, 1);
  Wait(1);
  // Proves that the item was really played again; otherwise the unchanged request count below
  // would say nothing about the stored avatar.
  ASSERT_GT(PlayCommands().size(), nPlays) << "the item was shown again";
  EXPECT_EQ(Requests(L"http://pic.test/Avatar.png"), 1u) << "played again";
  m_sport->ResetChannelList(spList, 0, L"choice", &m_page, &m_panel, &m_provider, 6, FALSE);
  Wait(1);
  EXPECT_EQ(Requests(L"http://pic.test/Avatar.png"), 1u) << "bound again";
}

// Any avatar answer ends the mark of the record that asked. A good one counts
// for the current creator's URL (in any letter case) and is kept; a bad file
// is deleted whatever URL it was for. An answer asked for by a former
// creator's record lands nowhere.
TEST_F(SportColumnEvents, ABadAvatarFileIsDeletedWhateverItsUrl) {
  struct Case {
    const char* name;
    bool current;  // asked for by the current creator's record
    const wchar_t* answeredUrl;
    const char* bytes;
    int pendingAfter;
    bool stored;
    bool fileKept;
  } cases[] = {
      {"good", true, L"http://pic.test/Avatar.png", "PNG", 0, true, true},
      {"letter case differs", true, L"HTTP://PIC.TEST/AVATAR.PNG", "PNG", 0, true, true},
      {"empty file", true, L"http://pic.test/Avatar.png", "", 0, false, false},
      {"another URL, empty file", true, L"http://pic.test/old.png", "", 0, false, false},
      {"another URL, good file", true, L"http://pic.test/old.png", "PNG", 0, false, true},
      {"a former creator, good file", false, L"http://pic.test/old.png", "PNG", 0, false, true},
      {"a former creator, empty file", false, L"http://pic.test/old.png", "", 0, false, false},
  };
  CComPtr<IRkData> spList = MakeList(3);
  CComPtr<IRkData> spCurrent;
  ItemAt(spList, 0)->InsertChild(nullptr, -1, &spCurrent);
  spCurrent->SetString(L"avatar", L"http://pic.test/Avatar.png");
  spCurrent->SetString(L"ImagePath", L"/stored/avatar.png");  // no request at the binding
  ASSERT_EQ(Create(spList), TRUE);
  // The last case with the current creator stores nothing, and the final rebinding relies on that:
  // a record that still held a path would not ask for its avatar again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> spCreator = spCurrent;
    if (!c.current) {
      // Lets go of the copied reference before the address is passed on for a new record; the list
      // and spCurrent still hold the current creator.
      spCreator.Release();
      Util::Data::CreateRkData(&spCreator);
      spCreator->SetString(L"avatar", L"http://pic.test/old.png");
    }
    // Puts the record into the state of a request under way, with no path stored and the mark set,
    // whatever the previous case left.
    spCreator->SetString(L"ImagePath", L"");
    spCreator->SetInt(L"ImageDLing", 1);
    const std::filesystem::path file = m_dir / "answer.png";
    // Opening the stream empties or recreates the file, so a file that an earlier case had deleted
    // or filled does not matter.
    std::ofstream(file, std::ios::binary) << c.bytes;
    CComPtr<PicDataNode> spNode;
    CreatePicDataNode(spNode);
    ASSERT_TRUE(spNode);
    spNode->m_nPicType = 1;
    // The node carries the record that asked. The handler clears the mark on this record and
    // compares it with the current creator before it stores anything.
    spNode->m_spItem = spCreator;
    m_sport->OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), c.answeredUrl, file.wstring().c_str(), 0);
    EXPECT_EQ(rk_record::Number(spCreator, L"ImageDLing"), c.pendingAfter);
    EXPECT_EQ(!rk_record::Text(spCreator, L"ImagePath").IsEmpty(), c.stored);
    // A file is judged by its content: an empty one is deleted for any URL, while a good one that
    // is not wanted is left on disk.
    EXPECT_EQ(std::filesystem::exists(file), c.fileKept);
    if (!c.current) {
      EXPECT_EQ(rk_record::Text(spCurrent, L"ImagePath"), L"") << "nothing for the current creator";
    }
  }
  // The current creator, left without an avatar, asks again when shown next.
  ASSERT_EQ(Requests(L"http://pic.test/Avatar.png"), 0u);
  m_sport->ResetChannelList(spList, 0, L"choice", &m_page, &m_panel, &m_provider, 6, FALSE);
  Wait(1);
  EXPECT_EQ(Requests(L"http://pic.test/Avatar.png"), 1u);
}

// A creator left before the avatar arrives: the picture never lands on the
// former record, which asks again once its item is bound again.
TEST_F(SportColumnEvents, AFormerCreatorsAvatarAsksAgainWhenItsItemReturns) {
  // Builds a list whose first item has a creator record; the prefix also serves as the creator's
  // vuid, so the two creators differ in id as well as in avatar.
  auto listWith = [](LPCWSTR szPrefix, LPCWSTR szAvatar, CComPtr<IRkData>& spCreator) {
    CComPtr<IRkData> spList = MakeList(3, szPrefix);
    ItemAt(spList, 0)->InsertChild(nullptr, -1, &spCreator);
    spCreator->SetString(L"vuid", szPrefix);
    spCreator->SetString(L"avatar", szAvatar);
    return spList;
  };
  CComPtr<IRkData> spFirstCreator, spSecondCreator;
  CComPtr<IRkData> spFirst = listWith(L"a", L"http://pic.test/a.png", spFirstCreator);
  CComPtr<IRkData> spSecond = listWith(L"b", L"http://pic.test/b.png", spSecondCreator);
  // The first avatar takes 500 ms and the second comes at once, so the late answer arrives when
  // the other creator's picture is already shown.
  const std::wstring firstFile = Picture(L"http://pic.test/a.png", "a.png", 500);
  const std::wstring secondFile = Picture(L"http://pic.test/b.png", "b.png");
  auto shown = [this] {
    CComBSTR b;
    m_sport->GetUserImage()->GetImagePath(&b);
    return std::wstring(b.m_str ? b.m_str : L"");
  };
  ASSERT_EQ(Create(spFirst), TRUE);
  Wait(1);
  ASSERT_EQ(rk_record::Number(spFirstCreator, L"ImageDLing"), 1);
  m_sport->ResetChannelList(spSecond, 0, L"choice", &m_page, &m_panel, &m_provider, 6, FALSE);
  Wait(600);
  // A late answer that was wrongly accepted would have replaced this picture by now.
  EXPECT_EQ(shown(), secondFile);
  EXPECT_EQ(rk_record::Text(spFirstCreator, L"ImagePath"), L"");
  EXPECT_EQ(rk_record::Number(spFirstCreator, L"ImageDLing"), 0);
  m_sport->ResetChannelList(spFirst, 0, L"choice", &m_page, &m_panel, &m_provider, 6, FALSE);
  // The delay still applies to the first URL, so the second request needs more than 500 ms as
  // well.
  Wait(600);
  EXPECT_EQ(Requests(L"http://pic.test/a.png"), 2u);
  EXPECT_EQ(shown(), firstFile);
}

}  // namespace
}  // namespace lx::testing
