#pragma once
// The show-more tile's line (kinds 2 and 50), attached under the card's
// root and renamed "text_showmore" (layouts/UIVertMovieTemplate_text_showmore.xml).
#include "UIElement.h"

namespace ui {

class UIVertMovieTemplate_text_showmore : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    VertMovieTemplate_text_showmore, ElementCount
  };

  UIVertMovieTemplate_text_showmore() : UILayoutElement(L"VertMovieTemplate_text_showmore", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
