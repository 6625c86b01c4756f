// The guess-chase list (mode 68): the rows its module record gives and their
// defaults, the first request, a click asking page 0 again with the newest
// selection (also while a request is in flight), the answers with the count,
// the end flag and the load states, paging, the sizes by poster kind, and
// the content helper's query, newest answer and failure without a model.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "pw/PwUtil.h"
#include "lumenkit/FilterContentModel.h"
#include "tallow/Statistic.h"
#include "Filters/FilterPanelSupport.h"
#include "Filters/GuessChasingMovieListPanel.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnPanel/ColumnContentSlot.h"
#include "ColumnPanel/ColumnPanel.h"
#include "PosterCards/FilterMoviesControls.h"
#include "PosterCards/MovieTemplate.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/testing/ColumnCallbackDouble.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "StoreTesting/GridRowsInView.h"
#include "StoreTesting/ChannelPageTestSupport.h"
#include "StoreTesting/ParentFrameFixture.h"

namespace {

// Both load calls write into one vector, so a test can check their order as well as their number.
// A request that ends well reads as "loading", "3".
class ColumnSpy : public lx::testing::ColumnCallbackDouble {
 public:
  ColumnSpy() : ColumnCallbackDouble(68, CString(), L"doco") {}
  void ShowPageLoading() override { states.push_back(L"loading"); }
  void ShowPageLoadState(int n) override { states.push_back(std::to_wstring(n)); }
  std::vector<std::wstring> states;
};

// The id is a plain member so that a test can change the channel before it creates the panel. It
// has to match the channel a test passes to GetFilterListResult, or the test fills a list the
// panel does not read.
class PageSpy : public IChannelPageCallBack {
 public:
  CString GetChannelPageID() override { return id; }
  CString id = L"doco";
};

// Options and groups keep bare pointers to their text, so they must be built from literals or from
// strings that outlive the MakeModule call.
struct Option {
  const wchar_t* caption;
  const wchar_t* name;
  const wchar_t* value;
};
struct Group {
  const wchar_t* name;
  const wchar_t* defaultValue;
  const wchar_t* defaultName;
  std::vector<Option> options;
};

// Builds the record a column gets from its module: one "control" child with the source fields,
// below it one unnamed child per group, and below each group one unnamed child per option. Index
// -1 appends, so rows and buttons keep the order of the input, which Row relies on when it
// compares captions.
CComPtr<IRkData> MakeModule(const std::vector<Group>& groups) {
  CComPtr<IRkData> spModule, spControl;
  Util::Data::CreateRkData(&spModule);
  spModule->InsertChild(L"control", -1, &spControl);
  spControl->SetString(L"interface", L"chase");
  spControl->SetString(L"sourceType", L"1");
  spControl->SetString(L"version", L"v2");
  spControl->SetString(L"type", L"doc");
  for (const Group& g : groups) {
    CComPtr<IRkData> spGroup;
    spControl->InsertChild(nullptr, -1, &spGroup);
    spGroup->SetString(L"name", g.name);
    spGroup->SetString(L"default_value", g.defaultValue);
    spGroup->SetString(L"default_name", g.defaultName);
    for (const Option& o : g.options) {
      CComPtr<IRkData> spOption;
      spGroup->InsertChild(nullptr, -1, &spOption);
      spOption->SetString(L"display_name", o.caption);
      spOption->SetString(L"name", o.name);
      spOption->SetString(L"value", o.value);
    }
  }
  return spModule;
}

// The values differ on purpose. The sort group has an option without a caption, which must get no
// button. The type group names 3 as its default while its first option is 1, so a test can tell
// which of the two was taken. The area group's default, 6, is also its first option.
const std::vector<Group> kRows = {
    {L"sort", L"2", L"", {{L"最热", L"sort", L"1"}, {L"最新", L"sort", L"2"}, {L"", L"sort", L"9"}}},
    {L"type", L"3", L"type", {{L"自然", L"type", L"1"}, {L"历史", L"type", L"2"}, {L"人文", L"type", L"3"}}},
    {L"area", L"6", L"area", {{L"英国", L"area", L"6"}, {L"日本", L"area", L"8"}}},
};

// The pairs come out in the map's key order, not in the order of the rows: kRows lists sort, type,
// area, but the result reads "area=6;sort=2;type=1;".
std::wstring Selection(const FilterMap& map) {
  std::wstring out;
  for (const auto& [k, v] : map) out += std::wstring(k.m_str) + L"=" + v.m_str + L";";
  return out;
}

// The requests the filter content model was sent, oldest first.
std::vector<lx::plat::FilterContentRequest> Sent() { return lx::plat::FilterContentRequests(); }

// The selection pairs of a sent query: what follows its "intfname" pair.
std::wstring Selected(const lx::plat::FilterContentRequest& sent) {
  // Cuts off the fixed part so that a test can compare the selection alone:
  // "...&intfname=doco&area=8&sort=2" gives "area=8&sort=2". A query that ends with the interface
  // name gives an empty string, and one without that pair gives a marker, so the two cases can't
  // be confused.
  const size_t at = sent.query.find(L"&intfname=");
  if (at == std::wstring::npos) return L"(no intfname)";
  const size_t next = sent.query.find(L'&', at + 1);
  return next == std::wstring::npos ? std::wstring() : sent.query.substr(next + 1);
}

// The helper's record of a sent request, as its answer hands it back.
stFilterContentRequest AnswerTo(const lx::plat::FilterContentRequest& sent) {
  // The type, the column index and the selection are left at their defaults; the answers in these
  // tests are judged by channel, interface and page.
  stFilterContentRequest r;
  r.bstrChannelID = sent.channelId.c_str();
  r.bstrInterface = sent.dataKey.c_str();
  r.bstrSourceType = sent.sourceType.c_str();
  r.bstrVersion = sent.filterVersion.c_str();
  r.nPage = sent.nPage;
  r.nPageSize = sent.nPageSize;
  return r;
}

// The same for the newest request.
stFilterContentRequest AnswerToLast() {
  // The check keeps back() from being called on an empty vector. The failure is not fatal, so the
  // test goes on with a default record.
  const std::vector<lx::plat::FilterContentRequest> sent = Sent();
  if (sent.empty()) {
    ADD_FAILURE() << "no request was sent";
    return {};
  }
  return AnswerTo(sent.back());
}

// Drives one list without a real page: the spies stand for the column and the page, and the tests
// play the model. The usual order is Make, which sends the first request, then FillResults, which
// writes what the model would have stored, then OnGetFilterContentComplete with the record of a
// sent request. The fill has to come before the answer, because the list reads the count when it
// is answered.
class GuessChasingMovieListPanelTest : public lx::testing::ParentFrameFixture {
 protected:
  void SetUp() override {
    ParentFrameFixture::SetUp();
    // The model's answers wait: the tests answer the list themselves.
    lx::plat::SetFilterContentHoldAnswers(true);
    lx::plat::ClearStatisticReports();
    m_column = MakeFrame(m_parent);
    m_stack = MakeFrame(m_column);
  }
  // The panel goes first, while the frames and spies it was given still exist. Tests that loop
  // over cases have already reset it, hence the null check.
  void TearDown() override {
    if (m_panel) m_panel->Destroy();
    m_panel.reset();
    ParentFrameFixture::TearDown();
  }
  static CComPtr<IPwElement> MakeFrame(IPwElement* pParent) {
    CComPtr<IPwElement> sp;
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &sp);
    sp->Create(pParent, nullptr);
    return sp;
  }
  // Assigning to m_panel drops an earlier panel without calling Destroy on it, so a test that
  // makes several destroys each one first. The first request is sent inside CreateFrame, so
  // anything that should affect it must be set before this call.
  BOOL Make(const std::vector<Group>& groups = kRows) {
    m_panel = std::make_unique<CGuessChasingMovieListPanel>(nullptr);
    return m_panel->CreateFrame(m_stack, MakeModule(groups), 6, &m_columnSpy, &m_page);
  }
  // The buttons of a row in order, the selected one in brackets.
  std::wstring Row(const wchar_t* szRow) {
    // A row that isn't found gives an empty string instead of a crash. Each child is used as a
    // button without a check, so the rows must hold nothing but buttons. The selected one is told
    // by its style name, which has to change here if the panel's hover style is renamed.
    CComPtr<IPwElement> spRow;
    m_panel->GetElement()->FindChild(szRow, &spRow);
    std::wstring out;
    LONG n = 0;
    if (spRow) spRow->GetChildCount(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> sp;
      spRow->GetChildAt(i, &sp);
      CComQIPtr<IPwButton> spButton(static_cast<IUnknown*>(sp.p));
      CComBSTR caption, style;
      spButton->GetCaption(&caption);
      spButton->GetStyle(&style);
      if (!out.empty()) out += L" ";
      const bool bSelected = std::wstring(style.m_str) == L"guessChasingMovieListButtonHover";
      out += bSelected ? L"[" + std::wstring(caption.m_str) + L"]" : std::wstring(caption.m_str);
    }
    return out;
  }
  // Clicks the first button with this caption, whichever row it is in, so captions must be unique
  // across the groups of a record. Firing 4099 on the button is how a click is delivered here; it
  // runs the handler before the call returns.
  void ClickOption(const wchar_t* szCaption) {
    for (const FilterOptionEntry& e : m_panel->GetOptionButtons())
      if (std::wstring(e.bstrCaption.m_str) == szCaption) {
        CComQIPtr<IPwEventSupporter> s(static_cast<IUnknown*>(e.spButton.p));
        s->FireEvent(4099, nullptr);
        return;
      }
    ADD_FAILURE() << "no option " << lx::WideToUtf8(szCaption);
  }
  // Writes n results and the total into the list the answer is read from.
  static void FillResults(int n, int nTotal) {
    // The list is found by channel and interface, so this serves only tests that use "doco" and
    // "chase". The number of rows and the total are set apart, since the first page of a long
    // result holds 30 rows while the total says 45. A failed assertion leaves this helper only;
    // the calling test continues.
    CComPtr<IRkData> spList = GetFilterListResult(CComBSTR(L"doco"), CComBSTR(L"chase"));
    ASSERT_TRUE(spList);
    while (spList->GetChildCount() > 0) spList->RemoveChildAt(0);
    for (int i = 0; i < n; ++i) {
      CComPtr<IRkData> spItem;
      spList->InsertChild(nullptr, -1, &spItem);
      spItem->SetString(L"cid", (L"c" + std::to_wstring(i)).c_str());
    }
    spList->SetInt(L"iTotalVideo", nTotal);
  }
  // Lets the next case count its requests from zero again. The hold is set after the reset, so the
  // answers wait whatever the reset does to that setting.
  static void ForgetRequests() {
    lx::plat::ResetFilterContentModel();
    lx::plat::SetFilterContentHoldAnswers(true);
  }
  // Gives an empty string when the element is missing or has no text, so a count that was never
  // written fails the comparison instead of reading a null pointer.
  std::wstring Total() {
    CComPtr<IPwElement> sp;
    m_panel->GetElement()->FindChild(L"totalMovieNum", &sp);
    CComQIPtr<IPwFrame> spFrame(static_cast<IUnknown*>(sp.p));
    CComBSTR text;
    if (spFrame) spFrame->GetText(&text);
    return text.m_str ? text.m_str : L"";
  }

  // The panel is handed plain pointers to the spies and the frames. It is declared last, so it is
  // destroyed first and never outlives them.
  ColumnSpy m_columnSpy;
  PageSpy m_page;
  CComPtr<IPwElement> m_column, m_stack;
  std::unique_ptr<CGuessChasingMovieListPanel> m_panel;
};

TEST_F(GuessChasingMovieListPanelTest, RowsDefaultsAndTheFirstRequest) {
  ASSERT_TRUE(Make());
  EXPECT_EQ(Row(L"sortButtonStackPanel"), L"最热 [最新]") << "an option without a caption has no button";
  EXPECT_EQ(Row(L"selectButtonStackPanel"), L"[自然] 历史 人文 [英国] 日本")
      << "the first filter option is its group's default; later groups keep theirs";
  // The record asks for type 3, yet type 1 is selected, because the first filter group starts on
  // its first option. The area group comes later and keeps its 6, and the sort group keeps its 2.
  EXPECT_EQ(Selection(m_panel->GetSelection()), L"area=6;sort=2;type=1;");
  ASSERT_EQ(Sent().size(), 1u);
  const lx::plat::FilterContentRequest r = Sent()[0];
  EXPECT_EQ(r.nMethod, 2);
  EXPECT_EQ(r.channelId, L"doco");
  EXPECT_EQ(r.dataKey, L"chase") << "the interface goes to the model";
  EXPECT_EQ(r.sourceType, L"1");
  EXPECT_EQ(r.filterVersion, L"v2");
  EXPECT_EQ(r.nPage, 0);
  EXPECT_EQ(r.nPageSize, 30);
  // The channel goes out as "intfname", while the record's "chase" travels outside the query as
  // the data key. The offset is the page times the page size, here 0 * 30, and the selection
  // follows in key order.
  EXPECT_EQ(r.query, L"playright_pc=1&offset=0&pagesize=30&sourcetype=1&type=doc&intfname=doco&area=6&sort=2&type=1");
  EXPECT_TRUE(m_panel->IsRequesting());
  EXPECT_EQ(m_columnSpy.states, std::vector<std::wstring>{L"loading"});
  // The same record again while its first page is on its way asks nothing
  // more; another record does.
  m_panel->AddPanel(MakeModule(kRows));
  EXPECT_EQ(Sent().size(), 1u);
  // This record lacks the type group, so it counts as another one and is asked although the first
  // request is still open. The selection is built anew from it: the type pair is gone and area
  // stays at 6.
  m_panel->AddPanel(MakeModule({kRows[0], kRows[2]}));
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Selected(Sent()[1]), L"area=6&sort=2");
}

TEST_F(GuessChasingMovieListPanelTest, ButtonsAreSizedByTheGuiTextMeasure) {
  struct Case {
    const char* name;
    int dpi;
  };
  // The width is expected in layout units, so both scales must give the same rule: text width plus
  // 60, and a height of 40. A measure taken in device pixels would pass at 96 and come out too
  // wide at 192.
  const Case kCases[] = {{"default scale", 96}, {"twice the scale: measured in layout units", 192}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    lx::plat::PwSetDpi(c.dpi);
    ASSERT_TRUE(Make());
    ASSERT_FALSE(m_panel->GetOptionButtons().empty());
    for (const FilterOptionEntry& e : m_panel->GetOptionButtons()) {
      SCOPED_TRACE(lx::WideToUtf8(e.bstrCaption.m_str));
      const SIZE measured = MeasureGuiText(e.bstrCaption);
      // A text measured as zero wide would let a button of 60 pass without showing that the
      // measure was used at all.
      ASSERT_GT(measured.cx, 0);
      SIZE size{};
      e.spButton->GetSize(&size);
      EXPECT_EQ(size.cx, measured.cx + 60);
      EXPECT_EQ(size.cy, 40);
    }
    m_panel->Destroy();
    m_panel.reset();
  }
  // The scale is set outside the panel, so it is put back to the 96 the first case starts from.
  lx::plat::PwSetDpi(96);
}

TEST_F(GuessChasingMovieListPanelTest, RowsThatHaveNoButtonsAreHidden) {
  // The last case has both groups in the record but no caption in either. A row is therefore
  // hidden for want of buttons, not for want of a group.
  struct Case {
    const char* name;
    std::vector<Group> groups;
    BOOL sortHidden, selectHidden;
  } cases[] = {
      {"sort only", {kRows[0]}, FALSE, TRUE},
      {"filters only", {kRows[1]}, TRUE, FALSE},
      {"no captions", {{L"sort", L"1", L"", {{L"", L"sort", L"1"}}}, {L"type", L"1", L"type", {{L"", L"type", L"1"}}}},
       TRUE, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Make(c.groups));
    for (const auto& [row, hidden] : {std::pair{L"sortPanel", c.sortHidden}, std::pair{L"selectPanel", c.selectHidden}}) {
      CComPtr<IPwElement> sp;
      m_panel->GetElement()->FindChild(row, &sp);
      BOOL bHidden = FALSE;
      sp->GetHidden(&bHidden);
      EXPECT_EQ(bHidden, hidden) << lx::WideToUtf8(row);
    }
    m_panel->Destroy();
    m_panel.reset();
  }
}

TEST_F(GuessChasingMovieListPanelTest, AClickAsksPageZeroWithTheNewestSelectionAlsoWhileRequesting) {
  ASSERT_TRUE(Make());
  ASSERT_TRUE(m_panel->IsRequesting()) << "the first request is still in flight";
  ClickOption(L"日本");
  EXPECT_EQ(Row(L"selectButtonStackPanel"), L"自然 历史 人文 英国 [日本]")
      << "the whole filter row is one row";
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Sent()[1].nPage, 0);
  // The type pair vanishes along with area=6: the filter groups share one choice, so picking an
  // area drops the type picked before. The sort is a choice of its own and stays at 2.
  EXPECT_EQ(Selected(Sent()[1]), L"area=8&sort=2");
  ClickOption(L"最热");
  EXPECT_EQ(Row(L"sortButtonStackPanel"), L"[最热] 最新");
  ASSERT_EQ(Sent().size(), 3u);
  EXPECT_EQ(Selected(Sent()[2]), L"area=8&sort=1");
  // The button was selected by the click just before. Neither a request nor a report may follow,
  // which the exact list of five reports below checks as well.
  ClickOption(L"最热");
  EXPECT_EQ(Sent().size(), 3u) << "the selected button asks nothing";
  // The first entry belongs to the request sent by Make, and each of the two working clicks adds a
  // pair. The action text differs between a filter click and a sort click. The column name joins
  // channel, source type, type and selection with underscores.
  std::vector<std::wstring> reports;
  for (const auto& r : lx::plat::StatisticReports()) reports.push_back(r.Line());
  // Each click is reported before the request it sends, which reports its scene.
  EXPECT_EQ(reports,
            (std::vector<std::wstring>{
                L"12 cmd=2&scene=CHANNELPAGE&pagename=doco&columnname=doco_sourcetype=1_type=doc_area=6_sort=2_type=1&"
                L"columnindex=0",
                L"useraction|channel_page|doco|标签推荐通栏|点击切换筛选标签|click|doco",
                L"12 cmd=2&scene=CHANNELPAGE&pagename=doco&columnname=doco_sourcetype=1_type=doc_area=8_sort=2&columnindex=0",
                L"useraction|channel_page|doco|标签推荐通栏|点击切换排序标签|click|doco",
                L"12 cmd=2&scene=CHANNELPAGE&pagename=doco&columnname=doco_sourcetype=1_type=doc_area=8_sort=1&columnindex=0"}));
}

// A click while page 0 is still on its way: the grid and the count show the
// results of the selection the buttons show, not those of the earlier one.
TEST_F(GuessChasingMovieListPanelTest, AClickWhileRequestingShowsTheResultsOfTheNewSelection) {
  std::string items;
  // Three results match the first selection, each followed by a comma. The four for the new one
  // put the comma in front except at the first, so the joined text is valid JSON.
  for (int i = 0; i < 3; ++i)
    items += R"({"cid": "uk)" + std::to_string(i) + R"(", "filter": {"area": "6", "type": "1"}}, )";
  for (int i = 0; i < 4; ++i)
    items += std::string(i ? ", " : "") + R"({"cid": "jp)" + std::to_string(i) + R"(", "filter": {"area": "8"}})";
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"chase", R"({"items": [)" + items + "]}"));
  ASSERT_TRUE(Make());
  ASSERT_TRUE(m_panel->IsRequesting());
  ClickOption(L"日本");
  EXPECT_EQ(Row(L"selectButtonStackPanel"), L"自然 历史 人文 英国 [日本]");
  // The hold is lifted before the release, and the pump then delivers what was queued. Two
  // requests were open at this point: had the older answer been taken, the count would read 3
  // instead of 4.
  lx::plat::SetFilterContentHoldAnswers(false);
  lx::plat::ReleaseFilterContentAnswers();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(m_panel->IsRequesting());
  EXPECT_EQ(Total(), L"共4个筛选结果");
  ASSERT_TRUE(m_panel->GetResultGrid());
  CComPtr<IRkData> spList = GetFilterListResult(CComBSTR(L"doco"), CComBSTR(L"chase"));
  ASSERT_TRUE(spList);
  std::wstring shown;
  // Reads the ids out of the shared list, because the count alone would not show that rows of the
  // earlier selection were left behind or mixed in.
  for (LONG i = 0; i < spList->GetChildCount(); ++i) {
    CComPtr<IRkData> spItem;
    spList->GetChildAt(i, &spItem);
    CComBSTR cid;
    if (spItem) spItem->GetString(L"cid", &cid);
    shown += (i ? L" " : L"") + std::wstring(cid.m_str ? cid.m_str : L"");
  }
  EXPECT_EQ(shown, L"jp0 jp1 jp2 jp3");
  EXPECT_EQ(m_panel->GetRows(), 1) << "four cards at six columns";
}

TEST_F(GuessChasingMovieListPanelTest, AnswersSetTheCountTheEndAndTheLoadState) {
  // The expected end flags fit the rule that page * 30 has reached the total: page 1 of 25 gives
  // 30 >= 25 and ends, page 1 of 31 gives 30 < 31 and goes on, and page 0 of 0 ends at once. State
  // 2 appears for a failure with more to come; a failure on page 2 of 30 is already at the end and
  // shows 3.
  struct Case {
    int page;
    int total;
    ULONG code;
    const wchar_t* count;
    BOOL end;
    const wchar_t* state;
  } cases[] = {
      {0, 0, 0, L"共0个筛选结果", TRUE, L"3"},   {0, 25, 0, L"共25个筛选结果", FALSE, L"3"},
      {1, 25, 0, L"共25个筛选结果", TRUE, L"3"}, {1, 31, 0, L"共31个筛选结果", FALSE, L"3"},
      {0, 30, 100003, L"共30个筛选结果", FALSE, L"2"}, {2, 30, 1, L"共30个筛选结果", TRUE, L"3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page) + " of " + std::to_string(c.total) + " code " + std::to_string(c.code));
    ASSERT_TRUE(Make());
    FillResults(c.total < 30 ? c.total : 30, c.total);
    stFilterContentRequest r = AnswerToLast();
    // The list never asked for this page. The answer's own record decides which page was reached,
    // so changing it here is enough to test later pages without scrolling to them.
    r.nPage = c.page;
    // Drops the "loading" of the first request, so that just the state set by the answer is
    // compared.
    m_columnSpy.states.clear();
    m_panel->OnGetFilterContentComplete(c.code, r);
    EXPECT_EQ(Total(), c.count);
    EXPECT_EQ(m_panel->IsListAtEnd(), c.end);
    EXPECT_EQ(m_columnSpy.states, std::vector<std::wstring>{c.state});
    EXPECT_FALSE(m_panel->IsRequesting()) << "a failure ends the request too";
    EXPECT_EQ(m_panel->GetResultGrid() != nullptr, c.code == 0) << "the grid comes with the first success";
    m_panel->Destroy();
    m_panel.reset();
    ForgetRequests();
  }
}

TEST_F(GuessChasingMovieListPanelTest, PagingAsksTheNextPageUntilTheEnd) {
  ASSERT_TRUE(Make());
  m_panel->OnScrollBarBottom(0);
  EXPECT_EQ(Sent().size(), 1u) << "not while the first page is asked";
  FillResults(30, 45);
  m_panel->OnGetFilterContentComplete(0, AnswerToLast());
  // Two scrolls without an answer in between ask pages 1 and 2. The page number moves on when a
  // page is asked, not when it arrives.
  m_panel->OnScrollBarBottom(0);
  m_panel->OnScrollBarBottom(0);
  ASSERT_EQ(Sent().size(), 3u) << "paging is not held by a request in flight";
  EXPECT_EQ(Sent()[1].nPage, 1);
  EXPECT_EQ(Sent()[2].nPage, 2);
  EXPECT_EQ(Selected(Sent()[2]), L"area=6&sort=2&type=1");
  FillResults(45, 45);
  // The page 2 answer comes without one for page 1. Its page gives 2 * 30 = 60, past the total of
  // 45, so the list is at its end.
  m_panel->OnGetFilterContentComplete(0, AnswerTo(Sent()[2]));
  EXPECT_TRUE(m_panel->IsListAtEnd());
  m_columnSpy.states.clear();
  // At the end a scroll sends nothing but still shows state 3, so the page isn't left without a
  // load state.
  m_panel->OnScrollBarBottom(0);
  EXPECT_EQ(Sent().size(), 3u);
  EXPECT_EQ(m_columnSpy.states, std::vector<std::wstring>{L"3"});
  // A click starts over from page 0; the end is the answer's to change.
  ClickOption(L"历史");
  EXPECT_TRUE(m_panel->IsListAtEnd());
  EXPECT_EQ(Sent().back().nPage, 0);
  CComPtr<IRkData> spList = GetFilterListResult(CComBSTR(L"doco"), CComBSTR(L"chase"));
  EXPECT_EQ(spList->GetChildCount(), 0) << "the old selection's results are gone";
  // Page 0 of the new selection has more behind it: the next scroll asks page 1.
  FillResults(30, 45);
  m_panel->OnGetFilterContentComplete(0, AnswerToLast());
  EXPECT_FALSE(m_panel->IsListAtEnd());
  m_panel->OnScrollBarBottom(0);
  EXPECT_EQ(Sent().back().nPage, 1);
  // Compares the last two requests: page 1 must carry the same selection as the page 0 request the
  // click sent.
  EXPECT_EQ(Selected(Sent().back()), Selected(Sent()[Sent().size() - 2]));
}

// A new module record empties the list and asks page 0 again, as a click
// does; the end flag is the answer's to change.
TEST_F(GuessChasingMovieListPanelTest, ANewModuleRecordLeavesTheEndToItsAnswer) {
  ASSERT_TRUE(Make());
  // An empty result puts the list at its end on page 0, the starting point this test needs before
  // the record is replaced.
  FillResults(0, 0);
  m_panel->OnGetFilterContentComplete(0, AnswerToLast());
  ASSERT_TRUE(m_panel->IsListAtEnd());
  const size_t nSent = Sent().size();
  // The binding names the same channel and callbacks as before, so the new request goes to the
  // same result list, which must be emptied at once and not when the answer comes.
  ColumnListBinding binding;
  binding.spColumnList = MakeModule(kRows);
  binding.strChannelPageID = L"doco";
  binding.pColumnCallBack = &m_columnSpy;
  binding.pPageCallBack = &m_page;
  m_panel->ResetColumnList(binding);
  EXPECT_TRUE(m_panel->IsListAtEnd()) << "kept until the answer";
  EXPECT_TRUE(m_panel->IsRequesting());
  ASSERT_EQ(Sent().size(), nSent + 1);
  EXPECT_EQ(Sent().back().nPage, 0);
  EXPECT_EQ(GetFilterListResult(CComBSTR(L"doco"), CComBSTR(L"chase"))->GetChildCount(), 0);
  m_columnSpy.states.clear();
  // Two things hold paging back here, the old end flag and the open request. State 3 is shown
  // because the end flag is still set.
  m_panel->OnScrollBarBottom(0);
  EXPECT_EQ(Sent().size(), nSent + 1) << "no paging before the answer";
  EXPECT_EQ(m_columnSpy.states, std::vector<std::wstring>{L"3"});
  FillResults(30, 45);
  m_panel->OnGetFilterContentComplete(0, AnswerToLast());
  EXPECT_FALSE(m_panel->IsListAtEnd());
  m_panel->OnScrollBarBottom(0);
  ASSERT_EQ(Sent().size(), nSent + 2);
  EXPECT_EQ(Sent().back().nPage, 1);
}

TEST_F(GuessChasingMovieListPanelTest, SizesFollowThePosterKindAndTheResults) {
  // Width is columns * 200 + 20, so 6 give 1220 and 4 give 820. Height is the number of card rows,
  // rounded up, times the card height: 45 results in 6 columns make 8 rows, 9 in 4 make 3. Poster
  // kind 2 uses 320 a row and kind 1 uses 170. Make always passes 6 columns, so the case with 4
  // shows that the column callback's count is the one used.
  struct Case {
    const wchar_t* channel;
    int columns;
    int results;
    int kind;
    int width, height;
  } cases[] = {{L"doco", 6, 45, 2, 1220, 8 * 320}, {L"somechannel", 6, 45, 1, 1220, 8 * 170},
               {L"otherchannel", 4, 9, 1, 820, 3 * 170}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.channel) + " " + std::to_string(c.columns));
    // Destroy takes the column's frames out: each case has a column of its own.
    m_column = MakeFrame(m_parent);
    m_stack = MakeFrame(m_column);
    m_page.id = c.channel;
    m_columnSpy.columns = c.columns;
    ASSERT_TRUE(Make());
    EXPECT_EQ(m_panel->GetPosterKind(), c.kind);
    // The result list follows the page's channel, so FillResults with its fixed "doco" can't be
    // used here.
    CComPtr<IRkData> spList = GetFilterListResult(CComBSTR(c.channel), CComBSTR(L"chase"));
    for (int i = 0; i < c.results; ++i) {
      CComPtr<IRkData> spItem;
      spList->InsertChild(nullptr, -1, &spItem);
    }
    spList->SetInt(L"iTotalVideo", c.results);
    m_panel->OnGetFilterContentComplete(0, AnswerToLast());
    // The sizes asked for take effect with the layout pass; reading them earlier could give the
    // old ones.
    lx::plat::PwLayoutNow();
    SIZE stack{}, column{};
    m_stack->GetSize(&stack);
    m_column->GetSize(&column);
    EXPECT_EQ(stack.cx, c.width);
    // The stack adds 62 to the cards' height, and the column around it adds 50 more, which makes
    // 112.
    EXPECT_EQ(stack.cy, c.height + 62);
    EXPECT_EQ(column.cy, c.height + 112);
    ASSERT_TRUE(m_panel->GetResultGrid());
    EXPECT_EQ(m_panel->GetResultGrid()->GetCardKind(), c.kind);
    m_panel->Destroy();
    m_panel.reset();
    ForgetRequests();
  }
}

// No columns leave only the side margin.
TEST_F(GuessChasingMovieListPanelTest, RelayoutWithNoColumnsLeavesOnlyTheSideMargin) {
  m_columnSpy.columns = 6;
  ASSERT_TRUE(Make());
  CComPtr<IRkData> spList = GetFilterListResult(CComBSTR(L"doco"), CComBSTR(L"chase"));
  for (int i = 0; i < 45; ++i) {
    CComPtr<IRkData> spItem;
    spList->InsertChild(nullptr, -1, &spItem);
  }
  spList->SetInt(L"iTotalVideo", 45);
  m_panel->OnGetFilterContentComplete(0, AnswerToLast());
  // Zero can't be divided by, so it has to give no card rows: a width of 20 and a height of 0. The
  // cases go back and forth to show that a zero count leaves nothing behind: 6 columns again give
  // 8 rows, and 4 give 12 for the same 45 results.
  struct Case {
    int columns;
    int width, height;
  } cases[] = {{0, 20, 0}, {6, 1220, 8 * 320}, {0, 20, 0}, {4, 820, 12 * 320}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    m_panel->Relayout(c.columns);
    lx::plat::PwLayoutNow();
    SIZE stack{}, column{};
    m_stack->GetSize(&stack);
    m_column->GetSize(&column);
    EXPECT_EQ(stack.cx, c.width);
    EXPECT_EQ(stack.cy, c.height + 62);
    EXPECT_EQ(column.cx, c.width);
    EXPECT_EQ(column.cy, c.height + 112);
  }
  // A negative count is laid out as given: its card rows are not positive,
  // so the frames keep only the filter line's height.
  m_panel->Relayout(-1);
  lx::plat::PwLayoutNow();
  SIZE stack{}, column{};
  m_stack->GetSize(&stack);
  m_column->GetSize(&column);
  EXPECT_EQ(stack.cy, 62);
  EXPECT_EQ(column.cy, 112);
}

TEST_F(GuessChasingMovieListPanelTest, WithoutAContentModelTheRequestStillEnds) {
  // Must come before Make, since the first request is sent while the panel is being created.
  lx::com::ClassRegistry::Instance().SetClassAbsent(kLumenkitModuleName, CLSID_KboFilterContentModel, true);
  ASSERT_TRUE(Make());
  EXPECT_TRUE(m_panel->IsRequesting());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(m_panel->IsRequesting());
  // The request fails, but page 0 of a total of 0 is already the end, so the state is 3 and not
  // the 2 that a failure with more to come would show.
  EXPECT_EQ(m_columnSpy.states, (std::vector<std::wstring>{L"loading", L"3"})) << "no results: the end";
  EXPECT_EQ(Total(), L"共0个筛选结果");
}

// The model's answers come back through the list's own helper with the
// record it sent: its page decides the end.
TEST_F(GuessChasingMovieListPanelTest, TheModelsAnswersReachTheListWithTheRecordSent) {
  std::string items;
  // Each of the 35 items carries area 6 and type 1, the selection kRows starts with, so the first
  // request finds them all.
  for (int i = 0; i < 35; ++i)
    items += (i ? ", " : "") + std::string(R"({"cid": "c)") + std::to_string(i) +
             R"(", "filter": {"area": "6", "type": "1"}})";
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"chase", R"({"items": [)" + items + "]}"));
  lx::plat::SetFilterContentHoldAnswers(false);
  ASSERT_TRUE(Make());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(m_panel->IsRequesting());
  EXPECT_EQ(Total(), L"共35个筛选结果");
  ASSERT_TRUE(m_panel->GetResultGrid());
  struct Step {
    int page;
    BOOL end;
  };
  // Page 1 reaches 30 of 35 and goes on, page 2 reaches 60 and ends the list.
  const Step kSteps[] = {{1, FALSE}, {2, TRUE}};
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.page);
    m_panel->OnScrollBarBottom(0);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(Sent().size(), static_cast<size_t>(step.page) + 1);
    EXPECT_EQ(Sent().back().nPage, step.page);
    EXPECT_EQ(m_panel->IsListAtEnd(), step.end);
  }
  // Page 2 starts at 60, past the last result, so it must add no rows to the 35 already there.
  EXPECT_EQ(GetFilterListResult(CComBSTR(L"doco"), CComBSTR(L"chase"))->GetChildCount(), 35);
  // Three requests, each with its own "loading" and "3". Page 2 is still asked, because the end is
  // known only from its answer.
  EXPECT_EQ(m_columnSpy.states, (std::vector<std::wstring>{L"loading", L"3", L"loading", L"3", L"loading", L"3"}));
}

TEST_F(GuessChasingMovieListPanelTest, DestroyLeavesNoElementAndNoClickHandler) {
  ASSERT_TRUE(Make());
  // This reference keeps the button alive after the panel has let go of it, so that the click
  // below can still be fired at it.
  CComPtr<IPwButton> spButton = m_panel->GetOptionButtons().front().spButton;
  // Starts at -1 so that a call that failed to write the count could not pass for zero children.
  LONG n = -1;
  m_stack->GetChildCount(&n);
  EXPECT_EQ(n, 1);
  m_panel->Destroy();
  m_stack->GetChildCount(&n);
  EXPECT_EQ(n, 0);
  CComQIPtr<IPwEventSupporter> s(static_cast<IUnknown*>(spButton.p));
  s->FireEvent(4099, nullptr);
  // The single request is the one from Make. A handler left on the button would have sent another
  // or reached into the destroyed panel.
  EXPECT_EQ(Sent().size(), 1u);
  // The frames it was given are taken out of their parents too.
  CComPtr<IPwElement> spStackParent, spColumnParent;
  m_stack->GetParent(&spStackParent);
  m_column->GetParent(&spColumnParent);
  EXPECT_FALSE(spStackParent);
  EXPECT_FALSE(spColumnParent);
  LONG nInParent = -1;
  m_parent->GetChildCount(&nInParent);
  EXPECT_EQ(nInParent, 0);
}

// Tests the helper on its own, without a panel or frames. The fixture is itself the callback, so
// answers land in its vector in the order of arrival.
class GuessChaseHelperTest : public lx::plat::testing::PlatformFixture,
                             public IGuessChaseFilterContentHelperCallback {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::ClearStatisticReports();
  }
  void OnGetFilterContentComplete(ULONG uCode, const stFilterContentRequest& r) override {
    // The code is turned into a signed number before printing, so one above the range of int shows
    // up as negative.
    answers.push_back(std::to_wstring(static_cast<int>(uCode)) + L" page " + std::to_wstring(r.nPage));
  }
  // The type, one key and one value hold "&" or "=", which would split the query if sent as they
  // are: "a=b" with "x&y" has to become "a%3Db=x%26y". The column index isn't set, so reports made
  // from this record end in columnindex=0.
  static stFilterContentRequest Record(int nPage) {
    stFilterContentRequest r;
    r.bstrChannelID = L"doco";
    r.bstrInterface = L"chase";
    r.bstrSourceType = L"1";
    r.bstrType = L"d&c";
    r.bstrVersion = L"v2";
    r.nPage = nPage;
    r.nPageSize = 30;
    r.mapSelected[CComBSTR(L"sort")] = CComBSTR(L"2");
    r.mapSelected[CComBSTR(L"a=b")] = CComBSTR(L"x&y");
    return r;
  }
  std::vector<std::wstring> answers;
};

TEST_F(GuessChaseHelperTest, QueryCarriesTheInterfaceNameAndEncodedValues) {
  CGuessChaseFilterContentHelper helper(this);
  // No request is sent here, yet one scene report is expected below: building the query is what
  // reports the scene. Calling _GetParams a second time for the same request would therefore
  // report twice.
  EXPECT_EQ(std::wstring(helper._GetParams(Record(2)).GetString()),
            L"playright_pc=1&offset=60&pagesize=30&sourcetype=1&type=d%26c&intfname=doco&a%3Db=x%26y&sort=2");
  std::vector<std::wstring> reports;
  for (const auto& r : lx::plat::StatisticReports()) reports.push_back(r.Line());
  EXPECT_EQ(reports, std::vector<std::wstring>{L"12 cmd=2&scene=CHANNELPAGE&pagename=doco&columnname=doco_sourcetype=1_"
                                               L"type=d%26c_a%3Db=x%26y_sort=2&columnindex=0"});
}

// The model's request, the query and the scene report by request: the plain
// case, selections out of key order, no selections, page 0 and values that
// would break the query unencoded.
TEST_F(GuessChaseHelperTest, RequestsQueriesAndReportsByRequest) {
  struct Case {
    const wchar_t* label;
    const wchar_t* type;
    int page;
    int column;
    // A vector rather than a map, so that a case can insert its keys out of order.
    std::vector<std::pair<const wchar_t*, const wchar_t*>> selected;  // in insertion order
    const wchar_t* query;
    const wchar_t* report;
  } cases[] = {
      {L"plain", L"T", 2, 4, {{L"b", L"2"}, {L"a", L"1"}},
       L"playright_pc=1&offset=60&pagesize=30&sourcetype=S&type=T&intfname=X&a=1&b=2",
       L"12 cmd=2&scene=CHANNELPAGE&pagename=X&columnname=X_sourcetype=S_type=T_a=1_b=2&columnindex=4"},
      {L"no selections", L"T", 1, 0, {},
       L"playright_pc=1&offset=30&pagesize=30&sourcetype=S&type=T&intfname=X",
       L"12 cmd=2&scene=CHANNELPAGE&pagename=X&columnname=X_sourcetype=S_type=T&columnindex=0"},
      {L"page 0", L"T", 0, 7, {{L"year", L"2020"}},
       L"playright_pc=1&offset=0&pagesize=30&sourcetype=S&type=T&intfname=X&year=2020",
       L"12 cmd=2&scene=CHANNELPAGE&pagename=X&columnname=X_sourcetype=S_type=T_year=2020&columnindex=7"},
      {L"keys in order", L"T", 0, 0, {{L"zone", L"3"}, {L"area", L"1"}, {L"mid", L"2"}},
       L"playright_pc=1&offset=0&pagesize=30&sourcetype=S&type=T&intfname=X&area=1&mid=2&zone=3",
       L"12 cmd=2&scene=CHANNELPAGE&pagename=X&columnname=X_sourcetype=S_type=T_area=1_mid=2_zone=3&columnindex=0"},
      {L"ampersand and equals", L"t&x=1", 0, 0, {{L"k", L"v&w=2"}},
       L"playright_pc=1&offset=0&pagesize=30&sourcetype=S&type=t%26x%3D1&intfname=X&k=v%26w%3D2",
       L"12 cmd=2&scene=CHANNELPAGE&pagename=X&columnname=X_sourcetype=S_type=t%26x%3D1_k=v%26w%3D2&columnindex=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.label));
    lx::plat::ClearStatisticReports();
    // Clears the requests of the previous case, so that exactly one is expected after each update.
    lx::plat::ResetFilterContentModel();
    stFilterContentRequest r;
    r.bstrChannelID = L"X";
    r.bstrInterface = L"chase_if";
    r.bstrType = c.type;
    r.bstrSourceType = L"S";
    r.bstrVersion = L"v9";
    r.nPage = c.page;
    r.nPageSize = 30;
    r.nColumnIndex = c.column;
    // The map sorts what the case inserts: zone, area, mid comes out as area, mid, zone, both in
    // the query and in the report.
    for (const auto& [k, v] : c.selected) r.mapSelected[CComBSTR(k)] = CComBSTR(v);
    CGuessChaseFilterContentHelper helper(this);
    helper.UpdateFilterContent(r);
    const auto sent = lx::plat::FilterContentRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].nMethod, 2);
    EXPECT_EQ(sent[0].nPage, c.page);
    EXPECT_EQ(sent[0].nPageSize, 30);
    EXPECT_EQ(sent[0].channelId, L"X");
    EXPECT_EQ(sent[0].dataKey, L"chase_if") << "the interface goes to the model";
    EXPECT_EQ(sent[0].sourceType, L"S");
    EXPECT_EQ(sent[0].filterVersion, L"v9");
    EXPECT_EQ(sent[0].query, c.query);
    std::vector<std::wstring> reports;
    for (const auto& rep : lx::plat::StatisticReports()) reports.push_back(rep.Line());
    EXPECT_EQ(reports, std::vector<std::wstring>{c.report});
    // The column index shows up in the report but not in the query, so the kept copy is checked
    // for it as well as for the selection.
    EXPECT_EQ(helper.GetLastRequest().nColumnIndex, c.column) << "the helper keeps a copy of the request";
    EXPECT_EQ(helper.GetLastRequest().mapSelected.size(), c.selected.size());
  }
}

TEST_F(GuessChaseHelperTest, OnlyTheNewestAnswerArrivesAndAFailureWithoutAModel) {
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"chase", R"({"items": [{"cid": "a"}, {"cid": "b"}]})"));
  lx::plat::SetFilterContentHoldAnswers(true);
  {
    CGuessChaseFilterContentHelper helper(this);
    // The first two requests are identical, so an answer can't be matched by its page alone: the
    // helper has to know which request was its latest. The hold keeps all three open at once.
    helper.UpdateFilterContent(Record(0));
    helper.UpdateFilterContent(Record(0));
    helper.UpdateFilterContent(Record(3));
    lx::plat::SetFilterContentHoldAnswers(false);
    lx::plat::ReleaseFilterContentAnswers();
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(answers, std::vector<std::wstring>{L"100003 page 3"}) << "the two earlier answers are dropped";
  }
  answers.clear();
  // From here on no model can be created. A fresh helper is used, so nothing from the earlier
  // requests can take part.
  lx::com::ClassRegistry::Instance().SetClassAbsent(kLumenkitModuleName, CLSID_KboFilterContentModel, true);
  CGuessChaseFilterContentHelper helper(this);
  helper.UpdateFilterContent(Record(1));
  EXPECT_TRUE(answers.empty()) << "not inside the call";
  // The failure is delivered by the loop, so a caller can finish its own work after
  // UpdateFilterContent before the callback runs.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(answers, std::vector<std::wstring>{std::to_wstring(kFilterContentNoModel) + L" page 1"});
}

}  // namespace

namespace {

TEST_F(GuessChasingMovieListPanelTest, TheTotalIsReadAsANumberOrAsItsText) {
  // "95" as text counts like the number 95. Text that doesn't start with a digit, such as "x9",
  // gives 0, as does an empty one, and the count line is written all the same.
  struct Case {
    const wchar_t* text;
    const wchar_t* count;
  } cases[] = {{L"95", L"共95个筛选结果"}, {L"x9", L"共0个筛选结果"}, {L"", L"共0个筛选结果"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.text));
    ASSERT_TRUE(Make());
    // Fills in the rows with a numeric total first; the text set on the next line then replaces
    // that number. In the other order the text would be lost.
    FillResults(30, 0);
    GetFilterListResult(CComBSTR(L"doco"), CComBSTR(L"chase"))->SetString(L"iTotalVideo", c.text);
    m_panel->OnGetFilterContentComplete(0, AnswerToLast());
    EXPECT_EQ(Total(), c.count);
    m_panel->Destroy();
    m_panel.reset();
    ForgetRequests();
  }
}

}  // namespace

namespace {

TEST_F(GuessChaseHelperTest, AnAnswerAfterTheHelperIsGoneReachesNobody) {
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"chase", R"({"items": [{"cid": "a"}]})"));
  lx::plat::SetFilterContentHoldAnswers(true);
  {
    CGuessChaseFilterContentHelper helper(this);
    // The request is still held when the block ends, so the helper is destroyed with its answer
    // outstanding.
    helper.UpdateFilterContent(Record(0));
  }
  lx::plat::SetFilterContentHoldAnswers(false);
  // The 1 shows that an answer really was released. Without it, an empty list below could just
  // mean that nothing had been sent.
  EXPECT_EQ(lx::plat::ReleaseFilterContentAnswers(), 1);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_TRUE(answers.empty());
}

}  // namespace

namespace {

// The column panel's side of the list: the seven layout questions go to the
// channel page, as the mode-68 column panel sends them.
class PageForwarder : public IGuessChaseMovieListControlCallback {
 public:
  RECT GetScrollPanelRect() override { return page->GetScrollPanelRect(); }
  RECT GetScrollViewRect() override { return page->GetScrollViewRect(); }
  BOOL IsElementInVisibleArea(IPwElement* p) override { return page->IsElementInVisibleArea(p); }
  // The forwarder owns the card pool and hands out a weak reference, so the pool lives as long as
  // the forwarder and a user has to lock it before each use.
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return m_spPool; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return page->IsElementInVisibleArea(column); }
  // Both pointers are borrowed, and page is used without a null check. They must be set before the
  // panel is created and stay valid until it is destroyed.
  IChannelPageCallBack* page = nullptr;
  IPwElement* column = nullptr;
  std::shared_ptr<CMovieTemplateManager> m_spPool = std::make_shared<CMovieTemplateManager>();
};

// A guess-chase list of 90 results under two columns of a channel page
// whose window is not at the screen's origin.
class GuessChasingListOnAChannelPageTest : public lx::testing::ChannelPageFixture {
 protected:
  static constexpr int kItems = 90;

  void SetUp() override {
    ChannelPageFixture::SetUp();
    ::MoveWindow(m_hMainDialog, 240, 420, 1366, 768, TRUE);
    m_page = LoadedPage(2);
    ASSERT_TRUE(m_page);
    // The model's answer waits: the list is answered below.
    lx::plat::SetFilterContentHoldAnswers(true);
    IPwStackPanel* pStack = m_page->GetChannelScrollPanel();
    ASSERT_TRUE(pStack);
    m_column = MakeFrame(CComQIPtr<IPwElement>(pStack));
    m_column->SetAnchor(L"TOPLEFT");
    m_stack = MakeFrame(m_column);
    m_stack->SetAnchor(L"TOPLEFT");
    // The forwarder is filled in before the panel gets it, since the panel may ask for rectangles
    // as soon as it is created.
    m_forwarder.page = m_page.get();
    m_forwarder.column = m_column;
    m_columnSpy.columns = 6;
    m_panel = std::make_unique<CGuessChasingMovieListPanel>(&m_forwarder);
    ASSERT_TRUE(m_panel->CreateFrame(m_stack, MakeModule(kRows), 6, &m_columnSpy, m_page.get()));
    // The results are stored under the page's channel "tv", although the column spy was made with
    // "doco".
    CComPtr<IRkData> spList = GetFilterListResult(CComBSTR(L"tv"), CComBSTR(L"chase"));
    ASSERT_TRUE(spList);
    for (int i = 0; i < kItems; ++i) {
      CComPtr<IRkData> spItem;
      spList->InsertChild(nullptr, -1, &spItem);
      spItem->SetString(L"cid", (L"c" + std::to_wstring(i)).c_str());
    }
    spList->SetInt(L"iTotalVideo", kItems);
    ASSERT_FALSE(Sent().empty());
    // The rows and the total have to be in place by now, because the answer creates the grid from
    // them. The layout pass that follows gives the frames the positions the tests measure.
    m_panel->OnGetFilterContentComplete(0, AnswerToLast());
    lx::plat::PwLayoutNow();
    ASSERT_TRUE(m_panel->GetResultGrid());
  }
  // The panel goes before the page, because it holds the page as a callback and its frames hang
  // inside the page's scroll panel.
  void TearDown() override {
    if (m_panel) m_panel->Destroy();
    m_panel.reset();
    ChannelPageFixture::TearDown();
  }
  static CComPtr<IPwElement> MakeFrame(IPwElement* pParent) {
    CComPtr<IPwElement> sp;
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &sp);
    sp->Create(pParent, nullptr);
    return sp;
  }
  static RECT ScreenRectOf(IPwElement* p) {
    RECT rc{};
    p->GetScreenRect(&rc);
    return rc;
  }
  // The pointer is returned without a reference for the caller. It stays good while the panel's
  // element tree holds the element, so it must not be used after Destroy.
  IPwElement* ResultPanel() {
    CComPtr<IPwElement> sp;
    m_panel->GetElement()->FindChild(L"GuessChasingFilterResultPanel", &sp);
    return sp;
  }

  // The spy and the forwarder are declared before the panel that points to them, so they are
  // destroyed after it.
  ColumnSpy m_columnSpy;
  PageForwarder m_forwarder;
  std::shared_ptr<CChannelPage> m_page;
  CComPtr<IPwElement> m_column, m_stack;
  std::unique_ptr<CGuessChasingMovieListPanel> m_panel;
};

// The list's own panel and the page's view are compared in one space: the
// cards bound are those of the rows in view, wherever the window stands.
TEST_F(GuessChasingListOnAChannelPageTest, TheCardsInViewAreTheOnesBound) {
  IPwElement* pResult = ResultPanel();
  ASSERT_TRUE(pResult);
  CComQIPtr<IPwElement> spView(m_page->GetChannelScrollView());
  RECT rcViewInWindow{};
  spView->GetWindowRect(&rcViewInWindow);
  // With the window at the origin, screen and window coordinates would be equal, and a mix-up of
  // the two would go unnoticed.
  ASSERT_NE(ScreenRectOf(spView).top, rcViewInWindow.top) << "the window stands away from the origin";
  // Measured before any scrolling in this test, so this difference is also how far to scroll to
  // bring the list's top to the top of the view.
  const LONG nListTop = ScreenRectOf(pResult).top - ScreenRectOf(spView).top;
  const LONG nCell = m_panel->GetResultGrid()->GetCellSize().cy;
  ASSERT_GT(nCell, 0);
  struct Case {
    const char* name;
    LONG scroll;  // -1: the bottom of the page
  };
  // The first case stops 100 short of the list, but not below 0, so the list begins inside the
  // view. The second adds 40 to five whole rows, so that the top row is cut; a row partly in view
  // must be bound too.
  const Case kCases[] = {
      {"the list's first rows", std::max<LONG>(0, nListTop - 100)},
      {"its middle", nListTop + 5 * nCell + 40},
      {"its end", -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // 1 << 20 is meant to lie far beyond the page's height, so that the scroll view stops at its
    // bottom.
    m_page->GetChannelScrollView()->SetScrollPos(0, c.scroll >= 0 ? c.scroll : 1 << 20);
    lx::plat::PwLayoutNow();
    // The reset picks the cards from the current positions, so the layout has to run first. It
    // runs again afterwards, before the rectangles are read for the check.
    m_panel->ResetMovieTemplate(TRUE, FALSE, FALSE);
    lx::plat::PwLayoutNow();
    const RECT rcView = ScreenRectOf(spView);
    const RECT rcList = ScreenRectOf(pResult);
    int nInView = 0;
    lx::testing::ExpectRowsInViewBound(m_panel->GetResultGrid()->GetCards(), kItems, rcList, rcView, nCell, &nInView);
    // Six columns make six cards a row. Without this floor the check would also pass with no row
    // in view.
    EXPECT_GE(nInView, 6) << "the view shows a row of the list at least";
  }
}

// The column's recycle (the page hidden) leaves the list's cards bound; the
// page's card reset is what the list answers.
TEST_F(GuessChasingListOnAChannelPageTest, TheColumnsRecycleLeavesTheListsCards) {
  CComQIPtr<IPwElement> spView(m_page->GetChannelScrollView());
  m_page->GetChannelScrollView()->SetScrollPos(0, ScreenRectOf(ResultPanel()).top - ScreenRectOf(spView).top);
  lx::plat::PwLayoutNow();
  m_panel->ResetMovieTemplate(TRUE, FALSE, FALSE);
  // A copy, not a reference, so it keeps the state from before the recycle. It also holds the
  // cards alive, so a new card can't turn up at an old one's address and pass for the same.
  const std::map<int, std::shared_ptr<CMovieTemplate>> bound = m_panel->GetResultGrid()->GetCards();
  ASSERT_FALSE(bound.empty());
  // Being local, the column and its content slot are gone before TearDown destroys the panel. The
  // empty deleter keeps that from deleting the panel a second time.
  CColumnPanel column;
  // The column holds the list as a content; the fixture still owns it.
  ASSERT_TRUE(column.AddContent(std::make_unique<CColumnContentSlot>(
      ColumnContentKind::kGuessChasingList, std::shared_ptr<CColumnContentFrame>(m_panel.get(), [](auto*) {}))));
  column.RecycleMovieTemplate();
  EXPECT_EQ(m_panel->GetResultGrid()->GetCards().size(), bound.size());
  // Compares positions and card pointers, so a card that was released and bound anew at the same
  // index would fail although the number is unchanged.
  EXPECT_TRUE(m_panel->GetResultGrid()->GetCards() == bound) << "the same cards, still bound";
}

}  // namespace
