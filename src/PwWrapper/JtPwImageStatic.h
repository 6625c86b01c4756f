#pragma once
// CJtPwImageStatic: an image static of a layout, bound by name. Never
// destroys the element.
#include "com/ComPtr.h"
#include "win/Windows.h"
#include "UtilPw.h"
#include "UtilPwSlot.h"

class CJtPwImageStatic {
 public:
  CJtPwImageStatic() = default;
  ~CJtPwImageStatic() { m_pImage.MarkReleased(); }
  CJtPwImageStatic(const CJtPwImageStatic&) = delete;
  CJtPwImageStatic& operator=(const CJtPwImageStatic&) = delete;

  bool Attach(IPwElement* pParent, LPCWSTR szName);
  void Detach() { m_pImage.Release(); }
  bool Show(int nCmd);
  // A resource or file path.
  void SetImage(LPCWSTR szPath);

  IPwImageStatic* GetImageStatic() const { return m_pImage.Get(); }

 private:
  lx_meta::TComSlot<IPwImageStatic> m_pImage;
};
