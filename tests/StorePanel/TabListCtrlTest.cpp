// The native tab list over the framework's list view: the rows the channel
// list gives (filters, header row), selection by id and index with its
// callbacks, a click on a tab (report and command) and the row reports.
#include "StorePanel/TabListCtrl.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "com/Text.h"
#include "dromel/ChannelData.h"
#include "dromel/PictureService.h"
#include "lumenkit/ChannelPageListModel.h"
#include "tallow/FileCoCreateInstance.h"
#include "mivobase/MivoBase.h"
#include "pw/Pw.h"
#include "pw/PwCanvas.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/CheckAdvise.h"
#include "tallow/ElementReporter.h"
#include "tallow/MivoCommand.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"
#include "pw/PwPaint.h"
#include "pw/testing/PwGolden.h"

namespace {

// One recorded selection; the defaulted comparison lets whole vectors of them be compared in one
// check.
struct Click {
  int index;
  std::wstring sub, ext1, ext2;
  bool operator==(const Click&) const = default;
};

// Records the selections the list reports. The load callback is ignored, since these tests start
// their loads themselves.
class RecordingOwner : public ITabListCtrlCallBack {
 public:
  void OnTabListItemClick(int nIndex, CString& strSub, CString& strExt1, CString& strExt2) override {
    clicks.push_back({nIndex, strSub.str(), strExt1.str(), strExt2.str()});
  }
  void OnTabListLoaded(int) override {}
  std::vector<Click> clicks;
};

using Field = std::pair<const wchar_t*, const wchar_t*>;

// Sets up a host window with a bound framework window and an empty list view. Tests add channel
// records first and call Load afterwards, because the rows are built from the records present at
// that moment.
class TabListCtrlTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_TRUE(lx::plat::PublishHostElementReporter()) << "the host publishes the report instance first";
    m_hHost = lx::plat::CreateHostWindow({L"host", RECT{0, 0, 800, 600}, nullptr, nullptr, true});
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &m_spWnd));
    ASSERT_EQ(S_OK, m_spWnd->Create(nullptr, nullptr));
    ASSERT_EQ(S_OK, m_spWnd->BindNativeWindow(m_hHost));
    NewListView();
  }
  // A fresh "TabListView" in the window (a torn-down tab list destroys its
  // list view).
  void NewListView() {
    if (m_spListView) m_spListView->Destroy();
    // The pointer must be empty before its address is handed to CreateObject, which writes a new
    // reference into it.
    m_spListView.Release();
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwListView), __uuidof(IPwListView), &m_spListView));
    // Attach looks the list view up by this name, so the two texts must agree.
    m_spListView->SetName(L"TabListView");
    ASSERT_EQ(S_OK, m_spListView->Create(m_spWnd, nullptr));
    m_spListView->SetSize(175, 570);
  }
  void TearDown() override {
    // The list lets go of its list view and listeners while the window still exists.
    m_ctrl.reset();
    if (m_spWnd) m_spWnd->Destroy();
    PlatformFixture::TearDown();
  }

  // Appends one record to the host's channel list. A null name leaves strName unset, which the
  // filter test needs, and an id used twice gives two records, as the tests with a doubled tv or
  // movie rely on.
  static void AddChannel(const wchar_t* id, const wchar_t* name, std::initializer_list<Field> texts = {},
                         std::initializer_list<std::pair<const wchar_t*, int>> ints = {}) {
    CComPtr<IDromelChannelData> spData;
    lx::plat::GetDromelChannelData(&spData);
    CComPtr<IRkData> spRoot, spRecord;
    spData->GetChannelListRoot(&spRoot);
    spRoot->InsertChild(id, -1, &spRecord);
    spRecord->SetString(L"strID", id);
    if (name) spRecord->SetString(L"strName", name);
    for (auto& f : texts) spRecord->SetString(f.first, f.second);
    for (auto& f : ints) spRecord->SetInt(f.first, f.second);
  }

  // Binds, initialises and loads the list as the panel does.
  void Load() {
    // Attach comes first, as Init makes settings on the list view. ReloadItems then takes in the
    // channel records, RedrawListCtrl fills the rows and the layout gives them their rectangles.
    m_ctrl = std::make_shared<CTabListCtrl>();
    ASSERT_TRUE(m_ctrl->Attach(m_spWnd, L"TabListView"));
    m_ctrl->Init(&m_owner);
    m_ctrl->ReloadItems();
    m_ctrl->RedrawListCtrl();
    lx::plat::PwLayoutNow();
  }

  std::vector<std::wstring> RowIds() {
    std::vector<std::wstring> ids;
    for (int i = 0; i < m_ctrl->GetItemCount(); ++i) {
      // GetItemID leaves the string as it is for the header row, so the preset text marks that row
      // in the result.
      CString strId(L"<header>");
      m_ctrl->GetItemID(i, strId);
      ids.push_back(strId.str());
    }
    return ids;
  }

  // Finds the part of a row that takes clicks. The result is null when the row has no element or
  // no such child.
  CComPtr<IPwElement> RowButton(int nIndex) {
    CComPtr<IPwElement> spRow, spButton;
    m_spListView->GetItemElement(nIndex, &spRow);
    if (spRow) spRow->FindChild(L"btn_item_click", &spButton);
    return spButton;
  }

  HWND m_hHost = nullptr;
  CComPtr<IPwWindow> m_spWnd;
  CComPtr<IPwListView> m_spListView;
  RecordingOwner m_owner;
  std::shared_ptr<CTabListCtrl> m_ctrl;
};

TEST_F(TabListCtrlTest, RowsFollowTheFiltersWithOneHeaderRow) {
  // Compared with the plain tv record, the others differ in one thing that counts: tag has a page
  // id, noname has no name, music needs a user without VIP, gone is offline and t5 has iType 5.
  // The second tv shows that this list keeps duplicates.
  AddChannel(L"tv", L"电视剧");
  AddChannel(L"tag", L"标签", {{L"strPageID", L"tag_page"}});
  AddChannel(L"noname", nullptr);
  AddChannel(L"music", L"音乐", {{L"needunvip", L"1"}}, {{L"IsRecommandChannel", 1}});
  AddChannel(L"gone", L"下线", {}, {{L"#IsPageNeedOffLine", 1}, {L"IsRecommandChannel", 1}});
  AddChannel(L"t5", L"类型5", {}, {{L"iType", 5}});
  AddChannel(L"game", L"游戏", {}, {{L"IsRecommandChannel", 1}});
  AddChannel(L"sports", L"体育", {}, {{L"IsRecommandChannel", 1}});
  AddChannel(L"tv", L"电视剧二");
  Load();
  // VIP mode (the start) leaves out "needunvip" channels: the header comes
  // before the first recommended channel that is shown.
  EXPECT_EQ((std::vector<std::wstring>{L"tv", L"<header>", L"game", L"sports", L"tv"}), RowIds());
  // The list view's own count includes the header row: four tabs and one header make 5.
  EXPECT_EQ(5, m_spListView.p ? [&] { LONG n = 0; m_spListView->GetItemCount(&n); return static_cast<int>(n); }() : 0);
  EXPECT_EQ(1, m_ctrl->GetItemKind(2));
  EXPECT_EQ(0, m_ctrl->GetItemKind(0));
  // An index past the rows answers 0, the same value as an ordinary tab, while the header answers
  // 1.
  EXPECT_EQ(0, m_ctrl->GetItemKind(99));
  BOOL bHeaderMarked = FALSE;
  m_spListView->GetItemSelected(1, &bHeaderMarked);
  EXPECT_TRUE(bHeaderMarked) << "the header row is the one flagged for custom draw";

  // With the mode off, music passes the filter. It is a recommended channel and stands before
  // game, so the header now comes in front of music.
  EXPECT_FALSE(m_ctrl->SetVipMode(FALSE));
  m_ctrl->ReloadItems();
  m_ctrl->RedrawListCtrl();
  EXPECT_EQ((std::vector<std::wstring>{L"tv", L"<header>", L"music", L"game", L"sports", L"tv"}), RowIds());
}

TEST_F(TabListCtrlTest, HeaderRowLooksAsItsGolden) {
  AddChannel(L"music", L"音乐", {{L"needunvip", L"1"}});
  AddChannel(L"game", L"游戏", {}, {{L"IsRecommandChannel", 1}});
  Load();
  ASSERT_EQ((std::vector<std::wstring>{L"<header>", L"game"}), RowIds());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // The orange mark and the white "频道推荐" of the header row, as drawn on its canvas.
  cairo_surface_t* pList = lx::plat::PwRenderElement(m_spListView);
  ASSERT_NE(nullptr, pList);
  // The first 120 lines hold the header of 52 and the tab of 38 below it, so the picture also
  // shows that the tab does not cover the header.
  cairo_surface_t* pTop = cairo_surface_create_for_rectangle(pList, 0, 0, 175, 120);
  // The rectangle above is just a view into the big surface; painting it into an image surface
  // gives the comparison pixels of exactly this size.
  cairo_surface_t* pCopy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 175, 120);
  cairo_t* cr = cairo_create(pCopy);
  cairo_set_source_surface(cr, pTop, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  const lx::testing::GoldenResult r =
      lx::testing::CompareGolden(pCopy, std::string(LX_SOURCE_DIR) + "/tests/StorePanel/golden/tab_list_header_row.png",
                                 std::string(LX_BINARY_DIR) + "/test-output/golden");
  EXPECT_TRUE(r.bOk) << r.strMessage;
  // The cairo surfaces are counted by hand, so each one created here needs its own destroy call,
  // the view before the surface it looks into.
  cairo_surface_destroy(pCopy);
  cairo_surface_destroy(pTop);
  cairo_surface_destroy(pList);
}

TEST_F(TabListCtrlTest, HeaderRowIsDrawnOnItsCanvasOnly) {
  AddChannel(L"music", L"音乐", {{L"needunvip", L"1"}});
  AddChannel(L"game", L"游戏", {}, {{L"IsRecommandChannel", 1}});
  struct Case {
    int dpi;
    LONG markLeft, markTop, markWidth, markHeight, textLeft, textTop, textHeight;
  };
  // The second line is the first times 144/96, or 1.5, with halves rounded up: 27 gives 40.5 and
  // so 41, 43 gives 64.5 and so 65, while 24 gives exactly 36.
  const Case cases[] = {{96, 24, 27, 4, 14, 43, 24, 20}, {144, 36, 41, 6, 21, 65, 36, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    // The scale must be set before the list view is made and filled, so that the drawing is done
    // at this scale from the start.
    lx::plat::PwSetDpi(c.dpi);
    NewListView();
    Load();
    // VIP mode: the header is row 0, "game" row 1.
    ASSERT_EQ((std::vector<std::wstring>{L"<header>", L"game"}), RowIds());
    RECT rcRow{};
    ASSERT_EQ(S_OK, m_spListView->GetItemRect(0, &rcRow));
    auto draws = lx::plat::PwListRowDraws(m_spListView, 0);
    ASSERT_EQ(2u, draws.size());
    EXPECT_EQ(lx::plat::PwCanvasDraw::Fill, draws[0].kind);
    // The drawings are in the window's coordinates and not the row's, so the row's corner is added
    // to each offset.
    EXPECT_EQ((RECT{rcRow.left + c.markLeft, rcRow.top + c.markTop, rcRow.left + c.markLeft + c.markWidth,
                    rcRow.top + c.markTop + c.markHeight}),
              draws[0].rc);
    EXPECT_EQ(0xFFFF5C38u, draws[0].argb);
    EXPECT_EQ(255, draws[0].nAlpha);
    EXPECT_EQ(lx::plat::PwCanvasDraw::Text, draws[1].kind);
    EXPECT_EQ(L"频道推荐", draws[1].strText);
    // The text rectangle runs to the right edge of the row instead of having a width of its own.
    EXPECT_EQ((RECT{rcRow.left + c.textLeft, rcRow.top + c.textTop, rcRow.right, rcRow.top + c.textTop + c.textHeight}),
              draws[1].rc);
    EXPECT_EQ(0xFFFFFFFFu, draws[1].argb);
    EXPECT_EQ(L"Microsoft YaHei", draws[1].strFace);
    // The font size is the same in both cases although the rectangles grow.
    EXPECT_DOUBLE_EQ(10.5, draws[1].dFontSize);
    EXPECT_EQ(0, draws[1].nOption);
    EXPECT_TRUE(lx::plat::PwListRowDraws(m_spListView, 1).empty()) << "a tab row carries no header";

    // Without VIP mode "music" comes first and the header moves down a row:
    // the row that was the header is painted afresh without it.
    m_ctrl->SetVipMode(FALSE);
    m_ctrl->ReloadItems();
    m_ctrl->RedrawListCtrl();
    ASSERT_EQ((std::vector<std::wstring>{L"music", L"<header>", L"game"}), RowIds());
    EXPECT_TRUE(lx::plat::PwListRowDraws(m_spListView, 0).empty());
    EXPECT_EQ(2u, lx::plat::PwListRowDraws(m_spListView, 1).size());
    EXPECT_TRUE(lx::plat::PwListRowDraws(m_spListView, 2).empty());
    // Destroying the list also destroys its list view, which is why the next pass starts with
    // NewListView.
    m_ctrl->Destroy();
    m_ctrl.reset();
  }
  // The scale is not kept in the fixture, so it is put back by hand for the tests that follow.
  lx::plat::PwSetDpi(96);
}

// The header row holds its mark and its text: the tab below starts under
// them at every scale, and the tabs keep their own height.
TEST_F(TabListCtrlTest, TheHeaderRowHoldsItsDrawingsAboveTheNextTab) {
  AddChannel(L"tv", L"电视剧");
  AddChannel(L"game", L"游戏", {}, {{L"IsRecommandChannel", 1}});
  AddChannel(L"sports", L"体育");
  struct Case {
    int dpi;
    LONG headerHeight;
  };
  // The header grows with the scale, 52 times 1.5 being 78, while the tabs stay at 38. A header of
  // 38 would be too low even at 96, where its text ends at 24 + 20 = 44.
  const Case cases[] = {{96, 52}, {144, 78}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    lx::plat::PwSetDpi(c.dpi);
    NewListView();
    Load();
    ASSERT_EQ((std::vector<std::wstring>{L"tv", L"<header>", L"game", L"sports"}), RowIds());
    RECT rcTab{}, rcHeader{}, rcNext{}, rcLast{};
    ASSERT_EQ(S_OK, m_spListView->GetItemRect(0, &rcTab));
    ASSERT_EQ(S_OK, m_spListView->GetItemRect(1, &rcHeader));
    ASSERT_EQ(S_OK, m_spListView->GetItemRect(2, &rcNext));
    ASSERT_EQ(S_OK, m_spListView->GetItemRect(3, &rcLast));
    EXPECT_EQ(rcHeader.bottom - rcHeader.top, c.headerHeight);
    EXPECT_EQ(rcTab.bottom - rcTab.top, 38);
    EXPECT_EQ(rcNext.bottom - rcNext.top, 38);
    // The next tab starts exactly where the header ends, with neither a gap nor an overlap.
    EXPECT_EQ(rcNext.top, rcHeader.bottom);
    const auto draws = lx::plat::PwListRowDraws(m_spListView, 1);
    ASSERT_EQ(2u, draws.size());
    for (const auto& d : draws) {
      EXPECT_GE(d.rc.top, rcHeader.top);
      EXPECT_LE(d.rc.bottom, rcNext.top) << "the tab under the header covers none of it";
    }
    // A click on a tab leaves the header where it is.
    lx::testing::Click(RowButton(3));
    // Changes made by the click reach the rectangles with the next layout, so without this call
    // the check would read the old ones.
    lx::plat::PwLayoutNow();
    RECT rcAfter{};
    ASSERT_EQ(S_OK, m_spListView->GetItemRect(1, &rcAfter));
    EXPECT_EQ(rcAfter.bottom - rcAfter.top, c.headerHeight);
    m_ctrl->Destroy();
    m_ctrl.reset();
  }
  lx::plat::PwSetDpi(96);
}

TEST_F(TabListCtrlTest, SelectionResultsAndCallbacks) {
  AddChannel(L"tv", L"电视剧");
  AddChannel(L"movie", L"电影");
  AddChannel(L"game", L"游戏", {}, {{L"IsRecommandChannel", 1}});
  AddChannel(L"movie", L"电影二");
  Load();
  ASSERT_EQ((std::vector<std::wstring>{L"tv", L"movie", L"<header>", L"game", L"movie"}), RowIds());

  struct Case {
    const char* name;
    std::function<long(CString&, CString&, CString&)> call;
    // Zero means that the index was accepted, not that a row was selected: index 5 returns 0 as
    // well, yet clears the selection.
    long expectedResult;
    std::vector<Click> expectedClicks;
    BOOL expectedSelected;
    LONG expectedCurrent;  // the list view's current row
  };
  // The cases run in order on one list. The rejected calls must leave the selection of "movie" at
  // row 1 as it was, so they repeat the values TRUE and 1. Index 5 then takes the selected state
  // away while the list view's current row stays 1. The header counts as row 2, which makes "game"
  // row 3.
  const Case cases[] = {
      {"by id", [&](CString& s, CString& a, CString& b) { return m_ctrl->SelectItemByID(L"game", s, a, b, TRUE); },
       0, {{3, L"sub", L"e1", L"e2"}}, TRUE, 3},
      {"same id again calls the owner again",
       [&](CString& s, CString& a, CString& b) { return m_ctrl->SelectItemByID(L"game", s, a, b, FALSE); }, 0,
       {{3, L"sub", L"e1", L"e2"}}, TRUE, 3},
      {"a doubled id finds the first row",
       [&](CString& s, CString& a, CString& b) { return m_ctrl->SelectItemByID(L"movie", s, a, b, TRUE); }, 0,
       {{1, L"sub", L"e1", L"e2"}}, TRUE, 1},
      {"unknown id: untouched",
       [&](CString& s, CString& a, CString& b) { return m_ctrl->SelectItemByID(L"nope", s, a, b, TRUE); },
       E_INVALIDARG, {}, TRUE, 1},
      {"empty id: untouched",
       [&](CString& s, CString& a, CString& b) { return m_ctrl->SelectItemByID(L"", s, a, b, TRUE); }, E_INVALIDARG,
       {}, TRUE, 1},
      {"negative index", [&](CString& s, CString& a, CString& b) { return m_ctrl->SelectItem(-1, s, a, b); },
       E_INVALIDARG, {}, TRUE, 1},
      {"index past the rows clears and calls nobody",
       [&](CString& s, CString& a, CString& b) { return m_ctrl->SelectItem(5, s, a, b); }, 0, {}, FALSE, 1},
      {"by index", [&](CString& s, CString& a, CString& b) { return m_ctrl->SelectItem(0, s, a, b); }, 0,
       {{0, L"sub", L"e1", L"e2"}}, TRUE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_owner.clicks.clear();
    // New strings for each case, because the calls take them by reference and could change them.
    CString strSub(L"sub"), strExt1(L"e1"), strExt2(L"e2");
    EXPECT_EQ(c.expectedResult, c.call(strSub, strExt1, strExt2));
    EXPECT_EQ(c.expectedClicks, m_owner.clicks);
    EXPECT_EQ(c.expectedSelected, m_ctrl->IsCurItemSelected());
    // No expected row is -2, so a call that wrote nothing would be noticed.
    LONG nCurrent = -2;
    m_spListView->GetCurrentItem(&nCurrent);
    EXPECT_EQ(c.expectedCurrent, nCurrent);
  }

  // The selected row shows its selected look.
  CComPtr<IPwElement> spRow, spName;
  m_spListView->GetItemElement(0, &spRow);
  spRow->FindChild(L"tabButton", &spName);
  CComBSTR bstrStyle;
  spName->GetStyle(&bstrStyle);
  EXPECT_EQ(L"tabbutton_select", std::wstring(bstrStyle.m_str));
  LONG nAlpha = 0;
  spRow->GetAlpha(&nAlpha);
  EXPECT_EQ(255, nAlpha);

  // A torn-down list calls nobody.
  m_ctrl->Destroy();
  m_owner.clicks.clear();
  CString s, a, b;
  m_ctrl->SelectItemByID(L"tv", s, a, b, TRUE);
  EXPECT_TRUE(m_owner.clicks.empty());
}

TEST_F(TabListCtrlTest, ClickOnATabSendsTheReportAndTheCommand) {
  AddChannel(L"tv", L"电视剧");
  AddChannel(L"evil&logout=1", L"坏");
  AddChannel(L"game", L"游戏", {}, {{L"IsRecommandChannel", 1}});
  Load();
  struct Case {
    int row;
    const wchar_t* command;
    const wchar_t* report;
  };
  // The command carries the id percent-encoded, so "evil&logout=1" can't add a parameter of its
  // own, while the report keeps the plain id. A tab under the header has the header's text and an
  // underscore put before its id in the report.
  const Case cases[] = {
      {0, L"mivo://openchannel/tab=tv",
       L"useraction|channel_page|channel_public_page|left_navigation|tv|click|tv"},
      {1, L"mivo://openchannel/tab=evil%26logout%3D1",
       L"useraction|channel_page|channel_public_page|left_navigation|evil&logout=1|click|evil&logout=1"},
      {3, L"mivo://openchannel/tab=game",
       L"useraction|channel_page|channel_public_page|left_navigation|频道推荐_game|click|game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    // The pointer is moved over the row before the click, in the order a user's mouse would do it.
    ASSERT_EQ(S_OK, lx::testing::HoverListRow(m_spListView, c.row));
    ASSERT_EQ(S_OK, lx::testing::Click(RowButton(c.row)));
    EXPECT_EQ(std::vector<std::wstring>{c.command}, lx::plat::OpenMivoCommands());
    std::vector<std::wstring> reports;
    // Typed reports are left out, so that the comparison covers the one text line of the click.
    for (auto& r : lx::plat::StatisticReports())
      if (r.kind != lx::plat::StatisticReport::Typed) reports.push_back(r.Line());
    EXPECT_EQ(std::vector<std::wstring>{c.report}, reports);
  }
  // The host's answer comes back as a selection; the click itself selects nothing.
  EXPECT_TRUE(m_owner.clicks.empty());
}

TEST_F(TabListCtrlTest, RowsCarryTheirReportAttributes) {
  lx::plat::SetHostElementReporterAttached(true);
  AddChannel(L"tv", L"电视剧");
  AddChannel(L"a|b", L"坏");
  Load();
  // Each fill of a row sets its attributes once.
  lx::plat::ClearElementReports();
  // Load has already filled the rows once; clearing the record and redrawing gives exactly one
  // further fill to look at.
  m_ctrl->RedrawListCtrl();
  std::vector<std::wstring> lines;
  for (auto& r : lx::plat::ElementReportsFor(static_cast<IPwElement*>(RowButton(1).p))) lines.push_back(r.Line());
  // The parameters carry the id as it is, but in the identity text the bar separates two parts, so
  // the bar inside "a|b" is written as %7C there. Both "idx=1" and "tab1" hold the row index.
  EXPECT_EQ((std::vector<std::wstring>{L"SetElementId navi_bar", L"SetElementMode 3", L"SetElementRootMode 2",
                                       L"SetElementParam navi_bar_id=a|b", L"SetElementParam navi_bar_title=坏",
                                       L"SetElementParam navi_bar_idx=1", L"SetElementIdentity tab1|a%7Cb"}),
            lines);
}

TEST_F(TabListCtrlTest, ScrollBarShowsWhileThePointerIsOverTheList) {
  AddChannel(L"tv", L"电视剧");
  Load();
  CComPtr<IPwElement> spBar;
  // Part 1 of the list view is its scroll bar, whose hidden state is what this test follows.
  m_spListView->GetPart(1, &spBar);
  ASSERT_TRUE(spBar);
  auto send = [](IPwElement* pTo, UINT nMsg) {
    CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(pTo));
    tagBaseArg arg;
    arg.uMsg = nMsg;
    spSupporter->SendPwMessage(&arg, nullptr, nullptr);
  };
  auto hidden = [&] {
    BOOL b = FALSE;
    spBar->GetHidden(&b);
    return b;
  };
  m_ctrl->ShowScrollBar(TRUE);
  // The message starts the poll, but the poll judges by the pointer's position. The two must
  // agree: (20, 20) lies over the list of 175 by 570 and (700, 500) lies outside it.
  SetCursorPos(20, 20);
  send(m_spListView, PwMsg::MouseEnter);
  EXPECT_EQ(1, lx::plat::AdviseBalance(L"CTabListCtrl::CMivoTimerEvent"));
  // Moves the loop's clock on instead of sleeping, long enough for the poll to have run.
  lx::plat::UiLoop::Instance().Advance(1000);
  EXPECT_FALSE(hidden()) << "the pointer is still over the list";

  // A drag of the scroll bar keeps it while the pointer leaves.
  send(spBar, PwMsg::LButtonDown);
  SetCursorPos(700, 500);
  send(m_spListView, PwMsg::MouseLeave);
  lx::plat::UiLoop::Instance().Advance(1000);
  // The pointer is off the list by now, so the pressed button is the one thing that keeps the bar
  // visible.
  EXPECT_FALSE(hidden());
  send(spBar, PwMsg::LButtonUp);
  // After the release a step of 500 is enough for the poll to run, hide the bar and stop its own
  // timer.
  lx::plat::UiLoop::Instance().Advance(500);
  EXPECT_TRUE(hidden()) << "the next poll after the release";
  EXPECT_EQ(0u, lx::plat::GetCommandHubState().armedTimers) << "the poll stopped";

  // The drag's press went out as statistics event 12.
  bool bEvent12 = false;
  // Other reports may have been sent as well, so the loop looks for one that matches in kind, type
  // and text.
  for (auto& r : lx::plat::StatisticReports())
    bEvent12 |= r.kind == lx::plat::StatisticReport::Typed && r.type == 12 &&
                r.text == L"cmd=2&scene=CHANNELPAGE&controlindex=-1";
  EXPECT_TRUE(bEvent12);

  SetCursorPos(20, 20);
  // Starts the poll afresh so that Destroy meets a running timer; it must stop the timer and take
  // off the sink without a leave message.
  send(m_spListView, PwMsg::MouseEnter);
  EXPECT_EQ(1u, lx::plat::GetCommandHubState().armedTimers);
  m_ctrl->Destroy();
  EXPECT_EQ(0u, lx::plat::GetCommandHubState().armedTimers);
  EXPECT_EQ(0, lx::plat::AdviseBalance(L"CTabListCtrl::CMivoTimerEvent"));
}

// The panel only lets the list go: the last reference tears it down, its poll
// and sink included, and the list view arms nothing afterwards.
TEST_F(TabListCtrlTest, DroppingTheListTearsItDown) {
  AddChannel(L"tv", L"电视剧");
  Load();
  m_ctrl->ShowScrollBar(TRUE);
  SetCursorPos(20, 20);
  // This reference and the one to the scroll bar keep both elements reachable after the list is
  // gone, so that their listeners can still be counted.
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(m_spListView.p));
  tagBaseArg arg;
  arg.uMsg = PwMsg::MouseEnter;
  spSupporter->SendPwMessage(&arg, nullptr, nullptr);
  ASSERT_EQ(1u, lx::plat::GetCommandHubState().armedTimers);
  ASSERT_EQ(1, lx::plat::AdviseBalance(L"CTabListCtrl::CMivoTimerEvent"));
  CComPtr<IPwElement> spBar;
  m_spListView->GetPart(1, &spBar);
  CComQIPtr<IPwMessageSupporter> spBarSupporter(static_cast<IUnknown*>(spBar.p));
  ASSERT_TRUE(spBarSupporter);
  auto listeners = [](IPwMessageSupporter* p) {
    // With -1 as the start, a failed call can't be taken for a count of 0.
    LONG n = -1;
    p->GetMessageListenerCount(&n);
    return n;
  };
  ASSERT_EQ(1, listeners(spSupporter));
  ASSERT_EQ(1, listeners(spBarSupporter));

  // Destroy is not called on purpose: releasing the last reference must do the same work.
  m_ctrl.reset();
  EXPECT_EQ(0u, lx::plat::GetCommandHubState().armedTimers);
  EXPECT_EQ(0, lx::plat::AdviseBalance(L"CTabListCtrl::CMivoTimerEvent"));
  EXPECT_EQ(0, listeners(spSupporter)) << "the list view's message listener is taken off";
  EXPECT_EQ(0, listeners(spBarSupporter)) << "the scroll bar's message listener is taken off";
  // Repeats the message that armed the timer before; a listener left behind would arm it again.
  spSupporter->SendPwMessage(&arg, nullptr, nullptr);
  lx::plat::UiLoop::Instance().Advance(1000);
  EXPECT_EQ(0u, lx::plat::GetCommandHubState().armedTimers) << "nothing arms the poll again";
}

TEST_F(TabListCtrlTest, SampleCatalogueThroughTheModel) {
  // The catalogue must be loaded before the model is asked for its list, which is drawn from it.
  ASSERT_GT(lx::plat::LoadChannelCatalog(LX_SOURCE_DIR L"/host/catalog"), 0);
  lx::plat::SetPictureFolder(LX_SOURCE_DIR L"/host/catalog/pictures");
  CComPtr<IKboCHPageListModel> spModel;
  ASSERT_EQ(S_OK, FileCoCreateInstance(kLumenkitModuleName, CLSID_KboCHPageListModel, nullptr, 0x17,
                                       __uuidof(IKboCHPageListModel), reinterpret_cast<void**>(&spModel)));
  CComPtr<Dromel::CKboModelCallbakProxy> spProxy;
  // Attach takes over the reference that CreateInstance returns; assigning it would add a second
  // one that nobody releases.
  spProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance());
  ASSERT_EQ(S_OK, spModel->RequestChannelPageList(1, spProxy, 2, nullptr, nullptr));
  // The reply to the request arrives through the loop, and Load needs the records it brings.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  Load();
  // "music" needs a user without VIP and "fashion" is offline.
  EXPECT_EQ((std::vector<std::wstring>{L"choice", L"tv", L"movie", L"variety", L"cartoon", L"live", L"doco",
                                       L"<header>", L"kids", L"game", L"sports", L"shortplay", L"knowledge",
                                       L"esports", L"rank", L"hotspots", L"feeds"}),
            RowIds());
  // A second round lets queued work for the rows finish, such as the icons, before the brush is
  // read.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  CComPtr<IPwElement> spRow, spIcon, spMark;
  m_spListView->GetItemElement(1, &spRow);
  spRow->FindChild(L"tabIcon", &spIcon);
  CComPtr<IUnknown> spBrush;
  spIcon->GetBackground(&spBrush);
  CComQIPtr<IPwImageBrush> spImage(spBrush.p);
  ASSERT_TRUE(spImage);
  CComBSTR bstrPath;
  spImage->GetPath(&bstrPath);
  EXPECT_EQ(std::wstring(LX_SOURCE_DIR L"/host/catalog/pictures/tv_normal.png"), std::wstring(bstrPath.m_str));
  // The model's state is not part of this fixture and would otherwise still be there for the next
  // test.
  lx::plat::ResetChannelPageListModel();
}

// Init makes the list view's three own settings, 25, 38 and 38 in this
// order, the middle one as the row height.
TEST_F(TabListCtrlTest, InitMakesTheListViewsThreeSettings) {
  AddChannel(L"tv", L"电视剧");
  CComQIPtr<IPwElement> spList(m_spListView);
  ASSERT_TRUE(spList);
  PwSlotValue before;
  // The slot is empty before Load, so the value found afterwards can come from Init and not from a
  // default.
  EXPECT_EQ(S_FALSE, spList->GetSlot(296, &before)) << "unset before Init";
  Load();
  struct Case {
    LONG slot, value;
  };
  for (const Case& c : {Case{296, 25}, Case{298, 38}}) {
    SCOPED_TRACE(c.slot);
    PwSlotValue v;
    ASSERT_EQ(S_OK, spList->GetSlot(c.slot, &v));
    EXPECT_EQ(PwSlotValue::MakeInt(c.value), v);
  }
  LONG cy = 0;
  // The row height is read through its own getter, while the other two settings are read from
  // their slots.
  ASSERT_EQ(S_OK, m_spListView->GetItemHeight(&cy));
  EXPECT_EQ(38, cy);
}

TEST_F(TabListCtrlTest, HoverSelectionLookAndListOperations) {
  AddChannel(L"tv", L"电视剧");
  AddChannel(L"movie", L"电影");
  AddChannel(L"variety", L"综艺");
  Load();
  // Collects the opacity of the three rows, which is how a tab shows that it is hovered or
  // selected: 255 is full and 153 is 60 percent of it.
  auto alphas = [&] {
    std::vector<LONG> out;
    for (LONG i = 0; i < 3; ++i) {
      CComPtr<IPwElement> spRow;
      m_spListView->GetItemElement(i, &spRow);
      LONG n = 0;
      spRow->GetAlpha(&n);
      out.push_back(n);
    }
    return out;
  };
  ASSERT_EQ(S_OK, lx::testing::HoverListRow(m_spListView, 2));
  EXPECT_EQ((std::vector<LONG>{153, 153, 255}), alphas());
  CString s, a, b;
  m_ctrl->SelectItemByID(L"tv", s, a, b, TRUE);
  ASSERT_EQ(S_OK, lx::testing::HoverListRow(m_spListView, 1));
  // Row 0 stays full because it is selected and row 1 because the pointer is over it; row 2 went
  // back to 153 when the pointer left.
  EXPECT_EQ((std::vector<LONG>{255, 255, 153}), alphas());

  // Hiding the mark does not forget the tab, so TRUE brings the selected state back without a new
  // selection.
  m_ctrl->SetCurItemSelected(FALSE);
  EXPECT_FALSE(m_ctrl->IsCurItemSelected());
  m_ctrl->SetCurItemSelected(TRUE);
  EXPECT_TRUE(m_ctrl->IsCurItemSelected());
  m_ctrl->ClearSelection();
  EXPECT_FALSE(m_ctrl->IsCurItemSelected());

  RECT rc{};
  EXPECT_TRUE(m_ctrl->GetListRect(&rc));
  EXPECT_EQ(175, rc.right - rc.left);
  // A null rectangle is answered with FALSE instead of being written to.
  EXPECT_FALSE(m_ctrl->GetListRect(nullptr));
  m_ctrl->SetListHidden(TRUE);
  BOOL bHidden = FALSE;
  m_spListView->GetHidden(&bHidden);
  EXPECT_TRUE(bHidden);

  m_ctrl->SetItemIndent(40);
  // The indent is checked after a redraw, which fills the rows again and so gives their content
  // the new left margin.
  m_ctrl->RedrawListCtrl();
  CComPtr<IPwElement> spRow, spBasic;
  m_spListView->GetItemElement(0, &spRow);
  spRow->FindChild(L"frm_item_basic", &spBasic);
  RECT rcMargin{};
  spBasic->GetMargin(&rcMargin);
  EXPECT_EQ(40, rcMargin.left);

  // Without a list view the list answers its failure values.
  CTabListCtrl unbound;
  unbound.Init(&m_owner);
  EXPECT_FALSE(unbound.GetListRect(&rc));
  EXPECT_EQ(0, unbound.GetItemCount());
}

}  // namespace
