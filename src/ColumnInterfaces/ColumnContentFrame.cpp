/*
 * Ties a content's root frame to the column it shows, as two separate halves: the root element and
 * the bound values. The rebind calls store their values with or without a root and answer FALSE
 * when there is none. A list rebind runs through RebindColumnWith into the virtual
 * ResetColumnData, while Destroy ends the root and then drops the record and the callbacks.
 */
#include "ColumnInterfaces/ColumnContentFrame.h"

void CColumnContentFrame::Layout(int nColumnCount) {
  // A count of zero or less changes nothing. A positive one is kept even before the root exists;
  // with a root, 3 columns give a width of 600 and the height stays.
  if (nColumnCount <= 0) return;
  m_nColumnCount = nColumnCount;
  if (!GetElement()) return;
  SIZE size{};
  GetSize(size);
  SetSize(nColumnCount * 200, size.cy);
}

void CColumnContentFrame::ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                           IColumnPanelInformationProvider* pProvider) {
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_pInformationProvider = pProvider;
}

void CColumnContentFrame::Destroy() {
  // The root goes first, while the record and callbacks are still set; key, page id, count and
  // index remain afterwards.
  CJtPwFrame::Destroy();
  ForgetColumn();
}

void CColumnContentFrame::ForgetColumn() {
  m_spData.Release();
  m_pChannelPageCallBack = nullptr;
  m_pColumnPanelCallBack = nullptr;
  m_pInformationProvider = nullptr;
}

void CColumnContentFrame::BindColumn(IRkData* pData, const CString& strChannelPageID, int nColumnCount,
                                     LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                                     IColumnPanelCallBack* pColumnCallBack,
                                     IColumnPanelInformationProvider* pProvider) {
  m_spData = pData;
  m_strChannelPageID = strChannelPageID;
  m_nColumnCount = nColumnCount;
  m_lColumnIndex = lColumnIndex;
  m_pChannelPageCallBack = pPageCallBack;
  m_pColumnPanelCallBack = pColumnCallBack;
  m_pInformationProvider = pProvider;
}

BOOL CColumnContentFrame::CreateContentFrame(IPwElement* pParent, const RECT& rc) {
  // Comes before the parent check, so a repeated call succeeds even with a null parent and ignores
  // rc.
  if (GetElement()) return TRUE;
  if (!pParent) return FALSE;
  return CJtPwFrame::Create(pParent, rc) ? TRUE : FALSE;
}

BOOL CColumnContentFrame::ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount,
                                          LONG lColumnIndex, IChannelPageCallBack* pPageCallBack,
                                          IColumnPanelCallBack* pColumnCallBack,
                                          IColumnPanelInformationProvider* pProvider) {
  BindColumn(pData, strChannelPageID, nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, pProvider);
  return GetElement() ? TRUE : FALSE;
}

BOOL CColumnContentFrame::ResetColumnList(const ColumnListBinding& binding) {
  return RebindColumnWith(binding, binding.spColumnList);
}

BOOL CColumnContentFrame::RebindColumnWith(const ColumnListBinding& binding, IRkData* pData, BOOL bWithPage) {
  return ResetColumnData(pData, binding.strChannelPageID, binding.nColumnCount, binding.lColumnIndex,
                         bWithPage ? binding.pPageCallBack : nullptr, binding.pColumnCallBack, binding.pProvider);
}

BOOL CColumnContentFrame::RebindData(IRkData* pData, IChannelPageCallBack* pPageCallBack,
                                     IColumnPanelCallBack* pColumnCallBack,
                                     IColumnPanelInformationProvider* pProvider) {
  m_spData = pData;
  // A virtual call, so a content's own ResetParentFrame runs here too; page id, count and index
  // keep their old values.
  ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  return GetElement() ? TRUE : FALSE;
}

void CColumnPlayerContentFrame::SetStag(const CString& strFirst, const CString& strSecond) {
  m_strStag = strFirst;
  // For example "a" and "b" give "a.b", while "a" with an empty second part stays "a".
  if (!strSecond.IsEmpty()) m_strStag += L"." + strSecond;
}
