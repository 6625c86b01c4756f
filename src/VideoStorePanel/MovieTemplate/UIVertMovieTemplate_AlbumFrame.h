#pragma once
// The vertical card's album text and expand button, attached under
// "imgMovieBg" and renamed "AlbumFrame" (layouts/UIVertMovieTemplate_AlbumFrame.xml).
#include "UIElement.h"

namespace ui {

class UIVertMovieTemplate_AlbumFrame : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    VertMovieTemplate_AlbumFrame, txtAlbumTitle, button_expandAlbum, ElementCount
  };

  UIVertMovieTemplate_AlbumFrame() : UILayoutElement(L"VertMovieTemplate_AlbumFrame", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
