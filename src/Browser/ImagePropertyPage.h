#pragma once
// The picture information page: its fields filled from the address when it opens.
#include "Browser/BrowserPropertyPage.h"

class CImagePropertyPage : public CBrowserPropertyPage {
 public:
  explicit CImagePropertyPage(std::wstring url) : CBrowserPropertyPage(std::move(url)) {}
  LRESULT OnInitDialog() override;

 protected:
  std::shared_ptr<lx_meta::pw::UIElement> _MakeLayout() const override;
};
