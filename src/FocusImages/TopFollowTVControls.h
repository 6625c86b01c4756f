#pragma once
// CTopFollowTVControls: the follow-TV strip column (mode 25).
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CTopFollowTVControls : public CColumnContentFrame {
 public:
  // The column's rebind: made without the page, it is rebound without it.
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    return RebindColumnWith(binding, binding.spColumnList, FALSE);
  }
  CTopFollowTVControls() = default;
  CTopFollowTVControls(const CTopFollowTVControls&) = delete;
  CTopFollowTVControls& operator=(const CTopFollowTVControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, const CString& strChannelPageID, IRkData* pModule, int nColumnCount,
              IColumnPanelCallBack* pColumnCallBack);
};
