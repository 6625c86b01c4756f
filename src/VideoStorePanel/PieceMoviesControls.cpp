/*
 * Binds a column from a list and page callback alone, then builds its frame.
 */
#include "VideoStorePanel/PieceMoviesControls.h"

BOOL CPieceMoviesControls::Create(IPwElement* pParent, IRkData* pList, int nColumnCount,
                                  IChannelPageCallBack* pPageCallBack) {
  // No page ID, column callback or provider exists here.
  BindColumn(pList, CString(), nColumnCount, -1, pPageCallBack, nullptr, nullptr);
  return CreateContentFrame(pParent);
}
