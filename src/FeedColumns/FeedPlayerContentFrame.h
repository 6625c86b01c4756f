#pragma once
// CFeedPlayerContentFrame: what the feed player columns share. All four
// rebind to a new list alike; the short-to-long, sport and short-video
// players also share their creation and their offset, which they publish.
#include "ColumnInterfaces/ColumnContentFrame.h"

class CFeedPlayerContentFrame : public CColumnPlayerContentFrame {
 public:
  // A feed card's play statistics and play request reach the column's feed player.
  void SetColumnPlayStatisticParams(const CString& strParams) override { SetPlayStatisticParams(strParams); }
  void OnColumnPlayItemAt(int nIndex, int nValue) override { PlayItemAt(nIndex, nValue); }
  virtual BOOL ResetChannelList(IRkData* pList, int nReserved, const CString& strChannelPageID,
                        IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider, int nColumnCount, BOOL bRefreshByUser);
  // The column's rebind: the first entry's first item.
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    SetStag(binding.strColumnKey, binding.strFirstListName);
    return ResetChannelList(binding.spFirstItem, 0, binding.strChannelPageID, binding.pPageCallBack,
                            binding.pColumnCallBack, binding.pProvider, binding.nColumnCount, binding.bResetPlayers) &
           1;
  }

 protected:
  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID, LONG lColumnIndex,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, int nColumnCount, int nReserved);
};
