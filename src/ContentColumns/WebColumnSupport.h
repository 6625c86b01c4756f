#pragma once
// What the web contents of the columns share: the observer service, the
// wheel forwarding of their browser frames, the frame's colours and the
// destruction of a browser after the call that asked for it has returned.
#include <memory>
#include <vector>

#include "com/ComPtr.h"
#include "pw/PwElement.h"
#include "vantor/ObserverService.h"
#include "win/Windows.h"

class CWebkitBrowser;
class IWebkitCallBack;
struct IRkTimerCallback;

namespace web_column {

// An exact name (script method, topic, parameter): letter case counts.
bool SameName(BSTR bstrName, const wchar_t* szName);

// The host's observer service, made when spObserver is null; false when it
// cannot be made.
bool EnsureObserverService(CComPtr<IObserverService>& spService);

// A wheel message (104) over a browser frame is taken from the page and a
// copy {104, size, 0, the four parameters} goes on: to the element nLevels
// parents above pElement, or to every scroll view above it. True when the
// message was a wheel message; pbHandled set, the result cleared.
bool ForwardWheelToAncestor(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LRESULT* plResult, int nLevels);
bool ForwardWheelToScrollViews(IPwElement* pElement, tagBaseArg* pMsg, BOOL* pbHandled, LRESULT* plResult,
                               bool bForward);

// The web element's two status colours, the pair the page styles set.
void SetStatusColours(CWebkitBrowser* pBrowser, DWORD argb);

// What every web column does to make its browser: bind it to the frame
// szFrame under pRoot, give it the embed type, make the web element, take
// pOwner as its callback, the background, the status colours 0xFF888888,
// the page's methods and the first show command. False when the frame is
// missing.
struct BrowserSetup {
  LPCWSTR szFrame;
  int nEmbedType;
  DWORD background;
  std::vector<LPCWSTR> methods;
  int nShowCmd;
};
bool SetUpBrowser(CWebkitBrowser& browser, IPwElement* pRoot, IWebkitCallBack* pOwner, const BrowserSetup& setup);

// The URL the browser shows is not empty and differs from strUrl.
bool ShowsOtherUrl(CWebkitBrowser* pBrowser, LPCWSTR szUrl);

// Re-arms a one-shot timer (the same id is erased first).
void Rearm(IRkTimerCallback* pCallback, UINT nId, int nDelayMs);
// Takes the observer off every topic and lets the service go.
void RemoveFromEveryTopic(CComPtr<IObserverService>& spService, IObserver* pObserver);

// Destroys and deletes the browser on the next turn of the UI loop, so a
// browser that is still inside its own script call returns first. The
// browser no longer calls its owner from now on.
void DestroyBrowserLater(std::unique_ptr<CWebkitBrowser> spBrowser);

}  // namespace web_column
