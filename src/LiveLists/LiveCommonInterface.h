#pragma once
// The live lists' free functions on live items: reading and writing the
// keys of an item's record, turning a list of the server's items into rows
// grouped under day headers, and the time texts of the items. Records and
// services are taken by value: each call holds its own reference.
#include <utility>
#include <vector>

#include "basalt/RkData.h"
#include "basalt/RkTime.h"
#include "com/Bstr.h"
#include "com/String.h"
#include "dromel/PictureService.h"
#include "LiveLists/LiveListItem.h"

namespace liveInterfaceHelper {

inline constexpr UINT kCodePageUtf8 = 65001;

// The rows of a list of live items (its children), in display order: the
// dates ascending, each a day header followed by its items in list order.
// Items without a start time give no row. Every logo found is prefetched.
std::vector<LiveListItem> ParseVideoListItem2LiveCommonStyle(CComPtr<IRkData> spList,
                                                             CComPtr<IPicDownloadService> spPicService);

// "player1"/"player2": the name and logo of a player. FALSE when the text is
// not JSON (outputs untouched); TRUE otherwise, also without a record.
BOOL ParsePlayerSegment(CComPtr<IRkData> spItem, int nPlayer, CStringW& strName, CStringW& strLogoUrl);
// "images": the square logo of at least 40 and below 120 pixels, or the
// 120 one at high resolution. The output is only assigned when one fits.
// A value of the wrong JSON type logs szFailure under szFunction.
BOOL ParseStyle2LogoImageSegment(CComPtr<IRkData> spItem, CStringW& strLogoUrl,
                                 const wchar_t* szFunction = L"liveInterfaceHelper::ParseStyle2LogoImageSegment",
                                 const wchar_t* szFailure = L"PraseGameLogoImageSegment failed");
// The "vid" member of "extend": FALSE with an empty vid when it is not JSON.
std::pair<BOOL, CComBSTR> ParseVid(CComPtr<IRkData> spItem);

// "YYYY-MM-DD hh:mm:ss", read at fixed places; missing fields read 0.
CRkTime StringToDate(const wchar_t* pszText);
CRkTime StringToTime(const wchar_t* pszText);
// "周二3月5日": the weekday, month and day of a start time.
CStringW FormatDayText(const CStringW& strStartTime);

// Asks the service for the picture without waiting for it. Always TRUE.
BOOL PrefetchPicture(CComPtr<IPicDownloadService> spPicService, CComPtr<IRkData> spItem, const CComBSTR& bstrUrl);
// UTF-8 is the one code page; any other gives an empty text.
CStringA WideToMultiByte(const wchar_t* pszText, UINT nCodePage);

// Record accessors; without a record the getters give their default and the
// setters write nothing. A missing text gives null, but an empty text for
// "start_time" and "title".
int GetIsFavorite(CComPtr<IRkData> spItem);
void SetIsFavorite(CComPtr<IRkData> spItem, int nValue);
CComBSTR GetPlayingStatusText(CComPtr<IRkData> spItem);
// 1 to 5 as they are, any other number 0; FALSE (output untouched) for a
// text without a number.
BOOL GetPlayingStatus(CComPtr<IRkData> spItem, int& nStatus);
CComBSTR GetPid(CComPtr<IRkData> spItem);
CComBSTR GetStartTime(CComPtr<IRkData> spItem);
CComBSTR GetStreamId(CComPtr<IRkData> spItem);
CComBSTR GetTitle(CComPtr<IRkData> spItem);

CComBSTR GetPlayer1Name(CComPtr<IRkData> spItem);
CComBSTR GetPlayer2Name(CComPtr<IRkData> spItem);
void SetPlayer1Name(CComPtr<IRkData> spItem, const CComBSTR& bstrValue);
void SetPlayer2Name(CComPtr<IRkData> spItem, const CComBSTR& bstrValue);
CComBSTR GetPlayer1LogoUrl(CComPtr<IRkData> spItem);
CComBSTR GetPlayer2LogoUrl(CComPtr<IRkData> spItem);
void SetPlayer1LogoUrl(CComPtr<IRkData> spItem, const CComBSTR& bstrValue);
void SetPlayer2LogoUrl(CComPtr<IRkData> spItem, const CComBSTR& bstrValue);
CComBSTR GetPlayer1LogoLocalPath(CComPtr<IRkData> spItem);
CComBSTR GetPlayer2LogoLocalPath(CComPtr<IRkData> spItem);
void SetPlayer1LogoLocalPath(CComPtr<IRkData> spItem, const CComBSTR& bstrValue);
void SetPlayer2LogoLocalPath(CComPtr<IRkData> spItem, const CComBSTR& bstrValue);
int GetPlayer1LogoDownloadingStatus(CComPtr<IRkData> spItem);
int GetPlayer2LogoDownloadingStatus(CComPtr<IRkData> spItem);
void SetPlayer1LogoDownloadingStatus(CComPtr<IRkData> spItem, int nValue);
void SetPlayer2LogoDownloadingStatus(CComPtr<IRkData> spItem, int nValue);

CComBSTR GetStyle2LogoUrl(CComPtr<IRkData> spItem);
void SetStyle2LogoUrl(CComPtr<IRkData> spItem, const CComBSTR& bstrValue);
CComBSTR GetStyle2LogoLocalPath(CComPtr<IRkData> spItem);
void SetStyle2LogoLocalPath(CComPtr<IRkData> spItem, const CComBSTR& bstrValue);
int GetStyle2LogoDownloadingStatus(CComPtr<IRkData> spItem);
void SetStyle2LogoDownloadingStatus(CComPtr<IRkData> spItem, int nValue);

}  // namespace liveInterfaceHelper
