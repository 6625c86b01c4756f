#include "PwMivo/MivoBaseBrowserWebview2.h"

#include "Include/WebkitBrowser.h"
#include "scrivo/KiroLog.h"

namespace {

constexpr const wchar_t* kModule = L"Lumenfold.dll";
constexpr UINT kTimerCloseBrief = 8;
constexpr UINT kMsgCloseBrief = 104;

#define BASE_LOG(fn, ...) KiroLogOutToFileW(L"", kModule, 1, __FILE__, __LINE__, fn, __VA_ARGS__)

}  // namespace

CMivoBaseBrowserWebview2::CMivoBaseBrowserWebview2(IWebkit3CallBack* pCallBack)
    : CWebkitBrowser3(pCallBack), m_spBriefTimer(this), m_spBriefListener(this) {}

CMivoBaseBrowserWebview2::~CMivoBaseBrowserWebview2() {
  CMivoBaseBrowserWebview2::Destroy();
  m_pVideoBriefWnd.Release();
}

BOOL CMivoBaseBrowserWebview2::CreateWebkit() {
  SetLoadingStyle(TRUE, 0x00000000);
  SetDefaultBackgroundColor(0xFF141414);
  const BOOL bCreated = CWebkitBrowser3::CreateWebkit();
  m_spBriefListener->BindOnMessage(&CMivoBaseBrowserWebview2::OnMessage);
  CComQIPtr<IPwMessageSupporter> spSupporter(static_cast<IUnknown*>(m_pFrame.Get()));
  if (spSupporter && !m_spBriefSupporter) {
    spSupporter->AddMessageListener(m_spBriefListener);
    m_spBriefSupporter = spSupporter;
  }
  m_spBriefTimer->BindOnTimer(&CMivoBaseBrowserWebview2::OnBriefTimer);
  return bCreated;
}

void CMivoBaseBrowserWebview2::Destroy() {
  if (m_spBriefSupporter) m_spBriefSupporter->RemoveMessageListener(m_spBriefListener);
  m_spBriefSupporter.Release();
  RkTimer::EraseTimerCallback(m_spBriefTimer, 0);
  m_spBriefTimer->UnbindAll();
  m_spBriefListener->UnbindAll();
  if (m_pVideoBriefWnd) m_pVideoBriefWnd->UnregisterCallback(this);
  CWebkitBrowser3::Destroy();
}

void CMivoBaseBrowserWebview2::OpenUrl(LPCWSTR szUrl) {
  static const wchar_t* kFn = L"CMivoBaseBrowserWebview2::OpenUrl";
  const std::wstring url = szUrl ? szUrl : L"";
  const std::wstring elementUrl = GetCurrentUrl().GetString();
  BASE_LOG(kFn, L"[%s] current url =%s, taget url =%s", kFn, m_history.Current().c_str(), url.c_str());
  switch (m_history.OnOpenUrl(url, &elementUrl)) {
    case CBrowserUrlHistory::OpenAction::Drop:
      return;
    case CBrowserUrlHistory::OpenAction::Refresh:
      BASE_LOG(kFn, L"[%s] is the same url as the current one, refresh", kFn);
      Refresh();
      return;
    case CBrowserUrlHistory::OpenAction::Open:
      BASE_LOG(kFn, L"[%s] is not same as the requesting url and the current one, open new one", kFn);
      CWebkitBrowser3::OpenUrl(szUrl);
      return;
  }
}

void CMivoBaseBrowserWebview2::Refresh() {
  m_history.OnRefresh();
  CWebkitBrowser3::Refresh();
}

void CMivoBaseBrowserWebview2::OnPwEvent_OnBeforeNavigate(IRkData* pData) {
  static const wchar_t* kFn = L"CMivoBaseBrowserWebview2::OnPwEvent_OnBeforeNavigate";
  if (webkit_script::ReadFlag(pData, L"bMain")) {
    const std::wstring log = m_history.OnMainNavigationStart(webkit_script::ReadText(pData, L"URL").str());
    if (!log.empty()) BASE_LOG(kFn, L"[%s]%s", kFn, log.c_str());
  }
  CWebkitBrowser3::OnPwEvent_OnBeforeNavigate(pData);
}

void CMivoBaseBrowserWebview2::OnPwEvent_OnNavigateComplete(IRkData* pData) {
  CWebkitBrowser3::OnPwEvent_OnNavigateComplete(pData);
  if (!webkit_script::ReadFlag(pData, L"bMain")) return;
  const bool bLoaded = m_history.OnMainNavigateComplete();
  if (m_emEmbedType == 30006) UpdateNetRepairButton(bLoaded);
}

void CMivoBaseBrowserWebview2::OnPwEvent_OnNavigateError(IRkData* pData) {
  CWebkitBrowser3::OnPwEvent_OnNavigateError(pData);
  if (pData && webkit_script::ReadFlag(pData, L"bMain")) m_history.OnMainNavigateError();
}

void CMivoBaseBrowserWebview2::OnPwEvent_OnCrash(IRkData* pData) {
  CWebkitBrowser3::OnPwEvent_OnCrash(pData);
  if (m_emEmbedType == 30006) UpdateNetRepairButton(false);
}

void CMivoBaseBrowserWebview2::UpdateNetRepairButton(bool bLoaded) {
  static const wchar_t* kFn = L"CMivoBaseBrowserWebview2::UpdateNetRepairButton";
  BASE_LOG(kFn, L"[%s] bLoaded=%d", kFn, bLoaded ? 1 : 0);
}

HRESULT CMivoBaseBrowserWebview2::OnMessage(IPwElement*, tagBaseArg* pMsg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (pMsg && pMsg->uMsg == kMsgCloseBrief && m_pVideoBriefWnd) m_pVideoBriefWnd->Close(TRUE, TRUE);
  return S_OK;
}

HRESULT CMivoBaseBrowserWebview2::OnBriefTimer(UINT nTimerId) {
  if (nTimerId == kTimerCloseBrief && m_pVideoBriefWnd) m_pVideoBriefWnd->Close(TRUE, FALSE);
  return S_OK;
}

void CMivoBaseBrowserWebview2::CloseVideoBrief(int) {
  if (m_pVideoBriefWnd) m_pVideoBriefWnd->Close(TRUE, TRUE);
}

void CMivoBaseBrowserWebview2::OnBriefWndClick(BSTR bstrText) {
  CComBSTR name(L"__client_click_event"), arg(bstrText ? bstrText : L"");
  BSTR args[1] = {arg};
  CallJsFunction(name, 1, args, nullptr);
}

void CMivoBaseBrowserWebview2::ShowPage(BOOL bShow) { ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE); }

void CMivoBaseBrowserWebview2::LeavePage() {
  CWebkitBrowser3::GoBack();
  if (m_history.PopOut()) Destroy();
}

void CMivoBaseBrowserWebview2::GoBack() {
  if (!IsWebkitCreated() || !m_history.CanBack()) return;
  m_history.Back();
  CWebkitBrowser3::GoBack();
}

void CMivoBaseBrowserWebview2::YieldBreak() {
  static const wchar_t* kFn = L"CMivoBaseBrowserWebview2::YieldBreak";
  BASE_LOG(kFn, L"[%s] state yeild!", kFn);
  m_history.YieldBreak();
}

void CMivoBaseBrowserWebview2::ClearHistory() {
  m_history.Reset();
  Destroy();
}

void CMivoBaseBrowserWebview2::SetPageMargin(RECT rcMargin) {
  if (m_pFrame) SetMargin(rcMargin);
}
