#include "NativePage/OxComponentBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basalt/UiLoop.h"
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
  CTestComponent() { m_strBundleId = L"503"; }

  void OnPageLoaded(IOxzPageHost* pHost, const std::string&, const std::string&, const std::string&,
                    int nResult) override {
    ++loads;
    if (!pHost || nResult != 0) return;
    m_spPageHost = pHost;
    pHost->RegisterJsInterface(GetJsHandlerProtocol(), "bridge");
  }
  void RegisterJsFunctions(IOxzJsValue* pInterface) override { registered.push_back(pInterface != nullptr); }

  void FillWithoutInterface() { OnRegisterJsInterface(nullptr); }
  IOxzPageHost* Host() const { return m_spPageHost; }

  int loads = 0;
  std::vector<bool> registered;
};

std::string PageRun(const std::string& script) { return lx::plat::OxRunScript(script); }

class OxComponentBaseTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    m_root = std::filesystem::temp_directory_path() / ("oxcomponent-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_root / "503" / "index");
    std::ofstream(m_root / "503" / "index" / "index.js") << kPage;
    lx::plat::SetOxBundleRoot(m_root.wstring());
    m_component = std::make_unique<CTestComponent>();
    ASSERT_TRUE(m_component->LoadIndexPage(1, true));
    UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(m_component->loads, 1);
    ASSERT_TRUE(m_component->Host());
  }
  void TearDown() override {
    m_component.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
    PlatformFixture::TearDown();
  }

  std::filesystem::path m_root;
  std::unique_ptr<CTestComponent> m_component;
};

TEST_F(OxComponentBaseTest, PageGetsTheNativeInterfaceThenNativeReady) {
  EXPECT_EQ(PageRun("calls"), R"([["reg","function","function","function","function"],["nativeReady",0]])");
  EXPECT_EQ(m_component->registered, std::vector<bool>{true});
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
  IObserver* observer = m_component.get();
  struct Case {
    std::string script;
    bool preRegistered;  // for "t1" before the call
    std::vector<std::wstring> topics;  // registrations afterwards
    std::vector<std::pair<std::wstring, std::wstring>> sent;
    std::string answer;  // JSON of the result; "null" for none
  };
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
    lx::plat::ResetObserverService();
    if (c.preRegistered) {
      CComPtr<IObserverService> service;
      FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, 23, __uuidof(IObserverService),
                           reinterpret_cast<void**>(&service.p));
      ASSERT_TRUE(service);
      service->AddObserver(L"t1", observer);
    }
    EXPECT_EQ(PageRun(c.script), c.answer);
    EXPECT_EQ(lx::plat::ObserverTopics(observer), c.topics);
    std::vector<std::pair<std::wstring, std::wstring>> sent;
    for (const auto& s : lx::plat::SentTopics()) sent.emplace_back(s.topic, s.param);
    EXPECT_EQ(sent, c.sent);
  }
}

TEST_F(OxComponentBaseTest, TopicsLoginAndNetworkEventsReachThePage) {
  PageRun("bridge.addObserver('OnSomething')");
  PageRun("calls = []");
  lx::plat::SendTopic(L"OnSomething", L"p1");
  UiLoop::Instance().PumpUntilIdle();
  lx::plat::SetLoginState(3, true);
  lx::plat::FireLoginEvent(3, 9);
  lx::plat::FireLoginEvent(4, 2);
  lx::plat::FireLoginEvent(2, 7);
  lx::plat::SetNetConnected(false, true);
  UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(PageRun("calls"),
            R"([["onEvent","OnSomething","p1",false],["onLoginApp",3],["onMivoLoginError",9],["onVipInfo",2],)"
            R"(["onUpdateLoginTokens",7],["OnNetConnectionChanged",false]])");
  lx::plat::SetNetConnected(true, false);
}

TEST_F(OxComponentBaseTest, AfterDestructionThePageReachesNothing) {
  // Someone else keeps the page open.
  CComPtr<IOxzPageHost> host = m_component->Host();
  IObserver* observer = m_component.get();
  m_component.reset();
  EXPECT_EQ(lx::plat::ObserverTopics(observer).size(), 0u);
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
  struct Case {
    bool available;
    int closes;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.available);
    lx::plat::SetCommuInstAvailable(c.available);
    auto component = std::make_unique<CTestComponent>();
    lx::plat::SetCommuInstAvailable(true);
    const lx::plat::CommandHubState before = lx::plat::GetCommandHubState();
    EXPECT_EQ(before.commandSinks, c.available ? 2u : 1u);
    component.reset();
    const lx::plat::CommandHubState after = lx::plat::GetCommandHubState();
    EXPECT_EQ(after.closeCount - before.closeCount, c.closes);
    EXPECT_EQ(after.commandSinks, 1u);
    EXPECT_EQ(before.registrations - after.registrations, c.available ? 1u : 0u);
  }
  const int closes = lx::plat::GetCommandHubState().closeCount;
  m_component.reset();
  EXPECT_EQ(lx::plat::GetCommandHubState().closeCount, closes + 1);
}

}  // namespace
