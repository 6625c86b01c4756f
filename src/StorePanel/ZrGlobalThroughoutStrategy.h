#pragma once
// The global strategy object of ZrDataPlugin.dll (its export
// GetGlobalThroughoutStrategy): maps a channel id to its component pair.
#include <string>

#include "com/Types.h"

struct ZrChannelComponent {
  std::wstring strParam;  // the component parameter; empty: no component
  std::wstring strText;   // the component text
};

class IZrGlobalThroughoutStrategy {
 public:
  // The pair of the channel; both texts empty when it has none.
  virtual ZrChannelComponent GetChannelComponent(LPCWSTR szChannelId) = 0;

 protected:
  ~IZrGlobalThroughoutStrategy() = default;
};

using PFN_GetGlobalThroughoutStrategy = IZrGlobalThroughoutStrategy* (*)();
