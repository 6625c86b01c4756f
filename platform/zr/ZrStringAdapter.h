#pragma once
// The string holder of the Zr data adapters (ZrDromel.dll): a wide text
// handed between the store and the Zr video store.
#include <cstddef>
#include <string>
#include <utility>

#include "com/String.h"

namespace UtilZr::Data {

class ZrStringAdapterProxy {
 public:
  ZrStringAdapterProxy() = default;
  explicit ZrStringAdapterProxy(const wchar_t* text) : m_strText(text ? text : L"") {}
  explicit ZrStringAdapterProxy(std::wstring text) : m_strText(std::move(text)) {}
  ZrStringAdapterProxy(const ZrStringAdapterProxy&) = default;
  ZrStringAdapterProxy(ZrStringAdapterProxy&&) noexcept = default;
  ZrStringAdapterProxy& operator=(const ZrStringAdapterProxy&) = default;
  ZrStringAdapterProxy& operator=(ZrStringAdapterProxy&&) noexcept = default;
  ~ZrStringAdapterProxy() = default;

  CString ToCString() const { return CString(m_strText.c_str()); }
  std::size_t Size() const { return m_strText.size(); }
  // The text, never null.
  const wchar_t* Data() const { return m_strText.c_str(); }

 private:
  std::wstring m_strText;
};

}  // namespace UtilZr::Data
