// What the trailer column answers its player container and control window,
// and the column's own element handlers.
#include "TrailerColumns/PlayerMovieControls.h"

#include "AccountPage/AccountUserFrame.h"
#include "basalt/RkTimer.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ClientServices/PicDataNode.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "ledger/PopupWindows.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "TrailerColumns/PlayerMovieControlsInternal.h"
#include "Public/VideoStoreInterface.h"
#include "UtilPw.h"
#include "win/Windows.h"

using namespace player_movie_internal;

void CPlayerMovieControlsBase::_Report(LPCWSTR szAction) {
  m_userActionReporter.Report(SysAllocString(m_strChannelPageID), SysAllocString(L"column_player"),
                              SysAllocString(szAction), SysAllocString(L"click"), SysAllocString(m_strChannelPageID));
}

// Despite its name this hands out the whole list, not the current item. The caller gets its own
// reference and must release it; with no list bound it gets null.
void CPlayerMovieControlsBase::GetPlayItem(IRkData** ppItem) {
  if (!ppItem) return;
  *ppItem = m_spList;
  if (*ppItem) (*ppItem)->AddRef();
}

// The common step behind the arrows, the strip and the container: it moves m_iCurIndex inside the
// window of _GetStepWindow, refreshes the current item and plays it. For kind 2 the caller has
// already set the index, and the step only brings it back into the window. While the column loads,
// or with an empty list, nothing moves.
void CPlayerMovieControlsBase::OnPlayerNextClick(int nKind) {
  const std::wstring strFn = _LogFn(L"OnPlayerNextClick");
  const wchar_t* const kFn = strFn.c_str();
  if (m_bDestroyed || !m_spList || _ItemCount() == 0 ||
      (m_pColumnPanelCallBack && m_pColumnPanelCallBack->IsColumnLoading()))
    return;
  int nFirst = 0, nEnd = 0;
  if (!_GetStepWindow(nFirst, nEnd)) return;
  // The running item is stopped before the index moves, so the stop still meets the item that was
  // playing.
  if (m_pPlayerContainer) {
    _StopPlayer();
    m_pPlayerContainer->ResetCtrlWndPlayState();
  }
  switch (nKind) {
    case 1:
      ++m_iCurIndex;
      if (m_iCurIndex >= nEnd) {
        m_iCurIndex = nFirst;
        // A lap is counted only on a forward wrap and only when a limit is set (-1 means none).
        // With the window 6 to 11 and a limit of 2, the second step from 11 back to 6 brings the
        // count to 2 and the carousel takes over.
        if (m_iAnimationAutoCircleTimes != -1) ++m_iAutoCircleCount;
        if (m_iAnimationAutoCircleTimes != -1 && m_iAutoCircleCount == m_iAnimationAutoCircleTimes) {
          PMC_LOG(kFn, L"[error][%s] 显示轮播图 ");
          m_bShowCycleImage = TRUE;
          _UpdateCurItem();
          if (m_pPlayerContainer) m_pPlayerContainer->SetCanShowPlayerContainer(0);
          _UpdateCtrlContainerLook();
          _TryShowImage();
          RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_CYCLE);
          RkTimer::SetTimeout(m_lCycleImageShowTimeMS, m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_CYCLE);
          // The carousel branch ends here on purpose: no step report, no play command and no
          // _OnIndexSettled, only the cover and the cycle timer.
          return;
        }
      }
      break;
    case 0:
      --m_iCurIndex;
      // Going back past the first item wraps to the last one and counts no lap.
      if (m_iCurIndex < nFirst) m_iCurIndex = nEnd - 1;
      break;
    case 2:
      if (m_iCurIndex >= nEnd) m_iCurIndex = nFirst;
      if (m_iCurIndex < nFirst) m_iCurIndex = nEnd - 1;
      break;
    default:
      break;
  }
  _ReportStep(nKind);
  // The lower bound is applied last, so nFirst wins if an overriding window is empty. An unknown
  // kind also passes through here and replays the current index.
  m_iCurIndex = std::min(m_iCurIndex, nEnd - 1);
  m_iCurIndex = std::max(m_iCurIndex, nFirst);
  _UpdateCurItem();
  // Past the circle limit the auto-play test fails and stops the command.
  _PlayChannelItem();
  _OnShowControl(_CanAutoPlay(FALSE, FALSE));
  _OnIndexSettled();
}

// Only a jump is reported here. The arrow handlers write their own reports, so a next step that
// comes straight through OnPlayerNextClick is not recorded as a click.
void CPlayerMovieControlsBase::_ReportStep(int nKind) {
  if (nKind == 2) _Report(L"为你精选左侧6个标签点击");
}

// Fails until the strip has its six buttons, which makes every step before that a no-op.
BOOL CPlayerMovieControlsBase::_GetStepWindow(int& nFirst, int& nEnd) {
  if (static_cast<int>(m_vecTitleButtons.size()) != kStripButtons) return FALSE;
  if (m_nColumnCount > kStripButtons) m_nColumnCount = kStripButtons;
  // The strip's window ends at the list's end: a short list circles through
  // the items it has.
  nFirst = m_lOffsetIndex;
  // nEnd is exclusive. With offset 6, ten items and a strip of six, min(6, 4) gives the window 6
  // to 9. The floor of 1 keeps nEnd above nFirst even when the offset lies at or past the list's
  // end.
  nEnd = nFirst + std::max(1, std::min(_StripCount(), _ItemCount() - nFirst));
  return TRUE;
}

void CPlayerMovieControlsBase::PlayNextDelayed(int nDelayMs) {
  // A wait of a minute or more is ignored entirely: a step already pending stays, and the player
  // stays as it is.
  if (nDelayMs > 59999) return;
  RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_NEXT);
  RkTimer::SetTimeout(static_cast<UINT>(nDelayMs), m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_NEXT);
  if (m_pPlayerContainer) m_pPlayerContainer->SetCanShowPlayerContainer(0);
  _UpdateCtrlContainerLook();
}

void CPlayerMovieControlsBase::OnPlayerOfficiaClick() {
  const std::wstring strFn = _LogFn(L"OnPlayerOfficiaClick");
  const wchar_t* const kFn = strFn.c_str();
  if (!m_spCurItem) {
    PMC_LOG(kFn, L"[error][%s] pItem == NULL or not inited ");
    return;
  }
  // The item is reported twice from the same data: form 2 is sent at once as the click, form 3
  // travels with the play as its source.
  CString strClick, strSource;
  BuildItemReport(m_spCurItem, 2, L"CHANNELPAGE", m_strChannelPageID, strClick, L"", m_strChannelName, L"");
  ReportStatEvent12(strClick);
  BuildItemReport(m_spCurItem, 3, L"CHANNELPAGE", m_strChannelPageID, strSource, L"", m_strChannelName, L"");
  Kiro_PlayChannelItem(m_spCurItem, m_strStag.GetString(), strSource.GetString(), m_lOpenTemplateNo, CComBSTR(L""),
                       FALSE);
}

int CPlayerMovieControlsBase::CanShowPlayer() {
  // The player and its state are read only after the auto-play test and the container check have
  // passed. State 0 counts as nothing to show.
  return _CanAutoPlay(FALSE, FALSE) && m_pPlayerContainer && m_pPlayerContainer->GetPlayer() &&
                 _GetPlayerState() != 0
             ? 1
             : 0;
}

void CPlayerMovieControlsBase::Replay(int) {
  m_bStoppedByUser = FALSE;
  _PlayChannelItem();
}

void CPlayerMovieControlsBase::OnPlayerWarning() {
  m_bPlayerWarning = TRUE;
  _ShowPlayer(CanShowPlayer());
  _TryShowImage();
}

void CPlayerMovieControlsBase::OnPlaySessionStart() { ShowElement(m_spBtnError, false); }

// The stop lasts until Replay clears the flag; until then IsStoppedByUser answers the container
// with it.
void CPlayerMovieControlsBase::OnStopClick() {
  m_bStoppedByUser = TRUE;
  _ShowPlayer(CanShowPlayer());
  _TryShowImage();
  ReportActionId(338);
  _Report(L"停止");
}

// The report follows the step whatever its outcome, so a click ignored while the column loads is
// still counted.
void CPlayerMovieControlsBase::OnNextVideoClick(int) {
  OnPlayerNextClick(1);
  ReportActionId(308);
  _Report(L"下一个视频");
}

void CPlayerMovieControlsBase::OnPrevVideoClick(int) {
  OnPlayerNextClick(0);
  ReportActionId(312);
  _Report(L"上一个视频");
}

void CPlayerMovieControlsBase::OnWatchOfficialClick(int nSource) {
  if (nSource == 2) _Report(L"看正片");
  if (nSource == 3) _Report(L"六个标签看正片");
  ReportActionId(307);
  OnPlayerOfficiaClick();
}

// Needs the page callback to be set; GetTopLimit tests it before asking.
BOOL CPlayerMovieControlsBase::_IsTopPanelShown() { return m_pChannelPageCallBack->HasTopPanelOffset(); }

int CPlayerMovieControlsBase::GetTopLimit() {
  if (!m_pVideoStoreCallback) return 94;
  RECT rc{};
  m_pVideoStoreCallback->GetPlayerLimitRect(&rc);
  // Only a top from 51 to 99 is believed. A top of 60 gives 63, or 103 with the top panel shown;
  // the fallback of 94 is returned without the panel's 40.
  if (rc.top < 51 || rc.top > 99) return 94;
  int n = rc.top + 3;
  if (m_bTopLimitFollowsTopPanel && m_pChannelPageCallBack && _IsTopPanelShown()) n += 40;
  return n;
}

int CPlayerMovieControlsBase::GetCacheVideo() {
  CComPtr<IRkData> sp = _ItemAt(0);
  return sp && rk_record::Text(sp, L"CacheVideo") == L"1";
}

int CPlayerMovieControlsBase::CanSaveCacheVideo() {
  CComPtr<IRkData> sp = _ItemAt(0);
  // GetCacheVideo goes first, so the text is read only from an item that exists. Any value other
  // than "0" counts as moved.
  return GetCacheVideo() && rk_record::Text(sp, L"CacheVideoPositionChange") != L"0";
}

void CPlayerMovieControlsBase::OnPlayerCtrlContainerClick(IRkData*) {
  if (!m_spCurItem) return;
  // Without a container the click only starts the delayed creation; it is neither reported nor
  // does it restart the lap count.
  if (!m_pPlayerContainer) {
    _DelayCreatePlayer();
    return;
  }
  _Report(L"停止后点封面播放");
  // A click on the cover gives the automatic play its full number of laps again.
  m_iAutoCircleCount = 0;
  if (_CanPlayNow() && _CoverReplaysItem())
    Replay(0);
  else
    OnPlayerOfficiaClick();
}

void CPlayerMovieControlsBase::OnPlayerCtrlContainerEnter(IRkData*) {
  _EvaluateHover();
  if (!m_spCurItem || !m_spPlayerCtrlContainer) return;
  CComBSTR bstrTitle;
  GetItemTitle(m_spCurItem, bstrTitle, 0);
  CString strText;
  // The label follows the same test as the click: a replay reads "播放 %s", opening the full version
  // adds "完整版". An item without a title clears the text.
  if (bstrTitle.Length() > 0)
    strText.Format(_CoverReplaysItem() ? L"播放 %s" : L"播放 %s 完整版", bstrTitle.m_str);
  m_spPlayerCtrlContainer->SetText(strText);
}

BOOL CPlayerMovieControlsBase::_CoverReplaysItem() {
  // True when both sides agree: a picture-only item with the flag set, or any other item with it
  // clear.
  return (_GetPlayType() == L"IMAGE") == (m_bCoverReplaysImageItems != FALSE);
}

void CPlayerMovieControlsBase::OnPlayerCtrlContainerLeave(IRkData*) { _EvaluateHover(); }

// The poll runs on a hidden page too: a cover not shown is never hovered.
void CPlayerMovieControlsBase::_EvaluateHover() {
  if (!m_spImgMovie) return;
  if (IsCursorOverElement(m_spImgMovie)) {
    // Returning here keeps the hover state as it was before the modal window; a pointer leaving
    // the cover is still handled.
    if (_HoverWaitsForModal() && business::IsInModalWindow()) return;
    m_bCursorInMovie = TRUE;
    _SetHover(TRUE);
  } else {
    m_bCursorInMovie = FALSE;
    _SetHover(FALSE);
  }
}

void CPlayerMovieControlsBase::OnPlayOfficialButtonClick(IRkData*) {
  _Report(L"点击封面图看正片");
  ReportActionId(307);
  OnPlayerOfficiaClick();
}

void CPlayerMovieControlsBase::OnPlayOfficialButtonEnter(IRkData*) { ShowElement(m_spPlayOfficialPic, false); }

HRESULT CPlayerMovieControlsBase::OnPlayOfficialPicAnimation(IPwAnimation*, LONG, IPwElement*) {
  if (m_bDestroyed) return S_OK;
  // Under the pointer the alpha climbs by 5 from 150 to 250, and the next step, which would reach
  // 255, starts again at 150. Away from the pointer it falls by 5 a step and rests at 150.
  if (m_bCursorInMovie && !m_bOfficialBreathDone) {
    int a = std::max<int>(m_byOfficialAlpha, 150);
    a = a < 255 ? std::min(a + 5, 255) : 150;
    if (a >= 255) a = 150;
    m_byOfficialAlpha = static_cast<BYTE>(a);
  } else if (!m_bCursorInMovie) {
    int a = std::max<int>(m_byOfficialAlpha, 150);
    m_byOfficialAlpha = static_cast<BYTE>(std::max(a - 5, 150));
  }
  // A finished pulse overrides both directions and holds the picture opaque.
  if (m_bOfficialBreathDone) m_byOfficialAlpha = 255;
  _PulseOfficialPic(m_bCursorInMovie, TRUE);
  return S_OK;
}

// Turns a strip position into a list index (offset 6, position 2 gives 8) and sets item and index
// together, as later steps rely on the two matching. Past the list's end neither changes.
void CPlayerMovieControlsBase::_TakeStripItem(int nPos) {
  const int nIndex = m_lOffsetIndex + nPos;
  if (nIndex >= _ItemCount()) return;
  m_spCurItem = _ItemAt(nIndex);
  m_iCurIndex = nIndex;
}

HRESULT CPlayerMovieControlsBase::OnTitleElementEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  if (m_bDestroyed || !pElement) return S_OK;
  CComBSTR bstrName;
  pElement->GetName(&bstrName);
  const CString name = bstrName.m_str ? bstrName.m_str : L"";
  // Elements are compared by identity because two interface pointers to one object need not be
  // equal.
  IPwElement* pId = lx_meta::PwElementIdentity(pElement);
  auto find = [pId](const auto& v) {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (lx_meta::PwElementIdentity(v[i]) == pId) return static_cast<int>(i);
    return -1;
  };
  if (name == L"MovieTitlebutton") {
    if (nEventId != kEventClick) return S_OK;
    const int i = find(m_vecTitleButtons);
    if (i < 0 || m_lOffsetIndex + i >= _ItemCount()) return S_OK;
    // The index must be set before the jump, since kind 2 takes it from m_iCurIndex.
    _TakeStripItem(i);
    OnPlayerNextClick(2);
    if (!m_pPlayerContainer) _DelayCreatePlayer();
    return S_OK;
  }
  const bool bText = name == L"watchOfficialText";
  if (!bText && name != L"rightWatchOfficial") return S_OK;
  const int i = bText ? find(m_vecWatchOfficialText) : find(m_vecWatchOfficialRight);
  // The text and the right-hand element of a row are handled as a pair, so the position must exist
  // in both vectors whichever of them sent the event.
  if (i < 0 || i >= static_cast<int>(m_vecWatchOfficialText.size()) ||
      i >= static_cast<int>(m_vecWatchOfficialRight.size()))
    return S_OK;
  IPwElement* pText = m_vecWatchOfficialText[i];
  const bool bCurrent = m_lOffsetIndex + i == m_iCurIndex;
  CComQIPtr<IPwStatic> spText(pText);
  if (nEventId == kEventEnter || nEventId == kEventLeave) {
    const bool bEnter = nEventId == kEventEnter;
    ShowElement(m_vecWatchOfficialRight[i], bEnter);
    pText->SetSlot(290, PwSlotValue::MakeInt(bEnter ? 90 : 150));
    pText->SetSize(bEnter ? 100 : 160, 26);
    // The current row keeps its colour, so hovering does not disturb the strip's mark; the
    // right-hand element never recolours the text.
    if (bText && !bCurrent && spText) spText->SetTextColor(bEnter ? 0xFFFFFFFF : 0xFFEEEEEE);
  } else if (nEventId == kEventClick) {
    if (m_lOffsetIndex + i >= _ItemCount()) return S_OK;
    // The item is taken first because OnWatchOfficialClick opens whatever m_spCurItem holds.
    _TakeStripItem(i);
    OnWatchOfficialClick(3);
    if (!m_pPlayerContainer) _DelayCreatePlayer();
  }
  return S_OK;
}

HRESULT CPlayerMovieControlsBase::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG) {
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode || !m_spCurItem || !pszUrl) return S_OK;
  // The answer names the index it was asked for; the address decides
  // whether the item there (another one after a rebinding) is its owner.
  CComPtr<IRkData> spTarget =
      spNode->m_nIndex == m_iCurIndex ? CComPtr<IRkData>(m_spCurItem) : _ItemAt(spNode->m_nIndex);
  if (!spTarget) return S_OK;
  // The mark goes with any answer: an item whose address changed while its
  // old picture came would otherwise never ask for its new one.
  spTarget->SetInt(m_szImageDLingKey, 0);
  const CComBSTR bstrAddress = _CoverAddress(spTarget);
  const CString strAddress = bstrAddress.m_str ? bstrAddress.m_str : L"";
  // An answer for an address the item no longer has is dropped here, after its pending mark is
  // cleared. Case is ignored in the comparison.
  if (strAddress.IsEmpty() || strAddress.CompareNoCase(pszUrl) != 0) return S_OK;
  const CString strLocal = pszLocalPath ? pszLocalPath : L"";
  spTarget->SetString(m_szImagePathKey, strLocal.GetString());
  // Another item's picture only leaves its path on that item. _SetCoverImage frees the string it
  // gets, so it is given a fresh copy; an empty path brings up the default picture.
  if (spTarget.p == m_spCurItem.p) _SetCoverImage(SysAllocString(strLocal.GetString()));
  return S_OK;
}
