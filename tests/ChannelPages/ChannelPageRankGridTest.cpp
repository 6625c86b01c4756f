#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "dromel/ChannelData.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "pw/testing/PwTestDriver.h"
#include "ChannelPages/ChannelPage.h"
#include "ColumnPanel/ColumnPanel.h"
#include "StoreCore/VideoStoreCallBack.h"
#include "StoreTesting/VideoStoreTestSupport.h"

using lx::plat::UiLoop;

namespace {

// n columns of three posters each, rank columns (mode 56) unless styles say.
std::string RankModulesJson(int n, const std::vector<int>& styles = {}) {
  std::string out = "{\"modules\":[";
  for (int i = 0; i < n; ++i) {
    if (i) out += ",";
    const std::string k = std::to_string(i);
    const std::string style = std::to_string(i < static_cast<int>(styles.size()) ? styles[i] : 56);
    out += "{\"@name\":\"r" + k + "\",\"strName\":\"Rank\",\"iStyle\":" + style + ",\"@items\":[{\"@name\":\"e0\",\"@items\":[{"
           "\"@name\":\"tab0\",\"@items\":[{\"cid\":\"c0\",\"title\":\"a\"},{\"cid\":\"c1\",\"title\":\"b\"},"
           "{\"cid\":\"c2\",\"title\":\"c\"}]}]}]}";
  }
  return out + "]}";
}

class NoPanel : public IVideoStoreCallBack {
 public:
  BOOL OnDestroyChannelPage(CString) override { return TRUE; }
  void NotifyHostFromPage() override {}
  void BeginScrollingProfile() override {}
  void EndScrollingProfile() override {}
  IChannelPageCallBack* FindChannelPage(const CString&) override { return nullptr; }
};

class ChannelPageRankGridTest : public lx::testing::VideoStoreFixture {
 protected:
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      UiLoop::Instance().PumpUntilIdle();
      UiLoop::Instance().Advance(300);
    }
    UiLoop::Instance().PumpUntilIdle();
  }
  // The tv channel with no extra attributes, its window 1000 x 800.
  void PlainTvChannelAt1000() {
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"0");
    m_spWindow->SetSize(1000, 800);
    m_spHostFrame->SetSize(1000, 800);
    lx::plat::PwLayoutNow();
  }
  // The tv page of these modules, shown and paged until it has `count`
  // columns (or four pages were asked).
  std::shared_ptr<CChannelPage> ShownPage(const std::string& modules, size_t count) {
    lx::plat::LoadModuleCatalogJson(L"tv", modules);
    Kiro_SetVideoStoreTab(L"tv");
    auto page = std::make_shared<CChannelPage>();
    page->SetChannelPageID(L"tv");
    page->SetVideoStorePanel(&m_panel);
    page->SetNavigateType(3);
    EXPECT_EQ(page->Init(m_spHostFrame), 1);
    page->UpdatePage(TRUE);
    page->OnShowChannelPage();
    Settle();
    for (int i = 0; i < 4 && page->GetColumnPanels().size() < count; ++i) {
      page->_RequestNextPage(TRUE, FALSE, FALSE);
      Settle();
    }
    return page;
  }
  static RECT WindowRect(IPwElement* p) {
    RECT rc{};
    if (p) p->GetWindowRect(&rc);
    return rc;
  }
  NoPanel m_panel;
};

struct Place {
  int x, y;
};

TEST_F(ChannelPageRankGridTest, RankColumnsStandInAGridOnARankPageAndStackElsewhere) {
  struct Case {
    const char* name;
    LONG frameWidth;
    int modules;
    const wchar_t* rankBg;
    const wchar_t* vertColumn;
    const wchar_t* hotSearch;
    SIZE panel;                  // the scroll panel's size
    std::vector<Place> places;   // each column's place in the panel, by module order
  };
  // Five layout columns: 317 px cells, 13 px right margins (15 between cells
  // less the column's 2), 532 px rows (545 + 20 on a hot-search page).
  // Six: 380 px cells, 10 px margins, 570 px rows. Eight: four cells a row.
  const Case cases[] = {
      {"5 columns, 4 cells: a full row and one", 1000, 4, L"1", L"1", L"0", {981, 1064},
       {{0, 0}, {330, 0}, {660, 0}, {0, 532}}},
      {"5 columns on a hot-search page: taller rows", 1000, 4, L"1", L"1", L"1", {981, 1130},
       {{0, 0}, {330, 0}, {660, 0}, {0, 532}}},
      {"6 columns, 5 cells", 1250, 5, L"1", L"1", L"0", {1164, 1140},
       {{0, 0}, {390, 0}, {780, 0}, {0, 570}, {390, 570}}},
      {"8 columns, 5 cells", 1600, 5, L"1", L"1", L"0", {1556, 1140},
       {{0, 0}, {390, 0}, {780, 0}, {1170, 0}, {0, 570}}},
      {"7 columns, 10 cells: four rows, the last not full", 1400, 10, L"1", L"1", L"0", {1164, 2280},
       {{0, 0}, {390, 0}, {780, 0}, {0, 570}, {390, 570}, {780, 570}, {0, 1140}, {390, 1140}, {780, 1140},
        {0, 1710}}},
      // Without the rank background the columns stack, the panel as tall as they are.
      {"ordinary page: one below another", 1000, 3, L"0", L"0", L"0", {330, 1596},
       {{0, 0}, {0, 532}, {0, 1064}}},
      {"rank background without vertColumn: still stacked", 1000, 3, L"1", L"0", L"0", {981, 532},
       {{0, 0}, {0, 532}, {0, 1064}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ResetDromelChannelData();
    lx::plat::SetChannelAttribute(L"tv", L"strID", L"tv");
    lx::plat::SetChannelAttribute(L"tv", L"showRankPageBg", c.rankBg);
    lx::plat::SetChannelAttribute(L"tv", L"vertColumn", c.vertColumn);
    lx::plat::SetChannelAttribute(L"tv", L"IsHotSearchPage", c.hotSearch);
    lx::plat::SetChannelAttribute(L"tv", L"showsubchannellist", L"0");
    m_spWindow->SetSize(c.frameWidth, 800);
    m_spHostFrame->SetSize(c.frameWidth, 800);
    lx::plat::PwLayoutNow();
    auto page = ShownPage(RankModulesJson(c.modules), static_cast<size_t>(c.modules));
    ASSERT_EQ(static_cast<int>(page->GetColumnPanels().size()), c.modules);
    lx::plat::PwLayoutNow();
    CComPtr<IPwElement> spPanel;
    m_spHostFrame->FindChild(L"ChannelScrollPanel", &spPanel);
    ASSERT_TRUE(spPanel);
    SIZE size{};
    spPanel->GetSize(&size);
    EXPECT_EQ(size.cx, c.panel.cx);
    EXPECT_EQ(size.cy, c.panel.cy);
    const RECT origin = WindowRect(spPanel);
    for (const auto& [key, pColumn] : page->GetColumnPanels()) {
      const int i = pColumn->GetColumnIndex();
      ASSERT_GE(i, 0);
      ASSERT_LT(i, static_cast<int>(c.places.size()));
      SCOPED_TRACE(i);
      const RECT rc = WindowRect(pColumn->GetRootFrame());
      EXPECT_EQ(rc.left - origin.left, c.places[i].x);
      EXPECT_EQ(rc.top - origin.top, c.places[i].y);
    }
    page->Destroy();
  }
}

// Rank columns among other columns stack one below another like the others;
// the right spacing follows the column index, three to a row at five layout
// columns: none on the column whose index + 1 is a multiple of 3.
TEST_F(ChannelPageRankGridTest, RankColumnsAmongOthersStackAndSpaceByTheirIndex) {
  PlainTvChannelAt1000();
  const std::vector<int> styles = {4, 56, 56, 56, 56, 69, 4};
  auto page = ShownPage(RankModulesJson(static_cast<int>(styles.size()), styles), styles.size());
  ASSERT_EQ(page->GetColumnPanels().size(), styles.size());
  lx::plat::PwLayoutNow();
  CComPtr<IPwElement> spPanel;
  m_spHostFrame->FindChild(L"ChannelScrollPanel", &spPanel);
  ASSERT_TRUE(spPanel);
  const RECT origin = WindowRect(spPanel);
  std::vector<RECT> rc(styles.size());
  std::vector<RECT> margin(styles.size());
  for (const auto& [key, pColumn] : page->GetColumnPanels()) {
    const int i = pColumn->GetColumnIndex();
    ASSERT_GE(i, 0);
    ASSERT_LT(i, static_cast<int>(styles.size()));
    rc[i] = WindowRect(pColumn->GetRootFrame());
    OffsetRect(&rc[i], -origin.left, -origin.top);
    pColumn->GetRootFrame()->GetMargin(&margin[i]);
  }
  // Rank rows are 512 + 20 high, the hot-search chart 545 + 20.
  const LONG top1 = rc[0].bottom;
  struct Case {
    int index;
    LONG y, cx, cy;
    LONG right;  // the root's right margin
  };
  const Case cases[] = {{1, top1, 317, 512, 13},
                        {2, top1 + 532, 317, 512, -2},
                        {3, top1 + 2 * 532, 317, 512, 13},
                        {4, top1 + 3 * 532, 317, 512, 13},
                        {5, top1 + 4 * 532, 317, 545, -2},
                        {6, top1 + 4 * 532 + 565, 1020, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(rc[c.index].left, rc[0].left);
    EXPECT_EQ(rc[c.index].top, c.y);
    EXPECT_EQ(rc[c.index].right - rc[c.index].left, c.cx);
    if (c.cy >= 0) {
      EXPECT_EQ(rc[c.index].bottom - rc[c.index].top, c.cy);
    }
    EXPECT_EQ(margin[c.index].right, c.right);
  }
  // No column reaches into the next one.
  for (size_t i = 1; i < rc.size(); ++i) EXPECT_GE(rc[i].top, rc[i - 1].bottom) << i;
  page->Destroy();
}

// A new column count lays the columns out and leaves the scroll panel's
// sizing to the page's size handler, which lays the rank background after it.
TEST_F(ChannelPageRankGridTest, LayoutLeavesTheScrollPanelsSizingAlone) {
  PlainTvChannelAt1000();
  auto page = ShownPage(RankModulesJson(3, {4, 4, 4}), 3);
  CComPtr<IPwElement> spPanel;
  m_spHostFrame->FindChild(L"ChannelScrollPanel", &spPanel);
  ASSERT_TRUE(spPanel);
  spPanel->SetSlot(99, PwSlotValue::MakeInt(0));
  page->Layout(6);
  PwSlotValue value;
  ASSERT_EQ(spPanel->GetSlot(99, &value), S_OK);
  EXPECT_EQ(value.kind, PwSlotValue::Int);
  EXPECT_EQ(value.nValue, 0);
  page->Destroy();
}

// The star rank column among other columns stands at the column's left edge:
// its cards' line runs from 0 to 20 short of the last poster's right edge.
TEST_F(ChannelPageRankGridTest, TheStarRankRowsStandAtTheColumnsLeftEdge) {
  PlainTvChannelAt1000();
  const std::vector<int> styles = {4, 69, 57, 4};
  auto page = ShownPage(RankModulesJson(static_cast<int>(styles.size()), styles), styles.size());
  ASSERT_EQ(page->GetColumnPanels().size(), styles.size());
  lx::plat::PwLayoutNow();
  CComPtr<IPwElement> spPanel;
  m_spHostFrame->FindChild(L"ChannelScrollPanel", &spPanel);
  ASSERT_TRUE(spPanel);
  const RECT origin = WindowRect(spPanel);
  bool bSeen = false;
  for (const auto& [key, pColumn] : page->GetColumnPanels()) {
    if (pColumn->GetColumnIndex() != 2) continue;
    bSeen = true;
    CComPtr<IPwElement> spLine;
    pColumn->GetRootFrame()->FindChild(L"RankStarMovieFrame", &spLine);
    ASSERT_TRUE(spLine);
    CComPtr<IPwElement> spCardLine;
    spLine->FindChild(L"LineFrm", &spCardLine);
    ASSERT_TRUE(spCardLine);
    RECT rc = WindowRect(spCardLine);
    OffsetRect(&rc, -origin.left, -origin.top);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.right, 5 * 200 - 20);
  }
  EXPECT_TRUE(bSeen);
  page->Destroy();
}

// The star card, the background its highlight paints with it, spans its
// column: 20 wider than the page's layout columns, from the column's left
// edge.
TEST_F(ChannelPageRankGridTest, TheStarCardsSpanTheirColumn) {
  PlainTvChannelAt1000();
  const std::vector<int> styles = {4, 57, 4};
  auto page = ShownPage(RankModulesJson(static_cast<int>(styles.size()), styles), styles.size());
  ASSERT_EQ(page->GetColumnPanels().size(), styles.size());
  lx::plat::PwLayoutNow();
  CComPtr<IPwElement> spPanel;
  m_spHostFrame->FindChild(L"ChannelScrollPanel", &spPanel);
  ASSERT_TRUE(spPanel);
  const RECT origin = WindowRect(spPanel);
  bool bSeen = false;
  for (const auto& [key, pColumn] : page->GetColumnPanels()) {
    if (pColumn->GetColumnIndex() != 1) continue;
    bSeen = true;
    CComPtr<IPwElement> spCard;
    pColumn->GetRootFrame()->FindChild(L"RankStarMovieControls", &spCard);
    ASSERT_TRUE(spCard);
    RECT rc = WindowRect(spCard);
    OffsetRect(&rc, -origin.left, -origin.top);
    RECT column = WindowRect(pColumn->GetRootFrame());
    OffsetRect(&column, -origin.left, -origin.top);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.right, 5 * 200 + 20);
    EXPECT_EQ(rc.left, column.left);
    EXPECT_EQ(rc.right, column.right);
  }
  EXPECT_TRUE(bSeen);
  page->Destroy();
}

}  // namespace
