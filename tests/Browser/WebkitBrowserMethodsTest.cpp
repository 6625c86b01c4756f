// The webkit frame's "CallHandler" on the scripted engine: what a page gets
// back, by argument list and by the trust of the page.
#include "Browser/WebkitBrowserMethods.h"

#include <gtest/gtest.h>

#include "Browser/BrowserPageFixture.h"
#include "Browser/WebkitBrowser.h"
#include "Browser/WebkitBrowserBridge.h"
#include "com/Text.h"
#include "pw/Pw.h"
#include "pw/testing/PwScriptedWebEngine.h"
#include "tallow/OpenMivo.h"
#include "tallow/testing/PlatformFixture.h"
#include "vantor/ClientInformation.h"
#include "vantor/ObserverService.h"

using lx::plat::PwWebValue;
using lx::plat::testing::ScriptedWebView;

namespace {

// Committing this address makes IsInWhiteList return 1; the tests that expect answers depend on
// it.
const wchar_t* kTrustedPage = L"http://127.0.0.1:8080/web/page.html";
const wchar_t* kForeignPage = L"http://elsewhere.example/page.html";

// Stands in for the browser's owner: every script invocation returns 0, with the result and the
// flag left untouched.
class MethodsOwnerDouble : public IWebkitCallBack {
 public:
  long OnJSInvoke(BSTR, DISPPARAMS*, VARIANT*, BOOL*) override { return 0; }
};

// Each test gets a frame already attached and created, with no page committed. Trust comes from
// the page a test commits, so a test must call Commit before it expects answers.
class WebkitMethodsTest : public lx::testing::BrowserPageFixture {
 protected:
  WebkitMethodsTest() : BrowserPageFixture({{800, 600}, L"ColumnADBrowser", {640, 400}}) {}
  void SetUp() override {
    BrowserPageFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // browser would be built on a page that may not exist.
    if (HasFatalFailure()) return;
    m_browser = std::make_unique<CWebkitBrowser>(&m_owner);
    ASSERT_TRUE(m_browser->Attach(m_spPage, L"ColumnADBrowser"));
    m_browser->m_emEmbedType = 13;
    ASSERT_EQ(1, m_browser->CreateWebkit());
    // The engine's latest view is the one CreateWebkit has just made, so this must come after it.
    // The pointer is borrowed; the fixture does not own the view.
    m_view = m_engine->Last();
    ASSERT_NE(nullptr, m_view);
  }
  void ReleaseBrowsers() override { m_browser.reset(); }
  // Takes the list by value and moves it on, so a case table's own arguments stay intact for the
  // caller.
  PwWebValue Call(std::vector<PwWebValue> args) { return m_view->PageCalls(L"CallHandler", std::move(args)); }
  static PwWebValue T(const wchar_t* s) { return PwWebValue::MakeText(s); }

  // Declared before m_browser and so destroyed after it, because the browser is given this
  // object's address.
  MethodsOwnerDouble m_owner;
  std::unique_ptr<CWebkitBrowser> m_browser;
  ScriptedWebView* m_view = nullptr;
};

// All rows share one view on one trusted page. Without a text as first argument the page gets
// Null; with one it gets a JSON text, even when the name is unknown. The play row turns cid c1 and
// startTime 5 into "&start=5&cid=c1". In the login row "x&logout=1" becomes "x%26logout%3D1", so
// the value cannot add a logout parameter to the command.
TEST_F(WebkitMethodsTest, CallHandlerReachesTheWebInterfaceByItsArguments) {
  m_view->Commit(kTrustedPage);
  ASSERT_EQ(1, m_browser->IsInWhiteList());
  struct Case {
    const char* what;
    std::vector<PwWebValue> args;
    PwWebValue::Kind kind;
    std::wstring answer;
    std::vector<std::wstring> commands;
  } cases[] = {
      {"no argument", {}, PwWebValue::Null, L"", {}},
      {"first not a text", {PwWebValue::MakeInt(3)}, PwWebValue::Null, L"", {}},
      {"unknown handler", {T(L"nothing")}, PwWebValue::Text, LR"({"code":-1,"msg":"not found"})", {}},
      {"the frame's own name is not a handler", {T(L"GetVersion")}, PwWebValue::Text,
       LR"({"code":-1,"msg":"not found"})", {}},
      {"no body", {T(L"getUserInfo"), T(L"{}")}, PwWebValue::Text, LR"({"code":-1,"msg":"not implement"})", {}},
      {"parameter passed on", {T(L"play"), T(LR"({"cid":"c1","startTime":5})")}, PwWebValue::Text,
       LR"({"code":0})", {L"mivo://sso/&start=5&cid=c1"}},
      {"second not a text is an empty parameter", {T(L"search"), PwWebValue::MakeInt(1)}, PwWebValue::Text,
       LR"({"code":0})", {}},
      {"hostile value encoded", {T(L"login"), T(LR"({"parent":"x&logout=1"})")}, PwWebValue::Text,
       LR"({"code":0})", {L"mivo://sso/login=1&parent=x%26logout%3D1"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The command list accumulates over calls; uncleared, the play command would still be there
    // when the search row expects none.
    lx::plat::ClearOpenMivoCommands();
    const PwWebValue answer = Call(c.args);
    EXPECT_EQ(answer.kind, c.kind);
    EXPECT_EQ(answer.text, c.answer);
    EXPECT_EQ(lx::plat::OpenMivoCommands(), c.commands);
  }
}

TEST_F(WebkitMethodsTest, CallHandlerAnswersVisibilityAndReadyItself) {
  m_view->Commit(kTrustedPage);
  const PwWebValue visible = Call({T(L"getViewVisibility")});
  ASSERT_EQ(visible.kind, PwWebValue::Text);
  // The expected text follows the browser's own state, so the test holds whether the view is
  // visible or not. The value is the quoted string "true" or "false", not a JSON boolean.
  EXPECT_EQ(visible.text, m_browser->_IsViewVisible() ? LR"({"code":0,"visible":"true"})"
                                                      : LR"({"code":0,"visible":"false"})");
  EXPECT_EQ(Call({T(L"OnReady"), T(L"{}")}).text, LR"({"code":0})");
}

// The order of the rows matters, as they run on the same view: the last one shows that committing
// a foreign page takes away the trust the row before it gained.
TEST_F(WebkitMethodsTest, OnlyATrustedPageGetsAnAnswer) {
  struct Case {
    const wchar_t* page;  // null: nothing committed yet
    bool answered;
  } cases[] = {{nullptr, false}, {kForeignPage, false}, {kTrustedPage, true}, {kForeignPage, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page ? lx::WideToUtf8(c.page) : "(none)");
    if (c.page) m_view->Commit(c.page);
    lx::plat::ClearOpenMivoCommands();
    const PwWebValue answer = Call({T(L"play"), T(LR"({"vid":"v1"})")});
    EXPECT_EQ(answer.kind == PwWebValue::Text, c.answered);
    // Counting commands as well shows that a refused call also has no effect, not merely no
    // answer.
    EXPECT_EQ(lx::plat::OpenMivoCommands().size(), c.answered ? 1u : 0u);
  }
}

// A refused call still answers with a Bool, here false, where CallHandler gives Null for unusable
// arguments. The third argument may be a number, but a fourth argument stops the sending.
TEST_F(WebkitMethodsTest, NotifyObserversSendsOnlyWithTopicAndParameterTexts) {
  m_view->Commit(kTrustedPage);
  struct Case {
    const char* what;
    std::vector<PwWebValue> args;
    bool answer;
    const wchar_t* param;  // null: nothing sent
  } cases[] = {
      {"topic and parameter", {T(L"onTopic"), T(L"p1")}, true, L"p1"},
      {"with a true flag", {T(L"onTopic"), T(L"p2"), PwWebValue::MakeBool(true)}, true, L"p2"},
      {"a flag given as a number", {T(L"onTopic"), T(L"p3"), PwWebValue::MakeInt(1)}, true, L"p3"},
      {"one argument", {T(L"onTopic")}, false, nullptr},
      {"four arguments", {T(L"onTopic"), T(L"a"), T(L"b"), T(L"c")}, false, nullptr},
      {"parameter not a text", {T(L"onTopic"), PwWebValue::MakeInt(2)}, false, nullptr},
      {"topic not a text", {PwWebValue::MakeInt(2), T(L"x")}, false, nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Sent topics pile up across the rows, so each row checks the growth: one more when a
    // parameter is expected, otherwise none.
    const std::size_t before = lx::plat::SentTopics().size();
    const PwWebValue answer = m_view->PageCalls(L"NotifyObservers", c.args);
    EXPECT_EQ(answer.kind, PwWebValue::Bool);
    EXPECT_EQ(answer.n, c.answer ? 1 : 0);
    const auto sent = lx::plat::SentTopics();
    // Must be fatal: back() below would be undefined on an empty list.
    ASSERT_EQ(sent.size(), before + (c.param ? 1u : 0u));
    if (c.param) {
      EXPECT_EQ(sent.back().topic, L"onTopic");
      EXPECT_EQ(sent.back().param, c.param);
    }
  }
}

// The answer is true in every row, even when nothing runs, so only the commands tell the outcome.
// Silent becomes 1 only with exactly two arguments, the second a true Bool; the number 1 or a
// third argument leaves it 0. Encoding turns the address's own "&silent=1" into "%26silent%3D1",
// which keeps it inside portalurl. An empty address, "p" and a file address run nothing.
TEST_F(WebkitMethodsTest, MiniPayAndPortalRunTheirCommandsWithTheAddressEncoded) {
  m_view->Commit(kTrustedPage);
  const PwWebValue yes = PwWebValue::MakeBool(true);
  struct Case {
    const wchar_t* method;
    std::vector<PwWebValue> args;
    std::vector<std::wstring> commands;
  } cases[] = {
      {L"OpenMiniPay", {T(L"https://pay.invalid/p?a=1&b=2")},
       {L"mivoex://sso/minipayurl=https%3A%2F%2Fpay.invalid%2Fp%3Fa%3D1%26b%3D2"}},
      {L"OpenMiniPay", {T(L"")}, {}},
      {L"OpenMiniPay", {T(L"a"), T(L"b")}, {}},
      {L"OpenMiniPay", {PwWebValue::MakeInt(1)}, {}},
      {L"OpenPortal", {T(L"https://x.invalid/?k=v&silent=1")},
       {L"mivoex://openportal/silent=0&portalurl=https%3A%2F%2Fx.invalid%2F%3Fk%3Dv%26silent%3D1"}},
      {L"OpenPortal", {T(L"http://p.invalid/p q"), yes},
       {L"mivoex://openportal/silent=1&portalurl=http%3A%2F%2Fp.invalid%2Fp%20q"}},
      {L"OpenPortal", {T(L"http://p.invalid/"), PwWebValue::MakeBool(false)},
       {L"mivoex://openportal/silent=0&portalurl=http%3A%2F%2Fp.invalid%2F"}},
      {L"OpenPortal", {T(L"http://p.invalid/"), yes, yes},
       {L"mivoex://openportal/silent=0&portalurl=http%3A%2F%2Fp.invalid%2F"}},
      {L"OpenPortal", {T(L"http://p.invalid/"), PwWebValue::MakeInt(1)},
       {L"mivoex://openportal/silent=0&portalurl=http%3A%2F%2Fp.invalid%2F"}},
      {L"OpenPortal", {T(L"p"), yes}, {}},
      {L"OpenPortal", {T(L"file:///etc/passwd"), yes}, {}},
      {L"OpenPortal", {T(L"")}, {}},
      {L"OpenPortal", {}, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.method) + " " + std::to_string(c.args.size()));
    // This list is not cleared between rows, so its length is noted and only the commands added
    // after it are compared.
    const std::size_t before = lx::plat::ClientInformationCommands().size();
    const PwWebValue answer = m_view->PageCalls(c.method, c.args);
    EXPECT_EQ(answer.kind, PwWebValue::Bool);
    EXPECT_EQ(answer.n, 1);
    const auto all = lx::plat::ClientInformationCommands();
    // Guards the iterator arithmetic below: an offset past the end would be undefined behaviour.
    ASSERT_GE(all.size(), before);
    EXPECT_EQ(std::vector<std::wstring>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.commands);
  }
}

TEST_F(WebkitMethodsTest, AnUntrustedPageSendsNothing) {
  m_view->Commit(kForeignPage);
  const PwWebValue answer = m_view->PageCalls(L"NotifyObservers", {T(L"onTopic"), T(L"p")});
  EXPECT_NE(answer.kind, PwWebValue::Bool);
  // Looks at the whole record rather than its growth, so it relies on no topic having been sent
  // before the call.
  EXPECT_TRUE(lx::plat::SentTopics().empty());
}

}  // namespace
