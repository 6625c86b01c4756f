/*
 * Binds an album row to its column before making its root frame, and notes which album was last
 * asked for.
 */
#include "VideoStorePanel/AlbumControls.h"

BOOL CAlbumControls::Create(IPwElement* pParent, IRkData* pItem, int nCardKind, int nFlag1, int nFlag2,
                            int nColumnCount, LONG lColumnIndex, IChannelPageCallBack* pPageCallBack, int nReserved1,
                            int nReserved2, const CString& strText, int nReserved3, int nReserved4,
                            IColumnPanelCallBack* pColumnCallBack) {
  m_nCardKind = nCardKind;
  BindColumn(pItem, CString(), nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}

void CAlbumControls::SetColumnMask(IPwImageStatic* pMask) { m_spColumnMask = pMask; }

// Replaces the bound item as well as the index. The counter rises on each call, even for the same
// album; the last two values are not read.
void CAlbumControls::OnRequestAlbumListData(IRkData* pItem, int nAlbumIndex, int nValue1, int nValue2) {
  m_spData = pItem;
  m_nAlbumIndex = nAlbumIndex;
  ++m_nAlbumRequests;
}
