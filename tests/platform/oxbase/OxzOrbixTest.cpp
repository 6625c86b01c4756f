/*
 * Loads script pages through the Oxz interfaces and checks the traffic both ways between page and
 * native code. A load is answered on a later turn of the UI loop, so the fixture pumps the loop
 * before it looks at the recorder, which then holds the page host. From that host a test gets the
 * script context, calls page functions by name and registers a native object for the page to call.
 * Hosts, contexts and values are reference counted, and the page ends when its host is released.
 */
#include "oxbase/OxzOrbix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "basalt/UiLoop.h"
#include "com/ComPtr.h"
#include "com/Text.h"
#include "ledger/NativePage.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// Keeps the answer to one load. It also holds a reference to the host, so the page stays open
// until a test releases `host` or the recorder itself goes.
class CLoadRecorder : public lx::com::TComObject<CLoadRecorder, IOxLoadPageCallback> {
 public:
  STDMETHODIMP OnPageLoaded(IOxzPageHost* pHost, const char* pszUrl, const char*, const char* pszError,
                            int nResult) override {
    ++calls;
    host = pHost;
    url = pszUrl;
    error = pszError;
    result = nResult;
    return S_OK;
  }
  STDMETHODIMP OnPageNotify(LONG) override { return S_OK; }
  STDMETHODIMP OnPageNotify2(LONG, LONG) override { return S_OK; }

  int calls = 0;
  CComPtr<IOxzPageHost> host;
  std::string url, error;
  int result = -1;
};

// Lets a test fill the native object from a closure. Locals captured by reference must outlive the
// registration call and any function placed on the object.
class CProtocol : public lx::com::TComObject<CProtocol, IOxzJSHandlerProtocol> {
 public:
  explicit CProtocol(std::function<void(IOxzJsValue*)> fill) : m_fill(std::move(fill)) {}
  STDMETHODIMP OnRegisterJsInterface(IOxzJsValue* pInterface) override {
    m_fill(pInterface);
    return S_OK;
  }

 private:
  std::function<void(IOxzJsValue*)> m_fill;
};

// Wraps a closure as a function the page can call. When given a counter, it adds one on
// construction and takes one off on destruction, so tests can see when the script heap lets go;
// the counter must outlive the object.
class CFunction : public lx::com::TComObject<CFunction, IV8Function> {
 public:
  using Fn = std::function<void(IOxzJsContext*, IOxzJsValue*, IOxzJsValue**)>;
  CFunction(Fn fn, int* pAlive) : m_fn(std::move(fn)), m_pAlive(pAlive) {
    if (m_pAlive) ++*m_pAlive;
  }
  ~CFunction() override {
    if (m_pAlive) --*m_pAlive;
  }
  // The closure's result goes back as a raw pointer whose reference passes to the caller. A
  // closure that sets nothing returns null.
  STDMETHODIMP_(IOxzJsValue*) Invoke(IOxzJsContext* pContext, IOxzJsValue* pArgs) override {
    IOxzJsValue* pResult = nullptr;
    m_fn(pContext, pArgs, &pResult);
    return pResult;
  }

 private:
  Fn m_fn;
  int* m_pAlive;
};

std::string TextOf(IOxzJsValue* value) {
  char* p = nullptr;
  if (!value || value->GetUtf8String(&p) != S_OK) return "<none>";
  std::string s(p);
  OxFreeUtf8String(p);
  return s;
}

// The returned holder lives to the end of the full expression, which is what lets callers chain a
// call directly onto it.
CComPtr<IOxzJsValue> Arg(IOxzJsValue* args, int i) {
  CComPtr<IOxzJsValue> v;
  args->GetAt(i, &v);
  return v;
}

class OxzOrbixTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // The process id keeps test processes running at the same time out of each other's pages.
    m_dir = std::filesystem::temp_directory_path() / ("oxbase-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir / "index");
    ASSERT_TRUE(business::GetOxzOrbix(&m_spOrbix));
  }
  void TearDown() override {
    // The error_code form keeps a failed removal from throwing out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
    PlatformFixture::TearDown();
  }
  void WritePage(const std::string& js) { std::ofstream(m_dir / "index" / "index.js") << js; }

  // Checks the timing as well: no answer while LoadPage runs, exactly one after the pump. It does
  // not check the result code, so callers do that before using the host.
  CComPtr<CLoadRecorder> Load(const std::string& dir, const std::string& url) {
    CComPtr<CLoadRecorder> rec;
    rec.Attach(CLoadRecorder::CreateInstance());
    EXPECT_EQ(m_spOrbix->LoadPage(dir.c_str(), url.c_str(), 1, nullptr, 0, rec), S_OK);
    EXPECT_EQ(rec->calls, 0) << "a load is answered on a later turn";
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    EXPECT_EQ(rec->calls, 1);
    return rec;
  }

  std::filesystem::path m_dir;
  CComPtr<IOxzOrbix> m_spOrbix;
};

TEST_F(OxzOrbixTest, FailedLoadsGiveNoHostAndTheirCode) {
  WritePage("function broken( {");
  struct Case {
    std::string url;
    int result;
  } cases[] = {
      {"ox://index/index", OxLoad_ScriptError},
      {"ox://index/missing", OxLoad_NotFound},
      {"ox://../index/index", OxLoad_BadAddress},
      {"ox://index/../index/index", OxLoad_BadAddress},
      {"http://index/index", OxLoad_BadAddress},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto rec = Load(m_dir.string(), c.url);
    EXPECT_EQ(rec->result, c.result);
    EXPECT_FALSE(rec->host);
    EXPECT_FALSE(rec->error.empty());
  }
}

TEST_F(OxzOrbixTest, PageFunctionsValuesAndNativeFunctions) {
  WritePage(
      "var got = null;\n"
      "function echo(a, b) { return [a, b, typeof b]; }\n"
      "function boom() { throw new Error('x'); }\n"
      "function useNative() { got = bridge.add(2, 'three', {k: 'v', n: 1}); return got; }\n");
  auto rec = Load(m_dir.string(), "ox://index/index");
  ASSERT_EQ(rec->result, OxLoad_Ok);
  ASSERT_TRUE(rec->host);
  CComPtr<IOxzJsContext> ctx;
  ASSERT_EQ(rec->host->GetContext(&ctx), S_OK);
  EXPECT_TRUE(ctx->IsUsable());

  CComPtr<IOxzJsValue> a, b, result;
  ctx->NewInt(7, &a);
  ctx->NewBool(TRUE, &b);
  // The array only borrows the pointers; `a` and `b` keep the values alive during the call.
  IOxzJsValue* args[] = {a, b};
  ASSERT_EQ(rec->host->CallFunction("echo", args, 2, &result), S_OK);
  ASSERT_TRUE(result->IsArray());
  // The page returns [7, true, "boolean"], which shows that the BOOL arrived as a script boolean
  // and not as a number.
  EXPECT_EQ(result->GetLength(), 3);
  int n = 0;
  EXPECT_EQ(Arg(result, 0)->GetInt(&n), S_OK);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(TextOf(Arg(result, 2)), "boolean");
  EXPECT_EQ(Arg(result, 2)->GetInt(&n), E_FAIL) << "a text is not a number";

  CComPtr<IOxzJsValue> none;
  // A missing function and a throwing one are told apart: S_FALSE for the first, E_FAIL for the
  // second. Both leave the result null.
  EXPECT_EQ(rec->host->CallFunction("absent", nullptr, 0, &none), S_FALSE);
  EXPECT_FALSE(none);
  EXPECT_EQ(rec->host->CallFunction("boom", nullptr, 0, &none), E_FAIL);
  EXPECT_FALSE(none);

  int alive = 0;
  std::string seen;
  CComPtr<IOxzJSHandlerProtocol> protocol;
  protocol.Attach(CProtocol::CreateInstance([&](IOxzJsValue* iface) {
    CComPtr<IV8Function> fn;
    fn.Attach(CFunction::CreateInstance(
        [&](IOxzJsContext* c, IOxzJsValue* argv, IOxzJsValue** ppResult) {
          // Builds a trace of what arrived: 3 arguments, the first reading "2", the second a
          // string, then the object's property names k and n, giving "3:2:s:k:n".
          seen = std::to_string(argv->GetLength()) + ":" + TextOf(Arg(argv, 0)) + ":" +
                 (Arg(argv, 1)->IsString() ? "s" : "-");
          CComPtr<IOxzJsValue> names;
          Arg(argv, 2)->GetPropertyNames(&names);
          for (int i = 0; i < names->GetLength(); ++i) seen += ":" + TextOf(Arg(names, i));
          c->NewString("done", ppResult);
        },
        &alive));
    EXPECT_EQ(iface->SetFunction("add", fn), S_OK);
  }));
  ASSERT_EQ(rec->host->RegisterJsInterface(protocol, "bridge"), S_OK);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // The local holder went away when the closure returned, so the count of 1 shows that the page's
  // object holds its own reference.
  EXPECT_EQ(alive, 1);

  CComPtr<IOxzJsValue> answer;
  ASSERT_EQ(rec->host->CallFunction("useNative", nullptr, 0, &answer), S_OK);
  EXPECT_EQ(TextOf(answer), "done");
  EXPECT_EQ(seen, "3:2:s:k:n");
  // Results come back as JSON: a text keeps its quotes and undefined becomes null. A script that
  // throws gives an empty string.
  EXPECT_EQ(lx::plat::OxRunScript("got"), "\"done\"");
  EXPECT_EQ(lx::plat::OxRunScript("undefined"), "null");
  EXPECT_EQ(lx::plat::OxRunScript("throw 1"), "");

  // The page ends with its host: contexts stop being usable and the heap
  // lets go of the native function once the last value is gone.
  EXPECT_EQ(lx::plat::OxOpenPageCount(), 1u);
  rec->host.Release();
  EXPECT_FALSE(ctx->IsUsable());
  EXPECT_EQ(lx::plat::OxOpenPageCount(), 0u);
  EXPECT_EQ(lx::plat::OxRunScript("got"), "");
  // These releases must happen before the test returns. The function's destructor writes to
  // `alive`, which is declared after `rec` and `ctx` and so is destroyed before them.
  a.Release();
  b.Release();
  result.Release();
  answer.Release();
  ctx.Release();
  EXPECT_EQ(alive, 0);
}

TEST_F(OxzOrbixTest, ShippedNavigationPageSendsItsListsWhenNativeIsReady) {
  int state = 0;
  CString dir = business::GetOxDirectory(L"503", &state, false);
  EXPECT_EQ(state, 1);
  // A name that climbs out of the pages directory gives an empty path.
  EXPECT_TRUE(business::GetOxDirectory(L"../503", &state, false).IsEmpty());
  auto rec = Load(lx::WideToUtf8(dir.GetString()), "ox://index/index");
  ASSERT_EQ(rec->result, OxLoad_Ok);

  int displayed = -1, all = -1;
  std::string firstAll;
  CComPtr<IOxzJsValue> navigationObject;
  CComPtr<IOxzJSHandlerProtocol> protocol;
  protocol.Attach(CProtocol::CreateInstance([&](IOxzJsValue* iface) {
    // Kept beyond the registration because the test passes this same object to the page as an
    // argument further down.
    navigationObject = iface;
    CComPtr<IV8Function> managed, display;
    managed.Attach(CFunction::CreateInstance(
        [](IOxzJsContext* c, IOxzJsValue*, IOxzJsValue** ppResult) { c->NewBool(FALSE, ppResult); }, nullptr));
    display.Attach(CFunction::CreateInstance(
        [&](IOxzJsContext*, IOxzJsValue* argv, IOxzJsValue**) {
          displayed = Arg(argv, 0)->GetLength();
          all = Arg(argv, 1)->GetLength();
          CComPtr<IOxzJsValue> name;
          // Index 1 is the second entry of the full list, whatever the variable's name suggests.
          Arg(Arg(argv, 1), 1)->GetProperty("channelEName", &name);
          firstAll = TextOf(name);
        },
        nullptr));
    iface->SetFunction("isUserManagedChannels", managed);
    iface->SetFunction("displayChannels", display);
  }));
  ASSERT_EQ(rec->host->RegisterJsInterface(protocol, "navigation"), S_OK);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  IOxzJsValue* args[] = {navigationObject};
  rec->host->CallFunction("onRegisterJavascriptInterface", args, 1, nullptr);
  // Announcing the object alone must not trigger the page; -1 shows that displayChannels has not
  // been called.
  EXPECT_EQ(displayed, -1) << "the lists wait for nativeReady";
  rec->host->CallFunction("nativeReady", nullptr, 0, nullptr);
  EXPECT_GT(displayed, 0);
  // The second argument is the full list, so it must be longer than the displayed one.
  EXPECT_GT(all, displayed);
  EXPECT_EQ(firstAll, "tv");
}

}  // namespace
