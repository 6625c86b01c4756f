#pragma once
// The big rank card's element tree (kind 41; layouts/UIRankBigMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIRankBigMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    RankBigMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, rankpic, rankNum, imgbgMask,
    tagWrapper, ScorePanel, txtScore1, txtScore2, titlePanel, textTitleStackPanel, txtTitle, txtUpdate,
    txtMovieInfo, ElementCount
  };

  UIRankBigMovieTemplate() : UILayoutElement(L"RankBigMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
