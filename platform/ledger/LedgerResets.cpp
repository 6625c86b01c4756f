// What this module holds goes back to its first state on every reset of the
// platform.
#include "basalt/PlatformResets.h"
#include "ledger/CommonInfo.h"
#include "ledger/CurrentVideoIds.h"
#include "ledger/HttpCgiRequestStatus.h"
#include "ledger/NativePage.h"
#include "ledger/PerformanceReports.h"
#include "ledger/PlayerWindows.h"
#include "ledger/PopupWindows.h"
#include "ledger/TopWindows.h"
#include "ledger/WebBrowserServices.h"

namespace {

const bool g_platformReset = lx::plat::AddPlatformReset("ledger", [] {
  lx::plat::ResetCommonInfo();
  lx::plat::ResetCurrentVideoIds();
  lx::plat::ResetPerformanceReports();
  lx::plat::ResetPlayerWindows();
  lx::plat::ResetPopupWindows();
  lx::plat::ResetTopWindows();
  lx::plat::ResetWebBrowserServices();
  lx::plat::SetOxBundleRoot(L"");
  lx::plat::ClearCgiHttpRequestStatusReports();
});

}  // namespace
