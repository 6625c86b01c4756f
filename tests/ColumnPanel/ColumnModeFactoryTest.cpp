#include <gtest/gtest.h>

#include <typeinfo>

#include "basalt/testing/AssertRecorder.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ContentColumns/AccountCidListControls.h"
#include "basalt/RkData.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"
#include "ledger/PopupWindows.h"
#include "pw/PwUtil.h"
#include "UtilPw.h"
#include "ContentColumns/AlbumCoreTitleControls.h"
#include "TrailerColumns/AlbumPlayerMovieControls.h"
#include "ContentColumns/BaseControls.h"
#include "ContentColumns/BigMoviePanelWrapper.h"
#include "Filters/ChannelListControls.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ContentColumns/ColumnADControls.h"
#include "ContentColumns/ColumnContentGameMatch.h"
#include "ContentColumns/ColumnMoviesControlsHolder.h"
#include "ContentColumns/ColumnMyGamesContainer.h"
#include "ContentColumns/ColumnPageControls.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ContentColumns/ColumnSportMatchControls.h"
#include "ContentColumns/ColumnStarHeadControls.h"
#include "ColumnPanel/ColumnTitleControls.h"
#include "FocusImages/CycleImageColumnPanel.h"
#include "FocusImages/CycleImageRightChaseColumnPanel.h"
#include "FocusImages/CycleImageRightChaseExpandColumnPanel.h"
#include "FocusImages/FocusImageBingeWatchingColumnPanel.h"
#include "TrailerColumns/GuessChasePlayerMovieControls.h"
#include "Filters/GuessChasingMovieListPanel.h"
#include "Filters/HotFilterControls.h"
#include "PosterCards/MovieTemplate.h"
#include "PosterCards/MoviesControls.h"
#include "FeedColumns/NewFeedsPlayerMovieControls.h"
#include "ContentColumns/PieceMoviesControls.h"
#include "TrailerColumns/PlayerMovieControls.h"
#include "ContentColumns/RankHotSearchControls.h"
#include "ContentColumns/RankMovieControls.h"
#include "ContentColumns/RankStarRepresentativeMoviesPanel.h"
#include "ContentColumns/SeedMovieControls.h"
#include "FeedColumns/ShortToLongVideoControls.h"
#include "FeedColumns/ShortVideoPlayerMovieControls.h"
#include "FeedColumns/SportPlayerMovieControls.h"
#include "FocusImages/TopFollowTVControls.h"
#include "FocusImages/TopGuessChaseFilterControls.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace {

CComPtr<IRkData> MakeModule(int iId, int nEntries, int nItems) {
  return lx::testing::MakeColumnModule(iId, L"Hot", nEntries, nItems);
}

CComPtr<IRkData> Child(IRkData* p, int i) {
  CComPtr<IRkData> sp;
  if (p) p->GetChildAt(i, &sp);
  return sp;
}

CComPtr<IPwElement> ParentOf(IPwElement* p) {
  CComPtr<IPwElement> sp;
  if (p) p->GetParent(&sp);
  return sp;
}

CComPtr<IPwElement> Find(IPwElement* pRoot, const wchar_t* name) {
  CComPtr<IPwElement> sp;
  if (pRoot) pRoot->FindChild(name, &sp);
  return sp;
}

LONG ChildCount(IPwElement* p) {
  LONG n = 0;
  if (p) p->GetChildCount(&n);
  return n;
}

BOOL IsHidden(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetHidden(&b);
  return b;
}

template <typename T>
bool Is(CColumnContentFrame* p) {
  // The class itself: the album column is built on the trailer column.
  return p && typeid(*p) == typeid(T);
}

struct ContentClass {
  const char* name;
  bool (*is)(CColumnContentFrame*);
};

const ContentClass kClasses[] = {
    {"CAccountCidListControls", &Is<CAccountCidListControls>},
    {"CAlbumCoreTitleControls", &Is<CAlbumCoreTitleControls>},
    {"CAlbumPlayerMovieControls", &Is<CAlbumPlayerMovieControls>},
    {"CBaseControls", &Is<CBaseControls>},
    {"CBigMoviePanelWrapper", &Is<CBigMoviePanelWrapper>},
    {"CChannelListControls", &Is<CChannelListControls>},
    {"CColumnADControls", &Is<CColumnADControls>},
    {"CColumnContentGameMatch", &Is<CColumnContentGameMatch>},
    {"CColumnMyGamesContainer", &Is<CColumnMyGamesContainer>},
    {"CColumnPageControls", &Is<CColumnPageControls>},
    {"CColumnSportMatchControls", &Is<CColumnSportMatchControls>},
    {"CColumnStarHeadControls", &Is<CColumnStarHeadControls>},
    {"CCycleImageColumnPanel", &Is<CCycleImageColumnPanel>},
    {"CCycleImageRightChaseColumnPanel", &Is<CCycleImageRightChaseColumnPanel>},
    {"CCycleImageRightChaseExpandColumnPanel", &Is<CCycleImageRightChaseExpandColumnPanel>},
    {"CFocusImageBingeWatchingColumnPanel", &Is<CFocusImageBingeWatchingColumnPanel>},
    {"CGuessChasePlayerMovieControls", &Is<CGuessChasePlayerMovieControls>},
    {"CGuessChasingMovieListPanel", &Is<CGuessChasingMovieListPanel>},
    {"CHotFilterControls", &Is<CHotFilterControls>},
    {"CHotSpotsPlayerMovieControls", &Is<CHotSpotsPlayerMovieControls>},
    {"CNewFeedsPlayerMovieControls", &Is<CNewFeedsPlayerMovieControls>},
    {"CPieceMoviesControls", &Is<CPieceMoviesControls>},
    {"CPlayerMovieControls", &Is<CPlayerMovieControls>},
    {"CRankHotSearchControls", &Is<CRankHotSearchControls>},
    {"CRankMovieControls", &Is<CRankMovieControls>},
    {"CRankStarRepresentativeMoviesPanel", &Is<CRankStarRepresentativeMoviesPanel>},
    {"CSeedMovieControls", &Is<CSeedMovieControls>},
    {"CShortToLongVideoControls", &Is<CShortToLongVideoControls>},
    {"CShortVideoPlayerMovieControls", &Is<CShortVideoPlayerMovieControls>},
    {"CSportPlayerMovieControls", &Is<CSportPlayerMovieControls>},
    {"CTopFollowTVControls", &Is<CTopFollowTVControls>},
    {"CTopGuessChaseFilterControls", &Is<CTopGuessChaseFilterControls>},
};

std::string ClassOf(CColumnContentFrame* p) {
  for (const ContentClass& c : kClasses)
    if (c.is(p)) return c.name;
  return "?";
}

// What the page tells a column, and what the column asks of it.
class CPageDouble : public IChannelPageCallBack {
 public:
  std::vector<std::wstring> calls;
  CComPtr<IPwStackPanel> spScrollPanel;
  CComPtr<IPwScrollView> spScrollView;
  CComPtr<IPwScrollBar> spScrollBar;
  int nHotFilterIndex = -1;
  CString strHotFilterName;

  void OnShowChannelListPanel() override { calls.push_back(L"OnShowChannelListPanel"); }
  void RestackColumns() override { calls.push_back(L"RestackColumns"); }
  IPwStackPanel* GetChannelScrollPanel() override { return spScrollPanel; }
  IPwScrollView* GetChannelScrollView() override { return spScrollView; }
  IPwScrollBar* GetChannelScrollBar() override { return spScrollBar; }
  CString GetRegisteredPageText() override { return L"list-key"; }
  int GetSelectedHotFilterIndex() override { return nHotFilterIndex; }
  CString GetSelectedHotFilterName() override { return strHotFilterName; }
};

class ColumnModeFactoryTest : public lx::testing::ColumnPanelFixture {
 protected:

  BOOL CreatePanel(CColumnPanel& panel, int mode, IRkData* pModule) {
    return panel.Create(m_spStack, pModule, L"tv", mode, &m_page, 6, -1, L"tv", 0, nullptr);
  }

  // Frames the column's own tree takes: the smallest failing creation that
  // leaves the whole template built.
  int FramesOfTheColumnTree() {
    for (int k = 0; k < 64; ++k) {
      lx::plat::PwResetCreateFailures();
      lx::plat::PwFailCreate(__uuidof(IPwFrame), k);
      CColumnPanel panel;
      CreatePanel(panel, 14, MakeModule(1, 1, 4));
      const bool whole = Find(panel.GetRootFrame(), L"LineFrm") != nullptr;
      lx::plat::PwResetCreateFailures();
      if (whole) return k;
    }
    ADD_FAILURE() << "the column tree never builds";
    return 0;
  }

  CPageDouble m_page;
};

enum class Data { Module, Entry0, Entry1, TabList, FirstItem, None };
enum class Parent { Stack, Root };

// Which content class each mode makes, what record it is given, where its
// root goes and whether it is handed the page; the other recognised modes make
// none (their grids and titles are the column's own).
TEST_F(ColumnModeFactoryTest, EachModeMakesItsContentWithTheColumnsValues) {
  struct Case {
    std::vector<int> modes;
    const char* cls;
    Data data;
    Parent parent;
    bool page;
  };
  const Case cases[] = {
      {{1}, "CCycleImageColumnPanel", Data::Module, Parent::Root, true},
      {{2}, "CHotFilterControls", Data::Module, Parent::Stack, true},
      {{3}, "CSeedMovieControls", Data::Entry1, Parent::Stack, false},
      {{10, 12, 17, 18, 20}, "CBigMoviePanelWrapper", Data::FirstItem, Parent::Stack, true},
      {{11}, "CColumnADControls", Data::Module, Parent::Stack, true},
      {{13}, "CPieceMoviesControls", Data::TabList, Parent::Stack, true},
      {{22}, "CColumnPageControls", Data::Entry0, Parent::Stack, false},
      {{23, 42, 47}, "CPlayerMovieControls", Data::TabList, Parent::Stack, true},
      {{25}, "CTopFollowTVControls", Data::Module, Parent::Stack, false},
      {{30, 52}, "CCycleImageRightChaseColumnPanel", Data::Module, Parent::Root, true},
      {{31}, "CChannelListControls", Data::None, Parent::Root, false},
      {{32}, "CColumnStarHeadControls", Data::Module, Parent::Stack, true},
      {{33}, "CHotSpotsPlayerMovieControls", Data::Entry0, Parent::Stack, true},
      {{35}, "CCycleImageRightChaseExpandColumnPanel", Data::Module, Parent::Root, true},
      {{41, 48}, "CAlbumPlayerMovieControls", Data::TabList, Parent::Stack, true},
      {{49}, "CAlbumCoreTitleControls", Data::TabList, Parent::Stack, true},
      {{50}, "CAccountCidListControls", Data::Entry0, Parent::Stack, true},
      {{54}, "CColumnContentGameMatch", Data::Module, Parent::Stack, true},
      {{56}, "CRankMovieControls", Data::TabList, Parent::Stack, true},
      {{57}, "CRankStarRepresentativeMoviesPanel", Data::Module, Parent::Stack, true},
      {{59, 65, 73}, "CBaseControls", Data::Entry0, Parent::Stack, true},
      {{61}, "CColumnMyGamesContainer", Data::Module, Parent::Stack, true},
      {{66}, "CGuessChasePlayerMovieControls", Data::TabList, Parent::Stack, true},
      {{68}, "CGuessChasingMovieListPanel", Data::Module, Parent::Stack, true},
      {{69}, "CRankHotSearchControls", Data::TabList, Parent::Stack, true},
      {{70, 72}, "CNewFeedsPlayerMovieControls", Data::TabList, Parent::Stack, true},
      {{71}, "CTopGuessChaseFilterControls", Data::Entry0, Parent::Stack, true},
      {{74}, "CShortToLongVideoControls", Data::TabList, Parent::Stack, true},
      {{76}, "CFocusImageBingeWatchingColumnPanel", Data::Module, Parent::Root, true},
      {{77}, "CSportPlayerMovieControls", Data::TabList, Parent::Stack, true},
      {{78}, "CShortVideoPlayerMovieControls", Data::TabList, Parent::Stack, true},
      {{82}, "CColumnSportMatchControls", Data::TabList, Parent::Stack, true},
  };
  for (int m = 0; m <= 83; ++m) {
    SCOPED_TRACE("mode " + std::to_string(m));
    const Case* expected = nullptr;
    for (const Case& c : cases)
      if (std::find(c.modes.begin(), c.modes.end(), m) != c.modes.end()) expected = &c;
    CComPtr<IRkData> spModule = MakeModule(m + 100, 2, 30);
    CColumnPanel panel;
    CreatePanel(panel, m, spModule);
    const std::vector<CColumnContentFrame*> contents = panel.GetContentControls();
    if (!expected) {
      EXPECT_TRUE(contents.empty()) << ClassOf(contents.front());
      continue;
    }
    ASSERT_EQ(contents.size(), 1u);
    CColumnContentFrame* p = contents.front();
    EXPECT_EQ(ClassOf(p), expected->cls);
    IRkData* pData = nullptr;
    switch (expected->data) {
      case Data::Module:
        pData = spModule;
        break;
      case Data::Entry0:
        pData = Child(spModule, 0);
        break;
      case Data::Entry1:
        pData = Child(spModule, 1);
        break;
      case Data::TabList:
        pData = Child(Child(spModule, 0), 0);
        break;
      case Data::FirstItem:
        pData = Child(Child(Child(spModule, 0), 0), 0);
        break;
      case Data::None:
        break;
    }
    EXPECT_EQ(p->GetData(), pData);
    IPwElement* pParent =
        expected->parent == Parent::Root ? panel.GetRootFrame() : Find(panel.GetRootFrame(), L"ColumnStackPanel").p;
    ASSERT_NE(p->GetElement(), nullptr) << "its root is made";
    EXPECT_EQ(ParentOf(p->GetElement()).p, pParent);
    EXPECT_EQ(p->GetChannelPageCallBack(), expected->page ? &m_page : nullptr);
    if (!Is<CPieceMoviesControls>(p)) {
      EXPECT_EQ(p->GetColumnPanelCallBack(), static_cast<IColumnPanelCallBack*>(&panel));
    }
    // The contents the factory makes itself are laid out for the page's six
    // poster columns at once.
    const std::vector<int> laidOut = {1, 30, 35, 52, 54, 61, 76, 82};
    if (std::find(laidOut.begin(), laidOut.end(), m) != laidOut.end()) {
      SIZE size{};
      p->GetSize(size);
      // The game match, cycle-image, focus-image and (expandable) right-chase columns are 20
      // pixels wider than their poster columns, the my-games rows 20 narrower.
      EXPECT_EQ(size.cx,
                m == 54 || m == 1 || m == 30 || m == 35 || m == 52 || m == 76 ? 1220 : m == 61 ? 1180 : 1200);
    }
  }
}

// Mode 15 makes the six-grid group from the module's entries; modes 5, 7, 8
// and 75 add a second grid only when the module has a second entry.
TEST_F(ColumnModeFactoryTest, GridGroupAndSecondGridFollowTheEntries) {
  {
    CColumnPanel panel;
    CreatePanel(panel, 15, MakeModule(1, 3, 4));
    ColumnMoviesControlsHolder* pHolder = panel.GetColumnMoviesControlsHolder();
    ASSERT_NE(pHolder, nullptr);
    EXPECT_EQ(pHolder->GetGridCount(), 6u);
    EXPECT_EQ(ParentOf(pHolder->GetStackPanel()).p, Find(panel.GetRootFrame(), L"ColumnStackPanel").p);
    panel.Destroy();
    EXPECT_EQ(panel.GetColumnMoviesControlsHolder(), nullptr);
  }
  struct Case {
    int mode;
    int entries;
    bool second;
  };
  const Case cases[] = {{5, 2, true}, {7, 2, true}, {8, 2, true}, {75, 2, true}, {5, 1, false}, {6, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " entries " + std::to_string(c.entries));
    CColumnPanel panel;
    CreatePanel(panel, c.mode, MakeModule(1, c.entries, 30));
    EXPECT_EQ(panel.GetSecondMoviesControls() != nullptr, c.second);
    EXPECT_EQ(panel.HasSecondMoviesControls(), c.second ? TRUE : FALSE);
  }
}

// A hot-spots module without a first entry still gets its column built,
// over no record: its tree stands under the column's stack.
TEST_F(ColumnModeFactoryTest, HotSpotsColumnWithoutAnEntryIsStillBuilt) {
  CColumnPanel panel;
  CreatePanel(panel, 33, MakeModule(33, 0, 30));
  const std::vector<CColumnContentFrame*> contents = panel.GetContentControls();
  ASSERT_EQ(contents.size(), 1u);
  auto* pColumn = dynamic_cast<CHotSpotsPlayerMovieControls*>(contents.front());
  ASSERT_NE(pColumn, nullptr);
  ASSERT_NE(pColumn->GetElement(), nullptr) << "its layout was made";
  EXPECT_EQ(ParentOf(pColumn->GetElement()).p, Find(panel.GetRootFrame(), L"ColumnStackPanel").p);
  CComPtr<IPwElement> spPlayerArea;
  pColumn->GetElement()->FindChild(L"PlayerCtrlContainer", &spPlayerArea);
  EXPECT_TRUE(spPlayerArea) << "its elements were bound";
  panel.Destroy();
}

void CollectNodes(IRkData* p, std::set<IRkData*>& out) {
  if (!p) return;
  out.insert(p);
  for (int i = 0; i < p->GetChildCount(); ++i) CollectNodes(Child(p, i), out);
}

// A pooled column of any mode reused for another module shows that module:
// every content, both grids, the grid group's grids and the title hold the
// new record (or a part of it), nothing of the old one, and nothing is made twice.
TEST_F(ColumnModeFactoryTest, EachModeReusedForAnotherModuleShowsTheNewModule) {
  int nChecked = 0;
  for (int m = 1; m <= 82; ++m) {
    SCOPED_TRACE("mode " + std::to_string(m));
    CComPtr<IRkData> spFirst = MakeModule(m + 100, 2, 30);
    CComPtr<IRkData> spSecond = MakeModule(m + 200, 2, 30);
    std::set<IRkData*> first, second;
    CollectNodes(spFirst, first);
    CollectNodes(spSecond, second);
    CColumnPanel panel;
    CreatePanel(panel, m, spFirst);
    const std::vector<CColumnContentFrame*> contents = panel.GetContentControls();
    std::vector<bool> withPage;
    for (CColumnContentFrame* p : contents) withPage.push_back(p->GetChannelPageCallBack() != nullptr);
    const bool bGrid = panel.GetMoviesControls() != nullptr;
    ColumnMoviesControlsHolder* pHolder = panel.GetColumnMoviesControlsHolder();
    const std::size_t nHolderGrids = pHolder ? pHolder->GetGridCount() : 0;
    if (contents.empty() && !bGrid && !pHolder) continue;
    ++nChecked;
    ASSERT_TRUE(panel.ReleaseParent());
    panel.ResetParentFrame(m_spStack, spSecond, L"movie", m, &m_page, 6, 0, 0, nullptr);
    EXPECT_EQ(panel.GetContentControls(), contents) << "nothing built twice";
    for (std::size_t i = 0; i < contents.size() && i < panel.GetContentControls().size(); ++i) {
      CColumnContentFrame* p = panel.GetContentControls()[i];
      SCOPED_TRACE(ClassOf(p));
      EXPECT_TRUE(second.count(p->GetData())) << "the content shows the new module";
      EXPECT_FALSE(first.count(p->GetData()));
      EXPECT_EQ(p->GetChannelPageCallBack(), withPage[i] ? &m_page : nullptr) << "the page as when it was made";
    }
    if (bGrid) {
      ASSERT_TRUE(panel.GetMoviesControls());
      EXPECT_TRUE(second.count(panel.GetMoviesControls()->GetMoviesList()));
    }
    if (CMoviesControls* pSecondGrid = panel.GetSecondMoviesControls()) {
      EXPECT_TRUE(second.count(pSecondGrid->GetMoviesList()));
    }
    if (pHolder) {
      ASSERT_EQ(panel.GetColumnMoviesControlsHolder(), pHolder);
      ASSERT_EQ(pHolder->GetGridCount(), nHolderGrids) << "the group keeps its grids";
      // A module of two entries fills the first two grids; the others stay empty.
      for (std::size_t i = 0; i < pHolder->GetGridCount(); ++i) {
        IRkData* pList = pHolder->GetGridAt(i)->GetMoviesList();
        EXPECT_EQ(second.count(pList), i < 2 ? 1u : 0u) << "grid " << i;
        EXPECT_FALSE(first.count(pList)) << "grid " << i;
      }
    }
    if (panel.GetTitleControls()) { EXPECT_EQ(panel.GetTitleControls()->GetModuleData(), spSecond.p); }
  }
  EXPECT_GT(nChecked, 40);
}

// The guess-chase header and filter-strip columns set the framework flag
// 184 on their root frame; other columns leave it unset.
TEST_F(ColumnModeFactoryTest, GuessChaseHeaderColumnsSetFlag184OnTheirRoot) {
  struct Case {
    int mode;
    bool set;
  };
  for (const Case& c : {Case{65, true}, Case{71, true}, Case{4, false}, Case{66, false}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    CColumnPanel panel;
    CreatePanel(panel, c.mode, MakeModule(c.mode, 2, 30));
    ASSERT_NE(panel.GetRootFrame(), nullptr);
    PwSlotValue value;
    panel.GetRootFrame()->GetSlot(184, &value);
    EXPECT_EQ(value.kind == PwSlotValue::Int && value.nValue == 1, c.set);
  }
}

// A panel given back to the pool lets every content go of its page and
// column; destroying the panel takes every content root out of the column.
TEST_F(ColumnModeFactoryTest, ReleaseAndDestroyReachEveryContent) {
  for (int m = 1; m <= 82; ++m) {
    CColumnPanel panel;
    CreatePanel(panel, m, MakeModule(m, 2, 30));
    const std::vector<CColumnContentFrame*> contents = panel.GetContentControls();
    if (contents.empty()) continue;
    SCOPED_TRACE("mode " + std::to_string(m));
    CComPtr<IPwElement> spContentRoot = contents.front()->GetElement();
    ASSERT_NE(spContentRoot, nullptr);
    ASSERT_TRUE(panel.ReleaseParent());
    EXPECT_EQ(contents.front()->GetChannelPageCallBack(), nullptr);
    EXPECT_EQ(contents.front()->GetColumnPanelCallBack(), nullptr);
    EXPECT_EQ(contents.front()->GetInformationProvider(), nullptr);
    EXPECT_EQ(ParentOf(spContentRoot) != nullptr, true) << "the root stays in the lent column";
    panel.Destroy();
    EXPECT_TRUE(panel.GetContentControls().empty());
    EXPECT_EQ(ParentOf(spContentRoot), nullptr) << "the content's root left the column";
  }
}

// The first element the factory makes fails, so the content has no root.
// Carousels stay uncreated, the other columns are made but hidden, player
// columns undo their player and grid, and modes 32, 33 and 50 count as made
// whatever happened. The feed and hot-spots columns' roots are not frames:
// their failed frame leaves an element out and the column keeps its root.
// The guess-chase player takes the tree its layout built, whole or not, and
// is shown.
TEST_F(ColumnModeFactoryTest, FailingCreationPathsByEnding) {
  struct Case {
    int mode;
    BOOL result;
    BOOL created;
    BOOL hidden;
  };
  const Case cases[] = {
      {1, FALSE, FALSE, TRUE},  {30, FALSE, FALSE, TRUE}, {35, FALSE, FALSE, TRUE}, {52, FALSE, FALSE, TRUE},
      {76, FALSE, FALSE, TRUE}, {2, FALSE, TRUE, TRUE},   {11, FALSE, TRUE, TRUE},  {22, FALSE, TRUE, TRUE},
      {25, FALSE, TRUE, TRUE},  {31, FALSE, TRUE, TRUE},  {57, FALSE, TRUE, TRUE},  {66, TRUE, TRUE, FALSE},
      {70, TRUE, TRUE, FALSE},  {32, TRUE, TRUE, FALSE},  {33, TRUE, TRUE, FALSE},  {50, TRUE, TRUE, FALSE},
      {23, FALSE, FALSE, TRUE}, {41, FALSE, FALSE, TRUE}, {42, FALSE, FALSE, TRUE}, {47, FALSE, FALSE, TRUE},
      {48, FALSE, FALSE, TRUE},
  };
  const int nTreeFrames = FramesOfTheColumnTree();
  // A frame that was never made asserts where it is used; nothing else may.
  lx::testing::AssertRecorder asserts;
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    const bool player = c.mode == 23 || c.mode == 41 || c.mode == 42 || c.mode == 47 || c.mode == 48;
    // A player column has its title first, which may take a failed element
    // in its stride: the first failure that fails the column is taken.
    // A fresh column each try: a destroyed one is never created again.
    std::unique_ptr<CColumnPanel> spPanel;
    BOOL r = TRUE;
    const std::size_t nAssertsBefore = asserts.records.size();
    for (int k = nTreeFrames; k < nTreeFrames + 200; ++k) {
      spPanel.reset();
      m_page.calls.clear();
      spPanel = std::make_unique<CColumnPanel>();
      lx::plat::PwFailCreate(__uuidof(IPwFrame), k);
      r = CreatePanel(*spPanel, c.mode, MakeModule(c.mode, 2, 30));
      lx::plat::PwResetCreateFailures();
      if (!player || !r) break;
    }
    CColumnPanel& panel = *spPanel;
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(panel.IsCreated(), c.created);
    EXPECT_EQ(IsHidden(panel.GetRootFrame()), c.hidden);
    if (player) {
      // Whatever failed, the player and the grid are taken out again.
      EXPECT_TRUE(panel.GetContentControls().empty());
      EXPECT_EQ(panel.GetMoviesControls(), nullptr);
      EXPECT_EQ(ChildCount(Find(panel.GetRootFrame(), L"ColumnStackPanel")), 0);
    } else if (c.mode != 33 && c.mode != 50 && c.mode != 66 && c.mode != 70) {
      const std::vector<CColumnContentFrame*> contents = panel.GetContentControls();
      ASSERT_EQ(contents.size(), 1u);
      EXPECT_EQ(contents.front()->GetElement(), nullptr) << "its root was the failing creation";
    }
    if (c.mode == 31) {
      EXPECT_EQ(m_page.calls, std::vector<std::wstring>{L"RestackColumns"}) << "a failed list is not shown";
    }
    if (c.mode == 33) {
      // The hot-spots column keeps its partly built tree: a lookup under a
      // missing parent and an always registered handler without its element assert.
      std::vector<std::wstring> files;
      for (std::size_t i = nAssertsBefore; i < asserts.records.size(); ++i) files.push_back(asserts.records[i].file);
      EXPECT_EQ(files, (std::vector<std::wstring>{L"Voska/Pw/Include/UtilPw", L"Voska/Pw/Include/UtilMsgEvt"}));
      asserts.records.resize(nAssertsBefore);
    }
    if (c.mode == 50) {
      // The account album column's lookups under its missing parents assert.
      std::vector<std::wstring> files;
      for (std::size_t i = nAssertsBefore; i < asserts.records.size(); ++i) files.push_back(asserts.records[i].file);
      EXPECT_EQ(files, std::vector<std::wstring>(11, L"Voska/Pw/Include/UtilPw"));
      asserts.records.resize(nAssertsBefore);
    }
  }
  for (const lx::testing::AssertRecord& r : asserts.records) EXPECT_EQ(r.file, L"PwWrapper/JtPwFrame") << r;
}

// A player column whose build failed is built again when it is reloaded, in
// the mode it was attached with, and then counts as made.
TEST_F(ColumnModeFactoryTest, AFailedPlayerColumnIsBuiltOnReloadInItsMode) {
  const int nTreeFrames = FramesOfTheColumnTree();
  lx::testing::AssertRecorder asserts;
  for (int nMode : {23, 41, 42, 47, 48}) {
    SCOPED_TRACE("mode " + std::to_string(nMode));
    std::unique_ptr<CColumnPanel> spPanel;
    CComPtr<IRkData> spModule;
    BOOL r = TRUE;
    for (int k = nTreeFrames; k < nTreeFrames + 200 && r; ++k) {
      spPanel = std::make_unique<CColumnPanel>();
      spModule = MakeModule(nMode, 2, 30);
      lx::plat::PwFailCreate(__uuidof(IPwFrame), k);
      r = CreatePanel(*spPanel, nMode, spModule);
      lx::plat::PwResetCreateFailures();
    }
    ASSERT_FALSE(r);
    ASSERT_FALSE(spPanel->IsCreated());
    EXPECT_TRUE(spPanel->ReloadColumnData(-1, spModule, FALSE));
    EXPECT_TRUE(spPanel->IsCreated());
    EXPECT_EQ(spPanel->GetColumnTemplateMode(), nMode);
    EXPECT_NE(spPanel->GetMoviesControls(), nullptr);
    EXPECT_FALSE(spPanel->GetContentControls().empty()) << "the player";
    EXPECT_FALSE(IsHidden(spPanel->GetRootFrame()));
  }
}

// What the creators hand over beyond the record: the tags and the player
// column count of the players, the common value of a controls id, the rank
// flag, the backgrounds of four modes, and the page's scrolling elements and
// list key for the channel list.
TEST_F(ColumnModeFactoryTest, CreatorsHandOverTheirSettings) {
  CComPtr<IRkData> spModule = MakeModule(7, 1, 30);
  spModule->SetInt(L"player_column_count", 4);
  Child(spModule, 0)->SetString(L"strControlsId", L"ctl9");
  CColumnPanel player;
  ASSERT_TRUE(CreatePanel(player, 23, spModule));
  auto* pPlayer = dynamic_cast<CPlayerMovieControls*>(player.GetContentControls().front());
  ASSERT_NE(pPlayer, nullptr);
  EXPECT_EQ(std::wstring(pPlayer->GetStag().GetString()), L"tv.module_id_7|Hot.entry0");
  EXPECT_EQ(pPlayer->GetPlayerColumnCount(), 4);
  EXPECT_EQ(lx::plat::CommonInfoValue(L"officia_ignore_vid&type=&template=12&cname=ctl9"), L"1");

  CColumnPanel hotSpots;
  CreatePanel(hotSpots, 33, MakeModule(8, 1, 30));
  auto* pHotSpots = dynamic_cast<CHotSpotsPlayerMovieControls*>(hotSpots.GetContentControls().front());
  ASSERT_NE(pHotSpots, nullptr);
  EXPECT_EQ(std::wstring(pHotSpots->GetStag().GetString()), L"tv.module_id_8|Hot") << "no second part, no dot";

  // The account album row's cards carry the column key.
  CColumnPanel albumRow;
  CreatePanel(albumRow, 50, MakeModule(11, 1, 10));
  auto* pAlbumRow = dynamic_cast<CAccountCidListControls*>(albumRow.GetContentControls().front());
  ASSERT_NE(pAlbumRow, nullptr);
  ASSERT_FALSE(pAlbumRow->GetCards().empty());
  for (const auto& spCard : pAlbumRow->GetCards())
    EXPECT_EQ(std::wstring(spCard->GetStag().GetString()), L"tv.module_id_11|Hot");

  struct RankCase {
    int value;
    BOOL original;
  };
  for (const RankCase& c : {RankCase{1, TRUE}, RankCase{2, FALSE}}) {
    SCOPED_TRACE("isOriginalMovie " + std::to_string(c.value));
    CComPtr<IRkData> spRank = MakeModule(9, 1, 10);
    spRank->SetInt(L"isOriginalMovie", c.value);
    CColumnPanel rank;
    CreatePanel(rank, 56, spRank);
    auto* pRank = dynamic_cast<CRankMovieControls*>(rank.GetContentControls().front());
    ASSERT_NE(pRank, nullptr);
    EXPECT_EQ(pRank->IsOriginalMovie(), c.original);
    ASSERT_EQ(pRank->GetCards().size(), 5u);
    const int nFirstKind = c.original ? 43 : 41;
    // A rebind to a module that says the other thing keeps the flag the
    // column was made with, and its cards.
    CComPtr<IRkData> spOther = MakeModule(10, 1, 10);
    spOther->SetInt(L"isOriginalMovie", c.original ? 0 : 1);
    CComPtr<IPwElement> spFirstCard(pRank->GetCards()[0]->GetRootByKind());
    rank.ResetColumnList(spOther, FALSE, FALSE);
    EXPECT_EQ(pRank->IsOriginalMovie(), c.original);
    EXPECT_EQ(pRank->GetCards()[0]->GetTemplateType(), nFirstKind);
    EXPECT_EQ(pRank->GetCards()[4]->GetTemplateType(), nFirstKind + 1);
    EXPECT_EQ(pRank->GetCards()[0]->GetRootByKind(), spFirstCard.p);
  }
  // The rank columns stack their rows downwards with no row filling the rest.
  for (int nMode : {56, 69}) {
    SCOPED_TRACE("mode " + std::to_string(nMode));
    CColumnPanel rank;
    CreatePanel(rank, nMode, MakeModule(9, 1, 10));
    CComQIPtr<IPwStackPanel> spStack(Find(rank.GetRootFrame(), L"ColumnStackPanel").p);
    ASSERT_TRUE(spStack);
    LONG nOrientation = -2;
    spStack->GetOrientation(&nOrientation);
    EXPECT_EQ(nOrientation, PwStack_Vertical);
    PwSlotValue fill;
    EXPECT_EQ(S_OK, spStack->GetSlot(PwSlot::StackFillChild, &fill));
    EXPECT_EQ(fill, PwSlotValue::MakeInt(-1));
  }

  // Backgrounds: the stack panel of modes 26 and 27, the root of 56 and 69.
  struct BgCase {
    int mode;
    bool onRoot;
    DWORD color;
    const wchar_t* picture;
  };
  const BgCase bgCases[] = {{26, false, 0xFF1F1F1F, nullptr},
                            {27, false, 0xFF1F1F1F, nullptr},
                            {56, true, 0, L"@lumenkitres:VideoStorePanel\\RankPage\\column_bg.svg"},
                            {69, true, 0x8044444F, nullptr},
                            {4, false, 0, nullptr}};
  for (const BgCase& c : bgCases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    CColumnPanel panel;
    CreatePanel(panel, c.mode, MakeModule(11, 1, 10));
    IPwElement* pTarget = c.onRoot ? panel.GetRootFrame() : Find(panel.GetRootFrame(), L"ColumnStackPanel").p;
    CComPtr<IUnknown> spBrush;
    pTarget->GetBackground(&spBrush);
    CComQIPtr<IPwColorBrush> spColor(spBrush.p);
    CComQIPtr<IPwImageBrush> spImage(spBrush.p);
    DWORD argb = 0;
    if (spColor) spColor->GetColor(&argb);
    EXPECT_EQ(argb, c.color);
    CComBSTR path;
    if (spImage) spImage->GetPath(&path);
    EXPECT_EQ(std::wstring(path.m_str ? path.m_str : L""), std::wstring(c.picture ? c.picture : L""));
    if (c.onRoot) { EXPECT_FALSE(IsHidden(panel.GetRootFrame())) << "the rank columns show themselves"; }
  }

  ASSERT_TRUE(CreatePwObject<IPwStackPanel>(&m_page.spScrollPanel.p));
  ASSERT_TRUE(CreatePwObject<IPwScrollView>(&m_page.spScrollView.p));
  CColumnPanel list;
  ASSERT_TRUE(CreatePanel(list, 31, MakeModule(10, 1, 10)));
  auto* pList = dynamic_cast<CChannelListControls*>(list.GetContentControls().front());
  ASSERT_NE(pList, nullptr);
  EXPECT_EQ(pList->GetScrollPanel(), m_page.spScrollPanel.p);
  EXPECT_EQ(pList->GetScrollView(), m_page.spScrollView.p);
  EXPECT_EQ(std::wstring(pList->GetText().GetString()), L"list-key");
  EXPECT_EQ(std::wstring(pList->GetChannelPageID().GetString()), L"tv");
  EXPECT_EQ(pList->GetCallback(), static_cast<IChannelListControlCallback*>(&list));
  EXPECT_TRUE(pList->IsShown());
  EXPECT_EQ(m_page.calls, (std::vector<std::wstring>{L"OnShowChannelListPanel", L"RestackColumns"}));
}

// A big-poster column's grid stands beside the poster, from the item its
// mode names (the tall poster's grid from item 5, the music poster's from 10).
TEST_F(ColumnModeFactoryTest, BigPosterGridsStartAtTheirModesItemWithPlainCards) {
  struct Case {
    int mode;
    int rows;
    int offset;
    int cardWidth;
    int cardHeight;
  };
  const Case cases[] = {
      {10, 2, 1, 180, 150}, {12, 1, 5, 180, 150}, {17, 1, 10, 180, 150}, {18, 2, 1, 180, 150}, {20, 1, 1, 180, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    CColumnPanel panel;
    ASSERT_TRUE(CreatePanel(panel, c.mode, MakeModule(c.mode + 200, 1, 30)));
    CMoviesControls* pGrid = panel.GetMoviesControls();
    ASSERT_NE(pGrid, nullptr);
    EXPECT_EQ(pGrid->GetOffsetIndex(), c.offset);
    EXPECT_EQ(pGrid->GetRow(), c.rows);
    EXPECT_EQ(pGrid->GetCardWidth(), c.cardWidth);
    EXPECT_EQ(pGrid->GetCardHeight(), c.cardHeight);
  }
}

// A column made fresh shows its title's tab row at once: tab, label and
// menu titles fill it from the record they are built with, one tab per
// list, and a rebind of the same record does not add to it.
TEST_F(ColumnModeFactoryTest, AFreshColumnsTitleHasItsTabRow) {
  struct Case {
    int mode;
    int style;
  };
  const Case cases[] = {{kColumnModeHoriOneRow, 2}, {kColumnModeLabelFilter, 3}, {kColumnModeScheduleVert, 5}};
  const wchar_t* const kTabs[] = {L"全部", L"电影", L"剧集"};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    CComPtr<IRkData> spModule = MakeModule(c.mode + 300, 1, 0);
    CComPtr<IRkData> spEntry = Child(spModule, 0);
    spEntry->RemoveChildAt(0);
    for (const wchar_t* t : kTabs) {
      CComPtr<IRkData> spTab;
      spEntry->InsertChild(nullptr, -1, &spTab);
      spTab->SetString(L"strTabTitle", t);
      for (int i = 0; i < 12; ++i) {
        CComPtr<IRkData> spItem;
        spTab->InsertChild(nullptr, -1, &spItem);
        spItem->SetString(L"cid", (L"c" + std::to_wstring(i)).c_str());
      }
    }
    CColumnPanel panel;
    CreatePanel(panel, c.mode, spModule);
    CColumnTitleControls* pTitle = panel.GetTitleControls();
    ASSERT_TRUE(pTitle);
    EXPECT_EQ(pTitle->GetTitleStyle(), c.style);
    CComPtr<IPwElement> spTabPanel = Find(pTitle->GetTitleRoot(), L"ColumnTabPanel");
    ASSERT_TRUE(spTabPanel);
    EXPECT_EQ(ChildCount(spTabPanel), 3);
    panel.ResetColumnList(spModule, FALSE, FALSE);
    EXPECT_EQ(ChildCount(spTabPanel), 3) << "the rebind builds the row again, not beside it";
  }
}

}  // namespace
namespace {

// A fresh column's title counts its page where the grid it pages starts:
// the big-poster columns' grids begin past their first items.
TEST_F(ColumnModeFactoryTest, AFreshColumnsTitleShowsThePageWhereItsGridStarts) {
  struct Case {
    int mode;
    int page;
  };
  const Case cases[] = {{12, 2}, {17, 3}, {18, 2}, {20, 2}, {23, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    CColumnPanel panel;
    CreatePanel(panel, c.mode, MakeModule(c.mode + 500, 2, 30));
    CColumnTitleControls* pTitle = panel.GetTitleControls();
    CMoviesControls* pGrid = panel.GetMoviesControls();
    ASSERT_TRUE(pTitle && pGrid);
    ASSERT_GT(pGrid->GetOffsetIndex(), 0);
    const int size = pTitle->GetPageSize();
    ASSERT_GT(size, 0);
    EXPECT_EQ(pTitle->GetCurPage(), (size + pGrid->GetOffsetIndex() + size - 1) / size);
    EXPECT_EQ(pTitle->GetCurPage(), c.page);
  }
}

}  // namespace

// A new column's shown flag is the factory's result, also where the build
// ends with a hidden root (the web page, the short-to-long, sport and
// short-video columns): the page shows it after its load. A multi-tab column
// whose build failed and left it hidden (contents with nothing to show, a
// player column undone) is not kept shown.
TEST_F(ColumnModeFactoryTest, ANewColumnsShownFlagIsTheFactorysResult) {
  struct Case {
    int mode;
    int items;
    bool failFrames;
    BOOL result;
    BOOL shown;
  };
  const Case cases[] = {
      {22, 6, false, TRUE, TRUE},   {74, 6, false, TRUE, TRUE},   {77, 6, false, TRUE, TRUE},
      {78, 6, false, TRUE, TRUE},   {74, 0, false, FALSE, FALSE}, {77, 0, false, FALSE, FALSE},
      {78, 0, false, FALSE, FALSE}, {23, 30, true, FALSE, FALSE}, {48, 30, true, FALSE, FALSE},
  };
  const int nTreeFrames = FramesOfTheColumnTree();
  lx::testing::AssertRecorder asserts;
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " items " + std::to_string(c.items));
    std::unique_ptr<CColumnPanel> spPanel;
    BOOL r = TRUE;
    // A failing player column: the first failure after the column's tree.
    for (int k = nTreeFrames; k < nTreeFrames + 200; ++k) {
      spPanel = std::make_unique<CColumnPanel>();
      if (c.failFrames) lx::plat::PwFailCreate(__uuidof(IPwFrame), k);
      r = CreatePanel(*spPanel, c.mode, MakeModule(c.mode, 2, c.items));
      lx::plat::PwResetCreateFailures();
      if (!c.failFrames || !r) break;
    }
    ASSERT_TRUE(spPanel->GetTitleControls() == nullptr || spPanel->GetTitleControls()->GetTitleStyle() == 2);
    EXPECT_EQ(r, c.result);
    EXPECT_TRUE(IsHidden(spPanel->GetRootFrame())) << "the build leaves the root hidden";
    EXPECT_EQ(spPanel->IsColumnShow(), c.shown);
  }
  asserts.records.clear();
}
