#pragma once
// The horizontal card's poster picture (the card renames it "imgMovie" and gives it its picture and alpha)
// (layouts/UIHoriMovieTemplate_imgMovie.xml).
#include "UIElement.h"

namespace ui {

class UIHoriMovieTemplate_imgMovie : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    HoriMovieTemplate_imgMovie, ElementCount
  };

  UIHoriMovieTemplate_imgMovie() : UILayoutElement(L"HoriMovieTemplate_imgMovie", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
