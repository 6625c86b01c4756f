// The column title bar over a double of its column: the texts each style
// fills, the click table with the command and report each click sends, the
// paging arithmetic, the tab rows and the date and week-day tabs.
#include "ColumnPanel/ColumnTitleControls.h"
#include "CustomControls/LxEllipseImageStatic.h"

#include <gtest/gtest.h>

#include "basalt/testing/AssertRecorder.h"
#include "basalt/testing/TempPath.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PwCustomClassMap.h"
#include "basalt/RkData.h"
#include "basalt/RkTime.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/Text.h"
#include "keylo/LoginService.h"
#include "ledger/CommonInfo.h"
#include "lumenkit/BroadcastOpener.h"
#include "lumenkit/KboFeedbackModel.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/LocalTime.h"
#include "StoreTesting/LayoutWorkCounter.h"
#include "StoreTesting/VideoStoreTestSupport.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"

namespace {

using KeyValues = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

// The pairs are written as strings, so a test that needs a number or a flag sets it afterwards
// with SetInt. The initializer list only refers to an array that lives until the end of the
// caller's full expression; it is read here at once and must not be kept. With no pairs the record
// is empty.
CComPtr<IRkData> NewRecord(KeyValues values = {}) {
  CComPtr<IRkData> sp;
  Util::Data::CreateRkData(&sp);
  for (const auto& [k, v] : values) sp->SetString(k, v);
  return sp;
}

// The returned pointer is the very record that hangs in the tree, so a later SetInt or
// RemoveChildAt through it changes what the bar reads. Nested calls build levels from the inside
// out: Add(Add(m)) hangs an entry under the module and then a list under that entry.
CComPtr<IRkData> Add(IRkData* parent, KeyValues values = {}) {
  CComPtr<IRkData> sp = NewRecord(values);
  parent->AppendChild(sp);
  return sp;
}

// The items carry the same short title because the tests that use them care about their number.
// With n of 0 the list stays in the tree but empty, which is how the album-mode tests make a
// module without movies.
void AddItems(IRkData* list, int n) {
  for (int i = 0; i < n; ++i) Add(list, {{L"title", L"t"}});
}

// A module: entry 0 holding one list of nItems items, entries 1 and 2 on demand.
CComPtr<IRkData> Module(const wchar_t* name, int nItems, KeyValues entry0 = {}) {
  // The name goes on the module itself while the extra pairs go on its first entry. A key the bar
  // reads from the module, such as "strTitleLink", therefore has to be set on the returned record
  // and not passed in as a pair.
  CComPtr<IRkData> m = NewRecord({{L"strName", name}});
  CComPtr<IRkData> e0 = Add(m, entry0);
  AddItems(Add(e0), nItems);
  return m;
}

// Plays the column behind the title bar. The getters answer from plain fields a test sets
// beforehand, and the calls the bar makes are kept in order as text, "Name arguments", so a table
// row can name the call it expects. Apart from SetOffsetIndex and the tag title, the recorded
// calls change no state: a page turn or a tab change is noted but not carried out.
class ColumnDouble : public IColumnPanelCallBack {
 public:
  std::vector<std::wstring> calls;
  int nOffset = 0;
  int nRealCount = 0;
  BOOL bTitlePages = FALSE;
  CString strPageId = L"tv";
  // Borrowed, without a reference. OnTitleTagClick is the one method that reads it, so a test that
  // closes a tag keeps the module in a local variable, and one that binds another module to the
  // bar points this at the new one.
  IRkData* pModule = nullptr;
  // The title found at the clicked index while the call is running. Looking at the record after
  // the click could not show whether the tag was removed before or after the column was told.
  std::wstring strTagAtCall;
  BOOL bPreCreated = FALSE;

  BOOL IsPreCreated() override { return bPreCreated; }
  CString GetChannelPageID() override { return strPageId; }
  BOOL HasTitlePages() override { return bTitlePages; }
  int GetOffsetIndex() override { return nOffset; }
  // Stores the value as well as recording it, so the result of ApplyPageToContent can be read back
  // from nOffset and the bar sees its own last offset on the next update.
  void SetOffsetIndex(int n) override {
    nOffset = n;
    calls.push_back(L"SetOffsetIndex " + std::to_wstring(n));
  }
  void TurnColumnPage(BOOL b, BOOL d) override {
    calls.push_back(L"TurnColumnPage " + std::to_wstring(b) + L"," + std::to_wstring(d));
  }
  void OnTitleTabChanged() override { calls.push_back(L"OnTitleTabChanged"); }
  // Looks up the tag at index i in the first entry at the moment of the call. With tags A, B and
  // C, closing B calls this with 1: if the bar has already removed B the lookup gives C, otherwise
  // it would give B. No module, entry or tag leaves an empty title.
  void OnTitleTagClick(int i) override {
    calls.push_back(L"OnTitleTagClick " + std::to_wstring(i));
    CComPtr<IRkData> e0, tag;
    if (pModule) pModule->GetChildAt(0, &e0);
    if (e0) e0->GetChildAt(i, &tag);
    CComBSTR title;
    if (tag) tag->GetString(L"strTabTitle", &title, L"");
    strTagAtCall = title.m_str ? title.m_str : L"";
  }
  BOOL OnTitleChangeDataClick(BOOL n) override {
    calls.push_back(L"OnTitleChangeDataClick " + std::to_wstring(n));
    return TRUE;
  }
  void OnAlbumPrevNextClick(BOOL b) override { calls.push_back(L"OnAlbumPrevNextClick " + std::to_wstring(b)); }
  void RecoverAlbum() override { calls.push_back(L"RecoverAlbum"); }
  void SetAlbumOffsetIndex(int n) override { calls.push_back(L"SetAlbumOffsetIndex " + std::to_wstring(n)); }
  int GetPlayerFlipColumnRealCnt() override { return nRealCount; }
  void OnRetrackRightPanelClick() override { calls.push_back(L"OnRetrackRightPanelClick"); }
  void OnTitleMoreFallback() override { calls.push_back(L"OnTitleMoreFallback"); }
  // The value v is left out of the text, so the tests compare the index of the match alone.
  void OnGameMatchTabClick(int i, int v) override { calls.push_back(L"OnGameMatchTabClick " + std::to_wstring(i)); }
};

// Gives an empty string for a null element and for one that is not a frame, as well as for empty
// text. A test that has to tell these apart asserts the element before it compares the text.
std::wstring TextOf(IPwElement* e) {
  CComQIPtr<IPwFrame> f(e);
  CComBSTR t;
  if (f) f->GetText(&t);
  return t.m_str ? std::wstring(t.m_str) : L"";
}

// A null element counts as not hidden. Tests therefore assert the element first, or join the check
// with a null test as the change-button test does.
bool Hidden(IPwElement* e) {
  BOOL b = FALSE;
  if (e) e->GetHidden(&b);
  return b != FALSE;
}

// The last user-action report as "area|remark".
std::wstring LastReport() {
  // Texts 2 and 3 of the report are the area and the remark. No report, or one with fewer than six
  // texts, gives an empty string, which no expected "area|remark" value can equal.
  auto reports = lx::plat::StatisticReports();
  if (reports.empty() || reports.back().texts.size() < 6) return L"";
  return reports.back().texts[2] + L"|" + reports.back().texts[3];
}

// Gives each test a parentless frame as the column, with a child named "ColumnTitleWrapper" in
// which the bars build themselves, and a fresh ColumnDouble. The test framework makes a new
// fixture object per test, but the rows of a table inside one test share the double and the
// wrapper, so those loops clear recorded calls and destroy old title roots themselves.
class ColumnTitleControlsTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spColumn));
    m_spColumn->Create(nullptr, nullptr);
    // Wider than any title measured in the tests that use it at this size: the expected widths
    // come from the column count, 200 for each column, so six columns give 1200 and four give 800,
    // and the 1600 does not limit them.
    m_spColumn->SetSize(1600, 400);
    CComPtr<IPwFrame> spHolder;
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spHolder));
    spHolder->Create(m_spColumn, nullptr);
    spHolder->SetName(L"ColumnTitleWrapper");
    spHolder->SetHidden(TRUE);
  }
  // Runs after the locals of the test body are gone, so bars held in a TitleBar have already let
  // go of their elements when the column and everything below it are destroyed.
  void TearDown() override {
    m_spColumn->Destroy();
    PlatformFixture::TearDown();
  }

  // As the column panel does: a bar is destroyed before it is deleted.
  struct DestroyFirst {
    // Several tests call Destroy on the bar themselves, so this may be the second call and Destroy
    // has to tolerate that. It releases the bar's hold on the elements but leaves the title root
    // in the tree, which is why loops destroy the root separately. A null TitleBar does not reach
    // this deleter.
    void operator()(CColumnTitleControls* p) const {
      p->Destroy();
      delete p;
    }
  };
  using TitleBar = std::unique_ptr<CColumnTitleControls, DestroyFirst>;

  // Points the double at the module before Create, because the bar may call the column while it is
  // being filled. The result is judged with EXPECT, since ASSERT can only be used in functions
  // that return void; a failed creation is reported and the bar is still handed back.
  TitleBar Make(IRkData* module, int style, int mode, int cols = 6, int rows = 1, BOOL pageTurn = 1) {
    m_column.pModule = module;
    TitleBar bar(new CColumnTitleControls());
    EXPECT_EQ(1, bar->Create(m_spColumn, L"ColumnTitleWrapper", module, style, mode, &m_column, cols, rows, 0,
                             pageTurn));
    return bar;
  }

  // Searches from the holder, not from the bar's own root. A root left behind by an earlier bar in
  // the same wrapper would be found as well, so a loop has to destroy it before the next case.
  // Returns null once the bar has been destroyed, as it then has no frame.
  CComPtr<IPwElement> Find(CColumnTitleControls& bar, const wchar_t* name) {
    CComPtr<IPwElement> e;
    if (bar.GetTitleFrame()) bar.GetTitleFrame()->FindChild(name, &e);
    return e;
  }

  // The default id is the one the click tests fire. An element that takes no events fails the
  // assertion, but this ends just this function and the test goes on. The event is delivered
  // before FireEvent returns, so whatever a handler does at once can be checked on the next line.
  static void Fire(IPwElement* e, LONG id = 4099) {
    CComQIPtr<IPwEventSupporter> s(e);
    ASSERT_TRUE(s);
    s->FireEvent(id, nullptr);
  }

  CComPtr<IPwFrame> m_spColumn;
  // A member of the fixture, so it outlives the bars made in a test body, which hold a plain
  // pointer to it.
  ColumnDouble m_column;
};

// Creation is refused in three ways, each tried on a bar of its own: no module while the column is
// not pre-created, a holder name that is not in the column, and style 14, one past the styles 1 to
// 13 that the other tests create. A refused bar has no title root.
TEST_F(ColumnTitleControlsTest, CreationNeedsAModuleAndParentOrAPreCreatedColumn) {
  CColumnTitleControls bar;
  EXPECT_EQ(0, bar.Create(m_spColumn, L"ColumnTitleWrapper", nullptr, 2, 4, &m_column, 6, 1, 0, 1));
  EXPECT_EQ(nullptr, bar.GetTitleRoot());
  CComPtr<IRkData> m = Module(L"热播", 3);
  CColumnTitleControls other;
  EXPECT_EQ(0, other.Create(m_spColumn, L"NoSuchWrapper", m, 2, 4, &m_column, 6, 1, 0, 1));
  CColumnTitleControls outOfTable;
  EXPECT_EQ(0, outOfTable.Create(m_spColumn, L"ColumnTitleWrapper", m, 14, 4, &m_column, 6, 1, 0, 1));
  // A column made ahead of its page has no record yet: its title is built
  // and keeps the column's values, the record comes later.
  m_column.bPreCreated = TRUE;
  CColumnTitleControls early;
  EXPECT_EQ(1, early.Create(m_spColumn, L"ColumnTitleWrapper", nullptr, 2, 4, &m_column, 6, 1, 0, 1));
  EXPECT_NE(nullptr, early.GetTitleRoot());
  EXPECT_EQ(nullptr, early.GetModuleData());
  // Layout values passed to Create are kept although there is no record yet, so the title can be
  // laid out for six columns before its data arrives.
  EXPECT_EQ(6, early.GetColumnCount());
}

// The same bar object goes through a good creation, two refused ones and another good one. After a
// refusal the earlier root must not be reported any more, or the column would go on using a title
// that belongs to the old style.
TEST_F(ColumnTitleControlsTest, RecreatingWithAStyleOutsideTheTableFailsWithoutTheEarlierRoot) {
  CComPtr<IRkData> m = Module(L"热播", 3);
  m_column.pModule = m;
  CColumnTitleControls bar;
  ASSERT_EQ(1, bar.Create(m_spColumn, L"ColumnTitleWrapper", m, 2, 4, &m_column, 6, 1, 0, 1));
  ASSERT_NE(nullptr, bar.GetTitleRoot());
  EXPECT_EQ(0, bar.Create(m_spColumn, L"ColumnTitleWrapper", m, 14, 4, &m_column, 6, 1, 0, 1));
  EXPECT_EQ(nullptr, bar.GetTitleRoot());
  m_column.bPreCreated = TRUE;
  EXPECT_EQ(0, bar.Create(m_spColumn, L"ColumnTitleWrapper", nullptr, 14, 4, &m_column, 6, 1, 0, 1));
  EXPECT_EQ(nullptr, bar.GetTitleRoot());
  // A refusal does not spoil the object: the next call with a style of the table builds a new
  // root, here without a module because the column is marked as pre-created.
  EXPECT_EQ(1, bar.Create(m_spColumn, L"ColumnTitleWrapper", nullptr, 3, 4, &m_column, 6, 1, 0, 1));
  EXPECT_NE(nullptr, bar.GetTitleRoot());
}

// One row for each text a style derives from the record. The module is built by a function so that
// every row starts from a fresh tree, untouched by the bar of the row before.
TEST_F(ColumnTitleControlsTest, EachStyleFillsItsTitleTexts) {
  struct Case {
    int style, mode;
    std::function<CComPtr<IRkData>()> module;
    const wchar_t* element;
    const wchar_t* text;
    const wchar_t* tooltip;  // null: not checked
  };
  auto plain = [] { return Module(L"热播", 4); };
  // The flag on the module turns the rank tag from "榜" into "总榜". The title then reads "电视剧 " with
  // a trailing space before the tag, and the tooltip joins both without the space: "电视剧总榜".
  auto rankTotal = [] {
    CComPtr<IRkData> m = Module(L"电视剧", 4);
    m->SetInt(L"iRankChannelListTotalRank", 1);
    return m;
  };
  // A link on the module changes the tooltip of the title from its name to "看更多"; the text itself
  // stays "热播".
  auto withLink = [] {
    CComPtr<IRkData> m = Module(L"热播", 4);
    m->SetString(L"strTitleLink", L"mivo://x");
    return m;
  };
  // Mode 41 takes both lines from the first item of the first list, "c_title" and "c_desc". The
  // module's own name "模块" is given so that the row would show it if the title were read from
  // there.
  auto mode41 = [] {
    CComPtr<IRkData> m = NewRecord({{L"strName", L"模块"}});
    CComPtr<IRkData> list = Add(Add(m));
    Add(list, {{L"c_title", L"专题标题"}, {L"c_desc", L"专题描述"}});
    return m;
  };
  auto mode39One = [] { return Module(L"追剧", 2); };
  // With a second entry mode 39 shows the fixed caption "猜你在追"; with one entry, as in the record
  // above, it shows no title. The module's name "追剧" appears in neither case.
  auto mode39Two = [] {
    CComPtr<IRkData> m = Module(L"追剧", 2);
    Add(m);
    return m;
  };
  // The second entry feeds the second caption, and its "strBroad" holds a text and a link joined
  // by "=". The part before the sign, "广播词", is what the broadcast line shows.
  auto twoEntries = [] {
    CComPtr<IRkData> m = Module(L"热播", 4, {{L"strName", L"第一项"}});
    Add(m, {{L"strName", L"第二标题"}, {L"strBroad", L"广播词=mivo://b"}});
    return m;
  };
  // The same record can feed different elements: "第一项", the name of the first entry, is the title
  // in mode 40 but the subtitle in mode 38. Without a second entry the second caption of style 7
  // falls back to "推广", and four items make the album count "4部".
  const Case cases[] = {
      {2, 4, plain, L"ColumnTitle", L"热播", L"热播"},
      {10, 56, plain, L"ColumnTitle", L"热播 ", L"热播榜"},
      {10, 56, plain, L"ColumnTitleTag", L"榜", nullptr},
      {10, 56, rankTotal, L"ColumnTitleTag", L"总榜", nullptr},
      {10, 56, rankTotal, L"ColumnTitle", L"电视剧 ", L"电视剧总榜"},
      {2, 4, withLink, L"ColumnTitle", L"热播", L"看更多"},
      {8, 41, mode41, L"ColumnTitle", L"专题标题", nullptr},
      {8, 41, mode41, L"ColumnSubTitle", L"专题描述", nullptr},
      {8, 40, twoEntries, L"ColumnTitle", L"第一项", nullptr},
      {8, 38, twoEntries, L"ColumnSubTitle", L"第一项", nullptr},
      {8, 40, plain, L"ExpandAlbumNum", L"4部", nullptr},
      {2, 39, mode39One, L"ColumnTitle", L"", nullptr},
      {2, 39, mode39Two, L"ColumnTitle", L"猜你在追", nullptr},
      {7, 1, plain, L"ColumnTitle2", L"推广", nullptr},
      {7, 1, twoEntries, L"ColumnTitle2", L"第二标题", nullptr},
      {7, 1, twoEntries, L"ColumnTitleBroad2", L"广播词", nullptr},
      {13, 69, plain, L"ColumnTitle", L"热播", nullptr},
      {1, 3, plain, L"ColumnTitle", L"热播", nullptr},
      {9, 36, plain, L"ColumnTitle", L"热播", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " mode " << c.mode << " "
                                    << lx::WideToUtf8(c.element));
    CComPtr<IRkData> m = c.module();
    auto bar = Make(m, c.style, c.mode);
    CComPtr<IPwElement> e = Find(*bar, c.element);
    ASSERT_TRUE(e);
    EXPECT_EQ(TextOf(e), c.text);
    if (c.tooltip) {
      CComBSTR tip;
      e->GetToolTip(&tip);
      EXPECT_STREQ(tip.m_str ? tip.m_str : L"", c.tooltip);
    }
    bar.reset();
    // The bar is already gone and with it GetTitleRoot, but its root still stands in the wrapper.
    // It is reached through the holder and destroyed, otherwise the next row would find this row's
    // elements by name.
    CComPtr<IPwElement> holder;
    m_spColumn->FindChild(L"ColumnTitleWrapper", &holder);
    CComPtr<IPwElement> root;
    holder->GetChildAt(0, &root);
    if (root) root->Destroy();
  }
}

// The narrow seed column shows its second caption box, the wide one hides
// it. The caption is the second entry's name ("推广" without one), and a
// click on it opens that entry's more link.
TEST_F(ColumnTitleControlsTest, TheSeedTitlesSecondBoxShowsWhileTheColumnIsNarrow) {
  struct Case {
    // Null and "" are different cases. Null adds no second entry and gives the caption "推广" with
    // nothing to open; "" adds a nameless entry, whose caption is empty but whose link still
    // opens.
    const wchar_t* secondName;  // null: the module has one entry
    BOOL bNarrow;
    bool bShown;
    const wchar_t* caption;
    const wchar_t* command;  // "" none
  };
  const Case cases[] = {
      {L"抢先看", TRUE, true, L"抢先看", L"mivo://sso/second=1"},
      {L"抢先看", FALSE, false, L"抢先看", L"mivo://sso/second=1"},
      {L"", TRUE, true, L"", L"mivo://sso/second=1"},
      {nullptr, TRUE, true, L"推广", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "narrow " << c.bNarrow << " second " << (c.secondName ? "given" : "absent"));
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    CComPtr<IRkData> m = Module(L"种子视频", 6, {{L"strMore", L"mivo://sso/more=1"}});
    // A title link on the module and a more link on the first entry are present on purpose: the
    // second caption must open neither of them, only the second entry's link.
    m->SetString(L"strTitleLink", L"mivo://sso/title=1");
    if (c.secondName) Add(m, {{L"strName", c.secondName}, {L"strMore", L"mivo://sso/second=1"}});
    auto bar = Make(m, 1, 3);
    bar->SetSeedNarrow(c.bNarrow);
    CComPtr<IPwElement> panel2 = Find(*bar, L"panel2");
    ASSERT_TRUE(panel2);
    EXPECT_EQ(!c.bShown, Hidden(panel2));
    CComPtr<IPwElement> title2 = Find(*bar, L"ColumnTitle2");
    ASSERT_TRUE(title2);
    EXPECT_EQ(c.caption, TextOf(title2));
    CComBSTR tip;
    title2->GetToolTip(&tip);
    EXPECT_STREQ(L"看更多", tip.m_str ? tip.m_str : L"");
    Fire(title2);
    auto commands = lx::plat::OpenMivoCommands();
    EXPECT_EQ(std::wstring(c.command), commands.empty() ? L"" : commands.back());
    // The report names the module, not the caption that was clicked, and is sent even in the row
    // where there is no link to open.
    EXPECT_EQ(L"column_area|标题看更多_种子视频", LastReport());
    EXPECT_EQ(L"种子视频", TextOf(Find(*bar, L"ColumnTitle")));
    bar->GetTitleRoot()->Destroy();
  }
}

// The module holds no items, and the count element has to exist but be hidden. Mode 40 of the same
// style shows the count, as the table of title texts has it.
TEST_F(ColumnTitleControlsTest, ExpandAlbumCountHidesInTheAlbumModes) {
  for (int mode : {36, 37, 38, 49}) {
    SCOPED_TRACE(mode);
    auto bar = Make(Module(L"专辑", 0), 8, mode);
    EXPECT_TRUE(Hidden(Find(*bar, L"ExpandAlbumNum")));
    bar->GetTitleRoot()->Destroy();
  }
}

// Two things can bring up the button: "DataChange=1" together with enough items, where 24 are too
// few and 25 suffice, or an entry named "更多", which works with three items and no parameter. Mode
// 49 and the paged modes 42 and 47 keep it away even with 25 items.
TEST_F(ColumnTitleControlsTest, TheChangeButtonFollowsTheRecord) {
  struct Case {
    const wchar_t* param;
    int items;
    int style, mode;
    bool moreEntry;
    bool shown;
  };
  const Case cases[] = {
      {L"DataChange=1", 24, 2, 4, false, false}, {L"DataChange=1", 25, 2, 4, false, true},
      {L"DataChange=1", 25, 8, 49, false, false}, {L"DataChange=1", 25, 8, 36, false, true},
      {L"", 3, 2, 4, true, true}, {L"", 3, 2, 4, false, false},
      // the paged player columns page in the title, never by the change button
      {L"DataChange=1", 25, 2, 42, false, false}, {L"DataChange=1", 25, 2, 47, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items, mode " << c.mode << " more " << c.moreEntry);
    CComPtr<IRkData> m = Module(L"热播", c.items);
    m->SetString(L"strParam", c.param);
    if (c.moreEntry) {
      Add(m, {{L"strName", L"更多"}, {L"strUrl", L""}});
      Add(m, {{L"strName", L"其他"}, {L"strUrl", L""}});
    }
    auto bar = Make(m, c.style, c.mode);
    CComPtr<IPwElement> change = Find(*bar, L"buttonChange");
    // Some styles have no such button at all; an absent button and a hidden one both count as not
    // shown.
    EXPECT_EQ(c.shown, change && !Hidden(change));
    // The "更多" entry has an empty address here, so it brings up the change button without
    // supplying a link for the more button.
    if (c.moreEntry) { EXPECT_EQ(0u, bar->GetMoreLink().Length()); }
    bar->GetTitleRoot()->Destroy();
  }
}

// A "更多" entry's link becomes the more button's link in place of the first
// entry's "strMore"; the button stays shown because that entry carried one.
TEST_F(ColumnTitleControlsTest, AMoreEntrysLinkIsWhatTheMoreButtonOpens) {
  struct Case {
    const wchar_t* moreUrl;  // null: no "更多" entry
    const wchar_t* link;
    const wchar_t* command;
  } cases[] = {
      {nullptr, L"mivo://sso/more=1", L"mivo://sso/more=1"},
      {L"mivo://openchannel/id=more", L"mivo://openchannel/id=more", L"mivo://openchannel/id=more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moreUrl ? "more entry" : "no more entry");
    CComPtr<IRkData> m = Module(L"热播", 3, {{L"strMore", L"mivo://sso/more=1"}});
    if (c.moreUrl) Add(m, {{L"strName", L"更多"}, {L"strUrl", c.moreUrl}});
    // The more button is part of the paged title in this test, so the double has to say that it
    // has title pages before the bar is made and first asks.
    m_column.bTitlePages = TRUE;
    auto bar = Make(m, 2, 4);
    // Both the stored link and the command sent by the click are checked, so a bar that shows one
    // address and opens another would be noticed.
    EXPECT_STREQ(c.link, bar->GetMoreLink().m_str);
    CComPtr<IPwElement> more = Find(*bar, L"buttonMore");
    ASSERT_TRUE(more);
    EXPECT_FALSE(Hidden(more));
    lx::plat::ClearOpenMivoCommands();
    Fire(more);
    auto commands = lx::plat::OpenMivoCommands();
    EXPECT_EQ(commands.empty() ? L"" : commands.back(), std::wstring(c.command));
    bar->GetTitleRoot()->Destroy();
  }
}

// Each click: what the column is asked, the command opened and the report.
TEST_F(ColumnTitleControlsTest, TheClickTableSendsItsCommandsAndReports) {
  CComPtr<IRkData> m = Module(L"热播", 30, {{L"strMore", L"mivo://sso/more=1"}, {L"bHasNextPagea", L""}});
  CComPtr<IRkData> e0;
  m->GetChildAt(0, &e0);
  // Replaces the empty string given above with the number 1, the value under which the record says
  // that there is a next page.
  e0->SetInt(L"bHasNextPagea", 1);
  Add(m, {{L"strName", L"第二"}, {L"strMore", L"mivo://sso/second=1"}, {L"strBroad", L"看直播=mivo://openchannel/tab=live"}});
  m_column.bTitlePages = TRUE;
  auto bar = Make(m, 2, 4);

  struct Case {
    const wchar_t* element;
    const wchar_t* call;     // "" none
    const wchar_t* command;  // "" none
    const wchar_t* report;   // "" none
  };
  // The first argument of TurnColumnPage tells the direction: 1 for the previous page and 0 for
  // the next. The two title captions share one report text although they open different links,
  // because the remark is built from the module's name.
  const Case cases[] = {
      {L"ColumnTitle", L"", L"mivo://sso/more=1", L"column_area|标题看更多_热播"},
      {L"ColumnTitle2", L"", L"mivo://sso/second=1", L"column_area|标题看更多_热播"},
      {L"ColumnTitleBroad2", L"", L"mivo://openchannel/tab=live", L"column_area|广播_热播"},
      {L"buttonMore", L"", L"mivo://sso/more=1", L"column_area|右上角看更多_热播"},
      {L"buttonChange", L"OnTitleChangeDataClick 1", L"", L"column_area|点击换一换"},
      {L"prevButton", L"TurnColumnPage 1,0", L"", L"column_area|点击上一页"},
      {L"nextButton", L"TurnColumnPage 0,0", L"", L"column_area|点击下一页"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.element));
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    m_column.calls.clear();
    CComPtr<IPwElement> e = Find(*bar, c.element);
    ASSERT_TRUE(e);
    Fire(e);
    auto commands = lx::plat::OpenMivoCommands();
    EXPECT_EQ(commands.empty() ? L"" : commands.back(), std::wstring(c.command));
    EXPECT_EQ(LastReport(), c.report);
    // Starts out true for a row that expects no call, so such a row judges the command and the
    // report and leaves the column's calls alone.
    bool called = std::wstring(c.call).empty();
    for (const auto& call : m_column.calls) called |= call == c.call;
    EXPECT_TRUE(called) << lx::WideToUtf8(c.call);
  }
}

// Title links go to the host's asynchronous opener: the host carries them
// out on the next turn of the UI loop, not inside the click. The more link
// of the record is opened at once.
TEST_F(ColumnTitleControlsTest, TitleLinksAreCarriedOutOnTheNextTurn) {
  CComPtr<IRkData> m = Module(L"热播", 30, {{L"strMore", L"mivo://sso/more=1"}});
  CComPtr<IRkData> e0;
  m->GetChildAt(0, &e0);
  e0->SetInt(L"bHasNextPagea", 1);
  Add(m, {{L"strName", L"第二"}, {L"strMore", L"mivo://sso/second=1"}, {L"strBroad", L"看直播=mivo://openchannel/tab=live"}});
  m_column.bTitlePages = TRUE;
  auto bar = Make(m, 2, 4);
  std::vector<std::wstring> routed;
  // The lambda refers to the local vector, so the router has to be taken away before the test
  // returns; the last line of the test does that.
  lx::plat::SetCommandRouter([&routed](const std::wstring& command) {
    routed.push_back(command);
    return TRUE;
  });
  struct Case {
    const wchar_t* element;
    const wchar_t* command;
    bool bAtOnce;
  };
  const Case cases[] = {
      {L"ColumnTitle", L"mivo://sso/more=1", false},
      {L"ColumnTitle2", L"mivo://sso/second=1", false},
      {L"ColumnTitleBroad2", L"mivo://openchannel/tab=live", false},
      {L"buttonMore", L"mivo://sso/more=1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.element));
    routed.clear();
    lx::plat::ClearOpenMivoCommands();
    Fire(Find(*bar, c.element));
    ASSERT_EQ(1u, lx::plat::OpenMivoCommands().size());
    EXPECT_EQ(c.command, lx::plat::OpenMivoCommands().back());
    // Read before the loop is pumped: the more button has already been routed, the title links
    // have not. After the pump each has been routed exactly once, so the one opened at once is not
    // sent a second time.
    EXPECT_EQ(c.bAtOnce ? 1u : 0u, routed.size());
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(1u, routed.size());
    EXPECT_EQ(c.command, routed[0]);
  }
  lx::plat::SetCommandRouter(nullptr);
}

// Every title link is the module's: only a web page or an allowed client
// command reaches the host callback or an opener; any other is logged and
// opens nothing, whichever button or record field carries it.
TEST_F(ColumnTitleControlsTest, TitleButtonsOpenOnlyAllowedLinks) {
  lx::testing::CCommandRecordingHost host;
  ASSERT_TRUE(m_hMainDialog);
  // The host is found through a window property that carries the registered handle, so both the
  // registration and the property have to be in place before the first click.
  const HANDLE hHost = lx_videostore::RegisterHostCallback(&host);
  SetPropW(m_hMainDialog, kVideoStoreCallbackProp, hHost);
  struct Link {
    const wchar_t* text;
    bool bOpened;
  };
  // The scheme alone does not admit a command: of the client's own commands "openchannel" passes,
  // while an unknown one and "download" are refused. The empty link is refused too, but without a
  // log line.
  const Link links[] = {
      {L"javascript:alert(1)", false},      {L"file:///etc/passwd", false},
      {L"mivo://unknowncmd/x=1", false},    {L"mivo://download/vbarid=c1", false},
      {L"", false},                         {L"https://v.example.com/more?id=1", true},
      {L"mivo://openchannel/tab=tv", true},
  };
  // Where the link sits: (module shape, element clicked).
  enum Shape { kFirstEntries, kThirdEntry, kSecondUrl };
  m_column.bTitlePages = TRUE;
  // The main title offers its link to the host, and an allowed one then appears in both lists
  // because the recording host does not keep it from being opened. The other elements go to the
  // opener without asking the host.
  struct Button {
    Shape shape;
    const wchar_t* element;
    bool bHost;  // offered to the host callback first
  };
  const Button buttons[] = {
      {kFirstEntries, L"ColumnTitle", true},       {kFirstEntries, L"ColumnTitle2", false},
      {kFirstEntries, L"ColumnTitleBroad1", false}, {kFirstEntries, L"ColumnTitleBroad2", false},
      {kFirstEntries, L"buttonMore", false},        {kThirdEntry, L"buttonMore", false},
      {kSecondUrl, L"buttonMore", false},
  };
  for (const Button& b : buttons) {
    for (const Link& l : links) {
      SCOPED_TRACE(lx::WideToUtf8(b.element) + " shape " + std::to_string(b.shape) + ": " + lx::WideToUtf8(l.text));
      // The text and the link are joined by the first "=". The allowed links contain an "=" of
      // their own, so cutting at the last one would lose part of the link and the comparison would
      // fail.
      const std::wstring broad = std::wstring(L"看直播=") + l.text;
      CComPtr<IRkData> m;
      if (b.shape == kFirstEntries) {
        // Here the link sits in several fields at once, so one record serves five elements:
        // "strMore" of both entries, the broadcast link of the first entry and "strBroad" of the
        // second. The other two shapes place it where the more button looks next: "strMore" of the
        // third entry, or "strUrl" of the second.
        m = Module(L"热播", 3,
                   {{L"strMore", l.text}, {L"ColumnBroad_Text", L"今晚直播"}, {L"ColumnBroad_Link", l.text}});
        CComPtr<IRkData> e0;
        m->GetChildAt(0, &e0);
        e0->SetInt(L"ColumnBroad_LinkType", 2);
        e0->SetInt(L"bHasNextPagea", 1);
        Add(m, {{L"strName", L"第二"}, {L"strMore", l.text}, {L"strBroad", broad.c_str()}});
      } else if (b.shape == kThirdEntry) {
        m = Module(L"热播", 3);
        Add(m, {{L"strName", L"第二"}});
        Add(m, {{L"strName", L"第三"}, {L"strMore", l.text}});
      } else {
        m = Module(L"热播", 3);
        Add(m, {{L"strName", L"第二"}, {L"strUrl", l.text}});
      }
      auto bar = Make(m, 2, 4);
      CComPtr<IPwElement> e = Find(*bar, b.element);
      ASSERT_TRUE(e);
      host.opened.clear();
      m_log.Clear();
      lx::plat::ClearOpenMivoCommands();
      Fire(e);
      // Title links are opened on a later turn, so without the pump an allowed link would look
      // refused and a late one would land in the next row's list.
      lx::plat::UiLoop::Instance().PumpUntilIdle();
      const std::vector<std::wstring> expected =
          l.bOpened ? std::vector<std::wstring>{l.text} : std::vector<std::wstring>{};
      EXPECT_EQ(lx::plat::OpenMivoCommands(), expected);
      EXPECT_EQ(host.opened, b.bHost ? expected : std::vector<std::wstring>{});
      // A refusal is expected in the log for a link that is not opened and has at least one
      // character; for the empty link the second half of the condition is false.
      EXPECT_EQ(m_log.Contains(L"[CColumnTitleControls::OnTitleElementEvent] refused command = "),
                !l.bOpened && *l.text);
      bar->GetTitleRoot()->Destroy();
    }
  }
  // The property goes first, so the window does not carry a handle that is no longer registered.
  // The host object is local to this test and must not be reachable afterwards.
  SetPropW(m_hMainDialog, kVideoStoreCallbackProp, nullptr);
  lx_videostore::UnregisterHostCallback(hHost);
}

// The broadcast line by its link kind: 1 hands the whole record to the
// broadcast opener, 2 opens the link as a command, others do nothing.
TEST_F(ColumnTitleControlsTest, TheBroadcastLineOpensByItsLinkKind) {
  struct Case {
    const wchar_t* kind;
    size_t opened;
    const wchar_t* command;
  };
  const Case cases[] = {{L"1", 1, L""}, {L"2", 0, L"mivo://openchannel/tab=live"}, {L"3", 0, L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.kind));
    lx::plat::ResetBroadcastOpener();
    lx::plat::ClearOpenMivoCommands();
    CComPtr<IRkData> m = Module(L"热播", 3,
                                {{L"ColumnBroad_Text", L"今晚直播"},
                                 {L"ColumnBroad_Link", L"mivo://openchannel/tab=live"},
                                 {L"ColumnBroad_StartupParam", L"from=title"}});
    CComPtr<IRkData> e0;
    m->GetChildAt(0, &e0);
    e0->SetInt(L"ColumnBroad_LinkType", std::stoi(c.kind));
    e0->SetInt(L"ColumnBroad_IconType", 2);
    auto bar = Make(m, 2, 4);
    CComPtr<IPwElement> line = Find(*bar, L"ColumnTitleBroad1");
    ASSERT_TRUE(line);
    Fire(line);
    auto opened = lx::plat::BroadcastOpenRequests();
    ASSERT_EQ(c.opened, opened.size());
    // Kind 1 hands over the record's fields as they are: the start-up parameter and the icon type
    // must arrive beside the text and the link. The count was asserted before, so element 0
    // exists.
    if (c.opened) {
      EXPECT_EQ(L"今晚直播", opened[0].text);
      EXPECT_EQ(L"mivo://openchannel/tab=live", opened[0].link);
      EXPECT_EQ(L"from=title", opened[0].startupParam);
      EXPECT_EQ(2, opened[0].lIconType);
      EXPECT_EQ(1, opened[0].lLinkType);
    }
    auto commands = lx::plat::OpenMivoCommands();
    EXPECT_EQ(commands.empty() ? L"" : commands.back(), std::wstring(c.command));
    bar->GetTitleRoot()->Destroy();
  }
}

// A module refilled without a broadcast link leaves none of the last one's:
// a missing key reads as empty.
TEST_F(ColumnTitleControlsTest, ARefillWithoutBroadcastKeysEmptiesTheirFields) {
  lx::plat::ClearOpenMivoCommands();
  CComPtr<IRkData> m = Module(L"热播", 3, {{L"ColumnBroad_Text", L"今晚直播"}, {L"ColumnBroad_Link", L"mivo://openchannel/tab=live"}});
  CComPtr<IRkData> e0;
  m->GetChildAt(0, &e0);
  e0->SetInt(L"ColumnBroad_LinkType", 2);
  auto bar = Make(m, 2, 4);
  // Keeps the text and sets the same link kind as before, so the click takes the same path and the
  // absent link is the one difference. A bar that kept the old link would open the first module's
  // page from the second module's line.
  CComPtr<IRkData> next = Module(L"热播", 3, {{L"ColumnBroad_Text", L"明晚直播"}});
  CComPtr<IRkData> n0;
  next->GetChildAt(0, &n0);
  n0->SetInt(L"ColumnBroad_LinkType", 2);
  m_column.pModule = next;
  bar->SetData(next, 1, 2, 1, &m_column, 4, 1);
  CComPtr<IPwElement> line = Find(*bar, L"ColumnTitleBroad1");
  ASSERT_TRUE(line);
  Fire(line);
  const auto commands = lx::plat::OpenMivoCommands();
  EXPECT_EQ(commands.empty() ? L"" : commands.back(), L"") << "the last module's link is gone";
  bar->GetTitleRoot()->Destroy();
}

// Two bars stand in the same wrapper at once. This works because the elements clicked have names
// that belong to one style or the other, so a search from the shared holder still finds the right
// one.
TEST_F(ColumnTitleControlsTest, AlbumButtonsRetractAndLoginClicks) {
  auto album = Make(Module(L"专辑", 30), 9, 36, 6, 1);
  // The album buttons stand in a panel that is shown here before they are clicked, and a busy
  // album would have both page buttons disabled.
  album->SetAlbumBusy(FALSE);
  album->SetAlbumPanelHidden(FALSE);
  struct Case {
    CColumnTitleControls* bar;
    const wchar_t* element;
    const wchar_t* call;
    const wchar_t* report;
  };
  auto retract = Make(Module(L"轮播", 5), 2, 39);
  const Case cases[] = {
      {album.get(), L"AlbumPrevButton", L"OnAlbumPrevNextClick 1", L"column_area|点击上一页"},
      {album.get(), L"AlbumNextButton", L"OnAlbumPrevNextClick 0", L"column_area|点击下一页"},
      {album.get(), L"buttonRecoverAlbum", L"RecoverAlbum", L"movie_album|展开后，点右上角收起"},
      {retract.get(), L"BtnRetrackRightPanel", L"OnRetrackRightPanelClick", L"cycle_image|手动点击收起"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.element));
    lx::plat::ClearStatisticReports();
    m_column.calls.clear();
    CComPtr<IPwElement> e = Find(*c.bar, c.element);
    ASSERT_TRUE(e);
    Fire(e);
    ASSERT_FALSE(m_column.calls.empty());
    // The first call is the one that answers the click; the bar may make others after it, so the
    // last one is not compared.
    EXPECT_EQ(m_column.calls.front(), c.call);
    EXPECT_EQ(LastReport(), c.report);
  }
}

// The bar listens to the login service: the panel follows SetLoginState without being filled
// again. The same button logs in while logged out and logs out otherwise, and only the login click
// sends a report.
TEST_F(ColumnTitleControlsTest, TheImageTitleShowsItsLoginPanelWhileLoggedOut) {
  auto bar = Make(Module(L"猜你在追", 3), 12, 65);
  CComPtr<IPwElement> panel = Find(*bar, L"loginPanel");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(Hidden(panel));
  Fire(Find(*bar, L"buttonLogin"));
  EXPECT_EQ(lx::plat::OpenMivoCommands().back(), L"mivo://sso/login=1");
  EXPECT_EQ(LastReport(), L"column_area|登录按钮");

  lx::plat::SetLoginState(3, true);
  EXPECT_TRUE(Hidden(panel));
  lx::plat::ClearStatisticReports();
  Fire(Find(*bar, L"buttonLogin"));
  EXPECT_EQ(lx::plat::OpenMivoCommands().back(), L"mivo://sso/logout=1");
  EXPECT_TRUE(lx::plat::StatisticReports().empty());
  lx::plat::SetLoginState(0, true);
  EXPECT_FALSE(Hidden(panel));
  bar->Destroy();
  // Destroy has to take the bar off the login service, or the service would go on calling a bar
  // that no longer exists.
  EXPECT_EQ(0u, lx::plat::LoginSinkCount());
}

// Only 0 is logged out: a bar made in a state between shows no login panel.
TEST_F(ColumnTitleControlsTest, TheImageTitleMadeInALoginStateBetweenHidesItsLoginPanel) {
  lx::plat::SetLoginState(1, false);
  auto bar = Make(Module(L"猜你在追", 3), 12, 65);
  CComPtr<IPwElement> panel = Find(*bar, L"loginPanel");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(Hidden(panel));
  bar->Destroy();
}

// Destroy lets go of every element the bar bound; the tree keeps its own.
TEST_F(ColumnTitleControlsTest, ADestroyedTitleHoldsNoElement) {
  const wchar_t* names[] = {L"ColumnTitlepic", L"ColumnTitle", L"ColumnTitleBroad1", L"RightFilpPagePanel",
                            L"PrevNextPanel", L"buttonChangeHolder", L"buttonMore", L"RetrackPanelHolder",
                            L"AlbumPrevNextPanel", L"ColumnTitle2", L"ColumnSubTitle", L"loginPanel",
                            L"ColumnTitleTag", L"ColumnTabPanel", L"buttonLogin"};
  // AddRef followed by Release leaves the count as it was and returns it, which is the one way to
  // read it from outside.
  auto Refs = [](IPwElement* e) {
    e->AddRef();
    return e->Release();
  };
  for (int style : {2, 7, 12}) {
    SCOPED_TRACE(testing::Message() << "style " << style);
    auto bar = Make(Module(L"热播", 3), style, style == 12 ? 65 : 4);
    CComPtr<IPwElement> root = bar->GetTitleRoot();
    ASSERT_TRUE(root);
    std::vector<std::pair<CComPtr<IPwElement>, ULONG>> held;
    for (const wchar_t* name : names) {
      CComPtr<IPwElement> e = Find(*bar, name);
      // The count is taken while the test holds one reference through e. Later the vector's copy
      // is that one reference, so the two readings compare like with like and a lower number is a
      // reference the bar has given up.
      if (e) held.emplace_back(e, Refs(e));
    }
    // Keeps the loop below from passing on an almost empty list, should the named elements not be
    // found.
    ASSERT_GE(held.size(), 3u);
    const ULONG rootRefs = Refs(root);
    bar->Destroy();
    EXPECT_FALSE(bar->GetTitleRoot());
    EXPECT_FALSE(bar->GetTitleFrame());
    EXPECT_FALSE(bar->GetTabPanel());
    EXPECT_LT(Refs(root), rootRefs);
    for (auto& [e, before] : held) {
      CComBSTR name;
      e->GetName(&name);
      SCOPED_TRACE(lx::WideToUtf8(name.m_str ? name.m_str : L""));
      EXPECT_LT(Refs(e), before);
    }
    // A second Destroy must do no harm. The root is then destroyed by the test, because the bar
    // has let go of it without taking it out of the tree.
    bar->Destroy();
    root->Destroy();
  }
}

// Destroy takes the title's click and the tab buttons off the title
// listener; what stays registered reaches no handler, even after the bar
// is gone.
TEST_F(ColumnTitleControlsTest, ADestroyedTitleKeepsOnlyHandlerlessRegistrations) {
  // Answers 0 for an element that takes no events, the same as for one without listeners, so the
  // tests assert a count of 1 before Destroy.
  auto Count = [](IPwElement* e, LONG id) {
    LONG n = 0;
    if (CComQIPtr<IPwEventSupporter> s = e) s->GetEventListenerCount(id, &n);
    return n;
  };
  CComPtr<IRkData> stars = NewRecord({{L"strName", L"明星"}});
  CComPtr<IRkData> e0 = Add(stars);
  for (const wchar_t* t : {L"甲", L"乙"}) AddItems(Add(e0, {{L"strTabTitle", t}}), 1);
  struct Case {
    CComPtr<IRkData> module;
    int style, mode;
  } cases[] = {{Module(L"热播", 3, {{L"strMore", L"mivo://sso/more=1"}}), 2, 4}, {stars, 4, 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    auto bar = Make(c.module, c.style, c.mode);
    CComPtr<IPwElement> root = bar->GetTitleRoot();
    CComPtr<IPwElement> title = Find(*bar, L"ColumnTitle");
    ASSERT_TRUE(root && title);
    CComPtr<IPwElement> tab;
    if (c.style == 4) {
      CComPtr<IPwElement> frame;
      bar->GetTabPanel()->GetChildAt(0, &frame);
      ASSERT_TRUE(frame);
      frame->FindChild(L"TabButton", &tab);
      ASSERT_TRUE(tab);
      EXPECT_EQ(1, Count(tab, 4099));
    }
    ASSERT_EQ(1, Count(title, 4099));
    m_column.calls.clear();
    bar->Destroy();
    // The click registration goes, while those for ids 4103 and 4104 stay listed on the title.
    // They are harmless only as long as they no longer lead to the bar.
    EXPECT_EQ(0, Count(title, 4099));
    EXPECT_EQ(1, Count(title, 4103));
    EXPECT_EQ(1, Count(title, 4104));
    bar.reset();
    // The bar is deleted by now, so a registration that still led to it would run on freed memory.
    // Nothing may be opened and the column may hear nothing, for any of the three ids.
    for (LONG id : {4099, 4103, 4104}) {
      Fire(title, id);
      if (tab) Fire(tab, id);
    }
    EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
    EXPECT_TRUE(m_column.calls.empty());
    root->Destroy();
  }
}

TEST_F(ColumnTitleControlsTest, ADetachedTitleAnswersNoClick) {
  CComPtr<IRkData> m = Module(L"热播", 30, {{L"strMore", L"mivo://sso/more=1"}});
  auto bar = Make(m, 2, 4);
  // Detaching leaves the elements and their names in place, so the title can still be found and
  // clicked; what is gone is the answer to the click.
  bar->ReleaseParent(nullptr);
  Fire(Find(*bar, L"ColumnTitle"));
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  // Bound again, it answers again.
  bar->SetData(m, 1, 2, 1, &m_column, 6, 1);
  Fire(Find(*bar, L"ColumnTitle"));
  ASSERT_EQ(1u, lx::plat::OpenMivoCommands().size());
}

// A closed recommend tag leaves the list before the column is told (the
// column then finds the next tag at that place), and the row is rebuilt
// without it.
TEST_F(ColumnTitleControlsTest, ClosingARecommendTagDropsItBeforeTheColumnHears) {
  CComPtr<IRkData> m = NewRecord({{L"strName", L"标签"}});
  CComPtr<IRkData> e0 = Add(m);
  for (const wchar_t* t : {L"A", L"B", L"C"}) {
    CComPtr<IRkData> tag = Add(e0, {{L"strTabTitle", t},
                                    {L"_rec_tag_id", (std::wstring(L"id") + t).c_str()},
                                    {L"_rec_tag_type", L"2"},
                                    {L"ztid", L"z9"}});
    AddItems(tag, 2);
  }
  auto bar = Make(m, 3, 24);
  LONG n = 0;
  bar->GetTabPanel()->GetChildCount(&n);
  ASSERT_EQ(3, n);
  // The second tab's close button is the second of the row's close buttons.
  CComPtr<IPwElement> tab1, close;
  bar->GetTabPanel()->GetChildAt(1, &tab1);
  // In a label tab child 0 is the caption button and child 1 the close button.
  tab1->GetChildAt(1, &close);
  Fire(close);
  EXPECT_EQ(m_column.strTagAtCall, L"C");
  // Every closed id is followed by a semicolon, so several ids can be appended one after another
  // without a separator rule for the first.
  EXPECT_EQ(bar->GetClickedTagIds(), L"idB;");
  auto requests = lx::plat::FeedbackRequests();
  ASSERT_EQ(1u, requests.size());
  // The id and the type are joined by "|", and "ztid" travels separately as the extra value.
  EXPECT_EQ(L"idB|2", requests[0].ids);
  EXPECT_EQ(L"z9", requests[0].extra);
  EXPECT_TRUE(requests[0].bHasCallback);
  // The record has already shrunk inside the click, while the row of tabs still shows three until
  // the loop runs. The row is not rebuilt inside the click because the button being clicked
  // belongs to it.
  EXPECT_EQ(2, e0->GetChildCount());
  lx::plat::UiLoop::Instance().PumpUntilIdle();  // the row is rebuilt; the answer changes nothing
  bar->GetTabPanel()->GetChildCount(&n);
  EXPECT_EQ(2, n);

  // A tag without an id sends nothing and keeps the clicked ids.
  CComPtr<IRkData> first;
  e0->GetChildAt(0, &first);
  // Empties the id of tag A, which is now the first of the two left. Closing it must leave both
  // the number of requests and the list of closed ids as they were.
  first->SetString(L"_rec_tag_id", L"");
  CComPtr<IPwElement> tab0, close0;
  bar->GetTabPanel()->GetChildAt(0, &tab0);
  tab0->GetChildAt(1, &close0);
  Fire(close0);
  EXPECT_EQ(1u, lx::plat::FeedbackRequests().size());
  EXPECT_EQ(bar->GetClickedTagIds(), L"idB;");
  // A title bar gone before the rebuild's turn is left alone.
  bar.reset();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
}

// The feedback model is made (once) before the tag's id is read; without
// the model nothing is sent and no id is kept.
TEST_F(ColumnTitleControlsTest, TheFeedbackModelIsMadeBeforeTheTagIdIsRead) {
  // Counts how often the class was asked for, whether or not it could be made, so a second
  // creation would be seen even if its result were not used.
  auto ModelAttempts = [] {
    size_t n = 0;
    for (const auto& r : lx::com::ClassRegistry::Instance().Requests()) n += r.clsid == CLSID_KboFeedbackModel;
    return n;
  };
  auto CloseButton = [](CColumnTitleControls& bar, LONG i) {
    CComPtr<IPwElement> tab, close;
    bar.GetTabPanel()->GetChildAt(i, &tab);
    if (tab) tab->GetChildAt(1, &close);
    return close;
  };
  CComPtr<IRkData> m = NewRecord({{L"strName", L"标签"}});
  CComPtr<IRkData> e0 = Add(m);
  for (const wchar_t* id : {L"", L"idB", L"idC"}) AddItems(Add(e0, {{L"strTabTitle", L"t"}, {L"_rec_tag_id", id}}), 2);
  auto bar = Make(m, 3, 24);
  // Drops what was asked for while the bar was built, so the counts below come from the clicks
  // alone.
  lx::com::ClassRegistry::Instance().ClearRequests();

  // A tag without an id: the model is made, nothing is sent.
  Fire(CloseButton(*bar, 0));
  EXPECT_EQ(1u, ModelAttempts());
  EXPECT_TRUE(lx::plat::FeedbackRequests().empty());
  EXPECT_EQ(bar->GetClickedTagIds(), L"");
  // The next tag uses the model held.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // After the pump the nameless tag is gone and "idB" has moved to index 0, so the same index
  // closes a different tag.
  Fire(CloseButton(*bar, 0));
  EXPECT_EQ(1u, ModelAttempts());
  EXPECT_EQ(1u, lx::plat::FeedbackRequests().size());
  EXPECT_EQ(bar->GetClickedTagIds(), L"idB;");

  // A title bar whose model cannot be made sends nothing and keeps no id.
  lx::com::ClassRegistry::Instance().SetClassAbsent(kLumenkitModuleName, CLSID_KboFeedbackModel, true);
  // Also empties the recorded requests, so the check after the next click does not meet the one
  // sent for "idB".
  lx::plat::ResetFeedbackModel();
  CComPtr<IRkData> m2 = NewRecord({{L"strName", L"标签"}});
  AddItems(Add(Add(m2), {{L"strTabTitle", L"t"}, {L"_rec_tag_id", L"idD"}}), 2);
  // A new bar is needed, since the first one already holds its model and would not ask for the
  // class again.
  auto other = Make(m2, 3, 24);
  Fire(CloseButton(*other, 0));
  EXPECT_TRUE(lx::plat::FeedbackRequests().empty());
  EXPECT_EQ(other->GetClickedTagIds(), L"");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
}

TEST_F(ColumnTitleControlsTest, ChoosingATabSelectsItAndRecoloursTheCaptions) {
  CComPtr<IRkData> m = NewRecord({{L"strName", L"分类"}});
  CComPtr<IRkData> e0 = Add(m);
  for (const wchar_t* t : {L"全部", L"电影", L"剧集"}) AddItems(Add(e0, {{L"strTabTitle", t}}), 3);
  auto bar = Make(m, 2, 4);
  ASSERT_EQ(L"全部", std::wstring(bar->GetSelectedTabText()));
  CComPtr<IPwElement> panel, button;
  bar->GetTabPanel()->GetChildAt(2, &panel);
  panel->GetChildAt(0, &button);
  // The button reports its choice with id 290, not with the click id. The bar then has to set the
  // index, colour the caption and tell the column, in that the last recorded call is
  // OnTitleTabChanged.
  Fire(button, 290);
  EXPECT_EQ(2, bar->m_nSelectedTabIndex);
  EXPECT_EQ(L"剧集", std::wstring(bar->GetSelectedTabText()));
  CComQIPtr<IPwButton> b(button.p);
  DWORD color = 0;
  b->GetCaptionColor(PwButton_Normal, &color);
  EXPECT_EQ(0xFFF25B20u, color);
  EXPECT_EQ(m_column.calls.back(), L"OnTitleTabChanged");
}

// A tab row's entries are counted and the selection is checked before the
// entries without children are dropped; "*" marks the checked tab.
TEST_F(ColumnTitleControlsTest, TabRowsJudgeTheirEntriesBeforeDroppingTheEmptyOnes) {
  struct Case {
    const char* name;
    int style;
    std::vector<bool> filled;  // per entry A, B, C...: has children at the rebuild
    int selected;               // m_nSelectedTabIndex before the rebuild
    const wchar_t* tabs;
    int selectedAfter;
  };
  // In the first row index 2 is valid among three entries and is kept, though only A and C are
  // shown and neither is marked. In the second row 5 is outside the three and becomes 0. Style 2
  // does not reset it: its last row keeps 5 and marks nothing. Two entries of which one is empty
  // still show a tab, while one entry shows none.
  const Case cases[] = {
      {"label tabs keep a selection that pointed at an entry", 3, {true, false, true}, 2, L"A C", 2},
      {"label tabs reset a selection past the entries", 3, {true, true, true}, 5, L"*A B C", 0},
      {"label tabs drop every empty entry", 3, {false, true, false}, 0, L"*B", 0},
      {"two tab entries, one empty, show the other", 2, {true, false}, 0, L"*A", 0},
      {"a single tab entry shows no tab", 2, {true}, 0, L"", 0},
      {"tab buttons keep a selection past the entries", 2, {true, true, true}, 5, L"A B C", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> m = NewRecord({{L"strName", L"分类"}});
    CComPtr<IRkData> e0 = Add(m);
    std::vector<CComPtr<IRkData>> entries;
    for (size_t i = 0; i < c.filled.size(); ++i) {
      const std::wstring caption(1, static_cast<wchar_t>(L'A' + i));
      entries.push_back(Add(e0, {{L"strTabTitle", caption.c_str()}}));
      AddItems(entries.back(), 2);
    }
    // The bar is made while all entries have items; the unfilled ones are emptied afterwards. This
    // way the SetData below is a rebuild over changed data and not a first fill.
    auto bar = Make(m, c.style, 4);
    for (size_t i = 0; i < c.filled.size(); ++i)
      while (!c.filled[i] && entries[i]->GetChildCount() > 0) entries[i]->RemoveChildAt(0);
    bar->m_nSelectedTabIndex = c.selected;
    bar->SetData(m, 1, c.style, 1, &m_column, 6, 1);
    std::wstring shown;
    LONG n = 0;
    bar->GetTabPanel()->GetChildCount(&n);
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> holder, button;
      bar->GetTabPanel()->GetChildAt(i, &holder);
      holder->GetChildAt(0, &button);
      CComQIPtr<IPwButton> b(button.p);
      ASSERT_TRUE(b);
      BOOL checked = FALSE;
      b->GetChecked(&checked);
      CComBSTR caption;
      b->GetCaption(&caption);
      // Builds one line such as "*A B C": captions in row order, separated by a blank, with the
      // star before the checked one. A row without tabs stays an empty string.
      if (!shown.empty()) shown += L" ";
      shown += (checked ? L"*" : L"") + std::wstring(caption.m_str ? caption.m_str : L"");
    }
    EXPECT_EQ(shown, c.tabs);
    EXPECT_EQ(c.selectedAfter, bar->m_nSelectedTabIndex);
  }
}

// The tab container takes the running width of the tabs that fit.
TEST_F(ColumnTitleControlsTest, TheTabRowIsAsWideAsTheTabsThatFit) {
  CComPtr<IRkData> m = NewRecord({{L"strName", L"分类"}});
  CComPtr<IRkData> e0 = Add(m);
  for (int i = 0; i < 12; ++i) AddItems(Add(e0, {{L"strTabTitle", L"很长很长的分类名称"}}), 1);
  auto bar = Make(m, 2, 4, 4);
  lx::plat::PwLayoutNow();
  std::vector<LONG> widths;
  LONG n = 0;
  bar->GetTabPanel()->GetChildCount(&n);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> panel, button;
    bar->GetTabPanel()->GetChildAt(i, &panel);
    panel->GetChildAt(0, &button);
    SIZE sz{};
    button->GetSize(&sz);
    widths.push_back(sz.cx);
  }
  SIZE title{};
  Find(*bar, L"ColumnTitle")->GetSize(&title);
  // What is left of the 800 for the tabs: the width of the title, or 80 if it has none, and a
  // fixed 111 are taken off.
  const LONG room = 800 - (title.cx ? title.cx : 80) - 111;
  // A tab fits if its width and 20 more still lie within the room, and then moves x on by its
  // width and 10. With a room of 500 and tabs of 150, x goes 0, 160, 320, 480; the fourth would
  // need 650, so three tabs fit and the row is 480 wide.
  LONG x = 0;
  int fitted = 0;
  while (fitted < n && x + widths[fitted] + 20 <= room) x += widths[fitted++] + 10;
  ASSERT_LT(fitted, n) << "the row must overflow for this test";
  bar->LayoutForColumnCount(4);
  lx::plat::PwLayoutNow();
  SIZE row{};
  bar->GetTabPanel()->GetSize(&row);
  EXPECT_EQ(x, row.cx);
  for (LONG i = 0; i < n; ++i) {
    CComPtr<IPwElement> panel;
    bar->GetTabPanel()->GetChildAt(i, &panel);
    // Tabs beyond the last one that fits stay in the container but are hidden, so the child count
    // does not change with the width.
    EXPECT_EQ(Hidden(panel), i >= fitted) << i;
  }
}

// Tabs with short captions are widened to 100; the row holds them whole
// whenever it is laid out, also right after the tabs are rebuilt.
TEST_F(ColumnTitleControlsTest, TheTabRowHoldsTabsWidenedPastTheirCaptions) {
  CComPtr<IRkData> m = NewRecord({{L"strName", L"分类"}});
  CComPtr<IRkData> e0 = Add(m);
  for (const wchar_t* t : {L"全部", L"电影", L"剧集"}) AddItems(Add(e0, {{L"strTabTitle", t}}), 1);
  auto bar = Make(m, 2, 4, 6);
  const char* passes[] = {"at creation", "tabs rebuilt", "laid out again"};
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(passes[pass]);
    if (pass == 1) bar->SetData(m, 1, 2, 1, &m_column, 6, 1);
    if (pass == 2) bar->LayoutForColumnCount(6);
    lx::plat::PwLayoutNow();
    LONG n = 0;
    bar->GetTabPanel()->GetChildCount(&n);
    ASSERT_EQ(3, n);
    // Sums the holder panels, not the buttons, as the panels are what stands side by side in the
    // row. The check beside it makes sure that no panel is narrower than its button.
    LONG held = 0;
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> panel, button;
      bar->GetTabPanel()->GetChildAt(i, &panel);
      panel->GetChildAt(0, &button);
      ASSERT_FALSE(Hidden(panel)) << i;
      SIZE sz{};
      button->GetSize(&sz);
      EXPECT_EQ(100, sz.cx) << i;
      SIZE psz{};
      panel->GetSize(&psz);
      EXPECT_GE(psz.cx, sz.cx) << i;
      held += psz.cx + 10;  // each tab stands 10 from the one before
    }
    SIZE row{};
    bar->GetTabPanel()->GetSize(&row);
    EXPECT_EQ(held, row.cx);
  }
}

// Tab buttons sized from their captions (the flag the layouts raise on most
// elements) still take the width the layout gives them: at least 100 in the
// tab row, a seventh of the title in the two-line row.
TEST_F(ColumnTitleControlsTest, TabsSizedByTheirCaptionsTakeTheLayoutsWidth) {
  struct Case {
    int style, mode;
    bool inPanel;  // the button stands inside a stack panel of the row
    LONG cx, cy;
  };
  // The second width is a whole-number division: 1200 / 7 is 171, less 10 gives 161. In the tab
  // row the button is child 0 of a panel, in the two-line row the tab is the button itself.
  const Case cases[] = {
      {2, 4, true, 100, 28},
      {5, 29, false, 1200 / 7 - 10, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    CComPtr<IRkData> m = NewRecord({{L"strName", L"分类"}});
    CComPtr<IRkData> e0 = Add(m);
    for (const wchar_t* t : {L"全", L"影", L"剧"}) AddItems(Add(e0, {{L"strTabTitle", t}}), 1);
    auto bar = Make(m, c.style, c.mode, 6);
    LONG n = 0;
    bar->GetTabPanel()->GetChildCount(&n);
    ASSERT_EQ(3, n);
    std::vector<CComPtr<IPwElement>> buttons;
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IPwElement> tab, button;
      bar->GetTabPanel()->GetChildAt(i, &tab);
      if (c.inPanel) tab->GetChildAt(0, &button);
      else button = tab;
      ASSERT_TRUE(button);
      // Raises the flag by hand and lays out, so the buttons first shrink to their one-character
      // captions. Asserting that this is narrower than the expected width shows that the layout
      // below really has something to override.
      button->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
      buttons.push_back(button);
    }
    lx::plat::PwLayoutNow();
    SIZE natural{};
    buttons[0]->GetSize(&natural);
    ASSERT_LT(natural.cx, c.cx) << "the caption must be narrower than the layout's width";
    bar->LayoutForColumnCount(6);
    lx::plat::PwLayoutNow();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      SIZE sz{};
      buttons[i]->GetSize(&sz);
      EXPECT_EQ(c.cx, sz.cx) << i;
      EXPECT_EQ(c.cy, sz.cy) << i;
      PwSlotValue v;
      buttons[i]->GetSlot(PwSlot::AutoWidth, &v);
      // A width set while the flag is still up would be replaced by the caption's at the next
      // layout, so the layout has to lower the flag as well.
      EXPECT_EQ(0, v.AsInt()) << i;
    }
  }
}

// Each row gives the column's shape, its items and its offset, and expects the page size, total,
// page count, current page and the offset handed back. The last one may differ from the offset
// given.
TEST_F(ColumnTitleControlsTest, PagingArithmetic) {
  struct Case {
    int mode, cols, rows, items;
    const wchar_t* more;
    int offset;
    int pageSize, total, pages, page, applied;
  };
  // With 23 items and 6 a page there are 4 pages. At offset 18 the fourth page would hold five, so
  // 23 - 6 = 17 is applied and it is full. With the more card the total is 24 and 18 stands. The
  // same difference goes negative when there is less than a page: one item at 3 a page gives -2.
  const Case cases[] = {
      // 23 items, 6 a page: the last page is kept full.
      {4, 6, 1, 23, L"", 0, 6, 23, 4, 1, 0},
      {4, 6, 1, 23, L"", 6, 6, 23, 4, 2, 6},
      {4, 6, 1, 23, L"", 12, 6, 23, 4, 3, 12},
      {4, 6, 1, 23, L"", 18, 6, 23, 4, 4, 17},
      // An empty column: one page, page 0 shown; the column is handed the
      // total less a page, one page below its start.
      {4, 6, 1, 0, L"", 0, 6, 0, 1, 0, -6},
      // "strMore" adds the more card.
      {4, 6, 1, 23, L"mivo://m", 18, 6, 24, 4, 4, 18},
      // Two rows of five in mode 10: the first page shows a big card for
      // three and sets offset 1.
      {10, 5, 2, 7, L"", 0, 10, 7, 1, 1, 1},
      {10, 5, 2, 8, L"", 0, 10, 8, 2, 1, 1},
      {10, 5, 2, 17, L"", 7, 10, 17, 2, 2, 7},
      {10, 5, 2, 30, L"", 0, 10, 30, 4, 1, 1},
      {10, 5, 2, 30, L"", 6, 10, 30, 4, 1, 1},
      // Table modes; column counts outside the table count no cards.
      {59, 6, 1, 2, L"", 0, 3, 1, 1, 1, -2},
      {73, 9, 1, 5, L"", 0, 0, 5, 0, 0, 0},
      {74, 4, 2, 5, L"", 0, 2, 5, 3, 1, 0},
      {82, 12, 1, 5, L"", 0, 0, 5, 0, 0, 0},
      {77, 6, 1, 7, L"", 3, 3, 7, 3, 2, 3},
      {39, 8, 2, 9, L"", 0, 12, 5, 1, 1, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " cols " << c.cols << " rows " << c.rows << " items "
                                    << c.items << " offset " << c.offset);
    CComPtr<IRkData> m = Module(L"热播", c.items, {{L"strMore", c.more}});
    // Mode 39 counts the list of the second entry. The first has nine items, yet the expected
    // total is the five added here, and with 12 a page the applied offset is 5 - 12 = -7.
    if (c.mode == 39) AddItems(Add(Add(m)), 5);
    auto bar = Make(m, 2, c.mode, c.cols, c.rows, 0);
    // Set after Make, because creation has already worked out pages from whatever offset the
    // double held. Both updates then run again, the totals first, as the current page is judged
    // against them.
    m_column.nOffset = c.offset;
    bar->UpdateTotalPages();
    bar->UpdateCurrentPage(0);
    EXPECT_EQ(c.pageSize, bar->GetPageSize());
    EXPECT_EQ(c.total, bar->GetTotalMovieCount());
    EXPECT_EQ(c.pages, bar->GetTotalPage());
    EXPECT_EQ(c.page, bar->GetCurPage());
    bar->ApplyPageToContent();
    // ApplyPageToContent reaches the column through SetOffsetIndex, which stores the value, so the
    // field now holds what the bar decided.
    EXPECT_EQ(c.applied, m_column.nOffset);
    bar->GetTitleRoot()->Destroy();
  }
}

// In mode 42 a record that does not hold all its data, "0", gives the total by "iTotalNum", 120,
// plus 1 for a more card, unless the column knows a real count, as 33 here. With "1" the five
// items present are counted. On the account page the total is 1 whatever the items.
TEST_F(ColumnTitleControlsTest, TotalsOfPlayerFlipAndAccountColumns) {
  struct Case {
    int mode;
    const wchar_t* pageId;
    const wchar_t* haveTotal;
    const wchar_t* more;
    int realCount;
    int total;
  };
  const Case cases[] = {
      {42, L"tv", L"0", L"", 0, 120},  {42, L"tv", L"0", L"mivo://m", 0, 121},
      {42, L"tv", L"0", L"", 33, 33},  {42, L"tv", L"1", L"", 0, 5},
      {4, L"account_page", L"", L"", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CComPtr<IRkData> m = Module(L"热播", 5, {{L"isHaveTotalData", c.haveTotal}, {L"strMore", c.more}});
    CComPtr<IRkData> e0;
    m->GetChildAt(0, &e0);
    e0->SetInt(L"iTotalNum", 120);
    // Both fields are set before Make because the total is compared straight after creation,
    // without another update.
    m_column.strPageId = c.pageId;
    m_column.nRealCount = c.realCount;
    auto bar = Make(m, 2, c.mode);
    EXPECT_EQ(c.total, bar->GetTotalMovieCount());
    bar->GetTitleRoot()->Destroy();
  }
}

// The week-day numbers run from 1 for "日" to 7 for "六", and anything outside gives an empty text.
// The tabs, in contrast, run from Monday at index 0 to Sunday at index 6.
TEST_F(ColumnTitleControlsTest, WeekDayTextsAndTodaysTab) {
  EXPECT_EQ(L"日", std::wstring(GetWeekDayText(1)));
  EXPECT_EQ(L"六", std::wstring(GetWeekDayText(7)));
  EXPECT_TRUE(GetWeekDayText(0).IsEmpty());
  EXPECT_TRUE(GetWeekDayText(8).IsEmpty());
  struct Case {
    int day;  // December 2026: the 21st is a Monday, the 27th a Sunday
    int tabs;
    int selected;  // -1 none
  };
  // With six tabs there is none at index 6, so on Sunday the selection stays at -1 and the column
  // hears nothing.
  const Case cases[] = {{21, 7, 0}, {26, 7, 5}, {27, 7, 6}, {27, 6, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "day " << c.day << " tabs " << c.tabs);
    // The base library's clock, not the calendar date of the window stand-in.
    const std::time_t noon = CRkTime(2026, 12, c.day, 12, 0, 0).GetTime();
    lx::plat::SetRkTimeClock([noon] { return static_cast<std::int64_t>(noon); });
    // Sets the other date to a different day on purpose: the 23rd when the clock says the 21st,
    // and the 21st otherwise. Reading the wrong one would select another tab.
    lx::plat::SetLocalDate(2026, 12, c.day == 21 ? 23 : 21);
    CComPtr<IRkData> m = NewRecord({{L"strName", L"周播"}});
    CComPtr<IRkData> e0 = Add(m);
    // The captions start with "日" at index 0, yet Monday the 21st is expected to select index 0.
    // The choice is made by position, not by comparing captions.
    for (int i = 0; i < c.tabs; ++i) AddItems(Add(e0, {{L"strTabTitle", GetWeekDayText(i % 7 + 1)}}), 1);
    auto bar = Make(m, 5, 29);
    // Creation may already have chosen a tab; -1 makes sure that a selection seen below comes from
    // SelectTodayTab.
    bar->m_nSelectedTabIndex = -1;
    m_column.calls.clear();
    bar->SelectTodayTab();
    EXPECT_EQ(c.selected, bar->m_nSelectedTabIndex);
    EXPECT_EQ(c.selected >= 0, !m_column.calls.empty());
    bar->GetTitleRoot()->Destroy();
  }
}

TEST_F(ColumnTitleControlsTest, ShelfDateLabels) {
  struct Case {
    int today;  // December 2026
    const wchar_t* date;
    const wchar_t* top;
    const wchar_t* sub;
  };
  // Seen from Monday the 21st, this week ends on the 27th and the next on January 3rd, so January
  // 4th shows its plain date. Seen from Sunday the 27th, the 21st still belongs to this week. The
  // second line repeats the date only when the first does not show it.
  const Case cases[] = {
      {21, L"2026-12-21", L"今天", L" 12月21日首播"},
      {21, L"2026-12-27", L"本周日", L" 12月27日首播"},
      {21, L"2026-12-28", L"下周一", L" 12月28日首播"},
      {21, L"2027-01-04", L"1月4日", L" 首播"},
      {27, L"2026-12-27", L"今天", L" 12月27日首播"},
      {27, L"2026-12-21", L"本周一", L" 12月21日首播"},
      {27, L"2026-12-28", L"下周一", L" 12月28日首播"},
      {21, L"2026-05", L"5月强档", L" 首播"},
      {21, L"", L"12月强档", L" 首播"},
      {21, L"0000-00-00", L"12月强档", L" 首播"},
      {21, L"2026/12/1", L"12月强档", L" 首播"},
      // Months and days out of range are placed where they carry over to;
      // the texts keep the numbers read.
      {21, L"2026-13-01", L"下周五", L" 13月1日首播"},
      {21, L"2026-12-32", L"下周五", L" 12月32日首播"},
      {21, L"2027-00-03", L"12月强档", L" 首播"},
      {21, L"2026-02-30", L"2月30日", L" 首播"},
      {21, L"2026-04-31", L"4月31日", L" 首播"},
      {21, L"2027--1-27", L"-1月27日", L" 首播"},
      {21, L"2026-12-00", L"12月强档", L" 首播"},
      {21, L"0000-05-05", L"5月强档", L" 首播"},
      {21, L"-001-05-05", L"5月5日", L" 首播"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.date));
    // Week days count from 1 for Sunday, so the 21st is 2 and the 27th is 1. The function takes
    // today as arguments and needs no clock.
    const int weekDay = c.today == 21 ? 2 : 1;
    ShelfDateLabels l = MakeShelfDateLabels(c.date, 2026, 12, c.today, weekDay);
    EXPECT_EQ(std::wstring(l.strTop), c.top);
    // A year or day of 0 counts as not given and leaves the month label; a month of 0 falls back
    // to today's month, here 12. The second line begins with a blank even when it holds just "首播".
    EXPECT_EQ(std::wstring(l.strSub), c.sub);
  }
}

// Weeks are counted in calendar days: a week that holds a change of the
// zone's daylight saving still ends at the following Monday.
TEST_F(ColumnTitleControlsTest, ShelfDateLabelsAcrossADaylightSavingChange) {
  struct Case {
    int today, weekDay;  // March 2026; summer time begins on Sunday the 29th
    const wchar_t* date;
    const wchar_t* top;
  };
  const Case cases[] = {
      {29, 1, L"2026-03-29", L"今天"},   {29, 1, L"2026-03-30", L"下周一"}, {29, 1, L"2026-04-06", L"4月6日"},
      {23, 2, L"2026-03-29", L"本周日"}, {23, 2, L"2026-03-30", L"下周一"}, {23, 2, L"2026-04-05", L"下周日"},
      {23, 2, L"2026-04-06", L"4月6日"},
  };
  // The text is copied before setenv, since the pointer from getenv may not survive a change of
  // the environment. Afterwards the pointer is used just to tell whether the variable existed.
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", "Europe/Berlin", 1);
  // The C library keeps the zone it has read; tzset makes it read the variable again. The same
  // call is needed after the old value is restored.
  tzset();
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.date) + " seen on the " + std::to_string(c.today));
    EXPECT_EQ(std::wstring(MakeShelfDateLabels(c.date, 2026, 3, c.today, c.weekDay).strTop), c.top);
  }
  // A variable that was not set is removed again instead of being left empty, because an empty TZ
  // is not the same as none.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// Ordinary titles are 200 wide per column. The rank titles have their own widths, 317 at five
// columns and 380 at the other counts tried, and the height depends on the style. The size read is
// that of the holder, after a layout pass.
TEST_F(ColumnTitleControlsTest, LayoutSizesTheHolderPerStyle) {
  struct Case {
    int style, mode, cols;
    LONG width, height;
  };
  const Case cases[] = {
      {2, 4, 6, 1200, 43},  {10, 56, 5, 317, 52}, {10, 56, 6, 380, 52}, {13, 69, 5, 317, 41},
      {13, 69, 4, 380, 41}, {9, 36, 6, 1200, 49}, {12, 65, 6, 1200, 39}, {4, 26, 4, 800, 92},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " cols " << c.cols);
    auto bar = Make(Module(L"热播", 3), c.style, c.mode, c.cols);
    SIZE sz{};
    lx::plat::PwLayoutNow();
    bar->GetTitleFrame()->GetSize(&sz);
    EXPECT_EQ(c.width, sz.cx);
    EXPECT_EQ(c.height, sz.cy);
    bar->GetTitleRoot()->Destroy();
  }
}

// The rank titles stand inside their holder: "更多" ends its layout's right
// margin (12, or 5 on the one-line hot-search title) before the holder's
// right edge, whatever the rank width.
TEST_F(ColumnTitleControlsTest, TheRankTitlesMoreButtonStandsWholeInsideTheHolder) {
  struct Case {
    int style, mode, cols;
    LONG rightGap;
  };
  const Case cases[] = {{10, 56, 5, 12}, {10, 56, 6, 12}, {13, 69, 5, 5}, {13, 69, 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " cols " << c.cols);
    auto bar = Make(Module(L"热播", 3), c.style, c.mode, c.cols);
    lx::plat::PwLayoutNow();
    CComPtr<IPwElement> more;
    bar->GetTitleRoot()->FindChild(L"buttonMore", &more);
    ASSERT_TRUE(more);
    RECT holder{}, root{}, button{};
    // All three rectangles are in window coordinates, so edges of elements with different parents
    // can be compared directly.
    bar->GetTitleFrame()->GetWindowRect(&holder);
    bar->GetTitleRoot()->GetWindowRect(&root);
    more->GetWindowRect(&button);
    EXPECT_GT(button.right, button.left);
    // The root starts to the right of its holder, so giving it the holder's full width would push
    // its right end, and the more button with it, out of the holder.
    EXPECT_GT(root.left, holder.left);
    EXPECT_EQ(holder.right, root.right) << "the title root ends with its holder";
    EXPECT_EQ(holder.right - c.rightGap, button.right);
    bar->GetTitleRoot()->Destroy();
  }
}

}  // namespace

namespace {

// Adds a column height the test can set, which the mask title's own height depends on. It is
// declared before the bar in the tests, so it is still there when the bar is destroyed.
class HeightColumn : public ColumnDouble {
 public:
  int nHeight = 0;
  int GetColumnHeight() override { return nHeight; }
};

// The title takes what the column has above 300: 301 gives 1, 330 gives 30 and 357 gives 57. From
// 358 on it is 49, so the height first rises past 49 and then falls back to it. The root is 20
// narrower than its frame.
TEST_F(ColumnTitleControlsTest, TheMaskTitleFollowsTheColumnHeight) {
  HeightColumn column;
  CColumnTitleControls bar;
  ASSERT_EQ(1, bar.Create(m_spColumn, L"ColumnTitleWrapper", Module(L"专辑", 3), 9, 36, &column, 6, 1, 0, 1));
  // (A height of 0 leaves the laid-out height to the parent, so only the
  // non-zero heights are read back.)
  const std::pair<int, LONG> cases[] = {{301, 1}, {330, 30}, {357, 57}, {358, 49}, {900, 49}};
  for (const auto& [h, expected] : cases) {
    SCOPED_TRACE(h);
    column.nHeight = h;
    bar.UpdateTitleSize();
    lx::plat::PwLayoutNow();
    SIZE frame{}, root{};
    bar.GetTitleFrame()->GetSize(&frame);
    bar.GetTitleRoot()->GetSize(&root);
    EXPECT_EQ(1200, frame.cx);
    EXPECT_EQ(expected, frame.cy);
    EXPECT_EQ(1180, root.cx);
  }
}

// Once the bar has sized its holder, the column asks for the title height
// without a layout: a read would lay out the page above the holder after
// every change of the page, and the holder's placement keeps its size.
TEST_F(ColumnTitleControlsTest, TheTitleHeightAsksForNoLayoutOnceTheBarSizedItsHolder) {
  struct Case {
    int style, mode, cols;
  };
  const Case cases[] = {{2, 4, 6}, {10, 56, 5}, {13, 69, 4}, {9, 36, 6}, {12, 65, 6}, {4, 26, 4}};
  // Raised for each case, so that SetSize really changes the column; setting the size it already
  // has might leave nothing to lay out.
  LONG nPageHeight = 400;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    auto bar = Make(Module(L"热播", 3), c.style, c.mode, c.cols);
    lx::plat::PwLayoutNow();
    // A change of the page: the path above the holder is to be laid out.
    m_spColumn->SetSize(1600, ++nPageHeight);
    int height = 0;
    {
      // The counter covers the one call and is read inside the same block. The read that the
      // answer is compared with comes after it, because that read may lay out the page.
      lx::testing::LayoutWorkCounter counter;
      height = bar->GetTitleHeight();
      EXPECT_EQ(0, counter.Arrangements());
      EXPECT_EQ(0, counter.Measures());
    }
    SIZE fresh{};
    bar->GetTitleFrame()->GetSize(&fresh);
    EXPECT_EQ(fresh.cy, height);
    bar->GetTitleRoot()->Destroy();
  }
}

// The title height equals a fresh read of the holder after every resize,
// also where the holder's placement does not keep its size (a stretching
// anchor, content sizing, a stack for a parent) and where no size was set.
TEST_F(ColumnTitleControlsTest, TheTitleHeightIsWhatAFreshReadAnswersAfterEveryResize) {
  enum class Holder { Plain, Centred, Stretched, ContentSized, InAStack };
  struct Case {
    Holder holder;
    const char* name;
    // False for the stretched holder alone: its height follows the page, so remembering the 49 or
    // 30 set by the bar would give a wrong answer there.
    bool bKeepsSetHeight;  // the laid-out height is the one the bar set
  };
  const Case cases[] = {
      {Holder::Plain, "plain", true},
      {Holder::Centred, "centred", true},
      {Holder::Stretched, "stretched to the bottom", false},
      // (read back each time; the title's content is as tall as the bar sets)
      {Holder::ContentSized, "content sized", true},
      {Holder::InAStack, "in a stack", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IPwElement> spParent(m_spColumn.p);
    CComPtr<IPwElement> spStack;
    if (c.holder == Holder::InAStack) {
      ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwStackPanel), __uuidof(IPwElement), &spStack.p));
      spStack->Create(m_spColumn, nullptr);
      spParent = spStack;
    }
    CComPtr<IPwFrame> spHolder;
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spHolder));
    spHolder->Create(spParent, nullptr);
    // A name of its own, since the fixture's "ColumnTitleWrapper" also stands in the column and
    // must not be taken for this holder.
    spHolder->SetName(L"CaseTitleWrapper");
    if (c.holder == Holder::Centred) spHolder->SetAnchor(L"LEFTCENTER");
    if (c.holder == Holder::Stretched) spHolder->SetAnchor(L"TOPLEFT,BOTTOM");
    if (c.holder == Holder::ContentSized) spHolder->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));

    HeightColumn column;
    column.nHeight = 900;
    CColumnTitleControls bar;
    ASSERT_EQ(1, bar.Create(spParent, L"CaseTitleWrapper", Module(L"专辑", 3), 9, 36, &column, 6, 1, 0, 1));
    // Each step changes what the holder's height follows; the answer is
    // compared with a read made after it (the read lays out what is pending).
    struct Step {
      const char* what;
      std::function<void()> run;
      LONG setHeight;  // what the bar sets on the holder (0: leaves it to the layout)
    };
    // The steps run in this order on one bar, each from the state the last one left. A column of
    // 330 makes the title 30; laying out for four columns sets 49 again although the column is
    // still 330 high. A column of 200 is below 300 and sets 0, so the layout decides.
    const Step steps[] = {
        {"bound", [] {}, 49},
        {"lower column", [&] { column.nHeight = 330; bar.UpdateTitleSize(); }, 30},
        {"four columns", [&] { bar.LayoutForColumnCount(4); }, 49},
        {"a column too low for a title", [&] { column.nHeight = 200; bar.UpdateTitleSize(); }, 0},
        {"eight columns", [&] { bar.LayoutForColumnCount(8); }, 49},
        {"the page resized", [&] { m_spColumn->SetSize(1700, 520); }, 49},
        {"taller column", [&] { column.nHeight = 358; bar.UpdateTitleSize(); }, 49},
    };
    bool bLaidOutAtAnotherHeight = false;
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.run();
      // The bar is asked before the fresh read. The other way round the read would lay out the
      // pending change first and a stale answer would go unnoticed.
      const int height = bar.GetTitleHeight();
      SIZE fresh{};
      bar.GetTitleFrame()->GetSize(&fresh);
      EXPECT_EQ(fresh.cy, height);
      // Steps that set 0 are left out, as there is no set height to compare with.
      if (step.setHeight > 0 && fresh.cy != step.setHeight) bLaidOutAtAnotherHeight = true;
    }
    // The cases cover both placements: where it does not keep the set
    // height, some step is laid out at a height of the layout's own.
    EXPECT_EQ(!c.bKeepsSetHeight, bLaidOutAtAnotherHeight);
    // The root goes first, then the holder; in the stack case destroying the stack takes the
    // holder inside it along. The column gets its first size back because one step has changed it.
    bar.GetTitleRoot()->Destroy();
    if (spStack) spStack->Destroy();
    else spHolder->Destroy();
    m_spColumn->SetSize(1600, 400);
  }
}

// The bar still holds the frame after it is destroyed, and a read of it answers 0. The 43 the bar
// has set must not be reported for it any longer.
TEST_F(ColumnTitleControlsTest, ADestroyedHolderAnswersTheHeightAReadOfItAnswers) {
  auto bar = Make(Module(L"热播", 3), 2, 4);
  ASSERT_EQ(43, bar->GetTitleHeight());
  bar->GetTitleFrame()->Destroy();
  SIZE fresh{};
  bar->GetTitleFrame()->GetSize(&fresh);
  EXPECT_EQ(0, fresh.cy);
  EXPECT_EQ(fresh.cy, bar->GetTitleHeight());
}

// The entries have no items, yet each gets a row: unlike the tab rows, match rows do not drop
// empty entries. The first row is selected from the start, as its line shows.
TEST_F(ColumnTitleControlsTest, MatchRowsSelectOnClickAndIgnoreASecondClick) {
  // Sport matches (mode 82): one row per child of the first entry.
  CComPtr<IRkData> m = NewRecord({{L"strName", L"赛事"}});
  CComPtr<IRkData> e0 = Add(m);
  for (const wchar_t* t : {L"英超", L"西甲", L"意甲"}) Add(e0, {{L"strTabTitle", t}});
  auto bar = Make(m, 2, 82);
  LONG n = 0;
  bar->GetTabPanel()->GetChildCount(&n);
  ASSERT_EQ(3, n);
  auto row = [&](LONG i) {
    CComPtr<IPwElement> r;
    bar->GetTabPanel()->GetChildAt(i, &r);
    return r;
  };
  auto line = [&](LONG i) {
    CComPtr<IPwElement> l;
    row(i)->FindChild(L"SportMatchLine", &l);
    return l;
  };
  CComPtr<IPwElement> name;
  row(1)->FindChild(L"SportMatchName", &name);
  EXPECT_EQ(TextOf(name), L"西甲");
  EXPECT_FALSE(Hidden(line(0)));
  EXPECT_TRUE(Hidden(line(1)));
  RECT margin{};
  row(2)->GetMargin(&margin);
  // The last row has no margin on its right, so the row ends flush.
  EXPECT_EQ(0, margin.right);
  m_column.calls.clear();
  Fire(row(1));
  EXPECT_EQ(1, bar->m_nSelectedTabIndex);
  EXPECT_TRUE(Hidden(line(0)));
  EXPECT_FALSE(Hidden(line(1)));
  ASSERT_FALSE(m_column.calls.empty());
  EXPECT_EQ(m_column.calls.front(), L"OnTitleTabChanged");
  m_column.calls.clear();
  // The row is already selected, so this click must not make the column load the same match again.
  Fire(row(1));
  EXPECT_TRUE(m_column.calls.empty());

  // A single sport match builds no row.
  CComPtr<IRkData> single = NewRecord({{L"strName", L"赛事"}});
  Add(Add(single), {{L"strTabTitle", L"英超"}});
  // This bar shares the wrapper with the first one; its rows are reached through its own tab
  // panel, so the two do not get mixed up.
  auto one = Make(single, 2, 82);
  one->GetTabPanel()->GetChildCount(&n);
  EXPECT_EQ(0, n);
}

// The rows are made from the module's own entries here, not from the children of the first entry
// as in mode 82, and the column is told through OnGameMatchTabClick with the index.
TEST_F(ColumnTitleControlsTest, GameMatchRowsPaintTheSelectedMatch) {
  CComPtr<IRkData> m = NewRecord({{L"strName", L"电竞"}});
  for (const wchar_t* t : {L"春季赛", L"夏季赛"}) Add(m, {{L"strName", t}});
  auto bar = Make(m, 11, 54);
  LONG n = 0;
  bar->GetTabPanel()->GetChildCount(&n);
  ASSERT_EQ(2, n);
  CComPtr<IPwElement> second, name, lineElem;
  bar->GetTabPanel()->GetChildAt(1, &second);
  second->FindChild(L"gameMatchName", &name);
  EXPECT_EQ(TextOf(name), L"夏季赛");
  Fire(second);
  EXPECT_EQ(m_column.calls.back(), L"OnGameMatchTabClick 1");
  CComQIPtr<IPwStatic> text(name.p);
  DWORD color = 0;
  text->GetTextColor(&color);
  EXPECT_EQ(0xFFFFFFFFu, color);
  second->FindChild(L"gameMatchLine", &lineElem);
  EXPECT_FALSE(Hidden(lineElem));
  m_column.calls.clear();
  Fire(second);
  EXPECT_TRUE(m_column.calls.empty());
}

// The fill marks no match: every item keeps the look its layout builds (grey
// name, the strip with its marker, the item's own plate) until the first
// click marks the clicked one and unmarks the others.
TEST_F(ColumnTitleControlsTest, GameMatchRowsKeepTheirBuiltLookUntilTheFirstClick) {
  CComPtr<IRkData> m = NewRecord({{L"strName", L"电竞"}});
  for (const wchar_t* t : {L"职业联赛", L"城市赛"}) Add(m, {{L"strName", t}});
  auto bar = Make(m, 11, 54);
  LONG n = 0;
  bar->GetTabPanel()->GetChildCount(&n);
  ASSERT_EQ(2, n);
  // The parts a click repaints, taken together: name colour, height of the top strip, whether its
  // marker shows, and the plate's colour. Comparing them as a set shows a row that is repainted
  // only in part.
  struct Look {
    DWORD name;
    LONG strip;
    bool marker;
    DWORD plate;
  };
  // The rows are looked up afresh on each call. An element that is not found adds a failure and
  // gives an empty look, as a function that returns a value cannot use ASSERT. A background that
  // is not a colour brush leaves the plate at 0.
  auto lookOf = [&](LONG r) {
    CComPtr<IPwElement> row, name, top, line;
    bar->GetTabPanel()->GetChildAt(r, &row);
    row->FindChild(L"gameMatchName", &name);
    row->FindChild(L"topPanel", &top);
    row->FindChild(L"gameMatchLine", &line);
    Look look{};
    if (!name || !top || !line) {
      ADD_FAILURE() << "row " << r << " lacks a named element";
      return look;
    }
    CComQIPtr<IPwStatic> text(name.p);
    text->GetTextColor(&look.name);
    SIZE size{};
    top->GetSize(&size);
    look.strip = size.cy;
    look.marker = !Hidden(line);
    CComPtr<IUnknown> spBrush;
    row->GetBackground(&spBrush);
    CComQIPtr<IPwColorBrush> spColor(spBrush.p);
    if (spColor) spColor->GetColor(&look.plate);
    return look;
  };
  struct Case {
    const char* when;
    LONG row;
    Look look;
  };
  // A filled row and a chosen one share the strip of 4 and the marker, and differ in name and
  // plate. An unmarked row loses the strip and the marker and gets a darker plate than the one it
  // was built with.
  const Look built{0xFF999999u, 4, true, 0xFF3A3A44u};
  const Look chosen{0xFFFFFFFFu, 4, true, 0xFF1F1F1Fu};
  const Look other{0xFF999999u, 0, false, 0xFF292929u};
  auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.when) + ", row " + std::to_string(c.row));
      const Look l = lookOf(c.row);
      EXPECT_EQ(l.name, c.look.name);
      EXPECT_EQ(l.strip, c.look.strip);
      EXPECT_EQ(l.marker, c.look.marker);
      EXPECT_EQ(l.plate, c.look.plate);
    }
  };
  check({{"filled", 0, built}, {"filled", 1, built}});
  CComPtr<IPwElement> first, second;
  bar->GetTabPanel()->GetChildAt(0, &first);
  bar->GetTabPanel()->GetChildAt(1, &second);
  m_column.calls.clear();
  // Index 0 is selected although no row is painted as chosen, so clicking the first match changes
  // nothing: no call is made and both rows keep the built look.
  Fire(first);
  EXPECT_TRUE(m_column.calls.empty()) << "the match the column shows takes no click";
  check({{"first clicked", 0, built}, {"first clicked", 1, built}});
  Fire(second);
  ASSERT_FALSE(m_column.calls.empty());
  EXPECT_EQ(m_column.calls.back(), L"OnGameMatchTabClick 1");
  check({{"second clicked", 0, other}, {"second clicked", 1, chosen}});
}

}  // namespace

#include <cstdio>
#include <fstream>

#include <unistd.h>

namespace {

// Reads the picture set on a frame. Null and non-frame elements give an empty string; the round
// head pictures keep their path elsewhere and are read through ILxEllipseImageStatic.
std::wstring ImageOf(IPwElement* e) {
  CComQIPtr<IPwFrame> f(e);
  CComBSTR t;
  if (f) f->GetImage(&t);
  return t.m_str ? std::wstring(t.m_str) : L"";
}

// Adds the picture download service and one file on disk that a download can end in. Pictures
// arrive through the loop, so a test sees the default before PumpUntilIdle and the file after it.
class ColumnTitlePicturesTest : public ColumnTitleControlsTest {
 protected:
  void SetUp() override {
    ColumnTitleControlsTest::SetUp();
    lx::plat::RegisterPicDownloadService();
    m_file = lx::testing::UniqueTempPath("head.png");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a test uses it. Three letters are enough because the tests compare paths and not what is
    // drawn.
    std::ofstream(m_file, std::ios::binary) << "png";
    m_wfile = lx::Utf8ToWide(m_file);
  }
  void TearDown() override {
    std::remove(m_file.c_str());
    ColumnTitleControlsTest::TearDown();
  }
  // A star-tab bar (style 4) whose first round head picture cannot be made.
  TitleBar MakeWithoutTheFirstRoundPicture(IRkData* module) {
    const lx_meta::pw::CustomClassEntry* pReal = lx_meta::pw::FindCustomClass(CLSID_LxEllipseImageStatic);
    if (!pReal) return nullptr;
    // A copy, because registering the class again replaces the entry the pointer leads to; the
    // real factory is needed both inside the wrapper and to restore it.
    const lx_meta::pw::CustomClassEntry real = *pReal;
    // Fails the first creation and passes later ones to the real factory. The counter lives in the
    // lambda, which has to be mutable for that, so each use of this helper starts again from the
    // first star.
    lx_meta::pw::RegisterCustomClass(CLSID_LxEllipseImageStatic, real.strClassName.c_str(),
                                     [real, n = 0](REFIID iid, void** ppv) mutable {
                                       return n++ == 0 ? E_FAIL : real.factory(iid, ppv);
                                     },
                                     real.bByClassId);
    TitleBar bar;
    {
      lx::testing::AssertRecorder asserts;
      bar = Make(module, 4, 26);
    }
    // Put back before the bar is returned: the class map outlives the test, and later round
    // pictures have to be made as usual.
    lx_meta::pw::RegisterCustomClass(CLSID_LxEllipseImageStatic, real.strClassName.c_str(), real.factory,
                                     real.bByClassId);
    return bar;
  }
  std::string m_file;
  std::wstring m_wfile;
};

// The four stars cover the ways a head gets its picture: no address, a path already stored, a
// download that arrives, and a download that arrives for a star that has changed.
TEST_F(ColumnTitlePicturesTest, StarHeadsShowStoredRequestedOrDefaultPictures) {
  CComPtr<IRkData> m = NewRecord({{L"strName", L"明星"}});
  CComPtr<IRkData> e0 = Add(m);
  CComPtr<IRkData> a = Add(e0, {{L"strTabTitle", L"甲"}, {L"pic200x200", L""}});
  CComPtr<IRkData> b = Add(e0, {{L"strTabTitle", L"乙"}, {L"pic200x200", L"http://p/b.png"}, {L"ImagePath", L"/stored/b.png"}});
  CComPtr<IRkData> c = Add(e0, {{L"strTabTitle", L"丙"}, {L"pic200x200", L"http://p/c.png"}});
  CComPtr<IRkData> d = Add(e0, {{L"strTabTitle", L"丁"}, {L"pic200x200", L"http://p/d.png"}});
  for (IRkData* star : {a.p, b.p, c.p, d.p}) AddItems(star, 1);
  lx::plat::SetPictureFile(L"http://p/c.png", m_wfile);
  lx::plat::SetPictureFile(L"http://p/d.png", m_wfile);
  auto bar = Make(m, 4, 26);
  // Each head picture is a round picture inside the star's "headImage".
  auto head = [&](LONG i) {
    CComPtr<IPwElement> frame, img, round;
    bar->GetTabPanel()->GetChildAt(i, &frame);
    frame->FindChild(L"headImage", &img);
    if (img) img->FindChild(L"imgMovieEllipse", &round);
    return round;
  };
  // Hides the function of the same name above: a round picture gives its file through its own
  // interface.
  auto ImageOf = [](IPwElement* e) {
    CComQIPtr<ILxEllipseImageStatic> spRound(e);
    CComBSTR t;
    if (spRound) spRound->GetImagePath(&t);
    return t.m_str ? std::wstring(t.m_str) : std::wstring();
  };
  for (LONG i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(CComQIPtr<ILxEllipseImageStatic>(head(i).p));
    CComBSTR anchor;
    head(i)->GetAnchor(&anchor);
    EXPECT_STREQ(anchor.m_str, L"TOPLEFT");
  }
  EXPECT_EQ(ImageOf(head(0)), L"@lumenkitres:personalcenter\\bg_normal.svg");
  EXPECT_EQ(ImageOf(head(1)), L"/stored/b.png");
  EXPECT_EQ(ImageOf(head(2)), L"@lumenkitres:personalcenter\\bg_normal.svg");
  // The fourth star is another star by the time its picture arrives.
  d->SetString(L"strTabTitle", L"戊");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(ImageOf(head(2)), m_wfile);
  CComBSTR stored;
  // The path is also written into the record, so a later fill can use it as star b does and needs
  // no second download.
  c->GetString(L"ImagePath", &stored, L"");
  EXPECT_EQ(std::wstring(stored.m_str), m_wfile);
  EXPECT_EQ(ImageOf(head(3)), L"@lumenkitres:personalcenter\\bg_normal.svg");
  auto requests = lx::plat::PictureRequests();
  EXPECT_EQ(2u, requests.size()) << "stored and empty addresses ask for nothing";
}

// A star whose round picture cannot be made has no head picture: its
// "headImage" stays as the layout drew it and nothing is asked for it; the
// next star's round picture still shows its own file.
TEST_F(ColumnTitlePicturesTest, AStarWithoutItsRoundPictureHasNoHeadPicture) {
  CComPtr<IRkData> m = NewRecord({{L"strName", L"明星"}});
  CComPtr<IRkData> e0 = Add(m);
  CComPtr<IRkData> a = Add(e0, {{L"strTabTitle", L"甲"}, {L"pic200x200", L"http://p/a.png"}});
  CComPtr<IRkData> b = Add(e0, {{L"strTabTitle", L"乙"}, {L"pic200x200", L"http://p/b.png"}, {L"ImagePath", L"/stored/b.png"}});
  for (IRkData* star : {a.p, b.p}) AddItems(star, 1);
  lx::plat::SetPictureFile(L"http://p/a.png", m_wfile);
  TitleBar bar = MakeWithoutTheFirstRoundPicture(m);
  ASSERT_TRUE(bar);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  auto part = [&](LONG i, const wchar_t* name) {
    CComPtr<IPwElement> frame, img;
    bar->GetTabPanel()->GetChildAt(i, &frame);
    if (frame) frame->FindChild(name, &img);
    return img;
  };
  CComPtr<IPwElement> square = part(0, L"headImage"), untouched = part(1, L"headImage");
  ASSERT_TRUE(square);
  ASSERT_TRUE(untouched);
  EXPECT_FALSE(part(0, L"imgMovieEllipse"));
  // The second star's square frame also keeps the layout's picture, as its head is drawn by the
  // round picture inside. That makes it the measure for the first.
  EXPECT_EQ(ImageOf(square), ImageOf(untouched)) << "the layout's own picture";
  CComQIPtr<ILxEllipseImageStatic> spRound(part(1, L"imgMovieEllipse").p);
  ASSERT_TRUE(spRound);
  CComBSTR path;
  spRound->GetImagePath(&path);
  EXPECT_EQ(std::wstring(path.m_str ? path.m_str : L""), L"/stored/b.png");
  CComBSTR stored;
  a->GetString(L"ImagePath", &stored, L"");
  EXPECT_EQ(std::wstring(stored.m_str ? stored.m_str : L""), L"");
  // Nothing from the first star, which has no head, and nothing from the second, whose path is
  // already stored.
  EXPECT_TRUE(lx::plat::PictureRequests().empty());
}

// The next star's picture, downloaded after the fill, still reaches its own
// head though the star before it has none.
TEST_F(ColumnTitlePicturesTest, AStarAfterOneWithoutAHeadGetsItsDownloadedPicture) {
  CComPtr<IRkData> m = NewRecord({{L"strName", L"明星"}});
  CComPtr<IRkData> e0 = Add(m);
  CComPtr<IRkData> a = Add(e0, {{L"strTabTitle", L"甲"}, {L"pic200x200", L"http://p/a.png"}});
  CComPtr<IRkData> b = Add(e0, {{L"strTabTitle", L"乙"}, {L"pic200x200", L"http://p/b.png"}});
  for (IRkData* star : {a.p, b.p}) AddItems(star, 1);
  lx::plat::SetPictureFile(L"http://p/b.png", m_wfile);
  TitleBar bar = MakeWithoutTheFirstRoundPicture(m);
  ASSERT_TRUE(bar);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  CComPtr<IPwElement> frame, img;
  bar->GetTabPanel()->GetChildAt(1, &frame);
  ASSERT_TRUE(frame);
  frame->FindChild(L"imgMovieEllipse", &img);
  CComQIPtr<ILxEllipseImageStatic> spRound(img.p);
  ASSERT_TRUE(spRound);
  CComBSTR path;
  spRound->GetImagePath(&path);
  EXPECT_EQ(std::wstring(path.m_str ? path.m_str : L""), m_wfile);
  CComBSTR stored;
  b->GetString(L"ImagePath", &stored, L"");
  EXPECT_EQ(std::wstring(stored.m_str ? stored.m_str : L""), m_wfile);
}

// "strParam" may name an address after "title_icon="; the picture then comes with the download.
// The key without a value selects the picture that belongs to the program, which is there at once
// and needs no pump.
TEST_F(ColumnTitlePicturesTest, TheFeedTitleLoadsItsPictureFromTheModule) {
  lx::plat::SetPictureFile(L"http://p/title.png", m_wfile);
  auto bar = Make(Module(L"新鲜事", 2, {{L"strParam", L"title_icon=http://p/title.png"}}), 12, 71);
  CComPtr<IPwElement> pic = Find(*bar, L"ColumnTitlepic");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(ImageOf(pic), m_wfile);
  bar->GetTitleRoot()->Destroy();
  auto fixed = Make(Module(L"新鲜事", 2, {{L"strParam", L"title_icon"}}), 12, 71);
  EXPECT_EQ(ImageOf(Find(*fixed, L"ColumnTitlepic")), L"@lumenkitres:VideoStorePanel\\newFeeds\\titlePic.svg");
}

// A title picture that fails leaves the title without a picture, not with
// the one of the module bound before.
TEST_F(ColumnTitlePicturesTest, AFailedTitlePictureShowsNone) {
  lx::plat::SetPictureFile(L"http://p/title.png", m_wfile);
  // An empty path stands for a download that fails.
  lx::plat::SetPictureFile(L"http://p/gone.png", L"");
  auto bar = Make(Module(L"新鲜事", 2, {{L"strParam", L"title_icon=http://p/title.png"}}), 12, 71);
  CComPtr<IPwElement> pic = Find(*bar, L"ColumnTitlepic");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(ImageOf(pic), m_wfile);
  // The same bar and the same picture element are bound to a second module. The old file is still
  // shown at this point, so the failure has to clear it actively.
  bar->SetData(Module(L"新鲜事", 2, {{L"strParam", L"title_icon=http://p/gone.png"}}), 1, 12, 1, &m_column, 6, 1);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(ImageOf(pic), L"");
  bar->GetTitleRoot()->Destroy();
}

}  // namespace

namespace {

// The mask title pages an expanded album by its "_corner" count, one column
// fewer than the column (the cover takes one).
TEST_F(ColumnTitleControlsTest, AlbumPagingArithmetic) {
  struct Case {
    const wchar_t* corner;
    int offset;
    // Busy switches off both buttons whatever the page. The second flag holds back the next button
    // alone, as in the row that stands on page 2 of 5.
    bool busy, nextAllowed;
    int pages, page;
    bool prevEnabled, nextEnabled;
    int applied;
  };
  // The text has to begin with the number: "更新至8集" contains an 8 but counts as having none.
  const Case cases[] = {
      {L"23集全", 0, false, true, 5, 1, false, true, 0},
      {L"23集全", 5, false, true, 5, 2, true, true, 5},
      {L"23集全", 20, false, true, 5, 5, true, false, 18},
      {L"23集全", 5, true, true, 5, 2, false, false, 5},
      {L"23集全", 5, false, false, 5, 2, true, false, 5},
      {L"5集全", 0, false, true, 1, 1, false, false, 0},
      {L"3集", 0, false, true, 1, 1, false, false, 0},
      // No count: the offset goes one page below 0, page 0, both buttons on.
      {L"更新至8集", 0, false, true, 1, 0, true, true, 0},
      {L"", 0, false, true, 1, 0, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << lx::WideToUtf8(c.corner) << " offset " << c.offset);
    CComPtr<IRkData> m = NewRecord({{L"strName", L"专辑"}});
    CComPtr<IRkData> list = Add(Add(m));
    Add(list, {{L"_corner", L"3集"}});
    Add(list, {{L"_corner", c.corner}});
    auto bar = Make(m, 9, 36, 6, 1);
    // Selects the second item, whose corner text is the row's. The first item says "3集", so
    // counting from the wrong item would give one page.
    bar->SetExpandAlbumIndex(1);
    bar->SetAlbumBusy(c.busy ? TRUE : FALSE);
    bar->SetAlbumNextEnabled(c.nextAllowed ? TRUE : FALSE);
    m_column.nOffset = c.offset;
    m_column.calls.clear();
    // Showing the panel is what makes the bar work out the album's pages, so the index, both flags
    // and the offset are set before it.
    bar->SetAlbumPanelHidden(FALSE);
    EXPECT_TRUE(Hidden(Find(*bar, L"ColumnTitle"))) << "the title gives way to the album buttons";
    EXPECT_EQ(c.pages, bar->GetTotalPage());
    EXPECT_EQ(c.page, bar->GetCurPage());
    BOOL prev = FALSE, next = FALSE;
    Find(*bar, L"AlbumPrevButton")->GetEnabled(&prev);
    Find(*bar, L"AlbumNextButton")->GetEnabled(&next);
    EXPECT_EQ(c.prevEnabled, prev != FALSE);
    EXPECT_EQ(c.nextEnabled, next != FALSE);
    bar->ApplyAlbumPageToContent();
    ASSERT_FALSE(m_column.calls.empty());
    EXPECT_EQ(m_column.calls.back(), L"SetAlbumOffsetIndex " + std::to_wstring(c.applied));
    // The page and count are the album's: the column's own grid stays.
    m_column.calls.clear();
    bar->ApplyPageToContent();
    // rfind with position 0 asks whether the text begins with the word. "SetAlbumOffsetIndex" does
    // not, so the album's own call is not mistaken for the column's.
    for (const std::wstring& call : m_column.calls) EXPECT_NE(call.rfind(L"SetOffsetIndex", 0), 0u) << lx::WideToUtf8(call);
    bar->GetTitleRoot()->Destroy();
  }
}

}  // namespace

namespace {

// The tabs come from the items of the first list, one each. Label texts given in the record win
// over those worked out from the date, provided that both lines have one.
TEST_F(ColumnTitleControlsTest, RecentlyShelvedTabsAndTheirBarMarkers) {
  // The date tabs read the run's clock, not the calendar date of the window stand-in.
  const std::time_t noon = CRkTime(2026, 12, 21, 12, 0, 0).GetTime();  // a Monday
  lx::plat::SetRkTimeClock([noon] { return static_cast<std::int64_t>(noon); });
  lx::plat::SetLocalDate(2026, 12, 23);
  // The label texts are display attributes: the first key of the list that holds a text.
  business::SetCommonInfo(L"toptitle", L"shelf_top;toptitle");
  business::SetCommonInfo(L"topsubtitle", L"topsubtitle");
  CComPtr<IRkData> m = NewRecord({{L"strName", L"最近上架"}});
  CComPtr<IRkData> list = Add(Add(m));
  // Both "shelf_top" and "toptitle" hold a text here; the key named first in the list is used, so
  // "不用" must not appear.
  Add(list, {{L"shelf_top", L"周五"}, {L"toptitle", L"不用"}, {L"topsubtitle", L"独播"}});
  Add(list, {{L"date_time", L"2026-12-21"}});
  // Has the top text but no subtitle. One alone is not enough, and both lines fall back to the
  // date: "下周一" and " 12月28日首播".
  Add(list, {{L"date_time", L"2026-12-28"}, {L"toptitle", L"只有一个"}});
  auto bar = Make(m, 6, 28);
  LONG tabs = 0;
  bar->GetTabPanel()->GetChildCount(&tabs);
  ASSERT_EQ(3, tabs);
  // A date tab holds one inner element, whose children 0 and 1 are the upper and the lower label.
  auto label = [&](LONG i, LONG line) {
    CComPtr<IPwElement> tab, inner, text;
    bar->GetTabPanel()->GetChildAt(i, &tab);
    tab->GetChildAt(0, &inner);
    inner->GetChildAt(line, &text);
    return text;
  };
  auto labels = [&](LONG i) { return TextOf(label(i, 0)) + L"|" + TextOf(label(i, 1)); };
  EXPECT_EQ(labels(0), L"周五|独播");
  EXPECT_EQ(labels(1), L"今天| 12月21日首播");
  EXPECT_EQ(labels(2), L"下周一| 12月28日首播");
  // The top label in the 10.5 font, the second in the 9 font, one font object each.
  for (LONG i = 0; i < tabs; ++i) {
    for (auto [line, size] : {std::pair<LONG, double>{0, 10.5}, {1, 9.0}}) {
      CComQIPtr<IPwStatic> spText(label(i, line).p);
      ASSERT_TRUE(spText);
      CComPtr<IPwFont> spFont;
      spText->GetFont(&spFont);
      ASSERT_TRUE(spFont) << i << "/" << line;
      double d = 0;
      spFont->GetFontSize(&d);
      EXPECT_EQ(size, d) << i << "/" << line;
      CComPtr<IPwFont> spFirst;
      CComQIPtr<IPwStatic>(label(0, line).p)->GetFont(&spFirst);
      // Compares the font objects themselves: the labels of one line share the font of the first
      // tab, so a row does not make a new one for each label.
      EXPECT_EQ(spFirst.p, spFont.p);
    }
  }
  LONG markers = 0;
  bar->GetRecentlyShelvesBarPanel()->GetChildCount(&markers);
  ASSERT_EQ(4, markers) << "the bar itself and one marker per entry";
  // Starts at 1 because child 0 is the bar. The markers stand 200 apart, one column's width,
  // beginning at 90: 90, 290 and 490.
  for (LONG i = 1; i < markers; ++i) {
    CComPtr<IPwElement> marker;
    bar->GetRecentlyShelvesBarPanel()->GetChildAt(i, &marker);
    RECT margin{};
    marker->GetMargin(&margin);
    EXPECT_EQ(90 + 200 * (i - 1), margin.left);
    // Four backslashes in the literal are two in the path, unlike in the other picture names of
    // these tests; the comparison is exact.
    EXPECT_EQ(L"@lumenkitres:VideoStorePanel\\\\recentlyshelves\\\\" + std::to_wstring(i) + L".svg", ImageOf(marker));
  }
}

// Without the time bar the date tabs are still built, at creation and on a
// rebuild; only the markers, which stand in that bar, are left out.
TEST_F(ColumnTitleControlsTest, DateTabsWithoutTheTimeBarLeaveOnlyTheMarkersOut) {
  for (bool bBar : {true, false}) {
    SCOPED_TRACE(bBar ? "with the bar" : "without the bar");
    CComPtr<IRkData> m = NewRecord({{L"strName", L"最近上架"}});
    CComPtr<IRkData> list = Add(Add(m));
    for (const wchar_t* date : {L"2026-12-21", L"2026-12-28", L"2026-11-02"}) Add(list, {{L"date_time", date}});
    // The second frame of the layout is the bar's holder.
    if (!bBar) lx::plat::PwFailCreate(__uuidof(IPwFrame), 1);
    auto bar = Make(m, 6, 28);
    // Ends the arranged failure right after creation, so the rebuild below and the next case can
    // create their frames as usual.
    lx::plat::PwResetCreateFailures();
    ASSERT_TRUE(bar->GetTabPanel());
    EXPECT_EQ(bBar, bar->GetRecentlyShelvesBarPanel() != nullptr);
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "creation" : "rebuild");
      if (pass == 1) {
        EXPECT_EQ(1, bar->SetData(m, 1, 6, 1, &m_column, 6, 1));
      }
      LONG tabs = 0;
      bar->GetTabPanel()->GetChildCount(&tabs);
      EXPECT_EQ(3, tabs);
      // The list of markers must hold exactly the new ones after the rebuild; markers left from
      // the first fill would make it 6.
      EXPECT_EQ(bBar ? 3u : 0u, bar->GetShelfMarkerCount());
      if (bBar) {
        LONG children = 0;
        bar->GetRecentlyShelvesBarPanel()->GetChildCount(&children);
        EXPECT_EQ(4, children) << "the bar itself and one marker per entry";
      }
    }
  }
}

// The picture's name carries the column count, "tab6" for six columns. The tabs of this row are
// buttons themselves, without a panel around them, so the choice is fired at the tab directly.
TEST_F(ColumnTitleControlsTest, TwoLineTabsTakeThePictureOfTheColumnCount) {
  CComPtr<IRkData> m = NewRecord({{L"strName", L"周播"}});
  CComPtr<IRkData> e0 = Add(m);
  for (int i = 0; i < 3; ++i) AddItems(Add(e0, {{L"strTabTitle", GetWeekDayText(i + 2)}}), 1);
  auto bar = Make(m, 5, 29, 6);
  LONG n = 0;
  bar->GetTabPanel()->GetChildCount(&n);
  ASSERT_EQ(3, n);
  CComPtr<IPwElement> tab;
  bar->GetTabPanel()->GetChildAt(1, &tab);
  CComQIPtr<IPwButton> button(tab.p);
  CComBSTR pressed;
  button->GetStateImage(PwButton_Pressed, TRUE, &pressed);
  EXPECT_STREQ(L"@lumenkitres:VideoStorePanel\\tab6_active.svg", pressed.m_str);
  lx::plat::PwLayoutNow();
  SIZE sz{};
  tab->GetSize(&sz);
  EXPECT_EQ(1200 / 7 - 10, sz.cx);
  // Choosing a two-line tab leaves the captions' colours to their style.
  DWORD before = 0, after = 0;
  button->GetCaptionColor(PwButton_Normal, &before);
  Fire(tab, 290);
  button->GetCaptionColor(PwButton_Normal, &after);
  EXPECT_EQ(1, bar->m_nSelectedTabIndex);
  EXPECT_EQ(before, after);
}

// Id 4103 is enough to select a star; no click is needed. The masks of both stars are checked, as
// choosing one has to take the active picture off the other.
TEST_F(ColumnTitleControlsTest, HoveringAStarSelectsIt) {
  CComPtr<IRkData> m = NewRecord({{L"strName", L"明星"}});
  CComPtr<IRkData> e0 = Add(m);
  for (const wchar_t* t : {L"甲", L"乙"}) AddItems(Add(e0, {{L"strTabTitle", t}, {L"name_type", L"演员"}}), 1);
  auto bar = Make(m, 4, 26);
  auto part = [&](LONG i, const wchar_t* name) {
    CComPtr<IPwElement> frame, e;
    bar->GetTabPanel()->GetChildAt(i, &frame);
    frame->FindChild(name, &e);
    return e;
  };
  EXPECT_EQ(ImageOf(part(0, L"headImagemask")), L"@lumenkitres:VideoStorePanel\\avatar_mask_active.svg");
  EXPECT_EQ(TextOf(part(1, L"subtitle")), L"演员");
  m_column.calls.clear();
  Fire(part(1, L"TabButton"), 4103);
  EXPECT_EQ(1, bar->m_nSelectedTabIndex);
  EXPECT_EQ(ImageOf(part(0, L"headImagemask")), L"@lumenkitres:VideoStorePanel\\avatar_mask_normal.svg");
  EXPECT_EQ(ImageOf(part(1, L"headImagemask")), L"@lumenkitres:VideoStorePanel\\avatar_mask_active.svg");
  CComQIPtr<IPwStatic> title(part(1, L"title").p);
  DWORD color = 0;
  title->GetTextColor(&color);
  EXPECT_EQ(0xFFF25B20u, color);
  // The column is told as for a chosen tab, so the content below follows the star under the
  // pointer.
  EXPECT_EQ(m_column.calls.front(), L"OnTitleTabChanged");
}

}  // namespace

namespace {

// The page's address comes from "strParam" of the first entry and already ends in "&"; the id is
// added to it. The id is encoded once as a value of that address and again with the whole address,
// so its "&" becomes "%26" and then "%2526". It can end neither the id nor the url value.
TEST_F(ColumnTitleControlsTest, AStarClickOpensItsPageWithTheIdEncoded) {
  CComPtr<IRkData> m = NewRecord({{L"strName", L"英雄"}});
  CComPtr<IRkData> e0 = Add(m, {{L"strParam", L"https://h.example/hero?x=1&"}});
  AddItems(Add(e0, {{L"strTabTitle", L"甲"}, {L"name_2006", L"7&ptag=evil"}}), 1);
  auto bar = Make(m, 4, 26);
  CComPtr<IPwElement> frame, button;
  bar->GetTabPanel()->GetChildAt(0, &frame);
  frame->FindChild(L"TabButton", &button);
  Fire(button);
  ASSERT_FALSE(lx::plat::OpenMivoCommands().empty());
  // The address's own "&" and the id's stay inside the url value.
  EXPECT_EQ(L"mivo://openWebpage/url=https%3A%2F%2Fh.example%2Fhero%3Fx%3D1%26id%3D7%2526ptag%253Devil&ptag=xxx",
            lx::plat::OpenMivoCommands().back());
  // The remark is built from the module's name, "英雄", and not from the star's.
  EXPECT_EQ(LastReport(), L"column_area|点击英雄头像");
}

// A module every tab style can fill: three tab entries, each with two dated
// items (the date tabs are made of the first entry's items).
CComPtr<IRkData> AnyStyleModule() {
  CComPtr<IRkData> m = NewRecord({{L"strName", L"分类"}});
  CComPtr<IRkData> e0 = Add(m);
  for (const wchar_t* t : {L"A", L"B", L"C"}) {
    CComPtr<IRkData> e = Add(e0, {{L"strTabTitle", t}});
    for (const wchar_t* date : {L"2026-12-21", L"2026-12-28"}) Add(e, {{L"date_time", date}});
  }
  return m;
}

// A title bar refilled under another style clears the tab lists of the new
// style and keeps the others, whose elements went with "ColumnTabPanel";
// only the bar markers, which stand outside it, go with every fill.
// Sizes: tab buttons, close buttons, star frames, head pictures, labels,
// markers.
TEST_F(ColumnTitleControlsTest, ARefillUnderAnotherStyleClearsTheListsOfItsOwnStyle) {
  const std::time_t noon = CRkTime(2026, 12, 21, 12, 0, 0).GetTime();
  lx::plat::SetRkTimeClock([noon] { return static_cast<std::int64_t>(noon); });
  struct Case {
    int from, mode, to;
    // Two dated items make two date tabs with two labels each, hence 4 labels under style 6, while
    // three stars make 3. From 4 to 6 the star tabs stay at 3 in the first place although the row
    // shows two date tabs.
    std::vector<size_t> sizes;
  };
  const Case cases[] = {
      {3, 4, 2, {3, 3, 0, 0, 0, 0}},  // the close buttons stay listed
      {2, 4, 3, {3, 3, 0, 0, 0, 0}},
      {4, 26, 3, {3, 3, 3, 3, 3, 0}},  // the star lists stay
      {4, 26, 6, {3, 0, 3, 3, 4, 0}},  // the star tabs stay listed; the labels are the dates'
      {6, 28, 4, {3, 0, 3, 3, 3, 0}},
      {6, 28, 2, {3, 0, 0, 0, 4, 0}},  // the date labels stay, the markers go
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    CComPtr<IRkData> m = AnyStyleModule();
    auto bar = Make(m, c.from, c.mode);
    EXPECT_EQ(1, bar->SetData(m, 1, c.to, 1, &m_column, 6, 1));
    EXPECT_EQ(c.sizes, bar->GetTabListSizes());
    LONG tabs = 0;
    bar->GetTabPanel()->GetChildCount(&tabs);
    EXPECT_EQ(c.to == 6 ? 2 : 3, tabs) << "the tab container holds the new row only";
    // A layout without the time bar gives null here and the marker check is skipped. Where the bar
    // exists, leaving style 6 must take the markers away and keep the bar as the one child.
    if (IPwFrame* pBar = bar->GetRecentlyShelvesBarPanel()) {
      LONG children = 0;
      pBar->GetChildCount(&children);
      EXPECT_EQ(c.to == 6 ? 3 : 1, children) << "the bar itself and the new row's markers";
    }
  }
}

}  // namespace

