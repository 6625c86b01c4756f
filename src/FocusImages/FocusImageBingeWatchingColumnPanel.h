#pragma once
// CFocusImageBingeWatchingColumnPanel: the focus-image column with binge-watching cards (mode 76), made in
// the column's root frame.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CFocusImageBingeWatchingColumnPanel : public CColumnContentFrame {
 public:
  CFocusImageBingeWatchingColumnPanel() = default;
  CFocusImageBingeWatchingColumnPanel(const CFocusImageBingeWatchingColumnPanel&) = delete;
  CFocusImageBingeWatchingColumnPanel& operator=(const CFocusImageBingeWatchingColumnPanel&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
              IColumnPanelInformationProvider* pProvider);
};
