// The feed column's bar under the player and what the host tells it: the
// observer topics, the creator (avatar, name, follow or subscribe), the
// favourite and download buttons, the tag, "看正片", the game entry and the
// main-player button, with their reports.
#include "FeedColumns/NewFeedsPlayerMovieControls.h"

#include "AccountPage/AccountUserFrame.h"
#include "CommandUrls/AllowedCommands.h"
#include "com/Text.h"
#include "basalt/RkTimer.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "ClientServices/PicDataNode.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "Reports/VideoPlayStat.h"
#include "Reports/ReportUserAction.h"
#include "ledger/PopupWindows.h"
#include "mivobase/MivoBase.h"
#include "Public/VideoStoreInterface.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "win/Windows.h"

using namespace feed_columns_internal;

namespace {


// These values travel in the picture node of a request. OnGetPicDataFinished serves both kinds of
// picture and tells an avatar from a game icon by nothing else.
constexpr LONG kPicKindAvatar = 1;
constexpr LONG kPicKindGameIcon = 2;

}  // namespace

// Observer topics ----------------------------------------------------------

HRESULT CNewFeedsPlayerMovieControls::Observe(BSTR bstrTopic, BSTR, int) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::Observe";
  // After teardown, or with a null topic, the notice is dropped. A topic that no branch below
  // knows also ends in S_OK without any effect.
  if (m_bDestroyed || !bstrTopic) return S_OK;
  const CString topic = bstrTopic;
  // Worked out once, before the branches, because the tab switch and the format change both depend
  // on whether this page is the selected store tab.
  const BOOL bCurrent = m_strChannelPageID == Kiro_GetVideoStoreTab();
  if (topic == L"OnVideoStoreTabSwitch") {
    FEED_LOG(kFn, L"[%s] OnVideoStoreTabSwitch");
    _ShowDefaultPic(bCurrent);
    OnSwitchChannelPage(bCurrent);
    m_ReportSucceededTips.Hide();
  } else if (topic == L"MainPlayerPlayed") {
    FEED_LOG(kFn, L"[%s] MainPlayerPlayed");
    // Drops a delayed try-play that an earlier MainPlayerStoped may have set. Left running, it
    // could fire while the main player is playing.
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY);
    _TryCreatePlayer();
    // Tested after the attempt above, since the container may still be null when creation does not
    // succeed.
    if (m_pPlayerContainer) {
      FEED_LOG(kFn, L"[%s]PausePlayer");
      _PausePlayer();
    }
  } else if (topic == L"MainPlayerStoped") {
    FEED_LOG(kFn, L"[%s] MainPlayerStoped");
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY);
    // The old timer is erased before this one is set, so repeated stops restart the wait: stops at
    // 0 ms and 1500 ms leave one timer, due at 3500 ms.
    RkTimer::SetTimeout(2000, m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY);
  } else if (topic == L"OnMainProcessTopWindowChange") {
    FEED_LOG(kFn, L"[%s] OnMainProcessTopWindowChange");
    _OnTopWindowChanged();
  } else if (topic == L"OnMainPlayerFormatChange") {
    FEED_LOG(kFn, L"[%s] OnMainPlayerFormatChange");
    // The pause needs all four: this tab is selected, playing is no longer possible, a player
    // exists and its state is not 0. A page in the background leaves its player as it is.
    if (bCurrent && !_IsCanPlay(FALSE) && m_pPlayerContainer && _GetPlayerState() != 0) {
      FEED_LOG(kFn, L"[%s] OnMainPlayerFormatChange, pause column player, not can play");
      _PausePlayer();
    }
  } else if (topic == L"ShowReportSucceededTips") {
    m_ReportSucceededTips.Show();
  } else if (topic == L"SetInfo_OnShowModalWindow") {
    // The topic brings no state that is read here, so the modal state is asked for when the notice
    // arrives: 0 is passed while a modal window is up, 4 otherwise.
    if (m_pPlayerContainer) m_pPlayerContainer->ShowPlayCtrlWnd(business::IsInModalWindow() ? 0 : 4);
  }
  return S_OK;
}

// Host services --------------------------------------------------------------

void CNewFeedsPlayerMovieControls::_SubscriptionCall(HRESULT (IMivoSubscriptionMgr::*pfn)(BSTR),
                                                     const CComBSTR& bstrId) {
  // The callers choose the manager method by member pointer and share this guard. A call made
  // before _InitSubscriptionMgr has produced a manager, or with an empty id, is dropped silently.
  if (!m_spSubscriptionMgr || bstrId.Length() == 0) return;
  (m_spSubscriptionMgr.p->*pfn)(bstrId.m_str);
}

// Asks for the state of the creator on the bar. When a record has both ids the vcuid wins, as in
// the click handler, the tooltips and the avatar; all of them must use the same order or the
// button would show the state of another account.
void CNewFeedsPlayerMovieControls::_CheckCreatorState() {
  if (m_bstrVcuid.Length())
    _CheckVcuid(m_bstrVcuid);
  else
    _CheckFollowUser(m_bstrVuid);
}

// A subscribe request that was waiting for a login is forgotten here, so a later login, perhaps by
// someone else, does not send it.
void CNewFeedsPlayerMovieControls::_OnLoggedOut() {
  m_bstrPendingAccount.Empty();
  ResetAccountButtons({m_pSubscribeButton.p, m_pFollowButton.p});
}

// Sends the request that OnSubscribeClick parked, then asks again for the states shown on the bar,
// because those read while logged out do not belong to this user.
void CNewFeedsPlayerMovieControls::_OnLoggedIn() {
  // The account the user asked for while logged out, of its own kind.
  if (m_bstrPendingAccount.Length()) {
    // Has to come before the calls below: without a manager _SubscriptionCall would drop the
    // request, and the parked id is about to be cleared.
    _InitSubscriptionMgr();
    // The id is copied and the member emptied before the call goes out, so a second login notice
    // cannot send the same request twice.
    const CComBSTR bstrId = m_bstrPendingAccount;
    m_bstrPendingAccount.Empty();
    // Uses the kind noted at the click, not the present m_bstrVcuid, because the bar may have
    // moved on to another creator while the login was open.
    if (m_bPendingIsVcuid)
      _SubscribeVcuid(bstrId);
    else
      _FollowUser(bstrId);
  }
  _UpdateFollowState();
  _CheckCreatorState();
}

// Favourite ------------------------------------------------------------------

void CNewFeedsPlayerMovieControls::OnFollow(LONG, LONG lType, BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::OnFollow";
  KiroLogOutToFileW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, kFn, L"[error] type=%d, id=%s, errCode=%d",
                    static_cast<int>(lType), bstrId ? bstrId : L"", static_cast<int>(lError));
  // The answer goes on with its id and error code, since the current item may have changed between
  // the click and the answer.
  _OnFavouriteFollowed(bstrId, lError);
}

void CNewFeedsPlayerMovieControls::OnUnfollow(LONG, LONG lType, BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::OnUnfollow";
  KiroLogOutToFileW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, kFn, L"[error] type=%d, id=%s, errCode=%d",
                    static_cast<int>(lType), bstrId ? bstrId : L"", static_cast<int>(lError));
  _OnFavouriteUnfollowed(bstrId, lError, m_spCurrentItem);
}

// The button has already flipped itself when this runs, so bChecked is what the user wants, not
// what was there. An item that is not a favourite goes from unchecked to TRUE, is set back to
// FALSE here, and the request sent is Follow.
void CNewFeedsPlayerMovieControls::OnFollowClick(IRkData*) {
  if (!m_spCurrentItem || !m_pFollowButton) return;
  BOOL bChecked = FALSE;
  m_pFollowButton->GetChecked(&bChecked);
  // The look follows the answer only: the flip of the click is undone (left
  // flipped, a refused or unsent request would show a state it does not have).
  m_pFollowButton->SetChecked(!bChecked);
  _InitFollowMgr();
  // Without a manager nothing can be sent, so the click ends here with no report and with the look
  // already restored.
  if (!m_spFollowMgr) return;
  // Counted for all three outcomes below: removing, going to the login, and adding.
  ReportActionId(405);
  if (!bChecked) {
    ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), L"", L"取消收藏按钮", L"click",
                     CComBSTR(m_strChannelPageID));
    m_spFollowMgr->Unfollow(m_nFollowType, m_bstrFollowId);
  } else if (!IsUserLoggedIn()) {
    // The host takes over the type and id before the login opens, so the favourite can be added
    // afterwards without this object. A null BSTR is passed as an empty string.
    if (IVideoStoreHostCallBack* pHost = lx_videostore::GetPublishedHostCallback())
      pHost->SetFollowAfterLogin(m_nFollowType, m_bstrFollowId.m_str ? m_bstrFollowId.m_str : L"");
    OpenMivo(kLoginCommand);
  } else {
    ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), L"", L"收藏按钮", L"click",
                     CComBSTR(m_strChannelPageID));
    m_spFollowMgr->Follow(m_nFollowType, m_bstrFollowId);
  }
}

// Creator --------------------------------------------------------------------

void CNewFeedsPlayerMovieControls::_ShowCreatorButton(BOOL bChecked) {
  if (!m_pSubscribeButton) return;
  // The button becomes usable once a state is known. The hover texts are set again too, because
  // they depend on the account kind and that may have changed with the item.
  m_pSubscribeButton->SetEnabled(TRUE);
  m_pSubscribeButton->SetChecked(bChecked);
  _SetSubscribeTips();
}

// The hover texts, unchecked and checked, of the account kind: subscribe to
// a creator-platform account, follow a user account.
void CNewFeedsPlayerMovieControls::_SetSubscribeTips() {
  if (!m_pSubscribeButton) return;
  const bool bVcuid = m_bstrVcuid.Length() > 0;
  m_pSubscribeButton->SetToolTip(bVcuid ? L"订阅" : L"关注");
  m_pSubscribeButton->SetSlot(PwSlot::ButtonCheckedToolTip, PwSlotValue::MakeText(bVcuid ? L"取消订阅" : L"取消关注"));
}

// Answers arrive later and may belong to a creator no longer on the bar, so the id must match the
// current one. A failure changes nothing: the click handler has already put the look back to the
// state before the click.
void CNewFeedsPlayerMovieControls::OnSubscribeVcuid(BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::OnSubscribeVcuid";
  FEED_LOG(kFn, L"[%s]toUserId=%s, errCode=%d", bstrId ? bstrId : L"", static_cast<int>(lError));
  if (!m_bDestroyed && lError == 0 && SameId(bstrId, m_bstrVcuid)) _ShowCreatorButton(TRUE);
}

void CNewFeedsPlayerMovieControls::OnUnsubscribeVcuid(BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::OnUnsubscribeVcuid";
  FEED_LOG(kFn, L"[%s]toUserId=%s, errCode=%d", bstrId ? bstrId : L"", static_cast<int>(lError));
  if (!m_bDestroyed && lError == 0 && SameId(bstrId, m_bstrVcuid)) _ShowCreatorButton(FALSE);
}

// A failed check counts as not subscribed, whatever state comes with it: error 5 with state 1
// shows unchecked. Without an error, 0 shows unchecked, 1 and 2 show checked, and another value
// such as 3 leaves the button as it is.
void CNewFeedsPlayerMovieControls::OnCheckVcuid(BSTR bstrId, LONG lError, LONG lState) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::OnCheckVcuid";
  FEED_LOG(kFn, L"[%s]toUserId=%s, errCode=%d, followState=%d", bstrId ? bstrId : L"", static_cast<int>(lError),
           static_cast<int>(lState));
  if (m_bDestroyed || !SameId(bstrId, m_bstrVcuid)) return;
  if (lError != 0 || lState == 0) _ShowCreatorButton(FALSE);
  else if (lState == 1 || lState == 2) _ShowCreatorButton(TRUE);
}

// Works like OnFollowClick: bChecked is the state after the button's own flip, so TRUE means the
// user wants to subscribe. The true look comes back only through the answer callbacks.
void CNewFeedsPlayerMovieControls::OnSubscribeClick(IRkData*) {
  if (!m_spUserRecord || !m_pSubscribeButton) return;
  BOOL bChecked = FALSE;
  m_pSubscribeButton->GetChecked(&bChecked);
  // The look follows the answer only: the flip of the click is undone (left
  // flipped, a refused or unsent request would show a state it does not have).
  m_pSubscribeButton->SetChecked(!bChecked);
  _InitSubscriptionMgr();
  if (!m_spSubscriptionMgr) return;
  // Fixes the account kind once for the whole click, so the request and the parked login data
  // cannot disagree.
  const bool bVcuid = m_bstrVcuid.Length() > 0;
  if (!bChecked) {
    ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), L"", L"取消Z+标签订阅", L"click",
                     CComBSTR(m_strChannelPageID));
    // Reported only in the two branches that send a request; a click that leads to the login is
    // not counted, unlike action 405 of the favourite button.
    ReportActionId(426);
    if (bVcuid)
      _UnsubscribeVcuid(m_bstrVcuid);
    else
      _UnfollowUser(m_bstrVuid);
  } else if (!IsUserLoggedIn()) {
    // Sent once the login succeeds, to the account of its own kind: the
    // login helper only subscribes an id, so a user account would never be
    // followed and a creator-platform account would get its vuid.
    m_bstrPendingAccount = bVcuid ? m_bstrVcuid : m_bstrVuid;
    // The kind is kept beside the id because the id text alone does not say which of the two
    // subscription calls _OnLoggedIn has to make.
    m_bPendingIsVcuid = bVcuid;
    OpenMivo(kLoginCommand);
  } else {
    ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), L"", L"Z+标签订阅", L"click",
                     CComBSTR(m_strChannelPageID));
    ReportActionId(426);
    if (bVcuid)
      _SubscribeVcuid(m_bstrVcuid);
    else
      _FollowUser(m_bstrVuid);
  }
}

// Download -------------------------------------------------------------------

void CNewFeedsPlayerMovieControls::OnGetDownRight(BSTR*, BSTR*, BSTR* vid, LONG right, BSTR* message) {
  if (m_bDestroyed || !m_pDownloadButton || !m_spCurrentItem) return;
  CComBSTR bstrVid;
  GetItemVid(m_spCurrentItem, bstrVid);
  // The answer is matched by vid, so one that arrives late for the previous item cannot enable or
  // disable the button of the present one. An answer without a vid is ignored.
  if (!vid || CString(*vid ? *vid : L"") != TextOf(bstrVid)) return;
  m_pDownloadButton->SetEnabled(right ? TRUE : FALSE);
  const CString strTip = message && *message ? CString(*message) : CString();
  // A message that came with the answer wins over the built-in texts, even when the right is
  // granted. With right 0 and no message the tip says that the programme cannot be downloaded.
  m_pDownloadButton->SetToolTip(!strTip.IsEmpty() ? strTip.GetString() : right ? L"下载" : L"此节目暂不支持下载");
}

// The reports go out before the item is tested, so a click counts even when there is nothing to
// download.
void CNewFeedsPlayerMovieControls::OnDownloadClick(IRkData*) {
  ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), L"", L"下载按钮", L"click",
                   CComBSTR(m_strChannelPageID));
  ReportActionId(228);
  m_ActionReporter.ReportColumnButtonClick(L"下载", L"click", L"hover_brief");
  if (!m_spCurrentItem) return;
  // Also with no command: OpenMivo refuses an empty one.
  OpenMivo(DownloadCommandOf(m_spCurrentItem));
}

// The bar ----------------------------------------------------------------------

void CNewFeedsPlayerMovieControls::_UpdateItemInfo() {
  // The item's children are read by position: 0 is the user, 1 the tag, 2 the full programme. Each
  // may be missing, and a missing child skips its own block.
  if (!m_spCurrentItem) return;
  if (CComPtr<IRkData> spUser = ChildRecord(m_spCurrentItem, 0)) {
    m_spUserRecord = spUser;
    // Must run before _CheckCreatorState, because it fills m_bstrVuid and m_bstrVcuid from the new
    // record. The other way round, the check would ask about the previous creator.
    _TryShowUserImage();
  }
  _CheckCreatorState();
  if (CComPtr<IRkData> spTag = ChildRecord(m_spCurrentItem, 1)) {
    const CString strText = rk_record::Text(spTag, L"text");
    if (!strText.IsEmpty() && m_pRecTagButton) {
      m_pRecTagButton->SetHidden(FALSE);
      m_pRecTagButton->SetCaption(strText, 1);
      m_pRecTagButton->SetToolTip(strText);
      m_bstrTagName = strText;
    } else {
      ShowElement(m_pRecTagButton, false);
    }
    const CString strTagId = rk_record::Text(spTag, L"tagid");
    // An id with "cat_" anywhere in it gets no tag button: "cat_12" hides it, "12" shows it. This
    // test comes after the caption and so has the last word on visibility.
    if (!strTagId.IsEmpty() && strTagId.Find(L"cat_") < 0) {
      m_bstrTagId = strTagId;
      ShowElement(m_pRecTagButton, true);
    } else {
      ShowElement(m_pRecTagButton, false);
    }
  }
  if (CComPtr<IRkData> spFull = ChildRecord(m_spCurrentItem, 2))
    ShowElement(m_pWatchOfficialButton, !rk_record::Text(spFull, L"TvText").IsEmpty());
  _UpdateGameTag();
  // Fitted last, when the name, the tag and the game entry have their final visibility and width.
  _FitBottomBar();
}

// Builds the two avatar elements on first use, switches the bar to the account kind of
// m_spUserRecord and gets the picture from the record, from the picture service at once, or later
// through OnGetPicDataFinished. The result is TRUE on each path, so it tells a caller nothing.
BOOL CNewFeedsPlayerMovieControls::_TryShowUserImage() {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::_TryShowUserImage";
  // With no creator the whole group goes, not just the picture, or a subscribe button would stand
  // there with no account behind it.
  if (!m_spUserRecord) {
    for (IPwElement* p : std::initializer_list<IPwElement*>{m_pVhImageTextButton, m_pSubscribeButton,
                                                             m_pUserHeadFrame, m_pUserHeadDefault})
      ShowElement(p, false);
    return TRUE;
  }
  // Made once and kept for later items. The round picture serves user accounts, the rounded
  // rectangle below serves vcuid accounts. If the head frame is missing or creation fails the
  // pointer stays null, which is why later uses test it.
  if (!m_pUserHeadEllipse && m_pUserHeadFrame && CreateLxEllipseImageStatic(&m_pUserHeadEllipse) &&
      m_pUserHeadEllipse) {
    m_pUserHeadEllipse->Create(m_pUserHeadFrame, nullptr);
    m_pUserHeadEllipse->SetName(L"imgMovieEllipse");
    m_pUserHeadEllipse->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(0));
    m_pUserHeadEllipse->SetAnchor(L"TOPLEFT");
    m_pUserHeadEllipse->SetSize(24, 24);
    m_pUserHeadEllipse->SetMargin(1, 1, 0, 0);
    // The picture is decoded to the ellipse's size: without one nothing shows.
    m_pUserHeadEllipse->SetEllipseSize(24, 24);
    m_pUserHeadEllipse->SetSlot(PwSlot::FrameSlot162, PwSlotValue::MakeInt(10));
  }
  if (!m_pUserHeadRectangle && m_pUserHeadFrame && CreateLxImageStatic(&m_pUserHeadRectangle) &&
      m_pUserHeadRectangle) {
    m_pUserHeadRectangle->Create(m_pUserHeadFrame, nullptr);
    m_pUserHeadRectangle->SetName(L"imgMovieRectangle");
    m_pUserHeadRectangle->SetAnchor(L"TOPLEFT");
    m_pUserHeadRectangle->SetCursor(L"arrow");
    m_pUserHeadRectangle->SetMargin(4, 2, 0, 0);
    m_pUserHeadRectangle->SetSize(22, 22);
    m_pUserHeadRectangle->SetSlot(PwSlot::ElementFlag176, PwSlotValue::MakeInt(1));
    m_pUserHeadRectangle->SetScaleMode(4);
    m_pUserHeadRectangle->SetCornerRadius(SIZE{5, 5});
    m_pUserHeadRectangle->SetSlot(PwSlot::FrameSlot162, PwSlotValue::MakeInt(10));
    // Starts hidden; the account kind decides further down which of the two is shown.
    m_pUserHeadRectangle->SetHidden(TRUE);
  }
  auto setAvatar = [this](const CString& strPath) {
    // One element gets the path and the other an empty source, so the picture of an earlier
    // creator of the other kind does not stay loaded. The default head shows exactly while the
    // path is empty.
    if (m_pUserHeadEllipse) m_pUserHeadEllipse->SetSource(CComBSTR(m_bstrVcuid.Length() ? L"" : strPath));
    if (m_pUserHeadRectangle) m_pUserHeadRectangle->SetSource(CComBSTR(m_bstrVcuid.Length() ? strPath : L""));
    ShowElement(m_pUserHeadDefault, strPath.IsEmpty());
  };
  // An earlier call without a record or a name may have hidden these, so they are shown first and
  // hidden again below where needed.
  for (IPwElement* p : std::initializer_list<IPwElement*>{m_pVhImageTextButton, m_pSubscribeButton, m_pUserHeadFrame,
                                                           m_pUserHeadDefault})
    ShowElement(p, true);
  // Both ids must be set before the tips and setAvatar are used, because those choose by
  // m_bstrVcuid.
  m_bstrVuid = rk_record::Text(m_spUserRecord, L"vuid");
  m_bstrVcuid = rk_record::Text(m_spUserRecord, L"vcuid");
  FEED_LOG_TEXT(kFn, fmt::format(L"m_bstrVuid={}", m_bstrVuid.str()));
  FEED_LOG_TEXT(kFn, fmt::format(L"m_bstrVcuid={}", m_bstrVcuid.str()));
  const bool bVcuid = m_bstrVcuid.Length() > 0;
  const CString strUrl = rk_record::Text(m_spUserRecord, bVcuid ? L"creater_head" : L"avatar");
  ShowElement(m_pUserHeadRectangle, bVcuid);
  ShowElement(m_pUserHeadEllipse, !bVcuid);
  _SetSubscribeTips();
  ShowElement(m_pUserBG, !bVcuid);
  // Clears the previous creator's picture, which would otherwise stay beside the new name until
  // the download ends.
  setAvatar(L"");
  const CString strPath = rk_record::Text(m_spUserRecord, L"ImagePath");
  // ImagePath is the result of an earlier request kept in the record, so a creator seen before
  // needs no new one.
  if (!strPath.IsEmpty()) {
    setAvatar(strPath);
  } else if (!strUrl.IsEmpty() && rk_record::Number(m_spUserRecord, L"ImageDLing") == 0 && m_spPicService) {
    CComPtr<PicDataNode> spNode;
    CreatePicDataNode(spNode);
    spNode->m_nPicType = kPicKindAvatar;
    // The node carries the record, so the answer is stored with the right creator even when the
    // bar shows another one by then.
    spNode->m_spItem = m_spUserRecord;
    LONG lStatus = PicRequest_Refused;
    CComBSTR bstrLocal;
    m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), strUrl, static_cast<IPicDataCallback*>(this),
                                   &lStatus, &bstrLocal, 0, nullptr);
    // A refused request leaves the mark at 0, so the next showing can try again.
    if (lStatus != PicRequest_Refused) m_spUserRecord->SetInt(L"ImageDLing", 1);
    // Any status but pending, together with a path, means the picture is at hand now, and no
    // callback has to be waited for.
    if (lStatus != PicRequest_Pending && bstrLocal.Length()) {
      m_spUserRecord->SetString(L"ImagePath", bstrLocal);
      setAvatar(TextOf(bstrLocal));
    }
  }
  const CString strName = rk_record::Text(m_spUserRecord, bVcuid ? L"creater_nick" : L"text");
  if (!strName.IsEmpty() && m_pVhImageTextButton) {
    m_pVhImageTextButton->SetCaption(strName, 1);
    m_pVhImageTextButton->SetToolTip(strName);
  } else {
    // A creator without a name gets neither the name nor the subscribe button, though the avatar
    // chosen above stays.
    ShowElement(m_pVhImageTextButton, false);
    ShowElement(m_pSubscribeButton, false);
  }
  FEED_LOG(kFn, L"[%s] %s %s", strName.GetString(), TextOf(m_bstrVuid).GetString());
  return TRUE;
}

void CNewFeedsPlayerMovieControls::_UpdateGameTag() {
  IRkData* pModule = _ModuleRecord();
  if (!pModule) return;
  // The text decides whether there is a game entry at all. Without it the entry is hidden and its
  // flag cleared, and neither icon nor size is touched.
  m_strGameTagText = rk_record::Text(pModule, L"iconText_GameTag");
  if (m_strGameTagText.IsEmpty()) {
    ShowElement(m_pGameJumpTag, false);
    m_bShowGameJumpTag = FALSE;
    return;
  }
  m_bShowGameJumpTag = TRUE;
  ShowElement(m_pGameJumpTag, true);
  const CString strPath = rk_record::Text(pModule, L"iconURL_GameTag_Path");
  if (!strPath.IsEmpty()) {
    _SetGameTagIcon(strPath);
  } else if (rk_record::Number(pModule, L"iconURL_GameTag_Ding") == 0 && m_spPicService) {
    CComPtr<PicDataNode> spNode;
    CreatePicDataNode(spNode);
    // Unlike the avatar's node this one carries no record: the answer is stored in the module that
    // _ModuleRecord gives when it arrives.
    spNode->m_nPicType = kPicKindGameIcon;
    LONG lStatus = PicRequest_Refused;
    CComBSTR bstrLocal;
    m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), rk_record::Text(pModule, L"iconURL_GameTag"),
                                   static_cast<IPicDataCallback*>(this), &lStatus, &bstrLocal, 0, nullptr);
    if (lStatus != PicRequest_Refused) pModule->SetInt(L"iconURL_GameTag_Ding", 1);
    if (lStatus != PicRequest_Pending && bstrLocal.Length()) {
      pModule->SetString(L"iconURL_GameTag_Path", bstrLocal);
      _SetGameTagIcon(TextOf(bstrLocal));
    } else {
      // The default icon fills the gap while the download runs, and stays if the request was
      // refused.
      _SetGameTagIcon(L"");
    }
  }
  if (m_pGameIconText) m_pGameIconText->SetText(m_strGameTagText);
  if (m_pGameJumpTag && m_pGameIconText) {
    // The new text has no valid size until a layout has run. Without this call GetSize could give
    // the width of the old text and the entry would be cut or too wide.
    lx::plat::PwLayoutNow();
    SIZE sz{};
    m_pGameIconText->GetSize(&sz);
    // The width follows the text with 60 added: a text 52 wide gives an entry of 112 by 40.
    m_pGameJumpTag->SetSize(sz.cx + 60, 40);
  }
  if (m_pGameIconButton) m_pGameIconButton->SetToolTip(m_strGameTagText);
}

void CNewFeedsPlayerMovieControls::_SetGameTagIcon(const CString& strPath) {
  // An empty path stands for "no picture" and selects the built-in icon, so callers need no test
  // of their own.
  if (m_pGameIconImage)
    m_pGameIconImage->SetImage(strPath.IsEmpty() ? L"@lumenkitres:VideoStorePanel\\TheaterEntry\\gameDefaultIcon.png"
                                                 : strPath.GetString());
}

HRESULT CNewFeedsPlayerMovieControls::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath,
                                                           LONG) {
  if (m_bDestroyed) return S_OK;
  // A node that is not one of ours gives null here and is ignored.
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode || !pszUrl) return S_OK;
  const bool bGood = IsGoodPicture(pszLocalPath);
  if (spNode->m_nPicType == kPicKindAvatar) {
    IRkData* pUser = spNode->m_spItem;
    if (!pUser) return S_OK;
    // The answer ends the wait, whatever its URL; a bad file goes and is not
    // kept, so the record asks again when it is shown next.
    pUser->SetInt(L"ImageDLing", 0);
    if (!bGood) {
      DeleteBadPicture(pszLocalPath);
      return S_OK;
    }
    // The kind comes from the record that asked, not from m_bstrVcuid, which describes the creator
    // now on the bar.
    const bool bVcuid = !rk_record::Text(pUser, L"vcuid").IsEmpty();
    const CString strExpected = rk_record::Text(pUser, bVcuid ? L"creater_head" : L"avatar");
    // The record may have got another picture address since the request. Only an answer for the
    // present address is kept; the comparison ignores case.
    if (strExpected.IsEmpty() || strExpected.CompareNoCase(pszUrl) != 0) return S_OK;
    pUser->SetString(L"ImagePath", pszLocalPath);
    // The path is stored before this test, so a creator who has left the bar still has the picture
    // ready for the next showing. Only the elements on screen are left alone.
    if (pUser != m_spUserRecord.p) return S_OK;
    if (bVcuid && m_pUserHeadRectangle) m_pUserHeadRectangle->SetSource(CComBSTR(pszLocalPath));
    if (!bVcuid && m_pUserHeadEllipse) m_pUserHeadEllipse->SetSource(CComBSTR(pszLocalPath));
    ShowElement(m_pUserHeadDefault, false);
  } else if (spNode->m_nPicType == kPicKindGameIcon) {
    IRkData* pModule = _ModuleRecord();
    if (!pModule) return S_OK;
    // bGood was taken before this call, because a file that has been deleted can no longer be
    // judged.
    DeleteBadPicture(pszLocalPath);
    pModule->SetInt(L"iconURL_GameTag_Ding", 0);
    // A bad file stores an empty path. With the mark back at 0 as well, the next _UpdateGameTag
    // asks for the icon again.
    pModule->SetString(L"iconURL_GameTag_Path", bGood ? pszLocalPath : L"");
    _SetGameTagIcon(bGood ? CString(pszLocalPath) : CString());
  }
  return S_OK;
}

// Clicks -------------------------------------------------------------------------

void CNewFeedsPlayerMovieControls::OnTagPageClick(IRkData*) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::OnTagPageClick";
  FEED_LOG(kFn, L"[%s] Enter");
  ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), L"", L"普通标签", L"click",
                   CComBSTR(m_strChannelPageID));
  ReportActionId(437);
  // The click is reported first; the page opens only when both id and name are known.
  if (m_bstrTagId.Length() == 0 || m_bstrTagName.Length() == 0) return;
  // The text pastes id and name as they are; encoded, a name holding "&"
  // cannot add parameters.
  const CString strCmd = L"mivo://openNewFeedsTagPage/tagid=" + FormEncode(TextOf(m_bstrTagId)) +
                         L"&tagname=" + FormEncode(TextOf(m_bstrTagName));
  FEED_LOG(kFn, L"[%s] strCmd=%s", strCmd.GetString());
  OpenMivo(strCmd);
}

void CNewFeedsPlayerMovieControls::OnVhAccountPageClick(IRkData*) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::OnVhAccountPageClick";
  ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), L"", L"Z+标签内容", L"click",
                   CComBSTR(m_strChannelPageID));
  FEED_LOG_TEXT(kFn, fmt::format(L"m_bstrVcuid={}", m_bstrVcuid.str()));
  FEED_LOG_TEXT(kFn, fmt::format(L"m_bstrVuid={}", m_bstrVuid.str()));
  const bool bVcuid = m_bstrVcuid.Length() > 0;
  // The type parameter names the kind of id that was pasted: an account with only the vuid 12
  // gives accountId=12&type=vuid.
  const CString strCmd = L"mivo://openAccountPage/accountId=" + FormEncode(TextOf(bVcuid ? m_bstrVcuid : m_bstrVuid)) +
                         L"&type=" + (bVcuid ? L"vcuid" : L"vuid");
  OpenMivo(strCmd);
}

void CNewFeedsPlayerMovieControls::OnWatchOfficialClick(IRkData*) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::OnWatchOfficialClick";
  ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), L"", L"看正片标签", L"click",
                   CComBSTR(m_strChannelPageID));
  // Has to run before the command is built: it refreshes m_strPosterPlayStatisic, which the
  // command carries as its playstatisic value.
  _StatisicPosterInfo(3, L"", L"看正片");
  CComPtr<IRkData> spFull = ChildRecord(m_spCurrentItem, 2);
  const CString strValue = rk_record::Text(spFull, L"value");
  if (strValue.IsEmpty()) return;
  const CString strCmd = L"mivo://sso/vbarid=" + FormEncode(strValue) + L"&stag=" + FormEncode(m_strStag) +
                         L"&playstatisic=" + FormEncode(m_strPosterPlayStatisic);
  if (!OpenMivo(strCmd))
    FEED_LOG(kFn, L"[%s] OpenMivo error, strCmd = %s", strCmd.GetString());
  else
    FEED_LOG(kFn, L"[%s] leave, strCmd = %s", strCmd.GetString());
}

void CNewFeedsPlayerMovieControls::OnMainPlayerClick(IRkData*) {
  ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), L"", L"播放器按钮", L"click",
                   CComBSTR(m_strChannelPageID));
  // Passes on m_strPosterPlayStatisic as the last _StatisicPosterInfo call left it; it is not
  // rebuilt here.
  Kiro_PlayChannelItem(m_spCurrentItem, m_strStag.GetString(), m_strPosterPlayStatisic.GetString(), 0, CComBSTR(L""),
                       TRUE);
}

void CNewFeedsPlayerMovieControls::OnGameTagEvent(LONG nEventId, IPwElement*, IRkData*) {
  if (nEventId == kEventClick) {
    if (IRkData* pModule = _ModuleRecord()) {
      const CString strLink = rk_record::Text(pModule, L"jumpLink_GameTag");
      // A link from the server reaches the host only when it is allowed.
      if (!strLink.IsEmpty() && IsAllowedOutsideCommand(strLink.GetString())) OpenMivo(strLink);
    }
    // Reported for each click, also when the module has no link or the link was not allowed.
    ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), L"游戏中心资源位",
                     CComBSTR(L"游戏标签_" + m_strGameTagText), L"click", CComBSTR(m_strChannelPageID));
  } else if (nEventId == kEventEnter) {
    // Enter and leave work as a pair on the text colour; whoever changes the resting colour has to
    // change the one set on leave too.
    if (m_pGameIconText) m_pGameIconText->SetTextColor(0xFFFF5C38);
  } else if (nEventId == kEventLeave) {
    if (m_pGameIconText) m_pGameIconText->SetTextColor(0xFFEEEEEE);
  }
}

void CNewFeedsPlayerMovieControls::_StatisicPosterInfo(int nCmd, const CString& strControl,
                                                       const CString& strColumn) {
  static const wchar_t* const kFn = L"CNewFeedsPlayerMovieControls::_StatisicPosterInfo";
  if (!m_spCurrentItem) return;
  // This is stored in the member, so later reports of this object carry it as well.
  if (m_strChannelPageID == L"tag_page") m_strChannelParam = L"feed_new";
  CString strText;
  BuildItemReport(m_spCurrentItem, nCmd, L"CHANNELPAGE", m_strChannelPageID, strText, strControl, m_strChannelParam,
                   strColumn);
  // Commands 2 to 4 also prepare the statistic for a following playback, and that text is built
  // with command 3 whichever of them came in. For 2, the event below carries 2 while
  // m_strPosterPlayStatisic carries 3.
  if (nCmd >= 2 && nCmd <= 4) {
    CString strStat;
    BuildItemReport(m_spCurrentItem, 3, L"CHANNELPAGE", m_strChannelPageID, strStat, strControl, m_strChannelParam,
                     strColumn);
    m_strPosterPlayStatisic = strStat;
  }
  // Commands 3 and 4 hand their text over as source info instead of sending an event; the others
  // are reported at once.
  if (nCmd == 3 || nCmd == 4)
    Kiro_SetSourceInfo(strText);
  else
    ReportStatEvent12(strText);
  FEED_LOG(kFn, L"[%s] %s", strText.GetString());
}
