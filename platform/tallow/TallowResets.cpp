// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "tallow/ClientFacts.h"
#include "tallow/ElementReporter.h"
#include "tallow/PlayerInfo.h"
#include "tallow/ReportIdentity.h"
#include "tallow/Tallow.h"
#include "tallow/UrlParams.h"
#include "tallow/VideoStoreCommonHelper.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("tallow", [] {
  lx::plat::ResetTallow();
  lx::plat::ResetClientFacts();
  lx::plat::ResetUrlParams();
  lx::plat::ResetReportIdentity();
  lx::plat::SetHostElementReporterAttached(true);
  lx::plat::ClearElementReports();
  lx::plat::ResetClientFacts();
  lx::plat::SetTrackingIdentity({});
  lx::plat::SetMainPlayerVideo({});
  CVideoStoreCommonHelper::GetInstance()->Reset();
});

}  // namespace
