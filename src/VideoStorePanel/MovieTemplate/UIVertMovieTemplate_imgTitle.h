#pragma once
// The album title mask of the vertical card, attached under "imgMovieBg"
// and renamed "imgTitle" (layouts/UIVertMovieTemplate_imgTitle.xml).
#include "UIElement.h"

namespace ui {

class UIVertMovieTemplate_imgTitle : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    VertMovieTemplate_imgTitle, ElementCount
  };

  UIVertMovieTemplate_imgTitle() : UILayoutElement(L"VertMovieTemplate_imgTitle", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
