#include "Browser/PagePropertyPage.h"

#include "Browser/UIPagePropertyPage.h"
#include "Browser/WebkitContextMenu.h"

std::shared_ptr<lx_meta::pw::UIElement> CPagePropertyPage::_MakeLayout() const {
  return lx_meta::pw::MakeUIElement<ui::UIPagePropertyPage>();
}

LRESULT CPagePropertyPage::OnInitDialog() {
  const std::wstring created = PropertySheetToday();
  const std::wstring modified = PropertySheetToday();
  _SetFields(PagePropertyTexts(m_strUrl, created, modified));
  _TakeFocus();
  return 0;
}
