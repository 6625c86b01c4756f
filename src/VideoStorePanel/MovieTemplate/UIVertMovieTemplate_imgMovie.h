#pragma once
// The vertical card's poster picture, attached under "imgMovieBg" and
// renamed "imgMovie" (layouts/UIVertMovieTemplate_imgMovie.xml).
#include "UIElement.h"

namespace ui {

class UIVertMovieTemplate_imgMovie : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    VertMovieTemplate_imgMovie, ElementCount
  };

  UIVertMovieTemplate_imgMovie() : UILayoutElement(L"VertMovieTemplate_imgMovie", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
