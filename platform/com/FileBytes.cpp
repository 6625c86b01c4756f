/*
 * Reads, copies and replaces whole files through POSIX descriptors, with a byte limit on reading
 * and copying. Both of these go through OpenBounded, which checks type and size on the open
 * descriptor, and then ReadBounded, which hands pieces to a callback and counts them again. After
 * a failure partial output is dropped: the string is emptied, the copy or temporary file unlinked.
 * A descriptor that OpenBounded opens successfully belongs to its caller.
 */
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

// The file at path opened for reading, a regular file of at most maxBytes,
// checked before a byte is read; fd -1 otherwise.
FileRead OpenBounded(const std::filesystem::path& path, std::uintmax_t maxBytes, FileLinks links, int& fd) {
  // Not blocking: the open of a FIFO with no writer would wait for one.
  fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == FileLinks::Refuse ? O_NOFOLLOW : 0));
  if (fd < 0) {
    if (errno == ENOENT) return FileRead{FileRead::Missing, "no such file"};
    // With O_NOFOLLOW, ELOOP is how open reports a link as the path's last part; when links are
    // followed it gets the general message below.
    if (errno == ELOOP && links == FileLinks::Refuse) return Refused("a symbolic link");
    return Refused(std::string("cannot be opened (") + std::strerror(errno) + ")");
  }
  struct stat st {};
  FileRead result;
  // Asking the descriptor, not the path, means the file checked is the one read, even if the path
  // is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    result = Refused("cannot be read");
  } else if (!S_ISREG(st.st_mode)) {
    result = Refused(S_ISDIR(st.st_mode) ? "a folder, not a regular file" : "not a regular file");
  } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    result = Refused("larger than " + std::to_string(maxBytes) + " bytes");
  } else {
    result.status = FileRead::Read;
    return result;
  }
  ::close(fd);
  fd = -1;
  return result;
}

// Every piece of the open file to take, counted against maxBytes too, for a
// file that grows while it is read.
template <typename Take>
FileRead ReadBounded(int fd, std::uintmax_t maxBytes, Take take) {
  std::uintmax_t total = 0;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Refused("cannot be read");
    if (n == 0) return FileRead{FileRead::Read, {}};
    total += static_cast<std::uintmax_t>(n);
    // Tested before take sees the piece: with a limit of 20000, a first piece of 16384 passes and
    // a second of 16384 makes 32768, so the second is never delivered.
    if (total > maxBytes) return Refused("larger than " + std::to_string(maxBytes) + " bytes");
    if (!take(buf, static_cast<std::size_t>(n))) return Refused("cannot be written");
  }
}

}  // namespace

FileRead ReadFileBytes(const std::filesystem::path& path, std::string& out, std::uintmax_t maxBytes, FileLinks links) {
  out.clear();
  int fd = -1;
  FileRead result = OpenBounded(path, maxBytes, links, fd);
  if (!result) return result;
  struct stat st {};
  if (::fstat(fd, &st) == 0) out.reserve(static_cast<std::size_t>(st.st_size));
  result = ReadBounded(fd, maxBytes, [&out](const char* data, std::size_t n) {
    out.append(data, n);
    return true;
  });
  ::close(fd);
  if (!result) out.clear();
  return result;
}

FileRead CopyFileBytes(const std::filesystem::path& from, const std::filesystem::path& to, std::uintmax_t maxBytes) {
  int in = -1;
  FileRead result = OpenBounded(from, maxBytes, FileLinks::Follow, in);
  if (!result) return result;
  // O_EXCL fails when anything exists at the target, so the unlink below is reached only after
  // this call created the file.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (out < 0) {
    ::close(in);
    return Refused(std::string("cannot be copied (") + std::strerror(errno) + ")");
  }
  result = ReadBounded(in, maxBytes, [out](const char* data, std::size_t n) {
    // A write may take fewer bytes than offered; at moves on by what was taken until the piece is
    // out.
    for (std::size_t at = 0; at < n;) {
      const ssize_t w = ::write(out, data + at, n - at);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      at += static_cast<std::size_t>(w);
    }
    return true;
  });
  ::close(in);
  // Close can report a write error that came late; an earlier reason is kept over it.
  if (::close(out) != 0 && result) result = Refused("cannot be written");
  if (!result) ::unlink(to.c_str());
  return result;
}

bool WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  // The rename would put a file of its own where the link was.
  if (struct stat link {}; ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return false;
  // Beside the target, so the rename stays within one folder; mkostemp fills in the X's in place
  // and creates the file for its owner only.
  std::string temp = path.string() + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // The file keeps the mode it had.
  struct stat st {};
  // The mask cuts the file type out of st_mode; without an earlier regular file the mode from
  // mkostemp stays.
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
  bool ok = true;
  for (std::size_t at = 0; ok && at < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure too, or the loop would never advance.
    ok = n > 0;
    if (ok) at += static_cast<std::size_t>(n);
  }
  // Closed before the rename, so an error reported here leaves the old file in place.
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

std::string MakePrivateTempFolder(const std::string& prefix) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return {};
  // mkdtemp replaces the X's in this string, so dir holds the final name afterwards.
  std::string dir = (base / (prefix + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
  return ::mkdtemp(dir.data()) ? dir : std::string();
}

}  // namespace lx
