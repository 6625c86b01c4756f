#include "Include/WebkitBrowserMethods.h"

#include <string>

#include "Include/WebInterface.h"
#include "Include/WebkitBrowser.h"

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

}  // namespace

bool RunWebkitMethod(CWebkitBrowser* pBrowser, LPCWSTR szName, DISPPARAMS* pParams, VARIANT* pResult) {
  if (!pBrowser || !szName) return false;
  const std::wstring name = szName;
  if (name == L"CallHandler") {
    CallHandler(pBrowser, pParams, pResult);
    return true;
  }
  return false;
}

}  // namespace webkit_methods
