#pragma once
// Work counted beside the time: every operator new of the program (its
// libraries' too) and the children layout passes looked at. A count does
// not move with the machine's load or its caches, so a cost per item that
// grows in time but not in counted work grows with the working set.
// Include from one source file of a program only: it replaces operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "pw/PwNode.h"

namespace lx::bench {
inline std::atomic<std::uint64_t> g_nAllocs{0}, g_nAllocBytes{0};
// The address checker keeps operator new for itself: no allocations are
// counted in its builds.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kCountsAllocations = false;
#else
inline constexpr bool kCountsAllocations = true;
#endif
}  // namespace lx::bench

#if !defined(__SANITIZE_ADDRESS__)
// Out of line, so that the compiler never pairs a free with a new it inlined.
__attribute__((noinline)) void* operator new(std::size_t n) {
  lx::bench::g_nAllocs.fetch_add(1, std::memory_order_relaxed);
  lx::bench::g_nAllocBytes.fetch_add(n, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace lx::bench {

struct Work {
  std::uint64_t nAllocs = 0, nBytes = 0, nLayoutChildren = 0;
  static Work Now() {
    return Work{g_nAllocs.load(), g_nAllocBytes.load(),
                static_cast<std::uint64_t>(lx::plat::PwLayoutVisitsDone().nChildren)};
  }
};

// Work summed over the timed parts of a benchmark (Start and Stop around each).
class WorkTally {
 public:
  void Start() { m_at = Work::Now(); }
  void Stop() {
    const Work now = Work::Now();
    m_sum.nAllocs += now.nAllocs - m_at.nAllocs;
    m_sum.nBytes += now.nBytes - m_at.nBytes;
    m_sum.nLayoutChildren += now.nLayoutChildren - m_at.nLayoutChildren;
  }
  const Work& Sum() const { return m_sum; }
  // Per unit ("element", "append") of the nUnits each iteration handled.
  void Report(benchmark::State& state, std::int64_t nUnits, const std::string& unit = "element") const {
    const double n = double(state.iterations()) * double(nUnits);
    if (n <= 0) return;
    if (kCountsAllocations) {
      state.counters["allocs_per_" + unit] = double(m_sum.nAllocs) / n;
      state.counters["alloc_bytes_per_" + unit] = double(m_sum.nBytes) / n;
    }
    state.counters["layout_children_per_" + unit] = double(m_sum.nLayoutChildren) / n;
  }

 private:
  Work m_at, m_sum;
};

}  // namespace lx::bench
