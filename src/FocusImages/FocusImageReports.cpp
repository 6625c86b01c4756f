#include "FocusImages/FocusImageReports.h"

#include <cstdint>

#include "Include/SharedReportInstance.h"

CString FocusPosterIdentity(const void* pElement, const FocusPosterInfo& info) {
  CString strIdentity;
  strIdentity.Format(L"%llu|%s|%s|%d", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pElement)),
                     info.strChannelPageID.GetString(), info.strModule.GetString(), info.nItemIndex);
  return strIdentity;
}

void ReportFocusPosterElement(IPwElement* pElement, const FocusPosterInfo& info, bool bTitle) {
  if (!pElement) return;
  static SharedReportInstance* s_pInstance = nullptr;
  IElementReporter* pReporter = GetSharedElementReporter(s_pInstance);
  if (!pReporter) return;
  pReporter->SetElementId(pElement, CComBSTR(L"poster"));
  pReporter->SetElementSwitch(pElement, 1);
  if (bTitle) {
    pReporter->SetElementMode(pElement, 1);
  } else {
    pReporter->SetElementMode(pElement, 3);
    pReporter->SetElementRootMode(pElement, 2);
  }
  CString strIndex;
  strIndex.Format(L"%d", info.nItemIndex);
  const std::pair<const wchar_t*, CString> kParams[] = {
      {L"pgid", L"page_home_channel"}, {L"ztid", info.strChannelPageID}, {L"mod_id", info.strModule},
      {L"mod_title", info.strModule},  {L"mod_idx", L"0"},               {L"item_idx", strIndex},
      {L"item_title", info.strItemTitle},
  };
  for (const auto& p : kParams) pReporter->SetElementParam(pElement, CComBSTR(p.first), CComBSTR(p.second.GetString()));
  pReporter->SetElementIdentity(pElement, CComBSTR(FocusPosterIdentity(pElement, info).GetString()));
  const std::pair<const wchar_t*, CString> kIds[] = {{L"cid", info.strCid}, {L"vid", info.strVid}, {L"lid", info.strLid}};
  for (const auto& p : kIds) pReporter->SetElementParam(pElement, CComBSTR(p.first), CComBSTR(p.second.GetString()));
}
