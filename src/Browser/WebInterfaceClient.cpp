// The handlers that tell a page about the client, the user and the main
// player, and that open the client's login, play and search commands.
#include <json/json.h>

#include <cwctype>
#include <memory>
#include <string>

#include "Reports/VideoPlayStat.h"
#include "Browser/WebInterface.h"
#include "Browser/WebInterfaceJson.h"
#include "Browser/WebInterfaceServices.h"
#include "Browser/WebkitBrowser.h"
#include "basalt/PlatformResets.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "keylo/LoginService.h"
#include "ledger/CurrentVideoIds.h"
#include "ledger/DeviceIdentity.h"
#include "mivobase/MivoBase.h"
#include "mivobase/SystemFacts.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientVersion.h"
#include "tallow/OpenMivo.h"

namespace webinterface {

namespace {

// Every page value goes into a command encoded, not as it came: a value
// holding "&" or "=" could add keys of its own.
std::wstring Enc(const std::wstring& value) { return base::FormUrlEncode(value.c_str(), 65001).GetString(); }

bool IsPlainKey(const std::wstring& key) {
  if (key.empty()) return false;
  for (wchar_t c : key)
    if (!(c < 0x80 && (std::iswalnum(c) || c == L'_' || c == L'-' || c == L'.'))) return false;
  return true;
}

// The leading part of a play command comes from the page: keep only parts
// with plain keys, each value encoded, so a page cannot add keys of its own
// inside a value or break out of the command. A plain key without "=" stays
// bare: the command's keys are read with their "=", so it sets nothing.
std::wstring SafeExpansion(const std::wstring& expansion) {
  std::wstring out;
  base::ForEachKeyValue(
      expansion,
      [&out, &expansion](std::wstring_view key, std::wstring_view value) {
        if (!IsPlainKey(std::wstring(key))) return;
        if (!out.empty()) out += L'&';
        out.append(key);
        // A bare part is the key alone; "key=" keeps its "=".
        const std::size_t end = static_cast<std::size_t>(key.data() - expansion.data()) + key.size();
        if (end >= expansion.size() || expansion[end] != L'=') return;
        out += L'=';
        out += Enc(std::wstring(value));
      },
      L'&', true);
  return out;
}

void LogNoReader(const wchar_t* szFunction, const wchar_t* szMessage) {
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "Include/WebInterface", __LINE__, szFunction, szMessage);
}

CComBSTR Open(const std::wstring& command) {
  OpenMivo(command.c_str());
  return JsonValueToBSTR(JsonRecord());
}

CComBSTR OpenSso(const wchar_t* what, BSTR params) {
  Json::Value root;
  std::wstring parent;
  if (ParseParams(params, &root)) parent = TextOf(root, "parent");
  return Open(std::wstring(L"mivo://sso/") + what + L"=1&parent=" + Enc(parent));
}

}  // namespace

// Asked of the host once per process; later calls copy the kept text.
CComBSTR getSystemInfo(BSTR) {
  static CComBSTR answer;
  // A reset of the platform (a test's clean start) begins a new process.
  static const lx::plat::ScopedPlatformReset reset("system info", [] { answer.Empty(); });
  if (!answer.m_str) {
    JsonRecord r;
    r.SetUInt("clientVersion", Kiro_GetProtocolVersionNumber());
    r.SetText("clientBuildVersion", Kiro_GetVersionDescription().GetString());
    r.SetText("osVersion", base::GetOsVersionNumber().GetString());
    r.SetText("deviceUuid", GetDeviceGuidStr().GetString());
    answer = JsonValueToBSTR(r);
  }
  return answer;
}

CComBSTR isYpMiniGameEnable(BSTR) {
  return CComBSTR(business::IsYpMiniGameEnable() ? L"1" : L"0");
}

CComBSTR getZentic(BSTR) { return CComBSTR(lx::Utf8ToWide(business::GetZentic36())); }

CComBSTR getNetworkInfo(BSTR) {
  JsonRecord r;
  r.SetInt("status", base::GetOnLine());
  r.SetText("type", L"LAN");
  return JsonValueToBSTR(r);
}

CComBSTR getLoginStatus(BSTR) {
  LONG state = 0;
  if (CComPtr<IMivoLoginService> login = GetLoginService()) login->GetLoginState(&state);
  JsonRecord r;
  r.SetInt("status", state == 3 ? 1 : -1);
  return JsonValueToBSTR(r);
}

// The level is read unsigned: any non-zero level is a member.
CComBSTR getUserType(BSTR) {
  JsonRecord r;
  r.SetInt("vip", static_cast<ULONG>(lx_play_stat::GetMembershipLevel()) > 0 ? 1 : 0);
  return JsonValueToBSTR(r);
}

CComBSTR getMyVideoNum(BSTR) { return JsonValueToBSTR(JsonRecord()); }

CComBSTR login(BSTR params) { return OpenSso(L"login", params); }

CComBSTR logout(BSTR params) { return OpenSso(L"logout", params); }

CComBSTR switchAccount(BSTR params) {
  std::wstring parent;
  int silent = 0;
  Json::Value root;
  if (ParseParams(params, &root)) {
    const Json::Value& p = root["parent"];
    if (!p.empty() && p.isString()) parent = lx::Utf8ToWide(p.asString());
    const Json::Value& s = root["silent"];
    if (!s.empty() && s.isInt()) silent = s.asInt();
  }
  return Open(L"mivo://sso/changeaccount=1&parent=" + Enc(parent) + L"&silentlogout=" + std::to_wstring(silent));
}

CComBSTR vipPurchase(BSTR) {
  OpenMiniPayPage(nullptr);
  return JsonValueToBSTR(JsonRecord());
}

CComBSTR play(BSTR params) {
  Json::Value root;
  bool bNoReader = false;
  if (!ParseParams(params, &root, &bNoReader)) {
    if (!bNoReader) return JsonValueToBSTR(JsonRecord());
    LogNoReader(L"webinterface::play", L"reader is nullptr");
    return CComBSTR(L"");
  }
  const std::wstring expansion = SafeExpansion(TextOf(root, "expansion"));
  const std::wstring lid = TextOf(root, "lid"), cid = TextOf(root, "cid"), vid = TextOf(root, "vid");
  const unsigned start = static_cast<unsigned>(root["startTime"].asInt());
  if (!cid.empty() || !vid.empty()) {
    std::wstring command = L"mivo://sso/" + expansion + L"&start=" + std::to_wstring(start);
    if (!lid.empty()) command += L"&lid=" + Enc(lid);
    if (!cid.empty()) command += L"&cid=" + Enc(cid);
    if (!vid.empty()) command += L"&vid=" + Enc(vid);
    return Open(command);
  }
  const std::wstring pid = TextOf(root, "pid"), mid = TextOf(root, "mid");
  const std::wstring streamid = TextOf(root, "streamid"), defn = TextOf(root, "defn");
  if (!streamid.empty())
    return Open(L"mivo://sso/" + expansion + L"&pid=" + Enc(pid) + L"&mid=" + Enc(mid) + L"&sid=" + Enc(streamid) +
                L"&defn=" + Enc(defn));
  const std::wstring sourceUrl = TextOf(root, "sourceUrl");
  // A portal opens a web page only: any other non-empty address opens nothing.
  if (webkit_script::IsOpenableWebAddress(sourceUrl))
    return Open(L"mivoex://openportal/" + expansion + L"&portalurl=" + Enc(sourceUrl));
  return JsonValueToBSTR(JsonRecord());
}

CComBSTR search(BSTR params) {
  if (!params) return JsonValueToBSTR(JsonRecord(-1, L"param error"));
  Json::Value root;
  bool bNoReader = false;
  if (!ParseParams(params, &root, &bNoReader)) {
    if (!bNoReader) return JsonValueToBSTR(JsonRecord());
    LogNoReader(L"webinterface::search", L"reader is nullpter");
    return CComBSTR(L"");
  }
  const std::wstring keyword = TextOf(root, "keyword"), qs = TextOf(root, "qs");
  return Open(L"mivo://openSearchPage/keyword=" + Enc(keyword) + L"&qs=" + Enc(qs));
}

CComBSTR getCurrentCid(BSTR) { return GetCurrentVideoCid(); }
CComBSTR getCurrentVid(BSTR) { return GetCurrentVideoVid(); }
CComBSTR getCurrentTitle(BSTR) { return GetCurrentVideoTitle(); }

CComBSTR getAdRecommendationSwitch(BSTR) {
  JsonRecord r;
  r.Clear();
  r.SetBool("device", IsPersonalAdEnabled());
  return JsonValueToBSTR(r);
}

CComBSTR setAdRecommendationSwitch(BSTR params) {
  if (!params) return JsonValueToBSTR(JsonRecord(-2, L"other error"));
  try {
    Json::Value root;
    bool bNoReader = false;
    if (!ParseParams(params, &root, &bNoReader))
      return JsonValueToBSTR(JsonRecord(-2, bNoReader ? L"reader is nullptr" : L"other error"));
    SetPersonalAdEnabled(root["device"].asBool() ? 1 : 0);
    mivoEvent::NotifyObservers(CComBSTR(L"UpdateNoLoginPersonalAdCookie"), CComBSTR(L""));
    return JsonValueToBSTR(JsonRecord());
  } catch (...) {
    return JsonValueToBSTR(JsonRecord(-2, L"other error"));
  }
}

// The page's parameters are not passed on: observers get an empty one.
CComBSTR MainPlayerReplay(BSTR) {
  mivoEvent::NotifyObservers(CComBSTR(L"MainPlayerReplay"), CComBSTR(L""));
  return CComBSTR(L"");
}

// Ids, length and definition of what the main player shows; the detail id
// only when its record describes the video the media control plays.
CComBSTR getPlayingVideoInfo(BSTR) {
  JsonRecord r;
  switch (lx_play_stat::GetCurrentVideoKind()) {
    case 1: {
      const CString cid = business::Lx_GetIDFromIAllVideoInfo(L"cid");
      CString vid = business::Lx_GetIDFromIAllVideoInfo(L"vid");
      if (vid == cid) vid.Empty();
      r.SetText("cid", cid.GetString());
      r.SetText("vid", vid.GetString());
      r.SetUInt("long", GetCurrentVideoDuration());
      const CComBSTR def = GetCurrentVideoDefinition();
      r.SetText("def", def.m_str ? def.m_str : L"");
      const CComBSTR detail = GetMediaCtrlDetailId();
      if (IsPlayingDetail(detail)) {
        const CComBSTR again = GetMediaCtrlDetailId();
        r.SetText("pid", again.m_str ? again.m_str : L"");
      }
      break;
    }
    case 2:
      r.SetText("pid", business::Lx_GetIDFromIAllVideoInfo(L"pid").GetString());
      r.SetText("sid", business::Lx_GetIDFromIAllVideoInfo(L"sid").GetString());
      break;
    default:
      break;
  }
  return JsonValueToBSTR(r);
}

CComBSTR getTraceInfo(BSTR) {
  CString traceId, sceneId;
  if (!GetTraceInfo(traceId, sceneId)) return JsonValueToBSTR(JsonRecord());
  JsonRecord r;
  r.SetText("trace_id", traceId.GetString());
  r.SetText("scene_id", sceneId.GetString());
  const CComBSTR answer = JsonValueToBSTR(r);
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "Include/WebInterface", __LINE__,
                    L"webinterface::getTraceInfo", L"[callers][%s]params=%s", L"webinterface::getTraceInfo",
                    answer.m_str);
  return answer;
}

}  // namespace webinterface
