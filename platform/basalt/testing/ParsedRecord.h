#pragma once
// A data record read from JSON text, for tests that build their input as
// text; a text that does not parse fails the test with the reader's error.
#include <gtest/gtest.h>

#include <string>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "com/ComPtr.h"

namespace lx::testing {

inline CComPtr<IRkData> ParsedRecord(const std::string& json) {
  CComPtr<IRkData> sp;
  std::string error;
  EXPECT_EQ(lx::plat::ParseRkDataJson(json, &sp, &error), S_OK) << error << "\n" << json;
  return sp;
}

}  // namespace lx::testing
