#include "Browser/WebkitBrowserMethods.h"

#include <cwctype>
#include <functional>
#include <string>
#include <unordered_map>

#include "Browser/BrowserSystemHelpers.h"
#include "CommandUrls/AllowedCommands.h"
#include "Dialogs/HintDlg.h"
#include "Dialogs/ModalWindowScope.h"
#include "Reports/VideoPlayStat.h"
#include "Reports/ReportUserAction.h"
#include "Reports/SharedReportInstance.h"
#include "Browser/WebInterface.h"
#include "Browser/WebInterfaceServices.h"
#include "Browser/WebkitBrowser.h"
#include "Browser/WebkitBrowser3.h"
#include "basalt/PlatformResets.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "dromel/Experiment.h"
#include "kestle/UserData.h"
#include "ledger/Business.h"
#include "ledger/CommonInfo.h"
#include "ledger/MainPlayer.h"
#include "ledger/TopWindows.h"
#include "ledger/WebBrowserServices.h"
#include "mivobase/DeviceFacts.h"
#include "mivobase/MivoBase.h"
#include "mivomain/WatchRecordService.h"
#include "tallow/ClientFacts.h"
#include "tallow/ClientInfo.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/OpenMivo.h"
#include "tallow/PortingAppBusiness.h"
#include "tallow/ReportIdentity.h"

namespace browser_methods {

namespace {

using webkit_script::AnswerBool;
using webkit_script::ArgCount;
using webkit_script::ArgInt;
using webkit_script::ArgIsInt;
using webkit_script::ArgIsText;
using webkit_script::ArgText;

void AnswerText(VARIANT* pResult, const std::wstring& text) {
  if (!pResult) return;
  VariantInit(pResult);
  pResult->vt = VT_BSTR;
  pResult->bstrVal = SysAllocString(text.c_str());
}

void AnswerBstr(VARIANT* pResult, CComBSTR text) {
  if (!pResult) return;
  VariantInit(pResult);
  pResult->vt = VT_BSTR;
  pResult->bstrVal = text.Detach();
}

void AnswerInt(VARIANT* pResult, LONG value) {
  if (!pResult) return;
  VariantInit(pResult);
  pResult->vt = VT_I4;
  pResult->lVal = value;
}

bool ArgIsFlag(DISPPARAMS* p, UINT i) { return p && p->rgvarg && i < p->cArgs && p->rgvarg[i].vt == VT_BOOL; }
bool ArgFlag(DISPPARAMS* p, UINT i) { return ArgIsFlag(p, i) && p->rgvarg[i].boolVal != 0; }
bool OneText(DISPPARAMS* p) { return ArgCount(p) == 1 && ArgIsText(p, 0); }

// A page's text goes into a command encoded, and an address only when it is a
// web page; pasted as it came it could add parameters or open a file.
std::wstring Enc(const std::wstring& value) { return base::FormUrlEncode(value.c_str(), 65001).GetString(); }

struct Call {
  ScriptFrame& frame;
  DISPPARAMS* p;
  VARIANT* r;
};

using Method = std::function<void(Call&)>;

// Runs a client command; the host's code, or `preset` when nothing ran.
LONG RunCommand(ScriptFrame& frame, const std::wstring& command, LONG preset = 0) {
  LONG result = preset;
  if (IClientInformation* info = frame.ClientInfo()) info->RunCommand(command.c_str(), &result);
  return result;
}

template <typename V>
void AnswerClientValue(Call& c, HRESULT (IClientInformation::*op)(V*)) {
  IClientInformation* info = c.frame.ClientInfo();
  if (!info) return;
  V value = 0;
  (info->*op)(&value);
  AnswerInt(c.r, static_cast<LONG>(value));
}

void AnswerClientText(Call& c, HRESULT (IClientInformation::*op)(BSTR*)) {
  IClientInformation* info = c.frame.ClientInfo();
  if (!info) return;
  CComBSTR text(L"");
  (info->*op)(&text.m_str);
  AnswerBstr(c.r, text);
}

// The data-tracking report object of the shared report record; each frame
// kind keeps its own copy of the record's address, taken on first use.
IElementReporter* TrackingReporter(bool webkit) {
  static SharedReportInstance* webkitRecord = nullptr;
  static SharedReportInstance* webview2Record = nullptr;
  // A reset of the platform (a test's clean start) begins new copies.
  static const lx::plat::ScopedPlatformReset reset("report record copies", [] {
    webkitRecord = nullptr;
    webview2Record = nullptr;
  });
  return GetSharedElementReporter(webkit ? webkitRecord : webview2Record);
}

void AnswerTracking(Call& c, CComBSTR (*helper)(IElementReporter*)) {
  AnswerBstr(c.r, helper(TrackingReporter(c.frame.IsWebkit())));
}

// "CallHandler" of the webkit frame: a few names it answers itself, every
// other one the web interface with the second argument as its parameter.
void WebkitCallHandler(Call& c) {
  if (ArgCount(c.p) < 1 || !ArgIsText(c.p, 0) || !c.r) return;
  const std::wstring name = ArgText(c.p, 0);
  if (name == L"OnReady") {
    c.frame.Ready();
    AnswerBstr(c.r, JsonValueToBSTR(JsonRecord()));
    return;
  }
  if (name == L"getViewVisibility") {
    JsonRecord record;
    record.SetText("visible", c.frame.IsViewVisible() ? L"true" : L"false");
    AnswerBstr(c.r, JsonValueToBSTR(record));
    return;
  }
  const CComBSTR param(ArgIsText(c.p, 1) ? ArgText(c.p, 1) : std::wstring());
  const std::wstring caller = Util::Pw::GetScriptCallerUrl();
  const webinterface::CallerPage page{caller.empty() ? c.frame.PageUrl() : caller};
  AnswerBstr(c.r, webinterface::callHandler(CComBSTR(name), param, page));
}

void NotifyObservers(Call& c) {
  const UINT count = ArgCount(c.p);
  bool sent = false;
  if ((count == 2 || count == 3) && ArgIsText(c.p, 0) && ArgIsText(c.p, 1) && c.p->rgvarg[0].bstrVal) {
    const bool both = count == 3 && ArgFlag(c.p, 2);
    if (IObserverService* service = c.frame.ObserverService()) {
      IObserver* self = c.frame.Observer();
      const std::wstring param = ArgText(c.p, 1);
      sent = SUCCEEDED(service->NotifyObservers(c.p->rgvarg[0].bstrVal, param.c_str(), self, both ? self : nullptr));
    }
  }
  AnswerBool(c.r, sent);
}

// The page's texts arrive percent-encoded UTF-8.
std::wstring Decoded(const std::wstring& text) { return base::URLDecodeUTF8(text.c_str()).GetString(); }

// A modal dialog inside the script call: the frame may go while it runs, so
// nothing of the frame is touched after it unless the frame still lives.
void HintDlg(Call& c) {
  if (ArgCount(c.p) != 4 || !ArgIsText(c.p, 0) || !ArgIsText(c.p, 1) || !ArgIsText(c.p, 2) || !ArgIsText(c.p, 3))
    return;
  const std::wstring title = Decoded(ArgText(c.p, 0)), text = Decoded(ArgText(c.p, 1));
  const std::wstring icon = ArgText(c.p, 2), buttons = ArgText(c.p, 3);
  UINT style = 0;
  if (!icon.empty()) style |= GetHintDlgIconStyle(icon);
  if (!buttons.empty()) style |= GetHintDlgButtonStyle(buttons);
  VARIANT* result = c.r;
  LONG button = 0;
  {
    CHintDlg dialog(business::GetMivoDlgHwnd(), text.c_str(), title.c_str(), style);
    dialog.InitDialog(0);
    CModalWindowScope scope(L"HintDlg");
    button = dialog.DoModal();
  }
  GetHintDlgResultName(button, result);
}

void OpenUrlUsingIE(Call& c) {
  bool opened = false;
  if (OneText(c.p) && !ArgText(c.p, 0).empty()) {
    const std::wstring url = Decoded(ArgText(c.p, 0));
    // Only web pages go to the system browser: no files, programs or other schemes.
    if (webkit_script::IsOpenableWebAddress(url)) opened = SUCCEEDED(base::OpenURLUsingIEW(url.c_str()));
  }
  AnswerBool(c.r, opened);
}

void GetContainer(Call& c) { AnswerBstr(c.r, webkit_script::ClientWindowNameOf(c.frame.FrameWindow())); }

void GetMyData(Call& c) {
  if (!c.frame.IsLastUrlInWhiteList()) return;
  IMivoUserData* data = c.frame.UserData();
  if (!data) return;
  CComBSTR text;
  data->GetMyData(&text.m_str);
  AnswerBstr(c.r, text.m_str ? text : CComBSTR(L""));
}

void GetGuid(Call& c) {
  char buffer[128] = {};
  int nSize = 128;
  GetUserGuid(buffer, &nSize);
  AnswerText(c.r, lx::Utf8ToWide(buffer));
}

void GetBucketId(Call& c) {
  CComPtr<IMivoExperiment> experiment;
  FileCoCreateInstance(kDromelModuleName, CLSID_MivoExperiment, nullptr, CLSCTX_ALL, __uuidof(IMivoExperiment),
                       reinterpret_cast<void**>(&experiment.p));
  LONG bucket = 0;
  if (experiment) experiment->GetBucketId(&bucket);
  AnswerInt(c.r, bucket);
}

void GetInfo(Call& c) {
  std::wstring value;
  if (OneText(c.p) && !ArgText(c.p, 0).empty())
    if (auto ref = business::GetCommonInfoRef(ArgText(c.p, 0), L"")) value = *ref;
  AnswerText(c.r, value);
}

void SetInfo(Call& c) {
  if (ArgCount(c.p) == 2 && ArgIsText(c.p, 0) && ArgIsText(c.p, 1) && !ArgText(c.p, 0).empty())
    webkit_script::PostCommonInfo(c.frame.CommonInfoWindow(), ArgText(c.p, 0), ArgText(c.p, 1));
  AnswerBool(c.r, true);
}

void StatReport(Call& c) {
  if (ArgCount(c.p) == 6 && ArgIsText(c.p, 0) && ArgIsText(c.p, 1) && ArgIsText(c.p, 2) && ArgIsText(c.p, 3) &&
      ArgIsInt(c.p, 4) && ArgIsText(c.p, 5)) {
    const LONG action = ArgInt(c.p, 4);
    const wchar_t* what = action == 0 ? L"click" : action == 1 ? L"exposure" : L"";
    ReportUserAction(ArgText(c.p, 0).c_str(), ArgText(c.p, 1).c_str(), ArgText(c.p, 2).c_str(),
                     ArgText(c.p, 3).c_str(), what, ArgText(c.p, 5).c_str());
  }
  AnswerBool(c.r, true);
}

void HintBrowse(Call& c) {
  if (!c.frame.ClientInfo()) return;
  const UINT n = ArgCount(c.p);
  if (n < 5 || !ArgIsText(c.p, 0) || !ArgIsInt(c.p, 1) || !ArgIsInt(c.p, 2) || !ArgIsText(c.p, 3) || !ArgIsInt(c.p, 4))
    return;
  if (!webkit_script::IsOpenableWebAddress(ArgText(c.p, 0))) return;
  const BOOL noBorder = n >= 6 && ArgIsInt(c.p, 5) ? (ArgInt(c.p, 5) != 0 ? 1 : 0) : 1;
  c.frame.OpenHintBrowse(ArgText(c.p, 0), static_cast<DWORD>(ArgInt(c.p, 1)), static_cast<DWORD>(ArgInt(c.p, 2)),
                         ArgText(c.p, 3), ArgInt(c.p, 4) != 0, noBorder);
}

void CompleteUnlock(Call& c) {
  if (lx_play_stat::GetCurrentVideoKind() != 1) return;
  c.frame.Play(webinterface::GetCurrentVideoCid(), webinterface::GetCurrentVideoVid(), 0);
}

void Trigger(Call& c, UINT texts) {
  if (ArgCount(c.p) < texts || !c.r) return;
  for (UINT i = 0; i < texts; ++i)
    if (!ArgIsText(c.p, i)) return;
  AnswerBstr(c.r, JsonValueToBSTR(JsonRecord()));
}

const std::unordered_map<std::wstring, Method>& Table() {
  static const std::unordered_map<std::wstring, Method> table{
      {L"GetVersion", [](Call& c) { AnswerClientValue(c, &IClientInformation::GetClientVersion); }},
      {L"GetVersionDescription", [](Call& c) { AnswerClientText(c, &IClientInformation::GetVersionDescription); }},
      {L"GetContainer", GetContainer},
      {L"GetProtocalVersion", [](Call& c) { AnswerClientValue(c, &IClientInformation::GetProtocolVersion); }},
      {L"OpenMivo",
       [](Call& c) {
         if (!c.frame.ClientInfo()) return;
         if (!OneText(c.p)) return AnswerInt(c.r, 2);
         const std::wstring command = ArgText(c.p, 0);
         // A page runs pages and the client commands of the allow-list only.
         if (!IsAllowedOutsideCommand(command)) return AnswerInt(c.r, 2);
         AnswerInt(c.r, RunCommand(c.frame, command, 2));
       }},
      {L"GetKiroFacePath", [](Call& c) { AnswerClientText(c, &IClientInformation::GetFacePath); }},
      {L"GetMivoWebTemplPath", [](Call& c) { AnswerClientText(c, &IClientInformation::GetWebTemplatePath); }},
      {L"GetMyData", GetMyData},
      {L"LoginMivo",
       [](Call& c) {
         if (IClientInformation* info = c.frame.ClientInfo()) info->ShowLogin();
       }},
      {L"LogoutMivo",
       [](Call& c) {
         if (IClientInformation* info = c.frame.ClientInfo()) info->Logout();
       }},
      {L"LoginMivoWithPay",
       [](Call& c) {
         if (!OneText(c.p) || ArgText(c.p, 0).empty()) return;
         if (IClientInformation* info = c.frame.ClientInfo()) info->LoginWithPay(c.p->rgvarg[0].bstrVal);
       }},
      {L"LoginWithYapperPay",
       [](Call& c) {
         if (!OneText(c.p) || ArgText(c.p, 0).empty()) return;
         if (IClientInformation* info = c.frame.ClientInfo()) info->LoginWithYapperPay(c.p->rgvarg[0].bstrVal);
       }},
      {L"GetDownloadCount", [](Call& c) { AnswerClientValue(c, &IClientInformation::GetDownloadCount); }},
      {L"OpenURLUsingIE", OpenUrlUsingIE},
      {L"NotifyObservers", NotifyObservers},
      {L"HintBrowseDlg", HintBrowse},
      {L"HintBrowseDlgEx", HintBrowse},
      {L"openVipPaymask",
       [](Call& c) {
         if (OneText(c.p) && webkit_script::IsOpenableWebAddress(ArgText(c.p, 0)))
           OpenMivo((L"mivoex://openVipPaymask/vippaymaskurl=" + Enc(ArgText(c.p, 0))).c_str());
       }},
      {L"HintDlg", HintDlg},
      {L"ShowMenu",
       [](Call& c) {
         if (ArgCount(c.p) == 1 && ArgIsFlag(c.p, 0)) c.frame.ShowMenu(ArgFlag(c.p, 0));
         AnswerBool(c.r, true);
       }},
      {L"EnableKeyMessage", [](Call& c) { AnswerBool(c.r, true); }},
      {L"OnClose", [](Call& c) { AnswerBool(c.r, true); }},
      {L"OpenMiniPay",
       [](Call& c) {
         if (OneText(c.p) && webkit_script::IsOpenableWebAddress(ArgText(c.p, 0)))
           RunCommand(c.frame, L"mivoex://sso/minipayurl=" + Enc(ArgText(c.p, 0)));
         AnswerBool(c.r, true);
       }},
      {L"OpenPortal",
       [](Call& c) {
         const UINT n = ArgCount(c.p);
         if (n >= 1 && ArgIsText(c.p, 0) && webkit_script::IsOpenableWebAddress(ArgText(c.p, 0))) {
           const int silent = n == 2 && ArgFlag(c.p, 1) ? 1 : 0;
           RunCommand(c.frame, L"mivoex://openportal/silent=" + std::to_wstring(silent) + L"&portalurl=" +
                                   Enc(ArgText(c.p, 0)));
         }
         AnswerBool(c.r, true);
       }},
      {L"AddOutsideSourcePlay",
       [](Call& c) {
         DISPPARAMS* p = c.p;
         if (c.frame.ClientInfo() && ArgCount(p) == 6 && ArgIsText(p, 0) && ArgIsText(p, 1) && ArgIsText(p, 2) &&
             ArgIsText(p, 3) && ArgIsInt(p, 4) && ArgIsInt(p, 5) && !ArgText(p, 0).empty() && !ArgText(p, 1).empty() &&
             webkit_script::IsOpenableWebAddress(ArgText(p, 3)))
           RunCommand(c.frame, webkit_script::MakeOutsideSourceCommand(ArgText(p, 0), ArgText(p, 1), ArgText(p, 2),
                                                                       ArgText(p, 3), ArgInt(p, 4), ArgInt(p, 5)));
         AnswerBool(c.r, true);
       }},
      {L"GetGUID", GetGuid},
      {L"GetServerGuid", [](Call& c) { AnswerText(c.r, Kiro_GetServerGuid().GetString()); }},
      {L"IsAutoRun",
       [](Call& c) {
         if (IsPortingAppPack()) return;
         AnswerInt(c.r, IsAutoRunEnabled() ? 1 : 0);
       }},
      {L"IsBarPri", [](Call& c) { AnswerInt(c.r, Lx_GetIsPrivilegeOfNetBar() ? 1 : 0); }},
      {L"CompleteUnlock", CompleteUnlock},
      {L"GetVideoStoreTab", [](Call& c) { AnswerText(c.r, Kiro_GetVideoStoreTab().GetString()); }},
      {L"GetStatisicBasicInfo",
       [](Call& c) { AnswerText(c.r, base::FormUrlEncode(Kiro_GetStaisicBasicInfo().GetString()).GetString()); }},
      {L"GetBucketId", GetBucketId},
      {L"GetChannelInfo", [](Call& c) { AnswerText(c.r, business::GetChannelInfo().GetString()); }},
      {L"SetInfo", SetInfo},
      {L"GetInfo", GetInfo},
      {L"StatReport", StatReport},
      {L"IsAppStoreVersion", [](Call& c) { AnswerInt(c.r, IsPortingAppPack()); }},
      {L"triggerExposureInCurrentPage", [](Call& c) { Trigger(c, 1); }},
      {L"triggerClickInCurrentPage", [](Call& c) { Trigger(c, 1); }},
      {L"triggerEventInCurrentPage", [](Call& c) { Trigger(c, 2); }},
      {L"GetRlUsid", [](Call& c) { AnswerTracking(c, GetReportUsid); }},
      {L"GetRlAppStarttime", [](Call& c) { AnswerTracking(c, GetReportAppStartTime); }},
      {L"GetCtime", [](Call& c) { AnswerTracking(c, GetReportCtime); }},
      {L"GetA3", [](Call& c) { AnswerText(c.r, GetSonderA3Text().GetString()); }},
      {L"GetRlMainlogin", [](Call& c) { AnswerText(c.r, GetMainLoginTypeOrNone()); }},
      {L"GetRlYpOpenid", [](Call& c) { AnswerBstr(c.r, GetYpOpenid()); }},
      {L"GetRlKiroOpenid", [](Call& c) { AnswerBstr(c.r, GetKiroOpenid()); }},
      {L"GetAppVr", [](Call& c) { AnswerText(c.r, base::GetMivoFriendlyVersion().GetString()); }},
      {L"GetCallType",
       [](Call& c) { AnswerText(c.r, c.frame.IsWebkit() ? GetLaunchCallType() : GetCallTypeText()); }},
      {L"GetCallFrom", [](Call& c) { AnswerText(c.r, c.frame.IsWebkit() ? GetLaunchTag() : GetCallFromText()); }},
      {L"GetCallExtra",
       [](Call& c) { AnswerText(c.r, c.frame.IsWebkit() ? GetLaunchArguments() : GetCallExtraText()); }},
      {L"GetChannelId", [](Call& c) { AnswerText(c.r, business::GetChannelInfo().GetString()); }},
      {L"GetTabExperimentId", [](Call& c) { AnswerTracking(c, GetReportTabExperimentId); }},
      {L"GetDevBrand", [](Call& c) { AnswerText(c.r, base::GetDevBrand().GetString()); }},
      {L"GetDevModel", [](Call& c) { AnswerText(c.r, base::GetDevModel().GetString()); }},
      {L"GetWifiMac", [](Call& c) { AnswerTracking(c, GetReportWifiMac); }},
      {L"GetWifiSSid", [](Call& c) { AnswerTracking(c, GetReportWifiSsid); }},
      {L"openHintBrowser",
       [](Call& c) {
         if (!OneText(c.p) || ArgText(c.p, 0).empty()) return;
         if (IMivoWatchRecord* main = c.frame.MainModule()) main->OpenHintBrowser(c.p->rgvarg[0].bstrVal);
       }},
  };
  return table;
}

}  // namespace

IMivoUserData* KeptService(CComPtr<IMivoUserData>& held) {
  if (!held)
    FileCoCreateInstance(kKestleModuleName, CLSID_MivoUserData, nullptr, CLSCTX_ALL, __uuidof(IMivoUserData),
                         reinterpret_cast<void**>(&held.p));
  return held.p;
}

IMivoWatchRecord* KeptService(CComPtr<IMivoWatchRecord>& held) {
  if (!held)
    FileCoCreateInstance(kMivoMainModuleName, CLSID_MivoWatchRecord, nullptr, CLSCTX_ALL, __uuidof(IMivoWatchRecord),
                         reinterpret_cast<void**>(&held.p));
  return held.p;
}

const std::vector<std::wstring>& WebView2MethodNames() {
  static const std::vector<std::wstring> names = {
      L"GetVersion", L"GetVersionDescription", L"GetContainer", L"GetProtocalVersion", L"OpenMivo",
      L"GetKiroFacePath", L"GetMivoWebTemplPath", L"GetMyData", L"LoginMivo", L"LoginMivoWithPay",
      L"LoginWithYapperPay", L"LogoutMivo", L"GetDownloadCount", L"OpenURLUsingIE", L"AddObserver",
      L"RemoveObserver", L"NotifyObservers", L"HintBrowseDlg", L"HintBrowseDlgEx", L"openVipPaymask", L"HintDlg",
      L"ShowMenu", L"EnableKeyMessage", L"OnClose", L"OpenMiniPay", L"OpenPortal", L"AddOutsideSourcePlay",
      L"GetGUID", L"GetServerGuid", L"SetAutoRun", L"IsAutoRun", L"IsBarPri", L"CompleteUnlock",
      L"GetVideoStoreTab", L"GetStatisicBasicInfo", L"GetBucketId", L"GetChannelInfo", L"SetInfo", L"GetInfo",
      L"StatReport", L"OnReady", L"Close", L"IsAppStoreVersion", L"triggerExposureInCurrentPage",
      L"triggerClickInCurrentPage", L"triggerEventInCurrentPage", L"GetRlUsid", L"GetRlAppStarttime", L"GetCtime",
      L"GetA3", L"GetRlMainlogin", L"GetRlYpOpenid", L"GetRlKiroOpenid", L"GetAppVr", L"GetCallType",
      L"GetCallFrom", L"GetCallExtra", L"GetChannelId", L"GetTabExperimentId", L"GetDevBrand", L"GetDevModel",
      L"GetWifiMac", L"GetWifiSSid", L"openHintBrowser"};
  return names;
}

bool RunMethod(ScriptFrame& frame, const std::wstring& name, DISPPARAMS* pParams, VARIANT* pResult) {
  Call call{frame, pParams, pResult};
  if (frame.IsWebkit()) {
    if (name == L"CallHandler") {
      WebkitCallHandler(call);
      return true;
    }
    if (name == L"registerHandler") return true;
  }
  const auto& table = Table();
  const auto it = table.find(name);
  if (it == table.end()) return false;
  it->second(call);
  return true;
}

}  // namespace browser_methods
