#pragma once
// Performance reports of the business module and the switches behind them:
// the routine-performance report of the shown channel, the scrolling
// profile of a channel page, and the active player type. Every report and
// every profile query is recorded for tests.
//
// Values read: section "Business" of the client store (kind 0):
// "EnableScrollingProfile" (0) and "ScrollingProfileIntervalSeconds" (600),
// "ActivePlayerType" (0); the switch of GetToggleFromConfigJson is key
// "<group>.<name>" of section "Toggle" of the server store (kind 1).
#include <string>
#include <vector>

#include "com/Types.h"

namespace base {
class ProcessMetrics;
}

namespace business {

// Whether a scrolling profile may start at nNow (100 ns ticks of the system
// clock) when the last one started at nLastStart (0: never): the profile is
// switched on and the interval since the last start has passed.
BOOL IsEnableScrollingProfile(ULONGLONG nNow, ULONGLONG nLastStart);
void ReportPageScrollingPerformance(const std::wstring& strChannel, int nFrameRate, BOOL bListOptimize,
                                    LONG nDirect2DLevel, BOOL bFlag1, int nWidth, int nHeight, BOOL bFlag2);
void ReportPageRoutinePerformance(base::ProcessMetrics& metrics, const std::wstring& strChannel);
// 0 when no player plays; otherwise the kind of the player that does.
int GetActivePlayerType();
BOOL GetToggleFromConfigJson(LPCWSTR szGroup, LPCWSTR szName);

}  // namespace business

namespace lx::plat {

// "ReportPageScrollingPerformance tv fps=60 opt=1 d2d=0 0 1200x800 0",
// "ReportPageRoutinePerformance tv", "IsEnableScrollingProfile 1".
std::vector<std::wstring> PerformanceReportCalls();
void ResetPerformanceReports();  // also done by every reset of the UI loop

}  // namespace lx::plat
