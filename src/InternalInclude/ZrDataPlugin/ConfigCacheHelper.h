#pragma once
// A configuration value read once per platform: T is made on first use and
// lives until the library is unloaded or the platform is brought up again
// (the next test), after which the next use reads the configuration anew.
#include <atomic>
#include <memory>
#include <mutex>

#include "basalt/PlatformResets.h"

template <typename T>
class ConfigCacheHelper {
 public:
  // Checks the pointer, then again inside the lock before making T.
  static T* GetInstance() {
    static std::mutex s_lock;
    static std::unique_ptr<T> s_owner;  // frees T when the library is unloaded
    static std::atomic<T*> s_instance{nullptr};
    static const lx::plat::ScopedPlatformReset s_reset("configuration cache", [] {
      std::lock_guard lock(s_lock);
      s_instance.store(nullptr, std::memory_order_release);
      s_owner.reset();
    });
    if (T* p = s_instance.load(std::memory_order_acquire)) return p;
    std::lock_guard lock(s_lock);
    T* p = s_instance.load(std::memory_order_relaxed);
    if (!p) {
      s_owner.reset(new T());
      p = s_owner.get();
      s_instance.store(p, std::memory_order_release);
    }
    return p;
  }

 protected:
  ConfigCacheHelper() = default;
  virtual ~ConfigCacheHelper() = default;
};
