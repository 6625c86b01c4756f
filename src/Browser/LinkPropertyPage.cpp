#include "Browser/LinkPropertyPage.h"

#include "Browser/UILinkPropertyPage.h"
#include "Browser/WebkitContextMenu.h"

std::shared_ptr<lx_meta::pw::UIElement> CLinkPropertyPage::_MakeLayout() const {
  return lx_meta::pw::MakeUIElement<ui::UILinkPropertyPage>();
}

LRESULT CLinkPropertyPage::OnInitDialog() {
  _SetFields(LinkPropertyTexts(m_strUrl));
  _TakeFocus();
  return 0;
}
