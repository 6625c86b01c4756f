// The hot-spots column's clicks (creator, favourite, subscribe, download,
// main player, full programme, tag, pager, cover and player area), the
// favourite and subscription results and the pictures that arrive.
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControls.h"

#include <filesystem>
#include <system_error>

#include "AccountPage/AccountUserFrame.h"
#include "com/ModuleNames.h"
#include "ColumnSupport/ElementHelpers.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "HotSpotsPlayerControls/HotSpotsPlayerMovieControlsInternal.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/ColumnHelpers.h"
#include "ClientServices/PicDataNode.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "Reports/VideoPlayStat.h"
#include "Reports/ReportUserAction.h"
#include "keylo/LoginService.h"
#include "ledger/PopupWindows.h"
#include "LxAsync/AsyncTask.h"
#include "mivobase/MivoBase.h"
#include "UtilPw.h"
#include "Records/RkRecord.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "StoreCore/VideoStoreCallbackRegistry.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "win/Collation.h"

using namespace hot_spots_internal;

namespace {

constexpr const wchar_t* kFollowSinkName = L"CHotSpotsPlayerMovieControls::CFollowMgrEvent";
constexpr const wchar_t* kSubscriptionSinkName = L"CHotSpotsPlayerMovieControls::CSubscriptionMgrEvent";
constexpr const wchar_t* kLoginCommand = L"mivo://sso/login=1&parent=main";
// The column's fade out after a no-interest click is of kind 7.
constexpr LONG kNoInterestFadeKind = 7;

CString Encode(const CString& str) { return base::FormUrlEncode(str.GetString()); }
CString TextOf(const CComBSTR& bstr) { return bstr.m_str ? CString(bstr.m_str) : CString(); }

// The check state a two-state button's event asks for: its "nFace" 0 is checked.
void ApplyFace(IPwButton* pButton, IRkData* pData) {
  if (!pButton || !pData || !pData->HasKey(L"nFace")) return;
  pButton->SetChecked(rk_record::Number(pData, L"nFace", 1) == 0 ? TRUE : FALSE);
}

BOOL IsChecked(IPwButton* pButton) {
  BOOL b = FALSE;
  if (pButton) pButton->GetChecked(&b);
  return b;
}

}  // namespace

void CHotSpotsPlayerMovieControls::_InitFollowMgr() {
  if (!m_spFollowMgr)
    FileCoCreateInstance(kDromelModuleName, CLSID_FollowMgr, nullptr, CLSCTX_ALL, __uuidof(IFollowMgr),
                         reinterpret_cast<void**>(&m_spFollowMgr));
  if (m_spFollowMgr && !CFollowMgrEvent::IsAdvised()) CFollowMgrEvent::Advise(m_spFollowMgr, kFollowSinkName);
}

void CHotSpotsPlayerMovieControls::_InitSubscriptionMgr() {
  if (!m_spSubscriptionMgr)
    FileCoCreateInstance(kDromelModuleName, CLSID_MivoSubscriptionMgr, nullptr, CLSCTX_ALL,
                         __uuidof(IMivoSubscriptionMgr), reinterpret_cast<void**>(&m_spSubscriptionMgr));
  if (m_spSubscriptionMgr && !CSubscriptionMgrEvent::IsAdvised())
    CSubscriptionMgrEvent::Advise(m_spSubscriptionMgr, kSubscriptionSinkName);
}

void CHotSpotsPlayerMovieControls::_CheckSubscribeState(CComBSTR bstrId) {
  if (m_spSubscriptionMgr && bstrId.Length() > 0) m_spSubscriptionMgr->CheckFollowUser(bstrId);
}

void CHotSpotsPlayerMovieControls::_SubscribeCreator(CComBSTR bstrId) {
  if (m_spSubscriptionMgr && bstrId.Length() > 0) m_spSubscriptionMgr->FollowUser(bstrId);
}

void CHotSpotsPlayerMovieControls::_UnsubscribeCreator(CComBSTR bstrId) {
  if (m_spSubscriptionMgr && bstrId.Length() > 0) m_spSubscriptionMgr->UnfollowUser(bstrId);
}

void CHotSpotsPlayerMovieControls::_InitLogin() {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::_InitLogin";
  if (!m_spLogin)
    FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL, __uuidof(IMivoLoginService),
                         reinterpret_cast<void**>(&m_spLogin));
  if (!m_spLogin || CMivoAppLoginEvent::IsAdvised()) return;
  CMivoAppLoginEvent::Advise(m_spLogin, L"CSubscriptionMgr::CMivoAppLoginEvent");
  LONG lState = 0;
  if (CComQIPtr<IMivoLoginService> sp{m_spLogin}; sp && SUCCEEDED(sp->GetLoginState(&lState)) && lState == 3) {
    HSC_LOG(kFn, L"[%s]已经登录了，自己发起一次回调");
    OnLoginApp(3, nullptr);
  }
}

void CHotSpotsPlayerMovieControls::OnLoginApp(ULONG ulStatus, VARIANT*) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::OnLoginApp";
  if (ulStatus == 0) {
    HSC_LOG(kFn, L"[%s] MIVO_LOGIN_STATUS_LOGOUT m_strChannelPageID=%s", m_strChannelPageID.GetString());
    _SetSubscribeChecked(false);
    if (m_pBtnFollow) {
      m_pBtnFollow->SetEnabled(TRUE);
      m_pBtnFollow->SetChecked(FALSE);
    }
  } else if (ulStatus == 3) {
    HSC_LOG(kFn, L"[%s] MIVO_LOGIN_STATUS_LOGINED m_strChannelPageID=%s", m_strChannelPageID.GetString());
    _UpdateFavoriteState();
    if (m_bstrVhAccountId.Length() > 0) _CheckSubscribeState(m_bstrVhAccountId);
  }
}

void CHotSpotsPlayerMovieControls::_ClickReport(const wchar_t* szLabel) {
  ReportUserAction(L"channel_page", CComBSTR(m_strChannelPageID.GetString()), m_bstrReportPageLabel, szLabel,
                   L"click", CComBSTR(m_strChannelPageID.GetString()));
}

void CHotSpotsPlayerMovieControls::OnVhInfoClick(IRkData*) {
  _ClickReport(L"Z+标签内容");
  if (m_bstrVhAccountId.Length() == 0) return;
  OpenMivo(L"mivo://openAccountPage/accountId=" + Encode(TextOf(m_bstrVhAccountId)));
}

void CHotSpotsPlayerMovieControls::OnFavoriteClick(IRkData* pData) {
  if (!m_spPlayData || !m_pBtnFollow) return;
  ApplyFace(m_pBtnFollow, pData);
  _InitFollowMgr();
  if (!m_spFollowMgr) return;
  ReportActionId(405);
  if (IsChecked(m_pBtnFollow)) {
    _ClickReport(L"取消收藏按钮");
    m_spFollowMgr->Unfollow(m_nFavoriteType, m_bstrFavoriteKey);
  } else if (!IsUserLoggedIn()) {
    if (IVideoStoreHostCallBack* pHost = lx_videostore::GetPublishedHostCallback())
      pHost->SetFollowAfterLogin(m_nFavoriteType, m_bstrFavoriteKey.m_str ? m_bstrFavoriteKey.m_str : L"");
    OpenMivo(kLoginCommand);
  } else {
    _ClickReport(L"收藏按钮");
    m_spFollowMgr->Follow(m_nFavoriteType, m_bstrFavoriteKey);
  }
}

void CHotSpotsPlayerMovieControls::OnSubscribeClick(IRkData* pData) {
  if (!m_spVhInfo || !m_pBtnSubscribe) return;
  _InitSubscriptionMgr();
  if (!m_spSubscriptionMgr) return;
  ApplyFace(m_pBtnSubscribe, pData);
  if (IsChecked(m_pBtnSubscribe)) {
    _ClickReport(L"取消Z+标签订阅");
    ReportActionId(426);
    _UnsubscribeCreator(m_bstrVhAccountId);
  } else if (!IsUserLoggedIn()) {
    CComBSTR bstrId = m_bstrVhAccountId;
    m_loginAndSubscription.SetSubscriptionId(bstrId);
    OpenMivo(kLoginCommand);
  } else {
    _ClickReport(L"Z+标签订阅");
    ReportActionId(426);
    _SubscribeCreator(m_bstrVhAccountId);
  }
}

void CHotSpotsPlayerMovieControls::OnDownloadClick(IRkData*) {
  _ClickReport(L"下载按钮");
  ReportActionId(228);
  m_reporter.ReportColumnButtonClick(L"下载", L"click", L"hover_brief");
  if (!m_spCurPlayItem) return;
  const int nType = rk_record::Number(m_spCurPlayItem, L"type", -1);
  const int nColumnId = rk_record::Number(m_spCurPlayItem, L"column_id", -1);
  CComBSTR bstrCid, bstrVid;
  GetItemCid(m_spPlayData, bstrCid);
  GetItemVid(m_spCurPlayItem, bstrVid);
  CString strCmd;
  if (nColumnId > 0 && nType == 10)
    strCmd.Format(L"mivo://download/columnid=%d", nColumnId);
  else if (bstrCid.Length() > 0)
    strCmd = L"mivo://download/vbarid=" + Encode(TextOf(bstrCid));
  else if (bstrVid.Length() > 0)
    strCmd = L"mivo://download/videoid=" + Encode(TextOf(bstrVid));
  OpenMivo(strCmd);
}

void CHotSpotsPlayerMovieControls::OnMainPlayerClick(IRkData*) {
  _ClickReport(L"播放器按钮");
  Kiro_PlayChannelItem(m_spCurPlayItem, m_strStag.GetString(), m_strPlayStatistic.GetString(), 0, L"", 0);
}

void CHotSpotsPlayerMovieControls::OnWatchOfficialClick(IRkData*) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::OnWatchOfficialClick";
  _ClickReport(L"看正片标签");
  _StatisicPosterInfo(3, CString(), L"看正片");
  if (!m_spCurPlayItem) return;
  const CString strValue = rk_record::Text(LinkedRecord(m_spCurPlayItem, 2), L"value");
  if (strValue.IsEmpty()) return;
  const CString strCmd = L"mivo://sso/vbarid=" + Encode(strValue) + L"&stag=" + Encode(m_strStag) +
                         L"&playstatisic=" + Encode(m_strPlayStatistic);
  if (!OpenMivo(strCmd))
    HSC_LOG(kFn, L"[%s] OpenMivo error, strCmd = %s", strCmd.GetString());
  else
    HSC_LOG(kFn, L"[%s] leave, strCmd = %s", strCmd.GetString());
}

void CHotSpotsPlayerMovieControls::OnTagPageClick(IRkData*) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::OnTagPageClick";
  HSC_LOG(kFn, L"[%s] Enter");
  _ClickReport(L"普通标签");
  ReportActionId(437);
  if (m_bstrTagId.Length() == 0 || m_bstrTagName.Length() == 0) return;
  const CString strCmd =
      L"mivo://openTagPage/tagid=" + Encode(TextOf(m_bstrTagId)) + L"&tagname=" + Encode(TextOf(m_bstrTagName));
  HSC_LOG(kFn, L"[%s] strCmd=%s", strCmd.GetString());
  OpenMivo(strCmd);
}

void CHotSpotsPlayerMovieControls::OnNextPageClick(IRkData*) {
  _ClickReport(L"下一页");
  _ResolveItemList();
  if (!m_spItem) return;
  const int p = 2 * _CardsPerRow();
  const int r = m_spItem->GetChildCount() - m_nOffsetIndex;
  int i = m_nRecomIndex;
  if (i >= r)
    i = r;
  else if (i + p < r)
    i += p;
  else
    i = r - p;
  m_nRecomIndex = i;
  _UpdatePager(TRUE);
  _ComputeRecomIndex();
  _UpdateRecomByIndex(m_nRecomIndex);
}

void CHotSpotsPlayerMovieControls::OnPrevPageClick(IRkData*) {
  _ClickReport(L"上一页");
  _ResolveItemList();
  if (!m_spItem) return;
  const int p = 2 * _CardsPerRow();
  const int r = m_spItem->GetChildCount() - m_nOffsetIndex;
  const int i = m_nRecomIndex - p;
  m_nRecomIndex = i > 0 && i < r ? i : 0;
  _UpdatePager(TRUE);
  _ComputeRecomIndex();
  _UpdateRecomByIndex(m_nRecomIndex);
}

void CHotSpotsPlayerMovieControls::OnCoverClick(IRkData*) {
  _ClickReport(L"封面图");
  // Before any video was on the player the index is -1, which names no card
  // and would start nothing: the lead video is card 0.
  if (m_pColumnPanelCallBack)
    m_pColumnPanelCallBack->OnUserHotSpotsPlayer(m_spCurPlayItem, m_nCurPlayIndex < 0 ? 0 : m_nCurPlayIndex);
  m_bTopWrapperVisible = FALSE;
  _StatisicPosterInfo(2, CString(), CString());
  WriteConfigInt(L"HotSpotsActiveClick", base::FormUrlEncode(m_strChannelPageID, 65001), 1);
}

void CHotSpotsPlayerMovieControls::OnPlayerAreaClick(IRkData*) {
  _ClickReport(L"封面图");
  if (m_pColumnPanelCallBack) m_pColumnPanelCallBack->ToggleHotSpotsAutoPlay();
  m_bTopWrapperVisible = FALSE;
  _StatisicPosterInfo(3, CString(), CString());
  _StatisicPosterInfo(2, CString(), CString());
  WriteConfigInt(L"HotSpotsActiveClick", base::FormUrlEncode(m_strChannelPageID, 65001), 1);
}

// Results ---------------------------------------------------------------------

void CHotSpotsPlayerMovieControls::OnFollow(LONG, LONG lType, BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::OnFollow";
  KiroLogOutToFileW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, kFn, L"[error] type=%d, id=%s, errCode=%d",
                    static_cast<int>(lType), bstrId ? bstrId : L"", static_cast<int>(lError));
  if (lError == 0 && m_bstrFavoriteKey.Length() > 0 && LocaleBstrEqual(m_bstrFavoriteKey.m_str, bstrId) &&
      m_nFavoriteType != 0 && m_pBtnFollow)
    m_pBtnFollow->SetChecked(TRUE);
}

void CHotSpotsPlayerMovieControls::OnUnfollow(LONG, LONG lType, BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::OnUnfollow";
  KiroLogOutToFileW(L"", L"Lumenfold.dll", 1, __FILE__, __LINE__, kFn, L"[error] type=%d, id=%s, errCode=%d",
                    static_cast<int>(lType), bstrId ? bstrId : L"", static_cast<int>(lError));
  if (Kiro_GetVideoStoreTab() == L"account_page") return;
  const bool bApplies = lError == 0 && m_bstrFavoriteKey.Length() > 0 &&
                        LocaleBstrEqual(m_bstrFavoriteKey.m_str, bstrId) && m_nFavoriteType != 0 && m_pBtnFollow;
  _UpdateFavoriteState();
  if (bApplies) m_pBtnFollow->SetChecked(FALSE);
}

void CHotSpotsPlayerMovieControls::OnCheck(LONG, LONG, BSTR bstrId, LONG lError, LONG lState) {
  if (lError == 0 && m_bstrFavoriteKey.Length() > 0 && LocaleBstrEqual(m_bstrFavoriteKey.m_str, bstrId) &&
      m_nFavoriteType != 0 && m_pBtnFollow)
    m_pBtnFollow->SetChecked(lState == 1 ? TRUE : FALSE);
}

void CHotSpotsPlayerMovieControls::OnFollowUser(BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::OnFollowUser";
  HSC_LOG(kFn, L"[%s] id=%s, errCode=%d", bstrId ? bstrId : L"", static_cast<int>(lError));
  if (lError != 0 || !LocaleBstrEqual(m_bstrVhAccountId.m_str, bstrId) || !m_pBtnSubscribe) return;
  _SetSubscribeChecked(true);
}

void CHotSpotsPlayerMovieControls::OnUnfollowUser(BSTR bstrId, LONG lError) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::OnUnfollowUser";
  HSC_LOG(kFn, L"[%s] id=%s, errCode=%d", bstrId ? bstrId : L"", static_cast<int>(lError));
  if (lError != 0 || !LocaleBstrEqual(m_bstrVhAccountId.m_str, bstrId) || !m_pBtnSubscribe) return;
  _SetSubscribeChecked(false);
}

void CHotSpotsPlayerMovieControls::OnCheckFollowUser(BSTR bstrId, LONG lError, LONG lState) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::OnCheckFollowUser";
  HSC_LOG(kFn, L"[%s] id=%s, errCode=%d, state=%d", bstrId ? bstrId : L"", static_cast<int>(lError),
          static_cast<int>(lState));
  if (lError != 0 || !LocaleBstrEqual(m_bstrVhAccountId.m_str, bstrId) || !m_pBtnSubscribe) return;
  if (lState != 0 && lState != 1 && lState != 2) return;
  _SetSubscribeChecked(lState != 0);
}

// Enabled, checked or not; the layout gives each state its tooltip.
void CHotSpotsPlayerMovieControls::_SetSubscribeChecked(bool bChecked) {
  if (!m_pBtnSubscribe) return;
  m_pBtnSubscribe->SetEnabled(TRUE);
  m_pBtnSubscribe->SetChecked(bChecked ? TRUE : FALSE);
}

STDMETHODIMP CHotSpotsPlayerMovieControls::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl,
                                                                 LPCWSTR pszLocalPath, LONG) {
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode || !pszUrl || m_bDestroyed) return S_OK;
  IRkData* pRecord = spNode->m_nPicType == 0 ? m_spCurPlayItem.p : spNode->m_nPicType == 1 ? m_spVhInfo.p : nullptr;
  const wchar_t* const szMark = spNode->m_nPicType == 0 ? L"PlayerImageDLing" : L"ImageDLing";
  // The record the request was made for gives up its mark whatever came: a
  // later refresh may ask again.
  if (spNode->m_spItem && (spNode->m_nPicType == 0 || spNode->m_nPicType == 1)) spNode->m_spItem->SetInt(szMark, 0);
  if (!pRecord) return S_OK;
  const CString strPath = pszLocalPath ? pszLocalPath : L"";
  if (strPath.IsEmpty()) return S_OK;
  std::error_code ec;
  const std::filesystem::path path(lx::WideToUtf8(strPath.GetString()));
  if (!std::filesystem::exists(path, ec)) return S_OK;
  if (std::filesystem::file_size(path, ec) == 0 && !ec) {
    std::filesystem::remove(path, ec);
    return S_OK;
  }
  if (spNode->m_nPicType == 0) {
    const CString strExpected = _CoverUrl(pRecord);
    if (strExpected.IsEmpty() || strExpected.CompareNoCase(pszUrl) != 0) return S_OK;
    pRecord->SetString(L"PlayerImagePath", strPath);
    pRecord->SetInt(L"PlayerImageDLing", 0);
    _SetCoverImage(strPath);
  } else {
    const CString strExpected = rk_record::Text(pRecord, L"avatar");
    if (strExpected.IsEmpty() || strExpected.CompareNoCase(pszUrl) != 0) return S_OK;
    pRecord->SetString(L"ImagePath", strPath);
    pRecord->SetInt(L"ImageDLing", 0);
    _SetAvatarImage(strPath);
  }
  return S_OK;
}

void CHotSpotsPlayerMovieControls::OnNoInterestClick(IRkData*) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::OnNoInterestClick";
  HSC_LOG(kFn, L"[%s] enter");
  if (!m_pChannelPageCallBack) {
    HSC_LOG(kFn, L"[%s] leave !m_pChannelPageCallBack");
    return;
  }
  if (m_bIsNoInterestAniming) {
    HSC_LOG(kFn, L"[%s] leave m_bIsNoInterestAniming");
    return;
  }
  m_bIsNoInterestAniming = TRUE;
  _NoInterestClickAnim();
  if (!m_spPlayData) {
    HSC_LOG(kFn, L"[%s] leave !m_spPlayData");
    return;
  }
  if (!m_spKboFeedbackModel)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboFeedbackModel, nullptr, CLSCTX_ALL, __uuidof(IKboFeedbackModel),
                         reinterpret_cast<void**>(&m_spKboFeedbackModel));
  if (!m_spKboFeedbackModel) {
    HSC_LOG(kFn, L"[%s] leave !m_spKboFeedbackModel");
    return;
  }
  _ClickReport(L"不感兴趣");
  if (!m_spModelCallbackProxy) return;
  CComBSTR bstrVid;
  GetItemVid(m_spPlayData, bstrVid);
  const CString strTagId = rk_record::Text(m_spPlayData, L"tag_id");
  const CString strTagType = rk_record::Text(m_spPlayData, L"tag_type");
  if (strTagId.IsEmpty() || strTagType.IsEmpty()) return;
  CString strIds;
  strIds.Format(L"%s|%s|%s", TextOf(bstrVid).GetString(), strTagId.GetString(), strTagType.GetString());
  if (m_spKboFeedbackModel->FeedbackActionRequest(0, CComBSTR(strIds.GetString()),
                                                  rk_record::Bstr(m_spPlayData, L"ztid"),
                                                  m_spModelCallbackProxy) == S_OK)
    HSC_LOG(kFn, L"[%s] Request success");
}

void CHotSpotsPlayerMovieControls::_NoInterestClickAnim() {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::_NoInterestClickAnim";
  HSC_LOG(kFn, L"[%s] enter");
  CComPtr<IPwElement> spParent;
  if (IPwElement* pRoot = GetElement()) pRoot->GetParent(&spParent);
  CComPtr<IPwAnimation> spAnimation;
  if (spParent && CreatePwObject<IPwAnimation>(&spAnimation.p) && spAnimation) {
    LONG nFrom = 255;
    spParent->GetAlpha(&nFrom);
    spAnimation->SetEventSink(m_animEvent.Get());
    spAnimation->SetTarget(spParent);
    spAnimation->SetFrames(kNoInterestFadeKind);
    spAnimation->SetAlpha(nFrom, 0);
    spAnimation->Start();
    HSC_LOG(kFn, L"[%s] StartAnimation");
  } else {
    m_bIsNoInterestAniming = FALSE;
    HSC_LOG(kFn, L"[%s] StartAnimation failed");
  }
}

HRESULT CHotSpotsPlayerMovieControls::OnAnimEvent(IPwAnimation*, LONG nKind, IPwElement*) {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::OnAnimEvent";
  if (nKind != PwAnimEvent_End) return 0;
  HSC_LOG(kFn, L"[%s] OnAnimEvent GAET_End");
  // The page destroys the column: not inside the column's own event, on the
  // next turn, and only while the column is still there.
  std::weak_ptr<CHotSpotsPlayerMovieControls> wpSelf = weak_from_this();
  if (!lx_async::PostToMainThread([wpSelf] {
        if (std::shared_ptr<CHotSpotsPlayerMovieControls> sp = wpSelf.lock()) sp->_RemoveFromPage();
      }))
    m_bIsNoInterestAniming = FALSE;
  return 0;
}

void CHotSpotsPlayerMovieControls::_RemoveFromPage() {
  static const wchar_t* const kFn = L"CHotSpotsPlayerMovieControls::OnAnimEvent";
  m_bIsNoInterestAniming = FALSE;
  if (m_bDestroyed || !m_pChannelPageCallBack || !m_spModuleData) return;
  CComPtr<IRkData> spModule;
  m_spModuleData->GetParent(&spModule);
  const LONG lColumnIndex = m_pColumnPanelCallBack ? m_pColumnPanelCallBack->GetColumnIndex() : -1;
  HSC_LOG(kFn, L"[%s] iColumnIndex = %d", static_cast<int>(lColumnIndex));
  m_pChannelPageCallBack->OnRemoveNointerestColumnPanelFromUI(static_cast<int>(lColumnIndex), spModule);
}
