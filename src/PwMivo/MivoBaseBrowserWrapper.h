/*
 * Declares the events a page receives and the class that owns a browser, listens to it and acts as
 * an exhibition object on its behalf. A page picks the engine in the constructor, sets its
 * callback, creates the browser and then opens URLs. Events that arrive while no callback is set
 * are dropped, so SetCallback belongs before CreateWebkit.
 */
#pragma once
// MivoBaseBrowserWrapper: one browser of the engine chosen at construction
// (the webkit or the WebView2 base browser), so that a page embeds a browser
// without knowing which engine renders it. Page calls go to the held
// browser; its events come back to the page with the engine flag first.
#include <memory>

#include "PwMivo/MivoBaseBrowser.h"
#include "PwMivo/MivoBaseBrowserWebview2.h"

class IMivoBaseBrowserWrapperCallback {
 public:
  // bWebView2 has the same value in every event of one wrapper, so a page holding a wrapper of
  // each engine can tell them apart by it.
  virtual long OnJsInvoke(bool bWebView2, BSTR bsName, DISPPARAMS* pParams, VARIANT* pResult, BOOL* pbHandled) = 0;
  virtual void OnBeforeNavigate(bool bWebView2, IRkData* pData) = 0;
  virtual void OnDocumentComplete(bool bWebView2, IRkData* pData) = 0;
  virtual void OnNavigateComplete(bool bWebView2, IRkData* pData) = 0;
  virtual void OnNavigateError(bool bWebView2, IRkData* pData, BOOL* pbHandled) = 0;
  // pbHandled is passed on just as the browser gave it, whereas the one in OnNavigateError is
  // never null.
  virtual void OnNewWindow(bool bWebView2, IRkData* pData, BOOL* pbHandled) = 0;

 protected:
  // Protected and non-virtual, so a page cannot be deleted through this interface; the wrapper
  // only borrows it.
  ~IMivoBaseBrowserWrapperCallback() = default;
};

// Both engine callbacks are bases, and a single override of each event serves the two, since their
// signatures match.
class MivoBaseBrowserWrapper final : public IWebkitCallBack,
                               public IWebkit3CallBack,
                               public IVideoBriefWndCallback,
                               public IExhibitionObject {
 public:
  explicit MivoBaseBrowserWrapper(bool bWebView2);
  ~MivoBaseBrowserWrapper();
  // The browser holds a pointer to this object, and a copy would share the browser and destroy it
  // in its own destructor while the first wrapper still used it.
  MivoBaseBrowserWrapper(const MivoBaseBrowserWrapper&) = delete;
  MivoBaseBrowserWrapper& operator=(const MivoBaseBrowserWrapper&) = delete;

  BOOL CreateWebkit();
  void Destroy();
  IPwFrame* GetFrame() const;
  BOOL HasFrame() const;
  BOOL IsHidden() const;
  BOOL IsShown() const;
  SIZE GetSize() const;
  void GetFrameRect(RECT* pRect) const;
  void GetFrameBounds(RECT* pRect) const;
  BOOL IsWebElementCreated() const;
  void OpenUrl(BSTR bsUrl);
  BOOL ShowWindow(int nCmdShow);
  void SetWebElementHidden(BOOL bHidden);
  void SetPageHidden(BOOL bHidden);
  void CloseVideoBrief();
  // Not owned: the page must outlive the wrapper's use of it or pass null first.
  void SetCallback(IMivoBaseBrowserWrapperCallback* pCallback) { m_pCallback = pCallback; }
  void AttachFrame(CComPtr<IPwFrame> spFrame);
  void SetStag(const CString& strStag);
  void SetBlendNone(bool bBlendNone);
  // The setters named for an engine do nothing on the other one, so a page may call both of a pair
  // without asking which engine it has.
  void SetWebkitEmbedType(int nType);
  void SetWebview2EmbedType(int nType);
  void SetWebkitPageStyle(int nStyle);
  void SetWebview2PageStyle(int nStyle);
  void RegisterJsMethods(LPCWSTR* ppNames, int nCount);
  void SetTimeOutDetection(BOOL bOn);
  void SetWebview2VisualTimer(BOOL bOn);

  bool IsWebView2() const { return m_bWebView2; }
  // The trust of the page the held browser shows (no browser: none).
  bool IsPageTrusted() const;
  // One of these two getters returns null, depending on the engine. The pointer is borrowed and
  // ends with the wrapper.
  CMivoBaseBrowser* GetWebkitBrowser() const { return m_spWebkit.get(); }
  CMivoBaseBrowserWebview2* GetWebview2Browser() const { return m_spWebview2.get(); }

  // IWebkitCallBack and IWebkit3CallBack: the page's six events.
  void OnBeforeNavigate(IRkData* pData) override;
  void OnDocumentComplete(IRkData* pData) override;
  void OnNavigateComplete(IRkData* pData) override;
  void OnNavigateError(IRkData* pData, int* pnHandled) override;
  void OnNewWindow(IRkData* pData, BOOL* pbHandled) override;
  long OnJSInvoke(BSTR bsName, DISPPARAMS* pParams, VARIANT* pResult, BOOL* pbHandled) override;

  // IVideoBriefWndCallback
  void OnBriefWndClick(BSTR bstrText) override;
  void OnBriefWndNoInterest() override {}

  // IExhibitionObject
  void SetExhibitionVisible(BOOL bShow) override;
  void LeavePage() override;
  BOOL IsPageCreated() override;
  void GoBack() override;
  BOOL CanGoBack() override;
  void YieldBreak() override;
  void ResumeBreak() override;
  void ClearHistory() override;
  void RefreshPage() override;
  void SetMargin(RECT rcMargin) override;

 private:
  CJtPwFrame* Frame() const;
  IExhibitionObject* Exhibition() const;

  // Set once and in step with the pointers below: true means m_spWebview2 is filled, false means
  // m_spWebkit is.
  bool m_bWebView2;
  std::shared_ptr<CMivoBaseBrowser> m_spWebkit;
  std::shared_ptr<CMivoBaseBrowserWebview2> m_spWebview2;
  IMivoBaseBrowserWrapperCallback* m_pCallback = nullptr;
};
