/*
 * Builds the feedback and report command texts; null ids are treated as empty.
 */
#include "Include/MoreWnd.h"

#include "mivobase/MivoBase.h"

namespace {
std::wstring Encode(const wchar_t* szText) { return std::wstring(base::FormUrlEncode(szText ? szText : L"")); }
}  // namespace

std::wstring MakeMoreWndFeedbackCommand(bool bInPlayer, const wchar_t* szVid, const wchar_t* szPid) {
  std::wstring cmd = bInPlayer ? L"mivo://repaircomplain/parent=player&vid=" : L"mivo://repaircomplain/vid=";
  return cmd + Encode(szVid) + L"&pid=" + Encode(szPid);
}

// The id is encoded twice, once inside the report command and again with the whole of it: "a&b"
// becomes "a%26b" and then "a%2526b". The login step's decoding thus leaves the inner command
// intact.
std::wstring MakeMoreWndReportCommand(bool bInPlayer, const wchar_t* szVid) {
  const std::wstring report = L"mivo://report/reportType=1&id=" + Encode(szVid);
  std::wstring cmd = bInPlayer ? L"mivo://sso/login=1&parent=player&redirect=" : L"mivo://sso/login=1&redirect=";
  return cmd + Encode(report.c_str());
}
