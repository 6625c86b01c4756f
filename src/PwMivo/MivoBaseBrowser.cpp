#include "PwMivo/MivoBaseBrowser.h"

#include "scrivo/KiroLog.h"

namespace {

constexpr const wchar_t* kModule = L"Lumenfold.dll";
constexpr UINT kTimerCloseBrief = 8;
constexpr UINT kMsgCloseBrief = 104;

#define BASE_LOG(fn, ...) KiroLogOutToFileW(L"", kModule, 1, __FILE__, __LINE__, fn, __VA_ARGS__)

// The six names the brief script methods answer to.
const LPCWSTR kBriefNames[] = {L"PreLoadVideoBrief", L"OpenVideoBrief",  L"IsVideoBriefVisible",
                               L"CloseVideoBrief",   L"FindWatchHistory", L"OpenOutsideBrief"};

}  // namespace

CMivoBaseBrowser::CMivoBaseBrowser(IWebkitCallBack* pCallBack)
    : CWebkitBrowser(pCallBack), m_spTimerCallback(this), m_spMessageListener(this) {}

CMivoBaseBrowser::~CMivoBaseBrowser() {
  CMivoBaseBrowser::Destroy();
  m_pVideoBriefWnd.Release();
}

BOOL CMivoBaseBrowser::CreateWebkit() {
  const BOOL bCreated = CWebkitBrowser::CreateWebkit();
  if (bCreated) RegisterJsMethods(const_cast<LPCWSTR*>(kBriefNames), 6);
  m_spMessageListener->BindOnMessage(&CMivoBaseBrowser::OnMessage);
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(m_pFrame.Get()));
  if (spSupporter && !m_spBaseMsgSupporter) {
    spSupporter->AddMessageListener(m_spMessageListener);
    m_spBaseMsgSupporter = spSupporter;
  }
  m_spTimerCallback->BindOnTimer(&CMivoBaseBrowser::OnTimer);
  return bCreated;
}

void CMivoBaseBrowser::Destroy() {
  if (m_spBaseMsgSupporter) m_spBaseMsgSupporter->RemoveMessageListener(m_spMessageListener);
  m_spBaseMsgSupporter.Release();
  RkTimer::EraseTimerCallback(m_spTimerCallback, 0);
  m_spTimerCallback->UnbindAll();
  m_spMessageListener->UnbindAll();
  if (m_pVideoBriefWnd) m_pVideoBriefWnd->UnregisterCallback(this);
  CWebkitBrowser::Destroy();
}

void CMivoBaseBrowser::OpenUrl(LPCWSTR szUrl) {
  static const wchar_t* kFn = L"CMivoBaseBrowser::OpenUrl";
  const std::wstring url = szUrl ? szUrl : L"";
  BASE_LOG(kFn, L"[%s] current url =%s, taget url =%s", kFn, m_history.Current().c_str(), url.c_str());
  switch (m_history.OnOpenUrl(url, nullptr)) {
    case CBrowserUrlHistory::OpenAction::Drop:
      return;
    case CBrowserUrlHistory::OpenAction::Refresh:
      BASE_LOG(kFn, L"[%s] is the same url as the current one, refresh", kFn);
      Refresh();
      return;
    case CBrowserUrlHistory::OpenAction::Open:
      BASE_LOG(kFn, L"[%s] is not same as the requesting url and the current one, open new one", kFn);
      CWebkitBrowser::OpenUrl(szUrl);
      return;
  }
}

void CMivoBaseBrowser::Refresh() {
  m_history.OnRefresh();
  CWebkitBrowser::Refresh();
}

void CMivoBaseBrowser::OnPwEvent_OnBeforeNavigate(IRkData* pData) {
  static const wchar_t* kFn = L"CMivoBaseBrowser::OnPwEvent_OnBeforeNavigate";
  if (webkit_script::ReadFlag(pData, L"bMain")) {
    const std::wstring log = m_history.OnMainNavigationStart(webkit_script::ReadText(pData, L"URL").str());
    if (!log.empty()) BASE_LOG(kFn, L"[%s]%s", kFn, log.c_str());
  }
  CWebkitBrowser::OnPwEvent_OnBeforeNavigate(pData);
}

void CMivoBaseBrowser::OnPwEvent_OnNavigateComplete(IRkData* pData) {
  CWebkitBrowser::OnPwEvent_OnNavigateComplete(pData);
  if (!webkit_script::ReadFlag(pData, L"bMain")) return;
  const bool bLoaded = m_history.OnMainNavigateComplete();
  if (m_emEmbedType == 32) UpdateNetRepairButton(bLoaded);
}

void CMivoBaseBrowser::OnPwEvent_OnNavigateError(IRkData* pData) {
  CWebkitBrowser::OnPwEvent_OnNavigateError(pData);
  if (pData && webkit_script::ReadFlag(pData, L"bMain")) m_history.OnMainNavigateError();
}

void CMivoBaseBrowser::OnPwEvent_OnCrash(IRkData* pData) {
  CWebkitBrowser::OnPwEvent_OnCrash(pData);
  if (m_emEmbedType == 32) UpdateNetRepairButton(false);
}

HRESULT CMivoBaseBrowser::JSInvoke(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult) {
  return CWebkitBrowser::JSInvoke(szMethod, pParams, pResult);
}

void CMivoBaseBrowser::UpdateNetRepairButton(bool bLoaded) {
  static const wchar_t* kFn = L"CMivoBaseBrowser::UpdateNetRepairButton";
  BASE_LOG(kFn, L"[%s] bLoaded=%d", kFn, bLoaded ? 1 : 0);
}

void CMivoBaseBrowser::CloseVideoBrief(int) {
  if (m_pVideoBriefWnd) m_pVideoBriefWnd->Close(TRUE, TRUE);
}

HRESULT CMivoBaseBrowser::OnMessage(IPwElement*, tagBaseArg* pMsg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (pMsg && pMsg->uMsg == kMsgCloseBrief && m_pVideoBriefWnd) m_pVideoBriefWnd->Close(TRUE, TRUE);
  return S_OK;
}

HRESULT CMivoBaseBrowser::OnTimer(UINT nTimerId) {
  if (nTimerId == kTimerCloseBrief && m_pVideoBriefWnd) m_pVideoBriefWnd->Close(TRUE, FALSE);
  return S_OK;
}

void CMivoBaseBrowser::OnBriefWndClick(BSTR bstrText) {
  CComBSTR name(L"__client_click_event"), arg(bstrText ? bstrText : L"");
  BSTR args[1] = {arg};
  CallJsFunction(name, 1, args, nullptr);
}

void CMivoBaseBrowser::ShowPage(BOOL bShow) { ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE); }

void CMivoBaseBrowser::LeavePage() {
  if (m_pWebkit) m_pWebkit->GoBack();
  if (m_history.PopOut()) Destroy();
}

void CMivoBaseBrowser::GoBack() {
  if (!m_pWebkit || !m_history.CanBack()) return;
  m_history.Back();
  m_pWebkit->GoBack();
}

void CMivoBaseBrowser::YieldBreak() {
  static const wchar_t* kFn = L"CMivoBaseBrowser::YieldBreak";
  BASE_LOG(kFn, L"[%s] state yeild!", kFn);
  m_history.YieldBreak();
}

void CMivoBaseBrowser::ClearHistory() {
  m_history.Reset();
  Destroy();
}

void CMivoBaseBrowser::SetPageMargin(RECT rcMargin) {
  if (m_pFrame) SetMargin(rcMargin);
}
