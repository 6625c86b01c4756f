#pragma once
// The pop-up that shows one tab bubble: its name, its text and a close
// button, in a tool window owned by the host's main dialog. A click runs the
// bubble's jump address (not on the close button) and tells the owner the
// bubble is closed; the owner asks IsMouseOver before closing it by time.
#include "DynamicBubbleMgr/DynamicBubbleInfo.h"
#include "PwWrapper/JtPwButton.h"
#include "PwWrapper/JtPwStatic.h"
#include "PwWrapper/JtPwWindow.h"

class CDynamicBubbleWnd : public CJtPwWindow {
 public:
  enum Layout { SingleLine = 0, DoubleLine = 1 };

  explicit CDynamicBubbleWnd(IBubbleMgr* pBubbleMgr);
  ~CDynamicBubbleWnd() override;

  // Once; later calls do nothing.
  void Create(HWND hOwner, int nLayout);
  // The frame text of the text is set only for two lines.
  void SetBubbleData(const DynamicBubbleInfo& info, BOOL bTwoLines);
  // Shown only while the main dialog is the foreground window; hidden
  // otherwise. 1 without a window, else 0.
  int ShowBubbleWnd(BOOL bShow);
  // The bubble sits above (x, y), 5 scaled units to its right.
  void SetPos(int x, int y);
  BOOL IsMouseOver() const { return m_bMouseOver; }

  HRESULT OnMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult,
                    LONG_PTR lLast) override;
  void Detach(int nReserved = 0) override;

 private:
  HRESULT OnInfoMouseEnter(tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult);
  HRESULT OnInfoMouseLeave(tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult);
  HRESULT OnCloseClick(tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult);
  // Undoes what Create registered with the host and the elements.
  void _Unregister();

  CJtPwButton m_btnClose;
  CComPtr<IPwFrame> m_pClickArea;
  CJtPwStatic m_staticType;
  CJtPwStatic m_staticInfo;
  DynamicBubbleInfo m_bubbleData;
  // The messages of "bubble_info", and the close button's clicks: messages
  // reach each element of the pointer's chain, deepest first, so the close
  // button marks a click as its own before the window sees it.
  CPwMessageListenerHelper<CDynamicBubbleWnd> m_msgHelper;
  BOOL m_bClickOnClose = FALSE;
  HWND m_hRegistered = nullptr;
  IBubbleMgr* m_pBubbleMgr = nullptr;
  BOOL m_bMouseOver = FALSE;
};
