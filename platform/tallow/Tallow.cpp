/*
 * Runs the resets of the module's parts one after another, so callers need a single call.
 */
#include "tallow/Tallow.h"

#include "tallow/ClientVersion.h"
#include "tallow/PortingAppBusiness.h"

namespace lx::plat {

void ResetTallow() {
  ResetConfig();
  ResetOpenMivo();
  ResetStatistic();
  ResetAdviseRecords();
  ResetCommandHub();
  ResetClientInfo();
  ResetPortingAppBusiness();
  ResetClientVersionFacts();
}

}  // namespace lx::plat
