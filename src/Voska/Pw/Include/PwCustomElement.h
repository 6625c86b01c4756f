#pragma once
// TPwCustomElement: the element layer of the plug-in's own element kinds. A
// custom element aggregates a framework element (the inner element) and
// answers every framework operation by forwarding it there; a derived class
// overrides only what it needs. Without an inner element a forwarded
// operation asserts "FALSE" and answers E_FAIL.
//
// Layers: TPwCustomElement (IPwElement, event support) -> TPwCustomFrame
// (IPwFrame, message support and handling, measuring) -> TPwCustomControl
// (IPwControl, the size query with DPI handling). IOwn is the class's own
// interface, derived from the framework interface of its layer.
#include <new>
#include <type_traits>

#include "com/ComPtr.h"
#include "com/DllModule.h"
#include "basalt/RkDump.h"
#include "pw/Pw.h"
#include "UtilPwAssert.h"

#define LX_PWCUSTOM_FAIL(file, line)     \
  do {                                   \
    LX_PW_ASSERT(L"FALSE", file, line);  \
    return E_FAIL;                       \
  } while (0)

// One forwarded operation: the same call on p with the same arguments.
#define LX_PWCUSTOM_FWD(p, file, line, name, params, args) \
  HRESULT name params override {                           \
    if (!(p)) LX_PWCUSTOM_FAIL(file, line);                \
    return (p)->name args;                                 \
  }

#define LX_PWCUSTOM_ELEMENT_FILE L"Voska/Pw/Include/PwCustomElement"
#define LX_PWCUSTOM_ELEMENT_LINE 193
#define LX_PWCUSTOM_ELEM_FWD(name, params, args) \
  LX_PWCUSTOM_FWD(this->m_spInnerElement.p, LX_PWCUSTOM_ELEMENT_FILE, LX_PWCUSTOM_ELEMENT_LINE, name, params, args)
// One operation of an auxiliary interface T, asked of the inner element on
// every call.
#define LX_PWCUSTOM_AUX_FWD(T, file, line, name, params, args) \
  HRESULT name params override {                              \
    CComPtr<T> spAux = this->template InnerAux<T>();           \
    if (!spAux) LX_PWCUSTOM_FAIL(file, line);                  \
    return spAux->name args;                                   \
  }
// The IUnknown and IDispatch operations of a layer that brings in further
// IUnknown bases: all of them answer through the element layer.
#define LX_PWCUSTOM_UNKNOWN_OPS(Base)                                                                  \
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return Base::QueryInterface(riid, ppv); } \
  ULONG AddRef() override { return Base::AddRef(); }                                                   \
  ULONG Release() override { return Base::Release(); }                                                 \
  HRESULT GetTypeInfoCount(UINT* p) override { return Base::GetTypeInfoCount(p); }                    \
  HRESULT GetTypeInfo(UINT i, LCID l, ITypeInfo** pp) override { return Base::GetTypeInfo(i, l, pp); } \
  HRESULT GetIDsOfNames(REFIID r, LPWSTR* n, UINT c, LCID l, DISPID* d) override {                     \
    return Base::GetIDsOfNames(r, n, c, l, d);                                                         \
  }                                                                                                    \
  HRESULT Invoke(DISPID d, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* v, EXCEPINFO* e, UINT* a) \
      override {                                                                                       \
    return Base::Invoke(d, r, l, f, p, v, e, a);                                                       \
  }

template <typename Derived, typename IOwn>
class TPwCustomElement : public IOwn, public IRkDump {
  static_assert(std::is_base_of_v<IPwElement, IOwn>, "a custom element's interface derives from IPwElement");

 public:
  // Holds a lock of the module that stands while the element lives.
  TPwCustomElement() : m_pLockedModule(lx::com::DllModule::Instance()) {
    if (m_pLockedModule) m_pLockedModule->Lock();
  }
  TPwCustomElement(const TPwCustomElement&) = delete;
  TPwCustomElement& operator=(const TPwCustomElement&) = delete;

  // A new object of Derived holding one reference; null when memory runs out.
  static Derived* CreateObject() {
    auto* p = new (std::nothrow) Derived();
    if (p) p->AddRef();
    return p;
  }

  // Creates the inner element of kind clsid and makes this object its outer
  // element, so that the framework answers this object for it.
  HRESULT CreateInnerElement(REFCLSID clsid) {
    CComPtr<IPwElement> spInner;
    HRESULT hr = Util::Pw::CreateObject(clsid, __uuidof(IPwElement), &spInner);
    if (FAILED(hr)) return hr;
    if (!spInner) return E_FAIL;
    return SetInnerElement(spInner);
  }
  // Aggregates pInner (null drops the inner element).
  virtual HRESULT SetInnerElement(IPwElement* pInner) {
    if (m_spInnerElement && m_spInnerElement.p != pInner) {
      CComPtr<IPwElement> spOuter;
      m_spInnerElement->GetOuterElement(&spOuter);
      if (spOuter.IsEqualObject(static_cast<IOwn*>(this))) m_spInnerElement->SetOuterElement(nullptr);
    }
    m_spInnerElement = pInner;
    if (pInner) pInner->SetOuterElement(static_cast<IOwn*>(this));
    return S_OK;
  }
  IPwElement* GetInnerElement() const { return m_spInnerElement; }
  // Places the inner element under pParent and answers S_OK whatever it
  // answered (the classes whose Create is not a plain forward).
  HRESULT CreateInnerAlwaysOk(IPwElement* pParent, IRkData* pProps) {
    if (!m_spInnerElement) {
      LX_PW_ASSERT(L"FALSE", LX_PWCUSTOM_ELEMENT_FILE, LX_PWCUSTOM_ELEMENT_LINE);
      return S_OK;
    }
    m_spInnerElement->Create(pParent, pProps);
    return S_OK;
  }

  // IUnknown
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    void* p = QueryChain(riid);
    if (!p) p = static_cast<Derived*>(this)->QueryOwn(riid);
    if (!p) return E_NOINTERFACE;
    AddRef();
    *ppv = p;
    return S_OK;
  }
  ULONG AddRef() override { return ++m_cRef; }
  ULONG Release() override {
    ULONG n = --m_cRef;
    if (n == 0) delete static_cast<Derived*>(this);
    return n;
  }
  // The class's own interfaces beyond the framework chain.
  void* QueryOwn(REFIID riid) {
    if (riid == __uuidof(IOwn)) return static_cast<IOwn*>(this);
    return nullptr;
  }

  // IDispatch: called through the operations only.
  HRESULT GetTypeInfoCount(UINT* p) override {
    if (!p) return E_POINTER;
    *p = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** pp) override {
    if (pp) *pp = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  // IPwElement
  LX_PWCUSTOM_ELEM_FWD(Create, (IPwElement* pParent, IRkData* pProps), (pParent, pProps))
  LX_PWCUSTOM_ELEM_FWD(Destroy, (), ())
  LX_PWCUSTOM_ELEM_FWD(Teardown, (), ())
  LX_PWCUSTOM_ELEM_FWD(AddChild, (IPwElement* pChild, LONG nPos), (pChild, nPos))
  LX_PWCUSTOM_ELEM_FWD(RemoveChild, (IPwElement* pChild), (pChild))
  LX_PWCUSTOM_ELEM_FWD(GetParent, (IPwElement** ppParent), (ppParent))
  LX_PWCUSTOM_ELEM_FWD(GetChildCount, (LONG* pnCount), (pnCount))
  LX_PWCUSTOM_ELEM_FWD(GetChildAt, (LONG nIndex, IPwElement** ppChild), (nIndex, ppChild))
  LX_PWCUSTOM_ELEM_FWD(FindChild, (LPCWSTR pszName, IPwElement** ppChild), (pszName, ppChild))
  LX_PWCUSTOM_ELEM_FWD(SetName, (LPCWSTR pszName), (pszName))
  LX_PWCUSTOM_ELEM_FWD(GetName, (BSTR* pName), (pName))
  LX_PWCUSTOM_ELEM_FWD(GetKind, (CLSID* pKind), (pKind))
  LX_PWCUSTOM_ELEM_FWD(SetOuterElement, (IPwElement* pOuter), (pOuter))
  LX_PWCUSTOM_ELEM_FWD(GetOuterElement, (IPwElement** ppOuter), (ppOuter))
  LX_PWCUSTOM_ELEM_FWD(LoadProperties, (IRkData* pProps), (pProps))
  LX_PWCUSTOM_ELEM_FWD(SetProperties, (IRkData* pProps), (pProps))
  LX_PWCUSTOM_ELEM_FWD(GetProperties, (IRkData** ppProps), (ppProps))
  LX_PWCUSTOM_ELEM_FWD(SetHidden, (BOOL bHidden), (bHidden))
  LX_PWCUSTOM_ELEM_FWD(GetHidden, (BOOL* pbHidden), (pbHidden))
  LX_PWCUSTOM_ELEM_FWD(GetVisible, (BOOL* pbVisible), (pbVisible))
  LX_PWCUSTOM_ELEM_FWD(Show, (int nCmdShow), (nCmdShow))
  LX_PWCUSTOM_ELEM_FWD(SetEnabled, (BOOL bEnabled), (bEnabled))
  LX_PWCUSTOM_ELEM_FWD(GetEnabled, (BOOL* pbEnabled), (pbEnabled))
  LX_PWCUSTOM_ELEM_FWD(SetPos, (LONG x, LONG y), (x, y))
  LX_PWCUSTOM_ELEM_FWD(GetPos, (POINT* pPos), (pPos))
  LX_PWCUSTOM_ELEM_FWD(SetSize, (LONG cx, LONG cy), (cx, cy))
  LX_PWCUSTOM_ELEM_FWD(GetSize, (SIZE* pSize), (pSize))
  LX_PWCUSTOM_ELEM_FWD(SetSizePair, (LONG cx, LONG cy), (cx, cy))
  LX_PWCUSTOM_ELEM_FWD(GetSizePair, (SIZE* pSize), (pSize))
  LX_PWCUSTOM_ELEM_FWD(SetMargin, (LONG left, LONG top, LONG right, LONG bottom), (left, top, right, bottom))
  LX_PWCUSTOM_ELEM_FWD(GetMargin, (RECT* pMargin), (pMargin))
  LX_PWCUSTOM_ELEM_FWD(SetAnchor, (LPCWSTR pszAnchor), (pszAnchor))
  LX_PWCUSTOM_ELEM_FWD(GetAnchor, (BSTR* pAnchor), (pAnchor))
  LX_PWCUSTOM_ELEM_FWD(GetRect, (RECT* pRect), (pRect))
  LX_PWCUSTOM_ELEM_FWD(GetWindowRect, (RECT* pRect), (pRect))
  LX_PWCUSTOM_ELEM_FWD(GetScreenRect, (RECT* pRect), (pRect))
  LX_PWCUSTOM_ELEM_FWD(GetHostWindow, (HWND* phWnd), (phWnd))
  LX_PWCUSTOM_ELEM_FWD(SetAlpha, (LONG nAlpha), (nAlpha))
  LX_PWCUSTOM_ELEM_FWD(GetAlpha, (LONG* pnAlpha), (pnAlpha))
  LX_PWCUSTOM_ELEM_FWD(SetCursor, (LPCWSTR pszCursor), (pszCursor))
  LX_PWCUSTOM_ELEM_FWD(GetCursor, (BSTR* pCursor), (pCursor))
  LX_PWCUSTOM_ELEM_FWD(SetToolTip, (LPCWSTR pszText), (pszText))
  LX_PWCUSTOM_ELEM_FWD(GetToolTip, (BSTR* pText), (pText))
  LX_PWCUSTOM_ELEM_FWD(SetStyle, (LPCWSTR pszStyle), (pszStyle))
  LX_PWCUSTOM_ELEM_FWD(GetStyle, (BSTR* pStyle), (pStyle))
  LX_PWCUSTOM_ELEM_FWD(SetBackground, (IUnknown* pBrush), (pBrush))
  LX_PWCUSTOM_ELEM_FWD(GetBackground, (IUnknown** ppBrush), (ppBrush))
  LX_PWCUSTOM_ELEM_FWD(SetLayer, (LONG nLayer), (nLayer))
  LX_PWCUSTOM_ELEM_FWD(GetLayer, (LONG* pnLayer), (pnLayer))
  LX_PWCUSTOM_ELEM_FWD(Redraw, (), ())
  LX_PWCUSTOM_ELEM_FWD(Invalidate, (LONG nFlags), (nFlags))
  LX_PWCUSTOM_ELEM_FWD(BeginUpdate, (), ())
  LX_PWCUSTOM_ELEM_FWD(EndUpdate, (), ())
  LX_PWCUSTOM_ELEM_FWD(IsUpdating, (BOOL* pbUpdating), (pbUpdating))
  LX_PWCUSTOM_ELEM_FWD(SetSlot, (LONG nSlot, const PwSlotValue& value), (nSlot, value))
  LX_PWCUSTOM_ELEM_FWD(GetSlot, (LONG nSlot, PwSlotValue* pValue), (nSlot, pValue))
  LX_PWCUSTOM_ELEM_FWD(AddDestroyListener, (IPwElementDestroyListener* pListener), (pListener))
  LX_PWCUSTOM_ELEM_FWD(RemoveDestroyListener, (IPwElementDestroyListener* pListener), (pListener))

  // IRkDump: the inner element's when it has one; S_FALSE otherwise, with no assert.
  HRESULT Dump(IRkData* pOut) override {
    CComPtr<IRkDump> spDump = InnerAux<IRkDump>();
    return spDump ? spDump->Dump(pOut) : S_FALSE;
  }

 protected:
  // Gives the lock back, unless its module has ended meanwhile.
  virtual ~TPwCustomElement() {
    if (m_pLockedModule && m_pLockedModule == lx::com::DllModule::Instance()) m_pLockedModule->Unlock();
  }

  // Interfaces of this layer and the layers above (overridden upwards).
  virtual void* QueryChain(REFIID riid) {
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IPwElement))
      return static_cast<IPwElement*>(static_cast<IOwn*>(this));
    if (riid == __uuidof(IRkDump)) return static_cast<IRkDump*>(this);
    return nullptr;
  }

  // The inner element's auxiliary interface T, asked for on every call.
  template <typename T>
  CComPtr<T> InnerAux() {
    CComPtr<T> sp;
    if (m_spInnerElement) m_spInnerElement->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&sp));
    return sp;
  }

  CComPtr<IPwElement> m_spInnerElement;

 private:
  lx::com::DllModule* m_pLockedModule;
  ULONG m_cRef = 0;
};
