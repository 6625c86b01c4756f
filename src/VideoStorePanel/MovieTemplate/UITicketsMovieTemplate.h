#pragma once
// The tickets card's element tree (kind 16; layouts/UITicketsMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UITicketsMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    TicketsMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, ScorePanel, txtScore1,
    txtScore2, txtTitle, btn_buytickets, ElementCount
  };

  UITicketsMovieTemplate() : UILayoutElement(L"TicketsMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
