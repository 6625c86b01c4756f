/*
 * Turns log calls into LogLine records and hands them to the registered sinks, on the calling
 * thread. Both entry points fill a record through MakeLine and pass it to Dispatch, which holds
 * the registry's mutex while the sinks write. LogCapture and LogFile register themselves on
 * construction, unregister on destruction, filter by their own level and guard their data with a
 * mutex of their own. The registry mutex is not recursive, so a sink must not log, add or remove
 * sinks from within Write.
 */
#include "scrivo/KiroLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

// Made on first use and never deleted, so code that logs from static constructors or destructors
// still finds a live registry.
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
  // A sink added twice is kept once, so it gets a line once and a single removal is enough.
  if (std::find(s.list.begin(), s.list.end(), sink) == s.list.end()) s.list.push_back(sink);
}

void RemoveLogSink(ILogSink* sink) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.list.erase(std::remove(s.list.begin(), s.list.end(), sink), s.list.end());
}

LogCapture::LogCapture(int minLevel) : m_minLevel(minLevel) { AddLogSink(this); }
// Removal waits for a Dispatch in progress, so no Write can touch m_lines once the members are
// being destroyed.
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

// Count takes the mutex; locking it here as well would deadlock.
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

// The bound is raised to at least 2, which leaves room for one byte and its newline. If the file
// cannot be opened or rotated, the object is not registered as a sink and m_why tells the reason.
LogFile::LogFile(const std::string& path, int minLevel, std::size_t maxBytes)
    : m_path(path), m_maxBytes(std::max<std::size_t>(maxBytes, 2)), m_minLevel(minLevel) {
  std::lock_guard lock(m_mutex);
  if (!OpenLocked()) return;
  // A file a run before left at its bound: this run begins a new one.
  if (m_bytes >= m_maxBytes && !RotateLocked()) return;
  AddLogSink(this);
}

bool LogFile::OpenLocked() {
  // Not blocking, and a regular file only: a FIFO in its place would hold the
  // open. Never through a link: the lines stay in the folder the path names.
  const int fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW,
                        0644);
  if (fd < 0) {
    // ELOOP is how O_NOFOLLOW reports a link at the path.
    m_why = errno == ELOOP ? "a symbolic link" : std::string("cannot be opened (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  // The check is made on the open descriptor rather than the path, so it concerns the very file
  // that will be written.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    m_why = "not a regular file";
    ::close(fd);
    return false;
  }
  m_fd = fd;
  // Lines are appended to an existing file, so its present size counts towards the bound.
  m_bytes = static_cast<std::size_t>(st.st_size);
  return true;
}

bool LogFile::RotateLocked() {
  ::close(m_fd);
  // Cleared before the rename: if that fails, AppendLocked drops later lines and the destructor
  // does not close the descriptor twice.
  m_fd = -1;
  // The rename moves a link at PATH.1 itself, never what it points at.
  const std::string older = m_path + ".1";
  // The rename replaces an earlier PATH.1, so one older file is kept at most.
  if (::rename(m_path.c_str(), older.c_str()) != 0) {
    m_why = "cannot be set aside as " + older;
    return false;
  }
  return OpenLocked();
}

void LogFile::AppendLocked(std::string text) {
  if (m_fd < 0) return;
  // A line longer than the bound is cut to fit a file of its own.
  if (text.size() >= m_maxBytes) {
    // One byte is left for the newline, then the cut steps back to the start of a UTF-8 character.
    // With a bound of 10 and a two-byte character at bytes 8 and 9, the cut moves from 9 to 8 and
    // drops it whole.
    std::size_t cut = m_maxBytes - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  // The 1 is the newline. With a bound of 100 and 60 bytes written, a text of 39 still fits and
  // one of 40 rotates. An empty file is not rotated.
  if (m_bytes > 0 && m_bytes + text.size() + 1 > m_maxBytes && !RotateLocked()) return;
  text += '\n';
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = ::write(m_fd, text.data() + at, text.size() - at);
    // An interrupted write is tried again and a short one goes on from where it stopped; another
    // error gives up the rest of the line.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    at += static_cast<std::size_t>(n);
    m_bytes += static_cast<std::size_t>(n);
  }
}

LogFile::~LogFile() {
  // Unregistered first, so no sink call can arrive on the closed descriptor.
  RemoveLogSink(this);
  if (m_fd >= 0) ::close(m_fd);
}

// Notes skip the level filter and the registry, which is why the file needs its own mutex besides
// the one Dispatch holds.
void LogFile::WriteNote(const std::string& utf8) {
  std::string text = utf8;
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  std::lock_guard lock(m_mutex);
  AppendLocked(std::move(text));
}

void LogFile::Write(const LogLine& line) {
  if (line.level < m_minLevel) return;
  std::string text = WideToUtf8(line.Format());
  std::lock_guard lock(m_mutex);
  AppendLocked(std::move(text));
}

// Names match exactly, in lower case; other text must be a number from 0 to kLogLevelOff. On
// failure level is left untouched.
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
  // Unset and empty both mean the default level 1, with no error.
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
  // The text is taken as it stands, so percent signs in it are not read as formats.
  line.text = szText ? szText : L"";
  lx::plat::Dispatch(std::move(line));
}
