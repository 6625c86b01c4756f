#pragma once
// An entry of the feeds column's right-hand list (kind 52), in one row: the picture with its play-time band,
// then the title block with a play icon, a subtitle and the not-interested button
// (layouts/UINewFeedsRightMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UINewFeedsRightMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    NewFeedsRightMovieTemplate, imgMovieBg, imageBG, defaultpic, imgMovieGifWrapper, bottomFrame, playTime,
    titlePanelEventListener, titlePanel, txtTitle, secondTitleStackPanel, secondTitleFrame, playIcon,
    txtSubtitle, btn_NoInsterest, ElementCount
  };

  UINewFeedsRightMovieTemplate() : UILayoutElement(L"NewFeedsRightMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
