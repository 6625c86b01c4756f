#pragma once
// The preview button in the card's top-right corner (renamed "buttonStartMovie")
// (layouts/UIHoriMovieTemplate_buttonStartMovie.xml).
#include "UIElement.h"

namespace ui {

class UIHoriMovieTemplate_buttonStartMovie : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    HoriMovieTemplate_buttonStartMovie, ElementCount
  };

  UIHoriMovieTemplate_buttonStartMovie() : UILayoutElement(L"HoriMovieTemplate_buttonStartMovie", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
