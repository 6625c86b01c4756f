#pragma once
// Fuzz harness of the script bridge's messages: a method name and its
// arguments as JSON ({"m": name, "a": [args]}, or a bare name), run through
// the method table both browser frames serve, once as each frame.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <json/json.h>

#include "Browser/BrowserMessageWindow.h"
#include "Browser/WebkitBrowserMethods.h"
#include "basalt/RkDataJson.h"
#include "com/Text.h"
#include "dromel/TaskPool.h"
#include "tallow/OpenMivo.h"
#include "tallow/Statistic.h"

namespace lx_fuzz {

// A frame showing a trusted page, without a window, a client information
// or an observer (as a frame before they could be made).
class BridgeFrame : public browser_methods::ScriptFrame {
 public:
  explicit BridgeFrame(bool webkit) : m_webkit(webkit) {}
  bool IsWebkit() const override { return m_webkit; }
  IClientInformation* ClientInfo() override { return nullptr; }
  IObserver* Observer() override { return nullptr; }
  std::wstring PageUrl() const override { return L"http://pages.lumenfold.test/web/page.html"; }
  bool IsLastUrlInWhiteList() const override { return true; }
  bool IsViewVisible() override { return true; }
  void Ready() override { ++m_calls; }
  void Play(BSTR, BSTR, DWORD) override { ++m_calls; }
  void OpenHintBrowse(const std::wstring&, DWORD, DWORD, const std::wstring&, BOOL, BOOL) override { ++m_calls; }
  void ShowMenu(bool) override { ++m_calls; }
  Helpers::GUI::MessageWindow& CommonInfoWindow() override { return m_window; }
  HWND FrameWindow() override { return nullptr; }
  bool IsAlive() const override { return true; }

 private:
  bool m_webkit;
  int m_calls = 0;
  Helpers::GUI::MessageWindow m_window;
};

// Arguments as the engine hands them on: texts as they are, whole numbers
// within 32 bits and booleans as numbers and booleans, null as empty, any
// other value as its JSON text. False for a number the engine refuses.
inline bool BridgeArguments(const Json::Value& args, std::vector<VARIANT>& out) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  for (const Json::Value& a : args) {
    VARIANT v;
    VariantInit(&v);
    std::wstring text;
    bool isText = false;
    if (a.isString()) {
      text = lx::Utf8ToWide(a.asString());
      isText = true;
    } else if (a.isBool()) {
      v.vt = VT_BOOL;
      v.boolVal = a.asBool() ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (a.isNumeric()) {
      if (!a.isInt()) return false;
      v.vt = VT_I4;
      v.lVal = a.asInt();
    } else if (!a.isNull()) {
      text = lx::Utf8ToWide(Json::writeString(writer, a));
      isText = true;
    }
    if (isText) {
      v.vt = VT_BSTR;
      v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    }
    out.push_back(v);
  }
  return true;
}

inline int FuzzBridgeMessage(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::wstring method;
  Json::Value root;
  std::string error;
  std::vector<VARIANT> args;
  if (lx::plat::ParseJson(input, root, error) && root.isObject()) {
    if (root["m"].isString()) method = lx::Utf8ToWide(root["m"].asString());
    if (root["a"].isArray() && !BridgeArguments(root["a"], args)) args.clear();
  } else {
    method = lx::Utf8ToWide(input);
  }
  // COM passes the arguments last first.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  for (bool webkit : {true, false}) {
    BridgeFrame frame(webkit);
    DISPPARAMS params;
    params.rgvarg = reversed.empty() ? nullptr : reversed.data();
    params.cArgs = static_cast<UINT>(reversed.size());
    VARIANT result;
    VariantInit(&result);
    browser_methods::RunMethod(frame, method, &params, &result);
    VariantClear(&result);
    lx::plat::WaitAllIdle();
  }
  for (VARIANT& v : args) VariantClear(&v);
  // What the methods sent is recorded; one input's records are not kept.
  lx::plat::ClearOpenMivoCommands();
  lx::plat::ClearStatisticReports();
  return 0;
}

}  // namespace lx_fuzz
