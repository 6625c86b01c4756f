#pragma once
// The one-unit highlight border over the poster area (renamed "rectPanel"): left, top, right and bottom bars
// (layouts/UIHoriMovieTemplate_rectPanel.xml).
#include "UIElement.h"

namespace ui {

class UIHoriMovieTemplate_rectPanel : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    HoriMovieTemplate_rectPanel, ElementCount
  };

  UIHoriMovieTemplate_rectPanel() : UILayoutElement(L"HoriMovieTemplate_rectPanel", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
