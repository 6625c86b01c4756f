#pragma once
// The piece poster card (kind 7) (layouts/UIPieceBigMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIPieceBigMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    PieceBigMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, txtTitle, ElementCount
  };

  UIPieceBigMovieTemplate() : UILayoutElement(L"PieceBigMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
