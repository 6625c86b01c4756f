#pragma once
// A configuration value read once per process: T is made on first use and
// lives until the library is unloaded.
template <typename T>
class ConfigCacheHelper {
 public:
  static T* GetInstance() {
    static T s_instance;
    return &s_instance;
  }

 protected:
  ConfigCacheHelper() = default;
  virtual ~ConfigCacheHelper() = default;
};
