#pragma once
// CJtPwWindowContainer: an element of the plug-in's own that carries a
// native child window (a browser or player surface). The window follows the
// element: it is moved over the element's rectangle whenever the element
// moves or changes size, and shown or hidden with it. Every other operation
// goes to the plain control element it aggregates.
#include "PwCustomControl.h"

struct IPwWindowContainer : IPwControl {
  STDMETHOD(SetHostedWindow)(HWND hWnd) = 0;
  STDMETHOD(UpdateHostedWindowPos)() = 0;
  // The frame template's measuring: the inner element's, no DPI handling.
  STDMETHOD(OnCalcSize)(LONG cx, LONG cy, SIZE* pSize) = 0;
};
LX_DECLARE_IID(IPwWindowContainer, "{836711C0-D018-481F-9EE4-9FFA99E6EE53}");

// The class id by which the framework creates it.
inline constexpr CLSID CLSID_JtPwWindowContainer = lx::com::MakeGuid("{7F9AF3AE-D104-4DC7-B6B5-C1FFD4E9F259}");

class CJtPwWindowContainer : public TPwCustomControl<CJtPwWindowContainer, IPwWindowContainer> {
  using Base = TPwCustomControl<CJtPwWindowContainer, IPwWindowContainer>;

 public:
  // Its entry in the module's object map (made while the module loads;
  // answers whether the class is registered).
  static bool RegisterClass();

  // Keeps the handle (an earlier window is left where it is) and places it.
  HRESULT SetHostedWindow(HWND hWnd) override;
  HRESULT UpdateHostedWindowPos() override;

  // S_OK when the parent is a frame that reports a host window (or cannot
  // say); E_POINTER without a parent, for a parent that is no frame or one
  // that is not under a window.
  HRESULT Create(IPwElement* pParent, IRkData* pProps) override;
  // Forgets the hosted window first; the window itself is left alone.
  HRESULT Teardown() override;
  // Position, size and visibility changes of its own frame move, show or
  // hide the hosted window; everything else is the inner element's.
  HRESULT OnMessage(IPwFrame* pSender, tagBaseArg* pArg, BOOL* pbHandled, LRESULT* plResult,
                    LONG_PTR lReserved) override;

 private:
  void PlaceHostedWindow();
  void ShowHostedWindow(bool bShow);

  HWND m_hHostedWnd = nullptr;
};
