/*
 * Holds a GUID as four fields that can be compared, ordered, hashed and parsed from text.
 * ParseGuid does the reading on both routes: MakeGuid runs it on literals while compiling,
 * GuidFromString on wide text at run time. LX_DECLARE_IID stores a MakeGuid result in a
 * specialisation of InterfaceId, and __uuidof reads it back by type.
 */
#pragma once
// GUIDs, parsed from their "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" text form.
#include <cstdint>
#include <string>
#include <functional>
#include <type_traits>
#include "com/Types.h"

struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};

  constexpr bool operator==(const GUID& o) const {
    if (Data1 != o.Data1 || Data2 != o.Data2 || Data3 != o.Data3) return false;
    for (int i = 0; i < 8; ++i)
      if (Data4[i] != o.Data4[i]) return false;
    return true;
  }
  // Numeric order field by field, then byte by byte, which is also the order of the upper-case
  // text forms.
  constexpr bool operator<(const GUID& o) const {
    if (Data1 != o.Data1) return Data1 < o.Data1;
    if (Data2 != o.Data2) return Data2 < o.Data2;
    if (Data3 != o.Data3) return Data3 < o.Data3;
    for (int i = 0; i < 8; ++i)
      if (Data4[i] != o.Data4[i]) return Data4[i] < o.Data4[i];
    return false;
  }
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const GUID&;
using REFCLSID = const GUID&;
using REFGUID = const GUID&;

inline constexpr GUID GUID_NULL{};
inline constexpr GUID IID_NULL{};

namespace lx::com {

constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Parses "{8-4-4-4-12}" (braces optional). Returns false on any malformed text.
template <typename Ch>
constexpr bool ParseGuid(const Ch* text, std::size_t len, GUID& out) {
  std::size_t i = 0;
  bool brace = len > 0 && text[0] == '{';
  if (brace) ++i;
  std::uint8_t bytes[16] = {};
  int n = 0;
  // Group sizes in bytes, two digits each: 4, 2, 2, 2, 6 stand for 8-4-4-4-12 digits and fill all
  // 16 bytes.
  const int groups[5] = {4, 2, 2, 2, 6};
  for (int g = 0; g < 5; ++g) {
    if (g > 0) {
      if (i >= len || text[i] != '-') return false;
      ++i;
    }
    for (int b = 0; b < groups[g]; ++b) {
      if (i + 2 > len) return false;
      int hi = HexDigit(static_cast<char>(text[i]));
      int lo = HexDigit(static_cast<char>(text[i + 1]));
      if (hi < 0 || lo < 0) return false;
      bytes[n++] = static_cast<std::uint8_t>(hi * 16 + lo);
      i += 2;
    }
  }
  if (brace) {
    if (i >= len || text[i] != '}') return false;
    ++i;
  }
  if (i != len) return false;
  GUID g{};
  // The text has the most significant byte first, so shifts give the same value on any machine: 00
  // 00 01 46 becomes 0x146.
  g.Data1 = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) | bytes[3];
  g.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  g.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int k = 0; k < 8; ++k) g.Data4[k] = bytes[8 + k];
  // Written only here, so a failed parse leaves out as it was.
  out = g;
  return true;
}

// N counts the literal's terminating null, hence N - 1. Reaching the throw in a consteval function
// is a compile error, so a malformed literal never builds.
template <std::size_t N>
consteval GUID MakeGuid(const char (&text)[N]) {
  GUID g{};
  if (!ParseGuid(text, N - 1, g)) throw "malformed GUID literal";
  return g;
}

bool GuidFromString(const std::wstring& text, GUID& out);
std::wstring GuidToString(const GUID& g);  // "{XXXXXXXX-...}", upper case

}  // namespace lx::com

// Interface ids: each interface names its id once with LX_DECLARE_IID, and
// __uuidof(I) answers it.
namespace lx::com {
template <typename I>
struct InterfaceId;
}
// Use it at global scope with a plain interface name: the name is pasted onto IID_, and the
// specialisation has to sit in a namespace enclosing lx::com.
#define LX_DECLARE_IID(Iface, text)                                   \
  template <>                                                         \
  struct lx::com::InterfaceId<Iface> {                                \
    static constexpr GUID value = lx::com::MakeGuid(text);            \
  };                                                                  \
  inline constexpr GUID IID_##Iface = lx::com::InterfaceId<Iface>::value

// The pointer goes first, then const: const I* becomes const I, then I. A type without
// LX_DECLARE_IID does not compile.
#define __uuidof(Iface) (lx::com::InterfaceId<std::remove_cv_t<std::remove_pointer_t<Iface>>>::value)

template <>
struct std::hash<GUID> {
  std::size_t operator()(const GUID& g) const noexcept {
    std::size_t h = g.Data1;
    h = h * 31 + g.Data2;
    h = h * 31 + g.Data3;
    for (auto b : g.Data4) h = h * 31 + b;
    return h;
  }
};
