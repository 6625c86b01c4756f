#pragma once
// The vertical card's shading mask, attached under "imgMovieBg" and
// renamed "imgMask" (layouts/UIVertMovieTemplate_imgMask.xml).
#include "UIElement.h"

namespace ui {

class UIVertMovieTemplate_imgMask : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    VertMovieTemplate_imgMask, ElementCount
  };

  UIVertMovieTemplate_imgMask() : UILayoutElement(L"VertMovieTemplate_imgMask", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
