#pragma once
// One clean start for the whole platform. Every stand-in module registers,
// when it loads, how it drops what it holds (recorders, settings, published
// objects, marks of absence); ResetPlatform runs them all, the module loaded
// last first, between two resets of the UI loop, and puts the class registry
// back as the modules left it when they loaded.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lx::plat {

// Any thread, usually a module's load. Returns true so that a module can
// keep the registration in a constant.
bool AddPlatformReset(const char* name, std::function<void()> reset);

// A registration that ends with the object: for code that can be unloaded
// (the plug-in) and keeps something for the life of its process.
class ScopedPlatformReset {
 public:
  ScopedPlatformReset(const char* name, std::function<void()> reset);
  ~ScopedPlatformReset();
  ScopedPlatformReset(const ScopedPlatformReset&) = delete;
  ScopedPlatformReset& operator=(const ScopedPlatformReset&) = delete;

 private:
  std::uint64_t m_id;
};

// UI thread. The UI loop goes to a virtual clock bound to the calling thread.
void ResetPlatform();

// Runs first in every reset: the worker pool lets its running tasks end, so
// that no task still reads what a module's reset frees.
void SetPlatformResetDrain(std::function<void()> drain);

// The names of the registered resets, in the order ResetPlatform runs them.
std::vector<std::string> PlatformResetNames();

}  // namespace lx::plat
