#include "Browser/ImagePropertyPage.h"

#include "Browser/UIImagePropertyPage.h"
#include "Browser/WebkitContextMenu.h"

std::shared_ptr<lx_meta::pw::UIElement> CImagePropertyPage::_MakeLayout() const {
  return lx_meta::pw::MakeUIElement<ui::UIImagePropertyPage>();
}

LRESULT CImagePropertyPage::OnInitDialog() {
  const std::wstring created = PropertySheetToday();
  const std::wstring modified = PropertySheetToday();
  _SetFields(ImagePropertyTexts(m_strUrl, created, modified));
  _TakeFocus();
  return 0;
}
