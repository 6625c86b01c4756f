#pragma once
// CAlbumPlayerMovieControls: the album player column of modes 41 and 48.
//
// Declared with what the column panel hands it; what it shows comes with its
// own subsystem.
#include "Include/ColumnContentFrame.h"

class CAlbumPlayerMovieControls : public CColumnPlayerContentFrame {
 public:
  // The column's player calls reach this player.
  void OnColumnCreatePlayer() override { DelayTryCreatePlayer(); }
  BOOL IsColumnPlayerPlaying() const override { return IsPlayerPlaying(); }
  void OnColumnStopPlayerAnimation() override { StopPlayerAnimation(); }
  CAlbumPlayerMovieControls() = default;
  CAlbumPlayerMovieControls(const CAlbumPlayerMovieControls&) = delete;
  CAlbumPlayerMovieControls& operator=(const CAlbumPlayerMovieControls&) = delete;

  // Keeps the column's values and makes the root frame in the parent.
  BOOL Create(IPwElement* pParent, IRkData* pList, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack, int nReserved, int nRows);
  BOOL ResetChannelList(IRkData* pList, int nReserved, BOOL bRefreshByUser, IColumnPanelCallBack* pColumnCallBack,
                        IChannelPageCallBack* pPageCallBack);
  ColumnRebindStep GetRebindStep() const override { return ColumnRebindStep::kBeforeGrids; }
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    SetStag(binding.strColumnKey, binding.strFirstListName);
    return ResetChannelList(binding.spTabItems, 0, binding.bResetPlayers, binding.pColumnCallBack,
                            binding.pPageCallBack) &
           1;
  }
  int GetRows() const { return m_nRows; }
  // Paging is allowed while the list holds more than one item.
  BOOL IsPagingAllowed() const { return GetItemCount() > 1; }
  // The card the player plays.
  void SetPlayingCardIndex(int nIndex) { m_nPlayingCard = nIndex; }
  int GetPlayingCardIndex() const { return m_nPlayingCard; }

 private:
  int m_nRows = 0;
  int m_nPlayingCard = -1;
};
