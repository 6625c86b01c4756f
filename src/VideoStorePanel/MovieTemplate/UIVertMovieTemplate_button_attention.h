#pragma once
// The vertical card's follow button, attached under "titlePanel" and
// renamed "button_attention" (layouts/UIVertMovieTemplate_button_attention.xml).
#include "UIElement.h"

namespace ui {

class UIVertMovieTemplate_button_attention : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    VertMovieTemplate_button_attention, ElementCount
  };

  UIVertMovieTemplate_button_attention() : UILayoutElement(L"VertMovieTemplate_button_attention", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
