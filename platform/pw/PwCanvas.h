#pragma once
// The canvas that custom drawing paints on, and the text drawing object.
// Nothing paints here: each canvas records what was drawn on it, in order,
// so that the drawing can be inspected.
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "pw/PwKinds.h"
#include "pw/PwObjects.h"

struct IPwCanvas : IDispatch {
  // Fills the rectangle with the brush's colour at nAlpha (0..255).
  STDMETHOD(FillRectangle)(IPwColorBrush* pBrush, const RECT* pRect, LONG nAlpha) = 0;
  // Draws one line of text into the rectangle.
  STDMETHOD(DrawTextRect)(LPCWSTR pszText, IPwFont* pFont, DWORD argb, LONG nOption, const RECT* pRect) = 0;
};
LX_DECLARE_IID(IPwCanvas, "{5D1F7C2A-8E34-4B6B-9A0D-3C7E21F4B8D6}");

// A text with its font, colour and one text option, drawn onto a canvas.
struct IPwTextObject : IDispatch {
  STDMETHOD(SetFont)(IPwFont* pFont) = 0;
  STDMETHOD(SetColor)(DWORD argb) = 0;
  STDMETHOD(SetText)(LPCWSTR pszText) = 0;
  STDMETHOD(SetTextOption)(LONG nOption) = 0;
  STDMETHOD(Draw)(IPwCanvas* pCanvas, const RECT* pRect) = 0;
};
LX_DECLARE_IID(IPwTextObject, "{A7C3E915-2B64-4F0E-8D51-6E9B04C2F37A}");

namespace lx::plat {

struct PwCanvasDraw {
  enum Kind { Fill, Text } kind = Fill;
  RECT rc{};
  DWORD argb = 0;
  LONG nAlpha = 255;          // Fill
  std::wstring strText;       // Text
  std::wstring strFace;       // Text: the font's face, size and weight
  double dFontSize = 0;
  LONG nWeight = 0;
  LONG nOption = 0;
};

// A new, empty canvas (one reference).
CComPtr<IPwCanvas> PwCreateCanvas();
// What was drawn on a canvas of this framework, in order; empty for any
// other object.
std::vector<PwCanvasDraw> PwCanvasDraws(IPwCanvas* pCanvas);
// The last custom drawing of row nIndex of a list view: every custom draw
// of a row paints it afresh. Empty for a row never custom-drawn.
std::vector<PwCanvasDraw> PwListRowDraws(IPwListView* pList, LONG nIndex);

}  // namespace lx::plat
