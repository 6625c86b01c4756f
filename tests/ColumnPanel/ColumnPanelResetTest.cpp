// A pooled column attached to another record: its existing contents and
// title bars are given the new record, nothing is built twice.
#include "ColumnPanel/ColumnPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ChannelData/ChannelDataLookups.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "ContentColumns/ColumnContentGameMatch.h"
#include "FocusImages/TopGuessChaseControls.h"
#include "dromel/ChannelData.h"
#include "StoreCore/ColumnContent.h"
#include "PosterCards/MoviesControls.h"
#include "TrailerColumns/PlayerMovieControls.h"

namespace {

class PageDouble : public IChannelPageCallBack {};

class ColumnPanelResetTest : public lx::testing::ColumnPanelFixture {
 protected:
  PageDouble m_page;
};

// A game module of one tab: one match per state, each with two videos.
CComPtr<IRkData> MakeGameModule(std::initializer_list<const wchar_t*> states) {
  CComPtr<IRkData> spModule, spTab;
  Util::Data::CreateRkData(&spModule);
  spModule->InsertChild(nullptr, -1, &spTab);
  for (const wchar_t* state : states) {
    CComPtr<IRkData> spItem, spRecord;
    spTab->InsertChild(nullptr, -1, &spItem);
    spItem->InsertChild(nullptr, -1, &spRecord);
    spRecord->SetString(L"state", state);
    for (int v = 0; v < 2; ++v) {
      CComPtr<IRkData> spVideo;
      spItem->InsertChild(nullptr, -1, &spVideo);
      spVideo->SetString(L"cid", L"v");
    }
  }
  return spModule;
}

CPlayerMovieControls* PlayerOf(const CColumnPanel& panel) {
  for (CColumnContentFrame* p : panel.GetContentControls())
    if (auto* player = dynamic_cast<CPlayerMovieControls*>(p)) return player;
  return nullptr;
}

// Mode 53 builds its title without page turning but keeps page turning for
// its resets: the title's page buttons show from the first reset on.
TEST_F(ColumnPanelResetTest, Mode53TitlePagesFromItsFirstResetOn) {
  CColumnPanel panel;
  CComPtr<IRkData> module = lx::testing::MakeColumnModule(3, L"游戏", 1, 30);
  ASSERT_TRUE(panel.Create(m_spStack, module, L"tv", 53, &m_page, 6, 0, L"tv", 0, nullptr));
  CColumnTitleControls* title = panel.GetTitleControls();
  ASSERT_TRUE(title && title->GetTitleRoot());
  const auto flipHidden = [&] {
    CComPtr<IPwElement> spFlip;
    title->GetTitleRoot()->FindChild(L"PrevNextPanel", &spFlip);
    BOOL bHidden = FALSE;
    if (spFlip) spFlip->GetHidden(&bHidden);
    return spFlip && bHidden;
  };
  EXPECT_TRUE(flipHidden()) << "made with page turn 0";
  panel.ResetColumnList(module, FALSE, FALSE);
  EXPECT_FALSE(flipHidden()) << "the reset pages";
}

TEST_F(ColumnPanelResetTest, AReattachedTrailerColumnRebindsItsPlayerAndTitle) {
  CColumnPanel panel;
  CComPtr<IRkData> first = lx::testing::MakeColumnModule(1, L"预告", 1, 20);
  first->SetInt(L"player_column_count", 4);
  ASSERT_TRUE(panel.Create(m_spStack, first, L"tv", 23, &m_page, 6, 0, L"tv", 0, nullptr));
  CPlayerMovieControls* player = PlayerOf(panel);
  ASSERT_TRUE(player);
  EXPECT_EQ(4, player->GetPlayerColumnCount());
  const std::size_t nContents = panel.GetContentControls().size();

  ASSERT_TRUE(panel.ReleaseParent());
  CComPtr<IRkData> second = lx::testing::MakeColumnModule(2, L"新预告", 1, 20);
  panel.ResetParentFrame(m_spStack, second, L"movie", 23, &m_page, 6, 0, 0, nullptr);
  EXPECT_EQ(panel.GetContentControls().size(), nContents) << "nothing built twice";
  EXPECT_EQ(PlayerOf(panel), player);
  CComPtr<IRkData> entry, list;
  second->GetChildAt(0, &entry);
  entry->GetChildAt(0, &list);
  EXPECT_EQ(player->GetData(), list.p) << "the player shows the new record's list";
  EXPECT_EQ(CColumnPanel::kDefaultPlayerColumnCount, player->GetPlayerColumnCount())
      << "one default for a record without a player column count";
  ASSERT_TRUE(panel.GetTitleControls());
  EXPECT_EQ(panel.GetTitleControls()->GetModuleData(), second.p);
}

// On every reset the album-list column shows the album page's background
// behind it; other columns keep it hidden.
TEST_F(ColumnPanelResetTest, TheAlbumListColumnShowsItsBackgroundOnReset) {
  struct Case {
    int mode;
    bool shown;
  };
  const Case cases[] = {{41, true}, {4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CColumnPanel panel;
    panel.Create(m_spStack, lx::testing::MakeColumnModule(1, L"专辑", 1, 20), L"tv", c.mode, &m_page, 6, 0, L"tv", 0,
                 nullptr);
    panel.ReleaseParent();
    panel.ResetParentFrame(m_spStack, lx::testing::MakeColumnModule(2, L"专辑", 1, 20), L"tv", c.mode, &m_page, 6, 0,
                           0, nullptr);
    CComPtr<IPwElement> panelBg, bg;
    panel.GetRootFrame()->FindChild(L"ChannelScrollViewBgPanel", &panelBg);
    panel.GetRootFrame()->FindChild(L"ChannelScrollViewBg", &bg);
    ASSERT_TRUE(panelBg && bg);
    BOOL bHidden = FALSE;
    panelBg->GetHidden(&bHidden);
    EXPECT_EQ(bHidden, c.shown ? FALSE : TRUE);
    CComPtr<IUnknown> brush;
    bg->GetBackground(&brush);
    CComQIPtr<IPwImageBrush> image(brush);
    EXPECT_EQ(static_cast<bool>(image), c.shown);
    if (image) {
      CComBSTR path;
      image->GetPath(&path);
      EXPECT_STREQ(L"@lumenkitres:videostorepanel\\MovieAlbum\\albumPageBg.png", path.m_str);
    }
  }
}

}  // namespace

namespace {

// A column built ahead of its page has titles without a record; the page's
// attach gives them the column's record and callback.
TEST_F(ColumnPanelResetTest, APreCreatedColumnsTitleIsFilledWhenThePageAttachesIt) {
  CColumnPanel panel;
  panel.PreCreateColumn(L"tv", 4, &m_page, 6, 6, 0, nullptr);
  ASSERT_TRUE(panel.GetTitleControls());
  EXPECT_FALSE(panel.GetTitleControls()->GetModuleData());
  CComPtr<IRkData> module = lx::testing::MakeColumnModule(3, L"独播", 1, 20, L"mivo://openchannel/id=tv");
  panel.ResetParentFrame(m_spStack, module, L"tv", 4, &m_page, 6, 0, 0, nullptr);
  CColumnTitleControls* title = panel.GetTitleControls();
  EXPECT_EQ(title->GetModuleData(), module.p);
  EXPECT_STREQ(L"mivo://openchannel/id=tv", title->GetMoreLink().m_str) << "the title's more link";
  CComPtr<IPwElement> name;
  ASSERT_TRUE(title->GetTitleRoot());
  title->GetTitleRoot()->FindChild(L"ColumnTitle", &name);
  CComQIPtr<IPwFrame> frame(name);
  ASSERT_TRUE(frame);
  CComBSTR text;
  frame->GetText(&text);
  EXPECT_STREQ(L"独播", text.m_str);
}

// A column built ahead of its page builds its title for its column and its
// column count at once, laid out as the title of a column built for a page.
TEST_F(ColumnPanelResetTest, APreCreatedColumnsTitleIsLaidOutForItsColumnAtOnce) {
  struct Case {
    int mode;
    int columns;
  } cases[] = {{4, 6}, {4, 8}, {21, 5}, {24, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.columns << " columns");
    CColumnPanel early;
    early.PreCreateColumn(L"tv", c.mode, &m_page, c.columns, 6, 0, nullptr);
    CColumnPanel built;
    ASSERT_TRUE(built.Create(m_spStack, lx::testing::MakeColumnModule(3, L"独播", 1, 20), L"tv", c.mode, &m_page,
                             c.columns, 0, L"tv", 0, nullptr));
    CColumnTitleControls* pEarly = early.GetTitleControls();
    CColumnTitleControls* pBuilt = built.GetTitleControls();
    ASSERT_TRUE(pEarly && pBuilt);
    EXPECT_FALSE(pEarly->GetModuleData());
    EXPECT_EQ(pEarly->GetColumnCount(), c.columns);
    ASSERT_TRUE(pEarly->GetTitleFrame() && pBuilt->GetTitleFrame());
    SIZE szEarly{-1, -1}, szBuilt{-2, -2};
    pEarly->GetTitleFrame()->GetSize(&szEarly);
    pBuilt->GetTitleFrame()->GetSize(&szBuilt);
    EXPECT_EQ(szEarly.cx, szBuilt.cx);
    EXPECT_EQ(szEarly.cy, szBuilt.cy);
  }
}

// The cards report the module they show: a grid made before the panel was
// attached (pre-created, or for another module) takes the new module's key.
TEST_F(ColumnPanelResetTest, AnAttachedGridReportsForItsNewModule) {
  struct Case {
    const char* name;
    bool preCreated;
  } cases[] = {{"pre-created", true}, {"lent by another module", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CColumnPanel panel;
    if (c.preCreated) {
      panel.PreCreateColumn(L"tv", 4, &m_page, 6, 6, 0, nullptr);
    } else {
      ASSERT_TRUE(panel.Create(m_spStack, lx::testing::MakeColumnModule(1, L"热播", 1, 20), L"tv", 4, &m_page, 6, 0,
                               L"", 0, nullptr));
      ASSERT_TRUE(panel.ReleaseParent());
    }
    ASSERT_TRUE(panel.GetMoviesControls());
    CComPtr<IRkData> module = lx::testing::MakeColumnModule(3, L"独播", 1, 20);
    module->SetInt(L"iId", 1003);
    panel.ResetParentFrame(m_spStack, module, L"tv", 4, &m_page, 6, 0, 0, nullptr);
    EXPECT_STREQ(L".module_id_1003|独播", panel.GetColumnKey().GetString());
    EXPECT_STREQ(panel.GetColumnKey().GetString(), panel.GetMoviesControls()->GetModuleKey().GetString());
  }
}

}  // namespace

namespace {

// A mode-5 column whose record grows to two entries gets a new title (its
// paging changes) bound to the column; shrinking back drops the second grid.
TEST_F(ColumnPanelResetTest, AModeFiveColumnFollowsTheShapeOfItsRecord) {
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, lx::testing::MakeColumnModule(1, L"独播", 1, 20), L"tv", 5, &m_page, 6, 0,
                           L"tv", 0, nullptr));
  EXPECT_FALSE(panel.HasTitlePages());
  CColumnTitleControls* first = panel.GetTitleControls();
  ASSERT_TRUE(first);
  CComPtr<IRkData> two = lx::testing::MakeColumnModule(1, L"独播", 2, 20, L"mivo://more");
  panel.ResetColumnList(two, FALSE, FALSE);
  EXPECT_TRUE(panel.HasTitlePages());
  ASSERT_TRUE(panel.GetTitleControls());
  EXPECT_EQ(panel.GetTitleControls()->GetModuleData(), two.p);
  EXPECT_STREQ(L"mivo://more", panel.GetTitleControls()->GetMoreLink().m_str);
  EXPECT_TRUE(panel.GetSecondMoviesControls()) << "entry 1 beside the first grid";
  panel.ResetColumnList(lx::testing::MakeColumnModule(1, L"独播", 1, 20), FALSE, FALSE);
  EXPECT_FALSE(panel.HasTitlePages());
  EXPECT_FALSE(panel.GetSecondMoviesControls());
}

}  // namespace

namespace {

// A mode-5 column showing its second tab gains a second entry: the rebuilt
// title is made for the grid's two rows, whatever the first tab holds (the
// rebuilt title starts on it with too few items for two rows).
TEST_F(ColumnPanelResetTest, AModeFiveColumnKeepsItsRowsWhenItsTitleIsRebuilt) {
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, lx::testing::MakeColumnModule(1, L"独播", 1, 20), L"tv", 5, &m_page, 6, 0,
                           L"tv", 0, nullptr));
  ASSERT_TRUE(panel.GetTitleControls() && panel.GetMoviesControls());
  SIZE built{};
  panel.GetRootFrame()->GetSize(&built);
  // Entry 0: a first tab of 10 items and a second one of 20.
  CComPtr<IRkData> two = lx::testing::MakeColumnModule(1, L"独播", 2, 10);
  CComPtr<IRkData> spEntry, spTab;
  two->GetChildAt(0, &spEntry);
  ASSERT_TRUE(spEntry);
  spEntry->InsertChild(L"tab1", -1, &spTab);
  for (int i = 0; i < 20; ++i) {
    CComPtr<IRkData> spItem;
    spTab->InsertChild(nullptr, -1, &spItem);
  }
  panel.GetTitleControls()->m_nSelectedTabIndex = 1;
  panel.ResetColumnList(two, FALSE, FALSE);
  ASSERT_TRUE(panel.GetSecondMoviesControls() && panel.GetTitleControls());
  EXPECT_EQ(kColumnModeHoriTwoRows, panel.GetColumnTemplateMode());
  EXPECT_EQ(2, panel.GetRowCount());
  EXPECT_EQ(2, panel.GetMoviesControls()->GetRow());
  EXPECT_EQ(2, panel.GetTitleControls()->GetRowCount());
  SIZE reset{};
  panel.GetRootFrame()->GetSize(&reset);
  EXPECT_EQ(built.cy, reset.cy) << "two rows of posters";
}

// A mode-75 column is sized for two rows whatever its items: a reset with
// fewer items, whether or not the record gains a second entry, leaves it as
// the factory builds it for the new record.
TEST_F(ColumnPanelResetTest, AModeSeventyFiveColumnKeepsTwoRowsOnAResetWithFewItems) {
  CColumnPanel grown, steady, fresh;
  ASSERT_TRUE(grown.Create(m_spStack, lx::testing::MakeColumnModule(1, L"独播", 1, 40), L"tv", 75, &m_page, 6, 0,
                           L"tv", 0, nullptr));
  ASSERT_TRUE(steady.Create(m_spStack, lx::testing::MakeColumnModule(1, L"独播", 2, 40), L"tv", 75, &m_page, 6, 0,
                            L"tv", 0, nullptr));
  ASSERT_TRUE(fresh.Create(m_spStack, lx::testing::MakeColumnModule(1, L"独播", 2, 10), L"tv", 75, &m_page, 6, 0,
                           L"tv", 0, nullptr));
  grown.ResetColumnList(lx::testing::MakeColumnModule(1, L"独播", 2, 10), FALSE, FALSE);
  steady.ResetColumnList(lx::testing::MakeColumnModule(1, L"独播", 2, 10), FALSE, FALSE);
  SIZE want{};
  fresh.GetRootFrame()->GetSize(&want);
  for (CColumnPanel* panel : {&grown, &steady, &fresh}) {
    SCOPED_TRACE(panel == &grown ? "grown" : panel == &steady ? "steady" : "fresh");
    ASSERT_TRUE(panel->GetMoviesControls() && panel->GetSecondMoviesControls() && panel->GetTitleControls());
    EXPECT_EQ(kColumnModeHoriTwoRowsAlbum, panel->GetColumnTemplateMode());
    EXPECT_EQ(2, panel->GetRowCount());
    EXPECT_EQ(2, panel->GetMoviesControls()->GetRow());
    EXPECT_EQ(2, panel->GetTitleControls()->GetRowCount());
    SIZE size{};
    panel->GetRootFrame()->GetSize(&size);
    EXPECT_EQ(want.cy, size.cy) << "sized for the rows it shows";
  }
}

// A column whose record grows to two entries pages its new title as a
// column made with two entries does, whatever page its grid was on.
TEST_F(ColumnPanelResetTest, ATitleRebuiltForASecondGridPagesAsAFreshOne) {
  for (int nMode : {5, 7, 8, 75}) {
    for (int nOffset : {0, 8}) {
      SCOPED_TRACE("mode " + std::to_string(nMode) + ", offset " + std::to_string(nOffset));
      CColumnPanel grown, fresh;
      ASSERT_TRUE(grown.Create(m_spStack, lx::testing::MakeColumnModule(1, L"独播", 1, 40), L"tv", nMode, &m_page, 6,
                               0, L"tv", 0, nullptr));
      ASSERT_TRUE(fresh.Create(m_spStack, lx::testing::MakeColumnModule(1, L"独播", 2, 40), L"tv", nMode, &m_page, 6,
                               1, L"tv", 0, nullptr));
      ASSERT_TRUE(grown.GetMoviesControls() && fresh.GetMoviesControls());
      grown.GetMoviesControls()->SetOffsetIndexOnly(nOffset);
      fresh.GetMoviesControls()->SetOffsetIndexOnly(nOffset);
      grown.ResetColumnList(lx::testing::MakeColumnModule(1, L"独播", 2, 40), FALSE, FALSE);
      fresh.ResetColumnList(lx::testing::MakeColumnModule(1, L"独播", 2, 40), FALSE, FALSE);
      ASSERT_TRUE(grown.GetSecondMoviesControls());
      CColumnTitleControls* a = grown.GetTitleControls();
      CColumnTitleControls* b = fresh.GetTitleControls();
      ASSERT_TRUE(a && b);
      EXPECT_EQ(a->GetPageSize(), b->GetPageSize());
      EXPECT_EQ(a->GetTotalPage(), b->GetTotalPage());
      EXPECT_EQ(a->GetCurPage(), b->GetCurPage());
      EXPECT_EQ(grown.GetMoviesControls()->GetOffsetIndex(), fresh.GetMoviesControls()->GetOffsetIndex());
    }
  }
}

TEST_F(ColumnPanelResetTest, LayoutReachesTheContentsAndTitles) {
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, lx::testing::MakeColumnModule(1, L"预告", 1, 20), L"tv", 23, &m_page, 6, 0,
                           L"tv", 0, nullptr));
  panel.Layout(8);
  ASSERT_TRUE(PlayerOf(panel));
  EXPECT_EQ(8, PlayerOf(panel)->GetColumnCount());
  SIZE root{};
  panel.GetRootFrame()->GetSize(&root);
  EXPECT_EQ(8 * 200 + 20, root.cx);
}

}  // namespace

namespace {

// A rebind the user asked for opens the match row again at the live or
// latest finished match; other rebinds keep the selection and the scroll.
TEST_F(ColumnPanelResetTest, AGameMatchColumnLocatesAgainOnlyOnAUserRefresh) {
  enum class Path { kReset, kReload, kUserReload };
  struct Case {
    Path path;
    int nSelected;
    LONG lScrollX;
  };
  const Case cases[] = {
      {Path::kReset, 0, 0},
      {Path::kReload, 0, 0},
      {Path::kUserReload, 2, 2 * CColumnContentGameMatch::kMatchStride},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.path));
    CColumnPanel panel;
    ASSERT_TRUE(panel.Create(m_spStack, MakeGameModule({L"1", L"0", L"0", L"0", L"0", L"0"}), L"tv", 54, &m_page, 4,
                             0, L"tv", 0, nullptr));
    auto* game = lx::testing::ContentOf<CColumnContentGameMatch>(panel);
    ASSERT_TRUE(game);
    ASSERT_EQ(game->GetSelectedIndex(), 0);
    ASSERT_FALSE(game->IsLocatePending());
    CComPtr<IRkData> spNext = MakeGameModule({L"2", L"2", L"2", L"0", L"0", L"0"});
    if (c.path == Path::kReset) panel.ResetColumnList(spNext, FALSE, FALSE);
    if (c.path == Path::kReload) panel.ReloadColumnData(-1, spNext, FALSE);
    if (c.path == Path::kUserReload) panel.ReloadColumnData(-1, spNext, TRUE);
    EXPECT_EQ(game->GetSelectedIndex(), c.nSelected);
    EXPECT_FALSE(game->IsLocatePending());
    CComQIPtr<IPwScrollView> spScroll(game->GetScrollView());
    ASSERT_TRUE(spScroll);
    POINT pt{};
    spScroll->GetScrollPos(&pt);
    EXPECT_EQ(pt.x, c.lScrollX);
  }
}

}  // namespace

namespace {

struct ColumnShape {
  int nMode = 0, nRows = 0, nGridRows = 0, nTitleRows = 0;
  SIZE grid{}, root{};
};

ColumnShape ShapeOf(CColumnPanel& panel) {
  ColumnShape s;
  s.nMode = panel.GetColumnTemplateMode();
  s.nRows = panel.GetRowCount();
  if (CMoviesControls* grid = panel.GetMoviesControls()) {
    s.nGridRows = grid->GetRow();
    grid->GetSize(s.grid);
  }
  if (CColumnTitleControls* title = panel.GetTitleControls()) s.nTitleRows = title->GetRowCount();
  if (panel.GetRootFrame()) panel.GetRootFrame()->GetSize(&s.root);
  return s;
}

// A pooled column that dropped rows for a small record is lent again for a
// record with enough items: it shows as many rows as a column made for that
// record, and the column is sized for them.
TEST_F(ColumnPanelResetTest, AReattachedColumnGetsBackTheRowsASmallRecordDropped) {
  struct Case {
    int nMode, nSmallMode;  // the mode, and the one a 10-item record leaves
  };
  const Case cases[] = {{5, 4}, {6, 4}, {8, 7}, {9, 7}, {79, 53}, {80, 53}};
  for (const auto [nMode, nSmallMode] : cases) {
    SCOPED_TRACE("mode " + std::to_string(nMode));
    CColumnPanel pooled, fresh;
    ASSERT_TRUE(pooled.Create(m_spStack, lx::testing::MakeColumnModule(1, L"独播", 1, 30), L"tv", nMode, &m_page, 6,
                              0, L"tv", 0, nullptr));
    ASSERT_TRUE(pooled.ReleaseParent());
    pooled.ResetParentFrame(m_spStack, lx::testing::MakeColumnModule(2, L"独播", 1, 10), L"tv", nMode, &m_page, 6, 0,
                            0, nullptr);
    ASSERT_EQ(nSmallMode, pooled.GetColumnTemplateMode());
    ASSERT_EQ(1, pooled.GetRowCount()) << "ten items fill one row";
    ASSERT_TRUE(pooled.ReleaseParent());
    pooled.ResetParentFrame(m_spStack, lx::testing::MakeColumnModule(3, L"独播", 1, 30), L"tv", nMode, &m_page, 6, 0,
                            0, nullptr);
    ASSERT_TRUE(fresh.Create(m_spStack, lx::testing::MakeColumnModule(3, L"独播", 1, 30), L"tv", nMode, &m_page, 6, 0,
                             L"tv", 0, nullptr));
    const ColumnShape got = ShapeOf(pooled), want = ShapeOf(fresh);
    EXPECT_EQ(got.nMode, want.nMode);
    EXPECT_EQ(got.nRows, want.nRows);
    EXPECT_EQ(got.nGridRows, want.nGridRows);
    EXPECT_EQ(got.nTitleRows, want.nTitleRows);
    EXPECT_EQ(got.grid.cx, want.grid.cx);
    EXPECT_EQ(got.grid.cy, want.grid.cy);
    EXPECT_EQ(got.root.cx, want.root.cx);
    EXPECT_EQ(got.root.cy, want.root.cy);
  }
}

}  // namespace

namespace {

// A mode-5 column reset to a record with too few items for two rows keeps
// both grids as the factory makes them for that record: with two entries,
// two rows two poster columns narrower beside the second grid, which shows
// the record's entry 1; with one entry, one row at the full width and no
// second grid. A later layout keeps them so.
TEST_F(ColumnPanelResetTest, AModeFiveColumnDroppingToOneRowKeepsItsGridsInShape) {
  struct Case {
    const char* name;
    int nBuiltItems;  // items of the record the column is made with
    int nEntries;     // entries of the record it is reset to (10 items)
    bool bReattach;
  };
  const Case cases[] = {
      {"reset to two entries", 20, 2, false},     {"reset to one entry", 20, 1, false},
      {"reattached to two entries", 20, 2, true}, {"reattached to one entry", 20, 1, true},
      {"made with few items, reset alike", 10, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CColumnPanel panel, fresh;
    ASSERT_TRUE(panel.Create(m_spStack, lx::testing::MakeColumnModule(1, L"独播", 2, c.nBuiltItems), L"tv", 5, &m_page,
                             6, 0, L"tv", 0, nullptr));
    ASSERT_TRUE(panel.GetSecondMoviesControls());
    CComPtr<IRkData> record = lx::testing::MakeColumnModule(2, L"新", c.nEntries, 10);
    if (c.bReattach) {
      ASSERT_TRUE(panel.ReleaseParent());
      panel.ResetParentFrame(m_spStack, record, L"tv", 5, &m_page, 6, 0, 0, nullptr);
    } else {
      panel.ResetColumnList(record, FALSE, FALSE);
    }
    ASSERT_TRUE(fresh.Create(m_spStack, record, L"tv", 5, &m_page, 6, 0, L"tv", 0, nullptr));
    EXPECT_EQ(c.nEntries > 1 ? kColumnModeHoriTwoRows : kColumnModeHoriOneRow, panel.GetColumnTemplateMode());
    EXPECT_EQ(fresh.GetColumnTemplateMode(), panel.GetColumnTemplateMode());
    EXPECT_EQ(fresh.GetRowCount(), panel.GetRowCount());
    EXPECT_EQ(fresh.HasSecondMoviesControls(), panel.HasSecondMoviesControls());
    EXPECT_EQ(fresh.HasTitlePages(), panel.HasTitlePages());
    CMoviesControls* second = panel.GetSecondMoviesControls();
    EXPECT_EQ(fresh.GetSecondMoviesControls() != nullptr, second != nullptr);
    if (second && c.nEntries > 1) {
      CComPtr<IRkData> entry, list;
      record->GetChildAt(1, &entry);
      entry->GetChildAt(0, &list);
      EXPECT_EQ(list.p, second->GetMoviesList()) << "the new record's entry 1";
    }
    SIZE want{};
    fresh.GetMoviesControls()->GetSize(want);
    EXPECT_EQ((c.nEntries > 1 ? 4 : 6) * 200, want.cx);
    for (const char* when : {"reset", "laid out"}) {
      SCOPED_TRACE(when);
      SIZE got{};
      panel.GetMoviesControls()->GetSize(got);
      EXPECT_EQ(want.cx, got.cx) << "the first grid's width";
      panel.Layout(6);
    }
  }
}

}  // namespace

namespace {

// A planted content that notes its rebind and whether the column's title bar
// held the new record by then.
class RebindSpy : public lx::testing::PlantedContent {
 public:
  RebindSpy(ColumnContentKind emKind, const CColumnPanel& panel, std::vector<std::string>& heard)
      : PlantedContent(emKind), m_panel(panel), m_heard(heard) {}
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    const CColumnTitleControls* pTitle = m_panel.GetTitleControls();
    const bool bTitleBound = pTitle && pTitle->GetModuleData() == binding.spColumnList;
    m_heard.push_back(std::to_string(static_cast<int>(m_emKind)) + (bTitleBound ? " after title" : " before title"));
    return TRUE;
  }

 private:
  const CColumnPanel& m_panel;
  std::vector<std::string>& m_heard;
};

// Every content takes the record in one order: the players and the big
// poster, then the seed, advertisement and image columns before the title
// bar, the piece-poster row after it, the rest after the grid holder; a kind
// outside that order comes last.
TEST_F(ColumnPanelResetTest, TheContentsAreReboundInOneOrderAroundTheTitle) {
  using K = ColumnContentKind;
  CColumnPanel panel;
  ASSERT_TRUE(panel.Create(m_spStack, lx::testing::MakeColumnModule(3, L"游戏", 1, 30), L"tv", 53, &m_page, 6, 0, L"tv",
                           0, nullptr));
  ASSERT_TRUE(panel.GetTitleControls());
  const std::vector<std::pair<K, const char*>> kOrder = {
      {K::kTrailerPlayer, " before title"},    {K::kAlbumPlayer, " before title"},
      {K::kGuessChasePlayer, " before title"}, {K::kNewFeedsPlayer, " before title"},
      {K::kShortToLongVideo, " before title"}, {K::kSportPlayer, " before title"},
      {K::kShortVideoPlayer, " before title"}, {K::kBigMovie, " before title"},
      {K::kSeed, " before title"},             {K::kAd, " before title"},
      {K::kCycleImage, " before title"},       {K::kBingeWatching, " before title"},
      {K::kRightChase, " before title"},       {K::kRightChaseExpand, " before title"},
      {K::kPieceMovies, " after title"},       {K::kPageControls, " after title"},
      {K::kTopFollowTV, " after title"},       {K::kHotSpotsPlayer, " after title"},
      {K::kStarHead, " after title"},          {K::kHotFilter, " after title"},
      {K::kRank, " after title"},              {K::kGameMatch, " after title"},
      {K::kBaseControls, " after title"},      {K::kTopGuessChaseFilter, " after title"},
      {K::kAlbumCoreTitle, " after title"},    {K::kMyGames, " after title"},
      {K::kGuessChasingList, " after title"},  {K::kRankHotSearch, " after title"},
      {K::kSportMatch, " after title"},        {K::kRankStar, " after title"},
      {K::kChannelList, " after title"}};
  std::vector<std::string> heard;
  for (auto it = kOrder.rbegin(); it != kOrder.rend(); ++it)
    ASSERT_TRUE(panel.AddContent(std::make_unique<RebindSpy>(it->first, panel, heard)));
  panel.ResetColumnList(lx::testing::MakeColumnModule(3, L"游戏", 1, 30), FALSE, FALSE);
  std::vector<std::string> expected;
  for (const auto& [emKind, when] : kOrder) expected.push_back(std::to_string(static_cast<int>(emKind)) + when);
  EXPECT_EQ(heard, expected);
}

}  // namespace

namespace {

// A page that hands its guess-chase strip to the row that asks, as the
// channel page does.
class GuessChaseStripPage : public IChannelPageCallBack {
 public:
  explicit GuessChaseStripPage(IPwElement* pParent) : m_spParent(pParent) {}
  ~GuessChaseStripPage() { delete m_pStrip; }
  CString GetChannelPageID() override { return L"gcpage"; }
  CTopGuessChaseControls* GetTopGuessChaseControls(IGuessChaseControlCallback* pCallback,
                                                   IColumnPanelCallBack* pColumnCallBack, int nReserved, int,
                                                   int) override {
    if (!m_pStrip) {
      m_pStrip = new CTopGuessChaseControls(pCallback);
      m_pStrip->Create(m_spParent, 1, 6, nReserved, this, pColumnCallBack, 0, 65, 8, 51);
    }
    return m_pStrip;
  }
  CTopGuessChaseControls* m_pStrip = nullptr;

 private:
  CComPtr<IPwElement> m_spParent;
};

// On a guess-chase channel a rebind of its guess-chasing row refills the
// page's top strip from the page's list as it stands; on another channel
// the strip is left as it was.
TEST_F(ColumnPanelResetTest, AGuessChasingRowsRebindRefillsTheTopStripOnAGuessChaseChannel) {
  struct Case {
    const char* name;
    const wchar_t* type;
    bool refilled;
  };
  for (const Case& c : {Case{"guess-chase channel", L"channelGuessChase", true},
                        Case{"feeds channel", L"channelNewFeeds", false}, Case{"plain channel", L"", false}}) {
    SCOPED_TRACE(c.name);
    lx::plat::SetChannelAttribute(L"gcpage", L"strID", L"gcpage");
    lx::plat::SetChannelAttribute(L"gcpage", L"specialChannelType", c.type);
    lx::testing::PutNamedGuessChaseList(L"gcpage", 0);
    GuessChaseStripPage page(m_spStack);
    CColumnPanel panel;
    ASSERT_TRUE(panel.Create(m_spStack, lx::testing::MakeColumnModule(1, L"猜你在追", 1, 8), L"gcpage", 65, &page, 6,
                             0, L"gcpage", 0, nullptr));
    CTopGuessChaseControls* strip = panel.GetTopGuessChaseControls();
    ASSERT_TRUE(strip);
    ASSERT_EQ(strip, page.m_pStrip);
    ASSERT_FALSE(strip->IsFilled()) << "the page's list is empty when the row is made";
    const LONG lCountBefore = strip->GetMovieCount();
    lx::testing::PutNamedGuessChaseList(L"gcpage", 7);
    panel.ResetColumnList(lx::testing::MakeColumnModule(2, L"猜你在追", 1, 8), FALSE, FALSE);
    EXPECT_EQ(c.refilled, strip->IsFilled());
    EXPECT_EQ(c.refilled ? 7 : lCountBefore, strip->GetMovieCount());
    panel.Destroy();
  }
  lx::testing::PutNamedGuessChaseList(L"gcpage", 0);
}

}  // namespace
