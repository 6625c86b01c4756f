#pragma once
// The web engine reads its settings at start: a test program that runs it
// gets a throw-away HOME (with a download folder of its own) and the
// variables the test runner sets, also when it is run by hand. Register one per program:
//   ::testing::AddGlobalTestEnvironment(new lx::plat::testing::WebEngineTestEnvironment("web"));
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

namespace lx::plat::testing {

class WebEngineTestEnvironment : public ::testing::Environment {
 public:
  // name: the part of the temporary folder's name that says whose it is.
  explicit WebEngineTestEnvironment(std::string name) : m_name(std::move(name)) {}

  void SetUp() override {
    std::string tmpl = "/tmp/lumenfold-" + m_name + "-XXXXXX";
    if (const char* dir = ::mkdtemp(tmpl.data())) {
      m_home = dir;
      ::setenv("HOME", dir, 1);
      ::setenv("XDG_CACHE_HOME", (m_home + "/cache").c_str(), 1);
      ::setenv("XDG_DATA_HOME", (m_home + "/data").c_str(), 1);
      // A download folder of its own, where a download would go.
      const std::string config = m_home + "/config", downloads = m_home + "/Downloads";
      std::error_code ec;
      std::filesystem::create_directories(config, ec);
      std::filesystem::create_directories(downloads, ec);
      std::ofstream(config + "/user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"" << downloads << "\"\n";
      ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
      ::setenv("XDG_DOWNLOAD_DIR", downloads.c_str(), 1);
    }
    ::setenv("GTK_A11Y", "none", 0);
    ::setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 0);
    ::setenv("GSK_RENDERER", "cairo", 0);
    ::setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  }
  void TearDown() override {
    std::error_code ec;
    if (!m_home.empty()) std::filesystem::remove_all(m_home, ec);
  }

 private:
  std::string m_name;
  std::string m_home;
};

}  // namespace lx::plat::testing
