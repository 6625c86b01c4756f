#pragma once
// Element records freed on the UI thread wait in a list of their size for
// the next element of that size: building after a teardown asks the heap
// for nothing, and the heap is not trimmed under the next build. The lists
// hold at most kCapBytes; the rest goes back to the heap, and so does all
// of it on every reset of the UI loop. Records freed on another thread go
// straight back to the heap. Under AddressSanitizer a waiting record is
// poisoned, so a use after its element died is still reported.
//
// A layout pass writes a few records of every column it moves: on 4 KiB
// pages that is thousands of pages a pass on a long page, more than the
// address cache holds, and the page walks cost more than the writes. So
// the heap at the program break grows in steps of 32 MiB (and keeps as
// much when it is trimmed; blocks from 128 KiB on are mapped on their own,
// that threshold no longer moving with what was freed), and the record
// pool marks each stretch it grows by for huge pages, which the kernel
// gives to every whole 2 MiB of it not yet touched. Under AddressSanitizer,
// whose allocator keeps no heap there, none of this is done.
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

// The heap's end as last seen: each stretch the heap has grown by since is
// handed to the marker once, from the start of the page the old end lay in.
// A heap that shrank and grows again has only its new part handed over.
class CPwHeapFollower {
 public:
  using Marker = void (*)(void* pFrom, std::size_t nBytes) noexcept;
  CPwHeapFollower(Marker mark, std::size_t nPageBytes) noexcept : m_mark(mark), m_nPageBytes(nPageBytes) {}
  // pEnd: the heap's end now, null when it could not be read. The first
  // end read only becomes the one seen.
  void Follow(char* pEnd) noexcept;

 private:
  Marker m_mark;
  std::size_t m_nPageBytes;
  char* m_pSeen = nullptr;
};

}  // namespace lx::plat
