#pragma once
// Texts drawn with pango over the project's fontconfig file
// (res/fonts/fonts.conf, or FONTCONFIG_FILE when the process set it), at 96
// dots per inch in layout units; the caller's cairo matrix scales to device
// pixels.
#include <cairo.h>

#include <string>
#include <string_view>

#include "win/Windows.h"

struct IPwFont;

namespace lx::plat {

class PwText;

// Alignment bits of a text: 1 centred, 2 right, 4 vertically centred, 8 bottom.
enum PwTextAlign : LONG { PwAlign_HCenter = 1, PwAlign_Right = 2, PwAlign_VCenter = 4, PwAlign_Bottom = 8 };

struct PwTextLook {
  std::wstring strFace;  // empty: the layouts' default face
  double dPoints = 9.0;
  LONG nWeight = 400;
  DWORD argb = 0xFF000000;
  LONG nAlign = 0;
  LONG nLines = 1;       // 0: as many as the box holds
  LONG nLineWidth = 0;   // width the lines wrap at, 0: the box's
  bool bEllipsis = false;  // a text cut at the box ends with "…"
};

// The face, size and weight of a font object (the defaults for null).
void PwApplyFont(IPwFont* pFont, PwTextLook* pLook);

// Draws text into box (user units of cr), cut at the box's edge.
void PwDrawText(cairo_t* cr, std::wstring_view text, const PwTextLook& look, const RECT& box);

// The size text takes when drawn with look's face, size and weight, in whole
// layout units: wrapped at cxLimit (> 0) into at most nMaxLines lines (0: no
// limit), one line when nMaxLines is 1 (its width then at most cxLimit).
SIZE PwMeasureTextLook(std::wstring_view text, const PwTextLook& look, LONG cxLimit, LONG nMaxLines);
// The same for a shared text: a text measured before is found by its block.
SIZE PwMeasureTextLook(const PwText& text, const PwTextLook& look, LONG cxLimit, LONG nMaxLines);

// Points FONTCONFIG_FILE at the project's file unless the process set it;
// runs once, before the first text is drawn. Answers the file in use.
const std::string& PwFontConfigFile();

}  // namespace lx::plat
