#pragma once
// A new-add rank card without a poster (kind 25) (layouts/UINewAddTextRankTemplate.xml).
#include "UIElement.h"

namespace ui {

class UINewAddTextRankTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    NewAddTextRankTemplate, TopRightRankingStackPanel, RankFrame, customRankingImgHolder, rankingNum,
    TitleFrame, TitleStackPanel, txtTitle, SubTitleStackPanel, playIcon, txtSubtitle, ElementCount
  };

  UINewAddTextRankTemplate() : UILayoutElement(L"NewAddTextRankTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
