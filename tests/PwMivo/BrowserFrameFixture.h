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

  // The page the next browser is given. The webkit browser's Destroy takes
  // down the frame it was given (the WebView2 browser's only lets it go):
  // the browser made before goes first, and a page it took down is made
  // again as the fixture made it, with m_rcPageMargin.
  IPwFrame* PageForBrowser() {
    m_wrapper.reset();
    CComPtr<IPwElement> spParent;
    if (m_spPage) m_spPage->GetParent(&spParent);
    if (spParent) return m_spPage;
    m_spPage.Release();
    EXPECT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spPage.p)));
    if (!m_spPage) return nullptr;
    EXPECT_TRUE(SUCCEEDED(m_spPage->Create(m_spWindow, nullptr)));
    m_spPage->SetSize(m_shape.page.cx, m_shape.page.cy);
    m_spPage->SetMargin(m_rcPageMargin.left, m_rcPageMargin.top, m_rcPageMargin.right, m_rcPageMargin.bottom);
    lx::plat::PwLayoutNow();
    return m_spPage;
  }

  std::unique_ptr<MivoBaseBrowserWrapper> m_wrapper;
  RECT m_rcPageMargin{};
};

inline std::string EngineName(const ::testing::TestParamInfo<bool>& i) { return i.param ? "WebView2" : "Webkit"; }
