#include "Reports/StatReportParams.h"

#include "com/ComPtr.h"
#include "mivobase/MivoBase.h"
#include "tallow/Statistic.h"

std::wstring StatReportParams::GetFieldName(int field) {
  static const std::map<int, std::wstring> keys{
      {0, L"type"},   {1, L"id"},      {3, L"vtype"},   {5, L"ltime"},   {7, L"err"},    {8, L"count"},
      {9, L"url"},    {10, L"fail"},   {12, L"int_1"},  {13, L"int_2"},  {14, L"int_3"}, {15, L"int_4"},
      {16, L"int_5"}, {17, L"str_1"},  {18, L"str_2"},  {19, L"system_startup_src"},    {128, L"cmd"}};
  const auto it = keys.find(field);
  return it == keys.end() ? std::wstring() : it->second;
}

std::wstring& StatReportParams::ToQuery(std::wstring& out) const {
  out.clear();
  for (const auto& [field, value] : m_numbers) out += GetFieldName(field) + L"=" + std::to_wstring(value) + L"&";
  for (const auto& [field, value] : m_strings)
    out += GetFieldName(field) + L"=" + base::FormUrlEncode(value.c_str()).GetString() + L"&";
  if (!out.empty()) out.pop_back();
  return out;
}

void SendStatReport(LONG nType, const StatReportParams& params) {
  CComPtr<IStatistic> statistic;
  if (FAILED(GetStatisticInst(&statistic.p)) || !statistic) return;
  std::wstring query;
  params.ToQuery(query);
  CComBSTR text(query.c_str());
  statistic->SendStatistic(nType, text);
}
