/*
 * Offers page handlers a few client services, each reached through a host object, the
 * configuration or a command URL. Nothing is cached: each call asks its source again. Failures to
 * reach the observer service or the current video are not reported, they end in no broadcast or an
 * empty text.
 */
#include "Include/WebInterfaceServices.h"

#include "Include/PlayStat/VideoPlayStat.h"
#include "com/ModuleNames.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "tallow/PlayerInfo.h"
#include "vantor/ObserverService.h"

namespace webinterface {

namespace {

constexpr const wchar_t* kPersonalAdSection = L"NoLoginPersonalAd";
constexpr const wchar_t* kPersonalAdKey = L"PersonalAdLocalSwitch";

const wchar_t* OrEmpty(BSTR s) { return s ? s : L""; }

// Asks the host's current-video object; the player kit carries no ids here.
CComBSTR AskHostVideo(HRESULT (IMivoVideoInfo::*query)(BSTR*)) {
  auto info = lx_play_stat::GetCurrentVideoInfo();
  // No current video, kind 2 and a missing host object all give the same empty text, so a caller
  // cannot tell them apart.
  if (!info || info->nKind == 2 || !info->spHost) return CComBSTR(L"");
  CComBSTR text;
  ((*info->spHost).*query)(&text);
  return text.m_str ? text : CComBSTR(L"");
}

}  // namespace

namespace mivoEvent {

// Null arguments are turned into empty texts for both the log line and the broadcast. The service
// is obtained for this one call and released on return.
void NotifyObservers(BSTR event, BSTR param) {
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "Include/WebInterface", __LINE__,
                    L"webinterface::mivoEvent::NotifyObservers", L"[%s]event=%s,param=%s",
                    L"webinterface::mivoEvent::NotifyObservers", OrEmpty(event), OrEmpty(param));
  CComPtr<IObserverService> service;
  FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, 23, __uuidof(IObserverService),
                       reinterpret_cast<void**>(&service.p));
  if (service) service->NotifyObservers(OrEmpty(event), OrEmpty(param), nullptr, nullptr);
}

}  // namespace mivoEvent

// A missing setting counts as on through the default of 1, while a stored value such as 2 reads as
// off.
bool IsPersonalAdEnabled() { return GetConfigInt(kPersonalAdSection, kPersonalAdKey, 1, 0) == 1; }

// Any non-zero argument is stored as 1, because the reader accepts no other value as on.
void SetPersonalAdEnabled(int on) { WriteConfigInt(kPersonalAdSection, kPersonalAdKey, on ? 1 : 0, 0); }

// The query is passed without its leading "?", which is added here; null and empty both leave the
// address bare.
void OpenMiniPayPage(const wchar_t* query) {
  CString url = GetLiveServerUrl(L"URL_MINIPAY_PAGE");
  if (query && *query) {
    url += L"?";
    url += query;
  }
  CString command;
  // Encoding the whole address keeps the "?" and "&" of its query inside the minipayurl parameter
  // instead of splitting the command.
  command.Format(L"mivo://sso/minipayurl=%s", base::FormUrlEncode(url.GetString(), 65001).GetString());
  OpenMivo(command.GetString());
}

CComBSTR GetCurrentVideoCid() { return AskHostVideo(&IMivoVideoInfo::GetCid); }
CComBSTR GetCurrentVideoVid() { return AskHostVideo(&IMivoVideoInfo::GetVid); }
CComBSTR GetCurrentVideoTitle() { return AskHostVideo(&IMivoVideoInfo::GetTitle); }

}  // namespace webinterface
