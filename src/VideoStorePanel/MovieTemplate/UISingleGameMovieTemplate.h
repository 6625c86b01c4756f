#pragma once
// The single-game card's element tree (kind 40; layouts/UISingleGameMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UISingleGameMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    SingleGameMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, tagWrapper, ScorePanel,
    txtScore1, txtScore2, titlePanel, txtTitle, txtSubtitle, ElementCount
  };

  UISingleGameMovieTemplate() : UILayoutElement(L"SingleGameMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
