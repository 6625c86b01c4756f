#pragma once
// The tall piece poster card (kind 8) (layouts/UIPieceHeightenMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIPieceHeightenMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    PieceHeightenMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, txtTitle, ElementCount
  };

  UIPieceHeightenMovieTemplate() : UILayoutElement(L"PieceHeightenMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
