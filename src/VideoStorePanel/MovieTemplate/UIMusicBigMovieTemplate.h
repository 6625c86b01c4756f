#pragma once
// The big music poster card (kind 9) (layouts/UIMusicBigMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIMusicBigMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    MusicBigMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, txtTitle, txtSubtitle,
    ElementCount
  };

  UIMusicBigMovieTemplate() : UILayoutElement(L"MusicBigMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
