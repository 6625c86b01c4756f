#pragma once
// The top-right list card's element tree (kinds 21 and 24; layouts/UITopRightMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UITopRightMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    TopRightMovieTemplate, TopRightMovieStackPanel, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper,
    titlePanel, txtTitle, SubTitleStackPanel, playIcon, txtSubtitle, ElementCount
  };

  UITopRightMovieTemplate() : UILayoutElement(L"TopRightMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
