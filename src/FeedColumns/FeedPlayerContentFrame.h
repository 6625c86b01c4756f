#pragma once
// CFeedPlayerContentFrame: what the feed player columns share. All four
// rebind to a new list alike; the short-to-long, sport and short-video
// players also share their creation and their offset, which they publish.
#include "Include/ColumnContentFrame.h"

class CFeedPlayerContentFrame : public CColumnPlayerContentFrame {
 public:
  virtual BOOL ResetChannelList(IRkData* pList, int nReserved, const CString& strChannelPageID,
                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider, int nColumnCount, BOOL bRefreshByUser);

 protected:
  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID, LONG lColumnIndex,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, int nColumnCount, int nReserved);
};
