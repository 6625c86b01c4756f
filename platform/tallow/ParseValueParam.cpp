/*
 * Splits a text on a whole separator string in one left-to-right scan and appends to the caller's
 * vector without clearing it.
 */
#include "tallow/ParseValueParam.h"

void Kiro_ParseValueParamToVector(const std::wstring& text, std::vector<std::wstring>& out,
                                  const std::wstring& separator) {
  if (text.empty()) return;
  if (separator.empty()) {
    out.push_back(text);
    return;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t pos = text.find(separator, start);
    if (pos == std::wstring::npos) {
      out.push_back(text.substr(start));
      return;
    }
    out.push_back(text.substr(start, pos - start));
    // With ";" the text "a;;b" gives "a", "" and "b", and "a;" gives "a" and "".
    start = pos + separator.size();
  }
}
