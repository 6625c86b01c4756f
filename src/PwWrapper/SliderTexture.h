#pragma once
// SliderTexture: one texture of the slider element: an image object with
// its measured width and height.
#include "com/ComPtr.h"
#include "pw/Pw.h"

class SliderTexture {
 public:
  // Makes the image object when there is none, gives it the path and
  // measures the picture; true.
  bool Load(LPCWSTR szPath);
  bool IsLoaded() const { return m_spImage != nullptr; }
  // With a source rectangle the texture draws only that part (mode 4).
  // False without an image object.
  bool Draw(IUnknown* pTarget, const POINT& pt, const RECT* pSrc, LONG nIgnored, BOOL bDisabled);
  // The whole picture stretched into the destination. False without an
  // image object.
  bool DrawInRect(IUnknown* pTarget, const RECT& rcDest, BOOL bDisabled);

  LONG GetWidth() const { return m_nWidth; }
  LONG GetHeight() const { return m_nHeight; }
  IPwImageBrush* GetImage() const { return m_spImage; }

 private:
  CComPtr<IPwImageBrush> m_spImage;
  LONG m_nWidth = 0;
  LONG m_nHeight = 0;
};
