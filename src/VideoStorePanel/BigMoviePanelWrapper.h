#pragma once
// CBigMoviePanelWrapper: the big poster beside the grid of modes 10, 12, 17, 18 and 20.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CBigMoviePanelWrapper : public CColumnContentFrame {
 public:
  CBigMoviePanelWrapper() = default;
  CBigMoviePanelWrapper(const CBigMoviePanelWrapper&) = delete;
  CBigMoviePanelWrapper& operator=(const CBigMoviePanelWrapper&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pItem, int nCardKind, IChannelPageCallBack* pPageCallBack,
              IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider, int nFlag,
              int nReserved1, int nReserved2);
  BOOL ResetChannelList(IRkData* pItem, int nFlag, int nReserved1, int nReserved2, IChannelPageCallBack* pPageCallBack,
                        IColumnPanelCallBack* pColumnCallBack, IColumnPanelInformationProvider* pProvider);
  int GetCardKind() const { return m_nCardKind; }

  void Show(BOOL bShow) { CJtPwFrame::Show(bShow ? 1 : 0); }

 private:
  int m_nCardKind = 0;
};
