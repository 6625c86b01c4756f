#pragma once
// The test fixture that brings up the platform: the virtual clock, clean
// client services, no published shared memory, the host's dialogs and a
// capture of the log lines.
#include <gtest/gtest.h>

#include "basalt/UiLoop.h"
#include "tallow/ElementReporter.h"
#include "tallow/testing/ClientServices.h"
#include "win/FileMapping.h"

namespace lx::plat::testing {

class PlatformFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    UiLoop::Instance().Reset(true);
    ResetClientServices();
    ResetSharedMemory();
    m_hMainDialog = CreateHostDialogs();
  }
  void TearDown() override {
    UiLoop::Instance().Reset(true);
    ResetClientServices();
    ResetSharedMemory();
  }

  // No test sees what an earlier one published under a mapping name (the
  // shared report instance), and the host's element reporter is attached
  // and empty again.
  static void ResetSharedMemory() {
    ResetFileMappingNames();
    SetHostElementReporterAttached(true);
    ClearElementReports();
  }

  HWND m_hMainDialog = nullptr;
  LogCapture m_log;
};

}  // namespace lx::plat::testing
