#pragma once
// CNewFeedsPlayerMovieControls: the feed player column of modes 70 and 72.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "FeedColumns/FeedPlayerContentFrame.h"

class CNewFeedsPlayerMovieControls : public CFeedPlayerContentFrame {
 public:
  // The column's feed calls.
  void SetColumnFeedsPlayerFlag(int nValue) override { SetFeedsPlayerFlag(nValue); }
  void UpdateColumnFeedsRightCards() override { UpdateRightCardsVisibility(); }
  void OnColumnFeedCardHover() override { OnFeedCardHover(); }
  void RemoveColumnNoInterestItem(int nIndex) override { RemoveNoInterestItem(nIndex); }
  CNewFeedsPlayerMovieControls() = default;
  CNewFeedsPlayerMovieControls(const CNewFeedsPlayerMovieControls&) = delete;
  CNewFeedsPlayerMovieControls& operator=(const CNewFeedsPlayerMovieControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
              IColumnPanelInformationProvider* pProvider, int nColumnCount, int nReserved);


  void SetFeedsPlayerFlag(int nValue) { m_nFeedsPlayerFlag = nValue; }
  int GetFeedsPlayerFlag() const { return m_nFeedsPlayerFlag; }
  void UpdateRightCardsVisibility() { ++m_nRightCardUpdates; }
  int GetRightCardUpdates() const { return m_nRightCardUpdates; }
  // The pointer entered or left one of the column's feed cards.
  void OnFeedCardHover() { ++m_nFeedCardHovers; }
  int GetFeedCardHovers() const { return m_nFeedCardHovers; }
  // Drops the item at nIndex from the column's list; the item that plays
  // stays the one that plays (its index moves down when a card before it
  // goes). An index outside the list changes nothing.
  void RemoveNoInterestItem(int nIndex);

 private:
  int m_nFeedsPlayerFlag = 0;
  int m_nRightCardUpdates = 0;
  int m_nFeedCardHovers = 0;
};
