#pragma once
// CMivoBaseBrowser: the webkit browser frame of the browser-hosted pages,
// with a URL history, the host's exhibition operations, the video brief
// window and the net-repair button (all in CMivoBaseBrowserCore).
#include "Browser/WebkitBrowser.h"
#include "PwMivo/MivoBaseBrowserCore.h"

class CMivoBaseBrowser : public CMivoBaseBrowserCore<CWebkitBrowser> {
 public:
  explicit CMivoBaseBrowser(IWebkitCallBack* pCallBack);
  ~CMivoBaseBrowser() override = default;

  // Registers the six brief method names once the element is made.
  BOOL CreateWebkit();
  HRESULT OnJSInvoke(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult) override;
};
