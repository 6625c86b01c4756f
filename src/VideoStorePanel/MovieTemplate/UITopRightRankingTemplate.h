#pragma once
// The top-right ranking card's element tree (kind 23); the root is the
// card's alternate root (layouts/UITopRightRankingTemplate.xml).
#include "UIElement.h"

namespace ui {

class UITopRightRankingTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    TopRightRankingTemplate, rankFrame, rankingImg, rankingNum, TopRightRankingStackPanel, imgMovieBg,
    defaultpic, imgMovie, imgMovieGifWrapper, TitleFrame, txtTitle, SubTitleStackPanel, playIcon, txtSubtitle,
    RankingLineFrm, ElementCount
  };

  UITopRightRankingTemplate() : UILayoutElement(L"TopRightRankingTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
