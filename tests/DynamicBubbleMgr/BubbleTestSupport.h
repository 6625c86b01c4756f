#pragma once
// What the bubble tests share: the server's time text of a moment.
#include <cstdint>
#include <ctime>
#include <string>

namespace lx::testing {

// "YYYY-MM-DDTHH:MM:SSZ" of a Unix time, as the bubble server writes its
// start and stop times.
inline std::string Utc(std::int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char sz[32];
  std::strftime(sz, sizeof sz, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return sz;
}

}  // namespace lx::testing
