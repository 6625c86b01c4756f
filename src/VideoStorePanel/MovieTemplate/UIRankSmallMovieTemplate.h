#pragma once
// The small rank card's element tree (kind 42; layouts/UIRankSmallMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIRankSmallMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    RankSmallMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, rankpic, rankNum,
    tagWrapper, ScorePanel, txtScore1, txtScore2, titlePanel, textTitleStackPanel, txtTitle, txtUpdate,
    txtMovieInfo, ElementCount
  };

  UIRankSmallMovieTemplate() : UILayoutElement(L"RankSmallMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
