#pragma once
// What a pooled column hands its contents when it takes a module's record
// again: the record, the parts of it that contents read, and the column's
// values at that moment.
#include "basalt/RkData.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "com/Types.h"

class IChannelPageCallBack;
class IColumnPanelCallBack;
class IColumnPanelInformationProvider;

struct ColumnListBinding {
  CComPtr<IRkData> spColumnList;   // the module record
  CComPtr<IRkData> spFirstEntry;   // its first entry
  CComPtr<IRkData> spSecondEntry;  // its second entry
  CComPtr<IRkData> spFirstItem;    // the first entry's first item
  CComPtr<IRkData> spTabList;      // the first entry's list for the title's selected tab
  CComPtr<IRkData> spTabItems;     // the items the column shows (on the account page: the first entry)
  int nTitleTabIndex = 0;
  CString strChannelPageID;
  CString strColumnKey;
  CString strFirstListName;  // the first entry's name
  int emTemplateMode = 0;
  int nColumnCount = 0;
  int nRowCount = 0;
  int nCardKind = 0;
  int nPlayerColumnCount = 0;  // "player_column_count" of the record, or the default
  LONG lColumnIndex = -1;
  // Players go back to their first page (the user asked for the list again).
  BOOL bResetPlayers = FALSE;
  // Not owned: the page, the column and its information provider.
  IChannelPageCallBack* pPageCallBack = nullptr;
  IColumnPanelCallBack* pColumnCallBack = nullptr;
  IColumnPanelInformationProvider* pProvider = nullptr;
};

// The page's scrolling as the column tells it to its contents.
struct ColumnPageScroll {
  BOOL bSubChannel = FALSE;        // the page is a sub-channel page
  BOOL bChannelListShown = FALSE;  // the page shows its channel-list panel
  BOOL bHasPage = FALSE;
  int nScrollPos = 0;              // the page's scroll position
  int nColumnBottom = 0;           // the column's bottom in the page
};
