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
  // The field's text as shown ("" when absent), for callers that check it.
  std::wstring FieldText(const wchar_t* szField) const;

 private:
  void OnButton(LONG nEventId, IPwElement* pElement, IRkData* pData);

  Kind m_kind;
  std::wstring m_url, m_today;
  CPwEventListenerHelper<CBrowserPropertySheet> m_events;
};

// Today as the sheets write it ("2026/12/27", local time).
std::wstring PropertySheetToday();
