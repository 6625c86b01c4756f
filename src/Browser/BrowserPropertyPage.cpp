#include "Browser/BrowserPropertyPage.h"

#include "UIElement.h"
#include "basalt/RkTime.h"
#include "pw/PwSlots.h"

CBrowserPropertyPage::CBrowserPropertyPage(std::wstring url) : m_strUrl(std::move(url)) {}

CBrowserPropertyPage::~CBrowserPropertyPage() { Destroy(); }

bool CBrowserPropertyPage::Create(IPwElement* pParent) {
  if (!pParent || !m_page.CreateByLayout(pParent, _MakeLayout())) return false;
  OnInitDialog();
  return true;
}

void CBrowserPropertyPage::Destroy() { m_page.Destroy(); }

void CBrowserPropertyPage::_SetFields(const std::vector<std::wstring>& texts) {
  IPwElement* page = GetElement();
  for (const std::wstring& entry : texts) {
    const std::size_t eq = entry.find(L'=');
    const std::wstring id = entry.substr(0, eq);
    // A field is a read-only text inside its own view: every line of it
    // shows, a long one scrolls sideways or wraps as its layout says. The
    // size field is a plain static.
    CComPtr<IPwStatic> text;
    if (FindChild<IPwStatic>(page, CComBSTR((L"text" + id).c_str()), &text.p)) {
      text->SetSlot(PwSlot::StaticLines, PwSlotValue::MakeInt(0));
    } else if (!FindChild<IPwStatic>(page, CComBSTR((L"field" + id).c_str()), &text.p)) {
      continue;
    }
    text->SetText(entry.substr(eq + 1).c_str());
  }
}

void CBrowserPropertyPage::_TakeFocus() {
  if (CComQIPtr<IPwControl> page(GetElement()); page) page->SetFocus();
}

std::wstring PropertySheetToday() { return CRkTime::GetTickCount().Format(L"%Y/%m/%d"); }
