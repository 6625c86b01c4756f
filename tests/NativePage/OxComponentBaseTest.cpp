/*
 * Drives a native component against a small script page, in both directions. The fixture writes
 * the page into a temporary bundle folder, has the component load it and pumps the UI loop until
 * the load is reported. The page logs the calls it gets in its global array calls, which the tests
 * read back as JSON text, so that content and order are compared in one string. Calls the other
 * way run as script on the object the page kept as bridge, and their effect is read from the
 * platform's records of topics, sinks and closings. Two fake COM objects stand in where a test
 * needs script values or a host of its own.
 */
#include "NativePage/OxComponentBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
#include "com/Unknown.h"
#include "com/Variant.h"
#include "keylo/LoginService.h"
#include "ledger/NativePage.h"
#include "oxbase/OxzOrbix.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/MivoCommand.h"
#include "tallow/testing/PlatformFixture.h"
#include "vantor/ObserverService.h"

using lx::plat::UiLoop;

namespace {

// The page keeps the interface object in bridge, so scripts run later can still call it. It logs
// typeof for four members, which gives "function" only where one was really put on the object, and
// nativeReady logs its argument count, so a call without arguments shows as ["nativeReady",0].
constexpr const char* kPage = R"JS(
var calls = [];
var bridge = null;
function onRegisterJavascriptInterface(o) {
  bridge = o;
  calls.push(['reg', typeof o.addObserver, typeof o.removeObserver, typeof o.notifyObservers, typeof o.getLiveServerUrl]);
}
function nativeReady() { calls.push(['nativeReady', arguments.length]); }
function onEvent(t, p, f) { calls.push(['onEvent', t, p, f]); }
function onLoginApp(v) { calls.push(['onLoginApp', v]); }
function onMivoLoginError(v) { calls.push(['onMivoLoginError', v]); }
function onVipInfo(v) { calls.push(['onVipInfo', v]); }
function onUpdateLoginTokens(v) { calls.push(['onUpdateLoginTokens', v]); }
function OnNetConnectionChanged(b) { calls.push(['OnNetConnectionChanged', b]); }
)JS";

class CTestComponent : public OxComponentBase {
 public:
  // Has to equal the folder name under the bundle root that SetUp fills with index/index.js.
  CTestComponent() { m_strBundleId = L"503"; }

  void OnPageLoaded(IOxzPageHost* pHost, const std::string&, const std::string&, const std::string&,
                    int nResult) override {
    // Counted before the guard, so a failed load counts too; that is why SetUp checks Host() as
    // well as the count.
    ++loads;
    if (!pHost || nResult != 0) return;
    // The host is stored before the interface is registered, so m_spPageHost is already set for
    // whatever the registration leads to.
    m_spPageHost = pHost;
    pHost->RegisterJsInterface(GetJsHandlerProtocol(), "bridge");
  }
  // Keeps only whether an interface object came along, one entry per call. The vector's length is
  // therefore the number of calls, and {true, false} means one call with an object followed by one
  // without.
  void RegisterJsFunctions(IOxzJsValue* pInterface) override { registered.push_back(pInterface != nullptr); }

  void FillWithoutInterface() { OnRegisterJsInterface(nullptr); }
  // Fills pInterface as if pHost had loaded the page; the page's host stays.
  void FillThrough(IOxzPageHost* pHost, IOxzJsValue* pInterface) {
    // The copy holds its own reference, so the page's host stays alive while the member points to
    // pHost and can be put back afterwards.
    CComPtr<IOxzPageHost> spPage = m_spPageHost;
    m_spPageHost = pHost;
    OnRegisterJsInterface(pInterface);
    m_spPageHost = spPage;
  }
  // Hands out a borrowed pointer. A caller that needs the host after the component is gone must
  // take its own reference first.
  IOxzPageHost* Host() const { return m_spPageHost; }

  int loads = 0;
  std::vector<bool> registered;
};

// Gives the script's last value as JSON text: a string comes back in quotes, an array in brackets,
// and no result as null.
std::string PageRun(const std::string& script) { return lx::plat::OxRunScript(script); }

// A script value as another framework may hand it: an interface object that
// keeps the functions put on it, an argument array, or one argument with
// its own text form.
class CFakeValue : public lx::com::TComObject<CFakeValue, IOxzJsValue> {
 public:
  bool bString = false;
  bool bNullish = false;
  // The characters are not copied and must outlive the value; the tests pass string literals.
  const char* pszText = nullptr;  // the text form; none when null
  std::vector<CComPtr<IOxzJsValue>> items;
  std::map<std::string, CComPtr<IV8Function>> functions;

  STDMETHODIMP_(BOOL) IsObject() override { return FALSE; }
  // Having items is what makes the value an array, so an argument list without arguments cannot be
  // expressed with this class.
  STDMETHODIMP_(BOOL) IsArray() override { return !items.empty(); }
  STDMETHODIMP_(BOOL) IsString() override { return bString; }
  STDMETHODIMP_(BOOL) IsBoolean() override { return FALSE; }
  STDMETHODIMP_(BOOL) IsNumber() override { return FALSE; }
  // Independent of the text form: a value can be nullish and still give the text "null" or
  // "undefined".
  STDMETHODIMP_(BOOL) IsNullOrUndefined() override { return bNullish; }
  STDMETHODIMP_(int) GetLength() override { return static_cast<int>(items.size()); }
  STDMETHODIMP GetAt(int nIndex, IOxzJsValue** ppValue) override {
    *ppValue = nullptr;
    // The negative check has to come before the cast, which would turn -1 into a huge index. Past
    // the end the result is S_FALSE with a null pointer; S_FALSE passes SUCCEEDED, so a reader
    // must look at the pointer too.
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= items.size()) return S_FALSE;
    return items[std::size_t(nIndex)].CopyTo(ppValue);
  }
  STDMETHODIMP GetProperty(const char*, IOxzJsValue** ppValue) override {
    *ppValue = nullptr;
    return S_FALSE;
  }
  STDMETHODIMP GetPropertyNames(IOxzJsValue** ppNames) override {
    *ppNames = nullptr;
    return E_FAIL;
  }
  STDMETHODIMP GetBool(BOOL*) override { return E_FAIL; }
  STDMETHODIMP GetInt(int*) override { return E_FAIL; }
  STDMETHODIMP GetDouble(double*) override { return E_FAIL; }
  STDMETHODIMP GetUtf8String(char** ppszText) override {
    *ppszText = pszText ? OxAllocUtf8String(pszText) : nullptr;
    return pszText ? S_OK : S_FALSE;
  }
  STDMETHODIMP Append(IOxzJsValue*) override { return E_FAIL; }
  STDMETHODIMP SetProperty(const char*, IOxzJsValue*) override { return E_FAIL; }
  STDMETHODIMP SetFunction(const char* pszName, IV8Function* pFunction) override {
    // The map holds a reference to the function, so the test can invoke it after the registration
    // has returned. A second function of the same name replaces the first.
    functions[pszName] = pFunction;
    return S_OK;
  }
};

// A page host that lends the loaded page's script context and takes page
// calls without running them.
class CFakeHost : public lx::com::TComObject<CFakeHost, IOxzPageHost> {
 public:
  explicit CFakeHost(IOxzPageHost* pPage) : m_spPage(pPage) {}
  STDMETHODIMP CallFunction(const char*, IOxzJsValue**, int, IOxzJsValue** ppResult) override {
    // The result pointer is optional and is cleared when given, so a caller does not read an old
    // value after S_FALSE.
    if (ppResult) *ppResult = nullptr;
    return S_FALSE;
  }
  STDMETHODIMP RegisterJsInterface(IOxzJSHandlerProtocol*, const char*) override { return E_NOTIMPL; }
  // The context is the real page's, so functions registered through this host can still work with
  // script values.
  STDMETHODIMP GetContext(IOxzJsContext** ppContext) override { return m_spPage->GetContext(ppContext); }

 private:
  CComPtr<IOxzPageHost> m_spPage;
};

// Starts each test with a component whose page is loaded and whose host is known; the tests rely
// on it being the only component at that point.
class OxComponentBaseTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder.
    m_root = std::filesystem::temp_directory_path() / ("oxcomponent-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_root / "503" / "index");
    std::ofstream(m_root / "503" / "index" / "index.js") << kPage;
    // The root must be set and the page written before LoadIndexPage, which reads the page from
    // there.
    lx::plat::SetOxBundleRoot(m_root.wstring());
    m_component = std::make_unique<CTestComponent>();
    ASSERT_TRUE(m_component->LoadIndexPage(1, true));
    // The load is reported from the UI loop; the count is checked only once the loop is idle.
    UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(m_component->loads, 1);
    ASSERT_TRUE(m_component->Host());
  }
  void TearDown() override {
    // The component goes first, while its files and the platform services it gives its
    // registrations back to still exist.
    m_component.reset();
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(m_root, ec);
    PlatformFixture::TearDown();
  }

  std::filesystem::path m_root;
  std::unique_ptr<CTestComponent> m_component;
};

TEST_F(OxComponentBaseTest, PageGetsTheNativeInterfaceThenNativeReady) {
  EXPECT_EQ(PageRun("calls"), R"([["reg","function","function","function","function"],["nativeReady",0]])");
  EXPECT_EQ(m_component->registered, std::vector<bool>{true});
  // A second LoadIndexPage answers false, and pumping afterwards shows that no late load was
  // queued either.
  EXPECT_FALSE(m_component->LoadIndexPage(1, true)) << "the page is loaded once";
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(m_component->loads, 1);

  // Without an interface object the derived functions and nativeReady still run.
  PageRun("calls = []");
  m_component->FillWithoutInterface();
  EXPECT_EQ(PageRun("calls"), R"([["nativeReady",0]])");
  EXPECT_EQ(m_component->registered, (std::vector<bool>{true, false}));
}

TEST_F(OxComponentBaseTest, ScriptFunctionsCheckTheirArguments) {
  lx::plat::SetLiveServerUrl(L"URL_TEST", L"https://srv.example/a?b=1");
  // The observer pointer is the key under which the service's topics for this component are looked
  // up.
  IObserver* observer = m_component.get();
  struct Case {
    std::string script;
    bool preRegistered;  // for "t1" before the call
    std::vector<std::wstring> topics;  // registrations afterwards
    std::vector<std::pair<std::wstring, std::wstring>> sent;
    std::string answer;  // JSON of the result; "null" for none
  };
  // What the broadcast cases fix: two texts send topic and parameter; a lone 12 sends "12" with an
  // empty parameter; but a lone 'a', a number as second argument, or null followed by 'x' send
  // nothing. For the address, an unknown name answers an empty string while a missing argument
  // answers no value, so the two stay distinguishable.
  const Case cases[] = {
      {"bridge.addObserver('t1')", false, {L"t1"}, {}, "null"},
      {"bridge.addObserver(5)", false, {}, {}, "null"},
      {"bridge.addObserver()", false, {}, {}, "null"},
      {"bridge.removeObserver('t1')", true, {}, {}, "null"},
      {"bridge.removeObserver(1)", true, {L"t1"}, {}, "null"},
      {"bridge.notifyObservers('a')", false, {}, {}, "null"},
      {"bridge.notifyObservers('a', 3)", false, {}, {}, "null"},
      {"bridge.notifyObservers('a', 'b')", false, {}, {{L"a", L"b"}}, "null"},
      {"bridge.notifyObservers(12)", false, {}, {{L"12", L""}}, "null"},
      {"bridge.notifyObservers(null, 'x')", false, {}, {}, "null"},
      {"bridge.getLiveServerUrl('URL_TEST')", false, {}, {}, "\"https://srv.example/a?b=1\""},
      {"bridge.getLiveServerUrl('URL_NONE')", false, {}, {}, "\"\""},
      {"bridge.getLiveServerUrl()", false, {}, {}, "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    // Topics and sent messages are kept by the service across calls, so they are dropped before
    // each case.
    lx::plat::ResetObserverService();
    if (c.preRegistered) {
      CComPtr<IObserverService> service;
      FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, 23, __uuidof(IObserverService),
                           reinterpret_cast<void**>(&service.p));
      ASSERT_TRUE(service);
      // Registered natively and not by script, so the removal cases do not depend on addObserver
      // working.
      service->AddObserver(L"t1", observer);
    }
    EXPECT_EQ(PageRun(c.script), c.answer);
    EXPECT_EQ(lx::plat::ObserverTopics(observer), c.topics);
    std::vector<std::pair<std::wstring, std::wstring>> sent;
    for (const auto& s : lx::plat::SentTopics()) sent.emplace_back(s.topic, s.param);
    EXPECT_EQ(sent, c.sent);
  }
}

// A first argument that is there but not text is broadcast by its text
// form, whatever value it is.
TEST_F(OxComponentBaseTest, NotifyObserversBroadcastsANonTextTopicByItsTextForm) {
  CComPtr<CFakeHost> spHost;
  // Attach takes over the reference that CreateInstance returns; an assignment would add a second
  // one that nobody releases.
  spHost.Attach(CFakeHost::CreateInstance(m_component->Host()));
  CComPtr<CFakeValue> spInterface;
  spInterface.Attach(CFakeValue::CreateInstance());
  m_component->FillThrough(spHost, spInterface);
  // Without this check, operator[] below would insert an empty pointer for a missing name and
  // Invoke would be called on null.
  ASSERT_TRUE(spInterface->functions.count("notifyObservers"));
  CComPtr<IOxzJsContext> spContext;
  ASSERT_EQ(S_OK, m_component->Host()->GetContext(&spContext));
  struct Case {
    bool bNullish;
    const char* pszText;
    std::vector<std::pair<std::wstring, std::wstring>> sent;
  } cases[] = {
      {true, "null", {{L"null", L""}}},
      {true, "undefined", {{L"undefined", L""}}},
      {false, "7", {{L"7", L""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszText);
    lx::plat::ResetObserverService();
    CComPtr<CFakeValue> spTopic, spArgs;
    spTopic.Attach(CFakeValue::CreateInstance());
    spTopic->bNullish = c.bNullish;
    spTopic->pszText = c.pszText;
    spArgs.Attach(CFakeValue::CreateInstance());
    // One item only: the function sees a topic and no second argument, hence the empty parameter
    // in the expected pairs.
    spArgs->items.push_back(spTopic.p);
    CComPtr<IOxzJsValue> spResult;
    // The returned value is owned by the caller, so it is attached; null means the function gave
    // no result.
    spResult.Attach(spInterface->functions["notifyObservers"]->Invoke(spContext, spArgs));
    EXPECT_FALSE(spResult);
    std::vector<std::pair<std::wstring, std::wstring>> sent;
    for (const auto& s : lx::plat::SentTopics()) sent.emplace_back(s.topic, s.param);
    EXPECT_EQ(sent, c.sent);
  }
}

TEST_F(OxComponentBaseTest, TopicsLoginAndNetworkEventsReachThePage) {
  PageRun("bridge.addObserver('OnSomething')");
  // Drops the entries from loading the page, so the expected text starts with the first event sent
  // here.
  PageRun("calls = []");
  lx::plat::SendTopic(L"OnSomething", L"p1");
  // Pumped before the login events so that the topic's page call is logged ahead of theirs.
  UiLoop::Instance().PumpUntilIdle();
  lx::plat::SetLoginState(3, true);
  // The three events arrive under different names: 3 with 9 as onMivoLoginError(9), 4 with 2 as
  // onVipInfo(2), 2 with 7 as onUpdateLoginTokens(7). The onLoginApp(3) entry comes from the login
  // state set just before.
  lx::plat::FireLoginEvent(3, 9);
  lx::plat::FireLoginEvent(4, 2);
  lx::plat::FireLoginEvent(2, 7);
  lx::plat::SetNetConnected(false, true);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(PageRun("calls"),
            R"([["onEvent","OnSomething","p1",false],["onLoginApp",3],["onMivoLoginError",9],["onVipInfo",2],)"
            R"(["onUpdateLoginTokens",7],["OnNetConnectionChanged",false]])");
  // The connection state outlives the component, so it is set back to connected.
  lx::plat::SetNetConnected(true, false);
}

TEST_F(OxComponentBaseTest, AfterDestructionThePageReachesNothing) {
  // Someone else keeps the page open.
  CComPtr<IOxzPageHost> host = m_component->Host();
  // Used as a lookup key only; after the reset it points to a destroyed object and must not be
  // dereferenced.
  IObserver* observer = m_component.get();
  m_component.reset();
  EXPECT_EQ(lx::plat::ObserverTopics(observer).size(), 0u);
  // The trailing 1 is the script's result, so the answer "1" shows that both calls returned
  // without throwing although the component is gone.
  EXPECT_EQ(PageRun("bridge.addObserver('late'); bridge.notifyObservers('a', 'b'); 1"), "1");
  EXPECT_EQ(lx::plat::ObserverCount(L"late"), 0u);
  EXPECT_TRUE(lx::plat::SentTopics().empty());
  EXPECT_EQ(lx::plat::LoginSinkCount(), 0u);
  EXPECT_EQ(lx::plat::GetCommandHubState().commandSinks, 0u);
}

}  // namespace

namespace {

// The command object gets its closing call when the component goes, and
// only from a component that held one.
TEST_F(OxComponentBaseTest, DestructionClosesTheCommandObjectItHeld) {
  // Whether a command object can be had is decided while the component is constructed, so
  // availability is switched only around make_unique.
  struct Case {
    bool available;
    int closes;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.available);
    lx::plat::SetCommuInstAvailable(c.available);
    auto component = std::make_unique<CTestComponent>();
    // Switched back before the component is destroyed, so a missing closing call can only come
    // from the component never having held an object.
    lx::plat::SetCommuInstAvailable(true);
    const lx::plat::CommandHubState before = lx::plat::GetCommandHubState();
    // The fixture's own component accounts for one sink; the second appears only when this one got
    // its command object.
    EXPECT_EQ(before.commandSinks, c.available ? 2u : 1u);
    component.reset();
    const lx::plat::CommandHubState after = lx::plat::GetCommandHubState();
    // The hub's close count keeps growing, so the cases compare differences and not totals.
    EXPECT_EQ(after.closeCount - before.closeCount, c.closes);
    EXPECT_EQ(after.commandSinks, 1u);
    EXPECT_EQ(before.registrations - after.registrations, c.available ? 1u : 0u);
  }
  const int closes = lx::plat::GetCommandHubState().closeCount;
  m_component.reset();
  // The fixture's component, made while the command object was available, must add exactly one
  // closing call as well.
  EXPECT_EQ(lx::plat::GetCommandHubState().closeCount, closes + 1);
}

}  // namespace
