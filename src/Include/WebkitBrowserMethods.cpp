#include "Include/WebkitBrowserMethods.h"

#include <string>

#include "Include/WebInterface.h"
#include "Include/WebkitBrowser.h"
#include "com/ModuleNames.h"
#include "tallow/FileCoCreateInstance.h"
#include "vantor/ObserverService.h"

namespace webkit_methods {

namespace {

using webkit_script::ArgCount;
using webkit_script::ArgIsText;
using webkit_script::ArgText;

void AnswerText(VARIANT* pResult, CComBSTR text) {
  VariantInit(pResult);
  pResult->vt = VT_BSTR;
  pResult->bstrVal = text.Detach();
}

// "CallHandler": a few names the frame answers itself, every other one the
// web interface, with the second argument as its parameter text.
void CallHandler(CWebkitBrowser* pBrowser, DISPPARAMS* pParams, VARIANT* pResult) {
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
  if ((count == 2 || count == 3) && ArgIsText(pParams, 0) && ArgIsText(pParams, 1) &&
      pParams->rgvarg[0].bstrVal) {
    const bool both = count == 3 && pParams->rgvarg[2].vt == VT_BOOL && pParams->rgvarg[2].boolVal != 0;
    CComPtr<IObserverService> service;
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, 23, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&service.p));
    if (service) {
      IObserver* self = static_cast<IObserver*>(pBrowser);
      const std::wstring param = ArgText(pParams, 1);
      sent = SUCCEEDED(service->NotifyObservers(pParams->rgvarg[0].bstrVal, param.c_str(), self,
                                                both ? self : nullptr));
    }
  }
  webkit_script::AnswerBool(pResult, sent);
}

}  // namespace

bool RunWebkitMethod(CWebkitBrowser* pBrowser, LPCWSTR szName, DISPPARAMS* pParams, VARIANT* pResult) {
  if (!pBrowser || !szName) return false;
  const std::wstring name = szName;
  if (name == L"CallHandler") {
    CallHandler(pBrowser, pParams, pResult);
    return true;
  }
  if (name == L"NotifyObservers") {
    NotifyObservers(pBrowser, pParams, pResult);
    return true;
  }
  return false;
}

}  // namespace webkit_methods
