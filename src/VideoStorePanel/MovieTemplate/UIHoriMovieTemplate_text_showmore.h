#pragma once
// The line under the "看更多" button (renamed "text_showmore") (layouts/UIHoriMovieTemplate_text_showmore.xml).
#include "UIElement.h"

namespace ui {

class UIHoriMovieTemplate_text_showmore : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    HoriMovieTemplate_text_showmore, ElementCount
  };

  UIHoriMovieTemplate_text_showmore() : UILayoutElement(L"HoriMovieTemplate_text_showmore", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
