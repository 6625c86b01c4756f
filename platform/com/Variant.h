/*
 * Defines the tagged value that automation calls pass around, the IDispatch interface that takes
 * such values, and CComVariant, which frees its content by itself. The tag vt decides which union
 * member is valid and what must be released, so the two are set together. CComVariant builds on
 * VariantCopy and VariantClear for copying and destruction, while its moves take the raw value and
 * empty the source.
 */
#pragma once
// VARIANT with the types the plug-in uses, DISPPARAMS and IDispatch.
#include <string>
#include "com/Bstr.h"
#include "com/Unknown.h"

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  // A flag combined with one of the types above: VT_BYREF | VT_I4 means that plVal points at a
  // LONG owned elsewhere.
  VT_BYREF = 0x4000,
};

struct IDispatch;
struct VARIANT;

struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  union {
    LONG lVal;
    ULONG ulVal;
    SHORT iVal;
    USHORT uiVal;
    LONGLONG llVal;
    ULONGLONG ullVal;
    INT intVal;
    UINT uintVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    LONG* plVal;
    ULONG* pulVal;
    SHORT* piVal;
    VARIANT_BOOL* pboolVal;
    BSTR* pbstrVal;
    VARIANT* pvarVal;
    IDispatch** ppdispVal;
    void* byref;
  };
  // Zeroes the value along with the empty tag, so a new VARIANT may be cleared or copied into at
  // once.
  VARIANT() : llVal(0) {}
};
using VARIANTARG = VARIANT;

void VariantInit(VARIANT* v);
HRESULT VariantClear(VARIANT* v);
HRESULT VariantCopy(VARIANT* dst, const VARIANT* src);

// For a call with arguments (1, 2), cArgs is 2, rgvarg[0] holds 2 and rgvarg[1] holds 1, so the
// first argument is at cArgs - 1.
struct DISPPARAMS {
  VARIANTARG* rgvarg = nullptr;  // arguments in reverse order, as COM passes them
  DISPID* rgdispidNamedArgs = nullptr;
  UINT cArgs = 0;
  UINT cNamedArgs = 0;
};

struct EXCEPINFO;
struct ITypeInfo;

constexpr WORD DISPATCH_METHOD = 0x1;

// A late-bound caller first turns a member name into an id with GetIDsOfNames, then passes that id
// to Invoke with the arguments in a DISPPARAMS.
struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(UINT* pctinfo) = 0;
  virtual HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
  virtual HRESULT GetIDsOfNames(REFIID riid, LPWSTR* names, UINT cNames, LCID lcid, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                         EXCEPINFO* excep, UINT* argErr) = 0;
};
LX_DECLARE_IID(IDispatch, "{00020400-0000-0000-C000-000000000046}");

// The class information of an object: its type information from the type
// library of its module.
struct IProvideClassInfo : IUnknown {
  virtual HRESULT GetClassInfo(ITypeInfo** ppTI) = 0;
};
LX_DECLARE_IID(IProvideClassInfo, "{B196B283-BAB4-101A-B69C-00AA00341D07}");

// Owning VARIANT.
class CComVariant : public VARIANT {
 public:
  CComVariant() = default;
  // The base part starts out empty, so the clearing done inside VariantCopy has nothing to free.
  CComVariant(const VARIANT& v) { VariantCopy(this, &v); }
  CComVariant(const CComVariant& v) : VARIANT() { VariantCopy(this, &v); }
  // Takes over the string or reference without duplicating it. The source is marked empty so that
  // only one destructor releases it.
  CComVariant(CComVariant&& v) noexcept : VARIANT(v) { v.vt = VT_EMPTY; }
  CComVariant(LONG v) { vt = VT_I4; lVal = v; }
  // Stores v in the member that matches t. Only integer types stored in 32 bits or fewer belong
  // here: with VT_BSTR or an interface type, the destructor would treat the number as a pointer.
  CComVariant(int v, VARTYPE t) {
    vt = t;
    if (t == VT_UI4) ulVal = static_cast<ULONG>(v);
    else if (t == VT_I2) iVal = static_cast<SHORT>(v);
    else if (t == VT_UI2) uiVal = static_cast<USHORT>(v);
    else lVal = v;
  }
  CComVariant(ULONG v) { vt = VT_UI4; ulVal = v; }
  CComVariant(bool b) { vt = VT_BOOL; boolVal = b ? VARIANT_TRUE : VARIANT_FALSE; }
  CComVariant(double d) { vt = VT_R8; dblVal = d; }
  // A null pointer still yields a VT_BSTR holding an empty string, not an empty variant.
  CComVariant(const wchar_t* s) { vt = VT_BSTR; bstrVal = SysAllocString(s ? s : L""); }
  CComVariant(const std::wstring& s) { vt = VT_BSTR; bstrVal = SysAllocStringLen(s.data(), static_cast<UINT>(s.size())); }
  // Adds a reference of its own, so the caller keeps and must still release the one it had.
  CComVariant(IDispatch* d);
  CComVariant(IUnknown* u);
  ~CComVariant() { VariantClear(this); }
  CComVariant& operator=(const CComVariant& v) {
    if (this != &v) {
      // The old content is released first. The self test above keeps an assignment to itself from
      // freeing the value about to be copied.
      VariantClear(this);
      VariantCopy(this, &v);
    }
    return *this;
  }
  CComVariant& operator=(CComVariant&& v) noexcept {
    if (this != &v) {
      VariantClear(this);
      // Copies tag and value as they are, without a new allocation or reference, and the next line
      // makes the source give up ownership.
      static_cast<VARIANT&>(*this) = v;
      v.vt = VT_EMPTY;
    }
    return *this;
  }
  HRESULT Clear() { return VariantClear(this); }
};
