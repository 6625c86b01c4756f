#pragma once
// BSTR: a length-prefixed wide string; a null BSTR is the empty string.
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>
#include "com/Types.h"

using BSTR = wchar_t*;

BSTR SysAllocString(const wchar_t* text);
BSTR SysAllocStringLen(const wchar_t* text, UINT len);
BOOL SysReAllocString(BSTR* pbstr, const wchar_t* text);
void SysFreeString(BSTR bstr);
UINT SysStringLen(BSTR bstr);
UINT SysStringByteLen(BSTR bstr);

namespace lx::com {
// Number of BSTRs alive in the process (tests check for leaks with it).
long LiveBstrCount();
// Tests: the next nCount BSTR allocations of the calling thread fail (null).
void FailBstrAllocations(int nCount);
inline std::wstring_view BstrView(BSTR b) { return b ? std::wstring_view(b, SysStringLen(b)) : std::wstring_view(); }

// Hands a copy of text to an out parameter, as property getters do;
// E_OUTOFMEMORY (and null) when the copy cannot be allocated.
inline HRESULT CopyToBstr(std::wstring_view text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}
}  // namespace lx::com

// Every copy into the string raises E_OUTOFMEMORY when it cannot be
// allocated, and leaves the string as it was; a null text copies as null.
class CComBSTR {
 public:
  CComBSTR() = default;
  CComBSTR(const wchar_t* text) : m_str(AllocCopy(text)) {}
  CComBSTR(const std::wstring& text) : m_str(AllocCopy(text.data(), static_cast<UINT>(text.size()))) {}
  CComBSTR(const CComBSTR& o) : m_str(AllocCopy(o.m_str, o.Length())) {}
  CComBSTR(CComBSTR&& o) noexcept : m_str(o.m_str) { o.m_str = nullptr; }
  ~CComBSTR() { Empty(); }
  CComBSTR& operator=(const CComBSTR& o) {
    if (this != std::addressof(o)) Attach(AllocCopy(o.m_str, o.Length()));
    return *this;
  }
  CComBSTR& operator=(CComBSTR&& o) noexcept {
    if (this != std::addressof(o)) {
      Empty();
      m_str = o.m_str;
      o.m_str = nullptr;
    }
    return *this;
  }
  CComBSTR& operator=(const wchar_t* text) {
    // Its own text is kept as it is.
    if (text != m_str) Attach(AllocCopy(text));
    return *this;
  }

  void Empty() {
    SysFreeString(m_str);
    m_str = nullptr;
  }
  BSTR Copy() const { return m_str ? SysAllocStringLen(m_str, SysStringLen(m_str)) : nullptr; }
  // E_OUTOFMEMORY when a text cannot be copied; a null string copies as null.
  HRESULT CopyTo(BSTR* out) const {
    if (!out) return E_POINTER;
    *out = Copy();
    return (m_str && !*out) ? E_OUTOFMEMORY : S_OK;
  }
  void Attach(BSTR b) {
    Empty();
    m_str = b;
  }
  BSTR Detach() {
    BSTR b = m_str;
    m_str = nullptr;
    return b;
  }
  UINT Length() const { return SysStringLen(m_str); }
  bool IsEmpty() const { return Length() == 0; }
  std::wstring str() const { return std::wstring(lx::com::BstrView(m_str)); }
  CComBSTR& Append(const wchar_t* text);
  CComBSTR& operator+=(const wchar_t* text) { return Append(text); }
  bool operator==(const wchar_t* text) const { return lx::com::BstrView(m_str) == std::wstring_view(text ? text : L""); }
  bool operator==(const CComBSTR& o) const { return lx::com::BstrView(m_str) == lx::com::BstrView(o.m_str); }

  operator BSTR() const { return m_str; }
  BSTR* operator&() { return &m_str; }

  BSTR m_str = nullptr;

 private:
  static BSTR AllocCopy(const wchar_t* text, UINT len) {
    if (!text) return nullptr;
    BSTR b = SysAllocStringLen(text, len);
    if (!b) throw static_cast<HRESULT>(E_OUTOFMEMORY);
    return b;
  }
  static BSTR AllocCopy(const wchar_t* text) { return AllocCopy(text, text ? static_cast<UINT>(std::wcslen(text)) : 0); }
};
