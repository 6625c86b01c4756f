#pragma once
// What the browser frames use of the script method tables, the load
// reports and the system helpers that the bridge brings.
#include "basalt/RkData.h"
#include "com/Variant.h"
#include "pw/PwElement.h"

class CWebkitBrowser;
class CWebkitBrowser3;

// Load reports of the webkit frame.
void ReportWebkitLoadStart(LPCWSTR szUrl, int nEmbedType);
void ReportWebkitLoadFail(LPCWSTR szUrl, int nEmbedType);
void ReportWebkitLoadFinish(LPCWSTR szUrl, int nEmbedType, DWORD dwLoadTimeMs);
void ReportWebkitCrash(LPCWSTR szUrl, int nEmbedType);
void ReportWebkitLoadCountException(LPCWSTR szUrl, int nEmbedType);

namespace webkit_bridge {

// The frames' method tables: true when the table served the name. Called
// only for trusted pages and names the frame itself does not serve.
bool DispatchWebkitMethod(CWebkitBrowser* pBrowser, LPCWSTR szName, DISPPARAMS* pParams, VARIANT* pResult);
bool DispatchWebkit3Method(CWebkitBrowser3* pBrowser, LPCWSTR szName, DISPPARAMS* pParams, VARIANT* pResult);
// The webkit frame's context menu, and its load counter: once the loads of
// one frame pass the configured limit it is logged and reported, once.
void OnWebkitContextMenu(CWebkitBrowser* pBrowser, IRkData* pData);
void CheckLoadCountException(CWebkitBrowser* pBrowser);
// Whether a framework element is shown: not hidden itself, and visible.
BOOL IsElementShown(IPwElement* pElement);

}  // namespace webkit_bridge
