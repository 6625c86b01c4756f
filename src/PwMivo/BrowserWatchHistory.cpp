/*
 * Keeps one function pointer for the module and hands page texts to it; without one the answer is
 * empty.
 */
#include "PwMivo/BrowserWatchHistory.h"

namespace lx_mivo {
namespace {
WatchHistoryQuery g_pfnQuery = nullptr;
}  // namespace

void SetWatchHistoryQuery(WatchHistoryQuery pfnQuery) { g_pfnQuery = pfnQuery; }

std::wstring QueryWatchHistory(const std::wstring& strText) { return g_pfnQuery ? g_pfnQuery(strText) : L""; }

}  // namespace lx_mivo
