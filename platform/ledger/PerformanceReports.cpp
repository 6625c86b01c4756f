/*
 * Decides whether a scrolling profile may start and writes reports as text lines into one
 * in-memory list. Switches are read from the configuration at each call, so changes apply at once.
 * The list has no lock of its own, so calls that touch it have to be kept from overlapping.
 */
#include "ledger/PerformanceReports.h"

#include <algorithm>

#include "basalt/UiLoop.h"
#include "ledger/Business.h"
#include "tallow/Config.h"

namespace {

std::vector<std::wstring> g_calls;

// The comma expression exists for its side effect: initialising this constant registers the hook
// before any reset can be expected to clear the list.
const bool g_resetHooked =
    (lx::plat::UiLoop::Instance().AddResetHook([] { lx::plat::ResetPerformanceReports(); }), true);

int ReadBusinessInt(LPCWSTR szKey, int nDefault) {
  return GetConfigInt(lx::plat::kBusinessSection, szKey, nDefault, lx::plat::kConfigKindClient);
}

}  // namespace

namespace business {

// With the default 600 seconds the interval is 6,000,000,000 ticks, more than 32 bits hold. A last
// start 5,999,999,999 ticks ago is refused, one tick more is allowed. A negative setting is raised
// to 0, which lets every query pass while profiling is switched on, and a last start of 0 skips
// the interval test.
BOOL IsEnableScrollingProfile(ULONGLONG nNow, ULONGLONG nLastStart) {
  BOOL bEnable = ReadBusinessInt(L"EnableScrollingProfile", 0) != 0 ? TRUE : FALSE;
  if (bEnable && nLastStart != 0) {
    // In 64 bits: seconds to 100 ns ticks.
    const ULONGLONG nInterval =
        static_cast<ULONGLONG>(std::max(ReadBusinessInt(L"ScrollingProfileIntervalSeconds", 600), 0)) * 10000000ULL;
    // A clock that went back (a new session) allows a profile.
    bEnable = nNow < nLastStart || nNow - nLastStart >= nInterval ? TRUE : FALSE;
  }
  // Refused queries are recorded too, with 0 at the end.
  g_calls.push_back(L"IsEnableScrollingProfile " + std::to_wstring(bEnable));
  return bEnable;
}

void ReportPageScrollingPerformance(const std::wstring& strChannel, int nFrameRate, BOOL bListOptimize,
                                    LONG nDirect2DLevel, BOOL bFlag1, int nWidth, int nHeight, BOOL bFlag2) {
  g_calls.push_back(L"ReportPageScrollingPerformance " + strChannel + L" fps=" + std::to_wstring(nFrameRate) +
                    L" opt=" + std::to_wstring(bListOptimize) + L" d2d=" + std::to_wstring(nDirect2DLevel) + L" " +
                    std::to_wstring(bFlag1) + L" " + std::to_wstring(nWidth) + L"x" + std::to_wstring(nHeight) +
                    L" " + std::to_wstring(bFlag2));
}

void ReportPageRoutinePerformance(base::ProcessMetrics&, const std::wstring& strChannel) {
  g_calls.push_back(L"ReportPageRoutinePerformance " + strChannel);
}

int GetActivePlayerType() { return ReadBusinessInt(L"ActivePlayerType", 0); }

BOOL GetToggleFromConfigJson(LPCWSTR szGroup, LPCWSTR szName) {
  if (!szGroup || !szName) return FALSE;
  // Group "a" and name "b" look up the toggle "a.b"; a toggle that is not configured falls back to
  // FALSE.
  std::wstring key = std::wstring(szGroup) + L"." + szName;
  return GetToggle(key.c_str(), FALSE);
}

}  // namespace business

namespace lx::plat {

std::vector<std::wstring> PerformanceReportCalls() { return g_calls; }
void ResetPerformanceReports() { g_calls.clear(); }

}  // namespace lx::plat
