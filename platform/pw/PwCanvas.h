#pragma once
// The canvas that custom drawing paints on, and the text drawing object.
// Every canvas records what was drawn on it, in order, so that the drawing
// can be inspected; a canvas of the paint message 901 also paints onto the
// window's picture, in device pixels relative to the element's top-left
// corner. List rows' canvases are recorded at custom-draw time and painted
// with the row (host-window device pixels).
#include <cairo.h>

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "glint32/Glint32.h"
#include "pw/PwKinds.h"
#include "pw/PwObjects.h"

struct IPwCanvas : IDispatch {
  // Fills the rectangle with the brush's colour at nAlpha (0..255).
  STDMETHOD(FillRectangle)(IPwColorBrush* pBrush, const RECT* pRect, LONG nAlpha) = 0;
  // Fills the rectangle with an RGB colour (0xRRGGBB: the top byte is not
  // read, the fill is opaque). The two values are the caller's.
  STDMETHOD(FillColorRect)(DWORD rgb, const RECT* pRect, LONG nValue1, LONG nValue2) = 0;
  // Draws one line of text into the rectangle.
  // nOption: alignment bits (1 centred, 2 right, 4 vertically centred, 8 bottom).
  STDMETHOD(DrawTextRect)(LPCWSTR pszText, IPwFont* pFont, DWORD argb, LONG nOption, const RECT* pRect) = 0;
  // 0: a software canvas (1 or more would be a Direct2D one).
  STDMETHOD_(LONG, GetRenderKind)() = 0;
  // The Direct2D objects of a Direct2D canvas: E_NOINTERFACE here.
  STDMETHOD(QueryNative)(REFIID iid, void** ppv) = 0;
  // The opacity the element is drawn with (its own alpha and its ancestors');
  // what the canvas draws is blended with it already.
  STDMETHOD_(float, GetOpacity)() = 0;
  // Draws a texture's pixels into the rectangle at nAlpha (0..255); a texture
  // in mode 4 gives the part of it that is drawn. The two values are the
  // caller's.
  STDMETHOD(DrawTexture)(const RECT* pRect, HGLTEXTURE hTexture, LONG nAlpha, LONG nValue1, LONG nValue2) = 0;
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
LX_DECLARE_IID(IPwTextObject, "{69AD07EA-62E0-4E59-BC30-2DA4A934A1E5}");

namespace lx::plat {

class CPwNode;

struct PwCanvasDraw {
  enum Kind { Fill, Text, Texture, Picture } kind = Fill;
  RECT rc{};
  DWORD argb = 0;
  LONG nAlpha = 255;          // Fill
  std::wstring strText;       // Text
  std::wstring strFace;       // Text: the font's face, size and weight
  double dFontSize = 0;
  LONG nWeight = 0;
  LONG nOption = 0;
  LONG nValues[2] = {0, 0};   // Texture, and a Fill by colour: the caller's two values
  DWORD dwFilter = 0;         // Texture: its filter when drawn
  std::wstring strPicture;    // Picture: the image object's path (rc.left, rc.top: where)
};

// A new, empty canvas (one reference): it records only.
CComPtr<IPwCanvas> PwCreateCanvas();
// A canvas that also paints on cr (borrowed until PwEndPaintCanvas), its
// coordinates starting at origin (cr's units), drawing with fOpacity.
CComPtr<IPwCanvas> PwCreatePaintCanvas(cairo_t* cr, POINT origin, float fOpacity, bool bGrey);
// The paint is over: the canvas records on and paints no more.
void PwEndPaintCanvas(IPwCanvas* pCanvas);
// Paints what was recorded on a canvas onto cr, moved by offset.
void PwReplayCanvas(IPwCanvas* pCanvas, cairo_t* cr, POINT offset, double dAlpha);
// An image object's picture drawn on a paint canvas at (x, y), its natural
// size; a source rectangle draws only that part. False when pTarget is not a
// canvas that paints.
bool PwCanvasDrawPicture(IUnknown* pTarget, const std::wstring& path, LONG x, LONG y, const RECT* pSource, bool bDisabled);
// The whole picture stretched into rcDest (layout units, like x and y
// above), greyed when disabled; recorded as a Picture draw with rcDest.
bool PwCanvasDrawPictureInRect(IUnknown* pTarget, const std::wstring& path, const RECT& rcDest, bool bDisabled);
// What was drawn on a canvas of this framework, in order; empty for any
// other object.
std::vector<PwCanvasDraw> PwCanvasDraws(IPwCanvas* pCanvas);
// The last custom drawing of row nIndex of a list view: every custom draw
// of a row paints it afresh. Empty for a row never custom-drawn.
std::vector<PwCanvasDraw> PwListRowDraws(IPwListView* pList, LONG nIndex);
// The last custom drawing of a list row element, and where the row stood
// (host-window device pixels) when it was drawn; null for other elements.
CComPtr<IPwCanvas> PwRowCanvasOf(CPwNode* pRow, POINT* pDrawnAt);

}  // namespace lx::plat
