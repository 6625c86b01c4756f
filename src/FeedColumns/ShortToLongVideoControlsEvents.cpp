// What the host tells the short-to-long column: the observer topics, the
// login, follow and subscription answers, the creator of the current item,
// and the control window's click that opens the full programme.
#include "FeedColumns/ShortToLongVideoControls.h"

#include "basalt/RkTimer.h"
#include "FeedColumns/FeedColumnsInternal.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "ClientServices/PicDataNode.h"
#include "Reports/ReportUserAction.h"
#include "mivobase/MivoBase.h"
#include "PlayerHost/ColumnPlayerContainer.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"

using namespace feed_columns_internal;

namespace {

constexpr LONG kPicKindAvatar = 1;

}  // namespace

HRESULT CShortToLongVideoControls::Observe(BSTR bstrTopic, BSTR, int) {
  static const wchar_t* const kFn = L"CShortToLongVideoControls::Observe";
  if (m_bDestroyed || !bstrTopic) return S_OK;
  const CString topic = bstrTopic;
  if (topic == L"OnVideoStoreTabSwitch") {
    FEED_LOG(kFn, L"[%s] OnVideoStoreTabSwitch");
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY);
    _PausePlayer();
    OnSwitchChannelPage(m_strChannelPageID == Kiro_GetVideoStoreTab());
  } else if (topic == L"OnSwitchChannelList") {
    FEED_LOG(kFn, L"[%s] OnSwitchChannelList");
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY);
    _PausePlayer();
    OnSwitchChannelPage(FALSE);
  } else if (topic == L"MainPlayerPlayed") {
    FEED_LOG(kFn, L"[%s] MainPlayerPlayed");
    RkTimer::EraseTimerCallback(m_spTimerCallback.Get(), TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY);
    _PausePlayer();
  } else if (topic == L"MainPlayerStoped") {
    FEED_LOG(kFn, L"[%s] MainPlayerStoped");
    _LoadCoverImage();
    if (_IsInVisibleArea()) _RestartTimer(TIME_ID_DELAY_PLAYERCOLUMN_TRYPLAY, 2000);
  } else if (topic == L"OnMainProcessTopWindowChange") {
    FEED_LOG(kFn, L"[%s] OnMainProcessTopWindowChange");
  } else if (topic == L"OnMainPlayerFormatChange") {
    FEED_LOG(kFn, L"[%s] OnMainPlayerFormatChange");
    if (m_strChannelPageID == Kiro_GetVideoStoreTab() && !_IsCanPlay(TRUE) && m_pPlayerContainer &&
        _GetPlayerState() != 0) {
      FEED_LOG(kFn, L"[%s] OnMainPlayerFormatChange, pause column player, not can play");
      if (m_pPlayerContainer->GetPlayer()) m_pPlayerContainer->GetPlayer()->Pause();
    }
  }
  return S_OK;
}

// The full programme -----------------------------------------------------------------

void CShortToLongVideoControls::_OpenFullProgramme() {
  const CString strCid = m_spCurrentItem ? rk_record::Text(m_spCurrentItem, L"cid") : CString();
  if (strCid.IsEmpty()) return;
  CString strCmd;
  strCmd.Format(L"mivo://sso/vbarid=%s&stag=%s&playstatisic=%s", FormEncode(strCid).GetString(),
                FormEncode(m_strStag).GetString(), FormEncode(m_strPosterPlayStatisic).GetString());
  OpenMivo(strCmd);
}

void CShortToLongVideoControls::OnPlayerOfficiaClick() {
  if (!m_bDestroyed) _OpenFullProgramme();
}

void CShortToLongVideoControls::OnWatchOfficialClick(int nKind) {
  if (m_bDestroyed) return;
  const CString strColumn = _GetColumnName();
  const wchar_t* szRemark = nKind == 2 ? L"点击播放区域开始播放" : nKind == 3 ? L"点击播放区正片按钮" : nullptr;
  if (szRemark)
    ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID), CComBSTR(strColumn), szRemark, L"click",
                     CComBSTR(m_strChannelPageID));
  _OpenFullProgramme();
}

// Host services --------------------------------------------------------------------------

void CShortToLongVideoControls::_CheckFollowUser(const CComBSTR& bstrId) {
  if (!m_spSubscriptionMgr || bstrId.Length() == 0) return;
  const CComBSTR bstrCopy = bstrId;
  m_spSubscriptionMgr->CheckFollowUser(bstrCopy.m_str);
}

void CShortToLongVideoControls::_OnLoggedIn() {
  _UpdateFollowState();
  if (m_bstrVuid.Length()) _CheckFollowUser(m_bstrVuid);
}

void CShortToLongVideoControls::OnFollow(LONG, LONG lType, BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CShortToLongVideoControls::OnFollow";
  KiroLogOutToFileW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, kFn, L"[error] type=%d, id=%s, errCode=%d",
                    static_cast<int>(lType), bstrId ? bstrId : L"", static_cast<int>(lError));
}

void CShortToLongVideoControls::OnUnfollow(LONG, LONG lType, BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CShortToLongVideoControls::OnUnfollow";
  KiroLogOutToFileW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, kFn, L"[error] type=%d, id=%s, errCode=%d",
                    static_cast<int>(lType), bstrId ? bstrId : L"", static_cast<int>(lError));
  _UpdateFollowState();
}

// The creator ----------------------------------------------------------------------------

void CShortToLongVideoControls::_UpdateItemInfo() {
  if (!m_spCurrentItem) return;
  if (CComPtr<IRkData> spUser = ChildRecord(m_spCurrentItem, 0)) {
    m_spUserRecord = spUser;
    _TryShowUserImage();
  }
  // The tag's texts are kept as the feed column keeps them, with no button
  // to show them here.
  if (CComPtr<IRkData> spTag = ChildRecord(m_spCurrentItem, 1)) {
    const CString strText = rk_record::Text(spTag, L"text");
    if (!strText.IsEmpty()) m_bstrTagName = strText;
    const CString strTagId = rk_record::Text(spTag, L"tagid");
    if (!strTagId.IsEmpty() && strTagId.Find(L"cat_") < 0) m_bstrTagId = strTagId;
  }
}

BOOL CShortToLongVideoControls::_TryShowUserImage() {
  static const wchar_t* const kFn = L"CShortToLongVideoControls::_TryShowUserImage";
  if (!m_spUserRecord) return TRUE;
  m_bstrVuid = rk_record::Text(m_spUserRecord, L"vuid");
  const CString strUrl = rk_record::Text(m_spUserRecord, L"avatar");
  if (rk_record::Text(m_spUserRecord, L"ImagePath").IsEmpty() && !strUrl.IsEmpty() &&
      rk_record::Number(m_spUserRecord, L"ImageDLing") == 0 && m_spPicService) {
    CComPtr<PicDataNode> spNode;
    CreatePicDataNode(spNode);
    spNode->m_nPicType = kPicKindAvatar;
    spNode->m_spItem = m_spUserRecord;
    LONG lStatus = PicRequest_Refused;
    CComBSTR bstrLocal;
    m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), strUrl, static_cast<IPicDataCallback*>(this),
                                   &lStatus, &bstrLocal, 0, nullptr);
    if (lStatus != PicRequest_Refused) m_spUserRecord->SetInt(L"ImageDLing", 1);
    if (lStatus != PicRequest_Pending && bstrLocal.Length()) m_spUserRecord->SetString(L"ImagePath", bstrLocal);
  }
  FEED_LOG(kFn, L"[%s] %s %s", rk_record::Text(m_spUserRecord, L"text").GetString(), TextOf(m_bstrVuid).GetString());
  return TRUE;
}
