// The TV list: one row per station with the high-definition variant in
// place of the plain one, stations on air first, the programme texts from
// "tv_data" (five bytes at offset 11), the logo by screen, the drawing of a
// row and the logo answers.
#include "LiveLists/TVLiveListCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "basalt/RkAssert.h"
#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "ClientServices/PicDataNode.h"
#include "LiveLists/LiveTestSupport.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "pw/PwCanvas.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "pw/PwLayout.h"
#include "Records/RkRecord.h"
#include "scrivo/LogSink.h"
#include "StoreTesting/ElementReaders.h"
#include "StoreTesting/ParentFrameFixture.h"
#include "UtilPw.h"
#include "vantor/ObserverService.h"

namespace {

using lx::plat::UiLoop;
using lx::testing::RecordOf;

// Builds one station record as JSON text. "tv_data" is itself a string that holds JSON, so its
// quotes are escaped once more than the outer ones. Name and title are pasted in unescaped and
// must not contain quotes or backslashes. On air, the station "a" gets the programme "a节目" from
// 19:30 and a next one ending at 20:05; otherwise the field is left out altogether.
std::string Station(const std::string& name, const std::string& title, bool bOnAir) {
  std::string s = "{\"@name\":\"" + name + "\",\"title\":\"" + title + "\"";
  if (bOnAir)
    s += ",\"tv_data\":\"{\\\"current_program\\\":{\\\"title\\\":\\\"" + name +
         "节目\\\",\\\"start_time\\\":\\\"2026-12-27 19:30:00\\\"},\\\"next_programs\\\":{\\\"title\\\":\\\"下一个\\\","
         "\\\"end_time\\\":\\\"2026-12-27 20:05:00\\\"}}\"";
  return s + "}";
}

// Wraps the stations in a catalogue of three modules. The two empty modules in front put "live_tv"
// third, the same position m_tv has among the callbacks registered in SetUp. An empty vector gives
// an empty "@items" array, which is still valid JSON.
std::string Page(const std::vector<std::string>& stations) {
  std::string list;
  for (std::size_t i = 0; i < stations.size(); ++i) list += (i ? "," : "") + stations[i];
  std::string empty = "{\"@name\":\"m\",\"@items\":[{\"@name\":\"e\",\"@items\":[{\"@name\":\"l\",\"@items\":[]}]}]}";
  return "{\"modules\":[" + empty + "," + empty + ",{\"@name\":\"live_tv\",\"@items\":[{\"@name\":\"e\",\"@items\":[" +
         "{\"@name\":\"tv_list\",\"@items\":[" + list + "]}]}]}]}";
}

class TVLiveListCtrlTest : public lx::testing::ParentFrameFixture {
 protected:
  void SetUp() override {
    ParentFrameFixture::SetUp();
    m_helper.Init();
    // The two quiet callbacks take the first two places, so that m_tv is registered third. Adding
    // or removing one would shift the TV list against the module order in Page.
    m_helper.AddCallback(&m_ignored[0]);
    m_helper.AddCallback(&m_ignored[1]);
    m_helper.AddCallback(&m_tv);
    m_tv.SetRequestHelper(&m_helper);
  }
  void TearDown() override {
    // The list goes first, while the parent frame and the platform set up by the base fixture
    // still exist.
    m_tv.Destroy();
    ParentFrameFixture::TearDown();
  }
  // One request cycle over these stations; the TV list's titles in order.
  std::vector<std::wstring> Titles(const std::vector<std::string>& stations) {
    // The catalogue has to be in place before the request, and the loop has to run before the rows
    // are read, since Items() shows the result of the finished cycle. Calling this again in one
    // test is a refill of the same list, which the hover tests depend on.
    EXPECT_TRUE(lx::plat::LoadModuleCatalogJson(L"live", Page(stations)));
    m_helper.RequestData();
    UiLoop::Instance().Advance(100);
    std::vector<std::wstring> out;
    // A title without a string is read as empty, because a std::wstring must not be built from a
    // null pointer.
    for (const auto& item : m_tv.Items())
      out.push_back(std::wstring(item.m_bstrTitle.m_str ? item.m_bstrTitle.m_str : L""));
    return out;
  }
  // Ignores the end of a request; it exists only to occupy a callback position.
  class Quiet : public ILiveKboRequestCallback {
   public:
    void OnLiveRequestFinish(std::uint32_t) override {}
  } m_ignored[2];
  // Declared ahead of the helper and the list, so the zone is pinned before they are constructed
  // and restored after they are destroyed.
  lx::testing::PinnedZone m_zone;
  CLiveKboRequestHelper m_helper;
  CTVLiveListCtrl m_tv;
};

TEST_F(TVLiveListCtrlTest, StationsMergeTheirHighDefinitionVariantAndOnAirComesFirst) {
  struct Case {
    const char* name;
    std::vector<std::string> stations;
    std::vector<std::wstring> titles;
  };
  // On air outranks the name: A sorts before B and C but is off air and comes last. In the locale
  // case 北京 precedes 东方 and a precedes B, while code units would give the reverse of both. In the
  // trimming case " S [高清] " gets the key "S" and replaces the plain "S", whereas the plain " S "
  // keeps its spaces as a key of its own, so two rows remain.
  const Case cases[] = {
      {"plain first", {Station("t", "T", true), Station("thd", "T[高清]", true)}, {L"T[高清]"}},
      {"marked first", {Station("thd", "T[高清]", true), Station("t", "T", true)}, {L"T[高清]"}},
      {"on air first, each by name", {Station("b", "B", true), Station("a", "A", false), Station("c", "C", true)},
       {L"B", L"C", L"A"}},
      {"by the user's locale, not by code units",
       {Station("d", "东方卫视", true), Station("b", "北京卫视", true), Station("B", "B", false), Station("a", "a", false)},
       {L"北京卫视", L"东方卫视", L"a", L"B"}},
      {"the first of two plain ones stays", {Station("x1", "X", true), Station("x2", "X", false)}, {L"X"}},
      {"a marked title is trimmed, a plain one is not",
       {Station("s1", " S [高清] ", true), Station("s2", " S ", true), Station("s3", "S", true)}, {L" S ", L" S [高清] "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Titles(c.stations), c.titles);
  }
  // Titles alone can't show which record a row carries, so this also checks the record's name. The
  // marked station comes first here, and the plain one after it must not replace its data.
  Titles({Station("thd", "T[高清]", true), Station("t", "T", true)});
  ASSERT_EQ(m_tv.Items().size(), 1u);
  EXPECT_EQ(m_tv.Items()[0].m_nStyle, LiveStyle_TV);
  EXPECT_EQ(rk_record::Name(m_tv.Items()[0].ItemData()), CString(L"thd")) << "the marked record is the row's";
}

// The station map by key: the mark removed and trimmed, the plain name as
// it came; the entry keeps the row that won.
TEST(TVStationMapTest, InsertStationItemKeysByTheUnmarkedName) {
  struct Case {
    const char* name;
    std::vector<std::wstring> titles;
    std::vector<std::pair<std::wstring, std::wstring>> entries;  // key, kept title
  };
  // A marked title replaces whatever its key holds, even another marked one; a plain title is
  // stored only if the key is still free. " T [高清][高清]" loses both marks and its spaces, so it
  // lands on "T" and wins as the later one. The expected entries follow the map's own iteration
  // order, with " S " ahead of "S".
  const Case cases[] = {
      {"marked replaces plain", {L"T", L"T[高清]"}, {{L"T", L"T[高清]"}}},
      {"plain after marked is dropped", {L"T[高清]", L"T"}, {{L"T", L"T[高清]"}}},
      {"the later of two marked", {L"T[高清]", L" T [高清][高清]"}, {{L"T", L" T [高清][高清]"}}},
      {"plain keeps its spaces", {L" S ", L"S[高清]"}, {{L" S ", L" S "}, {L"S", L"S[高清]"}}},
      {"the first of two plain", {L"X", L"X"}, {{L"X", L"X"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTVLiveListCtrl::StationMap stations;
    for (const auto& title : c.titles) {
      LiveListItem row;
      row.m_bstrTitle = title.c_str();
      // The row is given away here; each pass of the loop builds a new one and never touches the
      // moved one again.
      CTVLiveListCtrl::InsertStationItem(stations, std::move(row));
    }
    std::vector<std::pair<std::wstring, std::wstring>> entries;
    for (const auto& [key, row] : stations) entries.emplace_back(key, row.m_bstrTitle.m_str);
    EXPECT_EQ(entries, c.entries);
  }
}

TEST_F(TVLiveListCtrlTest, ProgrammeTextsTakeTheClockAtByteElevenAndNeedAProgrammeOnAir) {
  struct Case {
    const char* name;
    std::string tvData;
    const wchar_t* now;
    const wchar_t* next;
  };
  // In "2026-12-27 19:30:00" the date and the space take eleven bytes, so five bytes from offset
  // 11 give "19:30". "2026-12-27 19:3" has only four left and gives "19:3"; a text of exactly
  // eleven bytes gives no clock and no separating space either. The next programme shows its
  // end_time, which is why its start_time "x" leaves no trace. Without a current programme the
  // next one is dropped too, and an array for "next_programs" blanks even a valid current title.
  const Case cases[] = {
      {"both", R"({"current_program":{"title":"新闻","start_time":"2026-12-27 19:30:00"},"next_programs":{"title":"天气","end_time":"2026-12-27 20:00:00","start_time":"x"}})",
       L"19:30 新闻", L"20:00 天气"},
      {"no start time", R"({"current_program":{"title":"新闻"}})", L"新闻", L""},
      {"no title", R"({"current_program":{"start_time":"2026-12-27 19:30:00"}})", L"19:30", L""},
      {"a short time", R"({"current_program":{"title":"A","start_time":"2026-12-27 19:3"}})", L"19:3 A", L""},
      {"eleven bytes give no clock", R"({"current_program":{"title":"A","start_time":"2026-12-27 "}})", L"A", L""},
      {"nothing on air", R"({"next_programs":{"title":"天气","end_time":"2026-12-27 20:00:00"}})", L"", L""},
      {"a numeric title", R"({"current_program":{"title":5,"start_time":"2026-12-27 08:00:00"}})", L"08:00 5", L""},
      {"an array in place of an object", R"({"current_program":{"title":"A"},"next_programs":[1]})", L"", L""},
      {"not JSON", "{", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IRkData> sp;
    Util::Data::CreateRkData(&sp);
    sp->SetString(L"tv_data", lx::Utf8ToWide(c.tvData).c_str());
    CString now, next;
    CTVLiveListCtrl::ParseTVPraograms(sp, now, next);
    EXPECT_EQ(std::wstring(now.GetString()), c.now);
    EXPECT_EQ(std::wstring(next.GetString()), c.next);
  }
}

// "images" of the wrong JSON type gives no logo and logs the TV list's own
// failure, under its own name.
TEST_F(TVLiveListCtrlTest, ALogoListOfTheWrongTypeLogsTheTVFailure) {
  struct Case {
    const char* name;
    std::string images;
    bool logged;
  } cases[] = {{"an array", R"([{"url":"https://logo.test/a.png"}])", true},
               {"an entry that is not an object", R"({"60x60":5})", true},
               {"not JSON", "[", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps the counts apart, so one failure logged by an earlier case
    // can't satisfy a later one.
    lx::plat::LogCapture log;
    CComPtr<IRkData> sp;
    Util::Data::CreateRkData(&sp);
    sp->SetString(L"images", lx::Utf8ToWide(c.images).c_str());
    CString url;
    CTVLiveListCtrl::ParseTVLogoImageSegment(sp, url);
    EXPECT_TRUE(url.IsEmpty());
    EXPECT_EQ(log.Count(L"PraseTVLogoImageSegment failed"), c.logged ? 1u : 0u);
    EXPECT_FALSE(log.Contains(L"PraseGameLogoImageSegment failed"));
    // Looks for any captured line that names this function as its source. For text that isn't JSON
    // none is expected, so that case must stay silent under this name altogether.
    bool named = false;
    for (const auto& line : log.Lines()) named |= line.function == L"CTVLiveListCtrl::ParseTVLogoImageSegment";
    EXPECT_EQ(named, c.logged);
  }
}

// Without a JSON reader neither the programmes nor the logo are read, and
// each says so under its own name.
TEST_F(TVLiveListCtrlTest, NoJsonReaderReadsNoProgrammeOrLogo) {
  CComPtr<IRkData> sp;
  Util::Data::CreateRkData(&sp);
  sp->SetString(L"tv_data", LR"({"current_program":{"title":"新闻","start_time":"2026-12-27 19:30:00"}})");
  sp->SetString(L"images", LR"({"60x60":{"url":"https://logo.test/a.png"}})");
  lx::plat::LogCapture log;
  // The refusal is a global switch. The two calls under it are checked with EXPECT, which doesn't
  // leave the test on failure, so the line that lifts the refusal is still reached and later tests
  // get their readers back.
  lx::plat::RefuseJsonReaders(true);
  CString now, next, url;
  EXPECT_EQ(CTVLiveListCtrl::ParseTVPraograms(sp, now, next), FALSE);
  EXPECT_EQ(CTVLiveListCtrl::ParseTVLogoImageSegment(sp, url), FALSE);
  lx::plat::RefuseJsonReaders(false);
  EXPECT_TRUE(now.IsEmpty());
  EXPECT_TRUE(url.IsEmpty());
  EXPECT_EQ(log.Count(L"[CTVLiveListCtrl::ParseTVPraograms]reader is nullptr"), 1u);
  EXPECT_EQ(log.Count(L"[CTVLiveListCtrl::ParseTVLogoImageSegment]reader is nullptr"), 1u);
  // The same record parses once readers are available again, which shows that the earlier FALSE
  // came from the missing reader and not from the data.
  EXPECT_EQ(CTVLiveListCtrl::ParseTVPraograms(sp, now, next), TRUE);
  EXPECT_EQ(std::wstring(now.GetString()), L"19:30 新闻");
}

TEST_F(TVLiveListCtrlTest, RowsShowProgrammesMarksAndTheDefaultSubtitle) {
  Titles({Station("a", "A", true), Station("b", "B", false)});
  ASSERT_EQ(m_tv.Items().size(), 2u);
  // A row frame of the elements the TV list fills.
  CComPtr<IPwFrame> spRow;
  Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spRow);
  spRow->Create(m_parent, nullptr);
  for (const wchar_t* name : {L"txtTitle", L"txtSubTitle", L"txtNextTitle"}) {
    CComPtr<IPwStatic> sp;
    Util::Pw::CreateObject(__uuidof(IPwStatic), __uuidof(IPwStatic), &sp);
    sp->Create(spRow, nullptr);
    sp->SetName(name);
  }
  for (const wchar_t* name : {L"imgPlay", L"imgPrePlay", L"imgVideo"}) {
    CComPtr<IPwImageStatic> sp;
    Util::Pw::CreateObject(__uuidof(IPwImageStatic), __uuidof(IPwImageStatic), &sp);
    sp->Create(spRow, nullptr);
    sp->SetName(name);
  }
  // Finds the element anew on each call and returns its current text, with a null string read as
  // empty, so the same lambda serves before and after a redraw.
  const auto text = [&](const wchar_t* name) {
    CComPtr<IPwFrame> sp;
    FindChild<IPwFrame>(spRow, name, sp);
    CComBSTR b;
    sp->GetText(&b);
    return std::wstring(b ? b.m_str : L"");
  };
  const auto hidden = [&](const wchar_t* name) {
    CComPtr<IPwElement> sp;
    FindChild<IPwElement>(spRow, name, sp);
    BOOL b = FALSE;
    sp->GetHidden(&b);
    return b != FALSE;
  };
  m_tv.DrawItem(0, 0, spRow);
  EXPECT_EQ(text(L"txtTitle"), L"A");
  EXPECT_EQ(text(L"txtSubTitle"), L"19:30 a节目");
  EXPECT_EQ(text(L"txtNextTitle"), L"20:05 下一个");
  EXPECT_FALSE(hidden(L"imgPlay"));
  EXPECT_FALSE(hidden(L"imgPrePlay"));
  // Row 1 is drawn into the frame that still shows row 0. This proves that a row without
  // programmes overwrites what was there: the default subtitle replaces "19:30 a节目", the next
  // title is cleared and both play marks are hidden again.
  m_tv.DrawItem(1, 0, spRow);
  EXPECT_EQ(text(L"txtSubTitle"), L"暂无节目信息，点击观看直播");
  EXPECT_EQ(text(L"txtNextTitle"), L"");
  EXPECT_TRUE(hidden(L"imgPlay"));
  EXPECT_TRUE(hidden(L"imgPrePlay"));
  spRow->Destroy();
}

// A row's custom drawing fills its rectangle with 0x29292F and the two
// values 1 and 0; an index outside the rows or a record without a surface
// draws nothing, and only a missing record fails.
TEST_F(TVLiveListCtrlTest, ACustomDrawFillsTheRowRectangleByColour) {
  Titles({Station("a", "A", true), Station("b", "B", false)});
  ASSERT_EQ(m_tv.Items().size(), 2u);
  EXPECT_EQ(m_tv.CustomDrawItem(nullptr), E_FAIL);
  struct Case {
    int index;
    bool canvas;
    bool drawn;
  };
  // With two rows, -1 and 2 are the nearest indexes outside on either side. The last case has a
  // valid index but no canvas in its record.
  const Case cases[] = {{0, true, true}, {1, true, true}, {-1, true, false}, {2, true, false}, {0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    CComPtr<IRkData> spDraw;
    Util::Data::CreateRkData(&spDraw);
    spDraw->SetInt(L"index", c.index);
    spDraw->SetInt(L"left", 4);
    spDraw->SetInt(L"top", 30);
    spDraw->SetInt(L"right", 200);
    spDraw->SetInt(L"bottom", 66);
    CComPtr<IPwCanvas> spCanvas = lx::plat::PwCreateCanvas();
    // The canvas is created in every case and only put in the record when the case asks for it, so
    // the draws can be read and found empty even when the list never received it.
    if (c.canvas) spDraw->SetInterface(L"canvas", __uuidof(IPwCanvas), spCanvas);
    // The result is 1 whether or not anything was painted; among these calls only the null record
    // above gives E_FAIL.
    EXPECT_EQ(m_tv.CustomDrawItem(spDraw), 1);
    const auto draws = lx::plat::PwCanvasDraws(spCanvas);
    if (!c.drawn) {
      EXPECT_TRUE(draws.empty());
      continue;
    }
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, lx::plat::PwCanvasDraw::Fill);
    EXPECT_EQ(draws[0].rc, (RECT{4, 30, 200, 66}));
    EXPECT_EQ(draws[0].argb, 0xFF29292Fu) << "painted opaque";
    EXPECT_EQ(draws[0].nValues[0], 1);
    EXPECT_EQ(draws[0].nValues[1], 0);
  }
}

TEST_F(TVLiveListCtrlTest, ALogoAnswerGoesToTheStationOfItsAddress) {
  const std::string a = R"({"@name":"a","title":"A","images":"{\"60x60\":{\"url\":\"https://pic.test/a_60.png\"}}"})";
  const std::string b = R"({"@name":"b","title":"B","images":"{\"60x60\":{\"url\":\"https://pic.test/b_60.png\"}}"})";
  Titles({a, b});
  ASSERT_EQ(m_tv.Items().size(), 2u);
  EXPECT_EQ(rk_record::Text(m_tv.Items()[0].ItemData(), L"logo_url"), CString(L"https://pic.test/a_60.png"));
  // Asked for B while B was row 1; the rows have been rebuilt with A there.
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  // The node's index says row 0 but its address is that of B, now in row 1. The logo must land in
  // row 1, so the address decides and a stale index does no harm to row 0.
  spNode->m_nPicType = LivePic_TVPicture;
  spNode->m_nIndex = 0;
  spNode->m_strText = L"https://pic.test/b_60.png";
  m_tv.OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), L"https://pic.test/b_60.png", L"/pics/b.png", 0);
  EXPECT_EQ(rk_record::Text(m_tv.Items()[0].ItemData(), L"logo"), CString(L""));
  EXPECT_EQ(rk_record::Text(m_tv.Items()[1].ItemData(), L"logo"), CString(L"/pics/b.png"));
  // The fallback -7 differs from the expected 0, so a missing status field would fail here and not
  // pass by accident.
  EXPECT_EQ(rk_record::Number(m_tv.Items()[1].ItemData(), L"downloading_status", -7), 0);
  // Now the address does match row 0 and only the picture kind is different. The logo stays empty,
  // so a matching address alone isn't enough.
  spNode->m_nPicType = LivePic_Player1Logo;
  m_tv.OnGetPicDataFinished(static_cast<IPicNode*>(spNode.p), L"https://pic.test/a_60.png", L"/pics/x.png", 0);
  EXPECT_EQ(rk_record::Text(m_tv.Items()[0].ItemData(), L"logo"), CString(L"")) << "another kind";
}

// The hovered row survives a refill that still has it and keeps the hover
// brush; one the new rows no longer reach is dropped, so that a longer list
// later does not paint a row under no pointer as hovered.
TEST_F(TVLiveListCtrlTest, ARefillKeepsTheHoveredRowItStillHas) {
  // The brushes must exist before a row is drawn, because colourOf tells hovered from normal rows
  // by the background DrawItem gives to "BlankPanel".
  ASSERT_TRUE(m_tv.CreateItemBrushes());
  CComPtr<IPwFrame> spRow;
  Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spRow);
  spRow->Create(m_parent, nullptr);
  CComPtr<IPwControl> spPanel;
  Util::Pw::CreateObject(__uuidof(IPwControl), __uuidof(IPwControl), &spPanel);
  spPanel->Create(spRow, nullptr);
  spPanel->SetName(L"BlankPanel");
  // Draws the row into the shared frame and reads the panel's colour back. Without a colour brush
  // the result is 0, which matches neither the hover colour 0xFF292929 nor the normal 0xFF1F1F1F.
  const auto colourOf = [&](int nRow) {
    m_tv.DrawItem(nRow, 0, spRow);
    CComPtr<IUnknown> spBrush;
    spPanel->GetBackground(&spBrush);
    CComQIPtr<IPwColorBrush> spColor(spBrush);
    DWORD argb = 0;
    if (spColor) spColor->GetColor(&argb);
    return argb;
  };
  // Hands the list a hot-item record directly, since this test has no list view to produce one; -1
  // stands for no row.
  const auto hover = [&](int nRow) {
    CComPtr<IRkData> sp = RecordOf("{\"nItem\":" + std::to_string(nRow) + "}");
    m_tv.OnHotItemChanged(sp);
  };
  const std::vector<std::string> three = {Station("a", "A", true), Station("b", "B", true), Station("c", "C", true)};
  Titles(three);
  ASSERT_EQ(m_tv.Items().size(), 3u);
  hover(1);
  Titles(three);
  EXPECT_EQ(m_tv.HotItem(), 1);
  EXPECT_EQ(colourOf(1), 0xFF292929u) << "the row under the pointer keeps the hover brush";
  EXPECT_EQ(colourOf(0), 0xFF1F1F1Fu);
  // Row 2 is hovered and the refill leaves only row 0, so the hot index has to fall back to -1.
  // When three rows return, row 2 must have the normal brush.
  hover(2);
  Titles({Station("a", "A", true)});
  EXPECT_EQ(m_tv.HotItem(), -1) << "row 2 is gone";
  hover(-1);
  Titles(three);
  EXPECT_EQ(m_tv.HotItem(), -1);
  EXPECT_EQ(colourOf(2), 0xFF1F1F1Fu) << "no pointer over row 2";
  spRow->Destroy();
}

// With a list view bound: the list view forgets its hovered row when a
// refill drops it and says nothing; a longer refill later must not paint
// that row hovered while the pointer is elsewhere.
TEST_F(TVLiveListCtrlTest, ARowDroppedByARefillIsNotPaintedHoveredWhenItComesBack) {
  ASSERT_TRUE(m_tv.Create(m_parent));
  IPwListView* pList = m_tv.GetListView();
  // At 40 per row a height of 400 has room for ten rows, so all five are in view and row 4 can be
  // hovered without scrolling.
  pList->SetSize(300, 400);
  CComPtr<lx::testing::ListRowFactory> factory;
  // Attach takes over the new object's reference without adding another, so the smart pointer
  // releases exactly the one it was given.
  factory.Attach(lx::testing::ListRowFactory::CreateInstance());
  factory->m_nWidth = 300;
  factory->m_bBlankPanel = true;
  pList->SetItemTemplate(-1, 1, nullptr, nullptr, factory);
  ASSERT_TRUE(m_tv.InitListViewEvents());
  ASSERT_TRUE(m_tv.CreateItemBrushes());
  // Unlike the hand-made frame of the previous test, this reads the row element the list view
  // itself holds, and so sees what was really painted there.
  const auto colourOf = [&](int nRow) {
    CComPtr<IPwElement> spRow;
    pList->GetItemElement(nRow, &spRow);
    CComPtr<IPwControl> spPanel;
    FindChild<IPwControl>(spRow, L"BlankPanel", spPanel);
    return lx::testing::BackgroundColorOf(spPanel);
  };
  const std::vector<std::string> five = {Station("a", "A", true), Station("b", "B", true), Station("c", "C", true),
                                         Station("d", "D", true), Station("e", "E", true)};
  const std::vector<std::string> two(five.begin(), five.begin() + 2);
  struct Case {
    const char* name;
    bool bLeave;  // the pointer leaves the list while it has two rows
  };
  for (const Case c : {Case{"the pointer stays", false}, Case{"the pointer leaves", true}}) {
    SCOPED_TRACE(c.name);
    Titles(five);
    // The rows need their positions before the pointer can be put over row 4, so the layout is
    // forced here and not left to a later pass.
    lx::plat::PwLayoutNow();
    lx::testing::HoverListRow(m_tv.GetListView(), 4);
    ASSERT_EQ(m_tv.HotItem(), 4);
    ASSERT_EQ(colourOf(4), 0xFF292929u);
    // Row 4 disappears under the pointer. The list must drop its own hot index at this refill,
    // because in the first case no leave event follows to correct it before the five rows come
    // back.
    Titles(two);
    if (c.bLeave) lx::testing::Leave(m_tv.GetListView());
    Titles(five);
    lx::plat::PwLayoutNow();
    LONG nHover = 0;
    pList->GetHoverItem(&nHover);
    EXPECT_EQ(nHover, -1) << "the list view has no hovered row";
    EXPECT_EQ(m_tv.HotItem(), -1);
    EXPECT_EQ(colourOf(4), 0xFF1F1F1Fu) << "row 4 is painted as not hovered";
    // Ends each case with the pointer outside the list, so the next one doesn't start with a row
    // already hovered.
    lx::testing::Leave(m_tv.GetListView());
  }
}

// A row event without its frame asserts under the list's own source name.
TEST_F(TVLiveListCtrlTest, ARowEventWithoutItsFrameAssertsPFrame) {
  Titles({Station("a", "A", true)});
  std::vector<std::wstring> asserts;
  // The handler records the expression and the source name in a local vector it holds by
  // reference. The old handler therefore has to be put back before the vector goes out of scope.
  auto old = lx::plat::SetRkAssertHandler([&](const std::wstring& e, const std::wstring& f, int) {
    asserts.push_back(e + L" " + f);
    return 0;
  });
  m_tv.DrawItem(0, 0, nullptr);
  m_tv.BindItem(0, 0, nullptr);
  lx::plat::SetRkAssertHandler(old);
  // One entry comes from DrawItem and one from BindItem; both must check the frame and return
  // without crashing on null.
  EXPECT_EQ(asserts, (std::vector<std::wstring>{L"pFrame VideoStorePanel/TVLiveListCtrl",
                                                 L"pFrame VideoStorePanel/TVLiveListCtrl"}));
}

TEST_F(TVLiveListCtrlTest, EveryUpdateTellsTheObserversAndAFailureKeepsTheRows) {
  Titles({Station("a", "A", true)});
  // Titles has already run a full update. Clearing the topics here makes sure that the one found
  // below was sent by UpdatePage.
  lx::plat::ResetObserverService();
  m_tv.UpdatePage(FALSE);
  bool bSent = false;
  for (const auto& t : lx::plat::SentTopics()) bSent = bSent || t.topic == L"OnPreLoadChannelPage";
  EXPECT_TRUE(bSent);
  UiLoop::Instance().Advance(100);
  // The answer for the TV module is replaced by the result 3, and the next cycle must leave the
  // one existing row in place. The setting lives outside the fixture's members, so the last line
  // sets it to -1 again.
  lx::plat::SetModuleListContextResult(L"live", L"2", 3);
  m_helper.RequestData();
  UiLoop::Instance().Advance(100);
  EXPECT_EQ(m_tv.Items().size(), 1u);
  lx::plat::SetModuleListContextResult(L"live", L"2", -1);
}

}  // namespace
