#pragma once
// The album cover card (kind 34): a background picture, the album title near the top and one poster
// (layouts/UIMovieTemplateMovieAlbum_CoreTitle.xml).
#include "UIElement.h"

namespace ui {

class UIMovieTemplateMovieAlbum_CoreTitle : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    MovieTemplateMovieAlbum_CoreTitle, ImageCoreBg, txtAlbumTitle, imgMovieBg, defaultpic, imgMovie,
    ElementCount
  };

  UIMovieTemplateMovieAlbum_CoreTitle() : UILayoutElement(L"MovieTemplateMovieAlbum_CoreTitle", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
