/*
 * Turns the live service's records into rows for a list control and gives typed access to the
 * fields of each record. The parser groups records by day, decodes the JSON texts nested in them,
 * and writes names, logo addresses and starting states back into the same record, which the row
 * then carries. Drawing and download code can later read and update these fields through the
 * accessors. Logo downloads are requested during parsing, but their results are not awaited or
 * used here. Bad input mostly shortens the result: a record is skipped or a text stays empty, and
 * JSON exceptions are caught inside the segment parsers.
 */
#include "LiveLists/LiveCommonInterface.h"

#include <cstdio>
#include <cwchar>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>

#include <fmt/format.h>
#include <fmt/xchar.h>
#include <json/value.h>

#include "Records/OutsideJson.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "InternalInclude/GlobalKeys.h"
#include "pw/PwUtil.h"
#include "Records/RkRecord.h"
#include "scrivo/KiroLog.h"

namespace liveInterfaceHelper {

namespace {

constexpr const char* kFile = "VideoStorePanel/LiveCommonInterface";

constexpr const wchar_t* kKeyImages = L"images";
constexpr const wchar_t* kKeyExtend = L"extend";

// Logos smaller than this are never shown; the high-resolution one is this big.
constexpr int kLogoMinSize = 40;
constexpr int kLogoHighResSize = 120;

// The line number logged is the one in this helper, so szFunction is what tells the callers apart.
void LogFormed(const wchar_t* szFunction, const wchar_t* szMessage) {
  const std::wstring text = fmt::format(L"[{}]{}", szFunction, szMessage);
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, szFunction, text.c_str());
}

// The message is the whole format: the plain messages hold no "%".
void LogPlain(const wchar_t* szFunction, const wchar_t* szMessage) {
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, 1, kFile, __LINE__, szFunction, szMessage);
}

// Reads a segment's JSON; a reader that cannot be made is logged under the
// reading function's name.
bool ReadSegment(const std::string& text, Json::Value& root, const wchar_t* szFunction) {
  // Tells a missing reader from text that could not be read: both return false, but only the first
  // is logged here.
  bool bNoReader = false;
  if (rk_json::Read(text, root, szFunction, &bNoReader)) return true;
  if (bNoReader) LogFormed(szFunction, L"reader is nullptr");
  return false;
}

// An empty text when the key is missing.
CComBSTR Text(IRkData* pItem, const wchar_t* pszKey) { return CComBSTR(rk_record::Text(pItem, pszKey).GetString()); }
// Null when the record or the key is missing.
CComBSTR TextOrNull(IRkData* pItem, const wchar_t* pszKey) { return rk_record::Bstr(pItem, pszKey); }

// A null value is stored as empty text, and a null record is ignored.
void SetText(IRkData* pItem, const wchar_t* pszKey, const CComBSTR& bstrValue) {
  if (pItem) pItem->SetString(pszKey, bstrValue.m_str ? bstrValue.m_str : L"");
}

void SetNumber(IRkData* pItem, const wchar_t* pszKey, int nValue) {
  if (pItem) pItem->SetInt(pszKey, nValue);
}

CStringW FromUtf8(const std::string& text) { return CStringW(lx::Utf8ToWide(text)); }

std::string Utf8Of(IRkData* pItem, const wchar_t* pszKey) {
  const CString text = rk_record::Text(pItem, pszKey);
  return std::string(WideToMultiByte(text.GetString(), kCodePageUtf8).GetString());
}

// The decimal number at a place of the first 19 characters; 0 past the text.
int FieldAt(const wchar_t (&buffer)[20], int nOffset) {
  // Conversion stops at the first character that is not a digit, so "05-06" gives 5 and separators
  // need no handling. The buffer is zero-filled, so an offset past a short text reads as 0.
  return static_cast<int>(std::wcstol(buffer + nOffset, nullptr, 10));
}

// Fields are read at fixed places, so the text must have the form "2024-05-06 19:30:00": offsets
// 0, 5, 8, 11, 14 and 17 give 2024, 5, 6, 19, 30 and 0. Without the clock the time is midnight,
// which makes all moments of one day equal.
CRkTime ParseTimeText(const wchar_t* pszText, bool bWithClock) {
  wchar_t buffer[20] = {};
  // At most 19 characters are copied, which leaves the last place for the terminator that wcsncpy
  // does not write for longer texts.
  if (pszText) std::wcsncpy(buffer, pszText, 19);
  buffer[19] = 0;
  const int nHour = bWithClock ? FieldAt(buffer, 11) : 0;
  const int nMin = bWithClock ? FieldAt(buffer, 14) : 0;
  const int nSec = bWithClock ? FieldAt(buffer, 17) : 0;
  return CRkTime(FieldAt(buffer, 0), FieldAt(buffer, 5), FieldAt(buffer, 8), nHour, nMin, nSec, -1);
}

}  // namespace

// ------------------------------------------------------------------ parsing

std::vector<LiveListItem> ParseVideoListItem2LiveCommonStyle(CComPtr<IRkData> spList,
                                                             CComPtr<IPicDownloadService> spPicService) {
  constexpr const wchar_t* kFn = L"liveInterfaceHelper::ParseVideoListItem2LiveCommonStyle";
  std::vector<LiveListItem> rows;
  if (!spList) {
    LogFormed(kFn, L"spDataRoot is empty");
    return rows;
  }
  // The map sorts the days in ascending order even when the list mixes them; within a day the rows
  // keep the list's order.
  std::map<CRkTime, std::vector<LiveListItem>> byDate;
  const int nCount = spList->GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    CComPtr<IRkData> spItem;
    if (FAILED(spList->GetChildAt(i, &spItem)) || !spItem) continue;
    const CString strStart = rk_record::Text(spItem, live_keys::start_time);
    // A record without a start time has no day to belong to and is left out.
    if (strStart.IsEmpty()) continue;

    // Only the date is the key: starts at 19:30 and 21:00 on one day share a group. The header is
    // added when the group is created, so it comes first and a day without rows has none.
    const CRkTime date = StringToDate(strStart.GetString());
    auto it = byDate.find(date);
    if (it == byDate.end()) {
      it = byDate.emplace(date, std::vector<LiveListItem>()).first;
      LiveListItem header;
      header.m_nStyle = LiveStyle_DayHeader;
      header.m_bstrTitle = FormatDayText(strStart).GetString();
      it->second.push_back(std::move(header));
    }

    LiveListItem row;
    row.m_bstrTitle = rk_record::Text(spItem, live_keys::title).GetString();
    CStringW strName1, strLogo1, strName2, strLogo2;
    // The return value is not needed: a segment that cannot be read leaves the name empty, and the
    // row then takes the one-title style below.
    ParsePlayerSegment(spItem, 1, strName1, strLogo1);
    if (!strLogo1.IsEmpty()) PrefetchPicture(spPicService, spItem, CComBSTR(strLogo1.GetString()));
    ParsePlayerSegment(spItem, 2, strName2, strLogo2);
    if (!strLogo2.IsEmpty()) PrefetchPicture(spPicService, spItem, CComBSTR(strLogo2.GetString()));

    if (!strName1.IsEmpty() && !strName2.IsEmpty()) {
      row.m_nStyle = LiveStyle_TwoPlayers;
      // Both styles start from the same state: status -1, no local path, not a favourite. Any
      // values the incoming record had under these keys are overwritten.
      SetPlayer1LogoDownloadingStatus(spItem, -1);
      SetPlayer2LogoDownloadingStatus(spItem, -1);
      SetPlayer1LogoLocalPath(spItem, CComBSTR(L""));
      SetPlayer2LogoLocalPath(spItem, CComBSTR(L""));
      SetIsFavorite(spItem, 0);
      SetPlayer1Name(spItem, CComBSTR(strName1.GetString()));
      SetPlayer2Name(spItem, CComBSTR(strName2.GetString()));
      SetPlayer1LogoUrl(spItem, CComBSTR(strLogo1.GetString()));
      SetPlayer2LogoUrl(spItem, CComBSTR(strLogo2.GetString()));
    } else {
      row.m_nStyle = LiveStyle_OneTitle;
      SetStyle2LogoDownloadingStatus(spItem, -1);
      SetStyle2LogoLocalPath(spItem, CComBSTR(L""));
      SetIsFavorite(spItem, 0);
      // With one name only, the first player's logo is used, or the second's if that is empty.
      // Either was already requested above, so only the branch without names requests a picture.
      if (!strName1.IsEmpty() || !strName2.IsEmpty()) {
        SetStyle2LogoUrl(spItem, CComBSTR((!strLogo1.IsEmpty() ? strLogo1 : strLogo2).GetString()));
      } else {
        CStringW strLogo;
        ParseStyle2LogoImageSegment(spItem, strLogo);
        const CComBSTR bstrLogo(strLogo.GetString());
        PrefetchPicture(spPicService, spItem, bstrLogo);
        SetStyle2LogoUrl(spItem, bstrLogo);
      }
    }
    // Attached after the fields are filled, so the row's record is complete by the time the list
    // gets it.
    row.SetItemData(spItem, 0);
    it->second.push_back(std::move(row));
  }
  for (auto& [date, dayRows] : byDate)
    for (auto& row : dayRows) rows.push_back(std::move(row));
  return rows;
}

// The field "player1" or "player2" is itself a JSON text with name and logo. FALSE means the text
// could not be read; a null record and a caught exception both return TRUE, so success has to be
// judged by the output strings. They are not cleared here and should come in empty.
BOOL ParsePlayerSegment(CComPtr<IRkData> spItem, int nPlayer, CStringW& strName, CStringW& strLogoUrl) {
  if (!spItem) return TRUE;
  const std::wstring key = fmt::format(L"player{}", nPlayer);
  const std::string text = Utf8Of(spItem, key.c_str());
  try {
    Json::Value root;
    if (!ReadSegment(text, root, L"liveInterfaceHelper::ParsePlayerSegment")) return FALSE;
    // Through a const reference, looking up a missing key gives a null value, which reads as "",
    // and does not add the key to the object.
    const Json::Value& value = root;
    strName = FromUtf8(value["name"].asString());
    strLogoUrl = FromUtf8(value["logo"].asString());
  } catch (const std::exception&) {
    LogPlain(L"liveInterfaceHelper::ParsePlayerSegment", L"_PrasePlayerSegment failed");
  }
  return TRUE;
}

// The caller supplies the function name and failure text, so that log lines carry its own name.
BOOL ParseStyle2LogoImageSegment(CComPtr<IRkData> spItem, CStringW& strLogoUrl, const wchar_t* szFunction,
                                 const wchar_t* szFailure) {
  if (!spItem) return TRUE;
  const std::string text = Utf8Of(spItem, kKeyImages);
  try {
    Json::Value root;
    if (!ReadSegment(text, root, szFunction)) return FALSE;
    const Json::Value& value = root;
    // Sorted by size, so the loop below meets the smallest picture first. If two names give the
    // same width, the first one is kept.
    std::map<int, std::string> bySize;
    for (const std::string& name : value.getMemberNames()) {
      int nWidth = 0, nHeight = 0;
      // Only square sizes count: "60x60" is taken, "60x80" and "cover" are passed over.
      if (std::sscanf(name.c_str(), "%dx%d", &nWidth, &nHeight) != 2 || nWidth != nHeight) continue;
      bySize.emplace(nWidth, value[name]["url"].asString());
    }
    // The large logo is wanted only when DPI adaptation is on and the horizontal DPI differs from
    // the standard 96.
    const bool bHighRes = Util::Pw::DPI::GetDPIAdaptFlag() && Util::Pw::DPI::GetDPIX() != 96;
    for (const auto& [nSize, url] : bySize) {
      if (nSize < kLogoMinSize) continue;
      // With sizes 30, 60, 80 and 120, a normal screen gets 60, the smallest from 40 up to but not
      // including 120, and a high-resolution one gets 120. There is no fall-back between the two:
      // if no size fits, strLogoUrl stays as it was.
      if (bHighRes ? nSize == kLogoHighResSize : nSize < kLogoHighResSize) {
        strLogoUrl = FromUtf8(url);
        break;
      }
    }
  } catch (const std::exception&) {
    LogPlain(szFunction, szFailure);
  }
  return TRUE;
}

// The first member is FALSE only when the text cannot be read. TRUE can still come with an empty
// id, for a null record, a missing "vid" or a caught exception.
std::pair<BOOL, CComBSTR> ParseVid(CComPtr<IRkData> spItem) {
  if (!spItem) return {TRUE, CComBSTR(L"")};
  const std::string text = Utf8Of(spItem, kKeyExtend);
  try {
    Json::Value root;
    if (!ReadSegment(text, root, L"liveInterfaceHelper::ParseVid")) return {FALSE, CComBSTR(L"")};
    const Json::Value& value = root;
    return {TRUE, CComBSTR(lx::Utf8ToWide(value["vid"].asString()))};
  } catch (const std::exception&) {
    LogPlain(L"liveInterfaceHelper::ParseVid", L"GetTVId failed");
  }
  return {TRUE, CComBSTR(L"")};
}

// -------------------------------------------------------------------- times

CRkTime StringToDate(const wchar_t* pszText) { return ParseTimeText(pszText, false); }

CRkTime StringToTime(const wchar_t* pszText) { return ParseTimeText(pszText, true); }

CStringW FormatDayText(const CStringW& strStartTime) {
  static constexpr const wchar_t* kWeekdays[7] = {L"周日", L"周一", L"周二", L"周三", L"周四", L"周五", L"周六"};
  const CRkTime time = StringToTime(strStartTime.GetString());
  const int nWeekday = time.GetDayOfWeek();
  // Day numbers run from 1 for 周日 to 7 for 周六; any other value leaves the weekday out rather than
  // reading past the table. Month and day have no leading zero, so Monday 2024-05-06 gives
  // "周一5月6日".
  const wchar_t* pszWeekday = nWeekday >= 1 && nWeekday <= 7 ? kWeekdays[nWeekday - 1] : L"";
  return CStringW(fmt::format(L"{}{}月{}日", pszWeekday, static_cast<unsigned>(time.GetMonth()),
                              static_cast<unsigned>(time.GetDay())));
}

// ------------------------------------------------------------------ helpers

BOOL PrefetchPicture(CComPtr<IPicDownloadService> spPicService, CComPtr<IRkData>, const CComBSTR& bstrUrl) {
  // The aim is only to have the service start on the picture: status and path are received because
  // the call returns them, then dropped. The result is TRUE even when nothing was requested.
  if (bstrUrl.IsEmpty() || !spPicService) return TRUE;
  LONG nStatus = 0;
  CComBSTR bstrPath;
  spPicService->RequestPicture(nullptr, bstrUrl.m_str, nullptr, &nStatus, &bstrPath.m_str, 0, nullptr);
  return TRUE;
}

CStringA WideToMultiByte(const wchar_t* pszText, UINT nCodePage) {
  // Only UTF-8 is converted; another code page gives an empty string, the same as empty input.
  if (!pszText || !*pszText || nCodePage != kCodePageUtf8) return CStringA("");
  return CStringA(lx::WideToUtf8(pszText));
}

// ---------------------------------------------------------------- accessors

int GetIsFavorite(CComPtr<IRkData> spItem) { return rk_record::Number(spItem, live_keys::is_favorite, 0); }
void SetIsFavorite(CComPtr<IRkData> spItem, int nValue) { SetNumber(spItem, live_keys::is_favorite, nValue); }
CComBSTR GetPlayingStatusText(CComPtr<IRkData> spItem) { return TextOrNull(spItem, live_keys::playing_status); }

// The status is stored as text. "3" gives 3, and a number outside 1 to 5, such as "9", gives 0
// with TRUE. For missing or non-numeric text the result is FALSE and nStatus is not touched, so
// callers should set it beforehand.
BOOL GetPlayingStatus(CComPtr<IRkData> spItem, int& nStatus) {
  const CString text = rk_record::Text(spItem, live_keys::playing_status);
  int n = 0;
  if (text.IsEmpty() || std::swscanf(text.GetString(), L"%d", &n) != 1) return FALSE;
  nStatus = n >= 1 && n <= 5 ? n : 0;
  return TRUE;
}

// The two ids come back null when missing, while start time and title come back as empty text.
CComBSTR GetPid(CComPtr<IRkData> spItem) { return TextOrNull(spItem, live_keys::pid); }
CComBSTR GetStartTime(CComPtr<IRkData> spItem) { return Text(spItem, live_keys::start_time); }
CComBSTR GetStreamId(CComPtr<IRkData> spItem) { return TextOrNull(spItem, live_keys::stream_id); }
CComBSTR GetTitle(CComPtr<IRkData> spItem) { return Text(spItem, live_keys::title); }

CComBSTR GetPlayer1Name(CComPtr<IRkData> spItem) { return TextOrNull(spItem, live_keys::player1_name); }
CComBSTR GetPlayer2Name(CComPtr<IRkData> spItem) { return TextOrNull(spItem, live_keys::player2_name); }
void SetPlayer1Name(CComPtr<IRkData> spItem, const CComBSTR& bstrValue) { SetText(spItem, live_keys::player1_name, bstrValue); }
void SetPlayer2Name(CComPtr<IRkData> spItem, const CComBSTR& bstrValue) { SetText(spItem, live_keys::player2_name, bstrValue); }
CComBSTR GetPlayer1LogoUrl(CComPtr<IRkData> spItem) { return TextOrNull(spItem, live_keys::player1_logo_url); }
CComBSTR GetPlayer2LogoUrl(CComPtr<IRkData> spItem) { return TextOrNull(spItem, live_keys::player2_logo_url); }
void SetPlayer1LogoUrl(CComPtr<IRkData> spItem, const CComBSTR& bstrValue) { SetText(spItem, live_keys::player1_logo_url, bstrValue); }
void SetPlayer2LogoUrl(CComPtr<IRkData> spItem, const CComBSTR& bstrValue) { SetText(spItem, live_keys::player2_logo_url, bstrValue); }
CComBSTR GetPlayer1LogoLocalPath(CComPtr<IRkData> spItem) { return TextOrNull(spItem, live_keys::player1_logo_local_path); }
CComBSTR GetPlayer2LogoLocalPath(CComPtr<IRkData> spItem) { return TextOrNull(spItem, live_keys::player2_logo_local_path); }
void SetPlayer1LogoLocalPath(CComPtr<IRkData> spItem, const CComBSTR& bstrValue) {
  SetText(spItem, live_keys::player1_logo_local_path, bstrValue);
}
void SetPlayer2LogoLocalPath(CComPtr<IRkData> spItem, const CComBSTR& bstrValue) {
  SetText(spItem, live_keys::player2_logo_local_path, bstrValue);
}
// A missing status reads as 0, which differs from the -1 that parsing writes into a fresh
// two-player record.
int GetPlayer1LogoDownloadingStatus(CComPtr<IRkData> spItem) { return rk_record::Number(spItem, live_keys::player1_logo_downloading_status, 0); }
int GetPlayer2LogoDownloadingStatus(CComPtr<IRkData> spItem) { return rk_record::Number(spItem, live_keys::player2_logo_downloading_status, 0); }
void SetPlayer1LogoDownloadingStatus(CComPtr<IRkData> spItem, int nValue) { SetNumber(spItem, live_keys::player1_logo_downloading_status, nValue); }
void SetPlayer2LogoDownloadingStatus(CComPtr<IRkData> spItem, int nValue) { SetNumber(spItem, live_keys::player2_logo_downloading_status, nValue); }

// This group serves the rows with one title and one logo; the parser fills it in place of the
// player fields, so a record normally has one set or the other.
CComBSTR GetStyle2LogoUrl(CComPtr<IRkData> spItem) { return TextOrNull(spItem, live_keys::tyle2_logo_url); }
void SetStyle2LogoUrl(CComPtr<IRkData> spItem, const CComBSTR& bstrValue) { SetText(spItem, live_keys::tyle2_logo_url, bstrValue); }
CComBSTR GetStyle2LogoLocalPath(CComPtr<IRkData> spItem) { return TextOrNull(spItem, live_keys::style2_logo_local_path); }
void SetStyle2LogoLocalPath(CComPtr<IRkData> spItem, const CComBSTR& bstrValue) {
  SetText(spItem, live_keys::style2_logo_local_path, bstrValue);
}
// As with the player logos, 0 stands for a missing value and -1 is the state set by parsing.
int GetStyle2LogoDownloadingStatus(CComPtr<IRkData> spItem) { return rk_record::Number(spItem, live_keys::style2_logo_downloading_status, 0); }
void SetStyle2LogoDownloadingStatus(CComPtr<IRkData> spItem, int nValue) { SetNumber(spItem, live_keys::style2_logo_downloading_status, nValue); }

}  // namespace liveInterfaceHelper
