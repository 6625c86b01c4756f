#pragma once
// Makers of the value objects and of the animation (inside of the framework).
#include "pw/PwObjects.h"

namespace lx::plat {
HRESULT PwMakeFont(REFIID iid, void** ppv);
HRESULT PwMakeColorBrush(REFIID iid, void** ppv);
HRESULT PwMakeImageBrush(REFIID iid, void** ppv);
HRESULT PwMakeAnimation(REFIID iid, void** ppv);
HRESULT PwMakeListView(REFIID iid, void** ppv);
HRESULT PwMakeWindow(REFIID iid, void** ppv);
HRESULT PwMakePopup(REFIID iid, void** ppv);
// A new value object of the framework (font, colour or image brush) with
// p's settings; null for null. False for any other object, a font with a
// face table (its records are the caller's) and a brush that was drawn.
bool PwCopyValueObject(IUnknown* p, CComPtr<IUnknown>& out);
template <typename I>
bool PwCopyValueObject(I* p, CComPtr<I>& out) {
  CComPtr<IUnknown> copy;
  out.Release();
  if (!PwCopyValueObject(static_cast<IUnknown*>(p), copy)) return false;
  if (copy) copy->QueryInterface(__uuidof(I), reinterpret_cast<void**>(&out.p));
  return !copy == !out;
}
void PwResetAnimations();
void PwResetWindows();
// Drops the layout observer and the repaint sink of a test or benchmark.
void PwResetLayoutHooks();
}  // namespace lx::plat
