#pragma once
// Everything the host offers through its client-services module.
#include "tallow/CheckAdvise.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/MivoCommand.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"

namespace lx::plat {
// Clears every recorder and state of this module: configuration (back to
// memory), commands and their router, reports, advise records, the command
// object and the client states.
void ResetTallow();
}  // namespace lx::plat
