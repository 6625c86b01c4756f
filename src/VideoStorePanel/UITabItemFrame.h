#pragma once
// The row of the native channel tab list (layouts/UITabItemFrame.xml).
#include "UIElement.h"

namespace ui {

class UITabItemFrame : public lx_meta::pw::UILayoutElement {
 public:
  enum Element { TabItemFrame, frm_item_click, btn_item_click, frm_item_basic, tabIcon, iteminfo, tabButton,
                 NavigationPic, ElementCount };

  UITabItemFrame() : UILayoutElement(L"TabItemFrame", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
  // Create builds inside an update of the parent (unless it is in one) and
  // one group of picture loads, as every layout class does.
};

}  // namespace ui
