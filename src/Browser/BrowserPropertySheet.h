#pragma once
// The information sheet of a page, a picture or a link: a modal window with
// one page ("常规") of read-only fields and the OK and Cancel buttons, which
// only close it.
#include <string>

#include "PwWrapper/JtPwWindow.h"
#include "UtilMsgEvt.h"

class CBrowserPropertySheet : public CJtPwWindow {
 public:
  enum class Kind { Page, Image, Link };
  // "today" is the date the creation and modification fields show.
  CBrowserPropertySheet(Kind kind, std::wstring url, std::wstring today);
  ~CBrowserPropertySheet() override;

  // Builds the window under the owner (the active window when null).
  bool Create(HWND hOwner);
  // Runs until a button or the window's close ends it.
  void DoModal();
  // The text of field szId ("409") as shown; "" when absent.
  std::wstring FieldText(const wchar_t* szId) const;

 private:
  void OnButton(LONG nEventId, IPwElement* pElement, IRkData* pData);

  Kind m_kind;
  std::wstring m_url, m_today;
  CPwEventListenerHelper<CBrowserPropertySheet> m_events;
};

// Today as the sheets write it ("2026/12/27", the host's local date).
std::wstring PropertySheetToday();

// Runs the sheet of that kind for url, owned by the host's main dialog (the
// active window when the host has none), until the user closes it; false,
// and no sheet, for an empty url or a sheet that cannot be built.
bool ShowBrowserPropertySheet(CBrowserPropertySheet::Kind kind, const std::wstring& url);
