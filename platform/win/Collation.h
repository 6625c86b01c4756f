#pragma once
// Locale-aware comparison of texts as the user's default locale orders them
// (VarBstrCmp with LOCALE_USER_DEFAULT): an ICU collator of that locale,
// case-sensitive. The locale is pinned, never read from the environment, so
// every run orders alike.
#include <string>

#include "com/Bstr.h"
#include "com/Types.h"

using LCID = DWORD;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr HRESULT VARCMP_LT = 0;
inline constexpr HRESULT VARCMP_EQ = 1;
inline constexpr HRESULT VARCMP_GT = 2;
inline constexpr HRESULT VARCMP_NULL = 3;

// A null BSTR is the empty text. No flag is known: dwFlags must be 0.
// Another locale than LOCALE_USER_DEFAULT is compared as that one.
HRESULT VarBstrCmp(BSTR bstrLeft, BSTR bstrRight, LCID lcid, ULONG dwFlags);

// Orders keys of a map as the user's default locale does, case-sensitively,
// over the whole texts (embedded NULs included).
struct LocaleBstrLess {
  bool operator()(const CComBSTR& a, const CComBSTR& b) const {
    return VarBstrCmp(a.m_str, b.m_str, LOCALE_USER_DEFAULT, 0) == VARCMP_LT;
  }
};

// Whether the texts are equal as the user's default locale compares them;
// a null BSTR is the empty text.
inline bool LocaleBstrEqual(BSTR a, BSTR b) { return VarBstrCmp(a, b, LOCALE_USER_DEFAULT, 0) == VARCMP_EQ; }

namespace lx::plat {

// The user's default locale by ICU name ("zh_CN" until set).
void SetUserDefaultLocale(const std::string& name);
const std::string& GetUserDefaultLocaleName();

}  // namespace lx::plat
