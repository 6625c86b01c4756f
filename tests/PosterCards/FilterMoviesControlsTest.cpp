// The windowed poster grid: sizes by kind and list, the window of live cards
// for a scroll position (one row above, the visible rows and three more), the
// spacer that stands in for the rows above, cards given back to the pool and
// taken again, new lists rebinding kept cards, hiding and showing, and the
// feed list's playing card, rectangle and renumbering.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "basalt/testing/TempPath.h"
#include "dromel/PictureService.h"
#include "mivobase/MivoBase.h"

#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/CardTestSupport.h"
#include "PosterCards/FilterMoviesControls.h"

using lx::testing::FakeColumnProvider;
using lx::testing::ImageOf;
using lx::testing::MakeItem;

namespace {

// The page's scroll panel and view as the test scrolls them.
class ScrollProvider : public FakeColumnProvider {
 public:
  RECT GetScrollPanelRect() override { return RECT{0, m_nViewTop - m_nScroll, 1280, m_nViewTop - m_nScroll + 100000}; }
  RECT GetScrollViewRect() override { return RECT{0, m_nViewTop, 1280, m_nViewTop + m_nViewHeight}; }
  int m_nViewTop = 100;
  int m_nViewHeight = 900;
  int m_nScroll = 0;
};

class ShownColumn : public lx::testing::FakeColumnCallBack {
 public:
  BOOL QueryColumnPanelIsInVisibleArea() override { return m_bShown; }
  BOOL IsColumnShown() override { return m_bShown; }
  BOOL m_bShown = TRUE;
};

class FilterMoviesControlsTest : public lx::testing::CardFixture {
 protected:
  void TearDown() override {
    if (m_grid) m_grid->Destroy();
    m_grid.reset();
    m_provider.m_spPool.reset();
    CardFixture::TearDown();
  }

  CComPtr<IRkData> MakeList(int nItems, const wchar_t* szPrefix = L"c") {
    CComPtr<IRkData> spList;
    Util::Data::CreateRkData(&spList);
    for (int i = 0; i < nItems; ++i)
      spList->AppendChild(MakeItem((std::wstring(szPrefix) + std::to_wstring(i)).c_str()));
    return spList;
  }

  void MakeGrid(int nKind, int nColumns) {
    m_grid = std::make_shared<CFilterMoviesControls>();
    ASSERT_TRUE(m_grid->Create(m_parent, nKind, nColumns, &m_page, &m_provider, &m_column));
  }

  // The list index of each card root in the main panel, in child order.
  std::vector<int> ChildOrder() const {
    std::vector<int> order;
    LONG n = 0;
    m_grid->GetMainPanel()->GetChildCount(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> sp;
      m_grid->GetMainPanel()->GetChildAt(i, &sp);
      int nIndex = -1;
      for (const auto& [k, card] : m_grid->GetCards())
        if (card->GetRootByKind() == sp.p) nIndex = k;
      order.push_back(nIndex);
    }
    return order;
  }
  static std::vector<int> Iota(int a, int b) {
    std::vector<int> v;
    for (int i = a; i < b; ++i) v.push_back(i);
    return v;
  }
  SIZE SizeOf(IPwElement* p) const {
    SIZE s{};
    p->GetSize(&s);
    return s;
  }
  CString CidOf(const std::shared_ptr<CMovieTemplate>& card) const {
    CComBSTR bstr;
    if (card->GetItem()) card->GetItem()->GetString(L"cid", &bstr);
    return CString(bstr.m_str ? bstr.m_str : L"");
  }

  ScrollProvider m_provider;
  ShownColumn m_column;
  std::shared_ptr<CFilterMoviesControls> m_grid;
};

TEST_F(FilterMoviesControlsTest, SizesByKindAndList) {
  struct Case {
    const char* name;
    int kind, columns, items;
    int cellW, cellH, rows, cells, width, height;
  };
  const Case kCases[] = {
      {"61 vertical posters in 4 columns", 2, 4, 61, 200, 320, 16, 64, 801, 5120},
      {"horizontal posters in 6 columns", 1, 6, 30, 200, 170, 5, 30, 1201, 850},
      {"31 items start a sixth row", 1, 6, 31, 200, 170, 6, 36, 1201, 1020},
      {"feed kind 52, two a row", 52, 2, 5, 255, 81, 3, 6, 511, 243},
      {"feed kind 53, one a row", 53, 1, 3, 126, 210, 3, 3, 127, 630},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    MakeGrid(c.kind, c.columns);
    ASSERT_TRUE(m_grid->ResetChannelList(MakeList(c.items), CString(L"doco"), &m_page, &m_provider, &m_column));
    EXPECT_EQ(m_grid->GetCellSize().cx, c.cellW);
    EXPECT_EQ(m_grid->GetCellSize().cy, c.cellH);
    SIZE cell{};
    m_grid->GetCardCellSize(cell);
    EXPECT_EQ(cell.cx, c.cellW);
    EXPECT_EQ(m_grid->GetRows(), c.rows);
    EXPECT_EQ(m_grid->GetCellCount(), c.cells);
    EXPECT_EQ(m_grid->GetFrameSize().cx, c.width);
    EXPECT_EQ(m_grid->GetFrameSize().cy, c.height);
    EXPECT_EQ(SizeOf(m_grid->GetElement()).cy, c.height);
    m_grid->Destroy();
    m_grid.reset();
  }
}

TEST_F(FilterMoviesControlsTest, WindowFollowsTheScrollPosition) {
  struct Case {
    const char* name;
    int scroll, viewHeight, items;
    int start, end, spacer;
  };
  const Case kCases[] = {
      {"top of the page", 0, 900, 100, 0, 20, 0},
      {"scrolled by 1000", 1000, 900, 100, 8, 28, 640},
      {"less than a row further keeps the window", 1100, 900, 100, 8, 28, 640},
      {"a short list ends the window at its count", 0, 900, 9, 0, 9, 0},
      {"a window past the end holds nothing", 10000, 900, 30, 30, 30, 7 * 320},
      {"a taller view keeps more rows", 1000, 1300, 100, 8, 36, 640},
      // A view whose bottom stands above its top: its rows count negative.
      {"a view ending 1000 above its top keeps no row", 0, -1000, 100, 0, 0, 0},
      {"one ending 2000 above: the window, compared unsigned, ends at the count", 0, -2000, 30, 0, 30, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_provider.m_nScroll = c.scroll;
    m_provider.m_nViewHeight = c.viewHeight;
    MakeGrid(2, 4);
    ASSERT_TRUE(m_grid->ResetChannelList(MakeList(c.items), CString(L"doco"), &m_page, &m_provider, &m_column));
    EXPECT_EQ(m_grid->GetRangeStart(), c.start);
    EXPECT_EQ(m_grid->GetRangeEnd(), c.end);
    EXPECT_EQ(m_grid->GetMovieCount(), c.end);
    EXPECT_EQ(SizeOf(m_grid->GetTopSpacer()).cy, c.spacer);
    EXPECT_EQ(ChildOrder(), Iota(c.start, c.end));
    for (const auto& [i, card] : m_grid->GetCards()) {
      EXPECT_EQ(CidOf(card), CString((L"c" + std::to_wstring(i)).c_str())) << i;
      EXPECT_EQ(card->GetItemIndex(), i);
    }
    m_grid->Destroy();
    m_grid.reset();
  }
}

TEST_F(FilterMoviesControlsTest, ScrollingGivesBackLeavingCardsAndKeepsTheOthers) {
  MakeGrid(2, 4);
  ASSERT_TRUE(m_grid->ResetChannelList(MakeList(200), CString(L"doco"), &m_page, &m_provider, &m_column));
  ASSERT_EQ(m_grid->GetCards().size(), 20u);
  std::map<int, CMovieTemplate*> before;
  for (const auto& [i, card] : m_grid->GetCards()) before[i] = card.get();

  // Less than a row: nothing moves.
  m_provider.m_nScroll = 200;
  m_grid->UpdateVisibleCards(FALSE, FALSE);
  for (const auto& [i, card] : m_grid->GetCards()) EXPECT_EQ(card.get(), before[i]) << i;

  // Two rows down: rows 0 and 1 minus the margin row leave, the kept ones stay.
  m_provider.m_nScroll = 640;
  m_grid->UpdateVisibleCards(FALSE, FALSE);
  EXPECT_EQ(m_grid->GetRangeStart(), 4);
  EXPECT_EQ(m_grid->GetRangeEnd(), 24);
  // The pool lends a card of another item only once it holds the keep count.
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(2), 4u);
  for (int i = 4; i < 20; ++i) EXPECT_EQ(m_grid->GetCards().at(i).get(), before[i]) << i;
  EXPECT_EQ(ChildOrder(), Iota(4, 24));
  for (const auto& [i, card] : m_grid->GetCards()) EXPECT_EQ(CidOf(card), CString((L"c" + std::to_wstring(i)).c_str()));

  // Far down: every card is bound to its slot and the live count stays the keep count.
  m_provider.m_nScroll = 320 * 40;
  m_grid->UpdateVisibleCards(FALSE, FALSE);
  EXPECT_EQ(m_grid->GetRangeStart(), 156);
  EXPECT_EQ(m_grid->GetRangeEnd(), 176);
  EXPECT_EQ(m_grid->GetCards().size(), 20u);
  EXPECT_EQ(SizeOf(m_grid->GetTopSpacer()).cy, 39 * 320);
  EXPECT_EQ(ChildOrder(), Iota(156, 176));

  // Back up: the cards of the same items come back from the pool first.
  m_provider.m_nScroll = 640;
  m_grid->UpdateVisibleCards(FALSE, FALSE);
  EXPECT_EQ(ChildOrder(), Iota(4, 24));
  for (const auto& [i, card] : m_grid->GetCards()) EXPECT_EQ(CidOf(card), CString((L"c" + std::to_wstring(i)).c_str()));
}

TEST_F(FilterMoviesControlsTest, NewListRebindsKeptCards) {
  MakeGrid(2, 4);
  ASSERT_TRUE(m_grid->ResetChannelList(MakeList(40, L"a"), CString(L"doco"), &m_page, &m_provider, &m_column));
  std::set<CMovieTemplate*> cards;
  for (const auto& [i, card] : m_grid->GetCards()) cards.insert(card.get());
  ASSERT_TRUE(m_grid->ResetChannelList(MakeList(40, L"b"), CString(L"doco"), &m_page, &m_provider, &m_column));
  ASSERT_EQ(m_grid->GetCards().size(), 20u);
  for (const auto& [i, card] : m_grid->GetCards()) {
    EXPECT_TRUE(cards.count(card.get())) << "card " << i << " was made anew";
    EXPECT_EQ(CidOf(card), CString((L"b" + std::to_wstring(i)).c_str()));
  }
  // An empty list leaves the grid as it was.
  EXPECT_FALSE(m_grid->ResetChannelList(MakeList(0), CString(L"doco"), &m_page, &m_provider, &m_column));
  EXPECT_EQ(m_grid->GetCards().size(), 20u);
  EXPECT_EQ(CidOf(m_grid->GetCards().at(0)), CString(L"b0"));
}

TEST_F(FilterMoviesControlsTest, HidingGivesEveryCardBackAndShowingRebuildsTheWindow) {
  m_provider.m_nScroll = 1000;
  MakeGrid(2, 4);
  ASSERT_TRUE(m_grid->ResetChannelList(MakeList(100), CString(L"doco"), &m_page, &m_provider, &m_column));
  m_grid->ResetMovieTemplate(FALSE, FALSE, FALSE, 0);
  EXPECT_TRUE(m_grid->GetCards().empty());
  EXPECT_EQ(m_grid->GetRangeStart(), 0);
  EXPECT_EQ(m_grid->GetRangeEnd(), 0);
  EXPECT_EQ(SizeOf(m_grid->GetTopSpacer()).cy, 0);
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(2), 20u);
  LONG nChildren = -1;
  m_grid->GetMainPanel()->GetChildCount(&nChildren);
  EXPECT_EQ(nChildren, 0);

  m_provider.m_nScroll = 2000;
  m_grid->ResetMovieTemplate(TRUE, FALSE, FALSE, 0);
  EXPECT_EQ(m_grid->GetRangeStart(), 20);
  EXPECT_EQ(m_grid->GetRangeEnd(), 40);
  EXPECT_EQ(ChildOrder(), Iota(20, 40));
  // The cards of items 20 to 27 came back by their items; the pool kept the rest.
  EXPECT_EQ(m_provider.m_spPool->GetPooledCount(2), 12u);
  EXPECT_EQ(SizeOf(m_grid->GetMoviesPanel()).cy, 25 * 320);
}

// Before a list is bound the window has no valid start, so even a forced
// rebuild leaves the grid as it is: no spacer is placed, no card made.
TEST_F(FilterMoviesControlsTest, WithoutAListTheWindowIsInvalidAndAForcedRebuildDoesNothing) {
  MakeGrid(2, 4);
  const CFilterMoviesControls::VisibleRange range = m_grid->ComputeVisibleRange();
  EXPECT_EQ(range.nStart, -1);
  m_grid->ResetMovieTemplate(TRUE, TRUE, FALSE, 0);
  EXPECT_EQ(m_grid->GetFrameSize().cx, 801);
  const SIZE spacer = SizeOf(m_grid->GetTopSpacer());
  m_grid->ResetMovieTemplate(TRUE, TRUE, FALSE, 0);
  EXPECT_EQ(SizeOf(m_grid->GetTopSpacer()).cx, spacer.cx) << "the spacer keeps its width";
  EXPECT_EQ(SizeOf(m_grid->GetTopSpacer()).cy, spacer.cy);
  EXPECT_TRUE(m_grid->GetCards().empty());
  EXPECT_EQ(m_grid->GetRangeStart(), 0);
  EXPECT_EQ(m_grid->GetRangeEnd(), 0);

  ASSERT_TRUE(m_grid->ResetChannelList(MakeList(10), CString(L"doco"), &m_page, &m_provider, &m_column));
  EXPECT_EQ(m_grid->ComputeVisibleRange().nStart, 0);
  EXPECT_EQ(m_grid->GetCards().size(), 10u);
}

TEST_F(FilterMoviesControlsTest, HiddenColumnBindsWithoutCards) {
  m_column.m_bShown = FALSE;
  MakeGrid(2, 4);
  ASSERT_TRUE(m_grid->ResetChannelList(MakeList(40), CString(L"doco"), &m_page, &m_provider, &m_column));
  EXPECT_TRUE(m_grid->GetCards().empty());
  m_grid->Layout(5);
  EXPECT_TRUE(m_grid->GetCards().empty());
  m_column.m_bShown = TRUE;
  m_grid->Layout(5);
  EXPECT_EQ(m_grid->GetColumns(), 5);
  EXPECT_EQ(m_grid->GetRows(), 8);
  EXPECT_EQ(m_grid->GetRangeEnd(), 25);
  EXPECT_EQ(SizeOf(m_grid->GetMoviesPanel()).cx, 1001);
}

TEST_F(FilterMoviesControlsTest, WithoutPoolCardsAreMadeAndDropped) {
  m_provider.m_spPool.reset();
  MakeGrid(2, 4);
  ASSERT_TRUE(m_grid->ResetChannelList(MakeList(100), CString(L"doco"), &m_page, &m_provider, &m_column));
  EXPECT_EQ(m_grid->GetCards().size(), 20u);
  m_provider.m_nScroll = 3200;
  m_grid->UpdateVisibleCards(FALSE, FALSE);
  EXPECT_EQ(m_grid->GetRangeStart(), 36);
  EXPECT_EQ(ChildOrder(), Iota(36, 56));
}

TEST_F(FilterMoviesControlsTest, UnknownKindIsRefused) {
  m_grid = std::make_shared<CFilterMoviesControls>();
  EXPECT_FALSE(m_grid->Create(m_parent, 59, 4, &m_page, &m_provider, &m_column));
  EXPECT_FALSE(m_grid->Create(m_parent, -1, 4, &m_page, &m_provider, &m_column));
  EXPECT_FALSE(m_grid->ResetChannelList(MakeList(5), CString(L"doco"), &m_page, &m_provider, &m_column));
}

TEST_F(FilterMoviesControlsTest, FeedKindPlayingCardRectAndRenumbering) {
  // The feed list's own scroll elements place the window.
  CComPtr<IPwElement> spView, spPanel;
  Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spView);
  ASSERT_TRUE(spView && SUCCEEDED(spView->Create(m_parent, nullptr)));
  spView->SetSize(400, 243);
  Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spPanel);
  ASSERT_TRUE(spPanel && SUCCEEDED(spPanel->Create(spView, nullptr)));
  spPanel->SetPos(0, -162);
  spPanel->SetSize(400, 2000);
  MakeGrid(52, 2);
  m_grid->SetScrollElements(spPanel, spView);
  ASSERT_TRUE(m_grid->ResetChannelList(MakeList(40), CString(L"feed"), &m_page, &m_provider, &m_column));
  RECT rcPanel{}, rcView{};
  spPanel->GetWindowRect(&rcPanel);
  spView->GetWindowRect(&rcView);
  ASSERT_EQ(rcView.top - rcPanel.top, 162);
  // First visible row 2, one above: from index 2; (243 / 81 + 3) rows of 2.
  EXPECT_EQ(m_grid->GetRangeStart(), 2);
  EXPECT_EQ(m_grid->GetRangeEnd(), 14);

  m_grid->SetPlayingIndex(5);
  EXPECT_EQ(m_grid->GetActiveIndex(), 5);
  for (const auto& [i, card] : m_grid->GetCards()) {
    ASSERT_TRUE(card->GetElement(CE_imageBGPoster)) << i;
    EXPECT_EQ(ImageOf(card->GetElement(CE_imageBGPoster)),
              i == 5 ? L"@lumenkitres:videostorepanel\\newFeeds\\playingFrame.svg" : L"")
        << i;
  }
  const RECT rc = m_grid->GetPlayingCardRect();
  EXPECT_EQ(rc.left, rcPanel.left + 255);
  EXPECT_EQ(rc.top, rcPanel.top + 2 * 81);
  EXPECT_EQ(rc.right - rc.left, 240);
  EXPECT_EQ(rc.bottom - rc.top, 61);

  // New cards are made and bound without a stored index; the removal
  // gives the cards after it their item's index less one.
  for (const auto& [i, card] : m_grid->GetCards()) EXPECT_EQ(card->GetStoredItemIndex(), -1) << i;
  m_grid->RenumberAfterRemoval(6);
  for (const auto& [i, card] : m_grid->GetCards())
    EXPECT_EQ(card->GetStoredItemIndex(), i > 6 ? i - 1 : -1) << i;
}

TEST_F(FilterMoviesControlsTest, FeedKindFetchesWithThePagesKeepCount) {
  // The feed's scroll elements give a window of 12 cards; the pool's minimum
  // comes from the page's view: 900 high gives 28, 0 high gives 6.
  struct Case {
    int nPageViewHeight;
    std::size_t nPooledAfterJump;
    std::size_t nReused;
  };
  const Case cases[] = {{900, 12u, 0u}, {0, 5u, 7u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nPageViewHeight);
    m_provider.m_spPool = std::make_shared<CMovieTemplateManager>();
    m_provider.m_nViewHeight = c.nPageViewHeight;
    CComPtr<IPwElement> spView, spPanel;
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spView);
    ASSERT_TRUE(spView && SUCCEEDED(spView->Create(m_parent, nullptr)));
    spView->SetSize(400, 243);
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spPanel);
    ASSERT_TRUE(spPanel && SUCCEEDED(spPanel->Create(spView, nullptr)));
    spPanel->SetPos(0, -162);
    spPanel->SetSize(400, 4000);
    MakeGrid(52, 2);
    m_grid->SetScrollElements(spPanel, spView);
    ASSERT_TRUE(m_grid->ResetChannelList(MakeList(80), CString(L"feed"), &m_page, &m_provider, &m_column));
    ASSERT_EQ(m_grid->GetRangeStart(), 2);
    ASSERT_EQ(m_grid->GetRangeEnd(), 14);
    std::set<CMovieTemplate*> before;
    for (const auto& [i, card] : m_grid->GetCards()) before.insert(card.get());

    // Twenty rows down every card leaves; the pool lends others' cards only
    // while it holds the page's keep count.
    spPanel->SetPos(0, -162 - 20 * 81);
    m_grid->UpdateVisibleCards(FALSE, FALSE);
    EXPECT_EQ(m_grid->GetRangeStart(), 42);
    EXPECT_EQ(m_grid->GetRangeEnd(), 54);
    EXPECT_EQ(m_provider.m_spPool->GetPooledCount(52), c.nPooledAfterJump);
    std::size_t nReused = 0;
    for (const auto& [i, card] : m_grid->GetCards()) nReused += before.count(card.get());
    EXPECT_EQ(nReused, c.nReused);
    m_grid->Destroy();
    m_grid.reset();
  }
}

TEST_F(FilterMoviesControlsTest, FeedKindActiveCardRectWithoutProviderStartsAtZero) {
  CComPtr<IPwElement> spView, spPanel;
  Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spView);
  ASSERT_TRUE(spView && SUCCEEDED(spView->Create(m_parent, nullptr)));
  spView->SetPos(30, 40);
  spView->SetSize(400, 243);
  Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spPanel);
  ASSERT_TRUE(spPanel && SUCCEEDED(spPanel->Create(spView, nullptr)));
  spPanel->SetPos(0, -162);
  spPanel->SetSize(400, 2000);
  m_grid = std::make_shared<CFilterMoviesControls>();
  ASSERT_TRUE(m_grid->Create(m_parent, 52, 2, &m_page, nullptr, &m_column));
  m_grid->SetScrollElements(spPanel, spView);
  RECT rcPanel{};
  spPanel->GetWindowRect(&rcPanel);
  ASSERT_NE(rcPanel.left, 0);
  m_grid->SetActiveIndex(5);
  const RECT rc = m_grid->GetActiveCardRect();
  EXPECT_EQ(rc.left, 255);
  EXPECT_EQ(rc.top, 2 * 81);
  EXPECT_EQ(rc.right, 255 + 240);
  EXPECT_EQ(rc.bottom, 2 * 81 + 61);
}

// Cards that leave the window keep their pictures in the pool: the card of an
// item that comes back shows its poster at once and asks for nothing, while a
// card lent for another item drops the old poster and shows the new one.
TEST_F(FilterMoviesControlsTest, LeavingCardsKeepTheirPicturesForTheirOwnItemOnly) {
  lx::testing::UseItemKeysAsCommonInfo({L"cid", L"vid"});
  const std::filesystem::path dir = lx::testing::UniqueTempPath("grid_pictures");
  std::filesystem::create_directories(dir);
  lx::plat::SetPictureFolder(lx::Utf8ToWide(dir.string()));
  auto file = [&](int i) { return lx::Utf8ToWide((dir / ("p" + std::to_string(i) + ".png")).string()); };
  auto url = [](int i) { return L"https://pic.test/p" + std::to_wstring(i) + L".png"; };
  auto requests = [](const std::wstring& u) {
    std::size_t n = 0;
    for (const auto& r : lx::plat::PictureRequestLog()) n += r.url == u;
    return n;
  };
  auto pump = [] { lx::plat::UiLoop::Instance().PumpUntilIdle(); };
  CComPtr<IRkData> spList;
  Util::Data::CreateRkData(&spList);
  for (int i = 0; i < 100; ++i) {
    std::ofstream(dir / ("p" + std::to_string(i) + ".png")) << "picture";
    CComPtr<IRkData> spItem = MakeItem((L"c" + std::to_wstring(i)).c_str());
    spItem->SetString(L"new_pic_hz", url(i).c_str());
    spList->AppendChild(spItem);
  }
  // Horizontal cards, 170 high, 4 a row: the window at the top is [0, 32).
  MakeGrid(1, 4);
  ASSERT_TRUE(m_grid->ResetChannelList(spList, CString(L"doco"), &m_page, &m_provider, &m_column));
  pump();
  ASSERT_EQ(m_grid->GetRangeEnd(), 32);
  for (const auto& [i, card] : m_grid->GetCards()) ASSERT_EQ(card->GetShownImagePath(), CString(file(i).c_str())) << i;
  std::map<int, CMovieTemplate*> first;
  for (int i = 0; i < 4; ++i) first[i] = m_grid->GetCards().at(i).get();

  // Two rows down and back: cards 0 to 3 went to the pool and come back by their items.
  m_provider.m_nScroll = 340;
  m_grid->UpdateVisibleCards(FALSE, FALSE);
  ASSERT_EQ(m_grid->GetRangeStart(), 4);
  pump();
  m_provider.m_nScroll = 0;
  m_grid->UpdateVisibleCards(FALSE, FALSE);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto& card = m_grid->GetCards().at(i);
    EXPECT_EQ(card.get(), first[i]);
    EXPECT_FALSE(card->IsImageNotShown());
    EXPECT_EQ(card->GetShownImagePath(), CString(file(i).c_str()));
    EXPECT_EQ(requests(url(i)), 1u);
  }

  // Far down: the pool lends the cards of items 0 to 35 for items 76 to 99.
  std::map<CMovieTemplate*, int> shown;
  for (const auto& [i, card] : m_grid->GetCards()) shown[card.get()] = i;
  pump();
  m_provider.m_nScroll = 170 * 20;
  m_grid->UpdateVisibleCards(FALSE, FALSE);
  ASSERT_EQ(m_grid->GetRangeStart(), 76);
  ASSERT_EQ(m_grid->GetRangeEnd(), 100);
  int nLent = 0;
  for (const auto& [i, card] : m_grid->GetCards()) {
    auto it = shown.find(card.get());
    if (it == shown.end()) continue;
    ++nLent;
    EXPECT_NE(card->GetShownImagePath(), CString(file(it->second).c_str())) << "item " << i << " shows item " << it->second;
  }
  EXPECT_GT(nLent, 0);
  pump();
  for (const auto& [i, card] : m_grid->GetCards()) EXPECT_EQ(card->GetShownImagePath(), CString(file(i).c_str())) << i;
  m_grid->Destroy();
  m_grid.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
