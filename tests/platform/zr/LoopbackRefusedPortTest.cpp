// The held refused port: every connection to it is refused while it lives,
// and no other socket can take the port to answer there in the meantime.
#include "zr/loopback/LoopbackRefusedPort.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>

#include "zr/loopback/LoopbackHttpServer.h"

namespace {

using lx::plat::LoopbackRefusedPort;

sockaddr_in Loopback(int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  return addr;
}

// The errno of a connection to the port; 0 when it was taken.
int ConnectError(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in addr = Loopback(port);
  const int error = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

// What another program would do to serve on the port: bind (allowing reuse,
// as servers do) and listen. True when it could.
bool AnotherServerTakes(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  const sockaddr_in addr = Loopback(port);
  const bool taken = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd, 1) == 0;
  ::close(fd);
  return taken;
}

TEST(LoopbackRefusedPortTest, EveryConnectionIsRefusedWhileItIsHeld) {
  LoopbackRefusedPort refused;
  ASSERT_GT(refused.Port(), 0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ConnectError(refused.Port()), ECONNREFUSED);
  }
  EXPECT_EQ(refused.Url("/a"), "http://127.0.0.1:" + std::to_string(refused.Port()) + "/a");
}

// The port of a server that has stopped is free for anyone to listen on;
// the held one is not, until it is let go.
TEST(LoopbackRefusedPortTest, NoOtherServerCanTakeTheHeldPort) {
  int nStoppedPort = 0;
  {
    lx::plat::LoopbackHttpServer stopped;
    nStoppedPort = stopped.Port();
  }
  ASSERT_GT(nStoppedPort, 0);
  EXPECT_TRUE(AnotherServerTakes(nStoppedPort)) << "a port free a moment ago can be answered";
  int nHeldPort = 0;
  {
    LoopbackRefusedPort refused;
    nHeldPort = refused.Port();
    ASSERT_GT(nHeldPort, 0);
    EXPECT_FALSE(AnotherServerTakes(nHeldPort));
    EXPECT_EQ(ConnectError(nHeldPort), ECONNREFUSED);
  }
  EXPECT_TRUE(AnotherServerTakes(nHeldPort)) << "let go with the object";
}

}  // namespace
