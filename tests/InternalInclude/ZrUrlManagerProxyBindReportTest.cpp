#include "InternalInclude/ZrDataPlugin/ZrUrlManagerProxyBindReport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "tallow/testing/PlatformFixture.h"
#include "zr/loopback/LoopbackHttpServer.h"
#include "InternalInclude/ZrDataPlugin/HttpDNSEnableConfigCache.h"
#include "basalt/UiLoop.h"
#include "dromel/TaskPool.h"
#include "scrivo/LogSink.h"
#include "tallow/Config.h"
#include "ledger/HttpCgiRequestStatus.h"

using namespace UtilZr::Network;
using lx::plat::UiLoop;
using lx::plat::LoopbackHttpServer;

namespace {

struct Call {
  CComPtr<IUrlTask> task;
  std::thread::id thread;
};

class BindReportTest : public lx::plat::testing::PlatformFixture {
 protected:
  void TearDown() override {
    lx::plat::WaitAllIdle();
    PlatformFixture::TearDown();
  }

  ZrUrlTaskVisitor Begin(const std::string& path, int nMode = kUrlCallbackDirect) {
    CComPtr<IMutableUrlRequest> spRequest = CreateUrlRequest(m_server.WideUrl(path));
    return ZrUrlManagerProxyBindReport::BeginRequest(spRequest, nMode, [this](IUrlTask* pTask) {
      std::lock_guard lock(m_mutex);
      m_calls.push_back({CComPtr<IUrlTask>(pTask), std::this_thread::get_id()});
    });
  }
  std::vector<Call> Calls() {
    std::lock_guard lock(m_mutex);
    return m_calls;
  }

  LoopbackHttpServer m_server;
  lx::plat::LogCapture m_log;
  std::mutex m_mutex;
  std::vector<Call> m_calls;
};

TEST_F(BindReportTest, EveryFinishedRequestIsReportedThenHandedOver) {
  auto withCookie = [](LoopbackHttpServer::Reply r) {
    r.headers.push_back("Set-Cookie: session=s3cr3t");
    return r;
  };
  LoopbackHttpServer::Reply truncated = LoopbackHttpServer::Json(R"({"data":[{"a":1}]})");
  truncated.truncate = true;
  LoopbackHttpServer::Reply slow = LoopbackHttpServer::Json("{}");
  slow.delayMs = 3000;
  struct Case {
    std::string path;
    LoopbackHttpServer::Reply reply;
    LONG state;
    int major;
    int status;
  };
  const std::vector<Case> cases = {
      {"/ok", withCookie(LoopbackHttpServer::Json(R"({"data":[]})")), 3, 0, 200},
      {"/missing", withCookie(LoopbackHttpServer::Json("no", 404)), 4, 5, 404},
      {"/broken", LoopbackHttpServer::Json("", 500), 4, 5, 500},
      {"/cut", truncated, 4, 2, 18},
      {"/slow", slow, 4, 4, 28},
  };
  lx::plat::SetZrUrlTimeoutMs(1000);
  for (const auto& c : cases) {
    m_server.Serve(c.path, c.reply);
    ZrUrlTaskVisitor visitor = Begin(c.path + "?token=q5ecret&uid=7");
    ASSERT_TRUE(visitor.GetTask()) << c.path;
  }
  lx::plat::WaitAllIdle();

  const auto reports = lx::plat::CgiHttpRequestStatusReports();
  ASSERT_EQ(cases.size(), reports.size());
  ASSERT_EQ(cases.size(), Calls().size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::wstring url = m_server.WideUrl(c.path + "?token=q5ecret&uid=7");
    auto report = std::find_if(reports.begin(), reports.end(), [&](const auto& r) { return r.strUrl == url; });
    ASSERT_NE(report, reports.end());
    EXPECT_EQ(c.major, report->nMajor);
    EXPECT_EQ(c.status, report->nStatus);
    EXPECT_EQ(0, report->nSecondCode);
    auto calls = Calls();
    auto call = std::find_if(calls.begin(), calls.end(), [&](const Call& k) {
      return GetUrlRequestText(GetUrlTaskRequestUrl(k.task)) == m_server.Url(c.path + "?token=q5ecret&uid=7");
    });
    ASSERT_NE(call, calls.end());
    EXPECT_EQ(c.state, GetUrlTaskState(call->task));
    const std::wstring hostPath = L"url=127.0.0.1" + std::wstring(c.path.begin(), c.path.end()) + L",";
    EXPECT_EQ(c.major == 0 ? 0u : 1u, m_log.Count(hostPath));
  }
  auto ok = std::find_if(reports.begin(), reports.end(), [](const auto& r) { return r.nStatus == 200; });
  EXPECT_EQ(0u, ok->strResponseText.rfind("HTTP/1.1 200", 0));
  EXPECT_NE(std::find(ok->vecHeaders.begin(), ok->vecHeaders.end(), "Content-Type: application/json"),
            ok->vecHeaders.end());
  // A failure line names status, host and path, never query values or headers.
  EXPECT_TRUE(m_log.Contains(L"url=127.0.0.1/missing, status=404, errcode.major=5,errcode.other=404"));
  EXPECT_FALSE(m_log.Contains(L"q5ecret"));
  EXPECT_FALSE(m_log.Contains(L"s3cr3t"));
}

TEST_F(BindReportTest, CallbackModeChoosesTheThread) {
  m_server.Serve("/doc", LoopbackHttpServer::Json("{}"));
  const std::thread::id ui = std::this_thread::get_id();
  struct Case {
    int mode;
    bool onUi;
  };
  for (const Case c : {Case{kUrlCallbackDirect, false}, Case{kUrlCallbackMainThread, true},
                       Case{kUrlCallbackWorkThread, false}, Case{7, false}}) {
    SCOPED_TRACE(c.mode);
    m_calls.clear();
    ZrUrlTaskVisitor visitor = Begin("/doc", c.mode);
    lx::plat::WaitAllIdle();
    ASSERT_EQ(1u, Calls().size());
    EXPECT_EQ(visitor.GetTask().p, Calls()[0].task.p);
    EXPECT_EQ(c.onUi, Calls()[0].thread == ui);
    EXPECT_EQ(3, visitor.GetState());
  }
  EXPECT_EQ(4u, lx::plat::CgiHttpRequestStatusReports().size());
}

TEST_F(BindReportTest, TheCallbackComesAfterTheFailureLineAndTheQueuedReport) {
  m_server.Serve("/missing", LoopbackHttpServer::Json("no", 404));
  size_t linesSeen = 0;
  size_t reportsSeen = 0;
  ZrUrlTaskVisitor visitor = ZrUrlManagerProxyBindReport::BeginRequest(
      CreateUrlRequest(m_server.WideUrl("/missing")), kUrlCallbackDirect, [&](IUrlTask*) {
        linesSeen = m_log.Count(L"errcode.major=5");
        reportsSeen = lx::plat::CgiHttpRequestStatusReports().size();
      });
  ASSERT_TRUE(visitor.GetTask());
  lx::plat::WaitAllIdle();
  EXPECT_EQ(1u, linesSeen);
  EXPECT_EQ(0u, reportsSeen);  // the report runs later, on the UI thread
  EXPECT_EQ(1u, lx::plat::CgiHttpRequestStatusReports().size());
}

TEST_F(BindReportTest, RequestsThatDoNotStartNeverCallBack) {
  const long started = lx::plat::ZrUrlRequestsStarted();
  // No URL configured: the request has no request object.
  ZrUrlTaskVisitor noUrl = ZrUrlManagerProxyBindReport::BeginRequest(CreateUrlRequest(L""), 0, [this](IUrlTask*) {
    m_calls.push_back({});
  });
  EXPECT_FALSE(noUrl.GetTask());
  EXPECT_EQ(0, noUrl.GetState());
  EXPECT_FALSE(ZrUrlManagerProxyBindReport::BeginRequest(nullptr, 0, nullptr).GetTask());

  lx::plat::SetZrUrlManagerAvailable(false);
  CComPtr<IMutableUrlRequest> spRequest = CreateUrlRequest(m_server.WideUrl("/doc"));
  ZrUrlTaskVisitor noManager = ZrUrlManagerProxyBindReport::BeginRequest(spRequest, 0, [this](IUrlTask*) {
    m_calls.push_back({});
  });
  EXPECT_FALSE(noManager.GetTask());
  CComPtr<IUrlRequest> spInner;
  spRequest->GetRequest(&spInner);
  CComPtr<IUnknown> spContext;
  spInner->GetContext(&spContext);
  EXPECT_TRUE(spContext);  // stays attached

  lx::plat::WaitAllIdle();
  EXPECT_TRUE(m_calls.empty());
  EXPECT_TRUE(lx::plat::CgiHttpRequestStatusReports().empty());
  EXPECT_EQ(started, lx::plat::ZrUrlRequestsStarted());
  EXPECT_EQ(0, m_server.Hits("/doc"));
}

TEST_F(BindReportTest, RequestCarriesTheHttpDnsSwitchOfTheFirstUse) {
  CComPtr<IMutableUrlRequest> spRequest = CreateUrlRequest(m_server.WideUrl("/doc"));
  CComPtr<IUrlRequest> spInner;
  ASSERT_EQ(S_OK, spRequest->GetRequest(&spInner));
  EXPECT_EQ(HttpDNSEnableConfigCache::GetInstance()->IsEnable(), spInner->IsHttpDnsEnable());
  EXPECT_EQ(m_server.Url("/doc"), GetUrlRequestText(spInner));
}

TEST(UrlHostAndPathTest, KeepsHostAndPathOnly) {
  struct Case {
    std::string url;
    std::string expected;
  };
  const Case cases[] = {
      {"http://u:pw@127.0.0.1:8080/a/b?token=x#frag", "127.0.0.1/a/b"},
      {"https://example.test", "example.test"},
      {"https://example.test?x=1", "example.test"},
      {"http://example.test/p#f", "example.test/p"},
      {"not a url?secret=1", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(c.expected, UrlHostAndPath(c.url));
  }
}

}  // namespace
