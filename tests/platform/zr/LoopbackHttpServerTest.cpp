// The loopback server's connections: how long a client takes to send its
// request never decides its answer; the server's end closes what waits.
#include "zr/loopback/LoopbackHttpServer.h"

#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using lx::plat::LoopbackHttpServer;

// A client connection made by hand, so that it can connect and say nothing.
class RawClient {
 public:
  // bConnect false: the socket only, for Connect later.
  explicit RawClient(int port, bool bConnect = true) : m_port(port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (bConnect) Connect();
  }
  bool Connect() {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(m_port));
    m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    return m_connected;
  }
  ~RawClient() { ::close(m_fd); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool Connected() const { return m_connected; }
  bool Send(const std::string& text) const {
    return ::send(m_fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  bool Get(const std::string& path) const { return Send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"); }
  // Everything until the server closes; the bound only keeps a broken
  // server from holding the test for ever.
  std::string ReadToClose() const {
    std::string all;
    char buf[4096];
    for (;;) {
      pollfd p{m_fd, POLLIN, 0};
      if (::poll(&p, 1, 60000) <= 0) return all + "<no close>";
      const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
      if (n <= 0) return all;
      all.append(buf, static_cast<std::size_t>(n));
    }
  }

 private:
  int m_port = 0;
  int m_fd = -1;
  bool m_connected = false;
};

std::string Body(const std::string& answer) {
  const std::size_t at = answer.find("\r\n\r\n");
  return at == std::string::npos ? "<no head>" : answer.substr(at + 4);
}

TEST(LoopbackHttpServerTest, AClientThatWaitsBeforeItsRequestIsAnsweredAsAPromptOne) {
  struct Case {
    const char* name;
    int answeredBefore;  // other requests answered while the quiet client waits
    const char* sentInParts[3];
  };
  const Case cases[] = {
      {"prompt", 0, {"GET /doc HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", nullptr, nullptr}},
      {"quiet while others are answered", 6, {"GET /doc HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", nullptr, nullptr}},
      {"head in parts with answers between", 4, {"GET /doc HTTP/1.1\r\n", "Host: 127.0.0.1\r\n", "\r\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackHttpServer server;
    server.Serve("/doc", LoopbackHttpServer::Json(R"({"doc":1})"));
    server.Serve("/other", LoopbackHttpServer::Json(R"({"other":1})"));
    RawClient quiet(server.Port());
    ASSERT_TRUE(quiet.Connected());
    for (const char* part : c.sentInParts) {
      if (!part) break;
      for (int i = 0; i < c.answeredBefore; ++i) {
        RawClient other(server.Port());
        ASSERT_TRUE(other.Get("/other"));
        EXPECT_EQ(Body(other.ReadToClose()), R"({"other":1})");
      }
      ASSERT_TRUE(quiet.Send(part));
    }
    const std::string answer = quiet.ReadToClose();
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
    EXPECT_EQ(Body(answer), R"({"doc":1})");
    EXPECT_EQ(server.Hits("/doc"), 1);
  }
}

TEST(LoopbackHttpServerTest, ConnectionsStillWaitingForARequestCloseWhenTheServerStops) {
  struct Case {
    const char* name;
    const char* sent;  // what each waiting client sent before the stop
    int clients;
  };
  const Case cases[] = {
      {"silent", "", 1},
      {"half a head", "GET /doc HTTP/1.1\r\nHost: 127.0.0.1\r\n", 1},
      {"several", "GET /doc", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto server = std::make_unique<LoopbackHttpServer>();
    server->Serve("/doc", LoopbackHttpServer::Json("{}"));
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < c.clients; ++i) {
      clients.push_back(std::make_unique<RawClient>(server->Port()));
      ASSERT_TRUE(clients.back()->Connected());
      if (*c.sent) {
        ASSERT_TRUE(clients.back()->Send(c.sent));
      }
    }
    // One request answered, so every earlier connection was taken in.
    {
      RawClient probe(server->Port());
      ASSERT_TRUE(probe.Get("/doc"));
      EXPECT_EQ(Body(probe.ReadToClose()), "{}");
    }
    server.reset();
    for (const auto& client : clients) EXPECT_EQ(client->ReadToClose(), "") << "closed unanswered";
  }
}

// Threads of this process, as the system counts them.
int ThreadCount() {
  int n = 0;
  if (DIR* dir = ::opendir("/proc/self/task")) {
    while (const dirent* entry = ::readdir(dir))
      if (entry->d_name[0] != '.') ++n;
    ::closedir(dir);
  }
  return n;
}

// Connections that send nothing cost no thread; requests are answered by no
// more threads than the bound, the others wait for one and are answered.
TEST(LoopbackHttpServerTest, IdleConnectionsTakeNoThreadAndRequestsNoMoreThanTheBound) {
  LoopbackHttpServer::Limits limits;
  limits.maxThreads = 3;
  LoopbackHttpServer server(limits);
  LoopbackHttpServer::Reply held = LoopbackHttpServer::Json("{}");
  held.holdMs = 3600000;  // until the server stops
  server.Serve("/held", held);
  server.Serve("/doc", LoopbackHttpServer::Json(R"({"doc":1})"));
  const int before = ThreadCount();
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 200; ++i) {
    idle.push_back(std::make_unique<RawClient>(server.Port()));
    ASSERT_TRUE(idle.back()->Connected());
  }
  // Answered, so every idle connection before it was taken in.
  {
    RawClient probe(server.Port());
    ASSERT_TRUE(probe.Get("/doc"));
    EXPECT_EQ(Body(probe.ReadToClose()), R"({"doc":1})");
  }
  EXPECT_LE(ThreadCount(), before + 1) << "one thread for the answer, none for the idle ones";
  std::vector<std::unique_ptr<RawClient>> holding;
  for (int i = 0; i < 5; ++i) {
    holding.push_back(std::make_unique<RawClient>(server.Port()));
    ASSERT_TRUE(holding.back()->Get("/held"));
  }
  RawClient waits(server.Port());
  ASSERT_TRUE(waits.Get("/doc"));
  pollfd none{-1, 0, 0};
  for (int i = 0; i < 6000 && server.Hits("/held") < 3; ++i) ::poll(&none, 0, 10);
  EXPECT_EQ(3, server.Hits("/held"));
  EXPECT_LE(ThreadCount(), before + 3);
}

// A connection that has not sent its whole request head by the deadline is
// closed unanswered; the deadline counts from its accept, so it never ends
// sooner than that after the connect.
TEST(LoopbackHttpServerTest, AConnectionWithoutItsHeadIsClosedAtTheDeadline) {
  LoopbackHttpServer::Limits limits;
  limits.headDeadlineMs = 300;
  LoopbackHttpServer server(limits);
  server.Serve("/doc", LoopbackHttpServer::Json("{}"));
  struct Case {
    const char* name;
    const char* sent;
  };
  const Case cases[] = {{"silent", ""}, {"half a head", "GET /doc HTTP/1.1\r\nHost: 127.0.0.1\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    RawClient client(server.Port());
    ASSERT_TRUE(client.Connected());
    if (*c.sent) {
      ASSERT_TRUE(client.Send(c.sent));
    }
    EXPECT_EQ("", client.ReadToClose()) << "closed unanswered";
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  }
  EXPECT_EQ(0, server.Hits("/doc"));
}

// Too many connections waiting for their heads: the one that waited longest
// gives way, so a new client is still answered.
TEST(LoopbackHttpServerTest, WhenTooManyWaitTheOldestGivesWay) {
  LoopbackHttpServer::Limits limits;
  limits.maxWaiting = 4;
  LoopbackHttpServer server(limits);
  server.Serve("/doc", LoopbackHttpServer::Json(R"({"doc":1})"));
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 6; ++i) idle.push_back(std::make_unique<RawClient>(server.Port()));
  RawClient client(server.Port());
  ASSERT_TRUE(client.Get("/doc"));
  EXPECT_EQ(Body(client.ReadToClose()), R"({"doc":1})");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ("", idle[static_cast<std::size_t>(i)]->ReadToClose()) << "the oldest were closed";
  }
}

// Out of descriptors, a failing accept is tried again after a pause, not at
// once; once descriptors are free the waiting client is answered.
TEST(LoopbackHttpServerTest, AnAcceptThatFailsForWantOfDescriptorsWaitsBeforeTheNextTry) {
  LoopbackHttpServer server;
  server.Serve("/doc", LoopbackHttpServer::Json(R"({"doc":1})"));
  // Its socket is made first: it connects once no descriptor can be made.
  RawClient client(server.Port(), false);
  // The least free descriptor is the limit: no new one can be made.
  const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowest, 0);
  ::close(lowest);
  rlimit old{};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_NOFILE, &old));
  rlimit low = old;
  low.rlim_cur = static_cast<rlim_t>(lowest);
  ASSERT_EQ(0, ::setrlimit(RLIMIT_NOFILE, &low));
  const bool bConnected = client.Connect();
  pollfd none{-1, 0, 0};
  for (int i = 0; i < 6000 && server.FailedAccepts().size() < 3; ++i) ::poll(&none, 0, 10);
  ASSERT_EQ(0, ::setrlimit(RLIMIT_NOFILE, &old));
  ASSERT_TRUE(bConnected);
  const auto failed = server.FailedAccepts();
  ASSERT_GE(failed.size(), 3u);
  for (std::size_t i = 1; i < failed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(failed[i] - failed[i - 1], std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(client.Get("/doc"));
  EXPECT_EQ(Body(client.ReadToClose()), R"({"doc":1})");
}

}  // namespace
