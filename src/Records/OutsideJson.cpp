/*
 * Hands outside text to the platform's bounded parser and writes a log line when a bound, not bad
 * syntax, refused it.
 */
#include "Records/OutsideJson.h"

#include <string>

#include "basalt/RkDataJson.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "scrivo/KiroLog.h"

namespace rk_json {

bool Read(std::string_view utf8, Json::Value& root, const wchar_t* szFunction, bool* pNoReader) {
  std::string why;
  bool bBound = false;
  if (lx::plat::ParseOutsideJson(utf8, root, why, &bBound, pNoReader)) return true;
  if (bBound) {
    // szFunction must not be null here. The size counts bytes, not characters: "éé" in UTF-8 logs
    // as 4.
    const std::wstring line = L"[" + std::wstring(szFunction) + L"] JSON refused (" + std::to_wstring(utf8.size()) +
                              L" bytes): " + lx::Utf8ToWide(why);
    KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 2, "Records/OutsideJson", __LINE__, szFunction,
                         line.c_str());
  }
  return false;
}

}  // namespace rk_json
