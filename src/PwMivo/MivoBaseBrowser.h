#pragma once
// CMivoBaseBrowser: the webkit browser frame of the browser-hosted pages,
// with a URL history, the host's exhibition operations and the video brief
// window.
#include <memory>

#include "Include/ExhibitionObject.h"
#include "Include/WebkitBrowser.h"
#include "PwMivo/BrowserUrlHistory.h"
#include "mivomain/VideoBriefWnd.h"

class CMivoBaseBrowser : public CWebkitBrowser, public IVideoBriefWndCallback, public IExhibitionObject {
 public:
  explicit CMivoBaseBrowser(IWebkitCallBack* pCallBack);
  ~CMivoBaseBrowser() override;

  void Destroy() override;
  void OpenUrl(LPCWSTR szUrl) override;
  void Refresh() override;
  void OnPwEvent_OnBeforeNavigate(IRkData* pData) override;
  void OnPwEvent_OnNavigateComplete(IRkData* pData) override;
  void OnPwEvent_OnNavigateError(IRkData* pData) override;
  void OnPwEvent_OnCrash(IRkData* pData) override;
  HRESULT JSInvoke(LPCWSTR szMethod, DISPPARAMS* pParams, VARIANT* pResult) override;

  BOOL CreateWebkit();
  void CloseVideoBrief(int nUnused = 0);
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast);
  HRESULT OnTimer(UINT nTimerId);
  // The net-repair button of embed type 32 (not shown by any page here).
  virtual void UpdateNetRepairButton(bool bLoaded);

  // IVideoBriefWndCallback
  void OnBriefWndClick(BSTR bstrText) override;
  void OnBriefWndNoInterest() override {}

  // IExhibitionObject
  void ShowPage(BOOL bShow) override;
  void LeavePage() override;  // pop out
  BOOL IsPageCreated() override { return IsWebkitCreated(); }
  void GoBack() override;
  BOOL CanGoBack() override { return m_history.CanBack(); }
  void YieldBreak() override;
  void ResumeBreak() override { m_history.YieldResume(); }
  void ClearHistory() override;  // reset
  void RefreshPage() override { Refresh(); }
  void SetPageMargin(RECT rcMargin) override;

  void SetStag(const CString& strStag) { m_strStag = strStag; }
  // The frame element the wrapper hands over (a reference is taken).
  void AttachFrameElement(IPwFrame* pFrame) {
    if (m_pFrame.Get() == pFrame) return;
    m_pFrame.Exchange(pFrame);
    m_bAttached = pFrame ? TRUE : FALSE;
  }
  const CBrowserUrlHistory& History() const { return m_history; }

 protected:
  CComPtr<IVideoBriefWnd> m_pVideoBriefWnd;
  CRkTimerCallbackPtr<CMivoBaseBrowser> m_spTimerCallback;
  CPwMessageListenerPtr<CMivoBaseBrowser> m_spMessageListener;
  CComPtr<IPwMessageSupporter> m_spBaseMsgSupporter;
  CBrowserUrlHistory m_history;
  CString m_strStag;
};
