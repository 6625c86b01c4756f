#pragma once
// The loading display of an opening album row (layouts/UIAlbumLoadingPanel.xml).
#include "UIElement.h"

namespace ui {

class UIAlbumLoadingPanel : public lx_meta::pw::UILayoutElement {
 public:
  UIAlbumLoadingPanel() : UILayoutElement(L"AlbumLoadingPanel", 1) {}
};

}  // namespace ui
