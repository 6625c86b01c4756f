#include "ContentColumns/WebColumnSupport.h"

#include "basalt/RkTimer.h"
#include "basalt/UiLoop.h"
#include "com/ModuleNames.h"
#include "Browser/WebkitBrowser.h"
#include "pw/PwIds.h"
#include "pw/PwKinds.h"
#include "pw/PwUtil.h"
#include "tallow/FileCoCreateInstance.h"

namespace web_column {

namespace {

// The copy that goes on: the id, the record's size, no flags, then the four
// parameters of the received record unchanged.
tagBaseArg WheelCopy(const tagBaseArg& msg) {
  tagBaseArg copy;
  copy.uMsg = PwMsg::MouseWheel;
  copy.cbSize = sizeof(tagBaseArg);
  copy.uFlags = 0;
  copy.nParam1 = msg.nParam1;
  copy.nParam2 = msg.nParam2;
  copy.nParam3 = msg.nParam3;
  copy.nParam4 = msg.nParam4;
  return copy;
}

CComPtr<IPwElement> ParentOf(IPwElement* p) {
  CComPtr<IPwElement> spParent;
  if (p) p->GetParent(&spParent);
  return spParent;
}

bool TakeWheel(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LRESULT* plResult) {
  if (!pElement || !pMsg || pMsg->uMsg != PwMsg::MouseWheel) return false;
  if (pbHandled) *pbHandled = TRUE;
  if (plResult) *plResult = 0;
  return true;
}

}  // namespace

bool SameName(BSTR bstrName, const wchar_t* szName) {
  return bstrName && szName && std::wstring(bstrName) == szName;
}

bool EnsureObserverService(CComPtr<IObserverService>& spService) {
  if (!spService)
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&spService));
  return spService != nullptr;
}

bool ForwardWheelToAncestor(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LRESULT* plResult, int nLevels) {
  if (!TakeWheel(pElement, pMsg, pbHandled, plResult)) return false;
  CComPtr<IPwElement> spAncestor(pElement);
  for (int i = 0; i < nLevels && spAncestor; ++i) spAncestor = ParentOf(spAncestor);
  if (spAncestor) {
    tagBaseArg copy = WheelCopy(*pMsg);
    BOOL bHandled = FALSE;
    LRESULT lResult = 0;
    Util::Pw::DispatchFrameMsg(spAncestor, &copy, &bHandled, &lResult, 0);
  }
  return true;
}

bool ForwardWheelToScrollViews(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LRESULT* plResult,
                               bool bForward) {
  if (!TakeWheel(pElement, pMsg, pbHandled, plResult)) return false;
  if (!bForward) return true;
  const tagBaseArg copy = WheelCopy(*pMsg);
  for (CComPtr<IPwElement> sp = ParentOf(pElement); sp; sp = ParentOf(sp)) {
    if (CComQIPtr<IPwScrollView> spView{sp}) {
      tagBaseArg each = copy;
      BOOL bHandled = FALSE;
      LRESULT lResult = 0;
      Util::Pw::DispatchFrameMsg(sp, &each, &bHandled, &lResult, 0);
    }
  }
  return true;
}

void SetStatusColours(CWebkitBrowser* pBrowser, DWORD argb) {
  IPwWebkit* pWebkit = pBrowser ? pBrowser->GetWebkit() : nullptr;
  if (!pWebkit) return;
  pWebkit->SetPageColor325(argb);
  pWebkit->SetPageColor326(argb);
}

bool SetUpBrowser(CWebkitBrowser& browser, IPwElement* pRoot, IWebkitCallBack* pOwner, const BrowserSetup& setup) {
  if (!pRoot || !browser.Attach(pRoot, setup.szFrame)) return false;
  browser.m_emEmbedType = setup.nEmbedType;
  browser.CreateWebkit();
  browser.SetCallBack(pOwner);
  browser.SetBackgroundColor(setup.background);
  SetStatusColours(&browser, 0xFF888888);
  std::vector<LPCWSTR> names = setup.methods;
  browser.RegisterJsMethods(names.data(), static_cast<int>(names.size()));
  browser.ShowWindow(setup.nShowCmd);
  return true;
}

bool ShowsOtherUrl(CWebkitBrowser* pBrowser, LPCWSTR szUrl) {
  if (!pBrowser) return false;
  CComBSTR bsCurrent = pBrowser->GetCurrentUrl();
  const std::wstring current = bsCurrent.m_str ? bsCurrent.m_str : L"";
  return !current.empty() && current != (szUrl ? szUrl : L"");
}

void Rearm(IRkTimerCallback* pCallback, UINT nId, int nDelayMs) {
  RkTimer::EraseTimerCallback(pCallback, nId);
  RkTimer::SetTimeout(nDelayMs, pCallback, nId);
}

void RemoveFromEveryTopic(CComPtr<IObserverService>& spService, IObserver* pObserver) {
  if (EnsureObserverService(spService)) spService->RemoveObserver(L"*", pObserver);
  spService.Release();
}

void DestroyBrowserLater(std::unique_ptr<CWebkitBrowser> spBrowser) {
  if (!spBrowser) return;
  // Events that still come go to an owner that does nothing.
  struct NoOwner final : IWebkitCallBack {};
  static NoOwner s_noOwner;
  spBrowser->SetCallBack(&s_noOwner);
  // Held by the task: a loop that drops the task still deletes it.
  std::shared_ptr<CWebkitBrowser> spHeld(spBrowser.release(), [](CWebkitBrowser* p) {
    if (!p) return;
    if (p->GetElement()) p->Destroy();
    delete p;
  });
  lx::plat::UiLoop::Instance().Post([spHeld]() mutable { spHeld.reset(); });
}

}  // namespace web_column
