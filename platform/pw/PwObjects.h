#pragma once
// Value objects handed to elements (fonts, brushes) and animations.
#include <string>
#include <vector>

#include "pw/PwElement.h"

struct IPwFont : IDispatch {
  // Fonts need no parent; Create(null, null) is accepted and does nothing.
  STDMETHOD(Create)(IPwElement* pParent, IRkData* pProps) = 0;
  STDMETHOD(SetFaceName)(LPCWSTR pszFace) = 0;
  STDMETHOD(GetFaceName)(BSTR* pFace) = 0;
  STDMETHOD(SetFontSize)(double dSize) = 0;  // points; 9 by default
  STDMETHOD(GetFontSize)(double* pdSize) = 0;
  STDMETHOD(SetWeight)(LONG nWeight) = 0;  // 400 by default
  STDMETHOD(GetWeight)(LONG* pnWeight) = 0;
  // Per-code-page face choices: an array of records ("codePage", "facename", ...).
  STDMETHOD(SetFaceTable)(IRkArray* pTable) = 0;
  STDMETHOD(GetFaceTable)(IRkArray** ppTable) = 0;
  STDMETHOD(SetSlot)(LONG nSlot, const PwSlotValue& value) = 0;
  STDMETHOD(GetSlot)(LONG nSlot, PwSlotValue* pValue) = 0;
};
LX_DECLARE_IID(IPwFont, "{208308FE-CD22-4420-BF71-80396E326181}");

struct IPwColorBrush : IDispatch {
  STDMETHOD(SetColor)(DWORD argb) = 0;
  STDMETHOD(GetColor)(DWORD* pArgb) = 0;
  // Three integer properties (1: set to 1 by generated layouts, 0 by
  // plain backgrounds; 2 and 3: set to 2 by some lists).
  STDMETHOD(SetIntProp)(LONG nIndex, LONG nValue) = 0;  // nIndex 1..3
  STDMETHOD(GetIntProp)(LONG nIndex, LONG* pnValue) = 0;
  STDMETHOD(SetSlot)(LONG nSlot, const PwSlotValue& value) = 0;
  STDMETHOD(GetSlot)(LONG nSlot, PwSlotValue* pValue) = 0;
};
LX_DECLARE_IID(IPwColorBrush, "{02E0D433-A732-417B-9109-4054079CDD74}");

struct IPwImageBrush : IDispatch {
  STDMETHOD(SetPath)(LPCWSTR pszPicture) = 0;
  STDMETHOD(GetPath)(BSTR* pPicture) = 0;
  STDMETHOD(SetImageFlag)(LONG nFlag) = 0;
  STDMETHOD(GetImageFlag)(LONG* pnFlag) = 0;
  STDMETHOD(SetSlot)(LONG nSlot, const PwSlotValue& value) = 0;
  STDMETHOD(GetSlot)(LONG nSlot, PwSlotValue* pValue) = 0;
  // Drawn greyed while disabled.
  STDMETHOD(SetDisabled)(BOOL bDisabled) = 0;
  STDMETHOD(GetDisabled)(BOOL* pbDisabled) = 0;
  // Draws the picture onto a drawing target at (x, y): a paint canvas shows
  // it (the part a texture source rectangle gives); every draw is recorded.
  STDMETHOD(Draw)(IUnknown* pTarget, LONG x, LONG y) = 0;
};
LX_DECLARE_IID(IPwImageBrush, "{40C0A0B4-33E3-4091-AE36-918F9C09E350}");

namespace lx::plat {

struct PwImageDraw {
  std::wstring strPath;
  IUnknown* pTarget = nullptr;  // compared only, never called
  LONG x = 0, y = 0;
  BOOL bDisabled = FALSE;
};
// Every image-object draw since the last clear, in order.
std::vector<PwImageDraw> PwImageDraws();
void PwClearImageDraws();

}  // namespace lx::plat

// The end of an animation: OnEvent(animation, kind, element). Kinds: 2 the
// animation ended (an alpha fade or a slide alike), 3 stopped before its end.
// A sink that hears several animations tells them apart by the element or
// the animation object.
struct IPwAnimation;
struct IPwAnimationEvent : IDispatch {
  STDMETHOD(OnEvent)(IPwAnimation* pAnimation, LONG nKind, IPwElement* pElement) = 0;
};
LX_DECLARE_IID(IPwAnimationEvent, "{072E439E-A17B-4BEB-85A8-D3106B432FCB}");

enum PwAnimationKind : LONG { PwAnim_Alpha = 1, PwAnim_Rect = 2 };
constexpr LONG PwAnimEvent_End = 2;
constexpr LONG PwAnimEvent_Stopped = 3;

// The pace of an animation's way from its start value to its end value.
enum PwAnimationEasing : LONG { PwEase_Linear = 0, PwEase_In = 1 /* slow start, quadratic */ };
constexpr LONG PwAnimFrameMs = 16;  // one step of the UI loop's clock

// Steps on the UI loop's clock (every 16 ms, linear unless eased) from the
// start value to the end value over the duration; the element takes the end
// value at the end and the sink hears the end once.
struct IPwAnimation : IDispatch {
  STDMETHOD(SetTarget)(IPwElement* pElement) = 0;
  STDMETHOD(SetAlpha)(LONG nFrom, LONG nTo) = 0;  // an alpha animation
  // A rectangle animation in parent coordinates (position and size).
  STDMETHOD(SetRect)(const RECT* pFrom, const RECT* pTo) = 0;
  STDMETHOD(SetDuration)(LONG nMs) = 0;
  // The duration as a count of the clock's steps: nFrames x 16 ms.
  STDMETHOD(SetFrames)(LONG nFrames) = 0;
  STDMETHOD(SetEasing)(LONG nEasing) = 0;  // PwAnimationEasing
  STDMETHOD(SetEventSink)(IPwAnimationEvent* pSink) = 0;
  STDMETHOD(Start)() = 0;
  // Stops where it is; the sink hears PwAnimEvent_Stopped.
  STDMETHOD(Stop)() = 0;
  STDMETHOD(IsRunning)(BOOL* pbRunning) = 0;
  STDMETHOD(GetKind)(LONG* pnKind) = 0;
};
LX_DECLARE_IID(IPwAnimation, "{C1F3F914-6A39-46AF-9CAE-C3C8D7B9BCEE}");
