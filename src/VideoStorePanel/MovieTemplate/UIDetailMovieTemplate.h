#pragma once
// The detail card (kind 15): poster on the left, title and description on the right
// (layouts/UIDetailMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIDetailMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    DetailMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, detailFrame, txtTitle,
    txtSubtitle, ElementCount
  };

  UIDetailMovieTemplate() : UILayoutElement(L"DetailMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
