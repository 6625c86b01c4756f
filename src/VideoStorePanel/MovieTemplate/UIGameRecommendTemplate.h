#pragma once
// The game recommendation card (kind 54): the picture area and under it a docked row of icon, download button,
// name and description (layouts/UIGameRecommendTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIGameRecommendTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    GameRecommendTemplate, imgMovieBg, defaultpic, imgMovieGifWrapper, topPanel, GameIconFrame,
    btnGameRecommendDownload, GameName, GameDesc, ElementCount
  };

  UIGameRecommendTemplate() : UILayoutElement(L"GameRecommendTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
