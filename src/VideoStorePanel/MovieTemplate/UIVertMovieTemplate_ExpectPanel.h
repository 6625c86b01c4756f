#pragma once
// The vertical card's expectation panel, attached under "imgMovieBg" and
// renamed "ExpectPanel" (layouts/UIVertMovieTemplate_ExpectPanel.xml).
#include "UIElement.h"

namespace ui {

class UIVertMovieTemplate_ExpectPanel : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    VertMovieTemplate_ExpectPanel, txtExpect, imageExpect, ElementCount
  };

  UIVertMovieTemplate_ExpectPanel() : UILayoutElement(L"VertMovieTemplate_ExpectPanel", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
