/*
 * Wraps one image object: Load makes and measures it, Draw paints through it at a point, and
 * DrawInRect takes only the path from it and leaves the stretching to the canvas.
 */
#include "PwWrapper/SliderTexture.h"

#include "UtilPw.h"
#include "glint32/Glint32.h"
#include "pw/PwCanvas.h"

bool SliderTexture::Load(LPCWSTR szPath) {
  if (!m_spImage && !CreatePwObject<IPwImageBrush>(&m_spImage)) return false;
  // Zeroed before measuring, so a picture that cannot be measured reports 0 by 0 instead of the
  // previous picture's size, although Load still returns true.
  m_nWidth = 0;
  m_nHeight = 0;
  m_spImage->SetPath(szPath);
  CComQIPtr<IPwCalcSizeSupporter> spCalc(static_cast<IUnknown*>(m_spImage.p));
  if (spCalc) {
    SIZE size{};
    if (SUCCEEDED(spCalc->CalcSize(-1, -1, &size))) {
      m_nWidth = size.cx;
      m_nHeight = size.cy;
    }
  }
  return true;
}

bool SliderTexture::Draw(IUnknown* pTarget, const POINT& pt, const RECT* pSrc, LONG, BOOL bDisabled) {
  if (!m_spImage) return false;
  m_spImage->SetDisabled(bDisabled);
  if (pSrc) {
    CComQIPtr<IGlTextureSource> spSource(static_cast<IUnknown*>(m_spImage.p));
    HGLTEXTURE hTexture = nullptr;
    if (spSource && SUCCEEDED(spSource->GetTexture(&hTexture)) && hTexture) {
      SIZE size{};
      GetTextureSize(hTexture, &size);
      SetTextureMode(hTexture, 4, pSrc->left, pSrc->top, pSrc->right, pSrc->bottom);
    }
  }
  return SUCCEEDED(m_spImage->Draw(pTarget, pt.x, pt.y));
}

bool SliderTexture::DrawInRect(IUnknown* pTarget, const RECT& rcDest, BOOL bDisabled) {
  if (!m_spImage) return false;
  m_spImage->SetDisabled(bDisabled);
  // The canvas draws by path, so the disabled state is passed again below; a null path becomes an
  // empty string.
  CComBSTR bstrPath;
  m_spImage->GetPath(&bstrPath);
  lx::plat::PwCanvasDrawPictureInRect(pTarget, bstrPath.m_str ? bstrPath.m_str : L"", rcDest, bDisabled != FALSE);
  return true;
}
