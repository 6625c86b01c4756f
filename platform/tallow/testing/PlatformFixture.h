#pragma once
// The test fixture that brings up the platform: every stand-in module back
// to its first state (the virtual clock, settings, recorders, published
// objects, the class registry as the modules left it), the host's report
// instance and dialogs, a data folder of the test process's own, and a
// capture of the log lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "basalt/PlatformResets.h"
#include "basalt/RkAssert.h"
#include "basalt/UiLoop.h"
#include "tallow/ElementReporter.h"
#include "tallow/testing/ClientServices.h"
#include "win/FileMapping.h"
#include "win/ShellFolder.h"
#include "com/Text.h"

namespace lx::plat::testing {

class PlatformFixture : public ::testing::Test {
 protected:
  // Tests of the window stand-in itself start without the host's dialogs.
  enum class HostDialogs { kMade, kNone };
  explicit PlatformFixture(HostDialogs dialogs = HostDialogs::kMade) : m_dialogs(dialogs) {}

  void SetUp() override {
    ResetPlatform();
    // An assertion no test asked for (none holds its own handler) fails the
    // test that ran into it: a failed module object or a broken check is no
    // quiet line on the output.
    m_oldAssertHandler = SetRkAssertHandler([this](const std::wstring& e, const std::wstring& f, int l) {
      std::lock_guard lock(m_assertLock);
      m_unexpectedAsserts.push_back(lx::WideToUtf8(e) + " (" + lx::WideToUtf8(f) + ":" + std::to_string(l) + ")");
      return 0;
    });
    // Test programs run side by side: none writes into the user's data
    // folder or into another program's files.
    std::error_code ec;
    std::filesystem::remove_all(AppDataFolder(), ec);
    SetAppDataFolder(AppDataFolder().string());
    // The client publishes its report instance before any plug-in asks, so
    // whatever the plug-in keeps of it across tests is the host's.
    PublishHostElementReporter();
    if (m_dialogs == HostDialogs::kMade) m_hMainDialog = CreateHostDialogs();
  }
  void TearDown() override {
    SetRkAssertHandler(std::move(m_oldAssertHandler));
    {
      std::lock_guard lock(m_assertLock);
      for (const std::string& a : m_unexpectedAsserts) ADD_FAILURE() << "assertion failed: " << a;
      m_unexpectedAsserts.clear();
    }
    ResetPlatform();
    std::error_code ec;
    std::filesystem::remove_all(AppDataFolder(), ec);
  }

  static std::filesystem::path AppDataFolder() {
    return std::filesystem::temp_directory_path() / ("lx-appdata-" + std::to_string(::getpid()));
  }

  HWND m_hMainDialog = nullptr;
  LogCapture m_log;

 private:
  HostDialogs m_dialogs;
  RkAssertHandler m_oldAssertHandler;
  std::mutex m_assertLock;  // checks may fail on a worker
  std::vector<std::string> m_unexpectedAsserts;
};

}  // namespace lx::plat::testing
