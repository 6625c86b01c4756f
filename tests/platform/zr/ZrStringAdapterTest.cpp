/*
 * Checks a text holder built from a wide C string or a std::wstring: one test reads each text back
 * by length, as a CString and as raw characters, the other follows a text through copy assignment,
 * move assignment and move construction.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "zr/ZrStringAdapter.h"

namespace {

using UtilZr::Data::ZrStringAdapterProxy;

TEST(ZrStringAdapterTest, HoldsItsText) {
  struct Case {
    const char* what;
    const wchar_t* text;
    std::wstring expected;
  };
  const Case cases[] = {
      {"plain", L"tq_component", L"tq_component"},
      {"Chinese", L"精选", L"精选"},
      {"empty", L"", L""},
      {"null", nullptr, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // For the null case the holder must still give size 0 and a Data() that std::wstring can read,
    // which takes no null pointer.
    ZrStringAdapterProxy adapter(c.text);
    EXPECT_EQ(c.expected.size(), adapter.Size());
    EXPECT_EQ(CString(c.expected.c_str()), adapter.ToCString());
    EXPECT_EQ(c.expected, std::wstring(adapter.Data()));
  }
}

TEST(ZrStringAdapterTest, CopiesKeepTheirOwnTextAndAMoveEmptiesTheSource) {
  ZrStringAdapterProxy source(std::wstring(L"component"));
  ZrStringAdapterProxy copy;
  copy = source;
  source = ZrStringAdapterProxy(L"other");
  EXPECT_EQ(L"component", std::wstring(copy.Data()));
  EXPECT_EQ(L"other", std::wstring(source.Data()));

  ZrStringAdapterProxy moved;
  moved = std::move(copy);
  EXPECT_EQ(L"component", std::wstring(moved.Data()));
  EXPECT_EQ(0u, copy.Size());  // NOLINT(bugprone-use-after-move): a moved holder is empty
  ZrStringAdapterProxy built(std::move(moved));
  EXPECT_EQ(L"component", std::wstring(built.Data()));
  EXPECT_EQ(0u, moved.Size());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
