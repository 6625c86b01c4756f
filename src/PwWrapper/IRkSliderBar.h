#pragma once
// The plug-in's own slider element (CRkSliderBar): a track with a buffered
// and a played part, a thumb, highlighted segments with their gaps and dot
// buttons, drawn from seven textures named in its property record at
// creation. Getters answer E_POINTER for a null out pointer.
#include "pw/Pw.h"

struct IRkSliderBar : IPwControl {
  STDMETHOD(GetProgress)(LONG* pnValue) = 0;
  // The same value again changes nothing; during a drag the thumb stays.
  STDMETHOD(SetProgress)(LONG nValue) = 0;
  STDMETHOD(GetBufferProgress)(LONG* pnValue) = 0;
  STDMETHOD(SetBufferProgress)(LONG nValue) = 0;
  STDMETHOD(GetTotalProgress)(LONG* pnValue) = 0;
  STDMETHOD(SetTotalProgress)(LONG nValue) = 0;
  // On: a drag cannot take the progress past the buffered progress.
  STDMETHOD(GetBufferBoundary)(BOOL* pbOn) = 0;
  STDMETHOD(SetBufferBoundary)(BOOL bOn) = 0;
  // Takes a value and does nothing with it.
  STDMETHOD(SetReserved)(LONG nValue) = 0;
  // Reloads the track and thumb textures from the keys that Create reads.
  STDMETHOD(SetTextures)(IRkData* pTextures) = 0;
  STDMETHOD(GetShowSegments)(BOOL* pbShow) = 0;
  STDMETHOD(SetShowSegments)(BOOL bShow) = 0;
  // The bar's insets in the order the control windows' styles give them:
  // the second is the bar's top inset, the fourth its bottom inset.
  STDMETHOD(SetBarInsets)(LONG n1, LONG n2, LONG n3, LONG n4) = 0;
  // Clamps the caller's values to the total, then keeps the pair unless it
  // meets a stored one.
  STDMETHOD(AddSegment)(int* pnStart, int* pnEnd) = 0;
  STDMETHOD(ClearSegments)() = 0;
  // These two answer 1 or 0 (not a result code).
  STDMETHOD(IsCursorOnBar)() = 0;
  STDMETHOD(AddDotButton)(int* pnPos) = 0;
  STDMETHOD(ClearDotButtons)() = 0;
  STDMETHOD(IsDotButtonHovered)() = 0;
  // Hover of the dots from the cursor's position now.
  STDMETHOD(RefreshDotHover)() = 0;
};
LX_DECLARE_IID(IRkSliderBar, "{8B1C5FA3-4255-4857-8B3C-3C6B4445DC6F}");

inline constexpr CLSID CLSID_RkSliderBar = lx::com::MakeGuid("{E1E1BAE8-1B71-4500-91CD-8BD0E62C7277}");
