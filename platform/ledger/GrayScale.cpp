/*
 * Turns a numeric client setting into exactly TRUE or FALSE; a value of 2 gives TRUE.
 */
#include "ledger/GrayScale.h"

#include "ledger/Business.h"
#include "tallow/Config.h"

namespace business {

BOOL IsEnablePartionGrayScale() {
  return GetConfigInt(lx::plat::kBusinessSection, L"EnablePartionGrayScale", 0, lx::plat::kConfigKindClient) != 0
             ? TRUE
             : FALSE;
}

}  // namespace business
