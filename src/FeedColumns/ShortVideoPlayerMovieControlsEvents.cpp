// The short-video column hears: observer topics, the control window's
// full-programme and main-player clicks, the main-player button's element
// report, and the picture answers of the cover and the creator's avatar; the
// hidden bar follows the shown item.
#include <filesystem>
#include <system_error>

#include "basalt/RkTimer.h"
#include "com/Text.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "FeedColumns/ShortVideoPlayerMovieControls.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ClientServices/PicDataNode.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "Reports/ReportUserAction.h"
#include "Reports/SharedReportInstance.h"
#include "mivobase/MivoBase.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "sorrel/SorrelPlayer.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "tallow/ClientInfo.h"
#include "tallow/OpenMivo.h"

using namespace feed_columns_internal;

namespace {


// Turns what reaches the column from outside into playback changes, opened pages and pictures.
// Observer topics stop the player or arm the try-play timer, and clicks act on m_spCurrentItem
// with the statistics strings of the current play. When the item changes, _UpdateItemInfo refills
// the bar and may request the creator's avatar. Paths and pending marks are stored on the data
// records themselves, and each request carries its record, so a late answer is kept for the record
// that asked and shown if that one is still current.
const wchar_t kAvatarFallback[] = L"@lumenkitres:HotSpots\\defaultImg.svg";

}  // namespace

// Observer topics ------------------------------------------------------------------

HRESULT CShortVideoPlayerMovieControls::Observe(BSTR bstrTopic, BSTR, int) {
  static const wchar_t* const kFn = L"CShortVideoPlayerMovieControls::Observe";
  if (m_bDestroyed || !bstrTopic) return S_OK;
  const CString strTopic(bstrTopic);
  if (strTopic == L"OnVideoStoreTabSwitch") {
    FEED_LOG(kFn, L"[%s] OnVideoStoreTabSwitch");
    // The topic does not say which page won, so the column compares its own id with the current
    // tab: with tab "a" selected, a column of page "a" passes TRUE and one of page "b" passes
    // FALSE.
    OnSwitchChannelPage(m_strChannelPageID == Kiro_GetVideoStoreTab());
  } else if (strTopic == L"MainPlayerPlayed") {
    FEED_LOG(kFn, L"[%s] MainPlayerPlayed");
    // Erased first, since a try-play armed up to two seconds ago could otherwise start the column
    // while the main player is playing.
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY);
    _OnShowControl(FALSE, 0, FALSE);
    if (m_pPlayerContainer) {
      FEED_LOG(kFn, L"[%s]PausePlayer");
      _LoadCoverImage();
      _StopPlayer();
    }
  } else if (strTopic == L"MainPlayerStoped") {
    FEED_LOG(kFn, L"[%s] MainPlayerStoped");
    _LoadCoverImage();
    // Waiting on the timer leaves room for a change: if the main player stops at 0 s and plays
    // again at 1 s, the MainPlayerPlayed branch erases the timer and nothing starts at 2 s.
    if (_IsInVisibleArea()) _RestartTimer(TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY, 2000);
  } else if (strTopic == L"OnMainProcessTopWindowChange") {
    FEED_LOG(kFn, L"[%s] OnMainProcessTopWindowChange");
  } else if (strTopic == L"OnMainPlayerFormatChange") {
    FEED_LOG(kFn, L"[%s] OnMainPlayerFormatChange");
    if (m_strChannelPageID == Kiro_GetVideoStoreTab() && !_IsCanPlay(TRUE) && m_pPlayerContainer &&
        _GetPlayerState() != 0) {
      FEED_LOG(kFn, L"[%s] OnMainPlayerFormatChange, pause column player, not can play");
      // Pauses without giving the container back; the check covers a container that has no player.
      if (m_pPlayerContainer->GetPlayer()) m_pPlayerContainer->GetPlayer()->Pause();
    }
  }
  return S_OK;
}

// The control window's clicks ----------------------------------------------------------

void CShortVideoPlayerMovieControls::OnPlayerOfficiaClick() {
  const CString strCid = rk_record::Text(m_spCurrentItem, L"cid");
  if (strCid.IsEmpty()) return;
  // The values are encoded because the statistics are themselves a parameter string: "a=1&b=2"
  // left as it is would break into a further parameter of the link, while its encoded form
  // a%3D1%26b%3D2 stays one value.
  OpenMivo((L"mivo://sso/vbarid=" + FormEncode(strCid) + L"&stag=" + FormEncode(m_strStag) + L"&playstatisic=" +
            FormEncode(m_strPosterPlayStatisic))
               .GetString());
}

void CShortVideoPlayerMovieControls::OnWatchOfficialClick(int nKind) {
  // Other kinds open the programme without a report. The report goes out before the cid is looked
  // at, so a click on an item without one is still counted.
  if (nKind == 2 || nKind == 3) {
    ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), CComBSTR(_GetColumnName()),
                     nKind == 2 ? L"点击播放区域开始播放" : L"点击播放区正片按钮", L"click", CComBSTR(m_strChannelPageID));
  }
  OnPlayerOfficiaClick();
}

void CShortVideoPlayerMovieControls::BindMainPlayerButtonReport(IPwElement* pButton) {
  m_spMainPlayerReportButton = pButton;
  // Remembers which container the button belongs to. _OnPlaySent tags the button again only while
  // the column holds that same container, as another container has its own control window.
  m_pMainPlayerReportContainer = m_pPlayerContainer;
  _TagMainPlayerButton();
}

void CShortVideoPlayerMovieControls::_TagMainPlayerButton() {
  IPwElement* pButton = m_spMainPlayerReportButton;
  if (!pButton) return;
  IElementReporter* pReporter = GetSharedElementReporter(m_pReportInstance);
  if (!pReporter) return;
  const CString strName = _GetColumnName();
  CString strIndex;
  strIndex.Format(L"%d", m_pColumnPanelCallBack ? static_cast<int>(m_pColumnPanelCallBack->GetColumnIndex()) : 0);
  CComBSTR bstrCid, bstrVid;
  // Without an item the cid and vid are still written below, as empty values, so the button does
  // not go on reporting the item tagged before.
  if (m_spCurrentItem) {
    GetItemCid(m_spCurrentItem, bstrCid);
    GetItemVid(m_spCurrentItem, bstrVid);
  }
  pReporter->SetElementId(pButton, CComBSTR(L"open_main_player_btn"));
  const std::pair<const wchar_t*, CString> params[] = {
      {L"pgid", L"page_home_channel"}, {L"ztid", m_strChannelPageID}, {L"mod_id", strName},
      {L"mod_title", strName},         {L"mod_idx", strIndex},        {L"cid", TextOf(bstrCid)},
      {L"vid", TextOf(bstrVid)}};
  for (const auto& [key, value] : params) pReporter->SetElementParam(pButton, CComBSTR(key), CComBSTR(value));
  pReporter->SetElementSwitch(pButton, 1);
}

// Shares the handler of the bar's button, which ignores its argument, so null will do.
void CShortVideoPlayerMovieControls::OnOpenMainPlayerClick() { OnMainPlayerClick(nullptr); }

void CShortVideoPlayerMovieControls::OnMainPlayerClick(IRkData*) {
  ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), L"", L"播放器按钮", L"click",
                   CComBSTR(m_strChannelPageID));
  if (!m_spCurrentItem) return;
  // The separator is added only behind a non-empty first part: "a=1" and "b=2" give "a=1&b=2",
  // while an empty first part gives "b=2" and not "&b=2".
  const CString strStat = m_strPosterPlayStatisic.IsEmpty()
                              ? m_strPlayStatisticParams
                              : m_strPosterPlayStatisic + L"&" + m_strPlayStatisticParams;
  Kiro_PlayChannelItem(m_spCurrentItem, m_strStag.GetString(), strStat.GetString(), 0, CComBSTR(L""), TRUE);
}

// The bar and its creator -------------------------------------------------------------------

void CShortVideoPlayerMovieControls::_UpdateItemInfo() {
  // Cleared ahead of the null check, so that without an item the click handlers find no creator or
  // tag of the previous one.
  m_spUserRecord.Release();
  m_bstrVuid.Empty();
  m_bstrTagName.Empty();
  m_bstrTagId.Empty();
  if (!m_spCurrentItem) return;
  // The item's children are read by position: 0 is the creator, 1 the tag, 2 the full programme.
  // The creator must be set before _TryShowUserImage, which reads it and fills m_bstrVuid.
  m_spUserRecord = ChildRecord(m_spCurrentItem, 0);
  _TryShowUserImage();
  if (CComPtr<IRkData> spTag = ChildRecord(m_spCurrentItem, 1)) {
    const CString strText = rk_record::Text(spTag, L"text");
    const CString strTagId = rk_record::Text(spTag, L"tagid");
    if (!strText.IsEmpty() && m_pRecTagButton) {
      m_pRecTagButton->SetCaption(strText, 1);
      m_pRecTagButton->SetToolTip(strText);
      m_bstrTagName = strText;
    }
    // Category tags open no tag page.
    const bool bTagPage = !strText.IsEmpty() && !strTagId.IsEmpty() && strTagId.Find(L"cat_") < 0;
    // An id such as "cat_12" makes Find return 0, so the button is hidden and m_bstrTagId stays
    // empty; "123" gives -1 and is kept. The tag's name is stored in both cases.
    if (bTagPage) m_bstrTagId = strTagId;
    ShowElement(m_pRecTagButton, bTagPage);
  } else {
    ShowElement(m_pRecTagButton, false);
  }
  CComPtr<IRkData> spFull = ChildRecord(m_spCurrentItem, 2);
  ShowElement(m_pWatchOfficialButton, spFull && !rk_record::Text(spFull, L"TvText").IsEmpty());
}

void CShortVideoPlayerMovieControls::_SetAvatar(const CString& strPath) {
  if (m_pUserHeadEllipse) m_pUserHeadEllipse->SetSource(CComBSTR(strPath));
}

// Returns TRUE on both paths, so the result does not tell whether an avatar was found.
BOOL CShortVideoPlayerMovieControls::_TryShowUserImage() {
  static const wchar_t* const kFn = L"CShortVideoPlayerMovieControls::_TryShowUserImage";
  if (!m_spUserRecord) {
    for (IPwElement* p : std::initializer_list<IPwElement*>{m_pVhImageTextButton, m_pSubscribeButton, m_pUserImage})
      ShowElement(p, false);
    return TRUE;
  }
  for (IPwElement* p : std::initializer_list<IPwElement*>{m_pVhImageTextButton, m_pSubscribeButton, m_pUserImage})
    ShowElement(p, true);
  m_bstrVuid = rk_record::Text(m_spUserRecord, L"vuid");
  const CString strPath = rk_record::Text(m_spUserRecord, L"ImagePath");
  const CString strUrl = rk_record::Text(m_spUserRecord, L"avatar");
  // A path stored on the record wins over a request, so a creator whose picture has arrived once
  // is shown without asking again.
  if (!strPath.IsEmpty()) {
    _SetAvatar(strPath);
  } else if (strUrl.IsEmpty()) {
    _SetAvatar(CString());
  } else if (rk_record::Number(m_spUserRecord, L"ImageDLing") == 0 && m_spPicService) {
    CComPtr<PicDataNode> spNode;
    CreatePicDataNode(spNode);
    // Kind and record travel with the node: OnGetPicDataFinished chooses its branch by the kind
    // and writes to this record even if the column has moved to another item.
    spNode->m_nPicType = kPicKindAvatar;
    spNode->m_nIndex = 0;
    spNode->m_spItem = m_spUserRecord;
    LONG lStatus = PicRequest_Refused;
    CComBSTR bstrLocal;
    m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), strUrl, static_cast<IPicDataCallback*>(this),
                                   &lStatus, &bstrLocal, 0, nullptr);
    // The mark stops a second request for this creator while one is pending; the answer sets it
    // back to 0. A refused request leaves it unset, so the next update may try again.
    if (lStatus != PicRequest_Refused) m_spUserRecord->SetInt(L"ImageDLing", 1);
    // A path handed back at once is stored and shown here; otherwise the fallback picture stands
    // in until the answer comes.
    if (lStatus != PicRequest_Pending && bstrLocal.Length()) {
      m_spUserRecord->SetString(L"ImagePath", bstrLocal);
      _SetAvatar(TextOf(bstrLocal));
    } else {
      _SetAvatar(kAvatarFallback);
    }
  }
  const CString strName = rk_record::Text(m_spUserRecord, L"text");
  if (!strName.IsEmpty() && m_pVhImageTextButton) {
    m_pVhImageTextButton->SetCaption(strName, 1);
    m_pVhImageTextButton->SetToolTip(strName);
  } else {
    // Takes back the showing done above: a creator without a name gets neither the account nor the
    // subscribe button.
    ShowElement(m_pVhImageTextButton, false);
    ShowElement(m_pSubscribeButton, false);
  }
  FEED_LOG(kFn, L"[%s] %s %s", strName.GetString(), TextOf(m_bstrVuid).GetString());
  return TRUE;
}

// Picture answers ----------------------------------------------------------------------------

HRESULT CShortVideoPlayerMovieControls::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath,
                                                             LONG) {
  if (m_bDestroyed) return S_OK;
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode || !pszUrl) return S_OK;
  const bool bGood = IsGoodPicture(pszLocalPath);
  if (!bGood) DeleteBadPicture(pszLocalPath);
  if (spNode->m_nPicType == kPicKindAvatar) {
    IRkData* pUser = spNode->m_spItem;
    if (!pUser) return S_OK;
    // The answer ends the wait; a bad file is gone already and is not kept.
    pUser->SetInt(L"ImageDLing", 0);
    const CString strExpected = rk_record::Text(pUser, L"avatar");
    // The record may name another avatar by now, so a picture is accepted only for the address it
    // currently holds, compared without regard to case.
    if (!bGood || strExpected.IsEmpty() || strExpected.CompareNoCase(pszUrl) != 0) return S_OK;
    pUser->SetString(L"ImagePath", pszLocalPath);
    // The path is kept on its record in any case; the shown avatar changes only if that record is
    // still the current creator.
    if (pUser == m_spUserRecord.p) _SetAvatar(pszLocalPath);
  } else if (spNode->m_nPicType == kPicKindCover) {
    IRkData* pItem = spNode->m_spItem;
    // A good file is kept on the item that asked, whichever plays now, so it
    // shows when that item comes back. A bad one is gone already; either way
    // the wait ends, so the item asks again when it plays next.
    if (pItem) {
      if (bGood) pItem->SetString(L"ImagePath_playerbg", pszLocalPath);
      pItem->SetInt(L"ImageDLing_playerbg", 0);
    }
    // Both index and item are compared. An answer for item 2 while item 3 plays fails on the
    // index; after a new list is bound, both covers may have index 0, and then the item tells them
    // apart. A node without an item is judged by its index alone.
    if (!m_spCurrentItem || spNode->m_nIndex != m_nPlayIndex || (pItem && pItem != m_spCurrentItem.p)) return S_OK;
    // An empty path reports that the current item's cover could not be used.
    _ShowCoverImage(bGood ? CString(pszLocalPath) : CString());
  }
  return S_OK;
}
