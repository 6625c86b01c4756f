#pragma once
// The one golden-file comparison of the tests. A layout's dump is its built
// tree (the caller's dump) followed by every setting each of the named
// layouts applies, element by element, as written; so any change to a
// layout file changes its dump. With LUMENFOLD_UPDATE_GOLDEN=1 the file is
// written from the dump first.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "com/Text.h"
#include "pw/testing/PwGolden.h"
#include "pw/testing/PwTestDriver.h"
#include "UIElement.h"

namespace lx::testing {

// The settings part of the dump for one embedded layout; a layout that is
// not there fails the test.
inline std::string LayoutSettingsDump(std::wstring_view layoutName) {
  const lx::plat::PwLayoutDesc* pDesc = lx_meta::pw::FindEmbeddedLayout(layoutName);
  EXPECT_NE(pDesc, nullptr) << "no embedded layout " << lx::WideToUtf8(std::wstring(layoutName));
  return pDesc ? DumpLayoutSettings(*pDesc) : std::string();
}

inline void ExpectGoldenFile(const std::string& treeDump, const std::string& path,
                             std::initializer_list<std::wstring_view> layouts = {}) {
  std::string dump = treeDump;
  for (std::wstring_view name : layouts) dump += "\n" + LayoutSettingsDump(name);
  if (UpdateGoldenRequested()) std::ofstream(path, std::ios::binary) << dump;
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << path << " (run with LUMENFOLD_UPDATE_GOLDEN=1 to write it)";
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(dump, golden.str()) << path;
}

}  // namespace lx::testing
