#pragma once
// CCycleImageRightChaseExpandColumnPanel: the carousel column of mode 35, made in the column's root frame.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "VideoStorePanel/ColumnContentFrame.h"

class CCycleImageRightChaseExpandColumnPanel : public CColumnContentFrame {
 public:
  CCycleImageRightChaseExpandColumnPanel() = default;
  CCycleImageRightChaseExpandColumnPanel(const CCycleImageRightChaseExpandColumnPanel&) = delete;
  CCycleImageRightChaseExpandColumnPanel& operator=(const CCycleImageRightChaseExpandColumnPanel&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);
};
