#pragma once
// The big poster card (kind 3) (layouts/UIBigMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIBigMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    BigMovieTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, playIconImage, txtTitle,
    txtSubtitle, txtThirdtitle, ElementCount
  };

  UIBigMovieTemplate() : UILayoutElement(L"BigMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
