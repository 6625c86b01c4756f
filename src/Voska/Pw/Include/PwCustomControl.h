/*
 * Adds control operations, event support and a class-information interface on top of the frame
 * layer. The inner element is queried for IPwControl once, when it is set, and that pointer serves
 * the control operations; event support is asked of the inner element again on each call. Setting
 * the inner element and querying for interfaces both start at this layer and then go on to the
 * frame and element layers.
 */
#pragma once
// TPwCustomControl: the control layer of the plug-in's own element kinds.
// Control operations and event support are forwarded to the inner element
// (see PwCustomElement.h).
#include "PwCustomFrame.h"

#define LX_PWCUSTOM_CONTROL_FILE L"Voska/Pw/Include/PwCustomControl"
#define LX_PWCUSTOM_CONTROL_FWD(name, params, args) \
  LX_PWCUSTOM_FWD(this->m_spInnerControl.p, LX_PWCUSTOM_CONTROL_FILE, 44, name, params, args)
#define LX_PWCUSTOM_EVENT_FWD(line, name, params, args) \
  LX_PWCUSTOM_AUX_FWD(IPwEventSupporter, LX_PWCUSTOM_CONTROL_FILE, line, name, params, args)

template <typename Derived, typename IOwn = IPwControl>
class TPwCustomControl : public TPwCustomFrame<Derived, IOwn>, public IPwEventSupporter, public IProvideClassInfo {
  static_assert(std::is_base_of_v<IPwControl, IOwn>, "a custom control's interface derives from IPwControl");
  using Base = TPwCustomFrame<Derived, IOwn>;

 public:
  // IPwEventSupporter and IProvideClassInfo bring IUnknown operations that the overrides in Base
  // do not cover; without these the class would stay abstract.
  LX_PWCUSTOM_UNKNOWN_OPS(Base)

  HRESULT SetInnerElement(IPwElement* pInner) override {
    // Dropped before the query, so that a null pInner or one without IPwControl cannot leave calls
    // going to the previous element. In the latter case the element layer still has its inner
    // element, but the control operations, FindChild included, assert and answer E_FAIL.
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

  // IPwEventSupporter, answered by the inner element's.
  LX_PWCUSTOM_EVENT_FWD(48, AddEventListener, (LONG nEventId, IPwEventListener* pListener), (nEventId, pListener))
  LX_PWCUSTOM_EVENT_FWD(51, RemoveEventListener, (LONG nEventId, IPwEventListener* pListener), (nEventId, pListener))
  LX_PWCUSTOM_EVENT_FWD(53, AddNameEventListener, (LPCWSTR pszEventName, IPwEventListener* pListener),
                        (pszEventName, pListener))
  LX_PWCUSTOM_EVENT_FWD(55, RemoveNameEventListener, (LPCWSTR pszEventName, IPwEventListener* pListener),
                        (pszEventName, pListener))
  LX_PWCUSTOM_EVENT_FWD(57, RemoveAllEventListeners, (IPwEventListener* pListener), (pListener))
  LX_PWCUSTOM_EVENT_FWD(58, GetEventListenerCount, (LONG nEventId, LONG* pnCount), (nEventId, pnCount))
  LX_PWCUSTOM_EVENT_FWD(60, FireEvent, (LONG nEventId, IRkData* pData), (nEventId, pData))
  LX_PWCUSTOM_EVENT_FWD(61, FireNameEvent, (LPCWSTR pszEventName, IRkData* pData), (pszEventName, pData))

  // IProvideClassInfo: the module carries no type library, so there is no
  // class information to hand out.
  HRESULT GetClassInfo(ITypeInfo** ppTI) override {
    if (!ppTI) return E_POINTER;
    *ppTI = nullptr;
    return TYPE_E_LIBNOTREGISTERED;
  }

 protected:
  void* QueryChain(REFIID riid) override {
    // The result travels as void*, so each cast must end at the very interface asked for. No
    // reference is added here; QueryInterface in the element layer does that.
    if (riid == __uuidof(IPwControl)) return static_cast<IPwControl*>(static_cast<IOwn*>(this));
    if (riid == __uuidof(IPwEventSupporter)) return static_cast<IPwEventSupporter*>(this);
    if (riid == __uuidof(IProvideClassInfo)) return static_cast<IProvideClassInfo*>(this);
    return Base::QueryChain(riid);
  }

  CComPtr<IPwControl> m_spInnerControl;
};
