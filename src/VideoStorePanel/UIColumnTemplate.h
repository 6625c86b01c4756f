#pragma once
// The element tree of one column (layouts/UIColumnTemplate.xml).
#include "UIElement.h"

namespace ui {

class UIColumnTemplate : public lx_meta::pw::UILayoutElement {
 public:
  enum Element {
    ColumnTemplate, ChannelScrollViewBgPanel, ChannelScrollViewBg, ColumnStackPanel, ColumnMaskFrame, ColumnMask,
    ColumnMaskTitleWrapper, ColumnMaskStackPanel, ColumnTitleWrapper, LineFrm, ElementCount
  };

  UIColumnTemplate() : UILayoutElement(L"ColumnTemplate", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
