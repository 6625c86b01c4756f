#pragma once
// The "看更多" button (renamed "button_showmore") (layouts/UIHoriMovieTemplate_button_showmore.xml).
#include "UIElement.h"

namespace ui {

class UIHoriMovieTemplate_button_showmore : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    HoriMovieTemplate_button_showmore, ElementCount
  };

  UIHoriMovieTemplate_button_showmore() : UILayoutElement(L"HoriMovieTemplate_button_showmore", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
