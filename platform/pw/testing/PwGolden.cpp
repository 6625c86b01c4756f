/*
 * Compares a cairo picture with a stored PNG, or replaces that PNG when the environment asks for
 * it. CompareGolden first handles a null picture and the rewrite mode, then loads the golden file,
 * checks its size and walks both pixel buffers. Failures after loading go through one lambda that
 * saves the actual picture and puts its path into the message. Surfaces made here are released
 * before the function returns; the caller keeps ownership of actual.
 */
#include "pw/testing/PwGolden.h"

#include <cstdlib>
#include <filesystem>

#include "pw/PwPictures.h"

namespace lx::testing {
namespace {

namespace fs = std::filesystem;

fs::path OutputFolder(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir;
}

int Channel(std::uint32_t v, int shift) { return int((v >> shift) & 0xFF); }

// The stride is in bytes and can exceed four times the width, so the row address is worked out in
// bytes before x counts 32-bit pixels.
std::uint32_t PixelAt(cairo_surface_t* s, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(s) + std::size_t(y) * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace

bool UpdateGoldenRequested() {
  const char* update = std::getenv("LUMENFOLD_UPDATE_GOLDEN");
  return update && std::string(update) == "1";
}

GoldenResult CompareGolden(cairo_surface_t* actual, const std::string& goldenFile, const std::string& outputDir) {
  GoldenResult result;
  if (!actual) {
    result.strMessage = "no picture";
    return result;
  }
  const fs::path golden = goldenFile;
  const std::string name = golden.stem().string();
  if (UpdateGoldenRequested()) {
    std::error_code ec;
    fs::create_directories(golden.parent_path(), ec);
    result.bOk = lx::plat::PwWritePng(actual, golden.string());
    result.strMessage = "rewrote " + golden.string();
    return result;
  }
  cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
  const auto fail = [&](const std::string& why) {
    const fs::path dir = OutputFolder(outputDir);
    lx::plat::PwWritePng(actual, (dir / (name + ".actual.png")).string());
    result.strMessage = why + " (actual: " + (dir / (name + ".actual.png")).string() + ")";
    return result;
  };
  // Cairo returns an error surface rather than null for a missing or unreadable file, so the
  // status decides, and that surface is still destroyed.
  if (cairo_surface_status(expected) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(expected);
    return fail("no golden picture " + golden.string());
  }
  const int w = cairo_image_surface_get_width(actual), h = cairo_image_surface_get_height(actual);
  if (cairo_image_surface_get_width(expected) != w || cairo_image_surface_get_height(expected) != h) {
    cairo_surface_destroy(expected);
    return fail("size differs from " + golden.string());
  }
  cairo_surface_t* diff = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Both buffers are read directly below, so pending cairo drawing must land in memory first.
  cairo_surface_flush(actual);
  cairo_surface_flush(expected);
  long differing = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint32_t a = PixelAt(actual, x, y), e = PixelAt(expected, x, y);
      bool bDiffers = false;
      for (int shift : {0, 8, 16, 24}) bDiffers = bDiffers || std::abs(Channel(a, shift) - Channel(e, shift)) > 8;
      auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(diff) + std::size_t(y) * cairo_image_surface_get_stride(diff));
      // Differences red, the rest a faint copy of the expected picture.
      row[x] = bDiffers ? 0xFFFF0000u : (0xFF000000u | (((e >> 2) & 0x3F3F3F)));
      if (bDiffers) ++differing;
    }
  }
  // The pixels were written without cairo's drawing calls; this tells it to take them up before
  // the PNG is made.
  cairo_surface_mark_dirty(diff);
  cairo_surface_destroy(expected);
  // In a 100x100 picture 10 differing pixels give 0.001 and pass; 11 fail.
  const double share = double(differing) / (double(w) * h);
  if (share > 0.001) {
    const fs::path dir = OutputFolder(outputDir);
    lx::plat::PwWritePng(diff, (dir / (name + ".diff.png")).string());
    cairo_surface_destroy(diff);
    return fail(std::to_string(differing) + " of " + std::to_string(long(w) * h) + " pixels differ from " +
                golden.string() + " (difference: " + (dir / (name + ".diff.png")).string() + ")");
  }
  cairo_surface_destroy(diff);
  result.bOk = true;
  return result;
}

}  // namespace lx::testing
