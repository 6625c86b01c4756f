#pragma once
// TFeedGridColumn: the feed player columns with a poster grid beside the
// player (short-to-long, sport, short-video). Card i of the grid is item i
// of the column's list; the grid marks the card of the item that plays, a
// mark past the shown page turning the panel's page, and the panel's page
// steps come back through SetOffsetIndex. The column makes the grid; this
// part passes the panel's calls on to it.
#include <memory>
#include <span>

#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "FeedColumns/FeedPlayerColumn.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "PosterCards/MoviesControls.h"
#include "tallow/Config.h"
#include "UtilPw.h"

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
    if (!m_pPosterStrip) return;
    m_pPosterStrip->SetOffsetIndex(nOffset);
    CFeedPlayerContentFrame::SetOffsetIndex(static_cast<int>(m_pPosterStrip->GetOffsetIndex()), bMark);
    m_pPosterStrip->SetPlayingCard(this->m_nPlayIndex, bMark);
  }
  void RecycleMovieTemplate() override {
    if (m_pPosterStrip) m_pPosterStrip->RecycleMovieTemplate();
  }
  void ResetMovieTemplate(BOOL bVisible, BOOL bForce, BOOL bLayoutWhileHidden, int nIgnored) {
    if (m_pPosterStrip) m_pPosterStrip->ResetMovieTemplate(bVisible, bForce, bLayoutWhileHidden, nIgnored);
  }
  // The panel's card reset reaches the grid: cards recycled with the column
  // are bound again when it shows.
  void ResetCards(BOOL bVisible, BOOL bForce, BOOL bIgnoreVisibility, int nExtra) override {
    ResetMovieTemplate(bVisible, bForce, bIgnoreVisibility, nExtra);
  }
  CMoviesControls* GetMoviesControls() const { return m_pPosterStrip.get(); }

  // The column pages with the panel's grid.
  ColumnOffset GetColumnOffset(const ColumnPaging&) const override {
    return {ColumnOffsetRank::kBesideGrid, this->GetOffsetIndex()};
  }
  void SetColumnPagingOffset(int nOffset, BOOL bMark) override { SetOffsetIndex(nOffset, bMark); }
  void ResetColumnPagingToStart() override {
    static_cast<Column*>(this)->ResetFirstPage(0);
    SetOffsetIndex(0, TRUE);
  }
  int GetColumnPagingPlayIndex() const override { return this->m_nPlayIndex; }

  // IPlayerControlCallBack: the player plays from the column's list.
  using CFeedPlayerContentFrame::GetPlayItem;
  void GetPlayItem(IRkData** ppList) override {
    if (!ppList) return;
    *ppList = this->m_spFeedList;
    if (*ppList) (*ppList)->AddRef();
  }

 protected:
  // A pooled column lets go of its page (see _ReleaseParent); the grid
  // follows the new callbacks and a held container is hidden and given back.
  void _ReleaseGridParent(std::initializer_list<UINT> timers, IColumnPanelCallBack* pColumnCallBack,
                          IChannelPageCallBack* pPageCallBack, IColumnPanelInformationProvider* pProvider) {
    this->_ReleaseParent(timers, pColumnCallBack, pPageCallBack, pProvider);
    if (m_pPosterStrip) m_pPosterStrip->ResetParentFrame(pPageCallBack, pColumnCallBack, pProvider);
    this->_GiveBackContainer(TRUE);
  }

  // The short-to-long and short-video columns let go of their page with
  // their timers of delayed creation, play and show, scroll placement,
  // hover and the two reserved ones.
  void _ReleasePlayerGridParent(IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack,
                                IColumnPanelInformationProvider* pProvider) {
    _ReleaseGridParent({this->TIME_ID_RESERVED_44, this->TIME_ID_RESERVED_47, this->TIME_ID_DELAY_CREATEAD,
                        this->TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL, this->TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY,
                        this->TIME_ID_DELAY_FixLocationRolled, this->TIME_ID_HOVER_POLL},
                       pColumnCallBack, pPageCallBack, pProvider);
  }

  // The pointer entering or leaving the player's control container only
  // makes the column look at the cursor again.
  void OnPlayerCtrlContainerHover(LONG, IPwElement*, IRkData*) { static_cast<Column*>(this)->_EvaluateHover(); }
  // The pointer is over the cover when the cursor lies in the screen
  // rectangle of "imgMovie"; false without the picture.
  bool _IsPointerOverCover() const {
    const Column& self = *static_cast<const Column*>(this);
    if (!self.m_pMovieImage) return false;
    POINT pt{};
    if (!GetCursorPos(&pt)) return false;
    RECT rc{};
    if (FAILED(self.m_pMovieImage->GetScreenRect(&rc))) return false;
    return PtInRect(&rc, pt) != FALSE;
  }

  // The play mask over the cover, made once by the platform core (hidden,
  // "playmaskImage_big"). FALSE without the mask.
  BOOL _CreatePlayMask() {
    Column& self = *static_cast<Column*>(this);
    if (!self.m_pPlayMaskButton && self.m_pMovieImage) {
      CComPtr<IPwButton> spMask;
      if (CreateCoreObject<IPwButton>(&spMask.p) && spMask && SUCCEEDED(spMask->Create(self.m_pMovieImage, nullptr))) {
        spMask->SetStyle(L"playmaskImage_big");
        spMask->SetHidden(TRUE);
        self.m_pPlayMaskButton = spMask;
      }
    }
    return self.m_pPlayMaskButton != nullptr;
  }

  // The hover passed to the container; the play mask (made once) fades in
  // on a hover, out when it ends, in the framework's fade of 7 steps.
  void _OnHoverChanged(BOOL bHover) {
    Column& self = *static_cast<Column*>(this);
    if (this->m_pPlayerContainer) this->m_pPlayerContainer->SetHover(bHover);
    self._CreatePlayMask();
    if (self.m_pPlayMaskButton && bHover != self.m_bPlayMaskShown) {
      if (bHover) self.m_pPlayMaskButton->SetHidden(FALSE);
      LONG nAlpha = 0;
      self.m_pPlayMaskButton->GetAlpha(&nAlpha);
      CComPtr<IPwAnimation> spFade;
      if (CreatePwObject<IPwAnimation>(&spFade.p) && spFade) {
        spFade->SetTarget(self.m_pPlayMaskButton);
        spFade->SetFrames(7);
        spFade->SetAlpha(nAlpha, bHover ? 255 : 0);
        spFade->Start();
      }
    }
    self.m_bPlayMaskShown = bHover;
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
      RkTimer::EraseTimerCallback(this->m_spTimerCallback.Get(), this->TIME_ID_DELAY_CREATEAD);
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

  // The delayed creation (timer 11): a held back creation, a column out of
  // view or a host window missing or disabled waits 2 s more, else the
  // column borrows a container (_OnDelayCreatePassed first) and tries to
  // show it. Showing the column itself is the page's.
  void _OnDelayCreateTimer() {
    Column& self = *static_cast<Column*>(this);
    const HWND hHost = this->GetHostWindow();
    if (feed_columns_internal::IsPlayerCreationHeldBack() || !this->_IsInVisibleArea() || !hHost ||
        !IsWindowEnabled(hHost)) {
      this->_RestartTimer(this->TIME_ID_DELAY_CREATEAD, 2000);
      return;
    }
    RkTimer::EraseTimerCallback(this->m_spTimerCallback.Get(), this->TIME_ID_DELAY_CREATEAD);
    self._OnDelayCreatePassed();
    self._TryCreatePlayer();
    self._TryShowControl();
  }

  // A container from the pool while the column's page is the current tab,
  // bound over the cover (Column::_BindContainer); FALSE when the column
  // holds one, may not borrow yet (_MayBorrowContainer), has no root or
  // item, or is destroyed.
  BOOL _TryCreatePlayer() {
    Column& self = *static_cast<Column*>(this);
    if (this->m_pPlayerContainer || !self._MayBorrowContainer() || !this->GetElement() || !self.m_spCurrentItem ||
        this->m_bDestroyed)
      return FALSE;
    if (this->m_strChannelPageID != Kiro_GetVideoStoreTab()) return FALSE;
    CPlayerInstanceManager* pPool = this->m_pPool ? this->m_pPool : CPlayerInstanceManager::GetInstance();
    if (pPool) pPool->ReferenceUnusedInstance(&this->m_pPlayerContainer);
    if (!this->m_pPlayerContainer) return FALSE;
    CComQIPtr<IPwFrame> spMovie(self.m_pMovieImage);
    self._BindContainer(spMovie);
    this->m_pPlayerContainer->Layout(this->m_lColumnCount);
    self._ShowPlayerContainer(self.CanShowPlayer());
    return TRUE;
  }

  // The current item's play: FALSE without an item or a container, offline
  // or without a vid. The timers given are dropped, the command (see
  // feed_columns_internal::MakeColumnPlay, the definition read once into
  // strDefinition) goes to the player with the host told its source (the
  // play start was reported once per item before), then the playing card, the
  // background and the column's own step (_OnPlaySent) follow and the
  // player shows.
  BOOL _PlayCurrentItem(const feed_columns_internal::ColumnPlayKind& kind, std::span<const UINT> erasedTimers,
                        CString& strDefinition, bool bUserPick, bool bNextVideo) {
    static const CString strFn = CString(Column::kLogClass) + L"::_PlayChannelItem";
    Column& self = *static_cast<Column*>(this);
    this->_Log(strFn, L"[%s] enter");
    if (!self.m_spCurrentItem || !this->m_pPlayerContainer) {
      this->_Log(strFn, L"[error][%s] pItem == NULL or not inited ");
      return FALSE;
    }
    for (UINT nId : erasedTimers) RkTimer::EraseTimerCallback(this->m_spTimerCallback.Get(), nId);
    // The play start is reported once per item, before the command is made.
    CString strReport;
    BuildItemReport(self.m_spCurrentItem, 1, L"CHANNELPAGE", this->m_strChannelPageID, strReport, L"",
                     this->m_strChannelParam, L"");
    if (strReport != self.m_strLastPlayReportKey) {
      self.m_strLastPlayReportKey = strReport;
      ReportStatEvent12(strReport);
      SendColumnPlayStat(286, this->m_strChannelPageID);
    }
    feed_columns_internal::ColumnPlayValues v;
    BuildItemReport(self.m_spCurrentItem, 3, L"CHANNELPAGE", this->m_strChannelPageID, v.strCmd3, L"",
                     this->m_strChannelParam, L"");
    this->m_bPlayerWarning = FALSE;
    if (strDefinition.IsEmpty()) strDefinition = GetConfigString(L"PlayerControlsLarge", L"Defn", L"hd", 1);
    v.nListIndex = kind.bStagWithSeqnum ? feed_columns_internal::IndexInParent(self.m_spCurrentItem)
                                        : self.m_spCurrentItem->GetIndex();
    CComBSTR bstrVid;
    GetItemCommonAttribute(self.m_spCurrentItem, bstrVid, L"vid", 0);
    v.strVid = feed_columns_internal::TextOf(bstrVid);
    if (!base::GetOnLine() || v.strVid.IsEmpty()) return FALSE;
    v.strStag = this->m_strStag;
    v.strSeqnum = rk_record::Text(self.m_spCurrentItem, L"seqnum");
    v.strDefinition = strDefinition;
    v.strParams = this->m_strPlayStatisticParams;
    v.bUserPick = bUserPick;
    v.bNextVideo = bNextVideo;
    const feed_columns_internal::ColumnPlay play =
        feed_columns_internal::MakeColumnPlay(kind, v, self.m_bClearAdCountPending);
    Kiro_SetSourceInfo(play.strSourceInfo.GetString());
    this->m_pPlayerContainer->Play(play.strCommand);
    self._SetPlayingCard(TRUE);
    self._ShowPlayBackground();
    self._OnPlaySent();
    this->m_pPlayerContainer->SetPlayItem(self.m_spCurrentItem);
    self._ShowPlayerContainer(TRUE);
    this->_Log(strFn, L"[%s] 播放strCmd=%s", play.strCommand.GetString());
    return TRUE;
  }

  int _GetPlayerState() const {
    return feed_columns_internal::PlayerStateOf(this->m_pPlayerContainer);
  }
  // The player window follows a scroll: shown where the column may show it.
  void _OnFixLocationTimer() {
    Column& self = *static_cast<Column*>(this);
    self._ShowPlayerContainer(self.CanShowPlayer());
  }

  // Destroy's step for the grid.
  void _DestroyGrid() {
    if (m_pPosterStrip) m_pPosterStrip->Destroy();
    m_pPosterStrip.reset();
  }

  std::shared_ptr<CMoviesControls> m_pPosterStrip;
};
