#include "pw/PwRecordPool.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <new>

#include "basalt/UiLoop.h"

#if defined(__SANITIZE_ADDRESS__)
#define LX_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LX_POOL_ASAN 1
#endif
#endif
#if defined(LX_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#elif defined(__GLIBC__)
#define LX_POOL_HEAP_PAGES 1
#endif

namespace lx::plat {

namespace {

// A waiting block's link to the next of its size lives in its last bytes:
// the rest is poisoned (a dead element's vtable pointer, at the start, among
// it), while the leak checker, which reads no poisoned memory, still finds
// every block through the links.
struct Link {
  void* pNext;
};
Link* LinkOf(void* p, std::size_t size) { return reinterpret_cast<Link*>(static_cast<char*>(p) + size - sizeof(Link)); }

constexpr std::size_t kGrain = alignof(void*);  // every record's size is a multiple of it
constexpr std::size_t kLists = CPwRecordPool::kLargest / kGrain + 1;

// Touched on the UI thread only; plain data, so it outlives every static
// that may free an element while the process exits.
void* g_heads[kLists];
std::size_t g_nHeldBytes = 0;
std::size_t g_nHeldBlocks = 0;

void Hide(void* p, std::size_t size) {
#if defined(LX_POOL_ASAN)
  ASAN_POISON_MEMORY_REGION(p, size - sizeof(Link));
#else
  (void)p;
  (void)size;
#endif
}

void Show(void* p, std::size_t size) {
#if defined(LX_POOL_ASAN)
  ASAN_UNPOISON_MEMORY_REGION(p, size);
#else
  (void)p;
  (void)size;
#endif
}

// The list for blocks of exactly size bytes; -1 when none is kept.
long ListOf(std::size_t size) {
  if (size < sizeof(Link) || size > CPwRecordPool::kLargest || size % kGrain != 0) return -1;
  return static_cast<long>(size / kGrain);
}

bool OnUiThread() { return UiLoop::Instance().IsUiThread(); }

#if defined(LX_POOL_HEAP_PAGES)
// A step holds whole huge pages well past where the next blocks are cut.
constexpr int kHeapStepBytes = 32 << 20;

void MarkHuge(void* p, std::size_t n) noexcept { madvise(p, n, MADV_HUGEPAGE); }

// Called on the UI thread after a record came from the heap.
void FollowHeap() noexcept {
  static CPwHeapFollower s_heap = [] {
    mallopt(M_TOP_PAD, kHeapStepBytes);
    return CPwHeapFollower(&MarkHuge, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
  }();
  void* pEnd = sbrk(0);
  s_heap.Follow(pEnd == reinterpret_cast<void*>(-1) ? nullptr : static_cast<char*>(pEnd));
}
#endif

}  // namespace

void* CPwRecordPool::Take(std::size_t size) {
  const long i = ListOf(size);
  if (i >= 0 && g_heads[i] && OnUiThread()) {
    void* p = g_heads[i];
    g_heads[i] = LinkOf(p, size)->pNext;
    Show(p, size);
    g_nHeldBytes -= size;
    --g_nHeldBlocks;
    return p;
  }
  void* p = ::operator new(size);
#if defined(LX_POOL_HEAP_PAGES)
  if (OnUiThread()) FollowHeap();
#endif
  return p;
}

void CPwRecordPool::Give(void* p, std::size_t size) noexcept {
  if (!p) return;
  const long i = ListOf(size);
  if (i < 0 || g_nHeldBytes + size > kCapBytes || !OnUiThread()) {
    ::operator delete(p);
    return;
  }
  LinkOf(p, size)->pNext = g_heads[i];
  Hide(p, size);
  g_heads[i] = p;
  g_nHeldBytes += size;
  ++g_nHeldBlocks;
}

void CPwRecordPool::Release() noexcept {
  for (std::size_t i = 0; i < kLists; ++i) {
    const std::size_t size = i * kGrain;
    while (void* p = g_heads[i]) {
      g_heads[i] = LinkOf(p, size)->pNext;
      Show(p, size);
      ::operator delete(p);
    }
  }
  g_nHeldBytes = 0;
  g_nHeldBlocks = 0;
}

std::size_t CPwRecordPool::HeldBytes() noexcept { return g_nHeldBytes; }
std::size_t CPwRecordPool::HeldBlocks() noexcept { return g_nHeldBlocks; }

void CPwHeapFollower::Follow(char* pEnd) noexcept {
  if (!pEnd || pEnd == m_pSeen) return;
  if (m_pSeen && pEnd > m_pSeen) {
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(m_pSeen) & ~std::uintptr_t(m_nPageBytes - 1);
    m_mark(reinterpret_cast<void*>(from), static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(pEnd) - from));
  }
  m_pSeen = pEnd;
}

}  // namespace lx::plat
