#pragma once
// The tag-page containers' layout (layouts/UITagPageContainer.xml): the back
// bar with its button and the tag's title over the frame that holds the page.
#include "UIElement.h"

namespace ui {

class UITagPageContainer : public lx_meta::pw::UILayoutElement {
 public:
  enum Element { TagPageContainer, TagBackFrame, back, TagName, TagPage, ElementCount };

  UITagPageContainer() : UILayoutElement(L"TagPageContainer", ElementCount) {}
  IPwElement* Get(Element e) const { return GetElement(e); }
};

}  // namespace ui
