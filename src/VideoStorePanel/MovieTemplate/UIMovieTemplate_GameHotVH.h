#pragma once
// The game creator card (kind 38): the picture area with a hidden score, log-in mask and border, and under it
// the creator's head and name above a title and a subtitle (layouts/UIMovieTemplate_GameHotVH.xml).
#include "UIElement.h"

namespace ui {

class UIMovieTemplate_GameHotVH : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    MovieTemplate_GameHotVH, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, tagWrapper, ScorePanel,
    txtScore1, txtScore2, MovieMaskedPanel, button_MaskedLogin, rectPanel, imgVhHead, imgVhHeadMask,
    txtVhName, txtTitle, txtSubtitle, ElementCount
  };

  UIMovieTemplate_GameHotVH() : UILayoutElement(L"MovieTemplate_GameHotVH", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
