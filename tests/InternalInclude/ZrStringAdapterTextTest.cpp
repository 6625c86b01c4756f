#include <gtest/gtest.h>

#include <string>

#include "InternalInclude/ZrDataPlugin/ZrStringAdapterText.h"

namespace {

TEST(ZrStringAdapterTextTest, TheHoldersTextAsWideAndAsUtf8) {
  struct Case {
    const char* what;
    const wchar_t* text;
    std::wstring expected;
    std::string expectedUtf8;
  };
  const Case cases[] = {
      {"plain", L"tq_component", L"tq_component", "tq_component"},
      {"Chinese", L"精选", L"精选", "\xE7\xB2\xBE\xE9\x80\x89"},
      {"empty", L"", L"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const UtilZr::Data::ZrStringAdapterProxy adapter(c.text);
    EXPECT_EQ(c.expected, ZrStringToWString(adapter));
    EXPECT_EQ(c.expectedUtf8, ZrStringToUtf8(adapter));
  }
}

}  // namespace
