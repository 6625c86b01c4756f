#pragma once
// CColumnADControls: the advertisement strip of mode 11, a web page 90
// pixels high as wide as the column's poster columns. The page shows or
// hides the strip by script ("ShowADPanel", "HideADPanel") and is told once
// per load when the strip comes into view ("Mivo_OnViewAD"). Its browser
// lives only while the column's page is the current tab and no player
// window is on top; it goes when the page hides the strip and 7 s after the
// channel page was hidden.
#include <memory>

#include "ColumnInterfaces/ColumnContentFrame.h"
#include "Browser/WebkitBrowser.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "UtilMsgEvt.h"
#include "vantor/ObserverService.h"

namespace ui {
class UIColumnADPanel;
}

class CColumnADControls : public CColumnContentFrame, public IWebkitCallBack, public IUnknownEventImpl<IObserver> {
 public:
  enum : UINT {
    TIME_ID_DELAY_SHOWORHIDE_AD = 14,
    TIME_ID_DELAY_RESETJSINVOKE = 16,
    TIME_ID_DELAY_CHECKVIEWAD = 36,
  };

  CColumnADControls();
  ~CColumnADControls() override;
  CColumnADControls(const CColumnADControls&) = delete;
  CColumnADControls& operator=(const CColumnADControls&) = delete;

  // The page callback is kept with the column's values, not used.
  BOOL Create(IPwElement* pParent, int nColumnCount, IRkData* pColumnList, const CString& strChannelPageID,
              IColumnPanelCallBack* pColumnCallBack, IChannelPageCallBack* pPageCallBack);
  // True when the URL was bound to a ready browser.
  BOOL ResetChannelList(IRkData* pColumnList, int nColumnCount, const CString& strChannelPageID,
                        IColumnPanelCallBack* pColumnCallBack);
  void Layout(int nColumnCount) override;
  void InVisibleArea(BOOL bVisible);
  // In view once the strip's middle lies inside the visible range; told once
  // per creation or binding.
  BOOL OnColumnInView(int nColumnTop, int nViewTop, int nViewBottom) override;
  void OnSwitchChannelPage(BOOL bShown) override;
  // The column is let go of its page; the browser stays.
  void ReleaseParent(IColumnPanelCallBack* pColumnCallBack, int nIgnored);
  void Destroy() override;

  // The column panel's common calls map onto the column's own.
  BOOL ResetColumnData(IRkData* pData, const CString& strChannelPageID, int nColumnCount, LONG lColumnIndex,
                       IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                       IColumnPanelInformationProvider* pProvider) override;
  void ResetParentFrame(IChannelPageCallBack* pPageCallBack, IColumnPanelCallBack* pColumnCallBack,
                        IColumnPanelInformationProvider* pProvider) override;

  // Whether the page shows the strip now (the column shows only then).
  BOOL IsHaveAD() const { return m_bADShown; }
  BOOL IsInVisibleArea() const { return m_bInVisibleArea; }
  CWebkitBrowser* GetBrowser() const { return m_pWebkitBrowser.get(); }

  HRESULT OnTimer(UINT nTimerId);
  STDMETHOD(Observe)(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;
  HRESULT OnPreMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                       LONG_PTR lLast);

  // IWebkitCallBack
  void OnBeforeNavigate(IRkData* pData) override;
  void OnNavigateComplete(IRkData* pData) override;
  long OnJSInvoke(BSTR bstrMethod, DISPPARAMS* pParams, VARIANT* pResult, BOOL* pbHandled) override;

 private:
  BOOL _CreateADBrowser();
  void _DestroyADBrowser(bool bLater = false);
  void _SetTimer(UINT nId, int nDelayMs);
  void _EraseTimers();
  BOOL _Rebind();

  CRkTimerCallbackPtr<CColumnADControls> m_spTimerCallback;
  BOOL m_bPageShown = TRUE;
  CPwMessageListenerPtr<CColumnADControls> m_spMessageListener;
  std::unique_ptr<CWebkitBrowser> m_pWebkitBrowser;
  CComPtr<IObserverService> m_spObserverService;
  CComPtr<IPwElement> m_pParent;
  CComPtr<IPwElement> m_pADPanel;
  CComPtr<IRkData> m_spColumnList;
  CComPtr<IRkData> m_spFirstItem;
  BOOL m_bInVisibleArea = FALSE;
  BOOL m_bViewReported = FALSE;
  BOOL m_bNavigateComplete = TRUE;
  BOOL m_bJSInvoked = TRUE;
  BOOL m_bUrlChanged = FALSE;
  CString m_strUrl;
  LONG m_lColumnCount = 6;
  std::shared_ptr<ui::UIColumnADPanel> m_spLayout;
  // The page asked for the strip; a released column takes no topic.
  BOOL m_bADShown = FALSE;
};
