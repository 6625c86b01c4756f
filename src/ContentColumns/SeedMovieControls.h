#pragma once
// CSeedMovieControls: the web panel right of the seed column's grid (mode
// 3). The page of the column's item ("strUrl") shows or hides it by script
// ("ShowADPanel", "HideADPanel"); the column gives it one poster column of
// room while shown. The browser is made only while the main dialog is the
// top window and goes when the channel page is hidden; a URL that arrives
// while the page may not be navigated away waits for the page's next call.
#include <memory>

#include "ColumnInterfaces/ColumnContentFrame.h"
#include "Browser/WebkitBrowser.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "vantor/ObserverService.h"

namespace ui {
class UISeedMoviePanel;
}

class CSeedMovieControls : public CColumnContentFrame, public IWebkitCallBack, public IUnknownEventImpl<IObserver> {
 public:
  enum : UINT {
    TIME_ID_DELAY_CREATEBROWSER = 11,
    TIME_ID_DELAY_SHOWORHIDE = 14,
    TIME_ID_DELAY_CANNAVIGATE = 16,
  };

  CSeedMovieControls();
  ~CSeedMovieControls() override;
  CSeedMovieControls(const CSeedMovieControls&) = delete;
  CSeedMovieControls& operator=(const CSeedMovieControls&) = delete;

  BOOL Create(IPwElement* pParent, RECT rc, IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack,
              const CString& strChannelPageID);
  BOOL ResetChannelList(IRkData* pEntry, IColumnPanelCallBack* pColumnCallBack);
  // The column's rebind: the second entry.
  BOOL ResetColumnList(const ColumnListBinding& binding) override {
    return ResetChannelList(binding.spSecondEntry, binding.pColumnCallBack) & 1;
  }
  void OnSwitchChannelPage(BOOL bVisible) override;
  // The pooled column is let go of its page; the browser and item stay.
  void ReleaseParent(IColumnPanelCallBack* pColumnCallBack);
  void Destroy() override;
  // The column places the panel itself; its width does not follow the grid's.
  void Layout(int) override {}

  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;

  CWebkitBrowser* GetBrowser() const { return m_pBrowser.get(); }

  HRESULT OnTimer(UINT nTimerId);
  STDMETHOD(Observe)(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;

  // IWebkitCallBack
  void OnNavigateComplete(IRkData* pData) override;
  long OnJSInvoke(BSTR bstrMethod, DISPPARAMS* pParams, VARIANT* pResult, BOOL* pbHandled) override;

 private:
  BOOL _CreateADBrowser();
  void _DestroyBrowser();
  void _SetTimer(UINT nId, int nDelayMs);
  void _ShowSeedPanel(BOOL bShow);

  CRkTimerCallbackPtr<CSeedMovieControls> m_spTimerCallback;
  BOOL m_bPageVisible = TRUE;
  CComPtr<IObserverService> m_spObserverService;
  std::unique_ptr<CWebkitBrowser> m_pBrowser;
  BOOL m_bMainFrameLoaded = TRUE;
  CString m_strUrl;
  BOOL m_bCanNavigate = TRUE;
  BOOL m_bUrlLoaded = TRUE;
  CComPtr<IRkData> m_spColumnItem;
  // The owning column panel (not owned), the frame's callback by its own name.
  IColumnPanelCallBack*& m_pCallBack = m_pColumnPanelCallBack;
  BOOL m_bIsNeedCreateBrowser = TRUE;
  std::shared_ptr<ui::UISeedMoviePanel> m_spLayout;
};
