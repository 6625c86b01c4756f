#pragma once
// Tests that call an interface's operations by their positions, as a host
// reaches them.
#include <cstddef>
#include <cstring>

#include "com/Types.h"

namespace lx::plat::testing {

// The entry of a virtual operation in its class's table (this compiler's
// form of a pointer to a virtual member: one past the entry's byte offset).
template <typename Pmf>
std::ptrdiff_t TableEntry(Pmf pmf) {
  static_assert(sizeof(Pmf) == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t raw = 0;
  std::memcpy(&raw, &pmf, sizeof(raw));
  return (raw - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// Calls the operation at position nSlot of p's interface, where first is the
// operation at position 3 (the C++ form keeps IUnknown's destructor before it).
template <typename I, typename Pmf, typename... Args>
HRESULT CallSlot(I* p, Pmf first, int nSlot, Args... args) {
  using Fn = HRESULT (*)(I*, Args...);
  void** vtable = *reinterpret_cast<void***>(p);
  return reinterpret_cast<Fn>(vtable[TableEntry(first) + nSlot - 3])(p, args...);
}

}  // namespace lx::plat::testing
