#pragma once
// The tall small poster card (kind 5) (layouts/UIHeightenSmallMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIHeightenSmallMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    HeightenSmallMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, txtTitle, ElementCount
  };

  UIHeightenSmallMovieTemplate() : UILayoutElement(L"HeightenSmallMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
