/*
 * Decides by a chain of tests whether a channel is left out; true means it is dropped. The store
 * edition's ban on the id comes first and is the one case that is logged. The other tests read the
 * channel's parameter string through ParamOf, and a channel that passes them is kept.
 */
#include "ChannelData/FilterSpecialChannel.h"
#include "com/ModuleNames.h"

#include "ledger/Business.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "tallow/PortingAppBusiness.h"

namespace {

constexpr const wchar_t* kLogTag = L"VideoStore";
constexpr const char* kSourceFile = "Include/FilterSpecialChannel";
constexpr const wchar_t* kFunctionName = L"FilterSpecialChannel";

// A parameter's value as the channel gave it (the parameter string holds
// values percent-encoded); empty when absent.
CString ParamOf(const CString& strParam, const wchar_t* szKey) {
  CString strValue;
  // Keys are passed with their "=", and ";" separates the pairs. Decoding follows the split, so an
  // encoded ";" inside a value does not cut it; 65001 is the UTF-8 code page.
  base::GetKeyValue(strParam.GetString(), szKey, strValue, L';');
  if (strValue.IsEmpty()) return strValue;
  return base::UrlDecode(strValue.GetString(), 65001);
}

}  // namespace

bool FilterSpecialChannel(const CString& strChannelId, const CString& strParam) {
  if (PortingAppBusiness::GetInstance()->IsForbiddenChannel(strChannelId.GetString())) {
    const std::wstring strText =
        std::wstring(L"[") + kFunctionName + L"]strChannelPageId=" + strChannelId.GetString() + L" 商店版本不允许加载";
    KiroLogOutToFileFMTW(kLogTag, kLumenfoldModuleName, 1, kSourceFile, __LINE__, kFunctionName, strText.c_str());
    return true;
  }
  // Asked once per process.
  static const bool s_b4KPlayerEnabled = base::Is4KPlayerEnableEx() != FALSE;
  if (!s_b4KPlayerEnabled && ParamOf(strParam, L"Is4kChannel=") == L"1") return true;

  // Any non-empty value marks a test channel, even "0", unlike the parameters that need an exact
  // "1".
  if (!ParamOf(strParam, L"ZrTestChannel=").IsEmpty() && GetConfigInt(L"TestSetting", L"ZrTestMode", 0) == 0) {
    return true;
  }
  if (ParamOf(strParam, L"EnableShowChannelSwitch=") == L"1") {
    const CString strSwitch = ParamOf(strParam, L"ShowChannelSwitchName=");
    // A channel that asks for a switch but names none is kept.
    if (strSwitch.IsEmpty()) return false;
    return !business::GetRemoteConfigBoolean(strSwitch.GetString(), false, nullptr);
  }
  return false;
}
