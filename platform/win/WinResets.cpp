// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "win/Collation.h"
#include "win/CommandLine.h"
#include "win/CrtRandom.h"
#include "win/FileMapping.h"
#include "win/LocalTime.h"
#include "win/Modules.h"
#include "win/Registry.h"
#include "win/ShellFolder.h"
#include "win/SystemInfo.h"
#include "win/UserName.h"
#include "win/Windows.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("win", [] {
  lx::plat::ResetWindows();
  lx::plat::ResetRegistry();
  lx::plat::ResetModules();
  lx::plat::ResetSystemInfo();
  lx::plat::ResetCrt();
  lx::plat::ResetFileMappingNames();
  lx::plat::SetCommandLine({});
  lx::plat::ClearLocalDate();
  lx::plat::SetUserDefaultLocale("");
  lx::plat::SetAppDataFolder("");
  lx::plat::SetProcessUserName(L"");
  lx::plat::SetCurrentProcessIdOverride(0);
});

}  // namespace
