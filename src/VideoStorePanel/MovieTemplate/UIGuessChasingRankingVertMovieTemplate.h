#pragma once
// The vertical guess-chasing ranking card (kind 50): the poster with a rank badge and a score, the title area
// under it (layouts/UIGuessChasingRankingVertMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIGuessChasingRankingVertMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    GuessChasingRankingVertMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, rankIcon,
    rankNum, ScorePanel, txtScore1, txtScore2, titleFrame, titlePanel, txtTitle, txtSubtitle, ElementCount
  };

  UIGuessChasingRankingVertMovieTemplate() : UILayoutElement(L"GuessChasingRankingVertMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
