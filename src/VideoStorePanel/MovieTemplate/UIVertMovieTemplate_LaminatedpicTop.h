#pragma once
// The upper laminated picture of the vertical card's album look, attached
// under "imgMovieBg" and renamed "LaminatedpicTop" (layouts/UIVertMovieTemplate_LaminatedpicTop.xml).
#include "UIElement.h"

namespace ui {

class UIVertMovieTemplate_LaminatedpicTop : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    VertMovieTemplate_LaminatedpicTop, ElementCount
  };

  UIVertMovieTemplate_LaminatedpicTop() : UILayoutElement(L"VertMovieTemplate_LaminatedpicTop", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
