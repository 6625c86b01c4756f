#pragma once
// The wide advertisement card (kind 47); no animated-picture wrapper, the picture always goes into "imgMovie"
// (layouts/UIMovieTemplateAdTwo.xml).
#include "UIElement.h"

namespace ui {

class UIMovieTemplateAdTwo : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    MovieTemplateAdTwo, imgMovieBg, defaultpic, imgMovie, ElementCount
  };

  UIMovieTemplateAdTwo() : UILayoutElement(L"MovieTemplateAdTwo", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
