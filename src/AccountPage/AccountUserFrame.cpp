/*
 * Builds the account header from a tree of named elements and keeps it in step with one home
 * record. Create binds the elements, hooks the two buttons and connects the login service;
 * ResetChannelItem then fills in texts, counts and portrait and asks for the subscription state.
 * Picture and subscription answers arrive through callbacks and change the view only when their
 * url or id matches the account held now. The record itself carries the portrait's path and
 * download flag. Destroy cancels and unadvises before it releases what those callbacks use.
 */
#include "AccountPage/AccountUserFrame.h"

#include <filesystem>
#include <string>

#include "AccountPage/AccountDataHelpers.h"
#include "AccountPage/AccountPageCallback.h"
#include "AccountPage/UIFrmAccountUser.h"
#include "ColumnSupport/LayoutPropertySetters.h"
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "com/Number.h"
#include "ClientServices/PicDataNode.h"
#include "Reports/VideoPlayStat.h"
#include "Reports/ReportUserAction.h"
#include "mivobase/MivoBase.h"
#include "pw/PwSlots.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"

namespace {

// Given to both Advise and Unadvise of the login events, so the two calls must keep using the same
// name.
constexpr const wchar_t* kLoginSinkName = L"CSubscriptionMgr::CMivoAppLoginEvent";
constexpr const wchar_t* kDefaultPortrait = L"@lumenkitres:HotSpots\\defaultImg.svg";

// A line without the function name in its text.
#define LX_AUF_LOG_PLAIN(szFunction, szFormat, ...)                                                                \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "AccountPage/AccountUserFrame", __LINE__, szFunction, \
                    szFormat, ##__VA_ARGS__)

// szFunction is passed twice, once as the log's function field and once as the first format
// argument, so each format used here has to begin with its own %s for it.
#define LX_AUF_LOG(nLevel, szFunction, szFormat, ...)                                                              \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, nLevel, "AccountPage/AccountUserFrame", __LINE__,        \
                    szFunction, szFormat, szFunction, ##__VA_ARGS__)

template <typename T>
void SetHiddenIf(const CComPtr<T>& sp, BOOL bHidden) {
  if (sp) sp->SetHidden(bHidden);
}

// An empty count hides the element instead of showing a blank; a count of "0" has length 1 and is
// shown.
void SetCountText(const CComPtr<IPwStatic>& spText, const CComBSTR& bstrCount) {
  if (!spText) return;
  if (bstrCount.Length() == 0) {
    spText->SetHidden(TRUE);
    return;
  }
  CComBSTR formatted;
  // FormatCountWithUnit frees the string it gets, so it is given a copy; the new string it returns
  // is attached here and freed at the end of the scope.
  formatted.Attach(FormatCountWithUnit(bstrCount.Copy()));
  spText->SetText(formatted.m_str ? formatted.m_str : L"");
  spText->SetHidden(FALSE);
}

bool SameId(BSTR a, BSTR b) { return lx::com::BstrView(a) == lx::com::BstrView(b); }

}  // namespace

void ReportActionId(ULONG nActionId) {
  CComPtr<IStatistic> spStatistic;
  if (FAILED(GetStatisticInst(&spStatistic)) || !spStatistic) return;
  // For id 426 the text is "cmd=190&actionid=426".
  const std::wstring strText = L"cmd=190&actionid=" + std::to_wstring(nActionId);
  spStatistic->SendStatistic(2, CComBSTR(strText.c_str()));
}

void ReportAction(ULONG nActionId, const CString& strActionText) {
  CComPtr<IStatistic> spStatistic;
  if (FAILED(GetStatisticInst(&spStatistic)) || !spStatistic) return;
  std::wstring strText = L"cmd=190&actionid=" + std::to_wstring(nActionId) + L"&actionstr=";
  // The text is encoded before it is appended, so that an "&" or "=" inside it does not read as
  // another field of the report.
  strText += base::FormUrlEncode(strActionText.GetString(), 65001).GetString();
  spStatistic->SendStatistic(2, CComBSTR(strText.c_str()));
}

// The strings start as empty text, not null, so that they can be logged and compared before the
// first record arrives.
CAccountUserFrame::CAccountUserFrame()
    : m_eventHelper(this), m_bstrVhUserId(L""), m_bstrSummary(L""), m_bstrSubscribeCount(L"") {}

// Inside a destructor the call resolves to this class's own Destroy. After an earlier Destroy the
// service pointers are null and their steps are skipped.
CAccountUserFrame::~CAccountUserFrame() { Destroy(); }

BOOL CAccountUserFrame::Create(IPwElement* pParent, IAccountPageCallback* pCallback) {
  static const wchar_t* kFn = L"CAccountUserFrame::Create";
  if (GetFrame()) return TRUE;
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UIFrmAccountUser>();
  if (!spLayout) {
    LX_AUF_LOG(3, kFn, L"[%s]m_spUIFrmAccountUser is nllptr");
    return FALSE;
  }
  // Without a parent the tree stands on its own; an element the build could
  // not make is skipped like any missing one.
  spLayout->Create(pParent);
  // Only a missing root or one that is not a frame makes Create fail; buttons, texts or services
  // that could not be made are tolerated, and the code that uses them tests for null.
  if (!spLayout->GetRoot()) return FALSE;
  CComPtr<IPwFrame> spRoot;
  spLayout->GetRoot()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spRoot));
  if (!spRoot) return FALSE;
  // The frame is stored before _BindElements runs, since the lookups there start from this
  // object's own element. spLayout is local; the header keeps working with the frame and the
  // elements found by name.
  m_pFrame.Exchange(spRoot);
  m_bAttached = FALSE;
  m_pCallback = pCallback;
  _BindElements();
  // Both buttons share one handler, which tells them apart by which of them is visible.
  if (m_spSubscribe) m_eventHelper.AddEventListener(m_spSubscribe, PwEvent::Click, &CAccountUserFrame::OnSubscribeBtnClick);
  if (m_spSubscribed)
    m_eventHelper.AddEventListener(m_spSubscribed, PwEvent::Click, &CAccountUserFrame::OnSubscribeBtnClick);
  if (!m_spPicService)
    FileCoCreateInstance(kDromelModuleName, CLSID_PicDownloadService, nullptr, CLSCTX_ALL, __uuidof(IPicDownloadService),
                         reinterpret_cast<void**>(&m_spPicService));
  // Runs after the binding because it may call OnLoginApp directly, and that switches the two
  // buttons.
  _InitLogin();
  // Applies the column count held so far, 6 unless Layout was called earlier, to the elements just
  // bound.
  Layout(m_nColumnCount);
  return TRUE;
}

namespace {
// A lookup in an element the build did not make is skipped.
template <typename T>
void FindIn(IPwElement* pParent, LPCWSTR szName, CComPtr<T>& spOut) {
  if (pParent) FindChild<T>(pParent, szName, spOut);
}
}  // namespace

// Parents are looked up before their children, because FindIn skips a null parent: moving a
// child's line above its parent's would leave the child null without any error.
void CAccountUserFrame::_BindElements() {
  IPwElement* pRoot = GetElement();
  FindIn<IPwFrame>(pRoot, L"frmProfile", m_spProfile);
  FindIn<IPwFrame>(m_spProfile, L"frmPortrait", m_spPortraitFrame);
  FindIn<IPwFrame>(m_spProfile, L"frmUserInfoContainer", m_spUserInfoContainer);
  FindIn<IPwImageStatic>(m_spPortraitFrame, L"imagestaticPortrait", m_spPortraitHolder);
  // The header's layout leaves the portrait frame empty: without a holder of
  // its own the round portrait is made in the frame.
  IPwElement* pPortraitParent = m_spPortraitHolder ? static_cast<IPwElement*>(m_spPortraitHolder.p)
                                                   : static_cast<IPwElement*>(m_spPortraitFrame.p);
  // The test for an existing m_spEllipse keeps a second binding from making another portrait. With
  // neither a holder nor a portrait frame none is made, and the later uses check for that.
  if (!m_spEllipse && pPortraitParent && CreateLxEllipseImageStatic(&m_spEllipse) && m_spEllipse) {
    m_spEllipse->Create(pPortraitParent, nullptr);
    m_spEllipse->SetName(L"imgMovieEllipse");
    m_spEllipse->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(0));
    m_spEllipse->SetAnchor(L"TOPLEFT");
    m_spEllipse->SetSize(72, 72);
    m_spEllipse->SetMargin(2, 2, 0, 0);
    m_spEllipse->SetEllipseSize(72, 72);
  }
  FindIn<IPwStackPanel>(m_spUserInfoContainer, L"frmUserInfoPanel", m_spUserInfoPanel);
  FindIn<IPwStatic>(m_spUserInfoPanel, L"userName", m_spUserName);
  FindIn<IPwImageStatic>(m_spUserInfoPanel, L"LoginTypeIconImage", m_spLoginTypeIcon);
  FindIn<IPwButton>(m_spUserInfoPanel, L"btnSubscribe", m_spSubscribe);
  FindIn<IPwButton>(m_spUserInfoPanel, L"btnSubscribed", m_spSubscribed);
  FindIn<IPwFrame>(m_spUserInfoContainer, L"frmVhInfoContainer", m_spVhInfoContainer);
  FindIn<IPwStackPanel>(m_spVhInfoContainer, L"frmVhInfoPanel", m_spVhInfoPanel);
  FindIn<IPwStatic>(m_spVhInfoPanel, L"VhInfoText", m_spVhInfoText);
  FindIn<IPwStackPanel>(pRoot, L"rightVhStackpanel", m_spRightPanel);
  FindIn<IPwStatic>(m_spRightPanel, L"subscribeCntText", m_spSubscribeCntText);
  FindIn<IPwStatic>(m_spRightPanel, L"videoCntText", m_spVideoCntText);
  FindIn<IPwStackPanel>(m_spRightPanel, L"playCntStackpanel", m_spPlayCntPanel);
  FindIn<IPwStatic>(m_spPlayCntPanel, L"playCntText", m_spPlayCntText);
}

// Sizes the header from the column count and remembers the count for later calls. Six columns give
// 1200 by 130, a name line of 320, a description line of 450 and a play count margin of 133. Five
// give 1000, 160, 280 and still 133; only exactly four, at 800 wide, take the margin of 33.
void CAccountUserFrame::Layout(int nColumnCount) {
  m_nColumnCount = nColumnCount;
  if (GetFrame()) SetSize(nColumnCount * 200, 130);
  if (m_spUserName)
    m_spUserName->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(nColumnCount > 5 ? 320 : 160));
  if (m_spVhInfoText)
    m_spVhInfoText->SetSlot(PwSlot::StaticLineWidth, PwSlotValue::MakeInt(nColumnCount > 5 ? 450 : 280));
  if (m_spPlayCntPanel) m_spPlayCntPanel->SetMargin(0, 0, nColumnCount == 4 ? 33 : 133, 0);
}

// Both arguments are attached to local holders at once, so they are released on each way out, the
// early FALSE included. The members take their own reference and copy.
BOOL CAccountUserFrame::ResetChannelItem(IRkData* pAccountHomeModuleListTaken, BSTR bstrVhUserIdTaken) {
  static const wchar_t* kFn = L"CAccountUserFrame::ResetChannelItem";
  CComPtr<IRkData> spTakenList;
  spTakenList.Attach(pAccountHomeModuleListTaken);
  CComBSTR bstrVhUserId;
  bstrVhUserId.Attach(bstrVhUserIdTaken);
  IRkData* const pAccountHomeModuleList = spTakenList;
  if (!pAccountHomeModuleList) {
    LX_AUF_LOG(1, kFn, L"[%s] !spAccountHomeModuleList");
    return FALSE;
  }
  // A download awaited for the record shown before is no longer this header's.
  if (m_spPendingImageRecord != pAccountHomeModuleList) _ClearPendingImage();
  m_spAccountHomeModuleList = pAccountHomeModuleList;
  // The id has to be in place before the check below, because OnCheckSubscription drops an answer
  // whose id differs from it. This also discards a late answer for the account shown before.
  m_bstrVhUserId = bstrVhUserId.m_str ? bstrVhUserId.m_str : L"";
  _InitSubscriptionMgr();
  if (m_spSubscriptionMgr && m_bstrVhUserId.Length()) _CheckSubscription(m_bstrVhUserId);

  const CComBSTR bstrName = rk_record::Bstr(pAccountHomeModuleList, L"strName");
  const CComBSTR bstrSubscriptions = rk_record::Bstr(pAccountHomeModuleList, L"subscriptionNum");
  const CComBSTR bstrPlays = rk_record::Bstr(pAccountHomeModuleList, L"playCount");
  const CComBSTR bstrVideos = rk_record::Bstr(pAccountHomeModuleList, L"videoCount");
  // Taken as a member and turned from null into empty text, since it is handed on below as both
  // text and tooltip.
  m_bstrSummary = rk_record::Bstr(pAccountHomeModuleList, L"summary");
  if (!m_bstrSummary.m_str) m_bstrSummary = L"";
  _TryShowUserImage();

  // An empty name leaves the old text in the element, which does no harm because the element is
  // hidden further down.
  if (m_spUserName && bstrName.Length()) {
    m_spUserName->SetText(bstrName);
    m_spUserName->SetToolTip(bstrName);
  }
  if (m_spVhInfoText) {
    m_spVhInfoText->SetText(m_bstrSummary);
    m_spVhInfoText->SetToolTip(m_bstrSummary);
  }
  // The count is kept unformatted because _UpdateSubscribeCount has to do arithmetic on it; a
  // caption such as "1.2万" has already lost the lower digits.
  m_bstrSubscribeCount = bstrSubscriptions.m_str ? bstrSubscriptions.m_str : L"";
  SetCountText(m_spSubscribeCntText, m_bstrSubscribeCount);
  SetCountText(m_spPlayCntText, bstrPlays);
  SetCountText(m_spVideoCntText, bstrVideos);

  // A record without a name counts as an account with nothing to head the page: name, badge and
  // portrait are hidden, and the page container is told to hide the home tab as well.
  const BOOL bNamed = bstrName.Length() ? TRUE : FALSE;
  SetHiddenIf(m_spUserName, !bNamed);
  SetHiddenIf(m_spLoginTypeIcon, !bNamed);
  SetHiddenIf(m_spPortraitFrame, !bNamed);
  if (m_pCallback) m_pCallback->SetHomeTabVisible(bNamed);
  Layout(m_nColumnCount);
  return TRUE;
}

// Picks the portrait in order of cost: no "strHead" hides the holder, a stored "ImagePath" is
// shown directly, and otherwise a download is requested unless the record says that one is
// running. TRUE means a record was there, not that a picture is showing.
BOOL CAccountUserFrame::_TryShowUserImage() {
  static const wchar_t* kFn = L"CAccountUserFrame::_TryShowUserImage";
  if (!m_spAccountHomeModuleList) {
    LX_AUF_LOG(1, kFn, L"[%s] !m_spAccountHomeModuleList");
    return FALSE;
  }
  IRkData* pRecord = m_spAccountHomeModuleList;
  const CString strHead = rk_record::Text(pRecord, L"strHead");
  if (strHead.IsEmpty()) {
    SetHiddenIf(m_spPortraitHolder, TRUE);
    return TRUE;
  }
  SetHiddenIf(m_spPortraitHolder, FALSE);
  const CString strPath = rk_record::Text(pRecord, L"ImagePath");
  // The flag lives in the record, not in this header, so resetting the header with the same record
  // during a download does not send a second request.
  const int nDownloading = rk_record::Number(pRecord, L"ImageDLing", 0);
  if (!strPath.IsEmpty()) {
    if (m_spEllipse) m_spEllipse->SetSource(CComBSTR(strPath.GetString()));
  } else if (nDownloading == 0 && m_spPicService) {
    CComPtr<PicDataNode> spNode;
    CreatePicDataNode(spNode);
    if (spNode) {
      spNode->m_nPicType = 1;
      spNode->m_nIndex = 0;
      LONG lStatus = 0;
      CComBSTR bstrLocal;
      // The service is given this object as the callback, which is why Destroy has to cancel the
      // pictures.
      m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), strHead.GetString(), this, &lStatus,
                                     &bstrLocal, 0, nullptr);
      // A refused request leaves the flag at 0, so the next reset with this record asks again.
      if (lStatus != PicRequest_Refused) pRecord->SetInt(L"ImageDLing", 1);
      // Only a queued download is awaited.
      if (lStatus == PicRequest_Pending) m_spPendingImageRecord = pRecord;
      // The service can answer at once with a local path. It is then stored in the record, and
      // later resets take the "ImagePath" branch without asking the service.
      if (lStatus != PicRequest_Pending && bstrLocal.Length()) {
        pRecord->SetString(L"ImagePath", bstrLocal);
        if (m_spEllipse) m_spEllipse->SetSource(bstrLocal);
      } else if (m_spEllipse) {
        // Shown while the download is queued, and also when the request brought no local file.
        m_spEllipse->SetSource(CComBSTR(kDefaultPortrait));
      }
    }
  }
  LX_AUF_LOG(1, kFn, L"[%s] %s", strHead.GetString());
  return TRUE;
}

void CAccountUserFrame::_ClearPendingImage() {
  // The flag is reset through the held reference before that is released; a record left at 1 would
  // not ask for its portrait again.
  if (m_spPendingImageRecord) m_spPendingImageRecord->SetInt(L"ImageDLing", 0);
  m_spPendingImageRecord.Release();
}

// Handles the end of a download, whether it worked or not. A usable file for the current url is
// stored in the record and shown; an existing file of zero length is deleted, whichever url it
// belongs to. S_OK is returned in each case.
HRESULT CAccountUserFrame::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR pszUrl, LPCWSTR pszLocalPath, LONG) {
  CComPtr<PicDataNode> spNode = PicDataNodeFrom(pNode);
  if (!spNode || !pszUrl || !m_spAccountHomeModuleList) return S_OK;
  IRkData* pRecord = m_spAccountHomeModuleList;
  const CString strHead = rk_record::Text(pRecord, L"strHead");
  // An answer for another picture (the portrait of an account shown before)
  // changes nothing of this record.
  const bool bOurs = !strHead.IsEmpty() && CompareNoCaseCString(strHead, pszUrl) == 0;
  const std::wstring strFile = pszLocalPath ? pszLocalPath : L"";
  if (!strFile.empty() && base::CheckFileExist(strFile.c_str()) && base::GetFileSize(strFile.c_str()) > 0) {
    // A good file for another url is left on disk, and the wait for the current portrait goes on
    // untouched.
    if (!bOurs) return S_OK;
    pRecord->SetString(L"ImagePath", strFile.c_str());
    pRecord->SetInt(L"ImageDLing", 0);
    if (m_spEllipse) m_spEllipse->SetSource(CComBSTR(strFile.c_str()));
  } else if (!strFile.empty() && base::CheckFileExist(strFile.c_str())) {
    // With the error_code overload a failed delete is ignored instead of being thrown as an
    // exception through the callback.
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(strFile), ec);
  }
  // Failed or not, the download is over: the record may ask again.
  if (bOurs && m_spPendingImageRecord == pRecord) _ClearPendingImage();
  return S_OK;
}

// A held manager is used as it is; without one, the advise runs whatever
// the creation gave (none: it fails, and the next call tries again).
void CAccountUserFrame::_InitSubscriptionMgr() {
  if (m_spSubscriptionMgr) return;
  FileCoCreateInstance(kDromelModuleName, CLSID_MivoSubscriptionMgr, nullptr, CLSCTX_ALL, __uuidof(IMivoSubscriptionMgr),
                       reinterpret_cast<void**>(&m_spSubscriptionMgr));
  CSubscriptionMgrEvent::Advise(m_spSubscriptionMgr, nullptr);
}

void CAccountUserFrame::_CheckSubscription(const CComBSTR& bstrId) {
  if (m_spSubscriptionMgr && bstrId.Length()) m_spSubscriptionMgr->CheckSubscription(bstrId);
}

// The buttons and the count do not change here; they wait until OnSubscription reports success.
// _UnSubscribe works the same way with OnUnSubscription.
void CAccountUserFrame::_Subscribe(const CComBSTR& bstrId) {
  if (m_spSubscriptionMgr && bstrId.Length()) m_spSubscriptionMgr->Subscribe(bstrId);
}

void CAccountUserFrame::_UnSubscribe(const CComBSTR& bstrId) {
  if (m_spSubscriptionMgr && bstrId.Length()) m_spSubscriptionMgr->Unsubscribe(bstrId);
}

void CAccountUserFrame::_InitLogin() {
  static const wchar_t* kFn = L"CAccountUserFrame::_InitLogin";
  // A held service has been advised already, so returning here avoids a second Advise.
  if (m_spLogin) return;
  FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL, __uuidof(IMivoLoginService),
                       reinterpret_cast<void**>(&m_spLogin));
  if (!m_spLogin) return;
  CMivoAppLoginEvent::Advise(m_spLogin, kLoginSinkName);
  LONG lState = 0;
  m_spLogin->GetLoginState(&lState);
  if (lState == 0 || lState == 3) {
    LX_AUF_LOG(1, kFn, L"[%s]自己发起一次回调");
    // The events tell of later changes, so the state found at connection is passed through the
    // same handler. During the first Create no account id is set yet: state 3 then does nothing,
    // and ResetChannelItem makes the check later.
    OnLoginApp(static_cast<ULONG>(lState), nullptr);
  }
}

// Only 0 (logged out) and 3 (logged in) are acted on; other states leave the buttons as they are.
// Logging out shows "btnSubscribe" without asking the manager, while logging in asks it again for
// the account held.
void CAccountUserFrame::OnLoginApp(ULONG ulStatus, VARIANT*) {
  static const wchar_t* kFn = L"CAccountUserFrame::OnLoginApp";
  if (ulStatus == 0) {
    LX_AUF_LOG(1, kFn, L"[%s] MIVO_LOGIN_STATUS_LOGOUT m_bstrVhUserId=%s", m_bstrVhUserId.m_str);
    _ShowSubscribed(FALSE);
  } else if (ulStatus == 3) {
    LX_AUF_LOG(1, kFn, L"[%s] MIVO_LOGIN_STATUS_LOGINED m_bstrVhUserId=%s", m_bstrVhUserId.m_str);
    if (m_bstrVhUserId.Length()) _CheckSubscription(m_bstrVhUserId);
  }
}

// The two flags are opposites, so when both buttons exist exactly one is visible.
// OnSubscribeBtnClick relies on this to learn the state.
void CAccountUserFrame::_ShowSubscribed(BOOL bSubscribed) {
  SetHiddenIf(m_spSubscribe, bSubscribed);
  SetHiddenIf(m_spSubscribed, !bSubscribed);
}

void CAccountUserFrame::OnSubscribeBtnClick(IRkData*) {
  // Both buttons are required, because the choice below reads the state from them and no separate
  // flag is kept.
  if (!m_spAccountHomeModuleList || !m_spSubscribe || !m_spSubscribed) return;
  _InitSubscriptionMgr();
  if (!m_spSubscriptionMgr) return;
  // Read before anything is requested, so the action follows what the user saw when clicking: a
  // visible "btnSubscribed" means unsubscribe, a hidden one subscribe.
  const BOOL bSubscribedHidden = GetPwElementHidden(CComPtr<IPwElement>(m_spSubscribed), FALSE).value;
  ReportUserAction(L"channel_list_page", L"account_page", L"left_Player", L"订阅", L"click", L"account_page");
  ReportActionId(426);
  if (!bSubscribedHidden) {
    _UnSubscribe(m_bstrVhUserId);
  } else if (!IsUserLoggedIn()) {
    // The account id is handed over before the login opens, so that it is already held while the
    // user logs in. Nothing is subscribed directly on this path.
    m_loginAndSubscription.SetSubscriptionId(m_bstrVhUserId);
    OpenMivo(L"mivo://sso/login=1&parent=main");
  } else {
    _Subscribe(m_bstrVhUserId);
  }
}

void CAccountUserFrame::OnSubscription(BSTR bstrId, LONG lError) {
  LX_AUF_LOG_PLAIN(L"CAccountUserFrame::OnSubscription", L"[error]id=%s,errCode=%d", bstrId ? bstrId : L"",
             static_cast<int>(lError));
  // A failed request or one for another account changes neither the buttons nor the count, so the
  // view stays at the last confirmed state.
  if (lError != 0 || !SameId(bstrId, m_bstrVhUserId)) return;
  if (m_spSubscribe) m_spSubscribe->SetEnabled(TRUE);
  _ShowSubscribed(TRUE);
  _UpdateSubscribeCount(TRUE);
}

// Mirror of OnSubscription: the same two tests, then "btnSubscribe" returns and the count drops by
// one.
void CAccountUserFrame::OnUnSubscription(BSTR bstrId, LONG lError) {
  LX_AUF_LOG_PLAIN(L"CAccountUserFrame::OnUnSubscription", L"[error]id=%s,errCode=%d", bstrId ? bstrId : L"",
             static_cast<int>(lError));
  if (lError != 0 || !SameId(bstrId, m_bstrVhUserId)) return;
  if (m_spSubscribe) m_spSubscribe->SetEnabled(TRUE);
  _ShowSubscribed(FALSE);
  _UpdateSubscribeCount(FALSE);
}

void CAccountUserFrame::OnCheckSubscription(BSTR bstrId, LONG lError, LONG lState) {
  LX_AUF_LOG_PLAIN(L"CAccountUserFrame::OnCheckSubscription", L"[error]id=%s,errCode=%d, state=%d",
             bstrId ? bstrId : L"", static_cast<int>(lError), static_cast<int>(lState));
  if (!SameId(bstrId, m_bstrVhUserId)) return;
  if (m_spSubscribe) m_spSubscribe->SetEnabled(TRUE);
  // Only state 1 counts as subscribed. The count is left alone, because this reports an existing
  // state and not a change.
  _ShowSubscribed(lState == 1 ? TRUE : FALSE);
}

// Adjusts the shown count locally without reloading the record. From "12345" a new subscription
// stores "12346" and still shows "1.2万"; from "9999" an unsubscription stores and shows "9998".
void CAccountUserFrame::_UpdateSubscribeCount(BOOL bAdd) {
  // The parsed value is bounded to the 32-bit range but held in a long long, so adding or taking
  // one at either bound cannot overflow.
  long long n = lx::LeadingInteger(lx::com::BstrView(m_bstrSubscribeCount.m_str), INT32_MIN, INT32_MAX);
  n += bAdd ? 1 : -1;
  m_bstrSubscribeCount = std::to_wstring(n).c_str();
  if (!m_spSubscribeCntText) return;
  CComBSTR formatted;
  formatted.Attach(FormatCountWithUnit(m_bstrSubscribeCount.Copy()));
  m_spSubscribeCntText->SetText(formatted.m_str ? formatted.m_str : L"");
  m_spSubscribeCntText->SetHidden(FALSE);
}

// Stops the sources of callbacks first, then lets the elements go. Create can build the header
// again afterwards, since the frame and the services are fetched anew.
void CAccountUserFrame::Destroy() {
  if (m_spPicService) {
    // Cancelled while the service is still held and before the record and the portrait go, as a
    // picture answer uses both.
    m_spPicService->CancelPictures(this);
    m_spPicService.Release();
  }
  // The answer will not come now: the record may ask for its portrait again.
  _ClearPendingImage();
  m_spAccountHomeModuleList.Release();
  // Unadvise needs the manager, so it comes before the release; the login service below follows
  // the same order.
  if (m_spSubscriptionMgr) CSubscriptionMgrEvent::Unadvise(m_spSubscriptionMgr, nullptr);
  m_spSubscriptionMgr.Release();
  if (m_spLogin) CMivoAppLoginEvent::Unadvise(m_spLogin, kLoginSinkName);
  m_spLogin.Release();
  // Done while the buttons still exist, so that no click reaches a header that is half taken down.
  m_eventHelper.RemoveAllListeners();
  // A plain pointer that this class does not own; clearing it keeps a later reset from calling a
  // page that may be gone.
  m_pCallback = nullptr;
  m_bstrSummary = L"";
  RemoveFromParentAndRelease(m_spProfile);
  RemoveFromParentAndRelease(m_spPortraitFrame);
  RemoveFromParentAndRelease(m_spUserInfoContainer);
  RemoveFromParentAndRelease(m_spPortraitHolder);
  if (m_spEllipse) {
    // The round portrait was created by hand in _BindElements and is ended through its own
    // Destroy, unlike the elements that came with the layout.
    m_spEllipse->Destroy();
    m_spEllipse.Release();
  }
  RemoveFromParentAndRelease(m_spUserName);
  RemoveFromParentAndRelease(m_spUserInfoPanel);
  RemoveFromParentAndRelease(m_spLoginTypeIcon);
  RemoveFromParentAndRelease(m_spSubscribe);
  RemoveFromParentAndRelease(m_spSubscribed);
  RemoveFromParentAndRelease(m_spVhInfoContainer);
  RemoveFromParentAndRelease(m_spVhInfoText);
  RemoveFromParentAndRelease(m_spRightPanel);
  RemoveFromParentAndRelease(m_spSubscribeCntText);
  RemoveFromParentAndRelease(m_spVideoCntText);
  RemoveFromParentAndRelease(m_spPlayCntText);
  RemoveFromParentAndRelease(m_spPlayCntPanel);
  RemoveFromParentAndRelease(m_spVhInfoPanel);
  // The base class comes last, after the children have been taken out of the frame.
  CJtPwFrame::Destroy();
}
