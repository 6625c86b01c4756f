#pragma once
// CAccountCidListControls: the account album column of mode 50; its cards ask the column's
// information provider their layout questions.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"
#include "Include/AbstractChannelControl.h"

class CAccountCidListControls : public CColumnContentFrame, public AbstractChannelControl {
 public:
  // The column's rebind: the first entry.
  BOOL ResetColumnList(const ColumnListBinding& binding) override { return RebindColumnWith(binding, binding.spFirstEntry); }
  CAccountCidListControls() = default;
  CAccountCidListControls(const CAccountCidListControls&) = delete;
  CAccountCidListControls& operator=(const CAccountCidListControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pEntry, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack, LONG lColumnIndex,
              int nColumnCount, int nReserved);
};
