#pragma once
// CJtPwWindow: base of the plug-in's pop-up windows. Owns one window element,
// built from a generated layout or a layout file under an owner window, or
// found by name inside a parent; routes four messages and the close events of
// its own window to virtual handlers, lets a derived class veto closing, runs
// a modal loop and keeps timers.
#include <memory>

#include "com/ComPtr.h"
#include "win/Windows.h"
#include "UtilMsgEvt.h"
#include "UtilPw.h"
#include "UtilPwSlot.h"

namespace lx_meta::pw {
class UIElement;
}

class CJtPwWindow {
 public:
  CJtPwWindow();
  virtual ~CJtPwWindow();
  CJtPwWindow(const CJtPwWindow&) = delete;
  CJtPwWindow& operator=(const CJtPwWindow&) = delete;

  // A creation hook with one value; empty in the base.
  virtual void OnCreate(LONG_PTR) {}
  // Binds the window child called szName inside pParent.
  virtual bool Attach(IPwElement* pParent, LPCWSTR szName);
  // Tears the window element down and detaches.
  virtual void Destroy();
  // Closes the window (a close request the window may veto); ends a modal run.
  virtual void Close();
  // 0 hides, 4 shows without activating.
  virtual bool Show(int nCmd);
  // Routes messages 804, 805, 912 and 935 of the window itself.
  virtual HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                            LRESULT* plResult, LONG_PTR lLast);
  virtual HRESULT PreMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam,
                             LRESULT* plResult, LONG_PTR lLast);
  virtual HRESULT OnPostMessage(tagBaseArg* pMsg);
  virtual HRESULT OnMsg804(tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult);
  virtual HRESULT OnMsg805(tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult);
  virtual HRESULT OnMsg935(tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult);
  virtual HRESULT OnMsg912(tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult);
  // Event 256: keeps the window open when CanClose answers 0.
  virtual void OnCloseRequest(IRkData* pData);
  // Lets the window element go and undoes every registration on it.
  virtual void Detach(int nReserved = 0);
  // Listening, a step of its own after creating or attaching: the message
  // listener and the close events 256 and 257.
  virtual void BindListeners();
  virtual BOOL CanClose() { return TRUE; }
  virtual HRESULT OnTimer(UINT nTimerId);

  // hOwner: the native owner window (null: none).
  bool CreateByLayout(HWND hOwner, std::shared_ptr<lx_meta::pw::UIElement> layout);
  // Builds the layout under pParent; the owner is the parent's window.
  bool CreateByLayoutUnder(IPwElement* pParent, std::shared_ptr<lx_meta::pw::UIElement> layout);
  // szXml: a layout-file reference ("platformxtml:File.xml|Name").
  bool CreateByXml(HWND hOwner, LPCWSTR szXml);
  bool CreateByXmlUnder(IPwElement* pParent, LPCWSTR szXml);

  // Runs the pop-up's modal loop; its result, or E_FAIL when the window is
  // no pop-up or the run could not be held.
  LONG DoModal(LONG nArg);
  void SetTransparent(LONG nValue);
  void SetTitle(LPCWSTR szTitle);
  void GetRect(RECT* pRect) const;
  SIZE GetSize() const;
  void SetRect(const RECT* pRect);
  void SetSize(int cx, int cy);
  void GetWindowRect(RECT* pRect) const;
  BOOL IsVisible() const;
  void SetInterval(UINT nTimerId, UINT nMilliseconds);
  void KillTimer(UINT nTimerId);

  IPwWindow* GetWindow() const { return m_pWnd.Get(); }
  IPwElement* GetElement() const { return m_pWnd.Get(); }
  HWND GetHwnd() const { return m_hWnd; }
  HWND GetParentHwnd() const { return m_hWndParent; }

 protected:
  // Adds the window's own message listener to the window element, which
  // then routes the element's messages to OnMessage.
  void AddOwnMessageListener();

  CPwMessageListenerPtr<CJtPwWindow> m_msgListener;
  CPwEventListenerHelper<CJtPwWindow> m_eventHelper;
  lx_meta::TComSlot<IUnknown> m_pAux;
  CPwPostMessageCallbackPtr<CJtPwWindow> m_postCallback;
  lx_meta::TComSlot<IPwWindow> m_pWnd;
  HWND m_hWnd = nullptr;
  HWND m_hWndParent = nullptr;
  CRkTimerCallbackPtr<CJtPwWindow> m_timerCallback;

 private:
  // A fresh window element over the native owner window (null without one).
  static CComPtr<IPwWindow> MakeOwnerElement(HWND hOwner);
  void BindSinks();
  void InstallPostMessageCallback();
  void ApplyDirect2D();
  void OnWindowClosed(IRkData* pData);
  void TearDown();
};
