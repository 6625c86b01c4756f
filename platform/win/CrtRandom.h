#pragma once
// The C runtime's random numbers and 64-bit time as the plug-in calls them
// (rand, srand, _time64). Both sources can be replaced, so that a formatter
// that shows a random number or seeds with the time gives known results.
#include <functional>
#include <vector>

namespace lx::crt {

// 0 to 32767, as the C runtime's rand.
int Rand();
void Srand(unsigned int nSeed);
// Seconds since 1970.
long long Time64();

}  // namespace lx::crt

namespace lx::plat {

// Rand answers the source's value (taken modulo 32768); an empty function
// restores the runtime's own generator.
void SetCrtRandomSource(std::function<int()> source);
// Time64 answers the clock's value; empty restores the real clock.
void SetCrtClock(std::function<long long()> clock);
// Every Srand seed since the last reset, in order.
std::vector<unsigned int> CrtSeeds();
// Both sources back to the runtime's, the seed list emptied.
void ResetCrt();

}  // namespace lx::plat
