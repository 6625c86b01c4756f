#pragma once
// Numbered settings of elements and objects. A setting that the callers know
// only by its number is stored under that number (SetSlot/GetSlot of the
// element or object) as one PwSlotValue. Numbers below 279 belong to the
// element, frame and control families and mean the same on every kind;
// numbers from 279 on belong to the kind's own interface, so 284 on a text
// and 284 on a picture are different settings. PwSlotCatalogue() lists every
// number in use; the layout pass honours the ones marked below.
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Guid.h"
#include "win/Windows.h"

struct PwSlotValue {
  enum Kind { None = 0, Int, Double, Pair, Rect, Color, Text, Object };
  Kind kind = None;
  LONG nValue = 0;      // Int
  double dValue = 0.0;  // Double
  SIZE pair{};          // Pair (cx, cy)
  RECT rect{};          // Rect
  DWORD color = 0;      // Color, ARGB
  std::wstring text;    // Text
  CComPtr<IUnknown> object;  // Object

  static PwSlotValue MakeInt(LONG v) { PwSlotValue s; s.kind = Int; s.nValue = v; return s; }
  static PwSlotValue MakeDouble(double v) { PwSlotValue s; s.kind = Double; s.dValue = v; return s; }
  static PwSlotValue MakePair(LONG a, LONG b) { PwSlotValue s; s.kind = Pair; s.pair = {a, b}; return s; }
  static PwSlotValue MakeRect(LONG l, LONG t, LONG r, LONG b) { PwSlotValue s; s.kind = Rect; s.rect = {l, t, r, b}; return s; }
  static PwSlotValue MakeColor(DWORD argb) { PwSlotValue s; s.kind = Color; s.color = argb; return s; }
  static PwSlotValue MakeText(const wchar_t* t) { PwSlotValue s; s.kind = Text; s.text = t ? t : L""; return s; }
  static PwSlotValue MakeObject(IUnknown* p) { PwSlotValue s; s.kind = Object; s.object = p; return s; }

  // The value as an integer: Int, Color, or a Double truncated; 0 otherwise.
  LONG AsInt() const {
    switch (kind) {
      case Int: return nValue;
      case Color: return static_cast<LONG>(color);
      case Double: return static_cast<LONG>(dValue);
      default: return 0;
    }
  }
  bool operator==(const PwSlotValue& o) const;
};

namespace PwSlot {
// Element family (every kind).
constexpr LONG FrameSlot94 = 94;
constexpr LONG AutoWidth = 97;          // 1: width from content (layout)
constexpr LONG AutoHeight = 99;         // 1: height from content (layout)
constexpr LONG FrameFlag124 = 124;
constexpr LONG MinSize = 135;           // cx, cy: the smallest size its content gives it (layout)
constexpr LONG RectSlot139 = 139;
constexpr LONG Inset = 139;             // l, t, r, b kept inside the edges (layout)
constexpr LONG ElementFlag143 = 143;
constexpr LONG RectSlot155 = 155;
constexpr LONG FrameSlot162 = 162;
constexpr LONG FrameSlot170 = 170;
constexpr LONG PropertyBracket172 = 172;  // 1 while the builder sets properties
constexpr LONG ElementFlag176 = 176;
constexpr LONG Flag182 = 182;
constexpr LONG ElementFlag184 = 184;
constexpr LONG FrameFlag188 = 188;
constexpr LONG FrameSlot198 = 198;
// Control family.
constexpr LONG StackOrientation = 250;  // stack panels: 0 vertical, 1 horizontal, 2 wrapped columns, 3 wrapped rows (layout)
constexpr LONG StackFillChild = 256;    // stack panels: index of the child taking the rest, -1 none (layout)
constexpr LONG ElementFlagSlot273 = 273;
// Grid panel: arrays of records {"sizeMode" 0 pixels or 1 a share, "height" or "width"} (layout).
constexpr LONG GridRows = 262;
constexpr LONG GridColumns = 264;
// Window (IPwWindow).
constexpr LONG WindowFlag301 = 301;
constexpr LONG WindowCentreOnOwner = 303;  // 1: shown in the middle of its owner's top-level window
// Text static (IPwStatic).
constexpr LONG StaticText282 = 282;     // text colour, also named SetTextColor
constexpr LONG StaticInt284 = 284;
constexpr LONG StaticLines = 288;       // number of text lines (layout)
constexpr LONG StaticLineWidth = 290;   // width for the text's lines (layout)
constexpr LONG StaticInt292 = 292;
constexpr LONG StaticFlag296 = 296;
constexpr LONG StaticFlag298 = 298;
constexpr LONG StaticEllipsis = 298;  // 1: a cut text ends with "…"
constexpr LONG StaticFlag308 = 308;
// Image static (IPwImageStatic).
constexpr LONG ImageInt284 = 284;
constexpr LONG ImageFlag294 = 294;
constexpr LONG ImageDouble296 = 296;
// GIF animation.
constexpr LONG GifInt282 = 282;
constexpr LONG GifInt284 = 284;
// Button.
constexpr LONG ButtonCheckedToolTip = 290;  // the hover text while checked
constexpr LONG ButtonInt294 = 294;
constexpr LONG ButtonPair298 = 298;
constexpr LONG ButtonPair300 = 300;
constexpr LONG ButtonImage304 = 304;
constexpr LONG ButtonInt320 = 320;
constexpr LONG ButtonInt322 = 322;
constexpr LONG ButtonInt324 = 324;
constexpr LONG ButtonRect348 = 348;
constexpr LONG ButtonInt350 = 350;
// Scroll view.
constexpr LONG ScrollViewFlag298 = 298;
constexpr LONG ScrollViewPair304 = 304;
// Font object.
constexpr LONG FontDouble59 = 59;
constexpr LONG FontInt61 = 61;
constexpr LONG FontFlag79 = 79;
// Colour brush.
constexpr LONG BrushColor64 = 64;
constexpr LONG BrushSlot68 = 68;
constexpr LONG BrushSlot74 = 74;
constexpr LONG BrushSlot76 = 76;
constexpr LONG BrushSlot78 = 78;
constexpr LONG BrushSlot80 = 80;
}  // namespace PwSlot

namespace lx::plat {
struct PwSlotInfo {
  LONG nSlot;
  const wchar_t* family;  // "element", "control", "static", "image", "gif", "button", "scrollview", "window", "font", "brush"
  const wchar_t* name;    // the setter's name as the callers write it
  PwSlotValue::Kind kind;
  bool bLayout;           // the layout pass reads it
};
const std::vector<PwSlotInfo>& PwSlotCatalogue();
// The entry for a number in a family (own families fall back to
// "element"/"control" for numbers below 279); nullptr when not catalogued.
const PwSlotInfo* FindPwSlot(const wchar_t* family, LONG nSlot);
}  // namespace lx::plat
