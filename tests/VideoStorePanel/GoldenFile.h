#pragma once
// Compares a tree dump with its golden file; with LX_UPDATE_GOLDEN set the
// file is written from the dump first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace lx::testing {

inline void ExpectGoldenFile(const std::string& dump, const std::string& path) {
  if (std::getenv("LX_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << dump;
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << path << " (run with LX_UPDATE_GOLDEN=1 to write it)";
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(dump, golden.str()) << path;
}

}  // namespace lx::testing
