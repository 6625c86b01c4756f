#pragma once
// The frame the navigation page renders into (layouts/UIOxChannelListFrame.xml).
#include "UIElement.h"

namespace ui {

class UIOxChannelListFrame : public lx_meta::pw::UILayoutElement {
 public:
  enum Element { OxChannelListFrame, ElementCount };

  UIOxChannelListFrame() : UILayoutElement(L"OxChannelListFrame", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
