#pragma once
// The guess-chasing card (kind 48): a landscape poster with an icon plate, a raise mask and a centred title
// block (layouts/UIGuessChasingTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIGuessChasingTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    GuessChasingTemplate, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, iconMask, maskMovie,
    movieInfo, infoPanel, txtTitle, txtSubtitle, ElementCount
  };

  UIGuessChasingTemplate() : UILayoutElement(L"GuessChasingTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
