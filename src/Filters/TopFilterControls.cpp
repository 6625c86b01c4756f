#include "Filters/TopFilterControls.h"

BOOL CTopFilterControls::CreateFrame(IPwElement* pParent, const CString& strChannelPageID) {
  BindColumn(nullptr, strChannelPageID, m_nColumnCount, -1, nullptr, nullptr, nullptr);
  if (!CreateContentFrame(pParent)) return FALSE;
  ShowBar(FALSE);
  return TRUE;
}

void CTopFilterControls::SetChannelScrollView(IPwScrollView* pView) { m_spScrollView = pView; }

int CTopFilterControls::GetFilterPanelHeight() const {
  SIZE size{};
  GetSize(size);
  return size.cy;
}

void CTopFilterControls::ShowBar(BOOL bShow) { Show(bShow ? 1 : 0); }
