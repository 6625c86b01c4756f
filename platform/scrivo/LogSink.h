#pragma once
// Where the host's log lines go: sinks registered with the writer. The host
// writes them to a file, tests capture them in memory. Without a sink a
// line is dropped. Lines may come from any thread.
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace lx::plat {

struct LogLine {
  std::wstring tag;
  std::wstring module;
  int level = 0;
  std::string file;
  int line = 0;
  std::wstring function;
  std::wstring text;

  // "L1 tag module file:line function text", as the log file holds it.
  std::wstring Format() const;
};

class ILogSink {
 public:
  virtual void Write(const LogLine& line) = 0;

 protected:
  ~ILogSink() = default;
};

void AddLogSink(ILogSink* sink);
void RemoveLogSink(ILogSink* sink);

// Captures every line while it lives (tests, and the host's log dump).
class LogCapture : public ILogSink {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogLine& line) override;
  std::vector<LogLine> Lines() const;
  // Whether some line's text holds part.
  bool Contains(const std::wstring& part) const;
  // Number of lines whose text holds part.
  std::size_t Count(const std::wstring& part) const;
  void Clear();

 private:
  mutable std::mutex m_mutex;
  std::vector<LogLine> m_lines;
};

// Appends lines of at least minLevel to a file, UTF-8, one line each.
class LogFile : public ILogSink {
 public:
  LogFile(const std::string& path, int minLevel);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool IsOpen() const { return m_file != nullptr; }
  void Write(const LogLine& line) override;

 private:
  std::mutex m_mutex;
  std::FILE* m_file = nullptr;
  int m_minLevel;
};

// The least level the host writes, from the environment variable
// LUMENFOLD_LOG: a number (default 1, every line), or "off" / "none" for
// no lines at all (answered as a level above every line's).
int LogLevelFromEnvironment();

}  // namespace lx::plat
