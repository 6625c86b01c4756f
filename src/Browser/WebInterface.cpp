#include "Browser/WebInterface.h"
#include "com/ModuleNames.h"

#include <json/json.h>

#include <cwchar>
#include <exception>

#include "com/Text.h"
#include "ledger/WebBrowserServices.h"
#include "scrivo/KiroLog.h"
#include "scrivo/LoggedText.h"

namespace {

const wchar_t* OrEmpty(BSTR s) { return s ? s : L""; }

}  // namespace

JsonRecord::JsonRecord() { m_ints["code"] = 0; }

JsonRecord::JsonRecord(int code, const std::wstring& msg) {
  m_ints["code"] = code;
  m_texts["msg"] = msg;
}

void JsonRecord::Clear() {
  m_texts.clear();
  m_ints.clear();
  m_uints.clear();
  m_doubles.clear();
  m_bools.clear();
  m_lists.clear();
}

struct JsonRecordWriter {
  static Json::Value ToValue(const JsonRecord& r) {
    Json::Value v;
    for (const auto& [k, x] : r.m_texts) v[k] = lx::WideToUtf8(x);
    for (const auto& [k, x] : r.m_ints) v[k] = x;
    for (const auto& [k, x] : r.m_uints) v[k] = Json::UInt(x);
    for (const auto& [k, x] : r.m_doubles) v[k] = x;
    for (const auto& [k, x] : r.m_bools) v[k] = x;
    for (const auto& [k, list] : r.m_lists) {
      Json::Value& a = v[k];
      a = Json::Value();
      for (Json::ArrayIndex i = 0; i < list.size(); ++i) a[i] = ToValue(list[i]);
    }
    return v;
  }
};

std::string JsonRecord::ToJson() const {
  Json::StreamWriterBuilder builder;
  builder["commentStyle"] = "None";
  builder["indentation"] = "";
  return Json::writeString(builder, JsonRecordWriter::ToValue(*this));
}

CComBSTR JsonValueToBSTR(const JsonRecord& record) {
  const std::string text = record.ToJson();
  return CComBSTR(text.empty() ? std::wstring(L"{}") : lx::Utf8ToWide(text));
}

namespace webinterface {

CComBSTR notImplement(BSTR) { return JsonValueToBSTR(JsonRecord(-1, L"not implement")); }

namespace {

HandlerMap BuildHandlerMap() {
  const std::pair<const wchar_t*, Handler> entries[] = {
      {L"getSystemInfo", getSystemInfo},
      {L"getNetworkInfo", getNetworkInfo},
      {L"getLoginStatus", getLoginStatus},
      {L"getUserInfo", notImplement},
      {L"login", login},
      {L"logout", logout},
      {L"switchAccount", switchAccount},
      {L"vipPurchase", vipPurchase},
      {L"getCookies", notImplement},
      {L"setContentSize", notImplement},
      {L"setViewVisibility", notImplement},
      {L"getViewVisibility", notImplement},
      {L"close", notImplement},
      {L"load", notImplement},
      {L"play", play},
      {L"search", search},
      {L"message", notImplement},
      {L"getUserType", getUserType},
      {L"changeVid", notImplement},
      {L"getPlayingVideoInfo", getPlayingVideoInfo},
      {L"onPurchaseSuccessed", notImplement},
      {L"onProfileForMivoDidUpdated", notImplement},
      {L"getMyVideoNum", getMyVideoNum},
      {L"gameOper", gameOper},
      {L"getCurrentCid", getCurrentCid},
      {L"getCurrentVid", getCurrentVid},
      {L"getCurrentTitle", getCurrentTitle},
      {L"getTraceInfo", getTraceInfo},
      {L"getAdRecommendationSwitch", getAdRecommendationSwitch},
      {L"setAdRecommendationSwitch", setAdRecommendationSwitch},
      {L"isYpMiniGameEnable", isYpMiniGameEnable},
      {L"MainPlayerReplay", MainPlayerReplay},
      {L"getZentic", getZentic},
  };
  HandlerMap map;
  for (const auto& [name, handler] : entries) map.emplace(CComBSTR(name), handler);
  return map;
}

}  // namespace

const HandlerMap handlerMap = BuildHandlerMap();

const Handler* FindHandler(BSTR name) {
  if (!name || !*name) return nullptr;
  // The whole name is the key: a text after an embedded NUL still counts.
  const auto it = handlerMap.find(CComBSTR(std::wstring(lx::com::BstrView(name))));
  return it == handlerMap.end() ? nullptr : &it->second;
}

bool CallerIsTrusted(const CallerPage& page) {
  return !page.url.empty() && business::CheckURLIsInWhiteList(page.url.c_str());
}

CComBSTR callHandler(BSTR name, BSTR params, const CallerPage& page) {
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "Include/WebInterface", __LINE__,
                    L"webinterface::callHandler", L"[info][%s]name=%s,param=%s", L"webinterface::callHandler",
                    OrEmpty(name), OrEmpty(params));
  // One gate for every handler: a page with no address or one off the white
  // list gets nothing, whatever it names.
  if (!CallerIsTrusted(page)) {
    KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 2, "Include/WebInterface", __LINE__,
                      L"webinterface::callHandler", L"[warning][%s]refused name=%s,url=%s", L"webinterface::callHandler",
                      lx::plat::LoggedText(OrEmpty(name)).c_str(), lx::plat::LoggedText(page.url).c_str());
    return JsonValueToBSTR(JsonRecord(-1, L"not allowed"));
  }
  try {
    const Handler* handler = FindHandler(name);
    if (!handler) {
      static const JsonRecord kNotFound(-1, L"not found");
      return JsonValueToBSTR(kNotFound);
    }
    return (*handler)(params);
  } catch (...) {
    static const JsonRecord kException(-1, L"exception!");
    return JsonValueToBSTR(kException);
  }
}

}  // namespace webinterface
