#include "tallow/Tallow.h"

namespace lx::plat {

void ResetTallow() {
  ResetConfig();
  ResetOpenMivo();
  ResetStatistic();
  ResetAdviseRecords();
  ResetCommandHub();
  ResetClientInfo();
}

}  // namespace lx::plat
