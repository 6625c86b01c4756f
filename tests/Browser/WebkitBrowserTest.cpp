// The webkit browser frame on the scripted engine: what it opens, what each
// page event lets through (client links only from trusted pages), its
// bookkeeping and reports, the owner calls, the page's observer topics and
// visibility notice on the loop clock, and the commands a page starts.
#include "Browser/WebkitBrowser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Browser/BrowserPageFixture.h"
#include "Browser/WebkitBrowserBridge.h"
#include "com/Text.h"
#include "kestle/UserData.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "ledger/WebBrowserServices.h"
#include "mivobase/MivoBase.h"
#include "mivobase/ProcessMetrics.h"
#include "pw/Pw.h"
#include "pw/testing/PwScriptedWebEngine.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"
#include "vantor/ClientInformation.h"
#include "vantor/ObserverService.h"
#include "win/WindowMessages.h"

using lx::plat::PwWebValue;
using lx::plat::testing::ScriptedWebView;
using lx::testing::SeenAnswer;

namespace {

const wchar_t* kListed = L"http://127.0.0.1:8080/web/page.html";
const wchar_t* kOther = L"http://elsewhere.example/page.html";

// Records what the frame tells its owner.
class WebkitOwnerDouble : public IWebkitCallBack {
 public:
  // Each callback adds one line made of its name and arguments, so a test can compare the whole
  // sequence of owner calls with one vector. The cancel suffix shows what the record's bCancel
  // held at the moment the owner was told.
  void OnBeforeNavigate(IRkData* d) override { calls.push_back(L"OnBeforeNavigate " + Url(d) + Cancel(d)); }
  void OnDocumentComplete(IRkData* d) override { calls.push_back(L"OnDocumentComplete " + Url(d)); }
  void OnNavigateComplete(IRkData* d) override { calls.push_back(L"OnNavigateComplete " + Url(d)); }
  // The int behind p is read and left as it is, so the frame goes on with its own value. A null p
  // is written as -1 and thus stays apart from a real 0, which the load test expects as "in=0".
  void OnNavigateError(IRkData* d, int* p) override {
    calls.push_back(L"OnNavigateError " + Url(d) + L" in=" + std::to_wstring(p ? *p : -1));
  }
  void OnNewWindow(IRkData* d, BOOL* p) override {
    calls.push_back(L"OnNewWindow " + Url(d));
    if (p) *p = takeWindows;
  }
  // Answering FALSE through p leaves the call to the frame's own methods: GetVersion still returns
  // the version after this line is recorded. The frame test counts these lines to tell served
  // calls from refused ones.
  long OnJSInvoke(BSTR name, DISPPARAMS*, VARIANT*, BOOL* p) override {
    calls.push_back(L"OnJSInvoke " + std::wstring(lx::com::BstrView(name)));
    if (p) *p = FALSE;
    return 0;
  }
  void OnCrash(BSTR url, BOOL b) override {
    calls.push_back(L"OnCrash " + std::wstring(lx::com::BstrView(url)) + L" " + std::to_wstring(b));
  }
  void OnReady() override { calls.push_back(L"OnReady"); }
  void OnNotify(LONG_PTR a, LONG_PTR b, LONG_PTR c, LONG_PTR d) override {
    calls.push_back(L"OnNotify " + std::to_wstring(a) + L"," + std::to_wstring(b) + L"," + std::to_wstring(c) +
                    L"," + std::to_wstring(d));
  }
  int OnCertificateError() override {
    calls.push_back(L"OnCertificateError");
    return 1;
  }

  static std::wstring Url(IRkData* d) {
    CComBSTR u;
    if (d) d->GetString(L"URL", &u);
    return u.str();
  }
  // The value starts at 0, so a null record adds no suffix.
  static std::wstring Cancel(IRkData* d) {
    int c = 0;
    if (d) d->GetInt(L"bCancel", &c);
    return c ? L" cancel" : L"";
  }

  std::vector<std::wstring> calls;
  BOOL takeWindows = FALSE;
};

class WebkitBrowserTest : public lx::testing::BrowserPageFixture {
 protected:
  // The frame name given here has to be the one Make attaches to and the tests look up with
  // FindChild; with another name Attach would find no frame.
  WebkitBrowserTest() : BrowserPageFixture({{800, 600}, L"ColumnADBrowser", {640, 400}}) {}
  void SetUp() override {
    BrowserPageFixture::SetUp();
    // This is the memory starting point for the load reports: a test that later raises it to 80 MB
    // expects a difference of 16 MB.
    lx::plat::SetProcessWorkingSet(64 * 1024 * 1024);
    lx::plat::SetClientVersions(kClientVersion, 0);
  }
  // Dropping the frame here lets the fixture decide when it goes.
  void ReleaseBrowsers() override {
    m_browser.reset();
  }

  // A created frame of embed type nEmbed, its view and the loop idle.
  ScriptedWebView* Make(int nEmbed = 13) {
    // The assignment below builds the new frame before it deletes the old one. Destroying the old
    // one first takes its element and listener off the shared page frame, so two browsers are not
    // on it at the same time.
    if (m_browser) m_browser->Destroy();
    m_browser = std::make_unique<CWebkitBrowser>(&m_owner);
    EXPECT_TRUE(m_browser->Attach(m_spPage, L"ColumnADBrowser"));
    // The embed type is set between Attach and CreateWebkit, so it already holds when the element
    // is made. It comes back as int_1 in the report lines and picks the main player source of a
    // client link.
    m_browser->m_emEmbedType = nEmbed;
    EXPECT_EQ(1, m_browser->CreateWebkit());
    return m_engine->Last();
  }
  void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }
  std::vector<std::wstring> PageCalls(ScriptedWebView* v) {
    std::vector<std::wstring> out;
    for (const auto& a : v->m_asked)
      if (a.rfind(L"call ", 0) == 0) out.push_back(a);
    return out;
  }
  PwWebValue Call(ScriptedWebView* v, const wchar_t* method, std::vector<PwWebValue> args) {
    return v->PageCalls(method, std::move(args));
  }
  // Report lines carry the address form-encoded after "url=", so expected lines have to go through
  // the same encoding before they are compared.
  static std::wstring Encoded(const wchar_t* url) { return base::FormUrlEncode(url).GetString(); }

  static constexpr long kClientVersion = 5123;
  // SeenAnswer writes an answer as its kind followed by its value, here "int 5123". The tests use
  // it as the sign of a served call, against "untouched" for a call that reached no method.
  const std::string kVersionAnswer = "int " + std::to_string(kClientVersion);

  // Members are destroyed in reverse order, so the owner has to be declared before the frame that
  // holds a pointer to it.
  WebkitOwnerDouble m_owner;
  std::unique_ptr<CWebkitBrowser> m_browser;
};

// The observer part does not count; the paint part counts from 1 and hands
// its four values to the owner.
TEST_F(WebkitBrowserTest, ThePaintPartCountsItsReferencesAndTellsTheOwner) {
  CWebkitBrowser browser(&m_owner);
  IObserver* pObserver = &browser;
  EXPECT_EQ(1u, pObserver->AddRef());
  EXPECT_EQ(1u, pObserver->Release());
  void* pv = nullptr;
  EXPECT_EQ(E_NOINTERFACE, pObserver->QueryInterface(__uuidof(IWebPaintCallback), &pv));
  IWebPaintCallback* pPaint = &browser;
  // The count goes 1, then 2 with AddRef, 3 with QueryInterface, 2 when spPaint lets go and 1 with
  // the last Release. The browser lives on the stack, so the references taken here are all given
  // back and the starting one is left alone.
  EXPECT_EQ(2u, pPaint->AddRef());
  CComPtr<IWebPaintCallback> spPaint;
  ASSERT_EQ(S_OK, pPaint->QueryInterface(__uuidof(IWebPaintCallback), reinterpret_cast<void**>(&spPaint.p)));
  EXPECT_EQ(pPaint, spPaint.p);
  spPaint.Release();
  EXPECT_EQ(1u, pPaint->Release());
  EXPECT_EQ(S_OK, pPaint->OnPaint(1, 2, 3, 4));
  EXPECT_EQ(m_owner.calls, (std::vector<std::wstring>{L"OnNotify 1,2,3,4"}));
}

// Which client window holds a frame: the window itself, then its owner.
TEST_F(WebkitBrowserTest, TheContainerIsTheClientWindowOrTheOwnerOfThePopUpHoldingTheFrame) {
  const HWND player = lx::plat::GetHostPlayerDialog();
  const HWND theater = lx::plat::CreateHostWindow({L"theater", RECT{0, 0, 800, 600}, nullptr, nullptr, true});
  // The theatre window is registered with the platform and not with this test, so it has to be set
  // back to null at the end or later tests would still see a handle from here.
  lx::plat::SetMivoMovieTheaterPlayerDlg(theater);
  auto popUpOf = [](HWND owner) {
    return lx::plat::CreateHostWindow({L"pop-up", RECT{0, 0, 10, 10}, nullptr, owner, true});
  };
  const HWND stray = lx::plat::CreateHostWindow({L"stray", RECT{0, 0, 10, 10}, nullptr, nullptr, true});
  // The search looks at the window and then one owner up, no further. A pop-up owned by the player
  // gives "player", while a pop-up of that pop-up has an owner that is no client window and gives
  // an empty name.
  struct Case {
    const char* what;
    HWND window;
    const wchar_t* name;
  } cases[] = {
      {"main dialog", m_hMainDialog, L"main"},
      {"player dialog", player, L"player"},
      {"movie theatre player", theater, L"movieTheaterPlayer"},
      {"pop-up owned by the player", popUpOf(player), L"player"},
      {"pop-up owned by the main dialog", popUpOf(m_hMainDialog), L"main"},
      {"pop-up owned by the theatre", popUpOf(theater), L"movieTheaterPlayer"},
      {"pop-up of a pop-up of the player", popUpOf(popUpOf(player)), L""},
      {"window of nobody", stray, L""},
      {"no window", nullptr, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // EXPECT_STREQ treats a null pointer and an empty string as different, so for a window of
    // nobody, and for a null window, the name must be a real empty string.
    EXPECT_STREQ(webkit_script::ClientWindowNameOf(c.window).m_str, c.name);
  }
  lx::plat::SetMivoMovieTheaterPlayerDlg(nullptr);
}

// The versions and the extra text are set before Make because the user agent is handed over in the
// view's options when the element is created. With 1203 and 56 it has to contain "Mivo/1203/56
// Extra/1"; other text around it is allowed.
TEST_F(WebkitBrowserTest, CreateWebkitMakesTheElementWithItsTextsAndNames) {
  lx::plat::SetClientVersions(1203, 56);
  lx::plat::SetConfigValue(1, L"UserAgent", L"CommonUserAgent56", L"Extra/1");
  ScriptedWebView* v = Make();
  ASSERT_NE(nullptr, v);
  EXPECT_TRUE(m_browser->IsWebkitCreated());
  // The count together with the first and the last name pins the list of names the page can call.
  // Adding or removing a name means changing 69 here.
  EXPECT_EQ(69u, v->m_names.size());
  EXPECT_EQ(L"GetObject", v->m_names.front());
  EXPECT_EQ(L"openHintBrowser", v->m_names.back());
  const auto calls = lx::plat::PwWebCalls(m_browser->GetWebkit());
  auto has = [&](const std::wstring& line) { return std::find(calls.begin(), calls.end(), line) != calls.end(); };
  EXPECT_TRUE(v->m_options.userAgentExtra.find(L"Mivo/1203/56 Extra/1") != std::wstring::npos)
      << lx::WideToUtf8(v->m_options.userAgentExtra);
  EXPECT_NE(std::wstring::npos, v->m_options.cachePath.find(L"webkit_cache\\"));
  EXPECT_FALSE(calls.empty());
  (void)has;

  // Never attached: nothing is made.
  CWebkitBrowser loose(&m_owner);
  EXPECT_EQ(0, loose.CreateWebkit());
  EXPECT_FALSE(loose.IsWebkitCreated());
  // With no element there is nothing to run the script in; the call must cope with that and answer
  // 1.
  EXPECT_EQ(1, loose.CallJsFunction(CComBSTR(L"f"), 0, nullptr, nullptr));
}

// Every case runs on a new frame, so trust and address start afresh. Opening a web address stores
// it, navigates and sends one report but leaves the trust at 0; the commit then sets the trust
// from the list. A refused address leaves the current address empty and sends nothing.
TEST_F(WebkitBrowserTest, OpenUrlOpensWebAddressesOnlyAndTheCommitSetsTheTrustFromTheList) {
  for (const auto& c : lx::testing::BrowserOpenUrlCases()) {
    SCOPED_TRACE(c.url ? lx::WideToUtf8(c.url) : std::string("(null)"));
    ScriptedWebView* v = Make();
    lx::plat::ClearStatisticReports();
    v->m_asked.clear();
    m_browser->OpenUrl(c.url);
    // The url of a case may be null, and building a std::wstring from null is undefined. The &&
    // protects this line, because a refused address leaves m_asked empty, and the conditional
    // expressions below protect theirs.
    EXPECT_EQ(c.bNavigates, !v->m_asked.empty() && v->m_asked.back() == L"navigate " + std::wstring(c.url));
    EXPECT_EQ(0, m_browser->IsInWhiteList()) << "opening raises no trust";
    EXPECT_EQ(c.bNavigates ? std::wstring(c.url) : std::wstring(), m_browser->GetCurrentUrl().str());
    // 13 is the embed type Make uses by default. The comparison takes the whole list, so a second
    // report for the same opening would fail it too.
    EXPECT_EQ(c.bNavigates ? std::vector<std::wstring>{L"5 int_1=13&cmd=295&url=" + Encoded(c.url)}
                           : std::vector<std::wstring>{},
              lx::testing::ReportLines());
    if (c.bNavigates) {
      v->Commit(c.url);
      EXPECT_EQ(c.nTrust, m_browser->IsInWhiteList());
    }
  }
  lx::testing::ExpectOpeningRaisesNoTrust(*m_browser, *Make(), kListed, kOther);

  // Before CreateWebkit: kept, not navigated, no report.
  CWebkitBrowser early(&m_owner);
  lx::plat::ClearStatisticReports();
  // Before any OpenUrl the address is a null BSTR; after Destroy it is an empty string that is not
  // null. A caller that reads the pointer directly has to be ready for both.
  EXPECT_EQ(nullptr, static_cast<BSTR>(early.GetCurrentUrl()));
  early.OpenUrl(kListed);
  EXPECT_EQ(kListed, early.GetCurrentUrl().str());
  EXPECT_EQ(0, early.IsInWhiteList());
  EXPECT_TRUE(lx::testing::ReportLines().empty());
}

TEST_F(WebkitBrowserTest, BeforeNavigateDecidesByPrefixFrameRestrictionAndTrust) {
  // One row is one starting navigation. For kOther in the main frame, restricted, from a trusted
  // page, Start returns false and the current address still becomes kOther, but the owner hears
  // nothing. The same row without the restriction goes ahead and the owner is told.
  struct Case {
    const wchar_t* url;
    bool bMain;
    bool bRestrict;
    bool bTrusted;  // the page now shown
    // The embed type matters for commands that run: type 11 leaves main player source 14, type 32
    // leaves 6 and type 13 leaves none.
    int nEmbed;
    bool bCancel;
    // True when the starting address becomes the frame's current address. In the rows below this
    // happens just for main-frame page addresses, cancelled or not; client links, app links and
    // inner frames leave the shown page's address in place.
    bool bBookkeeping;
    bool bOwnerTold;
    // An empty text means that no command may run. A command that does run is passed on exactly as
    // written, so upper-case letters in the prefix are kept.
    std::wstring command;
    std::vector<int> sources;
  };
  const std::wstring sso = L"mivo://sso/videoid=v1";
  const Case cases[] = {
      {L"mivo://sso/videoid=v1", true, false, true, 13, true, false, false, sso, {}},
      {L"MIVO://sso/videoid=v1", false, false, true, 11, true, false, false, L"MIVO://sso/videoid=v1", {14}},
      {L"MivoEx://openportal/x", true, true, true, 32, true, false, false, L"MivoEx://openportal/x", {6}},
      // A trusted page's command off the allow-list: cancelled, not run, no source set.
      {L"mivo://download/vbarid=v1", true, false, true, 32, true, false, false, L"", {}},
      {L"mivoex://unknowncmd/x=1", false, false, true, 11, true, false, false, L"", {}},
      // From a page the host does not trust: cancelled, not run.
      {L"mivo://sso/videoid=v1", false, false, false, 11, true, false, false, L"", {}},
      {L"mivoex://sso/x", true, false, false, 13, true, false, false, L"", {}},
      {L"APP:open", true, false, true, 13, true, false, true, L"", {}},
      {L"app:open", false, true, true, 13, true, false, false, L"", {}},
      {kOther, true, false, true, 13, false, true, true, L"", {}},
      {kOther, true, true, true, 13, true, true, false, L"", {}},
      {kOther, false, false, true, 13, false, false, true, L"", {}},
      {kOther, false, true, true, 13, true, false, false, L"", {}},
      {kListed, true, true, true, 13, false, true, true, L"", {}},
      {kListed, false, true, false, 13, false, false, true, L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.url) + (c.bMain ? " main" : " sub") + (c.bRestrict ? " restrict" : "") +
                 (c.bTrusted ? " trusted" : " untrusted"));
    lx::plat::SetRemoteConfig(L"RestirctRedirectInWhiteList", c.bRestrict ? L"1" : L"0");
    ScriptedWebView* v = Make(c.nEmbed);
    // Opening and committing first puts the frame on a page of known trust. The records are
    // cleared after that, so what is checked below comes from the one Start call.
    m_browser->OpenUrl(c.bTrusted ? kListed : kOther);
    v->Commit(c.bTrusted ? kListed : kOther);
    m_owner.calls.clear();
    lx::plat::ClearOpenMivoCommands();
    // The list of sources is not cleared between cases. Its length is remembered here and just the
    // part added after it is compared.
    const auto sourcesBefore = lx::plat::LastOpenMainPlayerSources().size();
    const bool bAllowed = v->Start(c.url, c.bMain);
    EXPECT_EQ(c.bCancel, !bAllowed);
    EXPECT_EQ(c.bBookkeeping ? std::wstring(c.url) : std::wstring(c.bTrusted ? kListed : kOther),
              m_browser->GetCurrentUrl().str());
    EXPECT_EQ(c.bOwnerTold, !m_owner.calls.empty());
    // A failed EXPECT does not stop the test, so the size is tested again before element 0 is
    // read.
    if (c.bOwnerTold && !m_owner.calls.empty()) {
      EXPECT_EQ(L"OnBeforeNavigate " + std::wstring(c.url) + (c.bCancel ? L" cancel" : L""), m_owner.calls[0]);
    }
    const auto commands = lx::plat::OpenMivoCommands();
    EXPECT_EQ(c.command.empty() ? 0u : 1u, commands.size());
    if (!c.command.empty() && !commands.empty()) { EXPECT_EQ(c.command, commands[0]); }
    const auto sources = lx::plat::LastOpenMainPlayerSources();
    EXPECT_EQ(c.sources, std::vector<int>(sources.begin() + sourcesBefore, sources.end()));
  }
}

// Trust is lowered only by a navigation that goes ahead: one the restriction
// or the owner cancels leaves the listed page on screen, trusted.
TEST_F(WebkitBrowserTest, ACancelledNavigationKeepsThePagesTrust) {
  struct Case {
    const char* name;
    bool bRestrict;
    bool bMain;
    int nTrustAfter;
  };
  const Case cases[] = {
      {"cancelled by the restriction", true, true, 1},
      {"going ahead", false, true, 0},
      {"a frame inside the page", false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::SetRemoteConfig(L"RestirctRedirectInWhiteList", c.bRestrict ? L"1" : L"0");
    ScriptedWebView* v = Make();
    v->Load(kListed);
    ASSERT_EQ(1, m_browser->IsInWhiteList());
    EXPECT_EQ(c.bRestrict, !v->Start(kOther, c.bMain));
    EXPECT_EQ(c.nTrustAfter, m_browser->IsInWhiteList());
    // The flag alone would not show that trust has an effect, so a page call is made as well. In
    // the first case the last address asked for is kOther and GetVersion is still answered,
    // because the listed page is the one on screen.
    EXPECT_EQ(c.nTrustAfter ? kVersionAnswer : "untouched", SeenAnswer(Call(v, L"GetVersion", {})));
  }
}

// A call from a frame inside the trusted page is refused unless the frame's
// own address is listed.
TEST_F(WebkitBrowserTest, ACallFromAFrameIsServedOnlyWhenTheFramesAddressIsListed) {
  ScriptedWebView* v = Make();
  v->Load(kListed);
  ASSERT_EQ(1, m_browser->IsInWhiteList());
  // A frame does not inherit the trust of the page around it. Even about:blank and about:srcdoc,
  // which have no host of their own, are refused inside the listed page.
  struct Case {
    const wchar_t* frame;
    bool bServed;
  };
  const Case cases[] = {
      {kListed, true}, {kOther, false}, {L"about:blank", false}, {L"about:srcdoc", false},
      {L"http://127.0.0.1:35357/evil.html", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.frame));
    m_owner.calls.clear();
    lx::plat::ResetClientInformation();
    // The version is set again after the reset, so the expected "int 5123" does not depend on what
    // the reset clears.
    lx::plat::SetClientVersions(kClientVersion, 0);
    EXPECT_EQ(c.bServed ? kVersionAnswer : "untouched", SeenAnswer(v->FrameCalls(c.frame, L"GetVersion", {})));
    EXPECT_EQ(c.bServed ? "int 1" : "untouched",
              SeenAnswer(v->FrameCalls(c.frame, L"OpenMivo", {PwWebValue::MakeText(L"mivo://openchannel/tab=tv")})));
    EXPECT_EQ(c.bServed ? std::vector<std::wstring>{L"mivo://openchannel/tab=tv"} : std::vector<std::wstring>{},
              lx::plat::ClientInformationCommands());
    // The owner hears of each served call, one line for GetVersion and one for OpenMivo. A refused
    // call must stop before the owner is asked, hence 0.
    EXPECT_EQ(c.bServed ? 2 : 0, std::count_if(m_owner.calls.begin(), m_owner.calls.end(), [](const std::wstring& l) {
                return l.rfind(L"OnJSInvoke", 0) == 0;
              }));
    m_owner.calls.clear();
  }
}

// With new windows in place, an unlisted page opening a listed address gains
// nothing until that load commits; a load that never commits gives nothing.
TEST_F(WebkitBrowserTest, ANewWindowInPlaceRaisesTrustOnlyAtItsCommit) {
  ScriptedWebView* v = Make();
  m_browser->SetNewWindowInPlace(TRUE);
  v->Load(kOther);
  ASSERT_EQ(0, m_browser->IsInWhiteList());
  v->NewWindow(kListed);
  // In place means that the same view is asked to navigate. The address in the log is listed
  // already while the trust is still 0, which shows that asking for a page and being trusted are
  // separate steps.
  EXPECT_EQ(L"navigate " + std::wstring(kListed), v->m_asked.back());
  EXPECT_EQ(0, m_browser->IsInWhiteList());
  EXPECT_EQ("untouched", SeenAnswer(Call(v, L"GetVersion", {})));
  v->Commit(kListed);
  EXPECT_EQ(1, m_browser->IsInWhiteList());
  EXPECT_EQ(kVersionAnswer, SeenAnswer(Call(v, L"GetVersion", {})));
  // A trusted page opening an unlisted one in place loses its trust at once.
  v->NewWindow(kOther);
  EXPECT_EQ(0, m_browser->IsInWhiteList());
}

// A frame is trusted by its own address: a foreign or data: frame inside a
// trusted page runs no client command.
TEST_F(WebkitBrowserTest, ClientLinksRunOnlyFromTrustedFramesOfATrustedPage) {
  // These are the three embed types that differ in the source they set in the test of starting
  // navigations: 13 sets none, 11 sets 14 and 32 sets 6. The frame rule must hold for each of
  // them.
  for (int nEmbed : {13, 11, 32}) {
    SCOPED_TRACE(nEmbed);
    ScriptedWebView* v = Make(nEmbed);
    m_browser->OpenUrl(kListed);
    v->Commit(kListed);
    ASSERT_EQ(1, m_browser->IsInWhiteList());
    lx::testing::ExpectClientLinksRunOnlyFromTrustedFrames(*v);
  }
}

// Trust moves at two points: a main navigation to an unlisted address lowers it at the start, and
// a rise waits for the commit. Between a start and its commit the trust can therefore be lower
// than the new page deserves, but not higher.
TEST_F(WebkitBrowserTest, TrustFollowsTheCommittedTopLevelAddress) {
  ScriptedWebView* v = Make();
  m_browser->OpenUrl(kListed);
  v->Commit(kListed);
  ASSERT_EQ(1, m_browser->IsInWhiteList());
  // A listed page that navigates away loses its trust at the start.
  v->Start(kOther, true);
  EXPECT_EQ(0, m_browser->IsInWhiteList());
  v->Commit(kOther);
  EXPECT_EQ(0, m_browser->IsInWhiteList());
  // Its script calls are no longer served, and its client links no longer run.
  EXPECT_EQ("untouched", SeenAnswer(Call(v, L"GetVersion", {})));
  lx::plat::ClearOpenMivoCommands();
  // The link is still cancelled when it is refused, so the view does not try to load the mivo
  // address itself.
  EXPECT_FALSE(v->Start(L"mivo://sso/videoid=v1", false));
  EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
  // An unlisted page redirected to a listed one is trusted from the commit on.
  v->Start(kListed, true);
  EXPECT_EQ(0, m_browser->IsInWhiteList());
  v->Commit(kListed);
  EXPECT_EQ(1, m_browser->IsInWhiteList());
  EXPECT_EQ(kVersionAnswer, SeenAnswer(Call(v, L"GetVersion", {})));
}

// The user's data goes by the address last asked for: a listed page whose
// navigation to an unlisted address the restriction cancelled stays trusted,
// and no longer gets it until a listed address is asked for again.
TEST_F(WebkitBrowserTest, TheUsersDataGoesByTheAddressLastAskedFor) {
  lx::plat::UserDataValues values;
  values.myData = L"{\"mine\":1}";
  lx::plat::SetUserData(values);
  lx::plat::SetRemoteConfig(L"RestirctRedirectInWhiteList", L"1");
  // The expected answer has the kind "text" in front, then the user's data exactly as it was set.
  const std::string data = "text {\"mine\":1}";
  ScriptedWebView* v = Make();
  m_browser->OpenUrl(kListed);
  v->Commit(kListed);
  EXPECT_EQ(data, SeenAnswer(Call(v, L"GetMyData", {})));
  EXPECT_FALSE(v->Start(kOther, true));
  ASSERT_EQ(1, m_browser->IsInWhiteList());
  // Here the two conditions part. The trust is 1 but the last address is kOther: GetVersion needs
  // the trust alone and answers, while GetMyData also needs a listed last address and leaves its
  // answer untouched.
  EXPECT_EQ(kVersionAnswer, SeenAnswer(Call(v, L"GetVersion", {})));
  EXPECT_EQ("untouched", SeenAnswer(Call(v, L"GetMyData", {})));
  // Starting is enough to move the last address back to the listed one; no commit is needed before
  // the data is served again, since the page kept its trust all along.
  EXPECT_TRUE(v->Start(kListed, true));
  EXPECT_EQ(data, SeenAnswer(Call(v, L"GetMyData", {})));
  // A listed address that lands on an unlisted page: the page is not
  // trusted, so its call reaches no method.
  m_browser->OpenUrl(kListed);
  v->Commit(kOther);
  ASSERT_EQ(0, m_browser->IsInWhiteList());
  EXPECT_EQ("untouched", SeenAnswer(Call(v, L"GetMyData", {})));
}

TEST_F(WebkitBrowserTest, LoadEventsKeepTheFailedStateAndReportWithLoadTimes) {
  ScriptedWebView* v = Make(19);
  m_browser->OpenUrl(kListed);
  m_owner.calls.clear();
  // The wait before Start must not count. Opening happens at 0, Start at 1000 and Commit at 1250,
  // and the report has to say 250, measured from Start and not from OpenUrl.
  lx::plat::UiLoop::Instance().Advance(1000);
  v->Start(kListed, true);
  lx::plat::UiLoop::Instance().Advance(250);
  lx::plat::SetProcessWorkingSet(80 * 1024 * 1024);
  v->Commit(kListed);
  v->Finish(kListed);
  const auto reports = lx::plat::H5OpenUrlReports();
  ASSERT_EQ(2u, reports.size());
  EXPECT_EQ(3, reports[0].kind);
  EXPECT_EQ(250, reports[0].value);
  // The working set was 64 MB at set-up and 80 MB when the commit came, so the difference is 16.
  EXPECT_FLOAT_EQ(16.0f, reports[0].memDeltaMB);
  EXPECT_EQ(19, reports[0].embedType);
  // Document complete after navigate complete: the start was cleared.
  EXPECT_EQ(4, reports[1].kind);
  EXPECT_EQ(0, reports[1].value);
  EXPECT_EQ((std::vector<std::wstring>{L"OnBeforeNavigate " + std::wstring(kListed),
                                       L"OnNavigateComplete " + std::wstring(kListed),
                                       L"OnDocumentComplete " + std::wstring(kListed)}),
            m_owner.calls);
  const auto calls = lx::plat::PwWebCalls(m_browser->GetWebkit());
  // The document complete of a load that went well tells the element that loading is over. This is
  // the call that has to be absent after the failure below.
  EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), L"SetLoadingOver 0"));

  // A failed main load keeps the element's failure state: no loading over.
  m_owner.calls.clear();
  lx::plat::PwClearWebCalls(m_browser->GetWebkit());
  v->Start(kOther, true);
  v->Fail(kOther, -102);
  const auto after = lx::plat::H5OpenUrlReports();
  // The reports pile up over the whole test: the two from the good load are still there and the
  // failure is the third, at index 2.
  ASSERT_EQ(3u, after.size());
  EXPECT_EQ(2, after[2].kind);
  EXPECT_EQ(-102, after[2].code);
  EXPECT_EQ(L"OnNavigateError " + std::wstring(kOther) + L" in=0", m_owner.calls.back());
  CComPtr<IRkData> doc;
  Util::Data::CreateRkData(&doc);
  doc->SetString(L"URL", kOther);
  doc->SetInt(L"bMain", 1);
  // The event is handed to the frame directly with a record holding just the address and the main
  // flag. After a failed main load a document complete can still follow, and it must not wipe the
  // failure the element shows.
  m_browser->OnPwEvent_OnDocumentComplete(doc);
  const auto failedCalls = lx::plat::PwWebCalls(m_browser->GetWebkit());
  EXPECT_EQ(failedCalls.end(), std::find(failedCalls.begin(), failedCalls.end(), L"SetLoadingOver 0"));
}

// The load-finish report and the status record of a main navigate complete
// each read the clock: time that passes between them shows in the record.
TEST_F(WebkitBrowserTest, TheLoadFinishReportAndTheStatusRecordEachReadTheClock) {
  ScriptedWebView* v = Make(19);
  m_browser->OpenUrl(kListed);
  lx::plat::UiLoop::Instance().Advance(1000);
  v->Start(kListed, true);
  lx::plat::UiLoop::Instance().Advance(250);
  lx::plat::ClearStatisticReports();
  // Sending the load-finish report takes 7 ms.
  lx::plat::SetStatisticSentHook([](const lx::plat::StatisticReport& r) {
    if (r.text.find(L"cmd=297") != std::wstring::npos) lx::plat::UiLoop::Instance().Advance(7);
  });
  v->Commit(kListed);
  // The hook is taken out straight after the commit, so reports sent later no longer move the
  // clock.
  lx::plat::SetStatisticSentHook(nullptr);
  std::vector<std::wstring> finish;
  for (const std::wstring& line : lx::testing::ReportLines())
    if (line.find(L"cmd=297") != std::wstring::npos) finish.push_back(line);
  ASSERT_EQ(1u, finish.size());
  EXPECT_NE(std::wstring::npos, finish[0].find(L"int_2=250")) << lx::WideToUtf8(finish[0]);
  const auto reports = lx::plat::H5OpenUrlReports();
  ASSERT_EQ(1u, reports.size());
  EXPECT_EQ(3, reports[0].kind);
  EXPECT_EQ(257, reports[0].value);
}

// Each load the frame issues, each navigation complete and each crash makes
// one load check: at the smallest limit the frame's 102nd check sends the
// load-count report, with the page last asked for, in its place among the
// event's own reports; the 101st does not. Other page events make none.
TEST_F(WebkitBrowserTest, IssuedLoadsCompletedNavigationsAndCrashesEachCountOneLoad) {
  using Event = std::function<void(CWebkitBrowser&, ScriptedWebView&)>;
  // An event that counts as a load has 282 added in its second list; one that does not count has
  // two equal lists. For a crash the check runs between its two own reports, giving 240, 282, 296.
  struct Case {
    const char* what;
    Event event;
    std::vector<std::wstring> cmds;      // of the reports sent at the 101st check
    std::vector<std::wstring> cmdsPast;  // at the 102nd
  };
  const Case cases[] = {
      {"open", [](CWebkitBrowser& b, ScriptedWebView&) { b.OpenUrl(kListed); }, {L"295"}, {L"282", L"295"}},
      {"refresh", [](CWebkitBrowser& b, ScriptedWebView&) { b.Refresh(); }, {L"295"}, {L"282", L"295"}},
      {"reload without cache", [](CWebkitBrowser& b, ScriptedWebView&) { b.ReloadIgnoreCache(); }, {L"295"},
       {L"282", L"295"}},
      {"navigation complete", [](CWebkitBrowser&, ScriptedWebView& v) { v.Commit(kListed); }, {L"297"},
       {L"282", L"297"}},
      {"crash", [](CWebkitBrowser&, ScriptedWebView& v) { v.Crash(1); }, {L"240", L"296"}, {L"240", L"282", L"296"}},
      {"navigation error", [](CWebkitBrowser&, ScriptedWebView& v) { v.Fail(kListed, -102); }, {L"296"}, {L"296"}},
      {"document complete", [](CWebkitBrowser&, ScriptedWebView& v) { v.Finish(kListed); }, {}, {}},
      {"navigation starting", [](CWebkitBrowser&, ScriptedWebView& v) { v.Start(kListed, true); }, {}, {}},
  };
  lx::plat::SetConfigValue(1, L"AutoLog", L"WebkitLoadCountException", L"100");
  for (const Case& c : cases) {
    for (int nChecksBefore : {100, 101}) {
      SCOPED_TRACE(std::string(c.what) + " after " + std::to_string(nChecksBefore) + " checks");
      ScriptedWebView* v = Make();
      m_browser->OpenUrl(kListed);  // the first check
      // OpenUrl has made the first check, so the loop adds 99 or 100 more. The event then makes
      // the 101st check, which stays silent, or the 102nd, which sends the load-count report.
      for (int i = 1; i < nChecksBefore; ++i) webkit_bridge::CheckLoadCountException(m_browser.get());
      lx::plat::ClearStatisticReports();
      c.event(*m_browser, *v);
      std::vector<std::wstring> cmds;
      for (const std::wstring& line : lx::testing::ReportLines()) {
        const size_t at = line.find(L"cmd=");
        // The three characters after "cmd=" name the report. A line without it is kept whole, so
        // an unexpected report shows up in the comparison instead of being lost.
        cmds.push_back(at == std::wstring::npos ? line : line.substr(at + 4, 3));
        if (cmds.back() == L"282") { EXPECT_EQ(L"5 int_1=13&cmd=282&url=" + Encoded(kListed), line); }
      }
      EXPECT_EQ(nChecksBefore == 101 ? c.cmdsPast : c.cmds, cmds);
    }
  }
}

// Of the three statuses just 1 is passed to the owner as a crash; 2 and 3 reach the same callback
// with FALSE. In each case the owner gets the last address asked for and a record of kind 5 is
// kept.
TEST_F(WebkitBrowserTest, CrashTellsTheOwnerWhetherItCrashedAndEndsTheTimeOut) {
  struct Case {
    int status;
    BOOL crashed;
  };
  for (const Case& c : {Case{1, TRUE}, Case{2, FALSE}, Case{3, FALSE}}) {
    SCOPED_TRACE(c.status);
    ScriptedWebView* v = Make();
    m_browser->SetTimeOutDetection(1);
    m_browser->OpenUrl(kListed);
    v->Start(kListed, true);
    m_owner.calls.clear();
    v->Crash(c.status);
    ASSERT_FALSE(m_owner.calls.empty());
    EXPECT_EQ(L"OnCrash " + std::wstring(kListed) + L" " + std::to_wstring(c.crashed), m_owner.calls.back());
    EXPECT_EQ(5, lx::plat::H5OpenUrlReports().back().kind);
  }
}

// For embed type 13 the frame changes the load-fail text to one telling the user that the system
// clock is wrong. For type 33 the text stays and the owner is called instead. Both ways leave a
// record of kind 2 marked as a certificate error, with the engine's code unchanged.
TEST_F(WebkitBrowserTest, CertificateDateErrorShowsTheClockTextOrGoesToTheOwner) {
  for (int embed : {13, 33}) {
    SCOPED_TRACE(embed);
    ScriptedWebView* v = Make(embed);
    m_owner.calls.clear();
    lx::plat::PwClearWebCalls(m_browser->GetWebkit());
    v->CertFail(kListed, -201);
    const auto calls = lx::plat::PwWebCalls(m_browser->GetWebkit());
    const bool textChanged =
        std::find(calls.begin(), calls.end(), L"SetLoadFailText 系统时间设置有误，请更新系统时间") != calls.end();
    EXPECT_EQ(embed != 33, textChanged);
    EXPECT_EQ(embed == 33, !m_owner.calls.empty() && m_owner.calls.back() == L"OnCertificateError");
    const auto r = lx::plat::H5OpenUrlReports().back();
    EXPECT_EQ(2, r.kind);
    EXPECT_EQ(1, r.isCertError);
    EXPECT_EQ(-201, r.code);
  }
}

TEST_F(WebkitBrowserTest, RemovingEitherVisibilityTopicTakesTheWindowTopicsWithIt) {
  ScriptedWebView* v = Make();
  m_browser->OpenUrl(kListed);
  v->Commit(kListed);
  // The frame has more than one COM base, and each base can have its own address. The topics are
  // looked up by the IObserver pointer, so the cast has to be made before the pointer is handed
  // on.
  IObserver* self = static_cast<IObserver*>(m_browser.get());
  auto topics = [&] { return lx::plat::ObserverTopics(self); };
  const PwWebValue added = Call(v, L"AddObserver", {PwWebValue::MakeText(L"onPageShow")});
  EXPECT_EQ(PwWebValue::Bool, added.kind);
  EXPECT_EQ(1, added.n);
  // Adding "onPageShow" registers the topic itself and five window topics, 6 in all. "onPageHide"
  // then finds those five in place and adds just itself, which makes 7.
  EXPECT_EQ(6u, topics().size());
  Call(v, L"AddObserver", {PwWebValue::MakeText(L"onPageHide")});
  EXPECT_EQ(7u, topics().size());
  // The five go with "onPageShow" although the page still holds "onPageHide".
  Call(v, L"RemoveObserver", {PwWebValue::MakeText(L"onPageShow")});
  EXPECT_EQ(std::vector<std::wstring>{L"onPageHide"}, topics());
  Call(v, L"RemoveObserver", {PwWebValue::MakeText(L"onPageHide")});
  EXPECT_TRUE(topics().empty());
  // Wrong arguments answer false and register nothing.
  const PwWebValue wrong = Call(v, L"AddObserver", {PwWebValue::MakeText(L"a"), PwWebValue::MakeText(L"b")});
  EXPECT_EQ(0, wrong.n);
  EXPECT_EQ(0, Call(v, L"AddObserver", {PwWebValue::MakeInt(3)}).n);
  EXPECT_TRUE(topics().empty());
}

// A page that gave up "onPageShow" but keeps "onPageHide" is no longer told
// of window changes; the topic it keeps still reaches it from the service.
TEST_F(WebkitBrowserTest, APageKeepingOneVisibilityTopicHearsOnlyThatTopicFromTheService) {
  ScriptedWebView* v = Make();
  m_browser->OpenUrl(kListed);
  v->Commit(kListed);
  Call(v, L"AddObserver", {PwWebValue::MakeText(L"onPageShow")});
  Call(v, L"AddObserver", {PwWebValue::MakeText(L"onPageHide")});
  Call(v, L"RemoveObserver", {PwWebValue::MakeText(L"onPageShow")});
  v->m_asked.clear();
  // The window topic is sent first. If the frame still listened to it, the page would get an extra
  // call at once and a visibility notice later, and both would break the single expected line.
  lx::plat::SendTopic(L"OnWindowHide", L"");
  lx::plat::SendTopic(L"onPageHide", L"sent");
  Pump();
  // 700 ms is the delay of the visibility notice, so a notice that had wrongly been started would
  // have arrived by now.
  lx::plat::UiLoop::Instance().Advance(700);
  EXPECT_EQ(std::vector<std::wstring>{L"call Mivo_OnObserve(onPageHide,sent,0)"}, PageCalls(v));
}

TEST_F(WebkitBrowserTest, TenWindowTopicsGiveOneVisibilityNoticeSevenHundredMsAfterTheLast) {
  ScriptedWebView* v = Make();
  m_browser->OpenUrl(kListed);
  v->Commit(kListed);
  Call(v, L"AddObserver", {PwWebValue::MakeText(L"onPageShow")});
  v->m_asked.clear();
  auto& loop = lx::plat::UiLoop::Instance();
  for (int i = 0; i < 10; ++i) {
    lx::plat::SendTopic(L"OnWindowShow", L"");
    // Topics reach the page through the loop, so it is pumped after each one before the clock
    // moves on.
    Pump();
    loop.Advance(100);
  }
  auto notices = [&] {
    int n = 0;
    for (const auto& c : PageCalls(v)) n += c.find(L"onPage") != std::wstring::npos;
    return n;
  };
  EXPECT_EQ(10u, PageCalls(v).size());  // each topic itself, flag "0"
  EXPECT_EQ(L"call Mivo_OnObserve(OnWindowShow,,0)", PageCalls(v).front());
  // The topics go out at 0, 100 and so on up to 900, and the last Advance left the clock at 1000.
  // The notice is due at 900 + 700 = 1600: 599 more gives 1599 and no notice, and the next
  // millisecond brings it.
  loop.Advance(599);
  EXPECT_EQ(0, notices());
  loop.Advance(1);
  ASSERT_EQ(1, notices());
  EXPECT_EQ(L"call Mivo_OnObserve(onPageShow,{\"url\":\"" + std::wstring(kListed) + L"\"},0)", PageCalls(v).back());
  // Ten topics restart one timer and do not queue ten. Waiting much longer shows that the notice
  // does not repeat.
  loop.Advance(5000);
  EXPECT_EQ(1, notices());
}

TEST_F(WebkitBrowserTest, ObserveForwardsTopicsWithTheFlagText) {
  ScriptedWebView* v = Make();
  struct Case {
    const wchar_t* topic;
    int flag;
    const wchar_t* expected;
  };
  // 0xFFFF and -1 have the same low sixteen bits, those of VARIANT_TRUE, and give the text "1". A
  // plain 1 gives "0", so a caller that passes C++ true as the flag gets the opposite of what it
  // may expect.
  const Case cases[] = {{L"OnLogin", 0xFFFF, L"call Mivo_OnObserve(OnLogin,p,1)"},
                        {L"OnLogin", 1, L"call Mivo_OnObserve(OnLogin,p,0)"},
                        {L"OnLogin", -1, L"call Mivo_OnObserve(OnLogin,p,1)"},
                        {L"", 0xFFFF, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.topic));
    v->m_asked.clear();
    CComBSTR topic(c.topic), param(L"p");
    // An empty topic still returns S_OK; it is dropped before the page is called.
    EXPECT_EQ(S_OK, m_browser->Observe(topic, param, c.flag));
    if (c.expected) {
      EXPECT_EQ(std::vector<std::wstring>{c.expected}, PageCalls(v));
    } else {
      EXPECT_TRUE(PageCalls(v).empty());
    }
  }
}

TEST_F(WebkitBrowserTest, PageCommandsCarryEveryValueEncoded) {
  ScriptedWebView* v = Make();
  m_browser->OpenUrl(kListed);
  v->Commit(kListed);
  // The name holds "&" and "=" on purpose. Encoded as %26 and %3D they stay inside the name value;
  // left as they are, they would begin a second hintbrowseurl field in the command.
  Call(v, L"AddOutsideSourcePlay",
       {PwWebValue::MakeText(L"A&hintbrowseurl=x"), PwWebValue::MakeText(L"id 1"), PwWebValue::MakeText(L"http://i/p"),
        PwWebValue::MakeText(L"http://a/?b=1&c=2"), PwWebValue::MakeInt(3), PwWebValue::MakeInt(4)});
  // An empty name runs nothing and still answers true.
  const PwWebValue empty =
      Call(v, L"AddOutsideSourcePlay", {PwWebValue::MakeText(L""), PwWebValue::MakeText(L"id"), PwWebValue::MakeText(L""),
                                        PwWebValue::MakeText(L""), PwWebValue::MakeInt(0), PwWebValue::MakeInt(0)});
  EXPECT_EQ(1, empty.n);
  m_browser->_OpenHintBrowseDlg(L"http://a/?x=1&y=2", 400, 300, L"t&hintbrowseurl=http://evil/", TRUE, FALSE);
  // A width of 0xFFFFFFFF opens nothing. Four calls are made up to here, counting the one with an
  // empty name, and just two commands are expected.
  m_browser->_OpenHintBrowseDlg(L"http://a/", 0xFFFFFFFFu, 300, L"t", FALSE, FALSE);
  EXPECT_EQ((std::vector<std::wstring>{
                L"mivoex://openportal/name=A%26hintbrowseurl%3Dx&id=id%201&picurl=http%3A%2F%2Fi%2Fp&portalurl=http%3A%2F%2Fa%2F%3Fb%"
                L"3D1%26c%3D2&copyrightowner=3&type=4",
                L"mivoex://openhintbrowsedlg/width=400&height=300&title=t%26hintbrowseurl%3Dhttp%3A%2F%2Fevil%2F&"
                L"domodal=1&noborder=0&hintbrowseurl=http%3A%2F%2Fa%2F%3Fx%3D1%26y%3D2"}),
            lx::plat::ClientInformationCommands());
  // The play command: with and without an album id; nothing without a video id.
  lx::plat::ClearOpenMivoCommands();
  m_browser->_Play(CComBSTR(L"c&x=1"), CComBSTR(L"v1"), 7);
  // Without an album id both vbarid and defsrc are left out, although 7 is passed for the latter.
  // Without a video id in the next call no command is sent at all.
  m_browser->_Play(nullptr, CComBSTR(L"v2"), 7);
  m_browser->_Play(CComBSTR(L"c"), nullptr, 7);
  EXPECT_EQ((std::vector<std::wstring>{L"mivo://sso/vbarid=c%26x%3D1&videoid=v1&defsrc=7&stoplast=1",
                                       L"mivo://sso/videoid=v2&stoplast=1"}),
            lx::plat::OpenMivoCommands());
}

TEST_F(WebkitBrowserTest, PageStylesSetColoursBackgroundAndPicture) {
  struct Case {
    int style;
    bool bChanges;
    bool b325;
    const wchar_t* picture;
  };
  // Styles 0 and 8 must leave the element alone. Styles 5 and 6 use the white pictures and skip
  // the 325 colour, while style 7 ends with the same picture as style 1.
  const Case cases[] = {{0, false, false, nullptr},
                        {1, true, true, L"platformres:LeftPanel\\load_fail.png"},
                        {2, true, true, L"platformres:LeftPanel\\load_fail_floating.png"},
                        {5, true, false, L"platformres:LeftPanel\\load_fail_bgwhite.png"},
                        {6, true, false, L"platformres:LeftPanel\\load_fail_bgwhite_floating.png"},
                        {7, true, true, L"platformres:LeftPanel\\load_fail.png"},
                        {8, false, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Make();
    // Creating the element makes calls of its own, so they are cleared first; otherwise styles 0
    // and 8 would seem to change something.
    lx::plat::PwClearWebCalls(m_browser->GetWebkit());
    m_browser->SetPageStyle(c.style);
    const auto calls = lx::plat::PwWebCalls(m_browser->GetWebkit());
    EXPECT_EQ(c.bChanges, !calls.empty());
    auto has = [&](const std::wstring& prefix) {
      for (const auto& l : calls)
        if (l.rfind(prefix, 0) == 0) return true;
      return false;
    };
    EXPECT_EQ(c.b325, has(L"SetPageColor325"));
    if (c.picture) { EXPECT_TRUE(has(L"SetLoadFailImage " + std::wstring(c.picture))); }
  }
}

TEST_F(WebkitBrowserTest, DestroyTakesEverythingDownAndMayRunTwice) {
  ScriptedWebView* v = Make();
  m_browser->OpenUrl(kListed);
  Call(v, L"AddObserver", {PwWebValue::MakeText(L"onPageShow")});
  m_browser->ShowWindow(SW_SHOW);
  m_browser->Destroy();
  EXPECT_FALSE(m_browser->IsWebkitCreated());
  EXPECT_EQ(0, m_browser->m_emEmbedType);
  // Destroy leaves an empty string behind and not null, unlike a frame that was never opened, so
  // both the pointer and the text are checked.
  CComBSTR url = m_browser->GetCurrentUrl();
  ASSERT_NE(nullptr, static_cast<BSTR>(url));
  EXPECT_EQ(L"", url.str());
  EXPECT_TRUE(lx::plat::ObserverTopics(static_cast<IObserver*>(m_browser.get())).empty());
  EXPECT_EQ(nullptr, m_engine->Last());
  // The second run finds no element, view or address left and has to pass without harm. It can
  // happen in normal use, for example when an owner destroys the frame before the object itself
  // goes.
  m_browser->Destroy();
  // The owner's frame stays in its layout.
  CComPtr<IPwElement> frame;
  EXPECT_EQ(S_OK, m_spPage->FindChild(L"ColumnADBrowser", &frame));
}

// The frame's size changes drive the load-fail picture until Destroy; after
// it the listener calls nothing, even for an element made again on the same
// frame, and it leaves the frame, so browsers made one after another on an
// owner's frame do not pile listeners up on it.
TEST_F(WebkitBrowserTest, SizeChangesOfTheFrameStopReachingTheBrowserAtDestroy) {
  auto loadFailCalls = [](IPwElement* pWebkit) {
    std::vector<std::wstring> out;
    for (const auto& l : lx::plat::PwWebCalls(pWebkit))
      if (l.rfind(L"SetLoadFailImage", 0) == 0) out.push_back(l);
    return out;
  };
  CComPtr<IPwElement> frame;
  ASSERT_EQ(S_OK, m_spPage->FindChild(L"ColumnADBrowser", &frame));
  CComQIPtr<IPwMessageSupporter> spSupporter(frame);
  ASSERT_NE(nullptr, spSupporter.p);
  auto listeners = [&] {
    LONG n = 0;
    spSupporter->GetMessageListenerCount(&n);
    return n;
  };
  // This is the number of listeners before any browser is attached. The test compares with it
  // instead of with 0, since the frame may have listeners of its own.
  const LONG nBare = listeners();
  Make();
  lx::plat::PwClearWebCalls(m_browser->GetWebkit());
  // A height of 30 is too low for the picture, so the frame sets an empty one. The size change
  // reaches the listener when the layout runs, hence the PwLayoutNow after each SetSize.
  frame->SetSize(640, 30);
  lx::plat::PwLayoutNow();
  EXPECT_EQ(std::vector<std::wstring>{L"SetLoadFailImage "}, loadFailCalls(m_browser->GetWebkit()));

  m_browser->Destroy();
  EXPECT_EQ(nBare, listeners());
  // The same object is attached and created again without a new Make. The frame then grows to 300
  // and shrinks to 20, so a listener still at work would have a change in each direction to react
  // to.
  ASSERT_TRUE(m_browser->Attach(m_spPage, L"ColumnADBrowser"));
  ASSERT_EQ(1, m_browser->CreateWebkit());
  lx::plat::PwClearWebCalls(m_browser->GetWebkit());
  frame->SetSize(640, 300);
  lx::plat::PwLayoutNow();
  frame->SetSize(640, 20);
  lx::plat::PwLayoutNow();
  EXPECT_TRUE(loadFailCalls(m_browser->GetWebkit()).empty());
  // Each Make destroys the browser before it, so three rounds and one last Destroy must bring the
  // count back to the starting number.
  for (int i = 0; i < 3; ++i) Make();
  m_browser->Destroy();
  EXPECT_EQ(nBare, listeners());
}

TEST_F(WebkitBrowserTest, FullScreenMovesTheElementIntoItsWindowAndBack) {
  ScriptedWebView* v = Make();
  m_browser->OpenUrl(kListed);
  IPwElement* element = m_browser->GetWebkit();
  // The window that hosts the element tells where it is: the main dialog while it sits in the
  // page, the full-screen window while it covers the monitor.
  auto hostOf = [&] {
    HWND h = nullptr;
    element->GetHostWindow(&h);
    return h;
  };
  ASSERT_EQ(m_hMainDialog, hostOf());
  v->Fullscreen(true);
  HWND hFull = hostOf();
  ASSERT_NE(nullptr, hFull);
  EXPECT_NE(m_hMainDialog, hFull);
  EXPECT_TRUE(IsWindowVisible(hFull));
  EXPECT_EQ(hFull, GetForegroundWindow());
  EXPECT_EQ(hFull, GetFocus());  // the keyboard goes with it
  RECT rc{};
  GetWindowRect(hFull, &rc);
  EXPECT_EQ((RECT{0, 0, 1920, 1080}), rc);  // the monitor of the host window
  // The settle pass 400 ms later finds the element already there.
  lx::plat::UiLoop::Instance().Advance(400);
  EXPECT_EQ(hFull, hostOf());
  // Escape brings it back into the page and hides the window.
  v->Escape();
  EXPECT_EQ(m_hMainDialog, hostOf());
  EXPECT_FALSE(IsWindowVisible(hFull));
  // Leaving again only hides the window.
  v->Fullscreen(false);
  EXPECT_EQ(m_hMainDialog, hostOf());
  // On a second monitor the window covers that one.
  lx::plat::SetMonitors({RECT{0, 0, 1920, 1080}, RECT{1920, 0, 3840, 1200}});
  // The left edge at 2000 puts the main dialog inside the second monitor, which runs from 1920 to
  // 3840. The window kept from the first time is used again and takes that monitor's rectangle,
  // 1200 high instead of 1080.
  SetWindowPos(m_hMainDialog, nullptr, 2000, 100, 1000, 700, SWP_NOZORDER);
  v->Fullscreen(true);
  ASSERT_EQ(hFull, hostOf());
  GetWindowRect(hFull, &rc);
  EXPECT_EQ((RECT{1920, 0, 3840, 1200}), rc);
  v->Escape();
}

TEST_F(WebkitBrowserTest, ThePageIsHiddenWhenAnotherShownFrameCoversItsCentreInTheMainWindow) {
  Make();
  m_browser->OpenUrl(kListed);
  lx::plat::PwLayoutNow();
  EXPECT_TRUE(m_browser->_IsViewVisible());
  EXPECT_EQ(L"main", m_browser->_GetTopWindowName().str());
  CComPtr<IPwFrame> cover;
  ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &cover.p)));
  ASSERT_TRUE(SUCCEEDED(cover->Create(m_spWindow, nullptr)));
  // The cover is as large as the whole 800 by 600 window, so it lies over the centre of the page's
  // frame wherever that is. Visibility is worked out from the laid-out positions, so the layout
  // has to run after each change.
  cover->SetSize(800, 600);
  lx::plat::PwLayoutNow();
  EXPECT_FALSE(m_browser->_IsViewVisible());
  cover->SetHidden(TRUE);
  lx::plat::PwLayoutNow();
  EXPECT_TRUE(m_browser->_IsViewVisible());
  // With the cover hidden, the frame's own hidden state is the one thing left that can make the
  // answer false.
  m_browser->ShowWindow(SW_HIDE);
  EXPECT_FALSE(m_browser->_IsViewVisible());
}

// The trust and navigation rules both frames share, case by case: what a
// page is trusted with after it is opened, starts and commits, and what a
// starting navigation is.
TEST_F(WebkitBrowserTest, SharedTrustAndNavigationRules) {
  using namespace webkit_script;
  struct TrustCase {
    const char* what;
    int nBefore;
    const wchar_t* url;  // null: no address
    // Both rules have this shape: the address, the trust to update and the page address to update,
    // with the new trust as the result. TrustCommittedPage sets both from the committed address.
    // TrustStartingPage can lower the trust but not raise it, and in these rows replaces the page
    // address just when it lowers it.
    bool (*rule)(BSTR, int&, CComBSTR&);
    int nAfter;
    const wchar_t* pageUrl;  // the page address kept
  };
  const TrustCase trust[] = {
      {"committed null", 1, nullptr, &TrustCommittedPage, 0, L""},
      {"committed listed", 0, kListed, &TrustCommittedPage, 1, kListed},
      {"committed unlisted", 1, kOther, &TrustCommittedPage, 0, kOther},
      {"committed empty", 1, L"", &TrustCommittedPage, 0, L""},
      {"trusted page starts for a listed address", 1, kListed, &TrustStartingPage, 1, L"http://before/"},
      {"trusted page starts for an unlisted address", 1, kOther, &TrustStartingPage, 0, kOther},
      {"untrusted page starts for a listed address", 0, kListed, &TrustStartingPage, 0, L"http://before/"},
  };
  for (const auto& c : trust) {
    SCOPED_TRACE(c.what);
    int b = c.nBefore;
    CComBSTR page(L"http://before/");
    CComBSTR url(c.url);
    // The null case passes a true null pointer, which a commit must treat like an empty address:
    // trust 0 and an empty page address in place of the earlier one.
    EXPECT_EQ(c.nAfter != 0, c.rule(c.url ? url.m_str : nullptr, b, page));
    EXPECT_EQ(c.nAfter, b);
    EXPECT_EQ(std::wstring(c.pageUrl), page.str());
  }

  struct SortCase {
    const wchar_t* url;
    bool bTrusted;
    const wchar_t* frame;  // the navigating frame's address; null: not told
    StartingNavigation kind;
    bool bCancel;
  };
  const SortCase sorts[] = {
      {L"mivo://sso/x", true, kListed, StartingNavigation::ClientLink, true},
      {L"MIVOEX://sso/x", true, kListed, StartingNavigation::ClientLink, true},
      {L"mivo://sso/x", true, kOther, StartingNavigation::RefusedClientLink, true},
      {L"mivo://sso/x", true, L"data:text/html,x", StartingNavigation::RefusedClientLink, true},
      {L"mivo://sso/x", true, nullptr, StartingNavigation::RefusedClientLink, true},
      {L"mivo:x", false, kListed, StartingNavigation::RefusedClientLink, true},
      {L"App:open", true, kListed, StartingNavigation::AppLink, true},
      {L"app:open", false, nullptr, StartingNavigation::AppLink, true},
      {kListed, false, nullptr, StartingNavigation::Page, false},
      {L"mivox://not-a-client-link", true, kListed, StartingNavigation::Page, false},
  };
  for (const auto& c : sorts) {
    SCOPED_TRACE(lx::WideToUtf8(c.url) + (c.bTrusted ? " trusted" : " untrusted") +
                 (c.frame ? " from " + lx::WideToUtf8(c.frame) : std::string()));
    CComPtr<IRkData> rec;
    Util::Data::CreateRkData(&rec);
    // Leaving the field out and setting an unlisted address are different inputs, so a null frame
    // writes nothing into the record.
    if (c.frame) rec->SetString(L"frameURL", c.frame);
    EXPECT_EQ(c.kind, SortStartingNavigation(rec, c.url, c.bTrusted));
    // The verdict is also written into the record as bCancel. Starting from 0 means that a record
    // without the field reads as not cancelled.
    int cancel = 0;
    rec->GetInt(L"bCancel", &cancel);
    EXPECT_EQ(c.bCancel, cancel == 1);
  }

  for (bool bRestrict : {false, true}) {
    lx::plat::SetRemoteConfig(L"RestirctRedirectInWhiteList", bRestrict ? L"1" : L"0");
    for (const wchar_t* u : {kListed, kOther}) {
      SCOPED_TRACE(lx::WideToUtf8(u) + (bRestrict ? " restricted" : " free"));
      CComPtr<IRkData> rec;
      Util::Data::CreateRkData(&rec);
      CComBSTR url(u);
      const bool bCancelled = CancelUnlistedRedirect(rec, url);
      // Comparing the pointers is enough here, because the loop runs over these two very
      // constants.
      EXPECT_EQ(bRestrict && u == kOther, bCancelled);
      int cancel = 0;
      rec->GetInt(L"bCancel", &cancel);
      EXPECT_EQ(bCancelled, cancel == 1);
    }
  }
}

TEST_F(WebkitBrowserTest, RefusalsLogTheAddressesCut) {
  ScriptedWebView* v = Make();
  lx::testing::ExpectRefusalsLogTheAddressesCut(*m_browser, *v);
}

TEST_F(WebkitBrowserTest, LongAddressesAreLoggedCut) {
  Make();
  lx::testing::ExpectLongAddressesLoggedCut(*m_browser);
}

// A navigation the white list cancels becomes the frame's last address while
// the listed page stays shown: a call whose frame the engine does not tell
// still speaks for that page, and the web interface serves it.
TEST_F(WebkitBrowserTest, ACancelledNavigationLeavesTheShownPageServed) {
  lx::plat::SetRemoteConfig(L"RestirctRedirectInWhiteList", L"1");
  ScriptedWebView* v = Make();
  m_browser->OpenUrl(kListed);
  v->Commit(kListed);
  EXPECT_FALSE(v->Start(kOther, true)) << "cancelled: the listed page stays";
  EXPECT_EQ(m_browser->GetCurrentUrl().str(), kOther);
  // The empty frame address stands for a frame the engine does not tell. The call is then judged
  // by the trust of the shown page, which is still 1, and not by the last address, which is kOther
  // by now. A client link from an untold frame is refused instead.
  const PwWebValue answer =
      v->FrameCalls(L"", L"CallHandler", {PwWebValue::MakeText(L"getNetworkInfo"), PwWebValue::MakeText(L"{}")});
  EXPECT_EQ(answer.kind, PwWebValue::Text);
  EXPECT_EQ(lx::WideToUtf8(answer.text), R"({"code":0,"status":1,"type":"LAN"})");
  // The restriction is switched off again because the setting belongs to the platform and not to
  // this frame.
  lx::plat::SetRemoteConfig(L"RestirctRedirectInWhiteList", L"0");
}

}  // namespace
