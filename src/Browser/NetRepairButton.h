#pragma once
// The orange "网络修复" button of the failure views: the browser frames' and
// the browser page's error rows build it the same way.
#include "com/ComPtr.h"
#include "pw/Pw.h"

// A new repair button under pParent, named szName (null: no name), with its
// caption, anchor, margins, cursor, colours, icons and font; null when the
// button cannot be made. The caller binds its click.
CComPtr<IPwButton> MakeNetRepairButton(IPwElement* pParent, LPCWSTR szName = nullptr);
