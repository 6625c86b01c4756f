#pragma once
// The score in the poster's bottom-right corner (renamed "ScorePanel"): "9." and "9" until the card fills them
// (layouts/UIHoriMovieTemplate_ScorePanel.xml).
#include "UIElement.h"

namespace ui {

class UIHoriMovieTemplate_ScorePanel : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    HoriMovieTemplate_ScorePanel, txtScore1, txtScore2, ElementCount
  };

  UIHoriMovieTemplate_ScorePanel() : UILayoutElement(L"HoriMovieTemplate_ScorePanel", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
