// The rank poster column of mode 56: five cards made once, sized by the
// layout column count, the original-content kinds, the reload panel and its
// reload request.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <cstdlib>
#include <memory>

#include "basalt/UiLoop.h"
#include "pw/testing/PwTestDriver.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "PosterCards/CardTestSupport.h"
#include "PosterCards/MovieTemplate.h"
#include "ContentColumns/RankMovieControls.h"

namespace {

using namespace lx::testing;

class RankMovieControlsTest : public ContentColumnFixture {
 protected:
  void Make(IRkData* pList, int nColumns, BOOL bOriginal = FALSE, LONG lIndex = 2) {
    ASSERT_TRUE(m_rank.Create(m_spStack, pList, 1, nColumns, lIndex, &m_page, 0, &m_column, 56, bOriginal));
  }
  std::vector<int> Kinds() const {
    std::vector<int> v;
    for (const auto& sp : m_rank.GetCards()) v.push_back(sp->GetTemplateType());
    return v;
  }
  std::vector<bool> Shown() const {
    std::vector<bool> v;
    for (const auto& sp : m_rank.GetCards()) v.push_back(!sp->IsHidden());
    return v;
  }
  CContentPageDouble m_page;
  CContentColumnDouble m_column{56};
  CRankMovieControls m_rank;
};

TEST_F(RankMovieControlsTest, ShortListMakesFiveCardsAndHidesThoseWithoutItem) {
  CComPtr<IRkData> spList = MakeItemList(3);
  Make(spList, 6);
  ASSERT_EQ(m_rank.GetCards().size(), 5u);
  EXPECT_EQ(Kinds(), (std::vector<int>{41, 42, 42, 42, 42}));
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(ChildCount(m_rank.GetCardPanel()), 5);
  EXPECT_EQ(m_column.Count(L"UpdateRankChannelList"), 1);
  EXPECT_TRUE(m_rank.GetReloadPanel() == nullptr);
  // Twelve items still show five cards: there is no paging.
  CComPtr<IRkData> spLong = MakeItemList(12);
  ASSERT_TRUE(m_rank.ResetChannelList(spLong, 2, -1, &m_page, &m_column, 56, 6, 1));
  EXPECT_EQ(m_rank.GetCards().size(), 5u);
  EXPECT_EQ(Shown(), (std::vector<bool>(5, true)));
  CComPtr<IRkData> spFifth;
  spLong->GetChildAt(4, &spFifth);
  EXPECT_EQ(m_rank.GetCards()[4]->GetItem(), spFifth.p);
}

TEST_F(RankMovieControlsTest, SizesFollowTheColumnCount) {
  struct Case {
    int nColumns;
    SIZE first, other;
    RECT margin;
    SIZE panel;
  };
  const Case cases[] = {
      {4, {354, 110}, {354, 78}, {13, 0, 13, 0}, {380, 550}},
      {5, {297, 94}, {297, 72}, {10, 0, 10, 0}, {317, 512}},
      {6, {354, 110}, {354, 78}, {13, 0, 13, 0}, {380, 550}},
  };
  CComPtr<IRkData> spList = MakeItemList(5);
  Make(spList, 6);
  // The column's stack is shorter than the panel, as the page sizes it.
  m_spStack->SetSize(1000, 460);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nColumns);
    m_rank.Layout(c.nColumns);
    const auto& cards = m_rank.GetCards();
    SIZE first = SizeOf(cards[0]->GetRootByKind()), other = SizeOf(cards[3]->GetRootByKind());
    EXPECT_EQ(first.cx, c.first.cx);
    EXPECT_EQ(first.cy, c.first.cy);
    EXPECT_EQ(other.cx, c.other.cx);
    EXPECT_EQ(other.cy, c.other.cy);
    const RECT m = MarginOf(m_rank.GetCardPanel());
    EXPECT_EQ(m.left, c.margin.left);
    EXPECT_EQ(m.right, c.margin.right);
    // Every card after the first stands 16 pixels below the one above.
    EXPECT_EQ(MarginOf(cards[0]->GetRootByKind()).top, 0);
    EXPECT_EQ(MarginOf(cards[1]->GetRootByKind()).top, 16);
    // The dark background fills the column frame; Layout gives it no size
    // of its own.
    lx::plat::PwLayoutNow();
    const SIZE bg = SizeOf(m_rank.GetBackgroundPanel()), frame = SizeOf(m_rank.GetElement());
    EXPECT_EQ(bg.cx, frame.cx);
    EXPECT_EQ(bg.cy, frame.cy);
    EXPECT_NE(bg.cy, c.panel.cy);
  }
  // The reload panel takes the panel's size when shown.
  CComPtr<IRkData> spEmpty = MakeItemList(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nColumns);
    ASSERT_TRUE(m_rank.ResetChannelList(spEmpty, 2, -1, &m_page, &m_column, 56, c.nColumns, 1));
    const SIZE s = SizeOf(m_rank.GetReloadPanel());
    EXPECT_EQ(s.cx, c.panel.cx);
    EXPECT_EQ(s.cy, c.panel.cy);
  }
}

TEST_F(RankMovieControlsTest, EmptyBindShowsTheReloadPanelAndALaterBindHidesIt) {
  CComPtr<IRkData> spList = MakeItemList(5);
  Make(spList, 6);
  CComPtr<IRkData> spEmpty = MakeItemList(0);
  ASSERT_TRUE(m_rank.ResetChannelList(spEmpty, 2, -1, &m_page, &m_column, 56, 6, 1));
  ASSERT_NE(m_rank.GetReloadPanel(), nullptr);
  EXPECT_FALSE(IsHidden(m_rank.GetReloadPanel()));
  EXPECT_EQ(Shown(), (std::vector<bool>(5, false)));
  // The empty case tells the page nothing of the rank names.
  EXPECT_EQ(m_column.Count(L"UpdateRankChannelList"), 1);
  CComPtr<IRkData> spTwo = MakeItemList(2);
  ASSERT_TRUE(m_rank.ResetChannelList(spTwo, 2, -1, &m_page, &m_column, 56, 6, 1));
  EXPECT_TRUE(IsHidden(m_rank.GetReloadPanel()));
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(m_column.Count(L"UpdateRankChannelList"), 2);
  // The same five cards, rebound.
  EXPECT_EQ(ChildCount(m_rank.GetCardPanel()), 5);
}

// The reload panel takes the column's size; its picture, line and button
// stand centred in it, not in its top left corner.
TEST_F(RankMovieControlsTest, TheReloadPanelsContentStandsInTheMiddleOfThePanel) {
  CComPtr<IRkData> spList = MakeItemList(5);
  Make(spList, 6);
  CComPtr<IRkData> spEmpty = MakeItemList(0);
  for (int nColumns : {5, 6}) {
    SCOPED_TRACE(nColumns);
    ASSERT_TRUE(m_rank.ResetChannelList(spEmpty, 2, -1, &m_page, &m_column, 56, nColumns, 1));
    lx::plat::PwLayoutNow();
    IPwElement* pPanel = m_rank.GetReloadPanel();
    ASSERT_NE(pPanel, nullptr);
    RECT panel{};
    pPanel->GetWindowRect(&panel);
    ASSERT_GT(panel.right - panel.left, 200);
    LONG top = std::numeric_limits<LONG>::max(), bottom = std::numeric_limits<LONG>::min();
    for (const wchar_t* szName : {L"defaultpic", L"txtTitle", L"btnReload"}) {
      SCOPED_TRACE(std::wstring(szName));
      CComPtr<IPwElement> sp = FindIn(pPanel, szName);
      ASSERT_TRUE(sp);
      RECT rc{};
      sp->GetWindowRect(&rc);
      EXPECT_GT(rc.right, rc.left);
      EXPECT_LE(std::abs((rc.left + rc.right) - (panel.left + panel.right)), 2) << "centred across";
      top = std::min(top, rc.top);
      bottom = std::max(bottom, rc.bottom);
    }
    EXPECT_LE(std::abs((top + bottom) - (panel.top + panel.bottom)), 2) << "centred down";
  }
}

TEST_F(RankMovieControlsTest, ReloadButtonAsksThePageOnlyWhileItCan) {
  CComPtr<IRkData> spEmpty = MakeItemList(0);
  Make(spEmpty, 4);
  CComPtr<IPwElement> spButton = FindIn(m_rank.GetReloadPanel(), L"btnReload");
  ASSERT_NE(spButton, nullptr);
  lx::plat::PwLayoutNow();
  ASSERT_EQ(lx::testing::Click(spButton), S_OK);
  EXPECT_EQ(m_page.reloads, (std::vector<int>{2}));
  // Detached: nobody to ask.
  m_rank.ResetParentFrame(nullptr, nullptr, nullptr);
  lx::testing::Click(spButton);
  EXPECT_EQ(m_page.reloads.size(), 1u);
  // Without a column index neither.
  ASSERT_TRUE(m_rank.ResetChannelList(spEmpty, -1, -1, &m_page, &m_column, 56, 4, 1));
  lx::testing::Click(spButton);
  EXPECT_EQ(m_page.reloads.size(), 1u);
}

// The offset Create is given is kept as it is: it only says how many items
// the list must hold for cards to show; the cards still take the items from
// the first.
TEST_F(RankMovieControlsTest, CreateKeepsItsOffsetAndTheCardsStartAtTheFirstItem) {
  struct Case {
    int nOffset;
    int nItems;
    bool reloadShown;
    std::vector<bool> shown;
  };
  const Case cases[] = {{-3, 3, false, {true, true, true, false, false}},
                        {0, 3, false, {true, true, true, false, false}},
                        {2, 3, false, {true, true, true, false, false}},
                        {3, 3, true, {}},
                        {-1, 0, true, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nOffset);
    CContentPageDouble page;
    CContentColumnDouble column{56};
    CRankMovieControls rank;
    CComPtr<IRkData> spList = MakeItemList(c.nItems);
    ASSERT_TRUE(rank.Create(m_spStack, spList, 1, 6, 2, &page, c.nOffset, &column, 56, FALSE));
    EXPECT_EQ(rank.GetOffsetIndex(), c.nOffset);
    EXPECT_EQ(rank.GetReloadPanel() != nullptr && !IsHidden(rank.GetReloadPanel()), c.reloadShown);
    std::vector<bool> shown;
    for (const auto& sp : rank.GetCards()) shown.push_back(!sp->IsHidden());
    EXPECT_EQ(shown, c.shown);
    for (std::size_t i = 0; i < rank.GetCards().size(); ++i) {
      SCOPED_TRACE(i);
      CComPtr<IRkData> spItem;
      spList->GetChildAt(static_cast<int>(i), &spItem);
      EXPECT_EQ(rank.GetCards()[i]->GetItem(), spItem.p);
    }
    // The column panel's rebinds pass -1 and keep it.
    ASSERT_TRUE(rank.ResetChannelList(spList, 2, -1, &page, &column, 56, 6, 1));
    EXPECT_EQ(rank.GetOffsetIndex(), c.nOffset);
    rank.Destroy();
  }
}

// The original-content flag is the one given at creation: no later bind,
// not even one for a module record that says otherwise, changes the kinds.
TEST_F(RankMovieControlsTest, ResetsKeepTheKindsTheCardsWereMadeWith) {
  struct Case {
    BOOL original;
    int otherModuleValue;
    std::vector<int> kinds;
  };
  const Case cases[] = {{TRUE, 0, {43, 44, 44, 44, 44}}, {FALSE, 1, {41, 42, 42, 42, 42}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.original ? "original" : "plain");
    CContentPageDouble page;
    CContentColumnDouble column{56};
    CRankMovieControls rank;
    CComPtr<IRkData> spList = MakeItemList(5);
    ASSERT_TRUE(rank.Create(m_spStack, spList, 1, 6, 2, &page, 0, &column, 56, c.original));
    EXPECT_EQ(rank.IsOriginalMovie(), c.original);
    std::vector<CComPtr<IPwElement>> roots;
    for (const auto& sp : rank.GetCards()) roots.emplace_back(sp->GetRootByKind());
    ASSERT_EQ(roots.size(), 5u);
    // The column panel's rebind, with a module record of the other kind.
    ColumnListBinding binding;
    binding.spColumnList = MakeRecord(nullptr);
    binding.spColumnList->SetInt(L"isOriginalMovie", c.otherModuleValue);
    binding.spTabItems = MakeItemList(4);
    binding.lColumnIndex = 2;
    binding.emTemplateMode = 56;
    binding.nColumnCount = 6;
    binding.nRowCount = 1;
    binding.pPageCallBack = &page;
    binding.pColumnCallBack = &column;
    ASSERT_TRUE(rank.ResetColumnList(binding));
    EXPECT_TRUE(rank.GetCards()[4]->IsHidden()) << "four items: the fifth card has none";
    ASSERT_TRUE(rank.ResetChannelList(spList, 2, -1, &page, &column, 56, 6, 1));
    EXPECT_EQ(rank.IsOriginalMovie(), c.original);
    std::vector<int> kinds;
    for (const auto& sp : rank.GetCards()) kinds.push_back(sp->GetTemplateType());
    EXPECT_EQ(kinds, c.kinds);
    for (std::size_t i = 0; i < roots.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(rank.GetCards()[i]->GetRootByKind(), roots[i].p) << "the same card, rebound";
      EXPECT_EQ(ChildAt(rank.GetCardPanel(), static_cast<int>(i)).p, roots[i].p);
    }
    rank.Destroy();
  }
}

// Destroy empties the column frame; the frame itself leaves the column with
// the control.
TEST_F(RankMovieControlsTest, DestroyEmptiesTheFrameAndTheDestructorTakesItOut) {
  auto spRank = std::make_unique<CRankMovieControls>();
  ASSERT_TRUE(spRank->Create(m_spStack, MakeItemList(0), 1, 6, 2, &m_page, 0, &m_column, 56, FALSE));
  CComPtr<IRkData> spList = MakeItemList(5);
  ASSERT_TRUE(spRank->ResetChannelList(spList, 2, -1, &m_page, &m_column, 56, 6, 1));
  CComPtr<IPwElement> spFrame = spRank->GetElement();
  ASSERT_EQ(ChildCount(spFrame), 2) << "the background panel and the reload panel";
  spRank->Destroy();
  EXPECT_TRUE(spRank->GetCards().empty());
  EXPECT_EQ(ChildCount(spFrame), 0);
  ASSERT_EQ(ChildCount(m_spStack), 1);
  EXPECT_EQ(ChildAt(m_spStack, 0).p, spFrame.p);
  spRank->Destroy();
  EXPECT_EQ(ChildCount(m_spStack), 1);
  spRank.reset();
  EXPECT_EQ(ChildCount(m_spStack), 0);
}

// The dark background panel lets no child take the room that is left, as
// the column's own stack does.
TEST_F(RankMovieControlsTest, TheBackgroundPanelHasNoFillChild) {
  Make(MakeItemList(5), 6);
  PwSlotValue fill;
  EXPECT_EQ(S_OK, m_rank.GetBackgroundPanel()->GetSlot(PwSlot::StackFillChild, &fill));
  EXPECT_EQ(fill, PwSlotValue::MakeInt(-1));
}

// The column gives the rank column no layout provider, not even when it
// rebinds it with its own: the cards' layout questions keep the empty answers.
TEST_F(RankMovieControlsTest, TheLayoutQuestionsKeepTheEmptyAnswersThroughARebind) {
  Make(MakeItemList(5), 6);
  lx::testing::FakeColumnProvider provider(TRUE);
  AbstractChannelControl& asLayout = m_rank;
  m_rank.ResetParentFrame(&m_page, &m_column, &provider);
  lx::testing::ExpectEmptyLayoutAnswers(asLayout, m_rank.GetCardPanel());
}

}  // namespace
