// The expandable right-chase column of mode 35: its two layouts, sizes by
// column count, the expand machine (force, animate, report, the first fade
// end, AutoRetract, login), the right panel and nested column it drives, and
// the teardown.
#include "FocusImages/CycleImageRightChaseExpandColumnPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/PictureService.h"
#include "keylo/LoginService.h"
#include "ledger/CommonInfo.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/ClientInfo.h"
#include "tallow/Statistic.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "FocusImages/CycleImageRightChaseControls.h"
#include "FocusImages/TopRightPanelControlsRetract.h"
#include "FocusImages/UICycleImageRightChaseColumnExpand.h"
#include "FocusImages/UICycleImageRightChaseExpandColumnPanel.h"
#include "PosterCards/MoviesControls.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ElementReaders.h"

using lx::plat::UiLoop;
using lx::testing::CContentColumnDouble;
using lx::testing::CContentPageDouble;
using lx::testing::MakeRecord;

using lx::testing::AlphaOf;
using lx::testing::FindIn;
using lx::testing::HiddenOrMissing;
using lx::testing::LaidOutSizeOf;

namespace {

std::string GoldenPath(const char* name) { return std::string(LX_SOURCE_DIR) + "/tests/FocusImages/" + name; }

// What the column asked of its nested column.
struct PartsLog {
  std::vector<std::wstring> calls;
  IPwElement* pNestedParent = nullptr;
  IChannelPageCallBack* pNestedPage = nullptr;  // the page the nested column was made for
  ICCycleImageExpandColumnPanelCallback* pNestedExpand = nullptr;  // the callback it was made with
  int nNestedMode = 0;
  CString strNestedStag;
  int nNestedAlive = 0;
  void Add(const std::wstring& s) { calls.push_back(s); }
  int Count(const std::wstring& prefix) const {
    int n = 0;
    for (const std::wstring& s : calls) n += s.rfind(prefix, 0) == 0;
    return n;
  }
};

class CNestedColumnDouble : public IExpandNestedColumn {
 public:
  explicit CNestedColumnDouble(PartsLog* pLog) : m_pLog(pLog) { ++m_pLog->nNestedAlive; }
  ~CNestedColumnDouble() override { --m_pLog->nNestedAlive; }
  BOOL Create(IPwElement* pParent, IRkData*, const CString&, int emMode, IChannelPageCallBack* pPage, int n, LONG,
              const CString& strStag, BOOL, ICCycleImageExpandColumnPanelCallback* pExpand) override {
    m_pLog->pNestedParent = pParent;
    m_pLog->pNestedPage = pPage;
    m_pLog->pNestedExpand = pExpand;
    m_pPage = pPage;
    m_pLog->nNestedMode = emMode;
    m_pLog->strNestedStag = strStag;
    m_pLog->Add(L"nested Create " + std::to_wstring(n));
    return TRUE;
  }
  void Layout(int n) override { m_pLog->Add(L"nested Layout " + std::to_wstring(n)); }
  BOOL ResetChannelList(IRkData*) override {
    m_pLog->Add(L"nested ResetChannelList");
    return TRUE;
  }
  // As a column's card grid does, the reset takes the cards from the pool of
  // the page the column was made for.
  void ResetMovieTemplate(BOOL v, int a, int b, int c) override {
    if (m_pPage) m_pPage->GetMovieTemplateManager();
    m_pLog->Add(L"nested Reset " + std::to_wstring(v) + L"," + std::to_wstring(a) + L"," + std::to_wstring(b) + L"," +
                std::to_wstring(c));
  }
  void RecycleMovieTemplate() override { m_pLog->Add(L"nested Recycle"); }
  void Destroy() override { m_pLog->Add(L"nested Destroy"); }

 private:
  PartsLog* m_pLog;
  IChannelPageCallBack* m_pPage = nullptr;
};

class ExpandColumnTest : public lx::testing::ContentColumnFixture {
 public:
  void SetUp() override {
    ContentColumnFixture::SetUp();
    // The pointer away from the carousel, which pauses under it.
    SetCursorPos(-1000, -1000);
    lx::plat::RegisterPicDownloadService();
    lx::plat::RegisterLoginService();
    business::SetCommonInfo(L"pic_url_cms", L"pic_url");
    Kiro_SetVideoStoreTab(L"page1");
    lx::plat::ClearStatisticReports();
  }
  void TearDown() override {
    if (m_spPanel) m_spPanel->Destroy();
    m_spPanel.reset();
    lx::plat::ResetLoginService();
    ContentColumnFixture::TearDown();
  }

  CComPtr<IRkData> MakeModule(int n) {
    CComPtr<IRkData> spModule = MakeRecord(nullptr, {{L"strName", L"追剧"}});
    CComPtr<IRkData> spEntry = MakeRecord(spModule, {{L"strEname", L"chase"}});
    CComPtr<IRkData> spList = MakeRecord(spEntry);
    // Entry 1 holds the right panel's list.
    CComPtr<IRkData> spRightEntry = MakeRecord(spModule, {{L"strName", L"在追"}});
    CComPtr<IRkData> spRightList = MakeRecord(spRightEntry);
    for (int i = 0; i < n; ++i) {
      const std::wstring id = L"a" + std::to_wstring(i);
      MakeRecord(spList, {{L"cid", (L"c" + id).c_str()},
                          {L"title", (L"t" + id).c_str()},
                          {L"pic_url", (L"http://pic.test/" + id + L".png").c_str()}});
      MakeRecord(spRightList, {{L"cid", (L"r" + id).c_str()}, {L"title", (L"t" + id).c_str()}});
    }
    return spModule;
  }

  CCycleImageRightChaseExpandColumnPanel* Make(int n, bool bParts = true) {
    m_spPanel = std::make_unique<CCycleImageRightChaseExpandColumnPanel>();
    m_spPanel->SetStag(L"col35");
    if (bParts) {
      PartsLog* pLog = &m_log;
      m_spPanel->SetNestedColumnMaker(
          [pLog] { return std::unique_ptr<IExpandNestedColumn>(std::make_unique<CNestedColumnDouble>(pLog)); });
    }
    m_bCreated = m_spPanel->Create(m_spStack, MakeModule(10), L"page1", n, &m_page, &m_column);
    m_spPanel->Layout(n);
    lx::plat::PwLayoutNow();
    return m_spPanel.get();
  }
  int Retracts() const {
    int n = 0;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind == lx::plat::StatisticReport::UserAction && r.Line().find(L"自动收起") != std::wstring::npos) ++n;
    return n;
  }
  // The look that shows: "strip", "overlay", "both" or "none".
  std::wstring Look() const {
    const bool bStrip = !HiddenOrMissing(m_spPanel->GetRetractStrip());
    const bool bOverlay = m_spPanel->GetExpandOverlay() && !HiddenOrMissing(m_spPanel->GetExpandOverlay());
    return bStrip && bOverlay ? L"both" : bStrip ? L"strip" : bOverlay ? L"overlay" : L"none";
  }
  void Advance(int ms) { UiLoop::Instance().Advance(ms); }

  CContentPageDouble m_page;
  CContentColumnDouble m_column{35};
  PartsLog m_log;
  std::unique_ptr<CCycleImageRightChaseExpandColumnPanel> m_spPanel;
  BOOL m_bCreated = FALSE;
};

TEST_F(ExpandColumnTest, LayoutsMatchTheirGoldenDumps) {
  struct Case {
    const char* golden;
    std::shared_ptr<lx_meta::pw::UILayoutElement> layout;
    std::vector<const wchar_t*> hidden, shown;
    LONG rootAlpha;
  };
  const Case cases[] = {
      {"UICycleImageRightChaseExpandColumnPanel.golden.txt",
       lx_meta::pw::MakeUIElement<ui::UICycleImageRightChaseExpandColumnPanel>(), {L"PopFloatADPanelWrapper"},
       {L"CycleImageRightChaseColumnFrame", L"CycleImageRightChaseColumnRetract", L"CycleImagePanelWrapper",
        L"TopRightPanelWrapper", L"TopRightRankingFrame", L"TopRightTitle", L"BtnOpenRightPanel"},
       255},
      // Hidden and fully transparent until the column fades it in.
      {"UICycleImageRightChaseColumnExpand.golden.txt",
       lx_meta::pw::MakeUIElement<ui::UICycleImageRightChaseColumnExpand>(), {L"CycleImageRightChaseColumnExpand"},
       {L"ExpandPanelBg", L"ExpandRootPanel"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    EXPECT_EQ(c.layout->GetRoot(), nullptr) << "empty before the build";
    ASSERT_EQ(c.layout->Create(m_spHostFrame), 1);
    lx::plat::PwLayoutNow();
    lx::testing::PwDumpOptions all;
    all.bText = all.bPicture = all.bStyle = true;
    lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(c.layout->GetRoot(), all), GoldenPath(c.golden),
                                  {c.layout->GetLayoutName()});
    for (const wchar_t* name : c.hidden) EXPECT_TRUE(HiddenOrMissing(FindIn(m_spHostFrame, name))) << lx::WideToUtf8(name);
    for (const wchar_t* name : c.shown) EXPECT_FALSE(HiddenOrMissing(FindIn(m_spHostFrame, name))) << lx::WideToUtf8(name);
    EXPECT_EQ(AlphaOf(c.layout->GetRoot()), c.rootAlpha);
    m_spHostFrame->RemoveChild(c.layout->GetRoot());
  }
}

TEST_F(ExpandColumnTest, SizesFollowTheColumnCount) {
  struct Case {
    int n;
    LONG width, height, carousel;
  };
  const Case cases[] = {{4, 820, 260, 600},   {5, 1020, 260, 800},  {6, 1220, 310, 1000},
                        {7, 1420, 400, 1200}, {8, 1620, 400, 1400},
                        // No row of the height table: the widths of the count,
                        // the layout's own height (unchecked).
                        {9, 1820, 0, 1600},   {3, 620, 0, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    auto* p = Make(c.n);
    ASSERT_TRUE(m_bCreated);
    EXPECT_EQ(p->GetColumnCount(), c.n);
    EXPECT_EQ(LaidOutSizeOf(p->GetElement()).cx, c.width);
    if (c.height) {
      EXPECT_EQ(LaidOutSizeOf(p->GetElement()).cy, c.height);
    }
    EXPECT_EQ(LaidOutSizeOf(FindIn(p->GetElement(), L"CycleImageRightChaseColumnFrame")).cx, c.width);
    if (c.height) {
      EXPECT_EQ(LaidOutSizeOf(FindIn(p->GetElement(), L"CycleImageRightChaseColumnFrame")).cy, c.height);
    }
    EXPECT_EQ(LaidOutSizeOf(FindIn(p->GetElement(), L"CycleImagePanelWrapper")).cx, c.carousel);
    EXPECT_EQ(LaidOutSizeOf(FindIn(p->GetElement(), L"TopRightPanelWrapper")).cx, 180);
    // The strip's margins leave the carousel and the panel side by side.
    EXPECT_EQ(LaidOutSizeOf(p->GetRetractStrip()).cx, c.width - 40);
    ASSERT_NE(p->GetCarousel(), nullptr);
    EXPECT_EQ(p->GetCarousel()->GetItemCount(), 10) << "the carousel runs alone (layout mode 1)";
    p->Destroy();
  }
}

// Retracted, the carousel stands where the right-chase column's does: from
// 20 in (with the page's cards) to 20 before the panel, which ends at n*200.
TEST_F(ExpandColumnTest, TheRetractedCarouselStandsTwentyInAndEndsAtThePanel) {
  for (int n = 4; n <= 8; ++n) {
    SCOPED_TRACE(n);
    auto* p = Make(n);
    ASSERT_TRUE(m_bCreated);
    IPwElement* pRoot = p->GetElement();
    const lx::testing::ElementSpan picture = lx::testing::SpanWithin(FindIn(pRoot, L"GameCycleImageControl"), pRoot);
    const lx::testing::ElementSpan right = lx::testing::SpanWithin(FindIn(pRoot, L"TopRightPanelWrapper"), pRoot);
    EXPECT_EQ(picture.left, 40);
    EXPECT_EQ(picture.right, n * 200 - 180);
    EXPECT_EQ(right.left, n * 200 - 180);
    EXPECT_EQ(right.right, n * 200);
    p->Destroy();
    m_spPanel.reset();
  }
}

TEST_F(ExpandColumnTest, CreateBindsTheRightPanelAndLeavesTheExpandedLookForLater) {
  auto* p = Make(5);
  ASSERT_TRUE(m_bCreated);
  // The column's own right panel, built in its "TopRightPanelWrapper".
  CTopRightPanelControlsRetract* pRight = p->GetRightPanel();
  ASSERT_NE(pRight, nullptr);
  ASSERT_NE(pRight->GetRankingControls(), nullptr);
  CComPtr<IPwElement> spWrapper = FindIn(p->GetElement(), L"TopRightPanelWrapper");
  CComPtr<IPwElement> spGridParent;
  pRight->GetRankingControls()->GetElement()->GetParent(&spGridParent);
  EXPECT_EQ(spGridParent.p, FindIn(spWrapper, L"TopRightRankingFrame").p);
  EXPECT_EQ(pRight->GetPageCallBack(), &m_page);
  EXPECT_EQ(pRight->GetColumnCallBack(), static_cast<IColumnPanelCallBack*>(&m_column));
  CMoviesControls* pGrid = pRight->GetRankingControls();
  CComPtr<IRkData> spFirstList = pGrid->GetMoviesList();
  ASSERT_TRUE(spFirstList);
  EXPECT_EQ(p->GetExpandOverlay(), nullptr);
  EXPECT_EQ(p->GetNestedColumn(), nullptr);
  EXPECT_EQ(Look(), L"strip");
  // A second Create builds nothing again and rebinds the panel.
  m_log.calls.clear();
  EXPECT_TRUE(p->Create(m_spStack, MakeModule(3), L"page1", 5, &m_page, &m_column));
  EXPECT_EQ(p->GetRightPanel(), pRight);
  EXPECT_EQ(pRight->GetRankingControls(), pGrid);
  EXPECT_NE(pGrid->GetMoviesList(), spFirstList.p) << "bound to the new module's list";
  // No module data fails the column.
  m_log.calls.clear();
  EXPECT_FALSE(p->ResetChannelList(nullptr, 5, &m_page, &m_column));
}

// Asked as a column callback the column answers whether the page shows its
// root; the column's index, count and page id stay the frame's own and the
// callback gives the neutral answers for them.
TEST_F(ExpandColumnTest, AsACallbackItAnswersItsViewAndTheNeutralAnswersOtherwise) {
  auto* p = Make(5);
  ASSERT_TRUE(m_bCreated);
  IColumnPanelCallBack& asColumn = *p;
  m_page.bAllVisible = false;
  EXPECT_FALSE(asColumn.QueryColumnPanelIsInVisibleArea());
  m_page.visible.insert(p->GetElement());
  EXPECT_TRUE(asColumn.QueryColumnPanelIsInVisibleArea());
  EXPECT_EQ(p->GetColumnCount(), 5);
  EXPECT_EQ(std::wstring(p->GetChannelPageID().GetString()), L"page1");
  EXPECT_EQ(asColumn.GetColumnCount(), 0);
  EXPECT_TRUE(asColumn.GetChannelPageID().IsEmpty());
  EXPECT_EQ(asColumn.GetColumnIndex(), 0);
  EXPECT_EQ(asColumn.GetColumnTemplateMode(), 0);
  EXPECT_FALSE(asColumn.IsColumnShown());
}

TEST_F(ExpandColumnTest, TheExpandMachineFollowsForceAnimateAndReport) {
  struct Step {
    BOOL expand, animate, force, report;
  };
  struct Case {
    const char* name;
    std::vector<Step> before;
    Step step;
    bool bVisible;
    bool bExpanded;
    std::wstring look;  // after the fades
    int reports;
    std::vector<std::wstring> resets;  // the nested column's card resets of the step
    int rightCards;                    // the right panel's cards shown (1), dropped from view (0), as before (-1)
  };
  const Case cases[] = {
      // Never expanded: no overlay yet, only the state and the cards change.
      {"immediate first expand", {}, {TRUE, FALSE, FALSE, FALSE}, true, true, L"strip", 0, {}, 0},
      {"animated expand", {}, {TRUE, TRUE, FALSE, FALSE}, true, true, L"overlay", 0,
       {L"nested Reset 1,0,0,0"}, 0},
      {"off screen: no card resets", {}, {TRUE, TRUE, FALSE, FALSE}, false, true, L"overlay", 0, {}, -1},
      {"second expand without force does nothing", {{TRUE, TRUE, FALSE, FALSE}}, {TRUE, TRUE, FALSE, FALSE}, true,
       true, L"overlay", 0, {}, -1},
      {"forced again even off screen", {{TRUE, TRUE, FALSE, FALSE}}, {TRUE, TRUE, TRUE, FALSE}, false, true,
       L"overlay", 0, {L"nested Reset 1,1,1,0"}, 0},
      {"immediate retract reports", {{TRUE, TRUE, FALSE, FALSE}}, {FALSE, FALSE, FALSE, TRUE}, true, false, L"strip", 1,
       {L"nested Reset 0,0,0,0"}, 1},
      {"animated retract does not report", {{TRUE, TRUE, FALSE, FALSE}}, {FALSE, TRUE, TRUE, TRUE}, true, false,
       L"strip", 0, {L"nested Reset 0,1,1,0"}, 1},
      {"retract of a retracted column does nothing", {}, {FALSE, FALSE, FALSE, TRUE}, true, false, L"strip", 0, {},
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* p = Make(5);
    for (const Step& s : c.before) p->ExpandColumnPanel(s.expand, s.animate, s.force, s.report);
    Advance(1000);
    lx::plat::ClearStatisticReports();
    m_log.calls.clear();
    m_page.bAllVisible = c.bVisible;
    CMoviesControls* pRightGrid = p->GetRightPanel()->GetRankingControls();
    const BOOL bRightBefore = pRightGrid->IsVisible();
    p->ExpandColumnPanel(c.step.expand, c.step.animate, c.step.force, c.step.report);
    EXPECT_EQ(pRightGrid->IsVisible() != FALSE, c.rightCards < 0 ? bRightBefore != FALSE : c.rightCards == 1);
    std::vector<std::wstring> resets;
    for (const std::wstring& s : m_log.calls)
      if (s.find(L" Reset ") != std::wstring::npos) resets.push_back(s);
    EXPECT_EQ(resets, c.resets);
    Advance(1000);
    EXPECT_EQ(p->IsExpanded() != FALSE, c.bExpanded);
    EXPECT_EQ(Look(), c.look);
    EXPECT_EQ(Retracts(), c.reports);
    EXPECT_EQ(AlphaOf(p->GetRetractStrip()), 255);
    if (p->GetExpandOverlay()) {
      EXPECT_EQ(AlphaOf(p->GetExpandOverlay()), 255);
    }
    m_page.bAllVisible = true;
    p->Destroy();
  }
}

TEST_F(ExpandColumnTest, TheFirstExpansionBuildsTheNestedColumnOnceAndTheFirstFadeEndDecides) {
  auto* p = Make(6);
  p->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
  ASSERT_NE(p->GetExpandOverlay(), nullptr);
  CComPtr<IPwElement> spOverlayParent;
  p->GetExpandOverlay()->GetParent(&spOverlayParent);
  EXPECT_EQ(spOverlayParent.p, FindIn(p->GetElement(), L"CycleImageRightChaseColumnFrame").p);
  EXPECT_EQ(m_log.pNestedParent, p->GetExpandRoot());
  EXPECT_EQ(m_log.pNestedParent, FindIn(p->GetElement(), L"ExpandRootPanel").p);
  EXPECT_EQ(m_log.nNestedMode, 39);
  EXPECT_EQ(m_log.strNestedStag, L"col35");
  EXPECT_EQ(m_log.Count(L"nested Create 6"), 1);
  EXPECT_EQ(m_log.Count(L"nested Layout 6"), 1);
  // Both looks show while they cross; the strip's shorter fade-out ends
  // first and settles the expanded look.
  Advance(48);
  EXPECT_EQ(Look(), L"both");
  EXPECT_GT(AlphaOf(p->GetExpandOverlay()), 0);
  EXPECT_LT(AlphaOf(p->GetExpandOverlay()), 255);
  EXPECT_LT(AlphaOf(p->GetRetractStrip()), 255);
  Advance(PwAnimFrameMs);
  EXPECT_EQ(Look(), L"overlay");
  EXPECT_EQ(AlphaOf(p->GetExpandOverlay()), 255);
  Advance(1000);
  EXPECT_EQ(Look(), L"overlay");
  // Retract and expand again: the nested column is kept.
  p->ExpandColumnPanel(FALSE, TRUE, TRUE, FALSE);
  Advance(1000);
  EXPECT_EQ(Look(), L"strip");
  p->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
  Advance(1000);
  EXPECT_EQ(Look(), L"overlay");
  EXPECT_EQ(m_log.Count(L"nested Create"), 1);
  // A retract asked mid-fade is not undone by the expanding pair's end.
  p->ExpandColumnPanel(FALSE, TRUE, TRUE, FALSE);
  Advance(48);
  p->ExpandColumnPanel(TRUE, FALSE, TRUE, FALSE);
  Advance(1000);
  EXPECT_EQ(Look(), L"overlay");
  EXPECT_TRUE(p->IsExpanded());
}

// The nested column's retract request comes through the callback it was
// made with; the hosting column's scrolling retracts an expanded column that
// left the view upwards at once, with the report.
TEST_F(ExpandColumnTest, TheColumnsOwnRequestsReachTheMachine) {
  enum class Route { Nested, ScrolledAway, ScrolledInView, SubChannel };
  struct Case {
    const char* name;
    bool bExpandFirst;
    Route route;
    bool bExpandedAfter;
    std::wstring look;
    int reports;
  };
  const Case cases[] = {
      {"nested column asks to retract", true, Route::Nested, false, L"strip", 0},
      {"left the view upwards", true, Route::ScrolledAway, false, L"strip", 1},
      {"left the view upwards while retracted", false, Route::ScrolledAway, false, L"strip", 0},
      {"still in view", true, Route::ScrolledInView, true, L"overlay", 0},
      {"on a sub-channel page", true, Route::SubChannel, true, L"overlay", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_log = PartsLog();
    auto* p = Make(5);
    if (c.bExpandFirst) {
      // The right panel's open button.
      ASSERT_EQ(S_OK, lx::testing::Click(FindIn(p->GetElement(), L"BtnOpenRightPanel")));
      Advance(1000);
      ASSERT_EQ(Look(), L"overlay");
    }
    lx::plat::ClearStatisticReports();
    ColumnPageScroll scroll;
    scroll.bHasPage = TRUE;
    scroll.nColumnBottom = 300;
    scroll.nScrollPos = 301;
    switch (c.route) {
      case Route::Nested:
        ASSERT_NE(m_log.pNestedExpand, nullptr);
        EXPECT_EQ(m_log.pNestedExpand, static_cast<ICCycleImageExpandColumnPanelCallback*>(p));
        m_log.pNestedExpand->ExpandColumnPanel(FALSE, TRUE, TRUE, FALSE);
        break;
      case Route::ScrolledInView:
        scroll.nScrollPos = 300;
        p->OnColumnPageScrolling(scroll);
        break;
      case Route::SubChannel:
        scroll.bSubChannel = TRUE;
        [[fallthrough]];
      case Route::ScrolledAway:
        p->OnColumnPageScrolling(scroll);
        break;
    }
    // The scroll retract switches at once: the look has changed before any
    // time passes.
    if (c.route == Route::ScrolledAway) {
      EXPECT_EQ(Look(), L"strip");
    }
    Advance(1000);
    EXPECT_EQ(p->IsExpanded() != FALSE, c.bExpandedAfter);
    EXPECT_EQ(Look(), c.look);
    EXPECT_EQ(Retracts(), c.reports);
    p->Destroy();
  }
}

TEST_F(ExpandColumnTest, AutoRetractReportsOnceAndRetractsOnlyAShownOverlay) {
  struct Case {
    const char* name;
    bool bExpand;
    bool bByReset;
    BOOL bResetFlag;
    int reports;
    std::wstring look;
  };
  const Case cases[] = {
      {"never expanded", false, false, TRUE, 1, L"strip"},
      {"expanded", true, false, TRUE, 1, L"strip"},
      {"a reset with the flag", true, true, TRUE, 1, L"strip"},
      {"a reset without the flag keeps the look", true, true, FALSE, 0, L"overlay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* p = Make(5);
    if (c.bExpand) p->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
    Advance(1000);
    lx::plat::ClearStatisticReports();
    if (c.bByReset) {
      ColumnListBinding binding;
      binding.spColumnList = MakeModule(4);
      binding.strChannelPageID = L"page1";
      binding.nColumnCount = 5;
      binding.bResetPlayers = c.bResetFlag;
      binding.pPageCallBack = &m_page;
      binding.pColumnCallBack = &m_column;
      EXPECT_TRUE(p->ResetColumnList(binding));
      EXPECT_EQ(p->GetCarousel()->GetItemCount(), 4);
    } else {
      p->AutoRetract();
    }
    Advance(1000);
    EXPECT_EQ(Retracts(), c.reports);
    EXPECT_EQ(Look(), c.look);
    EXPECT_EQ(AlphaOf(p->GetRetractStrip()), 255);
    p->Destroy();
  }
}

TEST_F(ExpandColumnTest, ALoginPutsTheRetractedLookBackWithoutChangingTheState) {
  struct Case {
    LONG state;
    std::wstring look;
  };
  const Case cases[] = {{3, L"strip"}, {0, L"strip"}, {5, L"overlay"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    auto* p = Make(5);
    p->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
    Advance(1000);
    m_log.calls.clear();
    lx::plat::SetLoginState(c.state, true);
    EXPECT_EQ(Look(), c.look);
    EXPECT_TRUE(p->IsExpanded());
    EXPECT_TRUE(m_log.calls.empty()) << "no cards rebuilt";
    // Still expanded as far as the column knows: a plain expand does nothing.
    p->ExpandColumnPanel(TRUE, TRUE, FALSE, FALSE);
    Advance(1000);
    EXPECT_EQ(Look(), c.look);
    p->Destroy();
  }
  // A login while the looks cross puts the strip back for the moment; the
  // cross-fade, left running, settles the expanded look when it ends.
  auto* p = Make(5);
  p->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
  Advance(48);
  ASSERT_EQ(Look(), L"both");
  lx::plat::SetLoginState(3, true);
  EXPECT_EQ(Look(), L"strip");
  Advance(1000);
  EXPECT_EQ(Look(), L"overlay");
  EXPECT_TRUE(p->IsExpanded());
}

TEST_F(ExpandColumnTest, CardResetsRecyclesAndNetworkChangesReachBothLooks) {
  auto* p = Make(5);
  p->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
  Advance(1000);
  m_log.calls.clear();
  CTopRightPanelControlsRetract* pRight = p->GetRightPanel();
  CMoviesControls* pRightGrid = pRight->GetRankingControls();
  ASSERT_FALSE(pRightGrid->IsVisible()) << "dropped from view while expanded";
  p->ResetCards(TRUE, FALSE, TRUE, 0);
  EXPECT_TRUE(pRightGrid->IsVisible());
  EXPECT_GT(pRightGrid->GetMovieTemplateCount(), 0u);
  p->RecycleMovieTemplate();
  EXPECT_EQ(pRightGrid->GetMovieTemplateCount(), 0u);
  p->OnNetConnectionChanged(VARIANT_TRUE);
  p->ReleaseParent(nullptr, nullptr);
  // The right panel lets go of the page; the column callback stays.
  EXPECT_EQ(pRight->GetPageCallBack(), nullptr);
  EXPECT_EQ(pRight->GetColumnCallBack(), static_cast<IColumnPanelCallBack*>(&m_column));
  EXPECT_EQ(m_log.calls, (std::vector<std::wstring>{L"nested Reset 1,0,0,0", L"nested Recycle", L"nested Destroy"}));
}

// The nested column holds its page: a column let go by the page (pooled)
// or bound to another drops its expanded look and builds it again, with the
// new page, on the next expansion.
TEST_F(ExpandColumnTest, APooledColumnDropsTheNestedColumnOfItsOldPage) {
  struct Case {
    const char* name;
    bool bRelease;  // else rebound straight to another page
  };
  const Case cases[] = {{"let go, then bound again", true}, {"bound to another page", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_log = PartsLog();
    auto* p = Make(5);
    p->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
    Advance(1000);
    ASSERT_EQ(m_log.nNestedAlive, 1);
    CContentPageDouble other(L"page1");
    if (c.bRelease) p->ReleaseParent(nullptr, nullptr);
    if (c.bRelease) {
      EXPECT_EQ(m_log.nNestedAlive, 0);
    }
    EXPECT_TRUE(p->ResetChannelList(MakeModule(4), 5, &other, &m_column));
    // A nested column keeps the page it was made for: kept here, it would
    // serve the old page (gone once that page is destroyed).
    EXPECT_TRUE(m_log.nNestedAlive == 0 || m_log.pNestedPage == &other) << "a nested column of the old page";
    EXPECT_EQ(m_log.nNestedAlive, 0);
    EXPECT_EQ(p->GetExpandOverlay(), nullptr);
    EXPECT_FALSE(p->IsExpanded());
    EXPECT_EQ(Look(), L"strip");
    EXPECT_EQ(AlphaOf(p->GetRetractStrip()), 255);
    // The same page again keeps it.
    p->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
    Advance(1000);
    EXPECT_EQ(m_log.Count(L"nested Create"), 2);
    EXPECT_TRUE(p->ResetChannelList(MakeModule(4), 5, &other, &m_column));
    EXPECT_EQ(m_log.nNestedAlive, 1);
    EXPECT_EQ(Look(), L"overlay");
    p->Destroy();
  }
}

TEST_F(ExpandColumnTest, DestroyLeavesNoLoginSinkAnimationOrPart) {
  const std::size_t nSinks = lx::plat::LoginSinkCount();
  auto* p = Make(5);
  EXPECT_EQ(lx::plat::LoginSinkCount(), nSinks + 1);
  p->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
  Advance(48);
  CComPtr<IPwElement> spFrame = FindIn(p->GetElement(), L"CycleImageRightChaseColumnFrame");
  ASSERT_TRUE(spFrame);
  CComPtr<IPwElement> spRoot = p->GetElement();
  p->Destroy();
  EXPECT_EQ(lx::plat::LoginSinkCount(), nSinks);
  EXPECT_EQ(p->GetRightPanel(), nullptr);
  EXPECT_FALSE(FindIn(spFrame, L"MovieTemplate_CycleRightRetract")) << "the right panel's cards left with it";
  EXPECT_EQ(m_log.nNestedAlive, 0);
  EXPECT_EQ(m_log.Count(L"nested Destroy"), 1);
  EXPECT_EQ(p->GetCarousel(), nullptr);
  EXPECT_EQ(p->GetExpandOverlay(), nullptr);
  EXPECT_EQ(p->GetNestedColumn(), nullptr);
  // The root and its tree stay until the panel is deleted.
  EXPECT_EQ(p->GetElement(), spRoot.p);
  EXPECT_EQ(FindIn(m_spHostFrame, L"CycleImageRightChaseColumnFrame").p, spFrame.p);
  EXPECT_TRUE(FindIn(m_spHostFrame, L"ExpandRootPanel"));
  // The fades were stopped: nothing reaches the destroyed column.
  Advance(1000);
  lx::plat::SetLoginState(3, true);
  EXPECT_EQ(p->GetRetractStrip(), nullptr);
  p->Destroy();
  EXPECT_EQ(m_log.Count(L"nested Destroy"), 1);
  m_spPanel.reset();
  EXPECT_FALSE(FindIn(m_spHostFrame, L"CycleImageRightChaseColumnFrame"));
  EXPECT_FALSE(FindIn(m_spHostFrame, L"ExpandRootPanel"));
}

// Without a nested column the column still expands and retracts its looks.
TEST_F(ExpandColumnTest, WithoutANestedColumnTheLooksStillCross) {
  auto* p = Make(5, false);
  EXPECT_TRUE(m_bCreated);
  EXPECT_NE(p->GetRightPanel(), nullptr);
  p->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
  Advance(1000);
  EXPECT_EQ(Look(), L"overlay");
  EXPECT_EQ(p->GetNestedColumn(), nullptr);
  p->AutoRetract();
  Advance(1000);
  EXPECT_EQ(Look(), L"strip");
}

// A root without the right panel's place: the panel is still made and
// asked, and its refusal fails the column.
TEST_F(ExpandColumnTest, WithoutTheRightPlaceTheRightPanelRefusesAndTheColumnFails) {
  CComPtr<IPwElement> spBare;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spBare.p));
  ASSERT_EQ(S_OK, spBare->Create(m_spStack, nullptr));
  spBare->SetName(L"BareColumn");
  m_spPanel = std::make_unique<CCycleImageRightChaseExpandColumnPanel>();
  ASSERT_TRUE(m_spPanel->Attach(m_spStack, L"BareColumn"));
  EXPECT_FALSE(m_spPanel->Create(m_spStack, MakeModule(10), L"page1", 5, &m_page, &m_column));
  ASSERT_NE(m_spPanel->GetRightPanel(), nullptr);
  EXPECT_EQ(m_spPanel->GetRightPanel()->GetRankingControls(), nullptr) << "nothing built without its place";
}

// The open button is the right panel's: its click reports and expands the
// column; the column itself answers no other event of it.
TEST_F(ExpandColumnTest, TheRightPanelsOpenButtonExpandsTheColumn) {
  auto* p = Make(5);
  ASSERT_TRUE(m_bCreated);
  CComPtr<IPwElement> spOpen = FindIn(p->GetElement(), L"BtnOpenRightPanel");
  ASSERT_TRUE(spOpen);
  lx::plat::ClearStatisticReports();
  CComQIPtr<IPwEventSupporter>(spOpen)->FireEvent(4099, nullptr);
  Advance(1000);
  EXPECT_FALSE(p->IsExpanded());
  EXPECT_EQ(Look(), L"strip");
  EXPECT_TRUE(lx::plat::StatisticReports().empty());
  ASSERT_EQ(S_OK, lx::testing::Click(spOpen));
  Advance(1000);
  EXPECT_TRUE(p->IsExpanded());
  EXPECT_EQ(Look(), L"overlay");
  int nClicks = 0;
  for (const auto& r : lx::plat::StatisticReports())
    nClicks += r.Line().find(L"手动点击展开") != std::wstring::npos;
  EXPECT_EQ(nClicks, 1);
}

// A floating advertisement that counts what the column does with it.
struct ADLog {
  int made = 0, creates = 0, destroys = 0, laterDestroys = 0;
  IColumnPanelCallBack* pCallBack = nullptr;
  IPwElement* pWrapper = nullptr;
};
class CADPanelDouble : public IFloatADPanel {
 public:
  explicit CADPanelDouble(ADLog* pLog) : m_pLog(pLog) { ++m_pLog->made; }
  BOOL Create(IPwElement* pWrapper, IColumnPanelCallBack* pCallBack, const CString&) override {
    ++m_pLog->creates;
    m_pLog->pCallBack = pCallBack;
    m_pLog->pWrapper = pWrapper;
    return TRUE;
  }
  void OnSwitchChannelPage(BOOL) override {}
  void ReleaseParent(IColumnPanelCallBack* pCallBack) override { m_pLog->pCallBack = pCallBack; }
  void Destroy() override { ++m_pLog->destroys; }
  void DestroyLater() override {
    ADLog* pLog = m_pLog;
    UiLoop::Instance().Post([pLog] { ++pLog->laterDestroys; });
  }

 private:
  ADLog* m_pLog;
};

// The advertisement lies in the retract strip's "PopFloatADPanelWrapper";
// hiding itself (inside its own call) it goes on the next turn of the loop,
// and a pooled column takes a shown one away.
TEST_F(ExpandColumnTest, TheAdvertisementGoesOnTheNextTurnAndAPooledColumnKeepsIt) {
  struct Case {
    const char* name;
    bool bPooled;  // else it hides itself
  };
  const Case cases[] = {{"hides itself", false}, {"pooled", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ADLog log;
    m_spPanel = std::make_unique<CCycleImageRightChaseExpandColumnPanel>();
    m_spPanel->SetFloatADPanelMaker([&log] { return std::make_unique<CADPanelDouble>(&log); });
    EXPECT_TRUE(m_spPanel->Create(m_spStack, MakeModule(5), L"page1", 5, &m_page, &m_column));
    ASSERT_EQ(log.creates, 1);
    CComPtr<IPwElement> spWrapper = FindIn(m_spPanel->GetElement(), L"PopFloatADPanelWrapper");
    EXPECT_EQ(log.pWrapper, spWrapper.p);
    CComPtr<IPwElement> spParent;
    spWrapper->GetParent(&spParent);
    EXPECT_EQ(spParent.p, m_spPanel->GetRetractStrip());
    log.pCallBack->OnShowColumnPanel(TRUE);
    EXPECT_FALSE(HiddenOrMissing(spWrapper));
    if (c.bPooled) {
      // Pooled: the advertisement only lets go of its column.
      m_spPanel->ReleaseParent(nullptr, nullptr);
      EXPECT_FALSE(HiddenOrMissing(spWrapper));
      EXPECT_NE(m_spPanel->GetFloatADPanel(), nullptr);
      UiLoop::Instance().PumpUntilIdle();
      EXPECT_EQ(log.laterDestroys, 0);
      m_spPanel->Destroy();
      EXPECT_EQ(log.destroys, 1);
      continue;
    }
    log.pCallBack->OnShowColumnPanel(FALSE);
    EXPECT_TRUE(HiddenOrMissing(spWrapper));
    EXPECT_EQ(m_spPanel->GetFloatADPanel(), nullptr);
    EXPECT_EQ(log.laterDestroys, 0) << "not inside its own call";
    UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(log.laterDestroys, 1);
    m_spPanel->OnSwitchChannelPage(TRUE);
    EXPECT_EQ(log.made, 1) << "never made again for this column";
    m_spPanel->Destroy();
    EXPECT_EQ(log.destroys, 0);
  }
}

// The framework takes 7 (fade-in) and 4 (fade-out) as counts of its clock's
// steps: the fade-out ends first, after four steps, and settles the look.
TEST_F(ExpandColumnTest, TheFadesRunSevenAndFourStepsOfTheClock) {
  struct Case {
    BOOL bExpand;
    std::wstring settled;
  };
  const Case cases[] = {{TRUE, L"overlay"}, {FALSE, L"strip"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bExpand);
    auto* p = Make(5);
    if (!c.bExpand) {
      p->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
      Advance(1000);
      ASSERT_EQ(Look(), L"overlay");
    }
    p->ExpandColumnPanel(c.bExpand, TRUE, TRUE, FALSE);
    Advance(3 * PwAnimFrameMs);
    EXPECT_EQ(Look(), L"both");
    // The fading-in look is more than halfway at three of its seven steps.
    IPwElement* pFadingIn = c.bExpand ? p->GetExpandOverlay() : p->GetRetractStrip();
    EXPECT_GT(AlphaOf(pFadingIn), 0);
    EXPECT_LT(AlphaOf(pFadingIn), 255);
    Advance(PwAnimFrameMs);
    EXPECT_EQ(Look(), c.settled);
    EXPECT_EQ(AlphaOf(p->GetRetractStrip()), 255);
    EXPECT_EQ(AlphaOf(p->GetExpandOverlay()), 255);
    p->Destroy();
  }
}

// A pooled column bound to a new page after its old page went: the expanded
// content is made again for the new page, so nothing asks the old one.
TEST_F(ExpandColumnTest, ANestedColumnNeverReachesAPageThatIsGone) {
  auto spOld = std::make_unique<CContentPageDouble>(L"page1");
  m_spPanel = std::make_unique<CCycleImageRightChaseExpandColumnPanel>();
  PartsLog* pLog = &m_log;
  m_spPanel->SetNestedColumnMaker(
      [pLog] { return std::unique_ptr<IExpandNestedColumn>(std::make_unique<CNestedColumnDouble>(pLog)); });
  ASSERT_TRUE(m_spPanel->Create(m_spStack, MakeModule(10), L"page1", 5, spOld.get(), &m_column));
  m_spPanel->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
  Advance(1000);
  ASSERT_EQ(m_log.pNestedPage, spOld.get());
  // The page lets the column go to the pool and is destroyed.
  m_spPanel->ReleaseParent(nullptr, nullptr);
  spOld.reset();
  EXPECT_TRUE(m_spPanel->ResetChannelList(MakeModule(4), 5, &m_page, &m_column));
  m_spPanel->ExpandColumnPanel(TRUE, TRUE, TRUE, FALSE);
  Advance(1000);
  EXPECT_EQ(m_log.pNestedPage, &m_page);
  EXPECT_EQ(m_log.nNestedAlive, 1);
  EXPECT_EQ(Look(), L"overlay");
}

}  // namespace
