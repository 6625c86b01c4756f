#include "Browser/WebInterfaceServices.h"

#include "Browser/BrowserSystemHelpers.h"
#include "CommandUrls/CommandUrlParams.h"
#include "Reports/VideoPlayStat.h"
#include "dromel/DetailInfoMgr.h"
#include "mordant/MediaCtrl.h"
#include "win/Collation.h"
#include "win/Modules.h"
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

// A player-kit text as a COM string (null reads empty); the kit's string is
// handed back to the player module.
CComBSTR TakeKitText(char* text) {
  CComBSTR out(text ? base::Utf8ToWide(text).c_str() : L"");
  PlayerU8StringAllocator::Free(text);
  return out;
}

CComBSTR AskHostVideo(const lx_play_stat::VideoInfoPtrWrapper& info, HRESULT (IMivoVideoInfo::*query)(BSTR*)) {
  if (!info.spHost) return CComBSTR(L"");
  CComBSTR text;
  ((*info.spHost).*query)(&text);
  return text.m_str ? text : CComBSTR(L"");
}

// Asks the player-kit object on the kit (kind 2), else the host's
// current-video object.
CComBSTR AskVideo(char* (IBscVideoInfo::*kitQuery)(), HRESULT (IMivoVideoInfo::*hostQuery)(BSTR*)) {
  auto info = lx_play_stat::GetCurrentVideoInfo();
  if (!info) return CComBSTR(L"");
  if (info->nKind == 2) return info->spKit ? TakeKitText(((*info->spKit).*kitQuery)()) : CComBSTR(L"");
  return AskHostVideo(*info, hostQuery);
}

}  // namespace

namespace mivoEvent {

void NotifyObservers(BSTR event, BSTR param) {
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "Include/WebInterface", __LINE__,
                    L"webinterface::mivoEvent::NotifyObservers", L"[%s]event=%s,param=%s",
                    L"webinterface::mivoEvent::NotifyObservers", OrEmpty(event), OrEmpty(param));
  CComPtr<IObserverService> service;
  FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                       reinterpret_cast<void**>(&service.p));
  if (service) service->NotifyObservers(OrEmpty(event), OrEmpty(param), nullptr, nullptr);
}

}  // namespace mivoEvent

bool IsPersonalAdEnabled() { return GetConfigInt(kPersonalAdSection, kPersonalAdKey, 1, 0) == 1; }

void SetPersonalAdEnabled(int on) { WriteConfigInt(kPersonalAdSection, kPersonalAdKey, on ? 1 : 0, 0); }

void OpenMiniPayPage(const wchar_t* query) {
  CString url = GetLiveServerUrl(L"URL_MINIPAY_PAGE");
  if (query && *query) {
    url += L"?";
    url += query;
  }
  CString command;
  command.Format(L"mivo://sso/minipayurl=%s", base::FormUrlEncode(url.GetString(), 65001).GetString());
  OpenMivo(command.GetString());
}

CComBSTR GetCurrentVideoCid() { return AskVideo(&IBscVideoInfo::GetCid, &IMivoVideoInfo::GetCid); }
CComBSTR GetCurrentVideoVid() { return AskVideo(&IBscVideoInfo::GetVid, &IMivoVideoInfo::GetVid); }
CComBSTR GetCurrentVideoTitle() { return AskVideo(&IBscVideoInfo::GetTitle, &IMivoVideoInfo::GetTitle); }

CComBSTR GetCurrentVideoDefinition() {
  auto info = lx_play_stat::GetCurrentVideoInfo();
  if (!info) return CComBSTR(L"");
  if (info->nKind != 2) return AskHostVideo(*info, &IMivoVideoInfo::GetDefinitionName);
  IBscDefinition* definition = info->spKit ? info->spKit->GetCurrentDefinition() : nullptr;
  if (!definition) return CComBSTR(L"");
  CComBSTR name = TakeKitText(definition->GetName());
  definition->Release();
  return name;
}

ULONG GetCurrentVideoDuration() {
  auto info = lx_play_stat::GetCurrentVideoInfo();
  if (!info) return 0;
  // The kit gives milliseconds; C++ division truncates towards zero.
  if (info->nKind == 2)
    return info->spKit ? static_cast<ULONG>(static_cast<LONG>(info->spKit->GetDuration() / 1000)) : 0;
  if (!info->spHost) return 0;
  ULONG seconds = 0;
  info->spHost->GetDuration(&seconds);
  return seconds;
}

IMivoMediaCtrl* GetMediaCtrlService() {
  static CComPtr<IMivoMediaCtrl> service;
  if (!service)
    FileCoCreateInstance(kMordantModuleName, CLSID_MivoMediaCtrl, nullptr, CLSCTX_INPROC_SERVER,
                         __uuidof(IMivoMediaCtrl),
                         reinterpret_cast<void**>(&service.p));
  return service.p;
}

IDetailInfoMgr* LoadDetailInfoMgr() {
  static PFN_GetDetailInfoMgr pfn = nullptr;
  if (!pfn) {
    const std::wstring file = GetMainModuleFolder() + kDromelModuleName;
    if (HMODULE module = LoadLibraryW(file.c_str()))
      pfn = reinterpret_cast<PFN_GetDetailInfoMgr>(GetProcAddress(module, "GetDetailInfoMgr"));
  }
  return pfn ? pfn() : nullptr;
}

bool GetTraceInfo(CString& strTraceId, CString& strSceneId) {
  CComPtr<IMivoMediaCtrl> media;
  FileCoCreateInstance(kMordantModuleName, CLSID_MivoMediaCtrl, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IMivoMediaCtrl),
                       reinterpret_cast<void**>(&media.p));
  if (!media) return false;
  CComBSTR command;
  media->GetCurrentPlayCommand(&command.m_str);
  if (!command.m_str || !*command.m_str) return false;
  CommandUrlParams params;
  ParseCommandUrl(params, command.m_str, 1);
  strTraceId = params.GetTraceId();
  strSceneId = params.GetSceneId();
  return true;
}

CComBSTR GetMediaCtrlDetailId() {
  IMivoMediaCtrl* media = GetMediaCtrlService();
  CComBSTR id;
  if (media) media->GetDetailId(&id.m_str);
  return id.m_str ? id : CComBSTR(L"");
}

bool IsPlayingDetail(BSTR id) {
  IDetailInfoMgr* manager = LoadDetailInfoMgr();
  if (!manager) return false;
  const auto record = manager->GetDetailInfo(OrEmpty(id));
  IMivoMediaCtrl* media = GetMediaCtrlService();
  if (!record || !media) return false;
  CComBSTR first, second;
  media->GetPlayingFirstId(&first.m_str);
  media->GetPlayingSecondId(&second.m_str);
  // Ids compare as the user's default locale compares texts.
  auto same = [](const std::wstring& x, BSTR y) {
    return LocaleBstrEqual(CComBSTR(x.c_str()).m_str, y);
  };
  auto matches = [&](const std::wstring& primary, const std::wstring& secondary) {
    if (!primary.empty()) return same(primary, first.m_str);
    return !secondary.empty() && same(secondary, second.m_str);
  };
  if (record->nKind == 1) return matches(record->strCid, record->strVid);
  if (record->nKind == 3) return matches(record->strPid, record->strSid);
  return false;
}

}  // namespace webinterface
