#include "Filters/GuessChasingMovieListPanel.h"

BOOL CGuessChasingMovieListPanel::CreateFrame(IPwElement* pParent, IRkData* pModule, int nColumnCount,
                                              IColumnPanelCallBack* pColumnCallBack,
                                              IChannelPageCallBack* pPageCallBack) {
  BindColumn(pModule, CString(), nColumnCount, -1, pPageCallBack, pColumnCallBack, nullptr);
  return CreateContentFrame(pParent);
}
