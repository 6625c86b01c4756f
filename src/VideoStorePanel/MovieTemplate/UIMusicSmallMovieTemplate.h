#pragma once
// The small music poster card (kind 10) (layouts/UIMusicSmallMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIMusicSmallMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    MusicSmallMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, txtTitle, txtSubtitle,
    ElementCount
  };

  UIMusicSmallMovieTemplate() : UILayoutElement(L"MusicSmallMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
