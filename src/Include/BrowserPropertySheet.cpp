/*
 * Builds a property window from the layout and text list that fit its kind, fills the fields by
 * name and hooks both buttons to one closing handler. Create must succeed before DoModal, because
 * it makes the window that DoModal runs. Field texts are read back from the live controls, not
 * from the strings passed in.
 */
#include "Include/BrowserPropertySheet.h"

#include <ctime>

#include "Include/UIImagePropertySheet.h"
#include "Include/UILinkPropertySheet.h"
#include "Include/UIPagePropertySheet.h"
#include "Include/WebkitContextMenu.h"
#include "win/Time.h"

CBrowserPropertySheet::CBrowserPropertySheet(Kind kind, std::wstring url, std::wstring today)
    : m_kind(kind), m_url(std::move(url)), m_today(std::move(today)), m_events(this) {}

// The listeners go first, so that tearing down the window cannot call back into an object that is
// being destroyed.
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
    CComPtr<IPwStatic> field;
    if (FindChild<IPwStatic>(window, CComBSTR((L"field" + entry.substr(0, eq)).c_str()), &field.p))
      field->SetText(entry.substr(eq + 1).c_str());
  }
  for (const wchar_t* name : {L"ok", L"cancel"}) {
    CComPtr<IPwButton> button;
    if (FindChild<IPwButton>(window, CComBSTR(name), &button.p))
      m_events.AddEventListener(button, PwEvent::Click, &CBrowserPropertySheet::OnButton);
  }
  return true;
}

// The base class is named because this overload hides the one that takes an argument.
void CBrowserPropertySheet::DoModal() { CJtPwWindow::DoModal(1); }

std::wstring CBrowserPropertySheet::FieldText(const wchar_t* szField) const {
  CComPtr<IPwStatic> field;
  if (!GetElement() || !FindChild<IPwStatic>(GetElement(), CComBSTR(szField), &field.p)) return L"";
  CComBSTR text;
  field->GetText(&text.m_str);
  return text.m_str ? text.m_str : L"";
}

void CBrowserPropertySheet::OnButton(LONG, IPwElement*, IRkData*) { Close(); }

// Month and day are zero-padded, so the text takes ten characters and fits the buffer with its
// terminator.
std::wstring PropertySheetToday() {
  const std::time_t now = static_cast<std::time_t>(lx::plat::UnixTimeSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  wchar_t text[16] = {};
  std::wcsftime(text, 16, L"%Y/%m/%d", &local);
  return text;
}
