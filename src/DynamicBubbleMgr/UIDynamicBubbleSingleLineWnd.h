/*
 * Passes the base its layout name and ElementCount, which equals the number of elements only while
 * it is the last enumerator.
 */
#pragma once
// The one-line bubble's element tree (layouts/UIDynamicBubbleSingleLineWnd.xml).
#include "UIElement.h"

namespace ui {

class UIDynamicBubbleSingleLineWnd : public lx_meta::pw::UILayoutElement {
 public:
  enum Element { DynamicBubbleSingleLineWnd, bubble_type, bubble_info, btn_close, ElementCount };

  UIDynamicBubbleSingleLineWnd() : UILayoutElement(L"DynamicBubbleSingleLineWnd", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
