#include "Browser/BrowserPropertySheet.h"

#include <cwchar>

#include "Browser/UIImagePropertySheet.h"
#include "Browser/UILinkPropertySheet.h"
#include "Browser/UIPagePropertySheet.h"
#include "Browser/WebkitContextMenu.h"
#include "ledger/Business.h"
#include "pw/PwSlots.h"
#include "win/LocalTime.h"

CBrowserPropertySheet::CBrowserPropertySheet(Kind kind, std::wstring url, std::wstring today)
    : m_kind(kind), m_url(std::move(url)), m_today(std::move(today)), m_events(this) {}

CBrowserPropertySheet::~CBrowserPropertySheet() {
  m_events.RemoveAllListeners();
  Destroy();
}

bool CBrowserPropertySheet::Create(HWND hOwner) {
  if (!hOwner) hOwner = GetActiveWindow();
  std::shared_ptr<lx_meta::pw::UIElement> layout;
  std::vector<std::wstring> texts;
  switch (m_kind) {
    case Kind::Page:
      layout = lx_meta::pw::MakeUIElement<ui::UIPagePropertySheet>();
      texts = PagePropertyTexts(m_url, m_today);
      break;
    case Kind::Image:
      layout = lx_meta::pw::MakeUIElement<ui::UIImagePropertySheet>();
      texts = ImagePropertyTexts(m_url, m_today);
      break;
    case Kind::Link:
      layout = lx_meta::pw::MakeUIElement<ui::UILinkPropertySheet>();
      texts = LinkPropertyTexts(m_url);
      break;
  }
  if (!CreateByLayout(hOwner, layout)) return false;
  SetTitle(L"属性");
  IPwElement* window = GetElement();
  for (const std::wstring& entry : texts) {
    const std::size_t eq = entry.find(L'=');
    const std::wstring id = entry.substr(0, eq);
    // A field is a read-only text inside its own view: every line of it
    // shows, a long one scrolls sideways or wraps as its layout says. The
    // size field is a plain static.
    CComPtr<IPwStatic> text;
    if (FindChild<IPwStatic>(window, CComBSTR((L"text" + id).c_str()), &text.p)) {
      text->SetSlot(PwSlot::StaticLines, PwSlotValue::MakeInt(0));
    } else if (!FindChild<IPwStatic>(window, CComBSTR((L"field" + id).c_str()), &text.p)) {
      continue;
    }
    text->SetText(entry.substr(eq + 1).c_str());
  }
  for (const wchar_t* name : {L"ok", L"cancel"}) {
    CComPtr<IPwButton> button;
    if (FindChild<IPwButton>(window, CComBSTR(name), &button.p))
      m_events.AddEventListener(button, PwEvent::Click, &CBrowserPropertySheet::OnButton);
  }
  return true;
}

void CBrowserPropertySheet::DoModal() { CJtPwWindow::DoModal(1); }

std::wstring CBrowserPropertySheet::FieldText(const wchar_t* szId) const {
  CComPtr<IPwStatic> field;
  if (!GetElement()) return L"";
  if (!FindChild<IPwStatic>(GetElement(), CComBSTR((std::wstring(L"text") + szId).c_str()), &field.p) &&
      !FindChild<IPwStatic>(GetElement(), CComBSTR((std::wstring(L"field") + szId).c_str()), &field.p))
    return L"";
  CComBSTR text;
  field->GetText(&text.m_str);
  return text.m_str ? text.m_str : L"";
}

void CBrowserPropertySheet::OnButton(LONG, IPwElement*, IRkData*) { Close(); }

std::wstring PropertySheetToday() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  wchar_t text[16] = {};
  std::swprintf(text, 16, L"%04u/%02u/%02u", unsigned(now.wYear), unsigned(now.wMonth), unsigned(now.wDay));
  return text;
}

bool ShowBrowserPropertySheet(CBrowserPropertySheet::Kind kind, const std::wstring& url) {
  if (url.empty()) return false;
  CBrowserPropertySheet sheet(kind, url, PropertySheetToday());
  if (!sheet.Create(business::GetMivoDlgHwnd())) return false;
  sheet.DoModal();
  return true;
}
