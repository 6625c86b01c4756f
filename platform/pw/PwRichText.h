#pragma once
// Text runs of a rich-text static (IPwRichStaticEx answers this interface
// too): runs follow one another on one line, each with its own colours,
// font, run style and cursor. The element's text is their concatenation, so
// it measures and draws as one text.
#include <string>

#include "pw/PwObjects.h"

struct PwTextRun {
  std::wstring text;
  DWORD normal = 0, hover = 0, pressed = 0;  // ARGB per state
  CComPtr<IPwFont> font;                     // null: the element's font
  std::wstring style, cursor;
};

struct IPwRichTextRuns : IUnknown {
  // Appends one run; the two last values pass through unchanged.
  STDMETHOD(AppendTextRun)(const PwTextRun& run, LONG a, LONG b) = 0;
  // Drops the runs and the text.
  STDMETHOD(ClearTextRuns)() = 0;
  STDMETHOD(GetTextRunCount)(LONG* pnCount) = 0;
  STDMETHOD(GetTextRun)(LONG nIndex, PwTextRun* pRun) = 0;
};
LX_DECLARE_IID(IPwRichTextRuns, "{EAA6BAD2-E7E2-467F-A3D8-7057B9C3738E}");
