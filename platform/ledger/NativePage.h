#pragma once
// The business module's native-page queries: the page framework object of
// OxBase.dll, the folder of a page bundle, and the two switches of the
// script-driven channel list, read from section "Business" of the client
// store: "ChannelUseNormalIndexPage" (default 0) and "NaviUseAsyncUpdate"
// (default 0), Booleans as the other queries of this module read them.
//
// Page bundles live in one folder per bundle id under the bundle root:
// LUMENFOLD_OX_RES when set, else the folder of the bundles that ship with
// the client (oxbase/res of the platform tree).
#include <string>

#include "com/String.h"
#include "oxbase/OxzOrbix.h"

namespace business {

// *ppOrbix gets the framework object with one reference; false (and null)
// when OxBase.dll cannot give it.
bool GetOxzOrbix(IOxzOrbix** ppOrbix);

// The folder of the bundle; *pnState (when given) is 1 when the folder
// exists, else 0. The flag asks for the bundle's own index page rather
// than the normal one; both live in the same folder here.
CString GetOxDirectory(LPCWSTR szBundleId, int* pnState, bool bOwnIndexPage);

BOOL IsChannelUseNormalIndexPage();
BOOL IsNaviUseAsyncUpdate();

}  // namespace business

namespace lx::plat {

// Overrides the bundle root (empty: back to the default).
void SetOxBundleRoot(const std::wstring& root);

}  // namespace lx::plat
