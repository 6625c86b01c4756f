#pragma once
// CColumnPageControls: the web-page column of mode 22. The page of the
// column's first item ("strUrl") shows or hides the column by script
// ("ShowPagePanel", "HidePagePanel") and sets its height ("ChangeHeight",
// 0 to 999); the column tells it when it comes into view
// ("Mivo_OnViewPage"). The browser is made 1 s after creation and kept for
// the column's life; every binding opens the URL again.
#include <memory>

#include "ColumnInterfaces/ColumnContentFrame.h"
#include "Browser/WebkitBrowser.h"
#include "UtilMsgEvt.h"

namespace ui {
class UIColumnPagePanel;
}

class CColumnPageControls : public CColumnContentFrame, public IWebkitCallBack {
 public:
  enum : UINT {
    TIME_ID_DELAY_OPENPAGE = 20,
    TIME_ID_DELAY_SHOWORHIDE_PAGE = 21,
  };

  CColumnPageControls();
  ~CColumnPageControls() override;
  CColumnPageControls(const CColumnPageControls&) = delete;
  CColumnPageControls& operator=(const CColumnPageControls&) = delete;

  BOOL Create(IPwElement* pParent, int nColumnCount, IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack);
  // True when the item has a non-empty "strUrl".
  BOOL ResetChannelList(IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack);
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    return ResetChannelList(binding.spFirstEntry, binding.pColumnCallBack) & 1;
  }
  void Layout(int nColumnCount) override;
  // The exposure call of the column panel.
  void OnViewPage();
  // The page is viewed the first time its column comes near.
  BOOL OnColumnInView(int nColumnTop, int, int nViewBottom) override {
    if (!IsNearView(nColumnTop, nViewBottom)) return FALSE;
    OnViewPage();
    return TRUE;
  }
  void OnSwitchChannelPage(BOOL bShown) override;
  void ReleaseParent(IColumnPanelCallBack* pColumnCallBack);
  void Destroy() override;

  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;

  CWebkitBrowser* GetBrowser() const { return m_pWebkitBrowser.get(); }
  int GetHeight() const { return m_nHeight; }
  BOOL IsInView() const { return m_bInView; }

  HRESULT OnTimer(UINT nTimerId);
  HRESULT OnPreMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                       LONG_PTR lLast);

  // IWebkitCallBack
  void OnBeforeNavigate(IRkData* pData) override;
  void OnNavigateComplete(IRkData* pData) override;
  long OnJSInvoke(BSTR bstrMethod, DISPPARAMS* pParams, VARIANT* pResult, BOOL* pbHandled) override;

 private:
  BOOL _CreatePageBrowser();
  void _Place();
  void _SetTimer(UINT nId, int nDelayMs);

  CRkTimerCallbackPtr<CColumnPageControls> m_spTimerCallback;
  BOOL m_bPageShown = TRUE;
  CPwMessageListenerPtr<CColumnPageControls> m_spMessageListener;
  std::unique_ptr<CWebkitBrowser> m_pWebkitBrowser;
  CComPtr<IRkData> m_spItem;
  BOOL m_bOpenAllowed = FALSE;
  // Timer 20 is armed: the browser comes with it.
  BOOL m_bOpenPending = FALSE;
  BOOL m_bInView = FALSE;
  int m_nHeight = 90;
  LONG m_lColumnCount = 1;
  std::shared_ptr<ui::UIColumnPagePanel> m_spLayout;
};
