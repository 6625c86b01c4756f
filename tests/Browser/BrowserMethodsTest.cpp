// The script method tables of both browser frames on the scripted engine:
// what a page's call does and answers, by argument list, by frame kind and
// by the trust of the page.
#include "Browser/WebkitBrowserMethods.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Browser/WebkitBrowser.h"
#include "Browser/WebkitBrowser3.h"
#include "Browser/BrowserPageFixture.h"
#include "Browser/BrowserSystemHelpers.h"
#include "Browser/LiveWindowFinder.h"
#include "Browser/WebkitBrowserBridge.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "dromel/Experiment.h"
#include "kestle/UserData.h"
#include "ledger/CommonInfo.h"
#include "ledger/PopupWindows.h"
#include "mivobase/DeviceFacts.h"
#include "mivobase/MivoBase.h"
#include "mivomain/WatchRecordService.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwScriptedWebEngine.h"
#include "pw/testing/PwTestDriver.h"
#include "tallow/ClientFacts.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/ElementReporter.h"
#include "tallow/OpenMivo.h"
#include "tallow/PortingAppBusiness.h"
#include "tallow/ReportIdentity.h"
#include "tallow/Statistic.h"
#include "tallow/testing/PlatformFixture.h"
#include "vantor/ClientInformation.h"
#include "vantor/ObserverService.h"
#include "win/Registry.h"
#include "scrivo/LogSink.h"

using lx::plat::PwWebValue;
using lx::plat::testing::ScriptedWebView;

namespace {

// The suite treats this address as the trusted page: methods are served while it is shown. On
// kForeign the same calls come back "untouched".
const wchar_t* kListed = L"http://127.0.0.1:8080/web/page.html";
const wchar_t* kForeign = L"http://elsewhere.example/page.html";

// The test parameter. It decides which of the two frames Make builds and which expected column a
// table row uses.
enum class Kind { Webkit, WebView2 };

// Neither owner overrides anything, so a frame's calls to its owner run the interface's own bodies
// and the tests see only what the methods do elsewhere.
class TableWebkitOwner : public IWebkitCallBack {};
class TableWebkit3Owner : public IWebkit3CallBack {};

// Short makers for argument lists. T takes a C string, which ends at its first NUL, so a text with
// a NUL inside has to go through MakeText with a std::wstring instead.
PwWebValue T(const wchar_t* s) { return PwWebValue::MakeText(s); }
PwWebValue I(std::int64_t n) { return PwWebValue::MakeInt(n); }
PwWebValue B(bool b) { return PwWebValue::MakeBool(b); }
const PwWebValue kNull{};

using lx::testing::SeenAnswer;

// Runs each test once per frame kind on a freshly made frame. A test usually opens a page, sets
// the platform values it needs, sends a call through Call and compares the answer and the recorded
// effects.
class BrowserMethodsTest : public lx::testing::BrowserPageFixture, public ::testing::WithParamInterface<Kind> {
 protected:
  void SetUp() override {
    BrowserPageFixture::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so without this check the frame
    // would be built on a page that was never set up.
    if (HasFatalFailure()) return;
    lx::plat::ClearOpenMivoCommands();
    // The services are registered before Make, so the frame finds them from its creation on.
    lx::plat::RegisterWatchRecordService();
    lx::plat::PublishHostElementReporter();
    Make();
  }
  // The store edition test ends with the pack switched on, and a failing assertion could leave it
  // on as well. It is switched off here, so later tests start without it.
  void ReleaseBrowsers() override {
    DestroyFrame();
    lx::plat::SetPortingAppPack(false);
  }
  // Builds the frame of the parameter's kind and points m_view at its view. Its ASSERTs return
  // from Make alone, so a caller going on after a failure may find m_view null. After DestroyFrame
  // it has to run again before the next Call.
  void Make() {
    if (GetParam() == Kind::Webkit) {
      m_webkit = std::make_unique<CWebkitBrowser>(&m_webkitOwner);
      ASSERT_TRUE(m_webkit->Attach(m_spPage, L"BrowserFrame"));
      ASSERT_EQ(1, m_webkit->CreateWebkit());
    } else {
      m_webview = std::make_unique<CWebkitBrowser3>(&m_webviewOwner);
      ASSERT_TRUE(m_webview->Attach(m_spPage, L"BrowserFrame"));
      m_webview->SetFrameBackground(FALSE, 0);
      ASSERT_TRUE(m_webview->CreateWebkit());
    }
    lx::plat::PwLayoutNow();
    // Last() gives the latest view, so it is read straight after this frame made its own.
    m_view = m_engine->Last();
    ASSERT_NE(nullptr, m_view);
  }
  // Only one of the two pointers is set and resetting the empty one does nothing. m_view is not
  // cleared: it still holds the old address until Make sets it anew.
  void DestroyFrame() {
    m_webkit.reset();
    m_webview.reset();
  }
  bool IsWebkit() const { return GetParam() == Kind::Webkit; }
  // The page the frame shows: committed after the frame's own opening.
  void Open(const wchar_t* url) {
    // This frame is not asked for the address; the view simply commits it.
    if (IsWebkit()) {
      m_view->Commit(url);
    } else {
      // The test plays the engine's part in order: the frame is asked for the address, then the
      // view starts and commits the same one. A bare Commit would leave the frame without an
      // address it asked for, which is a case of its own further down.
      m_webview->OpenUrl(url);
      m_view->Start(url, true);
      m_view->Commit(url);
    }
  }
  // Sends the call as the shown page itself and gives back the raw answer. SeenAnswer turns that
  // into the text the tables hold, such as "int 1", "text x", "true", or "untouched" where the
  // method set no answer.
  PwWebValue Call(const wchar_t* name, std::vector<PwWebValue> args = {}) {
    return m_view->PageCalls(name, std::move(args));
  }
  IObserver* Self() {
    return IsWebkit() ? static_cast<IObserver*>(m_webkit.get()) : static_cast<IObserver*>(m_webview.get());
  }

  // The owners are declared before the frames that hold pointers to them. Members are destroyed in
  // reverse order, so the owners outlive the frames.
  TableWebkitOwner m_webkitOwner;
  TableWebkit3Owner m_webviewOwner;
  std::unique_ptr<CWebkitBrowser> m_webkit;
  std::unique_ptr<CWebkitBrowser3> m_webview;
  // Borrowed, not owned; it belongs to the frame made last.
  ScriptedWebView* m_view = nullptr;
};

// One call with its expected answer and effects. The last three lists default to empty and are
// compared all the same, so a row that stops after the answer also states that nothing ran. To
// reach a later list the earlier ones are written as {}, as the LoginMivo row does.
struct ArgCase {
  const char* what;
  const wchar_t* method;
  std::vector<PwWebValue> args;
  std::string answer;
  std::vector<std::wstring> clientCommands = {};  // run through the client-information object
  std::vector<std::wstring> opened = {};          // run through OpenMivo
  std::vector<std::wstring> logins = {};
};

// Checks each method with good and bad argument lists, looking at the answer and at three separate
// records of what was run.
TEST_P(BrowserMethodsTest, ActingMethodsCheckTheirArguments) {
  Open(kListed);
  // OpenMivo tells the page the outcome, 1 for run and 2 for refused, but most others answer
  // "true" either way: OpenPortal with an empty text says "true" and runs nothing. So the recorded
  // commands matter more than the answer. Page texts are percent-encoded inside a command, since a
  // bare & would end the value: "?a=1&b=2" travels as "%3Fa%3D1%26b%3D2".
  const ArgCase cases[] = {
      {"OpenMivo runs one text", L"OpenMivo", {T(L"mivo://openchannel/x=1")}, "int 1", {L"mivo://openchannel/x=1"}},
      {"OpenMivo with two arguments", L"OpenMivo", {T(L"mivo://a"), T(L"b")}, "int 2"},
      {"OpenMivo with an integer", L"OpenMivo", {I(3)}, "int 2"},
      {"OpenMivo refuses an empty text", L"OpenMivo", {T(L"")}, "int 2"},
      {"OpenMivo runs a web page", L"OpenMivo", {T(L"https://p.invalid/a")}, "int 1", {L"https://p.invalid/a"}},
      {"OpenMivo refuses a command off the allow-list", L"OpenMivo", {T(L"mivo://download/url=http://x.invalid/a.exe")},
       "int 2"},
      {"OpenMivo refuses a name that only begins like an allowed one", L"OpenMivo", {T(L"mivo://openchannelx/a=1")},
       "int 2"},
      {"OpenMivo refuses a local file", L"OpenMivo", {T(L"file:///etc/passwd")}, "int 2"},
      {"OpenMiniPay encodes", L"OpenMiniPay", {T(L"https://p.invalid/?a=1&b=2")}, "true",
       {L"mivoex://sso/minipayurl=https%3A%2F%2Fp.invalid%2F%3Fa%3D1%26b%3D2"}},
      {"OpenMiniPay without text", L"OpenMiniPay", {I(1)}, "true"},
      {"OpenPortal silent flag", L"OpenPortal", {T(L"https://p.invalid/"), B(true)}, "true",
       {L"mivoex://openportal/silent=1&portalurl=https%3A%2F%2Fp.invalid%2F"}},
      {"OpenPortal integer is not silent", L"OpenPortal", {T(L"http://u.invalid/"), I(1)}, "true",
       {L"mivoex://openportal/silent=0&portalurl=http%3A%2F%2Fu.invalid%2F"}},
      {"OpenPortal empty", L"OpenPortal", {T(L"")}, "true"},
      {"openVipPaymask encodes", L"openVipPaymask", {T(L"https://v.invalid/&x=1")}, "untouched", {},
       {L"mivoex://openVipPaymask/vippaymaskurl=https%3A%2F%2Fv.invalid%2F%26x%3D1"}},
      {"openVipPaymask two arguments", L"openVipPaymask", {T(L"a"), T(L"b")}, "untouched"},
      {"AddOutsideSourcePlay", L"AddOutsideSourcePlay",
       {T(L"n&1"), T(L"i"), T(L"https://i.invalid/p.png"), T(L"https://u.invalid/"), I(2), I(3)}, "true",
       {L"mivoex://openportal/name=n%261&id=i&picurl=https%3A%2F%2Fi.invalid%2Fp.png&portalurl=https%3A%2F%2Fu."
        L"invalid%2F&copyrightowner=2&type=3"}},
      {"AddOutsideSourcePlay empty id", L"AddOutsideSourcePlay",
       {T(L"n"), T(L""), T(L"p"), T(L"https://u.invalid/"), I(2), I(3)}, "true"},
      {"LoginMivo", L"LoginMivo", {I(9)}, "untouched", {}, {}, {L"ShowLogin"}},
      {"LogoutMivo", L"LogoutMivo", {}, "untouched", {}, {}, {L"Logout"}},
      {"LoginMivoWithPay", L"LoginMivoWithPay", {T(L"https://pay.invalid/")}, "untouched", {}, {},
       {L"LoginWithPay https://pay.invalid/"}},
      {"LoginMivoWithPay empty", L"LoginMivoWithPay", {T(L"")}, "untouched"},
      {"LoginWithYapperPay", L"LoginWithYapperPay", {T(L"u")}, "untouched", {}, {}, {L"LoginWithYapperPay u"}},
      {"LoginWithYapperPay integer", L"LoginWithYapperPay", {I(1)}, "untouched"},
      {"HintBrowseDlg", L"HintBrowseDlg", {T(L"https://h.invalid/"), I(300), I(200), T(L"t"), I(1)}, "untouched",
       {L"mivoex://openhintbrowsedlg/width=300&height=200&title=t&domodal=1&noborder=1&hintbrowseurl="
        L"https%3A%2F%2Fh.invalid%2F"}},
      {"HintBrowseDlgEx with border", L"HintBrowseDlgEx", {T(L"http://u.invalid/"), I(3), I(2), T(L""), I(0), I(0)},
       "untouched",
       {L"mivoex://openhintbrowsedlg/width=3&height=2&title=&domodal=0&noborder=0&hintbrowseurl="
        L"http%3A%2F%2Fu.invalid%2F"}},
      {"HintBrowseDlg four arguments", L"HintBrowseDlg", {T(L"u"), I(3), I(2), T(L"")}, "untouched"},
      {"ShowMenu", L"ShowMenu", {B(true)}, "true"},
      {"ShowMenu integer", L"ShowMenu", {I(1)}, "true"},
      {"EnableKeyMessage", L"EnableKeyMessage", {I(1), T(L"x")}, "true"},
      {"OnClose", L"OnClose", {}, "true"},
      {"trigger exposure", L"triggerExposureInCurrentPage", {T(L"a"), I(1)}, R"(text {"code":0})"},
      {"trigger click needs a text", L"triggerClickInCurrentPage", {I(1)}, "untouched"},
      {"trigger event needs two texts", L"triggerEventInCurrentPage", {T(L"a")}, "untouched"},
      {"trigger event", L"triggerEventInCurrentPage", {T(L"a"), T(L"b")}, R"(text {"code":0})"},
      {"unknown name", L"NoSuchMethod", {}, IsWebkit() ? "untouched" : R"(text {"code":-1,"msg":"not found"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The records are shared by all rows and compared as whole lists, so a command left from the
    // row before would fail this one.
    lx::plat::ResetClientInformation();
    lx::plat::ClearOpenMivoCommands();
    // Opened before the call and closed with the row, so it holds this row's log lines only.
    lx::plat::LogCapture log;
    EXPECT_EQ(SeenAnswer(Call(c.method, c.args)), c.answer);
    // The methods themselves write no log line, a refusal included (an
    // unknown name goes on to the web interface, which logs its own).
    if (std::wstring(c.method) != L"NoSuchMethod")
      for (const auto& line : log.Lines()) ADD_FAILURE() << lx::WideToUtf8(line.Format());
    EXPECT_EQ(lx::plat::ClientInformationCommands(), c.clientCommands);
    EXPECT_EQ(lx::plat::OpenMivoCommands(), c.opened);
    EXPECT_EQ(lx::plat::ClientInformationLoginRequests(), c.logins);
  }
}

// Every method that hands the client an address to open takes a web page
// only: files, scripts, data, FTP, UNC paths, client links and addresses with
// a NUL or a line break run nothing.
TEST_P(BrowserMethodsTest, AddressTakingMethodsRunWebPagesOnly) {
  // A listed page is opened first; otherwise the calls would be refused for the page and the
  // addresses would not be tested at all.
  Open(kListed);
  const wchar_t* const refused[] = {
      L"file:///c:/windows/calc.exe", L"javascript:alert(1)", L"data:text/html,<b>x</b>", L"ftp://f.invalid/x",
      L"\\\\host\\share\\x.exe", L"mivo://sso/videoid=v1", L"mivoex://openportal/x", L"https://",
      L" https://a.invalid/", L"u",
  };
  std::vector<std::wstring> hostile(std::begin(refused), std::end(refused));
  // Joined from pieces, because a single literal with a NUL in it would be cut there when turned
  // into a std::wstring, leaving a plain good address.
  hostile.push_back(std::wstring(L"https://a.invalid/") + L'\0' + L"file:///x");
  hostile.push_back(L"https://a.invalid/\r\nx");
  for (const std::wstring& url : hostile) {
    SCOPED_TRACE(lx::WideToUtf8(url));
    // Apart from the address, each list has the shape that makes the method run in the test above,
    // so a refusal can only come from the address. The picture "p" is no web address either, but
    // that empties the picture and does not stop the command. Twelve addresses through five
    // methods make 60 calls.
    struct Ask {
      const wchar_t* method;
      std::vector<PwWebValue> args;
    } asks[] = {
        {L"OpenMiniPay", {PwWebValue::MakeText(url)}},
        {L"OpenPortal", {PwWebValue::MakeText(url), B(true)}},
        {L"openVipPaymask", {PwWebValue::MakeText(url)}},
        {L"AddOutsideSourcePlay", {T(L"n"), T(L"i"), T(L"p"), PwWebValue::MakeText(url), I(2), I(3)}},
        {L"HintBrowseDlg", {PwWebValue::MakeText(url), I(300), I(200), T(L"t"), I(1)}},
    };
    for (const auto& a : asks) {
      SCOPED_TRACE(lx::WideToUtf8(a.method));
      lx::plat::ResetClientInformation();
      lx::plat::ClearOpenMivoCommands();
      // The answer is not looked at, since several of these methods say "true" even when they run
      // nothing.
      Call(a.method, a.args);
      // Both records are needed: openVipPaymask runs its command through OpenMivo, the other four
      // through the client-information object.
      EXPECT_TRUE(lx::plat::ClientInformationCommands().empty());
      EXPECT_TRUE(lx::plat::OpenMivoCommands().empty());
    }
  }
}

// The outside-source player fetches the picture a page names: a web address
// only; anything else leaves the address empty (the default picture) and
// says so in the log.
TEST_P(BrowserMethodsTest, AnOutsidePictureThatIsNoWebAddressShowsTheDefaultPicture) {
  Open(kListed);
  struct Case {
    std::wstring picurl;
    std::wstring sent;  // as the command carries it
  } cases[] = {
      {L"http://i.invalid/a.png?x=1", L"http%3A%2F%2Fi.invalid%2Fa.png%3Fx%3D1"},
      {L"HTTPS://i.invalid/a.png", L"HTTPS%3A%2F%2Fi.invalid%2Fa.png"},
      {L"", L""},
      {L"file:///etc/passwd", L""},
      {L"javascript:alert(1)", L""},
      {L"data:image/png;base64,AAAA", L""},
      {L"\\\\host\\share\\a.png", L""},
      {L"mivo://sso/videoid=v1", L""},
      {L"ftp://f.invalid/a.png", L""},
      {L"a.png", L""},
      {L"https://i.invalid/a.png\r\nx", L""},
      {std::wstring(L"https://i.invalid/a.png") + L'\0' + L"file:///x", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.picurl));
    lx::plat::ResetClientInformation();
    lx::plat::ClearOpenMivoCommands();
    lx::plat::LogCapture log;
    // The portal address stays good in each row, so the command runs every time and only its
    // picurl part changes.
    Call(L"AddOutsideSourcePlay",
         {T(L"n"), T(L"i"), PwWebValue::MakeText(c.picurl), T(L"https://u.invalid/"), I(2), I(3)});
    EXPECT_EQ(lx::plat::ClientInformationCommands(),
              std::vector<std::wstring>{L"mivoex://openportal/name=n&id=i&picurl=" + c.sent +
                                        L"&portalurl=https%3A%2F%2Fu.invalid%2F&copyrightowner=2&type=3"});
    // A page that names no picture is not refused: "" sends an empty picurl and logs nothing,
    // while "a.png" sends the same empty picurl and logs one line.
    const bool bRefused = !c.picurl.empty() && c.sent.empty();
    EXPECT_EQ(log.Count(L"picurl is no web address, the default picture shows"), bRefused ? 1u : 0u);
  }
}

// The address is percent-decoded first and judged afterwards. "file%3A%2F%2F%2Fc%3A..." is
// therefore refused as a file address, and "%E7%8C%AB" reaches the browser as the one character 猫.
// Here the answer does tell the page whether anything was opened.
TEST_P(BrowserMethodsTest, OpenUrlUsingIEOpensOnlyWebPages) {
  Open(kListed);
  struct Case {
    std::vector<PwWebValue> args;
    std::string answer;
    std::vector<std::wstring> opened;
  } cases[] = {
      {{T(L"https%3A%2F%2Fw.invalid%2F%E7%8C%AB")}, "true", {L"https://w.invalid/猫"}},
      {{T(L"HTTP://w.invalid/")}, "true", {L"HTTP://w.invalid/"}},
      {{T(L"file%3A%2F%2F%2Fc%3A%2Fwindows%2Fcalc.exe")}, "false", {}},
      {{T(L"c:\\windows\\calc.exe")}, "false", {}},
      {{T(L"mivo://sso/x")}, "false", {}},
      {{T(L"https://")}, "false", {}},
      {{T(L"")}, "false", {}},
      {{T(L"https://a.invalid/"), T(L"b")}, "false", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer + " " + (c.args.empty() ? "" : lx::WideToUtf8(c.args[0].text)));
    // The second row expects its own address alone, so the one opened by the first row must be
    // gone by then.
    lx::plat::ResetDeviceFacts();
    EXPECT_EQ(SeenAnswer(Call(L"OpenURLUsingIE", c.args)), c.answer);
    EXPECT_EQ(lx::plat::SystemBrowserUrls(), c.opened);
  }
}

// Only a real boolean switches the menu. The integer 1 is answered "true" as well but leaves the
// element as it was.
TEST_P(BrowserMethodsTest, ShowMenuSwitchesTheElementsMenu) {
  Open(kListed);
  IUnknown* element = IsWebkit() ? static_cast<IUnknown*>(m_webkit->GetWebkit())
                                 : static_cast<IUnknown*>(m_webview->GetWebView());
  // The webkit element is told "disabled", the WebView2 element "enabled".
  struct Case {
    PwWebValue arg;
    std::wstring webkit, webview2;
  } cases[] = {{B(true), L"SetPageMenuDisabled 0", L"SetContextMenu 1"},
               {B(false), L"SetPageMenuDisabled 1", L"SetContextMenu 0"},
               {I(1), L"", L""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(SeenAnswer(c.arg));
    // Making the frame and opening the page may already have set things on the element; only what
    // ShowMenu does should be in the record.
    lx::plat::PwClearWebCalls(element);
    EXPECT_EQ(SeenAnswer(Call(L"ShowMenu", {c.arg})), "true");
    std::vector<std::wstring> menu;
    // Other calls in the record are passed over, so the test depends only on the element's
    // setters.
    for (const auto& line : lx::plat::PwWebCalls(element))
      if (line.rfind(L"Set", 0) == 0) menu.push_back(line);
    const std::wstring expected = IsWebkit() ? c.webkit : c.webview2;
    EXPECT_EQ(menu, expected.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{expected});
  }
}

// Nearly every source gets a value of its own, so a getter reading the wrong one shows at once.
// GetChannelInfo and GetChannelId share "ch_77" because both read the same setting. Rows with no
// value set here, such as IsAutoRun or GetRlMainlogin, check the answer for a fresh state.
TEST_P(BrowserMethodsTest, GettersAnswerWhatTheClientKnows) {
  Open(kListed);
  lx::plat::SetClientVersions(5123, 77);
  lx::plat::SetClientInformationTexts({L"5.1.23 beta", L"C:\\face.png", L"C:\\templ\\", 4});
  lx::plat::SetUserGuid("guid-123");
  lx::plat::SetServerGuid(L"sg-9");
  Kiro_SetVideoStoreTab(L"movie");
  // The page receives this text percent-encoded, with the space as %20 and not as a plus sign.
  lx::plat::SetStatisticBasicInfo(L"a=1&b=c d");
  lx::plat::SetExperimentBucket(42);
  lx::plat::SetConfigValue(lx::plat::kConfigKindClient, L"Business", L"ChannelInfo", L"ch_77");
  lx::plat::SetDeviceFacts({L"5.1 Preview", L"Acme", L"Z1"});
  lx::plat::SetA3("a3-x");
  lx::plat::SetPrivilegeOfNetBar(true);
  lx::plat::SetTrackingIdentity({L"u1", L"t1", L"c1", L"e1", L"mac1", L"ssid1"});
  struct Case {
    const wchar_t* method;
    std::vector<PwWebValue> args;
    std::string answer;
  } cases[] = {
      {L"GetVersion", {}, "int 5123"},
      {L"GetVersionDescription", {}, "text 5.1.23 beta"},
      {L"GetProtocalVersion", {}, "int 77"},
      {L"GetKiroFacePath", {}, "text C:\\face.png"},
      {L"GetMivoWebTemplPath", {}, "text C:\\templ\\"},
      {L"GetDownloadCount", {}, "int 4"},
      {L"GetContainer", {}, "text main"},
      {L"GetGUID", {}, "text guid-123"},
      {L"GetServerGuid", {}, "text sg-9"},
      {L"GetVideoStoreTab", {}, "text movie"},
      {L"GetStatisicBasicInfo", {}, "text a%3D1%26b%3Dc%20d"},
      {L"GetBucketId", {}, "int 42"},
      {L"GetChannelInfo", {}, "text ch_77"},
      {L"GetChannelId", {}, "text ch_77"},
      {L"IsBarPri", {}, "int 1"},
      {L"IsAppStoreVersion", {}, "int 0"},
      {L"IsAutoRun", {}, "int 0"},
      {L"GetA3", {}, "text a3-x"},
      {L"GetAppVr", {}, "text 5.1 Preview"},
      {L"GetDevBrand", {}, "text Acme"},
      {L"GetDevModel", {}, "text Z1"},
      {L"GetRlUsid", {}, "text u1"},
      {L"GetRlAppStarttime", {}, "text t1"},
      {L"GetCtime", {}, "text c1"},
      {L"GetTabExperimentId", {}, "text e1"},
      {L"GetWifiMac", {}, "text mac1"},
      {L"GetWifiSSid", {}, "text ssid1"},
      {L"GetRlMainlogin", {}, "text none"},
      {L"GetRlKiroOpenid", {}, "text "},
      {L"GetRlYpOpenid", {}, "text "},
      {L"GetInfo", {T(L"k"), T(L"v")}, "text "},
      {L"GetInfo", {T(L"")}, "text "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.method));
    EXPECT_EQ(SeenAnswer(Call(c.method, c.args)), c.answer);
  }
}

// The open id is the same in each row and the login type alone decides which getter hands it out.
// The type is matched exactly: "Kiro" is reported back as the main login, yet both ids stay empty.
// An empty type reads as "none".
TEST_P(BrowserMethodsTest, LoginOpenIdsFollowTheMainLogin) {
  Open(kListed);
  struct Case {
    std::wstring type;
    std::string main, kiro, yp;
  } cases[] = {
      {L"", "text none", "text ", "text "},
      {L"kiro", "text kiro", "text oid-7", "text "},
      {L"yp", "text yp", "text ", "text oid-7"},
      {L"Kiro", "text Kiro", "text ", "text "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.type));
    lx::plat::UserDataValues values;
    values.mainLoginType = c.type;
    values.openId = L"oid-7";
    lx::plat::SetUserData(values);
    EXPECT_EQ(SeenAnswer(Call(L"GetRlMainlogin")), c.main);
    EXPECT_EQ(SeenAnswer(Call(L"GetRlKiroOpenid")), c.kiro);
    EXPECT_EQ(SeenAnswer(Call(L"GetRlYpOpenid")), c.yp);
  }
}

// What a page sees without the client-information and experiment objects differs by method: the
// client getters and OpenMivo set no answer, OpenMiniPay still says "true", and GetBucketId falls
// back to 0.
TEST_P(BrowserMethodsTest, ServicesThatCannotBeMadeLeaveTheAnswerAlone) {
  Open(kListed);
  auto& registry = lx::com::ClassRegistry::Instance();
  registry.SetClassAbsent(kVantorModuleName, CLSID_ClientInformation, true);
  registry.SetClassAbsent(kDromelModuleName, CLSID_MivoExperiment, true);
  // The webkit frame may hold the object from its creation: only a frame
  // made now sees none.
  DestroyFrame();
  Make();
  // The new frame has shown no page yet. Without a listed one every call would be "untouched" for
  // that reason and the missing services would go unnoticed.
  Open(kListed);
  for (const wchar_t* m : {L"GetVersion", L"GetVersionDescription", L"GetKiroFacePath", L"GetDownloadCount"}) {
    SCOPED_TRACE(lx::WideToUtf8(m));
    EXPECT_EQ(SeenAnswer(Call(m)), "untouched");
  }
  EXPECT_EQ(SeenAnswer(Call(L"OpenMivo", {T(L"mivo://x")})), "untouched");
  EXPECT_EQ(SeenAnswer(Call(L"OpenMiniPay", {T(L"u")})), "true");
  EXPECT_EQ(SeenAnswer(Call(L"GetBucketId")), "int 0");
  // With the reporter detached the tracking getters still answer, but with an empty text.
  lx::plat::SetHostElementReporterAttached(false);
  EXPECT_EQ(SeenAnswer(Call(L"GetRlUsid")), "text ");
  // The registry is one object for the whole process, so the classes are put back for later tests.
  // The last check needs it too: the frame made while they were absent must now get its version.
  registry.SetClassAbsent(kVantorModuleName, CLSID_ClientInformation, false);
  registry.SetClassAbsent(kDromelModuleName, CLSID_MivoExperiment, false);
  // Tried again at the next call.
  lx::plat::SetClientVersions(9, 0);
  EXPECT_EQ(SeenAnswer(Call(L"GetVersion")), "int 9");
}

// In the store edition a page can neither switch the start with the system on nor read it:
// IsAutoRun sets no answer at all there, which differs from the "int 0" of a client where it is
// merely off.
TEST_P(BrowserMethodsTest, StoreEditionKeepsAutoRunToItself) {
  Open(kListed);
  struct Case {
    bool pack;
    std::string isAutoRun, edition;
    bool started;
  } cases[] = {{false, "int 1", "int 0", true}, {true, "untouched", "int 1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pack);
    // The first row switches the start on in the registry; the second would otherwise find it on
    // and fail.
    lx::plat::ResetRegistry();
    lx::plat::SetPortingAppPack(c.pack);
    EXPECT_EQ(SeenAnswer(Call(L"SetAutoRun", {B(true)})), "untouched");
    // SetAutoRun takes effect after the call has returned, so the loop's clock is moved on and its
    // work run before the registry is read.
    lx::plat::UiLoop::Instance().Advance(600);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(IsAutoRunEnabled(), c.started);
    EXPECT_EQ(SeenAnswer(Call(L"IsAutoRun")), c.isAutoRun);
    EXPECT_EQ(SeenAnswer(Call(L"IsAppStoreVersion")), c.edition);
  }
}

// Picks the common-info stores out of the record of popup window calls. The space at the end of
// the prefix keeps out any call whose name merely begins the same way.
std::vector<std::wstring> CommonInfoCalls() {
  std::vector<std::wstring> calls;
  for (const std::wstring& call : lx::plat::PopupWindowCalls()) {
    if (call.starts_with(L"SetCommonInfo ")) calls.push_back(call);
  }
  return calls;
}

// SetInfo answers "true" before anything is stored. A GetInfo straight after it still reads "old",
// and "new" appears once the loop has run.
TEST_P(BrowserMethodsTest, SetInfoStoresAfterTheCallReturns) {
  Open(kListed);
  // This direct store does not show up among the recorded calls; the list compared below holds the
  // page's store alone.
  business::SetCommonInfo(L"k", L"old");
  EXPECT_EQ(SeenAnswer(Call(L"SetInfo", {T(L"k"), T(L"new")})), "true");
  EXPECT_EQ(SeenAnswer(Call(L"GetInfo", {T(L"k")})), "text old");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(SeenAnswer(Call(L"GetInfo", {T(L"k")})), "text new");
  // Stored through the host's notifying setter.
  EXPECT_EQ(CommonInfoCalls(), std::vector<std::wstring>{L"SetCommonInfo k=new (1)"});
  // An empty key and a missing value are both answered "true" but store nothing, even after the
  // loop has run: the value stays "new" and the count of stores stays at one.
  EXPECT_EQ(SeenAnswer(Call(L"SetInfo", {T(L""), T(L"x")})), "true");
  EXPECT_EQ(SeenAnswer(Call(L"SetInfo", {T(L"k")})), "true");
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(SeenAnswer(Call(L"GetInfo", {T(L"k")})), "text new");
  EXPECT_EQ(SeenAnswer(Call(L"GetInfo", {T(L"")})), "text ");
  EXPECT_EQ(CommonInfoCalls().size(), 1u);
}

// The fifth argument picks the action: 0 is "click", 1 is "exposure", and 2 still sends a report
// with that field empty. The number as a text, or a list one short, sends nothing. The answer is
// "true" in all cases, so only the report lines tell them apart.
TEST_P(BrowserMethodsTest, StatReportSendsTheActionByNumber) {
  Open(kListed);
  struct Case {
    std::vector<PwWebValue> args;
    std::vector<std::wstring> sent;
  } cases[] = {
      {{T(L"a"), T(L"b"), T(L"c"), T(L"d"), I(0), T(L"f")}, {L"useraction|a|b|c|d|click|f"}},
      {{T(L"a"), T(L"b"), T(L"c"), T(L"d"), I(1), T(L"f")}, {L"useraction|a|b|c|d|exposure|f"}},
      {{T(L"a"), T(L"b"), T(L"c"), T(L"d"), I(2), T(L"f")}, {L"useraction|a|b|c|d||f"}},
      {{T(L"a"), T(L"b"), T(L"c"), T(L"d"), T(L"0"), T(L"f")}, {}},
      {{T(L"a"), T(L"b"), T(L"c"), T(L"d"), I(0)}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent.empty() ? "nothing" : lx::WideToUtf8(c.sent[0]));
    lx::plat::ClearStatisticReports();
    EXPECT_EQ(SeenAnswer(Call(L"StatReport", c.args)), "true");
    EXPECT_EQ(lx::testing::ReportLines(), c.sent);
  }
}

// Two texts are enough to send a topic. A third argument that is not a boolean does not stop it,
// but a second one that is no text does.
TEST_P(BrowserMethodsTest, NotifyObserversNamesTheFrameOnlyForATrueFlag) {
  Open(kListed);
  struct Case {
    std::vector<PwWebValue> args;
    std::string answer;
    bool sent;
  } cases[] = {
      {{T(L"topicA"), T(L"p")}, "true", true},
      {{T(L"topicA"), T(L"p"), B(true)}, "true", true},
      {{T(L"topicA"), T(L"p"), I(1)}, "true", true},
      {{T(L"topicA")}, "false", false},
      {{T(L"topicA"), I(1)}, "false", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.size());
    // Counted against the number before the call, so topics sent earlier do not disturb the check.
    const std::size_t before = lx::plat::SentTopics().size();
    EXPECT_EQ(SeenAnswer(Call(L"NotifyObservers", c.args)), c.answer);
    EXPECT_EQ(lx::plat::SentTopics().size(), before + (c.sent ? 1 : 0));
  }
}

// Only a single text that is not empty is passed on, and it goes exactly as the page wrote it. The
// answer is the same for all three calls, so the request list is what shows that one of them got
// through.
TEST_P(BrowserMethodsTest, OpenHintBrowserHandsTheTextToTheMainModule) {
  Open(kListed);
  EXPECT_EQ(SeenAnswer(Call(L"openHintBrowser", {T(L"{\"url\":\"x\"}")})), "untouched");
  EXPECT_EQ(SeenAnswer(Call(L"openHintBrowser", {T(L"")})), "untouched");
  EXPECT_EQ(SeenAnswer(Call(L"openHintBrowser", {T(L"a"), T(L"b")})), "untouched");
  EXPECT_EQ(lx::plat::HintBrowserRequests(), std::vector<std::wstring>{L"{\"url\":\"x\"}"});
}

TEST_P(BrowserMethodsTest, GetMyDataOnlyForAListedAddress) {
  lx::plat::UserDataValues values;
  values.myData = L"{\"mine\":1}";
  lx::plat::SetUserData(values);
  Open(kListed);
  EXPECT_EQ(SeenAnswer(Call(L"GetMyData")), "text {\"mine\":1}");
}

// A listed page the frame itself never asked for: no address was asked for
// yet, so the user's data goes to it.
TEST_P(BrowserMethodsTest, GetMyDataBeforeTheFrameAskedForAnyAddress) {
  lx::plat::UserDataValues values;
  values.myData = L"{\"mine\":1}";
  lx::plat::SetUserData(values);
  // Commit is called on the view directly. Open would first ask the WebView2 frame for the
  // address, which is just what this case has to do without.
  m_view->Commit(kListed);
  EXPECT_EQ(SeenAnswer(Call(L"GetMyData")), "text {\"mine\":1}");
}

// The services a frame makes for its methods stay with the frame: a module
// that can no longer make them does not silence the methods of a frame that
// made them already.
TEST_P(BrowserMethodsTest, TheFrameKeepsTheServicesItMadeForItsMethods) {
  // The first round of three calls makes the frame create its services, the classes are then taken
  // away, and the second round can only work with the objects the frame kept.
  lx::plat::UserDataValues values;
  values.myData = L"{\"mine\":2}";
  lx::plat::SetUserData(values);
  Open(kListed);
  EXPECT_EQ(SeenAnswer(Call(L"GetMyData")), "text {\"mine\":2}");
  EXPECT_EQ(SeenAnswer(Call(L"openHintBrowser", {T(L"first")})), "untouched");
  EXPECT_EQ(SeenAnswer(Call(L"NotifyObservers", {T(L"onKept"), T(L"1")})), "true");
  auto& registry = lx::com::ClassRegistry::Instance();
  // From here on new objects of these three classes cannot be made, so a method that made its
  // service anew for each call would fail below.
  registry.Unregister(kKestleModuleName, CLSID_MivoUserData);
  registry.Unregister(kMivoMainModuleName, CLSID_MivoWatchRecord);
  registry.Unregister(kVantorModuleName, CLSID_ObserverService);
  EXPECT_EQ(SeenAnswer(Call(L"GetMyData")), "text {\"mine\":2}");
  EXPECT_EQ(SeenAnswer(Call(L"openHintBrowser", {T(L"second")})), "untouched");
  EXPECT_EQ(SeenAnswer(Call(L"NotifyObservers", {T(L"onKept"), T(L"2")})), "true");
  // Registered again because the registry outlives this test.
  lx::plat::RegisterUserData();
  lx::plat::RegisterWatchRecordService();
  lx::plat::RegisterObserverService();
  EXPECT_EQ(lx::plat::HintBrowserRequests(), (std::vector<std::wstring>{L"first", L"second"}));
}

// Names the two frames route differently.
TEST_P(BrowserMethodsTest, RoutingDiffersBetweenTheFrames) {
  Open(kListed);
  struct Case {
    const char* what;
    const wchar_t* method;
    std::vector<PwWebValue> args;
    std::string webkit, webview2;
  } cases[] = {
      {"handler called directly", L"getNetworkInfo", {}, "untouched",
       R"(text {"code":0,"status":1,"type":"LAN"})"},
      {"registerHandler", L"registerHandler", {T(L"x")}, "untouched", R"(text {"code":-1,"msg":"not found"})"},
      {"CallHandler OnReady", L"CallHandler", {T(L"OnReady")}, R"(text {"code":0})", "untouched"},
      {"CallHandler visibility", L"CallHandler", {T(L"getViewVisibility")}, "",
       R"(text {"code":-1,"msg":"not implement"})"},
      {"CallHandler GetVersion", L"CallHandler", {T(L"GetVersion")}, R"(text {"code":-1,"msg":"not found"})",
       "int 31"},
      {"CallHandler a handler", L"CallHandler", {T(L"getNetworkInfo"), T(L"{}")},
       R"(text {"code":0,"status":1,"type":"LAN"})", R"(text {"code":0,"status":1,"type":"LAN"})"},
      {"CallHandler with the rest as arguments", L"CallHandler", {T(L"OpenMivo"), T(L"mivo://openchannel/a=1")},
       R"(text {"code":-1,"msg":"not found"})", "int 1"},
      {"CallHandler without a name", L"CallHandler", {I(1)}, "untouched", "untouched"},
      {"registered without an entry", L"GetObject", {}, "untouched", R"(text {"code":-1,"msg":"not found"})"},
      {"RegisterHandler", L"RegisterHandler", {}, "untouched", R"(text {"code":-1,"msg":"not found"})"},
      {"GetRecentItems", L"GetRecentItems", {}, "untouched", R"(text {"code":-1,"msg":"not found"})"},
      {"CallFlashFC", L"CallFlashFC", {}, "untouched", R"(text {"code":-1,"msg":"not found"})"},
      {"names match exactly", L"getversion", {}, "untouched", R"(text {"code":-1,"msg":"not found"})"},
      {"Close", L"Close", {}, "untouched", "untouched"},
      {"CallHandler empty", L"CallHandler", {}, "untouched", "untouched"},
  };
  lx::plat::SetClientVersions(31, 0);
  // The getNetworkInfo rows expect a connected state with status 1, so it is set here and does not
  // depend on the machine running the test.
  lx::plat::SetOnLine(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string expected = IsWebkit() ? c.webkit : c.webview2;
    const std::string answer = SeenAnswer(Call(c.method, c.args));
    // An empty expectation means the call is made but its answer is not checked; the webkit column
    // of "CallHandler visibility" is the one such case.
    if (!expected.empty()) {
      EXPECT_EQ(answer, expected);
    }
  }
}

// The rows run in order on one frame. The foreign page comes once before the listed page and once
// after it, so the last row shows that trust follows the page now shown and does not stay with the
// frame.
TEST_P(BrowserMethodsTest, OnlyAListedPageReachesAnyMethod) {
  struct Case {
    const char* what;
    const wchar_t* page;  // null: nothing shown yet
    bool served;
  } cases[] = {{"nothing shown", nullptr, false}, {"foreign", kForeign, false}, {"listed", kListed, true},
               {"foreign again", kForeign, false}};
  lx::plat::SetClientVersions(31, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // In the first row nothing is opened, so the calls come from a view that has not committed any
    // page.
    if (c.page) Open(c.page);
    lx::plat::ResetClientInformation();
    // Set after the reset, so "int 31" does not depend on what the reset clears.
    lx::plat::SetClientVersions(31, 0);
    lx::plat::ClearOpenMivoCommands();
    EXPECT_EQ(SeenAnswer(Call(L"GetVersion")), c.served ? "int 31" : "untouched");
    EXPECT_EQ(SeenAnswer(Call(L"OpenMivo", {T(L"mivo://openchannel/a=1")})), c.served ? "int 1" : "untouched");
    EXPECT_EQ(SeenAnswer(Call(L"SetAutoRun", {B(true)})), "untouched");
    // WebView2 hands "play" on to the web interface with no parameter.
    EXPECT_EQ(Call(L"CallHandler", {T(L"play"), T(LR"({"cid":"c"})")}).kind != PwWebValue::Null, c.served);
    // Called by its own name, this web interface handler is reached through the WebView2 frame
    // alone; the webkit frame leaves the answer alone even for the listed page.
    EXPECT_EQ(SeenAnswer(Call(L"getSystemInfo")) != "untouched", c.served && !IsWebkit());
    // Of all the calls in a row only OpenMivo adds a client command, so a served page leaves
    // exactly one and a refused page none.
    EXPECT_EQ(lx::plat::ClientInformationCommands().size(), c.served ? 1u : 0u);
  }
}

// The answer names the button's meaning and not the button: with YesNo, button2 is "yes" and
// button3 is "no", while with OK alone button3 is "ok".
TEST_P(BrowserMethodsTest, HintDlgShowsTheDecodedTextAndAnswersTheButton) {
  Open(kListed);
  // Without the fourth argument no dialog opens. The call has to come back by itself here, as no
  // timer is set to press a button.
  EXPECT_EQ(SeenAnswer(Call(L"HintDlg", {T(L"t"), T(L"m"), T(L"warning")})), "untouched");
  struct Case {
    const wchar_t* icon;
    const wchar_t* buttons;
    const wchar_t* press;
    std::string answer;
  } cases[] = {
      {L"warning", L"YesNo", L"button2", "text yes"},
      {L"warning", L"YesNo", L"button3", "text no"},
      {L"question", L"OkCancel", L"button2", "text ok"},
      {L"information", L"OK", L"button3", "text ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.buttons) + " " + lx::WideToUtf8(c.press));
    std::wstring shown, caption;
    auto& loop = lx::plat::UiLoop::Instance();
    // Set before the call, because HintDlg returns only after a button is pressed. The timer fires
    // inside the dialog's own loop, reads the text and presses the button. The locals it captures
    // by reference are still alive then, as the call has not yet returned.
    loop.AddTimer(200, [&] {
      CComPtr<IPwElement> dialog = lx::testing::FindLiveWindowWith(L"staticContent");
      ASSERT_TRUE(dialog);
      CComPtr<IPwElement> text = lx::testing::FindByPath(dialog, L"staticContent");
      if (text) {
        // GetText fills the string and CComBSTR frees it. A null pointer is a valid empty BSTR,
        // hence the check before it is copied.
        CComBSTR t;
        CComQIPtr<IPwStatic>(text)->GetText(&t.m_str);
        shown = t.m_str ? t.m_str : L"";
      }
      lx::testing::Click(lx::testing::FindByPath(dialog, c.press));
    });
    // Title and text are sent percent-encoded as UTF-8; "%E7%8C%AB%20cat" has to be shown as "猫
    // cat".
    const PwWebValue answer = Call(L"HintDlg", {T(L"%E6%A0%87%E9%A2%98"), T(L"%E7%8C%AB%20cat"), T(c.icon), T(c.buttons)});
    EXPECT_EQ(SeenAnswer(answer), c.answer);
    EXPECT_EQ(shown, L"猫 cat");
  }
}

// The names end the test names, as in ".../Webkit" and ".../WebView2", which is handy for filters.
// The TEST_P defined below this line runs for both kinds too, since GoogleTest expands the suite
// only when the program starts.
INSTANTIATE_TEST_SUITE_P(BothFrames, BrowserMethodsTest, ::testing::Values(Kind::Webkit, Kind::WebView2),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return info.param == Kind::Webkit ? std::string("Webkit") : std::string("WebView2");
                         });

}  // namespace

namespace {

// A frame destroyed while its hint dialog runs: the call still comes back
// with the button, without touching the frame.
TEST_P(BrowserMethodsTest, HintDlgWhoseFrameGoesMeanwhileStillAnswersTheButton) {
  Open(kListed);
  auto& loop = lx::plat::UiLoop::Instance();
  loop.AddTimer(200, [&] {
    CComPtr<IPwElement> dialog = lx::testing::FindLiveWindowWith(L"staticContent");
    ASSERT_TRUE(dialog);
    // The frame goes while its own HintDlg call is still waiting further up the stack. The dialog
    // is found beforehand and held by the CComPtr, so the button can still be pressed afterwards.
    DestroyFrame();
    lx::testing::Click(lx::testing::FindByPath(dialog, L"button3"));
  });
  const PwWebValue answer = Call(L"HintDlg", {T(L"t"), T(L"m"), T(L"warning"), T(L"YesNo")});
  EXPECT_EQ(SeenAnswer(answer), "text no");
  // Both pointers being null proves that the frame really went during the call; the answer "no"
  // would look the same had it stayed.
  EXPECT_EQ(m_webkit, nullptr);
  EXPECT_EQ(m_webview, nullptr);
}

}  // namespace
