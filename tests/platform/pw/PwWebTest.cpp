// The two browser element kinds over a scripted engine: what each engine
// notice becomes (event number and record), the cancel answer, the bridge's
// values, the failure view and creation without an engine.
#include "pw/PwWeb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "PwTestSupport.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "pw/PwNode.h"
#include "pw/PwUtil.h"
#include "pw/testing/PwScriptedWebEngine.h"
#include "pw/testing/PwTestDriver.h"

using lx::plat::PwWebValue;
using lx::plat::testing::ScopedScriptedWebEngine;
using lx::plat::testing::ScriptedWebView;

namespace {

// Records each event with its record's values in a fixed key order.
std::wstring Describe(LONG id, IRkData* d) {
  std::wstring s = std::to_wstring(id);
  if (!d) return s + L" (none)";
  for (const wchar_t* key : {L"URL", L"bMain", L"ErrCode", L"status", L"isFullscreen", L"bVisible", L"info", L"typeFlags",
                           L"editStateFlags", L"mediaStateType", L"linkUrl", L"sourceUrl"}) {
    if (!d->HasKey(key)) continue;
    const int type = d->GetValueType(key);
    if (type == RkValue_String) {
      CComBSTR v;
      d->GetString(key, &v);
      s += std::wstring(L" ") + key + L"=" + v.str();
    } else if (type == RkValue_Bool) {
      BOOL b = FALSE;
      d->GetBool(key, &b);
      s += std::wstring(L" ") + key + L"=" + (b ? L"1" : L"0");
    } else {
      int n = 0;
      d->GetInt(key, &n);
      s += std::wstring(L" ") + key + L"=" + std::to_wstring(n);
    }
  }
  return s;
}

class PwWebTest : public pwtest::PwFixture {
 protected:
  CComPtr<IPwElement> MakeElement(const CLSID& kind, IRkData* props = nullptr) {
    m_root = Make<IPwFrame>(nullptr, L"root");
    m_root->Create(nullptr, nullptr);
    m_root->SetSize(640, 480);
    CComPtr<IPwElement> e;
    EXPECT_EQ(S_OK, Util::Pw::CreateObject(kind, __uuidof(IPwElement), reinterpret_cast<void**>(&e)));
    e->SetName(L"browser");
    m_hrCreate = e->Create(m_root, props);
    m_rec.Attach(new pwtest::CEventRecorder(&m_raw, L"e"));
    m_rec->AddRef();
    m_rec->onEvent = [this](LONG id, IPwElement*, IRkData* d) {
      m_events.push_back(Describe(id, d));
      if (d && (id == PwWebkitEvent::BeforeNavigate || id == PwWebkitEvent::NewWindow)) {
        CComBSTR frame;
        d->GetString(L"frameURL", &frame);
        m_frames.push_back(frame.str());
      }
      if (d && m_cancel) d->SetInt(L"bCancel", 1);
      if (d && m_reopen) d->SetInt(L"bReopen", 1);
    };
    CComQIPtr<IPwEventSupporter> sup(e);
    for (LONG id = 66536; id <= 66553; ++id) sup->AddEventListener(id, m_rec);
    return e;
  }
  void TearDown() override {
    if (m_root) m_root->Destroy();
    pwtest::PwFixture::TearDown();
  }

  ScopedScriptedWebEngine m_engine;
  CComPtr<IPwFrame> m_root;
  CComPtr<pwtest::CEventRecorder> m_rec;
  std::vector<std::wstring> m_raw, m_events;
  std::vector<std::wstring> m_frames;  // "frameURL" of each navigation and new window
  HRESULT m_hrCreate = E_FAIL;
  bool m_cancel = false, m_reopen = false;
};

// What each engine notice becomes on each kind.
TEST_F(PwWebTest, EngineNoticesBecomeEachKindsOwnEvents) {
  struct Case {
    const char* what;
    std::function<void(ScriptedWebView*)> act;
    std::vector<std::wstring> webkit, webview2;
  };
  const Case cases[] = {
      {"main navigation starts", [](ScriptedWebView* v) { v->Start(L"http://a/x", true); },
       {L"66537 URL=http://a/x bMain=1"}, {L"66538 URL=http://a/x bMain=1"}},
      {"sub-frame navigation starts", [](ScriptedWebView* v) { v->Start(L"http://a/f", false); },
       {L"66537 URL=http://a/f bMain=0"}, {L"66538 URL=http://a/f bMain=0"}},
      {"a whole load", [](ScriptedWebView* v) { v->Load(L"http://a/p"); },
       {L"66537 URL=http://a/p bMain=1", L"66540 URL=http://a/p bMain=1", L"66539 URL=http://a/p bMain=1"},
       {L"66538 URL=http://a/p bMain=1", L"66539 URL=http://a/p bMain=1", L"66542 URL=http://a/p"}},
      // webkit tells the engine's code, WebView2 its web error status.
      {"load fails", [](ScriptedWebView* v) { v->Fail(L"http://a/down", 39, lx::plat::PwWebErrorCannotConnect); },
       {L"66541 URL=http://a/down bMain=1 ErrCode=39"}, {L"66540 URL=http://a/down bMain=1 ErrCode=12"}},
      {"load times out",
       [](ScriptedWebView* v) { v->Fail(L"http://a/slow", 399, lx::plat::PwWebErrorTimeout); },
       {L"66541 URL=http://a/slow bMain=1 ErrCode=399"}, {L"66540 URL=http://a/slow bMain=1 ErrCode=7"}},
      {"certificate date", [](ScriptedWebView* v) { v->CertFail(L"https://a/", -201); },
       {L"66553 URL=https://a/ ErrCode=-201"}, {L"66541 ErrCode=-201"}},
      {"process crashes", [](ScriptedWebView* v) { v->m_url = L"http://a/c"; v->Crash(1); },
       {L"66548 URL=http://a/c status=1"}, {L"66543 URL=http://a/c status=1"}},
      {"process out of memory", [](ScriptedWebView* v) { v->Crash(2); },
       {L"66548 URL= status=2"}, {L"66543 URL= status=2"}},
      {"new window", [](ScriptedWebView* v) { v->m_url = L"http://a/top"; v->NewWindow(L"http://a/w"); },
       {L"66536 URL=http://a/w"}, {L"66536 URL=http://a/w"}},
      {"close asked", [](ScriptedWebView* v) { v->Close(); }, {}, {L"66537 (none)"}},
      {"full screen", [](ScriptedWebView* v) { v->Fullscreen(true); }, {L"66552 isFullscreen=1"}, {}},
      {"escape", [](ScriptedWebView* v) { v->Escape(); }, {L"66546 (none)"}, {}},
      {"context menu on a picture in a link",
       [](ScriptedWebView* v) { v->ContextMenu({0x0C, 0, 0, L"http://a/l", L"http://a/p.png"}); },
       {L"66543 typeFlags=12 editStateFlags=0 mediaStateType=0 linkUrl=http://a/l sourceUrl=http://a/p.png"}, {}},
      {"context menu in a field",
       [](ScriptedWebView* v) { v->ContextMenu({0x20, 0x5C, 0, L"", L""}); },
       {L"66543 typeFlags=32 editStateFlags=92 mediaStateType=0 linkUrl= sourceUrl="}, {}},
  };
  for (const auto& c : cases) {
    for (bool webview2 : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (webview2 ? " / webview2" : " / webkit"));
      m_events.clear();
      CComPtr<IPwElement> e = MakeElement(webview2 ? __uuidof(IPwWebkit3) : __uuidof(IPwWebkit));
      ASSERT_EQ(S_OK, m_hrCreate);
      m_cancel = c.what == std::string("new window");  // the owner takes it
      c.act(m_engine->Last());
      EXPECT_EQ(webview2 ? c.webview2 : c.webkit, m_events);
      m_cancel = false;
      m_root->Destroy();
      m_root.Release();
    }
  }
}

// A right-click asks the view at that point; what it finds goes out with
// served addresses turned back into the page's own, unless the page menu is off.
TEST_F(PwWebTest, RightClickAsksTheViewAndTellsThePagesOwnAddresses) {
  lx::plat::PwSetWebAddressMap({[](const std::wstring& u) { return u; },
                                [](const std::wstring& u) {
                                  const std::wstring served = L"http://127.0.0.1:9/";
                                  return u.rfind(served, 0) == 0 ? L"https://pages.test/" + u.substr(served.size()) : u;
                                }});
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
  ScriptedWebView* v = m_engine->Last();
  v->m_bContextFacts = true;
  v->m_contextFacts = {0x04, 0, 0, L"http://127.0.0.1:9/game/a.html", L""};
  ASSERT_TRUE(lx::plat::PwWebContextMenuAt(e, 30, 40, 1000));
  EXPECT_EQ(v->m_asked.back(), L"context menu at 30,40");
  EXPECT_EQ(m_events, std::vector<std::wstring>{
                          L"66543 typeFlags=4 editStateFlags=0 mediaStateType=0 linkUrl=https://pages.test/game/a.html "
                          L"sourceUrl="});
  m_events.clear();
  CComQIPtr<IPwWebkit>(e)->SetPageMenuDisabled(TRUE);
  ASSERT_TRUE(lx::plat::PwWebContextMenuAt(e, 30, 40, 1000));
  EXPECT_TRUE(m_events.empty());
  CComQIPtr<IPwWebkit>(e)->SetPageMenuDisabled(FALSE);
  v->m_bContextFacts = false;  // nothing at the point: nothing goes out
  ASSERT_TRUE(lx::plat::PwWebContextMenuAt(e, 1, 1, 1000));
  EXPECT_TRUE(m_events.empty());
  EXPECT_FALSE(lx::plat::PwWebContextMenuAt(m_root, 1, 1, 1000)) << "no browser element";
  lx::plat::PwSetWebAddressMap({});
}

TEST_F(PwWebTest, CancelAnswerGoesBackToTheEngine) {
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
  ScriptedWebView* v = m_engine->Last();
  EXPECT_TRUE(v->Start(L"http://a/ok"));
  m_cancel = true;
  EXPECT_FALSE(v->Start(L"mivo://sso/play"));
  // A new window the top page asks for and nobody takes opens in the
  // element itself: a web page only.
  m_cancel = false;
  v->m_url = L"http://a/top";
  struct Case {
    const wchar_t* url;
    bool bOpens;
  };
  const Case cases[] = {
      {L"http://a/popup", true},           {L"HTTPS://a/popup", true},
      {L"file:///etc/passwd", false},      {L"data:text/html,<b>x</b>", false},
      {L"javascript:alert(1)", false},     {L"mivo://sso/videoid=v1", false},
      {L"mivoex://openportal/x", false},   {L"ftp://a/f", false},
      {L"\\\\host\\share\\f", false}, {L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.url));
    v->m_asked.clear();
    m_events.clear();
    EXPECT_FALSE(v->NewWindow(c.url));
    EXPECT_EQ(c.bOpens ? std::vector<std::wstring>{L"navigate " + std::wstring(c.url)} : std::vector<std::wstring>{},
              v->m_asked);
    EXPECT_TRUE(std::none_of(m_events.begin(), m_events.end(),
                             [](const std::wstring& l) { return l.rfind(L"66537", 0) == 0; }))
        << "no navigation starts";
  }
}

// Each navigation and new window names the document that asked, as the page
// sees its address; the engine's own addresses never show.
TEST_F(PwWebTest, NavigationsAndNewWindowsNameTheFrameThatAsked) {
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
  ScriptedWebView* v = m_engine->Last();
  lx::plat::PwSetWebAddressMap({[](const std::wstring& u) { return L"served:" + u; },
                                [](const std::wstring& u) { return u.rfind(L"served:", 0) == 0 ? u.substr(7) : u; }});
  v->m_url = L"served:http://a/top";
  v->Start(L"http://a/next");
  v->FrameStarts(L"served:http://b/ad", L"mivo://sso/videoid=v1");
  v->FrameStarts(L"", L"mivo://sso/videoid=v2");
  v->NewWindow(L"http://a/w");
  v->FrameOpens(L"data:text/html,x", L"http://a/w2");
  EXPECT_EQ((std::vector<std::wstring>{L"http://a/top", L"http://b/ad", L"", L"http://a/top", L"data:text/html,x"}),
            m_frames);
  lx::plat::PwSetWebAddressMap({});
}

// A new window the engine cannot tie to a document is nobody's: refused
// and listed with the view, its owner never asked.
TEST_F(PwWebTest, ANewWindowOfNoKnownFrameIsRefusedAndListed) {
  for (const CLSID& kind : {__uuidof(IPwWebkit), __uuidof(IPwWebkit3)}) {
    CComPtr<IPwElement> e = MakeElement(kind);
    ScriptedWebView* v = m_engine->Last();
    m_events.clear();
    const auto asked = v->m_asked;
    EXPECT_FALSE(v->FrameOpens(L"", L"http://evil.example/play"));
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(asked, v->m_asked) << "nothing opened in place";
    const auto places = lx::plat::PwWebViewPlaces();
    ASSERT_EQ(1u, places.size());
    EXPECT_EQ(std::vector<std::wstring>{L"new window http://evil.example/play"}, places[0].refused);
    m_root->Destroy();
    m_root = nullptr;
  }
}

// What the engine refused a page is told with the page's own addresses,
// and the view's place lists it; a page that asks in a loop leaves a count.
TEST_F(PwWebTest, RefusalsAreListedWithTheViewInThePagesAddressesAndBounded) {
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit3));
  ScriptedWebView* v = m_engine->Last();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  lx::plat::PwSetWebAddressMap({[](const std::wstring& u) { return L"served:" + u; },
                                [](const std::wstring& u) { return u.rfind(L"served:", 0) == 0 ? u.substr(7) : u; }});
  v->Refused(L"download", L"served:http://a/file.bin");
  v->Refused(L"download", L"data:");
  for (int i = 0; i < 20; ++i) v->Refused(L"alert", L"served:http://a/top");
  lx::plat::PwSetWebAddressMap({});
  const auto places = lx::plat::PwWebViewPlaces();
  ASSERT_EQ(1u, places.size());
  std::vector<std::wstring> expected = {L"download http://a/file.bin", L"download data:"};
  for (int i = 0; i < 14; ++i) expected.push_back(L"alert http://a/top");
  expected.push_back(L"6 more");
  EXPECT_EQ(expected, places[0].refused);
  const auto calls = lx::plat::PwWebCalls(e);
  EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), L"refused download http://a/file.bin"));
}

// A page call reaches the sink with its arguments in page order; the sink's
// answer goes back as the page's value (yes/no as type 12 holding -1 or 0).
class RecordingHost : public lx::com::TComObject<RecordingHost, IWebJSHost> {
 public:
  HRESULT Invoke(LPCWSTR m, DISPPARAMS* p, VARIANT* r) override {
    std::wstring line = m;
    for (UINT i = 0; i < p->cArgs; ++i)
      line += L" " + (p->rgvarg[i].vt == VT_BSTR ? std::wstring(lx::com::BstrView(p->rgvarg[i].bstrVal))
                                                 : std::to_wstring(p->rgvarg[i].lVal));
    calls.push_back(line);
    if (onCall) onCall();
    VariantCopy(r, &answer);
    return S_OK;
  }
  std::vector<std::wstring> calls;
  CComVariant answer;
  std::function<void()> onCall;
};

TEST_F(PwWebTest, BridgeHandsCallsToTheSinkAndAnswersThePage) {
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
  CComQIPtr<IPwWebkit> w(e);
  CComPtr<RecordingHost> host;
  host.Attach(RecordingHost::CreateInstance());
  w->SetJSHost(host);
  LPCWSTR names[] = {L"GetVersion", L"", L"GetVersion", L"Close"};
  w->RegisterJsMethods(names, 4, 1);
  ScriptedWebView* v = m_engine->Last();
  EXPECT_EQ((std::vector<std::wstring>{L"GetVersion", L"Close"}), v->m_names) << "empty and repeated names dropped";

  struct Case {
    CComVariant answer;
    PwWebValue::Kind kind;
    std::int64_t n;
    std::wstring text;
  };
  CComVariant yes;
  yes.vt = VT_VARIANT;
  yes.boolVal = -1;
  CComVariant no;
  no.vt = VT_VARIANT;
  no.boolVal = 0;
  const Case cases[] = {
      {CComVariant(L"7.1"), PwWebValue::Text, 0, L"7.1"},
      {CComVariant(LONG(42)), PwWebValue::Int, 42, L""},
      {yes, PwWebValue::Bool, 1, L""},
      {no, PwWebValue::Bool, 0, L""},
      {CComVariant(), PwWebValue::Null, 0, L""},
  };
  for (const auto& c : cases) {
    host->answer = c.answer;
    const PwWebValue r = v->PageCalls(L"GetVersion", {PwWebValue::MakeText(L"first"), PwWebValue::MakeInt(2)});
    EXPECT_EQ(c.kind, r.kind);
    EXPECT_EQ(c.n, r.n);
    EXPECT_EQ(c.text, r.text);
  }
  EXPECT_EQ(L"GetVersion first 2", host->calls.front());
  w->SetJSHost(nullptr);
  EXPECT_EQ(PwWebValue::Null, v->PageCalls(L"GetVersion", {}).kind) << "no sink, no answer";
}

// A page process that answers late in real time, as on a loaded machine:
// on the virtual clock the call waits for the answer, so the run goes on as
// on an idle machine; on the real clock the guard ends the wait.
TEST_F(PwWebTest, ALateAnswerIsAwaitedOnTheVirtualClockAndFailsAtTheGuardOnTheRealOne) {
  struct Case {
    const char* name;
    bool bVirtual;
    int result;
    VARTYPE vt;
  };
  const Case cases[] = {
      {"virtual clock", true, 0, VT_BSTR},
      {"real clock", false, 1, VT_EMPTY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::UiLoop::Instance().Reset(c.bVirtual);
    CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
    CComQIPtr<IPwWebkit> w(e);
    ScriptedWebView* v = m_engine->Last();
    ASSERT_NE(nullptr, v);
    v->m_functionAnswer = PwWebValue::MakeText(L"late");
    // Well past the guard, well within the virtual clock's hang bound.
    v->m_nAnswerAfterMs = 200;
    lx::plat::PwSetWebScriptCallGuard(40);
    CComVariant r;
    const int result = w->CallJsFunction(L"Answer", 0, nullptr, &r);
    lx::plat::PwSetWebScriptCallGuard(0);
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(c.vt, r.vt);
    if (r.vt == VT_BSTR) {
      EXPECT_EQ(L"late", std::wstring(lx::com::BstrView(r.bstrVal)));
    }
    EXPECT_TRUE(lx::plat::PwWebWaitIdle(5000)) << "the late answer is given and dropped";
    m_root->Destroy();
    m_root.Release();
  }
  lx::plat::UiLoop::Instance().Reset(true);
}

// On the virtual clock a page that never answers is a hang: the process ends
// with a message instead of going on with a failed call.
TEST_F(PwWebTest, APageThatNeverAnswersEndsAVirtualClockRunLoudly) {
  ASSERT_TRUE(lx::plat::UiLoop::Instance().IsVirtual());
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
  CComQIPtr<IPwWebkit> w(e);
  m_engine->Last()->m_nAnswerAfterMs = 600000;
  lx::plat::PwSetWebScriptCallGuard(5);
  EXPECT_DEATH(
      {
        CComVariant r;
        w->CallJsFunction(L"Spin", 0, nullptr, &r);
      },
      "the page's function Spin did not answer within 50 ms: the page hangs");
  lx::plat::PwSetWebScriptCallGuard(0);
}

// An integer the sink cannot take whole is a wrong argument: the call is
// refused, never handed on with its low bits. The sink sees the calling
// frame's address while it serves the call, and nothing after.
TEST_F(PwWebTest, IntegersBeyond32BitsAreRefusedAndTheSinkSeesTheCallingFrame) {
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
  CComQIPtr<IPwWebkit> w(e);
  CComPtr<RecordingHost> host;
  host.Attach(RecordingHost::CreateInstance());
  w->SetJSHost(host);
  ScriptedWebView* v = m_engine->Last();
  struct Case {
    std::int64_t n;
    std::wstring call;  // what reaches the sink; empty: refused
  };
  const Case cases[] = {
      {2, L"GetVersion 2"},
      {INT32_MAX, L"GetVersion 2147483647"},
      {INT32_MIN, L"GetVersion -2147483648"},
      {(std::int64_t(1) << 32) + 1, L""},
      {std::int64_t(INT32_MAX) + 1, L""},
      {std::int64_t(INT32_MIN) - 1, L""},
      {INT64_MAX, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    host->calls.clear();
    host->answer = CComVariant(L"ok");
    const PwWebValue r = v->PageCalls(L"GetVersion", {PwWebValue::MakeInt(c.n)});
    EXPECT_EQ(c.call.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.call}, host->calls);
    EXPECT_EQ(c.call.empty() ? PwWebValue::Null : PwWebValue::Text, r.kind);
  }
  std::wstring seen;
  host->onCall = [&] { seen = Util::Pw::GetScriptCallerUrl(); };
  v->FrameCalls(L"http://frame.example/inner.html", L"GetVersion", {});
  EXPECT_EQ(L"http://frame.example/inner.html", seen);
  EXPECT_EQ(L"", Util::Pw::GetScriptCallerUrl());
  w->SetJSHost(nullptr);
}

// A page's calls and their arguments come from the page: the element keeps
// only the latest lines, each cut, and nothing while recording is off.
TEST_F(PwWebTest, APagesCallsLeaveABoundedRecordAndNoneWhenRecordingIsOff) {
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
  CComQIPtr<IPwWebkit> w(e);
  CComPtr<RecordingHost> host;
  host.Attach(RecordingHost::CreateInstance());
  host->answer = CComVariant(L"ok");
  w->SetJSHost(host);
  ScriptedWebView* v = m_engine->Last();
  const PwWebValue big = PwWebValue::MakeText(std::wstring(4 * lx::plat::kPwWebCallLength, L'x'));
  struct Case {
    const char* name;
    bool bRecording;
    size_t nMost;  // lines the record may hold after the calls
  } cases[] = {{"recording", true, lx::plat::kPwWebCallsKept}, {"not recording", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lx::plat::PwClearWebCalls(e);
    lx::plat::SetWebCallRecording(c.bRecording);
    for (size_t i = 0; i < lx::plat::kPwWebCallsKept; ++i)
      v->PageCalls(std::wstring(2 * lx::plat::kPwWebCallLength, L'm'), {big, big});
    lx::plat::SetWebCallRecording(true);
    const auto calls = lx::plat::PwWebCalls(e);
    EXPECT_LE(calls.size(), c.nMost);
    EXPECT_EQ(c.nMost != 0, !calls.empty());
    for (const auto& line : calls) ASSERT_LE(line.size(), lx::plat::kPwWebCallLength);
  }
  // The record goes on with the latest lines.
  v->PageCalls(L"GetVersion", {});
  EXPECT_EQ(L"answer GetVersion \"ok\"", lx::plat::PwWebCalls(e).back());
  EXPECT_EQ(2 * lx::plat::kPwWebCallsKept + 1, host->calls.size()) << "every call reached the sink";
  w->SetJSHost(nullptr);
}

TEST_F(PwWebTest, FailureViewShowsPictureTextAndTheNamedRetryButton) {
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
  CComQIPtr<IPwWebkit> w(e);
  w->SetLoadFailText(L"很抱歉，加载失败了");
  w->SetLoadFailImage(L"platformres:Common\\no_result.svg");
  w->SetRetryButtonName(L"WebkitBrowserButtonRetry");
  w->Navigate(L"http://a/down");
  ScriptedWebView* v = m_engine->Last();
  v->Fail(L"http://a/down", 39);
  EXPECT_EQ(L"failed", lx::plat::PwWebState(e));
  lx::testing::PwDumpOptions o;
  o.bText = true;
  o.bPicture = true;
  const std::wstring dump = lx::testing::DumpTree(e, o);
  for (const wchar_t* part : {L"StackPanel \"LoadFailPanel\"", L"ImageStatic \"LoadFailImage\"",
                              L"platformres:Common\\no_result.svg", L"Static \"LoadFailText\"", L"很抱歉，加载失败了",
                              L"StackPanel \"ErrorButtonContainer\"", L"Button \"WebkitBrowserButtonRetry\""})
    EXPECT_NE(std::wstring::npos, dump.find(part)) << lx::WideToUtf8(part) << "\n" << lx::WideToUtf8(dump);

  // The retry button opens the page again; a new load hides the view.
  CComPtr<IPwElement> retry = lx::testing::FindByPath(e, L"WebkitBrowserButtonRetry");
  ASSERT_TRUE(retry);
  v->m_asked.clear();
  CComQIPtr<IPwEventSupporter>(retry)->FireEvent(PwEvent::Click, nullptr);
  EXPECT_EQ(std::vector<std::wstring>{L"navigate http://a/down"}, v->m_asked);
  CComPtr<IPwElement> panel = lx::testing::FindByPath(e, L"LoadFailPanel");
  BOOL hidden = FALSE;
  panel->GetHidden(&hidden);
  EXPECT_TRUE(hidden);
  // An empty picture leaves only the text.
  v->Fail(L"http://a/down", 39);
  w->SetLoadFailImage(L"");
  CComPtr<IPwElement> image = lx::testing::FindByPath(e, L"LoadFailImage");
  image->GetHidden(&hidden);
  EXPECT_TRUE(hidden);
}

// While a page loads the webkit element shows the loading picture (playing)
// above the loading text, centred; the view goes when the load ends in any
// way, and a load its owner cancels leaves the element as it was.
TEST_F(PwWebTest, LoadingViewShowsWhileAPageLoads) {
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
  CComQIPtr<IPwWebkit> w(e);
  ScriptedWebView* v = m_engine->Last();
  w->SetLoadingImage(L"platformres:Common\\loading.gif");
  w->SetLoadingText(L"正在加载，请稍候...");
  w->SetLoadFailText(L"很抱歉，加载失败了");
  EXPECT_FALSE(lx::testing::FindByPath(e, L"LoadingPanel")) << "nothing loads yet";
  auto shown = [&](const wchar_t* name) {
    CComPtr<IPwElement> panel = lx::testing::FindByPath(e, name);
    if (!panel) return false;
    BOOL hidden = TRUE;
    panel->GetHidden(&hidden);
    return !hidden;
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    bool bShown;
    const wchar_t* state;
    bool bFailureShown;
  };
  const Case cases[] = {
      {"navigate", [&] { w->Navigate(L"http://a/p"); }, true, L"loading", false},
      {"its load starts", [&] { v->Start(L"http://a/p"); }, true, L"loading", false},
      {"it commits", [&] { v->Commit(L"http://a/p"); }, true, L"loading", false},
      {"it finishes", [&] { v->Finish(L"http://a/p"); }, false, L"loaded", false},
      {"a frame inside navigates", [&] { v->Start(L"http://b/ad", false); }, false, L"loaded", false},
      {"the page navigates itself", [&] { v->Start(L"http://a/next"); }, true, L"loading", false},
      {"loading over", [&] { w->SetLoadingOver(0); }, false, L"loaded", false},
      {"reload", [&] { w->Reload(); }, true, L"loading", false},
      {"it fails", [&] { v->Fail(L"http://a/p", 39); }, false, L"failed", true},
      {"reload ignoring the cache", [&] { w->ReloadIgnoreCache(); }, true, L"loading", false},
      {"the process ends", [&] { v->Crash(1); }, false, L"failed", false},
      {"navigate once more", [&] { w->Navigate(L"http://a/q"); }, true, L"loading", false},
      {"a certificate fails", [&] { v->CertFail(L"https://a/q", -201); }, false, L"failed", true},
      {"navigate to a page the owner refuses", [&] { w->Navigate(L"http://a/r"); }, true, L"loading", false},
      // The page stays as it was: failed.
      {"the owner cancels it",
       [&] {
         m_cancel = true;
         v->Start(L"http://a/r");
         m_cancel = false;
       },
       false, L"failed", true},
      {"navigate after it", [&] { w->Navigate(L"http://a/s"); }, true, L"loading", false},
      {"a whole load", [&] { v->Load(L"http://a/s"); }, false, L"loaded", false},
      {"the page's own load the owner cancels",
       [&] {
         m_cancel = true;
         v->Start(L"mivo://sso/play");
         m_cancel = false;
       },
       false, L"loaded", false},
      {"the failure state", [&] { w->Navigate(L"http://a/t"); w->ShowFailure(); }, false, L"failed", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(c.bShown, shown(L"LoadingPanel"));
    EXPECT_EQ(c.state, lx::plat::PwWebState(e));
    EXPECT_EQ(c.bFailureShown, shown(L"LoadFailPanel"));
  }

  w->Navigate(L"http://a/u");
  ASSERT_TRUE(shown(L"LoadingPanel"));
  CComQIPtr<IPwGifAnimation> image(lx::testing::FindByPath(e, L"LoadingImage"));
  ASSERT_TRUE(image);
  CComBSTR source;
  image->GetSource(&source);
  EXPECT_EQ(L"platformres:Common\\loading.gif", source.str());
  BOOL playing = FALSE;
  image->IsPlaying(&playing);
  EXPECT_TRUE(playing);
  CComQIPtr<IPwStatic> text(lx::testing::FindByPath(e, L"LoadingText"));
  ASSERT_TRUE(text);
  CComBSTR caption;
  text->GetText(&caption);
  EXPECT_EQ(L"正在加载，请稍候...", caption.str());
  // Centred in the element, the text below the picture.
  RECT element{}, panel{}, picture{}, words{};
  e->GetRect(&element);
  lx::testing::FindByPath(e, L"LoadingPanel")->GetRect(&panel);
  image->GetRect(&picture);
  text->GetRect(&words);
  EXPECT_GT(picture.bottom - picture.top, 0);
  EXPECT_GT(words.right - words.left, 0);
  EXPECT_LE(std::abs((panel.left - element.left) - (element.right - panel.right)), 1);
  EXPECT_LE(std::abs((panel.top - element.top) - (element.bottom - panel.bottom)), 1);
  EXPECT_GE(words.top, picture.bottom);
  // The text takes the element's text colour, given while it shows.
  w->SetPageColor326(0xFF888888);
  DWORD argb = 0;
  text->GetTextColor(&argb);
  EXPECT_EQ(0xFF888888u, argb);
  v->Load(L"http://a/u");
  image->IsPlaying(&playing);
  EXPECT_FALSE(playing) << "a hidden picture plays on";

  // Without a picture or a text there is nothing to show; WebView2 has no such view.
  m_root->Destroy();
  m_root.Release();
  CComPtr<IPwElement> bare = MakeElement(__uuidof(IPwWebkit));
  CComQIPtr<IPwWebkit>(bare)->Navigate(L"http://a/p");
  EXPECT_FALSE(lx::testing::FindByPath(bare, L"LoadingPanel"));
  m_root->Destroy();
  m_root.Release();
  CComPtr<IPwElement> e3 = MakeElement(__uuidof(IPwWebkit3));
  CComQIPtr<IPwWebkit3>(e3)->Navigate(L"http://a/p");
  EXPECT_FALSE(lx::testing::FindByPath(e3, L"LoadingPanel"));
}

// Clearing the cache reaches the view; the WebView2 element's default
// background is given to its view, and to the one made again after a crash.
TEST_F(PwWebTest, CacheClearsAndTheDefaultBackgroundReachTheView) {
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
  ScriptedWebView* v = m_engine->Last();
  EXPECT_EQ(S_OK, CComQIPtr<IPwWebkit>(e)->ClearCache());
  EXPECT_EQ(S_OK, CComQIPtr<IPwWebkit>(e)->ClearCache());
  EXPECT_EQ(2, v->m_nCacheClears);
  EXPECT_FALSE(v->m_bBackground) << "the webkit element keeps the engine's own";
  m_root->Destroy();
  m_root.Release();

  CComPtr<IPwElement> e3 = MakeElement(__uuidof(IPwWebkit3));
  CComQIPtr<IPwWebkit3> w3(e3);
  v = m_engine->Last();
  EXPECT_FALSE(v->m_bBackground);
  w3->SetDefaultBackground(0xFF000000);
  EXPECT_TRUE(v->m_bBackground);
  EXPECT_EQ(0xFF000000u, v->m_argbBackground);
  w3->SetDefaultBackground(0xFF2E2E36);
  EXPECT_EQ(0xFF2E2E36u, v->m_argbBackground);
  w3->Navigate(L"http://a/page");
  v->Commit(L"http://a/page");
  m_reopen = true;
  v->Crash(1);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(3u, m_engine->ViewsMade()) << "the webkit one, the WebView2 one and its new one";
  ScriptedWebView* again = m_engine->Last();
  EXPECT_TRUE(again->m_options.bBackground);
  EXPECT_EQ(0xFF2E2E36u, again->m_options.argbBackground);
  EXPECT_EQ(0xFF2E2E36u, again->m_argbBackground);
}

// On the page's ground the view is read as the owner colours it: the text in
// the failure colour (given before or after the view is up), the retry button
// in the look of the style its name names, its caption level with a button a
// page adds beside it (10 below the text, as the page's own buttons keep).
// Picture, text and buttons stand in one centred column.
TEST_F(PwWebTest, FailureViewTakesItsTextColourAndTheRetryButtonsNamedStyle) {
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
  CComQIPtr<IPwWebkit> w(e);
  w->SetLoadFailImage(L"platformres:LeftPanel\\load_fail.png");
  w->SetLoadFailText(L"很抱歉，加载失败了");
  w->SetRetryButtonName(L"WebkitBrowserButtonRetry");
  w->SetPageColor326(0xFF888888);
  w->Navigate(L"http://a/down");
  m_engine->Last()->Fail(L"http://a/down", 39);
  CComQIPtr<IPwStatic> text(lx::testing::FindByPath(e, L"LoadFailText"));
  ASSERT_TRUE(text);
  DWORD argb = 0;
  text->GetTextColor(&argb);
  EXPECT_EQ(0xFF888888u, argb);
  w->SetPageColor326(0xFF445566);
  text->GetTextColor(&argb);
  EXPECT_EQ(0xFF445566u, argb) << "a colour given while the view is up";

  CComQIPtr<IPwButton> retry(lx::testing::FindByPath(e, L"WebkitBrowserButtonRetry"));
  ASSERT_TRUE(retry);
  for (LONG nState : {PwButton_Normal, PwButton_Hover, PwButton_Pressed}) {
    retry->GetCaptionColor(nState, &argb);
    EXPECT_EQ(0xFFFF5C38u, argb) << nState;
  }
  CComPtr<IPwElement> container = lx::testing::FindByPath(e, L"ErrorButtonContainer");
  ASSERT_TRUE(container);
  CComPtr<IPwButton> added;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwButton), __uuidof(IPwButton), reinterpret_cast<void**>(&added)));
  ASSERT_EQ(S_OK, added->Create(container, nullptr));
  added->SetCaption(L"网络修复", 1);
  added->SetAnchor(L"TOPCENTER");
  added->SetMargin(10, 10, 0, 0);
  added->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(1));
  added->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
  RECT retryAt{}, addedAt{};
  retry->GetRect(&retryAt);
  added->GetRect(&addedAt);
  EXPECT_EQ(10, retryAt.top);
  EXPECT_EQ(retryAt.top, addedAt.top);
  EXPECT_EQ(retryAt.bottom, addedAt.bottom);

  RECT panel{};
  lx::testing::FindByPath(e, L"LoadFailPanel")->GetRect(&panel);
  const LONG cxPanel = panel.right - panel.left;
  for (const wchar_t* part : {L"LoadFailImage", L"LoadFailText", L"ErrorButtonContainer"}) {
    SCOPED_TRACE(lx::WideToUtf8(part));
    RECT rc{};
    lx::testing::FindByPath(e, part)->GetRect(&rc);
    EXPECT_GT(rc.right - rc.left, 0);
    EXPECT_LE(std::abs(rc.left - (cxPanel - rc.right)), 1) << rc.left << ".." << rc.right << " of " << cxPanel;
  }
  // The text and the row no wider than what they show, narrower than the picture.
  for (const wchar_t* part : {L"LoadFailText", L"ErrorButtonContainer"}) {
    SCOPED_TRACE(lx::WideToUtf8(part));
    RECT rc{};
    lx::testing::FindByPath(e, part)->GetRect(&rc);
    EXPECT_LT(rc.right - rc.left, cxPanel);
  }
}

// Each kind without a view is listed by its place, the webkit element
// although it is gone again: what the host tells a step on an element such
// a page would hold by. A view that was made is not listed.
TEST_F(PwWebTest, WithoutAnEngineWebkitCreationFailsAndWebView2TellsItsOwner) {
  CComPtr<IPwElement> made = MakeElement(__uuidof(IPwWebkit));
  ASSERT_EQ(S_OK, m_hrCreate);
  m_root->Destroy();
  m_root.Release();
  EXPECT_TRUE(lx::plat::PwWebViewsNotMade().empty());
  m_engine->m_bRefuse = true;
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
  EXPECT_EQ(E_FAIL, m_hrCreate);
  EXPECT_EQ(std::vector<std::wstring>{L"root/browser"}, lx::plat::PwWebViewsNotMade());
  m_root->Destroy();
  m_root.Release();
  CComPtr<IPwElement> e3 = MakeElement(__uuidof(IPwWebkit3));
  EXPECT_EQ(S_OK, m_hrCreate);
  EXPECT_TRUE(m_events.empty()) << "told on the next turn";
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(std::vector<std::wstring>{L"66544 URL= ErrCode=-2147467259 info=no web engine"}, m_events);
  CComBSTR url;
  EXPECT_TRUE(FAILED(CComQIPtr<IPwWebkit3>(e3)->GetCurrentUrl(&url)));
  EXPECT_EQ(std::vector<std::wstring>{L"root/browser"}, lx::plat::PwWebViewsNotMade()) << "each place once";
  e3->SetName(L"other");
  CComPtr<IPwElement> e4;
  ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwWebkit3), __uuidof(IPwElement), reinterpret_cast<void**>(&e4)));
  e4->SetName(L"second");
  EXPECT_EQ(S_OK, e4->Create(e3, nullptr));
  EXPECT_EQ((std::vector<std::wstring>{L"root/browser", L"root/other/second"}), lx::plat::PwWebViewsNotMade());
}

TEST_F(PwWebTest, WebView2CrashWithReopenMakesANewProcessForThePage) {
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit3));
  CComQIPtr<IPwWebkit3>(e)->Navigate(L"http://a/page");
  m_engine->Last()->Commit(L"http://a/page");
  m_reopen = true;
  m_engine->Last()->Crash(1);
  EXPECT_EQ(1u, m_engine->ViewsMade());
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_EQ(2u, m_engine->ViewsMade());
  EXPECT_EQ(std::vector<std::wstring>{L"navigate http://a/page"}, m_engine->Last()->m_asked);
}

// Elements made and destroyed one after another: the engine's notes of
// their views go with them, while it still counts every view it made.
TEST_F(PwWebTest, TheEngineGivesBackTheNoteOfEachViewGone) {
  struct Case {
    const char* what;
    CLSID kind;
  };
  const Case cases[] = {{"webkit", __uuidof(IPwWebkit)}, {"WebView2", __uuidof(IPwWebkit3)}};
  std::size_t made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 4; ++i) {
      CComPtr<IPwElement> e = MakeElement(c.kind);
      ASSERT_EQ(S_OK, m_hrCreate);
      ASSERT_NE(nullptr, m_engine->Last());
      EXPECT_EQ(++made, m_engine->ViewsMade());
      EXPECT_LE(m_engine->ViewsNoted(), 2u) << "the live view and the last one gone";
      m_root->Destroy();
      m_root.Release();
      e.Release();
      lx::plat::UiLoop::Instance().PumpUntilIdle();
      EXPECT_EQ(nullptr, m_engine->Last()) << "no view lives";
    }
  }
}

// The stand-in engine forgets its notes of views that are gone, and only
// those: the last live view and the count of views made answer as before.
TEST_F(PwWebTest, TheScriptedEngineForgetsOnlyTheViewsThatAreGone) {
  auto a = m_engine->CreateView(nullptr, {});
  auto b = m_engine->CreateView(nullptr, {});
  auto c = m_engine->CreateView(nullptr, {});
  auto* pA = static_cast<lx::plat::testing::ScriptedWebView*>(a.get());
  auto* pB = static_cast<lx::plat::testing::ScriptedWebView*>(b.get());
  c.reset();
  m_engine->ForgetGoneViews();
  EXPECT_EQ(pB, m_engine->Last());
  EXPECT_EQ(3u, m_engine->ViewsMade());
  b.reset();
  m_engine->ForgetGoneViews();
  EXPECT_EQ(pA, m_engine->Last());
  a.reset();
  m_engine->ForgetGoneViews();
  EXPECT_EQ(nullptr, m_engine->Last());
  auto d = m_engine->CreateView(nullptr, {});
  EXPECT_EQ(d.get(), m_engine->Last());
  EXPECT_EQ(4u, m_engine->ViewsMade());
}

TEST_F(PwWebTest, WebView2VisibilityIsToldWhenItChanges) {
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit3));
  e->Show(0);
  e->Show(0);
  e->Show(5);
  EXPECT_EQ((std::vector<std::wstring>{L"66552 bVisible=0", L"66552 bVisible=1"}), m_events);
}


// The view follows its element as a child window follows its parents: an
// ancestor hidden or shown, the element's own size following a resized
// parent, a moved ancestor, and a view made under a hidden page.
class PwWebFollowTest : public pwtest::PwFixture {
 public:
  // root (640 x 480) > page (400 x 300 at 20,30) > browser filling the page.
  void Build(const CLSID& kind, bool bPageHidden = false) {
    m_root = Make<IPwFrame>(nullptr, L"root");
    m_root->Create(nullptr, nullptr);
    m_root->SetSize(640, 480);
    m_page = Make<IPwFrame>(m_root, L"page");
    m_page->SetSize(400, 300);
    m_page->SetPos(20, 30);
    if (bPageHidden) m_page->Show(0);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(kind, __uuidof(IPwElement), reinterpret_cast<void**>(&m_browser)));
    ASSERT_EQ(S_OK, m_browser->Create(m_page, nullptr));
    m_rec.Attach(new pwtest::CEventRecorder(&m_raw, L"e"));
    m_rec->AddRef();
    m_rec->onEvent = [this](LONG id, IPwElement*, IRkData* d) { m_events.push_back(Describe(id, d)); };
    CComQIPtr<IPwEventSupporter> sup(m_browser);
    sup->AddEventListener(PwWebView2Event::Visibility, m_rec);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    m_view = m_engine->Last();
  }
  void TearDown() override {
    if (m_root) m_root->Destroy();
    pwtest::PwFixture::TearDown();
  }
  std::wstring Placed() const {
    const RECT& r = m_view->m_rect;
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L" " + std::to_wstring(r.right - r.left) + L"x" +
           std::to_wstring(r.bottom - r.top) + (m_view->m_bVisible ? L" shown" : L" hidden");
  }

  ScopedScriptedWebEngine m_engine;
  CComPtr<IPwFrame> m_root, m_page;
  CComPtr<IPwElement> m_browser;
  ScriptedWebView* m_view = nullptr;
  CComPtr<pwtest::CEventRecorder> m_rec;
  std::vector<std::wstring> m_raw, m_events;
};

TEST_F(PwWebFollowTest, ViewFollowsAncestorsShownHiddenResizedAndMoved) {
  struct Step {
    const char* what;
    std::function<void(PwWebFollowTest*)> act;
    bool pump;  // the layout runs when the loop goes idle
    const wchar_t* placed;
  };
  const Step steps[] = {
      {"made", [](PwWebFollowTest*) {}, false, L"20,30 400x300 shown"},
      {"page hidden", [](PwWebFollowTest* t) { t->m_page->Show(0); }, false, L"20,30 400x300 hidden"},
      {"page shown", [](PwWebFollowTest* t) { t->m_page->Show(5); }, false, L"20,30 400x300 shown"},
      {"root hidden", [](PwWebFollowTest* t) { t->m_root->SetHidden(TRUE); }, false, L"20,30 400x300 hidden"},
      {"page hidden under the hidden root", [](PwWebFollowTest* t) { t->m_page->Show(0); }, false,
       L"20,30 400x300 hidden"},
      {"root shown, page still hidden", [](PwWebFollowTest* t) { t->m_root->SetHidden(FALSE); }, false,
       L"20,30 400x300 hidden"},
      {"page shown again", [](PwWebFollowTest* t) { t->m_page->Show(5); }, false, L"20,30 400x300 shown"},
      {"page resized", [](PwWebFollowTest* t) { t->m_page->SetSize(500, 200); }, true, L"20,30 500x200 shown"},
      {"page moved", [](PwWebFollowTest* t) { t->m_page->SetPos(50, 60); }, true, L"50,60 500x200 shown"},
      {"browser hidden by its flag", [](PwWebFollowTest* t) { t->m_browser->SetHidden(TRUE); }, false,
       L"50,60 500x200 hidden"},
      {"page hidden and shown while the browser is hidden",
       [](PwWebFollowTest* t) {
         t->m_page->Show(0);
         t->m_page->Show(5);
       },
       false, L"50,60 500x200 hidden"},
      {"browser shown", [](PwWebFollowTest* t) { t->m_browser->Show(5); }, false, L"50,60 500x200 shown"},
      {"page moved and resized while hidden, then shown",
       [](PwWebFollowTest* t) {
         t->m_page->Show(0);
         t->m_page->SetPos(10, 20);
         t->m_page->SetSize(300, 250);
         lx::plat::UiLoop::Instance().PumpUntilIdle();
         t->m_page->Show(5);
       },
       true, L"10,20 300x250 shown"},
  };
  for (bool webview2 : {false, true}) {
    SCOPED_TRACE(webview2 ? "webview2" : "webkit");
    Build(webview2 ? __uuidof(IPwWebkit3) : __uuidof(IPwWebkit));
    ASSERT_NE(nullptr, m_view);
    for (const auto& s : steps) {
      SCOPED_TRACE(s.what);
      s.act(this);
      if (s.pump) lx::plat::UiLoop::Instance().PumpUntilIdle();
      EXPECT_EQ(s.placed, Placed());
    }
    // The WebView2 element tells each change of what is shown, once.
    if (webview2) {
      EXPECT_EQ((std::vector<std::wstring>{L"66552 bVisible=0", L"66552 bVisible=1", L"66552 bVisible=0",
                                           L"66552 bVisible=1", L"66552 bVisible=0", L"66552 bVisible=1",
                                           L"66552 bVisible=0", L"66552 bVisible=1"}),
                m_events);
    } else {
      EXPECT_TRUE(m_events.empty());
    }
    m_root->Destroy();
    m_root.Release();
    m_page.Release();
    m_browser.Release();
    m_events.clear();
  }
}

TEST_F(PwWebFollowTest, ViewMadeUnderAHiddenPageStartsHiddenAndShowsWithIt) {
  for (bool webview2 : {false, true}) {
    SCOPED_TRACE(webview2 ? "webview2" : "webkit");
    Build(webview2 ? __uuidof(IPwWebkit3) : __uuidof(IPwWebkit), true);
    ASSERT_NE(nullptr, m_view);
    EXPECT_EQ(L"20,30 400x300 hidden", Placed());
    m_page->Show(5);
    EXPECT_EQ(L"20,30 400x300 shown", Placed());
    EXPECT_EQ(webview2 ? std::vector<std::wstring>{L"66552 bVisible=1"} : std::vector<std::wstring>{}, m_events);
    m_root->Destroy();
    m_root.Release();
    m_page.Release();
    m_browser.Release();
    m_events.clear();
  }
}

// Counts the layout work done while it is installed.
struct WebLayoutWorkCounter : lx::plat::PwLayoutObserver {
  void OnMeasured(lx::plat::CPwNode*) override { ++measured; }
  void OnArranged(lx::plat::CPwNode*) override { ++arranged; }
  int measured = 0, arranged = 0;
};

// Hiding or showing the page runs no layout pass on the spot for its view:
// the view's shown state changes at once and the pass waits for the loop.
TEST_F(PwWebFollowTest, AnAncestorShownOrHiddenRunsNoLayoutOnTheSpot) {
  for (bool webview2 : {false, true}) {
    SCOPED_TRACE(webview2 ? "webview2" : "webkit");
    Build(webview2 ? __uuidof(IPwWebkit3) : __uuidof(IPwWebkit));
    ASSERT_NE(nullptr, m_view);
    for (bool bShow : {false, true}) {
      SCOPED_TRACE(bShow ? "shown" : "hidden");
      WebLayoutWorkCounter counter;
      lx::plat::PwSetLayoutObserver(&counter);
      m_page->Show(bShow ? 5 : 0);
      lx::plat::PwSetLayoutObserver(nullptr);
      EXPECT_EQ(0, counter.measured + counter.arranged);
      EXPECT_EQ(bShow, m_view->m_bVisible);
    }
    m_root->Destroy();
    m_root.Release();
    m_page.Release();
    m_browser.Release();
    m_events.clear();
  }
}

// The idle pass measures only the views whose place may have changed, and
// each view's window ends where a measure of every view would put it.
// window (host at 100,50) > scroll view > stack > columns > pages > browsers,
// and one browser beside the scroll view.
class PwWebPassTest : public pwtest::PwFixture {
 public:
  static constexpr int kColumns = 5;
  void SetUp() override {
    pwtest::PwFixture::SetUp();
    m_hwnd = lx::plat::CreateHostWindow({L"host", RECT{100, 50, 1000, 750}, nullptr, nullptr, true});
    m_wnd = Make<IPwWindow>();
    ASSERT_EQ(S_OK, m_wnd->BindNativeWindow(m_hwnd));
    m_view = Make<IPwScrollView>(m_wnd, L"view");
    m_view->SetSize(600, 500);
    m_view->SetPos(20, 10);
    m_content = Make<IPwStackPanel>(m_view, L"content");
    m_content->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(1));
    for (int i = 0; i <= kColumns; ++i) {
      m_columns.push_back(Make<IPwFrame>(m_content, L"column"));
      m_columns.back()->SetSize(0, 200);
    }
    // The last column holds no page until one moves there.
    for (int i = 0; i < kColumns; ++i) {
      m_pages.push_back(Make<IPwFrame>(m_columns[i], L"page"));
      m_pages.back()->SetSize(300, 150);
      m_pages.back()->SetPos(10 + 5 * i, 20);
      AddBrowser(m_pages.back(), i % 2 ? __uuidof(IPwWebkit3) : __uuidof(IPwWebkit));
    }
    m_side = Make<IPwFrame>(m_wnd, L"side");
    m_side->SetSize(200, 300);
    m_side->SetPos(650, 10);
    AddBrowser(m_side, __uuidof(IPwWebkit3));
    lx::plat::UiLoop::Instance().PumpUntilIdle();
  }
  void TearDown() override {
    m_browsers.clear();
    if (m_wnd) m_wnd->Destroy();
    m_wnd.Release();
    if (m_hwnd) DestroyWindow(m_hwnd);
    pwtest::PwFixture::TearDown();
  }
  void AddBrowser(IPwElement* pParent, const CLSID& kind) {
    CComPtr<IPwElement> b;
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(kind, __uuidof(IPwElement), reinterpret_cast<void**>(&b)));
    ASSERT_EQ(S_OK, b->Create(pParent, nullptr));
    m_browsers.push_back({b, m_engine->Last()});
  }
  // What a measure of every view finds for each live browser, and what its
  // window was given and the framework tells of it.
  static std::wstring Text(const RECT& r, bool shown) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L" " + std::to_wstring(r.right - r.left) + L"x" +
           std::to_wstring(r.bottom - r.top) + (shown ? L" shown" : L" hidden");
  }
  void ExpectEveryViewWhereAFullPassPutsIt() {
    const auto places = lx::plat::PwWebViewPlaces();
    size_t live = 0;
    for (size_t i = 0; i < m_browsers.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "browser " << i);
      const auto& [element, view] = m_browsers[i];
      lx::plat::CPwNode* node = lx::plat::NodeOf(element);
      if (!node || node->Dead()) continue;
      ++live;
      RECT want{};
      element->GetScreenRect(&want);
      if (want.right - want.left <= 0 || want.bottom - want.top <= 0)
        want = {want.left, want.top, want.left + 800, want.top + 600};
      BOOL visible = FALSE;
      element->GetVisible(&visible);
      const std::wstring expected = Text(want, visible != FALSE);
      EXPECT_EQ(expected, Text(view->m_rect, view->m_bVisible));
      bool found = false;
      for (const auto& p : places) {
        if (p.element != element) continue;
        found = true;
        EXPECT_EQ(expected, Text(p.rect, p.shown));
      }
      EXPECT_TRUE(found);
    }
    EXPECT_EQ(live, places.size());
  }

  ScopedScriptedWebEngine m_engine;
  HWND m_hwnd = nullptr;
  CComPtr<IPwWindow> m_wnd;
  CComPtr<IPwScrollView> m_view;
  CComPtr<IPwStackPanel> m_content;
  std::vector<CComPtr<IPwFrame>> m_columns, m_pages;
  CComPtr<IPwFrame> m_side;
  std::vector<std::pair<CComPtr<IPwElement>, ScriptedWebView*>> m_browsers;
};

TEST_F(PwWebPassTest, EveryViewFollowsWhatAPassOverEveryViewWouldFindMeasuringOnlyTheMoved) {
  using T = PwWebPassTest;
  constexpr int kAll = kColumns + 1;
  struct Step {
    const char* what;
    std::function<void(T*)> act;
    int measured;  // views measured by the passes after it; -1: not counted
  };
  auto reparent = [](T* t, int page, int column) {
    CComPtr<IPwElement> p(t->m_pages[page]);
    CComPtr<IPwElement> from;
    p->GetParent(&from);
    ASSERT_EQ(S_OK, CComQIPtr<IPwFrame>(from)->RemoveChild(p));
    ASSERT_EQ(S_OK, t->m_columns[column]->AddChild(p, 0));
  };
  const Step steps[] = {
      {"nothing changed", [](T*) {}, 0},
      {"scrolled", [](T* t) { t->m_view->SetScrollPos(0, 120); }, kColumns},
      {"scrolled back a little", [](T* t) { t->m_view->SetScrollPos(0, 100); }, kColumns},
      {"a page moved", [](T* t) { t->m_pages[2]->SetPos(40, 30); }, 1},
      {"a page moved where it stood", [](T* t) { t->m_pages[2]->SetPos(40, 30); }, 0},
      {"a column hidden: those below move up", [](T* t) { t->m_columns[1]->SetHidden(TRUE); }, -1},
      {"the page of the hidden column moved", [](T* t) { t->m_pages[1]->SetPos(0, 0); }, 1},
      {"the column shown again", [](T* t) { t->m_columns[1]->SetHidden(FALSE); }, -1},
      {"a column laid out taller", [](T* t) { t->m_columns[3]->SetSize(0, 260); }, -1},
      {"a page resized", [](T* t) { t->m_pages[0]->SetSize(350, 180); }, 1},
      {"the host window moved under the elements", [](T* t) {
         ::SetWindowPos(t->m_hwnd, nullptr, 300, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
       }, kAll},
      {"the host window resized", [](T* t) {
         ::SetWindowPos(t->m_hwnd, nullptr, 0, 0, 700, 640, SWP_NOMOVE | SWP_NOZORDER);
       }, -1},
      {"the scroll view moved", [](T* t) { t->m_view->SetPos(30, 40); }, -1},
      {"the scroll view moved again", [](T* t) { t->m_view->SetPos(35, 45); }, kColumns},
      {"a page moved to the empty column", [&](T* t) { reparent(t, 0, kColumns); }, 1},
      {"a column hidden, its page moved to a shown one", [&](T* t) {
         t->m_columns[4]->SetHidden(TRUE);
         lx::plat::UiLoop::Instance().PumpUntilIdle();
         reparent(t, 4, 2);
       }, -1},
      {"a page moved into a hidden column", [&](T* t) { reparent(t, 3, 4); }, -1},
      {"the scroll view hidden", [](T* t) { t->m_view->SetHidden(TRUE); }, -1},
      {"scrolled to the bottom while hidden, then shown", [](T* t) {
         t->m_view->ScrollToBottom();
         lx::plat::UiLoop::Instance().PumpUntilIdle();
         t->m_view->SetHidden(FALSE);
       }, -1},
      {"the side pane hidden through its page and moved", [](T* t) {
         t->m_side->Show(0);
         t->m_side->SetPos(640, 200);
       }, 1},
      {"nothing changed again", [](T*) {}, 0},
  };
  ExpectEveryViewWhereAFullPassPutsIt();
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    const std::uint64_t before = lx::plat::PwWebViewMeasures();
    s.act(this);
    lx::plat::UiLoop::Instance().PumpUntilIdle();
    if (s.measured >= 0) {
      EXPECT_EQ(std::uint64_t(s.measured), lx::plat::PwWebViewMeasures() - before);
    }
    ExpectEveryViewWhereAFullPassPutsIt();
  }
}

// A WebView2 element told in the pass that it is shown again may remove and
// add views on the spot: the pass goes on over the views that remain, and
// every view, old and new, stands where a pass over every view puts it
// (the views the pass meets after the change wait for its layout).
TEST_F(PwWebPassTest, ViewsAddedAndRemovedDuringAPassFollowToo) {
  // Browser 1 (WebView2) sits in column 1; hidden with it, then moved to a
  // shown column, it learns it is shown from the pass.
  m_columns[1]->SetHidden(TRUE);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ASSERT_FALSE(m_browsers[1].second->m_bVisible);
  CComPtr<pwtest::CEventRecorder> rec;
  std::vector<std::wstring> raw;
  rec.Attach(new pwtest::CEventRecorder(&raw, L"e"));
  rec->AddRef();
  int told = 0;
  rec->onEvent = [&](LONG id, IPwElement*, IRkData* d) {
    if (id != PwWebView2Event::Visibility || ++told > 1) return;
    BOOL b = FALSE;
    d->GetBool(L"bVisible", &b);
    EXPECT_TRUE(b);
    // A later view goes, a new one comes under a page that moves too.
    m_pages[3]->Destroy();
    AddBrowser(m_pages[4], __uuidof(IPwWebkit));
    m_pages[4]->SetPos(60, 70);
  };
  CComQIPtr<IPwEventSupporter> sup(m_browsers[1].first);
  sup->AddEventListener(PwWebView2Event::Visibility, rec);
  // The whole content moves too: every view in the scroll view is measured
  // in the same pass.
  CComPtr<IPwElement> page(m_pages[1]);
  ASSERT_EQ(S_OK, m_columns[1]->RemoveChild(page));
  ASSERT_EQ(S_OK, m_columns[kColumns]->AddChild(page, 0));
  m_view->SetScrollPos(0, 60);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  // What the handler changed is laid out on the next turn, as every change
  // made after the turn's layout pass; the views the pass could not measure
  // then follow.
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(1, told);
  EXPECT_TRUE(m_browsers[1].second->m_bVisible);
  ASSERT_EQ(size_t(kColumns + 2), m_browsers.size());
  ExpectEveryViewWhereAFullPassPutsIt();
  m_view->SetScrollPos(0, 10);
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ExpectEveryViewWhereAFullPassPutsIt();
}

// Views measured in one pass share what it found of their ancestors; a
// view told in the pass that it is shown may move the others' page to
// another tree and free the old one: the views after it are measured in
// the tree they are in now.
TEST_F(PwWebPassTest, AViewToldInAPassMayMoveTheOthersAndFreeTheirTree) {
  // C, A and B in that order: C and B share their page under a root of
  // their own; A (WebView2) waits in the empty column, hidden.
  CComPtr<IPwFrame> root = Make<IPwFrame>(nullptr, L"other");
  root->SetSize(400, 300);
  CComPtr<IPwFrame> page = Make<IPwFrame>(root, L"page");
  page->SetSize(300, 200);
  AddBrowser(page, __uuidof(IPwWebkit));
  m_columns[kColumns]->SetHidden(TRUE);
  CComPtr<IPwFrame> waiting = Make<IPwFrame>(m_columns[kColumns], L"page");
  waiting->SetSize(300, 150);
  AddBrowser(waiting, __uuidof(IPwWebkit3));
  AddBrowser(page, __uuidof(IPwWebkit));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  ScriptedWebView* told = m_browsers[m_browsers.size() - 2].second;
  ASSERT_FALSE(told->m_bVisible);
  CComPtr<pwtest::CEventRecorder> rec;
  std::vector<std::wstring> raw;
  rec.Attach(new pwtest::CEventRecorder(&raw, L"e"));
  rec->AddRef();
  int nTold = 0;
  rec->onEvent = [&](LONG id, IPwElement*, IRkData*) {
    if (id != PwWebView2Event::Visibility || ++nTold > 1) return;
    CComPtr<IPwElement> moved(page);
    ASSERT_EQ(S_OK, root->RemoveChild(moved));
    ASSERT_EQ(S_OK, m_columns[0]->AddChild(moved, 0));
    root->Destroy();
    root.Release();
  };
  CComQIPtr<IPwEventSupporter> sup(m_browsers[m_browsers.size() - 2].first);
  sup->AddEventListener(PwWebView2Event::Visibility, rec);
  // The other root moves (C and B are measured in the pass) and A's page
  // goes to a shown column (the pass tells it).
  root->SetPos(30, 40);
  CComPtr<IPwElement> shown(waiting);
  ASSERT_EQ(S_OK, m_columns[kColumns]->RemoveChild(shown));
  ASSERT_EQ(S_OK, m_columns[2]->AddChild(shown, 0));
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  lx::plat::UiLoop::Instance().PumpUntilIdle();
  EXPECT_EQ(1, nTold);
  EXPECT_FALSE(root);
  EXPECT_TRUE(told->m_bVisible);
  ExpectEveryViewWhereAFullPassPutsIt();
}

}  // namespace

namespace {

// The page-menu commands of the webkit element: the editing ones reach the
// engine; a name it cannot run is refused, not reported done.
TEST_F(PwWebTest, MenuCommandsRunTheEnginesEditingCommands) {
  CComPtr<IPwElement> e = MakeElement(__uuidof(IPwWebkit));
  ScriptedWebView* v = m_engine->Last();
  ASSERT_TRUE(v);
  struct Case {
    const wchar_t* name;
    HRESULT hr;
    const wchar_t* asked;  // null: the engine is asked nothing
  } cases[] = {
      {L"Cut", S_OK, L"edit Cut"},
      {L"Copy", S_OK, L"edit Copy"},
      {L"Paste", S_OK, L"edit Paste"},
      {L"SelectAll", S_OK, L"edit SelectAll"},
      {L"PageSource", E_NOTIMPL, nullptr},
      {L"copy", E_NOTIMPL, nullptr},
      {L"", E_NOTIMPL, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(lx::WideToUtf8(c.name));
    CComPtr<IRkData> command;
    ASSERT_TRUE(SUCCEEDED(Util::Data::CreateRkData(&command.p)));
    command->SetString(L"name", c.name);
    const std::size_t before = v->m_asked.size();
    EXPECT_EQ(CComQIPtr<IPwWebkit>(e)->RunMenuCommand(command), c.hr);
    if (c.asked) {
      ASSERT_EQ(v->m_asked.size(), before + 1);
      EXPECT_EQ(v->m_asked.back(), c.asked);
    } else {
      EXPECT_EQ(v->m_asked.size(), before);
    }
  }
  EXPECT_EQ(CComQIPtr<IPwWebkit>(e)->RunMenuCommand(nullptr), E_NOTIMPL);
}

}  // namespace
