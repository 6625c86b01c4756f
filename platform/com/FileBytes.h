#pragma once
// The one reader of a whole file.
#include <cstdint>
#include <filesystem>
#include <string>

namespace lx {

// Every byte of the regular file into out. False when it is missing, not a
// regular file, cannot be read or holds more than maxBytes (out is then empty).
bool ReadFileBytes(const std::filesystem::path& path, std::string& out, std::uintmax_t maxBytes = UINTMAX_MAX);

}  // namespace lx
