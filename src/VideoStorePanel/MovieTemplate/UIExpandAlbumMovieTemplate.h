#pragma once
// The expandable album card (kind 28) (layouts/UIExpandAlbumMovieTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIExpandAlbumMovieTemplate : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    ExpandAlbumMovieTemplate, imgMovieBg, AlbumMovieBg, AlbumTitle, TopLeftTag, imgCorner, defaultpic,
    imgMovieGifWrapper, imgMovie, imgMaskExpand, albumSizeLine, albumSizeText, tagWrapper,
    button_recoverAlbum, ScorePanel, txtScore1, txtScore2, titlePanel, txtTitle, txtSubtitle, rectPanel,
    buttonStartMovie, ElementCount
  };

  UIExpandAlbumMovieTemplate() : UILayoutElement(L"ExpandAlbumMovieTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
