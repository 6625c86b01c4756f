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

// What clients send is kept only when asked for, the first lines and each
// cut: a client sending line after line of 60 KB leaves nothing behind.
TEST(LoopbackHttpServerTest, RequestLinesAreKeptOnlyWhenAskedForAndThenBounded) {
  struct Case {
    const char* name;
    std::size_t keep;
    std::size_t kept;
  };
  const Case cases[] = {{"not asked for", 0, 0}, {"three asked for", 3, 3}};
  const std::string target = "/doc?q=" + std::string(60000, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackHttpServer server;
    server.Serve("/doc", LoopbackHttpServer::Json("{}"));
    server.KeepRequestLines(c.keep);
    for (int i = 0; i < 40; ++i) {
      RawClient client(server.Port());
      ASSERT_TRUE(client.Get(target));
      EXPECT_EQ(Body(client.ReadToClose()), "{}");
    }
    EXPECT_EQ(40, server.Hits("/doc"));
    const std::vector<std::string> lines = server.RequestLines();
    ASSERT_EQ(c.kept, lines.size());
    for (const std::string& line : lines) {
      EXPECT_EQ(LoopbackHttpServer::kKeptLineBytes, line.size());
      EXPECT_EQ(0u, line.rfind("GET /doc?q=xxx", 0)) << line.substr(0, 40);
    }
  }
}

// A byte range is read as HTTP says: "-n" is the last n bytes, a range that
// cannot be met is 416, and several ranges or a header that is no byte
// range get the whole body.
TEST(LoopbackHttpServerTest, AByteRangeIsAnsweredAsHttpReadsIt) {
  std::string body;
  for (int i = 0; i < 100; ++i) body += "0123456789";
  LoopbackHttpServer server;
  LoopbackHttpServer::Reply reply;
  reply.body = body;
  reply.ranges = true;
  server.Serve("/clip", reply);
  struct Case {
    const char* range;  // the header's value; empty: no header
    int status;
    const char* contentRange;  // empty: none
    std::size_t from, count;   // of the body
  };
  const Case cases[] = {
      {"", 200, "", 0, 1000},
      {"bytes=10-19", 206, "bytes 10-19/1000", 10, 10},
      {"bytes=990-", 206, "bytes 990-999/1000", 990, 10},
      {"bytes=995-2000", 206, "bytes 995-999/1000", 995, 5},
      {"bytes=-100", 206, "bytes 900-999/1000", 900, 100},
      {"bytes=-5000", 206, "bytes 0-999/1000", 0, 1000},
      {"bytes = 0-0", 206, "bytes 0-0/1000", 0, 1},
      {"bytes=0-1,5-6", 200, "", 0, 1000},
      {"bytes=-1,0-1", 200, "", 0, 1000},
      {"bytes=-0", 416, "bytes */1000", 0, 0},
      {"bytes=1000-", 416, "bytes */1000", 0, 0},
      {"bytes=5-2", 200, "", 0, 1000},
      {"bytes=+1-2", 200, "", 0, 1000},
      {"bytes=1-2x", 200, "", 0, 1000},
      {"items=0-1", 200, "", 0, 1000},
      {"bytes=99999999999999999999-", 200, "", 0, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    RawClient client(server.Port());
    ASSERT_TRUE(client.Send(std::string("GET /clip HTTP/1.1\r\nHost: 127.0.0.1\r\n") +
                            (*c.range ? std::string("Range: ") + c.range + "\r\n" : "") + "\r\n"));
    const std::string answer = client.ReadToClose();
    EXPECT_EQ(0u, answer.rfind("HTTP/1.1 " + std::to_string(c.status) + " ", 0)) << answer.substr(0, 80);
    const std::string head = answer.substr(0, answer.find("\r\n\r\n") + 2);
    if (*c.contentRange) {
      EXPECT_NE(std::string::npos, head.find(std::string("\r\nContent-Range: ") + c.contentRange + "\r\n")) << head;
    } else {
      EXPECT_EQ(std::string::npos, head.find("Content-Range:")) << head;
    }
    EXPECT_EQ(body.substr(c.from, c.count), Body(answer));
  }
}

// A reply with a body source reads it for each request and holds nothing
// between them; a source that fails answers 500.
TEST(LoopbackHttpServerTest, ABodySourceIsReadForEachRequest) {
  LoopbackHttpServer server;
  int reads = 0;
  LoopbackHttpServer::Reply reply;
  reply.bodySource = [&reads](std::string& out) {
    out = "read " + std::to_string(++reads);
    return reads < 3;
  };
  server.Serve("/page", reply);
  const char* const expected[] = {"HTTP/1.1 200 OK", "read 1", "HTTP/1.1 200 OK", "read 2",
                                  "HTTP/1.1 500 Error", "cannot be read"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    RawClient client(server.Port());
    ASSERT_TRUE(client.Get("/page"));
    const std::string answer = client.ReadToClose();
    EXPECT_EQ(0u, answer.rfind(expected[2 * i], 0)) << answer;
    EXPECT_EQ(expected[2 * i + 1], Body(answer));
  }
}

}  // namespace
