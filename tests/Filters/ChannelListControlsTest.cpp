// The channel list's own rules: hot-filter names and ids paired in step,
// column counts by width and the relayout of the page's scroll panel only
// when the count changes, the hot filter's report text, and the ids and
// scroll offsets the list answers its cards in the page's place.
#include "Filters/ChannelListControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <algorithm>

#include "basalt/UiLoop.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "ChannelData/ChannelDataLookups.h"
#include "dromel/PictureService.h"
#include "lumenkit/FilterContentModel.h"
#include "pw/Pw.h"
#include "PosterCards/CardLayoutDump.h"
#include "PosterCards/CardTestSupport.h"
#include "PosterCards/FilterMoviesControls.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/ParentFrameFixture.h"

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
  // The list itself answers in the page's place.
  auto* pList = dynamic_cast<CChannelListControls*>(pAnswers);
  ASSERT_EQ(pList, m_list.get());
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

namespace {

// The column's side of the list, recording what the list tells it.
class ListColumn : public IChannelListControlCallback {
 public:
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{0, 0, 1200, 600}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return {}; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
  void OnFocusFilterButton(FilterMap* v, FilterMap* t) override { Add(L"choice " + Dump(*v)); }
  BOOL IsTopFilterHidden() override { return bTopHidden; }
  void ShowChannelListLoading(const CString& s) override { Add(L"loading " + std::wstring(s.GetString())); }
  void ShowChannelListTip(const CString& s, int d, int) override { Add(L"tip " + std::wstring(s.GetString())); }
  void ShowChannelListLoadingEx(const CString& s) override { Add(L"top loading " + std::wstring(s.GetString())); }
  void ShowChannelListTipEx(const CString& s, int, int) override { Add(L"top tip " + std::wstring(s.GetString())); }
  void OnResultCountChanged(int) override { Add(L"size"); }
  void SetTopFilterValue(int n) override { Add(L"total " + std::to_wstring(n)); }
  void OnFilterValueChanged(int k, const CString& s, int v) override {
    Add(L"sync " + std::to_wstring(k) + L" " + std::wstring(s.GetString()) + L" " + std::to_wstring(v));
  }
  void ShowChannelListState(BOOL b) override { Add(L"end " + std::to_wstring(b)); }
  void Add(const std::wstring& s) { log.push_back(s); }
  bool Saw(const std::wstring& s) const { return std::find(log.begin(), log.end(), s) != log.end(); }

  std::vector<std::wstring> log;
  BOOL bTopHidden = TRUE;
};

const char* kDocoList = R"({"definitions": {"rows": [
  {"id": "sort", "caption": "排序", "default": "1", "options": [{"id": "1", "caption": "最热"}, {"id": "2", "caption": "最新"}]},
  {"id": "type", "caption": "类型", "default": "-1", "options": [{"id": "-1", "caption": "全部"},
    {"id": "1", "caption": "自然"}, {"id": "2", "caption": "历史"}]},
  {"id": "area", "caption": "地区", "default": "-1", "options": [{"id": "-1", "caption": "全部"},
    {"id": "6", "caption": "英国"}, {"id": "8", "caption": "日本"}]}]},
 "items": [)";

std::string DocoItems(int n) {
  std::string s = kDocoList;
  for (int i = 0; i < n; ++i)
    s += std::string(i ? "," : "") + R"({"cid": "d)" + std::to_string(i) + R"(", "title": "纪录)" + std::to_string(i) +
         R"(", "filter": {"type": ")" + (i % 2 ? "2" : "1") + R"(", "area": ")" + (i % 3 ? "6" : "8") + R"("}})";
  return s + "]}";
}

bool Hidden(IPwElement* p) {
  BOOL b = FALSE;
  if (p) p->GetHidden(&b);
  return b != FALSE;
}

class ChannelListBuiltTest : public lx::testing::ParentFrameFixture {
 protected:
  ChannelListBuiltTest() : ParentFrameFixture(1280, 800, Styles::kNone) {}
  void SetUp() override {
    ParentFrameFixture::SetUp();
    lx::plat::ResetFilterContentModel();
    lx::plat::SetChannelAttribute(L"doco", L"sourcetype", L"1");
    lx::plat::SetChannelAttribute(L"doco", L"filtername", L"doco");
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"doco", DocoItems(300)));
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwScrollView), __uuidof(IPwElement), &m_view), S_OK);
    m_view->Create(m_parent, nullptr);
    m_view->SetSize(1200, 600);
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &m_panel), S_OK);
    m_panel->Create(m_view, nullptr);
    m_panel->SetSize(1180, 3000);
    ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_column), S_OK);
    m_column->Create(m_panel, nullptr);
    m_column->SetSize(1200, 2000);
    CComQIPtr<IPwScrollView> spView(m_view);
    spView->GetScrollBar(&m_bar);
    m_list = std::make_unique<CChannelListControls>(&m_owner, nullptr);
    m_list->SetScrollView(spView);
    m_list->SetScrollPanel(CComQIPtr<IPwStackPanel>(m_panel));
    m_list->SetScrollBar(m_bar);
    m_list->SetChannelPageID(L"doco");
  }
  void TearDown() override {
    m_list.reset();
    m_bar.Release();
    m_column.Release();
    m_panel.Release();
    m_view.Release();
    ParentFrameFixture::TearDown();
  }
  static void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }
  void Build() {
    ASSERT_TRUE(m_list->Create(m_column, L"doco", L""));
    Pump();
  }
  // A list of a shown column in view (the grid binds its cards), built and
  // showing the first results.
  void BuildShownWithResults() {
    m_list = std::make_unique<CChannelListControls>(&m_owner, &m_shownColumn);
    m_list->SetScrollView(CComQIPtr<IPwScrollView>(m_view));
    m_list->SetScrollPanel(CComQIPtr<IPwStackPanel>(m_panel));
    m_list->SetScrollBar(m_bar);
    m_list->SetChannelPageID(L"doco");
    Build();
    m_list->OnHotFilterButtonClick(L"", L"", L"", L"0", 0);
    Pump();
    lx::plat::PwLayoutNow();
  }
  static std::wstring LastQuery() {
    const auto requests = lx::plat::FilterContentRequests();
    return requests.empty() ? std::wstring() : requests.back().query;
  }
  std::wstring Chosen(const wchar_t* szFilter) const {
    for (const auto& e : m_list->GetFilterPanel().GetOptionEntries()) {
      BOOL b = FALSE;
      e.spButton->GetChecked(&b);
      if (b && std::wstring(e.bstrFilterName.m_str) == szFilter) return std::wstring(e.bstrCaption.m_str);
    }
    return L"";
  }

  struct ShownColumn : lx::testing::FakeColumnCallBack {
    BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
  };
  ListColumn m_owner;
  ShownColumn m_shownColumn;
  CComPtr<IPwElement> m_view, m_panel, m_column;
  CComPtr<IPwScrollBar> m_bar;
  std::unique_ptr<CChannelListControls> m_list;
};

TEST_F(ChannelListBuiltTest, BuildsTheListLayoutAndLaysItOutByItsWidth) {
  Build();
  IPwElement* pRoot = m_list->GetElement();
  ASSERT_NE(pRoot, nullptr);
  CComBSTR bstrName;
  pRoot->GetName(&bstrName);
  EXPECT_STREQ(bstrName.m_str, L"m_pFrame");
  CComPtr<IPwElement> spParent;
  pRoot->GetParent(&spParent);
  EXPECT_EQ(spParent.p, m_column.p);
  ASSERT_NE(m_list->GetFilterOptionDockPanel(), nullptr);
  ASSERT_NE(m_list->GetFilterResultStackPanel(), nullptr);
  ASSERT_NE(m_list->GetFilterResultFrame(), nullptr);
  // The filter bar is bound and has its rows; no results are asked yet.
  ASSERT_TRUE(m_list->GetFilterPanel().GetElement());
  EXPECT_TRUE(m_list->GetFilterPanel().HasFilterRows());
  EXPECT_FALSE(m_list->GetResultPanel().GetElement());
  EXPECT_TRUE(lx::plat::FilterContentRequests().empty());
  // The count comes from the root's width (it fills the 1200-pixel column);
  // the root is the column's and the page's scroll panel the page's to size.
  lx::plat::PwLayoutNow();
  SIZE szRoot{}, szPanel{};
  pRoot->GetSize(&szRoot);
  EXPECT_EQ(m_list->GetColumnCount(), 6);
  EXPECT_EQ(szRoot.cx, 1200);
  m_list->SetColumnCountFromWidth(1600);
  lx::plat::PwLayoutNow();
  pRoot->GetSize(&szRoot);
  m_panel->GetSize(&szPanel);
  EXPECT_EQ(m_list->GetColumnCount(), 8);
  EXPECT_EQ(szRoot.cx, 1200);
  EXPECT_EQ(szPanel.cx, 1180);
  // A second Create builds the layout again and keeps the new root; the
  // one held before is let go and its elements are found in the new one.
  CComPtr<IPwElement> spFirst(pRoot);
  ASSERT_TRUE(m_list->Create(m_column, L"doco", L""));
  IPwElement* pSecond = m_list->GetElement();
  ASSERT_NE(pSecond, nullptr);
  EXPECT_NE(pSecond, spFirst.p);
  bstrName.Empty();
  pSecond->GetName(&bstrName);
  EXPECT_STREQ(bstrName.m_str, L"m_pFrame");
  CComPtr<IPwElement> spDock;
  ASSERT_TRUE(SUCCEEDED(pSecond->FindChild(L"FilterOptionDockPanel", &spDock)));
  EXPECT_EQ(static_cast<IUnknown*>(m_list->GetFilterOptionDockPanel()), static_cast<IUnknown*>(spDock.p));
}

// The bar shows as soon as it is built, before its definitions come and
// for a channel that has none.
TEST_F(ChannelListBuiltTest, TheFilterBarShowsOnceBuilt) {
  lx::plat::SetChannelAttribute(L"plain", L"sourcetype", L"1");
  CChannelListControls plain(&m_owner, nullptr);
  ASSERT_TRUE(plain.Create(m_column, L"plain", L""));
  Pump();
  ASSERT_TRUE(plain.GetFilterPanel().GetElement());
  EXPECT_FALSE(plain.GetFilterPanel().HasFilterRows());
  EXPECT_FALSE(Hidden(plain.GetFilterPanel().GetElement()));
  plain.Destroy();
  lx::plat::SetFilterContentDelay(300);
  ASSERT_TRUE(m_list->Create(m_column, L"doco", L""));
  EXPECT_FALSE(Hidden(m_list->GetFilterPanel().GetElement())) << "before the definitions";
  lx::plat::UiLoop::Instance().Advance(400);
  Pump();
  EXPECT_TRUE(m_list->GetFilterPanel().HasFilterRows());
  EXPECT_FALSE(Hidden(m_list->GetFilterPanel().GetElement()));
}

TEST_F(ChannelListBuiltTest, WithoutAParentNothingIsBuilt) {
  EXPECT_FALSE(m_list->Create(nullptr, L"doco", L""));
  EXPECT_EQ(m_list->GetElement(), nullptr);
  EXPECT_EQ(m_list->GetFilterOptionDockPanel(), nullptr);
  EXPECT_FALSE(m_list->GetFilterPanel().GetElement());
}

// A hot filter before the definitions waits (a second one replaces it) and
// is applied when the rows come, as "更多分类"; with rows it applies at once.
TEST_F(ChannelListBuiltTest, AnEarlyHotFilterWaitsForTheRowsAndTheLastOneWins) {
  lx::plat::SetFilterContentDelay(500);
  ASSERT_TRUE(m_list->Create(m_column, L"doco", L""));
  m_list->OnHotFilterButtonClick(L"自然", L"type", L"1", L"0", 0);
  m_list->OnHotFilterButtonClick(L"日本", L"area", L"8", L"0", 0);
  EXPECT_TRUE(m_list->IsHotFilterPending());
  EXPECT_EQ(std::wstring(m_list->GetHotFilterText(2).GetString()), L"8");
  EXPECT_TRUE(lx::plat::FilterContentRequests().empty());
  lx::plat::SetFilterContentDelay(0);
  lx::plat::UiLoop::Instance().Advance(600);
  Pump();
  EXPECT_FALSE(m_list->IsHotFilterPending());
  EXPECT_EQ(Chosen(L"area"), L"日本");
  EXPECT_EQ(Chosen(L"type"), L"全部");
  EXPECT_NE(LastQuery().find(L"area=8"), std::wstring::npos) << lx::WideToUtf8(LastQuery());
  EXPECT_NE(LastQuery().find(L"type=-1"), std::wstring::npos) << lx::WideToUtf8(LastQuery());
  EXPECT_EQ(std::wstring(m_list->GetBtnDisplayName().GetString()), L"BtnDisplayName=更多分类_area=日本_sort=1");
  EXPECT_TRUE(m_owner.Saw(L"total 100")) << "the 100 items of area 8";
}

TEST_F(ChannelListBuiltTest, HotFiltersWithRowsApplyAtOnceAndDescribeOnlyTheLast) {
  Build();
  struct Case {
    const wchar_t* button;
    const wchar_t* names;
    const wchar_t* ids;
    const wchar_t* type;
    const wchar_t* area;
    const wchar_t* display;
  };
  const Case cases[] = {
      {L"历史", L"type", L"2", L"历史", L"全部", L"BtnDisplayName=历史_sort=1_type=历史"},
      // One id for two names: the leading pair only.
      {L"英国", L"area;type", L"6", L"全部", L"英国", L"BtnDisplayName=英国_area=英国_sort=1"},
      // An empty map still asks with the bar's selection, reset to nothing.
      {L"", L"", L"", L"全部", L"英国", L"BtnDisplayName=更多分类_area=英国_sort=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.display));
    const size_t nBefore = lx::plat::FilterContentRequests().size();
    m_list->OnHotFilterButtonClick(c.button, c.names, c.ids, L"0", 0);
    Pump();
    EXPECT_FALSE(m_list->IsHotFilterPending());
    EXPECT_EQ(Chosen(L"type"), c.type);
    EXPECT_EQ(Chosen(L"area"), c.area);
    EXPECT_EQ(std::wstring(m_list->GetBtnDisplayName().GetString()), c.display);
    // Page 0 of the new choice (the view may fill up with more after it).
    const auto requests = lx::plat::FilterContentRequests();
    ASSERT_GT(requests.size(), nBefore);
    EXPECT_EQ(requests[nBefore].nPage, 0);
  }
  EXPECT_FALSE(m_owner.Saw(L"loading 正在努力更新中...")) << "the list asks for no loading row";
}

// The bar's own "mulfilter", kept when its rows came, decides a type switch:
// a channel attribute changed since does not make a single-level list switch.
TEST_F(ChannelListBuiltTest, AHotTypeFilterSwitchesOnlyAListThatCameMultiLevel) {
  Build();
  ASSERT_EQ(m_list->GetFilterPanel().GetMulFilter().Length(), 0u);
  lx::plat::SetChannelAttribute(L"doco", L"mulfilter", L"1");
  m_list->OnHotFilterButtonClick(L"历史", L"type", L"2", L"0", 0);
  Pump();
  EXPECT_EQ(Chosen(L"type"), L"历史");
  EXPECT_EQ(Chosen(L"area"), L"全部");
  lx::plat::SetChannelAttribute(L"doco", L"mulfilter", L"");
}

// The top filter bar's choice: the results from page 0, the rows follow.
TEST_F(ChannelListBuiltTest, ATopBarChoiceAsksTheResultsAndFocusesTheRows) {
  Build();
  FilterMap values, names;
  values[CComBSTR(L"area")] = CComBSTR(L"6");
  values[CComBSTR(L"type")] = CComBSTR(L"2");
  names[CComBSTR(L"area")] = CComBSTR(L"英国");
  names[CComBSTR(L"type")] = CComBSTR(L"历史");
  m_list->FocusFilterButtons(values, names);
  Pump();
  EXPECT_EQ(Chosen(L"area"), L"英国");
  EXPECT_EQ(Chosen(L"type"), L"历史");
  EXPECT_NE(LastQuery().find(L"area=6&type=2"), std::wstring::npos) << lx::WideToUtf8(LastQuery());
  EXPECT_TRUE(m_owner.Saw(L"total 100")) << "odd items not divisible by 3";
}

// The definitions answered again (the top bar mirrors its answer into the
// list): the rows are built anew and keep the choice the results show.
TEST_F(ChannelListBuiltTest, RowsBuiltAgainKeepTheChoice) {
  Build();
  m_list->OnHotFilterButtonClick(L"历史", L"type", L"2", L"0", 0);
  Pump();
  ASSERT_EQ(Chosen(L"type"), L"历史");
  m_list->OnFilterValueChanged(L"doco", 1);
  Pump();
  EXPECT_EQ(Chosen(L"type"), L"历史");
  EXPECT_EQ(Chosen(L"area"), L"全部");
}

// A failed answer mirrored into the list: the rows keep their choice, no
// query goes out, and the results' state view gives way.
TEST_F(ChannelListBuiltTest, AFailedMirroredAnswerKeepsTheChoiceAndHidesTheStateView) {
  Build();
  m_list->OnHotFilterButtonClick(L"历史", L"type", L"2", L"0", 0);
  Pump();
  ASSERT_EQ(Chosen(L"type"), L"历史");
  // A choice nothing matches shows the state view.
  FilterMap values;
  values[CComBSTR(L"area")] = CComBSTR(L"99");
  FilterMap names = values;
  m_list->FocusFilterButtons(values, names);
  Pump();
  ASSERT_TRUE(m_list->IsStateViewShown());
  const size_t nBefore = lx::plat::FilterContentRequests().size();
  m_list->OnFilterValueChanged(L"doco", 0);
  Pump();
  EXPECT_EQ(Chosen(L"type"), L"历史");
  EXPECT_FALSE(m_list->IsStateViewShown());
  EXPECT_EQ(lx::plat::FilterContentRequests().size(), nBefore);
}

// A content query without its page offset: the selection it asks.
std::wstring WithoutOffset(std::wstring query) {
  const std::size_t at = query.find(L"offset=");
  if (at == std::wstring::npos) return query;
  const std::size_t end = query.find(L'&', at);
  return query.erase(at, end == std::wstring::npos ? std::wstring::npos : end - at + 1);
}

// After the rows are built again, the next pages of the same list ask the
// choice the bar shows, as the earlier pages did.
TEST_F(ChannelListBuiltTest, PagesAfterRowsBuiltAgainAskTheKeptChoice) {
  Build();
  m_list->OnHotFilterButtonClick(L"历史", L"type", L"2", L"0", 0);
  Pump();
  m_list->GetResultPanel().OnScrollBarBottom(0);
  Pump();
  const auto before = lx::plat::FilterContentRequests();
  ASSERT_GE(before.size(), 2u);
  EXPECT_NE(before.back().query.find(L"type=2"), std::wstring::npos) << lx::WideToUtf8(before.back().query);
  m_list->OnFilterValueChanged(L"doco", 1);
  Pump();
  ASSERT_EQ(Chosen(L"type"), L"历史");
  for (int i = 0; i < 2; ++i) {
    const int nPage = m_list->GetResultPanel().GetPageIndex();
    m_list->GetResultPanel().OnScrollBarBottom(0);
    Pump();
    const auto requests = lx::plat::FilterContentRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().nPage, nPage + 1);
    EXPECT_EQ(WithoutOffset(requests.back().query), WithoutOffset(before.back().query)) << "page " << nPage + 1;
  }
}

// Destroy takes down the bar, the results and the three inner elements and
// forgets the list callback; the root stays in the column, with the column
// callback, until the list itself goes.
TEST_F(ChannelListBuiltTest, DestroyKeepsTheRootUntilTheListGoes) {
  lx::testing::FakeColumnCallBack column;
  m_list = std::make_unique<CChannelListControls>(&m_owner, &column);
  m_list->SetScrollPanel(CComQIPtr<IPwStackPanel>(m_panel));
  m_list->SetChannelPageID(L"doco");
  Build();
  m_list->OnHotFilterButtonClick(L"历史", L"type", L"2", L"0", 0);
  Pump();
  ASSERT_TRUE(m_list->GetResultPanel().GetElement());
  CComPtr<IPwElement> spRoot(m_list->GetElement());
  ASSERT_TRUE(spRoot);
  m_list->Destroy();
  EXPECT_FALSE(m_list->GetFilterPanel().GetElement());
  EXPECT_FALSE(m_list->GetResultPanel().GetElement());
  EXPECT_EQ(m_list->GetFilterOptionDockPanel(), nullptr);
  EXPECT_EQ(m_list->GetFilterResultStackPanel(), nullptr);
  EXPECT_EQ(m_list->GetFilterResultFrame(), nullptr);
  for (const wchar_t* szName : {L"FilterOptionDockPanel", L"FilterResultStackPanel", L"FilterResultFrame"}) {
    CComPtr<IPwElement> sp;
    spRoot->FindChild(szName, &sp);
    EXPECT_FALSE(sp) << lx::WideToUtf8(szName);
  }
  EXPECT_EQ(m_list->GetCallback(), nullptr);
  EXPECT_EQ(m_list->GetElement(), spRoot.p);
  EXPECT_EQ(m_list->GetColumnPanelCallBack(), &column);
  EXPECT_EQ(m_list->GetScrollPanel(), static_cast<IPwStackPanel*>(CComQIPtr<IPwStackPanel>(m_panel)));
  CComPtr<IPwElement> spParent;
  spRoot->GetParent(&spParent);
  EXPECT_EQ(spParent.p, m_column.p);
  m_list.reset();
  LONG n = -1;
  m_column->GetChildCount(&n);
  EXPECT_EQ(n, 0) << "the list's end takes its root";
}

// Folding by the page's scroll bar and mouse, per event.
TEST_F(ChannelListBuiltTest, TheFoldRulesPerEvent) {
  Build();
  CFilterPanel& bar = m_list->GetFilterPanel();
  auto Reset = [&](BOOL bFolded) {
    bar.SetFolded(bFolded);
    m_list->OnScrollBarMouseUp(m_bar);
  };
  // Scrolling down folds only while the page's own top bar is hidden.
  for (BOOL bHidden : {TRUE, FALSE}) {
    Reset(FALSE);
    m_owner.bTopHidden = bHidden;
    m_list->OnScrollBarEvent(1127);
    EXPECT_EQ(bar.IsFolded(), bHidden) << bHidden;
  }
  // Scrolling up unfolds at a bar position of 5 or less.
  CComQIPtr<IPwScrollView> spView(m_view);
  for (LONG y : {0L, 5L, 6L, 300L}) {
    Reset(TRUE);
    spView->SetScrollPos(0, y);
    lx::plat::PwLayoutNow();
    LONG nPos = 0;
    m_bar->GetScrollPos(&nPos);
    ASSERT_EQ(nPos, y);
    m_list->OnScrollBarEvent(1125);
    EXPECT_EQ(bar.IsFolded(), y > 5 ? TRUE : FALSE) << y;
  }
  // Dragging: a move folds only while the button is down on the bar; the
  // end of the drag unfolds only then.
  Reset(FALSE);
  m_list->OnScrollBarMouseMove(m_bar);
  EXPECT_FALSE(bar.IsFolded());
  m_list->OnScrollBarMouseDown(m_view);
  m_list->OnScrollBarMouseMove(m_bar);
  EXPECT_FALSE(bar.IsFolded()) << "the button went down elsewhere";
  m_list->OnScrollBarMouseDown(m_bar);
  m_list->OnScrollBarMouseMove(m_bar);
  EXPECT_TRUE(bar.IsFolded());
  m_list->OnScrollBarEvent(1131);
  EXPECT_FALSE(bar.IsFolded());
  bar.SetFolded(TRUE);
  m_list->OnScrollBarMouseUp(m_bar);
  m_list->OnScrollBarEvent(1131);
  EXPECT_TRUE(bar.IsFolded()) << "no drag, no unfolding";
}

// At the bottom: the next page, and the view steps back one pixel unless it
// is at the top or the bar is being dragged.
TEST_F(ChannelListBuiltTest, TheBottomAsksTheNextPageAndStepsBackOnePixel) {
  Build();
  m_list->OnHotFilterButtonClick(L"", L"", L"", L"0", 0);
  Pump();
  CComQIPtr<IPwScrollView> spView(m_view);
  struct Case {
    LONG y;
    bool dragging;
    LONG after;
  };
  // Event 0 is the page's bottom, handed on after the page stepped back.
  const Case cases[] = {{400, false, 399}, {0, false, 0}, {400, true, 400}};
  for (int nEvent : {1133, 0}) {
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << " " << c.dragging);
    spView->SetScrollPos(0, c.y);
    lx::plat::PwLayoutNow();
    if (c.dragging) m_list->OnScrollBarMouseDown(m_bar);
    const int nPage = m_list->GetResultPanel().GetPageIndex();
    m_list->OnScrollBarEvent(nEvent);
    Pump();
    m_list->OnScrollBarMouseUp(m_bar);
    POINT pt{};
    spView->GetScrollPos(&pt);
    EXPECT_EQ(pt.y, nEvent == 0 ? c.y : c.after) << nEvent;
    EXPECT_EQ(m_list->GetResultPanel().GetPageIndex(), nPage + 1);
    EXPECT_EQ(lx::plat::FilterContentRequests().back().nPage, nPage + 1);
  }
  }
}

// The wheel: a null record is refused; over a list shorter than the view
// (no scroll bar) it brings in pages while the page index is 2 or less.
TEST_F(ChannelListBuiltTest, TheWheelOverAShortListPagesOnlyUpToTheFourthPage) {
  Build();
  EXPECT_EQ(m_list->OnPageMouseWheel(nullptr, nullptr), static_cast<HRESULT>(0x80004003));
  m_list->OnHotFilterButtonClick(L"", L"", L"", L"0", 0);
  Pump();
  m_bar->SetHidden(TRUE);
  tagBaseArg arg{};
  arg.uMsg = 104;
  arg.nParam1 = -120;
  ASSERT_LE(m_list->GetResultPanel().GetPageIndex(), 2);
  size_t nRequests = lx::plat::FilterContentRequests().size();
  EXPECT_EQ(m_list->OnPageMouseWheel(m_panel, &arg), S_OK);
  Pump();
  EXPECT_GT(lx::plat::FilterContentRequests().size(), nRequests) << "index 2 or less: the next page";
  for (int i = 0; i < 5 && m_list->GetResultPanel().GetPageIndex() < 3; ++i) {
    m_list->OnScrollBarEvent(0);
    Pump();
  }
  ASSERT_EQ(m_list->GetResultPanel().GetPageIndex(), 3);
  ASSERT_FALSE(m_list->IsResultAtEnd());
  nRequests = lx::plat::FilterContentRequests().size();
  EXPECT_EQ(m_list->OnPageMouseWheel(m_panel, &arg), S_OK);
  Pump();
  EXPECT_EQ(lx::plat::FilterContentRequests().size(), nRequests) << "past index 2 the wheel asks nothing";
  // Turned up, it asks nothing either.
  arg.nParam1 = 120;
  EXPECT_EQ(m_list->OnPageMouseWheel(m_panel, &arg), S_OK);
  Pump();
  EXPECT_EQ(lx::plat::FilterContentRequests().size(), nRequests);
}

// Size changes: the root's relays the column count, the scroll panel's
// shows the scroll bar again; each closes the brief window; others do
// nothing.
TEST_F(ChannelListBuiltTest, SizeChangesCloseTheBriefWindowAndFollowTheWidth) {
  Build();
  SIZE sz{};
  struct Case {
    const char* name;
    IPwElement* element;
    INT_PTR width;
    int closes;
    int columns;
  };
  m_bar->SetHidden(TRUE);
  const Case cases[] = {
      {"the root at 1000", m_list->GetElement(), 1000, 1, 5},
      {"the page's scroll panel", m_panel, 1600, 1, 5},
      {"the filter bar", m_list->GetFilterPanel().GetElement(), 1600, 1, 5},
      {"another element", m_view, 1600, 0, 5},
      {"the root at 1700", m_list->GetElement(), 1700, 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int nCloses = m_list->GetBriefCloses();
    tagBaseArg arg{};
    arg.uMsg = 1101;
    arg.nParam1 = c.width;
    m_list->OnPageSizeChanged(c.element, &arg);
    if (c.closes == 0)
      EXPECT_EQ(m_list->GetBriefCloses(), nCloses);
    else
      EXPECT_GE(m_list->GetBriefCloses() - nCloses, c.closes);
    EXPECT_EQ(m_list->GetColumnCount(), c.columns);
    m_list->GetElement()->GetSize(&sz);
    EXPECT_EQ(sz.cx, 1200) << "the root is the column's to size";
  }
  BOOL bHidden = TRUE;
  m_bar->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden) << "the 3000-pixel panel is higher than the view";
  const int nCloses = m_list->GetBriefCloses();
  m_list->OnPageSizeChanged(m_list->GetElement(), nullptr);
  EXPECT_EQ(m_list->GetBriefCloses(), nCloses);
}

// The framework tells a size change only to the element that changed: the
// list hears its own root and filter bar change, and the page's scroll panel.
TEST_F(ChannelListBuiltTest, TheFrameworksSizeChangesOfTheRootAndTheBarReachTheList) {
  Build();
  lx::plat::PwLayoutNow();
  struct Case {
    const char* what;
    IPwElement* pElement;
    LONG cx, cy;
  };
  const Case cases[] = {
      {"root", m_list->GetElement(), 1000, 900},
      {"filter bar", m_list->GetFilterPanel().GetElement(), 1100, 300},
      {"scroll panel", m_panel, 1220, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int nCloses = m_list->GetBriefCloses();
    c.pElement->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
    c.pElement->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
    c.pElement->SetSize(c.cx, c.cy);
    lx::plat::PwLayoutNow();
    EXPECT_GT(m_list->GetBriefCloses(), nCloses);
  }
}

// The height the column gives the list: its shown options, the results 26
// down, growing with each page (the page scrolls them, nothing is cut).
TEST_F(ChannelListBuiltTest, TheContentHeightFollowsTheOptionsAndTheResults) {
  BuildShownWithResults();
  const auto& spGrid = m_list->GetResultPanel().GetMoviesControls();
  ASSERT_TRUE(spGrid);
  SIZE szDock{};
  m_list->GetFilterOptionDockPanel()->GetSize(&szDock);
  ASSERT_GT(szDock.cy, 0);
  const int nFirst = m_list->GetContentHeight();
  EXPECT_EQ(nFirst, szDock.cy + 26 + spGrid->GetFrameSize().cy);
  EXPECT_GT(spGrid->GetFrameSize().cy, 0);
  m_list->OnScrollBarEvent(1133);
  Pump();
  lx::plat::PwLayoutNow();
  EXPECT_GT(m_list->GetContentHeight(), nFirst) << "the next page adds rows";
  // Hidden options (the page's bar stands in) leave their height out.
  const int nWith = m_list->GetContentHeight();
  m_list->ShowFilterOptions(FALSE);
  EXPECT_EQ(m_list->GetContentHeight(), nWith - szDock.cy);
  m_list.reset();
}

// The list's own calls that only pass on to its result panel and filter
// bar: nothing before the result panel is made, then the panel's answers.
TEST_F(ChannelListBuiltTest, TheResultAndBarCallsPassOn) {
  Build();
  EXPECT_EQ(m_list->GetResultStyle(), 0);
  EXPECT_FALSE(m_list->IsStateViewShown());
  m_list->RefreshResult();
  m_list->TrySwitchRefreshList();
  Pump();
  EXPECT_TRUE(lx::plat::FilterContentRequests().empty()) << "no result panel, nothing asked";

  m_list->OnHotFilterButtonClick(L"历史", L"type", L"2", L"0", 0);
  Pump();
  EXPECT_EQ(m_list->GetResultStyle(), 2) << "doco shows tall posters";
  EXPECT_FALSE(m_list->IsStateViewShown());
  struct Case {
    const char* name;
    std::function<void()> call;
    bool asks;
  };
  const Case cases[] = {
      {"refresh", [&] { m_list->RefreshResult(); }, true},
      {"switch back soon after", [&] { m_list->TrySwitchRefreshList(); }, false},
      {"switch back after the interval",
       [&] {
         lx::plat::UiLoop::Instance().Advance(900001);
         Pump();
         m_list->TrySwitchRefreshList();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pump();
    const size_t nBefore = lx::plat::FilterContentRequests().size();
    c.call();
    Pump();
    const auto requests = lx::plat::FilterContentRequests();
    if (!c.asks) {
      EXPECT_EQ(requests.size(), nBefore);
      continue;
    }
    // Page 0 again (the view may fill up with more after it).
    ASSERT_GT(requests.size(), nBefore);
    EXPECT_EQ(requests[nBefore].nPage, 0);
    EXPECT_NE(requests[nBefore].query.find(L"type=2"), std::wstring::npos) << lx::WideToUtf8(requests[nBefore].query);
  }

  // A choice nothing matches shows the state view.
  m_list->OnHotFilterButtonClick(L"日本", L"area", L"99", L"0", 0);
  Pump();
  FilterMap values;
  values[CComBSTR(L"area")] = CComBSTR(L"99");
  FilterMap names = values;
  m_list->FocusFilterButtons(values, names);
  Pump();
  EXPECT_TRUE(m_list->IsStateViewShown());

  // The bar fixes the rows a hot filter names: they hide.
  auto RowHidden = [&](const wchar_t* szFilter) {
    // A row carries its filter's name with a closing ";".
    for (const lx::testing::FilterRow& row : lx::testing::FilterRowsOf(m_list->GetElement()))
      if (row.name == std::wstring(szFilter) + L";") return row.hidden;
    ADD_FAILURE() << "no row " << lx::WideToUtf8(szFilter);
    return false;
  };
  ASSERT_FALSE(RowHidden(L"area"));
  m_list->SelectHotFilter(L"日本", SysAllocString(L"area;"), SysAllocString(L"8"), 0);
  EXPECT_TRUE(RowHidden(L"area"));
  EXPECT_FALSE(RowHidden(L"type"));
}

// The column's card reset reaches the grid with its first and last values
// (its second is not the list's): the last keeps the cards from asking
// again for pictures they lack.
TEST_F(ChannelListBuiltTest, TheColumnsCardResetPassesItsFirstAndLastValues) {
  std::string items = kDocoList;
  for (int i = 0; i < 40; ++i) {
    // Not an http address: refused, so the card keeps waiting for it.
    const std::string url = "x://d" + std::to_string(i);
    items += std::string(i ? "," : "") + R"({"cid": "d)" + std::to_string(i) + R"(", "title": "纪录)" +
             std::to_string(i) + R"(", "pic_640_360": ")" + url + R"(", "pic496x280": ")" + url +
             R"(", "icon": ")" + url + R"(", "new_pic_lt_hz": ")" + url + R"(", "filter": {"type": "2"}})";
  }
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"doco", items + "]}"));
  BuildShownWithResults();
  ASSERT_FALSE(m_list->GetResultPanel().GetMoviesControls()->GetCards().empty());
  lx::plat::SetPictureRequestRecording(false);
  lx::plat::SetPictureRequestRecording(true);
  CChannelListControls* pContent = m_list.get();
  pContent->ResetCards(TRUE, FALSE, FALSE, TRUE);
  Pump();
  EXPECT_TRUE(lx::plat::PictureRequests().empty()) << "the last value set: no picture asked again";
  pContent->ResetCards(TRUE, FALSE, TRUE, FALSE);
  Pump();
  EXPECT_FALSE(lx::plat::PictureRequests().empty()) << "the last value clear: the cards ask again";
  // The list's own card update passes its two values on as they are.
  lx::plat::SetPictureRequestRecording(false);
  lx::plat::SetPictureRequestRecording(true);
  m_list->UpdateVisibleCards(FALSE, TRUE);
  Pump();
  EXPECT_TRUE(lx::plat::PictureRequests().empty()) << "UpdateVisibleCards with the card flag set";
  m_list->UpdateVisibleCards(TRUE, FALSE);
  Pump();
  EXPECT_FALSE(lx::plat::PictureRequests().empty()) << "UpdateVisibleCards with the card flag clear";
  m_list.reset();
}

// Every column count is laid out as given, none too: the grid follows it.
TEST_F(ChannelListBuiltTest, LayoutTakesTheCountItIsGiven) {
  BuildShownWithResults();
  const auto& spGrid = m_list->GetResultPanel().GetMoviesControls();
  ASSERT_TRUE(spGrid);
  for (int n : {5, 0, 4}) {
    SCOPED_TRACE(n);
    m_list->Layout(n);
    Pump();
    EXPECT_EQ(spGrid->GetColumns(), n);
  }
  m_list.reset();
}

// The result panel made after the list was laid out for eight columns.
TEST_F(ChannelListBuiltTest, TheResultsMadeLaterTakeTheListsColumnCount) {
  m_list = std::make_unique<CChannelListControls>(&m_owner, &m_shownColumn);
  m_list->SetScrollView(CComQIPtr<IPwScrollView>(m_view));
  m_list->SetScrollPanel(CComQIPtr<IPwStackPanel>(m_panel));
  m_list->SetScrollBar(m_bar);
  Build();
  m_list->SetColumnCountFromWidth(1600);
  ASSERT_EQ(m_list->GetColumnCount(), 8);
  m_list->OnHotFilterButtonClick(L"", L"", L"", L"0", 0);
  Pump();
  lx::plat::PwLayoutNow();
  const auto& spGrid = m_list->GetResultPanel().GetMoviesControls();
  ASSERT_TRUE(spGrid);
  EXPECT_EQ(spGrid->GetColumns(), 8);
  m_list.reset();
}

// The name text of the filter bar shows what the list is given.
TEST_F(ChannelListBuiltTest, TheNameTextShowsInTheFilterBar) {
  Build();
  CComPtr<IPwElement> spName;
  ASSERT_TRUE(SUCCEEDED(m_list->GetElement()->FindChild(L"nametext", &spName)) && spName);
  m_list->SetNameText(L"纪录片");
  CComBSTR bstrText;
  CComQIPtr<IPwFrame>(spName)->GetText(&bstrText);
  EXPECT_STREQ(bstrText.m_str ? bstrText.m_str : L"", L"纪录片");
  EXPECT_FALSE(Hidden(spName));
}

// The result panel's reports reach the column and the bar.
TEST_F(ChannelListBuiltTest, ResultStatesReachTheColumn) {
  Build();
  m_owner.log.clear();
  m_list->SetResultTotal(95);
  m_list->ShowResultState(CComBSTR(L"已经到底了"), 700, 1);
  m_list->ShowResultState(CComBSTR(L"没有了"), 700, 0);
  m_list->ShowUpdatingTip(1);
  m_list->ShowUpdatingTip(0);
  m_list->OnResultEmpty(TRUE);
  m_list->OnFilterSelectionSync(SysAllocString(L"doco"), FALSE);
  EXPECT_EQ((std::vector<std::wstring>{L"total 95", L"top tip 已经到底了", L"tip 没有了", L"top loading 正在努力更新中...",
                                       L"loading 正在努力更新中...", L"end 1",
                                       L"sync 0 doco 0"}),
            m_owner.log);
  EXPECT_EQ(m_list->GetFilterPanelSize().cy, m_list->GetFilterPanelHeight());
  EXPECT_GT(m_list->GetFilterPanelHeight(), 0);
}

// What the list asks of the page goes through the column's callback: the
// filter bar's option notice, the page's scroll frame height and tab; the
// list's own callback is not asked, and without a column the answers are
// empty.
TEST_F(ChannelListBuiltTest, PageQuestionsGoThroughTheColumn) {
  struct PageColumn : lx::testing::FakeColumnCallBack {
    void OnFilterPanelNotify(int n) override { notices.push_back(n); }
    int GetScrollFrameHeight() override { return 640; }
    CString GetCurTabText() override { return L"历史"; }
    int GetCurTabIndex() override { return 3; }
    std::vector<int> notices;
  } column;
  m_list = std::make_unique<CChannelListControls>(&m_owner, &column);
  m_owner.log.clear();
  m_list->OnFilterPanelNotify(0);
  IChannelPageCallBack* pAnswers = m_list->GetPageAnswers();
  pAnswers->AdjustScrollViewForTopFilter(true);
  EXPECT_EQ((std::vector<int>{0, 1}), column.notices);
  EXPECT_EQ(pAnswers->GetChannelScrollFrameHeight(), 640);
  EXPECT_EQ(std::wstring(pAnswers->GetHotFilterTabText().GetString()), L"历史");
  EXPECT_EQ(pAnswers->GetHotFilterTabIndex(), 3);
  EXPECT_TRUE(m_owner.log.empty());
  CChannelListControls bare(&m_owner, nullptr);
  bare.OnFilterPanelNotify(0);
  EXPECT_EQ(bare.GetPageAnswers()->GetChannelScrollFrameHeight(), 0);
  EXPECT_EQ(bare.GetPageAnswers()->GetHotFilterTabText(), CString());
  EXPECT_EQ(bare.GetPageAnswers()->GetHotFilterTabIndex(), 0);
}

}  // namespace

namespace {

// Create asks for the data manager each time: without it the list is not
// made (its root stays bound), even after the manager was found once, and
// the filter bar asks for nothing.
TEST_F(ChannelListBuiltTest, CreateWithoutTheDataManagerFails) {
  ASSERT_TRUE(GetDromelInstance()) << "found once before";
  auto& registry = lx::com::ClassRegistry::Instance();
  registry.SetClassAbsent(kDromelModuleName, CLSID_DromelDataManager, true);
  const BOOL bOk = m_list->Create(m_column, L"doco", L"");
  registry.SetClassAbsent(kDromelModuleName, CLSID_DromelDataManager, false);
  EXPECT_FALSE(bOk);
  EXPECT_NE(m_list->GetElement(), nullptr) << "what was built stays";
  EXPECT_FALSE(m_list->GetFilterPanel().GetElement());
  Pump();
  EXPECT_TRUE(lx::plat::FilterContentRequests().empty());
}

}  // namespace
