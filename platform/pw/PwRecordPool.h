#pragma once
// Element records freed on the UI thread wait in a list of their size for
// the next element of that size: building after a teardown asks the heap
// for nothing, and the heap is not trimmed under the next build. The lists
// hold at most kCapBytes; the rest goes back to the heap, and so does all
// of it on every reset of the UI loop. Records freed on another thread go
// straight back to the heap. Under AddressSanitizer a waiting record is
// poisoned, so a use after its element died is still reported.
#include <cstddef>

namespace lx::plat {

class CPwRecordPool {
 public:
  static constexpr std::size_t kCapBytes = std::size_t(8) << 20;
  // Records larger than this are never kept.
  static constexpr std::size_t kLargest = 2048;

  // A block of size bytes: a waiting one of that size, else a new one.
  static void* Take(std::size_t size);
  // Takes back a block Take gave for that size.
  static void Give(void* p, std::size_t size) noexcept;
  // Hands every waiting block back to the heap.
  static void Release() noexcept;
  // Bytes and blocks waiting now.
  static std::size_t HeldBytes() noexcept;
  static std::size_t HeldBlocks() noexcept;
};

}  // namespace lx::plat
