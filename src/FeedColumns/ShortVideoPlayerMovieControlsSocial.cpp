// The short-video column's host services and its hidden bar: the favourite
// of the current item, the creator's user account, the login, and the bar's
// clicks with their reports.
#include "AccountPage/AccountUserFrame.h"
#include "basalt/RkTimer.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "FeedColumns/ShortVideoPlayerMovieControls.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "Reports/VideoPlayStat.h"
#include "Reports/ReportUserAction.h"
#include "mivobase/MivoBase.h"
#include "Public/VideoStoreInterface.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"

using namespace feed_columns_internal;

namespace {


// Puts back the look a two-state button had before the click flipped it:
// the event's "nFace" is the face the flip now shows (1 checked).
BOOL PutBackLook(IPwButton* pButton, IRkData* pData) {
  // An nFace of 1 means the click has just turned the button on, so it is set back to unchecked
  // and FALSE comes back: the user wants to follow. An nFace of 0 gives TRUE, which asks to
  // unfollow.
  if (pData) pButton->SetChecked(rk_record::Number(pData, L"nFace", 0) == 0 ? TRUE : FALSE);
  BOOL bChecked = FALSE;
  // The state is read from the button itself, so without event data the caller gets the present
  // look unchanged.
  pButton->GetChecked(&bChecked);
  return bChecked;
}

void ReportPageClick(const CString& strPage, const wchar_t* szWhat) {
  ReportUserAction(L"channel_page", CComBSTR(strPage), L"", szWhat, L"click", CComBSTR(strPage));
}

}  // namespace

// A null result has three causes: no name was given, the name is not in the table, or the named
// button does not exist in this column.
IPwButton* CShortVideoPlayerMovieControls::GetBarButton(const wchar_t* szName) const {
  const std::pair<const wchar_t*, IPwButton*> buttons[] = {
      {L"btn_vhImageText", m_pVhImageTextButton}, {L"btn_subscribe", m_pSubscribeButton},
      {L"btn_follow", m_pFollowButton},           {L"btn_download", m_pDownloadButton},
      {L"btn_mainPlayer", m_pMainPlayerButton},   {L"btn_watchOfficial", m_pWatchOfficialButton},
      {L"btn_recTag", m_pRecTagButton}};
  for (const auto& [name, p] : buttons)
    if (szName && CString(szName) == name) return p;
  return nullptr;
}

// Host services --------------------------------------------------------------

void CShortVideoPlayerMovieControls::_CheckFollowUser(CComBSTR bstrId) {
  // An empty id or a missing manager drops the request silently. The two methods below keep the
  // same rule, so callers need not test either.
  if (m_spSubscriptionMgr && bstrId.Length()) m_spSubscriptionMgr->CheckFollowUser(bstrId);
}

void CShortVideoPlayerMovieControls::_FollowUser(CComBSTR bstrId) {
  if (m_spSubscriptionMgr && bstrId.Length()) m_spSubscriptionMgr->FollowUser(bstrId);
}

void CShortVideoPlayerMovieControls::_UnfollowUser(CComBSTR bstrId) {
  if (m_spSubscriptionMgr && bstrId.Length()) m_spSubscriptionMgr->UnfollowUser(bstrId);
}

void CShortVideoPlayerMovieControls::_OnLoggedOut() {
  // A follow that was waiting for a login is forgotten on logout, so it cannot be carried out for
  // a later login.
  m_bstrPendingVuid.Empty();
  ResetAccountButtons({m_pSubscribeButton.p, m_pFollowButton.p});
}

void CShortVideoPlayerMovieControls::_OnLoggedIn() {
  // The creator the user asked to follow while logged out.
  if (m_bstrPendingVuid.Length()) {
    // The id is copied and the member emptied before the call, so the waiting follow is used once,
    // even if following leads back into this method.
    const CComBSTR bstrId = m_bstrPendingVuid;
    m_bstrPendingVuid.Empty();
    _FollowUser(bstrId);
  }
  // The state of the current item is refreshed for the new user, and then the creator's follow
  // state is asked for separately.
  _UpdateFollowState();
  if (m_bstrVuid.Length()) _CheckFollowUser(m_bstrVuid);
}

// Favourite ------------------------------------------------------------------

void CShortVideoPlayerMovieControls::OnFollow(LONG, LONG lType, BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CShortVideoPlayerMovieControls::OnFollow";
  // Written for every answer, whatever lError holds. A null id is replaced because %s needs a
  // valid string.
  KiroLogOutToFileW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, kFn, L"[error] type=%d, id=%s, errCode=%d",
                    static_cast<int>(lType), bstrId ? bstrId : L"", static_cast<int>(lError));
  _OnFavouriteFollowed(bstrId, lError);
}

void CShortVideoPlayerMovieControls::OnUnfollow(LONG, LONG lType, BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CShortVideoPlayerMovieControls::OnUnfollow";
  KiroLogOutToFileW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, kFn, L"[error] type=%d, id=%s, errCode=%d",
                    static_cast<int>(lType), bstrId ? bstrId : L"", static_cast<int>(lError));
  // Unlike the answer to a follow, this one is handed the current item as well.
  _OnFavouriteUnfollowed(bstrId, lError, m_spCurrentItem);
}

void CShortVideoPlayerMovieControls::OnFollowClick(IRkData* pData) {
  if (!m_spCurrentItem || !m_pFollowButton) return;
  // The button goes back to its look before the click, and that look decides the branch: checked
  // means the item is already a favourite and the click removes it.
  const BOOL bChecked = PutBackLook(m_pFollowButton, pData);
  _InitFollowMgr();
  if (!m_spFollowMgr) return;
  // Sent for all three outcomes below, including the login. The page click reports are sent only
  // when a follow or unfollow is really asked for.
  ReportActionId(405);
  if (bChecked) {
    ReportPageClick(m_strChannelPageID, L"取消收藏按钮");
    m_spFollowMgr->Unfollow(m_nFollowType, m_bstrFollowId);
  } else if (!IsUserLoggedIn()) {
    // The host is told which item to follow, because the login runs outside this column. The
    // creator's button keeps its waiting id in this class instead, in m_bstrPendingVuid.
    if (IVideoStoreHostCallBack* pHost = lx_videostore::GetPublishedHostCallback())
      pHost->SetFollowAfterLogin(m_nFollowType, m_bstrFollowId.m_str ? m_bstrFollowId.m_str : L"");
    OpenMivo(kLoginCommand);
  } else {
    ReportPageClick(m_strChannelPageID, L"收藏按钮");
    m_spFollowMgr->Follow(m_nFollowType, m_bstrFollowId);
  }
}

// Creator --------------------------------------------------------------------

void CShortVideoPlayerMovieControls::_ShowCreatorButton(BOOL bChecked) {
  // Enables the button as well as setting its look, so once the creator's state is known the
  // button can be clicked.
  if (!m_pSubscribeButton) return;
  m_pSubscribeButton->SetEnabled(TRUE);
  m_pSubscribeButton->SetChecked(bChecked);
}

void CShortVideoPlayerMovieControls::OnSubscribeClick(IRkData* pData) {
  // Without a creator record there is nobody to subscribe to, so the click ends before any manager
  // is set up or report sent.
  if (!m_spUserRecord || !m_pSubscribeButton) return;
  _InitSubscriptionMgr();
  if (!m_spSubscriptionMgr) return;
  const BOOL bChecked = PutBackLook(m_pSubscribeButton, pData);
  // The look before the click decides: checked unsubscribes, unchecked subscribes or asks for a
  // login. Action 426 is reported for the first two but not for the login.
  if (bChecked) {
    ReportPageClick(m_strChannelPageID, L"取消Z+标签订阅");
    ReportActionId(426);
    _UnfollowUser(m_bstrVuid);
  } else if (!IsUserLoggedIn()) {
    // Followed once the login succeeds.
    m_bstrPendingVuid = m_bstrVuid;
    OpenMivo(kLoginCommand);
  } else {
    ReportPageClick(m_strChannelPageID, L"Z+标签订阅");
    ReportActionId(426);
    _FollowUser(m_bstrVuid);
  }
}

// The bar's other clicks ------------------------------------------------------------

void CShortVideoPlayerMovieControls::OnVhAccountPageClick(IRkData*) {
  ReportPageClick(m_strChannelPageID, L"Z+标签内容");
  // The click is reported even if the creator has no id; only the page is not opened then.
  if (m_bstrVuid.Length()) OpenMivo(L"mivo://openAccountPage/accountId=" + FormEncode(TextOf(m_bstrVuid)));
}

void CShortVideoPlayerMovieControls::OnTagPageClick(IRkData*) {
  static const wchar_t* const kFn = L"CShortVideoPlayerMovieControls::OnTagPageClick";
  FEED_LOG(kFn, L"[%s] Enter");
  ReportPageClick(m_strChannelPageID, L"普通标签");
  ReportActionId(437);
  // The command needs both the id and the name, so one without the other opens nothing, though the
  // click has been reported.
  if (m_bstrTagId.Length() == 0 || m_bstrTagName.Length() == 0) return;
  // Both values are encoded because they sit in a command split by & and =. A tag name such as
  // "A&B" would otherwise end at the & and start a field of its own.
  const CString strCmd = L"mivo://openNewFeedsTagPage/tagid=" + FormEncode(TextOf(m_bstrTagId)) + L"&tagname=" +
                         FormEncode(TextOf(m_bstrTagName));
  FEED_LOG(kFn, L"[%s] strCmd=%s", strCmd.GetString());
  OpenMivo(strCmd);
}

void CShortVideoPlayerMovieControls::OnWatchOfficialClick(IRkData*) {
  static const wchar_t* const kFn = L"CShortVideoPlayerMovieControls::OnWatchOfficialClick";
  ReportPageClick(m_strChannelPageID, L"看正片标签");
  // Has to run before the command is put together: with command 3 it fills
  // m_strPosterPlayStatisic, which goes into the command below as playstatisic.
  _StatisicPosterInfo(3, L"", L"看正片");
  // The value comes from the record at index 2 under the current item. If it is empty, the click
  // ends here with its reports already sent.
  const CString strValue = rk_record::Text(ChildRecord(m_spCurrentItem, 2), L"value");
  if (strValue.IsEmpty()) return;
  const CString strCmd = L"mivo://sso/vbarid=" + FormEncode(strValue) + L"&stag=" + FormEncode(m_strStag) +
                         L"&playstatisic=" + FormEncode(m_strPosterPlayStatisic);
  if (!OpenMivo(strCmd))
    FEED_LOG(kFn, L"[%s] OpenMivo error, strCmd = %s", strCmd.GetString());
  else
    FEED_LOG(kFn, L"[%s] leave, strCmd = %s", strCmd.GetString());
}

void CShortVideoPlayerMovieControls::_StatisicPosterInfo(int nCmd, const CString& strControl,
                                                         const CString& strColumn) {
  static const wchar_t* const kFn = L"CShortVideoPlayerMovieControls::_StatisicPosterInfo";
  if (!m_spCurrentItem) return;
  CString strText;
  BuildItemReport(m_spCurrentItem, nCmd, L"CHANNELPAGE", m_strChannelPageID, strText, strControl, m_strChannelParam,
                   strColumn);
  // Commands 2 to 4 also leave a text for a later play, built as command 3 whichever of them was
  // asked for. With nCmd 2 the event goes out as 2 while the stored text is made with 3; with nCmd
  // 5 the stored text stays as it was.
  if (nCmd >= 2 && nCmd <= 4) {
    CString strStat;
    BuildItemReport(m_spCurrentItem, 3, L"CHANNELPAGE", m_strChannelPageID, strStat, strControl, m_strChannelParam,
                     strColumn);
    m_strPosterPlayStatisic = strStat;
  }
  // Commands 3 and 4 set the source information, and the others are sent as a statistics event.
  if (nCmd == 3 || nCmd == 4)
    Kiro_SetSourceInfo(strText);
  else
    ReportStatEvent12(strText);
  FEED_LOG(kFn, L"[%s] %s", strText.GetString());
}

void CShortVideoPlayerMovieControls::OnDownloadClick(IRkData*) {
  // All three reports describe the click itself, so they are sent before the test for a current
  // item.
  ReportPageClick(m_strChannelPageID, L"下载按钮");
  ReportActionId(228);
  m_ActionReporter.ReportColumnButtonClick(L"下载", L"click", L"hover_brief");
  if (!m_spCurrentItem) return;
  // Also with no command: OpenMivo refuses an empty one.
  OpenMivo(DownloadCommandOf(m_spCurrentItem));
}
