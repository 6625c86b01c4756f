#pragma once
// What the three information pages share: the address they show, the tab
// title, their layout made inside the sheet's page place and filled when it
// opens, and the fields they fill.
#include <memory>
#include <string>
#include <vector>

#include "PwWrapper/JtPwFrame.h"

namespace lx_meta::pw {
class UIElement;
}

class CBrowserPropertyPage {
 public:
  explicit CBrowserPropertyPage(std::wstring url);
  virtual ~CBrowserPropertyPage();
  CBrowserPropertyPage(const CBrowserPropertyPage&) = delete;
  CBrowserPropertyPage& operator=(const CBrowserPropertyPage&) = delete;

  void SetTitle(const std::wstring& title) { m_strTitle = title; }
  const std::wstring& GetTitle() const { return m_strTitle; }
  const std::wstring& GetUrl() const { return m_strUrl; }

  // Makes the page's layout inside pParent, then OnInitDialog fills it;
  // false when the layout cannot be made (nothing is left of it then).
  bool Create(IPwElement* pParent);
  void Destroy();
  IPwElement* GetElement() const { return m_page.GetElement(); }

  // Fills the fields when the page opens and gives the page the focus; 0.
  virtual LRESULT OnInitDialog() = 0;

 protected:
  virtual std::shared_ptr<lx_meta::pw::UIElement> _MakeLayout() const = 0;
  // Sets each "id=text" entry into its field.
  void _SetFields(const std::vector<std::wstring>& texts);
  void _TakeFocus();

  std::wstring m_strUrl;

 private:
  std::wstring m_strTitle;
  CJtPwFrame m_page;
};

// Today as the pages write it ("2026/12/27"), from the run's clock.
std::wstring PropertySheetToday();
