#pragma once
// A path in the temporary folder that no other test process uses: tests run
// as parallel processes, one test each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace lx::testing {

inline std::string UniqueTempPath(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
  for (char& c : test)
    if (c == '/') c = '_';
  return ::testing::TempDir() + "lx_" + std::to_string(::getpid()) + "_" + test + "_" + name;
}

}  // namespace lx::testing
