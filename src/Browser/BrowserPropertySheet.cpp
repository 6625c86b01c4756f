#include "Browser/BrowserPropertySheet.h"

#include "Browser/UIBrowserPropertySheet.h"
#include "ledger/Business.h"

CBrowserPropertySheet::CBrowserPropertySheet(std::wstring caption)
    : m_strCaption(std::move(caption)), m_events(this) {}

CBrowserPropertySheet::~CBrowserPropertySheet() {
  m_events.RemoveAllListeners();
  Destroy();
}

bool CBrowserPropertySheet::Create(HWND hOwner) {
  if (!hOwner) hOwner = GetActiveWindow();
  if (!CreateByLayout(hOwner, lx_meta::pw::MakeUIElement<ui::UIBrowserPropertySheet>())) return false;
  SetTitle(m_strCaption.c_str());
  IPwElement* window = GetElement();
  CComPtr<IPwStatic> caption;
  if (FindChild<IPwStatic>(window, CComBSTR(L"caption"), &caption.p)) caption->SetText(m_strCaption.c_str());
  CComPtr<IPwElement> place;
  if (m_pPage && FindChild<IPwElement>(window, CComBSTR(L"page"), &place.p) && m_pPage->Create(place)) {
    CComPtr<IPwStatic> tab;
    if (FindChild<IPwStatic>(window, CComBSTR(L"tab"), &tab.p)) tab->SetText(m_pPage->GetTitle().c_str());
  } else if (m_pPage) {
    m_pPage->Destroy();
  }
  for (const wchar_t* name : {L"ok", L"cancel"}) {
    CComPtr<IPwButton> button;
    if (FindChild<IPwButton>(window, CComBSTR(name), &button.p))
      m_events.AddEventListener(button, PwEvent::Click, &CBrowserPropertySheet::OnButton);
  }
  return true;
}

void CBrowserPropertySheet::DoModal() { CJtPwWindow::DoModal(1); }

void CBrowserPropertySheet::OnButton(LONG, IPwElement*, IRkData*) { Close(); }

bool ShowBrowserPropertySheet(CBrowserPropertyPage& page) {
  if (page.GetUrl().empty()) return false;
  CBrowserPropertySheet sheet(L"属性");
  page.SetTitle(L"常规");
  sheet.AddPage(&page);
  if (!sheet.Create(business::GetMivoDlgHwnd())) return false;
  sheet.DoModal();
  page.Destroy();
  sheet.Destroy();
  return true;
}
