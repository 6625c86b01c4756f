#pragma once
// The lower laminated picture of the vertical card's album look, attached
// under "imgMovieBg" and renamed "LaminatedpicBottom" (layouts/UIVertMovieTemplate_LaminatedpicBottom.xml).
#include "UIElement.h"

namespace ui {

class UIVertMovieTemplate_LaminatedpicBottom : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    VertMovieTemplate_LaminatedpicBottom, ElementCount
  };

  UIVertMovieTemplate_LaminatedpicBottom() : UILayoutElement(L"VertMovieTemplate_LaminatedpicBottom", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
