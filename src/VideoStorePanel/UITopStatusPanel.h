#pragma once
// The top status strip of a channel page (layouts/UITopStatusPanel.xml).
#include "UIElement.h"

namespace ui {

class UITopStatusPanel : public lx_meta::pw::UILayoutElement {
 public:
  enum Element { TopStatusPanel, FrmTopStatusPanelMask, loading, warning, text, ElementCount };

  UITopStatusPanel() : UILayoutElement(L"TopStatusPanel", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
