// The guess-chase filter strip of mode 71: tiles shown by page size and
// list length, the card row's height, the handed list kept until Destroy,
// the window steps of its buttons clamped to the end, the window kept in
// range when the page widens, a filter chosen by display name and the
// selected look.
#include "FocusImages/TopGuessChaseFilterControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PosterCards/MovieTemplate.h"
#include "PosterCards/TemplateSize.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreCore/ElementQueries.h"
#include "tallow/Statistic.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "PosterCards/CardTestSupport.h"
#include "StoreTesting/ElementReaders.h"

using lx::testing::CContentColumnDouble;
using lx::testing::CContentPageDouble;
using lx::testing::MakeRecord;

using lx::testing::EnabledOf;

namespace {

// The column of mode 71: what the tiles' clicks select.
class CFilterColumnDouble : public CContentColumnDouble {
 public:
  CFilterColumnDouble() : CContentColumnDouble(71) {}
  int GetTopGuessChaseSelectedItem() override { return selected.empty() ? -1 : selected.back(); }
  void SetTopGuessChaseSelectedItem(int n) override { selected.push_back(n); }
  std::vector<int> selected;
};

// The list the column hands over: its entry 0 holds the filter items.
CComPtr<IRkData> MakeFilterList(int nItems) {
  CComPtr<IRkData> spList = MakeRecord(nullptr);
  CComPtr<IRkData> spItems = MakeRecord(spList);
  for (int i = 0; i < nItems; ++i) {
    const std::wstring n = std::to_wstring(i);
    MakeRecord(spItems, {{L"display_name", (L"类型" + n).c_str()}, {L"key", L"genre"}, {L"value", n.c_str()},
                         {L"title", (L"类型" + n).c_str()}});
  }
  return spList;
}

class TopGuessChaseFilterControlsTest : public lx::testing::ContentColumnFixture {
 protected:
  void TearDown() override {
    m_strip.reset();
    ContentColumnFixture::TearDown();
  }
  BOOL Make(int nItems, int nPageSize) {
    m_spList = MakeFilterList(nItems);
    m_strip = std::make_unique<CTopGuessChaseFilterControls>();
    return m_strip->Create(m_spStack, m_spList, 1, nPageSize, 2, &m_page, &m_column, 0, 71, 8, 51);
  }
  std::vector<int> Shown() const {
    std::vector<int> v;
    for (const auto& sp : m_strip->GetCards())
      if (!sp->IsHidden()) v.push_back(sp->GetItemIndex());
    return v;
  }
  static std::vector<int> Run(int first, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(first + i);
    return v;
  }
  bool SelectedLook(size_t i) const {
    CComPtr<IPwElement> spMask = element_queries::FindIn(m_strip->GetCards()[i]->GetRootByKind(), L"maskMovie");
    return spMask && !element_queries::IsHidden(spMask);
  }

  CContentPageDouble m_page{L"doco"};
  CFilterColumnDouble m_column;
  CComPtr<IRkData> m_spList;
  std::unique_ptr<CTopGuessChaseFilterControls> m_strip;
};

TEST_F(TopGuessChaseFilterControlsTest, TilesWidthAndButtonsByListLength) {
  struct Case {
    int nItems, nPageSize;
    size_t nShown;
    LONG cx;
    bool prev, next;
  };
  const Case cases[] = {{20, 6, 6, 1220, false, true}, {3, 6, 3, 620, false, false}, {8, 8, 8, 1620, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nItems << " items at " << c.nPageSize);
    ASSERT_TRUE(Make(c.nItems, c.nPageSize));
    EXPECT_EQ(m_strip->GetCards().size(), 8u);
    EXPECT_EQ(Shown(), Run(0, static_cast<int>(c.nShown)));
    SIZE size{};
    m_strip->GetSize(size);
    EXPECT_EQ(size.cx, c.cx);
    EXPECT_EQ(size.cy, 83);
    EXPECT_EQ(EnabledOf(m_strip->GetPrevButton()), c.prev);
    EXPECT_EQ(EnabledOf(m_strip->GetNextButton()), c.next);
  }
}

// The card row is 55 high whatever kind its cards are; the widths follow
// the card width.
TEST_F(TopGuessChaseFilterControlsTest, TheCardRowIs55HighForEveryCardKind) {
  for (int nKind : {51, 1}) {
    SCOPED_TRACE(testing::Message() << "kind " << nKind);
    m_spList = MakeFilterList(3);
    m_strip = std::make_unique<CTopGuessChaseFilterControls>();
    ASSERT_TRUE(m_strip->Create(m_spStack, m_spList, 1, 6, 2, &m_page, &m_column, 0, 71, 8, nKind));
    CComPtr<IPwElement> spRow = element_queries::FindIn(m_strip->GetElement(), L"MovieListStackPanel");
    ASSERT_TRUE(spRow);
    SIZE size{};
    spRow->GetSize(&size);
    EXPECT_EQ(size.cx, (g_szTemplateSize[nKind].cx + 20) * 3 + 20);
    EXPECT_EQ(size.cy, 55);
  }
}

// Create and every reset keep the handed list; Destroy lets it go.
TEST_F(TopGuessChaseFilterControlsTest, TheHandedListIsKeptUntilDestroy) {
  ASSERT_TRUE(Make(10, 6));
  EXPECT_EQ(m_strip->GetColumnList(), m_spList.p);
  CComPtr<IRkData> spOther = MakeFilterList(4);
  ASSERT_TRUE(m_strip->ResetChannelList(spOther, 2, -1, &m_page, &m_column, 71, 6, 1, 51, TRUE));
  EXPECT_EQ(m_strip->GetColumnList(), spOther.p);
  m_strip->Destroy();
  EXPECT_EQ(m_strip->GetColumnList(), nullptr);
}

TEST_F(TopGuessChaseFilterControlsTest, ButtonsMoveTheWindowClampedToTheEnd) {
  ASSERT_TRUE(Make(10, 4));
  std::vector<LONG> offsets;
  for (int i = 0; i < 3; ++i) {
    m_strip->OnNextButtonClick(4099, m_strip->GetNextButton(), nullptr);
    offsets.push_back(m_strip->GetOffsetIndexOfWindow());
  }
  for (int i = 0; i < 3; ++i) {
    m_strip->OnPrevButtonClick(4099, m_strip->GetPrevButton(), nullptr);
    offsets.push_back(m_strip->GetOffsetIndexOfWindow());
  }
  EXPECT_EQ(offsets, (std::vector<LONG>{4, 6, 6, 2, 0, 0}));
  EXPECT_EQ(Shown(), Run(0, 4));

  // 20 items at 6: from 12 next reaches 14 and stops; previous from 4 goes to 0.
  ASSERT_TRUE(Make(20, 6));
  m_strip->OnNextButtonClick(4099, nullptr, nullptr);
  m_strip->OnNextButtonClick(4099, nullptr, nullptr);
  EXPECT_EQ(m_strip->GetOffsetIndexOfWindow(), 12);
  m_strip->OnNextButtonClick(4099, nullptr, nullptr);
  EXPECT_EQ(m_strip->GetOffsetIndexOfWindow(), 14);
  EXPECT_EQ(Shown(), Run(14, 6));
  EXPECT_FALSE(EnabledOf(m_strip->GetNextButton()));
  EXPECT_TRUE(EnabledOf(m_strip->GetPrevButton()));
  m_strip->OnPrevButtonClick(4099, nullptr, nullptr);
  m_strip->OnPrevButtonClick(4099, nullptr, nullptr);
  EXPECT_EQ(m_strip->GetOffsetIndexOfWindow(), 2);
  m_strip->OnPrevButtonClick(4099, nullptr, nullptr);
  EXPECT_EQ(m_strip->GetOffsetIndexOfWindow(), 0);
  // The pointer reaches the enabled button too.
  lx::testing::Click(m_strip->GetNextButton());
  EXPECT_EQ(m_strip->GetOffsetIndexOfWindow(), 6);
}

TEST_F(TopGuessChaseFilterControlsTest, AWiderPageKeepsTheWindowInsideTheList) {
  ASSERT_TRUE(Make(20, 6));
  for (int i = 0; i < 3; ++i) m_strip->OnNextButtonClick(4099, nullptr, nullptr);
  ASSERT_EQ(m_strip->GetOffsetIndexOfWindow(), 14);
  m_strip->Layout(8);
  EXPECT_EQ(m_strip->GetOffsetIndexOfWindow(), 12);
  EXPECT_EQ(Shown(), Run(12, 8));
  SIZE size{};
  m_strip->GetSize(size);
  EXPECT_EQ(size.cx, 1620);
  std::vector<LONG> margins;
  for (const auto& sp : m_strip->GetCards()) {
    RECT rc{};
    sp->GetRootByKind()->GetMargin(&rc);
    margins.push_back(rc.left);
  }
  EXPECT_EQ(margins, (std::vector<LONG>{18, 20, 20, 20, 20, 20, 20, 20}));
}

TEST_F(TopGuessChaseFilterControlsTest, ClickByDisplayNameBringsTheTileIntoViewAndClicksIt) {
  struct Case {
    int nItems;
    const wchar_t* name;
    LONG offset;
    int clicked;  // -1: no tile clicked
  };
  const Case cases[] = {{20, L"类型15", 14, 15}, {21, L"类型15", 15, 15}, {22, L"类型15", 15, 15},
                        {20, L"类型3", 3, 3},    {20, L"无此类型", 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nItems << " items");
    ASSERT_TRUE(Make(c.nItems, 6));
    // The window starts at 6.
    m_strip->OnNextButtonClick(4099, nullptr, nullptr);
    m_column.selected.clear();
    m_strip->ClickItemById(CComBSTR(c.name).Detach());
    EXPECT_EQ(m_strip->GetOffsetIndexOfWindow(), c.offset);
    EXPECT_EQ(m_column.selected, c.clicked < 0 ? std::vector<int>{} : std::vector<int>{c.clicked});
  }
}

TEST_F(TopGuessChaseFilterControlsTest, AnEmptyNameClicksTheTileWithoutADisplayName) {
  m_spList = MakeRecord(nullptr);
  CComPtr<IRkData> spItems = MakeRecord(m_spList);
  for (int i = 0; i < 10; ++i) {
    const std::wstring n = std::to_wstring(i);
    if (i == 8)
      MakeRecord(spItems, {{L"key", L"genre"}, {L"value", n.c_str()}, {L"title", L"无名"}});
    else
      MakeRecord(spItems, {{L"display_name", (L"类型" + n).c_str()}, {L"key", L"genre"}, {L"value", n.c_str()}});
  }
  m_strip = std::make_unique<CTopGuessChaseFilterControls>();
  ASSERT_TRUE(m_strip->Create(m_spStack, m_spList, 1, 6, 2, &m_page, &m_column, 0, 71, 8, 51));
  m_column.selected.clear();
  m_strip->ClickItemById(CComBSTR(L"").Detach());
  EXPECT_EQ(m_strip->GetOffsetIndexOfWindow(), 4) << "item 8 brought into view";
  EXPECT_EQ(m_column.selected, std::vector<int>{8});
}

// The click by name frees the text it is given; the column's call by name
// keeps the column's own text alive (the strip frees only its copy).
TEST_F(TopGuessChaseFilterControlsTest, AClickByNameFreesItsTextAndLeavesTheColumnsOwn) {
  ASSERT_TRUE(Make(20, 6));
  const long nBefore = lx::com::LiveBstrCount();
  m_column.selected.clear();
  m_strip->ClickItemById(SysAllocString(L"类型3"));
  EXPECT_EQ(lx::com::LiveBstrCount(), nBefore) << "the text given is freed";
  EXPECT_EQ(m_column.selected, std::vector<int>{3});

  m_column.selected.clear();
  {
    CComBSTR bstrColumns(L"类型5");
    m_strip->OnColumnHotFilterButtonByName(bstrColumns);
    EXPECT_EQ(lx::com::LiveBstrCount(), nBefore + 1) << "the column's text is still alive";
    EXPECT_EQ(CString(bstrColumns.m_str), CString(L"类型5"));
  }
  EXPECT_EQ(lx::com::LiveBstrCount(), nBefore);
  EXPECT_EQ(m_column.selected, std::vector<int>{5});
}

TEST_F(TopGuessChaseFilterControlsTest, SelectedLookFollowsTheSelectionAndAResetSelectsTheFirst) {
  ASSERT_TRUE(Make(20, 6));
  m_strip->SetSelectedItem(4);
  m_strip->Layout(6);
  m_strip->OnNextButtonClick(4099, nullptr, nullptr);
  m_strip->OnPrevButtonClick(4099, nullptr, nullptr);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(SelectedLook(i), i == 4) << i;
  // Outside the window: no tile shows the look.
  m_strip->SetSelectedItem(9);
  for (size_t i = 0; i < 6; ++i) EXPECT_FALSE(SelectedLook(i)) << i;
  // A data reset selects the first item again.
  ASSERT_TRUE(m_strip->ResetChannelList(m_spList, 2, -1, &m_page, &m_column, 71, 6, 1, 51, TRUE));
  EXPECT_EQ(m_strip->GetSelectedItem(), 0);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(SelectedLook(i), i == 0) << i;
}

// A selection goes to the card bound with that index, also to one past the
// list's end that carries no item: its selected look stays as it is.
TEST_F(TopGuessChaseFilterControlsTest, TheSelectionGoesToTheCardOfThatIndexEvenWithoutItem) {
  ASSERT_TRUE(Make(3, 6));
  m_strip->SetSelectedItem(5);
  m_strip->Layout(6);
  ASSERT_TRUE(SelectedLook(5)) << "the layout shows the look on position 5";
  m_strip->SetSelectedItem(5);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(SelectedLook(i), i == 5) << i;
}

TEST_F(TopGuessChaseFilterControlsTest, WithoutItemsNothingShowsAndClicksOnlyReport) {
  lx::plat::ClearStatisticReports();
  ASSERT_FALSE(Make(0, 6));
  m_strip->OnNextButtonClick(4099, nullptr, nullptr);
  EXPECT_EQ(m_strip->GetOffsetIndexOfWindow(), 0);
  ASSERT_EQ(lx::plat::StatisticReports().size(), 1u);
  EXPECT_EQ(lx::plat::StatisticReports()[0].Line(), L"useraction|channel_page|doco||下一页|click|doco");
  EXPECT_TRUE(Shown().empty());
}

// The column's rebind hands the strip only the two callbacks: the provider
// is not kept, and asked as its cards' owner the strip answers the empty
// layout answers.
TEST_F(TopGuessChaseFilterControlsTest, TheLayoutQuestionsKeepTheEmptyAnswersThroughARebind) {
  ASSERT_TRUE(Make(12, 6));
  lx::testing::FakeColumnProvider provider(TRUE);
  CColumnContentFrame& asContent = *m_strip;
  asContent.ResetParentFrame(&m_page, &m_column, &provider);
  EXPECT_EQ(m_strip->GetInformationProvider(), nullptr);
  EXPECT_EQ(m_strip->GetColumnIndex(), -1) << "Create leaves the column index unset";
  AbstractChannelControl& asLayout = *m_strip;
  lx::testing::ExpectEmptyLayoutAnswers(asLayout, m_strip->GetElement());
}

// Create keeps the offset it is given, a negative one too, while no entry
// places the window.
TEST_F(TopGuessChaseFilterControlsTest, CreateKeepsTheOffsetAsGiven) {
  m_spList = MakeRecord(nullptr);
  m_strip = std::make_unique<CTopGuessChaseFilterControls>();
  m_strip->Create(m_spStack, m_spList, 1, 4, 2, &m_page, &m_column, -2, 71, 8, 51);
  EXPECT_EQ(m_strip->GetOffsetIndexOfWindow(), -2);
}

}  // namespace
