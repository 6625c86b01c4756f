#pragma once
// Client services the web-interface handlers share: observer broadcasts,
// the no-login personal-ad switch, the mini-pay page and the ids of the
// video in the main player.
#include "com/Bstr.h"
#include "com/String.h"
#include "com/Types.h"

struct IMivoMediaCtrl;
struct IDetailInfoMgr;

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
// The current definition's name (empty when none) and the length in seconds
// (0 when nothing plays).
CComBSTR GetCurrentVideoDefinition();
ULONG GetCurrentVideoDuration();

// "trace_id" and "scene_id" of the media control's current play command;
// false (and nothing written) without a service or a command.
bool GetTraceInfo(CString& strTraceId, CString& strSceneId);
// The detail id the media control names; empty without the service.
CComBSTR GetMediaCtrlDetailId();
// Whether the detail record of `id` describes what the media control plays.
bool IsPlayingDetail(BSTR id);

// The process-wide media control, made on first use and again after a
// failure; null while it cannot be made.
IMivoMediaCtrl* GetMediaCtrlService();
// The data-manager module's detail manager through its export, resolved
// once found; null while the module or the export is missing.
IDetailInfoMgr* LoadDetailInfoMgr();

}  // namespace webinterface
