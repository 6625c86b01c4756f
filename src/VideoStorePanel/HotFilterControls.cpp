#include "VideoStorePanel/HotFilterControls.h"

BOOL CHotFilterControls::CreateFrame(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID,
                                     int nColumnCount, int nFlag, IColumnPanelCallBack* pColumnCallBack,
                                     IChannelPageCallBack* pPageCallBack, int nStyle) {
  m_nStyle = nStyle;
  BindColumn(pModule, strChannelPageID, nColumnCount, -1, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}

void CHotFilterControls::SetChannelPageID(BSTR bstrChannelPageID) {
  m_strChannelPageID = bstrChannelPageID ? bstrChannelPageID : L"";
  SysFreeString(bstrChannelPageID);
}

void CHotFilterControls::OnSetButtonClick(int nIndex) {}

void CHotFilterControls::OnSetButtonClickByName(BSTR bstrName) {}
