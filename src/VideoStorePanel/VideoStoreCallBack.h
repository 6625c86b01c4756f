#pragma once
// What a page may ask of the panel that owns it.
#include "com/String.h"
#include "com/Types.h"

class IChannelPageCallBack;

class IVideoStoreCallBack {
 public:
  // The page the panel keeps under a page id, as a page callback; null when none.
  virtual IChannelPageCallBack* GetRegisteredChannelPage(const CString& strChannelPageID) { return nullptr; }
  // A page whose cache time ran out asks to be dropped; TRUE when it was
  // destroyed (or was not kept), FALSE when it stays.
  virtual BOOL OnDestroyChannelPage(CString strChannelPageID) = 0;
  // A page asks the host to act (its data update failed).
  virtual void NotifyHostFromPage() = 0;
  virtual void BeginScrollingProfile() = 0;
  virtual void EndScrollingProfile() = 0;

 protected:
  ~IVideoStoreCallBack() = default;
};
