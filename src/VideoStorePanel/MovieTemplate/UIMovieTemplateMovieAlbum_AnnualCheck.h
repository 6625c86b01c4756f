#pragma once
// The three-poster album card (kind 33) (layouts/UIMovieTemplateMovieAlbum_AnnualCheck.xml).
#include "UIElement.h"

namespace ui {

class UIMovieTemplateMovieAlbum_AnnualCheck : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    MovieTemplateMovieAlbum_AnnualCheck, mutilMovieImagePanel, albumnImagebgPanel, albumnImagecircle,
    centerPanel, albumnImageLeftControl, defaultpic, albumnImageLeft, albumnImageRightControl,
    RightDefaultpic, albumnImageRight, CenterImageControl, CenterDefaultpic, albumnImageCenter, imgMovieBg,
    movieClickPanel, albumName, ElementCount
  };

  UIMovieTemplateMovieAlbum_AnnualCheck() : UILayoutElement(L"MovieTemplateMovieAlbum_AnnualCheck", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
