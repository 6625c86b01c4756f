#pragma once
// V8Function: turns a callable into the native function object that the
// native-page framework's script contexts call. Reference counted; starts
// with one reference, which the owner drops once the function is set on a
// script object.
#include <functional>

#include "com/ComPtr.h"
#include "InternalInclude/UnknownImpl.h"
#include "oxbase/OxzOrbix.h"

namespace UtilOx::Base {

// Base of the small COM objects of the native-page framework.
template <typename I>
using UnknownObjectImpl = IUnknownImpl<I>;

}  // namespace UtilOx::Base

class V8Function : public UtilOx::Base::UnknownObjectImpl<IV8Function> {
 public:
  // Gets the calling context and the arguments as one array value; answers
  // a value with one reference for the page, or null.
  using Callable = std::function<IOxzJsValue*(IOxzJsContext* pContext, IOxzJsValue* pArgs)>;

  explicit V8Function(Callable fn) : m_fn(std::move(fn)) {}
  V8Function(const V8Function&) = delete;
  V8Function& operator=(const V8Function&) = delete;

  // Null without a callable, else the callable's result.
  IOxzJsValue* Invoke(IOxzJsContext* pContext, IOxzJsValue* pArgs) override {
    if (!m_fn) return nullptr;
    return m_fn(pContext, pArgs);
  }

 private:
  ~V8Function() override = default;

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
