/*
 * Drives CTheaterEntry on a real channel page layout, with the hall's room-list model replaced by
 * a double that records requests. An entry reads its room id from the channel attributes, looks
 * for that room in the hall data, pages through the hall if it is absent, and asks for the room's
 * information once it is found. Answers travel through UiLoop, so a test sets the hall data, calls
 * ShowEntry, puts in the next page with ApplyHallPage and only then pumps. The double's records
 * and the hall-requested mark outlive a single entry, so tests clear them or compare with an
 * earlier count.
 */
#include "TheaterEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "dromel/ChannelData.h"
#include "dromel/HallData.h"
#include "dromel/RoomInfoModel.h"
#include "lumenkit/KboCHControlListModel.h"
#include "lumenkit/KboCHModuleListModel.h"
#include "pw/Pw.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ChannelPages/UIChannelPage.h"
#include "StoreTesting/VideoStoreTestSupport.h"

using lx::plat::UiLoop;

namespace {

// The hall's room-list model: records the contexts asked for and answers
// each request on the next loop turn with the result set.
class HallListModel : public lx::com::TComObject<HallListModel, IKboCHControlListModel> {
 public:
  // The recorded state is static because the class registry's factory creates the model, which
  // leaves a test no instance to ask.
  static std::vector<std::wstring>& Contexts() {
    static std::vector<std::wstring> s;
    return s;
  }
  // Read when a request is made and carried in its answer; changing it later does not alter an
  // answer already queued.
  static int& Result() {
    static int n = 0;
    return n;
  }
  // The id the last request got; the next one is one more.
  static LONG& LastId() {
    // SetUp leaves this counter alone, so ids run on from test to test. A test that depends on a
    // certain id sets it first.
    static LONG n = 0;
    return n;
  }
  // Records the request at once and queues its answer, so a test can check Contexts before
  // pumping. A record reads page context, query, column mode, tail and module name, joined by
  // bars, as in "strPageContext=2|iPageType=0|59|1|hall_entry". Null strings are recorded as
  // empty.
  STDMETHODIMP RequestControlList(LONG lKind, LONG, BSTR, BSTR bstrModuleName, BSTR, BSTR bstrPageContext, BSTR,
                                  LONG lColumnMode, BOOL, IKboModelCallback* pCallback, LONG, LONG* plRequestId,
                                  BSTR bstrQuery, LONG lTail) override {
    Contexts().push_back(std::wstring(bstrPageContext ? bstrPageContext : L"") + L"|" + (bstrQuery ? bstrQuery : L"") +
                         L"|" + std::to_wstring(lColumnMode) + L"|" + std::to_wstring(lTail) + L"|" +
                         (bstrModuleName ? bstrModuleName : L""));
    *plRequestId = ++LastId();
    // The smart pointer keeps the callback alive until the queued answer has run, even if the
    // caller lets go of it first.
    CComPtr<IKboModelCallback> sp(pCallback);
    // Copied by value because plRequestId points at the caller's variable, which may be gone when
    // the answer runs.
    const LONG id = *plRequestId;
    const int result = Result();
    // Posting instead of calling lets the caller receive its request id before the answer comes.
    // The answer carries a null data pointer, so the room list has to come from the hall data.
    UiLoop::Instance().Post([sp, id, result, lKind] { sp->OnRequestFinish(lKind, result, FALSE, nullptr, id, 0); });
    return S_OK;
  }
};

// The page id is what ties an entry to its channel attributes: "movie" has a room id from SetUp,
// "tv" has none.
class PageStub : public IChannelPageCallBack {
 public:
  explicit PageStub(const wchar_t* id) : m_id(id) {}
  CString GetChannelPageID() override { return m_id; }

 private:
  CString m_id;
};

// The paging text the hall data hold: two flags, then the contexts for the next and the previous
// page. From this one an entry can only go forward, with context 2.
const wchar_t kFirstPage[] = L"bHasNext=true&bPreHasNext=false&strPageContext=2&strPrePageContext=0";
const wchar_t kSecondPage[] = L"bHasNext=true&bPreHasNext=true&strPageContext=3&strPrePageContext=1";

class TheaterEntryTest : public lx::testing::VideoStoreFixture {
 protected:
  // The double is registered after the base fixture is up and before an entry exists, so that
  // entries get it when they create the model.
  void SetUp() override {
    VideoStoreFixture::SetUp();
    HallListModel::Contexts().clear();
    HallListModel::Result() = 0;
    lx::com::ClassRegistry::Instance().Register(L"Lumenkit.dll", CLSID_KboCHControlListModel, []() -> IUnknown* {
      return static_cast<IKboCHControlListModel*>(HallListModel::CreateInstance());
    });
    lx::plat::SetChannelAttribute(L"movie", L"TheaterRoomID", L"1001");
    // The long title is deliberate: it overflows its area, which is what starts the marquee in the
    // scrolling test.
    lx::plat::SetTheaterRoomInfo(1001, L"电影放映厅", L"A title far too long for its area to hold");
    m_layout = lx_meta::pw::MakeUIElement<ui::UIChannelPage>();
    ASSERT_EQ(m_layout->Create(m_spHostFrame), 1);
    m_panel = m_layout->Get(ui::UIChannelPage::TheaterEntryPanel);
    lx::plat::PwLayoutNow();
  }
  // Entries go first because they were given m_panel, which belongs to the layout; the layout goes
  // before the base fixture takes the platform down.
  void TearDown() override {
    m_entries.clear();
    m_layout.reset();
    VideoStoreFixture::TearDown();
  }
  // Entries made earlier in the same test stay alive and share the one panel. The returned pointer
  // stays valid as the vector grows, since the vector holds unique_ptrs, but not beyond TearDown.
  CTheaterEntry* MakeEntry(const wchar_t* page = L"movie") {
    m_stubs.push_back(std::make_unique<PageStub>(page));
    m_entries.push_back(std::make_unique<CTheaterEntry>());
    EXPECT_TRUE(m_entries.back()->Init(m_stubs.back().get(), m_panel));
    return m_entries.back().get();
  }
  IPwElement* Get(ui::UIChannelPage::Element e) { return m_layout->Get(e); }
  static bool Hidden(IPwElement* p) {
    // Starts as TRUE, so a read that writes nothing counts as hidden and cannot satisfy a check
    // that something is shown.
    BOOL b = TRUE;
    p->GetHidden(&b);
    return b != FALSE;
  }
  static std::wstring Text(IPwElement* p) {
    CComQIPtr<IPwFrame> f(p);
    CComBSTR s;
    f->GetText(&s);
    return s.m_str ? s.m_str : L"";
  }
  static POINT Pos(IPwElement* p) {
    POINT pt{};
    p->GetPos(&pt);
    return pt;
  }
  // A shown entry whose room is on the first hall page.
  CTheaterEntry* ShownEntry() {
    // With rooms already in the hall data, making the entry sends no hall request, and ShowEntry
    // finds the room without paging. The pump then delivers the room information.
    lx::plat::SetHallRoomList({L"1001"}, kFirstPage);
    CTheaterEntry* entry = MakeEntry();
    entry->ShowEntry(TRUE);
    UiLoop::Instance().PumpUntilIdle();
    return entry;
  }

  std::shared_ptr<ui::UIChannelPage> m_layout;
  // Not owned; taken from m_layout and good only as long as that is.
  IPwElement* m_panel = nullptr;
  // Declared before m_entries so that the stubs are destroyed after the entries that were
  // initialised with them.
  std::vector<std::unique_ptr<PageStub>> m_stubs;
  std::vector<std::unique_ptr<CTheaterEntry>> m_entries;
};

// The id the room-information model gives its next request.
LONG NextRoomInfoId() {
  // Spends one real request to learn the counter: if that request gets 6, the result is 7. The
  // guess holds only while nobody else asks for room information in between.
  CComPtr<IKboRoomInfoModel> spModel;
  FileCoCreateInstance(L"Dromel.dll", CLSID_KboRoomInfoModel, nullptr, CLSCTX_ALL, __uuidof(IKboRoomInfoModel),
                       reinterpret_cast<void**>(&spModel.p));
  CComPtr<Dromel::CKboModelCallbakProxy> spNobody;
  // Attach takes over the reference from CreateInstance without adding another. The proxy has a
  // null target, so the answer reaches no one.
  spNobody.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(nullptr));
  LONG lId = 0;
  if (spModel) spModel->RequestRoomInfo(0, CComBSTR(L""), spNobody, &lId);
  UiLoop::Instance().PumpUntilIdle();
  return lId + 1;
}

int HallRequests() {
  int n = 0;
  // Other pages' module-list requests are left out; each comparison adds 1 or 0.
  for (auto& r : lx::plat::ModuleListRequests()) n += r.pageId == L"channel_video_hall";
  return n;
}

// Goes through four states of the mark: answer pending, answer failed, request refused at the
// call, and rooms already present. Just the last leaves the mark unset, since no request is made.
TEST_F(TheaterEntryTest, OnlyTheFirstEntryAsksForTheHallWhateverItsAnswer) {
  lx::plat::SetModuleListForcedResult(2, 5);
  MakeEntry();
  ASSERT_EQ(HallRequests(), 1);
  auto r = lx::plat::ModuleListRequests().back();
  EXPECT_EQ(r.emGetMethod, 2);
  EXPECT_EQ(r.pageContext, L"0");
  EXPECT_EQ(r.lModuleCount, 1);
  EXPECT_EQ(r.params, L"dwHallRoomId=1001");
  EXPECT_TRUE(CTheaterEntry::IsHallRequested());
  MakeEntry();
  EXPECT_EQ(HallRequests(), 1) << "the process-wide mark holds while the answer is out";
  UiLoop::Instance().PumpUntilIdle();  // the failed answer
  EXPECT_TRUE(CTheaterEntry::IsHallRequested()) << "a failed answer keeps the mark";
  MakeEntry();
  EXPECT_EQ(HallRequests(), 1);

  // Here the request call itself returns a failure, unlike the forced result above, which arrives
  // later as an answer.
  lx::plat::SetModuleListRequestResult(E_FAIL);
  CTheaterEntry::ResetHallRequested();
  MakeEntry();
  EXPECT_TRUE(CTheaterEntry::IsHallRequested()) << "the mark goes before the call, whatever it returns";
  lx::plat::SetModuleListRequestResult(S_OK);

  CTheaterEntry::ResetHallRequested();
  lx::plat::SetHallRoomList({L"1001"}, kFirstPage);
  const int nBefore = HallRequests();
  MakeEntry();
  EXPECT_EQ(HallRequests(), nBefore) << "a hall list with rooms is not asked for";
  EXPECT_FALSE(CTheaterEntry::IsHallRequested());
}

// The mark lives for the process, but a platform brought up again (the
// next test) has sent no hall request: its first entry asks again.
TEST_F(TheaterEntryTest, ANewPlatformsFirstEntryAsksForTheHallAgain) {
  MakeEntry();
  ASSERT_EQ(HallRequests(), 1);
  ASSERT_TRUE(CTheaterEntry::IsHallRequested()) << "the answer is still out";
  // Taking the fixture down and up inside the test stands for the next test. ResetHallRequested is
  // not called, so the mark has to read false because the platform is new.
  TearDown();
  SetUp();
  EXPECT_FALSE(CTheaterEntry::IsHallRequested());
  EXPECT_EQ(HallRequests(), 0);
  MakeEntry();
  EXPECT_EQ(HallRequests(), 1);
}

// The room sits on the second page. ShowEntry sends the paging request built from kFirstPage at
// once, while the panel stays hidden; the room information is asked for only when the answer has
// been pumped and 1001 is in the data.
TEST_F(TheaterEntryTest, ARoomOnALaterPageIsPagedToThenShownWithItsInformation) {
  lx::plat::SetHallRoomList({L"2001", L"2002"}, kFirstPage);
  lx::plat::SetHallPages({{kSecondPage, {L"1001"}}});
  CTheaterEntry* entry = MakeEntry();
  entry->ShowEntry(TRUE);
  EXPECT_TRUE(Hidden(m_panel)) << "hidden until the room is found";
  EXPECT_EQ(HallListModel::Contexts(), std::vector<std::wstring>{L"strPageContext=2|iPageType=0|59|1|hall_entry"});
  // Must come before the pump: the queued answer makes the entry read the hall data again, and the
  // new page has to be there by then.
  lx::plat::ApplyHallPage(0);  // the answer's data
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(lx::plat::RoomInfoRequests().size(), 1u);
  EXPECT_EQ(lx::plat::RoomInfoRequests()[0].lRoomNumber, 1001);
  EXPECT_EQ(lx::plat::RoomInfoRequests()[0].pageId, L"movie");
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(Hidden(m_panel));
  EXPECT_FALSE(Hidden(Get(ui::UIChannelPage::ExpandPanel)));
  EXPECT_TRUE(Hidden(Get(ui::UIChannelPage::CollapsePanel)));
  EXPECT_EQ(Text(Get(ui::UIChannelPage::roomName)), L"电影放映厅");
  UiLoop::Instance().Advance(5000);
  EXPECT_TRUE(Hidden(Get(ui::UIChannelPage::ExpandPanel))) << "collapsed after five seconds";
  EXPECT_FALSE(Hidden(Get(ui::UIChannelPage::CollapsePanel)));
}

// Each model numbers its own requests: the room information asked by a
// room-list answer may get that answer's id and is still shown.
TEST_F(TheaterEntryTest, TheRoomInformationIsShownWhenItsIdIsTheRoomListAnswersId) {
  lx::plat::SetHallRoomList({L"2001", L"2002"}, kFirstPage);
  lx::plat::SetHallPages({{kSecondPage, {L"1001"}}});
  const LONG lId = NextRoomInfoId();
  // The double increments before it answers, so the room-list request gets lId, and the
  // room-information request that follows gets lId from its own model. If lId is 7, both are 7.
  HallListModel::LastId() = lId - 1;
  CTheaterEntry* entry = MakeEntry();
  entry->ShowEntry(TRUE);
  lx::plat::ApplyHallPage(0);
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_FALSE(lx::plat::RoomInfoRequests().empty());
  EXPECT_EQ(lx::plat::RoomInfoRequests().back().lRoomNumber, 1001);
  EXPECT_EQ(lx::plat::RoomInfoRequests().back().lRequestId, lId);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_FALSE(Hidden(m_panel)) << "the room information's answer was taken";
  EXPECT_EQ(Text(Get(ui::UIChannelPage::roomName)), L"电影放映厅");
}

// ApplyHallPage is not called, so after the answer the hall data still give context 2, the one
// already asked for. Without the stop, each answer would set off the same request again, and the
// five pumps would record more than one.
TEST_F(TheaterEntryTest, PagingStopsOnAnUnchangedContextWhateverTheResult) {
  for (int result : {0, 1}) {
    SCOPED_TRACE(result);
    HallListModel::Contexts().clear();
    HallListModel::Result() = result;
    lx::plat::SetHallRoomList({L"2001"}, kFirstPage);
    CTheaterEntry* entry = MakeEntry();
    entry->ShowEntry(TRUE);
    for (int i = 0; i < 5; ++i) UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(HallListModel::Contexts().size(), 1u) << "the same page is not asked for again";
    EXPECT_TRUE(Hidden(m_panel));
  }
}

// The answer's result code is not looked at: what the data hold is read.
TEST_F(TheaterEntryTest, AFailedPageThatBroughtTheRoomIsReadAllTheSame) {
  // Only the result code differs from the successful paging case; the room is in the data when the
  // answer is read, so its information is still requested.
  HallListModel::Result() = 1;
  lx::plat::SetHallRoomList({L"2001", L"2002"}, kFirstPage);
  lx::plat::SetHallPages({{kSecondPage, {L"1001"}}});
  CTheaterEntry* entry = MakeEntry();
  entry->ShowEntry(TRUE);
  lx::plat::ApplyHallPage(0);
  UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(lx::plat::RoomInfoRequests().size(), 1u);
  EXPECT_EQ(lx::plat::RoomInfoRequests()[0].lRoomNumber, 1001);
}

// The next-page flag runs from "bHasNext" to the text's first "&": after
// another pair it reads as no next page.
TEST_F(TheaterEntryTest, TheNextPageFlagIsCutAtTheTextsFirstAmpersand) {
  // Contexts lists the requests expected from one ShowEntry; an empty list means the entry found
  // no page to ask for.
  struct Case {
    const char* name;
    const wchar_t* page;
    std::vector<std::wstring> contexts;
  };
  // In the second case the first ampersand is at index 17 and "bHasNext" starts at 18, so the flag
  // reads as no next page and nothing is sent. The third is cut the same way, at 3 against 4, but
  // its previous-page flag is true, so the entry goes back with context 0 and page type 1.
  const Case cases[] = {
      {"flag first", kFirstPage, {L"strPageContext=2|iPageType=0|59|1|hall_entry"}},
      {"flag after the previous-page flag", L"bPreHasNext=false&bHasNext=true&strPageContext=2&strPrePageContext=0",
       {}},
      {"flag after another pair, previous page", L"a=1&bHasNext=true&bPreHasNext=true&strPageContext=2&strPrePageContext=0",
       {L"strPrePageContext=0|iPageType=1|59|0|hall_entry"}},
      {"no next page", L"bHasNext=false&bPreHasNext=false&strPageContext=2&strPrePageContext=0", {}},
      {"no flag at all", L"bPreHasNext=false&strPageContext=2&strPrePageContext=0", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared on each pass because the record is shared by the entries of all cases.
    HallListModel::Contexts().clear();
    lx::plat::SetHallRoomList({L"2001"}, c.page);
    CTheaterEntry* entry = MakeEntry();
    entry->ShowEntry(TRUE);
    EXPECT_EQ(HallListModel::Contexts(), c.contexts);
  }
}

// The room id is read as wcstol reads the whole text; anything else is 0.
TEST_F(TheaterEntryTest, TheRoomNumberIsTheWholeTextAsWcstolReadsIt) {
  struct Case {
    const wchar_t* id;
    LONG expected;
  };
  // Leading blanks are skipped, but "1001 " and "12a" leave characters over and give 0. Values out
  // of range stop at the limits of a 32-bit LONG. The lowest is written as a subtraction because
  // 2147483648 does not fit an int before the minus sign applies.
  const Case cases[] = {
      {L"1001", 1001}, {L" 1001", 1001}, {L"-7", -7}, {L"1001 ", 0}, {L"12a", 0},
      {L"99999999999", 2147483647}, {L"-99999999999", -2147483647 - 1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    lx::plat::SetChannelAttribute(L"movie", L"TheaterRoomID", c.id);
    // The hall list holds the same text as the attribute, so the room is found even when its
    // number comes out as 0, and a request always shows the conversion.
    lx::plat::SetHallRoomList({c.id}, kFirstPage);
    const std::size_t nBefore = lx::plat::RoomInfoRequests().size();
    MakeEntry()->ShowEntry(TRUE);
    ASSERT_EQ(lx::plat::RoomInfoRequests().size(), nBefore + 1);
    EXPECT_EQ(lx::plat::RoomInfoRequests().back().lRoomNumber, c.expected);
  }
}

// The flag promises a next page but its context is empty, so there is nothing to ask with; the
// previous-page flag is false, so the entry does not turn back either.
TEST_F(TheaterEntryTest, AnEmptyNextContextEndsForwardPaging) {
  lx::plat::SetHallRoomList({L"2001"}, L"bHasNext=true&bPreHasNext=false&strPageContext=&strPrePageContext=0");
  CTheaterEntry* entry = MakeEntry();
  entry->ShowEntry(TRUE);
  EXPECT_TRUE(HallListModel::Contexts().empty());
}

TEST_F(TheaterEntryTest, ALongTitleScrollsTwoPixelsAStepAndAShortOneStays) {
  CTheaterEntry* entry = ShownEntry();
  IPwElement* first = Get(ui::UIChannelPage::PlayingVideoName);
  IPwElement* second = Get(ui::UIChannelPage::PlayingVideoName2);
  ASSERT_FALSE(Hidden(second)) << "the title is wider than its area";
  const POINT a0 = Pos(first), b0 = Pos(second);
  EXPECT_EQ(a0.x, 0);
  UiLoop::Instance().Advance(300);
  // Three steps of two pixels in 300 ms. The second copy moves by the same amount, which keeps the
  // gap between the two.
  EXPECT_EQ(Pos(first).x, -6);
  EXPECT_EQ(Pos(second).x, b0.x - 6);

  lx::plat::SetChannelAttribute(L"movie", L"Theater_title", L"短");
  lx::plat::SetTheaterRoomInfo(1001, L"电影放映厅", L"短");
  // The entry is collapsed and shown again to take the new title. Nothing is pumped before the
  // next check, so the second copy has to be hidden within these calls.
  entry->SetExpanded(FALSE);
  entry->ShowEntry(TRUE);
  EXPECT_TRUE(Hidden(second));
  // The resting position is read here and not assumed to be 0, so the check covers movement alone.
  const POINT still = Pos(first);
  UiLoop::Instance().Advance(300);
  EXPECT_EQ(Pos(first).x, still.x) << "a short title does not move";
}

TEST_F(TheaterEntryTest, TheMouseKeepsTheEntryOpenAndScrollingCollapsesIt) {
  CTheaterEntry* entry = ShownEntry();
  CComQIPtr<IPwEventSupporter> btn(Get(ui::UIChannelPage::EntryBtn));
  btn->FireEvent(4103, nullptr);  // over the expanded entry
  // Longer than the five seconds after which an entry left alone collapses, so staying open is due
  // to the event just fired.
  UiLoop::Instance().Advance(8000);
  EXPECT_FALSE(Hidden(Get(ui::UIChannelPage::ExpandPanel)));
  // Starts a full five seconds anew: at 4999 the entry is still open, and one more millisecond
  // closes it.
  btn->FireEvent(4104, nullptr);
  UiLoop::Instance().Advance(4999);
  EXPECT_FALSE(Hidden(Get(ui::UIChannelPage::ExpandPanel)));
  UiLoop::Instance().Advance(1);
  EXPECT_TRUE(Hidden(Get(ui::UIChannelPage::ExpandPanel)));

  CComQIPtr<IPwEventSupporter> collapsed(Get(ui::UIChannelPage::EntryBtn_2));
  const std::size_t nInfo = lx::plat::RoomInfoRequests().size();
  // On the collapsed button the same event expands the entry and asks for the room information
  // again, hence the count going up by one.
  collapsed->FireEvent(4103, nullptr);
  EXPECT_FALSE(Hidden(Get(ui::UIChannelPage::ExpandPanel)));
  EXPECT_EQ(lx::plat::RoomInfoRequests().size(), nInfo + 1);
  // The answer is taken in before the collapse, so it cannot arrive during the marquee check
  // below.
  UiLoop::Instance().PumpUntilIdle();  // its answer
  entry->SetExpanded(FALSE);
  EXPECT_TRUE(Hidden(Get(ui::UIChannelPage::ExpandPanel)));
  const POINT still = Pos(Get(ui::UIChannelPage::PlayingVideoName));
  UiLoop::Instance().Advance(500);
  EXPECT_EQ(Pos(Get(ui::UIChannelPage::PlayingVideoName)).x, still.x) << "the marquee stopped";
}

// Both ids contain characters that need escaping: in the command "10 01" becomes "10%2001" and
// "tv&x=1" becomes "tv%26x%3D1", while the statistics report keeps the page id as it is. The entry
// is never shown here; Init alone is enough for the click to work.
TEST_F(TheaterEntryTest, AClickReportsAndOpensTheRoomWithEncodedValues) {
  lx::plat::SetChannelAttribute(L"tv&x=1", L"TheaterRoomID", L"10 01");
  lx::plat::SetHallRoomList({L"10 01"}, kFirstPage);
  MakeEntry(L"tv&x=1");
  lx::plat::ClearOpenMivoCommands();
  CComQIPtr<IPwEventSupporter> btn(Get(ui::UIChannelPage::EntryBtn_2));
  btn->FireEvent(4099, nullptr);
  EXPECT_EQ(lx::plat::OpenMivoCommands(),
            std::vector<std::wstring>{L"mivo://sso/roomid=10%2001&channelname=tv%26x%3D1&openMovieTheaterPlayer=1"
                                      L"&SkipAD=1&fromChannelPage=1"});
  auto reports = lx::plat::StatisticReports();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().texts, (std::vector<std::wstring>{L"channel_list_page", L"tv&x=1", L"", L"点击放映厅引导",
                                                              L"click", L"放映厅引导曝光"}));
}

// SetUp gives a room id to "movie" only. The hall list is empty, which would make an entry with a
// room id ask for the hall, so the zero count comes from the missing id.
TEST_F(TheaterEntryTest, NoRoomIdNoEntryAndNoRequest) {
  CTheaterEntry* entry = MakeEntry(L"tv");
  entry->ShowEntry(TRUE);
  EXPECT_TRUE(Hidden(m_panel));
  EXPECT_EQ(HallRequests(), 0);
  EXPECT_TRUE(HallListModel::Contexts().empty());
  EXPECT_TRUE(lx::plat::RoomInfoRequests().empty());
}

}  // namespace
