// The poster row of modes 59, 65 and 73: geometry by column count, the
// unwrapped one-child list, the empty state and its reload, the reset pass in
// and out of view with the card pool; the guess-chasing row's own paging,
// alignment, selection and request parameter; the game row's download
// events, reports and game-data topic.
#include "ContentColumns/BaseControls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "basalt/UiLoop.h"
#include "basalt/testing/TempPath.h"
#include "com/Text.h"
#include "dromel/PictureService.h"
#include "mivodownload/GameTaskService.h"
#include "mivodownload/GeneralFileDownloadManager.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "vantor/ObserverService.h"
#include "StoreCore/ColumnContentCallBacks.h"
#include "PosterCards/CardRecorders.h"
#include "PosterCards/MovieTemplate.h"

using lx::testing::EnabledOf;
using lx::testing::FakeColumnProvider;
using lx::testing::MakeItem;
using lx::testing::MarginOf;
using lx::testing::SizeOf;
using lx::testing::UserActions;

namespace {

// -1 means that the row has not set the button's state at all, which a test can tell apart from
// switched off (0) and on (1).
class RowColumn : public lx::testing::FakeColumnCallBack {
 public:
  void EnableTitleNextPageButton(BOOL b) override { m_nNextEnabled = b ? 1 : 0; }
  int m_nNextEnabled = -1;
};

// Reload requests are kept as text, and the chase cid is empty until a test sets it to play a
// change of programme.
class RowPage : public lx::testing::FakePageCallBack {
 public:
  RowPage() : FakePageCallBack(L"zhuiju") {}
  void ReloadColumnByIndex(int n) override { m_calls.push_back(L"ReloadColumnByIndex " + std::to_wstring(n)); }
  CString GetGuessChaseCid() override { return m_strCid; }
  std::vector<std::wstring> m_calls;
  CString m_strCid;
};

// Goes to the row in mode 65 alone. It answers that everything is in view and offers no card pool,
// and it keeps each offset the row reports together with its flag.
class RowGuessChase : public IGuessChaseControlCallback {
 public:
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return {}; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
  void SetOffsetIndexOf(int n, int nFlag) override {
    m_calls.push_back(L"SetGuessChaseOffset " + std::to_wstring(n) + L" " + std::to_wstring(nFlag));
  }
  std::vector<std::wstring> m_calls;
};

std::wstring CaptionOf(IPwElement* p) {
  CComQIPtr<IPwButton> sp(p);
  CComBSTR bstr;
  if (sp) sp->GetCaption(&bstr);
  return bstr.str();
}

// Null counts as not hidden. Where a test expects a visible element, it has to check first that
// the element exists.
bool HiddenOf(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetHidden(&b);
  return b != FALSE;
}

class BaseControlsTest : public lx::testing::CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
  }
  // The row goes first, while its container, callbacks and pool are still there to be used; the
  // pooled cards go before the base fixture is taken down.
  void TearDown() override {
    m_row.reset();
    m_spContainer.Release();
    m_provider.m_spPool.reset();
    CardFixture::TearDown();
  }
  // A list record of n items ("cid" c0, c1 ...); wrapped, it is the one
  // child of the record passed in.
  CComPtr<IRkData> MakeList(int n, bool bWrapped = false) {
    CComPtr<IRkData> spItems;
    Util::Data::CreateRkData(&spItems);
    for (int i = 0; i < n; ++i) spItems->AppendChild(MakeItem((L"c" + std::to_wstring(i)).c_str()));
    if (!bWrapped) return spItems;
    CComPtr<IRkData> spList;
    Util::Data::CreateRkData(&spList);
    spList->AppendChild(spItems);
    return spList;
  }
  // CreateFrame builds the row but binds no cards; the row does that once it is told that it has
  // entered the view. With bInView false a test can therefore arrange something between the two
  // steps. The result returned is CreateFrame's own, taken before the view step.
  BOOL MakeRow(IRkData* pList, int nMode, int nColumns, bool bInView = true, LONG lColumnIndex = 3) {
    // Card kind by mode: 59 uses 46, 65 uses 48, and anything else falls to 54, which is meant for
    // 73 here. A further mode needs a branch of its own.
    const int nKind = nMode == 59 ? 46 : nMode == 65 ? 48 : 54;
    // Each row has a container of its own, as in a column: the row's Destroy
    // destroys it.
    m_row.reset();
    m_spContainer.Release();
    EXPECT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_spContainer), S_OK);
    m_spContainer->Create(m_parent, nullptr);
    SIZE size{};
    m_parent->GetSize(&size);
    m_spContainer->SetSize(size.cx, size.cy);
    m_row = std::make_shared<CBaseControls>(nMode == 65 ? &m_guess : nullptr);
    m_column.mode = nMode;
    const BOOL b = m_row->CreateFrame(m_spContainer, pList, 1, nColumns, lColumnIndex, &m_rowPage, 0, &m_column,
                                      &m_provider, nMode, nMode == 65 ? 8 : 4, nKind);
    if (bInView) m_row->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
    return b;
  }
  // Item numbers of the cards not hidden, in the order of their places, so one expected list
  // checks paging and order at once. Cards may be bound beyond the ones that fit side by side, and
  // those count here as well.
  std::vector<int> ShownItems() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < m_row->GetCardCount(); ++i)
      if (!m_row->GetCard(i)->IsHidden()) out.push_back(m_row->GetCard(i)->GetItemIndex());
    return out;
  }
  std::vector<int> RaisedItems() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < m_row->GetCardCount(); ++i)
      if (m_row->GetCard(i)->IsRaised()) out.push_back(m_row->GetCard(i)->GetItemIndex());
    return out;
  }
  // Layout runs first so that the click meets the element where it now stands. The asserts leave
  // just this helper, so after a failure the test itself carries on.
  void Click(IPwElement* p) {
    ASSERT_TRUE(p);
    lx::plat::PwLayoutNow();
    ASSERT_EQ(lx::testing::Click(p), S_OK);
  }

  FakeColumnProvider m_provider;
  RowColumn m_column;
  RowPage m_rowPage;
  RowGuessChase m_guess;
  std::shared_ptr<CBaseControls> m_row;
  CComPtr<IPwElement> m_spContainer;
};

TEST_F(BaseControlsTest, RowGeometryOfTheScreeningRoomAndGameRowsByColumnCount) {
  struct Case {
    int mode, columns;
    LONG cx, cardW, cardH;
  };
  // Half the columns, rounded up, fit side by side, and the width is those cards, 20 between
  // neighbours and 21 more: 4 columns give 2 x 380 + 20 + 21 = 801, 7 give 4 x 330 + 60 + 21 =
  // 1401. Three columns have no card width, which leaves a frame of 1.
  const Case cases[] = {
      {59, 4, 801, 380, 248}, {59, 5, 1000, 313, 248}, {59, 6, 1201, 380, 248}, {59, 7, 1401, 330, 248},
      {59, 8, 1601, 380, 248}, {73, 5, 1000, 313, 192}, {73, 6, 1201, 380, 192}, {73, 3, 1, 0, 192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.columns << " columns");
    ASSERT_EQ(MakeRow(MakeList(10), c.mode, c.columns), TRUE);
    EXPECT_EQ(SizeOf(m_row->GetElement()).cx, c.cx);
    EXPECT_EQ(SizeOf(m_row->GetMoviesStackPanel()).cy, c.cardH);
    EXPECT_EQ(m_row->GetCardCount(), static_cast<std::size_t>(c.columns)) << "columns x rows cards are bound";
    EXPECT_EQ(m_row->GetCardWidth(), c.cardW);
    for (std::size_t i = 0; i < m_row->GetCardCount(); ++i) {
      EXPECT_EQ(m_row->GetCard(i)->GetTemplateType(), c.mode == 59 ? 46 : 54);
      EXPECT_EQ(MarginOf(m_row->GetCard(i)->GetRootByKind()).left, i ? 20 : 0) << i;
    }
    m_row->Destroy();
  }
}

// The row's cards are its own, not the pool's: each puts up its poster when
// the picture arrives, whether or not the column answers that it is in view.
TEST_F(BaseControlsTest, TheRowsCardsPutUpTheirPostersWhileTheColumnIsOutOfView) {
  const std::filesystem::path dir = lx::testing::UniqueTempPath("row_pictures");
  std::filesystem::create_directories(dir);
  lx::plat::SetPictureFolder(lx::Utf8ToWide(dir.string()));
  for (int i = 0; i < 4; ++i) std::ofstream(dir / ("p" + std::to_string(i) + ".png")) << "picture";
  lx::testing::UseItemKeysAsCommonInfo({L"cid", L"vid"});
  // MakeRow still tells the row that it entered the view, which binds the cards. Just the column's
  // own answer is FALSE, so a poster that waited for that answer would not show.
  m_column.panelInView = FALSE;
  for (int mode : {59, 65, 73}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    CComPtr<IRkData> spItems = MakeList(4);
    for (int i = 0; i < 4; ++i) {
      CComPtr<IRkData> spItem;
      spItems->GetChildAt(i, &spItem);
      const std::wstring url = L"https://pic.test/p" + std::to_wstring(i) + L".png";
      spItem->SetString(L"new_pic_hz", url.c_str());
      spItem->SetString(L"hall_new_pic_hz", url.c_str());  // the screening-room card's own key
    }
    ASSERT_EQ(MakeRow(spItems, mode, 4), TRUE);
    // The pictures arrive through the UI loop; before it has run empty the cards could still be
    // without them.
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(m_row->GetCardCount(), 4u);
    for (std::size_t i = 0; i < m_row->GetCardCount(); ++i)
      EXPECT_TRUE(m_row->GetCard(i)->IsShownImageCurrent()) << "card " << i;
    m_row->Destroy();
  }
  lx::plat::SetPictureFolder(L"");
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST_F(BaseControlsTest, AOneChildListShowsThatChildsItemsAndCountsThemForTheNextButton) {
  CComPtr<IRkData> list = MakeList(10, true);
  ASSERT_EQ(MakeRow(list, 59, 6), TRUE);
  // The row counts the 10 children of the wrapper's single child, not the 1 child it was handed;
  // otherwise it would bind a single card here. Six columns give six cards, though three fit side
  // by side.
  ASSERT_EQ(m_row->GetCardCount(), 6u);
  CComPtr<IRkData> items;
  list->GetChildAt(0, &items);
  for (int i = 0; i < 6; ++i) {
    CComPtr<IRkData> item;
    items->GetChildAt(i, &item);
    EXPECT_EQ(m_row->GetCard(i)->GetItem(), item.p) << i;
  }
  // Three cards per row of the ten items: more lies behind the button.
  EXPECT_EQ(m_row->EnableNextPageButton(), TRUE);
  EXPECT_EQ(m_column.m_nNextEnabled, 1);
  // From item 7 three remain, exactly what fits, so nothing lies behind the button. Six cards were
  // bound before; the three left without an item are no longer shown.
  m_row->SetOffsetIndex(7);
  EXPECT_EQ(m_column.m_nNextEnabled, 0);
  EXPECT_EQ(ShownItems(), (std::vector<int>{7, 8, 9}));
}

TEST_F(BaseControlsTest, AnOffsetAtOrPastTheItemsShowsTheEmptyPanelAndGivesTheCardsBack) {
  ASSERT_EQ(MakeRow(MakeList(3), 73, 6), TRUE);
  ASSERT_EQ(m_row->GetCardCount(), 3u);
  // Offset 5 lies past the last index, 2. In this mode the row keeps the offset it was given
  // instead of moving back to the items, so its three cards go to the pool and the empty panel
  // comes up.
  m_row->SetOffsetIndex(5);
  EXPECT_EQ(m_row->GetCardCount(), 0u);
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(54), 3u);
  ASSERT_TRUE(m_row->GetEmptyPanelRoot());
  EXPECT_FALSE(HiddenOf(m_row->GetEmptyPanelRoot()));
  EXPECT_TRUE(m_log.Contains(L"[CBaseControls::ResetMovieTemplate] lRealDataChildCount=3 m_lOffsetIndex=5"));
  // The reload button reloads the column; the next rebuild hides the panel.
  CComPtr<IPwElement> reload;
  m_row->GetEmptyPanelRoot()->FindChild(L"btnReload", &reload);
  Click(reload);
  EXPECT_EQ(m_rowPage.m_calls, std::vector<std::wstring>{L"ReloadColumnByIndex 3"});
  m_row->SetOffsetIndex(0);
  EXPECT_TRUE(HiddenOf(m_row->GetEmptyPanelRoot()));
  EXPECT_EQ(m_row->GetCardCount(), 3u);
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(54), 0u) << "the pooled cards of the same items come back";
}

// New lists in view: a shorter one gives the cards past it back to the
// pool, an empty one shows the empty panel with no card, a longer one takes
// cards again (from the pool first).
TEST_F(BaseControlsTest, ANewListShrinksOrGrowsTheRowThroughThePool) {
  ASSERT_EQ(MakeRow(MakeList(8), 59, 5), TRUE);
  ASSERT_EQ(m_row->GetCardCount(), 5u);
  struct Step {
    int items;
    std::size_t cards;
    std::size_t pooled;
    bool empty;
  };
  // The steps run in turn on one row, and cards and pooled cards add up to five after each of
  // them: the first five are handed back and forth and no new ones are made. A list of 8 still
  // gives 5 cards, as the columns set the limit.
  const Step steps[] = {{3, 3, 2, false}, {8, 5, 0, false}, {0, 0, 5, true}, {2, 2, 3, false}, {5, 5, 0, false}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.items);
    m_row->ResetChannelList(MakeList(st.items), 3, -1, &m_rowPage, &m_column, &m_provider, 59, 5, 1, 46);
    EXPECT_EQ(m_row->GetCardCount(), st.cards);
    EXPECT_EQ(m_provider.m_spPool->GetPooledCount(46), st.pooled);
    // The empty panel is built when it is first needed, so it may be null in the steps before the
    // empty list and is merely hidden in those after it.
    EXPECT_EQ(st.empty, m_row->GetEmptyPanelRoot() && !HiddenOf(m_row->GetEmptyPanelRoot()));
    std::vector<int> items;
    for (int i = 0; i < static_cast<int>(st.cards); ++i) items.push_back(i);
    EXPECT_EQ(ShownItems(), items);
  }
}

TEST_F(BaseControlsTest, AModuleWithoutAListShowsNeitherCardsNorTheEmptyPanel) {
  // Null means that the module has no list at all, and CreateFrame accepts it. An empty list is
  // another case: it does bring up the empty panel.
  ASSERT_EQ(MakeRow(nullptr, 59, 6), TRUE);
  EXPECT_EQ(m_row->GetCardCount(), 0u);
  EXPECT_FALSE(m_row->GetEmptyPanelRoot());
  EXPECT_TRUE(m_log.Contains(L"[CBaseControls::ResetMovieTemplate]m_spMoviesList is nullptr"));
}

TEST_F(BaseControlsTest, OutOfViewNothingIsBoundUntilTheColumnEntersTheVisibleArea) {
  ASSERT_EQ(MakeRow(MakeList(8), 59, 5, false), TRUE);
  EXPECT_EQ(m_row->GetCardCount(), 0u);
  EXPECT_EQ(m_provider.m_spPool->GetFetchCount(), 0u);
  m_row->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  EXPECT_EQ(m_row->GetCardCount(), 5u);
  // The fetch count tells whether the row asked the pool again. The card count cannot, since it
  // would be 5 either way.
  const UINT nFetches = m_provider.m_spPool->GetFetchCount();
  m_row->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  EXPECT_EQ(m_provider.m_spPool->GetFetchCount(), nFetches) << "already in view: nothing";
  m_row->ResetMovieTemplate(FALSE, FALSE, FALSE, 0);
  EXPECT_EQ(m_row->GetCardCount(), 5u) << "leaving keeps the cards";
  // Leaving the view and giving up the cards are separate steps. Until this call the five cards
  // stay with the row, and the call moves them to the pool.
  m_row->RecycleMovieTemplate();
  EXPECT_EQ(m_row->GetCardCount(), 0u);
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(46), 5u);
}

// The reset pass binds a card again only in view (or when visibility is
// ignored) and only when forced or marked; out of view a forced pass marks
// the cards instead. A card shrunk to 1 x 1 shows whether it was bound
// again (binding gives it the card size back); a rebind also asks the card
// panel for a layout update.
TEST_F(BaseControlsTest, TheResetPassRebindsByViewForceAndTheRebindMark) {
  struct Case {
    const char* name;
    bool inView;
    BOOL force;
    BOOL ignoreVisibility;
    bool marked;
    bool rebound;
    bool markedAfter;
  };
  // A rebind clears the mark, while a mark that could not be acted on stays, so the last column is
  // true in just two cases: forced out of view and marked out of view. Ignoring visibility without
  // force or mark still does nothing.
  const Case cases[] = {
      {"in view, same record", true, FALSE, FALSE, false, false, false},
      {"in view, forced", true, TRUE, FALSE, false, true, false},
      {"in view, marked", true, FALSE, FALSE, true, true, false},
      {"out of view", false, FALSE, FALSE, false, false, false},
      {"out of view, forced", false, TRUE, FALSE, false, false, true},
      {"out of view, marked", false, FALSE, FALSE, true, false, true},
      {"visibility ignored, same record", false, FALSE, TRUE, false, false, false},
      {"visibility ignored, forced", false, TRUE, TRUE, false, true, false},
      {"visibility ignored, marked", false, FALSE, TRUE, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(MakeRow(MakeList(8), 59, 5), TRUE);
    ASSERT_EQ(m_row->GetCardCount(), 5u);
    // MakeRow has put the row in view and bound the cards, so the cases out of view leave it again
    // here and start with the same five cards.
    if (!c.inView) m_row->ResetMovieTemplate(FALSE, FALSE, FALSE, 0);
    std::shared_ptr<CMovieTemplate> spCard = m_row->GetCard(1);
    IPwElement* pRoot = spCard->GetRootByKind();
    ASSERT_TRUE(pRoot);
    pRoot->SetSize(1, 1);
    spCard->SetRebindPending(c.marked ? TRUE : FALSE);
    IPwStackPanel* pMovies = m_row->GetMoviesStackPanel();
    ASSERT_TRUE(pMovies);
    // The layout request writes 0 to this slot, so a 7 still there afterwards means that no
    // request was made.
    pMovies->SetSlot(PwSlot::FrameSlot198, PwSlotValue::MakeInt(7));
    // The first FALSE does not take the row out of view in this short form; the view state left by
    // the calls above holds, or the forced case in view would mark the card rather than bind it.
    m_row->ResetMovieTemplate(FALSE, c.force, c.ignoreVisibility);
    SIZE size{};
    pRoot->GetSize(&size);
    EXPECT_EQ(c.rebound, size.cx == m_row->GetCardWidth() && size.cy == m_row->GetCardHeight())
        << size.cx << " x " << size.cy;
    PwSlotValue request;
    ASSERT_EQ(pMovies->GetSlot(PwSlot::FrameSlot198, &request), S_OK);
    EXPECT_EQ(request.AsInt(), c.rebound ? 0 : 7) << "the card panel is asked to lay out again only after a rebind";
    EXPECT_EQ(c.markedAfter, spCard->IsRebindPending() != FALSE);
    EXPECT_EQ(m_row->GetCard(1), spCard) << "the card stays at its place";
    m_row.reset();
  }
}

// New data while out of view marks the cards; entering the view binds them
// again even though they show the same records.
TEST_F(BaseControlsTest, DataThatCameOutOfViewIsBoundOnEnteringTheView) {
  CComPtr<IRkData> list = MakeList(8);
  ASSERT_EQ(MakeRow(list, 59, 5), TRUE);
  m_row->ResetMovieTemplate(FALSE, FALSE, FALSE, 0);
  std::shared_ptr<CMovieTemplate> spCard = m_row->GetCard(0);
  spCard->GetRootByKind()->SetSize(1, 1);
  // The same list comes back, so comparing records would find nothing new. The mark alone carries
  // the news until the row is in view.
  m_row->ResetChannelList(list, 3, -1, &m_rowPage, &m_column, &m_provider, 59, 5, 1, 46);
  EXPECT_TRUE(spCard->IsRebindPending());
  m_row->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  SIZE size{};
  spCard->GetRootByKind()->GetSize(&size);
  EXPECT_EQ(size.cx, m_row->GetCardWidth());
  EXPECT_FALSE(spCard->IsRebindPending());
  m_row->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  spCard->GetRootByKind()->SetSize(1, 1);
  m_row->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  spCard->GetRootByKind()->GetSize(&size);
  EXPECT_EQ(size.cx, 1) << "already in view: nothing";
}

// Each failure the row meets is logged with its own level.
TEST_F(BaseControlsTest, TheRowLogsWhatItMissesAtTheLevelOfEach) {
  struct Case {
    const char* name;
    std::function<void()> run;
    std::vector<std::pair<std::wstring, int>> lines;
  };
  const Case cases[] = {
      {"no card pool",
       [&] {
         m_provider.m_spPool.reset();
         ASSERT_EQ(MakeRow(MakeList(3), 59, 4), TRUE);
         EXPECT_EQ(m_row->GetCardCount(), 3u) << "new cards all the same";
       },
       {{L"[CBaseControls::ResetMovieTemplateByIndex]spManager is nullptr!!!!!!!!!!!!", 3},
        {L"[CBaseControls::ResetMovieTemplateByIndex]CreateMoviesTemplate emMode=46", 1}}},
      {"no information provider",
       [&] {
         ASSERT_EQ(MakeRow(MakeList(3), 59, 4), TRUE);
         m_row->SetCallbacks(nullptr, nullptr, nullptr);
         m_row->ResetMovieTemplate(FALSE, TRUE, TRUE);
         m_row->RecycleMovieTemplate();
       },
       {{L"[CBaseControls::ResetMovieTemplate]m_pColumnPanelInfomationProvider is nullptr", 2},
        {L"[CBaseControls::RecycleMovieTemplate]m_pColumnPanelInfomationProvider is empty", 3}}},
      {"no list", [&] { ASSERT_EQ(MakeRow(nullptr, 59, 4), TRUE); },
       {{L"[CBaseControls::ResetMovieTemplate]m_spMoviesList is nullptr", 2}}},
      {"offset past the items",
       [&] {
         ASSERT_EQ(MakeRow(MakeList(3), 59, 4), TRUE);
         m_row->SetOffsetIndex(3);
       },
       {{L"[CBaseControls::ResetMovieTemplate] lRealDataChildCount=3 m_lOffsetIndex=3", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_provider.m_spPool = std::make_shared<CMovieTemplateManager>();
    m_log.Clear();
    c.run();
    for (const auto& [text, level] : c.lines) {
      SCOPED_TRACE(lx::WideToUtf8(text));
      // -1 stands for a line that was not logged, as no expected level has that value. If a text
      // occurs more than once, the level of its last line counts.
      int found = -1;
      for (const auto& line : m_log.Lines())
        if (line.text == text) found = line.level;
      EXPECT_EQ(found, level);
    }
    m_row.reset();
  }
}

// A row that shrinks gives the cards past it back in their order: the
// first of them is the first the pool lends again.
TEST_F(BaseControlsTest, ARowThatShrinksGivesItsLastCardsBackInTheirOrder) {
  ASSERT_EQ(MakeRow(MakeList(5), 59, 5), TRUE);
  ASSERT_EQ(m_row->GetCardCount(), 5u);
  const std::shared_ptr<CMovieTemplate> third = m_row->GetCard(3), fourth = m_row->GetCard(4);
  m_row->ResetChannelList(MakeList(3), 3, -1, &m_rowPage, &m_column, &m_provider, 59, 5, 1, 46);
  ASSERT_EQ(m_row->GetCardCount(), 3u);
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(46), 2u);
  // Other items: the pool lends by its order, not by item.
  m_row->ResetChannelList(MakeList(5), 3, -1, &m_rowPage, &m_column, &m_provider, 59, 5, 1, 46);
  ASSERT_EQ(m_row->GetCardCount(), 5u);
  // The pool lends first in, first out: had the row given card 4 back before card 3, the two would
  // now have changed places.
  EXPECT_EQ(m_row->GetCard(3), third);
  EXPECT_EQ(m_row->GetCard(4), fourth);
}

// A card whose layout cannot be built keeps its place: the cards after it
// still show the items of their places, and the pool drops it when it
// comes back.
TEST_F(BaseControlsTest, ACardThatCannotBeBuiltKeepsItsPlaceInTheRow) {
  // The row is built out of view so that its own stack panels exist before creation starts to
  // fail. In view, the cards would already be bound by the time the failure is set.
  ASSERT_EQ(MakeRow(MakeList(5), 59, 5, false), TRUE);
  ASSERT_EQ(m_row->GetCardCount(), 0u);
  lx::plat::PwFailCreate(__uuidof(IPwStackPanel), 0);  // the root of the first card
  m_row->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  lx::plat::PwResetCreateFailures();
  ASSERT_EQ(m_row->GetCardCount(), 5u);
  ASSERT_TRUE(m_row->GetCard(0));
  EXPECT_FALSE(m_row->GetCard(0)->GetRootByKind());
  for (int i = 1; i < 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(m_row->GetCard(i)->GetRootByKind());
    EXPECT_EQ(m_row->GetCard(i)->GetItemIndex(), i);
  }
  m_row->RecycleMovieTemplate();
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(46), 4u);
}

TEST_F(BaseControlsTest, RecycleWithoutProviderKeepsTheCards) {
  ASSERT_EQ(MakeRow(MakeList(4), 59, 4), TRUE);
  ASSERT_EQ(m_row->GetCardCount(), 4u);
  m_row->SetCallbacks(nullptr, nullptr, nullptr);
  // With no provider there is no pool to reach, so the cards stay in the row instead of being
  // dropped.
  m_row->RecycleMovieTemplate();
  EXPECT_EQ(m_row->GetCardCount(), 4u);
  EXPECT_TRUE(m_log.Contains(L"[CBaseControls::RecycleMovieTemplate]m_pColumnPanelInfomationProvider is empty"));
}

TEST_F(BaseControlsTest, OffsetsKeptStoredAndClampedAndAChangedCidStartsOver) {
  CComPtr<IRkData> list = MakeList(10);
  ASSERT_EQ(MakeRow(list, 59, 4), TRUE);
  m_row->SetOffsetIndex(4);
  EXPECT_EQ(m_row->GetOffsetIndex(), 4);
  m_row->ResetChannelList(list, 3, -1, &m_rowPage, &m_column, &m_provider, 59, 4, 1, 46);
  EXPECT_EQ(m_row->GetOffsetIndex(), 4) << "-1 keeps the offset";
  // Negative offsets become 0 in both SetOffsetIndex and StoreOffsetIndex, while -1 handed to
  // ResetChannelList means keep. The same number thus has two meanings, depending on the method.
  m_row->SetOffsetIndex(-5);
  EXPECT_EQ(m_row->GetOffsetIndex(), 0);
  m_row->StoreOffsetIndex(6);
  EXPECT_EQ(m_row->GetOffsetIndex(), 6);
  m_row->StoreOffsetIndex(-1);
  EXPECT_EQ(m_row->GetOffsetIndex(), 0);
  // Back to 4 first, so that the 0 expected at the end can come from the changed cid and not from
  // the clamping just above.
  m_row->SetOffsetIndex(4);
  m_rowPage.m_strCid = L"cid=c9";
  m_row->ResetChannelList(list, 3, -1, &m_rowPage, &m_column, &m_provider, 59, 4, 1, 46);
  EXPECT_EQ(m_row->GetOffsetIndex(), 0) << "the page's programme changed while nothing is selected";
}

// The guess-chasing row, 10 items, 4 columns, in view.
TEST_F(BaseControlsTest, TheGuessChasingRowPagesByItsButtonsAndAlignsToWholePages) {
  ASSERT_EQ(MakeRow(MakeList(10), 65, 4), TRUE);
  ASSERT_TRUE(m_row->GetPrevButton());
  ASSERT_TRUE(m_row->GetNextButton());
  EXPECT_FALSE(EnabledOf(m_row->GetPrevButton()));
  EXPECT_FALSE(HiddenOf(m_row->GetNextButton()));
  EXPECT_EQ(SizeOf(m_row->GetElement()).cx, 816);
  EXPECT_EQ(SizeOf(m_row->GetMoviesStackPanel()).cx, 780);
  EXPECT_EQ(SizeOf(m_row->GetMoviesStackPanel()).cy, 85);
  struct Case {
    bool next;
    bool direct;  // the handler itself: the disabled button takes no click
    int offset;
    std::vector<int> shown;
    bool prevEnabled, nextEnabled;
    const wchar_t* report;
  };
  // Next from 4 would start at 8 and show two items, so the offset is pulled back to 10 - 4 = 6.
  // Previous from 6 does not go to 2 but to the page start 4, and then to 0. Calling next at the
  // end changes nothing but is reported like the other clicks.
  const Case cases[] = {
      {true, false, 4, {4, 5, 6, 7}, true, true, L"下一页"},  {true, false, 6, {6, 7, 8, 9}, true, false, L"下一页"},
      {true, true, 6, {6, 7, 8, 9}, true, false, L"下一页"},  {false, false, 4, {4, 5, 6, 7}, true, true, L"上一页"},
      {false, false, 0, {0, 1, 2, 3}, false, true, L"上一页"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.next ? "next" : "prev") << " to " << c.offset);
    lx::plat::ClearStatisticReports();
    m_guess.m_calls.clear();
    if (c.direct)
      m_row->OnNextPageClick(nullptr);
    else
      Click(c.next ? m_row->GetNextButton() : m_row->GetPrevButton());
    EXPECT_EQ(m_row->GetOffsetIndex(), c.offset);
    EXPECT_EQ(ShownItems(), c.shown);
    EXPECT_EQ(EnabledOf(m_row->GetPrevButton()), c.prevEnabled);
    EXPECT_EQ(EnabledOf(m_row->GetNextButton()), c.nextEnabled);
    EXPECT_EQ(UserActions(), std::vector<std::wstring>{std::wstring(L"channel_page|zhuiju||") + c.report +
                                                       L"|click|zhuiju"});
    EXPECT_EQ(m_guess.m_calls, std::vector<std::wstring>{L"SetGuessChaseOffset " + std::to_wstring(c.offset) + L" 0"});
  }
}

// A shorter list leaves the guess-chasing row past its items: the page
// alignment of the empty pass brings it back to the last page, which it
// then shows.
TEST_F(BaseControlsTest, AShorterListBringsTheGuessChasingRowBackToItsLastPage) {
  ASSERT_EQ(MakeRow(MakeList(10), 65, 4), TRUE);
  Click(m_row->GetNextButton());
  Click(m_row->GetNextButton());
  ASSERT_EQ(m_row->GetOffsetIndex(), 6);
  // With 5 items the offset 6 points past the end. Modes 59 and 73 would stay there with the empty
  // panel; here the alignment gives 5 - 4 = 1, a full last page, and the row binds its cards from
  // there.
  m_row->ResetChannelList(MakeList(5), 3, -1, &m_rowPage, &m_column, &m_provider, 65, 4, 1, 48);
  EXPECT_EQ(m_row->GetOffsetIndex(), 1);
  EXPECT_EQ(ShownItems(), (std::vector<int>{1, 2, 3, 4}));
  // The panel exists because the empty pass brought it up before the row was aligned, which is why
  // it is hidden and not null.
  ASSERT_TRUE(m_row->GetEmptyPanelRoot());
  EXPECT_TRUE(HiddenOf(m_row->GetEmptyPanelRoot()));
}

TEST_F(BaseControlsTest, AllItemsOnOnePageHideTheNextButton) {
  ASSERT_EQ(MakeRow(MakeList(4), 65, 4), TRUE);
  // A single page hides the next button outright, whereas at the end of several pages it is just
  // disabled. Four items fill four columns; the fifth makes a second page.
  EXPECT_TRUE(HiddenOf(m_row->GetNextButton()));
  m_row->ResetChannelList(MakeList(5), 3, -1, &m_rowPage, &m_column, &m_provider, 65, 4, 1, 48);
  EXPECT_FALSE(HiddenOf(m_row->GetNextButton()));
}

TEST_F(BaseControlsTest, TheSelectedCardStaysRaisedAcrossPagesAndMovesTheEndButtonsUp) {
  ASSERT_EQ(MakeRow(MakeList(10), 65, 4), TRUE);
  EXPECT_EQ(RaisedItems(), std::vector<int>{0}) << "item 0 is selected at first";
  struct Case {
    int select;
    std::vector<int> raised;
    LONG prevTop, nextTop;
  };
  // A top margin of 0 is the raised position and 16 the normal one. The previous button rises with
  // the first card shown and the next button with the last, so item 0 gives 0 and 16, item 3 gives
  // 16 and 0, and item 1 leaves both at 16.
  const Case cases[] = {{0, {0}, 0, 16}, {3, {3}, 16, 0}, {1, {1}, 16, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    m_row->SetSelectedIndex(c.select);
    m_row->SelectItemByIndex(TRUE, c.select);
    EXPECT_EQ(RaisedItems(), c.raised);
    EXPECT_EQ(MarginOf(m_row->GetPrevButton()).top, c.prevTop);
    EXPECT_EQ(MarginOf(m_row->GetNextButton()).top, c.nextTop);
  }
  Click(m_row->GetNextButton());
  EXPECT_TRUE(RaisedItems().empty()) << "item 1 is not on the page of items 4 to 7";
  // A disabled button takes no click.
  m_row->GetNextButton()->SetEnabled(FALSE);
  m_guess.m_calls.clear();
  // Called directly because the fixture's own Click demands S_OK, which a disabled button need not
  // give.
  lx::testing::Click(m_row->GetNextButton());
  EXPECT_TRUE(m_guess.m_calls.empty());
  m_row->GetNextButton()->SetEnabled(TRUE);
  // The page shows items 4 to 7 at this point. After going back and forth, item 5 must come out
  // raised from the stored index alone.
  m_row->SetSelectedIndex(5);
  Click(m_row->GetPrevButton());
  Click(m_row->GetNextButton());
  EXPECT_EQ(RaisedItems(), std::vector<int>{5});
  EXPECT_EQ(m_row->GetSelectedIndex(), 5);
  // The callbacks are the same ones as before, and the selection is still dropped: SetCallbacks
  // starts the row afresh even when nothing in them differs.
  m_row->SetCallbacks(&m_rowPage, &m_column, &m_provider);
  EXPECT_EQ(m_row->GetSelectedIndex(), 0) << "a released column forgets its selection";
}

TEST_F(BaseControlsTest, TheRequestParameterOfTheSelectedItemIsItsEncodedCid) {
  CComPtr<IRkData> list = MakeList(3);
  CComPtr<IRkData> second, third;
  list->GetChildAt(1, &second);
  second->SetString(L"cid", L"a&b=c");
  list->GetChildAt(2, &third);
  third->RemoveKey(L"cid");
  lx::testing::UseItemKeysAsCommonInfo({L"cid"});
  ASSERT_EQ(MakeRow(list, 65, 4), TRUE);
  struct Case {
    int selected;
    const wchar_t* param;
    const wchar_t* log;
  };
  // Item 1 shows why the value is encoded: sent as it is, a&b=c would end the parameter at the &
  // and start another. Item 2 has no cid and index 7 has no item; both give an empty parameter,
  // and the log tells them apart.
  const Case cases[] = {
      {0, L"cid=c0", L"[CBaseControls::GetGuessChaseStrParam] bstrParam=cid=c0"},
      {1, L"cid=a%26b%3Dc", L"[CBaseControls::GetGuessChaseStrParam] bstrParam=cid=a%26b%3Dc"},
      {2, L"", L"[CBaseControls::GetGuessChaseStrParam] bstrParam="},
      {7, L"", L"[CBaseControls::GetGuessChaseStrParam]!spItem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    m_log.Clear();
    m_row->SetSelectedIndex(c.selected);
    EXPECT_EQ(m_row->GetGuessChaseStrParam(), c.param);
    EXPECT_TRUE(m_log.Contains(c.log));
  }
  lx::plat::ResetCommonInfo();
}

// The game row: a card per game ("FId"), its button following the service.
class GameRowTest : public BaseControlsTest {
 protected:
  // The games differ in FId alone; the other fields are the same for all, so naming an id twice
  // gives two cards for one game.
  CComPtr<IRkData> MakeGames(std::initializer_list<const wchar_t*> ids) {
    CComPtr<IRkData> spList;
    Util::Data::CreateRkData(&spList);
    for (const wchar_t* id : ids) {
      CComPtr<IRkData> item = MakeItem(nullptr);
      item->SetString(L"FId", id);
      item->SetString(L"GameType", L"0");
      item->SetString(L"androidIsOnline", L"1");
      item->SetString(L"FGameName", L"游戏");
      spList->AppendChild(item);
    }
    return spList;
  }
  // The local reference ends on return, and the card's element tree is what holds the button, so
  // the pointer is good for as long as the card's tree stands. A card without a root gives null.
  IPwElement* Button(int i) const {
    IPwElement* root = m_row->GetCard(i)->GetRootByKind();
    CComPtr<IPwElement> sp;
    if (root) root->FindChild(L"btnGameRecommendDownload", &sp);
    return sp;
  }
};

TEST_F(GameRowTest, TheRowReportsItsExposureAndListensOnlyInTheGameMode) {
  lx::plat::ClearStatisticReports();
  ASSERT_EQ(MakeRow(MakeGames({L"123", L"124"}), 73, 6), TRUE);
  std::vector<std::wstring> exposures;
  for (const auto& r : lx::plat::StatisticReports()) {
    if (r.kind != lx::plat::StatisticReport::SequencedUserAction) continue;
    std::wstring line;
    for (std::size_t i = 0; i < 6 && i < r.texts.size(); ++i) line += (i ? L"|" : L"") + r.texts[i];
    exposures.push_back(line);
  }
  EXPECT_EQ(exposures, std::vector<std::wstring>{
                           L"channel_page|choice|game_recommend_column|游戏通栏曝光|exposure|游戏推荐通栏曝光"});
  // In mode 73 the row signs up with two services and signs off in Destroy; a sink left behind
  // would still be called for a row that is gone.
  EXPECT_EQ(lx::plat::GeneralFileDownloadSinkCount(), 1u);
  EXPECT_EQ(lx::plat::ObserverCount(L"onGameDataChanged"), 1u);
  m_row->Destroy();
  EXPECT_EQ(lx::plat::GeneralFileDownloadSinkCount(), 0u);
  EXPECT_EQ(lx::plat::ObserverCount(L"onGameDataChanged"), 0u);
  ASSERT_EQ(MakeRow(MakeList(3), 59, 6), TRUE);
  EXPECT_EQ(lx::plat::GeneralFileDownloadSinkCount(), 0u);
  EXPECT_EQ(lx::plat::ObserverCount(L"onGameDataChanged"), 0u);
}

TEST_F(GameRowTest, DownloadEventsRefreshTheGamesCardAndEndingsAreReportedByOrigin) {
  // Item 0 is another game and items 1 and 2 share an id, so a refresh that touched the wrong
  // card, or both twins, would show.
  ASSERT_EQ(MakeRow(MakeGames({L"122", L"123", L"123"}), 73, 6), TRUE);
  ASSERT_EQ(m_row->GetCardCount(), 3u);
  ASSERT_EQ(CaptionOf(Button(1)), L"下载");
  // Downloaded, not installed: the task is held.
  lx::plat::GameTaskRecord downloaded;
  downloaded.gameId = L"123";
  downloaded.held = 1;
  // The task is set after the cards were bound, so the button still reads 下载 and turns to 安装 when
  // an event makes the row ask again.
  lx::plat::SetGameTask(downloaded);
  struct Case {
    DISPID dispid;
    LONG origin;
    bool refreshed;
    std::vector<std::wstring> reports;
  };
  // A finished download from origin 2 is reported for the row, from 3 for the hover brief and from
  // 7 not at all, though the card is refreshed in all three. Refreshing and reporting are thus
  // decided apart. The first four events do neither.
  const Case cases[] = {
      {GFD_Event5, 2, false, {}},
      {GFD_Event6, 2, false, {}},
      {GFD_Event7, 2, false, {}},
      {GFD_Event9, 2, false, {}},
      {GFD_DownloadSpeed, 2, true, {}},
      {GFD_DownloadStart, 2, true, {}},
      {GFD_InstallComplete, 2, true, {}},
      {GFD_DownloadStop, 2, true, {}},
      {GFD_DownloadDelete, 2, true, {}},
      {GFD_DownloadStatusChange, 2, true, {}},
      {GFD_InstallStart, 2, true, {}},
      {GFD_InstallFail, 3, true, {}},
      {GFD_UninstallComplete, 2, true, {}},
      {GFD_Installing, 2, true, {}},
      {GFD_DownloadComplete, 2, true,
       {L"channel_page|choice|game_recommend_column|游戏下载成功_123|click|游戏推荐通栏曝光"}},
      {GFD_DownloadComplete, 3, true, {L"channel_page|choice|game_hover_brief|游戏下载成功_123|click|游戏hover浮层页曝光"}},
      {GFD_DownloadComplete, 7, true, {}},
      {GFD_DownloadErr, 2, true, {L"channel_page|choice|game_recommend_column|游戏下载失败_123|click|游戏推荐通栏曝光"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dispid " << c.dispid << " origin " << c.origin);
    // The dash is a caption that no expected state has, so one that is still there shows that the
    // card was not refreshed.
    for (int i = 0; i < 3; ++i) CComQIPtr<IPwButton>(Button(i))->SetCaption(L"-", 1);
    lx::plat::ClearStatisticReports();
    lx::plat::DownloadTaskInfo task{L"123", L"game.apk", 1, c.origin};
    ASSERT_EQ(lx::plat::FireGeneralFileDownloadEvent(c.dispid, task, 50, L"x"), S_OK);
    EXPECT_EQ(CaptionOf(Button(0)), L"-") << "another game";
    EXPECT_EQ(CaptionOf(Button(1)), c.refreshed ? L"安装" : L"-");
    EXPECT_EQ(CaptionOf(Button(2)), L"-") << "only the first card of the game";
    EXPECT_EQ(UserActions(), c.reports);
  }
}

TEST_F(GameRowTest, TheGameDataTopicRefreshesTheCardOfAnIntegerId) {
  ASSERT_EQ(MakeRow(MakeGames({L"122", L"123"}), 73, 6), TRUE);
  // Installed: flag A of the task.
  lx::plat::GameTaskRecord installed;
  installed.gameId = L"123";
  installed.flagA = 1;
  lx::plat::SetGameTask(installed);
  struct Case {
    std::wstring data;
    bool refreshed;
  };
  // A member nested n levels below the id.
  const auto nested = [](int n) {
    // For n = 2 this gives {"id":123,"x":[[]]}. The id comes first in the text, so a reader that
    // stopped there would accept any depth; refusing the deep cases takes reading on past it.
    return LR"({"id":123,"x":)" + std::wstring(static_cast<size_t>(n), L'[') + std::wstring(static_cast<size_t>(n), L']') + L"}";
  };
  // The id must be an integer in an object, under the key id: the same digits as a string, a bare
  // number, null or cut-off text are ignored. 500 levels are read and 1001 refused.
  const Case cases[] = {
      {LR"({"id":123})", true}, {LR"({"id":"123"})", false}, {L"123", false}, {L"", false},
      {LR"({"gid":123})", false}, {LR"({"id":null})", false}, {L"{\"id\":", false},
      // A page may send any depth: past the reader's limit it is refused, never thrown.
      {nested(500), true}, {nested(1001), false}, {nested(100000), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.data.substr(0, 40)) + " (" + std::to_string(c.data.size()) + " characters)");
    CComQIPtr<IPwButton>(Button(1))->SetCaption(L"-", 1);
    lx::plat::SendTopic(L"onGameDataChanged", c.data.c_str());
    // The loop gets a turn before the caption is read; the download events in the test before need
    // none.
    lx::plat::UiLoop::Instance().Advance(0);
    EXPECT_EQ(CaptionOf(Button(1)), c.refreshed ? L"打开" : L"-");
  }
}

// The cards' layout questions go to the provider the row holds now: the
// column's from CreateFrame, none after a release, another after a rebind.
TEST_F(BaseControlsTest, TheLayoutQuestionsGoToTheProviderTheRowHolds) {
  ASSERT_TRUE(MakeRow(MakeList(6), 59, 6));
  // Answers FALSE about visibility where the fixture's provider answers TRUE, so the reply tells
  // which of the two the row asked.
  FakeColumnProvider other(FALSE);
  AbstractChannelControl& asLayout = *m_row;
  IPwElement* pElement = m_row->GetElement();
  EXPECT_TRUE(asLayout.IsElementInVisibleArea(pElement));
  EXPECT_EQ(asLayout.GetMovieTemplateManager().lock(), m_provider.m_spPool);
  m_row->SetCallbacks(nullptr, nullptr, nullptr);
  {
    SCOPED_TRACE("released");
    lx::testing::ExpectEmptyLayoutAnswers(asLayout, pElement);
  }
  m_row->SetCallbacks(&m_rowPage, &m_column, &other);
  EXPECT_FALSE(asLayout.IsElementInVisibleArea(pElement));
  EXPECT_EQ(asLayout.GetMovieTemplateManager().lock(), other.m_spPool);
  m_row->SetCallbacks(&m_rowPage, &m_column, &m_provider);  // other goes first
}

}  // namespace

// Cards given back are asked for again by the child of the list as it was
// given (before a one-child wrapper is opened), not by the record a card shows.
// The row's Destroy destroys and releases the container it was made in.
TEST_F(BaseControlsTest, DestroyTakesTheRowsContainerWithIt) {
  ASSERT_EQ(MakeRow(MakeList(3), 59, 4), TRUE);
  ASSERT_EQ(m_row->GetCardCount(), 3u);
  // Unlike RecycleMovieTemplate, Destroy gives nothing to the pool, so the count must be the same
  // before and after.
  const std::size_t nPooled = m_provider.m_spPool->GetTotalPooledCount();
  m_row->Destroy();
  EXPECT_EQ(m_row->GetCardCount(), 0u);
  EXPECT_EQ(m_provider.m_spPool->GetTotalPooledCount(), nPooled) << "the cards end with the row";
  CComPtr<IPwElement> spChild;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spChild), S_OK);
  // The test's own reference keeps the container object alive after the row has destroyed it, so
  // the call can be made at all; creating a child in a destroyed element is refused.
  EXPECT_EQ(spChild->Create(m_spContainer, nullptr), E_UNEXPECTED);
}

TEST_F(BaseControlsTest, ThePoolIsAskedByTheChildOfTheListAsGiven) {
  struct Case {
    const char* name;
    bool wrapped, itemsWithChild;
    UINT matches;
  };
  // In each case the row ends up with five cards, and the match count shows how the pool found
  // them. A childless item is looked up by itself, which matches 5 times. An item with a child, or
  // the wrapper's single child, matches none, and the cards are then supplied without a match.
  for (const Case c : {Case{"plain items", false, false, 5u}, Case{"items with a child", false, true, 0u},
                       Case{"one-child wrapper", true, false, 0u}}) {
    CComPtr<IRkData> list = MakeList(8, c.wrapped);
    if (c.itemsWithChild)
      for (int i = 0; i < list->GetChildCount(); ++i) {
        CComPtr<IRkData> item;
        list->GetChildAt(i, &item);
        item->AppendChild(MakeItem((L"s" + std::to_wstring(i)).c_str()));
      }
    ASSERT_EQ(MakeRow(list, 59, 5), TRUE) << c.name;
    ASSERT_EQ(m_row->GetCardCount(), 5u) << c.name;
    m_row->RecycleMovieTemplate();
    // The pool's counter also holds what came before the reset, so the matches of the reset are
    // the difference from here.
    const UINT nBefore = m_provider.m_spPool->GetMatchHashCount();
    m_row->ResetChannelList(list, 3, -1, &m_rowPage, &m_column, &m_provider, 59, 5, 1, 46);
    ASSERT_EQ(m_row->GetCardCount(), 5u) << c.name;
    EXPECT_EQ(m_provider.m_spPool->GetMatchHashCount() - nBefore, c.matches) << c.name;
    m_row.reset();
    m_provider.m_spPool = std::make_shared<CMovieTemplateManager>();
  }
}
