#pragma once
// The bottom load-state strip of a channel page (layouts/UIChannelPageBottomStatePanel.xml).
#include "UIElement.h"

namespace ui {

class UIChannelPageBottomStatePanel : public lx_meta::pw::UILayoutElement {
 public:
  enum Element {
    ChannelPageBottomStatePanel, LoadingPanel, LoadingImage, ErrorPanel, ErrorImage, BottomTipsPanel,
    BottomLinkPanel, txtChannelName, ElementCount
  };

  UIChannelPageBottomStatePanel() : UILayoutElement(L"ChannelPageBottomStatePanel", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
