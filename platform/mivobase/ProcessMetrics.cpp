/*
 * Answers the process's memory use with the fixed figure when one is set, and otherwise with the
 * second number of /proc/self/statm turned into bytes.
 */
#include "mivobase/ProcessMetrics.h"

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace {
std::atomic<std::int64_t> g_fixedBytes{-1};
}  // namespace

namespace base {

std::uint64_t ProcessMetrics::GetProcessWorkSetUsage() const {
  const std::int64_t fixed = g_fixedBytes.load();
  if (fixed >= 0) return static_cast<std::uint64_t>(fixed);
  unsigned long long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  const int n = std::fscanf(f, "%llu %llu", &pages, &resident);
  std::fclose(f);
  if (n != 2) return 0;
  // The file counts pages, so 1000 resident pages of 4096 bytes give 4096000.
  return static_cast<std::uint64_t>(resident) * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace base

namespace lx::plat {
void SetProcessWorkingSet(std::int64_t bytes) { g_fixedBytes.store(bytes < 0 ? -1 : bytes); }
}  // namespace lx::plat
