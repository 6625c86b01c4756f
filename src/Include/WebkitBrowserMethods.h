#pragma once
// The webkit frame's script methods that the bridge serves.
#include "com/Variant.h"

class CWebkitBrowser;

namespace webkit_methods {

// True when the name is one of the methods served here (it then ran).
// The frame calls it only for trusted pages.
bool RunWebkitMethod(CWebkitBrowser* pBrowser, LPCWSTR szName, DISPPARAMS* pParams, VARIANT* pResult);

}  // namespace webkit_methods
