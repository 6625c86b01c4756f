#pragma once
// For an object made once and never freed, meant to outlive the module that
// made it: the leak checker of a sanitizer build does not count it, nor what
// it holds, as a leak once that module is unloaded.
#if defined(__SANITIZE_ADDRESS__)
#define LX_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LX_LEAK_CHECKER 1
#endif
#endif
#if defined(LX_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif

namespace lx::plat {

inline void KeepForProcess(const void* p) {
#if defined(LX_LEAK_CHECKER)
  __lsan_ignore_object(p);
#else
  (void)p;
#endif
}

}  // namespace lx::plat
