#pragma once
// A port on 127.0.0.1 that refuses every connection for as long as the
// object lives: a socket is bound to it and never listens. No other socket
// can bind the port meanwhile (this one does not allow reuse), so nothing
// else on the machine can answer there, as it could on a port that was only
// free a moment ago.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "zr/loopback/LoopbackUrl.h"

namespace lx::plat {

class LoopbackRefusedPort {
 public:
  LoopbackRefusedPort() {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
      m_port = ntohs(addr.sin_port);
    }
  }
  ~LoopbackRefusedPort() {
    if (m_fd >= 0) ::close(m_fd);
  }
  LoopbackRefusedPort(const LoopbackRefusedPort&) = delete;
  LoopbackRefusedPort& operator=(const LoopbackRefusedPort&) = delete;

  // 0 when no port could be held.
  int Port() const { return m_port; }
  std::string Url(const std::string& path) const { return LoopbackUrl(m_port, path); }
  std::wstring WideUrl(const std::string& path) const { return LoopbackWideUrl(m_port, path); }

 private:
  int m_fd = -1;
  int m_port = 0;
};

}  // namespace lx::plat
