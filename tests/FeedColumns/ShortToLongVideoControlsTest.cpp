// The short-to-long column: its share of the layout, the strip beside the
// player, the play command of each item, the step through the list (played
// once), the cover, the observer topics, the control window's full-programme
// click, the creator's avatar and the container it borrows and gives back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ColumnPanel/ColumnPanel.h"
#include "FeedColumns/FeedColumnTestSupport.h"
#include "FeedColumns/ShortToLongVideoControls.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "PosterCards/MovieTemplate.h"
#include "PosterCards/MoviesControls.h"
#include "dromel/PictureService.h"
#include "ClientServices/PicDataNode.h"
#include "Records/RkRecord.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "basalt/testing/AssertRecorder.h"
#include "mivobase/MivoBase.h"
#include "scrivo/LogSink.h"
#include "StoreTesting/LayoutAnswers.h"
#include "tallow/Config.h"

namespace lx::testing {
namespace {

using ShortToLongGeometry = lx::testing::VideoStoreFixture;

// Sends a window command (minimize 0xF020, restore 0xF120) to an element.
void SendSysCommand(IPwElement* pTo, LONG_PTR nCommand) {
  tagBaseArg arg;
  arg.uMsg = PwMsg::SysCommand;
  arg.nParam1 = nCommand;
  CComQIPtr<IPwMessageSupporter> sp(pTo);
  ASSERT_TRUE(sp);
  LRESULT lr = 0;
  BOOL handled = FALSE;
  sp->SendPwMessage(&arg, &handled, &lr);
}

TEST_F(ShortToLongGeometry, StripColumnsAndPlayerSizePerColumnCount) {
  struct Case {
    int nColumnCount;
    int nStripColumns;
    int nPlayerWidth;
    int nPlayerHeight;
  } cases[] = {
      {4, 1, 580, 382},  {5, 2, 580, 382},  {6, 2, 780, 438},  {7, 3, 780, 438},
      {8, 4, 780, 438},
      // The tables' zero entries: no strip and no player height.
      {3, 0, 580, 0},    {0, 0, 0, 0},      {9, 0, 1780, 0},
      // Beyond the tables: the nearest of 4 and 8.
      {-1, 1, 580, 382}, {100, 4, 780, 438},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nColumnCount);
    const CShortToLongVideoControls::Geometry g = CShortToLongVideoControls::GetGeometry(c.nColumnCount);
    EXPECT_EQ(g.nStripColumns, c.nStripColumns);
    EXPECT_EQ(g.nPlayerWidth, c.nPlayerWidth);
    EXPECT_EQ(g.nPlayerHeight, c.nPlayerHeight);
  }
}

class StlProvider : public FeedProviderDouble {
 public:
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
  std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
};

class StlHost : public FeedHostDouble {
 public:
  RECT limit{};
  void GetPlayerLimitRect(RECT* p) override {
    if (p) *p = limit;
  }
};

class ShortToLong : public FeedColumnFixture {
 protected:
  void SetUp() override {
    FeedColumnFixture::SetUp();
    m_panel.mode = 74;
    m_panel.name = L"短带长";
    business::SetCommonInfo(L"OfficialOrMore", L"OfficialOrMore");
    business::SetCommonInfo(L"hidewatchofficialpanel", L"hidewatchofficialpanel");
    CShortToLongVideoControls::ResetDefinition();
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, nullptr);
    lx_videostore::UnregisterHostCallback(m_hHost);
    m_hHost = lx_videostore::RegisterHostCallback(&m_stlHost);
    SetPropW(m_hMainDialog, kVideoStoreCallbackProp, m_hHost);
  }
  void TearDown() override {
    if (m_stl) m_stl->Destroy();
    m_stl.reset();
    FeedColumnFixture::TearDown();
  }
  BOOL Create(IRkData* pList, int nColumns = 6, FeedColumnPanelDouble* pPanel = nullptr) {
    if (m_stl) m_stl->Destroy();
    m_stl = std::make_unique<CShortToLongVideoControls>();
    m_stl->SetPlayerPool(&Pool());
    const BOOL b = m_stl->Create(m_spParent, pList, L"elsewhere", 4, pPanel ? pPanel : &m_panel, &m_page,
                                 &m_stlProvider, nColumns, 0);
    m_stl->SetStag(L"feeds.m74", L"tab0");
    return b;
  }
  // Timer 11 shows the column and plays its current item.
  // The page shown: timer 11 takes a container and plays the current item.
  void Start() {
    m_stl->OnSwitchChannelPage(TRUE);
    Wait(2100);
  }
  static std::wstring Tail(const std::wstring& cmd) {
    const size_t n = cmd.find(L"&playstatisic=");
    return n == std::wstring::npos ? L"" : cmd.substr(n + 14);
  }
  static size_t PlayStartReports() {
    size_t n = 0;
    for (const auto& r : Reports(12))
      if (r.rfind(L"cmd=1&", 0) == 0) ++n;
    return n;
  }
  std::vector<int> MarkedCards() const {
    std::vector<int> out;
    const auto& cards = m_stl->GetPosterStrip()->GetMovieTemplates();
    for (size_t i = 0; i < cards.size(); ++i)
      if (IPwElement* p = cards[i]->GetElement(CE_playingIcon); p && !Hidden(p)) out.push_back(static_cast<int>(i));
    return out;
  }
  static std::wstring Image(IPwElement* p) {
    CComBSTR b;
    if (CComQIPtr<IPwFrame> sp{p}) sp->GetImage(&b);
    return b.m_str ? b.m_str : L"";
  }
  CComPtr<IPwElement> FindIn(LPCWSTR name) {
    CComPtr<IPwElement> sp;
    if (m_stl && m_stl->GetElement()) m_stl->GetElement()->FindChild(name, &sp);
    return sp;
  }
  static std::wstring NameOf(IPwElement* p) {
    CComBSTR b;
    if (p) p->GetName(&b);
    return b.m_str ? b.m_str : L"";
  }

  StlProvider m_stlProvider;
  StlHost m_stlHost;
  std::unique_ptr<CShortToLongVideoControls> m_stl;
};

// Without a parent no layout is built: the frame's own check fires, and
// Create fails without a line of its own.
TEST_F(ShortToLong, CreateWithoutAParentFailsWithoutALineOfItsOwn) {
  lx::plat::LogCapture log;
  AssertRecorder asserts;
  m_stl = std::make_unique<CShortToLongVideoControls>();
  m_stl->SetPlayerPool(&Pool());
  EXPECT_EQ(m_stl->Create(nullptr, MakeList(2), L"elsewhere", 4, &m_panel, &m_page, &m_stlProvider, 6, 0), FALSE);
  EXPECT_EQ(m_stl->GetElement(), nullptr);
  EXPECT_EQ(asserts.records, (std::vector<AssertRecord>{{L"pParent", L"PwWrapper/JtPwFrame", 86}}));
  for (const auto& line : log.Lines())
    EXPECT_NE(line.function, L"CShortToLongVideoControls::Create") << lx::WideToUtf8(line.text);
}

// The cards' layout questions go to the provider of the column's last
// binding, Create's first, also of a binding without a list; none once the
// panel lets the column go.
TEST_F(ShortToLong, TheLayoutQuestionsGoToTheProviderOfTheLastBinding) {
  CComPtr<IRkData> spList = MakeList(8);
  ASSERT_TRUE(Create(spList));
  EXPECT_EQ(m_stl->GetMovieTemplateManager().lock(), m_stlProvider.m_spPool);
  ExpectLayoutAnswersFollowTheBindings(*m_stl, spList, &m_page, &m_panel, true);
}

TEST_F(ShortToLong, CreateShowsThePlayerFrameBeforeATwoRowStripAndTheDefaultPicture) {
  CComPtr<IRkData> spList = MakeList(8);
  ASSERT_EQ(Create(spList), TRUE);
  IPwElement* pRoot = m_stl->GetElement();
  ASSERT_NE(pRoot, nullptr);
  EXPECT_EQ(NameOf(pRoot), L"ShortToLongVideoControls");
  CComPtr<IPwElement> spFirst, spSecond;
  pRoot->GetChildAt(0, &spFirst);
  pRoot->GetChildAt(1, &spSecond);
  EXPECT_EQ(NameOf(spFirst), L"PlayerFrame");
  ASSERT_NE(m_stl->GetPosterStrip(), nullptr);
  EXPECT_EQ(spSecond.p, m_stl->GetPosterStrip()->GetElement()) << "the strip stands after the player";
  EXPECT_EQ(m_stl->GetPosterStrip()->GetRow(), 2);
  EXPECT_EQ(m_stl->GetPosterStrip()->GetMoviesList(), spList.p) << "card i is item i";
  EXPECT_FALSE(Hidden(m_stl->GetDefaultPic()));
  EXPECT_EQ(Image(m_stl->GetDefaultPic()), L"@lumenkitres:VideoStorePanel\\newFeeds\\default_bg.png");
  EXPECT_EQ(m_stl->GetPlayIndex(), 0);
  EXPECT_EQ(m_stl->GetChannelPageID(), CString(L"feeds")) << "the page's id wins over the argument";
  EXPECT_EQ(m_stl->GetColumnMode(), 74);
  EXPECT_EQ(m_stl->GetBoundColumnName(), CString(L"短带长"));
  EXPECT_EQ(m_stl->GetStag(), CString(L"feeds.m74.tab0"));
  EXPECT_TRUE(PlayCommands().empty()) << "creation plays nothing by itself";
}

// Showing the column is the page's: neither the delayed creation after Create
// nor the one after a binding tells the panel to show it.
TEST_F(ShortToLong, TheDelayedCreationDoesNotShowTheColumn) {
  CComPtr<IRkData> spList = MakeList(8);
  ASSERT_EQ(Create(spList), TRUE);
  Start();
  ASSERT_NE(m_stl->GetPlayerContainer(), nullptr) << "the delayed creation ran";
  ASSERT_TRUE(m_stl->ResetChannelList(spList, 0, L"feeds", &m_page, &m_panel, &m_stlProvider, 6, FALSE));
  m_stl->OnSwitchChannelPage(FALSE);
  m_stl->OnSwitchChannelPage(TRUE);
  Start();
  ASSERT_NE(m_stl->GetPlayerContainer(), nullptr);
  EXPECT_TRUE(m_panel.shows.empty());
}

TEST_F(ShortToLong, ThePlayerFrameAndTheStripFollowTheColumnCount) {
  struct Case {
    int columns;
    int width, height;
    size_t cards;  // two rows of k
  } cases[] = {{4, 580, 382, 2}, {5, 580, 382, 4}, {6, 780, 438, 4}, {7, 780, 438, 6}, {8, 780, 438, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    ASSERT_EQ(Create(MakeList(12), c.columns), TRUE);
    Start();
    SIZE sz{};
    m_stl->GetPlayerFrame()->GetSize(&sz);
    EXPECT_EQ(sz.cx, c.width);
    EXPECT_EQ(sz.cy, c.height);
    EXPECT_EQ(m_stl->GetPosterStrip()->GetMovieTemplates().size(), c.cards);
  }
}

TEST_F(ShortToLong, EachPlayCommandNamesTheEncodedVidTagAndPlace) {
  const std::wstring head = L"mivo://sso/videoid=";
  struct Case {
    const char* name;
    FeedItemFiller fill;
    std::wstring expected;  // empty: no command
  } cases[] = {
      {"vid", {}, L"mivo://sso/videoid=v0&stag=feeds.m74.tab0.columnplay&trailer=1&defn=hd&CPListIndex=1&clearadcount=1"},
      {"the vid is encoded", [](int, IRkData* p) { p->SetString(L"vid", L"a&b=c#d"); },
       L"mivo://sso/videoid=a%26b%3Dc%23d&stag=feeds.m74.tab0.columnplay&trailer=1&defn=hd&CPListIndex=1"
       L"&clearadcount=1"},
      {"no vid", [](int, IRkData* p) { p->SetString(L"vid", L""); }, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ClearSorrelCallLog();
    lx::plat::ClearStatisticReports();
    auto fill = c.fill;
    ASSERT_TRUE(Create(MakeList(3, [fill](int i, IRkData* p) {
      if (i == 0 && fill) fill(i, p);
    })));
    Start();
    const auto heads = Heads();
    if (c.expected.empty()) {
      EXPECT_TRUE(heads.empty());
      EXPECT_EQ(PlayStartReports(), 1u) << "the play start goes out before the command is made";
    } else {
      ASSERT_EQ(heads.size(), 1u);
      EXPECT_EQ(heads[0], c.expected);
      EXPECT_EQ(PlayStartReports(), 1u);
      // The statistics are form-encoded whole and carry the auto-play marks.
      const std::wstring tail = Tail(PlayCommands()[0]);
      EXPECT_EQ(tail.find(L'&'), std::wstring::npos) << lx::WideToUtf8(tail);
      const std::wstring decoded = base::UrlDecode(tail.c_str(), 65001).GetString();
      EXPECT_NE(decoded.find(L"&is_auto_play=1&auto_type=focus&play_scene=column_player"), std::wstring::npos)
          << lx::WideToUtf8(decoded);
    }
  }
}

TEST_F(ShortToLong, OfflineNothingPlaysButThePlayStartIsReported) {
  ASSERT_TRUE(Create(MakeList(3)));
  lx::plat::SetOnLine(false);
  Start();
  lx::plat::SetOnLine(true);
  EXPECT_TRUE(PlayCommands().empty());
  EXPECT_EQ(PlayStartReports(), 1u);
  EXPECT_TRUE(m_stl->IsClearAdCountPending()) << "the mark waits for a command that goes out";
}

TEST_F(ShortToLong, TheListPlaysOnceInOrderWithItsMarks) {
  ASSERT_TRUE(Create(MakeList(3)));
  Start();
  m_stl->OnPlayerNextClick(1);
  m_stl->OnPlayerNextClick(1);
  m_stl->OnPlayerNextClick(1);  // past the last: stops
  EXPECT_EQ(m_stl->GetPlayIndex(), 3);
  m_stl->OnPlayerNextClick(1);
  EXPECT_EQ(m_stl->GetPlayIndex(), 4) << "stays stopped";
  m_stl->PlayItemAt(3, 0);  // not below the count
  m_stl->PlayItemAt(1, 0);
  struct Case {
    const wchar_t* index;
    bool clearAd;
    const wchar_t* autoType;
  } cases[] = {{L"&CPListIndex=1", true, L"auto_type=focus"},
               {L"&CPListIndex=2", false, L"auto_type=next_video"},
               {L"&CPListIndex=3", false, L"auto_type=next_video"},
               {L"&CPListIndex=2", false, L"auto_type=focus"}};
  const auto cmds = PlayCommands();
  ASSERT_EQ(cmds.size(), std::size(cases));
  for (size_t i = 0; i < cmds.size(); ++i) {
    SCOPED_TRACE(i);
    const std::wstring h = Head(cmds[i]);
    EXPECT_NE(h.find(cases[i].index), std::wstring::npos) << lx::WideToUtf8(h);
    EXPECT_EQ(h.find(L"&clearadcount=1") != std::wstring::npos, cases[i].clearAd);
    const std::wstring decoded = base::UrlDecode(Tail(cmds[i]).c_str(), 65001).GetString();
    EXPECT_NE(decoded.find(cases[i].autoType), std::wstring::npos) << lx::WideToUtf8(decoded);
  }
  EXPECT_EQ(PlayStartReports(), 4u) << "once per item in a row: item 2 again is reported again";
}

// A place below 0 holds no item: the step to it stops the playing video and
// plays nothing, and the next step from there plays item 0.
TEST_F(ShortToLong, APlaceBelowZeroStopsThePlayAndTheNextStepPlaysItemZero) {
  ASSERT_TRUE(Create(MakeList(3)));
  Start();
  m_stl->OnPlayerNextClick(1);
  ASSERT_EQ(PlayCommands().size(), 2u);
  ASSERT_EQ(m_stl->IsColumnPlayerPlaying(), TRUE);
  m_stl->PlayItemAt(-1, 0);
  EXPECT_EQ(m_stl->GetPlayIndex(), -1);
  EXPECT_EQ(PlayCommands().size(), 2u);
  EXPECT_EQ(m_stl->IsColumnPlayerPlaying(), FALSE);
  m_stl->OnPlayerNextClick(1);
  EXPECT_EQ(m_stl->GetPlayIndex(), 0);
  ASSERT_EQ(PlayCommands().size(), 3u);
  EXPECT_NE(Head(PlayCommands().back()).find(L"&CPListIndex=1"), std::wstring::npos);
  // Replaying the place -1 stops item 0 and plays nothing either.
  ASSERT_EQ(m_stl->IsColumnPlayerPlaying(), TRUE);
  m_stl->SetPlayIndex(-1);
  m_stl->OnPlayerNextClick(0);
  EXPECT_EQ(m_stl->GetPlayIndex(), -1);
  EXPECT_EQ(PlayCommands().size(), 3u);
  EXPECT_EQ(m_stl->IsColumnPlayerPlaying(), FALSE);
}

TEST_F(ShortToLong, TheStripMarksThePlayingCardAndClearsEveryMarkAtTheEnd) {
  ASSERT_TRUE(Create(MakeList(2)));
  Start();
  EXPECT_EQ(MarkedCards(), std::vector<int>{0});
  // The marked card shows its playing icon, the other not.
  const auto& cards = m_stl->GetPosterStrip()->GetMovieTemplates();
  ASSERT_EQ(cards.size(), 2u);
  ASSERT_NE(cards[0]->GetElement(CE_playingIcon), nullptr);
  EXPECT_FALSE(Hidden(cards[0]->GetElement(CE_playingIcon)));
  EXPECT_TRUE(Hidden(cards[1]->GetElement(CE_playingIcon)));
  m_stl->OnPlayerNextClick(1);
  EXPECT_EQ(MarkedCards(), std::vector<int>{1});
  m_stl->OnPlayerNextClick(1);
  EXPECT_TRUE(MarkedCards().empty());
  const size_t n = PlayCommands().size();
  lx::testing::Click(FindIn(L"PlayerCtrlContainer"));
  Pump();
  EXPECT_EQ(PlayCommands().size(), n) << "the cover click has no item past the end";
  ASSERT_FALSE(UserActions().empty());
  EXPECT_EQ(UserActions().back(), L"点击封面图进行播放");
}

// A panel that counts the page turns the strip asks for.
class TurningStlPanel : public FeedColumnPanelDouble {
 public:
  int turns = 0;
  void TurnColumnPage(BOOL, BOOL) override { ++turns; }
};

TEST_F(ShortToLong, TheEndOfTheListTurnsNoPageAndTheFirstPagePlaysItemZero) {
  TurningStlPanel panel;
  panel.mode = 74;
  panel.name = L"短带长";
  ASSERT_TRUE(Create(MakeList(3), 6, &panel));
  Start();
  ASSERT_EQ(m_stl->GetPosterStrip()->GetMovieTemplates().size(), 3u);
  m_stl->OnPlayerNextClick(1);
  m_stl->OnPlayerNextClick(1);
  ASSERT_EQ(PlayCommands().size(), 3u);
  m_stl->OnPlayerNextClick(1);
  EXPECT_EQ(panel.turns, 0) << "past the last item no page is asked for";
  EXPECT_TRUE(MarkedCards().empty());
  EXPECT_EQ(PlayCommands().size(), 3u);
  // The panel's paging back to its first page plays item 0.
  m_stl->ResetFirstPage(0);
  EXPECT_EQ(m_stl->GetPlayIndex(), 0);
  ASSERT_EQ(PlayCommands().size(), 4u);
  EXPECT_NE(Head(PlayCommands().back()).find(L"&CPListIndex=1"), std::wstring::npos);
  EXPECT_EQ(MarkedCards(), std::vector<int>{0});
  m_stl->Destroy();
  m_stl.reset();
}

// The page of a real column panel: the column in view, the cards from the
// test's pool.
class StlPanelPage : public FeedPageDouble {
 public:
  explicit StlPanelPage(std::weak_ptr<CMovieTemplateManager> wpPool) : m_wpPool(std::move(wpPool)) {}
  BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_wpPool; }

 private:
  std::weak_ptr<CMovieTemplateManager> m_wpPool;
};

// The column in a real mode-74 column panel at six layout columns, playing
// the first of its items.
class ShortToLongInPanel : public ShortToLong {
 protected:
  CShortToLongVideoControls* MakePlayingPanel(int nItems) {
    lx::plat::ClearSorrelCallLog();
    CComPtr<IPwElement> spStack;
    if (FAILED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &spStack.p)) ||
        FAILED(spStack->Create(m_spParent, nullptr)))
      return nullptr;
    MakeList(nItems);
    m_panelPage = std::make_unique<StlPanelPage>(m_stlProvider.m_spPool);
    m_panel = std::make_unique<CColumnPanel>();
    if (!m_panel->Create(spStack, m_spModule, L"feeds", 74, m_panelPage.get(), 6, 0, L"feeds.m74", 0, nullptr))
      return nullptr;
    m_panel->GetRootFrame()->SetHidden(FALSE);
    auto* pStl = lx::testing::ContentOf<CShortToLongVideoControls>(*m_panel);
    if (!pStl) return nullptr;
    pStl->SetPlayerPool(&Pool());
    pStl->OnSwitchChannelPage(TRUE);
    Wait(2100);
    return pStl;
  }
  void DropPanel() {
    if (m_panel) m_panel->Destroy();
    m_panel.reset();
    m_panelPage.reset();
  }
  void TearDown() override {
    DropPanel();
    ShortToLong::TearDown();
  }

  std::unique_ptr<StlPanelPage> m_panelPage;
  std::unique_ptr<CColumnPanel> m_panel;
};

// In a real column panel the end of the list leaves the column stopped on
// its page: nothing plays again, the strip and the panel keep their offset
// and no card is marked. A page asked for here would start the column over
// at item 0.
TEST_F(ShortToLongInPanel, TheEndOfTheListStaysStoppedOnItsPage) {
  for (const int nItems : {3, 4}) {
    SCOPED_TRACE(nItems);
    CShortToLongVideoControls* pStl = MakePlayingPanel(nItems);
    ASSERT_NE(pStl, nullptr);
    CColumnPanel* panel = m_panel.get();
    ASSERT_EQ(PlayCommands().size(), 1u);
    for (int i = 1; i < nItems; ++i) pStl->OnPlayerNextClick(1);
    ASSERT_EQ(PlayCommands().size(), static_cast<size_t>(nItems));
    const LONG lOffset = pStl->GetPosterStrip()->GetOffsetIndex();
    const int nPanelOffset = panel->GetOffsetIndex();
    pStl->OnPlayerNextClick(1);
    Wait(5000);
    EXPECT_EQ(PlayCommands().size(), static_cast<size_t>(nItems)) << "nothing plays again";
    EXPECT_EQ(pStl->GetPlayIndex(), nItems) << "the column stays past its last item";
    EXPECT_EQ(pStl->GetPosterStrip()->GetOffsetIndex(), lOffset);
    EXPECT_EQ(panel->GetOffsetIndex(), nPanelOffset);
    const auto& cards = pStl->GetPosterStrip()->GetMovieTemplates();
    EXPECT_TRUE(std::none_of(cards.begin(), cards.end(), [](const auto& sp) {
      IPwElement* p = sp->GetElement(CE_playingIcon);
      return p && !Hidden(p);
    })) << "no card is marked";
    DropPanel();
  }
}

// In a real column panel the strip follows the playing item page by page:
// the item after the shown page turns the strip once (4 cards a page at six
// layout columns, the last page ends at the last item) and its card is
// marked.
TEST_F(ShortToLongInPanel, TheStripFollowsThePlayingItemPageByPage) {
  CShortToLongVideoControls* pStl = MakePlayingPanel(9);
  ASSERT_NE(pStl, nullptr);
  CColumnPanel* panel = m_panel.get();
  const auto marked = [&] {
    std::vector<int> v;
    const auto& cards = pStl->GetPosterStrip()->GetMovieTemplates();
    for (size_t i = 0; i < cards.size(); ++i)
      if (IPwElement* p = cards[i]->GetElement(CE_playingIcon); p && !Hidden(p)) v.push_back(static_cast<int>(i));
    return v;
  };
  const int offsets[] = {0, 0, 0, 0, 4, 4, 4, 4, 5};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    if (i > 0) pStl->OnPlayerNextClick(1);
    ASSERT_EQ(PlayCommands().size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(pStl->GetPlayIndex(), i);
    EXPECT_EQ(pStl->GetPosterStrip()->GetOffsetIndex(), offsets[i]);
    EXPECT_EQ(panel->GetOffsetIndex(), offsets[i]);
    EXPECT_EQ(marked(), std::vector<int>{i - offsets[i]});
  }
}

TEST_F(ShortToLong, AUserPauseIsPlayedAgainAtOnceAndTheControlsHideWithThePlayerWindow) {
  ASSERT_TRUE(Create(MakeList(3)));
  Start();
  CColumnPlayerContainer* pContainer = m_stl->GetPlayerContainer();
  ASSERT_NE(pContainer, nullptr);
  auto* pCtrl = static_cast<RecordingNewerWnd*>(pContainer->GetNewerCtrlWnd(kCtrlShortToLong));
  ASSERT_NE(pCtrl, nullptr);
  CComPtr<IPwElement> spCtrlContainer = FindIn(L"PlayerCtrlContainer");
  ASSERT_TRUE(spCtrlContainer);
  EXPECT_FALSE(Hidden(spCtrlContainer));
  CComPtr<IPwElement> spTop = m_stl->GetElement();
  for (CComPtr<IPwElement> spUp; SUCCEEDED(spTop->GetParent(&spUp)) && spUp; spUp.Release()) spTop = spUp;
  auto send = [&](LONG_PTR nCommand) {
    SendSysCommand(spTop, nCommand);
    Pump();
  };
  // Paused by the user: a restore plays the item again at once, not a
  // second later.
  pCtrl->pausedByUser = TRUE;
  pContainer->GetPlayer()->Pause();
  Pump();
  lx::plat::ClearSorrelCallLog();
  send(0xF120);
  ASSERT_EQ(PlayCommands().size(), 1u);
  EXPECT_NE(Head(PlayCommands()[0]).find(L"&CPListIndex=1"), std::wstring::npos);
  // Stopped and minimized, then the control window alone shows: the next
  // check hides the cover's controls until the player window is back.
  pCtrl->pausedByUser = FALSE;
  pContainer->GetPlayer()->Stop();
  Pump();
  send(0xF020);
  ASSERT_EQ(pContainer->IsPlayerShown(), 0);
  pCtrl->ShowWindowEx(4);
  lx::plat::ClearSorrelCallLog();
  send(0xF120);
  EXPECT_TRUE(PlayCommands().empty());
  EXPECT_TRUE(Hidden(spCtrlContainer));
  Wait(1001);
  ASSERT_EQ(PlayCommands().size(), 1u);
  EXPECT_EQ(pContainer->IsPlayerShown(), 1);
  EXPECT_FALSE(Hidden(spCtrlContainer));
}

TEST_F(ShortToLong, APlayingPlayerIsNotSentItsCommandAgain) {
  ASSERT_TRUE(Create(MakeList(3)));
  Start();
  ASSERT_EQ(PlayCommands().size(), 1u);
  ASSERT_EQ(m_stl->IsColumnPlayerPlaying(), TRUE);
  // Restore, a shown page and the main player's stop each check again.
  m_stl->OnSwitchChannelPage(TRUE);
  m_stl->Observe(CComBSTR(L"MainPlayerStoped"), nullptr, 0);
  Wait(2500);
  EXPECT_EQ(PlayCommands().size(), 1u);
  // Stopped, the same checks play the current item again.
  lx::plat::ClearSorrelCallLog();
  m_stl->Observe(CComBSTR(L"MainPlayerPlayed"), nullptr, 0);
  ASSERT_EQ(m_stl->IsColumnPlayerPlaying(), FALSE);
  m_stl->Observe(CComBSTR(L"MainPlayerStoped"), nullptr, 0);
  Wait(2100);
  ASSERT_EQ(PlayCommands().size(), 1u);
  EXPECT_NE(Head(PlayCommands()[0]).find(L"&CPListIndex=1"), std::wstring::npos);
}

TEST_F(ShortToLong, MinimizingStopsTheVideoAndRestoringPlaysItAgainAfterASecond) {
  ASSERT_TRUE(Create(MakeList(3)));
  Start();
  ASSERT_EQ(m_stl->IsColumnPlayerPlaying(), TRUE);
  CComPtr<IPwElement> spTop = m_stl->GetElement();
  for (CComPtr<IPwElement> spUp; SUCCEEDED(spTop->GetParent(&spUp)) && spUp; spUp.Release()) spTop = spUp;
  auto send = [&](IPwElement* pTo, LONG_PTR nCommand) {
    SendSysCommand(pTo, nCommand);
    Pump();
  };
  send(FindIn(L"imgMovie"), 0xF020);
  EXPECT_EQ(m_stl->IsColumnPlayerPlaying(), TRUE) << "another element's command changes nothing";
  send(spTop, 0xF020);
  EXPECT_EQ(m_stl->IsColumnPlayerPlaying(), FALSE);
  lx::plat::ClearSorrelCallLog();
  send(spTop, 0xF120);
  Wait(999);
  EXPECT_TRUE(PlayCommands().empty());
  Wait(2);
  ASSERT_EQ(PlayCommands().size(), 1u);
  EXPECT_NE(Head(PlayCommands()[0]).find(L"&CPListIndex=1"), std::wstring::npos);
}

TEST_F(ShortToLong, ABusyPanelRefusesEverySteps) {
  ASSERT_TRUE(Create(MakeList(4)));
  Start();
  const size_t n = PlayCommands().size();
  m_panel.loading = TRUE;
  m_stl->OnPlayerNextClick(1);
  m_stl->OnPlayerNextClick(0);
  m_stl->PlayItemAt(2, 0);
  EXPECT_EQ(PlayCommands().size(), n);
  EXPECT_EQ(m_stl->GetPlayIndex(), 0);
  m_panel.loading = FALSE;
  m_stl->OnPlayerNextClick(0);
  ASSERT_EQ(PlayCommands().size(), n + 1) << "0 plays the current item again";
  EXPECT_NE(Head(PlayCommands().back()).find(L"&CPListIndex=1"), std::wstring::npos);
}

TEST_F(ShortToLong, TheTopicsPauseAndGiveBackAsTheirTabSays) {
  struct Case {
    const char* name;
    const wchar_t* topic;
    const wchar_t* tab;
    bool keepsContainer;
  } cases[] = {
      {"another tab", L"OnVideoStoreTabSwitch", L"tv", false},
      {"its own tab", L"OnVideoStoreTabSwitch", L"feeds", true},
      {"a channel list", L"OnSwitchChannelList", L"feeds", false},
      {"the main player", L"MainPlayerPlayed", L"feeds", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kiro_SetVideoStoreTab(L"feeds");
    ASSERT_TRUE(Create(MakeList(3)));
    Start();
    CColumnPlayerContainer* pContainer = m_stl->GetPlayerContainer();
    ASSERT_NE(pContainer, nullptr);
    ASSERT_EQ(m_stl->IsColumnPlayerPlaying(), TRUE);
    Kiro_SetVideoStoreTab(c.tab);
    m_stl->Observe(CComBSTR(c.topic), nullptr, 0);
    EXPECT_EQ(m_stl->IsColumnPlayerPlaying(), FALSE) << "the player stops first";
    EXPECT_EQ(m_stl->GetPlayerContainer() != nullptr, c.keepsContainer);
    if (!c.keepsContainer) {
      EXPECT_EQ(pContainer->IsPlayerShown(), 0) << "a container given back shows nothing";
    }
  }
}

TEST_F(ShortToLong, AFormatChangeOfTheMainPlayerPausesOnlyWhenTheColumnMayNotPlay) {
  struct Case {
    const char* name;
    BOOL refusal;
    const wchar_t* tab;
    BOOL playing;
  } cases[] = {
      {"may play", FALSE, L"feeds", TRUE},
      {"the host is busy", TRUE, L"feeds", FALSE},
      {"another tab", TRUE, L"tv", TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_stlHost.refusal = FALSE;
    Kiro_SetVideoStoreTab(L"feeds");
    ASSERT_TRUE(Create(MakeList(2)));
    Start();
    ASSERT_EQ(m_stl->IsColumnPlayerPlaying(), TRUE);
    CColumnPlayerContainer* pContainer = m_stl->GetPlayerContainer();
    ASSERT_NE(pContainer, nullptr);
    m_stlHost.refusal = c.refusal;
    Kiro_SetVideoStoreTab(c.tab);
    lx::plat::ClearSorrelCallLog();
    lx::plat::LogCapture log;
    m_stl->Observe(CComBSTR(L"OnMainPlayerFormatChange"), nullptr, 0);
    EXPECT_EQ(m_stl->IsColumnPlayerPlaying(), c.playing);
    const auto calls = lx::plat::SorrelCallLog();
    const bool paused = !c.playing;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), L"Pause"), paused ? 1 : 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), L"Stop"), 0) << "the player is paused, not stopped";
    EXPECT_EQ(log.Count(L"OnMainPlayerFormatChange, pause column player, not can play"), paused ? 1u : 0u);
    // A paused player stays in its container, which stays shown.
    EXPECT_EQ(m_stl->GetPlayerContainer(), pContainer);
    EXPECT_EQ(pContainer->IsPlayerShown(), 1);
    if (paused) {
      ASSERT_NE(pContainer->GetPlayer(), nullptr);
      LONG lState = 0;
      pContainer->GetPlayer()->GetPlayState(&lState);
      EXPECT_EQ(lState, 2);
    }
  }
  m_stlHost.refusal = FALSE;
}

TEST_F(ShortToLong, TheMainPlayersStopRetriesOnlyInView) {
  struct Case {
    BOOL inView;
    size_t plays;
  } cases[] = {{TRUE, 2}, {FALSE, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inView);
    lx::plat::ClearSorrelCallLog();
    m_stlProvider.inView = TRUE;
    ASSERT_TRUE(Create(MakeList(3)));
    Start();
    m_stl->Observe(CComBSTR(L"MainPlayerPlayed"), nullptr, 0);
    m_stlProvider.inView = c.inView;
    m_stl->Observe(CComBSTR(L"MainPlayerStoped"), nullptr, 0);
    Wait(2100);
    EXPECT_EQ(PlayCommands().size(), c.plays);
  }
}

TEST_F(ShortToLong, TheFullProgrammeClickReportsAndRunsTheEncodedCommand) {
  struct Case {
    const char* name;
    int kind;
    const wchar_t* cid;
    const wchar_t* report;  // null: none
    const wchar_t* command;  // null: none
  } cases[] = {
      {"play area", 2, L"c0", L"点击播放区域开始播放", L"mivo://sso/vbarid=c0&stag=feeds.m74.tab0&playstatisic="},
      {"full-play button", 3, L"c0", L"点击播放区正片按钮", L"mivo://sso/vbarid=c0&stag=feeds.m74.tab0&playstatisic="},
      {"another kind", 5, L"c0", nullptr, L"mivo://sso/vbarid=c0&stag=feeds.m74.tab0&playstatisic="},
      {"the cid is encoded", 2, L"x&y=1", L"点击播放区域开始播放",
       L"mivo://sso/vbarid=x%26y%3D1&stag=feeds.m74.tab0&playstatisic="},
      {"no cid", 3, L"", L"点击播放区正片按钮", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    const std::wstring cid = c.cid;
    ASSERT_TRUE(Create(MakeList(2, [cid](int i, IRkData* p) {
      if (i == 0) p->SetString(L"cid", cid.c_str());
    })));
    m_stl->OnWatchOfficialClick(c.kind);
    const auto actions = UserActions();
    if (c.report) {
      ASSERT_EQ(actions.size(), 1u);
      EXPECT_EQ(actions[0], c.report);
      const std::vector<std::wstring> texts = lx::plat::StatisticReports().back().texts;
      ASSERT_GE(texts.size(), 3u);
      EXPECT_EQ(texts[2], L"短带长") << "the column's name is the third text";
    } else {
      EXPECT_TRUE(actions.empty());
    }
    const auto cmds = lx::plat::OpenMivoCommands();
    if (c.command) {
      ASSERT_EQ(cmds.size(), 1u);
      EXPECT_EQ(cmds[0], c.command);
    } else {
      EXPECT_TRUE(cmds.empty());
    }
  }
}

TEST_F(ShortToLong, TheTopLimitLiesBelowTheHostsBandOrAt94) {
  struct Case {
    LONG top;
    int limit;
  } cases[] = {{50, 94}, {51, 54}, {80, 83}, {99, 102}, {100, 94}, {0, 94}};
  ASSERT_TRUE(Create(MakeList(2)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    m_stlHost.limit = RECT{0, c.top, 100, c.top + 10};
    EXPECT_EQ(m_stl->GetTopLimit(), c.limit);
  }
}

TEST_F(ShortToLong, LoggingInAsksForTheShownCreatorOnlyWithAVuid) {
  struct Case {
    const wchar_t* vuid;
    size_t queries;
  } cases[] = {{L"", 0}, {L"u9", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.vuid));
    const std::wstring vuid = c.vuid;
    ASSERT_TRUE(Create(MakeList(2, [vuid](int i, IRkData* p) {
      CComPtr<IRkData> spUser;
      p->GetChildAt(0, &spUser);
      spUser->SetString(L"vuid", vuid.c_str());
    })));
    const size_t before = lx::plat::SubscriptionCalls().size();
    m_stl->OnLoginApp(3, nullptr);
    const auto calls = lx::plat::SubscriptionCalls();
    ASSERT_EQ(calls.size() - before, c.queries);
    if (c.queries) {
      EXPECT_EQ(calls.back(), L"CheckFollowUser u9");
    }
    m_stl->OnLoginApp(0, nullptr);
    EXPECT_EQ(lx::plat::SubscriptionCalls().size(), calls.size()) << "logging out asks nothing";
  }
}

class ShortToLongPictures : public ShortToLong {
 protected:
  void SetUp() override {
    ShortToLong::SetUp();
    m_dir = std::filesystem::temp_directory_path() / ("stl-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    lx::plat::SetPictureFolder(m_dir.wstring());
  }
  void TearDown() override {
    ShortToLong::TearDown();
    lx::plat::ResetPictureService();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  std::wstring File(const char* name, const char* bytes) {
    const std::filesystem::path p = m_dir / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.wstring();
  }
  std::filesystem::path m_dir;
};

TEST_F(ShortToLongPictures, TheCoverShowsWhenItsAnswerIsForTheShownItem) {
  const std::wstring good = File("cover0.png", "PNG");
  lx::plat::SetPictureFile(L"https://pic.test/cover0.jpg", good);
  lx::plat::SetPictureFile(L"https://pic.test/cover1.jpg", File("cover1.png", "PNG"));
  CComPtr<IRkData> spList = MakeList(3, [](int i, IRkData* p) {
    p->SetString(L"new_pic_hz", (L"https://pic.test/cover" + std::to_wstring(i) + L".jpg").c_str());
    // The strip's cards ask for their own picture, which the service
    // refuses: the covers come from the column's requests.
    p->SetString(L"pic_640_360", L"card");
  });
  ASSERT_TRUE(Create(spList));
  EXPECT_FALSE(Hidden(m_stl->GetDefaultPic())) << "the default shows until the answer";
  Wait(10);
  EXPECT_EQ(Image(m_stl->GetMovieImage()), good);
  EXPECT_TRUE(Hidden(m_stl->GetDefaultPic()));
  // Item 1's answer comes after item 2 became the shown one: ignored.
  lx::plat::SetPictureDelay(L"https://pic.test/cover1.jpg", 500);
  m_panel.loading = FALSE;
  m_stl->PlayItemAt(1, 0);
  m_stl->PlayItemAt(2, 0);
  Wait(600);
  EXPECT_EQ(Image(m_stl->GetMovieImage()), L"") << "item 2's cover never came";
  EXPECT_FALSE(Hidden(m_stl->GetDefaultPic()));
  CComPtr<IRkData> spItem1;
  spList->GetChildAt(1, &spItem1);
  EXPECT_FALSE(rk_record::Text(spItem1, L"ImagePath").IsEmpty()) << "the item keeps its file for later";
}

// A good cover is kept on the item that asked, shown or not, and shows when
// that item comes back; a failed one clears the item's mark, so the cover is
// asked for again when the item plays next, the default picture meanwhile.
TEST_F(ShortToLongPictures, AnAnswerEndsTheCoversWaitAndOnlyAFailedOneIsAskedAgain) {
  struct Case {
    const char* name;
    bool good;
    bool movedOn;  // another item shows when the answer comes
    int pending;
  } cases[] = {
      {"good, still shown", true, false, 0},
      {"good, another item shows", true, true, 0},
      {"failed, still shown", false, false, 0},
      {"failed, another item shows", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring file = c.good ? File("cover1.png", "PNG") : File("empty1.png", "");
    lx::plat::SetPictureFile(L"https://pic.test/cover1.jpg", file);
    lx::plat::SetPictureDelay(L"https://pic.test/cover1.jpg", 100);
    const auto asked = [] {
      size_t n = 0;
      for (const auto& url : lx::plat::PictureRequests()) n += url == L"https://pic.test/cover1.jpg";
      return n;
    };
    CComPtr<IRkData> spList = MakeList(3, [](int i, IRkData* p) {
      p->SetString(L"new_pic_hz", (L"https://pic.test/cover" + std::to_wstring(i) + L".jpg").c_str());
      p->SetString(L"pic_640_360", L"card");
    });
    ASSERT_TRUE(Create(spList));
    Wait(10);
    m_panel.loading = FALSE;
    m_stl->PlayItemAt(1, 0);
    if (c.movedOn) m_stl->PlayItemAt(2, 0);
    Wait(200);
    CComPtr<IRkData> spItem1;
    spList->GetChildAt(1, &spItem1);
    EXPECT_EQ(rk_record::Number(spItem1, L"ImageDLing"), c.pending);
    EXPECT_EQ(rk_record::Text(spItem1, L"ImagePath"), CString(c.good ? file.c_str() : L""));
    const size_t before = asked();
    m_stl->PlayItemAt(1, 0);
    Wait(200);
    EXPECT_EQ(asked(), before + (c.good ? 0 : 1)) << "shown again";
    EXPECT_EQ(Image(m_stl->GetMovieImage()), c.good ? file : std::wstring());
    EXPECT_EQ(Hidden(m_stl->GetDefaultPic()), c.good);
  }
}

// A cover the service has at hand is stored and shown at once; the item is
// marked as asked like for any request the service took.
TEST_F(ShortToLongPictures, ACoverAnsweredAtOnceIsShownAndMarksTheItem) {
  const std::wstring file = File("same.png", "PNG");
  lx::plat::SetPictureFile(L"https://pic.test/same.jpg", file);
  CComPtr<IRkData> spList = MakeList(3, [](int i, IRkData* p) {
    p->SetString(L"new_pic_hz", L"https://pic.test/same.jpg");
    p->SetString(L"pic_640_360", L"card");
  });
  ASSERT_TRUE(Create(spList));
  Wait(10);
  CComPtr<IRkData> spItem0, spItem1;
  spList->GetChildAt(0, &spItem0);
  spList->GetChildAt(1, &spItem1);
  ASSERT_EQ(rk_record::Text(spItem0, L"ImagePath"), CString(file.c_str())) << "the first one is downloaded";
  m_panel.loading = FALSE;
  m_stl->PlayItemAt(1, 0);
  EXPECT_EQ(rk_record::Text(spItem1, L"ImagePath"), CString(file.c_str()));
  EXPECT_EQ(rk_record::Number(spItem1, L"ImageDLing"), 1);
  EXPECT_EQ(Image(m_stl->GetMovieImage()), file);
}

// While the item's picture is under way, the column's or a card's, the cover
// shows the default picture and asks nothing; the next load shows the file
// the answer stored.
TEST_F(ShortToLongPictures, WhileTheItemsPictureIsUnderWayTheCoverAsksNothing) {
  const std::wstring file = File("cover0.png", "PNG");
  lx::plat::SetPictureFile(L"https://pic.test/cover0.jpg", file);
  const auto asked = [] {
    size_t n = 0;
    for (const auto& url : lx::plat::PictureRequests()) n += url == L"https://pic.test/cover0.jpg";
    return n;
  };
  CComPtr<IRkData> spList = MakeList(2, [](int i, IRkData* p) {
    p->SetString(L"new_pic_hz", (L"https://pic.test/cover" + std::to_wstring(i) + L".jpg").c_str());
    p->SetString(L"pic_640_360", L"card");
  });
  ASSERT_TRUE(Create(spList));
  Wait(10);
  ASSERT_EQ(Image(m_stl->GetMovieImage()), file);
  const size_t before = asked();
  // Another download of the item's picture starts (a card's, say).
  CComPtr<IRkData> spItem;
  spList->GetChildAt(0, &spItem);
  spItem->SetString(L"ImagePath", L"");
  spItem->SetInt(L"ImageDLing", 1);
  m_stl->OnSwitchChannelPage(FALSE);
  Wait(10);
  EXPECT_EQ(asked(), before) << "no second request while the item is marked";
  EXPECT_FALSE(Hidden(m_stl->GetDefaultPic()));
  EXPECT_EQ(Image(m_stl->GetMovieImage()), L"");
  // That download ends and stores its file: the next load shows it.
  spItem->SetInt(L"ImageDLing", 0);
  spItem->SetString(L"ImagePath", file.c_str());
  m_stl->OnSwitchChannelPage(FALSE);
  EXPECT_EQ(Image(m_stl->GetMovieImage()), file);
  EXPECT_TRUE(Hidden(m_stl->GetDefaultPic()));
  EXPECT_EQ(asked(), before);
}

// Any answer ends the avatar's pending mark; a good one is kept and not asked
// for again when the record is filled in again, a failed one is asked again.
TEST_F(ShortToLongPictures, AnAnswerEndsTheAvatarsWaitAndOnlyAFailedOneIsAskedAgain) {
  struct Case {
    const char* name;
    const wchar_t* avatarUrl;   // on the record
    const wchar_t* answeredAs;  // the URL the service knows
    bool good;
    int pending;
    bool stored;
  } cases[] = {
      {"good", L"https://pic.test/a.jpg", L"https://pic.test/a.jpg", true, 0, true},
      {"letter case differs", L"https://pic.test/B.jpg", L"https://pic.test/B.jpg", true, 0, true},
      {"failed", L"https://pic.test/c.jpg", L"https://pic.test/c.jpg", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetPictureFile(c.answeredAs, c.good ? File("avatar.png", "PNG") : File("empty.png", ""));
    const std::wstring url = c.avatarUrl;
    CComPtr<IRkData> spList = MakeList(2, [url](int i, IRkData* p) {
      CComPtr<IRkData> spUser;
      p->GetChildAt(0, &spUser);
      spUser->SetString(L"avatar", url.c_str());
    });
    ASSERT_TRUE(Create(spList));
    CComPtr<IRkData> spItem, spUser;
    spList->GetChildAt(0, &spItem);
    spItem->GetChildAt(0, &spUser);
    EXPECT_EQ(rk_record::Number(spUser, L"ImageDLing"), 1);
    Pump();
    EXPECT_EQ(rk_record::Number(spUser, L"ImageDLing"), c.pending);
    EXPECT_EQ(!rk_record::Text(spUser, L"ImagePath").IsEmpty(), c.stored);
    const auto asked = [&] {
      size_t n = 0;
      for (const auto& u : lx::plat::PictureRequests()) n += u == url;
      return n;
    };
    const size_t before = asked();
    ASSERT_TRUE(m_stl->ResetChannelList(spList, 0, L"feeds", &m_page, &m_panel, &m_stlProvider, 6, FALSE));
    Pump();
    EXPECT_EQ(asked(), before + (c.good ? 0 : 1)) << "filled in again";
  }
  // The URL answered in another letter case still belongs to the shown
  // creator's record.
  CComPtr<IRkData> spList = MakeList(1, [](int, IRkData* p) {
    CComPtr<IRkData> spCreator;
    p->GetChildAt(0, &spCreator);
    spCreator->SetString(L"avatar", L"https://pic.test/Mixed.jpg");
  });
  ASSERT_TRUE(m_stl->ResetChannelList(spList, 0, L"feeds", &m_page, &m_panel, &m_stlProvider, 6, FALSE));
  CComPtr<IRkData> spItem, spUser;
  spList->GetChildAt(0, &spItem);
  spItem->GetChildAt(0, &spUser);
  spUser->SetInt(L"ImageDLing", 1);
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  spNode->m_nPicType = 1;
  spNode->m_spItem = spUser;
  const std::wstring path = File("mixed.png", "PNG");
  m_stl->OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), L"HTTPS://PIC.TEST/mixed.JPG", path.c_str(), 0);
  EXPECT_EQ(rk_record::Text(spUser, L"ImagePath"), CString(path.c_str()));
  EXPECT_EQ(rk_record::Number(spUser, L"ImageDLing"), 0);
}

// A failed cover or avatar leaves no empty file behind; an answer of a kind
// the column never asks for is not its own: its file and its record stay.
TEST_F(ShortToLongPictures, OnlyItsOwnKindsOfAnswerTouchTheFileAndTheRecord) {
  struct Case {
    LONG kind;
    bool own;
  } cases[] = {{0, true}, {1, true}, {2, false}, {5, false}};
  ASSERT_TRUE(Create(MakeList(1, [](int, IRkData*) {})));
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    const std::wstring path = File("failed.png", "");
    CComPtr<IRkData> spAsker;
    Util::Data::CreateRkData(&spAsker);
    spAsker->SetInt(L"ImageDLing", 1);
    CComPtr<PicDataNode> spNode;
    CreatePicDataNode(spNode);
    spNode->m_nPicType = c.kind;
    spNode->m_spItem = spAsker;
    m_stl->OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), L"https://pic.test/failed.jpg", path.c_str(), 0);
    EXPECT_EQ(std::filesystem::exists(path), !c.own);
    EXPECT_EQ(rk_record::Number(spAsker, L"ImageDLing"), c.own ? 0 : 1);
  }
}

// An avatar answer that comes after another creator shows ends the wait of
// the record that asked; its file is kept only on the shown creator's record,
// and only when that record's avatar is the answered URL.
TEST_F(ShortToLongPictures, ALateAvatarAnswerIsKeptOnlyForTheShownCreatorsOwnUrl) {
  struct Case {
    const char* name;
    const wchar_t* shownAvatar;  // of the creator shown when the answer comes
    bool keptOnShown;
  } cases[] = {
      {"the shown creator has the same avatar", L"https://pic.test/late.jpg", true},
      {"the shown creator has another avatar", L"https://pic.test/other.jpg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring file = File("late.png", "PNG");
    lx::plat::SetPictureFile(L"https://pic.test/late.jpg", file);
    lx::plat::SetPictureDelay(L"https://pic.test/late.jpg", 500);
    lx::plat::SetPictureFile(L"https://pic.test/other.jpg", File("other.png", "PNG"));
    lx::plat::SetPictureDelay(L"https://pic.test/other.jpg", 500);
    const auto creatorList = [this](const std::wstring& url) {
      return MakeList(1, [url](int, IRkData* p) {
        CComPtr<IRkData> spCreator;
        p->GetChildAt(0, &spCreator);
        spCreator->SetString(L"avatar", url.c_str());
      });
    };
    const auto creatorOf = [](IRkData* pList) {
      CComPtr<IRkData> spItem, spCreator;
      pList->GetChildAt(0, &spItem);
      if (spItem) spItem->GetChildAt(0, &spCreator);
      return spCreator;
    };
    CComPtr<IRkData> spFirst = creatorList(L"https://pic.test/late.jpg");
    ASSERT_TRUE(Create(spFirst));
    CComPtr<IRkData> spAsker = creatorOf(spFirst);
    ASSERT_EQ(rk_record::Number(spAsker, L"ImageDLing"), 1);
    Wait(300);
    CComPtr<IRkData> spSecond = creatorList(c.shownAvatar);
    ASSERT_TRUE(m_stl->ResetChannelList(spSecond, 0, L"feeds", &m_page, &m_panel, &m_stlProvider, 6, FALSE));
    CComPtr<IRkData> spShown = creatorOf(spSecond);
    ASSERT_EQ(rk_record::Number(spShown, L"ImageDLing"), 1) << "its own request is under way";
    Wait(250);  // the first answer only
    EXPECT_EQ(rk_record::Number(spAsker, L"ImageDLing"), 0) << "asked again when it shows next";
    EXPECT_EQ(std::wstring(rk_record::Text(spAsker, L"ImagePath").GetString()), L"");
    EXPECT_EQ(std::wstring(rk_record::Text(spShown, L"ImagePath").GetString()), c.keptOnShown ? file : L"");
    EXPECT_EQ(rk_record::Number(spShown, L"ImageDLing"), c.keptOnShown ? 0 : 1);
  }
}

// Each binding keeps its first item's tag texts: a name only when not empty,
// an id only when not empty and not a category ("cat_"); otherwise the
// previous text stays.
TEST_F(ShortToLong, TheShownItemsTagTextsAreKept) {
  struct Case {
    const wchar_t* text;
    const wchar_t* tagid;
    const wchar_t* keptName;
    const wchar_t* keptId;
  } cases[] = {
      {L"萌宠", L"t7", L"萌宠", L"t7"},
      {L"", L"", L"萌宠", L"t7"},
      {L"猫", L"cat_3", L"猫", L"t7"},
      {L"", L"t9", L"猫", L"t9"},
      {L"狗 & 猫", L"t=1", L"狗 & 猫", L"t=1"},
  };
  ASSERT_TRUE(Create(MakeList(2)));
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text) + " " + lx::WideToUtf8(c.tagid));
    const std::wstring text = c.text, tagid = c.tagid;
    CComPtr<IRkData> spList = MakeList(2, [&](int, IRkData* p) {
      CComPtr<IRkData> spTag;
      p->GetChildAt(1, &spTag);
      spTag->SetString(L"text", text.c_str());
      spTag->SetString(L"tagid", tagid.c_str());
    });
    ASSERT_TRUE(m_stl->ResetChannelList(spList, 0, L"feeds", &m_page, &m_panel, &m_stlProvider, 6, FALSE));
    const CComBSTR& name = m_stl->GetTagName();
    const CComBSTR& id = m_stl->GetTagId();
    EXPECT_EQ(std::wstring(name.m_str ? name.m_str : L""), c.keptName);
    EXPECT_EQ(std::wstring(id.m_str ? id.m_str : L""), c.keptId);
  }
}

// The favourite answers are logged as the bare text, whatever their code.
TEST_F(ShortToLong, TheFavouriteAnswersAreLoggedAsTheBareText) {
  ASSERT_TRUE(Create(MakeList(2)));
  lx::plat::LogCapture log;
  m_stl->OnFollow(0, 2, CComBSTR(L"c0"), 0);
  m_stl->OnUnfollow(0, 2, CComBSTR(L"c0"), 5);
  std::vector<std::wstring> lines;
  for (const auto& line : log.Lines())
    if (line.function == L"CShortToLongVideoControls::OnFollow" ||
        line.function == L"CShortToLongVideoControls::OnUnfollow")
      lines.push_back(line.function + L" " + line.text);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"CShortToLongVideoControls::OnFollow [error] type=2, id=c0, errCode=0",
                                              L"CShortToLongVideoControls::OnUnfollow [error] type=2, id=c0, errCode=5"}));
}

TEST_F(ShortToLong, TheFirstPlayMakesThePlayBackgroundUnderTheControls) {
  ASSERT_TRUE(Create(MakeList(2)));
  EXPECT_EQ(m_stl->GetPlayBackground(), nullptr);
  Start();
  ASSERT_NE(m_stl->GetPlayBackground(), nullptr);
  CComPtr<IPwElement> spLast;
  LONG n = 0;
  m_stl->GetMovieImage()->GetChildCount(&n);
  m_stl->GetMovieImage()->GetChildAt(n - 1, &spLast);
  EXPECT_NE(spLast.p, m_stl->GetPlayBackground()) << "the control container stays on top for its clicks";
}

// The play background is a dark frame over the whole cover: flag 143 on, a
// solid brush, and the cover's rectangle once laid out.
TEST_F(ShortToLong, ThePlayBackgroundCoversTheCover) {
  ASSERT_TRUE(Create(MakeList(2)));
  Start();
  IPwElement* pBackground = m_stl->GetPlayBackground();
  ASSERT_NE(pBackground, nullptr);
  PwSlotValue flag;
  EXPECT_EQ(pBackground->GetSlot(PwSlot::ElementFlag143, &flag), S_OK);
  EXPECT_EQ(flag.AsInt(), 1);
  CComPtr<IUnknown> spBackground;
  pBackground->GetBackground(&spBackground);
  CComQIPtr<IPwColorBrush> spBrush(spBackground);
  ASSERT_TRUE(spBrush);
  DWORD colour = 0;
  spBrush->GetColor(&colour);
  EXPECT_EQ(colour, 0xFF303038u);
  Wait(100);
  RECT cover{}, background{};
  ASSERT_EQ(m_stl->GetMovieImage()->GetScreenRect(&cover), S_OK);
  ASSERT_EQ(pBackground->GetScreenRect(&background), S_OK);
  ASSERT_LT(cover.left, cover.right);
  EXPECT_TRUE(EqualRect(&cover, &background) != FALSE);
}

// The hover is the cursor inside the cover's screen rectangle: the control
// container's enter and leave only make the column look again. The pointer
// moving from the container onto the player's window over the cover keeps
// the mask; an enter with the cursor away from the cover is no hover,
// whether or not its leave ever comes.
TEST_F(ShortToLong, ThePlayMaskFollowsTheCursorOverTheCoverOnly) {
  ASSERT_TRUE(Create(MakeList(2)));
  Start();
  ASSERT_NE(m_stl->GetPlayerContainer(), nullptr);
  CComPtr<IPwElement> spInside = FindIn(L"PlayerCtrlContainer");
  ASSERT_TRUE(spInside);
  RECT rc{};
  ASSERT_EQ(m_stl->GetMovieImage()->GetScreenRect(&rc), S_OK);
  ASSERT_LT(rc.left, rc.right);
  auto alpha = [this] {
    LONG a = 0;
    if (m_stl->GetPlayMask()) m_stl->GetPlayMask()->GetAlpha(&a);
    return a;
  };
  const POINT centre{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  const POINT away{rc.right + 40, rc.bottom + 40};
  // The player's control window lies inside the cover's rectangle: its
  // bar along the cover's bottom edge.
  const POINT onPlayer{rc.left + 5, rc.bottom - 5};
  enum Event { kEnter, kLeave, kPollOnly };
  struct Step {
    const char* name;
    POINT cursor;
    Event event;
    LONG alpha;
  } steps[] = {
      {"entering over the cover", centre, kEnter, 255},
      {"kept by the poll", centre, kPollOnly, 255},
      {"leaving onto the player's window", onPlayer, kLeave, 255},
      {"moving off the cover", away, kPollOnly, 0},
      {"an enter away from the cover", away, kEnter, 0},
      {"its leave never came", away, kPollOnly, 0},
      {"back over the cover without an event", centre, kPollOnly, 255},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    SetCursorPos(s.cursor.x, s.cursor.y);
    if (s.event == kEnter) lx::testing::Hover(spInside);
    if (s.event == kLeave) lx::testing::Leave(spInside);
    Wait(s.event == kPollOnly ? 1100 : 200);
    ASSERT_NE(m_stl->GetPlayMask(), nullptr);
    EXPECT_EQ(alpha(), s.alpha);
  }
}

TEST_F(ShortToLong, APlayWithoutAContainerWaitsForThePageNotForTheRetryTimer) {
  ASSERT_TRUE(Create(MakeList(3)));
  Start();
  ASSERT_EQ(PlayCommands().size(), 1u);
  for (int i = 0; i < CShortToLongVideoControls::kRetryShowLimit + 2; ++i) {
    SCOPED_TRACE(i);
    m_stl->ReleasePlayerContainer();
    ASSERT_EQ(m_stl->GetPlayerContainer(), nullptr);
    lx::plat::ClearSorrelCallLog();
    m_stl->PlayItemAt(1 + i % 2, 0);
    Wait(3100);
    EXPECT_EQ(m_stl->GetPlayerContainer(), nullptr) << "timer 19 takes no container";
    EXPECT_TRUE(PlayCommands().empty()) << "no container, no command";
  }
  // The page shown again takes a container and plays the item picked last.
  lx::plat::ClearSorrelCallLog();
  Start();
  EXPECT_NE(m_stl->GetPlayerContainer(), nullptr);
  const auto heads = Heads();
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_NE(heads[0].find(L"&CPListIndex=" + std::to_wstring(2 + (CShortToLongVideoControls::kRetryShowLimit + 1) % 2)),
            std::wstring::npos)
      << lx::WideToUtf8(heads[0]);
}

// The column takes its player when its page is shown or scrolled into
// view; a request to re-arm the delayed creation takes none.
TEST_F(ShortToLong, ARequestToCreateThePlayerLaterTakesNoContainer) {
  ASSERT_TRUE(Create(MakeList(3)));
  Start();
  ASSERT_NE(m_stl->GetPlayerContainer(), nullptr);
  m_stl->ReleasePlayerContainer();
  ASSERT_EQ(m_stl->GetPlayerContainer(), nullptr);
  m_stl->DelayTryCreatePlayer();
  Wait(4100);
  EXPECT_EQ(m_stl->GetPlayerContainer(), nullptr);
  Start();
  EXPECT_NE(m_stl->GetPlayerContainer(), nullptr) << "the page shown takes one";
}

TEST_F(ShortToLong, ABindingPlaysNothingUntilThePageIsShown) {
  ASSERT_TRUE(Create(MakeList(3)));
  Wait(5000);
  EXPECT_TRUE(PlayCommands().empty()) << "creation never starts a play by itself";
  m_stl->ResetChannelList(MakeList(2), 0, L"elsewhere", &m_page, &m_panel, &m_stlProvider, 6, FALSE);
  Wait(5000);
  EXPECT_TRUE(PlayCommands().empty()) << "nor does a binding without the play flag";
  Start();
  EXPECT_EQ(PlayCommands().size(), 1u);
}

TEST_F(ShortToLong, DestroyGivesTheContainerBackAndMayRunTwice) {
  ASSERT_TRUE(Create(MakeList(3)));
  Start();
  CColumnPlayerContainer* pContainer = m_stl->GetPlayerContainer();
  ASSERT_NE(pContainer, nullptr);
  LONG n = -1;
  m_spParent->GetChildCount(&n);
  ASSERT_EQ(n, 1);
  ASSERT_NE(m_stl->GetMoviesControls(), nullptr);
  m_stl->Destroy();
  m_stl->Destroy();
  EXPECT_EQ(m_stl->GetPlayerContainer(), nullptr);
  EXPECT_NE(m_stl->GetMoviesControls(), nullptr) << "the grid lives until the column is deleted";
  m_spParent->GetChildCount(&n);
  EXPECT_EQ(n, 1) << "and so does the root";
  CColumnPlayerContainer* pAgain = nullptr;
  Pool().ReferenceUnusedInstance(&pAgain);
  EXPECT_EQ(pAgain, pContainer) << "the pool still holds it";
  Pool().ReleaseInstance(pAgain);
  m_stl->Observe(CComBSTR(L"MainPlayerStoped"), nullptr, 0);
  Wait(2100);
  m_stl.reset();
  m_spParent->GetChildCount(&n);
  EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace lx::testing
