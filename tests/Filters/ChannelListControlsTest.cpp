// The channel list's own rules: hot-filter names and ids paired in step,
// column counts by width and the relayout of the page's scroll panel only
// when the count changes, the hot filter's report text, and the ids and
// scroll offsets the list answers its cards in the page's place.
#include "Filters/ChannelListControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pw/Pw.h"
#include "PosterCards/CardLayoutDump.h"

namespace {

std::wstring Dump(const FilterMap& map) {
  std::wstring s;
  for (const auto& [k, v] : map) s += std::wstring(k.m_str ? k.m_str : L"") + L"=" + (v.m_str ? v.m_str : L"") + L";";
  return s;
}

FilterMap Map(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs) {
  FilterMap m;
  for (const auto& [k, v] : pairs) m[CComBSTR(k)] = CComBSTR(v);
  return m;
}

struct HotFilterCase {
  const wchar_t* names;
  const wchar_t* ids;
  const wchar_t* expected;
};

TEST(ChannelListControlsParseTest, PairsNamesAndIdsInStep) {
  const HotFilterCase cases[] = {
      {L"a;b", L"1+2", L"a=1;b=2;"},
      {L"a;b", L"1", L"a=1;"},
      {L"a", L"1;2", L"a=1;"},
      {L";; a ;+b", L"+1;;2 ", L"a=1;b=2;"},
      {L"a;a", L"1;2", L"a=2;"},
      {L"", L"1", L""},
      {L"a", L"", L""},
      {nullptr, nullptr, L""},
      {L"area;type;year", L"6 2 2020", L"area=6;type=2;year=2020;"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Dump(CChannelListControls::ParseHotFilter(c.names, c.ids)), c.expected)
        << (c.names ? c.names : L"(null)") << " / " << (c.ids ? c.ids : L"(null)");
}

TEST(ChannelListControlsParseTest, ColumnCountsByWidth) {
  const std::pair<int, int> cases[] = {{0, 4}, {799, 4}, {800, 4}, {999, 4}, {1000, 5},
                                       {1399, 6}, {1400, 7}, {1799, 8}, {2000, 8}, {-400, 4}};
  for (const auto& [width, count] : cases)
    EXPECT_EQ(CChannelListControls::ColumnCountFromWidth(width), count) << width;
}

TEST(ChannelListControlsParseTest, BtnDisplayNameLeavesOutTheAllOptions) {
  struct Case {
    const wchar_t* button;
    FilterMap names;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"历史", Map({{L"area", L"美国"}, {L"type", L"全部"}}), L"BtnDisplayName=历史_area=美国"},
      {L"更多分类", Map({{L"type", L"全部"}}), L"BtnDisplayName=更多分类"},
      {L"B", Map({{L"year", L"2020"}, {L"area", L"日本"}}), L"BtnDisplayName=B_area=日本_year=2020"},
      {L"", FilterMap{}, L"BtnDisplayName="},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::wstring(CChannelListControls::MakeBtnDisplayName(c.button, c.names).GetString()), c.expected);
}

class ChannelListControlsTest : public lx::testing::CardLayoutFixture {
 protected:
  void SetUp() override {
    lx::testing::CardLayoutFixture::SetUp();
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwScrollView), __uuidof(IPwElement), &m_view), S_OK);
    m_view->Create(m_parent, nullptr);
    m_view->SetSize(900, 500);
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &m_panel), S_OK);
    m_panel->Create(m_view, nullptr);
    m_panel->SetSize(300, 2000);
    m_list = std::make_unique<CChannelListControls>(nullptr, nullptr);
    m_list->SetScrollView(CComQIPtr<IPwScrollView>(m_view));
    m_list->SetScrollPanel(CComQIPtr<IPwStackPanel>(m_panel));
  }
  void TearDown() override {
    m_list.reset();
    m_panel.Release();
    m_view.Release();
    lx::testing::CardLayoutFixture::TearDown();
  }
  SIZE PanelSize() const {
    SIZE sz{};
    m_panel->GetSize(&sz);
    return sz;
  }

  CComPtr<IPwElement> m_view;
  CComPtr<IPwElement> m_panel;
  std::unique_ptr<CChannelListControls> m_list;
};

TEST_F(ChannelListControlsTest, ColumnCountFollowsTheWidthAndLeavesThePageScrollPanel) {
  EXPECT_EQ(m_list->GetColumnCount(), 6);
  const std::pair<int, int> steps[] = {{800, 4}, {1600, 8}, {1000, 5}, {1001, 5}, {2400, 8}};
  for (const auto& [width, count] : steps) {
    m_list->SetColumnCountFromWidth(width);
    EXPECT_EQ(m_list->GetColumnCount(), count) << width;
    EXPECT_EQ(PanelSize().cx, 300) << width;
  }
}

TEST_F(ChannelListControlsTest, AnswersItsCardsWithThePageIdAndTheChannelIdUnswapped) {
  m_list->SetChannelId(L"channel-7");
  m_list->SetChannelPageID(L"page-3");
  IChannelPageCallBack* pAnswers = m_list->GetPageAnswers();
  EXPECT_EQ(std::wstring(pAnswers->GetChannelPageID().GetString()), L"page-3");
  auto* pList = static_cast<CChannelListPageAnswers*>(pAnswers);
  EXPECT_EQ(std::wstring(pList->GetChannelId().GetString()), L"channel-7");
}

TEST_F(ChannelListControlsTest, AnswersThePageScrollOffsets) {
  IChannelPageCallBack* pAnswers = m_list->GetPageAnswers();
  CComQIPtr<IPwScrollView> spView(m_view);
  spView->SetScrollPos(0, 240);
  lx::plat::PwLayoutNow();
  POINT pt{};
  spView->GetScrollPos(&pt);
  ASSERT_GT(pt.y, 0);
  EXPECT_EQ(pAnswers->GetScrollPos(), pt.y);
  EXPECT_EQ(pAnswers->GetVisibleBottom(), pt.y + 500);
  CChannelListControls bare(nullptr, nullptr);
  EXPECT_EQ(bare.GetPageAnswers()->GetScrollPos(), 0);
  EXPECT_EQ(bare.GetPageAnswers()->GetVisibleBottom(), 0);
  EXPECT_EQ(bare.GetPageAnswers()->GetPageFrame(), nullptr);
}

}  // namespace
