/*
 * Keeps a process-wide list of named callbacks and runs them newest first to bring the platform
 * back to a clean start. Adding, removing and listing share one mutex, while ResetPlatform walks a
 * reversed copy, so callbacks run with that mutex free and may register or remove entries
 * themselves. The class registry is restored only after the last callback has returned.
 */
#include "basalt/PlatformResets.h"

#include <mutex>
#include <utility>

#include "basalt/UiLoop.h"
#include "com/ClassRegistry.h"

namespace lx::plat {

namespace {

struct Entry {
  std::uint64_t id;
  std::string name;
  std::function<void()> reset;
};

struct Resets {
  std::mutex mutex;
  std::vector<Entry> entries;
  std::uint64_t nextId = 1;
};

Resets& R() {
  // Made on first use and never deleted, so static constructors and destructors elsewhere can
  // reach it in any order.
  static Resets* resets = new Resets;
  return *resets;
}

std::vector<Entry> Snapshot() {
  std::lock_guard lock(R().mutex);
  return {R().entries.rbegin(), R().entries.rend()};
}

std::uint64_t Add(const char* name, std::function<void()> reset) {
  std::lock_guard lock(R().mutex);
  const std::uint64_t id = R().nextId++;
  R().entries.push_back({id, name ? name : "", std::move(reset)});
  return id;
}

}  // namespace

bool AddPlatformReset(const char* name, std::function<void()> reset) {
  Add(name, std::move(reset));
  return true;
}

ScopedPlatformReset::ScopedPlatformReset(const char* name, std::function<void()> reset)
    : m_id(Add(name, std::move(reset))) {}

ScopedPlatformReset::~ScopedPlatformReset() {
  std::lock_guard lock(R().mutex);
  // Matched by id, since two registrations may share a name.
  std::erase_if(R().entries, [this](const Entry& e) { return e.id == m_id; });
}

std::function<void()>& Drain() {
  static std::function<void()> drain;
  return drain;
}

void SetPlatformResetDrain(std::function<void()> drain) { Drain() = std::move(drain); }

void ResetPlatform() {
  if (Drain()) Drain()();
  UiLoop::Instance().Reset(true);
  // Modules loaded later build on earlier ones: they let go first.
  for (auto& entry : Snapshot()) {
    if (entry.reset) entry.reset();
  }
  com::ClassRegistry::Instance().RestoreLoaded();
  // Work a module's reset queued (a window's last message) goes too.
  UiLoop::Instance().Reset(true);
}

std::vector<std::string> PlatformResetNames() {
  std::vector<std::string> names;
  for (auto& entry : Snapshot()) names.push_back(entry.name);
  return names;
}

}  // namespace lx::plat
