#pragma once
// The star album card (kind 31): a circle picture chosen by the card, the head on the left and the star's name
// (two lines) and movie count on the right; "imgMovieBg" comes last and lies over everything as the click area
// (layouts/UIMovieTemplateMovieAlbum_Star.xml).
#include "UIElement.h"

namespace ui {

class UIMovieTemplateMovieAlbum_Star : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    MovieTemplateMovieAlbum_Star, imgCircle, stackPanelHorizon, leftframe, defaultpic, imgStarHead,
    rightframe, strstarName, strstarName2, movieNum, imgMovieBg, ElementCount
  };

  UIMovieTemplateMovieAlbum_Star() : UILayoutElement(L"MovieTemplateMovieAlbum_Star", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
