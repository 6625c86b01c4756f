#pragma once
// Helpers of the painting tests: colours, pixels, a 901 painter and the
// golden-picture comparison.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "PwTestSupport.h"
#include "pw/Pw.h"
#include "pw/PwCanvas.h"
#include "pw/PwPictures.h"
#include "pw/testing/PwGolden.h"

namespace pwtest {

inline void SetColor(IPwElement* e, DWORD argb) {
  CComPtr<IPwColorBrush> brush;
  Util::Pw::CreateObject(__uuidof(IPwColorBrush), __uuidof(IPwColorBrush), &brush);
  brush->SetColor(argb);
  e->SetBackground(brush);
}

// Premultiplied ARGB of one pixel (0 outside the surface or without one).
inline DWORD PixelAt(cairo_surface_t* s, LONG x, LONG y) {
  if (!s || x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s))
    return 0;
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + std::size_t(y) * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Runs a function on the canvas of every 901 the element hears.
class CPaintOnCanvas : public TDispatchStub<IPwMessageListener> {
 public:
  explicit CPaintOnCanvas(std::function<void(IPwCanvas*)> paint) : m_paint(std::move(paint)) {}
  HRESULT OnMessage(IPwElement*, tagBaseArg* a, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) override {
    if (a->uMsg == PwMsg::Paint && a->nParam1) m_paint(reinterpret_cast<IPwCanvas*>(a->nParam1));
    return S_OK;
  }
  HRESULT PreMessage(IPwElement*, tagBaseArg*, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) override { return S_OK; }

 private:
  std::function<void(IPwCanvas*)> m_paint;
};

// Compares with tests/<folder>/golden/<name>.png (pw/testing/PwGolden.h);
// actual and difference pictures go to build/test/test-output/golden.
inline lx::testing::GoldenResult CompareGolden(cairo_surface_t* actual, const std::string& folder,
                                               const std::string& name) {
  return lx::testing::CompareGolden(actual, std::string(LX_SOURCE_DIR) + "/tests/" + folder + "/golden/" + name + ".png",
                                    std::string(LX_BINARY_DIR) + "/test-output/golden");
}

}  // namespace pwtest
