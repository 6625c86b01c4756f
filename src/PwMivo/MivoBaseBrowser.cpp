#include "PwMivo/MivoBaseBrowser.h"

namespace {

constexpr MivoBrowserKind kWebkitKind{L"CMivoBaseBrowser", "PwMivo/MivoBaseBrowser", 32, 11};

// Allocated once, in the order the element is given them.
const LPCWSTR kBriefNames[] = {L"PreLoadVideoBrief", L"OpenVideoBrief",  L"IsVideoBriefVisible",
                               L"CloseVideoBrief",   L"FindWatchHistory", L"OpenOutsideBrief"};

}  // namespace

CMivoBaseBrowser::CMivoBaseBrowser(IWebkitCallBack* pCallBack) : CMivoBaseBrowserCore(pCallBack, kWebkitKind) {}

BOOL CMivoBaseBrowser::CreateWebkit() {
  const BOOL bCreated = CWebkitBrowser::CreateWebkit();
  if (bCreated) RegisterJsMethods(const_cast<LPCWSTR*>(kBriefNames), 6);
  _BindBriefListeners();
  return bCreated;
}

HRESULT CMivoBaseBrowser::JSInvoke(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult) {
  CWebkitBrowser::JSInvoke(szMethod, pParams, pResult);
  _ServeBriefMethod(szMethod, pParams, pResult);
  return 0;
}
