#pragma once
// One tab bubble from the server's list, and what a bubble window needs of
// its owner.
#include <cstdint>

#include "com/Bstr.h"

struct DynamicBubbleInfo {
  int nId = 0;
  int nLevel = 0;  // the smaller wins
  int nSleepDay = 0;
  int nBubbleType = 0;
  CComBSTR bstrChannel;
  CComBSTR bstrBubbleName;
  CComBSTR bstrText;
  CComBSTR bstrJumpAddr;
  std::int64_t llStartTime = 0;  // seconds since 1970 UTC
  std::int64_t llStopTime = 0;
};

class IBubbleMgr {
 public:
  virtual void NotifyBubbleClose() = 0;

 protected:
  ~IBubbleMgr() = default;
};
