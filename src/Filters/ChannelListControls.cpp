#include "Filters/ChannelListControls.h"

BOOL CChannelListControls::Create(IPwElement* pParent, const CString& strChannelPageID, const CString& strText) {
  m_strText = strText;
  BindColumn(nullptr, strChannelPageID, m_nColumnCount, -1, m_pChannelPageCallBack, m_pColumnPanelCallBack, nullptr);
  return CreateContentFrame(pParent);
}
