#pragma once
// CMivoBaseBrowserWebview2: the twin of CMivoBaseBrowser on the WebView2
// frame: the same history, exhibition operations and video brief window.
#include <memory>

#include "Include/ExhibitionObject.h"
#include "Include/WebkitBrowser3.h"
#include "PwMivo/BrowserUrlHistory.h"
#include "mivomain/VideoBriefWnd.h"

class CMivoBaseBrowserWebview2 : public CWebkitBrowser3, public IVideoBriefWndCallback, public IExhibitionObject {
 public:
  explicit CMivoBaseBrowserWebview2(IWebkit3CallBack* pCallBack);
  ~CMivoBaseBrowserWebview2() override;

  void Destroy() override;
  BOOL CreateWebkit() override;
  void OpenUrl(LPCWSTR szUrl) override;
  void Refresh() override;
  void InvokeElementOp297() override {}
  void OnCookieUpdate() override { Refresh(); }
  void OnPwEvent_OnBeforeNavigate(IRkData* pData) override;
  void OnPwEvent_OnNavigateComplete(IRkData* pData) override;
  void OnPwEvent_OnNavigateError(IRkData* pData) override;
  void OnPwEvent_OnCrash(IRkData* pData) override;
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast) override;
  HRESULT OnBriefTimer(UINT nTimerId);
  void CloseVideoBrief(int nUnused = 0);
  virtual void UpdateNetRepairButton(bool bLoaded);

  void OnBriefWndClick(BSTR bstrText) override;
  void OnBriefWndNoInterest() override {}

  void ShowPage(BOOL bShow) override;
  void LeavePage() override;
  BOOL IsPageCreated() override { return IsWebkitCreated(); }
  void GoBack() override;
  BOOL CanGoBack() override { return m_history.CanBack(); }
  void YieldBreak() override;
  void ResumeBreak() override { m_history.YieldResume(); }
  void ClearHistory() override;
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
  CRkTimerCallbackPtr<CMivoBaseBrowserWebview2> m_spBriefTimer;
  CPwMessageListenerPtr<CMivoBaseBrowserWebview2> m_spBriefListener;
  CComPtr<IPwMessageSupporter> m_spBriefSupporter;
  CBrowserUrlHistory m_history;
  CString m_strStag;
};
