#pragma once
// Fuzz harness of the script bridge's messages: a method name and its
// arguments as JSON ({"m": name, "a": [args]}, or a bare name). Each input
// runs through the method table both browser frames serve, once as each
// frame, and then as a call of a trusted page through both real frames on
// the scripted web engine (the frames made for the call and gone after it,
// the engine serving every call), so the
// frames' own names (the observers, ready, close, start with the system,
// "CallHandler" and the web interface) and their argument checks are reached
// as a page reaches them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <json/json.h>

#include "Browser/BrowserMessageWindow.h"
#include "Browser/WebkitBrowser.h"
#include "Browser/WebkitBrowser3.h"
#include "Browser/WebkitBrowserMethods.h"
#include "basalt/PlatformResets.h"
#include "basalt/RkAssert.h"
#include "basalt/RkDataJson.h"
#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"
#include "com/Text.h"
#include "dromel/TaskPool.h"
#include "ledger/CommonInfo.h"
#include "ledger/WebBrowserServices.h"
#include "mivobase/ProcessMetrics.h"
#include "pw/Pw.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwScriptedWebEngine.h"
#include "tallow/Config.h"
#include "tallow/ElementReporter.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"
#include "vantor/ClientInformation.h"
#include "vantor/ObserverService.h"
#include "win/Registry.h"
#include "win/ShellFolder.h"
#include "win/Windows.h"

namespace lx_fuzz {

// A frame showing a trusted page, without a window, a client information
// or an observer (as a frame before they could be made).
class BridgeFrame : public browser_methods::ScriptFrame {
 public:
  explicit BridgeFrame(bool webkit) : m_webkit(webkit) {}
  bool IsWebkit() const override { return m_webkit; }
  IClientInformation* ClientInfo() override { return nullptr; }
  IObserver* Observer() override { return nullptr; }
  IObserverService* ObserverService() override {
    if (!m_spObserverService)
      FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                           reinterpret_cast<void**>(&m_spObserverService));
    return m_spObserverService;
  }
  IMivoUserData* UserData() override { return browser_methods::KeptService(m_spUserData); }
  IMivoWatchRecord* MainModule() override { return browser_methods::KeptService(m_spMainModule); }
  std::wstring PageUrl() const override { return L"http://pages.lumenfold.test/web/page.html"; }
  bool IsLastUrlInWhiteList() const override { return true; }
  bool IsViewVisible() override { return true; }
  void Ready() override { ++m_calls; }
  void Play(BSTR, BSTR, DWORD) override { ++m_calls; }
  void OpenHintBrowse(const std::wstring&, DWORD, DWORD, const std::wstring&, BOOL, BOOL) override { ++m_calls; }
  void ShowMenu(bool) override { ++m_calls; }
  Helpers::GUI::MessageWindow& CommonInfoWindow() override { return m_window; }
  HWND FrameWindow() override { return nullptr; }

 private:
  bool m_webkit;
  int m_calls = 0;
  Helpers::GUI::MessageWindow m_window;
  CComPtr<IObserverService> m_spObserverService;
  CComPtr<IMivoUserData> m_spUserData;
  CComPtr<IMivoWatchRecord> m_spMainModule;
};

// Arguments as the engine hands them on: texts as they are, whole numbers
// within 32 bits and booleans as numbers and booleans, null as empty, any
// other value as its JSON text. False, with none kept, for a number the
// engine refuses.
inline bool BridgeArguments(const Json::Value& args, std::vector<VARIANT>& out) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  for (const Json::Value& a : args) {
    VARIANT v;
    VariantInit(&v);
    std::wstring text;
    bool isText = false;
    if (a.isString()) {
      text = lx::Utf8ToWide(a.asString());
      isText = true;
    } else if (a.isBool()) {
      v.vt = VT_BOOL;
      v.boolVal = a.asBool() ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (a.isNumeric()) {
      if (!a.isInt()) {
        for (VARIANT& made : out) VariantClear(&made);
        out.clear();
        return false;
      }
      v.vt = VT_I4;
      v.lVal = a.asInt();
    } else if (!a.isNull()) {
      text = lx::Utf8ToWide(Json::writeString(writer, a));
      isText = true;
    }
    if (isText) {
      v.vt = VT_BSTR;
      v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
    out.push_back(v);
  }
  return true;
}

// Arguments as a page's script hands them to the engine: texts, booleans,
// whole numbers within 64 bits (the element refuses those beyond 32), null,
// and any other value as its JSON text.
inline std::vector<lx::plat::PwWebValue> PageArguments(const Json::Value& args) {
  using lx::plat::PwWebValue;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  std::vector<PwWebValue> out;
  for (const Json::Value& a : args) {
    if (a.isString()) {
      out.push_back(PwWebValue::MakeText(lx::Utf8ToWide(a.asString())));
    } else if (a.isBool()) {
      out.push_back(PwWebValue::MakeBool(a.asBool()));
    } else if (a.isInt64()) {
      out.push_back(PwWebValue::MakeInt(a.asInt64()));
    } else if (a.isNull()) {
      out.push_back(PwWebValue());
    } else {
      PwWebValue v;
      v.kind = PwWebValue::Json;
      v.text = lx::Utf8ToWide(Json::writeString(writer, a));
      out.push_back(v);
    }
  }
  return out;
}

[[noreturn]] inline void BridgeFault(const std::string& what) {
  std::fprintf(stderr, "bridge fuzz: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

// The frames' owner: leaves every name to the frame, and checks that what
// the frame hands on is a whole call (a place for each argument, each of a
// kind the engine makes, an answer place).
class BridgeOwner : public IWebkitCallBack, public IWebkit3CallBack {
 public:
  long OnJSInvoke(BSTR name, DISPPARAMS* p, VARIANT* result, BOOL* pbHandled) override {
    if (!name || !p || !result || !pbHandled) BridgeFault("the owner was handed a call without a name or a place");
    if (p->cArgs && !p->rgvarg) BridgeFault("the owner was handed arguments without their place");
    for (UINT i = 0; i < p->cArgs; ++i) {
      const VARIANT& v = p->rgvarg[i];
      if (v.vt == VT_BSTR) {
        if (v.bstrVal) m_touched += SysStringLen(v.bstrVal);
      } else if (v.vt != VT_EMPTY && v.vt != VT_I4 && v.vt != VT_BOOL) {
        BridgeFault("the owner was handed an argument of kind " + std::to_string(v.vt));
      }
    }
    *pbHandled = FALSE;
    return 0;
  }
  void OnReady() override { ++m_touched; }
  void OnClose() override { ++m_touched; }

 private:
  std::size_t m_touched = 0;
};

// The platform as the browser frame tests bring it up: every stand-in at
// its first state, the host's dialogs, a data folder of this process, the
// listed hosts, a page with a named frame on the scripted web engine. Any
// failed check of the code is a finding.
class BridgePage {
 public:
  static constexpr const wchar_t* kListed = L"http://127.0.0.1:8080/web/page.html";
  static constexpr const wchar_t* kFrameName = L"ColumnADBrowser";

  BridgePage() {
    lx::plat::ResetPlatform();
    // Nothing reads the record of objects made; kept, it grows by every input.
    lx::com::ClassRegistry::Instance().SetRequestRecording(false);
    m_oldAssert = lx::plat::SetRkAssertHandler([](const std::wstring& e, const std::wstring& f, int line) -> int {
      BridgeFault("assertion failed: " + lx::WideToUtf8(e) + " (" + lx::WideToUtf8(f) + ":" + std::to_string(line) +
                  ")");
    });
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    lx::plat::SetAppDataFolder(Folder().string());
    // The page stays for the process: its data folder goes when the process ends.
    std::atexit([] {
      std::error_code e;
      std::filesystem::remove_all(Folder(), e);
    });
    lx::plat::PublishHostElementReporter();
    HWND hDialog = lx::plat::CreateHostDialogs();
    lx::plat::SetConfigValue(lx::plat::kConfigKindServer, L"WhiteList", L"Hosts", L"127.0.0.1;127.0.0.1:8080");
    lx::plat::SetProcessWorkingSet(64 * 1024 * 1024);
    if (FAILED(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &m_spWindow.p)) ||
        FAILED(m_spWindow->Create(nullptr, nullptr)) || FAILED(m_spWindow->BindNativeWindow(hDialog)) ||
        FAILED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spPage.p)) ||
        FAILED(m_spPage->Create(m_spWindow, nullptr)))
      BridgeFault("the page could not be made");
    m_spPage->SetSize(800, 600);
    CComPtr<IPwFrame> frame;
    if (FAILED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &frame.p)))
      BridgeFault("the frame could not be made");
    frame->SetName(kFrameName);
    frame->SetSize(640, 400);
    if (FAILED(frame->Create(m_spPage, nullptr))) BridgeFault("the frame could not be made");
    lx::plat::PwLayoutNow();
    m_engine = std::make_unique<lx::plat::testing::ScopedScriptedWebEngine>();
  }
  ~BridgePage() {
    m_spWindow->Destroy();
    m_spPage.Release();
    m_spWindow.Release();
    m_engine.reset();
    lx::plat::SetRkAssertHandler(std::move(m_oldAssert));
    lx::com::ClassRegistry::Instance().SetRequestRecording(true);
    lx::plat::ResetPlatform();
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
  }
  // What a page's call left in the stand-ins it reaches (records, the
  // registry, the common information, the client's commands, the engine's
  // notes of the views gone) goes, so that every input starts alike.
  void Forget() {
    lx::plat::ClearOpenMivoCommands();
    lx::plat::ClearStatisticReports();
    lx::plat::ClearSentTopics();
    (*m_engine)->ForgetGoneViews();
    lx::plat::ResetWebBrowserServices();
    lx::plat::ResetCommonInfo();
    lx::plat::ResetRegistry();
    lx::plat::ResetClientInformation();
  }
  BridgePage(const BridgePage&) = delete;
  BridgePage& operator=(const BridgePage&) = delete;

  // One call of the trusted page through a frame of that kind, made for it
  // and gone after it (its view the engine's last), with what the call left to run (workers, posted
  // work, timers of the next seconds) run before the frame goes.
  void Call(bool bWebView2, const std::wstring& method, const std::vector<lx::plat::PwWebValue>& args) {
    std::unique_ptr<CWebkitBrowser> webkit;
    std::unique_ptr<CWebkitBrowser3> wv2;
    if (bWebView2) {
      wv2 = std::make_unique<CWebkitBrowser3>(&m_owner);
      if (!wv2->Attach(m_spPage, kFrameName) || !wv2->CreateWebkit()) BridgeFault("the WebView2 frame was not made");
    } else {
      webkit = std::make_unique<CWebkitBrowser>(&m_owner);
      if (!webkit->Attach(m_spPage, kFrameName) || webkit->CreateWebkit() != 1)
        BridgeFault("the webkit frame was not made");
    }
    lx::plat::testing::ScriptedWebView* view = (*m_engine)->Last();
    if (!view) BridgeFault("no view was made");
    view->Load(kListed);
    if ((webkit ? webkit->IsInWhiteList() : wv2->IsInWhiteList()) != 1) BridgeFault("the listed page is not trusted");
    view->PageCalls(method, args);
    Settle();
    if (webkit) webkit->Destroy();
    if (wv2) wv2->Destroy();
    webkit.reset();
    wv2.reset();
    Settle();
  }

 private:
  static std::filesystem::path Folder() {
    return std::filesystem::temp_directory_path() / ("lx-fuzz-appdata-" + std::to_string(::getpid()));
  }
  static void Settle() {
    lx::plat::WaitAllIdle();
    auto& loop = lx::plat::UiLoop::Instance();
    loop.PumpUntilIdle();
    loop.Advance(2000);
    lx::plat::WaitAllIdle();
    loop.PumpUntilIdle();
  }

  lx::plat::RkAssertHandler m_oldAssert;
  std::unique_ptr<lx::plat::testing::ScopedScriptedWebEngine> m_engine;
  CComPtr<IPwWindow> m_spWindow;
  CComPtr<IPwFrame> m_spPage;
  BridgeOwner m_owner;
};

inline int FuzzBridgeMessage(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::wstring method;
  Json::Value root;
  std::string error;
  std::vector<VARIANT> args;
  std::vector<lx::plat::PwWebValue> pageArgs;
  if (lx::plat::ParseJson(input, root, error) && root.isObject()) {
    if (root["m"].isString()) method = lx::Utf8ToWide(root["m"].asString());
    if (root["a"].isArray()) {
      BridgeArguments(root["a"], args);
      pageArgs = PageArguments(root["a"]);
    }
  } else {
    method = lx::Utf8ToWide(input);
  }
  // The method table on its own, as both frames: the last argument first.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  for (bool webkit : {true, false}) {
    BridgeFrame frame(webkit);
    DISPPARAMS params;
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    params.cArgs = static_cast<UINT>(reversed.size());
    VARIANT result;
    VariantInit(&result);
    browser_methods::RunMethod(frame, method, &params, &result);
    VariantClear(&result);
    lx::plat::WaitAllIdle();
  }
  for (VARIANT& v : args) VariantClear(&v);
  // What the methods sent is recorded; one input's records are not kept.
  lx::plat::ClearOpenMivoCommands();
  lx::plat::ClearStatisticReports();
  // The page's call through the real frames, made for this input; the
  // platform and the page stay for the process (brought up again for each
  // input, the platform keeps a little more every time).
  static BridgePage* page = new BridgePage();
  page->Call(false, method, pageArgs);
  page->Call(true, method, pageArgs);
  page->Forget();
  return 0;
}

}  // namespace lx_fuzz
