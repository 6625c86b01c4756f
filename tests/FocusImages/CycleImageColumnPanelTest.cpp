// The cycle-image column of mode 1 and its carousel: sizes by column count,
// title rows, rotation and hover on the virtual clock, clicks, reports,
// picture answers, the floating advertisement's rules and the teardown.
#include "FocusImages/CycleImageColumnPanel.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/PictureService.h"
#include "dromel/ChannelData.h"
#include "dromel/TaskPool.h"
#include "ledger/CommonInfo.h"
#include "pw/Pw.h"
#include "pw/PwPaint.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/ClientInfo.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "FocusImages/CycleImageControls.h"
#include "FocusImages/CycleImageDataNode.h"
#include "FocusImages/UICycleImageColumnPanel.h"
#include "FocusImages/UICycleImagePanel.h"
#include "FocusImages/UICycleImageRightChaseColumnPanel.h"
#include "FocusImages/UIGameCycleImagePanelNew.h"
#include "FocusImages/UIGameCycleImagePanelNew_ErrorFrame.h"
#include "ColumnSupport/ElementHelpers.h"
#include "StoreTesting/GoldenFile.h"
#include "StoreTesting/PictureFiles.h"
#include "StoreTesting/ElementReaders.h"

using lx::plat::UiLoop;
using lx::testing::CContentColumnDouble;
using lx::testing::CContentPageDouble;
using lx::testing::MakeRecord;

using lx::testing::HiddenOrMissing;
using lx::testing::LaidOutSizeOf;
using lx::testing::TextOf;

namespace {

// Golden files are looked up under LX_SOURCE_DIR, not under the working directory, so the tests
// can be started from another folder.
std::string GoldenPath(const char* name) { return std::string(LX_SOURCE_DIR) + "/tests/FocusImages/" + name; }

// A solid PNG of w x h in the tests' folder; answers its path.
std::wstring WritePicture(const std::string& name, int w, int h) {
  return lx::testing::WritePicture(std::filesystem::temp_directory_path() / "lumenfold-cycle-image-tests", name, w, h);
}

// A solid PNG of w x h; answers its path.

std::wstring Source(ILxImageStatic* p) {
  // A missing element and an element without a source both come back as an empty string, so
  // callers can compare the result directly, and the rotation test can count the pictures that
  // hold something.
  CComBSTR s;
  if (p) p->GetSource(&s);
  return s.m_str ? s.m_str : L"";
}

LONG LayerOf(IPwElement* p) {
  // Starts at 0, so a null element reads as layer 0 instead of leaving the result undefined.
  LONG n = 0;
  if (p) p->GetLayer(&n);
  return n;
}

// Writes one field into the record of a channel id. The advertisement test calls it for the same
// id in each of its cases, so a case sets the field afresh even when its value is empty; otherwise
// the value of the case before would still be there.
void AddChannelRecord(const wchar_t* szId, const wchar_t* szKey, const wchar_t* szValue) {
  CComPtr<IDromelChannelData> spData;
  lx::plat::GetDromelChannelData(&spData);
  CComPtr<IRkData> spRoot, spRecord;
  spData->GetChannelListRoot(&spRoot);
  // The record is dereferenced right after this, so the call with TRUE has to give one even when
  // the id has no record yet.
  spRoot->GetChild(szId, TRUE, &spRecord);
  spRecord->SetString(L"strID", szId);
  spRecord->SetString(szKey, szValue);
}

// The source a picture holds while it waits for its own file, or when its answer names no usable
// one. Tests compare the string as a whole.
constexpr const wchar_t* kDefaultPicture = L"@lumenkitres:VideoStorePanel\\defaultpic_CycleImage.svg";

// A floating advertisement that records what its column asks.
struct FakeADLog {
  // The counters are kept apart because the tests tell them into phases: made counts
  // constructions, creates counts Create calls, destroys counts direct teardowns, and
  // laterDestroys counts postponed ones that have actually run.
  int made = 0, creates = 0, destroys = 0, laterDestroys = 0;
  std::vector<BOOL> switches;
  // The callback the panel holds at the moment: set by Create, then replaced by whatever
  // ReleaseParent is given. Null after a release means the column took itself away; before that,
  // tests call through it to play the advertisement's part.
  IColumnPanelCallBack* pCallBack = nullptr;
};
// Stands in for the floating advertisement through the column's maker. It has no state besides the
// log pointer, so a test can still read what happened after the column has let go of the panel.
class CFakeADPanel : public IFloatADPanel {
 public:
  explicit CFakeADPanel(FakeADLog* pLog) : m_pLog(pLog) { ++m_pLog->made; }
  BOOL Create(IPwElement* pWrapper, IColumnPanelCallBack* pCallBack, const CString&) override {
    // The call is counted and the callback stored before the wrapper is checked, so a Create that
    // answers FALSE for a null wrapper still shows up in the log.
    ++m_pLog->creates;
    m_pLog->pCallBack = pCallBack;
    return pWrapper ? TRUE : FALSE;
  }
  void OnSwitchChannelPage(BOOL bShow) override { m_pLog->switches.push_back(bShow); }
  void ReleaseParent(IColumnPanelCallBack* pCallBack) override { m_pLog->pCallBack = pCallBack; }
  void Destroy() override { ++m_pLog->destroys; }
  void DestroyLater() override {
    // The log pointer is copied into a local so that the posted task captures it and not this; the
    // panel may be gone when the task runs. Counting inside the task lets a test see 0 before the
    // loop is pumped and 1 after it.
    FakeADLog* pLog = m_pLog;
    UiLoop::Instance().Post([pLog] { ++pLog->laterDestroys; });
  }

 private:
  FakeADLog* m_pLog;
};

// Shared fixture for the column tests. A test builds a module, hands it to Make, which creates and
// lays out the column, and then drives it through the virtual clock, element events and rebinds.
// The tab, common info, statistics and cursor are process-wide, so the set-up and the tests put
// them into a known state themselves.
class CycleImageColumnTest : public lx::testing::ContentColumnFixture {
 public:
  void SetUp() override {
    ContentColumnFixture::SetUp();
    lx::plat::RegisterPicDownloadService();
    // Names the record field that holds the picture address. MakeModule writes its addresses under
    // the same field name, so the two have to change together.
    business::SetCommonInfo(L"pic_url_cms", L"pic_url");
    business::SetCommonInfo(L"cid", L"cid");
    business::SetCommonInfo(L"vid", L"vid");
    // The same id that Make passes as the column's page, so by default the column counts as being
    // on screen: it sends exposures and makes its advertisement during Create. Tests that need the
    // opposite set another tab before Make.
    Kiro_SetVideoStoreTab(L"page1");
    lx::plat::ClearStatisticReports();
  }
  void TearDown() override {
    // The column is destroyed before the base fixture takes down the frame it sits in. For a test
    // that has already called Destroy this is a second call, which the teardown test checks to be
    // harmless.
    if (m_spColumn) m_spColumn->Destroy();
    m_spColumn.reset();
    ContentColumnFixture::TearDown();
  }

  // A module whose entry 0 holds the list of n items with pictures.
  CComPtr<IRkData> MakeModule(int n, const wchar_t* szPrefix = L"a") {
    // The nesting is module, entry, list, items, and ListOf walks the same path. Passing null as
    // the parent makes a root record.
    CComPtr<IRkData> spModule = MakeRecord(nullptr, {{L"strName", L"轮播"}});
    CComPtr<IRkData> spEntry = MakeRecord(spModule, {{L"strEname", L"cycle"}});
    CComPtr<IRkData> spList = MakeRecord(spEntry);
    for (int i = 0; i < n; ++i) {
      // The prefix keeps the items of two lists apart: prefix b and index 1 give cid cb1, vid vb1,
      // title tb1, subtitle sb1 and the picture b1.png. Two calls with the same arguments give
      // equal contents in different records, which the exposure test depends on.
      const std::wstring id = szPrefix + std::to_wstring(i);
      // The strings behind these c_str() pointers are temporaries that live until the end of the
      // whole MakeRecord call, so the list has to be written inside the call and not stored first.
      MakeRecord(spList, {{L"cid", (L"c" + id).c_str()},
                          {L"vid", (L"v" + id).c_str()},
                          {L"title", (L"t" + id).c_str()},
                          {L"subtitle", (L"s" + id).c_str()},
                          {L"pic_url", (L"http://pic.test/" + id + L".png").c_str()}});
    }
    return spModule;
  }
  // Answers a bare pointer, good only while the caller holds the module; a module that exists only
  // as a temporary in the call would take the list with it.
  static IRkData* ListOf(IRkData* pModule) {
    CComPtr<IRkData> e, l;
    pModule->GetChildAt(0, &e);
    e->GetChildAt(0, &l);
    return l;  // the module keeps it
  }

  // Creates the column at n, lays it out at the same n and settles the layout so sizes can be read
  // at once. Since the count does not change, the carousel still fills its wrapper afterwards; a
  // test that wants the n*200-20 width has to lay the column out at another count.
  CCycleImageColumnPanel* Make(IRkData* pModule, int n, FakeADLog* pLog = nullptr) {
    m_spColumn = std::make_shared<CCycleImageColumnPanel>();
    // The tag and the maker go in before Create, because Create can already send exposures and
    // make the advertisement; set later they would miss both.
    m_spColumn->SetStag(L"col7");
    if (pLog) m_spColumn->SetFloatADPanelMaker([pLog] { return std::make_unique<CFakeADPanel>(pLog); });
    // Create's answer is kept in a member because Make returns the column itself; tests that care
    // assert on m_bCreated.
    m_bCreated = m_spColumn->Create(m_spStack, pModule, L"page1", n, &m_page, &m_column);
    m_spColumn->Layout(n);
    lx::plat::PwLayoutNow();
    return m_spColumn.get();
  }
  CCycleImageControls* Carousel() const { return m_spColumn->GetCarousel(); }
  IPwElement* Root() const { return m_spColumn->GetElement(); }
  CComPtr<IPwElement> CarouselPart(const wchar_t* szName) const {
    CComPtr<IPwElement> sp;
    Carousel()->GetRoot()->FindChild(szName, &sp);
    return sp;
  }
  // A bare pointer into the row's own reference. A test that uses the button after Destroy has to
  // take a reference first, as the teardown test does.
  IPwElement* TitleButton(int i) const { return Carousel()->GetRow(i)->spTitleButton; }

  // Picks the typed reports in the order they were sent. These are the exposure (cmd=1) and click
  // (cmd=2) texts; the user action sent by a hover switch is of another kind and is left out.
  std::vector<std::wstring> TypedReports() const {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::StatisticReports())
      if (r.kind == lx::plat::StatisticReport::Typed) out.push_back(r.text);
    return out;
  }
  void Advance(int ms) { UiLoop::Instance().Advance(ms); }

  // The page and column doubles are handed to the column by address. They are declared before
  // m_spColumn, so C++ destroys them after it.
  CContentPageDouble m_page;
  CContentColumnDouble m_column;
  std::shared_ptr<CCycleImageColumnPanel> m_spColumn;
  BOOL m_bCreated = FALSE;
};

TEST_F(CycleImageColumnTest, LayoutsMatchTheirGoldenDumps) {
  struct Case {
    const char* golden;
    std::shared_ptr<lx_meta::pw::UILayoutElement> layout;
    // The golden dump pins the tree as a whole; these lists name the parts whose visibility
    // matters, so a wrong default is reported by name instead of as a difference between two
    // dumps.
    std::vector<const wchar_t*> hidden, shown;
  };
  const Case cases[] = {
      {"UICycleImageColumnPanel.golden.txt", lx_meta::pw::MakeUIElement<ui::UICycleImageColumnPanel>(),
       {L"PopFloatADPanelWrapper"}, {L"CycleImagePanelWrapper"}},
      {"UICycleImagePanel.golden.txt", lx_meta::pw::MakeUIElement<ui::UICycleImagePanel>(),
       {L"ErrorPanel"}, {L"CycleTitleWrapper", L"CycleImageWrapper"}},
      // The page counter is not hidden itself: showing the bottom bar shows it.
      {"UIGameCycleImagePanelNew.golden.txt", lx_meta::pw::MakeUIElement<ui::UIGameCycleImagePanelNew>(),
       {L"prevImageButton", L"nextImageButton", L"BottomPanel"},
       {L"BottomRight", L"BottomButtonStackPanel", L"MoveiStackPanel"}},
      {"UIGameCycleImagePanelNew_ErrorFrame.golden.txt",
       lx_meta::pw::MakeUIElement<ui::UIGameCycleImagePanelNew_ErrorFrame>(), {L"ErrorPanel"}, {L"LinkRetry"}},
      // Only the advertisement's wrapper is hidden; the sections hold their title rows.
      {"UICycleImageRightChaseColumnPanel.golden.txt",
       lx_meta::pw::MakeUIElement<ui::UICycleImageRightChaseColumnPanel>(), {L"PopFloatADPanelWrapper"},
       {L"CycleImageRightChaseColumnFrame", L"CycleImagePanelWrapper", L"TopRightPanelWrapper", L"TopRightChaseFrame",
        L"TopRightEverybodyWatchFrame", L"TopRightEverybodyWatchFrameLine", L"TopRightRankingFrame", L"WatchMore"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    EXPECT_EQ(c.layout->GetRoot(), nullptr) << "empty before the build";
    ASSERT_EQ(c.layout->Create(m_spHostFrame), 1);
    lx::plat::PwLayoutNow();
    lx::testing::PwDumpOptions all;
    // Text, pictures and style are switched on so that a change in one of these alone also fails
    // the comparison.
    all.bText = all.bPicture = all.bStyle = true;
    lx::testing::ExpectGoldenFile(lx::testing::DumpTreeUtf8(c.layout->GetRoot(), all), GoldenPath(c.golden),
                                  {c.layout->GetLayoutName()});
    for (const wchar_t* name : c.hidden) {
      CComPtr<IPwElement> sp;
      c.layout->GetRoot()->FindChild(name, &sp);
      EXPECT_TRUE(HiddenOrMissing(sp)) << lx::WideToUtf8(name);
    }
    for (const wchar_t* name : c.shown) {
      CComPtr<IPwElement> sp;
      c.layout->GetRoot()->FindChild(name, &sp);
      // HiddenOrMissing is also true for a name that is not found, so this check proves that the
      // element exists as well as that it is not hidden.
      EXPECT_FALSE(HiddenOrMissing(sp)) << lx::WideToUtf8(name);
    }
  }
}

// The carousel fills its wrapper (20 to n*200+20 of the column) until a
// count change lays it out: then it is n*200-20 wide and ends where the
// cards end, also after the change back. A layout at the stored count
// leaves the size as it is.
TEST_F(CycleImageColumnTest, TheCarouselFillsItsWrapperUntilACountChangeSizesIt) {
  struct Case {
    int n, via;
  };
  // Each case is made at n, laid out at via, then laid out at n again. {5, 5} is the control: the
  // count never changes, so the carousel has to stay at the filling width throughout.
  const Case cases[] = {{4, 7}, {5, 8}, {6, 4}, {7, 5}, {8, 5}, {5, 5}};
  // At n = 7 a filling carousel is 1400 wide and spans 20 to 1420, the column's full width; a
  // sized one is 1380 wide and spans 20 to 1400. The titles take 220 of either, which leaves 1180
  // or 1160 for the pictures.
  auto ExpectSpan = [&](int n, bool bSized) {
    SCOPED_TRACE("at n = " + std::to_string(n) + (bSized ? ", sized" : ", filling"));
    const LONG width = bSized ? n * 200 - 20 : n * 200;
    const SIZE size = LaidOutSizeOf(Carousel()->GetRoot());
    EXPECT_EQ(size.cx, width);
    EXPECT_EQ(size.cy, GetCycleImageHeight(n));
    const lx::testing::ElementSpan span = lx::testing::SpanWithin(Carousel()->GetRoot(), Root());
    EXPECT_EQ(span.left, 20);
    EXPECT_EQ(span.right, 20 + width);
    EXPECT_EQ(LaidOutSizeOf(Root()).cx, n * 200 + 20);
    EXPECT_EQ(LaidOutSizeOf(CarouselPart(L"CycleImageWrapper")).cx, width - 220) << "the picture area beside the titles";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n) + " via " + std::to_string(c.via));
    Make(MakeModule(15), c.n);
    ASSERT_TRUE(m_bCreated);
    ExpectSpan(c.n, false);
    // A rebind at the stored count changes the list from fifteen items to three but must not count
    // as a count change, so the width is still the filling one.
    m_spColumn->ResetChannelList(MakeModule(3, L"b"), c.n, &m_page, &m_column);
    ExpectSpan(c.n, false);
    m_spColumn->Layout(c.via);
    ExpectSpan(c.via, c.via != c.n);
    m_spColumn->Layout(c.n);
    // Going back to the first count does not bring the filling width back: for {4, 7} the carousel
    // ends at 780 and not at the 800 it was made with.
    ExpectSpan(c.n, c.via != c.n);
    m_spColumn->ResetChannelList(MakeModule(3, L"c"), c.n, &m_page, &m_column);
    ExpectSpan(c.n, c.via != c.n);
    m_spColumn->Destroy();
  }
}

// A pooled column taken back at another count than its carousel was last
// laid out for: the carousel stays within the column, titles included.
TEST_F(CycleImageColumnTest, AReusedColumnAtAnotherCountKeepsTheCarouselInside) {
  struct Case {
    int laidOut, reused;
  };
  const Case cases[] = {{7, 4}, {8, 6}, {4, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.laidOut) + " then " + std::to_string(c.reused));
    // Made at 5, so laying out at 7, 8 or 4 is a real count change and gives the carousel a fixed
    // width, the state a reused column has to get out of.
    Make(MakeModule(15), 5);
    m_spColumn->Layout(c.laidOut);
    m_spColumn->ReleaseParent(nullptr, nullptr);
    // No Layout call follows, so the rebind alone has to bring the new sizes. In the first case
    // the carousel was 1380 wide for seven columns; kept at that width it would run far past the
    // 820 of a four-column root. It has to fill 20 to 820 again, with the titles ending at 820 as
    // well.
    m_spColumn->ResetChannelList(MakeModule(4, L"r"), c.reused, &m_page, &m_column);
    const LONG columnWidth = LaidOutSizeOf(Root()).cx;
    EXPECT_EQ(columnWidth, c.reused * 200 + 20);
    const lx::testing::ElementSpan carousel = lx::testing::SpanWithin(Carousel()->GetRoot(), Root());
    EXPECT_EQ(carousel.left, 20);
    EXPECT_EQ(carousel.right, 20 + c.reused * 200) << "fills the wrapper again";
    EXPECT_EQ(LaidOutSizeOf(Carousel()->GetRoot()).cy, GetCycleImageHeight(c.reused));
    const lx::testing::ElementSpan titles = lx::testing::SpanWithin(CarouselPart(L"CycleTitleWrapper"), Root());
    EXPECT_EQ(titles.right, carousel.right) << "the titles at the carousel's right edge";
    EXPECT_LE(titles.right, columnWidth) << "the titles inside the column";
    m_spColumn->Destroy();
  }
}

TEST_F(CycleImageColumnTest, SizesAndTitleRowsFollowTheColumnCount) {
  struct Case {
    int n;
    SIZE root;
    // rowHeight is the height of an ordinary row; firstExtra and lastExtra are the pixels added to
    // the first and last shown row so that the rows come out exactly at the column's height.
    int carouselWidth, visibleRows, rowHeight, firstExtra, lastExtra;
  };
  // The heights add up with a current row of 73. At four columns: 73, five rows of 31 and a last
  // one of 31 + 1 make 260. At six: 73 + 2, seven rows of 29 and a last one of 29 + 3 make 310.
  const Case cases[] = {
      {4, {820, 260}, 780, 7, 31, 0, 1},     {5, {1020, 260}, 1000, 7, 31, 0, 1},  // the count made at: fills the wrapper
      {6, {1220, 310}, 1180, 9, 29, 2, 3},   {7, {1420, 400}, 1380, 12, 29, 4, 4},
      {8, {1620, 400}, 1580, 12, 29, 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    Make(MakeModule(15), 5);
    ASSERT_TRUE(m_bCreated);
    m_spColumn->Layout(c.n);
    EXPECT_EQ(LaidOutSizeOf(Root()).cx, c.root.cx);
    EXPECT_EQ(LaidOutSizeOf(Root()).cy, c.root.cy);
    EXPECT_EQ(LaidOutSizeOf(Carousel()->GetRoot()).cx, c.carouselWidth);
    EXPECT_EQ(Carousel()->GetRowCount(), 12) << "at most twelve rows of fifteen items";
    EXPECT_EQ(Carousel()->GetVisibleRowCount(), c.visibleRows);
    EXPECT_EQ(Carousel()->GetRowHeight(), c.rowHeight);
    EXPECT_EQ(Carousel()->GetFirstRowExtra(), c.firstExtra);
    EXPECT_EQ(Carousel()->GetLastRowExtra(), c.lastExtra);
    int nShown = 0, nHeight = 0;
    // Goes over the twelve rows made, not just the visible ones, so a row that should have been
    // hidden adds to both sums. At four columns five of the twelve have to be hidden.
    for (int i = 0; i < 12; ++i) {
      IPwElement* row = Carousel()->GetRow(i)->spRowFrame;
      if (HiddenOrMissing(row)) continue;
      ++nShown;
      nHeight += LaidOutSizeOf(row).cy;
    }
    EXPECT_EQ(nShown, c.visibleRows);
    EXPECT_EQ(nHeight, c.root.cy) << "the shown rows fill the height";
    m_spColumn->Destroy();
  }
}

// The column and its carousel keep the count they are given and take its
// width; a count the size tables have no row for gives no height (the
// layout's own stays) and leaves the title rows as they were.
TEST_F(CycleImageColumnTest, ACountOutsideTheTablesIsKeptAsGiven) {
  struct Case {
    int n;
    int height;  // 0: no row
  };
  // 4 and 8 are the ends of the tables, 3 and 9 the first counts beyond them. The height 0 marks a
  // count without a row, for which the height is not checked.
  for (const Case& c : {Case{3, 0}, Case{4, 260}, Case{8, 400}, Case{9, 0}}) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    Make(MakeModule(15), c.n);
    ASSERT_TRUE(m_bCreated);
    EXPECT_EQ(m_spColumn->GetColumnCount(), c.n) << "made at the count";
    m_spColumn->Destroy();
    // The second half starts from a column made at 5, so the count now arrives by a rebind and
    // then by Layout instead of by Create.
    Make(MakeModule(15), 5);
    ASSERT_TRUE(m_bCreated);
    EXPECT_TRUE(m_spColumn->ResetChannelList(MakeModule(15), c.n, &m_page, &m_column));
    EXPECT_EQ(m_spColumn->GetColumnCount(), c.n) << "rebound at the count";
    // Laying out at 5 first makes the next call a real count change, and it sets seven title rows,
    // the state that 3 and 9 must leave alone.
    m_spColumn->Layout(5);
    m_spColumn->Layout(c.n);
    lx::plat::PwLayoutNow();
    EXPECT_EQ(m_spColumn->GetColumnCount(), c.n) << "laid out at the count";
    EXPECT_EQ(LaidOutSizeOf(Root()).cx, c.n * 200 + 20);
    if (c.height) {
      EXPECT_EQ(LaidOutSizeOf(Root()).cy, c.height);
    }
    const lx::testing::ElementSpan carousel = lx::testing::SpanWithin(Carousel()->GetRoot(), Root());
    EXPECT_EQ(carousel.left, 20);
    // The carousel is sized here, so it ends at 20 + (n * 200 - 20) = n * 200. At nine columns
    // that is 1800 in a root of 1820.
    EXPECT_EQ(carousel.right, c.n * 200) << "inside the column";
    // Eight columns have a row of their own with twelve titles and four columns have one with
    // seven; three and nine still show the seven that Layout(5) set.
    EXPECT_EQ(Carousel()->GetVisibleRowCount(), c.n == 8 ? 12 : 7);
    m_spColumn->Destroy();
  }
}

TEST_F(CycleImageColumnTest, TitlesSplitAtTheColonAndTheCurrentRowIsMarked) {
  CComPtr<IRkData> spModule = MakeModule(0);
  IRkData* pList = ListOf(spModule);
  // The three items cover the ways a title and subtitle meet: text after the full-width colon
  // replaces the subtitle, a colon with nothing after it is dropped and the subtitle X stays, and
  // a title without a colon keeps its subtitle.
  MakeRecord(pList, {{L"title", L"A\uFF1AB"}, {L"subtitle", L"X"}, {L"pic_url", L"http://pic.test/1.png"}});
  MakeRecord(pList, {{L"title", L"A\uFF1A"}, {L"subtitle", L"X"}, {L"pic_url", L"http://pic.test/2.png"}});
  MakeRecord(pList, {{L"title", L"C"}, {L"subtitle", L"Y"}, {L"pic_url", L"http://pic.test/3.png"}});
  MakeRecord(pList, {{L"title", L"no picture"}});
  Make(spModule, 4);
  ASSERT_EQ(Carousel()->GetRowCount(), 3) << "an item without a picture gets no row";
  struct Case {
    int row;
    const wchar_t *title, *subtitle, *shown;
    DWORD color;
    bool subtitleShown;
  };
  // Row 0 is current after Create: it shows the title alone with its subtitle in a separate
  // element. The others show title and subtitle joined by the full-width colon in one text and
  // hide the subtitle element.
  const Case cases[] = {{0, L"A", L"B", L"A", 0xFFFF5C38, true},
                        {1, L"A", L"X", L"A\uFF1AX", 0x99FFFFFF, false},
                        {2, L"C", L"Y", L"C\uFF1AY", 0x99FFFFFF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    const CycleImageItem* row = Carousel()->GetRow(c.row);
    EXPECT_EQ(std::wstring(row->strTitle.GetString()), c.title);
    EXPECT_EQ(std::wstring(row->strSubTitle.GetString()), c.subtitle);
    EXPECT_EQ(TextOf(row->spTitle), c.shown);
    DWORD color = 0;
    row->spTitle->GetTextColor(&color);
    EXPECT_EQ(color, c.color);
    EXPECT_EQ(!HiddenOrMissing(row->spSubTitle), c.subtitleShown);
    EXPECT_EQ(LaidOutSizeOf(row->spRowFrame).cy, c.row == 0 ? 73 : c.row == 6 ? 32 : 31);
  }
}

TEST_F(CycleImageColumnTest, RotationTurnsEveryThreeSecondsOverTheShownRowsOnly) {
  Make(MakeModule(15), 4);
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    Advance(3000);
    seen.push_back(Carousel()->GetCurrentIndex());
  }
  // Twelve rows exist for the fifteen items, but the turn after row 6 goes back to 0, since rows 7
  // to 11 are hidden at four columns.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1})) << "seven rows shown at four columns";
  IPwElement* current = Carousel()->GetPicture(1);
  EXPECT_EQ(LayerOf(current), 9);
  // Right after the turn the picture just left lies one layer above the new current one.
  EXPECT_EQ(LayerOf(Carousel()->GetPicture(0)), 10);
  // Counts the pictures that still hold a source after eight turns. A carousel that never let go
  // of old pictures would hold seven by now.
  const int kept = [&] {
    int n = 0;
    for (int i = 0; i < 12; ++i) n += Source(Carousel()->GetPicture(i)).empty() ? 0 : 1;
    return n;
  }();
  EXPECT_LE(kept, 3) << "at most the previous, the current and a hovered picture hold an image";
}

TEST_F(CycleImageColumnTest, RotationWaitsForThePointerAWaitingHoverAndAHiddenPage) {
  struct Case {
    const char* what;
    // Runs after Make and before the clock moves by 3000, so it decides what the first turn finds.
    std::function<void(CycleImageColumnTest&)> before;
    int expected;
  };
  const Case cases[] = {
      {"nothing in the way", [](CycleImageColumnTest&) {}, 1},
      {"the pointer over the carousel",
       [](CycleImageColumnTest& t) {
         RECT rc{};
         t.Carousel()->GetRoot()->GetScreenRect(&rc);
         SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
       },
       0},
      {"a hover switch waiting when the turn comes",
       [](CycleImageColumnTest& t) {
         // The hover's 30 ms run from 2990 to 3020, across the turn at 3000. The clock then stops
         // at 5990, short of another full three seconds, so the hovered row 3 is still the current
         // one.
         t.Advance(2990);
         t.Carousel()->OnPwEvent(4103, t.TitleButton(3), nullptr);
       },
       3},
      {"the page hidden", [](CycleImageColumnTest& t) { t.m_spColumn->OnSwitchChannelPage(FALSE); }, 0},
      {"the column let go", [](CycleImageColumnTest& t) { t.m_spColumn->ResetParentFrame(nullptr, nullptr, nullptr); },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(MakeModule(5), 5);
    c.before(*this);
    Advance(3000);
    EXPECT_EQ(Carousel()->GetCurrentIndex(), c.expected);
    // The cursor position outlasts the column. Left over the carousel it would hold up the
    // rotation in the next case too.
    SetCursorPos(-1000, -1000);
    m_spColumn->Destroy();
  }
}

TEST_F(CycleImageColumnTest, HoverSwitchesAfterThirtyMillisecondsUnlessThePointerLeaves) {
  Make(MakeModule(5), 5);
  lx::plat::ClearStatisticReports();
  lx::testing::Hover(TitleButton(2));
  EXPECT_EQ(Carousel()->GetHoverIndex(), 2);
  // The two steps of 29 and 1 pin the delay exactly: nothing at 29 ms, the switch at 30.
  Advance(29);
  EXPECT_EQ(Carousel()->GetCurrentIndex(), 0);
  Advance(1);
  EXPECT_EQ(Carousel()->GetCurrentIndex(), 2);
  // -1 means no hover is waiting; the switch has used it up.
  EXPECT_EQ(Carousel()->GetHoverIndex(), -1);
  // The switch rewrites both rows: the new current one shows its title alone, the one left shows
  // title and subtitle joined again.
  EXPECT_EQ(TextOf(Carousel()->GetRow(2)->spTitle), L"ta2");
  EXPECT_EQ(TextOf(Carousel()->GetRow(0)->spTitle), L"ta0\uFF1Asa0");
  std::vector<std::wstring> actions;
  // The action's name is the fourth text of the report. A report with fewer texts adds an empty
  // string, so an unexpected one fails the comparison instead of slipping by.
  for (const auto& r : lx::plat::StatisticReports())
    if (r.kind != lx::plat::StatisticReport::Typed) actions.push_back(r.texts.size() > 3 ? r.texts[3] : L"");
  EXPECT_EQ(actions, std::vector<std::wstring>{L"用户切换轮播图"});
  // Entering and leaving before 30 ms switches nothing.
  lx::testing::Hover(TitleButton(4));
  lx::testing::Leave(TitleButton(4));
  // Far longer than the 30 ms, so a wait that the leave had not cancelled would have switched to
  // row 4 by now.
  Advance(100);
  EXPECT_EQ(Carousel()->GetCurrentIndex(), 2);
}

TEST_F(CycleImageColumnTest, AClickOnATitleSwitchesSetsTheSourceAndPlaysThenReports) {
  Make(MakeModule(5), 5);
  lx::plat::ClearOpenMivoCommands();
  lx::plat::ClearStatisticReports();
  // The source info is global, so it is emptied first; finding ca3 in it afterwards proves that
  // this click wrote it.
  Kiro_SetSourceInfo(L"");
  lx::testing::Click(TitleButton(3));
  // The clock has not moved since the click, so a click switches at once and does not go through
  // the hover delay.
  EXPECT_EQ(Carousel()->GetCurrentIndex(), 3);
  const std::vector<std::wstring> commands = lx::plat::OpenMivoCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_NE(commands[0].find(L"videoid=va3"), std::wstring::npos) << lx::WideToUtf8(commands[0]);
  EXPECT_NE(commands[0].find(L"stag=col7"), std::wstring::npos) << lx::WideToUtf8(commands[0]);
  EXPECT_NE(commands[0].find(L"playstatisic="), std::wstring::npos);
  const std::wstring source = Kiro_GetSourceInfo().GetString();
  EXPECT_NE(source.find(L"sourcecid=ca3"), std::wstring::npos) << lx::WideToUtf8(source);
  // The carousel keeps the play's command-3 text (that source) and its
  // command-4 text.
  EXPECT_EQ(std::wstring(Carousel()->GetPlayStatisic().GetString()), source);
  EXPECT_NE(Carousel()->GetRecReport4().Find(L"ca3"), -1) << lx::WideToUtf8(Carousel()->GetRecReport4().GetString());
  const std::vector<std::wstring> reports = TypedReports();
  ASSERT_EQ(reports.size(), 1u) << "the click report after the play";
  // rfind with position 0 tests whether the text starts with the prefix, without searching the
  // rest.
  EXPECT_EQ(reports[0].rfind(L"cmd=2&", 0), 0u) << lx::WideToUtf8(reports[0]);
  EXPECT_NE(reports[0].find(L"cid=ca3"), std::wstring::npos);
}

TEST_F(CycleImageColumnTest, ExposuresGoOutOncePerListWhileItsPageIsTheTab) {
  CComPtr<IRkData> spModule = MakeModule(3);
  Kiro_SetVideoStoreTab(L"other");
  Make(spModule, 5);
  EXPECT_TRUE(TypedReports().empty()) << "another tab on screen";
  // The stored tab is still "other" here: being told that the page is shown is enough to send the
  // three exposures that Create held back.
  m_spColumn->OnSwitchChannelPage(TRUE);
  EXPECT_EQ(TypedReports().size(), 3u);
  m_spColumn->OnSwitchChannelPage(TRUE);
  m_spColumn->ResetChannelList(spModule, 5, &m_page, &m_column);
  EXPECT_EQ(TypedReports().size(), 3u) << "the same list again";
  Kiro_SetVideoStoreTab(L"page1");
  // The new module has the same ids and texts as the first one, so the three further reports show
  // that lists are told apart by their records and not by their contents.
  m_spColumn->ResetChannelList(MakeModule(3), 5, &m_page, &m_column);
  EXPECT_EQ(TypedReports().size(), 6u) << "a list fetched again is another list";
  // Just the list reported last is remembered. Another one came between, so the first list is
  // reported again, which brings the count from 6 to 9.
  m_spColumn->ResetChannelList(spModule, 5, &m_page, &m_column);
  EXPECT_EQ(TypedReports().size(), 9u) << "the first list once more";
  m_spColumn->ResetChannelList(spModule, 5, &m_page, &m_column);
  EXPECT_EQ(TypedReports().size(), 9u) << "the same list again";
  Kiro_SetVideoStoreTab(L"other");
  Kiro_SetVideoStoreTab(L"page1");
  m_spColumn->ResetChannelList(MakeModule(2, L"b"), 5, &m_page, &m_column);
  const std::vector<std::wstring> reports = TypedReports();
  // Nine reports came before, so the two-item list adds indexes 9 and 10; index 10 is its second
  // item, cb1.
  ASSERT_EQ(reports.size(), 11u) << "a new list on the current tab";
  EXPECT_EQ(reports[9].rfind(L"cmd=1&", 0), 0u);
  EXPECT_NE(reports[10].find(L"cid=cb1"), std::wstring::npos);
}

TEST_F(CycleImageColumnTest, PicturesShowTheDefaultUntilTheirOwnAnswerAndDropStaleOnes) {
  const std::wstring file = WritePicture("a0.png", 1000, 500);
  lx::plat::SetPictureFile(L"http://pic.test/a0.png", file);
  lx::plat::SetPictureFile(L"http://pic.test/missing.png", L"/no/such/file.png");
  lx::plat::SetPictureDelay(L"http://pic.test/a0.png", 500);
  Make(MakeModule(3), 4);
  ILxImageStatic* p0 = Carousel()->GetPicture(0);
  EXPECT_EQ(Source(p0), kDefaultPicture);
  // Four columns give a wrapper of 800, and the titles take 220 of it, which leaves 580 by 260.
  EXPECT_EQ(LaidOutSizeOf(p0).cx, 580);
  EXPECT_EQ(LaidOutSizeOf(p0).cy, 260);
  Advance(500);
  EXPECT_EQ(Source(p0), file) << "the answer puts the file on";
  // A pooled column bound to another list before a late answer comes.
  lx::plat::SetPictureDelay(L"http://pic.test/b0.png", 500);
  // b0 gets a real file, so an answer wrongly accepted for the later list would be visible as a
  // changed source.
  lx::plat::SetPictureFile(L"http://pic.test/b0.png", WritePicture("b0.png", 400, 200));
  CComPtr<IRkData> spOther = MakeModule(2, L"b");
  m_spColumn->ResetChannelList(spOther, 4, &m_page, &m_column);
  CComPtr<IRkData> spThird = MakeModule(2, L"c");
  lx::plat::SetPictureDelay(L"http://pic.test/c0.png", 5000);
  m_spColumn->ResetChannelList(spThird, 4, &m_page, &m_column);
  // Past b0's 500 ms but well short of c0's 5000, so the one answer that has come due belongs to a
  // list no longer bound.
  Advance(600);
  EXPECT_EQ(Source(Carousel()->GetPicture(0)), kDefaultPicture) << "b0's answer is not c0's picture";
  // An answer naming no file keeps the default.
  CComPtr<IRkData> spMissing = MakeModule(0);
  MakeRecord(ListOf(spMissing), {{L"title", L"m"}, {L"pic_url", L"http://pic.test/missing.png"}});
  m_spColumn->ResetChannelList(spMissing, 4, &m_page, &m_column);
  Advance(100);
  EXPECT_EQ(Source(Carousel()->GetPicture(0)), kDefaultPicture);
}

TEST_F(CycleImageColumnTest, PicturesAreSizedByCountOrCoverTheAreaByTheCentreCropSetting) {
  const std::wstring file = WritePicture("wide.png", 1000, 500);
  struct Case {
    const wchar_t* crop;  // "useCenterCrop" of the carousel's control, null: none
    int made;             // the count made at; then laid out at 4
    bool perCount;
    SIZE size;
    LONG left;
  };
  // For a picture of 1000 x 500, covering an area of 580 x 260 takes the larger of 0.58 and 0.52,
  // which gives 580 x 290. With the area 560 wide the factor is 0.56 and gives 560 x 280. The
  // per-count size is the same whichever count the column was made at.
  const Case cases[] = {
      {nullptr, 4, true, {650, 325}, 136},
      {L"0", 4, true, {650, 325}, 136},
      {L"0", 6, true, {650, 325}, 136},
      {L"1", 4, false, {580, 290}, 0},  // the area: the wrapper's 800 - 220 by 260
      {L"1", 6, false, {560, 280}, 0},  // laid out from 6: 780 - 220 by 260
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.crop ? lx::WideToUtf8(c.crop) : "none") + " made at " + std::to_string(c.made));
    // The setting is looked up by a key that contains the control's name, here the strEname
    // "cycle" that MakeModule gives the entry. A null crop is written as an empty value, which
    // also clears the one left by the case before.
    business::SetCommonInfo(L"useCenterCrop&type=&template=1&cname=cycle", c.crop ? c.crop : L"");
    lx::plat::SetPictureFile(L"http://pic.test/a0.png", file);
    Make(MakeModule(2), c.made);
    m_spColumn->Layout(4);
    EXPECT_EQ(Carousel()->IsPerCountScaling() != FALSE, c.perCount);
    // The wait lets the pool finish and the pump delivers its answers; both are repeated after
    // painting because painting may queue further work. Sizes read earlier could still be those of
    // the default picture.
    lx::plat::WaitAllIdle();
    UiLoop::Instance().PumpUntilIdle();
    lx::plat::PwPaintPending();
    lx::plat::WaitAllIdle();
    UiLoop::Instance().PumpUntilIdle();
    ILxImageStatic* p0 = Carousel()->GetPicture(0);
    ASSERT_EQ(Source(p0), file);
    EXPECT_EQ(LaidOutSizeOf(p0).cx, c.size.cx);
    EXPECT_EQ(LaidOutSizeOf(p0).cy, c.size.cy);
    RECT m{};
    p0->GetMargin(&m);
    EXPECT_EQ(m.left, c.left);
    m_spColumn->Destroy();
  }
}

TEST_F(CycleImageColumnTest, AnEmptyListShowsTheFailurePanelAndRetryAsksTheColumn) {
  Make(MakeModule(0), 5);
  CComPtr<IPwElement> spError, spRetry;
  // Both elements are fetched once and used across the rebinds below, which works because a rebind
  // keeps the built tree.
  Root()->FindChild(L"ErrorPanel", &spError);
  Root()->FindChild(L"ButtonRetry", &spRetry);
  EXPECT_FALSE(HiddenOrMissing(spError));
  m_column.calls.clear();
  int reloads = 0;
  // Adds 1 for a reload with index -1 and no data and 100 for other arguments, so the single
  // number checks both how often the column was asked and with what.
  struct ReloadColumn : CContentColumnDouble {
    int* p;
    explicit ReloadColumn(int* pn) : p(pn) {}
    BOOL ReloadColumnData(int nIndex, IRkData* pData, BOOL) override {
      *p += nIndex == -1 && !pData ? 1 : 100;
      return TRUE;
    }
  } column(&reloads);
  m_spColumn->ResetChannelList(MakeModule(0), 5, &m_page, &column);
  lx::plat::ClearOpenMivoCommands();
  lx::plat::ClearStatisticReports();
  lx::testing::Click(spRetry);
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty()) << "a retry plays nothing";
  EXPECT_TRUE(lx::plat::StatisticReports().empty()) << "a retry reports nothing";
  m_spColumn->ResetChannelList(MakeModule(0), 5, &m_page, &column);
  // A second empty list must not bind the button again; with two bindings this click would bring
  // the count to 3.
  lx::testing::Click(spRetry);
  EXPECT_EQ(reloads, 2) << "the button is bound once, whatever the number of empty lists";
  // This rebind also moves the column off the local double, which ends with this body while
  // m_spColumn lives on until TearDown.
  m_spColumn->ResetChannelList(MakeModule(2), 5, &m_page, &m_column);
  EXPECT_TRUE(HiddenOrMissing(spError)) << "a list with rows hides it again";
}

TEST_F(CycleImageColumnTest, TheAdvertisementComesOnceOnItsOwnTabUnlessTheChannelHidesIt) {
  struct Case {
    const wchar_t* hide;
    const wchar_t* tab;
    int madeAtCreate, madeAfterShow;
  };
  // Of these values just "1" hides the advertisement. On another tab Create makes none, and the
  // first show of the page makes it; where Create has already made one, the show must not add a
  // second.
  const Case cases[] = {{L"", L"page1", 1, 1},
                        {L"0", L"page1", 1, 1},
                        {L"1", L"page1", 0, 0},
                        {L"", L"other", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.hide) + " on " + lx::WideToUtf8(c.tab));
    // The record and the tab are set before Make, since Create already decides on the
    // advertisement from both.
    AddChannelRecord(L"page1", L"hideKanBanAD", c.hide);
    Kiro_SetVideoStoreTab(c.tab);
    FakeADLog log;
    Make(MakeModule(2), 5, &log);
    EXPECT_EQ(log.made, c.madeAtCreate);
    Kiro_SetVideoStoreTab(L"page1");
    m_spColumn->OnSwitchChannelPage(TRUE);
    EXPECT_EQ(log.made, c.madeAfterShow);
    EXPECT_EQ(log.creates, c.madeAfterShow);
    m_spColumn->Destroy();
    EXPECT_EQ(log.destroys, c.madeAfterShow);
  }
}

TEST_F(CycleImageColumnTest, TheAdvertisementHidingItselfGoesOnTheNextTurnAndNeverComesBack) {
  FakeADLog log;
  Make(MakeModule(2), 5, &log);
  ASSERT_EQ(log.made, 1);
  CComPtr<IPwElement> spWrapper;
  Root()->FindChild(L"PopFloatADPanelWrapper", &spWrapper);
  // Calls through the callback recorded by the fake, as the advertisement itself would when it has
  // something to show.
  log.pCallBack->OnShowColumnPanel(TRUE);
  EXPECT_FALSE(HiddenOrMissing(spWrapper));
  log.pCallBack->OnShowColumnPanel(FALSE);
  EXPECT_TRUE(HiddenOrMissing(spWrapper));
  EXPECT_EQ(log.laterDestroys, 0) << "not inside its own call";
  // The column lets go of the panel at once, while its teardown waits for the loop: the call came
  // from the panel itself, which must not be destroyed while it is still running.
  EXPECT_EQ(m_spColumn->GetFloatADPanel(), nullptr);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(log.laterDestroys, 1);
  // The tab is still page1, where a show normally makes the advertisement, so the unchanged count
  // is due to the column remembering that it has had one.
  m_spColumn->OnSwitchChannelPage(FALSE);
  m_spColumn->OnSwitchChannelPage(TRUE);
  EXPECT_EQ(log.made, 1) << "never made again for this column";
}

TEST_F(CycleImageColumnTest, APooledColumnKeepsItsShownAdvertisementWithoutItsColumn) {
  FakeADLog log;
  Make(MakeModule(2), 5, &log);
  CComPtr<IPwElement> spWrapper;
  Root()->FindChild(L"PopFloatADPanelWrapper", &spWrapper);
  log.pCallBack->OnShowColumnPanel(TRUE);
  ASSERT_FALSE(HiddenOrMissing(spWrapper));
  m_spColumn->ResetParentFrame(nullptr, nullptr, nullptr);
  EXPECT_FALSE(HiddenOrMissing(spWrapper));
  // The fake stores what ReleaseParent passes, so null shows that the panel was told to forget its
  // column, although it stays on show and is kept.
  EXPECT_EQ(log.pCallBack, nullptr);
  EXPECT_NE(m_spColumn->GetFloatADPanel(), nullptr);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(log.laterDestroys, 0);
  Kiro_SetVideoStoreTab(L"page1");
  // Binds the kept column to a new list and then shows its page, the two occasions on which an
  // advertisement could be made again.
  m_spColumn->ResetColumnData(MakeModule(2, L"e"), L"page1", 5, 0, &m_page, &m_column, nullptr);
  m_spColumn->OnSwitchChannelPage(TRUE);
  EXPECT_EQ(log.made, 1) << "not made again for this column";
}

TEST_F(CycleImageColumnTest, ReleaseThenResetBindsTheNewPageWithoutBuildingAgain) {
  Make(MakeModule(3), 5);
  IPwElement* root = Root();
  m_spColumn->ResetParentFrame(nullptr, nullptr, nullptr);
  CContentPageDouble other(L"page2");
  EXPECT_EQ(m_spColumn->ResetColumnData(MakeModule(4, L"d"), L"page2", 6, 3, &other, &m_column, nullptr), TRUE);
  // The same root pointer proves that the tree was reused; the page id, row count and height below
  // show that the new binding still took effect, 310 being the height for six columns.
  EXPECT_EQ(Root(), root);
  EXPECT_EQ(std::wstring(m_spColumn->GetChannelPageID().GetString()), L"page2");
  EXPECT_EQ(Carousel()->GetRowCount(), 4);
  EXPECT_EQ(LaidOutSizeOf(Root()).cy, 310);
}

TEST_F(CycleImageColumnTest, DestroyLeavesNoTimerListenerOrPictureRequest) {
  // The long delay keeps the request open until Destroy, so there is something to cancel.
  lx::plat::SetPictureDelay(L"http://pic.test/a0.png", 5000);
  lx::plat::SetPictureFile(L"http://pic.test/a0.png", WritePicture("late.png", 10, 10));
  // Counted before Make, so timers that do not belong to the column cancel out in the comparison
  // after Destroy.
  const std::size_t timersBefore = UiLoop::Instance().ArmedTimerCount();
  Make(MakeModule(4), 5);
  // Starts a hover wait on top of the rotation, so Destroy has to stop a pending switch as well.
  Carousel()->OnPwEvent(4103, TitleButton(1), nullptr);
  EXPECT_EQ(Carousel()->GetHoverIndex(), 1);
  EXPECT_GT(UiLoop::Instance().ArmedTimerCount(), timersBefore);
  EXPECT_GT(lx::plat::PendingPictureCount(), 0u);
  LONG listeners = 0;
  CComQIPtr<IPwEventSupporter>(TitleButton(1))->GetEventListenerCount(4099, &listeners);
  EXPECT_EQ(listeners, 1);
  // The extra reference keeps the button alive past Destroy, so its listeners can still be
  // counted.
  CComPtr<IPwElement> spButton = TitleButton(1);
  m_spColumn->Destroy();
  EXPECT_EQ(UiLoop::Instance().ArmedTimerCount(), timersBefore);
  EXPECT_EQ(lx::plat::PendingPictureCount(), 0u);
  CComQIPtr<IPwEventSupporter>(spButton)->GetEventListenerCount(4099, &listeners);
  EXPECT_EQ(listeners, 0);
  m_spColumn->Destroy();  // twice is harmless
  // Runs past the picture's 5000 ms and two rotation periods, so a timer or answer left behind
  // would fire now on the destroyed column.
  Advance(6000);
}

TEST(CycleImageHelpers, CentreCropValuesChooseTheScalingMode) {
  struct Case {
    const wchar_t* value;
    BOOL previous, perCount;
  };
  // The whole text has to be a number: 1 and -2 choose the crop, while 0, a trailing letter or a
  // leading blank choose per-count scaling. An empty value decides nothing and keeps the previous
  // mode.
  const Case cases[] = {{L"1", TRUE, FALSE},   {L"-2", TRUE, FALSE}, {L"0", FALSE, TRUE},
                        {L"abc", FALSE, TRUE}, {L"1x", FALSE, TRUE}, {L" 1", FALSE, TRUE},
                        {L"", FALSE, FALSE},   {L"", TRUE, TRUE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.value) + (c.previous ? " after per-count" : " after crop"));
    EXPECT_EQ(CycleImagePerCountScaling(c.value, c.previous), c.perCount);
  }
}

TEST(CycleImageHelpers, ElementNamesFallBackToTheDefault) {
  CComPtr<IPwElement> sp;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &sp), S_OK);
  sp->SetName(L"CycleTitleButton");
  PwElementName named;
  // bValid tells where the name came from: true for the element's own name, false for the default
  // or for no name.
  GetPwElementName(named, sp.p, nullptr, 0, L"", 0);
  EXPECT_TRUE(named.bValid);
  EXPECT_EQ(std::wstring(named.bstrName.m_str), L"CycleTitleButton");
  // The result is filled whole: what it held before is replaced.
  PwElementName none = named;
  GetPwElementName(none, nullptr, nullptr, 0, L"", 0);
  EXPECT_FALSE(none.bValid);
  EXPECT_EQ(none.bstrName.m_str, nullptr);
  CComBSTR bstrDefault(L"dflt");
  PwElementName fallback = named;
  GetPwElementName(fallback, nullptr, bstrDefault.m_str, 0, L"", 0);
  EXPECT_FALSE(fallback.bValid);
  EXPECT_EQ(std::wstring(fallback.bstrName.m_str), L"dflt");
  PwElementName renamed;
  renamed.bstrName = L"old";
  // With both an element name and a default at hand the element's name wins, and the old string is
  // replaced.
  GetPwElementName(renamed, sp.p, bstrDefault.m_str, 0, L"", 0);
  EXPECT_TRUE(renamed.bValid);
  EXPECT_EQ(std::wstring(renamed.bstrName.m_str), L"CycleTitleButton");
}

TEST(CycleImageHelpers, TitlesSplitAtTheFullWidthColon) {
  struct Case {
    const wchar_t *title, *subtitle, *wantTitle, *wantSubtitle;
  };
  // The split is at the first full-width colon, so A, B and C joined by two of them give A and the
  // rest with its colon. An ordinary colon does not split, and an empty rest leaves the subtitle
  // as it was.
  const Case cases[] = {{L"A\uFF1AB", L"X", L"A", L"B"},
                        {L"A\uFF1A", L"X", L"A", L"X"},
                        {L"A:B", L"X", L"A:B", L"X"},
                        {L"A\uFF1AB\uFF1AC", L"", L"A", L"B\uFF1AC"},
                        {L"", L"X", L"", L"X"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.title));
    CString title = c.title, subtitle = c.subtitle;
    SplitTitleAtColon(title, subtitle);
    EXPECT_EQ(std::wstring(title.GetString()), c.wantTitle);
    EXPECT_EQ(std::wstring(subtitle.GetString()), c.wantSubtitle);
  }
}

TEST(CycleImageHelpers, DataNodesAnswerTheirOwnIdAndCheckTheirItem) {
  CComPtr<CycleImageDataNode> spNode = CycleImageDataNode::Make(2, 1, L"k");
  CComPtr<IUnknown> spAsUnknown;
  spNode->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&spAsUnknown));
  EXPECT_EQ(CycleImageDataNode::From(spAsUnknown), spNode);
  CComPtr<PicDataNode> spOther;
  CreatePicDataNode(spOther);
  // The other record is a picture node too, so From has to check the record's own id; going by
  // IPicNode alone would hand back a pointer of the wrong type.
  EXPECT_EQ(CycleImageDataNode::From(static_cast<IPicNode*>(spOther.p)), nullptr);
  EXPECT_TRUE(spNode->IsForItem(L"k"));
  EXPECT_FALSE(spNode->IsForItem(L"j"));
  EXPECT_TRUE(CycleImageDataNode::Make(0, 1, L"")->IsForItem(L"any")) << "an empty key is not checked";
}

TEST(CycleImageHelpers, DataNodesAreCountedPictureNodes) {
  CComPtr<CycleImageDataNode> spNode = CycleImageDataNode::Make(0, 1, L"");
  // AddRef and Release answer the new count here, which the test uses to read it: 2 and back to 1,
  // so the node was made with one reference.
  EXPECT_EQ(spNode->AddRef(), 2u) << "made with one reference";
  EXPECT_EQ(spNode->Release(), 1u);
  struct Case {
    const char* name;
    GUID iid;
    HRESULT want;
  };
  const Case cases[] = {
      {"IUnknown", __uuidof(IUnknown), S_OK},
      {"IPicNode", __uuidof(IPicNode), S_OK},
      {"its own id", __uuidof(CycleImageDataNode), S_OK},
      {"another record's id", __uuidof(PicDataNode), E_NOINTERFACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Null before the call, and expected to be null after a refusal, so a failing query must not
    // leave a pointer behind.
    void* pv = nullptr;
    EXPECT_EQ(spNode->QueryInterface(c.iid, &pv), c.want);
    if (c.want != S_OK) {
      EXPECT_EQ(pv, nullptr);
      continue;
    }
    ASSERT_NE(pv, nullptr);
    // Reads the answer as IUnknown whatever id was asked for. Releasing it must bring the count
    // back to 1, which shows that the query added exactly one reference and leaves the node ready
    // for the next case.
    auto* pUnk = static_cast<IUnknown*>(pv);
    EXPECT_EQ(pUnk->Release(), 1u) << "the answer held one reference";
  }
  EXPECT_EQ(spNode->QueryInterface(__uuidof(IPicNode), nullptr), E_POINTER);
}

}  // namespace

namespace {

// A missing picture's default covers the whole picture area at every column
// count and is drawn at that size; the item's own picture after it is
// decoded at its natural size again.
TEST_F(CycleImageColumnTest, TheDefaultPictureCoversThePictureAreaAtItsSize) {
  // Starts with a file that does not exist, so the default picture is the final one and not just
  // the one shown while waiting.
  for (int n : {4, 6, 8}) {
    SCOPED_TRACE(n);
    lx::plat::SetPictureFile(L"http://pic.test/a0.png", L"/no/such/file.png");
    Make(MakeModule(3), n);
    Advance(100);
    ILxImageStatic* p0 = Carousel()->GetPicture(0);
    ASSERT_EQ(Source(p0), kDefaultPicture);
    const SIZE area{GetCycleImageDefaultWidth(n), GetCycleImageHeight(n)};
    ASSERT_GT(area.cx, 24);
    EXPECT_EQ(LaidOutSizeOf(p0).cx, area.cx);
    EXPECT_EQ(LaidOutSizeOf(p0).cy, area.cy);
    SIZE decode{};
    p0->GetDecodeSize(&decode);
    EXPECT_EQ(decode.cx, area.cx) << "drawn at the area's size";
    EXPECT_EQ(decode.cy, area.cy);
    const std::wstring file = WritePicture("own.png", 1000, 500);
    lx::plat::SetPictureFile(L"http://pic.test/a0.png", file);
    // The address is the same as before and now leads to a real file; the rebind to a new list is
    // what makes the carousel ask for it again.
    m_spColumn->ResetChannelList(MakeModule(3), n, &m_page, &m_column);
    Advance(100);
    ASSERT_EQ(Source(Carousel()->GetPicture(0)), file);
    Carousel()->GetPicture(0)->GetDecodeSize(&decode);
    // 0 by 0 stands for the natural size. If the size set for the default picture stayed, the
    // item's own picture would be decoded at the area's size instead.
    EXPECT_EQ(decode.cx, 0);
    EXPECT_EQ(decode.cy, 0);
  }
}

}  // namespace
