#pragma once
// The video store's own element tree (layouts/UIVideoStorePanel.xml): the
// tab-list column "videoPanel" beside the page area "RootPanel".
#include "UIElement.h"

namespace ui {

class UIVideoStorePanel : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    VideoStorePanel, frm_videostore, videoPanel, OxChannelList, TabListView, channelMgrBtnContainer,
    channelMgrIcon, channelMgrText, channelMgrBtn, RootPanel, ListPanel, ZrPanel, ElementCount
  };

  UIVideoStorePanel() : UILayoutElement(L"VideoStorePanel", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
