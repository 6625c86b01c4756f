#pragma once
// CJtPwButton: a button of a layout bound by name. Keeps Space and Enter from
// the button unless its owner allows them, and keeps the checked look in step
// with the face the button reports unless the owner manages it.
#include "com/ComPtr.h"
#include "win/Windows.h"
#include "UtilMsgEvt.h"
#include "UtilPw.h"
#include "UtilPwSlot.h"

class CJtPwButton {
 public:
  CJtPwButton();
  // A still-bound button is destroyed with the wrapper; owners that only
  // borrowed it call Detach first.
  virtual ~CJtPwButton();
  CJtPwButton(const CJtPwButton&) = delete;
  CJtPwButton& operator=(const CJtPwButton&) = delete;

  bool Attach(IPwElement* pParent, LPCWSTR szName, BOOL bAllowKeyPress = FALSE, BOOL bManualCheck = FALSE);
  // Lets the button go and leaves it in its layout.
  void Detach();
  // Destroys the element, keeping the pointer.
  void RemoveFromParent();
  // Holds pBtn as the button (the one held before is released) without the
  // key filter or the face handler; the owner listens to it itself.
  void SetButton(IPwButton* pBtn);

  void SetEnabled(BOOL bEnabled);
  void SetHidden(BOOL bHidden);
  bool Show(int nCmd);
  void SetChecked(BOOL bChecked);
  BOOL GetChecked() const;
  void SetText(LPCWSTR szText);
  void SetStyleName(LPCWSTR szStyle);
  void SetStateImages(LPCWSTR szNormal, LPCWSTR szHover, LPCWSTR szPressed);
  void SetBackgroundImage(LPCWSTR szPath);
  void GetBoundsRect(RECT* pRect) const;

  IPwButton* GetButton() const { return m_pBtn.Get(); }

 private:
  HRESULT OnKeyMessage(tagBaseArg* pMsg, BOOL* pbHandled, LONG_PTR lParam, LRESULT* plResult);
  void OnFaceEvent(IRkData* pData);

  CPwMessageListenerHelper<CJtPwButton> m_msgHelper;
  CPwEventListenerHelper<CJtPwButton> m_eventHelper;
  BOOL m_bAllowKeyPress = FALSE;
  BOOL m_bManualCheck = FALSE;
  int m_nReserved1 = 0;
  int m_nReserved2 = 0;
  lx_meta::TComSlot<IPwButton> m_pBtn;
};
