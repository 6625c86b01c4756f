#pragma once
// The right-hand advertisement card (kind 18) (layouts/UIAdRightTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIAdRightTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    AdRightTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, ElementCount
  };

  UIAdRightTemplate() : UILayoutElement(L"AdRightTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
