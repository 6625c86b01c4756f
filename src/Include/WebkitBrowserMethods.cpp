/*
 * Runs script calls from the webkit frame by exact method name. RunWebkitMethod picks a handler,
 * the handler checks its own arguments, and the work goes on to the frame, the web interface, the
 * observer service or the client. Answers travel in the result variant, so the dispatcher's return
 * value tells only whether the name was known, not whether the call succeeded. Nothing is kept
 * here between calls; the state belongs to the frame that is passed in.
 */
#include "Include/WebkitBrowserMethods.h"

#include <string>

#include "Include/WebInterface.h"
#include "Include/WebkitBrowser.h"
#include "com/ModuleNames.h"
#include "mivobase/MivoBase.h"
#include "vantor/ClientInformation.h"
#include "tallow/FileCoCreateInstance.h"
#include "vantor/ObserverService.h"

namespace webkit_methods {

namespace {

using webkit_script::ArgCount;
using webkit_script::ArgIsText;
using webkit_script::ArgText;

// Hands the BSTR over to the variant, so whoever clears the variant frees it. VariantInit does not
// release an earlier value, so pResult must not own one on entry.
void AnswerText(VARIANT* pResult, CComBSTR text) {
  VariantInit(pResult);
  pResult->vt = VT_BSTR;
  pResult->bstrVal = text.Detach();
}

// "CallHandler": a few names the frame answers itself, every other one the
// web interface, with the second argument as its parameter text.
void CallHandler(CWebkitBrowser* pBrowser, DISPPARAMS* pParams, VARIANT* pResult) {
  // A refused call leaves pResult as it was, and without a result slot not even OnReady reaches
  // the frame.
  if (ArgCount(pParams) < 1 || !ArgIsText(pParams, 0) || !pResult) return;
  const std::wstring name = ArgText(pParams, 0);
  if (name == L"OnReady") {
    pBrowser->_OnReady();
    AnswerText(pResult, JsonValueToBSTR(JsonRecord()));
    return;
  }
  if (name == L"getViewVisibility") {
    JsonRecord record;
    record.SetText("visible", pBrowser->_IsViewVisible() ? L"true" : L"false");
    AnswerText(pResult, JsonValueToBSTR(record));
    return;
  }
  const CComBSTR param(ArgIsText(pParams, 1) ? ArgText(pParams, 1) : std::wstring());
  const webinterface::CallerPage page{pBrowser->GetLastUrl()};
  AnswerText(pResult, webinterface::callHandler(CComBSTR(name), param, page));
}

// "NotifyObservers": topic and parameter texts, and optionally a flag that
// names the frame as the second observer too; true when the send succeeded.
void NotifyObservers(CWebkitBrowser* pBrowser, DISPPARAMS* pParams, VARIANT* pResult) {
  const UINT count = ArgCount(pParams);
  bool sent = false;
  // The topic's BSTR goes to the service as it is, so a null one, which COM treats as empty text,
  // is turned away here.
  if ((count == 2 || count == 3) && ArgIsText(pParams, 0) && ArgIsText(pParams, 1) &&
      pParams->rgvarg[0].bstrVal) {
    const bool both = count == 3 && pParams->rgvarg[2].vt == VT_BOOL && pParams->rgvarg[2].boolVal != 0;
    CComPtr<IObserverService> service;
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, 23, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&service.p));
    if (service) {
      IObserver* self = static_cast<IObserver*>(pBrowser);
      // A named local, because the service gets a pointer into it during the call.
      const std::wstring param = ArgText(pParams, 1);
      sent = SUCCEEDED(service->NotifyObservers(pParams->rgvarg[0].bstrVal, param.c_str(), self,
                                                both ? self : nullptr));
    }
  }
  webkit_script::AnswerBool(pResult, sent);
}

std::wstring Enc(const std::wstring& value) { return base::FormUrlEncode(value.c_str(), 65001).GetString(); }

void RunClientCommand(CWebkitBrowser* pBrowser, const std::wstring& command) {
  // Without client information the command is dropped silently, and the callers answer true all
  // the same.
  if (!pBrowser->_EnsureClientInfo() || !pBrowser->GetClientInfo()) return;
  LONG result = 0;
  pBrowser->GetClientInfo()->RunCommand(command.c_str(), &result);
}

// "OpenMiniPay" and "OpenPortal" run a client command with the page's
// address encoded, so it cannot add keys of its own; both answer true.
void OpenMiniPay(CWebkitBrowser* pBrowser, DISPPARAMS* pParams, VARIANT* pResult) {
  if (ArgCount(pParams) == 1 && ArgIsText(pParams, 0) && !ArgText(pParams, 0).empty())
    RunClientCommand(pBrowser, L"mivoex://sso/minipayurl=" + Enc(ArgText(pParams, 0)));
  webkit_script::AnswerBool(pResult, true);
}

void OpenPortal(CWebkitBrowser* pBrowser, DISPPARAMS* pParams, VARIANT* pResult) {
  const UINT count = ArgCount(pParams);
  if (count >= 1 && ArgIsText(pParams, 0) && !ArgText(pParams, 0).empty()) {
    // The flag counts only when exactly two arguments come: (url, true) gives silent=1, while
    // (url) and (url, true, x) give silent=0.
    const int silent = count == 2 && pParams->rgvarg[1].vt == VT_BOOL && pParams->rgvarg[1].boolVal != 0 ? 1 : 0;
    RunClientCommand(pBrowser, L"mivoex://openportal/silent=" + std::to_wstring(silent) + L"&portalurl=" +
                                   Enc(ArgText(pParams, 0)));
  }
  webkit_script::AnswerBool(pResult, true);
}

}  // namespace

// Names are compared with case, so "openportal" is not served and returns false.
bool RunWebkitMethod(CWebkitBrowser* pBrowser, LPCWSTR szName, DISPPARAMS* pParams, VARIANT* pResult) {
  if (!pBrowser || !szName) return false;
  const std::wstring name = szName;
  if (name == L"CallHandler") {
    CallHandler(pBrowser, pParams, pResult);
    return true;
  }
  if (name == L"OpenMiniPay") {
    OpenMiniPay(pBrowser, pParams, pResult);
    return true;
  }
  if (name == L"OpenPortal") {
    OpenPortal(pBrowser, pParams, pResult);
    return true;
  }
  if (name == L"NotifyObservers") {
    NotifyObservers(pBrowser, pParams, pResult);
    return true;
  }
  return false;
}

}  // namespace webkit_methods
