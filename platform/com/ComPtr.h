/*
 * Holds one counted reference in a public raw pointer p and releases it on destruction or
 * replacement. Construction and assignment from a raw pointer add a reference, while Attach and
 * Detach move one without counting. CComQIPtr differs in asking the object for T when it is given
 * another interface.
 */
#pragma once
// COM smart pointers.
#include <memory>
#include <utility>
#include "com/Unknown.h"

template <typename T>
class CComPtr {
 public:
  CComPtr() = default;
  CComPtr(std::nullptr_t) {}
  CComPtr(T* p) : p(p) {
    if (p) p->AddRef();
  }
  CComPtr(const CComPtr& o) : CComPtr(o.p) {}
  CComPtr(CComPtr&& o) noexcept : p(o.p) { o.p = nullptr; }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  CComPtr(const CComPtr<U>& o) : CComPtr(static_cast<T*>(o.p)) {}
  ~CComPtr() { Release(); }

  // AddRef comes first: q may be the pointer already held, or an object kept alive only by the old
  // one.
  CComPtr& operator=(T* q) {
    if (q) q->AddRef();
    Release();
    p = q;
    return *this;
  }
  CComPtr& operator=(const CComPtr& o) { return *this = o.p; }
  CComPtr& operator=(CComPtr&& o) noexcept {
    if (this != std::addressof(o)) {
      Release();
      p = o.p;
      o.p = nullptr;
    }
    return *this;
  }
  CComPtr& operator=(std::nullptr_t) {
    Release();
    return *this;
  }

  void Release() {
    // p is cleared before the call, so code run by the object's destruction that looks at this
    // pointer finds null.
    T* q = p;
    p = nullptr;
    if (q) q->Release();
  }
  // Takes over a reference the caller already owns, such as that of a newly created object.
  void Attach(T* q) {
    Release();
    p = q;
  }
  // The caller receives the reference and must release it.
  T* Detach() {
    T* q = p;
    p = nullptr;
    return q;
  }
  HRESULT CopyTo(T** pp) const {
    if (!pp) return E_POINTER;
    *pp = p;
    // The copy carries its own reference; a null pointer copies as null with S_OK.
    if (p) p->AddRef();
    return S_OK;
  }
  template <typename Q>
  HRESULT QueryInterface(Q** pp) const {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    if (!p) return E_POINTER;
    return p->QueryInterface(__uuidof(Q), reinterpret_cast<void**>(pp));
  }
  bool IsEqualObject(IUnknown* other) const;

  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  operator T*() const { return p; }
  // For out parameters: the pointer must be empty beforehand, since the object held is not
  // released here.
  T** operator&() { return &p; }
  explicit operator bool() const { return p != nullptr; }
  bool operator!() const { return p == nullptr; }

  T* p = nullptr;
};

// Takes the interface T of whatever it is given, through QueryInterface.
template <typename T>
class CComQIPtr : public CComPtr<T> {
 public:
  CComQIPtr() = default;
  // A pointer that is already a T is only counted, not queried.
  CComQIPtr(T* q) : CComPtr<T>(q) {}
  CComQIPtr(IUnknown* u) {
    if (u) u->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&this->p));
  }
  // Leaves exact T and IUnknown pointers to the two constructors above.
  template <typename U, typename = std::enable_if_t<!std::is_same_v<U, T> && !std::is_same_v<U, IUnknown>>>
  CComQIPtr(U* u) : CComQIPtr(static_cast<IUnknown*>(u)) {}
  // The new reference first: u may be the object whose last reference this holds.
  CComQIPtr& operator=(IUnknown* u) {
    T* q = nullptr;
    if (u) u->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&q));
    CComPtr<T>::Release();
    this->p = q;
    return *this;
  }
};

template <typename T>
using CRkComPtr = CComPtr<T>;

template <typename T>
bool CComPtr<T>::IsEqualObject(IUnknown* other) const {
  if (!p && !other) return true;
  if (!p || !other) return false;
  // Interface pointers of one object can differ, but COM requires its IUnknown pointer to be the
  // same on every query, so only those are compared.
  CComPtr<IUnknown> a, b;
  p->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&a.p));
  other->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&b.p));
  return a.p == b.p;
}
