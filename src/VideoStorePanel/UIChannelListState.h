#pragma once
// The tab list's load states (layouts/UIChannelListState*.xml): the loading
// indicator and the failure notice with its refresh button.
#include "UIElement.h"

namespace ui {

class UIChannelListState : public lx_meta::pw::UILayoutElement {
 public:
  enum Element { ChannelListState, loading_state, loding_text, ElementCount };

  UIChannelListState() : UILayoutElement(L"ChannelListState", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

class UIChannelListState_failed_state : public lx_meta::pw::UILayoutElement {
 public:
  enum Element { ChannelListState_failed_state, reload_channellist, ElementCount };

  UIChannelListState_failed_state() : UILayoutElement(L"ChannelListState_failed_state", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
