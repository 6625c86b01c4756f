/*
 * Reads two client settings on demand and keeps no copy, so a changed setting shows at the next
 * call.
 */
#include "ledger/DeviceIdentity.h"

#include "ledger/Business.h"
#include "tallow/Config.h"

namespace business {

std::string GetZentic36() {
  const CString value = GetConfigString(lx::plat::kBusinessSection, L"Zentic36", L"", lx::plat::kConfigKindClient);
  std::string out;
  // Drops single characters, not the whole text: "aé1" becomes "a1".
  for (const wchar_t* p = value.GetString(); *p; ++p)
    if (*p > 0 && *p < 0x80) out += static_cast<char>(*p);
  return out;
}

BOOL IsYpMiniGameEnable() {
  return GetConfigInt(lx::plat::kBusinessSection, L"YpMiniGameEnable", 0, lx::plat::kConfigKindClient) != 0;
}

}  // namespace business
