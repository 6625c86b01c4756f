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

// Captures every line of at least minLevel while it lives (tests, and the
// host's log dump).
class LogCapture : public ILogSink {
 public:
  explicit LogCapture(int minLevel = 0);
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
  int m_minLevel;
};

// What a log file holds at most: once the next line would take it past the
// bound, the file becomes PATH.1 (the one before is dropped) and a new one
// begins, so the two together stay within the bound of a file read whole.
inline constexpr std::size_t kLogFileMaxBytes = std::size_t(32) << 20;

// Appends lines of at least minLevel to a file, UTF-8, one line each. A
// file already at its bound is set aside as PATH.1 first. A symbolic link
// at the path (or at PATH.1's) is refused, never written through.
class LogFile : public ILogSink {
 public:
  LogFile(const std::string& path, int minLevel, std::size_t maxBytes = kLogFileMaxBytes);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool IsOpen() const { return m_fd >= 0; }
  // Why the file could not be opened ("a symbolic link", "not a regular file", ...).
  const std::string& Why() const { return m_why; }
  void Write(const LogLine& line) override;
  // A line of the file's own (a run's start), whatever the level.
  void WriteNote(const std::string& utf8);

 private:
  bool OpenLocked();
  // The file becomes PATH.1 and a new one is opened.
  bool RotateLocked();
  // The line and its break, the file set aside first when it would pass the bound.
  void AppendLocked(std::string text);

  std::mutex m_mutex;
  std::string m_path;
  std::size_t m_maxBytes;
  std::size_t m_bytes = 0;  // in the file now
  int m_fd = -1;
  std::string m_why;
  int m_minLevel;
};

// The levels by name: "info" 1 (every line), "warning" 2, "error" 3, and
// "off" (also "none") for no lines at all, a level above every line's.
constexpr int kLogLevelOff = 1 << 30;

// The least level the host writes, from the environment variable
// LUMENFOLD_LOG: a level name or a number (0 and 1 are every line); info
// when unset or empty. False with a message for any other value.
bool LogLevelFromEnvironment(int& level, std::string& error);
// A level name or a number; false for anything else.
bool ParseLogLevel(const std::string& text, int& level);

}  // namespace lx::plat
