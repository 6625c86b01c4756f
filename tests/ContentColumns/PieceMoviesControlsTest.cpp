// The plain poster row of mode 13: thirteen cards in their fixed places,
// the column-pair caps, the panel widths by column count and the rebinds
// that reuse the cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ContentColumns/ContentColumnSupport.h"
#include "PosterCards/CardRecorders.h"
#include "PosterCards/CardTestSupport.h"
#include "PosterCards/MovieTemplate.h"
#include "ContentColumns/PieceMoviesControls.h"
#include "pw/PwInput.h"

namespace {

using namespace lx::testing;

class PieceMoviesControlsTest : public ContentColumnFixture {
 protected:
  // The item index of every card that shows, in card order.
  std::vector<int> ShownItems() const {
    std::vector<int> v;
    const auto& cards = m_piece.GetCards();
    for (size_t i = 0; i < cards.size(); ++i)
      if (cards[i] && !cards[i]->IsHidden()) v.push_back(m_piece.GetItemIndexes()[i]);
    return v;
  }
  CContentPageDouble m_page;
  CPieceMoviesControls m_piece;
};

TEST_F(PieceMoviesControlsTest, CardsStandInTheirPlacesWithTheirKinds) {
  CComPtr<IRkData> spList = MakeItemList(13);
  ASSERT_TRUE(m_piece.Create(m_spStack, spList, 8, &m_page));
  ASSERT_EQ(m_piece.GetCards().size(), 13u);
  EXPECT_EQ(m_piece.GetItemIndexes(), (std::vector<int>{0, 1, 2, 7, 9, 11, 3, 4, 5, 6, 8, 10, 12}));
  std::vector<int> kinds;
  for (const auto& sp : m_piece.GetCards()) kinds.push_back(sp->GetTemplateType());
  EXPECT_EQ(kinds, (std::vector<int>{8, 6, 6, 6, 6, 6, 7, 7, 6, 6, 6, 6, 6}));
  // The second row stands one pixel off the first.
  EXPECT_EQ(MarginOf(m_piece.GetCards()[7]->GetRootByKind()).left, 1);
  EXPECT_EQ(MarginOf(m_piece.GetCards()[7]->GetRootByKind()).top, 1);
  EXPECT_EQ(MarginOf(m_piece.GetCards()[6]->GetRootByKind()).top, 0);
  EXPECT_EQ(ChildCount(m_piece.GetOuterPanel()), 2);
  EXPECT_EQ(ChildCount(m_piece.GetInnerPanel()), 12);
  EXPECT_EQ(MarginOf(m_piece.GetOuterPanel()).left, 20);
}

TEST_F(PieceMoviesControlsTest, WidthsAndShownCardsByColumnCountAndItemCount) {
  struct Case {
    int nItems;
    int nColumns;
    int nInnerWidth;
    int nOuterWidth;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {13, 4, 648, 800, {0, 1, 3, 4, 5}},
      {13, 5, 649, 1000, {0, 1, 2, 3, 4, 5, 6}},
      {13, 6, 973, 1200, {0, 1, 2, 7, 3, 4, 5, 6, 8}},
      {13, 7, 974, 1400, {0, 1, 2, 7, 9, 3, 4, 5, 6, 8, 10}},
      {13, 8, 1298, 1600, {0, 1, 2, 7, 9, 11, 3, 4, 5, 6, 8, 10, 12}},
      // A page of 20 columns counts as 8.
      {13, 20, 1298, 1600, {0, 1, 2, 7, 9, 11, 3, 4, 5, 6, 8, 10, 12}},
      // Twelve items: item 12 is missing, so the last pair goes and m is 7.
      {12, 8, 974, 1400, {0, 1, 2, 7, 9, 3, 4, 5, 6, 8, 10}},
      // Six items: pair (7, 8) is capped away, m never exceeds 5; the card
      // of item 6 has no item and stays hidden.
      {6, 8, 649, 1000, {0, 1, 2, 3, 4, 5}},
      {6, 4, 648, 800, {0, 1, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nItems) + " items at " + std::to_string(c.nColumns));
    CPieceMoviesControls piece;
    CComPtr<IRkData> spList = MakeItemList(c.nItems);
    ASSERT_TRUE(piece.Create(m_spStack, spList, c.nColumns, &m_page));
    EXPECT_EQ(SizeOf(piece.GetInnerPanel()).cx, c.nInnerWidth);
    EXPECT_EQ(SizeOf(piece.GetInnerPanel()).cy, 377);
    EXPECT_EQ(SizeOf(piece.GetOuterPanel()).cx, c.nOuterWidth);
    EXPECT_EQ(SizeOf(piece.GetOuterPanel()).cy, 397);
    std::vector<int> shown;
    const auto& cards = piece.GetCards();
    for (size_t i = 0; i < cards.size(); ++i)
      if (!cards[i]->IsHidden()) shown.push_back(piece.GetItemIndexes()[i]);
    EXPECT_EQ(shown, c.shown);
    piece.Destroy();
  }
}

TEST_F(PieceMoviesControlsTest, ShortListsAreRefusedAndLongerOnesRebindTheSameCards) {
  CComPtr<IRkData> spFive = MakeItemList(5);
  EXPECT_FALSE(m_piece.Create(m_spStack, spFive, 8, &m_page));
  EXPECT_TRUE(m_piece.GetCards().empty());
  CComPtr<IRkData> spList = MakeItemList(13);
  ASSERT_TRUE(m_piece.ResetChannelList(spList, &m_page));
  ASSERT_EQ(m_piece.GetCards().size(), 13u);
  std::vector<IPwElement*> roots;
  for (const auto& sp : m_piece.GetCards()) roots.push_back(sp->GetRootByKind());
  // Fewer than six items leave the cards as they are.
  EXPECT_FALSE(m_piece.ResetChannelList(spFive, &m_page));
  EXPECT_EQ(m_piece.GetData(), spList.p);
  // Thirteen new items rebind every card in place.
  CComPtr<IRkData> spNew = MakeItemList(14);
  ASSERT_TRUE(m_piece.ResetChannelList(spNew, &m_page));
  for (size_t i = 0; i < 13; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m_piece.GetCards()[i]->GetRootByKind(), roots[i]);
    EXPECT_EQ(m_piece.GetCards()[i]->GetItem(), m_piece.GetItemAt(m_piece.GetItemIndexes()[i]));
  }
  EXPECT_EQ(ChildCount(m_piece.GetInnerPanel()), 12);
}

// A rebind hands the cards the page it came with: the hover brief opens on
// the page that shows them after a reload of the same page's column and
// after the column is handed to another page, and never on the page before.
TEST_F(PieceMoviesControlsTest, RebindCardsOpenTheirHoverBriefOnThePageTheRebindGave) {
  struct Case {
    const char* szName;
    bool bOtherPage;
  };
  const Case kCases[] = {{"reload on the same page", false}, {"handed to another page", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.szName);
    RecordingPage first(L"movie");
    RecordingPage other(L"tv");
    RecordingPage& page = c.bOtherPage ? other : first;
    CPieceMoviesControls piece;
    CComPtr<IRkData> spList = MakeItemList(13);
    ASSERT_TRUE(piece.Create(m_spStack, spList, 8, &first));
    CComPtr<IRkData> spNew = MakeItemList(13);
    ASSERT_TRUE(piece.ResetChannelList(spNew, &page));
    first.m_calls.clear();
    const auto& cards = piece.GetCards();
    ASSERT_EQ(cards.size(), 13u);
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{6}}) {
      SCOPED_TRACE(i);
      page.m_calls.clear();
      lx::plat::PwPointerHover(cards[i]->GetElement(CE_imgMovieBg));
      std::vector<std::wstring> calls = page.m_calls;
      calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
      EXPECT_EQ(calls, (std::vector<std::wstring>{L"OnShowVideoBriefWnd element " +
                                                  std::to_wstring(cards[i]->GetTemplateType()) + L" callback 0"}));
      lx::plat::PwPointerLeave(cards[i]->GetElement(CE_imgMovieBg));
    }
    if (c.bOtherPage) {
      EXPECT_EQ(first.m_calls, std::vector<std::wstring>{});
    }
    piece.Destroy();
  }
}

// Destroy takes the inner panel out of the tree and lets go of the outer
// one, which stays in the column's element tree and goes with it.
TEST_F(PieceMoviesControlsTest, DestroyTakesTheInnerPanelOutAndLeavesTheOuterOneToTheColumn) {
  CComPtr<IRkData> spList = MakeItemList(13);
  ASSERT_TRUE(m_piece.Create(m_spStack, spList, 6, &m_page));
  CComPtr<IPwElement> spOuter(m_piece.GetOuterPanel());
  CComPtr<IPwElement> spInner(m_piece.GetInnerPanel());
  m_piece.Destroy();
  CComPtr<IPwElement> spOuterParent;
  spOuter->GetParent(&spOuterParent);
  EXPECT_EQ(spOuterParent.p, m_spStack.p);
  EXPECT_EQ(ChildCount(m_spStack), 1);
  CComPtr<IPwElement> spInnerParent;
  spInner->GetParent(&spInnerParent);
  EXPECT_EQ(spInnerParent.p, nullptr);
  EXPECT_EQ(m_piece.GetOuterPanel(), nullptr);
  EXPECT_EQ(m_piece.GetInnerPanel(), nullptr);
  EXPECT_TRUE(m_piece.GetCards().empty());
  m_piece.Destroy();
  EXPECT_EQ(ChildCount(m_spStack), 1);
}

// The column gives the row no layout provider, not even when it rebinds the
// row with its own: the cards' layout questions keep the empty answers.
TEST_F(PieceMoviesControlsTest, TheLayoutQuestionsKeepTheEmptyAnswersThroughARebind) {
  CComPtr<IRkData> spList = MakeItemList(13);
  ASSERT_TRUE(m_piece.Create(m_spStack, spList, 8, &m_page));
  lx::testing::FakeColumnProvider provider(TRUE);
  AbstractChannelControl& asLayout = m_piece;
  m_piece.ResetColumnData(spList, L"page", 8, 0, &m_page, nullptr, &provider);
  m_piece.ResetParentFrame(&m_page, nullptr, &provider);
  lx::testing::ExpectEmptyLayoutAnswers(asLayout, m_piece.GetOuterPanel());
}

}  // namespace
