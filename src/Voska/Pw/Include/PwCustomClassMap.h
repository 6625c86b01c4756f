#pragma once
// The module's object map of its own element kinds: one entry per class with
// its instance creator, under the registrar's friendly name "<class> Object".
// The module exports no class object, so the framework does not create these
// classes by class id; an entry says so when its class is one the framework
// reaches by class id.
#include <string>

#include "com/Guid.h"
#include "pw/PwUtil.h"
#include "PwCustomElement.h"
#include "UtilPwAssert.h"

namespace lx_meta::pw {

struct CustomClassEntry {
  CLSID clsid{};
  std::wstring strClassName;     // "CJtPwWindowContainer"
  std::wstring strFriendlyName;  // "CJtPwWindowContainer Object"
  lx::plat::PwClassFactory factory;
  bool bByClassId = false;  // the framework creates it by class id
  // Told that the process attaches (true) or detaches (false). The entries
  // of the module's own classes (LX_PWCUSTOM_OBJECT_ENTRY*) have none.
  void (*pfnObjectMain)(bool bStarting) = nullptr;
};

// Enters the class in the map; with bByClassId also registers it with the
// framework, whose kind name is then the class name without its "C".
bool RegisterCustomClass(REFCLSID clsid, const wchar_t* pszClassName, lx::plat::PwClassFactory factory,
                         bool bByClassId = false, void (*pfnObjectMain)(bool bStarting) = nullptr);
// Takes the class out of the map (and out of the framework when it was there).
void UnregisterCustomClass(REFCLSID clsid);

// A registration that lasts while the module is loaded: the framework must
// not keep a factory whose code is gone once the module unloads.
class CustomClassRegistration {
 public:
  CustomClassRegistration(REFCLSID clsid, const wchar_t* pszClassName, lx::plat::PwClassFactory factory,
                          bool bByClassId = false)
      : m_clsid(clsid), m_bRegistered(RegisterCustomClass(clsid, pszClassName, std::move(factory), bByClassId)) {}
  ~CustomClassRegistration();
  CustomClassRegistration(const CustomClassRegistration&) = delete;
  CustomClassRegistration& operator=(const CustomClassRegistration&) = delete;
  bool IsRegistered() const { return m_bRegistered; }

 private:
  CLSID m_clsid;
  bool m_bRegistered;
};

// Tells every entry of the map that the process attaches or detaches (the
// module object does, when it is made and when it ends). Only the entries in
// the map at that moment are told: an entry registered by a static of a file
// initialised before the module object hears both; one initialised after it
// hears neither (it enters the map after the attach and leaves it before the
// detach); one registered at run time and still there at the end hears
// the detach only.
void ObjectMainCustomClasses(bool bStarting);

// The entry of a class id; nullptr when the map has none.
const CustomClassEntry* FindCustomClass(REFCLSID clsid);

// Makes an object of one of the module's own classes directly (not through
// the framework). Asserts "FALSE" when ppv is null or the object cannot be
// made.
HRESULT CreateModuleObject(REFCLSID clsid, REFIID iid, void** ppv);

// A factory that makes the class with its inner element of kind InnerKind.
// An object whose inner element cannot be made lives on without one: its
// forwarded operations answer E_FAIL.
template <typename T>
HRESULT CreateCustomElement(REFCLSID innerKind, REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  T* p = T::CreateObject();
  if (!p) return E_OUTOFMEMORY;
  if (FAILED(p->CreateInnerElement(innerKind)))
    LX_PW_ASSERT(L"FALSE", LX_PWCUSTOM_ELEMENT_FILE, LX_PWCUSTOM_ELEMENT_LINE);
  const HRESULT hr = p->QueryInterface(iid, ppv);
  p->Release();
  return hr;
}

}  // namespace lx_meta::pw

// One object-map entry, entered while the module loads.
#define LX_PWCUSTOM_OBJECT_ENTRY_EX(clsid, Class, InnerKind, bByClassId)                        \
  static const ::lx_meta::pw::CustomClassRegistration s_lxObjectEntry_##Class(                \
      clsid, L"" #Class,                                                                       \
      [](REFIID iid, void** ppv) { return ::lx_meta::pw::CreateCustomElement<Class>(InnerKind, iid, ppv); }, \
      bByClassId)
#define LX_PWCUSTOM_OBJECT_ENTRY(clsid, Class, InnerKind) LX_PWCUSTOM_OBJECT_ENTRY_EX(clsid, Class, InnerKind, false)
// An entry of a class the framework creates by class id (a layout's own kind).
#define LX_PWCUSTOM_OBJECT_ENTRY_BY_CLASS_ID(clsid, Class, InnerKind) \
  LX_PWCUSTOM_OBJECT_ENTRY_EX(clsid, Class, InnerKind, true)
