#pragma once
// V8Function: turns a callable into the native function object that the
// native-page framework's script contexts call. Reference counted; starts
// with one reference, which the owner drops once the function is set on a
// script object.
#include <atomic>
#include <functional>

#include "com/ComPtr.h"
#include "oxbase/OxzOrbix.h"

class V8Function : public IV8Function {
 public:
  // Gets the calling context and the arguments as one array value; answers
  // a value with one reference for the page, or null.
  using Callable = std::function<IOxzJsValue*(IOxzJsContext* pContext, IOxzJsValue* pArgs)>;

  explicit V8Function(Callable fn) : m_fn(std::move(fn)) {}
  V8Function(const V8Function&) = delete;
  V8Function& operator=(const V8Function&) = delete;

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != __uuidof(IV8Function) && riid != __uuidof(IUnknown)) return E_NOINTERFACE;
    *ppv = static_cast<IV8Function*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_cRef; }
  ULONG Release() override {
    ULONG n = --m_cRef;
    if (n == 0) delete this;
    return n;
  }
  HRESULT Invoke(IOxzJsContext* pContext, IOxzJsValue* pArgs, IOxzJsValue** ppResult) override {
    if (ppResult) *ppResult = nullptr;
    if (!m_fn) return S_OK;
    IOxzJsValue* pResult = m_fn(pContext, pArgs);
    if (ppResult) {
      *ppResult = pResult;
    } else if (pResult) {
      pResult->Release();
    }
    return S_OK;
  }

 private:
  ~V8Function() override = default;

  std::atomic<ULONG> m_cRef{1};
  Callable m_fn;
};

// Puts a callable on a script object under a name; false when either is
// missing or the object refuses it.
inline bool RegisterNativeFunction(IOxzJsValue* pObject, const char* pszName, V8Function::Callable fn) {
  if (!pObject || !pszName) return false;
  V8Function* pFunction = new V8Function(std::move(fn));
  HRESULT hr = pObject->SetFunction(pszName, pFunction);
  pFunction->Release();
  return SUCCEEDED(hr);
}
