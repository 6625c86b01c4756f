#pragma once
// The top guess-chasing card's element tree (kind 51; layouts/UITopGuessChasingTemplate.xml).
#include "UIElement.h"

namespace ui {

class UITopGuessChasingTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    TopGuessChasingTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, maskMovie, txtTitle,
    ElementCount
  };

  UITopGuessChasingTemplate() : UILayoutElement(L"TopGuessChasingTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
