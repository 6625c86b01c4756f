#pragma once
// The duration in the poster's bottom-left corner (renamed "timePanel"); used by the horizontal, vertical and
// hot-spots cards (layouts/UIMovieTemplate_TimePanel.xml).
#include "UIElement.h"

namespace ui {

class UIMovieTemplate_TimePanel : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    MovieTemplate_TimePanel, txtTime, ElementCount
  };

  UIMovieTemplate_TimePanel() : UILayoutElement(L"MovieTemplate_TimePanel", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
