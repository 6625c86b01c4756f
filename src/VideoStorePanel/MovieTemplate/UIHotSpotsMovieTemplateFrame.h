#pragma once
// The hot-spots card (kind 30) (layouts/UIHotSpotsMovieTemplateFrame.xml).
#include "UIElement.h"

namespace ui {

class UIHotSpotsMovieTemplateFrame : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    HotSpotsMovieTemplateFrame, imageBG, HotSpotsMovieTemplate, imgMovieBg, defaultpic, imgMovie,
    playIconMovieGifWrapper, imgMovieGifWrapper, txtTitleFrame, txtTitle, txtPlayCnt, ElementCount
  };

  UIHotSpotsMovieTemplateFrame() : UILayoutElement(L"HotSpotsMovieTemplateFrame", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
