#pragma once
// The small piece poster card (kind 6) (layouts/UIPieceSmallMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIPieceSmallMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    PieceSmallMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, txtTitle, ElementCount
  };

  UIPieceSmallMovieTemplate() : UILayoutElement(L"PieceSmallMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
