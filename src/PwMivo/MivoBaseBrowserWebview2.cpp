/*
 * Fits the shared browser core to the WebView2 frame by giving it this engine's names and embed
 * types and by letting the brief methods see page calls.
 */
#include "PwMivo/MivoBaseBrowserWebview2.h"

namespace {
constexpr MivoBrowserKind kWebview2Kind{L"CMivoBaseBrowserWebview2", "PwMivo/MivoBaseBrowserWebview2", 30006, 30007};
}  // namespace

CMivoBaseBrowserWebview2::CMivoBaseBrowserWebview2(IWebkit3CallBack* pCallBack)
    : CMivoBaseBrowserCore(pCallBack, kWebview2Kind) {}

BOOL CMivoBaseBrowserWebview2::CreateWebkit() {
  SetFrameBackground(TRUE, 0x00000000);
  SetDefaultBackgroundColor(0xFF141414);
  const BOOL bCreated = CWebkitBrowser3::CreateWebkit();
  _BindBriefListeners();
  return bCreated;
}

HRESULT CMivoBaseBrowserWebview2::OnJSInvoke(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult) {
  // The frame's handler runs first; both results are ignored.
  CWebkitBrowser3::OnJSInvoke(szMethod, pParams, pResult);
  _ServeBriefMethod(szMethod, pParams, pResult);
  return 0;
}
