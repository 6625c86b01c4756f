#pragma once
// A configuration value read once per platform: T is made on first use and
// lives until the library is unloaded or the platform is brought up again
// (the next test), after which the next use reads the configuration anew.
#include <memory>
#include <mutex>

#include "basalt/PlatformResets.h"

template <typename T>
class ConfigCacheHelper {
 public:
  static T* GetInstance() {
    static std::mutex s_lock;
    static std::unique_ptr<T> s_instance;
    static const lx::plat::ScopedPlatformReset s_reset("configuration cache", [] {
      std::lock_guard lock(s_lock);
      s_instance.reset();
    });
    std::lock_guard lock(s_lock);
    if (!s_instance) s_instance.reset(new T());
    return s_instance.get();
  }

 protected:
  ConfigCacheHelper() = default;
  virtual ~ConfigCacheHelper() = default;
};
