#pragma once
// The one reader of a whole file.
#include <cstdint>
#include <filesystem>
#include <string>

namespace lx {

// What a file may hold at most to be read whole, unless the reader says less.
inline constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(64) << 20;

struct FileRead {
  enum Status { Read, Missing, Refused } status = Missing;
  std::string why;  // when not read: "no such file", "not a regular file", "larger than N bytes", ...
  explicit operator bool() const { return status == Read; }
};

// Whether a symbolic link at the path is read through or refused ("a
// symbolic link"); a refused link is never opened.
enum class FileLinks { Follow, Refuse };

// Every byte of the regular file into out. A FIFO, a device or a folder is
// refused without waiting on it, and so is a file of more than maxBytes,
// before anything of it is read (out is then empty).
FileRead ReadFileBytes(const std::filesystem::path& path, std::string& out, std::uintmax_t maxBytes = kMaxFileBytes,
                       FileLinks links = FileLinks::Follow);

// Copies the regular file from into a new file to (this user's only, never
// over what is there). Refused as ReadFileBytes refuses, checked before a
// byte is copied, and when the file grows past maxBytes meanwhile: nothing
// is then left at to.
FileRead CopyFileBytes(const std::filesystem::path& from, const std::filesystem::path& to, std::uintmax_t maxBytes);

// A file below dir that may be missing (relative: "theater/hall.tsv"): 1
// with its bytes, 0 when it is not there, -1 with "relative: why" in *error
// when it cannot be read.
int ReadOptionalFile(const std::filesystem::path& dir, const std::string& relative, std::string& out,
                     std::string* error);

// Writes bytes as the whole file at path: a new file beside it, renamed over
// it once every byte is written, so a reader never sees half of it. A
// symbolic link at path is refused (false), never replaced.
bool WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// A new folder under the temporary folder named PREFIX-PID-XXXXXX, of a
// unique name nothing else had and readable by this user only; empty when
// none can be made.
std::string MakePrivateTempFolder(const std::string& prefix);

}  // namespace lx
