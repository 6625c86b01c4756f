// The sport column's events: the host's topics, the window messages, the
// player area's clicks and hover, the full version, and what it shows
// without a video: the item's background picture, with the creator's
// record and the account services it listens to.
#include "FeedColumns/SportPlayerMovieControls.h"

#include <filesystem>
#include <system_error>

#include "basalt/RkTimer.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "ClientServices/PicDataNode.h"
#include "Reports/ReportUserAction.h"
#include "mivobase/MivoBase.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "PlayerHost/PlayerCtrlWndParts.h"
#include "Public/VideoStoreInterface.h"
#include "pw/Pw.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"
#include "sorrel/SorrelPlayer.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "UtilPw.h"
#include "win/Windows.h"

// The macro hands fn to the logger twice, once as the function name and once as the first format
// argument. Each format used with it must therefore begin with a %s for that name, and the
// caller's own arguments fill the placeholders after it.
#define SPORT_LOG(fn, fmt, ...)                                                                         \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/SportPlayerMovieControls", \
                    __LINE__, fn, fmt, fn __VA_OPT__(, ) __VA_ARGS__)

using namespace feed_columns_internal;

namespace {

constexpr DWORD kShadeColour = 0xFF303038;
const wchar_t kDefaultBackground[] = L"@lumenkitres:VideoStorePanel\\newFeeds\\default_bg.png";
const wchar_t kDefaultAvatar[] = L"@lumenkitres:HotSpots\\defaultImg.svg";

// The masks lie under the player area's click layer: the cover's clicks and
// hover reach "PlayerCtrlContainer" whatever a mask shows.
void PutUnderClickLayer(IPwElement* pParent, IPwElement* pMask) {
  if (!pParent || !pMask) return;
  // Both callers have already created the mask with this parent, so it is taken out and added
  // again to change its place among the children.
  pParent->RemoveChild(pMask);
  pParent->AddChild(pMask, 1);  // index 0
}

// A null BSTR is COM's empty string. Turning it into an empty CString lets callers test IsEmpty or
// pass GetString to a %s format without a null check of their own.
CString Text(BSTR b) { return b ? CString(b) : CString(); }


CString DisplayAttribute(IRkData* pItem, const wchar_t* szName) {
  CComBSTR b;
  GetItemCommonAttribute(pItem, b, szName, 12);
  return Text(b);
}

}  // namespace

// Host topics -------------------------------------------------------------------

HRESULT CSportPlayerMovieControls::Observe(BSTR bstrTopic, BSTR, int) {
  static const wchar_t* const kFn = L"CSportPlayerMovieControls::Observe";
  if (m_bDestroyed || !bstrTopic) return S_OK;
  const CString topic(bstrTopic);
  if (topic == L"OnVideoStoreTabSwitch") {
    SPORT_LOG(kFn, L"[%s] OnVideoStoreTabSwitch");
    // The column compares its own page with the selected tab, so a switch shows the columns of
    // that page and hides the others. The hidden ones stop and hand their containers back to the
    // pool.
    OnSwitchChannelPage(m_strChannelPageID == Kiro_GetVideoStoreTab());
  } else if (topic == L"MainPlayerPlayed") {
    SPORT_LOG(kFn, L"[%s] MainPlayerPlayed");
    // A pending try-play timer goes first; left running, it could start the column's video again
    // while the main player plays.
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY);
    _OnShowControl(FALSE, 0, FALSE);
    if (m_pPlayerContainer) {
      SPORT_LOG(kFn, L"[%s]PausePlayer");
      _TryShowPlayerBgImage();
      // _OnShowControl(FALSE) above spares a player that the user has paused. This second stop has
      // no such exception, so a paused video ends too when the main player starts.
      _StopPlayer();
    }
  } else if (topic == L"MainPlayerStoped") {
    SPORT_LOG(kFn, L"[%s] MainPlayerStoped");
    _TryShowPlayerBgImage();
    // The column does not resume at once: it waits 2,000 ms, and only when it is in view.
    // TryShowAndPlay then asks all its gates again, as the page may have changed meanwhile.
    if (_IsInVisibleArea()) _RestartTimer(TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY, 2000);
  } else if (topic == L"OnMainProcessTopWindowChange") {
    SPORT_LOG(kFn, L"[%s] OnMainProcessTopWindowChange");
  } else if (topic == L"OnMainPlayerFormatChange") {
    SPORT_LOG(kFn, L"[%s] OnMainPlayerFormatChange");
    // _CanPlayNow is also false when no container is held, so the container is tested separately
    // to be sure there is something to pause. State 0 is left alone. _CanPlayNow does not look at
    // the page id, which is why it is compared here.
    if (m_strChannelPageID == Kiro_GetVideoStoreTab() && !_CanPlayNow() && m_pPlayerContainer &&
        _QueryPlayState() != 0) {
      SPORT_LOG(kFn, L"[%s] OnMainPlayerFormatChange, pause column player, not can play");
      _PausePlayer();
    }
  }
  return S_OK;
}

// Messages ------------------------------------------------------------------------

HRESULT CSportPlayerMovieControls::OnMessage(IPwElement*, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  // Every other message returns S_OK with pbHandled untouched.
  if (m_bDestroyed || !pArg || pArg->uMsg != PwMsg::ParentVisibleChanged) return S_OK;
  OnMessage_ParentVisibleChange(static_cast<int>(pArg->nParam1));
  return S_OK;
}

void CSportPlayerMovieControls::OnMessage_ParentVisibleChange(int bVisible) {
  static const wchar_t* const kFn = L"CSportPlayerMovieControls::OnMessage_ParentVisibleChange";
  SPORT_LOG(kFn, L"[%s] bVisible=%d", bVisible);
  // Both waivers apply only to the first gate in _ResumeOrHide, so a minimised or invisible host
  // is not by itself a reason to stop here. Resuming a video the user paused still passes
  // CanShowPlayer and TryShowAndPlay, which waive neither.
  _ResumeOrHide(TRUE, TRUE);
}

HRESULT CSportPlayerMovieControls::OnPreMessageTopFrame(IPwElement* pElement, tagBaseArg* pArg, BOOL*, LONG_PTR,
                                                        LRESULT*, LONG_PTR) {
  static const wchar_t* const kFn = L"CSportPlayerMovieControls::OnPreMessageTopFrame";
  // Only messages of the top frame itself count; one that arrives for another element is ignored.
  if (m_bDestroyed || !pArg || !m_pTopFrame || pElement != m_pTopFrame.p) return S_OK;
  const TopFrameMessage msg = ReadTopFrameMessage(*pArg);
  if (msg.szName) SPORT_LOG(kFn, L"[%s] %s", msg.szName);
  if (msg.ask == TopFrameAsk::kHide) _OnShowControl(FALSE, 0, FALSE);
  // A show request waives the minimised test but not the visibility test. A host that still
  // reports itself as minimised when the message arrives does not have its video stopped for that.
  if (msg.ask == TopFrameAsk::kShow) _ResumeOrHide(TRUE, FALSE);
  return S_OK;
}

// The player area -----------------------------------------------------------------

void CSportPlayerMovieControls::_ReportPlayerAction(const wchar_t* szText) {
  ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), CComBSTR(GetColumnName()), szText, L"click",
                   CComBSTR(m_strChannelPageID));
}

void CSportPlayerMovieControls::OnPlayerAreaClick(IRkData*) {
  if (m_bDestroyed) return;
  _ReportPlayerAction(L"点击封面图进行播放");
  // The click restarts the item at the current play index. With the index at -1, as ReleaseParent
  // leaves it, PlayItemAt finds it out of range and starts nothing.
  PlayItemAt(m_nPlayIndex, 0);
}

void CSportPlayerMovieControls::OnPlayerAreaHover(LONG, IPwElement*, IRkData*) { _OnHoverTest(); }

void CSportPlayerMovieControls::_OnHoverTest() {
  if (!m_spMovieImage) return;
  // Hover is read from the cursor's position and not from the event's id, so enter events, leave
  // events and the hover timer share this path and cannot disagree.
  m_bCursorInMovie = IsCursorOverElement(m_spMovieImage) ? TRUE : FALSE;
  OnHoverChanged(m_bCursorInMovie);
}

void CSportPlayerMovieControls::OnHoverChanged(BOOL bHover) {
  // The container is told on every call, changed or not, whereas the fade below runs only on a
  // change. A container taken from the pool between two calls thus learns the hover state at the
  // next one.
  if (m_pPlayerContainer) m_pPlayerContainer->SetHover(bHover);
  _EnsurePlayMask();
  // The mask fades from where it is to opaque on hover, to clear on leave.
  if (bHover != m_bHover && m_spPlayMask) {
    // The mask is created hidden, and a fade changes only its alpha, so it must be unhidden first.
    // After a leave it stays unhidden at alpha 0.
    m_spPlayMask->SetHidden(FALSE);
    player_ctrl::StartAlphaFade(m_spPlayMaskFade, m_spPlayMask, bHover ? 255 : 0, nullptr, 0);
  }
  // Stored last, because the test above compares the new state with the previous one.
  m_bHover = bHover;
}

void CSportPlayerMovieControls::_EnsurePlayMask() {
  // The mask is made once, on the first hover check that finds a cover. The member is set only
  // after every step has worked, so a failed creation is tried again on the next call.
  if (m_spPlayMask || !m_spMovieImage) return;
  CComPtr<IPwButton> spMask;
  if (!CreateCoreObject<IPwButton>(&spMask.p) || !spMask || FAILED(spMask->Create(m_spMovieImage, nullptr))) return;
  spMask->SetStyle(L"playmaskImage_big");
  spMask->SetHidden(TRUE);
  PutUnderClickLayer(m_spMovieImage, spMask);
  m_spPlayMask = spMask;
}

void CSportPlayerMovieControls::_ShowShadeMask() {
  // The shade is kept after its first use and only hidden and shown from then on.
  if (m_spShadeMask) {
    m_spShadeMask->SetHidden(FALSE);
    return;
  }
  if (!m_spMovieImage) return;
  CComPtr<IPwFrame> spShade;
  if (!CreateCoreObject<IPwFrame>(&spShade.p) || !spShade || FAILED(spShade->Create(m_spMovieImage, nullptr))) return;
  // Without size or anchor the frame fills the cover.
  CComPtr<IPwColorBrush> spBrush;
  // A failed brush does not stop the creation: the frame is then kept without a background.
  if (CreatePwObject<IPwColorBrush>(&spBrush.p) && spBrush) {
    spBrush->SetColor(kShadeColour);
    spBrush->SetIntProp(1, 0);
    spShade->SetBackground(spBrush);
  }
  PutUnderClickLayer(m_spMovieImage, spShade);
  m_spShadeMask = spShade;
}

// The full version -------------------------------------------------------------------

void CSportPlayerMovieControls::OnWatchOfficialClick(int nKind) {
  // Only kinds 2 and 3 are reported, but every kind opens the full version.
  if (nKind == 2)
    _ReportPlayerAction(L"点击播放区域开始播放");
  else if (nKind == 3)
    _ReportPlayerAction(L"点击播放区正片按钮");
  _OpenFullVersion();
}

void CSportPlayerMovieControls::OnPlayerOfficiaClick() { _OpenFullVersion(); }

void CSportPlayerMovieControls::_OpenFullVersion() {
  if (!m_spCurItem) return;
  CComBSTR bstrCid;
  GetItemCommonAttribute(m_spCurItem, bstrCid, L"cid", 0);
  const CString strCid = Text(bstrCid);
  // Without a cid there is nothing to open, so the click ends here silently.
  if (strCid.IsEmpty()) return;
  // The cid and the stag are encoded one by one, so that a separator inside a value cannot split
  // the link's parameters.
  OpenMivo(L"mivo://sso/vbarid=" + FormEncode(strCid) + L"&stag=" + FormEncode(m_strStag) + L"&playstatisic=");
}

// Account services -------------------------------------------------------------------

void CSportPlayerMovieControls::_CheckFollowUserState(const CComBSTR& bstrId) {
  // Without a subscription manager or with an empty id no question is sent, so callers need not
  // check for either.
  if (m_spSubscriptionMgr && bstrId.Length()) m_spSubscriptionMgr->CheckFollowUser(bstrId.m_str);
}

void CSportPlayerMovieControls::OnFollow(LONG, LONG lType, BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CSportPlayerMovieControls::OnFollow";
  // The logger is called directly because this format has no leading %s for the function name,
  // which SPORT_LOG would pass as its first argument. The "[error]" tag is written for every
  // answer, whatever lError holds, so read errCode to tell them apart.
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/SportPlayerMovieControls", __LINE__, kFn,
                    L"[error] type=%d, id=%s, errCode=%d", static_cast<int>(lType), Text(bstrId).GetString(),
                    static_cast<int>(lError));
}

void CSportPlayerMovieControls::OnUnfollow(LONG, LONG lType, BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CSportPlayerMovieControls::OnUnfollow";
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "VideoStorePanel/SportPlayerMovieControls", __LINE__, kFn,
                    L"[error] type=%d, id=%s, errCode=%d", static_cast<int>(lType), Text(bstrId).GetString(),
                    static_cast<int>(lError));
}

void CSportPlayerMovieControls::_OnLoggedIn() {
  // The id is the one _TryShowUserImage last read from a creator record. Until such a record has
  // been seen it is empty, and a login asks nothing.
  if (m_bstrCreatorId.Length()) _CheckFollowUserState(m_bstrCreatorId);
}

// Creator record and pictures -----------------------------------------------------------

void CSportPlayerMovieControls::_UpdateItemTags() {
  if (!m_spCurItem) return;
  // The creator is the item's first child record, at index 0.
  CComPtr<IRkData> spCreator = ChildRecord(m_spCurItem, 0);
  if (!spCreator) return;  // the earlier creator stays
  m_spCreatorInfo = spCreator;
  _TryShowUserImage();
}

BOOL CSportPlayerMovieControls::_TryShowUserImage() {
  static const wchar_t* const kFn = L"CSportPlayerMovieControls::_TryShowUserImage";
  // The picture is chosen in a fixed order: the local file already stored in the record, then a
  // request for the avatar's address, and an empty source when the record has neither.
  if (!m_spCreatorInfo) return TRUE;
  // The id is stored before the picture is dealt with, so the login check has it even when no
  // avatar can be shown.
  m_bstrCreatorId = rk_record::Text(m_spCreatorInfo, L"vuid");
  const CString strUrl = rk_record::Text(m_spCreatorInfo, L"avatar");
  const CString strPath = rk_record::Text(m_spCreatorInfo, L"ImagePath");
  auto show = [this](const wchar_t* szPath) {
    if (m_spUserImage) m_spUserImage->SetSource(CComBSTR(szPath));
  };
  if (!strPath.IsEmpty()) {
    show(strPath);
  } else if (!strUrl.IsEmpty()) {
    // A nonzero ImageDLing means that a request for this record is still open. No second one is
    // sent, and the picture on screen stays as it is.
    if (rk_record::Number(m_spCreatorInfo, L"ImageDLing") == 0 && m_spPicService) {
      CComPtr<PicDataNode> spNode;
      CreatePicDataNode(spNode);
      if (spNode) {
        spNode->m_nPicType = kPicKindAvatar;
        spNode->m_nIndex = 0;
        // The node carries the record itself, so a late answer clears the mark of the record that
        // asked, even if the column shows another creator by then.
        spNode->m_spItem = m_spCreatorInfo;
        // Preset to refused: if the service leaves the status untouched, the record is not marked
        // as waiting and can ask again.
        LONG lStatus = PicRequest_Refused;
        CComBSTR bstrLocal;
        m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), strUrl,
                                       static_cast<IPicDataCallback*>(this), &lStatus, &bstrLocal, 0, nullptr);
        if (lStatus != PicRequest_Refused) m_spCreatorInfo->SetInt(L"ImageDLing", 1);
        // The service may answer at once with a local file. Its path goes into the record, so the
        // next call takes the first branch and asks nothing. While the request is pending the
        // default avatar is shown, and OnGetPicDataFinished brings the real one.
        if (lStatus != PicRequest_Pending && bstrLocal.Length()) {
          m_spCreatorInfo->SetString(L"ImagePath", bstrLocal);
          show(bstrLocal);
        } else {
          show(kDefaultAvatar);
        }
      }
    }
  } else if (m_spUserImage) {
    m_spUserImage->SetSource(CComBSTR(L""));
  }
  SPORT_LOG(kFn, L"[%s] %s %s", rk_record::Text(m_spCreatorInfo, L"text").GetString(),
            Text(m_bstrCreatorId).GetString());
  return TRUE;
}

BOOL CSportPlayerMovieControls::_TryShowPlayerBgImage() {
  // FALSE means only that there is no current item. TRUE is returned for the default background
  // too, so it does not say that the item's own picture is on screen.
  if (!m_spCurItem) return FALSE;
  const BOOL bLarge = DisplayAttribute(m_spCurItem, L"pic_url_ignorecms") == L"1";
  CComBSTR bstrUrl;
  GetItemHorizontalPicUrl(m_spCurItem, bstrUrl, bLarge, 12);
  const CString strUrl = Text(bstrUrl);
  const CString strPath = rk_record::Text(m_spCurItem, L"ImagePath_playerbg");
  if (!strPath.IsEmpty()) {
    _ShowPlayerBgImage(strPath);
    return TRUE;
  }
  // With no address, an open request or no picture service, the default background is shown. This
  // function runs on every show, hide and scroll out of view, and the mark keeps those calls from
  // sending the same request again.
  if (strUrl.IsEmpty() || rk_record::Number(m_spCurItem, L"ImageDLing_playerbg") != 0 || !m_spPicService) {
    _ShowPlayerBgImage(CString());
    return TRUE;
  }
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  // Without a node the picture now on screen is left unchanged.
  if (!spNode) return TRUE;
  // The answer carries the item as well as its index: after a rebind an old
  // item's picture never lands on the new item of the same index.
  spNode->m_nPicType = kPicKindBackground;
  spNode->m_nIndex = m_nPlayIndex;
  spNode->m_spItem = m_spCurItem;
  LONG lStatus = PicRequest_Refused;
  CComBSTR bstrLocal;
  m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), strUrl, static_cast<IPicDataCallback*>(this),
                                 &lStatus, &bstrLocal, 0, nullptr);
  if (lStatus != PicRequest_Refused) m_spCurItem->SetInt(L"ImageDLing_playerbg", 1);
  if (lStatus != PicRequest_Pending && bstrLocal.Length()) {
    m_spCurItem->SetString(L"ImagePath_playerbg", bstrLocal);
    _ShowPlayerBgImage(Text(bstrLocal));
  } else {
    _ShowPlayerBgImage(CString());
  }
  return TRUE;
}

void CSportPlayerMovieControls::_ShowPlayerBgImage(const CString& strPath) {
  // The two images take turns. With a path the cover shows the picture and the default one is
  // hidden and emptied; without one the cover is emptied and the default background appears.
  if (!strPath.IsEmpty()) {
    if (m_spMovieImage) m_spMovieImage->SetImage(strPath);
    if (m_spDefaultPic) {
      m_spDefaultPic->SetHidden(TRUE);
      m_spDefaultPic->SetImage(L"");
    }
  } else {
    if (m_spMovieImage) m_spMovieImage->SetImage(L"");
    if (m_spDefaultPic) {
      m_spDefaultPic->SetHidden(FALSE);
      m_spDefaultPic->SetImage(kDefaultBackground);
    }
  }
  // The shade is a child of the cover, so it is hidden whichever picture is shown.
  if (m_spShadeMask) m_spShadeMask->SetHidden(TRUE);
}

BOOL CSportPlayerMovieControls::_UpdateWatchOfficialText() {
  if (!m_spCurItem) return FALSE;
  // The text lives in the container, so it is set again with each play; without a container the
  // call does nothing and still returns TRUE.
  if (m_pPlayerContainer)
    m_pPlayerContainer->SetWatchOfficialText(CComBSTR(DisplayAttribute(m_spCurItem, L"OfficialOrMore")));
  return TRUE;
}

HRESULT CSportPlayerMovieControls::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG) {
  if (m_bDestroyed) return S_OK;
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode || !pszUrl) return S_OK;
  const bool bGood = IsGoodPicture(pszLocalPath);
  if (spNode->m_nPicType == kPicKindBackground) {
    IRkData* pItem = spNode->m_spItem;
    // Matched by the item: the index of a first request is the one before
    // the binding set it. Another item's answer is dropped; only its mark
    // goes, so that item asks again when it is shown.
    if (!m_spCurItem || pItem != m_spCurItem.p) {
      if (pItem) pItem->SetInt(L"ImageDLing_playerbg", 0);
      return S_OK;
    }
    // The answer ends the wait; a bad file goes, so the item asks again when
    // it is shown next.
    m_spCurItem->SetInt(L"ImageDLing_playerbg", 0);
    if (!bGood) {
      DeleteBadPicture(pszLocalPath);
      _ShowPlayerBgImage(CString());
      return S_OK;
    }
    // The path is kept in the item, so later calls of _TryShowPlayerBgImage show it without a
    // request.
    m_spCurItem->SetString(L"ImagePath_playerbg", pszLocalPath);
    _ShowPlayerBgImage(CString(pszLocalPath));
  } else if (spNode->m_nPicType == kPicKindAvatar) {
    // Any answer ends the wait of the record that asked, so a failed or
    // dropped avatar is asked again when that record is shown next.
    IRkData* pRequester = spNode->m_spItem;
    if (pRequester) pRequester->SetInt(L"ImageDLing", 0);
    // The answer counts for the current creator; a bad file goes whatever
    // avatar it was asked for.
    if (!m_spCreatorInfo) return S_OK;
    if (!bGood) {
      DeleteBadPicture(pszLocalPath);
      return S_OK;
    }
    const CString strAvatar = rk_record::Text(m_spCreatorInfo, L"avatar");
    // The answer may belong to an earlier creator, so its address is compared with the current
    // avatar's, ignoring case. The address decides and not the record: a new record for the same
    // avatar accepts the answer to the old one's request.
    if (strAvatar.IsEmpty() || strAvatar.CompareNoCase(pszUrl) != 0) return S_OK;
    m_spCreatorInfo->SetString(L"ImagePath", pszLocalPath);
    // The current record can be a different one from the requester cleared above, so its own mark
    // is cleared as well.
    m_spCreatorInfo->SetInt(L"ImageDLing", 0);
    if (m_spUserImage) m_spUserImage->SetSource(CComBSTR(pszLocalPath));
  }
  return S_OK;
}
