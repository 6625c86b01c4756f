#pragma once
// The first card of a rank column (kind 43): the poster with rank picture 1 and the number "1", the title
// beside it (layouts/UIOriginal_RankBigMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIOriginal_RankBigMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    Original_RankBigMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, rankpic, rankNum,
    tagWrapper, titlePanel, txtTitle, ElementCount
  };

  UIOriginal_RankBigMovieTemplate() : UILayoutElement(L"Original_RankBigMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
