// The top filter bar: its own filter panel for the page's channel, hot-filter
// clicks (paired names and ids, a click before the definitions, no names),
// the list's selection mirrored, fold notices only after the column first
// folds it, the result count, the dock panel's sizes and what it tells the
// column panel.
#include "Filters/TopFilterControls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "dromel/DromelDataManager.h"
#include "dromel/ChannelData.h"
#include "lumenkit/FilterContentModel.h"
#include "pw/PwRichText.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "Filters/FilterDataHelper.h"
#include "Filters/FilterPanelSupport.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/ParentFrameFixture.h"

namespace {

std::wstring W(BSTR b) { return std::wstring(lx::com::BstrView(b)); }

class Column : public IChannelListControlCallback {
 public:
  RECT GetScrollPanelRect() override { return RECT{}; }
  RECT GetScrollViewRect() override { return RECT{}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return {}; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
  void OnFilterFolded(BOOL b) override { log.push_back(L"folded " + std::to_wstring(b)); }
  void OnFocusFilterButton(FilterMap* v, FilterMap*) override {
    std::wstring s = L"selection";
    for (const auto& [k, x] : *v) s += L" " + W(k) + L"=" + W(x);
    log.push_back(s);
  }
  void OnFilterValueChanged(int n, const CString& t, int r) override {
    log.push_back(L"data " + std::to_wstring(n) + L" " + t.GetString() + L" " + std::to_wstring(r));
  }
  std::vector<std::wstring> log;
};

const char* kDefs = R"({"definitions": {"rows": [
  {"id": "sort", "caption": "排序", "default": "1", "options": [{"id": "1", "caption": "最热"}, {"id": "2", "caption": "最新"}]},
  {"id": "genre", "caption": "类型", "options": [{"id": "-1", "caption": "全部"}, {"id": "12", "caption": "剧情"}]},
  {"id": "era", "caption": "年代", "options": [{"id": "-1", "caption": "全部"}, {"id": "7", "caption": "2020"}]},
  {"id": "area", "caption": "地区", "options": [{"id": "-1", "caption": "全部"}, {"id": "5", "caption": "内地"}]}]}})";

class TopFilterControlsTest : public lx::testing::ParentFrameFixture {
 protected:
  TopFilterControlsTest() : ParentFrameFixture(1280, 800, Styles::kNone) {}
  void SetUp() override {
    ParentFrameFixture::SetUp();
    lx::plat::SetChannelAttribute(L"films", L"sourcetype", L"1");
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"films", kDefs));
    m_bar = std::make_unique<CTopFilterControls>(&m_column);
    ASSERT_TRUE(m_bar->CreateFrame(m_parent, L"films"));
  }
  void TearDown() override {
    m_bar.reset();
    ParentFrameFixture::TearDown();
  }
  static void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }
  std::wstring Chosen() {
    std::wstring s;
    for (const auto& e : m_bar->GetFilterPanel().GetOptionEntries()) {
      BOOL b = FALSE;
      e.spButton->GetChecked(&b);
      if (b) s += (s.empty() ? L"" : L",") + W(e.bstrFilterName) + L"=" + W(e.bstrValue);
    }
    return s;
  }
  void Click(const wchar_t* label, const wchar_t* names, const wchar_t* ids) {
    m_bar->OnHotFilterButtonClick(SysAllocString(label), SysAllocString(names), SysAllocString(ids),
                                  SysAllocString(L"0"), 0);
  }
  CComPtr<IPwElement> Find(const wchar_t* name) { return lx::testing::FindIn(m_bar->GetElement(), name); }

  Column m_column;
  std::unique_ptr<CTopFilterControls> m_bar;
};

TEST_F(TopFilterControlsTest, AClickBeforeTheDefinitionsWaitsAndTheLastOneIsApplied) {
  EXPECT_FALSE(m_bar->GetFilterPanel().HasFilterRows());
  Click(L"a", L"genre;", L"12;");
  Click(L"b", L"area;", L"5;");
  EXPECT_TRUE(m_bar->IsHotFilterPending());
  Pump();  // the definitions arrive
  EXPECT_FALSE(m_bar->IsHotFilterPending());
  EXPECT_EQ(Chosen(), L"genre=-1,era=-1,area=5");
  EXPECT_EQ(m_column.log, std::vector<std::wstring>{L"data 1 films 1"}) << "the bar's definitions reach the column";
}

TEST_F(TopFilterControlsTest, NamesAndIdsArePairedInOrder) {
  Pump();
  struct Case {
    const char* name;
    const wchar_t* names;
    const wchar_t* ids;
    const wchar_t* chosen;
  };
  const Case kCases[] = {
      {"three separators, one name without an id", L"genre;era area+sort", L"12;7;2", L"genre=12,era=7,area=-1"},
      {"no names focuses nothing", L"", L"", L"genre=-1,era=-1,area=-1"},
      {"an unknown value changes nothing", L"area", L"99", L"genre=-1,era=-1,area=-1"},
      {"names with empty pieces", L";;area;;", L";5;", L"genre=-1,era=-1,area=5"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : m_bar->GetFilterPanel().GetOptionEntries())
      SetOptionButtonLook(e.spButton, W(e.bstrValue) == L"-1");
    Click(L"hot", c.names, c.ids);
    EXPECT_EQ(Chosen(), c.chosen);
  }
  EXPECT_EQ(W(m_bar->GetFilterPanel().GetSortPanel().GetSortValue()), L"1") << "the fourth name had no id";
}

// A multi-level channel: a hot filter's "type" switches the type when the
// panel's rows were built as types, whatever the channel says afterwards.
TEST_F(TopFilterControlsTest, AHotTypeFollowsTheRowsThePanelBuilt) {
  const char* kKids = R"({"definitions": {"default": "t2", "types": [
    {"id": "t1", "caption": "动画", "rows": [{"id": "age", "caption": "年龄", "options": [{"id": "-1", "caption": "全部"},
       {"id": "3", "caption": "3岁"}]}]},
    {"id": "t2", "caption": "儿歌", "rows": [{"id": "lang", "caption": "语言", "options": [{"id": "-1", "caption": "全部"},
       {"id": "zh", "caption": "中文"}]}]}]}})";
  struct Case {
    const char* name;
    const wchar_t* channel;
    const wchar_t* mulAfterBuild;
  };
  const Case kCases[] = {
      {"the channel unchanged", L"kids", L"1"},
      {"the channel no longer multi-level", L"kids2", L""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetChannelAttribute(c.channel, L"mulfilter", L"1");
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(c.channel, kKids));
    m_bar.reset();
    m_bar = std::make_unique<CTopFilterControls>(&m_column);
    ASSERT_TRUE(m_bar->CreateFrame(m_parent, c.channel));
    Pump();
    ASSERT_EQ(Chosen(), L"type=t2,lang=-1");
    lx::plat::SetChannelAttribute(c.channel, L"mulfilter", c.mulAfterBuild);
    Click(L"hot", L"type;age", L"t1;3");
    EXPECT_EQ(Chosen(), L"type=t1,age=3");
  }
}

TEST_F(TopFilterControlsTest, FoldNoticesWaitForTheColumnsFirstFold) {
  Pump();
  CComPtr<IPwElement> fold = Find(L"stretch_filter_panel");
  ASSERT_TRUE(fold);
  auto press = [&] {
    CComQIPtr<IPwButton> b(fold.p);
    BOOL c = FALSE;
    b->GetChecked(&c);
    b->SetChecked(!c);
    CComQIPtr<IPwEventSupporter>(fold.p)->FireEvent(290, nullptr);
  };
  m_column.log.clear();
  press();
  EXPECT_TRUE(m_column.log.empty()) << "before the first SetFilterFolded";
  m_bar->SetFilterFolded(TRUE);
  EXPECT_TRUE(m_bar->IsFolded());
  lx::plat::PwLayoutNow();
  EXPECT_EQ(lx::testing::SizeOf(m_bar->GetElement()).cy, 38);
  press();
  EXPECT_EQ(m_column.log, std::vector<std::wstring>{L"folded 0"});
  EXPECT_FALSE(m_bar->IsFolded());
}

TEST_F(TopFilterControlsTest, TheSelectionTheCountAndTheDockPanel) {
  Pump();
  m_column.log.clear();
  CComPtr<IPwElement> option;
  for (const auto& e : m_bar->GetFilterPanel().GetOptionEntries())
    if (W(e.bstrFilterName) == L"era" && W(e.bstrValue) == L"7") option = e.spButton.p;
  ASSERT_TRUE(option);
  CComQIPtr<IPwButton>(option.p)->SetChecked(TRUE);
  CComQIPtr<IPwEventSupporter>(option.p)->FireEvent(290, nullptr);
  EXPECT_EQ(m_column.log, std::vector<std::wstring>{L"selection area=-1 era=7 genre=-1 sort=1"});

  FilterMap mirrored;
  mirrored[CComBSTR(L"area")] = CComBSTR(L"5");
  m_bar->FocusFilterButton(mirrored, 0);
  EXPECT_EQ(Chosen(), L"genre=-1,era=7,area=5");

  m_bar->SetResultCount(95);
  CComQIPtr<IPwRichTextRuns> runs(Find(L"FilterResultRichStatic").p);
  ASSERT_TRUE(runs);
  PwTextRun run;
  runs->GetTextRun(1, &run);
  EXPECT_EQ(run.text, L"95");
  EXPECT_EQ(run.normal, 0xFFFF5C38u);

  // Shown over a page of n columns (its frame n x 200 + 191 wide, as at a
  // 1366 window with five), the folded dark row ends where the page's
  // hot-category bar ends, to the pixel its centring leaves: that bar is
  // n x 200 wide, centred in the frame, its inner frame centred in it with a
  // right margin of 27 at four columns and 25 otherwise, and 20 in from the
  // left of that.
  CComPtr<IPwElement> dock = Find(L"FilterOptionDockPanel");
  m_bar->ShowBar(TRUE);
  for (int n : {4, 5, 6, 8}) {
    SCOPED_TRACE(n);
    const LONG cxFrame = n * 200 + 191;
    m_parent->SetSize(cxFrame, 800);
    m_bar->SetFilterFolded(TRUE);
    m_bar->Layout(n);
    const LONG nHotRight = (cxFrame - n * 200) / 2 - (n == 4 ? 27 : 25) / 2 + n * 200;
    const lx::testing::ElementSpan row = lx::testing::SpanWithin(dock, m_parent);
    EXPECT_EQ(lx::testing::MarginOf(dock).right, n == 4 ? 9 : 8);
    EXPECT_EQ(row.right - row.left, n * 200 - 10 - (n == 4 ? 9 : 8));
    EXPECT_LE(std::abs(row.right - nHotRight), 1) << row.right << " against " << nHotRight;
  }
  for (const auto& [height, tall] : {std::pair<LONG, BOOL>{60, FALSE}, {61, TRUE}}) {
    dock->SetSize(800, height);
    lx::plat::PwLayoutNow();
    EXPECT_EQ(m_bar->IsFilterOptionPanelTall(), tall) << height;
  }
}

// Sends a wheel turn to the element; true when someone consumed it.
bool Wheel(IPwElement* p) {
  CComQIPtr<IPwMessageSupporter> sup(p);
  tagBaseArg arg;
  arg.uMsg = 104;
  arg.nParam1 = -120;
  BOOL handled = FALSE;
  LRESULT result = 0;
  if (sup) sup->SendPwMessage(&arg, &handled, &result);
  return handled != FALSE;
}

// Destroy cuts the bar off from its elements' messages, its panel, its
// column and its dock panel; the rest it holds (the result line among them)
// stays until the bar goes, and a bar deleted without Destroy leaves no
// handler behind on a root someone still holds.
TEST_F(TopFilterControlsTest, DestroyCutsTheBarOffAndTheBarKeepsTheRestUntilItGoes) {
  Pump();
  CComPtr<IPwElement> root = m_bar->GetElement();
  CComPtr<IPwElement> dock = Find(L"FilterOptionDockPanel");
  ASSERT_TRUE(root && dock);
  EXPECT_TRUE(Wheel(root)) << "a live bar takes the wheel over its root";

  m_bar->Destroy();
  EXPECT_FALSE(Wheel(root));
  EXPECT_EQ(m_bar->GetCallback(), nullptr);
  CComPtr<IPwElement> dockParent;
  dock->GetParent(&dockParent);
  EXPECT_FALSE(dockParent) << "the dock panel left its parent";

  m_bar->SetResultCount(42);
  CComQIPtr<IPwRichTextRuns> runs(lx::testing::FindIn(root, L"FilterResultRichStatic").p);
  ASSERT_TRUE(runs);
  PwTextRun run;
  runs->GetTextRun(1, &run);
  EXPECT_EQ(run.text, L"42") << "the result line is the bar's until it goes";

  m_bar.reset();
  EXPECT_FALSE(Wheel(root));

  auto other = std::make_unique<CTopFilterControls>(&m_column);
  ASSERT_TRUE(other->CreateFrame(m_parent, L"films"));
  Pump();
  CComPtr<IPwElement> otherRoot = other->GetElement();
  EXPECT_TRUE(Wheel(otherRoot));
  other.reset();
  EXPECT_FALSE(Wheel(otherRoot)) << "a bar deleted without Destroy answers nothing";
}

}  // namespace

namespace {

// The bar, the filter panel and its data helper each ask the data manager
// for its own interface: the filter data is taken from that object.
TEST_F(TopFilterControlsTest, TheDataManagerIsAskedForItsOwnInterface) {
  struct Case {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"the bar's presence check", [&] { CTopFilterControls(&m_column).CreateFrame(m_parent, L"films"); }},
      {"the panel's definition list", [] { GetChannelFilterList(CComBSTR(L"films")); }},
      {"the data helper's filter data source", [] { CFilterDataHelper helper(nullptr); }},
  };
  auto& registry = lx::com::ClassRegistry::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    registry.ClearRequests();
    c.act();
    int n = 0;
    for (const auto& r : registry.Requests()) {
      if (!(r.clsid == CLSID_DromelDataManager)) continue;
      ++n;
      EXPECT_TRUE(r.iid == __uuidof(IDromelDataManager));
    }
    EXPECT_GT(n, 0);
  }
  EXPECT_TRUE(GetFilterTreeRoot()) << "the filter data is reached from the manager";
}

}  // namespace
