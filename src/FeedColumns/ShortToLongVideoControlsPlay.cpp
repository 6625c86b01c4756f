// The short-to-long column plays: when it borrows a container, the gates in
// front of showing and playing, the play command, the step to the next item,
// the cover, play background and play mask, page switches and scrolling,
// window messages and the timers.
#include "FeedColumns/ShortToLongVideoControls.h"

#include "basalt/PlatformResets.h"
#include "basalt/RkTimer.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "com/Text.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "ClientServices/PicDataNode.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "Reports/ReportUserAction.h"
#include "ledger/Business.h"
#include "ledger/TopWindows.h"
#include "mivobase/MivoBase.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "PlayerInstanceManager.h"
#include "PosterCards/MoviesControls.h"
#include "Public/VideoStoreInterface.h"
#include "sorrel/SorrelPlayer.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "UtilPw.h"
#include "win/Windows.h"

using namespace feed_columns_internal;

namespace {

constexpr LONG kPicKindCover = 0;
constexpr LONG kPicKindAvatar = 1;
constexpr DWORD kPlayBackgroundColor = 0xFF303038;
const wchar_t kDefaultPicture[] = L"@lumenkitres:VideoStorePanel\\newFeeds\\default_bg.png";

// The definition of the play commands, read once for the process.
CString& Definition() {
  static CString s;
  return s;
}
const lx::plat::ScopedPlatformReset g_definitionReset("short-to-long definition",
                                                      [] { CShortToLongVideoControls::ResetDefinition(); });

// How often a show without a container was asked again, for the process.
int& RetryShowCount() {
  static int n = 0;
  return n;
}
const lx::plat::ScopedPlatformReset g_retryShowReset("short-to-long show retries", [] { RetryShowCount() = 0; });

}  // namespace

void CShortToLongVideoControls::ResetDefinition() { Definition().Empty(); }

// Gates ------------------------------------------------------------------------

BOOL CShortToLongVideoControls::_IsCanShowPlayer(BOOL bIgnoreIconic, BOOL bIgnoreHidden) {
  return _IsPlayerPlaceShown(m_spCurrentItem, bIgnoreIconic, bIgnoreHidden) && m_pPlayerContainer != nullptr;
}

int CShortToLongVideoControls::CanShowPlayer() {
  return _IsCanShowPlayer(FALSE, FALSE) && m_pPlayerContainer && _GetPlayerState() != 0 ? 1 : 0;
}

BOOL CShortToLongVideoControls::_IsColumnBusy() {
  return m_pColumnPanelCallBack && m_pColumnPanelCallBack->IsColumnLoading();
}

// Taking and showing the player -----------------------------------------------------------

BOOL CShortToLongVideoControls::_TryShowControl() {
  // A playing player is not sent the command again.
  if (_GetPlayerState() == 1) return FALSE;
  if (!m_spCurrentItem || !m_pPlayerContainer) return FALSE;
  if (_IsCanShowPlayer(FALSE, FALSE) && _IsCanPlay(TRUE)) _OnShowControl(TRUE, FALSE, FALSE);
  return TRUE;
}

void CShortToLongVideoControls::_CheckShowControl(BOOL bIgnoreIconic, BOOL bIgnoreHidden) {
  if (!_IsCanShowPlayer(bIgnoreIconic, bIgnoreHidden)) {
    _OnShowControl(FALSE, FALSE, FALSE);
    return;
  }
  if (CanShowPlayer() == 1 && m_pPlayerContainer && m_pPlayerContainer->IsPausedByUser()) {
    _TryShowControl();
    return;
  }
  _RestartTimer(TIME_ID_DELAY_PLAYERCOLUMN_SHOWCONTROL, 1000);
  if (m_pPlayerContainer && m_pPlayerCtrlContainer)
    m_pPlayerCtrlContainer->SetHidden(!m_pPlayerContainer->IsPlayerShown() && m_pPlayerContainer->IsCtrlWndVisible());
}

void CShortToLongVideoControls::_OnShowControl(BOOL bShow, BOOL bUserPick, BOOL bNextVideo) {
  static const wchar_t* const kFn = L"CShortToLongVideoControls::_OnShowControl";
  if (m_bDestroyed) return;
  FEED_LOG(kFn, L"[%s] bIsShow=%d ", bShow ? 1 : 0);
  if (bShow) {
    if (m_pPlayerContainer) {
      FEED_LOG(kFn, L"[%s]Play");
      _PlayChannelItem(bUserPick, bNextVideo);
      _UpdateItemInfo();
      _UpdateFollowState();
    } else if (RetryShowCount() < kRetryShowLimit) {
      // No container to play in: asked again in 3 s, a few times a process.
      ++RetryShowCount();
      _RestartTimer(TIME_ID_RETRY_SHOW, 3000);
    }
  } else if (m_pPlayerContainer) {
    FEED_LOG(kFn, L"[%s]Stop");
    const BOOL bPausedIdle = m_pPlayerContainer->IsPausedByUser() && _GetPlayerState() != 1;
    if (!bPausedIdle) _StopPlayer();
  }
  _ShowPlayerContainer(TRUE);
  _LoadCoverImage();
}

void CShortToLongVideoControls::_ShowPlayerContainer(BOOL bShow) {
  if (!m_pPlayerContainer) return;
  m_pPlayerContainer->SetCanShowPlayerContainer(bShow ? 1 : 0);
  if (m_pPlayerCtrlContainer) {
    m_pPlayerCtrlContainer->SetHidden(!m_pPlayerContainer->IsPlayerShown() && m_pPlayerContainer->IsCtrlWndVisible());
    m_pPlayerCtrlContainer->Redraw();
  }
}

BOOL CShortToLongVideoControls::IsPlayerPlaying() const { return _GetPlayerState() == 1; }

void CShortToLongVideoControls::_StopPlayer() {
  StopPlayerOf(m_pPlayerContainer);
}

void CShortToLongVideoControls::_PausePlayer() {
  static const wchar_t* const kFn = L"CShortToLongVideoControls::_PausePlayer";
  _OnShowControl(FALSE, FALSE, FALSE);
  if (!m_pPlayerContainer) return;
  FEED_LOG(kFn, L"[%s]PausePlayer");
  _LoadCoverImage();
  _StopPlayer();
  m_pPlayerContainer->SetCanShowPlayerContainer(0);
}

// The play command -------------------------------------------------------------------

BOOL CShortToLongVideoControls::_PlayChannelItem(BOOL bUserPick, BOOL bNextVideo) {
  return _PlayCurrentItem(kPlayKind, {}, Definition(), bUserPick, bNextVideo);
}

BOOL CShortToLongVideoControls::_UpdateWatchOfficialText() {
  if (!m_spCurrentItem) return FALSE;
  CComBSTR bstrText;
  GetItemCommonAttribute(m_spCurrentItem, bstrText, L"OfficialOrMore", 12);
  if (m_pPlayerContainer) m_pPlayerContainer->SetWatchOfficialText(bstrText.m_str ? bstrText.m_str : CComBSTR(L"").m_str);
  return TRUE;
}

void CShortToLongVideoControls::_SetPlayingCard(BOOL bFlag) {
  if (m_pPosterStrip) m_pPosterStrip->SetPlayingCard(m_nPlayIndex, bFlag);
}

// Moving on --------------------------------------------------------------------------

void CShortToLongVideoControls::OnPlayerNextClick(int nNext) {
  const int nCount = _ItemCount();
  if (!m_spFeedList || nCount <= 0 || _IsColumnBusy()) return;
  _StopPlayer();
  if (m_pPlayerContainer) m_pPlayerContainer->ResetCtrlWndPlayState();
  if (nNext == 1) ++m_nPlayIndex;
  if (m_nPlayIndex == nCount) {
    // Played once: no card is marked and the column stays stopped. No page
    // is asked for: past the last item the panel's page turn would start
    // the column over at item 0.
    if (m_pPosterStrip) m_pPosterStrip->SetPlayingCard(nCount, FALSE);
    return;
  }
  if (m_nPlayIndex > nCount) return;
  m_spCurrentItem = _ItemAt(m_nPlayIndex);
  _OnShowControl(TRUE, FALSE, TRUE);
}

void CShortToLongVideoControls::PlayItemAt(int nIndex, int nValue) {
  CFeedPlayerContentFrame::PlayItemAt(nIndex, nValue);
  const int nCount = _ItemCount();
  if (!m_spFeedList || nCount <= 0 || nIndex >= nCount || _IsColumnBusy()) return;
  _StopPlayer();
  if (m_pPlayerContainer) m_pPlayerContainer->ResetCtrlWndPlayState();
  m_nPlayIndex = nIndex;
  m_spCurrentItem = _ItemAt(nIndex);
  _OnShowControl(TRUE, FALSE, FALSE);
}

void CShortToLongVideoControls::OnCoverClick(IRkData*) {
  if (m_bDestroyed) return;
  ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), CComBSTR(_GetColumnName()), L"点击封面图进行播放",
                   L"click", CComBSTR(m_strChannelPageID));
  PlayItemAt(m_nPlayIndex, 0);
}


// Cover, play background and play mask -----------------------------------------------

void CShortToLongVideoControls::_LoadCoverImage() {
  if (!m_spCurrentItem) return;
  const CString strUrl = rk_record::Text(m_spCurrentItem, L"new_pic_hz");
  const CString strPath = rk_record::Text(m_spCurrentItem, L"ImagePath");
  if (!strPath.IsEmpty()) {
    _ShowCoverImage(strPath);
    return;
  }
  _ShowCoverImage(CString());
  // A download under way for the item, the column's or a card's, keeps the
  // default picture: the next load shows the file it stores.
  if (strUrl.IsEmpty() || !m_spPicService || rk_record::Number(m_spCurrentItem, L"ImageDLing") != 0) return;
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  spNode->m_nPicType = kPicKindCover;
  spNode->m_nIndex = m_nPlayIndex;
  spNode->m_spItem = m_spCurrentItem;
  LONG lStatus = PicRequest_Refused;
  CComBSTR bstrLocal;
  m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), strUrl, static_cast<IPicDataCallback*>(this),
                                 &lStatus, &bstrLocal, 0, nullptr);
  if (lStatus != PicRequest_Refused) m_spCurrentItem->SetInt(L"ImageDLing", 1);
  if (lStatus == PicRequest_Ready && bstrLocal.Length()) {
    m_spCurrentItem->SetString(L"ImagePath", bstrLocal);
    _ShowCoverImage(CString(bstrLocal.m_str));
  }
}

void CShortToLongVideoControls::_ShowCoverImage(const CString& strPath) {
  if (m_pMovieImage) m_pMovieImage->SetImage(strPath.GetString());
  if (m_pDefaultPic) {
    m_pDefaultPic->SetHidden(strPath.IsEmpty() ? FALSE : TRUE);
    m_pDefaultPic->SetImage(strPath.IsEmpty() ? kDefaultPicture : L"");
  }
  ShowElement(m_pPlayBackground, false);
}

void CShortToLongVideoControls::_ShowPlayBackground() {
  if (m_pPlayBackground) {
    m_pPlayBackground->SetHidden(FALSE);
    return;
  }
  if (!m_pMovieImage) return;
  CComPtr<IPwFrame> spFrame;
  if (!CreateCoreObject<IPwFrame>(&spFrame.p) || !spFrame || FAILED(spFrame->Create(m_pMovieImage, nullptr))) return;
  // Flag 143: the frame fills the cover.
  spFrame->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
  CComPtr<IPwColorBrush> spBrush;
  if (CreatePwObject<IPwColorBrush>(&spBrush.p) && spBrush) {
    spBrush->SetColor(kPlayBackgroundColor);
    spFrame->SetBackground(spBrush);
  }
  // Under the control container, which stays on top for the clicks.
  LONG n = 0;
  m_pMovieImage->GetChildCount(&n);
  for (LONG i = 0; i < n && m_pPlayerCtrlContainer; ++i) {
    CComPtr<IPwElement> spChild;
    if (SUCCEEDED(m_pMovieImage->GetChildAt(i, &spChild)) && spChild.p == m_pPlayerCtrlContainer.p) {
      m_pMovieImage->RemoveChild(spFrame);
      m_pMovieImage->AddChild(spFrame, i);
      break;
    }
  }
  m_pPlayBackground = static_cast<IPwElement*>(spFrame.p);
}


// The hover follows the pointer over the cover, none after a player warning.
void CShortToLongVideoControls::_EvaluateHover() {
  if (!m_pMovieImage) return;
  _OnHoverChanged(_IsPointerOverCover() && !m_bPlayerWarning);
}

// Page and window events -------------------------------------------------------------

void CShortToLongVideoControls::OnPageScrolling() {
  CFeedPlayerContentFrame::OnPageScrolling();
  if (m_bDestroyed) return;
  m_bScrollEndChecked = FALSE;
  _RestartTimer(TIME_ID_DELAY_FixLocationRolled, 500);
  if (_IsInVisibleArea()) {
    _RestartTimer(TIME_ID_DELAY_CREATEAD, 2000);
    return;
  }
  _StopPlayer();
  _LoadCoverImage();
}

HRESULT CShortToLongVideoControls::OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR,
                                                        LRESULT*, LONG_PTR) {
  static const wchar_t* const kFn = L"CShortToLongVideoControls::OnPreMessageTopFrame";
  if (m_bDestroyed || !pArg || pElement != m_pTopFrame.p) return S_OK;
  const TopFrameMessage msg = ReadTopFrameMessage(*pArg);
  if (msg.szName) FEED_LOG(kFn, L"[%s] %s", msg.szName);
  if (msg.ask == TopFrameAsk::kHide) {
    _OnShowControl(FALSE, FALSE, FALSE);
    _LoadCoverImage();
  }
  if (msg.ask == TopFrameAsk::kShow) _CheckShowControl(TRUE, FALSE);
  return S_OK;
}

HRESULT CShortToLongVideoControls::OnMessage(IPwElement*, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (m_bDestroyed || !pArg) return S_OK;
  if (pArg->uMsg == PwMsg::ParentVisibleChanged) OnMessage_ParentVisibleChange(static_cast<int>(pArg->nParam1));
  return S_OK;
}

void CShortToLongVideoControls::OnMessage_ParentVisibleChange(int bVisible) {
  static const wchar_t* const kFn = L"CShortToLongVideoControls::OnMessage_ParentVisibleChange";
  FEED_LOG(kFn, L"[%s] bVisible=%d", bVisible);
  _CheckShowControl(TRUE, TRUE);
}

// Picture results ------------------------------------------------------------------------

HRESULT CShortToLongVideoControls::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath,
                                                        LONG) {
  if (m_bDestroyed) return S_OK;
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode || !pszUrl) return S_OK;
  // The column asks for covers and avatars only; an answer of another kind
  // is not its own, and its file is left alone.
  if (spNode->m_nPicType != kPicKindCover && spNode->m_nPicType != kPicKindAvatar) return S_OK;
  const bool bGood = IsGoodPicture(pszLocalPath);
  DeleteBadPicture(pszLocalPath);
  if (spNode->m_nPicType == kPicKindCover) {
    IRkData* pItem = spNode->m_spItem;
    if (!pItem) return S_OK;
    // A good file is kept on the item that asked, whichever shows now, so it
    // shows when that item comes back. A bad one is gone already; either way
    // the wait ends, so the item asks again when it plays next.
    if (bGood) pItem->SetString(L"ImagePath", pszLocalPath);
    pItem->SetInt(L"ImageDLing", 0);
    // Only the answer for the item that shows now changes the picture.
    if (spNode->m_nIndex != m_nPlayIndex || pItem != m_spCurrentItem.p) return S_OK;
    _ShowCoverImage(bGood ? CString(pszLocalPath) : CString());
  } else if (spNode->m_nPicType == kPicKindAvatar) {
    // Any answer ends the wait of the record that asked, so a failed avatar
    // is asked for again when its item shows next; a bad file is gone already.
    if (IRkData* pAsker = spNode->m_spItem) pAsker->SetInt(L"ImageDLing", 0);
    // The file is kept for the shown creator only, and only for its own URL.
    if (!m_spUserRecord || !bGood) return S_OK;
    const CString strExpected = rk_record::Text(m_spUserRecord, L"avatar");
    if (strExpected.IsEmpty() || strExpected.CompareNoCase(pszUrl) != 0) return S_OK;
    m_spUserRecord->SetString(L"ImagePath", pszLocalPath);
    m_spUserRecord->SetInt(L"ImageDLing", 0);
  }
  return S_OK;
}
