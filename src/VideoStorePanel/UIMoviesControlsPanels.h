#pragma once
// The notice panels of the poster grid (layouts/UIUpdataEmpty*Panel.xml,
// layouts/UIVideoEmptyPanel*.xml).
#include "UIElement.h"

namespace ui {

class UIUpdataEmptyBigPanel : public lx_meta::pw::UILayoutElement {
 public:
  UIUpdataEmptyBigPanel() : UILayoutElement(L"UpdataEmptyBigPanel", 3) {}
};

class UIUpdataEmptySmallPanel : public lx_meta::pw::UILayoutElement {
 public:
  UIUpdataEmptySmallPanel() : UILayoutElement(L"UpdataEmptySmallPanel", 3) {}
};

class UIVideoEmptyPanel_nba_match_list : public lx_meta::pw::UILayoutElement {
 public:
  UIVideoEmptyPanel_nba_match_list() : UILayoutElement(L"VideoEmptyPanel_nba_match_list", 2) {}
};

class UIVideoEmptyPanel : public lx_meta::pw::UILayoutElement {
 public:
  UIVideoEmptyPanel() : UILayoutElement(L"VideoEmptyPanel", 2) {}
};

}  // namespace ui
