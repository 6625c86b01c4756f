#pragma once
// The vertical poster card's element tree (kind 2; layouts/UIVertMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIVertMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    VertMovieTemplate, imgMovieBg, defaultpic, imgMovieGifWrapper, titlePanel, txtTitle, txtSubtitle,
    ElementCount
  };

  UIVertMovieTemplate() : UILayoutElement(L"VertMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
