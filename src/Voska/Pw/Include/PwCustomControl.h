#pragma once
// TPwCustomControl: the control layer of the plug-in's own element kinds.
// Control operations are forwarded to the inner element (see
// PwCustomElement.h); the size query runs the class's own measuring with
// DPI handling.
#include "PwCustomFrame.h"

#define LX_PWCUSTOM_CONTROL_FWD(name, params, args) \
  LX_PWCUSTOM_FWD(this->m_spInnerControl.p, L"Voska/Pw/Include/PwCustomControl", 44, name, params, args)

template <typename Derived, typename IOwn = IPwControl>
class TPwCustomControl : public TPwCustomFrame<Derived, IOwn> {
  static_assert(std::is_base_of_v<IPwControl, IOwn>, "a custom control's interface derives from IPwControl");
  using Base = TPwCustomFrame<Derived, IOwn>;

 public:
  HRESULT SetInnerElement(IPwElement* pInner) override {
    m_spInnerControl.Release();
    if (pInner) pInner->QueryInterface(__uuidof(IPwControl), reinterpret_cast<void**>(&m_spInnerControl));
    return Base::SetInnerElement(pInner);
  }

  // IPwControl (FindChild again, as this layer)
  LX_PWCUSTOM_CONTROL_FWD(FindChild, (LPCWSTR pszName, IPwElement** ppChild), (pszName, ppChild))
  LX_PWCUSTOM_CONTROL_FWD(SetFocus, (), ())
  LX_PWCUSTOM_CONTROL_FWD(GetFocused, (BOOL* pbFocused), (pbFocused))
  LX_PWCUSTOM_CONTROL_FWD(GetPart, (LONG nIndex, IPwElement** ppPart), (nIndex, ppPart))
  LX_PWCUSTOM_CONTROL_FWD(SetPartStyleName, (LONG nIndex, LPCWSTR pszStyle), (nIndex, pszStyle))

  // The size for cx x cy (-1: no limit). Under ignored scaling the limits
  // are taken in unscaled units; the class measures with scaling in force
  // and the size comes back scaled (and unscaled again when scaling is not
  // ignored).
  HRESULT Measure(LONG cx, LONG cy, SIZE* pSize) override {
    if (Util::Pw::DPI::IsScaleIgnore()) {
      if (cx != -1) Util::Pw::DPI::UnscaleLONG(&cx);
      if (cy != -1) Util::Pw::DPI::UnscaleLONG(&cy);
    }
    HRESULT hr;
    {
      CDPIScaleIgnoreResetHelper guard;
      hr = this->OnCalcSize(cx, cy, pSize);
    }
    if (pSize) {
      Util::Pw::DPI::ScaleSIZE(pSize);
      if (!Util::Pw::DPI::IsScaleIgnore()) Util::Pw::DPI::UnscaleSIZE(pSize);
    }
    return hr;
  }

 protected:
  void* QueryChain(REFIID riid) override {
    if (riid == __uuidof(IPwControl)) return static_cast<IPwControl*>(static_cast<IOwn*>(this));
    return Base::QueryChain(riid);
  }

  CComPtr<IPwControl> m_spInnerControl;
};
