// The sport column: its player area beside a two-row poster grid, the
// bindings of a pooled column, the playing card the grid marks and the
// panel's page steps that come back to the column.
#include <gtest/gtest.h>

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
#include "pw/testing/PwTestDriver.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreTesting/PlayerHostTestSupport.h"
#include "tallow/ClientInfo.h"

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
  void OnShowColumnPanel(BOOL) override {}
  BOOL IsColumnLoading() override { return FALSE; }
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

class SportColumn : public PlayerHostFixture {
 protected:
  void SetUp() override {
    PlayerHostFixture::SetUp();
    Kiro_SetVideoStoreTab(L"choice");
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

}  // namespace
}  // namespace lx::testing
