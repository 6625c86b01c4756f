#pragma once
// What the live page's request helper tells each list it fetches for: the
// result code of the list's context (0 success), or the failing code of a
// cycle that ended early. On success the list reads its own records.
#include <cstdint>

class ILiveKboRequestCallback {
 public:
  virtual void OnLiveRequestFinish(std::uint32_t uResultCode) = 0;

 protected:
  ~ILiveKboRequestCallback() = default;
};
