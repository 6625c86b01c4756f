/*
 * Binds a ranked list at a given column index and builds its frame; a later reset swaps the data
 * without calling for a new frame here.
 */
#include "VideoStorePanel/RankMovieControls.h"

BOOL CRankMovieControls::Create(IPwElement* pParent, IRkData* pList, int nRows, int nColumnCount, LONG lColumnIndex,
                                IChannelPageCallBack* pPageCallBack, int nReserved,
                                IColumnPanelCallBack* pColumnCallBack, int emColumnMode, BOOL bOriginalMovie) {
  // Stored first, so IsOriginalMovie is already right while the frame is built.
  m_bOriginalMovie = bOriginalMovie;
  BindColumn(pList, CString(), nColumnCount, lColumnIndex, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}

BOOL CRankMovieControls::ResetChannelList(IRkData* pList, LONG lColumnIndex, int nReserved,
                                          IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                                          int emColumnMode, int nColumnCount, int nRows) {
  // RebindData takes neither index nor column count, so both are written to the base members
  // before it runs.
  m_lColumnIndex = lColumnIndex;
  m_nColumnCount = nColumnCount;
  return RebindData(pList, pPageCallBack, pColumnCallBack, m_pInformationProvider);
}
