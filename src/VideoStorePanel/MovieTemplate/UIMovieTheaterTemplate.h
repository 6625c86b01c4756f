#pragma once
// The screening-room card (kind 46): a wide picture with a docked title and watcher count, and under it the
// line with the playing icon and the name of the film showing (layouts/UIMovieTheaterTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIMovieTheaterTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    MovieTheaterTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, bottomPanel, txtTitle,
    watchNum, topPanel, playIcon, curPlayMovieName, ElementCount
  };

  UIMovieTheaterTemplate() : UILayoutElement(L"MovieTheaterTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
