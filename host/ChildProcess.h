#pragma once
// The process's CPU clock, and work run in a child process of its own (the
// host brings the platform up once per process), its text read back.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace lx::host {

// CPU seconds of every thread of this process so far.
inline double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct ChildOutcome {
  bool bExited = false;  // the child ran to its end and exited with 0
  std::string text;      // what work answered
};

// Runs work in a forked child and answers the text it gave; the child ends
// with _exit, so nothing of the parent's is torn down twice.
inline ChildOutcome RunInChildProcess(const std::function<std::string()>& work) {
  ChildOutcome result;
  int fds[2];
  if (pipe(fds) != 0) return result;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return result;
  }
  if (pid == 0) {
    close(fds[0]);
    const std::string text = work();
    for (size_t off = 0; off < text.size();) {
      const ssize_t n = write(fds[1], text.data() + off, text.size() - off);
      if (n <= 0) break;
      off += size_t(n);
    }
    close(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  char buf[65536];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) result.text.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.bExited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

}  // namespace lx::host
