#pragma once
// The one live page frame, as the panel drives it.
#include "pw/PwElement.h"
#include "StoreCore/ChannelPageCtrl.h"

class ILiveListFrameCtrl : public IChannelPageCtrl {
 public:
  // Builds the frame in the page area; called while it has no element.
  virtual void Create(IPwFrame* pParent, int nPageType) = 0;
  virtual IPwFrame* GetFrameElement() const = 0;
  virtual void Show(int nCmd) = 0;
  // Shows the current tab's list and refreshes it; bForce always updates.
  virtual void SwitchLiveListTab(BOOL bForce) = 0;
};
