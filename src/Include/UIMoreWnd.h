#pragma once
// The "More" pop-up's element tree (layouts/UIMoreWnd.xml): the pop-up
// window with its two items, "feedback" and "report".
#include "UIElement.h"

namespace ui {

class UIMoreWnd : public lx_meta::pw::UILayoutElement {
 public:
  enum Element { MoreWnd, feedback, report, ElementCount };

  UIMoreWnd() : UILayoutElement(L"MoreWnd", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
