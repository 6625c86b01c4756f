#include "scrivo/LoggedText.h"

namespace lx::plat {

std::wstring LoggedText(std::wstring_view text) {
  if (text.size() <= kLoggedTextChars) return std::wstring(text);
  return std::wstring(text.substr(0, kLoggedTextChars)) + L"...(" + std::to_wstring(text.size()) + L" characters)";
}

}  // namespace lx::plat
