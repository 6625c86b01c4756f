#pragma once
// What a page may ask of the panel that owns it.
#include "com/String.h"
#include "com/Types.h"

#include <memory>

class IChannelPageCallBack;
class IChannelPageCtrl;

class IVideoStoreCallBack {
 public:
  // The page the panel keeps under a page id, as a page callback; null when none.
  virtual IChannelPageCallBack* FindChannelPage(const CString& strChannelPageID) { return nullptr; }
  // Sub-channels: show or hide the sub-channel page of a channel, switch the
  // store to a channel (and sub-channel), whether a page is kept, make a
  // sub-channel page for the calling page, switch to a sub-channel by name.
  virtual void ShowSubChannel(const CString& strChannelID, const CString& strSubChannelID, BOOL bShow) {}
  virtual void SwitchVideoStoreToTab(const CString& strChannelID, const CString& strSubChannelID,
                                     const CString& strText3, const CString& strText4, BOOL bFlag1, BOOL bFlag2) {}
  virtual BOOL HasChannelPage(const CString& strChannelID) { return FALSE; }
  // The current channel: the sub-channel when one is set, else the tab.
  virtual void GetCurChannelID(CString& strID) const {}
  // The second name the panel keeps for a page id (the cards' report page
  // name); empty when it keeps none.
  virtual CString GetSecondPageName(const CString& strChannelPageID) { return CString(); }
  virtual void OnCreateSubChannelPageUI(const CString& strName, const CString& strChannelID, int nPageType,
                                        std::shared_ptr<IChannelPageCtrl> spFromPage) {}
  virtual void SwitchSubChannel(const CString& strSubChannelName) {}
  // A page whose cache time ran out asks to be dropped; TRUE when it was
  // destroyed (or was not kept), FALSE when it stays.
  virtual BOOL OnDestroyChannelPage(CString strChannelPageID) = 0;
  // A page asks the host to act (its data update failed).
  virtual void NotifyHostFromPage() = 0;
  virtual void BeginScrollingProfile() = 0;
  virtual void EndScrollingProfile() = 0;
  // A browser page shows its native filter list: the host hears it opening.
  virtual void NotifyHostChannelListPageOpen() {}

 protected:
  ~IVideoStoreCallBack() = default;
};
