#include "ChannelPages/RankPageBackground.h"

#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "Include/ChannelDataLookups.h"

bool IsChannelShowRankPageBg(const CString& strChannelPageID) {
  IRkData* pList = GetChannelListData();
  if (!pList || strChannelPageID.IsEmpty()) return false;
  CComPtr<IRkData> spChannel;
  pList->GetChild(strChannelPageID.GetString(), FALSE, &spChannel);
  CComBSTR bstr;
  if (spChannel) spChannel->GetString(L"showRankPageBg", &bstr, L"");
  return bstr.m_str && std::wstring(bstr.m_str) == L"1";
}
