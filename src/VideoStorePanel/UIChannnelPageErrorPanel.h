#pragma once
// The error panel a channel page shows in place of its columns
// (layouts/UIChannnelPageErrorPanel.xml).
#include "UIElement.h"

namespace ui {

class UIChannnelPageErrorPanel : public lx_meta::pw::UILayoutElement {
 public:
  enum Element { ChannnelPageErrorPanel, text, ButtonRetry, ButtonNetRepair, ElementCount };

  UIChannnelPageErrorPanel() : UILayoutElement(L"ChannnelPageErrorPanel", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
