/*
 * Gives the webkit frame its brief script methods: creation registers their names with the
 * element, and each script call passes through the base handler before the core looks at it.
 */
#include "PwMivo/MivoBaseBrowser.h"

#include "InternalInclude/GlobalKeys.h"

namespace {

constexpr MivoBrowserKind kWebkitKind{L"CMivoBaseBrowser", "PwMivo/MivoBaseBrowser", 32, 11};

}  // namespace

CMivoBaseBrowser::CMivoBaseBrowser(IWebkitCallBack* pCallBack) : CMivoBaseBrowserCore(pCallBack, kWebkitKind) {}

BOOL CMivoBaseBrowser::CreateWebkit() {
  const BOOL bCreated = CWebkitBrowser::CreateWebkit();
  if (bCreated) {
    LPCWSTR names[kBriefJsMethodCount];
    for (int i = 0; i < kBriefJsMethodCount; ++i) names[i] = g_arrBriefJsMethods[i];
    RegisterJsMethods(names, kBriefJsMethodCount);
  }
  _BindBriefListeners();
  return bCreated;
}

HRESULT CMivoBaseBrowser::OnJSInvoke(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult) {
  CWebkitBrowser::OnJSInvoke(szMethod, pParams, pResult);
  // Served second, so a brief answer replaces the one the base handler left.
  _ServeBriefMethod(szMethod, pParams, pResult);
  return 0;
}
