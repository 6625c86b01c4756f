#pragma once
// The native channel page's element tree (layouts/UIChannelPage.xml).
#include "UIElement.h"

namespace ui {

class UIChannelPage : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order. The entry panel and the collapsed
  // panel each hold a "logoImg" and an "EntryBtn" of their own.
  enum Element {
    ChannelPage, TopFilterFrame, TopFilterScrollView, TopFilterScrollPanel, ChannelScrollFrame,
    ChannelScrollView, ChannelScrollPanel, ButtonRetry, ChannelStackPanelFrame, ChannelStackPanel,
    TheaterEntryPanel, ExpandPanel, TheaterEntryBg, logoImg, roomName2, roomName, textarea, bgimage,
    textPanel, playIcon, PlayingVideoNamePanel, PlayingVideoName, PlayingVideoName2, EntryBtn,
    CollapsePanel, CollapseLogoImg, CollapseEntryBtn, ReturnTopPanel, ReturnTopBtn, ErrorPanelHolder,
    RankChannelListPageContainer, ElementCount
  };

  UIChannelPage() : UILayoutElement(L"ChannelPage", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
