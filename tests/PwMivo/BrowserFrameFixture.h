#pragma once
// The platform with the host's main dialog, a window element bound to it and
// an 800x600 frame in it, on the scripted web engine: where the base
// browser tests put one browser of the engine under test (the parameter:
// true for WebView2).
#include <gtest/gtest.h>

#include <memory>

#include "PwMivo/MivoBaseBrowserWrapper.h"
#include "pw/Pw.h"
#include "pw/testing/PwScriptedWebEngine.h"
#include "tallow/testing/PlatformFixture.h"

class BrowserFrameFixture : public lx::plat::testing::PlatformFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    lx::plat::PwReset();
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &m_spWindow.p)));
    ASSERT_TRUE(SUCCEEDED(m_spWindow->Create(nullptr, nullptr)));
    ASSERT_TRUE(SUCCEEDED(m_spWindow->BindNativeWindow(m_hMainDialog)));
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spFrame.p)));
    ASSERT_TRUE(SUCCEEDED(m_spFrame->Create(m_spWindow, nullptr)));
    m_spFrame->SetSize(800, 600);
  }
  void TearDown() override {
    m_wrapper.reset();
    if (m_spWindow) m_spWindow->Destroy();
    PlatformFixture::TearDown();
  }

  bool WebView2() const { return GetParam(); }

  lx::plat::testing::ScopedScriptedWebEngine m_engine;
  CComPtr<IPwWindow> m_spWindow;
  CComPtr<IPwFrame> m_spFrame;
  std::unique_ptr<MivoBaseBrowserWrapper> m_wrapper;
};

inline std::string EngineName(const ::testing::TestParamInfo<bool>& i) { return i.param ? "WebView2" : "Webkit"; }
