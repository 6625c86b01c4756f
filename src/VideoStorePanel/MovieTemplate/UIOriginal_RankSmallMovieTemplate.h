#pragma once
// The further cards of a rank column (kind 44): rank picture 2 and "2" until the card sets the rank; the number
// takes its look from a style (layouts/UIOriginal_RankSmallMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIOriginal_RankSmallMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    Original_RankSmallMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, rankpic, rankNum,
    tagWrapper, titlePanel, txtTitle, ElementCount
  };

  UIOriginal_RankSmallMovieTemplate() : UILayoutElement(L"Original_RankSmallMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
