#pragma once
// What the column pool needs of a pooled column panel: its mode (the pool's
// key), letting go of its parent, forgetting a page, and going. The pool
// owns its panels through this and never sees the panel class.
#include "com/Types.h"

class IChannelPageCallBack;

class IColumnInstance {
 public:
  virtual ~IColumnInstance() = default;

  virtual int GetColumnMode() = 0;
  virtual BOOL ReleaseParent() = 0;
  virtual void Destroy() = 0;
  virtual void ForgetPageCallback(IChannelPageCallBack* pPage) = 0;
};
