#include "UserCenter/AccountVidChannelList.h"

#include <algorithm>

#include "AccountPage/AccountDataHelpers.h"
#include "AccountPage/BottomStatusText.h"
#include "AccountPage/UIBottomListItem.h"
#include "com/ModuleNames.h"
#include "PosterCards/FilterMoviesControls.h"
#include "pw/PwIds.h"
#include "pw/PwUtil.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/ParseValueParam.h"
#include "UserCenter/AccountTabSupport.h"

namespace {

constexpr const wchar_t* kPageId = L"account_page";
constexpr const wchar_t* kVidListKey = L"account_Vid";
constexpr const wchar_t* kUpdating = L"正在努力更新中...";
constexpr const wchar_t* kDefaultVertiList = L"tv;movie;kvt;dv;variety;cartoon;child;doco;usuk;korea";

#define LX_AVL_LOG(szFunction, szFormat, ...)                                                                        \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "AccountPage/AccountVidChannelList", __LINE__, szFunction, \
                    szFormat, szFunction, ##__VA_ARGS__)

}  // namespace

CAccountVidChannelList::CAccountVidChannelList() : m_eventHelper(this), m_strPageID(kPageId) {
  m_request.nPage = -1;
  m_request.nPageSize = -1;
  m_spModelCallback.Attach(Dromel::CKboModelCallbakProxy::CreateInstance(this));
  m_spTimer->BindOnTimer(&CAccountVidChannelList::OnTimer);
  m_spAnimationEvent->BindOnEvent(&CAccountVidChannelList::OnEvent);
}

CAccountVidChannelList::~CAccountVidChannelList() {
  Destroy();
  if (m_spModelCallback) m_spModelCallback->SetOwner(nullptr);
  m_spModelCallback.Release();
  m_spVideoListModel.Release();
}

void CAccountVidChannelList::SetBottomPanelHost(IPwElement* pHost) { m_spBottomHost = pHost; }

BOOL CAccountVidChannelList::Create(IPwElement* pContainer, LPCWSTR szName, IChannelPageCallBack* pPage) {
  CJtPwFrame::Attach(pContainer, szName);
  m_pPageCallBack = pPage;
  m_spParent = pContainer;
  FindChild<IPwStackPanel>(pContainer, L"ChannelListEmptyStackPanel", m_spEmptyPanel);
  FindChild<IPwStatic>(m_spEmptyPanel, L"text", m_spEmptyText);
  FindChild<IPwButton>(m_spEmptyPanel, L"ButtonRetry", m_spRetryButton);
  // The layout anchors the row to the bottom; the list places it by
  // rectangles in the host's coordinates, so it is anchored top-left.
  if (m_spBottomHost && !m_bottomStatusFrame.GetElement() &&
      m_bottomStatusFrame.CreateByLayout(m_spBottomHost, lx_meta::pw::MakeUIElement<ui::UIBottomListItem>()))
    m_bottomStatusFrame.SetAnchor(L"TOPLEFT");
  if (m_spEmptyText) m_spEmptyText->SetTextColor(0xFF888888);
  if (m_spRetryButton)
    m_eventHelper.AddEventListener(m_spRetryButton, PwEvent::Click, &CAccountVidChannelList::OnRetryClick);
  if (!m_spVideoListModel)
    FileCoCreateInstance(kLumenkitModuleName, CLSID_KboAccountModel, nullptr, CLSCTX_ALL, __uuidof(IKboAccountModel),
                         reinterpret_cast<void**>(&m_spVideoListModel));
  return TRUE;
}

void CAccountVidChannelList::Init(IPwElement*, const CString& strChannelId) {
  m_strChannelID = strChannelId;
  const CString strValue = GetConfigString(L"ChannelList", L"VertiChannelList", kDefaultVertiList, 1);
  if (!strValue.IsEmpty()) {
    LX_AVL_LOG(L"CAccountVidChannelList::Init", L"[%s] strVertiChannelList = %s", strValue.GetString());
    m_vecVertiChannelList.clear();
    Kiro_ParseValueParamToVector(strValue.GetString(), m_vecVertiChannelList, L";");
  }
  const std::wstring strPage = m_strPageID.GetString();
  m_nCardMode = std::find(m_vecVertiChannelList.begin(), m_vecVertiChannelList.end(), strPage) !=
                        m_vecVertiChannelList.end()
                    ? 2
                    : 1;
}

CComPtr<IRkData> CAccountVidChannelList::_ListNodeOf(BSTR bstrAccountId) const {
  if (!bstrAccountId || !*bstrAccountId) return nullptr;
  CComBSTR first(bstrAccountId), second(kVidListKey);
  CComPtr<IRkData> spNode = GetAccountDataNode(&first.m_str, &second.m_str);
  CComPtr<IRkData> spList;
  if (spNode) spNode->GetChildAt(0, &spList);
  return spList;
}

BOOL CAccountVidChannelList::_RefreshListData() {
  if (!m_request.accountId.m_str || !*m_request.accountId.m_str) return FALSE;
  m_spListData = _ListNodeOf(m_request.accountId);
  return m_spListData ? TRUE : FALSE;
}

// Empties the list node of the request last sent, the grid's cards first.
void CAccountVidChannelList::_ClearList() {
  if (!_RefreshListData()) return;
  if (m_spMoviesControls) m_spMoviesControls->RecycleMovieTemplate();
  for (int n = m_spListData->GetChildCount(); n > 0; --n) m_spListData->RemoveChildAt(0);
}

void CAccountVidChannelList::UpdateChannelList(BOOL bReset, AccountRequestRecord param) {
  LX_AVL_LOG(L"CAccountVidChannelList::UpdateChannelList", L"[%s] UpdateChannelList");
  // Still the account asked for before; the answer rebinds to the new one.
  _ClearList();
  m_bIsEnd = FALSE;
  _ShowBottomStatusPanel(kUpdating);
  _RequestPage(bReset, param);
}

void CAccountVidChannelList::_RequestPage(BOOL bFirstPage, const AccountRequestRecord& param) {
  if (bFirstPage) m_nPage = 1;
  UpdateFilterContent(param);
}

void CAccountVidChannelList::UpdateFilterContent(const AccountRequestRecord& param) {
  LX_AVL_LOG(L"CAccountVidChannelList::UpdateFilterContent", L"[%s] nPage=%d, nPageSize=%d, bstrChannelID=%s",
             param.nPage, param.nPageSize, param.accountId.m_str ? param.accountId.m_str : L"");
  m_request = param;
  m_bIsLoading = TRUE;
  m_lRequestId = 0;
  HRESULT hr = E_FAIL;
  if (m_spVideoListModel && m_spModelCallback) {
    CComBSTR id(param.accountId);
    LONG lRequestId = 0;
    hr = m_spVideoListModel->RequestAccountVidList(id, param.nSortType, param.nPage, param.nPageSize, param.bIsRefresh,
                                                   m_spModelCallback, &lRequestId);
    if (SUCCEEDED(hr)) m_lRequestId = lRequestId;
  }
  // Without a model, or refused, no answer comes: failed at once.
  if (FAILED(hr)) _OnFailed();
}

void CAccountVidChannelList::OnScrollBarBottom(AccountRequestRecord param) {
  if (!m_bIsLoading && !m_bIsEnd) {
    m_nPage += 1;
    param.nPage = m_nPage;
    LX_AVL_LOG(L"CAccountVidChannelList::OnScrollBarBottom", L"[%s] OnScrollBarBottom");
    _RequestPage(FALSE, param);
  }
  if (m_bIsEnd) {
    _ShowBottomStatusPanel(kBottomTextEnd);
    _HideBottomStatusPanel(kBottomTextEnd, kResultStandMs, FALSE);
  }
}

void CAccountVidChannelList::OnRetryClick(IRkData*) {
  _ClearList();
  AccountRequestRecord param;
  param.accountId = m_request.accountId;
  param.nSortType = 0;
  param.nPage = 0;
  param.nPageSize = 40;
  param.bIsRefresh = 0;
  m_bIsEnd = FALSE;
  _RequestPage(TRUE, param);
}

// A failed page is asked again at the next bottom; paging goes on.
void CAccountVidChannelList::_OnFailed() {
  m_bIsLoading = FALSE;
  m_lRequestId = 0;
  m_nPage = std::max(0, m_nPage - 1);
  _HideBottomStatusPanel(kBottomTextFailed, kResultStandMs, TRUE);
}

HRESULT CAccountVidChannelList::OnRequestFinish(int, ULONG uResultCode, BOOL, BSTR, LONG lRequestId, BSTR) {
  // Answers of an earlier request (another sort, another account) change
  // nothing, failures included.
  if (!m_bIsLoading || lRequestId != m_lRequestId) return S_OK;
  if (uResultCode != 0) {
    _OnFailed();
    return S_OK;
  }
  m_bIsLoading = FALSE;
  if (_RefreshListData()) {
    CComBSTR first(m_request.accountId), second(kVidListKey);
    if (CComPtr<IRkData> spNode = GetAccountDataNode(&first.m_str, &second.m_str)) {
      int nErrCode = -1;
      spNode->GetInt(L"iErrCode", &nErrCode, -1);
      if (nErrCode == kEndCode) m_bIsEnd = TRUE;
    }
    _UpdateMoviesControls();
  }
  if (GetElement()) {
    const SIZE size = m_spMoviesControls ? m_spMoviesControls->GetFrameSize() : SIZE{0, 0};
    SetSize(size.cx, size.cy + 40);
    if (m_spParent) m_spParent->SetSize(size.cx, size.cy + 40);
  }
  _HideBottomStatusPanel(kBottomTextLoaded, kResultStandMs, TRUE);
  return S_OK;
}

void CAccountVidChannelList::_UpdateMoviesControls() {
  if (!m_spMoviesControls) {
    m_spMoviesControls = std::make_shared<CFilterMoviesControls>();
    m_spMoviesControls->SetChannelID(m_strChannelID);
    m_spMoviesControls->Create(GetElement(), m_nCardMode, m_nColumnCount, m_pPageCallBack, this, this);
  }
  m_spMoviesControls->ResetChannelList(m_spListData, CString(), m_pPageCallBack, this, this);
  m_spMoviesControls->Layout(m_nColumnCount);
}

void CAccountVidChannelList::SetLayoutColumnCount(int nColumns) {
  m_nColumnCount = nColumns;
  if (m_spMoviesControls) m_spMoviesControls->Layout(nColumns);
}

void CAccountVidChannelList::UpdateVisibleCards(int) {
  if (m_spMoviesControls) m_spMoviesControls->UpdateVisibleCards(FALSE, FALSE);
}

void CAccountVidChannelList::UpdateVisibleCardsOnDrag(int) {
  if (m_spMoviesControls) m_spMoviesControls->UpdateVisibleCards(FALSE, TRUE);
}

void CAccountVidChannelList::RecycleMovieTemplate() {
  if (m_spMoviesControls) m_spMoviesControls->RecycleMovieTemplate();
}

void CAccountVidChannelList::_BottomRects(RECT* pIn, RECT* pOut) const {
  RECT rc{};
  if (m_spBottomHost) m_spBottomHost->GetRect(&rc);
  const LONG w = rc.right - rc.left, h = rc.bottom - rc.top;
  *pIn = RECT{0, h - kBottomRowHeight, w, h};
  *pOut = RECT{0, h, w, h + kBottomRowHeight};
}

void CAccountVidChannelList::_SetBottomStatusContent(IPwElement* pRow, LPCWSTR szText) {
  if (!pRow || !szText || !*szText) return;
  CComPtr<IPwStatic> spText;
  if (FindChild<IPwStatic>(pRow, L"text", spText)) spText->SetSlot(PwSlot::StaticFlag308, PwSlotValue::MakeInt(1));
  SetBottomStatusText(pRow, szText);
}

void CAccountVidChannelList::_ShowBottomStatusPanel(LPCWSTR szText) {
  LX_AVL_LOG(L"CAccountVidChannelList::_ShowBottomStatusPanel", L"[%s]");
  IPwElement* pRow = m_bottomStatusFrame.GetElement();
  if (!m_spBottomHost || !pRow) return;
  Util::Pw::StopSlideFrame(pRow);
  _SetBottomStatusContent(pRow, szText);
  RECT rcIn{}, rcOut{};
  _BottomRects(&rcIn, &rcOut);
  m_bottomStatusFrame.SetRect(rcIn);
  m_bottomStatusFrame.Show(5);
}

void CAccountVidChannelList::_HideBottomStatusPanel(LPCWSTR szText, int iDelayTime, BOOL bShowFirst) {
  LX_AVL_LOG(L"CAccountVidChannelList::_HideBottomStatusPanel", L"[%s] iDelayTime=%d, bShowFirst=%d", iDelayTime,
             static_cast<int>(bShowFirst));
  IPwElement* pRow = m_bottomStatusFrame.GetElement();
  if (!pRow || !m_spBottomHost) return;
  _SetBottomStatusContent(pRow, szText);
  if (bShowFirst) _ShowBottomStatusPanel(L"");
  // The row's own flag: a hidden tab still arms the timer.
  if (m_bottomStatusFrame.GetHidden()) return;
  RkTimer::EraseTimerCallback(m_spTimer.Get(), kHideTimer);
  if (iDelayTime != 0) {
    m_bottomStatusFrame.Show(5);
    RkTimer::SetTimeout(static_cast<UINT>(iDelayTime), m_spTimer.Get(), kHideTimer);
    return;
  }
  Util::Pw::StopSlideFrame(pRow);
  RECT rcIn{}, rcOut{};
  _BottomRects(&rcIn, &rcOut);
  m_bottomStatusFrame.SetRect(rcIn);
  m_bottomStatusFrame.Show(5);
  Util::Pw::SlideFrame(pRow, rcIn, rcOut, 30, 30, 10, 0, 1, 1, m_spAnimationEvent.Get());
}

HRESULT CAccountVidChannelList::OnTimer(UINT nTimerId) {
  if (nTimerId == kHideTimer) _HideBottomStatusPanel(L"", 0, FALSE);
  return S_OK;
}

HRESULT CAccountVidChannelList::OnEvent(IPwAnimation*, LONG nKind, IPwElement* pElement) {
  if (pElement && pElement == m_bottomStatusFrame.GetElement() && nKind == PwAnimEvent_End)
    m_bottomStatusFrame.Show(0);
  return S_OK;
}

RECT CAccountVidChannelList::GetScrollPanelRect() {
  return m_pPageCallBack ? m_pPageCallBack->GetScrollPanelRect() : RECT{};
}

RECT CAccountVidChannelList::GetScrollViewRect() {
  return m_pPageCallBack ? m_pPageCallBack->GetScrollViewRect() : RECT{};
}

BOOL CAccountVidChannelList::IsElementInVisibleArea(IPwElement* pElement) {
  return m_pPageCallBack ? m_pPageCallBack->IsElementInVisibleArea(pElement) : FALSE;
}

std::weak_ptr<CMovieTemplateManager> CAccountVidChannelList::GetMovieTemplateManager() {
  return m_pPageCallBack ? m_pPageCallBack->GetMovieTemplateManager() : std::weak_ptr<CMovieTemplateManager>();
}

int CAccountVidChannelList::GetReservedValue1() { return m_pPageCallBack ? m_pPageCallBack->GetReservedValue1() : 0; }

int CAccountVidChannelList::GetReservedValue2() { return m_pPageCallBack ? m_pPageCallBack->GetReservedValue2() : 0; }

BOOL CAccountVidChannelList::IsColumnInVisibleArea() {
  return m_pPageCallBack ? m_pPageCallBack->IsElementInVisibleArea(GetElement()) : FALSE;
}

void CAccountVidChannelList::Destroy() {
  if (m_spMoviesControls) m_spMoviesControls->Destroy();
  m_spMoviesControls.reset();
  m_spListData.Release();
  m_pPageCallBack = nullptr;
  if (m_spModelCallback) m_spModelCallback->SetOwner(nullptr);
  RkTimer::EraseTimerCallback(m_spTimer.Get(), 0);
  m_spTimer->UnbindAll();
  m_spAnimationEvent->UnbindAll();
  m_eventHelper.RemoveAllListeners();
  RemoveFromParentAndRelease(m_spEmptyPanel);
  RemoveFromParentAndRelease(m_spEmptyText);
  RemoveFromParentAndRelease(m_spRetryButton);
  // The status row goes with its host.
  RemoveFromParentAndRelease(m_spBottomHost);
  RemoveFromParentAndRelease(m_spParent);
  m_bottomStatusFrame.Detach();
}
