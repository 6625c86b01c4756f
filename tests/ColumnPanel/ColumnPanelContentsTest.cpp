#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "ColumnPanel/ColumnPanel.h"
#include "ContentColumns/BaseControls.h"
#include "StoreCore/ColumnContent.h"
#include "StoreTesting/ColumnPanelTestSupport.h"
#include "StoreTesting/VideoStoreTestSupport.h"

namespace {

// What a content was told; it outlives the content, which the column owns.
struct Heard {
  std::vector<std::string> calls;
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }
};

class CSpyContent : public IColumnContent {
 public:
  CSpyContent(ColumnContentKind emKind, std::shared_ptr<Heard> spHeard, BOOL bKeepsCards = FALSE)
      : m_emKind(emKind), m_spHeard(spHeard), m_bKeepsCards(bKeepsCards) {}
  ~CSpyContent() override { m_spHeard->calls.push_back("deleted"); }
  ColumnContentKind GetContentKind() const override { return m_emKind; }
  CColumnContentFrame* GetContentFrame() const override { return nullptr; }
  void Layout(int n) override { Hear("Layout " + std::to_string(n)); }
  void ReleaseParent() override { Hear("ReleaseParent"); }
  void OnSwitchChannelPage(BOOL bShow) override { Hear(bShow ? "Shown" : "Hidden"); }
  void OnNetConnectionChanged(VARIANT_BOOL vb) override { Hear("Net " + std::to_string(vb)); }
  void RecycleMovieTemplate() override { Hear("Recycle"); }
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility, int nExtra) override {
    Hear("ResetCards " + std::to_string(bVisible) + " " + std::to_string(bForce) + " " +
         std::to_string(bIgnoreVisibility) + " " + std::to_string(nExtra));
  }
  void OnStartMoviePreview(int n) override { Hear("Preview " + std::to_string(n)); }
  void Destroy() override {
    Hear("Destroy");
    if (m_fnOnDestroy) m_fnOnDestroy();
    m_bDestroyed = TRUE;
  }
  // Run while the content goes, to see what the column still holds then.
  std::function<void()> m_fnOnDestroy;
  BOOL IsDestroyed() const override { return m_bDestroyed; }
  BOOL RecyclesWithColumn() const override { return !m_bKeepsCards; }
  void OnColumnScrollBarEvent(int nEvent, BOOL bListShown, int emMode) override {
    Hear("ScrollBar " + std::to_string(nEvent) + " " + std::to_string(bListShown) + " " + std::to_string(emMode));
  }
  void ShowColumnFirstPage(BOOL b) override { Hear("FirstPage " + std::to_string(b)); }
  void SetColumnAlbumOffset(int n) override { Hear("AlbumOffset " + std::to_string(n)); }
  void OnColumnAlbumPrevNext(BOOL b, int nStep) override {
    Hear("AlbumPrevNext " + std::to_string(b) + " " + std::to_string(nStep));
  }
  // A content that keeps its cards takes the selection text too (and frees it).
  BOOL TakeColumnHotFilterSelection(BSTR bstr) override {
    Hear("Selection");
    if (!m_bKeepsCards) return FALSE;
    SysFreeString(bstr);
    return TRUE;
  }

 private:
  void Hear(const std::string& call) {
    // A call after Destroy is the fault the column must not make.
    m_spHeard->calls.push_back(m_bDestroyed ? "after destroy: " + call : call);
  }
  ColumnContentKind m_emKind;
  std::shared_ptr<Heard> m_spHeard;
  BOOL m_bDestroyed = FALSE;
  BOOL m_bKeepsCards;
};

class ColumnPanelContentsTest : public lx::testing::ColumnPanelFixture {
 protected:
  // A column of the mode with two extra contents of kinds it does not build.
  // With bKeepCards both keep their cards at the column's recycle.
  std::unique_ptr<CColumnPanel> Make(int emMode, ColumnContentKind a, ColumnContentKind b, BOOL bKeepCards = FALSE) {
    auto panel = std::make_unique<CColumnPanel>();
    panel->Create(m_spStack, lx::testing::MakeColumnModule(1, L"Hot", 2, 20), L"tv", emMode, nullptr, 6, -1, L"tv", 0,
                  nullptr);
    EXPECT_TRUE(panel->AddContent(std::make_unique<CSpyContent>(a, m_spA, bKeepCards)));
    EXPECT_TRUE(panel->AddContent(std::make_unique<CSpyContent>(b, m_spB, bKeepCards)));
    return panel;
  }
  std::shared_ptr<Heard> m_spA = std::make_shared<Heard>();
  std::shared_ptr<Heard> m_spB = std::make_shared<Heard>();
};

// Each column operation reaches every content it is for, once.
TEST_F(ColumnPanelContentsTest, AnOperationReachesEveryContentOfTheColumn) {
  using K = ColumnContentKind;
  struct Case {
    const char* name;
    K a;
    K b;
    void (*run)(CColumnPanel&);
    const char* call;
    int nA;  // times the first content hears it
    int nB;
    BOOL bKeepCards = FALSE;  // the contents keep their cards at the column's recycle
    int emMode = kColumnModeHoriOneRow;
  };
  const Case cases[] = {
      {"layout", K::kPieceMovies, K::kAd, [](CColumnPanel& p) { p.Layout(7); }, "Layout 7", 1, 1},
      // The seed panel and the big poster are not laid out by the column.
      {"layout, kinds left alone", K::kSeed, K::kBigMovie, [](CColumnPanel& p) { p.Layout(7); }, "Layout 7", 0, 0},
      {"release", K::kSeed, K::kAd, [](CColumnPanel& p) { p.ReleaseParent(); }, "ReleaseParent", 1, 1},
      {"preview", K::kSeed, K::kAd, [](CColumnPanel& p) { p.OnStartMoviePreview(3); }, "Preview 3", 1, 1},
      // The cards go back from the contents, but for those that keep theirs
      // (the hot-spots strip).
      {"recycle", K::kBigMovie, K::kSportMatch, [](CColumnPanel& p) { p.RecycleMovieTemplate(); }, "Recycle", 1, 1},
      // The card reset hands every content all four values of the page.
      {"card reset", K::kBigMovie, K::kSportMatch, [](CColumnPanel& p) { p.ResetMovieTemplate(1, 0, 1, 7); },
       "ResetCards 1 0 1 7", 1, 1},
      {"card reset, out of view", K::kSeed, K::kAd, [](CColumnPanel& p) { p.ResetMovieTemplate(0, 1, 0, 1); },
       "ResetCards 0 1 0 1", 1, 1},
      {"recycle, contents that keep their cards", K::kHotSpotsPlayer, K::kNewFeedsPlayer,
       [](CColumnPanel& p) { p.RecycleMovieTemplate(); }, "Recycle", 0, 0, TRUE},
      // The network reaches the kinds that reload on it, and only a return.
      {"net back", K::kBigMovie, K::kRightChase, [](CColumnPanel& p) { p.OnNetConnectionChanged(-1); }, "Net -1", 1,
       1},
      {"net back, other kinds", K::kSeed, K::kAd, [](CColumnPanel& p) { p.OnNetConnectionChanged(-1); }, "Net -1", 0,
       0},
      {"net lost", K::kBigMovie, K::kRightChaseExpand, [](CColumnPanel& p) { p.OnNetConnectionChanged(0); },
       "Net 0", 0, 0},
      // The page's scroll-bar events reach every content with the column's mode.
      {"scroll bar", K::kSeed, K::kAd, [](CColumnPanel& p) { p.OnChannelListScrollBarEvent(0); },
       "ScrollBar 0 0 4", 1, 1},
      // The selection text goes to the first content that takes it, and no further.
      {"selection taken", K::kSeed, K::kAd,
       [](CColumnPanel& p) { p.SetHotFilterSelection(SysAllocString(L"sel")); }, "Selection", 1, 0, TRUE},
      // Nobody takes it: the column frees it (the leak checker sees it otherwise).
      {"selection not taken", K::kSeed, K::kAd,
       [](CColumnPanel& p) { p.SetHotFilterSelection(SysAllocString(L"sel")); }, "Selection", 1, 1},
      // The album row pages by the column count less one.
      {"album previous", K::kSeed, K::kAd, [](CColumnPanel& p) { p.OnAlbumPrevNextClick(TRUE); },
       "AlbumPrevNext 1 5", 1, 1},
      {"album next", K::kSeed, K::kAd, [](CColumnPanel& p) { p.OnAlbumPrevNextClick(FALSE); },
       "AlbumPrevNext 0 5", 1, 1},
      {"album offset", K::kSeed, K::kAd, [](CColumnPanel& p) { p.SetAlbumOffsetIndex(3); }, "AlbumOffset 3", 1, 1},
      // The big-poster column says whether its first page shows (offset 1 or
      // less), never the poster rows.
      {"first page", K::kSeed, K::kAd, [](CColumnPanel& p) { p.SetOffsetIndex(1); }, "FirstPage 1", 1, 1, FALSE,
       kColumnModeBigMovie},
      {"later page", K::kSeed, K::kAd, [](CColumnPanel& p) { p.SetOffsetIndex(9); }, "FirstPage 0", 1, 1, FALSE,
       kColumnModeBigMovie},
      {"poster row paging", K::kSeed, K::kAd, [](CColumnPanel& p) { p.SetOffsetIndex(1); }, "FirstPage 1", 0, 0},
      // The page switch goes only to the kinds the mode's row names.
      {"switch in a poster column", K::kSeed, K::kAd, [](CColumnPanel& p) { p.OnSwitchChannelPage(TRUE); }, "Shown",
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_spA = std::make_shared<Heard>();
    m_spB = std::make_shared<Heard>();
    auto panel = Make(c.emMode, c.a, c.b, c.bKeepCards);
    c.run(*panel);
    EXPECT_EQ(m_spA->Count(c.call), c.nA);
    EXPECT_EQ(m_spB->Count(c.call), c.nB);
    EXPECT_EQ(m_spA->calls.size(), static_cast<std::size_t>(c.nA)) << "nothing else reached it";
    panel->Destroy();
  }
}

TEST_F(ColumnPanelContentsTest, APageSwitchFollowsTheModeRow) {
  struct Case {
    int emMode;
    ColumnContentKind spyKind;
    int heard;
  };
  // Kinds the mode does not build itself, named or not in its row.
  const Case cases[] = {
      {kColumnModeCycleImageRightChase, ColumnContentKind::kRightChaseExpand, 0},
      {kColumnModeHoriOneRow, ColumnContentKind::kRightChase, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.emMode);
    auto spHeard = std::make_shared<Heard>();
    CColumnPanel panel;
    panel.Create(m_spStack, lx::testing::MakeColumnModule(1, L"Hot", 1, 10), L"tv", c.emMode, nullptr, 6, -1, L"tv",
                 0, nullptr);
    ASSERT_TRUE(panel.AddContent(std::make_unique<CSpyContent>(c.spyKind, spHeard)));
    panel.OnSwitchChannelPage(FALSE);
    EXPECT_EQ(spHeard->Count("Hidden"), c.heard);
    panel.Destroy();
  }
  // The right-chase kind hears it in the right-chase mode's row.
  const ColumnModeRow* pRow = FindColumnModeRow(kColumnModeCycleImageRightChase);
  ASSERT_NE(pRow, nullptr);
  EXPECT_TRUE(pRow->uPageSwitch & ColumnContentKindBit(ColumnContentKind::kRightChase));
  const ColumnModeRow* pAdRow = FindColumnModeRow(kColumnModeCycleImageRightChaseAd);
  ASSERT_NE(pAdRow, nullptr);
  EXPECT_FALSE(pAdRow->uPageSwitch & ColumnContentKindBit(ColumnContentKind::kRightChase));
}

// Destroy reaches every content once; a destroyed content is never called
// again, not by a second Destroy nor by any later operation.
TEST_F(ColumnPanelContentsTest, ADestroyedContentIsNeverCalledAgain) {
  auto panel = Make(kColumnModeHoriOneRow, ColumnContentKind::kSeed, ColumnContentKind::kAd);
  panel->Destroy();
  for (const std::shared_ptr<Heard>& sp : {m_spA, m_spB}) {
    EXPECT_EQ(sp->Count("Destroy"), 1);
    EXPECT_EQ(sp->Count("deleted"), 1) << "the column owns its contents";
  }
  panel->Destroy();
  panel->Layout(5);
  panel->ReleaseParent();
  panel->OnSwitchChannelPage(FALSE);
  panel->OnStartMoviePreview(2);
  panel.reset();
  for (const std::shared_ptr<Heard>& sp : {m_spA, m_spB}) {
    EXPECT_EQ(sp->calls, (std::vector<std::string>{"Destroy", "deleted"}));
  }
}

// The column lets go of its module record before its contents go, and takes
// its root out of whatever element holds it (a page's top frame as well as
// the stack it was made in).
TEST_F(ColumnPanelContentsTest, DestroyLetsGoOfTheRecordFirstAndTakesTheRootOutOfItsParent) {
  auto panel = std::make_unique<CColumnPanel>();
  panel->Create(m_spStack, lx::testing::MakeColumnModule(1, L"Hot", 2, 20), L"tv", kColumnModeHoriOneRow, nullptr, 6,
                -1, L"tv", 0, nullptr);
  auto spy = std::make_unique<CSpyContent>(ColumnContentKind::kSeed, m_spA);
  CColumnPanel* pPanel = panel.get();
  spy->m_fnOnDestroy = [this, pPanel] {
    m_spA->calls.push_back(pPanel->GetColumnList() ? "record held" : "record released");
  };
  ASSERT_TRUE(panel->AddContent(std::move(spy)));
  CComPtr<IPwElement> spRoot = panel->GetRootFrame();
  ASSERT_TRUE(spRoot);
  CComPtr<IPwElement> spOther;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &spOther.p)));
  ASSERT_TRUE(SUCCEEDED(spOther->Create(m_spHostFrame, nullptr)));
  m_spStack->RemoveChild(spRoot);
  spOther->AddChild(spRoot, 0);
  panel->Destroy();
  EXPECT_EQ(m_spA->calls, (std::vector<std::string>{"Destroy", "record released", "deleted"}));
  CComPtr<IPwElement> spParent;
  spRoot->GetParent(&spParent);
  EXPECT_FALSE(spParent) << "no empty column is left in the tree";
  LONG nChildren = -1;
  spOther->GetChildCount(&nChildren);
  EXPECT_EQ(nChildren, 0);
  spOther->Destroy();
}

// One content of a kind: a second one is refused and left to its maker.
TEST_F(ColumnPanelContentsTest, ASecondContentOfAKindIsRefused) {
  auto panel = Make(kColumnModeHoriOneRow, ColumnContentKind::kPieceMovies, ColumnContentKind::kAd);
  auto spHeard = std::make_shared<Heard>();
  EXPECT_FALSE(panel->AddContent(std::make_unique<CSpyContent>(ColumnContentKind::kPieceMovies, spHeard)));
  EXPECT_EQ(spHeard->calls, (std::vector<std::string>{"deleted"}));
  EXPECT_FALSE(panel->AddContent(nullptr));
  panel->Layout(6);
  EXPECT_EQ(m_spA->Count("Layout 6"), 1);
  panel->Destroy();
}

// The carousel columns (modes 1, 30, 35, 52 and 76) and the follow-TV bar
// (25) count as seen the first time their top comes within 400 pixels below
// the visible bottom, and stay so.
TEST_F(ColumnPanelContentsTest, CarouselAndFollowBarColumnsCountAsSeenWithin400PixelsBelowTheBottom) {
  for (int emMode : {1, 25, 30, 35, 52, 76}) {
    SCOPED_TRACE(emMode);
    auto panel = std::make_unique<CColumnPanel>();
    panel->Create(m_spStack, lx::testing::MakeColumnModule(emMode + 100, L"Hot", 2, 20), L"tv", emMode, nullptr, 6, -1,
                  L"tv", 0, nullptr);
    ASSERT_EQ(panel->GetContentControls().size(), 1u);
    ASSERT_EQ(panel->GetMoviesControls(), nullptr);
    panel->GetRootFrame()->SetHidden(FALSE);
    panel->m_nColumnTop = 1500;
    panel->InVisibleArea(0, 1099, FALSE, FALSE);
    EXPECT_FALSE(panel->OnIsInVisibleArea());
    panel->InVisibleArea(0, 1100, FALSE, FALSE);
    EXPECT_TRUE(panel->OnIsInVisibleArea());
    panel->InVisibleArea(0, 0, FALSE, FALSE);
    EXPECT_TRUE(panel->OnIsInVisibleArea());
    panel->Destroy();
  }
}

// The rows of modes 59, 65 and 73 take their cards when the page finds the
// column in view, not when the column first comes near the visible bottom.
TEST_F(ColumnPanelContentsTest, BaseControlsRowsTakeTheirCardsOnlyFromThePagesInViewPass) {
  for (int emMode : {59, 65, 73}) {
    SCOPED_TRACE(emMode);
    auto panel = std::make_unique<CColumnPanel>();
    panel->Create(m_spStack, lx::testing::MakeColumnModule(emMode + 100, L"Hot", 1, 12), L"tv", emMode, nullptr, 6, -1,
                  L"tv", 0, nullptr);
    CBaseControls* pRow = nullptr;
    for (CColumnContentFrame* p : panel->GetContentControls())
      if (auto* q = dynamic_cast<CBaseControls*>(p)) pRow = q;
    ASSERT_TRUE(pRow);
    panel->GetRootFrame()->SetHidden(FALSE);
    panel->m_nColumnTop = 0;
    panel->InVisibleArea(0, 1000, FALSE, FALSE);
    EXPECT_EQ(pRow->GetCardCount(), 0u) << "near the view";
    EXPECT_FALSE(panel->OnIsInVisibleArea());
    panel->ResetMovieTemplate(TRUE, 0, 0, 0);
    EXPECT_GT(pRow->GetCardCount(), 0u) << "in view";
    panel->Destroy();
  }
}

}  // namespace
