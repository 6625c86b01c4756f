#pragma once
// A head of the star-avatar column (kind 29): the default head, the head picture holder and the mask button
// that takes the clicks, with the name under them (layouts/UIColumnStarHeadItem.xml).
#include "UIElement.h"

namespace ui {

class UIColumnStarHeadItem : public lx_meta::pw::UILayoutElement {
 public:
  // The kept elements, in build order, the root first.
  enum Element {
    ColumnStarHeadItem, defaultpic, imgMovieBg, imgChildStarHead, StarHeadImageHand, txtTitle, ElementCount
  };

  UIColumnStarHeadItem() : UILayoutElement(L"ColumnStarHeadItem", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
