// The filter panel: rows built from the channel's definitions (titles, the
// checked defaults, the type rows of a split channel), the selection handed
// out (maps, query), focusing, the channel's fixed rows and hot filters, the
// event sequences with their callback order and reports (option, chosen
// again, type row, tag close, sort, fold), the tags row, the sort row, the
// layout margins and the load-failed frame.
#include "Filters/FilterPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "dromel/ChannelData.h"
#include "dromel/FilterData.h"
#include "lumenkit/FilterContentModel.h"
#include "lumenkit/FilterDefinitionModel.h"
#include "pw/PwRichText.h"
#include "pw/PwUtil.h"
#include "tallow/Statistic.h"
#include "Filters/FilterPanelSupport.h"
#include "Filters/UIChannelListPage.h"
#include "Filters/UIChannelListTopFilter.h"
#include "PosterCards/CardLayoutDump.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/LayoutMaker.h"
#include "StoreTesting/ParentFrameFixture.h"

namespace {

using lx::testing::NameOf;

// Copies the text and leaves the BSTR with whoever holds it, which is why OnFilterSelectionSync
// below still frees its id after using this.
std::wstring W(BSTR b) { return std::wstring(lx::com::BstrView(b)); }

// Writes the pairs in the map's own order, which the expectations show as sorted by key, not in
// the order of the rows. A null map gives "null" and an empty one "", so the two can be told
// apart. A pair with an empty key shows as "=x".
std::wstring MapText(const FilterMap* p) {
  std::wstring s;
  if (!p) return L"null";
  for (const auto& [k, v] : *p) s += (s.empty() ? L"" : L",") + W(k) + L"=" + W(v);
  return s;
}

// All callbacks write into one log, so a test can check the order between different callbacks and
// not just their number. The words differ from the method names: "change" is OnFilterButtonClick,
// "selection" is OnFilterQueryChanged, "complete" is OnFilterSelectionSync and "option" is
// OnFilterPanelNotify.
class Owner : public IFilterPanelCallback {
 public:
  void OnFilterButtonClick(FilterMap* v, FilterMap* t) override { Add(L"change " + MapText(v) + L" | " + MapText(t)); }
  void OnFilterDataReady(FilterMap* v, FilterMap* t) override {
    Add(L"ready " + MapText(v) + L" | " + MapText(t));
  }
  void OnFilterRequestStart() override { Add(L"reset"); }
  void OnFilterFoldChanged(BOOL b) override { Add(b ? L"fold 1" : L"fold 0"); }
  void OnFilterQueryChanged(FilterMap* v, FilterMap* t) override {
    Add(L"selection " + MapText(v) + L" | " + MapText(t));
  }
  // The id belongs to the receiver. It is copied into the log first and freed afterwards; the maps
  // of the other callbacks are only read.
  void OnFilterSelectionSync(BSTR id, BOOL ok) override {
    Add(L"complete " + W(id) + (ok ? L" 1" : L" 0"));
    SysFreeString(id);
  }
  void OnFilterPanelNotify(int n) override { Add(L"option " + std::to_wstring(n)); }
  void Add(const std::wstring& s) { log.push_back(s); }
  std::vector<std::wstring> log;
};

// A single-level channel: genre and era as in the worked example, area, and
// a sort row of five orders.
const char* kDoco = R"({"definitions": {"rows": [
  {"id": "sort", "caption": "排序", "default": "hot", "options": [{"id": "hot", "caption": "最热"},
    {"id": "new", "caption": "最新"}, {"id": "good", "caption": "好评"}, {"id": "a&b", "caption": "四"},
    {"id": "fifth", "caption": "五"}]},
  {"id": "genre", "caption": "类型", "options": [{"id": "-1", "caption": "全部"}, {"id": "12", "caption": "Drama"},
    {"id": "13", "caption": "Comedy"}]},
  {"id": "era", "caption": "年代", "options": [{"id": "-1", "caption": "全部"}, {"id": "7", "caption": "2020"}]},
  {"id": "area", "caption": "地区", "default": "-1", "options": [{"id": "-1", "caption": "全部"},
    {"id": "5", "caption": "内地"}, {"id": "6", "caption": "美国"}]}]}})";

// The default type t2 has no sort row, while t1 has one with a single option. The type tests rely
// on this: switching to t1 changes both the rows and the sort buttons.
const char* kKids = R"({"definitions": {"default": "t2", "types": [
  {"id": "t1", "caption": "动画", "rows": [{"id": "sort", "caption": "排序", "options": [{"id": "n", "caption": "最新"}]},
     {"id": "age", "caption": "年龄", "options": [{"id": "-1", "caption": "全部"}, {"id": "3", "caption": "3岁"}]}]},
  {"id": "t2", "caption": "儿歌", "rows": [{"id": "lang", "caption": "语言", "options": [{"id": "-1", "caption": "全部"},
     {"id": "zh", "caption": "中文"}]}]}]}})";

// A channel whose first row has an empty key.
const char* kBlank = R"({"definitions": {"rows": [
  {"id": "", "caption": "空", "options": [{"id": "-1", "caption": "全部"}, {"id": "1", "caption": "一"}]},
  {"id": "genre", "caption": "类型", "options": [{"id": "-1", "caption": "全部"}, {"id": "12", "caption": "Drama"}]}]}})";

// Runs a real panel on a real layout inside a parent frame. The tests press buttons as a user
// would, then read back the checked options, the tags, the rows, the owner's log and the statistic
// reports.
class FilterPanelTest : public lx::testing::ParentFrameFixture {
 protected:
  FilterPanelTest() : ParentFrameFixture(1280, 800, Styles::kNone) {}
  void SetUp() override {
    ParentFrameFixture::SetUp();
    lx::plat::SetChannelAttribute(L"doco", L"sourcetype", L"1");
    // The text after "&" is a fixed pair, which is why the maps of doco contain pay=1 although no
    // row offers it.
    lx::plat::SetChannelAttribute(L"doco", L"filtername", L"doco&pay=1");
    lx::plat::SetChannelAttribute(L"kids", L"mulfilter", L"1");
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"doco", kDoco));
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"kids", kKids));
    lx::plat::SetChannelAttribute(L"blank", L"sourcetype", L"1");
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"blank", kBlank));
    lx::plat::ClearStatisticReports();
  }
  // The panel was created on the layout's root and the layout on the parent frame, so they go in
  // the reverse order: panel, layout, frame.
  void TearDown() override {
    m_panel.reset();
    m_layout.reset();
    ParentFrameFixture::TearDown();
  }
  static void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }

  // Brings a panel to the state after its first answer: layout, panel, channel, request, pump. The
  // channel must be set before the request, since the request itself names none. The log and the
  // reports are cleared at the end, so a test sees only what its own steps cause.
  CFilterPanel& Open(const wchar_t* szChannel, BOOL bBrowserStyle = FALSE, BOOL bTopStyle = FALSE) {
    m_layout = lx::testing::MakeLayout<ui::UIChannelListTopFilter>();
    EXPECT_TRUE(m_layout->Create(m_parent));
    // The bar of a page of four columns: its dark area 20 in from either side.
    Root()->SetSize(4 * 200 + 20, 0);
    m_panel = std::make_unique<CFilterPanel>(&m_owner);
    m_panel->Create(Root(), CComBSTR(L"FilterOptionPanel"), 4, bBrowserStyle, bTopStyle);
    m_panel->SetChannelId(CComBSTR(szChannel));
    m_panel->RequestFilterData(2, CComBSTR(L""));
    Pump();
    m_owner.log.clear();
    lx::plat::ClearStatisticReports();
    return *m_panel;
  }
  IPwElement* Root() const { return m_layout->GetRoot(); }
  // Searches below the layout's root, so it finds elements outside the panel's own frame too. The
  // result is null when no element has the name.
  CComPtr<IPwElement> Find(const wchar_t* szName) const {
    CComPtr<IPwElement> sp;
    Root()->FindChild(szName, &sp);
    return sp;
  }
  // The pointer is borrowed from the panel's entry, so look the button up again after anything
  // that rebuilds the rows, such as a type click. An unknown option gives null, which Press turns
  // into a failed assertion in Fire.
  IPwButton* Option(const wchar_t* szName, const wchar_t* szValue) const {
    for (const auto& e : m_panel->GetOptionEntries())
      if (W(e.bstrFilterName) == szName && W(e.bstrValue) == szValue) return e.spButton;
    return nullptr;
  }
  // What a pointer click does: the two-state flag flips, then 290.
  static void Press(IPwElement* p) {
    // An element that is no button skips the flip and just gets the event.
    CComQIPtr<IPwButton> spButton(p);
    BOOL bChecked = FALSE;
    if (spButton) {
      spButton->GetChecked(&bChecked);
      spButton->SetChecked(!bChecked);
    }
    // bChecked still holds the state before the flip, so its negation is the new one: pressing an
    // unchecked button sends 1, pressing a checked one sends 0.
    Fire(p, 290, !bChecked ? 1 : 0);
  }
  // Sends the event through the element, so it takes the same way to the panel as a real one. The
  // pump afterwards lets posted work finish, and a test can check the results on its next line.
  static void Fire(IPwElement* p, LONG nEvent, int nFace = 0) {
    CComPtr<IRkData> spData;
    Util::Data::CreateRkData(&spData);
    spData->SetInt(L"nFace", nFace);
    CComQIPtr<IPwEventSupporter> spSupporter(p);
    ASSERT_TRUE(spSupporter);
    spSupporter->FireEvent(nEvent, spData);
    Pump();
  }
  // Reads the checked flag of the option buttons and not a stored selection, so it shows what the
  // user would see. The order is that of the rows, unlike MapText.
  std::wstring Chosen() const {
    std::wstring s;
    for (const auto& e : m_panel->GetOptionEntries()) {
      BOOL b = FALSE;
      e.spButton->GetChecked(&b);
      if (b) s += (s.empty() ? L"" : L",") + W(e.bstrFilterName) + L"=" + W(e.bstrValue);
    }
    return s;
  }
  // The map of option ids, as in "area=5"; Texts gives the captions for the same choice, as in
  // "area=内地".
  std::wstring Values() const {
    FilterMap m;
    m_panel->GetSelectedFilterValues(m);
    return MapText(&m);
  }
  std::wstring Texts() const {
    FilterMap m;
    m_panel->GetSelectedFilterNames(m);
    return MapText(&m);
  }
  // The captions in the order of the tags row. The text sits on a button inside the tag's frame,
  // hence the search below each child.
  std::vector<std::wstring> Tags() const {
    std::vector<std::wstring> out;
    CComPtr<IPwElement> spTags = Find(L"FilterSelectedPanel");
    LONG n = 0;
    spTags->GetChildCount(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> spTag, spButton;
      spTags->GetChildAt(i, &spTag);
      spTag->FindChild(L"SelectFilterBtn", &spButton);
      out.push_back(lx::testing::TextOf(spButton));
    }
    return out;
  }
  // The rows: "key;" of each, with "(hidden)" after a hidden one.
  std::wstring Rows() const {
    std::wstring s;
    CComPtr<IPwElement> spRows = Find(L"FilterTypePanel");
    LONG n = 0;
    spRows->GetChildCount(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> spRow;
      spRows->GetChildAt(i, &spRow);
      CComPtr<IRkData> spData;
      CComBSTR name;
      // The stored name already ends in ";", so nothing is added between the rows. A row with an
      // empty key therefore shows as a lone ";", while a row without the property would show as
      // nothing.
      if (spRow->GetProperties(&spData) == S_OK && spData) spData->GetString(L"filterName", &name, L"");
      BOOL bHidden = FALSE;
      spRow->GetHidden(&bHidden);
      s += W(name) + (bHidden ? L"(hidden)" : L"");
    }
    return s;
  }
  static std::vector<std::wstring> Reports() {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports()) out.push_back(r.Line());
    return out;
  }

  // Members are destroyed in reverse order, so even without TearDown the panel would go before the
  // layout it stands on and before the owner it calls.
  Owner m_owner;
  lx::testing::LayoutPtr m_layout;
  std::unique_ptr<CFilterPanel> m_panel;
};

// Needs no fixture, as these functions work on plain strings and sizes.
TEST(FilterPanelTexts, TitlesTagSizesAndSplitting) {
  struct Title {
    const wchar_t* caption;
    const wchar_t* shown;
  };
  // Two characters get two spaces between them and one behind, three get just the one behind, and
  // one, four or none stay as they are.
  for (const Title& t : {Title{L"类型", L"类  型 "}, Title{L"年代别", L"年代别 "}, Title{L"地", L"地"},
                         Title{L"上映年份", L"上映年份"}, Title{L"", L""}}) {
    EXPECT_EQ(W(PadFilterTitle(CComBSTR(t.caption))), t.shown) << t.caption;
  }
  struct Tag {
    const wchar_t* caption;
    const wchar_t* name;
    LONG width;
  };
  // Starting from a width of 40: area gets 10 more, giving 50. The two captions that begin with a
  // digit get a further 10, so 2020 is 60 wide. A tag of the type row gets 6 less: 44, or 54 with
  // the digit. The height stays 16.
  for (const Tag& t : {Tag{L"内地", L"area", 50}, Tag{L"2020", L"era", 60}, Tag{L"动画", L"type", 44},
                       Tag{L"3岁", L"type", 54}}) {
    const SIZE s = FilterTagTextSize(SIZE{40, 16}, CComBSTR(t.caption), CComBSTR(t.name));
    EXPECT_EQ(s.cx, t.width) << t.caption;
    EXPECT_EQ(s.cy, 16);
  }
  struct Split {
    const wchar_t* text;
    const wchar_t* pieces;
  };
  // Empty pieces are dropped here, wherever they stand. GetFixedFilterNames differs: it keeps
  // them, so "a=1&&b=2" has three names there.
  for (const Split& s : {Split{L"a=1&&b=2&", L"a=1|b=2"}, Split{L"&x", L"x"}, Split{L"", L""}, Split{L"&&", L""},
                         Split{L"one", L"one"}}) {
    std::vector<CComBSTR> v;
    SplitFilterString(CComBSTR(s.text), v);
    std::wstring joined;
    for (const auto& p : v) joined += (joined.empty() ? L"" : L"|") + W(p);
    EXPECT_EQ(joined, s.pieces) << s.text;
  }
}

// Builds the panel by hand instead of through Open, because Open pumps and clears the log, and
// this test needs the log before and after the answer.
TEST_F(FilterPanelTest, RowsFromTheDefinitionsWithTheirDefaultsAndTheReadyCall) {
  m_layout = lx::testing::MakeLayout<ui::UIChannelListTopFilter>();
  ASSERT_TRUE(m_layout->Create(m_parent));
  m_panel = std::make_unique<CFilterPanel>(&m_owner);
  m_panel->Create(Root(), CComBSTR(L"FilterOptionPanel"), 4, FALSE, FALSE);
  m_panel->SetChannelId(CComBSTR(L"doco"));
  m_panel->RequestFilterData(2, CComBSTR(L""));
  EXPECT_TRUE(m_owner.log.empty());
  Pump();
  // No "sort" row; empty defaults check the first option, "-1" its option.
  EXPECT_EQ(Rows(), L"genre;era;area;");
  EXPECT_EQ(Chosen(), L"genre=-1,era=-1,area=-1");
  // The completion comes before the ready call, so the owner hears that the load ended before it
  // gets a selection. Sort and the fixed pair have no caption in the second map: both maps say
  // sort=hot and pay=1.
  EXPECT_EQ(m_owner.log, (std::vector<std::wstring>{
                             L"complete doco 1",
                             L"ready area=-1,era=-1,genre=-1,pay=1,sort=hot | area=全部,era=全部,genre=全部,pay=1,sort=hot"}));
  CComPtr<IPwElement> spRows = Find(L"FilterTypePanel");
  CComPtr<IPwElement> spRow, spTitle;
  // In a row, child 0 is the title and child 1 the panel of its options; other tests rely on the
  // same order.
  spRows->GetChildAt(0, &spRow);
  spRow->GetChildAt(0, &spTitle);
  EXPECT_EQ(lx::testing::TextOf(spTitle), L"类  型 ");
  EXPECT_EQ(W(m_panel->GetSortPanel().GetSortValue()), L"hot");
  EXPECT_TRUE(Tags().empty()) << "all-options make no tags";
}

// What the panel builds, setting by setting: the rows (marker, title, options
// panel, buttons with their looks) and a tag with its close mark
// (tests/Filters/FilterLayouts/FilterPanelRows.golden.txt).
TEST_F(FilterPanelTest, TheBuiltRowsAndTagsMatchTheirDump) {
  // Two choices in different rows, so the dump holds two tags beside the rows.
  Open(L"doco");
  Press(Option(L"area", L"5"));
  Press(Option(L"era", L"7"));
  // The path starts at the source directory, so the test does not depend on the directory it is
  // run from.
  const std::string path = std::string(LX_SOURCE_DIR) + "/tests/Filters/FilterLayouts/FilterPanelRows.golden.txt";
  lx::testing::ExpectGoldenFile(lx::testing::DumpCardLayout(Find(L"m_pFilterFrame")), path);
}

TEST_F(FilterPanelTest, MapsAndQueryOfTheWorkedExampleAndTheFixedPairs) {
  Open(L"doco");
  ASSERT_TRUE(m_panel->FocusFilterButton(CComBSTR(L"genre"), CComBSTR(L"13")));
  EXPECT_EQ(Values(), L"area=-1,era=-1,genre=13,pay=1,sort=hot");
  EXPECT_EQ(Texts(), L"area=全部,era=全部,genre=Comedy,pay=1,sort=hot");
  // The query follows the order of the rows and puts the sort at the end, while the map above is
  // in key order. It also leaves out the fixed pair pay=1, which the maps include.
  EXPECT_EQ(W(m_panel->GetFilterQueryString()), L"genre=13&era=-1&area=-1&sort=hot");
  // Three rows have a checked option, but an option "-1" is not counted as selected, so only
  // Comedy remains.
  ASSERT_EQ(m_panel->GetSelectedOptions().size(), 1u);
  EXPECT_EQ(W(m_panel->GetSelectedOptions()[0].bstrCaption), L"Comedy");

  struct Case {
    const char* name;
    const wchar_t* filtername;
    const wchar_t* values;
    const wchar_t* texts;
  };
  const Case kCases[] = {
      {"empty pieces skipped", L"doco&a=1&&b=2&", L"a=1,area=-1,b=2,era=-1,genre=13,sort=hot",
       L"a=1,area=全部,b=2,era=全部,genre=Comedy,sort=hot"},
      {"a piece without \"=\" has no name", L"doco&x", L"=x,area=-1,era=-1,genre=13,sort=hot",
       L"=x,area=全部,era=全部,genre=Comedy,sort=hot"},
      {"a fixed pair replaces the chosen value and the caption", L"doco&genre=99",
       L"area=-1,era=-1,genre=99,sort=hot", L"area=全部,era=全部,genre=99,sort=hot"},
      {"a fixed sort replaces the sort value", L"doco&sort=x", L"area=-1,era=-1,genre=13,sort=x",
       L"area=全部,era=全部,genre=Comedy,sort=x"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The maps look the attribute up when they are asked, so a new value counts at once without
    // building the rows again. It replaces the old text entirely, which is why pay=1 is gone from
    // the expectations.
    lx::plat::SetChannelAttribute(L"doco", L"filtername", c.filtername);
    EXPECT_EQ(Values(), c.values);
    EXPECT_EQ(Texts(), c.texts);
    EXPECT_EQ(W(m_panel->GetFilterQueryString()), L"genre=13&era=-1&area=-1&sort=hot") << "no fixed pairs";
  }
}

// With no option checked, the query still separates the sort from the empty part before it, so it
// begins with "&". A caller that appends this text to something must expect that.
TEST_F(FilterPanelTest, QueryWithoutOptionsAndWithValuesThatNeedEncoding) {
  Open(L"doco");
  // Takes the checked look away directly, without an event, so the panel neither restores a choice
  // nor tells the owner.
  for (const auto& e : m_panel->GetOptionEntries()) SetOptionButtonLook(e.spButton, false);
  EXPECT_EQ(W(m_panel->GetFilterQueryString()), L"&sort=hot") << "sort alone keeps its leading &";
  m_panel->GetSortPanel().FocusSortButton(CComBSTR(L"sort"), CComBSTR(L"a&b"));
  // The "&" inside the value is written as %26; unencoded, the query would read as a sort of "a"
  // followed by a separate piece "b".
  EXPECT_EQ(W(m_panel->GetFilterQueryString()), L"&sort=a%26b");
  // With one option checked the query begins with it, and the "&" now stands between the two
  // parts.
  SetOptionButtonLook(Option(L"area", L"5"), true);
  EXPECT_EQ(W(m_panel->GetFilterQueryString()), L"area=5&sort=a%26b");
}

TEST_F(FilterPanelTest, FocusFilterButton) {
  Open(L"doco");
  struct Case {
    const char* name;
    const wchar_t* filter;
    const wchar_t* value;
    // Not a sign that something changed: "all" and "sort" return true in these cases, even for a
    // sort value that does not exist, while choosing an option that is already chosen returns
    // false.
    bool result;
    const wchar_t* chosen;
    const wchar_t* sort;
    size_t tags;
  };
  // The cases run on one panel and build on each other, so their order matters: the sort stays
  // "new" from the second case on, and "the same option again" needs the case before it.
  const Case kCases[] = {
      {"all changes nothing", L"all", L"x", true, L"genre=-1,era=-1,area=-1", L"hot", 0},
      {"sort goes to the sort row", L"sort", L"new", true, L"genre=-1,era=-1,area=-1", L"new", 0},
      {"a sort without that option", L"sort", L"none", true, L"genre=-1,era=-1,area=-1", L"new", 0},
      {"an option", L"area", L"5", true, L"genre=-1,era=-1,area=5", L"new", 1},
      {"the same option again", L"area", L"5", false, L"genre=-1,era=-1,area=5", L"new", 1},
      {"another of the row", L"area", L"6", true, L"genre=-1,era=-1,area=6", L"new", 1},
      {"no such option", L"area", L"9", false, L"genre=-1,era=-1,area=6", L"new", 1},
      {"an empty name", L"", L"5", false, L"genre=-1,era=-1,area=6", L"new", 1},
      {"an empty value", L"area", L"", false, L"genre=-1,era=-1,area=6", L"new", 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m_panel->FocusFilterButton(CComBSTR(c.filter), CComBSTR(c.value)), c.result);
    EXPECT_EQ(Chosen(), c.chosen);
    EXPECT_EQ(W(m_panel->GetSortPanel().GetSortValue()), c.sort);
    EXPECT_EQ(Tags().size(), c.tags);
  }
  // Focusing is how the program sets a choice. If it told the owner or sent a report, it would
  // look like a click of the user.
  EXPECT_TRUE(m_owner.log.empty()) << "focusing tells nobody";
  EXPECT_TRUE(Reports().empty());
}

TEST_F(FilterPanelTest, AnOptionClickReportsAndTellsInOrderAndAChosenOneStaysChosen) {
  Open(L"doco");
  // The press checks the button of 5, and the panel takes the look from the row's former choice,
  // so one option stays checked in each row.
  Press(Option(L"area", L"5"));
  EXPECT_EQ(Chosen(), L"genre=-1,era=-1,area=5");
  const std::wstring v = L"area=5,era=-1,genre=-1,pay=1,sort=hot | area=内地,era=全部,genre=全部,pay=1,sort=hot";
  // The order is fixed: the notification, then the selection, then the change. The last two carry
  // the same pair of maps.
  EXPECT_EQ(m_owner.log, (std::vector<std::wstring>{L"option 0", L"selection " + v, L"change " + v}));
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  // Only this part of the line is looked for; what stands before it is left open. It holds the
  // page, the channel, "label_" with the row's key, and the caption.
  EXPECT_NE(reports[0].find(L"|channel_list_page|doco|label_area|内地|click|doco"), std::wstring::npos) << reports[0];
  EXPECT_EQ(Tags(), std::vector<std::wstring>{L"内地"});

  m_owner.log.clear();
  lx::plat::ClearStatisticReports();
  // The press flips the chosen button to unchecked, and the panel checks it again. The owner and
  // the reports hear nothing, since the selection has not changed.
  Press(Option(L"area", L"5"));
  EXPECT_EQ(Chosen(), L"genre=-1,era=-1,area=5") << "clicking the chosen option keeps it";
  EXPECT_TRUE(m_owner.log.empty());
  EXPECT_TRUE(Reports().empty());
}

// A checked button that is none of the rows' options: no report and no look
// changes, but the unchanged selection is told as after any click.
TEST_F(FilterPanelTest, AClickOnAButtonOutsideTheRowsTellsTheSelectionUnchanged) {
  Open(L"doco");
  Press(Option(L"area", L"5"));
  m_owner.log.clear();
  lx::plat::ClearStatisticReports();
  CComPtr<IPwButton> spStray;
  // Created straight under the root, so it is a working button that has no entry among the panel's
  // options.
  ASSERT_TRUE(CreatePwObject<IPwButton>(&spStray));
  ASSERT_EQ(spStray->Create(Root(), nullptr), S_OK);
  spStray->SetCheckable(TRUE);
  spStray->SetChecked(TRUE);
  // The event is handed directly to the panel, and without data, so the panel has to take the
  // state from the button itself.
  EXPECT_EQ(m_panel->OnPwEvent(290, spStray, nullptr), S_OK);
  Pump();
  EXPECT_EQ(Chosen(), L"genre=-1,era=-1,area=5");
  const std::wstring v = L"area=5,era=-1,genre=-1,pay=1,sort=hot | area=内地,era=全部,genre=全部,pay=1,sort=hot";
  EXPECT_EQ(m_owner.log, (std::vector<std::wstring>{L"option 0", L"selection " + v, L"change " + v}));
  EXPECT_TRUE(Reports().empty());
  // An unchecked one only takes the chosen look back.
  m_owner.log.clear();
  spStray->SetChecked(FALSE);
  m_panel->OnPwEvent(290, spStray, nullptr);
  Pump();
  BOOL bChecked = FALSE;
  spStray->GetChecked(&bChecked);
  EXPECT_TRUE(bChecked);
  EXPECT_TRUE(m_owner.log.empty());
  // The test created this element, so the test also removes it.
  spStray->Destroy();
}

TEST_F(FilterPanelTest, ATagCloseFallsBackToTheAllOptionAndTheHoverChangesTheMark) {
  Open(L"doco");
  Press(Option(L"area", L"6"));
  Press(Option(L"era", L"7"));
  // The tags follow the rows, not the clicks: area was pressed first, but era stands above it, so
  // 2020 comes first.
  EXPECT_EQ(Tags(), (std::vector<std::wstring>{L"2020", L"美国"}));
  auto marks = m_panel->GetTagCloseMarks();
  ASSERT_EQ(marks.size(), 2u);
  // Here 4103 brings the hover image, 4104 the ordinary one, and 4105 further down closes the tag.
  // The marks stand in the order of the tags, so marks[1] belongs to 美国.
  Fire(marks[1], 4103);
  EXPECT_EQ(lx::testing::ImageOf(marks[1]), L"@lumenkitres:FilterList\\close_hover.svg");
  Fire(marks[1], 4104);
  EXPECT_EQ(lx::testing::ImageOf(marks[1]), L"@lumenkitres:FilterList\\close_nomral.svg");
  m_owner.log.clear();
  lx::plat::ClearStatisticReports();
  Fire(marks[1], 4105);
  // Closing removes one choice: area goes back to its option "-1", while the choice in era and its
  // tag stay.
  EXPECT_EQ(Chosen(), L"genre=-1,era=7,area=-1");
  EXPECT_EQ(Tags(), std::vector<std::wstring>{L"2020"});
  const std::wstring v = L"area=-1,era=7,genre=-1,pay=1,sort=hot | area=全部,era=2020,genre=全部,pay=1,sort=hot";
  // The same three calls in the same order as for a click on an option, so an owner need not tell
  // the two apart.
  EXPECT_EQ(m_owner.log, (std::vector<std::wstring>{L"option 0", L"selection " + v, L"change " + v}));
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1u);
  // The report of a close names no row, so the field between the channel and the text is empty.
  EXPECT_NE(reports[0].find(L"|channel_list_page|doco||删除标签|click|doco"), std::wstring::npos) << reports[0];
}

TEST_F(FilterPanelTest, TagsLeaveOutFixedChoicesAndAKeptHotFilterOfOneFilter) {
  Open(L"doco");
  Press(Option(L"area", L"5"));
  Press(Option(L"genre", L"12"));
  EXPECT_EQ(Tags(), (std::vector<std::wstring>{L"Drama", L"内地"}));
  struct Case {
    const char* name;
    const wchar_t* filtername;
    const wchar_t* hotNames;
    const wchar_t* hotIds;
    std::vector<std::wstring> tags;
  };
  // The names and ids of a hot filter are lists with ";" behind each entry, matched by position. A
  // tag is left out when the hot filter has just one filter and its value is the chosen one; with
  // value 6 kept and 5 chosen, the tag stays.
  const Case kCases[] = {
      {"fixed by the channel", L"doco&area=5", L"", L"", {L"Drama"}},
      {"a hot filter of one filter", L"doco", L"area;", L"5;", {L"Drama"}},
      {"a hot filter of two filters", L"doco", L"area;genre;", L"5;12;", {L"Drama", L"内地"}},
      {"a hot filter of another value", L"doco", L"area;", L"6;", {L"Drama", L"内地"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetChannelAttribute(L"doco", L"filtername", c.filtername);
    m_panel->SetHotFilter(CComBSTR(L"label"), CComBSTR(c.hotNames), CComBSTR(c.hotIds));
    // Option 5 is already chosen, and pressing it again would change nothing. Going by way of 6
    // makes the panel build the tags anew under the setting of this case.
    Press(Option(L"area", L"6"));
    Press(Option(L"area", L"5"));
    EXPECT_EQ(Tags(), c.tags);
  }
}

// A channel without fixed pairs has one empty fixed name: a choice of a row
// with an empty key is fixed and gets no tag.
TEST_F(FilterPanelTest, AnEmptyFixedNameFixesTheChoicesOfARowWithAnEmptyKey) {
  struct Case {
    const char* name;
    const wchar_t* filtername;
    std::vector<std::wstring> tags;
  };
  // The third case is the counterpart of the first two: the only fixed name is genre, so the
  // choice under the empty key gets its tag and Drama loses the one it had.
  const Case kCases[] = {
      {"no fixed pairs", L"", {L"Drama"}},
      {"a piece without a name", L"blank&x", {L"Drama"}},
      {"fixed pairs of another row", L"blank&genre=12", {L"一"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetChannelAttribute(L"blank", L"filtername", c.filtername);
    // Each case gets a fresh panel, so its rows start from the defaults and both presses make a
    // new choice.
    Open(L"blank");
    ASSERT_NE(Option(L"", L"1"), nullptr);
    Press(Option(L"", L"1"));
    Press(Option(L"genre", L"12"));
    EXPECT_EQ(Tags(), c.tags);
  }
}

TEST_F(FilterPanelTest, TagGeometryAndTheTypeTagWithoutCloseMark) {
  Open(L"kids");
  // The type row (the list itself) above the chosen type's rows.
  EXPECT_EQ(Rows(), L"type;lang;");
  Press(Option(L"lang", L"zh"));
  EXPECT_EQ(Tags(), (std::vector<std::wstring>{L"儿歌", L"中文"}));
  // Sizes are known only after a layout pass, so it is run before they are read.
  lx::plat::PwLayoutNow();
  struct Case {
    LONG index;
    const wchar_t* caption;
    LONG extra;  // over the measured width
    bool closable;
  };
  // The 10 and the -6 are those of FilterTagTextSize, and 26 more is added for the tag around the
  // text. So the type tag is 30 wider than its measured caption and the lang tag 36; both are 12
  // higher.
  for (const Case& c : {Case{0, L"儿歌", 10 - 6 + 26, false}, Case{1, L"中文", 10 + 26, true}}) {
    SCOPED_TRACE(c.index);
    SIZE measured{};
    MeasureTextSize(measured, c.caption, L"Microsoft YaHei", 9, 400);
    CComPtr<IPwElement> spTag = lx::testing::ChildAt(Find(L"FilterSelectedPanel"), c.index);
    ASSERT_TRUE(spTag);
    EXPECT_EQ(NameOf(spTag), L"SelectFilterBtnFrm");
    const SIZE size = lx::testing::SizeOf(spTag);
    EXPECT_EQ(size.cx, measured.cx + c.extra);
    EXPECT_EQ(size.cy, measured.cy + 12);
    CComPtr<IPwElement> spMark;
    // The pointer stays null when there is no such child, which is the expected result for the
    // type tag.
    spTag->FindChild(L"SelectFilterBtnClose", &spMark);
    EXPECT_EQ(spMark != nullptr, c.closable);
  }
  // Two tags but one mark, so an index into the marks is not an index into the tags when a type
  // tag is shown.
  EXPECT_EQ(m_panel->GetTagCloseMarks().size(), 1u);
}

TEST_F(FilterPanelTest, ATagRebuildPlacesOnlyTheCountLineBelowThePanelsRoot) {
  // The column's line stands in the panel's frame and is placed after every
  // rebuild; the top bar's lies outside it and keeps its state (the bar
  // places it when it writes the count).
  struct Case {
    const char* name;
    bool column;
    BOOL hiddenAfter;
  };
  for (const Case& c : {Case{"column", true, FALSE}, Case{"top bar", false, TRUE}}) {
    SCOPED_TRACE(c.name);
    if (c.column) {
      // The panel goes before the layout is replaced, as it still refers to elements of the old
      // one.
      m_panel.reset();
      m_layout = lx::testing::MakeLayout<ui::UIChannelListPage>();
      ASSERT_TRUE(m_layout->Create(m_parent));
      Root()->SetSize(4 * 200 + 20, 0);
      m_panel = std::make_unique<CFilterPanel>(&m_owner);
      m_panel->Create(Root(), CComBSTR(L"FilterOptionPanel"), 4, FALSE, FALSE);
      m_panel->SetChannelId(CComBSTR(L"doco"));
      m_panel->RequestFilterData(2, CComBSTR(L""));
      Pump();
    } else {
      Open(L"doco");
    }
    lx::plat::PwLayoutNow();
    CComPtr<IPwElement> spLine = Find(L"FilterResultRichStatic");
    ASSERT_TRUE(spLine);
    // Hidden by hand, so that a line shown afterwards proves the rebuild placed it, and a line
    // still hidden proves the rebuild left it alone.
    spLine->SetHidden(TRUE);
    Press(Option(L"area", L"5"));
    ASSERT_EQ(Tags(), std::vector<std::wstring>{L"内地"});
    BOOL bHidden = FALSE;
    spLine->GetHidden(&bHidden);
    EXPECT_EQ(bHidden, c.hiddenAfter);
  }
}

// A click on a type does the same telling as an option click, but it also rebuilds the rows below.
// There is no "ready" in the log, because the other type's rows were already in the loaded
// definitions and no new answer was needed.
TEST_F(FilterPanelTest, ATypeClickRebuildsTheRowsForThatTypeAndTells) {
  Open(L"kids");
  ASSERT_EQ(Rows(), L"type;lang;");
  Press(Option(L"type", L"t1"));
  EXPECT_EQ(Rows(), L"type;age;") << "the chosen type's rows, its sort row apart";
  EXPECT_EQ(Chosen(), L"type=t1,age=-1");
  ASSERT_EQ(m_owner.log.size(), 3u);
  EXPECT_EQ(m_owner.log[0], L"option 0");
  EXPECT_EQ(m_owner.log[1].substr(0, 10), L"selection ");
  EXPECT_EQ(m_owner.log[2].substr(0, 7), L"change ");
  EXPECT_NE(m_owner.log[2].find(L"type=t1"), std::wstring::npos) << m_owner.log[2];
  // The chosen type is written into the definitions as their default, so a later build of the rows
  // starts from t1 and not from the document's t2.
  EXPECT_EQ(W(FilterNodeDefault(m_panel->GetFilterData())), L"t1");
  // Just the type has a tag: the new age row stands at its option "-1".
  EXPECT_EQ(Tags(), std::vector<std::wstring>{L"动画"});
  EXPECT_TRUE(m_panel->GetTagCloseMarks().empty()) << "the type tag has no close mark";
  // A type nobody has: the rows of the unchanged type again.
  m_panel->SwitchFilterType(CComBSTR(L"t9"));
  EXPECT_EQ(Rows(), L"type;age;");
}

// A multi-level channel: the type row carries the title its definitions give
// and the sort buttons are those of the type shown.
TEST_F(FilterPanelTest, TheTypeRowHasItsTitleAndTheSortButtonsFollowTheType) {
  // The two types share the sort option 2 but at different positions, and have different numbers
  // of options. A button that kept the caption or the visibility of the former type would
  // therefore show in the result.
  const char* kTyped = R"({"definitions": {"caption": "类型", "default": "a", "types": [
    {"id": "a", "caption": "动画", "rows": [
       {"id": "sort", "caption": "排序", "options": [{"id": "1", "caption": "最热"}, {"id": "2", "caption": "最新"}]},
       {"id": "age", "caption": "年龄", "options": [{"id": "-1", "caption": "全部"}, {"id": "3", "caption": "3岁"}]}]},
    {"id": "b", "caption": "儿歌", "rows": [
       {"id": "sort", "caption": "排序", "options": [{"id": "2", "caption": "最新"}, {"id": "3", "caption": "好评"},
         {"id": "4", "caption": "热播"}]}]}]}})";
  // Each row's title, then the captions of the shown sort buttons.
  auto shown = [&] {
    std::wstring s;
    CComPtr<IPwElement> spRows = Find(L"FilterTypePanel");
    LONG n = 0;
    spRows->GetChildCount(&n);
    for (LONG i = 0; i < n; ++i) s += L"[" + lx::testing::TextOf(lx::testing::ChildAt(lx::testing::ChildAt(spRows, i), 0)) + L"]";
    s += L" sort:";
    for (const wchar_t* szName : {L"TopItem_Btn1", L"TopItem_Btn2", L"TopItem_Btn3", L"TopItem_Btn4"}) {
      CComPtr<IPwElement> spButton = Find(szName);
      // Starts as hidden, so a button that is not found is not counted as shown.
      BOOL bHidden = TRUE;
      if (spButton) spButton->GetHidden(&bHidden);
      if (!bHidden) s += L" " + lx::testing::TextOf(spButton);
    }
    return s;
  };
  struct Case {
    const char* name;
    const wchar_t* type;  // the type clicked first, none for the panel as built
    const wchar_t* expected;
  };
  const Case kCases[] = {
      {"as built", nullptr, L"[类  型 ][年  龄 ] sort: 最热 最新"},
      {"another type", L"b", L"[类  型 ] sort: 最新 好评 热播"},
      {"the first type again", L"a", L"[类  型 ][年  龄 ] sort: 最热 最新"},
  };
  // The channel's own list, and a list kept under a key of its own: the
  // key's "mulfilter" tells the shape.
  struct List {
    const wchar_t* channel;
    const wchar_t* filtername;
    const wchar_t* key;
  };
  // The second attribute needs its "&": without one the key would be the channel id, as the
  // helper's tests show. With it, the key is tykes_list, and the document is loaded there. For
  // tots the channel and the key are the same.
  for (const List& l : {List{L"tots", L"", L"tots"}, List{L"tykes", L"tykes_list&", L"tykes_list"}}) {
    SCOPED_TRACE(l.key);
    lx::plat::SetChannelAttribute(l.channel, L"mulfilter", L"1");
    lx::plat::SetChannelAttribute(l.key, L"mulfilter", L"1");
    lx::plat::SetChannelAttribute(l.channel, L"filtername", l.filtername);
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(l.key, kTyped));
    Open(l.channel);
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.name);
      // The type is pressed on the same panel as the case before, so the last case checks the way
      // back and not a fresh build.
      if (c.type) Press(Option(L"type", c.type));
      EXPECT_EQ(shown(), c.expected);
    }
  }
}

// The row has the same key as the type row of a split channel, but the channel has no mulfilter. A
// choice in it must then filter like any other and must not rebuild the rows.
TEST_F(FilterPanelTest, ARowCalledTypeOfASingleLevelChannelIsAnOrdinaryRow) {
  const char* kPlain = R"({"definitions": {"rows": [
    {"id": "type", "caption": "类型", "options": [{"id": "-1", "caption": "全部"}, {"id": "1", "caption": "自然"}]},
    {"id": "area", "caption": "地区", "options": [{"id": "-1", "caption": "全部"}, {"id": "5", "caption": "内地"}]}]}})";
  lx::plat::SetChannelAttribute(L"plain", L"sourcetype", L"1");
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"plain", kPlain));
  Open(L"plain");
  Press(Option(L"type", L"1"));
  EXPECT_EQ(Rows(), L"type;area;") << "the rows stay";
  EXPECT_EQ(Chosen(), L"type=1,area=-1");
  ASSERT_EQ(m_owner.log.size(), 3u);
  // The maps have neither sort nor pay: these definitions have no sort row and the channel has no
  // fixed pairs.
  EXPECT_EQ(m_owner.log[2], L"change area=-1,type=1 | area=全部,type=自然");
}

TEST_F(FilterPanelTest, ASortClickTellsTheChangeBeforeTheSelectionAndReportsTwice) {
  Open(L"doco");
  // The fourth button carries the fourth option, "a&b", so one click covers both the order of the
  // calls and the encoding in the report.
  CComPtr<IPwElement> spButton = Find(L"TopItem_Btn4");
  Press(spButton);
  EXPECT_EQ(W(m_panel->GetSortPanel().GetSortValue()), L"a&b");
  const std::wstring v = L"area=-1,era=-1,genre=-1,pay=1,sort=a&b | area=全部,era=全部,genre=全部,pay=1,sort=a&b";
  // The reverse of an option click: the change comes first, then the selection, and no "option 0"
  // goes before them.
  EXPECT_EQ(m_owner.log, (std::vector<std::wstring>{L"change " + v, L"selection " + v}));
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  // The value is encoded in the report, while the maps and GetSortValue keep the plain "a&b".
  EXPECT_EQ(reports[0], L"2 cmd=190&actionid=217&actionstr=a%26b");
  EXPECT_NE(reports[1].find(L"|channel_list_page|doco||四|click|doco"), std::wstring::npos) << reports[1];
  BOOL bChecked = FALSE;
  CComQIPtr<IPwButton>(spButton)->GetChecked(&bChecked);
  EXPECT_TRUE(bChecked);
  // The highlighted one clicked again still tells and reports.
  m_owner.log.clear();
  // The press flips the button off, but unlike a chosen option this click still counts. The
  // reports were not cleared, so two more make four.
  Press(spButton);
  EXPECT_EQ(m_owner.log.size(), 2u);
  EXPECT_EQ(Reports().size(), 4u);
}

// All five options are kept in the list, but there are four buttons. An option without a button
// cannot be focused, so the value stays at hot.
TEST_F(FilterPanelTest, SortRowShowsFourOfFiveOptionsAndTheCountLine) {
  Open(L"doco");
  CSortPanel& sort = m_panel->GetSortPanel();
  ASSERT_EQ(sort.GetSortOptions().size(), 5u);
  for (const wchar_t* name : {L"TopItem_Btn1", L"TopItem_Btn2", L"TopItem_Btn3", L"TopItem_Btn4"}) {
    BOOL bHidden = TRUE;
    Find(name)->GetHidden(&bHidden);
    EXPECT_FALSE(bHidden) << name;
  }
  EXPECT_EQ(lx::testing::TextOf(Find(L"TopItem_Btn2")), L"最新");
  sort.FocusSortButton(CComBSTR(L"sort"), CComBSTR(L"fifth"));
  EXPECT_EQ(W(sort.GetSortValue()), L"hot") << "the fifth has no button";
  sort.FocusSortButton(CComBSTR(L"genre"), CComBSTR(L"new"));
  EXPECT_EQ(W(sort.GetSortValue()), L"hot") << "only \"sort\" is heard";

  // The top bar's count line lies outside the panel's frame: the bar writes
  // it, the sort row does not find it.
  m_panel->SetResultTotal(0);
  CComQIPtr<IPwRichTextRuns> spTopRuns(Find(L"FilterResultRichStatic").p);
  ASSERT_TRUE(spTopRuns);
  // Starts at -1, so the expected 0 has to come from the element and not from the variable.
  LONG n = -1;
  spTopRuns->GetTextRunCount(&n);
  EXPECT_EQ(n, 0);
  // In the channel list the line stands beside the sort row, in the frame.
  m_panel.reset();
  m_layout = lx::testing::MakeLayout<ui::UIChannelListPage>();
  ASSERT_TRUE(m_layout->Create(m_parent));
  m_panel = std::make_unique<CFilterPanel>(&m_owner);
  m_panel->Create(Root(), CComBSTR(L"FilterOptionPanel"), 4, FALSE, FALSE);
  m_panel->SetChannelId(CComBSTR(L"doco"));
  m_panel->RequestFilterData(2, CComBSTR(L""));
  Pump();
  m_panel->SetResultTotal(0);
  // This layout has its count line inside the panel's frame, so the same SetResultTotal call now
  // writes to it. A total of 0 is written like any other number.
  CComQIPtr<IPwRichTextRuns> spRuns(Find(L"FilterResultRichStatic").p);
  ASSERT_TRUE(spRuns);
  spRuns->GetTextRunCount(&n);
  ASSERT_EQ(n, 3);
  // The text is split into three runs so that the number can have a colour of its own; joined,
  // they read as one sentence.
  const std::pair<const wchar_t*, DWORD> kRuns[] = {{L"共", 0xFFEEEEEE}, {L"0", 0xFFFF5C38}, {L"个筛选结果", 0xFFEEEEEE}};
  for (LONG i = 0; i < n; ++i) {
    PwTextRun run;
    spRuns->GetTextRun(i, &run);
    EXPECT_EQ(run.text, kRuns[i].first);
    EXPECT_EQ(run.normal, kRuns[i].second);
    EXPECT_EQ(run.style, L"normaltext");
  }
}

// A layout without the second sort button: every other button keeps its own
// option, in its caption, its click and its highlight.
TEST_F(FilterPanelTest, AMissingSortButtonLeavesTheOthersWithTheirOwnOptions) {
  m_layout = lx::testing::MakeLayout<ui::UIChannelListTopFilter>();
  ASSERT_TRUE(m_layout->Create(m_parent));
  Root()->SetSize(4 * 200 + 20, 0);
  // Renamed before the panel is created, so the panel does not find the second button when it
  // looks for its four by name.
  Find(L"TopItem_Btn2")->SetName(L"TopItem_Gone");
  m_panel = std::make_unique<CFilterPanel>(&m_owner);
  m_panel->Create(Root(), CComBSTR(L"FilterOptionPanel"), 4, FALSE, FALSE);
  m_panel->SetChannelId(CComBSTR(L"doco"));
  m_panel->RequestFilterData(2, CComBSTR(L""));
  Pump();
  CSortPanel& sort = m_panel->GetSortPanel();
  ASSERT_EQ(sort.GetSortOptions().size(), 5u);
  // The third button shows the third option and not the second: options belong to the number of
  // the button, and a gap does not move the later ones up.
  const std::pair<const wchar_t*, const wchar_t*> kCaptions[] = {
      {L"TopItem_Btn1", L"最热"}, {L"TopItem_Btn3", L"好评"}, {L"TopItem_Btn4", L"四"}};
  for (const auto& [name, caption] : kCaptions) EXPECT_EQ(lx::testing::TextOf(Find(name)), caption) << name;
  EXPECT_EQ(W(sort.GetSortValue()), L"hot");

  lx::plat::ClearStatisticReports();
  CComPtr<IPwElement> spThird = Find(L"TopItem_Btn3");
  Press(spThird);
  EXPECT_EQ(W(sort.GetSortValue()), L"good");
  const auto reports = Reports();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports[0], L"2 cmd=190&actionid=217&actionstr=good");
  const std::pair<const wchar_t*, BOOL> kChecked[] = {
      {L"TopItem_Btn1", FALSE}, {L"TopItem_Btn3", TRUE}, {L"TopItem_Btn4", FALSE}};
  for (const auto& [name, checked] : kChecked) {
    // Starts as the opposite of what is expected, so a failed read cannot pass as a right answer.
    BOOL b = !checked;
    CComQIPtr<IPwButton>(Find(name).p)->GetChecked(&b);
    EXPECT_EQ(b, checked) << name;
  }
  // The second option has no button: focusing it changes nothing.
  sort.FocusSortButton(CComBSTR(L"sort"), CComBSTR(L"new"));
  EXPECT_EQ(W(sort.GetSortValue()), L"good");
}

TEST_F(FilterPanelTest, ASplitChannelWithTwoSortOptionsHidesTheOtherButtons) {
  Open(L"kids");
  // The type t1 has one sort option, so one button stays and the other three are hidden.
  Press(Option(L"type", L"t1"));
  m_panel->GetSortPanel().RefreshSortButtons();
  ASSERT_EQ(m_panel->GetSortPanel().GetSortOptions().size(), 1u);
  const std::pair<const wchar_t*, BOOL> kShown[] = {
      {L"TopItem_Btn1", FALSE}, {L"TopItem_Btn2", TRUE}, {L"TopItem_Btn3", TRUE}, {L"TopItem_Btn4", TRUE}};
  for (const auto& [name, hidden] : kShown) {
    BOOL b = FALSE;
    Find(name)->GetHidden(&b);
    EXPECT_EQ(b, hidden) << name;
  }
  RECT margin{};
  Find(L"TopItem_Btn1")->GetMargin(&margin);
  // With the title hidden, the first button gets a left margin of 8. The margin is read again
  // after the call, and only this second reading is checked.
  m_panel->GetSortPanel().SetTitleHidden(TRUE);
  Find(L"TopItem_Btn1")->GetMargin(&margin);
  EXPECT_EQ(margin.left, 8);
}

TEST_F(FilterPanelTest, FixedRowsAndHotFiltersHideRows) {
  Open(L"doco");
  struct Case {
    const char* name;
    const wchar_t* filtername;
    const wchar_t* hotNames;
    const wchar_t* rows;
    const wchar_t* fixedSort;
    BOOL foldHidden;
  };
  // The fixed rows come from the channel, and a hot filter hides its row only when the channel
  // fixes none and the filter has just one entry. In "doco&genre=1&sort=new&area=5" the sort goes
  // to GetFixedSort, while genre and area hide their rows.
  const Case kCases[] = {
      {"a fixed row", L"doco&area=5", L"", L"genre;era;area;(hidden)", L"", FALSE},
      // Rows after the sort entry are fixed too.
      {"rows after the fixed sort", L"doco&genre=1&sort=new&area=5", L"", L"genre;(hidden)era;area;(hidden)", L"new",
       FALSE},
      // A name containing "sort" is a row name, not the sort.
      {"sorttype is no sort", L"doco&sorttype=1&era=2", L"", L"genre;era;(hidden)area;", L"", FALSE},
      {"no fixed filters, a hot filter of one filter", L"doco", L"area;", L"genre;era;area;(hidden)", L"", FALSE},
      {"a hot filter of two filters", L"doco", L"area;era;", L"genre;era;area;", L"", FALSE},
      {"every row fixed hides the fold button", L"doco&genre=1&era=2&area=3", L"", L"genre;(hidden)era;(hidden)area;(hidden)",
       L"", TRUE},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetChannelAttribute(L"doco", L"filtername", c.filtername);
    // Sets the hot filter and applies the channel's attribute again, so one panel can serve all
    // the cases. Rows hidden by one case are shown again when the next does not fix them.
    m_panel->SelectHotFilter(CComBSTR(L""), CComBSTR(c.hotNames), CComBSTR(L""));
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(W(m_panel->GetFixedSort()), c.fixedSort);
    BOOL bHidden = FALSE;
    // The fold button is hidden when no row is left to fold; with one row showing it stays.
    Find(L"stretch_filter_panel")->GetHidden(&bHidden);
    EXPECT_EQ(bHidden, c.foldHidden);
  }
  // An empty fixed name is marked as every other and hides the row of the
  // empty key; a lone empty one means no fixed filters.
  m_panel.reset();
  Open(L"blank");
  // A trailing "&" leaves an empty last piece: "blank&genre=1&" fixes genre and the empty name, so
  // both rows go and the fold button with them. In "blank&x" the empty name is the only one, so
  // the channel counts as unfixed and the hot filter may hide genre.
  const Case kBlankCases[] = {
      {"an empty name after a pair", L"blank&genre=1&", L"", L";(hidden)genre;(hidden)", L"", TRUE},
      {"a piece without \"=\" before the sort", L"blank&x&sort=new", L"", L";(hidden)genre;", L"new", FALSE},
      {"the sort alone", L"blank&sort=new", L"", L";genre;", L"new", FALSE},
      {"one empty entry", L"blank&x", L"genre;", L";genre;(hidden)", L"", FALSE},
  };
  for (const Case& c : kBlankCases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetChannelAttribute(L"blank", L"filtername", c.filtername);
    m_panel->SelectHotFilter(CComBSTR(L""), CComBSTR(c.hotNames), CComBSTR(L""));
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(W(m_panel->GetFixedSort()), c.fixedSort);
    BOOL bHidden = FALSE;
    Find(L"stretch_filter_panel")->GetHidden(&bHidden);
    EXPECT_EQ(bHidden, c.foldHidden);
  }
  m_panel.reset();
  Open(L"doco");
  // A fixed sort shows its own button only.
  lx::plat::SetChannelAttribute(L"doco", L"filtername", L"doco&sort=new");
  m_panel->SelectHotFilter(CComBSTR(L""), CComBSTR(L""), CComBSTR(L""));
  // The fixed value new belongs to the second option, so only the second button remains.
  m_panel->GetSortPanel().ShowStoredSortOnly();
  const std::pair<const wchar_t*, BOOL> kShown[] = {
      {L"TopItem_Btn1", TRUE}, {L"TopItem_Btn2", FALSE}, {L"TopItem_Btn3", TRUE}, {L"TopItem_Btn4", TRUE}};
  for (const auto& [name, hidden] : kShown) {
    BOOL b = FALSE;
    Find(name)->GetHidden(&b);
    EXPECT_EQ(b, hidden) << name;
  }
}

TEST_F(FilterPanelTest, LayoutGivesTheLastShownRowItsBottomMargin) {
  Open(L"doco");
  CComPtr<IPwElement> spRows = Find(L"FilterTypePanel");
  std::vector<CComPtr<IPwElement>> rows(3);
  for (LONG i = 0; i < 3; ++i) spRows->GetChildAt(i, &rows[i]);
  struct Case {
    const char* name;
    BOOL hidden[3];
    LONG bottoms[3];
  };
  // The bottom margin of 11 closes the panel below its rows. When the last row alone is hidden,
  // the margin moves to the row before it, and the last row's own goes back to 0.
  const Case kCases[] = {
      {"all shown", {FALSE, FALSE, FALSE}, {0, 0, 11}},
      {"the last alone hidden", {FALSE, FALSE, TRUE}, {0, 11, 0}},
      {"the last two hidden", {FALSE, TRUE, TRUE}, {0, 0, 11}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 3; ++i) rows[i]->SetHidden(c.hidden[i]);
    // Hiding a row does not move the margin by itself; the margins are worked out again in Layout.
    m_panel->Layout(4);
    for (int i = 0; i < 3; ++i) {
      RECT m{};
      rows[i]->GetMargin(&m);
      EXPECT_EQ(m.left, 15);
      EXPECT_EQ(m.bottom, c.bottoms[i]) << i;
    }
  }
  for (auto& row : rows) row->SetHidden(FALSE);
  m_panel->Layout(4);
  lx::plat::PwLayoutNow();
  // The root is 4 * 200 + 20 = 820 wide, and 20 from either side leave 780.
  EXPECT_EQ(lx::testing::SizeOf(spRows).cx, 780);
  // The rows panel keeps its content's height: the last row is not cut.
  RECT rcLast{};
  rows[2]->GetRect(&rcLast);
  // The last row's bottom edge plus its margin of 11 must still fit into the panel.
  EXPECT_GE(lx::testing::SizeOf(spRows).cy, rcLast.bottom + 11);
}

// One button does both: the first press folds, the second unfolds. The report names the action
// just taken, 收起 for folding and 展开 for unfolding.
TEST_F(FilterPanelTest, FoldButtonFoldsUnfoldsReportsAndTells) {
  Open(L"doco");
  CComPtr<IPwElement> spFold = Find(L"stretch_filter_panel");
  Press(spFold);
  EXPECT_TRUE(m_panel->IsFolded());
  EXPECT_TRUE(m_panel->IsTypePanelHidden());
  Press(spFold);
  EXPECT_FALSE(m_panel->IsFolded());
  EXPECT_FALSE(m_panel->IsTypePanelHidden());
  EXPECT_EQ(m_owner.log, (std::vector<std::wstring>{L"fold 1", L"fold 0"}));
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find(L"|channel_list_page|doco||收起|click|doco"), std::wstring::npos) << reports[0];
  EXPECT_NE(reports[1].find(L"|channel_list_page|doco||展开|click|doco"), std::wstring::npos) << reports[1];
  // Folding to the state it has changes nothing.
  m_panel->SetFolded(FALSE);
  EXPECT_EQ(m_owner.log.size(), 2u);
  EXPECT_GT(m_panel->GetOptionHeight(), 13);
}

TEST_F(FilterPanelTest, AFailedLoadKeepsTheRowsAndShowsTheFailedFrameUntilASuccess) {
  Open(L"doco");
  Press(Option(L"area", L"5"));
  lx::plat::SetFilterDefinitionResult(7);
  m_owner.log.clear();
  // The channel is already loaded, so a request with 2 would be answered from that. The 3 makes it
  // go to the model, where the failure set above takes effect.
  m_panel->RequestFilterData(3, CComBSTR(L""));
  Pump();
  EXPECT_EQ(m_owner.log, std::vector<std::wstring>{L"complete doco 0"}) << "no ready call";
  // The old rows and the choice in them stay usable after a failure, so the user loses nothing.
  EXPECT_EQ(Chosen(), L"genre=-1,era=-1,area=5");
  ASSERT_TRUE(m_panel->GetLoadFailedFrame());
  BOOL bHidden = TRUE;
  m_panel->GetLoadFailedFrame()->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
  lx::plat::SetFilterDefinitionResult(-1);
  m_panel->RequestFilterData(3, CComBSTR(L""));
  Pump();
  m_panel->GetLoadFailedFrame()->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);
  // A success builds the rows anew, and with these definitions the earlier choice of area 5 is not
  // carried over.
  EXPECT_EQ(Chosen(), L"genre=-1,era=-1,area=-1") << "the new rows start from their defaults";
}

// A failure frame whose build stopped at its button is still shown.
TEST_F(FilterPanelTest, AFailedFrameBuiltPartWayIsShown) {
  Open(L"doco");
  lx::plat::SetFilterDefinitionResult(7);
  // Makes the creation of a button fail, so the frame gets its text but not its retry button.
  lx::plat::PwFailCreate(__uuidof(IPwButton), 0);
  m_panel->RequestFilterData(3, CComBSTR(L""));
  Pump();
  // Taken back before the checks, so that it does not hit later creations.
  lx::plat::PwResetCreateFailures();
  ASSERT_TRUE(m_panel->GetLoadFailedFrame());
  BOOL bHidden = TRUE;
  m_panel->GetLoadFailedFrame()->GetHidden(&bHidden);
  EXPECT_FALSE(bHidden);
  CComPtr<IPwElement> spText, spRetry;
  m_panel->GetLoadFailedFrame()->FindChild(L"text", &spText);
  m_panel->GetLoadFailedFrame()->FindChild(L"ButtonRetry", &spRetry);
  EXPECT_TRUE(spText);
  EXPECT_FALSE(spRetry);
  // Set back to the answering state, so the failure does not outlast this test.
  lx::plat::SetFilterDefinitionResult(-1);
}

TEST_F(FilterPanelTest, LinkedDefinitionsAreAskedWithTheSelectionAndFocusedFromIt) {
  const char* kLinked = R"({"definitions": {"linked": 2, "rows": [
    {"id": "area", "caption": "地区", "options": [{"id": "-1", "caption": "全部"}, {"id": "5", "caption": "内地"}]},
    {"id": "era", "caption": "年代", "options": [{"id": "-1", "caption": "全部"}, {"id": "7", "caption": "2020"}]}]}})";
  lx::plat::SetChannelAttribute(L"linked", L"sourcetype", L"1");
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"linked", kLinked));
  Open(L"linked");
  // Opening the panel has already asked once or more, so the click is measured against this
  // number.
  const std::size_t nBefore = lx::plat::FilterDefinitionRequests().size();
  Press(Option(L"area", L"5"));
  const auto requests = lx::plat::FilterDefinitionRequests();
  ASSERT_EQ(requests.size(), nBefore + 1);
  // The query is that of GetFilterQueryString: the rows in their order with the new choice. These
  // definitions have no sort, so nothing follows.
  EXPECT_EQ(requests.back().query, L"area=5&era=-1");
  // The answer rebuilds the rows and chooses what the selection string says.
  EXPECT_EQ(Chosen(), L"area=5,era=-1");
  // An ASSERT, because the lines below read entries 0 to 4. The three calls of the click come
  // first, then the completion and the ready call of the answer it caused.
  ASSERT_GE(m_owner.log.size(), 5u);
  EXPECT_EQ(m_owner.log[0], L"option 0");
  EXPECT_EQ(m_owner.log[1].substr(0, 10), L"selection ");
  EXPECT_EQ(m_owner.log[2].substr(0, 7), L"change ");
  EXPECT_EQ(m_owner.log[3], L"complete linked 1");
  EXPECT_EQ(m_owner.log[4].substr(0, 6), L"ready ");
  EXPECT_EQ(m_owner.log.back().substr(0, 10), L"selection ") << "the linked selection after the arrival";
}

TEST_F(FilterPanelTest, AnAnswerForAChannelThePanelLeftBuildsNothing) {
  Open(L"doco");
  const std::wstring rows = Rows();
  // The answer is still outstanding when the panel changes its channel on the next line, so it
  // arrives for a channel that is no longer shown.
  m_panel->RequestFilterData(3, CComBSTR(L""));
  m_panel->SetChannelId(CComBSTR(L"kids"));
  Pump();
  EXPECT_EQ(Rows(), rows) << "the doco answer came after the panel went to kids";
  // The owner still hears that the doco request ended, with doco's id, but there is no ready call,
  // since no rows were built from it.
  EXPECT_EQ(m_owner.log, std::vector<std::wstring>{L"complete doco 1"});
}

}  // namespace

namespace {

// A row's title stands 8 below the top of its row, whatever the height of
// its options, and keeps 12 to its right.
TEST_F(FilterPanelTest, ARowTitleStandsEightBelowItsRowsTop) {
  Open(L"doco", FALSE);
  lx::plat::PwLayoutNow();
  CComPtr<IPwElement> spRows = Find(L"FilterTypePanel");
  LONG n = 0;
  spRows->GetChildCount(&n);
  // Without this check a panel with no rows would pass, as the loop would have nothing to test.
  ASSERT_GT(n, 0);
  for (LONG i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    CComPtr<IPwElement> spRow, spTitle;
    spRows->GetChildAt(i, &spRow);
    spRow->GetChildAt(0, &spTitle);
    ASSERT_TRUE(spTitle);
    RECT margin{}, rcTitle{};
    spTitle->GetMargin(&margin);
    EXPECT_EQ(margin.left, 0);
    EXPECT_EQ(margin.top, 8);
    EXPECT_EQ(margin.right, 12);
    EXPECT_EQ(margin.bottom, 0);
    spTitle->GetRect(&rcTitle);
    // Checks the placed position beside the margin setting, since a margin alone does not prove
    // that the layout follows it.
    EXPECT_EQ(rcTitle.top, 8) << "placed in its row by the margin";
  }
}

// In the browser style the title is hidden and gives up its room: the options begin at 0 instead
// of 60. The title element still exists as child 0, so the options remain child 1 in both styles.
TEST_F(FilterPanelTest, RowTitlesShowOnlyOutsideTheBrowserStyle) {
  struct Case {
    BOOL browser;
    BOOL titleHidden;
    LONG optionsLeft;
  } cases[] = {{FALSE, FALSE, 60}, {TRUE, TRUE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.browser);
    Open(L"doco", c.browser);
    lx::plat::PwLayoutNow();
    CComPtr<IPwElement> spRows = Find(L"FilterTypePanel");
    LONG n = 0;
    spRows->GetChildCount(&n);
    ASSERT_GT(n, 0);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> spRow, spTitle, spOptions;
      spRows->GetChildAt(i, &spRow);
      spRow->GetChildAt(0, &spTitle);
      spRow->GetChildAt(1, &spOptions);
      ASSERT_TRUE(spTitle && spOptions);
      BOOL bHidden = FALSE;
      spTitle->GetHidden(&bHidden);
      EXPECT_EQ(c.titleHidden, bHidden);
      RECT rcOptions{};
      spOptions->GetRect(&rcOptions);
      EXPECT_EQ(c.optionsLeft, rcOptions.left);
      // A hidden title takes no room, so its edge has no meaning for the comparison below.
      if (c.titleHidden) continue;
      // A shown title ends before the options begin.
      RECT rcTitle{};
      spTitle->GetRect(&rcTitle);
      EXPECT_LE(rcTitle.right, rcOptions.left);
    }
    // The next case opens a new panel, so this one is taken down first, again the panel before its
    // layout.
    m_panel.reset();
    m_layout.reset();
  }
}

}  // namespace
