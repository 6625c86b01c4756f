#pragma once
// The webkit frame's context menu: which items a right-click gets (edit
// commands over a field, "copy" over a selection, else the page commands),
// and the texts of the page, picture and link information sheets.
#include <string>
#include <vector>

#include "com/Types.h"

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

// What the information sheets show, field by field ("id=text"); the
// creation and modification fields get the texts given for them.
std::vector<std::wstring> PagePropertyTexts(const std::wstring& url, const std::wstring& created,
                                            const std::wstring& modified);
std::vector<std::wstring> ImagePropertyTexts(const std::wstring& url, const std::wstring& created,
                                             const std::wstring& modified);
std::vector<std::wstring> LinkPropertyTexts(const std::wstring& url);
