#pragma once
// WebkitBrowser3CloseBtn: a 16 x 16 pop-up beside the WebView2 page, 10
// pixels inside the top-right corner of its anchor, with normal, hover and
// pressed pictures; a click goes to the callback.
#include "com/ComPtr.h"
#include "PwWrapper/JtPwWindow.h"

class IWebkitBrowser3CloseBtnCallback;

class WebkitBrowser3CloseBtn : public CJtPwWindow {
 public:
  WebkitBrowser3CloseBtn() = default;
  ~WebkitBrowser3CloseBtn() override;

  virtual bool Create(HWND hOwner);
  void Destroy() override;
  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast) override;
  HRESULT OnTimer(UINT nTimerId) override;

  void SetCallback(IWebkitBrowser3CloseBtnCallback* pCallback) { m_pCallback = pCallback; }
  void SetAnchorElement(IPwElement* pAnchor);
  void UpdatePosition();
  void Hide();

 protected:
  // The mouse handlers OnMessage dispatches to; each answers 0.
  virtual HRESULT OnLButtonDown(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                                LRESULT* plResult, LONG_PTR lLast);
  virtual HRESULT OnLButtonUp(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                              LRESULT* plResult, LONG_PTR lLast);
  virtual HRESULT OnClick(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                          LRESULT* plResult, LONG_PTR lLast);
  virtual HRESULT OnMouseEnter(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                               LRESULT* plResult, LONG_PTR lLast);
  virtual HRESULT OnMouseLeave(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                               LRESULT* plResult, LONG_PTR lLast);

 private:
  void SetPicture(LPCWSTR szPath);

  CComPtr<IPwElement> m_pAnchor;
  IWebkitBrowser3CloseBtnCallback* m_pCallback = nullptr;
};
