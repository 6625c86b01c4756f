#pragma once
// The web interface: pages in the browser frames call a handler by name with
// one parameter text and get one result text back.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Types.h"
#include "win/Collation.h"

// A record of named members written out as one compact JSON object.
class JsonRecord {
 public:
  JsonRecord();  // "code" 0
  JsonRecord(int code, const std::wstring& msg);

  void SetText(const std::string& name, const std::wstring& value) { m_texts[name] = value; }
  void SetInt(const std::string& name, int value) { m_ints[name] = value; }
  void SetUInt(const std::string& name, std::uint32_t value) { m_uints[name] = value; }
  void SetDouble(const std::string& name, double value) { m_doubles[name] = value; }
  void SetBool(const std::string& name, bool value) { m_bools[name] = value; }
  void SetList(const std::string& name, std::vector<JsonRecord> value) { m_lists[name] = std::move(value); }
  void Clear();

  // Compact UTF-8 JSON text.
  std::string ToJson() const;

 private:
  friend struct JsonRecordWriter;
  std::map<std::string, std::wstring> m_texts;
  std::map<std::string, int> m_ints;
  std::map<std::string, std::uint32_t> m_uints;
  std::map<std::string, double> m_doubles;
  std::map<std::string, bool> m_bools;
  std::map<std::string, std::vector<JsonRecord>> m_lists;
};

// The record's JSON as a new wide text; "{}" when the text is empty.
CComBSTR JsonValueToBSTR(const JsonRecord& record);

namespace webinterface {

// The page that made a call: its top-level address, kept current by the
// frames. callHandler checks it before any handler runs.
struct CallerPage {
  std::wstring url;
};

// The caller's address is not empty and is on the white list the frames use.
bool CallerIsTrusted(const CallerPage& page);

using Handler = std::function<CComBSTR(BSTR params)>;

// Names compare as the user's default locale orders them, case-sensitively.
using HandlerMap = std::map<CComBSTR, Handler, LocaleBstrLess>;

// The 33 handlers by name, built once at load and never changed.
extern const HandlerMap handlerMap;

// The handler of `name` under an exact, case-sensitive match; null when absent.
const Handler* FindHandler(BSTR name);

// Answers "code" -1 with "msg" "not implement" whatever the parameters.
CComBSTR notImplement(BSTR params);

// Runs the handler of `name` for a trusted caller; an untrusted one gets
// "code" -1 with "msg" "not allowed" and no handler runs. "not found" for an
// unknown name and "exception!" when the handler throws. Never fails
// towards the caller.
CComBSTR callHandler(BSTR name, BSTR params, const CallerPage& page);

// Handlers with behaviour of their own (the browser bridge serves them).
#define LX_WEB_INTERFACE_HANDLERS(X)                                                                          \
  X(getSystemInfo) X(getNetworkInfo) X(getLoginStatus) X(login) X(logout) X(switchAccount) X(vipPurchase)    \
  X(play) X(search) X(getUserType) X(getPlayingVideoInfo) X(getMyVideoNum) X(gameOper) X(getCurrentCid)     \
  X(getCurrentVid) X(getCurrentTitle) X(getTraceInfo) X(getAdRecommendationSwitch)                          \
  X(setAdRecommendationSwitch) X(isYpMiniGameEnable) X(MainPlayerReplay) X(getZentic)

#define LX_DECLARE_WEB_HANDLER(name) CComBSTR name(BSTR params);
LX_WEB_INTERFACE_HANDLERS(LX_DECLARE_WEB_HANDLER)
#undef LX_DECLARE_WEB_HANDLER

}  // namespace webinterface
