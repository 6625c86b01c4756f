/*
 * Keeps the state of a hot filter row: the page, the clicked button, the rank sort and the
 * selection. CreateFrame binds the column without an index (-1), and the setters only store
 * values.
 */
#include "VideoStorePanel/HotFilterControls.h"

#include "VideoStorePanel/ChannelPageAttributes.h"

BOOL CHotFilterControls::CreateFrame(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID,
                                     int nColumnCount, int nFlag, IColumnPanelCallBack* pColumnCallBack,
                                     IChannelPageCallBack* pPageCallBack, int nStyle) {
  m_nStyle = nStyle;
  BindColumn(pModule, strChannelPageID, nColumnCount, -1, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}

// Takes ownership of the string: it is copied first and then freed, so the caller must not use it
// again. Null gives an empty id.
void CHotFilterControls::SetChannelPageID(BSTR bstrChannelPageID) {
  m_strChannelPageID = bstrChannelPageID ? bstrChannelPageID : L"";
  SysFreeString(bstrChannelPageID);
}

void CHotFilterControls::OnSetButtonClick(int nIndex) { m_nSelectedIndex = nIndex; }

// Copies the name but does not free it, unlike the other BSTR setters here.
void CHotFilterControls::OnSetButtonClickByName(BSTR bstrName) { m_strSelectedName = bstrName ? bstrName : L""; }

void CHotFilterControls::SelectRankByPage(BSTR bstrChannelPageID) {
  const CString strPage = bstrChannelPageID ? bstrChannelPageID : L"";
  SysFreeString(bstrChannelPageID);
  // A rank-sort button, not a category: the category selection stays.
  m_strRankSortButton = IsStarRankPage(strPage) ? L"year_rank" : L"day_rank";
}

// Takes ownership and frees the string after copying it.
void CHotFilterControls::SetSelection(BSTR bstrSelection) {
  m_strSelection = bstrSelection ? bstrSelection : L"";
  SysFreeString(bstrSelection);
}
