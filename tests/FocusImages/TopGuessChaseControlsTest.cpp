// The guess-chase strip at the top of a page: the list from the page's
// named data, the page steps of its buttons and what they tell the
// guess-chase row, reloads at an offset, the selected look, the sizes and
// margins by page size, and an empty or missing list.
#include "FocusImages/TopGuessChaseControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChannelData/ChannelDataLookups.h"
#include "ledger/CommonInfo.h"
#include "PosterCards/MovieTemplate.h"
#include "Records/RkRecord.h"
#include "pw/Pw.h"
#include "pw/testing/PwTestDriver.h"
#include "StoreCore/ColumnContentCallBacks.h"
#include "StoreCore/ElementQueries.h"
#include "tallow/Statistic.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "PosterCards/CardTestSupport.h"
#include "FocusImages/UITopGuessChasingPanel.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/ElementReaders.h"

using lx::testing::CContentColumnDouble;
using lx::testing::CContentPageDouble;
using lx::testing::MakeRecord;

using lx::testing::EnabledOf;

namespace {

class CGuessChaseRowDouble : public IGuessChaseControlCallback {
 public:
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return {}; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
  void SetOffsetIndexOf(int nIndex, int nFlag) override { offsets.push_back({nIndex, nFlag}); }
  std::vector<std::pair<int, int>> offsets;
};

// The page's named data: entry -> list -> items "gN" (each item wrapped in
// an entry of its own when bWrapped).
void PutNamedList(const wchar_t* szPage, int nItems, bool bWrapped = false) {
  IRkData* pNamed = GetDromelDataByName(CComBSTR(szPage));
  ASSERT_TRUE(pNamed);
  while (pNamed->GetChildCount() > 0) pNamed->RemoveChildAt(0);
  CComPtr<IRkData> spEntry = MakeRecord(pNamed);
  CComPtr<IRkData> spList = MakeRecord(spEntry);
  for (int i = 0; i < nItems; ++i) {
    const std::wstring cid = L"g" + std::to_wstring(i);
    CComPtr<IRkData> spHolder = bWrapped ? MakeRecord(spList) : CComPtr<IRkData>(spList);
    MakeRecord(spHolder, {{L"cid", cid.c_str()}, {L"title", cid.c_str()}});
  }
}

class TopGuessChaseControlsTest : public lx::testing::ContentColumnFixture {
 protected:
  void SetUp() override {
    ContentColumnFixture::SetUp();
    lx::plat::ClearStatisticReports();
  }
  void TearDown() override {
    if (m_strip) m_strip->Destroy();
    m_strip.reset();
    ContentColumnFixture::TearDown();
  }
  int Make(int nPageSize) {
    m_strip = std::make_unique<CTopGuessChaseControls>(&m_row);
    return m_strip->Create(m_spHostFrame, 1, nPageSize, 0, &m_page, &m_column, 0, 65, 8, 51);
  }
  // The list index of each card shown.
  std::vector<int> ShownIndexes() const {
    std::vector<int> v;
    for (const auto& sp : m_strip->GetCards())
      if (!sp->IsHidden()) v.push_back(sp->GetItemIndex());
    return v;
  }
  bool Selected(size_t i) const {
    CComPtr<IPwElement> spMask = element_queries::FindIn(m_strip->GetCards()[i]->GetRootByKind(), L"maskMovie");
    return spMask && !element_queries::IsHidden(spMask);
  }
  std::vector<std::wstring> ButtonReports() const {
    std::vector<std::wstring> v;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind != lx::plat::StatisticReport::Typed) v.push_back(r.Line());
    return v;
  }

  CContentPageDouble m_page{L"tv"};
  CContentColumnDouble m_column{65};
  CGuessChaseRowDouble m_row;
  std::unique_ptr<CTopGuessChaseControls> m_strip;
};

TEST_F(TopGuessChaseControlsTest, LayoutTreeMatchesTheGoldenDump) {
  auto layout = lx_meta::pw::MakeUIElement<ui::UITopGuessChasingPanel>();
  ASSERT_EQ(layout->Create(m_spHostFrame), 1);
  lx::plat::PwLayoutNow();
  lx::testing::PwDumpOptions all;
  all.bText = all.bPicture = all.bStyle = true;
  const std::string dump = lx::testing::DumpTreeUtf8(layout->GetRoot(), all);
  lx::testing::ExpectGoldenFile(dump, std::string(LX_SOURCE_DIR) + "/tests/FocusImages/UITopGuessChasingPanel.golden.txt",
                                {layout->GetLayoutName()});
  layout->GetRoot()->Destroy();
}

// The strip's own buttons: their styles, anchors, margins and cursor.
TEST_F(TopGuessChaseControlsTest, PagingButtonsAsTheStripMakesThem) {
  PutNamedList(L"tv", 10);
  ASSERT_EQ(Make(4), 1);
  struct Case {
    IPwElement* button;
    const wchar_t* style;
    const wchar_t* anchor;
    RECT margin;
  };
  const Case cases[] = {{m_strip->GetPrevButton(), L"GuessChasePrevButton", L"TOPLEFT", {16, 12, 0, 0}},
                        {m_strip->GetNextButton(), L"GuessChaseNextButton", L"TOPRIGHT", {0, 12, 20, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style);
    ASSERT_TRUE(c.button);
    CComBSTR bstrStyle, bstrAnchor, bstrCursor;
    c.button->GetStyle(&bstrStyle);
    c.button->GetAnchor(&bstrAnchor);
    c.button->GetCursor(&bstrCursor);
    EXPECT_STREQ(bstrStyle.m_str, c.style);
    EXPECT_STREQ(bstrAnchor.m_str, c.anchor);
    EXPECT_STREQ(bstrCursor.m_str, L"hand");
    RECT rc{};
    c.button->GetMargin(&rc);
    EXPECT_EQ(rc.left, c.margin.left);
    EXPECT_EQ(rc.top, c.margin.top);
    EXPECT_EQ(rc.right, c.margin.right);
    EXPECT_EQ(rc.bottom, c.margin.bottom);
    CComPtr<IPwElement> spParent;
    c.button->GetParent(&spParent);
    EXPECT_EQ(spParent.p, element_queries::FindIn(m_strip->GetElement(), L"GuessChasingFrame").p);
  }
}

TEST_F(TopGuessChaseControlsTest, ButtonsStepByPagesAndTellTheRow) {
  PutNamedList(L"tv", 10);
  ASSERT_EQ(Make(4), 1);
  ASSERT_EQ(m_strip->GetCards().size(), 8u);
  EXPECT_EQ(ShownIndexes(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(EnabledOf(m_strip->GetPrevButton()));
  EXPECT_TRUE(EnabledOf(m_strip->GetNextButton()));
  struct Step {
    bool bNext;
    LONG offset;
    bool prev, next;
  };
  const Step steps[] = {{true, 4, true, true},  {true, 6, true, false}, {true, 6, true, false},
                        {false, 4, true, true}, {false, 0, false, true}, {false, 0, false, true}};
  std::vector<std::pair<int, int>> told;
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << (s.bNext ? "next to " : "previous to ") << s.offset);
    // A disabled button takes no click from the pointer; its handler still
    // reports and keeps the offset.
    if (s.bNext)
      m_strip->OnNextButtonClick(4099, m_strip->GetNextButton(), nullptr);
    else
      m_strip->OnPrevButtonClick(4099, m_strip->GetPrevButton(), nullptr);
    EXPECT_EQ(m_strip->GetOffsetIndex(), s.offset);
    std::vector<int> expected;
    for (int i = 0; i < 4; ++i) expected.push_back(static_cast<int>(s.offset) + i);
    EXPECT_EQ(ShownIndexes(), expected);
    EXPECT_EQ(EnabledOf(m_strip->GetPrevButton()), s.prev);
    EXPECT_EQ(EnabledOf(m_strip->GetNextButton()), s.next);
    told.push_back({static_cast<int>(s.offset), 1});
  }
  EXPECT_EQ(m_row.offsets, told);
  const std::vector<std::wstring> reports = ButtonReports();
  ASSERT_EQ(reports.size(), 6u);
  EXPECT_EQ(reports[0], L"useraction|channel_page|tv||下一页|click|tv");
  EXPECT_EQ(reports[5], L"useraction|channel_page|tv||上一页|click|tv");
  // The pointer reaches the enabled button.
  lx::testing::Click(m_strip->GetNextButton());
  EXPECT_EQ(m_strip->GetOffsetIndex(), 4);
  EXPECT_EQ(ButtonReports().size(), 7u);
}

// The paging buttons answer the element's click event, not the toggle's.
TEST_F(TopGuessChaseControlsTest, ThePagingButtonsAnswerTheClickEvent) {
  PutNamedList(L"tv", 10);
  ASSERT_EQ(Make(4), 1);
  for (IPwElement* pButton : {m_strip->GetPrevButton(), m_strip->GetNextButton()}) {
    CComQIPtr<IPwEventSupporter> spEvents(pButton);
    ASSERT_TRUE(spEvents);
    LONG click = 0, toggle = 0;
    spEvents->GetEventListenerCount(4099, &click);
    spEvents->GetEventListenerCount(290, &toggle);
    EXPECT_EQ(click, 1);
    EXPECT_EQ(toggle, 0);
  }
  CComQIPtr<IPwEventSupporter>(m_strip->GetNextButton())->FireEvent(4099, nullptr);
  EXPECT_EQ(m_strip->GetOffsetIndex(), 4);
}

// Create keeps the offset it is given, a negative one too; only the reset's
// -1 means "keep".
TEST_F(TopGuessChaseControlsTest, CreateKeepsTheOffsetAsGiven) {
  // No list is bound, so no layout aligns it.
  PutNamedList(L"tv", 0);
  IRkData* pNamed = GetDromelDataByName(CComBSTR(L"tv"));
  while (pNamed->GetChildCount() > 0) pNamed->RemoveChildAt(0);
  m_strip = std::make_unique<CTopGuessChaseControls>(&m_row);
  m_strip->Create(m_spHostFrame, 1, 4, 0, &m_page, &m_column, -2, 65, 8, 51);
  EXPECT_EQ(m_strip->GetOffsetIndex(), -2);
}

TEST_F(TopGuessChaseControlsTest, ReloadAtOffsetShowsThePageTheOffsetFallsIn) {
  struct Case {
    int nItems;
    LONG k;
    int first;
  };
  const Case cases[] = {{20, 5, 8}, {10, 5, 6}, {10, 12, 6}, {10, 0, 0}, {20, 16, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nItems << " items at " << c.k);
    PutNamedList(L"tv", c.nItems);
    ASSERT_EQ(Make(4), 1);
    m_strip->ReloadAtOffset(c.k);
    EXPECT_EQ(m_strip->GetOffsetIndex(), c.first);
    EXPECT_EQ(ShownIndexes(), (std::vector<int>{c.first, c.first + 1, c.first + 2, c.first + 3}));
    EXPECT_TRUE(m_row.offsets.empty()) << "a reload is not told back to the row";
    m_strip->Destroy();
  }
}

TEST_F(TopGuessChaseControlsTest, SelectionFollowsTheItemAndStaysInsideTheCards) {
  // Wrapped items are read through their first entry.
  PutNamedList(L"tv", 20, true);
  ASSERT_EQ(Make(8), 1);
  EXPECT_EQ(rk_record::Text(m_strip->GetCards()[3]->GetItem(), L"cid"), CString(L"g3"));
  m_strip->Destroy();
  PutNamedList(L"tv", 20);
  ASSERT_EQ(Make(8), 1);
  EXPECT_EQ(m_strip->GetSelectedItem(), 0);
  EXPECT_TRUE(Selected(0));
  // Eight cards at eight a page: the walk ends at the last card.
  m_strip->SetSelectedItem(5);
  m_strip->HighlightItem(5, TRUE);
  for (size_t i = 0; i < 8; ++i)
    EXPECT_EQ(Selected(i), i == 5) << i << " index " << m_strip->GetCards()[i]->GetItemIndex();
  // The selection comes back when its page is shown again.
  lx::testing::Click(m_strip->GetNextButton());
  EXPECT_EQ(m_strip->GetOffsetIndex(), 8);
  for (size_t i = 0; i < 8; ++i) EXPECT_FALSE(Selected(i)) << i;
  lx::testing::Click(m_strip->GetPrevButton());
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Selected(i), i == 5) << i;
}

TEST_F(TopGuessChaseControlsTest, SizesAndMarginsByPageSize) {
  PutNamedList(L"tv", 20);
  ASSERT_EQ(Make(4), 1);
  for (int n = 4; n <= 8; ++n) {
    SCOPED_TRACE(n);
    m_strip->Layout(n);
    lx::plat::PwLayoutNow();
    SIZE size{};
    m_strip->GetMovieListStackPanel()->GetSize(&size);
    EXPECT_EQ(size.cx, 200 * n + 20);
    EXPECT_EQ(size.cy, 55);
    SIZE parent{};
    m_spHostFrame->GetSize(&parent);
    m_strip->GetSize(size);
    EXPECT_EQ(size.cx, parent.cx);
    EXPECT_EQ(size.cy, 83);
    EXPECT_EQ(static_cast<int>(ShownIndexes().size()), n);
    std::vector<LONG> margins;
    for (const auto& sp : m_strip->GetCards()) {
      if (sp->IsHidden()) continue;
      RECT rc{};
      sp->GetRootByKind()->GetMargin(&rc);
      margins.push_back(rc.left);
    }
    std::vector<LONG> expected(n, 20);
    expected[0] = 18;
    EXPECT_EQ(margins, expected);
  }
}

// The list row keeps its fixed height whatever the card kind; only the
// cards follow their kind's size.
TEST_F(TopGuessChaseControlsTest, ListRowHeightIsFixedForEveryCardKind) {
  struct Case {
    int nKind;
    SIZE card;
  };
  const Case cases[] = {{51, {180, 55}}, {1, {180, 150}}, {2, {180, 300}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nKind);
    PutNamedList(L"tv", 20);
    m_strip = std::make_unique<CTopGuessChaseControls>(&m_row);
    ASSERT_EQ(m_strip->Create(m_spHostFrame, 1, 4, 0, &m_page, &m_column, 0, 65, 8, c.nKind), 1);
    m_strip->Layout(5);
    lx::plat::PwLayoutNow();
    SIZE size{};
    m_strip->GetMovieListStackPanel()->GetSize(&size);
    EXPECT_EQ(size.cx, (c.card.cx + 20) * 5 + 20);
    EXPECT_EQ(size.cy, 55);
    ASSERT_FALSE(m_strip->GetCards().empty());
    SIZE card{};
    m_strip->GetCards().front()->GetRootByKind()->GetSize(&card);
    EXPECT_EQ(card.cx, c.card.cx);
    EXPECT_EQ(card.cy, c.card.cy);
    m_strip->Destroy();
    m_strip.reset();
  }
}

TEST_F(TopGuessChaseControlsTest, WithoutAListNothingShowsAndClicksOnlyReport) {
  struct Case {
    const char* name;
    int nItems;  // -1: no named data at all
  };
  const Case cases[] = {{"empty list", 0}, {"no list", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ClearStatisticReports();
    PutNamedList(L"tv", 0);
    IRkData* pNamed = GetDromelDataByName(CComBSTR(L"tv"));
    if (c.nItems < 0)
      while (pNamed->GetChildCount() > 0) pNamed->RemoveChildAt(0);
    EXPECT_EQ(Make(4), 0);
    lx::testing::Click(m_strip->GetNextButton());
    EXPECT_EQ(m_strip->GetOffsetIndex(), 0);
    EXPECT_EQ(ButtonReports().size(), 1u);
    // An empty list is still bound: the row hears the offset 0 once.
    EXPECT_EQ(m_row.offsets.size(), c.nItems < 0 ? 0u : 1u);
    m_row.offsets.clear();
    for (const auto& sp : m_strip->GetCards()) EXPECT_FALSE(sp->GetItem());
    m_strip->Destroy();
  }
}

// The strip is given no layout provider: asked as its cards' owner it
// answers the empty layout answers.
TEST_F(TopGuessChaseControlsTest, TheLayoutQuestionsGetTheEmptyAnswers) {
  PutNamedList(L"tv", 10);
  ASSERT_EQ(Make(4), 1);
  AbstractChannelControl& asLayout = *m_strip;
  lx::testing::ExpectEmptyLayoutAnswers(asLayout, m_strip->GetElement());
}

}  // namespace
