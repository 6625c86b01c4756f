#pragma once
// CMivoBaseBrowserWebview2: the twin of CMivoBaseBrowser on the WebView2
// frame: the same history, exhibition operations, video brief window and
// net-repair button.
#include "Browser/WebkitBrowser3.h"
#include "PwMivo/MivoBaseBrowserCore.h"

class CMivoBaseBrowserWebview2 : public CMivoBaseBrowserCore<CWebkitBrowser3> {
 public:
  explicit CMivoBaseBrowserWebview2(IWebkit3CallBack* pCallBack);
  ~CMivoBaseBrowserWebview2() override = default;

  BOOL CreateWebkit() override;
  void InvokeElementOp297() override {}
  void ReloadOnCookieUpdate() override { Refresh(); }
  // Every page call reaches it: nothing is registered with this element.
  HRESULT OnJSInvoke(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult) override;
};
