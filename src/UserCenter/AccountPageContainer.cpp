#include "UserCenter/AccountPageContainer.h"

#include <algorithm>
#include <string>

#include "AccountPage/AccountDataHelpers.h"
#include "AccountPage/UIAccountPageContainer.h"
#include "ColumnSupport/LayoutPropertySetters.h"
#include "com/ModuleNames.h"
#include "com/Number.h"
#include "dromel/ChannelData.h"
#include "ChannelData/ChannelDataLookups.h"
#include "Reports/ReportUserAction.h"
#include "MovieTemplateManager/MovieTemplateManager.h"
#include "pw/PwIds.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "UserCenter/AccountTabSupport.h"

namespace {

constexpr const wchar_t* kAccountPageId = L"account_page";
constexpr const wchar_t* kTabSwitchTopic = L"OnVideoStoreTabSwitch";
const DWORD kSelectedColor = MakeColorWithAlpha(0xFF5C38, 0xFF);
const DWORD kUnselectedColor = MakeColorWithAlpha(0xEAEAEA, 0xFF);
constexpr LONG kHomeRequestCount = 20;
constexpr int kVideoPageSize = 40;
constexpr int kCidListValue = 5;
constexpr int kCidPageSize = 50;

#define LX_APC_LOG(szFunction, szFormat, ...)                                                                      \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "UserCenter/AccountPageContainer", __LINE__,        \
                    szFunction, szFormat, szFunction, ##__VA_ARGS__)

template <typename T>
void SetHiddenIf(const CComPtr<T>& sp, BOOL bHidden) {
  if (sp) sp->SetHidden(bHidden);
}

void SetCaptionColors(IPwButton* pButton, DWORD argb) {
  if (!pButton) return;
  pButton->SetCaptionColor(PwButton_Normal, argb);
  pButton->SetCaptionColor(PwButton_Hover, argb);
  pButton->SetCaptionColor(PwButton_Pressed, argb);
}

}  // namespace

// What the observer service holds: counted, and cut off by Destroy, so a
// delivery still queued after the container is gone reaches nobody.
class CAccountPageContainer::CObserverProxy : public lx::com::TComObject<CObserverProxy, IObserver> {
 public:
  explicit CObserverProxy(CAccountPageContainer* pOwner) : m_pOwner(pOwner) {}
  void CutOff() { m_pOwner = nullptr; }
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int) override {
    if (m_pOwner && lx::com::BstrView(bstrTopic) == kTabSwitchTopic) m_pOwner->OnTabSwitch(bstrParam);
    return S_OK;
  }

 private:
  CAccountPageContainer* m_pOwner;
};

CAccountPageContainer::CAccountPageContainer() : m_eventHelper(this), m_msgListener(this) {
  m_strChannelPageID = kAccountPageId;
  m_msgListener->BindOnMessage(&CAccountPageContainer::OnMessage);
  m_spCallbackProxy.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(this));
  m_oCurrentAccount.accountId = L"";
  m_oCurrentAccount.nPage = -1;
  m_oCurrentAccount.nPageSize = -1;
}

CAccountPageContainer::~CAccountPageContainer() {
  Destroy();
  m_spAccountModel.Release();
  m_spCallbackProxy.Release();
}

BOOL CAccountPageContainer::Create(IPwFrame* pParent, void* pOwner) {
  auto spLayout = MakeSharedUIAccountPageContainer();
  // A build that stopped part way keeps what it made: missing elements are
  // skipped where they are used. Only a build without a root fails.
  if (!spLayout) return FALSE;
  spLayout->Create(pParent);
  if (!spLayout->GetRoot()) return FALSE;
  CComPtr<IPwFrame> spRoot;
  spLayout->GetRoot()->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spRoot));
  if (!spRoot) return FALSE;
  m_pFrame.Exchange(spRoot);
  m_bAttached = FALSE;
  m_pVideoStorePanel = static_cast<IVideoStoreCallBack*>(pOwner);
  m_nChannelPageType = 6;

  if (!m_spObserverService)
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&m_spObserverService));
  if (m_spObserverService) {
    if (!m_spObserverProxy) m_spObserverProxy.Attach(CObserverProxy::CreateInstance(this));
    m_spObserverService->AddObserver(kTabSwitchTopic, m_spObserverProxy);
  }
  GetFrame()->SetHidden(FALSE);
  _BindElements();
  if (!m_spAccountModel)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboAccountModel, nullptr, CLSCTX_ALL, __uuidof(IKboAccountModel),
                         reinterpret_cast<void**>(&m_spAccountModel));
  CComQIPtr<IPwMessageSupporter> spSupporter(GetElement());
  if (spSupporter && !m_bListening && SUCCEEDED(spSupporter->AddMessageListener(m_msgListener.Get())))
    m_bListening = TRUE;
  m_spMovieTemplateManager = CMovieTemplateManager::GetInstance();
  return TRUE;
}

void CAccountPageContainer::_BindElements() {
  IPwElement* pRoot = GetElement();
  // A lookup under a missing element is skipped: its members stay null.
  auto find = [](IPwElement* pParent, LPCWSTR szName, auto& spOut) {
    if (pParent) FindChild(pParent, szName, spOut);
  };
  find(pRoot, L"accountDockpanel", m_spDock);
  find(m_spDock, L"AccountUserContainer", m_spUserArea);
  find(m_spDock, L"AccountBtnContainer", m_spBtnRow);
  find(m_spDock, L"AccountMovieContainer", m_spMovieArea);
  find(pRoot, L"frm_loading", m_spLoading);
  find(pRoot, L"frm_error", m_spError);
  find(pRoot, L"frm_error404", m_spError404);
  find(m_spError, L"ButtonRetry", m_spRetry);
  if (m_spRetry) m_eventHelper.AddEventListener(m_spRetry, PwEvent::Click, &CAccountPageContainer::OnRetryClick);
  find(m_spBtnRow, L"HomeBtn", m_spHomeBtn);
  find(m_spBtnRow, L"VideoBtn", m_spVidBtn);
  find(m_spBtnRow, L"CidBtn", m_spCidBtn);
  // The three lines share a name: each is looked up in its own button.
  find(m_spHomeBtn, L"lineImage", m_spHomeLine);
  find(m_spVidBtn, L"lineImage", m_spVidLine);
  find(m_spCidBtn, L"lineImage", m_spCidLine);
  if (m_spHomeBtn)
    m_eventHelper.AddEventListener(m_spHomeBtn, PwEvent::ButtonClick, &CAccountPageContainer::OnHomeBtnClick);
  if (m_spVidBtn)
    m_eventHelper.AddEventListener(m_spVidBtn, PwEvent::ButtonClick, &CAccountPageContainer::OnVidBtnClick);
  if (m_spCidBtn)
    m_eventHelper.AddEventListener(m_spCidBtn, PwEvent::ButtonClick, &CAccountPageContainer::OnCidBtnClick);
}

void CAccountPageContainer::_ReleaseElements() {
  RemoveFromParentAndRelease(m_spUserArea);
  RemoveFromParentAndRelease(m_spBtnRow);
  RemoveFromParentAndRelease(m_spMovieArea);
  RemoveFromParentAndRelease(m_spHomeBtn);
  RemoveFromParentAndRelease(m_spVidBtn);
  RemoveFromParentAndRelease(m_spCidBtn);
  RemoveFromParentAndRelease(m_spHomeLine);
  RemoveFromParentAndRelease(m_spVidLine);
  RemoveFromParentAndRelease(m_spCidLine);
  RemoveFromParentAndRelease(m_spError);
  RemoveFromParentAndRelease(m_spLoading);
  RemoveFromParentAndRelease(m_spRetry);
  RemoveFromParentAndRelease(m_spDock);
  RemoveFromParentAndRelease(m_spError404);
}

void CAccountPageContainer::Destroy() {
  if (m_spObserverService && m_spObserverProxy) m_spObserverService->RemoveObserver(L"*", m_spObserverProxy);
  m_spObserverService.Release();
  if (m_spObserverProxy) {
    m_spObserverProxy->CutOff();
    m_spObserverProxy.Release();
  }
  m_eventHelper.RemoveAllListeners();
  if (m_bListening && GetElement()) {
    CComQIPtr<IPwMessageSupporter> spSupporter(GetElement());
    if (spSupporter) spSupporter->RemoveMessageListener(m_msgListener.Get());
  }
  m_bListening = FALSE;
  CJtPwFrame::Destroy();
  // A home answer that arrives later reaches nobody.
  if (m_spCallbackProxy) m_spCallbackProxy->SetOwner(nullptr);
  m_userFrame.Destroy();
  m_homePage.Destroy();
  m_vidPage.Destroy();
  m_cidPage.Destroy();
  m_msgListener->UnbindAll();
  m_spDataRoot.Release();
  m_spAccountNode.Release();
  _ReleaseElements();
}

// Only the root frame is listened to.
HRESULT CAccountPageContainer::OnMessage(IPwElement*, tagBaseArg* pArg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (!pArg || pArg->uMsg != PwMsg::SizeChanged) return S_OK;
  _UpdateColumnCount();
  if (m_nColumnCount != m_nLayoutColumnCount) {
    m_nLayoutColumnCount = m_nColumnCount;
    Layout(m_nColumnCount);
  }
  return S_OK;
}

void CAccountPageContainer::_UpdateColumnCount() {
  RECT rc{};
  if (m_spDock) m_spDock->GetRect(&rc);
  const int nCount = static_cast<int>((rc.right - rc.left) / 200);
  m_nColumnCount = nCount > 8 ? 8 : (nCount <= 4 ? 4 : nCount);
}

void CAccountPageContainer::Layout(int nColumnCount) {
  LX_APC_LOG(L"CAccountPageContainer::Layout", L"[%s] column=%d", nColumnCount);
  if (m_spUserArea) m_spUserArea->SetMargin(nColumnCount == 4 ? 0 : 20, 0, 20, 0);
  m_userFrame.Layout(nColumnCount);
  m_homePage.Layout(nColumnCount);
  m_vidPage.Layout(nColumnCount);
  m_cidPage.Layout(nColumnCount);
}

BOOL CAccountPageContainer::OpenAccountPage(const wchar_t* accountId) {
  if (!m_history.Open(accountId)) return FALSE;
  if (GetFrame()) GetFrame()->SetHidden(FALSE);
  m_bIsHomeClick = FALSE;
  Kiro_SetVideoStoreTab(kAccountPageId);
  if (m_spObserverService) m_spObserverService->NotifyObservers(kTabSwitchTopic, kAccountPageId, nullptr, nullptr);
  ReportUserAction(L"channel_page", L"", L"", kAccountPageId, L"exposure", L"");
  _ReloadAccount();
  return TRUE;
}

void CAccountPageContainer::_ReloadAccount() {
  if (GetFrame()) GetFrame()->SetHidden(FALSE);
  SetCaptionColors(m_spVidBtn, kUnselectedColor);
  SetCaptionColors(m_spHomeBtn, kUnselectedColor);
  SetCaptionColors(m_spCidBtn, kUnselectedColor);
  SetHiddenIf(m_spVidLine, TRUE);
  SetHiddenIf(m_spCidLine, TRUE);
  m_nColumnCount = 6;
  m_nLayoutColumnCount = 0;
  m_userFrame.Destroy();
  m_homePage.Destroy();
  m_vidPage.Destroy();
  m_cidPage.Destroy();
  _CreatePagesAndRequest();
}

void CAccountPageContainer::_CreatePagesAndRequest() {
  if (m_spMovieArea) {
    if (m_spUserArea) m_userFrame.Create(m_spUserArea, this);
    m_homePage.Create(m_spMovieArea, this);
    m_vidPage.Create(m_spMovieArea, this);
    m_cidPage.Create(m_spMovieArea);
  }
  _SendHomeRequest();
  SetHiddenIf(m_spError404, TRUE);
  SetHiddenIf(m_spError, TRUE);
  SetHiddenIf(m_spLoading, FALSE);
  SetHiddenIf(m_spDock, TRUE);
  Layout(m_nColumnCount);
}

void CAccountPageContainer::_SendHomeRequest() {
  if (!m_spAccountModel) return;
  m_spCallbackProxy->SetOwner(this);
  LONG lRequestId = 0;
  if (SUCCEEDED(m_spAccountModel->RequestAccountHome(CComBSTR(m_history.GetCurrentAccountId().GetString()),
                                                     kHomeRequestCount, m_spCallbackProxy, &lRequestId)))
    m_VhHomerequestID = lRequestId;
}

void CAccountPageContainer::OnRetryClick(IRkData*) { _SendHomeRequest(); }

HRESULT CAccountPageContainer::OnRequestFinish(int, ULONG uResultCode, BOOL, BSTR, LONG, BSTR bsIsGetNewPage) {
  static const wchar_t* kFn = L"CAccountPageContainer::OnRequestFinish";
  const CString& strAccountId = m_history.GetCurrentAccountId();
  // The account model gives the request id as decimal text; no number reads 0.
  const LONG lRequstId = lx::LeadingInt(lx::com::BstrView(bsIsGetNewPage));
  // Every success takes the data root and the account node again, also one
  // of an older request.
  if (uResultCode == 0) {
    m_spAccountNode.Release();
    m_spDataRoot.Release();
    if (CComPtr<IDromelChannelData> spDromel = GetDromelInstance()) spDromel->GetDataRoot(&m_spDataRoot);
    if (m_spDataRoot) m_spDataRoot->GetChild(strAccountId.GetString(), FALSE, &m_spAccountNode);
    LX_APC_LOG(kFn, L"[%s] m_oCurrentAccount.accountId = %s，m_VhHomerequestID = %d lRequstId=%d",
               strAccountId.GetString(), static_cast<int>(m_VhHomerequestID), static_cast<int>(lRequstId));
  }
  // Answers of older requests change nothing else, failures included (the
  // bare comparison would show an older request's failure over a newer load).
  if (lRequstId != m_VhHomerequestID) return S_OK;
  if (uResultCode != 0) {
    LX_APC_LOG(kFn, L"[%s] uResultCode = %d", uResultCode);
    SetHiddenIf(m_spLoading, TRUE);
    SetHiddenIf(uResultCode == AccountHome_NotFound ? m_spError : m_spError404, TRUE);
    SetHiddenIf(uResultCode == AccountHome_NotFound ? m_spError404 : m_spError, FALSE);
    return S_OK;
  }
  LX_APC_LOG(kFn, L"[%s] m_bIsHomeClick = %d", static_cast<int>(m_bIsHomeClick));
  SetHiddenIf(m_spHomeBtn, FALSE);
  SetHiddenIf(m_spHomeLine, FALSE);
  SetHiddenIf(m_spLoading, TRUE);
  SetHiddenIf(m_spError, TRUE);
  SetHiddenIf(m_spError404, TRUE);
  m_homePage.SetHidden(FALSE);
  m_cidPage.SetHidden(TRUE);
  m_cidPage.ShowEmptyFrame(FALSE);
  m_vidPage.SetHidden(TRUE);
  m_vidPage.ShowEmptyFrame(FALSE);
  if (!m_bIsHomeClick) {
    SetHiddenIf(m_spDock, FALSE);
    if (m_spHomeBtn) m_spHomeBtn->SetChecked(TRUE);
    SetHiddenIf(m_spHomeLine, FALSE);
    SetHiddenIf(m_spVidLine, TRUE);
    SetHiddenIf(m_spCidLine, TRUE);
    // Also gives the video and album buttons their two states: the layout's
    // button mode 2 alone does not make a button two-state here.
    _SelectTab(m_spHomeBtn);
  }
  m_bIsHomeClick = FALSE;
  if (!m_spAccountNode || m_spAccountNode->GetChildCount() == 0) return S_OK;
  CComPtr<IRkData> spModules;
  m_spAccountNode->GetChildAt(0, &spModules);
  if (!spModules) return S_OK;
  m_userFrame.ResetChannelItem(CComPtr<IRkData>(spModules).Detach(), CComBSTR(strAccountId.GetString()).Detach());
  _UpdateTabCounts();
  if (spModules->GetChildCount() > 0) {
    m_homePage.ResetHomePageList(spModules, strAccountId);
  } else {
    m_homePage.SetHidden(TRUE);
    SetHiddenIf(m_spHomeBtn, TRUE);
    SetHiddenIf(m_spHomeLine, TRUE);
  }
  _UpdateColumnCount();
  if (m_nColumnCount != m_nLayoutColumnCount) {
    m_nLayoutColumnCount = m_nColumnCount;
    Layout(m_nColumnCount);
  }
  return S_OK;
}

void CAccountPageContainer::_UpdateTabCounts() {
  // Both tabs are hidden here, so ShowEmptyFrame only hides their empty frames.
  if (_UpdateTabCount(L"videoCount", m_spVidBtn, m_bVideoEmpty, L"视频", L"视频（%s）"))
    m_vidPage.ShowEmptyFrame(m_bVideoEmpty);
  if (_UpdateTabCount(L"CidCount", m_spCidBtn, m_bAlbumEmpty, L"专辑", L"专辑（%s）"))
    m_cidPage.ShowEmptyFrame(m_bAlbumEmpty);
}

// FALSE when the record has no such count: the caption and the flag stay.
BOOL CAccountPageContainer::_UpdateTabCount(LPCWSTR szKey, IPwButton* pButton, BOOL& bEmpty,
                                            LPCWSTR szEmptyCaption, LPCWSTR szFormat) {
  CComPtr<IRkData> spModules;
  if (m_spAccountNode) m_spAccountNode->GetChildAt(0, &spModules);
  CComBSTR bstrCount;
  if (spModules) spModules->GetString(szKey, &bstrCount, L"");
  if (bstrCount.Length() == 0) return FALSE;
  if (lx::com::BstrView(bstrCount.m_str) == L"0") {
    bEmpty = TRUE;
    if (pButton) pButton->SetCaption(szEmptyCaption, 1);
    return TRUE;
  }
  CComBSTR formatted;
  formatted.Attach(FormatCountWithUnit(bstrCount.Detach()));
  CString strCaption;
  strCaption.Format(szFormat, formatted.m_str ? formatted.m_str : L"");
  if (pButton) pButton->SetCaption(strCaption.GetString(), 1);
  bEmpty = FALSE;
  return TRUE;
}

BSTR CAccountPageContainer::GetCurrentAccountId() {
  return SysAllocString(m_history.GetCurrentAccountId().GetString());
}

void CAccountPageContainer::SetHomeTabVisible(BOOL bVisible) {
  m_homePage.SetHidden(!bVisible);
  SetHiddenIf(m_spHomeBtn, !bVisible);
  SetHiddenIf(m_spHomeLine, !bVisible);
  if (bVisible) return;
  SetPwButtonValue(m_spVidBtn, PwButton_Pressed);
  _SetVidClickStatus(nullptr);
  _LoadVidTab(FALSE);
}

// The chosen button's colours; the others lose theirs and their checked
// face, so one tab shows as chosen.
void CAccountPageContainer::_SelectTab(IPwButton* pSelected) {
  for (IPwButton* pButton : {m_spHomeBtn.p, m_spVidBtn.p, m_spCidBtn.p}) {
    if (!pButton) continue;
    SetCaptionColors(pButton, pButton == pSelected ? kSelectedColor : kUnselectedColor);
    if (pButton != pSelected) pButton->SetChecked(FALSE);
  }
}

void CAccountPageContainer::OnHomeBtnClick(IRkData*) {
  if (!m_spHomeBtn) return;
  ReportUserAction(L"channel_page", kAccountPageId, L"account_home", L"首页按钮点击", L"click", kAccountPageId);
  _SelectTab(m_spHomeBtn);
  m_bIsHomeClick = TRUE;
  SetHiddenIf(m_spLoading, TRUE);
  SetHiddenIf(m_spError, TRUE);
  SetHiddenIf(m_spError404, TRUE);
  SetHiddenIf(m_spDock, FALSE);
  m_spHomeBtn->SetChecked(TRUE);
  SetHiddenIf(m_spHomeLine, FALSE);
  SetHiddenIf(m_spVidLine, TRUE);
  SetHiddenIf(m_spCidLine, TRUE);
  m_homePage.SetHidden(FALSE);
  m_cidPage.SetHidden(TRUE);
  m_cidPage.ShowEmptyFrame(FALSE);
  m_vidPage.SetHidden(TRUE);
  m_vidPage.RecycleCards();
  m_vidPage.ShowEmptyFrame(FALSE);
  m_homePage.UpdateVisibleArea(1, 1, 0, 0);
}

void CAccountPageContainer::OnVidBtnClick(IRkData* pData) {
  _SetVidClickStatus(pData);
  _LoadVidTab(FALSE);
}

void CAccountPageContainer::_SetVidClickStatus(IRkData* pData) {
  if (!m_spVidBtn) return;
  LX_APC_LOG(L"CAccountPageContainer::_SetVidClickStatus", L"[%s] OnVhVidClick");
  SetHiddenIf(m_spLoading, TRUE);
  ReportUserAction(L"channel_page", kAccountPageId, L"account_vid", L"视频页按钮点击", L"click", kAccountPageId);
  SetHiddenIf(m_spVidLine, GetPwButtonValue(m_spVidBtn, 0).value == 0 ? TRUE : FALSE);
  _SelectTab(m_spVidBtn);
  SetHiddenIf(m_spHomeLine, TRUE);
  SetHiddenIf(m_spCidLine, TRUE);
  // "nFace" 0 checks the button, any other face clears it.
  if (pData) {
    int nFace = 0;
    pData->GetInt(L"nFace", &nFace, 0);
    m_spVidBtn->SetChecked(nFace == 0 ? TRUE : FALSE);
  }
}

void CAccountPageContainer::_LoadVidTab(BOOL bFlag) {
  m_oCurrentAccount.accountId = m_history.GetCurrentAccountId().GetString();
  m_oCurrentAccount.nSortType = 0;
  m_oCurrentAccount.nPage = 1;
  m_oCurrentAccount.nPageSize = kVideoPageSize;
  m_oCurrentAccount.bIsRefresh = bFlag;
  m_homePage.SetHidden(TRUE);
  m_cidPage.SetHidden(TRUE);
  m_vidPage.SetHidden(FALSE);
  m_cidPage.ShowEmptyFrame(FALSE);
  if (m_bVideoEmpty) {
    m_vidPage.ShowEmptyFrame(TRUE);
  } else {
    m_vidPage.ShowEmptyFrame(FALSE);
    m_vidPage.RequestVidList(m_oCurrentAccount);
  }
  _UpdateColumnCount();
  m_vidPage.Layout(m_nColumnCount);
}

void CAccountPageContainer::OnCidBtnClick(IRkData* pData) {
  _SetCidClickStatus(pData);
  _LoadCidTab(FALSE);
}

void CAccountPageContainer::_SetCidClickStatus(IRkData* pData) {
  if (!m_spCidBtn) return;
  LX_APC_LOG(L"CAccountPageContainer::_SetCidClickStatus", L"[%s] OnVhCidClick");
  SetHiddenIf(m_spLoading, TRUE);
  ReportUserAction(L"channel_page", kAccountPageId, L"account_cid", L"专辑页按钮点击", L"click", kAccountPageId);
  SetHiddenIf(m_spVidLine, TRUE);
  _SelectTab(m_spCidBtn);
  SetHiddenIf(m_spHomeLine, TRUE);
  SetHiddenIf(m_spCidLine, FALSE);
  if (pData) {
    int nFace = 0;
    pData->GetInt(L"nFace", &nFace, 0);
    m_spCidBtn->SetChecked(nFace == 0 ? TRUE : FALSE);
  }
  m_cidPage.SetHidden(FALSE);
  m_homePage.SetHidden(TRUE);
  m_vidPage.SetHidden(TRUE);
}

void CAccountPageContainer::_LoadCidTab(BOOL bFlag) {
  CidListRequestParam param;
  param.accountId = m_history.GetCurrentAccountId().GetString();
  param.nSort = 0;
  param.nPage = 1;
  param.nValue = kCidListValue;
  param.nPageSize = kCidPageSize;
  param.nFlag = bFlag;
  m_vidPage.ShowEmptyFrame(FALSE);
  if (m_bAlbumEmpty) {
    m_cidPage.ShowEmptyFrame(TRUE);
  } else {
    m_cidPage.ShowEmptyFrame(FALSE);
    m_cidPage.RequestCidList(param);
  }
  _UpdateColumnCount();
  m_cidPage.Layout(m_nColumnCount);
  m_vidPage.RecycleCards();
  m_homePage.RecycleMovieTemplate();
}

void CAccountPageContainer::Back() {
  if (m_history.Back()) _ReloadAccount();
}

void CAccountPageContainer::YieldBreak() {
  LX_APC_LOG(L"CAccountPageContainer::YieldBreak", L"[%s] state yeild!");
  m_history.YieldBreak();
}

void CAccountPageContainer::ResumeBreak() {
  if (m_history.ResumeBreak()) _ReloadAccount();
}

void CAccountPageContainer::OnTabSwitch(BSTR bstrParam) {
  if (lx::com::BstrView(bstrParam) == kAccountPageId) return;
  LeaveCurrentPage();
  m_vidPage.RecycleCards();
  m_homePage.RecycleMovieTemplate();
  _ResetOnLeave();
}

void CAccountPageContainer::_ResetOnLeave() {
  if (GetFrame()) GetFrame()->SetHidden(TRUE);
  CJtPwFrame::Show(SW_HIDE);
  m_strFromChannelPageID.Empty();
  _SelectTab(nullptr);
  SetHiddenIf(m_spVidLine, TRUE);
  SetHiddenIf(m_spCidLine, TRUE);
  m_nColumnCount = 6;
  m_nLayoutColumnCount = 0;
  m_userFrame.Destroy();
  m_homePage.Destroy();
  m_vidPage.Destroy();
  m_cidPage.Destroy();
}

void CAccountPageContainer::OnHide() {
  m_vidPage.RecycleCards();
  m_homePage.RecycleMovieTemplate();
}

namespace {

// A tab without its element tree (left, destroyed) is not shown.
bool IsTabShown(const CJtPwFrame& tab) {
  BOOL bHidden = TRUE;
  if (IPwElement* pElement = tab.GetElement()) pElement->GetHidden(&bHidden);
  return !bHidden;
}

}  // namespace

void CAccountPageContainer::RefreshPage() {
  if (GetFrame()) GetFrame()->SetHidden(FALSE);
  m_nColumnCount = 6;
  m_nLayoutColumnCount = 0;
  // The tab shown decides; no loading frame: the header and the tab stay as
  // they are until the answer.
  if (IsTabShown(m_homePage)) {
    m_homePage.Destroy();
    if (m_spMovieArea) m_homePage.Create(m_spMovieArea, this);
    _SendHomeRequest();
  } else if (IsTabShown(m_vidPage)) {
    m_vidPage.Destroy();
    if (m_spMovieArea) m_vidPage.Create(m_spMovieArea, this);
    _SetVidClickStatus(nullptr);
    _LoadVidTab(TRUE);
  } else if (IsTabShown(m_cidPage)) {
    m_cidPage.Destroy();
    if (m_spMovieArea) m_cidPage.Create(m_spMovieArea);
    _SetCidClickStatus(nullptr);
    _LoadCidTab(TRUE);
  }
}

void InstallAccountPageContainerMaker() {
  SetAccountPageContainerMaker([] { return std::unique_ptr<IAccountPageContainer>(new CAccountPageContainer()); });
}
