#pragma once
// The module's object map of its own element kinds: each entry makes its
// class creatable by class id through the element framework (and so by
// layouts), under the registrar's friendly name "<class> Object".
#include <string>

#include "com/Guid.h"
#include "pw/PwUtil.h"

namespace lx_meta::pw {

struct CustomClassEntry {
  CLSID clsid{};
  std::wstring strClassName;     // "CJtPwWindowContainer"
  std::wstring strFriendlyName;  // "CJtPwWindowContainer Object"
  lx::plat::PwClassFactory factory;
};

// Enters the class in the map and registers it with the framework; the
// framework's kind name is the class name without its "C".
bool RegisterCustomClass(REFCLSID clsid, const wchar_t* pszClassName, lx::plat::PwClassFactory factory);
// Takes the class out of the map and out of the framework.
void UnregisterCustomClass(REFCLSID clsid);

// A registration that lasts while the module is loaded: the framework must
// not keep a factory whose code is gone once the module unloads.
class CustomClassRegistration {
 public:
  CustomClassRegistration(REFCLSID clsid, const wchar_t* pszClassName, lx::plat::PwClassFactory factory)
      : m_clsid(clsid), m_bRegistered(RegisterCustomClass(clsid, pszClassName, std::move(factory))) {}
  ~CustomClassRegistration();
  CustomClassRegistration(const CustomClassRegistration&) = delete;
  CustomClassRegistration& operator=(const CustomClassRegistration&) = delete;
  bool IsRegistered() const { return m_bRegistered; }

 private:
  CLSID m_clsid;
  bool m_bRegistered;
};

// The entry of a class id; nullptr when the map has none.
const CustomClassEntry* FindCustomClass(REFCLSID clsid);

// Makes an object of one of the module's own classes directly (not through
// the framework). Asserts "FALSE" when ppv is null or the object cannot be
// made.
HRESULT CreateModuleObject(REFCLSID clsid, REFIID iid, void** ppv);

// A factory that makes the class with its inner element of kind InnerKind.
template <typename T>
HRESULT CreateCustomElement(REFCLSID innerKind, REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  T* p = T::CreateObject();
  HRESULT hr = p->CreateInnerElement(innerKind);
  if (SUCCEEDED(hr)) hr = p->QueryInterface(iid, ppv);
  p->Release();
  return hr;
}

}  // namespace lx_meta::pw

// One object-map entry, registered while the module loads.
#define LX_PWCUSTOM_OBJECT_ENTRY(clsid, Class, InnerKind)                                       \
  static const ::lx_meta::pw::CustomClassRegistration s_lxObjectEntry_##Class(                \
      clsid, L"" #Class, [](REFIID iid, void** ppv) {                                          \
        return ::lx_meta::pw::CreateCustomElement<Class>(InnerKind, iid, ppv);                  \
      })
