/*
 * Answers random numbers and the time from replaceable functions, or from the C library when none
 * is set. One mutex guards both functions and the list of seeds.
 */
#include "win/CrtRandom.h"

#include <cstdlib>
#include <ctime>
#include <mutex>

namespace {

struct CrtState {
  std::mutex mutex;
  std::function<int()> random;
  std::function<long long()> clock;
  std::vector<unsigned int> seeds;
};

CrtState& State() {
  static CrtState s_state;
  return s_state;
}

}  // namespace

namespace lx::crt {

int Rand() {
  std::function<int()> source;
  {
    std::lock_guard lock(State().mutex);
    // The function is copied and then called outside the lock, so it may itself call the setters
    // or Srand without a deadlock.
    source = State().random;
  }
  if (!source) return std::rand() & 0x7FFF;
  const int n = source();
  // The second step lifts negative remainders into range: -1 becomes 32767, and 32768 becomes 0.
  return ((n % 32768) + 32768) % 32768;
}

void Srand(unsigned int nSeed) {
  {
    std::lock_guard lock(State().mutex);
    State().seeds.push_back(nSeed);
  }
  // The library's generator is seeded even while a replacement source is set, though that source
  // doesn't see the seed.
  std::srand(nSeed);
}

long long Time64() {
  std::function<long long()> clock;
  {
    std::lock_guard lock(State().mutex);
    clock = State().clock;
  }
  return clock ? clock() : static_cast<long long>(std::time(nullptr));
}

}  // namespace lx::crt

namespace lx::plat {

void SetCrtRandomSource(std::function<int()> source) {
  std::lock_guard lock(State().mutex);
  State().random = std::move(source);
}

void SetCrtClock(std::function<long long()> clock) {
  std::lock_guard lock(State().mutex);
  State().clock = std::move(clock);
}

std::vector<unsigned int> CrtSeeds() {
  std::lock_guard lock(State().mutex);
  return State().seeds;
}

void ResetCrt() {
  std::lock_guard lock(State().mutex);
  State().random = nullptr;
  State().clock = nullptr;
  State().seeds.clear();
}

}  // namespace lx::plat
