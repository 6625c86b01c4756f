#pragma once
// CPopFloatADPanel: a web advertisement laid over a carousel column for a
// short while. The page (the "URL_DAKANBAN_PAGE" server address filled with
// the channel page id) loads in a hidden browser; when it calls
// "ShowADPanel" the panel shows and its column un-hides the wrapper, 10 s
// later or on "HideADPanel" the column hides the wrapper and destroys the
// panel. The browser is made only while the main dialog is on top and the
// panel's page is the current tab.
#include <memory>

#include "com/ComPtr.h"
#include "com/String.h"
#include "Browser/WebkitBrowser.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "PwWrapper/JtPwFrame.h"
#include "UtilMsgEvt.h"
#include "vantor/ObserverService.h"

class IColumnPanelCallBack;

class CPopFloatADPanel : public CJtPwFrame, public IWebkitCallBack, public IUnknownEventImpl<IObserver> {
 public:
  enum : UINT {
    TIME_ID_HIDE_AD = 10,
    TIME_ID_CREATE_BROWSER = 11,
  };

  CPopFloatADPanel();
  ~CPopFloatADPanel() override;
  CPopFloatADPanel(const CPopFloatADPanel&) = delete;
  CPopFloatADPanel& operator=(const CPopFloatADPanel&) = delete;

  // pParent: the column's "PopFloatADPanelWrapper"; FALSE without a root.
  BOOL Create(IPwElement* pParent, IColumnPanelCallBack* pCallBack, const CString& strChannelPageID);
  void OnSwitchChannelPage(BOOL bVisible);
  // The pooled column is let go of its page: no callback, no page id.
  void ReleaseParent(IColumnPanelCallBack* pCallBack);
  void Destroy() override;

  // For the column: the panel is destroyed and deleted on the next turn of
  // the UI loop, so a panel inside its own script call or timer returns
  // first.
  static void DestroyLater(std::unique_ptr<CPopFloatADPanel> spPanel);

  CWebkitBrowser& GetBrowser() { return m_browser; }
  BOOL IsNeedCreateBrowser() const { return m_bIsNeedCreateBrowser; }

  HRESULT OnTimer(UINT nTimerId);
  STDMETHOD(Observe)(BSTR bstrTopic, BSTR bstrParam, int nFlag) override;
  HRESULT OnPreMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                       LONG_PTR lLast);
  long OnJSInvoke(BSTR bstrMethod, DISPPARAMS* pParams, VARIANT* pResult, BOOL* pbHandled) override;

 private:
  BOOL _CreateADBrowser();
  bool _CanCreateBrowser() const;
  void _SetTimer(UINT nId, int nDelayMs);

  CRkTimerCallbackPtr<CPopFloatADPanel> m_spTimerCallback;
  CComPtr<IObserverService> m_spObserverService;
  CPwMessageListenerPtr<CPopFloatADPanel> m_spMessageListener;
  CComPtr<IPwElement> m_spParent;
  IColumnPanelCallBack* m_pCallBack = nullptr;
  CString m_strChannelPageID;
  BOOL m_bIsNeedCreateBrowser = FALSE;
  CWebkitBrowser m_browser;
};
