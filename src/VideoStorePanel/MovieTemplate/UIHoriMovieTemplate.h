#pragma once
// The horizontal poster card (kind 1) (layouts/UIHoriMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIHoriMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    HoriMovieTemplate, imgMovieBg, defaultpic, imgMovieGifWrapper, titlePanel, txtTitle, txtSubtitle,
    ElementCount
  };

  UIHoriMovieTemplate() : UILayoutElement(L"HoriMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
