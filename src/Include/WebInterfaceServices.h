#pragma once
// Client services the web-interface handlers share: observer broadcasts,
// the no-login personal-ad switch, the mini-pay page and the ids of the
// video in the main player.
#include "com/Bstr.h"
#include "com/String.h"

namespace webinterface {

namespace mivoEvent {
// Broadcasts `event` with `param` to the observers of that topic; nothing
// happens when the observer service cannot be made.
void NotifyObservers(BSTR event, BSTR param);
}  // namespace mivoEvent

// The no-login personal-ad switch ("NoLoginPersonalAd"/"PersonalAdLocalSwitch",
// default 1): on exactly when it is 1.
bool IsPersonalAdEnabled();
void SetPersonalAdEnabled(int on);

// Opens "mivo://sso/minipayurl=" with the mini-pay page's address (and
// "?query" when a query is given), the whole address form-encoded.
void OpenMiniPayPage(const wchar_t* query);

// Ids and title of the video in the main player; empty when nothing plays
// or the player has no object to ask.
CComBSTR GetCurrentVideoCid();
CComBSTR GetCurrentVideoVid();
CComBSTR GetCurrentVideoTitle();

}  // namespace webinterface
