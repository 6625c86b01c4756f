#pragma once
// The wide music-video poster card (kind 11), a poster area without text (layouts/UIMVBigMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIMVBigMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    MVBigMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, ElementCount
  };

  UIMVBigMovieTemplate() : UILayoutElement(L"MVBigMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
