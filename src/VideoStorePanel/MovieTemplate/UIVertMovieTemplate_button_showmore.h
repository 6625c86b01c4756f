#pragma once
// The show-more tile's button (kinds 2 and 50), attached under the card's
// root and renamed "button_showmore" (layouts/UIVertMovieTemplate_button_showmore.xml).
#include "UIElement.h"

namespace ui {

class UIVertMovieTemplate_button_showmore : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    VertMovieTemplate_button_showmore, ElementCount
  };

  UIVertMovieTemplate_button_showmore() : UILayoutElement(L"VertMovieTemplate_button_showmore", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
