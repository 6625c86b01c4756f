// The sport-match column of mode 82: the grid it configures, the cards per
// row and their size by column count, paging by offset, rebinding and the
// layout answers it gives from the page.
#include <gtest/gtest.h>

#include "ContentColumns/ColumnSportMatchControls.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "PosterCards/MovieTemplate.h"
#include "PosterCards/MoviesControls.h"

namespace {

using namespace lx::testing;

class ColumnSportMatchControlsTest : public ContentColumnFixture {
 protected:
  void Make(IRkData* pList, int nColumns) {
    ASSERT_TRUE(m_sport.Create(m_spStack, pList, L"page0", nColumns, 4, &m_page, &m_column));
    m_sport.Layout(nColumns);
  }
  // Cards that show an item, with their items' cids.
  std::vector<std::wstring> ShownCids() const {
    std::vector<std::wstring> v;
    for (const auto& sp : m_sport.GetMoviesControls()->GetMovieTemplates()) {
      if (!sp || sp->IsHidden() || !sp->GetItem()) continue;
      CComBSTR bstr;
      sp->GetItem()->GetString(L"cid", &bstr, L"");
      v.push_back(bstr.str());
    }
    return v;
  }
  CContentPageDouble m_page{L"page1"};
  CContentColumnDouble m_column{82};
  CColumnSportMatchControls m_sport;
};

// A new control holds one column, the first, and nothing else.
TEST_F(ColumnSportMatchControlsTest, ANewControlHoldsOneColumnAndZeros) {
  const CColumnSportMatchControls fresh;
  EXPECT_EQ(fresh.GetColumnCount(), 1);
  EXPECT_EQ(fresh.GetColumnIndex(), 0);
  EXPECT_EQ(fresh.GetOffsetIndex(), 0);
  EXPECT_TRUE(fresh.GetChannelPageID().IsEmpty());
  EXPECT_EQ(fresh.GetData(), nullptr);
  EXPECT_EQ(fresh.GetContentElement(), nullptr);
  EXPECT_EQ(fresh.GetMoviesControls(), nullptr);
  EXPECT_EQ(fresh.GetChannelPageCallBack(), nullptr);
  EXPECT_EQ(fresh.GetColumnPanelCallBack(), nullptr);
}

TEST_F(ColumnSportMatchControlsTest, CardsPerRowAndSizeFollowTheColumnCount) {
  struct Case {
    int nColumns;
    size_t nCards;
    SIZE card;
  };
  const Case cases[] = {{4, 2, {400, 220}}, {5, 3, {333, 220}}, {6, 3, {400, 220}}, {7, 4, {350, 220}},
                        {8, 4, {400, 220}}};
  CComPtr<IRkData> spList = MakeItemList(10);
  Make(spList, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nColumns);
    m_sport.Layout(c.nColumns);
    m_sport.ResetChannelList(spList, &m_page, &m_column);
    EXPECT_EQ(ShownCids().size(), c.nCards);
    EXPECT_EQ(m_sport.GetMoviesControls()->GetCardWidth(), c.card.cx);
    EXPECT_EQ(m_sport.GetMoviesControls()->GetCardHeight(), c.card.cy);
  }
  for (const auto& sp : m_sport.GetMoviesControls()->GetMovieTemplates())
    if (sp) {
      EXPECT_EQ(sp->GetTemplateType(), 58);
    }
}

TEST_F(ColumnSportMatchControlsTest, OffsetsMoveTheShownCards) {
  CComPtr<IRkData> spList = MakeItemList(10);
  Make(spList, 5);
  EXPECT_EQ(ShownCids(), (std::vector<std::wstring>{L"c0", L"c1", L"c2"}));
  m_sport.SetOffsetIndex(3);
  EXPECT_EQ(ShownCids(), (std::vector<std::wstring>{L"c3", L"c4", L"c5"}));
  EXPECT_EQ(m_sport.GetOffsetIndex(), 3);
  // A negative offset from the column panel is stored as 0.
  m_sport.SetOffsetIndex(-4);
  EXPECT_EQ(m_sport.GetOffsetIndex(), 0);
  EXPECT_EQ(ShownCids(), (std::vector<std::wstring>{L"c0", L"c1", L"c2"}));
  // The offset stays across a rebind.
  m_sport.SetOffsetIndex(6);
  ASSERT_TRUE(m_sport.ResetChannelList(spList, &m_page, &m_column));
  EXPECT_EQ(ShownCids(), (std::vector<std::wstring>{L"c6", L"c7", L"c8"}));
}

TEST_F(ColumnSportMatchControlsTest, RebindTakesThePageIdAndRefusesNoList) {
  CComPtr<IRkData> spList = MakeItemList(4);
  Make(spList, 5);
  EXPECT_EQ(m_sport.GetChannelPageID(), CString(L"page1"));
  CContentPageDouble other{L"page9"};
  ASSERT_TRUE(m_sport.ResetChannelList(spList, &other, &m_column));
  EXPECT_EQ(m_sport.GetChannelPageID(), CString(L"page9"));
  EXPECT_FALSE(m_sport.ResetChannelList(nullptr, &m_page, &m_column));
  EXPECT_EQ(m_sport.GetChannelPageID(), CString(L"page9"));
  EXPECT_EQ(m_sport.GetData(), spList.p);
}

TEST_F(ColumnSportMatchControlsTest, LayoutAnswersComeFromThePageUntilDetached) {
  CComPtr<IRkData> spList = MakeItemList(4);
  Make(spList, 5);
  m_page.bAllVisible = false;
  m_page.visible.insert(m_spStack.p);
  EXPECT_TRUE(m_sport.QueryColumnPanelIsInVisibleArea());
  EXPECT_EQ(m_sport.GetScrollViewRect().right, 3);
  m_sport.ResetParentFrame(nullptr, nullptr, nullptr);
  EXPECT_FALSE(m_sport.QueryColumnPanelIsInVisibleArea());
  const RECT rc = m_sport.GetScrollViewRect();
  EXPECT_EQ(rc.left | rc.top | rc.right | rc.bottom, 0);
}

// Asked as a column callback the control answers whether the page shows
// its content element, 0 once let go; every other question keeps its
// neutral answer while the frame keeps the column's values.
TEST_F(ColumnSportMatchControlsTest, AsACallbackItAnswersWhetherItsContentLiesInView) {
  Make(MakeItemList(4), 5);
  IColumnPanelCallBack& asColumn = m_sport;
  struct Case {
    const char* name;
    bool withPage;
    bool contentInView;
    BOOL answer;
  };
  const Case cases[] = {{"content in view", true, true, TRUE},
                        {"content out of view", true, false, FALSE},
                        {"let go", false, true, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_sport.ResetParentFrame(c.withPage ? &m_page : nullptr, c.withPage ? &m_column : nullptr, nullptr);
    m_page.bAllVisible = false;
    m_page.visible.clear();
    if (c.contentInView) m_page.visible.insert(m_spStack.p);
    EXPECT_EQ(asColumn.QueryColumnPanelIsInVisibleArea(), c.answer);
  }
  m_sport.SetOffsetIndex(2);
  EXPECT_EQ(asColumn.GetOffsetIndex(), 0);
  EXPECT_EQ(m_sport.GetOffsetIndex(), 2);
  EXPECT_EQ(asColumn.GetColumnIndex(), 0);
  EXPECT_EQ(m_sport.GetColumnIndex(), 4);
  EXPECT_EQ(asColumn.GetColumnCount(), 0);
  EXPECT_EQ(m_sport.GetColumnCount(), 5);
}

TEST_F(ColumnSportMatchControlsTest, CreateAgainReplacesTheGridAndAParentThatIsNoStackFails) {
  CComPtr<IRkData> spList = MakeItemList(4);
  Make(spList, 5);
  CMoviesControls* pFirst = m_sport.GetMoviesControls();
  ASSERT_TRUE(m_sport.Create(m_spStack, spList, L"page0", 5, 4, &m_page, &m_column));
  EXPECT_NE(m_sport.GetMoviesControls(), pFirst);
  CColumnSportMatchControls other;
  EXPECT_FALSE(other.Create(m_spHostFrame, spList, L"page0", 5, 4, &m_page, &m_column));
  EXPECT_EQ(other.GetMoviesControls(), nullptr);
}

}  // namespace
