/*
 * Turns GUIDs into text and back, leaving the parsing to the header's ParseGuid, which also
 * accepts text without braces.
 */
#include "com/Guid.h"

#include <cstdio>

namespace lx::com {

bool GuidFromString(const std::wstring& text, GUID& out) { return ParseGuid(text.c_str(), text.size(), out); }

std::wstring GuidToString(const GUID& g) {
  // The form takes 38 characters and a terminator.
  char buf[64];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3, g.Data4[0],
                g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return std::wstring(buf, buf + std::char_traits<char>::length(buf));
}

}  // namespace lx::com
