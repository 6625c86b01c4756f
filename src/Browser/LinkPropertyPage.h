#pragma once
// The link information page: its fields filled from the address when it opens.
#include "Browser/BrowserPropertyPage.h"

class CLinkPropertyPage : public CBrowserPropertyPage {
 public:
  explicit CLinkPropertyPage(std::wstring url) : CBrowserPropertyPage(std::move(url)) {}
  LRESULT OnInitDialog() override;

 protected:
  std::shared_ptr<lx_meta::pw::UIElement> _MakeLayout() const override;
};
