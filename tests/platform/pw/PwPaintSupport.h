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

struct GoldenResult {
  bool bOk = false;
  std::string strMessage;
};

// Compares a picture with tests/<folder>/golden/<name>.png: a pixel differs
// when one of its channels differs by more than 8; more than 0.1 % of the
// pixels differing fails, and the actual picture and a difference picture
// (differing pixels red) go to the test output folder. With
// LUMENFOLD_UPDATE_GOLDEN=1 the golden is rewritten instead.
GoldenResult CompareGolden(cairo_surface_t* actual, const std::string& folder, const std::string& name);

}  // namespace pwtest
