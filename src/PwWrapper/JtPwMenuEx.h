#pragma once
// CJtPwMenuEx: builds a pop-up menu element and runs it.
#include "com/ComPtr.h"
#include "win/Windows.h"
#include "UtilPw.h"
#include "UtilPwSlot.h"

class CJtPwMenuEx {
 public:
  CJtPwMenuEx() = default;
  ~CJtPwMenuEx();
  CJtPwMenuEx(const CJtPwMenuEx&) = delete;
  CJtPwMenuEx& operator=(const CJtPwMenuEx&) = delete;

  // Refused (false) when the menu exists already.
  bool Create(IPwElement* pParent);
  // An item named szId showing szText (szId when empty).
  void AppendItem(LPCWSTR szId, LPCWSTR szText, LPCWSTR szIcon, BOOL bEnabled, LONG nState, CJtPwMenuEx* pSubMenu);
  void AppendSeparator();
  void SetMenuMetric(LONG nValue);
  // Subscribes the listener to the menu's event nCode (a pick raises it with
  // the item's "name"); the menu's answer, 0 without a menu.
  HRESULT SetMenuTarget(IPwEventListener* pListener, LONG nCode);
  bool TrackPopup(LONG nFlags, LONG x, LONG y);

 private:
  lx_meta::TComSlot<IPwMenuEx> m_pMenuEx;
};
