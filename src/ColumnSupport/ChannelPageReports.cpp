#include "ColumnSupport/ChannelPageReports.h"

#include <map>
#include <string>

#include "basalt/RkData.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "Reports/SharedReportInstance.h"
#include "mivobase/MivoBase.h"
#include "tallow/Statistic.h"

namespace {

std::map<std::wstring, std::list<CString>>& SplitCache() {
  static std::map<std::wstring, std::list<CString>> s_cache;
  return s_cache;
}

}  // namespace

void SplitTextCached(const CString& strText, const CString& strSeparator, std::list<CString>& out) {
  const std::wstring key = std::wstring(strText.GetString()) + L"_" + strSeparator.GetString();
  auto& cache = SplitCache();
  auto it = cache.find(key);
  if (it != cache.end()) {
    out = it->second;
    return;
  }
  out.clear();
  const std::wstring sep = strSeparator.GetString();
  if (sep.empty()) {
    out.push_back(strText);
  } else {
    const std::wstring text = std::wstring(strText.GetString()) + sep;
    std::wstring::size_type pos = 0;
    while (pos < text.size()) {
      const std::wstring::size_type next = text.find(sep, pos);
      if (next == std::wstring::npos) break;
      out.push_back(CString(text.substr(pos, next - pos).c_str()));
      pos = next + sep.size();
    }
  }
  cache[key] = out;
}

void AppendItemReport(IRkData* pItem, CString& strReport) {
  if (!pItem) return;
  CComBSTR bstrReport;
  pItem->GetString(L"item_report", &bstrReport, L"");
  if (!bstrReport.m_str || !*bstrReport.m_str) return;
  std::list<CString> pieces;
  SplitTextCached(CString(bstrReport.m_str), L"|", pieces);
  for (const CString& piece : pieces) {
    const std::wstring text = piece.GetString();
    const std::wstring::size_type colon = text.find(L':');
    if (colon == std::wstring::npos) continue;
    const std::wstring key = text.substr(0, colon), value = text.substr(colon + 1);
    if (key.empty() || value.empty()) continue;
    // Both halves come from the server: encoded, they cannot add parameters.
    strReport += L"&";
    strReport += base::FormUrlEncode(key.c_str());
    strReport += L"=";
    strReport += base::FormUrlEncode(value.c_str());
  }
}

void ReportPageLoadTime(const CString& strPageId, int nLoadTimeMs, int nLoadCount, int nExtra) {
  if (strPageId.IsEmpty()) return;
  CComPtr<IStatistic> spStatistic;
  if (FAILED(GetStatisticInst(&spStatistic)) || !spStatistic) return;
  CString strQuery;
  strQuery.Format(L"int_1=%u&int_2=%u&int_3=%u&cmd=%u&str_1=%s&", static_cast<unsigned>(nLoadTimeMs),
                  static_cast<unsigned>(nLoadCount), static_cast<unsigned>(nExtra), 277u,
                  base::FormUrlEncode(strPageId.GetString()).GetString());
  CComBSTR bstrQuery(strQuery.GetString());
  spStatistic->SendStatistic(5, bstrQuery);
}
