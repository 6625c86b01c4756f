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

// Every byte of the regular file into out. A FIFO, a device or a folder is
// refused without waiting on it, and so is a file of more than maxBytes,
// before anything of it is read (out is then empty).
FileRead ReadFileBytes(const std::filesystem::path& path, std::string& out, std::uintmax_t maxBytes = kMaxFileBytes);

// A file below dir that may be missing (relative: "theater/hall.tsv"): 1
// with its bytes, 0 when it is not there, -1 with "relative: why" in *error
// when it cannot be read.
int ReadOptionalFile(const std::filesystem::path& dir, const std::string& relative, std::string& out,
                     std::string* error);

// Writes bytes as the whole file at path: a new file beside it, renamed over
// it once every byte is written, so a reader never sees half of it.
bool WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace lx
