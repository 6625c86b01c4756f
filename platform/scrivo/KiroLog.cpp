#include "scrivo/KiroLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>

#include "com/Number.h"
#include "com/Text.h"
#include "com/WinFormat.h"
#include "scrivo/LogSink.h"

namespace lx::plat {

namespace {

struct Sinks {
  std::mutex mutex;
  std::vector<ILogSink*> list;
};

Sinks& S() {
  static Sinks* sinks = new Sinks;
  return *sinks;
}

void Dispatch(LogLine&& line) {
  auto& s = S();
  // Held while writing, so a sink that is being removed is never written to.
  std::lock_guard lock(s.mutex);
  for (ILogSink* sink : s.list) sink->Write(line);
}

}  // namespace

std::wstring LogLine::Format() const {
  std::wstring out = L"L" + std::to_wstring(level) + L" " + tag + L" " + module + L" " + Utf8ToWide(file) + L":" +
                     std::to_wstring(this->line) + L" " + function + L" ";
  // One line in the file per log line.
  for (wchar_t c : text) out += (c == L'\r' || c == L'\n') ? L' ' : c;
  return out;
}

void AddLogSink(ILogSink* sink) {
  if (!sink) return;
  auto& s = S();
  std::lock_guard lock(s.mutex);
  if (std::find(s.list.begin(), s.list.end(), sink) == s.list.end()) s.list.push_back(sink);
}

void RemoveLogSink(ILogSink* sink) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.list.erase(std::remove(s.list.begin(), s.list.end(), sink), s.list.end());
}

LogCapture::LogCapture(int minLevel) : m_minLevel(minLevel) { AddLogSink(this); }
LogCapture::~LogCapture() { RemoveLogSink(this); }

void LogCapture::Write(const LogLine& line) {
  if (line.level < m_minLevel) return;
  std::lock_guard lock(m_mutex);
  m_lines.push_back(line);
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(m_mutex);
  return m_lines;
}

bool LogCapture::Contains(const std::wstring& part) const { return Count(part) > 0; }

std::size_t LogCapture::Count(const std::wstring& part) const {
  std::lock_guard lock(m_mutex);
  return static_cast<std::size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const LogLine& l) {
    return l.text.find(part) != std::wstring::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(m_mutex);
  m_lines.clear();
}

LogFile::LogFile(const std::string& path, int minLevel) : m_minLevel(minLevel) {
  // Not blocking, and a regular file only: a FIFO in its place would hold the open.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(m_file = ::fdopen(fd, "a"))) {
    ::close(fd);
    return;
  }
  AddLogSink(this);
}

LogFile::~LogFile() {
  RemoveLogSink(this);
  if (m_file) std::fclose(m_file);
}

void LogFile::WriteNote(const std::string& utf8) {
  std::lock_guard lock(m_mutex);
  if (!m_file) return;
  for (char c : utf8) std::fputc(c == '\n' || c == '\r' ? ' ' : c, m_file);
  std::fputc('\n', m_file);
  std::fflush(m_file);
}

void LogFile::Write(const LogLine& line) {
  if (line.level < m_minLevel) return;
  std::string text = WideToUtf8(line.Format());
  std::lock_guard lock(m_mutex);
  if (!m_file) return;
  std::fputs(text.c_str(), m_file);
  std::fputc('\n', m_file);
  std::fflush(m_file);
}

bool ParseLogLevel(const std::string& text, int& level) {
  static const struct {
    const char* name;
    int level;
  } kNames[] = {{"info", 1}, {"warning", 2}, {"error", 3}, {"off", kLogLevelOff}, {"none", kLogLevelOff}};
  for (const auto& n : kNames) {
    if (text == n.name) {
      level = n.level;
      return true;
    }
  }
  long long n = 0;
  if (!lx::ParseWholeNumber(text, 0, kLogLevelOff, n)) return false;
  level = static_cast<int>(n);
  return true;
}

bool LogLevelFromEnvironment(int& level, std::string& error) {
  level = 1;
  const char* v = std::getenv("LUMENFOLD_LOG");
  if (!v || !*v) return true;
  if (ParseLogLevel(v, level)) return true;
  level = 1;
  error = std::string("LUMENFOLD_LOG is \"") + v + "\": give info, warning, error, off or a level number";
  return false;
}

}  // namespace lx::plat

namespace {

// A source file's name from the root of the source tree, however the
// compiler spelt __FILE__: absolute, or relative to the build folder (as a
// compiler cache rewrites it). Any other name is kept as given.
std::string SourceFileName(const char* szFile) {
  std::string_view name(szFile);
  while (name.starts_with("../") || name.starts_with("./")) name.remove_prefix(name[1] == '.' ? 3 : 2);
  std::string_view root(LX_LOG_SOURCE_ROOT);
  while (root.starts_with('/')) root.remove_prefix(1);
  std::string_view bare = name;
  while (bare.starts_with('/')) bare.remove_prefix(1);
  if (!root.empty() && bare.size() > root.size() && bare.starts_with(root) && bare[root.size()] == '/')
    return std::string(bare.substr(root.size() + 1));
  return std::string(name);
}

lx::plat::LogLine MakeLine(LPCWSTR szTag, LPCWSTR szModule, int nLevel, LPCSTR szFile, int nLine,
                           LPCWSTR szFunction) {
  lx::plat::LogLine line;
  line.tag = szTag ? szTag : L"";
  line.module = szModule ? szModule : L"";
  line.level = nLevel;
  line.file = szFile ? SourceFileName(szFile) : "";
  line.line = nLine;
  line.function = szFunction ? szFunction : L"";
  return line;
}

}  // namespace

void KiroLogOutToFileW(LPCWSTR szTag, LPCWSTR szModule, int nLevel, LPCSTR szFile, int nLine, LPCWSTR szFunction,
                       LPCWSTR szFormat, ...) {
  lx::plat::LogLine line = MakeLine(szTag, szModule, nLevel, szFile, nLine, szFunction);
  if (szFormat) {
    va_list args;
    va_start(args, szFormat);
    line.text = lx::FormatWinV(szFormat, args);
    va_end(args);
  }
  lx::plat::Dispatch(std::move(line));
}

void KiroLogOutToFileFMTW(LPCWSTR szTag, LPCWSTR szModule, int nLevel, LPCSTR szFile, int nLine, LPCWSTR szFunction,
                          LPCWSTR szText) {
  lx::plat::LogLine line = MakeLine(szTag, szModule, nLevel, szFile, nLine, szFunction);
  line.text = szText ? szText : L"";
  lx::plat::Dispatch(std::move(line));
}
