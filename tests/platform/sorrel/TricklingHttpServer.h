/*
 * Answers HTTP requests from one body held in memory, slowly enough for a test to watch a download
 * in progress. One thread accepts connections and starts a worker for each, which reads the
 * request, works out the byte range and sends the parts with a pause before each. The mutex guards
 * the stop flag and the list of workers, and the condition variable cuts pauses short when the
 * server is destroyed. The body never changes, so workers read it without a lock.
 */
#pragma once
// One body served over 127.0.0.1 with byte ranges, each answer sent in small
// parts with a pause before every part: a download that is slow throughout
// but never stops.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lx::testing {

class TricklingHttpServer {
 public:
  // A part size of 0 is raised to 1, since the sending loop advances by it and would otherwise
  // never end.
  TricklingHttpServer(std::string body, std::size_t partBytes, int pauseMs)
      : m_body(std::move(body)), m_partBytes(std::max<std::size_t>(1, partBytes)), m_pauseMs(pauseMs) {
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The port is left at 0, so the system picks a free one and getsockname reads it back for Url.
    // Servers in parallel tests therefore do not collide.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(m_listen, 8) == 0) {
      socklen_t len = sizeof addr;
      ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
      m_port = ntohs(addr.sin_port);
    }
    m_accept = std::thread([this] { AcceptLoop(); });
  }

  ~TricklingHttpServer() {
    {
      // The flag is set under the mutex so that a worker about to wait in Pause cannot miss both
      // the flag and the notification.
      std::lock_guard lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_all();
    ::shutdown(m_listen, SHUT_RDWR);
    // The accept thread is joined first; after that no worker can be added, and the list taken
    // next is complete.
    m_accept.join();
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(m_mutex);
      // The workers are moved out and joined without the lock, because Pause needs the same mutex
      // to finish.
      workers.swap(m_workers);
    }
    for (auto& t : workers) t.join();
    ::close(m_listen);
  }

  TricklingHttpServer(const TricklingHttpServer&) = delete;
  TricklingHttpServer& operator=(const TricklingHttpServer&) = delete;

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
  int Requests() const { return m_requests; }
  std::size_t PartsSent() const { return m_parts; }

 private:
  void AcceptLoop() {
    for (;;) {
      const int fd = ::accept(m_listen, nullptr, nullptr);
      // The stop check and the new worker share one lock, so a connection is either in the list
      // before the stop or closed unanswered. After the shutdown accept returns -1, hence the test
      // before the close.
      std::lock_guard lock(m_mutex);
      if (m_stopping) {
        if (fd >= 0) ::close(fd);
        return;
      }
      if (fd < 0) continue;
      m_workers.emplace_back([this, fd] { Answer(fd); });
    }
  }

  // False when the server stops during the pause.
  bool Pause() {
    std::unique_lock lock(m_mutex);
    // wait_for returns the flag's value, so true here means that the full pause went by. The
    // predicate also keeps spurious wakeups from shortening it.
    return !m_wake.wait_for(lock, std::chrono::milliseconds(m_pauseMs), [this] { return m_stopping; });
  }

  static bool SendAll(int fd, const char* data, std::size_t size) {
    for (std::size_t sent = 0; sent < size;) {
      // send may take only some of the bytes, so the loop goes on from where it stopped.
      // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE that
      // would end the test process.
      const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  void Answer(int fd) {
    std::string head;
    char buf[4096];
    // Reads up to the blank line that ends the request head, but gives up at 64 KiB or after 5
    // seconds of silence.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 5000) <= 0) break;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      head.append(buf, static_cast<std::size_t>(n));
    }
    ++m_requests;
    // Both ends are inclusive, as in the Range header, and start out covering the whole body.
    std::size_t first = 0, last = m_body.empty() ? 0 : m_body.size() - 1;
    bool ranged = false;
    // Header names are case-insensitive, so the search runs on a lower-case copy. The leading line
    // break in the pattern ties the match to the start of a header line.
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t at = lower.find("\r\nrange: bytes=");
    if (at != std::string::npos) {
      ranged = true;
      // 15 is the length of the search pattern, so the text starts right after "bytes=". For
      // "100-199" first is 100 and last 199; for "100-" last stays at the end of the body.
      const std::string spec = lower.substr(at + 15, lower.find("\r\n", at + 15) - (at + 15));
      const std::size_t dash = spec.find('-');
      if (dash != std::string::npos) {
        if (dash > 0) first = std::stoul(spec.substr(0, dash));
        // An end beyond the body is cut to its last byte, so Content-Length matches what is sent.
        if (dash + 1 < spec.size()) last = std::min(last, static_cast<std::size_t>(std::stoul(spec.substr(dash + 1))));
      }
    }
    std::string reply;
    if (first >= m_body.size() || last < first) {
      reply = "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" + std::to_string(m_body.size()) +
              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      SendAll(fd, reply.data(), reply.size());
    } else {
      // Inclusive ends need the + 1: 100 to 199 is 100 bytes.
      const std::size_t length = last - first + 1;
      reply = std::string(ranged ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n") +
              "Content-Type: video/ogg\r\nAccept-Ranges: bytes\r\nContent-Length: " + std::to_string(length) + "\r\n";
      if (ranged) {
        reply += "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                 std::to_string(m_body.size()) + "\r\n";
      }
      reply += "Connection: close\r\n\r\n";
      bool open = SendAll(fd, reply.data(), reply.size());
      for (std::size_t at = first; open && at <= last; at += m_partBytes) {
        // The last part may be shorter: bytes 100 to 199 in parts of 30 go out as 30, 30, 30 and
        // 10. A stop during the pause or a failed send ends the answer early.
        open = Pause() && SendAll(fd, m_body.data() + at, std::min(m_partBytes, last + 1 - at));
        // Counts parts that were handed over in full, so a test can see how far a download has
        // got.
        if (open) ++m_parts;
      }
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
  }

  const std::string m_body;
  const std::size_t m_partBytes;
  const int m_pauseMs;
  int m_listen = -1;
  int m_port = 0;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stopping = false;
  // The counters are atomic because workers raise them while the test's thread reads them without
  // the mutex.
  std::atomic<int> m_requests{0};
  std::atomic<std::size_t> m_parts{0};
  std::thread m_accept;
  // Finished workers stay here until the destructor joins them.
  std::vector<std::thread> m_workers;
};

}  // namespace lx::testing
