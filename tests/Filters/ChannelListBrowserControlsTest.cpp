// The browser page's native filter list: the hot filter's parsing, waiting
// and applying, the column count by width, the tips rows (texts, icons,
// delays, slides, resizes), the empty and failed frame with its retry, the
// load states, the filter bar's folding by scroll bar and wheel, paging at
// the bottom with the one-pixel step back, the drag reports and the brief
// window over a card.
#include "Filters/ChannelListBrowserControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "ledger/CommonInfo.h"
#include "lumenkit/FilterContentModel.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/PwIds.h"
#include "pw/PwUtil.h"
#include "tallow/ClientInfo.h"
#include "tallow/Statistic.h"
#include "FocusImages/UITopStatusPanel.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "PosterCards/FilterMoviesControls.h"
#include "PosterCards/MovieTemplate.h"
#include "StoreTesting/ParentFrameFixture.h"

namespace {

using lx::plat::UiLoop;

// The text is copied, so the result stays valid after the BSTR it came from is freed.
std::wstring W(BSTR b) { return std::wstring(lx::com::BstrView(b)); }

// Pairs come out in the map's own order, by name and not by insertion, so one expected text fits
// however the map was filled: type=2 added before area=5 still reads "area=5,type=2".
std::wstring MapText(const FilterMap& m) {
  std::wstring s;
  for (const auto& [k, v] : m) s += (s.empty() ? L"" : L",") + W(k) + L"=" + W(v);
  return s;
}

// The game channel: a sort row, a type row and an area row; 40 items.
std::string GameFilters(int nItems) {
  // The defaults given here are what an untouched selection reads as in the tests: sort=1,
  // type=-1, area=-1. Changing one changes the expected texts of many tests below.
  std::string s = R"({"definitions": {"rows": [
    {"id": "sort", "caption": "排序", "default": "1", "options": [{"id": "1", "caption": "最热"}, {"id": "2", "caption": "最新"}]},
    {"id": "type", "caption": "类型", "default": "-1", "options": [{"id": "-1", "caption": "全部"},
      {"id": "action", "caption": "动作"}, {"id": "puzzle", "caption": "益智"}]},
    {"id": "area", "caption": "地区", "default": "-1", "options": [{"id": "-1", "caption": "全部"},
      {"id": "5", "caption": "内地"}, {"id": "6", "caption": "日本"}]}]},
    "items": [)";
  // Every fourth item is a puzzle and the rest are action, so 40 items give 10 puzzle and 30
  // action games. Odd items have area 5 and even ones area 6. The paging and cell counts in the
  // tests rest on this split.
  for (int i = 0; i < nItems; ++i)
    s += std::string(i ? "," : "") + R"({"cid": "g)" + std::to_string(i) + R"(", "title": "游戏)" + std::to_string(i) +
         R"(", "filter": {"type": ")" + (i % 4 ? "action" : "puzzle") + R"(", "area": ")" + (i % 2 ? "5" : "6") +
         R"("}})";
  return s + "]}";
}

// Stands in for the page that hosts the list. It answers with the list's own rectangles, calls
// every element visible and owns the template pool the list is handed.
class Page : public IChannelListBrowserControlsCallback {
 public:
  RECT GetScrollPanelRect() override { return Rect(pList ? static_cast<IPwElement*>(pList->GetScrollPanel()) : nullptr); }
  RECT GetScrollViewRect() override { return Rect(pList ? static_cast<IPwElement*>(pList->GetScrollView()) : nullptr); }
  BOOL IsElementInVisibleArea(IPwElement*) override { return TRUE; }
  // The list gets a weak pointer: the pool lives as long as this page does, and the fixture keeps
  // the page past the list.
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return spPool; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  // A null element gives an all-zero rectangle, which is also the answer while no list is set.
  static RECT Rect(IPwElement* p) {
    RECT rc{};
    if (p) p->GetRect(&rc);
    return rc;
  }
  // Open sets this after constructing the list and before Create, so questions asked during the
  // build already find it. A test that makes a list by itself leaves it null and gets empty
  // rectangles.
  CChannelListBrowserControls* pList = nullptr;
  std::shared_ptr<CMovieTemplateManager> spPool = std::make_shared<CMovieTemplateManager>();
};

// The load states the list asks for, in order.
class LoadStateSpy : public IChannelListLoadState {
 public:
  // The log belongs to the fixture and must outlive the spy, which the list owns.
  explicit LoadStateSpy(std::vector<std::wstring>* pLog) : m_pLog(pLog) {}
  void SetColumnCount(int n) override { m_pLog->push_back(L"columns " + std::to_wstring(n)); }
  void Hide() override { m_pLog->push_back(L"hide"); }
  void ShowState(int n) override { m_pLog->push_back(L"state " + std::to_wstring(n)); }

 private:
  std::vector<std::wstring>* m_pLog;
};

class ChannelListBrowserControlsTest : public lx::testing::ParentFrameFixture {
 protected:
  ChannelListBrowserControlsTest() : ParentFrameFixture(1366, 768, Styles::kNone) {}
  // The channel's attribute and its filter content are loaded before a test can open a list,
  // because Create asks for them. The parent frame must exist before the client area is made under
  // it.
  void SetUp() override {
    ParentFrameFixture::SetUp();
    lx::plat::SetChannelAttribute(L"game", L"sourcetype", L"1");
    ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"game", GameFilters(40)));
    // The page's client area holds the browser frame the list is built in.
    m_client = Make(__uuidof(IPwFrame), m_parent);
    // This is the name the list looks for when it walks up from the browser frame to find where
    // its top strip goes.
    m_client->SetName(L"ClientArea");
    m_client->SetSize(1366, 768);
    m_browser = Make(__uuidof(IPwFrame), m_client);
    // The width decides the column count a list opens with: 1366 gives 6. The frame is 68 pixels
    // lower than the client area.
    m_browser->SetSize(1366, 700);
    lx::plat::PwLayoutNow();
    // The recorded reports and brief window calls are kept outside the fixture, so they are
    // cleared to keep one test's entries out of the next.
    lx::plat::ClearStatisticReports();
    lx::plat::ResetVideoBriefWnd();
  }
  // The list goes first, while the frames it was built in still exist, then the frames from the
  // inside out, and the base last because it holds the parent. The result code goes back to -1,
  // the catalogue's own answer, so a failure set by a test doesn't reach the next one.
  void TearDown() override {
    m_list.reset();
    lx::plat::SetFilterContentResult(-1);
    m_browser.Release();
    m_client.Release();
    lx::plat::ResetVideoBriefWnd();
    ParentFrameFixture::TearDown();
  }
  // The object is made as the wanted kind but handed back as a plain element, already created
  // under its parent.
  static CComPtr<IPwElement> Make(REFIID kind, IPwElement* pParent) {
    CComPtr<IPwElement> sp;
    EXPECT_EQ(Util::Pw::CreateObject(kind, __uuidof(IPwElement), &sp), S_OK);
    sp->Create(pParent, nullptr);
    return sp;
  }
  static void Pump() { UiLoop::Instance().PumpUntilIdle(); }
  // With bPump FALSE the filter request made by Create is still unanswered on return, so a test
  // can look at the page before its filter rows exist. The default runs the loop until the rows
  // are there.
  CChannelListBrowserControls& Open(bool bPump = true) {
    ChannelListBrowserParts parts;
    // The list calls this when it first needs a load state, not in Create, so m_pLoadCallBack and
    // the log stay empty until then. The callback is kept to check who the manager was given.
    parts.makeLoadState = [this](IPwStackPanel*, const CString&, int, ILoadStateMgrCallBack* pCallBack) {
      m_pLoadCallBack = pCallBack;
      return std::make_unique<LoadStateSpy>(&m_loadLog);
    };
    parts.makeTopStatusLayout = []() -> std::shared_ptr<lx_meta::pw::UIElement> {
      return lx_meta::pw::MakeUIElement<ui::UITopStatusPanel>();
    };
    m_list = std::make_unique<CChannelListBrowserControls>(&m_page, std::move(parts));
    // Set before Create, so that the page can already answer for this list while it is being
    // built.
    m_page.pList = m_list.get();
    EXPECT_TRUE(m_list->Create(m_browser, L"game"));
    m_list->Show(5);
    // Sizes are settled before the loop runs, so whatever the answers lay out starts from real
    // measures.
    lx::plat::PwLayoutNow();
    if (bPump) Pump();
    return *m_list;
  }
  // A null element counts as hidden, because the flag starts TRUE. A test that expects hidden
  // should first make sure the element is there, or it passes for nothing.
  static BOOL Hidden(IPwElement* p) {
    BOOL b = TRUE;
    if (p) p->GetHidden(&b);
    return b;
  }
  // Reads the child named "text" of a tips row. A missing row, child or frame gives an empty text
  // instead of a crash.
  static std::wstring TextOf(IPwElement* pRow) {
    CComPtr<IPwElement> sp;
    if (pRow) pRow->FindChild(L"text", &sp);
    CComQIPtr<IPwFrame> spFrame(sp);
    CComBSTR b;
    if (spFrame) spFrame->GetText(&b);
    return W(b);
  }
  // The pointer returned is not owned: the local reference is gone on return, and the element
  // lives on because the tree holds it. Don't keep it past the list.
  static IPwElement* Child(IPwElement* pRow, const wchar_t* szName) {
    CComPtr<IPwElement> sp;
    if (pRow) pRow->FindChild(szName, &sp);
    return sp;
  }
  // Takes the fourth text of each report, which for a drag holds the direction, and leaves out the
  // reports of kind Typed. A report with fewer than four texts adds an empty entry, so the reports
  // taken keep their number.
  std::vector<std::wstring> Reports() const {
    std::vector<std::wstring> v;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind != lx::plat::StatisticReport::Typed) v.push_back(r.texts.size() > 3 ? r.texts[3] : L"");
    return v;
  }
  // Hands the message straight to the list without the framework, so a test picks the element it
  // seems to come from. The first parameter carries the new width for a size change and the
  // wheel's step for a wheel message.
  void SendMessage(IPwElement* p, UINT uMsg, INT_PTR n1 = 0) {
    tagBaseArg a;
    a.uMsg = uMsg;
    a.nParam1 = n1;
    m_list->OnMessage(p, &a, nullptr, 0, nullptr, 0);
  }

  CComPtr<IPwElement> m_client;
  CComPtr<IPwElement> m_browser;
  Page m_page;
  std::vector<std::wstring> m_loadLog;
  ILoadStateMgrCallBack* m_pLoadCallBack = nullptr;
  // Declared last so that it is destroyed first: the list refers to the page, and its load state
  // writes into the log, both declared above it.
  std::unique_ptr<CChannelListBrowserControls> m_list;
};

// Under 1000 there are 4 columns; from 1000 on it is 5 and one more for each full 200 pixels, with
// 8 as the ceiling from 1600. For 1366 that is 5 + 366 / 200 = 6. Zero and negative widths fall to
// the 4.
TEST(ChannelListBrowserControlsRules, ColumnCountsByWidth) {
  struct Case {
    int width;
    int columns;
  } cases[] = {{0, 4}, {999, 4}, {1000, 5}, {1199, 5}, {1200, 6}, {1400, 7}, {1600, 8}, {1799, 8}, {1800, 8}, {5000, 8},
               {-300, 4}};
  for (const Case& c : cases) EXPECT_EQ(c.columns, CChannelListBrowserControls::ColumnCountFromWidth(c.width)) << c.width;
}

// Semicolons, plus signs and spaces all separate, and empty pieces are dropped before pairing. So
// "type+area year" with "1 5;;2020" becomes three names and three ids, paired in step. Names or
// ids left over are ignored, a name given twice keeps its later id, and a null text gives an empty
// map.
TEST(ChannelListBrowserControlsRules, HotFilterTextsPairInStep) {
  struct Case {
    const wchar_t* names;
    const wchar_t* ids;
    const wchar_t* map;
  } cases[] = {
      {L"type;iyear", L"2", L"type=2"},
      {L"type;type", L"1;2", L"type=2"},
      {L"type+area year", L"1 5;;2020", L"area=5,type=1,year=2020"},
      {L";;type;;", L"++3  ", L"type=3"},
      {L"type", L"", L""},
      {nullptr, L"1", L""},
      {L"b;a", L"2;1;9", L"a=1,b=2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.map, MapText(CChannelListBrowserControls::ParseHotFilter(c.names, c.ids))) << (c.names ? c.names : L"");
}

// An option is left out by its caption 全部, whichever row it belongs to. The rest are joined by
// underscores in the map's order, and when all rows stand at 全部 the text is empty.
TEST(ChannelListBrowserControlsRules, FilterReportTextSkipsTheAllOptions) {
  FilterMap names;
  names[CComBSTR(L"area")] = CComBSTR(L"全部");
  names[CComBSTR(L"sort")] = CComBSTR(L"最热");
  names[CComBSTR(L"type")] = CComBSTR(L"动作");
  EXPECT_EQ(L"sort=最热_type=动作", std::wstring(CChannelListBrowserControls::MakeFilterReportText(names).GetString()));
  names[CComBSTR(L"sort")] = CComBSTR(L"全部");
  names[CComBSTR(L"type")] = CComBSTR(L"全部");
  EXPECT_TRUE(CChannelListBrowserControls::MakeFilterReportText(names).IsEmpty());
}

// The loop is not run at first, so the page is seen as Create leaves it: built, with scroll bar,
// bottom row and empty frame in place but the filter rows still to come.
TEST_F(ChannelListBrowserControlsTest, CreateBuildsThePageAndAsksForTheFilters) {
  CChannelListBrowserControls& list = Open(false);
  ASSERT_TRUE(list.GetElement());
  EXPECT_TRUE(list.GetScrollView());
  EXPECT_TRUE(list.GetScrollPanel());
  ASSERT_TRUE(list.GetScrollBar());
  EXPECT_TRUE(Hidden(list.GetScrollBar()));
  ASSERT_TRUE(list.GetBottomRow());
  EXPECT_TRUE(Hidden(list.GetBottomRow()));
  ASSERT_TRUE(list.GetEmptyFrame());
  EXPECT_TRUE(list.GetRetryButton());
  EXPECT_TRUE(list.GetEmptyText());
  // The failed frame is built filling the view; the list centres it and
  // sizes it to its content instead.
  {
    IPwElement* pEmpty = list.GetEmptyFrame();
    CComBSTR bstrAnchor;
    pEmpty->GetAnchor(&bstrAnchor);
    EXPECT_EQ(L"CENTER", W(bstrAnchor));
    for (auto [nSlot, nWant] : {std::pair{PwSlot::ElementFlag143, 0}, {PwSlot::AutoWidth, 1}, {PwSlot::AutoHeight, 1}}) {
      PwSlotValue v;
      pEmpty->GetSlot(nSlot, &v);
      EXPECT_EQ(nWant, v.AsInt()) << nSlot;
    }
  }
  // The strip lives in the client area above the browser frame.
  EXPECT_EQ(static_cast<IPwElement*>(m_client), list.GetClientArea());
  // The strip must hang in the client area and not in the browser frame, as its place is reckoned
  // in the client area.
  ASSERT_TRUE(list.GetTopStrip());
  CComPtr<IPwElement> spStripParent;
  list.GetTopStrip()->GetParent(&spStripParent);
  EXPECT_EQ(static_cast<IPwElement*>(m_client), spStripParent.p);
  // 1366 wide: 6 columns, the scroll panel 6 cells and a margin wide.
  EXPECT_EQ(6, list.GetColumnCount());
  SIZE sz{};
  list.GetScrollPanel()->GetSize(&sz);
  EXPECT_EQ(1220, sz.cx);
  // The answer to the filter request arrives through the loop. No rows before the pump and rows
  // after it show that Create doesn't wait for them.
  EXPECT_FALSE(list.GetFilterPanel().HasFilterRows());
  Pump();
  EXPECT_TRUE(list.GetFilterPanel().HasFilterRows());
}

// Create tells the page whether the list was built: without the data
// manager it answers FALSE and keeps the layout it made, which is all the
// page then shows.
TEST_F(ChannelListBrowserControlsTest, CreateAnswersFalseWithoutTheDataManager) {
  struct Case {
    const char* name;
    bool managerAbsent;
    BOOL result;
  };
  for (const Case& c : {Case{"data manager there", false, TRUE}, Case{"data manager missing", true, FALSE}}) {
    SCOPED_TRACE(c.name);
    // The class is reported missing for this one module and class, so creating the data manager
    // fails while everything else still works.
    lx::com::ClassRegistry::Instance().SetClassAbsent(kDromelModuleName, CLSID_DromelDataManager, c.managerAbsent);
    CChannelListBrowserControls list(&m_page);
    EXPECT_EQ(c.result, list.Create(m_browser, L"game"));
    // Put back right after Create: the registry is shared by the whole process, and the next case
    // and later tests need the class again.
    lx::com::ClassRegistry::Instance().SetClassAbsent(kDromelModuleName, CLSID_DromelDataManager, false);
    EXPECT_TRUE(list.HasFrame()) << "the layout stays";
    // The scroll view tells the two outcomes apart: after a failed Create the frame is there but
    // the view was never bound.
    EXPECT_EQ(c.result != FALSE, list.GetScrollView() != nullptr);
    list.Destroy();
  }
}

// The page's strip sits below the client area too, so a search by name from there could return it
// in place of the list's own.
TEST_F(ChannelListBrowserControlsTest, TheListBindsItsOwnStripNotTheSameNamedOneOfThePage) {
  // The page's own top strip, made before the list in the same client area.
  CComPtr<IPwElement> spPageStrip = Make(__uuidof(IPwFrame), m_browser);
  spPageStrip->SetName(L"TopStatusPanel");
  CChannelListBrowserControls& list = Open(false);
  ASSERT_TRUE(list.GetTopStrip());
  EXPECT_NE(static_cast<IPwElement*>(spPageStrip), list.GetTopStrip());
  // The page's strip is a bare frame, so a "loading" child proves that the bound strip came from
  // the list's layout.
  EXPECT_TRUE(Child(list.GetTopStrip(), L"loading"));
}

TEST_F(ChannelListBrowserControlsTest, TheClientAreaIsTheNearestOneOrTheTopmostAncestor) {
  // Without a "ClientArea" the walk ends at the topmost ancestor.
  m_client->SetName(L"Other");
  // Renaming the client area leaves no match on the way up from the browser frame, so the walk
  // runs past it to m_parent.
  CChannelListBrowserControls& list = Open(false);
  EXPECT_EQ(static_cast<IPwElement*>(m_parent), list.GetClientArea());
}

TEST_F(ChannelListBrowserControlsTest, AHotFilterBeforeTheRowsWaitsForDataWithValues) {
  CChannelListBrowserControls& list = Open(false);
  // No rows exist yet, so neither call can be applied. The second replaces the first: a single hot
  // filter waits, and action must win below.
  list.OnHotFilterButtonClick(CString(), L"type", L"puzzle", L"0", 0);
  list.OnHotFilterButtonClick(CString(), L"type", L"action", L"0", 0);
  EXPECT_TRUE(list.IsHotFilterPending());
  // Data without values leaves it waiting.
  FilterMap empty;
  // Empty maps stand for an answer that holds nothing to apply the filter to. Clearing the wait
  // here would lose the user's choice before the real rows come.
  list.OnFilterDataReady(&empty, &empty);
  EXPECT_TRUE(list.IsHotFilterPending());
  // The definitions arrive: the later hot filter is applied.
  Pump();
  EXPECT_FALSE(list.IsHotFilterPending());
  FilterMap values;
  list.GetFilterParams(values);
  // The hot filter names type alone; sort and area are filled from the defaults in the
  // definitions.
  EXPECT_EQ(L"area=-1,sort=1,type=action", MapText(values));
  // The untouched sort row goes in with its id, 1, while the chosen type goes in with its caption.
  // The area at its -1 default is left out.
  EXPECT_EQ(L"sort=1_type=动作", std::wstring(list.GetFilterReportText().GetString()));
  // The results of the selection are in the grid: 30 of the 30 action games.
  ASSERT_TRUE(list.GetResultPanel().GetMoviesControls());
  EXPECT_EQ(30, list.GetResultPanel().GetGridCellCount());
}

// A hot filter replaces the whole selection instead of adding to it: after type and area, one that
// names type alone must clear area in the values and in the report text.
TEST_F(ChannelListBrowserControlsTest, ASecondHotFilterReplacesTheSelectionAndItsReportText) {
  CChannelListBrowserControls& list = Open();
  list.OnHotFilterButtonClick(CString(), L"type;area", L"action;5", L"0", 0);
  Pump();
  EXPECT_EQ(L"area=内地_sort=1_type=动作", std::wstring(list.GetFilterReportText().GetString()));
  list.OnHotFilterButtonClick(CString(), L"type", L"puzzle", L"0", 0);
  Pump();
  FilterMap values;
  list.GetFilterParams(values);
  // The earlier area choice went back to its default.
  EXPECT_EQ(L"area=-1,sort=1,type=puzzle", MapText(values));
  EXPECT_EQ(L"sort=1_type=益智", std::wstring(list.GetFilterReportText().GetString()));
  // Ten posters: two rows of six cells.
  EXPECT_EQ(10, list.GetResultPanel().GetTotalCount());
  EXPECT_EQ(12, list.GetResultPanel().GetGridCellCount());
}

TEST_F(ChannelListBrowserControlsTest, SameColumnCountLaysOutOnce) {
  CChannelListBrowserControls& list = Open();
  m_loadLog.clear();
  // Makes the load state, since without one the column counts below would have nobody to be told
  // to. The log is then cleared of this call's own entry.
  list.ShowLoadState(3);
  m_loadLog.clear();
  list.SetColumnCountFromWidth(1000);
  list.SetColumnCountFromWidth(1199);
  list.SetColumnCountFromWidth(1650);
  // 1000 and 1199 both give 5 columns, so the second call must do nothing. 1650 gives 8 and is the
  // second entry.
  EXPECT_EQ((std::vector<std::wstring>{L"columns 5", L"columns 8"}), m_loadLog);
  SIZE sz{};
  list.GetScrollPanel()->GetSize(&sz);
  // Eight cells of 200 and a margin of 20 make 1620, in the same way as six cells make the 1220 of
  // the default width.
  EXPECT_EQ(1620, sz.cx);
}

// The dark filter area runs across the whole list, and the filter bar in it
// is anchored to both its sides: whatever the column count lays out, the bar
// runs from the list's left edge to its right edge.
TEST_F(ChannelListBrowserControlsTest, TheFilterBarRunsAcrossTheListAtEveryWidth) {
  struct Case {
    LONG width;  // of the browser frame the list fills
    int columns;
  };
  const Case cases[] = {{1191, 5}, {1366, 6}, {1425, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // The frame is resized before the list opens, so Create already sees this width and picks its
    // columns from it: 1191 gives 5, 1366 gives 6 and 1425 gives 7.
    m_browser->SetSize(c.width, 700);
    lx::plat::PwLayoutNow();
    CChannelListBrowserControls& list = Open();
    ASSERT_EQ(c.columns, list.GetColumnCount());
    IPwElement* pBar = list.GetFilterPanel().GetElement();
    ASSERT_TRUE(pBar);
    CComPtr<IPwElement> spArea;
    pBar->GetParent(&spArea);
    ASSERT_TRUE(spArea);
    RECT bar{}, area{}, list_{};
    // Window rectangles share one origin, so elements with different parents can be compared edge
    // by edge.
    pBar->GetWindowRect(&bar);
    spArea->GetWindowRect(&area);
    list.GetElement()->GetWindowRect(&list_);
    EXPECT_EQ(list_.left, area.left);
    EXPECT_EQ(list_.right, area.right);
    EXPECT_EQ(area.left, bar.left);
    EXPECT_EQ(area.right, bar.right);
    // The list is dropped before the next pass resizes the frame, so the old one isn't laid out
    // again at a width meant for the new one.
    m_list.reset();
  }
}

// The list is itself its cards' page callback: its id, where its own scroll
// view stands and the layout answers of its page; every other question keeps
// the neutral answer (it has no page frame to give).
TEST_F(ChannelListBrowserControlsTest, TheCardsPageQuestionsAreAnsweredByTheListsOwnView) {
  CChannelListBrowserControls& list = Open();
  // Asked through the interface the cards use, since that is the path being tested and the list
  // has methods of its own beside it.
  IChannelPageCallBack* pAnswers = &list;
  // With automatic height on, the next layout would bring the panel back to its content's height.
  // Turning it off lets the 3000 set below stand and leaves room to scroll.
  list.GetScrollPanel()->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
  SIZE szPanel{}, szView{};
  list.GetScrollPanel()->GetSize(&szPanel);
  list.GetScrollPanel()->SetSize(szPanel.cx, 3000);
  lx::plat::PwLayoutNow();
  list.GetScrollView()->SetScrollPos(0, 120);
  list.GetScrollView()->GetSize(&szView);
  EXPECT_EQ(std::wstring(pAnswers->GetChannelPageID().GetString()), L"game");
  EXPECT_EQ(pAnswers->GetScrollPos(), 120);
  // The visible bottom is reckoned in the panel's own coordinates: the offset of 120 plus the
  // height of the view.
  EXPECT_EQ(pAnswers->GetVisibleBottom(), 120 + szView.cy);
  const RECT rcView = Page::Rect(list.GetScrollView()), rcAsked = pAnswers->GetScrollViewRect();
  EXPECT_EQ(rcAsked.bottom - rcAsked.top, rcView.bottom - rcView.top);
  EXPECT_EQ(rcAsked.right - rcAsked.left, rcView.right - rcView.left);
  EXPECT_TRUE(pAnswers->IsElementInVisibleArea(list.GetElement()));
  EXPECT_EQ(pAnswers->GetMovieTemplateManager().lock(), m_page.spPool);
  EXPECT_EQ(pAnswers->GetPageFrame(), nullptr);
  EXPECT_FALSE(pAnswers->IsPageLoading());
  // The neutral count is -1, which can't be mistaken for a real result of zero films.
  EXPECT_EQ(pAnswers->GetFilterMovieCount(), -1);
  EXPECT_EQ(pAnswers->GetNavigateType(), 0);
}

// Without its page built the list has no scroll view to measure.
TEST_F(ChannelListBrowserControlsTest, WithoutItsViewTheScrollQuestionsAnswerZero) {
  // This list is never created, so it has no view and no channel id. The questions must still
  // answer, with zero and an empty text.
  CChannelListBrowserControls list(&m_page);
  IChannelPageCallBack& asPage = list;
  EXPECT_EQ(asPage.GetScrollPos(), 0);
  EXPECT_EQ(asPage.GetVisibleBottom(), 0);
  EXPECT_TRUE(asPage.GetChannelPageID().IsEmpty());
}

// The list is itself its cards' column callback: it answers the visible
// area and the load states; every other question keeps the neutral answer,
// its own column count included. The page id question of the same name is
// the page callback's: the list's id.
TEST_F(ChannelListBrowserControlsTest, TheCardsColumnQuestionsKeepTheEmptyAnswers) {
  CChannelListBrowserControls& list = Open();
  // The same question can have two answers: the list's own GetColumnCount gives its real columns,
  // while through this interface it gives 0. Calling through the list by mistake would test the
  // wrong one.
  IColumnPanelCallBack* pAnswers = &list;
  EXPECT_TRUE(list.QueryColumnPanelIsInVisibleArea()) << "the list is in view";
  EXPECT_TRUE(pAnswers->QueryColumnPanelIsInVisibleArea());
  ASSERT_TRUE(list.IsShown());
  EXPECT_GT(list.GetColumnCount(), 0);
  EXPECT_EQ(pAnswers->GetColumnCount(), 0);
  EXPECT_FALSE(pAnswers->IsColumnShown());
  EXPECT_FALSE(pAnswers->IsColumnLoading());
  EXPECT_FALSE(pAnswers->OnIsInVisibleArea());
  EXPECT_EQ(std::wstring(pAnswers->GetChannelPageID().GetString()), L"game");
  EXPECT_EQ(pAnswers->GetColumnIndex(), 0);
  EXPECT_EQ(pAnswers->GetRowCount(), 0);
  EXPECT_EQ(pAnswers->GetColumnHeight(), 0);
}

// The result panel and every card it makes are given the list itself as
// their page and their column.
TEST_F(ChannelListBrowserControlsTest, TheResultPanelAndItsCardsAreGivenTheListItself) {
  CChannelListBrowserControls& list = Open();
  list.OnHotFilterButtonClick(CString(), L"type", L"action", L"0", 0);
  Pump();
  CFilterResultPanel& panel = list.GetResultPanel();
  // The list has several callback bases, and each may have its own address inside the object, so
  // the pointers are converted to the interface before they are compared.
  EXPECT_EQ(panel.GetPageCallback(), static_cast<IChannelPageCallBack*>(&list));
  EXPECT_EQ(panel.GetColumnCallback(), static_cast<IColumnPanelCallBack*>(&list));
  ASSERT_TRUE(panel.GetMoviesControls());
  const auto& cards = panel.GetMoviesControls()->GetCards();
  // An empty grid would let the loop below pass without checking a card.
  ASSERT_FALSE(cards.empty());
  for (const auto& [nIndex, spCard] : cards) {
    SCOPED_TRACE(nIndex);
    EXPECT_EQ(spCard->GetPageCallBack(), static_cast<IChannelPageCallBack*>(&list));
    EXPECT_EQ(spCard->GetColumnCallBack(), static_cast<IColumnPanelCallBack*>(&list));
  }
}

// What the load-state manager asks of the list, and the list's two doors to
// it; the manager is made with the list itself as its callback.
TEST_F(ChannelListBrowserControlsTest, TheLoadStateManagersQuestionsAreAnsweredByTheList) {
  CChannelListBrowserControls& list = Open();
  ILoadStateMgrCallBack& asMgr = list;
  EXPECT_FALSE(asMgr.IsLoadStateOnTop());
  EXPECT_TRUE(asMgr.IsEndTipWanted());
  EXPECT_TRUE(asMgr.GetBottomLinkText().IsEmpty());
  EXPECT_EQ(asMgr.GetBottomStateWidth(), 0);
  // Sorting keeps all 40 games and the first page brings 30, so the list isn't at its end. The 10
  // puzzles fit on one page, so it is.
  struct Case {
    const char* what;
    const wchar_t* names;
    const wchar_t* ids;
    bool atEnd;
  } cases[] = {
      {"more pages to come", L"sort", L"1", false},
      {"all on the first page", L"type", L"puzzle", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.OnHotFilterButtonClick(CString(), c.names, c.ids, L"0", 0);
    Pump();
    EXPECT_EQ(c.atEnd, asMgr.IsListAtEnd());
  }
  // The results above have already needed a load state, so the factory in Open has run and kept
  // the callback it was given.
  EXPECT_EQ(m_pLoadCallBack, &asMgr);
  m_loadLog.clear();
  asMgr.OnBottomLinkClick(::SysAllocString(L"电影"));
  asMgr.OnBottomLinkShown();
  asMgr.ShowLoadingState();
  asMgr.ShowLoadState(2);
  // The two bottom link calls leave no entry. The loading state is told as a hide, and state 2
  // goes through with its number.
  EXPECT_EQ((std::vector<std::wstring>{L"hide", L"state 2"}), m_loadLog);
}

TEST_F(ChannelListBrowserControlsTest, TipsTextsSetTheIcons) {
  CChannelListBrowserControls& list = Open();
  // Known texts pick their icon: the failure shows the warning, the two finished texts show
  // neither icon, and any other text, the updating one included, shows the loading icon.
  struct Case {
    const wchar_t* text;
    BOOL loadingHidden;
    BOOL warningHidden;
  } cases[] = {
      {L"更新数据失败，请稍后重试", TRUE, FALSE},
      {L"已为您加载完成", TRUE, TRUE},
      {L"已经到底了", TRUE, TRUE},
      {L"正在努力更新中...", FALSE, TRUE},
      {L"别的", FALSE, TRUE},
  };
  // Both rows go through the same cases, since SetTipsText works on whichever row it is given.
  for (IPwElement* pRow : {list.GetBottomRow(), list.GetTopStrip()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      list.SetTipsText(pRow, c.text);
      EXPECT_EQ(c.text, TextOf(pRow));
      EXPECT_EQ(c.loadingHidden, Hidden(Child(pRow, L"loading")));
      EXPECT_EQ(c.warningHidden, Hidden(Child(pRow, L"warning")));
    }
    // An empty text changes nothing.
    list.SetTipsText(pRow, L"");
    EXPECT_EQ(L"别的", TextOf(pRow));
  }
}

// The clock is moved by hand: one step to just before the delay, one to reach it, and one long
// enough for the slide to end. The row is hidden when the slide ends, not when the delay does.
TEST_F(ChannelListBrowserControlsTest, ADelayedTipShowsAHiddenRowThenSlidesItOut) {
  CChannelListBrowserControls& list = Open();
  IPwElement* pRow = list.GetBottomRow();
  pRow->SetHidden(TRUE);
  // The row is hidden: a delayed tip still raises it (the hidden check is for the slide out only).
  list.ShowResultState(CComBSTR(L"已为您加载完成"), 1000, 0);
  EXPECT_FALSE(Hidden(pRow));
  EXPECT_TRUE(list.IsBottomTipsShown());
  EXPECT_EQ(L"已为您加载完成", TextOf(pRow));
  UiLoop::Instance().Advance(999);
  EXPECT_FALSE(Hidden(pRow));
  // At 1000 ms it slides to below the list and hides at the end of the slide.
  UiLoop::Instance().Advance(1);
  // A separate step, because the slide starts at the 1000 ms mark and needs time of its own before
  // the row is hidden and the flag cleared.
  UiLoop::Instance().Advance(2000);
  EXPECT_TRUE(Hidden(pRow));
  EXPECT_FALSE(list.IsBottomTipsShown());
}

TEST_F(ChannelListBrowserControlsTest, AResultStateDelayGoesThroughAsTheTipsUnsignedDelay) {
  CChannelListBrowserControls& list = Open();
  IPwElement* pRow = list.GetBottomRow();
  // -1 is 4294967295 ms: the row is raised, not slid out at once.
  list.ShowResultState(CComBSTR(L"已经到底了"), -1, 0);
  // Three seconds would be enough for a short delay and its slide to finish. A delay taken as
  // negative or as zero would have hidden the row by now.
  UiLoop::Instance().Advance(3000);
  EXPECT_FALSE(Hidden(pRow));
  EXPECT_TRUE(list.IsBottomTipsShown());
}

// Without a delay the call is just a slide out, so on a hidden row there is nothing to do and the
// shown flag must stay down.
TEST_F(ChannelListBrowserControlsTest, AnUndelayedTipOnAHiddenRowDoesNothing) {
  CChannelListBrowserControls& list = Open();
  IPwElement* pRow = list.GetBottomRow();
  pRow->SetHidden(TRUE);
  list.ShowBottomTips(L"已经到底了", 0, FALSE);
  EXPECT_TRUE(Hidden(pRow));
  EXPECT_FALSE(list.IsBottomTipsShown());
  // Shown, delay 0 places it at its rest and slides it out at once.
  list.ShowBottomLoading(L"x");
  list.ShowBottomTips(L"已经到底了", 0, FALSE);
  EXPECT_TRUE(list.IsBottomTipsShown());
  RECT rc{};
  pRow->GetRect(&rc);
  const RECT rest = list.BottomRestRect();
  // Read before the clock moves, so the row is still at its rest. This shows that the slide starts
  // from there and not from wherever the row was.
  EXPECT_EQ(rest.top, rc.top);
  UiLoop::Instance().Advance(2000);
  EXPECT_TRUE(Hidden(pRow));
  EXPECT_FALSE(list.IsBottomTipsShown());
}

// The first tip would end at 1000 ms. The second, given at 800, moves the end to 800 + 700 = 1500.
// The row still up at 1400 proves the old timer is gone, and the next 100 ms reach the new end.
TEST_F(ChannelListBrowserControlsTest, ASecondDelayedTipRestartsTheTimer) {
  CChannelListBrowserControls& list = Open();
  IPwElement* pRow = list.GetBottomRow();
  list.ShowBottomTips(L"已为您加载完成", 1000, FALSE);
  UiLoop::Instance().Advance(800);
  list.ShowBottomTips(L"已为您加载完成", 700, FALSE);
  UiLoop::Instance().Advance(600);
  EXPECT_FALSE(Hidden(pRow));
  UiLoop::Instance().Advance(100);
  UiLoop::Instance().Advance(2000);
  EXPECT_TRUE(Hidden(pRow));
}

// The text passed in is one that would hide the loading icon, so showing the updating text instead
// proves that the argument isn't used.
TEST_F(ChannelListBrowserControlsTest, LoadingShowsTheUpdatingTextWhateverItIsGiven) {
  CChannelListBrowserControls& list = Open();
  IPwElement* pRow = list.GetBottomRow();
  list.ShowBottomLoading(L"已经到底了");
  EXPECT_EQ(L"正在努力更新中...", TextOf(pRow));
  EXPECT_FALSE(Hidden(pRow));
  // A loading row is visible but isn't counted as a shown tip; the top strip below does raise its
  // flag.
  EXPECT_FALSE(list.IsBottomTipsShown());
  RECT rc{};
  pRow->GetRect(&rc);
  EXPECT_EQ(list.BottomRestRect().top, rc.top);
  // The top strip: at its rest in the client area, flagged as shown.
  list.ShowUpdatingTip(1);
  IPwElement* pStrip = list.GetTopStrip();
  EXPECT_EQ(L"正在努力更新中...", TextOf(pStrip));
  EXPECT_FALSE(Hidden(pStrip));
  EXPECT_TRUE(list.IsTopTipsShown());
  pStrip->GetRect(&rc);
  // (1366 - 391) / 2 + 175 = 662.
  EXPECT_EQ(662, rc.left);
  EXPECT_EQ(15, rc.top);
  EXPECT_EQ(878, rc.right);
  EXPECT_EQ(63, rc.bottom);
}

// A request hides the list's load state as it goes out and its answer shows
// the state that follows; the bottom tips row stays down all along.
TEST_F(ChannelListBrowserControlsTest, ARequestHidesTheLoadStateAndItsAnswerShowsTheNext) {
  CChannelListBrowserControls& list = Open();
  IPwElement* pRow = list.GetBottomRow();
  struct Case {
    const char* what;
    // The code stays in force until it is set again, so each case sets its own and TearDown puts
    // back -1.
    int result;  // the model's answer code, -1 the catalogue's answer
    const wchar_t* names;
    const wchar_t* ids;
    const wchar_t* state;
  } cases[] = {
      {"a page with more to come", -1, L"sort", L"1", L"state 3"},
      {"the last page", -1, L"type", L"puzzle", L"state 3"},
      {"a failure", 1, L"type", L"action", L"state 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lets a slide still running from before come to its end, so a hidden row afterwards is the
    // doing of this request.
    UiLoop::Instance().Advance(2000);
    ASSERT_TRUE(Hidden(pRow));
    lx::plat::SetFilterContentResult(c.result);
    m_loadLog.clear();
    list.OnHotFilterButtonClick(CString(), c.names, c.ids, L"0", 0);
    // Looked at before the loop runs: the request is out but not answered, so the hide has to come
    // from sending it.
    EXPECT_EQ((std::vector<std::wstring>{L"hide"}), m_loadLog);
    EXPECT_TRUE(Hidden(pRow));
    Pump();
    ASSERT_FALSE(m_loadLog.empty());
    // The last entry counts, as other entries may come before it. More pages to come and the last
    // page both end in state 3, a failure in state 2.
    EXPECT_EQ(c.state, m_loadLog.back());
    EXPECT_TRUE(Hidden(pRow));
  }
}

TEST_F(ChannelListBrowserControlsTest, TheNextPageHidesTheLoadStateToo) {
  CChannelListBrowserControls& list = Open();
  IPwElement* pRow = list.GetBottomRow();
  list.OnHotFilterButtonClick(CString(), L"sort", L"1", L"0", 0);
  Pump();
  m_loadLog.clear();
  list.OnScrollBarBottom(0);
  // As with a new selection, the hide is logged when the page is asked for, before its answer.
  EXPECT_EQ((std::vector<std::wstring>{L"hide"}), m_loadLog);
  Pump();
  EXPECT_EQ(42, list.GetResultPanel().GetGridCellCount());
  ASSERT_FALSE(m_loadLog.empty());
  EXPECT_EQ(L"state 3", m_loadLog.back());
  EXPECT_TRUE(Hidden(pRow)) << TextOf(pRow);
}

// A new column count sets the panel's width only: the next page still
// makes the panel taller.
TEST_F(ChannelListBrowserControlsTest, ANewColumnCountLeavesThePanelFreeToGrowWithTheNextPage) {
  CChannelListBrowserControls& list = Open();
  list.OnHotFilterButtonClick(CString(), L"sort", L"1", L"0", 0);
  Pump();
  lx::plat::PwLayoutNow();
  const int nColumns = list.GetColumnCount();
  // Picks a width that surely changes the count: a list with 5 columns goes to 1200 and gets 6,
  // one with any other count goes to 1000 and gets 5. At the fixture's width that means from 6 to
  // 5.
  SendMessage(list.GetElement(), PwMsg::SizeChanged, nColumns == 5 ? 1200 : 1000);
  ASSERT_NE(nColumns, list.GetColumnCount());
  lx::plat::PwLayoutNow();
  // Measured after the change of columns, because fewer columns already make the panel taller.
  // What is checked is the growth the next page adds.
  const LONG cyBefore = GetPwElementSize(list.GetScrollPanel()).cy;
  ASSERT_GT(cyBefore, 0);
  list.OnScrollBarBottom(0);
  Pump();
  lx::plat::PwLayoutNow();
  EXPECT_GT(list.GetResultPanel().GetGridCellCount(), 30);
  // If the new width had been set together with a fixed height, the panel would stay as it was and
  // the added rows would be out of reach.
  EXPECT_GT(GetPwElementSize(list.GetScrollPanel()).cy, cyBefore);
  EXPECT_EQ(GetPwElementSize(list.GetScrollPanel()).cx, CChannelListBrowserControls::ScrollPanelWidth(list.GetColumnCount()));
}

// The last argument of ShowResultState picks the row: 1 is the top strip here, 0 the bottom row in
// the tests above. Each has its own shown flag, cleared at the end of its slide.
TEST_F(ChannelListBrowserControlsTest, TheTopStripSlidesUpOnTimer38) {
  CChannelListBrowserControls& list = Open();
  IPwElement* pStrip = list.GetTopStrip();
  list.ShowTopLoading(L"正在努力更新中...");
  list.ShowResultState(CComBSTR(L"更新数据失败，请稍后重试"), 1500, 1);
  EXPECT_EQ(L"更新数据失败，请稍后重试", TextOf(pStrip));
  EXPECT_FALSE(Hidden(Child(pStrip, L"warning")));
  UiLoop::Instance().Advance(1499);
  EXPECT_FALSE(Hidden(pStrip));
  UiLoop::Instance().Advance(1);
  UiLoop::Instance().Advance(2000);
  EXPECT_TRUE(Hidden(pStrip));
  EXPECT_FALSE(list.IsTopTipsShown());
}

TEST_F(ChannelListBrowserControlsTest, AResizeSlidesARaisedRowOut) {
  CChannelListBrowserControls& list = Open();
  IPwElement* pRow = list.GetBottomRow();
  // The delay is far longer than the time advanced below, so the row can't have gone by its timer;
  // the resize must have sent it out.
  list.ShowBottomTips(L"已为您加载完成", 5000, FALSE);
  ASSERT_TRUE(list.IsBottomTipsShown());
  SendMessage(list.GetElement(), PwMsg::SizeChanged, 1000);
  EXPECT_EQ(5, list.GetColumnCount());
  UiLoop::Instance().Advance(2000);
  EXPECT_TRUE(Hidden(pRow));
  EXPECT_FALSE(list.IsBottomTipsShown());
}

TEST_F(ChannelListBrowserControlsTest, TheEmptyFrameByKind) {
  CChannelListBrowserControls& list = Open();
  // With kind FALSE the request failed and retry is offered; with TRUE the filters matched
  // nothing, and asking again would not help, so the button is hidden.
  struct Case {
    BOOL kind;
    BOOL retryHidden;
    const wchar_t* text;
  } cases[] = {{FALSE, FALSE, L"很抱歉，加载失败了"}, {TRUE, TRUE, L"建议您减少一些筛选条件"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    list.OnResultNotify(TRUE, c.kind);
    EXPECT_FALSE(Hidden(list.GetEmptyFrame()));
    EXPECT_EQ(c.retryHidden, Hidden(list.GetRetryButton()));
    CComQIPtr<IPwFrame> spText(list.GetEmptyText());
    CComBSTR b;
    spText->GetText(&b);
    EXPECT_EQ(c.text, W(b));
    // The scroll panel is hidden while the empty frame shows, so the two never overlap in the
    // view.
    EXPECT_TRUE(Hidden(list.GetScrollPanel()));
    // The panel takes the scroll view's size; the frame, sized to its
    // content within that size, is centred in the view.
    SIZE szView{}, szPanel{}, szFrame{};
    list.GetScrollView()->GetSize(&szView);
    list.GetScrollPanel()->GetSize(&szPanel);
    list.GetEmptyFrame()->GetSize(&szFrame);
    EXPECT_GT(szView.cx, 0);
    // The width is checked although the panel is hidden: it keeps the view's size until the next
    // good result gives it back to its content.
    EXPECT_EQ(szView.cx, szPanel.cx);
    EXPECT_GT(szFrame.cx, 0);
    EXPECT_LT(szFrame.cx, szView.cx);
    EXPECT_LT(szFrame.cy, szView.cy);
    RECT rcFrame{};
    list.GetEmptyFrame()->GetRect(&rcFrame);
    // Half of what the view leaves over on each side, rounded down as the layout does with whole
    // pixels.
    EXPECT_EQ((szView.cx - szFrame.cx) / 2, rcFrame.left);
    EXPECT_EQ((szView.cy - szFrame.cy) / 2, rcFrame.top);
    CComBSTR bstrAnchor;
    list.GetEmptyFrame()->GetAnchor(&bstrAnchor);
    EXPECT_EQ(L"CENTER", W(bstrAnchor));
    for (LONG nSlot : {PwSlot::AutoWidth, PwSlot::AutoHeight}) {
      PwSlotValue fit;
      list.GetEmptyFrame()->GetSlot(nSlot, &fit);
      EXPECT_EQ(1, fit.AsInt()) << nSlot;
    }
    // A result that isn't empty undoes all of it, so the second kind starts from the normal page
    // and not from the first one's frame.
    list.OnResultNotify(FALSE, FALSE);
    EXPECT_TRUE(Hidden(list.GetEmptyFrame()));
    EXPECT_FALSE(Hidden(list.GetScrollPanel()));
    // Back to its content's width and height.
    for (LONG nSlot : {PwSlot::AutoWidth, PwSlot::AutoHeight}) {
      PwSlotValue fit;
      list.GetScrollPanel()->GetSlot(nSlot, &fit);
      EXPECT_EQ(1, fit.AsInt()) << nSlot;
    }
  }
}

TEST_F(ChannelListBrowserControlsTest, RetryAsksTheSameSelectionAgain) {
  CChannelListBrowserControls& list = Open();
  list.OnHotFilterButtonClick(CString(), L"type", L"puzzle", L"0", 0);
  Pump();
  ASSERT_EQ(10, list.GetResultPanel().GetTotalCount());
  // The next answer fails: the failed frame with its retry.
  lx::plat::SetFilterContentResult(1);
  // Refresh asks the current selection again. With the failing code set, the same request that
  // gave 10 games now brings up the failed frame.
  list.Refresh();
  Pump();
  EXPECT_FALSE(Hidden(list.GetEmptyFrame()));
  EXPECT_FALSE(Hidden(list.GetRetryButton()));
  // Put back before the click, so that the retry itself can succeed.
  lx::plat::SetFilterContentResult(-1);
  CComQIPtr<IPwEventSupporter> spRetry(list.GetRetryButton());
  // The click is raised on the button as an event, not by calling the list, so the binding between
  // button and list is tested as well.
  spRetry->FireEvent(PwEvent::Click, nullptr);
  Pump();
  EXPECT_TRUE(Hidden(list.GetEmptyFrame()));
  EXPECT_EQ(10, list.GetResultPanel().GetTotalCount());
  EXPECT_EQ(12, list.GetResultPanel().GetGridCellCount());
  FilterMap values;
  list.GetFilterParams(values);
  // The failure must not touch the selection, or the retry would ask for something other than what
  // the user chose.
  EXPECT_EQ(L"area=-1,sort=1,type=puzzle", MapText(values));
}

// The manager is made by the first call that needs it, here a hide, and it serves the direct calls
// and those through the column interface alike. The single log shows them in order.
TEST_F(ChannelListBrowserControlsTest, LoadStatesGoThroughOneManagerMadeOnFirstUse) {
  CChannelListBrowserControls& list = Open(false);
  EXPECT_FALSE(list.GetLoadState());
  list.HideLoadState();
  list.ShowLoadState(2);
  IColumnPanelCallBack& asColumn = list;
  asColumn.ShowPageLoadState(3);
  // Page loading is told to the manager as a hide, the last of the four entries.
  asColumn.ShowPageLoading();
  EXPECT_EQ((std::vector<std::wstring>{L"hide", L"state 2", L"state 3", L"hide"}), m_loadLog);
}

TEST_F(ChannelListBrowserControlsTest, TheScrollBarShowsForContentAtLeastAsHighAsTheView) {
  CChannelListBrowserControls& list = Open();
  SIZE szView{};
  list.GetScrollView()->GetSize(&szView);
  ASSERT_GT(szView.cy, 0);
  struct Case {
    LONG panelHeight;
    // The boundary is the view's own height: a panel one pixel lower hides the bar, and one of
    // equal height already shows it.
    BOOL barHidden;
  } cases[] = {{szView.cy - 1, TRUE}, {szView.cy, FALSE}, {szView.cy + 400, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panelHeight);
    // A fixed height for the panel, so the layout keeps it.
    list.GetScrollPanel()->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
    SIZE sz{};
    list.GetScrollPanel()->GetSize(&sz);
    list.GetScrollPanel()->SetSize(sz.cx, c.panelHeight);
    lx::plat::PwLayoutNow();
    // Called by hand, since the heights were forced from outside and the bar's state must be
    // settled before it is read.
    list.UpdateScrollBar(FALSE);
    EXPECT_EQ(c.barHidden, Hidden(list.GetScrollBar()));
  }
}

TEST_F(ChannelListBrowserControlsTest, DragReportsFollowTheOffsetAtEachEndOfScroll) {
  CChannelListBrowserControls& list = Open();
  list.OnHotFilterButtonClick(CString(), L"type", L"action", L"0", 0);
  Pump();
  lx::plat::PwLayoutNow();
  list.GetScrollPanel()->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
  list.GetScrollPanel()->SetSize(1180, 5000);
  lx::plat::PwLayoutNow();
  // Each step is compared with the offset the last one left: 0 to 300 is down, 300 again is no
  // move and no report, 300 to 120 and 120 to 0 are up, and 0 again is silent.
  struct Step {
    LONG y;
    const wchar_t* report;
  } steps[] = {{300, L"向下拖动"}, {300, nullptr}, {120, L"向上拖动"}, {0, L"向上拖动"}, {0, nullptr}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.y);
    lx::plat::ClearStatisticReports();
    list.GetScrollView()->SetScrollPos(0, s.y);
    list.OnScrollBarEndScroll();
    // The offset is remembered even when nothing is reported, as the next direction is reckoned
    // from it.
    EXPECT_EQ(s.y, list.GetLastScrollPos());
    const std::vector<std::wstring> reports = Reports();
    if (!s.report) {
      // Other reports may be there without a move, so the two drag texts are searched for instead
      // of expecting an empty list.
      EXPECT_TRUE(std::find(reports.begin(), reports.end(), L"向下拖动") == reports.end());
      EXPECT_TRUE(std::find(reports.begin(), reports.end(), L"向上拖动") == reports.end());
      continue;
    }
    ASSERT_FALSE(lx::plat::StatisticReports().empty());
    const auto last = lx::plat::StatisticReports().back();
    // The channel's id appears twice, as the second and the last text, and the direction is the
    // fourth.
    EXPECT_EQ((std::vector<std::wstring>{L"channel_list_page", L"game", L"content_area", s.report, L"click", L"game"}),
              last.texts);
  }
}

TEST_F(ChannelListBrowserControlsTest, TheBottomStepsOnePixelBackUnlessDragging) {
  CChannelListBrowserControls& list = Open();
  list.OnHotFilterButtonClick(CString(), L"type", L"action", L"0", 0);
  Pump();
  list.GetScrollPanel()->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
  list.GetScrollPanel()->SetSize(1180, 5000);
  lx::plat::PwLayoutNow();
  // Stepping back from 800 to 799 leaves the very bottom. At 0 there is nothing to step back from,
  // and the offset must not go negative. During a drag the position belongs to the user's hand and
  // stays.
  struct Case {
    LONG y;
    bool dragging;
    LONG after;
  } cases[] = {{800, false, 799}, {0, false, 0}, {800, true, 800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    list.GetScrollView()->SetScrollPos(0, c.y);
    // Button down on the scroll bar starts a drag and button up ends it, so the first two cases
    // make sure that none is running.
    SendMessage(list.GetScrollBar(), c.dragging ? PwMsg::LButtonDown : PwMsg::LButtonUp);
    EXPECT_EQ(c.dragging ? TRUE : FALSE, list.IsScrollBarDragging());
    list.OnScrollBarBottom(0);
    POINT pt{};
    list.GetScrollView()->GetScrollPos(&pt);
    EXPECT_EQ(c.after, pt.y);
    // Lets the page asked for at the bottom arrive before the next case, which would otherwise
    // start with a request still open.
    Pump();
  }
}

TEST_F(ChannelListBrowserControlsTest, TheBottomAsksTheNextPage) {
  CChannelListBrowserControls& list = Open();
  list.OnHotFilterButtonClick(CString(), L"sort", L"1", L"0", 0);
  Pump();
  // The first page is 30 games, five full rows of six, so there are 10 more to come.
  ASSERT_EQ(30, list.GetResultPanel().GetGridCellCount());
  // The index is read here and not written as a number, so the test checks the step by one and not
  // where counting starts.
  const int nPage = list.GetResultPanel().GetPageIndex();
  lx::plat::ClearStatisticReports();
  list.OnScrollBarBottom(0);
  Pump();
  EXPECT_EQ(nPage + 1, list.GetResultPanel().GetPageIndex());
  // Forty posters: seven rows of six cells.
  EXPECT_EQ(42, list.GetResultPanel().GetGridCellCount());
}

TEST_F(ChannelListBrowserControlsTest, AWheelWithoutScrollBarPagesOnlyUpToPageTwo) {
  // 40 games would run out on the second page. With 200, the stop below comes from the limit on
  // the index and not from the end of the data.
  ASSERT_TRUE(lx::plat::LoadFilterContentJson(L"game", GameFilters(200)));
  CChannelListBrowserControls& list = Open();
  list.OnHotFilterButtonClick(CString(), L"sort", L"1", L"0", 0);
  Pump();
  // The wheel pages by itself just when there is no scroll bar. An answer may bring the bar back,
  // so it is hidden again after each pump.
  list.GetScrollBar()->SetHidden(TRUE);
  std::vector<int> pages;
  for (int i = 0; i < 5; ++i) {
    SendMessage(list.GetElement(), PwMsg::MouseWheel, -120);
    Pump();
    list.GetScrollBar()->SetHidden(TRUE);
    pages.push_back(list.GetResultPanel().GetPageIndex());
  }
  // Pages are asked while the page index is 2 or less: the index stops at 3.
  EXPECT_EQ(3, pages.back());
  // Four pages of 30, the first one and three asked by the wheel, make 120 cells. The last two of
  // the five wheel steps add nothing.
  EXPECT_EQ(120, list.GetResultPanel().GetGridCellCount());
  // A null message is refused.
  EXPECT_EQ(E_POINTER, list.OnMouseWheel(list.GetElement(), nullptr));
}

TEST_F(ChannelListBrowserControlsTest, FoldingByScrollBarAndWheel) {
  CChannelListBrowserControls& list = Open();
  list.OnHotFilterButtonClick(CString(), L"sort", L"1", L"0", 0);
  Pump();
  list.GetScrollPanel()->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
  list.GetScrollPanel()->SetSize(1180, 5000);
  lx::plat::PwLayoutNow();
  CFilterPanel& bar = list.GetFilterPanel();
  IPwScrollBar* pBar = list.GetScrollBar();
  pBar->SetHidden(FALSE);
  // Folding needs no threshold, unfolding does: an upward move opens the bar at an offset of 5 or
  // less, and at 6 it stays folded. The end of a drag opens it even at 300.
  struct Step {
    const char* what;
    LONG pos;
    int action;  // 0 wheel down, 1 wheel up, 2 scroll up event, 3 scroll down event, 4 drag move, 5 drag end
    BOOL folded;
  } steps[] = {
      {"wheel down with a bar folds", 100, 0, TRUE},
      {"wheel up at 6 keeps it folded", 6, 1, TRUE},
      {"wheel up at 5 unfolds", 5, 1, FALSE},
      {"scroll down folds", 300, 3, TRUE},
      {"scroll up at 6 keeps it", 6, 2, TRUE},
      {"scroll up at 5 unfolds", 5, 2, FALSE},
      {"a drag's move folds", 300, 4, TRUE},
      {"the drag's end unfolds", 300, 5, FALSE},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    list.GetScrollView()->SetScrollPos(0, s.pos);
    Pump();
    // The scroll itself raised its own events; the step's event decides.
    bar.SetFolded(s.action == 1 || s.action == 2 || s.action == 5 ? TRUE : FALSE);
    LONG nPos = 0;
    pBar->GetScrollPos(&nPos);
    // The rules go by the bar's position, so it must have followed the view before the step's
    // event is sent.
    ASSERT_EQ(s.pos, nPos);
    switch (s.action) {
      case 0: SendMessage(list.GetElement(), PwMsg::MouseWheel, -120); break;
      case 1: SendMessage(list.GetElement(), PwMsg::MouseWheel, 120); break;
      case 2: list.OnScrollBarScrollUp(); break;
      case 3: list.OnScrollBarScrollDown(); break;
      case 4:
        SendMessage(pBar, PwMsg::LButtonDown);
        SendMessage(pBar, PwMsg::MouseMove);
        break;
      case 5:
        SendMessage(pBar, PwMsg::LButtonDown);
        // Sent between button down and button up, while the list still counts the drag as running;
        // after the release it would be ignored, as the check below the loop shows.
        list.OnScrollBarEndDrag();
        SendMessage(pBar, PwMsg::LButtonUp);
        break;
    }
    EXPECT_EQ(s.folded, bar.IsFolded());
  }
  // A drag's end without a drag keeps the fold.
  bar.SetFolded(TRUE);
  // The last step released the button, so no drag is running and this call must leave the bar
  // folded.
  list.OnScrollBarEndDrag();
  EXPECT_TRUE(bar.IsFolded());
}

class ChannelListBrowserBriefTest : public ChannelListBrowserControlsTest {
 protected:
  // The base opens the frames first. The names set here are the keys under which an item's two ids
  // are then looked up.
  void SetUp() override {
    ChannelListBrowserControlsTest::SetUp();
    // An item's cid and vid as the templates name them.
    business::SetCommonInfo(L"cid", L"cid");
    business::SetCommonInfo(L"vid", L"vid");
  }
  // A 200 x 100 card whose top is dy below the scroll view's top.
  IPwElement* Card(LONG dy) {
    m_card.Release();
    m_card = Make(__uuidof(IPwFrame), m_parent);
    RECT rcView{}, rcParent{};
    m_list->GetScrollView()->GetScreenRect(&rcView);
    m_parent->GetScreenRect(&rcParent);
    m_card->SetSize(200, 100);
    m_card->SetPos(10, rcView.top - rcParent.top + dy);
    lx::plat::PwLayoutNow();
    return m_card;
  }
  // Like the card, the item is held by the fixture until the next call, and the pointer returned
  // is borrowed.
  IRkData* Item(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values) {
    m_item.Release();
    Util::Data::CreateRkData(&m_item);
    for (auto& v : values) m_item->SetString(v.first, v.second);
    return m_item;
  }
  bool Opened() {
    // Looks for a recorded call that begins with the name, whatever its arguments. It sees all
    // calls since the last clear, so clear before the step to be judged.
    for (const auto& c : lx::plat::VideoBriefCalls())
      if (c.rfind(L"ShowForVideo", 0) == 0) return true;
    return false;
  }
  // The card goes before the base tears down the parent frame it hangs in.
  void TearDown() override {
    m_card.Release();
    m_item.Release();
    ChannelListBrowserControlsTest::TearDown();
  }
  CComPtr<IPwElement> m_card;
  CComPtr<IRkData> m_item;
};

TEST_F(ChannelListBrowserBriefTest, TheCardMustLieInTheViewAsItsModeWants) {
  CChannelListBrowserControls& list = Open();
  RECT rcView{};
  list.GetScrollView()->GetRect(&rcView);
  const LONG viewHeight = rcView.bottom - rcView.top;
  // Mode 1 wants the whole card inside, mode 2 lets 30 pixels stick out at either end. The card is
  // 100 high: at viewHeight - 99 it ends 1 pixel below the view, at viewHeight - 70 it ends 30
  // below and still shows, at viewHeight - 69 it ends 31 below and doesn't.
  struct Case {
    const char* name;
    LONG dy;
    int mode;
    bool shown;
  } cases[] = {
      {"mode 1 whole", 0, 1, true},
      {"mode 1 one pixel above", -1, 1, false},
      {"mode 1 one pixel below", viewHeight - 99, 1, false},
      {"mode 2 30 px above", -30, 2, true},
      {"mode 2 31 px above", -31, 2, false},
      {"mode 2 30 px below", viewHeight - 70, 2, true},
      {"mode 2 31 px below", viewHeight - 69, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::ClearVideoBriefCalls();
    list.OnShowVideoBriefWnd(Card(c.dy), Item({{L"cid", L"g1"}, {L"title", L"游戏1"}}), CString(), c.mode,
                             nullptr, 0);
    EXPECT_EQ(c.shown, Opened());
  }
  // The list's tag is built around the channel's id, here game.
  EXPECT_EQ(L"channel.list.game.new", std::wstring(list.GetBriefStag().GetString()));
}

// The list tags the window first; a tag the card gives is passed on after
// it, and a card without one leaves the list's tag.
TEST_F(ChannelListBrowserBriefTest, TheCardsTagFollowsTheListsTag) {
  CChannelListBrowserControls& list = Open();
  struct Case {
    const wchar_t* stag;
    std::vector<std::wstring> expected;
  };
  const Case cases[] = {
      {L"from=card", {L"SetStag channel.list.game.new", L"SetStag from=card"}},
      {L"", {L"SetStag channel.list.game.new"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stag '" << std::wstring(c.stag).size() << "'");
    lx::plat::ClearVideoBriefCalls();
    list.OnShowVideoBriefWnd(Card(10), Item({{L"cid", L"g1"}}), CString(c.stag), 2, nullptr, 0);
    std::vector<std::wstring> stags;
    // The calls keep their order, so the comparison also proves that the list's tag goes first and
    // the card's after it.
    for (const auto& call : lx::plat::VideoBriefCalls())
      if (call.rfind(L"SetStag", 0) == 0) stags.push_back(call);
    EXPECT_EQ(c.expected, stags);
  }
}

TEST_F(ChannelListBrowserBriefTest, WithoutCidAndVidOnlyTheSourceGoesToTheHost) {
  CChannelListBrowserControls& list = Open();
  // The source text is global, so it is emptied first; what is found below must then come from
  // this call.
  Kiro_SetSourceInfo(L"");
  list.OnShowVideoBriefWnd(Card(10), Item({{L"title", L"无"}}), CString(), 2, nullptr, 0);
  // With neither id there is nothing to open, yet the source is still recorded. The order matters
  // to the host, which may read it without a window.
  EXPECT_FALSE(Opened());
  EXPECT_NE(std::wstring::npos, std::wstring(Kiro_GetSourceInfo().GetString()).find(L"CHANNELLIST"));
  // The window's own no: nothing is asked of it after CanShow.
  lx::plat::SetVideoBriefCanShow(FALSE);
  lx::plat::ClearVideoBriefCalls();
  list.OnShowVideoBriefWnd(Card(10), Item({{L"cid", L"g1"}}), CString(), 2, nullptr, 0);
  EXPECT_FALSE(Opened());
  // Closed at once through the page's close call.
  lx::plat::SetVideoBriefCanShow(TRUE);
  lx::plat::ClearVideoBriefCalls();
  list.CloseVideoBriefWnd(1, 0);
  const auto calls = lx::plat::VideoBriefCalls();
  ASSERT_FALSE(calls.empty());
  // Compared by its beginning, as the text goes on with the arguments of the close.
  EXPECT_EQ(0u, calls.back().rfind(L"Close", 0));
}

}  // namespace

namespace {

TEST_F(ChannelListBrowserBriefTest, ScrollingTellsTheBriefAndItsEndClosesIt) {
  CChannelListBrowserControls& list = Open();
  list.OnHotFilterButtonClick(CString(), L"sort", L"1", L"0", 0);
  Pump();
  // A fixed height of 5000 makes the list scrollable, so the scroll events belong to a page that
  // can really move.
  list.GetScrollPanel()->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
  list.GetScrollPanel()->SetSize(1220, 5000);
  lx::plat::PwLayoutNow();
  list.OnShowVideoBriefWnd(Card(10), Item({{L"cid", L"g1"}}), CString(), 2, nullptr, 0);
  ASSERT_TRUE(Opened());
  // Drops the calls that opened the window, so the first entry below is the answer to the scroll.
  lx::plat::ClearVideoBriefCalls();
  // The view's own scrolling (event 0) only tells the window.
  CComQIPtr<IPwEventSupporter> spView(list.GetScrollView());
  spView->FireEvent(PwEvent::ScrollViewScrolled, nullptr);
  std::vector<std::wstring> calls = lx::plat::VideoBriefCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(L"OnHostScrolling", calls.front());
  // While the view is still moving the window is told but stays open; closing is left to the end
  // of the scroll.
  EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const std::wstring& c) { return c.rfind(L"Close", 0) == 0; }));
  // The end of the scroll closes it at once, then tells it.
  lx::plat::ClearVideoBriefCalls();
  CComQIPtr<IPwEventSupporter> spBar(list.GetScrollBar());
  spBar->FireEvent(PwEvent::ScrollBarEnd, nullptr);
  calls = lx::plat::VideoBriefCalls();
  const auto itClose = std::find(calls.begin(), calls.end(), L"Close 1 1");
  const auto itEnd = std::find(calls.begin(), calls.end(), L"OnHostScrollEnd");
  ASSERT_NE(calls.end(), itClose);
  ASSERT_NE(calls.end(), itEnd);
  // The window must be closed before it hears that the scroll ended, so the positions of the two
  // calls are compared and not just their presence.
  EXPECT_LT(itClose - calls.begin(), itEnd - calls.begin());
  // A size change of the scroll panel or the filter bar closes it too.
  for (IPwElement* p : {static_cast<IPwElement*>(list.GetScrollPanel()), list.GetFilterPanel().GetElement()}) {
    lx::plat::ClearVideoBriefCalls();
    tagBaseArg a;
    a.uMsg = PwMsg::SizeChanged;
    // The message is handed to the list directly here. That the framework delivers it for these
    // two elements is the next test's matter.
    list.OnMessage(p, &a, nullptr, 0, nullptr, 0);
    calls = lx::plat::VideoBriefCalls();
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), L"Close 1 1"));
  }
}

// The framework tells a size change to the element that changed: the list
// hears its scroll panel grow and its filter bar change, not only its root.
TEST_F(ChannelListBrowserBriefTest, TheFrameworksSizeChangesOfThePanelAndTheBarReachTheList) {
  CChannelListBrowserControls& list = Open();
  list.OnHotFilterButtonClick(CString(), L"sort", L"1", L"0", 0);
  Pump();
  lx::plat::PwLayoutNow();
  struct Case {
    const char* what;
    IPwElement* pElement;
    LONG cx, cy;
  };
  const Case cases[] = {
      {"scroll panel", list.GetScrollPanel(), 1220, 5000},
      {"filter bar", list.GetFilterPanel().GetElement(), 1100, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Opened anew for each case, because the case before has closed it.
    list.OnShowVideoBriefWnd(Card(10), Item({{L"cid", L"g1"}}), CString(), 2, nullptr, 0);
    lx::plat::ClearVideoBriefCalls();
    // Both automatic sizes are turned off, otherwise the layout pass would put the content's size
    // back and the change might never be told.
    c.pElement->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
    c.pElement->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
    c.pElement->SetSize(c.cx, c.cy);
    // The layout pass is what raises the size change. No message is sent by hand, so the close
    // below proves that the list listens on these elements.
    lx::plat::PwLayoutNow();
    const auto calls = lx::plat::VideoBriefCalls();
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), L"Close 1 1"));
  }
}

TEST_F(ChannelListBrowserControlsTest, AnOptionClickAsksItsSelectionAndTheRequestStartHidesTheFailure) {
  CChannelListBrowserControls& list = Open();
  FilterMap values, names;
  values[CComBSTR(L"type")] = CComBSTR(L"puzzle");
  names[CComBSTR(L"type")] = CComBSTR(L"益智");
  // A failing answer is wanted, so that there is a failed frame for the request start to hide.
  lx::plat::SetFilterContentResult(1);
  list.OnFilterButtonClick(&values, &names);
  Pump();
  EXPECT_FALSE(Hidden(list.GetEmptyFrame()));
  const auto requests = lx::plat::FilterContentRequests();
  ASSERT_FALSE(requests.empty());
  // The last request is read, since opening the list may have sent others before it.
  EXPECT_NE(std::wstring::npos, requests.back().query.find(L"type=puzzle")) << requests.back().query;
  // The start of a new request already takes the failure away and brings the panel back, with no
  // answer needed; the loop isn't run in between.
  list.OnFilterRequestStart();
  EXPECT_TRUE(Hidden(list.GetEmptyFrame()));
  EXPECT_FALSE(Hidden(list.GetScrollPanel()));
}

}  // namespace
