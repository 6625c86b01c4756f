// CChannelPage: the selection of a guess-chasing page. The top strip keeps
// the selected item for the cards that ask; the page hands the selection to
// the strip and to the first column of mode 65 and opens the modules of the
// chosen programme.
#include "ChannelData/ColumnModes.h"
#include "ChannelPages/ChannelPage.h"
#include "ChannelPages/ChannelPageInternal.h"
#include "ColumnPanel/ColumnPanel.h"
#include "FocusImages/TopGuessChaseControls.h"
#include "mivobase/MivoBase.h"

namespace {

CColumnPanel* FirstGuessChasingColumn(const std::map<std::wstring, CColumnPanel*>& columns) {
  for (const auto& entry : columns)
    if (entry.second && entry.second->GetColumnMode() == kColumnModeGuessChasing) return entry.second;
  return nullptr;
}

}  // namespace

void CChannelPage::SetGuessChaseSelectedIndex(int nIndex) {
  if (m_pTopGuessChaseControls) m_pTopGuessChaseControls->SetSelectedItem(nIndex);
  if (CColumnPanel* p = FirstGuessChasingColumn(m_mapColumnPanel)) p->SetBaseControlsSelectedIndex(nIndex);
}

int CChannelPage::GetTopGuessChaseSelectedItem() {
  return m_pTopGuessChaseControls ? m_pTopGuessChaseControls->GetSelectedItem() : -1;
}

void CChannelPage::SelectGuessChaseItem(int nIndex, int nFlag) {
  if (m_pTopGuessChaseControls) m_pTopGuessChaseControls->HighlightItem(nIndex, nFlag);
  if (CColumnPanel* p = FirstGuessChasingColumn(m_mapColumnPanel)) p->SelectBaseControlsItem(nIndex, nFlag);
}

void CChannelPage::OnGuessChaseItemClick(const CString& strParam, BOOL bTopStrip) {
  static const wchar_t* const kFn = L"CChannelPage::OnGuessChaseItemClick";
  PAGE_LOG(kFn, L"[%s] strParam=%s", kFn, strParam.GetString());
  // An empty parameter is refused (logged) by the request itself.
  RequestNewModuleByCid(SysAllocString(strParam.GetString()), bTopStrip);
}

CString CChannelPage::GetGuessChaseCid() {
  return m_strGuessChaseParam.m_str ? CString(m_strGuessChaseParam.m_str) : CString();
}

CString CChannelPage::_GetGuessChasingPageFirstCidOrLid(IRkData* pItem) {
  static const wchar_t* const kFn = L"CChannelPage::_GetGuessChasingPageFirstCidOrLid";
  if (!pItem) {
    PAGE_LOG(kFn, L"[%s]!spDataList", kFn);
    return CString();
  }
  const CString strCid = rk_record::Text(pItem, L"cid");
  CString strParam;
  if (!strCid.IsEmpty())
    strParam = fmt::format(L"cid={}", base::FormUrlEncode(strCid.GetString()).GetString()).c_str();
  PAGE_LOG(kFn, L"[%s] bstrParam=%s", kFn, strParam.GetString());
  m_strGuessChaseParam = strParam.GetString();
  return strParam;
}
