// The focus-image controls: sizes, picture fits and the fade as tables; the
// carousel's entries and rows against their list (items without a picture
// skipped everywhere), late picture answers after a new list, the rotation
// and its hand-over to the card row on the virtual clock, the main player's
// topics, the card row's pages, titles and progress, the carousel's play and
// the teardown.
#include "FocusImages/FocusImageBingeWatchingControls.h"

#include <cairo.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "basalt/RkAssert.h"
#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/PictureService.h"
#include "dromel/TaskPool.h"
#include "dromel/WatchHistoryMgr.h"
#include "keylo/LoginService.h"
#include "ledger/CommonInfo.h"
#include "mivomain/VideoBriefWnd.h"
#include "pw/Pw.h"
#include "pw/PwInput.h"
#include "pw/PwSlots.h"
#include "pw/testing/PwTestDriver.h"
#include "scrivo/LogSink.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/ElementReporter.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "vantor/ObserverService.h"
#include "ContentColumns/ContentColumnSupport.h"
#include "Reports/SharedReportInstance.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "FocusImages/FocusGuessWatchingTemplate.h"
#include "StoreTesting/PictureFiles.h"
#include "StoreTesting/ElementReaders.h"

using lx::plat::UiLoop;
using lx::testing::MakeRecord;
using Controls = CFocusImageBingeWatchingControls;

using lx::testing::AlphaOf;
using lx::testing::BackgroundColorOf;
using lx::testing::FindIn;
using lx::testing::HiddenOrMissing;
using lx::testing::ListenerCount;
using lx::testing::MarginOf;
using lx::testing::TextColorOf;
using lx::testing::TextOf;
using lx::testing::WritePicture;

namespace {

// Copying into a std::wstring makes EXPECT_EQ compare the characters and print both sides. The
// copy is taken before the function returns, so a temporary CString can be passed in.
std::wstring W(const CString& s) { return s.GetString(); }

// A reporter that counts the calls naming no element (the host's own
// reporter refuses them and records nothing).
class NullElementCounter : public lx::com::TComObject<NullElementCounter, IElementReporter> {
 public:
  // Raised by Count for a call whose element is null. The poster test expects it to stay 0 when a
  // card has no click surface, a case the host's reporter would hide because it records nothing
  // for such calls.
  int nNullCalls = 0;
  STDMETHODIMP SetPageParam(IUnknown* e, BSTR, BSTR) override { return Count(e); }
  STDMETHODIMP SetPage(IUnknown* e, BSTR) override { return Count(e); }
  STDMETHODIMP SetElementParam(IUnknown* e, BSTR, BSTR) override { return Count(e); }
  STDMETHODIMP SetElementId(IUnknown* e, BSTR) override { return Count(e); }
  STDMETHODIMP SetElementMode(IUnknown* e, LONG) override { return Count(e); }
  STDMETHODIMP SetElementRootMode(IUnknown* e, LONG) override { return Count(e); }
  STDMETHODIMP SetElementIdentity(IUnknown* e, BSTR) override { return Count(e); }
  STDMETHODIMP SetElementSwitch(IUnknown* e, LONG) override { return Count(e); }
  // Takes no element, so there is nothing to count here.
  STDMETHODIMP ReportExposure(BSTR) override { return S_OK; }
// Stubs for the interface's numbered slots; without them the class would stay abstract and could
// not be created. The override makes the compiler refuse a number the interface does not declare,
// and the macro is undefined right after its last use.
#define LX_UNUSED_SLOT(n) \
  STDMETHODIMP Reserved##n() override { return E_NOTIMPL; }
  LX_UNUSED_SLOT(4) LX_UNUSED_SLOT(5) LX_UNUSED_SLOT(8) LX_UNUSED_SLOT(9) LX_UNUSED_SLOT(11) LX_UNUSED_SLOT(14)
  LX_UNUSED_SLOT(15) LX_UNUSED_SLOT(16) LX_UNUSED_SLOT(17) LX_UNUSED_SLOT(18) LX_UNUSED_SLOT(19) LX_UNUSED_SLOT(20)
  LX_UNUSED_SLOT(21) LX_UNUSED_SLOT(22) LX_UNUSED_SLOT(23) LX_UNUSED_SLOT(24) LX_UNUSED_SLOT(25) LX_UNUSED_SLOT(26)
  LX_UNUSED_SLOT(28) LX_UNUSED_SLOT(30) LX_UNUSED_SLOT(31) LX_UNUSED_SLOT(33) LX_UNUSED_SLOT(34) LX_UNUSED_SLOT(35)
  LX_UNUSED_SLOT(36) LX_UNUSED_SLOT(37)
#undef LX_UNUSED_SLOT
  STDMETHODIMP GetTrackingUserId(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTrackingAppStartTime(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTrackingCtime(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP GetTabExperimentId(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP GetWifiMac(BSTR*) override { return E_NOTIMPL; }
  STDMETHODIMP GetWifiSsid(BSTR*) override { return E_NOTIMPL; }

 private:
  // The setters above all end here. An element gives S_OK without being recorded; a null one is
  // counted and answered with E_POINTER, so a caller that checks the result sees the refusal too.
  HRESULT Count(IUnknown* e) {
    if (e) return S_OK;
    ++nNullCalls;
    return E_POINTER;
  }
};

// Gives an empty text both for a null image and for one that has no source, so the tests read
// empty as "no picture". The null check on the string is needed because a std::wstring may not be
// built from a null pointer.
std::wstring Source(ILxImageStatic* p) {
  CComBSTR s;
  if (p) p->GetSource(&s);
  return s.m_str ? s.m_str : L"";
}

// Asks the element for its scroll interface and reads the horizontal position. An element that is
// null or no scroll view gives 0, the same as a row at its start.
LONG ScrollX(IPwElement* p) {
  CComQIPtr<IPwScrollView> sv(p);
  POINT pt{};
  if (sv) sv->GetScrollPos(&pt);
  return pt.x;
}

// Collects the fourth text of the six-text reports, in the order they were sent. In such a report
// the texts before it are the page kind, the page id and the entry name, and the one after it is
// the action, as the chase-tab test spells out. Typed reports are left out.
std::vector<std::wstring> UserActionLabels() {
  std::vector<std::wstring> out;
  for (const auto& r : lx::plat::StatisticReports())
    if (r.kind != lx::plat::StatisticReport::Typed && r.texts.size() == 6) out.push_back(r.texts[3]);
  return out;
}

// Counts the texts that begin with the prefix: rfind from position 0 can match nowhere but at the
// start. So "Show g0" counts the recorded "Show g0 57" whatever its last number, and a mere
// occurrence further along in a text does not count.
int Count(const std::vector<std::wstring>& v, const std::wstring& prefix) {
  int n = 0;
  for (const auto& s : v) n += s.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

// A page that is shown, records its brief window and answers its id.
class CFocusPage : public lx::testing::CContentPageDouble {
 public:
  explicit CFocusPage(const wchar_t* szId) : CContentPageDouble(szId) {}
  BOOL IsPageVisible() override { return bShown ? TRUE : FALSE; }
  void OnShowVideoBriefWnd(IPwElement*, IRkData* pItem, const CString&, int nKind, IVideoBriefWndCallback*,
                           int) override {
    // Written as "Show", the item's cid and the kind: card 0 gives "Show g0 57". A null item
    // leaves the cid empty, which keeps two blanks between the words.
    calls.push_back(L"Show " + (pItem ? rk_record_cid(pItem) : std::wstring()) + L" " + std::to_wstring(nKind));
  }
  void CloseVideoBriefWnd(int nFlag, int nKind) override {
    // Both numbers go into the text, but the tests count these lines by the prefix "Close", so
    // they check how many windows were closed and not with which flag.
    calls.push_back(L"Close " + std::to_wstring(nFlag) + L" " + std::to_wstring(nKind));
  }
  // Reads the cid straight from the record, with an empty text where the field is absent. The
  // pointer itself is not checked: OnShowVideoBriefWnd tests it first, and other callers must pass
  // a real item.
  static std::wstring rk_record_cid(IRkData* p) {
    CComBSTR s;
    p->GetString(L"cid", &s);
    return s.m_str ? s.m_str : L"";
  }
  // What IsPageVisible answers. A test that clears it plays a hidden page; clearing it does not
  // tell the controls anything, so a test that needs the change itself also calls
  // OnSwitchChannelPage.
  bool bShown = true;
  std::vector<std::wstring> calls;
};

// Stands in for the column that owns the controls. It notes reload requests instead of carrying
// them out, so a test sees that a reload was asked for while the controls keep the list they have.
class CFocusColumn : public lx::testing::CContentColumnDouble {
 public:
  CFocusColumn() : CContentColumnDouble(76) {}
  CString GetColumnName() override { return L"focus"; }
  // Keeps the index and drops the data and the flag. The retry tests expect exactly one entry, -1.
  BOOL ReloadColumnData(int nIndex, IRkData* pData, BOOL b) override {
    reloads.push_back(nIndex);
    return TRUE;
  }
  // Counted apart from ReloadColumnData, so that the login test can show that neither way of
  // asking for a reload was used.
  void OnCycleImageColumnShown() override { ++nShownReloads; }
  std::vector<int> reloads;
  int nShownReloads = 0;
};

// Answers the controls' questions about the panel around them with fixed values: empty rectangles
// and no reserved values. What a test can change is whether an element lies in the visible area.
class CProvider : public IColumnPanelInformationProvider {
 public:
  RECT GetScrollPanelRect() override { return {}; }
  RECT GetScrollViewRect() override { return {}; }
  BOOL IsElementInVisibleArea(IPwElement*) override { return bVisible ? TRUE : FALSE; }
  // An empty weak pointer: locking it gives null, so the controls run here without a shared
  // template manager.
  std::weak_ptr<CMovieTemplateManager> GetMovieTemplateManager() override { return {}; }
  int GetReservedValue1() override { return 0; }
  int GetReservedValue2() override { return 0; }
  BOOL QueryColumnPanelIsInVisibleArea() override { return TRUE; }
  // One answer for whichever element is asked about. The brief-window test clears it to put the
  // card area out of view.
  bool bVisible = true;
};

// Each test builds its lists with CycleList and GuessList, hands them to Make, then drives the
// result by the clock, by events sent to OnPwEvent or by topics. The controls get raw pointers to
// the page, column and provider held here, so those must live longer than the controls; TearDown
// sees to that by destroying the controls first.
class FocusControlsTest : public lx::testing::ContentColumnFixture {
 protected:
  // The base fixture comes first. The services, reports, commands and login state used here live
  // outside the fixture, so they are cleared before a test reads them; otherwise counts such as
  // "one command" would include what an earlier test left.
  void SetUp() override {
    ContentColumnFixture::SetUp();
    lx::plat::RegisterPicDownloadService();
    lx::plat::ResetPictureService();
    lx::plat::RegisterWatchHistoryMgr();
    lx::plat::ResetWatchHistoryMgr();
    lx::plat::ResetVideoBriefWnd();
    lx::plat::ClearStatisticReports();
    lx::plat::ClearOpenMivoCommands();
    lx::plat::SetLoginState(0, false);
    // These values are the field names CycleList writes into its items: cid, vid and pic_url. A
    // list built with other field names would need matching entries here.
    for (const wchar_t* key : {L"cid", L"vid"}) business::SetCommonInfo(key, key);
    business::SetCommonInfo(L"pic_url_cms", L"pic_url");
    // The key ends in an entry name. A carousel list made with "hide_focus" therefore binds a
    // module without head titles, which opens on the carousel; lists under "kids_focus" keep the
    // titles and open on the card face.
    business::SetCommonInfo(L"HideEveryoneTitle&type=&template=&cname=hide_focus", L"1");
    // The process id keeps two test processes running at once out of each other's pictures. Within
    // one process the path is the same from test to test, which works because TearDown removes the
    // folder.
    m_dir = std::filesystem::temp_directory_path() / ("lx_focus_controls_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    // Files p0 to p29 cover the longest list used, 25 items. Their 1000 x 500 size is what the
    // expected sizes are worked from: 600 x 300 at the 0.6 scale of four columns, 780 x 390 for
    // the centre crop.
    for (int i = 0; i < 30; ++i) WritePicture(m_dir, "p" + std::to_string(i) + ".png", 1000, 500);
    WritePicture(m_dir, "450", 270, 380);
    lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
    // The same host as in the cover addresses GuessList writes to new_pic_vt.
    lx::plat::SetConfigValue(lx::plat::kConfigKindClient, L"FocusGuess", L"VerticalCoverHost", L"pic.test");
    // The pointer far from the column: nothing blocks the rotation.
    SetCursorPos(5000, 5000);
  }
  void TearDown() override {
    // Destroy comes before the pointer is dropped, while the wrapper, the page and the lists still
    // exist. Tests that already reset the pointer are skipped by the check; a test that called
    // Destroy itself but kept the pointer reaches it a second time here, so Destroy has to bear
    // being repeated.
    if (m_spControls) m_spControls->Destroy();
    m_spControls.reset();
    m_spWrapper.Release();
    // The lists' parents go after the controls that were bound to those lists.
    m_entries.clear();
    std::filesystem::remove_all(m_dir);
    ContentColumnFixture::TearDown();
  }

  // A carousel list of n items under an entry named szEname; items listed
  // in noPicture have no picture, those in withLid a lid "l<id>".
  CComPtr<IRkData> CycleList(int n, const wchar_t* szEname = L"kids_focus", const wchar_t* szPrefix = L"a",
                                    std::vector<int> noPicture = {}, std::vector<int> withLid = {}) {
    CComPtr<IRkData> spEntry = MakeRecord(nullptr, {{L"strEname", szEname}});
    m_entries.push_back(spEntry);  // a list's parent lives as long as the module
    CComPtr<IRkData> spList = MakeRecord(spEntry);
    for (int i = 0; i < n; ++i) {
      // With prefix "a", item 3 becomes cid "ca3", vid "va3" and title "Ta3：Sa3"; the full-width
      // colon is where a row splits title from subtitle. A second list with another prefix thus
      // has other ids and titles. The picture address uses the bare number, so lists with
      // different prefixes still share their pictures.
      const std::wstring id = szPrefix + std::to_wstring(i);
      CComPtr<IRkData> spItem = MakeRecord(spList, {{L"cid", (L"c" + id).c_str()},
                                                    {L"vid", (L"v" + id).c_str()},
                                                    {L"title", (L"T" + id + L"：S" + id).c_str()},
                                                    {L"rgb", L"#336699"}});
      // An item listed in noPicture does not get the field at all, rather than an empty one. Its
      // number stays used up, so the items after it keep their own ids and pictures.
      if (std::find(noPicture.begin(), noPicture.end(), i) == noPicture.end())
        spItem->SetString(L"pic_url", (L"https://pic.test/p" + std::to_wstring(i) + L".png").c_str());
      if (std::find(withLid.begin(), withLid.end(), i) != withLid.end())
        spItem->SetString(L"lid", (L"l" + id).c_str());
    }
    return spList;
  }
  // A guess list of n items; those in withLid have a lid "lg<id>".
  CComPtr<IRkData> GuessList(int n, std::vector<int> withLid = {}) {
    // The cards' items: cid "g3", vid "gv3" and title "card3" for the fourth. Watch records are
    // set under these same ids. The id also stands between slashes in the cover address, which
    // lets a test tell from a request which card asked.
    CComPtr<IRkData> spEntry = MakeRecord(nullptr, {{L"strEname", L"kids_guess"}});
    m_entries.push_back(spEntry);
    CComPtr<IRkData> spList = MakeRecord(spEntry);
    for (int i = 0; i < n; ++i) {
      const std::wstring id = std::to_wstring(i);
      CComPtr<IRkData> spItem =
          MakeRecord(spList, {{L"cid", (L"g" + id).c_str()},
                              {L"vid", (L"gv" + id).c_str()},
                              {L"title", (L"card" + id).c_str()},
                              {L"new_pic_vt", (L"https://pic.test/vcover_vt_pic/0/g" + id + L"/0").c_str()}});
      if (std::find(withLid.begin(), withLid.end(), i) != withLid.end())
        spItem->SetString(L"lid", (L"lg" + id).c_str());
    }
    return spList;
  }

  // The controls stand in their column's wrapper, as wide as n columns less
  // the column's 20 px edges and as high as their root, as the column lays it.
  Controls* Make(int n, IRkData* pCycle, IRkData* pGuess, const CString& strParams = CString()) {
    // One wrapper serves every Make of a test and is only resized for the new column count. The
    // checks are EXPECT and not ASSERT because a function that returns a value cannot use the
    // ASSERT macros.
    if (!m_spWrapper) {
      EXPECT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &m_spWrapper.p)));
      EXPECT_TRUE(SUCCEEDED(m_spWrapper->Create(m_spStack, nullptr)));
    }
    // Four columns give 4 * 200 - 20 = 780 by 261, the root size that the centre-crop numbers use;
    // eight give 1580 by 400.
    m_spWrapper->SetSize(n * 200 - 20, focus_images::FocusSizesFor(n).nHeight);
    // Replaces the fixture's hold on the controls of an earlier Make. A pointer returned by that
    // earlier call must not be used any more.
    m_spControls = std::make_shared<Controls>();
    m_spControls->SetStag(L"stag76");
    EXPECT_EQ(m_spControls->CreateFrame(m_spWrapper, &m_page, &m_column, &m_provider, n), TRUE);
    // Without a carousel list just the frame is built. Tests that make an element creation fail
    // use this, so that the failure count begins at the first reset and not within CreateFrame.
    if (pCycle) {
      EXPECT_EQ(m_spControls->ResetChannelList(pCycle, pGuess, strParams, n, &m_page, &m_column, &m_provider, FALSE),
          TRUE);
    }
    // The first pictures have been answered and the tree is laid out when the test gets the
    // controls. The rotation's clock has not moved, so the first step is still a full 5000 ms
    // away.
    Settle();
    return m_spControls.get();
  }
  // The order matters: work on the pool finishes first and may leave results for the UI loop, the
  // loop then delivers them, and the layout takes in what they changed. The virtual clock stays
  // where it is, so no rotation step or fade tick falls due by this.
  static void Settle() {
    lx::plat::WaitAllIdle();
    UiLoop::Instance().PumpUntilIdle();
    lx::plat::PwLayoutNow();
  }
  // Moves the virtual clock, which runs the timers due in that time, then lays out so that sizes
  // and positions read afterwards are current. It does not wait for the pool: a test that reads a
  // decoded picture calls Settle as well.
  static void Advance(int ms) {
    UiLoop::Instance().Advance(ms);
    lx::plat::PwLayoutNow();
  }
  IPwElement* Named(const wchar_t* szName) const { return FindIn(m_spControls->GetRoot(), szName); }
  // A card that does not exist gives "?", which differs from a card whose description is empty.
  std::wstring CardDesc(int i) const {
    CFocusGuessWatchingTemplate* p = m_spControls->GetCard(i);
    return p ? TextOf(FindIn(p->GetRootElement(), L"FocusGuessDesc")) : L"?";
  }
  // The carousel's current row as its title text shows it.
  int MarkedRow() const {
    int marked = -1;
    for (int i = 0; i < m_spControls->GetTitleCount(); ++i)
      if (TextColorOf(m_spControls->GetTitle(i)->pTitleText) == 0xFFFF4D34) marked = marked == -1 ? i : -2;
    return marked;
  }

  std::filesystem::path m_dir;
  // The id "kids" is the tab these controls belong to: it is matched against the tab topics and
  // appears in the reports and the poster attributes.
  CFocusPage m_page{L"kids"};
  CFocusColumn m_column;
  CProvider m_provider;
  // Shared because the controls are held this way in Make; the raw pointer Make returns is valid
  // as long as this holds them, also after Destroy.
  std::shared_ptr<Controls> m_spControls;
  CComPtr<IPwElement> m_spWrapper;
  // Keeps each list's parent record until TearDown, since the lists alone are handed back to the
  // test.
  std::vector<CComPtr<IRkData>> m_entries;
};

}  // namespace

TEST(FocusImageBingeWatchingHelpers, ParamValues) {
  struct Row {
    const wchar_t* text;
    const wchar_t* key;
    const wchar_t* value;
  };
  // The key is passed with its "=". The value runs to the next "&" or to the end, and of two equal
  // keys the first counts: "FocusTitle=a&FocusTitle=b" gives "a". An absent key, an empty key and
  // an empty value all give an empty text, so a caller cannot tell them apart.
  const Row rows[] = {
      {L"a=1&FocusTitle=xyz&b=2", L"FocusTitle=", L"xyz"},
      {L"a=1&GuessTitleLogin=xyz&b=2", L"GuessTitleLogin=", L"xyz"},
      {L"GuessTitleLogout=&a=1", L"GuessTitleLogout=", L""},
      {L"a=1&FocusTitle=", L"FocusTitle=", L""},
      {L"FocusTitle=少儿：精选", L"FocusTitle=", L"少儿：精选"},
      {L"FocusTitle=a&FocusTitle=b", L"FocusTitle=", L"a"},
      {L"a=1&b=2", L"FocusTitle=", L""},
      {L"a=1&b=2", L"", L""},
      {L"", L"FocusTitle=", L""},
  };
  for (const Row& r : rows)
    EXPECT_EQ(std::wstring(CFocusImageBingeWatchingControls::GetParamValue(r.text, r.key).GetString()), r.value) << r.text << " " << r.key;
}

TEST(FocusImageBingeWatchingHelpers, HexColours) {
  struct Row {
    const wchar_t* text;
    int value;
  };
  // A leading blank, "#" or "0x" is passed over and reading ends at the first letter that is no
  // hex digit: "#12zz" gives 0x12. With no digits the result is 0. Eight digits fill the top byte
  // too, hence the cast to int. In the last row the closing "#" counts as a zero digit and shifts
  // the value by four bits.
  const Row rows[] = {
      {L"#1A2B3C", 0x1A2B3C}, {L"0x1a2b3c", 0x1A2B3C}, {L"1a2b3c", 0x1A2B3C}, {L"#ffffff", 0xFFFFFF},
      {L"#FF000000", static_cast<int>(0xFF000000u)}, {L"", 0}, {L"#", 0}, {L"zz", 0},
      {L"#12zz", 0x12}, {L" #0a", 0x0A}, {L"#1A2B3C#", 0x1A2B3C0},
  };
  for (const Row& r : rows) EXPECT_EQ(CFocusImageBingeWatchingControls::ParseHexColor(r.text), r.value) << r.text;
}

// The columns are tied together. The shown rows are (height - allowance - head) / row height, cut
// to a whole number: six columns give (310 - 15 - 87) / 26 = 8 and, without a head, 295 / 26 = 11.
// From four to seven columns strip and picture add up to the root's width, as 230 + 550 = 780.
// Change one figure and its partners must be checked.
TEST(FocusImageSizesTest, TablesByColumnCount) {
  struct Row {
    int n, W, R, P, H, A, large, small, shownWithHead87, shownNoHead;
  };
  const Row rows[] = {{4, 230, 24, 6, 261, 550, 12, 9, 7, 10},   {5, 230, 24, 6, 261, 750, 12, 9, 7, 10},
                      {6, 250, 26, 15, 310, 930, 12, 9, 8, 11},  {7, 250, 32, 25, 400, 1130, 14, 11, 9, 11},
                      {8, 270, 32, 25, 400, 1330, 14, 11, 9, 11}, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                      {9, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  for (const Row& r : rows) {
    // Column counts outside 4 to 8 give zeros everywhere, and the row count is 0 as well, although
    // the row height it would be divided by is 0.
    SCOPED_TRACE(r.n);
    const focus_images::FocusSizes s = focus_images::FocusSizesFor(r.n);
    EXPECT_EQ(s.nStripWidth, r.W);
    EXPECT_EQ(s.nRowHeight, r.R);
    EXPECT_EQ(s.nAllowance, r.P);
    EXPECT_EQ(s.nHeight, r.H);
    EXPECT_EQ(s.nPictureWidth, r.A);
    EXPECT_EQ(s.nLargeFont, r.large);
    EXPECT_EQ(s.nSmallFont, r.small);
    EXPECT_EQ(focus_images::ShownTitleRows(r.n, 87), r.shownWithHead87);
    EXPECT_EQ(focus_images::ShownTitleRows(r.n, 0), r.shownNoHead);
  }
}

TEST(FocusImageSizesTest, PictureFitsAndBackdropColours) {
  struct Fit {
    int n;
    SIZE natural;
    bool bSized;
    SIZE size;
    RECT margins;
  };
  // The scale depends on the column count: 0.6 at four and five columns, 0.75 at six, 0.8 at seven
  // and 1.0 at eight, so 1000 x 500 becomes 750 x 375 at six. Negative margins push the picture
  // past the left and top edge. An unknown column count or a picture without width is left
  // unsized.
  const Fit fits[] = {{4, {1000, 500}, true, {600, 300}, {-140, -44, 0, 0}},
                      {5, {1000, 500}, true, {600, 300}, {-36, -44, 0, 0}},
                      {6, {1000, 500}, true, {750, 375}, {-48, -62, 0, 0}},
                      {7, {1000, 500}, true, {800, 400}, {-80, -32, 0, 0}},
                      {8, {1000, 500}, true, {1000, 500}, {-80, -90, 0, 0}},
                      {3, {1000, 500}, false, {0, 0}, {0, 0, 0, 0}},
                      {9, {1000, 500}, false, {0, 0}, {0, 0, 0, 0}},
                      {4, {0, 500}, false, {0, 0}, {0, 0, 0, 0}}};
  for (const Fit& f : fits) {
    SCOPED_TRACE(f.n);
    const focus_images::PictureFit fit = focus_images::ConfiguredPictureFit(f.natural, f.n);
    EXPECT_EQ(fit.bSized, f.bSized);
    EXPECT_EQ(fit.size.cx, f.size.cx);
    EXPECT_EQ(fit.size.cy, f.size.cy);
    // Left and top are compared; the right and bottom figures in the table are not looked at.
    EXPECT_EQ(fit.margins.left, f.margins.left);
    EXPECT_EQ(fit.margins.top, f.margins.top);
  }
  // Centre crop in a 780 x 261 root: 1600/500 = 3 > 2 fits the height,
  // 1000/500 = 2 (not above 2) the width.
  const focus_images::PictureFit wide = focus_images::CenterCropPictureFit({1600, 500}, {780, 261});
  // Fitted to the height of 261, the width is 261 * 1600 / 500 = 835.2, cut to 835. That is wider
  // than the 780 root, so the sides are what gets cropped.
  EXPECT_EQ(wide.size.cx, 835);
  EXPECT_EQ(wide.size.cy, 261);
  // Fitted to the width of 780, the height is 780 * 500 / 1000 = 390. It exceeds 261, so top and
  // bottom are cropped.
  const focus_images::PictureFit even = focus_images::CenterCropPictureFit({1000, 500}, {780, 261});
  EXPECT_EQ(even.size.cx, 780);
  EXPECT_EQ(even.size.cy, 390);
  // A root without width, as before its first layout, gives no fit instead of a division by zero.
  EXPECT_FALSE(focus_images::CenterCropPictureFit({1000, 500}, {0, 261}).bSized);

  // A real picture takes the item's colour with the top byte set to FF, since the item holds no
  // alpha. The default picture and an empty path take the neutral colour, whatever the item's own
  // colour is.
  EXPECT_EQ(focus_images::BackdropColor(L"/tmp/a.png", 0x336699), 0xFF336699u);
  EXPECT_EQ(focus_images::BackdropColor(L"@lumenkitres:VideoStorePanel\\defaultpic_CycleImage.svg", 0x336699),
            0xFF29292Fu);
  EXPECT_EQ(focus_images::BackdropColor(L"", 0x336699), 0xFF29292Fu);
}

TEST(FocusImageSizesTest, FadeStepsBy15UpTo255) {
  std::vector<int> seen;
  // The loop ends at 255 and nowhere else, so a step that stopped short of it would hang the test.
  // From 0 it takes 255 / 15 = 17 steps; at one step per 10 ms the fade lasts about 170 ms, which
  // is why other tests allow 1000 ms for it.
  for (int a = 0; a < 255;) {
    a = focus_images::NextFadeAlpha(a);
    seen.push_back(a);
  }
  ASSERT_EQ(seen.size(), 17u);
  for (size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i], 15 * static_cast<int>(i + 1));
  EXPECT_EQ(seen.back(), 255);
}

TEST_F(FocusControlsTest, EntriesAndRowsFollowTheListAndSkipItemsWithoutPicture) {
  // 25 items, item 2 without a picture: the first 18 items less item 2.
  Controls* c = Make(4, CycleList(25, L"kids_focus", L"a", {2}), GuessList(4));
  ASSERT_EQ(c->GetEntryCount(), 17);
  ASSERT_EQ(c->GetTitleCount(), 17);
  // nListIndex is the item's place in the list and not the row's number: row 2 stands for item 3,
  // because item 2 was skipped. Code that goes from a row to its item must use it.
  const int expectedList[] = {0, 1, 3, 4, 5};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Controls::TitleRecord* r = c->GetTitle(i);
    EXPECT_EQ(r->nListIndex, expectedList[i]);
    const std::wstring id = L"a" + std::to_wstring(expectedList[i]);
    EXPECT_EQ(W(r->strTitle), L"T" + id);
    EXPECT_EQ(W(r->strSubtitle), L"S" + id);
    EXPECT_EQ(TextOf(r->pTitleText), L"T" + id);
    // The row shows the title split at the full-width colon, while the tooltip keeps the text
    // whole.
    CComBSTR tip;
    r->pButton->GetToolTip(&tip);
    EXPECT_EQ(std::wstring(tip.m_str), L"T" + id + L"：S" + id);
    EXPECT_EQ(r->nRgb, 0x336699);
  }
  EXPECT_EQ(c->GetTitle(16)->nListIndex, 17) << "items from 18 on are never shown";
  // Each picture lets its pixels go once cached and keeps its decode
  // rectangle (0, 0, 5, 0).
  for (int i : {0, 16}) {
    ILxImageStatic* pImage = c->GetEntry(i)->pImage;
    BOOL bFree = FALSE;
    pImage->GetFreePixelsWhenCached(&bFree);
    EXPECT_TRUE(bFree) << i;
    RECT rc{};
    pImage->GetDecodeRect(&rc);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 5);
    EXPECT_EQ(rc.bottom, 0);
  }
  LONG rows = 0;
  Named(L"FocusImageTitleStackPanel")->GetChildCount(&rows);
  EXPECT_EQ(rows, 17);

  // A shorter list takes the surplus out of the tree with their events.
  CComPtr<IPwElement> spLastButton = c->GetTitle(16)->pButton;
  CComPtr<ILxImageStatic> spLastImage = c->GetEntry(16)->pImage;
  ASSERT_TRUE(c->ResetChannelList(CycleList(10, L"kids_focus", L"b"), GuessList(4), CString(), 4, &m_page, &m_column,
                                  &m_provider, FALSE));
  EXPECT_EQ(c->GetEntryCount(), 10);
  EXPECT_EQ(c->GetTitleCount(), 10);
  EXPECT_EQ(W(c->GetTitle(9)->strTitle), L"Tb9");
  // A listener left on a removed element would still send its events to the controls for a row
  // that no longer exists.
  EXPECT_EQ(ListenerCount(spLastButton, 4103), 0);
  EXPECT_EQ(ListenerCount(spLastImage, 4099), 0);
  CComPtr<IPwElement> spParent;
  spLastButton->GetParent(&spParent);
  EXPECT_FALSE(spParent);
  Named(L"FocusImageTitleStackPanel")->GetChildCount(&rows);
  EXPECT_EQ(rows, 10);
  // A longer one adds the missing items.
  ASSERT_TRUE(c->ResetChannelList(CycleList(12, L"kids_focus", L"d"), GuessList(4), CString(), 4, &m_page, &m_column,
                                  &m_provider, FALSE));
  EXPECT_EQ(c->GetEntryCount(), 12);
  EXPECT_EQ(W(c->GetTitle(11)->strTitle), L"Td11");
  EXPECT_EQ(c->GetTitle(11)->nListIndex, 11);
}

// An item whose title row cannot be made gets no picture either: hovering a
// row shows the picture of that row's own item.
TEST_F(FocusControlsTest, AnItemWhoseRowCannotBeMadeGetsNoPictureEither) {
  struct Case {
    const char* what;
    REFIID kind;
  };
  const Case cases[] = {{"row button", __uuidof(IPwButton)}, {"row text", __uuidof(IPwStatic)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Built without lists, so that creations are counted from the start of the reset below.
    Controls* c = Make(4, nullptr, nullptr);
    // The second row's element fails (no head titles: the module hides them).
    lx::plat::PwFailCreate(k.kind, __uuidof(IPwButton) == k.kind ? 1 : 2);
    ASSERT_TRUE(c->ResetChannelList(CycleList(4, L"hide_focus"), GuessList(2), L"", 4, &m_page, &m_column, &m_provider,
                                    FALSE));
    lx::plat::PwResetCreateFailures();
    Settle();
    ASSERT_EQ(c->GetTitleCount(), 3);
    EXPECT_EQ(c->GetEntryCount(), 3);
    const std::wstring titles[] = {L"Ta0", L"Ta2", L"Ta3"};
    const std::wstring pictures[] = {L"p0.png", L"p2.png", L"p3.png"};
    // The carousel alone opens on row 0, so the rows are taken from the last to the first: that
    // way the first hover is a real switch as well.
    for (int i = 2; i >= 0; --i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(W(c->GetTitle(i)->strTitle), titles[i]);
      // Throughout these tests 4103 is sent for the pointer coming onto an element and 4099 for a
      // click on it, or for a picture's own event.
      c->OnPwEvent(4103, c->GetTitle(i)->pButton, nullptr);
      Settle();
      ASSERT_EQ(c->GetCurrentIndex(), i);
      // Row 1 must show p2.png: if the dropped item had left its picture behind, the rows after it
      // would show the picture of the item before theirs.
      EXPECT_NE(Source(c->GetEntry(i)->pImage).find(pictures[i]), std::wstring::npos)
          << Source(c->GetEntry(i)->pImage);
    }
  }
}

TEST_F(FocusControlsTest, ALateAnswerForThePreviousListIsNotPutOnTheNewItem) {
  Controls* c = Make(4, CycleList(3, L"kids_focus", L"a"), GuessList(2));
  // Item 1's picture comes late; a new list of the same length arrives first.
  lx::plat::SetPictureDelay(L"https://pic.test/p1.png", 3000);
  Advance(5000);  // card face -> item 0
  Advance(5000);  // item 1: its request waits
  ASSERT_EQ(c->GetCurrentIndex(), 1);
  ASSERT_TRUE(c->ResetChannelList(CycleList(3, L"kids_focus", L"z", {}), GuessList(2), CString(), 4, &m_page,
                                  &m_column, &m_provider, FALSE));
  // The new list's item 1 has another picture address.
  CComPtr<IRkData> spNew = c->GetTitle(1)->spItem;
  spNew->SetString(L"pic_url", L"https://pic.test/p7.png");
  // Takes the clock past the moment the old request is answered.
  Advance(3000);
  Settle();
  // The answer for the previous item 1 (p1) must not land on entry 1.
  EXPECT_EQ(Source(c->GetEntry(1)->pImage).find(L"p1.png"), std::wstring::npos) << Source(c->GetEntry(1)->pImage);
  // The entry still takes an answer of its own item.
  Advance(5000);  // item 2
  Advance(5000);  // card face
  Advance(5000);  // item 0
  Advance(5000);  // item 1 again, p7 now
  Settle();
  EXPECT_NE(Source(c->GetEntry(1)->pImage).find(L"p7.png"), std::wstring::npos) << Source(c->GetEntry(1)->pImage);
}

TEST_F(FocusControlsTest, OnlyAPictureAnsweredAtOnceIsNotedOnItsItem) {
  Controls* c = Make(4, CycleList(3, L"kids_focus", L"a"), GuessList(2));
  // Reads the field from the item's record, not the source of the image element. The two differ
  // here: after the late answer the element has its picture and the record has no path.
  const auto imagePath = [&](int i) {
    CComBSTR s;
    c->GetTitle(i)->spItem->GetString(L"ImagePath", &s);
    return std::wstring(s.m_str ? s.m_str : L"");
  };
  lx::plat::SetPictureDelay(L"https://pic.test/p1.png", 3000);
  Advance(5000);  // card face -> item 0
  Advance(5000);  // item 1: its request waits
  Advance(3000);
  Settle();
  // The late answer is put up; the item is left as it was.
  EXPECT_NE(Source(c->GetEntry(1)->pImage).find(L"p1.png"), std::wstring::npos) << Source(c->GetEntry(1)->pImage);
  EXPECT_EQ(imagePath(1), L"");
  // Shown again, the picture is at hand at once and noted on the item.
  Advance(5000);  // item 2
  Advance(5000);  // card face
  Advance(5000);  // item 0
  Advance(5000);  // item 1
  Settle();
  EXPECT_NE(imagePath(1).find(L"p1.png"), std::wstring::npos) << imagePath(1);
}

TEST_F(FocusControlsTest, RotationShowsTheShownRowsThenTheCardsThenItemZero) {
  Controls* c = Make(4, CycleList(12), GuessList(4));
  // The head titles take 87 units: (261 - 6 - 87) / 24 = 7 rows shown.
  ASSERT_EQ(c->GetCycleShowCount(), 7);
  // All twelve rows are in the tree, but rows 7 to 11 are hidden. The rotation has to keep to the
  // shown ones, or it would stop on an item whose title cannot be seen.
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    CComPtr<IPwElement> spRow;
    Named(L"FocusImageTitleStackPanel")->GetChildAt(i, &spRow);
    EXPECT_EQ(HiddenOrMissing(spRow), i >= 7);
  }
  // It opens on the card face.
  EXPECT_FALSE(c->IsFocusPanelActive());
  EXPECT_FALSE(HiddenOrMissing(Named(L"GuessImageWrapper")));
  EXPECT_TRUE(HiddenOrMissing(Named(L"FocusImageWrapper")));
  EXPECT_EQ(BackgroundColorOf(Named(L"FocusTitleWrapper")), 0xFF1F1F1Fu);
  // Advancing by 4999 and then by 1 pins the period to exactly 5000 ms; a period shorter or longer
  // by one would fail one of the two checks.
  Advance(4999);
  EXPECT_FALSE(c->IsFocusPanelActive());
  Advance(1);
  EXPECT_TRUE(c->IsFocusPanelActive());
  EXPECT_EQ(c->GetCurrentIndex(), 0);
  EXPECT_EQ(MarkedRow(), 0);
  EXPECT_EQ(BackgroundColorOf(Named(L"FocusTitleWrapper")), 0x99000000u);
  // Together with the card face, a full round is eight steps: rows 0 to 6, then the cards, 40
  // seconds in all.
  for (int i = 1; i < 7; ++i) {
    Advance(5000);
    EXPECT_EQ(c->GetCurrentIndex(), i);
    EXPECT_EQ(MarkedRow(), i);
  }
  Advance(5000);
  EXPECT_FALSE(c->IsFocusPanelActive()) << "after the last shown row the cards show";
  // On the card face there is no current item, and no title may stay marked from the row before.
  EXPECT_EQ(c->GetCurrentIndex(), -1);
  EXPECT_EQ(MarkedRow(), -1);
  Advance(5000);
  EXPECT_TRUE(c->IsFocusPanelActive());
  EXPECT_EQ(c->GetCurrentIndex(), 0);
}

TEST_F(FocusControlsTest, WithoutTheEveryoneTitleTheCarouselWrapsAndHasNoHead) {
  Controls* c = Make(4, CycleList(12, L"hide_focus"), GuessList(4));
  EXPECT_TRUE(c->IsFocusPanelActive()) << "opens on the carousel";
  EXPECT_FALSE(c->GetGuessTitle().pFrame);
  EXPECT_FALSE(c->GetFocusTitle().pFrame);
  // No head: (261 - 6) / 24 = 10 rows, each 29 high.
  EXPECT_EQ(c->GetCycleShowCount(), 10);
  SIZE size{};
  c->GetTitle(0)->pFrame->GetSize(&size);
  EXPECT_EQ(size.cy, 29);
  ASSERT_EQ(c->GetCurrentIndex(), 0) << "opens on item 0";
  // A turn on the card face would be noted as -1. Ten rows are shown, so after item 9 the eleven
  // steps run on with 0 and 1: the hidden items 10 and 11 get no turn and neither do the cards.
  std::vector<int> seen;
  for (int i = 0; i < 11; ++i) {
    Advance(5000);
    seen.push_back(c->IsFocusPanelActive() ? c->GetCurrentIndex() : -1);
  }
  const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1};
  EXPECT_EQ(seen, expected);
}

// The carousel alone shows item 0's picture from the start: item 0 is the
// current one, its title marked, also when new data comes after rotations.
TEST_F(FocusControlsTest, TheCarouselAloneOpensOnItemZeroWithItsTitleMarked) {
  Controls* c = Make(4, CycleList(6, L"hide_focus"), GuessList(4));
  ASSERT_TRUE(c->IsFocusPanelActive());
  // Checks the places that must agree on the current item: the index, the marked title, the one
  // visible subtitle and the picture. A reset that renews one and forgets another fails here.
  auto expectCurrent = [&](int nIndex) {
    EXPECT_EQ(c->GetCurrentIndex(), nIndex);
    EXPECT_EQ(MarkedRow(), nIndex);
    for (int i = 0; i < c->GetTitleCount(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(HiddenOrMissing(c->GetTitle(i)->pSubtitleText), i != nIndex) << "only the current subtitle shows";
    }
    EXPECT_NE(Source(c->GetEntry(nIndex)->pImage), L"") << "the current item's picture";
  };
  {
    SCOPED_TRACE("opened");
    expectCurrent(0);
  }
  Advance(5000);
  {
    SCOPED_TRACE("first step");
    expectCurrent(1);
  }
  // Item 2 is current when the new list arrives, so going back to 0 is a real change, and entry 2
  // has a picture that must be released.
  Advance(5000);
  ASSERT_EQ(c->GetCurrentIndex(), 2);
  ASSERT_TRUE(c->ResetChannelList(CycleList(6, L"hide_focus", L"b"), GuessList(4), CString(), 4, &m_page, &m_column,
                                  &m_provider, FALSE));
  Settle();
  {
    SCOPED_TRACE("new data");
    expectCurrent(0);
    EXPECT_EQ(Source(c->GetEntry(2)->pImage), L"") << "the old current picture is let go";
  }
  Advance(5000);
  EXPECT_EQ(c->GetCurrentIndex(), 1);
}

// A shorter list that drops the current item: the carousel alone opens on
// item 0 with its row marked and its picture in front.
TEST_F(FocusControlsTest, TheCarouselAloneGivenAShorterListOpensOnItemZero) {
  Controls* c = Make(4, CycleList(5, L"hide_focus"), GuessList(4));
  ASSERT_TRUE(c->IsFocusPanelActive());
  // Four steps lead from item 0 to item 4, the last one. The extra 1000 ms let its fade finish
  // before the reset.
  for (int i = 0; i < 4; ++i) Advance(5000);
  Advance(1000);
  ASSERT_EQ(c->GetCurrentIndex(), 4);
  ASSERT_TRUE(c->ResetChannelList(CycleList(2, L"hide_focus", L"b"), GuessList(4), CString(), 4, &m_page, &m_column,
                                  &m_provider, FALSE));
  Settle();
  ASSERT_EQ(c->GetEntryCount(), 2);
  EXPECT_EQ(c->GetCurrentIndex(), 0);
  EXPECT_EQ(MarkedRow(), 0);
  EXPECT_FALSE(HiddenOrMissing(c->GetTitle(0)->pSubtitleText));
  EXPECT_TRUE(HiddenOrMissing(c->GetTitle(1)->pSubtitleText));
  for (int i = 0; i < 2; ++i) {
    // Preset to -1, so that a failed read cannot pass for a layer. The current picture has layer 9
    // and the others 10, the lower number lying in front.
    LONG nLayer = -1;
    static_cast<IPwElement*>(c->GetEntry(i)->pImage.p)->GetLayer(&nLayer);
    EXPECT_EQ(nLayer, i == 0 ? 9 : 10) << i;
  }
  EXPECT_NE(Source(c->GetEntry(0)->pImage), L"");
  // The picture is fully opaque straight after the reset: opening on item 0 does not leave it at
  // the start of a fade.
  EXPECT_EQ(AlphaOf(c->GetEntry(0)->pImage.p), 255);
  Advance(5000);
  EXPECT_EQ(c->GetCurrentIndex(), 1) << "the next step moves on to item 1";
  EXPECT_EQ(MarkedRow(), 1);
}

// The page reloads every column with the lists it holds when one of them
// gets new data (a login, a refresh): a carousel given its own list again
// stays on its item, with its title marked and its picture in front.
TEST_F(FocusControlsTest, TheCarouselAloneGivenItsOwnListAgainKeepsItsItem) {
  // Both lists are kept in variables, because it is the very same carousel record, given again,
  // that makes the controls stay on their item. CycleList called anew would give a different list
  // and send them back to item 0.
  CComPtr<IRkData> spCycle = CycleList(6, L"hide_focus");
  CComPtr<IRkData> spGuess = GuessList(4);
  Controls* c = Make(4, spCycle, spGuess);
  ASSERT_TRUE(c->IsFocusPanelActive());
  auto layerOf = [](IPwElement* p) {
    LONG n = -1;
    if (p) p->GetLayer(&n);
    return n;
  };
  auto expectCurrent = [&](int nIndex) {
    EXPECT_EQ(c->GetCurrentIndex(), nIndex);
    EXPECT_EQ(MarkedRow(), nIndex);
    for (int i = 0; i < c->GetTitleCount(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(HiddenOrMissing(c->GetTitle(i)->pSubtitleText), i != nIndex) << "only the current subtitle shows";
      IPwElement* pImage = c->GetEntry(i)->pImage.p;
      EXPECT_EQ(layerOf(pImage), i == nIndex ? 9 : 10) << "the current picture lies in front";
    }
    EXPECT_NE(Source(c->GetEntry(nIndex)->pImage), L"") << "the current item's picture";
    EXPECT_EQ(AlphaOf(c->GetEntry(nIndex)->pImage.p), 255);
  };
  // From item 0, three steps make item 3 current.
  for (int i = 0; i < 3; ++i) Advance(5000);
  Advance(1000);  // the fade of item 3 is over
  {
    SCOPED_TRACE("rotated");
    expectCurrent(3);
  }
  struct Case {
    const char* what;
    bool bSameGuess;
  };
  const Case cases[] = {{"own lists again", true}, {"own carousel list, another card list", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The temporary made by GuessList lives until the whole call is over, so its raw pointer is
    // good for the length of the reset.
    ASSERT_TRUE(c->ResetChannelList(spCycle, k.bSameGuess ? spGuess.p : GuessList(4).p, CString(), 4, &m_page,
                                    &m_column, &m_provider, FALSE));
    Settle();
    expectCurrent(3);
  }
  // Item 3 came 1000 ms ago, so these 4000 ms complete its period and the next 1000 ms carry item
  // 4 through its fade to alpha 255. Had the resets started the wait anew, the step would fall at
  // the very end and the fade would not be done.
  Advance(4000);
  Advance(1000);
  {
    SCOPED_TRACE("next step");
    expectCurrent(4);
  }
}

TEST_F(FocusControlsTest, TheMainPlayerThePointerAndLeavingTheCardsGovernTheRotation) {
  Controls* c = Make(4, CycleList(6), GuessList(4));
  Advance(5000);
  ASSERT_EQ(c->GetCurrentIndex(), 0);
  // Settle after the topic runs the loop before the effect is read.
  lx::plat::SendTopic(L"MainPlayerPlayed", L"");
  Settle();
  EXPECT_TRUE(c->IsMainPlayerPlaying());
  // Four full periods, in which a running rotation would have reached item 4.
  Advance(20000);
  EXPECT_EQ(c->GetCurrentIndex(), 0) << "the playing main player stops the carousel";
  lx::plat::SendTopic(L"MainPlayerStoped", L"");
  Settle();
  // Checks that stopping the player begins a whole new period and does not carry on with time
  // counted before or during the playing.
  Advance(4999);
  EXPECT_EQ(c->GetCurrentIndex(), 0);
  Advance(1);
  EXPECT_EQ(c->GetCurrentIndex(), 1) << "restarted with the full period";

  // The pointer in the root blocks every step.
  RECT rc{};
  // The pointer is set 5 px inside the root's real screen rectangle. The 15000 ms hold three steps
  // that would have moved the carousel.
  c->GetRoot()->GetScreenRect(&rc);
  SetCursorPos(rc.left + 5, rc.top + 5);
  Advance(15000);
  EXPECT_EQ(c->GetCurrentIndex(), 1);
  SetCursorPos(5000, 5000);
  // Leaving the card area restarts the wait.
  Advance(3000);
  tagBaseArg msg;
  msg.uMsg = 103;
  BOOL bHandled = FALSE;
  LRESULT lr = 0;
  // Message 103 is handed straight to the card area's own message handling, so the real pointer
  // does not have to move and block the rotation again.
  CComQIPtr<IPwMessageSupporter>(Named(L"GuessImageWrapper"))->SendPwMessage(&msg, &bHandled, &lr);
  Advance(4999);
  EXPECT_EQ(c->GetCurrentIndex(), 1);
  Advance(1);
  EXPECT_EQ(c->GetCurrentIndex(), 2);

  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"tv");
  Settle();
  // Two topics set the same tab id, and the id is kept in the letter case it was sent in.
  EXPECT_EQ(W(c->GetCurTabId()), L"tv");
  lx::plat::SendTopic(L"OnSwitchChannelList", L"KIDS");
  Settle();
  EXPECT_EQ(W(c->GetCurTabId()), L"KIDS");
}

TEST_F(FocusControlsTest, ASwitchFadesInTheNewPictureAndItsBackdrop) {
  Controls* c = Make(4, CycleList(3), GuessList(2));
  Advance(5000);
  ASSERT_EQ(c->GetCurrentIndex(), 0);
  // The first tick of the fade already ran with the switch's own turn.
  std::vector<LONG> alphas;
  // Each value is read before the clock moves on. The values run 0, 15, 30 and so on, reach 255 at
  // the eighteenth reading and stay there for the last two.
  for (int i = 0; i < 20; ++i) {
    alphas.push_back(AlphaOf(c->GetEntry(0)->pImage));
    Advance(10);
  }
  EXPECT_EQ(alphas.front(), 0);
  for (size_t i = 1; i < alphas.size(); ++i) EXPECT_EQ(alphas[i], std::min<LONG>(255, 15 * static_cast<LONG>(i)));
  EXPECT_EQ(AlphaOf(c->GetEntry(0)->pBackdrop), 255);
  // The timer must stop itself at full alpha, or it would go on ticking every 10 ms for a picture
  // that is done.
  EXPECT_FALSE(lx::plat::IsRkTimerArmed(c->GetTimerCallback(), Controls::TIMER_ID_FADE));
  // The picture is sized by the configured scale; the backdrop takes the
  // item's colour once the picture decoded.
  Settle();
  SIZE size{};
  c->GetEntry(0)->pImage->GetSize(&size);
  EXPECT_EQ(size.cx, 600);
  EXPECT_EQ(size.cy, 300);
  EXPECT_EQ(BackgroundColorOf(c->GetEntry(0)->pBackdrop), 0xFF336699u);
}

// A row frame names no child to take the rest: the picture keeps the size
// the carousel gives it and the backdrop, stretched by its anchor, takes the
// row beside it. The rows carry no layer and follow no content of their own
// before their first switch.
TEST_F(FocusControlsTest, TheBackdropTakesTheRowBesideThePictureWithoutAFillChild) {
  Controls* c = Make(4, CycleList(3), GuessList(2));
  // A frame made on the spot tells which layer an untouched element has, so the test does not
  // depend on the number.
  CComPtr<IPwElement> spFresh;
  ASSERT_EQ(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spFresh), S_OK);
  LONG nFreshLayer = -1;
  spFresh->GetLayer(&nFreshLayer);
  for (int i = 0; i < c->GetEntryCount(); ++i) {
    SCOPED_TRACE(i);
    const Controls::CycleEntry* e = c->GetEntry(i);
    // -1 means that no child is named to fill the row. With automatic width or height the picture
    // would follow its content and lose the size the carousel gives it.
    EXPECT_EQ(lx::testing::SlotOf(e->pCycleFrame, PwSlot::StackFillChild), -1);
    IPwElement* pImage = e->pImage.p;
    EXPECT_EQ(lx::testing::SlotOf(pImage, PwSlot::AutoWidth), 0);
    EXPECT_EQ(lx::testing::SlotOf(pImage, PwSlot::AutoHeight), 0);
    LONG nFrame = -1, nImage = -1, nBackdrop = -1;
    e->pCycleFrame->GetLayer(&nFrame);
    pImage->GetLayer(&nImage);
    e->pBackdrop->GetLayer(&nBackdrop);
    // At this point entry 0 alone has been given the front layer; the other rows, and all the
    // backdrops, still have the layer they were made with.
    EXPECT_EQ(nFrame, i == 0 ? 9 : nFreshLayer);
    EXPECT_EQ(nImage, i == 0 ? 9 : nFreshLayer);
    EXPECT_EQ(nBackdrop, nFreshLayer);
  }
  Advance(5000);
  Settle();
  const Controls::CycleEntry* e = c->GetEntry(0);
  lx::plat::PwLayoutNow();
  RECT row{}, picture{}, backdrop{};
  e->pCycleFrame->GetRect(&row);
  static_cast<IPwElement*>(e->pImage.p)->GetRect(&picture);
  e->pBackdrop->GetRect(&backdrop);
  // With its left margin of -140 and its width of 600, the picture ends at 460, and that is where
  // the backdrop must begin. Child rectangles count from the row's own corner, so the backdrop's
  // right edge is compared with the row's width.
  EXPECT_EQ(picture.left, -140);
  EXPECT_EQ(picture.right - picture.left, 600);
  EXPECT_EQ(backdrop.left, picture.right);
  EXPECT_EQ(backdrop.right, row.right - row.left);
  EXPECT_EQ(backdrop.bottom - backdrop.top, row.bottom - row.top);
}

// A title row's button lies under its texts: the pointer goes through the
// texts and their panel to the button, wherever on the row it points.
TEST_F(FocusControlsTest, ThePointerOnATitleRowsTextsReachesTheRowsButton) {
  Controls* c = Make(4, CycleList(3, L"hide_focus"), GuessList(2));
  ASSERT_EQ(c->GetCurrentIndex(), 0);
  lx::plat::PwLayoutNow();
  struct Case {
    int nRow;
    bool bSubtitle;
  };
  // The subtitle is tried on row 0 alone, since only the current row shows one.
  const Case cases[] = {{0, false}, {0, true}, {1, false}, {2, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.nRow) + (k.bSubtitle ? " subtitle" : " title"));
    const Controls::TitleRecord* r = c->GetTitle(k.nRow);
    ASSERT_TRUE(r);
    IPwElement* pText = k.bSubtitle ? static_cast<IPwElement*>(r->pSubtitleText.p) : r->pTitleText.p;
    ASSERT_FALSE(HiddenOrMissing(pText));
    EXPECT_EQ(lx::testing::SlotOf(r->pStackPanel, PwSlot::ElementFlag176), 1);
    EXPECT_EQ(lx::testing::SlotOf(pText, PwSlot::ElementFlag176), 1);
    EXPECT_EQ(lx::testing::SlotOf(pText, PwSlot::StaticFlag296), 1);
    RECT rc{};
    pText->GetWindowRect(&rc);
    // A text without width would have no point of its own to aim at, and the check below would
    // prove nothing.
    ASSERT_GT(rc.right, rc.left);
    // Aims at the middle of the text and compares the last element of the returned chain. If the
    // text or the panel took the pointer itself, hovering or clicking a title would not reach the
    // button that carries the row's events.
    const auto chain = lx::plat::PwHitTest(pText, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.back().p, r->pButton.p);
  }
}

TEST_F(FocusControlsTest, CardRowPagesByWholeCards) {
  struct Step {
    const char* action;
    int offset;
    LONG rightMargin;
    bool maskShown;
    LONG scrollX;
    bool prevShown, nextShown;
  };
  // A card takes 163 units and four columns turn three cards at a time, so offset 3 scrolls to
  // 489. The right margin is what the cards left do not fill of the 740-wide row: from offset 6
  // four of ten are left, 740 - 4 * 163 = 88; from offset 9 one, 740 - 163 = 577. Seven cards need
  // more than 740, so the margin is 0.
  const Step steps[] = {{"reset", 0, 0, true, 0, false, true},       {"next", 3, 0, true, 489, true, true},
                        {"next", 6, 88, true, 978, true, true},      {"next", 9, 577, false, 1467, true, false},
                        {"prev", 6, 88, true, 978, true, true},      {"prev", 3, 0, true, 489, true, true},
                        {"prev", 0, 0, true, 0, false, true},        {"prev", 0, 0, true, 0, false, true}};
  Controls* c = Make(4, CycleList(4), GuessList(10));
  ASSERT_EQ(c->GetCardCount(), 10);
  // The card face is shown, so the buttons are clickable.
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.action) + " " + std::to_string(s.offset));
    if (std::string(s.action) == "next") c->OnPwEvent(4099, Named(L"nextPageBtn"), nullptr);
    if (std::string(s.action) == "prev") c->OnPwEvent(4099, Named(L"previousPageBtn"), nullptr);
    lx::plat::PwLayoutNow();
    EXPECT_EQ(c->GetGuessScrollOffset(), s.offset);
    EXPECT_EQ(MarginOf(Named(L"FocusGuessScrollView")).right, s.rightMargin);
    EXPECT_EQ(!HiddenOrMissing(Named(L"FocusGuessRightCover")), s.maskShown);
    // The first row of the table turns no page, so the scroll position is compared from the first
    // click on.
    if (std::string(s.action) != "reset") {
      EXPECT_EQ(ScrollX(Named(L"FocusGuessScrollView")), s.scrollX);
    }
    EXPECT_EQ(!HiddenOrMissing(Named(L"previousPageBtn")), s.prevShown);
    EXPECT_EQ(!HiddenOrMissing(Named(L"nextPageBtn")), s.nextShown);
  }
  const std::vector<std::wstring> labels = UserActionLabels();
  // Three clicks forward and four back. The last click back comes at offset 0 and moves nothing,
  // yet it is reported like the others.
  EXPECT_EQ(std::count(labels.begin(), labels.end(), L"右按钮翻页"), 3);
  EXPECT_EQ(std::count(labels.begin(), labels.end(), L"左按钮翻页"), 4);
}

TEST_F(FocusControlsTest, CardRowOfFewCardsAtEightColumns) {
  Controls* c = Make(8, CycleList(4), GuessList(5));
  EXPECT_FALSE(HiddenOrMissing(Named(L"nextPageBtn")));
  c->OnPwEvent(4099, Named(L"nextPageBtn"), nullptr);
  lx::plat::PwLayoutNow();
  // Eight columns turn four cards at once, so a single click leaves the fifth card alone in the
  // row. As it is the last, both the mask and the next button go.
  EXPECT_EQ(c->GetGuessScrollOffset(), 4);
  EXPECT_EQ(MarginOf(Named(L"FocusGuessScrollView")).right, 1279);
  EXPECT_TRUE(HiddenOrMissing(Named(L"FocusGuessRightCover")));
  EXPECT_TRUE(HiddenOrMissing(Named(L"nextPageBtn")));

  // This Make replaces the controls behind c, which must not be touched from here on.
  Controls* two = Make(4, CycleList(4), GuessList(2));
  EXPECT_TRUE(HiddenOrMissing(Named(L"previousPageBtn")));
  EXPECT_TRUE(HiddenOrMissing(Named(L"nextPageBtn")));
  // A new column count lays the page out again after 50 ms.
  two->Layout(5);
  two->Layout(4);
  Advance(50);
  EXPECT_EQ(MarginOf(Named(L"FocusGuessScrollView")).right, 740 - 326);
  EXPECT_TRUE(HiddenOrMissing(Named(L"FocusGuessRightCover")));
}

// A binding without a card list keeps the cards it had, but the page is
// placed over the list's items, of which there are none now: the row has no
// room left and no mask. The buttons still count the cards.
TEST_F(FocusControlsTest, CardRowWithoutAListPlacesNoItems) {
  struct Step {
    const char* action;
    int offset;
    LONG rightMargin;
    bool maskShown;
  };
  // With no items the margin is 740 less nothing at offset 0. At offset 3 the count left is 0 - 3,
  // so three cards' width is added: 740 + 489 = 1229. The buttons go by the ten cards kept, which
  // is why a page can be turned at all.
  const Step steps[] = {{"relayout", 0, 740, false}, {"next", 3, 740 + 3 * 163, false}, {"prev", 0, 740, true}};
  Controls* c = Make(4, CycleList(4), GuessList(10));
  ASSERT_TRUE(c->ResetChannelList(CycleList(4), nullptr, CString(), 4, &m_page, &m_column, &m_provider, FALSE));
  Settle();
  ASSERT_EQ(c->GetCardCount(), 10) << "the cards stay";
  for (const Step& s : steps) {
    SCOPED_TRACE(s.action);
    if (std::string(s.action) == "relayout") {
      c->Layout(5);
      c->Layout(4);
      Advance(50);
    }
    if (std::string(s.action) == "next") c->OnPwEvent(4099, Named(L"nextPageBtn"), nullptr);
    if (std::string(s.action) == "prev") c->OnPwEvent(4099, Named(L"previousPageBtn"), nullptr);
    lx::plat::PwLayoutNow();
    EXPECT_EQ(c->GetGuessScrollOffset(), s.offset);
    EXPECT_EQ(MarginOf(Named(L"FocusGuessScrollView")).right, s.rightMargin);
    EXPECT_EQ(!HiddenOrMissing(Named(L"FocusGuessRightCover")), s.maskShown);
  }
}

TEST_F(FocusControlsTest, CardsShowTitlesProgressAndCoversOnlyInView) {
  // The last two numbers of a record are the position and the length: 30 of 40 gives 75 per cent,
  // 40 of 40 counts as finished. The record of g2 has an episode text and no length, so its
  // episode is shown instead. The records are set before Make, because the cards read them when
  // they are bound.
  lx::plat::SetWatchHistoryRecord({L"g0", L"gv0", 0, L"", 30, 40});
  lx::plat::SetWatchHistoryRecord({L"g1", L"gv1", 0, L"", 40, 40});
  lx::plat::SetWatchHistoryRecord({L"g2", L"gv2", 3, L"第12集", 0, 0});
  CComPtr<IRkData> spGuess = GuessList(10);
  CComPtr<IRkData> spItem3;
  spGuess->GetChildAt(3, &spItem3);
  // Item 3 has no watch record, so its card falls back to the item's own update note.
  spItem3->SetString(L"type", L"2");
  spItem3->SetString(L"episode_updated", L"更新至20集");
  Controls* c = Make(4, CycleList(4), spGuess);
  ASSERT_EQ(c->GetCardCount(), 10);
  EXPECT_EQ(CardDesc(0), L"观看至75%");
  EXPECT_EQ(CardDesc(1), L"已看完");
  EXPECT_EQ(CardDesc(2), L"观看至12集");
  EXPECT_EQ(CardDesc(3), L"更新至20集");
  EXPECT_EQ(TextOf(FindIn(c->GetCard(4)->GetRootElement(), L"FocusGuessTitle")), L"card4");
  SIZE size{};
  c->GetCard(0)->GetRootElement()->GetSize(&size);
  EXPECT_EQ(size.cx, 158);
  EXPECT_EQ(size.cy, 220);
  // Covers: only the cards reaching into the 740-wide row asked for theirs.
  // The covers are given before the cards take this column count's size, so
  // the row is measured over the cards at the size they were made with
  // (142 wide, 147 apart): six reach in.
  int asked = 0;
  for (const std::wstring& url : lx::plat::PictureRequests()) asked += url.find(L"vcover_vt_pic") != std::wstring::npos;
  int pending = 0;
  for (int i = 0; i < c->GetCardCount(); ++i) pending += c->GetCard(i)->IsCoverPending() ? 1 : 0;
  // At 147 apart the cards begin at 0, 147 and so on up to 735 for the sixth, which just reaches
  // into the 740-wide row. The seventh begins at 882, so four of the ten stay pending.
  EXPECT_EQ(asked, 6);
  EXPECT_EQ(pending, 4);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(c->GetCard(i)->IsCoverPending()) << i;
  // A page turn (the row at 489 to 1229) gives the cards now reaching in theirs.
  c->OnPwEvent(4099, Named(L"nextPageBtn"), nullptr);
  for (int i = 3; i < 8; ++i) EXPECT_FALSE(c->GetCard(i)->IsCoverPending()) << i;
  EXPECT_TRUE(c->GetCard(8)->IsCoverPending());
  // A changed watch record refreshes the cards of its programme.
  lx::plat::SetWatchHistoryRecord({L"g3", L"gv3", 0, L"", 10, 40});
  lx::plat::RaiseWatchHistoryEvent(5, L"g3");
  Settle();
  EXPECT_EQ(CardDesc(3), L"观看至25%");
  // 39 of 4000 is 0.975 per cent. It gets a text of its own where cutting to a whole number would
  // show 0 per cent.
  lx::plat::SetWatchHistoryRecord({L"g4", L"gv4", 0, L"", 39, 4000});
  lx::plat::RaiseWatchHistoryEvent(2, L"g4", 1);
  Settle();
  EXPECT_EQ(CardDesc(4), L"观看不足1%");
}

// Controls that showed a card list and are then given a module without the
// everyone title keep their card-list title: hovering it shows the cards of
// the new binding, which must have this column count's size and lie inside
// the card area with their titles.
TEST_F(FocusControlsTest, CardsShownByAKeptCardTitleAfterAHideEveryoneBindingFitTheirArea) {
  struct Case {
    const char* what;
    int nFirst;
    int nFirstCards;
  };
  // The first case starts with two cards, so the reset has to make four more. The second starts
  // with six cards sized for six columns, which the reset must bring to the size for four.
  const Case cases[] = {{"cards made for the new binding", 4, 2}, {"cards sized for another column count", 6, 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Controls* c = Make(k.nFirst, CycleList(6), GuessList(k.nFirstCards));
    ASSERT_TRUE(c->GetGuessTitle().pButton);
    ASSERT_TRUE(c->ResetChannelList(CycleList(6, L"hide_focus"), GuessList(6), CString(), 4, &m_page, &m_column,
                                    &m_provider, FALSE));
    Settle();
    ASSERT_TRUE(c->IsFocusPanelActive());
    ASSERT_TRUE(c->GetGuessTitle().pButton) << "the card-list title is kept";
    // With the carousel shown, the cards come into view through this kept title, so it is after
    // this hover that their layout can be judged.
    c->OnPwEvent(4103, c->GetGuessTitle().pButton, nullptr);
    Settle();
    ASSERT_FALSE(c->IsFocusPanelActive());
    ASSERT_FALSE(HiddenOrMissing(Named(L"GuessImageWrapper")));
    // Card, title and area are all read in screen coordinates, since they have different parents.
    RECT area{};
    Named(L"FocusGuessScrollView")->GetScreenRect(&area);
    ASSERT_EQ(c->GetCardCount(), 6);
    for (int i = 0; i < c->GetCardCount(); ++i) {
      SCOPED_TRACE(i);
      IPwElement* pRoot = c->GetCard(i)->GetRootElement();
      SIZE size{};
      pRoot->GetSize(&size);
      EXPECT_EQ(size.cx, 158);
      EXPECT_EQ(size.cy, 220);
      RECT card{}, title{};
      pRoot->GetScreenRect(&card);
      FindIn(pRoot, L"FocusGuessTitle")->GetScreenRect(&title);
      EXPECT_LE(card.bottom, area.bottom) << "the card stays inside its area";
      EXPECT_LE(title.bottom, area.bottom) << "its title shows";
    }
  }
}

TEST_F(FocusControlsTest, ACardThatCannotBeMadeLeavesTheOthersOnTheirOwnItems) {
  // The k-th frame made by a reset fails; where that is a card's root the
  // card is left out, and every other card keeps its own item: title, item,
  // progress and cover are those of the item it stands for, not of its place.
  lx::plat::SetWatchHistoryRecord({L"g3", L"gv3", 0, L"", 10, 40});
  std::set<int> missing;
  // Which frame belongs to a card is not known beforehand, so the failing position moves up by one
  // per round until three different cards have been dropped. The limit of 60 ends the search if
  // that does not happen.
  for (int k = 0; k < 60 && missing.size() < 3; ++k) {
    SCOPED_TRACE(k);
    // The list of requests goes on growing over the rounds; remembering its length limits the
    // search below to the addresses asked for in this round.
    const std::size_t before = lx::plat::PictureRequests().size();
    Controls* c = Make(4, CycleList(4), GuessList(1));
    lx::plat::PwFailCreate(__uuidof(IPwFrame), k);
    // The result is not checked, because the failing frame may belong to something the reset
    // cannot do without.
    c->ResetChannelList(CycleList(4, L"kids_focus", L"b"), GuessList(6), L"", 4, &m_page, &m_column, &m_provider,
                        FALSE);
    lx::plat::PwResetCreateFailures();
    Settle();
    // Five cards of six mean that a card's root was hit. With another count the failure fell on a
    // different frame, and the round tells nothing.
    if (c->GetCardCount() != 5) continue;
    std::set<int> shown;
    int previous = -1;
    for (int j = 0; j < c->GetCardCount(); ++j) {
      // A card's place and its item differ once a card is dropped: without card 1, place 1 stands
      // for item 2. The checks below are all made against the item.
      const int item = c->GetCardItemIndex(j);
      EXPECT_GT(item, previous) << "cards keep the list's order";
      previous = item;
      shown.insert(item);
      const std::wstring id = std::to_wstring(item);
      EXPECT_EQ(TextOf(FindIn(c->GetCard(j)->GetRootElement(), L"FocusGuessTitle")), L"card" + id);
      EXPECT_EQ(CFocusPage::rk_record_cid(c->GetCard(j)->GetItem()), L"g" + id);
      if (item == 3) {
        EXPECT_EQ(CardDesc(j), L"观看至25%");
      }
      // A card still waiting for its cover has not asked for one.
      if (c->GetCard(j)->IsCoverPending()) continue;
      int asked = 0;
      const std::vector<std::wstring> urls = lx::plat::PictureRequests();
      // The slashes on both sides keep the id whole, so that "g1" could not be found in "g10".
      for (std::size_t u = before; u < urls.size(); ++u) asked += urls[u].find(L"/g" + id + L"/") != std::wstring::npos;
      EXPECT_EQ(asked, 1) << "card " << j << " asked for its own item's cover";
    }
    ASSERT_EQ(shown.size(), 5u);
    for (int i = 0; i < 6; ++i)
      if (!shown.count(i)) missing.insert(i);
  }
  // Card 0 was made before; the failures met the new cards in turn.
  EXPECT_EQ(missing, (std::set<int>{1, 2, 3}));
}

TEST_F(FocusControlsTest, HeadTitlesFollowLoginAndParameters) {
  struct Case {
    LONG login;
    const wchar_t* params;
    const wchar_t* guessTitle;
    const wchar_t* focusTitle;
  };
  // State 3 is logged in here and reads GuessTitleLogin; state 0 reads GuessTitleLogout. A
  // parameter that is there but empty gives the built-in title, as in the fourth row. FocusTitle
  // counts in either state.
  const Case cases[] = {{0, L"", L"大家在看", L"重磅推荐"},
                        {3, L"", L"猜你会追", L"重磅推荐"},
                        {3, L"a=1&GuessTitleLogin=xyz&b=2", L"xyz", L"重磅推荐"},
                        {0, L"GuessTitleLogout=&FocusTitle=精选", L"大家在看", L"精选"},
                        {0, L"GuessTitleLogout=人人看", L"人人看", L"重磅推荐"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(W(k.params));
    // Set before Make, as the title takes the login state at the time it is built.
    lx::plat::SetLoginState(k.login, false);
    Controls* c = Make(4, CycleList(4), GuessList(2), k.params);
    EXPECT_EQ(TextOf(c->GetGuessTitle().pTitleText), k.guessTitle);
    EXPECT_EQ(TextOf(c->GetFocusTitle().pTitleText), k.focusTitle);
    EXPECT_EQ(TextColorOf(c->GetGuessTitle().pTitleText), 0xFFFF4D34u) << "the card face marks its title";
  }
  // The card-list title follows the login at the next reset; the focus
  // title keeps the text it was built with.
  lx::plat::SetLoginState(0, false);
  Controls* c = Make(4, CycleList(4), GuessList(2));
  lx::plat::SetLoginState(3, false);
  ASSERT_TRUE(c->ResetChannelList(CycleList(4), GuessList(2), L"FocusTitle=later", 4, &m_page, &m_column,
                                  &m_provider, FALSE));
  EXPECT_EQ(TextOf(c->GetGuessTitle().pTitleText), L"猜你会追");
  EXPECT_EQ(TextOf(c->GetFocusTitle().pTitleText), L"重磅推荐");
}

// The head titles' panels, icons and texts get the display switch; the
// button and the frames do not.
TEST_F(FocusControlsTest, HeadTitlesPassTheDisplaySwitchToTheirPanelsIconsAndTexts) {
  Controls* c = Make(4, CycleList(4), GuessList(2));
  const struct {
    const wchar_t* name;
    bool set;
  } cases[] = {{L"GuessTitleStackPanel", true},      {L"GuessIcon", true},
               {L"GuessTitle", true},                {L"StrongRecommendTitleStackPanel", true},
               {L"StrongRecommendIcon", true},       {L"StrongRecommendTitle", true},
               {L"GuessTitleButton", false},         {L"StrongRecommendTitleFrame", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(W(k.name));
    IPwElement* e = FindIn(c->GetRoot(), k.name);
    ASSERT_TRUE(e);
    // Slot values that were never set have the kind None and count as off, so reading the number
    // alone would not be enough.
    PwSlotValue v;
    e->GetSlot(PwSlot::ElementFlag176, &v);
    EXPECT_EQ(v.kind != PwSlotValue::None && v.AsInt() == 1, k.set);
  }
}

// The title stacks: the outer one, unsized, fills the title strip whatever
// its anchor; the head and the carousel rows stand in it.
TEST_F(FocusControlsTest, TitleStacksTakeTheirAnchorsAndTheOuterOneFillsTheStrip) {
  Controls* c = Make(4, CycleList(4), GuessList(2));
  ASSERT_TRUE(c);
  const struct {
    const wchar_t* name;
    const wchar_t* parent;
    const wchar_t* anchor;
    LONG flag143, fillChild;  // -2: not set
  } cases[] = {
      {L"FocusAllTitleStackPanel", L"FocusTitleWrapper", L"TOPCENTER", 1, -1},
      {L"FocusHeadTitleStackPanel", L"FocusAllTitleStackPanel", L"TOPLEFT,RIGHT", -2, -2},
      {L"FocusImageTitleStackPanel", L"FocusAllTitleStackPanel", L"LEFTCENTER,RIGHT", -2, -2},
  };
  // Gives -2 where the slot holds no value, because -1 is a real setting here: the outer stack
  // names no child to fill it.
  auto slot = [](IPwElement* e, LONG n) {
    PwSlotValue v;
    return e->GetSlot(n, &v) == S_OK && v.kind != PwSlotValue::None ? v.AsInt() : -2;
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(W(k.name));
    IPwElement* e = Named(k.name);
    ASSERT_TRUE(e);
    CComPtr<IPwElement> spParent;
    e->GetParent(&spParent);
    EXPECT_EQ(spParent.p, Named(k.parent));
    CComBSTR anchor;
    e->GetAnchor(&anchor);
    EXPECT_EQ(anchor.str(), k.anchor);
    EXPECT_EQ(slot(e, PwSlot::ElementFlag143), k.flag143);
    EXPECT_EQ(slot(e, PwSlot::StackFillChild), k.fillChild);
  }
  RECT strip{}, all{};
  Named(L"FocusTitleWrapper")->GetRect(&strip);
  Named(L"FocusAllTitleStackPanel")->GetRect(&all);
  ASSERT_GT(strip.right - strip.left, 0);
  // The outer stack has no size of its own and a centred anchor, yet it must begin at 0, 0 and
  // match the strip; the head and the rows inside are laid out in that space.
  EXPECT_EQ(all.left, 0);
  EXPECT_EQ(all.top, 0);
  EXPECT_EQ(all.right - all.left, strip.right - strip.left);
  EXPECT_EQ(all.bottom - all.top, strip.bottom - strip.top);
}

// A title stack that cannot be made stops the build: the stacks made before
// it stand in the strip with their settings, and none is made after it.
TEST_F(FocusControlsTest, ATitleStackThatCannotBeMadeStopsTheBuild) {
  const struct {
    int failing;  // stack panels made before the failing one
    bool outer;
    LONG outerChildren;
  } cases[] = {{0, false, 0}, {1, true, 0}, {2, true, 1}};
  // The stacks are made in a fixed order: outer, head, rows. If the first fails nothing stands in
  // the strip, if the second fails the outer one is empty, and if the third fails it holds the
  // head alone.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.failing);
    // Built by hand because Make expects CreateFrame to succeed.
    CComPtr<IPwElement> spWrapper;
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwElement), &spWrapper.p)));
    ASSERT_TRUE(SUCCEEDED(spWrapper->Create(m_spStack, nullptr)));
    spWrapper->SetSize(780, focus_images::FocusSizesFor(4).nHeight);
    auto spControls = std::make_shared<Controls>();
    lx::plat::PwFailCreate(__uuidof(IPwStackPanel), k.failing);
    EXPECT_EQ(spControls->CreateFrame(spWrapper, &m_page, &m_column, &m_provider, 4), FALSE);
    lx::plat::PwResetCreateFailures();
    // The root can still be asked for after the failed build; that is how the half-built tree is
    // looked at.
    IPwElement* pOuter = FindIn(spControls->GetRoot(), L"FocusAllTitleStackPanel");
    EXPECT_EQ(pOuter != nullptr, k.outer);
    EXPECT_FALSE(FindIn(spControls->GetRoot(), L"FocusImageTitleStackPanel"));
    if (pOuter) {
      CComPtr<IPwElement> spParent;
      pOuter->GetParent(&spParent);
      EXPECT_EQ(spParent.p, FindIn(spControls->GetRoot(), L"FocusTitleWrapper"));
      LONG n = -1;
      pOuter->GetChildCount(&n);
      EXPECT_EQ(n, k.outerChildren);
      for (LONG i = 0; i < n; ++i) {
        CComPtr<IPwElement> spChild;
        pOuter->GetChildAt(i, &spChild);
        ASSERT_TRUE(spChild);
        CComBSTR name, anchor;
        spChild->GetName(&name);
        spChild->GetAnchor(&anchor);
        EXPECT_EQ(name.str(), L"FocusHeadTitleStackPanel");
        EXPECT_EQ(anchor.str(), L"TOPLEFT,RIGHT");
      }
    }
    // Destroy has to cope with controls whose build stopped midway. They go before the wrapper
    // they stand in.
    spControls->Destroy();
    spWrapper->Destroy();
  }
}

// A head title one of whose elements cannot be made attaches none of them;
// the frame that was made stays, so the title is not tried again.
TEST_F(FocusControlsTest, AHeadTitleMissingAnElementAttachesNone) {
  const struct {
    const char* what;
    IID kind;
    bool guess, line, focus;  // built whole
  } cases[] = {
      {"the card-list title's button", __uuidof(IPwButton), false, true, true},
      {"the card-list title's stack panel", __uuidof(IPwStackPanel), false, true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The head titles are made at the first reset, so the frame is built first and the children
    // are counted before and after that reset.
    Controls* c = Make(4, nullptr, nullptr);
    IPwElement* pHead = Named(L"FocusHeadTitleStackPanel");
    ASSERT_TRUE(pHead);
    LONG before = 0;
    pHead->GetChildCount(&before);
    // 0 fails the first element of the kind that the reset makes, which belongs to the card-list
    // title. The line and the focus title are still added, so the head gains 0 + 1 + 1 = 2
    // children.
    lx::plat::PwFailCreate(k.kind, 0);
    ASSERT_TRUE(c->ResetChannelList(CycleList(4), GuessList(2), L"", 4, &m_page, &m_column, &m_provider, FALSE));
    lx::plat::PwResetCreateFailures();
    LONG after = 0;
    pHead->GetChildCount(&after);
    EXPECT_EQ(after - before, (k.guess ? 1 : 0) + (k.line ? 1 : 0) + (k.focus ? 1 : 0));
    // The frame in the record is what marks the title as built. It has no parent, so nothing of
    // the title shows, and the second reset below leaves it alone.
    ASSERT_TRUE(c->GetGuessTitle().pFrame) << "the frame made stays in the record";
    CComPtr<IPwElement> spParent;
    c->GetGuessTitle().pFrame->GetParent(&spParent);
    EXPECT_EQ(spParent != nullptr, k.guess);
    EXPECT_FALSE(c->GetGuessTitle().pTitleText);
    EXPECT_FALSE(FindIn(c->GetRoot(), L"GuessTitleButton"));
    EXPECT_TRUE(FindIn(c->GetRoot(), L"SeparateLineFrame"));
    EXPECT_TRUE(FindIn(c->GetRoot(), L"StrongRecommendTitle"));
    // Not tried again.
    ASSERT_TRUE(c->ResetChannelList(CycleList(4), GuessList(2), L"", 4, &m_page, &m_column, &m_provider, FALSE));
    EXPECT_FALSE(FindIn(c->GetRoot(), L"GuessTitleButton"));
  }
}

// Every picture and title of the carousel and every card's click surface
// carries its poster attributes, in the order the reporter receives them;
// the cards' module follows the login state at the reset.
TEST_F(FocusControlsTest, PicturesTitlesAndCardsCarryTheirPosterAttributes) {
  lx::plat::PublishHostElementReporter();
  SharedReportInstance* pShared = GetSharedReportInstance();
  ASSERT_NE(pShared, nullptr);
  // The process-wide record gets its reporter back however the test ends.
  struct Restore {
    SharedReportInstance* p;
    IElementReporter* pBefore;
    ~Restore() { p->pElementReporter = pBefore; }
  } restore{pShared, pShared->pElementReporter};
  pShared->pElementReporter = lx::plat::HostElementReporter();
  // Picks the calls made for one element, by its address, in the order they came.
  auto lines = [](const void* p) {
    std::vector<std::wstring> out;
    for (const auto& r : lx::plat::ElementReportsFor(p)) out.push_back(r.Line());
    return out;
  };
  // Builds the full sequence for one element; as whole vectors are compared, a changed order fails
  // as well as a changed value. Titles get mode 1; pictures and cards get mode 3 and a root mode.
  // The identity joins the element's address, page, module and index, so two elements for the same
  // item stay distinct. An item without a lid still gets an empty lid parameter.
  auto expected = [](const void* p, const std::wstring& module, int index, const std::wstring& title,
                     const std::wstring& cid, const std::wstring& vid, const std::wstring& lid, bool bTitle) {
    std::vector<std::wstring> v = {L"SetElementId poster", L"SetElementSwitch 1"};
    if (bTitle) {
      v.push_back(L"SetElementMode 1");
    } else {
      v.push_back(L"SetElementMode 3");
      v.push_back(L"SetElementRootMode 2");
    }
    const std::wstring idx = std::to_wstring(index);
    for (const std::wstring& line : std::vector<std::wstring>{
             L"SetElementParam pgid=page_home_channel", L"SetElementParam ztid=kids", L"SetElementParam mod_id=" + module,
             L"SetElementParam mod_title=" + module, L"SetElementParam mod_idx=0", L"SetElementParam item_idx=" + idx,
             L"SetElementParam item_title=" + title})
      v.push_back(line);
    v.push_back(L"SetElementIdentity " + std::to_wstring(reinterpret_cast<std::uintptr_t>(p)) + L"|kids|" + module +
                L"|" + idx);
    for (const std::wstring& line :
         std::vector<std::wstring>{L"SetElementParam cid=" + cid, L"SetElementParam vid=" + vid, L"SetElementParam lid=" + lid})
      v.push_back(line);
    return v;
  };
  struct Case {
    LONG login;
    const wchar_t* cardModule;
  };
  const Case cases[] = {{0, L"all_seeing"}, {3, L"guess_you_chase"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.login);
    lx::plat::SetLoginState(k.login, false);
    // Elements of the next round may get addresses used in this one, and old lines would then be
    // counted to them.
    lx::plat::ClearElementReports();
    // The first carousel item and the first card's item have a lid.
    Controls* c = Make(4, CycleList(3, L"kids_focus", L"a", {1}, {0}), GuessList(3, {0}));
    ASSERT_EQ(c->GetEntryCount(), 2);
    ASSERT_EQ(c->GetTitle(0)->nListIndex, 0);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const Controls::TitleRecord* r = c->GetTitle(i);
      const std::wstring id = L"a" + std::to_wstring(r->nListIndex);
      const std::wstring lid = r->nListIndex == 0 ? L"la0" : L"";
      EXPECT_EQ(lines(c->GetEntry(i)->pImage),
                expected(c->GetEntry(i)->pImage, L"focus_cycle_image", r->nListIndex, L"T" + id, L"c" + id, L"v" + id,
                         lid, false));
      EXPECT_EQ(lines(r->pButton),
                expected(r->pButton, L"focus_cycle_image", r->nListIndex, L"T" + id, L"c" + id, L"v" + id, lid, true));
    }
    ASSERT_GT(c->GetCardCount(), 0);
    ASSERT_EQ(c->GetCardItemIndex(0), 0);
    for (int i = 0; i < c->GetCardCount(); ++i) {
      SCOPED_TRACE(i);
      // The index in the cards' attributes is the item's as well, not the card's place.
      const int n = c->GetCardItemIndex(i);
      const std::wstring id = std::to_wstring(n);
      IPwElement* pPanel = c->GetCard(i)->GetBtnPanel();
      const std::wstring lid = n == 0 ? L"lg0" : L"";
      EXPECT_EQ(lines(pPanel), expected(pPanel, k.cardModule, n, L"card" + id, L"g" + id, L"gv" + id, lid, false));
    }
    m_spControls->Destroy();
    m_spControls.reset();
  }
  // A card whose click surface cannot be made is kept and nothing is bound
  // for it, the reporter never called without an element; the other cards
  // keep theirs.
  struct ReporterCase {
    const char* what;
    bool bCounting;
  };
  const ReporterCase failing[] = {{"host reporter", false}, {"counting reporter", true}};
  for (const ReporterCase& k : failing) {
    SCOPED_TRACE(k.what);
    // The reporter record holds a plain pointer, so this has to live until the host's reporter is
    // set again at the end of the round. Attach takes over the new object without adding a
    // reference.
    CComPtr<NullElementCounter> spCounter;
    spCounter.Attach(NullElementCounter::CreateInstance());
    pShared->pElementReporter = k.bCounting ? static_cast<IElementReporter*>(spCounter) : lx::plat::HostElementReporter();
    lx::plat::ClearElementReports();
    Controls* c = Make(4, nullptr, nullptr);
    // The reset makes three controls before the first card's click surface.
    lx::plat::PwFailCreate(__uuidof(IPwControl), 3);
    ASSERT_TRUE(
        c->ResetChannelList(CycleList(3), GuessList(3), CString(), 4, &m_page, &m_column, &m_provider, FALSE));
    lx::plat::PwResetCreateFailures();
    ASSERT_GT(c->GetCardCount(), 1);
    EXPECT_EQ(c->GetCard(0)->GetBtnPanel(), nullptr);
    // Each reporter proves one half: the counter shows that no call came without an element, the
    // host's reporter that the other cards still got their lines.
    if (k.bCounting) {
      EXPECT_EQ(spCounter->nNullCalls, 0);
    } else {
      for (int i = 1; i < c->GetCardCount(); ++i) EXPECT_FALSE(lines(c->GetCard(i)->GetBtnPanel()).empty());
    }
    m_spControls->Destroy();
    m_spControls.reset();
    // Done before the counter is released at the end of the round, so that the record does not
    // point to a dead object.
    pShared->pElementReporter = lx::plat::HostElementReporter();
  }
  // Without the host's reporter nothing is bound.
  pShared->pElementReporter = nullptr;
  lx::plat::ClearElementReports();
  Make(4, CycleList(3), GuessList(3));
  EXPECT_TRUE(lx::plat::ElementReports().empty());
}

TEST_F(FocusControlsTest, LoginEventsLeaveTheTitleUntilTheNextReset) {
  // Each event after a title built logged out (0) or in (3): no reload is
  // asked for and the title keeps its text; the next reset reads the state.
  struct Case {
    LONG built;
    LONG event;
  };
  const Case cases[] = {{0, 3}, {3, 0}, {0, 0}, {3, 3}, {0, 1}};
  for (const Case& k : cases) {
    // Packs both states into one number for the failure message: built in 3 and event 0 give 30,
    // built in 0 and event 3 give 3.
    SCOPED_TRACE(k.built * 10 + k.event);
    lx::plat::SetLoginState(k.built, false);
    Controls* c = Make(4, CycleList(4), GuessList(2));
    const std::wstring before = TextOf(c->GetGuessTitle().pTitleText);
    EXPECT_EQ(before, k.built == 3 ? L"猜你会追" : L"大家在看");
    // Cleared after Make, so that the checks see what the login event caused and not the building.
    m_column.nShownReloads = 0;
    m_column.reloads.clear();
    // Here the state is set with true, so that the change is announced as an event; where tests
    // merely prepare a state they pass false.
    lx::plat::SetLoginState(k.event, true);
    EXPECT_EQ(m_column.nShownReloads, 0);
    EXPECT_TRUE(m_column.reloads.empty());
    EXPECT_EQ(TextOf(c->GetGuessTitle().pTitleText), before);
    ASSERT_TRUE(c->ResetChannelList(CycleList(4), GuessList(2), L"", 4, &m_page, &m_column, &m_provider, FALSE));
    // State 3 alone gives the logged-in title: state 1, in the last case, reads like logged out.
    EXPECT_EQ(TextOf(c->GetGuessTitle().pTitleText), k.event == 3 ? L"猜你会追" : L"大家在看");
  }
}

TEST_F(FocusControlsTest, TitleHoverSwitchesAndTheGuessTitleOpensTheChaseTab) {
  Controls* c = Make(4, CycleList(6), GuessList(2));
  c->OnPwEvent(4103, c->GetTitle(3)->pButton, nullptr);
  EXPECT_TRUE(c->IsFocusPanelActive());
  EXPECT_EQ(c->GetCurrentIndex(), 3);
  EXPECT_EQ(Count(UserActionLabels(), L"用户切换轮播图"), 1);
  // The hover starts a full period of its own, so the row just pointed at is not left early.
  Advance(4999);
  EXPECT_EQ(c->GetCurrentIndex(), 3);
  Advance(1);
  EXPECT_EQ(c->GetCurrentIndex(), 4);
  // Hovering the title brings the cards back but opens nothing; the channel is opened by the click
  // that follows.
  c->OnPwEvent(4103, c->GetGuessTitle().pButton, nullptr);
  EXPECT_FALSE(c->IsFocusPanelActive());
  c->OnPwEvent(4099, c->GetGuessTitle().pButton, nullptr);
  const std::vector<std::wstring> commands = lx::plat::OpenMivoCommands();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.back(), L"mivo://openchannel/tab=guess_chase");
  EXPECT_EQ(Count(UserActionLabels(), L"猜你在追"), 1);
  // The label alone does not show that the other texts are right, so the matching report is looked
  // up and its page, entry name and action are checked.
  bool found = false;
  for (const auto& r : lx::plat::StatisticReports())
    if (r.texts.size() == 6 && r.texts[3] == L"猜你在追") {
      EXPECT_EQ(r.texts[0], L"channel_page");
      EXPECT_EQ(r.texts[1], L"kids");
      EXPECT_EQ(r.texts[2], L"kids_focus");
      EXPECT_EQ(r.texts[4], L"click");
      found = true;
    }
  EXPECT_TRUE(found);
  // A sender that is no element is refused with an assertion.
  std::vector<std::wstring> asserts;
  // Catches the assertion in place of the installed handler, which is put back right after the
  // call.
  auto old = lx::plat::SetRkAssertHandler([&](const std::wstring& e, const std::wstring& f, int) {
    asserts.push_back(e + L" " + f);
    return 0;
  });
  EXPECT_EQ(c->OnPwEvent(4103, nullptr, nullptr), E_FAIL);
  lx::plat::SetRkAssertHandler(std::move(old));
  EXPECT_EQ(asserts, (std::vector<std::wstring>{L"FALSE VideoStorePanel/FocusImageBingeWatchingControls"}));
}

TEST_F(FocusControlsTest, ACarouselClickSetsTheSourceThenPlaysThenQueuesThePlayedReport) {
  Controls* c = Make(4, CycleList(6), GuessList(2));
  // Emptied first, so that the id found later can only come from this click.
  Kiro_SetSourceInfo(L"");
  lx::plat::ClearStatisticReports();
  lx::plat::ClearOpenMivoCommands();
  c->OnPwEvent(4099, c->GetTitle(2)->pButton, nullptr);
  // The click also makes the clicked row the current one.
  EXPECT_EQ(c->GetCurrentIndex(), 2);
  const CString strSource = Kiro_GetSourceInfo();
  EXPECT_NE(strSource.Find(L"ca2"), -1) << W(strSource);
  const std::vector<std::wstring> commands = lx::plat::OpenMivoCommands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_NE(commands[0].find(L"vbarid=ca2"), std::wstring::npos) << commands[0];
  EXPECT_NE(commands[0].find(L"playstatisic="), std::wstring::npos);
  EXPECT_FALSE(c->GetPlayStatisic().IsEmpty());
  // Counted before and after the loop runs: 0 and then 1 shows that the play command went out
  // while its report was still queued.
  int typed12 = 0;
  for (const auto& r : lx::plat::StatisticReports()) typed12 += r.kind == lx::plat::StatisticReport::Typed && r.type == 12;
  EXPECT_EQ(typed12, 0) << "the played report waits for its turn";
  Settle();
  typed12 = 0;
  for (const auto& r : lx::plat::StatisticReports()) typed12 += r.kind == lx::plat::StatisticReport::Typed && r.type == 12;
  EXPECT_EQ(typed12, 1);
  EXPECT_EQ(Count(UserActionLabels(), L"视频标题"), 1);
}

TEST_F(FocusControlsTest, FirstCardBriefWindowOnlyAtTheStartOfTheRowOfThisTab) {
  Controls* c = Make(4, CycleList(4), GuessList(6));
  // Filled on the card face of the shown tab: card 0's window.
  EXPECT_EQ(Count(m_page.calls, L"Show g0 57"), 1);
  // From here the count must stay at 1: the matching tab adds the one call, and each later attempt
  // is refused for a different reason, so a wrongly allowed one would make it 2.
  m_page.calls.clear();
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"KIDS");
  Settle();
  c->ShowFirstItemHoverPlay();
  EXPECT_EQ(Count(m_page.calls, L"Show g0"), 1) << "the tab id matches regardless of case";
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"tv");
  Settle();
  c->ShowFirstItemHoverPlay();
  EXPECT_EQ(Count(m_page.calls, L"Show g0"), 1);
  // The right tab is set again, which leaves the playing main player as the only thing in the way.
  lx::plat::SendTopic(L"OnVideoStoreTabSwitch", L"kids");
  lx::plat::SendTopic(L"MainPlayerPlayed", L"");
  Settle();
  c->ShowFirstItemHoverPlay();
  EXPECT_EQ(Count(m_page.calls, L"Show g0"), 1) << "not while the main player plays";
  lx::plat::SendTopic(L"MainPlayerStoped", L"");
  Settle();
  m_provider.bVisible = false;
  c->ShowFirstItemHoverPlay();
  EXPECT_EQ(Count(m_page.calls, L"Show g0"), 1) << "not while the card area is out of view";
  m_provider.bVisible = true;
  // The turn moves the row to offset 3, so card 0 is no longer at the start of the row when the
  // window is asked for next.
  c->OnPwEvent(4099, Named(L"nextPageBtn"), nullptr);
  EXPECT_EQ(Count(m_page.calls, L"Close"), 1) << "a page turn closes it";
  c->ShowFirstItemHoverPlay();
  EXPECT_EQ(Count(m_page.calls, L"Show g0"), 1) << "not past the row's start";
  // Every card's window closes at once for the advertisement.
  m_page.calls.clear();
  c->HideAllGuessBriefWnd();
  // One close per card, counted from the cleared list and not just for the card whose window is
  // open.
  EXPECT_EQ(Count(m_page.calls, L"Close"), c->GetCardCount());
}

// The lines made as "[function]message", each at its level; the observer
// line carries the observer's address in hexadecimal.
TEST_F(FocusControlsTest, LogLinesNameTheirFunctionBeforeTheirText) {
  lx::plat::LogCapture log;
  Controls* c = Make(4, CycleList(4), GuessList(2));
  // Matched in part, because the address after 0x differs from run to run.
  EXPECT_TRUE(log.Contains(L"CFocusImageBingeWatchingControls::CreateFrame-->observer pointer is 0x"));
  struct Case {
    const char* what;
    std::function<void()> act;
    int level;
    const wchar_t* text;
  };
  // The cases run in this order on the same controls, so each begins with the lists the one before
  // left behind.
  const Case cases[] = {
      {"hide first", [&] { c->HideFirstItemHoverPlay(); }, 1,
       L"[CFocusImageBingeWatchingControls::HideFirstItemHoverPlay][CMyFocusGuessBriefWnd] Hide first"},
      {"show first", [&] { c->ShowFirstItemHoverPlay(); }, 1,
       L"[CFocusImageBingeWatchingControls::ShowFirstItemHoverPlay][CMyFocusGuessBriefWnd] Show first"},
      {"no card list",
       [&] { c->ResetChannelList(CycleList(4), nullptr, L"", 4, &m_page, &m_column, &m_provider, FALSE); }, 1,
       L"[CFocusImageBingeWatchingControls::ResetFocusGuessMovieTemplate]m_spChannelListGuess is nullptr"},
      {"empty carousel list",
       [&] { c->ResetChannelList(CycleList(0), GuessList(2), L"", 4, &m_page, &m_column, &m_provider, FALSE); }, 3,
       L"[CFocusImageBingeWatchingControls::ResetCycleImage]m_spChannelList lCount <= 0"},
      {"hidden page",
       [&] {
         // The case before left an empty carousel, so a visible reset with items comes first. The
         // page is hidden for the second reset only, and that list has another prefix, so it
         // counts as new and its pictures would be put up.
         c->ResetChannelList(CycleList(4), GuessList(2), L"", 4, &m_page, &m_column, &m_provider, FALSE);
         m_page.bShown = false;
         c->ResetChannelList(CycleList(4, L"kids_focus", L"b"), GuessList(2), L"", 4, &m_page, &m_column,
                             &m_provider, FALSE);
         m_page.bShown = true;
       },
       1, L"[CFocusImageBingeWatchingControls::_PutCycleImageFile]kids is not visible, do not put image"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Lines of the earlier cases would otherwise satisfy this one.
    log.Clear();
    k.act();
    bool bFound = false;
    for (const lx::plat::LogLine& line : log.Lines())
      if (line.text == k.text) {
        bFound = true;
        // Checked for every line with this text, so a second copy written at another level fails
        // too.
        EXPECT_EQ(line.level, k.level);
      }
    EXPECT_TRUE(bFound) << lx::WideToUtf8(k.text);
  }
}

TEST_F(FocusControlsTest, HiddenPagesGetNoPicturesAndTheShowBringsThem) {
  Controls* c = Make(4, CycleList(4), GuessList(4));
  Advance(5000);
  ASSERT_EQ(c->GetCurrentIndex(), 0);
  lx::plat::ClearStatisticReports();
  // Hiding lets the picture go at once, before the page itself says that it is hidden.
  c->OnSwitchChannelPage(FALSE);
  EXPECT_EQ(Source(c->GetEntry(0)->pImage), L"");
  m_page.bShown = false;
  Advance(5000);
  EXPECT_EQ(c->GetCurrentIndex(), 0) << "hidden: the rotation stopped";
  m_page.bShown = true;
  c->OnSwitchChannelPage(TRUE);
  EXPECT_NE(Source(c->GetEntry(0)->pImage), L"") << "the show puts the current picture";
  // The carousel items' exposure goes out once, at the first show.
  Settle();
  int typed12 = 0;
  for (const auto& r : lx::plat::StatisticReports()) typed12 += r.kind == lx::plat::StatisticReport::Typed && r.type == 12;
  // One report for each of the four carousel items. The second hide and show must leave the number
  // at 4.
  EXPECT_EQ(typed12, 4);
  c->OnSwitchChannelPage(FALSE);
  c->OnSwitchChannelPage(TRUE);
  Settle();
  typed12 = 0;
  for (const auto& r : lx::plat::StatisticReports()) typed12 += r.kind == lx::plat::StatisticReport::Typed && r.type == 12;
  EXPECT_EQ(typed12, 4);
  // Recycling drops the card covers and marks them pending.
  c->RecycleMovieTemplate();
  for (int i = 0; i < c->GetCardCount(); ++i) EXPECT_TRUE(c->GetCard(i)->IsCoverPending());
}

// A carousel that opens on its own shows picture 0 before its first switch;
// hidden and shown again before that switch, it shows it again.
TEST_F(FocusControlsTest, ACarouselShownAgainBeforeItsFirstSwitchPutsItsPictureBack) {
  struct Case {
    const char* name;
    const wchar_t* cname;
    bool focus;
  };
  for (const Case& k : {Case{"the carousel alone", L"hide_focus", true}, Case{"with the cards", L"kids_focus", false}}) {
    SCOPED_TRACE(k.name);
    Controls* c = Make(4, CycleList(4, k.cname), GuessList(4));
    ASSERT_EQ(c->IsFocusPanelActive(), k.focus);
    ASSERT_NE(Source(c->GetEntry(0)->pImage), L"") << "picture 0 at the start";
    // Covers are dropped and the page is left before any step of the rotation, so the picture put
    // up at the start is the one that has to come back.
    c->RecycleMovieTemplate();
    c->OnSwitchChannelPage(FALSE);
    ASSERT_EQ(Source(c->GetEntry(0)->pImage), L"");
    c->OnSwitchChannelPage(TRUE);
    // With the cards in front, the carousel has no current item and its picture waits for the
    // first switch; alone, item 0 is current and its picture returns.
    EXPECT_EQ(Source(c->GetEntry(0)->pImage) != L"", k.focus) << "shown again";
    c->Destroy();
    m_spControls.reset();
  }
}

// A carousel whose current item went with a shrunk list has none until its
// next switch: shown again it puts up no picture, and the next step brings
// item 0.
TEST_F(FocusControlsTest, ACarouselWithoutACurrentItemWaitsForItsNextSwitch) {
  // The list is shortened in place and given again as the same record, so the controls do not
  // treat it as new data. That is why the index becomes -1 here, while a different shorter list
  // opens on item 0.
  CComPtr<IRkData> spList = CycleList(4, L"hide_focus");
  Controls* c = Make(4, spList, GuessList(4));
  ASSERT_TRUE(c->IsFocusPanelActive());
  c->OnPwEvent(4103, c->GetTitle(3)->pButton, nullptr);
  Settle();
  ASSERT_EQ(c->GetCurrentIndex(), 3);
  // The higher index goes first; removing item 2 first would move the last item down to its place.
  spList->RemoveChildAt(3);
  spList->RemoveChildAt(2);
  ASSERT_TRUE(c->ResetChannelList(spList, GuessList(4), L"", 4, &m_page, &m_column, &m_provider, FALSE));
  Settle();
  ASSERT_EQ(c->GetTitleCount(), 2);
  // Item 3 was current and has gone, and no other item is chosen in its stead.
  ASSERT_EQ(c->GetCurrentIndex(), -1);
  ASSERT_TRUE(c->IsFocusPanelActive());
  c->OnSwitchChannelPage(FALSE);
  c->OnSwitchChannelPage(TRUE);
  Settle();
  EXPECT_EQ(c->GetCurrentIndex(), -1);
  for (int i = 0; i < c->GetEntryCount(); ++i) EXPECT_EQ(Source(c->GetEntry(i)->pImage), L"") << i;
  // The step counts on from -1, so it lands on item 0 and asks for its picture.
  Advance(5000);
  Settle();
  EXPECT_EQ(c->GetCurrentIndex(), 0);
  EXPECT_NE(Source(c->GetEntry(0)->pImage).find(L"p0.png"), std::wstring::npos) << Source(c->GetEntry(0)->pImage);
}

TEST_F(FocusControlsTest, AnEmptyListShowsTheFailurePanelAndRetryReloads) {
  CComPtr<IRkData> spEmpty = CycleList(0);
  // Make expects the reset to succeed, so an empty list is accepted and shown as a failure. A null
  // list, in the last line of this test, is refused with FALSE.
  Controls* c = Make(4, spEmpty, GuessList(2));
  ASSERT_TRUE(c->GetErrorPanel());
  EXPECT_FALSE(HiddenOrMissing(c->GetErrorPanel()));
  EXPECT_TRUE(HiddenOrMissing(Named(L"FocusTitleWrapper")));
  c->OnRetry(nullptr);
  ASSERT_EQ(m_column.reloads.size(), 1u);
  EXPECT_EQ(m_column.reloads[0], -1);
  // A list with items takes the failure panel away again and brings the titles back, on the same
  // controls.
  ASSERT_TRUE(c->ResetChannelList(CycleList(3), GuessList(2), CString(), 4, &m_page, &m_column, &m_provider, FALSE));
  EXPECT_TRUE(HiddenOrMissing(c->GetErrorPanel()));
  EXPECT_FALSE(HiddenOrMissing(Named(L"FocusTitleWrapper")));
  EXPECT_FALSE(c->ResetChannelList(nullptr, GuessList(2), CString(), 4, &m_page, &m_column, &m_provider, FALSE));
}

// The retry button reloads on a click only: Space and Enter never reach it.
TEST_F(FocusControlsTest, TheRetryButtonReloadsOnAClickAndIgnoresSpaceAndEnter) {
  Controls* c = Make(4, CycleList(0), GuessList(2));
  ASSERT_TRUE(c->GetErrorPanel());
  IPwElement* pRetry = FindIn(c->GetErrorPanel(), L"ButtonRetry");
  ASSERT_TRUE(pRetry);
  // Sent to the button itself, so the keys are ignored by the button and not merely lost for want
  // of focus.
  for (LONG nKey : {PwKey_Space, PwKey_Enter}) lx::testing::Key(pRetry, nKey);
  EXPECT_TRUE(m_column.reloads.empty());
  // Goes through the button's own click handling, whereas the test before calls OnRetry directly.
  lx::testing::Click(pRetry);
  ASSERT_EQ(m_column.reloads.size(), 1u);
  EXPECT_EQ(m_column.reloads[0], -1);
}

TEST_F(FocusControlsTest, DestroyLeavesNoObserverSinkCallbackOrTimer) {
  Controls* c = Make(4, CycleList(6), GuessList(4));
  Advance(5000);
  // Used after Destroy purely as the key to look up its topics.
  IObserver* pObserver = c->GetObserver();
  ASSERT_EQ(lx::plat::ObserverTopics(pObserver).size(), 4u);
  EXPECT_EQ(lx::plat::LoginSinkCount(), 1u);
  EXPECT_GT(lx::plat::RkTimerCount(c->GetTimerCallback()), 0);
  // Held here so that the root outlives Destroy and can be asked for its parent.
  CComPtr<IPwElement> spRoot = c->GetRoot();
  // The object itself stays alive through the fixture's shared pointer, so its getters can still
  // be called below.
  c->Destroy();
  EXPECT_TRUE(lx::plat::ObserverTopics(pObserver).empty());
  EXPECT_EQ(lx::plat::LoginSinkCount(), 0u);
  EXPECT_EQ(lx::plat::RkTimerCount(c->GetTimerCallback()), 0);
  CComPtr<IPwElement> spParent;
  spRoot->GetParent(&spParent);
  EXPECT_FALSE(spParent);
  // Late events reach nothing.
  lx::plat::RaiseWatchHistoryEvent(5, L"g0");
  lx::plat::SendTopic(L"MainPlayerPlayed", L"");
  Settle();
  EXPECT_FALSE(c->IsMainPlayerPlaying());
  EXPECT_EQ(c->GetCardCount(), 0);
}

TEST_F(FocusControlsTest, UseCenterCropChoosesHowDownloadedPicturesAreSized) {
  struct Case {
    const wchar_t* value;
    BOOL configSize;
  };
  // The module's attribute comes through as the literal it holds.
  const Case cases[] = {{L"1", FALSE}, {L"0", TRUE}};
  for (const Case& k : cases) {
    SCOPED_TRACE(W(k.value));
    // Written before Make, since the attribute is read when the list is bound. The entry name at
    // the end of the key is the one given to CycleList.
    business::SetCommonInfo(L"useCenterCrop&type=&template=1&cname=crop_focus", k.value);
    Controls* c = Make(4, CycleList(3, L"crop_focus"), GuessList(2));
    EXPECT_EQ(c->IsUseConfigSize(), k.configSize);
  }
  // Centre crop in the 780 x 261 root: a 1000 x 500 picture becomes 780 x
  // 390, anchored in the centre.
  business::SetCommonInfo(L"useCenterCrop&type=&template=1&cname=crop_focus", L"1");
  Controls* c = Make(4, CycleList(3, L"crop_focus"), GuessList(2));
  Advance(5000);
  Settle();
  SIZE size{};
  c->GetEntry(0)->pImage->GetSize(&size);
  // The root is 780 wide, so the width fits exactly and the height is 780 * 500 / 1000 = 390; the
  // centre anchor spreads the excess over top and bottom.
  EXPECT_EQ(size.cx, 780);
  EXPECT_EQ(size.cy, 390);
  CComBSTR anchor;
  c->GetEntry(0)->pImage->GetAnchor(&anchor);
  EXPECT_EQ(std::wstring(anchor.m_str ? anchor.m_str : L""), L"CENTER");
  // A list without the attribute keeps the choice.
  ASSERT_TRUE(c->ResetChannelList(CycleList(3, L"plain_focus"), GuessList(2), CString(), 4, &m_page, &m_column,
                                  &m_provider, FALSE));
  EXPECT_FALSE(c->IsUseConfigSize());
  business::SetCommonInfo(L"useCenterCrop&type=&template=1&cname=crop_focus", L"");
}

namespace {

// A missing picture's default covers the whole picture area, drawn at that
// size in its own proportions, at every column count.
TEST_F(FocusControlsTest, TheDefaultPictureCoversThePictureAreaAtItsSize) {
  for (int n : {4, 5, 8}) {
    SCOPED_TRACE(n);
    // The address is mapped to a file that does not exist, so the download answers but there is no
    // picture to show for item 0.
    lx::plat::SetPictureFile(L"https://pic.test/p0.png", L"/no/such/file.png");
    Controls* c = Make(n, CycleList(3), GuessList(2));
    // Takes the rotation from the card face to item 0, whose picture is the one that fails.
    Advance(5000);
    Settle();
    ASSERT_EQ(c->GetCurrentIndex(), 0);
    ILxImageStatic* p = c->GetEntry(0)->pImage;
    ASSERT_NE(Source(p).find(L"defaultpic_CycleImage.svg"), std::wstring::npos) << Source(p);
    const focus_images::FocusSizes s = focus_images::FocusSizesFor(n);
    ASSERT_GT(s.nPictureWidth, 24);
    SIZE size{}, decode{};
    p->GetSize(&size);
    p->GetDecodeSize(&decode);
    EXPECT_EQ(size.cx, s.nPictureWidth);
    EXPECT_EQ(size.cy, s.nHeight);
    EXPECT_EQ(decode.cx, s.nPictureWidth) << "drawn at the area's size";
    EXPECT_EQ(decode.cy, s.nHeight);
    // It keeps its own shape: the part of it drawn has the area's shape.
    std::shared_ptr<CLxImageDecoder> spDecoder = static_cast<CLxImageStatic*>(p)->GetDecoder();
    ASSERT_TRUE(spDecoder);
    const RECT src = spDecoder->TryGetResult().rcSource;
    // Guards the division in the comparison below.
    ASSERT_GT(src.bottom - src.top, 0);
    // Four columns give 550 / 261 = 2.107 and eight 1330 / 400 = 3.325. The source rectangle is in
    // whole units, so a difference of 0.02 is allowed; a picture stretched to the area would keep
    // its own proportions here and fail.
    EXPECT_NEAR(double(src.right - src.left) / (src.bottom - src.top), double(s.nPictureWidth) / s.nHeight, 0.02)
        << src.left << "," << src.top << "," << src.right << "," << src.bottom;
  }
}

}  // namespace
