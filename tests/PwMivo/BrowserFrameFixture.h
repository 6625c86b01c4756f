#pragma once
// The base browser tests' place: the one browser page of the tests with no
// frame of its own (the wrapper takes the 800x600 page), and the engine under
// test as the parameter (true for WebView2).
#include <gtest/gtest.h>

#include <memory>

#include "Browser/BrowserPageFixture.h"
#include "PwMivo/MivoBaseBrowserWrapper.h"

class BrowserFrameFixture : public lx::testing::BrowserPageFixture, public ::testing::WithParamInterface<bool> {
 protected:
  BrowserFrameFixture() : BrowserPageFixture({{800, 600}, nullptr, {0, 0}}) {}
  void ReleaseBrowsers() override { m_wrapper.reset(); }

  bool WebView2() const { return GetParam(); }

  std::unique_ptr<MivoBaseBrowserWrapper> m_wrapper;
};

inline std::string EngineName(const ::testing::TestParamInfo<bool>& i) { return i.param ? "WebView2" : "Webkit"; }
