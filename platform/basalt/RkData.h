#pragma once
// Data records of the base library.
//
// IRkData is a record: named values of a few types (text, 32- and 64-bit
// integers, double, bool, arrays, interface pointers) plus an ordered list of
// child records. A child may carry a name (its key in the parent); a record
// value stored under a key is the child of that name, so SetData/GetData and
// GetChild see the same records. Every child knows its parent and its index.
// IRkArray is an ordered list of values of the same types.
//
// Typed getters answer S_OK with the stored value, or S_FALSE with the given
// default when the key (index) is missing or holds another type. GetInt64
// also reads a 32-bit integer, GetDouble also reads either integer; nothing
// else converts. Keys are wide texts compared exactly; a null key is refused
// with E_INVALIDARG. A record cannot become a child of itself or of one of
// its descendants (E_INVALIDARG). A key may name both a value and a child;
// HasKey, GetValueType and RemoveKey look at the value first. Records and
// arrays may be used from any thread.
#include "com/Bstr.h"
#include "com/Unknown.h"

// Value types as GetValueType / IRkArray::GetType answer them.
enum RkValueType : int {
  RkValue_None = 0,
  RkValue_Bool = 1,
  RkValue_Double = 5,
  RkValue_Int64 = 6,
  RkValue_Int = 7,
  RkValue_String = 8,
  RkValue_Data = 9,
  RkValue_Array = 10,
  RkValue_Unknown = 11,
};

struct IRkArray;

struct IRkData : IUnknown {
  // The record's own key in its parent ("" when it has none).
  STDMETHOD(GetName)(BSTR* pName) = 0;
  STDMETHOD(SetName)(LPCWSTR pszName) = 0;
  // The containing record with a reference, or null (S_FALSE).
  STDMETHOD(GetParent)(IRkData** ppParent) = 0;
  // Position among the parent's children; -1 without a parent.
  STDMETHOD_(int, GetIndex)() = 0;

  // Keys: named values and named children.
  STDMETHOD_(BOOL, HasKey)(LPCWSTR pszKey) = 0;
  STDMETHOD_(int, GetValueType)(LPCWSTR pszKey) = 0;  // RkValueType
  // Removes the value, or the first child of that name. S_FALSE when absent.
  STDMETHOD(RemoveKey)(LPCWSTR pszKey) = 0;
  // Value keys (children not included), in the order they were first set.
  STDMETHOD_(int, GetKeyCount)() = 0;
  STDMETHOD(GetKeyAt)(int nIndex, BSTR* pKey) = 0;
  // All value keys as one text, each key followed by ";" ("a;b;").
  STDMETHOD(GetKeyList)(BSTR* pKeys) = 0;
  // Drops every value and every child.
  STDMETHOD(Clear)() = 0;

  // Typed values.
  STDMETHOD(GetString)(LPCWSTR pszKey, BSTR* pValue, LPCWSTR pszDefault = nullptr) = 0;
  STDMETHOD(SetString)(LPCWSTR pszKey, LPCWSTR pszValue) = 0;  // null stores ""
  STDMETHOD(GetInt)(LPCWSTR pszKey, int* pValue, int nDefault = 0) = 0;
  STDMETHOD(SetInt)(LPCWSTR pszKey, int nValue) = 0;
  STDMETHOD(GetInt64)(LPCWSTR pszKey, LONGLONG* pValue, LONGLONG llDefault = 0) = 0;
  STDMETHOD(SetInt64)(LPCWSTR pszKey, LONGLONG llValue) = 0;
  STDMETHOD(GetDouble)(LPCWSTR pszKey, double* pValue, double dDefault = 0.0) = 0;
  STDMETHOD(SetDouble)(LPCWSTR pszKey, double dValue) = 0;
  STDMETHOD(GetBool)(LPCWSTR pszKey, BOOL* pValue, BOOL bDefault = FALSE) = 0;
  STDMETHOD(SetBool)(LPCWSTR pszKey, BOOL bValue) = 0;
  STDMETHOD(GetArray)(LPCWSTR pszKey, IRkArray** ppArray) = 0;
  STDMETHOD(SetArray)(LPCWSTR pszKey, IRkArray* pArray) = 0;  // null removes
  // An object kept under a key; GetInterface queries it for riid.
  STDMETHOD(GetInterface)(LPCWSTR pszKey, REFIID riid, void** ppv) = 0;
  STDMETHOD(SetInterface)(LPCWSTR pszKey, REFIID riid, IUnknown* pUnk) = 0;  // null removes
  // Record values: the child of that name. SetData replaces the first child
  // of that name in place, or appends; null removes it.
  STDMETHOD(GetData)(LPCWSTR pszKey, IRkData** ppData) = 0;
  STDMETHOD(SetData)(LPCWSTR pszKey, IRkData* pData) = 0;

  // Children, in order.
  STDMETHOD_(int, GetChildCount)() = 0;
  STDMETHOD(GetChildAt)(int nIndex, IRkData** ppChild) = 0;
  // The first child of that name; with bCreate a missing one is appended.
  STDMETHOD(GetChild)(LPCWSTR pszKey, BOOL bCreate, IRkData** ppChild) = 0;
  // Makes a new child of that name at nIndex (-1 or past the end appends).
  STDMETHOD(InsertChild)(LPCWSTR pszKey, int nIndex, IRkData** ppChild) = 0;
  // Appends a record; a record that has another parent leaves it first.
  STDMETHOD(AppendChild)(IRkData* pChild) = 0;
  // Places a record (a child of this one or any other) at nIndex.
  STDMETHOD(MoveChild)(IRkData* pChild, int nIndex) = 0;
  STDMETHOD(RemoveChild)(IRkData* pChild) = 0;
  STDMETHOD(RemoveChildAt)(int nIndex) = 0;

  // The node's id: given at creation, unique in the process and never
  // given again (1 up).
  STDMETHOD_(ULONGLONG, GetNodeId)() = 0;

  // Readies the record for a caller that is about to rewrite its children;
  // here it changes nothing and only counts the calls (RkPrepareCount).
  STDMETHOD(Prepare)() = 0;
};
LX_DECLARE_IID(IRkData, "{D7AE191F-3E47-4141-BFC6-901CC52B1411}");

struct IRkArray : IUnknown {
  STDMETHOD_(int, GetCount)() = 0;
  STDMETHOD_(int, GetType)(int nIndex) = 0;  // RkValueType; RkValue_None out of range
  STDMETHOD(Clear)() = 0;
  STDMETHOD(RemoveAt)(int nIndex) = 0;

  STDMETHOD(AppendString)(LPCWSTR pszValue) = 0;
  STDMETHOD(AppendInt)(int nValue) = 0;
  STDMETHOD(AppendInt64)(LONGLONG llValue) = 0;
  STDMETHOD(AppendDouble)(double dValue) = 0;
  STDMETHOD(AppendBool)(BOOL bValue) = 0;
  STDMETHOD(AppendData)(IRkData* pData) = 0;     // null refused
  STDMETHOD(AppendArray)(IRkArray* pArray) = 0;  // null or itself refused

  STDMETHOD(GetString)(int nIndex, BSTR* pValue, LPCWSTR pszDefault = nullptr) = 0;
  STDMETHOD(GetInt)(int nIndex, int* pValue, int nDefault = 0) = 0;
  STDMETHOD(GetInt64)(int nIndex, LONGLONG* pValue, LONGLONG llDefault = 0) = 0;
  STDMETHOD(GetDouble)(int nIndex, double* pValue, double dDefault = 0.0) = 0;
  STDMETHOD(GetBool)(int nIndex, BOOL* pValue, BOOL bDefault = FALSE) = 0;
  STDMETHOD(GetData)(int nIndex, IRkData** ppData) = 0;
  STDMETHOD(GetArray)(int nIndex, IRkArray** ppArray) = 0;
};
LX_DECLARE_IID(IRkArray, "{32854FD0-7AEC-4A7F-926A-B31F46A9908E}");

namespace Util::Data {
// A new empty record / array holding one reference in *pp.
HRESULT CreateRkData(IRkData** ppData);
HRESULT CreateRkArray(IRkArray** ppArray);
}  // namespace Util::Data

namespace lx::plat {
// Records and arrays alive in the process (tests check for leaks with it).
long LiveRkDataCount();
// How often Prepare was called on a record of this library (0 for null).
int RkPrepareCount(IRkData* pData);
// Tests: the array creation after nSkip others fails (E_OUTOFMEMORY, no
// array); each call queues one failure. ResetPlatform drops them.
void RkFailCreateArray(int nSkip = 0);
void RkResetCreateFailures();
}  // namespace lx::plat
