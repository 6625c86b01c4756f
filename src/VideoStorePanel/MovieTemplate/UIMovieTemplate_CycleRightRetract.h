#pragma once
// The retracted card beside a cycle image (kind 35): a thumbnail and two styled text lines
// (layouts/UIMovieTemplate_CycleRightRetract.xml).
#include "UIElement.h"

namespace ui {

class UIMovieTemplate_CycleRightRetract : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    MovieTemplate_CycleRightRetract, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, titlePanel,
    txtTitle, txtUpdateInfo, ElementCount
  };

  UIMovieTemplate_CycleRightRetract() : UILayoutElement(L"MovieTemplate_CycleRightRetract", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
