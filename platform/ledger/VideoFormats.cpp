/*
 * Maps a player type to a configuration key for its favourite format, and a format name to its
 * display text.
 */
#include "ledger/VideoFormats.h"

#include <string>

#include "tallow/Config.h"

namespace {

constexpr const wchar_t* kSection = L"VideoFormat";

// Type 2 gives "Favourite2".
std::wstring FavouriteKey(int nPlayerType) { return L"Favourite" + std::to_wstring(nPlayerType); }

}  // namespace

namespace business {

CString GetFavouriteFormat(int nPlayerType) {
  return GetConfigString(kSection, FavouriteKey(nPlayerType).c_str(), L"");
}

void SetFavouriteFormat(int nPlayerType, LPCWSTR szFormat) {
  // A null format is stored as "", which GetFavouriteFormat answers just like a value never saved.
  lx::plat::SetConfigValue(lx::plat::kConfigKindClient, kSection, FavouriteKey(nPlayerType), szFormat ? szFormat : L"");
}

CString GetVFormatChineseName(LPCWSTR szFormat) {
  static const struct {
    const wchar_t* name;
    const wchar_t* display;
  } kNames[] = {{L"sd", L"标清"}, {L"hd", L"高清"}, {L"shd", L"超清"}, {L"fhd", L"蓝光"}};
  // Null becomes "" and matches no name; the comparison is case-sensitive, so "HD" gives an empty
  // result.
  const std::wstring format = szFormat ? szFormat : L"";
  for (const auto& n : kNames) {
    if (format == n.name) return CString(n.display);
  }
  return CString();
}

}  // namespace business
