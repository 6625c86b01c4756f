#include "scrivo/LoggedText.h"

#include <gtest/gtest.h>

#include <string>

#include "com/Text.h"

namespace {

// A text up to the bound goes whole; a longer one keeps its start and tells its length.
TEST(LoggedText, KeepsTheStartOfALongTextAndItsLength) {
  const std::size_t n = lx::plat::kLoggedTextChars;
  struct Case {
    std::wstring text;
    std::wstring logged;
  } cases[] = {
      {L"", L""},
      {L"mivo://sso/videoid=v1", L"mivo://sso/videoid=v1"},
      {std::wstring(n, L'x'), std::wstring(n, L'x')},
      {std::wstring(n + 1, L'x'), std::wstring(n, L'x') + L"...(" + std::to_wstring(n + 1) + L" characters)"},
      {std::wstring(n, L'链') + std::wstring(1u << 20, L'y'),
       std::wstring(n, L'链') + L"...(" + std::to_wstring(n + (1u << 20)) + L" characters)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    EXPECT_EQ(c.logged, lx::plat::LoggedText(c.text));
  }
}

}  // namespace
