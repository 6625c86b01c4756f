#pragma once
// The layout a browser frame binds to in the tests: a window on the host's
// main dialog, a page in it and the named frame "BrowserFrame" (640 x 400).
#include <gtest/gtest.h>

#include "pw/Pw.h"

namespace lx::testing {

struct BrowserHostPage {
  CComPtr<IPwWindow> spWindow;
  CComPtr<IPwFrame> spPage;

  void Create(HWND hMainDialog) {
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &spWindow.p)));
    ASSERT_TRUE(SUCCEEDED(spWindow->Create(nullptr, nullptr)));
    ASSERT_TRUE(SUCCEEDED(spWindow->BindNativeWindow(hMainDialog)));
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &spPage.p)));
    ASSERT_TRUE(SUCCEEDED(spPage->Create(spWindow, nullptr)));
    spPage->SetSize(800, 600);
    CComPtr<IPwFrame> frame;
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &frame.p)));
    frame->SetName(L"BrowserFrame");
    frame->SetSize(640, 400);
    ASSERT_TRUE(SUCCEEDED(frame->Create(spPage, nullptr)));
    lx::plat::PwLayoutNow();
  }
  void Destroy() {
    if (spWindow) spWindow->Destroy();
  }
};

}  // namespace lx::testing
