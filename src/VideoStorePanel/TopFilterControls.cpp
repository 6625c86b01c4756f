#include "VideoStorePanel/TopFilterControls.h"

BOOL CTopFilterControls::Create(IPwElement* pParent, const CString& strChannelPageID) {
  BindColumn(nullptr, strChannelPageID, m_nColumnCount, -1, nullptr, nullptr, nullptr);
  if (!CreateContentFrame(pParent)) return FALSE;
  ShowBar(FALSE);
  return TRUE;
}

void CTopFilterControls::ShowBar(BOOL bShow) { Show(bShow ? 1 : 0); }
