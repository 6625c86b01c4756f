#pragma once
// Golden pictures of the renderer's tests: a pixel differs when one of its
// channels differs by more than 8; more than 0.1 % of the pixels differing
// fails, and the actual picture and a difference picture (differing pixels
// red over a dim copy of the golden) are written to the output folder. With
// LUMENFOLD_UPDATE_GOLDEN=1 the golden file is rewritten instead.
#include <cairo.h>

#include <string>

namespace lx::testing {

struct GoldenResult {
  bool bOk = false;
  std::string strMessage;
};

// The one switch of every golden file of the tests: LUMENFOLD_UPDATE_GOLDEN=1
// rewrites them from what the code makes now.
bool UpdateGoldenRequested();

GoldenResult CompareGolden(cairo_surface_t* actual, const std::string& goldenFile, const std::string& outputDir);

}  // namespace lx::testing
