#pragma once
// The webkit frame's context menu: which items a right-click gets (edit
// commands over a field, "copy" over a selection, else the page commands),
// the menu shown with them, and the texts of the page, picture and link
// information sheets.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PwWrapper/JtPwMenuEx.h"
#include "UtilMsgEvt.h"
#include "basalt/RkData.h"

struct ContextMenuItem {
  std::wstring name;     // the command; empty for a separator
  std::wstring caption;
  bool enabled = true;
  bool IsSeparator() const { return name.empty(); }
};

struct ContextMenuFacts {
  LONG typeFlags = 0;
  LONG editStateFlags = 0;
  LONG mediaStateType = 0;
  std::wstring linkUrl, sourceUrl;
  bool devTools = false;
};

// The items of the one menu that applies, in order.
std::vector<ContextMenuItem> BuildContextMenuItems(const ContextMenuFacts& facts);

// Whether the developer tools sit next to the host program; worked out
// once per process.
bool IsDevToolsAvailable();

// One shown menu; a pick of an item hands its command name to onCommand.
class CWebkitContextMenu {
 public:
  using Command = std::function<void(const std::wstring& name)>;
  explicit CWebkitContextMenu(Command onCommand);
  ~CWebkitContextMenu();
  CWebkitContextMenu(const CWebkitContextMenu&) = delete;
  CWebkitContextMenu& operator=(const CWebkitContextMenu&) = delete;

  // False when the menu cannot be made.
  bool Create();
  // Fills the made menu and tracks it.
  bool Show(const std::vector<ContextMenuItem>& items, POINT ptScreen);
  IPwMenuEx* GetMenu() const { return m_menu.GetMenu(); }

 private:
  void OnItemClick(LONG nEventId, IPwElement* pElement, IRkData* pData);

  CJtPwMenuEx m_menu;
  Command m_onCommand;
  CPwEventListenerHelper<CWebkitContextMenu> m_events;
};

// What the information sheets show, field by field ("id=text"), "today"
// being the date the sheet opens.
std::vector<std::wstring> PagePropertyTexts(const std::wstring& url, const std::wstring& today);
std::vector<std::wstring> ImagePropertyTexts(const std::wstring& url, const std::wstring& today);
std::vector<std::wstring> LinkPropertyTexts(const std::wstring& url);
