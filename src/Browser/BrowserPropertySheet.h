#pragma once
// The information sheet of a page, a picture or a link: a modal window with
// a caption, one page under its tab title and the OK and Cancel buttons,
// which only close it.
#include <string>

#include "Browser/BrowserPropertyPage.h"
#include "PwWrapper/JtPwWindow.h"
#include "UtilMsgEvt.h"

class CBrowserPropertySheet : public CJtPwWindow {
 public:
  explicit CBrowserPropertySheet(std::wstring caption);
  ~CBrowserPropertySheet() override;

  // The page the sheet makes when it opens (not owned).
  void AddPage(CBrowserPropertyPage* pPage) { m_pPage = pPage; }
  // Builds the window under the owner (the active window when null) and
  // makes the page in it; a page that cannot be made is destroyed and the
  // sheet goes on without it. False when the window cannot be built.
  bool Create(HWND hOwner);
  // Runs until a button or the window's close ends it.
  void DoModal();

 private:
  void OnButton(LONG nEventId, IPwElement* pElement, IRkData* pData);

  std::wstring m_strCaption;
  CBrowserPropertyPage* m_pPage = nullptr;
  CPwEventListenerHelper<CBrowserPropertySheet> m_events;
};

// Runs a sheet captioned "属性" holding page, with the tab title "常规",
// owned by the host's main dialog (the active window when the host has
// none), until the user closes it; false, and no sheet, for a page without
// an address or a sheet window that cannot be built.
bool ShowBrowserPropertySheet(CBrowserPropertyPage& page);
