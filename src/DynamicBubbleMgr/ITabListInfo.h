#pragma once
#include "com/Bstr.h"

struct IPwElement;

// What the tab bubble asks of the tab list.
class ITabListInfo {
 public:
  // The row frame bound to the tab at nIndex; null for an index out of
  // range, a header row or an unbound item.
  virtual IPwElement* GetItemFrame(int nIndex) = 0;
  // The channel whose tab has the bubble (taken over and freed here).
  virtual void SetBubbleChannel(BSTR bstrChannel) = 0;

 protected:
  ~ITabListInfo() = default;
};
