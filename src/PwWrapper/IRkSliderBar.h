#pragma once
// The plug-in's own slider element (made with the custom controls): a
// control with a play position, a buffered position and a range, drawn
// from seven textures named in its property record at creation.
#include "pw/Pw.h"

struct IRkSliderBar : IPwControl {
  STDMETHOD(SetProgress)(LONG nValue) = 0;
  STDMETHOD(SetBufferProgress)(LONG nValue) = 0;
  STDMETHOD(SetTotalProgress)(LONG nValue) = 0;
  // The bar's insets in the order the control windows' styles give them.
  STDMETHOD(SetBarInsets)(LONG n1, LONG n2, LONG n3, LONG n4) = 0;
};
LX_DECLARE_IID(IRkSliderBar, "{8B1C5FA3-4255-4857-8B3C-3C6B4445DC6F}");

inline constexpr CLSID CLSID_RkSliderBar = lx::com::MakeGuid("{E1E1BAE8-1B71-4500-91CD-8BD0E62C7277}");
