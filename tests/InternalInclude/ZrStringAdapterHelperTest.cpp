#include "InternalInclude/ZrDataPlugin/ZrStringAdapterHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZrStringAdapterHelper, WideAndUtf8Texts) {
  struct Case {
    std::wstring text;
    std::string utf8;
  };
  const Case cases[] = {
      {L"", ""},
      {L"tv", "tv"},
      {L"追剧", "\xE8\xBF\xBD\xE5\x89\xA7"},
      {std::wstring(L"a\0b", 3), std::string("a\0b", 3)},  // the whole text, not up to a null
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    const UtilZr::Data::ZrStringAdapterProxy adapter(c.text);
    EXPECT_EQ(ZrStringToWString(adapter), c.text);
    EXPECT_EQ(ZrStringToUtf8(adapter), c.utf8);
  }
  EXPECT_EQ(ZrStringToWString(UtilZr::Data::ZrStringAdapterProxy(static_cast<const wchar_t*>(nullptr))), L"");
}

}  // namespace
