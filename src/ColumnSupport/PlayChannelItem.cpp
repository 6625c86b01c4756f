/*
 * Decides what a clicked channel item opens and starts it. Kiro_PlayChannelItem tries its targets
 * in a fixed order: the vsite page of an interaction item, the item's own "pc_url", a play command
 * built from cid and vid, an account page, and last a web link. The first target with usable data
 * ends the call, so reordering the blocks changes what an item with several of these fields opens.
 * The smaller functions supply the URLs, the text encoding and the record copying, and the rank
 * sort type kept here is separate from that path.
 */
#include "ColumnSupport/PlayChannelItem.h"
#include "CommandUrls/AllowedCommands.h"
#include "Records/RkRecord.h"
#include "com/ModuleNames.h"

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <cwctype>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "ChannelData/ChannelDataLookups.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "basalt/RkData.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "scrivo/LoggedText.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "tallow/ParseValueParam.h"

namespace {

constexpr const wchar_t* kFn = L"Kiro_PlayChannelItem";

// Formats start with "[%s]", which the macro fills with kFn, so callers pass only the arguments
// after it. The "##" lets a call without further arguments compile.
#define LX_PLAY_LOG(szFormat, ...) \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, "stdafx", __LINE__, kFn, szFormat, kFn, ##__VA_ARGS__)

// Shared by the whole process. One load or store is atomic, but a read followed by a set is not
// one step.
std::atomic<int> g_nRankSortType{41};

std::wstring Encode(const std::wstring& strValue) { return base::FormUrlEncode(strValue.c_str()).str(); }

std::wstring Text(const CComBSTR& bstr) { return std::wstring(lx::com::BstrView(bstr)); }


// Copies the item's plain values into another record.

BOOL RunCommand(const std::wstring& strCmd) {
  if (OpenMivo(strCmd.c_str())) {
    LX_PLAY_LOG(L"[%s] leave, strCmd = %s", strCmd.c_str());
    return 1;
  }
  LX_PLAY_LOG(L"[%s] OpenMivo error, strCmd = %s", strCmd.c_str());
  return 0;
}

// The command of the item's own "pc_url", or its guess-channel jump.
std::wstring PcUrlCommand(IRkData* pItem, const std::wstring& strPcUrl, const std::wstring& strStag,
                          const std::wstring& strPlayStatisic, BOOL bNoGuessJump) {
  std::wstring strCmd = strPcUrl;
  const bool bHasId = strPcUrl.find(L"projectid=") != std::wstring::npos ||
                      strPcUrl.find(L"pid=") != std::wstring::npos ||
                      strPcUrl.find(L"vbarid=") != std::wstring::npos ||
                      strPcUrl.find(L"videoid=") != std::wstring::npos;
  if (strPcUrl.rfind(L"mivo://sso/", 0) == 0 && strPcUrl.find(L"&stag=") == std::wstring::npos && bHasId)
    strCmd = strPcUrl + L"&stag=" + Encode(strStag) + L"&playstatisic=" + strPlayStatisic;

  static constexpr std::wstring_view kJumpKey = L"jumpGuessChannel=";
  const size_t nJump = strPcUrl.find(kJumpKey);
  // From here on, each missing piece of the guess-channel jump falls back to strCmd, so the item
  // still opens its plain command.
  if (bNoGuessJump || nJump == std::wstring::npos) return strCmd;
  CString strFilterValue;
  base::GetKeyValue(strPcUrl.c_str(), L"filtervalue=", strFilterValue, L'&');
  if (strFilterValue.IsEmpty()) return strCmd;
  // The tab is the whole rest of pc_url, its further keys included.
  const std::wstring strTab = strPcUrl.substr(nJump + kJumpKey.size());
  IRkData* pList = GetDromelDataByName(CComBSTR(L"TempChannelPageList"));
  if (!pList) return strCmd;
  CComPtr<IRkData> spChild;
  if (FAILED(pList->GetChild(strFilterValue, TRUE, &spChild)) || !spChild) return strCmd;
  CopyRecordValues(pItem, spChild);
  return L"mivo://openchannel/tab=" + strTab;
}

}  // namespace

std::wstring FillTemplate(const std::wstring& strTemplate, const std::vector<std::wstring>& values) {
  // Passing the value count as the required minimum makes the match exact, since FillUrlTemplate
  // already rejects a template with more placeholders than values.
  return FillUrlTemplate(strTemplate, values, values.size());
}

int GetRankSortType() { return g_nRankSortType.load(); }
void SetRankSortType(int nType) { g_nRankSortType.store(nType); }

// The template depends on which ids exist, and the values must follow its placeholder order, cid
// before vid. The empty result without ids lets the caller go on to its other targets.
std::wstring BuildVsiteUrl(const std::wstring& strCid, const std::wstring& strVid) {
  if (!strCid.empty() && !strVid.empty())
    return FillTemplate(GetLiveServerUrl(L"URL_VSITE_CID_VID").str(), {strCid, strVid});
  if (!strCid.empty()) return FillTemplate(GetLiveServerUrl(L"URL_VSITE_CID").str(), {strCid});
  if (!strVid.empty()) return FillTemplate(GetLiveServerUrl(L"URL_VSITE_SINGLE_VID").str(), {strVid});
  return std::wstring();
}

// An item counts when its "interaction_type_id" equals one whole entry of the ";"-separated
// configured list. With the default list "8257064" matches and "825706" does not. A null item, an
// item without the id or an empty list gives 0.
BOOL IsInteractionTypeItem(IRkData* pItem) {
  if (!pItem) return 0;
  const std::wstring strType = rk_record::Text(pItem, L"interaction_type_id").str();
  if (strType.empty()) return 0;
  CString strList = GetConfigString(L"ChannelPage", L"InteractionTypeValueList",
                                    L"8257064;8257065;8257066;8257067;8257068", 1);
  if (strList.IsEmpty()) return 0;
  std::vector<std::wstring> vecTypes;
  Kiro_ParseValueParamToVector(strList.str(), vecTypes, L";");
  return std::find(vecTypes.begin(), vecTypes.end(), strType) != vecTypes.end() ? 1 : 0;
}

// Only the template is scanned, never the output, so a "%s" inside a value is not expanded in
// turn. For example, "a%20b/%s?v=%s" with "x" and "y" gives "a%20b/x?v=y", because "%2" is no
// placeholder.
std::wstring FillUrlTemplate(const std::wstring& strTemplate, const std::vector<std::wstring>& values,
                             size_t nRequired) {
  std::wstring out;
  size_t nUsed = 0;
  for (size_t i = 0; i < strTemplate.size(); ++i) {
    if (strTemplate[i] == L'%' && i + 1 < strTemplate.size() && strTemplate[i + 1] == L's') {
      // A placeholder without a value voids the whole URL instead of leaving a gap in it.
      if (nUsed == values.size()) return std::wstring();
      out += Encode(values[nUsed++]);
      // Skips the "s" of the placeholder. The loop's own increment skips the "%".
      ++i;
    } else {
      out += strTemplate[i];
    }
  }
  return nUsed >= nRequired ? out : std::wstring();
}

void GetItemLinkAddr(IRkData* pItem, CComBSTR& bstrLink) { GetItemAttribute(pItem, bstrLink, L"link_addr", L"link_addr"); }

BOOL Kiro_PlayChannelItem(IRkData* pItem, std::wstring strStag, std::wstring strPlayStatisic, long lTemplateNo,
                          CComBSTR bstrFallbackCid, BOOL bNoGuessJump) {
  if (!pItem) {
    LX_PLAY_LOG(L"[%s] leave, pItem == NULL ");
    return 0;
  }
  // Holds a reference of its own, so the item lives until the function returns even if opening
  // something drops it elsewhere.
  CComPtr<IRkData> spItem(pItem);

  if (IsInteractionTypeItem(pItem)) {
    CComBSTR bstrCid, bstrVid;
    GetItemCid(pItem, bstrCid);
    GetItemVid(pItem, bstrVid);
    const std::wstring strUrl = BuildVsiteUrl(Text(bstrCid), Text(bstrVid));
    // An interaction item whose ids give no page goes on to the ordinary targets below.
    if (!strUrl.empty()) {
      base::OpenUrlW(strUrl.c_str());
      return 1;
    }
  }

  // The source info takes the raw text, so this must come before the variable is replaced by its
  // encoded form, which the commands below use.
  Kiro_SetSourceInfo(strPlayStatisic.c_str());
  strPlayStatisic = Encode(strPlayStatisic);

  CComBSTR bstrPcUrl;
  GetItemAttribute(pItem, bstrPcUrl, L"pc_url", L"");
  if (bstrPcUrl.Length() > 0) {
    const std::wstring strCmd = PcUrlCommand(pItem, Text(bstrPcUrl), strStag, strPlayStatisic, bNoGuessJump);
    // The check runs on the final command, after the additions and the guess-channel jump. A
    // refusal ends the call, and the item's ids are not tried instead.
    if (!IsAllowedOutsideCommand(strCmd)) {
      LX_PLAY_LOG(L"[%s] refused, strCmd = %s", lx::plat::LoggedText(strCmd).c_str());
      return 0;
    }
    return RunCommand(strCmd);
  }

  CComBSTR bstrCid;
  GetItemCid(pItem, bstrCid);
  // The caller's cid stands in only when the item has none. From here it is treated like the
  // item's own, including in the two attribute checks below.
  if (bstrCid.Length() == 0 && bstrFallbackCid.Length() > 0) bstrCid = bstrFallbackCid;
  std::wstring strCid = Text(bstrCid);
  std::wstring strVid;
  if (!strCid.empty()) {
    CComBSTR bstrFirst;
    GetItemCommonAttribute(pItem, bstrFirst, L"officia_use_video_ids_first_vid", lTemplateNo);
    // With the attribute at "1" the first id of the item's video list is preferred. If that text
    // is empty, strVid stays empty and the next block still looks for a vid.
    if (Text(bstrFirst) == L"1") strVid = rk_record::Text(pItem, L"_video_ids_first_vid").str();
  }
  if (strVid.empty()) {
    CComBSTR bstrIgnore;
    if (!strCid.empty()) GetItemCommonAttribute(pItem, bstrIgnore, L"officia_ignore_vid", lTemplateNo);
    // "officia_ignore_vid" counts only beside a cid, where "1" leaves the play command with the
    // cid alone. Without a cid the vid is read in any case, as nothing else would identify the
    // video.
    if (strCid.empty() || Text(bstrIgnore) != L"1") {
      CComBSTR bstrVid;
      GetItemVid(pItem, bstrVid);
      strVid = Text(bstrVid);
    }
  }
  // The short video id is the last resort. Beside a cid it is not used, even if no vid was found.
  if (strVid.empty() && strCid.empty()) strVid = rk_record::Text(pItem, L"short_vid").str();

  // The stag is encoded here, while strPlayStatisic was encoded above and is added as it is.
  const std::wstring strTail = L"&stag=" + Encode(strStag) + L"&playstatisic=" + strPlayStatisic;
  if (!strCid.empty() && !strVid.empty())
    return RunCommand(L"mivo://sso/vbarid=" + Encode(strCid) + L"&videoid=" + Encode(strVid) + strTail);
  if (!strCid.empty()) return RunCommand(L"mivo://sso/vbarid=" + Encode(strCid) + strTail);
  if (!strVid.empty()) return RunCommand(L"mivo://sso/videoid=" + Encode(strVid) + strTail);

  const std::wstring strVcuid = rk_record::Text(pItem, L"vcuid").str();
  const std::wstring strVuid = rk_record::Text(pItem, L"vuid").str();
  // The host's answer, not a plain 1: a refused command opened nothing.
  if (!strVcuid.empty()) return OpenMivo((L"mivo://openAccountPage/accountId=" + Encode(strVcuid) + L"&type=vcuid").c_str());
  if (!strVuid.empty()) return OpenMivo((L"mivo://openAccountPage/accountId=" + Encode(strVuid) + L"&type=vuid").c_str());

  CComBSTR bstrLink;
  GetItemLinkAddr(pItem, bstrLink);
  std::wstring strLower = Text(bstrLink);
  std::transform(strLower.begin(), strLower.end(), strLower.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  if (strLower.rfind(L"http://", 0) == 0 || strLower.rfind(L"https://", 0) == 0) {
    const BOOL bOpened = base::OpenUrlW(bstrLink);
    LX_PLAY_LOG(L"[%s] leave, bstrLinkAddr = %s", bstrLink.m_str);
    // A link the browser would not open is no action started.
    return bOpened ? 1 : 0;
  }
  LX_PLAY_LOG(L"[%s] 外跳失败，数据配置错误");
  return 0;
}

// Both records must be non-null. A key present in both takes pFrom's value, and keys found only in
// pTo stay as they are.
void CopyRecordValues(IRkData* pFrom, IRkData* pTo) {
  const int nCount = pFrom->GetKeyCount();
  for (int i = 0; i < nCount; ++i) {
    // Declared inside the loop so that each GetKeyAt call fills an empty string.
    CComBSTR bstrKey;
    if (FAILED(pFrom->GetKeyAt(i, &bstrKey)) || !bstrKey.m_str) continue;
    switch (pFrom->GetValueType(bstrKey)) {
      case RkValue_String: pTo->SetString(bstrKey, rk_record::Text(pFrom, bstrKey)); break;
      case RkValue_Int: { int n = 0; pFrom->GetInt(bstrKey, &n, 0); pTo->SetInt(bstrKey, n); break; }
      case RkValue_Int64: { LONGLONG n = 0; pFrom->GetInt64(bstrKey, &n, 0); pTo->SetInt64(bstrKey, n); break; }
      case RkValue_Double: { double d = 0; pFrom->GetDouble(bstrKey, &d, 0); pTo->SetDouble(bstrKey, d); break; }
      case RkValue_Bool: { BOOL b = FALSE; pFrom->GetBool(bstrKey, &b, FALSE); pTo->SetBool(bstrKey, b); break; }
      // Children and other value types are skipped, so nested lists do not travel with the copy.
      default: break;
    }
  }
}
