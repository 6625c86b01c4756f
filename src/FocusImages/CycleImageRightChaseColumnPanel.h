#pragma once
// CCycleImageRightChaseColumnPanel: the carousel column of mode 30 and 52, made in the column's root frame.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CCycleImageRightChaseColumnPanel : public CColumnContentFrame {
 public:
  CCycleImageRightChaseColumnPanel() = default;
  CCycleImageRightChaseColumnPanel(const CCycleImageRightChaseColumnPanel&) = delete;
  CCycleImageRightChaseColumnPanel& operator=(const CCycleImageRightChaseColumnPanel&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
};
