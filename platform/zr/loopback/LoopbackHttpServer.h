#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (tests of the URL requests, and the
// reference host serving its catalogue documents): each
// path answers from a list of replies (one per request, the last one
// repeats), one connection per request, closed after the answer. Replies
// can be slow, sent in parts with pauses, cut short (fewer body bytes than
// announced), followed by silence, raw bytes or a reset connection. A
// connection may wait before it sends its request, up to a deadline far
// beyond any real client's (one minute): within it, how fast a client gets
// to send never changes what it is answered. Connections waiting for their
// request head cost no thread (one thread watches them all, and the oldest
// gives way when too many wait); requests are answered by a bounded pool of
// threads; an accept that fails for want of descriptors is tried again
// after a pause that grows, not at once. What a client sends is kept only
// when asked for, and then bounded: a client that sends line after line
// costs the server nothing that lasts.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "zr/loopback/LoopbackUrl.h"

namespace lx::plat {

struct LoopbackServerLimits {
  long headDeadlineMs = 60000;   // from the accept to the request head's end
  std::size_t maxWaiting = 256;  // connections without their whole head, and requests not yet taken
  std::size_t maxThreads = 32;   // threads answering requests
};

class LoopbackHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;  // extra lines, "Name: value"
    long delayMs = 0;                   // before anything is sent
    bool truncate = false;              // announce the body, send only half
    std::string raw;                    // when set, sent as is instead
    bool ranges = false;                // answers one "Range: bytes=a-b", "a-" or "-n" with 206 and the part
    std::size_t partBytes = 0;          // when set, the body goes in parts of this size
    long partDelayMs = 0;               // before each part
    long holdMs = 0;                    // silence after what was sent, before the connection closes
    bool reset = false;                 // the connection is reset instead of answered
    // When set, called for each request as it is answered, for the body
    // (then in body): false answers 500. What is asked for is read then,
    // not held between requests.
    std::function<bool(std::string& body)> bodySource;
  };

  // What RequestLines keeps of each line.
  static constexpr std::size_t kKeptLineBytes = 1024;
  // When each failed accept happened: the latest this many.
  static constexpr std::size_t kKeptFailedAccepts = 64;

  using Limits = LoopbackServerLimits;

  static Reply Json(std::string body, int status = 200) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    r.headers.push_back("Content-Type: application/json");
    return r;
  }

  explicit LoopbackHttpServer(Limits limits = Limits()) : m_limits(limits) {
    m_stopFd = ::eventfd(0, EFD_CLOEXEC);
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(m_listen, SOMAXCONN) == 0) {
      socklen_t len = sizeof addr;
      ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
      m_port = ntohs(addr.sin_port);
    }
    m_acceptThread = std::thread([this] { AcceptLoop(); });
  }

  ~LoopbackHttpServer() {
    {
      std::lock_guard lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_all();
    m_jobReady.notify_all();
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t woke = ::write(m_stopFd, &one, sizeof one);
    ::shutdown(m_listen, SHUT_RDWR);
    m_acceptThread.join();
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(m_mutex);
      workers.swap(m_workers);
    }
    for (auto& t : workers) t.join();
    for (const Job& job : m_jobs) ::close(job.fd);
    ::close(m_listen);
    ::close(m_stopFd);
  }

  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return m_port; }
  std::string Url(const std::string& path) const { return LoopbackUrl(m_port, path); }
  std::wstring WideUrl(const std::string& path) const { return LoopbackWideUrl(m_port, path); }

  // Replies of path (the request target without its query), in order.
  void Serve(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard lock(m_mutex);
    m_routes[path] = Route{std::move(replies), 0};
  }
  void Serve(const std::string& path, Reply reply) { Serve(path, std::vector<Reply>{std::move(reply)}); }
  // The reply of every path below prefix ("/a/" takes "/a/b") that has no
  // replies of its own.
  void ServeUnder(const std::string& prefix, Reply reply) {
    std::lock_guard lock(m_mutex);
    m_prefixRoutes[prefix] = std::move(reply);
  }

  // Requests answered or being answered for path.
  int Hits(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    auto it = m_routes.find(path);
    return it == m_routes.end() ? 0 : it->second.hits;
  }
  // The first count request lines received from now on are kept for
  // RequestLines, each cut to kKeptLineBytes; none until asked.
  void KeepRequestLines(std::size_t count) {
    std::lock_guard lock(m_mutex);
    m_nKeepLines = count;
    m_requestLines.clear();
  }
  // The request lines kept ("GET /a?b=1 HTTP/1.1").
  std::vector<std::string> RequestLines() const {
    std::lock_guard lock(m_mutex);
    return m_requestLines;
  }
  // When each accept failed for want of descriptors or memory (the latest
  // kKeptFailedAccepts).
  std::vector<std::chrono::steady_clock::time_point> FailedAccepts() const {
    std::lock_guard lock(m_mutex);
    return {m_failedAccepts.begin(), m_failedAccepts.end()};
  }

 private:
  struct Route {
    std::vector<Reply> replies;
    int hits = 0;
  };

  using Clock = std::chrono::steady_clock;

  // A connection whose request head has not all come yet.
  struct Waiting {
    int fd;
    std::string head;
    Clock::time_point deadline;
  };
  // A request whose head came, for the pool.
  struct Job {
    int fd;
    std::string head;
  };

  // Accepts, and reads every connection's head, until the server stops.
  void AcceptLoop() {
    std::deque<Waiting> waiting;  // oldest first
    Clock::time_point retryAt{};
    auto backoff = std::chrono::milliseconds(0);
    std::vector<pollfd> polled;
    for (;;) {
      const Clock::time_point now = Clock::now();
      for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->deadline > now) {
          ++it;
          continue;
        }
        ::close(it->fd);
        it = waiting.erase(it);
      }
      const bool bAccepting = now >= retryAt;
      polled.assign({{m_stopFd, POLLIN, 0}, {bAccepting ? m_listen : -1, POLLIN, 0}});
      Clock::time_point wake = bAccepting ? Clock::time_point::max() : retryAt;
      for (const Waiting& w : waiting) {
        polled.push_back({w.fd, POLLIN, 0});
        wake = std::min(wake, w.deadline);
      }
      int timeout = -1;
      if (wake != Clock::time_point::max())
        timeout = static_cast<int>(
            std::chrono::ceil<std::chrono::milliseconds>(std::max(wake - now, Clock::duration::zero())).count());
      const int ready = ::poll(polled.data(), polled.size(), timeout);
      if (ready < 0 && errno != EINTR) break;
      if (ready <= 0) continue;
      if (polled[0].revents != 0) break;
      // Heads first, oldest first: what was waiting is read before a new connection.
      for (std::size_t i = 2; i < polled.size(); ++i) {
        if (polled[i].revents == 0) continue;
        Waiting& w = waiting[i - 2];
        char buf[4096];
        const ssize_t n = ::recv(w.fd, buf, sizeof buf, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n > 0) w.head.append(buf, static_cast<std::size_t>(n));
        if (n > 0 && w.head.find("\r\n\r\n") != std::string::npos) {
          Take(Job{w.fd, std::move(w.head)});
        } else if (n <= 0 || w.head.size() > 65536) {
          ::close(w.fd);
        } else {
          continue;
        }
        w.fd = -1;  // taken or closed
      }
      std::erase_if(waiting, [](const Waiting& w) { return w.fd < 0; });
      if (polled[1].revents == 0) continue;
      const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          // The connection stays in the queue until descriptors are free again.
          backoff = std::min<std::chrono::milliseconds>(std::max(backoff * 2, std::chrono::milliseconds(50)),
                                                        std::chrono::milliseconds(1000));
          retryAt = Clock::now() + backoff;
          std::lock_guard lock(m_mutex);
          if (m_failedAccepts.size() == kKeptFailedAccepts) m_failedAccepts.pop_front();
          m_failedAccepts.push_back(Clock::now());
        }
        continue;
      }
      backoff = std::chrono::milliseconds(0);
      // Too many waiting: the one that waited longest gives way.
      if (waiting.size() + QueuedJobs() >= m_limits.maxWaiting && !waiting.empty()) {
        ::close(waiting.front().fd);
        waiting.pop_front();
      }
      if (waiting.size() + QueuedJobs() >= m_limits.maxWaiting) {
        ::close(fd);
        continue;
      }
      waiting.push_back(Waiting{fd, {}, Clock::now() + std::chrono::milliseconds(m_limits.headDeadlineMs)});
    }
    for (const Waiting& w : waiting) ::close(w.fd);
  }

  std::size_t QueuedJobs() const {
    std::lock_guard lock(m_mutex);
    return m_jobs.size();
  }

  // Hands a request to the pool, which grows up to its bound.
  void Take(Job job) {
    std::lock_guard lock(m_mutex);
    if (m_stopping) {
      ::close(job.fd);
      return;
    }
    m_jobs.push_back(std::move(job));
    // Idle threads not yet woken may each be taking an earlier request.
    if (m_jobs.size() > m_idleWorkers && m_workers.size() < m_limits.maxThreads)
      m_workers.emplace_back([this] { Work(); });
    m_jobReady.notify_one();
  }

  void Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      ++m_idleWorkers;
      m_jobReady.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
      --m_idleWorkers;
      if (m_stopping) return;
      Job job = std::move(m_jobs.front());
      m_jobs.pop_front();
      lock.unlock();
      Handle(job.fd, job.head);
      lock.lock();
    }
  }

  static bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  void Handle(int fd, const std::string& head) {
    const std::string line = head.substr(0, head.find("\r\n"));
    std::string target;
    {
      const size_t a = line.find(' ');
      const size_t b = line.find(' ', a + 1);
      if (a != std::string::npos && b != std::string::npos) target = line.substr(a + 1, b - a - 1);
    }
    const std::string path = target.substr(0, target.find('?'));
    Reply reply;
    bool found = false;
    {
      std::lock_guard lock(m_mutex);
      if (m_requestLines.size() < m_nKeepLines) m_requestLines.push_back(line.substr(0, kKeptLineBytes));
      auto it = m_routes.find(path);
      if (it != m_routes.end() && !it->second.replies.empty()) {
        Route& r = it->second;
        const size_t i = std::min<size_t>(static_cast<size_t>(r.hits), r.replies.size() - 1);
        reply = r.replies[i];
        ++r.hits;
        found = true;
      }
      for (const auto& [prefix, prefixReply] : m_prefixRoutes) {
        if (found || path.compare(0, prefix.size(), prefix) != 0) continue;
        reply = prefixReply;
        found = true;
      }
    }
    if (!found) {
      reply.status = 404;
      reply.body = "not found";
    }
    if (reply.delayMs > 0) {
      std::unique_lock lock(m_mutex);
      m_wake.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return m_stopping; });
    }
    if (reply.reset) {
      linger hard{1, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
      ::close(fd);
      return;
    }
    if (reply.bodySource && !reply.bodySource(reply.body)) {
      reply.status = 500;
      reply.body = "cannot be read";
    }
    if (reply.ranges) ApplyRange(head, reply);
    if (!reply.raw.empty()) {
      SendAll(fd, reply.raw);
    } else {
      std::string out = "HTTP/1.1 " + std::to_string(reply.status) + (reply.status < 400 ? " OK" : " Error") + "\r\n";
      for (const auto& h : reply.headers) out += h + "\r\n";
      out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
      const std::string body = reply.truncate ? reply.body.substr(0, reply.body.size() / 2) : reply.body;
      if (reply.partBytes == 0) {
        SendAll(fd, out + body);
      } else if (SendAll(fd, out)) {
        for (std::size_t at = 0; at < body.size(); at += reply.partBytes) {
          {
            std::unique_lock lock(m_mutex);
            if (m_wake.wait_for(lock, std::chrono::milliseconds(reply.partDelayMs), [this] { return m_stopping; }))
              break;
          }
          if (!SendAll(fd, body.substr(at, reply.partBytes))) break;
        }
      }
    }
    if (reply.holdMs > 0) {
      std::unique_lock lock(m_mutex);
      m_wake.wait_for(lock, std::chrono::milliseconds(reply.holdMs), [this] { return m_stopping; });
    }
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
  }

  // The whole text as a byte position; false for anything but digits.
  static bool ParseBytePos(const std::string& text, std::size_t& out) {
    if (text.empty() || text.size() > 18) return false;
    out = 0;
    for (char c : text) {
      if (c < '0' || c > '9') return false;
      out = out * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
  }

  // Cuts the body to the one requested byte range: "a-b", "a-" or the last
  // n bytes "-n". A range that cannot be met is 416; several ranges, or a
  // header that is no byte range, get the whole body.
  static void ApplyRange(const std::string& head, Reply& reply) {
    const std::size_t total = reply.body.size();
    reply.headers.push_back("Accept-Ranges: bytes");
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t at = lower.find("\r\nrange:");
    if (at == std::string::npos) return;
    std::string spec = lower.substr(at + 8, lower.find("\r\n", at + 8) - (at + 8));
    std::erase_if(spec, [](char c) { return c == ' ' || c == '\t'; });
    if (spec.rfind("bytes=", 0) != 0) return;
    spec.erase(0, 6);
    const std::size_t dash = spec.find('-');
    if (dash == std::string::npos || spec.find(',') != std::string::npos) return;
    std::size_t first = 0, last = 0;
    bool bSatisfiable = false;
    if (dash == 0) {
      std::size_t suffix = 0;
      if (!ParseBytePos(spec.substr(1), suffix)) return;
      bSatisfiable = suffix > 0 && total > 0;
      first = total - std::min(suffix, total);
      last = total ? total - 1 : 0;
    } else {
      if (!ParseBytePos(spec.substr(0, dash), first)) return;
      last = total ? total - 1 : 0;
      if (dash + 1 < spec.size()) {
        std::size_t end = 0;
        if (!ParseBytePos(spec.substr(dash + 1), end) || end < first) return;
        last = std::min(last, end);
      }
      bSatisfiable = first < total;
    }
    if (!bSatisfiable) {
      reply.status = 416;
      reply.headers.push_back("Content-Range: bytes */" + std::to_string(total));
      reply.body.clear();
      return;
    }
    reply.status = 206;
    reply.headers.push_back("Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
                            std::to_string(total));
    reply.body = reply.body.substr(first, last - first + 1);
  }

  Limits m_limits;
  int m_listen = -1;
  int m_stopFd = -1;  // readable once the server stops
  int m_port = 0;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stopping = false;
  std::map<std::string, Route> m_routes;
  std::map<std::string, Reply> m_prefixRoutes;
  std::size_t m_nKeepLines = 0;
  std::vector<std::string> m_requestLines;
  std::deque<Clock::time_point> m_failedAccepts;
  std::thread m_acceptThread;
  std::vector<std::thread> m_workers;
  std::condition_variable m_jobReady;
  std::deque<Job> m_jobs;
  std::size_t m_idleWorkers = 0;
};

}  // namespace lx::plat
