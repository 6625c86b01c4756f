#pragma once
// The page information page: its fields filled from the address when it opens.
#include "Browser/BrowserPropertyPage.h"

class CPagePropertyPage : public CBrowserPropertyPage {
 public:
  explicit CPagePropertyPage(std::wstring url) : CBrowserPropertyPage(std::move(url)) {}
  LRESULT OnInitDialog() override;

 protected:
  std::shared_ptr<lx_meta::pw::UIElement> _MakeLayout() const override;
};
