#pragma once
// The live mark in the poster's top-right corner (renamed "livePanel")
// (layouts/UIHoriMovieTemplate_livePanel.xml).
#include "UIElement.h"

namespace ui {

class UIHoriMovieTemplate_livePanel : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    HoriMovieTemplate_livePanel, ElementCount
  };

  UIHoriMovieTemplate_livePanel() : UILayoutElement(L"HoriMovieTemplate_livePanel", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
