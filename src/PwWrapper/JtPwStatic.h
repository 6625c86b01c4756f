#pragma once
// CJtPwStatic: a text static of a layout, bound by name. Never destroys the
// element; destruction and Detach only let it go.
#include "com/ComPtr.h"
#include "win/Windows.h"
#include "UtilPw.h"
#include "UtilPwSlot.h"

class CJtPwStatic {
 public:
  CJtPwStatic() = default;
  ~CJtPwStatic() { m_pStatic.MarkReleased(); }
  CJtPwStatic(const CJtPwStatic&) = delete;
  CJtPwStatic& operator=(const CJtPwStatic&) = delete;

  bool Attach(IPwElement* pParent, LPCWSTR szName);
  void Detach() { m_pStatic.Release(); }
  bool Show(int nCmd);

  void SetText(LPCWSTR szText);
  void SetTextColor(DWORD argb);
  void SetHidden(BOOL bHidden);
  void SetPos(int x, int y);
  void SetSize(int cx, int cy);
  void SetMargin(const RECT* pMargin);
  void GetPos(POINT* pPos) const;
  void GetSize(SIZE* pSize) const;

  IPwStatic* GetStatic() const { return m_pStatic.Get(); }

 private:
  lx_meta::TComSlot<IPwStatic> m_pStatic;
};
