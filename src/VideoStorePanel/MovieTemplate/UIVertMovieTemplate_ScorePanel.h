#pragma once
// The vertical card's score panel, attached under "imgMovieBg" and
// renamed "ScorePanel" (layouts/UIVertMovieTemplate_ScorePanel.xml).
#include "UIElement.h"

namespace ui {

class UIVertMovieTemplate_ScorePanel : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order.
  enum Element {
    VertMovieTemplate_ScorePanel, txtScore1, txtScore2, ElementCount
  };

  UIVertMovieTemplate_ScorePanel() : UILayoutElement(L"VertMovieTemplate_ScorePanel", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
