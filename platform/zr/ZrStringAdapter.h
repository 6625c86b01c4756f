/*
 * Owns one wide text and lends it out as a pointer or copies it into a CString.
 */
#pragma once
// The string holder of ZrDromel.dll that the Zr data adapters hand texts in.
#include <cstddef>
#include <string>

#include "com/String.h"

namespace UtilZr::Data {

class ZrStringAdapterProxy {
 public:
  ZrStringAdapterProxy() = default;
  ZrStringAdapterProxy(const wchar_t* text) : m_text(text ? text : L"") {}  // null gives ""
  ZrStringAdapterProxy(const std::wstring& text) : m_text(text) {}
  ZrStringAdapterProxy(const ZrStringAdapterProxy&) = default;
  // A moved-from wstring has unspecified content, so clearing it makes the source reliably empty.
  ZrStringAdapterProxy(ZrStringAdapterProxy&& other) noexcept : m_text(std::move(other.m_text)) { other.m_text.clear(); }
  ZrStringAdapterProxy& operator=(const ZrStringAdapterProxy&) = default;
  ZrStringAdapterProxy& operator=(ZrStringAdapterProxy&& other) noexcept {
    // Without this test a self-move would clear the very text it should keep.
    if (this != &other) {
      m_text = std::move(other.m_text);
      other.m_text.clear();
    }
    return *this;
  }
  ~ZrStringAdapterProxy() = default;

  CString ToCString() const { return CString(m_text.c_str()); }
  std::size_t Size() const { return m_text.size(); }
  // The pointer lasts only until this object is assigned to, moved from or destroyed.
  const wchar_t* Data() const { return m_text.c_str(); }

 private:
  std::wstring m_text;
};

}  // namespace UtilZr::Data
