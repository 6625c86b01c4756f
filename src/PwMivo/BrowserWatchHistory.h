#pragma once
// The watch-history text a browser page asks for ("FindWatchHistory"). The
// host answers through the callback the video store panel publishes; the
// panel installs the query here, since the browsers sit below it.
#include <string>

namespace lx_mivo {

using WatchHistoryQuery = std::wstring (*)(const std::wstring& strText);
// Null removes the query.
void SetWatchHistoryQuery(WatchHistoryQuery pfnQuery);
// The host's answer for the page's text; empty without a query or answer.
std::wstring QueryWatchHistory(const std::wstring& strText);

}  // namespace lx_mivo
