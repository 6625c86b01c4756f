#pragma once
// CJtPwRichStatic: a rich-text static of a layout, bound by name, that shows
// one link. Never destroys the element.
#include "com/ComPtr.h"
#include "win/Windows.h"
#include "UtilPw.h"
#include "UtilPwSlot.h"

class CJtPwRichStatic {
 public:
  CJtPwRichStatic() = default;
  ~CJtPwRichStatic() { m_pRichStaticEx.MarkReleased(); }
  CJtPwRichStatic(const CJtPwRichStatic&) = delete;
  CJtPwRichStatic& operator=(const CJtPwRichStatic&) = delete;

  bool Attach(IPwElement* pParent, LPCWSTR szName);
  void Detach() { m_pRichStaticEx.Release(); }
  bool Show(int nCmd);
  // Replaces the content with one link run; the six integers are the
  // caller's layout values and pass through unchanged.
  void SetLinkText(LPCWSTR szText, int x, int y, int cx, int cy, int a, int b);

  IPwRichStaticEx* GetRichStatic() const { return m_pRichStaticEx.Get(); }

 private:
  lx_meta::TComSlot<IPwRichStaticEx> m_pRichStaticEx;
};
