/*
 * Reads the setting again on each call and hands its text on unparsed; a failed read gives an
 * empty string.
 */
#include "ledger/ChoicePreload.h"

#include "ledger/Business.h"
#include "tallow/Config.h"

namespace business {

std::wstring GetChoicePreloadParams() {
  std::wstring text;
  if (!lx::plat::GetConfigValue(lx::plat::kConfigKindClient, lx::plat::kBusinessSection, L"ChoicePreloadParams",
                                &text))
    return std::wstring();
  return text;
}

}  // namespace business
