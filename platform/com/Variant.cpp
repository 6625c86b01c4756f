/*
 * Implements the life cycle of a VARIANT: a copy owns its own string or a reference of its own,
 * and clearing gives that up.
 */
#include "com/Variant.h"

void VariantInit(VARIANT* v) {
  if (!v) return;
  v->vt = VT_EMPTY;
  // The widest integer member clears the whole value, so pointer members read as null too.
  v->llVal = 0;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  // A VT_BYREF value only points at the caller's data and owns nothing to free.
  if (!(v->vt & VT_BYREF)) {
    switch (v->vt) {
      case VT_BSTR: SysFreeString(v->bstrVal); break;
      case VT_DISPATCH:
        if (v->pdispVal) v->pdispVal->Release();
        break;
      case VT_UNKNOWN:
        if (v->punkVal) v->punkVal->Release();
        break;
      default: break;
    }
  }
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dst, const VARIANT* src) {
  if (!dst || !src) return E_INVALIDARG;
  if (dst == src) return S_OK;
  VariantClear(dst);
  *dst = *src;
  if (!(src->vt & VT_BYREF)) {
    switch (src->vt) {
      case VT_BSTR:
        // The raw copy above shares the string pointer. It is replaced by a duplicate of the same
        // length, or both variants would free it.
        dst->bstrVal = src->bstrVal ? SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal)) : nullptr;
        break;
      case VT_DISPATCH:
        if (dst->pdispVal) dst->pdispVal->AddRef();
        break;
      case VT_UNKNOWN:
        if (dst->punkVal) dst->punkVal->AddRef();
        break;
      default: break;
    }
  }
  return S_OK;
}

CComVariant::CComVariant(IDispatch* d) {
  vt = VT_DISPATCH;
  pdispVal = d;
  if (d) d->AddRef();
}

CComVariant::CComVariant(IUnknown* u) {
  vt = VT_UNKNOWN;
  punkVal = u;
  if (u) u->AddRef();
}
