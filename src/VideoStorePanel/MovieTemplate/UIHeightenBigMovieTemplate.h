#pragma once
// The tall big poster card (kind 4) (layouts/UIHeightenBigMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIHeightenBigMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    HeightenBigMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, txtTitle, ElementCount
  };

  UIHeightenBigMovieTemplate() : UILayoutElement(L"HeightenBigMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
