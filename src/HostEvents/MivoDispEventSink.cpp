/*
 * Receives COM dispatch events and turns them into calls of typed C++ handlers. A source that has
 * been connected through Advise calls Invoke, which passes the derived sink's table to
 * InvokeEvent; that picks a row, checks and converts the arguments and runs the row's thunk. The
 * cookie is the only connection state, and Unadvise resets it so that the sink can connect again.
 */
#include "HostEvents/MivoDispEventSink.h"

#include <vector>

#include "tallow/CheckAdvise.h"

namespace {

// Reads argument arg as type vt into out (a copy of the value, no ownership
// taken). Integers of another width convert; anything else is a mismatch.
bool CoerceArg(const VARIANT& arg, VARTYPE vt, VARIANT& out) {
  out = VARIANT();
  // A by-reference parameter accepts an argument of any type. One passed by value is pointed at in
  // place, so the pointer is good only while the caller's argument array lives.
  if (vt == (VT_BYREF | VT_VARIANT)) {
    out.vt = vt;
    out.pvarVal = (arg.vt == (VT_BYREF | VT_VARIANT)) ? arg.pvarVal : const_cast<VARIANT*>(&arg);
    return true;
  }
  if (arg.vt == vt) {
    out = arg;
    return true;
  }
  // VT_BOOL is not in this list, so booleans and integers do not convert into each other.
  auto isInt = [](VARTYPE t) {
    return t == VT_I2 || t == VT_I4 || t == VT_UI2 || t == VT_UI4 || t == VT_INT || t == VT_UINT || t == VT_I1 ||
           t == VT_UI1;
  };
  if (!isInt(vt) || !isInt(arg.vt)) return false;
  // 64 bits hold signed and unsigned 32-bit values alike; storing keeps the low bits, so 70000
  // read as VT_I2 becomes 4464.
  LONGLONG v = 0;
  switch (arg.vt) {
    // The low byte is sign-extended: 0xFF becomes -1, while VT_UI1 below gives 255.
    case VT_I1: v = static_cast<signed char>(arg.iVal & 0xFF); break;
    case VT_UI1: v = arg.uiVal & 0xFF; break;
    case VT_I2: v = arg.iVal; break;
    case VT_UI2: v = arg.uiVal; break;
    case VT_I4: case VT_INT: v = arg.lVal; break;
    default: v = arg.ulVal; break;
  }
  out.vt = vt;
  switch (vt) {
    case VT_I2: out.iVal = static_cast<SHORT>(v); break;
    case VT_UI2: out.uiVal = static_cast<USHORT>(v); break;
    case VT_I4: case VT_INT: out.lVal = static_cast<LONG>(v); break;
    default: out.ulVal = static_cast<ULONG>(v); break;
  }
  return true;
}

}  // namespace

HRESULT CMivoDispEventSink::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  // m_iid starts as GUID_NULL, so without this test a request for GUID_NULL would match it and
  // succeed.
  if (riid == GUID_NULL) return E_NOINTERFACE;
  if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == m_iidEvent ||
      riid == m_iid) {
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

HRESULT CMivoDispEventSink::GetTypeInfoCount(UINT*) { return E_NOTIMPL; }
HRESULT CMivoDispEventSink::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT CMivoDispEventSink::GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT CMivoDispEventSink::GetFuncInfoFromId(REFIID, DISPID, LCID, void*) { return E_NOTIMPL; }

HRESULT CMivoDispEventSink::InvokeEvent(const MivoEventEntry* pEvents, DISPID dispid, LCID lcid, DISPPARAMS* params,
                                        UINT* argErr) {
  const MivoEventEntry* entry = nullptr;
  for (const MivoEventEntry* row = pEvents; row && row->piidEvent; ++row) {
    if (row->nControlId == 1 && row->dispid == dispid && *row->piidEvent == m_iidEvent) {
      entry = row;
      break;
    }
  }
  // An event without a row counts as handled, so the source sees no error.
  if (!entry) return S_OK;
  if (!entry->pArgTypes) {
    // Without a description the function information is asked for, which
    // this sink does not have: the event is ignored.
    if (FAILED(GetFuncInfoFromId(m_iidEvent, dispid, lcid, nullptr))) return S_OK;
  }
  UINT nGiven = params ? params->cArgs : 0;
  if (nGiven != entry->nArgCount) return DISP_E_BADPARAMCOUNT;
  std::vector<VARIANT> args(entry->nArgCount);
  for (UINT i = 0; i < entry->nArgCount; ++i) {
    // COM hands the arguments over last first.
    const VARIANT& given = params->rgvarg[entry->nArgCount - 1 - i];
    if (!CoerceArg(given, entry->pArgTypes[i], args[i])) {
      // The index reported is the position in the caller's reversed array: of three arguments, a
      // bad first one gives 2.
      if (argErr) *argErr = entry->nArgCount - 1 - i;
      return DISP_E_TYPEMISMATCH;
    }
  }
  entry->pfnThunk(this, args.data());
  return S_OK;
}

HRESULT CMivoDispEventSink::Advise(IUnknown* pSource, LPCWSTR szSinkName) {
  if (IsAdvised()) return E_FAIL;
  DWORD dwCookie = kUnadvisedCookie;
  HRESULT hr = AtlAdvise(pSource, static_cast<IDispatch*>(this), m_iidEvent, &dwCookie);
  if (FAILED(hr)) return hr;
  // Stored only after success, so a failed attempt leaves IsAdvised false.
  m_dwEventCookie = dwCookie;
  if (szSinkName) CheckAdvise(szSinkName);
  return S_OK;
}

HRESULT CMivoDispEventSink::Unadvise(IUnknown* pSource, LPCWSTR szSinkName) {
  if (!IsAdvised()) return S_FALSE;
  HRESULT hr = pSource ? AtlUnadvise(pSource, m_iidEvent, m_dwEventCookie) : E_POINTER;
  // Cleared whatever the disconnect returned, even without a source.
  m_dwEventCookie = kUnadvisedCookie;
  if (szSinkName) CheckUnadvise(szSinkName);
  return hr;
}
