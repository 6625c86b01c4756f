#pragma once
// The small right-hand advertisement card (kind 19); its picture area is 40 wider than the root, shifted left
// (layouts/UIAdRightSmallTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIAdRightSmallTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    AdRightSmallTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, ElementCount
  };

  UIAdRightSmallTemplate() : UILayoutElement(L"AdRightSmallTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
