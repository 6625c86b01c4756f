#pragma once
// The short-to-long video card's element tree (kind 55; layouts/UIShortToLongVideoTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIShortToLongVideoTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    ShortToLongVideoTemplate, imgMovieBg, defaultpic, imgMovieGifWrapper, TitleDescPanel, TitleDescStatic,
    ShortToLongTopPanel, VideoIconFrame, VideoIconFrameMask, playingIcon, TitleNameStatic, ElementCount
  };

  UIShortToLongVideoTemplate() : UILayoutElement(L"ShortToLongVideoTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
