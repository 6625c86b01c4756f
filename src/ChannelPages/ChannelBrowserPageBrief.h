#pragma once
// CChannelBrowserPageBrief: the brief pop-up of a browser-hosted channel
// page. A window of its own owned by the main dialog, holding a webkit
// browser; the page creates it on the first "OpenBrief", moves and navigates
// it on every later one and hides it; only Destroy ends the window. The
// brief's own page may close it with "CloseBrief". UI thread only.
#include <memory>

#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "Browser/WebkitBrowser.h"

namespace ui {
class UIBrowserListBriefWnd;
}

class CChannelBrowserPageBrief final : public IWebkitCallBack {
 public:
  CChannelBrowserPageBrief();
  ~CChannelBrowserPageBrief();
  CChannelBrowserPageBrief(const CChannelBrowserPageBrief&) = delete;
  CChannelBrowserPageBrief& operator=(const CChannelBrowserPageBrief&) = delete;

  // 1 when the window exists (now or already), 0 when no native window came.
  BOOL Create(HWND hOwner, BSTR bstrUrl);
  void Navigate(BSTR bstrUrl);
  void ShowAt(RECT rc);
  void Hide();
  bool IsCreated() const { return m_bCreated; }
  bool IsVisible() const;
  // The cursor is over the window or the 50-pixel band right of it.
  bool IsCursorOver() const;
  void Destroy();

  HWND GetHwnd() const { return m_hWnd; }
  IPwElement* GetWindow() const { return m_spWindow; }
  const CComBSTR& GetUrl() const { return m_bstrUrl; }
  CWebkitBrowser& GetBrowser() { return m_webkitBrowser; }

  // IWebkitCallBack
  void OnNavigateError(IRkData*, int* pnHandled) override {
    if (pnHandled) *pnHandled = 0;
  }
  long OnJSInvoke(BSTR bsName, DISPPARAMS* pParams, VARIANT* pResult, BOOL* pbHandled) override;
  int OnCertificateError() override { return 1; }

 private:
  CWebkitBrowser m_webkitBrowser;
  CComBSTR m_bstrUrl;
  bool m_bCreated = false;
  CComPtr<IPwElement> m_spWindow;
  HWND m_hWnd = nullptr;
  std::shared_ptr<ui::UIBrowserListBriefWnd> m_spUIBrowserListBriefWnd;
};
