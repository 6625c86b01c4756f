#pragma once
// A new-add rank card with a poster (kind 26) (layouts/UINewAddPictureRankTemplate.xml).
#include "UIElement.h"

namespace ui {

class UINewAddPictureRankTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    NewAddPictureRankTemplate, customRankingImgHolder, rankingNum, TopRightRankingStackPanel, imgMovieBg,
    defaultpic, imgMovie, imgMovieGifWrapper, TitleFrame, TitleStackPanel, txtTitle, txtSubtitle,
    SubTitleStackPanel, playIcon, txtThirdtitle, ElementCount
  };

  UINewAddPictureRankTemplate() : UILayoutElement(L"NewAddPictureRankTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
