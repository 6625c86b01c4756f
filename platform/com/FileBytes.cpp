#include "com/FileBytes.h"

#include <fstream>
#include <system_error>

namespace lx {

bool ReadFileBytes(const std::filesystem::path& path, std::string& out, std::uintmax_t maxBytes) {
  out.clear();
  // A folder opens as a stream too; it is no file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  // The size is checked before anything is allocated; the pieces are counted
  // too, for a file that grows while it is read.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > maxBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.reserve(static_cast<std::size_t>(size));
  char buf[16384];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    const auto n = static_cast<std::uintmax_t>(in.gcount());
    if (out.size() + n > maxBytes) {
      out.clear();
      return false;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  if (in.bad()) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace lx
