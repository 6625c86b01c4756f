#pragma once
// TFeedGridColumn: the feed player columns with a poster grid beside the
// player (short-to-long, sport, short-video). Card i of the grid is item i
// of the column's list; the grid marks the card of the item that plays, a
// mark past the shown page turning the panel's page, and the panel's page
// steps come back through SetOffsetIndex. The column makes the grid; this
// part passes the panel's calls on to it.
#include <memory>

#include "FeedColumns/FeedPlayerColumn.h"
#include "PosterCards/MoviesControls.h"

template <typename Column>
class TFeedGridColumn : public TFeedPlayerColumn<Column> {
 public:
  using TFeedPlayerColumn<Column>::TFeedPlayerColumn;

  // The column's player calls reach this player.
  void OnColumnCreatePlayer() override { static_cast<Column*>(this)->DelayTryCreatePlayer(); }
  BOOL IsColumnPlayerPlaying() const override { return static_cast<const Column*>(this)->IsPlayerPlaying(); }

  // Moves the grid, then marks the playing card; the panel reads the offset
  // back from the frame.
  void SetOffsetIndex(int nOffset, BOOL bMark = FALSE) override {
    if (!m_spMoviesControls) return;
    m_spMoviesControls->SetOffsetIndex(nOffset);
    CFeedPlayerContentFrame::SetOffsetIndex(static_cast<int>(m_spMoviesControls->GetOffsetIndex()), bMark);
    m_spMoviesControls->SetPlayingCard(this->m_nPlayIndex, bMark);
  }
  void RecycleMovieTemplate() override {
    if (m_spMoviesControls) m_spMoviesControls->RecycleMovieTemplate();
  }
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bLayoutWhileHidden, int nIgnored) {
    if (m_spMoviesControls) m_spMoviesControls->ResetMovieTemplate(bVisible, bForce, bLayoutWhileHidden, nIgnored);
  }
  // The panel's card reset reaches the grid: cards recycled with the column
  // are bound again when it shows.
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility) override {
    ResetMovieTemplate(bVisible, bForce, bIgnoreVisibility, 0);
  }
  CMoviesControls* GetMoviesControls() const { return m_spMoviesControls.get(); }

  // The column pages with the panel's grid.
  ColumnOffset GetColumnOffset(const ColumnPaging&) const override {
    return {ColumnOffsetRank::kBesideGrid, this->GetOffsetIndex()};
  }
  void SetColumnPagingOffset(int nOffset) override { SetOffsetIndex(nOffset, TRUE); }
  void ResetColumnPagingToStart() override {
    static_cast<Column*>(this)->ResetFirstPage(0);
    SetOffsetIndex(0, TRUE);
  }
  void ResetColumnPagingFirstPage() override { static_cast<Column*>(this)->ResetFirstPage(0); }
  int GetColumnPagingItemCount() const override { return this->GetItemCount(); }

 protected:
  // A pooled column lets go of its page (see _ReleaseParent); the grid
  // follows the new callbacks and a held container is hidden and given back.
  void _ReleaseGridParent(std::initializer_list<UINT> timers, IColumnPanelCallBack* pColumnCallBack,
                          IChannelPageCallBack* pPageCallBack, IColumnPanelInformationProvider* pProvider) {
    this->_ReleaseParent(timers, pColumnCallBack, pPageCallBack, pProvider);
    if (m_spMoviesControls) m_spMoviesControls->ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
    this->_GiveBackContainer(TRUE);
  }

  // The page shown (the player shows again when it may, the container is
  // asked for in 2 s) or hidden (the play stops and the container goes
  // back); the cover shows meanwhile, and a page left asks for the ad-count
  // reset again. The short-to-long and short-video
  // columns page this way.
  void _SwitchPlayerPage(BOOL bVisible) {
    static const CString strFn = CString(Column::kLogClass) + L"::OnSwitchChannelPage";
    CFeedPlayerContentFrame::OnSwitchChannelPage(bVisible);
    if (this->m_bDestroyed) return;
    this->_Log(strFn, L"[%s] OnSwitchChannelPage m_strChannelPageID=%s, bVisible=%d",
               this->m_strChannelPageID.GetString(), bVisible ? 1 : 0);
    Column& self = *static_cast<Column*>(this);
    if (bVisible) self._CheckShowControl(FALSE, FALSE);
    self._LoadCoverImage();
    if (!bVisible) {
      RkTimer::EraseTimerCallback(this->m_timerCallback.Get(), this->TIME_ID_DELAY_CREATEAD);
      self._OnShowControl(FALSE, 0, FALSE);
      this->_GiveBackContainer(TRUE);
    } else {
      self._CheckShowControl(FALSE, FALSE);
      this->_RestartTimer(this->TIME_ID_DELAY_CREATEAD, 2000);
    }
    if (this->m_strChannelPageID != Kiro_GetVideoStoreTab()) self.m_bClearAdCountPending = TRUE;
  }

  // The page stopped scrolling: once after each scroll, the player window
  // shows over a playing video and hides (the cover showing) without one.
  void _EndPlayerPageScroll() {
    CFeedPlayerContentFrame::OnPageScrollEnd();
    Column& self = *static_cast<Column*>(this);
    if (this->m_bDestroyed || !this->m_pPlayerContainer || self.m_bScrollEndChecked) return;
    const int nState = self._GetPlayerState();
    if (nState == 0) {
      self._ShowPlayerContainer(FALSE);
      self._LoadCoverImage();
    } else if (nState == 1) {
      self._ShowPlayerContainer(TRUE);
    }
    self.m_bScrollEndChecked = TRUE;
  }

  // Destroy's step for the grid.
  void _DestroyGrid() {
    if (m_spMoviesControls) m_spMoviesControls->Destroy();
    m_spMoviesControls.reset();
  }

  std::shared_ptr<CMoviesControls> m_spMoviesControls;
};
