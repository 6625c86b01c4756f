#pragma once
// What the account page container and its tabs share: taking an element out
// of the tree, the scroll view's visible part and the named entry of a list.
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"
#include "UtilPw.h"

struct IRkData;

// Not hidden and visible; false without an element.
bool AccountElementShown(IPwElement* pElement);
// The element's rectangle on screen; zeros without one.
RECT AccountScreenRect(IPwElement* pElement);
// The element's height; 0 without one.
LONG AccountElementHeight(IPwElement* pElement);
// The vertical scroll offset; 0 without a view.
int AccountScrollTop(IPwScrollView* pView);
// The offset plus the view's height: the bottom of the visible part; 0
// without a view.
int AccountVisibleBottom(IPwScrollView* pView);

// The child of pList at nIndex and its name. Without a child or with an
// empty name, the log line "[fn] !spList" or "[fn] !bstrChannelID" (file
// szFile) and an empty name.
CString AccountNamedEntryAt(IRkData* pList, int nIndex, LPCWSTR szFunction, LPCSTR szFile,
                            CComPtr<IRkData>& spEntry);
