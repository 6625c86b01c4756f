#pragma once
// The test fixture that brings up the platform: the virtual clock, clean
// client services, the host's dialogs and a capture of the log lines.
#include <gtest/gtest.h>

#include "basalt/UiLoop.h"
#include "tallow/testing/ClientServices.h"

namespace lx::plat::testing {

class PlatformFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    UiLoop::Instance().Reset(true);
    ResetClientServices();
    m_hMainDialog = CreateHostDialogs();
  }
  void TearDown() override {
    UiLoop::Instance().Reset(true);
    ResetClientServices();
  }

  HWND m_hMainDialog = nullptr;
  LogCapture m_log;
};

}  // namespace lx::plat::testing
