#pragma once
// The viewer count in the poster's bottom-right corner (renamed "ViewerCountPanel")
// (layouts/UIHoriMovieTemplate_ViewerCountPanel.xml).
#include "UIElement.h"

namespace ui {

class UIHoriMovieTemplate_ViewerCountPanel : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    HoriMovieTemplate_ViewerCountPanel, txtViewer, ElementCount
  };

  UIHoriMovieTemplate_ViewerCountPanel() : UILayoutElement(L"HoriMovieTemplate_ViewerCountPanel", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
