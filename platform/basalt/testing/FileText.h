#pragma once
// The whole of a file as bytes, for tests that compare what was written or
// served; empty when the file cannot be read.
#include <fstream>
#include <sstream>
#include <string>

namespace lx::testing {

inline std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace lx::testing
