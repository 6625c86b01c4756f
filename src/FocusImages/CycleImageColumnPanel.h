#pragma once
// CCycleImageColumnPanel: the carousel column of mode 1, made in the column's root frame.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CCycleImageColumnPanel : public CColumnContentFrame {
 public:
  CCycleImageColumnPanel() = default;
  CCycleImageColumnPanel(const CCycleImageColumnPanel&) = delete;
  CCycleImageColumnPanel& operator=(const CCycleImageColumnPanel&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
};
