#pragma once
// A configuration value read once per process: T is made on first use and
// lives until the process ends.
#include <atomic>
#include <mutex>

template <typename T>
class ConfigCacheHelper {
 public:
  static T* GetInstance() {
    T* p = s_pInstance.load(std::memory_order_acquire);
    if (p) return p;
    std::lock_guard<std::mutex> lock(s_lock);
    p = s_pInstance.load(std::memory_order_relaxed);
    if (!p) {
      p = new T();
      s_pInstance.store(p, std::memory_order_release);
    }
    return p;
  }

 protected:
  ConfigCacheHelper() = default;
  virtual ~ConfigCacheHelper() = default;

 private:
  static inline std::atomic<T*> s_pInstance{nullptr};
  static inline std::mutex s_lock;
};
