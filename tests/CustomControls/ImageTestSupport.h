#pragma once
// Helpers of the picture elements' tests: a shown window to paint in,
// picture files made on the spot, pixels of what the window shows, the
// picture worker held still, and golden pictures.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <future>
#include <mutex>
#include <string>

#include <unistd.h>

#include "basalt/UiLoop.h"
#include "com/ComPtr.h"
#include "dromel/DromelDataManager.h"
#include "dromel/TaskPool.h"
#include "pw/Pw.h"
#include "pw/PwPaint.h"
#include "pw/testing/PwGolden.h"
#include "tallow/testing/PlatformFixture.h"

namespace imgtest {

// Writes a PNG of w x h whose pixel (x, y) is argb(x, y) (opaque colours
// unless the function says otherwise); answers the path.
// The folder is the process's own (test programs run side by side and write
// the same names) and goes with the process.
inline const std::filesystem::path& PictureFolder() {
  struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("lumenfold-image-tests-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder;
  return folder.path;
}

inline std::string WritePicture(const std::string& name, int w, int h,
                                const std::function<std::uint32_t(int, int)>& argb) {
  const std::filesystem::path& dir = PictureFolder();
  std::filesystem::create_directories(dir);
  const std::string path = (dir / name).string();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  auto* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = argb(x, y);
  cairo_surface_mark_dirty(s);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  return path;
}

inline std::string SolidPicture(const std::string& name, int w, int h, std::uint32_t argb) {
  return WritePicture(name, w, h, [argb](int, int) { return argb; });
}

// Four quarters: red top-left, green top-right, blue bottom-left, white bottom-right.
inline std::string QuartersPicture(const std::string& name, int w, int h) {
  return WritePicture(name, w, h, [w, h](int x, int y) -> std::uint32_t {
    const bool right = x >= w / 2, bottom = y >= h / 2;
    if (!right && !bottom) return 0xFFFF0000;
    if (right && !bottom) return 0xFF00FF00;
    if (!right) return 0xFF0000FF;
    return 0xFFFFFFFF;
  });
}

inline std::uint32_t PixelOf(cairo_surface_t* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s))
    return 0;
  cairo_surface_flush(s);
  return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                std::size_t(y) * cairo_image_surface_get_stride(s))[x];
}

// Holds every picture worker (thread kind 4) until Release: works posted
// meanwhile wait behind them.
class WorkerGate {
 public:
  WorkerGate() {
    std::shared_future<void> open = m_open.get_future().share();
    lx::plat::SetWorkerQueueThreads(DromelThread_Decode, kDromelDecodeThreads);
    for (int i = 0; i < kDromelDecodeThreads; ++i)
      lx::plat::PostToWorkerQueue(DromelThread_Decode, [open] { open.wait(); });
  }
  ~WorkerGate() { Release(); }
  void Release() {
    if (m_bReleased) return;
    m_bReleased = true;
    m_open.set_value();
  }

 private:
  std::promise<void> m_open;
  bool m_bReleased = false;
};

// Holds a mutex on another thread (a worker of kind 2) until Release, as a
// decode storing its result does.
class HeldElsewhere {
 public:
  explicit HeldElsewhere(std::recursive_mutex& mutex) {
    auto held = std::make_shared<std::promise<void>>();
    std::future<void> isHeld = held->get_future();
    std::shared_future<void> released = m_release.get_future().share();
    lx::plat::PostToWorkerQueue(DromelThread_Work, [&mutex, released, held] {
      std::lock_guard<std::recursive_mutex> lock(mutex);
      held->set_value();
      released.wait();
    });
    isHeld.wait();
  }
  ~HeldElsewhere() { Release(); }
  void Release() {
    if (m_bReleased) return;
    m_bReleased = true;
    m_release.set_value();
  }

 private:
  std::promise<void> m_release;
  bool m_bReleased = false;
};

// A shown window with a white frame "host" of w x h at (0, 0).
class PaintFixture : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    m_spWindow = MakeWindow(L"wnd", 320, 200);
    m_spHost = Frame(m_spWindow, L"host", RECT{0, 0, 320, 200});
  }
  void TearDown() override {
    lx::plat::WaitAllIdle();
    m_spHost.Release();
    if (m_spWindow) m_spWindow->Destroy();
    m_spWindow.Release();
    PlatformFixture::TearDown();
  }
  CComPtr<IPwWindow> MakeWindow(const wchar_t* name, LONG cx, LONG cy) {
    CComPtr<IPwWindow> w;
    Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &w);
    w->Create(nullptr, nullptr);
    w->SetName(name);
    w->SetSize(cx, cy);
    SetColor(w, 0xFFFFFFFF);
    w->ShowWindow(SW_SHOW);
    return w;
  }
  static void SetColor(IPwElement* e, DWORD argb) {
    CComPtr<IPwColorBrush> brush;
    Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &brush);
    brush->SetColor(argb);
    e->SetBackground(brush);
  }
  static CComPtr<IPwFrame> Frame(IPwElement* parent, const wchar_t* name, RECT rc) {
    CComPtr<IPwFrame> f;
    Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &f);
    f->Create(parent, nullptr);
    f->SetName(name);
    Place(f, rc);
    return f;
  }
  static void Place(IPwElement* e, RECT rc) {
    e->SetAnchor(L"TOPLEFT");
    e->SetPos(rc.left, rc.top);
    e->SetSize(rc.right - rc.left, rc.bottom - rc.top);
  }
  // Paints what is pending, lets every worker finish and their completions
  // run, and paints again.
  void Settle() {
    lx::plat::PwPaintPending();
    lx::plat::WaitAllIdle();
    lx::plat::PwPaintPending();
  }
  std::uint32_t At(int x, int y) { return PixelOf(lx::plat::PwWindowPicture(m_spWindow), x, y); }
  ::testing::AssertionResult Golden(IPwElement* window, const std::string& name) {
    lx::plat::PwPaintPending();
    const lx::testing::GoldenResult r =
        lx::testing::CompareGolden(lx::plat::PwWindowPicture(window),
                                   std::string(LX_SOURCE_DIR) + "/tests/CustomControls/golden/" + name + ".png",
                                   std::string(LX_BINARY_DIR) + "/test-output/golden");
    if (r.bOk) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << r.strMessage;
  }

  CComPtr<IPwWindow> m_spWindow;
  CComPtr<IPwFrame> m_spHost;
};

}  // namespace imgtest
