#include "com/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace lx {

namespace {

FileRead Refused(std::string why) { return FileRead{FileRead::Refused, std::move(why)}; }

}  // namespace

FileRead ReadFileBytes(const std::filesystem::path& path, std::string& out, std::uintmax_t maxBytes) {
  out.clear();
  // Not blocking: the open of a FIFO with no writer would wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return FileRead{FileRead::Missing, "no such file"};
    return Refused(std::string("cannot be opened (") + std::strerror(errno) + ")");
  }
  struct stat st {};
  FileRead result;
  if (::fstat(fd, &st) != 0) {
    result = Refused("cannot be read");
  } else if (!S_ISREG(st.st_mode)) {
    result = Refused(S_ISDIR(st.st_mode) ? "a folder, not a regular file" : "not a regular file");
  } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    result = Refused("larger than " + std::to_string(maxBytes) + " bytes");
  } else {
    result.status = FileRead::Read;
    out.reserve(static_cast<std::size_t>(st.st_size));
    // The pieces are counted too, for a file that grows while it is read.
    char buf[16384];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = Refused("cannot be read");
        break;
      }
      if (n == 0) break;
      if (out.size() + static_cast<std::uintmax_t>(n) > maxBytes) {
        result = Refused("larger than " + std::to_string(maxBytes) + " bytes");
        break;
      }
      out.append(buf, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (!result) out.clear();
  return result;
}

bool WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::string temp = path.string() + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // The file keeps the mode it had.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
  bool ok = true;
  for (std::size_t at = 0; ok && at < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) at += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) ok = false;
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

int ReadOptionalFile(const std::filesystem::path& dir, const std::string& relative, std::string& out,
                     std::string* error) {
  const FileRead read = ReadFileBytes(dir / relative, out);
  if (read) return 1;
  if (read.status == FileRead::Missing) return 0;
  if (error) *error = relative + ": " + read.why;
  return -1;
}

}  // namespace lx
