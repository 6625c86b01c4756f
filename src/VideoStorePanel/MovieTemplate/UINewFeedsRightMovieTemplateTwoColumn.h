#pragma once
// An entry of the feeds column's right-hand list in two columns (kind 53): the picture with its band of play
// icon, play time and not-interested button, and the title under it
// (layouts/UINewFeedsRightMovieTemplateTwoColumn.xml).
#include "UIElement.h"

namespace ui {

class UINewFeedsRightMovieTemplateTwoColumn : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    NewFeedsRightMovieTemplateTwoColumn, imgMovieBg, imageBG, defaultpic, imgMovieGifWrapper, bottomFrame,
    playIcon, playTime, btn_NoInsterest, titlePanelEventListener, titlePanel, txtTitle, ElementCount
  };

  UINewFeedsRightMovieTemplateTwoColumn() : UILayoutElement(L"NewFeedsRightMovieTemplateTwoColumn", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
