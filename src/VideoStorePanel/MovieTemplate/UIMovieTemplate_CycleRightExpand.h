#pragma once
// The expanded card beside a cycle image (kind 36): poster with a score on the left, a dark panel with the
// title, the update and watch-progress line and the video type on the right
// (layouts/UIMovieTemplate_CycleRightExpand.xml).
#include "UIElement.h"

namespace ui {

class UIMovieTemplate_CycleRightExpand : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    MovieTemplate_CycleRightExpand, imgMovieBg, defaultpic, imgMovie, imgMovieGifWrapper, ScorePanel,
    txtScore1, txtScore2, rightPanel, titlePanel, txtTitle, txtUpdateInfo, txtViewSplitLine, txtViewProgress,
    videoType, ElementCount
  };

  UIMovieTemplate_CycleRightExpand() : UILayoutElement(L"MovieTemplate_CycleRightExpand", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
