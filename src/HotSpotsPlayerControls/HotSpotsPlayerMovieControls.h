#pragma once
// CHotSpotsPlayerMovieControls: the hot-spots column of mode 33; its cards ask the column's
// information provider their layout questions.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "VideoStorePanel/ColumnContentFrame.h"
#include "VideoStorePanel/AbstractChannelControl.h"

class CHotSpotsPlayerMovieControls : public CColumnPlayerContentFrame, public AbstractChannelControl {
 public:
  CHotSpotsPlayerMovieControls() = default;
  CHotSpotsPlayerMovieControls(const CHotSpotsPlayerMovieControls&) = delete;
  CHotSpotsPlayerMovieControls& operator=(const CHotSpotsPlayerMovieControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pEntry, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, LONG lColumnIndex, int nColumnCount, BOOL bRefreshByUser);
  BOOL ResetChannelList(IRkData* pEntry, BOOL bRefreshByUser, const CString& strChannelPageID,
                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider, int nColumnCount);
  // The column's parent reset: with nulls the column lets go of its page.
  void ResetParent(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                   IColumnPanelInformationProvider* pProvider) {
    ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
  }
};
