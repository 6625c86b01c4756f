#include "ColumnPanel/ColumnPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "StoreTesting/HotCategories.h"

namespace {

using lx::testing::MakeColumnModule;

BOOL IsHidden(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetHidden(&b);
  return b;
}

class ColumnPanelTest : public lx::testing::ColumnPanelFixture {};

// The factory over every mode: whether it is recognised, what it leaves
// created and shown, and its settings (rows, title style, card kind, player).
TEST_F(ColumnPanelTest, FactoryTableOverModesZeroTo83) {
  struct Row {
    int mode;
    BOOL result;
    BOOL created;
    BOOL rootHidden;
    BOOL player;
    int rows;
    int titleStyle;
    int cardKind;
  };
  std::vector<Row> rows;
  const std::vector<int> unknown = {0, 14, 16, 34, 43, 44, 45, 55, 58, 60, 63, 64, 81, 83};
  auto isUnknown = [&](int m) { return std::find(unknown.begin(), unknown.end(), m) != unknown.end(); };
  auto title = [](int m) -> int {
    switch (m) {
      case 3: return 1;
      case 24: return 3;
      case 26: case 27: return 4;
      case 28: return 6;
      case 29: case 46: return 5;
      case 36: case 37: case 38: case 40: case 41: case 49: return 8;
      case 54: return 11;
      case 56: return 10;
      case 65: case 71: return 12;
      case 69: return 13;
      case 1: case 2: case 11: case 22: case 25: case 30: case 31: case 32: case 33: case 35: case 50: case 52:
      case 57: case 66: case 70: case 72: case 76: return 0;
      default: return 2;
    }
  };
  auto rowsOf = [](int m) -> int {
    switch (m) {
      case 5: case 8: case 10: case 18: case 23: case 37: case 39: case 42: case 47: case 48: case 49: case 51:
      case 67: case 68: case 74: case 75: case 77: case 78: case 79: return 2;
      case 6: case 9: case 80: return 3;
      case 1: case 2: case 11: case 13: case 15: case 22: case 25: case 30: case 32: case 33: case 35: case 52:
      case 57: case 76: return 0;
      default: return 1;
    }
  };
  auto kind = [](int m) -> int {
    switch (m) {
      case 59: return 46;
      case 65: return 48;
      case 71: return 51;
      case 73: return 54;
      case 74: return 55;
      case 77: case 78: return 1;
      default: return 0;
    }
  };
  const std::vector<int> players = {23, 41, 42, 47, 48, 66, 70, 72, 74, 77, 78};
  const std::vector<int> hiddenEnd = {11, 22, 74, 77, 78, 59, 65, 71, 73};  // H endings, 22, N endings left hidden
  // The hot filter bar of mode 2 is made only with the channel's categories.
  lx::testing::SetTvHotCategories();
  for (int m = 0; m <= 83; ++m) {
    SCOPED_TRACE("mode " + std::to_string(m));
    const bool known = !isUnknown(m);
    CComPtr<IRkData> spModule = MakeColumnModule(m + 100, L"Hot", 1, 30);
    CColumnPanel panel;
    BOOL r = panel.Create(m_spStack, spModule, L"tv", m, nullptr, 6, -1, L"tv", 0, nullptr);
    // The title bars are another part's: a bar that builds no title root
    // fails the column, which then hides unless its title is multi-tab.
    CColumnTitleControls* t1 = panel.GetTitleControls();
    CColumnTitleControls* t2 = panel.GetSecondTitleControls();
    const bool titlesOk = (!t1 || t1->GetTitleRoot()) && (!t2 || t2->GetTitleRoot());
    const bool carousel = m == 1 || m == 30 || m == 35 || m == 52 || m == 76;
    // Mode 15's group makes six grids; those without an entry answer 0. An
    // advertisement column without an advertisement (mode 11) is not shown,
    // nor a seed column (mode 3) whose module has no second entry for its
    // web panel, nor a follow-TV column (mode 25) whose item has no title.
    // The focus-image column (mode 76) builds its controls with the
    // module's first list as its carousel, and stands.
    // The right-chase columns (30, 52, 35) make their right-hand panel, whose
    // list is the module's second entry: without one they fail and hide.
    const bool rightChase = m == 30 || m == 52 || m == 35;
    EXPECT_EQ(r, known && titlesOk && m != 15 && m != 11 && m != 3 && m != 25 && !rightChase ? TRUE
                                                                                                      : FALSE);
    const bool playerFailed = !titlesOk && (m == 23 || m == 41 || m == 42 || m == 47 || m == 48);
    EXPECT_EQ(panel.IsCreated(),
              known && !playerFailed && !(carousel && !titlesOk) && !rightChase ? TRUE : FALSE);
    EXPECT_EQ(panel.GetColumnMode(), m) << "the pool key is the module's style";
    if (!known) {
      EXPECT_TRUE(IsHidden(panel.GetRootFrame()));
      continue;
    }
    const bool ended = std::find(hiddenEnd.begin(), hiddenEnd.end(), m) != hiddenEnd.end();
    const bool multiTab = t1 && t1->GetTitleStyle() == 2;
    const bool hidden =
        ended || playerFailed || (!titlesOk && !multiTab) || m == 3 || m == 25 || rightChase;
    EXPECT_EQ(IsHidden(panel.GetRootFrame()), hidden ? TRUE : FALSE);
    EXPECT_EQ(panel.IsPlayerColumn(), std::find(players.begin(), players.end(), m) != players.end() ? TRUE : FALSE);
    EXPECT_EQ(panel.GetRowCount(), rowsOf(m));
    EXPECT_EQ(panel.GetTitleStyle(), title(m) ? title(m) : 0);
    EXPECT_EQ(panel.GetCardKind(), kind(m));
    EXPECT_EQ(panel.GetTitleControls() != nullptr, title(m) != 0) << "title bar made";
  }
}

TEST_F(ColumnPanelTest, RowReductionLowersTheLayoutModeButKeepsThePoolKey) {
  struct Case {
    int mode;
    int items;
    int layoutMode;
    int rows;
  };
  const Case cases[] = {{6, 10, 4, 1}, {6, 14, 5, 2}, {6, 21, 6, 3}, {80, 13, 53, 1}, {80, 20, 79, 2}, {5, 13, 4, 1},
                        {75, 3, 75, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " items " + std::to_string(c.items));
    CColumnPanel panel;
    panel.Create(m_spStack, MakeColumnModule(1, L"Hot", 1, c.items), L"tv", c.mode, nullptr, 6, -1, L"tv", 0, nullptr);
    EXPECT_EQ(panel.GetColumnTemplateMode(), c.layoutMode);
    EXPECT_EQ(panel.GetRowCount(), c.rows);
    EXPECT_EQ(panel.GetColumnMode(), c.mode);
    EXPECT_FALSE(panel.IsPlayerColumn());
  }
}

TEST_F(ColumnPanelTest, CreateNamesInsertsAndKeysTheRoot) {
  CColumnPanel first, second, list;
  ASSERT_TRUE(first.Create(m_spStack, MakeColumnModule(12, L"Hot", 1, 8), L"tv", 33, nullptr, 6, -1, L"tv", 0, nullptr));
  EXPECT_EQ(std::wstring(first.GetColumnKey().GetString()), L"tv.module_id_12|Hot");
  second.Create(m_spStack, MakeColumnModule(13, L"New", 1, 8), L"tv", 33, nullptr, 6, 0, L"tv", 0, nullptr);
  CComPtr<IPwElement> spAt0;
  m_spStack->GetChildAt(0, &spAt0);
  EXPECT_EQ(spAt0.p, second.GetRootFrame()) << "index 0 inserts in front";
  CComPtr<IRkData> spNoId = MakeColumnModule(0, L"List", 1, 8);
  spNoId->RemoveKey(L"iId");
  list.Create(m_spStack, spNoId, L"tv", 31, nullptr, 6, -1, L"tv", 0, nullptr);
  CComBSTR name;
  list.GetRootFrame()->GetName(&name);
  EXPECT_STREQ(name.m_str, L"ChannelList");
  // Without a parent, a record or a page id nothing is built.
  CColumnPanel none;
  EXPECT_FALSE(none.Create(nullptr, MakeColumnModule(1, L"x", 1, 1), L"tv", 4, nullptr, 6, -1, L"tv", 0, nullptr));
  EXPECT_EQ(none.GetRootFrame(), nullptr);
}

TEST_F(ColumnPanelTest, ReboundPanelDropsItsOldBindingAndKeepsItsTree) {
  lx::testing::SetTvHotCategories();
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, MakeColumnModule(12, L"Hot", 1, 8), L"tv", 2, nullptr, 6, -1, L"tv", 0, nullptr));
  IPwElement* pRoot = panel.GetRootFrame();
  const std::size_t nContents = panel.GetContentControls().size();
  panel.m_nColumnTop = 500;
  panel.OnHotFilterClick(L"key", L"", L"", L"1");
  EXPECT_TRUE(panel.ReleaseParent());
  LONG n = -1;
  m_spStack->GetChildCount(&n);
  EXPECT_EQ(n, 0) << "the root left the page";
  EXPECT_EQ(panel.m_nColumnTop, 500) << "the page writes the top before it attaches the column";
  EXPECT_EQ(std::wstring(L"key"), panel.GetHotFilterKey().GetString()) << "kept until the next click";
  EXPECT_TRUE(panel.ReleaseParent()) << "a second release only repeats the detaching";

  ASSERT_TRUE(panel.ResetParentFrame(m_spStack, MakeColumnModule(12, L"Hot", 1, 8), L"movie", 2, nullptr, 6, -1, 0, nullptr));
  EXPECT_EQ(panel.GetRootFrame(), pRoot) << "the tree is kept";
  EXPECT_EQ(panel.GetContentControls().size(), nContents) << "no content made twice";
  EXPECT_EQ(std::wstring(panel.GetColumnKey().GetString()), L".module_id_12|Hot");
  EXPECT_EQ(std::wstring(panel.GetChannelPageID().GetString()), L"movie");
  EXPECT_FALSE(panel.OnIsInVisibleArea());
  EXPECT_TRUE(panel.GetRequestParam().IsEmpty());
  EXPECT_EQ(panel.GetAlbumPreloadIndex(), 0);
}

// The column's size is its root's: zero before the root is built, then what
// the mode gave it, and what the page sets.
TEST_F(ColumnPanelTest, ColumnSizeIsTheRootsAndSetsIt) {
  CColumnPanel none;
  EXPECT_EQ(none.GetColumnSize().cx, 0);
  EXPECT_EQ(none.GetColumnSize().cy, 0);
  none.SetColumnSize(300, 200);
  EXPECT_EQ(none.GetColumnSize().cx, 0) << "nothing to size without a root";

  lx::testing::SetTvHotCategories();
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, MakeColumnModule(12, L"Hot", 1, 8), L"tv", 2, nullptr, 6, -1, L"tv", 0, nullptr));
  SIZE root{};
  panel.GetRootFrame()->GetSize(&root);
  ASSERT_GT(root.cx, 0);
  EXPECT_EQ(panel.GetColumnSize().cx, root.cx);
  EXPECT_EQ(panel.GetColumnSize().cy, root.cy);
  panel.SetColumnSize(640, 123);
  panel.GetRootFrame()->GetSize(&root);
  EXPECT_EQ(root.cx, 640);
  EXPECT_EQ(root.cy, 123);
  EXPECT_EQ(panel.GetColumnSize().cx, 640);
  EXPECT_EQ(panel.GetColumnSize().cy, 123);
  EXPECT_EQ(panel.GetColumnHeight(), 123);
}

}  // namespace
