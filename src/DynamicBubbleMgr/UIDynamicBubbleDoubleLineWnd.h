/*
 * Get hands an enum value to the base as an index, so the enumerators keep their implicit
 * numbering and ElementCount stays last.
 */
#pragma once
// The two-line bubble's element tree (layouts/UIDynamicBubbleDoubleLineWnd.xml).
#include "UIElement.h"

namespace ui {

class UIDynamicBubbleDoubleLineWnd : public lx_meta::pw::UILayoutElement {
 public:
  enum Element { DynamicBubbleDoubleLineWnd, bubble_type, bubble_info, btn_close, ElementCount };

  UIDynamicBubbleDoubleLineWnd() : UILayoutElement(L"DynamicBubbleDoubleLineWnd", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
