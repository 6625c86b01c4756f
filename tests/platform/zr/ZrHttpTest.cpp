/*
 * Runs the URL request stack against a loopback server and checks what callers get back. A test
 * fills a mutable request, turns it into a fixed one, and hands it with a callback to the URL
 * manager, which answers a task. The transfer finishes on a worker thread, where the callback
 * records the task; the test waits with WaitAllIdle or WaitFor before it reads state, error codes
 * and response. Failures met after the start show in the task, not in the result of StartRequest.
 * Timeout and manager availability are set globally through lx::plat.
 */
#include "zr/ZrHttp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tallow/testing/PlatformFixture.h"
#include "zr/loopback/LoopbackHttpServer.h"
#include "zr/loopback/LoopbackRefusedPort.h"
#include "basalt/UiLoop.h"
#include "dromel/TaskPool.h"
#include "zr/ZrString.h"

using namespace UtilZr::Network;
using lx::plat::UiLoop;
using lx::plat::LoopbackHttpServer;

namespace {

// The callers' URL object: the URL text only.
class CTestUrl : public lx::com::TComObject<CTestUrl, IUrl> {
 public:
  explicit CTestUrl(std::string url) : m_url(std::move(url)) {}
  // An empty URL gives null and still S_OK, which is how RequestsThatCannotStart gets a request
  // without a URL. Otherwise the caller owns the copy and frees it with ZrFreeUtf8String.
  STDMETHODIMP GetUrl(char** pp) override {
    *pp = m_url.empty() ? nullptr : ZrAllocUtf8String(m_url.c_str());
    return S_OK;
  }
  STDMETHODIMP_(bool) IsEqual(IUrl*) override { return false; }
  // The caller receives the new object's reference and must release it.
  STDMETHODIMP Clone(IUrl** pp) override {
    *pp = CreateInstance(m_url);
    return S_OK;
  }
  STDMETHODIMP_(USHORT) GetPort() override { return 0; }
  STDMETHODIMP GetHost(char** pp) override {
    *pp = nullptr;
    return S_OK;
  }

 private:
  std::string m_url;
};

// Records each finished task, the thread it came on, and lets the test wait.
class CRecordingCallback : public lx::com::TComObject<CRecordingCallback, IUrlTaskCallback> {
 public:
  // Called on worker threads while the test thread reads, so the lists change only under the lock.
  // The smart pointer keeps the task alive after the manager lets go of it.
  STDMETHODIMP OnTaskFinished(IUrlTask* pTask) override {
    std::lock_guard lock(m_mutex);
    m_tasks.emplace_back(pTask);
    m_onWorker.push_back(lx::plat::IsWorkerThread());
    m_order.push_back(pTask);
    m_done.notify_all();
    return S_OK;
  }
  // Answers a copy made under the lock, so the caller can walk it while further tasks finish.
  std::vector<CComPtr<IUrlTask>> Tasks() {
    std::lock_guard lock(m_mutex);
    return m_tasks;
  }
  std::vector<bool> OnWorker() {
    std::lock_guard lock(m_mutex);
    return m_onWorker;
  }
  // Waits until n tasks have finished, at most 10 s.
  bool WaitFor(size_t n) {
    // The condition is tested under the lock before sleeping, so a task that finished before the
    // call is not missed. False means the time ran out.
    std::unique_lock lock(m_mutex);
    return m_done.wait_for(lock, std::chrono::seconds(10), [&] { return m_tasks.size() >= n; });
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_done;
  std::vector<CComPtr<IUrlTask>> m_tasks;
  std::vector<bool> m_onWorker;
  std::vector<IUrlTask*> m_order;
};

// Takes ownership of p: copies the text and frees the original. Null becomes an empty string.
std::string Text(char* p) {
  std::string s = p ? p : "";
  ZrFreeUtf8String(p);
  return s;
}

class ZrHttpTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Attach takes over the reference that CreateInstance answers, without adding another.
    m_callback.Attach(CRecordingCallback::CreateInstance());
  }
  void TearDown() override {
    // Running transfers still use the server and the callback, so they must end before the fixture
    // and the members go.
    lx::plat::WaitAllIdle();
    PlatformFixture::TearDown();
  }

  CComPtr<IMutableUrlRequest> MakeRequest(const std::string& url) {
    CComPtr<IMutableUrlRequest> spRequest;
    EXPECT_EQ(S_OK, Zr_CreateMuatbleUrlRequest(&spRequest));
    CComPtr<IUrl> spUrl;
    spUrl.Attach(CTestUrl::CreateInstance(url));
    spRequest->SetUrl(spUrl);
    return spRequest;
  }

  // Starts a GET of url and answers its task, usually still running. It expects the start itself
  // to succeed with no error text, even for a URL whose transfer will fail; such a failure is read
  // from the task later.
  CComPtr<IUrlTask> Start(const std::string& url) {
    CComPtr<IMutableUrlRequest> spMutable = MakeRequest(url);
    CComPtr<IUrlRequest> spRequest;
    EXPECT_EQ(S_OK, spMutable->GetRequest(&spRequest));
    CComPtr<IUrlManager> spManager;
    EXPECT_EQ(S_OK, Zr_GetZrUrlManager(&spManager));
    BSTR text = nullptr;
    CComPtr<IUrlTask> spTask;
    EXPECT_EQ(S_OK, spManager->StartRequest(&text, spRequest, m_callback, &spTask));
    EXPECT_EQ(nullptr, text);
    SysFreeString(text);
    return spTask;
  }

  LoopbackHttpServer m_server;
  CComPtr<CRecordingCallback> m_callback;
};

TEST_F(ZrHttpTest, AnswersBecomeStatesErrorCodesAndResponses) {
  LoopbackHttpServer::Reply slow = LoopbackHttpServer::Json("{}");
  // Three times the timeout of 1000 ms set below, so this answer comes too late.
  slow.delayMs = 3000;
  LoopbackHttpServer::Reply garbage;
  garbage.raw = "this is not an answer\r\n\r\n";
  // Bodies above the limit are refused, announced or not.
  const std::string big(lx::plat::kZrUrlMaxBodyBytes + 1, 'x');
  // Written by hand without a Content-Length, so the size shows only as the body arrives.
  LoopbackHttpServer::Reply unannounced;
  unannounced.raw = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" + big;
  // state is 3 for a finished request and 4 for a failed one. major gives the kind of error, 0 for
  // none, and other the detail: the HTTP status when major is 5, the transfer's own code when it
  // is 2 or 4. A body of "?" means that only its size is checked.
  struct Case {
    const char* name;
    LoopbackHttpServer::Reply reply;
    LONG state;
    LONG major;
    LONG other;
    LONG httpStatus;  // 0: no response object
    std::string body;
  };
  // An HTTP error still has a response with its body. A truncated one keeps what arrived, here 9
  // of 18 bytes. An announced oversize body is refused before any of it is kept, an unannounced
  // one only when it passes the limit.
  const std::vector<Case> cases = {
      {"json", LoopbackHttpServer::Json(R"({"data":[]})"), 3, 0, 0, 200, R"({"data":[]})"},
      {"not found", LoopbackHttpServer::Json("missing", 404), 4, 5, 404, 404, "missing"},
      {"server error", LoopbackHttpServer::Json("", 503), 4, 5, 503, 503, ""},
      {"truncated", [] { auto r = LoopbackHttpServer::Json(R"({"data":[1,2,3,4]})"); r.truncate = true; return r; }(),
       4, 2, 18, 200, R"({"data":[)"},
      {"not http", garbage, 4, 2, 1, 0, ""},
      {"slow", slow, 4, 4, 28, 0, ""},
      {"too large", LoopbackHttpServer::Json(big), 4, 2, 63, 200, ""},
      {"too large unannounced", unannounced, 4, 2, 23, 200, "?"},
  };
  // Set before the first start, so that the slow case runs into it.
  lx::plat::SetZrUrlTimeoutMs(1000);
  std::vector<CComPtr<IUrlTask>> tasks;
  for (const auto& c : cases) {
    std::string path = std::string("/") + c.name;
    // The case name becomes part of the URL, where a space is not allowed.
    for (auto& ch : path) if (ch == ' ') ch = '_';
    m_server.Serve(path, c.reply);
    tasks.push_back(Start(m_server.Url(path)));
  }
  lx::plat::WaitAllIdle();
  ASSERT_EQ(cases.size(), m_callback->Tasks().size());
  // Goes by the tasks from Start, which match the cases by index; the callback's list is in
  // finishing order.
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    IUrlTask* task = tasks[i];
    EXPECT_EQ(c.state, task->GetState());
    BSTR text = nullptr;
    LONG major = -1, other = -1;
    task->GetErrorCode(&text, &major, &other);
    EXPECT_EQ(c.major, major);
    if (c.major == 2 && c.httpStatus == 0) {
      EXPECT_NE(0, other);  // the transfer code of a garbled answer varies by version
    } else {
      EXPECT_EQ(c.other, other);
    }
    // An error text comes exactly with an error code.
    EXPECT_EQ(c.major != 0, text != nullptr);
    SysFreeString(text);
    CComPtr<IUrlResponse> spResponse;
    task->GetResponse(&spResponse);
    if (c.httpStatus == 0) {
      EXPECT_FALSE(spResponse);
      continue;
    }
    ASSERT_TRUE(spResponse);
    EXPECT_EQ(c.httpStatus, spResponse->GetHttpStatus());
    const char* data = nullptr;
    size_t len = 0;
    spResponse->GetBody(&data, &len);
    if (c.body == "?") {
      EXPECT_LE(len, lx::plat::kZrUrlMaxBodyBytes);  // what arrived before the limit
    } else {
      EXPECT_EQ(c.body, std::string(data, len));
    }
    std::vector<std::string> headers;
    // GetHeader hands out an allocated copy of each line, which Text frees.
    for (ULONG h = 0; h < spResponse->GetHeaderCount(); ++h) {
      char* line = nullptr;
      spResponse->GetHeader(h, &line);
      headers.push_back(Text(line));
    }
    EXPECT_NE(std::find(headers.begin(), headers.end(), "Content-Type: application/json"), headers.end());
    char* status = nullptr;
    spResponse->GetStatusText(&status);
    // rfind from position 0 tests for a prefix, so the words after the status code are left open.
    EXPECT_EQ(0u, Text(status).rfind("HTTP/1.1 " + std::to_string(c.httpStatus), 0));
  }
}

TEST_F(ZrHttpTest, CallbackRunsOnceOnANetworkThreadWithTheRequestAndItsContext) {
  m_server.Serve("/doc", LoopbackHttpServer::Json("{}"));
  // The server keeps no request lines unless asked to, and the last check reads them.
  m_server.KeepRequestLines(4);
  CComPtr<IMutableUrlRequest> spMutable = MakeRequest(m_server.Url("/doc?a=1"));
  // Set on the mutable request; the check below shows that it is carried into the fixed one.
  spMutable->SetHttpDnsEnable(true);
  CComPtr<IUrlRequest> spRequest;
  ASSERT_EQ(S_OK, spMutable->GetRequest(&spRequest));
  CComPtr<IUrl> spContext;
  spContext.Attach(CTestUrl::CreateInstance("context"));
  spRequest->SetContext(spContext);
  CComPtr<IUrlManager> spManager;
  ASSERT_EQ(S_OK, Zr_GetZrUrlManager(&spManager));
  CComPtr<IUrlTask> spTask;
  // The error text is optional: null is accepted in its place.
  ASSERT_EQ(S_OK, spManager->StartRequest(nullptr, spRequest, m_callback, &spTask));
  lx::plat::WaitAllIdle();

  ASSERT_EQ(1u, m_callback->Tasks().size());
  EXPECT_EQ(spTask.p, m_callback->Tasks()[0].p);
  EXPECT_TRUE(m_callback->OnWorker()[0]);
  CComPtr<IUrlRequest> spTaskRequest;
  spTask->GetRequest(&spTaskRequest);
  EXPECT_EQ(spRequest.p, spTaskRequest.p);
  EXPECT_TRUE(spTaskRequest->IsHttpDnsEnable());
  CComPtr<IUnknown> spGot;
  spTaskRequest->GetContext(&spGot);
  CComPtr<IUnknown> spWant;
  // COM objects are compared by their IUnknown, since other interface pointers to one object may
  // differ.
  spContext->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&spWant));
  EXPECT_EQ(spWant.p, spGot.p);
  EXPECT_EQ(std::vector<std::string>{"GET /doc?a=1 HTTP/1.1"}, m_server.RequestLines());
}

TEST_F(ZrHttpTest, ASlowAnswerDoesNotHoldBackTheNext) {
  LoopbackHttpServer::Reply slow = LoopbackHttpServer::Json("slow");
  slow.delayMs = 1500;
  m_server.Serve("/slow", slow);
  m_server.Serve("/fast", LoopbackHttpServer::Json("fast"));
  CComPtr<IUrlTask> spSlow = Start(m_server.Url("/slow"));
  CComPtr<IUrlTask> spFast = Start(m_server.Url("/fast"));
  // Waits for the first finish only. The slow request started earlier, so finding the fast one
  // here shows that they run side by side.
  ASSERT_TRUE(m_callback->WaitFor(1));
  EXPECT_EQ(spFast.p, m_callback->Tasks()[0].p);
  lx::plat::WaitAllIdle();
  ASSERT_EQ(2u, m_callback->Tasks().size());
  EXPECT_EQ(3, spSlow->GetState());
}

TEST_F(ZrHttpTest, RequestsThatCannotStart) {
  CComPtr<IMutableUrlRequest> spEmpty = MakeRequest("");
  CComPtr<IUrlRequest> spNone;
  // S_FALSE passes a SUCCEEDED test, so callers must look at the request pointer or the exact
  // code.
  EXPECT_EQ(S_FALSE, spEmpty->GetRequest(&spNone));
  EXPECT_FALSE(spNone);

  CComPtr<IUrlManager> spManager;
  ASSERT_EQ(S_OK, Zr_GetZrUrlManager(&spManager));
  BSTR text = nullptr;
  CComPtr<IUrlTask> spTask;
  // Refused at the start: an error text but no task, and the callback is not called.
  EXPECT_EQ(E_INVALIDARG, spManager->StartRequest(&text, nullptr, m_callback, &spTask));
  EXPECT_NE(nullptr, text);
  SysFreeString(text);
  EXPECT_FALSE(spTask);

  // Schemes other than http and https fail as a bad URL, without a transfer.
  CComPtr<IUrlTask> spFile = Start("file:///etc/passwd");
  lx::plat::WaitAllIdle();
  LONG major = 0;
  // Start saw S_OK; the refusal of the scheme is reported through the task. Each output of
  // GetErrorCode may be null.
  spFile->GetErrorCode(nullptr, &major, nullptr);
  EXPECT_EQ(4, spFile->GetState());
  EXPECT_EQ(1, major);

  // Nobody listens on a port held refused.
  lx::plat::LoopbackRefusedPort refused;
  ASSERT_GT(refused.Port(), 0);
  CComPtr<IUrlTask> spRefused = Start(refused.Url("/x"));
  // refused must still be in scope here, or another socket could take the port and answer.
  lx::plat::WaitAllIdle();
  LONG other = 0;
  spRefused->GetErrorCode(nullptr, &major, &other);
  EXPECT_EQ(2, major);
  EXPECT_EQ(7, other);
  // The file and the refused request each called back once; the two turned away before a task
  // existed did not.
  EXPECT_EQ(2u, m_callback->Tasks().size());

  lx::plat::SetZrUrlManagerAvailable(false);
  CComPtr<IUrlManager> spGone;
  EXPECT_EQ(E_FAIL, Zr_GetZrUrlManager(&spGone));
  EXPECT_FALSE(spGone);
  // The setting is global, so it is put back for whatever runs next.
  lx::plat::SetZrUrlManagerAvailable(true);
}

TEST(ZrParseUrlTest, HostAndPort) {
  struct Case {
    const char* url;
    HRESULT hr;
    std::string host;
    USHORT port;
  };
  // Without a port in the URL the scheme decides: 443 for https, 80 for http. 99999 is above
  // 65535, the largest port, and fails the whole URL instead of being cut to 16 bits.
  const Case cases[] = {
      {"http://127.0.0.1:8080/a?b=c", S_OK, "127.0.0.1", 8080},
      {"https://example.test/path", S_OK, "example.test", 443},
      {"http://example.test", S_OK, "example.test", 80},
      {"ftp://example.test/", E_INVALIDARG, "", 0},
      {"not a url", E_INVALIDARG, "", 0},
      {"", E_INVALIDARG, "", 0},
      {"http://host:99999/", E_INVALIDARG, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    char* host = nullptr;
    // Starts at 1, so the 0 expected of a failing URL must be written by the call.
    USHORT port = 1;
    EXPECT_EQ(c.hr, Zr_ParseUrl(c.url, &host, &port));
    std::string h = Text(host);
    EXPECT_EQ(c.port, port);
    if (c.hr == S_OK) {
      EXPECT_EQ(c.host, h);
    }
  }
  EXPECT_EQ(E_INVALIDARG, Zr_ParseUrl(nullptr, nullptr, nullptr));
}

TEST_F(ZrHttpTest, HeaderLinesAreKeptInOrderAndLineBreaksRefused) {
  // The request is never started, so nothing needs to listen at this address.
  CComPtr<IMutableUrlRequest> spMutable = MakeRequest("http://127.0.0.1:1/x");
  EXPECT_EQ(S_OK, spMutable->AddHeaderLine("Content-Type: multipart/form-data"));
  // A line break inside would turn one header into two on the wire, so the whole line is refused,
  // and so is one that merely ends in a break.
  EXPECT_EQ(E_INVALIDARG, spMutable->AddHeaderLine("X-A: 1\r\nX-Injected: 2"));
  EXPECT_EQ(E_INVALIDARG, spMutable->AddHeaderLine("X-B: 1\n"));
  EXPECT_EQ(E_INVALIDARG, spMutable->AddHeaderLine(""));
  EXPECT_EQ(S_OK, spMutable->AddHeaderLine("Cookie: k=v"));
  CComPtr<IUrlRequest> spRequest;
  ASSERT_EQ(S_OK, spMutable->GetRequest(&spRequest));
  std::string lines;
  ASSERT_EQ(S_OK, spRequest->GetHeaderLines(&lines));
  // Each line ends in a zero character, so the length is given: 33 + 1 + 11 + 1 = 46. Without it
  // the string would stop after the first line. The refused lines leave no gap.
  EXPECT_EQ(lines, std::string("Content-Type: multipart/form-data\0Cookie: k=v\0", 46));
}

}  // namespace
