#pragma once
// CCycleImageRightChaseExpandColumnPanel: the carousel column of mode 35, made in the column's root frame.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

// The expandable column's one callback: the column panel tells it (null, 0,
// 0, 1) when the column has left the view upwards; the movie-theater column
// is told (0, 1, 1, 0) to refresh.
class ICCycleImageExpandColumnPanelCallback {
 public:
  virtual void OnColumnPanelEvent(IRkData* pData, int a, int b, int c) = 0;
  // Expand (TRUE) or retract the column.
  virtual void ExpandColumnPanel(BOOL bExpand, BOOL bAnimate, BOOL bForce, BOOL bReport) {}

 protected:
  ~ICCycleImageExpandColumnPanelCallback() = default;
};

class CCycleImageRightChaseExpandColumnPanel : public CColumnContentFrame, public ICCycleImageExpandColumnPanelCallback {
 public:
  // An expanded column that left the view upwards while the page scrolls
  // (not on a sub-channel page) folds.
  void OnColumnPageScrolling(const ColumnPageScroll& scroll) override {
    if (!scroll.bSubChannel && scroll.bHasPage && scroll.nScrollPos > scroll.nColumnBottom)
      OnColumnPanelEvent(nullptr, 0, 0, 1);
  }
  CCycleImageRightChaseExpandColumnPanel() = default;
  CCycleImageRightChaseExpandColumnPanel(const CCycleImageRightChaseExpandColumnPanel&) = delete;
  CCycleImageRightChaseExpandColumnPanel& operator=(const CCycleImageRightChaseExpandColumnPanel&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pModule, const CString& strChannelPageID, int nColumnCount,
              IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack);

  // Kept: the last event and how many came.
  void OnColumnPanelEvent(IRkData* pData, int a, int b, int c) override {
    m_nLastEvent[0] = a, m_nLastEvent[1] = b, m_nLastEvent[2] = c;
    ++m_nEvents;
  }
  int GetEventCount() const { return m_nEvents; }
  int GetLastEventValue(int i) const { return m_nLastEvent[i]; }

 private:
  int m_nEvents = 0;
  int m_nLastEvent[3] = {};
};
